// The fixture of the linking tests: a demo meeting in a database of its own, loaded as the current
// meeting, with helpers that add loaded races, program rows and starters.
#pragma once

#include "db/DbTestFixture.h"
#include "db/schema/MeetingSchema.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

#include <gtest/gtest.h>

namespace test {

class EifTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ZMeetingAgesCreate();
        demo = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
        bool failed = false;
        ZLoadCurrentMeeting(demo.meetingNo, failed);
        ASSERT_FALSE(failed);
        ASSERT_TRUE(ZXlatCreate(false));
    }
    void TearDown() override
    {
        if (ZXlatExists())
            ZXlatFree();
        cm = TCurrentMeeting{};
        ZMeetingAgesFree();
        DbTest::TearDown();
    }
    static QString q(const char* text) { return QString::fromLatin1(text); }

    // Makes committed changes of the outside connection visible to the module's reads.
    void refresh()
    {
        if (dmdCoreDbs()->oTscView.isActive())
            ZCmtTscView();
    }
    // The demo's program row of a sequence (and heat).
    int programOf(int seq, int heat = -1)
    {
        return heat < 0 ? peek(q("select PROGRAMNO from PROGRAM where SEQ = :S"), {{"S", seq}}).toInt()
                        : peek(q("select PROGRAMNO from PROGRAM where SEQ = :S and HEATNO = :H"), {{"S", seq}, {"H", heat}})
                              .toInt();
    }
    int eventOf(const char* itemCode)
    {
        return peek(q("select EVENTNO from MYEVENT where ITEMCODE = :I"), {{"I", q(itemCode)}}).toInt();
    }
    int nextKey() { return ++m_next; }
    // A loaded race of the current meeting, not linked, status New.
    int race(const QString& fileInfo, int status = 0, const QString& fileName = q("file.txt"), int copyNo = 0)
    {
        const int no = nextKey();
        poke(q("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_INFO, PROGRAM_PROGNO, PROGRAM_INFO, STATUS,"
               " MATCH, C_SEQ, C_HEAT, C_DUPLICATE, C_OVERWRITTEN, ASSIGN_ATH_OR_LANE)"
               " values (:N, :M, :F, :I, 0, '', :S, 0, 0, 0, 0, :C, 0)"),
             {{"N", no}, {"M", demo.meetingNo}, {"F", fileName}, {"I", fileInfo}, {"S", status}, {"C", copyNo}});
        refresh();
        return no;
    }
    // A program row of an event of the demo meeting.
    int program(int eventNo, int seq, const char* round, int heat)
    {
        const int no = nextKey();
        poke(q("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, SEQ, ROUND, HEATNO, THETIME)"
               " values (:N, :M, :E, :S, :R, :H, '12:30:00')"),
             {{"N", no}, {"M", demo.meetingNo}, {"E", eventNo}, {"S", seq}, {"R", q(round)}, {"H", heat}});
        refresh();
        return no;
    }
    // An event of the demo meeting for the item.
    int event(const char* itemCode)
    {
        const int no = nextKey();
        const QString code = q(itemCode);
        poke(q("insert into MYEVENT (EVENTNO, MEETINGNO, ITEMCODE, C_GENDER, C_AGE, SELECTED, FINAL_NOT_RUN)"
               " values (:N, :M, :I, :G, :A, 'X', 0)"),
             {{"N", no}, {"M", demo.meetingNo}, {"I", code}, {"G", code.mid(10, 1)}, {"A", code.mid(11, 2)}});
        refresh();
        return no;
    }
    // A starter of a heat (round other than "F") or of the final in a lane.
    void starter(int eventNo, const char* round, int heat, int lane, int athleteNo)
    {
        const int no = nextKey();
        if (q(round) == q("F"))
            poke(q("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE) values (:N, :M, :E, :A, :L)"),
                 {{"N", no}, {"M", demo.meetingNo}, {"E", eventNo}, {"A", athleteNo}, {"L", lane}});
        else
            poke(q("insert into HEATPART (HEATPARTNO, MEETINGNO, EVENTNO, ROUND, HEATNO, ATHLETENO, LANE)"
                   " values (:N, :M, :E, :R, :H, :A, :L)"),
                 {{"N", no}, {"M", demo.meetingNo}, {"E", eventNo}, {"R", q(round)}, {"H", heat}, {"A", athleteNo},
                  {"L", lane}});
        refresh();
    }
    int athleteNumbered(const char* number)
    {
        return peek(q("select ATHLETENO from ATHLETE where NUMBER = :N"), {{"N", q(number)}}).toInt();
    }
    QVariant raceColumn(int raceNo, const char* column)
    {
        return peek(q("select ") + q(column) + q(" from EIF_RACE where RACENO = :R"), {{"R", raceNo}});
    }

    dbschema::DemoMeeting demo;

private:
    int m_next = 900000;
};

}  // namespace test

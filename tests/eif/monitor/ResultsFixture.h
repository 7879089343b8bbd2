// Fixtures for results from the posted file to the starters' rows: the demo's 800 m final, and a 1500 m run
// in two heats with the helpers that post its files, correct their places and read the heats.
#pragma once

#include "MonitorFixture.h"

#include "eif/import/EIF_Import.h"
#include "eif/import/EIF_Lanes.h"
#include "eif/readers/EifCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace test {

using ui::Button;

// The demo's 800 m final starts 101 in lane 1, 103 in lane 2, 105 in lane 3 and 107 in lane 4. The timer's
// file gives the finishing order by competitor number, with lanes of its own that fit none of them.
const QByteArray kLongRace = "4,1,0,Boys 800 Meter Run,,,,,,800,10:35:00.0000\r\n"
                             "1,105,1,E,Runner,Team,2:01.451,,2:01.451\r\n"
                             "2,101,2,A,Runner,Team,2:02.300,,0.849\r\n"
                             "3,107,3,G,Runner,Team,2:03.000,,0.700\r\n"
                             "4,103,4,C,Runner,Team,2:04.000,,1.000\r\n";

class ResultsToAthletes : public test::MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        setMode(eif::ModeFinishLynx);
        final800 = programOf(4, 0);
        eight = peek(q("select EVENTNO from PROGRAM where PROGRAMNO = :P"), {{q("P"), final800}}).toInt();
    }
    // Posts the file and lets the monitor load and link it.
    int load(const char* name, const QByteArray& bytes, int second = 10)
    {
        auto monitor = makeMonitor();
        post(q(name), bytes, second);
        const eif::PollReport report = settle(*monitor);
        EXPECT_EQ(report.loaded, 1);
        refresh();
        return report.raceNos.empty() ? 0 : report.raceNos.front();
    }
    int rankNo(int raceNo, int place)
    {
        return peek(q("select RANKNO from EIF_RANK where RACENO = :R and PLACE = :P"), {{q("R"), raceNo}, {q("P"), place}})
            .toInt();
    }
    // "number:place/performance/status" of every starter of the 800 m final, by number.
    QString finalRows()
    {
        refresh();
        QStringList rows;
        for (const char* number : {"101", "103", "105", "107"})
            rows << q(number) + q(":")
                        + peek(q("select p.E_PLACE || '/' || coalesce(p.PERFORMANCE, '') || '/' || p.DISQ_STATUS"
                                 " from PARTICIPATE p join ATHLETE a on a.ATHLETENO = p.ATHLETENO"
                                 " where p.EVENTNO = :E and a.NUMBER = :N"),
                               {{q("E"), eight}, {q("N"), q(number)}})
                              .toString();
        return rows.join(q(" "));
    }
    void clearFinal()
    {
        poke(q("update PARTICIPATE set E_PLACE = 0, PLACE = 0, PERFORMANCE = '', DISQ_STATUS = 0, THIRD_DIGIT = ''"
               " where EVENTNO = :E"),
             {{q("E"), eight}});
        refresh();
    }

    // Imports the race into the program row, answering the question Yes and expecting the summary.
    bool importAsked(int raceNo, int programNo, const QString& summary)
    {
        dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(summary);
        return ZEifImportRace(raceNo, programNo);
    }

    // "number:performance" (or "number:place/performance") of every heat starter with a performance, by number.
    QString writtenHeatRows(bool withPlace = false)
    {
        refresh();
        return peek(q("select list(n, ' ') from (select a.NUMBER || ':'")
                    + (withPlace ? q(" || h.E_PLACE || '/'") : QString())
                    + q(" || h.PERFORMANCE as n from HEATPART h join ATHLETE a on a.ATHLETENO = h.ATHLETENO"
                        " where h.PERFORMANCE > '' order by a.NUMBER)"))
            .toString();
    }

    int final800 = 0;
    int eight = 0;
};

// A 1500 m run in two heats, not in lanes: heat 1 starts 1701, 1702 and 1703 from positions 1 to 3, heat 2
// starts 7001 to 7004 without lanes (a waterfall start). The timer's files name the runners by number.
class LongRaceHeats : public ResultsToAthletes {
protected:
    void SetUp() override
    {
        ResultsToAthletes::SetUp();
        event = nextKey();
        poke(q("insert into MYEVENT (EVENTNO, MEETINGNO, ITEMCODE, C_GENDER, C_AGE, SELECTED, FINAL_NOT_RUN)"
               " values (:E, :M, 'LOD___1500M19', 'M', '19', 'X', 0)"),
             {{q("E"), event}, {q("M"), demo.meetingNo}});
        for (const int heat : {1, 2}) {
            programs[heat] = nextKey();
            poke(q("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, SEQ, ROUND, HEATNO, THETIME, WIND_SPEED)"
                   " values (:P, :M, :E, 6, 'A', :H, '12:00:00', '')"),
                 {{q("P"), programs[heat]}, {q("M"), demo.meetingNo}, {q("E"), event}, {q("H"), heat}});
        }
        for (const auto& [number, heat, lane] : {std::tuple{1701, 1, 1}, {1702, 1, 2}, {1703, 1, 3}, {7001, 2, 0},
                                                 {7002, 2, 0}, {7003, 2, 0}, {7004, 2, 0}})
            addStarter(number, heat, lane);
        refresh();
    }
    int nextKey() { return peek(q("select NEXT_NO from GEN_NEXT_GLOBAL_NO")).toInt(); }
    int athleteOf(int number)
    {
        return peek(q("select ATHLETENO from ATHLETE where MEETINGNO = :M and NUMBER = :N"),
                    {{q("M"), demo.meetingNo}, {q("N"), QString::number(number)}})
            .toInt();
    }
    void addStarter(int number, int heat, int lane)
    {
        int athlete = athleteOf(number);
        if (athlete == 0) {
            athlete = nextKey();
            poke(q("insert into ATHLETE (ATHLETENO, MEETINGNO, SURNAME, FIRSTNAME, GENDER, AGE, NUMBER)"
                   " values (:A, :M, :S, 'Runner', 'M', 19, :N)"),
                 {{q("A"), athlete}, {q("M"), demo.meetingNo}, {q("S"), q("R") + QString::number(number)},
                  {q("N"), QString::number(number)}});
        }
        poke(q("insert into HEATPART (HEATPARTNO, MEETINGNO, EVENTNO, ROUND, HEATNO, ATHLETENO, LANE, PERFORMANCE,"
               " PLACE, DISQ_STATUS, E_PLACE, THIRD_DIGIT) values (:K, :M, :E, 'A', :H, :A, :L, '', 0, 0, 0, '')"),
             {{q("K"), nextKey()}, {q("M"), demo.meetingNo}, {q("E"), event}, {q("H"), heat}, {q("A"), athlete},
              {q("L"), lane}});
    }
    // "number:place/performance" (and "/status" when asked) of every starter of the heat, by number.
    QString heatRows(int heat, bool withStatus = false)
    {
        refresh();
        return peek(q("select list(a.NUMBER || ':' || h.E_PLACE || '/' || coalesce(h.PERFORMANCE, '')")
                        + (withStatus ? q(" || '/' || h.DISQ_STATUS") : QString())
                        + q(", ' ') from (select * from HEATPART where EVENTNO = :E and HEATNO = :H order by ATHLETENO) h"
                            " join ATHLETE a on a.ATHLETENO = h.ATHLETENO"),
                    {{q("E"), event}, {q("H"), heat}})
            .toString();
    }
    static QByteArray heatFile(const char* lines)
    {
        return QByteArray("6,1,1,Boys 1500,,,,,,1500,12:00:00.0\r\n") + lines;
    }
    // The operator gives the place's line the athlete (0: clears it), as Edit Athletes does.
    void assign(int raceNo, int place, int number)
    {
        ASSERT_TRUE(ZEifSetRankAthlete(raceNo, rankNo(raceNo, place), number == 0 ? 0 : athleteOf(number)));
        refresh();
    }
    void importInto(int raceNo, int heat, const QString& summary, bool written = true)
    {
        EXPECT_EQ(importAsked(raceNo, programs[heat], summary), written);
        EXPECT_TRUE(dialogs.allUsed());
    }

    int event = 0;
    std::map<int, int> programs;
};

}  // namespace test

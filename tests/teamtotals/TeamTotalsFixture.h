// The fixture of the team-totals tests: the demo meeting scored under the world body's 2003 formula,
// with helpers that add teams, athletes and placed finals.
#pragma once

#include "support/DemoMeetingFixture.h"

#include "model/MeetingGlobals.h"
#include "score/ScoreFormulaIAAF.h"

#include <QDir>
#include <QFile>
#include <QTime>
#include <QStringList>
#include <cmath>
#include <ostream>
#include <vector>

// Texts shown as text when a comparison fails.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the global
// namespace, where QString and QStringList live. Giving each entry its own quoted line makes empty
// strings and leading spaces in a log visible.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (const QString& text : list)
        *os << "\n  \"" << text.toStdString() << '"';
    *os << '}';
}

namespace test {

// One placed performance of a final: the athlete's number, the performance, the place and how many
// athletes share it with the next places.
struct Placed {
    QString athlete;
    QString performance;
    int place = 0;
    // Stored as PLACESHARECOUNT. The place isn't worked out from it, so a test with a tie has to
    // give both athletes the same place itself.
    int share = 0;
    // Stored as DISQ_STATUS; it stays 0 when a test lists just number, performance and place.
    int status = 0;
};

// The points the meeting gives a performance: the formula's, truncated.
inline int points(const QString& itemCode, double value)
{
    // Truncation comes first and the floor at 0 second, so 790.9 gives 790 and a negative formula
    // result gives 0. The value is narrowed to float before it reaches the formula.
    return std::max(0, int(std::trunc(Iaaf2003Score(itemCode, true, float(value)))));
}

class TeamTotalsTest : public DemoMeetingTest {
protected:
    // The base class goes first because meeting() reads the demo data it sets up. The settings in
    // cm are assigned after reloadMeeting(), so whatever the reload puts there, the two test
    // values stand.
    void SetUp() override
    {
        DemoMeetingTest::SetUp();
        poke(QStringLiteral("update MEETING set HAS_TABLE_SCORE = 1 where MEETINGNO = :M"), {{QStringLiteral("M"), meeting()}});
        reloadMeeting();
        useMeetingSettings();
        out = dir.filePath(QStringLiteral("out"));
        // mkpath also succeeds when the directory is already there. A fatal failure in SetUp makes
        // GoogleTest skip the test body, so no test runs without its output directory.
        ASSERT_TRUE(QDir().mkpath(out));
    }

    // cm of the tests: scores of set 5 (a formula that every item here has), top-athlete totals.
    void useMeetingSettings()
    {
        // This changes the values in memory alone; the MEETING row isn't updated with them.
        cm.SCORESETNO = 5;
        cm.TEAMSCOREBASIS = 99;
    }

    int meeting() const { return demo.meetingNo; }

    // The new teams, athletes, events, programs, participations and settings rows take their keys
    // from this one source.
    int nextNo() { return peek(QStringLiteral("select NEXT_NO from GEN_NEXT_GLOBAL_NO")).toInt(); }

    // A null result becomes 0 through toInt().
    int teamNo(const QString& abrv)
    {
        return peek(QStringLiteral("select TEAMNO from TEAM where MEETINGNO = :M and TEAMABRV = :A"),
                    {{QStringLiteral("M"), meeting()}, {QStringLiteral("A"), abrv}})
            .toInt();
    }

    // Returns the key of the new row, which addAthlete() takes as its team. The team is open to
    // both genders, and league 0 is the default.
    int addTeam(const QString& name, const QString& abrv, int league = 0)
    {
        const int no = nextNo();
        poke(QStringLiteral("insert into TEAM (TEAMNO, MEETINGNO, TEAMNAME, TEAMABRV, LEAGUE, HASFEMALE, HASMALE,"
                            " EXCLUDE_MEDALS) values (:T, :M, :N, :A, :L, 1, 1, '')"),
             {{QStringLiteral("T"), no}, {QStringLiteral("M"), meeting()}, {QStringLiteral("N"), name},
              {QStringLiteral("A"), abrv}, {QStringLiteral("L"), league}});
        return no;
    }

    // If no team has the abbreviation, the update changes no row and reports nothing, so a
    // misspelt one shows up later in the test.
    void setLeague(const QString& abrv, int league)
    {
        poke(QStringLiteral("update TEAM set LEAGUE = :L where MEETINGNO = :M and TEAMABRV = :A"),
             {{QStringLiteral("L"), league}, {QStringLiteral("M"), meeting()}, {QStringLiteral("A"), abrv}});
    }

    // An athlete of the team under the number.
    void addAthlete(int team, const QString& number, const QString& gender = QStringLiteral("M"))
    {
        // The key comes from nextNo(), while the number is the text by which finals refer to the
        // athlete. Age and birth date are fixed for everyone added here, whatever the age class of
        // the event.
        poke(QStringLiteral("insert into ATHLETE (ATHLETENO, MEETINGNO, TEAMNO, SURNAME, FIRSTNAME, GENDER, AGE,"
                            " BIRTHDATE, NUMBER, N_ATHLON, ID_NUMBER, CATEGORY)"
                            " values (:A, :M, :T, :S, 'X', :G, 19, '2005/01/01', :N, 0, '', '')"),
             {{QStringLiteral("A"), nextNo()}, {QStringLiteral("M"), meeting()}, {QStringLiteral("T"), team},
              {QStringLiteral("S"), QStringLiteral("Athlete ") + number}, {QStringLiteral("G"), gender},
              {QStringLiteral("N"), number}});
    }

    // Translates the number used in the tests into the key that PARTICIPATE stores.
    int athleteNo(const QString& number)
    {
        return peek(QStringLiteral("select ATHLETENO from ATHLETE where MEETINGNO = :M and NUMBER = :N"),
                    {{QStringLiteral("M"), meeting()}, {QStringLiteral("N"), number}})
            .toInt();
    }

    // A selected event with its final (round F, heat 0) and the placed performances; its event number.
    int addFinal(const QString& itemCode, const std::vector<Placed>& placed, const QString& exclude = {},
                 int nAthlon = 0)
    {
        // Fetched once and kept, because the event, its program row and its participations must
        // carry the same number.
        const int eventNo = nextNo();
        // Gender and age are cut from fixed positions of the item code: in SHD____100M19 position
        // 10 is M and positions 11 and 12 are 19. A code of another length would put wrong values
        // in these columns.
        poke(QStringLiteral("insert into MYEVENT (EVENTNO, OLDNO, MEETINGNO, ITEMCODE, C_GENDER, C_AGE, C_EDROORDER,"
                            " C_SEQ, C_SELECTEDEDIT, SELECTED, EXCLUDEPOINTS, FINAL_NOT_RUN, HEATFORMAT, HEATCOUNTS,"
                            " HEATS_ARE_FINALS, N_ATHLON, NO_ENTRIES, SET_TWO_COUNT, C_DAY_SEQ, COMBINEDNO, C_CLASS,"
                            " CALLROOM_STATUS, CATEGORY, EXCLUDE_MEDALS)"
                            " values (:E, 0, :M, :I, :G, :AGE, 'ZZ', 90, '', 'X', :X, 0, '', '', 0, :NA, 0, 0, 1, 0,"
                            " '', 0, '', '')"),
             {{QStringLiteral("E"), eventNo}, {QStringLiteral("M"), meeting()}, {QStringLiteral("I"), itemCode},
              {QStringLiteral("G"), itemCode.mid(10, 1)}, {QStringLiteral("AGE"), itemCode.mid(11, 2)},
              {QStringLiteral("X"), exclude}, {QStringLiteral("NA"), nAthlon}});
        poke(QStringLiteral("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, SEQ, ROUND, HEATNO, THETIME, PIT,"
                            " ELECHAND, PLACEDCOUNT, RANDOMDRAW, WIND_SPEED, C_GENDER, C_AGE, C_EDROORDER,"
                            " NOT_CALCULATED_YET, RESULTS_RELEASED, RESULTS_REVISION, DRAW_RELEASED, DRAW_REVISION,"
                            " DAY_SEQ, DID_ANNOUNCE, DID_START)"
                            " values (:P, :M, :E, 90, 'F', 0, :TIME, '', 1, 0, '', '', :G, :AGE, 'ZZ', 0, 0, 0, 0, 0,"
                            " 1, 0, 0)"),
             {{QStringLiteral("P"), nextNo()}, {QStringLiteral("M"), meeting()}, {QStringLiteral("E"), eventNo},
              {QStringLiteral("TIME"), QTime(12, 0)}, {QStringLiteral("G"), itemCode.mid(10, 1)},
              {QStringLiteral("AGE"), itemCode.mid(11, 2)}});
        // Lanes follow the order of the list, starting at 1, and are independent of the place,
        // which the caller gives.
        int lane = 0;
        for (const Placed& p : placed) {
            poke(QStringLiteral("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE, PERFORMANCE,"
                                " PLACE, PLACESHARECOUNT, DISQ_STATUS, E_PLACE, T_EMPTY, WIND_SPEED, DID_NOT_CALL,"
                                " DISQ_REASON, MEDAL_WITH_XCLD, THIRD_DIGIT)"
                                " values (:P, :M, :E, :A, :L, :PERF, :PLACE, :SHARE, :ST, 0, 0, '', 0, '', 0, '')"),
                 {{QStringLiteral("P"), nextNo()}, {QStringLiteral("M"), meeting()}, {QStringLiteral("E"), eventNo},
                  {QStringLiteral("A"), athleteNo(p.athlete)}, {QStringLiteral("L"), ++lane},
                  {QStringLiteral("PERF"), p.performance}, {QStringLiteral("PLACE"), p.place},
                  {QStringLiteral("SHARE"), p.share}, {QStringLiteral("ST"), p.status}});
        }
        return eventNo;
    }


    // The file is opened without text mode, so the \r\n line ends stay as written and can be
    // compared.
    static QString readFile(const QString& path)
    {
        QFile file(path);
        // The path goes into the returned text, so a comparison with a file that can't be opened
        // fails with its name in the message.
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing ") + path + QLatin1Char('>');
        return QString::fromUtf8(file.readAll());
    }

    QString outFile(const QString& name) const { return out + QLatin1Char('/') + name; }

    QString out;
};

}  // namespace test

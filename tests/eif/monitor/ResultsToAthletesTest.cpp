// From the posted file to the starters' rows: a FinishLynx long race whose competitor numbers disagree
// with its lanes, the operator's lane edits, the same import without the file's copy, third digits, and
// Time-Tronics statuses in the place field while the monitor polls.
#include "MonitorFixture.h"

#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Import.h"
#include "eif/import/EIF_Lanes.h"
#include "eif/readers/EifCodes.h"
#include "items/PerfTexts.h"

#include <gtest/gtest.h>

namespace {

using ui::Button;

QString q(const char* text) { return QString::fromLatin1(text); }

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
    int load(const char* name, const QByteArray& bytes)
    {
        auto monitor = makeMonitor();
        post(q(name), bytes, 10);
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

    int final800 = 0;
    int eight = 0;
};

TEST_F(ResultsToAthletes, TheSameImportGivesTheSameRowsWithoutTheFilesCopy)
{
    const int raceNo = load("004-1-00.lif", kLongRace);
    ASSERT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), final800);
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r4 lanes were Imported"));
    ASSERT_TRUE(ZEifImportRace(raceNo, final800));
    const QString withCopy = finalRows();
    // Each place went to the competitor number the file names.
    EXPECT_EQ(withCopy, q("101:2/2:02.30/0 103:4/2:04.00/0 105:1/2:01.46/0 107:3/2:03.00/0"));

    // Another PC of the meeting, or a cleared Copy/ folder: nothing of this PC's files is read.
    clearFinal();
    ASSERT_TRUE(QFile::remove(ZEifLoadedCopyPath(q("004-1-00.lif"), 0)));
    dialogs.expect(q("This file was already imported.\rDo you really want to import it AGAIN ! ?"), Button::Yes)
        .expect(q("\r4 lanes were Imported"));
    ASSERT_TRUE(ZEifImportRace(raceNo, final800));
    EXPECT_EQ(finalRows(), withCopy);
}

TEST_F(ResultsToAthletes, TheOperatorsLanesWinOverTheCompetitorNumbers)
{
    const int raceNo = load("004-1-00.lif", kLongRace);
    const TEifHeat heat = ZEifHeatOfProgram(final800);
    // The photo shows 101 first, 105 second and 107 third; the fourth place is left empty as did not finish.
    const int places[] = {rankNo(raceNo, 1), rankNo(raceNo, 2), rankNo(raceNo, 3), rankNo(raceNo, 4)};
    for (const int rank : places)
        ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, rank, 0, 0));
    ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, places[0], 1, 0));
    ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, places[1], 3, 0));
    ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, places[2], 4, 0));
    ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, places[3], 0, 4));
    refresh();
    EXPECT_EQ(ZEifLanesExitErrors(raceNo, heat), QString());
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("\r1 lanes were empty, \r3 lanes were Imported"));
    ASSERT_TRUE(ZEifImportRace(raceNo, final800));
    EXPECT_EQ(finalRows(), q("101:1/2:01.46/0 103:0//0 105:2/2:02.30/0 107:3/2:03.00/0"));
}

TEST_F(ResultsToAthletes, ThousandthsAreStoredRoundedUpWithTheirThirdDigit)
{
    // Heat 1 of the 100 m: 101 in lane 3, 102 in lane 4.
    const int raceNo = load("001-1-01.lif", "1,1,1,Boys 100,+0.4,m/s,,,,100,09:00:03.1\r\n"
                                            "1,101,3,A,B,C,10.451\r\n"
                                            "2,102,4,A,B,C,10.454\r\n");
    const int heat1 = programOf(1, 1);
    ASSERT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), heat1);
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r2 lanes were Imported"));
    ASSERT_TRUE(ZEifImportRace(raceNo, heat1));
    refresh();
    const auto stored = [&](const char* number) {
        return peek(q("select h.PERFORMANCE || '/' || coalesce(h.THIRD_DIGIT, '') || '/' || h.E_PLACE from HEATPART h"
                      " join ATHLETE a on a.ATHLETENO = h.ATHLETENO join PROGRAM p on p.EVENTNO = h.EVENTNO"
                      " where p.PROGRAMNO = :P and h.ROUND = p.ROUND and h.HEATNO = p.HEATNO and a.NUMBER = :N"),
                    {{q("P"), heat1}, {q("N"), q(number)}})
            .toString();
    };
    EXPECT_EQ(stored("101"), q("10.46/1/1"));
    EXPECT_EQ(stored("102"), q("10.46/4/2"));
    EXPECT_EQ(ZThirdDigitPerf(q("SHD____100M19"), q("10.46"), q("1")), q("10.451"));
}

TEST_F(ResultsToAthletes, TimeTronicsStatusInThePlaceFieldIsStoredWithoutABoxPerLine)
{
    setMode(eif::ModeTimeTronics);
    dialogs.expect(q("The result file 1.1 100m M19.txt holds values that do not fit; it was loaded with these changes:\r"
                     "Line 5: the place \"x\" is no number and was read as 0"));
    const int raceNo = load("1.1 100m M19.txt", "1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n"
                                                "1\t3\t10.52\r\nDNS\t4\t\r\nx\t5\t11.00\r\n");
    EXPECT_TRUE(dialogs.allUsed());
    const std::vector<eif::RankLine> stored = rankRows(raceNo);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].lane, 4);
    EXPECT_EQ(stored[1].status, 3);
    EXPECT_EQ(stored[1].performance, QString());
    EXPECT_EQ(stored[2].place, 0);
    EXPECT_EQ(stored[2].performance, q("11.00"));
}

}  // namespace

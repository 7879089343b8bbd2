// From the posted file to the starters' rows: a FinishLynx long race whose competitor numbers disagree
// with its lanes, the operator's lane edits, the same import without the file's copy, third digits, and
// Time-Tronics statuses in the place field while the monitor polls.
#include "ResultsFixture.h"

#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Import.h"
#include "eif/import/EIF_Lanes.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/ui/EIF_AsgnAths.h"
#include "eif/readers/EifCodes.h"
#include "items/PerfTexts.h"
#include "model/DmTolbekXlat.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using test::kLongRace;
using test::LongRaceHeats;
using test::ResultsToAthletes;
using ui::Button;

QString q(const char* text) { return QString::fromLatin1(text); }

// The result file of the user guide that follows the caption ("Time-Tronics, "1.1 100m M19.txt""), with the
// CR LF line ends the timing system writes.
QByteArray guideFile(const QString& caption)
{
    QFile guide(q(USER_GUIDE));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(guide.readAll());
    const qsizetype at = text.indexOf(caption);
    const qsizetype begin = text.indexOf(q("```\n"), at);
    const qsizetype end = text.indexOf(q("\n```"), begin + 4);
    if (at < 0 || begin < 0 || end < 0)
        return {};
    return text.mid(begin + 4, end - begin - 4).replace(q("\n"), q("\r\n")).toLatin1() + "\r\n";
}

class GuideResultFiles : public ResultsToAthletes, public ::testing::WithParamInterface<int> {};

// Each result file the guide shows is loaded, linked to heat 1 of the demo's 100 m and imported as it says.
TEST_P(GuideResultFiles, AreLinkedToTheHeatTheGuideNamesAndImportedAsItSays)
{
    const int mode = GetParam();
    const struct {
        const char* caption;
        const char* name;
        const char* rows;
        const char* wind;
    } files[] = {
        {"Time-Tronics, \"1.1 100m M19.txt\"", "1.1 100m M19.txt", "101:2/10.91 102:1/10.85 103:4/11.10 104:3/11.02", "+1.2"},
        {"SprintTimer, \"1.1 100m M19.txt\"", "1.1 100m M19.txt", "101:2/10.92 102:1/10.86 103:4/11.11 104:3/11.02", ""},
        {"Finish Lynx, \"1-1-1.lif\"", "1-1-1.lif", "101:2/10.91 102:1/10.85 103:4/11.10 104:3/11.02", "+1.2"},
    };
    const auto& file = files[mode - eif::ModeTimeTronics];
    setMode(mode);
    const QByteArray bytes = guideFile(q(file.caption));
    ASSERT_FALSE(bytes.isEmpty()) << file.caption;
    const int heat1 = programOf(1, 1);
    const int raceNo = load(file.name, bytes);
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), heat1);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), eif::RaceMatched);
    ASSERT_TRUE(importAsked(raceNo, heat1, q("\r4 lanes were Imported")));
    EXPECT_EQ(writtenHeatRows(true), q(file.rows));
    EXPECT_EQ(peek(q("select WIND_SPEED from PROGRAM where PROGRAMNO = :P"), {{q("P"), heat1}}).toString().trimmed(),
              q(file.wind));
}

// In each mode the guide's files of the other two systems and a file of anything else are no result files of
// the mode: each is said once, in one message, and stays in the folder, neither stored nor linked to the heat
// its name gives; the mode's own file beside them loads, links and imports.
TEST_P(GuideResultFiles, FilesOfAnotherSystemAreSaidOnceAndNeitherStoredNorLinked)
{
    const int mode = GetParam();
    setMode(mode);
    const char* const captions[] = {"Time-Tronics, \"1.1 100m M19.txt\"", "SprintTimer, \"1.1 100m M19.txt\"",
                                    "Finish Lynx, \"1-1-1.lif\""};
    const bool lynx = mode == eif::ModeFinishLynx;
    // Names of heat 2 of the 100 m, the 200 m and the 100 m final, in the order the monitor takes them.
    const QStringList names = lynx ? QStringList{q("1-1-2.txt"), q("3-1-1.txt"), q("5-2-1.txt")}
                                   : QStringList{q("1.2 100m M19.txt"), q("3 200m F19.txt"), q("5 100m M19.txt")};
    std::vector<QByteArray> foreign;
    for (int other = eif::ModeTimeTronics; other <= eif::ModeFinishLynx; ++other)
        if (other != mode)
            foreign.push_back(guideFile(q(captions[other - eif::ModeTimeTronics])));
    foreign.push_back("Results of the 100 m\r\nto follow after the photo\r\nhas been read.\r\n");
    const QString own = lynx ? q("1-1-1.lif") : q("1.1 100m M19.txt");
    post(own, guideFile(q(captions[mode - eif::ModeTimeTronics])), 10);
    for (int i = 0; i < names.size(); ++i) {
        ASSERT_FALSE(foreign[std::size_t(i)].isEmpty());
        post(names[i], foreign[std::size_t(i)], 11 + i);
        dialogs.expectPrefix(q("The file \"") + names[i] + q("\" in the import folder is not a ") + ZEifModeCaption(mode)
                             + q(" result file:\r"));
    }
    auto monitor = makeMonitor();
    const eif::PollReport report = settle(*monitor);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(report.loaded, 1);
    EXPECT_EQ(report.refused, 3);
    // Not again at later looks, nor when the screen opens again.
    monitor->poll();
    auto again = makeMonitor();
    settle(*again);
    EXPECT_EQ(dialogs.boxes().size(), 3u);
    refresh();
    EXPECT_EQ(races(), 1);
    for (const QString& name : names) {
        EXPECT_TRUE(QFile::exists(importFolder() + name)) << name.toStdString();
        EXPECT_FALSE(QFile::exists(ZEifLoadedCopyPath(name, 0))) << name.toStdString();
    }

    const int raceNo = report.raceNos.front();
    const int heat1 = programOf(1, 1);
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), heat1);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), eif::RaceMatched);
    ASSERT_TRUE(importAsked(raceNo, heat1, q("\r4 lanes were Imported")));
    // Heat 1 alone holds results; heat 2, the 200 m and the final none.
    EXPECT_EQ(writtenHeatRows(), mode == eif::ModeSprintTimer ? q("101:10.92 102:10.86 103:11.11 104:11.02")
                                                              : q("101:10.91 102:10.85 103:11.10 104:11.02"));
    EXPECT_EQ(peek(q("select count(*) from PARTICIPATE where MEETINGNO = :M and PERFORMANCE > ''"),
                   {{q("M"), demo.meetingNo}})
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(EachTimingSystem, GuideResultFiles,
                         ::testing::Values(eif::ModeTimeTronics, eif::ModeSprintTimer, eif::ModeFinishLynx));

// A phone set to another date or time form or language, or a heat line that names the round first, writes line 2 of a
// SprintTimer file another way. The date is stored nowhere: the file whose result lines all read loads, links
// and imports as the guide's file does, with its time; a month name the program does not know is its one report.
struct SecondLine {
    const char* line2;
    bool unknownMonth;
};

class SprintTimerSecondLines : public ResultsToAthletes, public ::testing::WithParamInterface<SecondLine> {};

TEST_P(SprintTimerSecondLines, DoNotKeepAGenuineFileFromLoading)
{
    setMode(eif::ModeSprintTimer);
    QByteArray bytes = guideFile(q("SprintTimer, \"1.1 100m M19.txt\""));
    ASSERT_TRUE(bytes.contains("\r\nHeat 1, 02 May 2026 09:00:05, 100m M19\r\n"));
    bytes.replace("Heat 1, 02 May 2026 09:00:05, 100m M19", GetParam().line2);
    if (GetParam().unknownMonth)
        dialogs.expectError(665539);
    const int heat1 = programOf(1, 1);
    const int raceNo = load("1.1 100m M19.txt", bytes);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(ZEifSplitInfo(raceColumn(raceNo, "FILE_INFO").toString()).time, q("09:00:05"));
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), heat1);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), eif::RaceMatched);
    ASSERT_TRUE(importAsked(raceNo, heat1, q("\r4 lanes were Imported")));
    EXPECT_EQ(writtenHeatRows(true), q("101:2/10.92 102:1/10.86 103:4/11.11 104:3/11.02"));
}

INSTANTIATE_TEST_SUITE_P(EachForm, SprintTimerSecondLines,
                         ::testing::Values(SecondLine{"Heat 1, 2026-05-02 09:00:05, 100m M19", false},
                                           SecondLine{"Heat 1, 02 Mai 2026 09:00:05, 100m M19", true},
                                           SecondLine{"Round 1, Heat 1, 02 May 2026 09:00:05, 100m M19", false},
                                           SecondLine{"Heat 1, 02.05.2026 09.00.05, 100m M19", false}));

TEST_F(ResultsToAthletes, TheSameImportGivesTheSameRowsWithoutTheFilesCopy)
{
    const int raceNo = load("004-1-00.lif", kLongRace);
    ASSERT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), final800);
    ASSERT_TRUE(importAsked(raceNo, final800, q("\r4 lanes were Imported")));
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
    // Kept by athletes from the store; the operator tags the places with lanes instead.
    ASSERT_EQ(raceColumn(raceNo, "ASSIGN_ATH_OR_LANE").toInt(), eif::AssignAthletes);
    ASSERT_TRUE(ZEifRetagRace(raceNo, eif::AssignLanes));
    for (const int rank : places)
        ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, rank, 0, 0));
    ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, places[0], 1, 0));
    ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, places[1], 3, 0));
    ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, places[2], 4, 0));
    ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, places[3], 0, 4));
    refresh();
    EXPECT_EQ(ZEifLanesExitErrors(raceNo, heat), QString());
    ASSERT_TRUE(importAsked(raceNo, final800,
                            q("\rplace 4, number 103, lane 4, DNF: the operator left this place without a lane: nothing was written for it"
                              "\r3 lanes were Imported")));
    EXPECT_EQ(finalRows(), q("101:1/2:01.46/0 103:0//0 105:2/2:02.30/0 107:3/2:03.00/0"));
}

TEST_F(ResultsToAthletes, ThousandthsAreStoredRoundedUpWithTheirThirdDigitAndDecideThePlaces)
{
    // Heat 1 of the 100 m: 101 in lane 3, 102 in lane 4, one place in the file; the thousandths decide.
    const int raceNo = load("001-1-01.lif", "1,1,1,Boys 100,+0.4,m/s,,,,100,09:00:03.1\r\n"
                                            "1,102,4,A,B,C,10.454\r\n"
                                            "1,101,3,A,B,C,10.451\r\n");
    const int heat1 = programOf(1, 1);
    ASSERT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), heat1);
    ASSERT_TRUE(importAsked(raceNo, heat1, q("\r2 lanes were Imported")));
    refresh();
    const auto stored = [&](const char* number) {
        return peek(q("select h.PERFORMANCE || '/' || coalesce(h.THIRD_DIGIT, '') || '/' || h.PLACE from HEATPART h"
                      " join ATHLETE a on a.ATHLETENO = h.ATHLETENO join PROGRAM p on p.EVENTNO = h.EVENTNO"
                      " where p.PROGRAMNO = :P and h.ROUND = p.ROUND and h.HEATNO = p.HEATNO and a.NUMBER = :N"),
                    {{q("P"), heat1}, {q("N"), q(number)}})
            .toString();
    };
    EXPECT_EQ(stored("101"), q("10.46/1/1"));
    EXPECT_EQ(stored("102"), q("10.46/4/2"));
    EXPECT_EQ(ZThirdDigitPerf(q("SHD____100M19"), q("10.46"), q("1")), q("10.451"));
}

TEST_F(ResultsToAthletes, InLanesThePhotoLaneWinsAndADisagreeingNumberIsNamed)
{
    // Heat 1 of the 100 m: 101 in lane 3, 102 in lane 4. The file's line for lane 3 names 102.
    const int raceNo = load("001-1-01.lif", "1,1,1,Boys 100,+0.4,m/s,,,,100,09:00:03.1\r\n"
                                            "1,102,3,A,B,C,10.51\r\n"
                                            "2,102,4,A,B,C,10.60\r\n");
    const int heat1 = programOf(1, 1);
    EXPECT_EQ(raceColumn(raceNo, "ASSIGN_ATH_OR_LANE").toInt(), eif::AssignNotChosen);
    dialogs.expect(q("1 of the file's 2 lines gives a competitor number that is not the starter of their lane (lane 3).\r"
                     "The results go by the lanes: to the starters of those lanes, not to the athletes the file names.\r"
                     "If the file is of another heat, answer No and link it to its heat.\r\rImport anyway ?"),
                   Button::Yes)
        .expect(q("\rlane 3: the file names number 102, the starter in lane 3 is number 101 (Adams, Peter); the result"
                  " went by the lane\r2 lanes were Imported"));
    ASSERT_TRUE(ZEifImportRace(raceNo, heat1));
    refresh();
    EXPECT_EQ(peek(q("select h.E_PLACE from HEATPART h join ATHLETE a on a.ATHLETENO = h.ATHLETENO"
                     " where h.EVENTNO = (select EVENTNO from PROGRAM where PROGRAMNO = :P) and a.NUMBER = '101'"
                     " and h.ROUND = 'A' and h.HEATNO = 1"),
                   {{q("P"), heat1}})
                  .toInt(),
              1);
}

// A line the reader cannot read is named in the file's one report, and the file waits unlinked for the operator,
// whatever its name gives: also at the monitor's looks for races waiting for their link.
TEST_F(ResultsToAthletes, TimeTronicsStatusInThePlaceFieldIsStoredWithoutABoxPerLine)
{
    setMode(eif::ModeTimeTronics);
    dialogs.expect(q("The result file 1.1 100m M19.txt has lines that cannot be read as the timing system writes them:\r"
                     "Line 5: the place \"x\" is no number and was read as 0\r"
                     "It was loaded without a link to a heat: check these lines against the timing system, then link it"
                     " by hand (\"1  [S] Select\")."));
    const int raceNo = load("1.1 100m M19.txt", "1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n"
                                                "1\t3\t10.52\r\nDNS\t4\t\r\nx\t5\t11.00\r\n");
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), 0);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), eif::RaceNew);
    EXPECT_EQ(makeMonitor()->linkWaitingRaces(), 0);
    refresh();
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), 0);
    const std::vector<eif::RankLine> stored = rankRows(raceNo);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].lane, 4);
    EXPECT_EQ(stored[1].status, 3);
    EXPECT_EQ(stored[1].performance, QString());
    EXPECT_EQ(stored[2].place, 0);
    EXPECT_EQ(stored[2].performance, q("11.00"));
}

TEST_F(LongRaceHeats, EveryResultGoesToTheAthleteItsNumberNamesOrIsNamed)
{
    // Heat 2's runners, in a file whose name says heat 1; one number is nobody's.
    const int raceNo = load("006-1-01.lif", heatFile("1,7003,1,R7003,Runner,X,4:01.10\r\n2,7001,2,R7001,Runner,X,4:02.20\r\n"
                                                    "3,9999,3,Who,Else,X,4:03.30\r\n4,7002,4,R7002,Runner,X,4:04.40\r\n"));
    ASSERT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), programs[1]);
    EXPECT_EQ(raceColumn(raceNo, "ASSIGN_ATH_OR_LANE").toInt(), eif::AssignAthletes);
    // Heat 1 re-seeded and a late starter entered after the store: nothing of that moves a result.
    poke(q("update HEATPART set LANE = 4 - LANE where EVENTNO = :E and HEATNO = 1"), {{q("E"), event}});
    addStarter(1709, 1, 4);
    refresh();

    // Imported into the heat the name gives, none of them starts there: nothing is written, each is named.
    EXPECT_FALSE(importAsked(raceNo, programs[1],
                             q("\rplace 1, position 1: number 7003 (R7003, Runner) is no starter of this heat: nothing was written for it"
                               "\rplace 2, position 2: number 7001 (R7001, Runner) is no starter of this heat: nothing was written for it"
                               "\rplace 3, number 9999, position 3: no athlete of the meeting has this number: nothing was written for it"
                               "\rplace 4, position 4: number 7002 (R7002, Runner) is no starter of this heat: nothing was written for it")));
    EXPECT_EQ(heatRows(1), q("1701:0/ 1702:0/ 1703:0/ 1709:0/"));

    // Linked by hand to heat 2, whose starters have no lanes: each result follows its number.
    dialogs.expectError(422934);
    ASSERT_TRUE(ZEifConnectRace(raceNo, programs[2]));
    ASSERT_TRUE(ZEifSetRaceStatus(raceNo, eif::RaceMatched));
    refresh();
    ASSERT_TRUE(importAsked(raceNo, programs[2],
                            q("\rplace 3, number 9999, position 3: no athlete of the meeting has this number: nothing was written for it"
                              "\r3 lanes were Imported")));
    EXPECT_EQ(heatRows(2), q("7001:2/04:02.20 7002:4/04:04.40 7003:1/04:01.10 7004:0/"));
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(LongRaceHeats, TheOperatorsCorrectionSurvivesARepostOfTheSameResult)
{
    const QByteArray result = heatFile("1,1702,2,R1702,Runner,X,4:01.10\r\n2,1701,1,R1701,Runner,X,4:02.20\r\n"
                                       "3,1703,3,R1703,Runner,X,4:03.30\r\n");
    const int first = load("006-1-01.lif", result);
    // The photo shows 1701 first: the operator swaps the athletes of places 1 and 2.
    const int place1 = rankNo(first, 1);
    const int place2 = rankNo(first, 2);
    ASSERT_TRUE(ZEifSetRankAthlete(first, place1, 0));
    ASSERT_TRUE(ZEifSetRankAthlete(first, place2, athleteOf(1702)));
    ASSERT_TRUE(ZEifSetRankAthlete(first, place1, athleteOf(1701)));
    refresh();
    ASSERT_TRUE(importAsked(first, programs[1], q("\r3 lanes were Imported")));
    EXPECT_EQ(heatRows(1), q("1701:1/04:01.10 1702:2/04:02.20 1703:3/04:03.30"));

    // The timing system saves the same result again: the new copy keeps the operator's athletes, and says so.
    dialogs.expect(q("The new copy \"006-1-01 (2).lif\" on ") + rowText(programs[1])
                   + q(" took your corrections from \"006-1-01.lif\": number 1702 kept your athlete number 1701 (R1701, Runner);"
                       " number 1701 kept your athlete number 1702 (R1702, Runner)."));
    const int second = load("006-1-01.lif", result, 20);
    ASSERT_NE(second, first);
    ASSERT_EQ(raceColumn(second, "PROGRAM_PROGNO").toInt(), programs[1]);
    dialogs.expect(q("This Event already has 3 performances.\rImport anyway ?"), Button::Yes)
        .expect(q("\r3 lanes were Imported"));
    ASSERT_TRUE(ZEifImportRace(second, programs[1]));
    EXPECT_EQ(heatRows(1), q("1701:1/04:01.10 1702:2/04:02.20 1703:3/04:03.30"));

    // A third copy with the time at place 1 read again: the corrected line is named, not carried over.
    dialogs.expect(q("The new copy \"006-1-01 (3).lif\" on ") + rowText(programs[1])
                   + q(" took your corrections from \"006-1-01 (2).lif\": number 1701 kept your athlete number 1702 (R1702,"
                       " Runner).\rIt differs from \"006-1-01 (2).lif\" at lines you had corrected, whose corrections were not"
                       " carried over: number 1702 (your athlete number 1701 (R1701, Runner)). Check it before importing."));
    const int third = load("006-1-01.lif", heatFile("1,1702,2,R1702,Runner,X,4:01.12\r\n2,1701,1,R1701,Runner,X,4:02.20\r\n"
                                                    "3,1703,3,R1703,Runner,X,4:03.30\r\n"),
                           30);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(peek(q("select ATH_OR_LANE from EIF_RANK where RACENO = :R and PLACE = 1"), {{q("R"), third}}).toInt(),
              athleteOf(1702));
    EXPECT_EQ(peek(q("select ATH_OR_LANE from EIF_RANK where RACENO = :R and PLACE = 2"), {{q("R"), third}}).toInt(),
              athleteOf(1702));
}

TEST_F(LongRaceHeats, ResultsFollowTheEntriesAsTheyAreAtTheImport)
{
    const QByteArray result = heatFile("1,1702,2,R1702,Runner,X,4:01.10\r\n2,1701,1,R1701,Runner,X,4:02.20\r\n"
                                       "3,1799,3,R1703,Runner,X,4:03.30\r\n4,1705,4,Late,Runner,X,4:04.40\r\n");
    const int raceNo = load("006-1-01.lif", result);
    // After the store: 1701 and 1702 swap their numbers, R1703's number is put right to the 1799 the timer
    // gave him, and 1705 is entered late.
    poke(q("update ATHLETE set NUMBER = iif(NUMBER = '1701', '1702', '1701') where MEETINGNO = :M"
           " and NUMBER in ('1701', '1702')"),
         {{q("M"), demo.meetingNo}});
    poke(q("update ATHLETE set NUMBER = '1799' where MEETINGNO = :M and NUMBER = '1703'"), {{q("M"), demo.meetingNo}});
    addStarter(1705, 1, 4);
    refresh();
    importInto(raceNo, 1, q("\r4 lanes were Imported"));
    // By athlete: R1701 holds 1702 now, R1702 holds 1701, R1703 holds 1799.
    const QString expected = q("1702:1/04:01.10 1701:2/04:02.20 1799:3/04:03.30 1705:4/04:04.40");
    EXPECT_EQ(heatRows(1), expected);

    // The same result again: nothing of the keys the first copy had is taken for the operator's.
    const int again = load("006-1-01.lif", result, 20);
    dialogs.expect(q("This Event already has 4 performances.\rImport anyway ?"), Button::Yes).expect(q("\r4 lanes were Imported"));
    ASSERT_TRUE(ZEifImportRace(again, programs[1]));
    EXPECT_EQ(heatRows(1), expected);
}

TEST_F(LongRaceHeats, ANewCopyFollowsALinkByHandOnlyWhenItIsThatRaceAgain)
{
    // Heat 2's result in a file named for heat 1; the operator links it to heat 2 and swaps places 1 and 2.
    const QByteArray heat2 = heatFile("1,7001,1,R7001,Runner,X,4:01.10\r\n2,7002,2,R7002,Runner,X,4:02.20\r\n"
                                      "3,7003,3,R7003,Runner,X,4:03.30\r\n");
    const int first = load("006-1-01.lif", heat2);
    ASSERT_EQ(raceColumn(first, "PROGRAM_PROGNO").toInt(), programs[1]);
    ASSERT_TRUE(ZEifLinkByHand(first, programs[2]));
    assign(first, 1, 0);
    assign(first, 2, 7001);
    assign(first, 1, 7002);
    importInto(first, 2, q("\r3 lanes were Imported"));
    const QString heat2Rows = q("7001:2/04:02.20 7002:1/04:01.10 7003:3/04:03.30 7004:0/");
    EXPECT_EQ(heatRows(2), heat2Rows);

    // The timer saves heat 2's result again: the copy goes to heat 2 with the operator's swap, and says why.
    dialogs.expect(q("The new copy \"006-1-01 (2).lif\" was linked to 6.2 1500m M19 (12:00), where you linked its copy"
                     " \"006-1-01.lif\" by hand: the lines with a place and a"
                       " performance they share show that it is that race again. If it belongs elsewhere, link it by hand.\r"
                       "The new copy \"006-1-01 (2).lif\" on 6.2 1500m M19 (12:00) took your corrections from \"006-1-01.lif\":"
                       " number 7001 kept your athlete number 7002 (R7002, Runner); number 7002 kept your athlete number 7001"
                       " (R7001, Runner)."));
    const int second = load("006-1-01.lif", heat2, 20);
    EXPECT_EQ(raceColumn(second, "PROGRAM_PROGNO").toInt(), programs[2]);
    EXPECT_EQ(peek(q("select ATH_OR_LANE from EIF_RANK where RACENO = :R and PLACE = 1"), {{q("R"), second}}).toInt(),
              athleteOf(7002));

    // Heat 1's own file of that name is another race: a copy of its name went by hand elsewhere, so it waits and
    // says what it was weighed against; the operator links it to heat 1, and it takes nothing of heat 2's
    // corrections; nothing of it is written onto heat 2's athletes.
    dialogs.expect(newCopyOf(q("006-1-01.lif")) + q(" was not linked: its name gives ") + rowText(programs[1])
                   + q(", but its copy \"006-1-01 (2).lif\" was linked to ") + rowText(programs[2])
                   + q(" as the race of a copy you linked there by hand, and its lines differ from those of its copy"
                       " \"006-1-01 (2).lif\" on ")
                   + rowText(programs[2]) + q(". Link it by hand to the heat whose result it is."));
    const int third = load("006-1-01.lif", heatFile("1,1703,3,R1703,Runner,X,4:00.10\r\n2,1701,1,R1701,Runner,X,4:00.20\r\n"
                                                    "3,1702,2,R1702,Runner,X,4:00.30\r\n"),
                           30);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(raceColumn(third, "PROGRAM_PROGNO").toInt(), 0);
    ASSERT_TRUE(ZEifLinkByHand(third, programs[1]));
    importInto(third, 1, q("\r3 lanes were Imported"));
    EXPECT_EQ(heatRows(1), q("1701:2/04:00.20 1702:3/04:00.30 1703:1/04:00.10"));
    EXPECT_EQ(heatRows(2), heat2Rows);
}

TEST_F(LongRaceHeats, ANumberAlsoHeldInAnotherEventGoesToTheHeatsOwnHolderUnlessTheOperatorClearedIt)
{
    // Every number of the file is held by an athlete of another event as well.
    for (const int number : {1701, 1702, 1703})
        poke(q("insert into ATHLETE (ATHLETENO, MEETINGNO, SURNAME, FIRSTNAME, GENDER, AGE, NUMBER)"
               " values (:A, :M, 'Other', 'Event', 'F', 19, :N)"),
             {{q("A"), nextKey()}, {q("M"), demo.meetingNo}, {q("N"), QString::number(number)}});
    refresh();
    const int raceNo = load("006-1-01.lif", heatFile("1,1702,2,R1702,Runner,X,4:01.10\r\n2,1701,1,R1701,Runner,X,4:02.20\r\n"
                                                    "3,1703,3,R1703,Runner,X,4:03.30\r\n"));
    // The photo shows that the third place was no runner of this heat: the operator clears it.
    assign(raceNo, 3, 0);
    importInto(raceNo, 1,
               q("\rplace 3, number 1703, position 3: the operator left this place without an athlete: nothing was written for it"
                 "\r2 lanes were Imported"));
    EXPECT_EQ(heatRows(1), q("1701:2/04:02.20 1702:1/04:01.10 1703:0/"));
}

// Files posted together are stored with the program and the starters of the whole meeting read once: each
// line goes to the athlete it goes to when its file comes alone, and each row counts its own starters.
TEST_F(LongRaceHeats, FilesPostedTogetherGoToTheAthletesTheirOwnHeatsAndFinalsName)
{
    std::map<int, int> athlete;
    for (const int number : {1701, 1702, 7001, 7002, 7003, 101, 103, 105, 107})
        athlete[number] = athleteOf(number);
    // 1701 is held by an athlete of another event too: heat 1's own holder takes it.
    poke(q("insert into ATHLETE (ATHLETENO, MEETINGNO, SURNAME, FIRSTNAME, GENDER, AGE, NUMBER)"
           " values (:A, :M, 'Other', 'Event', 'F', 19, '1701')"),
         {{q("A"), nextKey()}, {q("M"), demo.meetingNo}});
    refresh();
    auto monitor = makeMonitor();
    post(q("006-1-01.lif"), heatFile("1,1702,2,R1702,Runner,X,4:01.10\r\n2,1701,1,R1701,Runner,X,4:02.20\r\n"
                                     "3,7003,3,R7003,Runner,X,4:03.30\r\n4,9999,4,Who,Else,X,4:04.40\r\n"), 10);
    post(q("006-1-02.lif"), heatFile("1,7002,1,R7002,Runner,X,4:05.10\r\n2,7001,2,R7001,Runner,X,4:06.20\r\n"), 10);
    post(q("004-1-00.lif"), kLongRace, 10);
    const eif::PollReport report = settle(*monitor);
    ASSERT_EQ(report.loaded, 3);
    refresh();
    const auto keys = [this](int raceNo) {
        std::vector<int> keys;
        for (int place = 1; place <= 4; ++place)
            if (const int rank = rankNo(raceNo, place); rank > 0)
                keys.push_back(peek(q("select ATH_OR_LANE from EIF_RANK where RANKNO = :K"), {{q("K"), rank}}).toInt());
        return keys;
    };
    std::map<QString, int> races;
    for (const int raceNo : report.raceNos)
        races[raceColumn(raceNo, "FILE_NAME").toString()] = raceNo;
    const struct {
        const char* name;
        int programNo;
        std::vector<int> keys;
        const char* count;
    } expected[] = {
        {"006-1-01.lif", programs[1], {athlete[1702], athlete[1701], athlete[7003], 0}, "3"},
        {"006-1-02.lif", programs[2], {athlete[7002], athlete[7001]}, "0"},
        {"004-1-00.lif", final800, {athlete[105], athlete[101], athlete[107], athlete[103]}, "4"},
    };
    for (const auto& file : expected) {
        SCOPED_TRACE(file.name);
        const int raceNo = races[q(file.name)];
        ASSERT_GT(raceNo, 0);
        EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), file.programNo);
        EXPECT_EQ(raceColumn(raceNo, "ASSIGN_ATH_OR_LANE").toInt(), eif::AssignAthletes);
        EXPECT_EQ(keys(raceNo), file.keys);
        EXPECT_EQ(ZEifSplitInfo(raceColumn(raceNo, "PROGRAM_INFO").toString()).count, q(file.count));
    }
}

TEST_F(LongRaceHeats, ACorrectedCopyKeepsTheOperatorsKeysOfItsStatusLinesAndTakesItsNewLine)
{
    addStarter(1704, 1, 0);
    refresh();
    const QByteArray lines = "1,1702,2,R1702,Runner,X,4:01.10\r\n2,1701,1,R1701,Runner,X,4:02.20\r\n"
                             "DNF,1798,3,R1703,Runner,X,DNF\r\n";
    const int first = load("006-1-01.lif", heatFile(lines.constData()));
    // The timer gave R1703 a wrong number on his DNF line: the operator gives the line to him.
    ASSERT_TRUE(ZEifSetRankAthlete(first, peek(q("select RANKNO from EIF_RANK where RACENO = :R and PLACE = 0"),
                                               {{q("R"), first}})
                                              .toInt(),
                                   athleteOf(1703)));
    refresh();
    // A corrected copy adds 1704, who did not start.
    dialogs.expect(q("The new copy \"006-1-01 (2).lif\" on ") + rowText(programs[1])
                   + q(" took your corrections from \"006-1-01.lif\": number 1798 kept your athlete number 1703 (R1703, Runner)."));
    const int second = load("006-1-01.lif", heatFile((lines + "DNS,1704,4,R1704,Runner,X,DNS\r\n").constData()), 20);
    importInto(second, 1, q("\r4 lanes were Imported"));
    EXPECT_EQ(heatRows(1, true), q("1701:2/04:02.20/0 1702:1/04:01.10/0 1703:0//4 1704:0//3"));
}

TEST_F(LongRaceHeats, ACarriedCorrectionThatNamesAnAthleteTwiceIsSaidSo)
{
    const int first = load("006-1-01.lif", heatFile("1,1702,2,R1702,Runner,X,4:01.10\r\n2,1701,1,R1701,Runner,X,4:02.20\r\n"));
    // The photo shows 1701 first.
    assign(first, 1, 1701);
    // A new copy, its second place read again, that names 1701 there as well.
    dialogs.expect(q("The new copy \"006-1-01 (2).lif\" on ") + rowText(programs[1])
                   + q(" took your corrections from \"006-1-01.lif\": number 1702 kept your athlete number 1701 (R1701, Runner)."));
    const int second = load("006-1-01.lif", heatFile("1,1702,2,R1702,Runner,X,4:01.10\r\n2,1701,1,R1701,Runner,X,4:02.22\r\n"),
                            20);
    EXPECT_FALSE(importAsked(second, programs[1],
                             q("\rNothing was imported: the operator's keys (set by hand, or kept from an earlier copy of the file) and"
                               " the file name these athletes more than once: number 1701 (R1701, Runner) (the operator's key at"
                               " place 1)")));
    EXPECT_EQ(heatRows(1), q("1701:0/ 1702:0/ 1703:0/"));
}

TEST_F(ResultsToAthletes, ARepostOfAFileLinkedByHandStaysWithThatLink)
{
    // Heat 2's 100 m (105 in lane 3, 106 in lane 4) in a file named for heat 1; linked by hand to heat 2.
    const QByteArray heat2 = "1,1,2,Boys 100,+0.4,m/s,,,,100,09:05:03.1\r\n1,105,3,A,B,C,10.51\r\n2,106,4,A,B,C,10.60\r\n";
    const int first = load("001-1-01.lif", heat2);
    const int heat1 = programOf(1, 1);
    const int heat2Row = programOf(1, 2);
    ASSERT_EQ(raceColumn(first, "PROGRAM_PROGNO").toInt(), heat1);
    ASSERT_TRUE(ZEifLinkByHand(first, heat2Row));

    // The same race again: it follows the link by hand, and says so.
    dialogs.expect(newCopyOf(q("001-1-01.lif")) + q(" was linked to ") + rowText(heat2Row)
                   + q(", where you linked its copy \"001-1-01.lif\" by hand: the lines with a place and a"
                       " performance they share show that it is that race again. If it belongs elsewhere, link it by hand."));
    const int second = load("001-1-01.lif", heat2, 20);
    ASSERT_EQ(raceColumn(second, "PROGRAM_PROGNO").toInt(), heat2Row);
    ASSERT_TRUE(importAsked(second, heat2Row, q("\r2 lanes were Imported")));
    EXPECT_EQ(writtenHeatRows(true), q("105:1/10.51 106:2/10.60"));
}

TEST_F(ResultsToAthletes, TheOperatorsSwitchToLanesIsCarriedByARepost)
{
    const int first = load("004-1-00.lif", kLongRace);
    ASSERT_EQ(raceColumn(first, "ASSIGN_ATH_OR_LANE").toInt(), eif::AssignAthletes);
    // The numbers are not to be trusted: the operator takes the photo's start positions, line by line as
    // the file gives them.
    ASSERT_TRUE(ZEifRetagRace(first, eif::AssignLanes));
    dialogs.expect(q("The new copy \"004-1-00 (2).lif\" on ") + rowText(final800)
                   + q(" took your corrections from \"004-1-00.lif\": it kept your choice of lanes."));
    const int second = load("004-1-00.lif", kLongRace, 20);
    EXPECT_EQ(raceColumn(second, "ASSIGN_ATH_OR_LANE").toInt(), eif::AssignLanes);
    ASSERT_TRUE(importAsked(second, final800, q("\r4 lanes were Imported")));
    EXPECT_EQ(finalRows(), q("101:1/2:01.46/0 103:2/2:02.30/0 105:3/2:03.00/0 107:4/2:04.00/0"));
}

TEST_F(ResultsToAthletes, InLanesAStartersOwnLaneBeatsAnotherLanesNumber)
{
    // Heat 1 of the 100 m: 101 in lane 3, 102 in lane 4. The line of lane 7, which nobody holds, names 101,
    // whose own lane has a line of its own.
    const int raceNo = load("001-1-01.lif", "1,1,1,Boys 100,+0.4,m/s,,,,100,09:00:03.1\r\n"
                                            "1,101,7,A,B,C,10.50\r\n2,101,3,A,B,C,10.60\r\n3,102,4,A,B,C,10.70\r\n");
    const int heat1 = programOf(1, 1);
    ASSERT_TRUE(importAsked(raceNo, heat1,
                            q("\rplace 1, number 101, lane 7: no starter holds this lane, and number 101 (Adams, Peter) has his own"
                              " line in lane 3: nothing was written for it\r2 lanes were Imported")));
    EXPECT_EQ(writtenHeatRows(), q("101:10.60 102:10.70"));
}

TEST_F(ResultsToAthletes, AStarterWithoutALaneIsFoundByHisNumberAsText)
{
    // A late starter of heat 1 of the 100 m, numbered 12A and drawn no lane: the starter file gave him an
    // empty lane, and so does the timer's line.
    const int athlete = peek(q("select NEXT_NO from GEN_NEXT_GLOBAL_NO")).toInt();
    poke(q("insert into ATHLETE (ATHLETENO, MEETINGNO, SURNAME, FIRSTNAME, GENDER, AGE, NUMBER)"
           " values (:A, :M, 'Late', 'Lou', 'M', 19, '12A')"),
         {{q("A"), athlete}, {q("M"), demo.meetingNo}});
    poke(q("insert into HEATPART (HEATPARTNO, MEETINGNO, EVENTNO, ROUND, HEATNO, ATHLETENO, LANE, PERFORMANCE, PLACE,"
           " DISQ_STATUS, E_PLACE, THIRD_DIGIT) select NEXT_NO, :M, EVENTNO, 'A', 1, :A, 0, '', 0, 0, 0, ''"
           " from GEN_NEXT_GLOBAL_NO, PROGRAM where PROGRAMNO = :P"),
         {{q("M"), demo.meetingNo}, {q("A"), athlete}, {q("P"), programOf(1, 1)}});
    refresh();
    const int raceNo = load("001-1-01.lif", "1,1,1,Boys 100,+0.4,m/s,,,,100,09:00:03.1\r\n"
                                            "1,12a,,A,B,C,10.50\r\n2,101,3,A,B,C,10.60\r\n");
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r2 lanes were Imported"));
    ASSERT_TRUE(ZEifImportRace(raceNo, programOf(1, 1)));
    EXPECT_EQ(writtenHeatRows(), q("101:10.60 12A:10.50"));
}

TEST_F(ResultsToAthletes, AKeyThatAnotherProgramCopiedIntoOldNoIsNoFileFact)
{
    const int raceNo = load("001-1-01.lif", "1,1,1,Boys 100,+0.4,m/s,,,,100,09:00:03.1\r\n"
                                            "1,101,3,A,B,C,10.50\r\n2,102,4,A,B,C,10.60\r\n");
    // The meeting was moved by another program of the suite: OLDNO holds each row's key in the database it
    // came from, which read as this program's facts would name number 102 in lane 4 and 101 in lane 3.
    poke(q("update EIF_RANK set OLDNO = iif(PLACE = 1, 102004, 101003) where RACENO = :R"), {{q("R"), raceNo}});
    refresh();
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r2 lanes were Imported"));
    ASSERT_TRUE(ZEifImportRace(raceNo, programOf(1, 1)));
    EXPECT_EQ(writtenHeatRows(), q("101:10.50 102:10.60"));
}

TEST_F(ResultsToAthletes, TheSuggestedNameOfAFinalThatSharesItsSequenceWithItsHeatsLinksToTheFinal)
{
    setMode(eif::ModeTimeTronics);
    // The 100 m final run as sequence 1, as its two heats are.
    const int final100 = programOf(5, 0);
    poke(q("update PROGRAM set SEQ = 1 where PROGRAMNO = :P"), {{q("P"), final100}});
    refresh();
    const int hundred = peek(q("select EVENTNO from PROGRAM where PROGRAMNO = :P"), {{q("P"), final100}}).toInt();
    const QString suggested = ZEifNamedSeqHeatItemText(hundred, 1, q("F"), 0, q("SHD____100M19"));
    EXPECT_EQ(suggested, q("1 100m M19"));
    const int raceNo = load((suggested + q(".txt")).toLatin1().constData(),
                            "1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:30:12\r\nunread\r\n1\t1\t10.52\r\n");
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), final100);
    // Each heat keeps its own name.
    EXPECT_EQ(ZEifFindProgramBySeqHeat(q("1.2")).programNo, programOf(1, 2));
}

TEST_F(LongRaceHeats, TheDialogsShowThePlacesAsTheEntriesAreWhenTheyOpen)
{
    const int raceNo = load("006-1-01.lif", heatFile("1,1702,2,R1702,Runner,X,4:01.10\r\n2,1705,4,Late,Runner,X,4:02.20\r\n"));
    // 1705 is entered after the file came in.
    addStarter(1705, 1, 4);
    refresh();
    TfrmEIF_AsgnAths athletes(raceNo, programs[1], ZEifHeatOfProgram(programs[1]), true, q("ATHLETENO"));
    athletes.load();
    ASSERT_EQ(athletes.places().size(), 2u);
    EXPECT_EQ(athletes.places()[0].athOrLane, athleteOf(1702));
    EXPECT_EQ(athletes.places()[1].athOrLane, athleteOf(1705));
}

TEST_F(ResultsToAthletes, ANumberThatCannotBeMatchedIsSaidOnceAndItsPlaceIsNamedAtTheImport)
{
    dialogs.expect(q("The result file 004-1-00.lif gives competitor numbers that cannot be matched to athletes: \"12AB\""
                     " has letters other than one at either end. Tag those places by hand."));
    const int raceNo = load("004-1-00.lif", "4,1,0,Boys 800 Meter Run,,,,,,800,10:35:00.0000\r\n"
                                            "1,105,1,E,Runner,Team,2:01.451,,2:01.451\r\n"
                                            "2,12AB,2,A,Runner,Team,2:02.300,,0.849\r\n");
    EXPECT_TRUE(dialogs.allUsed());
    ASSERT_TRUE(importAsked(raceNo, final800,
                            q("\rplace 2, number 12AB, position 2: its competitor number \"12AB\" has letters other than one at"
                              " either end, so it cannot be matched to an athlete: nothing was written for it\r1 lanes were Imported")));
    EXPECT_EQ(finalRows(), q("101:0//0 103:0//0 105:1/2:01.46/0 107:0//0"));
}

// Each number that cannot be matched is said with what it is at the load, and its line named with it at the
// import (with the number's text, where the loaded lines can keep it).
TEST_F(ResultsToAthletes, EachNumberThatCannotBeMatchedIsNamedWithWhatItIs)
{
    struct Case {
        const char* number;  // as the file gives it
        const char* text;    // as it is named
        const char* is;
    };
    const Case cases[] = {
        {"1 2", "1 2", "has a space in it"},
        {"-5", "-5", "is negative"},
        {"a007", "A007", "has a zero right after its letter"},
        {"1234567", "1234567", "has more than six digits"},
        {"12AB", "12AB", "has letters other than one at either end"},
        {"1A2", "1A2", "has letters other than one at either end"},
        {"123456A", "123456A", "has more than five digits before its letter"},
        {"A22857", "A22857", "has a number above 22856 after its letter"},
        {"X", "X", "has no digits"},
        {"1/2", "1/2", "has characters other than digits and the letters A to Z"},
        // Longer than the loaded lines keep its text.
        {"1234567890123456", "1234567890123456", "has more than six digits"},
    };
    QByteArray file = "4,1,0,Boys 800 Meter Run,,,,,,800,10:35:00.0000\r\n1,105,1,E,Runner,Team,2:01.451,,2:01.451\r\n";
    QStringList said;
    QString summary;
    int place = 1;
    for (const Case& c : cases) {
        ++place;
        file += QByteArray::number(place) + "," + c.number + ",,A,Runner,Team,2:0" + QByteArray::number(place % 10)
                + ".300,,0.8\r\n";
        const QString quoted = q("\"") + q(c.text) + q("\" ") + q(c.is);
        said << quoted;
        summary += q("\rplace ") + QString::number(place)
                   + (int(qstrlen(c.text)) <= eif::kLargestKeptText
                          ? q(", number ") + q(c.text) + q(": its competitor number ") + quoted
                                + q(", so it cannot be matched to an athlete")
                          : q(": its competitor number has more than 15 characters or characters other than plain"
                              " letters, digits and signs, and cannot be matched to an athlete"))
                   + q(": nothing was written for it");
    }
    dialogs.expect(q("The result file 004-1-00.lif gives competitor numbers that cannot be matched to athletes: ")
                   + said.join(q("; ")) + q(". Tag those places by hand."));
    const int raceNo = load("004-1-00.lif", file);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_TRUE(importAsked(raceNo, final800, summary + q("\r1 lanes were Imported")));
}

}  // namespace

// The operator's corrections belong to the heat a copy of a result file is linked to: taken from the latest
// file of that heat at every link (by the name at the store, by hand, by the waiting race's link), dropped
// when the copy moves to another heat; a status the operator set is carried like a key; numbers and lanes the
// facts cannot code are named, never matched by a position. All through the screens' own calls.
#include "ResultsFixture.h"

#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Import.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_Lanes.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/ui/EIF_DuplicateFiles.h"
#include "eif/readers/EifCodes.h"
#include "model/DmTolbekXlat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::kLongRace;
using test::LongRaceHeats;
using test::ResultsToAthletes;
using ui::Button;

QString q(const char* text) { return QString::fromLatin1(text); }
QString n(int value) { return QString::number(value); }

// One line of a 1500 m heat's result as the timing system writes it: its place ("1", "DNF"), the competitor
// number (FinishLynx only) and the start position.
struct TRaceLine {
    const char* place;
    int number;
    int position;
    const char* performance;
};

// The name the timing system of the mode gives the file of heat 6.x.
QString nameOf(int mode, int heat)
{
    return mode == eif::ModeFinishLynx ? q("006-1-0") + n(heat) + q(".lif") : q("6.") + n(heat) + q(" 1500m M19.txt");
}

// The start time Finish Lynx writes in the header of a race's file: every race its own (heats 1 to 3 and the final,
// 9), moved back by the amount of a start correction (thousandths) that makes every time that much later.
QByteArray startOf(int heat, int corrected = 0)
{
    const qint64 tenThousandths = (heat == 1 ? 432051234LL : heat == 2 ? 438074321LL : heat == 3 ? 444030017LL : 540025000LL)
                                  - corrected * 10LL;
    const qint64 seconds = tenThousandths / 10000;
    return QString::asprintf("%lld:%02lld:%02lld.%04lld", seconds / 3600, seconds / 60 % 60, seconds % 60,
                             tenThousandths % 10000)
        .toLatin1();
}

// The race time Time-Tronics and SprintTimer write in the header of a race's file: its start to the second.
QByteArray raceTimeOf(int heat) { return startOf(heat).left(8); }

// The file of a 1500 m heat as the timing system of the mode writes it; a Finish Lynx file with the start time given,
// a Time-Tronics or SprintTimer file with the race time given (none: the same for every heat).
QByteArray fileOf(int mode, const std::vector<TRaceLine>& lines, const QByteArray& start = "12:00:00.0", const QByteArray& raceTime = {})
{
    QByteArray bytes;
    if (mode == eif::ModeTimeTronics)
        bytes = "1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - " + (raceTime.isEmpty() ? QByteArray("12:00:12") : raceTime) + "\r\nunread\r\n";
    else if (mode == eif::ModeSprintTimer)
        bytes = "SprintTimer\r\nHeat 1, 02 May 2026 " + (raceTime.isEmpty() ? QByteArray("12:00:05") : raceTime) + ", x\r\n";
    else
        bytes = "6,1,1,Boys 1500,,,,,,1500," + start + "\r\n";
    for (const TRaceLine& line : lines) {
        const QByteArray place(line.place);
        const QByteArray position = line.position > 0 ? QByteArray::number(line.position) : QByteArray();
        const QByteArray performance(line.performance);
        if (mode == eif::ModeTimeTronics)
            bytes += place + "\t" + position + "\t" + performance + "\r\n";
        else if (mode == eif::ModeSprintTimer)
            bytes += place + ",L" + position + "," + performance + "\r\n";
        else
            bytes += place + "," + QByteArray::number(line.number) + "," + position + ",R" + QByteArray::number(line.number)
                     + ",Runner,X," + performance + "\r\n";
    }
    return bytes;
}

// The modes the tables run in: Finish Lynx twice, its lines without numbers, then with them.
const std::pair<int, bool> kModesWithAndWithoutNumbers[] = {
    {eif::ModeTimeTronics, false}, {eif::ModeSprintTimer, false}, {eif::ModeFinishLynx, false}, {eif::ModeFinishLynx, true}};

// The file of the mode, its lines without their numbers (number 0) unless withNumbers.
QByteArray fileWithNumbers(int mode, bool withNumbers, std::vector<TRaceLine> lines, const QByteArray& start = "12:00:00.0",
                           const QByteArray& raceTime = {})
{
    for (TRaceLine& line : lines)
        line.number = withNumbers ? line.number : 0;
    return fileOf(mode, lines, start, raceTime);
}

class CorrectionsFollowTheRow : public LongRaceHeats {
protected:
    void SetUp() override
    {
        LongRaceHeats::SetUp();
        // Heat 2 starts from positions too.
        poke(q("update HEATPART set LANE = cast((select NUMBER from ATHLETE a where a.ATHLETENO = HEATPART.ATHLETENO)"
               " as integer) - 7000 where EVENTNO = :E and HEATNO = 2"),
             {{q("E"), event}});
        refresh();
    }
    // The line of the race at the place.
    int lineAt(int raceNo, int place) { return rankNo(raceNo, place); }
    // A new start in the mode: the import folder empty, the heats without results, and the files stored so far
    // unlinked as other files (other names and sizes): what the operator set aside before is no file of this day.
    void startDay(int mode)
    {
        setMode(mode);
        QDir folder(importFolder());
        for (const QString& name : folder.entryList(QDir::Files))
            ASSERT_TRUE(folder.remove(name));
        poke(q("update HEATPART set E_PLACE = 0, PERFORMANCE = '', DISQ_STATUS = 0 where EVENTNO = :E"), {{q("E"), event}});
        poke(q("update EIF_RACE set PROGRAM_PROGNO = 0, STATUS = 1, MATCH = 0, OLDNO = null, FILE_NAME = 'old ' || RACENO,"
               " FILE_SIZE = 0 where MEETINGNO = :M"),
             {{q("M"), demo.meetingNo}});
        // Nor do they lie where the operator set them aside: their marks go.
        poke(q("delete from EIF_RANK m where m.ATH_OR_LANE = 0 and exists (select 1 from EIF_RACE r where m.RACENO = -r.RACENO"
               " and r.MEETINGNO = :M)"),
             {{q("M"), demo.meetingNo}});
        refresh();
    }
    int program(int raceNo) { return raceColumn(raceNo, "PROGRAM_PROGNO").toInt(); }
    // Heat 3 of the event keeps a file of its own, run at its own time, in which no runner finishes in another heat's
    // times: the event's files then show that each heat has its own time of day, so that a time of day no other heat
    // gives tells the heats apart.
    void heat3KeepsItsOwnFile(int mode, int second)
    {
        if (programs.count(3) == 0) {
            programs[3] = nextKey();
            poke(q("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, SEQ, ROUND, HEATNO, THETIME, WIND_SPEED)"
                   " values (:P, :M, :E, 6, 'A', 3, '12:20:00', '')"),
                 {{q("P"), programs[3]}, {q("M"), demo.meetingNo}, {q("E"), event}});
            refresh();
        }
        const QByteArray bytes = fileOf(mode, {{"1", 7103, 3, "3:57.60"}, {"2", 7102, 2, "3:58.30"}}, startOf(3), raceTimeOf(3));
        const int raceNo = load(nameOf(mode, 3).toLatin1().constData(), bytes, second);
        ASSERT_EQ(program(raceNo), programs[3]);
    }
    // A new start in the mode, and heat 2's first copy posted under heat 1's name and linked by hand to heat 2.
    int startWithHeat2sCopy(int mode, const QByteArray& bytes, int second)
    {
        startDay(mode);
        heat3KeepsItsOwnFile(mode, second - 5);
        const int first = load(nameOf(mode, 1).toLatin1().constData(), bytes, second);
        EXPECT_EQ(program(first), programs[1]);
        EXPECT_TRUE(ZEifLinkByHand(first, programs[2]));
        return first;
    }

    // Runs each case in every mode, with and without numbers, from a new start with the case's first lines as heat
    // 2's copy under heat 1's name, linked by hand to heat 2, and heat 3's own file kept; second counts on the seconds
    // of the files posted.
    template <typename Cases, typename Run>
    void inEveryMode(const Cases& cases, Run run)
    {
        for (const auto& [mode, withNumbers] : kModesWithAndWithoutNumbers) {
            int second = mode * 1000 + (withNumbers ? 500 : 0);
            for (const auto& c : cases) {
                SCOPED_TRACE(std::to_string(mode) + (withNumbers ? " with numbers: " : ": ") + c.what);
                const int first = startWithHeat2sCopy(mode, fileWithNumbers(mode, withNumbers, c.first, startOf(2)), second += 10);
                run(c, mode, withNumbers, first, second);
            }
        }
    }

    // The copy went to the program (0: it waits) and no later look links it; the operator links a waiting one by hand
    // to the heat, and imports it.
    void wentAndImported(int then, int went, int heat)
    {
        EXPECT_EQ(program(then), went);
        EXPECT_EQ(raceColumn(then, "STATUS").toInt(), went == 0 ? eif::RaceNew : eif::RaceMatched);
        EXPECT_EQ(makeMonitor()->linkWaitingRaces(), 0);
        EXPECT_EQ(program(then), went);
        if (program(then) == 0) {
            ASSERT_TRUE(ZEifLinkByHand(then, programs[heat]));
        }
        importAll(then, program(then) == programs[1] ? 1 : 2);
    }

    // The operator gives the place the key of the race's kind: an athlete by number, or a position (0: empties it).
    void tag(int raceNo, int place, int key, bool byAthletes)
    {
        if (byAthletes)
            ASSERT_TRUE(ZEifSetRankAthlete(raceNo, lineAt(raceNo, place), key == 0 ? 0 : athleteOf(key)));
        else
            ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, lineAt(raceNo, place), key, 0));
        refresh();
    }
    // The operator gives two places each other's keys (as in the dialogs: the first emptied on the way).
    void swap(int raceNo, int place, int key, int otherPlace, int otherKey, bool byAthletes)
    {
        tag(raceNo, place, 0, byAthletes);
        tag(raceNo, otherPlace, otherKey, byAthletes);
        tag(raceNo, place, key, byAthletes);
    }
    // The copy waits for the operator, who links it by hand to the heat.
    int waitsAndIsLinkedByHand(const QString& name, const QByteArray& bytes, int second, int heat)
    {
        dialogs.expectPrefix(newCopyOf(name) + q(" was not linked: "));
        const int raceNo = load(name.toLatin1().constData(), bytes, second);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(program(raceNo), 0);
        dialogs.acceptNotes(true);
        EXPECT_TRUE(ZEifLinkByHand(raceNo, programs[heat]));
        dialogs.acceptNotes(false);
        return raceNo;
    }
    // Every box shown so far that carries a raw error number.
    QStringList rawErrors()
    {
        QStringList errors;
        for (const ui::BoxRequest& box : dialogs.boxes())
            if (box.text.contains(q("ZError")) || box.text.contains(q("! PLEASE !")))
                errors << box.text;
        return errors;
    }
    // The name under which the copy of the race is listed.
    QString copyName(int raceNo)
    {
        return ZEifLoadedCopyName(raceColumn(raceNo, "FILE_NAME").toString(), raceColumn(raceNo, "C_OVERWRITTEN").toInt());
    }
    // The operator switches the kind of the copy of heat 1's file linked to heat 2 and tags its place 1, then links
    // it by hand to heat 1, whose latest file `source` has places 2 and 3 swapped: the note names what was dropped
    // and taken, runner by runner.
    void switchTagAndLinkToHeat1(int copy, int source, bool numbered)
    {
        ASSERT_TRUE(ZEifRetagRace(copy, numbered ? eif::AssignLanes : eif::AssignAthletes));
        tag(copy, 1, numbered ? 2 : 7002, !numbered);
        dialogs.expect(q("The file \"") + copyName(copy) + q("\" on ") + rowText(programs[1])
                       + q(" dropped your corrections made for ") + rowText(programs[2])
                       + (numbered ? q(": number 1703 lost your lane 2; it lost your choice of lanes.")
                                   : q(": lane 3 lost your athlete number 7002 (R7002, Runner); it lost your choice of athletes."))
                       + q("\rIt took your corrections from \"") + copyName(source) + q("\": ")
                       + (numbered ? q("number 1701 kept your athlete number 1702 (R1702, Runner); number 1702 kept your athlete"
                                       " number 1701 (R1701, Runner).")
                                   : q("lane 1 kept your lane 2; lane 2 kept your lane 1.")));
        ASSERT_TRUE(ZEifLinkByHand(copy, programs[1]));
    }
    // Imports the race into the heat, answering every question Yes; the summary as shown.
    QString importAll(int raceNo, int heat)
    {
        const std::size_t before = dialogs.boxes().size();
        const bool asked = raceColumn(raceNo, "STATUS").toInt() == eif::RaceImported;
        if (asked)
            dialogs.expectPrefix(q("This file was already imported."), Button::Yes);
        else if (ZEifProgramPerfCount(programs[heat]) > 0)
            dialogs.expectPrefix(q("This Event already has "), Button::Yes);
        else
            dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes);
        if (asked && ZEifProgramPerfCount(programs[heat]) > 0)
            dialogs.expectPrefix(q("This Event already has "), Button::Yes);
        dialogs.expectPrefix(QString());
        ZEifImportRace(raceNo, programs[heat]);
        EXPECT_TRUE(dialogs.allUsed());
        refresh();
        return dialogs.boxes().size() > before ? dialogs.boxes().back().text : QString();
    }
};

// Heat 2's copy was switched to athletes by the operator. Heat 1's first place then comes under heat 2's name: it
// waits for the operator and takes nothing of heat 2; linked by hand to heat 1, its places go by their positions.
TEST_F(CorrectionsFollowTheRow, ACopyThatWaitsTakesNoKindChosenForAnotherHeat)
{
    for (const int mode : {eif::ModeTimeTronics, eif::ModeSprintTimer}) {
        SCOPED_TRACE(mode);
        startDay(mode);
        const int heat2 = load(nameOf(mode, 2).toLatin1().constData(),
                               fileOf(mode, {{"1", 0, 2, "4:01.10"}, {"2", 0, 1, "4:02.20"}, {"3", 0, 3, "4:03.30"}}),
                               mode * 100);
        ASSERT_EQ(program(heat2), programs[2]);
        ASSERT_TRUE(ZEifRetagRace(heat2, eif::AssignAthletes));
        tag(heat2, 1, 7002, true);
        tag(heat2, 2, 7001, true);
        tag(heat2, 3, 7003, true);

        // Its first place is not heat 2's winner: it waits.
        dialogs.expect(newCopyOf(nameOf(mode, 2)) + q(" was not linked: its name gives ") + rowText(programs[2])
                       + q(", but its lines differ from those of its copy \"") + nameOf(mode, 2) + q("\" on ")
                       + rowText(programs[2]) + q(". Link it by hand to the heat whose result it is."));
        const int heat1 = load(nameOf(mode, 2).toLatin1().constData(), fileOf(mode, {{"1", 0, 3, "4:00.10"}}), mode * 100 + 10);
        ASSERT_EQ(program(heat1), 0);
        EXPECT_NE(raceColumn(heat1, "ASSIGN_ATH_OR_LANE").toInt(), eif::AssignAthletes);

        ASSERT_TRUE(ZEifLinkByHand(heat1, programs[1]));
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_NE(raceColumn(heat1, "ASSIGN_ATH_OR_LANE").toInt(), eif::AssignAthletes);
        EXPECT_EQ(importAll(heat1, 1), q("\r1 lanes were Imported"));
        EXPECT_EQ(heatRows(1), q("1701:0/ 1702:0/ 1703:1/04:00.10"));
    }
}

// The operator corrected heat 2's own file. The same result, posted under heat 1's name, is linked by hand to
// heat 2: it takes the swap, the emptied place and the disqualification. Ticked alone for heat 1 in the joins dialog
// afterwards, it drops them; each link says which, runner by runner.
TEST_F(CorrectionsFollowTheRow, ACopyLinkedByHandTakesTheCorrectionsOfTheLatestFileOfItsHeat)
{
    const QByteArray heat2 = fileOf(eif::ModeFinishLynx, {{"1", 7002, 2, "4:01.10"}, {"2", 7001, 1, "4:02.20"},
                                                          {"3", 7003, 3, "4:03.30"}, {"4", 7004, 4, "4:04.40"}});
    const int own = load("006-1-02.lif", heat2);
    ASSERT_EQ(program(own), programs[2]);
    tag(own, 1, 0, true);
    tag(own, 2, 7002, true);
    tag(own, 1, 7001, true);
    tag(own, 3, 0, true);
    ASSERT_TRUE(ZEifSetRankStatus(own, lineAt(own, 4), 1));

    // Heat 2's race never goes by its name onto heat 1.
    dialogs.expect(newCopyOf(q("006-1-01.lif")) + q(" was not linked: its name gives ") + rowText(programs[1])
                   + q(", but its lines show that it is the race of the file \"006-1-02.lif\" on ") + rowText(programs[2])
                   + q(". Link it by hand to the heat whose result it is."));
    const int posted = load("006-1-01.lif", heat2, 20);
    ASSERT_EQ(program(posted), 0);
    dialogs.expect(q("The file \"006-1-01.lif\" on ") + rowText(programs[2])
                   + q(" took your corrections from \"006-1-02.lif\": number 7002 kept your athlete number 7001 (R7001, Runner);"
                       " number 7001 kept your athlete number 7002 (R7002, Runner); number 7003 kept your place without an athlete;"
                       " number 7004 kept your Disq."));
    ASSERT_TRUE(ZEifLinkByHand(posted, programs[2]));
    EXPECT_EQ(importAll(posted, 2),
              q("\rplace 3, number 7003, position 3: the operator left this place without an athlete: nothing was written"
                " for it\r3 lanes were Imported"));
    EXPECT_EQ(heatRows(2, true), q("7001:1/04:01.10/0 7002:2/04:02.20/0 7003:0//0 7004:4/04:04.40/1"));

    const std::vector<TEvent> events = ZEifJoinCandidates(posted);
    std::vector<bool> ticked;
    for (const TEvent& row : events)
        ticked.push_back(row.programNo == programs[1]);
    dialogs.expect(q("The file \"006-1-01.lif\" on ") + rowText(programs[1]) + q(" dropped your corrections made for ")
                   + rowText(programs[2])
                   + q(": number 7002 lost your athlete number 7001 (R7001, Runner); number 7001 lost your athlete number 7002"
                       " (R7002, Runner); number 7003 lost your place without an athlete; number 7004 lost your Disq."));
    ASSERT_TRUE(ZEifWriteJoins(posted, programs[2], events, ticked));
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(posted), programs[1]);
}

// A status the operator set is carried by a copy whose file's own line is the same, also where the operator
// set the line's lane with it; a copy whose file changed that line's status names it.
TEST_F(CorrectionsFollowTheRow, AStatusTheOperatorSetIsCarriedByARepostOfTheSameLine)
{
    setMode(eif::ModeTimeTronics);
    heat3KeepsItsOwnFile(eif::ModeTimeTronics, 5);
    const QByteArray result = fileOf(eif::ModeTimeTronics, {{"1", 0, 1, "4:01.10"}, {"2", 0, 2, "4:02.20"}, {"3", 0, 3, "4:03.30"}});
    const int first = load("6.1 1500m M19.txt", result);
    // The photo shows place 2 from position 3 and disqualified; place 3 from position 2; the Disq button on 1.
    ASSERT_TRUE(ZEifSetRankLaneAndStatus(first, lineAt(first, 3), 0, 0));
    ASSERT_TRUE(ZEifSetRankLaneAndStatus(first, lineAt(first, 2), 3, 1));
    ASSERT_TRUE(ZEifSetRankLaneAndStatus(first, lineAt(first, 3), 2, 0));
    ASSERT_TRUE(ZEifSetRankStatus(first, lineAt(first, 1), 1));
    refresh();
    const QString expected = q("1701:1/04:01.10/1 1702:3/04:03.30/0 1703:2/04:02.20/1");
    importAll(first, 1);
    EXPECT_EQ(heatRows(1, true), expected);

    // The same bytes saved again: every correction is carried, and said.
    dialogs.expect(q("The new copy \"6.1 1500m M19 (2).txt\" on ") + rowText(programs[1])
                   + q(" took your corrections from \"6.1 1500m M19.txt\": lane 1 kept your Disq; lane 2 kept your lane 3 and"
                       " your Disq; lane 3 kept your lane 2."));
    const int second = load("6.1 1500m M19.txt", result, 20);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(importAll(second, 1), q("\r3 lanes were Imported"));
    EXPECT_EQ(heatRows(1, true), expected);

    // The timing system itself now says place 1 did not finish: the operator's status of that line is not
    // carried, and the line is named.
    dialogs.expect(q("The new copy \"6.1 1500m M19 (3).txt\" on ") + rowText(programs[1])
                   + q(" took your corrections from \"6.1 1500m M19 (2).txt\": lane 2 kept your lane 3 and your Disq; lane 3"
                       " kept your lane 2.\rIt differs from \"6.1 1500m M19 (2).txt\" at lines you had corrected, whose corrections"
                       " were not carried over: lane 1 (your Disq). Check it before importing."));
    const int third = load("6.1 1500m M19.txt",
                           fileOf(eif::ModeTimeTronics, {{"DNF", 0, 1, ""}, {"2", 0, 2, "4:02.20"}, {"3", 0, 3, "4:03.30"}}), 30);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(peek(q("select DISQ_STATUS from EIF_RANK where RACENO = :R and PLACE = 0"), {{q("R"), third}}).toInt(), 4);
}

// The operator disqualified 107 of the 800 m final by hand. The timing system saves the final again: the re-save
// follows to the final by itself, keeps the disqualification and says so once, naming the final and the runner; not
// at the next ticks, nor when the screen opens again, nor on another PC. A re-save whose own line of 107 changed does
// not keep it, and names the line.
TEST_F(ResultsToAthletes, AReSaveThatFollowsByItselfSaysOnceWhatItTookOfTheOperatorsCorrections)
{
    const QString name = q("004-1-00.lif");
    auto monitor = makeMonitor();
    const auto postAndStore = [&](const QByteArray& bytes, int second) {
        post(name, bytes, second);
        const eif::PollReport report = settle(*monitor);
        EXPECT_EQ(report.loaded, 1);
        refresh();
        return report.raceNos.empty() ? 0 : report.raceNos.front();
    };
    const int first = postAndStore(kLongRace, 10);
    ASSERT_EQ(raceColumn(first, "PROGRAM_PROGNO").toInt(), final800);
    ASSERT_TRUE(ZEifSetRankStatus(first, rankNo(first, 3), 1));
    refresh();
    // Another PC of the meeting, whose meeting folder is its own, watches the import folder too.
    QTemporaryDir otherPc;
    eif::MonitorFolders its = folders();
    its.meetingFolder = otherPc.path() + QLatin1Char('/');
    eif::FolderMonitor elsewhere(its, [this] { return m_now; });
    elsewhere.loadKnownKeys();

    dialogs.expect(q("The new copy \"004-1-00 (2).lif\" on ") + rowText(final800)
                   + q(" took your corrections from \"004-1-00.lif\": number 107 kept your Disq."));
    const int second = postAndStore(kLongRace, 20);
    EXPECT_TRUE(dialogs.allUsed());
    ASSERT_EQ(raceColumn(second, "PROGRAM_PROGNO").toInt(), final800);
    const std::size_t said = dialogs.boxes().size();
    monitor->poll();
    monitor->poll();
    monitor->linkWaitingRaces(false);
    const auto reopened = makeMonitor();
    settle(*reopened);
    reopened->linkWaitingRaces(false);
    // The other PC's monitor ran before the re-save: it finds it stored.
    EXPECT_EQ(settle(elsewhere).alreadyStored, 1);
    elsewhere.linkWaitingRaces(false);
    EXPECT_EQ(dialogs.boxes().size(), said);
    ASSERT_TRUE(importAsked(second, final800, q("\r4 lanes were Imported")));
    EXPECT_EQ(finalRows(), q("101:2/2:02.30/0 103:3/2:04.00/0 105:1/2:01.46/0 107:0/2:03.00/1"));

    // The timing system itself now says 107 did not finish: the operator's disqualification of that line is not kept.
    dialogs.expect(q("The new copy \"004-1-00 (3).lif\" on ") + rowText(final800)
                   + q(" differs from \"004-1-00 (2).lif\" at lines you had corrected, whose corrections were not carried"
                       " over: number 107 (your Disq). Check it before importing."));
    QByteArray dnf = kLongRace;
    dnf.replace("3,107,3,G,Runner,Team,2:03.000,,0.700", "DNF,107,3,G,Runner,Team,");
    const int third = postAndStore(dnf, 30);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(raceColumn(third, "PROGRAM_PROGNO").toInt(), final800);
    EXPECT_EQ(peek(q("select DISQ_STATUS from EIF_RANK where RACENO = :R and PLACE = 0"), {{q("R"), third}}).toInt(), 4);
}

// A long race whose competitor numbers cannot be coded: nothing goes by the start positions; each line is
// named with its number and position.
TEST_F(ResultsToAthletes, NumbersThatCannotBeCodedAreNeverMatchedByPosition)
{
    dialogs.expectPrefix(q("The result file 004-1-00.lif gives competitor numbers that cannot be matched"));
    const int raceNo = load("004-1-00.lif", "4,1,0,Boys 800 Meter Run,,,,,,800,10:35:00.0000\r\n"
                                            "1,AB1,1,E,Runner,Team,2:01.451,,2:01.451\r\n"
                                            "2,AB2,2,A,Runner,Team,2:02.300,,0.849\r\n"
                                            "3,1234567,,G,Runner,Team,2:03.000,,0.700\r\n");
    EXPECT_EQ(raceColumn(raceNo, "ASSIGN_ATH_OR_LANE").toInt(), eif::AssignAthletes);
    const QString letters = q(" has letters other than one at either end, so it cannot be matched to an athlete: nothing"
                              " was written for it");
    EXPECT_FALSE(importAsked(raceNo, final800,
                             q("\rplace 1, number AB1, position 1: its competitor number \"AB1\"") + letters
                                 + q("\rplace 2, number AB2, position 2: its competitor number \"AB2\"") + letters
                                 + q("\rplace 3, number 1234567: its competitor number \"1234567\" has more than six digits,"
                                     " so it cannot be matched to an athlete: nothing was written for it")));
    EXPECT_EQ(finalRows(), q("101:0//0 103:0//0 105:0//0 107:0//0"));
}

// A 300-runner race from start positions: every position up to 999 is kept and finds its runner; a position
// beyond is named.
TEST_F(CorrectionsFollowTheRow, StartPositionsUpTo999AreKeptAndOneBeyondIsNamed)
{
    setMode(eif::ModeTimeTronics);
    poke(q("delete from HEATPART where EVENTNO = :E and HEATNO = 1"), {{q("E"), event}});
    // Runners 8001 to 8300 start from positions 1 to 300.
    poke(q("execute block as declare p integer = 1; declare a integer; begin"
           " while (p <= 300) do begin"
           "  select NEXT_NO from GEN_NEXT_GLOBAL_NO into :a;"
           "  insert into ATHLETE (ATHLETENO, MEETINGNO, SURNAME, FIRSTNAME, GENDER, AGE, NUMBER)"
           "   values (:a, ") + n(demo.meetingNo) + q(", 'R' || (8000 + :p), 'Runner', 'M', 19, 8000 + :p);"
           "  insert into HEATPART (HEATPARTNO, MEETINGNO, EVENTNO, ROUND, HEATNO, ATHLETENO, LANE, PERFORMANCE, PLACE,"
           "   DISQ_STATUS, E_PLACE, THIRD_DIGIT) select NEXT_NO, ") + n(demo.meetingNo) + q(", ") + n(event)
         + q(", 'A', 1, :a, :p, '', 0, 0, 0, '' from GEN_NEXT_GLOBAL_NO;"
             "  p = p + 1; end end"));
    refresh();
    // Place p from position 301 - p.
    QByteArray bytes = "1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 12:00:12\r\nunread\r\n";
    for (int place = 1; place <= 300; ++place)
        bytes += QByteArray::number(place) + "\t" + QByteArray::number(301 - place) + "\t" + QByteArray::number(4 + place / 60)
                 + ":" + QByteArray::number(10 + place % 60 / 2) + "." + QByteArray::number(10 + place % 2 * 50) + "\r\n";
    bytes += "301\t1200\t9:59.00\r\n";
    dialogs.expect(q("The result file 6.1 1500m M19.txt gives lanes or start positions beyond 999, which no starter can"
                     " hold: place 301 (1200). Tag those places by hand."));
    const int raceNo = load("6.1 1500m M19.txt", bytes);
    EXPECT_EQ(importAll(raceNo, 1),
              q("\rplace 301, lane 1200: no starter can hold a lane beyond 999: nothing was written for it\r300 lanes were Imported"));
    EXPECT_EQ(peek(q("select count(*) from HEATPART where EVENTNO = :E and HEATNO = 1 and E_PLACE = 301 - (LANE)"),
                   {{q("E"), event}})
                  .toInt(),
              300);
}

// Small ones: a link by hand leaves a key another program copied into EIF_RACE.OLDNO; a race left waiting for
// its link by another run goes where its store would have linked it, also by a link by hand.
TEST_F(CorrectionsFollowTheRow, ALinkByHandLeavesACopiedOldNoAndAWaitingRaceFollowsALinkByHand)
{
    const QByteArray heat2 = fileOf(eif::ModeFinishLynx, {{"1", 7002, 2, "4:01.10"}, {"2", 7001, 1, "4:02.20"}});
    const int first = load("006-1-01.lif", heat2);
    poke(q("update EIF_RACE set OLDNO = 4711 where RACENO = :R"), {{q("R"), first}});
    refresh();
    ASSERT_TRUE(ZEifLinkByHand(first, programs[2]));
    EXPECT_EQ(raceColumn(first, "OLDNO").toInt(), 4711);

    // Linked by hand with this program's marks, and a copy of the same race stored by a run that left it waiting.
    poke(q("update EIF_RACE set OLDNO = null where RACENO = :R"), {{q("R"), first}});
    refresh();
    ASSERT_TRUE(ZEifLinkByHand(first, programs[2]));
    TEifRaceRow row;
    row.fileName = q("006-1-01.lif");
    row.fileDateTime = q("2026/05/02 12:00.30");
    row.fileSize = heat2.size() + 1;
    row.fileInfo = ZEifMakeInfo(q("6.1"), q("1500m"), q("M19"), 2, q("12:00"), QString());
    row.cSeq = 6;
    row.cHeat = 1;
    row.copyNo = 2;
    const TEifStoreResult stored =
        ZEifStoreRace(row, {{1, 2, q("4:01.10"), 0, q("7002"), {}}, {2, 1, q("4:02.20"), 0, q("7001"), {}}});
    ASSERT_GT(stored.raceNo, 0);
    refresh();
    auto monitor = makeMonitor();
    dialogs.expectPrefix(newCopyOf(q("006-1-01.lif")) + q(" was linked to ") + rowText(programs[2]));
    settle(*monitor);
    refresh();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(stored.raceNo), programs[2]);
}

// Heat 1's file as the timing system writes it: 1703 from position 3 first, 1701 second, 1702 third. The photo
// shows 1702 second and 1701 third.
QByteArray heat1File(int mode)
{
    return fileOf(mode, {{"1", 1703, 3, "4:00.10"}, {"2", 1701, 1, "4:00.20"}, {"3", 1702, 2, "4:00.30"}});
}
const char* const kHeat1AsThePhotoShows = "1701:3/04:00.30 1702:2/04:00.20 1703:1/04:00.10";

// Heat 1's result, saved again under heat 2's name, is switched to the other kind of keys for heat 2 and one
// place tagged; linked by hand to heat 1, whose file the operator corrected, it takes those keys with the kind
// they were made under, and every place goes to heat 1's athletes.
TEST_F(CorrectionsFollowTheRow, AKindGoesWithTheKeysACopyTakesAtALinkByHand)
{
    for (const int mode : {eif::ModeTimeTronics, eif::ModeSprintTimer, eif::ModeFinishLynx}) {
        SCOPED_TRACE(mode);
        startDay(mode);
        const bool numbered = mode == eif::ModeFinishLynx;
        const int own = load(nameOf(mode, 1).toLatin1().constData(), heat1File(mode), mode * 100);
        ASSERT_EQ(program(own), programs[1]);
        swap(own, 2, numbered ? 1702 : 2, 3, numbered ? 1701 : 1, numbered);

        // Heat 1's race never goes by its name onto heat 2: the operator links it there by hand.
        dialogs.expect(newCopyOf(nameOf(mode, 2)) + q(" was not linked: its name gives ") + rowText(programs[2])
                       + q(", but its lines show that it is the race of the file \"") + copyName(own) + q("\" on ") + rowText(programs[1])
                       + q(". Link it by hand to the heat whose result it is."));
        const int copy = load(nameOf(mode, 2).toLatin1().constData(), heat1File(mode), mode * 100 + 10);
        ASSERT_EQ(program(copy), 0);
        dialogs.acceptNotes(true);
        ASSERT_TRUE(ZEifLinkByHand(copy, programs[2]));
        dialogs.acceptNotes(false);
        ASSERT_NO_FATAL_FAILURE(switchTagAndLinkToHeat1(copy, own, numbered));
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(raceColumn(copy, "ASSIGN_ATH_OR_LANE").toInt(), raceColumn(own, "ASSIGN_ATH_OR_LANE").toInt());
        EXPECT_EQ(importAll(copy, 1), q("\r3 lanes were Imported"));
        EXPECT_EQ(heatRows(1), q(kHeat1AsThePhotoShows));
        EXPECT_EQ(rawErrors(), QStringList());
    }
}

// Photo-finish results saved with the first places read, then whole: heat 2's first two places come under
// heat 1's name and are linked by hand to heat 2; the whole result under the same name follows them there (heat 3's
// own file shows that the race time tells heats apart).
TEST_F(CorrectionsFollowTheRow, AWholeResultAfterAPartialOneFollowsItsLinkByHand)
{
    for (const int mode : {eif::ModeTimeTronics, eif::ModeSprintTimer, eif::ModeFinishLynx}) {
        SCOPED_TRACE(mode);
        startDay(mode);
        heat3KeepsItsOwnFile(mode, mode * 100 - 5);
        const QString heat1Name = nameOf(mode, 1);
        const int partial =
            load(heat1Name.toLatin1().constData(), fileOf(mode, {{"1", 7002, 2, "4:01.10"}, {"2", 7001, 1, "4:02.20"}}), mode * 100);
        ASSERT_EQ(program(partial), programs[1]);
        ASSERT_TRUE(ZEifLinkByHand(partial, programs[2]));

        dialogs.expectPrefix(newCopyOf(heat1Name) + q(" was linked to ") + rowText(programs[2])
                             + q(", where you linked its copy \"") + copyName(partial) + q("\" by hand"));
        const int whole = load(heat1Name.toLatin1().constData(),
                               fileOf(mode, {{"1", 7002, 2, "4:01.10"}, {"2", 7001, 1, "4:02.20"}, {"3", 7003, 3, "4:03.30"},
                                             {"4", 7004, 4, "4:04.40"}}),
                               mode * 100 + 10);
        EXPECT_TRUE(dialogs.allUsed());
        ASSERT_EQ(program(whole), programs[2]);
        EXPECT_EQ(importAll(whole, 2), q("\r4 lanes were Imported"));
        EXPECT_EQ(heatRows(2), q("7001:2/04:02.20 7002:1/04:01.10 7003:3/04:03.30 7004:4/04:04.40"));
        EXPECT_EQ(heatRows(1), q("1701:0/ 1702:0/ 1703:0/"));
    }
}

// The operator swapped two places of heat 1's file; a wrong copy of the same name came; in the duplicates
// dialog the first is the one to use and the wrong one Replaced. A copy set aside is no source of corrections:
// the first copy's bytes posted again, and a copy linked by hand to heat 1, take the swap.
TEST_F(CorrectionsFollowTheRow, ACopySetAsideInTheDuplicatesDialogIsNoSourceOfCorrections)
{
    startDay(eif::ModeTimeTronics);
    const QString heat1Name = nameOf(eif::ModeTimeTronics, 1);
    // One time read wrong and one read again: its lines differ from heat 1's, so it waits; the operator links it to
    // heat 1 by hand.
    const QByteArray wrongBytes =
        fileOf(eif::ModeTimeTronics, {{"1", 0, 3, "4:00.10"}, {"2", 0, 1, "4:00.22"}, {"3", 0, 2, "4:00.90"}});
    const int first = load(heat1Name.toLatin1().constData(), heat1File(eif::ModeTimeTronics));
    swap(first, 2, 2, 3, 1, false);
    dialogs.expectPrefix(newCopyOf(heat1Name) + q(" was not linked: its name gives ") + rowText(programs[1])
                         + q(", but its lines differ from those of its copy \""));
    const int wrong = load(heat1Name.toLatin1().constData(), wrongBytes, 20);
    ASSERT_EQ(program(wrong), 0);
    dialogs.acceptNotes(true);
    ASSERT_TRUE(ZEifLinkByHand(wrong, programs[1]));
    dialogs.acceptNotes(false);
    ASSERT_TRUE(ZEifWriteDuplicateMarks(programs[1], {{first, eif::RaceMatched, eif::RaceMatched, -1},
                                                      {wrong, eif::RaceMatched, eif::RaceReplaced, -1}}));
    refresh();
    ASSERT_EQ(raceColumn(wrong, "STATUS").toInt(), eif::RaceReplaced);

    const QString swapTaken = q("lane 1 kept your lane 2; lane 2 kept your lane 1.");
    dialogs.expect(newCopyOf(heat1Name) + q(" on ") + rowText(programs[1]) + q(" took your corrections from \"")
                   + copyName(first) + q("\": ") + swapTaken);
    const int again = load(heat1Name.toLatin1().constData(), heat1File(eif::ModeTimeTronics), 30);
    ASSERT_EQ(program(again), programs[1]);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(importAll(again, 1), q("\r3 lanes were Imported"));
    EXPECT_EQ(heatRows(1), q(kHeat1AsThePhotoShows));

    // Another wrong copy, Replaced in the dialog; heat 1's result saved under heat 2's name is linked by hand
    // to heat 1.
    // The wrong copy's bytes posted again: the operator set that file aside, so it waits, naming the line it brings back.
    dialogs.expect(newCopyOf(heat1Name) + q(" was not linked: its name gives ") + rowText(programs[1])
                   + q(", but it is the same file as \"") + copyName(wrong) + q("\", which you replaced on ")
                   + rowText(programs[1]) + q(", and lane 1 has 4:00.22 again, as in \"") + copyName(wrong) + q("\", which you replaced on ")
                   + rowText(programs[1]) + q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the"
                                               " heat whose result it is."));
    const int wrongAgain = load(heat1Name.toLatin1().constData(), wrongBytes, 40);
    dialogs.acceptNotes(true);
    ASSERT_TRUE(ZEifLinkByHand(wrongAgain, programs[1]));
    dialogs.acceptNotes(false);
    ASSERT_TRUE(ZEifWriteDuplicateMarks(programs[1], {{wrongAgain, eif::RaceMatched, eif::RaceReplaced, -1}}));
    dialogs.expect(newCopyOf(nameOf(eif::ModeTimeTronics, 2)) + q(" was not linked: its name gives ") + rowText(programs[2])
                   + q(", but its lines show that it is the race of the file \"") + copyName(again) + q("\" on ") + rowText(programs[1])
                   + q(". Link it by hand to the heat whose result it is."));
    const int copy = load(nameOf(eif::ModeTimeTronics, 2).toLatin1().constData(), heat1File(eif::ModeTimeTronics), 50);
    ASSERT_EQ(program(copy), 0);
    dialogs.expect(q("The file \"") + copyName(copy) + q("\" on ") + rowText(programs[1]) + q(" took your corrections from \"")
                   + copyName(again) + q("\": ") + swapTaken);
    ASSERT_TRUE(ZEifLinkByHand(copy, programs[1]));
    EXPECT_EQ(importAll(copy, 1), q("\r3 lanes were Imported"));
    EXPECT_EQ(heatRows(1), q(kHeat1AsThePhotoShows));
    EXPECT_TRUE(dialogs.allUsed());
}

// A copy unlinked and linked again to the heat it was corrected for keeps its corrections while it is the
// heat's latest file; once a newer file of the heat was corrected, it takes that file's.
TEST_F(CorrectionsFollowTheRow, ACopyLinkedAgainToItsHeatTakesTheCorrectionsOfTheHeatsSource)
{
    startDay(eif::ModeTimeTronics);
    const QString heat1Name = nameOf(eif::ModeTimeTronics, 1);
    const int first = load(heat1Name.toLatin1().constData(), heat1File(eif::ModeTimeTronics));
    swap(first, 2, 2, 3, 1, false);
    ASSERT_TRUE(ZEifDisconnectRace(first));
    ASSERT_TRUE(ZEifLinkByHand(first, programs[1]));
    EXPECT_EQ(importAll(first, 1), q("\r3 lanes were Imported"));
    EXPECT_EQ(heatRows(1), q(kHeat1AsThePhotoShows));

    // Unlinked again; a newer copy of the file comes, which waits for the operator since the operator unlinked its
    // race from heat 1, and is linked by hand to heat 1; the photo read again shows 1701 first, 1703 second.
    ASSERT_TRUE(ZEifDisconnectRace(first));
    dialogs.expect(newCopyOf(heat1Name) + q(" was not linked: its name gives ") + rowText(programs[1])
                   + q(", but it is the same file as \"") + copyName(first) + q("\", which you unlinked from ")
                   + rowText(programs[1]) + q(", and lane 3 has 4:00.10 again, as in \"") + copyName(first) + q("\", which you unlinked from ")
                   + rowText(programs[1]) + q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the"
                                               " heat whose result it is."));
    const int newer = load(heat1Name.toLatin1().constData(), heat1File(eif::ModeTimeTronics), 20);
    ASSERT_EQ(program(newer), 0);
    ASSERT_TRUE(ZEifLinkByHand(newer, programs[1]));
    EXPECT_TRUE(dialogs.allUsed());
    swap(newer, 1, 1, 2, 3, false);

    dialogs.expect(q("The file \"") + copyName(first) + q("\" on ") + rowText(programs[1])
                   + q(" dropped your corrections of it for those of a newer file of this heat: lane 1 lost your lane 2; lane 2"
                       " lost your lane 1.\rIt took your corrections from \"")
                   + copyName(newer) + q("\": lane 3 kept your lane 1; lane 1 kept your lane 3."));
    ASSERT_TRUE(ZEifLinkByHand(first, programs[1]));
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(importAll(first, 1), q("\r3 lanes were Imported"));
    EXPECT_EQ(heatRows(1), q("1701:1/04:00.10 1702:3/04:00.30 1703:2/04:00.20"));
}

// A meeting day in each timing mode: heat 2's result posted under heat 1's name and linked by hand, the
// operator's swap, emptied place and disqualification, the re-posts of it, heat 1's own file of that name, the
// switch of kind, and heat 2's result under its own name. Every result lands on the athlete the operator or
// the file names, or is named; no correction is undone.
TEST_F(CorrectionsFollowTheRow, AMeetingDayInEachTimingMode)
{
    for (const int mode : {eif::ModeTimeTronics, eif::ModeSprintTimer, eif::ModeFinishLynx}) {
        SCOPED_TRACE(mode);
        startDay(mode);
        const bool numbered = mode == eif::ModeFinishLynx;
        const int second = mode * 1000;
        heat3KeepsItsOwnFile(mode, second - 5);
        // Heat 2: 7002 from position 2 first, 7001 second, 7003 third, 7004 did not finish.
        const QByteArray heat2 = fileOf(mode, {{"1", 7002, 2, "4:01.10"}, {"2", 7001, 1, "4:02.20"},
                                               {"3", 7003, 3, "4:03.30"}, {"DNF", 7004, 4, ""}});
        const QString heat1Name = nameOf(mode, 1);
        const int posted = load(heat1Name.toLatin1().constData(), heat2, second);
        ASSERT_EQ(program(posted), programs[1]);
        ASSERT_TRUE(ZEifLinkByHand(posted, programs[2]));
        // The photo: 7001 won, 7002 second and disqualified; the third place was nobody of this heat.
        tag(posted, 1, 0, numbered);
        tag(posted, 2, numbered ? 7002 : 2, numbered);
        tag(posted, 1, numbered ? 7001 : 1, numbered);
        ASSERT_TRUE(ZEifSetRankStatus(posted, lineAt(posted, 2), 1));
        if (numbered)
            tag(posted, 3, 0, true);
        else
            ASSERT_TRUE(ZEifSetRankLaneAndStatus(posted, lineAt(posted, 3), 0, 3));
        const QString heat2Rows = q("7001:1/04:01.10/0 7002:2/04:02.20/1 7003:0//0 7004:0//4");
        importAll(posted, 2);
        EXPECT_EQ(heatRows(2, true), heat2Rows);

        // The same result saved again under heat 1's name: it follows the link by hand with every correction.
        dialogs.expectPrefix(newCopyOf(heat1Name) + q(" was linked to ") + rowText(programs[2]));
        const int repost = load(heat1Name.toLatin1().constData(), heat2, second + 10);
        ASSERT_EQ(program(repost), programs[2]);
        importAll(repost, 2);
        EXPECT_EQ(heatRows(2, true), heat2Rows);

        // Heat 1's own file of that name: a copy of its name went by hand elsewhere, so it waits; the operator links
        // it to heat 1, and it writes nothing onto heat 2's athletes.
        const QByteArray heat1 = fileOf(mode, {{"1", 1703, 3, "4:00.10"}, {"2", 1701, 1, "4:00.20"}, {"3", 1702, 2, "4:00.30"}});
        const int own = waitsAndIsLinkedByHand(heat1Name, heat1, second + 20, 1);
        ASSERT_EQ(program(own), programs[1]);
        EXPECT_EQ(importAll(own, 1), q("\r3 lanes were Imported"));
        EXPECT_EQ(heatRows(1), q("1701:2/04:00.20 1702:3/04:00.30 1703:1/04:00.10"));
        EXPECT_EQ(heatRows(2, true), heat2Rows);

        // The switch of kind on heat 1's copy (the positions were wrong: 1702 won), carried by a re-post.
        ASSERT_TRUE(ZEifRetagRace(own, numbered ? eif::AssignLanes : eif::AssignAthletes));
        if (numbered) {
            tag(own, 1, 0, false);
            tag(own, 2, 0, false);
            tag(own, 3, 0, false);
            tag(own, 1, 2, false);
            tag(own, 2, 1, false);
            tag(own, 3, 3, false);
        } else {
            tag(own, 1, 1702, true);
            tag(own, 2, 1701, true);
            tag(own, 3, 1703, true);
        }
        dialogs.expectPrefix(newCopyOf(heat1Name) + q(" was linked to ") + rowText(programs[1]));
        const int again = load(heat1Name.toLatin1().constData(), heat1, second + 30);
        EXPECT_EQ(raceColumn(again, "ASSIGN_ATH_OR_LANE").toInt(), numbered ? eif::AssignLanes : eif::AssignAthletes);
        EXPECT_EQ(importAll(again, 1), q("\r3 lanes were Imported"));
        EXPECT_EQ(heatRows(1), q("1701:2/04:00.20 1702:1/04:00.10 1703:3/04:00.30"));

        // Heat 2's result under its own name: it takes the corrections of heat 2's latest file, runner by runner.
        dialogs.expect(newCopyOf(nameOf(mode, 2)) + q(" on ") + rowText(programs[2]) + q(" took your corrections from \"")
                       + copyName(repost) + q("\": ")
                       + (numbered ? q("number 7002 kept your athlete number 7001 (R7001, Runner); number 7001 kept your athlete"
                                       " number 7002 (R7002, Runner) and your Disq; number 7003 kept your place without an athlete.")
                                   : q("lane 2 kept your lane 1; lane 1 kept your lane 2 and your Disq; lane 3 kept your place"
                                       " without a lane and your DNS.")));
        const int named = load(nameOf(mode, 2).toLatin1().constData(), heat2, second + 40);
        ASSERT_EQ(program(named), programs[2]);
        importAll(named, 2);
        EXPECT_EQ(heatRows(2, true), heat2Rows);
        EXPECT_TRUE(dialogs.allUsed());
    }
}

// A meeting day in each timing mode: heat 2's first places posted under heat 1's name and linked by hand, then
// its whole result under that name; heat 1's own file with a wrong copy set aside in the duplicates dialog and
// a re-post; heat 1's result under heat 2's name switched to the other kind for heat 2 and linked by hand to
// heat 1; heat 2's result under its own name. Every result lands on the athlete the operator or the file
// names; no correction is undone; no box shows a raw error number.
TEST_F(CorrectionsFollowTheRow, AMeetingDayWithPartialResultsCopiesSetAsideAndSwitchesOfKind)
{
    for (const int mode : {eif::ModeTimeTronics, eif::ModeSprintTimer, eif::ModeFinishLynx}) {
        SCOPED_TRACE(mode);
        startDay(mode);
        const bool numbered = mode == eif::ModeFinishLynx;
        const int second = mode * 1000;
        heat3KeepsItsOwnFile(mode, second - 5);
        const QString heat1Name = nameOf(mode, 1);
        const QString heat2Name = nameOf(mode, 2);
        const auto byName = [&] {
            return newCopyOf(heat1Name) + q(" was linked to ") + rowText(programs[1])
                   + q(", as its name says, where its lines show that it is the race of ");
        };

        // Heat 2's first two places under heat 1's name, linked by hand to heat 2; the photo: 7001 won, 7002
        // second.
        const int partial = load(heat1Name.toLatin1().constData(),
                                 fileOf(mode, {{"1", 7002, 2, "4:01.10"}, {"2", 7001, 1, "4:02.20"}}), second);
        ASSERT_EQ(program(partial), programs[1]);
        ASSERT_TRUE(ZEifLinkByHand(partial, programs[2]));
        swap(partial, 1, numbered ? 7001 : 1, 2, numbered ? 7002 : 2, numbered);

        // The whole result under the same name follows it to heat 2 with the swap.
        const QByteArray heat2 = fileOf(mode, {{"1", 7002, 2, "4:01.10"}, {"2", 7001, 1, "4:02.20"},
                                               {"3", 7003, 3, "4:03.30"}, {"DNF", 7004, 4, ""}});
        const QString heat2Rows = q("7001:1/04:01.10/0 7002:2/04:02.20/0 7003:3/04:03.30/0 7004:0//4");
        dialogs.expectPrefix(newCopyOf(heat1Name) + q(" was linked to ") + rowText(programs[2]));
        const int whole = load(heat1Name.toLatin1().constData(), heat2, second + 10);
        ASSERT_EQ(program(whole), programs[2]);
        importAll(whole, 2);
        EXPECT_EQ(heatRows(2, true), heat2Rows);

        // Heat 1's own file waits (a copy of its name went by hand elsewhere) and is linked by hand to heat 1; the
        // photo shows 1702 second, 1701 third. A wrong copy of it comes, waits and is linked there too; in the
        // duplicates dialog the corrected copy is the one to use and the wrong one Replaced. The first one's bytes
        // posted again take the swap.
        const int own = waitsAndIsLinkedByHand(heat1Name, heat1File(mode), second + 20, 1);
        swap(own, 2, numbered ? 1702 : 2, 3, numbered ? 1701 : 1, numbered);
        const int wrong = waitsAndIsLinkedByHand(
            heat1Name, fileOf(mode, {{"1", 1703, 3, "4:00.10"}, {"2", 1701, 1, "4:00.22"}, {"3", 1702, 2, "4:00.90"}}), second + 30, 1);
        ASSERT_TRUE(ZEifWriteDuplicateMarks(programs[1], {{own, eif::RaceMatched, eif::RaceMatched, -1},
                                                          {wrong, eif::RaceMatched, eif::RaceReplaced, -1}}));
        dialogs.expectPrefix(byName());
        const int again = load(heat1Name.toLatin1().constData(), heat1File(mode), second + 40);
        ASSERT_EQ(program(again), programs[1]);
        EXPECT_EQ(importAll(again, 1), q("\r3 lanes were Imported"));
        EXPECT_EQ(heatRows(1), q(kHeat1AsThePhotoShows));

        // Heat 1's result under heat 2's name waits; the operator links it to heat 2, switches its kind for heat 2
        // and tags a place, then sees whose it is and links it by hand to heat 1. It takes heat 1's keys with their
        // kind.
        const int copy = waitsAndIsLinkedByHand(heat2Name, heat1File(mode), second + 50, 2);
        ASSERT_NO_FATAL_FAILURE(switchTagAndLinkToHeat1(copy, again, numbered));
        EXPECT_EQ(importAll(copy, 1), q("\r3 lanes were Imported"));
        EXPECT_EQ(heatRows(1), q(kHeat1AsThePhotoShows));
        EXPECT_EQ(heatRows(2, true), heat2Rows);

        // Heat 2's result under its own name goes there by its name and takes heat 2's swap.
        dialogs.expectPrefix(newCopyOf(heat2Name) + q(" was linked to ") + rowText(programs[2])
                             + q(", as its name says"));
        const int named = load(heat2Name.toLatin1().constData(), heat2, second + 60);
        ASSERT_EQ(program(named), programs[2]);
        importAll(named, 2);
        EXPECT_EQ(heatRows(2, true), heat2Rows);
        EXPECT_EQ(heatRows(1), q(kHeat1AsThePhotoShows));
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(rawErrors(), QStringList());
    }
}

// Heat 2's lines as its file gives them: 7002 from position 2 won, 7001 second, 7004 third, 7003 from
// position 3 did not finish.
const TRaceLine kHeat2Dnf{"DNF", 7003, 3, ""};
const TRaceLine kHeat2Winner{"1", 7002, 2, "4:01.10"};
const TRaceLine kHeat2Second{"2", 7001, 1, "4:02.20"};
const std::vector<TRaceLine> kHeat2Whole{kHeat2Winner, kHeat2Second, {"3", 7004, 4, "4:03.30"}, kHeat2Dnf};
// Heat 1 with heat 2's winning position and time and its status line; heat 1 without a placed line of heat 2's.
const std::vector<TRaceLine> kHeat1Sharing{{"1", 1702, 2, "4:01.10"}, {"2", 1701, 1, "4:02.90"}, {"DNF", 1703, 3, ""}};
const std::vector<TRaceLine> kHeat1Apart{{"1", 1703, 3, "4:00.10"}, {"2", 1701, 1, "4:00.20"}, {"3", 1702, 2, "4:00.30"}};

// Heat 2's first copy comes under heat 1's name and the operator links it by hand to heat 2; then a whole
// result comes under heat 1's name. It follows the link by hand only on placed lines that tell the heats
// apart; where its lines do not tell, it is linked to neither and waits for the operator, whom the note asks;
// a line without a place and a performance tells nothing. In every mode, with and without numbers, through
// the monitor's poll, the link by hand and the import: no athlete gets another heat's result.
TEST_F(CorrectionsFollowTheRow, AWholeResultFollowsALinkByHandOnlyOnLinesThatTellTheHeatsApart)
{
    enum Where { Neither = 0, Heat1 = 1, Heat2 = 2 };
    // What the note of a copy that waits says of heat 2's copy: its lines are too few to tell ('T') or differ ('D').
    const struct {
        const char* what;
        std::vector<TRaceLine> first;
        std::vector<TRaceLine> then;
        int heat;          // the heat whose result the whole file is
        const char* rows;  // that heat's starters after its import
        Where where;       // where it goes without numbers
        Where numbered;    // and with competitor numbers
        const char* weighed;  // without and with numbers, where it waits; 'N': nothing weighed
    } cases[] = {
        // A copy of its name went by hand to heat 2: heat 1's result never goes by its name; it waits. A status line
        // alone holds nothing to weigh, but the link by hand still tells.
        {"the status line, then heat 1", {kHeat2Dnf}, kHeat1Sharing, 1, "1701:2/04:02.90/0 1702:1/04:01.10/0 1703:0//4",
         Neither, Neither, "NN"},
        {"the status line, then heat 2", {kHeat2Dnf}, kHeat2Whole, 2,
         "7001:2/04:02.20/0 7002:1/04:01.10/0 7003:0//4 7004:3/04:03.30/0", Neither, Neither, "NN"},
        {"the winner, then heat 1", {kHeat2Winner}, kHeat1Sharing, 1, "1701:2/04:02.90/0 1702:1/04:01.10/0 1703:0//4",
         Neither, Neither, "TD"},
        // A competitor number with its place and time names the one heat its runner ran in.
        {"the winner, then heat 2", {kHeat2Winner}, kHeat2Whole, 2,
         "7001:2/04:02.20/0 7002:1/04:01.10/0 7003:0//4 7004:3/04:03.30/0", Neither, Heat2, "T-"},
        {"two places, then heat 2", {kHeat2Winner, kHeat2Second}, kHeat2Whole, 2,
         "7001:2/04:02.20/0 7002:1/04:01.10/0 7003:0//4 7004:3/04:03.30/0", Heat2, Heat2, "--"},
        {"two places, then heat 1 apart", {kHeat2Winner, kHeat2Second}, kHeat1Apart, 1,
         "1701:2/04:00.20/0 1702:3/04:00.30/0 1703:1/04:00.10/0", Neither, Neither, "DD"},
    };
    inEveryMode(cases, [&](const auto& c, int mode, bool withNumbers, int first, int& second) {
        const QString heat1Name = nameOf(mode, 1);

        const Where where = withNumbers ? c.numbered : c.where;
        const QString newCopy = newCopyOf(heat1Name);
        const QString copy = q("its copy \"") + copyName(first) + q("\" on ") + rowText(programs[2]);
        const QString expected =
            where == Neither ? newCopy + q(" was not linked: its name gives ") + rowText(programs[1])
                                   + q(", but you linked its copy \"") + copyName(first) + q("\" by hand to ")
                                   + rowText(programs[2])
                                   // In Finish Lynx another race's start time is not heat 2's.
                                   + (c.weighed[withNumbers ? 1 : 0] == 'N' ? QString()
                                      : mode == eif::ModeFinishLynx && c.heat != 2 ? q(", and its start time is not that of ") + copy
                                      : c.weighed[withNumbers ? 1 : 0] == 'T'
                                          ? q(", and the lines with a place and a performance it shares with ") + copy
                                                + q(" are too few to show that it is that race again")
                                          : q(", and its lines differ from those of ") + copy)
                                   + q(". Link it by hand to the heat whose result it is.")
            : where == Heat2 ? newCopy + q(" was linked to ") + rowText(programs[2])
                                   + q(", where you linked its copy \"") + copyName(first) + q("\" by hand")
                             : newCopy + q(" was linked to ") + rowText(programs[1]) + q(", as its name says");
        // The note it is stored with: whole where it asks the operator, else its beginning.
        dialogs.expectPrefix(QString());
        const int then = load(heat1Name.toLatin1().constData(), fileWithNumbers(mode, withNumbers, c.then, startOf(c.heat)), second += 10);
        EXPECT_TRUE(dialogs.allUsed());
        const QString note = dialogs.boxes().back().text;
        EXPECT_EQ((where == Neither ? note : note.left(expected.size())).toStdString(), expected.toStdString());
        wentAndImported(then, where == Neither ? 0 : programs[where], c.heat);
        EXPECT_EQ(heatRows(c.heat, true).toStdString(), c.rows);
        EXPECT_EQ(heatRows(3 - c.heat, true).toStdString(),
                  c.heat == 1 ? "7001:0//0 7002:0//0 7003:0//0 7004:0//0" : "1701:0//0 1702:0//0 1703:0//0");
        EXPECT_TRUE(dialogs.allUsed());
    });
}

// The row each starter of the heat holds after an import of these lines alone ("number:place/performance/
// status", by number): a line goes to the starter of its number, or without one of its position.
std::string rowsOf(const std::vector<int>& numbers, const std::vector<TRaceLine>& lines)
{
    QStringList rows;
    for (const int number : numbers) {
        QString row = n(number) + q(":0//0");
        for (const TRaceLine& line : lines) {
            // A line with a number goes by it (the heats are not run in lanes), else by its position.
            if (line.number != 0 ? line.number != number : line.position != number % 100)
                continue;
            const QString place(q(line.place));
            const int status = place == q("DNF") ? 4 : place == q("DQ") ? 1 : place == q("DNS") ? 3 : 0;
            // Stored to the hundredth, a hand time too; the tables' times to the thousandth end in 0.
            QString performance = q(line.performance);
            if (performance.indexOf(QLatin1Char('.')) == performance.size() - 2)
                performance += QLatin1Char('0');
            if (performance.indexOf(QLatin1Char('.')) == performance.size() - 4 && performance.endsWith(QLatin1Char('0')))
                performance.chop(1);
            row = n(number) + QLatin1Char(':') + (status == 0 ? place : q("0")) + QLatin1Char('/')
                  + (performance.isEmpty() ? QString() : performance.rightJustified(8, QLatin1Char('0'))) + QLatin1Char('/')
                  + n(status);
        }
        rows << row;
    }
    return rows.join(QLatin1Char(' ')).toStdString();
}
std::string rowsOf(int heat, const std::vector<TRaceLine>& lines)
{
    return rowsOf(heat == 1   ? std::vector<int>{1701, 1702, 1703}
                  : heat == 2 ? std::vector<int>{7001, 7002, 7003, 7004}
                              : std::vector<int>{7101, 7102, 7103},
                  lines);
}

// Heat 2's result with four finishers, and as the timing system saves it again: the winner or the second
// disqualified (everyone behind moves up a place), one time read again, places 2 and 3 swapped (the times stay
// with the places).
const std::vector<TRaceLine> kHeat2Four{kHeat2Winner, kHeat2Second, {"3", 7004, 4, "4:03.30"}, {"4", 7003, 3, "4:04.40"}};
const std::vector<TRaceLine> kHeat2WinnerOut{{"DQ", 7002, 2, ""}, {"1", 7001, 1, "4:02.20"}, {"2", 7004, 4, "4:03.30"},
                                             {"3", 7003, 3, "4:04.40"}};
const std::vector<TRaceLine> kHeat2SecondOut{kHeat2Winner, {"DQ", 7001, 1, ""}, {"2", 7004, 4, "4:03.30"}, {"3", 7003, 3, "4:04.40"}};
const std::vector<TRaceLine> kHeat2ReadAgain{kHeat2Winner, kHeat2Second, {"3", 7004, 4, "4:03.31"}, {"4", 7003, 3, "4:04.40"}};
const std::vector<TRaceLine> kHeat2Swapped{kHeat2Winner, {"2", 7004, 4, "4:02.20"}, {"3", 7001, 1, "4:03.30"},
                                           {"4", 7003, 3, "4:04.40"}};
// Heat 2's first three places; heat 1's whole result sharing its first two (positions and times) and not its third.
const std::vector<TRaceLine> kHeat2FirstThree{kHeat2Winner, kHeat2Second, {"3", 7003, 3, "4:03.30"}};
const std::vector<TRaceLine> kHeat2WholeOfThree{kHeat2Winner, kHeat2Second, {"3", 7003, 3, "4:03.30"}, {"4", 7004, 4, "4:04.40"}};
const std::vector<TRaceLine> kHeat1SharingTwo{{"1", 1702, 2, "4:01.10"}, {"2", 1701, 1, "4:02.20"}, {"3", 1703, 3, "4:05.00"}};
// A dead heat for first place in heat 2, heat 1's whole result with the same one, and heat 2's whole result.
const std::vector<TRaceLine> kHeat2DeadHeat{{"1", 7002, 2, "4:01.10"}, {"1", 7003, 3, "4:01.10"}};
const std::vector<TRaceLine> kHeat1DeadHeat{{"1", 1702, 2, "4:01.10"}, {"1", 1703, 3, "4:01.10"}, {"3", 1701, 1, "4:02.00"}};
const std::vector<TRaceLine> kHeat2WithDeadHeat{{"1", 7002, 2, "4:01.10"}, {"1", 7003, 3, "4:01.10"}, {"3", 7001, 1, "4:02.20"},
                                                {"4", 7004, 4, "4:03.30"}};

// Every copy comes under heat 1's name. Heat 2's first copy is linked by hand to heat 2, then further copies
// come; each goes where its lines and the rows its name's copies went to say, or waits for the operator, who
// links it by hand to its heat; each is imported. A line is its runner and time: a disqualification, a time read
// again or a swap keep the race, a contradicted line tells against it, a dead heat counts once, and a copy
// is weighed against every row the name's copies went to. In every mode, through the monitor's poll, its look
// for waiting races, the link by hand and the import: no athlete holds another heat's result.
TEST_F(CorrectionsFollowTheRow, NoCopyPutsOneHeatsResultOnAnotherHeatsAthletes)
{
    enum Where { Neither = 0, Heat1 = 1, Heat2 = 2 };
    struct TCopy {
        std::vector<TRaceLine> lines;
        int heat;        // whose result it is
        Where where;     // where it goes without numbers
        Where numbered;  // and with competitor numbers
    };
    const struct {
        const char* what;
        std::vector<TRaceLine> first;  // heat 2's, linked by hand to heat 2
        bool importFirst;
        std::vector<TCopy> then;
    } cases[] = {
        // A copy of its name went by hand to heat 2: heat 1's result waits, and the operator links it by hand to
        // heat 1. Heat 2's whole result that comes next follows only where heat 2's copy shows it is that race again.
        {"the status line, heat 1 by hand, then heat 2", {kHeat2Dnf}, false,
         {{kHeat1Sharing, 1, Neither, Neither}, {kHeat2Whole, 2, Neither, Neither}}},
        {"the winner, heat 1 by hand, then heat 2", {kHeat2Winner}, false,
         {{kHeat1Sharing, 1, Neither, Neither}, {kHeat2Whole, 2, Neither, Heat2}}},
        {"the status line, heat 1 by hand, then heat 1 again", {kHeat2Dnf}, false,
         {{kHeat1Sharing, 1, Neither, Neither}, {kHeat1Sharing, 1, Heat1, Heat1}}},
        {"the winner, heat 1 by hand, then heat 1 again", {kHeat2Winner}, false,
         {{kHeat1Sharing, 1, Neither, Neither}, {kHeat1Sharing, 1, Heat1, Heat1}}},
        // Heat 2's whole result imported there, then saved again by the timing system.
        {"heat 2, then the winner disqualified", kHeat2Four, true, {{kHeat2WinnerOut, 2, Heat2, Heat2}}},
        {"heat 2, then the second disqualified", kHeat2Four, true, {{kHeat2SecondOut, 2, Heat2, Heat2}}},
        {"heat 2, then a time read again", kHeat2Four, true, {{kHeat2ReadAgain, 2, Heat2, Heat2}}},
        {"heat 2, then places 2 and 3 swapped", kHeat2Four, true, {{kHeat2Swapped, 2, Heat2, Heat2}}},
        {"heat 2, then heat 1", kHeat2Four, true, {{kHeat1Apart, 1, Neither, Neither}}},
        // A later copy of the race holds every line of the part: heat 1's runner at place 3 with another time is
        // against it; by numbers heat 1's runners are none of heat 2's.
        {"three places, then heat 1 sharing two", kHeat2FirstThree, false, {{kHeat1SharingTwo, 1, Neither, Neither}}},
        {"three places, then heat 2", kHeat2FirstThree, false, {{kHeat2WholeOfThree, 2, Heat2, Heat2}}},
        // A dead heat is one time: one line of evidence by position.
        {"a dead heat, then heat 1 with it", kHeat2DeadHeat, false, {{kHeat1DeadHeat, 1, Neither, Neither}}},
        {"a dead heat, then heat 2", kHeat2DeadHeat, false, {{kHeat2WithDeadHeat, 2, Neither, Heat2}}},
    };
    inEveryMode(cases, [&](const auto& c, int mode, bool withNumbers, int first, int& second) {
        const QString heat1Name = nameOf(mode, 1);
        std::map<int, std::string> expected{{1, rowsOf(1, {})}, {2, rowsOf(2, {})}};
        if (c.importFirst) {
            importAll(first, 2);
            expected[2] = rowsOf(2, c.first);
        }
        for (std::size_t i = 0; i < c.then.size(); ++i) {
            const TCopy& copy = c.then[i];
            SCOPED_TRACE(i);
            const Where where = withNumbers ? copy.numbered : copy.where;
            const QString newCopy = newCopyOf(heat1Name);
            dialogs.expectPrefix(where == Neither ? newCopy + q(" was not linked: its name gives ") + rowText(programs[1])
                                                        + q(", but ")
                                                  : newCopy + q(" was linked to ") + rowText(programs[where]));
            const int then = load(heat1Name.toLatin1().constData(), fileWithNumbers(mode, withNumbers, copy.lines, startOf(copy.heat)),
                                  second += 10);
            EXPECT_TRUE(dialogs.allUsed());
            wentAndImported(then, where == Neither ? 0 : programs[where], copy.heat);
            expected[copy.heat] = rowsOf(copy.heat, copy.lines);
            EXPECT_EQ(heatRows(1, true).toStdString(), expected[1]);
            EXPECT_EQ(heatRows(2, true).toStdString(), expected[2]);
        }
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_TRUE(rawErrors().isEmpty());
    });
}

// Another file has joined heat 1 with another event: a new copy under heat 1's name is weighed against that joined
// race and goes to no row unless it is that race again; its note names the joined race and what was weighed.
TEST_F(CorrectionsFollowTheRow, TheNoteOfACopyWhoseNamesRowAnotherFileJoinedSaysSo)
{
    const QString heat1Name = nameOf(eif::ModeTimeTronics, 1);
    const QString joined = rowText(programs[1]) + q(", which another file has joined, and ");
    setMode(eif::ModeTimeTronics);
    const int joining = load("4.txt", fileOf(eif::ModeTimeTronics, {{"1", 0, 1, "2:01.00"}}));
    const std::vector<TEvent> events = ZEifJoinCandidates(joining);
    std::vector<bool> ticked;
    for (const TEvent& row : events)
        ticked.push_back(row.programNo == programs[1] || row.programNo == final800);
    ASSERT_EQ(std::count(ticked.begin(), ticked.end(), true), 2);
    ASSERT_TRUE(ZEifWriteJoins(joining, 0, events, ticked));
    const QString race = q("the race joined over ") + rowText(programs[1]);
    for (const bool thin : {true, false}) {
        SCOPED_TRACE(thin);
        startDay(eif::ModeTimeTronics);
        poke(q("update EIF_RACE set STATUS = 3, MATCH = 3 where RACENO = :R"), {{q("R"), joining}});
        refresh();
        const QString onJoined = q("the file \"") + copyName(joining) + q("\" on ") + race;
        const QByteArray heat2 = fileOf(eif::ModeTimeTronics, {thin ? kHeat2Dnf : kHeat2Winner, kHeat2Second});
        dialogs.expect(newCopyOf(heat1Name) + q(" was not linked: its name gives ") + joined
                       + q("its lines differ from those of ") + onJoined + q(". Link it by hand to the heat whose result it is."));
        const int first = load(heat1Name.toLatin1().constData(), heat2, thin ? 20 : 30);
        ASSERT_TRUE(ZEifLinkByHand(first, programs[2]));

        const QString copy = q("its copy \"") + copyName(first) + q("\"");
        dialogs.expect(newCopyOf(heat1Name) + q(" was not linked: its name gives ") + joined
                       + q("its lines differ from those of ") + onJoined + q(", and you linked ") + copy
                       + q(" by hand to ") + rowText(programs[2]) + q(", and its lines differ from those of ") + copy
                       + q(" on ") + rowText(programs[2]) + q(". Link it by hand to the heat whose result it is."));
        const int then = load(heat1Name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat1Apart), thin ? 50 : 60);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(program(then), 0);
    }
}

// Heat 1's whole result, sharing only heat 2's winning line with a copy linked by hand to heat 2, left waiting
// for its link by a run that stored it: the monitor's look leaves it for the operator and says so once.
TEST_F(CorrectionsFollowTheRow, AWaitingCopyWhoseLinesDoNotTellIsLeftForTheOperator)
{
    setMode(eif::ModeTimeTronics);
    const int first = load("6.1 1500m M19.txt", fileOf(eif::ModeTimeTronics, {kHeat2Winner}));
    ASSERT_TRUE(ZEifLinkByHand(first, programs[2]));
    TEifRaceRow row;
    row.fileName = q("6.1 1500m M19.txt");
    row.fileDateTime = q("2026/05/02 12:00.30");
    row.fileSize = 100;
    row.fileInfo = ZEifMakeInfo(q("6.1"), q("1500m"), q("M19"), 3, q("12:00"), QString());
    row.cSeq = 6;
    row.cHeat = 1;
    row.copyNo = 2;
    const TEifStoreResult stored = ZEifStoreRace(
        row, {{1, 2, q("4:01.10"), 0, {}, {}}, {2, 1, q("4:02.90"), 0, {}, {}}, {0, 3, q(""), 4, {}, {}}});
    ASSERT_GT(stored.raceNo, 0);
    poke(q("update EIF_RACE set PROGRAM_PROGNO = 0, STATUS = 0, C_RUN_IN_LANES = null where RACENO = :R"),
         {{q("R"), stored.raceNo}});
    refresh();

    auto monitor = makeMonitor();
    dialogs.expect(newCopyOf(q("6.1 1500m M19.txt")) + q(" was not linked: its name gives ") + rowText(programs[1])
                   + q(", but you linked its copy \"6.1 1500m M19.txt\" by hand to ") + rowText(programs[2])
                   + q(", and the lines with a place and a performance it shares with its copy \"6.1 1500m M19.txt\" on ")
                   + rowText(programs[2])
                   + q(" are too few to show that it is that race again (without competitor numbers and without a time of day in both"
                       " files it takes four such lines, three to the thousandth). Link it by hand to the heat whose result it is."));
    EXPECT_EQ(monitor->linkWaitingRaces(), 0);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(monitor->linkWaitingRaces(), 0);
    refresh();
    EXPECT_EQ(program(stored.raceNo), 0);
    EXPECT_EQ(raceColumn(stored.raceNo, "STATUS").toInt(), eif::RaceNew);
}

// The operator corrected heat 1's file, a newer copy of it came, and the operator set the first aside
// ("Replace") and then linked it by hand back to heat 1: its own corrections give way to the newer copy's. The
// note says what was dropped and what was taken, also that nothing was taken from a copy without corrections.
TEST_F(CorrectionsFollowTheRow, TheNoteOfALinkBackToItsHeatSaysWhatWasDroppedAndWhatWasTaken)
{
    for (const bool newerCorrected : {false, true}) {
        SCOPED_TRACE(newerCorrected);
        startDay(eif::ModeTimeTronics);
        const QString heat1Name = nameOf(eif::ModeTimeTronics, 1);
        const int first = load(heat1Name.toLatin1().constData(), heat1File(eif::ModeTimeTronics), newerCorrected ? 20 : 10);
        const int newer = load(heat1Name.toLatin1().constData(), heat1File(eif::ModeTimeTronics), newerCorrected ? 40 : 30);
        ASSERT_EQ(program(newer), programs[1]);
        swap(first, 2, 2, 3, 1, false);
        if (newerCorrected)
            swap(newer, 1, 1, 2, 3, false);
        ASSERT_TRUE(ZEifSetRaceStatus(first, eif::RaceReplaced));

        const QString linked = q("The file \"") + copyName(first) + q("\" on ") + rowText(programs[1]);
        const QString newerName = q("\"") + copyName(newer) + q("\"");
        const QString lost = q(": lane 1 lost your lane 2; lane 2 lost your lane 1.");
        dialogs.expect(newerCorrected ? linked + q(" dropped your corrections of it for those of a newer file of this heat") + lost
                                            + q("\rIt took your corrections from ") + newerName
                                            + q(": lane 3 kept your lane 1; lane 1 kept your lane 3.")
                                      : linked + q(" dropped your corrections of it, since those of the newer file ") + newerName
                                            + q(" of this heat count now") + lost + q("\rNothing was taken from ") + newerName
                                            + q(", which holds no corrections of yours."));
        ASSERT_TRUE(ZEifLinkByHand(first, programs[1]));
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(importAll(first, 1), q("\r3 lanes were Imported"));
        EXPECT_EQ(heatRows(1), q(newerCorrected ? "1701:1/04:00.10 1702:3/04:00.30 1703:2/04:00.20"
                                                : "1701:2/04:00.20 1702:3/04:00.30 1703:1/04:00.10"));
    }
}

// Where a copy goes: to the operator (Neither), a heat or the final, the race joined over heats 1 and 2; Same: as
// without numbers.
enum Goes { Same = -1, Neither = 0, ToHeat1 = 1, ToHeat2 = 2, ToHeat3 = 3, ToFinal = 9, ToJoined = 12 };

// One thing that happens on the meeting day: a file posted (under heat 1's name unless said), the operator's link
// by hand of an earlier copy, the operator setting one aside, the operator's status on a line of a copy (as Edit
// Lanes or Edit Athletes sets it) with the copy imported again, the monitor's look at a copy that a run of another
// kind left waiting for its link, or the meeting copied into another database (the copy's stored keys are then
// another database's), or the operator's joins of a copy over heats 1 and 2 with the athletes of its places, and the
// joined import.
struct TStep {
    enum Kind { Post, Link, Ignore, Replace, Duplicates, Edit, Look, Copied, Join, Unjoin } kind = Post;
    std::vector<TRaceLine> lines = {};  // Post: the file's lines
    int heat = 0;                       // Post: whose result it is; Link: the row the operator links it to
    Goes where = Neither;               // Post: where it goes without numbers
    Goes numbered = Neither;            // and with competitor numbers
    Goes lynx = Same;                   // and in Finish Lynx without numbers, where its start time tells
    bool import = true;                 // Post: the operator links it to its heat where it is not, and imports it
    int copy = 0;                       // Link, Ignore, Replace, Look, Copied: the copy, in the order posted
    int onlyOn = 0;                     // Ignore, Replace: only where the copy is on this row's heat (0: always)
    int name = 1;                       // Post: the heat whose name it comes under
    int corrected = 0;                  // Post: the start corrected on the photo, every time later by so much
    bool noStart = false;               // Post: a Finish Lynx file without its start time
    const char* comment = nullptr;      // Post: a comment after ";" in its name
    const char* raceTime = nullptr;     // Post: the race time of a Time-Tronics or SprintTimer file, where it is its own
    unsigned again = 0;                 // Post: the modes (againIn) in which, where it waits, its note tells to set it
                                        // aside again
    int place = 0;                      // Edit: the place of the copy's line
    int status = 0;                     // Edit: the status the operator sets there
    bool joined = false;                // Post: its race was run over heats 1 and 2 as one (its file under heat 1's name)
};
TStep posted(std::vector<TRaceLine> lines, int heat, Goes where, Goes numbered, Goes lynx = Same)
{
    return {TStep::Post, std::move(lines), heat, where, numbered, lynx};
}
// Posted and left where it goes, not imported.
TStep postedOnly(std::vector<TRaceLine> lines, int heat, Goes where, Goes numbered, Goes lynx = Same)
{
    TStep step = posted(std::move(lines), heat, where, numbered, lynx);
    step.import = false;
    return step;
}
// The step's file comes under the name of that heat.
TStep under(int name, TStep step)
{
    step.name = name;
    return step;
}
// The step's file with its start corrected on the photo.
TStep startCorrected(int thousandths, TStep step)
{
    step.corrected = thousandths;
    return step;
}
// The step's file in Finish Lynx without a start time.
TStep withoutStart(TStep step)
{
    step.noStart = true;
    return step;
}
// The step's file under its name with a comment, in a form that still gives its heat: "6A1 1500m M19; re.txt" (a "."
// before the comment would be taken for the extension's), "006-1-01; re.lif".
TStep commented(const char* comment, TStep step)
{
    step.comment = comment;
    return step;
}
// The step's Time-Tronics or SprintTimer file with that race time ("23:59:59").
TStep at(const char* raceTime, TStep step)
{
    step.raceTime = raceTime;
    return step;
}
// The modes of a sequence, as bits.
constexpr unsigned kTimeTronics = 1, kSprintTimer = 2, kLynx = 4, kLynxWithNumbers = 8;
unsigned modeBit(int mode, bool withNumbers)
{
    return withNumbers ? kLynxWithNumbers : mode == eif::ModeTimeTronics ? kTimeTronics : mode == eif::ModeSprintTimer ? kSprintTimer : kLynx;
}
// The step's copy waits, in the modes given, with a note that tells the operator to set it aside again.
TStep againIn(unsigned modes, TStep step)
{
    step.again = modes;
    return step;
}
TStep again(TStep step) { return againIn(kTimeTronics | kSprintTimer | kLynx | kLynxWithNumbers, std::move(step)); }
TStep link(int copy, int heat)
{
    TStep step{TStep::Link};
    step.copy = copy;
    step.heat = heat;
    return step;
}
TStep setAside(TStep::Kind kind, int copy, int onlyOn = 0)
{
    TStep step{kind};
    step.copy = copy;
    step.onlyOn = onlyOn;
    return step;
}
// The operator sets the status on the line at the place of the copy, and imports the copy again into its heat.
TStep edit(int copy, int place, int status)
{
    TStep step{TStep::Edit};
    step.copy = copy;
    step.place = place;
    step.status = status;
    return step;
}
TStep look(int copy)
{
    TStep step{TStep::Look};
    step.copy = copy;
    return step;
}
TStep copied(int copy)
{
    TStep step{TStep::Copied};
    step.copy = copy;
    return step;
}
// The step's file is that of the race run over heats 1 and 2 as one: where it is not joined there, the operator joins it.
TStep overHeats1And2(TStep step)
{
    step.joined = true;
    return step;
}
TStep joins(int copy)
{
    TStep step{TStep::Join};
    step.copy = copy;
    return step;
}
// The operator removes the copy's joins in the Joins dialog (no row ticked): it is linked to no row.
TStep unjoins(int copy)
{
    TStep step{TStep::Unjoin};
    step.copy = copy;
    return step;
}

// Heat 3 of the 1500 m (7101 to 7103 from positions 1 to 3) and its final (7101, 7002 and 1703 in lanes 1 to 3).
class CopiesOfARace : public CorrectionsFollowTheRow {
protected:
    static constexpr int kFinal = 9;
    using Steps = std::vector<TStep>;
    // The time of day the files' headers give. Finish Lynx files give each heat's own start time, and Time-Tronics and
    // SprintTimer files one race time for every heat's file (as a timing system whose clock runs, but that writes one
    // time for every heat), unless:
    // - OwnOfEachHeat: Time-Tronics and SprintTimer files give each heat's own race time too;
    // - AsStartTimes: the same, and a copy goes as in Finish Lynx without numbers;
    // - Scheduled: every file, Finish Lynx's too, gives the time the heats are scheduled at (12:00:00), as a timing
    //   system that writes the time it was sent does: a copy goes as in Time-Tronics;
    // - ClockNotSet: every file gives the "00:00:00" of a clock not set: a copy goes as in Time-Tronics;
    // - None: no file gives a time of day that can be read: a copy goes as in Time-Tronics;
    // - FirstScheduled: heats 2 and 3 are scheduled ten and twenty minutes after heat 1, and every file gives heat 1's
    //   scheduled time (12:00:00): a copy goes as in Time-Tronics;
    // - FirstHeats: heats scheduled so, every file gives heat 1's own start time (Finish Lynx to the ten-thousandth,
    //   Time-Tronics and SprintTimer to the second), as a timing system not switched to the next heat: a copy goes as
    //   in Time-Tronics;
    // - OwnScheduled: heats scheduled so, every file gives the scheduled time of the heat its name gives (12:00:00,
    //   12:10:00, 12:20:00), as a timing system that writes the time it was sent, and that writes the time of the heat
    //   it is still set to where it is not switched to the next: a copy goes as in Time-Tronics;
    // - OneForTheHeats: every heat's file, Finish Lynx's too, gives one time no heat is scheduled at (12:00:12), and
    //   the final's its own: a copy goes as in Time-Tronics.
    enum class RaceTimes {
        OneForEveryHeat,
        OwnOfEachHeat,
        AsStartTimes,
        Scheduled,
        ClockNotSet,
        None,
        FirstScheduled,
        FirstHeats,
        OwnScheduled,
        OneForTheHeats
    };
    struct TSequence {
        const char* what;
        Steps steps;
        RaceTimes raceTimes = RaceTimes::OneForEveryHeat;
    };
    void SetUp() override
    {
        CorrectionsFollowTheRow::SetUp();
        programs[3] = nextKey();
        poke(q("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, SEQ, ROUND, HEATNO, THETIME, WIND_SPEED)"
               " values (:P, :M, :E, 6, 'A', 3, '12:00:00', '')"),
             {{q("P"), programs[3]}, {q("M"), demo.meetingNo}, {q("E"), event}});
        for (const int number : {7101, 7102, 7103})
            addStarter(number, 3, number % 100);
        programs[kFinal] = nextKey();
        poke(q("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, SEQ, ROUND, HEATNO, THETIME, WIND_SPEED)"
               " values (:P, :M, :E, 7, 'F', 0, '15:00:00', '')"),
             {{q("P"), programs[kFinal]}, {q("M"), demo.meetingNo}, {q("E"), event}});
        int lane = 0;
        for (const int number : {7101, 7002, 1703})
            poke(q("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE) values (:K, :M, :E, :A, :L)"),
                 {{q("K"), nextKey()}, {q("M"), demo.meetingNo}, {q("E"), event}, {q("A"), athleteOf(number)}, {q("L"), ++lane}});
        refresh();
    }
    Goes goes(const TStep& step, int mode, bool withNumbers) const
    {
        if (withNumbers)
            return step.numbered;
        const bool oneForAll = m_raceTimes == RaceTimes::Scheduled || m_raceTimes == RaceTimes::ClockNotSet || m_raceTimes == RaceTimes::None
                               || m_raceTimes == RaceTimes::FirstScheduled || m_raceTimes == RaceTimes::FirstHeats
                               || m_raceTimes == RaceTimes::OwnScheduled || m_raceTimes == RaceTimes::OneForTheHeats;
        const bool asLynx = (mode == eif::ModeFinishLynx && !oneForAll) || m_raceTimes == RaceTimes::AsStartTimes;
        return asLynx && step.lynx != Same ? step.lynx : step.where;
    }
    RaceTimes m_raceTimes = RaceTimes::OneForEveryHeat;
    // Posts the copy and checks where it went and what the operator is told: one note where it waits, else at most
    // one that names where it went; no later look links a waiting copy.
    int postCopy(int mode, bool withNumbers, const TStep& step, int second)
    {
        const Goes where = goes(step, mode, withNumbers);
        QString name = nameOf(mode, step.name);
        if (step.comment) {
            name.insert(name.lastIndexOf(QLatin1Char('.')), q("; ") + q(step.comment));
            if (mode != eif::ModeFinishLynx)
                name.replace(q("6."), q("6A"));
        }
        const std::size_t before = dialogs.boxes().size();
        dialogs.acceptNotes(true);
        const bool finalsOwn = m_raceTimes == RaceTimes::OneForTheHeats && step.heat == kFinal;
        const QByteArray shared = m_raceTimes == RaceTimes::Scheduled || m_raceTimes == RaceTimes::FirstScheduled ? "12:00:00"
                                  : m_raceTimes == RaceTimes::ClockNotSet                                         ? "00:00:00"
                                  : m_raceTimes == RaceTimes::None                                                ? "--:--:--"
                                  : m_raceTimes == RaceTimes::FirstHeats                                          ? raceTimeOf(1)
                                  : m_raceTimes == RaceTimes::OwnScheduled                                        ? scheduledOf(step.name)
                                  : m_raceTimes == RaceTimes::OneForTheHeats && !finalsOwn                        ? QByteArray("12:00:12")
                                                                                                                  : "";
        const QByteArray start = step.noStart || m_raceTimes == RaceTimes::None ? QByteArray()
                                 : m_raceTimes == RaceTimes::FirstHeats         ? startOf(1)
                                 : !shared.isEmpty()                            ? shared + ".0000"
                                                                                : startOf(step.heat, step.corrected);
        const bool own = m_raceTimes == RaceTimes::OwnOfEachHeat || m_raceTimes == RaceTimes::AsStartTimes || finalsOwn;
        const QByteArray raceTime = step.raceTime ? QByteArray(step.raceTime) : !shared.isEmpty() ? shared : own ? raceTimeOf(step.heat) : QByteArray();
        const int raceNo = load(name.toLatin1().constData(), fileWithNumbers(mode, withNumbers, step.lines, start, raceTime), second);
        dialogs.acceptNotes(false);
        EXPECT_EQ(program(raceNo), where == Neither || where == ToJoined ? 0 : programs[where]);
        EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), where == Neither ? eif::RaceNew : eif::RaceMatched);
        EXPECT_EQ(raceColumn(raceNo, "MATCH").toInt() == eif::MatchJoin, where == ToJoined);
        // Where it went, or why it waits; besides, on a heat whose line the operator corrected, what it took of the
        // operator's corrections and the lines whose corrections it did not take.
        const QString newCopy = q("The new copy \"") + copyName(raceNo) + q("\"");
        const QString wentTo = where == ToJoined ? joinedRaceText() : where == Neither ? QString() : rowText(programs[where]);
        std::vector<ui::BoxRequest> notes;
        for (auto box = dialogs.boxes().begin() + std::ptrdiff_t(before); box != dialogs.boxes().end(); ++box)
            if (where == Neither || !box->text.startsWith(newCopy + q(" on ") + wentTo + q(" ")))
                notes.push_back(*box);
        if (where == Neither) {
            EXPECT_EQ(notes.size(), 1u);
            for (const ui::BoxRequest& note : notes)
                EXPECT_EQ(note.text.endsWith(q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat"
                                               " whose result it is.")),
                          (step.again & modeBit(mode, withNumbers)) != 0)
                    << note.text.toStdString();
            for (const ui::BoxRequest& note : notes)
                EXPECT_TRUE(note.text.startsWith(newCopy + q(" was not linked: "))
                            && (note.text.endsWith(q(". Link it by hand to the heat whose result it is."))
                                || note.text.endsWith(q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand"
                                                        " to the heat whose result it is."))))
                    << note.text.toStdString();
        } else {
            EXPECT_LE(notes.size(), 1u);
            for (const ui::BoxRequest& note : notes)
                EXPECT_TRUE(note.text.startsWith(newCopy + q(" was linked to ") + wentTo)) << note.text.toStdString();
        }
        EXPECT_EQ(makeMonitor()->linkWaitingRaces(), 0);
        EXPECT_EQ(program(raceNo), where == Neither || where == ToJoined ? 0 : programs[where]);
        EXPECT_EQ(raceColumn(raceNo, "MATCH").toInt() == eif::MatchJoin, where == ToJoined);
        return raceNo;
    }
    // The time the heat (or the final) is scheduled at, heats scheduled apart.
    static QByteArray scheduledOf(int heat) { return heat == kFinal ? "15:00:00" : heat == 2 ? "12:10:00" : heat == 3 ? "12:20:00" : "12:00:00"; }
    // Heats 2 and 3 scheduled ten and twenty minutes after heat 1, or every heat at 12:00.
    void scheduleApart(bool apart)
    {
        for (const int heat : {2, 3})
            poke(q("update PROGRAM set THETIME = :T where PROGRAMNO = :P"),
                 {{q("T"), apart ? q(heat == 2 ? "12:10:00" : "12:20:00") : q("12:00:00")}, {q("P"), programs[heat]}});
        refresh();
    }
    // The race joined over heats 1 and 2 as the notes name it.
    QString joinedRaceText() { return q("the race joined over ") + rowText(programs[1]) + q(" and ") + rowText(programs[2]); }
    // The operator joins the copy over heats 1 and 2 and gives each of its places the athlete of the line's number.
    void joinOverHeats1And2(int raceNo, const TStep& posted)
    {
        const std::vector<TEvent> events = ZEifJoinCandidates(raceNo);
        std::vector<bool> ticked;
        for (const TEvent& row : events)
            ticked.push_back(row.programNo == programs[1] || row.programNo == programs[2]);
        dialogs.acceptNotes(true);
        ASSERT_TRUE(ZEifWriteJoins(raceNo, program(raceNo), events, ticked));
        dialogs.acceptNotes(false);
        poke(q("delete from EIF_JOIN_RANK where RACENO = :R"), {{q("R"), raceNo}});
        for (const TRaceLine& line : posted.lines) {
            ASSERT_GT(q(line.place).toInt(), 0) << "the operator joins a file of placed lines";
            poke(q("insert into EIF_JOIN_RANK (JOINRANKNO, RACENO, PLACE, PROGRAMNO, ATHLETENO, DISQ_STATUS)"
                   " values (:K, :R, :L, :P, :A, 0)"),
                 {{q("K"), nextKey()}, {q("R"), raceNo}, {q("L"), q(line.place).toInt()},
                  {q("P"), programs[line.number / 1000 == 1 ? 1 : 2]}, {q("A"), athleteOf(line.number)}});
        }
        refresh();
    }
    // The joined import of the copy over heats 1 and 2: each runner's line on the athlete of its place, in both heats,
    // at the place of the race run as one.
    void importJoined(int raceNo, const TStep& posted, std::map<int, std::string>& expected)
    {
        if (raceColumn(raceNo, "STATUS").toInt() == eif::RaceImported)
            dialogs.expect(q("The file was already imported !\r\rDo you import it AGAIN."), Button::Yes);
        else
            dialogs.expect(q("Import the 2 Events of the joined results-file ?"), Button::Yes);
        dialogs.expectPrefix(QString());
        ASSERT_TRUE(ZEifImportJoinedRace(raceNo));
        EXPECT_TRUE(dialogs.allUsed());
        refresh();
        for (const int heat : {1, 2})
            expected[heat] = rowsOf(numbersOf(heat), posted.lines);
    }
    // The operator links the copy by hand to its heat where it is not there, and imports it: its heat's starters
    // hold its lines. Lines that give neither position nor number go to nobody.
    void importIntoItsHeat(int raceNo, const TStep& step, bool withNumbers, std::map<int, std::string>& expected)
    {
        if (!withNumbers && std::any_of(step.lines.begin(), step.lines.end(), [](const TRaceLine& l) { return l.position == 0; }))
            return;
        if (step.joined) {
            if (raceColumn(raceNo, "MATCH").toInt() != eif::MatchJoin)
                joinOverHeats1And2(raceNo, step);
            importJoined(raceNo, step, expected);
            return;
        }
        if (program(raceNo) != programs[step.heat]) {
            dialogs.acceptNotes(true);
            ASSERT_TRUE(ZEifLinkByHand(raceNo, programs[step.heat]));
            dialogs.acceptNotes(false);
        }
        importAll(raceNo, step.heat);
        std::vector<TRaceLine> lines = step.lines;
        for (TRaceLine& line : lines)
            line.number = withNumbers ? line.number : 0;
        expected[step.heat] = rowsOf(numbersOf(step.heat), lines);
    }
    // The operator sets the status on the copy's line at the place, as Edit Athletes does for a copy keyed by athletes
    // and Edit Lanes (the line's own lane kept) for one keyed by lanes, and imports the copy into its heat again: that
    // starter's row holds the status now, the others what they held.
    void editAndImport(int raceNo, const TStep& posted, const TStep& step, std::map<int, std::string>& expected)
    {
        const auto line = std::find_if(posted.lines.begin(), posted.lines.end(), [&](const TRaceLine& l) { return q(l.place) == n(step.place); });
        ASSERT_NE(line, posted.lines.end());
        ASSERT_EQ(program(raceNo), programs[posted.heat]);
        if (raceColumn(raceNo, "ASSIGN_ATH_OR_LANE").toInt() == eif::AssignAthletes)
            ASSERT_TRUE(ZEifSetRankStatus(raceNo, lineAt(raceNo, step.place), step.status));
        else
            ASSERT_TRUE(ZEifSetRankLaneAndStatus(raceNo, lineAt(raceNo, step.place), line->position, step.status));
        refresh();
        importAll(raceNo, posted.heat);
        // The heats' starters are known by their numbers in every mode.
        const QString runner = n(line->number) + QLatin1Char(':');
        const QString row = runner + q(line->place) + QLatin1Char('/') + q(line->performance).rightJustified(8, QLatin1Char('0'))
                            + QLatin1Char('/') + n(step.status);
        QStringList rows = QString::fromStdString(expected[posted.heat]).split(QLatin1Char(' '));
        for (QString& token : rows)
            if (token.startsWith(runner))
                token = row;
        expected[posted.heat] = rows.join(QLatin1Char(' ')).toStdString();
    }
    // A run of another kind left the copy waiting for its link: the monitor's look leaves it where it is.
    void lookAtWaiting(int raceNo)
    {
        const int was = program(raceNo);
        if (was == 0)
            poke(q("update EIF_RACE set C_RUN_IN_LANES = null where RACENO = :R"), {{q("R"), raceNo}});
        refresh();
        dialogs.acceptNotes(true);
        EXPECT_EQ(makeMonitor()->linkWaitingRaces(), 0);
        dialogs.acceptNotes(false);
        EXPECT_EQ(program(raceNo), was);
    }
    // The competitor numbers of the heat's starters, ascending.
    std::vector<int> numbersOf(int heat)
    {
        std::vector<int> numbers;
        for (const QString& number : peek(q("select list(NUMBER, ' ') from (select a.NUMBER from HEATPART h join ATHLETE a"
                                             " on a.ATHLETENO = h.ATHLETENO where h.EVENTNO = :E and h.HEATNO = :H"
                                             " order by h.ATHLETENO)"),
                                          {{q("E"), event}, {q("H"), heat}})
                                         .toString()
                                         .split(QLatin1Char(' '), Qt::SkipEmptyParts))
            numbers.push_back(number.toInt());
        return numbers;
    }
    // What the final's starters hold: nothing before its own result is imported.
    int finalResults()
    {
        return peek(q("select count(*) from PARTICIPATE where EVENTNO = :E and (coalesce(E_PLACE, 0) > 0"
                      " or coalesce(PERFORMANCE, '') <> '' or coalesce(DISQ_STATUS, 0) > 0)"),
                    {{q("E"), event}})
            .toInt();
    }
    // What the event's other heats keep before a sequence's first step: nothing, or heat 3's own file at its own time
    // (heat3KeepsItsOwnFile), so that a time of day no other heat gives tells the heats apart from the first step.
    enum class Before { Nothing, Heat3sOwnFile };
    // Runs each sequence in modes 1, 2 and 3 without numbers and in mode 3 with numbers. After every step each heat's
    // starters hold their own heat's last imported result and nothing else, and the final's nothing.
    void runSequences(const std::vector<TSequence>& sequences, Before before = Before::Nothing)
    {
        for (const auto& [mode, withNumbers] : kModesWithAndWithoutNumbers) {
            int second = mode * 1000 + (withNumbers ? 500 : 0);
            for (const TSequence& sequence : sequences) {
                SCOPED_TRACE(std::to_string(mode) + (withNumbers ? " with numbers: " : ": ") + sequence.what);
                startDay(mode);
                m_raceTimes = sequence.raceTimes;
                scheduleApart(m_raceTimes == RaceTimes::FirstScheduled || m_raceTimes == RaceTimes::FirstHeats
                              || m_raceTimes == RaceTimes::OwnScheduled);
                if (before == Before::Heat3sOwnFile)
                    heat3KeepsItsOwnFile(mode, second += 10);
                std::map<int, std::string> expected{{1, rowsOf(numbersOf(1), {})}, {2, rowsOf(numbersOf(2), {})},
                                                    {3, rowsOf(numbersOf(3), {})}};
                std::vector<int> copies;
                std::vector<const TStep*> postedSteps;
                for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
                    const TStep& step = sequence.steps[i];
                    SCOPED_TRACE("step " + std::to_string(i));
                    switch (step.kind) {
                    case TStep::Post:
                        copies.push_back(postCopy(mode, withNumbers, step, second += 10));
                        postedSteps.push_back(&step);
                        if (step.import)
                            importIntoItsHeat(copies.back(), step, withNumbers, expected);
                        break;
                    case TStep::Edit:
                        editAndImport(copies.at(step.copy), *postedSteps.at(step.copy), step, expected);
                        break;
                    case TStep::Link:
                        ASSERT_TRUE(ZEifLinkByHand(copies.at(step.copy), programs[step.heat]));
                        break;
                    case TStep::Duplicates:
                        // Replaced in the duplicates dialog of the heat it is on.
                        ASSERT_TRUE(ZEifWriteDuplicateMarks(program(copies.at(step.copy)),
                                                            {{copies.at(step.copy), raceColumn(copies.at(step.copy), "STATUS").toInt(),
                                                              eif::RaceReplaced, -1}}));
                        break;
                    case TStep::Ignore:
                    case TStep::Replace:
                        if (step.onlyOn == 0 || program(copies.at(step.copy)) == programs[step.onlyOn]) {
                            // As the screen does it: Ignore unlinks the copy; Replace leaves it linked.
                            if (step.kind == TStep::Ignore)
                                ASSERT_TRUE(ZEifDisconnectRace(copies.at(step.copy)));
                            ASSERT_TRUE(ZEifSetRaceStatus(copies.at(step.copy),
                                                          step.kind == TStep::Ignore ? eif::RaceIgnore : eif::RaceReplaced));
                        }
                        break;
                    case TStep::Look:
                        lookAtWaiting(copies.at(step.copy));
                        break;
                    case TStep::Join:
                        joinOverHeats1And2(copies.at(step.copy), *postedSteps.at(step.copy));
                        importJoined(copies.at(step.copy), *postedSteps.at(step.copy), expected);
                        break;
                    case TStep::Unjoin: {
                        const std::vector<TEvent> events = ZEifJoinCandidates(copies.at(step.copy));
                        const int was = raceColumn(copies.at(step.copy), "STATUS").toInt();
                        ASSERT_TRUE(ZEifWriteJoins(copies.at(step.copy), program(copies.at(step.copy)), events,
                                                   std::vector<bool>(events.size(), false)));
                        EXPECT_EQ(ZEifJoinCount(copies.at(step.copy)), 0);
                        // A copy the operator set aside stays set aside: removing joins is no link.
                        if (was == eif::RaceIgnore || was == eif::RaceReplaced)
                            EXPECT_EQ(raceColumn(copies.at(step.copy), "STATUS").toInt(), was);
                        break;
                    }
                    case TStep::Copied:
                        // Its keys and what this program kept of it are another database's now.
                        poke(q("update EIF_RACE set OLDNO = 4711 where RACENO = :R"), {{q("R"), copies.at(step.copy)}});
                        poke(q("update EIF_RANK set OLDNO = 9000 + RANKNO, ATH_OR_LANE = 8000 + PLACE where RACENO = :R"),
                             {{q("R"), copies.at(step.copy)}});
                        break;
                    }
                    refresh();
                    for (const int heat : {1, 2, 3})
                        EXPECT_EQ(heatRows(heat, true).toStdString(), expected[heat]) << "heat " << heat;
                    EXPECT_EQ(finalResults(), 0);
                }
                EXPECT_TRUE(dialogs.allUsed());
                EXPECT_TRUE(rawErrors().isEmpty());
            }
        }
    }
};

// Heat 2's result and the timing system's re-saves of it; heat 1's disqualified winner; heat 3's.
const std::vector<TRaceLine> kHeat2WinnerOnly{kHeat2Winner};
const std::vector<TRaceLine> kHeat2FirstTwo{kHeat2Winner, kHeat2Second};
const std::vector<TRaceLine> kHeat2StartCorrected{{"1", 7002, 2, "4:01.14"}, {"2", 7001, 1, "4:02.24"}, {"3", 7004, 4, "4:03.34"},
                                                  {"4", 7003, 3, "4:04.44"}};
const std::vector<TRaceLine> kHeat2BadRead{kHeat2Winner, {"2", 7001, 1, "4:02.90"}, {"3", 7004, 4, "4:03.80"}, {"4", 7003, 3, "4:05.30"}};
const std::vector<TRaceLine> kHeat2TwoLate{kHeat2Winner, {"2", 7001, 1, "4:02.25"}, {"3", 7003, 3, "4:03.35"}};
const std::vector<TRaceLine> kHeat2ReadAgainBy2{kHeat2Winner, kHeat2Second, {"3", 7004, 4, "4:03.32"}, {"4", 7003, 3, "4:04.40"}};
const std::vector<TRaceLine> kHeat2LaneWrong{kHeat2Winner, kHeat2Second, {"3", 7004, 5, "4:03.30"}, {"4", 7003, 3, "4:04.40"}};
const std::vector<TRaceLine> kHeat1Disqualified{{"DQ", 1703, 3, ""}, {"1", 1701, 1, "4:00.20"}, {"2", 1702, 2, "4:00.30"}};
const std::vector<TRaceLine> kHeat3{{"1", 7101, 1, "3:59.10"}, {"2", 7102, 2, "3:59.80"}, {"3", 7103, 3, "4:00.60"}};
// Hand times to a tenth: heat 2's first two places, heat 1 with the same positions and times, heat 2's whole.
const std::vector<TRaceLine> kHeat2HandPart{{"1", 7002, 2, "4:01.2"}, {"2", 7003, 3, "4:01.5"}};
const std::vector<TRaceLine> kHeat1Hand{{"1", 1702, 2, "4:01.2"}, {"2", 1703, 3, "4:01.5"}, {"3", 1701, 1, "4:02.0"}};
const std::vector<TRaceLine> kHeat2Hand{{"1", 7002, 2, "4:01.2"}, {"2", 7003, 3, "4:01.5"}, {"3", 7001, 1, "4:02.3"},
                                        {"4", 7004, 4, "4:02.8"}};
// The final's winner, in heat 1's winning time, and the final's whole result.
const std::vector<TRaceLine> kFinalWinner{{"1", 1703, 3, "4:00.10"}};
const std::vector<TRaceLine> kFinalWhole{{"1", 1703, 3, "4:00.10"}, {"2", 7002, 2, "4:00.90"}, {"3", 7101, 1, "4:01.50"}};
// A long race without positions: its lines give no lane, and no number but in the mode with numbers.
const std::vector<TRaceLine> kHeat2NamelessPart{{"1", 7002, 0, "4:01.10"}, {"2", 7001, 0, "4:02.20"}};
const std::vector<TRaceLine> kHeat1Nameless{{"1", 1703, 0, "3:58.10"}, {"2", 1702, 0, "4:01.10"}, {"3", 1701, 0, "4:02.20"}};
const std::vector<TRaceLine> kHeat2Nameless{{"1", 7002, 0, "4:01.10"}, {"2", 7001, 0, "4:02.20"}, {"3", 7004, 0, "4:03.30"},
                                            {"DNF", 7003, 0, ""}};

// Copies of a race saved again and again under one name, in every mode, that the last rule let onto another heat,
// each beside its own heat's sound re-save: a copy goes to a heat by itself only where the copies kept there show
// that it is that race again (and no other heat's do); otherwise it waits for the operator, who links it by hand.
// Through the monitor's poll and its look for waiting races, the link by hand, Ignore and Replace, and the import:
// after each step no athlete holds another heat's result.
TEST_F(CopiesOfARace, ACopyGoesToAHeatByItselfOnlyOnPositiveEvidence)
{
    // Heat 2's result sharing heat 1's first two lines (positions and times), the others 0.65 s and more apart; and
    // its re-save with its winner disqualified. The same to a tenth.
    const std::vector<TRaceLine> heat2SharingHeat1{{"1", 7003, 3, "4:00.10"}, {"2", 7001, 1, "4:00.20"}, {"3", 7004, 4, "4:00.95"},
                                                   {"4", 7002, 2, "4:01.05"}};
    const std::vector<TRaceLine> heat2SharingHeat1Dq{{"DQ", 7003, 3, ""}, {"1", 7001, 1, "4:00.20"}, {"2", 7004, 4, "4:00.95"},
                                                     {"3", 7002, 2, "4:01.05"}};
    const std::vector<TRaceLine> heat1Tenths{{"1", 1703, 3, "4:00.1"}, {"2", 1701, 1, "4:00.2"}, {"3", 1702, 2, "4:00.3"}};
    const std::vector<TRaceLine> heat2SharingTenths{{"1", 7003, 3, "4:00.1"}, {"2", 7001, 1, "4:00.2"}, {"3", 7004, 4, "4:00.9"},
                                                    {"4", 7002, 2, "4:01.0"}};
    const std::vector<TRaceLine> heat1ReadAgain{{"1", 1703, 3, "4:00.10"}, {"2", 1701, 1, "4:00.22"}, {"3", 1702, 2, "4:00.30"}};
    // Heat 2 in lanes 1, 2, 4 and 3, and heat 3's first three 0.1 s faster in lanes 1 to 3; heat 2's start corrected.
    const std::vector<TRaceLine> heat2Lanes{{"1", 7001, 1, "4:00.20"}, {"2", 7002, 2, "4:00.30"}, {"3", 7004, 4, "4:00.35"},
                                            {"4", 7003, 3, "4:00.40"}};
    const std::vector<TRaceLine> heat3Faster{{"1", 7101, 1, "4:00.10"}, {"2", 7102, 2, "4:00.20"}, {"3", 7103, 3, "4:00.30"}};
    const std::vector<TRaceLine> heat2LanesLater{{"1", 7001, 1, "4:00.24"}, {"2", 7002, 2, "4:00.34"}, {"3", 7004, 4, "4:00.39"},
                                                 {"4", 7003, 3, "4:00.44"}};
    const std::vector<TRaceLine> heat1Winner{{"1", 1703, 3, "4:00.10"}};
    const std::vector<TRaceLine> finalFasterWinner{{"1", 1703, 3, "3:58.50"}};
    const std::vector<TRaceLine> heat2WinnerOut{{"DQ", 7002, 2, ""}, kHeat2Second, {"2", 7004, 4, "4:03.30"}, {"3", 7003, 3, "4:04.40"}};
    runSequences({
        {"heat 1's winner, then heat 2's whole result, then heat 1's",
         {posted(heat1Winner, 1, ToHeat1, ToHeat1), posted(kHeat2Four, 2, Neither, Neither), posted(kHeat1Apart, 1, Neither, ToHeat1)}},
        {"heat 1's winner, then heat 2's", {posted(heat1Winner, 1, ToHeat1, ToHeat1), postedOnly(kHeat2WinnerOnly, 2, Neither, Neither)}},
        {"heat 1, heat 2 sharing two of its lines, heat 2's disqualification, heat 1 read again",
         {posted(kHeat1Apart, 1, ToHeat1, ToHeat1), posted(heat2SharingHeat1, 2, Neither, Neither),
          posted(heat2SharingHeat1Dq, 2, ToHeat2, ToHeat2), posted(heat1ReadAgain, 1, ToHeat1, ToHeat1)},
         RaceTimes::OwnOfEachHeat},
        {"heat 1 to a tenth, heat 2 sharing two of its lines",
         {postedOnly(heat1Tenths, 1, ToHeat1, ToHeat1), postedOnly(heat2SharingTenths, 2, Neither, Neither)}},
        {"heat 1, the final's winner, heat 1 disqualified, heat 2's winner",
         {posted(kHeat1Apart, 1, ToHeat1, ToHeat1), postedOnly(finalFasterWinner, kFinal, Neither, Neither),
          posted(kHeat1Disqualified, 1, ToHeat1, ToHeat1), postedOnly(kHeat2WinnerOnly, 2, Neither, Neither)}},
        {"heat 2 on heat 1 by its name and ignored, its same bytes again, then heat 1",
         {postedOnly(kHeat2Four, 2, ToHeat1, ToHeat1), setAside(TStep::Ignore, 0), again(posted(kHeat2Four, 2, Neither, Neither)),
          posted(kHeat1Apart, 1, Neither, Neither), posted(kHeat1Disqualified, 1, ToHeat1, ToHeat1)},
         RaceTimes::OwnOfEachHeat},
        {"heat 2 linked by hand and ignored, its disqualification under heat 1's name, then heat 1",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), setAside(TStep::Ignore, 0), again(posted(heat2WinnerOut, 2, Neither, Neither)),
          posted(kHeat1Apart, 1, Neither, Neither)}},
        {"heat 2 linked by hand and replaced, its disqualification under heat 1's name, then heat 1",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), setAside(TStep::Replace, 0), again(posted(heat2WinnerOut, 2, Neither, Neither)),
          posted(kHeat1Apart, 1, Neither, Neither)}},
        {"heat 2, heat 3's first places 0.1 s faster in its lanes, heat 2 with its start corrected",
         {posted(heat2Lanes, 2, ToHeat1, ToHeat1), postedOnly(heat3Faster, 3, Neither, Neither),
          startCorrected(40, posted(heat2LanesLater, 2, Neither, ToHeat2, ToHeat2))}},
    }, Before::Heat3sOwnFile);
}

// The sound re-saves of a race: each follows its copy to its heat where the lines leave no doubt; where they cannot
// tell (a thin part, hand times, a start correction that only the Finish Lynx start time or competitor numbers can
// confirm), or another race's copy holds the heat, it waits.
TEST_F(CopiesOfARace, ASoundReSaveFollowsItsRaceWhereTheLinesLeaveNoDoubt)
{
    const std::vector<TRaceLine> readAgainBy4{kHeat2Winner, kHeat2Second, {"3", 7004, 4, "4:03.34"}, {"4", 7003, 3, "4:04.40"}};
    const std::vector<TRaceLine> correctedAndReadAgain{{"1", 7002, 2, "4:01.14"}, {"2", 7001, 1, "4:02.24"}, {"3", 7004, 4, "4:03.37"},
                                                       {"4", 7003, 3, "4:04.44"}};
    const std::vector<TRaceLine> dqAndReadAgain{{"DQ", 7002, 2, ""}, kHeat2Second, {"2", 7004, 4, "4:03.33"}, {"3", 7003, 3, "4:04.40"}};
    const std::vector<TRaceLine> namelessFour{{"1", 7002, 0, "4:01.10"}, {"2", 7001, 0, "4:02.20"}, {"3", 7004, 0, "4:03.30"},
                                              {"4", 7003, 0, "4:04.40"}};
    const std::vector<TRaceLine> namelessLaterWithDnf{{"1", 7002, 0, "4:01.14"}, {"2", 7001, 0, "4:02.24"}, {"DNF", 7004, 0, ""},
                                                      {"3", 7003, 0, "4:04.44"}};
    const std::vector<TRaceLine> runnerMissed{kHeat2Winner, {"2", 7004, 4, "4:03.30"}, {"3", 7003, 3, "4:04.40"}};
    const std::vector<TRaceLine> timeCorrected{kHeat2Winner, kHeat2Second, {"3", 7004, 4, "4:03.30"}, {"4", 7003, 3, "4:04.10"}};
    const std::vector<TRaceLine> timeCorrectedDq{{"DQ", 7002, 2, ""}, kHeat2Second, {"2", 7004, 4, "4:03.30"}, {"3", 7003, 3, "4:04.10"}};
    const std::vector<TRaceLine> partReadWrong{kHeat2Winner, {"2", 7001, 1, "4:02.30"}};
    runSequences({
        {"a time read again by 0.04 in a whole", {posted(kHeat2Four, 2, ToHeat1, ToHeat1), posted(readAgainBy4, 2, ToHeat2, ToHeat2)}},
        {"the start corrected and a time read again",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), startCorrected(40, posted(correctedAndReadAgain, 2, Neither, ToHeat2, ToHeat2))}},
        {"a disqualification and a time read again by 0.03", {posted(kHeat2Four, 2, ToHeat1, ToHeat1), posted(dqAndReadAgain, 2, ToHeat2, ToHeat2)}},
        // Without numbers nothing of it is imported: it stays where its name sent it, and so does its re-save.
        {"a long race without positions with its start corrected and a runner out",
         {posted(namelessFour, 2, ToHeat1, ToHeat1), startCorrected(40, posted(namelessLaterWithDnf, 2, Neither, ToHeat2, ToHeat1))}},
        {"a runner missed and found when the photo was read again",
         {posted(runnerMissed, 2, ToHeat1, ToHeat1), posted(kHeat2Four, 2, ToHeat2, ToHeat2)}},
        {"its first places linked by hand, then the whole with a runner found among them",
         {posted({kHeat2Winner, {"2", 7004, 4, "4:03.30"}}, 2, ToHeat1, ToHeat1), posted(kHeat2Four, 2, ToHeat2, ToHeat2)}},
        {"the same bytes again, its race copied from another database",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), copied(0), posted(kHeat2Four, 2, ToHeat2, ToHeat2)}},
        {"a time corrected and linked by hand, then saved again",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), posted(timeCorrected, 2, Neither, Neither), posted(timeCorrectedDq, 2, ToHeat2, ToHeat2)}},
        {"a part read wrong, the whole linked by hand, then the whole saved again",
         {posted(partReadWrong, 2, ToHeat1, ToHeat1), posted(kHeat2Four, 2, Neither, Neither), posted(kHeat2ReadAgainBy2, 2, ToHeat2, ToHeat2)}},
        // Heat 2's first copy comes under heat 1's name; the operator links it by hand to heat 2.
        {"heat 2 saved again in part, then heat 1 sharing that part",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), postedOnly(kHeat2FirstTwo, 2, ToHeat2, ToHeat2),
          posted(kHeat1SharingTwo, 1, Neither, Neither), posted(kHeat2Four, 2, ToHeat2, ToHeat2)}},
        {"heat 2 saved again in part and replaced, then heat 1 sharing that part",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), postedOnly(kHeat2FirstTwo, 2, ToHeat2, ToHeat2), setAside(TStep::Replace, 1),
          posted(kHeat1SharingTwo, 1, Neither, Neither), posted(kHeat2Four, 2, ToHeat2, ToHeat2)}},
        {"heat 2's bad read ignored, then heat 2 saved again",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), postedOnly(kHeat2BadRead, 2, Neither, Neither), link(1, 2),
          setAside(TStep::Ignore, 1), posted(kHeat2Four, 2, ToHeat2, ToHeat2)}},
        {"heat 2's bad read replaced, then heat 2 saved again",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), postedOnly(kHeat2BadRead, 2, Neither, Neither), link(1, 2),
          setAside(TStep::Replace, 1), posted(kHeat2Four, 2, ToHeat2, ToHeat2)}},
        // Without numbers heat 1's result coincides with heat 2's part, which the operator sets aside; its start
        // time tells them apart in Finish Lynx.
        {"heat 1 set aside on heat 2, then heat 2's whole result",
         {postedOnly(kHeat2FirstTwo, 2, ToHeat1, ToHeat1), link(0, 2), postedOnly(kHeat1SharingTwo, 1, ToHeat2, Neither, Neither),
          setAside(TStep::Ignore, 1, 2), posted(kHeat2Four, 2, ToHeat2, ToHeat2),
          againIn(kTimeTronics | kSprintTimer, posted(kHeat1SharingTwo, 1, Neither, Neither))}},
        {"heat 2 saved again with its start corrected, then heat 1",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), startCorrected(40, posted(kHeat2StartCorrected, 2, Neither, ToHeat2, ToHeat2)),
          posted(kHeat1Apart, 1, Neither, Neither)}},
        {"heat 2 saved again with two of three times late",
         {posted(kHeat2FirstThree, 2, ToHeat1, ToHeat1), posted(kHeat2TwoLate, 2, Neither, Neither), posted(kHeat1Apart, 1, Neither, Neither)}},
        {"heat 2 saved again with a time read again by two hundredths",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), posted(kHeat2ReadAgainBy2, 2, ToHeat2, ToHeat2)}},
        {"heat 2 saved again with a lane corrected", {posted(kHeat2LaneWrong, 2, ToHeat1, ToHeat1), posted(kHeat2Four, 2, ToHeat2, ToHeat2)}},
        {"hand times of heat 2's first places, then heat 1 and heat 2",
         {postedOnly(kHeat2HandPart, 2, ToHeat1, ToHeat1), link(0, 2), postedOnly(kHeat1Hand, 1, Neither, Neither),
          postedOnly(kHeat2Hand, 2, Neither, ToHeat2)}},
        // A number runs in several rounds: heat 1's runners are not the final's starters.
        {"the final's winner, then heat 1 with that winner, then the final",
         {postedOnly(kFinalWinner, CopiesOfARace::kFinal, ToHeat1, ToHeat1), link(0, CopiesOfARace::kFinal),
          posted(kHeat1Apart, 1, Neither, Neither), postedOnly(kFinalWhole, CopiesOfARace::kFinal, Neither, ToFinal)}},
        {"lines without positions: heat 2's part, then heat 1 with its times, then heat 2",
         {postedOnly(kHeat2NamelessPart, 2, ToHeat1, ToHeat1), link(0, 2), posted(kHeat1Nameless, 1, Neither, Neither),
          posted(kHeat2Nameless, 2, ToHeat2, ToHeat2)}},
        // Heat 1's winner came under heat 2's name and was linked by hand to heat 1.
        {"heat 1's winner under heat 2's name linked by hand, then each heat under its own name",
         {under(2, postedOnly({{"1", 1703, 3, "4:00.10"}}, 1, ToHeat2, ToHeat2)), link(0, 1), posted(kHeat1Apart, 1, Neither, ToHeat1),
          under(2, posted(kHeat2Four, 2, Neither, Neither)), under(2, posted(kHeat2ReadAgainBy2, 2, ToHeat2, ToHeat2))}},
        // The timing system's heat not moved on: heat 2's and heat 3's results under heat 1's name.
        {"heat 1, then heat 2 under its name, then heat 1 again",
         {posted(kHeat1Apart, 1, ToHeat1, ToHeat1), posted(kHeat2Four, 2, Neither, Neither), posted(kHeat1Disqualified, 1, ToHeat1, ToHeat1)},
         RaceTimes::OwnOfEachHeat},
        {"heat 1, heat 2 and heat 3 under its name",
         {posted(kHeat1Apart, 1, ToHeat1, ToHeat1), posted(kHeat2Four, 2, Neither, Neither), posted(kHeat3, 3, Neither, Neither),
          posted(kHeat2Four, 2, ToHeat2, ToHeat2)}},
        // A copy left for the operator, its thin copy then ignored: the look leaves it, and its re-save waits with it,
        // naming the line of the thin copy it says again.
        {"a copy left for the operator, its thin copy ignored",
         {postedOnly(kHeat2WinnerOnly, 2, ToHeat1, ToHeat1), link(0, 2), postedOnly(kHeat2Four, 2, Neither, ToHeat2),
          setAside(TStep::Ignore, 0), look(1), againIn(kTimeTronics | kSprintTimer | kLynx, posted(kHeat2Four, 2, Neither, ToHeat2))}},
    }, Before::Heat3sOwnFile);
}

// Heats 1 and 2 of six runners each: 1701 to 1706 and 7001 to 7006 from positions 1 to 6.
class StartCorrections : public CopiesOfARace {
protected:
    void SetUp() override
    {
        CopiesOfARace::SetUp();
        for (const int number : {1704, 1705, 1706, 7005, 7006})
            addStarter(number, number / 1000 == 1 ? 1 : 2, number % 100);
        refresh();
    }
};

// Heat 1 of six to the hundredth, with its winner disqualified, and with its second's time read again.
const std::vector<TRaceLine> kHeat1Six{{"1", 1704, 4, "4:00.20"}, {"2", 1703, 3, "4:00.60"}, {"3", 1702, 2, "4:01.40"},
                                       {"4", 1706, 6, "4:02.60"}, {"5", 1705, 5, "4:03.70"}, {"6", 1701, 1, "4:04.90"}};
const std::vector<TRaceLine> kHeat1SixDq{{"DQ", 1704, 4, ""},         {"1", 1703, 3, "4:00.60"}, {"2", 1702, 2, "4:01.40"},
                                         {"3", 1706, 6, "4:02.60"}, {"4", 1705, 5, "4:03.70"}, {"5", 1701, 1, "4:04.90"}};
const std::vector<TRaceLine> kHeat1SixReadAgain{{"1", 1704, 4, "4:00.20"}, {"2", 1703, 3, "4:00.62"}, {"3", 1702, 2, "4:01.40"},
                                                {"4", 1706, 6, "4:02.60"}, {"5", 1705, 5, "4:03.70"}, {"6", 1701, 1, "4:04.90"}};
// Its winner's disqualification, read again.
const std::vector<TRaceLine> kHeat1SixDqReadAgain{{"DQ", 1704, 4, ""},         {"1", 1703, 3, "4:00.60"}, {"2", 1702, 2, "4:01.42"},
                                                  {"3", 1706, 6, "4:02.60"}, {"4", 1705, 5, "4:03.70"}, {"5", 1701, 1, "4:04.90"}};

// Heats seeded alike finish in the same order of positions, so another heat's race can look like a start correction
// of a heat's own: every line moved by one amount. Such a shift is fitted to the lines and is taken off only where the
// file confirms it (the Finish Lynx start time moved as much, or the same competitor numbers); elsewhere the moved
// lines tell nothing and the copy waits, as a heat's own start-corrected re-save then does. Hand times are never
// shifted, and a line without a runner is known only at its own place. Heat 2's files come under heat 1's name.
TEST_F(StartCorrections, AStartCorrectionIsTakenOnlyWhereTheFileConfirmsIt)
{
    // Heat 1 in hand times, and to the hundredth with its first three from positions 4, 3 and 2.
    const std::vector<TRaceLine> heat1Hand{{"1", 1704, 4, "4:00.2"}, {"2", 1705, 5, "4:00.6"}, {"3", 1703, 3, "4:01.4"},
                                           {"4", 1706, 6, "4:02.6"}, {"5", 1702, 2, "4:03.7"}, {"6", 1701, 1, "4:04.9"}};
    const std::vector<TRaceLine>& heat1 = kHeat1Six;
    // 1. Heat 2 in hand times, every line a tenth after heat 1's from the same position; its winner then disqualified.
    const std::vector<TRaceLine> heat2HandLater{{"1", 7004, 4, "4:00.3"}, {"2", 7005, 5, "4:00.7"}, {"3", 7003, 3, "4:01.5"},
                                                {"4", 7006, 6, "4:02.7"}, {"5", 7002, 2, "4:03.8"}, {"6", 7001, 1, "4:05.0"}};
    const std::vector<TRaceLine> heat2HandLaterDq{{"DQ", 7004, 4, ""},          {"1", 7005, 5, "4:00.7"}, {"2", 7003, 3, "4:01.5"},
                                                  {"3", 7006, 6, "4:02.7"}, {"4", 7002, 2, "4:03.8"}, {"5", 7001, 1, "4:05.0"}};
    // 2. Its first four places by hand.
    const std::vector<TRaceLine> heat2HandPart(heat2HandLater.begin(), heat2HandLater.begin() + 4);
    // 3. Heat 2's first three 0.30, 0.30 and 0.31 s after heat 1's first three; its whole; its start corrected.
    const std::vector<TRaceLine> heat2Part{{"1", 7004, 4, "4:00.50"}, {"2", 7003, 3, "4:00.90"}, {"3", 7002, 2, "4:01.71"}};
    const std::vector<TRaceLine> heat2Whole{{"1", 7004, 4, "4:00.50"}, {"2", 7003, 3, "4:00.90"}, {"3", 7002, 2, "4:01.71"},
                                            {"4", 7001, 1, "4:05.20"}};
    const std::vector<TRaceLine> heat2WholeLater{{"1", 7004, 4, "4:00.54"}, {"2", 7003, 3, "4:00.94"}, {"3", 7002, 2, "4:01.75"},
                                                 {"4", 7001, 1, "4:05.24"}};
    // 4. Heat 2, every line 0.47 s after heat 1's from the same position; then with its winner disqualified.
    const std::vector<TRaceLine> heat2Later{{"1", 7004, 4, "4:00.67"}, {"2", 7003, 3, "4:01.07"}, {"3", 7002, 2, "4:01.87"},
                                            {"4", 7001, 1, "4:05.37"}};
    const std::vector<TRaceLine> heat2LaterDq{{"DQ", 7004, 4, ""}, {"1", 7003, 3, "4:01.07"}, {"2", 7002, 2, "4:01.87"},
                                              {"3", 7001, 1, "4:05.37"}};
    // 5. A long race without positions: heat 1 with two runners out; heat 2's first three each 0.65 s after heat 1's
    // lines at places 1, 3 and 4; heat 2's whole, and with its start corrected.
    const std::vector<TRaceLine> heat1Nameless{{"1", 1703, 0, "4:01.10"}, {"2", 1705, 0, "4:01.50"}, {"3", 1701, 0, "4:01.80"},
                                               {"4", 1702, 0, "4:02.30"}, {"DNF", 1704, 0, ""}, {"DNF", 1706, 0, ""}};
    const std::vector<TRaceLine> heat2NamelessPart{{"1", 7002, 0, "4:01.75"}, {"2", 7001, 0, "4:02.45"}, {"3", 7004, 0, "4:02.95"}};
    const std::vector<TRaceLine> heat2NamelessWhole{{"1", 7002, 0, "4:01.75"}, {"2", 7001, 0, "4:02.45"}, {"3", 7004, 0, "4:02.95"},
                                                    {"DNF", 7003, 0, ""}};
    const std::vector<TRaceLine> heat2NamelessLater{{"1", 7002, 0, "4:01.79"}, {"2", 7001, 0, "4:02.49"}, {"3", 7004, 0, "4:02.99"},
                                                    {"DNF", 7003, 0, ""}};
    runSequences({
        {"hand times: heat 1, heat 2 a tenth after it, heat 2 disqualified, heat 2's same bytes again",
         {posted(heat1Hand, 1, ToHeat1, ToHeat1), posted(heat2HandLater, 2, Neither, Neither),
          posted(heat2HandLaterDq, 2, ToHeat2, ToHeat2), posted(heat2HandLater, 2, ToHeat2, ToHeat2)},
         RaceTimes::OwnOfEachHeat},
        {"hand times: heat 1, heat 2's first four places, then heat 2's whole",
         {posted(heat1Hand, 1, ToHeat1, ToHeat1), posted(heat2HandPart, 2, Neither, Neither), posted(heat2HandLater, 2, ToHeat2, ToHeat2)},
         RaceTimes::OwnOfEachHeat},
        {"heat 1, heat 2's first three 0.30 s after it, heat 2's whole, and with its start corrected",
         {posted(heat1, 1, ToHeat1, ToHeat1), posted(heat2Part, 2, Neither, Neither), posted(heat2Whole, 2, ToHeat2, ToHeat2),
          startCorrected(40, posted(heat2WholeLater, 2, Neither, ToHeat2, ToHeat2))},
         RaceTimes::OwnOfEachHeat},
        {"heat 1, heat 2 every line 0.47 s after it, then disqualified",
         {posted(heat1, 1, ToHeat1, ToHeat1), posted(heat2Later, 2, Neither, Neither), posted(heat2LaterDq, 2, ToHeat2, ToHeat2)},
         RaceTimes::OwnOfEachHeat},
        {"without positions: heat 1 with two out, heat 2's first three 0.65 s after three of its lines, heat 2's whole",
         {posted(heat1Nameless, 1, ToHeat1, ToHeat1), postedOnly(heat2NamelessPart, 2, Neither, Neither), link(1, 2),
          posted(heat2NamelessWhole, 2, ToHeat2, ToHeat2), startCorrected(40, posted(heat2NamelessLater, 2, Neither, ToHeat2, ToHeat2))},
         RaceTimes::OwnOfEachHeat},
    });
}

// The operator's decisions hold, and another heat is told apart by the race's own time. Each case beside its heat's
// own sound re-saves, under heat 1's name unless said:
// - a copy the operator set aside (Ignored, Replaced) whose same bytes come again waits, whatever else the heat
//   holds, also where the file's disqualification line comes after a placed line;
// - Time-Tronics and SprintTimer files whose race times are more than a second apart are never one race;
// - lines without a runner pair one with one, and status lines move them only in a whole saved again;
// - competitor numbers never confirm a start correction;
// - in a long race without positions a disqualification and two places swapped keep the race.
TEST_F(StartCorrections, TheOperatorsDecisionsHoldAndTheRaceTimeTellsHeatsApart)
{
    const std::vector<TRaceLine>& heat1 = kHeat1Six;
    const std::vector<TRaceLine>& heat1Dq = kHeat1SixDq;
    // The disqualification of its second, written where the runner finished, after the winner's line.
    const std::vector<TRaceLine> heat1SecondOut{{"1", 1704, 4, "4:00.20"}, {"DQ", 1703, 3, ""},        {"2", 1702, 2, "4:01.40"},
                                                {"3", 1706, 6, "4:02.60"}, {"4", 1705, 5, "4:03.70"}, {"5", 1701, 1, "4:04.90"}};
    const std::vector<TRaceLine>& heat1ReadAgain = kHeat1SixReadAgain;
    // Heat 2's first two places in heat 1's first two positions and times.
    const std::vector<TRaceLine> heat2FirstTwo{{"1", 7004, 4, "4:00.20"}, {"2", 7003, 3, "4:00.60"}};
    // A long race without positions: heat 1 with two runners out, another heat's first three sharing two of its times a
    // place further on.
    const std::vector<TRaceLine> heat1NamelessOut{{"1", 1701, 0, "4:01.10"}, {"2", 1702, 0, "4:01.45"}, {"3", 1703, 0, "4:01.80"},
                                                  {"4", 1704, 0, "4:02.30"}, {"DNF", 1705, 0, ""},         {"DNF", 1706, 0, ""}};
    const std::vector<TRaceLine> heat2NamelessPart{{"1", 7002, 0, "4:01.09"}, {"2", 7001, 0, "4:01.10"}, {"3", 7004, 0, "4:01.45"}};
    // Heat 1's six in the final, in the same order and positions, each 0.50 s faster; heat 1 with its start corrected.
    const std::vector<TRaceLine> finalFaster{{"1", 1704, 4, "3:59.70"}, {"2", 1703, 3, "4:00.10"}, {"3", 1702, 2, "4:00.90"},
                                             {"4", 1706, 6, "4:02.10"}, {"5", 1705, 5, "4:03.20"}, {"6", 1701, 1, "4:04.40"}};
    const std::vector<TRaceLine> heat1Later{{"1", 1704, 4, "4:00.24"}, {"2", 1703, 3, "4:00.64"}, {"3", 1702, 2, "4:01.44"},
                                            {"4", 1706, 6, "4:02.64"}, {"5", 1705, 5, "4:03.74"}, {"6", 1701, 1, "4:04.94"}};
    // Lines without a position among those with one: the runner at place 3 disqualified; the runner at place 1
    // swapped with the one at place 3 (the times stay with the places).
    const std::vector<TRaceLine> heat1Mixed{{"1", 1701, 1, "4:01.10"}, {"2", 1702, 2, "4:02.20"}, {"3", 1703, 0, "4:03.30"},
                                            {"4", 1704, 4, "4:04.40"}, {"5", 1705, 5, "4:05.50"}};
    const std::vector<TRaceLine> heat1MixedDq{{"DQ", 1703, 0, ""},         {"1", 1701, 1, "4:01.10"}, {"2", 1702, 2, "4:02.20"},
                                              {"3", 1704, 4, "4:04.40"}, {"4", 1705, 5, "4:05.50"}};
    const std::vector<TRaceLine> heat1FirstNameless{{"1", 1703, 0, "4:01.10"}, {"2", 1702, 2, "4:02.20"}, {"3", 1701, 1, "4:03.30"},
                                                    {"4", 1704, 4, "4:04.40"}};
    const std::vector<TRaceLine> heat1FirstSwapped{{"1", 1701, 1, "4:01.10"}, {"2", 1702, 2, "4:02.20"}, {"3", 1703, 0, "4:03.30"},
                                                   {"4", 1704, 4, "4:04.40"}};
    std::vector<TSequence> sequences{
        {"heat 1, its second's disqualification ignored, its same bytes again, heat 1 read again",
         {posted(heat1, 1, ToHeat1, ToHeat1), postedOnly(heat1SecondOut, 1, ToHeat1, ToHeat1), setAside(TStep::Ignore, 1),
          again(postedOnly(heat1SecondOut, 1, Neither, Neither)), setAside(TStep::Ignore, 2), posted(heat1ReadAgain, 1, ToHeat1, ToHeat1)}},
        {"heat 1, its disqualification, the first copy replaced, its same bytes again",
         {posted(heat1, 1, ToHeat1, ToHeat1), posted(heat1Dq, 1, ToHeat1, ToHeat1), setAside(TStep::Replace, 0),
          again(postedOnly(heat1, 1, Neither, Neither))}},
        {"heat 1, heat 2's first two places in its positions and times, heat 1 disqualified",
         {posted(heat1, 1, ToHeat1, ToHeat1), postedOnly(heat2FirstTwo, 2, ToHeat1, Neither, Neither),
          posted(heat1Dq, 1, ToHeat1, ToHeat1)}},
        {"the same, each file with its race time",
         {posted(heat1, 1, ToHeat1, ToHeat1), postedOnly(heat2FirstTwo, 2, Neither, Neither), posted(heat1Dq, 1, ToHeat1, ToHeat1)},
         RaceTimes::AsStartTimes},
        {"without positions: heat 1 with two out, another heat's first three sharing two of its times, heat 1 again",
         {posted(heat1NamelessOut, 1, ToHeat1, ToHeat1), postedOnly(heat2NamelessPart, 2, Neither, Neither),
          posted(heat1NamelessOut, 1, ToHeat1, ToHeat1)}},
        {"without start times: heat 1, its six in the final 0.50 s faster, heat 1 with its start corrected",
         {withoutStart(posted(heat1, 1, ToHeat1, ToHeat1)), withoutStart(postedOnly(finalFaster, kFinal, Neither, Neither)),
          withoutStart(postedOnly(heat1Later, 1, Neither, Neither)), withoutStart(posted(heat1Dq, 1, ToHeat1, ToHeat1))}},
        {"lines without a position among others: the runner at place 3 disqualified",
         {posted(heat1Mixed, 1, ToHeat1, ToHeat1), posted(heat1MixedDq, 1, ToHeat1, ToHeat1)}},
        {"lines without a position among others: places 1 and 3 swapped",
         {posted(heat1FirstNameless, 1, ToHeat1, ToHeat1), posted(heat1FirstSwapped, 1, ToHeat1, ToHeat1)}},
    };
    runSequences(sequences, Before::Heat3sOwnFile);
}

// A part lists fewer runners than the whole: the non-starters it lists (DNS) moved nobody up, so another heat's first
// places are weighed at their own places and wait, in either order; a heat's own part and whole with their
// non-starters, and a runner out besides, follow. Race times are apart the shorter way round the clock: a re-save
// written across midnight is that race again, and another heat two seconds after it is not.
TEST_F(StartCorrections, APartsNonStartersMoveNobodyAndRaceTimesMeetAcrossMidnight)
{
    // A long race without positions: heat 1's whole, and heat 2's first three listing its two non-starters, sharing
    // two of heat 1's times a place further on.
    const std::vector<TRaceLine> heat1Nameless{{"1", 1701, 0, "4:01.10"}, {"2", 1702, 0, "4:01.45"}, {"3", 1703, 0, "4:01.80"},
                                               {"4", 1704, 0, "4:02.30"}, {"5", 1705, 0, "4:03.00"}, {"6", 1706, 0, "4:03.50"}};
    const std::vector<TRaceLine> heat2PartNotStarted{{"1", 7002, 0, "4:01.45"}, {"2", 7001, 0, "4:01.80"}, {"3", 7004, 0, "4:02.29"},
                                                     {"DNS", 7005, 0, ""}, {"DNS", 7006, 0, ""}};
    const std::vector<TRaceLine> heat2PartOneNotStarted(heat2PartNotStarted.begin(), heat2PartNotStarted.begin() + 4);
    // Heat 1's own part and whole with its non-starter, and the whole with a runner out besides.
    const std::vector<TRaceLine> heat1PartNotStarted{{"1", 1701, 0, "4:01.10"}, {"2", 1702, 0, "4:01.45"}, {"3", 1703, 0, "4:01.80"},
                                                     {"DNS", 1706, 0, ""}};
    const std::vector<TRaceLine> heat1WholeNotStarted{{"1", 1701, 0, "4:01.10"}, {"2", 1702, 0, "4:01.45"}, {"3", 1703, 0, "4:01.80"},
                                                      {"4", 1704, 0, "4:02.30"}, {"5", 1705, 0, "4:03.00"}, {"DNS", 1706, 0, ""}};
    const std::vector<TRaceLine> heat1WholeOut{{"1", 1701, 0, "4:01.10"}, {"2", 1702, 0, "4:01.45"}, {"3", 1703, 0, "4:01.80"},
                                               {"4", 1705, 0, "4:03.00"}, {"DNF", 1704, 0, ""},         {"DNS", 1706, 0, ""}};
    const std::vector<TRaceLine>& heat1 = kHeat1Six;
    const std::vector<TRaceLine>& heat1Dq = kHeat1SixDq;
    const std::vector<TRaceLine> heat2FirstTwo{{"1", 7004, 4, "4:00.20"}, {"2", 7003, 3, "4:00.60"}};
    runSequences({
        {"without positions: heat 1, another heat's first three listing its two non-starters, heat 1 again",
         {posted(heat1Nameless, 1, ToHeat1, ToHeat1), postedOnly(heat2PartNotStarted, 2, Neither, Neither),
          posted(heat1Nameless, 1, ToHeat1, ToHeat1)}},
        {"without positions: heat 1, another heat's first three listing one non-starter",
         {posted(heat1Nameless, 1, ToHeat1, ToHeat1), postedOnly(heat2PartOneNotStarted, 2, Neither, Neither)}},
        {"without positions: another heat's first three with its non-starters linked by hand to it, then heat 1",
         {postedOnly(heat2PartNotStarted, 2, ToHeat1, ToHeat1), link(0, 2), posted(heat1Nameless, 1, Neither, Neither)}},
        {"without positions: heat 1's part and whole with its non-starter, then a runner out",
         {posted(heat1PartNotStarted, 1, ToHeat1, ToHeat1), posted(heat1WholeNotStarted, 1, ToHeat1, ToHeat1),
          posted(heat1WholeOut, 1, ToHeat1, ToHeat1)}},
        {"race times across midnight: heat 1, heat 2's first two in its positions and times, heat 1 disqualified",
         {at("23:59:59", posted(heat1, 1, ToHeat1, ToHeat1)), at("00:00:02", postedOnly(heat2FirstTwo, 2, Neither, Neither)),
          at("00:00:00", posted(heat1Dq, 1, ToHeat1, ToHeat1))},
         RaceTimes::AsStartTimes},
    }, Before::Heat3sOwnFile);
}

// Heat 2's first two, 7002 and 7001, run the final besides (in lanes 2 and 4).
class TwoRounds : public StartCorrections {
protected:
    void SetUp() override
    {
        StartCorrections::SetUp();
        poke(q("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE) values (:K, :M, :E, :A, 4)"),
             {{q("K"), nextKey()}, {q("M"), demo.meetingNo}, {q("E"), event}, {q("A"), athleteOf(7001)}});
        refresh();
    }
};

// The same athletes run the heats and the final, and may finish both in the same times: where a Finish Lynx file
// gives no start time, the number of an athlete who also starts in another round weighs less than a lane, so that a
// two-line part of another round never goes to a heat by itself, in either direction. A heat's own part of two such
// athletes then waits too; its part with a third, or with its start time, follows. Without numbers, a Finish Lynx
// part of two or three lanes without a start time waits as well.
TEST_F(TwoRounds, APartOfAnotherRoundWithTheSameAthletesWaits)
{
    // The final: 7002 in heat 2's winning time, 7001 0.01 s after its heat time.
    const std::vector<TRaceLine> finalWhole{{"1", 7002, 2, "4:01.10"}, {"2", 7001, 4, "4:02.21"}, {"3", 7101, 1, "4:03.00"},
                                            {"4", 1703, 3, "4:03.50"}};
    const std::vector<TRaceLine> finalFirstTwo(finalWhole.begin(), finalWhole.begin() + 2);
    const std::vector<TRaceLine> heat2{kHeat2Winner, kHeat2Second, {"3", 7004, 4, "4:03.30"}, {"4", 7003, 3, "4:04.40"},
                                       {"5", 7005, 5, "4:05.50"}, {"6", 7006, 6, "4:06.60"}};
    const std::vector<TRaceLine> heat2FirstTwo(heat2.begin(), heat2.begin() + 2);
    const std::vector<TRaceLine> heat2FirstThree(heat2.begin(), heat2.begin() + 3);
    runSequences({
        {"the final linked by hand, then heat 2's first two without a start time",
         {postedOnly(finalWhole, kFinal, ToHeat1, ToHeat1), link(0, kFinal), withoutStart(postedOnly(heat2FirstTwo, 2, Neither, Neither))}},
        {"heat 2, then the final's first two without a start time under its name",
         {under(2, posted(heat2, 2, ToHeat2, ToHeat2)), withoutStart(under(2, postedOnly(finalFirstTwo, kFinal, Neither, Neither)))}},
        {"heat 2, then its own first two again without a start time",
         {under(2, posted(heat2, 2, ToHeat2, ToHeat2)), withoutStart(under(2, postedOnly(heat2FirstTwo, 2, ToHeat2, Neither, Neither)))}},
        {"heat 2, then its own first three again without a start time",
         {under(2, posted(heat2, 2, ToHeat2, ToHeat2)),
          withoutStart(under(2, postedOnly(heat2FirstThree, 2, ToHeat2, ToHeat2, Neither)))}},
        {"heat 2, then its own first two again with its start time",
         {under(2, posted(heat2, 2, ToHeat2, ToHeat2)), under(2, postedOnly(heat2FirstTwo, 2, ToHeat2, ToHeat2))}},
    }, Before::Heat3sOwnFile);
}

// A competitor number that names none of the heat's starters (a number misread on the photo) tells against an
// earlier copy only where that copy does not hold it too: the same file posted again, and the heat's re-saves that
// keep that line, go to the heat.
TEST_F(CopiesOfARace, AFileWithANumberNobodyHoldsIsThatRaceAgainOfItsCopies)
{
    startDay(eif::ModeFinishLynx);
    const QString name = nameOf(eif::ModeFinishLynx, 2);
    const std::vector<TRaceLine> withNobody{kHeat2Winner, {"2", 9503, 1, "4:02.20"}, {"3", 7004, 4, "4:03.30"}};
    const struct {
        const char* what;
        std::vector<TRaceLine> lines;
    } copies[] = {
        {"the first copy", withNobody},
        {"the same bytes again", withNobody},
        {"a time read again", {kHeat2Winner, {"2", 9503, 1, "4:02.218"}, {"3", 7004, 4, "4:03.30"}}},
        {"its winner disqualified", {{"DQ", 7002, 2, ""}, {"1", 9503, 1, "4:02.218"}, {"2", 7004, 4, "4:03.30"}}},
        {"a late finisher", {{"DQ", 7002, 2, ""}, {"1", 9503, 1, "4:02.218"}, {"2", 7004, 4, "4:03.30"}, {"3", 7003, 3, "4:04.40"}}},
    };
    int second = 0;
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.what);
        const std::size_t before = dialogs.boxes().size();
        dialogs.acceptNotes(true);
        const int raceNo = load(name.toLatin1().constData(), fileOf(eif::ModeFinishLynx, copy.lines, startOf(2)), second += 10);
        dialogs.acceptNotes(false);
        EXPECT_EQ(program(raceNo), programs[2]);
        for (std::size_t i = before; i < dialogs.boxes().size(); ++i)
            EXPECT_FALSE(dialogs.boxes()[i].text.contains(q("was not linked"))) << dialogs.boxes()[i].text.toStdString();
    }
}

// A file caught just after its header (stored without a line) or a Finish Lynx file of the starters before any
// place tells nothing and holds nothing: the heat's whole result that follows goes where its name says, and such a
// file coming after it waits without a word.
TEST_F(CopiesOfARace, ACopyWithoutPlacedLinesHoldsNothing)
{
    const std::vector<TRaceLine> starters{{"", 7001, 1, ""}, {"", 7002, 2, ""}, {"", 7003, 3, ""}, {"", 7004, 4, ""}};
    for (const int mode : {eif::ModeTimeTronics, eif::ModeSprintTimer, eif::ModeFinishLynx}) {
        for (const bool startList : {false, true}) {
            if (startList && mode != eif::ModeFinishLynx)
                continue;
            SCOPED_TRACE(std::to_string(mode) + (startList ? " starters" : " header"));
            startDay(mode);
            const QString name = nameOf(mode, 2);
            dialogs.acceptNotes(true);
            const int empty = load(name.toLatin1().constData(), fileOf(mode, startList ? starters : std::vector<TRaceLine>{}, startOf(2)), 10);
            const std::size_t before = dialogs.boxes().size();
            const int whole = load(name.toLatin1().constData(), fileOf(mode, kHeat2Four, startOf(2)), 20);
            dialogs.acceptNotes(false);
            EXPECT_EQ(program(empty), programs[2]);
            EXPECT_EQ(program(whole), programs[2]);
            EXPECT_EQ(raceColumn(whole, "STATUS").toInt(), eif::RaceMatched);
            EXPECT_EQ(dialogs.boxes().size(), before);
            importAll(whole, 2);
            EXPECT_EQ(heatRows(2, true).toStdString(), rowsOf(2, kHeat2Four));

            // Caught again just after its header, the heat holding its result: it waits, and nothing is said of it on
            // any PC; the next whole copy decides.
            const std::size_t said = dialogs.boxes().size();
            const int caught = load(name.toLatin1().constData(), fileOf(mode, startList ? starters : std::vector<TRaceLine>{}, startOf(2)), 30);
            EXPECT_EQ(program(caught), 0);
            EXPECT_EQ(makeMonitor()->linkWaitingRaces(), 0);
            EXPECT_EQ(dialogs.boxes().size(), said);
            const int again = load(name.toLatin1().constData(), fileOf(mode, kHeat2ReadAgainBy2, startOf(2)), 40);
            EXPECT_EQ(program(again), programs[2]);
            EXPECT_EQ(dialogs.boxes().size(), said);
        }
    }
}

// The timing system's heat not moved on: heat 2's result comes under heat 1's name after heat 1's went there, then
// heat 3's while heat 2's sits on heat 2 by hand. Each waits, and its note names every copy it was weighed against,
// each heat and copy as the import screen lists them, and what the operator has to decide.
TEST_F(CopiesOfARace, TheNoteOfACopyThatWaitsSaysWhatWasWeighed)
{
    startDay(eif::ModeTimeTronics);
    const QString name = nameOf(eif::ModeTimeTronics, 1);
    const int heat1 = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat1Apart), 10);
    ASSERT_EQ(program(heat1), programs[1]);
    const QString linkIt = q(". Link it by hand to the heat whose result it is.");
    dialogs.expect(q("The new copy \"6.1 1500m M19 (2).txt\" was not linked: its name gives 6.1 1500m M19 (12:00), but its lines"
                     " differ from those of its copy \"6.1 1500m M19.txt\" on 6.1 1500m M19 (12:00)")
                   + linkIt);
    const int heat2 = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat2Four), 20);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(heat2), 0);
    ASSERT_TRUE(ZEifLinkByHand(heat2, programs[2]));
    // Its name's heat, and the heat a copy of its name was linked to by hand.
    const auto notLinked = [&](int byHand) {
        return newCopyOf(name) + q(" was not linked: its name gives ") + rowText(programs[1])
               + q(", but its lines differ from those of its copy \"") + copyName(heat1) + q("\" on ") + rowText(programs[1])
               + q(", and you linked its copy \"") + copyName(byHand) + q("\" by hand to ") + rowText(programs[2]) + q(", and ");
    };

    // Heat 2's result saved again with its start corrected: by start positions nothing confirms it, so it waits.
    dialogs.expect(notLinked(heat2) + q("its lines all moved by 0.04 s from those of its copy \"") + copyName(heat2) + q("\" on ")
                   + rowText(programs[2]) + q(", and nothing in the file confirms a start correction") + linkIt);
    const int corrected = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat2StartCorrected), 30);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(corrected), 0);
    ASSERT_TRUE(ZEifLinkByHand(corrected, programs[2]));

    // Heat 3's result: the note names what heat 2 holds now, the latest copy of its most lines.
    dialogs.expect(notLinked(corrected) + q("its lines differ from those of its copy \"") + copyName(corrected) + q("\" on ")
                   + rowText(programs[2]) + linkIt);
    const int heat3 = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat3), 40);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(heat3), 0);

    // Saved again before the operator linked it, it waits with it.
    dialogs.expect(newCopyOf(name) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but its copy \"")
                   + copyName(heat3) + q("\" waits for a link by hand, and its lines show that it is that race again") + linkIt);
    const int heat3Again = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat3), 50);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(heat3Again), 0);
    EXPECT_EQ(makeMonitor()->linkWaitingRaces(), 0);

    // The operator ignores both, and the timing system posts the same file once more: the note says it is the file
    // just ignored.
    ASSERT_TRUE(ZEifSetRaceStatus(heat3, eif::RaceIgnore));
    ASSERT_TRUE(ZEifSetRaceStatus(heat3Again, eif::RaceIgnore));
    const QString setAsideAgain = q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat whose"
                                    " result it is.");
    dialogs.expect(newCopyOf(name) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but it is the same file as \"")
                   + copyName(heat3Again) + q("\", which you ignored") + setAsideAgain);
    const int heat3Once = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat3), 60);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(heat3Once), 0);

    // Heat 2's result posted again after the operator set its copies aside: the note names the copy set aside.
    ASSERT_TRUE(ZEifDisconnectRace(corrected));
    ASSERT_TRUE(ZEifSetRaceStatus(corrected, eif::RaceIgnore));
    ASSERT_TRUE(ZEifSetRaceStatus(heat2, eif::RaceReplaced));
    dialogs.expect(newCopyOf(name) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but it is the same file as \"")
                   + copyName(heat2) + q("\", which you replaced on ") + rowText(programs[2]) + q(", and lane 2 has 4:01.10 again, as in \"")
                   + copyName(heat2) + q("\", which you replaced on ") + rowText(programs[2]) + setAsideAgain);
    const int heat2Again = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat2Four), 70);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(heat2Again), 0);
}

// A copy that waits names the other heat whose race it is, so the operator knows where to link it; the same file as
// one the operator ignored says so (also where its status line follows its placed lines) and what to do; in
// Time-Tronics a race time more than a second from the heat's copy says both times. Each heat's file gives its own
// race time.
TEST_F(CopiesOfARace, TheNoteOfACopyThatWaitsSaysWhereItsRaceIsAndWhatToDo)
{
    startDay(eif::ModeTimeTronics);
    const QString name = nameOf(eif::ModeTimeTronics, 1);
    const auto heat2File = [](const std::vector<TRaceLine>& lines) { return fileOf(eif::ModeTimeTronics, lines, {}, raceTimeOf(2)); };
    const int heat1 = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat1Apart, {}, raceTimeOf(1)), 10);
    const int heat2 = load(nameOf(eif::ModeTimeTronics, 2).toLatin1().constData(), heat2File(kHeat2Four), 20);
    ASSERT_EQ(program(heat1), programs[1]);
    ASSERT_EQ(program(heat2), programs[2]);
    const QString differs = q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but its race time ") + q(raceTimeOf(2))
                            + q(" is not the ") + q(raceTimeOf(1)) + q(" of its copy \"") + copyName(heat1) + q("\" on ") + rowText(programs[1]);
    const QString heat2s = q("; its lines show that it is the race of the file \"") + copyName(heat2) + q("\" on ") + rowText(programs[2]);
    const QString linkIt = q(". Link it by hand to the heat whose result it is.");

    // Heat 2's result saved again under heat 1's name, which the operator ignores, then with its last runner out.
    dialogs.expect(newCopyOf(name) + differs + heat2s + linkIt);
    const int readAgain = load(name.toLatin1().constData(), heat2File(kHeat2ReadAgainBy2), 30);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(readAgain), 0);
    ASSERT_TRUE(ZEifSetRaceStatus(readAgain, eif::RaceIgnore));
    dialogs.expect(newCopyOf(name) + differs + heat2s + linkIt);
    const int lastOut = load(name.toLatin1().constData(), heat2File(kHeat2Whole), 40);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(lastOut), 0);

    // The operator ignores the one with its last runner out, whose status line is its last; the same bytes again.
    ASSERT_TRUE(ZEifSetRaceStatus(lastOut, eif::RaceIgnore));
    dialogs.expect(newCopyOf(name) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but it is the same file as \"")
                   + copyName(lastOut) + q("\", which you ignored. Set it aside again (Ignore), unless that was a mistake: then link"
                                          " it by hand to the heat whose result it is."));
    EXPECT_EQ(program(load(name.toLatin1().constData(), heat2File(kHeat2Whole), 50)), 0);
    EXPECT_TRUE(dialogs.allUsed());

    // Each heat's file with its own race time: heat 2's first two places in heat 1's positions and times.
    startDay(eif::ModeTimeTronics);
    const int timed = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat1Apart, {}, raceTimeOf(1)), 60);
    ASSERT_EQ(program(timed), programs[1]);
    dialogs.expect(newCopyOf(name) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but its race time ")
                   + q(raceTimeOf(2)) + q(" is not the ") + q(raceTimeOf(1)) + q(" of its copy \"") + copyName(timed) + q("\" on ")
                   + rowText(programs[1]) + linkIt);
    const std::vector<TRaceLine> heat2LikeHeat1{{"1", 7003, 3, "4:00.10"}, {"2", 7001, 1, "4:00.20"}};
    EXPECT_EQ(program(load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, heat2LikeHeat1, {}, raceTimeOf(2)), 70)), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

// A copy the monitor's look leaves for the operator is one that waits for a link by hand, never one the operator
// unlinked; in Finish Lynx a re-save whose lines moved while its start time stood still says so.
TEST_F(CopiesOfARace, TheNoteOfACopyThatWaitsSaysWhatItsCopiesAre)
{
    startDay(eif::ModeTimeTronics);
    const QString name = nameOf(eif::ModeTimeTronics, 1);
    const int heat1 = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat1Apart), 10);
    ASSERT_EQ(program(heat1), programs[1]);
    // Heat 1's result read again with a fourth runner, stored by a run of another kind for heat 1 and left for the
    // monitor's look; the operator ignores the first copy before the look, which then leaves it for the operator. Its
    // header gives no race time: the two lines it shares with heat 1's copy are too few to show that race.
    const std::vector<TRaceLine> readAgain{{"1", 1703, 3, "4:00.10"}, {"2", 1701, 1, "4:00.22"}, {"3", 1702, 2, "4:00.30"},
                                           {"4", 1704, 4, "4:00.40"}};
    TEifRaceRow row;
    row.fileName = name;
    row.fileDateTime = q("2026/05/02 13:00.20");
    row.fileSize = 999;
    row.fileInfo = ZEifMakeInfo(q("6.1"), q("1500m"), q("M19"), 4, QString(), QString());
    row.cSeq = 6;
    row.cHeat = 1;
    row.copyNo = 9;
    std::vector<eif::RankLine> ranks;
    for (const TRaceLine& line : readAgain)
        ranks.push_back({QByteArray(line.place).toInt(), line.position, q(line.performance), 0, QString(), {}});
    eif::StoreReads reads;
    const TEifStoreResult stored = eif::storeRace(row, ranks, reads, false);
    ASSERT_GT(stored.raceNo, 0);
    refresh();
    ASSERT_TRUE(ZEifDisconnectRace(heat1));
    ASSERT_TRUE(ZEifSetRaceStatus(heat1, eif::RaceIgnore));
    dialogs.expect(q("The new copy \"") + copyName(stored.raceNo) + q("\" was not linked: its name gives ") + rowText(programs[1])
                   + q(", but ") + rowText(programs[1]) + q(" holds no copy but those you set aside (the latest: its copy \"")
                   + copyName(heat1) + q("\"), and lane 3 has 4:00.10 again, as in \"") + copyName(heat1) + q("\", which you ignored on ")
                   + rowText(programs[1])
                   + q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat whose result it is."));
    EXPECT_EQ(makeMonitor()->linkWaitingRaces(), 0);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(stored.raceNo), 0);

    // Its re-save waits with it: the note calls it a copy that waits, not one the operator unlinked (the four lines
    // they share show that race), and names the line it brings back.
    dialogs.expect(newCopyOf(name) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but its copy \"")
                   + copyName(stored.raceNo) + q("\" waits for a link by hand, and its lines show that it is that race again, and lane 3"
                                                 " has 4:00.10 again, as in \"")
                   + copyName(heat1) + q("\", which you ignored on ") + rowText(programs[1])
                   + q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat whose result it is."));
    const int again = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, readAgain), 30);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(again), 0);

    // In Finish Lynx, heat 1's re-save with every time later and its start time as it was.
    startDay(eif::ModeFinishLynx);
    const QString lynxName = nameOf(eif::ModeFinishLynx, 1);
    const int lynx = load(lynxName.toLatin1().constData(), fileOf(eif::ModeFinishLynx, kHeat1Apart, startOf(1)), 40);
    ASSERT_EQ(program(lynx), programs[1]);
    dialogs.expect(newCopyOf(lynxName) + q(" was not linked: its name gives ") + rowText(programs[1])
                   + q(", but its lines moved by 0.05 s from those of its copy \"") + copyName(lynx) + q("\" on ") + rowText(programs[1])
                   + q(" and its start time did not. Link it by hand to the heat whose result it is."));
    const int moved = load(lynxName.toLatin1().constData(),
                           fileOf(eif::ModeFinishLynx, {{"1", 1703, 3, "4:00.15"}, {"2", 1701, 1, "4:00.25"}, {"3", 1702, 2, "4:00.35"}},
                                  startOf(1)),
                           50);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(program(moved), 0);
}

// Every PC says once why a copy left for the operator waits; a copy the operator linked by hand and unlinked again is
// no such copy, and a PC that has said nothing of it yet says nothing.
TEST_F(CopiesOfARace, ACopyTheOperatorUnlinkedIsNotToldAsWaiting)
{
    startDay(eif::ModeTimeTronics);
    const QString name = nameOf(eif::ModeTimeTronics, 1);
    ASSERT_EQ(program(load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat1Apart), 10)), programs[1]);
    dialogs.acceptNotes(true);
    const int waits = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat2Four), 20);
    const int alsoWaits = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat3), 30);
    dialogs.acceptNotes(false);
    ASSERT_EQ(program(waits), 0);
    ASSERT_EQ(program(alsoWaits), 0);
    ASSERT_TRUE(ZEifLinkByHand(waits, programs[2]));
    ASSERT_TRUE(ZEifDisconnectRace(waits));
    // Another PC, whose meeting folder is its own, opens its import screen.
    QTemporaryDir otherPc;
    eif::MonitorFolders its = folders();
    its.meetingFolder = otherPc.path() + QLatin1Char('/');
    eif::FolderMonitor monitor(its, [this] { return m_now; });
    dialogs.expectPrefix(q("The new copy \"") + copyName(alsoWaits) + q("\" was not linked: "));
    EXPECT_EQ(monitor.linkWaitingRaces(false), 0);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(monitor.linkWaitingRaces(false), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

// Heats 1 and 2 run as one race under heat 1's name, joined and imported with the athletes given to its places. Its
// re-save with the winner disqualified follows that race with its joins and the athletes of its runners, and its
// import puts the disqualification on heat 1's winner; another race under the name waits with a note that names the
// joined race; a re-save that a run of another kind left waiting is joined by the monitor's look.
TEST_F(CopiesOfARace, AReSaveOfAJoinedRaceFollowsItsJoinsOrWaits)
{
    // Heat 1's 1703 and 1701 and heat 2's 7002 and 7001, from start positions 3, 5, 1 and 6 of the joined race.
    const std::vector<TRaceLine> joinedRace{{"1", 1703, 3, "4:00.10"}, {"2", 7002, 5, "4:00.50"}, {"3", 1701, 1, "4:00.90"},
                                            {"4", 7001, 6, "4:01.30"}};
    const std::vector<TRaceLine> winnerOut{{"DQ", 1703, 3, ""}, {"1", 7002, 5, "4:00.50"}, {"2", 1701, 1, "4:00.90"},
                                           {"3", 7001, 6, "4:01.30"}};
    for (const auto& [mode, withNumbers] : kModesWithAndWithoutNumbers) {
        SCOPED_TRACE(std::to_string(mode) + (withNumbers ? " with numbers" : ""));
        startDay(mode);
        const int second = mode * 1000 + (withNumbers ? 500 : 0);
        heat3KeepsItsOwnFile(mode, second - 5);
        const QString name = nameOf(mode, 1);
        const int joined = load(name.toLatin1().constData(), fileWithNumbers(mode, withNumbers, joinedRace, startOf(1)), second);
        const std::vector<TEvent> events = ZEifJoinCandidates(joined);
        std::vector<bool> ticked;
        for (const TEvent& row : events)
            ticked.push_back(row.programNo == programs[1] || row.programNo == programs[2]);
        ASSERT_TRUE(ZEifWriteJoins(joined, programs[1], events, ticked));
        const std::pair<int, int> athletes[] = {{1, 1703}, {2, 7002}, {3, 1701}, {4, 7001}};
        for (const auto& [place, number] : athletes)
            poke(q("insert into EIF_JOIN_RANK (JOINRANKNO, RACENO, PLACE, PROGRAMNO, ATHLETENO, DISQ_STATUS)"
                   " values (:K, :R, :L, :P, :A, 0)"),
                 {{q("K"), nextKey()}, {q("R"), joined}, {q("L"), place}, {q("P"), programs[number / 1000 == 1 ? 1 : 2]},
                  {q("A"), athleteOf(number)}});
        refresh();
        dialogs.expect(q("Import the 2 Events of the joined results-file ?"), Button::Yes).expectPrefix(QString());
        ASSERT_TRUE(ZEifImportJoinedRace(joined));
        EXPECT_TRUE(dialogs.allUsed());
        // A joined import keeps the places of the race run as one.
        EXPECT_EQ(heatRows(1, true).toStdString(), "1701:3/04:00.90/0 1702:0//0 1703:1/04:00.10/0");

        // Saved again with its winner disqualified: it follows the joined race, and every athlete is carried.
        const QString joinedOver = q("the race joined over ") + rowText(programs[1]) + q(" and ") + rowText(programs[2]);
        dialogs.expect(newCopyOf(name) + q(" was linked to ") + joinedOver + q(" with the joins of its copy \"")
                       + copyName(joined) + q("\": the lines with a place and a performance they share show that it is that race"
                                              " again. If it belongs elsewhere, link it by hand."));
        const int again =
            load(name.toLatin1().constData(), fileWithNumbers(mode, withNumbers, winnerOut, startOf(1)), second + 10);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(raceColumn(again, "MATCH").toInt(), eif::MatchJoin);
        EXPECT_EQ(raceColumn(again, "STATUS").toInt(), eif::RaceMatched);
        EXPECT_EQ(program(again), 0);
        EXPECT_EQ(ZEifJoinCount(again), 2);
        EXPECT_EQ(peek(q("select list(PLACE || ':' || a.NUMBER, ' ') from (select * from EIF_JOIN_RANK where RACENO = :R"
                         " order by PLACE) j join ATHLETE a on a.ATHLETENO = j.ATHLETENO"),
                       {{q("R"), again}})
                      .toString(),
                  q("0:1703 1:7002 2:1701 3:7001"));
        dialogs.expect(q("Import the 2 Events of the joined results-file ?"), Button::Yes).expectPrefix(QString());
        ASSERT_TRUE(ZEifImportJoinedRace(again));
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(heatRows(1, true).toStdString(), "1701:2/04:00.90/0 1702:0//0 1703:0//1");
        EXPECT_EQ(heatRows(2, true).toStdString(), "7001:3/04:01.30/0 7002:1/04:00.50/0 7003:0//0 7004:0//0");

        // Heat 3's result under heat 1's name is not that race: it waits, and its note names the joined race.
        dialogs.expect(newCopyOf(name) + q(" was not linked: its name gives ") + rowText(programs[1])
                       + q(", which another file has joined, and ") + (mode == eif::ModeFinishLynx ? q("its start time is not that of")
                                                                                                 : q("its lines differ from those of"))
                       + q(" its copy \"") + copyName(again) + q("\" on ") + joinedOver
                       + q(". Link it by hand to the heat whose result it is."));
        const int other = load(name.toLatin1().constData(), fileWithNumbers(mode, withNumbers, kHeat3, startOf(3)), second + 20);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(program(other), 0);
        EXPECT_EQ(ZEifJoinCount(other), 0);

        // The re-save again, stored by a run of another kind and left waiting for its link: the monitor's look joins it.
        TEifRaceRow row;
        row.fileName = name;
        row.fileDateTime = q("2026/05/02 13:00.") + n(second % 60).rightJustified(2, QLatin1Char('0'));
        row.fileSize = 999;
        // The time its header gives, as the mode's reader keeps it.
        const QByteArray time = mode == eif::ModeTimeTronics ? "12:00:12" : mode == eif::ModeSprintTimer ? "12:00:05" : startOf(1);
        row.fileInfo = ZEifMakeInfo(q("6.1"), q("1500m"), q("M19"), 4, q(time), QString());
        row.cSeq = 6;
        row.cHeat = 1;
        row.copyNo = 9;
        std::vector<eif::RankLine> ranks;
        for (const TRaceLine& line : winnerOut)
            ranks.push_back({QByteArray(line.place) == "DQ" ? 0 : QByteArray(line.place).toInt(), line.position, q(line.performance),
                             QByteArray(line.place) == "DQ" ? 1 : 0, withNumbers ? n(line.number) : QString(), {}});
        const TEifStoreResult stored = ZEifStoreRace(row, ranks);
        ASSERT_GT(stored.raceNo, 0);
        refresh();
        EXPECT_EQ(raceColumn(stored.raceNo, "MATCH").toInt(), eif::MatchNothing);
        dialogs.expectPrefix(q("The new copy \"") + ZEifLoadedCopyName(name, 9) + q("\" was linked to ") + joinedOver);
        EXPECT_EQ(makeMonitor()->linkWaitingRaces(), 1);
        EXPECT_TRUE(dialogs.allUsed());
        refresh();
        EXPECT_EQ(raceColumn(stored.raceNo, "MATCH").toInt(), eif::MatchJoin);
        EXPECT_EQ(raceColumn(stored.raceNo, "STATUS").toInt(), eif::RaceMatched);
        EXPECT_EQ(ZEifJoinCount(stored.raceNo), 2);
    }
}

// What the operator set aside holds against every later copy, beside the heat's own sound re-saves, under heat 1's
// name unless said:
// - the same bytes as a copy set aside wait, unless the heat holds those very bytes now: the same file again follows
//   the heat's own latest copy, and an Ignore of it on another heat says nothing against that;
// - a copy set aside on a heat holds the lines in which it differs from what the heat holds now: a new copy that
//   says such a line again waits (a disqualification read again, a time the disqualification took away, also in a
//   long race without positions), one that says what the kept copy says follows;
// - a copy ignored while it waited holds its bytes whatever the name they come under.
// The operator ignores each copy that waits, as its note says, before the heat's next re-save.
TEST_F(StartCorrections, WhatTheOperatorSetAsideHoldsAgainstEveryLaterCopy)
{
    const std::vector<TRaceLine>& heat1 = kHeat1Six;
    const std::vector<TRaceLine>& heat1ReadAgain = kHeat1SixReadAgain;
    // Its winner disqualified (a protest), and that read again.
    const std::vector<TRaceLine>& heat1Dq = kHeat1SixDq;
    const std::vector<TRaceLine>& heat1DqReadAgain = kHeat1SixDqReadAgain;
    // A long race without positions: its winner disqualified, the lines behind moved up; each read again at the end.
    const std::vector<TRaceLine> nameless{{"1", 1701, 0, "4:01.10"}, {"2", 1702, 0, "4:01.45"}, {"3", 1703, 0, "4:01.80"},
                                          {"4", 1704, 0, "4:02.30"}, {"5", 1705, 0, "4:03.00"}, {"6", 1706, 0, "4:03.90"}};
    const std::vector<TRaceLine> namelessReadAgain{{"1", 1701, 0, "4:01.10"}, {"2", 1702, 0, "4:01.45"}, {"3", 1703, 0, "4:01.80"},
                                                   {"4", 1704, 0, "4:02.30"}, {"5", 1705, 0, "4:03.00"}, {"6", 1706, 0, "4:03.92"}};
    const std::vector<TRaceLine> namelessDq{{"DQ", 1701, 0, ""},        {"1", 1702, 0, "4:01.45"}, {"2", 1703, 0, "4:01.80"},
                                            {"3", 1704, 0, "4:02.30"}, {"4", 1705, 0, "4:03.00"}, {"5", 1706, 0, "4:03.90"}};
    const std::vector<TRaceLine> namelessDqReadAgain{{"DQ", 1701, 0, ""},        {"1", 1702, 0, "4:01.45"}, {"2", 1703, 0, "4:01.80"},
                                                     {"3", 1704, 0, "4:02.30"}, {"4", 1705, 0, "4:03.00"}, {"5", 1706, 0, "4:03.92"}};
    runSequences({
        {"heat 1, its disqualification, its first bytes again ignored, those bytes a third time, the disqualification read again",
         {posted(heat1, 1, ToHeat1, ToHeat1), posted(heat1Dq, 1, ToHeat1, ToHeat1), postedOnly(heat1, 1, ToHeat1, ToHeat1),
          setAside(TStep::Ignore, 2), again(postedOnly(heat1, 1, Neither, Neither)), setAside(TStep::Ignore, 3),
          posted(heat1DqReadAgain, 1, ToHeat1, ToHeat1)}},
        {"heat 1, its same bytes linked by hand to heat 2 and ignored there, heat 1's file again",
         {posted(heat1, 1, ToHeat1, ToHeat1), postedOnly(heat1, 1, ToHeat1, ToHeat1), link(1, 2), setAside(TStep::Ignore, 1),
          posted(heat1, 1, ToHeat1, ToHeat1)}},
        {"heat 1, its disqualification ignored, the disqualification read again, heat 1 read again",
         {posted(heat1, 1, ToHeat1, ToHeat1), postedOnly(heat1Dq, 1, ToHeat1, ToHeat1), setAside(TStep::Ignore, 1),
          again(postedOnly(heat1DqReadAgain, 1, Neither, Neither)), setAside(TStep::Ignore, 2), posted(heat1ReadAgain, 1, ToHeat1, ToHeat1)}},
        {"heat 1, its disqualification kept and the first copy replaced, heat 1 read again, the disqualification read again",
         {posted(heat1, 1, ToHeat1, ToHeat1), posted(heat1Dq, 1, ToHeat1, ToHeat1), setAside(TStep::Replace, 0),
          again(postedOnly(heat1ReadAgain, 1, Neither, Neither)), setAside(TStep::Ignore, 2), posted(heat1DqReadAgain, 1, ToHeat1, ToHeat1)}},
        {"without positions: heat 1, its disqualification ignored, the disqualification read again, heat 1 read again",
         {posted(nameless, 1, ToHeat1, ToHeat1), postedOnly(namelessDq, 1, ToHeat1, ToHeat1), setAside(TStep::Ignore, 1),
          again(postedOnly(namelessDqReadAgain, 1, Neither, Neither)), setAside(TStep::Ignore, 2), posted(namelessReadAgain, 1, ToHeat1, ToHeat1)}},
        // Heat 1 holds nothing: heat 2's part under its name went there by hand, and heat 3's result waited.
        {"heat 3's result ignored while it waited, its same bytes under the name with a comment, then heat 2's",
         {postedOnly(kHeat2FirstTwo, 2, ToHeat1, ToHeat1), link(0, 2), postedOnly(kHeat3, 3, Neither, Neither), setAside(TStep::Ignore, 1),
          again(commented("re", postedOnly(kHeat3, 3, Neither, Neither))), setAside(TStep::Ignore, 2), posted(kHeat2Four, 2, ToHeat2, ToHeat2),
          commented("re", under(2, posted(kHeat2ReadAgainBy2, 2, ToHeat2, ToHeat2)))}},
    }, Before::Heat3sOwnFile);

    // The note names the copy set aside and the line brought back.
    startDay(eif::ModeTimeTronics);
    const QString name = nameOf(eif::ModeTimeTronics, 1);
    ASSERT_EQ(program(load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, heat1), 10)), programs[1]);
    const int dq = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, heat1Dq), 20);
    ASSERT_EQ(program(dq), programs[1]);
    ASSERT_TRUE(ZEifDisconnectRace(dq));
    ASSERT_TRUE(ZEifSetRaceStatus(dq, eif::RaceIgnore));
    dialogs.expect(newCopyOf(name) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but lane 4 is Disq again, as in \"")
                   + copyName(dq) + q("\", which you ignored on ") + rowText(programs[1])
                   + q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat whose result it is."));
    EXPECT_EQ(program(load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, heat1DqReadAgain), 30)), 0);
    EXPECT_TRUE(dialogs.allUsed());

    // Heat 2's result ignored while it waited under heat 1's name: its same bytes under a name whose sequence and heat
    // the comment cut off ("6.1 1500m M19; re.txt" gives sequence 6 alone) are that file all the same.
    dialogs.expectPrefix(newCopyOf(name) + q(" was not linked: "));
    const int waited = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat2Four), 40);
    ASSERT_EQ(program(waited), 0);
    ASSERT_TRUE(ZEifSetRaceStatus(waited, eif::RaceIgnore));
    const QString commented = q("6.1 1500m M19; re.txt");
    dialogs.expect(newCopyOf(commented) + q(" was not linked: its name gives no heat or final, and it is the same file as \"")
                   + copyName(waited) + q("\", which you ignored. Set it aside again (Ignore), unless that was a mistake: then link it"
                                         " by hand to the heat whose result it is."));
    EXPECT_EQ(program(load(commented.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat2Four), 50)), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

// What the operator set aside holds against the heat as it stands, on every heat and under every name, beside the
// heat's own sound re-saves, under heat 1's name unless said:
// - the same bytes as a copy set aside on a heat no copy of their name went to (ignored there, or replaced and still
//   linked) wait under another name, also where that name's heat holds nothing;
// - a whole set aside over a part holds the runners the part does not list: the whole again waits, and so does a
//   corrected whole that says such a line again, which the operator then links by hand;
// - the disqualification the operator set on the kept line on appeal is what the heat holds: a re-save saying it
//   follows;
// - a line that a copy kept on the heat says too was no decision: the heat's first file, still kept, posted again after
//   a re-read follows.
// The operator ignores each copy that waits, as its note says, before the heat's next file, unless said.
TEST_F(StartCorrections, WhatWasSetAsideHoldsAgainstTheHeatAsItStands)
{
    const std::vector<TRaceLine>& heat1 = kHeat1Six;
    // Heat 1's first three; its whole with lane 5 disqualified, and that with its last time read again.
    const std::vector<TRaceLine> heat1FirstThree(heat1.begin(), heat1.begin() + 3);
    const std::vector<TRaceLine> heat1WholeDq{{"DQ", 1705, 5, ""},         {"1", 1704, 4, "4:00.20"}, {"2", 1703, 3, "4:00.60"},
                                              {"3", 1702, 2, "4:01.40"}, {"4", 1706, 6, "4:02.60"}, {"5", 1701, 1, "4:04.90"}};
    const std::vector<TRaceLine> heat1WholeDqReadAgain{{"DQ", 1705, 5, ""},         {"1", 1704, 4, "4:00.20"}, {"2", 1703, 3, "4:00.60"},
                                                       {"3", 1702, 2, "4:01.40"}, {"4", 1706, 6, "4:02.60"}, {"5", 1701, 1, "4:04.92"}};
    runSequences({
        {"heat 2's file ignored on heat 2, its same bytes under heat 1's name, heat 1 holding nothing, then heat 1's own",
         {under(2, postedOnly(kHeat2Four, 2, ToHeat2, ToHeat2)), setAside(TStep::Ignore, 0), again(postedOnly(kHeat2Four, 2, Neither, Neither)),
          setAside(TStep::Ignore, 1), posted(heat1, 1, ToHeat1, ToHeat1)}},
        {"heat 2's file replaced by its re-read on heat 2, its same bytes under heat 1's name",
         {under(2, posted(kHeat2Four, 2, ToHeat2, ToHeat2)), under(2, posted(kHeat2ReadAgain, 2, ToHeat2, ToHeat2)),
          setAside(TStep::Replace, 0), again(postedOnly(kHeat2Four, 2, Neither, Neither)), setAside(TStep::Ignore, 2),
          under(2, posted(kHeat2ReadAgain, 2, ToHeat2, ToHeat2))}},
        {"heat 1's first three, its whole with a disqualification ignored, that whole read again, the whole corrected",
         {posted(heat1FirstThree, 1, ToHeat1, ToHeat1), postedOnly(heat1WholeDq, 1, ToHeat1, ToHeat1), setAside(TStep::Ignore, 1),
          again(postedOnly(heat1WholeDqReadAgain, 1, Neither, Neither)), setAside(TStep::Ignore, 2), again(posted(heat1, 1, Neither, Neither))}},
        {"heat 1, its first three and its whole, its whole read again",
         {posted(heat1FirstThree, 1, ToHeat1, ToHeat1), posted(heat1, 1, ToHeat1, ToHeat1), posted(kHeat1SixReadAgain, 1, ToHeat1, ToHeat1)}},
        {"heat 1, its disqualification ignored, the operator's disqualification on appeal, the disqualification read again",
         {posted(heat1, 1, ToHeat1, ToHeat1), postedOnly(kHeat1SixDq, 1, ToHeat1, ToHeat1), setAside(TStep::Ignore, 1), edit(0, 1, 1),
          posted(kHeat1SixDqReadAgain, 1, ToHeat1, ToHeat1)}},
        {"heat 1, its disqualification ignored, its second read again, heat 1's first file again",
         {posted(heat1, 1, ToHeat1, ToHeat1), postedOnly(kHeat1SixDq, 1, ToHeat1, ToHeat1), setAside(TStep::Ignore, 1),
          posted(kHeat1SixReadAgain, 1, ToHeat1, ToHeat1), posted(heat1, 1, ToHeat1, ToHeat1)}},
    }, Before::Heat3sOwnFile);

    // Heat 2's file ignored on heat 2, its same bytes under heat 1's name while heat 1 holds its own result: the note
    // names the copy the operator set aside.
    startDay(eif::ModeTimeTronics);
    const QString name1 = nameOf(eif::ModeTimeTronics, 1);
    const QString name2 = nameOf(eif::ModeTimeTronics, 2);
    ASSERT_EQ(program(load(name1.toLatin1().constData(), fileOf(eif::ModeTimeTronics, heat1), 10)), programs[1]);
    const int heat2 = load(name2.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat2Four), 20);
    ASSERT_EQ(program(heat2), programs[2]);
    ASSERT_TRUE(ZEifDisconnectRace(heat2));
    ASSERT_TRUE(ZEifSetRaceStatus(heat2, eif::RaceIgnore));
    const QString again = q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat whose result it is.");
    dialogs.expect(newCopyOf(name1) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but it is the same file as \"")
                   + copyName(heat2) + q("\", which you ignored on ") + rowText(programs[2]) + q(", and lane 2 has 4:01.10 again, as in \"")
                   + copyName(heat2) + q("\", which you ignored on ") + rowText(programs[2]) + again);
    EXPECT_EQ(program(load(name1.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat2Four), 30)), 0);
    EXPECT_TRUE(dialogs.allUsed());

    // Heat 1 read again after its disqualification, that re-read ignored, then the first copy replaced: a new read
    // that says the winner's time again names the copy set aside last.
    startDay(eif::ModeTimeTronics);
    const int first = load(name1.toLatin1().constData(), fileOf(eif::ModeTimeTronics, heat1), 110);
    ASSERT_EQ(program(first), programs[1]);
    ASSERT_EQ(program(load(name1.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat1SixDq), 120)), programs[1]);
    const int readAgain = load(name1.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat1SixReadAgain), 130);
    ASSERT_EQ(program(readAgain), programs[1]);
    ASSERT_TRUE(ZEifDisconnectRace(readAgain));
    ASSERT_TRUE(ZEifSetRaceStatus(readAgain, eif::RaceIgnore));
    ASSERT_TRUE(ZEifSetRaceStatus(first, eif::RaceReplaced));
    const std::vector<TRaceLine> newRead{{"1", 1704, 4, "4:00.20"}, {"2", 1703, 3, "4:00.60"}, {"3", 1702, 2, "4:01.41"},
                                         {"4", 1706, 6, "4:02.60"}, {"5", 1705, 5, "4:03.70"}, {"6", 1701, 1, "4:04.90"}};
    dialogs.expect(newCopyOf(name1) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but lane 4 has 4:00.20 again, as in \"")
                   + copyName(first) + q("\", which you replaced on ") + rowText(programs[1]) + again);
    EXPECT_EQ(program(load(name1.toLatin1().constData(), fileOf(eif::ModeTimeTronics, newRead), 140)), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

// Files posted together: each is weighed against the copies set aside of its own size, whichever the poll stored first.
TEST_F(StartCorrections, FilesPostedTogetherAreEachWeighedAgainstTheCopiesSetAsideOfTheirSize)
{
    startDay(eif::ModeTimeTronics);
    const int heat2 = load(nameOf(eif::ModeTimeTronics, 2).toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat2Four), 10);
    ASSERT_EQ(program(heat2), programs[2]);
    ASSERT_TRUE(ZEifDisconnectRace(heat2));
    ASSERT_TRUE(ZEifSetRaceStatus(heat2, eif::RaceIgnore));
    // Heat 1's own file, stored first, and heat 2's bytes under heat 3's name, which holds nothing.
    const QString name3 = nameOf(eif::ModeTimeTronics, 3);
    ASSERT_NE(fileOf(eif::ModeTimeTronics, kHeat1Six).size(), fileOf(eif::ModeTimeTronics, kHeat2Four).size());
    dialogs.expect(newCopyOf(name3) + q(" was not linked: its name gives ") + rowText(programs[3]) + q(", but it is the same file as \"")
                   + copyName(heat2) + q("\", which you ignored on ") + rowText(programs[2]) + q(", and lane 2 has 4:01.10 again, as in \"")
                   + copyName(heat2) + q("\", which you ignored on ") + rowText(programs[2]) + q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat whose result it is."));
    auto monitor = makeMonitor();
    post(nameOf(eif::ModeTimeTronics, 1), fileOf(eif::ModeTimeTronics, kHeat1Six), 20);
    post(name3, fileOf(eif::ModeTimeTronics, kHeat2Four), 30);
    const eif::PollReport report = settle(*monitor);
    refresh();
    ASSERT_EQ(report.loaded, 2);
    ASSERT_EQ(report.raceNos.size(), 2u);
    EXPECT_EQ(program(report.raceNos[0]), programs[1]);
    EXPECT_EQ(program(report.raceNos[1]), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

// What the operator set aside is weighed against what the heat held when it was set aside, under heat 1's name unless
// said, beside the heat's own sound re-saves:
// - the withdrawal of a disqualification ignored while the heat held the disqualification: a re-read of the
//   withdrawal waits, though the heat still keeps its first file (which says the winner's time too);
// - a copy set aside that holds no line holds no bytes: the disqualification ignored, then set by the operator on
//   appeal, posted again as it was; the same file posted twice, one replaced in the duplicates dialog, then the first
//   file's bytes after a re-read;
// - another heat's race never goes by its name onto a heat that holds nothing: heat 1's disqualification under heat
//   2's name waits, and the operator links it to heat 1 and imports it there;
// - a copy that waits for another reason still says the line it brings back: the whole ignored while the heat held
//   its first two places, read again (the race of the whole ignored, not shown to be the first two places' race).
// The operator ignores each copy that waits, as its note says, unless said.
TEST_F(StartCorrections, WhatWasSetAsideIsWeighedAgainstWhatTheHeatHeldThen)
{
    const std::vector<TRaceLine>& heat1 = kHeat1Six;
    const std::vector<TRaceLine> heat1FirstTwo(heat1.begin(), heat1.begin() + 2);
    // The disqualification withdrawn, its second read again; and that read again.
    const std::vector<TRaceLine> withdrawn{{"1", 1704, 4, "4:00.20"}, {"2", 1703, 3, "4:00.62"}, {"3", 1702, 2, "4:01.40"},
                                           {"4", 1706, 6, "4:02.60"}, {"5", 1705, 5, "4:03.70"}, {"6", 1701, 1, "4:04.90"}};
    const std::vector<TRaceLine> withdrawnAgain{{"1", 1704, 4, "4:00.20"}, {"2", 1703, 3, "4:00.60"}, {"3", 1702, 2, "4:01.41"},
                                                {"4", 1706, 6, "4:02.60"}, {"5", 1705, 5, "4:03.70"}, {"6", 1701, 1, "4:04.90"}};
    // The whole with its second's time read again: it shares too little with the first two places to show their race.
    const std::vector<TRaceLine> wholeReadAgain{{"1", 1704, 4, "4:00.20"}, {"2", 1703, 3, "4:00.61"}, {"3", 1702, 2, "4:01.40"},
                                                {"4", 1706, 6, "4:02.60"}, {"5", 1705, 5, "4:03.70"}, {"6", 1701, 1, "4:04.90"}};
    runSequences({
        {"heat 1, its disqualification, the withdrawal ignored, the withdrawal read again",
         {posted(heat1, 1, ToHeat1, ToHeat1), posted(kHeat1SixDq, 1, ToHeat1, ToHeat1), postedOnly(withdrawn, 1, ToHeat1, ToHeat1),
          setAside(TStep::Ignore, 2), again(postedOnly(withdrawnAgain, 1, Neither, Neither)), setAside(TStep::Ignore, 3),
          posted(kHeat1SixDqReadAgain, 1, ToHeat1, ToHeat1)}},
        {"heat 1, its disqualification ignored, the operator's disqualification on appeal, the disqualification's bytes again",
         {posted(heat1, 1, ToHeat1, ToHeat1), postedOnly(kHeat1SixDq, 1, ToHeat1, ToHeat1), setAside(TStep::Ignore, 1), edit(0, 1, 1),
          posted(kHeat1SixDq, 1, ToHeat1, ToHeat1)}},
        {"heat 1 posted twice, the second replaced in the duplicates dialog, a re-read, the first file's bytes again",
         {posted(heat1, 1, ToHeat1, ToHeat1), postedOnly(heat1, 1, ToHeat1, ToHeat1), setAside(TStep::Duplicates, 1),
          posted(kHeat1SixReadAgain, 1, ToHeat1, ToHeat1), posted(heat1, 1, ToHeat1, ToHeat1)}},
        {"heat 1, its disqualification under heat 2's name while heat 2 holds nothing",
         {posted(heat1, 1, ToHeat1, ToHeat1), under(2, posted(kHeat1SixDq, 1, Neither, Neither))}},
        {"heat 1's first two, its whole ignored, the whole read again",
         {posted(heat1FirstTwo, 1, ToHeat1, ToHeat1), postedOnly(heat1, 1, ToHeat1, ToHeat1), setAside(TStep::Ignore, 1),
          again(postedOnly(wholeReadAgain, 1, Neither, Neither)), setAside(TStep::Ignore, 2)}},
    }, Before::Heat3sOwnFile);

    // The notes: the line the withdrawal brings back, and the heat whose race it is.
    startDay(eif::ModeTimeTronics);
    const QString name1 = nameOf(eif::ModeTimeTronics, 1);
    const QString name2 = nameOf(eif::ModeTimeTronics, 2);
    const QString setAsideAgain =
        q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat whose result it is.");
    ASSERT_EQ(program(load(name1.toLatin1().constData(), fileOf(eif::ModeTimeTronics, heat1), 10)), programs[1]);
    ASSERT_EQ(program(load(name1.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat1SixDq), 20)), programs[1]);
    const int withdrawal = load(name1.toLatin1().constData(), fileOf(eif::ModeTimeTronics, withdrawn), 30);
    ASSERT_EQ(program(withdrawal), programs[1]);
    ASSERT_TRUE(ZEifDisconnectRace(withdrawal));
    ASSERT_TRUE(ZEifSetRaceStatus(withdrawal, eif::RaceIgnore));
    dialogs.expect(newCopyOf(name1) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but lane 4 has 4:00.20 again, as in \"")
                   + copyName(withdrawal) + q("\", which you ignored on ") + rowText(programs[1]) + setAsideAgain);
    EXPECT_EQ(program(load(name1.toLatin1().constData(), fileOf(eif::ModeTimeTronics, withdrawnAgain), 40)), 0);
    EXPECT_TRUE(dialogs.allUsed());

    startDay(eif::ModeTimeTronics);
    const int own = load(name1.toLatin1().constData(), fileOf(eif::ModeTimeTronics, heat1), 110);
    ASSERT_EQ(program(own), programs[1]);
    dialogs.expect(newCopyOf(name2) + q(" was not linked: its name gives ") + rowText(programs[2])
                   + q(", but its lines show that it is the race of the file \"") + copyName(own) + q("\" on ") + rowText(programs[1])
                   + q(". Link it by hand to the heat whose result it is."));
    EXPECT_EQ(program(load(name2.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat1SixDq), 120)), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

// A race joined over heats 1 and 2: heat 1's 1703 and 1701 and heat 2's 7002 and 7001, from start positions 3, 5, 1
// and 6 of the joined race; its winner disqualified; the disqualification withdrawn, position 5 read again; that read
// again.
const std::vector<TRaceLine> kJoinedRace{{"1", 1703, 3, "4:00.10"}, {"2", 7002, 5, "4:00.50"}, {"3", 1701, 1, "4:00.90"},
                                         {"4", 7001, 6, "4:01.30"}};
const std::vector<TRaceLine> kJoinedWinnerOut{{"DQ", 1703, 3, ""}, {"1", 7002, 5, "4:00.50"}, {"2", 1701, 1, "4:00.90"},
                                              {"3", 7001, 6, "4:01.30"}};
const std::vector<TRaceLine> kJoinedWithdrawn{{"1", 1703, 3, "4:00.10"}, {"2", 7002, 5, "4:00.52"}, {"3", 1701, 1, "4:00.90"},
                                              {"4", 7001, 6, "4:01.30"}};
const std::vector<TRaceLine> kJoinedWithdrawnAgain{{"1", 1703, 3, "4:00.10"}, {"2", 7002, 5, "4:00.50"}, {"3", 1701, 1, "4:00.91"},
                                                   {"4", 7001, 6, "4:01.30"}};

// The race joined over heats 1 and 2, its disqualification re-saved, and the withdrawal set aside (ignored or replaced)
// while the joined race held the disqualification; then the steps given.
std::vector<TStep> withdrawalSetAsideOnTheJoinedRace(TStep::Kind kind, const std::vector<TStep>& then)
{
    std::vector<TStep> steps{overHeats1And2(postedOnly(kJoinedRace, 1, ToHeat1, ToHeat1)),
                             joins(0),
                             overHeats1And2(posted(kJoinedWinnerOut, 1, ToJoined, ToJoined)),
                             overHeats1And2(postedOnly(kJoinedWithdrawn, 1, ToJoined, ToJoined)),
                             setAside(kind, 2)};
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

// A decision on a race joined over heats 1 and 2 holds as on a heat, and a copy that waits names a line set aside on any
// heat of its event, whatever made it wait:
// - the race joined over heats 1 and 2, its disqualification re-saved, the withdrawal of the disqualification set
//   aside (ignored, or replaced) while the joined race held the disqualification: a re-read of the withdrawal waits;
// - heat 1's first two places kept, its whole ignored, then heat 2's own file: the whole read again under heat 2's
//   name waits on heat 2's file, and names the line it would bring back on heat 1;
// - a disqualification ignored on heat 1, its bytes ignored again while they waited: the same bytes once more name
//   the line of the copy ignored on heat 1, not only the copy ignored last.
// The operator ignores each copy that waits, as its note says.
TEST_F(StartCorrections, ADecisionOnAJoinedRaceHoldsAndAWaitingCopyNamesALineSetAsideOnAnyHeatOfItsEvent)
{
    const std::vector<TRaceLine>& joinedRace = kJoinedRace;
    const std::vector<TRaceLine>& winnerOut = kJoinedWinnerOut;
    const std::vector<TRaceLine>& withdrawn = kJoinedWithdrawn;
    const std::vector<TRaceLine>& withdrawnAgain = kJoinedWithdrawnAgain;
    // The disqualification read again.
    const std::vector<TRaceLine> winnerOutAgain{{"DQ", 1703, 3, ""}, {"1", 7002, 5, "4:00.50"}, {"2", 1701, 1, "4:00.92"},
                                                {"3", 7001, 6, "4:01.30"}};
    const std::vector<TRaceLine>& heat1 = kHeat1Six;
    const std::vector<TRaceLine> heat1FirstTwo(heat1.begin(), heat1.begin() + 2);
    const std::vector<TRaceLine> wholeReadAgain{{"1", 1704, 4, "4:00.20"}, {"2", 1703, 3, "4:00.61"}, {"3", 1702, 2, "4:01.40"},
                                                {"4", 1706, 6, "4:02.60"}, {"5", 1705, 5, "4:03.70"}, {"6", 1701, 1, "4:04.90"}};
    const std::vector<TRaceLine> heat2{{"1", 7004, 4, "4:00.40"}, {"2", 7003, 3, "4:00.80"}, {"3", 7002, 2, "4:01.50"},
                                       {"4", 7006, 6, "4:02.30"}, {"5", 7005, 5, "4:03.10"}, {"6", 7001, 1, "4:04.20"}};
    const auto joinedSetAside = [&](TStep::Kind kind) {
        return withdrawalSetAsideOnTheJoinedRace(kind, {again(overHeats1And2(postedOnly(withdrawnAgain, 1, Neither, Neither))),
                                                        setAside(TStep::Ignore, 3),
                                                        overHeats1And2(posted(winnerOutAgain, 1, ToJoined, ToJoined))});
    };
    runSequences({
        {"the joined race, its disqualification, the withdrawal ignored, the withdrawal read again", joinedSetAside(TStep::Ignore)},
        {"the joined race, its disqualification, the withdrawal replaced, the withdrawal read again", joinedSetAside(TStep::Replace)},
        {"heat 1's first two, its whole ignored, heat 2's own file, the whole read again under heat 2's name",
         {posted(heat1FirstTwo, 1, ToHeat1, ToHeat1), postedOnly(heat1, 1, ToHeat1, ToHeat1), setAside(TStep::Ignore, 1),
          under(2, posted(heat2, 2, ToHeat2, ToHeat2)), again(under(2, postedOnly(wholeReadAgain, 1, Neither, Neither))),
          setAside(TStep::Ignore, 3)}},
        {"heat 1, its disqualification ignored, its bytes ignored again while they waited, the same bytes once more",
         {posted(heat1, 1, ToHeat1, ToHeat1), postedOnly(kHeat1SixDq, 1, ToHeat1, ToHeat1), setAside(TStep::Ignore, 1),
          again(postedOnly(kHeat1SixDq, 1, Neither, Neither)), setAside(TStep::Ignore, 2),
          again(postedOnly(kHeat1SixDq, 1, Neither, Neither)), setAside(TStep::Ignore, 3)}},
    }, Before::Heat3sOwnFile);

    // The notes, word for word: each names the line it brings back, the copy set aside last that holds it and its heat,
    // beside all that made it wait.
    const int mode = eif::ModeTimeTronics;
    const QString name1 = nameOf(mode, 1);
    const QString name2 = nameOf(mode, 2);
    const QString setAsideAgain =
        q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat whose result it is.");
    const auto ignore = [&](int raceNo) {
        ASSERT_TRUE(ZEifDisconnectRace(raceNo));
        ASSERT_TRUE(ZEifSetRaceStatus(raceNo, eif::RaceIgnore));
    };
    // The withdrawal ignored on the joined race.
    startDay(mode);
    heat3KeepsItsOwnFile(mode, 5);
    const int joined = load(name1.toLatin1().constData(), fileOf(mode, joinedRace), 10);
    ASSERT_EQ(program(joined), programs[1]);
    std::map<int, std::string> expected;
    joinOverHeats1And2(joined, overHeats1And2(posted(joinedRace, 1, ToJoined, ToJoined)));
    dialogs.acceptNotes(true);
    ASSERT_EQ(raceColumn(load(name1.toLatin1().constData(), fileOf(mode, winnerOut), 20), "MATCH").toInt(), eif::MatchJoin);
    const int withdrawal = load(name1.toLatin1().constData(), fileOf(mode, withdrawn), 30);
    dialogs.acceptNotes(false);
    ASSERT_EQ(raceColumn(withdrawal, "MATCH").toInt(), eif::MatchJoin);
    ignore(withdrawal);
    dialogs.expect(newCopyOf(name1) + q(" was not linked: its name gives ") + rowText(programs[1])
                   + q(", which another file has joined, and lane 3 has 4:00.10 again, as in \"") + copyName(withdrawal)
                   + q("\", which you ignored on ") + joinedRaceText() + setAsideAgain);
    EXPECT_EQ(raceColumn(load(name1.toLatin1().constData(), fileOf(mode, withdrawnAgain), 40), "MATCH").toInt(), eif::MatchNothing);
    EXPECT_TRUE(dialogs.allUsed());

    // Heat 1's whole ignored over its first two, read again under heat 2's name, which holds its own file; and read
    // again under heat 1's name: the race of the whole ignored, too few lines shared with the first two.
    startDay(mode);
    heat3KeepsItsOwnFile(mode, 105);
    const int firstTwo = load(name1.toLatin1().constData(), fileOf(mode, heat1FirstTwo), 110);
    ASSERT_EQ(program(firstTwo), programs[1]);
    const int whole = load(name1.toLatin1().constData(), fileOf(mode, heat1), 120);
    ASSERT_EQ(program(whole), programs[1]);
    ignore(whole);
    const int own2 = load(name2.toLatin1().constData(), fileOf(mode, heat2), 130);
    ASSERT_EQ(program(own2), programs[2]);
    const QString lineBack = q("lane 2 has 4:01.40 again, as in \"") + copyName(whole) + q("\", which you ignored on ") + rowText(programs[1]);
    dialogs.expect(newCopyOf(name2) + q(" was not linked: its name gives ") + rowText(programs[2]) + q(", but its lines differ from those of its copy \"")
                   + copyName(own2) + q("\" on ") + rowText(programs[2]) + q(", and ") + lineBack + setAsideAgain);
    EXPECT_EQ(program(load(name2.toLatin1().constData(), fileOf(mode, wholeReadAgain), 140)), 0);
    EXPECT_TRUE(dialogs.allUsed());
    dialogs.expect(newCopyOf(name1) + q(" was not linked: its name gives ") + rowText(programs[1])
                   + q(", but the lines with a place and a performance it shares with its copy \"") + copyName(firstTwo) + q("\" on ")
                   + rowText(programs[1]) + q(" are too few to show that it is that race again, and its lines show that it is the race of its copy \"")
                   + copyName(whole) + q("\", which you ignored on ") + rowText(programs[1]) + q(", and ") + lineBack + setAsideAgain);
    EXPECT_EQ(program(load(name1.toLatin1().constData(), fileOf(mode, wholeReadAgain), 150)), 0);
    EXPECT_TRUE(dialogs.allUsed());

    // The disqualification ignored on heat 1, its bytes ignored again while they waited, then posted once more.
    startDay(mode);
    heat3KeepsItsOwnFile(mode, 205);
    ASSERT_EQ(program(load(name1.toLatin1().constData(), fileOf(mode, heat1), 210)), programs[1]);
    const int dq = load(name1.toLatin1().constData(), fileOf(mode, kHeat1SixDq), 220);
    ASSERT_EQ(program(dq), programs[1]);
    ignore(dq);
    dialogs.acceptNotes(true);
    const int dqAgain = load(name1.toLatin1().constData(), fileOf(mode, kHeat1SixDq), 230);
    dialogs.acceptNotes(false);
    ASSERT_EQ(program(dqAgain), 0);
    ASSERT_TRUE(ZEifSetRaceStatus(dqAgain, eif::RaceIgnore));
    dialogs.expect(newCopyOf(name1) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but it is the same file as \"")
                   + copyName(dqAgain) + q("\", which you ignored, and lane 4 is Disq again, as in \"") + copyName(dq)
                   + q("\", which you ignored on ") + rowText(programs[1]) + setAsideAgain);
    EXPECT_EQ(program(load(name1.toLatin1().constData(), fileOf(mode, kHeat1SixDq), 240)), 0);
    EXPECT_TRUE(dialogs.allUsed());
}


// Why a copy's lines are too few where its time of day is a heat's scheduled time.
constexpr const char* kSentWhy =
    "as its time of day is the scheduled time of a heat of its event, the time the timing system was sent, not the time the race started";

// Heat 2's six, each behind heat 1's runner of the same position.
const std::vector<TRaceLine> kHeat2Six{{"1", 7004, 4, "4:00.40"}, {"2", 7003, 3, "4:00.80"}, {"3", 7002, 2, "4:01.50"},
                                       {"4", 7006, 6, "4:02.30"}, {"5", 7005, 5, "4:03.10"}, {"6", 7001, 1, "4:04.20"}};

// A time of day tells heats apart only where it is the race's own clock time and its round's files show it (another heat
// of the round keeps a file at another time): every file at the heats' scheduled time, as a
// timing system that writes the time it was sent gives it, at the "00:00:00" of a clock not set, at heat 1's scheduled
// time with the heats scheduled apart, or at heat 1's own start time (a timing system not switched to the next heat),
// weighs its lines as a file without one. Under heat 1's name unless said, beside the heats' own re-saves:
// - heat 2's first two and first three places in heat 1's positions and times wait, where heat 1 holds its whole, and
//   heat 1's whole read again follows;
// - heat 3's first two in the places of the race run over heats 1 and 2 at heat 1's scheduled time wait;
// - the price: a heat's whole after its first two places waits too, also where each heat's file gives its own time
//   while no other heat keeps a file yet; once heat 2 keeps one, it follows.
TEST_F(StartCorrections, ATimeOfDayTellsHeatsApartOnlyWhereTheEventsFilesShowEachHeatHasItsOwn)
{
    const std::vector<TRaceLine> heat1FirstTwo(kHeat1Six.begin(), kHeat1Six.begin() + 2);
    const std::vector<TRaceLine> heat2FirstTwo{{"1", 7004, 4, "4:00.20"}, {"2", 7003, 3, "4:00.60"}};
    const std::vector<TRaceLine> heat2FirstThree{{"1", 7004, 4, "4:00.20"}, {"2", 7003, 3, "4:00.60"}, {"3", 7002, 2, "4:01.40"}};
    const std::vector<TRaceLine> heat3FirstTwo{{"1", 7103, 3, "4:00.10"}, {"2", 7102, 5, "4:00.50"}};
    const Steps partOfHeat2 = {posted(kHeat1Six, 1, ToHeat1, ToHeat1), postedOnly(heat2FirstTwo, 2, Neither, Neither),
                               posted(kHeat1SixDq, 1, ToHeat1, ToHeat1)};
    const Steps partsOfHeat2 = {posted(kHeat1Six, 1, ToHeat1, ToHeat1), postedOnly(heat2FirstTwo, 2, Neither, Neither),
                                postedOnly(heat2FirstThree, 2, Neither, Neither), posted(kHeat1SixReadAgain, 1, ToHeat1, ToHeat1)};
    const Steps partOfHeat3 = {overHeats1And2(postedOnly(kJoinedRace, 1, ToHeat1, ToHeat1)), joins(0),
                               postedOnly(heat3FirstTwo, 3, Neither, Neither)};
    const Steps wholeAfterPart = {posted(heat1FirstTwo, 1, ToHeat1, ToHeat1), posted(kHeat1Six, 1, Neither, ToHeat1)};
    runSequences({
        {"at the scheduled time: heat 1, heat 2's first two in its positions and times, heat 1 disqualified", partOfHeat2,
         RaceTimes::Scheduled},
        {"a clock not set: heat 1, heat 2's first two in its positions and times, heat 1 disqualified", partOfHeat2,
         RaceTimes::ClockNotSet},
        {"at heat 1's scheduled time: heat 1, heat 2's first two and first three in its positions and times, heat 1 read again",
         partsOfHeat2, RaceTimes::FirstScheduled},
        {"at heat 1's start time: heat 1, heat 2's first two and first three in its positions and times, heat 1 read again",
         partsOfHeat2, RaceTimes::FirstHeats},
        {"at heat 1's scheduled time: the race run over heats 1 and 2, heat 3's first two in its places", partOfHeat3,
         RaceTimes::FirstScheduled},
        {"at the scheduled time: heat 1's first two, then its whole", wholeAfterPart, RaceTimes::Scheduled},
        {"each heat at its own time, no other heat's file yet: heat 1's first two, then its whole", wholeAfterPart,
         RaceTimes::AsStartTimes},
        // Each heat's file with its own time, and heat 2's kept: the whole follows its first two.
        {"each heat at its own time: heat 2, then heat 1's first two, then its whole",
         {under(2, posted(kHeat2Six, 2, ToHeat2, ToHeat2)), posted(heat1FirstTwo, 1, ToHeat1, ToHeat1), posted(kHeat1Six, 1, ToHeat1, ToHeat1)},
         RaceTimes::AsStartTimes},
    });

    // The note says why two lines are too few: the time is a heat's scheduled time (every heat's at 12:00), heat 3 keeps
    // a file at it, or no other heat of the round has posted a file at a time of its own yet (12:00:12 in every file, no
    // heat scheduled at it).
    const QString name = nameOf(eif::ModeTimeTronics, 1);
    const struct {
        const char* time;
        bool heat3;  // heat 3 keeps a file at that time first
        const char* why;
    } notes[] = {{"12:00:00", false, kSentWhy},
                 {"12:00:12", true, "as another heat of its event gives the same time of day"},
                 {"12:00:12", false, "as no other heat of its round has posted a file at a time of day of its own yet"}};
    int second = 0;
    for (const auto& note : notes) {
        SCOPED_TRACE(std::string(note.time) + (note.heat3 ? ", heat 3's file first" : ""));
        startDay(eif::ModeTimeTronics);
        if (note.heat3)
            ASSERT_EQ(program(load(nameOf(eif::ModeTimeTronics, 3).toLatin1().constData(),
                                   fileOf(eif::ModeTimeTronics, kHeat3, {}, note.time), second += 10)),
                      programs[3]);
        const int heat1 = load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, kHeat1Six, {}, note.time), second += 10);
        ASSERT_EQ(program(heat1), programs[1]);
        dialogs.expect(newCopyOf(name) + q(" was not linked: its name gives ") + rowText(programs[1])
                       + q(", but the lines with a place and a performance it shares with its copy \"") + copyName(heat1) + q("\" on ")
                       + rowText(programs[1])
                       + q(" are too few to show that it is that race again (without competitor numbers it takes four such lines, three"
                           " to the thousandth, ")
                       + q(note.why) + q("). Link it by hand to the heat whose result it is."));
        EXPECT_EQ(program(load(name.toLatin1().constData(), fileOf(eif::ModeTimeTronics, heat2FirstTwo, {}, note.time), second += 10)), 0);
        EXPECT_TRUE(dialogs.allUsed());
    }
}

// A small heat's whole saved again as a whole follows where its lines can show it, files without a time of day
// (Time-Tronics and SprintTimer headers without a race time, Finish Lynx files without a start time):
// - heat 2's whole of four with a time read again, and heat 1's five with a dead heat with a time read again, follow;
// - heat 2's three placed and a runner out with a time read again shares two lines and one near: it waits, to the
//   hundredth and to the thousandth (a runner out tells nothing: it is no fourth runner of a whole).
TEST_F(StartCorrections, ASmallHeatsWholeSavedAgainFollowsWhereItsLinesCanShowIt)
{
    const std::vector<TRaceLine> readAgainBy4{kHeat2Winner, kHeat2Second, {"3", 7004, 4, "4:03.34"}, {"4", 7003, 3, "4:04.40"}};
    const std::vector<TRaceLine> fiveDeadHeat{{"1", 1704, 4, "4:00.20"}, {"1", 1703, 3, "4:00.20"}, {"3", 1702, 2, "4:01.40"},
                                              {"4", 1706, 6, "4:02.60"}, {"5", 1705, 5, "4:03.70"}};
    const std::vector<TRaceLine> fiveDeadHeatReadAgain{{"1", 1704, 4, "4:00.20"}, {"1", 1703, 3, "4:00.20"}, {"3", 1702, 2, "4:01.40"},
                                                       {"4", 1706, 6, "4:02.60"}, {"5", 1705, 5, "4:03.72"}};
    const std::vector<TRaceLine> threeAndOut{kHeat2Winner, kHeat2Second, {"3", 7004, 4, "4:03.30"}, {"DNF", 7003, 3, ""}};
    const std::vector<TRaceLine> threeAndOutReadAgain{kHeat2Winner, kHeat2Second, {"3", 7004, 4, "4:03.32"}, {"DNF", 7003, 3, ""}};
    const std::vector<TRaceLine> threeAndOutThousandths{{"1", 7002, 2, "4:01.110"}, {"2", 7001, 1, "4:02.220"}, {"3", 7004, 4, "4:03.330"},
                                                         {"DNF", 7003, 3, ""}};
    const std::vector<TRaceLine> threeAndOutThousandthsReadAgain{
        {"1", 7002, 2, "4:01.110"}, {"2", 7001, 1, "4:02.230"}, {"3", 7004, 4, "4:03.330"}, {"DNF", 7003, 3, ""}};
    const std::vector<TRaceLine> threeAndOutThousandthsReadAgainTwice{
        {"1", 7002, 2, "4:01.110"}, {"2", 7001, 1, "4:02.230"}, {"3", 7004, 4, "4:03.340"}, {"DNF", 7003, 3, ""}};
    runSequences({
        {"to the thousandth, a clock not set: heat 2's three placed and a runner out, then twice with a time read again",
         {posted(threeAndOutThousandths, 2, ToHeat1, ToHeat1), posted(threeAndOutThousandthsReadAgain, 2, Neither, ToHeat2),
          posted(threeAndOutThousandthsReadAgainTwice, 2, Neither, ToHeat2)},
         RaceTimes::ClockNotSet},
        {"heat 2's whole of four, then with a time read again",
         {posted(kHeat2Four, 2, ToHeat1, ToHeat1), posted(readAgainBy4, 2, ToHeat2, ToHeat2)}, RaceTimes::None},
        {"heat 1's five with a dead heat, then with a time read again",
         {posted(fiveDeadHeat, 1, ToHeat1, ToHeat1), posted(fiveDeadHeatReadAgain, 1, ToHeat1, ToHeat1)}, RaceTimes::None},
        {"heat 2's three placed and a runner out, then with a time read again",
         {posted(threeAndOut, 2, ToHeat1, ToHeat1), posted(threeAndOutReadAgain, 2, Neither, ToHeat2)}, RaceTimes::None},
    });
}

// What the operator set aside on a joined race holds on the heat its copies lie on once the join is undone: the race
// joined over heats 1 and 2, its disqualification re-saved, the withdrawal ignored (or replaced) while the joined race
// held the disqualification; the operator then links both copies of the joined race by hand to heat 1 (with or without
// first removing their joins in the Joins dialog). The withdrawal read again waits, naming the line it brings back.
// The operator ignores it. Removing the joins of the copy set aside is no link: it stays set aside and its decision
// holds, on the joined race while it stays joined, and on heat 1 once its copies are linked there.
TEST_F(StartCorrections, ADecisionOnAJoinedRaceHoldsOnceTheJoinIsUndone)
{
    const std::vector<TRaceLine>& joinedRace = kJoinedRace;
    const std::vector<TRaceLine>& winnerOut = kJoinedWinnerOut;
    const std::vector<TRaceLine>& withdrawn = kJoinedWithdrawn;
    const std::vector<TRaceLine>& withdrawnAgain = kJoinedWithdrawnAgain;
    const auto undone = [&](TStep::Kind kind) {
        return withdrawalSetAsideOnTheJoinedRace(
            kind, {link(0, 1), link(1, 1), again(postedOnly(withdrawnAgain, 1, Neither, Neither)), setAside(TStep::Ignore, 3)});
    };
    Steps unjoinedFirst = undone(TStep::Ignore);
    unjoinedFirst.insert(unjoinedFirst.begin() + 5, {unjoins(1), unjoins(0)});
    // The joins of the copy set aside removed too, before or after the join is undone, or only its own.
    const auto setAsideUnjoined = [&](TStep::Kind kind) {
        Steps steps = undone(kind);
        steps.insert(steps.begin() + 5, unjoins(2));
        return steps;
    };
    Steps allUnjoined = undone(TStep::Ignore);
    allUnjoined.insert(allUnjoined.begin() + 5, {unjoins(2), unjoins(1), unjoins(0)});
    const auto onlyItsOwn = [&](TStep::Kind kind) {
        return withdrawalSetAsideOnTheJoinedRace(
            kind, {unjoins(2), again(overHeats1And2(postedOnly(withdrawnAgain, 1, Neither, Neither))), setAside(TStep::Ignore, 3)});
    };
    runSequences({
        {"the withdrawal ignored on the joined race, both its copies then linked to heat 1", undone(TStep::Ignore)},
        {"the withdrawal replaced on the joined race, both its copies then linked to heat 1", undone(TStep::Replace)},
        {"the withdrawal ignored on the joined race, the joins of both its copies removed, then both linked to heat 1",
         unjoinedFirst},
        {"the withdrawal ignored on the joined race and its joins removed, both its copies then linked to heat 1",
         setAsideUnjoined(TStep::Ignore)},
        {"the withdrawal replaced on the joined race and its joins removed, both its copies then linked to heat 1",
         setAsideUnjoined(TStep::Replace)},
        {"the withdrawal ignored on the joined race, the joins of all three copies removed, then both linked to heat 1",
         allUnjoined},
        {"the withdrawal ignored on the joined race and its joins removed, the race still joined", onlyItsOwn(TStep::Ignore)},
        {"the withdrawal replaced on the joined race and its joins removed, the race still joined", onlyItsOwn(TStep::Replace)},
    }, Before::Heat3sOwnFile);

    // The note names the line and the copy ignored, on the heat it lies on now: also where the operator then removed the
    // ignored copy's joins in the Joins dialog.
    const int mode = eif::ModeTimeTronics;
    const QString name1 = nameOf(mode, 1);
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        startDay(mode);
        const int second = removed ? 100 : 0;
        heat3KeepsItsOwnFile(mode, second + 5);
        const int joined = load(name1.toLatin1().constData(), fileOf(mode, joinedRace), second + 10);
        joinOverHeats1And2(joined, overHeats1And2(posted(joinedRace, 1, ToJoined, ToJoined)));
        dialogs.acceptNotes(true);
        const int disqualified = load(name1.toLatin1().constData(), fileOf(mode, winnerOut), second + 20);
        const int withdrawal = load(name1.toLatin1().constData(), fileOf(mode, withdrawn), second + 30);
        dialogs.acceptNotes(false);
        ASSERT_EQ(raceColumn(withdrawal, "MATCH").toInt(), eif::MatchJoin);
        ASSERT_TRUE(ZEifDisconnectRace(withdrawal));
        ASSERT_TRUE(ZEifSetRaceStatus(withdrawal, eif::RaceIgnore));
        if (removed) {
            const std::vector<TEvent> events = ZEifJoinCandidates(withdrawal);
            ASSERT_TRUE(ZEifWriteJoins(withdrawal, program(withdrawal), events, std::vector<bool>(events.size(), false)));
            EXPECT_EQ(ZEifJoinCount(withdrawal), 0);
            EXPECT_EQ(raceColumn(withdrawal, "STATUS").toInt(), eif::RaceIgnore);
            EXPECT_EQ(program(withdrawal), 0);
        }
        dialogs.acceptNotes(true);
        ASSERT_TRUE(ZEifLinkByHand(joined, programs[1]));
        ASSERT_TRUE(ZEifLinkByHand(disqualified, programs[1]));
        dialogs.acceptNotes(false);
        refresh();
        dialogs.expect(newCopyOf(name1) + q(" was not linked: its name gives ") + rowText(programs[1])
                       + q(", but lane 3 has 4:00.10 again, as in \"") + copyName(withdrawal) + q("\", which you ignored on ")
                       + rowText(programs[1])
                       + q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat whose result it is."));
        EXPECT_EQ(program(load(name1.toLatin1().constData(), fileOf(mode, withdrawnAgain), second + 40)), 0);
        EXPECT_TRUE(dialogs.allUsed());
    }
}

// A note names a line set aside, and says to set the copy aside again, only where the copy may be the race of the copy
// set aside that holds it (their lines and times of day do not differ), on the heat its name gives as on any other;
// a copy set aside where it was another heat's race names none of its lines. Under heat 1's name unless said:
// - heat 1, its disqualification ignored, then heat 2's result with a disqualification in the same position: it waits
//   on its lines, and names nothing of heat 1's (each heat at its own time, or all at the scheduled time);
// - heat 1's re-read saved under heat 2's name, linked there by hand and replaced: heat 1's first two places again
//   wait (too few lines where heat 2's file gives the same time of day) and name nothing of heat 2's.
TEST_F(StartCorrections, ANoteAdvisesIgnoreOnlyWhereTheCopyMayBeThatRace)
{
    const std::vector<TRaceLine> heat1FirstTwo(kHeat1Six.begin(), kHeat1Six.begin() + 2);
    const std::vector<TRaceLine> heat2Dq{{"DQ", 7004, 4, ""},         {"1", 7003, 3, "4:01.00"}, {"2", 7002, 2, "4:01.50"},
                                         {"3", 7006, 6, "4:02.30"}, {"4", 7005, 5, "4:03.10"}, {"5", 7001, 1, "4:04.20"}};
    const Steps sameDq = {posted(kHeat1Six, 1, ToHeat1, ToHeat1), postedOnly(kHeat1SixDq, 1, ToHeat1, ToHeat1), setAside(TStep::Ignore, 1),
                          posted(heat2Dq, 2, Neither, Neither)};
    runSequences({
        {"heat 1, its disqualification ignored, heat 2's disqualification in that position", sameDq, RaceTimes::OwnOfEachHeat},
        {"at the scheduled time: heat 1, its disqualification ignored, heat 2's disqualification in that position", sameDq,
         RaceTimes::Scheduled},
        {"heat 1, heat 2, heat 1's re-read linked by hand to heat 2 and replaced there, heat 1's first two again",
         {posted(kHeat1Six, 1, ToHeat1, ToHeat1), under(2, posted(kHeat2Six, 2, ToHeat2, ToHeat2)),
          under(2, postedOnly(kHeat1SixReadAgain, 1, Neither, Neither)), link(2, 2), setAside(TStep::Replace, 2),
          postedOnly(heat1FirstTwo, 1, Neither, ToHeat1, ToHeat1)}},
    });
}

// A header time tells heats apart only where it is the race's own clock time and its round's files show it, under heat
// 1's name unless said, beside the heats' own re-saves:
// - each heat's file at its own scheduled time (heats at 12:00, 12:10 and 12:20), as a timing system that writes the
//   time it was sent: heat 3's first two and first three in heat 2's positions and times under heat 2's name at heat
//   2's time (the timing system not switched from heat 2) wait, though heats 1 and 2 keep files at times of their own;
//   heat 2 read again follows;
// - every file at heat 1's scheduled time while heat 3 keeps its own file at its own time: heat 2's first two and first
//   three in heat 1's positions and times wait;
// - one time for the heats that no heat is scheduled at, while the final (another round) keeps its own file: heat 2's
//   first two and first three wait, as no other heat of their round shows a time of its own;
// - the final, alone in its round, at its own start time: its whole after its first two follows, no other heat's file
//   needed.
TEST_F(StartCorrections, AHeaderTimeTellsHeatsApartOnlyWhereItIsTheRacesOwnClockTimeShownByItsRound)
{
    const std::vector<TRaceLine> heat2FirstTwo{{"1", 7004, 4, "4:00.20"}, {"2", 7003, 3, "4:00.60"}};
    const std::vector<TRaceLine> heat2FirstThree{{"1", 7004, 4, "4:00.20"}, {"2", 7003, 3, "4:00.60"}, {"3", 7002, 2, "4:01.40"}};
    const std::vector<TRaceLine> heat3FirstTwo{{"1", 7103, 4, "4:00.40"}, {"2", 7102, 3, "4:00.80"}};
    const std::vector<TRaceLine> heat3FirstThree{{"1", 7103, 4, "4:00.40"}, {"2", 7102, 3, "4:00.80"}, {"3", 7101, 2, "4:01.50"}};
    const std::vector<TRaceLine> heat2SixReadAgain{{"1", 7004, 4, "4:00.40"}, {"2", 7003, 3, "4:00.82"}, {"3", 7002, 2, "4:01.50"},
                                                   {"4", 7006, 6, "4:02.30"}, {"5", 7005, 5, "4:03.10"}, {"6", 7001, 1, "4:04.20"}};
    const std::vector<TRaceLine> finalFirstTwo(kFinalWhole.begin(), kFinalWhole.begin() + 2);
    const Steps partsOfHeat2 = {posted(kHeat1Six, 1, ToHeat1, ToHeat1), postedOnly(heat2FirstTwo, 2, Neither, Neither),
                                postedOnly(heat2FirstThree, 2, Neither, Neither), posted(kHeat1SixReadAgain, 1, ToHeat1, ToHeat1)};
    Steps afterTheFinal = {under(3, postedOnly(kFinalWhole, kFinal, ToHeat3, ToHeat3)), link(0, kFinal)};
    afterTheFinal.insert(afterTheFinal.end(), partsOfHeat2.begin(), partsOfHeat2.end());
    runSequences({
        {"each heat at its own scheduled time: heats 1 and 2, heat 3's first two and first three under heat 2's name, heat 2 read"
         " again",
         {posted(kHeat1Six, 1, ToHeat1, ToHeat1), under(2, posted(kHeat2Six, 2, ToHeat2, ToHeat2)),
          under(2, postedOnly(heat3FirstTwo, 3, Neither, Neither)), under(2, postedOnly(heat3FirstThree, 3, Neither, Neither)),
          under(2, posted(heat2SixReadAgain, 2, ToHeat2, ToHeat2))},
         RaceTimes::OwnScheduled},
        {"one time for the heats, the final's own file kept: heat 1, heat 2's first two and first three, heat 1 read again",
         afterTheFinal, RaceTimes::OneForTheHeats},
        {"the final at its own start time: its first two, then its whole",
         {postedOnly(finalFirstTwo, kFinal, ToHeat1, ToHeat1), link(0, kFinal), postedOnly(kFinalWhole, kFinal, ToFinal, ToFinal)},
         RaceTimes::AsStartTimes},
    });
    runSequences({{"every file at heat 1's scheduled time, heat 3's own file kept: heat 1, heat 2's first two and first three,"
                   " heat 1 read again",
                   partsOfHeat2, RaceTimes::FirstScheduled}},
                 Before::Heat3sOwnFile);

    // The note says why the time tells nothing: heat 3's first two under heat 2's name at heat 2's scheduled time; the
    // final's whole at its scheduled time, alone in its round (no "yet" that cannot come).
    const int mode = eif::ModeTimeTronics;
    startDay(mode);
    scheduleApart(true);
    ASSERT_EQ(program(load(nameOf(mode, 1).toLatin1().constData(), fileOf(mode, kHeat1Six, {}, "12:00:00"), 10)), programs[1]);
    const QString name2 = nameOf(mode, 2);
    const int heat2 = load(name2.toLatin1().constData(), fileOf(mode, kHeat2Six, {}, "12:10:00"), 20);
    ASSERT_EQ(program(heat2), programs[2]);
    const QString tooFew = q(" are too few to show that it is that race again (without competitor numbers it takes four such lines, three"
                             " to the thousandth, ")
                           + q(kSentWhy) + q("). Link it by hand to the heat whose result it is.");
    dialogs.expect(newCopyOf(name2) + q(" was not linked: its name gives ") + rowText(programs[2])
                   + q(", but the lines with a place and a performance it shares with its copy \"") + copyName(heat2) + q("\" on ")
                   + rowText(programs[2]) + tooFew);
    EXPECT_EQ(program(load(name2.toLatin1().constData(), fileOf(mode, heat3FirstTwo, {}, "12:10:00"), 30)), 0);
    EXPECT_TRUE(dialogs.allUsed());

    startDay(mode);
    const QString name1 = nameOf(mode, 1);
    const int finalTwo = load(name1.toLatin1().constData(), fileOf(mode, finalFirstTwo, {}, "15:00:00"), 40);
    ASSERT_TRUE(ZEifLinkByHand(finalTwo, programs[kFinal]));
    refresh();
    dialogs.expect(newCopyOf(name1) + q(" was not linked: its name gives ") + rowText(programs[1]) + q(", but you linked its copy \"")
                   + copyName(finalTwo) + q("\" by hand to ") + rowText(programs[kFinal])
                   + q(", and the lines with a place and a performance it shares with its copy \"") + copyName(finalTwo) + q("\" on ")
                   + rowText(programs[kFinal]) + tooFew);
    EXPECT_EQ(program(load(name1.toLatin1().constData(), fileOf(mode, kFinalWhole, {}, "15:00:00"), 50)), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

// The Joins dialog keeps the decision of every copy set aside: done with no heat ticked ("UN-join events ?" Yes), a copy
// ignored or replaced on a heat never joined stays set aside where it lies, and so does a copy ignored while it waited;
// their same bytes posted again wait, and the note says to set them aside again, never that the operator unlinked them:
// - heat 2's re-read ignored (or replaced, also in the duplicates dialog) on heat 2, its joins removed, the same bytes
//   again;
// - heat 2's first two under heat 1's name at the heats' scheduled time, which wait, ignored, its joins removed, the
//   same bytes again.
// The operator ignores each copy that waits, as its note says.
TEST_F(StartCorrections, TheJoinsDialogKeepsTheDecisionOfEveryCopySetAside)
{
    const std::vector<TRaceLine> heat2FirstTwo{{"1", 7004, 4, "4:00.20"}, {"2", 7003, 3, "4:00.60"}};
    const std::vector<TRaceLine> heat2ReadAgain{{"1", 7004, 4, "4:00.40"}, {"2", 7003, 3, "4:00.81"}, {"3", 7002, 2, "4:01.50"},
                                                {"4", 7006, 6, "4:02.30"}, {"5", 7005, 5, "4:03.10"}, {"6", 7001, 1, "4:04.20"}};
    const auto reReadSetAside = [&](TStep::Kind kind) {
        return Steps{under(2, posted(kHeat2Six, 2, ToHeat2, ToHeat2)), under(2, postedOnly(heat2ReadAgain, 2, ToHeat2, ToHeat2)),
                     setAside(kind, 1), unjoins(1), again(under(2, postedOnly(heat2ReadAgain, 2, Neither, Neither))),
                     setAside(TStep::Ignore, 2), again(under(2, postedOnly(heat2ReadAgain, 2, Neither, Neither)))};
    };
    runSequences({
        {"heat 2's re-read ignored on heat 2, its joins removed, its same bytes again", reReadSetAside(TStep::Ignore),
         RaceTimes::OwnOfEachHeat},
        {"heat 2's re-read replaced on heat 2, its joins removed, its same bytes again", reReadSetAside(TStep::Replace),
         RaceTimes::OwnOfEachHeat},
        {"heat 2's re-read replaced in the duplicates dialog, its joins removed, its same bytes again",
         reReadSetAside(TStep::Duplicates), RaceTimes::OwnOfEachHeat},
        {"heat 2's first two ignored while they waited under heat 1's name, their joins removed, their same bytes again",
         {posted(kHeat1Six, 1, ToHeat1, ToHeat1), postedOnly(heat2FirstTwo, 2, Neither, Neither), setAside(TStep::Ignore, 1), unjoins(1),
          again(postedOnly(heat2FirstTwo, 2, Neither, Neither))},
         RaceTimes::Scheduled},
    });

    // Word for word: the copy ignored on heat 2 stays ignored there, unlinked from no heat.
    const int mode = eif::ModeTimeTronics;
    const QString name2 = nameOf(mode, 2);
    for (const int status : {eif::RaceIgnore, eif::RaceReplaced}) {
        SCOPED_TRACE(status);
        startDay(mode);
        const int second = status * 100;
        ASSERT_EQ(program(load(name2.toLatin1().constData(), fileOf(mode, kHeat2Six, {}, raceTimeOf(2)), second + 10)), programs[2]);
        dialogs.acceptNotes(true);
        const int reRead = load(name2.toLatin1().constData(), fileOf(mode, heat2ReadAgain, {}, raceTimeOf(2)), second + 20);
        dialogs.acceptNotes(false);
        ASSERT_EQ(program(reRead), programs[2]);
        if (status == eif::RaceIgnore)
            ASSERT_TRUE(ZEifDisconnectRace(reRead));
        ASSERT_TRUE(ZEifSetRaceStatus(reRead, status));
        const int lies = program(reRead);
        const std::vector<TEvent> events = ZEifJoinCandidates(reRead);
        ASSERT_TRUE(ZEifWriteJoins(reRead, lies, events, std::vector<bool>(events.size(), false)));
        EXPECT_EQ(raceColumn(reRead, "STATUS").toInt(), status);
        EXPECT_EQ(program(reRead), lies);
        refresh();
        const QString setAsideOn = q("\", which you ") + q(status == eif::RaceIgnore ? "ignored" : "replaced") + q(" on ") + rowText(programs[2]);
        dialogs.expect(newCopyOf(name2) + q(" was not linked: its name gives ") + rowText(programs[2]) + q(", but it is the same file as \"")
                       + copyName(reRead) + setAsideOn + q(", and lane 3 has 4:00.81 again, as in \"") + copyName(reRead) + setAsideOn
                       + q(". Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat whose result it is."));
        EXPECT_EQ(program(load(name2.toLatin1().constData(), fileOf(mode, heat2ReadAgain, {}, raceTimeOf(2)), second + 30)), 0);
        EXPECT_TRUE(dialogs.allUsed());
    }
}

}  // namespace

// The rules of the exports and the publishing menu where a careless writer goes wrong: quoting, safe file
// names, the delete of loaded data, day values, empty lists, the to-all answers, folders per command and the
// seeks.
#include "ExportFixture.h"

#include "eif/export/EIF_Exports.h"
#include "eif/export/PubCsvMenu.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifReaders.h"

namespace {

using test::ExportTest;
using ui::Button;

class ExportMendsTest : public ExportTest {
protected:
    int nextKey() { return ++m_next; }
    int eventNo(const char* itemCode)
    {
        return peek(q("select EVENTNO from MYEVENT where ITEMCODE = :I and MEETINGNO = :M"),
                    {{q("I"), q(itemCode)}, {q("M"), demo.meetingNo}})
            .toInt();
    }
    // A loaded race of a meeting with its result lines, join rows and rows of further facts (under the race's
    // number negated, each naming a line).
    int race(int meetingNo, int ranks, int joins, int further = 0)
    {
        const int no = nextKey();
        poke(q("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, STATUS) values (:N, :M, 'x.txt', 0)"),
             {{q("N"), no}, {q("M"), meetingNo}});
        for (int i = 1; i <= ranks; ++i)
            poke(q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE) values (:K, :R, :P, :P)"),
                 {{q("K"), nextKey()}, {q("R"), no}, {q("P"), i}});
        for (int i = 1; i <= joins; ++i) {
            poke(q("insert into EIF_JOIN_PRGM (JOINPRGMNO, RACENO, PROGRAMNO) values (:K, :R, 1)"),
                 {{q("K"), nextKey()}, {q("R"), no}});
            poke(q("insert into EIF_JOIN_RANK (JOINRANKNO, RACENO, PLACE) values (:K, :R, :P)"),
                 {{q("K"), nextKey()}, {q("R"), no}, {q("P"), i}});
        }
        for (int i = 1; i <= further; ++i)
            poke(q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, OLDNO) values (:K, :R, :P, :P, -300)"),
                 {{q("K"), nextKey()}, {q("R"), -no}, {q("P"), i}});
        refresh();
        return no;
    }
    int countOf(const char* table, int raceNo)
    {
        return peek(q("select count(*) from ") + q(table) + q(" where RACENO = :R"), {{q("R"), raceNo}}).toInt();
    }

private:
    int m_next = 800000;
};

TEST_F(ExportMendsTest, TextFieldsAreQuotedOnlyWithACommaOrAQuoteInEveryExport)
{
    cm.ELEC_TIME_MODE = eifFinishLynx;
    change(q("update TEAM set TEAMNAME = 'Smith, Jones', TEAMABRV = 'S\"J' where TEAMABRV = 'NAC' and MEETINGNO = :M"),
           {{q("M"), demo.meetingNo}});
    change(q("update ATHLETE set SURNAME = 'O''Neil, Jr', FIRSTNAME = 'Pe\"ter' where NUMBER = '101' and MEETINGNO = :M"),
           {{q("M"), demo.meetingNo}});

    const QStringList teams = ZEifTeamsAflLines();
    EXPECT_TRUE(teams.contains(q("\"Smith, Jones\",\"S\"\"J\""))) << teams.join(q(" | ")).toStdString();
    EXPECT_TRUE(teams.contains(q("Southern Harriers,SHR")));
    const QStringList people = ZEifLynxPplLines();
    EXPECT_TRUE(people.contains(q("101,\"O'Neil, Jr\",\"Pe\"\"ter\",\"S\"\"J\",101,M,19"))) << people.join(q(" | ")).toStdString();

    // The starter file of the 100 m final holds the athlete in the same form, and reads back whole.
    TPubCsvMenu menu(timingFace());
    menu.setFilter(false, 0);
    ASSERT_TRUE(menu.goToProgram(programOf(5, 0)));
    ASSERT_TRUE(menu.printStartersForOneEvent());
    const QStringList lines = eif::textLines(readAll(exportFolder() + q("5-2-1.evt")));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(1), q(",101,1,\"O'Neil, Jr\",\"Pe\"\"ter\",\"S\"\"J\","));
    EXPECT_EQ(eif::lynxFields(lines.at(1)),
              (QStringList{QString(), q("101"), q("1"), q("O'Neil, Jr"), q("Pe\"ter"), q("S\"J"), QString()}));
}

TEST_F(ExportMendsTest, FileNamesFromNamesNeverLeaveTheirFolder)
{
    struct Case {
        const char* name;
        const char* safe;
    };
    const Case cases[] = {
        {"Starters_0003_200m Women_F0.csv", "Starters_0003_200m Women_F0.csv"},
        {"Results_0001_1/2 Marathon.csv", "Results_0001_1_2 Marathon.csv"},
        {"..\\..\\etc\\passwd", "____etc_passwd"},
        {"../x", "__x"},
        {"C:evil.csv", "C_evil.csv"},
        {"a...b.csv", "a_.b.csv"},
        // What USB sticks (FAT, exFAT) and Windows shares refuse, and the comma and hash that trip copies.
        {"Results_0007_4x100m \"B\", #2 <U18>|*?.csv", "Results_0007_4x100m _B__ _2 _U18____.csv"},
        {"Tab\there\x01.csv", "Tab_here_.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString safe = ZEifSafeFileName(q(c.name));
        EXPECT_EQ(safe, q(c.safe));
        EXPECT_TRUE(ZEifFileStaysInFolder(exportFolder(), safe));
    }
    for (const char* bad : {"../x.csv", "a/b.csv", "a\\b.csv", "..", "", "c:x"})
        EXPECT_FALSE(ZEifFileStaysInFolder(exportFolder(), q(bad))) << bad;
}

TEST_F(ExportMendsTest, DeleteDataRemovesRacesLinesAndJoinRowsOfTheMeetingOnly)
{
    const int a = race(demo.meetingNo, 8, 2);
    const int b = race(demo.meetingNo, 8, 0);
    const int c = race(demo.meetingNo, 6, 1);
    poke(q("insert into MEETING (MEETINGNO, DESCRIPTION) values (777, 'Other')"));
    const int other = race(777, 5, 1);

    dialogs.expectPrefix(q("This is an emergency facility"), Button::Yes)
        .expectPrefix(q(" ! ! ! ARE YOU SURE ! ! !"), Button::Yes)
        .expect(q("3 Races and 22 performances was deleted.\rThe updated results will still be intact."));
    ZEifDeleteLoadedData();
    EXPECT_TRUE(dialogs.allUsed());
    for (int raceNo : {a, b, c}) {
        SCOPED_TRACE(raceNo);
        for (const char* table : {"EIF_RACE", "EIF_RANK", "EIF_JOIN_PRGM", "EIF_JOIN_RANK"})
            EXPECT_EQ(countOf(table, raceNo), 0) << table;
    }
    for (const char* table : {"EIF_RACE", "EIF_JOIN_PRGM", "EIF_JOIN_RANK"})
        EXPECT_EQ(countOf(table, other), 1) << table;
    EXPECT_EQ(countOf("EIF_RANK", other), 5);
}

// The further facts of the meeting's lines go with them, found race by race: however many races the meeting
// has, no row of the loaded tables is read more than three times (the engine's own count). Another meeting's
// rows stay.
TEST_F(ExportMendsTest, DeleteDataTakesTheMeetingsFurtherFactsRaceByRace)
{
    poke(q("insert into MEETING (MEETINGNO, DESCRIPTION) values (777, 'Other')"));
    std::vector<int> ours;
    std::vector<int> theirs;
    for (int i = 0; i < 16; ++i)
        ours.push_back(race(demo.meetingNo, 6, 0, 2));
    for (int i = 0; i < 4; ++i)
        theirs.push_back(race(777, 6, 1, 2));
    const qint64 rows = peek(q("select count(*) from EIF_RANK")).toLongLong() + peek(q("select count(*) from EIF_RACE")).toLongLong();
    const QStringList loaded{q("EIF_RACE"), q("EIF_RANK")};
    const qint64 before = rowsReadByModule(loaded);

    const std::optional<TEifDeleted> deleted = ZEifDeleteLoadedRows();
    const qint64 read = rowsReadByModule(loaded) - before;
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->races, 16);
    EXPECT_EQ(deleted->ranks, 96);
    EXPECT_LE(read, 3 * rows);
    for (int raceNo : ours) {
        SCOPED_TRACE(raceNo);
        EXPECT_EQ(countOf("EIF_RACE", raceNo), 0);
        EXPECT_EQ(countOf("EIF_RANK", raceNo), 0);
        EXPECT_EQ(countOf("EIF_RANK", -raceNo), 0);
    }
    for (int raceNo : theirs) {
        SCOPED_TRACE(raceNo);
        for (const char* table : {"EIF_RACE", "EIF_JOIN_PRGM", "EIF_JOIN_RANK"})
            EXPECT_EQ(countOf(table, raceNo), 1) << table;
        EXPECT_EQ(countOf("EIF_RANK", raceNo), 6);
        EXPECT_EQ(countOf("EIF_RANK", -raceNo), 2);
    }
}

TEST_F(ExportMendsTest, DeleteDataThatFailsDeletesNothingAndSaysSo)
{
    const int a = race(demo.meetingNo, 4, 1);
    poke(q("create exception E_NO_DELETE 'not now'"));
    poke(q("create trigger T_NO_DELETE for EIF_RACE before delete as begin exception E_NO_DELETE; end"));
    refresh();

    EXPECT_FALSE(ZEifDeleteLoadedRows());
    ASSERT_FALSE(popups.empty());
    EXPECT_TRUE(takePopup().lines.join(q("\n")).contains(q("ERROR MESSAGE:")));
    for (const char* table : {"EIF_RACE", "EIF_JOIN_PRGM", "EIF_JOIN_RANK"})
        EXPECT_EQ(countOf(table, a), 1) << table;
    EXPECT_EQ(countOf("EIF_RANK", a), 4);

    dialogs.expectPrefix(q("This is an emergency facility"), Button::Yes)
        .expectPrefix(q(" ! ! ! ARE YOU SURE ! ! !"), Button::Yes)
        .expect(q("Nothing was deleted: the loaded data could not be deleted."));
    ZEifDeleteLoadedData();
    EXPECT_TRUE(dialogs.allUsed());
    popups.clear();
}

TEST_F(ExportMendsTest, DayChoicesUseTheDayValue)
{
    // Days 0, 1 and 2 in use: the entries read "All", "0", "1", "2", so the entry of day 1 is the third.
    change(q("update PROGRAM set DAY_SEQ = 0 where PROGRAMNO = :P"), {{q("P"), programOf(1, 1)}});
    change(q("update PROGRAM set DAY_SEQ = 2 where PROGRAMNO = :P"), {{q("P"), programOf(5, 0)}});
    cm.ELEC_TIME_MODE = eifFinishLynx;
    TPubCsvMenu menu(timingFace());
    menu.setFilter(false, 1);
    ASSERT_EQ(menu.count(), 3);
    for (const TPubProgramRow& row : menu.programRows())
        EXPECT_EQ(row.daySeq, 1);
    EXPECT_EQ(menu.dayFileName(), q("LynxDay1.evt"));
    menu.setFilter(false, 2);
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.programRows().front().seq, 5);
    EXPECT_EQ(menu.dayFileName(), q("LynxDay2.evt"));
}

TEST_F(ExportMendsTest, EmptyListsAreRefusedBeforeAnyFileIsMade)
{
    TPubCsvMenu menu(timingFace());
    menu.setFilter(false, 3);  // no row on day 3
    ASSERT_EQ(menu.count(), 0);

    dialogs.expect(q("No starters on that day"));
    QString path;
    EXPECT_FALSE(menu.printAllToOneFile(path));
    dialogs.expect(q("No Events found"));
    EXPECT_FALSE(menu.printStartersForOneEvent());
    dialogs.expectError(365309);
    EXPECT_TRUE(menu.printAllToSeparateFiles().ended);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_TRUE(filesIn(exportFolder()).isEmpty());
}

TEST_F(ExportMendsTest, ToAllAnswersOfTheSeparateFilesRunDoWhatTheySay)
{
    cm.ELEC_TIME_MODE = eifTimeTronics;
    const QStringList names{q("Participants_1.1.csv"), q("Participants_1.2.csv"), q("Participants_3.csv"),
                            q("Participants_4.csv"), q("Participants_5.csv")};
    const auto seed = [&](const QStringList& existing) {
        for (const QString& name : names)
            QFile::remove(exportFolder() + name);
        for (const QString& name : existing) {
            QFile file(exportFolder() + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
    };
    TPubCsvMenu menu(timingFace());
    menu.setFilter(false, 0);

    // No to All: the first existing file and every later one stay; the new ones are written.
    seed({names[1], names[3]});
    dialogs.expect(q("Print Starters for all 5 Events to separate files ?"), Button::Yes)
        .expect(q("The file already exist: \r") + exportFolder() + names[1] + q("\r\rOverwrite ?"), Button::NoToAll)
        .expect(q("Printed Starters for 3 of 5 Items: 3 written, 2 skipped."));
    TPubRunCounts counts = menu.printAllToSeparateFiles();
    EXPECT_EQ(counts.written, 3);
    EXPECT_EQ(counts.skipped, 2);
    EXPECT_EQ(readAll(exportFolder() + names[1]), QByteArray("old"));
    EXPECT_EQ(readAll(exportFolder() + names[3]), QByteArray("old"));
    EXPECT_NE(readAll(exportFolder() + names[4]), QByteArray());

    // Yes to All: one question, then every existing file is written anew.
    seed({names[0], names[2], names[4]});
    dialogs.expect(q("Print Starters for all 5 Events to separate files ?"), Button::Yes)
        .expect(q("The file already exist: \r") + exportFolder() + names[0] + q("\r\rOverwrite ?"), Button::YesToAll)
        .expect(q("Done: printed Starters for all 5 Items"));
    counts = menu.printAllToSeparateFiles();
    EXPECT_EQ(counts.written, 5);
    EXPECT_EQ(counts.skipped, 0);
    for (const QString& name : names)
        EXPECT_NE(readAll(exportFolder() + name), QByteArray("old")) << name.toStdString();
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ExportMendsTest, EachPublishingCommandFindsItsOwnFolder)
{
    ZRegWriteApp(kPubStartersSubject, home.path() + q("/missing/"));
    TPubCsvMenu menu(publishingFace(true));
    menu.setFilter(false, 0);
    ASSERT_TRUE(menu.goToProgram(programOf(3, 0)));

    // The results file goes to the results folder; the starters command refuses its missing folder.
    QString path;
    bool all = false;
    bool asked = false;
    EXPECT_TRUE(menu.printCurrentEvent(path, false, all, asked));
    EXPECT_TRUE(path.startsWith(resultsFolder()));
    menu.setResults(false);
    menu.reloadAthletes();
    dialogs.expect(q("The folder for publishing CSV Starters is not valid.\rSelect the folder below."));
    EXPECT_FALSE(menu.printCurrentEvent(path, false, all, asked));
    dialogs.expect(q("The folder for publishing CSV Starters is not valid.\rSelect the folder below."));
    EXPECT_FALSE(menu.printAllStartersToOneFile());
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(filesIn(resultsFolder()).size(), 1);
}

TEST_F(ExportMendsTest, TheFinishLynxEventLineBelongsToTheTimingFaceOnly)
{
    cm.ELEC_TIME_MODE = eifFinishLynx;
    TPubCsvMenu publishing(publishingFace(false));
    publishing.setFilter(false, 0);
    ASSERT_TRUE(publishing.goToProgram(programOf(4, 0)));
    QString path;
    bool all = false;
    bool asked = false;
    ASSERT_TRUE(publishing.printCurrentEvent(path, false, all, asked));
    const QStringList csv = eif::textLines(readAll(path));
    ASSERT_GE(csv.size(), 3);
    EXPECT_EQ(csv.at(0), q("\"Seq\",\"Item\",\"Gender\",\"Age\",\"Round\",\"Heat\",\"Time\",\"Wind\""));
    EXPECT_EQ(csv.at(2), q("\"Lane\",\"Surname\",\"Firstname\",\"Number\",\"Team\""));

    TPubCsvMenu timing(timingFace());
    timing.setFilter(false, 0);
    ASSERT_TRUE(timing.goToProgram(programOf(4, 0)));
    const std::optional<QString> evt = timing.printStartersForOneEvent();
    ASSERT_TRUE(evt);
    EXPECT_TRUE(eif::textLines(readAll(*evt)).first().startsWith(q("4,1,1,")));
}

TEST_F(ExportMendsTest, AnEventWithoutStartersIsItsEventLineAlone)
{
    cm.ELEC_TIME_MODE = eifFinishLynx;
    change(q("delete from PARTICIPATE where EVENTNO = (select EVENTNO from MYEVENT where ITEMCODE = 'LOD____800M19')"));
    TPubCsvMenu menu(timingFace());
    menu.setFilter(false, 0);
    ASSERT_TRUE(menu.goToProgram(programOf(4, 0)));
    const std::optional<QString> path = menu.printStartersForOneEvent();
    ASSERT_TRUE(path);
    const QStringList lines = eif::textLines(readAll(*path));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(q("4,1,1,")));
}

TEST_F(ExportMendsTest, ScheduleRowsMatchTheirHeader)
{
    const std::vector<TEifScheduleRow> rows = ZEifScheduleRows();
    ASSERT_EQ(rows.size(), 5u);
    const QDate date(2024, 3, 16);
    const QStringList sprint = ZEifScheduleLines(eifSprintTimer, rows, date);
    EXPECT_EQ(sprint.first(), q("Event,Round,Heat"));
    EXPECT_EQ(sprint.at(1), q("1,1,1"));  // SEQ, round index of "A", heat
    EXPECT_EQ(sprint.at(3), q("3,0,0"));
    for (const QString& line : sprint)
        EXPECT_EQ(line.count(QLatin1Char(',')), 2) << line.toStdString();
    const QStringList lynx = ZEifScheduleLines(eifFinishLynx, rows, date);
    EXPECT_TRUE(lynx.first().startsWith(QLatin1Char(';')));
    EXPECT_EQ(lynx.at(1), q("1,1,1"));
    EXPECT_EQ(lynx.at(3), q("3,1,1"));  // a final is heat 1 to the timing system

    // Mode 1: a row on day 3 is two days after the meeting's date; day 0 counts as day 1.
    std::vector<TEifScheduleRow> days{rows.front(), rows.front()};
    days[0].daySeq = 3;
    days[1].daySeq = 0;
    const QStringList timed = ZEifScheduleLines(eifTimeTronics, days, QDate(2024, 3, 10));
    EXPECT_EQ(timed.at(1).section(QLatin1Char(','), 2, 2), q("12/03/2024 09:00:00"));
    EXPECT_EQ(timed.at(2).section(QLatin1Char(','), 2, 2), q("10/03/2024 09:00:00"));
}

TEST_F(ExportMendsTest, RoundsThatShareSequenceAndHeatKeepApartInEveryFile)
{
    // The 100 m final runs as sequence 1, heat 1, as the first heat of the event's heats does.
    const int final100 = programOf(5, 0);
    const int heat1 = programOf(1, 1);
    change(q("update PROGRAM set SEQ=1, HEATNO=1 where PROGRAMNO=:P"), {{q("P"), final100}});
    const std::vector<TEifScheduleRow> rows = ZEifScheduleRows();
    const QStringList schedule = ZEifScheduleLines(eifFinishLynx, rows, QDate(2024, 3, 16));
    EXPECT_EQ(schedule.mid(1), (QStringList{q("1,1,1"), q("1,1,2"), q("1,2,1"), q("3,1,1"), q("4,1,1")}));
    const QStringList names = ZEifSuggestedNameLines(eifFinishLynx, rows, q("Title\rLine 2"));
    EXPECT_TRUE(names.at(4).startsWith(q("1-2-1 "))) << names.at(4).toStdString();

    // The day file's event lines carry the same rounds, so FinishLynx names the results 001-1-01 and 001-2-01.
    cm.ELEC_TIME_MODE = eifFinishLynx;
    TPubCsvMenu menu(timingFace());
    menu.setFilter(false, 0);
    dialogs.expect(q("Print Starters for all 5 Items for day Day0 to one file ?"), Button::Yes);
    QString path;
    ASSERT_TRUE(menu.printAllToOneFile(path));
    QStringList events;
    for (const QString& line : eif::textLines(readAll(path)))
        if (!line.startsWith(QLatin1Char(',')))
            events << line.section(QLatin1Char(','), 0, 2);
    EXPECT_EQ(events, (QStringList{q("1,1,1"), q("1,1,2"), q("1,2,1"), q("3,1,1"), q("4,1,1")}));

    // Modes 1 and 2: the schedule's EventId and the suggested names carry the round as the starter files do.
    const QStringList timed = ZEifScheduleLines(eifTimeTronics, rows, QDate(2024, 3, 16));
    EXPECT_EQ(timed.at(1).section(QLatin1Char(','), 0, 1), q("1.1,1.1 100m M19"));
    EXPECT_EQ(timed.at(3).section(QLatin1Char(','), 0, 1), q("1F1,1F1 100m M19"));
    const QStringList suggested = ZEifSuggestedNameLines(eifSprintTimer, rows, q("Title\rLine 2"));
    EXPECT_EQ(suggested.mid(2), (QStringList{q("1.1 100m M19"), q("1.2 100m M19"), q("1F1 100m M19"),
                                             q("3 200m F19"), q("4 800m M19")}));

    // One starter file per round in every mode, named as the schedule names the row; rows that share
    // nothing keep their names. A FinishLynx file is named as its event line.
    const struct {
        int mode;
        int programNo;
        const char* name;
    } files[] = {
        {eifTimeTronics, heat1, "Participants_1.1.csv"},
        {eifTimeTronics, final100, "Participants_1F1.csv"},
        {eifSprintTimer, heat1, "1.1.txt"},
        {eifSprintTimer, final100, "1F1.txt"},
        {eifSprintTimer, programOf(3, 0), "3.txt"},
        {eifFinishLynx, heat1, "1-1-1.evt"},
        {eifFinishLynx, final100, "1-2-1.evt"},
        {eifFinishLynx, programOf(3, 0), "3-1-1.evt"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        cm.ELEC_TIME_MODE = f.mode;
        TPubCsvMenu starters(timingFace());
        starters.setFilter(false, 0);
        ASSERT_TRUE(starters.goToProgram(f.programNo));
        EXPECT_EQ(starters.eventFileName(), q(f.name));
    }

    // A result saved under its suggested name, or with the round after a dot, links to its own round's row.
    const struct {
        int mode;
        const char* name;
        int programNo;
    } results[] = {
        {eifTimeTronics, "1.1 100m M19.txt", heat1},
        {eifTimeTronics, "1F1 100m M19.txt", final100},
        {eifSprintTimer, "1.F1.txt", final100},
        {eifSprintTimer, "1A1.txt", heat1},
        {eifSprintTimer, "1B1.txt", 0},  // no round B
        {eifFinishLynx, "001-1-01.lif", heat1},
        {eifFinishLynx, "001-2-01.lif", final100},
    };
    for (const auto& r : results) {
        SCOPED_TRACE(r.name);
        cm.ELEC_TIME_MODE = r.mode;
        const eif::ResultFileName parsed = ZEifParseResultFileName(q(r.name), false, QString(), r.mode);
        EXPECT_EQ(ZEifFindProgramBySeqHeat(parsed.seqHeat, ZEifFileNameRound(q(r.name))).programNo, r.programNo);
    }
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ExportMendsTest, FinishLynxStartersWithoutALaneAreWrittenWithAnEmptyLane)
{
    // The 800 m is run without lanes; in heat 1 of the 100 m one starter has lost his lane; in the 100 m
    // final after the heats a lane is what makes a finalist.
    change(q("update PARTICIPATE set LANE = 0 where EVENTNO = :E"), {{q("E"), eventNo("LOD____800M19")}});
    change(q("update HEATPART set LANE = 0 where ATHLETENO = (select ATHLETENO from ATHLETE where NUMBER = '102')"));
    change(q("update PARTICIPATE set LANE = 0 where EVENTNO = :E"
             " and ATHLETENO = (select ATHLETENO from ATHLETE where NUMBER = '108')"),
           {{q("E"), eventNo("SHD____100M19")}});
    const auto startersOf = [this](int mode, int programNo) {
        cm.ELEC_TIME_MODE = mode;
        TPubCsvMenu menu(timingFace());
        menu.setFilter(false, 0);
        EXPECT_TRUE(menu.goToProgram(programNo));
        const std::optional<QString> path = menu.printStartersForOneEvent();
        EXPECT_TRUE(path);
        QStringList lines = path ? eif::textLines(readAll(*path)) : QStringList();
        if (mode == eifFinishLynx && !lines.isEmpty())
            lines.removeFirst();  // the event line
        return lines;
    };
    EXPECT_EQ(startersOf(eifFinishLynx, programOf(4, 0)),
              (QStringList{q(",101,,Adams,Peter,NAC,"), q(",103,,Carter,Liam,EST,"), q(",105,,Evans,Mark,SHR,"),
                           q(",107,,Green,Daniel,NAC,")}));
    EXPECT_EQ(startersOf(eifFinishLynx, programOf(1, 1)),
              (QStringList{q(",101,3,Adams,Peter,NAC,"), q(",103,5,Carter,Liam,EST,"), q(",104,6,Dlamini,Sipho,NAC,"),
                           q(",102,,Botha,Johan,SHR,")}));
    const QStringList final100 = startersOf(eifFinishLynx, programOf(5, 0));
    EXPECT_EQ(final100.size(), 7);
    EXPECT_FALSE(final100.join(QLatin1Char('|')).contains(q(",108,")));
    // The other systems are given starters in lanes only.
    EXPECT_EQ(startersOf(eifTimeTronics, programOf(1, 1)).size(), 3);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ExportMendsTest, FindNextRoundAndSeqHeat)
{
    TPubCsvMenu menu(timingFace());
    menu.setFilter(false, 0);
    ASSERT_TRUE(menu.goToProgram(programOf(1, 2)));
    EXPECT_TRUE(menu.findNextRound());
    EXPECT_EQ(menu.currentRow()->seq, 5);
    dialogs.expect(q("This Item is already the Final."));
    EXPECT_FALSE(menu.findNextRound());

    // The final on another day: the list stays where the search began, and says so.
    change(q("update PROGRAM set DAY_SEQ = 2 where PROGRAMNO = :P"), {{q("P"), programOf(5, 0)}});
    menu.setFilter(false, 1);
    ASSERT_TRUE(menu.goToProgram(programOf(1, 2)));
    dialogs.expectPrefix(q("Next Round, \"F\", is not in the list shown."));
    EXPECT_FALSE(menu.findNextRound());
    EXPECT_EQ(menu.currentRow()->programNo, programOf(1, 2));

    // A heat asked of a final: the final, with the warning; an unknown seq goes back to where it began.
    menu.setFilter(false, 0);
    ASSERT_TRUE(menu.goToProgram(programOf(3, 0)));
    dialogs.expect(q("This Item has _NO_ Heats"));
    EXPECT_TRUE(menu.seekSeqHeat(5, 3));
    EXPECT_EQ(menu.currentRow()->programNo, programOf(5, 0));
    dialogs.expect(q("This Item _HAS_ Heats"));
    EXPECT_TRUE(menu.seekSeqHeat(1, 0));
    EXPECT_EQ(menu.currentRow()->programNo, programOf(1, 1));
    dialogs.expect(q("Seq.Heat  99.1  not found"));
    EXPECT_FALSE(menu.seekSeqHeat(99, 1));
    EXPECT_EQ(menu.currentRow()->programNo, programOf(1, 1));
    EXPECT_TRUE(dialogs.allUsed());
}

}  // namespace

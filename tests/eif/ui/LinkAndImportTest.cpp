// The import screen end to end on the demo meeting: files posted into the import folder, loaded and linked
// by the monitor, then listed, tagged, joined, settled and imported through the screen offscreen.
#include "eif/monitor/MonitorFixture.h"

#include "FbTestServer.h"
#include "SmallScreen.h"
#include "TcpProxy.h"
#include "db/ZDbsConnect.h"
#include "frame/ui/LaunchMoreWrapperAny.h"
#include "model/ModelServices.h"

#include "eif/import/EIF_Join.h"
#include "eif/import/ui/EIF_DuplicateFiles.h"
#include "eif/import/ui/EIF_JoinAsgnAths.h"
#include "eif/import/ui/EIF_JoinSlctEvts.h"
#include "eif/monitor/ui/EIF_ParseAndLoad.h"
#include "eif/readers/EifCodes.h"
#include "eif/ui/EIF_LinkAndImport.h"
#include "eif/import/ui/EIF_AsgnAths.h"
#include "eif/import/ui/EIF_AsgnLanes.h"
#include "eif/import/ui/EIF_EditLaneAndDisq.h"
#include "eif/import/ui/EIF_SelectEvent.h"
#include "model/StdSqlSnippets.h"
#include "support/ScopedTimeZone.h"
#include "support/TextFit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "items/PerfTexts.h"
#include "model/CalcPlaces.h"

#include <cstdio>
#include <map>
#include <set>

namespace {

using ui::Button;

QByteArray b(const char* text) { return QByteArray(text); }

// A Time-Tronics result file with the wind +1.2 and the given result lines, run at the race time given (each heat its
// own).
QByteArray timeTronics(const char* lines, const char* raceTime = "09:00:12")
{
    return b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - ") + b(raceTime) + b("\r\nunread\r\n") + b(lines);
}

class LinkAndImportTest : public test::MonitorTest {
protected:
    // Posts the file as written at the moment and lets a monitor load and link it; the race number.
    int loadWritten(const char* name, const QByteArray& bytes, const QDateTime& written)
    {
        auto monitor = makeMonitor();
        post(q(name), bytes, 0);
        QFile file(importFolder() + q(name));
        EXPECT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime));
        file.close();
        const eif::PollReport report = settle(*monitor);
        EXPECT_EQ(report.loaded, 1);
        refresh();
        return report.raceNos.empty() ? 0 : report.raceNos.front();
    }
    int status(int raceNo) { return raceColumn(raceNo, "STATUS").toInt(); }
    // PLACE/PERFORMANCE/DISQ_STATUS of the event's starter with the athlete number.
    QString result(const char* itemCode, const char* number, bool final)
    {
        return peek(q("select p.PLACE || '/' || coalesce(p.PERFORMANCE,'') || '/' || p.DISQ_STATUS from ")
                        + (final ? q("PARTICIPATE") : q("HEATPART"))
                        + q(" p, ATHLETE a, MYEVENT e where a.ATHLETENO = p.ATHLETENO and a.NUMBER = :N"
                            " and e.EVENTNO = p.EVENTNO and e.ITEMCODE = :I and e.MEETINGNO = :M"),
                    {{q("N"), q(number)}, {q("I"), q(itemCode)}, {q("M"), demo.meetingNo}})
            .toString();
    }
    // A row of the screen's list for the race.
    int rowOf(const TfrmEIF_LinkAndImport& screen, int raceNo, int joinProgram = -1)
    {
        for (int i = 0; i < int(screen.rows().size()); ++i)
            if (screen.rows()[std::size_t(i)].raceNo == raceNo
                && (joinProgram < 0 || screen.rows()[std::size_t(i)].joinProgramNo == joinProgram))
                return i;
        return -1;
    }
    void key(QWidget& screen, Qt::Key k) { QTest::keyClick(&screen, k); }
    // Runs an import command and waits until what it handed beside the screen (if anything) is done.
    void imports(TfrmEIF_LinkAndImport& screen, const std::function<void()>& command)
    {
        QSignalSpy done(&screen, &TfrmEIF_LinkAndImport::importDone);
        command();
        if (screen.importing()) {
            ASSERT_TRUE(done.wait(60000));
        }
    }
    // An athlete with a key far above the lanes, entered in the 800 m final.
    int longRunner(const char* number)
    {
        const int no = 950000 + q(number).toInt();
        poke(q("insert into ATHLETE (ATHLETENO, MEETINGNO, TEAMNO, SURNAME, FIRSTNAME, GENDER, AGE, NUMBER)"
               " select :N, MEETINGNO, TEAMNO, 'Runner', :F, 'M', 19, :F from ATHLETE where NUMBER = '101'"),
             {{q("N"), no}, {q("F"), q(number)}});
        poke(q("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE, PERFORMANCE, PLACE, DISQ_STATUS, E_PLACE)"
               " select :K, MEETINGNO, EVENTNO, :N, 0, '', 0, 0, 0 from MYEVENT where ITEMCODE = 'LOD____800M19'"),
             {{q("K"), no + 1000}, {q("N"), no}});
        refresh();
        return no;
    }
};

TEST_F(LinkAndImportTest, AFileLoadedAndLinkedIsImportedWithItsPlaces)
{
    const int raceNo = load("1.1 100m M19.txt", timeTronics("1\t5\t10.85\r\n2\t3\t10.912\r\n3\t6\t11.00\r\n4\t4\tDNF\r\n"));
    ASSERT_EQ(status(raceNo), eif::RaceMatched);
    TfrmEIF_LinkAndImport screen;
    EXPECT_EQ(screen.windowTitle(), q("Import Electronic Files of Time-Tronics"));
    screen.openRaceList();
    ASSERT_EQ(screen.rows().size(), 1u);
    EXPECT_EQ(screen.grdMatchRace->item(0, 0)->text(), q("1.1 100m M19.txt"));
    EXPECT_EQ(screen.grdMatchRace->item(0, 14)->text(), q("Matched"));
    EXPECT_EQ(screen.grdElecLanes->rowCount(), 4);
    EXPECT_EQ(screen.grdElecLanes->horizontalHeaderItem(0)->text(), q("Lane"));
    EXPECT_EQ(screen.grdElecLanes->item(0, 4)->text(), q("Carter"));  // lane 5 of heat 1
    EXPECT_EQ(screen.grdElecLanes->item(3, 3)->text(), q("DNF"));
    EXPECT_EQ(screen.grdFinalPart->rowCount(), 4);
    EXPECT_FALSE(screen.grpTagAthsOrLanes->isVisibleTo(&screen));

    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("\r4 lanes were Imported"));
    imports(screen, [&] { key(screen, Qt::Key_I); });
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(status(raceNo), eif::RaceImported);
    // Places recalculated at once; the Imported file has left the list.
    EXPECT_EQ(result("SHD____100M19", "103", false), q("1/10.85/0"));
    EXPECT_EQ(result("SHD____100M19", "101", false), q("2/10.92/0"));  // 10.912 rounds up
    EXPECT_EQ(result("SHD____100M19", "104", false), q("3/11.00/0"));
    EXPECT_EQ(result("SHD____100M19", "102", false).section(q("/"), 2), q("4"));
    EXPECT_EQ(peek(q("select WIND_SPEED from PROGRAM where PROGRAMNO = :P"), {{q("P"), programOf(1, 1)}}).toString(), q("+1.2"));
    EXPECT_TRUE(screen.rows().empty());

    // Shown again with the check box; importing again asks twice and nothing else.
    screen.chkIncludeIgnoredReplacedImported->click();
    ASSERT_EQ(screen.rows().size(), 1u);
    dialogs.expect(q("The file was already imported !\r\rDo you import it AGAIN. ?"), Button::Yes)
        .expect(q("This file was already imported.\rDo you really want to import it AGAIN ! ?"), Button::Yes)
        .expect(q("This Event already has 3 performances.\rImport anyway ?"), Button::No);
    screen.btnImportFileClick();
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(LinkAndImportTest, ALongRaceTaggedByAthletesIsImported)
{
    const int first = longRunner("901");
    const int second = longRunner("902");
    const int raceNo = load("4 800m M19.txt", timeTronics("1\t0\t2:01.05\r\n2\t0\t2:03.40\r\n"));
    ASSERT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), programOf(4, 0));
    TfrmEIF_LinkAndImport screen;
    screen.openRaceList();
    screen.setCurrentRow(rowOf(screen, raceNo));
    EXPECT_TRUE(screen.grpTagAthsOrLanes->isVisibleTo(&screen));
    dialogs.expect(q("You still have to indicate the lanes.\r\rThis Item is long distance: means _NOT_ run in lanes."));
    key(screen, Qt::Key_I);

    // Athletes: the tagging is written, then the dialog gives the places their athletes.
    dialogs.answerForm(q("TfrmEIF_AsgnAths"), QDialog::Accepted, [&](QDialog&) {
        EXPECT_EQ(raceColumn(raceNo, "ASSIGN_ATH_OR_LANE").toInt(), eif::AssignAthletes);
        for (const auto& [place, athlete] : {std::pair{1, first}, {2, second}})
            ASSERT_TRUE(ZEifSetRankAthlete(raceNo, peek(q("select RANKNO from EIF_RANK where RACENO=:R and PLACE=:P"),
                                                        {{q("R"), raceNo}, {q("P"), place}})
                                                       .toInt(),
                                           athlete));
        refresh();
    });
    key(screen, Qt::Key_A);
    EXPECT_EQ(screen.state().context.keyColumn, q("ATHLETENO"));
    EXPECT_EQ(screen.grdElecLanes->horizontalHeaderItem(0)->text(), q("Athlete"));
    EXPECT_EQ(screen.grdElecLanes->item(0, 5)->text(), q("901"));

    // Lanes now would clear the athletes first: the operator says no, and nothing changes.
    dialogs.expect(q("There are already 2 tagged Athletes,\rClear those tags and tag the places with Lanes ?"), Button::No);
    key(screen, Qt::Key_L);
    EXPECT_EQ(raceColumn(raceNo, "ASSIGN_ATH_OR_LANE").toInt(), eif::AssignAthletes);

    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("\r2 lanes were Imported"));
    imports(screen, [&] { key(screen, Qt::Key_I); });
    EXPECT_EQ(result("LOD____800M19", "901", true), q("1/2:01.05/0"));
    EXPECT_EQ(result("LOD____800M19", "902", true), q("2/2:03.40/0"));
    EXPECT_EQ(status(raceNo), eif::RaceImported);
}

TEST_F(LinkAndImportTest, AJoinedRaceOverTwoHeatsIsImportedWithTwoSummaryBlocks)
{
    const int heat1 = programOf(1, 1);
    const int heat2 = programOf(1, 2);
    const int raceNo = load("1.1 100m M19.txt", timeTronics("1\t3\t10.85\r\n2\t4\t10.95\r\n3\t5\t11.05\r\n"));
    TfrmEIF_LinkAndImport screen;
    screen.openRaceList();
    dialogs.answerForm(q("TfrmEIF_JoinSlctEvts"), QDialog::Accepted, [&](QDialog& form) {
        auto& joins = dynamic_cast<TfrmEIF_JoinSlctEvts&>(form);
        std::vector<bool> ticked(joins.events().size(), false);
        for (std::size_t i = 0; i < ticked.size(); ++i)
            ticked[i] = joins.events()[i].programNo == heat1 || joins.events()[i].programNo == heat2;
        EXPECT_TRUE(ZEifWriteJoins(raceNo, heat1, joins.events(), ticked));
    });
    screen.pnlJoinsClick();
    refresh();
    // Listed once per joined heat, with the join commands in place of the single ones.
    ASSERT_EQ(screen.rows().size(), 2u);
    EXPECT_EQ(screen.state().nJoined, 2);
    EXPECT_TRUE(screen.pnlJoinImportFile->isVisibleTo(&screen));
    EXPECT_FALSE(screen.btnImportFile->isVisibleTo(&screen));
    EXPECT_TRUE(screen.pnlJoinAsgnAths->isVisibleTo(&screen));
    EXPECT_FALSE(screen.grpTagAthsOrLanes->isVisibleTo(&screen));
    // Key I still runs the single import, which has no program row to go to.
    dialogs.expect(q("The target Event is not selected"));
    key(screen, Qt::Key_I);

    const auto assign = [&](int programNo, int place, const char* number) {
        poke(q("insert into EIF_JOIN_RANK (JOINRANKNO, RACENO, PLACE, PROGRAMNO, ATHLETENO, DISQ_STATUS)"
               " select :K, :R, :L, :P, ATHLETENO, 0 from ATHLETE where NUMBER = :N"),
             {{q("K"), 980000 + place}, {q("R"), raceNo}, {q("L"), place}, {q("P"), programNo}, {q("N"), q(number)}});
    };
    assign(heat1, 1, "101");
    assign(heat2, 2, "105");
    assign(heat2, 3, "106");
    refresh();
    dialogs.expect(q("Import the 2 Events of the joined results-file ?"), Button::Yes)
        .expect(q("\r=====1.1 100m M19\r1 lanes were Imported\r=====1.2 100m M19\r2 lanes were Imported"));
    imports(screen, [&] { screen.pnlJoinImportFileClick(); });
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(result("SHD____100M19", "101", false), q("1/10.85/0"));
    EXPECT_EQ(result("SHD____100M19", "105", false), q("1/10.95/0"));
    EXPECT_EQ(result("SHD____100M19", "106", false), q("2/11.05/0"));
    EXPECT_EQ(status(raceNo), eif::RaceImported);
}

TEST_F(LinkAndImportTest, ARepostedFileIsSettledInTheDuplicatesDialog)
{
    // A whole of four lanes, then saved again with a fifth.
    const char* const lanes = "1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.80\r\n";
    const int first = load("1.1 100m M19.txt", timeTronics(lanes), 10);
    const int second = load("1.1 100m M19.txt", timeTronics(lanes) + b("5\t7\t10.91\r\n"), 20);
    ASSERT_EQ(raceColumn(second, "C_DUPLICATE").toInt(), eif::DuplicateUnresolved);
    TfrmEIF_LinkAndImport screen;
    dialogs.expect(q("In duplicate mode, all must Events-types must show"))
        .expect(q("The File that you select is not a duplicate.\rAll duplicates files will be shown,\r not only one selected Item."));
    screen.rdoDups->click();
    // Duplicates mode shows every kind of file; the first race is not yet current, so all duplicates show.
    EXPECT_TRUE(screen.chkIncludeIgnoredReplacedImported->isChecked());
    ASSERT_EQ(screen.rows().size(), 2u);
    screen.setCurrentRow(rowOf(screen, first));
    dialogs.expect(q("Tag this Race as \"Replaced\".  The File will be tagged when you click \"Accept\"."), Button::Yes)
        .expect(q("Tag this file as the one to use for this Event (\"Matched\").\rIt will be tagged when you \"Accept\" this screen;\rthen import it with \"Import\"."),
                Button::Yes);
    bool timersStopped = false;
    dialogs.answerForm(q("TfrmEIF_DuplicateFiles"), QDialog::Accepted, [&](QDialog& form) {
        timersStopped = !screen.tmrElecFileLoadCounter->isActive();
        auto& d = dynamic_cast<TfrmEIF_DuplicateFiles&>(form);
        d.setCurrentRow(0);
        d.btnReplaceClick();
        d.setCurrentRow(1);
        d.btnImportClick();
        EXPECT_EQ(d.edtDupDtaus->text(), q("Ok"));
    });
    screen.tmrElecFileLoadCounter->start();
    screen.pnlDuplicatesClick();
    EXPECT_TRUE(timersStopped);
    EXPECT_TRUE(screen.tmrElecFileLoadCounter->isActive());
    EXPECT_EQ(status(first), eif::RaceReplaced);
    EXPECT_EQ(status(second), eif::RaceMatched);
    EXPECT_EQ(raceColumn(second, "C_DUPLICATE").toInt(), eif::DuplicateResolved);
}

// Re-posts of one file look alike in the list but for their names, which are those of their copies.
TEST_F(LinkAndImportTest, EachCopyOfAFileIsListedUnderTheNameOfItsCopy)
{
    const QByteArray bytes = timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n");
    const int races[] = {load("1.1 100m M19.txt", bytes, 10), load("1.1 100m M19.txt", bytes, 20),
                         load("1.1 100m M19.txt", bytes, 30)};
    const char* names[] = {"1.1 100m M19.txt", "1.1 100m M19 (2).txt", "1.1 100m M19 (3).txt"};
    TfrmEIF_LinkAndImport screen;
    screen.chkIncludeIgnoredReplacedImported->click();
    ASSERT_EQ(screen.rows().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const int row = rowOf(screen, races[i]);
        ASSERT_GE(row, 0);
        EXPECT_EQ(screen.grdMatchRace->item(row, 0)->text(), q(names[i]));
        const QString copy = raceColumn(races[i], "C_OVERWRITTEN").toInt() > 0 ? replacedFolder() : copyFolder();
        EXPECT_TRUE(QFile::exists(copy + q(names[i])));
    }
}

// On a PC east of UTC a heat's file stored before (its time in local time) and its re-post (in UTC, whose
// text sorts first) are listed in the order they were written, and the duplicates dialog shows both times
// on the PC's clock.
TEST_F(LinkAndImportTest, FileTimesOnAPcEastOfUtcAreOnItsClockAndCopiesListInTheOrderWritten)
{
    const test::ScopedTimeZone athens("Europe/Athens");
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QDateTime firstWritten = QDateTime::fromSecsSinceEpoch(now - 120);
    const QDateTime repostWritten = QDateTime::fromSecsSinceEpoch(now - 60);
    const QString stampFormat = q("yyyy/MM/dd HH:mm.ss");
    const char* const lanes = "1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.80\r\n";
    const int first = loadWritten("1.1 100m M19.txt", timeTronics(lanes), firstWritten);
    // Stored as an earlier version of the program did: in local time, with nothing kept of the stamp's form.
    poke(q("update EIF_RACE set FILE_DATE_TIME = :S, OLDNO = null where RACENO = :R"),
         {{q("S"), firstWritten.toLocalTime().toString(stampFormat)}, {q("R"), first}});
    const int repost = loadWritten("1.1 100m M19.txt", timeTronics(lanes) + b("5\t7\t10.91\r\n"), repostWritten);
    refresh();
    ASSERT_EQ(raceColumn(repost, "FILE_DATE_TIME").toString(), repostWritten.toUTC().toString(stampFormat));
    ASSERT_LT(raceColumn(repost, "FILE_DATE_TIME").toString(), raceColumn(first, "FILE_DATE_TIME").toString());

    TfrmEIF_LinkAndImport screen;
    screen.chkIncludeIgnoredReplacedImported->click();
    ASSERT_EQ(screen.rows().size(), 2u);
    EXPECT_EQ(screen.rows()[0].raceNo, first);
    EXPECT_EQ(screen.rows()[1].raceNo, repost);

    TfrmEIF_DuplicateFiles duplicates(raceColumn(first, "PROGRAM_PROGNO").toInt(), raceColumn(first, "PROGRAM_INFO").toString(), true);
    ASSERT_EQ(duplicates.grdRace->rowCount(), 2);
    EXPECT_EQ(duplicates.grdRace->item(0, 5)->text(), firstWritten.toLocalTime().toString(stampFormat));
    EXPECT_EQ(duplicates.grdRace->item(1, 5)->text(), repostWritten.toLocalTime().toString(stampFormat));
}

// The screen is closed while its worker's statement runs on in the database (a trigger that does not end), on
// a call limit of a minute: the worker's end gives it a moment, then cancels the call and says that the
// program is finishing, and waits no longer. Nothing of the import is written or said.
TEST_F(LinkAndImportTest, ClosingTheScreenWhileItsImportRunsOnInTheDatabaseCancelsTheCall)
{
    constexpr int kLimitMs = 60000;
    const int raceNo = load("1.1 100m M19.txt", timeTronics("1\t3\t10.85\r\n2\t4\t10.95\r\n"));
    poke(q("create table BUSY_MARK (N integer)"));
    poke(q("create trigger T_BUSY for HEATPART before update as declare i bigint = 0; begin"
           " in autonomous transaction do insert into BUSY_MARK (N) values (1);"
           " while (i < 100000000000) do i = i + 1; end"));
    // The worker attaches with the screen's login and its limit.
    dmdCoreDbs()->dbsCore.setCallTimeLimit(kLimitMs);
    auto screen = std::make_unique<TfrmEIF_LinkAndImport>();
    screen->openRaceList();
    screen->setCurrentRow(rowOf(*screen, raceNo));
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes);
    screen->btnImportFileClick();
    ASSERT_TRUE(screen->importing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peek(q("select count(*) from BUSY_MARK")).toInt() > 0; }, 60000));
    const size_t windows = dialogs.windows().size();
    QElapsedTimer closing;
    closing.start();
    screen.reset();
    const qint64 closed = closing.elapsed();
    std::printf("the screen closed in %lld ms while its import ran on in the database (limit %d ms)\n",
                static_cast<long long>(closed), kLimitMs);
    EXPECT_LT(closed, kLimitMs / 2) << "the end waited for the call limit";
    ASSERT_EQ(dialogs.windows().size(), windows + 2);
    EXPECT_EQ(dialogs.windows()[windows].action, ui::WindowAction::Open);
    EXPECT_EQ(dialogs.windows()[windows].text, q("Finishing: waiting for the import to end its database call..."));
    EXPECT_EQ(dialogs.windows()[windows + 1].action, ui::WindowAction::Close);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(count("select count(*) from HEATPART h join MYEVENT e on e.EVENTNO = h.EVENTNO"
                    " where e.MEETINGNO = :M and h.PERFORMANCE > ''"),
              0);
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
}

TEST_F(LinkAndImportTest, CommandsOnTheCurrentRace)
{
    const int raceNo = load("1.1 100m M19.txt", timeTronics("1\t3\t10.52\r\n"));
    TfrmEIF_LinkAndImport screen;
    screen.openRaceList();

    dialogs.answerForm(q("TfrmEIF_SelectEvent"), QDialog::Accepted);
    dialogs.expect(q("You selected the Event you are already connected to !"));
    key(screen, Qt::Key_S);

    dialogs.expect(q("This file was already matched.\rRemove the match anyway ?"), Button::No);
    screen.btnDisconnectClick();
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
    dialogs.expect(q("This file was replaced by an updated file\rfrom the Electronics Timekeeper ?"), Button::Yes);
    screen.btnReplaceClick();
    EXPECT_EQ(status(raceNo), eif::RaceReplaced);
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), programOf(1, 1));
    dialogs.expect(q("No loaded files avaialable"));
    screen.btnIgnoreClick();

    screen.chkIncludeIgnoredReplacedImported->click();
    dialogs.expect(q("This file is already tagged \"Replaced\"."));
    screen.btnReplaceClick();
    dialogs.expect(q("You cannot import a file with status \"Replaced"));
    screen.btnImportFileClick();
    dialogs.expect(q("This file was already matched.\rRemove the match anyway ?"), Button::Yes);
    screen.btnDisconnectClick();
    EXPECT_EQ(status(raceNo), eif::RaceNew);
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), 0);
    dialogs.expect(q("\"Ignore\" this file ?"), Button::Yes);
    screen.btnIgnoreClick();
    EXPECT_EQ(status(raceNo), eif::RaceIgnore);
    dialogs.expect(q("This file is already \"Ignore\"."));
    screen.btnIgnoreClick();

    // Selecting a heat links the file again, Matched.
    dialogs.answerForm(q("TfrmEIF_SelectEvent"), QDialog::Accepted);
    key(screen, Qt::Key_S);
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), programOf(1, 1));
    dialogs.expect(q("This event is run in Lanes !\rThe Lanes must be supplied by Eletronic Timing."));
    key(screen, Qt::Key_L);
}

// Heat 2's Finish Lynx file posted under the final's name links to the final, whose starters of its lanes are
// others than its numbers. The import asks first, naming how many lines and which lanes; No writes nothing, Yes
// writes by the lanes. A file whose numbers are the starters of their lanes asks nothing new.
TEST_F(LinkAndImportTest, ALaneWhoseNumberIsAnotherStarterIsAskedAboutBeforeTheImportWrites)
{
    setMode(eif::ModeFinishLynx);
    // Heat 2: 105 in lane 3, 106 in lane 4, 107 in lane 5, 108 in lane 6; the final: 101 to 108 in lanes 1 to 8.
    const int raceNo = load("5-2-1.lif", b("5,2,1,Boys 100,+0.4,m/s,,,,100,11:00:03.1\r\n"
                                           "1,107,5,G,R,T,10.71\r\n2,105,3,E,R,T,10.80\r\n"
                                           "3,108,6,H,R,T,10.92\r\n4,106,4,F,R,T,11.03\r\n"));
    ASSERT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), programOf(5, 0));
    TfrmEIF_LinkAndImport screen;
    screen.openRaceList();
    const QString question = q("4 of the file's 4 lines give a competitor number that is not the starter of their lane")
                             + q(" (lanes 3, 4, 5, 6).\rThe results go by the lanes: to the starters of those lanes, not")
                             + q(" to the athletes the file names.\rIf the file is of another heat, answer No and link it")
                             + q(" to its heat.\r\rImport anyway ?");
    const auto finalRows = [&] {
        refresh();
        return peek(q("select list(a.NUMBER || ':' || p.E_PLACE || '/' || p.PERFORMANCE, ' ') from (select * from"
                      " PARTICIPATE where EVENTNO = (select EVENTNO from PROGRAM where PROGRAMNO = :P) order by LANE) p"
                      " join ATHLETE a on a.ATHLETENO = p.ATHLETENO"),
                    {{q("P"), programOf(5, 0)}})
            .toString();
    };
    const QString before = finalRows();
    dialogs.expect(question, Button::No);
    imports(screen, [&] { screen.btnImportFileClick(); });
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_FALSE(screen.importing());
    EXPECT_EQ(finalRows(), before);
    EXPECT_EQ(status(raceNo), eif::RaceMatched);

    dialogs.expect(question, Button::Yes)
        .expectPrefix(q("\rlane 5: the file names number 107, the starter in lane 5 is number 105 (Evans"));
    imports(screen, [&] { screen.btnImportFileClick(); });
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(status(raceNo), eif::RaceImported);
    EXPECT_EQ(finalRows(), q("101:0/ 102:0/ 103:2/10.80 104:4/11.03 105:1/10.71 106:3/10.92 107:0/ 108:0/"));

    // Heat 1 as Finish Lynx writes it: each number is the starter of its lane.
    const int heat1 = load("1-1-1.lif", b("1,1,1,Boys 100,+1.2,m/s,,,,100,09:00:00.0\r\n1,102,4,B,R,T,10.85\r\n"
                                          "2,101,3,A,R,T,10.91\r\n"));
    screen.pnlRefreshClick();
    ASSERT_EQ(raceColumn(heat1, "PROGRAM_PROGNO").toInt(), programOf(1, 1));
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r2 lanes were Imported"));
    imports(screen, [&] { screen.btnImportFileClick(); });
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(result("SHD____100M19", "102", false), q("1/10.85/0"));
}

TEST_F(LinkAndImportTest, CounterTickShowsTheFilesLoadedUntilRefresh)
{
    TfrmEIF_LinkAndImport screen;
    // An empty list is no error.
    const std::size_t boxes = dialogs.boxes().size();
    screen.openRaceList();
    EXPECT_EQ(dialogs.boxes().size(), boxes);
    xEifFilesLoadedCount = 0;
    screen.tmrElecFileLoadCounterTimer();
    EXPECT_EQ(screen.lblElecFileChecksCount->text(), q("0001"));
    EXPECT_FALSE(screen.grpLoadingTrigger->isVisibleTo(&screen));
    load("1.1 100m M19.txt", timeTronics("1\t3\t10.52\r\n"));
    ZEifFilesLoadedNotify();
    EXPECT_EQ(screen.lblElecFileChecksCount->text(), q("0002"));
    EXPECT_TRUE(screen.grpLoadingTrigger->isVisibleTo(&screen));
    EXPECT_EQ(screen.lblTriggerCounter->text(), q("1"));
    EXPECT_TRUE(screen.rows().empty());
    screen.pnlRefreshClick();
    EXPECT_EQ(screen.rows().size(), 1u);
    EXPECT_EQ(xEifFilesLoadedCount, 0);
    EXPECT_TRUE(xEifFilesLoadedReset);
    EXPECT_FALSE(screen.grpLoadingTrigger->isVisibleTo(&screen));
}

TEST_F(LinkAndImportTest, TheScreenDocksTheMonitorWhileItIsOpen)
{
    // Opened with nothing loaded yet (and a file waiting for the monitor's first look): the empty list
    // without any box, and the memo names the folder the monitor watches.
    post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n"), 10);
    bool docked = false;
    const std::size_t boxes = dialogs.boxes().size();
    dialogs.answerForm(q("TfrmEIF_LinkAndImport"), QDialog::Rejected, [&](QDialog& form) {
        auto& screen = dynamic_cast<TfrmEIF_LinkAndImport&>(form);
        EXPECT_TRUE(screen.rows().empty());
        EXPECT_EQ(dialogs.boxes().size(), boxes);
        EXPECT_EQ(screen.mmoMonitoringFolder->toPlainText(), q("Folder = ") + importFolder());
        docked = screen.pnlLoadingDock->findChild<QGroupBox*>(q("grpMonitor")) != nullptr;
        ASSERT_NE(ZEifMonitorForm(), nullptr);
        EXPECT_TRUE(ZEifMonitorForm()->active());
        EXPECT_TRUE(screen.tmrElecFileLoadCounter->isActive());
        dialogs.expect(q("The application is already running"));
        ZEifLinkAndImport();
    });
    ZEifLinkAndImport();
    EXPECT_TRUE(docked);
    EXPECT_EQ(ZEifMonitorForm(), nullptr);
    EXPECT_EQ(TfrmEIF_LinkAndImport::current(), nullptr);
}

// The sample FinishLynx files of one meeting, with their heats and starters made from the meeting's start
// list (lynx.evt): every file loads, links to its heat and imports its places, times and statuses.
TEST_F(LinkAndImportTest, TheSampleFinishLynxFilesImportWithTheirPlacesTimesAndStatuses)
{
    setMode(eifFinishLynx);
    const QDir samples(q(EIF_SAMPLES_DIR));
    const QStringList names = samples.entryList({q("*.lif")}, QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 10);
    const auto read = [&](const QString& name) {
        QFile file(samples.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return eif::textLines(file.readAll());
    };
    // The demo's own heats and starters make way for the sample meeting's.
    for (const char* table : {"HEATPART", "PARTICIPATE", "PROGRAM"})
        poke(q("delete from ") + q(table) + q(" where MEETINGNO = :M"), {{q("M"), demo.meetingNo}});
    const int team = peek(q("select TEAMNO from ATHLETE where NUMBER = '101'")).toInt();
    std::map<int, QString> itemOfEvent;
    std::set<std::pair<int, int>> heats;
    for (const QString& name : names) {
        const QStringList header = eif::lynxFields(read(name).value(0));
        const int eventNo = header.value(0).toInt();
        heats.insert({eventNo, header.value(2).toInt()});
        itemOfEvent[eventNo] = header.value(9).toInt() < 500 ? q("SHD____100M19") : q("LOD____800M19");
    }
    for (const auto& [eventNo, item] : itemOfEvent)
        poke(q("insert into MYEVENT (EVENTNO, MEETINGNO, ITEMCODE, C_GENDER, C_AGE, SELECTED, FINAL_NOT_RUN)"
               " values (:E, :M, :I, 'M', '19', 'X', 0)"),
             {{q("E"), 700000 + eventNo}, {q("M"), demo.meetingNo}, {q("I"), item}});
    int key = 800000;
    std::set<QString> numbers;
    int eventNo = 0;
    int heat = 0;
    for (const QString& line : read(q("lynx.evt"))) {
        const QStringList f = eif::lynxFields(line);
        if (!f.value(0).isEmpty()) {
            eventNo = f.value(0).toInt();
            heat = f.value(2).toInt();
            if (heats.count({eventNo, heat}))
                poke(q("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, SEQ, ROUND, HEATNO, THETIME, WIND_SPEED)"
                       " values (:P, :M, :E, :S, 'A', :H, '12:00:00', '')"),
                     {{q("P"), ++key}, {q("M"), demo.meetingNo}, {q("E"), 700000 + eventNo}, {q("S"), eventNo}, {q("H"), heat}});
            continue;
        }
        if (!heats.count({eventNo, heat}))
            continue;
        const QString number = f.value(1);
        const int athleteNo = number.isEmpty() ? ++key : 900000 + number.toInt();
        if (number.isEmpty() || numbers.insert(number).second)
            poke(q("insert into ATHLETE (ATHLETENO, MEETINGNO, TEAMNO, SURNAME, FIRSTNAME, GENDER, AGE, NUMBER)"
                   " values (:A, :M, :T, :S, :F, 'M', 19, :N)"),
                 {{q("A"), athleteNo}, {q("M"), demo.meetingNo}, {q("T"), team}, {q("S"), f.value(3).left(25)},
                  {q("F"), f.value(4).left(25)}, {q("N"), number}});
        poke(q("insert into HEATPART (HEATPARTNO, MEETINGNO, EVENTNO, ROUND, HEATNO, ATHLETENO, LANE, PERFORMANCE,"
               " PLACE, DISQ_STATUS, E_PLACE) values (:K, :M, :E, 'A', :H, :A, :L, '', 0, 0, 0)"),
             {{q("K"), ++key}, {q("M"), demo.meetingNo}, {q("E"), 700000 + eventNo}, {q("H"), heat}, {q("A"), athleteNo},
              {q("L"), f.value(2).toInt()}});
    }
    refresh();

    auto monitor = makeMonitor();
    for (const QString& name : names)
        QFile::copy(samples.filePath(name), importFolder() + name);
    const eif::PollReport report = settle(*monitor);
    ASSERT_EQ(report.loaded, 10);
    refresh();
    for (int raceNo : report.raceNos) {
        const QString name = raceColumn(raceNo, "FILE_NAME").toString();
        SCOPED_TRACE(name.toStdString());
        const int programNo = raceColumn(raceNo, "PROGRAM_PROGNO").toInt();
        ASSERT_GT(programNo, 0);
        ASSERT_EQ(status(raceNo), eif::RaceMatched);
        dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expectPrefix(q("\r"));
        ASSERT_TRUE(ZEifImportRace(raceNo, programNo));
        ZCalcPlacesForProgram(programNo);
        refresh();
        const ui::BoxRequest summary = dialogs.boxes().back();
        EXPECT_EQ(summary.kind, ui::BoxKind::Info) << summary.text.toStdString();

        const QStringList lines = read(name);
        const QStringList header = eif::lynxFields(lines[0]);
        const QString item = itemOfEvent[header.value(0).toInt()];
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList f = eif::lynxFields(lines[i]);
            SCOPED_TRACE(lines[i].toStdString());
            const QString who = f.value(1).isEmpty() ? q("h.LANE = :W") : q("a.NUMBER = :W");
            const QVariant whoValue = f.value(1).isEmpty() ? QVariant(f.value(2).toInt()) : QVariant(f.value(1));
            const QString got = peek(q("select h.PLACE || '/' || coalesce(h.PERFORMANCE,'') || '/' || h.DISQ_STATUS"
                                       " from HEATPART h, ATHLETE a where a.ATHLETENO = h.ATHLETENO"
                                       " and h.EVENTNO = :E and h.HEATNO = :H and ")
                                         + who,
                                     {{q("E"), 700000 + header.value(0).toInt()}, {q("H"), header.value(2).toInt()},
                                      {q("W"), whoValue}})
                                    .toString();
            const eif::RankLine rank = ZEifParseLynxLine(lines[i]);
            const QString performance = rank.performance.isEmpty() ? QString() : ZPerfNormalise(item, rank.performance);
            EXPECT_EQ(got, QString::number(rank.place) + q("/") + performance + q("/") + QString::number(rank.status));
        }
    }
}

TEST_F(LinkAndImportTest, ALongRaceWhoseRunnersWereEnteredAfterItsFileImportsFromTheScreen)
{
    setMode(eifFinishLynx);
    // Both numbers name nobody when the file comes in and is linked: no place is tagged.
    const int raceNo = load("004-1-0.LIF", b("4,1,0,Boys 800,,,,,,800,10:30:00.1\r\n1,901,7,Runner,A,X,2:01.05\r\n"
                                               "2,902,3,Runner,B,X,2:03.40\r\n"));
    ASSERT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), programOf(4, 0));
    longRunner("901");
    longRunner("902");
    TfrmEIF_LinkAndImport screen;
    screen.openRaceList();
    screen.setCurrentRow(rowOf(screen, raceNo));
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r2 lanes were Imported"));
    imports(screen, [&] { key(screen, Qt::Key_I); });
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(result("LOD____800M19", "901", true), q("1/2:01.05/0"));
    EXPECT_EQ(result("LOD____800M19", "902", true), q("2/2:03.40/0"));
}

TEST_F(LinkAndImportTest, LinesWithACompetitorNumberFindTheirStarterByNumber)
{
    setMode(eifFinishLynx);
    // The 800 m final is not run in lanes: the file's numbers keep the lines by their athletes, whatever
    // start position the file gives. In a file kept by athletes a line without number is an empty place
    // for the operator to tag. In the 100 m heat a lane without starter falls back on the number.
    const int longRace = load("004-1-0.LIF", b("4,1,0,Boys 800,,,,,,800,10:30:00.1\r\n1,103,7,Carter,Liam,X,2:01.234\r\n"
                                                 "2,,3,Evans,Mark,X,2:02.50\r\nDNF,107,4,Green,Daniel,X,DNF\r\n"));
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("\rplace 2, position 3: the line gives no competitor number: nothing was written for it\r2 lanes were Imported"));
    ASSERT_TRUE(ZEifImportRace(longRace, programOf(4, 0)));
    // Placed with the import; thousandths round up.
    EXPECT_EQ(result("LOD____800M19", "103", true), q("1/2:01.24/0"));
    EXPECT_EQ(result("LOD____800M19", "105", true), q("0//0"));
    EXPECT_EQ(result("LOD____800M19", "107", true), q("0//4"));

    const int sprint = load("001-1-1.LIF", b("1,1,1,Boys 100,+0.3,m/s,,,,100,09:00:00.1\r\n1,104,9,Dlamini,Sipho,X,10.80\r\n"
                                               "2,101,3,Adams,Peter,X,10.90\r\n"), 20);
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("\rlane 9: no starter holds it; the result went to number 104 (Dlamini, Sipho) in lane 6, as the"
                  " file's number says\r2 lanes were Imported"));
    ASSERT_TRUE(ZEifImportRace(sprint, programOf(1, 1)));
    ZCalcPlacesForProgram(programOf(1, 1));
    EXPECT_EQ(result("SHD____100M19", "104", false), q("1/10.80/0"));
    EXPECT_EQ(result("SHD____100M19", "101", false), q("2/10.90/0"));
}

// The duplicates dialog of a working meeting: the first heat of the 100 m posted twice, as it opens and with
// the files settled. Offscreen pictures to TOLBEK_SCREENS_DIR when it is set.
TEST_F(LinkAndImportTest, PictureOfTheDuplicatesDialog)
{
    const QString folder = qEnvironmentVariable("TOLBEK_SCREENS_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TOLBEK_SCREENS_DIR names no folder for the picture";
    const int first = load("1.1 100m M19.txt", timeTronics("1\t5\t10.85\r\n2\t3\t10.912\r\n3\t6\t11.00\r\n4\t4\tDNF\r\n"), 10);
    load("1.1 100m M19.txt", timeTronics("1\t5\t10.85\r\n2\t3\t10.91\r\n3\t6\t11.00\r\n4\t4\tDNF\r\n"), 20);
    TfrmEIF_DuplicateFiles duplicates(raceColumn(first, "PROGRAM_PROGNO").toInt(), raceColumn(first, "PROGRAM_INFO").toString(), true);
    duplicates.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&duplicates));
    EXPECT_TRUE(duplicates.grab().save(folder + q("/duplicates-dialog.png")));
    // The earlier copy marked Replaced: the files are settled.
    dialogs.expect(q("Tag this Race as \"Replaced\".  The File will be tagged when you click \"Accept\". ?"), Button::Yes);
    duplicates.setCurrentRow(0);
    duplicates.btnReplaceClick();
    ASSERT_EQ(duplicates.edtDupDtaus->text(), q("Ok"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(duplicates.grab().save(folder + q("/duplicates-dialog-ok.png")));
}

// The screen over a meeting database on a server of the tests' own, reached through a proxy that goes silent,
// with a call limit of a minute (no call of a busy machine meets it) and the default connect timeout on the
// screen's own connection. A test that silences the network sets a limit of seconds for what it silences.
class ImportOverNetworkTest : public LinkAndImportTest {
protected:
    static constexpr int kCallLimitMs = 60000;
    static constexpr int kSilentLimitMs = 5000;

    void SetUp() override
    {
        LinkAndImportTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!server.ok())
            GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
        moveBehindProxy(server, proxy, q("meeting.fdb"));
        dmdCoreDbs()->dbsCore.setCallTimeLimit(kCallLimitMs);
        dmdCoreDbs()->dbsCore.setConnectTimeout(kDbsDefaultConnectTimeout);
    }
    void TearDown() override
    {
        if (proxy)
            proxy->resume();
        LinkAndImportTest::TearDown();
    }
    // The screen on the race, which was loaded and linked with two result lines.
    int openOnRace(TfrmEIF_LinkAndImport& screen)
    {
        const int raceNo = load("1.1 100m M19.txt", timeTronics("1\t3\t10.85\r\n2\t4\t10.95\r\n"));
        screen.openRaceList();
        screen.setCurrentRow(rowOf(screen, raceNo));
        return raceNo;
    }
    int results() { return count("select count(*) from HEATPART h join MYEVENT e on e.EVENTNO = h.EVENTNO"
                                 " where e.MEETINGNO = :M and h.PERFORMANCE > ''"); }

    fbtest::TestServer server;
    std::unique_ptr<fbtest::TcpProxy> proxy;
};

// The network goes silent as the results are written: the screen has handed the writing to its worker and
// waits with the wait window up, its commands off and its close refused, without reading anything itself.
// The worker's call runs into the limit, the import is undone and said; after the network is back the
// import goes through.
TEST_F(ImportOverNetworkTest, TheScreenWaitsAnswerablyWhileTheWritingMeetsASilentNetwork)
{
    TfrmEIF_LinkAndImport screen;
    const int raceNo = openOnRace(screen);
    screen.show();
    // The worker attaches with the screen's limit at its first import and keeps it for the import after the network
    // is back: room for that import's commit on a busy machine.
    dmdCoreDbs()->dbsCore.setCallTimeLimit(15000);
    proxy->silenceWhenSent(b("E_PLACE=?"));
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expectPrefix(q("The database stopped answering:"));
    QSignalSpy done(&screen, &TfrmEIF_LinkAndImport::importDone);
    screen.btnImportFileClick();
    ASSERT_TRUE(screen.importing());
    EXPECT_FALSE(screen.isEnabled());
    ASSERT_FALSE(dialogs.windows().empty());
    EXPECT_EQ(dialogs.windows().back().kind, ui::WindowKind::Wait);
    EXPECT_EQ(dialogs.windows().back().action, ui::WindowAction::Open);
    screen.reject();
    key(screen, Qt::Key_I);
    screen.btnImportFileClick();
    EXPECT_TRUE(screen.isVisible());

    ASSERT_TRUE(done.wait(60000));
    EXPECT_TRUE(proxy->triggered());
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_FALSE(screen.importing());
    EXPECT_TRUE(screen.isEnabled());
    EXPECT_EQ(dialogs.windows().back().action, ui::WindowAction::Close);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(results(), 0);
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
    // Nothing was written, so the list was not read again over the silent network.
    EXPECT_FALSE(dmdCoreDbs()->dbsCore.isBroken());

    proxy->resume();
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r2 lanes were Imported"));
    imports(screen, [&] { screen.btnImportFileClick(); });
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(results(), 2);
    EXPECT_EQ(status(raceNo), eif::RaceImported);
}

// A click while the screen's own connection is silent: its reads before the questions end at the call limit
// with the loss said, and nothing is asked. While the network stays silent a click tries to connect again
// briefly, and a click right after that does not try at all; once the pause is over and the network back, the
// import goes through.
TEST_F(ImportOverNetworkTest, AClickOnASilentNetworkSaysSoAndConnectsAgainWithPauses)
{
    test::FixedClock clock(QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
    TfrmEIF_LinkAndImport screen;
    const int raceNo = openOnRace(screen);
    proxy->silence();
    dmdCoreDbs()->dbsCore.setCallTimeLimit(kSilentLimitMs);
    dialogs.expectPrefix(q("The database stopped answering:"));
    imports(screen, [&] { screen.btnImportFileClick(); });
    EXPECT_TRUE(dialogs.allUsed());

    const QString stillAway = q("The database is still out of reach, so nothing was done:");
    const int before = proxy->connections();
    dialogs.expectPrefix(stillAway);
    imports(screen, [&] { screen.btnImportFileClick(); });
    EXPECT_EQ(proxy->connections(), before + 1);
    dialogs.expectPrefix(stillAway);
    imports(screen, [&] { screen.btnImportFileClick(); });
    EXPECT_EQ(proxy->connections(), before + 1) << "an attempt within the pause";
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(dmdCoreDbs()->dbsCore.connectTimeout(), kDbsDefaultConnectTimeout);

    dmdCoreDbs()->dbsCore.setCallTimeLimit(kCallLimitMs);
    proxy->resume();
    clock.set(QDateTime(QDate(2026, 5, 2), QTime(9, 0, 3)));
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r2 lanes were Imported"));
    imports(screen, [&] { screen.btnImportFileClick(); });
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(status(raceNo), eif::RaceImported);
}

// The worker cannot reach the database for its first import: it says so, nothing is written and the screen
// takes commands again. The network's cut took the screen's own connection too, which its next click finds;
// the click after connects again and the worker attaches for that import.
TEST_F(ImportOverNetworkTest, AWorkerThatCannotAttachSaysSoAndAttachesAtTheNextImport)
{
    TfrmEIF_LinkAndImport screen;
    const int raceNo = openOnRace(screen);
    proxy->cutWhenSent(b("meeting.fdb"));
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expectPrefix(q("The import cannot reach the database:"));
    imports(screen, [&] { screen.btnImportFileClick(); });
    EXPECT_TRUE(proxy->triggered());
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_TRUE(screen.isEnabled());
    EXPECT_EQ(status(raceNo), eif::RaceMatched);

    proxy->resume();
    dialogs.expectPrefix(q("The connection to the database was lost:"));
    imports(screen, [&] { screen.btnImportFileClick(); });
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r2 lanes were Imported"));
    imports(screen, [&] { screen.btnImportFileClick(); });
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(results(), 2);
    EXPECT_EQ(status(raceNo), eif::RaceImported);
}

// The network goes silent while the import screen is open and its monitor stores a file; the operator closes the
// screen and ends the program, on a call limit of a minute. The monitor's worker is cut short in a moment, and so is
// the closing of the database: its rollbacks and its detach wait for no call limit. Nothing is lost: the file
// stored before the silence stays stored, the one cut short is not stored, and the change the screen's
// connection left open is undone.
TEST_F(ImportOverNetworkTest, ClosingTheScreenAndTheProgramOnASilentNetworkWaitsForNoCallLimit)
{
    const int raceNo = load("1.1 100m M19.txt", timeTronics("1\t3\t10.85\r\n2\t4\t10.95\r\n"));
    ASSERT_EQ(status(raceNo), eif::RaceMatched);
    QElapsedTimer closing;
    dialogs.answerForm(q("TfrmEIF_LinkAndImport"), QDialog::Rejected, [&](QDialog&) {
        TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
        ASSERT_NE(form, nullptr);
        settleWork(form);
        post(q("5 100m M19.txt"), timeTronics("1\t3\t10.40\r\n"), 20);
        tick(form);
        // A change left open on the screen's own connection.
        TdmdCoreDbs& core = *dmdCoreDbs();
        core.oTscMdfy.start();
        fb::execute(core.oTscMdfy, q("update EIF_RACE set STATUS = :S where RACENO = :R"),
                    {{q("S"), int(eif::RaceImported)}, {q("R"), raceNo}});
        proxy->silenceWhenSent(b("EIF_RANK"));
        form->tmrMonitorFilesTimer();
        ASSERT_TRUE(form->working());
        ASSERT_TRUE(proxy->waitUntilTriggered(60000));
        closing.start();
    });
    ZEifLinkAndImport();
    ASSERT_TRUE(closing.isValid());
    // The end of the main loop and of the launcher.
    eif::waitForMonitorWorkers();
    ZRegisterDbsLaunch();
    ZRegisterModelLaunch();
    TLaunchState state;
    LaunchDisconnect(state);
    const qint64 closed = closing.elapsed();
    std::printf("the screen and the program closed in %lld ms on a silent network (limit %d ms)\n",
                static_cast<long long>(closed), kCallLimitMs);
    EXPECT_LT(closed, kCallLimitMs / 2) << "the end waited for the call limit";
    EXPECT_EQ(dmdCoreDbs(), nullptr);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_TRUE(dialogs.boxes().empty());

    proxy->resume();
    // Once the server has let go of the attachment that went, the row the open change held is free again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            try {
                poke(q("update EIF_RACE set FILE_SIZE = FILE_SIZE where RACENO = :R"), {{q("R"), raceNo}});
                return true;
            } catch (const fb::Error&) {
                return false;
            }
        },
        60000));
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
    EXPECT_EQ(races(), 1);
    EXPECT_EQ(ranks(), 2);
    // The fixture ends with a module and its translation module of its own.
    ASSERT_TRUE(ZCoreDbsCreate());
    dmdCoreDbs()->dbsCore.open(server.remoteName(q("meeting.fdb")), server.user(), server.password());
    ASSERT_TRUE(ZXlatCreate(false));
}

// The screens as the operator opens them: every text fits at the size they open with, the grids show all
// their columns, the size is fixed, and the timing system named is the meeting's own.
class ImportScreensFitTest : public LinkAndImportTest {
protected:
    void expectFits(QWidget& form)
    {
        form.show();
        QCoreApplication::processEvents();
        const auto misfits = test::findTextMisfits(form, {true});
        EXPECT_TRUE(misfits.empty()) << form.metaObject()->className() << "\n" << test::describeMisfits(misfits).toStdString();
        // Not resizable by hand: no window-manager grip under the bottom edge.
        EXPECT_EQ(form.minimumSize(), form.maximumSize()) << form.metaObject()->className();
    }
    // Two heats of the 100 m, the first posted twice, and the 800 m final.
    int loadMeetingDay()
    {
        const int first = load("1.1 100m M19.txt", timeTronics("1\t5\t10.85\r\n2\t3\t10.912\r\n3\t6\t11.00\r\n4\t4\tDNF\r\n"), 10);
        load("1.2 100m M19.txt", timeTronics("1\t4\t10.71\r\n2\t5\t10.93\r\n", "09:05:47"), 12);
        load("1.1 100m M19.txt", timeTronics("1\t5\t10.85\r\n2\t3\t10.91\r\n3\t6\t11.00\r\n4\t4\tDNF\r\n"), 20);
        load("4 800m M19.txt", timeTronics("1\t0\t2:01.35\r\n2\t0\t2:03.10\r\n3\t0\t2:05.87\r\n"), 30);
        return first;
    }
};

// On a 1600 x 1000 desktop.
TEST_F(ImportScreensFitTest, TheImportScreenShowsEveryTextAndColumnAtItsOpeningSize)
{
    loadMeetingDay();
    dialogs.answerForm(q("TfrmEIF_LinkAndImport"), QDialog::Rejected, [&](QDialog& form) {
        auto& screen = dynamic_cast<TfrmEIF_LinkAndImport&>(form);
        ASSERT_EQ(screen.rows().size(), 4u);
        screen.placeIn(QRect(0, 0, 1600, 1000));
        expectFits(screen);
        // Times stay on one line.
        EXPECT_FALSE(screen.grdMatchRace->wordWrap());
        // The durations of the monitor's looks have a title of their own, apart from "Revert".
        const auto* durations = screen.findChild<QLabel*>(q("lblLoadDurations"));
        ASSERT_NE(durations, nullptr);
        EXPECT_TRUE(durations->isVisibleTo(&screen));
    });
    ZEifLinkAndImport();
}

// The rows of the grid that show whole in its viewport.
int wholeRows(const QTableWidget& grid)
{
    int whole = 0;
    for (int row = 0; row < grid.rowCount(); ++row)
        whole += grid.viewport()->rect().contains(grid.visualRect(grid.model()->index(row, 0))) ? 1 : 0;
    return whole;
}

// On a 1600 x 1000 desktop the screen opens with every column and with the 8-lane final of the 100 m whole in
// both lower grids. Later files, longer names and counters that grow change neither its size nor its right
// panel. Offscreen picture to TOLBEK_SCREENS_DIR when it is set.
TEST_F(ImportScreensFitTest, AnEightLaneFinalIsWholeAndTheScreenKeepsItsSize)
{
    loadMeetingDay();
    const int final = load("5 100m M19.txt", timeTronics("1\t4\t10.61\r\n2\t5\t10.72\r\n3\t3\t10.80\r\n4\t6\t10.85\r\n"
                                                        "5\t2\t10.99\r\n6\t7\t11.04\r\n7\t1\t11.20\r\n8\t8\t11.31\r\n"),
                           40);
    dialogs.answerForm(q("TfrmEIF_LinkAndImport"), QDialog::Rejected, [&](QDialog& form) {
        auto& screen = dynamic_cast<TfrmEIF_LinkAndImport&>(form);
        screen.placeIn(QRect(0, 0, 1600, 1000));
        screen.setCurrentRow(rowOf(screen, final));
        expectFits(screen);
        EXPECT_GE(screen.width(), 946);
        EXPECT_GE(screen.height(), 642);
        EXPECT_LE(screen.height(), 1000);
        for (const QTableWidget* grid : {screen.grdElecLanes, screen.grdFinalPart}) {
            SCOPED_TRACE(grid->objectName().toStdString());
            ASSERT_EQ(grid->rowCount(), 8);
            EXPECT_EQ(wholeRows(*grid), 8);
        }
        if (const QString folder = qEnvironmentVariable("TOLBEK_SCREENS_DIR"); !folder.isEmpty())
            EXPECT_TRUE(screen.grab().save(folder + q("/import-screen.png")));

        const QSize size = screen.size();
        const auto* right = screen.findChild<QWidget*>(q("pnlRight"));
        ASSERT_NE(right, nullptr);
        const QRect rightPanel = right->geometry();
        // The screen's monitor loads a file with a long name, and an athlete's name grows.
        post(q("3 200m F19 Spring Games final of the day.txt"), timeTronics("1\t3\t24.10\r\n"), 50);
        tick(ZEifMonitorForm());
        tick(ZEifMonitorForm());
        poke(q("update ATHLETE set SURNAME = 'Hlongwane-Vanderbijlpark' where NUMBER = '108'"));
        refresh();
        screen.pnlRefreshClick();
        ASSERT_EQ(screen.rows().size(), 6u);
        screen.setCurrentRow(rowOf(screen, final));
        // A long day: the counters have many digits, and files wait for a refresh.
        ZEifMonitorForm()->lblQueue->setText(q("123456"));
        ZEifMonitorForm()->lblLoadedCount->setText(q("123456"));
        screen.lblElecFileChecksCount->setText(q("123456"));
        xEifFilesLoadedCount = 123456;
        screen.tmrElecFileLoadCounterTimer();
        EXPECT_TRUE(screen.grpLoadingTrigger->isVisible());
        QCoreApplication::processEvents();
        EXPECT_EQ(screen.size(), size);
        EXPECT_EQ(right->geometry(), rightPanel);
        EXPECT_EQ(wholeRows(*screen.grdFinalPart), 8);
        const auto misfits = test::findTextMisfits(screen);
        EXPECT_TRUE(misfits.empty()) << test::describeMisfits(misfits).toStdString();
        xEifFilesLoadedCount = 0;
    });
    ZEifLinkAndImport();
}

// Opened with no files, the screen is as wide as its columns then; a FinishLynx file's time (to the
// ten-thousandth) arriving later leaves the Status column in view, without a sideways scroll bar.
TEST_F(ImportScreensFitTest, AFinishLynxTimeArrivingOnAnEmptyScreenLeavesTheStatusInView)
{
    setMode(eifFinishLynx);
    QFile sample(q(EIF_SAMPLES_DIR "/017-1-05.lif"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray bytes = sample.readAll();
    dialogs.answerForm(q("TfrmEIF_LinkAndImport"), QDialog::Rejected, [&](QDialog& form) {
        auto& screen = dynamic_cast<TfrmEIF_LinkAndImport&>(form);
        ASSERT_TRUE(screen.rows().empty());
        screen.placeIn(QRect(0, 0, 1600, 1000));
        screen.show();
        QCoreApplication::processEvents();
        post(q("017-1-05.lif"), bytes, 10);
        tick(ZEifMonitorForm());
        tick(ZEifMonitorForm());
        screen.pnlRefreshClick();
        ASSERT_EQ(screen.rows().size(), 1u);
        QCoreApplication::processEvents();
        const QTableWidget& grid = *screen.grdMatchRace;
        EXPECT_EQ(grid.item(0, 5)->text(), q("15:59:17.8276"));
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        const QRect status = grid.visualRect(grid.model()->index(0, 14));
        EXPECT_TRUE(grid.viewport()->rect().contains(status)) << status.x() << " + " << status.width() << " in "
                                                              << grid.viewport()->width();
    });
    ZEifLinkAndImport();
}

// Enter presses none of the monitor's buttons: "ON" would start its count and its wait over again.
TEST_F(ImportScreensFitTest, EnterLeavesTheMonitorAlone)
{
    dialogs.answerForm(q("TfrmEIF_LinkAndImport"), QDialog::Rejected, [&](QDialog& form) {
        form.show();
        QCoreApplication::processEvents();
        TfrmEIF_ParseAndLoad* monitor = ZEifMonitorForm();
        tick(monitor);
        tick(monitor);
        QTest::keyClick(&form, Qt::Key_Return);
        settleWork(monitor);
        EXPECT_EQ(monitor->lblQueue->text(), q("2"));
        EXPECT_TRUE(form.isVisible());
    });
    ZEifLinkAndImport();
}

// On the screen, "Revert" (which removes what was loaded) is a fuchsia panel, unlike the buttons around it.
TEST_F(ImportScreensFitTest, RevertIsAFuchsiaPanel)
{
    dialogs.answerForm(q("TfrmEIF_LinkAndImport"), QDialog::Rejected, [&](QDialog& form) {
        form.show();
        QCoreApplication::processEvents();
        const QPushButton* revert = ZEifMonitorForm()->btnRevertImports;
        const QImage image = form.grab(QRect(revert->mapTo(&form, QPoint()), revert->size())).toImage();
        int fuchsia = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                fuchsia += image.pixelColor(x, y) == QColor(255, 0, 255) ? 1 : 0;
        EXPECT_GT(fuchsia, image.width() * image.height() / 2);
    });
    ZEifLinkAndImport();
}

TEST_F(ImportScreensFitTest, TheDuplicatesDialogTellsTwoPostingsApartAndExplainsItsState)
{
    const int first = loadMeetingDay();
    const int programNo = raceColumn(first, "PROGRAM_PROGNO").toInt();
    dialogs.answerForm(q("TfrmEIF_DuplicateFiles"), QDialog::Rejected, [&](QDialog& form) {
        auto& d = dynamic_cast<TfrmEIF_DuplicateFiles&>(form);
        expectFits(d);
        ASSERT_EQ(d.grdRace->rowCount(), 2);
        // Each copy is named as the race list names it.
        EXPECT_EQ(d.grdRace->item(0, 0)->text(), q("1.1 100m M19.txt"));
        EXPECT_EQ(d.grdRace->item(1, 0)->text(), q("1.1 100m M19 (2).txt"));
        ASSERT_EQ(d.grdRace->columnCount(), 6);
        EXPECT_NE(d.grdRace->item(0, 5)->text(), d.grdRace->item(1, 5)->text());
        EXPECT_EQ(d.edtDupDtaus->text(), q("WRONG"));
        const auto* note = d.findChild<QLabel*>(q("lblDupNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), q("Mark ONE file Matched or Imported and every other file Replaced."));
        EXPECT_TRUE(note->isVisibleTo(&d));
    });
    ZEifEditDuplicates(programNo, raceColumn(first, "PROGRAM_INFO").toString(), true);
}

TEST_F(ImportScreensFitTest, SelectTheEventShowsItsHeatsAndColumnsWhole)
{
    dialogs.answerForm(q("TfrmEIF_SelectEvent"), QDialog::Rejected, [&](QDialog& form) {
        auto& d = dynamic_cast<TfrmEIF_SelectEvent&>(form);
        expectFits(d);
        QStringList seqs;
        for (const TEifSelectEventRow& row : d.rows())
            seqs << row.tinySeq;
        EXPECT_TRUE(seqs.contains(q("1.2"))) << seqs.join(q(" ")).toStdString();
    });
    int programNo = 0;
    EXPECT_FALSE(ZEifSelectProgram(ZStdProgramSql(true), programNo));
}

// Captions name the meeting's timing system with the spelling of the settings screen.
TEST_F(ImportScreensFitTest, TheScreenNamesTheMeetingsTimingSystem)
{
    const struct {
        int mode;
        const char* caption;
    } cases[] = {{eifTimeTronics, "Time-Tronics"}, {eifFinishLynx, "Finish Lynx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        setMode(c.mode);
        dialogs.answerForm(q("TfrmEIF_LinkAndImport"), QDialog::Rejected, [&](QDialog& form) {
            EXPECT_EQ(form.windowTitle(), q("Import Electronic Files of ") + q(c.caption));
            const auto* files = form.findChild<QLabel*>(q("lblFiles"));
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->text(), q("FILES  Loaded ") + q(c.caption) + q(" Files"));
            ASSERT_NE(ZEifMonitorForm(), nullptr);
            EXPECT_EQ(ZEifMonitorForm()->grpMonitor->title(), q(c.caption) + q(" Folder"));
        });
        ZEifLinkAndImport();
    }
}

// A second import screen of the meeting on this PC cannot load files: its title says its monitor is off.
TEST_F(ImportScreensFitTest, TheScreenWhoseMonitorStaysOffSaysSoInItsTitle)
{
    auto other = makeMonitor();
    QString reason;
    ASSERT_TRUE(other->lock(reason));
    dialogs.expectPrefix(q("Another monitor watches this meeting's files already"));
    dialogs.answerForm(q("TfrmEIF_LinkAndImport"), QDialog::Rejected, [&](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), q("Import Electronic Files of Time-Tronics  (monitor OFF: this screen loads no files)"));
        other->unlock();
        ASSERT_TRUE(ZEifMonitorForm()->monitorOn());
        dynamic_cast<TfrmEIF_LinkAndImport&>(form).tmrElecFileLoadCounterTimer();
        EXPECT_EQ(form.windowTitle(), q("Import Electronic Files of Time-Tronics"));
    });
    ZEifLinkAndImport();
}

// The dialogs the import screen opens on the 800 m race of a meeting day fit at their opening size.
TEST_F(ImportScreensFitTest, TheDialogsOfTheImportScreenFit)
{
    loadMeetingDay();
    const int raceNo = peek(q("select RACENO from EIF_RACE where FILE_NAME = '4 800m M19.txt'")).toInt();
    const int programNo = raceColumn(raceNo, "PROGRAM_PROGNO").toInt();
    const TEifImportContext c = ZEifImportContext(raceNo, programNo);
    const struct {
        const char* form;
        std::function<void()> open;
    } cases[] = {
        {"TfrmEIF_AsgnLanes", [&] { ZEifAssignLanes(raceNo); }},
        {"TfrmEIF_AsgnAths", [&] { ZEifAssignAthletes(raceNo, programNo, c.eventNo, c.round, c.heatNo, true, c.isFinal, q("ATHLETENO")); }},
        {"TfrmEIF_EditLaneAndDisq",
         [&] {
             int lane = 0;
             int status = 0;
             ZEifEditLaneAndDisq(1, lane, status, QString(), -1);
         }},
        {"TfrmEIF_JoinSlctEvts",
         [&] {
             ZEifSelectJoinedEvents(raceNo, raceColumn(raceNo, "FILE_NAME").toString(), raceColumn(raceNo, "FILE_INFO").toString(),
                                    programNo);
         }},
    };
    for (const auto& d : cases) {
        SCOPED_TRACE(d.form);
        bool opened = false;
        dialogs.answerForm(q(d.form), QDialog::Rejected, [&](QDialog& form) {
            opened = true;
            expectFits(form);
        });
        d.open();
        EXPECT_TRUE(opened);
    }
}

// The import screen and every window it opens, on a 1366 x 768 screen: each opens inside the screen's available
// area. Run by ImportScreenWindowsFit.OnA1366x768Screen.
class ImportScreenWindowsOnASmallScreen : public ImportScreensFitTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::onTheSmallScreen()) << "runs on the screen ImportScreenWindowsFit gives it";
        ImportScreensFitTest::SetUp();
    }
    // The next form of this class is checked where it opens, then closed with the result.
    void place(const char* className, int result)
    {
        const QString name = q(className);
        dialogs.answerForm(name, result, [this, name](QDialog& form) {
            ++m_opened[name];
            SCOPED_TRACE(name.toStdString());
            test::expectInsideTheScreen(form);
            form.hide();
        });
    }
    std::map<QString, int> m_opened;
};

TEST_F(ImportScreenWindowsOnASmallScreen, DISABLED_EveryWindowOpensInsideTheScreen)
{
    const int first = loadMeetingDay();
    const int raceNo = peek(q("select RACENO from EIF_RACE where FILE_NAME = '4 800m M19.txt'")).toInt();
    const int programNo = raceColumn(raceNo, "PROGRAM_PROGNO").toInt();
    // A photo of the finish beside the loaded copy of the 800 m.
    QImage photo(2400, 1200, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    ASSERT_TRUE(photo.save(copyFolder() + q("4 800m M19.png")));
    dialogs.answerForm(q("TfrmEIF_LinkAndImport"), QDialog::Rejected, [&](QDialog& form) {
        ++m_opened[q("TfrmEIF_LinkAndImport")];
        test::expectInsideTheScreen(form);
        auto& screen = dynamic_cast<TfrmEIF_LinkAndImport&>(form);
        screen.setCurrentRow(rowOf(screen, raceNo));
        place("TfrmShowFile", QDialog::Accepted);
        screen.btnViewFileClick();
        place("TfrmShowPicture", QDialog::Accepted);
        screen.btnViewPhotoClick();
        place("QPrintPreviewDialog", QDialog::Rejected);
        screen.btnPrintFileClick();
        for (void (TfrmEIF_LinkAndImport::*help)() : {&TfrmEIF_LinkAndImport::btnRenameClick, &TfrmEIF_LinkAndImport::hlpTagClick,
                                                      &TfrmEIF_LinkAndImport::hlpDuplicatesClick, &TfrmEIF_LinkAndImport::hlpJoinsClick}) {
            place("TfrmPopupStl", QDialog::Accepted);
            (screen.*help)();
        }
    });
    ZEifLinkAndImport();

    // The screen's dialogs, opened as its commands open them.
    const TEifImportContext c = ZEifImportContext(raceNo, programNo);
    place("TfrmEIF_DuplicateFiles", QDialog::Rejected);
    ZEifEditDuplicates(raceColumn(first, "PROGRAM_PROGNO").toInt(), raceColumn(first, "PROGRAM_INFO").toString(), true);
    place("TfrmEIF_SelectEvent", QDialog::Rejected);
    int chosen = 0;
    EXPECT_FALSE(ZEifSelectProgram(ZStdProgramSql(true), chosen));
    place("TfrmEIF_AsgnLanes", QDialog::Rejected);
    ZEifAssignLanes(raceNo);
    place("TfrmEIF_AsgnAths", QDialog::Rejected);
    ZEifAssignAthletes(raceNo, programNo, c.eventNo, c.round, c.heatNo, true, c.isFinal, q("ATHLETENO"));
    place("TfrmEIF_EditLaneAndDisq", QDialog::Rejected);
    int lane = 0;
    int status = 0;
    ZEifEditLaneAndDisq(1, lane, status, QString(), -1);
    // The 800 m file joined with the 200 m final, as the join dialog writes it, then its places to athletes.
    dialogs.answerForm(q("TfrmEIF_JoinSlctEvts"), QDialog::Accepted, [&](QDialog& form) {
        ++m_opened[q("TfrmEIF_JoinSlctEvts")];
        test::expectInsideTheScreen(form);
        auto& joins = dynamic_cast<TfrmEIF_JoinSlctEvts&>(form);
        std::vector<bool> ticked(joins.events().size(), false);
        for (std::size_t i = 0; i < ticked.size(); ++i)
            ticked[i] = joins.events()[i].programNo == programNo || joins.events()[i].programNo == programOf(3, 0);
        EXPECT_TRUE(ZEifWriteJoins(raceNo, programNo, joins.events(), ticked));
        form.hide();
    });
    ZEifSelectJoinedEvents(raceNo, raceColumn(raceNo, "FILE_NAME").toString(), raceColumn(raceNo, "FILE_INFO").toString(),
                           programNo);
    dialogs.expect(q("3 places added to EIF_JOIN_RANK."));
    place("TfrmEIF_JoinAsgnAths", QDialog::Rejected);
    ZEifJoinAssignAthletes(raceNo);

    for (const char* form : {"TfrmEIF_LinkAndImport", "TfrmShowFile", "TfrmShowPicture", "QPrintPreviewDialog", "TfrmPopupStl",
                             "TfrmEIF_DuplicateFiles", "TfrmEIF_SelectEvent", "TfrmEIF_AsgnLanes", "TfrmEIF_AsgnAths",
                             "TfrmEIF_EditLaneAndDisq", "TfrmEIF_JoinSlctEvts", "TfrmEIF_JoinAsgnAths"})
        EXPECT_GT(m_opened[q(form)], 0) << form;
}

TEST(ImportScreenWindowsFit, OnA1366x768Screen) { test::runOnASmallScreen("ImportScreenWindowsOnASmallScreen"); }

}  // namespace

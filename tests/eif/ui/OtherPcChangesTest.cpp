// An operator's change that meets another PC's unfinished change of the same heat, two attachments on one database
// server: each waits for it within the time limit of a database call, then says which heat another PC is changing
// and that nothing was changed; let go while it waits, each goes through once.
#include "eif/monitor/MonitorFixture.h"

#include "FbTestServer.h"
#include "db/ZDbsConnect.h"
#include "eif/export/EIF_Exports.h"
#include "eif/import/EIF_Import.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Lanes.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/ui/EIF_DuplicateFiles.h"
#include "eif/monitor/ui/EIF_ParseAndLoad.h"
#include "eif/readers/EifCodes.h"
#include "eif/ui/EIF_LinkAndImport.h"
#include "frame/ui/ZQtDialogs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ui::Button;

// A Time-Tronics result file with the given result lines, run at the race time given (each heat its own).
QByteArray timeTronics(const char* lines, const char* raceTime = "09:00:12")
{
    return QByteArray("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - ") + raceTime + "\r\nunread\r\n" + lines;
}

const char* const kHeat1 = "1.1 100m M19.txt";
const char* const kHeat2 = "1.2 100m M19.txt";
const char* const kNoHeat = "9.9 100m M19.txt";
const char* const kLong = "4 800m M19.txt";

class OtherPcChanges : public test::MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!server.ok())
            GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
        moveOntoServer(server, q("meeting.fdb"));
        ZRegWriteApp(kDbsCallTimeLimitKey, kCallLimit);
    }

    // The call limit of the test: no call of a busy machine meets it. The wait for another PC's change that the test
    // holds to the end is bounded by a limit of seconds.
    static inline const QString kCallLimit = q("60");
    static inline const QString kHeldLimit = q("2");

    // The meeting's loaded files anew: heats 1.1 and 1.2, a file whose name gives no heat, and the 800 m final.
    void loadRaces()
    {
        for (const char* table : {"EIF_JOIN_RANK", "EIF_JOIN_PRGM", "EIF_RANK", "EIF_RACE"})
            poke(q("delete from ") + q(table));
        for (const QString& posted : QDir(importFolder()).entryList(QDir::Files))
            QFile::remove(importFolder() + posted);
        post(q(kHeat1), timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n"), 10);
        post(q(kHeat2), timeTronics("1\t5\t10.70\r\n", "09:05:47"), 11);
        post(q(kNoHeat), timeTronics("1\t6\t10.80\r\n"), 12);
        post(q(kLong), timeTronics("1\t0\t2:01.05\r\n2\t0\t2:03.40\r\n"), 13);
        ASSERT_EQ(settle(*makeMonitor()).loaded, 4);
        refresh();
    }
    int race(const char* name, int copy = 0)
    {
        return peek(q("select RACENO from EIF_RACE where MEETINGNO = :M and FILE_NAME = :N and C_OVERWRITTEN = :C"),
                    {{q("M"), demo.meetingNo}, {q("N"), q(name)}, {q("C"), copy}})
            .toInt();
    }
    int rank(int raceNo, int place)
    {
        return peek(q("select RANKNO from EIF_RANK where RACENO = :R and PLACE = :P"), {{q("R"), raceNo}, {q("P"), place}})
            .toInt();
    }

    // Another PC's unfinished change of the heat's rows (0: of every loaded file of the meeting): its files, their
    // result lines and the heat's starters.
    std::unique_ptr<fb::Transaction> hold(int programNo)
    {
        auto theirs = std::make_unique<fb::Transaction>(other(), fb::TxParams::modify());
        theirs->start();
        const fb::Params params{{q("M"), demo.meetingNo}, {q("P"), programNo}};
        const QString races = q("select RACENO from EIF_RACE where MEETINGNO = :M and (:P = 0 or PROGRAM_PROGNO = :P)");
        fb::execute(*theirs, q("update EIF_RACE set STATUS = STATUS where RACENO in (") + races + q(")"), params);
        fb::execute(*theirs, q("update EIF_RANK set PLACE = PLACE where RACENO in (") + races + q(")"), params);
        const fb::Params program{{q("P"), programNo}};
        fb::execute(*theirs,
                    q("update HEATPART h set DISQ_STATUS = DISQ_STATUS where exists (select 1 from PROGRAM p where"
                      " p.PROGRAMNO = :P and p.EVENTNO = h.EVENTNO and p.ROUND = h.ROUND and p.HEATNO = h.HEATNO)"),
                    program);
        fb::execute(*theirs,
                    q("update PARTICIPATE x set DISQ_STATUS = DISQ_STATUS where exists (select 1 from PROGRAM p where"
                      " p.PROGRAMNO = :P and p.ROUND = 'F' and p.EVENTNO = x.EVENTNO)"),
                    program);
        return theirs;
    }

    // Every row an operator's change of loaded files can touch, as committed.
    QString snapshot()
    {
        fb::Transaction tx(other(), fb::TxParams::view());
        fb::Scope scope(tx);
        QStringList text;
        for (const char* table : {"EIF_RACE", "EIF_RANK", "EIF_JOIN_PRGM", "EIF_JOIN_RANK", "HEATPART", "PARTICIPATE", "PROGRAM"}) {
            const fb::Query rows(tx, q("select * from ") + q(table) + q(" order by 1"));
            for (const std::vector<QVariant>& row : rows.rows()) {
                QStringList values;
                for (const QVariant& value : row)
                    values << value.toString();
                text << q(table) + q(": ") + values.join(QLatin1Char('|'));
            }
        }
        return text.join(QLatin1Char('\n'));
    }

    static QString busy(const char* what)
    {
        return q("Another PC or connection of the meeting is changing ") + q(what)
               + q(" and has not finished within 2 seconds.\rNothing was changed. Try again in a moment.");
    }

    fbtest::TestServer server;
};

// One change the operator can start: the rows another PC holds, what the box names, the questions it asks first, the
// change, what it says once it went through, and whether it is in the database.
struct Change {
    const char* name;
    std::function<int()> held;
    const char* busy;
    std::vector<std::pair<const char*, Button>> asks;
    std::function<void()> run;
    const char* saysDone;
    std::function<bool()> done;
};

TEST_F(OtherPcChanges, EachWaitsWithinTheTimeLimitThenSaysWhichHeatIsBusyOrGoesThroughOnceWhenLetGo)
{
    const int heat11 = programOf(1, 1);
    const int heat12 = programOf(1, 2);
    const int final4 = programOf(4, 0);
    const int final5 = programOf(5, 0);
    ASSERT_GT(heat11 * heat12 * final4 * final5, 0);
    const int starter = peek(q("select first 1 x.ATHLETENO from PARTICIPATE x join PROGRAM p on p.EVENTNO = x.EVENTNO"
                               " where p.PROGRAMNO = :P order by x.ATHLETENO"),
                             {{q("P"), final4}})
                            .toInt();
    ASSERT_GT(starter, 0);
    const auto column = [this](int raceNo, const char* name) { return raceColumn(raceNo, name).toInt(); };
    const auto lineKey = [this](int raceNo) {
        return peek(q("select ATH_OR_LANE from EIF_RANK where RANKNO = :K"), {{q("K"), rank(raceNo, 1)}}).toInt();
    };
    const Change changes[] = {
        {"link by hand", [&] { return heat12; }, "heat 1.2 100m M19", {}, [&] { ZEifLinkByHand(race(kNoHeat), heat12); }, nullptr,
         [&] { return column(race(kNoHeat), "PROGRAM_PROGNO") == heat12; }},
        {"unlink", [&] { return heat11; }, "heat 1.1 100m M19", {}, [&] { ZEifDisconnectRace(race(kHeat1)); }, nullptr,
         [&] { return column(race(kHeat1), "PROGRAM_PROGNO") == 0; }},
        {"switching the kind of keys", [&] { return final4; }, "final 4 800m M19", {},
         [&] { ZEifRetagRace(race(kLong), eif::AssignAthletes); }, nullptr,
         [&] { return column(race(kLong), "ASSIGN_ATH_OR_LANE") == eif::AssignAthletes; }},
        {"Edit Lanes", [&] { return final4; }, "final 4 800m M19", {},
         [&] { ZEifSetRankLaneAndStatus(race(kLong), rank(race(kLong), 1), 7, 0); }, nullptr,
         [&] { return lineKey(race(kLong)) == 7; }},
        {"Edit Athletes", [&] { return final4; }, "final 4 800m M19", {},
         [&] { ZEifSetRankAthlete(race(kLong), rank(race(kLong), 1), starter); }, nullptr,
         [&] { return lineKey(race(kLong)) == starter; }},
        {"Edit Athletes: the athlete's status", [&] { return final4; }, "final 4 800m M19", {},
         [&] { ZEifSetStarterStatus(ZEifHeatOfProgram(final4), starter, 3); }, nullptr,
         [&] {
             return peek(q("select DISQ_STATUS from PARTICIPATE x join PROGRAM p on p.EVENTNO = x.EVENTNO"
                           " where p.PROGRAMNO = :P and x.ATHLETENO = :A"),
                         {{q("P"), final4}, {q("A"), starter}})
                        .toInt()
                    == 3;
         }},
        {"the duplicates dialog", [&] { return heat11; }, "heat 1.1 100m M19",
         {{"Tag this Race as \"Replaced\".", Button::Yes}, {"Tag this file as the one to use for this Event", Button::Yes}},
         [&] {
             dialogs.answerForm(q("TfrmEIF_DuplicateFiles"), QDialog::Accepted, [](QDialog& form) {
                 auto& d = dynamic_cast<TfrmEIF_DuplicateFiles&>(form);
                 d.setCurrentRow(0);
                 d.btnReplaceClick();
                 d.setCurrentRow(1);
                 d.btnImportClick();
             });
             ZEifEditDuplicates(heat11, raceColumn(race(kHeat1), "PROGRAM_INFO").toString(), true);
         },
         nullptr,
         [&] {
             return column(race(kHeat1), "STATUS") == eif::RaceReplaced
                    && column(race(kHeat1, 2), "STATUS") == eif::RaceMatched;
         }},
        {"joining", [&] { return heat11; }, "heat 1.1 100m M19 and final 5 100m M19", {},
         [&] {
             const std::vector<TEvent> events = ZEifJoinCandidates(race(kHeat1));
             std::vector<bool> ticked;
             for (const TEvent& event : events)
                 ticked.push_back(event.programNo == heat11 || event.programNo == final5);
             ZEifWriteJoins(race(kHeat1), heat11, events, ticked);
         },
         nullptr,
         [&] { return count("select count(*) from EIF_JOIN_PRGM j join EIF_RACE r on r.RACENO = j.RACENO where r.MEETINGNO = :M") == 2; }},
        {"the import", [&] { return heat11; }, "heat 1.1 100m M19", {{"Import the Results to the matched Event ?", Button::Yes}},
         [&] { ZEifImportRace(race(kHeat1), heat11); }, "\r2 lanes were Imported",
         [&] { return column(race(kHeat1), "STATUS") == eif::RaceImported; }},
        {"Revert", [] { return 0; }, "the loaded result files of this meeting",
         {{"! ! ! THIS IS ONLY USED FOR TESTING ! ! !", Button::Yes}, {" ! ! ! ARE YOU SURE ! ! !", Button::Yes}},
         [&] {
             ZEifCreateMonitor();
             ZEifMonitorForm()->btnRevertImports->click();
             ZEifFreeMonitor();
         },
         "Done: 4 Races and 6 places deleted", [&] { return races() == 0; }},
        {"Delete Data", [] { return 0; }, "the loaded result files of this meeting",
         {{"This is an emergency facility", Button::Yes}, {" ! ! ! ARE YOU SURE ! ! !", Button::Yes}},
         [&] { ZEifDeleteLoadedData(); }, "4 Races and 6 performances was deleted.", [&] { return races() == 0; }},
    };
    const auto isWaitWindow = [](const ui::WindowEvent& event) {
        return event.kind == ui::WindowKind::Wait && event.caption == q("Waiting for another PC");
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadRaces());
        if (QByteArray(c.name) == "the duplicates dialog") {
            post(q(kHeat1), timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n"), 20);
            ASSERT_EQ(settle(*makeMonitor()).loaded, 1);
            refresh();
        }

        // Held until the time limit is over: the wait is shown, then the heat is named and nothing changed.
        std::unique_ptr<fb::Transaction> theirs = hold(c.held());
        const QString before = snapshot();
        const size_t windowsBefore = dialogs.windows().size();
        const size_t popupsBefore = popups.size();
        for (const auto& [question, answer] : c.asks)
            dialogs.expectPrefix(q(question), answer);
        dialogs.expect(busy(c.busy));
        ZRegWriteApp(kDbsCallTimeLimitKey, kHeldLimit);
        c.run();
        ZRegWriteApp(kDbsCallTimeLimitKey, kCallLimit);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(popups.size(), popupsBefore) << "a raw engine error was shown: "
                                               << (popups.empty() ? QString() : popups.back().lines.join(q("\n"))).toStdString();
        theirs->rollback();
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(c.done());
        const std::vector<ui::WindowEvent> windows(dialogs.windows().begin() + std::ptrdiff_t(windowsBefore),
                                                   dialogs.windows().end());
        EXPECT_EQ(std::count_if(windows.begin(), windows.end(), isWaitWindow), 2) << "the wait was not shown and ended";

        // Let go while it waits: it goes through, once.
        theirs = hold(c.held());
        int letGo = 0;
        dialogs.onWindow([&](const ui::WindowEvent& event) {
            if (isWaitWindow(event) && event.action == ui::WindowAction::Open && theirs->isActive()) {
                ++letGo;
                theirs->rollback();
            }
        });
        for (const auto& [question, answer] : c.asks)
            dialogs.expectPrefix(q(question), answer);
        if (c.saysDone)
            dialogs.expectPrefix(q(c.saysDone));
        c.run();
        dialogs.onWindow({});
        refresh();
        EXPECT_EQ(letGo, 1);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_TRUE(c.done());
    }
}

// The import screen on the loaded files, while another PC's attachment holds or changes what it works on.
class OtherPcChangesOnTheScreen : public OtherPcChanges {
protected:
    void SetUp() override
    {
        OtherPcChanges::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(loadRaces());
    }

    // The screen on the first row of the race.
    static void openOn(TfrmEIF_LinkAndImport& screen, int raceNo)
    {
        screen.openRaceList();
        for (int i = 0; i < int(screen.rows().size()); ++i)
            if (screen.rows()[std::size_t(i)].raceNo == raceNo) {
                screen.setCurrentRow(i);
                return;
            }
        ADD_FAILURE() << "race " << raceNo << " is not listed";
    }
    // Runs an import command and waits until what it handed beside the screen (if anything) is done.
    static void imports(TfrmEIF_LinkAndImport& screen, const std::function<void()>& command)
    {
        QSignalSpy done(&screen, &TfrmEIF_LinkAndImport::importDone);
        command();
        if (screen.importing()) {
            ASSERT_TRUE(done.wait(120000));
        }
    }
    static bool isWaitWindow(const ui::WindowEvent& event)
    {
        return event.kind == ui::WindowKind::Wait && event.caption == q("Waiting for another PC");
    }
    // The windows "Waiting for another PC" shown on the screen's thread since the index, opened and closed.
    std::pair<int, int> waitsSince(std::size_t from) const
    {
        std::pair<int, int> waits;
        for (std::size_t i = from; i < dialogs.windows().size(); ++i)
            if (isWaitWindow(dialogs.windows()[i]))
                ++(dialogs.windows()[i].action == ui::WindowAction::Close ? waits.second : waits.first);
        return waits;
    }
    // The results of the heat's starters as committed: "lane/place/performance" each, by lane.
    std::string results(int programNo)
    {
        fb::Transaction tx(other(), fb::TxParams::view());
        fb::Scope scope(tx);
        const fb::Query rows(tx,
                             q("select h.LANE || '/' || h.E_PLACE || '/' || h.PERFORMANCE from HEATPART h join PROGRAM p"
                               " on p.EVENTNO = h.EVENTNO and p.ROUND = h.ROUND and p.HEATNO = h.HEATNO"
                               " where p.PROGRAMNO = :P order by h.LANE"),
                             {{q("P"), programNo}});
        QStringList text;
        for (const std::vector<QVariant>& row : rows.rows())
            text << row.front().toString();
        return text.join(q(" ")).toStdString();
    }
    // Another PC's results for every starter of the heat it holds, committed: lane 3 places 6th in 12.03, and so on.
    void writeTheirs(fb::Transaction& theirs, int programNo)
    {
        fb::execute(theirs,
                    q("update HEATPART h set E_PLACE = 9 - h.LANE, PERFORMANCE = '12.0' || h.LANE where exists (select 1"
                      " from PROGRAM p where p.PROGRAMNO = :P and p.EVENTNO = h.EVENTNO and p.ROUND = h.ROUND"
                      " and p.HEATNO = h.HEATNO)"),
                    {{q("P"), programNo}});
        theirs.commit();
    }
    // Joins the race to the program rows, its first place to the first one's athlete, and so on.
    void join(int raceNo, const std::vector<std::pair<int, const char*>>& places)
    {
        const std::vector<TEvent> events = ZEifJoinCandidates(raceNo);
        std::vector<bool> ticked;
        for (const TEvent& event : events)
            ticked.push_back(std::any_of(places.begin(), places.end(),
                                         [&](const auto& place) { return place.first == event.programNo; }));
        ASSERT_TRUE(ZEifWriteJoins(raceNo, places.front().first, events, ticked));
        for (std::size_t i = 0; i < places.size(); ++i)
            poke(q("insert into EIF_JOIN_RANK (JOINRANKNO, RACENO, PLACE, PROGRAMNO, ATHLETENO, DISQ_STATUS)"
                   " select :K, :R, :L, :P, ATHLETENO, 0 from ATHLETE where NUMBER = :N and MEETINGNO = :M"),
                 {{q("K"), 980000 + int(i)}, {q("R"), raceNo}, {q("L"), int(i) + 1}, {q("P"), places[i].first},
                  {q("N"), q(places[i].second)}, {q("M"), demo.meetingNo}});
        refresh();
    }
};

// Another PC holds heat 1.1 as the operator imports it, and while the import waits, writes a result for all four
// starters and commits. Nothing is written on the answer given before the wait: the operator is told, asked again on
// what the heat holds now, and that answer counts.
TEST_F(OtherPcChangesOnTheScreen, AnImportThatWaitedAsksAgainOnWhatAnotherPcWroteMeanwhile)
{
    const int heat11 = programOf(1, 1);
    for (const Button answer : {Button::No, Button::Yes}) {
        SCOPED_TRACE(answer == Button::Yes ? "imported anyway" : "not imported");
        ASSERT_NO_FATAL_FAILURE(loadRaces());
        poke(q("update HEATPART set E_PLACE = 0, PERFORMANCE = '', PLACE = 0, DISQ_STATUS = 0"));
        refresh();
        TfrmEIF_LinkAndImport screen;
        openOn(screen, race(kHeat1));
        std::unique_ptr<fb::Transaction> theirs = hold(heat11);
        dialogs.onWindow([&](const ui::WindowEvent& event) {
            if (isWaitWindow(event) && event.action == ui::WindowAction::Open && theirs->isActive())
                writeTheirs(*theirs, heat11);
        });
        dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
            .expect(q("Another PC or connection of the meeting changed the results of heat 1.1 100m M19, or the result"
                      " file, after you were asked.\rNothing was imported yet: the questions are asked again on what is"
                      " there now."))
            .expect(q("This Event already has 4 performances.\rImport anyway ?"), answer);
        if (answer == Button::Yes)
            dialogs.expect(q("\r2 lanes were Imported"));
        imports(screen, [&] { screen.btnImportFileClick(); });
        dialogs.onWindow({});
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_FALSE(theirs->isActive()) << "the import did not wait on the screen";
        if (answer == Button::Yes) {
            EXPECT_EQ(results(heat11), "3/1/10.52 4/2/10.61 5/3/12.05 6/4/12.06");
            EXPECT_EQ(raceColumn(race(kHeat1), "STATUS").toInt(), eif::RaceImported);
        } else {
            EXPECT_EQ(results(heat11), "3/6/12.03 4/5/12.04 5/4/12.05 6/3/12.06");
            EXPECT_EQ(raceColumn(race(kHeat1), "STATUS").toInt(), eif::RaceMatched);
        }
    }
}

// Another PC changes an entrant of the event while the operator is asked about the import of its final. An entrant
// of the 100 m who has no lane in its final (after the heats) is none of the final's starters and nothing the questions
// rest on: the import goes through. A starter of the final makes it ask again, as does any entrant of the 800 m, whose
// only round is the final.
TEST_F(OtherPcChangesOnTheScreen, AFinalsImportRestsOnTheFinalsStartersOnly)
{
    const int final5 = programOf(5, 0);
    const auto eventOf = [this](int programNo) {
        return peek(q("select EVENTNO from PROGRAM where PROGRAMNO = :P"), {{q("P"), programNo}}).toInt();
    };
    // A new entrant of the event without a lane.
    int entries = 0;
    const auto enter = [&](int eventNo) {
        const int partNo = 990000 + ++entries;
        poke(q("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE, PERFORMANCE, PLACE, PLACESHARECOUNT,"
               " DISQ_STATUS, E_PLACE, T_EMPTY, WIND_SPEED, DID_NOT_CALL, DISQ_REASON, MEDAL_WITH_XCLD, THIRD_DIGIT)"
               " select first 1 :K, a.MEETINGNO, :E, a.ATHLETENO, 0, '', 0, 0, 0, 0, 0, '', 0, '', 0, '' from ATHLETE a"
               " where a.MEETINGNO = :M and not exists (select 1 from PARTICIPATE x where x.EVENTNO = :E"
               " and x.ATHLETENO = a.ATHLETENO)"),
             {{q("K"), partNo}, {q("E"), eventNo}, {q("M"), demo.meetingNo}});
        return partNo;
    };
    const int starter = peek(q("select PARTNO from PARTICIPATE where EVENTNO = :E and LANE = 3"),
                             {{q("E"), eventOf(final5)}})
                            .toInt();
    const int afterHeats = enter(eventOf(final5));
    const int onlyRound = enter(eventOf(programOf(4, 0)));
    const char* const final100 = "5 100m M19.txt";
    post(q(final100), timeTronics("1\t3\t10.41\r\n2\t4\t10.55\r\n"), 20);
    ASSERT_EQ(settle(*makeMonitor()).loaded, 1);
    poke(q("update EIF_RANK set ATH_OR_LANE = PLACE where RACENO = :R"), {{q("R"), race(kLong)}});
    refresh();
    ASSERT_EQ(raceColumn(race(final100), "PROGRAM_PROGNO").toInt(), final5);
    const struct {
        const char* name;
        const char* file;
        int partNo;
        const char* final;
        bool imported;
    } cases[] = {{"a starter of the final", final100, starter, "final 5 100m M19", false},
                 {"an entrant of a final that is the only round", kLong, onlyRound, "final 4 800m M19", false},
                 {"an entrant who is no starter of the final", final100, afterHeats, "final 5 100m M19", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmEIF_LinkAndImport screen;
        openOn(screen, race(c.file));
        dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).whenShown([&] {
            poke(q("update PARTICIPATE set DISQ_STATUS = 3 where PARTNO = :K"), {{q("K"), c.partNo}});
        });
        if (c.imported)
            dialogs.expect(q("\r2 lanes were Imported"));
        else
            dialogs
                .expect(q("Another PC or connection of the meeting changed the results of ") + q(c.final)
                        + q(", or the result file, after you were asked.\rNothing was imported yet: the questions are"
                            " asked again on what is there now."))
                .expect(q("Import the Results to the matched Event ?"), Button::No);
        imports(screen, [&] { screen.btnImportFileClick(); });
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(raceColumn(race(c.file), "STATUS").toInt(), c.imported ? eif::RaceImported : eif::RaceMatched);
    }
}

// A file joined to heat 1.1 and the final, while another PC holds one of them or both: the import writes none of
// them, says once which heat it met held, waits once however many are held, and leaves the file Matched. Let go
// while it waits, it writes both.
TEST_F(OtherPcChangesOnTheScreen, AJoinedImportIsWrittenWholeOrNotAtAllAndWaitsOnce)
{
    const int heat11 = programOf(1, 1);
    const int final5 = programOf(5, 0);
    ASSERT_NO_FATAL_FAILURE(join(race(kHeat1), {{heat11, "101"}, {final5, "105"}}));
    TfrmEIF_LinkAndImport screen;
    openOn(screen, race(kHeat1));
    ASSERT_EQ(screen.state().nJoined, 2);
    struct Held {
        const char* name;
        std::vector<int> programs;
        const char* busy;
    } cases[] = {{"the final", {final5}, "final 5 100m M19"}, {"both", {heat11, final5}, "heat 1.1 100m M19"}};
    for (const Held& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<fb::Transaction>> theirs;
        for (const int programNo : c.programs)
            theirs.push_back(hold(programNo));
        const QString before = snapshot();
        const std::size_t windows = dialogs.windows().size();
        dialogs.expect(q("Import the 2 Events of the joined results-file ?"), Button::Yes).expect(busy(c.busy));
        ZRegWriteApp(kDbsCallTimeLimitKey, kHeldLimit);
        imports(screen, [&] { screen.pnlJoinImportFileClick(); });
        ZRegWriteApp(kDbsCallTimeLimitKey, kCallLimit);
        EXPECT_TRUE(dialogs.allUsed());
        for (const auto& held : theirs)
            held->rollback();
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(raceColumn(race(kHeat1), "STATUS").toInt(), eif::RaceMatched);
        EXPECT_EQ(waitsSince(windows), std::make_pair(1, 1));
    }

    std::vector<std::unique_ptr<fb::Transaction>> theirs;
    theirs.push_back(hold(heat11));
    theirs.push_back(hold(final5));
    const std::size_t windows = dialogs.windows().size();
    dialogs.onWindow([&](const ui::WindowEvent& event) {
        if (isWaitWindow(event) && event.action == ui::WindowAction::Open)
            for (const auto& held : theirs)
                if (held->isActive())
                    held->rollback();
    });
    dialogs.expect(q("Import the 2 Events of the joined results-file ?"), Button::Yes)
        .expect(q("\r=====1.1 100m M19\r1 lanes were Imported\r=====5 100m M19\r1 lanes were Imported"));
    imports(screen, [&] { screen.pnlJoinImportFileClick(); });
    dialogs.onWindow({});
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(waitsSince(windows), std::make_pair(1, 1));
    EXPECT_EQ(raceColumn(race(kHeat1), "STATUS").toInt(), eif::RaceImported);
    EXPECT_EQ(results(heat11), "3/1/10.52 4/0/ 5/0/ 6/0/");
}

// The import writes beside the screen; its wait for another PC's change of the heat is shown on the screen all the
// same, in the place of the import's own wait window, which comes back when the wait is over.
TEST_F(OtherPcChangesOnTheScreen, TheImportsWaitForAnotherPcIsShownOnTheScreen)
{
    const int heat11 = programOf(1, 1);
    TfrmEIF_LinkAndImport screen;
    openOn(screen, race(kHeat1));
    std::unique_ptr<fb::Transaction> theirs = hold(heat11);
    const QString before = snapshot();
    std::size_t windows = dialogs.windows().size();
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(busy("heat 1.1 100m M19"));
    ZRegWriteApp(kDbsCallTimeLimitKey, kHeldLimit);
    imports(screen, [&] { screen.btnImportFileClick(); });
    ZRegWriteApp(kDbsCallTimeLimitKey, kCallLimit);
    EXPECT_TRUE(dialogs.allUsed());
    theirs->rollback();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(waitsSince(windows), std::make_pair(1, 1));
    // Opened, then the import's own window again after the wait, and closed with the import.
    ASSERT_GE(dialogs.windows().size(), windows + 4);
    EXPECT_EQ(dialogs.windows()[windows].caption, q("Import"));
    EXPECT_EQ(dialogs.windows()[dialogs.windows().size() - 2].caption, q("Import"));
    EXPECT_EQ(dialogs.windows().back().action, ui::WindowAction::Close);

    theirs = hold(heat11);
    windows = dialogs.windows().size();
    int letGo = 0;
    dialogs.onWindow([&](const ui::WindowEvent& event) {
        if (isWaitWindow(event) && event.action == ui::WindowAction::Open && theirs->isActive()) {
            ++letGo;
            theirs->rollback();
        }
    });
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r2 lanes were Imported"));
    imports(screen, [&] { screen.btnImportFileClick(); });
    dialogs.onWindow({});
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(letGo, 1);
    EXPECT_EQ(waitsSince(windows), std::make_pair(1, 1));
    EXPECT_EQ(raceColumn(race(kHeat1), "STATUS").toInt(), eif::RaceImported);
}

// A command whose question rests on what the screen read of the file: Ignore, Disconnect and Replace on its status, the
// switch to athletes on its tags. Another PC holds the heat as the operator answers, and while the command waits, changes
// what the question rested on and commits: the command writes nothing and says so.
TEST_F(OtherPcChangesOnTheScreen, ACommandWhoseQuestionAnotherPcMadeStaleWritesNothing)
{
    const int heat11 = programOf(1, 1);
    const int final4 = programOf(4, 0);
    struct Command {
        const char* name;
        const char* file;
        int held;
        const char* question;  // none: asked nothing
        const char* theirs;    // their change of the race R
        std::function<void(TfrmEIF_LinkAndImport&)> run;
        const char* named;
    } commands[] = {
        {"Ignore", kHeat1, heat11, "This file is already matched. \"Ignore\" anyway ?",
         "update EIF_RACE set STATUS = 4 where RACENO = :R", [](auto& screen) { screen.btnIgnoreClick(); }, "heat 1.1 100m M19"},
        {"Disconnect", kHeat1, heat11, "This file was already matched.\rRemove the match anyway ?",
         "update EIF_RACE set STATUS = 4 where RACENO = :R", [](auto& screen) { screen.btnDisconnectClick(); },
         "heat 1.1 100m M19"},
        {"Replace", kHeat1, heat11, "This file was replaced by an updated file\rfrom the Electronics Timekeeper ?",
         "update EIF_RACE set STATUS = 4 where RACENO = :R", [](auto& screen) { screen.btnReplaceClick(); },
         "heat 1.1 100m M19"},
        {"Athletes on untagged places", kLong, final4, nullptr, "update EIF_RANK set ATH_OR_LANE = PLACE where RACENO = :R",
         [](auto& screen) { screen.btnTagAthletesClick(); }, "final 4 800m M19"},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadRaces());
        TfrmEIF_LinkAndImport screen;
        openOn(screen, race(c.file));
        std::unique_ptr<fb::Transaction> theirs = hold(c.held);
        QString afterTheirs;
        dialogs.onWindow([&](const ui::WindowEvent& event) {
            if (isWaitWindow(event) && event.action == ui::WindowAction::Open && theirs->isActive()) {
                fb::execute(*theirs, q(c.theirs), {{q("R"), race(c.file)}});
                theirs->commit();
                afterTheirs = snapshot();
            }
        });
        if (c.question)
            dialogs.expect(q(c.question), Button::Yes);
        dialogs.expect(q("Another PC or connection of the meeting changed ") + q(c.named)
                       + q(" after you were asked.\rNothing was changed: look at it again, and try again."));
        c.run(screen);
        dialogs.onWindow({});
        EXPECT_TRUE(dialogs.allUsed());
        ASSERT_FALSE(theirs->isActive()) << "the command did not wait";
        EXPECT_EQ(snapshot(), afterTheirs) << "the command wrote on its stale answer";
    }
}

// Counts the keys and clicks that reach the widget or a widget inside it.
class InputCounter final : public QObject {
public:
    explicit InputCounter(QWidget& root) : m_root(root) { QCoreApplication::instance()->installEventFilter(this); }
    ~InputCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        if (widget && (widget == &m_root || m_root.isAncestorOf(widget))
            && (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::MouseButtonPress
                || type == QEvent::MouseButtonRelease))
            ++count;
        return false;
    }

private:
    QWidget& m_root;
};

// A key and a click the operator makes while a change on the screen's thread waits for another PC are dropped:
// neither reaches the screen during the wait, nor the box that says the heat is busy, nor the screen after it.
TEST_F(OtherPcChangesOnTheScreen, KeysAndClicksMadeDuringAWaitAreDropped)
{
    const int heat11 = programOf(1, 1);
    ui::QtDialogs qt;
    dialogs.onProcessEventsWithoutInput([&] { qt.processEventsWithoutInput(); });
    TfrmEIF_LinkAndImport screen;
    openOn(screen, race(kHeat1));
    screen.show();
    QCoreApplication::processEvents();
    const InputCounter input(screen);
    std::unique_ptr<fb::Transaction> theirs = hold(heat11);
    dialogs.onWindow([&](const ui::WindowEvent& event) {
        if (!isWaitWindow(event) || event.action != ui::WindowAction::Open)
            return;
        // The operator presses I (Import) and clicks Ignore.
        QCoreApplication::postEvent(&screen, new QKeyEvent(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, q("i")));
        QCoreApplication::postEvent(&screen, new QKeyEvent(QEvent::KeyRelease, Qt::Key_I, Qt::NoModifier, q("i")));
        const QPointF centre = QRectF(screen.btnIgnore->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(screen.btnIgnore,
                                        new QMouseEvent(type, centre, screen.btnIgnore->mapToGlobal(centre), Qt::LeftButton,
                                                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                        Qt::NoModifier));
    });
    dialogs.expect(q("This file was already matched.\rRemove the match anyway ?"), Button::Yes)
        .expect(busy("heat 1.1 100m M19"))
        .whenShown([&] {
            // As the box's own loop would.
            QCoreApplication::processEvents();
            EXPECT_EQ(input.count, 0) << "input made during the wait reached the box";
        });
    ZRegWriteApp(kDbsCallTimeLimitKey, kHeldLimit);
    screen.btnDisconnectClick();
    ZRegWriteApp(kDbsCallTimeLimitKey, kCallLimit);
    dialogs.onWindow({});
    QCoreApplication::processEvents();
    dialogs.onProcessEventsWithoutInput({});
    EXPECT_EQ(input.count, 0) << "input made during the wait reached the screen";
    EXPECT_TRUE(dialogs.allUsed());
    theirs->rollback();
    EXPECT_EQ(raceColumn(race(kHeat1), "PROGRAM_PROGNO").toInt(), heat11);
}

}  // namespace

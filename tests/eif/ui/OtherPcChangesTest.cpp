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

#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ui::Button;

QByteArray timeTronics(const char* lines)
{
    return QByteArray("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n") + lines;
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
        post(q(kHeat2), timeTronics("1\t5\t10.70\r\n"), 11);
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
        {"link by hand", [&] { return heat12; }, "heat 1.2", {}, [&] { ZEifLinkByHand(race(kNoHeat), heat12); }, nullptr,
         [&] { return column(race(kNoHeat), "PROGRAM_PROGNO") == heat12; }},
        {"unlink", [&] { return heat11; }, "heat 1.1", {}, [&] { ZEifDisconnectRace(race(kHeat1)); }, nullptr,
         [&] { return column(race(kHeat1), "PROGRAM_PROGNO") == 0; }},
        {"switching the kind of keys", [&] { return final4; }, "heat 4", {},
         [&] { ZEifRetagRace(race(kLong), eif::AssignAthletes); }, nullptr,
         [&] { return column(race(kLong), "ASSIGN_ATH_OR_LANE") == eif::AssignAthletes; }},
        {"Edit Lanes", [&] { return final4; }, "heat 4", {},
         [&] { ZEifSetRankLaneAndStatus(race(kLong), rank(race(kLong), 1), 7, 0); }, nullptr,
         [&] { return lineKey(race(kLong)) == 7; }},
        {"Edit Athletes", [&] { return final4; }, "heat 4", {},
         [&] { ZEifSetRankAthlete(race(kLong), rank(race(kLong), 1), starter); }, nullptr,
         [&] { return lineKey(race(kLong)) == starter; }},
        {"Edit Athletes: the athlete's status", [&] { return final4; }, "heat 4", {},
         [&] { ZEifSetStarterStatus(ZEifHeatOfProgram(final4), starter, 3); }, nullptr,
         [&] {
             return peek(q("select DISQ_STATUS from PARTICIPATE x join PROGRAM p on p.EVENTNO = x.EVENTNO"
                           " where p.PROGRAMNO = :P and x.ATHLETENO = :A"),
                         {{q("P"), final4}, {q("A"), starter}})
                        .toInt()
                    == 3;
         }},
        {"the duplicates dialog", [&] { return heat11; }, "heat 1.1",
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
        {"joining", [&] { return heat11; }, "heats 1.1 and 5", {},
         [&] {
             const std::vector<TEvent> events = ZEifJoinCandidates(race(kHeat1));
             std::vector<bool> ticked;
             for (const TEvent& event : events)
                 ticked.push_back(event.programNo == heat11 || event.programNo == final5);
             ZEifWriteJoins(race(kHeat1), heat11, events, ticked);
         },
         nullptr,
         [&] { return count("select count(*) from EIF_JOIN_PRGM j join EIF_RACE r on r.RACENO = j.RACENO where r.MEETINGNO = :M") == 2; }},
        {"the import", [&] { return heat11; }, "heat 1.1", {{"Import the Results to the matched Event ?", Button::Yes}},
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
            post(q(kHeat1), timeTronics("1\t3\t10.52\r\n2\t4\t10.62\r\n"), 20);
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
        if (QByteArray(c.name) == "Delete Data")
            dialogs.expect(q("Nothing was deleted: the loaded data could not be deleted."));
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

}  // namespace

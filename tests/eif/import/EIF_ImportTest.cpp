// Importing loaded races into heats and finals on the demo meeting: the context, the checks, the
// questions, what is written and what is not, the summaries, and imports cut short.
#include "EifImportFixture.h"
#include "FbTestServer.h"
#include "TcpProxy.h"

#include "eif/import/EIF_Import.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "model/CalcPlaces.h"
#include "model/MeetingGlobals.h"
#include "support/ChildProcess.h"

namespace {

using ui::Button;

// The child of the kill test: imports one heat into the database the parent names and is killed half-way.
TEST(EifImportChild, DISABLED_ImportsUntilKilled)
{
    // GoogleTest leaves out tests named DISABLED_ unless told to run them, and the parent passes
    // the database, meeting, race and program in the environment. Without the database path there
    // is nothing to work on, so a run that includes disabled tests by hand skips this one.
    const QString path = qEnvironmentVariable("EIF_IMPORT_CHILD_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "run only by the kill test";
    test::ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(test::openParentMeeting(path, qEnvironmentVariableIntValue("EIF_IMPORT_CHILD_MEETING")));
    // The results are written directly, without the questions of ZEifImportRace, so no box has to
    // be answered before the statement at which the parent waits.
    ZEifWriteRaceResults(qEnvironmentVariableIntValue("EIF_IMPORT_CHILD_RACE"),
                         qEnvironmentVariableIntValue("EIF_IMPORT_CHILD_PROGRAM"), false);
    ADD_FAILURE() << "the import should have been killed before it ended";
}

// The child of the second kill test: imports one heat as the import screen does, the places after the
// results, and is killed while the places are being written.
TEST(EifImportChild, DISABLED_ImportsAndPlacesUntilKilled)
{
    const QString path = qEnvironmentVariable("EIF_IMPORT_CHILD_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "run only by the kill test";
    test::ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(test::openParentMeeting(path, qEnvironmentVariableIntValue("EIF_IMPORT_CHILD_MEETING")));
    const int programNo = qEnvironmentVariableIntValue("EIF_IMPORT_CHILD_PROGRAM");
    // Unlike the first child, this one goes through the whole import with its question. The
    // summary is scripted as well, so that a child which is not stopped gets past it and reaches
    // the failure at the end.
    dialogs.expect(QStringLiteral("Import the Results to the matched Event ?"), Button::Yes)
        .expect(QStringLiteral("\r2 lanes were Imported"));
    if (ZEifImportRace(qEnvironmentVariableIntValue("EIF_IMPORT_CHILD_RACE"), programNo))
        ZCalcPlacesForProgram(programNo);
    ADD_FAILURE() << "the import should have been killed before it ended";
}

// The fixture for imports holds the keys that the tests share: heat 1 of the 100 m, which is
// imported by lanes, and the finals of the 100 m and of the 800 m, which is not run in lanes. A
// typical test links a race to a row, gives it result lines, scripts the boxes, imports, and then
// reads the starters, the wind and the race status back from the database.
class EifImportTest : public test::EifTest {
protected:
    void SetUp() override
    {
        EifTest::SetUp();
        hundred = eventOf("SHD____100M19");
        eight = eventOf("LOD____800M19");
        heat1 = programOf(1, 1);
        final100 = programOf(5);
        final800 = programOf(4);
    }
    // A result line of a race.
    void rank(int raceNo, int place, int athOrLane, const char* performance, int status = 0)
    {
        // ATH_OR_LANE holds a lane or an athlete key, and nothing in the line says which. It has
        // to agree with the race's ASSIGN_ATH_OR_LANE.
        poke(q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS)"
               " values (:N, :R, :P, :A, :F, :S)"),
             {{"N", nextKey()}, {"R", raceNo}, {"P", place}, {"A", athOrLane}, {"F", q(performance)}, {"S", status}});
        refresh();
    }
    // A race linked to the program row with the status Matched.
    int linkedRace(int programNo, const char* wind = "", int assign = 0)
    {
        // The wind is the last field of the race's info text and not a column set here, so the
        // import has to take it from there. An assignment of 0 leaves the column as race() made
        // it.
        const int raceNo = race(ZEifMakeInfo(q("1.1"), q("100m"), q("M19"), 4, q("09:00"), q(wind)));
        EXPECT_TRUE(ZEifConnectRace(raceNo, programNo));
        EXPECT_TRUE(ZEifSetRaceStatus(raceNo, eif::RaceMatched));
        if (assign != 0)
            poke(q("update EIF_RACE set ASSIGN_ATH_OR_LANE=:A where RACENO=:R"), {{"A", assign}, {"R", raceNo}});
        refresh();
        return raceNo;
    }
    // "place/performance/status" of the event's starter with the athlete number, in HEATPART or PARTICIPATE.
    QString result(int eventNo, const char* number, bool final = false)
    {
        // The performance is coalesced because in SQL joining text with NULL gives NULL for the
        // whole expression. A starter without any result thus reads "0//0". There is no condition
        // on round or heat, so the helper suits athletes with one row in the event and table asked
        // for.
        return peek(q("select p.E_PLACE || '/' || coalesce(p.PERFORMANCE,'') || '/' || p.DISQ_STATUS from ")
                        + (final ? q("PARTICIPATE") : q("HEATPART"))
                        + q(" p, ATHLETE a where a.ATHLETENO = p.ATHLETENO and a.NUMBER = :N and p.EVENTNO = :E"),
                    {{"N", q(number)}, {"E", eventNo}})
            .toString();
    }
    // An athlete of the demo's first team with a key far above the lanes (keys below 1000 count as lanes).
    int athlete(const char* number)
    {
        const int no = nextKey();
        // Meeting and team are copied from athlete 101. The number also serves as first name,
        // which is why messages name such an athlete as "number 901 (Runner, 901)".
        poke(q("insert into ATHLETE (ATHLETENO, MEETINGNO, TEAMNO, SURNAME, FIRSTNAME, GENDER, AGE, NUMBER)"
               " select :N, MEETINGNO, TEAMNO, 'Runner', :F, 'M', 19, :F from ATHLETE where NUMBER = '101'"),
             {{"N", no}, {"F", q(number)}});
        return no;
    }
    int status(int raceNo) { return raceColumn(raceNo, "STATUS").toInt(); }
    // Runs the import child on the race into heat 1 and kills it once the trigger marks the moment; fails
    // unless the child was still at work there.
    void killImportChild(const char* childTest, int raceNo)
    {
        // The child learns what to import from the environment, and the parent polls KILL_MARK
        // until a row shows up. That row must come from a transaction of its own, since the
        // import's unfinished one is invisible from here. Tests create the table and the trigger
        // before calling this.
        const test::KilledChild child = test::killChildWhenMarked(
            q("EifImportChild.") + q(childTest),
            {{q("EIF_IMPORT_CHILD_DB"), path},
             {q("EIF_IMPORT_CHILD_MEETING"), QString::number(demo.meetingNo)},
             {q("EIF_IMPORT_CHILD_RACE"), QString::number(raceNo)},
             {q("EIF_IMPORT_CHILD_PROGRAM"), QString::number(heat1)}},
            [this] { return peek(q("select count(*) from KILL_MARK")).toInt() > 0; });
        ASSERT_TRUE(child.started);
        ASSERT_TRUE(child.reached);
        // A child that had already ended would prove nothing about an interrupted import, so its
        // output is shown then. These ASSERTs leave only this method, hence the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(child.stillRunning) << child.output.toStdString();
    }
    QString wind(int programNo)
    {
        return peek(q("select coalesce(WIND_SPEED,'') from PROGRAM where PROGRAMNO = :P"), {{"P", programNo}}).toString();
    }

    int hundred = 0;
    int eight = 0;
    int heat1 = 0;
    int final100 = 0;
    int final800 = 0;
};

TEST_F(EifImportTest, ContextOfAHeatAndOfALongFinalTaggedByAthletes)
{
    const int sprint = linkedRace(heat1);
    // For a heat run in lanes the starters are found by LANE. The 800 m race below is tagged with
    // athletes, so the same field names ATHLETENO and the result line's value is read as an
    // athlete key.
    const TEifImportContext heat = ZEifImportContext(sprint, heat1);
    EXPECT_EQ(heat.eventNo, hundred);
    EXPECT_EQ(heat.round, q("A"));
    EXPECT_EQ(heat.heatNo, 1);
    EXPECT_FALSE(heat.isFinal);
    EXPECT_TRUE(heat.runsInLanes);
    EXPECT_FALSE(heat.byAthletes);
    EXPECT_EQ(heat.keyColumn, q("LANE"));
    EXPECT_EQ(heat.itemCode, q("SHD____100M19"));

    const int runner = athlete("901");
    starter(eight, "F", 0, 0, runner);
    const int longRace = linkedRace(final800, "", eif::AssignAthletes);
    rank(longRace, 1, runner, "2:01.00");
    const TEifImportContext final = ZEifImportContext(longRace, final800);
    EXPECT_TRUE(final.isFinal);
    EXPECT_FALSE(final.runsInLanes);
    EXPECT_TRUE(final.byAthletes);
    EXPECT_EQ(final.keyColumn, q("ATHLETENO"));
    EXPECT_EQ(final.taggedCount, 1);

    // Program number 0 is reported and gives a context with event number 0, which marks it as
    // unusable.
    dialogs.expectErrorBox(321190, q("Program empty"));
    EXPECT_EQ(ZEifImportContext(longRace, 0).eventNo, 0);
}

TEST_F(EifImportTest, TaggedCountReportsTaggingThatContradictsTheRace)
{
    const int byAthletes = linkedRace(final800, "", eif::AssignAthletes);
    // A value of 3 is far below the athlete keys and so counts as a lane, which contradicts a race
    // tagged with athletes. The second half turns this round with an athlete key in a race tagged
    // with lanes. In both the contradiction is reported but the line still counts as tagged, so
    // the result is 1.
    rank(byAthletes, 1, 3, "2:01.00");
    dialogs.expectErrorBox(385648, q("The Event is \"tag with Athletes\"."));
    EXPECT_EQ(ZEifRaceTaggedCount(byAthletes), 1);

    const int byLanes = linkedRace(final800, "", eif::AssignLanes);
    rank(byLanes, 1, athlete("901"), "2:01.00");
    dialogs.expectErrorBox(385632, q("The Event is \"tag with Lanes\"."));
    EXPECT_EQ(ZEifRaceTaggedCount(byLanes), 1);
}

TEST_F(EifImportTest, PerformanceCheckEmptiesOrNormalises)
{
    // Rounding goes up whenever the third digit is not zero: 10.451 becomes 10.46, while 10.450
    // stays 10.45. Minutes appear only when they are needed, so 0:10.5 becomes 10.50 and 65.3
    // becomes 1:05.30. Text that is no time, and times that are too small, end up empty with a
    // warning.
    const struct {
        const char* in;
        const char* out;
        const char* warning;
    } cases[] = {
        {"", "", nullptr},
        {"0", "", "This performance looks empty, but not really.  It was emptied :0"},
        {"  ", "", "This performance looks empty, but not really.  It was emptied :  "},
        {"10.2x", "", "This performance does not look right.  Is was emptied: 10.2x"},
        {"1.2:03", "", "This performance does not look right.  Is was emptied: 1.2:03"},
        {"0.01", "", "This performance looks too small. It was emptied :0.01"},
        {"10.2", "10.20", nullptr},
        // Thousandths round up to the next hundredth without a word: real files give them on every line.
        {"13.226", "13.23", nullptr},
        {"14.055", "14.06", nullptr},
        {"10.451", "10.46", nullptr},
        {"10.450", "10.45", nullptr},
        {"11.305", "11.31", nullptr},
        {"48.965", "48.97", nullptr},
        {"0:10.5", "10.50", nullptr},
        {"65.3", "1:05.30", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const char* item = q(c.in) == q("65.3") ? "LOD____800M19" : "SHD____100M19";
        // A box is scripted only for the cases that warn, and allUsed() is asked in every round. A
        // missing warning is thereby pinned to its own case and is not left over to answer the
        // next one.
        if (c.warning)
            dialogs.expect(q(c.warning));
        EXPECT_EQ(ZEifCheckPerformance(q(item), q(c.in)), q(c.out));
        EXPECT_TRUE(dialogs.allUsed());
    }
}

TEST_F(EifImportTest, AHeatInLanesImportsEveryLaneWithWindAndStatus)
{
    const int raceNo = linkedRace(heat1, "+1.2");
    // The lines come in the order of the file, not of the lanes, so each has to find its starter
    // by lane: lane 5 is athlete 103, lane 3 is 101, lane 6 is 104 and lane 4 is 102. The last
    // line has neither place nor time, only its status, and still counts among the 4 lanes
    // imported.
    rank(raceNo, 1, 5, "10.85");
    rank(raceNo, 2, 3, "10.912");
    rank(raceNo, 3, 6, "11.00");
    rank(raceNo, 0, 4, "", 4);  // did not finish
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r4 lanes were Imported"));
    EXPECT_TRUE(ZEifImportRace(raceNo, heat1));
    EXPECT_EQ(result(hundred, "103"), q("1/10.85/0"));
    EXPECT_EQ(result(hundred, "101"), q("2/10.92/0"));  // thousandths round up
    EXPECT_EQ(result(hundred, "104"), q("3/11.00/0"));
    EXPECT_EQ(result(hundred, "102"), q("0//4"));
    EXPECT_EQ(wind(heat1), q("+1.2"));
    EXPECT_EQ(status(raceNo), eif::RaceImported);
    EXPECT_EQ(dialogs.boxes().back().kind, ui::BoxKind::Info);
}

TEST_F(EifImportTest, EmptyAndUnknownLanesMakeTheSummaryAWarning)
{
    const int raceNo = linkedRace(final100);
    // The three lines are a lane with a starter, a line with lane 0 and a lane that the final does
    // not have. One written line is enough for the import to succeed. The other two are named by
    // their place in the file and turn the summary into a warning.
    rank(raceNo, 1, 1, "10.50");
    rank(raceNo, 2, 0, "10.60");
    rank(raceNo, 3, 9, "10.70");
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("\rplace 2: the line gives no lane and no number: nothing was written for it"
                  "\rplace 3: no starter holds lane 9: nothing was written for it\r1 lanes were Imported"));
    EXPECT_TRUE(ZEifImportRace(raceNo, final100));
    EXPECT_EQ(dialogs.boxes().back().kind, ui::BoxKind::Warning);
    EXPECT_EQ(result(hundred, "101", true), q("1/10.50/0"));
}

TEST_F(EifImportTest, WindIsWrittenOnlyWhenValidAndNeverEmptied)
{
    const struct {
        const char* wind;
        const char* stored;
    } cases[] = {{"+0.0", "+0.0"}, {"0", "-0.3"}, {"", "-0.3"}, {"fast", "-0.3"}, {"-1.1", "-1.1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wind);
        // The row starts each round with a wind of its own, so an untouched value can be told from
        // an emptied one. Of the winds tried here, the two with a sign and a decimal are stored. A
        // bare "0", an empty text and a word leave -0.3 in place.
        poke(q("update PROGRAM set WIND_SPEED='-0.3' where PROGRAMNO=:P"), {{"P", heat1}});
        const int raceNo = linkedRace(heat1, c.wind);
        rank(raceNo, 1, 3, "10.85");
        // The call writes without asking and without a summary, so no dialogs are scripted. What
        // happened is read from the counts: whether the transaction was committed and how many
        // lines were written.
        const TEifWriteCounts counts = ZEifWriteRaceResults(raceNo, heat1, false);
        EXPECT_TRUE(counts.committed);
        EXPECT_EQ(counts.imported, 1);
        EXPECT_EQ(wind(heat1), q(c.stored));
        // Writing alone leaves the status to the caller.
        EXPECT_EQ(status(raceNo), eif::RaceMatched);
    }
}

TEST_F(EifImportTest, ALongRaceIsRefusedUntilTaggedAndThenImportedByAthletes)
{
    const int raceNo = linkedRace(final800);
    // Both lines have lane 0, which is to say that nobody has been assigned yet. Since the 800 m
    // is not run in lanes, the import stops with an error before it asks its question.
    rank(raceNo, 1, 0, "2:01.00");
    rank(raceNo, 2, 0, "2:03.00");
    dialogs.expectErrorBox(462098, q("You still have to indicate the lanes.\rCheck lanes _BEFORE_ you get here: \r\rThis Item is long distance, that is, NOT run in lanes."));
    EXPECT_FALSE(ZEifImportRace(raceNo, final800));
    EXPECT_EQ(result(eight, "103", true), q("0//0"));
    EXPECT_EQ(status(raceNo), eif::RaceMatched);

    const int first = athlete("901");
    const int second = athlete("902");
    starter(eight, "F", 0, 0, first);
    starter(eight, "F", 0, 0, second);
    // Tagging has two halves: the race is marked as assigned by athletes, and each of its lines
    // gets an athlete key in place of the 0. The same race, refused a moment ago, then goes
    // through.
    poke(q("update EIF_RACE set ASSIGN_ATH_OR_LANE=1 where RACENO=:R"), {{"R", raceNo}});
    poke(q("update EIF_RANK set ATH_OR_LANE=:A where RACENO=:R and PLACE=1"), {{"A", first}, {"R", raceNo}});
    poke(q("update EIF_RANK set ATH_OR_LANE=:A where RACENO=:R and PLACE=2"), {{"A", second}, {"R", raceNo}});
    refresh();
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r2 lanes were Imported"));
    EXPECT_TRUE(ZEifImportRace(raceNo, final800));
    EXPECT_EQ(result(eight, "901", true), q("1/2:01.00/0"));
    EXPECT_EQ(result(eight, "902", true), q("2/2:03.00/0"));
    EXPECT_EQ(status(raceNo), eif::RaceImported);
}

TEST_F(EifImportTest, QuestionsComeOnceAndNoLeavesEverythingAsItWas)
{
    const int raceNo = linkedRace(heat1);
    rank(raceNo, 1, 3, "10.85");
    // Declined: nothing written, still Matched.
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::No);
    EXPECT_FALSE(ZEifImportRace(raceNo, heat1));
    EXPECT_EQ(result(hundred, "101"), q("0//0"));
    EXPECT_EQ(status(raceNo), eif::RaceMatched);

    // The three other starters of the heat get a time, while the file only has a line for lane 3.
    // The question about existing performances then replaces the plain one and does not come in
    // addition to it. After the import the heat has 3 + 1 = 4 performances, the number that the
    // next question gives.
    poke(q("update HEATPART set PERFORMANCE='11.11' where EVENTNO=:E and ROUND='A' and HEATNO=1 and LANE in (4,5,6)"),
         {{"E", hundred}});
    refresh();
    dialogs.expect(q("This Event already has 3 performances.\rImport anyway ?"), Button::Yes).expect(q("\r1 lanes were Imported"));
    EXPECT_TRUE(ZEifImportRace(raceNo, heat1));
    EXPECT_EQ(status(raceNo), eif::RaceImported);

    // Again: both questions, and no third.
    dialogs.expect(q("This file was already imported.\rDo you really want to import it AGAIN ! ?"), Button::Yes)
        .expect(q("This Event already has 4 performances.\rImport anyway ?"), Button::No);
    // The first question is answered Yes and the second No. One No is enough to stop the import.
    EXPECT_FALSE(ZEifImportRace(raceNo, heat1));

    dialogs.expectErrorBox(416729, q("Empty nProgram"));
    EXPECT_FALSE(ZEifImportRace(raceNo, 0));
}

TEST_F(EifImportTest, AKeyThatSeveralStartersHoldWritesNothingForThatLine)
{
    // The same athlete entered twice in the 800 m final: by athletes the key is ambiguous.
    const int twice = athlete("901");
    const int once = athlete("902");
    // The athlete stands in the final once without a lane and once in lane 5. Looking up the key
    // gives two rows and no way to choose between them, so the message lists both, with the lane
    // where there is one.
    starter(eight, "F", 0, 0, twice);
    starter(eight, "F", 0, 5, twice);
    starter(eight, "F", 0, 6, once);
    const int raceNo = linkedRace(final800, "", eif::AssignAthletes);
    rank(raceNo, 1, twice, "2:01.00");
    // This line is unambiguous and must be written although the one before it was not. A doubtful
    // key costs its own line and not the whole file.
    rank(raceNo, 2, once, "2:02.00");
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("\rplace 1: matched more than one athlete (number 901 (Runner, 901), number 901 (Runner, 901) in lane 5):"
                  " nothing was written for it\r1 lanes were Imported"));
    EXPECT_TRUE(ZEifImportRace(raceNo, final800));
    EXPECT_EQ(peek(q("select count(*) from PARTICIPATE where EVENTNO=:E and ATHLETENO=:A and PERFORMANCE>''"),
                   {{"E", eight}, {"A", twice}})
                  .toInt(),
              0);
    // The places are recalculated with the import: the one result written takes the first place.
    EXPECT_EQ(result(eight, "902", true), q("1/2:02.00/0"));
    EXPECT_EQ(dialogs.boxes().back().kind, ui::BoxKind::Warning);
}

TEST_F(EifImportTest, ALanesKeyedImportIsRefusedWhileTheHeatHasDuplicateLanes)
{
    // Lane 5 now belongs to athlete 103 and also to 108. The file has a line for lane 3 alone,
    // which is unambiguous, but the import is still refused as a whole and even the wind stays
    // unwritten. This is stricter than for a doubtful athlete key, where the other lines go in.
    starter(hundred, "A", 1, 5, athleteNumbered("108"));
    const int raceNo = linkedRace(heat1, "+1.0");
    rank(raceNo, 1, 3, "10.85");
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("\rNothing was imported: these lanes are held by more than one athlete: 5"));
    EXPECT_FALSE(ZEifImportRace(raceNo, heat1));
    EXPECT_EQ(result(hundred, "101"), q("0//0"));
    EXPECT_EQ(wind(heat1), q(""));
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
}

TEST_F(EifImportTest, AFileThatNamesAKeyTwiceIsRefusedNamingTheKey)
{
    // Lane 3 twice: the second line would overwrite the winner's time.
    const int raceNo = linkedRace(heat1, "+1.0");
    rank(raceNo, 1, 3, "10.85");
    rank(raceNo, 2, 4, "10.95");
    rank(raceNo, 3, 3, "11.05");
    // The repeated key is found before anything is written, so lane 4, which occurs once, gets no
    // result either. The user has already agreed to the import by then, so the refusal comes as
    // the summary box.
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("\rNothing was imported: the file names these lanes more than once: 3"));
    EXPECT_FALSE(ZEifImportRace(raceNo, heat1));
    EXPECT_EQ(dialogs.boxes().back().kind, ui::BoxKind::Warning);
    EXPECT_EQ(peek(q("select count(*) from HEATPART where EVENTNO=:E and E_PLACE>0"), {{"E", hundred}}).toInt(), 0);
    EXPECT_EQ(wind(heat1), q(""));
    EXPECT_EQ(status(raceNo), eif::RaceMatched);

    // By athletes the athlete is named by number and name.
    const int runner = athlete("901");
    const int other = athlete("902");
    starter(eight, "F", 0, 0, runner);
    starter(eight, "F", 0, 0, other);
    const int longRace = linkedRace(final800, "", eif::AssignAthletes);
    rank(longRace, 1, runner, "2:01.00");
    rank(longRace, 2, other, "2:02.00");
    rank(longRace, 3, runner, "2:03.00");
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("\rNothing was imported: the file names these athletes more than once: number 901 (Runner, 901)"));
    EXPECT_FALSE(ZEifImportRace(longRace, final800));
    EXPECT_EQ(peek(q("select count(*) from PARTICIPATE where EVENTNO=:E and E_PLACE>0"), {{"E", eight}}).toInt(), 0);
}

// The file gives lanes 3 and 4 one place: the thousandths of their times decide it.
TEST_F(EifImportTest, ThousandthsAreWrittenRoundedUpWithTheirThirdDigitAndPlaced)
{
    const int raceNo = linkedRace(heat1);
    rank(raceNo, 1, 4, "10.454");
    rank(raceNo, 1, 3, "10.451");
    rank(raceNo, 3, 5, "10.46");
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r3 lanes were Imported"));
    EXPECT_TRUE(ZEifImportRace(raceNo, heat1));
    // A missing third digit reads as "-" and an empty one as nothing, so the two can be told
    // apart. For 10.46, which has no thousandths, the expected text ends in the slash: the column
    // was written, but empty.
    const auto stored = [&](int lane) {
        return peek(q("select PERFORMANCE || '/' || coalesce(THIRD_DIGIT, '-') from HEATPART"
                      " where EVENTNO=:E and ROUND='A' and HEATNO=1 and LANE=:L"),
                    {{"E", hundred}, {"L", lane}})
            .toString();
    };
    EXPECT_EQ(stored(3), q("10.46/1"));
    EXPECT_EQ(stored(4), q("10.46/4"));
    EXPECT_EQ(stored(5), q("10.46/"));
    // The places the import's calculation gives: 10.451 ahead of 10.454, without a shared place.
    const auto place = [&](int lane) {
        return peek(q("select PLACE from HEATPART where EVENTNO=:E and ROUND='A' and HEATNO=1 and LANE=:L"),
                    {{"E", hundred}, {"L", lane}})
            .toInt();
    };
    // The place itself is left open. What matters is that lane 3 has one and that lane 4 comes
    // directly after it.
    EXPECT_GT(place(3), 0);
    EXPECT_EQ(place(4), place(3) + 1);
}

TEST_F(EifImportTest, NothingFoundLeavesTheRaceMatched)
{
    const int raceNo = linkedRace(heat1);
    // Lane 8 has no starter in this heat, so the only line of the file finds nobody. With no line
    // written the import counts as failed, and the summary has no count of lanes.
    rank(raceNo, 1, 8, "10.85");
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\rplace 1: no starter holds lane 8: nothing was written for it"));
    EXPECT_FALSE(ZEifImportRace(raceNo, heat1));
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
}

TEST_F(EifImportTest, ADatabaseFailureHalfWayUndoesTheWholeHeat)
{
    poke(q("create exception E_LANE_FIVE 'lane five refused'"));
    // The trigger stops the third of four lines, when lanes 3 and 4 have already been updated. The
    // condition on E_PLACE lets through updates of lane 5 that give it no place.
    poke(q("create trigger T_LANE_FIVE for HEATPART before update as begin"
           " if (new.LANE = 5 and new.E_PLACE > 0) then exception E_LANE_FIVE; end"));
    const int raceNo = linkedRace(heat1, "+1.5");
    rank(raceNo, 1, 3, "10.85");
    rank(raceNo, 2, 4, "10.95");
    rank(raceNo, 3, 5, "11.05");
    rank(raceNo, 4, 6, "11.15");
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("The import was undone: the results of this event are as they were."));
    EXPECT_FALSE(ZEifImportRace(raceNo, heat1));
    // The database's own message arrives in a popup of its own, apart from the box that says the
    // import was undone. It may stand in the text or in the lines of that popup, so the two are
    // joined before searching.
    const test::ShownPopup report = takePopup();
    EXPECT_TRUE((report.text + report.lines.join(q("|"))).contains(q("lane five refused")));
    EXPECT_EQ(peek(q("select count(*) from HEATPART where EVENTNO=:E and E_PLACE>0"), {{"E", hundred}}).toInt(), 0);
    EXPECT_EQ(wind(heat1), q(""));
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
}

TEST_F(EifImportTest, ItsBoxesComeOnlyAfterItsTransactionHasEnded)
{
    // An emptied performance and a round whose results were released are said once the heat's rows are
    // free again: no transaction of the program is open, and another program can change them.
    cm.RESULTS_HAS_REVISIONS = 1;
    poke(q("update PROGRAM set RESULTS_RELEASED=1 where EVENTNO=:E and ROUND='A'"), {{"E", hundred}});
    // The message about released results gives the number of heats in the round, so the count is
    // read from the database and not fixed in the test.
    const int heats = peek(q("select count(*) from PROGRAM where EVENTNO=:E and ROUND='A'"), {{"E", hundred}}).toInt();
    const int raceNo = linkedRace(heat1);
    rank(raceNo, 1, 3, "10.85");
    rank(raceNo, 2, 4, "0");
    // The update sets E_PLACE to itself and so changes nothing, but it still needs the rows. If
    // the import held them in an open transaction, it would run into a conflict and throw.
    const auto rowsAreFree = [this] {
        EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());
        EXPECT_NO_THROW(poke(q("update HEATPART set E_PLACE=E_PLACE where EVENTNO=:E and ROUND='A' and HEATNO=1"),
                             {{"E", hundred}}));
    };
    // The order of the boxes is part of the test: the question comes first, and after the writing
    // come the emptied performance, the released round and the summary. The row check runs while
    // each of the two middle boxes is on screen.
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
        .expect(q("This performance looks empty, but not really.  It was emptied :0"))
        .whenShown(rowsAreFree)
        .expect(q("The %1 Heats for Round A\rwas already Released.  You cannot change the Results.\r"
                  "You must first retract the Released Results before you can change them.")
                    .arg(heats))
        .whenShown(rowsAreFree)
        .expect(q("\r2 lanes were Imported"));
    EXPECT_TRUE(ZEifImportRace(raceNo, heat1));
    EXPECT_EQ(result(hundred, "101"), q("1/10.85/0"));
    // Athlete 102 keeps the file's place 2 without a performance, and the line still counts as one
    // of the 2 lanes.
    EXPECT_EQ(result(hundred, "102"), q("2//0"));
    EXPECT_EQ(status(raceNo), eif::RaceImported);
}

TEST_F(EifImportTest, AJoinedRaceImportsIntoEachRowWithASummaryBlockEach)
{
    // One file for the 100 m heats 1 and 2 run together; places 3 is held twice in the file.
    const int heat2 = programOf(1, 2);
    const int raceNo = linkedRace(heat1, "+0.5");
    rank(raceNo, 1, 3, "10.85");
    rank(raceNo, 2, 4, "10.95");
    rank(raceNo, 3, 5, "11.05");
    rank(raceNo, 3, 6, "11.05");
    const auto join = [&](int programNo) {
        // One row here ties the race to one program row, so two of them make it a joined race. Who
        // gets which line is kept apart from this in EIF_JOIN_RANK, by place in the file and not
        // by lane.
        poke(q("insert into EIF_JOIN_PRGM (JOINPRGMNO, RACENO, PROGRAMNO) values (:N, :R, :P)"),
             {{"N", nextKey()}, {"R", raceNo}, {"P", programNo}});
    };
    const auto assign = [&](int programNo, int place, const char* number, int status) {
        poke(q("insert into EIF_JOIN_RANK (JOINRANKNO, RACENO, PLACE, PROGRAMNO, ATHLETENO, DISQ_STATUS)"
               " values (:N, :R, :L, :P, :A, :S)"),
             {{"N", nextKey()}, {"R", raceNo}, {"L", place}, {"P", programNo}, {"A", athleteNumbered(number)}, {"S", status}});
    };
    join(heat1);
    join(heat2);
    assign(heat1, 1, "101", 0);
    assign(heat2, 2, "105", 1);  // the assignment's status wins
    // Places 1 and 2 each name one line. Place 3 belongs to the lines of lanes 5 and 6, so it
    // cannot be decided which of them is meant for athlete 106, who therefore gets no result.
    assign(heat2, 3, "106", 0);
    refresh();
    // One question covers both events. The summary then has a block for each program row, and the
    // note about place 3 stands under the second, where the assignment with that place belongs.
    // The note makes the box a warning, yet the import succeeds and the race becomes imported.
    dialogs.expect(q("Import the 2 Events of the joined results-file ?"), Button::Yes)
        .expect(q("\r=====1.1 100m M19\r1 lanes were Imported"
                  "\r=====1.2 100m M19\rPlaces held by more than one line of the file cannot be assigned or imported: 3\r1 lanes were Imported"));
    EXPECT_TRUE(ZEifImportJoinedRace(raceNo));
    EXPECT_EQ(result(hundred, "101"), q("1/10.85/0"));
    // Disqualified: the places recalculated at once take its place away.
    EXPECT_EQ(result(hundred, "105"), q("0/10.95/1"));
    EXPECT_EQ(result(hundred, "106"), q("0//0"));
    EXPECT_EQ(wind(heat1), q("+0.5"));
    EXPECT_EQ(wind(heat2), q("+0.5"));
    EXPECT_EQ(status(raceNo), eif::RaceImported);
    EXPECT_EQ(dialogs.boxes().back().kind, ui::BoxKind::Warning);
    // The places were recalculated for each row.
    EXPECT_EQ(peek(q("select PLACE from HEATPART h, ATHLETE a where a.ATHLETENO=h.ATHLETENO and a.NUMBER='101' and h.EVENTNO=:E"),
                   {{"E", hundred}}).toInt(), 1);
}

TEST_F(EifImportTest, AJoinedImportNeedsJoinsAndAMatchedRace)
{
    const int raceNo = linkedRace(heat1);
    // Each check is reached by meeting the one before it: the race first has no join at all, then
    // it has one but no longer the status Matched. Race number 0 is refused with an error of its
    // own.
    dialogs.expectErrorBox(889787, q("The target Event is not selected"));
    EXPECT_FALSE(ZEifImportJoinedRace(raceNo));
    poke(q("insert into EIF_JOIN_PRGM (JOINPRGMNO, RACENO, PROGRAMNO) values (:N, :R, :P)"),
         {{"N", nextKey()}, {"R", raceNo}, {"P", heat1}});
    poke(q("update EIF_RACE set STATUS=2 where RACENO=:R"), {{"R", raceNo}});
    refresh();
    dialogs.expectErrorBox(358201, q("Expected only Matched with Join"));
    EXPECT_FALSE(ZEifImportJoinedRace(raceNo));
    dialogs.expectErrorBox(449898, q("Race number not defined"));
    EXPECT_FALSE(ZEifImportJoinedRace(0));
}

TEST_F(EifImportTest, AnImportKilledBetweenTwoStatementsLeavesTheHeatUntouched)
{
    // Lane 5's update marks the moment in a transaction of its own, then keeps the import busy until killed.
    poke(q("create table KILL_MARK (N integer)"));
    // The autonomous transaction commits the mark at once, although the import's transaction is
    // still open, and so the parent can see it. The long loop then holds the import inside this
    // very update. Lanes 3 and 4 come first in the file, so their results are already written but
    // not committed.
    poke(q("create trigger T_KILL_HERE for HEATPART before update as declare i bigint = 0; begin"
           " if (new.LANE = 5 and new.E_PLACE > 0) then begin"
           "  in autonomous transaction do insert into KILL_MARK (N) values (1);"
           "  while (i < 100000000000) do i = i + 1;"
           " end end"));
    const int raceNo = linkedRace(heat1, "+1.5");
    rank(raceNo, 1, 3, "10.85");
    rank(raceNo, 2, 4, "10.95");
    rank(raceNo, 3, 5, "11.05");
    rank(raceNo, 4, 6, "11.15");

    ASSERT_NO_FATAL_FAILURE(killImportChild("DISABLED_ImportsUntilKilled", raceNo));
    // Lanes 3 and 4 were written before lane 5 inside the same transaction: none of it stays.
    EXPECT_EQ(peek(q("select count(*) from HEATPART where EVENTNO=:E and E_PLACE>0"), {{"E", hundred}}).toInt(), 0);
    EXPECT_EQ(wind(heat1), q(""));
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
}

TEST_F(EifImportTest, AnImportKilledWhileItsPlacesAreWrittenLeavesNoHeatImportedButUnplaced)
{
    // The places calculation rewrites rows that already hold a race place: it marks the moment in a
    // transaction of its own and then keeps the import busy until killed.
    poke(q("create table KILL_MARK (N integer)"));
    // The condition looks at the old value. The rows start with E_PLACE 0, so the update that
    // first writes a result passes. An update that comes later, from the places calculation, finds
    // a place already there and is caught. The moment marked therefore lies after the results and
    // before the places are complete.
    poke(q("create trigger T_KILL_IN_PLACES for HEATPART before update as declare i bigint = 0; begin"
           " if (old.E_PLACE > 0) then begin"
           "  in autonomous transaction do insert into KILL_MARK (N) values (1);"
           "  while (i < 100000000000) do i = i + 1;"
           " end end"));
    const int raceNo = linkedRace(heat1, "+1.5");
    rank(raceNo, 1, 3, "10.85");
    rank(raceNo, 2, 4, "10.95");

    // The second child is used because it runs the import as a whole and not just the writing of
    // the results.
    ASSERT_NO_FATAL_FAILURE(killImportChild("DISABLED_ImportsAndPlacesUntilKilled", raceNo));
    // Results without their places would stay so for good: either both are there or neither.
    EXPECT_EQ(peek(q("select count(*) from HEATPART where EVENTNO=:E and E_PLACE>0"), {{"E", hundred}}).toInt(), 0);
    EXPECT_EQ(wind(heat1), q(""));
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
}

// ---------------------------------------------------------------- a commit that got no answer

// The demo meeting on a server of the tests' own, reached through a proxy that loses a commit on its
// way or the server's answer to it.
class EifImportOverNetwork : public EifImportTest {
protected:
    void SetUp() override
    {
        EifImportTest::SetUp();
        // An ASSERT that fails in the base class returns only from that SetUp, so it has to be
        // asked for here. Without the demo meeting there would be nothing to move to the server.
        if (HasFatalFailure())
            return;
        if (!server.ok())
            GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
        // The meeting is built first and moved afterwards, so everything that the tests do from
        // here on passes through the proxy.
        moveBehindProxy(server, proxy, q("meeting.fdb"));
    }

    // The server is declared before the proxy, so the proxy is destroyed first and never outlives
    // the server it forwards to.
    fbtest::TestServer server;
    std::unique_ptr<fbtest::TcpProxy> proxy;
};

TEST_F(EifImportOverNetwork, AnImportWhoseCommitGotNoAnswerIsLookedForAfterConnectingAgain)
{
    using Lose = fbtest::TcpProxy::Lose;
    // To the program both cases look the same: it sent a commit and heard nothing. With Request
    // lost the server never got the commit, so the heat is unchanged. With Answer lost the commit
    // was carried out. The order matters, since the first case leaves the heat empty and the
    // second then meets the plain question, not the one about existing performances.
    const struct {
        Lose lose;
        const char* found;
        bool written;
    } cases[] = {
        {Lose::Request, "The import was not written, as the database showed after connecting again:\r"
                        "the results of this event are as they were.", false},
        {Lose::Answer, "\rThe import was written, as the database showed after connecting again.\r2 lanes were Imported",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        const int raceNo = linkedRace(heat1, "+0.7");
        rank(raceNo, 1, 3, "10.85");
        rank(raceNo, 2, 4, "10.95");
        // The loss is armed only after linkedRace, because linking a race commits too and would
        // otherwise use up the loss meant for the import.
        proxy->loseCommit(c.lose);
        dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes)
            .expectPrefix(q("The connection to the database was lost:"))
            .whenShown([this] {
                const QString text = dialogs.boxes().back().text;
                // At this moment the outcome is still unknown, so the box must say so and must not
                // claim that the import was undone. The next box gives the answer that was found
                // after connecting again.
                EXPECT_TRUE(text.contains(q("it is not known whether it was written"))) << text.toStdString();
                EXPECT_FALSE(text.contains(q("undone"))) << text.toStdString();
            })
            .expect(q(c.found));
        // The return value follows what the database really holds and not the lost connection: an
        // import whose answer was lost still counts as done, and its race becomes imported.
        EXPECT_EQ(ZEifImportRace(raceNo, heat1), c.written);
        EXPECT_TRUE(proxy->triggered());
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(result(hundred, "101"), c.written ? q("1/10.85/0") : q("0//0"));
        EXPECT_EQ(wind(heat1), c.written ? q("+0.7") : q(""));
        EXPECT_EQ(status(raceNo), c.written ? eif::RaceImported : eif::RaceMatched);
    }
}

TEST_F(EifImportOverNetwork, ALinkWhoseCommitGotNoAnswerIsLookedForAfterConnectingAgain)
{
    using Lose = fbtest::TcpProxy::Lose;
    // A single race serves both cases. The lost request leaves it without a link, so the second
    // case starts from the same state as the first.
    const int raceNo = race(ZEifMakeInfo(q("1.1"), q("100m"), q("M19"), 4, q("09:00"), q("")));
    const struct {
        Lose lose;
        const char* found;
        int linkedTo;
    } cases[] = {
        {Lose::Request, "The change of the file's link was not written, as the database showed after connecting again.", 0},
        {Lose::Answer, "The change of the file's link was written, as the database showed after connecting again.", heat1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        proxy->loseCommit(c.lose);
        dialogs.expectPrefix(q("The connection to the database was lost:")).expect(q(c.found));
        // The link returns true only when it was found in the database afterwards. PROGRAM_PROGNO
        // is 0 after the lost request and heat1 after the lost answer.
        EXPECT_EQ(ZEifConnectRace(raceNo, heat1), c.linkedTo != 0);
        EXPECT_TRUE(proxy->triggered());
        EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), c.linkedTo);
    }
}

}  // namespace

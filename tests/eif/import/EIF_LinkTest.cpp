// Tests of linking loaded races to program rows: finding a heat by its sequence and heat, the link
// columns, match quality, duplicate codes after links, unlinks and status changes, and that a link or
// unlink that fails half-way leaves nothing behind.
#include "EifImportFixture.h"

#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifCodes.h"
#include "model/MeetingGlobals.h"

#include <gtest/gtest.h>

namespace {

using test::EifTest;

QString q(const char* text) { return QString::fromLatin1(text); }

// A 100 m M19 file of four lines for heat 1 of sequence 1.
const char* const kHeat1File = "2#1.1#100m#M19#4#09:00#";

class EifLinkTest : public EifTest {
protected:
    void SetUp() override
    {
        EifTest::SetUp();
        heat1 = programOf(1, 1);
        heat2 = programOf(1, 2);
    }
    int status(int raceNo) { return raceColumn(raceNo, "STATUS").toInt(); }
    int duplicate(int raceNo) { return raceColumn(raceNo, "C_DUPLICATE").toInt(); }
    int linked(int raceNo) { return raceColumn(raceNo, "PROGRAM_PROGNO").toInt(); }
    int linkedRace(const char* info, int programNo, int raceStatus = 0)
    {
        const int raceNo = race(q(info));
        EXPECT_TRUE(ZEifConnectRace(raceNo, programNo));
        if (raceStatus != 0) {
            EXPECT_TRUE(ZEifSetRaceStatus(raceNo, raceStatus));
        }
        return raceNo;
    }

    int heat1 = 0;
    int heat2 = 0;
};

TEST_F(EifLinkTest, FindProgramBySeqHeatNeedsExactlyOneTrackRow)
{
    const int hundred = eventOf("SHD____100M19");
    const int heat7of1 = program(hundred, 7, "A", 1);
    const int heat7of10 = program(hundred, 7, "A", 10);
    // Another meeting's rows of sequence 3 are not looked at.
    const int otherEvent = nextKey();
    poke(q("insert into MYEVENT (EVENTNO, MEETINGNO, ITEMCODE, SELECTED) values (:N, :M, 'SHD____100M19', 'X')"),
         {{"N", otherEvent}, {"M", demo.meetingNo + 1000}});
    program(otherEvent, 3, "F", 0);
    refresh();

    const struct {
        const char* seqHeat;
        int program, sequence, heat;
    } cases[] = {
        {"1.1", heat1, 1, 1},
        {"1.2", heat2, 1, 2},
        {"1", 0, 1, 0},                 // two heats share sequence 1
        {"3", programOf(3), 3, 0},      // the 200 m final
        {"2", 0, 2, 0},                 // the long jump: a field item
        {"2.0", 0, 2, 0},
        {"1.3", 0, 1, 3},               // no such heat
        {"7.10", heat7of10, 7, 10},     // heat 10 is not heat 1
        {"7.1", heat7of1, 7, 1},
        {"0", 0, 0, 0},
        {"14F", 0, 0, 0},               // not a sequence and heat in digits
        {"", 0, 0, 0},
        {"1.", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seqHeat);
        const TEifSeqHeatProgram found = ZEifFindProgramBySeqHeat(q(c.seqHeat));
        EXPECT_EQ(found.programNo, c.program);
        EXPECT_EQ(found.sequence, c.sequence);
        EXPECT_EQ(found.heat, c.heat);
    }
}

TEST_F(EifLinkTest, FindProgramBySeqHeatTakesTheRoundTheNameStates)
{
    // Rounds B, A and H of one event run as sequence 150, heat 1; a one-round event runs round A as 142.1.
    const int relay = event("SHD____400M19");
    const int roundB = program(relay, 150, "B", 1);
    const int roundA = program(relay, 150, "A", 1);
    const int roundH = program(relay, 150, "H", 1);
    const int oneRound = program(event("SHD____200M19"), 142, "A", 1);
    const int final200 = programOf(3);
    const int final100 = programOf(5);
    // The names of the three rounds keep apart: the first the event runs keeps the seq.heat.
    EXPECT_EQ(ZEifNamedSeqHeat(relay, 150, q("B"), 1), q("150.1"));
    EXPECT_EQ(ZEifNamedSeqHeat(relay, 150, q("A"), 1), q("150A1"));
    EXPECT_EQ(ZEifNamedSeqHeat(relay, 150, q("H"), 1), q("150H1"));
    EXPECT_EQ(ZEifNamedSeqHeat(eventOf("SHD____100M19"), 1, q("A"), 1), q("1.1"));

    const auto letter = [](const char* round) { return ZEifRoundLetterCode(q(round)); };
    const struct {
        int mode;
        const char* seqHeat;
        int round, program;
    } cases[] = {
        // FinishLynx: the round is the round's index among its event's rounds.
        {eif::ModeFinishLynx, "150.1", 1, roundB},
        {eif::ModeFinishLynx, "150.1", 2, roundA},
        {eif::ModeFinishLynx, "150.1", 3, roundH},
        {eif::ModeFinishLynx, "150.1", 4, 0},
        {eif::ModeFinishLynx, "142.1", 1, oneRound},
        {eif::ModeFinishLynx, "142.1", 2, 0},      // the only row, but of another round
        {eif::ModeFinishLynx, "1.1", 2, 0},
        {eif::ModeFinishLynx, "3.1", 1, final200},  // a final is heat 1 to the timing system
        {eif::ModeFinishLynx, "3", 1, final200},
        {eif::ModeFinishLynx, "3.2", 1, 0},
        {eif::ModeFinishLynx, "5.1", 2, final100},  // the final after the 100 m heats
        {eif::ModeFinishLynx, "5.1", 1, 0},
        // Modes 1 and 2: the round letter; a name without one is the round whose names carry none.
        {eif::ModeTimeTronics, "150.1", letter("A"), roundA},
        {eif::ModeTimeTronics, "150.1", letter("H"), roundH},
        {eif::ModeSprintTimer, "150.1", letter("B"), roundB},
        {eif::ModeSprintTimer, "150.1", 0, roundB},
        {eif::ModeSprintTimer, "150.1", letter("C"), 0},
        {eif::ModeTimeTronics, "142.1", letter("A"), oneRound},
        {eif::ModeTimeTronics, "142.1", letter("B"), 0},
        {eif::ModeTimeTronics, "3.1", letter("F"), final200},
        {eif::ModeTimeTronics, "3.1", 0, final200},
        {eif::ModeTimeTronics, "1", 0, 0},  // two heats, neither named by a round
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.seqHeat + " " + std::to_string(c.round));
        cm.ELEC_TIME_MODE = c.mode;
        EXPECT_EQ(ZEifFindProgramBySeqHeat(q(c.seqHeat), c.round).programNo, c.program);
    }
}

TEST_F(EifLinkTest, ProgramInfoDescribesTheRowAndCountsStartersInLanes)
{
    starter(eventOf("SHD____100M19"), "A", 1, 0, athleteNumbered("108"));  // no lane: not counted
    const TEifProgramInfo heat = ZEifProgramInfo(heat1);
    EXPECT_EQ(heat.seqHeat, q("1.1"));
    EXPECT_EQ(heat.item, q("100m"));
    EXPECT_EQ(heat.genderAge, q("M19"));
    EXPECT_EQ(heat.count, 4);
    EXPECT_EQ(heat.time, q("09:00"));
    const TEifProgramInfo final = ZEifProgramInfo(programOf(5));
    EXPECT_EQ(final.seqHeat, q("5"));
    EXPECT_EQ(final.count, 8);
    EXPECT_EQ(final.time, q("11:00"));

    dialogs.expectError(411210);
    EXPECT_EQ(ZEifProgramInfo(-7).seqHeat, QString());
}

TEST_F(EifLinkTest, LinkingWritesTheLinkColumnsAndLeavesTheStatus)
{
    const int raceNo = race(q(kHeat1File));
    ASSERT_TRUE(ZEifConnectRace(raceNo, heat1));
    EXPECT_EQ(ZEifRaceProgram(raceNo), heat1);
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_INFO").toString(), q("2#1.1#100m#M19#4#09:00#"));
    EXPECT_EQ(raceColumn(raceNo, "MATCH").toInt(), eif::MatchAuto);
    EXPECT_EQ(raceColumn(raceNo, "C_SEQ").toInt(), 1);
    EXPECT_EQ(raceColumn(raceNo, "C_HEAT").toInt(), 1);
    EXPECT_EQ(raceColumn(raceNo, "C_RUN_IN_LANES").toInt(), 1);
    EXPECT_EQ(duplicate(raceNo), eif::DuplicateNone);
    EXPECT_EQ(status(raceNo), eif::RaceNew);

    // The 800 m final is not run in lanes.
    const int longRace = race(q("2#4#800m#M19#4#10:30#"));
    ASSERT_TRUE(ZEifConnectRace(longRace, programOf(4)));
    EXPECT_EQ(raceColumn(longRace, "C_RUN_IN_LANES").toInt(), 0);
    EXPECT_EQ(raceColumn(longRace, "C_HEAT").toInt(), 0);
}

TEST_F(EifLinkTest, LinkToProgramZeroIsRefused)
{
    const int raceNo = race(q(kHeat1File));
    dialogs.expectError(419786);
    EXPECT_FALSE(ZEifConnectRace(raceNo, 0));
    EXPECT_EQ(linked(raceNo), 0);
}

TEST_F(EifLinkTest, MatchQualityComparesItemGenderAgeAndLineCount)
{
    const struct {
        const char* info;
        int match;
    } cases[] = {
        {"2#1.1#100m#M19#4#09:00#", eif::MatchAuto},
        {"2#1.1#100m#M19#3#09:00#", eif::MatchUnique},  // a line fewer than the starters
        {"2#1.1##M19#4#09:00#", eif::MatchAuto},        // no item in the name
        {"2#1.1#100m##4#09:00#", eif::MatchAuto},
        {"2#1.1#200m#M19#4#09:00#", eif::MatchUnique},
        {"2#1.1#100M#M19#4#09:00#", eif::MatchUnique},  // the comparison keeps case
        {"2#1.1#100m#F19#4#09:00#", eif::MatchUnique},
        {"2#1.1#100m#M17#4#09:00#", eif::MatchUnique},
        {"2#1.1#sprint#M19#4#09:00#", eif::MatchUnique},  // not an item description
        {"2#1.1#100m#M19#04#09:00#", eif::MatchUnique},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        EXPECT_EQ(ZEifMatchQuality(race(q(c.info)), heat1), c.match);
    }
    dialogs.expectError(410742);
    EXPECT_EQ(ZEifMatchQuality(race(q(kHeat1File)), 0), eif::MatchNothing);
}

TEST_F(EifLinkTest, UnlinkedRaceTakesItsLinkColumnsFromTheFile)
{
    const struct {
        const char* info;
        int seq, heat, inLanes;
    } cases[] = {
        {"2#14.2#100m#M15#8#14:05#", 14, 2, 1},
        {"2#14#800m#M15#8#14:05#", 14, 0, 0},
        {"2#9#4X100mR#F19#8#14:05#", 9, 0, 1},  // leading digits 4
        {"2#14F###8##", 0, 0, 1},               // no sequence; no item counts as run in lanes
        {"", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        const int raceNo = race(q(c.info));
        poke(q("update EIF_RACE set MATCH = 2, PROGRAM_INFO = 'x' where RACENO = :R"), {{"R", raceNo}});
        ASSERT_TRUE(ZEifUpdateRaceLinkInfo(raceNo));
        EXPECT_EQ(raceColumn(raceNo, "C_SEQ").toInt(), c.seq);
        EXPECT_EQ(raceColumn(raceNo, "C_HEAT").toInt(), c.heat);
        EXPECT_EQ(raceColumn(raceNo, "C_RUN_IN_LANES").toInt(), c.inLanes);
        EXPECT_EQ(raceColumn(raceNo, "MATCH").toInt(), eif::MatchNothing);
        EXPECT_EQ(raceColumn(raceNo, "PROGRAM_INFO").toString(), QString());
    }
}

TEST(EifDescRunsInLanes, LeadingDigitsBelow500)
{
    const struct {
        const char* description;
        bool inLanes;
    } cases[] = {{"100m", true},     {"4X100mR", true}, {"499m", true},  {"500m", false},
                 {"3000mSC", false}, {"", true},        {"mile", true},  {"0400m", true},
                 {"99999999999999999999m", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(ZEifDescRunsInLanes(q(c.description)), c.inLanes);
    }
}

// The source of a row's corrections: its latest race that the operator has not set aside (Replaced or
// Ignored); where every race is set aside, the latest.
TEST(EifSourceOfCorrections, TheLatestRaceNotSetAsideElseTheLatest)
{
    using Races = std::vector<std::pair<int, int>>;
    const struct {
        const char* what;
        Races races;
        int source;
    } cases[] = {
        {"none", {}, 0},
        {"one", {{5, eif::RaceMatched}}, 5},
        {"the latest", {{5, eif::RaceImported}, {9, eif::RaceMatched}, {7, eif::RaceNew}}, 9},
        {"the latest Replaced", {{5, eif::RaceMatched}, {9, eif::RaceReplaced}}, 5},
        {"the latest Ignored", {{9, eif::RaceIgnore}, {5, eif::RaceNew}, {3, eif::RaceImported}}, 5},
        {"every one set aside", {{5, eif::RaceReplaced}, {9, eif::RaceIgnore}, {7, eif::RaceReplaced}}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eif::sourceOfCorrections(c.races), c.source);
    }
}

TEST_F(EifLinkTest, DuplicateCodesFollowEveryStatusChangeOfALinkedRace)
{
    const int matched = linkedRace(kHeat1File, heat1, eif::RaceMatched);
    EXPECT_EQ(duplicate(matched), eif::DuplicateNone);
    const int second = linkedRace(kHeat1File, heat1);
    EXPECT_EQ(duplicate(matched), eif::DuplicateUnresolved);
    EXPECT_EQ(duplicate(second), eif::DuplicateUnresolved);
    EXPECT_TRUE(ZEifProgramHasOtherRace(matched, heat1));
    EXPECT_FALSE(ZEifProgramHasOtherRace(matched, heat2));

    // Replacing the second file resolves the row at once, not only at the next link.
    ASSERT_TRUE(ZEifSetRaceStatus(second, eif::RaceReplaced));
    EXPECT_EQ(status(second), eif::RaceReplaced);
    EXPECT_EQ(duplicate(matched), eif::DuplicateResolved);
    EXPECT_EQ(duplicate(second), eif::DuplicateResolved);

    ASSERT_TRUE(ZEifSetRaceStatus(matched, eif::RaceImported));
    EXPECT_EQ(duplicate(second), eif::DuplicateResolved);
    ASSERT_TRUE(ZEifSetRaceStatus(matched, eif::RaceIgnore));
    EXPECT_EQ(duplicate(matched), eif::DuplicateUnresolved);
    EXPECT_EQ(duplicate(second), eif::DuplicateUnresolved);

    // A third file, New, unresolves a row with one matched and one replaced file.
    ASSERT_TRUE(ZEifSetRaceStatus(matched, eif::RaceMatched));
    const int third = linkedRace(kHeat1File, heat1);
    EXPECT_EQ(duplicate(matched), eif::DuplicateUnresolved);

    // Unlinking leaves the others of the row; the last one alone is no duplicate.
    ASSERT_TRUE(ZEifDisconnectRace(third));
    EXPECT_EQ(duplicate(matched), eif::DuplicateResolved);
    ASSERT_TRUE(ZEifDisconnectRace(second));
    EXPECT_EQ(duplicate(matched), eif::DuplicateNone);
    EXPECT_EQ(linked(second), 0);
    EXPECT_EQ(status(second), eif::RaceNew);
    EXPECT_EQ(raceColumn(second, "MATCH").toInt(), eif::MatchNothing);
    EXPECT_EQ(raceColumn(second, "PROGRAM_INFO").toString(), QString());
    EXPECT_EQ(raceColumn(second, "C_SEQ").toInt(), 1);
    EXPECT_EQ(raceColumn(second, "C_HEAT").toInt(), 1);
}

TEST_F(EifLinkTest, UnlinkingAnUnlinkedRaceTouchesNoOtherRace)
{
    const int waiting = race(q(kHeat1File));
    poke(q("update EIF_RACE set C_DUPLICATE = 2 where RACENO = :R"), {{"R", waiting}});
    const int ignored = race(q("2#1.2#100m#M19#4#09:05#"), eif::RaceMatched);
    ASSERT_TRUE(ZEifDisconnectRace(ignored));
    EXPECT_EQ(status(ignored), eif::RaceNew);
    EXPECT_EQ(raceColumn(ignored, "C_HEAT").toInt(), 2);
    EXPECT_EQ(duplicate(waiting), 2);
}

TEST_F(EifLinkTest, RelinkingUnlinksFromTheOldRowFirst)
{
    const int stays = linkedRace(kHeat1File, heat1, eif::RaceMatched);
    const int moves = linkedRace(kHeat1File, heat1, eif::RaceMatched);
    ASSERT_EQ(duplicate(stays), eif::DuplicateUnresolved);

    dialogs.expectError(422934);
    ASSERT_TRUE(ZEifConnectRace(moves, heat2));
    EXPECT_EQ(linked(moves), heat2);
    EXPECT_EQ(status(moves), eif::RaceNew);
    EXPECT_EQ(raceColumn(moves, "PROGRAM_INFO").toString(), q("2#1.2#100m#M19#4#09:05#"));
    EXPECT_EQ(raceColumn(moves, "C_HEAT").toInt(), 2);
    EXPECT_EQ(raceColumn(moves, "MATCH").toInt(), eif::MatchAuto);
    EXPECT_EQ(duplicate(moves), eif::DuplicateNone);
    EXPECT_EQ(duplicate(stays), eif::DuplicateNone);
}

// A trigger that refuses the write of C_SEQ 99 makes the last statements of a change fail.
class EifLinkFailureTest : public EifLinkTest {
protected:
    void SetUp() override
    {
        EifLinkTest::SetUp();
        poke(q("create exception E_REFUSED 'refused'"));
        poke(q("create trigger T_REFUSE_SEQ99 for EIF_RACE before update as begin"
               " if (new.C_SEQ = 99) then exception E_REFUSED; end"));
        refresh();
    }
};

TEST_F(EifLinkFailureTest, ALinkThatFailsHalfWayKeepsTheOldLink)
{
    const int other = linkedRace(kHeat1File, heat1, eif::RaceMatched);
    const int raceNo = linkedRace(kHeat1File, heat1, eif::RaceMatched);
    const int seq99 = program(eventOf("SHD____200F19"), 99, "F", 0);

    dialogs.expectError(422934);
    EXPECT_FALSE(ZEifConnectRace(raceNo, seq99));
    ASSERT_GE(popups.size(), 1u);
    const test::ShownPopup popup = takePopup();
    EXPECT_TRUE(popup.lines.join(q("\n")).contains(q("refused")));
    popups.clear();

    // Neither the unlink from heat 1 nor the new link was kept.
    EXPECT_EQ(linked(raceNo), heat1);
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
    EXPECT_EQ(raceColumn(raceNo, "C_HEAT").toInt(), 1);
    EXPECT_EQ(duplicate(other), eif::DuplicateUnresolved);
    EXPECT_EQ(duplicate(raceNo), eif::DuplicateUnresolved);
}

TEST_F(EifLinkFailureTest, AnUnlinkThatFailsHalfWayKeepsTheLinkAndStatus)
{
    // Unlinked, the race would take sequence 99 from its file name.
    const int raceNo = linkedRace("2#99#100m#M19#4#09:00#", heat1, eif::RaceMatched);
    const int other = linkedRace(kHeat1File, heat1, eif::RaceReplaced);
    ASSERT_EQ(duplicate(other), eif::DuplicateResolved);

    EXPECT_FALSE(ZEifDisconnectRace(raceNo));
    ASSERT_GE(popups.size(), 1u);
    popups.clear();
    EXPECT_EQ(linked(raceNo), heat1);
    EXPECT_EQ(status(raceNo), eif::RaceMatched);
    EXPECT_EQ(duplicate(other), eif::DuplicateResolved);
}

TEST_F(EifLinkTest, ChangesOfARaceThatDoesNotExistAreReportedAndFail)
{
    dialogs.expectError(7769).expectPrefix(q("ZError:371276  Action not executed:"));
    EXPECT_FALSE(ZEifSetRaceStatus(-3, eif::RaceMatched));
    dialogs.expectError(7769).expectPrefix(q("ZError:371276  Action not executed:"));
    EXPECT_FALSE(ZEifConnectRace(-3, heat1));
    EXPECT_EQ(ZEifRaceProgram(-3), 0);
    EXPECT_EQ(ZEifRaceFileInfo(-3), QString());
}

TEST_F(EifLinkTest, RacesOfAnotherMeetingAreNotTouched)
{
    const int raceNo = race(q(kHeat1File));
    poke(q("update EIF_RACE set MEETINGNO = :M where RACENO = :R"), {{"M", demo.meetingNo + 1}, {"R", raceNo}});
    refresh();
    EXPECT_EQ(ZEifRaceFileInfo(raceNo), QString());
    dialogs.expectError(7769).expectPrefix(q("ZError:371276  Action not executed:"));
    EXPECT_FALSE(ZEifConnectRace(raceNo, heat1));
    EXPECT_EQ(linked(raceNo), 0);
}

}  // namespace

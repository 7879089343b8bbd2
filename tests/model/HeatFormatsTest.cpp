// Heat formats, round letters and the standard program select.
#include "frame/ZAppGlobals.h"
#include "items/HeatFormats.h"
#include "model/MeetingGlobals.h"
#include "model/StdSqlSnippets.h"
#include "support/AppGlobalsFixture.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Pins down how a heat format such as "6/4/2" is read and what the standard program select looks
// like. Slashes separate the rounds, and the letters count back from the final: A is the last
// round before F, B the one before that. The functions under test take plain text, so these cases
// need no meeting, while the derived fixture puts a known meeting in the global cm for the SQL
// text. Error boxes must be scripted before the call that raises them.
class HeatFormats : public test::AppGlobalsTest {};

TEST_F(HeatFormats, RoundsHeatCountsAndFirstRound)
{
    struct Case {
        const char* format;
        int rounds;
        const char* counts;
        const char* first;
    };
    // Only the number before the first comma of each round counts, so "6,1,2/4/2,x" gives 6,4,2.
    // Letters stop at C: four rounds have no first letter, and an empty format goes straight to F.
    const Case cases[] = {
        {"", 0, "", "F"},
        {"3", 1, "3", "A"},
        {"4,2/2", 2, "4,2", "B"},
        {"6/4/2", 3, "6,4,2", "C"},
        {"6,1,2/4/2,x", 3, "6,4,2", "C"},
        {"8/6/4/2", 4, "8,6,4,2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(ZRoundCount(c.format), c.rounds);
        EXPECT_EQ(ZHeatCounts(c.format), c.counts);
        EXPECT_EQ(ZFirstRoundLetter(c.format), c.first);
    }
}

TEST_F(HeatFormats, NextRound)
{
    struct Case {
        const char* format;
        const char* round;
        const char* next;
    };
    // A blank round asks for the first one, after which "6/4/2" steps C, B, A, F. With an empty or
    // blank format the answer is F whatever round is passed in.
    const Case cases[] = {
        {"6/4/2", "", "C"}, {"6/4/2", " ", "C"}, {"4,2/2", "", "B"}, {"3", "", "A"},  {"", "", "F"},
        {"", "A", "F"},     {"", "F", "F"},      {" ", "Q", "F"},    {"3", "A", "F"}, {"6/4/2", "C", "B"},
        {"6/4/2", "B", "A"}, {"6/4/2", "A", "F"}, {"8/6/4/2", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " | " + c.round);
        EXPECT_EQ(ZNextRound(c.format, c.round), c.next);
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    // With a format present nothing follows F, and letters are case-sensitive, so both calls
    // report the round and return empty text.
    dialogs.expectErrorBox(6739, "Invalid next round: F\r");
    EXPECT_EQ(ZNextRound("3", "F"), "");
    dialogs.expectErrorBox(6739, "Invalid next round: a\r");
    EXPECT_EQ(ZNextRound("3", "a"), "");
}

TEST_F(HeatFormats, HeatsOfARound)
{
    struct Case {
        const char* format;
        const char* round;
        int heats;
    };
    const Case cases[] = {
        {"6/4/2", "C", 6}, {"6/4/2", "B", 4}, {"6/4/2", "A", 2}, {"6/4/2", "F", 1}, {"", "F", 1},
        {"3", "F", 1},     {"3", "A", 3},     {"4,2/2", "B", 4}, {"4,2/2", "A", 2}, {"8/6/4/2", "A", 0},
        // Element 0 of the counts is empty and reads as 0.
        {"3", "B", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " | " + c.round);
        EXPECT_EQ(ZHeatsOfRound(c.format, c.round), c.heats);
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    dialogs.expectErrorBox(620907, "Round not supplied\r");
    EXPECT_EQ(ZHeatsOfRound("6/4/2", ""), 0);
    // In "3", A is the only count and B reads the empty element 0; C lies one further back and is
    // reported.
    dialogs.expectErrorBox(5258, "Count C out of 3\r");
    EXPECT_EQ(ZHeatsOfRound("3", "C"), 0);
    dialogs.expectErrorBox(5258, "Count B out of x/2\r");
    EXPECT_EQ(ZHeatsOfRound("x/2", "B"), 0);
}

class StandardProgramSelect : public HeatFormats {
protected:
    void SetUp() override
    {
        HeatFormats::SetUp();
        // cm is a global shared with other tests, so the whole struct is copied here and put back
        // in TearDown.
        saved = cm;
        cm.nMeetNo = 12;
        cm.sMeetNo = QStringLiteral("12");
    }
    void TearDown() override
    {
        cm = saved;
        HeatFormats::TearDown();
    }
    TCurrentMeeting saved;
};

TEST_F(StandardProgramSelect, ListsTheTrackRowsOfTheSelectedEvents)
{
    // Both orders share this body, and the comparison is exact, including the blanks and the
    // carriage return that ends each line.
    const QString body = " select p.PROGRAMNO, p.EVENTNO, p.DAY_SEQ, p.SEQ, p.ROUND, p.HEATNO, p.THETIME, \r"
                         "          p.PLACEDCOUNT, p.C_EDROORDER, e.ITEMCODE, \r"
                         "          e.N_ATHLON, e.FINAL_NOT_RUN \r"
                         "   from MYEVENT e, PROGRAM p \r"
                         "  where (e.MEETINGNO = 12) \r"
                         "    and (e.SELECTED = 'X') \r"
                         "    and (not (e.ITEMCODE like 'JMP%')) \r"
                         "    and (not (e.ITEMCODE like 'THR%')) \r"
                         "    and (e.EVENTNO = p.EVENTNO ) \r"
                         "    and (not ((p.ROUND='F')and(e.FINAL_NOT_RUN=1))) \r"
                         "  order by ";
    EXPECT_EQ(ZStdProgramSql(true), body + "p.SEQ,p.ROUND,p.HEATNO");
    EXPECT_EQ(ZStdProgramSql(false), body + "e.C_EDROORDER");
}

TEST_F(StandardProgramSelect, TheMeetingNumberIsWrittenFromItsInteger)
{
    // The text copy of the number never reaches the statement.
    cm.sMeetNo = QStringLiteral("12) or (1=1");
    EXPECT_TRUE(ZStdProgramSql(true).contains("  where (e.MEETINGNO = 12) \r"));
    EXPECT_FALSE(ZStdProgramSql(true).contains("1=1"));
}

}  // namespace

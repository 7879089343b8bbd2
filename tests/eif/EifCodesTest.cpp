// Display names of the loaded-file codes and the duplicate rule.
#include "EifFixture.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"

namespace {

// Pins down how status, match and duplicate codes become names and verdicts, and how a round
// number is found from an event's rounds or from a FinishLynx file name. Where a bad code is meant
// to raise a message box, the test first queues that box in dialogs and then makes the call. The
// round tests run without the fixture and compare return values alone.
class EifCodes : public test::EifTest {};

TEST_F(EifCodes, StatusAndMatchNames)
{
    // The position in the list is the code itself: Replaced is 2 and Imported is 4, so a name put
    // in the middle shifts all that follow.
    const QStringList statuses = {"New", "Ignore", "Replaced", "Matched", "Imported"};
    for (int code = 0; code < statuses.size(); ++code)
        EXPECT_EQ(ZEifStatusName(code), statuses[code]) << code;
    const QStringList matches = {"Nothing", "Unique", "Auto", "Join"};
    for (int code = 0; code < matches.size(); ++code)
        EXPECT_EQ(ZEifMatchName(code), matches[code]) << code;
    // Known codes must stay silent. This has to come before the calls below, which raise boxes on
    // purpose.
    EXPECT_TRUE(dialogs.boxes().empty());

    // 5 is one past Imported and -1 lies before New; both give a box as well as the fallback name.
    dialogs.expectPrefix("ZError:38866  Invalid Status: 5");
    EXPECT_EQ(ZEifStatusName(5), "Invalid");
    dialogs.expectPrefix("ZError:38866  Invalid Status: -1");
    EXPECT_EQ(ZEifStatusName(-1), "Invalid");
    dialogs.expectPrefix("ZError:38856  Invalid Match");
    EXPECT_EQ(ZEifMatchName(4), "Invalid");
}

TEST_F(EifCodes, DuplicateCodeOfAProgramRow)
{
    struct Case {
        int matched, replaced, total, code;
    };
    // One rule fits the rows: a total of 1 is no duplicate, and more are resolved only when
    // exactly one is matched and the rest replaced. 1/3/4 passes, 1/1/3 leaves one row open.
    const Case cases[] = {
        {1, 0, 1, eif::DuplicateNone},       {0, 0, 1, eif::DuplicateNone},
        {1, 1, 2, eif::DuplicateResolved},   {1, 3, 4, eif::DuplicateResolved},
        {1, 0, 2, eif::DuplicateUnresolved},  // one matched, one still new
        {2, 0, 2, eif::DuplicateUnresolved}, {0, 2, 2, eif::DuplicateUnresolved},
        {1, 1, 3, eif::DuplicateUnresolved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.matched << "/" << c.replaced << "/" << c.total);
        EXPECT_EQ(ZEifDuplicateCode(c.matched, c.replaced, c.total), c.code);
    }
    // A total of 0 is an error, but the call still answers with DuplicateNone.
    dialogs.expectError(466922);
    EXPECT_EQ(ZEifDuplicateCode(0, 0, 0), eif::DuplicateNone);
}

TEST(EifRounds, RoundIndexFollowsTheOrderTheEventRunsItsRounds)
{
    const struct {
        const char* round;
        QStringList rounds;
        // Counts from 1 over the distinct rounds in running order, not list order: B in F, A, B
        // gives 1, and F in A, F, A gives 2 because A counts once.
        int index;
    } cases[] = {
        {"F", {"F"}, 1},                 // a one-round event keeps 1
        {"A", {"A"}, 1},
        {"A", {"A", "A", "F"}, 1},       // heats first, the final second
        {"F", {"A", "F", "A"}, 2},
        {"B", {"F", "A", "B"}, 1},
        {"A", {"B", "A", "F"}, 2},
        {"F", {"C", "B", "A", "F"}, 4},
        {"f", {"A ", "F"}, 2},           // as the columns hold them: any case, padded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.round << " of " << c.rounds.join(",").toStdString());
        EXPECT_EQ(ZEifRoundRunIndex(QString::fromLatin1(c.round), c.rounds), c.index);
    }
}

TEST(EifRounds, FinishLynxNamesGiveSequenceRoundAndHeat)
{
    const struct {
        // Leading zeros fall away, a heat of 0 is accepted and a fourth part is ignored, but the
        // first three parts must be numbers.
        const char* name;
        bool read;
        int sequence, round, heat;
    } cases[] = {
        {"001-2-01", true, 1, 2, 1},
        {"022-1-03", true, 22, 1, 3},
        {"006-1-10", true, 6, 1, 10},
        {"14-3-0-x", true, 14, 3, 0},
        {"12-1", false, 0, 0, 0},
        {"12-A-3", false, 0, 0, 0},   // a round that is no number says nothing of the round
        {"12--1-3", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<eif::LynxRaceName> read = ZEifParseLynxRaceName(QString::fromLatin1(c.name));
        ASSERT_EQ(read.has_value(), c.read);
        if (read) {
            EXPECT_EQ(read->sequence, c.sequence);
            EXPECT_EQ(read->round, c.round);
            EXPECT_EQ(read->heat, c.heat);
        }
    }
    // The loader's name rule hands the round on with the sequence and heat, past prefix and counter.
    const eif::ResultFileName name =
        ZEifParseResultFileName(QStringLiteral("X001-2-01 (3).lif"), true, QStringLiteral("x"), eif::ModeFinishLynx);
    // The prefix matches in either case; 001 and 01 become 1.1.
    EXPECT_EQ(name.seqHeat, QStringLiteral("1.1"));
    EXPECT_EQ(name.round, 2);
}

}  // namespace

// Error marks: the counting rules, the text cleaning and the failure warnings, over a store in memory.
#include "frame/ZAppGlobals.h"
#include "frame/ZDebugMark.h"
#include "frame/Zpopup.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// One stored mark. The store finds a row by its group and short text together; the long text and
// the count are payload that a repeated report replaces.
struct Row {
    DebugMarkGroup group;
    QString shortMsg;
    QString longMsg;
    int count;
};

// All four fields must agree, so the same text under numbers 55 and 56 belongs to two groups and
// gets two rows.
bool sameGroup(const DebugMarkGroup& a, const DebugMarkGroup& b)
{
    return a.markNo == b.markNo && a.markType == b.markType && a.appPrefix == b.appPrefix && a.appVersion == b.appVersion;
}

// T_DEBUG_MARK in memory; the tests reach its rows through the pointer they keep.
class MemoryStore final : public DebugMarkStore {
public:
    // Kept in order of insertion, so tests may address rows by index. An insert can move the
    // vector's contents, which makes earlier row pointers and references stale.
    std::vector<Row> rows;
    bool connected = true;
    bool active = false;
    bool failReads = false;
    bool failWrites = false;
    bool failStart = false;
    bool failureLosesConnection = false;  // as a connection that turns out lost at the failure
    // Counts commit() calls, so a test can see that a transaction was ended even when the write
    // inside it threw.
    int commits = 0;

    bool isConnected() const override { return connected; }
    bool transactionActive() const override { return active; }
    void start() override
    {
        // Checked before active is set, so a start that fails leaves no transaction open.
        if (failStart)
            fail("connection lost");
        active = true;
    }
    void commit() override
    {
        active = false;
        ++commits;
    }
    // Without a short text this counts the whole group; with one it counts only the rows of that
    // text, which can be 2 when a text is stored twice.
    int countRows(const DebugMarkGroup& g, const std::optional<QString>& shortMsg) override
    {
        if (failReads)
            fail("lock conflict");
        return int(std::count_if(rows.begin(), rows.end(), [&](const Row& r) {
            return sameGroup(r.group, g) && (!shortMsg || r.shortMsg == *shortMsg);
        }));
    }
    int markCount(const DebugMarkGroup& g, const QString& shortMsg) override
    {
        if (failReads)
            fail("lock conflict");
        for (const Row& r : rows)
            if (sameGroup(r.group, g) && r.shortMsg == shortMsg)
                return r.count;
        return 0;
    }
    void insertRow(const DebugMarkGroup& g, const QString& s, const QString& l, int count) override
    {
        if (failWrites)
            fail("table missing");
        rows.push_back({g, s, l, count});
    }
    // Takes the new total, not a step to add, and replaces the long text along with it. The loop
    // has no break, so doubled rows would all be changed; no match changes nothing.
    void raiseCount(const DebugMarkGroup& g, const QString& s, int newCount, const QString& l) override
    {
        if (failWrites)
            fail("table missing");
        for (Row& r : rows)
            if (sameGroup(r.group, g) && r.shortMsg == s) {
                r.count = newCount;
                r.longMsg = l;
            }
    }

private:
    // Drops the connection before throwing, so that whoever catches the exception already sees
    // isConnected() return false.
    [[noreturn]] void fail(const char* what)
    {
        if (failureLosesConnection)
            connected = false;
        throw std::runtime_error(what);
    }
};

// Installs a fresh store for each test. Ownership goes to the code under test, and the raw pointer
// is meant for use between SetUp and TearDown only.
class DebugMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        auto owned = std::make_unique<MemoryStore>();
        // Taken before the move, because a moved-from unique_ptr is null.
        store = owned.get();
        ZSetDebugMarkStore(std::move(owned));
    }
    void TearDown() override
    {
        ZSetDebugMarkStore(nullptr);
        ZFreeAppGlobals();
    }
    // Compares the short text only and ignores the group, so the earliest row wins when two groups
    // hold the same text. Fetch the pointer again after a report that may insert.
    const Row* find(const QString& shortMsg) const
    {
        for (const Row& r : store->rows)
            if (r.shortMsg == shortMsg)
                return &r;
        return nullptr;
    }

    test::ScriptedDialogs dialogs;
    MemoryStore* store = nullptr;
};

TEST_F(DebugMarks, AReportInsertsARowForItsGroupAndARepeatCountsOnIt)
{
    ZDebugMarkAdd(4628, "This system limits strings to 100000 chars");
    ASSERT_EQ(store->rows.size(), 1u);
    const Row& row = store->rows[0];
    EXPECT_EQ(row.group.markNo, 4628);
    EXPECT_EQ(row.group.markType, "ERROR");
    EXPECT_EQ(row.group.appPrefix, "MPFL");
    EXPECT_EQ(row.group.appVersion, "24.314");
    EXPECT_EQ(row.shortMsg, "This system limits strings to 100000 chars");
    EXPECT_EQ(row.count, 1);

    ZDebugMarkAdd(4628, "This system limits strings to 100000 chars");
    EXPECT_EQ(store->rows.size(), 1u);
    EXPECT_EQ(store->rows[0].count, 2);
    EXPECT_EQ(store->commits, 2);
    EXPECT_FALSE(store->active);
}

TEST_F(DebugMarks, TextsThatDifferAfterTheShortTextCountOnOneRowAndTheLaterTextIsKept)
{
    // The short text is 48 characters long, so both endings fall behind the cut: the reports
    // differ only in their long texts of 53 and 54 characters.
    const QString head(48, 'x');
    ZDebugMarkAdd(7, head + "first");
    ZDebugMarkAdd(7, head + "second");
    ASSERT_EQ(store->rows.size(), 1u);
    EXPECT_EQ(store->rows[0].shortMsg, head);
    EXPECT_EQ(store->rows[0].longMsg, head + "second");
    EXPECT_EQ(store->rows[0].count, 2);
}

TEST_F(DebugMarks, TheKindFollowsTheNumber)
{
    // These are the two sides of the limit: 999999 is still ERROR and 1000000 is already NUMERR.
    ZDebugMarkAdd(999999, "a");
    ZDebugMarkAdd(1000000, "a");
    ASSERT_EQ(store->rows.size(), 2u);
    EXPECT_EQ(store->rows[0].group.markType, "ERROR");
    EXPECT_EQ(store->rows[1].group.markType, "NUMERR");
}

TEST(DebugMarkText, IsCutInTheSingleByteCodePageThenCleaned)
{
    // The second case fixes the order of the steps. Its 300 characters are cut to 199 first: 150
    // a, 4 characters to clean away and 45 b. Cleaning then leaves 195; cleaning before cutting
    // would have kept 49 b. In the third case the Omega has no place in the code page and becomes
    // a question mark, while the accented e stays.
    struct Case {
        QString text, longText;
    } cases[] = {
        {"it's \"here\"\r\nnow", "its herenow"},
        {QString(150, 'a') + "'\"\r\n" + QString(146, 'b'), QString(150, 'a') + QString(45, 'b')},
        {QString::fromUtf8("Ω ok é"), QString::fromUtf8("? ok é")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ZDebugMarkLongText(c.text), c.longText);
    }
    EXPECT_EQ(ZDebugMarkLongText(QString(300, 'z')).size(), 199);
    EXPECT_EQ(ZDebugMarkShortText(QString(60, 'z')), QString(48, 'z'));
}

TEST_F(DebugMarks, AGroupHoldsTwoHundredRowsThenCountsEverythingOnItsEnoughRow)
{
    // Each text is distinct within its first 48 characters, so each gets its own row and the group
    // is exactly full without an enough row.
    for (int i = 1; i <= 200; ++i)
        ZDebugMarkAdd(55, QStringLiteral("text %1").arg(i));
    EXPECT_EQ(store->rows.size(), 200u);
    EXPECT_EQ(find(kMarkEnough), nullptr);

    ZDebugMarkAdd(55, "text 201");
    ASSERT_EQ(store->rows.size(), 201u);
    const Row* enough = find(kMarkEnough);
    ASSERT_NE(enough, nullptr);
    EXPECT_EQ(enough->count, 1);
    EXPECT_EQ(enough->longMsg, "");

    ZDebugMarkAdd(55, "text 1");  // even a known text now only counts on the enough row
    EXPECT_EQ(find(kMarkEnough)->count, 2);
    EXPECT_EQ(find("text 1")->count, 1);

    ZDebugMarkAdd(56, "text 1");  // another number is another group
    // 200 texts and the enough row of number 55, plus one row of number 56.
    EXPECT_EQ(store->rows.size(), 202u);
}

TEST_F(DebugMarks, ADoubledShortTextIsCountedOnTheSearchingRow)
{
    // Must equal the group that ZDebugMarkAdd builds for number 9, or the planted rows would not
    // be found as doubles.
    const DebugMarkGroup group{9, "ERROR", "MPFL", "24.314"};
    store->rows.push_back({group, "twice", "twice", 1});
    store->rows.push_back({group, "twice", "twice", 1});
    ZDebugMarkAdd(9, "twice");
    ASSERT_NE(find(kMarkSearching), nullptr);
    EXPECT_EQ(find(kMarkSearching)->count, 1);
    ZDebugMarkAdd(9, "twice");
    EXPECT_EQ(find(kMarkSearching)->count, 2);
    EXPECT_EQ(store->rows.size(), 3u);
}

TEST_F(DebugMarks, NothingIsWrittenWithoutAConnectionOrWhileTheMarkTransactionIsBusy)
{
    store->connected = false;
    ZDebugMarkAdd(1, "a");
    EXPECT_TRUE(store->rows.empty());

    store->connected = true;
    // Set by hand, as if an earlier mark were still being written. The report must then leave the
    // transaction alone, hence no commit.
    store->active = true;
    dialogs.expect("oTscDebug is already active: 1");
    ZDebugMarkAdd(1, "a");
    EXPECT_TRUE(store->rows.empty());
    EXPECT_EQ(store->commits, 0);
}

TEST_F(DebugMarks, StoreFailuresBecomeWarningsAndTheTransactionIsStillEnded)
{
    store->failReads = true;
    dialogs.expect("Failure 3 : Counting").expect("Failure 3 : Counting");
    ZDebugMarkAdd(3, "a");  // both reads count as 0: a first row is inserted
    EXPECT_EQ(store->rows.size(), 1u);

    // The row for "a" exists from the first part, so "a" now reaches raiseCount and "b" reaches
    // insertRow, each with its own warning.
    store->failReads = false;
    store->failWrites = true;
    dialogs.expect("Failure 3 : Incrementing");
    ZDebugMarkAdd(3, "a");
    dialogs.expect("Failure 3 : Inserting");
    ZDebugMarkAdd(3, "b");
    EXPECT_EQ(store->commits, 3);
    EXPECT_FALSE(store->active);
    EXPECT_EQ(dialogs.boxes().size(), 4u);  // none of them is a numbered error box
}

// A mark whose store turns out to have lost its connection says nothing of its own: the loss is said where it
// is met, once.
TEST_F(DebugMarks, AStoreThatLostItsConnectionSaysNothing)
{
    const struct {
        const char* failing;
        bool MemoryStore::*flag;
    } cases[] = {{"the start", &MemoryStore::failStart}, {"the reads", &MemoryStore::failReads},
                 {"the writes", &MemoryStore::failWrites}};
    store->failureLosesConnection = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        store->connected = true;
        store->active = false;
        // Clears the flag of the previous round; a start that still failed would keep the later
        // cases from reaching their reads and writes.
        store->failStart = store->failReads = store->failWrites = false;
        store->*c.flag = true;
        ZDebugMarkAdd(674421, "Attempt to reopen an open cursor");
        // Only fail() clears the flag inside the store, so this proves that the chosen failure
        // really happened.
        EXPECT_FALSE(store->connected);
    }
    EXPECT_TRUE(store->rows.empty());
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(DebugMarks, ZErrorRecordsAMarkThenBeepsAndShowsItsBox)
{
    dialogs.expectError(6151);
    ZError(6151, "Not integer: x");
    ASSERT_EQ(store->rows.size(), 1u);
    EXPECT_EQ(store->rows[0].shortMsg, "Not integer: x");
    ASSERT_EQ(dialogs.beeps().size(), 1u);
    EXPECT_EQ(dialogs.beeps()[0], ui::BoxKind::Error);
}

TEST(DebugMarksBeforeStartUp, ZErrorWithoutApplicationGlobalsRecordsNothing)
{
    test::ScriptedDialogs dialogs;
    auto owned = std::make_unique<MemoryStore>();
    MemoryStore* store = owned.get();
    ZSetDebugMarkStore(std::move(owned));
    // Without globals the box carries number 1375 instead of the 12 passed in, and there is
    // neither a mark nor a beep.
    dialogs.expectPrefix("ZError 1375");
    ZError(12, "early");
    EXPECT_TRUE(store->rows.empty());
    EXPECT_TRUE(dialogs.beeps().empty());
    // No fixture is used here, so the test has to take its store out itself.
    ZSetDebugMarkStore(nullptr);
}

}  // namespace

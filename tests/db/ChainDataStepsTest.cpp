// The steps of the upgrade chain that rewrite stored rows: each run on a database brought by the chain
// to the version just before it, with rows the step must rewrite and a row it cannot write.
#include "ChainTestFixture.h"

#include "db/CoreMakeTables.h"
#include "db/ZDbIntegrity.h"
#include "db/ZDbVersion.h"

#include <stdexcept>
#include <tuple>

namespace {

// Drives steps of the upgrade chain into failure and then through to success. A test raises the
// database with upgradeTo, plants rows with poke, puts an obstacle in the way (a held row, a check
// constraint, a text too long for its column, a callback that throws) and calls
// ZMakeTablesChainTo, after which version and rows must be as before. It then clears the obstacle,
// calls the same target again and reads the rewritten rows with peek or text. Expected dialogs are
// queued before the call that shows them; popups pile up in a shared queue and must be taken out
// before a later check can rely on it.
const QChar CR = QLatin1Char('\r');

using ChainDataSteps = test::ChainTest;

// The planted rows cover different repairs: a DAY_COUNT of null or 0 becomes 1, a null PERFORMANCE
// becomes empty text, of the two EVENTDSCR rows one is left, and a negative or null placing
// becomes 0.
TEST_F(ChainDataSteps, NullFieldsAreMendedInTheStepAndAFailedRuleUndoesThemAll)
{
    ASSERT_TRUE(upgradeTo(QStringLiteral("2.300")));
    poke(QStringLiteral("insert into MEETING (MEETINGNO, DAY_COUNT) values (1, null)"));
    poke(QStringLiteral("insert into MEETING (MEETINGNO, DAY_COUNT) values (2, 0)"));
    poke(QStringLiteral("insert into PARTICIPATE (PARTNO, PERFORMANCE) values (1, null)"));
    poke(QStringLiteral("insert into EVENTDSCR (EVENTDSCRNO, DESCRIPTION) values (1, '0')"));
    poke(QStringLiteral("insert into EVENTDSCR (EVENTDSCRNO, DESCRIPTION) values (2, 'Sprint')"));
    poke(QStringLiteral("insert into RACE (RACENO, ELEC_USE_PLACING, FINAL_USE_PLACING) values (1, -1, null)"));
    // Packs the state of all four tables into one text, so that before and after can each be
    // compared at once. The coalesce to -9 is needed because joining a null with || makes the
    // whole text null. Unmended rows give "0|0|2|-1,-9": no DAY_COUNT of 1, no empty PERFORMANCE,
    // two descriptions, then -1 and null. Mended rows give "2|1|1|0,0".
    const auto mended = [this] {
        return peek(QStringLiteral("select (select count(*) from MEETING where DAY_COUNT = 1) || '|' || "
                                   "(select count(*) from PARTICIPATE where PERFORMANCE = '') || '|' || "
                                   "(select count(*) from EVENTDSCR) || '|' || "
                                   "(select ELEC_USE_PLACING || ',' || coalesce(FINAL_USE_PLACING, -9) from RACE) "
                                   "from RDB$DATABASE"))
            .toString();
    };

    // Another user holds the race row, so both of its rules on it cannot write (no transaction waits):
    // each failure is reported, the rules after them still run, and then the whole step is undone.
    fb::Transaction holder(other(), fb::TxParams::modify());
    // The update must be made and left uncommitted before the chain runs, since it is this open
    // change that keeps the chain from writing the race row.
    holder.start();
    fb::execute(holder, QStringLiteral("update RACE set OLDNO = 5 where RACENO = 1"));
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.301")));
    // The popups are taken in the order the rules ran, so this also fixes that the
    // ELEC_USE_PLACING rule comes before the FINAL_USE_PLACING rule. Another rule that failed
    // would leave a popup behind and break the empty check after the loop.
    for (const char* rule : {"update RACE set ELEC_USE_PLACING=0 where (ELEC_USE_PLACING <0)",
                             "update RACE set FINAL_USE_PLACING=0 where (FINAL_USE_PLACING is null)"}) {
        const test::ShownPopup error = takePopup();
        EXPECT_EQ(error.lines.value(0), "ERROR MESSAGE:");
        EXPECT_TRUE(error.lines.contains(QLatin1String(rule))) << error.lines.join(QLatin1Char('|')).toStdString();
    }
    // Nothing is listed as fixed, since nothing was kept.
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(dialogs.allUsed());
    holder.rollback();
    EXPECT_EQ(version(), "2.300");
    EXPECT_EQ(mended(), "0|0|2|-1,-9");
    // A failed step must also end its transaction. One left active could keep half the mending
    // pending and carry it into the next run.
    EXPECT_FALSE(dmdCoreDbs()->oTscBatch.isActive());

    // Once the row is free the step mends everything, lists every rule and raises the version.
    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.301")));
    const test::ShownPopup listed = takePopup();
    EXPECT_EQ(listed.caption, "Info: Invalid fields in tables");
    EXPECT_EQ(listed.text, "The following fields are fixed");
    // The positions checked below depend on the number and order of the rules, so adding, removing
    // or moving a rule in this step means adjusting them. ASSERT rather than EXPECT stops the test
    // here on a wrong size, because at() on a missing index would abort the program.
    ASSERT_EQ(listed.lines.size(), 48);
    // Two meetings needed mending, one with null and one with 0, and they show up as two entries
    // of one row each rather than one entry of two.
    EXPECT_EQ(listed.lines.at(0), "1 DAY_COUNT in MEETING");
    EXPECT_EQ(listed.lines.at(1), "1 DAY_COUNT in MEETING");
    EXPECT_EQ(listed.lines.at(31), "1 PERFORMANCE in PARTICIPATE");
    EXPECT_EQ(listed.lines.at(43), "1 ELEC_USE_PLACING in RACE");
    EXPECT_EQ(listed.lines.at(46), "1 FINAL_USE_PLACING in RACE");
    EXPECT_EQ(listed.lines.at(47), "1 DESCRIPTION in EVENTDSCR");
    EXPECT_EQ(version(), "2.301");
    EXPECT_EQ(mended(), "2|1|1|0,0");
    EXPECT_FALSE(dmdCoreDbs()->oTscBatch.isActive());
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());
}

// The calculated fields come from a split of ITEMCODE that is supplied through ZSetItemSplitCalc,
// so the test can make the split itself fail as well as the write. Either failure must leave
// record 1 unmended, although that record alone could be split and written.
TEST_F(ChainDataSteps, RecordCalcFieldsAreMendedSilentlyAndAFailureUndoesThemAll)
{
    ASSERT_TRUE(upgradeTo(QStringLiteral("2.405")));
    const auto addRecord = [this](int no, const char* code, const char* gender) {
        poke(QStringLiteral("insert into RECORD (RECORDNO, RECORDSETNO, ITEMCODE, C_GENDER, C_AGE, C_EDROORDER) "
                            "values (:NO, 1, :CODE, :G, '18', 'CD')"),
             {{QStringLiteral("NO"), no}, {QStringLiteral("CODE"), QLatin1String(code)},
              {QStringLiteral("G"), QLatin1String(gender)}});
    };
    addRecord(1, "F18CDT12", "M");       // wrong gender and no class: rewritten
    addRecord(2, "M18CD", "M");          // agrees: left alone
    addRecord(3, "F18CDT1234567", "M");  // its class does not fit the column
    const QString columns = QStringLiteral("select C_GENDER||'|'||C_AGE||'|'||C_EDROORDER||'|'||coalesce(C_CLASS,'') "
                                           "from RECORD where RECORDNO = :K");
    // A stand-in split: gender, two age characters, two order characters, then the class.
    const auto split = [](const QString& code, TRecordCalcFields& fields) {
        // For "F18CDT12" this gives gender F, age 18, order CD and class T12; for "M18CD" the
        // class is empty, because mid past the end of a text gives an empty one.
        fields.gender = code.left(1);
        fields.age = code.mid(1, 2);
        fields.order = code.mid(3, 2);
        fields.cls = code.mid(5);
        return true;
    };

    // A split that breaks off fails the step: nothing is written and the version stays.
    ZSetItemSplitCalc([&split](const QString& code, TRecordCalcFields& fields) -> bool {
        // Only record 3 breaks off. Record 1 splits normally, so its unchanged fields below show
        // that the failure of one record holds back the others.
        if (code == QLatin1String("F18CDT1234567"))
            throw std::runtime_error("broken split");
        return split(code, fields);
    });
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.406")));
    EXPECT_EQ(version(), "2.405");
    EXPECT_EQ(text(columns, 1), "M|18|CD|");
    // A split that throws is reported by the error dialog alone. The popup with the failed SQL
    // belongs to a write that the database refuses, as in the next run.
    EXPECT_TRUE(popups.empty());

    // A record that cannot be written is reported and fails the step too: the records are mended
    // together or not at all.
    ZSetItemSplitCalc(split);
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.406")));
    const test::ShownPopup error = takePopup();
    EXPECT_TRUE(error.lines.join(QLatin1Char('|')).contains(QStringLiteral("update RECORD set")));
    EXPECT_EQ(version(), "2.405");
    EXPECT_EQ(text(columns, 1), "M|18|CD|");

    // Mended without a closing message once every record can be written.
    poke(QStringLiteral("update RECORD set ITEMCODE = 'F18CDT1234' where RECORDNO = 3"));
    // Record 3 now ends in T1234, five characters that fit C_CLASS, where T1234567 with eight did
    // not. With that the split installed above can go through for all three records.
    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.406")));
    EXPECT_EQ(version(), "2.406");
    EXPECT_EQ(text(columns, 1), "F|18|CD|T12");
    EXPECT_EQ(text(columns, 2), "M|18|CD|");
    EXPECT_EQ(text(columns, 3), "F|18|CD|T1234");
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_TRUE(shownProgress(QStringLiteral("Gen-Age in Record")));
}

// SEQ is read from the digits at the start of NAME after leading blanks: "12A" gives 12 and " 7"
// gives 7. A name that starts with a letter, such as "B1", and a null name both give 0, not null.
TEST_F(ChainDataSteps, CombinedEventsTakeTheirSeqFromTheNumberAtTheStartOfTheirName)
{
    ASSERT_TRUE(upgradeTo(QStringLiteral("2.511")));
    // A SEQ of 100 or more cannot be written here.
    poke(QStringLiteral("alter table COMBINED add constraint COMBINED_SEQ_SMALL check (SEQ is null or SEQ < 100)"));
    const struct {
        int no;
        QVariant name;
        int seq;
    } cases[] = {
        {1, QStringLiteral("12A"), 12}, {2, QStringLiteral("3"), 3}, {3, QStringLiteral("B1"), 0},
        {4, QStringLiteral(" 7"), 7},   {5, QVariant(), 0},          {6, QStringLiteral("99X"), 99},
    };
    for (const auto& c : cases)
        poke(QStringLiteral("insert into COMBINED (COMBINEDNO, NAME) values (:NO, :NAME)"),
             {{QStringLiteral("NO"), c.no}, {QStringLiteral("NAME"), c.name}});
    // count(SEQ) leaves nulls out, so 0 means that none of the six rows received a value,
    // including those whose number would have been accepted.
    const QString written = QStringLiteral("select count(SEQ) from COMBINED");

    // A row that cannot be written is reported and the step fails with nothing written.
    poke(QStringLiteral("update COMBINED set NAME = '123' where COMBINEDNO = 6"));
    // The name "123" leads to SEQ 123, which the check constraint added above refuses. The
    // constraint's name in the popup proves that this was the cause of the failure and not
    // something else in the step.
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.512")));
    const test::ShownPopup error = takePopup();
    EXPECT_TRUE(error.lines.join(QLatin1Char('|')).contains(QStringLiteral("COMBINED_SEQ_SMALL")))
        << error.lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(version(), "2.511");
    EXPECT_EQ(peek(written).toInt(), 0);

    // 99 is the largest value the constraint lets through, so the constraint can stay in place for
    // the successful run.
    poke(QStringLiteral("update COMBINED set NAME = '99X' where COMBINEDNO = 6"));
    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.512")));
    EXPECT_EQ(version(), "2.512");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(peek(QStringLiteral("select SEQ from COMBINED where COMBINEDNO = :K"), {{QStringLiteral("K"), c.no}}),
                  QVariant(c.seq));
    }
    EXPECT_TRUE(dialogs.allUsed());
}

// The step rewrites RECORD with a formatter supplied through ZSetRecordPerfFormat, and only when
// the program runs under the right code. The test therefore runs the step once under the default
// program, then under KMBL with an unreadable text, with a text that grows too long, and at last
// with good rows only.
TEST_F(ChainDataSteps, MarbletsRecordsTakeTheNormalFormatOfTheirItem)
{
    ASSERT_TRUE(upgradeTo(QStringLiteral("2.568")));
    // A stand-in format: a comma becomes a point and the text gets two decimals; letters cannot be read.
    ZSetRecordPerfFormat([](const QString& code, const QString& performance) {
        if (performance.trimmed().isEmpty())
            return performance;
        bool ok = false;
        const double value = QString(performance).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw std::runtime_error("unreadable");
        // The leading zero depends on both the item and the value: "9,87" under an SHD code is
        // 9.87, below 10, and becomes "09.87", while "7.46" under a JMP code stays "7.46".
        return (code.startsWith(QLatin1String("SHD")) && value < 10 ? QStringLiteral("0") : QString())
            + QString::number(value, 'f', 2);
    });
    const struct {
        int no;
        QVariant stored;
        QVariant normal;
    } cases[] = {
        {1, QStringLiteral("9,87"), QStringLiteral("09.87")},
        {2, QStringLiteral("7.46"), QStringLiteral("7.46")},
        {3, QStringLiteral(""), QStringLiteral("")},
        {4, QVariant(), QVariant()},
    };
    const auto addRecord = [this](int no, const char* code, const QVariant& stored) {
        poke(QStringLiteral("insert into RECORD (RECORDNO, ITEMCODE, RECORD) values (:NO, :CODE, :REC)"),
             {{QStringLiteral("NO"), no}, {QStringLiteral("CODE"), QLatin1String(code)}, {QStringLiteral("REC"), stored}});
    };
    for (const auto& c : cases)
        addRecord(c.no, c.no == 1 ? "SHD____100M19" : "JMPLong___M19", c.stored);
    // Kept out of cases because it has no normal text to compare with. It also makes the first run
    // telling: had that run called the formatter, "abc" would have thrown and the version could
    // not have risen.
    addRecord(6, "JMPLong___M19", QStringLiteral("abc"));
    const QString record = QStringLiteral("select RECORD from RECORD where RECORDNO = :K");

    // Only the Marblets programs rewrite their records.
    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.569")));
    EXPECT_EQ(version(), "2.569");
    EXPECT_EQ(text(record, 1), "9,87");
    poke(QStringLiteral("update DATABASE_VERSION set VERSION = '2.568'"));

    // A record that cannot be read ends the step: reported, nothing written, the version stays.
    runAs(QStringLiteral("KMBL"));
    // An unreadable record shows two dialogs, first the step's own message and then the general
    // failure of the chain, and they are queued in that order.
    dialogs.expectPrefix(QStringLiteral("ZError:632298  Could not fix record formats") + CR);
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.569")));
    EXPECT_EQ(version(), "2.568");
    EXPECT_EQ(text(record, 1), "9,87");
    EXPECT_TRUE(dialogs.allUsed());

    // A record whose normal text is longer than the column cannot be written: reported, and the step
    // fails with nothing written.
    poke(QStringLiteral("update RECORD set RECORD = '1234567890123.5' where RECORDNO = 6"));
    // The planted text has 15 characters and fits the column. Formatted to two decimals it becomes
    // "1234567890123.50" with 16, so it is the write that fails here and not the formatter.
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.569")));
    const test::ShownPopup error = takePopup();
    EXPECT_TRUE(error.lines.join(QLatin1Char('|')).contains(QStringLiteral("update RECORD set RECORD")));
    EXPECT_EQ(version(), "2.568");
    EXPECT_EQ(text(record, 1), "9,87");

    // Record 6 was the only obstacle. With it gone the remaining four records are exactly those in
    // cases, and null must stay null while an empty text stays empty.
    poke(QStringLiteral("delete from RECORD where RECORDNO = 6"));
    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.569")));
    EXPECT_EQ(version(), "2.569");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(peek(record, {{QStringLiteral("K"), c.no}}), c.normal);
    }
    EXPECT_TRUE(shownProgress(QStringLiteral("Fix record formats")));
    EXPECT_TRUE(dialogs.allUsed());
}

// EVENT_NAME is cut at blanks into first word, second word and the rest, and these go between "#"
// marks with the athlete count and wind. "100m  Men Final" shows that a double blank counts as
// one. "100m Men Heat 1" has four words, so "Heat 1" stays together as the third part.
TEST_F(ChainDataSteps, TimingRacesGetTheirInfoStringsAndProgramNumber)
{
    ASSERT_TRUE(upgradeTo(QStringLiteral("2.785")));
    // Start of the message shown for a name of more than three words. It is a notice and does not
    // stop the step: rows 3 and 6 trigger it in the successful run too.
    const QString tooLong = QStringLiteral("The old name was too long:") + CR;
    const struct {
        int no;
        QVariant name;
        QString fileInfo;
    } cases[] = {
        {1, QStringLiteral("Long Jump"), QStringLiteral("1#Long#Jump##8##+1.2")},
        {2, QStringLiteral("100m  Men Final"), QStringLiteral("1#100m#Men#Final#8##+1.2")},
        {3, QStringLiteral("100m Men Heat 1"), QStringLiteral("1#100m#Men#Heat 1#8##+1.2")},
        {4, QStringLiteral(""), QStringLiteral("1####8##+1.2")},
        {5, QVariant(), QStringLiteral("1####8##+1.2")},
        {6, QStringLiteral("Relay 4x400 Mixed Open"), QStringLiteral("1#Relay#4x400#Mixed Open#8##+1.2")},
    };
    for (const auto& c : cases)
        poke(QStringLiteral("insert into TT_RACE (RACENO, EVENT_NAME, ATH_COUNT, WIND_SPEED, TARGET_SEQ, TARGET_ROUND, "
                            "TARGET_HEATNO, TARGET_PROGRAMNO) values (:NO, :NAME, 8, '+1.2', 12, 'F', 2, :PROG)"),
             {{QStringLiteral("NO"), c.no}, {QStringLiteral("NAME"), c.name}, {QStringLiteral("PROG"), 500 + c.no}});
    // Row 7 has only its key, so it shows what the step builds when the old columns are all null.
    poke(QStringLiteral("insert into TT_RACE (RACENO) values (7)"));

    // A race whose info does not fit the column cannot be written: reported, and the step fails with
    // nothing written, so that no race is later copied without its name.
    const QString longName = QStringLiteral("Relay 4x400 Mixed Open Final with a very long name");
    poke(QStringLiteral("update TT_RACE set EVENT_NAME = :NAME where RACENO = 6"), {{QStringLiteral("NAME"), longName}});
    // The long name gives an info text of 60 characters, against 32 for the usual name of row 6.
    // The notices come in the order of the races, before the error that ends the step.
    dialogs.expect(tooLong + QStringLiteral("100m Men Heat 1"));
    dialogs.expect(tooLong + longName);
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.786")));
    const test::ShownPopup error = takePopup();
    EXPECT_TRUE(error.lines.join(QLatin1Char('|')).contains(QStringLiteral("update TT_RACE set")));
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(version(), "2.785");
    // The three counts leave nulls out and are added up, so 0 covers all three columns in all
    // seven rows, including the races that came before the one that failed.
    EXPECT_EQ(peek(QStringLiteral("select count(FILE_INFO) + count(PROGRAM_INFO) + count(PROGRAM_PROGNO) from TT_RACE"))
                  .toInt(),
              0);

    poke(QStringLiteral("update TT_RACE set EVENT_NAME = :NAME where RACENO = 6"), {{QStringLiteral("NAME"), cases[5].name}});
    // The same notices are expected again, because the failed run kept nothing and each name is
    // cut afresh.
    dialogs.expect(tooLong + QStringLiteral("100m Men Heat 1"));
    dialogs.expect(tooLong + cases[5].name.toString());
    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.786")));
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(version(), "2.786");
    EXPECT_TRUE(shownProgress(QStringLiteral("Update TMTC_RACE")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(text(QStringLiteral("select FILE_INFO from TT_RACE where RACENO = :K"), c.no), c.fileInfo);
        // The program text joins TARGET_SEQ 12, TARGET_ROUND F and TARGET_HEATNO 2 into "12F2".
        // The event name plays no part in it, so it is the same for all six races.
        EXPECT_EQ(text(QStringLiteral("select PROGRAM_INFO from TT_RACE where RACENO = :K"), c.no), "1#12F2#####");
        EXPECT_EQ(peek(QStringLiteral("select PROGRAM_PROGNO from TT_RACE where RACENO = :K"), {{QStringLiteral("K"), c.no}}),
                  QVariant(500 + c.no));
    }
    // A row without any of the old values.
    EXPECT_EQ(text(QStringLiteral("select FILE_INFO||'|'||PROGRAM_INFO from TT_RACE where RACENO = :K"), 7),
              "1######|1######");
    // A missing program number stays null and does not become 0, unlike the two info texts, which
    // keep their "1" and separators even when there is nothing to put between them.
    EXPECT_TRUE(peek(QStringLiteral("select PROGRAM_PROGNO from TT_RACE where RACENO = 7")).isNull());
}


// Holds rows of a table on the outside connection, so that the chain cannot write them (it never
// waits for a lock), until released.
class RowLock {
public:
    // The statement must be an update that touches just the rows to be held. What it writes
    // doesn't matter, since release() takes it back.
    RowLock(fb::Connection& connection, const QString& sql) : m_transaction(connection, fb::TxParams::modify())
    {
        m_transaction.start();
        fb::execute(m_transaction, sql);
    }
    // Must be called before the step is run again, or the second run meets the same lock. The
    // rollback also removes the dummy change, so the step finds the rows as they were planted.
    void release() { m_transaction.rollback(); }

private:
    fb::Transaction m_transaction;
};

// The failed statements reported since the last call, one per popup.
int failedStatements(std::deque<test::ShownPopup>& popups)
{
    // Empties the whole queue while counting. Popups of another kind are dropped without being
    // counted, so a test that wants to look at them must do so before this call. value(0) gives an
    // empty text for a popup without lines, which then counts as no failure.
    int failed = 0;
    for (; !popups.empty(); popups.pop_front())
        failed += popups.front().lines.value(0) == QLatin1String("ERROR MESSAGE:") ? 1 : 0;
    return failed;
}

// DAY_COUNT becomes one more than the meeting's PROGRAM_NEWDAY rows: meeting 1 has two and gets 3,
// meeting 3 has one and gets 2, and meeting 2 has none and keeps 1.
TEST_F(ChainDataSteps, TheDayCountOfAMeetingCountsItsNewDaysAndTheFirstRowThatFailsEndsTheStep)
{
    ASSERT_TRUE(upgradeTo(QStringLiteral("2.290")));
    for (int meeting : {1, 2, 3})
        poke(QStringLiteral("insert into MEETING (MEETINGNO, DAY_COUNT) values (:K, 1)"), {{QStringLiteral("K"), meeting}});
    for (const auto& [no, meeting] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 3}})
        poke(QStringLiteral("insert into PROGRAM_NEWDAY (PROGRAM_NEWDAY_NO, MEETINGNO) values (:NO, :M)"),
             {{QStringLiteral("NO"), no}, {QStringLiteral("M"), meeting}});
    const QString days = QStringLiteral("select list(DAY_COUNT, ',') from (select DAY_COUNT from MEETING order by MEETINGNO)");

    // Both meetings with new days are held: the step stops at the first and never tries the second.
    RowLock lock(other(), QStringLiteral("update MEETING set VENUE = VENUE where MEETINGNO in (1, 3)"));
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.291")));
    lock.release();
    // Two rows are held but one failure is reported, which shows the step stopping at the first.
    // The tests below hold two rows as well and expect two reports, because their steps go on.
    EXPECT_EQ(failedStatements(popups), 1);
    EXPECT_EQ(version(), "2.290");
    EXPECT_EQ(peek(days).toString(), "1,1,1");

    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.291")));
    EXPECT_EQ(version(), "2.291");
    EXPECT_EQ(peek(days).toString(), "3,1,2");
    EXPECT_TRUE(dialogs.allUsed());
}

// A program row's day is 1 plus the marks at or before its SEQ in the same meeting. With marks at
// SEQ 3 and 5, SEQ 2 gives day 1, 3 and 4 give day 2, and 5 gives day 3. A row without SEQ gets
// day 1, and so does the row of meeting 2, which has no marks.
TEST_F(ChainDataSteps, EachProgramRowTakesTheDayOfTheNewDaysBeforeItAndTheMarksGo)
{
    ASSERT_TRUE(upgradeTo(QStringLiteral("2.291")));
    const struct {
        int programNo;
        int meeting;
        QVariant seq;
        int day;
    } rows[] = {
        {11, 1, 1, 1}, {12, 1, 2, 1}, {13, 1, 3, 2}, {14, 1, 4, 2}, {15, 1, 5, 3}, {16, 1, QVariant(), 1}, {21, 2, 4, 1},
    };
    for (const auto& row : rows)
        poke(QStringLiteral("insert into PROGRAM (PROGRAMNO, MEETINGNO, SEQ, DAY_SEQ) values (:NO, :M, :SEQ, 1)"),
             {{QStringLiteral("NO"), row.programNo}, {QStringLiteral("M"), row.meeting}, {QStringLiteral("SEQ"), row.seq}});
    // New days begin at the third and the fifth program row of meeting 1.
    for (const auto& [no, programNo] : {std::pair{1, 13}, std::pair{2, 15}})
        poke(QStringLiteral("insert into PROGRAM_NEWDAY (PROGRAM_NEWDAY_NO, MEETINGNO, PROGRAMNO) values (:NO, 1, :P)"),
             {{QStringLiteral("NO"), no}, {QStringLiteral("P"), programNo}});
    const QString marks = QStringLiteral("select count(*) from PROGRAM_NEWDAY");
    const QString day = QStringLiteral("select DAY_SEQ from PROGRAM where PROGRAMNO = :K");

    // Two rows held: each is reported, and the step fails with no day written and the marks kept.
    RowLock lock(other(), QStringLiteral("update PROGRAM set OLDNO = 1 where PROGRAMNO in (13, 21)"));
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.292")));
    lock.release();
    // Program row 21 already has day 1 and is to keep it, yet it is reported, so the step writes
    // rows whose day doesn't change as well.
    EXPECT_EQ(failedStatements(popups), 2);
    EXPECT_EQ(version(), "2.291");
    // The marks are the only source for the days, so they may go only together with days that were
    // really written. Otherwise the second run would put every row on day 1.
    EXPECT_EQ(peek(marks).toInt(), 2);
    EXPECT_EQ(peek(QStringLiteral("select count(*) from PROGRAM where DAY_SEQ <> 1")).toInt(), 0);

    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.292")));
    EXPECT_EQ(version(), "2.292");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.programNo);
        EXPECT_EQ(peek(day, {{QStringLiteral("K"), row.programNo}}).toInt(), row.day);
    }
    EXPECT_EQ(peek(marks).toInt(), 0);
    EXPECT_TRUE(shownProgress(QStringLiteral("Fix day seq")));
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ChainDataSteps, PitsLoseTheirBlanksRowByRow)
{
    ASSERT_TRUE(upgradeTo(QStringLiteral("2.292")));
    const struct {
        int programNo;
        QVariant stored;
        QVariant trimmed;
    } rows[] = {
        {1, QStringLiteral(" A "), QStringLiteral("A")}, {2, QStringLiteral("B"), QStringLiteral("B")},
        {3, QStringLiteral("   "), QStringLiteral("")},  {4, QVariant(), QVariant()},
        {5, QStringLiteral("C  "), QStringLiteral("C")},
    };
    for (const auto& row : rows)
        poke(QStringLiteral("insert into PROGRAM (PROGRAMNO, PIT) values (:NO, :PIT)"),
             {{QStringLiteral("NO"), row.programNo}, {QStringLiteral("PIT"), row.stored}});
    const QString pit = QStringLiteral("select PIT from PROGRAM where PROGRAMNO = :K");

    RowLock lock(other(), QStringLiteral("update PROGRAM set OLDNO = 1 where PROGRAMNO in (1, 5)"));
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.294")));
    lock.release();
    EXPECT_EQ(failedStatements(popups), 2);
    EXPECT_EQ(version(), "2.292");
    // Row 3 was not held and could be trimmed, so its three blanks show that the writes that
    // worked were undone with those that failed.
    EXPECT_EQ(text(pit, 3), "   ");

    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.294")));
    EXPECT_EQ(version(), "2.294");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.programNo);
        // Compared as variants, so that the null of row 4 is checked as a value of its own beside
        // the empty text that the blanks of row 3 become.
        EXPECT_EQ(peek(pit, {{QStringLiteral("K"), row.programNo}}), row.trimmed);
    }
    EXPECT_TRUE(shownProgress(QStringLiteral("Trimmming Pits")));
    EXPECT_TRUE(dialogs.allUsed());
}

// The settings move from columns of MEETING into rows of TOP_ATH_SETTINGS. Basis 3 and 5 get a row
// with league 1, and basis 2 gets none. What the table held before is cleared, which row 900 with
// league 2 is there to show.
TEST_F(ChainDataSteps, TopAthleteSettingsAreRefilledFromTheMeetingsScoredByAthletes)
{
    ASSERT_TRUE(upgradeTo(QStringLiteral("2.656")));
    const auto addMeeting = [this](int no, int basis, const char* minParts, int restParts) {
        poke(QStringLiteral("insert into MEETING (MEETINGNO, TEAMSCOREBASIS, TOPATHMINPARTS, TOPATHRESTPARTS, "
                            "TOP_ATH_AGES_COUNTS, TOP_ATH_GENDERS_COUNT) values (:NO, :B, :MIN, :REST, '2,3', 2)"),
             {{QStringLiteral("NO"), no}, {QStringLiteral("B"), basis}, {QStringLiteral("MIN"), QLatin1String(minParts)},
              {QStringLiteral("REST"), restParts}});
    };
    addMeeting(1, 3, "JMP=2", 4);
    addMeeting(2, 2, "LOD=1", 5);  // scored by teams: no settings
    addMeeting(3, 5, "SHD=1", 7);
    poke(QStringLiteral("insert into TOP_ATH_SETTINGS (DUMMYNO, MEETINGNO, LEAGUE) values (900, 1, 2)"));
    const QString settings = QStringLiteral(
        "select list(S, ' ') from (select MEETINGNO || '/' || LEAGUE || '/' || coalesce(TOP_ATH_MIN_PARTS, '') || '/' || "
        "coalesce(TOP_ATH_REST_PARTS, '') || '/' || coalesce(TOP_ATH_AGES_PARTS, '') || '/' || "
        "coalesce(TOP_ATH_GENDERS_PARTS, '') as S from TOP_ATH_SETTINGS order by MEETINGNO)");

    // No key number to be had: the step ends with its own error and nothing changes.
    poke(QStringLiteral("create or alter view GEN_NEXT_GLOBAL_NO (NEXT_NO) as select cast(gen_id(GEN_GLOBAL_NO, 1) "
                        "as integer) from RDB$DATABASE where 1 = 0"));
    // The view is rebuilt with a condition that is never true, so asking it for the next number
    // gives no row. Row 900 must still be there afterwards, although a successful run removes it.
    dialogs.expectPrefix(QStringLiteral("ZError:102654  Upgrade 2657:"));
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.657")));
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(version(), "2.656");
    EXPECT_EQ(peek(QStringLiteral("select count(*) from TOP_ATH_SETTINGS where DUMMYNO = 900")).toInt(), 1);
    poke(QStringLiteral("create or alter view GEN_NEXT_GLOBAL_NO (NEXT_NO) as select cast(gen_id(GEN_GLOBAL_NO, 1) "
                        "as integer) from RDB$DATABASE"));

    // A meeting whose row cannot be written is reported, the others are tried, and the step fails.
    poke(QStringLiteral("alter table TOP_ATH_SETTINGS add constraint TOP_ATH_REST_SMALL check (TOP_ATH_REST_PARTS < 6)"));
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.657")));
    // The constraint allows rest parts below 6, so meeting 1 with 4 could be written and only
    // meeting 3 with 7 fails.
    EXPECT_EQ(failedStatements(popups), 1);
    EXPECT_EQ(version(), "2.656");
    // Just the planted row is left: meeting 1, league 2 and four empty settings between the
    // slashes. The new row for meeting 1 is gone again.
    EXPECT_EQ(peek(settings).toString(), "1/2////");

    poke(QStringLiteral("alter table TOP_ATH_SETTINGS drop constraint TOP_ATH_REST_SMALL"));
    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.657")));
    EXPECT_EQ(version(), "2.657");
    EXPECT_EQ(peek(settings).toString(), "1/1/JMP=2/4/2,3/2 3/1/SHD=1/7/2,3/2");
    // Each new row needs its own key from the number view, so two settings rows must show two
    // different DUMMYNO values, neither of them 900.
    EXPECT_EQ(peek(QStringLiteral("select count(distinct DUMMYNO) from TOP_ATH_SETTINGS where DUMMYNO <> 900")).toInt(), 2);
    EXPECT_TRUE(shownProgress(QStringLiteral("Transfer TopAthlete Settings to new table")));
    EXPECT_TRUE(dialogs.allUsed());
}

// RELAYTEAMNO changes its meaning in this step, from a team number to an athlete number. A
// half-finished run would be harmful, since the next one would read an athlete number such as 101
// as a team.
TEST_F(ChainDataSteps, RelayAthletesPointAtTheFirstAthleteOfTheirTeamInTheEvent)
{
    ASSERT_TRUE(upgradeTo(QStringLiteral("2.679")));
    for (const auto& [athlete, team] : {std::pair{103, 1}, std::pair{101, 1}, std::pair{102, 1}, std::pair{201, 2}})
        poke(QStringLiteral("insert into ATHLETE (ATHLETENO, TEAMNO) values (:A, :T)"),
             {{QStringLiteral("A"), athlete}, {QStringLiteral("T"), team}});
    // Athlete 102 is entered in event 500 before 101, so the expected 101 shows that the athlete
    // number decides and not the order of entry. In event 600 both teams have an athlete, so 103
    // for row 2 shows that the team is respected.
    for (const auto& [part, athlete, event] :
         {std::tuple{1, 102, 500}, std::tuple{2, 101, 500}, std::tuple{3, 103, 600}, std::tuple{4, 201, 600}})
        poke(QStringLiteral("insert into PARTICIPATE (PARTNO, ATHLETENO, EVENTNO) values (:P, :A, :E)"),
             {{QStringLiteral("P"), part}, {QStringLiteral("A"), athlete}, {QStringLiteral("E"), event}});
    const struct {
        int no;
        QVariant team;
        int event;
        int parent;
    } rows[] = {
        {1, 1, 500, 101},         // the first by number of the team's athletes in the event
        {2, 1, 600, 103},
        {3, 2, 500, 0},           // no athlete of the team in the event
        {4, QVariant(), 600, 0},  // no team
    };
    for (const auto& row : rows)
        poke(QStringLiteral("insert into RELAY_ATHLETE (RELAY_ATHLETE_NO, RELAYTEAMNO, EVENTNO) values (:NO, :T, :E)"),
             {{QStringLiteral("NO"), row.no}, {QStringLiteral("T"), row.team}, {QStringLiteral("E"), row.event}});
    const QString parent = QStringLiteral("select RELAYTEAMNO from RELAY_ATHLETE where RELAY_ATHLETE_NO = :K");

    RowLock lock(other(), QStringLiteral("update RELAY_ATHLETE set OLDNO = 1 where RELAY_ATHLETE_NO in (1, 3)"));
    dialogs.expectError(1176);
    EXPECT_FALSE(ZMakeTablesChainTo(QStringLiteral("2.680")));
    lock.release();
    // Row 3 has no matching athlete and is still reported, because it too must be written, with 0
    // in place of its team number.
    EXPECT_EQ(failedStatements(popups), 2);
    EXPECT_EQ(version(), "2.679");
    EXPECT_EQ(text(parent, 2), "1");

    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.680")));
    EXPECT_EQ(version(), "2.680");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.no);
        EXPECT_EQ(peek(parent, {{QStringLiteral("K"), row.no}}), QVariant(row.parent));
    }
    EXPECT_TRUE(dialogs.allUsed());
}

}  // namespace

// The repairs of stored rows on a real meeting database: the field rules in count and fix mode,
// empty event descriptions, and the calculated columns of the records.
#include "DbTestFixture.h"

#include "db/ZDbIntegrity.h"

using test::DbTest;

namespace {

// Plants faulty rows in a meeting database, runs a repair routine in fix or count mode, and
// compares the rows and the report with what was planted. FieldRules covers ZFixNullFields and
// ZCheckInvalidFields, whose results arrive as a popup with one line per rule; RecordCalcFields
// covers ZFixRecordCalcFields, which compares stored columns with the result of an installed split
// function. A repair runs as one unit, so a single failing statement must leave the earlier fixes
// undone and show the error popup in place of the report.
class FieldRules : public DbTest {
protected:
    // Holds today at 2026/12/13, so that 1000 days before is 2024/03/19.
    test::FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};

    void addParticipation(int no, const QVariant& performance)
    {
        poke(QStringLiteral("insert into PARTICIPATE (PARTNO, PERFORMANCE, DISQ_STATUS, PLACE, E_PLACE, LANE) "
                            "values (:NO, :PERF, 0, 0, 0, 0)"),
             {{QStringLiteral("NO"), no}, {QStringLiteral("PERF"), performance}});
    }
    void addAthlete(int no, const QString& birthDate)
    {
        poke(QStringLiteral("insert into ATHLETE (ATHLETENO, BIRTHDATE, N_ATHLON, FIRSTNAME, NUMBER) "
                            "values (:NO, :BORN, 0, 'A', '12')"),
             {{QStringLiteral("NO"), no}, {QStringLiteral("BORN"), birthDate}});
    }
    // Returned as a QVariant because the tests must tell null from an empty text.
    QVariant performance(int no)
    {
        return peek(QStringLiteral("select PERFORMANCE from PARTICIPATE where PARTNO = :NO"),
                    {{QStringLiteral("NO"), no}});
    }
    QVariant birthDate(int no)
    {
        return peek(QStringLiteral("select BIRTHDATE from ATHLETE where ATHLETENO = :NO"),
                    {{QStringLiteral("NO"), no}});
    }
    int count(const QString& sql) { return peek(sql).toInt(); }

    // A database with something for a few rules of each kind.
    void addFaults()
    {
        // Meetings 1 and 2 are wrong in different ways, null and 0, and fall under separate rules;
        // meeting 3 is in order.
        poke(QStringLiteral("insert into MEETING (MEETINGNO, DAY_COUNT) values (1, null)"));
        poke(QStringLiteral("insert into MEETING (MEETINGNO, DAY_COUNT) values (2, 0)"));
        poke(QStringLiteral("insert into MEETING (MEETINGNO, DAY_COUNT) values (3, 2)"));
        addParticipation(1, QStringLiteral("   "));    // wholly blank: cleared
        addParticipation(2, QStringLiteral(" 10.5"));  // a value after a blank: kept
        addParticipation(3, QStringLiteral("0"));      // kept
        addParticipation(4, QVariant());                // null: empty
        addAthlete(1, QStringLiteral("2024/10/01"));   // less than 1000 days ago: cleared
        addAthlete(2, QStringLiteral("2000/05/06"));   // kept
        addAthlete(3, QStringLiteral("2024/3/2"));     // before the limit as a date, after it as a text: kept
        addAthlete(4, QStringLiteral("2024/4/1"));     // after the limit without leading zeros: cleared
        addAthlete(5, QStringLiteral("9/1/2001"));     // no date at all: kept
        // An empty description and a "0" both count as empty, so two of these three rows are due
        // to go.
        poke(QStringLiteral("insert into EVENTDSCR (EVENTDSCRNO, DESCRIPTION) values (1, '')"));
        poke(QStringLiteral("insert into EVENTDSCR (EVENTDSCRNO, DESCRIPTION) values (2, '0')"));
        poke(QStringLiteral("insert into EVENTDSCR (EVENTDSCRNO, DESCRIPTION) values (3, 'Sprint')"));
        // The rule looks for values below 0, so -1 is a fault and the 0 beside it is not.
        poke(QStringLiteral("insert into RACE (RACENO, ELEC_USE_PLACING, FINAL_USE_PLACING) values (1, -1, 0)"));
    }
};

TEST_F(FieldRules, FixModeMendsTheRowsAndListsEveryRule)
{
    addFaults();
    ZFixNullFields();

    const test::ShownPopup popup = takePopup();
    EXPECT_EQ(popup.caption, "Info: Invalid fields in tables");
    EXPECT_EQ(popup.text, "The following fields are fixed");
    // In fix mode the rules that found nothing are listed as well, so the positions used below are
    // fixed.
    ASSERT_EQ(popup.lines.size(), 48);
    // Two rules for one column: one row was null and the other 0, hence a line with 1 for each.
    EXPECT_EQ(popup.lines.at(0), "1 DAY_COUNT in MEETING");
    EXPECT_EQ(popup.lines.at(1), "1 DAY_COUNT in MEETING");
    EXPECT_EQ(popup.lines.at(2), "0 N_ATHLON in MYEVENT");
    EXPECT_EQ(popup.lines.at(31), "1 PERFORMANCE in PARTICIPATE");
    EXPECT_EQ(popup.lines.at(32), "1 PERFORMANCE in PARTICIPATE");
    // Athletes 1 and 4, born after the limit of 2024/03/19.
    EXPECT_EQ(popup.lines.at(38), "2 BIRTHDATE in ATHLETE");
    EXPECT_EQ(popup.lines.at(43), "1 ELEC_USE_PLACING in RACE");
    EXPECT_EQ(popup.lines.at(47), "2 DESCRIPTION in EVENTDSCR");

    EXPECT_EQ(count(QStringLiteral("select count(*) from MEETING where DAY_COUNT = 1")), 2);
    EXPECT_EQ(peek(QStringLiteral("select DAY_COUNT from MEETING where MEETINGNO = 3")).toInt(), 2);
    EXPECT_EQ(performance(1).toString(), "");
    EXPECT_EQ(performance(2).toString(), " 10.5");
    EXPECT_EQ(performance(3).toString(), "0");
    EXPECT_EQ(performance(4).toString(), "");
    // The null was replaced by an empty text, which toString alone would not show.
    EXPECT_FALSE(performance(4).isNull());
    EXPECT_TRUE(birthDate(1).isNull());
    EXPECT_EQ(birthDate(2).toString(), "2000/05/06");
    EXPECT_EQ(birthDate(3).toString(), "2024/3/2");
    EXPECT_TRUE(birthDate(4).isNull());
    EXPECT_EQ(birthDate(5).toString(), "9/1/2001");
    // These faulty rows are deleted, not corrected, so just "Sprint" is left.
    EXPECT_EQ(count(QStringLiteral("select count(*) from EVENTDSCR")), 1);
    EXPECT_EQ(peek(QStringLiteral("select ELEC_USE_PLACING from RACE")).toInt(), 0);
}

TEST_F(FieldRules, AHealthyDatabaseStillListsEveryRuleWithNoughts)
{
    ZFixNullFields();
    const test::ShownPopup popup = takePopup();
    ASSERT_EQ(popup.lines.size(), 48);
    // With no rows planted each count is 0, yet the list is as long as ever.
    for (const QString& line : popup.lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("0 "))) << line.toStdString();
    EXPECT_EQ(popup.lines.at(38), "0 BIRTHDATE in ATHLETE");
}

TEST_F(FieldRules, CountModeListsTheRulesWithRowsAndChangesNothing)
{
    addFaults();
    // This combination of flags counts without writing and leaves out the rules that found
    // nothing.
    ZCheckInvalidFields(true, false, true);

    const test::ShownPopup popup = takePopup();
    EXPECT_EQ(popup.caption, "Info: Invalid fields in tables");
    EXPECT_EQ(popup.text, "The following fields are invalid");
    // The same counts in the same order as in fix mode, cut down to the seven rules with a hit.
    EXPECT_EQ(popup.lines, QStringList({"1 DAY_COUNT in MEETING", "1 DAY_COUNT in MEETING",
                                        "1 PERFORMANCE in PARTICIPATE", "1 PERFORMANCE in PARTICIPATE",
                                        "2 BIRTHDATE in ATHLETE",
                                        "1 ELEC_USE_PLACING in RACE", "2 DESCRIPTION in EVENTDSCR"}));
    EXPECT_EQ(performance(1).toString(), "   ");
    EXPECT_EQ(birthDate(1).toString(), "2024/10/01");
    EXPECT_EQ(count(QStringLiteral("select count(*) from EVENTDSCR")), 3);

    // Nothing found and only found rules asked for: no popup at all.
    poke(QStringLiteral("delete from MEETING"));
    poke(QStringLiteral("delete from PARTICIPATE"));
    poke(QStringLiteral("delete from ATHLETE"));
    poke(QStringLiteral("delete from EVENTDSCR"));
    poke(QStringLiteral("delete from RACE"));
    ZCheckInvalidFields(true, false, true);
    EXPECT_TRUE(popups.empty());
}

TEST_F(FieldRules, AFailingRuleUndoesEveryFixAndListsNothing)
{
    addFaults();
    // Another user holds the race row, so its rule cannot write (the transactions do not wait).
    fb::Transaction holder(other(), fb::TxParams::modify());
    holder.start();
    // Touches a column that no check here looks at. The conflict arises because Firebird guards
    // the whole row, not the single column.
    fb::execute(holder, QStringLiteral("update RACE set OLDNO = 5 where RACENO = 1"));

    ZFixNullFields();

    const test::ShownPopup error = takePopup();
    EXPECT_EQ(error.lines.value(0), "ERROR MESSAGE:");
    // This rule is number 43 in the list, so the fixes to MEETING, PARTICIPATE and ATHLETE have
    // already run when it fails. That is what makes the checks below a test of the rollback.
    EXPECT_TRUE(error.lines.contains(QStringLiteral("update RACE set ELEC_USE_PLACING=0 where (ELEC_USE_PLACING <0)")))
        << error.lines.join(QLatin1Char('|')).toStdString();
    // The error popup was the only one; no list of fixed fields may follow work that was undone.
    EXPECT_TRUE(popups.empty());
    holder.rollback();
    // None has the value 1, so the null and the 0 are back as they were planted.
    EXPECT_EQ(count(QStringLiteral("select count(*) from MEETING where DAY_COUNT = 1")), 0);
    EXPECT_EQ(performance(1).toString(), "   ");
    EXPECT_EQ(birthDate(1).toString(), "2024/10/01");
    EXPECT_EQ(count(QStringLiteral("select count(*) from EVENTDSCR")), 3);
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());
}

// Installs a simple split function for each test, so that the expected columns follow from the
// item code alone.
class RecordCalcFields : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A stand-in split: gender, two age characters, two order characters, then the class.
        ZSetItemSplitCalc([](const QString& code, TRecordCalcFields& fields) {
            fields.gender = code.left(1);
            // Trimmed, so a one-character age comes out without its blank, while the CHAR column
            // pads it. The comparison has to accept the two as equal.
            fields.age = code.mid(1, 2).trimmed();
            fields.order = code.mid(3, 2);
            fields.cls = code.mid(5);
            return true;
        });
    }
    void TearDown() override
    {
        // The split function is shared by the process, so it is removed before the next test.
        ZSetItemSplitCalc({});
        DbTest::TearDown();
    }
    void addRecord(int no, int set, const QString& code, const QString& gender, const QString& age,
                   const QString& order, const QString& cls)
    {
        poke(QStringLiteral("insert into RECORD (RECORDNO, RECORDSETNO, ITEMCODE, C_GENDER, C_AGE, C_EDROORDER, "
                            "C_CLASS) values (:NO, :SETNO, :CODE, :G, :A, :O, :C)"),
             {{QStringLiteral("NO"), no},
              {QStringLiteral("SETNO"), set},
              {QStringLiteral("CODE"), code},
              {QStringLiteral("G"), gender},
              {QStringLiteral("A"), age},
              {QStringLiteral("O"), order},
              {QStringLiteral("C"), cls}});
    }
    QString columns(int no)
    {
        const fb::Params key{{QStringLiteral("NO"), no}};
        // In SQL, joining a null to a text makes the whole result null; coalesce keeps the other
        // columns readable when the class is null.
        return peek(QStringLiteral("select C_GENDER||'|'||C_AGE||'|'||C_EDROORDER||'|'||coalesce(C_CLASS,'') "
                                   "from RECORD where RECORDNO = :NO"),
                    key)
            .toString();
    }
};

TEST_F(RecordCalcFields, FixModeRewritesOnlyTheWrongRecordsOfTheSet)
{
    addRecord(1, 7, QStringLiteral("MA AB"), QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("AB"),
              QStringLiteral(""));  // "A" is stored as "A " in its CHAR column and still agrees
    // Two columns are wrong here, the gender and the class, but the record counts once.
    addRecord(2, 7, QStringLiteral("F18CDT12"), QStringLiteral("M"), QStringLiteral("18"), QStringLiteral("CD"),
              QStringLiteral(""));
    // Wrong as well, with X for F, but in set 8, so a run for set 7 must pass it by.
    addRecord(3, 8, QStringLiteral("F20EF"), QStringLiteral("X"), QStringLiteral("20"), QStringLiteral("EF"),
              QStringLiteral(""));

    dialogs.expect(QStringLiteral("1 gender/ages in records fixed"));
    // The return value tells whether wrong records were found. The second run finds them mended
    // and returns false.
    EXPECT_TRUE(ZFixRecordCalcFields(7, true, true));
    EXPECT_EQ(columns(1), "M|A |AB|");
    EXPECT_EQ(columns(2), "F|18|CD|T12");
    EXPECT_EQ(columns(3), "X|20|EF|");

    dialogs.expect(QStringLiteral("0 gender/ages in records wrong"));
    EXPECT_FALSE(ZFixRecordCalcFields(7, false, true));

    // All sets: the record of set 8 is found and, in count mode, left as it is.
    dialogs.expect(QStringLiteral("1 gender/ages in records wrong"));
    // Set number 0 stands for all sets.
    EXPECT_TRUE(ZFixRecordCalcFields(0, false, true));
    EXPECT_EQ(columns(3), "X|20|EF|");
    // Without the report no box is shown.
    EXPECT_TRUE(ZFixRecordCalcFields(0, true, false));
    EXPECT_EQ(columns(3), "F|20|EF|");
}

TEST_F(RecordCalcFields, AFailingUpdateUndoesTheOthers)
{
    addRecord(1, 1, QStringLiteral("F18CDT12"), QStringLiteral("M"), QStringLiteral("18"), QStringLiteral("CD"),
              QStringLiteral(""));
    // Its class is longer than the column holds.
    addRecord(2, 1, QStringLiteral("F18CDT1234567"), QStringLiteral("F"), QStringLiteral("18"), QStringLiteral("CD"),
              QStringLiteral(""));

    // Still true, since wrong records were found, although none of the corrections was kept.
    EXPECT_TRUE(ZFixRecordCalcFields(0, true, true));
    const test::ShownPopup error = takePopup();
    EXPECT_EQ(error.lines.value(0), "ERROR MESSAGE:");
    EXPECT_TRUE(error.lines.join(QLatin1Char('|')).contains(QStringLiteral("update RECORD set")));
    // This record could have been corrected by itself; it keeps its old values because both
    // updates belong to one unit.
    EXPECT_EQ(columns(1), "M|18|CD|");
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());
}

TEST_F(RecordCalcFields, WithoutASplitNothingIsCompared)
{
    addRecord(1, 1, QStringLiteral("F18CDT12"), QStringLiteral("M"), QStringLiteral("18"), QStringLiteral("CD"),
              QStringLiteral(""));
    // Without a split function there is nothing to compare the columns with, so no record counts
    // as wrong, the result is false and the faulty gender stays.
    ZSetItemSplitCalc({});
    EXPECT_FALSE(ZFixRecordCalcFields(0, true, true));
    EXPECT_EQ(columns(1), "M|18|CD|");
}

}  // namespace

// The upgrade chain: the step runner's bookkeeping, the column-type change and the whole chain.
#include "DbTestFixture.h"

#include "db/CoreMakeTables.h"
#include "db/ZDbIntegrity.h"
#include "db/ZDbUdfs.h"
#include "db/ZDbVersion.h"
#include "db/schema/MeetingSchema.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"
#include "frame/Zstring.h"

#include <QRegularExpression>

#include <QSet>
#include <set>

using test::DbTest;

namespace {

// A trigger's source with its blanks and line breaks collapsed and without a closing semicolon.
QString layoutFree(QString source)
{
    // Example: "begin A = 1 ;  end ;" becomes "begin A = 1 ; end ;" here, loses its closing
    // semicolon in the loop and ends as "begin A = 1; end".
    source = source.simplified();
    // A loop, because trimming after one semicolon can bring another to the end, as in "end ; ;".
    while (source.endsWith(QLatin1Char(';')))
        source = source.chopped(1).trimmed();
    return source.replace(QStringLiteral(" ;"), QStringLiteral(";"));
}

// Everything of a schema that the system tables describe, one text per object, in a fixed order.
QStringList schemaOf(fb::Connection& connection)
{
    // The first column of each query is a tag that keeps the kinds apart once all rows are sorted
    // together. Column positions are not selected, so two tables that differ just in column order
    // count as equal. Domain names starting with RDB$ are blanked because the server numbers them
    // itself, and NOT NULL constraints are left out because the COLUMN rows already carry the null
    // flag.
    static const char* const kQueries[] = {
        "select 'TABLE', rdb$relation_name, iif(rdb$view_blr is null, 'T', 'V') from rdb$relations "
        "where coalesce(rdb$system_flag, 0) = 0",
        "select 'COLUMN', rf.rdb$relation_name, rf.rdb$field_name, f.rdb$field_type, f.rdb$field_sub_type, "
        "f.rdb$field_length, f.rdb$character_length, f.rdb$field_scale, f.rdb$field_precision, "
        "f.rdb$character_set_id, coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0), "
        "cast(coalesce(rf.rdb$default_source, f.rdb$default_source) as varchar(200)), "
        "iif(rf.rdb$field_source starting with 'RDB$', '', rf.rdb$field_source) "
        "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "where coalesce(rf.rdb$system_flag, 0) = 0",
        "select 'INDEX', i.rdb$index_name, i.rdb$relation_name, coalesce(i.rdb$unique_flag, 0), "
        "coalesce(i.rdb$index_inactive, 0), coalesce(i.rdb$index_type, 0), "
        "(select list(trim(s.rdb$field_name), ',') from (select s2.rdb$field_name from rdb$index_segments s2 "
        "where s2.rdb$index_name = i.rdb$index_name order by s2.rdb$field_position) s) "
        "from rdb$indices i where coalesce(i.rdb$system_flag, 0) = 0",
        "select 'CONSTRAINT', rdb$constraint_name, rdb$constraint_type, rdb$relation_name, rdb$index_name "
        "from rdb$relation_constraints where rdb$constraint_type <> 'NOT NULL'",
        // A trigger is compared by its compiled body; its source text only up to the layout.
        "select 'TRIGGER', rdb$trigger_name, rdb$relation_name, rdb$trigger_type, coalesce(rdb$trigger_inactive, 0), "
        "rdb$trigger_blr, cast(rdb$trigger_source as varchar(2000)) from rdb$triggers "
        "where coalesce(rdb$system_flag, 0) = 0",
        "select 'DOMAIN', rdb$field_name, rdb$field_type, cast(rdb$validation_source as varchar(200)) from rdb$fields "
        "where rdb$field_name not starting with 'RDB$' and coalesce(rdb$system_flag, 0) = 0",
        "select 'SEQUENCE', rdb$generator_name from rdb$generators where coalesce(rdb$system_flag, 0) = 0",
        "select 'VIEW', rdb$relation_name, cast(rdb$view_source as varchar(2000)) from rdb$relations "
        "where rdb$view_blr is not null and coalesce(rdb$system_flag, 0) = 0",
    };
    QStringList rows;
    fb::Transaction transaction(connection, fb::TxParams::view());
    transaction.start();
    for (const char* sql : kQueries) {
        fb::Query query(transaction, QString::fromLatin1(sql));
        for (query.first(); !query.eof(); query.next()) {
            QStringList values;
            for (int i = 0; i < query.fieldCount(); ++i) {
                const QVariant value = query.value(i);
                // The compiled trigger body arrives as bytes and is written as hex, which keeps it
                // printable and comparable. Other values are trimmed, since names in the system
                // tables may be padded with blanks.
                values << (value.typeId() == QMetaType::QByteArray ? QString::fromLatin1(value.toByteArray().toHex())
                                                                    : value.toString().trimmed());
            }
            // The positions follow the TRIGGER query: 0 tag, 1 name, 2 table, 3 type, 4 inactive
            // flag, 5 compiled body, 6 source. An empty body fails here, because two missing
            // bodies would otherwise compare as equal. Adding a column to that query moves these
            // positions.
            if (values.first() == QLatin1String("TRIGGER")) {
                EXPECT_FALSE(values.at(5).isEmpty()) << "no compiled body for " << values.at(1).toStdString();
                values.last() = layoutFree(values.last());
            }
            rows << values.join(QLatin1Char('|'));
        }
    }
    transaction.commit();
    // Sorting removes the influence of the order in which the objects were made, which differs
    // between a database built by the chain and one built directly.
    rows.sort();
    return rows;
}

// The fixed rows that the schema brings with it.
QStringList fixedRowsOf(fb::Connection& connection)
{
    // VERSION is among these rows, so two databases compare as equal only when they also store the
    // same version.
    static const char* const kQueries[] = {
        "select VERSION from DATABASE_VERSION",
        "select SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", FORMULA from SCORESET order by SCORESETNO",
        "select GENDER from T_GENDERS order by GENDER",
        "select PLACE from T_EDIT_MEDAL_TAKEN order by PLACE",
        "select SERIESNO, NAME from SERIES",
    };
    QStringList rows;
    fb::Transaction transaction(connection, fb::TxParams::view());
    transaction.start();
    for (const char* sql : kQueries) {
        fb::Query query(transaction, QString::fromLatin1(sql));
        for (query.first(); !query.eof(); query.next()) {
            QStringList values;
            for (int i = 0; i < query.fieldCount(); ++i)
                values << query.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
    }
    transaction.commit();
    return rows;
}

// One-sided difference: the rows of a that b lacks, in the order of a. An empty result says
// nothing about extra rows in b, so the schema tests call it both ways. For a = {x, y} and b = {y,
// z} it gives {x}, and with the arguments swapped {z}.
QStringList minus(const QStringList& a, const QStringList& b)
{
    // Both ends of the range come from the same list, and the set makes each lookup cheap for
    // schemas of more than a thousand rows.
    const QSet<QString> other(b.begin(), b.end());
    QStringList out;
    for (const QString& row : a)
        if (!other.contains(row))
            out << row;
    return out;
}

// Builds the text of error box 1176 for a step that could not be applied. The version is that of
// the failing step, while stored is the last version that was committed, or empty when the
// database has no version row. The MPFL in the text is the prefix set in SetUp(), so a test that
// changes the prefix cannot use this text as it is.
QString failureText(const QString& version, const QString& description, const QString& stored, const QString& dbs)
{
    return QStringLiteral("Updating of This structure to version MPFL:") + version + QStringLiteral(" abandoned.") + CR
        + CR + QStringLiteral("Could not perform the update") + CR + description + CR
        + QStringLiteral("Please call support: ") + xSupport()->phone + QStringLiteral(": ") + CR + CR
        + QStringLiteral("The database version was left at ") + stored + CR + CR + QStringLiteral("The database is") + CR
        + dbs;
}

// Fixture for tests that run either single steps or the whole chain. By default the steps work on
// the test's own database, which already has the finished schema; setVersion() then merely
// pretends that it is older. Tests that need the real path from nothing call
// connectEmptyDatabase() first and look at that database through a connection of their own.
class Chain : public DbTest {
protected:
    // The base fixture comes first; the prefix and the split routine are then set for the steps
    // that the tests run.
    void SetUp() override
    {
        DbTest::SetUp();
        ZSetCheckingAppOrMdlPrefix(QStringLiteral("MPFL"));
        // The record repair of the chain needs a split of item codes; these databases hold no records.
        ZSetItemSplitCalc([](const QString&, TRecordCalcFields&) { return true; });
    }
    // The prefix and the split routine are set through free functions and do not belong to this
    // object, so they are put back before the base fixture closes down. Otherwise the next test
    // would start with them.
    void TearDown() override
    {
        ZSetItemSplitCalc({});
        ZSetCheckingAppOrMdlPrefix(QString());
        DbTest::TearDown();
    }
    // The list of the field rules that the chain shows on its way from an empty database.
    void takeFieldRulesList()
    {
        // Takes the popup off the dialogs' record, so a test must call this before it takes a
        // later popup, such as the one for a failed statement.
        const test::ShownPopup listed = takePopup();
        EXPECT_EQ(listed.caption, "Info: Invalid fields in tables");
        EXPECT_EQ(listed.lines.size(), 48);
    }
    // Changes the stored number and nothing else: the tables stay as they are, so a real step run
    // afterwards can meet objects that already exist. It needs the row in DATABASE_VERSION to be
    // there, since it is an update and not an insert.
    void setVersion(const QString& version)
    {
        poke(QStringLiteral("update DATABASE_VERSION set VERSION = :V"), {{QStringLiteral("V"), version}});
    }
    // Reads the first value of any select as a number, so it also serves for a column length; a
    // null or a text that is no number gives 0.
    int count(const QString& sql) { return peek(sql).toInt(); }
    // Connects the core module to a new, empty database beside the test's one.
    QString connectEmptyDatabase()
    {
        const QString emptyPath = dir.filePath(QStringLiteral("chain.fdb"));
        // The connection that made the file is closed at once; the core module opens the file
        // itself below.
        createEmptyDatabase(QStringLiteral("chain.fdb"))->close();
        // The module is freed and created anew so that it starts without the connection to the
        // test's database.
        ZCoreDbsFree();
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a function that returns a string.
        EXPECT_TRUE(ZCoreDbsCreate());
        const dbschema::Login login = dbschema::loginFromEnvironment();
        dmdCoreDbs()->dbsCore.open(emptyPath, login.user, login.password);
        return emptyPath;
    }
};

// Checks the list of steps without running one. The order and the number format tested here are
// what the other tests rely on when they compare versions as text.
TEST_F(Chain, TheStepsAreListedInOrderWithTheirDescriptions)
{
    const std::vector<TChainStepInfo> steps = ZMakeTablesSteps();
    // ASSERT, since front() and back() below must not be called on an empty list.
    ASSERT_EQ(steps.size(), 498u);
    EXPECT_EQ(steps.front().version, "2.091");
    EXPECT_EQ(steps.front().description, "Add WindSpeed");
    EXPECT_EQ(steps.back().version, "2.857");
    EXPECT_EQ(steps.back().description, "Schduler: T_SCHED_PROGRAM.TRACK_TYPE to varchar(10)");
    QStringList versionOnly;
    std::map<QString, QString> byVersion;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) {
            // Strictly smaller, so the list is ascending and holds no version twice.
            EXPECT_LT(QString::compare(steps[i - 1].version, steps[i].version), 0) << steps[i].version.toStdString();
        }
        // Three digits after the point make text comparison valid; with a free width "2.99" would
        // sort after "2.100".
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^2\\.\\d{3}$")).match(steps[i].version).hasMatch());
        // These steps have no statements of their own and just raise the stored version. Their
        // list is compared in full, so a step that loses its routine, or gains one, is noticed.
        if (steps[i].empty)
            versionOnly << steps[i].version;
        byVersion[steps[i].version] = steps[i].description;
    }
    EXPECT_EQ(versionOnly.join(QLatin1Char(' ')),
              "2.249 2.390 2.391 2.577 2.593 2.635 2.642 2.669 2.708 2.709 2.775 2.797 2.849");
    // Descriptions with unusual quotes, spacing or spelling, compared character by character: the
    // stray quote in 2.752 and the blank at the end of 2.762 are part of the expected text.
    const std::pair<const char*, const char*> texts[] = {
        {"2.098", "Use new \"Calculated\" field"},
        {"2.112", "Drop old \"Calculated\" field"},
        {"2.180", "League=0"},
        {"2.184", "Fill EditPlaces:  !! THIS MAY TAKE A FEW SECONDS !!"},
        {"2.751", "New setting: \"Has DemoGraphics\""},
        {"2.752", "Drop 2752\""},
        {"2.753", "New setting: \"Athlete Has DemoGraphics\""},
        {"2.762", "Dummy table for ibx IBDataset.Refresh "},
        {"2.829", "Recordsets for Masters."},
        {"2.840", "Temp DrawSummary: drop \"ROUND\"."},
    };
    for (const auto& [version, text] : texts)
        EXPECT_EQ(byVersion[QLatin1String(version)], QLatin1String(text)) << version;
}

// Two ways must lead to one schema: the chain run over an empty file, and the finished database
// that the base fixture provides. A new step therefore also needs its change in the schema of the
// database tool, and the other way round.
TEST_F(Chain, AnEmptyDatabaseEndsWithTheSchemaOfTheDatabaseTool)
{
    const QString chainPath = connectEmptyDatabase();
    // The announcement has to be expected before the check runs, because the check shows it and
    // then goes straight on to the upgrade.
    dialogs.expect(QStringLiteral("The database is outdated and will now be upgraded!"));
    EXPECT_TRUE(ZCheckDatabaseVersion(QStringLiteral("MPFL")));
    takeFieldRulesList();
    EXPECT_EQ(ZCheckingAppOrMdlPrefix(), "MPFL");
    EXPECT_EQ(ZGetDatabaseVersion(), "2.857");
    bool checking = false;
    // Searches all recorded windows, since the progress window of the check is one among many that
    // the chain opens.
    for (const ui::WindowEvent& event : dialogs.windows())
        checking = checking || event.caption == QLatin1String("Checking the version of the database");
    EXPECT_TRUE(checking);

    fb::Connection chainDb;
    const dbschema::Login login = dbschema::loginFromEnvironment();
    // A separate connection, opened after the upgrade, reads what was really committed and not
    // what the module's own transactions might still see.
    chainDb.open(chainPath, login.user, login.password);
    const QStringList fromChain = schemaOf(chainDb);
    const QStringList fromTool = schemaOf(other());
    // Guards the two comparisons below: if the queries returned nothing, both differences would be
    // empty and the test would pass without comparing anything.
    EXPECT_GT(fromTool.size(), 1000);
    // The differences are compared as text with an empty string so that a failure prints the
    // missing rows themselves. Both directions are needed, as minus() sees one side only.
    EXPECT_EQ(minus(fromTool, fromChain).join(QLatin1Char('\n')).toStdString(), "") << "missing after the chain";
    EXPECT_EQ(minus(fromChain, fromTool).join(QLatin1Char('\n')).toStdString(), "") << "left over by the chain";
    EXPECT_EQ(fixedRowsOf(chainDb), fixedRowsOf(other()));
    chainDb.close();

    // Up to date now: checking passes without a step, applying again reports the caller's mistake.
    EXPECT_TRUE(ZCheckDatabaseVersion(QStringLiteral("MPFL")));
    // Applying a chain with nothing left to do raises error 423099 but still returns true, because
    // the database is at the wanted version.
    dialogs.expectError(423099);
    EXPECT_TRUE(ZMakeTablesChain(kUpdtApply));
    EXPECT_TRUE(dialogs.allUsed());
}

// An object of the database that the chain drops: older than the chain (created empty) or made by
// the step of created; gone from the step of dropped on.
struct DroppedObject {
    const char* kind;  // TABLE, INDEX, COLUMN (TABLE.COLUMN) or TRIGGER
    const char* name;
    const char* created;
    const char* dropped;
};

// Each row claims a half-open life span. STATION, for instance, is made by 2.163, is still there
// after the step before 2.272 and is gone once 2.272 has run. The order of the rows does not
// matter, as the test sorts the stops itself. A step that drops a further object should get a row
// here, with an empty created if the object is older than the first step.
const DroppedObject kDroppedObjects[] = {
    {"TABLE", "T_SCHED_ATHLETE", "", "2.271"},
    {"TABLE", "T_SCHED_STATION", "", "2.271"},
    {"TABLE", "T_SCHED_BAND", "", "2.271"},
    {"TABLE", "ITEM", "", "2.522"},
    {"TABLE", "ITEM_STANDARD", "", "2.522"},
    {"TABLE", "SCOREPERF", "", "2.522"},
    {"TABLE", "T_AWOL_PART", "", "2.688"},
    {"TABLE", "EDIT_PROG_REC", "", "2.770"},
    {"TABLE", "EIF_JOIN", "", "2.805"},
    {"TABLE", "STATION", "2.163", "2.272"},
    {"TABLE", "STATION_PERF", "2.163", "2.272"},
    {"TABLE", "T_CLASH_PROGRAM", "2.230", "2.275"},
    {"TABLE", "T_CLASH_PART", "2.230", "2.275"},
    {"TABLE", "T_CLASH", "2.230", "2.275"},
    {"TABLE", "EDRO2003_PERF1000", "2.253", "2.255"},
    {"TABLE", "CDCT_STTN_SETUP", "2.272", "2.315"},
    {"TABLE", "CDCT_STTN_PERF", "2.272", "2.327"},
    {"TABLE", "CDCT_SETUP_POINT", "2.315", "2.334"},
    {"TABLE", "CDCT_STTN_TOOL_SETUP", "2.325", "2.334"},
    {"TABLE", "CDCT_PERF", "2.327", "2.334"},
    {"TABLE", "CDCT_STTN_TOOL", "2.325", "2.338"},
    {"TABLE", "TEMP_ITEM", "2.364", "2.366"},
    {"TABLE", "LOOKUP_TEAM", "2.379", "2.396"},
    {"TABLE", "LOOKUP_RCST", "2.381", "2.396"},
    {"TABLE", "GAI_TEAM", "2.396", "2.402"},
    {"TABLE", "CDCT_SURVEY", "2.334", "2.626"},
    {"TABLE", "CDCT_SURVEY_POINT", "2.334", "2.626"},
    {"TABLE", "CDCT_PERFORMANCE", "2.334", "2.632"},
    {"TABLE", "T_DBG_PASS", "2.764", "2.765"},
    {"TABLE", "TT_RANK", "2.663", "2.796"},
    {"TABLE", "TMTC_RACE", "2.787", "2.799"},
    {"TABLE", "TMTC_RANK", "2.787", "2.799"},
    {"INDEX", "T_SCHED_BAND_STATION_PIT", "", "2.271"},
    {"INDEX", "T_SCHED_BAND_BAND", "", "2.271"},
    {"INDEX", "ATHLETE_ATHLETENO", "", "2.430"},
    {"INDEX", "ATHLETE_MEET_AGE", "", "2.761"},
    {"INDEX", "EIF_JOIN_PROGRAM", "", "2.805"},
    {"INDEX", "EIF_JOIN_RANK_PLACE", "", "2.805"},
    {"INDEX", "EIF_JOIN_RANK_ATH", "", "2.805"},
    {"INDEX", "SCHED_UNDO_BATCH", "2.318", "2.531"},
    {"INDEX", "SCHED_UNDO_UNDONE", "2.318", "2.531"},
    {"INDEX", "TT_RACE_SEQ", "2.663", "2.795"},
    {"INDEX", "TT_RANK_LANE", "2.663", "2.750"},
    {"INDEX", "TT_RANK_PLACE", "2.663", "2.795"},
    {"INDEX", "TT_RANK_ATH_OR_LANE", "2.750", "2.795"},
    {"INDEX", "ATHLETE_MEET", "2.757", "2.758"},
    {"INDEX", "T_DEBUG_MARK_NO_TYPE", "2.766", "2.781"},
    {"INDEX", "TMTC_RANK_PLACE", "2.787", "2.798"},
    {"INDEX", "TMTC_RANK_ATH_OR_LANE", "2.787", "2.798"},
    {"INDEX", "TMTC_RACE_SEQ_HEAT", "2.789", "2.798"},
    {"COLUMN", "MEETING.COMP_PLACEPOINTS_IS_MIXED", "", "2.145"},
    {"COLUMN", "MEETING.IS_WORK_COPY", "", "2.359"},
    {"COLUMN", "MEETING.GRADE_NOT_AGE", "2.166", "2.362"},
    {"COLUMN", "MEETING.PERFHIST_AVG_NOT_BEST", "2.557", "2.561"},
    {"COLUMN", "MEETING.BOTH_TEAMS", "2.736", "2.752"},
    {"COLUMN", "MEETING.HAS_DEMOGRAPHICS", "2.751", "2.752"},
    {"COLUMN", "MYEVENT.NOT_CALCULATED_YET", "", "2.112"},
    {"COLUMN", "MYEVENT.T_1ST_ROUND", "2.111", "2.113"},
    {"COLUMN", "MYEVENT.T_CLASS_TYPE", "2.715", "2.724"},
    {"COLUMN", "MYEVENT.T_AGE_TYPE", "2.715", "2.724"},
    {"COLUMN", "MYEVENT.T_ITEM_GEN", "2.715", "2.724"},
    {"COLUMN", "PROGRAM.HAS_RESULTS", "", "2.112"},
    {"COLUMN", "PROGRAM.GAI_WIND_STATUS", "2.435", "2.440"},
    {"COLUMN", "ATHLETE.LOOKUP_TEAMABRV", "2.379", "2.396"},
    {"COLUMN", "ATHLETE.LOOKUP_RCSTABRV", "2.381", "2.396"},
    {"COLUMN", "ATHLETE.GAI_ID_TYPE", "2.435", "2.440"},
    {"COLUMN", "ATHLETE.GAI_ID_STATUS", "2.435", "2.440"},
    {"COLUMN", "ATHLETE.GAI_HAS_DOCS", "2.435", "2.440"},
    {"COLUMN", "ATHLETE.T_GAI_TOP_RANK", "2.435", "2.440"},
    {"COLUMN", "ATHLETE.DID_NOT_CALL", "", "2.633"},
    {"COLUMN", "RACE.ELEC_IGNORE_MANL", "", "2.100"},
    {"COLUMN", "RACE.FINAL_IGNORE_MANL", "", "2.100"},
    {"COLUMN", "PERF_HIST.PERF_STATUS", "", "2.560"},
    {"COLUMN", "TT_RACE.OLD_NO", "2.663", "2.696"},
    {"TRIGGER", "TRIGGER_EDIT_PROG_REC_INSERT", "", "2.769"},
    {"TRIGGER", "TRIGGER_EDIT_PROG_REC_DELETE", "", "2.769"},
    {"TRIGGER", "TRIGGER_RACE_UPDATED", "", "2.769"},
    {"TRIGGER", "TRIGGER_RESULTS_RELEASED", "2.245", "2.601"},
    {"TRIGGER", "TRIGGER_RACE_DONE", "2.600", "2.794"},
};

// Whether the object is in the database.
bool objectExists(fb::Connection& connection, const DroppedObject& object)
{
    const QString kind = QLatin1String(object.kind);
    const QString name = QLatin1String(object.name);
    QString sql;
    // Three of the four kinds need just the name; the column branch replaces these parameters
    // because its statement has two.
    fb::Params params{{QStringLiteral("NAME"), name}};
    if (kind == QLatin1String("TABLE")) {
        sql = QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = :NAME");
    } else if (kind == QLatin1String("INDEX")) {
        sql = QStringLiteral("select count(*) from rdb$indices where rdb$index_name = :NAME");
    } else if (kind == QLatin1String("TRIGGER")) {
        sql = QStringLiteral("select count(*) from rdb$triggers where rdb$trigger_name = :NAME");
    } else {
        // A column name is unique only within its table, so both parts are bound:
        // MEETING.IS_WORK_COPY is split at the point into TABLE = MEETING and NAME = IS_WORK_COPY.
        sql = QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = :TABLE "
                             "and rdb$field_name = :NAME");
        params = {{QStringLiteral("TABLE"), name.section(QLatin1Char('.'), 0, 0)},
                  {QStringLiteral("NAME"), name.section(QLatin1Char('.'), 1)}};
    }
    // A new transaction for every call, so that it sees what the chain has committed through its
    // own connection up to now. One kept open over several stops could go on showing an older
    // state.
    fb::Transaction transaction(connection, fb::TxParams::view());
    transaction.start();
    // A count gives exactly one row, also when the object is absent, so value(0) can be read
    // without testing for the end.
    const fb::Query query(transaction, sql, params);
    const bool exists = query.value(0).toInt() > 0;
    transaction.commit();
    return exists;
}

// Walks the chain in short stretches and checks all objects at each stop, so an object that
// appears too early, vanishes too early or lingers is caught with the version at which it
// happened. The stops just before a drop matter most: without them an object dropped some steps
// too soon would go unnoticed.
TEST_F(Chain, EveryObjectTheChainDropsLivesFromItsMakingToItsStep)
{
    const QString chainPath = connectEmptyDatabase();
    fb::Connection chainDb;
    const dbschema::Login login = dbschema::loginFromEnvironment();
    chainDb.open(chainPath, login.user, login.password);

    // The stops: before the first step, and where each object is made, the step before its drop and
    // its drop.
    const std::vector<TChainStepInfo> steps = ZMakeTablesSteps();
    // Searches the list, because the numbers have gaps: from 2.091 to 2.857 there are 767 numbers
    // but 498 steps, so subtracting one could name a version that no step has. The list is
    // ascending, which makes the last smaller version the nearest one.
    const auto stepBefore = [&steps](const QString& version) {
        QString before;
        for (const TChainStepInfo& step : steps)
            if (QString::compare(step.version, version) < 0)
                before = step.version;
        return before;
    };
    // The set sorts the stops and removes duplicates, and the chain can only go upwards, so the
    // loop depends on that order. 2.090 lies below the first listed step, 2.091; at that stop the
    // objects with an empty created must already exist.
    std::set<QString> stops{QStringLiteral("2.090")};
    for (const DroppedObject& object : kDroppedObjects) {
        if (*object.created)
            stops.insert(QLatin1String(object.created));
        stops.insert(stepBefore(QLatin1String(object.dropped)));
        stops.insert(QLatin1String(object.dropped));
    }
    // The list of field rules appears once, on the way past 2.301, and is taken at the first stop
    // that reaches this version. Trying to take it again at later stops would find no such popup.
    bool rulesListed = false;
    for (const QString& stop : stops) {
        SCOPED_TRACE(stop.toStdString());
        // ASSERT, because every stop builds on the one before it; after a failure the checks that
        // follow would mean nothing.
        ASSERT_TRUE(ZMakeTablesChainTo(stop));
        if (!rulesListed && QString::compare(stop, QStringLiteral("2.301")) >= 0) {
            takeFieldRulesList();
            rulesListed = true;
        }
        for (const DroppedObject& object : kDroppedObjects) {
            // An empty created sorts before any version, so those objects are expected from the
            // first stop on. For TT_RANK_LANE, made by 2.663 and dropped by 2.750, the result is
            // true at 2.663 and at the step before 2.750, and false at 2.750 itself.
            const bool expected = QString::compare(QLatin1String(object.created), stop) <= 0
                                  && QString::compare(stop, QLatin1String(object.dropped)) < 0;
            EXPECT_EQ(objectExists(chainDb, object), expected) << object.kind << ' ' << object.name;
        }
    }
    EXPECT_EQ(ZGetDatabaseVersion(), *stops.rbegin());
    chainDb.close();
}

// Lets a real step fail in the middle of a full run and shows that the steps before it stay
// committed. Once the obstacle is gone, a second run starts at the failed step and still reaches
// the same schema as an undisturbed one.
TEST_F(Chain, AnUpgradeThatBrokeOffResumesAtTheStepThatFailed)
{
    const QString chainPath = connectEmptyDatabase();
    fb::Connection chainDb;
    const dbschema::Login login = dbschema::loginFromEnvironment();
    chainDb.open(chainPath, login.user, login.password);
    // A table in the way of the step that makes it (after the error marks have their table).
    {
        // Committed in a transaction of its own, so that the table is in the way for the module's
        // connection as well.
        fb::Transaction transaction(chainDb, fb::TxParams::modify());
        transaction.start();
        fb::execute(transaction, QStringLiteral("create table T_CATEGORIES (CATEGORY INTEGER)"));
        transaction.commit();
    }
    // Checking reports false because steps are outstanding; it runs none of them.
    EXPECT_FALSE(ZMakeTablesChain(kUpdtCheck));
    dialogs.expectErrorBox(1176,
                         failureText(QStringLiteral("2.827"), QStringLiteral("Create temporary Categories for printing medals."),
                                       QStringLiteral("2.826"), ZCurrentDbsName()));
    EXPECT_FALSE(ZMakeTablesChain(kUpdtApply));
    // The popups are taken in the order in which they appeared: the list of field rules from early
    // in the chain, then the statement that failed at 2.827.
    takeFieldRulesList();
    takePopup();  // the failed statement
    EXPECT_EQ(ZGetDatabaseVersion(), "2.826");

    {
        fb::Transaction transaction(chainDb, fb::TxParams::modify());
        transaction.start();
        fb::execute(transaction, QStringLiteral("drop table T_CATEGORIES"));
        transaction.commit();
    }
    // This run begins at 2.827, long after the step that lists the field rules, so there is no
    // such popup to take this time.
    EXPECT_TRUE(ZMakeTablesChain(kUpdtApply));
    EXPECT_EQ(ZGetDatabaseVersion(), "2.857");
    // The finished schema must not show any trace of the failed attempt: no object missing in the
    // first direction, none left over in the second.
    EXPECT_EQ(minus(schemaOf(other()), schemaOf(chainDb)).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(minus(schemaOf(chainDb), schemaOf(other())).join(QLatin1Char('\n')).toStdString(), "");
    chainDb.close();
}

// Uses the finished database with its version set back, so the steps from 2.821 on run against
// tables that are already complete. That makes 2.822 collide with an existing index without any
// preparation.
TEST_F(Chain, AFailingStepStopsTheChainAtTheLastGoodVersion)
{
    setVersion(QStringLiteral("2.820"));
    EXPECT_FALSE(ZMakeTablesChain(kUpdtCheck));
    EXPECT_EQ(ZGetDatabaseVersion(), "2.820");

    // 2.821 goes through; 2.822 makes an index that this database has already.
    dialogs.expectErrorBox(1176,
                         failureText(QStringLiteral("2.822"), QStringLiteral("Create index Athlete.Meeting."),
                                       QStringLiteral("2.821"), ZCurrentDbsName())
                         + CR + CR);
    EXPECT_FALSE(ZMakeTablesChain(kUpdtApply));
    // The index name may stand in the text of the popup or in its list of lines, so either place
    // is accepted.
    const test::ShownPopup failed = takePopup();
    EXPECT_TRUE(failed.text.contains(QStringLiteral("ATHLETE_MEETING"))
                || failed.lines.join(QLatin1Char(' ')).contains(QStringLiteral("ATHLETE_MEETING")));
    // 2.821 was committed on its own before 2.822 began, so the failure takes nothing back from
    // it. The version is read from outside the module, which proves the commit.
    EXPECT_EQ(peek(QStringLiteral("select VERSION from DATABASE_VERSION")).toString(), "2.821");
    // A batch transaction left active after a failure would carry its statements into the next
    // step.
    EXPECT_FALSE(dmdCoreDbs()->oTscBatch.isActive());
}

// Drives the step runner directly with a made-up step, which keeps its bookkeeping apart from the
// content of the real chain.
TEST_F(Chain, TheRunnerChecksSkipsAndRecordsSteps)
{
    setVersion(QStringLiteral("2.850"));
    // Counts the runs of the routine; the return value alone cannot tell a step that was skipped
    // from one that was run, as both give true.
    int calls = 0;
    const auto step = [&] {
        ++calls;
        return ZSqlBatchExec(QStringLiteral("insert into T_GENDERS (GENDER) values ('X')"));
    };
    // Checking never runs the routine; a step the database has counts as done.
    EXPECT_FALSE(ZUpdtDbStrucStep(QStringLiteral("TBL"), QStringLiteral("2.851"), step, QStringLiteral("d"), kUpdtCheck));
    // With 2.850 stored, 2.850 itself and 2.849 count as done, whether the runner is checking or
    // applying.
    EXPECT_TRUE(ZUpdtDbStrucStep(QStringLiteral("TBL"), QStringLiteral("2.850"), step, QStringLiteral("d"), kUpdtCheck));
    EXPECT_TRUE(ZUpdtDbStrucStep(QStringLiteral("TBL"), QStringLiteral("2.849"), step, QStringLiteral("d"), kUpdtApply));
    EXPECT_EQ(calls, 0);

    // Applied: the statements and the version are committed together.
    EXPECT_TRUE(ZUpdtDbStrucStep(QStringLiteral("TBL"), QStringLiteral("2.851"), step, QStringLiteral("Add gender X"),
                                 kUpdtApply));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(peek(QStringLiteral("select VERSION from DATABASE_VERSION")).toString(), "2.851");
    EXPECT_EQ(count(QStringLiteral("select count(*) from T_GENDERS where GENDER = 'X'")), 1);

    // The wait window showed the description while the step ran.
    bool shown = false;
    // The windows are searched afterwards, as the wait window is already closed when the runner
    // returns.
    for (const ui::WindowEvent& event : dialogs.windows())
        shown = shown
            || (event.kind == ui::WindowKind::Wait && event.action == ui::WindowAction::Open
                && event.caption == QLatin1String("Add gender X"));
    EXPECT_TRUE(shown);
}

// The routine first inserts a row and then returns false, so the test can see that the insert is
// taken back along with the version. Both kinds of prefix go through the same checks and differ
// only in the wording of the message.
TEST_F(Chain, AFailedStepIsRolledBackAndReported)
{
    setVersion(QStringLiteral("2.850"));
    struct Case {
        const char* name;
        QString prefix;
        bool systemRecords;
    };
    // Both cases can use step 2.851, because the first one must leave the version at 2.850; if it
    // did not, the second would be skipped as already done.
    for (const Case& c : {Case{"schema", QStringLiteral("TBL"), false}, Case{"records", QStringLiteral("SYS"), true}}) {
        SCOPED_TRACE(c.name);
        const auto step = [] {
            // The result of the insert is ignored on purpose: the step has to fail because of its
            // return value and not because of a bad statement.
            ZSqlBatchExec(QStringLiteral("insert into T_GENDERS (GENDER) values ('X')"));
            return false;
        };
        QString text = failureText(QStringLiteral("2.851"), QStringLiteral("Step one"), QStringLiteral("2.850"), ZCurrentDbsName());
        if (c.systemRecords)
            text.replace(QStringLiteral("This structure"), QStringLiteral("This system records"));
        dialogs.expectErrorBox(1176, text + CR + CR);
        EXPECT_FALSE(ZUpdtDbStrucStep(c.prefix, QStringLiteral("2.851"), step, QStringLiteral("Step one"), kUpdtApply));
        EXPECT_EQ(count(QStringLiteral("select count(*) from T_GENDERS where GENDER = 'X'")), 0);
        EXPECT_EQ(peek(QStringLiteral("select VERSION from DATABASE_VERSION")).toString(), "2.850");
        EXPECT_FALSE(dmdCoreDbs()->oTscBatch.isActive());
    }
}

// Without a row in DATABASE_VERSION no version can be recorded, although the step itself succeeds.
// The runner must then undo the step too, or it would be run again next time on a database that
// already has its changes.
TEST_F(Chain, AVersionUpdateThatChangesNoRowFailsTheStep)
{
    poke(QStringLiteral("delete from DATABASE_VERSION"));
    const auto step = [] { return ZSqlBatchExec(QStringLiteral("insert into T_GENDERS (GENDER) values ('X')")); };
    // Two boxes in this order: first the update that should have changed one row and changed none,
    // then the abandoned step. The version in the second text is empty because none is stored.
    dialogs.expectErrorBox(529098, QStringLiteral("Not 1 affected, but 0"));
    dialogs.expectErrorBox(1176,
                         failureText(QStringLiteral("2.851"), QStringLiteral("Step"), QString(), ZCurrentDbsName()));
    EXPECT_FALSE(ZUpdtDbStrucStep(QStringLiteral("TBL"), QStringLiteral("2.851"), step, QStringLiteral("Step"), kUpdtApply));
    EXPECT_EQ(count(QStringLiteral("select count(*) from T_GENDERS where GENDER = 'X'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from DATABASE_VERSION")), 0);
}

// An exception is not turned into a false result: it reaches the caller, but only after the batch
// has been rolled back. The checks after it therefore find neither the row, nor a new version, nor
// an open transaction.
TEST_F(Chain, AnExceptionInAStepLeavesNothingCommitted)
{
    setVersion(QStringLiteral("2.850"));
    // The return type is written out because the body has no return statement; without it the
    // lambda would return void.
    const auto step = []() -> bool {
        ZSqlBatchExec(QStringLiteral("insert into T_GENDERS (GENDER) values ('X')"));
        throw fb::Error(QStringLiteral("broken"));
    };
    EXPECT_THROW(ZUpdtDbStrucStep(QStringLiteral("TBL"), QStringLiteral("2.851"), step, QStringLiteral("Step"), kUpdtApply),
                 fb::Error);
    EXPECT_FALSE(dmdCoreDbs()->oTscBatch.isActive());
    EXPECT_EQ(count(QStringLiteral("select count(*) from T_GENDERS where GENDER = 'X'")), 0);
    EXPECT_EQ(peek(QStringLiteral("select VERSION from DATABASE_VERSION")).toString(), "2.850");
}

// Clears the prefix that SetUp() has set. The missing prefix is reported as an error, yet it does
// not stop the step, so the version still goes up.
TEST_F(Chain, AnEmptyModuleIsReportedAndTheStepStillRuns)
{
    ZSetCheckingAppOrMdlPrefix(QString());
    setVersion(QStringLiteral("2.850"));
    dialogs.expect(QStringLiteral("ZError:6142  Empty module") + CR
                       + QStringLiteral("It must be set in CoreMakeTables.ZCheckDatabaseVersion :") + CR
                       + QStringLiteral("ZUpdtDbStruc._sCheckingAppOrMdlPrefix := sCheckingAppOrMdlPrefix;") + CR + CR
                       + QStringLiteral("! PLEASE ! report this error to ") + xSupport()->phone + QStringLiteral(" or ")
                       + xSupport()->email + CR + QStringLiteral("We want to prevent it from EVER happening !") + CR
                       + QStringLiteral("You are running ") + ZAppTitleAndVersion());
    // A routine that does nothing and returns true is enough for the version to be recorded, which
    // is how a step without statements works.
    EXPECT_TRUE(ZUpdtDbStrucStep(QStringLiteral("TBL"), QStringLiteral("2.851"), [] { return true; }, QStringLiteral("d"),
                                 kUpdtApply));
    EXPECT_EQ(ZGetDatabaseVersion(), "2.851");
}

// Changes a type by way of a helper column named ZZZZZZ, with one chain step for each stage. In
// Firebird a new column can be used by later statements only after its creation is committed, and
// the runner commits between two steps; a single step could not both add the column and fill it.
TEST_F(Chain, AColumnTypeChangesInTwoSteps)
{
    setVersion(QStringLiteral("2.850"));
    // The text 'abc' serves both halves of the test: it must survive the change to varchar(20),
    // and it cannot be converted when the target is integer.
    poke(QStringLiteral("insert into T_DUM (DUMNO, DUMNAME) values (1, 'abc')"));
    const auto stage = [](int n, const char* type) {
        // The inner lambda captures by value, because n and type no longer exist when the runner
        // calls it. The type stays a plain pointer, which holds here because the callers pass
        // literals.
        return [n, type] { return ZAlterColumnType(n, QStringLiteral("T_DUM"), QStringLiteral("DUMNAME"), QLatin1String(type)); };
    };
    EXPECT_TRUE(ZUpdtDbStrucStep(QStringLiteral("TBL"), QStringLiteral("2.851"), stage(1, "varchar(20)"), QStringLiteral("1"), kUpdtApply));
    EXPECT_TRUE(ZUpdtDbStrucStep(QStringLiteral("TBL"), QStringLiteral("2.852"), stage(2, "varchar(20)"), QStringLiteral("2"), kUpdtApply));
    EXPECT_EQ(peek(QStringLiteral("select DUMNAME from T_DUM where DUMNO = 1")).toString(), "abc");
    // Reads the length from the system tables, so the test proves the new definition and not just
    // that the old value still fits.
    EXPECT_EQ(count(QStringLiteral("select f.rdb$character_length from rdb$relation_fields rf join rdb$fields f "
                                   "on f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = 'T_DUM' "
                                   "and rf.rdb$field_name = 'DUMNAME'")),
              20);
    // The helper column must be gone after stage 2; if it stayed, the next change on this table
    // would fail when adding it again.
    EXPECT_EQ(count(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = 'T_DUM' "
                                   "and rdb$field_name = 'ZZZZZZ'")),
              0);

    // A copy that fails leaves both columns and fails its step.
    EXPECT_TRUE(ZUpdtDbStrucStep(QStringLiteral("TBL"), QStringLiteral("2.853"), stage(1, "integer"), QStringLiteral("3"), kUpdtApply));
    dialogs.expectError(1176);
    EXPECT_FALSE(ZUpdtDbStrucStep(QStringLiteral("TBL"), QStringLiteral("2.854"), stage(2, "integer"), QStringLiteral("4"), kUpdtApply));
    takePopup();  // the failed statement
    // Stage 1 keeps its own version, 2.853, so a later run would repeat stage 2 alone.
    EXPECT_EQ(ZGetDatabaseVersion(), "2.853");
    // Two rows mean that the old column and its helper both remain: the failed stage 2 was rolled
    // back as a whole, and the data in DUMNAME is not lost.
    EXPECT_EQ(count(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = 'T_DUM' "
                                   "and rdb$field_name in ('ZZZZZZ', 'DUMNAME')")),
              2);

    // Any other stage is reported and changes nothing.
    dialogs.expect(QStringLiteral("ZError:116598  Invalid nStage1or2 for stage for ZAlterColumnType: 3") + CR
                       + QStringLiteral("Alter T_DUM.DUMNAME type integer.") + CR + CR
                       + QStringLiteral("! PLEASE ! report this error to ") + xSupport()->phone + QStringLiteral(" or ")
                       + xSupport()->email + CR + QStringLiteral("We want to prevent it from EVER happening !") + CR
                       + QStringLiteral("You are running ") + ZAppTitleAndVersion());
    // Called directly and not through the runner, so no version is involved. A wrong stage is
    // reported but returns true, which means a step that passes one would count as done.
    EXPECT_TRUE(ZAlterColumnType(3, QStringLiteral("T_DUM"), QStringLiteral("DUMNAME"), QStringLiteral("integer")));
}

}  // namespace

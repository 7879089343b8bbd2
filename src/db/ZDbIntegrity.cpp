// Repairs of stored rows: the field rules, empty event descriptions and calculated record columns.
#include "db/ZDbIntegrity.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "frame/ZDateTime.h"
#include "frame/ZSysStl.h"
#include "frame/Zpopup.h"
#include "frame/Zprogres.h"
#include "frame/ui/ZPopupStl.h"

#include <QDate>
#include <algorithm>
#include <vector>

namespace {

// A rule picks rows by "(column condition)" and mends them with "set column<newValue>". The birth
// date rule compares dates and is worked out row by row instead.
struct TFieldRule {
    const char* table;
    const char* column;
    const char* condition;
    const char* newValue;
    bool birthDate = false;
};

// Only performances that are wholly blank are cleared; a text with blanks inside keeps its value.
#define BLANK_PERFORMANCE "like ' %' and trim(PERFORMANCE)=''"

const std::vector<TFieldRule>& fieldRules()
{
    static const std::vector<TFieldRule> rules{
        {"MEETING", "DAY_COUNT", "is null", "=1"},
        {"MEETING", "DAY_COUNT", "=0", "=1"},
        {"MYEVENT", "N_ATHLON", "is null", "=0"},
        {"MYEVENT", "FINAL_NOT_RUN", "is null", "=0"},
        {"MYEVENT", "NO_ENTRIES", "is null", "=0"},
        {"MYEVENT", "HEATFORMAT", "is null", "=''"},
        {"MYEVENT", "C_SEQ", "is null", "=0"},
        {"MYEVENT", "SELECTED", "is null", "=''"},
        {"MYEVENT", "C_SELECTEDEDIT", "is null", "=''"},
        {"MYEVENT", "EXCLUDEPOINTS", "is null", "=''"},
        {"MYEVENT", "SET_TWO_COUNT", "is null", "=0"},
        {"MYEVENT", "C_DAY_SEQ", "is null", "=1"},
        {"MYEVENT", "C_DAY_SEQ", "=0", "=1"},
        {"PROGRAM", "WIND_SPEED", "is null", "=''"},
        {"PROGRAM", "RANDOMDRAW", "is null", "=''"},
        {"PROGRAM", "SEQ", "is null", "=0"},
        {"PROGRAM", "DAY_SEQ", "is null", "=1"},
        {"PROGRAM", "DAY_SEQ", "=0", "=1"},
        {"PROGRAM", "RESULTS_RELEASED", "is null", "=0"},
        {"PROGRAM", "RESULTS_REVISION", "is null", "=0"},
        {"PROGRAM", "DRAW_RELEASED", "is null", "=0"},
        {"PROGRAM", "DRAW_REVISION", "is null", "=0"},
        {"TPLTPROGRAM", "DAY_SEQ", "is null", "=1"},
        {"TPLTPROGRAM", "DAY_SEQ", "=0", "=1"},
        {"HEATPART", "DISQ_STATUS", "is null", "=0"},
        {"HEATPART", "PERFORMANCE", "is null", "=''"},
        {"HEATPART", "PERFORMANCE", BLANK_PERFORMANCE, "=''"},
        {"HEATPART", "PLACE", "is null", "=0"},
        {"HEATPART", "E_PLACE", "is null", "=0"},
        {"HEATPART", "LANE", "is null", "=0"},
        {"PARTICIPATE", "DISQ_STATUS", "is null", "=0"},
        {"PARTICIPATE", "PERFORMANCE", "is null", "=''"},
        {"PARTICIPATE", "PERFORMANCE", BLANK_PERFORMANCE, "=''"},
        {"PARTICIPATE", "PLACE", "is null", "=0"},
        {"PARTICIPATE", "E_PLACE", "is null", "=0"},
        {"PARTICIPATE", "LANE", "is null", "=0"},
        {"ATHLETE", "N_ATHLON", "is null", "=0"},
        {"ATHLETE", "FIRSTNAME", "is null", "=''"},
        {"ATHLETE", "BIRTHDATE", nullptr, "=null", true},
        {"ATHLETE", "NUMBER", "='0'", "=''"},
        {"PLACEPOINT", "LEAGUE", "is null", "=0"},
        {"TEAM", "LEAGUE", "is null", "=0"},
        {"T_MANUAL_DRAW", "THIS_LANE", "is null", "=0"},
        {"RACE", "ELEC_USE_PLACING", "<0", "=0"},
        {"RACE", "ELEC_USE_PLACING", "is null", "=0"},
        {"RACE", "FINAL_USE_PLACING", "<0", "=0"},
        {"RACE", "FINAL_USE_PLACING", "is null", "=0"},
    };
    return rules;
}

#undef BLANK_PERFORMANCE

const QString kDescriptionCondition = QStringLiteral("(DESCRIPTION='')or(DESCRIPTION='0')");

TItemSplitCalc& itemSplitCalc()
{
    static TItemSplitCalc split;
    return split;
}

// The athletes whose stored birth date, read as a date, lies less than 1000 days before today.
// Texts that are no date are left alone.
std::vector<int> recentlyBornAthletes(bool& ok)
{
    std::vector<int> athletes;
    const QDate cutoff = ZFromDateTime(ZNow()).date().addDays(-1000);
    ZQuery query = ZQryViewCreate(QStringLiteral("select ATHLETENO,BIRTHDATE from ATHLETE where BIRTHDATE is not null"),
                                  false, false);
    ok = ZQryOpen(*query, true);
    if (ok) {
        for (query->first(); !query->eof(); query->next()) {
            const QDate born = QDate::fromString(query->asString(QStringLiteral("BIRTHDATE")).trimmed(),
                                                 QStringLiteral("yyyy/M/d"));
            if (born.isValid() && born > cutoff)
                athletes.push_back(query->asInt(QStringLiteral("ATHLETENO")));
        }
        ZQryClose(*query);
    }
    ZQryFree(query);
    return athletes;
}

// Where mending writes: inside the started modify transaction, where a failure undoes all at once, or
// through the batch transaction of an upgrade step, where the repair goes on past a failed statement so
// that every one is reported, and the step then undoes all.
enum class TWriteTo { Modify, Batch };

// Runs one mending statement; the rows it changed, -1 when it failed (it is reported then).
int execRows(TWriteTo to, const QString& sql, const fb::Params& params = {})
{
    int rows = 0;
    const bool done = to == TWriteTo::Batch ? ZSqlBatchExecRows(sql, rows, params) : ZSqlMdfyExecRows(sql, rows, params);
    return done ? rows : -1;
}

// The rows a rule finds (count mode) or mends; -1 when mending failed (it is reported then).
int runRule(const TFieldRule& rule, bool countOnly, TWriteTo to)
{
    const QString table = QString::fromLatin1(rule.table);
    const QString column = QString::fromLatin1(rule.column);
    if (rule.birthDate) {
        bool ok = false;
        const std::vector<int> athletes = recentlyBornAthletes(ok);
        if (!ok)
            return -1;
        if (countOnly)
            return int(athletes.size());
        int total = 0;
        bool failed = false;
        for (int athleteNo : athletes) {
            const int rows = execRows(to, QStringLiteral("update ATHLETE set BIRTHDATE=null where ATHLETENO=:ATHLETENO"),
                                      {{QStringLiteral("ATHLETENO"), athleteNo}});
            if (rows < 0 && to == TWriteTo::Modify)
                return -1;
            failed = failed || rows < 0;
            total += std::max(rows, 0);
        }
        return failed ? -1 : total;
    }
    const QString where = QLatin1Char('(') + column + QLatin1Char(' ') + QString::fromLatin1(rule.condition)
                          + QLatin1Char(')');
    if (countOnly)
        return ZSqlCount(table, where);
    return execRows(to, QStringLiteral("update ") + table + QStringLiteral(" set ") + column
                            + QString::fromLatin1(rule.newValue) + QStringLiteral(" where ") + where);
}

QString stripTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

// Every field rule, then the empty event descriptions; lists the rules in the popup. False when mending
// failed: nothing is then kept, and nothing listed.
bool checkInvalidFields(bool countOnly, bool listAll, bool listFound, TWriteTo to)
{
    ZStl list = ZStlCreate();
    const auto& rules = fieldRules();
    // One step for each rule, and in fix mode one more for the descriptions.
    ZProgressCreate(QStringLiteral("Invalid fields"), int(rules.size()) + (countOnly ? 0 : 1), false);
    const auto listRule = [&](int count, const QString& what) {
        if (listAll || (listFound && count > 0))
            list->append(QString::number(count) + QLatin1Char(' ') + what);
    };

    // Mending on its own is one change: every statement runs in the same transaction, and a failure
    // undoes all at once. In a batch the step that started it commits or undoes it; the rules after a
    // failed one still run there, so that every failure is reported before the step is undone.
    const bool ownTransaction = !countOnly && to == TWriteTo::Modify;
    bool failed = ownTransaction && !ZSqlMdfyStart();
    const auto goOn = [&] { return !failed || to == TWriteTo::Batch; };
    for (const TFieldRule& rule : rules) {
        if (!goOn())
            break;
        ZProgressInc();
        const int count = runRule(rule, countOnly, to);
        if (!countOnly && count < 0) {
            failed = true;
            continue;
        }
        listRule(count, QString::fromLatin1(rule.column) + QStringLiteral(" in ") + QString::fromLatin1(rule.table));
    }
    if (goOn()) {
        int count = 0;
        if (countOnly) {
            count = ZSqlNRecs(QStringLiteral("select count(*) as NRECS from EVENTDSCR\nwhere ")
                              + kDescriptionCondition);
        } else {
            ZProgressInc();
            count = execRows(to, QStringLiteral("delete from EVENTDSCR where ") + kDescriptionCondition);
            failed = failed || count < 0;
        }
        listRule(count, QStringLiteral("DESCRIPTION in EVENTDSCR"));
    }
    if (ownTransaction) {
        TdmdCoreDbs* module = dmdCoreDbs();
        if (failed) {
            if (module && module->oTscMdfy.isActive())
                ZSqlMdfyRollback();
        } else if (!ZSqlMdfyCommit()) {
            failed = true;
        }
    }
    ZProgressFree();

    if (!failed && !list->isEmpty())
        ZPopupStlInfo(QStringLiteral("Invalid fields in tables"),
                      QStringLiteral("The following fields are ")
                          + (countOnly ? QStringLiteral("invalid") : QStringLiteral("fixed")),
                      *list);
    ZStlFree(list);
    return !failed;
}

// The progress window of the record check, closed however the check ends.
class TRecordProgress {
public:
    explicit TRecordProgress(int rows) : m_open(rows > 0)
    {
        if (m_open)
            ZProgressCreate(QStringLiteral("Gen-Age in Record"), rows, false);
    }
    ~TRecordProgress()
    {
        if (m_open)
            ZProgressFree();
    }
    TRecordProgress(const TRecordProgress&) = delete;
    TRecordProgress& operator=(const TRecordProgress&) = delete;

private:
    bool m_open;
};

// The number of wrong records; -1 when the records could not be read.
int fixRecordCalcFields(const TItemSplitCalc& split, int recordSetNo, bool fix, TWriteTo to, bool& failed)
{
    QString sql = QStringLiteral("select RECORDNO,C_GENDER,C_AGE,C_EDROORDER,C_CLASS,ITEMCODE from RECORD");
    if (recordSetNo != 0)
        sql += QStringLiteral("\nwhere RECORDSETNO=:RECORDSETNO");
    ZQuery query = ZQryViewCreate(sql, false, false);
    if (recordSetNo != 0)
        query->setParam(QStringLiteral("RECORDSETNO"), recordSetNo);
    if (!ZQryOpen(*query, true)) {
        ZQryFree(query);
        return -1;
    }

    int wrong = 0;
    bool started = false;
    failed = false;
    {
        const TRecordProgress progress(query->recordCount());
        for (query->first(); !query->eof(); query->next()) {
            ZProgressInc();
            TRecordCalcFields derived;
            split(query->asString(QStringLiteral("ITEMCODE")), derived);
            // CHAR columns come back padded with blanks; the values are compared without them.
            const auto stored = [&](const char* field) {
                return stripTrailingBlanks(query->asString(QString::fromLatin1(field)));
            };
            if (stored("C_GENDER") == stripTrailingBlanks(derived.gender)
                && stored("C_AGE") == stripTrailingBlanks(derived.age)
                && stored("C_EDROORDER") == stripTrailingBlanks(derived.order)
                && stored("C_CLASS") == stripTrailingBlanks(derived.cls))
                continue;
            ++wrong;
            if (!fix || (failed && to == TWriteTo::Modify))
                continue;
            if (to == TWriteTo::Modify && !started) {
                started = ZSqlMdfyStart();
                if (!started) {
                    failed = true;
                    continue;
                }
            }
            const int rows = execRows(to,
                                      QStringLiteral("update RECORD set C_AGE=:C_AGE,C_GENDER=:C_GENDER,"
                                                     "C_EDROORDER=:C_EDROORDER,C_CLASS=:C_CLASS where RECORDNO=:RECORDNO"),
                                      {{QStringLiteral("C_AGE"), derived.age},
                                       {QStringLiteral("C_GENDER"), derived.gender},
                                       {QStringLiteral("C_EDROORDER"), derived.order},
                                       {QStringLiteral("C_CLASS"), derived.cls},
                                       {QStringLiteral("RECORDNO"), query->asInt(QStringLiteral("RECORDNO"))}});
            // The records are mended together or not at all. On its own one failed update undoes the others
            // at once; in a batch the other records are still tried, so that every failure is reported,
            // and the step then undoes all.
            if (rows < 0) {
                failed = true;
                if (to == TWriteTo::Modify)
                    ZSqlMdfyRollback();
            }
        }
        if (started && !failed && !ZSqlMdfyCommit())
            failed = true;
    }
    ZQryClose(*query);
    ZQryFree(query);
    return wrong;
}

}  // namespace

TItemSplitCalc ZSetItemSplitCalc(TItemSplitCalc split)
{
    TItemSplitCalc previous = std::move(itemSplitCalc());
    itemSplitCalc() = std::move(split);
    return previous;
}

void ZCheckInvalidFields(bool countOnly, bool listAll, bool listFound)
{
    checkInvalidFields(countOnly, listAll, listFound, TWriteTo::Modify);
}

void ZFixNullFields() { ZCheckInvalidFields(false, true, true); }

bool ZFixNullFieldsInBatch() { return checkInvalidFields(false, true, true, TWriteTo::Batch); }

bool ZFixRecordCalcFields(int recordSetNo, bool fix, bool report)
{
    const TItemSplitCalc& split = itemSplitCalc();
    if (!split)
        return false;
    bool failed = false;
    const int wrong = fixRecordCalcFields(split, recordSetNo, fix, TWriteTo::Modify, failed);
    if (report && wrong >= 0 && !failed)
        ZInfo(QString::number(wrong)
              + (fix ? QStringLiteral(" gender/ages in records fixed")
                     : QStringLiteral(" gender/ages in records wrong")));
    return wrong > 0;
}

bool ZFixRecordCalcFieldsInBatch()
{
    const TItemSplitCalc& split = itemSplitCalc();
    if (!split)
        return false;
    bool failed = false;
    return fixRecordCalcFields(split, 0, true, TWriteTo::Batch, failed) >= 0 && !failed;
}

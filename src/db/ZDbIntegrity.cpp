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

// The rows a rule finds (count mode) or mends inside the started modify transaction; -1 on failure.
int runRule(const TFieldRule& rule, bool countOnly)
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
        for (int athleteNo : athletes) {
            int rows = 0;
            if (!ZSqlMdfyExecRows(QStringLiteral("update ATHLETE set BIRTHDATE=null where ATHLETENO=:ATHLETENO"), rows,
                                  {{QStringLiteral("ATHLETENO"), athleteNo}}))
                return -1;
            total += rows;
        }
        return total;
    }
    const QString where = QLatin1Char('(') + column + QLatin1Char(' ') + QString::fromLatin1(rule.condition)
                          + QLatin1Char(')');
    if (countOnly)
        return ZSqlCount(table, where);
    int rows = 0;
    const QString sql = QStringLiteral("update ") + table + QStringLiteral(" set ") + column
                        + QString::fromLatin1(rule.newValue) + QStringLiteral(" where ") + where;
    return ZSqlMdfyExecRows(sql, rows) ? rows : -1;
}

QString stripTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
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
    ZStl list = ZStlCreate();
    const auto& rules = fieldRules();
    // One step for each rule, and in fix mode one more for the descriptions.
    ZProgressCreate(QStringLiteral("Invalid fields"), int(rules.size()) + (countOnly ? 0 : 1), false);
    const auto listRule = [&](int count, const QString& what) {
        if (listAll || (listFound && count > 0))
            list->append(QString::number(count) + QLatin1Char(' ') + what);
    };

    // Mending is one change: every statement runs in the same transaction, and a failure undoes all.
    bool failed = !countOnly && !ZSqlMdfyStart();
    for (const TFieldRule& rule : rules) {
        if (failed)
            break;
        ZProgressInc();
        const int count = runRule(rule, countOnly);
        if (!countOnly && count < 0) {
            failed = true;
            break;
        }
        listRule(count, QString::fromLatin1(rule.column) + QStringLiteral(" in ") + QString::fromLatin1(rule.table));
    }
    if (!failed) {
        int count = 0;
        if (countOnly) {
            count = ZSqlNRecs(QStringLiteral("select count(*) as NRECS from EVENTDSCR\nwhere ")
                              + kDescriptionCondition);
        } else {
            ZProgressInc();
            if (!ZSqlMdfyExecRows(QStringLiteral("delete from EVENTDSCR where ") + kDescriptionCondition, count))
                failed = true;
        }
        if (!failed)
            listRule(count, QStringLiteral("DESCRIPTION in EVENTDSCR"));
    }
    if (!countOnly) {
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
}

void ZFixNullFields() { ZCheckInvalidFields(false, true, true); }

bool ZFixRecordCalcFields(int recordSetNo, bool fix, bool report)
{
    const TItemSplitCalc& split = itemSplitCalc();
    if (!split)
        return false;
    QString sql = QStringLiteral("select RECORDNO,C_GENDER,C_AGE,C_EDROORDER,C_CLASS,ITEMCODE from RECORD");
    if (recordSetNo != 0)
        sql += QStringLiteral("\nwhere RECORDSETNO=:RECORDSETNO");
    ZQuery query = ZQryViewCreate(sql, false, false);
    if (recordSetNo != 0)
        query->setParam(QStringLiteral("RECORDSETNO"), recordSetNo);
    if (!ZQryOpen(*query, true)) {
        ZQryFree(query);
        return false;
    }

    int wrong = 0;
    bool started = false;
    bool failed = false;
    const int rows = query->recordCount();
    if (rows > 0)
        ZProgressCreate(QStringLiteral("Gen-Age in Record"), rows, false);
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
        if (!fix || failed)
            continue;
        if (!started) {
            started = ZSqlMdfyStart();
            if (!started) {
                failed = true;
                continue;
            }
        }
        if (!ZSqlMdfyExec(QStringLiteral("update RECORD set C_AGE=:C_AGE,C_GENDER=:C_GENDER,C_EDROORDER=:C_EDROORDER,"
                                         "C_CLASS=:C_CLASS where RECORDNO=:RECORDNO"),
                          {{QStringLiteral("C_AGE"), derived.age},
                           {QStringLiteral("C_GENDER"), derived.gender},
                           {QStringLiteral("C_EDROORDER"), derived.order},
                           {QStringLiteral("C_CLASS"), derived.cls},
                           {QStringLiteral("RECORDNO"), query->asInt(QStringLiteral("RECORDNO"))}})) {
            // One failed update undoes the others: the records are mended together or not at all.
            failed = true;
            ZSqlMdfyRollback();
        }
    }
    if (started && !failed && !ZSqlMdfyCommit())
        failed = true;
    if (rows > 0)
        ZProgressFree();
    ZQryClose(*query);
    ZQryFree(query);

    if (report && !failed)
        ZInfo(QString::number(wrong)
              + (fix ? QStringLiteral(" gender/ages in records fixed")
                     : QStringLiteral(" gender/ages in records wrong")));
    return wrong > 0;
}

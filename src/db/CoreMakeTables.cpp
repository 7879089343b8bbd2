// The upgrade chain of the meeting database: the step runner, the ordered steps and the version check.
#include "db/CoreMakeTables.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbEvents.h"
#include "db/ZDbIntegrity.h"
#include "db/ZDbUdfs.h"
#include "db/ZDbVersion.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "frame/Zprogres.h"
#include "frame/Zstring.h"

#include <QRegularExpression>
#include <span>

namespace {

// Holds the one prefix string of the process in a function-local static, so it exists from the
// first call on and does not depend on the start-up order of other globals. The reference lets the
// setter write the same string that the getter and the step runner read. Until
// ZSetCheckingAppOrMdlPrefix fills it, it is empty, and ZUpdtDbStrucStep reports that with error
// 6142.
QString& checkingAppOrMdlPrefix()
{
    static QString prefix;
    return prefix;
}

// Keeps the formatter that ZSetRecordPerfFormat installs, in the same way as the prefix above. It
// starts as an empty callable, which stepMarbletsRecordFormats tests before use, because calling
// an empty one would throw.
TPerfFormat& recordPerfFormat()
{
    static TPerfFormat format;
    return format;
}

using TStepRoutine = bool (*)();

// One step: fixed statements (null-terminated, may be absent) or a routine of its own.
struct TChainStep {
    // Must keep the form of one digit, a point and three digits: runChain compares versions as
    // text, and that agrees with the numeric order only while the texts are equally long. A step
    // is recognised as done by this value, so changing the version of an old step would make
    // databases run it again or skip it.
    const char* version;
    // Shown in the waiting window while the step runs and repeated in the error message when it
    // fails. It has no influence on what the step does.
    const char* description;
    // Used only when routine is null. When both are null the step changes nothing but the version
    // row, since runStatements accepts a null list as success.
    const char* const* statements;
    // Takes precedence over statements: runChain looks here first. The routine runs inside the
    // batch transaction that ZUpdtDbStrucStep has opened and must leave the commit to it,
    // answering false when the step may not be kept.
    TStepRoutine routine;
    // Passed on by ZMakeTablesSteps and not read by runChain. A step with this flag therefore runs
    // in the same way as one that merely has neither statements nor routine.
    bool versionOnly;
};

// Asks Firebird's own catalogue. Names written without quotes are stored there in capitals, so the
// name has to be given in capitals to be found; the trailing blanks with which the catalogue pads
// names do not matter in the comparison.
bool triggerExists(const QString& trigger)
{
    return ZSqlCount(QStringLiteral("RDB$TRIGGERS"), QStringLiteral("RDB$TRIGGER_NAME = :NAME"),
                     fb::Params{{QStringLiteral("NAME"), trigger}})
        > 0;
}

// A guard "?tbl T;", "?!tbl T;", "?idx I;", "?trg R;", "?col T.C;" or "?!col T.C;" before a statement
// runs it only when the object is there (or, with "!", missing).
bool guardHolds(const QString& guard)
{
    // The guard arrives without its question mark and semicolon. For "!col RECORD.C_CLASS" the
    // mark sets negate, kind becomes "col" and name becomes "RECORD.C_CLASS"; without the mark the
    // kind starts at position 0 instead of 1.
    const bool negate = guard.startsWith(QLatin1Char('!'));
    // Three characters are taken whatever follows, so a new kind of guard needs a code of exactly
    // three letters to fit in.
    const QString kind = guard.mid(negate ? 1 : 0, 3);
    // Starts after the first blank, which is why one blank must separate the kind from the name.
    // The name is handed on as written, without trimming.
    const QString name = guard.mid(guard.indexOf(QLatin1Char(' ')) + 1);
    // Stays false for a kind that none of the branches knows. Such a guard then skips its
    // statement, or runs it when it carries the "!", so a mistyped kind gives no message.
    bool exists = false;
    // The first three kinds look up the whole name. The last one cuts it at the first point:
    // "RECORD.C_CLASS" asks for the field C_CLASS in the table RECORD.
    if (kind == QLatin1String("tbl"))
        exists = ZTableExists(name);
    else if (kind == QLatin1String("idx"))
        exists = ZIndexExists(name);
    else if (kind == QLatin1String("trg"))
        exists = triggerExists(name);
    else if (kind == QLatin1String("col"))
        exists = ZFieldExists(name.section(QLatin1Char('.'), 0, 0), name.section(QLatin1Char('.'), 1));
    // Two plain truths decide: an object that exists passes a guard without "!", and an object
    // that is missing passes a guard with "!". In the two other cases both sides are equal and the
    // statement is skipped.
    return exists != negate;
}

// Runs the fixed statements of a step on the batch; stops with false at the first that fails.
bool runStatements(const char* const* statements)
{
    // The first test covers a step without statements, the second finds the null pointer that
    // closes each list. A list written without that closing nullptr would be read past its end, so
    // it must stay the last element.
    for (const char* const* it = statements; it && *it; ++it) {
        // The texts are turned into strings byte by byte as Latin-1, so a statement with a
        // character outside that set would not arrive as written.
        QString sql = QString::fromLatin1(*it);
        // Only the first character is examined, so a statement has at most one guard. Semicolons
        // inside an ordinary statement, such as the body of a trigger, are left alone because the
        // text is cut only when it begins with a question mark.
        if (sql.startsWith(QLatin1Char('?'))) {
            // For "?tbl STATION;drop table STATION" the semicolon is at position 12. The guard is
            // then the 11 characters from position 1, "tbl STATION", and the statement starts at
            // position 13.
            const int end = sql.indexOf(QLatin1Char(';'));
            // A guard that does not hold counts as success: the loop goes on to the next statement
            // and the step can still raise the version. That is how one list fits databases with a
            // different past.
            if (!guardHolds(sql.mid(1, end - 1)))
                continue;
            // What is left after the guard is sent as it stands, with no blank removed, so the
            // statement should follow the semicolon directly.
            sql = sql.mid(end + 1);
        }
        // Earlier statements of the list stay pending on the batch transaction when this one
        // fails. Undoing them is the work of the caller that opened the transaction:
        // ZUpdtDbStrucStep for a step, makeBaseTables for the base tables.
        if (!ZSqlBatchExec(sql))
            return false;
    }
    // Also reached for a null or empty list, which gives the steps that only raise the version
    // their success.
    return true;
}

// Gives the meetings that already exist a value in the column added by step 2.535. The filling is
// a step of its own, 2.537, because Firebird does not let a transaction use a column before the
// change that made it is committed. The value depends on the program that happens to do the
// upgrade.
bool stepDefaultHasTableScore()
{
    // The column is of the domain T_LOGICAL, whose check admits 0 and 1, so the choice is made
    // here in full and written into the statement as a digit.
    return ZSqlBatchExec(QStringLiteral("update MEETING set HAS_TABLE_SCORE = ")
                         + QLatin1String(ZIsMarbletsApp() ? "0" : "1"));
}

// Shared by the two defaults below so that they stay each other's opposite: where this is true,
// HAS_PLACE_POINTS becomes 0 and HIDE_POINTS_ON_EVT_RSLTS becomes 1.
bool noPlacePointsApp() { return ZIsMarbletsApp() || ZIsPlimoApp(); }

// Fills the column of step 2.672 for existing meetings, again one step later so that the new
// column is committed first. Meetings of the two programs named above start without place points,
// the others with them.
bool stepDefaultHasPlacePoints()
{
    // There is no where clause: each meeting in the database gets the same value, whatever it held
    // before.
    return ZSqlBatchExec(QStringLiteral("update MEETING set HAS_PLACE_POINTS = ")
                         + QLatin1String(noPlacePointsApp() ? "0" : "1"));
}

// Fills the column of step 2.675. Note the reversed digits compared with the routine above: the
// column says "hide", so a program without place points gets 1 here.
bool stepDefaultHidePointsOnEvtRslts()
{
    return ZSqlBatchExec(QStringLiteral("update MEETING set HIDE_POINTS_ON_EVT_RSLTS = ")
                         + QLatin1String(noPlacePointsApp() ? "1" : "0"));
}

// The progress window of a step that rewrites rows, closed however the step ends.
class TStepProgress {
public:
    // The window is opened only for at least one row, and m_open remembers that choice, so the
    // destructor closes no window that was not opened here. An empty table passes through the step
    // without a window appearing.
    TStepProgress(const QString& caption, int rows) : m_open(rows > 0)
    {
        if (m_open)
            ZProgressCreate(caption, rows, false);
    }
    // Runs on a normal return, on an early return and when an exception leaves the scope. The
    // steps therefore need no closing call of their own, but the object must have a name, or it
    // would be destroyed at once and the window with it.
    ~TStepProgress()
    {
        if (m_open)
            ZProgressFree();
    }
    // A copy would carry the same m_open and close the window a second time, so copying is ruled
    // out.
    TStepProgress(const TStepProgress&) = delete;
    TStepProgress& operator=(const TStepProgress&) = delete;

private:
    // Set once in the constructor and true exactly when there were rows to show progress for.
    bool m_open;
};

// The rows of a select on the read transaction, all fetched; null when it cannot be opened (the
// failure is reported).
ZQuery openRows(const QString& sql)
{
    // Selects here run outside the batch transaction, so a routine that updates the table it is
    // reading walks a list of rows that its own uncommitted writes do not disturb. runRowByRow
    // reads in the other way, on the batch, because its changes build on each other.
    ZQuery query = ZQryViewCreate(sql, false, false);
    if (!ZQryOpen(*query, true))
        ZQryFree(query);
    // A caller must test the result before using it, and the routines below end their step with
    // false on null. Closing the query after the last row is left to the caller as well.
    return query;
}

// A column of the current row as text; empty when it is null.
QString textOf(const TZQuery& query, const char* field)
{
    // The value is fetched once and tested before the conversion. Callers of this helper cannot
    // tell a null column from an empty text; a step that has to keep that difference binds
    // query.value() itself.
    const QVariant value = query.value(QLatin1String(field));
    return value.isNull() ? QString() : value.toString();
}

// A change written row by row: each row of the select is written by the statement, with the row's
// columns bound to the statement's parameters of the same names.
struct TRowByRow {
    // The names of the selected columns are the link to the write: "select PARTNO ..." supplies
    // :PARTNO. Selecting the key alone is enough when the new value is a constant or is computed
    // inside the statement.
    const char* select;
    // Should name the row by its key in the where clause. The statement is executed once for each
    // selected row, so without such a clause it would touch the whole table each time.
    const char* write;
};

// Runs the changes in order, each seeing what the ones before it wrote. A row that cannot be written is
// reported and the other rows and changes are still tried; the step then fails, so that the rows are
// written together or not at all.
bool runRowByRow(std::span<const TRowByRow> changes)
{
    // Taken as a reference, so the database module has to exist by now. It does inside a step,
    // because ZUpdtDbStrucStep has already started the batch transaction that is used here for
    // reading too.
    TdmdCoreDbs& module = *dmdCoreDbs();
    // Collects the outcome over the rows of all changes. It is only ever turned from true to
    // false, so one failure anywhere is enough to fail the step.
    bool allWritten = true;
    // The order of the list is part of its meaning. The renumbering of step 2.599 works only
    // because a later change finds the values that an earlier one has left behind.
    for (const TRowByRow& change : changes) {
        // Read on the step's own transaction: a table that the read transaction has read cannot be dropped
        // by a later step while that transaction lasts.
        ZQuery query = ZQryCreate(module.dbsCore, module.oTscBatch, QLatin1String(change.select), true, true);
        // A select that did not open marks the step as failed, but the remaining changes are still
        // tried, so that a single run reports as many problems as it can. None of their writes
        // survive, since the runner rolls the step back.
        if (!query->isOpen()) {
            allWritten = false;
            continue;
        }
        // Converted once per change and reused for each row; only the bound values differ from row
        // to row.
        const QString write = QLatin1String(change.write);
        // When the select finds nothing, the loop body is not entered and the change counts as
        // done. That is the usual case in a database that was made by this very chain and holds no
        // rows yet.
        for (query->first(); !query->eof(); query->next()) {
            // A fresh set of parameters for each row, so no value of the row before can remain in
            // it.
            fb::Params row;
            // Binds each selected column under its own name. With the select "select RACENO from
            // TT_RACE" and a row holding 41, the set is RACENO = 41, and the statement's :RACENO
            // takes it. A parameter without a column of that name would be left unbound.
            for (int i = 0; i < query->fieldCount(); ++i)
                row.set(query->fieldName(i), query->rows().value(i));
            // The compound form executes the write even when allWritten is already false. Written
            // as "allWritten && ..." it would stop writing after the first failure and the later
            // rows would not be reported.
            allWritten &= ZSqlBatchExec(write, row);
        }
        // Closed before the next change opens its own select on the same transaction.
        ZQryClose(*query);
    }
    // True also for an empty list of changes or for changes without rows: there was nothing that
    // failed.
    return allWritten;
}

// The field rules mend the whole database inside the step, whatever they found; a rule that could not
// mend its rows fails the step, so that the version is not raised over rows left as they were.
bool stepFixNullFields() { return ZFixNullFieldsInBatch(); }

// Depends on step 2.405, which makes sure that RECORD has its C_CLASS column before the repair
// computes the record fields. A standard exception becomes a plain false, so the user gets the
// message of the step runner; an exception of another type passes through to the runner, which
// rolls back and throws it on.
bool stepFixRecordCalcFields()
{
    try {
        return ZFixRecordCalcFieldsInBatch();
    } catch (const std::exception&) {
        // No message is given here and the text of the exception is dropped. The runner rolls the
        // batch back and reports the step by its version and description.
        return false;
    }
}

// The number at the start of a combined event's name ("12A" gives 12); 0 when it starts otherwise.
int leadingNumber(const QString& name)
{
    // Leading blanks are removed first, since a digit has to stand at position 0 for the count
    // below to start.
    const QString trimmed = name.trimmed();
    qsizetype digits = 0;
    // The length is tested before the character, so a name of digits alone, or an empty one, ends
    // the loop without reading past its end.
    while (digits < trimmed.size() && trimmed.at(digits).isDigit())
        ++digits;
    // "12A" gives two digits and so 12, "7" gives 7 and "A12" gives 0. NAME was created with room
    // for three characters, so the number stays below 1000 and fits an int easily.
    return digits > 0 ? trimmed.left(digits).toInt() : 0;
}

// Each combined event's SEQ from its name. A row that cannot be written is reported and the others are
// still tried; the step then fails, so that its rows are written together or not at all.
bool stepCombinedSeq()
{
    // Fills the SEQ column that step 2.511 has added and committed just before this one. Both
    // columns read here are needed: the name for the number, the key for the where clause.
    ZQuery query = openRows(QStringLiteral("select COMBINEDNO,NAME from COMBINED"));
    if (!query)
        return false;
    // Follows the same pattern as runRowByRow; this step has a loop of its own because SEQ is
    // worked out in C++ from the name and not by the database.
    bool allWritten = true;
    for (query->first(); !query->eof(); query->next())
        allWritten &= ZSqlBatchExec(QStringLiteral("update COMBINED set SEQ=:SEQ where COMBINEDNO=:COMBINEDNO"),
                                    {{QStringLiteral("SEQ"), leadingNumber(textOf(*query, "NAME"))},
                                     {QStringLiteral("COMBINEDNO"), query->asInt(QStringLiteral("COMBINEDNO"))}});
    // Reached after the loop whatever the outcome of the writes was; the select has served its
    // purpose and is not needed for the commit.
    ZQryClose(*query);
    // With an empty COMBINED table this is true, and the version rises without a write.
    return allWritten;
}

// The records of the Marblets programs in the normal performance format of their items. A record that
// cannot be written is reported and the others are still tried, and the step then fails; any failure to
// work a format out ends the step at once.
bool stepMarbletsRecordFormats()
{
    // Other programs have nothing to convert and report success, so the step does not hold up
    // their chain. The version is raised for them as it is for the Marblets programs.
    if (!ZIsMarbletsApp())
        return true;
    // One text for the three ways in which the step can stop: no formatter, no query, or an
    // exception. The number 632298 is the same in all of them.
    const QString failed = QStringLiteral("Could not fix record formats");
    try {
        // Held by reference, which is fine for the length of the step as the static behind it
        // lives on. The formatter must not be replaced while the loop is running.
        const TPerfFormat& format = recordPerfFormat();
        // A Marblets program has to install its formatter with ZSetRecordPerfFormat before the
        // chain reaches 2.569. Without one the step fails rather than raise the version over
        // records in their old format.
        if (!format) {
            ZError(632298, failed);
            return false;
        }
        // The item code is selected along with the performance because the format depends on the
        // item. RECORD is here both the name of the table and that of the column with the
        // performance.
        ZQuery query = openRows(QStringLiteral("select RECORDNO,ITEMCODE,RECORD from RECORD"));
        if (!query) {
            ZError(632298, failed);
            return false;
        }
        // Declared inside the try block, after the query: it is destroyed on the way out, so the
        // window is gone before the handler below shows its error.
        const TStepProgress progress(QStringLiteral("Fix record formats"), query->recordCount());
        bool allWritten = true;
        for (query->first(); !query->eof(); query->next()) {
            // Counted before the comparison, so rows that need no change move the bar too and it
            // reaches the total of recordCount.
            ZProgressInc();
            const QString stored = textOf(*query, "RECORD");
            // The formatter gets the item code first and the stored text second. A column that is
            // null reaches it as an empty text.
            const QString normal = format(textOf(*query, "ITEMCODE"), stored);
            // Rows already in the normal form are not written. Among 500 records with 20 in
            // another form this means 20 updates, and a row that is not touched cannot fail.
            if (normal == stored)
                continue;
            // Keeps writing after a failure, for the sake of reporting, and remembers it. Once one
            // row has failed, the others are written only to be rolled back.
            allWritten &= ZSqlBatchExec(QStringLiteral("update RECORD set RECORD=:RECORD where RECORDNO=:RECORDNO"),
                                        {{QStringLiteral("RECORD"), normal},
                                         {QStringLiteral("RECORDNO"), query->asInt(QStringLiteral("RECORDNO"))}});
        }
        // Not reached when the formatter throws; the query object is then left to its own
        // destruction while the exception passes.
        ZQryClose(*query);
        return allWritten;
    } catch (const std::exception&) {
        // Rows written before the exception are still pending in the batch transaction. Returning
        // false makes the runner roll them back, so no mixture of old and new formats is
        // committed.
        ZError(632298, failed);
        return false;
    }
}

// An event name cut at blanks: its first and second word, the rest from the third word on, and the
// number of words.
struct TEventNameParts {
    // Empty when the name has no words at all, that is, when it is empty or consists of blanks.
    QString first;
    // Empty for a name of one word. The info string keeps its separator all the same, so the parts
    // after it do not shift.
    QString second;
    // Cut from the original name by position, not joined from words, so blanks between the later
    // words remain as they were typed.
    QString rest;
    // Counts every word of the name, including those inside rest. A value above 3 is what makes
    // stepTimingRaceInfo warn.
    int words = 0;
};

// A name "100m  Men Final A" gives first "100m", second "Men", rest "Final A" and words 4. Runs of
// blanks count as one separator, and parts that the name does not have remain empty.
TEventNameParts splitEventName(const QString& name)
{
    // Matches a run of characters that are not white space. It is static, so the pattern is
    // compiled once and not again for each race.
    static const QRegularExpression word(QStringLiteral("\\S+"));
    TEventNameParts parts;
    // Walks through the words from left to right; the position of each match in the original name
    // is needed for the third one.
    for (auto it = word.globalMatch(name); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Raised before the tests, so the first word is number 1. From the fourth word on only
        // this line has an effect.
        ++parts.words;
        if (parts.words == 1)
            parts.first = match.captured();
        else if (parts.words == 2)
            parts.second = match.captured();
        else if (parts.words == 3)
            parts.rest = name.mid(match.capturedStart()).trimmed();
    }
    return parts;
}

// The old columns of each TT_RACE row in the new info strings and program number. A row that cannot be
// written is reported and the others are still tried; the step then fails, since a race left without
// its info would lose its event name when the old columns go.
bool stepTimingRaceInfo()
{
    // Reads the columns of TT_RACE that step 2.785 is about to make redundant. The new columns
    // were added in that step and committed, so they can be written now, and step 2.788 copies
    // them on into TMTC_RACE.
    ZQuery query = openRows(QStringLiteral("select RACENO,EVENT_NAME,ATH_COUNT,WIND_SPEED,TARGET_SEQ,TARGET_ROUND,"
                                           "TARGET_HEATNO,TARGET_PROGRAMNO from TT_RACE"));
    if (!query)
        return false;
    // Closed by its destructor however the loop ends. The number of rows was fixed when the query
    // was opened.
    const TStepProgress progress(QStringLiteral("Update TMTC_RACE"), query->recordCount());
    bool allWritten = true;
    for (query->first(); !query->eof(); query->next()) {
        ZProgressInc();
        // Kept in a variable because it is needed twice: cut into parts for the info string, and
        // whole for the warning.
        const QString name = textOf(*query, "EVENT_NAME");
        const TEventNameParts parts = splitEventName(name);
        // The rest keeps every word, but the new format has room for three.
        if (parts.words > 3)
            ZWarning(QStringLiteral("The old name was too long:") + CR + name);
        // Joins the parts with "#" behind a leading 1. "100m Men Final A" with 8 athletes and wind
        // "+1.2" becomes "1#100m#Men#Final A#8##+1.2". The double mark leaves an empty place
        // between count and wind; a part without a value gives an empty place too, so the
        // positions hold for whoever reads the string.
        const QString fileInfo = QStringLiteral("1#") + parts.first + QLatin1Char('#') + parts.second
                                 + QLatin1Char('#') + parts.rest + QLatin1Char('#') + textOf(*query, "ATH_COUNT")
                                 + QStringLiteral("##") + textOf(*query, "WIND_SPEED");
        // Runs sequence, round and heat together without a separator: 12, "F" and 2 give
        // "1#12F2#####". The round is trimmed because it comes from a CHAR(1) column, where a
        // missing letter is a blank that would otherwise end up inside the text.
        const QString programInfo = QStringLiteral("1#") + textOf(*query, "TARGET_SEQ")
                                    + textOf(*query, "TARGET_ROUND").trimmed() + textOf(*query, "TARGET_HEATNO")
                                    + QStringLiteral("#####");
        // One update sets all three new columns of the race. The program number is bound as the
        // value that was read, so a race without a program keeps null there and does not get a 0.
        allWritten &= ZSqlBatchExec(
            QStringLiteral("update TT_RACE set FILE_INFO=:FILE_INFO,PROGRAM_INFO=:PROGRAM_INFO,"
                           "PROGRAM_PROGNO=:PROGRAM_PROGNO where RACENO=:RACENO"),
            {{QStringLiteral("FILE_INFO"), fileInfo},
             {QStringLiteral("PROGRAM_INFO"), programInfo},
             {QStringLiteral("PROGRAM_PROGNO"), query->value(QStringLiteral("TARGET_PROGRAMNO"))},
             {QStringLiteral("RACENO"), query->asInt(QStringLiteral("RACENO"))}});
    }
    // Closed after the loop; the old columns are not changed by this step and stay readable for as
    // long as TT_RACE exists.
    ZQryClose(*query);
    return allWritten;
}

// The PIT columns that take one type; the index on T_STATION.PIT is dropped before and made after.
bool pitColumnsStage(int stage)
{
    // Pairs of table and column. T_COMBINED calls its column C_PIT, hence the column name in each
    // pair. No table occurs twice, which matters because ZAlterColumnType uses one fixed temporary
    // column name per table.
    static const char* const kPits[][2] = {{"CDCT_STATION", "PIT"}, {"T_STATION", "PIT"}, {"SCHED_ROTATE", "PIT"},
                                           {"COMBINED", "PIT"},     {"T_COMBINED", "C_PIT"}};
    // Turns a standard exception into a failed step, as the other routines do. The runner then
    // undoes the columns that were already changed in this stage.
    try {
        // Takes the five columns in turn and stops at the first that fails. Since one stage is one
        // step and one transaction, either all five columns pass the stage or none does.
        for (const auto& pit : kPits)
            if (!ZAlterColumnType(stage, QLatin1String(pit[0]), QLatin1String(pit[1]), QStringLiteral("varchar(5)")))
                return false;
        return true;
    } catch (const std::exception&) {
        // The changes made to earlier pairs are still pending at this point and vanish with the
        // rollback in the runner.
        return false;
    }
}

// Step 2.699 adds the temporary column to each of the five tables. It has to be committed before
// stage 2 can write to it, so the two stages cannot be joined into one step.
bool stepPitColumnsStage1() { return pitColumnsStage(1); }
// Step 2.700 copies the values, drops the old columns and gives the new ones their names. Step
// 2.698 has removed the index on T_STATION before, because Firebird refuses to drop a column that
// an index uses; 2.701 makes it again.
bool stepPitColumnsStage2() { return pitColumnsStage(2); }

// The first trigger of released results: the signal table of its event under an older trigger name.
bool stepResultsReleasedTrigger()
{
    // The table is made before the trigger because the trigger is attached to it, and the && keeps
    // that order and stops if the table fails. Steps 2.601 and 2.602 later remove this trigger and
    // its table, and 2.603 sets the signal up again under its newer name, so the old trigger name
    // here must stay as it is.
    const QString event = QStringLiteral("RESLT_RELESD");
    return ZCreateSignalTable(event)
        && ZCreatePostEventTrigger(ZSignalTableName(event), QStringLiteral("TRIGGER_RESULTS_RELEASED"), event);
}

// The files-loaded signal, unless a database already has its table.
bool stepTmtcLoadedTrigger()
{
    // The presence of the table is taken as proof that the signal is set up; the trigger itself is
    // not looked for. Without this test the creation would meet a table that is already there and
    // the step would fail.
    if (ZTableExists(ZSignalTableName(QStringLiteral("TMTC_LOADED"))))
        return true;
    // Reached only when the table is missing. The function's answer becomes the answer of the
    // step.
    return ZCreateTriggerTmtcLoaded();
}

// The old setup table goes in a transaction of its own; the new one is made with the step.
bool stepCdctSetupPoints()
{
    // The new table is attempted only after the drop has succeeded. The old one was made by step
    // 2.272 and is expected to be there, as the drop carries no guard. Step 2.334 removes the new
    // table again.
    return ZSqlExec(QStringLiteral("drop table CDCT_STTN_SETUP"))
        && ZSqlBatchExec(QStringLiteral("create table CDCT_SETUP_POINT (SETUP_POINTNO INTEGER not null, "
                                        "STATIONNO INTEGER, DISTANCE INTEGER, "
                                        "constraint CDCT_SETUP_POINT_PRIMARY primary key (SETUP_POINTNO))"));
}

// Each meeting with new-day marks counts one day more than it has marks. The first meeting that
// cannot be written ends the step.
bool stepFixDayCount()
{
    // Covers the opening of the query as well as the loop, so a standard exception from either
    // ends as a failed step.
    try {
        // One row per meeting that has marks. Meetings without marks do not appear in the grouped
        // result and keep the day count of 1 that step 2.290 gave them.
        ZQuery query = openRows(QStringLiteral("select MEETINGNO, count(*) as NEWDAYS from PROGRAM_NEWDAY "
                                               "group by MEETINGNO"));
        if (!query)
            return false;
        // Unlike the allWritten of other steps this one is assigned and not accumulated, since the
        // loop ends with the first false.
        bool written = true;
        // The flag is tested before the end of the query, so after a failed write no further row
        // is fetched. A meeting with two marks gets 2 + 1 = 3 days: two marks cut the program into
        // three parts.
        for (query->first(); written && !query->eof(); query->next())
            written = ZSqlBatchExec(QStringLiteral("update MEETING set DAY_COUNT=:DAY_COUNT where MEETINGNO=:MEETINGNO"),
                                    {{QStringLiteral("DAY_COUNT"), query->asInt(QStringLiteral("NEWDAYS")) + 1},
                                     {QStringLiteral("MEETINGNO"), query->value(QStringLiteral("MEETINGNO"))}});
        // Also reached after a failed write, because the loop ends by its condition and not by a
        // return.
        ZQryClose(*query);
        return written;
    } catch (const std::exception&) {
        // A day count written before the exception is not kept; the runner rolls back the whole
        // step.
        return false;
    }
}

// Each program row's day: 1 plus the new-day marks of its meeting at or before its SEQ; the marks go
// once every row has its day. A row that cannot be written is reported and the others are still
// tried; the step then fails, so that no mark is lost while a row still needs it.
bool stepFixDaySeq()
{
    // The step works in two passes: the marks are first loaded into memory, then each program row
    // is compared with them. It must run after step 2.291, which counts the same marks that are
    // deleted at the end here.
    try {
        // A mark names a program row, and the join replaces it by that row's place in the program.
        // Marks whose program row is gone or has no SEQ fall out here, since they separate
        // nothing.
        ZQuery marks = openRows(QStringLiteral("select N.MEETINGNO, Q.SEQ from PROGRAM_NEWDAY N "
                                               "join PROGRAM Q on Q.PROGRAMNO = N.PROGRAMNO where Q.SEQ is not null"));
        if (!marks)
            return false;
        // Meeting and SEQ of each mark. The meeting stays a QVariant so that a null can still be
        // recognised in the comparison below. The list needs no order, because the marks are
        // counted and not searched.
        std::vector<std::pair<QVariant, int>> newDays;
        // The SEQ can be read as an int directly, as the select has left out the rows where it is
        // null.
        for (marks->first(); !marks->eof(); marks->next())
            newDays.emplace_back(marks->value(QStringLiteral("MEETINGNO")), marks->asInt(QStringLiteral("SEQ")));
        // Everything needed is in newDays now, so the first query is closed before the second is
        // opened.
        ZQryClose(*marks);
        // Each program row is selected, also those without a meeting or SEQ: they too must get a
        // day, which is then 1.
        ZQuery query = openRows(QStringLiteral("select PROGRAMNO, MEETINGNO, SEQ from PROGRAM"));
        if (!query)
            return false;
        // Counts program rows. The comparisons per row grow with the number of marks, but marks
        // are one per new day and therefore few.
        const TStepProgress progress(QStringLiteral("Fix day seq"), query->recordCount());
        bool allWritten = true;
        for (query->first(); !query->eof(); query->next()) {
            ZProgressInc();
            // Read as QVariant, like the SEQ below, because converting a null to a number would
            // give 0 and make it look like a real meeting or place.
            const QVariant meeting = query->value(QStringLiteral("MEETINGNO"));
            // Has to be tested for null before it is compared: as a number, a missing place would
            // come before every mark with a positive SEQ.
            const QVariant seq = query->value(QStringLiteral("SEQ"));
            // Day 1 is where the count starts. With marks at SEQ 10 and 20 in the same meeting, a
            // row at 9 stays at 1, a row at 10 gets 2, since the marked row opens the new day, and
            // a row at 25 gets 3.
            int day = 1;
            // A row without a meeting or a place in the program lies after no mark.
            if (!meeting.isNull() && !seq.isNull())
                for (const auto& [markMeeting, markSeq] : newDays)
                    if (!markMeeting.isNull() && markMeeting.toInt() == meeting.toInt() && markSeq <= seq.toInt())
                        ++day;
            // Written for each row even when the day is the 1 that step 2.290 has already set. A
            // failure is kept in allWritten and decides below whether the marks may go.
            allWritten &= ZSqlBatchExec(QStringLiteral("update PROGRAM set DAY_SEQ=:DAY_SEQ where PROGRAMNO=:PROGRAMNO"),
                                        {{QStringLiteral("DAY_SEQ"), day},
                                         {QStringLiteral("PROGRAMNO"), query->asInt(QStringLiteral("PROGRAMNO"))}});
        }
        ZQryClose(*query);
        // The && leaves the marks alone when a row could not be written. The deletion belongs to
        // the same transaction as the days, so a failed commit brings back both, and a repeated
        // attempt finds the marks it needs.
        return allWritten && ZSqlBatchExec(QStringLiteral("delete from PROGRAM_NEWDAY"));
    } catch (const std::exception&) {
        // An exception can come from either pass. The marks are deleted last, so at this point
        // they are either untouched or restored by the rollback.
        return false;
    }
}

// The pits of the program without leading or trailing blanks. A row that cannot be written is
// reported and the others are still tried; the step then fails.
bool stepTrimPits()
{
    // Same frame as the other row steps: a standard exception ends as false and leaves undoing and
    // reporting to the runner.
    try {
        // Null pits are left out in the select, so they remain null and are not turned into empty
        // texts.
        ZQuery query = openRows(QStringLiteral("select PROGRAMNO, PIT from PROGRAM where PIT is not null"));
        if (!query)
            return false;
        // Counts the rows with a pit, not just those that need trimming, in keeping with the
        // increment at the top of the loop.
        const TStepProgress progress(QStringLiteral("Trimmming Pits"), query->recordCount());
        bool allWritten = true;
        for (query->first(); !query->eof(); query->next()) {
            ZProgressInc();
            // PIT is a VARCHAR column, so blanks found here were stored as part of the value and
            // are not padding added by the database.
            const QString pit = textOf(*query, "PIT");
            // A pit " A" differs from "A" and is written; a pit "A" equals its trimmed self and is
            // passed over. Blanks inside a pit are not touched.
            if (pit == pit.trimmed())
                continue;
            // Only the pit of this one row changes. After a failure the remaining rows are still
            // tried, as in the steps above.
            allWritten &= ZSqlBatchExec(QStringLiteral("update PROGRAM set PIT=:PIT where PROGRAMNO=:PROGRAMNO"),
                                        {{QStringLiteral("PIT"), pit.trimmed()},
                                         {QStringLiteral("PROGRAMNO"), query->asInt(QStringLiteral("PROGRAMNO"))}});
        }
        ZQryClose(*query);
        // True as well when no pit needed trimming.
        return allWritten;
    } catch (const std::exception&) {
        return false;
    }
}

// The top-athlete settings of every meeting scored by athletes, one row each in league 1. A row that
// cannot be written is reported and the others are still tried; the step then fails. A key number
// that cannot be had ends the step at once.
bool stepTopAthSettings()
{
    // Moves settings that were columns of MEETING into the table that step 2.656 made. The old
    // columns stay in MEETING and keep their values.
    try {
        // Empties the table first, so that the inserts below leave exactly one row per selected
        // meeting. If this fails there is no point in going on, and the step ends here.
        if (!ZSqlBatchExec(QStringLiteral("delete from TOP_ATH_SETTINGS")))
            return false;
        // Chooses the meetings with a TEAMSCOREBASIS above 2. A meeting where the basis is null
        // does not satisfy the comparison and gets no row, just like one with 0, 1 or 2.
        ZQuery query = openRows(QStringLiteral("select MEETINGNO, TOPATHMINPARTS, TOPATHRESTPARTS, TOP_ATH_AGES_COUNTS, "
                                               "TOP_ATH_GENDERS_COUNT from MEETING where TEAMSCOREBASIS > 2"));
        if (!query)
            return false;
        // Stands until the function is left, also when ZNextNo throws in the middle of the loop.
        const TStepProgress progress(QStringLiteral("Transfer TopAthlete Settings to new table"), query->recordCount());
        bool allWritten = true;
        for (query->first(); !query->eof(); query->next()) {
            ZProgressInc();
            // The league is the constant 1 in the statement. The other values are bound as they
            // were read, so a null setting remains null. Mind the changed names:
            // TOP_ATH_AGES_COUNTS goes to TOP_ATH_AGES_PARTS, and TOP_ATH_GENDERS_COUNT to
            // TOP_ATH_GENDERS_PARTS. Each row takes a new key from ZNextNo.
            allWritten &= ZSqlBatchExec(
                QStringLiteral("insert into TOP_ATH_SETTINGS (DUMMYNO, MEETINGNO, LEAGUE, TOP_ATH_MIN_PARTS, "
                               "TOP_ATH_REST_PARTS, TOP_ATH_AGES_PARTS, TOP_ATH_GENDERS_PARTS) values (:DUMMYNO, "
                               ":MEETINGNO, 1, :MIN_PARTS, :REST_PARTS, :AGES_PARTS, :GENDERS_PARTS)"),
                {{QStringLiteral("DUMMYNO"), ZNextNo()},
                 {QStringLiteral("MEETINGNO"), query->value(QStringLiteral("MEETINGNO"))},
                 {QStringLiteral("MIN_PARTS"), query->value(QStringLiteral("TOPATHMINPARTS"))},
                 {QStringLiteral("REST_PARTS"), query->value(QStringLiteral("TOPATHRESTPARTS"))},
                 {QStringLiteral("AGES_PARTS"), query->value(QStringLiteral("TOP_ATH_AGES_COUNTS"))},
                 {QStringLiteral("GENDERS_PARTS"), query->value(QStringLiteral("TOP_ATH_GENDERS_COUNT"))}});
        }
        // Not reached when a key could not be had; the exception goes straight to the handler
        // below.
        ZQryClose(*query);
        return allWritten;
    } catch (const std::exception& e) {
        // This step adds a message of its own with the exception's text, before the runner shows
        // its general one. That way the cause is not lost, as the runner knows nothing but the
        // false.
        ZError(102654, QStringLiteral("Upgrade 2657:") + QString::fromUtf8(e.what()));
        return false;
    }
}

// Each relay athlete's RELAYTEAMNO, a team number until now, becomes the first athlete of that team
// entered in the relay's event (0 when the team has none there). A row that cannot be written is
// reported and the others are still tried; the step then fails.
bool stepRelayAthleteParents()
{
    // The step rewrites a column in place and changes its meaning, from a team to an athlete. A
    // second run would take the athlete numbers for team numbers, so it matters that the new
    // values and the version are committed together: the step then runs once for a database.
    ZQuery query = openRows(QStringLiteral("select RELAY_ATHLETE_NO, RELAYTEAMNO, EVENTNO from RELAY_ATHLETE"));
    if (!query)
        return false;
    bool allWritten = true;
    for (query->first(); !query->eof(); query->next()) {
        // Looks for the team's athletes that have an entry in the event and takes the one with the
        // lowest number, which makes the choice repeatable. If athletes 31, 27 and 40 of a team
        // take part, the parent is 27. The exists clause only tests for an entry, so an athlete
        // with several entries is not counted more than once.
        const int parent = ZSqlXlatI(
            QStringLiteral("select first 1 A.ATHLETENO from ATHLETE A where A.TEAMNO = :TEAMNO and exists "
                           "(select 1 from PARTICIPATE P where P.ATHLETENO = A.ATHLETENO and P.EVENTNO = :EVENTNO) "
                           "order by A.ATHLETENO"),
            QStringLiteral("ATHLETENO"),
            {{QStringLiteral("TEAMNO"), query->value(QStringLiteral("RELAYTEAMNO"))},
             {QStringLiteral("EVENTNO"), query->value(QStringLiteral("EVENTNO"))}});
        // The parent is written even when it is 0, so no row keeps its old team number, which
        // would be read as an athlete from now on.
        allWritten &= ZSqlBatchExec(
            QStringLiteral("update RELAY_ATHLETE set RELAYTEAMNO=:RELAYTEAMNO where RELAY_ATHLETE_NO=:RELAY_ATHLETE_NO"),
            {{QStringLiteral("RELAYTEAMNO"), parent},
             {QStringLiteral("RELAY_ATHLETE_NO"), query->asInt(QStringLiteral("RELAY_ATHLETE_NO"))}});
    }
    // The old numbers came from a select outside the batch, so the rows already rewritten in this
    // loop were not read back as teams.
    ZQryClose(*query);
    return allWritten;
}

// The tables as they stood before the chain: created on an empty database before the first step.
const char* const kBaseTables[] = {
    "create domain T_LOGICAL as smallint check (value in (0, 1))",
    "create sequence GEN_GLOBAL_NO",
    "create view GEN_NEXT_GLOBAL_NO (NEXT_NO) as\n  select cast(gen_id(GEN_GLOBAL_NO, "
        "1) as integer) from RDB$DATABASE",
    "create table DATABASE_VERSION (VERSION VARCHAR(10))",
    "create table SCORESET (DUMMYNO INTEGER not null, SCORESETNO INTEGER, DESCRIPTION VARCHAR(50), "
        "PUBLISHED SMALLINT, \"DEFAULT\" SMALLINT, FORMULA SMALLINT, "
        "constraint SCORESET_PRIMARY primary key (DUMMYNO))",
    "create table MEETING (MEETINGNO INTEGER not null, DESCRIPTION VARCHAR(40), VENUE VARCHAR(50), "
        "THEDATE VARCHAR(10), CONFIGOTHER VARCHAR(150), SCORESETNO INTEGER, TEAMSCOREBASIS SMALLINT, "
        "TEAMSCOREPLACES SMALLINT, TOPATHMINPARTS VARCHAR(100), TOPATHRESTPARTS SMALLINT, "
        "ATH_HAS_NUMBERS SMALLINT, ATH_HAS_BIRTHDATE SMALLINT, HIDE_AUTO_ATH_NUM SMALLINT, "
        "VALIDATED SMALLINT, USE_DISTRIBUTION SMALLINT, SHEETS_SHOW_ATHLETE SMALLINT, "
        "SHEETS_SKIP_PREVIEW SMALLINT, SHEETS_HIDE_TEAMDRAW SMALLINT, SHEETS_SKIP_JMP_WIND SMALLINT, "
        "SHEETS_SKIP_TRK_TIME SMALLINT, PRINT_LANGUAGE SMALLINT, OLDERSTARTAGE SMALLINT, "
        "HEIGHTABOVESEA INTEGER, ELECHAND SMALLINT, EXCLUDEGROUPS VARCHAR(50), MEDALBASEDON SMALLINT, "
        "SHAREPLACEPOINTS SMALLINT, ATHLETESCOREEVENTS SMALLINT, MAXPARTSPERATH SMALLINT, "
        "DRAW_METHOD SMALLINT, CHECKGOLD SMALLINT, CHECKSILVER SMALLINT, CHECKBRONZE SMALLINT, "
        "POINTGOLD INTEGER, POINTSILVER INTEGER, POINTBRONZE INTEGER, AGE_DESC_TYPE SMALLINT, "
        "HAS_N_ATHLONS SMALLINT, SHOW_ADD_DISABLED SMALLINT, HAS_LEAGUES SMALLINT, IS_ASA SMALLINT, "
        "ELEC_TIME_MODE SMALLINT, SHEETS_SKIP_EVENT T_LOGICAL, SHEETS_SKIP_STOPMARK T_LOGICAL, "
        "DEFAULT_AGES VARCHAR(70), DO_AGE_DEFAULTING T_LOGICAL, SHOW_COMBINE T_LOGICAL, "
        "COMBINED_RESULTS_IS_ONE T_LOGICAL, DISQ_DEDUCT_POINTS INTEGER, COMP_PLACEPOINTS_IS_MIXED SMALLINT, "
        "IS_WORK_COPY SMALLINT, constraint MEETING_PRIMARY primary key (MEETINGNO))",
    "create table MEETINGSET (DUMMYNO INTEGER not null, MEETINGNO INTEGER, RECORDSETNO INTEGER, "
        "SEQ_NO SMALLINT, constraint MEETINGSET_PRIMARY primary key (DUMMYNO))",
    "create table MYEVENT (EVENTNO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "ITEMCODE VARCHAR(21), C_GENDER CHAR(1), C_AGE CHAR(2), C_EDROORDER CHAR(2), C_SEQ INTEGER, "
        "C_SELECTEDEDIT VARCHAR(1), C_ELECHAND SMALLINT, SELECTED CHAR(1), EXCLUDEPOINTS CHAR(1), "
        "FINAL_NOT_RUN T_LOGICAL, HEATFORMAT VARCHAR(30), HEATCOUNTS VARCHAR(15), HEATS_ARE_FINALS SMALLINT, "
        "N_ATHLON SMALLINT, CDCT_MAX_DIST INTEGER, CATEGORY VARCHAR(6), CDCT_CURRENT_PERF_SET SMALLINT, "
        "T_CLASS_GROUP SMALLINT, T_JNR_SNR SMALLINT, T_STTN_TYPE SMALLINT, T_ITEM VARCHAR(10), "
        "EXCLUDE_MEDALS CHAR(1), NOT_CALCULATED_YET T_LOGICAL, constraint MYEVENT_PRIMARY primary key (EVENTNO))",
    "create table EVENTDSCR (EVENTDSCRNO INTEGER not null, MEETINGNO INTEGER, EVENTNO INTEGER, "
        "DESCRIPTION VARCHAR(50), constraint EVENTDSCR_PRIMARY primary key (EVENTDSCRNO))",
    "create table PROGRAM (PROGRAMNO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "EVENTNO INTEGER, SEQ INTEGER, ROUND CHAR(1), HEATNO INTEGER, THETIME TIME, PIT VARCHAR(5), "
        "ELECHAND SMALLINT, PLACEDCOUNT SMALLINT, RANDOMDRAW CHAR(1), C_GENDER CHAR(1), C_AGE CHAR(2), "
        "C_EDROORDER CHAR(2), SCHED_ROTATE_ORDER SMALLINT, DESCRIPTION VARCHAR(15), HAS_RESULTS SMALLINT, "
        "constraint PROGRAM_PRIMARY primary key (PROGRAMNO))",
    "create table PROGRAM_BREAK (DUMMYNO INTEGER not null, MEETINGNO INTEGER, AFTER_PROGRAMNO INTEGER, "
        "constraint PROGRAM_BREAK_PRIMARY primary key (DUMMYNO))",
    "create table HEATPART (HEATPARTNO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "EVENTNO INTEGER, ROUND CHAR(1), HEATNO INTEGER, LANE INTEGER, ATHLETENO INTEGER, "
        "PERFORMANCE VARCHAR(15), PLACE INTEGER, PLACESHARECOUNT INTEGER, DISQ_STATUS SMALLINT, "
        "T_EMPTY SMALLINT, CDCT_LANE_SET_2 SMALLINT, CDCT_BEST_SET_1 VARCHAR(15), "
        "CDCT_BEST_SET_2 VARCHAR(15), constraint HEATPART_PRIMARY primary key (HEATPARTNO))",
    "create table PARTICIPATE (PARTNO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "EVENTNO INTEGER, ATHLETENO INTEGER, LANE INTEGER, PERFORMANCE VARCHAR(15), PLACE INTEGER, "
        "PLACESHARECOUNT INTEGER, DISQ_STATUS SMALLINT, T_LEAGUE_PLACE SMALLINT, "
        "T_LEAGUE_SHARECOUNT SMALLINT, FINAL_ORDER SMALLINT, T_EMPTY SMALLINT, CDCT_LANE_SET_2 SMALLINT, "
        "CDCT_BEST_SET_1 VARCHAR(15), CDCT_BEST_SET_2 VARCHAR(15), DID_NOT_CALL SMALLINT, "
        "constraint PARTICIPATE_PRIMARY primary key (PARTNO))",
    "create table ATHLETE (ATHLETENO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, TEAMNO INTEGER, "
        "SURNAME VARCHAR(25), FIRSTNAME VARCHAR(25), GENDER CHAR(1), AGE INTEGER, BIRTHDATE VARCHAR(10), "
        "N_ATHLON SMALLINT, NUMBER VARCHAR(9), DID_NOT_CALL SMALLINT, constraint ATHLETE_PRIMARY primary key (ATHLETENO))",
    "create table TEAM (TEAMNO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, TEAMNAME VARCHAR(30), "
        "TEAMABRV VARCHAR(8), HASFEMALE SMALLINT, HASMALE SMALLINT, T_IMPORT_LETTERS VARCHAR(30), "
        "constraint TEAM_PRIMARY primary key (TEAMNO))",
    "create table RECORD (RECORDNO INTEGER not null, OLDNO INTEGER, RECORDSETNO INTEGER, "
        "ITEMCODE VARCHAR(21), HOLDERTYPENO INTEGER, TEAM VARCHAR(30), SURNAME VARCHAR(25), "
        "NAME VARCHAR(25), THEDATE VARCHAR(15), RECORD VARCHAR(15), C_GENDER CHAR(1), C_AGE CHAR(2), "
        "C_EDROORDER CHAR(2), constraint RECORD_PRIMARY primary key (RECORDNO))",
    "create table RECORDSET (RECORDSETNO INTEGER not null, OLDNO INTEGER, NAME VARCHAR(50), "
        "ABRV VARCHAR(10), constraint RECORDSET_PRIMARY primary key (RECORDSETNO))",
    "create table PLACEPOINT (PLACEPOINTNO INTEGER not null, MEETINGNO INTEGER, PLACE INTEGER, "
        "POINT NUMERIC(10,2), RELAY NUMERIC(10,2), constraint PLACEPOINT_PRIMARY primary key (PLACEPOINTNO))",
    "create table RACE (RACENO INTEGER not null, OLDNO INTEGER, FINAL_USE_PLACING SMALLINT, "
        "ELEC_PHOTO_NUMBER CHAR(10), ELEC_VIDEO_TIME CHAR(10), ELEC_IGNORE_MANL SMALLINT, FINAL_IGNORE_MANL SMALLINT, "
        "constraint RACE_PRIMARY primary key (RACENO))",
    "create table RANK (RANKNO INTEGER not null, constraint RANK_PRIMARY primary key (RANKNO))",
    "create table CONFIG (SLOT VARCHAR(40) not null, constraint CONFIG_PRIMARY primary key (SLOT))",
    "create table CONFIG_BLOB (SLOT VARCHAR(40), THE_BLOB BLOB)",
    "create table T_TOPATHLETE (DUMMYNO INTEGER, PARTNO INTEGER, ATHLETENO INTEGER, EVENTNO INTEGER, "
        "TEAMNO INTEGER, SCORE INTEGER, ITEMGROUP VARCHAR(3), USEDCODE SMALLINT, RANK SMALLINT, "
        "T_AGE_RANK SMALLINT, T_GROUP_RANK SMALLINT, T_ALL_RANK SMALLINT)",
    "create table T_TOPATHMINPARTS (ITEMGROUP VARCHAR(3), MIN_PARTS SMALLINT, DESCRIPTION VARCHAR(25), "
        "SAVE_ORDER SMALLINT, EDIT_ORDER SMALLINT)",
    "create table T_SCORETOTALS (LEAGUE SMALLINT, TEAMNO INTEGER, GENDER VARCHAR(6), AGE INTEGER, "
        "SENIORITY VARCHAR(6), T_OR_F VARCHAR(5), POINTS FLOAT)",
    "create table T_SCORETOTALS_SUM (TEAMNO INTEGER, LEAGUE SMALLINT, GENDER VARCHAR(6), AGE INTEGER, "
        "SENIORITY VARCHAR(6), T_OR_F VARCHAR(5), TOTAL_POINT NUMERIC(15,2), TEAM_NAME VARCHAR(32))",
    "create table T_ATHLETECOUNT (TEAMNAME VARCHAR(32))",
    "create table T_BEST_ATH (TEAM VARCHAR(32), SHOWNAME VARCHAR(40))",
    "create table T_BEST_ATH_PART (ITEMCODE VARCHAR(21), ITEMDSCR VARCHAR(80), PLACESHARECOUNT SMALLINT, "
        "PLACEPOINT SMALLINT)",
    "create table T_HEATERRORS (ITEMCODE VARCHAR(21))",
    "create table T_PARTTEMP (DUMMYNO INTEGER not null, TEAM VARCHAR(32), TEAMABRV VARCHAR(10), "
        "NUMBER VARCHAR(7), CLASS VARCHAR(17), AGE CHAR(2), "
        "constraint T_PARTTEMP_PRIMARY primary key (DUMMYNO))",
    "create table T_PRINTATHLETE (TEAM VARCHAR(32))",
    "create table T_PRINTATHLETEPART (ITEMCODE VARCHAR(21))",
    "create table T_PRINTSCORESUM (ITEMGROUP VARCHAR(15), PLACEPOINTS NUMERIC(10,2), "
        "ITEMTYPE VARCHAR(30), C_BIRTH VARCHAR(10), C_CLASS VARCHAR(6))",
    "create table T_PRINTWINDSHEET (WIND_SPEED VARCHAR(5))",
    "create table T_PROGSUM (C_ITEMDESCR VARCHAR(120))",
    "create table T_RECSBEATEN (ITEMCODE VARCHAR(21), TEAMABRV VARCHAR(10), HOLDERSFULL VARCHAR(60), "
        "ATHLETENAME VARCHAR(40))",
    "create table T_RECSUPDATE (TEAM VARCHAR(32), ITEMCODE VARCHAR(21))",
    "create table TEMPLATE (TEMPLATENO INTEGER not null, OLDNO INTEGER, NAME VARCHAR(50), "
        "ISSYSTEM VARCHAR(5), DESCRIPTION BLOB SUB_TYPE TEXT, "
        "constraint TEMPLATE_PRIMARY primary key (TEMPLATENO))",
    "create table TPLTITEM (ITEMNO INTEGER not null, OLDNO INTEGER, TEMPLATENO INTEGER, "
        "ITEMCODE VARCHAR(17), SEQ INTEGER, THETIME TIME, PIT VARCHAR(5), FINAL_NOT_RUN T_LOGICAL, "
        "EXCLUDEPOINTS CHAR(1), HEATCOUNTS VARCHAR(15), HEATFORMAT VARCHAR(30), SET_TWO_COUNT SMALLINT, "
        "ESTIMATEDATHLETECOUNT SMALLINT, constraint TPLTITEM_PRIMARY primary key (ITEMNO))",
    "create table TPLTPROGRAM (DUMMYNO INTEGER not null, OLDNO INTEGER, ITEMNO INTEGER, "
        "TEMPLATENO INTEGER, ROUND CHAR(1), HEATNO INTEGER, THETIME TIME, SEQ INTEGER, PIT VARCHAR(5), "
        "constraint TPLTPROGRAM_PRIMARY primary key (DUMMYNO))",
    "create table SERS_MEET (SERS_MEETNO INTEGER not null, OLDNO INTEGER, SERIESNO INTEGER, "
        "MEETINGNO INTEGER, constraint SERS_MEET_PRIMARY primary key (SERS_MEETNO))",
    "create table SERS_XCLD_ATHLT (DUMMYNO INTEGER not null, OLDNO INTEGER, SERIESNO INTEGER, "
        "SURNAME VARCHAR(25), FIRSTNAME VARCHAR(25), "
        "constraint SERS_XCLD_ATHLT_PRIMARY primary key (DUMMYNO))",
    "create table GAI_RACIST (RACISTNO INTEGER not null, OLDNO INTEGER, RACISTABRV VARCHAR(6), "
        "RACISTNAME VARCHAR(32), constraint GAI_RACIST_PRIMARY primary key (RACISTNO))",
    "create table GAI_SERIES (SERIESNO INTEGER not null, OLDNO INTEGER, NAME VARCHAR(25), "
        "constraint GAI_SERIES_PRIMARY primary key (SERIESNO))",
    "create table GAI_SERS_ATHLT (SERS_ATHLTNO INTEGER not null, OLDNO INTEGER, SERIESNO INTEGER, "
        "SURNAME VARCHAR(25), FIRSTNAME VARCHAR(25), IS_EXCLUDED SMALLINT, BIRTHDATE VARCHAR(10), "
        "ID_TYPE SMALLINT, ID_STATUS SMALLINT, HAS_DOCS SMALLINT, GENDER CHAR(1), SERS_TEAMNO INTEGER, "
        "RACISTNO INTEGER, AGE INTEGER, constraint GAI_SERS_ATHLT_PRIMARY primary key (SERS_ATHLTNO))",
    "create table GAI_SERS_MEET (SERS_MEETNO INTEGER not null, OLDNO INTEGER, SERIESNO INTEGER, "
        "MEETINGNO INTEGER, constraint GAI_SERS_MEET_PRIMARY primary key (SERS_MEETNO))",
    "create table GAI_SERS_TEAM (SERS_TEAMNO INTEGER not null, OLDNO INTEGER, SERIESNO INTEGER, "
        "TEAMABRV VARCHAR(10), TEAMNAME VARCHAR(32), "
        "constraint GAI_SERS_TEAM_PRIMARY primary key (SERS_TEAMNO))",
    "create table PERF_HIST (PERF_HISTNO INTEGER not null, MEETINGNO INTEGER, EVENTNO INTEGER, "
        "ROUND CHAR(1), HEATNO INTEGER, ATHLETENO INTEGER, PERF_SEQ INTEGER, PERFORMANCE VARCHAR(15), "
        "WIND_SPEED VARCHAR(5), OLDNO INTEGER, PERF_STATUS SMALLINT)",
    "create table PERF_HIST_HGT (PERF_HIST_HGTNO INTEGER not null, MEETINGNO INTEGER, EVENTNO INTEGER, "
        "ROUND CHAR(1), HEATNO INTEGER, HEIGHT_SEQ INTEGER, HEIGHT VARCHAR(15), OLDNO INTEGER)",
    "create table T_BEST_ATH_X (ATHLETENO INTEGER, TEAM VARCHAR(34), GENDER VARCHAR(6), AGE INTEGER, "
        "AGEGROUP VARCHAR(7), TRACK_OR_FIELD VARCHAR(1), ITEMGROUP VARCHAR(3), SHOWNAME VARCHAR(40), "
        "SCORETOTAL INTEGER)",
    "create table T_GAI_DEMOGRAPHICS (DUMMYNO INTEGER not null, TEAMNAME VARCHAR(32), "
        "ITEMSHORT VARCHAR(30), RACISTNAME VARCHAR(32), GENDER CHAR(1), ATH_COUNT SMALLINT, "
        "constraint T_GAI_DEMOGRAPHICS_PRIMARY primary key (DUMMYNO))",
    "create table T_GAI_PERFS (DUMMYNO INTEGER not null, OLDNO INTEGER, GAI_SERS_ATHLTNO INTEGER, "
        "SERS_TEAMNO INTEGER, MEETINGNO INTEGER, EVENTNO INTEGER, SURNAME VARCHAR(25), "
        "FIRSTNAME VARCHAR(25), GENDER CHAR(1), AGE INTEGER, TEAMABRV VARCHAR(8), PERFORMANCE VARCHAR(15), "
        "PERFSCORE INTEGER, HEIGHTABOVESEA INTEGER, ELECHAND INTEGER, ITEMCODE VARCHAR(21), "
        "N_PERFORMANCE FLOAT, RANK SMALLINT, IS_BEST T_LOGICAL, ATHLETENO INTEGER, USE_ATHLETENO INTEGER, "
        "constraint T_GAI_PERFS_PRIMARY primary key (DUMMYNO))",
    "create table T_SELECT_PARTS (PARTNO INTEGER not null, EVENTNO INTEGER, ATHLETENO INTEGER, "
        "N_ATHLON SMALLINT, ITEMCODE VARCHAR(26), GENDER CHAR(1), AGE CHAR(2), EDROORDER CHAR(2), "
        "ATHLETE_DSCR VARCHAR(50), ITEM_DSCR VARCHAR(50), GENDER_AGE VARCHAR(10), SELECTED CHAR(1), "
        "QUALIFY CHAR(1), FINAL_PLACE SMALLINT, BEST_PERF VARCHAR(15), BEST_SEQ_R_H VARCHAR(10), "
        "PERFSCORE SMALLINT, SURNAME VARCHAR(25), FIRSTNAME VARCHAR(25), NUMBER VARCHAR(9), "
        "BIRTHDATE VARCHAR(10), TEAMABRV VARCHAR(10), T_PERF_PLACE INTEGER, T_SCORE_X_100 INTEGER, "
        "DISABILITY_CLASSES VARCHAR(17), constraint T_SELECT_PARTS_PRIMARY primary key (PARTNO))",
    "create table T_SERS_PERF (DUMMYNO INTEGER not null, OLDNO INTEGER, SURNAME VARCHAR(25), "
        "FIRSTNAME VARCHAR(25), GENDER CHAR(1), AGE INTEGER, MEETINGNO INTEGER, TEAMNO INTEGER, "
        "ATHLETENO INTEGER, EVENTNO INTEGER, PERFORMANCE VARCHAR(15), PERFSCORE INTEGER, "
        "IS_BEST_PERF SMALLINT, RANKING INTEGER, constraint T_SERS_PERFS_PRIMARY primary key (DUMMYNO))",
    "create table T_TEX (TEX_SET INTEGER, ITEMCODE VARCHAR(21), GENDER CHAR(1), AGE CHAR(2), "
        "\"GROUP\" CHAR(3), SUBTYPE CHAR(7), CLASS CHAR(6), NUMBER_TEX VARCHAR(30), NUMBER_NUM VARCHAR(30), "
        "TEXT VARCHAR(30))",
    "create table T_TEX_GROUP (\"GROUP\" CHAR(3), SUBTYPE CHAR(7), CLASS CHAR(6), GENDER CHAR(1), "
        "AGE CHAR(2))",
    "create table T_TEX_SET (TEX_SET INTEGER, NAME VARCHAR(100))",
    "create table T_SCHED_ATHLETE (DUMMYNO INTEGER not null, ATHLETENO INTEGER, PROGRAMNO INTEGER, "
        "constraint T_SCHED_ATHLETE_PRIMARY primary key (DUMMYNO))",
    "create table T_SCHED_STATION (DUMMYNO INTEGER not null, STATION_TYPE CHAR(10), PIT CHAR(5), "
        "constraint T_SCHED_STATION_PRIMARY primary key (DUMMYNO))",
    "create table T_SCHED_BAND (DUMMYNO INTEGER not null, BAND SMALLINT, STATION_TYPE CHAR(10), PIT CHAR(5), "
        "PROGRAMNO INTEGER, constraint T_SCHED_BAND_PRIMARY primary key (DUMMYNO))",
    "create index T_SCHED_BAND_STATION_PIT on T_SCHED_BAND (STATION_TYPE, PIT)",
    "create index T_SCHED_BAND_BAND on T_SCHED_BAND (BAND)",
    "create table ITEM (ITEMNO INTEGER not null, ITEMCODE VARCHAR(21), DESCRIPTION VARCHAR(50), "
        "constraint ITEM_PRIMARY primary key (ITEMNO))",
    "create table ITEM_STANDARD (DUMMYNO INTEGER not null, ITEMNO INTEGER, SCORESETNO INTEGER, "
        "STANDARD VARCHAR(15), constraint ITEM_STANDARD_PRIMARY primary key (DUMMYNO))",
    "create table SCOREPERF (DUMMYNO INTEGER not null, ITEMNO INTEGER, SCORESETNO INTEGER, "
        "PERFORMANCE VARCHAR(15), POINTS INTEGER, constraint SCOREPERF_PRIMARY primary key (DUMMYNO))",
    "create table T_AWOL_PART (DUMMYNO INTEGER not null, ATHLETENO INTEGER, PARTNO INTEGER, "
        "constraint T_AWOL_PART_PRIMARY primary key (DUMMYNO))",
    "create table EDIT_PROG_REC (PROGRAMNO INTEGER, MEETINGNO INTEGER, ACTION CHAR(1))",
    "create table EIF_JOIN (JOINNO INTEGER not null, RACENO INTEGER, PLACE SMALLINT, PROGRAMNO INTEGER, "
        "ATHLETENO INTEGER, constraint EIF_JOIN_PRIMARY primary key (JOINNO))",
    "create index EIF_JOIN_PROGRAM on EIF_JOIN (PROGRAMNO)",
    "create index EIF_JOIN_RANK_PLACE on EIF_JOIN (RACENO, PLACE)",
    "create index EIF_JOIN_RANK_ATH on EIF_JOIN (RACENO, ATHLETENO)",
    "create index ATHLETE_ATHLETENO on ATHLETE (ATHLETENO)",
    "create index ATHLETE_MEET_AGE on ATHLETE (MEETINGNO, AGE)",
    "create index GAI_RACIST_ABRV on GAI_RACIST (RACISTABRV)",
    "create index GAI_SERS_MEET_SRS_MEET on GAI_SERS_MEET (SERIESNO, MEETINGNO)",
    "create index GAI_SERS_TEAM_SRS_TM on GAI_SERS_TEAM (SERIESNO, SERS_TEAMNO)",
    "create index PERF_HIST_MAIN on PERF_HIST (EVENTNO, ROUND, HEATNO, ATHLETENO, PERF_SEQ)",
    "create index PERF_HIST_HGT_MAIN on PERF_HIST_HGT (EVENTNO, ROUND, HEATNO, HEIGHT_SEQ)",
    "create index T_SELECT_PARTS_NAME on T_SELECT_PARTS (SURNAME, FIRSTNAME)",
    "create index T_SELECT_PARTS_PLACE on T_SELECT_PARTS (GENDER, AGE, ITEMCODE, FINAL_PLACE)",
    "create index T_SELECT_PARTS_SCORE on T_SELECT_PARTS (GENDER, AGE, ITEMCODE, PERFSCORE)",
    nullptr};

// The triggers older than the chain, made once their tables are committed.
const char* const kBaseTriggers[] = {
    "create trigger TRIGGER_EDIT_PROG_REC_INSERT for PROGRAM\nafter insert as begin\n    insert into EDIT_PROG_REC "
        "(PROGRAMNO, MEETINGNO, ACTION) values (new.PROGRAMNO, new.MEETINGNO, 'I');\nend",
    "create trigger TRIGGER_EDIT_PROG_REC_DELETE for PROGRAM\nafter delete as begin\n    insert into EDIT_PROG_REC "
        "(PROGRAMNO, MEETINGNO, ACTION) values (old.PROGRAMNO, old.MEETINGNO, 'D');\nend",
    "create trigger TRIGGER_RACE_UPDATED for RACE\nafter update as begin\n    post_event 'RACE_UPDATED';\nend",
    nullptr};

// The step lists follow one convention: each is named after the version that uses it and closed by
// nullptr. A column that is added and then needs a value is filled in a later list, because
// Firebird cannot use it before the commit that ends the step.
const char* const kStep2_091[] = {
    "alter table PROGRAM add WIND_SPEED VARCHAR(5)",
    nullptr};
// T_LOGICAL admits 0 and 1 and also leaves null possible. The rows that exist get null here, and
// step 2.104 replaces it by 0.
const char* const kStep2_093[] = {
    "alter table MEETING add SHEETS_SKIP_START T_LOGICAL",
    nullptr};
const char* const kStep2_094[] = {
    "alter table TPLTITEM add N_ATHLON SMALLINT",
    nullptr};
// Gives both tables a real number where none was stored. In SQL a comparison with null is neither
// true nor false, so rows with a null status would fall out of any selection by status, such as
// the renumbering in step 2.599.
const char* const kStep2_096[] = {
    "update PARTICIPATE set DISQ_STATUS = 0 where DISQ_STATUS is null",
    "update HEATPART set DISQ_STATUS = 0 where DISQ_STATUS is null",
    nullptr};
// First of three steps that move the flag from the event to the single program row: added here,
// filled by 2.098, and taken away from MYEVENT by 2.112.
const char* const kStep2_097[] = {
    "alter table PROGRAM add NOT_CALCULATED_YET T_LOGICAL",
    nullptr};
// Every program row takes the flag of its event, so an event with three heats hands the same value
// to three rows. EVENTNO is the primary key of MYEVENT, so the inner select finds one row at most;
// a program row without an event gets null.
const char* const kStep2_098[] = {
    "update PROGRAM P set NOT_CALCULATED_YET = (select M.NOT_CALCULATED_YET from MYEVENT M where M.EVENTNO = P.EVENTNO)",
    nullptr};
// Replaces two columns by a new one. Their values are not carried over, so races that exist have
// null in ELEC_USE_PLACING.
const char* const kStep2_100[] = {
    "alter table RACE add ELEC_USE_PLACING SMALLINT",
    "alter table RACE drop ELEC_IGNORE_MANL",
    "alter table RACE drop FINAL_IGNORE_MANL",
    nullptr};
const char* const kStep2_101[] = {
    "alter table RANK add DISQ_STATUS SMALLINT",
    nullptr};
const char* const kStep2_102[] = {
    "alter table RACE add SOURCE SMALLINT",
    nullptr};
const char* const kStep2_103[] = {
    "alter table MEETING add ROUND_SEQ_SAME SMALLINT",
    nullptr};
// Fills the column added by the step before it and also SHEETS_SKIP_START from step 2.093, which
// had been left at null until now.
const char* const kStep2_104[] = {
    "update MEETING set ROUND_SEQ_SAME = 0, SHEETS_SKIP_START = 0",
    nullptr};
// Widening a VARCHAR keeps the stored names and is done in place. Firebird refuses the opposite
// direction, so a width cannot simply be taken back in a later step.
const char* const kStep2_105[] = {
    "alter table TEAM alter column TEAMNAME type VARCHAR(32)",
    nullptr};
// The null test stands on its own because a comparison with null is not true, so the second
// condition alone would leave those rows in place.
const char* const kStep2_110[] = {
    "delete from EVENTDSCR where DESCRIPTION is null or DESCRIPTION = ''",
    nullptr};
// Exists from step 2.111 to 2.113, where it is dropped again. The pair leaves no trace in the
// structure, but both steps are needed to keep the versions in sequence.
const char* const kStep2_111[] = {
    "alter table MYEVENT add T_1ST_ROUND SMALLINT",
    nullptr};
// May not move before step 2.098, which reads MYEVENT.NOT_CALCULATED_YET to fill the column of the
// same name in PROGRAM. After this step the flag exists there alone.
const char* const kStep2_112[] = {
    "alter table MYEVENT drop NOT_CALCULATED_YET",
    "alter table PROGRAM drop HAS_RESULTS",
    nullptr};
const char* const kStep2_113[] = {
    "alter table MYEVENT drop T_1ST_ROUND",
    nullptr};
const char* const kStep2_114[] = {
    "alter table MEETING add SHEETS_SKIP_LAP SMALLINT",
    nullptr};
// The athlete is the primary key, so the table can hold an athlete once. The columns ending in
// BEFORE keep the earlier heat, lane and place next to THIS_HEAT and THIS_LANE.
const char* const kStep2_115[] = {
    "create table T_MANUAL_DRAW (ATHLETENO INTEGER not null, SURNAME VARCHAR(25), FIRSTNAME VARCHAR(25), "
        "NUMBER VARCHAR(7), BIRTHDATE VARCHAR(10), TEAMNO INTEGER, TEAMABRV VARCHAR(10), SELECTED CHAR(1), "
        "HEAT_BEFORE SMALLINT, LANE_BEFORE SMALLINT, PARTNO_BEFORE INTEGER, PLACE_BEFORE INTEGER, "
        "PERF_BEFORE VARCHAR(15), THIS_HEAT SMALLINT, THIS_LANE SMALLINT, "
        "constraint T_MANUAL_DRAW_PRIMARY primary key (ATHLETENO))",
    nullptr};
// The index on team and place matches a count per team and place; it is not unique, so double rows
// are not refused. Step 2.198 later adds the counts by gender.
const char* const kStep2_117[] = {
    "create table T_MEDAL_COUNT (TEAMNO INTEGER, PLACE INTEGER, TEAMNAME VARCHAR(32), "
        "ATHLETE_COUNT INTEGER, RELAY_COUNT INTEGER)",
    "create index T_MEDAL_COUNT_MAIN on T_MEDAL_COUNT (TEAMNO, PLACE)",
    nullptr};
const char* const kStep2_120[] = {
    "alter table T_SELECT_PARTS alter column GENDER_AGE type VARCHAR(20)",
    nullptr};
const char* const kStep2_123[] = {
    "alter table T_MANUAL_DRAW add ORDER_P_BEFORE VARCHAR(15)",
    "alter table T_MANUAL_DRAW add HAS_P_BEFORE T_LOGICAL",
    nullptr};
const char* const kStep2_135[] = {
    "create index ATHLETE_TEAM on ATHLETE (TEAMNO)",
    nullptr};
const char* const kStep2_137[] = {
    "alter table T_SCORETOTALS add TEAM_NAME VARCHAR(32)",
    nullptr};
const char* const kStep2_139[] = {
    "alter table T_PROGSUM add ROUND_ORDER CHAR(1)",
    nullptr};
const char* const kStep2_140[] = {
    "create index HEATPART_ATHLETE on HEATPART (ATHLETENO)",
    nullptr};
// The new column takes the place of COMP_PLACEPOINTS_IS_MIXED without taking over its values;
// after this step it is null for meetings that exist.
const char* const kStep2_145[] = {
    "alter table MEETING add COMP_PLACEPOINTS_HAS_SETS SMALLINT",
    "alter table MEETING drop COMP_PLACEPOINTS_IS_MIXED",
    nullptr};
// Adds the league to both tables; the next two steps fill it, one table each.
const char* const kStep2_146[] = {
    "alter table PLACEPOINT add LEAGUE SMALLINT",
    "alter table TEAM add LEAGUE SMALLINT",
    nullptr};
// No condition is needed: the column was made in the step before, so there is no value in it to
// preserve beyond what was written since.
const char* const kStep2_147[] = {
    "update PLACEPOINT set LEAGUE = 0",
    nullptr};
// Used by two entries of the chain, 2.148 and 2.180. The condition on null is what allows that:
// the second run gives 0 to teams that were added without a league in between and leaves the
// leagues that have been set.
const char* const kStep2_148[] = {
    "update TEAM set LEAGUE = 0 where LEAGUE is null",
    nullptr};
// The base tables contain neither of these, so in a database made from them both guards skip their
// statement. In a database that has them they make way for the create statements of the next step.
const char* const kStep2_162[] = {
    "?tbl STATION_PERF;drop table STATION_PERF",
    "?tbl STATION;drop table STATION",
    nullptr};
// The chain's first station tables. STATION and STATION_PERF are dropped again in step 2.272,
// whereas T_STATION stays and has its PIT column converted in steps 2.698 to 2.701.
const char* const kStep2_163[] = {
    "create table T_STATION (T_STATIONNO INTEGER not null, ITEMGROUP CHAR(3), SUBTYPE CHAR(7), "
        "PIT CHAR(5), constraint T_STATION_PRIMARY primary key (T_STATIONNO))",
    "create index T_STATION_ITEM_PIT on T_STATION (ITEMGROUP, SUBTYPE, PIT)",
    "create table STATION (STATIONNO INTEGER not null, MEETINGNO INTEGER, ITEMGROUP CHAR(3), PIT CHAR(5), "
        "constraint STATION_PRIMARY primary key (STATIONNO))",
    "create table STATION_PERF (STATION_PERFNO INTEGER not null, STATIONNO INTEGER, ATHLETENO INTEGER, "
        "PERFORMANCE VARCHAR(15), constraint STATION_PERF_PRIMARY primary key (STATION_PERFNO))",
    nullptr};
const char* const kStep2_164[] = {
    "alter table MEETING add NOTES BLOB SUB_TYPE TEXT",
    nullptr};
// A column with a short life: added here, set to 0 in the next step and dropped in 2.362.
const char* const kStep2_166[] = {
    "alter table MEETING add GRADE_NOT_AGE T_LOGICAL",
    nullptr};
const char* const kStep2_167[] = {
    "update MEETING set GRADE_NOT_AGE = 0",
    nullptr};
const char* const kStep2_173[] = {
    "create table T_ATH_PART (T_ATH_PARTNO INTEGER not null, ATHLETENO INTEGER, EVENTNO INTEGER, "
        "N_ATHLON INTEGER, DESCRIPTION VARCHAR(50), ROUND CHAR(1), HEATNO SMALLINT, LANE SMALLINT, "
        "PERFORMANCE VARCHAR(15), TABLE_SCORE SMALLINT, SURNAME VARCHAR(25), FIRSTNAME VARCHAR(25), "
        "BIRTHDATE VARCHAR(10), NUMBER VARCHAR(7), ATHLETE_DSCR VARCHAR(50), TEAMNO INTEGER, "
        "TEAMABRV VARCHAR(10), TEAMNAME VARCHAR(32), SEQ SMALLINT, THETIME TIME, EVENT_DSCR VARCHAR(50), "
        "GENDER CHAR(1), AGE SMALLINT, GENAGE VARCHAR(30), PLACE SMALLINT, PLACESHARECOUNT SMALLINT, "
        "constraint T_ATH_PART_PRIMARY primary key (T_ATH_PARTNO))",
    nullptr};
const char* const kStep2_178[] = {
    "alter table T_ATH_PART add ITEMGROUP CHAR(3)",
    "alter table T_ATH_PART add ITEMGROUP_DSCR VARCHAR(15)",
    "alter table T_ATH_PART add ITEM_SHORT VARCHAR(50)",
    nullptr};
const char* const kStep2_179[] = {
    "alter table MYEVENT add NO_ENTRIES SMALLINT",
    nullptr};
const char* const kStep2_181[] = {
    "update MYEVENT set NO_ENTRIES = 0",
    nullptr};
// Adds a second place next to PLACE in both tables. It has no value until step 2.184 copies one
// into it.
const char* const kStep2_182[] = {
    "alter table PARTICIPATE add E_PLACE SMALLINT",
    "alter table HEATPART add E_PLACE SMALLINT",
    nullptr};
// Starts the two places as equals in each row, including a null place, which is copied as null.
// From here on they can differ.
const char* const kStep2_184[] = {
    "update PARTICIPATE set E_PLACE = PLACE",
    "update HEATPART set E_PLACE = PLACE",
    nullptr};
// The teams are fixed columns and not rows, so the table can hold 20 of them side by side. The
// next step adds four more, which makes 24; a report with more teams needs further columns.
const char* const kStep2_185[] = {
    "create table T_CUM_POINTS (DUMMYNO INTEGER not null, MAIN_SEQ SMALLINT, SUB_SEQ SMALLINT, "
        "DESCRIPTION CHAR(50), TEAM01 VARCHAR(15), TEAM02 VARCHAR(15), TEAM03 VARCHAR(15), "
        "TEAM04 VARCHAR(15), TEAM05 VARCHAR(15), TEAM06 VARCHAR(15), TEAM07 VARCHAR(15), TEAM08 VARCHAR(15), "
        "TEAM09 VARCHAR(15), TEAM10 VARCHAR(15), TEAM11 VARCHAR(15), TEAM12 VARCHAR(15), TEAM13 VARCHAR(15), "
        "TEAM14 VARCHAR(15), TEAM15 VARCHAR(15), TEAM16 VARCHAR(15), TEAM17 VARCHAR(15), TEAM18 VARCHAR(15), "
        "TEAM19 VARCHAR(15), TEAM20 VARCHAR(15), constraint T_CUM_POINTS_PTIMARY primary key (DUMMYNO))",
    nullptr};
const char* const kStep2_186[] = {
    "alter table T_CUM_POINTS add TEAM21 VARCHAR(15)",
    "alter table T_CUM_POINTS add TEAM22 VARCHAR(15)",
    "alter table T_CUM_POINTS add TEAM23 VARCHAR(15)",
    "alter table T_CUM_POINTS add TEAM24 VARCHAR(15)",
    nullptr};
const char* const kStep2_187[] = {
    "alter table T_CUM_POINTS add TAG SMALLINT",
    nullptr};
// Two indexes for two ways through the table: the first finds the cell of a team, gender and item,
// the second delivers the rows in printing order. TEAMORDER and ITEMORDER are stored for that
// order.
const char* const kStep2_193[] = {
    "create table T_PARTMATRIX (PARTMATRIXNO INTEGER not null, TEAMNO INTEGER, GENDER CHAR(1), "
        "ITEMSUBCODE VARCHAR(10), N_ATHLON SMALLINT, EVENTDSCRNO INTEGER, TEAMORDER SMALLINT, "
        "ITEMORDER VARCHAR(2), constraint T_PARTMATRIX_PRIMARY primary key (PARTMATRIXNO))",
    "create index T_PARTMATRIX_TEAM_GEN_ITEM on T_PARTMATRIX (TEAMNO, GENDER, ITEMSUBCODE, N_ATHLON, "
        "EVENTDSCRNO)",
    "create index T_PARTMATRIX_PRINT on T_PARTMATRIX (TEAMORDER, GENDER, N_ATHLON, EVENTDSCRNO, "
        "ITEMORDER)",
    nullptr};
const char* const kStep2_194[] = {
    "alter table T_TOPATHLETE add GENDER CHAR(1)",
    nullptr};
const char* const kStep2_196[] = {
    "alter table MEETING add XCD_TRACKS_WARN T_LOGICAL",
    "alter table MEETING add XCD_TRACKCOUNT_110M SMALLINT",
    "alter table MEETING add XCD_TRACKCOUNT_200M SMALLINT",
    "alter table MEETING add XCD_TRACKCOUNT_400M SMALLINT",
    nullptr};
// Sets defaults where nothing is stored: no warning, and eight tracks for each of the three
// distances. The conditions keep a count that was already entered.
const char* const kStep2_197[] = {
    "update MEETING set XCD_TRACKS_WARN = 0 where XCD_TRACKS_WARN is null",
    "update MEETING set XCD_TRACKCOUNT_110M = 8 where XCD_TRACKCOUNT_110M is null",
    "update MEETING set XCD_TRACKCOUNT_200M = 8 where XCD_TRACKCOUNT_200M is null",
    "update MEETING set XCD_TRACKCOUNT_400M = 8 where XCD_TRACKCOUNT_400M is null",
    nullptr};
const char* const kStep2_198[] = {
    "alter table T_MEDAL_COUNT add MALE_COUNT SMALLINT",
    "alter table T_MEDAL_COUNT add M_RELAY_COUNT SMALLINT",
    "alter table T_MEDAL_COUNT add FEMALE_COUNT SMALLINT",
    "alter table T_MEDAL_COUNT add F_RELAY_COUNT SMALLINT",
    nullptr};
// Creates the marks that steps 2.291 and 2.292 work with. The reference to the program row is
// added separately in the next step.
const char* const kStep2_200[] = {
    "create table PROGRAM_NEWDAY (PROGRAM_NEWDAY_NO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "constraint PROGRAM_NEWDAY_PRIMARY primary key (PROGRAM_NEWDAY_NO))",
    nullptr};
// Both tables get a PROGRAMNO. In PROGRAM_BREAK it is to take over from AFTER_PROGRAMNO, which
// needs a commit first.
const char* const kStep2_201[] = {
    "alter table PROGRAM_NEWDAY add PROGRAMNO INTEGER",
    "alter table PROGRAM_BREAK add PROGRAMNO INTEGER",
    nullptr};
// Copies the reference for the breaks; the old column AFTER_PROGRAMNO is not dropped.
// PROGRAM_NEWDAY needs no copy, as it had no such reference before, and gets an index on meeting
// and program row instead.
const char* const kStep2_202[] = {
    "update PROGRAM_BREAK set PROGRAMNO = AFTER_PROGRAMNO",
    "create index NEWDAY_PROGRAMNO on PROGRAM_NEWDAY (MEETINGNO, PROGRAMNO)",
    nullptr};
const char* const kStep2_204[] = {
    "create index PART_PARTNO on PARTICIPATE (PARTNO)",
    nullptr};
// Makes room for the table of the next step. Dropping and creating are two steps, so the name is
// free and committed before it is used again.
const char* const kStep2_211[] = {
    "?tbl RELAY_ATHLETE;drop table RELAY_ATHLETE",
    nullptr};
// RELAYTEAMNO holds a team number at this point of the chain. Step 2.680 replaces it by the number
// of an athlete, while the column and its index RELAYATHLETE_TEAM keep their names.
const char* const kStep2_212[] = {
    "create table RELAY_ATHLETE (RELAY_ATHLETE_NO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "RELAYTEAMNO INTEGER, EVENTNO INTEGER, ATHLETENO INTEGER, LEGNO SMALLINT, "
        "constraint RELAY_ATHLETE_PRIMARY primary key (RELAY_ATHLETE_NO))",
    "create index RELAYATHLETE_TEAM on RELAY_ATHLETE (RELAYTEAMNO)",
    "create index RELAYATHLETE_EVENT on RELAY_ATHLETE (EVENTNO)",
    nullptr};
// Of the four tables only T_SCHED_CLASH remains. The three whose names start with T_CLASH are
// dropped in step 2.275, in favour of T_SCHED_PROGRAM and T_SCHED_PART.
const char* const kStep2_230[] = {
    "create table T_SCHED_CLASH (DUMMYNO INTEGER not null, OLDNO INTEGER, ATHLETENO INTEGER, "
        "PROGRAMNO_1 INTEGER, PROGRAMNO_2 INTEGER, ACTUAL_REST FLOAT, DESIRED_REST FLOAT, FACTOR FLOAT, "
        "STATION_TYPE VARCHAR(15), STATION_PIT VARCHAR(5), "
        "constraint T_SCHED_CLASH_PRIMARY primary key (DUMMYNO))",
    "create table T_CLASH_PROGRAM (PROGRAMNO INTEGER not null, ITEMCODE VARCHAR(21), THETIME TIME, "
        "constraint T_CLASH_PROGRAM_PRIMARY primary key (PROGRAMNO))",
    "create table T_CLASH_PART (DUMMYNO INTEGER not null, PROGRAMNO INTEGER, ATHLETENO INTEGER, "
        "constraint T_CLASH_PART_PRIMARY primary key (DUMMYNO))",
    "create table T_CLASH (DUMMYNO INTEGER not null, ATHLETENO INTEGER, PROGRAMNO_1 INTEGER, PROGRAMNO_2 INTEGER, "
        "constraint T_CLASH_PRIMARY primary key (DUMMYNO))",
    nullptr};
// The key comes from the view GEN_NEXT_GLOBAL_NO, which raises the global sequence by 1. It
// selects from RDB$DATABASE, a system table of one row, so each statement inserts one row with one
// new number. DEFAULT has to be quoted as it is a reserved word.
const char* const kStep2_234[] = {
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 6, 'WorldAth 2005 using tables', 0, 0, 0 from GEN_NEXT_GLOBAL_NO",
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 7, 'WorldAth 2005', 1, 0, 1 from GEN_NEXT_GLOBAL_NO",
    nullptr};
// Same pattern as the sets 6 and 7: number 10 is marked with FORMULA 0 and number 11 with FORMULA
// 1. Both start unpublished.
const char* const kStep2_241[] = {
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 10, 'Tolbek 2005 using tables', 0, 0, 0 from GEN_NEXT_GLOBAL_NO",
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 11, 'Tolbek 2005', 0, 0, 1 from GEN_NEXT_GLOBAL_NO",
    nullptr};
const char* const kStep2_246[] = {
    "alter table PROGRAM add RESULTS_RELEASED T_LOGICAL",
    nullptr};
const char* const kStep2_247[] = {
    "alter table MEETING add ASA_PRINT_SCORE T_LOGICAL",
    nullptr};
const char* const kStep2_248[] = {
    "update MEETING set ASA_PRINT_SCORE = 1",
    nullptr};
// Lives until step 2.255 drops it. The step between the two has no statements, so the table is
// empty when it goes.
const char* const kStep2_253[] = {
    "create table EDRO2003_PERF1000 (ITEMCODE VARCHAR(21), PERFORMANCE VARCHAR(15), POINTS INTEGER)",
    nullptr};
const char* const kStep2_255[] = {
    "drop table EDRO2003_PERF1000",
    nullptr};
const char* const kStep2_258[] = {
    "alter table PROGRAM add RESULTS_REVISION SMALLINT",
    nullptr};
const char* const kStep2_259[] = {
    "alter table PROGRAM add DRAW_RELEASED T_LOGICAL",
    "alter table PROGRAM add DRAW_REVISION SMALLINT",
    nullptr};
// Sets the four columns of the steps 2.246, 2.258 and 2.259 in a single pass over the table. It
// waits for the last of them, so each program row is written once and not three times.
const char* const kStep2_260[] = {
    "update PROGRAM set RESULTS_RELEASED = 0, RESULTS_REVISION = 0, DRAW_RELEASED = 0, DRAW_REVISION = 0",
    nullptr};
const char* const kStep2_263[] = {
    "alter table MYEVENT add SET_TWO_COUNT SMALLINT",
    nullptr};
// Deletes the four numbers before inserting them. The primary key of SCORESET is DUMMYNO and not
// SCORESETNO, so the database would accept a second set 8 beside the first; the delete is what
// keeps the numbers single. Set 13 is the one of the four that is published.
const char* const kStep2_265[] = {
    "delete from SCORESET where SCORESETNO in (8, 9, 12, 13)",
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 8, 'WorldAth 2005 indoor using tables', 0, 0, 0 from GEN_NEXT_GLOBAL_NO",
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 9, 'WorldAth 2005 Indoor', 0, 0, 1 from GEN_NEXT_GLOBAL_NO",
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 12, 'APE 2005 tables', 0, 0, 0 from GEN_NEXT_GLOBAL_NO",
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 13, 'APE 2005', 1, 0, 1 from GEN_NEXT_GLOBAL_NO",
    nullptr};
// Gives the events that exist a value for the column of step 2.263, which came into being with
// null in each row.
const char* const kStep2_269[] = {
    "update MYEVENT set SET_TWO_COUNT = 0",
    nullptr};
// Clears away scheduling tables that belong to the base structure. The two indexes go before their
// table, since they would disappear together with it and the drops after it would find nothing.
const char* const kStep2_271[] = {
    "?idx T_SCHED_BAND_STATION_PIT;drop index T_SCHED_BAND_STATION_PIT",
    "?idx T_SCHED_BAND_BAND;drop index T_SCHED_BAND_BAND",
    "?tbl T_SCHED_ATHLETE;drop table T_SCHED_ATHLETE",
    "?tbl T_SCHED_STATION;drop table T_SCHED_STATION",
    "?tbl T_SCHED_BAND;drop table T_SCHED_BAND",
    nullptr};
// The drops have no guard because step 2.163 has made both tables, so a database that comes this
// far has them. Rows in them are not carried over into the new tables.
const char* const kStep2_272[] = {
    "drop table STATION_PERF",
    "drop table STATION",
    "create table CDCT_STTN_SETUP (STTN_SETUPNO INTEGER not null, MEETINGNO INTEGER, STATION_TYPE CHAR(10), "
        "constraint CDCT_STTN_SETUP_PRIMARY primary key (STTN_SETUPNO))",
    "create table CDCT_STTN_PERF (STTN_PERFNO INTEGER not null, STATIONNO INTEGER, ATHLETENO INTEGER, "
        "PERFORMANCE VARCHAR(15), constraint CDCT_STTN_PERF_PRIMARY primary key (STTN_PERFNO))",
    nullptr};
// PROGRAMNO is the key of T_SCHED_PROGRAM, so a program row can be scheduled once. T_SCHED_PART
// has a number of its own as key, because an athlete and a program row can each occur in several
// rows there.
const char* const kStep2_275[] = {
    "drop table T_CLASH",
    "drop table T_CLASH_PART",
    "drop table T_CLASH_PROGRAM",
    "create table T_SCHED_PROGRAM (PROGRAMNO INTEGER not null, OLDNO INTEGER, ITEMCODE VARCHAR(21), "
        "DAY_SEQ SMALLINT, ATHLETE_COUNT SMALLINT, TIME_START FLOAT, DURATION FLOAT, TIME_STOP FLOAT, "
        "STATION_TYPE VARCHAR(15), STATION_PIT VARCHAR(5), N_ATHLON SMALLINT, SET_TWO_COUNT SMALLINT, "
        "TRACK_OR_FIELD CHAR(1), TRACK_TYPE CHAR(10), EVENT_ROUND CHAR(12), "
        "constraint T_SCHED_PROGRAM_PRIMARY primary key (PROGRAMNO))",
    "create table T_SCHED_PART (DUMMYNO INTEGER not null, OLDNO INTEGER, PROGRAMNO INTEGER, "
        "ATHLETENO INTEGER, constraint T_SCHED_PART_PRIMARY primary key (DUMMYNO))",
    nullptr};
const char* const kStep2_276[] = {
    "alter table MYEVENT add T_DIST INTEGER",
    nullptr};
const char* const kStep2_277[] = {
    "alter table PROGRAM add T_ROUND_NUMBER SMALLINT",
    nullptr};
const char* const kStep2_278[] = {
    "alter table MYEVENT add T_TRACK_ORDER SMALLINT",
    nullptr};
const char* const kStep2_279[] = {
    "alter table MYEVENT add T_HURDLE_HEIGHT SMALLINT",
    nullptr};
// Brings the day into the four tables that need it. Events get it under the name C_DAY_SEQ, the
// program and the templates as DAY_SEQ.
const char* const kStep2_289[] = {
    "alter table MEETING add DAY_COUNT SMALLINT",
    "alter table PROGRAM add DAY_SEQ SMALLINT",
    "alter table TPLTPROGRAM add DAY_SEQ SMALLINT",
    "alter table MYEVENT add C_DAY_SEQ SMALLINT",
    nullptr};
// Puts everything on day 1 of a one-day meeting. Steps 2.291 and 2.292 then raise the figures of
// the meetings that have new-day marks; without this start value the meetings without marks would
// stay at null.
const char* const kStep2_290[] = {
    "update MEETING set DAY_COUNT = 1",
    "update PROGRAM set DAY_SEQ = 1",
    "update TPLTPROGRAM set DAY_SEQ = 1",
    "update MYEVENT set C_DAY_SEQ = 1",
    nullptr};
const char* const kStep2_298[] = {
    "create table MRTN_ARVL_ATHL (MRTN_ARVL_ATHLNO INTEGER not null, OLDNO INTEGER, EVENTNO INTEGER, "
        "ROUND CHAR(1), HEATNO SMALLINT, SEQ_NO INTEGER, ATHLETENO INTEGER, TEAMNO INTEGER, "
        "DISQ_STATUS SMALLINT, constraint MRT_ARVL_ATHL_PRIMARY primary key (MRTN_ARVL_ATHLNO))",
    nullptr};
const char* const kStep2_299[] = {
    "create table MRTN_ARVL_TIME (MRTN_ARVL_TIMENO INTEGER not null, OLDNO INTEGER, EVENTNO INTEGER, "
        "ROUND CHAR(1), HEATNO SMALLINT, SEQ_NO INTEGER, THETIME VARCHAR(13), PERFORMANCE VARCHAR(15), "
        "constraint MRT_ARVL_TIME_PRIMARY primary key (MRTN_ARVL_TIMENO))",
    nullptr};
// Takes the constraint name STATION_PRIMARY, which belonged to STATION until step 2.272. Such
// names are unique in a database, so this table could not be created while the old one existed.
const char* const kStep2_306[] = {
    "create table CDCT_STATION (STATIONNO INTEGER not null, MEETINGNO INTEGER, STATION_TYPE CHAR(10), "
        "LAST_TIME TIME, CURRENT_PROGRAMNO INTEGER, CURRENT_ATHLETENO INTEGER, COLOUR CHAR(10), "
        "OLDNO INTEGER, PIT CHAR(5), constraint STATION_PRIMARY primary key (STATIONNO))",
    nullptr};
const char* const kStep2_307[] = {
    "create table CDCT_TOOL (TOOLNO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "TOOL_TYPE VARCHAR(15), OPERATOR CHAR(30), COMMS_ID VARCHAR(12), "
        "constraint CDCT_TOOL_PRIMARY primary key (TOOLNO))",
    nullptr};
// Dropped by step 2.531 and created anew by 2.534, that time without these two indexes. THETIME
// and DAY_SEQ are stored from before and after the change, which suffices to go in either
// direction.
const char* const kStep2_318[] = {
    "create table SCHED_UNDO (SCHED_UNDO_NO INTEGER not null, MEETINGNO INTEGER, BATCH_SEQ INTEGER, "
        "PROGRAMNO INTEGER, THETIME_BEFORE TIME, DAY_SEQ_BEFORE SMALLINT, THETIME_AFTER TIME, "
        "DAY_SEQ_AFTER SMALLINT, UNDONE SMALLINT, constraint SCHED_UNDO_PRIMARY primary key (SCHED_UNDO_NO))",
    "create index SCHED_UNDO_BATCH on SCHED_UNDO (MEETINGNO, BATCH_SEQ)",
    "create index SCHED_UNDO_UNDONE on SCHED_UNDO (UNDONE)",
    nullptr};
// The invited athlete and the entries belonging to one are linked by INVITE_ATHNO. That link and
// the TARGET columns are plain numbers without a foreign key, so the database does not watch over
// them.
const char* const kStep2_321[] = {
    "create table INVITE_ATH (INVITE_ATHNO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "SURNAME VARCHAR(25), FIRSTNAME VARCHAR(25), GENDER CHAR(1), AGE INTEGER, N_ATHLON INTEGER, "
        "INFO BLOB SUB_TYPE TEXT, TARGET_ATHLETENO INTEGER, "
        "constraint INVITE_ATH_PRIMARY primary key (INVITE_ATHNO))",
    "create table INVITE_PART (INVITE_PARTNO INTEGER not null, OLDNO INTEGER, INVITE_ATHNO INTEGER, "
        "EVENTNO INTEGER, TARGET_PARTNO INTEGER, BESTPERFBEFORE VARCHAR(15), "
        "constraint INVITE_PART_PRIMARY primary key (INVITE_PARTNO))",
    nullptr};
const char* const kStep2_322[] = {
    "alter table PROGRAM add T_ACTUAL_ROUND SMALLINT",
    nullptr};
const char* const kStep2_323[] = {
    "create table CDCT_CONNECT (CONNECTNO INTEGER not null, OLDNO INTEGER, STATIONNO INTEGER, "
        "TOOLNO INTEGER, IS_ACTIVE SMALLINT, MEETINGNO INTEGER, "
        "constraint CDCT_CONNECT_PRIMARY primary key (CONNECTNO))",
    nullptr};
// Both tables are temporary guests of the structure: step 2.334 drops the first and step 2.338 the
// second.
const char* const kStep2_325[] = {
    "create table CDCT_STTN_TOOL_SETUP (DUMMYNO INTEGER not null, STTN_SETUPNO INTEGER, TOOL_TYPE VARCHAR(15), "
        "constraint CDCT_STTN_TOOL_SETUP_PRIMARY primary key (DUMMYNO))",
    "create table CDCT_STTN_TOOL (DUMMYNO INTEGER not null, STATIONNO INTEGER, TOOLNO INTEGER, "
        "constraint CDCT_STTN_TOOL_PRIMARY primary key (DUMMYNO))",
    nullptr};
// The performances of the stations change their table several times: CDCT_STTN_PERF gives way to
// CDCT_PERF here, to CDCT_PERFORMANCE in step 2.334 and to CDCT_PERF_LOG in 2.632. No rows are
// copied at any of these changes.
const char* const kStep2_327[] = {
    "drop table CDCT_STTN_PERF",
    "create table CDCT_PERF (CDCT_PERFNO INTEGER not null, STATIONNO INTEGER, ATHLETENO INTEGER, "
        "PERFORMANCE VARCHAR(15), constraint CDCT_PERF_PRIMARY primary key (CDCT_PERFNO))",
    nullptr};
// Removes tables made by the steps 2.315, 2.325 and 2.327, so it relies on those having run. The
// two survey tables made here are dropped again in step 2.626.
const char* const kStep2_334[] = {
    "drop table CDCT_SETUP_POINT",
    "drop table CDCT_STTN_TOOL_SETUP",
    "drop table CDCT_PERF",
    "create table CDCT_SURVEY (SURVEYNO INTEGER not null, MEETINGNO INTEGER, STATIONNO INTEGER, "
        "constraint CDCT_SURVEY_PRIMARY primary key (SURVEYNO))",
    "create table CDCT_SURVEY_POINT (SURVEY_POINTNO INTEGER not null, SURVEYNO INTEGER, DISTANCE INTEGER, "
        "constraint CDCT_SURVEY_POINT_PRIMARY primary key (SURVEY_POINTNO))",
    "create table CDCT_PERFORMANCE (CDCT_PERFORMANCENO INTEGER not null, STATIONNO INTEGER, ATHLETENO INTEGER, "
        "PERFORMANCE VARCHAR(15), constraint CDCT_PERFORMANCE_PRIMARY primary key (CDCT_PERFORMANCENO))",
    nullptr};
const char* const kStep2_338[] = {
    "drop table CDCT_STTN_TOOL",
    nullptr};
// PIT is a CHAR(5) column here, so short values are padded with blanks. Step 2.700 turns it into
// VARCHAR(5) along with the four other pit columns.
const char* const kStep2_340[] = {
    "create table SCHED_ROTATE (ROTATENO INTEGER not null, OLDNO INTEGER, STATION_TYPE CHAR(10), "
        "ROTATE SMALLINT, MEETINGNO INTEGER, PIT CHAR(5), "
        "constraint SCHED_ROTATE_PRIMARY primary key (ROTATENO))",
    nullptr};
// First of three linked levels: an event here, its teams in TMAVG_TEAM and their athletes in
// TMAVG_ATHLETE. Each lower table carries the key of the one above it, again without a foreign
// key.
const char* const kStep2_353[] = {
    "create table TMAVG_EVENT (TMAVG_EVENTNO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "EVENTNO INTEGER, USE_PERF_COUNT SMALLINT, "
        "constraint TMAVG_EVENT_PRIMARY primary key (TMAVG_EVENTNO))",
    nullptr};
const char* const kStep2_354[] = {
    "create table TMAVG_TEAM (TMAVG_TEAMNO INTEGER not null, OLDNO INTEGER, TMAVG_EVENTNO INTEGER, "
        "TEAMNO INTEGER, NUMBER VARCHAR(7), PLACE INTEGER, PERFORMANCE VARCHAR(15), "
        "constraint TMAVG_TEAM_PRIMARY primary key (TMAVG_TEAMNO))",
    nullptr};
const char* const kStep2_356[] = {
    "create table TMAVG_ATHLETE (TMAVG_ATHLETENO INTEGER not null, OLDNO INTEGER, TMAVG_TEAMNO INTEGER, "
        "ATHLETENO INTEGER, constraint TMAVG_ATHLETE_PRIMARY primary key (TMAVG_ATHLETENO))",
    nullptr};
// No statement of this chain inserts a set with number 4, so the new text appears only in
// databases that have that set from elsewhere.
const char* const kStep2_361[] = {
    "update SCORESET set DESCRIPTION = 'Edro 2003 to 2005' where SCORESETNO = 4",
    nullptr};
const char* const kStep2_363[] = {
    "alter table PROGRAM add CDCT_CURRENT_PERF_SET SMALLINT",
    nullptr};
// Unpublished and not the default. It is inserted without deleting a set 14 first, as no earlier
// step has made one.
const char* const kStep2_365[] = {
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 14, 'EDRO 2006', 0, 0, 1 from GEN_NEXT_GLOBAL_NO",
    nullptr};
// Stands after list 2.365 although its version is lower. The order of these lists has no effect;
// the order of the steps is set by kChain alone.
const char* const kStep2_359[] = {
    "alter table MEETING drop IS_WORK_COPY",
    nullptr};
// The guard splits at the point into the table MEETING and the column GRADE_NOT_AGE. A database in
// which the column is already gone passes the step without an error.
const char* const kStep2_362[] = {
    "?col MEETING.GRADE_NOT_AGE;alter table MEETING drop GRADE_NOT_AGE",
    nullptr};
// Created for two versions only: step 2.366 drops it, and no step between them writes to it.
const char* const kStep2_364[] = {
    "create table TEMP_ITEM (ITEMNO INTEGER not null, ITEMCODE VARCHAR(21), "
        "constraint TEMP_ITEM_PRIMARY primary key (ITEMNO))",
    nullptr};
const char* const kStep2_366[] = {
    "drop table TEMP_ITEM",
    nullptr};
// The lookup table and its column in ATHLETE are removed by step 2.396, together with the pair
// that step 2.381 adds.
const char* const kStep2_379[] = {
    "create table LOOKUP_TEAM (LOOKUP_TEAMNO INTEGER not null, TEAMABRV VARCHAR(8), TEAMNAME VARCHAR(32), "
        "constraint LOOKUP_TEAM_PRIMARY primary key (LOOKUP_TEAMNO))",
    "alter table ATHLETE add LOOKUP_TEAMABRV VARCHAR(8)",
    nullptr};
const char* const kStep2_380[] = {
    "create table SERIES (SERIESNO INTEGER not null, OLDNO INTEGER, NAME VARCHAR(25), "
        "constraint SERIES_PRIMARY primary key (SERIESNO))",
    nullptr};
const char* const kStep2_381[] = {
    "alter table MEETINGSET add ASA_SHEET_DSCR VARCHAR(30)",
    "create table LOOKUP_RCST (LOOKUP_RCSTNO INTEGER not null, RCSTABRV VARCHAR(6), RCSTNAME VARCHAR(32), "
        "constraint LOOKUP_RCST_PRIMARY primary key (LOOKUP_RCSTNO))",
    "alter table ATHLETE add LOOKUP_RCSTABRV VARCHAR(6)",
    nullptr};
// The key is written as a fixed 1 instead of being drawn from the sequence. The table was created
// in step 2.380 and is committed by now, as an insert requires.
const char* const kStep2_382[] = {
    "insert into SERIES (SERIESNO, NAME) values (1, 'SOUTH AFRICA')",
    nullptr};
// Brings events without a day, marked by 0 or null, to day 1, the value that step 2.290 had given
// to the events of its time.
const char* const kStep2_383[] = {
    "update MYEVENT set C_DAY_SEQ = 1 where C_DAY_SEQ = 0 or C_DAY_SEQ is null",
    nullptr};
const char* const kStep2_386[] = {
    "alter table TPLTITEM add DAY_SEQ SMALLINT",
    nullptr};
const char* const kStep2_387[] = {
    "update TPLTITEM set DAY_SEQ = 1",
    nullptr};
const char* const kStep2_388[] = {
    "alter table MEETING add ATHLETESCOREBASIS SMALLINT",
    nullptr};
const char* const kStep2_389[] = {
    "update MEETING set ATHLETESCOREBASIS = 0",
    nullptr};
// Undoes the lookup columns and tables of 2.379 and 2.381. GAI_TEAM, made in the same step, lasts
// until 2.402.
const char* const kStep2_396[] = {
    "alter table ATHLETE drop LOOKUP_TEAMABRV",
    "alter table ATHLETE drop LOOKUP_RCSTABRV",
    "drop table LOOKUP_TEAM",
    "drop table LOOKUP_RCST",
    "create table GAI_TEAM (GAI_TEAMNO INTEGER not null, SERIESNO INTEGER, TEAMABRV VARCHAR(8), "
        "constraint GAI_TEAM_PRIMARY primary key (GAI_TEAMNO))",
    nullptr};
const char* const kStep2_402[] = {
    "drop table GAI_TEAM",
    nullptr};
// The calculated class of a record, which the record repair of the next step fills.
const char* const kStep2_405[] = {
    "?!col RECORD.C_CLASS;alter table RECORD add C_CLASS VARCHAR(6)",
    nullptr};
const char* const kStep2_407[] = {
    "update SCORESET set \"DEFAULT\" = 0",
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 15, 'EDRO 2007', 1, 0, 1 from GEN_NEXT_GLOBAL_NO",
    nullptr};
const char* const kStep2_411[] = {
    "create index GAI_SERS_ATHLT_SRS_SRNM on GAI_SERS_ATHLT (SERIESNO, SURNAME)",
    nullptr};
const char* const kStep2_412[] = {
    "create index GAI_SERS_ATHLT_SRS_ATH on GAI_SERS_ATHLT (SERIESNO, SERS_ATHLTNO)",
    nullptr};
// Ends with exactly one default: the mark is first cleared in the whole table and then given to
// the new set 16. The delete in front prevents a second row with this number, which the primary
// key on DUMMYNO would allow.
const char* const kStep2_417[] = {
    "delete from SCORESET where SCORESETNO = 16",
    "update SCORESET set \"DEFAULT\" = 0",
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 16, 'ASA 2007', 1, 1, 1 from GEN_NEXT_GLOBAL_NO",
    nullptr};
const char* const kStep2_418[] = {
    "alter table GAI_SERS_TEAM add PARENT_TEAMNO INTEGER",
    nullptr};
// Step 2.241 inserted set 11 with PUBLISHED 0 already, so this matters for databases where it has
// been published since.
const char* const kStep2_420[] = {
    "update SCORESET set PUBLISHED = 0 where SCORESETNO = 11",
    nullptr};
// Links athletes and teams to their counterparts in the GAI tables. The athletes get an index on
// the link, the teams do not.
const char* const kStep2_421[] = {
    "alter table ATHLETE add GAI_SERS_ATHLTNO INTEGER",
    "alter table TEAM add GAI_SERS_TEAMNO INTEGER",
    "create index ATHLETE_GAIATHLETE on ATHLETE (GAI_SERS_ATHLTNO)",
    nullptr};
const char* const kStep2_423[] = {
    "alter table PARTICIPATE add GAI_PERF_STATUS SMALLINT",
    nullptr};
const char* const kStep2_424[] = {
    "alter table PARTICIPATE add GAI_WIND_STATUS SMALLINT",
    nullptr};
const char* const kStep2_425[] = {
    "alter table PARTICIPATE add GAI_RCRD_STATUS SMALLINT",
    nullptr};
const char* const kStep2_426[] = {
    "alter table HEATPART add GAI_PERF_STATUS SMALLINT",
    nullptr};
const char* const kStep2_427[] = {
    "alter table HEATPART add GAI_WIND_STATUS SMALLINT",
    nullptr};
const char* const kStep2_428[] = {
    "alter table HEATPART add GAI_RCRD_STATUS SMALLINT",
    nullptr};
const char* const kStep2_429[] = {
    "alter table PARTICIPATE add T_GAI_RANK SMALLINT",
    "alter table PARTICIPATE add T_GAI_RECORD SMALLINT",
    nullptr};
// Drops the index ATHLETE_ATHLETENO from the base structure. ATHLETENO is the primary key, for
// which Firebird keeps an index of its own, so looking up an athlete by number still uses an
// index.
const char* const kStep2_430[] = {
    "alter table HEATPART add T_GAI_RANK SMALLINT",
    "alter table HEATPART add T_GAI_RECORD SMALLINT",
    "drop index ATHLETE_ATHLETENO",
    nullptr};
const char* const kStep2_431[] = {
    "alter table ATHLETE add T_GAI_RANK SMALLINT",
    "alter table ATHLETE add T_GAI_RECORD SMALLINT",
    nullptr};
const char* const kStep2_432[] = {
    "alter table ATHLETE add GAI_RACIST_ABRV VARCHAR(6)",
    nullptr};
const char* const kStep2_434[] = {
    "alter table ATHLETE add GAI_TEAM_ABRV VARCHAR(6)",
    nullptr};
// All five columns are dropped again by step 2.440. The four steps in between have no statements,
// so nothing in the chain fills them.
const char* const kStep2_435[] = {
    "alter table ATHLETE add GAI_ID_TYPE SMALLINT",
    "alter table ATHLETE add GAI_ID_STATUS SMALLINT",
    "alter table ATHLETE add GAI_HAS_DOCS SMALLINT",
    "alter table ATHLETE add T_GAI_TOP_RANK SMALLINT",
    "alter table PROGRAM add GAI_WIND_STATUS SMALLINT",
    nullptr};
const char* const kStep2_440[] = {
    "alter table ATHLETE drop GAI_ID_TYPE",
    "alter table ATHLETE drop GAI_ID_STATUS",
    "alter table ATHLETE drop GAI_HAS_DOCS",
    "alter table ATHLETE drop T_GAI_TOP_RANK",
    "alter table PROGRAM drop GAI_WIND_STATUS",
    nullptr};
// Starts the line of timing tables: TT_RACE is extended in 2.662 and 2.663, gets its info strings
// in 2.785 and 2.786, and is copied to TMTC_RACE in 2.788. Step 2.800 then begins afresh with
// EIF_RACE. Keep these stages in mind before changing one of them.
const char* const kStep2_450[] = {
    "create table TT_RACE (RACENO INTEGER not null, MEETINGNO INTEGER, FILE_NAME VARCHAR(50), "
        "EVENT_NAME VARCHAR(50), WIND_SPEED VARCHAR(5), ATH_COUNT SMALLINT, TARGET_SEQ SMALLINT, "
        "TARGET_ROUND CHAR(1), TARGET_HEATNO SMALLINT, TARGET_EVENTNO INTEGER, TARGET_PROGRAMNO INTEGER, "
        "STATUS SMALLINT, MATCH SMALLINT, constraint TT_RACE_PRIMARY primary key (RACENO))",
    nullptr};
// Ten characters at first; step 2.579 widens it to 17, the width that T_SELECT_PARTS has for the
// same data.
const char* const kStep2_453[] = {
    "alter table ATHLETE add DISABILITY_CLASSES VARCHAR(10)",
    nullptr};
// A database that has passed step 2.405 already has RECORD.C_CLASS, and the guard skips the
// statement. COMBINEDNO gets its starting value two entries later, in 2.493.
const char* const kStep2_471[] = {
    "?!col RECORD.C_CLASS;alter table RECORD add C_CLASS VARCHAR(6)",
    "alter table MEETING add SHOW_SPECIALISED T_LOGICAL",
    "alter table MEETINGSET add IS_FAIL_STD SMALLINT",
    "alter table MEETINGSET add POINTS_TO_ADD SMALLINT",
    "alter table MYEVENT add COMBINEDNO INTEGER",
    nullptr};
// Appends a "Z" to the item code of every event that has a row in EVENTDSCR, once per event
// however many such rows there are. The statement would add another "Z" if it ran again, so it
// depends on being committed together with the version. COMBINEDNO 0 stands for an event that is
// not combined yet.
const char* const kStep2_493[] = {
    "update MYEVENT set COMBINEDNO = 0",
    "update MEETING set SHOW_SPECIALISED = 0",
    "update MYEVENT E set ITEMCODE = ITEMCODE || 'Z' where exists (select 1 from EVENTDSCR D where D.EVENTNO = E.EVENTNO)",
    "update MEETINGSET set IS_FAIL_STD = 0, POINTS_TO_ADD = 0",
    nullptr};
// CHAR(7) pads short classes with blanks. Steps 2.720 and 2.721 change the column to VARCHAR and
// remove the padding.
const char* const kStep2_495[] = {
    "alter table MYEVENT add C_CLASS CHAR(7)",
    "create index MYEVENT_COMBINED on MYEVENT (COMBINEDNO)",
    nullptr};
// NAME has three characters, enough for a number and a letter such as "12A"; stepCombinedSeq reads
// the number from it.
const char* const kStep2_496[] = {
    "create table COMBINED (COMBINEDNO INTEGER not null, MEETINGNO INTEGER, NAME VARCHAR(3), "
        "THETIME TIME, DAY_SEQ SMALLINT, OLDNO INTEGER, PIT CHAR(5), "
        "constraint COMBINED_PRIMARY primary key (COMBINEDNO))",
    "create index COMBINED_MAIN on COMBINED (COMBINEDNO)",
    nullptr};
const char* const kStep2_497[] = {
    "create table T_COMBINED (EVENTNO INTEGER not null, ITEMCODE VARCHAR(21), C_SEQ INTEGER, "
        "C_DAY_SEQ SMALLINT, C_TIME TIME, ESTIMATEDATHLETECOUNT INTEGER, COMBINEDNO INTEGER, "
        "C_EDROORDER CHAR(2), C_CLASS CHAR(6), C_AGE CHAR(2), NAME CHAR(3), WEIGHT INTEGER, C_PIT CHAR(5), "
        "constraint T_COMBINED_PRIMARY primary key (EVENTNO))",
    nullptr};
const char* const kStep2_505[] = {
    "alter table COMBINED add GROUP_TYPE CHAR(11)",
    nullptr};
// GROUP_TYPE becomes the first 11 characters of an item code, the size of the column. Among
// several events of one combination the one with the lowest EVENTNO decides, so the result does
// not depend on the order in which the database finds them. A combination without events gets
// null.
const TRowByRow kRows2_507[] = {
    {"select COMBINEDNO from COMBINED",
     "update COMBINED C set GROUP_TYPE = (select first 1 substring(E.ITEMCODE from 1 for 11) from MYEVENT E "
     "where E.COMBINEDNO = C.COMBINEDNO order by E.EVENTNO) where C.COMBINEDNO = :COMBINEDNO"},
};
// Holds nothing but the terminator, so runStatements succeeds at once and the rows of kRows2_507
// are the whole step.
const char* const kStep2_507[] = {
    nullptr};
const char* const kStep2_510[] = {
    "insert into SCORESET (DUMMYNO, SCORESETNO, DESCRIPTION, PUBLISHED, \"DEFAULT\", "
        "FORMULA) select NEXT_NO, 17, 'Disabled 2008', 1, 0, 1 from GEN_NEXT_GLOBAL_NO",
    nullptr};
// Filled by stepCombinedSeq in the next version, after the column has been committed.
const char* const kStep2_511[] = {
    "alter table COMBINED add SEQ INTEGER",
    nullptr};
// The three tables come from the base structure. The guards let databases pass that no longer have
// them.
const char* const kStep2_522[] = {
    "?tbl ITEM;drop table ITEM",
    "?tbl ITEM_STANDARD;drop table ITEM_STANDARD",
    "?tbl SCOREPERF;drop table SCOREPERF",
    nullptr};
// MEDAL_TAKENNO is an ordinary column here, without a primary key, so the database does not
// enforce that it is unique.
const char* const kStep2_524[] = {
    "create table MEDAL_TAKEN (MEDAL_TAKENNO INTEGER, EVENTNO INTEGER, PLACE INTEGER, ATHLETENO INTEGER, "
        "COMMENT VARCHAR(20), OLDNO INTEGER)",
    "create index MEDAL_TAKEN_ATHLETE on MEDAL_TAKEN (ATHLETENO)",
    "create index MEDAL_TAKEN_EVENT on MEDAL_TAKEN (EVENTNO)",
    "create table T_EDIT_MEDAL_TAKEN (PLACE INTEGER)",
    "alter table PROGRAM add DID_ANNOUNCE T_LOGICAL",
    "alter table PROGRAM add TIME_ANNOUNCED TIME",
    nullptr};
// One row for each of the places 1 to 3. There is no key on PLACE, so a second run would give each
// place twice.
const char* const kStep2_525[] = {
    "insert into T_EDIT_MEDAL_TAKEN (PLACE) values (1)",
    "insert into T_EDIT_MEDAL_TAKEN (PLACE) values (2)",
    "insert into T_EDIT_MEDAL_TAKEN (PLACE) values (3)",
    nullptr};
const char* const kStep2_528[] = {
    "alter table PARTICIPATE add WIND_SPEED VARCHAR(5)",
    "alter table HEATPART add WIND_SPEED VARCHAR(5)",
    nullptr};
const char* const kStep2_529[] = {
    "alter table MEETING add HAS_WIND SMALLINT",
    nullptr};
const char* const kStep2_530[] = {
    "update MEETING set HAS_WIND = 0",
    nullptr};
// Frees the name SCHED_UNDO for step 2.534. The indexes are dropped first, while their table still
// exists. Entries in the old table are lost.
const char* const kStep2_531[] = {
    "drop index SCHED_UNDO_BATCH",
    "drop index SCHED_UNDO_UNDONE",
    "drop table SCHED_UNDO",
    nullptr};
const char* const kStep2_532[] = {
    "alter table MEETING add SHEET_VERTJUMP_LANDSCAPE T_LOGICAL",
    nullptr};
const char* const kStep2_533[] = {
    "update MEETING set SHEET_VERTJUMP_LANDSCAPE = 1",
    nullptr};
// Has the same columns as the table of step 2.318 but not its two indexes.
const char* const kStep2_534[] = {
    "create table SCHED_UNDO (SCHED_UNDO_NO INTEGER not null, MEETINGNO INTEGER, BATCH_SEQ INTEGER, "
        "PROGRAMNO INTEGER, THETIME_BEFORE TIME, DAY_SEQ_BEFORE SMALLINT, THETIME_AFTER TIME, "
        "DAY_SEQ_AFTER SMALLINT, UNDONE SMALLINT, constraint SCHED_UNDO_PRIMARY primary key (SCHED_UNDO_NO))",
    nullptr};
const char* const kStep2_535[] = {
    "alter table MEETING add HAS_TABLE_SCORE T_LOGICAL",
    nullptr};
const char* const kStep2_538[] = {
    "alter table MEETING add TOP_ATH_AGES_COUNTS VARCHAR(15)",
    nullptr};
const char* const kStep2_539[] = {
    "alter table T_TOPATHLETE add AGE SMALLINT",
    nullptr};
const char* const kStep2_541[] = {
    "alter table MEETING add HAS_BEST_BEFORES SMALLINT",
    nullptr};
const char* const kStep2_542[] = {
    "alter table T_PRINTSCORESUM add C_SURNAME VARCHAR(25)",
    "alter table T_PRINTSCORESUM add C_NAME VARCHAR(25)",
    "alter table T_PRINTSCORESUM add C_ITEMSHORT VARCHAR(30)",
    nullptr};
const char* const kStep2_543[] = {
    "alter table MEETING add RCRD_TEAM_BONUS SMALLINT",
    nullptr};
const char* const kStep2_545[] = {
    "create index RACE_OLDNO on RACE (OLDNO)",
    nullptr};
const char* const kStep2_551[] = {
    "alter table MEETING add HAS_PERF_HIST T_LOGICAL",
    nullptr};
const char* const kStep2_552[] = {
    "update MEETING set HAS_PERF_HIST = 0",
    nullptr};
const char* const kStep2_553[] = {
    "alter table MEETING add HIST_PERF_COUNT SMALLINT",
    nullptr};
// A first default that step 2.559 replaces by 6. A database that runs the whole chain ends with 6
// here, and with 3 in HIST_TIME_COUNT.
const char* const kStep2_556[] = {
    "update MEETING set HIST_PERF_COUNT = 3",
    nullptr};
// Two of the three columns change soon: step 2.561 drops PERFHIST_AVG_NOT_BEST and renames
// HIST_AVG_OR_BEST.
const char* const kStep2_557[] = {
    "alter table MEETING add HIST_TIME_COUNT SMALLINT",
    "alter table MEETING add HIST_AVG_OR_BEST SMALLINT",
    "alter table MEETING add PERFHIST_AVG_NOT_BEST SMALLINT",
    nullptr};
const char* const kStep2_558[] = {
    "update MEETING set HIST_TIME_COUNT = 3",
    nullptr};
// Overwrites the 3 of step 2.556 in every meeting, including a number that was chosen by hand in
// between.
const char* const kStep2_559[] = {
    "update MEETING set HIST_PERF_COUNT = 6",
    nullptr};
const char* const kStep2_560[] = {
    "alter table PERF_HIST drop PERF_STATUS",
    nullptr};
// The second statement renames and does not convert: values and type remain. The new name states
// what a 1 stands for, and step 2.562 puts that 1 into all meetings.
const char* const kStep2_561[] = {
    "alter table MEETING drop PERFHIST_AVG_NOT_BEST",
    "alter table MEETING alter column HIST_AVG_OR_BEST to HISTTIMES_AVG_NOT_BEST",
    nullptr};
const char* const kStep2_562[] = {
    "update MEETING set HISTTIMES_AVG_NOT_BEST = 1",
    nullptr};
const char* const kStep2_566[] = {
    "alter table MEETING add TWITTER_HASH_TAG VARCHAR(50)",
    nullptr};
const char* const kStep2_567[] = {
    "alter table MEETING add TWITTER_FOLDER VARCHAR(250)",
    nullptr};
const char* const kStep2_568[] = {
    "alter table MEETING add TWITTER_USERNAME VARCHAR(50)",
    nullptr};
const char* const kStep2_571[] = {
    "alter table MEETING add NATHLON_SCORESET SMALLINT",
    nullptr};
const char* const kStep2_572[] = {
    "update MEETING set NATHLON_SCORESET = 0",
    nullptr};
const char* const kStep2_575[] = {
    "alter table MEETING add XCNT_TEAM_SCORE_PLACES SMALLINT",
    nullptr};
// Needed for values longer than the ten characters of step 2.453. The stored values remain as they
// are.
const char* const kStep2_579[] = {
    "alter table ATHLETE alter column DISABILITY_CLASSES type VARCHAR(17)",
    nullptr};
const char* const kStep2_580[] = {
    "alter table ATHLETE add LOCAL_SMDS VARCHAR(10)",
    "alter table ATHLETE add WORLD_SMDS VARCHAR(10)",
    "alter table T_PRINTSCORESUM add LOCAL_SMDS VARCHAR(10)",
    nullptr};
const char* const kStep2_581[] = {
    "create index T_TOPATH_TEAM_GROUP on T_TOPATHLETE (TEAMNO, ITEMGROUP)",
    nullptr};
const char* const kStep2_585[] = {
    "alter table MEETING add USES_CALLROOM SMALLINT",
    "alter table MYEVENT add CALLROOM_STATUS SMALLINT",
    nullptr};
const char* const kStep2_586[] = {
    "alter table MEETING add CALLROOM_TRGR_ALL SMALLINT",
    nullptr};
// Brings the flag to the two words "True" and "False". The changes select different rows, so their
// order does not matter; a template with another value in ISSYSTEM is not touched.
const TRowByRow kRows2_596[] = {
    {"select TEMPLATENO from TEMPLATE where ISSYSTEM = 'A'",
     "update TEMPLATE set ISSYSTEM = 'True' where TEMPLATENO = :TEMPLATENO"},
    {"select TEMPLATENO from TEMPLATE where ISSYSTEM is null or ISSYSTEM = ''",
     "update TEMPLATE set ISSYSTEM = 'False' where TEMPLATENO = :TEMPLATENO"},
};
const char* const kStep2_597[] = {
    "create table T_GENDERS (GENDER CHAR(1))",
    nullptr};
// The table has no key, so these two rows are the only protection against doubles. They have to
// wait for the commit of step 2.597.
const char* const kStep2_598[] = {
    "insert into T_GENDERS (GENDER) values ('M')",
    "insert into T_GENDERS (GENDER) values ('F')",
    nullptr};
// In this order no row is renumbered twice.
const TRowByRow kRows2_599[] = {
    {"select PARTNO from PARTICIPATE where DISQ_STATUS = 8",
     "update PARTICIPATE set DISQ_STATUS = 2 where PARTNO = :PARTNO"},
    {"select HEATPARTNO from HEATPART where DISQ_STATUS = 8",
     "update HEATPART set DISQ_STATUS = 2 where HEATPARTNO = :HEATPARTNO"},
    {"select PARTNO from PARTICIPATE where DISQ_STATUS = 7",
     "update PARTICIPATE set DISQ_STATUS = 8 where PARTNO = :PARTNO"},
    {"select HEATPARTNO from HEATPART where DISQ_STATUS = 7",
     "update HEATPART set DISQ_STATUS = 8 where HEATPARTNO = :HEATPARTNO"},
    {"select PARTNO from PARTICIPATE where DISQ_STATUS = 6",
     "update PARTICIPATE set DISQ_STATUS = 7 where PARTNO = :PARTNO"},
    {"select HEATPARTNO from HEATPART where DISQ_STATUS = 6",
     "update HEATPART set DISQ_STATUS = 7 where HEATPARTNO = :HEATPARTNO"},
    {"select PARTNO from PARTICIPATE where DISQ_STATUS = 5",
     "update PARTICIPATE set DISQ_STATUS = 6 where PARTNO = :PARTNO"},
    {"select HEATPARTNO from HEATPART where DISQ_STATUS = 5",
     "update HEATPART set DISQ_STATUS = 6 where HEATPARTNO = :HEATPARTNO"},
};
// The trigger goes in a step of its own, before the table it belongs to. Its name is the one that
// stepResultsReleasedTrigger used in 2.245, so the two texts must agree.
const char* const kStep2_601[] = {
    "drop trigger TRIGGER_RESULTS_RELEASED",
    nullptr};
// The signal table that step 2.245 made for RESLT_RELESD. After it is gone, step 2.603 can build
// the signal again with the current functions.
const char* const kStep2_602[] = {
    "drop table T_TRGR_RESLT_RELESD",
    nullptr};
const char* const kStep2_604[] = {
    "create table T_LANE (LANE INTEGER not null)",
    nullptr};
// A category belongs to a meeting, hence the index on both columns. The index is not unique, so
// the same category can be stored twice for a meeting.
const char* const kStep2_605[] = {
    "create table CATEGORY (DUMMY_NO INTEGER not null, MEETINGNO INTEGER not null, "
        "CATEGORY VARCHAR(6) not null, DESCRIPTION VARCHAR(15), OLDNO INTEGER)",
    "create index CATEGORY_MEET_CLASS on CATEGORY (MEETINGNO, CATEGORY)",
    "alter table MEETING add HAS_CATEGORIES INTEGER",
    "alter table ATHLETE add CATEGORY VARCHAR(6)",
    nullptr};
const char* const kStep2_608[] = {
    "alter table COMBINED add T_SEQ INTEGER",
    nullptr};
const char* const kStep2_609[] = {
    "alter table T_PRINTSCORESUM add C_NUMBER VARCHAR(9)",
    nullptr};
const char* const kStep2_610[] = {
    "alter table MEETING add RESULTS_VIEW_EXTERNAL SMALLINT",
    "alter table MEETING add RESULTS_HAS_REVISIONS T_LOGICAL",
    nullptr};
const char* const kStep2_612[] = {
    "alter table MEETING add CURRENT_ADD_CATEGORY VARCHAR(6)",
    nullptr};
const char* const kStep2_624[] = {
    "create table CDCT_EMLT_WEB_MSG (MEETINGNO VARCHAR(10), TO_OR_FROM_PC VARCHAR(4), "
        "MESG_SEQ VARCHAR(10), COMMS_ID VARCHAR(12), MESG_TYPE VARCHAR(20), MESSAGE VARCHAR(200), "
        "WAS_SEEN VARCHAR(3), TIME_STAMP VARCHAR(30))",
    nullptr};
const char* const kStep2_625[] = {
    "alter table CDCT_EMLT_WEB_MSG add MESSAGENO INTEGER",
    nullptr};
// The points are dropped before the surveys they belong to. Both were created in step 2.334.
const char* const kStep2_626[] = {
    "drop table CDCT_SURVEY_POINT",
    "drop table CDCT_SURVEY",
    nullptr};
const char* const kStep2_627[] = {
    "alter table TEAM add PATTERN_MALE INTEGER",
    "alter table TEAM add PATTERN_FEMALE INTEGER",
    "alter table MEETING add PATTERN_LANE_COUNT INTEGER",
    "alter table PROGRAM add PATTERN_SEQ INTEGER",
    nullptr};
// A log of its own in place of CDCT_PERFORMANCE, whose rows are not taken over. The DUPLICATE
// column leaves room to keep a repeated message and mark it.
const char* const kStep2_632[] = {
    "create table CDCT_PERF_LOG (PERF_LOG_NO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "COMMSID VARCHAR(12), STATIONNO INTEGER, ATHLETENO INTEGER, PROGRAMNO INTEGER, EVENTNO INTEGER, "
        "TIME_STAMP VARCHAR(30), PERFORMANCE VARCHAR(15), WIND_SPEED VARCHAR(5), PERF_SEQ SMALLINT, "
        "DUPLICATE SMALLINT, constraint CDCT_PERF_LOG_PRIMARY primary key (PERF_LOG_NO))",
    "drop table CDCT_PERFORMANCE",
    nullptr};
// The flag leaves ATHLETE and appears in the working table for the manual draw. Its values are not
// moved across.
const char* const kStep2_633[] = {
    "alter table T_MANUAL_DRAW add DID_NOT_CALL INTEGER",
    "alter table ATHLETE drop DID_NOT_CALL",
    nullptr};
const char* const kStep2_637[] = {
    "alter table MEETING add TOP_ATH_GENDERS_COUNT INTEGER",
    "alter table MEETING add TOP_ATH_MAX_PERFS_PER_ATH INTEGER",
    nullptr};
// Empties the working table before step 2.639 adds a column, so no row remains that lacks the new
// rank.
const char* const kStep2_638[] = {
    "delete from T_TOPATHLETE",
    nullptr};
// For "?!col T_TOPATHLETE.PERF_RANK_FOR_ATH" the guard holds when the column is missing. A
// database that received it in another way skips the statement and still gets the version.
const char* const kStep2_639[] = {
    "?!col T_TOPATHLETE.PERF_RANK_FOR_ATH;alter table T_TOPATHLETE add PERF_RANK_FOR_ATH SMALLINT",
    nullptr};
const char* const kStep2_643[] = {
    "alter table CDCT_STATION add CURRENT_EVENTNO INTEGER",
    nullptr};
const char* const kStep2_645[] = {
    "alter table PERF_HIST add THETIME TIME",
    nullptr};
const char* const kStep2_646[] = {
    "alter table TEAM add TEMP_LEAGUE INTEGER",
    nullptr};
const char* const kStep2_647[] = {
    "alter table MEETING alter column DESCRIPTION type VARCHAR(50)",
    nullptr};
const char* const kStep2_651[] = {
    "create table T_TOPATHLETE_QR (DUMMYNO INTEGER, LEAGUE INTEGER, GENDER CHAR(1), PLACE INTEGER, "
        "TEAMNAME VARCHAR(34), SCORE INTEGER, N_USED INTEGER, TEAMABRV VARCHAR(10))",
    nullptr};
// The settings move from the meeting to a row per meeting and league, so leagues can differ. The
// index leads from meeting and league to that row; stepTopAthSettings fills the table in the next
// version.
const char* const kStep2_656[] = {
    "create table TOP_ATH_SETTINGS (DUMMYNO INTEGER not null, MEETINGNO INTEGER, LEAGUE SMALLINT, "
        "TOP_ATH_SPLIT_GENDER SMALLINT, TOP_ATH_SCORE_BASIS SMALLINT, TOP_ATH_MIN_PARTS VARCHAR(100), "
        "TOP_ATH_REST_PARTS SMALLINT, TOP_ATH_GENDERS_PARTS SMALLINT, TOP_ATH_AGES_PARTS VARCHAR(15), "
        "TOP_ATH_MAX_ATH_PARTS SMALLINT, TOP_ATH_VALIDATED SMALLINT, "
        "constraint TOP_ATH_SETTINGS_PRIMARY primary key (DUMMYNO))",
    "create index TOP_ATH_SETTINGS_LEAGUE on TOP_ATH_SETTINGS (MEETINGNO, LEAGUE)",
    nullptr};
const char* const kStep2_662[] = {
    "alter table TT_RACE add SEQ_DSCR VARCHAR(10)",
    nullptr};
// The column OLD_NO does not follow the naming of the other tables. Step 2.677 adds OLDNO beside
// it and step 2.696 drops this one.
const char* const kStep2_663[] = {
    "alter table TT_RACE add ASSIGN_ATH_OR_LANE SMALLINT",
    "alter table TT_RACE add OLD_NO INTEGER",
    "create index TT_RACE_SEQ on TT_RACE (MEETINGNO, TARGET_SEQ)",
    "create table TT_RANK (RANKNO INTEGER not null, RACENO INTEGER, PLACE SMALLINT, PERFORMANCE VARCHAR(15), "
        "DISQ_STATUS SMALLINT, LANE SMALLINT, constraint TT_RANK_PRIMARY primary key (RANKNO))",
    "create index TT_RANK_LANE on TT_RANK (RACENO, LANE)",
    "create index TT_RANK_PLACE on TT_RANK (RACENO, PLACE)",
    nullptr};
const char* const kStep2_668[] = {
    "create table TEAM_RECSET (TEAMRECSETNO INTEGER not null, MEETINGNO INTEGER, TEAMNO INTEGER, "
        "RECORDSETNO INTEGER, constraint TEAM_RECSET_PRIMARY primary key (TEAMRECSETNO))",
    "create index TEAM_RECSET_MEET_TEAM_RECSET on TEAM_RECSET (MEETINGNO, TEAMNO, RECORDSETNO)",
    nullptr};
const char* const kStep2_670[] = {
    "alter table TOP_ATH_SETTINGS add OLDNO INTEGER",
    nullptr};
// The event is the primary key, so an event has one such specification at most.
const char* const kStep2_671[] = {
    "create table NON_CRUCIAL_SPEC (EVENTNO INTEGER, OLDNO INTEGER, SPEC_GRAM_OR_MM INTEGER, "
        "constraint NON_CRUCIAL_SPEC_PRIMARY primary key (EVENTNO))",
    nullptr};
const char* const kStep2_672[] = {
    "alter table MEETING add HAS_PLACE_POINTS T_LOGICAL",
    nullptr};
const char* const kStep2_675[] = {
    "alter table MEETING add HIDE_POINTS_ON_EVT_RSLTS T_LOGICAL",
    nullptr};
// Guarded so that a database with the column can pass. The column name OLDNO is the one used by
// most other tables of the chain.
const char* const kStep2_677[] = {
    "?!col TT_RACE.OLDNO;alter table TT_RACE add OLDNO INTEGER",
    nullptr};
const char* const kStep2_678[] = {
    "alter table T_SCORETOTALS_SUM add PLACE INTEGER",
    nullptr};
const char* const kStep2_681[] = {
    "alter table T_SCORETOTALS add TEAM_ABRV VARCHAR(10)",
    "alter table T_SCORETOTALS_SUM add TEAM_ABRV VARCHAR(10)",
    nullptr};
const char* const kStep2_682[] = {
    "alter table MEETING add PRINT_RECS_ONE_PER_LINE SMALLINT",
    nullptr};
const char* const kStep2_683[] = {
    "update MEETING set PRINT_RECS_ONE_PER_LINE = 0",
    nullptr};
// Thirty characters here, doubled by step 2.702. Both tables are changed together, so a reason
// fits equally in either.
const char* const kStep2_684[] = {
    "alter table PARTICIPATE add DISQ_REASON VARCHAR(30)",
    "alter table HEATPART add DISQ_REASON VARCHAR(30)",
    nullptr};
const char* const kStep2_685[] = {
    "alter table ATHLETE add AWOL_DNS_DISQ SMALLINT",
    nullptr};
// Nearly all columns are declared not null, so an entry must be complete when it is inserted.
// ROUND and HEATNO may be missing, for work that concerns an event as a whole. Three separate
// indexes serve the search by meeting, athlete or event.
const char* const kStep2_687[] = {
    "create table AWOL_QUE (AWOL_QUENO INTEGER not null, MEETINGNO INTEGER not null, "
        "DRAW_OR_CALC CHAR(4) not null, DUE_TO_ATHNO INTEGER not null, DONE INTEGER not null, "
        "EVENTNO INTEGER not null, ROUND CHAR(1), HEATNO INTEGER, "
        "constraint AWOL_QUE_PRIMARY primary key (AWOL_QUENO))",
    "create index AWOL_QUE_MEETNO on AWOL_QUE (MEETINGNO)",
    "create index AWOL_QUE_ATHNO on AWOL_QUE (DUE_TO_ATHNO)",
    "create index AWOL_QUE_EVENTNO on AWOL_QUE (EVENTNO)",
    nullptr};
// Removes a table of the base structure. Step 2.695 creates T_AWOL_ATH, which is kept per athlete
// and not per entry.
const char* const kStep2_688[] = {
    "?tbl T_AWOL_PART;drop table T_AWOL_PART",
    nullptr};
const char* const kStep2_695[] = {
    "create table T_AWOL_ATH (T_AWOL_ATH_NO INTEGER not null, ATHLETENO INTEGER not null, "
        "SURNAME VARCHAR(25), FIRSTNAME VARCHAR(25), TEAMABRV VARCHAR(10), GENDER CHAR(1), AGE SMALLINT, "
        "AWOL_DNS_DISQ SMALLINT, FIRST_DNS_SEQ SMALLINT, ITEM_COUNT SMALLINT, ACTS_TOGL_AWOL SMALLINT, "
        "ACTS_OIA SMALLINT, ACTS_QUE_CALC SMALLINT, ACTS_QUE_DRAW SMALLINT, DISQS_DNS SMALLINT, "
        "DISQS_DNSA SMALLINT, DISQS_OIA SMALLINT, TEMP_VIEW SMALLINT, "
        "constraint T_AWOL_ATH_PRIMARY primary key (T_AWOL_ATH_NO))",
    "create index T_AWOL_ATH_ATHNO on T_AWOL_ATH (ATHLETENO)",
    nullptr};
// The values are not copied to OLDNO before the column goes.
const char* const kStep2_696[] = {
    "alter table TT_RACE drop OLD_NO",
    nullptr};
const char* const kStep2_697[] = {
    "alter table AWOL_QUE add OLDNO INTEGER",
    nullptr};
// First of four steps around the change of PIT. The index contains that column and would stop
// stage 2 from dropping it.
const char* const kStep2_698[] = {
    "drop index T_STATION_ITEM_PIT",
    nullptr};
// Restores the index with the same name and columns as in step 2.163, now over the VARCHAR version
// of PIT. A failure between 2.698 and this step leaves the database without it until the chain has
// been run to this point.
const char* const kStep2_701[] = {
    "create index T_STATION_ITEM_PIT on T_STATION (ITEMGROUP, SUBTYPE, PIT)",
    nullptr};
const char* const kStep2_702[] = {
    "alter table PARTICIPATE alter column DISQ_REASON type VARCHAR(60)",
    "alter table HEATPART alter column DISQ_REASON type VARCHAR(60)",
    nullptr};
const char* const kStep2_703[] = {
    "alter table T_AWOL_ATH add SQL_N_OIA SMALLINT",
    "alter table T_AWOL_ATH add SQL_N_QUE_CALC SMALLINT",
    "alter table T_AWOL_ATH add SQL_N_QUE_DRAW SMALLINT",
    nullptr};
// Three levels: an event, its athletes and their performances. The performances refer to the
// athlete by WEB_ATHNO and not by PAD_ATHNO, and both indexes of PAD_PERF begin with that number.
// Every column is declared not null, so an insert has to supply all of them.
const char* const kStep2_705[] = {
    "create table PAD_EVENT (PAD_EVENTNO INTEGER not null, MEETINGNO INTEGER not null, "
        "EVENTNO INTEGER not null, SET_TWO_COUNT SMALLINT not null, WEB_EVENTNO INTEGER not null, "
        "DOWNLOAD_CODE VARCHAR(9) not null, DOWNLOADING_LOCKED SMALLINT not null, "
        "PAD_RQST_FINISHING SMALLINT not null, PC_ALLOW_FINISHING SMALLINT not null, "
        "constraint PAD_EVENT_PRIMARY primary key (PAD_EVENTNO))",
    "create index PAD_EVENT_DOWNLOAD_CODE on PAD_EVENT (DOWNLOAD_CODE)",
    "create table PAD_ATH (PAD_ATHNO INTEGER not null, PAD_EVENTNO INTEGER not null, "
        "ATHLETENO INTEGER not null, LANE_SET1 SMALLINT not null, WEB_ATHNO INTEGER not null, "
        "BEST_PERF VARCHAR(15) not null, constraint PAD_ATH_PRIMARY primary key (PAD_ATHNO))",
    "create index PAD_ATH_EVENT on PAD_ATH (PAD_EVENTNO)",
    "create table PAD_PERF (PAD_PERFNO INTEGER not null, WEB_ATHNO INTEGER not null, "
        "EVENT_COMM_SEQ SMALLINT not null, WAS_REPLACED SMALLINT not null, PERF_SEQ SMALLINT not null, "
        "PERF VARCHAR(15) not null, WIND VARCHAR(5) not null, "
        "constraint PAD_PERF_PRIMARY primary key (PAD_PERFNO))",
    "create index PAD_PERF_WEBATH_COMMSEQ on PAD_PERF (WEB_ATHNO, EVENT_COMM_SEQ)",
    "create index PAD_PERF_WEBATH_PERFSEQ on PAD_PERF (WEB_ATHNO, PERF_SEQ)",
    nullptr};
// Repeats the second change of step 2.596 for templates that were added since then without a value
// in ISSYSTEM.
const TRowByRow kRows2_706[] = {
    {"select TEMPLATENO from TEMPLATE where ISSYSTEM is null or ISSYSTEM = ''",
     "update TEMPLATE set ISSYSTEM = 'False' where TEMPLATENO = :TEMPLATENO"},
};
// Runs after the rows above, in the same step. The three new columns are filled only in 2.707,
// when they have been committed; adding the filling to this step would fail.
const char* const kStep2_706[] = {
    "alter table TEMPLATE add YEARGROUP VARCHAR(10)",
    "alter table TEMPLATE add AGEGROUP VARCHAR(10)",
    "alter table TEMPLATE add CODE VARCHAR(10)",
    nullptr};
// The system templates 10001 to 10005 come last, so that they win over the user templates' values.
const TRowByRow kRows2_707[] = {
    {"select TEMPLATENO from TEMPLATE where ISSYSTEM = 'False'",
     "update TEMPLATE set YEARGROUP = 'USER', AGEGROUP = 'ANY', CODE = '' where TEMPLATENO = :TEMPLATENO"},
    {"select TEMPLATENO from TEMPLATE where TEMPLATENO = 10001",
     "update TEMPLATE set YEARGROUP = '2018', AGEGROUP = 'HS', CODE = 'AA' where TEMPLATENO = :TEMPLATENO"},
    {"select TEMPLATENO from TEMPLATE where TEMPLATENO = 10002",
     "update TEMPLATE set YEARGROUP = '2018', AGEGROUP = 'HS', CODE = 'AB' where TEMPLATENO = :TEMPLATENO"},
    {"select TEMPLATENO from TEMPLATE where TEMPLATENO = 10003",
     "update TEMPLATE set YEARGROUP = '2018', AGEGROUP = 'HS', CODE = 'AC' where TEMPLATENO = :TEMPLATENO"},
    {"select TEMPLATENO from TEMPLATE where TEMPLATENO = 10004",
     "update TEMPLATE set YEARGROUP = '2018', AGEGROUP = 'HS', CODE = 'AD' where TEMPLATENO = :TEMPLATENO"},
    {"select TEMPLATENO from TEMPLATE where TEMPLATENO = 10005",
     "update TEMPLATE set YEARGROUP = '2018', AGEGROUP = 'HS', CODE = 'AE' where TEMPLATENO = :TEMPLATENO"},
};
const char* const kStep2_710[] = {
    "alter table T_MANUAL_DRAW add DISQ_STATUS SMALLINT",
    nullptr};
const char* const kStep2_711[] = {
    "alter table ATHLETE add ID_NUMBER VARCHAR(15)",
    nullptr};
const char* const kStep2_712[] = {
    "alter table MEETING add ATH_HAS_ID_NUMBERS SMALLINT",
    nullptr};
// Two independent guards: a database that has one of the columns but not the other gets just the
// missing one.
const char* const kStep2_713[] = {
    "?!col MEETING.SCORE_GROUP;alter table MEETING add SCORE_GROUP INTEGER",
    "?!col MEETING.SCORE_GUESS;alter table MEETING add SCORE_GUESS INTEGER",
    nullptr};
// The three columns of MYEVENT are dropped again by step 2.724. CLASS_GROUP in T_SCHED_PROGRAM
// stays.
const char* const kStep2_715[] = {
    "alter table T_SCHED_PROGRAM add CLASS_GROUP SMALLINT",
    "alter table MYEVENT add T_CLASS_TYPE CHAR(3)",
    "alter table MYEVENT add T_AGE_TYPE CHAR(3)",
    "alter table MYEVENT add T_ITEM_GEN CHAR(3)",
    nullptr};
const char* const kStep2_716[] = {
    "alter table PROGRAM add C_CLASS CHAR(7)",
    nullptr};
// Five characters more than the 21 of the base structure. The same change for events follows in
// the next step, so that the codes of records and events keep the same room.
const char* const kStep2_718[] = {
    "alter table RECORD alter column ITEMCODE type VARCHAR(26)",
    nullptr};
const char* const kStep2_719[] = {
    "alter table MYEVENT alter column ITEMCODE type VARCHAR(26)",
    nullptr};
// The change of type alone does not remove the blanks with which the CHAR column padded its
// values, hence the step that follows.
const char* const kStep2_720[] = {
    "alter table MYEVENT alter column C_CLASS type VARCHAR(7)",
    nullptr};
// After this "A" is stored as one character and not as "A" with six blanks. The trim needs the
// VARCHAR type of the step before; in a CHAR column the padding would come back.
const char* const kStep2_721[] = {
    "update MYEVENT set C_CLASS = trim(C_CLASS)",
    nullptr};
const char* const kStep2_724[] = {
    "alter table MYEVENT drop T_CLASS_TYPE",
    "alter table MYEVENT drop T_AGE_TYPE",
    "alter table MYEVENT drop T_ITEM_GEN",
    nullptr};
const char* const kStep2_731[] = {
    "alter table T_ATHLETECOUNT add GAI_RACIST_ABRV VARCHAR(6)",
    nullptr};
const char* const kStep2_732[] = {
    "alter table MEETING add DRAW_CONST_SPCFY SMALLINT",
    nullptr};
const char* const kStep2_733[] = {
    "update MEETING set DRAW_CONST_SPCFY = 0",
    nullptr};
const char* const kStep2_734[] = {
    "alter table T_BEST_ATH add TEAMNO INTEGER",
    nullptr};
// Filled by the next step and dropped by 2.752.
const char* const kStep2_736[] = {
    "alter table MEETING add BOTH_TEAMS SMALLINT",
    nullptr};
const char* const kStep2_737[] = {
    "update MEETING set BOTH_TEAMS = 0",
    nullptr};
const char* const kStep2_738[] = {
    "create index HEATPART_MEETING on HEATPART (MEETINGNO)",
    nullptr};
const char* const kStep2_739[] = {
    "alter table T_RECSUPDATE add ATHLETENO INTEGER",
    nullptr};
// In Firebird the default of a new nullable column applies to rows inserted later; the rows that
// exist have null. Step 2.744 gives those their 1.
const char* const kStep2_740[] = {
    "alter table EVENTDSCR add PREFIX_WITH_ITEM SMALLINT default 1",
    nullptr};
// Sets 1 for rows with null and for rows with 0 alike, so a 0 entered since step 2.740 is also
// replaced.
const char* const kStep2_744[] = {
    "update EVENTDSCR set PREFIX_WITH_ITEM = 1 where PREFIX_WITH_ITEM = 0 or PREFIX_WITH_ITEM is null",
    nullptr};
// The index on LANE gives way to one on ATH_OR_LANE. The column LANE itself stays, and the new
// column starts with null, as no statement copies the lanes into it.
const char* const kStep2_750[] = {
    "drop index TT_RANK_LANE",
    "alter table TT_RANK add ATH_OR_LANE INTEGER",
    "create index TT_RANK_ATH_OR_LANE on TT_RANK (RACENO, ATH_OR_LANE)",
    nullptr};
const char* const kStep2_751[] = {
    "alter table MEETING add HAS_DEMOGRAPHICS SMALLINT",
    nullptr};
// Removes the settings of steps 2.736 and 2.751. The next step brings the second of them back
// under the name ATH_HAS_DEMOGRAPHICS.
const char* const kStep2_752[] = {
    "alter table MEETING drop HAS_DEMOGRAPHICS",
    "alter table MEETING drop BOTH_TEAMS",
    nullptr};
const char* const kStep2_753[] = {
    "alter table MEETING add ATH_HAS_DEMOGRAPHICS SMALLINT",
    nullptr};
// Clears a table of that name left in the database, so that the create statement of the next step
// cannot collide with it.
const char* const kStep2_755[] = {
    "?tbl TEMP_RECORD;drop table TEMP_RECORD",
    nullptr};
// Has the columns of RECORD as they are at this version, including the wider ITEMCODE and C_CLASS,
// but no primary key. A later change of RECORD would have to be made here too for the two to stay
// alike.
const char* const kStep2_756[] = {
    "create table TEMP_RECORD (RECORDNO INTEGER not null, OLDNO INTEGER, RECORDSETNO INTEGER, "
        "ITEMCODE VARCHAR(26), HOLDERTYPENO INTEGER, TEAM VARCHAR(30), SURNAME VARCHAR(25), "
        "NAME VARCHAR(25), THEDATE VARCHAR(15), RECORD VARCHAR(15), C_GENDER CHAR(1), C_AGE CHAR(2), "
        "C_EDROORDER CHAR(2), C_CLASS VARCHAR(6))",
    nullptr};
// Taken back by the next step. An index on the same column returns for good as ATHLETE_MEETING in
// step 2.822.
const char* const kStep2_757[] = {
    "create index ATHLETE_MEET on ATHLETE (MEETINGNO)",
    nullptr};
const char* const kStep2_758[] = {
    "drop index ATHLETE_MEET",
    nullptr};
// The index belongs to the base structure. The guard is there for databases that have already lost
// it.
const char* const kStep2_761[] = {
    "?idx ATHLETE_MEET_AGE;drop index ATHLETE_MEET_AGE",
    nullptr};
const char* const kStep2_762[] = {
    "create table T_DUM (DUMNO INTEGER)",
    nullptr};
const char* const kStep2_763[] = {
    "alter table PROGRAM add T_VIS SMALLINT",
    nullptr};
// Dropped by the next step, before anything in the chain writes to it.
const char* const kStep2_764[] = {
    "create table T_DBG_PASS (PASSNO INTEGER, PASS_COUNT INTEGER)",
    nullptr};
const char* const kStep2_765[] = {
    "drop table T_DBG_PASS",
    nullptr};
// Three indexes, of which the one on number and type is dropped in step 2.781. Its two columns are
// also the first two of the long index, which can serve the same searches.
const char* const kStep2_766[] = {
    "create table T_DEBUG_MARK (MARK_NO INTEGER, MARK_TYPE VARCHAR(6), MARK_COUNT INTEGER, "
        "APP_PREFIX CHAR(4), APP_VERSION CHAR(6), SHORT_MSG VARCHAR(50), LONG_MSG VARCHAR(200))",
    "create index T_DEBUG_MARK_PARAMS on T_DEBUG_MARK (MARK_NO, MARK_TYPE, APP_PREFIX, APP_VERSION, "
        "SHORT_MSG)",
    "create index T_DEBUG_MARK_MESG on T_DEBUG_MARK (SHORT_MSG)",
    "create index T_DEBUG_MARK_NO_TYPE on T_DEBUG_MARK (MARK_NO, MARK_TYPE)",
    nullptr};
const char* const kStep2_767[] = {
    "alter table T_DUM add DUMNAME VARCHAR(6)",
    nullptr};
const char* const kStep2_768[] = {
    "alter table PROGRAM add DID_START T_LOGICAL",
    "alter table PROGRAM add TIME_STARTED TIME",
    nullptr};
// Each trigger is tested separately, so a database with only some of them passes. The two on
// PROGRAM write into EDIT_PROG_REC and have to be gone before the next step can remove that table.
const char* const kStep2_769[] = {
    "?trg TRIGGER_EDIT_PROG_REC_INSERT;drop trigger TRIGGER_EDIT_PROG_REC_INSERT",
    "?trg TRIGGER_EDIT_PROG_REC_DELETE;drop trigger TRIGGER_EDIT_PROG_REC_DELETE",
    "?trg TRIGGER_RACE_UPDATED;drop trigger TRIGGER_RACE_UPDATED",
    nullptr};
// Must follow step 2.769: as long as a trigger uses the table, Firebird refuses to drop it.
const char* const kStep2_770[] = {
    "?tbl EDIT_PROG_REC;drop table EDIT_PROG_REC",
    nullptr};
const char* const kStep2_771[] = {
    "alter table T_RECSBEATEN alter column HOLDERSFULL type VARCHAR(100)",
    nullptr};
const char* const kStep2_774[] = {
    "alter table MEETING add SHEETS_SKIP_QUILLET T_LOGICAL",
    nullptr};
const char* const kStep2_776[] = {
    "alter table T_BEST_ATH alter column SHOWNAME type VARCHAR(55)",
    nullptr};
const char* const kStep2_777[] = {
    "alter table T_BEST_ATH_X alter column SHOWNAME type VARCHAR(55)",
    nullptr};
const char* const kStep2_778[] = {
    "alter table T_SELECT_PARTS alter column ITEM_DSCR type VARCHAR(70)",
    "alter table T_SELECT_PARTS alter column ATHLETE_DSCR type VARCHAR(75)",
    nullptr};
const char* const kStep2_779[] = {
    "alter table T_RECSBEATEN alter column ATHLETENAME type VARCHAR(55)",
    nullptr};
const char* const kStep2_781[] = {
    "drop index T_DEBUG_MARK_NO_TYPE",
    nullptr};
// Keeps a copy of the lane together with the athlete's data, so the earlier state can be read
// without the tables that have changed since. The key column has no primary key constraint.
const char* const kStep2_782[] = {
    "create table STARTER_BEFORE (STARTER_BEFORE_NO INTEGER not null, MEETINGNO INTEGER, "
        "EVENTNO INTEGER, ROUND CHAR(1), HEATNO INTEGER, LANE INTEGER, ATHLETENO INTEGER, TEAMNO INTEGER, "
        "DISQ_STATUS SMALLINT, DISQ_REASON VARCHAR(60), SURNAME VARCHAR(25), FIRSTNAME VARCHAR(25), "
        "GENDER CHAR(1), AGE INTEGER, NUMBER VARCHAR(9), TEAMNAME VARCHAR(34))",
    "create index STARTER_BEFORE_LANE on STARTER_BEFORE (MEETINGNO, EVENTNO, ROUND, HEATNO, LANE)",
    nullptr};
const char* const kStep2_783[] = {
    "alter table T_PARTTEMP alter column NUMBER type VARCHAR(9)",
    nullptr};
const char* const kStep2_784[] = {
    "alter table MEETING add ELEC_FOLDER VARCHAR(20)",
    nullptr};
// Adds the columns that stepTimingRaceInfo fills in 2.786 from EVENT_NAME, WIND_SPEED and the
// TARGET columns. The two info strings have room for 50 characters each.
const char* const kStep2_785[] = {
    "alter table TT_RACE add FILE_INFO VARCHAR(50)",
    "alter table TT_RACE add PROGRAM_INFO VARCHAR(50)",
    "alter table TT_RACE add PROGRAM_PROGNO INTEGER",
    nullptr};
// The tables take over the new columns of TT_RACE and leave the old ones behind. Step 2.799 drops
// both of them again.
const char* const kStep2_787[] = {
    "create table TMTC_RACE (RACENO INTEGER not null, MEETINGNO INTEGER, FILE_NAME VARCHAR(50), "
        "FILE_INFO VARCHAR(50), PROGRAM_PROGNO INTEGER, PROGRAM_INFO VARCHAR(50), "
        "constraint TMTC_RACE_PRIMARY primary key (RACENO))",
    "create table TMTC_RANK (RANKNO INTEGER not null, RACENO INTEGER, PLACE SMALLINT, PERFORMANCE VARCHAR(15), "
        "DISQ_STATUS SMALLINT, ATH_OR_LANE INTEGER, constraint TMTC_RANK_PRIMARY primary key (RANKNO))",
    "create index TMTC_RANK_PLACE on TMTC_RANK (RACENO, PLACE)",
    "create index TMTC_RANK_ATH_OR_LANE on TMTC_RANK (RACENO, ATH_OR_LANE)",
    nullptr};
// Copies by key, one insert for each race and then one for each rank, so a row that cannot be
// copied is reported by itself. The keys stay the same, which keeps the link from a rank to its
// race intact without any translation.
const TRowByRow kRows2_788[] = {
    {"select RACENO from TT_RACE",
     "insert into TMTC_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_INFO, PROGRAM_PROGNO, PROGRAM_INFO) "
     "select RACENO, MEETINGNO, FILE_NAME, FILE_INFO, PROGRAM_PROGNO, PROGRAM_INFO from TT_RACE "
     "where RACENO = :RACENO"},
    {"select RANKNO from TT_RANK",
     "insert into TMTC_RANK (RANKNO, RACENO, PLACE, PERFORMANCE, DISQ_STATUS, ATH_OR_LANE) "
     "select RANKNO, RACENO, PLACE, PERFORMANCE, DISQ_STATUS, ATH_OR_LANE from TT_RANK where RANKNO = :RANKNO"},
};
// Begins a series of additions to TMTC_RACE that runs to step 2.793. They are not lost in idea
// when the table goes: EIF_RACE has comparable columns from the start.
const char* const kStep2_789[] = {
    "alter table TMTC_RACE add N_DUPLICATE SMALLINT",
    "create index TMTC_RACE_SEQ_HEAT on TMTC_RACE (MEETINGNO, PROGRAM_PROGNO)",
    nullptr};
const char* const kStep2_790[] = {
    "alter table TMTC_RACE add N_SEQ INTEGER",
    "alter table TMTC_RACE add N_HEAT SMALLINT",
    nullptr};
const char* const kStep2_791[] = {
    "alter table TMTC_RACE add S_DATE_TIME VARCHAR(22)",
    nullptr};
const char* const kStep2_792[] = {
    "alter table TMTC_RACE add IS_OVERWRITTEN SMALLINT",
    nullptr};
const char* const kStep2_793[] = {
    "alter table TMTC_RACE add N_FILE_SIZE INTEGER",
    nullptr};
const char* const kStep2_794[] = {
    "drop trigger TRIGGER_RACE_DONE",
    nullptr};
// The two tables of the old line lose their indexes first; TT_RANK itself follows in the next
// step.
const char* const kStep2_795[] = {
    "drop index TT_RACE_SEQ",
    "drop index TT_RANK_PLACE",
    "drop index TT_RANK_ATH_OR_LANE",
    nullptr};
// Drops only the ranks. The step after it, 2.797, has no statements, so the chain does not remove
// TT_RACE itself.
const char* const kStep2_796[] = {
    "drop table TT_RANK",
    nullptr};
const char* const kStep2_798[] = {
    "drop index TMTC_RANK_PLACE",
    "drop index TMTC_RANK_ATH_OR_LANE",
    "drop index TMTC_RACE_SEQ_HEAT",
    nullptr};
// Ends the second set of timing tables. The rows copied in step 2.788 go with them and are not
// transferred to the EIF tables.
const char* const kStep2_799[] = {
    "drop table TMTC_RACE",
    "drop table TMTC_RANK",
    nullptr};
// Combines what the earlier tables had collected step by step. The index on meeting, sequence and
// heat gives the races of a meeting in program order, and the ranks can be found by place or by
// athlete or lane.
const char* const kStep2_800[] = {
    "create table EIF_RACE (RACENO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "FILE_NAME VARCHAR(50), FILE_INFO VARCHAR(50), FILE_DATE_TIME VARCHAR(22), FILE_SIZE INTEGER, "
        "PROGRAM_PROGNO INTEGER, PROGRAM_INFO VARCHAR(50), ASSIGN_ATH_OR_LANE SMALLINT, STATUS SMALLINT, "
        "MATCH SMALLINT, C_SEQ INTEGER, C_HEAT SMALLINT, C_DUPLICATE SMALLINT, C_RUN_IN_LANES SMALLINT, "
        "C_OVERWRITTEN SMALLINT, constraint EIF_RACE_PRIMARY primary key (RACENO))",
    "create index EIF_RACE_SEQ_HEAT on EIF_RACE (MEETINGNO, C_SEQ, C_HEAT)",
    "create table EIF_RANK (RANKNO INTEGER not null, OLDNO INTEGER, RACENO INTEGER, PLACE SMALLINT, "
        "PERFORMANCE VARCHAR(15), DISQ_STATUS SMALLINT, ATH_OR_LANE INTEGER, "
        "constraint EIF_RANK_PRIMARY primary key (RANKNO))",
    "create index EIF_RANK_PLACE on EIF_RANK (RACENO, PLACE)",
    "create index EIF_RANK_ATH_OR_LANE on EIF_RANK (RACENO, ATH_OR_LANE)",
    nullptr};
// Guards on every line, since the steps before do not settle which of these objects a database
// has: EIF_JOIN comes from the base tables, the others do not. Each index is dropped before its
// table.
const char* const kStep2_805[] = {
    "?idx EIF_JOIN_PROGRAM;drop index EIF_JOIN_PROGRAM",
    "?idx EIF_JOIN_RANK_PLACE;drop index EIF_JOIN_RANK_PLACE",
    "?idx EIF_JOIN_RANK_ATH;drop index EIF_JOIN_RANK_ATH",
    "?tbl EIF_JOIN;drop table EIF_JOIN",
    "?idx EIF_JOINPRGM_RACE;drop index EIF_JOINPRGM_RACE",
    "?tbl EIF_JOIN_PRGM;drop table EIF_JOIN_PRGM",
    "?tbl EIF_JOIN_RANK;drop table EIF_JOIN_RANK",
    nullptr};
// Splits the join in two: which program rows a race belongs to, and which athlete stands behind
// each place. That lets one race serve several program rows.
const char* const kStep2_806[] = {
    "create table EIF_JOIN_PRGM (JOINPRGMNO INTEGER not null, OLDNO INTEGER, RACENO INTEGER, "
        "PROGRAMNO INTEGER, constraint EIF_JOINPRGM_PRIMARY primary key (JOINPRGMNO))",
    "create index EIF_JOINPRGM_RACE on EIF_JOIN_PRGM (RACENO)",
    "create index EIF_JOINPRGM_PROGRAM on EIF_JOIN_PRGM (PROGRAMNO)",
    "create table EIF_JOIN_RANK (JOINRANKNO INTEGER not null, OLDNO INTEGER, RACENO INTEGER, "
        "PLACE SMALLINT, PROGRAMNO INTEGER, ATHLETENO INTEGER, DISQ_STATUS SMALLINT, "
        "constraint EIF_JOIN_RANK_PRIMARY primary key (JOINRANKNO))",
    "create index EIF_JOINRANK_PLACE on EIF_JOIN_RANK (RACENO, PLACE)",
    "create index EIF_JOINRANK_ATH on EIF_JOIN_RANK (RACENO, ATHLETENO)",
    nullptr};
const char* const kStep2_808[] = {
    "alter table TEAM add EXCLUDE_MEDALS CHAR(1)",
    nullptr};
// Guarded, so it can also run on a database where the column was added before the version was
// raised.
const char* const kStep2_812[] = {
    "?!col MEETING.MEDALS_XCLD_TEAMS;alter table MEETING add MEDALS_XCLD_TEAMS SMALLINT",
    nullptr};
const char* const kStep2_818[] = {
    "alter table PARTICIPATE add MEDAL_WITH_XCLD SMALLINT",
    nullptr};
const char* const kStep2_820[] = {
    "alter table RECORDSET add THE_YEAR SMALLINT",
    nullptr};
const char* const kStep2_821[] = {
    "update RECORDSET set THE_YEAR = 0",
    nullptr};
const char* const kStep2_822[] = {
    "create index ATHLETE_MEETING on ATHLETE (MEETINGNO)",
    nullptr};
const char* const kStep2_823[] = {
    "alter table HEATPART add MEDAL_WITH_XCLD SMALLINT",
    nullptr};
const char* const kStep2_824[] = {
    "alter table RELAY_ATHLETE add FIRST_OR_RESERVE CHAR(1)",
    nullptr};
// RECORDSETNO is a SMALLINT here and can hold numbers up to 32767, whereas the key of RECORDSET is
// an INTEGER. The next step corrects the type.
const char* const kStep2_825[] = {
    "alter table MEETING add CATEGORIES_RECSET_EACH SMALLINT",
    "alter table CATEGORY add RECORDSETNO SMALLINT",
    nullptr};
// After this a category can refer to any record set number. Going from the smaller to the larger
// type keeps the values.
const char* const kStep2_826[] = {
    "alter table CATEGORY alter column RECORDSETNO type INTEGER",
    nullptr};
const char* const kStep2_827[] = {
    "create table T_CATEGORIES (CATEGORY VARCHAR(6))",
    nullptr};
const char* const kStep2_828[] = {
    "alter table MEETING add T_COMMENT VARCHAR(200)",
    nullptr};
const char* const kStep2_829[] = {
    "create table MASTERS_RECSET (DUMMY_NO INTEGER not null, OLDNO INTEGER, MEETINGNO INTEGER, "
        "RECORDSETNO INTEGER, constraint MASTERS_RECSET_PRIMARY primary key (DUMMY_NO))",
    "create index MASTERS_RECSETNO on MASTERS_RECSET (RECORDSETNO)",
    nullptr};
const char* const kStep2_831[] = {
    "alter table MEETING add HAS_MASTERS_ITEMS SMALLINT",
    nullptr};
const char* const kStep2_835[] = {
    "alter table PARTICIPATE add THIRD_DIGIT VARCHAR(1)",
    "alter table HEATPART add THIRD_DIGIT VARCHAR(1)",
    nullptr};
const char* const kStep2_836[] = {
    "alter table PARTICIPATE add SELECT_REASON VARCHAR(1)",
    "alter table HEATPART add SELECT_REASON VARCHAR(1)",
    nullptr};
// ROUND is quoted here and so has to be quoted in the next step as well, which drops the column.
const char* const kStep2_839[] = {
    "create table T_DRAW_SUMMARY (ATHLETENO INTEGER not null, PERF_F VARCHAR(15), PERF_A VARCHAR(15), "
        "PERF_B VARCHAR(15), \"ROUND\" CHAR(1), constraint T_DRAW_SUMMARY_ATH primary key (ATHLETENO))",
    nullptr};
const char* const kStep2_840[] = {
    "alter table T_DRAW_SUMMARY drop \"ROUND\"",
    nullptr};
const char* const kStep2_841[] = {
    "alter table MEETING add HAS_DRAW_SUMMARIES SMALLINT",
    nullptr};
const char* const kStep2_842[] = {
    "alter table T_RECSBEATEN add ATH_PLACE SMALLINT",
    nullptr};
// TEAMNO is the primary key, so the table has one row per team.
const char* const kStep2_844[] = {
    "create table T_RECORDSUM_PERTEAM (TEAMNO INTEGER not null, RECORD_COUNT SMALLINT, "
        "constraint T_RECORDSUM_TEAMNO primary key (TEAMNO))",
    nullptr};
const char* const kStep2_846[] = {
    "alter table MEETING add LONG_HEAT_ATHS_800M SMALLINT",
    "alter table MEETING add LONG_HEAT_ATHS_1500M SMALLINT",
    "alter table MEETING add LONG_HEAT_ATHS_3000M SMALLINT",
    "alter table MEETING add LONG_HEAT_ATHS_5000M SMALLINT",
    nullptr};
const char* const kStep2_847[] = {
    "alter table TPLTITEM add CATEGORY VARCHAR(6)",
    nullptr};
// The categories of a template, comparable to CATEGORY for a meeting. They are linked to their
// template by number and without an index on it.
const char* const kStep2_848[] = {
    "create table TPLTCATEGORY (CATEGORYNO INTEGER not null, OLDNO INTEGER, TEMPLATENO INTEGER, "
        "CATEGORY VARCHAR(6), DESCRIPTION VARCHAR(15), "
        "constraint TPLTCATEGORY_TEMPLATE primary key (CATEGORYNO))",
    nullptr};
const char* const kStep2_850[] = {
    "alter table MEETING add MARBLETS_LANE_COUNT SMALLINT",
    nullptr};
// Keeps a copy of the team name, so it must be at least as wide as the source; a longer name would
// make the insert fail.
const char* const kStep2_851[] = {
    "alter table T_ATH_PART alter column TEAMNAME type VARCHAR(40)",
    nullptr};
const char* const kStep2_852[] = {
    "alter table CONFIG_BLOB add SOME_UNIQ_ID INTEGER",
    nullptr};
const char* const kStep2_854[] = {
    "alter table T_ATH_PART alter column EVENT_DSCR type VARCHAR(70)",
    nullptr};
// From 9 to 12 characters. The copies of the number in working tables have widths of their own
// that this statement does not change.
const char* const kStep2_855[] = {
    "alter table ATHLETE alter column NUMBER type VARCHAR(12)",
    nullptr};
const char* const kStep2_856[] = {
    "alter table MEETING add IS_CROSSCOUNTRY SMALLINT",
    nullptr};
// With VARCHAR the values inserted from now on carry no padding, so they compare in the program
// without being trimmed.
const char* const kStep2_857[] = {
    "alter table T_SCHED_PROGRAM alter column TRACK_TYPE type VARCHAR(10)",
    nullptr};

// The steps that rewrite rows one by one, with the fixed statements that follow their rows.
bool stepCombinedGroupTypes() { return runRowByRow(kRows2_507) && runStatements(kStep2_507); }
// Rows only: the column exists since the base structure, so no statement has to follow.
bool stepTemplatesIsSystem() { return runRowByRow(kRows2_596); }
// Moves 8 to 2, then 7 to 8, 6 to 7 and 5 to 6, each in both tables. A row with 7 becomes 8 after
// the pass over 8 is finished, so it stays 8. In the opposite order a 5 would become 6, 7, 8 and
// finally 2.
bool stepChangeDisqStatus() { return runRowByRow(kRows2_599); }
// The flag is repaired before the columns are added. If a row fails, the && leaves the structure
// as it is and the step ends.
bool stepTemplatesIsSystemAndGroups() { return runRowByRow(kRows2_706) && runStatements(kStep2_706); }
// Needs the three columns of the step before to be committed, and the values "False" in ISSYSTEM
// that it prepared, because the first change selects the user templates by them.
bool stepTemplatesYearGroups() { return runRowByRow(kRows2_707); }
// The races come first in the list and the ranks second. Both target tables were created and
// committed by step 2.787.
bool stepCopyTimingRaces() { return runRowByRow(kRows2_788); }

// The chain in order: version, description, fixed statements, routine, version-only step.
const TChainStep kChain[] = {
    {"2.091", "Add WindSpeed", kStep2_091, nullptr, false},
    {"2.092", "Add CompetitionTeamTotals", nullptr, nullptr, false},
    {"2.093", "Add SkipStartSheet", kStep2_093, nullptr, false},
    {"2.094", "Add Template.nAthlon", kStep2_094, nullptr, false},
    {"2.095", "Export Selected Parts", nullptr, nullptr, false},
    {"2.096", "Fix DISQ_STATUS 0", kStep2_096, nullptr, false},
    {"2.097", "Add PROGRAM.NOT_CALCULATED_YET", kStep2_097, nullptr, false},
    {"2.098", "Use new \"Calculated\" field", kStep2_098, nullptr, false},
    {"2.100", "Elec Use Placing", kStep2_100, nullptr, false},
    {"2.101", "Rank DisqStatus", kStep2_101, nullptr, false},
    {"2.102", "Race.Source", kStep2_102, nullptr, false},
    {"2.103", "RoundSeqSame", kStep2_103, nullptr, false},
    {"2.104", "Initialise", kStep2_104, nullptr, false},
    {"2.105", "TeamName longer", kStep2_105, nullptr, false},
    {"2.110", "Integrity", kStep2_110, nullptr, false},
    {"2.111", "Temp 1stRound", kStep2_111, nullptr, false},
    {"2.112", "Drop old \"Calculated\" field", kStep2_112, nullptr, false},
    {"2.113", "Drop Temp 1stRound", kStep2_113, nullptr, false},
    {"2.114", "Add SkipLapSheet", kStep2_114, nullptr, false},
    {"2.115", "Add TempDraw", kStep2_115, nullptr, false},
    {"2.117", "Medal Count", kStep2_117, nullptr, false},
    {"2.120", "TeamSelect.GenderAge len", kStep2_120, nullptr, false},
    {"2.121", "ManualDraw cols rename", nullptr, nullptr, false},
    {"2.122", "drop ManualDraw", nullptr, nullptr, false},
    {"2.123", "add ManualDraw: new cols", kStep2_123, nullptr, false},
    {"2.124", "ManualDraw: new colnames", nullptr, nullptr, false},
    {"2.125", "Config.slot bigger 1", nullptr, nullptr, false},
    {"2.126", "Config.slot bigger 2", nullptr, nullptr, false},
    {"2.127", "Config.slot bigger 3", nullptr, nullptr, false},
    {"2.135", "Index Athlete.Teamno", kStep2_135, nullptr, false},
    {"2.137", "add TEAMNAME to scoretotals", kStep2_137, nullptr, false},
    {"2.139", "add ScoreSum.RoundOrder", kStep2_139, nullptr, false},
    {"2.140", "Add Index HeatPart.Athlete", kStep2_140, nullptr, false},
    {"2.145", "Add CompPlacePoints", kStep2_145, nullptr, false},
    {"2.146", "Add CompPlacePoints", kStep2_146, nullptr, false},
    {"2.147", "Add CompPlacePoints", kStep2_147, nullptr, false},
    {"2.148", "Add CompPlacePoints", kStep2_148, nullptr, false},
    {"2.154", "Fix ScoreSums", nullptr, nullptr, false},
    {"2.158", "Sync some fieldsizes", nullptr, nullptr, false},
    {"2.162", "Prepare for Add Stations", kStep2_162, nullptr, false},
    {"2.163", "Add Stations", kStep2_163, nullptr, false},
    {"2.164", "Add Meeting.Notes", kStep2_164, nullptr, false},
    {"2.166", "Add Meeting.GradeNotAge", kStep2_166, nullptr, false},
    {"2.167", "Fill Meeting.GradeNotAge", kStep2_167, nullptr, false},
    {"2.172", "TProgSumNew", nullptr, nullptr, false},
    {"2.173", "Create TAthletePart", kStep2_173, nullptr, false},
    {"2.178", "Add to TAthletePart", kStep2_178, nullptr, false},
    {"2.179", "MyEvent.NoEntries", kStep2_179, nullptr, false},
    {"2.180", "League=0", kStep2_148, nullptr, false},
    {"2.181", "NoEntries=0", kStep2_181, nullptr, false},
    {"2.182", "EditPlaces", kStep2_182, nullptr, false},
    {"2.184", "Fill EditPlaces:  !! THIS MAY TAKE A FEW SECONDS !!", kStep2_184, nullptr, false},
    {"2.185", "CumulativePoints", kStep2_185, nullptr, false},
    {"2.186", "CumulativePoints+4", kStep2_186, nullptr, false},
    {"2.187", "CumulativePoints+tag", kStep2_187, nullptr, false},
    {"2.191", "Save complex Templates", nullptr, nullptr, false},
    {"2.193", "Participation Matrix", kStep2_193, nullptr, false},
    {"2.194", "Top Athlete Gender", kStep2_194, nullptr, false},
    {"2.196", "Warn Tracks Exceeded", kStep2_196, nullptr, false},
    {"2.197", "Warn Tracks Exceeded Defaults", kStep2_197, nullptr, false},
    {"2.198", "Add gender to medalcount", kStep2_198, nullptr, false},
    {"2.200", "Add Program NewDays", kStep2_200, nullptr, false},
    {"2.201", "Prepare move to ProgramNo", kStep2_201, nullptr, false},
    {"2.202", "Add ProgramNo in NewDays,Breaks", kStep2_202, nullptr, false},
    {"2.204", "Partno index", kStep2_204, nullptr, false},
    {"2.211", "RelayAthlete.MEETINGNO", kStep2_211, nullptr, false},
    {"2.212", "Add RelayAthlete", kStep2_212, nullptr, false},
    {"2.213", "Calc TempField", nullptr, nullptr, false},
    {"2.214", "ImportAthletes", nullptr, nullptr, false},
    {"2.215", "SelectTeam", nullptr, nullptr, false},
    {"2.217", "PrintSheetTeam short", nullptr, nullptr, false},
    {"2.224", "Template Keyfields", nullptr, nullptr, false},
    {"2.225", "Template Keyfields", nullptr, nullptr, false},
    {"2.226", "EDRO Leagues", nullptr, nullptr, false},
    {"2.227", "EDRO Leagues", nullptr, nullptr, false},
    {"2.230", "ClashDetector", kStep2_230, nullptr, false},
    {"2.233", "Victor/ix Teamname wider", nullptr, nullptr, false},
    {"2.234", "WorldAth scorsets", kStep2_234, nullptr, false},
    {"2.240", "Victor by Place", nullptr, nullptr, false},
    {"2.241", "Tolbek Tables", kStep2_241, nullptr, false},
    {"2.242", "Teamname width in Temp tables", nullptr, nullptr, false},
    {"2.243", "Publish ScoreSets", nullptr, nullptr, false},
    {"2.244", "ASA Sheet Records", nullptr, nullptr, false},
    {"2.245", "ReleasedResults Trigger", nullptr, &stepResultsReleasedTrigger, false},
    {"2.246", "ReleasedResults field", kStep2_246, nullptr, false},
    {"2.247", "ASA Print Scores", kStep2_247, nullptr, false},
    {"2.248", "ASA Print Scores", kStep2_248, nullptr, false},
    {"2.249", "Race trigger on updated", nullptr, nullptr, true},
    {"2.250", "Put back EDRO 2003", nullptr, nullptr, false},
    {"2.251", "Put back WorldAth 2003", nullptr, nullptr, false},
    {"2.252", "TeamName size", nullptr, nullptr, false},
    {"2.253", "Create EdroPerf1000", kStep2_253, nullptr, false},
    {"2.254", "Fill EdroPerf1000", nullptr, nullptr, false},
    {"2.255", "Drop EdroPerf1000", kStep2_255, nullptr, false},
    {"2.258", "Add Releases and Revisions", kStep2_258, nullptr, false},
    {"2.259", "Add Releases and Revisions", kStep2_259, nullptr, false},
    {"2.260", "Add Releases and Revisions", kStep2_260, nullptr, false},
    {"2.263", "Scheduler: SetTwo", kStep2_263, nullptr, false},
    {"2.265", "APE tables", kStep2_265, nullptr, false},
    {"2.267", "APE tables", nullptr, nullptr, false},
    {"2.268", "APE tables", nullptr, nullptr, false},
    {"2.269", "Scheduler: SetTwo=0", kStep2_269, nullptr, false},
    {"2.271", "Scheduler: TrackOrField", kStep2_271, nullptr, false},
    {"2.272", "Scheduler: TrackOrField", kStep2_272, nullptr, false},
    {"2.275", "Scheduler: Remake tables", kStep2_275, nullptr, false},
    {"2.276", "Scheduler: T_DIST", kStep2_276, nullptr, false},
    {"2.277", "Scheduler: T_ROUND_NUMBER", kStep2_277, nullptr, false},
    {"2.278", "Scheduler: T_TRACK_ORDER", kStep2_278, nullptr, false},
    {"2.279", "Scheduler: T_HURDLE_HEIGHT", kStep2_279, nullptr, false},
    {"2.289", "Add DayCount, DaySeq", kStep2_289, nullptr, false},
    {"2.290", "Set DayCount, DaySeq", kStep2_290, nullptr, false},
    {"2.291", "Fix DayCount", nullptr, &stepFixDayCount, false},
    {"2.292", "Fix DaySeq", nullptr, &stepFixDaySeq, false},
    {"2.294", "Trim Pits", nullptr, &stepTrimPits, false},
    {"2.298", "Marathon create v1", kStep2_298, nullptr, false},
    {"2.299", "Marathon create v1", kStep2_299, nullptr, false},
    {"2.300", "Publish EDRO 2003", nullptr, nullptr, false},
    {"2.301", "Fix null fields", nullptr, &stepFixNullFields, false},
    {"2.302", "Add dummy field", nullptr, nullptr, false},
    {"2.303", "Remove dummy field", nullptr, nullptr, false},
    {"2.306", "Alter Cdct Station", kStep2_306, nullptr, false},
    {"2.307", "Alter Cdct Station", kStep2_307, nullptr, false},
    {"2.315", "Alter Cdct Station", nullptr, &stepCdctSetupPoints, false},
    {"2.318", "Scheduler undo", kStep2_318, nullptr, false},
    {"2.321", "Invitation Athletes", kStep2_321, nullptr, false},
    {"2.322", "Scheduler: Round", kStep2_322, nullptr, false},
    {"2.323", "Alter Cdct Station", kStep2_323, nullptr, false},
    {"2.324", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.325", "Alter Cdct Station", kStep2_325, nullptr, false},
    {"2.326", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.327", "Alter Cdct Station", kStep2_327, nullptr, false},
    {"2.328", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.329", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.330", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.331", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.332", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.333", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.334", "Alter Cdct Station", kStep2_334, nullptr, false},
    {"2.335", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.336", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.337", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.338", "Alter Cdct Station", kStep2_338, nullptr, false},
    {"2.339", "Alter Cdct Station", nullptr, nullptr, false},
    {"2.340", "Alter Scheduler", kStep2_340, nullptr, false},
    {"2.341", "Alter Conductor", nullptr, nullptr, false},
    {"2.342", "Alter Conductor", nullptr, nullptr, false},
    {"2.343", "Alter Conductor", nullptr, nullptr, false},
    {"2.344", "Alter Conductor", nullptr, nullptr, false},
    {"2.345", "Alter Conductor", nullptr, nullptr, false},
    {"2.346", "Alter Conductor", nullptr, nullptr, false},
    {"2.347", "Alter Conductor", nullptr, nullptr, false},
    {"2.348", "Alter Conductor", nullptr, nullptr, false},
    {"2.349", "Alter Conductor", nullptr, nullptr, false},
    {"2.350", "Alter Conductor", nullptr, nullptr, false},
    {"2.351", "Alter Conductor", nullptr, nullptr, false},
    {"2.352", "Alter Conductor", nullptr, nullptr, false},
    {"2.353", "Team Averages", kStep2_353, nullptr, false},
    {"2.354", "Team Averages", kStep2_354, nullptr, false},
    {"2.355", "Alter Conductor", nullptr, nullptr, false},
    {"2.356", "Team Averages", kStep2_356, nullptr, false},
    {"2.357", "Alter Conductor", nullptr, nullptr, false},
    {"2.358", "Alter Conductor", nullptr, nullptr, false},
    {"2.359", "Close the door on anything up to 4.700", kStep2_359, nullptr, false},
    {"2.360", "Hide all except EDRO 2003", nullptr, nullptr, false},
    {"2.361", "EDRO 2003 to 2005", kStep2_361, nullptr, false},
    {"2.362", "Close the door", kStep2_362, nullptr, false},
    {"2.363", "Conductor: seq-counter", kStep2_363, nullptr, false},
    {"2.364", "EDRO 2006", kStep2_364, nullptr, false},
    {"2.365", "EDRO 2006", kStep2_365, nullptr, false},
    {"2.366", "EDRO 2006", kStep2_366, nullptr, false},
    {"2.367", "Conductor: seq-counter", nullptr, nullptr, false},
    {"2.370", "Schduler", nullptr, nullptr, false},
    {"2.371", "Schduler", nullptr, nullptr, false},
    {"2.372", "Schduler", nullptr, nullptr, false},
    {"2.373", "Scoresets", nullptr, nullptr, false},
    {"2.374", "Quillet", nullptr, nullptr, false},
    {"2.375", "Quillet", nullptr, nullptr, false},
    {"2.376", "Quillet", nullptr, nullptr, false},
    {"2.377", "Quillet", nullptr, nullptr, false},
    {"2.378", "Schduler", nullptr, nullptr, false},
    {"2.379", "ASA Options", kStep2_379, nullptr, false},
    {"2.380", "ASA Options", kStep2_380, nullptr, false},
    {"2.381", "ASA Options", kStep2_381, nullptr, false},
    {"2.382", "ASA Options", kStep2_382, nullptr, false},
    {"2.383", "ASA Options", kStep2_383, nullptr, false},
    {"2.384", "ASA Options", nullptr, nullptr, false},
    {"2.385", "EDRO Options", nullptr, nullptr, false},
    {"2.386", "Template Day seq", kStep2_386, nullptr, false},
    {"2.387", "Template Day seq", kStep2_387, nullptr, false},
    {"2.388", "Victor basis", kStep2_388, nullptr, false},
    {"2.389", "Victor basis", kStep2_389, nullptr, false},
    {"2.390", "SA records", nullptr, nullptr, true},
    {"2.391", "SA records", nullptr, nullptr, true},
    {"2.392", "EDRO Men19 110HDL", nullptr, nullptr, false},
    {"2.393", "Quillet sheets", nullptr, nullptr, false},
    {"2.394", "ScoreTables", nullptr, nullptr, false},
    {"2.395", "Omirel", nullptr, nullptr, false},
    {"2.396", "Omirel", kStep2_396, nullptr, false},
    {"2.400", "Omirel", nullptr, nullptr, false},
    {"2.401", "Omirel", nullptr, nullptr, false},
    {"2.402", "Omirel", kStep2_402, nullptr, false},
    {"2.403", "Omirel", nullptr, nullptr, false},
    {"2.404", "Omirel", nullptr, nullptr, false},
    {"2.405", "Prepare to fix GenAge in Records", kStep2_405, nullptr, false},
    {"2.406", "Fix GenAge in Records", nullptr, &stepFixRecordCalcFields, false},
    {"2.407", "Add Edro2007", kStep2_407, nullptr, false},
    {"2.408", "Hide my Scoreset", nullptr, nullptr, false},
    {"2.410", "Hide my Scoreset", nullptr, nullptr, false},
    {"2.411", "Index GAI", kStep2_411, nullptr, false},
    {"2.412", "Index GAI", kStep2_412, nullptr, false},
    {"2.413", "GAI", nullptr, nullptr, false},
    {"2.417", "ASA2007", kStep2_417, nullptr, false},
    {"2.418", "GAI team-tree", kStep2_418, nullptr, false},
    {"2.419", "Publish EDRO2003", nullptr, nullptr, false},
    {"2.420", "Unpublish Tolbek 2005", kStep2_420, nullptr, false},
    {"2.421", "GAI-teamnos", kStep2_421, nullptr, false},
    {"2.422", "Select Teamfiles", nullptr, nullptr, false},
    {"2.423", "GAI alter tables", kStep2_423, nullptr, false},
    {"2.424", "GAI alter tables", kStep2_424, nullptr, false},
    {"2.425", "GAI alter tables", kStep2_425, nullptr, false},
    {"2.426", "GAI alter tables", kStep2_426, nullptr, false},
    {"2.427", "GAI alter tables", kStep2_427, nullptr, false},
    {"2.428", "GAI alter tables", kStep2_428, nullptr, false},
    {"2.429", "GAI alter tables", kStep2_429, nullptr, false},
    {"2.430", "GAI alter tables", kStep2_430, nullptr, false},
    {"2.431", "GAI alter tables", kStep2_431, nullptr, false},
    {"2.432", "GAI alter tables", kStep2_432, nullptr, false},
    {"2.434", "GAI alter tables", kStep2_434, nullptr, false},
    {"2.435", "GAI alter tables", kStep2_435, nullptr, false},
    {"2.436", "GAI alter tables", nullptr, nullptr, false},
    {"2.437", "GAI alter tables", nullptr, nullptr, false},
    {"2.438", "GAI alter tables", nullptr, nullptr, false},
    {"2.439", "GAI alter tables", nullptr, nullptr, false},
    {"2.440", "GAI alter tables", kStep2_440, nullptr, false},
    {"2.450", "TimeTronics", kStep2_450, nullptr, false},
    {"2.451", "T_Dist for Scheduler", nullptr, nullptr, false},
    {"2.452", "Scoretables", nullptr, nullptr, false},
    {"2.453", "Disableds", kStep2_453, nullptr, false},
    {"2.471", "Disableds", kStep2_471, nullptr, false},
    {"2.493", "Disableds", kStep2_493, nullptr, false},
    {"2.495", "Disableds", kStep2_495, nullptr, false},
    {"2.496", "Disableds", kStep2_496, nullptr, false},
    {"2.497", "Disableds", kStep2_497, nullptr, false},
    {"2.499", "Disableds", nullptr, nullptr, false},
    {"2.500", "Disableds", nullptr, nullptr, false},
    {"2.501", "Disableds", nullptr, nullptr, false},
    {"2.504", "Disableds", nullptr, nullptr, false},
    {"2.505", "Disableds", kStep2_505, nullptr, false},
    {"2.507", "Disableds", nullptr, &stepCombinedGroupTypes, false},
    {"2.508", "Disableds", nullptr, nullptr, false},
    {"2.509", "Disableds", nullptr, nullptr, false},
    {"2.510", "Disableds", kStep2_510, nullptr, false},
    {"2.511", "Disableds", kStep2_511, nullptr, false},
    {"2.512", "Disableds", nullptr, &stepCombinedSeq, false},
    {"2.513", "Disableds", nullptr, nullptr, false},
    {"2.514", "Disableds", nullptr, nullptr, false},
    {"2.515", "Disableds", nullptr, nullptr, false},
    {"2.516", "Disableds", nullptr, nullptr, false},
    {"2.522", "Drop ITEM etc", kStep2_522, nullptr, false},
    {"2.524", "Talk-,Medal-Time", kStep2_524, nullptr, false},
    {"2.525", "Talk-,Medal-Time", kStep2_525, nullptr, false},
    {"2.526", "Athlete number wider", nullptr, nullptr, false},
    {"2.527", "TempTopAthlete dscr wider", nullptr, nullptr, false},
    {"2.528", "Add WIND_SPEED for performances", kStep2_528, nullptr, false},
    {"2.529", "Add HAS_WIND to meeting", kStep2_529, nullptr, false},
    {"2.530", "Default HAS_WIND in meeting", kStep2_530, nullptr, false},
    {"2.531", "Remove Scheduler Undo", kStep2_531, nullptr, false},
    {"2.532", "VertJump sheets Landscape 1", kStep2_532, nullptr, false},
    {"2.533", "VertJump sheets Landscape 2", kStep2_533, nullptr, false},
    {"2.534", "Re-add the undo table", kStep2_534, nullptr, false},
    {"2.535", "Add HAS-TABLE-SCORE", kStep2_535, nullptr, false},
    {"2.537", "Default HAS-TABLE-SCORE", nullptr, &stepDefaultHasTableScore, false},
    {"2.538", "TopAthletes with Ages", kStep2_538, nullptr, false},
    {"2.539", "TopAthletes with Ages", kStep2_539, nullptr, false},
    {"2.540", "Make HasWind integer", nullptr, nullptr, false},
    {"2.541", "Add HasBestBefores", kStep2_541, nullptr, false},
    {"2.542", "Split names and item in PrintScoreSum", kStep2_542, nullptr, false},
    {"2.543", "Team Bonus for Records", kStep2_543, nullptr, false},
    {"2.544", "Described heats", nullptr, nullptr, false},
    {"2.545", "Index Race Oldno", kStep2_545, nullptr, false},
    {"2.551", "HasPerfHist", kStep2_551, nullptr, false},
    {"2.552", "Fill HasPerfHist", kStep2_552, nullptr, false},
    {"2.553", "HistPerfCount", kStep2_553, nullptr, false},
    {"2.556", "Fill HistPerfCount", kStep2_556, nullptr, false},
    {"2.557", "PerfHist: AvgOrBest", kStep2_557, nullptr, false},
    {"2.558", "PerfHist: default 1", kStep2_558, nullptr, false},
    {"2.559", "PerfHistCount =6", kStep2_559, nullptr, false},
    {"2.560", "Drop PerfStatus", kStep2_560, nullptr, false},
    {"2.561", "Rename: HistTime: AvgOrBest", kStep2_561, nullptr, false},
    {"2.562", "PerfHist: default 1", kStep2_562, nullptr, false},
    {"2.563", "Victor report bombs", nullptr, nullptr, false},
    {"2.564", "XFer PerfHist to jix", nullptr, nullptr, false},
    {"2.566", "Twitter #Tag", kStep2_566, nullptr, false},
    {"2.567", "Twitter Folder", kStep2_567, nullptr, false},
    {"2.568", "Twitter Username", kStep2_568, nullptr, false},
    {"2.569", "Marblets Records format", nullptr, &stepMarbletsRecordFormats, false},
    {"2.571", "nAthlon Score Table", kStep2_571, nullptr, false},
    {"2.572", "nAthlon Score Table", kStep2_572, nullptr, false},
    {"2.575", "Xcnt scores", kStep2_575, nullptr, false},
    {"2.577", "Align performances", nullptr, nullptr, true},
    {"2.579", "Enlarge disabled class-field", kStep2_579, nullptr, false},
    {"2.580", "Plimo add Athlete SMDS", kStep2_580, nullptr, false},
    {"2.581", "Top Athlete report index", kStep2_581, nullptr, false},
    {"2.582", "Print Combined fields wider", nullptr, nullptr, false},
    {"2.583", "Team Abrvs 10 chars", nullptr, nullptr, false},
    {"2.585", "CallRoom", kStep2_585, nullptr, false},
    {"2.586", "CallRoom", kStep2_586, nullptr, false},
    {"2.588", "Trigger CallRoom Status", nullptr, &ZCreateTriggerClrmStatus, false},
    {"2.589", "Trigger CallRoom Drawn", nullptr, &ZCreateTriggerClrmDrawn, false},
    {"2.590", "Trigger CallRoom When", nullptr, nullptr, false},
    {"2.593", "Append templates", nullptr, nullptr, true},
    {"2.596", "Fix IsSystem", nullptr, &stepTemplatesIsSystem, false},
    {"2.597", "Create genders table 1", kStep2_597, nullptr, false},
    {"2.598", "Create genders table 2", kStep2_598, nullptr, false},
    {"2.599", "Change Disq Status", nullptr, &stepChangeDisqStatus, false},
    {"2.600", "Add trigger RaceDone for Quillet", nullptr, &ZCreateTriggerRaceDone, false},
    {"2.601", "Rename results_released trigger: step 1", kStep2_601, nullptr, false},
    {"2.602", "Rename results_released trigger: step 2", kStep2_602, nullptr, false},
    {"2.603", "Rename results_released trigger: step 3", nullptr, &ZCreateTriggerResltRelesd, false},
    {"2.604", "Make table T_LANE for PrintSheetTimeSwim", kStep2_604, nullptr, false},
    {"2.605", "Add Categories", kStep2_605, nullptr, false},
    {"2.606", "Do not use Combined.SEQ", nullptr, nullptr, false},
    {"2.607", "Do not use Combined.SEQ", nullptr, nullptr, false},
    {"2.608", "Temp field for indexing", kStep2_608, nullptr, false},
    {"2.609", "Add ScoreSum Plimo number", kStep2_609, nullptr, false},
    {"2.610", "Split ViewResults and ResultsHasRevisions", kStep2_610, nullptr, false},
    {"2.611", "Add trigger DrawReleased", nullptr, &ZCreateTriggerDrawRelesd, false},
    {"2.612", "CurrentAddCategory", kStep2_612, nullptr, false},
    {"2.624", "Add Conductor Web Emulate Database", kStep2_624, nullptr, false},
    {"2.625", "Add Web Message Number", kStep2_625, nullptr, false},
    {"2.626", "Lose conductor.survey stuff", kStep2_626, nullptr, false},
    {"2.627", "Add Draw Patterns", kStep2_627, nullptr, false},
    {"2.632", "Rename Conductor Perf to Log", kStep2_632, nullptr, false},
    {"2.633", "Add did_not_call to t_manual_draw", kStep2_633, nullptr, false},
    {"2.635", "Remove Fix KZN-databasis 3 of 3 (T_PARTTEMP)", nullptr, nullptr, true},
    {"2.637", "Add TopAthlete GendersCount and MaxPerfsPerAthCount", kStep2_637, nullptr, false},
    {"2.638", "Add TopAthlete PerfRankForAthlete: 1 of 2", kStep2_638, nullptr, false},
    {"2.639", "Add TopAthlete PerfRankForAthlete: 2 of 2", kStep2_639, nullptr, false},
    {"2.642", "Wipe the above: 3 of 3", nullptr, nullptr, true},
    {"2.643", "Conductor.Eventno add", kStep2_643, nullptr, false},
    {"2.644", "MyEvent.CurrentPerfSetNo add", nullptr, nullptr, false},
    {"2.645", "PerfHist add TheTime", kStep2_645, nullptr, false},
    {"2.646", "Add Team TempLeague", kStep2_646, nullptr, false},
    {"2.647", "Meetingname 50 chars", kStep2_647, nullptr, false},
    {"2.651", "Revamp PrintTopAthlete Teamtotals", kStep2_651, nullptr, false},
    {"2.652", "Revamp TopAthlete Parameter editing", nullptr, nullptr, false},
    {"2.656", "Revamp TopAthlete Settings", kStep2_656, nullptr, false},
    {"2.657", "Revamp TopAthlete Settings", nullptr, &stepTopAthSettings, false},
    {"2.662", "Timetronics Import", kStep2_662, nullptr, false},
    {"2.663", "Timetronics Import", kStep2_663, nullptr, false},
    {"2.668", "Team-Recset", kStep2_668, nullptr, false},
    {"2.669", "Dummy check", nullptr, nullptr, true},
    {"2.670", "TopAthSettings: add OLDNO", kStep2_670, nullptr, false},
    {"2.671", "NonCrucialSpec", kStep2_671, nullptr, false},
    {"2.672", "Has PlacePoints 1 of 2", kStep2_672, nullptr, false},
    {"2.674", "Has PlacePoints 2 of 2", nullptr, &stepDefaultHasPlacePoints, false},
    {"2.675", "Hide PlacePoints on Event Results: 1 of 2", kStep2_675, nullptr, false},
    {"2.676", "Hide PlacePoints on Event Results: 2 of 2", nullptr, &stepDefaultHidePointsOnEvtRslts, false},
    {"2.677", "Oldno fields for importing TTRACE, TT_RANK", kStep2_677, nullptr, false},
    {"2.678", "Place for publishing Event TeamTotals", kStep2_678, nullptr, false},
    {"2.679", "Decimal for printing Team Score Summaries", nullptr, nullptr, false},
    {"2.680", "Fix correct parentno for Relay-Athletes", nullptr, &stepRelayAthleteParents, false},
    {"2.681", "Add TeamAbrv to all TeamTotals", kStep2_681, nullptr, false},
    {"2.682", "Add PrintRecsOnOneLine to Meeting", kStep2_682, nullptr, false},
    {"2.683", "Default PrintRecsOnOneLine in Meeting to 0", kStep2_683, nullptr, false},
    {"2.684", "Disqualify reason", kStep2_684, nullptr, false},
    {"2.685", "Awol Disqualify", kStep2_685, nullptr, false},
    {"2.687", "Awol Disqualify: Queues", kStep2_687, nullptr, false},
    {"2.688", "Drop temp awol table", kStep2_688, nullptr, false},
    {"2.695", "Create TempAwolAth table", kStep2_695, nullptr, false},
    {"2.696", "Drop TT_RACE.OLD_NO", kStep2_696, nullptr, false},
    {"2.697", "Add AWOL_QUENO.OLDNO for exporting", kStep2_697, nullptr, false},
    {"2.698", "Make all instances of the PIT-column the same:Before", kStep2_698, nullptr, false},
    {"2.699", "Make all instances of the PIT-column the same:1", nullptr, &stepPitColumnsStage1, false},
    {"2.700", "Make all instances of the PIT-column the same:2", nullptr, &stepPitColumnsStage2, false},
    {"2.701", "Make all instances of the PIT-column the same:After", kStep2_701, nullptr, false},
    {"2.702", "Make disq_reason 60 chars", kStep2_702, nullptr, false},
    {"2.703", "Add AWOL-disq-acts counted with sqls", kStep2_703, nullptr, false},
    {"2.704", "Alter team-selecting-table athlete-field size", nullptr, nullptr, false},
    {"2.705", "Create Pad tables", kStep2_705, nullptr, false},
    {"2.706", "Update templates", nullptr, &stepTemplatesIsSystemAndGroups, false},
    {"2.707", "Update templates", nullptr, &stepTemplatesYearGroups, false},
    {"2.708", "Score Guesses", nullptr, nullptr, true},
    {"2.709", "Score Guesses", nullptr, nullptr, true},
    {"2.710", "t_ManualDraw.DisqStatus", kStep2_710, nullptr, false},
    {"2.711", "Athlete.IdNumber", kStep2_711, nullptr, false},
    {"2.712", "Meeting.AthHasIdNumber", kStep2_712, nullptr, false},
    {"2.713", "Score Guesses", kStep2_713, nullptr, false},
    {"2.715", "Plimo Scheduler", kStep2_715, nullptr, false},
    {"2.716", "Plimo Combining", kStep2_716, nullptr, false},
    {"2.717", "Plimo Combining", nullptr, nullptr, false},
    {"2.718", "Plimo: widen Record.Itemcode for relay-classes", kStep2_718, nullptr, false},
    {"2.719", "Plimo: widen Event.Itemcode for relay-classes", kStep2_719, nullptr, false},
    {"2.720", "Plimo: MyEvent.Class char to varchar", kStep2_720, nullptr, false},
    {"2.721", "Plimo: MyEvent.Class trim current values", kStep2_721, nullptr, false},
    {"2.724", "Plimo: Drop MyEvent char scheduling filters", kStep2_724, nullptr, false},
    {"2.725", "Plimo: Add MyEvent char scheduling filters", nullptr, nullptr, false},
    {"2.726", "Plimo: Add MyEvent char scheduling filters", nullptr, nullptr, false},
    {"2.728", "Plimo: Add MyEvent char scheduling filters", nullptr, nullptr, false},
    {"2.729", "TT Races: save original lane", nullptr, nullptr, false},
    {"2.730", "MyEvent: ExcludeMedals", nullptr, nullptr, false},
    {"2.731", "Racist AthleteCount", kStep2_731, nullptr, false},
    {"2.732", "Specify Constant Drawing Teamorder", kStep2_732, nullptr, false},
    {"2.733", "Specify Constant Drawing Teamorder", kStep2_733, nullptr, false},
    {"2.734", "BestAthletes.TeamNo", kStep2_734, nullptr, false},
    {"2.735", "BestAthletes.TeamNo", nullptr, nullptr, false},
    {"2.736", "Meeting.BothTeams", kStep2_736, nullptr, false},
    {"2.737", "Meeting.BothTeams", kStep2_737, nullptr, false},
    {"2.738", "Heatpart.Meeting", kStep2_738, nullptr, false},
    {"2.739", "RecsUpdate.Athlete", kStep2_739, nullptr, false},
    {"2.740", "Add EventDscr.PrefixWithItem", kStep2_740, nullptr, false},
    {"2.744", "Update EventDscr.PrefixWithItem", kStep2_744, nullptr, false},
    {"2.745", "Update TimTrxRanks.nAthlete", nullptr, nullptr, false},
    {"2.750", "TimTrxRace and Rank: add and drop", kStep2_750, nullptr, false},
    {"2.751", "New setting: \"Has DemoGraphics\"", kStep2_751, nullptr, false},
    {"2.752", "Drop 2752\"", kStep2_752, nullptr, false},
    {"2.753", "New setting: \"Athlete Has DemoGraphics\"", kStep2_753, nullptr, false},
    {"2.754", "TeamTotals - widen ItemShort field", nullptr, nullptr, false},
    {"2.755", "If exist, drop temporary record", kStep2_755, nullptr, false},
    {"2.756", "Create temporary record", kStep2_756, nullptr, false},
    {"2.757", "Index ATHLETE.MEETINGNO", kStep2_757, nullptr, false},
    {"2.758", "Drop index ATHLETE.MEETINGNO", kStep2_758, nullptr, false},
    {"2.761", "If exist: drop Index ATHLETE.MEETINGNO+AGE", kStep2_761, nullptr, false},
    {"2.762", "Dummy table for ibx IBDataset.Refresh ", kStep2_762, nullptr, false},
    {"2.763", "Add program._T_VIS for EditProgManualy ", kStep2_763, nullptr, false},
    {"2.764", "Debug passing count ", kStep2_764, nullptr, false},
    {"2.765", "Drop old debug mark", kStep2_765, nullptr, false},
    {"2.766", "Create DebugMark ", kStep2_766, nullptr, false},
    {"2.767", "Alter T_DUM ", kStep2_767, nullptr, false},
    {"2.768", "Alter Program -> Event Started ", kStep2_768, nullptr, false},
    {"2.769", "Drop unused triggers", kStep2_769, nullptr, false},
    {"2.770", "Drop unused trigger table", kStep2_770, nullptr, false},
    {"2.771", "Recordholders-column wider", kStep2_771, nullptr, false},
    {"2.774", "Add Meeting.SheetsSkipQuillet", kStep2_774, nullptr, false},
    {"2.775", "Nothing needed", nullptr, nullptr, true},
    {"2.776", "T-best_ath.showname size 55", kStep2_776, nullptr, false},
    {"2.777", "T-best_ath_X.showname size 55", kStep2_777, nullptr, false},
    {"2.778", "Select Teams fields ItemDscr and AthDscr: 70 and 75", kStep2_778, nullptr, false},
    {"2.779", "T_RecsBeaten.AthleteName: Size 55", kStep2_779, nullptr, false},
    {"2.780", "Victor/Victrix PlacePoint", nullptr, nullptr, false},
    {"2.781", "Save error messages", kStep2_781, nullptr, false},
    {"2.782", "Save Lanes updated by Starter", kStep2_782, nullptr, false},
    {"2.783", "Field t_parttemp.number size 9", kStep2_783, nullptr, false},
    {"2.784", "Folder number for ElecImport", kStep2_784, nullptr, false},
    {"2.785", "Tmtc_Race: Add files", kStep2_785, nullptr, false},
    {"2.786", "Tmtc_Race: Transfer old columns to new columns", nullptr, &stepTimingRaceInfo, false},
    {"2.787", "Tmtc_Race: Create new tables Tmtc_Race, Tmtc_Rank", kStep2_787, nullptr, false},
    {"2.788", "Tmtc_Race: Copy data from TT_Race to TMTC_Race", nullptr, &stepCopyTimingRaces, false},
    {"2.789", "Tmtc_Race: Add Duplicate so you can handle duplicates", kStep2_789, nullptr, false},
    {"2.790", "Tmtc_Race: Add nSeq.nHeat so you can order Races properly", kStep2_790, nullptr, false},
    {"2.791", "Tmtc_Race: Add sDateTime so you can order Races properly", kStep2_791, nullptr, false},
    {"2.792", "Tmtc_Race: Add isOverwritten so you write a backup copy", kStep2_792, nullptr, false},
    {"2.793", "Tmtc_Race: Add nFileSize", kStep2_793, nullptr, false},
    {"2.794", "Drop trigger on TT_RACE", kStep2_794, nullptr, false},
    {"2.795", "Drop TT_Race and TT_Rank indexes", kStep2_795, nullptr, false},
    {"2.796", "Drop TT_Rank", kStep2_796, nullptr, false},
    {"2.797", "Drop TT_Race", nullptr, nullptr, true},
    {"2.798", "Drop TmtcRace and TmtcRank indexes", kStep2_798, nullptr, false},
    {"2.799", "Drop TmtcRace and TmtcRank", kStep2_799, nullptr, false},
    {"2.800", "Create EifRace and EifRank", kStep2_800, nullptr, false},
    {"2.801", "Add date to EIF-monitor folder", nullptr, nullptr, false},
    {"2.805", "Drop all EIF-Join tables", kStep2_805, nullptr, false},
    {"2.806", "Create all EIF-Join tables", kStep2_806, nullptr, false},
    {"2.807", "Create TmtcLoaded Table and Trigger", nullptr, &stepTmtcLoadedTrigger, false},
    {"2.808", "Add Team.ExcludeMedals", kStep2_808, nullptr, false},
    {"2.812", "Add Meeting.MedalsXcldTeams", kStep2_812, nullptr, false},
    {"2.817", "Add Meeting.MedalsXcldTeams", nullptr, nullptr, false},
    {"2.818", "Add Part.MedalWithExclude", kStep2_818, nullptr, false},
    {"2.820", "Add Record.Year for sorting", kStep2_820, nullptr, false},
    {"2.821", "Default Recordset.Year with 0.", kStep2_821, nullptr, false},
    {"2.822", "Create index Athlete.Meeting.", kStep2_822, nullptr, false},
    {"2.823", "Add HeatPart.MedalWithXcld.", kStep2_823, nullptr, false},
    {"2.824", "Add RelayAthlete.FirstOrReserve.", kStep2_824, nullptr, false},
    {"2.825", "Add Meeting.nCtgryRecSetEach and Category.nRecordSet.", kStep2_825, nullptr, false},
    {"2.826", "Category.nRecordSet should have been integer.", kStep2_826, nullptr, false},
    {"2.827", "Create temporary Categories for printing medals.", kStep2_827, nullptr, false},
    {"2.828", "Give Meetings comments.", kStep2_828, nullptr, false},
    {"2.829", "Recordsets for Masters.", kStep2_829, nullptr, false},
    {"2.831", "Meeting Has Masters Items.", kStep2_831, nullptr, false},
    {"2.835", "Participate.ThirdDigit.", kStep2_835, nullptr, false},
    {"2.836", "Participate.SelectReason.", kStep2_836, nullptr, false},
    {"2.839", "Add Temp DrawSummary.", kStep2_839, nullptr, false},
    {"2.840", "Temp DrawSummary: drop \"ROUND\".", kStep2_840, nullptr, false},
    {"2.841", "Meeting add HasDrawSummary.", kStep2_841, nullptr, false},
    {"2.842", "RecordsBeaten: add Place.", kStep2_842, nullptr, false},
    {"2.844", "RecordsBeaten: SumPerTeam.", kStep2_844, nullptr, false},
    {"2.845", "RecordsCount Per Team.", nullptr, nullptr, false},
    {"2.846", "Athlete Counts per Heat.", kStep2_846, nullptr, false},
    {"2.847", "Add TpltItem.CATEGORY.", kStep2_847, nullptr, false},
    {"2.848", "Create TPLTCATEGORY.", kStep2_848, nullptr, false},
    {"2.849", "Nothing.", nullptr, nullptr, true},
    {"2.850", "Marblets get its own nLaneCount.", kStep2_850, nullptr, false},
    {"2.851", "T_ATH_PART.TEAMNAME(32) was smaller than TEAM.TEAMNAME(34).", kStep2_851, nullptr, false},
    {"2.852", "CONFIG_BLOB . SOME_UNIQ_ID.", kStep2_852, nullptr, false},
    {"2.854", "T_ATH_PART.EVENT_DSCR size 50 -> 70.", kStep2_854, nullptr, false},
    {"2.855", "ATHLETE: NUMBER to 12 chars.", kStep2_855, nullptr, false},
    {"2.856", "MEETING: add IS_CROSSCOUNTRY.", kStep2_856, nullptr, false},
    {"2.857", "Schduler: T_SCHED_PROGRAM.TRACK_TYPE to varchar(10)", kStep2_857, nullptr, false},
};

// The row that a database made from the base tables starts with: older than every step.
const char kBaseVersionRow[] = "insert into DATABASE_VERSION (VERSION) values ('')";

// The tables that predate the chain, on an empty database: one transaction for the tables, a second
// one for the version row (the engine does not let a transaction write to a table it has just made).
bool makeBaseTables()
{
    // Kept in a named object so that it can be ended before the function returns.
    TWaiterScope waiter(QStringLiteral("Creating the database tables"));
    // Each line below begins with ok, so after the first failure none of the later statements is
    // sent and the path leads straight to the rollback.
    bool ok = ZSqlBatchStart() && runStatements(kBaseTables);
    // The tables have to be committed here: the triggers refer to them, and the version row is
    // inserted into one of them.
    ok = ok && ZSqlBatchCommit();
    // A transaction for the triggers alone, begun and ended in one line. It comes before the
    // version row, so a database with that row has its triggers.
    ok = ok && ZSqlBatchStart() && runStatements(kBaseTriggers) && ZSqlBatchCommit();
    // Inserts the one row that each step updates later. Without it the version update of the first
    // step would change no row, and that step would fail.
    ok = ok && ZSqlBatchStart() && ZSqlBatchExec1(QLatin1String(kBaseVersionRow)) && ZSqlBatchCommit();
    // The transaction may already be over, for instance when starting it was what failed, so it is
    // rolled back only when it is active. The test for the module comes first because the
    // transaction is reached through it.
    if (!ok && dmdCoreDbs() && dmdCoreDbs()->oTscBatch.isActive())
        ZSqlBatchRollback();
    // Ended by hand, ahead of the scope, so the waiting window does not stay up during the work
    // that remains.
    waiter.free();
    // The read transaction started before the tables existed; it must see them now.
    ZCmtTscView();
    // On true the caller can read the version and run the first step.
    return ok;
}

}  // namespace

// Returns a copy, so the caller's string does not change when the prefix is set again.
QString ZCheckingAppOrMdlPrefix() { return checkingAppOrMdlPrefix(); }

// Has to be called before a step is run or checked. ZCheckDatabaseVersion does so itself; a caller
// that enters through ZMakeTablesChain or ZMakeTablesChainTo must do it first.
void ZSetCheckingAppOrMdlPrefix(const QString& appCode) { checkingAppOrMdlPrefix() = appCode; }

// Runs or checks one step. True means that the database has this version, either from before or
// from now on. Under kUpdtCheck nothing is written and a missing version gives false. Otherwise
// the step and the new version number are written in one batch transaction, so a database is never
// marked for a step whose changes it does not have.
bool ZUpdtDbStrucStep(const QString& mdlPrefix, const QString& version, const TUpdtDbStrucProc& step,
                      const QString& description, int mode)
{
    // Reported and not fatal: the function goes on, and the prefix is then missing from the
    // failure message as well. The check stands before the version test, so a forgotten prefix is
    // noticed on a current database too.
    if (checkingAppOrMdlPrefix().isEmpty())
        ZError(6142, QStringLiteral("Empty module") + CR
                         + QStringLiteral("It must be set in CoreMakeTables.ZCheckDatabaseVersion :") + CR
                         + QStringLiteral("ZUpdtDbStruc._sCheckingAppOrMdlPrefix := sCheckingAppOrMdlPrefix;"));
    // Read from the database for each step, since the step before may just have raised the
    // version.
    const bool older = ZDatabaseIsOlder(version);
    // Two cases leave here. A step that the database already has succeeds without being run, in
    // either mode, which lets an apply run walk over the old part of the chain. A missing step in
    // check mode gives false.
    if (!older || mode == kUpdtCheck)
        return !older;

    // Carries the description of the step and stays for the rest of the function, so the user sees
    // which of the many steps is at work.
    const TWaiterScope waiter(description);
    // If the batch cannot be started, ok stays false, the step is not called and the failure
    // message below follows.
    bool ok = ZSqlBatchStart();
    try {
        // The test of step itself guards against an empty callable, which would throw when called;
        // such a step counts as failed.
        ok = ok && step && step();
    } catch (...) {
        // Nothing of a step that broke off is committed.
        if (dmdCoreDbs() && dmdCoreDbs()->oTscBatch.isActive())
            ZSqlBatchRollback();
        // Passed on unchanged, so the message at the end of this function is not shown on this
        // path. The version has not been touched yet and the changes of the step are undone.
        throw;
    }
    // A version update that changes no row would leave the database unmarked: the step fails.
    ok = ok && ZSqlBatchExec1(QStringLiteral("update DATABASE_VERSION set VERSION=") + ZQuotedStr(version));
    // Makes the changes and the version number permanent together. A failed commit counts as a
    // failed step, even though each statement succeeded.
    ok = ok && ZSqlBatchCommit();
    // Reached when the start, the step, the version update or the commit failed. The message does
    // not say which; the description and version lead to the step.
    if (!ok) {
        // Done before the version is read below, so that the message shows what is really stored
        // and not the number of the abandoned update.
        if (dmdCoreDbs() && dmdCoreDbs()->oTscBatch.isActive())
            ZSqlBatchRollback();
        // Fetched after the rollback and used in the message only. It tells the user where the
        // chain will resume next time.
        const QString stored = ZGetDatabaseVersion();
        // May be null, in which case the message has an empty place instead of the telephone
        // number.
        const TSupport* support = xSupport();
        // The prefix "TBL" selects the word "structure", another one "system records". With the
        // prefix ABC the text starts "Updating of This structure to version ABC:2.569 abandoned."
        // and goes on with the description, the stored version and the name of the database.
        ZError(1176, QStringLiteral("Updating of ") + QStringLiteral("This ")
                         + (mdlPrefix == QLatin1String("TBL") ? QStringLiteral("structure")
                                                              : QStringLiteral("system records"))
                         + QStringLiteral(" to version ") + checkingAppOrMdlPrefix() + QLatin1Char(':') + version
                         + QStringLiteral(" abandoned.") + CR + CR + QStringLiteral("Could not perform the update") + CR
                         + description + CR + QStringLiteral("Please call support: ")
                         + (support ? support->phone : QString()) + QStringLiteral(": ") + CR + CR
                         + QStringLiteral("The database version was left at ") + stored + CR + CR
                         + QStringLiteral("The database is") + CR + ZCurrentDbsName());
    }
    // False stops runChain, so no later step is tried on a database that lacks this one.
    return ok;
}

// Changes a column's type by way of a second column, for changes that the database does not make
// in place. Stage 1 adds the temporary column; stage 2 fills it, drops the original and renames.
// The caller has to commit between the two, because the new column cannot be written in the
// transaction that made it. An index on the column must be removed before and made again after.
bool ZAlterColumnType(int nStage1or2, const QString& table, const QString& column, const QString& newType)
{
    // The quotes make the name case-sensitive, so table and column have to be given exactly as
    // they are stored, which is in capitals for names created without quotes.
    const QString t = QLatin1Char('"') + table + QLatin1Char('"');
    const QString f = QLatin1Char('"') + column + QLatin1Char('"');
    // One fixed name for the temporary column. Within a table a second column can therefore be
    // converted only after stage 2 of the first has finished and the name is free again.
    const QString tmp = QStringLiteral("\"ZZZZZZ\"");
    // Each statement carries a running number from 1 to 4 over both stages. It is used in the
    // error message alone.
    std::vector<std::pair<int, QString>> statements;
    // For T_STATION, PIT and varchar(5) this gives: alter table "T_STATION" add "ZZZZZZ"
    // varchar(5). The original column is not touched yet.
    if (nStage1or2 == 1) {
        statements = {{1, QStringLiteral("alter table ") + t + QStringLiteral(" add ") + tmp + QLatin1Char(' ') + newType}};
    } else if (nStage1or2 == 2) {
        // The order is binding: the values must be copied before the original goes, and its name
        // must be free before the temporary column can take it. The column is a new one and stands
        // at the end of the table, so code that relies on the position of columns would notice.
        statements = {{2, QStringLiteral("update ") + t + QStringLiteral(" set ") + tmp + QStringLiteral(" = ") + f},
                      {3, QStringLiteral("alter table ") + t + QStringLiteral(" drop ") + f},
                      {4, QStringLiteral("alter table ") + t + QStringLiteral(" alter column ") + tmp
                              + QStringLiteral(" to ") + f}};
    } else {
        // The message names the table, the column and the type, since the same call is made for
        // several columns in a row. The list of statements is still empty at this point, and
        // nothing has been sent.
        ZError(116598, QStringLiteral("Invalid nStage1or2 for stage for ZAlterColumnType: ") + QString::number(nStage1or2)
                           + CR + QStringLiteral("Alter ") + table + QLatin1Char('.') + column + QStringLiteral(" type ")
                           + newType + QLatin1Char('.'));
        return true;
    }
    // Sends the statements one after the other on the batch transaction, which the caller has
    // started and will commit.
    for (const auto& [stepNo, sql] : statements) {
        // Two kinds of failure are kept apart: a false from the execution ends the function
        // without a message from here, while an exception is reported with the statement it came
        // from.
        try {
            if (!ZSqlBatchExec(sql))
                return false;
        } catch (const std::exception& e) {
            // Shows the stage, the number of the statement, its text and the database's own
            // message. For the copy of stage 2 it reads "stage 2 step 2".
            ZError(116599, QStringLiteral("Altering field stage ") + QString::number(nStage1or2) + QStringLiteral(" step ")
                               + QString::number(stepNo) + QStringLiteral(" failed:") + CR + sql + CR
                               + QString::fromUtf8(e.what()));
            return false;
        }
    }
    // The change is complete for this stage but not yet permanent; that depends on the commit of
    // the step.
    return true;
}

namespace {

// Runs the steps in order up to and including lastVersion (empty: all of them) while each succeeds.
bool runChain(int mode, const QString& lastVersion)
{
    // The start value is the answer when no step is reached, for instance with a lastVersion
    // before "2.091".
    bool result = true;
    // By reference, as the entries are constants that live as long as the program.
    for (const TChainStep& step : kChain) {
        // Needed as a string for the comparison below and for the call of the runner.
        const QString version = QLatin1String(step.version);
        // Compares texts, which works because the versions are of equal length. The limit need not
        // be a version of the chain: with "2.310" the last step taken is 2.307, as 2.315 is
        // already beyond it. The break leaves result at the outcome of the step before.
        if (!lastVersion.isEmpty() && QString::compare(version, lastVersion) > 0)
            break;
        // Copied into a local pointer so that the lambda below captures the pointer itself and not
        // the loop variable.
        const char* const* statements = step.statements;
        const TStepRoutine routine = step.routine;
        // Brings both kinds of step to one form. A routine is wrapped as it is; otherwise the
        // lambda runs the statement list, and a step with neither succeeds without doing anything.
        const TUpdtDbStrucProc proc = routine ? TUpdtDbStrucProc(routine)
                                              : TUpdtDbStrucProc([statements] { return runStatements(statements); });
        // In check mode proc is built but not called. The prefix "TBL" marks these steps as
        // changes of structure in the failure message.
        result = ZUpdtDbStrucStep(QStringLiteral("TBL"), version, proc, QLatin1String(step.description), mode);
        // Ends at the first failure, because later steps rely on tables and columns of earlier
        // ones. In check mode this means that the search ends at the first version the database
        // lacks.
        if (!result)
            break;
    }
    return result;
}

// An empty database has no version to read: it lacks every step, and applying starts from the tables
// that predate the chain. False when they are needed and not made.
bool ensureBaseTables(int mode)
{
    // The version table stands for the whole base structure: where it exists, nothing is created,
    // and the version row decides how far the chain has come.
    if (ZTableExists(QStringLiteral("DATABASE_VERSION")))
        return true;
    // A check answers false here without creating anything. An apply answers with the outcome of
    // the creation, after which the chain starts at its first step.
    return mode == kUpdtApply && makeBaseTables();
}

}  // namespace

// Exchanges the formatter and hands back the earlier one, so a caller can put it back afterwards.
// To remove it, pass an empty callable. It must be in place before a Marblets program runs step
// 2.569.
TPerfFormat ZSetRecordPerfFormat(TPerfFormat format)
{
    // Moved out before the new one is stored. The static is left without a reliable value for a
    // moment and is assigned in the next line.
    TPerfFormat previous = std::move(recordPerfFormat());
    recordPerfFormat() = std::move(format);
    return previous;
}

// Checks or applies the whole chain, depending on mode. It returns true when the database is or
// has become current, and false at the first missing step in a check or the first failed one in an
// apply. Steps that succeeded before a failure stay committed, so the next attempt goes on from
// there.
bool ZMakeTablesChain(int mode)
{
    // Comes first because the version test below needs a table to read from.
    if (!ensureBaseTables(mode))
        return false;
    // Asked once for the whole chain, which saves walking through some hundreds of steps when the
    // database is current.
    const bool upToDate = ZDatabaseIsUpToDate();
    // An apply is expected only after a check has failed, as in ZCheckDatabaseVersion. The message
    // is for the programmer; the function then returns true, because there is nothing to do.
    if (mode == kUpdtApply && upToDate)
        ZError(423099, QStringLiteral("The calling function should not arrive") + CR
                           + QStringLiteral("here if the database is up to date"));
    if (upToDate)
        return true;
    // The empty limit means the full chain. The mode is passed on, so in a check the first missing
    // step gives the answer.
    return runChain(mode, QString());
}

// Brings a database up to a chosen version and no further, which gives a database in an
// intermediate state. It applies without a check first; steps that are already there are passed
// over by the runner. It cannot take a database back: with a limit below the stored version
// nothing happens and the answer is true.
bool ZMakeTablesChainTo(const QString& lastVersion)
{
    return ensureBaseTables(kUpdtApply) && runChain(kUpdtApply, lastVersion);
}

// The entry point for a program at start-up: sets the prefix, checks, and upgrades when the check
// fails. True means that the program can work with the database. The upgrade is announced but the
// user is not asked.
bool ZCheckDatabaseVersion(const QString& appCode)
{
    // Must precede the chain, which reports an empty prefix in every step and uses it in its
    // failure message.
    ZSetCheckingAppOrMdlPrefix(appCode);
    // Not const, unlike the waiter of a single step, because it is freed by hand below.
    TWaiterScope waiter(QStringLiteral("Checking the version of the database"));
    // A database without a version table also gives false here, so a new and empty database takes
    // the same way as an outdated one.
    bool result = ZMakeTablesChain(kUpdtCheck);
    // Ended before the message below, so the waiting window does not stand behind a box that waits
    // for the user.
    waiter.free();
    // The second call decides the result; the false of the check is replaced by the outcome of the
    // upgrade.
    if (!result) {
        ZInfo(QStringLiteral("The database is outdated and will now be upgraded!"));
        result = ZMakeTablesChain(kUpdtApply);
        // Ends the read transaction after a failed upgrade as well as after a complete one, since
        // steps may have been committed in both cases. Reading afterwards then starts from the
        // present structure.
        ZCmtTscView();
    }
    // False only when the upgrade itself did not get to its end; the step that stopped it has by
    // then given its message, or the base tables could not be made.
    return result;
}

// Lists the chain without touching a database, in the order in which the steps run. The texts are
// copied into strings, so the result does not depend on the table behind it.
std::vector<TChainStepInfo> ZMakeTablesSteps()
{
    std::vector<TChainStepInfo> steps;
    // Passes on versionOnly as it stands in the table. Steps that have neither statements nor
    // routine but do not carry the flag are listed as false, so the flag is not a full list of the
    // steps that change nothing.
    for (const TChainStep& step : kChain)
        steps.push_back({QLatin1String(step.version), QLatin1String(step.description), step.versionOnly});
    return steps;
}

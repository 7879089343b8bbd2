// Meeting databases at the current schema version: the schema script, database creation, a demo meeting.
#include "db/schema/MeetingSchema.h"

#include "db/fb/Fb.h"
#include "platform/AtomicFile.h"
#include "platform/Random.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <array>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace dbschema {

namespace {

// The script is a Qt resource compiled into the program, so no file has to be installed beside it.
const QString kScriptResource = QStringLiteral(":/db/schema/meeting.sql");

// Adds a finished statement text as a step; "set term" changes the terminator instead.
void finishStatement(const QString& text, QString& terminator, std::vector<ScriptStep>& steps)
{
    // The text comes without its terminator and comments. A terminator with nothing but white
    // space before it adds no step.
    const QString sql = text.trimmed();
    if (sql.isEmpty())
        return;
    // With ";" in force, "set term ^ ;" arrives here as "set term ^" and makes "^" the terminator;
    // "set term ; ^" later arrives as "set term ;" and puts it back. The change reaches the
    // caller's scan through the reference.
    static const QRegularExpression setTerm(QStringLiteral("^set\\s+term\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commit(QStringLiteral("^commit(\\s+work)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const auto match = setTerm.match(sql); match.hasMatch()) {
        terminator = match.captured(1);
        return;
    }
    // A commit becomes a step of its own because applyMeetingSchema ends its transaction through
    // the Transaction object instead of sending the word as SQL. The pattern is anchored, so only
    // "commit" and "commit work" count.
    if (commit.match(sql).hasMatch()) {
        steps.push_back({ScriptStep::Kind::Commit, {}});
        return;
    }
    steps.push_back({ScriptStep::Kind::Statement, sql});
}

// ---- The demo meeting -------------------------------------------------------------------------

struct DemoTeam {
    const char* name;
    const char* abrv;
};

// The fields are plain character pointers so that the tables can be constexpr; text() converts
// them when a row is bound.
struct DemoAthlete {
    const char* surname;
    const char* firstName;
    // The first letter, M or F, also decides the HASMALE and HASFEMALE flags of the athlete's
    // team.
    const char* gender;
    const char* number;
    const char* birthDate;
    int team;  // index into kTeams
};

struct DemoEvent {
    // Fixed width: the gender stands at position 10 and the age at 11 and 12, so "SHD____100M19"
    // gives "M" and "19". The underscores keep these positions and must not be dropped.
    const char* itemCode;
    const char* orderCode;  // the item's two-letter sort code
    const char* heatFormat;
    const char* heatCounts;
};

struct DemoProgram {
    int event;  // index into kEvents
    // Starts at 1, since addDemoMeeting takes 0 for "none found yet". The heats of one round share
    // a number.
    int seq;
    const char* round;
    // Counts from 1 within a round; the rows of a final hold 0.
    int heat;
    int hour;
    int minute;
};

// A starter in a heat (round and heat given) or an entry of the final (round "F").
struct DemoStart {
    int event;
    // A text beginning with "F" sends the start to PARTICIPATE, anything else to HEATPART.
    const char* round;
    int heat;
    int athlete;  // index into kAthletes
    int lane;
};

// Athletes refer to teams by position, so a new team belongs at the end; one put in between would
// move athletes to another team.
constexpr std::array<DemoTeam, 3> kTeams{{
    {"Northern Athletics Club", "NAC"},
    {"Southern Harriers", "SHR"},
    {"Eastern Striders", "EST"},
}};

// Positions 0 to 7 are the men and 8 to 13 the women. kStarts picks athletes by these positions,
// so the order has to stay as it is.
constexpr std::array<DemoAthlete, 14> kAthletes{{
    {"Adams", "Peter", "M", "101", "2005/02/11", 0},
    {"Botha", "Johan", "M", "102", "2005/05/23", 1},
    {"Carter", "Liam", "M", "103", "2005/08/02", 2},
    {"Dlamini", "Sipho", "M", "104", "2005/01/30", 0},
    {"Evans", "Mark", "M", "105", "2005/11/17", 1},
    {"Fourie", "Pieter", "M", "106", "2005/03/08", 2},
    {"Green", "Daniel", "M", "107", "2005/06/14", 0},
    {"Hlongwane", "Thabo", "M", "108", "2005/09/27", 1},
    {"Jacobs", "Anna", "F", "201", "2005/04/05", 0},
    {"Khumalo", "Lerato", "F", "202", "2005/07/19", 1},
    {"Louw", "Marie", "F", "203", "2005/10/01", 2},
    {"Mokoena", "Naledi", "F", "204", "2005/12/12", 0},
    {"Naidoo", "Priya", "F", "205", "2005/02/28", 1},
    {"Olivier", "Elsa", "F", "206", "2005/08/21", 2},
}};

// Sort codes: the group's letter (SHD B, LOD C, JMP G), then the name's letter within its group.
constexpr std::array<DemoEvent, 4> kEvents{{
    {"SHD____100M19", "BH", "2", "2"},  // two heats, then the final
    {"JMPLong___F19", "GD", "", ""},
    {"SHD____200F19", "BK", "", ""},
    {"LOD____800M19", "CD", "", ""},
}};

// Event 0 appears three times: two heats at sequence 1 and the final at sequence 5, after the
// finals of the other events.
constexpr std::array<DemoProgram, 6> kProgram{{
    {0, 1, "A", 1, 9, 0},
    {0, 1, "A", 2, 9, 5},
    {1, 2, "F", 0, 9, 30},
    {2, 3, "F", 0, 10, 0},
    {3, 4, "F", 0, 10, 30},
    {0, 5, "F", 0, 11, 0},
}};

// The size is written by hand. With fewer rows than it says, the rest would hold a null round,
// which addDemoMeeting reads; with more, the table does not compile.
constexpr std::array<DemoStart, 30> kStarts{{
    // 100 m heats
    {0, "A", 1, 0, 3}, {0, "A", 1, 1, 4}, {0, "A", 1, 2, 5}, {0, "A", 1, 3, 6},
    {0, "A", 2, 4, 3}, {0, "A", 2, 5, 4}, {0, "A", 2, 6, 5}, {0, "A", 2, 7, 6},
    // 100 m final
    {0, "F", 0, 0, 1}, {0, "F", 0, 1, 2}, {0, "F", 0, 2, 3}, {0, "F", 0, 3, 4},
    {0, "F", 0, 4, 5}, {0, "F", 0, 5, 6}, {0, "F", 0, 6, 7}, {0, "F", 0, 7, 8},
    // long jump (lane = jumping order)
    {1, "F", 0, 8, 1}, {1, "F", 0, 9, 2}, {1, "F", 0, 10, 3}, {1, "F", 0, 11, 4},
    // 200 m final
    {2, "F", 0, 8, 2}, {2, "F", 0, 9, 3}, {2, "F", 0, 10, 4}, {2, "F", 0, 11, 5},
    {2, "F", 0, 12, 6}, {2, "F", 0, 13, 7},
    // 800 m final
    {3, "F", 0, 0, 1}, {3, "F", 0, 2, 2}, {3, "F", 0, 4, 3}, {3, "F", 0, 6, 4},
}};

struct DemoPlacePoint {
    int place;
    double point;
    double relay;
};

// Each row gives a place, its points and its relay points, which are twice as many: first place
// brings 5, or 10 for a relay.
constexpr std::array<DemoPlacePoint, 3> kPlacePoints{{{1, 5, 10}, {2, 3, 6}, {3, 1, 2}}};

// The demo tables hold plain ASCII; a character beyond Latin-1 would not come through this
// conversion.
QString text(const char* value)
{
    return QString::fromLatin1(value);
}

// A fresh key from the database's key source.
int nextNo(fb::Transaction& tx)
{
    // The demo meeting draws the keys of all its tables from here, one for each row: 1 meeting, 3
    // place points, 3 teams, 14 athletes, 4 events, 6 program rows and 30 starts make 61 calls.
    fb::Query query(tx, QStringLiteral("select NEXT_NO from GEN_NEXT_GLOBAL_NO"));
    return query.asInt(QStringLiteral("NEXT_NO"));
}

QString schemaVersionOf(fb::Connection& connection)
{
    fb::Transaction tx(connection, fb::TxParams::view());
    tx.start();
    fb::Query query(tx, QStringLiteral("select VERSION from DATABASE_VERSION"));
    // A table without a row gives an empty text, which matches no version and so is refused by
    // addDemoMeeting. Trimming keeps padding out of that comparison.
    return query.isEmpty() ? QString() : query.asString(QStringLiteral("VERSION")).trimmed();
}

}  // namespace

Login loginFromEnvironment()
{
    Login login;
    // Each variable replaces its default on its own. One that is set but empty counts as set, so
    // it replaces the default with an empty text.
    if (qEnvironmentVariableIsSet("ISC_USER"))
        login.user = qEnvironmentVariable("ISC_USER");
    if (qEnvironmentVariableIsSet("ISC_PASSWORD"))
        login.password = qEnvironmentVariable("ISC_PASSWORD");
    return login;
}

QString meetingSchemaScript()
{
    QFile file(kScriptResource);
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("The meeting schema script is missing from this build."));
    return QString::fromUtf8(file.readAll());
}

// Walks the script once and collects the current statement, testing for comments and quotes before
// the terminator so that a terminator inside them ends nothing. "insert into T values ('a;b');
// commit;" gives one statement, with its quoted semicolon kept, and one commit step.
std::vector<ScriptStep> splitSqlScript(const QString& script)
{
    std::vector<ScriptStep> steps;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = script.at(i);
        // At the last character the look ahead gives a null character, which matches neither
        // comment mark.
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == u'-' && next == u'-') {
            // A line comment ends before its line break, which stays as white space.
            const qsizetype end = script.indexOf(u'\n', i);
            i = end < 0 ? n : end;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                throw fb::Error(QStringLiteral("The script ends inside a comment."));
            current += u' ';
            i = end + 2;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // A string or a quoted identifier; a doubled quote stands for the quote itself.
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    throw fb::Error(QStringLiteral("The script ends inside a quoted text."));
                // In 'it''s' the quotes at positions 3 and 4 are a pair, so j jumps to 5 and stops
                // at the closing quote at 6. The other kind of quote is ordinary text in here.
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Copied whole with both quotes, so comment marks and line breaks inside the text stay
            // as written.
            current += QStringView(script).mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        // Compares the whole terminator, which may be longer than one character; it is not copied
        // into the statement.
        if (QStringView(script).mid(i).startsWith(terminator)) {
            finishStatement(current, terminator, steps);
            current.clear();
            i += terminator.size();
            continue;
        }
        current += c;
        ++i;
    }
    // Comments and white space may follow the last terminator, but a statement without one is
    // refused rather than dropped or run.
    if (!current.trimmed().isEmpty())
        throw fb::Error(QStringLiteral("The script ends inside a statement: ") + current.trimmed().left(60));
    return steps;
}

void applyMeetingSchema(fb::Connection& connection)
{
    // The whole script is split before the first statement runs, so a script that cannot be split
    // changes nothing in the database.
    const std::vector<ScriptStep> steps = splitSqlScript(meetingSchemaScript());
    fb::Transaction tx(connection, fb::TxParams::modify());
    for (const ScriptStep& step : steps) {
        if (step.kind == ScriptStep::Kind::Commit) {
            // A commit at the start of the script, or right after another one, finds no active
            // transaction and is skipped.
            if (tx.isActive())
                tx.commit();
            continue;
        }
        // The transaction starts with the first statement after a commit. Firebird completes
        // schema changes at commit, so the script's own commits decide when later statements can
        // use new tables.
        if (!tx.isActive())
            tx.start();
        fb::execute(tx, step.sql);
    }
    // Statements after the script's last commit are committed here, so the script need not end
    // with one.
    if (tx.isActive())
        tx.commit();
}

namespace {

// Creates the database under exactly this name; a failure drops what was made.
void createUnderName(const QString& path, const Login& login, const std::function<void(fb::Connection&)>& fill)
{
    fb::Connection connection;
    // Stands outside the try on purpose of the cleanup below: when the create itself fails,
    // nothing is dropped, so a database already under this name is left alone.
    connection.create(path, login.user, login.password, 8192, QStringLiteral("WIN1252"));
    try {
        applyMeetingSchema(connection);
        // The schema is committed by now, so the callback can use its tables. What it throws takes
        // the same cleanup as a failing script; an empty callback is skipped.
        if (fill)
            fill(connection);
    } catch (...) {
        // A half-made database is of no use to anyone: remove it, then report the first failure.
        try {
            connection.drop();
        } catch (const fb::Error&) {
            // When the drop fails, the connection is closed first and a local file is then deleted
            // directly. A database on a server cannot be deleted that way and stays.
            connection.close();
            if (!fb::isRemote(path))
                QFile::remove(path);
        }
        // The inner handler is finished here, so this passes on the error that led to the cleanup,
        // not the one from the drop.
        throw;
    }
    // Closed before returning, because createMeetingDatabase renames the file next.
    connection.close();
}

// A name beside the target that no user takes for a database and that names its maker:
// "meet.fdb" becomes "meet.fdb.x7Kq2a-4711.part" for process 4711.
QString temporaryNameFor(const QString& path)
{
    // Holds 62 characters, so the index runs from 0 to 61. removeStaleParts recognises exactly
    // this form, six of these characters, a dash and the process number, so both have to change
    // together.
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += letters.at(platform::randomInt(0, int(letters.size()) - 1));
    // Only a suffix is added, so the part lies in the target's folder and the later rename stays
    // within one file system.
    return path + u'.' + tag + u'-' + QString::number(::getpid()) + QStringLiteral(".part");
}

// True when no process of that number runs on this machine.
bool processIsGone(qint64 pid)
{
    // Signal 0 is not delivered; kill only checks the process. Only ESRCH means that there is
    // none: a process of another user fails with EPERM and counts as running. Zero and negative
    // numbers would address process groups, so they are turned away first.
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Removes the half-made databases that creators killed in the folder left behind; those of running
// creators stay.
void removeStaleParts(const QString& folder)
{
    // "meet.fdb.x7Kq2a-4711.part" yields 4711. Other files ending in ".part" do not match and are
    // left alone.
    static const QRegularExpression stale(QStringLiteral("^.+\\.[A-Za-z0-9]{6}-(\\d+)\\.part$"));
    const QDir dir(folder);
    // Hidden files are listed too, since a target whose name begins with a dot has a part that
    // does the same.
    for (const QString& name : dir.entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = stale.match(name);
        // A number too large to convert becomes 0, which processIsGone never reports as gone, so
        // the file stays. A failed removal is ignored and does not stop the new database.
        if (match.hasMatch() && processIsGone(match.captured(1).toLongLong()))
            QFile::remove(dir.filePath(name));
    }
}

}  // namespace

void createMeetingDatabase(const QString& path, const Login& login, const std::function<void(fb::Connection&)>& fill)
{
    // The server's file cannot be renamed from here: it is made under its own name.
    if (fb::isRemote(path)) {
        createUnderName(path, login, fill);
        return;
    }
    // An early refusal that saves building a database for nothing. A file that appears under the
    // name after this look is caught by the rename, which does not replace it.
    if (QFileInfo(path).exists())
        throw fb::Error(QStringLiteral("The file exists already: ") + path);
    removeStaleParts(QFileInfo(path).absolutePath());
    const QString part = temporaryNameFor(path);
    // When this throws, createUnderName has done its own cleanup of the part, and the target name
    // was never used.
    createUnderName(part, login, fill);
    QString error;
    if (!platform::renameWithoutReplacing(part, path, error)) {
        // The database is complete and closed but could not take its name, so the part is deleted
        // here.
        QFile::remove(part);
        throw fb::Error(QStringLiteral("The new database could not be named %1: %2").arg(path, error));
    }
}

DemoMeeting addDemoMeeting(fb::Connection& connection, int timingMode)
{
    // Checked before the transaction is made, so a wrong mode writes nothing.
    if (timingMode < 0 || timingMode > 3)
        throw fb::Error(QStringLiteral("The timing mode must be 0 to 3, not %1.").arg(timingMode));

    DemoMeeting demo;
    demo.description = QStringLiteral("Spring Games");

    // The whole meeting goes into one transaction. Rows are written in the order in which later
    // ones need their keys: meeting, teams, athletes, events, then the program and the starts.
    fb::Transaction tx(connection, fb::TxParams::modify());
    fb::Scope scope(tx);

    demo.meetingNo = nextNo(tx);
    // Values are matched to columns by position, and only five of them are parameters. A column
    // added to the first list needs its value at the same place in the second.
    fb::execute(tx,
                QStringLiteral(
                    "insert into MEETING (MEETINGNO, DESCRIPTION, VENUE, THEDATE, DAY_COUNT, ELEC_TIME_MODE,"
                    " SCORESETNO, NATHLON_SCORESET, HAS_TABLE_SCORE, TEAMSCOREBASIS, TEAMSCOREPLACES,"
                    " ATHLETESCOREBASIS, ELECHAND, HEIGHTABOVESEA, OLDERSTARTAGE, DRAW_METHOD, AGE_DESC_TYPE,"
                    " MEDALBASEDON, CHECKGOLD, CHECKSILVER, CHECKBRONZE, POINTGOLD, POINTSILVER, POINTBRONZE,"
                    " SHAREPLACEPOINTS, ATH_HAS_NUMBERS, HAS_WIND, HAS_LEAGUES, COMP_PLACEPOINTS_HAS_SETS,"
                    " HAS_PLACE_POINTS, HIDE_POINTS_ON_EVT_RSLTS, ROUND_SEQ_SAME, SHEETS_SKIP_START,"
                    " XCD_TRACKS_WARN, XCD_TRACKCOUNT_110M, XCD_TRACKCOUNT_200M, XCD_TRACKCOUNT_400M,"
                    " ASA_PRINT_SCORE, SHEET_VERTJUMP_LANDSCAPE, HAS_PERF_HIST, HIST_PERF_COUNT,"
                    " HIST_TIME_COUNT, HISTTIMES_AVG_NOT_BEST, PRINT_RECS_ONE_PER_LINE, DRAW_CONST_SPCFY,"
                    " SHOW_SPECIALISED, MEDALS_XCLD_TEAMS)"
                    " values (:MEETINGNO, :DESCRIPTION, :VENUE, :THEDATE, 1, :ELEC_TIME_MODE,"
                    " 0, 0, 0, 1, 3,"
                    " 0, 1, 0, 20, 3, 0,"
                    " 1, 1, 1, 1, 1, 2, 3,"
                    " 1, 1, 1, 0, 0,"
                    " 1, 0, 0, 0,"
                    " 0, 8, 8, 8,"
                    " 1, 1, 0, 6,"
                    " 3, 1, 0, 0,"
                    " 0, 0)"),
                {{QStringLiteral("MEETINGNO"), demo.meetingNo},
                 {QStringLiteral("DESCRIPTION"), demo.description},
                 {QStringLiteral("VENUE"), QStringLiteral("Stadium")},
                 {QStringLiteral("THEDATE"), QStringLiteral("2024/03/16")},
                 {QStringLiteral("ELEC_TIME_MODE"), timingMode}});

    for (const DemoPlacePoint& row : kPlacePoints) {
        fb::execute(tx,
                    QStringLiteral("insert into PLACEPOINT (PLACEPOINTNO, MEETINGNO, LEAGUE, PLACE, POINT, RELAY)"
                                   " values (:PLACEPOINTNO, :MEETINGNO, 0, :PLACE, :POINT, :RELAY)"),
                    {{QStringLiteral("PLACEPOINTNO"), nextNo(tx)},
                     {QStringLiteral("MEETINGNO"), demo.meetingNo},
                     {QStringLiteral("PLACE"), row.place},
                     {QStringLiteral("POINT"), row.point},
                     {QStringLiteral("RELAY"), row.relay}});
    }

    // Holds the database key of each team at its position in kTeams, so that an athlete's team
    // index leads to the TEAMNO. athleteNos and eventNos work the same way for the later inserts.
    std::array<int, kTeams.size()> teamNos{};
    for (std::size_t t = 0; t < kTeams.size(); ++t) {
        // The flags come from the athlete table, so they follow when athletes change. Team 0 gets
        // both, for example from Adams (M) and Jacobs (F).
        bool hasMale = false;
        bool hasFemale = false;
        for (const DemoAthlete& athlete : kAthletes) {
            if (athlete.team == int(t)) {
                hasMale = hasMale || athlete.gender[0] == 'M';
                hasFemale = hasFemale || athlete.gender[0] == 'F';
            }
        }
        teamNos[t] = nextNo(tx);
        fb::execute(tx,
                    QStringLiteral("insert into TEAM (TEAMNO, MEETINGNO, TEAMNAME, TEAMABRV, LEAGUE, HASFEMALE,"
                                   " HASMALE, EXCLUDE_MEDALS)"
                                   " values (:TEAMNO, :MEETINGNO, :TEAMNAME, :TEAMABRV, 0, :HASFEMALE, :HASMALE, '')"),
                    {{QStringLiteral("TEAMNO"), teamNos[t]},
                     {QStringLiteral("MEETINGNO"), demo.meetingNo},
                     {QStringLiteral("TEAMNAME"), text(kTeams[t].name)},
                     {QStringLiteral("TEAMABRV"), text(kTeams[t].abrv)},
                     {QStringLiteral("HASFEMALE"), hasFemale ? 1 : 0},
                     {QStringLiteral("HASMALE"), hasMale ? 1 : 0}});
        ++demo.teams;
    }

    std::array<int, kAthletes.size()> athleteNos{};
    for (std::size_t a = 0; a < kAthletes.size(); ++a) {
        const DemoAthlete& athlete = kAthletes[a];
        athleteNos[a] = nextNo(tx);
        fb::execute(tx,
                    QStringLiteral("insert into ATHLETE (ATHLETENO, MEETINGNO, TEAMNO, SURNAME, FIRSTNAME, GENDER,"
                                   " AGE, BIRTHDATE, NUMBER, N_ATHLON, ID_NUMBER, CATEGORY)"
                                   " values (:ATHLETENO, :MEETINGNO, :TEAMNO, :SURNAME, :FIRSTNAME, :GENDER,"
                                   " 19, :BIRTHDATE, :NUMBER, 0, '', '')"),
                    {{QStringLiteral("ATHLETENO"), athleteNos[a]},
                     {QStringLiteral("MEETINGNO"), demo.meetingNo},
                     {QStringLiteral("TEAMNO"), teamNos[std::size_t(athlete.team)]},
                     {QStringLiteral("SURNAME"), text(athlete.surname)},
                     {QStringLiteral("FIRSTNAME"), text(athlete.firstName)},
                     {QStringLiteral("GENDER"), text(athlete.gender)},
                     {QStringLiteral("BIRTHDATE"), text(athlete.birthDate)},
                     {QStringLiteral("NUMBER"), text(athlete.number)}});
        ++demo.athletes;
    }

    std::array<int, kEvents.size()> eventNos{};
    for (std::size_t e = 0; e < kEvents.size(); ++e) {
        const DemoEvent& event = kEvents[e];
        const QString itemCode = text(event.itemCode);
        // Becomes the lowest sequence number among the event's program rows: 1 for event 0 with
        // its rows 1, 1 and 5, and 3 for event 2. An event without a row would keep 0.
        int firstSeq = 0;
        for (const DemoProgram& row : kProgram) {
            if (row.event == int(e) && (firstSeq == 0 || row.seq < firstSeq))
                firstSeq = row.seq;
        }
        eventNos[e] = nextNo(tx);
        fb::execute(tx,
                    QStringLiteral("insert into MYEVENT (EVENTNO, OLDNO, MEETINGNO, ITEMCODE, C_GENDER, C_AGE,"
                                   " C_EDROORDER, C_SEQ, C_SELECTEDEDIT, SELECTED, EXCLUDEPOINTS, FINAL_NOT_RUN,"
                                   " HEATFORMAT, HEATCOUNTS, HEATS_ARE_FINALS, N_ATHLON, NO_ENTRIES, SET_TWO_COUNT,"
                                   " C_DAY_SEQ, COMBINEDNO, C_CLASS, CALLROOM_STATUS, CATEGORY, EXCLUDE_MEDALS)"
                                   " values (:EVENTNO, 0, :MEETINGNO, :ITEMCODE, :C_GENDER, :C_AGE,"
                                   " :C_EDROORDER, :C_SEQ, '', 'X', '', 0,"
                                   " :HEATFORMAT, :HEATCOUNTS, 0, 0, 0, 0,"
                                   " 1, 0, '', 0, '', '')"),
                    {{QStringLiteral("EVENTNO"), eventNos[e]},
                     {QStringLiteral("MEETINGNO"), demo.meetingNo},
                     {QStringLiteral("ITEMCODE"), itemCode},
                     {QStringLiteral("C_GENDER"), itemCode.mid(10, 1)},
                     {QStringLiteral("C_AGE"), itemCode.mid(11, 2)},
                     {QStringLiteral("C_EDROORDER"), text(event.orderCode)},
                     {QStringLiteral("C_SEQ"), firstSeq},
                     {QStringLiteral("HEATFORMAT"), text(event.heatFormat)},
                     {QStringLiteral("HEATCOUNTS"), text(event.heatCounts)}});
        ++demo.events;
    }

    // Writes one row for each heat or final, so event 0 gets three. Gender, age and sort code are
    // repeated from the event and cut from the same item code, which keeps both tables in
    // agreement.
    for (const DemoProgram& row : kProgram) {
        const DemoEvent& event = kEvents[std::size_t(row.event)];
        const QString itemCode = text(event.itemCode);
        fb::execute(tx,
                    QStringLiteral("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, SEQ, ROUND, HEATNO, THETIME,"
                                   " PIT, ELECHAND, PLACEDCOUNT, RANDOMDRAW, WIND_SPEED, C_GENDER, C_AGE, C_EDROORDER,"
                                   " NOT_CALCULATED_YET, RESULTS_RELEASED, RESULTS_REVISION, DRAW_RELEASED,"
                                   " DRAW_REVISION, DAY_SEQ, DID_ANNOUNCE, DID_START)"
                                   " values (:PROGRAMNO, :MEETINGNO, :EVENTNO, :SEQ, :ROUND, :HEATNO, :THETIME,"
                                   " '', 1, 0, '', '', :C_GENDER, :C_AGE, :C_EDROORDER,"
                                   " 0, 0, 0, 0,"
                                   " 0, 1, 0, 0)"),
                    {{QStringLiteral("PROGRAMNO"), nextNo(tx)},
                     {QStringLiteral("MEETINGNO"), demo.meetingNo},
                     {QStringLiteral("EVENTNO"), eventNos[std::size_t(row.event)]},
                     {QStringLiteral("SEQ"), row.seq},
                     {QStringLiteral("ROUND"), text(row.round)},
                     {QStringLiteral("HEATNO"), row.heat},
                     {QStringLiteral("THETIME"), QTime(row.hour, row.minute)},
                     {QStringLiteral("C_GENDER"), itemCode.mid(10, 1)},
                     {QStringLiteral("C_AGE"), itemCode.mid(11, 2)},
                     {QStringLiteral("C_EDROORDER"), text(event.orderCode)}});
        ++demo.programRows;
    }

    for (const DemoStart& start : kStarts) {
        const bool isFinal = start.round[0] == 'F';
        // These five parameters serve both inserts below; KEYNO becomes PARTNO in one and
        // HEATPARTNO in the other.
        fb::Params params{{QStringLiteral("KEYNO"), nextNo(tx)},
                          {QStringLiteral("MEETINGNO"), demo.meetingNo},
                          {QStringLiteral("EVENTNO"), eventNos[std::size_t(start.event)]},
                          {QStringLiteral("ATHLETENO"), athleteNos[std::size_t(start.athlete)]},
                          {QStringLiteral("LANE"), start.lane}};
        if (isFinal) {
            fb::execute(tx,
                        QStringLiteral("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE,"
                                       " PERFORMANCE, PLACE, PLACESHARECOUNT, DISQ_STATUS, E_PLACE, T_EMPTY,"
                                       " WIND_SPEED, DID_NOT_CALL, DISQ_REASON, MEDAL_WITH_XCLD, THIRD_DIGIT)"
                                       " values (:KEYNO, :MEETINGNO, :EVENTNO, :ATHLETENO, :LANE,"
                                       " '', 0, 0, 0, 0, 0, '', 0, '', 0, '')"),
                        params);
            ++demo.entries;
        } else {
            // Added only here, because the PARTICIPATE insert has no placeholders for the round
            // and the heat.
            params.set(QStringLiteral("ROUND"), text(start.round));
            params.set(QStringLiteral("HEATNO"), start.heat);
            fb::execute(tx,
                        QStringLiteral("insert into HEATPART (HEATPARTNO, MEETINGNO, EVENTNO, ROUND, HEATNO, LANE,"
                                       " ATHLETENO, PERFORMANCE, PLACE, PLACESHARECOUNT, DISQ_STATUS, E_PLACE,"
                                       " T_EMPTY, WIND_SPEED, DISQ_REASON, MEDAL_WITH_XCLD, THIRD_DIGIT)"
                                       " values (:KEYNO, :MEETINGNO, :EVENTNO, :ROUND, :HEATNO, :LANE,"
                                       " :ATHLETENO, '', 0, 0, 0, 0, 0, '', '', 0, '')"),
                        params);
            ++demo.heatStarters;
        }
    }

    // Nothing is committed before this point, so an error in any insert above leaves this function
    // without a commit.
    scope.commit();
    return demo;
}

DemoMeeting addDemoMeeting(const QString& path, const Login& login, int timingMode)
{
    fb::Connection connection;
    connection.open(path, login.user, login.password);
    const QString version = schemaVersionOf(connection);
    // Checked before anything is written, because the inserts name the tables and columns of the
    // current schema. The comparison is for equality, so a newer version is refused as well as an
    // older one.
    if (version != QLatin1String(kSchemaVersion)) {
        throw fb::Error(QStringLiteral("The database is at schema version \"%1\", not %2: ")
                            .arg(version, QLatin1String(kSchemaVersion))
                        + path);
    }
    DemoMeeting demo = addDemoMeeting(connection, timingMode);
    connection.close();
    return demo;
}

}  // namespace dbschema

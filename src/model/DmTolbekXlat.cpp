// The translation module: queries on the core module's read transaction and the texts made from them.
#include "model/DmTolbekXlat.h"

#include "db/ZDbUdfs.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "items/HeatFormats.h"
#include "items/ItemTypes.h"
#include "items/PerfTexts.h"
#include "model/MeetingGlobals.h"
#include "model/MeetingWording.h"
#include "platform/Clock.h"

#include <QDate>
#include <QRegularExpression>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The process-wide module, made by ZXlatCreate and released by ZXlatFree. Threads without a module
// of their own fall back on it.
std::unique_ptr<TdmdTolbekXlat> s_module;
// The module of a thread with a database module of its own.
thread_local TdmdTolbekXlat* s_threadModule = nullptr;

// The module of the calling thread.
TdmdTolbekXlat* xlat() { return s_threadModule ? s_threadModule : s_module.get(); }

// A closed query of the module on the core connection and read transaction.
ZQuery makeQuery(const QString& name, const QString& sql)
{
    // Without a core module the query is still made, with no connection, so that the members of
    // the module are not null. prepareAll then reports it as not connected.
    TdmdCoreDbs* core = dmdCoreDbs();
    ZQuery query = core ? ZQryCreate(core->dbsCore, core->oTscView, sql, false, false)
                        : std::make_unique<TZQuery>(nullptr, nullptr);
    if (!core)
        query->setSql(sql);
    query->setOwnerName(QStringLiteral("dmdTolbekXlat"));
    query->setName(name);
    return query;
}

// Opens a module query with its parameters; false (after the report) when it cannot be opened.
bool openWith(TZQuery& query, fb::Params params)
{
    // The module's queries are reused from call to call, so one left open is closed before it gets
    // new parameters.
    if (query.isOpen())
        query.close();
    query.setParams(std::move(params));
    return ZQryOpen(query, true);
}

QString lines(std::initializer_list<const char*> parts)
{
    // The line feed between the parts also separates the words, so a part needs no trailing blank:
    // "select *" and "from RECORD" do not run together.
    QStringList list;
    for (const char* part : parts)
        list << QString::fromLatin1(part);
    return list.join(QLatin1Char('\n'));
}

// The display text of an athlete for the result screens.
QString xlatAthleteText(int athleteNo)
{
    return ZAthleteTextByNo(athleteNo);
}

}  // namespace

// Only creates the queries; none is opened here. The parameter names in the SQL must match the
// names given to openWith, and the column names must match those read by the functions below.
TdmdTolbekXlat::TdmdTolbekXlat()
{
    sqlXlatRecordHolders = makeQuery(QStringLiteral("sqlXlatRecordHolders"),
                                     lines({"select *", "from RECORD", "where RECORDSETNO = :nSet ",
                                            "  and  ITEMCODE = :sItemCode", "order by HOLDERTYPENO"}));
    sqlGetRecord = makeQuery(QStringLiteral("sqlGetRecord"),
                             lines({"select RECORD", "from RECORD", "where RECORDSETNO = :nSet ",
                                    "  and  ITEMCODE = :sItemCode", "  and HOLDERTYPENO = 1"}));
    sqlXlatEvent = makeQuery(QStringLiteral("sqlXlatEvent"),
                             lines({"select ITEMCODE, CATEGORY, N_ATHLON  from MYEVENT", " where EVENTNO=:nEvent"}));
    // Selects all columns because ZXlatEventField gets the name of the wanted column from its
    // caller.
    sqlXlatEventField =
        makeQuery(QStringLiteral("sqlXlatEventField"), lines({"select * from MYEVENT where EVENTNO=:nEvent"}));
    sqlKeyExists = makeQuery(QStringLiteral("sqlKeyExists"), QString());
    sqlXlatRecordHolderCount =
        makeQuery(QStringLiteral("sqlXlatRecordHolderCount"),
                  lines({"select count(*) as NRECS from RECORD", " where ( RECORDSETNO = :nSet ) ",
                         " and ( ITEMCODE = :sItemCode )"}));
    sqlXlatTeam = makeQuery(QStringLiteral("sqlXlatTeam"),
                            lines({"select HASFEMALE, HASMALE, TEAMABRV, TEAMNAME", "from TEAM", "where TEAMNO = :nTeam"}));
    sqlXlatAthlete = makeQuery(QStringLiteral("sqlXlatAthlete"),
                               lines({"select  FIRSTNAME, SURNAME, TEAMNO, NUMBER, ", "           ID_NUMBER, BIRTHDATE,",
                                      "           GENDER, AGE, DISABILITY_CLASSES, CATEGORY", "from ATHLETE",
                                      "where  ATHLETENO = :nAthlete"}));
    sqlXlatTeamHass = makeQuery(QStringLiteral("sqlXlatTeamHass"),
                                lines({"select HASFEMALE, HASMALE", "from TEAM", "where TEAMNO = :nTeam"}));
    sqlXlatAthleteFull = makeQuery(QStringLiteral("sqlXlatAthleteFull"),
                                   lines({"select TEAMNO, SURNAME, FIRSTNAME,  AGE, GENDER,",
                                          "           NUMBER, BIRTHDATE", "from ATHLETE",
                                          "where  ATHLETENO = :nAthlete"}));
    sqlXlatAthleteNumberBirthdate =
        makeQuery(QStringLiteral("sqlXlatAthleteNumberBirthdate"),
                  lines({"select NUMBER, BIRTHDATE, SURNAME", "from ATHLETE", "where ATHLETENO = :nAthlete"}));
    sqlXlatRecordSet = makeQuery(QStringLiteral("sqlXlatRecordSet"),
                                 lines({"select ABRV,  NAME, THE_YEAR", "from RECORDSET",
                                        "where RECORDSETNO = :nRecordSet"}));
    sqlXlatMeeting =
        makeQuery(QStringLiteral("sqlXlatMeeting"), lines({"select * from MEETING", " where MEETINGNO = :nMeeting"}));
    sqlXlatEventPartFields = makeQuery(QStringLiteral("sqlXlatEventPartFields"),
                                       lines({"select  C_ELECHAND, EXCLUDEPOINTS, ITEMCODE, ",
                                              "       N_ATHLON, CALLROOM_STATUS", "from MYEVENT where EVENTNO=:nEvent"}));
    // Joins the program row to its event, so that one lookup gives both the place in the program
    // and the event's item, category and heat format. A program row whose event does not exist is
    // not found.
    qryXlatPrgm = makeQuery(QStringLiteral("qryXlatPrgm"),
                            lines({"select p.EVENTNO, p.ROUND, p.HEATNO, ", "       p.SEQ, p.DAY_SEQ, p.THETIME, ",
                                   "       e.ITEMCODE, e.CATEGORY, e.n_ATHLON,", "       e.HEATFORMAT, e.FINAL_NOT_RUN",
                                   "from PROGRAM p, MYEVENT e", "where p.PROGRAMNO = :nProgram",
                                   "    and p.EVENTNO = e.EVENTNO"}));
    qryXlatCombined = makeQuery(QStringLiteral("qryXlatCombined"),
                                lines({"select NAME from COMBINED", "where COMBINEDNO = :nCombined"}));
    qryXlatItemToAthleteCount =
        makeQuery(QStringLiteral("qryXlatItemToAthleteCount"),
                  lines({"select count(*)  as ATHLETECOUNT", "from PARTICIPATE", "where EVENTNO = :nEvent"}));
    qryXlatHeatDscr = makeQuery(QStringLiteral("qryXlatHeatDscr"),
                                lines({"select DESCRIPTION from PROGRAM", " where EVENTNO = :nEvent",
                                       "   and ROUND = :sRound", "   and HEATNO = :nHeat"}));
    qryXlatItemRoundHeatToProgram =
        makeQuery(QStringLiteral("qryXlatItemRoundHeatToProgram"),
                  lines({"select PROGRAMNO from PROGRAM", "where EVENTNO = :nIteam", "  and ROUND = :sRound",
                         "and HEATNO = :nHeat"}));
    qryXlatDescribed = makeQuery(QStringLiteral("qryXlatDescribed"),
                                 lines({"select DESCRIPTION, PREFIX_WITH_ITEM", "from EVENTDSCR",
                                        "where  MEETINGNO = :nMeet", "  and EVENTNO = :nItem"}));
    qryXlatMeetName = makeQuery(QStringLiteral("qryXlatMeetName"),
                                lines({"select VENUE, DESCRIPTION, THEDATE, DAY_COUNT ", "from MEETING ",
                                       "where MEETINGNO=:nMeet"}));
    // The subquery counts the descriptions of the event, so the item and whether it is described
    // come from one row.
    qryXlatItem = makeQuery(
        QStringLiteral("qryXlatItem"),
        lines({"select e.ITEMCODE , e.N_ATHLON, e.CATEGORY,",
               "       (select count(*) as N_IS_DESCRIBED from EVENTDSCR d where d.EVENTNO= e.EVENTNO)",
               "from MYEVENT e", "where  e.MEETINGNO = :nMeet", "   and e.EVENTNO = :nItem"}));
    qryXlatProg_HIDE = makeQuery(QStringLiteral("qryXlatProg_HIDE"), QString());
}

TdmdTolbekXlat::~TdmdTolbekXlat() = default;

bool TdmdTolbekXlat::prepareAll(QString& failure)
{
    // A query that is not in this list is not tried here, so a fault in its SQL shows only when it
    // is opened. The two queries created without SQL text must stay out, as they have nothing to
    // run.
    const std::vector<TZQuery*> order{sqlXlatRecordHolders.get(), sqlGetRecord.get(),
                                      sqlXlatEvent.get(),         sqlXlatEventField.get(),
                                      sqlXlatRecordHolderCount.get(), sqlXlatTeam.get(),
                                      sqlXlatTeamHass.get(),      sqlXlatAthlete.get(),
                                      sqlXlatAthleteFull.get(),   sqlXlatAthleteNumberBirthdate.get(),
                                      qryXlatHeatDscr.get(),      qryXlatDescribed.get(),
                                      qryXlatItem.get(),          qryXlatPrgm.get()};
    for (TZQuery* query : order) {
        // Every parameter bound to null: the engine checks the statement and finds no row.
        fb::Params params;
        // The names are taken from the SQL text itself, so the list above needs no parameters
        // beside it: "RECORDSETNO = :nSet" yields "nSet". A name that occurs twice is simply set
        // to null twice.
        const QStringList names = [&] {
            QStringList found;
            static const QRegularExpression kParam(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
            auto it = kParam.globalMatch(query->sql());
            while (it.hasNext())
                found << it.next().captured(1);
            return found;
        }();
        for (const QString& name : names)
            params.set(name, QVariant());
        try {
            // Thrown as a database error so that a missing connection takes the same way out as a
            // failing statement: query closed, name and reason in failure.
            if (!query->connection() || !query->transaction())
                throw fb::Error(QStringLiteral("The database is not connected."));
            query->setParams(params);
            query->open();
            query->close();
        } catch (const fb::Error& e) {
            // The first failure ends the run; the queries after it in the list are not tried.
            query->close();
            failure = query->name() + QStringLiteral(": ") + e.message();
            return false;
        }
    }
    return true;
}

// The result depends on the calling thread: its own module when it has one, else the shared one,
// else null.
TdmdTolbekXlat* dmdTolbekXlat() { return xlat(); }

bool ZXlatExists() { return xlat() != nullptr; }

// Installs the new module for this thread and remembers the one it replaces, so these objects can
// be nested. The exchange reads m_module, so m_module must be declared before m_previous in the
// class: members are initialised in the order of declaration.
TdmdTolbekXlatOfThread::TdmdTolbekXlatOfThread()
    : m_module(std::make_unique<TdmdTolbekXlat>()), m_previous(std::exchange(s_threadModule, m_module.get()))
{
}

TdmdTolbekXlatOfThread::~TdmdTolbekXlatOfThread()
{
    // The pointer goes back first, so that it does not refer to a module being destroyed. As it is
    // thread_local, the object must end on the thread that made it, and nested ones in reverse
    // order.
    s_threadModule = m_previous;
    m_module.reset();
}

bool ZXlatCreate(bool prepare)
{
    // A second call is reported but returns true, since a usable module is there. It is neither
    // replaced nor prepared again.
    if (s_module) {
        ZError(1923, QStringLiteral("dmdTolbekXlat already created"));
        return true;
    }
    // The assignment happens only after the constructor has succeeded, so when it throws, no
    // half-built module is left behind.
    try {
        s_module = std::make_unique<TdmdTolbekXlat>();
    } catch (const std::exception& e) {
        s_module.reset();
        ZError(3322, QStringLiteral("Failed:") + CR + QString::fromUtf8(e.what()));
        return false;
    }
    // With prepare set, false can also mean that the module exists and only the preparation
    // failed; ZXlatExists tells the two apart.
    return prepare ? ZXlatPrepare() : true;
}

bool ZXlatPrepare()
{
    // Works on the shared module, even when the calling thread has one of its own.
    if (!s_module)
        return false;
    TWaiterScope waiting(QStringLiteral("Preparing the database"));
    QString failure;
    const bool ok = s_module->prepareAll(failure);
    // Ends the waiting notice before the error report comes up, instead of at the end of the
    // function.
    waiting.free();
    if (!ok) {
        // The core module and the application globals may both be absent here; the message then
        // leaves the database name or the title blank.
        TdmdCoreDbs* core = dmdCoreDbs();
        const QString title = xAppGlobals() ? xAppGlobals()->title : QString();
        ZError(88882, failure + CR + QStringLiteral("The database could not be prepared for speed.") + CR
                          + QStringLiteral("This is not a serious problem, but should be fixed") + CR
                          + QStringLiteral("to avoid this message") + CR + CR + title + CR
                          + QStringLiteral("Tolbek might need to be run to update the following database:") + CR
                          + (core ? core->dbsCore.databaseName() : QString()));
    }
    return ok;
}

void ZXlatFree()
{
    // Releases the shared module only. The module of a thread belongs to its
    // TdmdTolbekXlatOfThread object and ends with it.
    if (!s_module) {
        ZError(1924, QStringLiteral("dmdTolbekXlat already free-d"));
        return;
    }
    s_module.reset();
}

// ---------------------------------------------------------------- meetings and events

QString ZXlatMeetingTitleOf(const QString& venue, const QString& description, const QString& theDate, int dayCount,
                            bool afrikaans, bool twoLines)
{
    QString range;
    // A range is given from two days on. The first day counts, so dayCount - 1 days are added:
    // 2024/03/01 with 3 days gives "2024/03/01 to 2024/03/03".
    if (dayCount >= 2) {
        const QDate first = QDate::fromString(theDate.trimmed(), QStringLiteral("yyyy/MM/dd"));
        // A date that cannot be read gets no range rather than a wrong one.
        if (first.isValid())
            range = (afrikaans ? QStringLiteral(" tot ") : QStringLiteral(" to "))
                + first.addDays(dayCount - 1).toString(QStringLiteral("yyyy/MM/dd"));
    }
    // With two lines the description stands alone on the first, and the date and venue on the
    // second. On one line the date leads: "2024/03/01:   Description at Venue".
    if (twoLines)
        return description + CR + theDate + range + (afrikaans ? QStringLiteral("  by  ") : QStringLiteral("  at  "))
            + venue;
    return theDate + range + QStringLiteral(":   ") + description
        + (afrikaans ? QStringLiteral(" by ") : QStringLiteral(" at ")) + venue;
}

QString ZXlatMeetingTitle(int meetingNo, bool afrikaans, bool twoLines)
{
    if (!xlat())
        return {};
    // A reference to the module's own query, not a copy. The values must be copied out before the
    // close below, and nothing in between may use the same query.
    TZQuery& query = *xlat()->qryXlatMeetName;
    QString title;
    // The order of the two tests matters: the records are counted only once the query has opened.
    // An unknown meeting leaves the title empty without a report.
    if (openWith(query, {{QStringLiteral("nMeet"), meetingNo}}) && query.recordCount() > 0)
        title = ZXlatMeetingTitleOf(query.asString(QStringLiteral("VENUE")),
                                    query.asString(QStringLiteral("DESCRIPTION")),
                                    query.asString(QStringLiteral("THEDATE")),
                                    query.asInt(QStringLiteral("DAY_COUNT")), afrikaans, twoLines);
    query.close();
    return title;
}

QString ZXlatEventItemCode(int eventNo)
{
    // Reports the missing number but does not return. The lookup still runs, and if it yields no
    // code the second report below follows.
    if (eventNo == 0)
        ZError(243544, QStringLiteral("Did not supply the Event."));
    QString code;
    if (xlat()) {
        TZQuery& query = *xlat()->sqlXlatEvent;
        if (openWith(query, {{QStringLiteral("nEvent"), eventNo}}) && query.recordCount() > 0)
            code = query.asString(QStringLiteral("ITEMCODE"));
        query.close();
    }
    // No module, a failed query, an unknown event and an event with an empty code all end here,
    // with an empty result.
    if (code.isEmpty())
        ZError(285044, QStringLiteral("Item not found: ") + QString::number(eventNo));
    return code;
}

QString ZXlatEventField(int eventNo, const QString& field)
{
    if (!xlat())
        return {};
    TZQuery& query = *xlat()->sqlXlatEventField;
    QString value;
    if (openWith(query, {{QStringLiteral("nEvent"), eventNo}}) && query.recordCount() > 0) {
        // The column name comes from the caller. A database error while reading it is reported and
        // leaves the value empty, and the query is still closed below.
        try {
            value = query.asString(field);
        } catch (const fb::Error& e) {
            ZSqlError(query, e.message());
        }
    }
    query.close();
    return value;
}

// Reads the column as text and converts it, so a missing event or a failed read reaches ZStrToInt
// as an empty string.
int ZXlatEventFieldInt(int eventNo, const QString& field) { return ZStrToInt(ZXlatEventField(eventNo, field)); }

bool ZXlatEventPartFields(int eventNo, TXlatEventPartFields& fields)
{
    // Cleared before anything can fail, so a caller that ignores the result, as
    // TXlatCalcFields::calc does, sees no values of an earlier event.
    fields = {};
    if (!xlat())
        return false;
    TZQuery& query = *xlat()->sqlXlatEventPartFields;
    bool found = false;
    if (openWith(query, {{QStringLiteral("nEvent"), eventNo}}) && query.recordCount() > 0) {
        found = true;
        fields.itemCode = query.asString(QStringLiteral("ITEMCODE"));
        fields.excludePoints = query.asString(QStringLiteral("EXCLUDEPOINTS"));
        fields.nAthlon = query.asInt(QStringLiteral("N_ATHLON"));
        fields.callroomStatus = query.asInt(QStringLiteral("CALLROOM_STATUS"));
        fields.cElecHand = query.asInt(QStringLiteral("C_ELECHAND"));
    }
    query.close();
    return found;
}

QString ZXlatHeatDescription(int eventNo, const QString& round, int heatNo)
{
    if (eventNo == 0) {
        ZError(67670, QStringLiteral("Combined empty"));
        return {};
    }
    // A final gets no heat description, so this returns before the heat number is checked and
    // before the database is asked.
    if (round == QLatin1String("F"))
        return {};
    // Only reported; the lookup goes on with heat number 0.
    if (heatNo == 0)
        ZError(67671, QStringLiteral("qryXlatHeatDscr expected a HeatNo"));
    if (!xlat())
        return {};
    TZQuery& query = *xlat()->qryXlatHeatDscr;
    QString description;
    // Kept apart from the text because a heat may exist with an empty description. That is no
    // error; only a missing row is reported.
    bool found = false;
    if (openWith(query, {{QStringLiteral("nEvent"), eventNo}, {QStringLiteral("sRound"), round},
                         {QStringLiteral("nHeat"), heatNo}})) {
        found = query.recordCount() > 0;
        if (found)
            description = query.asString(QStringLiteral("DESCRIPTION")).trimmed();
    }
    query.close();
    if (!found)
        ZError(67670, QStringLiteral("HeatDscr not translated"));
    return description;
}

bool ZXlatDescribedEvent(int eventNo, QString& description, bool& prefixWithItem)
{
    // Both outputs are reset first, so they hold an empty text and false whenever the result is
    // false.
    description.clear();
    prefixWithItem = false;
    if (!xlat())
        return false;
    TZQuery& query = *xlat()->qryXlatDescribed;
    bool found = false;
    // The lookup is limited to the current meeting, cm.nMeetNo; a description stored for the event
    // under another meeting is not found.
    if (openWith(query, {{QStringLiteral("nMeet"), cm.nMeetNo}, {QStringLiteral("nItem"), eventNo}})
        && query.recordCount() > 0) {
        found = true;
        description = query.asString(QStringLiteral("DESCRIPTION"));
        // Only the value 1 switches the prefix on; with other values the description replaces the
        // item text in ZXlatEventText.
        prefixWithItem = query.asInt(QStringLiteral("PREFIX_WITH_ITEM")) == 1;
    }
    query.close();
    return found;
}

QString ZXlatRoundName(const QString& itemCode, const QString& heatFormat, const QString& round, bool finalNotRun,
                       bool afrikaans)
{
    const auto pick = [afrikaans](const char* english, const char* afr) {
        return QString::fromLatin1(afrikaans ? afr : english);
    };
    // The order of these tests decides the name. When the final is not run, round F holds the
    // final results and round A takes the name of the final, so both are settled before A could be
    // named as a first round or a semi final.
    if (finalNotRun && round == QLatin1String("F"))
        return pick("FinalResults", "FinalResultate");
    if (round == QLatin1String("F") || (finalNotRun && round == QLatin1String("A")))
        return pick("Final", "Finaal");
    // Comes before the tests on A and B, because a short heat format may start with one of these
    // letters. If A is the first round it is named "Heat", or "Round" for a field item, and not
    // "Semi Final".
    if (round == ZFirstRoundLetter(heatFormat))
        return ZItemIsField(itemCode) ? pick("Round", "Rondte") : pick("Heat", "Uitdun");
    if (round == QLatin1String("A"))
        return pick("Semi Final", "Semi Finaal");
    if (round == QLatin1String("B"))
        return pick("Quarter Final", "KwarteindRondte");
    // Reached by a letter that is neither F, A, B nor the first round of the heat format.
    return QStringLiteral("???");
}

QString ZXlatRoundHeatText(int eventNo, const QString& itemCode, const QString& heatFormat, const QString& round,
                           int heatNo, bool finalNotRun, bool afrikaans)
{
    QString text = ZXlatRoundName(itemCode, heatFormat, round, finalNotRun, afrikaans);
    // Heats are described and numbered in rounds other than F. Heat 2 of 3 in the first round of a
    // track item, described as "Girls", gives "Heat (Girls) 2 of 3 ", with a blank at the end.
    if (round != QLatin1String("F")) {
        const QString description = ZXlatHeatDescription(eventNo, round, heatNo);
        if (!description.isEmpty())
            text += QStringLiteral(" (") + description + QLatin1Char(')');
        text += QLatin1Char(' ') + QString::number(heatNo) + (afrikaans ? QStringLiteral(" van ") : QStringLiteral(" of "))
            + QString::number(ZHeatsOfRound(heatFormat, round)) + QLatin1Char(' ');
    }
    return text;
}

QString ZXlatRoundText(int eventNo, bool afrikaans, const QString& round, int heatNo)
{
    // Round "*" together with heat -1 stands for the event as a whole. It has no round text, and
    // the lookups are skipped.
    if (round == QLatin1String("*") && heatNo == -1)
        return {};
    // Each helper copies its value and closes its query before it returns, so these lookups can
    // follow one another on the shared module.
    const QString itemCode = ZXlatEventItemCode(eventNo);
    const QString heatFormat = ZXlatEventField(eventNo, QStringLiteral("HEATFORMAT"));
    const bool finalNotRun = ZXlatEventFieldInt(eventNo, QStringLiteral("FINAL_NOT_RUN")) == 1;
    // The blank at the end separates the round from the event text that ZXlatEventName and
    // ZXlatEventNameDescribed append.
    return ZXlatRoundHeatText(eventNo, itemCode, heatFormat, round, heatNo, finalNotRun, afrikaans)
        + QLatin1Char(' ');
}

QString ZXlatEventText(int eventNo, bool afrikaans, bool shortText)
{
    if (eventNo == 0)
        ZError(443546, QStringLiteral("Did not supply the Event."));
    const QString itemCode = ZXlatEventItemCode(eventNo);
    const int nAthlon = ZXlatEventFieldInt(eventNo, QStringLiteral("N_ATHLON"));
    QString text;
    // The short form names the item and its combined event; the long form uses the full item text.
    // The description below treats both alike.
    if (shortText)
        text = afrikaans ? ZItemNameWithNAthlonAfr(itemCode, nAthlon) : ZItemNameWithNAthlon(itemCode, nAthlon);
    else
        text = afrikaans ? ZItemFullTextAfr(itemCode, nAthlon) : ZItemFullText(itemCode, nAthlon);
    QString description;
    bool prefixWithItem = false;
    // With an item text "100m" and a description "Open", the result is "100m Open" when the prefix
    // is set, and just "Open" when it is not.
    if (ZXlatDescribedEvent(eventNo, description, prefixWithItem))
        text = prefixWithItem ? text + QLatin1Char(' ') + description : description;
    return text;
}

QString ZXlatEventName(int eventNo, const QString& round, int heatNo)
{
    if (eventNo == 0)
        ZError(244546, QStringLiteral("Did not supply the Event."));
    // The English text with the round first and the full item text after it. With round "*" and
    // heat -1 only the event text remains.
    return ZXlatRoundText(eventNo, false, round, heatNo) + ZXlatEventText(eventNo, false, false);
}

QString ZXlatEventNameDescribed(int eventNo, const QString& round, int heatNo)
{
    // Differs from ZXlatEventName in taking the short item text.
    return ZXlatRoundText(eventNo, false, round, heatNo) + ZXlatEventText(eventNo, false, true);
}

// ---------------------------------------------------------------- program rows

bool ZXlatProgramFields(int programNo, TXlatProgramFields& fields)
{
    fields = {};
    if (!xlat())
        return false;
    TZQuery& query = *xlat()->qryXlatPrgm;
    bool found = false;
    if (openWith(query, {{QStringLiteral("nProgram"), programNo}}) && query.recordCount() > 0) {
        found = true;
        fields.eventNo = query.asInt(QStringLiteral("EVENTNO"));
        // Trimmed because the round is compared with single letters such as "F" later; a padded
        // value would match none of them.
        fields.round = query.asString(QStringLiteral("ROUND")).trimmed();
        fields.heatNo = query.asInt(QStringLiteral("HEATNO"));
        fields.seq = query.asInt(QStringLiteral("SEQ"));
        fields.daySeq = query.asInt(QStringLiteral("DAY_SEQ"));
        // A missing or unreadable time becomes an empty text, which ZXlatProgramText then shows as
        // empty brackets.
        const QTime time = query.rows().asTime(QStringLiteral("THETIME"));
        fields.theTime = time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString();
        fields.itemCode = query.asString(QStringLiteral("ITEMCODE"));
        fields.category = query.asString(QStringLiteral("CATEGORY")).trimmed();
        fields.nAthlon = query.asInt(QStringLiteral("N_ATHLON"));
        fields.heatFormat = query.asString(QStringLiteral("HEATFORMAT"));
        fields.finalNotRun = query.asInt(QStringLiteral("FINAL_NOT_RUN")) == 1;
    }
    query.close();
    return found;
}

bool ZXlatProgramRow(int programNo, TXlatProgramFields& fields) { return ZXlatProgramFields(programNo, fields); }

QString ZXlatProgramText(int programNo)
{
    TXlatProgramFields fields;
    // The fields are copies and the query is closed again by now, so the name lookups below can
    // use the module freely. A number without a program row gives "Invalid".
    if (!ZXlatProgramFields(programNo, fields))
        return QStringLiteral("Invalid");
    // Row 12 at half past nine starts with "12 (09:30) ", followed by the round and the event. The
    // combined event, the item class and the category come after it, where there are any.
    QString text = QString::number(fields.seq) + QStringLiteral(" (") + fields.theTime + QStringLiteral(") ")
        + ZXlatEventName(fields.eventNo, fields.round, fields.heatNo);
    if (fields.nAthlon != 0)
        text += QLatin1Char(' ') + ZNAthlonName(fields.nAthlon);
    const QString itemClass = ZItemClass(fields.itemCode);
    if (!itemClass.isEmpty())
        text += QStringLiteral(" (") + itemClass + QLatin1Char(')');
    if (!fields.category.isEmpty())
        text += QStringLiteral(" (") + fields.category + QLatin1Char(')');
    return text;
}

// ---------------------------------------------------------------- athletes

bool ZIdNumberToBirthDate(const QString& idNumber, bool showErrors, QString& birthDate, QString& errorText)
{
    birthDate.clear();
    errorText.clear();
    // Stays 0 as long as the number is good. The branches below only set the number and text, so
    // that the report and the result are decided in one place at the end.
    int errorNumber = 0;
    const QString id = idNumber.trimmed();
    const QString six = id.left(6);
    // Accepts the digits 0 to 9 only, unlike QChar::isDigit, which also takes digits of other
    // scripts.
    const auto allDigits = [](const QString& text) {
        for (QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    // A number made up of zeros alone, whatever its length, counts as not filled in.
    static const QRegularExpression kZero(QStringLiteral("^0+$"));
    if (id.isEmpty() || kZero.match(id).hasMatch()) {
        errorNumber = 100786;
        errorText = QStringLiteral("ID is Empty");
    } else if (six.size() == 6 && !allDigits(six)) {
        errorNumber = 100787;
        errorText = QStringLiteral("Id must be 6 digits: ") + six;
    } else {
        // Shorter IDs read what they have; a part that is not a number is out of the limits.
        bool okY = false;
        bool okM = false;
        bool okD = false;
        // The first six characters are read as year, month and day: "850214" gives 85, 2 and 14.
        // With "851314" the month is 13, which leads to error 100788.
        const int yy = six.mid(0, 2).toInt(&okY);
        const int mm = six.mid(2, 2).toInt(&okM);
        const int dd = six.mid(4, 2).toInt(&okD);
        if (!okY || !okM || !okD || yy < 0 || yy > 99 || mm < 1 || mm > 12 || dd < 1 || dd > 31) {
            errorNumber = 100788;
            errorText = QStringLiteral("The limits for year/month/day is from 1->99, 1->12, 1->31") + CR + six;
        } else {
            const int year = platform::now().date().year();
            // Splits the year into century and rest: 2024 becomes 20 and 24.
            const int century = year / 100;
            const int current = year - 100 * century;
            if (current < 0 || current > 99) {
                errorNumber = 100789;
                errorText = QStringLiteral("Getting the year failed: ") + six;
            } else {
                // The two-digit year is taken from this century only if it makes the person at
                // least 5 years old, else from the one before. In 2024, 10 gives 24 - 10 = 14 and
                // so 2010; 21 gives 3 and so 1921; 85 gives -61 and so 1985.
                const int birthCentury = current - yy < 5 ? century - 1 : century;
                birthDate = ZIntToStrZeros(birthCentury, 2) + ZIntToStrZeros(yy, 2) + QLatin1Char('/')
                    + ZIntToStrZeros(mm, 2) + QLatin1Char('/') + ZIntToStrZeros(dd, 2);
            }
        }
    }
    if (errorNumber == 0)
        return true;
    // showErrors governs the message only. errorText is filled either way, so a silent caller can
    // still use the reason.
    if (showErrors)
        ZError(errorNumber, errorText);
    return false;
}

QString ZXlatAthleteAge(int athleteNo)
{
    if (!xlat())
        return {};
    TZQuery& query = *xlat()->sqlXlatAthleteFull;
    QString age;
    if (openWith(query, {{QStringLiteral("nAthlete"), athleteNo}}) && query.recordCount() > 0)
        age = query.asString(QStringLiteral("AGE")).trimmed();
    query.close();
    // Brings a single digit to two places, "9" to "09", the form in which the age lists hold their
    // ages. An empty age stays empty.
    if (age.size() == 1)
        age.prepend(QLatin1Char('0'));
    return age;
}

// ---------------------------------------------------------------- timing of a result row

int ZXlatPartElecHand(int partNo)
{
    // The timing kind is read from the event's program row for round F with heat 0, not from the
    // participation. These conditions continue the where clause below, so they must come after it.
    const QString joins = CR + QStringLiteral("   and (p.EVENTNO=r.EVENTNO)") + CR + QStringLiteral("   and (r.ROUND=")
        + ZQuotedStr(QStringLiteral("F")) + QStringLiteral(")") + CR + QStringLiteral("   and (r.HEATNO=0)");
    const QString where = CR + QStringLiteral(" where (p.PARTNO=") + QString::number(partNo) + QStringLiteral(")");
    // The additional count runs only on a development PC; elsewhere a missing program row brings
    // no report here, and the lookup below is made all the same.
    if (ZIsDevelopPc()
        && ZSqlNRecs(QStringLiteral("select count(*) as NRECS from PARTICIPATE p, PROGRAM r") + where + joins) <= 0)
        ZError(2209, QStringLiteral("PROGRAM missing for PART=") + QString::number(partNo));
    return ZSqlXlatI(QStringLiteral("select r.ELECHAND from PARTICIPATE p, PROGRAM r") + where + joins,
                     QStringLiteral("ELECHAND"));
}

int ZXlatHeatPartElecHand(int heatPartNo)
{
    // A heat result finds its own race through event, round and heat number together, whereas
    // ZXlatPartElecHand takes the row of the final. The same clause serves the count and the
    // lookup.
    const QString rest = CR + QStringLiteral("  where (h.HEATPARTNO=") + QString::number(heatPartNo) + QStringLiteral(")")
        + CR + QStringLiteral("    and (h.EVENTNO=p.EVENTNO)") + CR + QStringLiteral("    and (h.ROUND=p.ROUND)") + CR
        + QStringLiteral("    and (h.HEATNO=p.HEATNO)");
    if (ZIsDevelopPc()
        && ZSqlNRecs(QStringLiteral(" select count(*) as NRECS from HEATPART h, PROGRAM p ") + rest) <= 0)
        ZError(2209, QStringLiteral("PROGRAM missing for HEATPART=") + QString::number(heatPartNo));
    return ZSqlXlatI(QStringLiteral(" select p.ELECHAND from HEATPART h, PROGRAM p ") + rest,
                     QStringLiteral("ELECHAND"));
}

QString ZXlatBirthDate(const TZQuery& row, const QString& name)
{
    // The meeting decides whether birth dates are used; the row's column is then not even read.
    if (cm.ATH_HAS_BIRTHDATE == 0)
        return {};
    // A relay team's row is no person and has no birth date.
    if (name.trimmed().compare(QLatin1String("RELAY TEAM"), Qt::CaseInsensitive) == 0)
        return {};
    const QString date = row.asString(QStringLiteral("BIRTHDATE"));
    // The first character other than a blank, slash or dash proves that a date was entered. A
    // value such as "    /  /  " is an empty input mask and gives an empty result.
    for (QChar c : date)
        if (c != QLatin1Char(' ') && c != QLatin1Char('/') && c != QLatin1Char('-'))
            return date.trimmed();
    return {};
}

TXlatAthleteFields ZXlatAthleteFields(const TZQuery& row)
{
    TXlatAthleteFields fields;
    fields.surname = row.asString(QStringLiteral("SURNAME"));
    fields.firstName = row.asString(QStringLiteral("FIRSTNAME"));
    fields.number = row.asString(QStringLiteral("NUMBER"));
    // The surname is passed as the name because the row of a relay team is recognised by it.
    fields.birthDate = ZXlatBirthDate(row, fields.surname);
    fields.idNumber = row.asString(QStringLiteral("ID_NUMBER"));
    // The ID number is the second choice, used only if the row gave no birth date. Errors are kept
    // silent, and a number that cannot be read leaves the birth date empty.
    if (fields.birthDate.isEmpty() && !fields.idNumber.trimmed().isEmpty()) {
        QString errorText;
        ZIdNumberToBirthDate(fields.idNumber, false, fields.birthDate, errorText);
    }
    return fields;
}

// ---------------------------------------------------------------- scoring services

double TXlatScoreServices::placePointsOf(int, int, int, const QString&, const QString&, const QString&, int)
{
    // These defaults stand in until real services are registered: no points, no defined item, no
    // medal and no record.
    return 0;
}
bool TXlatScoreServices::meetingItemIsDefined(const QString&, int) { return false; }
int TXlatScoreServices::meetingScoreCapped(const QString&, const QString&, int, int, int) { return 0; }
QString TXlatScoreServices::medalOf(bool, const QString&, int, const QString&, int, int, int, int, int) { return {}; }
QString TXlatScoreServices::recordTest(const QString&, const QString&, const QString&, int) { return {}; }

namespace {
// Owns the registered services; empty until ZRegisterXlatScoreServices is called.
std::unique_ptr<TXlatScoreServices> s_scoreServices;
}

void ZRegisterXlatScoreServices(std::unique_ptr<TXlatScoreServices> services)
{
    // The services registered before are destroyed here, so a reference obtained earlier from
    // ZXlatScoreServices must not be used afterwards. Passing null brings the fallback back.
    s_scoreServices = std::move(services);
}

TXlatScoreServices& ZXlatScoreServices()
{
    // Gives callers a valid object at all times, so they need no test for null.
    static TXlatScoreServices fallback;
    return s_scoreServices ? *s_scoreServices : fallback;
}

// ---------------------------------------------------------------- calculated columns

TXlatCalcFields::TXlatCalcFields(const TZQuery& query, bool heat, QSet<QString> calculated)
    : m_query(query)
    , m_heat(heat)
    , m_calculated(std::move(calculated))
{
}

// Lets calc skip the work for columns that were not asked for, several of which cost a query for
// each row.
bool TXlatCalcFields::has(const char* name) const { return m_calculated.contains(QString::fromLatin1(name)); }

void TXlatCalcFields::report(int number, const QString& text)
{
    // A screen calculates every row at every refresh; one report per kind of fault is enough.
    if (m_reported.contains(number))
        return;
    // The numbers are remembered in this object, so the limit holds for as long as the same
    // calculator is used.
    m_reported.insert(number);
    ZError(number, text);
}

TXlatCalcResult TXlatCalcFields::calc()
{
    TXlatCalcResult result;
    // A closed query has no current row, so the result goes back with nothing calculated.
    if (!m_query.isOpen())
        return result;
    const TZQuery& q = m_query;
    // Checked once before any column is read. Without this column the row is not calculated at
    // all.
    if (q.fieldIndex(QStringLiteral("LEAGUE")) < 0) {
        report(3587, QStringLiteral("This function expects the field LEAGUE"));
        return result;
    }
    TXlatEventPartFields event;
    try {
        const int eventNo = q.asInt(QStringLiteral("EVENTNO"));
        // A row without an event has nothing to look up; leaving here also avoids the reports that
        // the event lookups make for 0.
        if (eventNo == 0)
            return result;
        // If the event is not found the fields stay cleared, and the calculation goes on with an
        // empty item code.
        ZXlatEventPartFields(eventNo, event);
        TXlatScoreServices& scoring = ZXlatScoreServices();

        // Round "*" with heat -1 leaves out the round, so the column shows the event text alone.
        if (has("EventName"))
            result.eventName = ZXlatEventNameDescribed(eventNo, QStringLiteral("*"), -1);
        const int athleteNo = q.asInt(QStringLiteral("ATHLETENO"));
        if (has("AthleteName"))
            result.athleteName = xlatAthleteText(athleteNo);

        const QString performance = q.asString(QStringLiteral("PERFORMANCE"));
        const int disqStatus = q.asInt(QStringLiteral("DISQ_STATUS"));
        if (has("Points")) {
            // LEAGUE selects the set of place points only when the meeting keeps several sets;
            // otherwise competition 0 is used for all rows.
            const int competition = cm.COMP_PLACEPOINTS_HAS_SETS == 1 ? q.asInt(QStringLiteral("LEAGUE")) : 0;
            result.points = scoring.placePointsOf(competition, q.asInt(QStringLiteral("PLACE")),
                                                  q.asInt(QStringLiteral("PLACESHARECOUNT")), event.itemCode,
                                                  event.excludePoints, performance, disqStatus);
        }

        const int nAthlon = q.asInt(QStringLiteral("N_ATHLON"));
        int elecHand = 0;
        // The row's own ELECHAND comes first because it costs no query. Without it the value is
        // looked up by the heat result or the participation, depending on m_heat; a row that has
        // neither key is reported and keeps 0.
        if (q.fieldIndex(QStringLiteral("ELECHAND")) >= 0)
            elecHand = q.asInt(QStringLiteral("ELECHAND"));
        else if (m_heat && q.fieldIndex(QStringLiteral("HEATPARTNO")) >= 0)
            elecHand = ZXlatHeatPartElecHand(q.asInt(QStringLiteral("HEATPARTNO")));
        else if (!m_heat && q.fieldIndex(QStringLiteral("PARTNO")) >= 0)
            elecHand = ZXlatPartElecHand(q.asInt(QStringLiteral("PARTNO")));
        else
            report(7613, QStringLiteral("Nowadays we need the ELECHAND") + CR + q.fullName());

        // Runs for each calculated row, whether or not the column was asked for, since the edro
        // value below has no test of its own.
        const int described = ZSqlNRecs(QStringLiteral("select count(*) as NRECS from EVENTDSCR ") + CR
                                            + QStringLiteral(" where MEETINGNO=:MEETINGNO   and EVENTNO=:EVENTNO"),
                                        {{QStringLiteral("MEETINGNO"), cm.nMeetNo},
                                         {QStringLiteral("EVENTNO"), eventNo}});
        if (described > 0) {
            if (described > 1)
                report(488109, QStringLiteral("An event can only have one description"));
            // A described event gets the value 0 and is not scored. For an event without a
            // description that the meeting does not define either, edro is left as the result
            // object started with.
            result.edro = 0;
        } else if (scoring.meetingItemIsDefined(event.itemCode, nAthlon)) {
            result.edro = scoring.meetingScoreCapped(event.itemCode, performance, athleteNo, nAthlon, elecHand);
        }

        if (has("MEDAL")) {
            // When the meeting excludes teams from medals, the rank comes from MEDAL_WITH_XCLD,
            // where such teams are passed over; otherwise the place itself decides.
            const int place = cm.MEDALS_XCLD_TEAMS == 1 ? q.asInt(QStringLiteral("MEDAL_WITH_XCLD"))
                                                        : q.asInt(QStringLiteral("PLACE"));
            result.medal = scoring.medalOf(m_heat, performance, place, event.itemCode, athleteNo, nAthlon, elecHand,
                                           eventNo, disqStatus);
        }

        if (has("C_RecsBeaten")) {
            // Stays empty when the item has no wind or the meeting does not record it; the record
            // test is made all the same.
            QString wind;
            // Track wind is one reading for the whole race, so it is read from the program row:
            // the heat's own row, or round F with heat 0. Jump wind belongs to the single result
            // and comes from the row itself, and only when HAS_WIND is 2.
            if (ZItemHasTrackWind(event.itemCode) && cm.HAS_WIND > 0) {
                if (m_heat)
                    wind = ZSqlXlatS(QStringLiteral(" select p.WIND_SPEED from HEATPART h, PROGRAM p ") + CR
                                         + QStringLiteral("  where (h.HEATPARTNO=:NUMBER)") + CR
                                         + QStringLiteral("    and (h.EVENTNO=p.EVENTNO)") + CR
                                         + QStringLiteral("    and (h.ROUND=p.ROUND)") + CR
                                         + QStringLiteral("    and (h.HEATNO=p.HEATNO)"),
                                     QStringLiteral("WIND_SPEED"),
                                     {{QStringLiteral("NUMBER"), q.asInt(QStringLiteral("HEATPARTNO"))}});
                else
                    wind = ZSqlXlatS(QStringLiteral("select r.WIND_SPEED from PARTICIPATE p, PROGRAM r") + CR
                                         + QStringLiteral(" where (p.PARTNO=:NUMBER)") + CR
                                         + QStringLiteral("   and (p.EVENTNO=r.EVENTNO)") + CR
                                         + QStringLiteral("   and (r.ROUND='F')") + CR
                                         + QStringLiteral("   and (r.HEATNO=0)"),
                                     QStringLiteral("WIND_SPEED"),
                                     {{QStringLiteral("NUMBER"), q.asInt(QStringLiteral("PARTNO"))}});
            } else if (ZItemHasJumpWind(event.itemCode) && cm.HAS_WIND == 2) {
                wind = q.asString(QStringLiteral("WIND_SPEED"));
            }
            result.recsBeaten = scoring.recordTest(performance, wind, event.itemCode, athleteNo);
        }

        if (has("PerfOrDisq")) {
            // THIRD_DIGIT is optional in the query; without it the performance is shown with an
            // empty third digit.
            const QString thirdDigit = q.fieldIndex(QStringLiteral("THIRD_DIGIT")) >= 0
                ? q.asString(QStringLiteral("THIRD_DIGIT"))
                : QString();
            result.perfOrDisq =
                ZPerfStatusText(performance, thirdDigit, disqStatus, q.asString(QStringLiteral("DISQ_REASON")));
        }

        if (has("CallRm")) {
            const int didNotCall = q.asInt(QStringLiteral("DID_NOT_CALL"));
            if (didNotCall > 1)
                report(299896, QStringLiteral("Expected DID_NOT_CALL null, 0, or 1"));
            // Only the value 1 shows the text. A higher value is reported above and leaves the
            // column empty.
            result.callRm = didNotCall == 1 ? QStringLiteral("NoCall") : QString();
        }
    } catch (const std::exception& e) {
        // The columns calculated before the exception are kept and returned. The event name is
        // tested first because it may not have been asked for or reached.
        report(4353, QStringLiteral("Calculating participation fields") + CR + event.itemCode + CR
                         + (result.eventName ? *result.eventName : QString()) + CR + q.fullName() + CR
                         + QString::fromUtf8(e.what()));
    }
    return result;
}

TXlatCalcResult ZXlatCalcFields(const TZQuery& query, bool heat, const QSet<QString>& calculated)
{
    // The calculator lives for this one row, so its memory of reported faults starts empty at each
    // call. A caller that goes through many rows can keep a TXlatCalcFields of its own and get one
    // report per kind of fault.
    TXlatCalcFields calculator(query, heat, calculated);
    return calculator.calc();
}

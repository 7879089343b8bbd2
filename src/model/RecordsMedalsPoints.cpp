// Records, wind-assisted marks, fail standards, medals and place points.
#include "model/RecordsMedalsPoints.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "frame/ui/ZPopupStl.h"
#include "items/ItemTypes.h"
#include "items/PerfTexts.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/MeetingWording.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace {

// The record sets of a ";"-separated list of cm.
std::vector<int> setsOf(const QString& list)
{
    // An empty list gives no sets, so the loops over it do nothing. A part that is not a number
    // becomes set 0.
    std::vector<int> sets;
    for (const QString& part : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        sets.push_back(part.trimmed().toInt());
    return sets;
}

// The (set, points) pairs of a ";"-separated list of "set,points".
std::vector<std::pair<int, int>> bonusesOf(const QString& list)
{
    std::vector<std::pair<int, int>> bonuses;
    for (const QString& part : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "12,5" gives the pair (12, 5). A part without a comma gives 0 points, because value(1)
        // returns an empty text when there is no second piece.
        const QStringList pieces = part.split(QLatin1Char(','));
        bonuses.emplace_back(pieces.value(0).trimmed().toInt(), pieces.value(1).trimmed().toInt());
    }
    return bonuses;
}

// Every meeting set, fail standards included, in their stored order.
std::vector<int> allMeetingSets()
{
    std::vector<int> sets;
    // Each part has the form "F,12,5" or "N,12,5"; the field at index 1 is the record set, here
    // 12.
    for (const QString& part : cm.sMeetingSets.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        sets.push_back(part.section(QLatin1Char(','), 1, 1).trimmed().toInt());
    return sets;
}

// Performances compared in whole hundredths, so that "10.5" and "10.50" are the same mark.
qint64 hundredths(const QString& perf) { return std::llround(ZPerfToFloat(perf) * 100.0); }

// The piece appended with its separator, which is left out when either side is empty.
void appendPiece(QString& text, const QString& separator, const QString& piece)
{
    if (text.isEmpty() || piece.isEmpty())
        text += piece;
    else
        text += separator + piece;
}

void addJoined(QString& text, const QString& separator, const QString& piece)
{
    // A set that has nothing to say adds neither text nor separator, so callers can pass each
    // result on without testing it.
    if (piece.isEmpty())
        return;
    if (!text.isEmpty())
        text += separator;
    text += piece;
}

// Both settings must be 1 before a category's own record set is used in addition to the sets of
// the meeting.
bool bothCategorySets() { return cm.HAS_CATEGORIES == 1 && cm.CATEGORIES_RECSET_EACH == 1; }

int categoryRecordSet(const QString& category)
{
    return ZSqlXlatI(str("select RECORDSETNO from CATEGORY where MEETINGNO=:MEETINGNO") + CR
                         + str("   and CATEGORY=:CATEGORY"),
                     str("RECORDSETNO"), {{str("MEETINGNO"), cm.nMeetNo}, {str("CATEGORY"), category}});
}

// The status codes that take a participation out of the result: Disq, DNR, DNS, DNF, DNSA.
bool isDisqualifying(int status) { return (status >= 1 && status <= 4) || status == 10; }

// Place points in ten-thousandths: the fixed-point value with four decimals.
using Points4 = qint64;
// Whole numbers keep sums of decimal points exact: 2.5 becomes 25000 and 0.1 becomes 1000. The
// value is divided by 10000 only when it is returned.
Points4 toPoints4(double value) { return std::llround(value * 10000.0); }

// Made by ZPointsCreate and released by ZPointsFree. In between, ZPlacePointsOf opens it again
// with new parameters for each place it looks up.
ZQuery s_qryPlacePoint;

}  // namespace

QString ZRecordSetAbrv(int recordSet)
{
    // Counting first tells an unknown set, which is an error, from a known set whose abbreviation
    // is empty.
    const int count = ZSqlNRecs(str("select count(*) as NRECS from RECORDSET where RECORDSETNO = :nRecordSet"),
                                {{str("nRecordSet"), recordSet}});
    if (count <= 0) {
        ZError(7629, str("Invalid RecordsetNo:") + QString::number(recordSet));
        return {};
    }
    return ZSqlXlatS(str("select ABRV,  NAME, THE_YEAR") + CR + str("from RECORDSET") + CR
                         + str("where RECORDSETNO = :nRecordSet"),
                     str("ABRV"), {{str("nRecordSet"), recordSet}});
}

QString ZMainRecord(int recordSet, const QString& itemCode)
{
    // HOLDERTYPENO 1 is the main holder. Other rows of the same set and item are co-holders, which
    // holdersTextOfSet lists.
    return ZSqlXlatS(str("select RECORD") + CR + str("from RECORD") + CR + str("where RECORDSETNO = :nSet ") + CR
                         + str("  and  ITEMCODE = :sItemCode") + CR + str("  and HOLDERTYPENO = 1"),
                     str("RECORD"), {{str("nSet"), recordSet}, {str("sItemCode"), itemCode}});
}

bool ZWindAssisted(const QString& itemCode, const QString& wind)
{
    // An empty wind reading is sorted out before the conversion to a number, and an item that
    // takes no wind reading is not wind-assisted whatever was entered.
    if (wind.trimmed().isEmpty() || !ZItemHasWind(itemCode))
        return false;
    // The limit itself still counts as legal: "2.0" gives false and "2.1" gives true.
    return ZStrToFloat(wind) > 2.0;
}

// Returns 2 when the performance beats the record, 1 when it equals it, 0 when it is worse or
// cannot be compared, and -1 when it would beat or equal the record but had too much wind. The
// comparison is made twice, as numbers and as texts; the numbers decide the result, and the texts
// only reveal marks stored in different formats.
int ZRecordCompare(const QString& performance, const QString& wind, const QString& record, const QString& itemCode)
{
    if (ZPerfIsZero(performance) || ZPerfIsZero(record))
        return 0;
    // For "T" items a smaller value is better; for the rest a larger one is.
    const bool lowerIsBetter = ZItemFieldOrTrack(itemCode) == str("T");

    qint64 p = 0;
    qint64 r = 0;
    try {
        p = hundredths(performance);
        r = hundredths(record);
    } catch (const ZConvertError&) {
        // A status written as the performance ("NM", "DNF") is no mark to compare.
        return 0;
    }
    int numeric = 0;
    // On a track item 10.23 against a record of 10.25 is 1023 < 1025 and gives 2. In a field item
    // the same two marks would give 0.
    if (lowerIsBetter ? p < r : p > r)
        numeric = 2;
    else if (p == r)
        numeric = 1;

    // Text order agrees with the numbers only while both marks are written in the same format. On
    // a track item, "10.5" against "10.50" is equal as a number (1) but sorts first as a text (2),
    // which leads to the error below.
    const int order = QString::compare(performance, record);
    int textual = 0;
    if (lowerIsBetter ? order < 0 : order > 0)
        textual = 2;
    else if (order == 0)
        textual = 1;

    if (textual != numeric)
        ZError(57767,
               QStringList{str("The string and numerical checks differ when testing for a record."),
                           str("Item is ") + itemCode, str("The performance is ") + performance,
                           str("The record is ") + record, QString(),
                           str("This happens if the format of an item changed between the time"),
                           str("you entered the records and when you edited the results."), QString(),
                           str("SOLUTION 1: go to the recordset, and edit each record again:"),
                           str("This will put them in the correct format again."), QString(),
                           str("SOLUTION 2 (BETTER): On the Tolbek mainmenu on the main screen, go to"),
                           str("More Utilities -> General utilities -> Integrity Utilities"),
                           str("-> Fix Record Formats.  This utility fixes Meeting and Recordset formats.")}
                   .join(CR));

    // Only a mark that would count is turned into -1; one that misses the record stays 0 however
    // strong the wind was.
    if (numeric > 0 && ZWindAssisted(itemCode, wind))
        return -1;
    return numeric;
}

int ZRecordCompareSet(const QString& performance, const QString& wind, const QString& itemCode, int recordSet)
{
    QString item = itemCode;
    // A code with "Z" as its 14th character is cut to its first 13 characters. The shortened code
    // is used both to find the record and to compare with it.
    if (item.size() >= 14 && item.at(13) == QLatin1Char('Z'))
        item = item.left(13);
    return ZRecordCompare(performance, wind, ZMainRecord(recordSet, item), item);
}

QString ZRecordTextOfSet(const QString& performance, const QString& wind, const QString& itemCode, int recordSet)
{
    // With a set abbreviated "SA", a better mark gives "SA" and an equal one "=SA". ZRecordTest
    // joins these texts, so a result without meaning for the reader must stay empty.
    switch (ZRecordCompareSet(performance, wind, itemCode, recordSet)) {
    case -1:
        return str("wind");
    case 1:
        return QLatin1Char('=') + ZRecordSetAbrv(recordSet);
    case 2:
        return ZRecordSetAbrv(recordSet);
    default:
        return {};
    }
}

bool ZFailsStandard(const QString& performance, const QString& itemCode, QString& failed)
{
    // Cleared before the early return, so the caller does not keep a list from an earlier
    // performance.
    failed.clear();
    bool fails = false;
    if (ZPerfIsZero(performance) || !cm.bHasFailStds)
        return false;
    for (const int set : setsOf(cm.sFailStdSets)) {
        // A standard without a mark for the item does not apply to it.
        if (ZPerfIsZero(ZMainRecord(set, itemCode)))
            continue;
        // Wind "0" rules out the result -1, so 0 can only mean worse than the standard here. With
        // a track standard of 11.00, a time of 11.00 passes and 11.01 fails. The loop goes on
        // after a failure, so that the text names each failed standard.
        if (ZRecordCompareSet(performance, str("0"), itemCode, set) == 0) {
            fails = true;
            addJoined(failed, str(","), ZRecordSetAbrv(set));
        }
    }
    return fails;
}

bool ZFailsStandard(const QString& performance, const QString& itemCode)
{
    QString failed;
    return ZFailsStandard(performance, itemCode, failed);
}

// Works in a fixed order: the item is adapted to the athlete's age, then the fail standards are
// tested, then the record sets of the meeting, then that of the athlete's category. The result is
// a comma-separated text such as "SA,=GP", empty when there is nothing to report.
QString ZRecordTest(const QString& performance, const QString& wind, const QString& itemCode, int athleteNo)
{
    QString text;
    if (ZPerfIsZero(performance))
        return text;
    try {
        QString item = itemCode;
        // Such an item is compared with the records of the athlete's own age, so its code is
        // rebuilt with that age, and the athlete number is needed to find it.
        if (ZItemIsOlderAge(itemCode)) {
            if (athleteNo == 0)
                ZError(83016, str("Need athlete number for mixed-records"));
            item = ZItemWithGenderAge(itemCode, ZItemGender(itemCode), ZXlatAthleteAge(athleteNo));
        }
        QString failed;
        // A failed standard ends the test: its text takes the place of the record text, and no
        // record set is looked at.
        if (ZFailsStandard(performance, item, failed))
            return failed;
        for (const int set : setsOf(cm.sRecordSets))
            addJoined(text, str(","), ZRecordTextOfSet(performance, wind, item, set));
        if (bothCategorySets()) {
            if (athleteNo == 0)
                ZError(88018, str("Need athlete number for Category-records"));
            // Here the category is that of the athlete; ZRecordsOfEventText takes it from the
            // event instead.
            const QString category =
                ZSqlXlatS(str("select CATEGORY from ATHLETE where MEETINGNO=:MEETINGNO   and ATHLETENO=:ATHLETENO"),
                          str("CATEGORY"), {{str("MEETINGNO"), cm.nMeetNo}, {str("ATHLETENO"), athleteNo}});
            addJoined(text, str(","), ZRecordTextOfSet(performance, wind, item, categoryRecordSet(category)));
        }
        // Each set that would have been beaten or equalled has added its own "wind", so two sets
        // give "wind,wind". The whole text is replaced by a single "Wind".
        if (!text.isEmpty() && ZWindAssisted(item, wind))
            text = str("Wind");
    } catch (const std::exception&) {
        ZError(999903, str("Records"));
    }
    return text;
}

namespace {

// The set's record with its holders ("SA:  10.23  (Ann-Lee, Team, 2020/01/01)  (...)").
QString holdersTextOfSet(int recordSet, const QString& itemCode)
{
    // Set 0 stands for no record set, so there is nothing to look up.
    if (recordSet == 0)
        return {};
    QString text;
    ZQuery query;
    try {
        query = ZQryViewCreate(str("select *") + CR + str("from RECORD") + CR + str("where RECORDSETNO = :nSet ")
                                   + CR + str("  and  ITEMCODE = :sItemCode") + CR + str("order by HOLDERTYPENO"),
                               false, false);
        query->setParam(str("nSet"), recordSet);
        query->setParam(str("sItemCode"), itemCode);
        query->open();
        query->first();
        if (!query->eof()) {
            // Taken from the first row, the one with the lowest HOLDERTYPENO. The record is
            // written once in front of the holders, so marks on later rows are not shown.
            const QString mainRecord = query->asString(str("RECORD"));
            QString holders;
            for (; !query->eof(); query->next()) {
                const bool mainHolder = query->asString(str("HOLDERTYPENO")) == str("1");
                if (mainHolder && ZPerfIsZero(mainRecord))
                    ZError(33778, str("The main holder cannot have an empty performance") + CR
                                      + ZItemGenderAgeText(itemCode) + str(" in ") + ZRecordSetAbrv(recordSet) + CR
                                      + str("To fix it: edit the record under") + CR
                                      + str("Before -> Program and Settings -> EditRecords"));
                QString part = query->asString(str("NAME"));
                appendPiece(part, str("-"), query->asString(str("SURNAME")));
                // Co-holders carry the word "Co" after their name, as in "(Ann-Lee, Co, Team,
                // 2020/01/01)". It also means that a co-holder row without any details still shows
                // as "(Co)".
                if (!mainHolder)
                    appendPiece(part, str(", "), str("Co"));
                appendPiece(part, str(", "), query->asString(str("TEAM")));
                appendPiece(part, str(", "), query->asString(str("THEDATE")));
                // A main holder without name, team or date adds nothing, rather than an empty
                // "()".
                if (!part.isEmpty())
                    part = QLatin1Char('(') + part + QLatin1Char(')');
                appendPiece(holders, str("  "), part);
            }
            text = ZRecordSetAbrv(recordSet) + str(":  ") + mainRecord + str("  ") + holders;
        }
    } catch (const std::exception& e) {
        ZError(6531, QString::number(recordSet) + str(", ") + itemCode + CR + QString::fromUtf8(e.what()));
        // After an error no half-built list is returned, so the set is left out of the event's
        // text.
        text.clear();
    }
    // Reached after success and after an error alike, so the query is released on both paths. It
    // is still null when creating it was what failed.
    if (query)
        ZQryFree(query);
    return text;
}

QString setTextOfEvent(int recordSet, const QString& itemCode, bool mainOnly)
{
    // The short form needs only the main record, for example "SA:  10.23". A set without a record
    // for the item gives an empty text in both forms, and the caller then adds no separator.
    if (!mainOnly)
        return holdersTextOfSet(recordSet, itemCode);
    const QString mainRecord = ZMainRecord(recordSet, itemCode);
    return mainRecord.isEmpty() ? QString() : ZRecordSetAbrv(recordSet) + str(":  ") + mainRecord;
}

}  // namespace

QString ZRecordsOfEventText(int eventNo, bool mainOnly, bool onePerLine)
{
    const QString separator = onePerLine ? QString(CR) : str(" / ");
    const QString itemCode = ZXlatEventItemCode(eventNo);
    QString text;
    for (const int set : allMeetingSets())
        addJoined(text, separator, setTextOfEvent(set, itemCode, mainOnly));
    // The category's set comes last, after the sets of the meeting in their stored order.
    if (bothCategorySets()) {
        const QString category =
            ZSqlXlatS(str("select CATEGORY from MYEVENT where MEETINGNO=:MEETINGNO   and EVENTNO=:EVENTNO"),
                      str("CATEGORY"), {{str("MEETINGNO"), cm.nMeetNo}, {str("EVENTNO"), eventNo}});
        addJoined(text, separator, setTextOfEvent(categoryRecordSet(category), itemCode, mainOnly));
    }
    return text;
}

QString ZMedalOf(bool heat, const QString& performance, int place, const QString& itemCode, int athleteNo,
                 int nAthlon, int elecHand, int eventNo, int status)
{
    // MEDALBASEDON 0 means that the meeting gives no medals. Value 2 gives them by score, and
    // other values by place.
    if (cm.MEDALBASEDON == 0)
        return {};
    // A place in a heat is not a final place. Medals by score have no such limit and can be earned
    // in a heat.
    if (heat && cm.MEDALBASEDON == 1)
        return {};
    // Within a combined event the single items earn no medal; only the combined event itself does.
    if (nAthlon != 0 && !ZItemIsNAthlon(itemCode))
        return {};
    // A participation taken out of the result keeps whatever place it was given, but earns no medal.
    if (isDisqualifying(status))
        return {};
    // The status can also be written in place of the performance, such as "DNF", while the status
    // field says nothing, so both are tested.
    const QString trimmed = performance.trimmed();
    if (!trimmed.isEmpty() && ZStatusIsKnown(trimmed) && isDisqualifying(ZStatusCode(trimmed)))
        return {};
    if (ZXlatEventField(eventNo, str("EXCLUDE_MEDALS")) == str("X"))
        return {};

    const bool byScore = cm.MEDALBASEDON == 2;
    const int value = byScore
        ? ZXlatScoreServices().meetingScoreCapped(itemCode, performance, athleteNo, nAthlon, elecHand)
        : place;
    // A score has to reach its limit, while a place has to match exactly. With limits of 1000, 900
    // and 800, a score of 950 misses gold and gives "Silver".
    const auto matches = [&](int wanted) { return byScore ? value >= wanted : value == wanted; };
    // The order from gold to bronze matters for scores, since 1000 reaches the lower limits too. A
    // medal that is switched off is passed over, so without gold that score gives "Silver".
    if (cm.CHECKGOLD == 1 && matches(cm.POINTGOLD))
        return str("Gold");
    if (cm.CHECKSILVER == 1 && matches(cm.POINTSILVER))
        return str("Silver");
    if (cm.CHECKBRONZE == 1 && matches(cm.POINTBRONZE))
        return str("Bronze");
    return {};
}

QString ZMedalsExcludedTeams()
{
    QString teams;
    ZQuery query = ZQryViewCreate(str("select TEAMNO from TEAM where MEETINGNO=:MEETINGNO and EXCLUDE_MEDALS=:X"),
                                  false, false);
    query->setParam(str("MEETINGNO"), cm.nMeetNo);
    query->setParam(str("X"), str("X"));
    if (ZQryOpen(*query, true)) {
        // Team numbers are joined with full stops, for example "3.17.20"; a meeting without
        // excluded teams gives an empty text.
        for (query->first(); !query->eof(); query->next())
            addJoined(teams, str("."), query->asString(str("TEAMNO")));
        ZQryClose(*query);
    }
    ZQryFree(query);
    return teams;
}

// Has to run before ZPlacePointsOf is used, and is paired with one ZPointsFree. A second call does
// not nest: it reports an error and keeps the query that is there.
void ZPointsCreate()
{
    if (s_qryPlacePoint) {
        ZError(4241, str("_qryPlacePoint already created"));
        return;
    }
    s_qryPlacePoint = ZQryViewCreate(str("select POINT, RELAY from PLACEPOINT ") + CR
                                         + str(" where MEETINGNO = :nMeeting ") + CR + str("   and LEAGUE = :nLeague ")
                                         + CR + str("   and PLACE = :nPlace "),
                                     false, false);
}

void ZPointsFree()
{
    if (!s_qryPlacePoint) {
        ZError(4242, str("_qryPlacePoint already freed"));
        return;
    }
    ZQryFree(s_qryPlacePoint);
    // With the pointer cleared, ZPointsExists gives false and ZPointsCreate can be called again.
    s_qryPlacePoint = nullptr;
}

bool ZPointsExists() { return static_cast<bool>(s_qryPlacePoint); }

// Adds up the points of one participation in steps: deduction for a status, value of a failed
// standard, points for the place, and bonus for a new record. Several early returns stop after the
// steps that apply.
double ZPlacePointsOf(int competition, int place, int shareCount, const QString& itemCode,
                      const QString& excludeFlag, const QString& performance, int status)
{
    // Each status from 1 up ends here, a wider rule than isDisqualifying uses for medals. With
    // DISQ_DEDUCT_POINTS 2 the result is -2; with 0 it is 0.
    if (status >= 1)
        return cm.DISQ_DEDUCT_POINTS > 0 ? -static_cast<double>(cm.DISQ_DEDUCT_POINTS) : 0.0;

    Points4 points = 0;
    if (!ZPerfIsZero(performance)) {
        // The last standard the performance fails sets the value; they are not added.
        for (const auto& [set, bonus] : bonusesOf(cm.sFailStdBonuses)) {
            // A standard without a mark for the item is skipped. A result below 1 means worse than
            // the standard, so equalling it does not count as a failure.
            if (!ZPerfIsZero(ZMainRecord(set, itemCode))
                && ZRecordCompareSet(performance, str("0"), itemCode, set) < 1)
                points = toPoints4(bonus);
        }
    }
    // A negative value for a failed standard is final: with -1 the athlete gets -1 and nothing for
    // the place. Without a place there is nothing to look up either.
    if (points < 0 || place == 0)
        return points / 10000.0;
    // Tested only when place points are really needed, so participations settled above do not
    // require the query.
    if (!s_qryPlacePoint) {
        ZError(1111, str("Call ZPointsCreate before opening tblParticipation"));
        return points / 10000.0;
    }
    // An excluded participation gets no place points and no record bonus, but keeps the value set
    // by a failed standard.
    if (excludeFlag == str("X"))
        return points / 10000.0;

    // shareCount is the number of others on the same place. It is used only when the meeting
    // shares points; otherwise each of them gets the full points of the place.
    const int covered = cm.SHAREPLACEPOINTS == 1 ? shareCount : 0;
    const bool relay = ZItemIsRelay(itemCode);
    TZQuery& query = *s_qryPlacePoint;
    // Two athletes on place 2 have shareCount 1, so places 2 and 3 are added. With 5 and 4 points
    // that makes 90000 in ten-thousandths, and halved below it is 4.5 for each.
    for (int q = place; q <= place + covered; ++q) {
        query.setParam(str("nMeeting"), cm.nMeetNo);
        query.setParam(str("nLeague"), competition);
        query.setParam(str("nPlace"), q);
        if (!ZQryOpen(query, true))
            continue;
        query.first();
        if (!query.eof()) {
            const QString field = relay ? str("RELAY") : str("POINT");
            // A place without a row adds nothing but still counts in the division. If place 2 has
            // 1 point and place 3 has no row, two athletes sharing place 2 get 0.5 each.
            points += toPoints4(query.value(field).toDouble());
        }
        ZQryClose(query);
    }
    // The share is rounded to four decimals: 10 points over three places is 100000 / 3, stored as
    // 33333 and returned as 3.3333.
    if (covered > 0)
        points = static_cast<Points4>(std::nearbyint(static_cast<double>(points) / (covered + 1)));

    // The record bonus is for the winner and is added after the division, so athletes sharing
    // first place each get it in full. Only a better mark (2) earns it, not an equal one, and the
    // bonuses of several sets add up.
    if (place == 1) {
        for (const auto& [set, bonus] : bonusesOf(cm.sRecordSetBonuses)) {
            if (ZRecordCompareSet(performance, str("0"), itemCode, set) == 2)
                points += toPoints4(bonus);
        }
    }
    return points / 10000.0;
}

namespace {

// The error lines of one competition's place points.
void checkCompetition(int competition, QStringList& lines)
{
    const QString prefix =
        competition == 0 ? QString() : str("Competiton ") + QString::number(competition) + str(": ");
    // League 99 is the one table that the competitions use together. It gives way to 0 in a
    // meeting without competitions, and to the competition's own number when each has its own
    // table.
    int key = 99;
    if (cm.HAS_LEAGUES == 0)
        key = 0;
    else if (cm.COMP_PLACEPOINTS_HAS_SETS == 1)
        key = competition;

    struct Row {
        int place;
        double point;
        double relay;
    };
    // The rows are copied first, so the query is closed before the checks and each row can be
    // compared with the one before it.
    std::vector<Row> rows;
    ZQuery query = ZQryViewCreate(str("select PLACE, POINT, RELAY from PLACEPOINT") + CR
                                      + str(" where MEETINGNO=:MEETINGNO and LEAGUE=:LEAGUE") + CR
                                      + str(" order by PLACE"),
                                  false, false);
    query->setParam(str("MEETINGNO"), cm.nMeetNo);
    query->setParam(str("LEAGUE"), key);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next())
            rows.push_back({query->asInt(str("PLACE")), query->value(str("POINT")).toDouble(),
                            query->value(str("RELAY")).toDouble()});
        ZQryClose(*query);
    }
    ZQryFree(query);

    for (const Row& row : rows) {
        // A place is reported only when both columns are zero; points for single athletes alone,
        // or for relays alone, are accepted.
        if (row.point == 0 && row.relay == 0)
            lines << prefix + str("No points were entered for place ") + QString::number(row.place);
    }
    // Two passes keep the messages grouped: first the lines about athletes' points, then those
    // about relays.
    for (const bool relay : {false, true}) {
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const double value = relay ? rows[i].relay : rows[i].point;
            const double previous = relay ? rows[i - 1].relay : rows[i - 1].point;
            // Points may stay level but not rise: 5 for place 1 and 6 for place 2 gives a line, 5
            // and 5 does not. The comparison is with the row before, even when a place number is
            // left out.
            if (value > previous)
                lines << prefix + str("The ") + (relay ? str("relay-") : QString()) + str(" points for place ")
                        + QString::number(rows[i].place) + str(" (") + QString::number(value)
                        + str(") may not be more ") + str(" than the points for the previous place") + str(" (")
                        + QString::number(previous) + str(")");
        }
    }
}

}  // namespace

QStringList ZPlacePointErrors(int competition)
{
    QStringList lines;
    // Without separate tables there is one to check, and its lines carry no competition prefix,
    // whatever competition was asked for.
    if (cm.COMP_PLACEPOINTS_HAS_SETS == 0) {
        checkCompetition(0, lines);
    } else if (competition > 0) {
        checkCompetition(competition, lines);
    } else {
        const fb::Params meeting{{str("MEETINGNO"), cm.nMeetNo}};
        // A competition that has teams but no rows in PLACEPOINT is looked for apart, since
        // checkCompetition finds nothing to say about an empty table. The range 1 to 98 leaves out
        // the two numbers with a meaning of their own, 0 and 99.
        ZQuery query = ZQryViewCreate(str("select distinct t.LEAGUE from TEAM t") + CR
                                          + str(" where t.MEETINGNO=:MEETINGNO and t.LEAGUE between 1 and 98") + CR
                                          + str("   and not exists (select 1 from PLACEPOINT p") + CR
                                          + str("     where p.MEETINGNO=t.MEETINGNO and p.LEAGUE=t.LEAGUE)") + CR
                                          + str(" order by t.LEAGUE"),
                                      false, false);
        query->setParams(meeting);
        if (ZQryOpen(*query, true)) {
            for (query->first(); !query->eof(); query->next())
                lines << str("The PlacePoints for Competition ") + query->asString(str("LEAGUE"))
                        + str(" is not defined yet");
            ZQryClose(*query);
        }
        ZQryFree(query);
        // The numbers are gathered and the query is freed before the checks start, because
        // checkCompetition opens a query of its own for each competition.
        std::vector<int> leagues;
        query = ZQryViewCreate(
            str("select distinct LEAGUE from TEAM where MEETINGNO=:MEETINGNO and LEAGUE > 0 order by LEAGUE"), false,
            false);
        query->setParams(meeting);
        if (ZQryOpen(*query, true)) {
            for (query->first(); !query->eof(); query->next())
                leagues.push_back(query->asInt(str("LEAGUE")));
            ZQryClose(*query);
        }
        ZQryFree(query);
        for (const int league : leagues)
            checkCompetition(league, lines);
    }
    return lines;
}

// True means that the caller may go on: the points are in order, are not used, or the user chose
// to continue. False means that there are errors and nobody accepted them.
bool ZCheckPlacePoints(bool showErrors, int competition, bool warningOnly)
{
    // When neither athletes nor teams are scored by place, the table is not used and its errors do
    // not matter.
    if (cm.ATHLETESCOREBASIS != 1 && cm.TEAMSCOREBASIS != 1)
        return true;
    const QStringList lines = ZPlacePointErrors(competition);
    if (lines.isEmpty())
        return true;
    // Lets a caller ask for the state without showing a window.
    if (!showErrors)
        return false;
    const QString title = str("Errors in PlacePoints");
    const QString message = str("There are errors in the PlacePoints.") + CR
        + str("You edit this on the main screen at \"During:\",") + CR + str("under \"Settings: Winners\".");
    // A warning offers no choice, so the errors still give false after it is shown. In the other
    // case the user's answer to the question is the result.
    if (warningOnly) {
        ZPopupStlWarning(title, message, lines);
        return false;
    }
    return ZPopupStlSure(title, message + CR + CR + str("Continue nevertheless"), lines);
}

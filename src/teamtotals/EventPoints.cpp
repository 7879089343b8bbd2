// Team totals by event points: the collection of placed final performances, the totals per group, the
// sums per team and split with shared places, and the CSV, HTML and XML files per competition.
#include "teamtotals/EventPoints.h"

#include "db/UnitOfWork.h"
#include "db/ZDbUdfs.h"
#include "frame/ZDataSet.h"
#include "frame/ZDelimStr.h"
#include "frame/ZFileWriters.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "frame/Zprogres.h"
#include "frame/Zstring.h"
#include "items/ItemTypes.h"
#include "items/PerfTexts.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/RecordsMedalsPoints.h"
#include "score/meeting/MeetingScore.h"
#include "teamtotals/CompLoop.h"
#include "teamtotals/TeamTotalsDb.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
QString num(int value) { return QString::number(value); }

const QStringList kSplitNames{str("LEAGUE"), str("GENDER"), str("AGE"), str("SENIORITY"), str("T_OR_F")};

// One printed row of the sums: a team in a split with its total and place.
struct SumRow {
    int teamNo = 0;
    QString abrv;
    QString name;
    int league = 0;
    QString total;  // to two decimals, as stored
    int place = 0;
};

// One team's sum in one split before it is placed.
struct Sum {
    int teamNo = 0;
    QString abrv;
    QString name;
    QStringList splitValues;  // in the order of the split list
    int league = 0;
    double points = 0;
};

// The place points of the place-points query, created for the collection and freed after it.
class PlacePointsScope {
public:
    PlacePointsScope() { ZPointsCreate(); }
    ~PlacePointsScope() { ZPointsFree(); }
    PlacePointsScope(const PlacePointsScope&) = delete;
    PlacePointsScope& operator=(const PlacePointsScope&) = delete;
};

// The score of a placed performance as the result lists show it: 0 for a described event or an item
// the meeting's score set does not define.
int eventScore(int eventNo, const QString& item, const QString& performance, int athleteNo, int nAthlon, int partNo)
{
    const int described = ZSqlNRecs(str("select count(*) as NRECS from EVENTDSCR \r where MEETINGNO=:MEETINGNO"
                                        "   and EVENTNO=:EVENTNO"),
                                    {{str("MEETINGNO"), cm.nMeetNo}, {str("EVENTNO"), eventNo}});
    if (described > 0 || !ZMeetingItemIsDefined(item, nAthlon))
        return 0;
    return ZMeetingScoreCapped(item, performance, athleteNo, nAthlon, ZXlatPartElecHand(partNo));
}

// The value of a split field of a group row.
QString splitValue(const QString& name, int league, const QString& gender, int age, const QString& seniority,
                   const QString& tOrF)
{
    if (name == str("LEAGUE"))
        return num(league);
    if (name == str("GENDER"))
        return gender;
    if (name == str("AGE"))
        return num(age);
    if (name == str("SENIORITY"))
        return seniority;
    return tOrF;
}

// Sorts the sums as the database orders them: per split (numbers as numbers), best total first; equal
// totals by team name and number, so that the files are the same at every run.
void orderSums(std::vector<Sum>& sums, const QStringList& list)
{
    std::stable_sort(sums.begin(), sums.end(), [&](const Sum& a, const Sum& b) {
        for (int i = 0; i < list.size(); ++i) {
            const QString& x = a.splitValues.at(i);
            const QString& y = b.splitValues.at(i);
            if (x == y)
                continue;
            if (list.at(i) == str("LEAGUE") || list.at(i) == str("AGE"))
                return x.toInt() < y.toInt();
            return x < y;
        }
        const qint64 ha = std::llround(a.points * 100.0);
        const qint64 hb = std::llround(b.points * 100.0);
        if (ha != hb)
            return ha > hb;
        if (a.name != b.name)
            return a.name < b.name;
        return a.teamNo < b.teamNo;
    });
}

// Writes the sums of the split list into T_SCORETOTALS_SUM with places (equal totals in hundredths share
// a place; the next total takes the place after all that share). Inside the unit.
void writeSums(std::vector<Sum>& sums, const QStringList& list)
{
    orderSums(sums, list);
    const fb::Params meeting{{str("MEETINGNO"), cm.nMeetNo}};
    db::exec(str("delete from T_SCORETOTALS_SUM where ") + teamtotals::meetingTeamsFilter(), meeting);
    QString columns;
    QString values;
    for (const QString& name : list) {
        columns += str(",") + name;
        values += str(",:") + name;
    }
    db::RowUpdate insert(str("insert into T_SCORETOTALS_SUM\r( TEAMNO, TEAM_ABRV, TEAM_NAME") + columns
                         + str(",TOTAL_POINT,PLACE)values\r(:TEAMNO,:TEAM_ABRV,:TEAM_NAME") + values
                         + str(",:TOTAL_POINT,:PLACE)"));
    QString previousKey;
    qint64 previousTotal = 0;
    int place = 0;
    int sharing = 0;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const Sum& s = sums[i];
        const QString key = str("#") + s.splitValues.join(str("#"));
        const qint64 hundredths = std::llround(s.points * 100.0);
        if (i == 0 || key != previousKey) {
            place = 1;
            sharing = 0;
        } else if (hundredths == previousTotal) {
            ++sharing;
        } else {
            place += sharing + 1;
            sharing = 0;
        }
        previousKey = key;
        previousTotal = hundredths;
        fb::Params params{{str("TEAMNO"), s.teamNo},
                          {str("TEAM_ABRV"), s.abrv},
                          {str("TEAM_NAME"), s.name},
                          {str("TOTAL_POINT"), QString::number(double(hundredths) / 100.0, 'f', 2)},
                          {str("PLACE"), place}};
        for (int k = 0; k < list.size(); ++k)
            params.set(list.at(k), s.splitValues.at(k));
        if (insert.run(params) != 1) {
            ZError(7769, str("Not 1 row affected\rT_SCORETOTALS_SUM"));
            throw db::Abort{};
        }
    }
}

// One row of T_SCORETOTALS: a run of rows with the same group key, and its total.
struct GroupTotal {
    int league = 0;
    QString abrv;
    QString name;
    int teamNo = 0;
    QString gender;
    int age = 0;
    QString seniority;
    QString tOrF;
    double total = 0;
};

// The collection of placed final performances, read under the wait window; none (after its warning)
// when fewer than two are placed or the read failed.
std::optional<fb::Query> collect()
{
    QString sql = str("select  t.LEAGUE, t.TEAMNO, t.TEAMABRV, t.TEAMNAME, \r"
                      "        a.N_ATHLON, a.GENDER, a.AGE, \r"
                      "        e.ITEMCODE, e.EXCLUDEPOINTS, p.EVENTNO, p.PERFORMANCE, \r"
                      "        p.ATHLETENO, p.DISQ_STATUS, p.WIND_SPEED, \r"
                      "        p.PARTNO, p.PLACE, p.PLACESHARECOUNT \r"
                      " from TEAM t, ATHLETE a, PARTICIPATE p, MYEVENT e \r"
                      "where (e.MEETINGNO = :MEETINGNO) \r");
    const QString masters = ZMastersItemFilter(str("e."), 1);
    if (!masters.isEmpty())
        sql += masters + CR;
    sql += str("  and ( (not e.EXCLUDEPOINTS='X') or (e.EXCLUDEPOINTS is null) ) \r"
               "  and (  ( e.N_ATHLON=0) or (e.ITEMCODE like 'NTH%')  ) \r"
               "  and (e.EVENTNO = p.EVENTNO) \r"
               "  and (p.PLACE > 0) \r"
               "  and (p.ATHLETENO = a.ATHLETENO) \r"
               "  and (a.TEAMNO = t.TEAMNO) \r"
               " order by t.LEAGUE, t.TEAMNO, a.GENDER, a.AGE, e.ITEMCODE, p.PLACE ");
    std::optional<fb::Query> q;
    {
        TWaiterScope waiter(str("Collect data"));
        q = teamtotals::readRows(sql, {{str("MEETINGNO"), cm.nMeetNo}});
    }
    if (!q)
        return std::nullopt;
    const int count = q->recordCount();
    if (count == 0) {
        ZWarning(str("There are no Athletes Placed in Finals yet"));
        return std::nullopt;
    }
    if (count == 1) {
        ZWarning(str("There is only one value to sum for team\rThe TeamTotal report do not work\r"
                     "correctly for only one value to sum"));
        return std::nullopt;
    }
    return q;
}

// The totals per group of the collection, in its order, and the sums per team and split, worked out under
// the progress window, one step per row.
void totalGroups(const fb::Query& q, const QStringList& list, std::vector<GroupTotal>& groups, std::vector<Sum>& sums)
{
    const int basis = cm.TEAMSCOREBASIS;
    const int places = cm.TEAMSCOREPLACES;
    // Decided once: every basis but 1 and 2 sums the best scores of each group.
    const bool scoreList = ZTeamScoreBasisInvalid(basis);
    PlacePointsScope placePoints;
    TProgressScope progress(str("Collecting all totals"), QString(), q.recordCount(), 1, false);

    float total = 0;
    QStringList scores;
    const std::vector<std::vector<QVariant>>& data = q.rows();
    const auto at = [&](std::size_t row, const char* field) { return data[row].at(std::size_t(q.fieldIndex(str(field)))); };
    const auto keyOf = [&](std::size_t row) {
        const QString gender = at(row, "GENDER").toString().trimmed() == str("M") ? str("Male") : str("Female");
        return num(at(row, "LEAGUE").toInt()) + str("#") + num(at(row, "TEAMNO").toInt()) + str("#") + gender
            + str("#") + ZIntToStrZeros(at(row, "AGE").toInt(), 2) + str("#")
            + (ZItemFieldOrTrack(at(row, "ITEMCODE").toString().trimmed()) == str("T") ? str("Track")
                                                                                    : str("Field"));
    };
    for (std::size_t r = 0; r < data.size(); ++r) {
        const QString item = at(r, "ITEMCODE").toString().trimmed();
        const int place = at(r, "PLACE").toInt();
        const int league = at(r, "LEAGUE").toInt();
        if (basis == 1) {
            const double points = ZPlacePointsOf(cm.COMP_PLACEPOINTS_HAS_SETS == 1 ? league : 0, place,
                                                 at(r, "PLACESHARECOUNT").toInt(), item,
                                                 at(r, "EXCLUDEPOINTS").toString().trimmed(),
                                                 at(r, "PERFORMANCE").toString(), at(r, "DISQ_STATUS").toInt());
            total = float((double(total) * 10000.0 + std::nearbyint(points * 10000.0)) / 10000.0);
        } else {
            const int score = eventScore(at(r, "EVENTNO").toInt(), item, at(r, "PERFORMANCE").toString(),
                                         at(r, "ATHLETENO").toInt(), at(r, "N_ATHLON").toInt(), at(r, "PARTNO").toInt());
            if (scoreList)
                scores << ZIntToStrZeros(score, 4);
            else if (basis == 2 && places >= place)
                total += float(score);
        }
        ZProgressInc();
        if (r + 1 < data.size() && keyOf(r + 1) == keyOf(r))
            continue;

        // The end of a group: its best scores, then one row.
        if (scoreList) {
            std::sort(scores.begin(), scores.end());
            const int first = std::max(int(scores.size()) - places + 1, 1);
            for (int i = first; i <= int(scores.size()); ++i)
                total += float(scores.at(i - 1).toInt());
        }
        GroupTotal group;
        group.league = league;
        group.abrv = at(r, "TEAMABRV").toString();
        group.name = at(r, "TEAMNAME").toString();
        group.teamNo = at(r, "TEAMNO").toInt();
        group.gender = at(r, "GENDER").toString().trimmed() == str("M") ? str("Male") : str("Female");
        group.age = at(r, "AGE").toInt();
        group.seniority = ZItemJuniorSenior(item, cm.OLDERSTARTAGE);
        group.tOrF = ZItemFieldOrTrack(item) == str("T") ? str("Track") : str("Field");
        group.total = double(total);
        groups.push_back(group);

        QStringList values;
        for (const QString& field : list)
            values << splitValue(field, league, group.gender, group.age, group.seniority, group.tOrF);
        auto it = std::find_if(sums.begin(), sums.end(), [&](const Sum& s) {
            return s.teamNo == group.teamNo && s.splitValues == values;
        });
        if (it == sums.end()) {
            sums.push_back({group.teamNo, group.abrv, group.name, values, league, 0});
            it = sums.end() - 1;
        }
        it->points += group.total;
        scores.clear();
        total = 0;
    }
}

// The collection and the totals per group, worked out with their windows before the unit of work, which
// processes no events; the unit then writes the totals and the placed sums of the meeting, which are read
// back into rows. False when fewer than two performances are placed or the unit failed.
bool calculate(const TEvtpntsSplits& splits, std::vector<SumRow>* rows)
{
    if (!ZTeamScoreBasisDefined(cm.TEAMSCOREBASIS, 2))
        return false;
    const QStringList list = ZEvtpntsSplitList(splits);
    const std::optional<fb::Query> collection = collect();
    if (!collection)
        return false;
    std::vector<GroupTotal> groups;
    std::vector<Sum> sums;
    totalGroups(*collection, list, groups, sums);

    const auto body = [&] {
        teamtotals::lockMeeting();
        const fb::Params meeting{{str("MEETINGNO"), cm.nMeetNo}};
        db::exec(str("delete from T_SCORETOTALS where ") + teamtotals::meetingTeamsFilter(), meeting);
        db::RowUpdate insert(str("insert into T_SCORETOTALS (\rLEAGUE,TEAM_ABRV,TEAM_NAME,TEAMNO,GENDER,AGE,SENIORITY,"
                                 "T_OR_F,POINTS\r)values(\r:nLeague,:sTeamAbrv,:sTeamName,:nTeam,:sGender,\r"
                                 ":nAge,:sSeniority,:sTorF,:nTotal)"));
        for (const GroupTotal& group : groups)
            insert.run({{str("nLeague"), group.league},
                        {str("sTeamAbrv"), group.abrv},
                        {str("sTeamName"), group.name},
                        {str("nTeam"), group.teamNo},
                        {str("sGender"), group.gender},
                        {str("nAge"), group.age},
                        {str("sSeniority"), group.seniority},
                        {str("sTorF"), group.tOrF},
                        {str("nTotal"), group.total}});
        writeSums(sums, list);

        if (rows) {
            fb::Query read = db::select(ZEvtpntsSumSelect(list, 0, 0), meeting);
            for (read.first(); !read.eof(); read.next()) {
                SumRow row;
                row.teamNo = read.asInt(str("TEAMNO"));
                row.abrv = read.asString(str("TEAM_ABRV"));
                row.name = read.asString(str("TEAM_NAME"));
                row.league = read.isNull(str("LEAGUE")) ? 0 : read.asString(str("LEAGUE")).toInt();
                row.total = read.asString(str("TOTAL_POINT"));
                row.place = read.asInt(str("PLACE"));
                rows->push_back(row);
            }
        }
    };
    return db::inOneTransaction(body, str("The team totals could not be calculated"));
}

// The state of one print run, kept for the loop's step.
struct PrintState {
    int kind = 1;
    QString fileName;
    QString printed;
    TEvtpntsSplits splits;
    std::vector<SumRow> rows;
};

void printComp(PrintState& state, int n)
{
    if (state.kind < 1 || state.kind > 3) {
        ZError(209376, str("Invalid option"));
        return;
    }
    const int limit = state.kind == 2 ? 12 : 0;
    ZMemDataSet data(str("TeamTotals"), {{str("PLACE"), ZDataSet::FieldKind::Integer},
                                         {str("TOTAL_POINT"), ZDataSet::FieldKind::Float},
                                         {str("TEAM_NAME"), ZDataSet::FieldKind::Text},
                                         {str("TEAM_ABRV"), ZDataSet::FieldKind::Text}});
    for (const SumRow& row : state.rows) {
        if (n != 0 && row.league != n)
            continue;
        if (limit != 0 && row.place > limit)
            continue;
        data.appendRow({num(row.place), row.total, row.name, row.abrv});
    }
    const QString headers = str("Place,Total,Team,TeamAbrv");
    const QString fields = str("PLACE,TOTAL_POINT,TEAM_NAME,TEAM_ABRV");
    const QString fileName = ZCompFileName(state.fileName, n);
    ZAddDelim(state.printed, str(","), num(n));
    if (state.kind == 2)
        ZHtmlWriteQry(QString(), QString(), headers, fields, fileName, data, false);
    else if (state.kind == 1)
        ZCsvWriteQry(fileName, data, headers, fields, false, str("TEAM_NAME,TEAM_ABRV"));
    else
        ZXmlWriteQry(fileName, str("TeamTotals"), str("Meeting"), cm.DESCRIPTION, str("Teams"), str("Team"), data,
                     headers, fields);
}

}  // namespace

QStringList ZEvtpntsSplitList(const TEvtpntsSplits& splits)
{
    QStringList list;
    const bool flags[] = {splits.league, splits.gender, splits.age, splits.seniority, splits.tOrF};
    for (int i = 0; i < 5; ++i) {
        if (flags[i])
            list << kSplitNames.at(i);
    }
    return list;
}

QString ZEvtpntsTitle(const QStringList& list)
{
    QString title = str("Team Totals ");
    if (list.isEmpty())
        return title;
    title += str(": ordered by ");
    for (const QString& name : list) {
        QString display = name;
        if (name == str("LEAGUE"))
            display = str("CompNo");
        else if (name == str("GENDER"))
            display = str("Gender");
        else if (name == str("AGE"))
            display = str("Age");
        else if (name == str("SENIORITY"))
            display = str("Seniority");
        else if (name == str("T_OR_F"))
            display = str("Track-or-Field");
        else
            ZError(2299, str("Unkown field"));
        title += display + str(",");
    }
    return title;
}

QString ZEvtpntsSumSelect(const QStringList& list, int competition, int placeLimit)
{
    QString placeholders;
    for (const QString& name : kSplitNames) {
        if (list.contains(name))
            continue;
        placeholders += name == str("AGE") ? str(" 0  as AGE, ") : str(" ''  as ") + name + str(", ");
    }
    const QString s = list.join(str(","));
    const QString c = s.isEmpty() ? QString() : str(",");
    // The work table holds every meeting's sums: only the current meeting's teams are read.
    QString where = str(" where ") + teamtotals::meetingTeamsFilter() + CR;
    if (competition != 0)
        where += str("   and LEAGUE=") + num(competition) + CR;
    if (placeLimit != 0)
        where += str("   and  PLACE<=") + num(placeLimit) + CR;
    return str("select ") + placeholders + s + c + str("PLACE,TOTAL_POINT,TEAMNO,TEAM_ABRV,TEAM_NAME") + CR
        + str(" from T_SCORETOTALS_SUM ") + CR + where + str(" order by ") + s + c
        + str("TOTAL_POINT descending, TEAM_NAME, TEAMNO");
}

QString ZMastersItemFilter(const QString& prefix, int mastersChoice)
{
    if (cm.HAS_MASTERS_ITEMS != 1)
        return QString();
    return str("and   cast( substring(") + prefix + str("ITEMCODE from 12 for 2) as smallint )")
        + (mastersChoice == 2 ? str(">34") : str("<35"));
}

bool ZEvtpntsCalculate(const TEvtpntsSplits& splits) { return calculate(splits, nullptr); }

bool ZEvtpntsPrintTeamTotals(const QString& fileName, int kind, QString& printed)
{
    PrintState state;
    state.kind = kind;
    state.fileName = fileName;
    state.splits.league = cm.HAS_LEAGUES == 1;
    if (kind < 1 || kind > 3) {
        // These splits have no print layout: the print step refuses them after the calculation.
        state.splits.gender = true;
        state.splits.seniority = true;
        state.splits.tOrF = true;
    }
    if (!calculate(state.splits, &state.rows))
        return false;
    printed.clear();
    ZCompLoopEvtpnts(str("Print TeamTotals"), [&state](int n) { printComp(state, n); });
    printed = state.printed;
    return true;
}

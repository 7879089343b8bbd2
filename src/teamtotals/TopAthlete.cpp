// Team totals by top athletes: scoring, compulsory and rest selection, the age basis with its swaps, the
// rules text, team sums, places and averages, and the per-competition output.
#include "teamtotals/TopAthlete.h"

#include "db/UnitOfWork.h"
#include "frame/ZDataSet.h"
#include "frame/ZDelimStr.h"
#include "frame/ZFileWriters.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "frame/Zprogres.h"
#include "items/ItemTypes.h"
#include "model/MeetingGlobals.h"
#include "score/meeting/MeetingScore.h"
#include "teamtotals/TeamTotalsDb.h"
#include "frame/Zstring.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {
QString num(int value) { return QString::number(value); }
// The English or the Afrikaans text.
QString tr2(bool afrikaans, const char* english, const char* afrikaansText)
{
    return afrikaans ? str(afrikaansText) : str(english);
}

// The position of a code in this list, counted from 1, is the slot of its count in
// TOP_ATH_MIN_PARTS: HDL is slot 5, MID slot 10. Reordering or removing a code would make counts
// that are already stored be read for other groups. The eleven codes match the eleven places that
// ZTopAthPadMinParts fills for basis 3.
const QString kSaveOrder3 = str("SHD;LOD;RDR;STP;HDL;JMP;THR;REL;L_S;MID;WLK");
const QString kSaveOrder4 = str("TRK;FLD");

// One scored performance of the run, as it is stored in T_TOPATHLETE.
struct Perf {
    // A running number from 1 in the order of reading, given by calculate() and written as
    // DUMMYNO.
    int dummy = 0;
    int partNo = 0;
    int athleteNo = 0;
    int eventNo = 0;
    int teamNo = 0;
    QString gender;
    int age = 0;
    int score = 0;
    // What the group means depends on the score basis: an item group on 3, TRK or FLD on 4 and 5,
    // the athlete's gender on 6.
    QString group;
    // The selection code: 0 not counted, 1 compulsory, 2 taken from the rest, 3 swapped in, -4
    // swapped out. Positive codes count towards the team's sum, so a new code must get its sign
    // with that in mind.
    int used = 0;
    int perfRank = 0;
    // Working rank of order(), which sets it anew on each call; 0 means that the performance was
    // left out of that pass. What store() writes is the rank of the last pass.
    int rank = 0;
    // This rank and the next two are set by rankBy() on the age basis and stay 0 on the other
    // bases.
    int ageRank = 0;
    int groupRank = 0;
    int allRank = 0;
};

struct Team {
    QString name;
    QString abrv;
    int league = 0;
};

// One row of T_TOPATHMINPARTS.
struct MinPartsRow {
    QString group;
    int count = 0;
    QString name;
    // The slot of the count in TOP_ATH_MIN_PARTS, whereas edit is the position in the list shown
    // to the user. Both are 0 on the gender basis, which has one number for both groups.
    int save = 0;
    int edit = 0;
};

// One row of T_TOPATHLETE_QR: a team's counted sum per competition and gender.
struct QrRow {
    int league = 0;
    QString gender;
    int teamNo = 0;
    int score = 0;
    int used = 0;
    int place = 0;
};

// One competition's selection: the performances and what is known of the meeting's teams. The selection
// reads on the read transaction and works in memory, where its windows and warnings may show; store()
// alone writes, inside a unit of work that shows nothing.
class Run {
public:
    // Keeps references to the settings and the log, so both must outlive the Run, and what is
    // written to log reaches the caller's list directly.
    Run(const TTopAthDefsForComp& defs, bool afrikaans, QStringList& log) : defs(defs), afrikaans(afrikaans), log(log)
    {
    }

    bool calculate();
    bool order(int task);
    void markCompulsory();
    void markRest();
    void minPartsFill();
    bool agesSwitchAths();
    std::vector<TTopscorTeamSum> teamSums();
    // Inside a unit: holds the meeting and writes the work tables of what was selected.
    void store();

    const TTopAthDefsForComp& defs;
    bool afrikaans;
    QStringList& log;
    std::vector<Perf> perfs;
    QHash<int, Team> teams;
    std::map<QString, int> minParts;  // compulsory count per item group
    // Set when calculate() found nothing because of a fault it has reported already.
    bool reported = false;

private:
    bool split() const { return defs.TOP_ATH_SPLIT_GENDER == 1; }
    void rankPerAthlete();
    void tagAges(int perAge);
    // Without the gender split the gender argument is ignored and the whole team matches;
    // agesSwitchAths() then passes an empty gender.
    bool sameTeam(const Perf& p, int team, const QString& gender) const
    {
        return p.teamNo == team && (!split() || p.gender == gender);
    }
    bool rankBy(int task);
    void takeRest(int team, const QString& name, const QString& gender, int count);
    int countUsed(int team, const QString& gender, const QString& group) const;
    void swapOne(const QString& from, const QString& to, int team, int perAge, const QStringList& ages,
                 const QString& gender, const QString& name);
    // Sorts pointers to the chosen performances by the key and writes 1-based ranks that restart where
    // the run key changes.
    template <typename Less, typename Key, typename Set>
    static void rankRuns(std::vector<Perf*>& rows, Less less, Key key, Set set)
    {
        // The sort is stable, so rows that less() holds equal stay in the order of perfs, which
        // calculate() reads by PARTNO. That makes the choice between equal scores repeatable.
        std::stable_sort(rows.begin(), rows.end(), [&](const Perf* a, const Perf* b) { return less(*a, *b); });
        QString previous;
        int rank = 0;
        // Compares each key with the one before it, so less() must bring equal keys together. Keys
        // A, A, B give ranks 1, 2, 1. Equal scores within a run still get different ranks, so a
        // limit of n marks at most n performances.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QString k = key(*rows[i]);
            rank = (i == 0 || k != previous) ? 1 : rank + 1;
            previous = k;
            set(*rows[i], rank);
        }
    }
    QString teamKey(const Perf& p) const { return num(p.teamNo) + (split() ? p.gender : QString()); }
    // Orders by team and, with the split, by gender. Two performances of the same team give false
    // both ways, which is how the callers see that they must go on to the next sort field.
    bool teamLess(const Perf& a, const Perf& b) const
    {
        if (a.teamNo != b.teamNo)
            return a.teamNo < b.teamNo;
        if (split() && a.gender != b.gender)
            return a.gender < b.gender;
        return false;
    }

    // Left unset on the age basis, which does not call minPartsFill(); store() then leaves
    // T_TOPATHMINPARTS as it is. An optional is used because a filled but empty list would still
    // have to clear the table.
    std::optional<std::vector<MinPartsRow>> m_minPartsRows;  // set when the groups' minimums were filled
    // Filled by teamSums(). When that was not called or found nothing, the list is empty and
    // store() leaves T_TOPATHLETE_QR untouched.
    std::vector<QrRow> m_qrRows;                            // the team sums to write
};

// Reads the placed final performances, scores each one and ranks them per athlete. False has two
// meanings: with reported set, a fault was shown already; without it, there was simply nothing to
// score and the caller has to say so.
bool Run::calculate()
{
    perfs.clear();
    reported = false;
    const int basis = defs.TOP_ATH_SCORE_BASIS;
    if (basis < 3 || basis > 6) {
        // Every performance would land in a group left over from another; nothing is scored.
        ZError(41414, str("New Top Athlete Categories"));
        reported = true;
        return false;
    }
    // Takes the teams of the whole meeting, not just of the chosen competition, so that names and
    // leagues can later be looked up by team number without another read.
    const auto teamRows = teamtotals::readRows(
        str("select TEAMNO, TEAMNAME, TEAMABRV, LEAGUE from TEAM where MEETINGNO = :MEETINGNO"),
        {{str("MEETINGNO"), cm.nMeetNo}});
    if (!teamRows) {
        reported = true;
        return false;
    }
    teams.clear();
    for (const auto& row : teamRows->rows())
        teams.insert(row.at(0).toInt(), Team{row.at(1).toString(), row.at(2).toString(), row.at(3).toInt()});

    // Events with N_ATHLON other than 0 take part only when their item code starts with NTH. PLACE
    // > 0 leaves out performances that have not been placed.
    QString sql = str(" select a.ATHLETENO, a.GENDER, e.EVENTNO, e.C_AGE, e.ITEMCODE, \r"
                      "        e.N_ATHLON, t.TEAMNO, p.PARTNO, p.PERFORMANCE, \r"
                      "        x.ELECHAND \r"
                      "   from TEAM t, ATHLETE a, PARTICIPATE p, MYEVENT e, PROGRAM x \r"
                      "  where (e.MEETINGNO = :MEETINGNO) \r"
                      "    and ( (e.N_ATHLON=0) or (e.ITEMCODE like 'NTH%') ) \r"
                      "    and (e.EVENTNO = p.EVENTNO) \r"
                      "    and (p.PLACE > 0) \r"
                      "    and (p.ATHLETENO = a.ATHLETENO) \r"
                      "    and (t.TEAMNO = a.TEAMNO) \r");
    fb::Params params{{str("MEETINGNO"), cm.nMeetNo}};
    // A LEAGUE of 0 stands for all competitions together, so the condition is then left out.
    if (defs.LEAGUE != 0) {
        sql += str("    and (t.LEAGUE = :LEAGUE) \r");
        params.set(str("LEAGUE"), defs.LEAGUE);
    }
    // Joins the final's PROGRAM row with heat 0, which supplies ELECHAND for the score. The order
    // by PARTNO fixes the reading order that the later stable sorts fall back on for equal scores.
    sql += str("    and (x.EVENTNO=p.EVENTNO) \r    and (x.ROUND='F') \r    and (x.HEATNO=0) \r  order by p.PARTNO");
    const auto found = teamtotals::readRows(sql, params);
    if (!found) {
        reported = true;
        return false;
    }
    const fb::Query& rows = *found;
    // No rows is not a fault: reported stays false, and runSelection() gives the warning.
    if (rows.isEmpty())
        return false;
    {
        TProgressScope progress(str("Calculating all scores"), QString(), rows.recordCount(), 7, false);
        int dummy = 0;
        for (const auto& row : rows.rows()) {
            Perf p;
            p.dummy = ++dummy;
            p.athleteNo = row.at(0).toInt();
            p.gender = row.at(1).toString().trimmed();
            p.eventNo = row.at(2).toInt();
            // C_AGE is text; text that is not a number becomes 0. swapOne() converts its ages the
            // same way, so both sides of that comparison agree.
            p.age = row.at(3).toString().trimmed().toInt();
            const QString item = row.at(4).toString().trimmed();
            const int nAthlon = row.at(5).toInt();
            p.teamNo = row.at(6).toInt();
            p.partNo = row.at(7).toInt();
            const QString performance = row.at(8).toString();
            const int elecHand = row.at(9).toInt();
            p.group = ZTopAthItemGroup(basis, item, p.gender);
            p.score = ZMeetingScoreCapped(item, performance, p.athleteNo, nAthlon, elecHand);
            perfs.push_back(p);
            ZProgressInc();
        }
    }
    if (perfs.empty())
        return false;
    // Must come before order(), which uses perfRank to apply the limit of performances per
    // athlete.
    rankPerAthlete();
    return true;
}

// Each performance's rank among its athlete's performances, best score first; equal scores keep the
// order in which they were read.
void Run::rankPerAthlete()
{
    // The pointers lead into perfs, so only this list is reordered. They hold as long as perfs is
    // not added to or cleared, which nothing does between the ranking and the last mark.
    std::vector<Perf*> all;
    for (Perf& p : perfs)
        all.push_back(&p);
    TProgressScope progress(str("Order Performances per Atlete"), QString(), int(all.size()), 1, false);
    rankRuns(
        all,
        [](const Perf& a, const Perf& b) {
            return a.athleteNo != b.athleteNo ? a.athleteNo < b.athleteNo : a.score > b.score;
        },
        [](const Perf& p) { return num(p.athleteNo); },
        [](Perf& p, int rank) {
            p.perfRank = rank;
            ZProgressInc();
        });
}

// Ranks performances by score within each team, for task 0 per item group and for task 1 over what
// is still unused. Task 1 therefore has to follow markCompulsory(), and each task has to be
// followed by its own mark before the ranks are set again.
bool Run::order(int task)
{
    if (task != 0 && task != 1) {
        ZError(207043, str("Unknown ordering task"));
        return false;
    }
    // Without this reset, ranks of the group pass would survive on performances that the rest pass
    // leaves out, and markRest() would overwrite their code 1 with 2.
    for (Perf& p : perfs)
        p.rank = 0;
    const int maximum = defs.TOP_ATH_MAX_ATH_PARTS;
    std::vector<Perf*> rows;
    for (Perf& p : perfs) {
        // With a maximum of 3, an athlete's fourth best performance is left out of both passes and
        // keeps rank 0, so it can be neither compulsory nor rest. A maximum of 0 sets no limit.
        if (maximum > 0 && p.perfRank > maximum)
            continue;
        // What was taken as compulsory may not be taken a second time as rest.
        if (task == 1 && p.used != 0)
            continue;
        rows.push_back(&p);
    }
    if (rows.empty()) {
        ZWarning(str("No performances to collect"));
        return false;
    }
    TProgressScope progress(str("Ordering ") + (task == 0 ? str("Groups") : str("Rest")), QString(),
                            int(rows.size()), 7, false);
    rankRuns(
        rows,
        [&](const Perf& a, const Perf& b) {
            // Different teams are settled here; the fields below are compared only within one
            // team, so that each team forms one block for the ranks.
            if (teamLess(a, b) || teamLess(b, a))
                return teamLess(a, b);
            if (task == 0 && a.group != b.group)
                return a.group < b.group;
            return a.score > b.score;
        },
        [&](const Perf& p) { return teamKey(p) + (task == 0 ? p.group : QString()); },
        [](Perf& p, int rank) { p.rank = rank; });
    return true;
}

// Relies on the ranks of order(0) and on minParts. With a minimum of 2 for HDL, each team's
// hurdles ranked 1 and 2 get code 1. A group with fewer performances than its minimum just yields
// fewer; nothing is filled up from other groups.
void Run::markCompulsory()
{
    for (Perf& p : perfs) {
        // Looks up with find, because the index operator would add a missing group to the map. A
        // group without an entry has no compulsory performances, but they can still be taken as
        // rest.
        const auto it = minParts.find(p.group);
        if (it != minParts.end() && p.rank > 0 && p.rank <= it->second)
            p.used = 1;
    }
}

// Relies on the ranks of order(1), where only unused performances have a rank above 0. As ranks
// start at 1, a setting of 0 marks nothing.
void Run::markRest()
{
    for (Perf& p : perfs) {
        if (p.rank > 0 && p.rank <= defs.TOP_ATH_REST_PARTS)
            p.used = 2;
    }
}

// Translates the settings into one minimum per group code, once as the map that markCompulsory()
// looks in and once as the rows that store() writes. The codes must equal those that
// ZTopAthItemGroup() gives, or the minimum has no effect.
void Run::minPartsFill()
{
    minParts.clear();
    const int basis = defs.TOP_ATH_SCORE_BASIS;
    struct Row {
        QString group;
        QString count;
        QString name;
        int save = 0;
        int edit = 0;
    };
    std::vector<Row> rows;
    // On the gender basis the group is the athlete's gender, so the codes are M and F and both get
    // the same minimum.
    if (basis == 6) {
        rows.push_back({str("M"), num(defs.TOP_ATH_GENDERS_PARTS), str("X"), 0, 0});
        rows.push_back({str("F"), num(defs.TOP_ATH_GENDERS_PARTS), str("X"), 0, 0});
    } else if (basis == 5) {
        rows.push_back({str("TRK"), ZDelimElement(defs.TOP_ATH_MIN_PARTS, str(";"), 1), str("X"), 0, 0});
        rows.push_back({str("FLD"), ZDelimElement(defs.TOP_ATH_MIN_PARTS, str(";"), 2), str("X"), 0, 0});
    } else if (basis == 3 || basis == 4) {
        const TTopAthGroupCodes codes = ZTopAthGroupCodes(basis, afrikaans);
        // Padding gives each group a slot to read, even when the stored text is blank or shorter
        // than the list of codes.
        const QString text = ZTopAthPadMinParts(defs.TOP_ATH_MIN_PARTS, basis);
        const QStringList codeList = codes.codes.split(QLatin1Char(';'));
        const QStringList nameList = codes.names.split(QLatin1Char(';'));
        for (int i = 1; i <= codeList.size(); ++i) {
            const QString& code = codeList.at(i - 1);
            // The codes are listed in display order, but the counts are stored in save order. On
            // basis 3 MID is second in the list and has slot 10, so its row gets the tenth count,
            // save 10 and edit 2.
            const int s = ZTopAthSaveOrder(basis, code);
            if (s == 0) {
                ZError(37208, str("The save-order for ") + code + str(" is 0"));
                continue;
            }
            rows.push_back({code, ZDelimElement(text, str(";"), s), nameList.value(i - 1), s, i});
        }
    } else {
        ZError(536752, str("Invalid cm.ScoreBasis: ") + num(basis));
    }
    m_minPartsRows.emplace();
    for (const Row& row : rows) {
        // Text that is not a number becomes 0, which makes nothing compulsory for that group.
        const int count = row.count.trimmed().toInt();
        m_minPartsRows->push_back({row.group, count, row.name, row.save, row.edit});
        minParts[row.group] = count;
    }
}

// ---------------------------------------------------------------------------------------------
// The age basis

bool Run::rankBy(int task)
{
    if (task < 0 || task > 2) {
        ZError(69289, str("New rank"));
        return false;
    }
    if (perfs.empty()) {
        ZWarning(str("No performances to collect"));
        return false;
    }
    std::vector<Perf*> rows;
    for (Perf& p : perfs)
        rows.push_back(&p);
    TProgressScope progress(str("Ordering ") + (task == 0 ? str("Age") : str("ItemGroup")), QString(),
                            int(rows.size()), 7, false);
    rankRuns(
        rows,
        [&](const Perf& a, const Perf& b) {
            if (teamLess(a, b) || teamLess(b, a))
                return teamLess(a, b);
            if (task == 0 && a.age != b.age)
                return a.age < b.age;
            if (task == 2 && a.group != b.group)
                return a.group < b.group;
            return a.score > b.score;
        },
        [&](const Perf& p) {
            QString key = teamKey(p);
            if (task == 2)
                key += p.group;
            // The age is padded to two digits so that neighbouring keys stay different. Without
            // the split and the padding, team 1 with age 12 and team 11 with age 2 would both give
            // "112", and the ranks would run on from one team into the next.
            if (task == 0)
                key += QStringLiteral("%1").arg(p.age, 2, 10, QLatin1Char('0'));
            return key;
        },
        [task](Perf& p, int rank) {
            if (task == 0)
                p.ageRank = rank;
            else if (task == 1)
                p.allRank = rank;
            else
                p.groupRank = rank;
        });
    return true;
}

// Marks the team's best unused performances with code 2, up to count. It needs the ranks of
// rankBy(1) and must follow tagAges(), since it skips what the ages have taken. With a count of 5
// and three unused performances it marks the three and logs a shortage of 2.
void Run::takeRest(int team, const QString& name, const QString& gender, int count)
{
    std::vector<Perf*> rows;
    for (Perf& p : perfs) {
        if (sameTeam(p, team, gender) && p.used == 0)
            rows.push_back(&p);
    }
    // allRank was given within the same team by falling score, so the lowest rank is the best
    // score.
    std::stable_sort(rows.begin(), rows.end(), [](const Perf* a, const Perf* b) { return a->allRank < b->allRank; });
    int marked = 0;
    for (Perf* p : rows) {
        if (marked >= count)
            break;
        p->used = 2;
        ++marked;
    }
    if (marked < count) {
        log << name + str(" ") + gender
                + (afrikaans ? str(": Daar was n tekort van ") + num(count - marked) + str(" van pogings.")
                             : str(": There was a shortage of ") + num(count - marked) + str(" of performances"));
    }
}

int Run::countUsed(int team, const QString& gender, const QString& group) const
{
    // Codes 1, 2 and 3 count; a performance that was swapped out has -4 and drops out.
    return int(std::count_if(perfs.begin(), perfs.end(), [&](const Perf& p) {
        return sameTeam(p, team, gender) && p.group == group && p.used > 0;
    }));
}

// Makes at most one swap: one counted performance of group from makes way for an unused one of
// group to. Each age offers at most one pair, and of these the pair that costs the team the fewest
// points is taken. The number of counted performances stays the same.
void Run::swapOne(const QString& from, const QString& to, int team, int perAge, const QStringList& ages,
                  const QString& gender, const QString& name)
{
    struct Candidate {
        Perf* low;
        Perf* high;
    };
    std::vector<Candidate> candidates;
    for (const QString& g : ages) {
        const int age = g.trimmed().toInt();
        const int n = int(std::count_if(perfs.begin(), perfs.end(), [&](const Perf& p) {
            return sameTeam(p, team, gender) && (p.used == 1 || p.used == 2) && p.age == age;
        }));
        // An age with fewer counted performances than it needs may not give one up; it is logged
        // and passed over.
        if (n < perAge) {
            log << (afrikaans ? str("==Tekort== ") + name + str(" ouderdom=") + g + str(" ") + gender
                              : str("==Shortage= ") + name + str(" age=") + g + str(" ") + gender);
            continue;
        }
        // The lowest counted performance of the group given up in this age; equal scores keep their order.
        Perf* low = nullptr;
        // Looks for the cheapest performance to give up. One that was itself swapped in has code 3
        // and is not considered, so an earlier swap is not undone.
        for (Perf& p : perfs) {
            if (sameTeam(p, team, gender) && p.age == age && (p.used == 1 || p.used == 2) && p.group == from
                && (!low || p.score < low->score))
                low = &p;
        }
        if (!low) {
            log << name + str("(") + num(team) + str(")  ") + from + CR
                    + tr2(afrikaans, "Could not find the lowest score!", "Kon nie die laagste punt kry nie!");
            continue;
        }
        // The best performance not counted of the group wanted: of any age when this age has more than
        // it needs, else of this age, so that the age keeps its count.
        Perf* high = nullptr;
        for (Perf& p : perfs) {
            // Code 0 also shuts out what was swapped out before (-4). If an age needs 3 and has 4,
            // the replacement may come from another age, as 3 remain; if it has exactly 3, the
            // replacement must be of the same age.
            if (sameTeam(p, team, gender) && p.used == 0 && p.group == to && (n > perAge || p.age == age)
                && (!high || p.score > high->score))
                high = &p;
        }
        if (high)
            candidates.push_back({low, high});
    }
    // Nothing is changed here, so the team stays short of the group; the log line is what tells
    // the user.
    if (candidates.empty()) {
        log << (afrikaans ? name + str(" ") + gender + str(" van ") + from + str(" na ") + to
                                + str(": niks beskikbaar om te ruil nie")
                          : name + str(" ") + gender + str(" from ") + from + str(" to ") + to
                                + str(": nothing available to swop"));
        return;
    }
    // Starting from the first pair means that chosen points to a candidate even if no loss is
    // below the starting value.
    const Candidate* chosen = &candidates.front();
    int best = 9999;
    for (const Candidate& c : candidates) {
        // The loss is what the team's sum drops by, and it is negative when the swap gains points.
        // Pairs of 700 for 650 and 600 for 580 lose 50 and 20, so the second is taken. On equal
        // losses the earlier age in the list stays.
        const int loss = c.low->score - c.high->score;
        if (loss < best) {
            best = loss;
            chosen = &c;
        }
    }
    // The codes differ from 0 and from 1 and 2 so that the report can show the swap and later
    // calls leave both performances alone.
    chosen->low->used = -4;
    chosen->high->used = 3;
    const QString lowScore = num(chosen->low->score);
    const QString highScore = num(chosen->high->score);
    log << (afrikaans ? str("Geruil: ") + name + str(" ") + gender + str(" van ") + from + str("(") + lowScore
                            + str(") na ") + to + str("(") + highScore + str(")")
                      : str("Swopped: ") + name + str(" ") + gender + str(" from ") + from + str("(") + lowScore
                            + str(") to ") + to + str("(") + highScore + str(")"));
}

// Each team (and gender) counts its best perAge performances of every age class.
void Run::tagAges(int perAge)
{
    TWaiterScope waiter(str("Tagging Ages"), str("This may take a minute or two"));
    for (Perf& p : perfs) {
        // Works only after rankBy(0): an age rank still at 0 would pass this test and be marked.
        // With ranks from 1, a perAge of 0 marks nothing.
        if (p.ageRank <= perAge)
            p.used = 1;
    }
}

// The selection of the age basis: the best of each age, then the rest, then swaps between track
// and field until the required numbers are met or no swap is left to make. The order matters,
// because the performances taken as rest also count towards the track and field numbers.
bool Run::agesSwitchAths()
{
    log.clear();
    log << QString();
    log << tr2(afrikaans, "============== Adjustments made for Track- and Field- requirements",
               "============== Aanpassings gemaak vir Baan- en Veld- vereistes.");
    // Remembers the length of the heading, so that the end can tell whether a shortage or swap was
    // logged.
    const int heading = int(log.size());
    const QStringList ages = ZTopscorAgesList();
    const QString parts = defs.TOP_ATH_AGES_PARTS;
    // The setting holds three numbers: per age, track, field. "3;10;8" asks for 3 from each age,
    // at least 10 track and at least 8 field performances. A part that is not a number becomes 0
    // and asks for nothing.
    const int perAge = ZDelimElement(parts, str(";"), 1).trimmed().toInt();
    const int track = ZDelimElement(parts, str(";"), 2).trimmed().toInt();
    const int field = ZDelimElement(parts, str(";"), 3).trimmed().toInt();

    // The three rankings must be complete before anything is marked; tagAges() reads the first and
    // takeRest() the second.
    if (!rankBy(0) || !rankBy(1) || !rankBy(2))
        return false;
    tagAges(perAge);

    // Each team (and gender) in the order of the distinct select.
    std::vector<std::pair<int, QString>> groups;
    // Collects each team once or, with the split, once per gender, so that the requirements are
    // applied to each of them separately. Sorting afterwards puts the log in the order of team
    // number.
    for (const Perf& p : perfs) {
        const std::pair<int, QString> key{p.teamNo, split() ? p.gender : QString()};
        if (std::find(groups.begin(), groups.end(), key) == groups.end())
            groups.push_back(key);
    }
    std::sort(groups.begin(), groups.end());
    for (const auto& [team, gender] : groups) {
        const QString name = teams.value(team).name;
        // Has to come before the counting below, or performances of the rest would be missing from
        // the track and field numbers and needless swaps would follow.
        if (defs.TOP_ATH_REST_PARTS > 0)
            takeRest(team, name, gender, defs.TOP_ATH_REST_PARTS);
        const int t = countUsed(team, gender, str("TRK"));
        const int f = countUsed(team, gender, str("FLD"));
        // Requiring 10 track performances with 8 counted calls for two swaps; when enough are
        // counted, the difference is 0 or less and the loop does not run. A call that finds no
        // pair is not repeated beyond this number.
        for (int i = 0; i < track - t; ++i)
            swapOne(str("FLD"), str("TRK"), team, perAge, ages, gender, name);
        for (int i = 0; i < field - f; ++i)
            swapOne(str("TRK"), str("FLD"), team, perAge, ages, gender, name);
    }
    if (log.size() == heading) {
        log << tr2(afrikaans, "No adjustments was required after ages to",
                   "Geen aanpassings was nodig na die ouderdomme om");
        log << tr2(afrikaans, "comply with track and field requirements.",
                   "aan die baan en veld vereistes te voldoen nie.");
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Storing and summing

void Run::store()
{
    // The lock comes before the first delete, so that a second run on the meeting cannot mix its
    // rows with these.
    teamtotals::lockMeeting();
    const fb::Params meeting{{str("MEETINGNO"), cm.nMeetNo}};
    // Clears the rows of this meeting's teams whatever their competition, so after a run the table
    // holds just the performances of that run for the meeting.
    db::exec(str("delete from T_TOPATHLETE where ") + teamtotals::meetingTeamsFilter(), meeting);
    db::RowUpdate insert(
        str("insert into T_TOPATHLETE (  DUMMYNO, PARTNO, ATHLETENO, EVENTNO, \r"
            " TEAMNO, GENDER, AGE, SCORE, ITEMGROUP, USEDCODE, PERF_RANK_FOR_ATH, \r"
            " RANK, T_AGE_RANK, T_GROUP_RANK, T_ALL_RANK ) values ( \r"
            " :nDummy, :nPart, :nAthlete, :nEvent, \r"
            " :nTeam, :sGender, :nAge, :nScore, :sGroup, :nUsed, :nPerfRank, \r"
            " :nRank, :nAgeRank, :nGroupRank, :nAllRank )"));
    for (const Perf& p : perfs) {
        const int rows = insert.run({{str("nDummy"), p.dummy},
                                     {str("nPart"), p.partNo},
                                     {str("nAthlete"), p.athleteNo},
                                     {str("nEvent"), p.eventNo},
                                     {str("nTeam"), p.teamNo},
                                     {str("sGender"), p.gender},
                                     {str("nAge"), p.age},
                                     {str("nScore"), p.score},
                                     {str("sGroup"), p.group},
                                     {str("nUsed"), p.used},
                                     {str("nPerfRank"), p.perfRank},
                                     {str("nRank"), p.rank},
                                     {str("nAgeRank"), p.ageRank},
                                     {str("nGroupRank"), p.groupRank},
                                     {str("nAllRank"), p.allRank}});
        // Leaves the unit at once, so that no further rows or tables are written after an insert
        // that did not take.
        if (rows != 1) {
            ZError(7769, str("Not 1 row affected but ") + num(rows) + CR + str("T_TOPATHLETE"));
            throw db::Abort{};
        }
    }

    // The delete has no condition: the table holds the minimums of the last run that filled them,
    // not one set per meeting.
    if (m_minPartsRows) {
        db::exec(str("delete from T_TOPATHMINPARTS"));
        for (const MinPartsRow& row : *m_minPartsRows) {
            db::exec(str("insert into T_TOPATHMINPARTS \r"
                         "( ITEMGROUP,  MIN_PARTS,  DESCRIPTION,  SAVE_ORDER,  EDIT_ORDER) \r"
                         " values (:ITEMGROUP, :MIN_PARTS, :DESCRIPTION, :SAVE_ORDER, :EDIT_ORDER)"),
                     {{str("ITEMGROUP"), row.group},
                      {str("MIN_PARTS"), row.count},
                      {str("DESCRIPTION"), row.name},
                      {str("SAVE_ORDER"), row.save},
                      {str("EDIT_ORDER"), row.edit}});
        }
    }

    if (m_qrRows.empty())
        return;
    // The rows carry no team number or meeting, so those of the current meeting are found through
    // the team's name and abbreviation.
    db::exec(str("delete from T_TOPATHLETE_QR q where exists (select 1 from TEAM t where t.MEETINGNO = :MEETINGNO"
                 " and t.TEAMNAME = q.TEAMNAME and t.TEAMABRV = q.TEAMABRV)"),
             meeting);
    db::RowUpdate insertQr(
        str("insert into T_TOPATHLETE_QR (DUMMYNO,LEAGUE,GENDER,PLACE,TEAMNAME,TEAMABRV,SCORE,N_USED) values \r"
            "(:DUMMYNO, :LEAGUE, :GENDER, :PLACE, :TEAMNAME, :TEAMABRV, :SCORE, :N_USED)"));
    for (const QrRow& row : m_qrRows) {
        // Read anew for each row, because every row needs a number of its own.
        const fb::Query next = db::select(str("select NEXT_NO from GEN_NEXT_GLOBAL_NO"));
        const Team team = teams.value(row.teamNo);
        insertQr.run({{str("DUMMYNO"), next.asInt(str("NEXT_NO"))},
                      {str("LEAGUE"), row.league},
                      {str("GENDER"), row.gender},
                      {str("PLACE"), row.place},
                      {str("TEAMNAME"), team.name},
                      {str("TEAMABRV"), team.abrv},
                      {str("SCORE"), row.score},
                      {str("N_USED"), row.used}});
    }
}

// Sums the counted performances per competition, gender and team for the work table, then folds
// these into one sum per team for the output. It must run after the marking and before store(),
// which writes the rows collected here.
std::vector<TTopscorTeamSum> Run::teamSums()
{
    m_qrRows.clear();
    std::vector<QrRow>& sums = m_qrRows;
    for (const Perf& p : perfs) {
        // Leaves out unused performances (0) and those swapped out (-4).
        if (p.used <= 0)
            continue;
        // The league comes from the team and not from the settings, since a run over all
        // competitions has LEAGUE 0 there.
        const int league = teams.value(p.teamNo).league;
        auto it = std::find_if(sums.begin(), sums.end(), [&](const QrRow& s) {
            return s.league == league && s.gender == p.gender && s.teamNo == p.teamNo;
        });
        if (it == sums.end()) {
            sums.push_back({league, p.gender, p.teamNo, 0, 0, 0});
            // The iterator is set again because push_back may move the rows and make the old one
            // invalid.
            it = sums.end() - 1;
        }
        it->score += p.score;
        ++it->used;
    }
    if (sums.empty()) {
        ZWarning(str("No performances available"));
        return {};
    }
    // Competition and gender come first because the places below restart where either changes. The
    // team number settles equal scores, so that the order is fixed.
    std::stable_sort(sums.begin(), sums.end(), [&](const QrRow& a, const QrRow& b) {
        if (a.league != b.league)
            return a.league < b.league;
        if (a.gender != b.gender)
            return a.gender < b.gender;
        if (a.score != b.score)
            return a.score > b.score;
        return a.teamNo < b.teamNo;
    });
    // The place restarts with each competition and gender.
    for (std::size_t i = 0; i < sums.size(); ++i) {
        // Places here are not shared: scores 50, 50, 40 get 1, 2, 3. ZTopscorPlacesAndAverages(),
        // which works on the printed totals, gives 1, 1, 3 for the same scores.
        const bool restart = i == 0 || sums[i].league != sums[i - 1].league || sums[i].gender != sums[i - 1].gender;
        sums[i].place = restart ? 1 : sums[i - 1].place + 1;
    }

    // The per-team totals over both genders, kept apart by team number even where names agree.
    std::vector<TTopscorTeamSum> teamSums;
    // A team with 1200 from 4 performances by women and 1500 from 5 by men becomes one entry with
    // 2700 from 9.
    for (const QrRow& s : sums) {
        auto it = std::find_if(teamSums.begin(), teamSums.end(),
                               [&](const TTopscorTeamSum& t) { return t.teamNo == s.teamNo; });
        if (it == teamSums.end()) {
            const Team team = teams.value(s.teamNo);
            teamSums.push_back({s.teamNo, team.name, team.abrv, 0, 0});
            it = teamSums.end() - 1;
        }
        it->score += s.score;
        it->used += s.used;
    }
    // The falling order by score is what ZTopscorPlacesAndAverages() expects; name and team number
    // only settle equal scores.
    std::stable_sort(teamSums.begin(), teamSums.end(), [](const TTopscorTeamSum& a, const TTopscorTeamSum& b) {
        if (a.score != b.score)
            return a.score > b.score;
        if (a.teamName != b.teamName)
            return a.teamName < b.teamName;
        return a.teamNo < b.teamNo;
    });
    return teamSums;
}

// The selection, before any unit of work: false when no performance was found (said or reported).
bool runSelection(Run& run)
{
    if (!run.calculate()) {
        if (!run.reported)
            ZWarning(str("No performances to print"));
        return false;
    }
    // The age basis marks and swaps within agesSwitchAths(); the other bases mark in two passes of
    // order().
    if (run.defs.TOP_ATH_SCORE_BASIS == 5) {
        run.agesSwitchAths();
    } else {
        // The minimums have to be there before markCompulsory() looks them up.
        run.minPartsFill();
        if (run.order(0))
            run.markCompulsory();
        // Ranks again after the compulsory performances are marked, so that the ranks from 1
        // upwards fall on the best of what remains.
        if (run.order(1))
            run.markRest();
    }
    // A list of its own is needed, because ZTopscorRulesText() clears the list it is given and
    // would wipe the adjustment log.
    QStringList rules;
    ZTopscorRulesText(rules, run.afrikaans, run.defs);
    // The adjustment log of the age basis is kept ahead of the rules that explain it.
    run.log = run.defs.TOP_ATH_SCORE_BASIS == 5 ? run.log + rules : rules;
    return true;
}

// The state of one print run, kept for the loop's step.
struct PrintState {
    bool afrikaans = false;
    int kind = 1;
    QString fileName;
    QString printed;
    // Set by printComp() once a competition has been stored; a competition that ends earlier
    // leaves the value as it was.
    bool lastResult = false;
};

void writeTeamTotals(const std::vector<TTopscorLine>& lines, int kind, int competition, const QString& fileName)
{
    // Puts the lines into a data set in memory, because the CSV and HTML writers take their rows
    // from one. The headers and the field names below are matched by position and must be changed
    // together.
    ZMemDataSet data(str("TeamTotals"), {{str("PLACE"), ZDataSet::FieldKind::Integer},
                                         {str("TEAMNAME"), ZDataSet::FieldKind::Text},
                                         {str("THE_SCORE"), ZDataSet::FieldKind::Integer},
                                         {str("THE_USED"), ZDataSet::FieldKind::Integer},
                                         {str("AVERAGE"), ZDataSet::FieldKind::Integer}});
    for (const TTopscorLine& line : lines)
        data.appendRow({num(line.place), line.teamName, num(line.score), num(line.used), num(line.average)});
    const QString headers = str("Place,Team,Total,Used,Average");
    const QString fields = str("PLACE,TEAMNAME,THE_SCORE,THE_USED,AVERAGE");
    // Anything but 2 is written as CSV; printComp() has turned away kinds other than 1 and 2
    // before this.
    if (kind == 2) {
        ZHtmlWriteQry(str("Team Totals"), competition == 0 ? str("Overall") : str("Competition ") + num(competition),
                      headers, fields, fileName, data, false);
    } else {
        ZCsvWriteQry(fileName, data, headers, fields, false, str("TEAMNAME"));
    }
}

// One step of the loop over the competitions: select, sum, store, write. The file comes last, so a
// failed unit of work leaves no totals file for numbers that were not stored.
void printComp(PrintState& state, const TTopAthDefsForComp& defs)
{
    const int n = defs.LEAGUE;
    const QString fileName = ZCompFileName(state.fileName, n);
    ZAddDelim(state.printed, str(","), num(n));
    if (state.kind != 1 && state.kind != 2) {
        ZError(288288, str("Invalid option"));
        return;
    }
    // The print shows no log, but the Run needs a list to write to.
    QStringList scratch;
    Run run(defs, state.afrikaans, scratch);
    if (!runSelection(run)) {
        // An HTML request still gets a page that says why there are no totals; for CSV nothing is
        // written.
        if (state.kind == 2)
            // The writer escapes the text and ends its lines itself.
            ZHtmlWriteText(QString(), QString(), str("No performances available yet."), fileName);
        return;
    }
    // Has to precede store(), which writes the sums that this call leaves in the Run.
    const std::vector<TTopscorTeamSum> sums = run.teamSums();
    if (!db::inOneTransaction([&] { run.store(); }, str("The team totals could not be calculated")))
        return;
    state.lastResult = !sums.empty();
    if (sums.empty()) {
        ZError(477309, str("No results"));
        return;
    }
    writeTeamTotals(ZTopscorPlacesAndAverages(sums), state.kind, n, fileName);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Settings texts

QString ZTopAthPadMinParts(const QString& text, int basis)
{
    // Gives 11 places for basis 3 and 2 otherwise: "3" becomes "3;0" on basis 4, and blank text
    // becomes "0;0". Text that already has enough places is returned unchanged, not cut.
    const int places = basis == 3 ? 11 : 2;
    QString padded = text.trimmed().isEmpty() ? str("0") : text;
    while (ZDelimCount(padded, str(";"), true) < places)
        padded += str(";0");
    return padded;
}

// Gives the slot of a group's count, from 1: THR is 7 on basis 3, FLD is 2 on basis 4. 0 means
// that the code has no slot, and callers must test for it before they use it as a position.
int ZTopAthSaveOrder(int basis, const QString& group)
{
    QString order;
    if (basis == 3)
        order = kSaveOrder3;
    else if (basis == 4)
        order = kSaveOrder4;
    else {
        ZError(437282, str("Unkown type"));
        order = str("unknown");
    }
    const QStringList codes = order.split(QLatin1Char(';'));
    const int index = int(codes.indexOf(group));
    return index < 0 ? 0 : index + 1;
}

// Codes and names belong together by position, so both strings need the same number of parts.
// Their order is that of the display, which differs from the save order. On basis 3 four codes of
// the save order, LOD, RDR, STP and WLK, are not offered here.
TTopAthGroupCodes ZTopAthGroupCodes(int basis, bool afrikaans)
{
    if (basis == 3) {
        return {str("SHD;MID;L_S;HDL;REL;JMP;THR"),
                tr2(afrikaans, "Short(<500m);Middle(<2000m);Long(2000m Plus);Hurdles;Relays;Jumps;Throws",
                    "Kort(<500m);Middel(<2000m);Lang(2000m Plus);Hekkies;Aflosse;Spronge;Gooie")};
    }
    if (basis == 4)
        return {str("TRK;FLD"), tr2(afrikaans, "Track;Field", "Baan;Veld")};
    ZError(542100, str("New option"));
    return {str("A;B"), str("A;B")};
}

QString ZTopAthItemGroup(int basis, const QString& itemCode, const QString& gender)
{
    switch (basis) {
    case 3: {
        const QString group = ZItemGroup(itemCode);
        // LOD and STP are not offered as groups of their own but are divided by distance: 1500
        // goes to MID, while 3000 and also exactly 2000 go to L_S.
        if (group == str("LOD") || group == str("STP"))
            return ZItemDistance(itemCode) >= 2000 ? str("L_S") : str("MID");
        return group;
    }
    case 4:
    case 5:
        return ZItemIsField(itemCode) ? str("FLD") : str("TRK");
    case 6:
        return gender;
    // An unknown basis gives an empty group; calculate() refuses such a basis before it gets here.
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------------------------
// Rules text

int ZTopAthMinPartsLines(bool afrikaans, int indent, const TTopAthDefsForComp& defs, QStringList& list)
{
    // Sums the minimums that are listed; ZTopscorRulesText() adds the rest to it for the maximum
    // per team.
    int total = 0;
    const int basis = defs.TOP_ATH_SCORE_BASIS;
    const TTopAthGroupCodes codes = ZTopAthGroupCodes(basis, afrikaans);
    const QStringList codeList = codes.codes.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList nameList = codes.names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (codeList.isEmpty()) {
        ZError(52346, str("No minimum parts collected ever."));
        return total;
    }
    if (codeList.size() != nameList.size()) {
        ZError(478932, str("The number of codes and descriptions differ"));
        return total;
    }
    const QStringList counts = defs.TOP_ATH_MIN_PARTS.split(QLatin1Char(';'));
    // Works on the unpadded setting, so text with too few counts is reported here and gives no
    // lines.
    if (counts.size() < codeList.size()) {
        ZError(492345, str("There is not enough place to save the selected values"));
        return total;
    }
    for (int i = 0; i < codeList.size(); ++i) {
        const int place = ZTopAthSaveOrder(basis, codeList.at(i));
        // The check above is not enough on basis 3: seven counts suffice for its seven codes, but
        // MID needs slot 10 and L_S slot 9. Such a code is reported and skipped, and the others
        // are still listed.
        if (place == 0 || place > counts.size()) {
            ZError(477135, str("There is no place to save that value:\r") + codeList.at(i) + CR
                               + (basis == 3 ? kSaveOrder3 : kSaveOrder4));
            continue;
        }
        const QString count = counts.at(place - 1).trimmed();
        // A group without a minimum gets no line. A 3 in slot 5 gives "3 from Hurdles" and adds 3
        // to the total.
        if (count.isEmpty() || count == str("0"))
            continue;
        total += count.toInt();
        list << QString(indent, QLatin1Char(' ')) + count + (afrikaans ? str(" van ") : str(" from "))
                + nameList.at(i);
    }
    list << QString();
    return total;
}

void ZTopscorRulesText(QStringList& list, bool afrikaans, const TTopAthDefsForComp& defs)
{
    const bool a = afrikaans;
    const int basis = defs.TOP_ATH_SCORE_BASIS;
    // Whatever the caller had in the list is lost, so text to be kept must be held in another
    // list.
    list.clear();
    list << QString();
    list << tr2(a, "   Explanation of \"Code\" (on the detail report) :",
                "   Verduideliking van \"Kode\" (op die detail verslag) :");
    if (basis == 5)
        list << tr2(a, "        1: top scores selected from the compulsory ages.",
                    "        1: beste punte van die verpligte ouderdoms groepe.");
    else
        list << tr2(a, "        1: top scores selected from the compulsory itemgroups.",
                    "        1: beste punte van die verpligte item groepe.");
    list << tr2(a, "        2: top scores from the rest of the performances.", "        2: beste van die res.");
    list << tr2(a, "        0: performances not contributing to the score.",
                "        0: prestasies wat nie bydra tot die span punt nie.");
    if (basis == 5)
        list << tr2(a, "       -4: performances swopped for the Track- or Field-requirements.",
                    "       -4: prestasies wat moes ruil vir Baan- of Veld-groepe.");
    list << QString();
    list << tr2(a, "   Rules for selecting the scores for teams:", "   Die reels vir die berekening van span punte:");

    // The number of compulsory scores, which goes into the maximum per team further down.
    int m = 0;
    if (basis == 5) {
        const QString parts = defs.TOP_ATH_AGES_PARTS;
        list << tr2(a, "Compulsory number of scores per age-group: ", "Verpligte aantal punte per ouderdomsgroep: ")
                + ZDelimElement(parts, str(";"), 1);
        list << tr2(a, "Compulsory number of scores for track items: ", "Verpligte aantal punte vir baan items: ")
                + ZDelimElement(parts, str(";"), 2);
        list << tr2(a, "Compulsory number of scores for field items: ", "Verpligte aantal punte vir veld items: ")
                + ZDelimElement(parts, str(";"), 3);
        list << tr2(a, "The age groups are:", "Die ouderdoms groepe is: ") + ZTopscorAgesText();
        // The age basis ends here: the lines below explain minimums per group, the rest and the
        // limit per athlete, none of which it words this way.
        return;
    }
    if (basis == 6) {
        // The minimum holds for each of the two genders: a setting of 4 makes 8 compulsory and,
        // with 5 from the rest, a maximum of 13.
        m = 2 * defs.TOP_ATH_GENDERS_PARTS;
        list << str("          Minimum ") + num(defs.TOP_ATH_GENDERS_PARTS)
                + tr2(a, " Performances from each Gender.", " prestasies van elke geslag.");
    } else if (basis == 3 || basis == 4) {
        list << tr2(a, "         Compulsory number of scores for itemgroups:", "         Verpligte items vir itemgroepe:");
        m = ZTopAthMinPartsLines(a, 15, defs, list);
    } else {
        ZError(349544, str("Invalid TeamScoreBasis: ") + num(basis));
    }
    const int rest = defs.TOP_ATH_REST_PARTS;
    if (rest > 0)
        list << tr2(a, "          From the rest of the scores: ", "          Van die res van die punte: ") + num(rest);
    list << (a ? str("          Dus word 'n maksimum van ") + num(m + rest) + str(" punte sommeer vir die spanpunt")
               : str("          Therefore, a maximum of ") + num(m + rest) + str(" scores are summed per team"));
    list << QString();
    if (defs.TOP_ATH_MAX_ATH_PARTS > 0)
        list << (a ? str("          Maksimum ") + num(defs.TOP_ATH_MAX_ATH_PARTS) + str(" prestasies per atleet.")
                   : str("          Maximum ") + num(defs.TOP_ATH_MAX_ATH_PARTS) + str(" Performannces per Athlete."));
    list << tr2(a, "   To see that athletes adhered to the rules of participation, see the \"detail\" report.",
                "   Om na te gaan of die atlete aan deelname reels voldoen, gebruik die \"detail\" verslag.");
}

// ---------------------------------------------------------------------------------------------
// Ages, selection, places and the print entry

QStringList ZTopscorAgesList()
{
    // Stays empty when the read fails, which readRows() has reported by then. swapOne() then finds
    // no age to swap in, and the rules text shows no ages.
    QStringList ages;
    const auto rows = teamtotals::readRows(
        str("select distinct C_AGE from MYEVENT where MEETINGNO = :MEETINGNO\rand SELECTED='X' order by C_AGE"),
        {{str("MEETINGNO"), cm.nMeetNo}});
    if (rows) {
        for (const auto& row : rows->rows())
            ages << row.at(0).toString().trimmed();
    }
    return ages;
}

QString ZTopscorAgesText() { return ZTopscorAgesList().join(QLatin1Char(',')); }

// Selects and stores without printing. As teamSums() is not called, the rows of T_TOPATHLETE_QR
// stay as they were. The && keeps the unit of work from being opened when the selection found
// nothing.
bool ZTopscorRun(bool afrikaans, QStringList& log, const TTopAthDefsForComp& defs)
{
    Run run(defs, afrikaans, log);
    return runSelection(run)
           && db::inOneTransaction([&] { run.store(); }, str("The team totals could not be calculated"));
}

std::vector<TTopscorLine> ZTopscorPlacesAndAverages(const std::vector<TTopscorTeamSum>& sums)
{
    std::vector<TTopscorLine> lines;
    // Starts above the scores expected, so that the first team does not trip the order check.
    int previous = 999999;
    int place = 0;
    int sharing = 0;
    for (const TTopscorTeamSum& sum : sums) {
        // The places are right only for falling scores. A break in the order is reported, but the
        // lines are still made.
        if (sum.score > previous)
            ZError(535686, str("Expected the teams to be ordered by score:\r") + num(sum.score)
                               + str(" is larger than the previous ") + num(previous));
        // The test for an empty list keeps the first team from sharing a place with the starting
        // value.
        if (!lines.empty() && sum.score == previous) {
            ++sharing;
        } else {
            // Skips as many places as were shared: 90, 80, 80, 70 give 1, 2, 2, 4. At 70 the place
            // is 2 and sharing is 1, so 2 + 1 + 1 makes 4.
            place = place + sharing + 1;
            sharing = 0;
        }
        TTopscorLine line;
        line.place = place;
        line.teamName = sum.teamName;
        line.score = sum.score;
        line.used = sum.used;
        // Rounds to the nearest whole number and, in the default rounding mode, halves to the even
        // one: 5 over 2 gives 2 and 7 over 2 gives 4. No counted performances gives 0 instead of a
        // division by zero.
        line.average = sum.used == 0 ? 0 : int(std::nearbyint(double(sum.score) / double(sum.used)));
        lines.push_back(line);
        previous = sum.score;
    }
    return lines;
}

bool ZTopscorPrintTeamTotals(const QString& fileName, bool afrikaans, int kind, QString& printed)
{
    PrintState state;
    state.afrikaans = afrikaans;
    state.kind = kind;
    state.fileName = fileName;
    // The loop calls printComp() with the settings of one competition at a time, and state carries
    // the list of competitions and the result from one step to the next.
    ZCompLoopTopAth(str("Print TeamTotals"), [&state](TTopAthDefsForComp& defs) { printComp(state, defs); });
    printed = state.printed;
    return state.lastResult;
}

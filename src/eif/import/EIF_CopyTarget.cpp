// Where a new copy of a result file goes, read from the meeting's stored copies, and the note that says why.
#include "eif/import/EIF_CopyTarget.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "eif/import/EIF_CopySetAside.h"
#include "eif/import/EIF_CopyTimesAround.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "frame/Zstring.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <set>

namespace eif {

namespace {

// What the choice reads of each stored copy (storedFactsOf), of the races aliased r, to be followed by a condition.
const QString kCopyFactsColumns = str("select r.RACENO, r.PROGRAM_PROGNO, r.STATUS, r.OLDNO, r.MATCH, r.FILE_NAME, r.FILE_INFO,")
                                  + str(" r.FILE_SIZE, r.C_OVERWRITTEN, iif(r.C_RUN_IN_LANES is null, 1, 0) as LINKING,")
                                  + str(" iif(exists(select 1 from EIF_RANK k where k.RACENO = r.RACENO and k.PLACE > 0")
                                  + str(" and coalesce(k.PERFORMANCE, '') <> ''), 0, 1) as NO_PLACES, r.ASSIGN_ATH_OR_LANE, ")
                                  + setAsideAtSql() + str(" as SET_ASIDE_AT, ") + heldThenSql() + str(" as HELD_THEN,")
                                  + str(" r.RDB$RECORD_VERSION as ROW_VERSION, ") + offJoinedRaceSql() + str(" as OFF_JOINED from EIF_RACE r")
                                  + setAsideMarkJoin();
// The races by their numbers: the meeting's number is compared as a value, not looked up, so that the engine finds them
// by their keys and never walks the meeting's races by the index that begins with it.
const QString kCopyFacts = kCopyFactsColumns + str(" where r.MEETINGNO + 0 = :MEETINGNO and r.RACENO in ") + raceNoSlots();
// The races that may lie on a row: linked there, or unlinked with this program's flags (which keep the row).
const QString kRowCopyFacts = kCopyFactsColumns + str(" where r.MEETINGNO = :MEETINGNO and coalesce(r.MATCH, 0) <> :JOIN and")
                              + str(" (r.PROGRAM_PROGNO = :PROGRAMNO or (coalesce(r.PROGRAM_PROGNO, 0) = 0 and r.OLDNO < 0))");

const QString kSiblingRowsSql = str("select p.PROGRAMNO from PROGRAM p join PROGRAM n on n.EVENTNO = p.EVENTNO")
                                + str(" where n.PROGRAMNO = :PROGRAMNO and p.MEETINGNO = :MEETINGNO and p.PROGRAMNO <> n.PROGRAMNO")
                                + str(" and n.EVENTNO > 0 order by p.PROGRAMNO");

// What two posts of one file share whatever their names: its size, and what its info says of its lines (markFields).
QString fileMark(qint64 size, const QString& info)
{
    return QString::number(size) + QLatin1Char('|') + markFields(info).join(QLatin1Char('|'));
}

// What the choice and its note read of a stored copy.
struct TStoredFacts {
    StoredCopy copy;
    QString fileName;
    int copyNo = 0;
    QString fileInfo;
    qint64 fileSize = -1;
    bool byAthletes = false;  // its keys are athletes (ASSIGN_ATH_OR_LANE), else lanes
    QString mark;             // its file's mark
    bool offJoinedRace = false;  // set aside after it was unlinked from a joined race: it lies there
};

// A row of kCopyFactsColumns, or with kept (what was read of the same version of its row) a row as the reads hold it
// (storedRaceColumns, maybe followed by more), which holds neither its lines nor its mark; what it is to the new copy
// (of its name, the same mark, its joins) is not set.
TStoredFacts storedFactsOf(const std::vector<QVariant>& row, const CopyDigests::RowFacts* kept = nullptr)
{
    TStoredFacts facts;
    StoredCopy& copy = facts.copy;
    copy.raceNo = row.at(0).toInt();
    copy.programNo = row.at(1).toInt();
    copy.status = row.at(2).toInt();
    copy.flags = unpackRaceFlags(row.at(3));
    facts.fileName = row.at(5).toString();
    facts.fileInfo = row.at(6).toString();
    facts.fileSize = row.at(7).isNull() ? -1 : row.at(7).toLongLong();
    facts.copyNo = row.at(8).toInt();
    copy.linking = row.at(9).toInt() == 1;
    facts.byAthletes = row.at(11).toInt() == AssignAthletes;
    if (kept) {
        copy.lineCount = kept->lineCount;
        copy.empty = kept->empty;
        copy.setAsideAt = kept->setAsideAt;
        copy.heldThen = kept->heldThen;
        facts.offJoinedRace = kept->offJoinedRace;
        return facts;
    }
    copy.lineCount = ZEifInfoField(facts.fileInfo, 4).toInt();
    copy.empty = row.at(10).toInt() == 1;
    copy.setAsideAt = row.at(12).toInt();
    copy.heldThen = heldThenOf(row.at(13));
    facts.offJoinedRace = row.at(15).toInt() == 1;
    return facts;
}

// Whether the race lies on a race joined over rows: joined, or set aside off one.
bool isJoined(const std::vector<QVariant>& row, const TStoredFacts& facts) { return row.at(4).toInt() == MatchJoin || facts.offJoinedRace; }

// The copies a new copy is weighed against, read as committed: the copies of its name, the races joined over rows,
// the copies set aside that may be its same bytes (its file's mark), wherever they lie and whatever their name, and
// every copy on the heats its name's copies went to and on the heat its name gives, kept or set aside. Which of them
// count, and why, the gathering says. Each copy's lines as its file gives them are read once, when it is first
// weighed, and kept with the digests; what a heat holds with the operator's edits is read for each new copy.
class TCopies {
public:
    TCopies(StoreReads& reads, const NewCopy& copy)
        : m_reads(reads), m_copy(copy),
          m_lines(copyLines(copy.lines, headerTimes(copy.fileName, copy.fileInfo), fileMark(copy.fileSize, copy.fileInfo))),
          m_digest(FileDigest::of(m_lines)), m_digests(reads.digests() ? *reads.digests() : m_ownDigests),
          m_numbered(std::any_of(m_lines.lines.begin(), m_lines.lines.end(),
                                 [](const CopyLine& line) { return line.placed && !line.number.isEmpty(); }))
    {
    }

    // The new copy's digest, to be kept with its race once it is stored.
    const FileDigest& digest() const { return m_digest; }

    // The copies the gathering counts: those of its name, the races joined over rows, those set aside that may be its
    // same bytes, and every copy on the rows copyRows gives, kept or set aside.
    std::vector<StoredCopy> read(const NameLink& name)
    {
        m_nameRow = name.programNo;
        // The races on the row its name gives are read with their rows first: its copies are mostly there.
        if (name.programNo > 0)
            m_reads.linkedTo(name.programNo);
        std::vector<int> wanted;
        for (const StoredRace& race : m_reads.racesNamed(m_copy.fileName)) {
            wanted.push_back(race.raceNo);
            m_named.insert(race.raceNo);
        }
        for (auto joined = m_reads.joinedRaces().cbegin(); joined != m_reads.joinedRaces().cend(); ++joined)
            wanted.push_back(joined.key());
        // A copy set aside is the new copy's same file only where their marks are one, and their digests do not tell
        // otherwise.
        for (const StoreReads::SetAsideRace& race : m_reads.setAsideRaces(m_copy.fileSize, m_copy.fileInfo)) {
            if (race.size != m_copy.fileSize || markOf(race.raceNo, race.size, race.info) != m_lines.fileMark)
                continue;
            const auto digest = m_digests.byRace.find(race.raceNo);
            if (digest == m_digests.byRace.end() || m_digest.sameFile(digest->second) != std::optional<bool>(false))
                wanted.push_back(race.raceNo);
        }
        readFacts(wanted);
        std::vector<StoredCopy> ofName;
        for (const auto& [raceNo, facts] : m_facts)
            if (facts.copy.ofName)
                ofName.push_back(facts.copy);
        readRows(copyRows(name, ofName));
        return copies();
    }

    // Every copy on the rows, kept or set aside, read too.
    void readRows(const std::vector<int>& rows)
    {
        // The races of rows not read yet in one select: an event's other heats are read together.
        m_reads.readLinked(rows);
        std::vector<int> wanted;
        for (const int row : rows) {
            for (const auto& [raceNo, status] : m_reads.linkedTo(row))
                wanted.push_back(raceNo);
            for (const int raceNo : m_reads.unlinkedFrom(row))
                wanted.push_back(raceNo);
        }
        readFacts(wanted);
    }

    // The copies read so far.
    std::vector<StoredCopy> copies() const
    {
        std::vector<StoredCopy> copies;
        for (const auto& [raceNo, facts] : m_facts)
            copies.push_back(facts.copy);
        return copies;
    }

    // The other heats and final of the event of the name's row.
    std::vector<int> siblingRows(int programNo)
    {
        std::vector<int> rows;
        const fb::Query query(m_reads.transaction(), kSiblingRowsSql, {{str("MEETINGNO"), cm.nMeetNo}, {str("PROGRAMNO"), programNo}});
        for (const std::vector<QVariant>& row : query.rows())
            rows.push_back(row.at(0).toInt());
        return rows;
    }

    const CopyLines& newLines() const { return m_lines; }

    const TStoredFacts& facts(int raceNo) const { return m_facts.at(raceNo); }

    // The new copy weighed against a stored copy; its numbers against the starters of the heat's rows.
    CopyWeighing weigh(const CopyHeat& heat, int raceNo)
    {
        const QString key = QString::number(heat.programNo) + QLatin1Char('|') + joinsKey(heat.joins) + QLatin1Char('|')
                            + QString::number(raceNo);
        const auto known = m_weighed.find(key);
        if (known != m_weighed.end())
            return known->second;
        // The starters tell only of lines that give a number.
        QSet<QString> numbers;
        QSet<QString> otherRounds;
        if (m_numbered) {
            std::vector<int> rows = heat.joins;
            if (heat.programNo > 0)
                rows.push_back(heat.programNo);
            // Another heat of the event is weighed with its other heats, whose starters are read with its own.
            numbers = startersOf(rows, heat.sibling);
            // Without a start time in both files, the starters of the event's other rows are read too: a number
            // that starts there cannot tell the rounds apart.
            if (!(m_lines.start && lines(raceNo).start)) {
                QSet<QString> given;
                for (const CopyLines* copy : std::initializer_list<const CopyLines*>{&m_lines, &lines(raceNo)})
                    for (const CopyLine& line : copy->lines)
                        if (!line.number.isEmpty())
                            given.insert(line.number);
                otherRounds = otherRowsNumbers(rows, given);
            }
        }
        CopyWeighing weighing = weighCopy(lines(raceNo), m_lines, numbers, otherRounds);
        // Their time of day tells the heats apart only where it is the race's own clock time and its round's files show
        // it: asked only where it makes the new copy that race again.
        if (weighing.evidence == CopyEvidence::SameRace && weighing.timesOfDay == CopyWeighing::TimesOfDay::Tell
            && !weighing.sameRaceWithoutTimeOfDay)
            if (const std::optional<CopyWeighing::TimesOfDay> why = untoldTimeOfDay(heat, raceNo))
                weighing = withoutTimeOfDay(weighing, *why);
        return m_weighed[key] = weighing;
    }

    // The line the operator set aside with the copy on the heat that the new copy brings back. A copy that was another
    // heat's race when it was set aside (wrong there) brings back nothing: its lines were no decision on the heat's.
    std::optional<std::size_t> bringsBack(const CopyHeat& heat, int raceNo)
    {
        // Only a line that says what the heat does not hold can be one brought back: a re-save that says what the heat
        // holds brings nothing back, whatever was set aside there.
        auto anew = m_anew.find(heat.held);
        if (anew == m_anew.end())
            anew = m_anew.emplace(heat.held, saidAnew(heldNow(heat), m_lines)).first;
        if (anew->second.lines.empty())
            return std::nullopt;
        const std::optional<std::size_t> line = broughtBackLine(lines(raceNo), heldNow(heat), anew->second, heldThen(heat, raceNo));
        if (line && wrongCopy(raceNo))
            return std::nullopt;
        return line;
    }

    // Whether the copy set aside holds a line against the heat it lies on; one set aside while it waited holds its
    // bytes.
    bool holds(int raceNo)
    {
        const StoredCopy& copy = m_facts.at(raceNo).copy;
        const CopyCount count = countOf({}, copy);
        if (!count.onHeat())
            return true;
        // The races joined over rows are read already.
        if (count.joins.empty())
            readRows({count.programNo});
        const std::optional<CopyHeat> heat = heatCopyLiesOn(copy, copies());
        return !heat || holdsALine(lines(raceNo), heldNow(*heat), heldThen(*heat, raceNo));
    }

    // The line of a stored copy, weighed before, as back in the new copy.
    QString lineAgain(int raceNo, std::size_t line) const
    {
        const auto kept = m_digests.lines.find(raceNo);
        const CopyLines& copy = kept != m_digests.lines.end() ? kept->second : m_stored.at(raceNo);
        return lineAgainText(copy.lines.at(line));
    }

    // Whether the new copy is the same file as the stored copy, told by their digests: the stored copy's lines are
    // read once for as long as its digest is kept.
    bool sameFile(int raceNo)
    {
        if (!m_facts.at(raceNo).copy.sameMark)
            return false;
        auto known = m_digests.byRace.find(raceNo);
        if (known == m_digests.byRace.end())
            known = m_digests.byRace.emplace(raceNo, FileDigest::of(lines(raceNo))).first;
        if (const std::optional<bool> same = m_digest.sameFile(known->second))
            return *same;
        return eif::sameFile(lines(raceNo), m_lines);
    }

private:
    // Whether the copy was set aside where the heat held another race: its lines show another race than the copy the heat
    // held then, as recorded (CopyWeighing::anotherRace); a copy with a line or two read wrong is that race still.
    bool wrongCopy(int raceNo)
    {
        const auto known = m_wrong.find(raceNo);
        if (known != m_wrong.end())
            return known->second;
        bool wrong = false;
        const std::optional<int> recorded = m_facts.at(raceNo).copy.heldThen;
        if (recorded && *recorded > 0) {
            readFacts({*recorded});
            if (m_facts.count(*recorded))
                wrong = weighCopy(lines(*recorded), lines(raceNo)).anotherRace();
        }
        return m_wrong[raceNo] = wrong;
    }

    // Why the time of day of the new copy or of the stored copy on the heat does not tell that heat from the other heats
    // of its event (timeOfDayUntold), over the scheduled times of the event's rows and the copies its other rows keep (a
    // copy set aside there may hold this heat's race, and so its time: only the copies kept there count); none where it
    // tells. A copy of its name left for the operator is weighed as on the row its name gives.
    std::optional<CopyWeighing::TimesOfDay> untoldTimeOfDay(const CopyHeat& heat, int raceNo)
    {
        std::vector<int> own = heat.joins;
        if (heat.programNo > 0)
            own.push_back(heat.programNo);
        if (own.empty() && m_nameRow > 0)
            own.push_back(m_nameRow);
        const HeatRounds rounds = heatRounds(m_reads, own);
        readRows(rounds.others());
        std::vector<KeptTime> kept;
        for (const auto& [other, facts] : m_facts) {
            const CopyCount count = countOf({}, facts.copy);
            if (count.kind != CopyCount::Kind::Kept)
                continue;
            if (const std::optional<qint64> time = timeOfDayOf(headerTimes(facts.fileName, facts.fileInfo)))
                kept.push_back({count.programNo, count.joins, *time});
        }
        const TimesAround around = timesAround(rounds, kept);
        std::optional<CopyWeighing::TimesOfDay> why;
        for (const CopyLines* copy : std::initializer_list<const CopyLines*>{&m_lines, &lines(raceNo)})
            if (const std::optional<qint64> time = copy->timeOfDay())
                why = firstReason(why, timeOfDayUntold(*time, around));
        return why;
    }

    QSet<QString> startersOf(const std::vector<int>& rows, bool withEvent)
    {
        QSet<QString> numbers;
        for (const int row : rows)
            for (const HeatStarter& starter : m_reads.starters(row, withEvent))
                if (!starter.number.isEmpty())
                    numbers.insert(starter.number);
        return numbers;
    }

    // Of the competitor numbers, those whose athletes also start in another row of the rows' events (their other heats
    // and rounds). Read as committed for each new copy, as the starters change between two stores (late entries,
    // re-seeding): the athletes the numbers name, looked up by athlete in the event's heats but the rows' own
    // (HEATPART) and in its entries (PARTICIPATE) where another row is its final, in one statement an event for the
    // numbers not asked before.
    QSet<QString> otherRowsNumbers(const std::vector<int>& rows, const QSet<QString>& numbers)
    {
        std::map<QString, bool>& known = m_otherRounds[joinsKey(rows)];
        // The athletes the numbers name: the rows' own starters, who are the lines of a sound re-save; the meeting's
        // athletes only for a number none of them holds.
        QHash<QString, QList<int>> holders;
        for (const int row : rows)
            for (const HeatStarter& starter : m_reads.starters(row))
                if (!starter.number.isEmpty())
                    holders[starter.number].append(starter.athleteNo);
        std::map<int, QString> asked;  // athlete: the number that names the athlete
        for (const QString& number : numbers) {
            if (known.count(number))
                continue;
            known[number] = false;
            for (const int athlete : holders.contains(number) ? holders.value(number) : m_reads.numbers().holders(number))
                asked[athlete] = number;
        }
        if (!asked.empty()) {
            std::vector<int> athletes;
            for (const auto& [athlete, number] : asked)
                athletes.push_back(athlete);
            std::map<int, std::vector<ProgramRowFacts>> events;
            for (const int row : rows)
                if (const ProgramRowFacts* facts = m_reads.programRow(row); facts && facts->eventNo > 0)
                    events[facts->eventNo].push_back(*facts);
            const QString athleteSlots = numberSlots(str("ATHLETE"));
            for (const auto& [eventNo, own] : events) {
                QString sql = str("select h.ATHLETENO from HEATPART h where h.ATHLETENO in ") + athleteSlots + str(" and h.EVENTNO = :EVENTNO");
                fb::Params ownHeats{{str("EVENTNO"), eventNo}};
                for (std::size_t i = 0; i < own.size(); ++i) {
                    if (own[i].round == QLatin1String("F"))
                        continue;
                    const QString n = QString::number(i + 1);
                    sql += str(" and not (h.ROUND = :ROUND_") + n + str(" and h.HEATNO = :HEATNO_") + n + QLatin1Char(')');
                    ownHeats.set(str("ROUND_") + n, own[i].round).set(str("HEATNO_") + n, own[i].heatNo);
                }
                const std::vector<ProgramRowFacts> ofEvent = m_reads.rowsOfEvent(own.front().programNo);
                const bool otherFinal = std::any_of(ofEvent.begin(), ofEvent.end(), [&](const ProgramRowFacts& row) {
                    return row.round == QLatin1String("F") && std::find(rows.begin(), rows.end(), row.programNo) == rows.end();
                });
                if (otherFinal)
                    sql += str(" union select t.ATHLETENO from PARTICIPATE t where t.ATHLETENO in ") + athleteSlots
                           + str(" and t.EVENTNO = :EVENTNO");
                for (std::size_t from = 0; from < athletes.size(); from += kRaceNoSlots) {
                    fb::Params params = numberSlotValues(str("ATHLETE"), athletes, from);
                    for (const auto& [name, value] : ownHeats.items())
                        params.set(name, value);
                    const fb::Query starting(m_reads.transaction(), sql, params);
                    for (const std::vector<QVariant>& row : starting.rows())
                        known[asked.at(row.at(0).toInt())] = true;
                }
            }
        }
        QSet<QString> others;
        for (const QString& number : numbers)
            if (known.at(number))
                others.insert(number);
        return others;
    }

    // What the heat holds now: its copy that holds it as the operator's edits leave its lines, read once for the new
    // copy; no lines where it keeps none.
    const CopyLines& heldNow(const CopyHeat& heat)
    {
        static const CopyLines none;
        if (heat.held <= 0)
            return none;
        auto held = m_held.find(heat.held);
        if (held == m_held.end())
            held = m_held.emplace(heat.held, editedLines(heat, heat.held)).first;
        return held->second;
    }

    // What the heat held when the operator set the copy aside: the copy recorded then, as its file gives it; where none
    // was recorded (or it is no longer stored), the copies the heat keeps stand for it.
    HeldThen heldThen(const CopyHeat& heat, int raceNo)
    {
        static const CopyLines none;
        const std::optional<int> recorded = m_facts.at(raceNo).copy.heldThen;
        if (recorded && *recorded == 0)
            return {&none};
        if (recorded) {
            readFacts({*recorded});
            if (m_facts.count(*recorded))
                return {&lines(*recorded)};
        }
        return {nullptr, [this, kept = heat.kept] {
                    std::vector<CopyLines> copies;
                    for (const int other : kept)
                        copies.push_back(lines(other));
                    return copies;
                }};
    }

    // The copy on the heat as the operator's edits leave its lines, read as committed.
    CopyLines editedLines(const CopyHeat& heat, int raceNo)
    {
        const std::vector<KeyedLine>& keyed = m_reads.raceLines(raceNo);
        // The heat's starters name the runners of keys the operator set.
        std::vector<HeatStarter> starters;
        if (std::any_of(keyed.begin(), keyed.end(), [](const KeyedLine& line) { return line.facts && line.facts->corrected; })) {
            std::vector<int> rows = heat.joins;
            if (heat.programNo > 0)
                rows.push_back(heat.programNo);
            for (const int row : rows) {
                const std::vector<HeatStarter>& ofRow = m_reads.starters(row);
                starters.insert(starters.end(), ofRow.begin(), ofRow.end());
            }
        }
        return heldLines(keyed, m_facts.at(raceNo).byAthletes, starters);
    }

    // The mark of a stored copy's file, worked out once for as long as the digests are kept and the race's size and info
    // are those it was worked out from.
    const QString& markOf(int raceNo, qint64 size, const QString& info)
    {
        CopyDigests::Mark& known = m_digests.marks[raceNo];
        if (known.mark.isEmpty() || known.size != size || known.info != info)
            known = {size, info, fileMark(size, info)};
        return known.mark;
    }

    static QString joinsKey(const std::vector<int>& joins)
    {
        QStringList rows;
        for (const int row : joins)
            rows << QString::number(row);
        return rows.join(QLatin1Char(','));
    }

    // The copy's lines as its file gives them. They never change where every line keeps the file's facts: those are
    // kept with the digests, for as long as its file's mark is the race's.
    const CopyLines& lines(int raceNo)
    {
        const TStoredFacts& copy = m_facts.at(raceNo);
        const QString& mark = copy.mark;
        const auto kept = m_digests.lines.find(raceNo);
        if (kept != m_digests.lines.end() && kept->second.fileMark == mark)
            return kept->second;
        const auto known = m_stored.find(raceNo);
        if (known != m_stored.end())
            return known->second;
        const std::vector<KeyedLine>& keyed = m_reads.raceLines(raceNo);
        CopyLines read = copyLines(keyed, headerTimes(copy.fileName, copy.fileInfo), mark);
        if (std::all_of(keyed.begin(), keyed.end(), [](const KeyedLine& line) { return line.facts.has_value(); }))
            return m_digests.lines.insert_or_assign(raceNo, std::move(read)).first->second;
        return m_stored.emplace(raceNo, std::move(read)).first->second;
    }

    // The facts of the races not read yet, stored before the new copy, kRaceNoSlots to a select.
    void readFacts(std::vector<int> raceNos)
    {
        std::sort(raceNos.begin(), raceNos.end());
        raceNos.erase(std::unique(raceNos.begin(), raceNos.end()), raceNos.end());
        raceNos.erase(std::remove_if(raceNos.begin(), raceNos.end(),
                                     [&](int raceNo) {
                                         return m_facts.count(raceNo) || raceNo == m_copy.raceNo
                                                || (m_copy.before > 0 && raceNo >= m_copy.before);
                                     }),
                      raceNos.end());
        // A race read before whose row did not change since, where the reads hold its row already, is not read again: its
        // lines and marks are known.
        std::vector<int> unknown;
        for (const int raceNo : raceNos) {
            const std::vector<QVariant>* row = m_reads.storedRaceRow(raceNo);
            const auto kept = row ? m_digests.rowFacts.find(raceNo) : m_digests.rowFacts.end();
            if (kept == m_digests.rowFacts.end() || kept->second.version != row->at(14).toLongLong()) {
                unknown.push_back(raceNo);
                continue;
            }
            addFacts(*row, storedFactsOf(*row, &kept->second));
        }
        for (std::size_t from = 0; from < unknown.size(); from += kRaceNoSlots) {
            const fb::Query rows(m_reads.transaction(), kCopyFacts, raceNoSlotValues(unknown, from).set(str("MEETINGNO"), cm.nMeetNo));
            for (const std::vector<QVariant>& row : rows.rows()) {
                TStoredFacts facts = storedFactsOf(row);
                const StoredCopy& copy = facts.copy;
                m_digests.rowFacts[copy.raceNo] = {row.at(14).toLongLong(), copy.lineCount, copy.empty, copy.setAsideAt, copy.heldThen,
                                                   facts.offJoinedRace};
                addFacts(row, std::move(facts));
            }
        }
        // Those set aside off a joined race (few), now that the copies read with them are known.
        std::vector<int> offJoined;
        offJoined.swap(m_offJoined);
        for (const int raceNo : offJoined)
            followJoinUndone(raceNo);
    }

    // A copy set aside off a joined race lies there while the copy that race held then lies there too; once the operator
    // undid the join (linked that copy elsewhere), it lies where that copy lies now, and its decision holds there.
    void followJoinUndone(int raceNo)
    {
        TStoredFacts& facts = m_facts.at(raceNo);
        const int held = *facts.copy.heldThen;
        readFacts({held});
        const auto copy = m_facts.find(held);
        if (copy == m_facts.end())
            return;
        // As that copy lies: kept or set aside, on a row or another joined race; where it lies on the joined race still
        // (its own joins alike), nothing was undone.
        StoredCopy alone = copy->second.copy;
        alone.joinUndone.reset();
        const CopyCount count = countOf({}, alone);
        if (!count.onHeat() || (count.programNo == 0 && count.joins == facts.copy.joins))
            return;
        facts.copy.joinUndone = StoredCopy::LiesOn{count.programNo, count.joins};
    }

    // The facts of a stored copy as they are to the new copy.
    void addFacts(const std::vector<QVariant>& row, TStoredFacts facts)
    {
        StoredCopy& copy = facts.copy;
        if (isJoined(row, facts))
            copy.joins = m_reads.joinedRaces().value(copy.raceNo);
        copy.ofName = m_named.count(copy.raceNo) > 0;
        facts.mark = markOf(copy.raceNo, facts.fileSize, facts.fileInfo);
        copy.sameMark = facts.mark == m_lines.fileMark;
        if (facts.offJoinedRace && copy.setAside() && copy.heldThen && *copy.heldThen > 0)
            m_offJoined.push_back(copy.raceNo);
        m_facts.emplace(copy.raceNo, std::move(facts));
    }

    StoreReads& m_reads;
    const NewCopy& m_copy;
    CopyLines m_lines;
    FileDigest m_digest;
    CopyDigests m_ownDigests;  // where the reads keep none
    CopyDigests& m_digests;
    bool m_numbered;  // a placed line of the new copy gives a competitor number
    std::set<int> m_named;  // the races of its name
    std::map<int, TStoredFacts> m_facts;
    std::map<int, CopyLines> m_stored;
    std::map<QString, CopyWeighing> m_weighed;
    // Whether a number's athlete starts in another row of the events of the rows (by the rows, as joinsKey gives them).
    std::map<QString, std::map<QString, bool>> m_otherRounds;
    std::map<int, CopyLines> m_held;  // what a heat holds, by the copy that holds it, with the operator's edits
    std::map<int, CopyLines> m_anew;  // the new copy's lines that say what it does not hold (saidAnew), by that copy
    std::map<int, bool> m_wrong;      // whether a copy set aside was another heat's race there (wrongCopy)
    int m_nameRow = 0;                // the row its name gives
    std::vector<int> m_offJoined;     // copies read that lie set aside off a joined race, still to be followed
};

}  // namespace

QString rowText(int programNo)
{
    if (programNo <= 0)
        return {};
    const TEifProgramInfo info = ZEifProgramInfo(programNo);
    if (info.seqHeat.isEmpty())
        return ZXlatProgramText(programNo);
    return ZEifProgramText(info).trimmed() + (info.time.isEmpty() ? QString() : str(" (") + info.time + QLatin1Char(')'));
}

namespace {

// A heat as the notes name it: "6.1 1500m M19 (12:00)", or "the race joined over 6.1 1500m M19 (12:00) and 7 800m
// M19 (15:00)".
QString heatText(const CopyHeat& heat)
{
    if (!heat.joined())
        return rowText(heat.programNo);
    QStringList rows;
    for (const int row : heat.joins)
        rows << rowText(row);
    return str("the race joined over ") + rows.join(str(" and "));
}

// What its name gives, as the note of a new copy says it: "its name gives 6.1 1500m M19 (12:00)".
QString nameGives(const NameLink& name)
{
    if (name.programNo <= 0)
        return str("its name gives no heat or final");
    return str("its name gives ") + rowText(name.programNo) + (name.joinedByOther ? str(", which another file has joined") : QString());
}

// A stored copy by the name the import screen lists it under: "6.1 (2).txt".
QString listedName(const TStoredFacts& copy) { return QLatin1Char('"') + ZEifLoadedCopyName(copy.fileName, copy.copyNo) + QLatin1Char('"'); }

// A stored copy as the notes name it: "its copy "6.1 (1).txt"", or "the file "4.txt"" where it has another name.
QString copyCalled(const TStoredFacts& copy) { return (copy.copy.ofName ? str("its copy ") : str("the file ")) + listedName(copy); }

// How the operator set the copy aside: "which you ignored on 6.2 1500m M19 (12:00)", or "which you ignored" while it
// waited for a link.
QString setAsideOn(const TStoredFacts& copy, const CopyHeat* heat)
{
    const QString how = copy.copy.status == RaceReplaced ? str("replaced")
                        : copy.copy.status == RaceIgnore ? str("ignored")
                                                         : str("unlinked");
    if (!heat)
        return str("which you ") + how;
    return str("which you ") + how + (copy.copy.status == RaceReplaced || copy.copy.status == RaceIgnore ? str(" on ") : str(" from "))
           + heatText(*heat);
}

// An amount of time as the notes say it: "0.30 s".
QString secondsText(qint64 thousandths) { return QString::number(double(std::llabs(thousandths)) / 1000.0, 'f', 2) + str(" s"); }

// Why the lines shared are too few, where they give no competitor number and no time of day tells the heats apart:
// " (without competitor numbers and without a time of day in both files it takes four such lines, three to the
// thousandth)"; empty otherwise.
QString whyTooFew(const CopyWeighing& weighing)
{
    using TimesOfDay = CopyWeighing::TimesOfDay;
    if (weighing.numbered || weighing.timesOfDay == TimesOfDay::Tell)
        return {};
    const QString takes = weighing.handTimes ? str("hand times cannot show it") : str("it takes four such lines, three to the thousandth");
    switch (weighing.timesOfDay) {
    case TimesOfDay::NotBoth:
        return str(" (without competitor numbers and without a time of day in both files ") + takes + QLatin1Char(')');
    case TimesOfDay::Sent:
        return str(" (without competitor numbers ") + takes
               + str(", as its time of day is the scheduled time of a heat of its event, the time the timing system was sent,"
                     " not the time the race started)");
    case TimesOfDay::Shared:
        return str(" (without competitor numbers ") + takes + str(", as another heat of its event gives the same time of day)");
    case TimesOfDay::ClockNotSet:
        return str(" (without competitor numbers ") + takes + str(", as its time of day is that of a clock not set)");
    case TimesOfDay::Unshown:
        return str(" (without competitor numbers ") + takes
               + str(", as no other heat of its round has posted a file at a time of day of its own yet)");
    case TimesOfDay::Tell:
        break;
    }
    return {};
}

// Why it waits, or what was weighed besides, clause by clause.
QString reasonText(const CopyReason& reason, const GatheredCopies& gathered, const TCopies& copies)
{
    const CopyHeat none;
    const CopyHeat& heat = reason.heat >= 0 ? gathered.heats.at(std::size_t(reason.heat)) : none;
    const TStoredFacts& copy = copies.facts(reason.copy);
    const QString onHeat = reason.heat >= 0 ? copyCalled(copy) + str(" on ") + heatText(heat) : copyCalled(copy);
    // A copy set aside on a heat not weighed is named with the heat it lies on.
    const CopyCount lies = countOf({}, copy.copy);
    CopyHeat liesOn;
    liesOn.programNo = lies.programNo;
    liesOn.joins = lies.joins;
    const CopyWeighing& weighing = reason.weighing;
    switch (reason.kind) {
    case CopyReason::Kind::SameRace:
        return onHeat;
    case CopyReason::Kind::Waiting:
        return copyCalled(copy) + str(" waits for a link by hand, and its lines show that it is that race again");
    case CopyReason::Kind::BringsBack:
        return copies.lineAgain(reason.copy, reason.line) + str(", as in ") + listedName(copy) + str(", ")
               + setAsideOn(copy, &heat);
    case CopyReason::Kind::SetAside:
        return (weighing.sameFile ? str("it is the same file as ") + listedName(copy)
                                  : str("its lines show that it is the race of ") + copyCalled(copy))
               + str(", ") + setAsideOn(copy, reason.heat >= 0 ? &heat : lies.onHeat() ? &liesOn : nullptr);
    case CopyReason::Kind::Weighed:
        if (weighing.raceTimeDiffers)
            return str("its race time ") + copies.newLines().raceTimeText + str(" is not the ")
                   + headerTimes(copy.fileName, copy.fileInfo).race + str(" of ") + onHeat;
        if (weighing.startDiffers)
            return str("its start time is not that of ") + onHeat;
        if (weighing.startStill)
            return str("its lines moved by ") + secondsText(weighing.unconfirmedShift) + str(" from those of ") + onHeat
                   + str(" and its start time did not");
        if (weighing.evidence == CopyEvidence::Differs)
            return str("its lines differ from those of ") + onHeat;
        if (weighing.unconfirmedShift != 0)
            return str("its lines all moved by ") + secondsText(weighing.unconfirmedShift) + str(" from those of ") + onHeat
                   + str(", and nothing in the file confirms a start correction");
        return str("the lines with a place and a performance it shares with ") + onHeat
               + str(" are too few to show that it is that race again") + whyTooFew(weighing);
    case CopyReason::Kind::OnlySetAside:
        return heatText(heat) + str(" holds no copy but those you set aside (the latest: ") + copyCalled(copy) + str(")");
    case CopyReason::Kind::ByHand:
        if (copy.copy.flags.followed)
            return copyCalled(copy) + str(" was linked to ") + heatText(heat) + str(" as the race of a copy you linked there by hand");
        return str("you linked ") + copyCalled(copy) + str(" by hand to ") + heatText(heat);
    }
    return {};
}

QString reasonsText(const std::vector<CopyReason>& why, const GatheredCopies& gathered, const TCopies& copies)
{
    // The heats whose race it is, in one clause; the other reasons each in its own.
    QStringList races;
    QStringList clauses;
    for (const CopyReason& reason : why) {
        if (reason.kind == CopyReason::Kind::SameRace) {
            if (races.isEmpty())
                clauses << QString();
            races << reasonText(reason, gathered, copies);
        } else {
            clauses << reasonText(reason, gathered, copies);
        }
    }
    if (!races.isEmpty())
        clauses.replace(clauses.indexOf(QString()), str("its lines show that it is the race of ") + races.join(str(" and of ")));
    return clauses.join(str(", and "));
}

// Where the copy it followed is, as the note says it: ", where you linked its copy "6.1.txt" by hand".
QString whereFollowed(const TStoredFacts& copy, bool followedByHand)
{
    if (copy.copy.flags.followed)
        return str(", where ") + copyCalled(copy) + str(" was linked as the race of a copy you linked there by hand");
    if (followedByHand && copy.copy.flags.linkedByHand)
        return str(", where you linked ") + copyCalled(copy) + str(" by hand");
    return str(", where ") + copyCalled(copy) + str(" was linked");
}

// The note of a new copy: where it waits or went elsewhere than its name says, or went by its name while a copy
// of it was linked by hand elsewhere; empty otherwise. The new copy is named as the import screen lists it.
QString copyNote(const NewCopy& newCopy, const NameLink& name, const CopyChoice& choice, const GatheredCopies& gathered,
                 const TCopies& copies)
{
    const QString named = str("The new copy \"") + ZEifLoadedCopyName(newCopy.fileName, newCopy.copyNo) + QLatin1Char('"');
    if (choice.kind == CopyChoice::Kind::Waits || (choice.kind == CopyChoice::Kind::ByName && choice.programNo <= 0)) {
        if (choice.kind == CopyChoice::Kind::ByName && choice.why.empty())
            return {};
        QString reasons = reasonsText(choice.why, gathered, copies);
        // Where its lines show whose race it is, the operator knows where to link it.
        if (choice.raceOf)
            reasons += (reasons.isEmpty() ? QString() : str("; ")) + str("its lines show that it is the race of ")
                       + reasonText(*choice.raceOf, gathered, copies);
        const QString what = choice.setAsideAgain()
                                 ? str(" Set it aside again (Ignore), unless that was a mistake: then link it by hand to the heat whose"
                                       " result it is.")
                                 : str(" Link it by hand to the heat whose result it is.");
        return named + str(" was not linked: ") + nameGives(name)
               + (reasons.isEmpty() ? QString() : (name.linkTo() > 0 ? str(", but ") : str(", and ")) + reasons) + QLatin1Char('.')
               + what;
    }
    const QString shared = str(": the lines with a place and a performance they share show that it is that race again.");
    if (choice.kind == CopyChoice::Kind::Follows) {
        const CopyHeat& heat = gathered.heats.at(std::size_t(choice.heat));
        const TStoredFacts& copy = copies.facts(choice.copy);
        if (heat.joined())
            return named + str(" was linked to ") + heatText(heat) + str(" with the joins of ") + copyCalled(copy) + shared
                   + str(" If it belongs elsewhere, link it by hand.");
        return named + str(" was linked to ") + rowText(choice.programNo) + whereFollowed(copy, choice.byHand) + shared
               + str(" If it belongs elsewhere, link it by hand.");
    }
    // By its name, as the race its name's heat holds, while a copy of its name went by hand elsewhere.
    if (choice.why.empty())
        return {};
    QString held;
    if (choice.heat >= 0)
        held = str(", where its lines show that it is the race of ") + copyCalled(copies.facts(choice.copy));
    return named + str(" was linked to ") + rowText(choice.programNo) + str(", as its name says") + held + str("; ")
           + reasonsText(choice.why, gathered, copies) + str(". If it belongs elsewhere, link it by hand.");
}

}  // namespace

NameLink linkOfProgram(int raceNo, int programNo)
{
    NameLink link;
    link.programNo = programNo;
    // A row that another file has joined is not linked a second time.
    link.joinedByOther = link.programNo > 0 && ZEifProgramJoinedToOtherRace(raceNo, link.programNo);
    return link;
}

CopyTarget copyTarget(StoreReads& reads, const NameLink& name, const NewCopy& copy)
{
    TCopies copies(reads, copy);
    GatheredCopies gathered = gatherCopies(name, copies.read(name));
    CopyTarget target;
    target.name = name;
    const CopyLooks looks{[&](const CopyHeat& heat, int raceNo) { return copies.weigh(heat, raceNo); },
                          [&](int raceNo) { return copies.sameFile(raceNo); },
                          [&](const CopyHeat& heat, int raceNo) { return copies.bringsBack(heat, raceNo); },
                          [&](int raceNo) { return copies.holds(raceNo); }};
    target.choice = chooseCopyHeat(name, gathered, looks);
    CopyChoice& choice = target.choice;
    // The other heats of its name's event, read only where a copy goes onto a heat that holds none or waits.
    bool siblingsRead = false;
    const auto withSiblings = [&] {
        if (siblingsRead)
            return;
        siblingsRead = true;
        const std::vector<int> siblings = copies.siblingRows(name.programNo);
        copies.readRows(siblings);
        gathered = gatherCopies(name, copies.copies(), siblings);
    };
    // A copy without placed lines holds nothing and tells nothing: the next whole copy decides, and nothing is said.
    const bool tells = copies.newLines().placedCount() > 0;
    if (tells && goesOntoAnEmptyHeat(choice)) {
        withSiblings();
        notAnotherHeatsRace(choice, gathered, looks);
    }
    if (choice.kind == CopyChoice::Kind::Follows && !choice.joins.empty()) {
        target.joinedRace = choice.copy;
        target.joins = choice.joins;
    } else if (choice.kind != CopyChoice::Kind::Waits) {
        // A row another file has joined since is not linked a second time: the operator links it.
        target.programNo = choice.kind == CopyChoice::Kind::ByName ? name.linkTo() : linkOfProgram(copy.raceNo, choice.programNo).linkTo();
        if (choice.kind == CopyChoice::Kind::Follows && target.programNo <= 0) {
            choice.kind = CopyChoice::Kind::Waits;
            choice.programNo = 0;
        }
        target.followed = choice.kind == CopyChoice::Kind::Follows && choice.byHand;
    }
    if (!tells)
        return target;
    // A copy that waits names the other heat of its event whose race it is: the other heats' copies are read only then.
    const bool namesRaces = std::any_of(choice.why.begin(), choice.why.end(),
                                        [](const CopyReason& reason) { return reason.kind == CopyReason::Kind::SameRace; });
    // (Not for a file the operator set aside already: the operator has decided where it goes.) A line it brings back
    // is looked for on every heat of its event.
    if (choice.kind == CopyChoice::Kind::Waits && name.programNo > 0) {
        withSiblings();
        if (!namesRaces && !choice.setAsideAgain())
            choice.raceOf = raceOfOtherHeat(gathered, looks);
    }
    nameLineBroughtBack(choice, gathered, looks);
    target.note = copyNote(copy, name, choice, gathered, copies);
    return target;
}

CopyTarget storedCopyTarget(int raceNo, CopyDigests* digests)
{
    StoreReads reads;
    reads.keepDigests(digests);
    const fb::Query race(reads.transaction(),
                         str("select FILE_NAME, FILE_INFO, FILE_SIZE, C_OVERWRITTEN from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                         {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}});
    if (race.isEmpty())
        return {};
    NewCopy copy;
    copy.raceNo = raceNo;
    copy.before = raceNo;
    copy.fileName = race.asString(str("FILE_NAME"));
    copy.fileInfo = race.asString(str("FILE_INFO"));
    copy.fileSize = race.value(str("FILE_SIZE")).toLongLong();
    copy.copyNo = race.value(str("C_OVERWRITTEN")).toInt();
    const NameLink name = linkOfProgram(
        raceNo, ZEifFindProgramBySeqHeat(ZEifInfoSeqHeatAndItem(copy.fileInfo).seqHeat, ZEifFileNameRound(copy.fileName)).programNo);
    // The lines as the file gives them: the choice weighs what the files say, never the keys given since.
    copy.lines = keyedLines(fb::Query(reads.transaction(), kRaceLinesSql, raceLinesParams(raceNo)));
    return copyTarget(reads, name, copy);
}

QString uncarriedPlacesNote(const std::vector<int>& places)
{
    if (places.empty())
        return {};
    QStringList texts;
    for (const int place : places)
        texts << QString::number(place);
    return str("The athletes of places ") + texts.join(str(", "))
           + str(" of the joined race were not carried over from the earlier copy: assign them by hand before importing.");
}

}  // namespace eif

namespace eif::unit {

std::optional<int> heatHoldsNow(int raceNo)
{
    const fb::Query race = db::select(kCopyFactsColumns + str(" where r.MEETINGNO = :MEETINGNO and r.RACENO = :RACENO"),
                                      {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}});
    if (race.isEmpty())
        return std::nullopt;
    const std::vector<QVariant>& row = race.rows().front();
    TStoredFacts facts = storedFactsOf(row);
    std::vector<StoredCopy> onHeat;
    if (isJoined(row, facts)) {
        // The copies that lie on the race joined over the same rows: joined there, or set aside off it.
        std::map<int, std::vector<int>> joins;
        const fb::Query joined = db::select(joinedRacesSql(), {{str("MEETINGNO"), cm.nMeetNo}, {str("JOIN"), int(MatchJoin)}});
        for (const std::vector<QVariant>& join : joined.rows())
            if (join.at(1).toInt() > 0)
                joins[join.at(0).toInt()].push_back(join.at(1).toInt());
        facts.copy.joins = joins[raceNo];
        if (facts.copy.joins.empty())
            return std::nullopt;
        std::vector<int> alike;
        for (const auto& [other, rows] : joins)
            if (rows == facts.copy.joins)
                alike.push_back(other);
        for (std::size_t from = 0; from < alike.size(); from += kRaceNoSlots) {
            const fb::Query copies = db::select(kCopyFacts, raceNoSlotValues(alike, from).set(str("MEETINGNO"), cm.nMeetNo));
            for (const std::vector<QVariant>& copy : copies.rows()) {
                TStoredFacts other = storedFactsOf(copy);
                if (isJoined(copy, other)) {
                    other.copy.joins = facts.copy.joins;
                    onHeat.push_back(other.copy);
                }
            }
        }
    } else {
        const CopyCount count = countOf({}, facts.copy);
        if (!count.onHeat())
            return std::nullopt;
        const fb::Query rows = db::select(kRowCopyFacts, {{str("MEETINGNO"), cm.nMeetNo}, {str("JOIN"), int(MatchJoin)}, {str("PROGRAMNO"), count.programNo}});
        for (const std::vector<QVariant>& other : rows.rows())
            if (const TStoredFacts otherFacts = storedFactsOf(other); !isJoined(other, otherFacts))
                onHeat.push_back(otherFacts.copy);
    }
    const std::optional<CopyHeat> heat = heatCopyLiesOn(facts.copy, onHeat);
    return heat ? heat->held : 0;
}

}  // namespace eif::unit

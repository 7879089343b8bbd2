// Joined events: the selection of the program rows of a loaded race and the athletes given to its places.
#include "eif/import/EIF_Join.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/EIF_OperatorChange.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "frame/ZDelimStr.h"
#include "frame/Zpopup.h"
#include "frame/Zprogres.h"
#include "model/MeetingGlobals.h"
#include "model/StdSqlSnippets.h"
#include "frame/Zstring.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

// The reader runs once for each row, in the order of the query. When the query does not open it is
// not called at all, so callers keep the defaults they set beforehand.
template <typename Reader>
void readRows(const QString& sql, const fb::Params& params, Reader reader)
{
    ZQuery query = ZQryViewCreate(sql, false, false);
    query->setParams(params);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next())
            reader(*query);
    }
    ZQryFree(query);
}

// Takes the first value that is not 0, though the loop still runs through the remaining rows. No
// row, a null read as 0 and a query that did not open all end in 0, which the callers read as
// "none".
int firstInt(const QString& sql, const fb::Params& params, const char* field)
{
    int value = 0;
    readRows(sql, params, [&value, field](TZQuery& row) {
        if (value == 0)
            value = row.asInt(str(field));
    });
    return value;
}

// The joins of races in the joined state (MATCH Join) other than raceNo, of the current meeting. The join
// rows of a file that was later unlinked or ignored hold nothing.
const char* kJoinedByOther = "select first 1 j.RACENO from EIF_JOIN_PRGM j, EIF_RACE r \r"
                             " where j.PROGRAMNO=:PROGRAMNO and j.RACENO<>:RACENO \r"
                             "   and r.RACENO=j.RACENO and r.MEETINGNO=:MEETINGNO and r.MATCH=3 \r"
                             " order by j.RACENO";

// The meeting is added here because race and program numbers are looked up within the current
// meeting. kJoinedByOther and the link query of ownerOf both take this same list.
fb::Params raceAndProgram(int raceNo, int programNo)
{
    return {{str("RACENO"), raceNo}, {str("PROGRAMNO"), programNo}, {str("MEETINGNO"), cm.nMeetNo}};
}

// The file a program row belongs to, seen from raceNo.
int ownerOf(int raceNo, int programNo)
{
    // The order of the three lookups decides the answer: a join row of raceNo itself wins, then
    // another race in the joined state, then a race linked directly to the row. 0 means that the
    // row is free. With races 3 and 7 both linked to the row and raceNo 7, the result is 7,
    // although 3 is the lower number.
    const fb::Params params = raceAndProgram(raceNo, programNo);
    if (ZSqlNRecs(str("select count(*) as NRECS from EIF_JOIN_PRGM where RACENO=:RACENO and PROGRAMNO=:PROGRAMNO"),
                  {{str("RACENO"), raceNo}, {str("PROGRAMNO"), programNo}})
        > 0)
        return raceNo;
    const int joined = firstInt(str(kJoinedByOther), params, "RACENO");
    if (joined > 0)
        return joined;
    // A race linked to the row; this race first, when it is among them.
    return firstInt(str("select RACENO from EIF_RACE where MEETINGNO=:MEETINGNO and PROGRAM_PROGNO=:PROGRAMNO") + CR
                        + str(" order by case when RACENO=:RACENO then 0 else 1 end, RACENO"),
                    params, "RACENO");
}

}  // namespace

std::vector<TEvent> ZEifJoinCandidates(int raceNo)
{
    // The program numbers are read completely before the details, so that the progress window
    // knows its total and the lookups for each row do not run inside the open list query.
    std::vector<int> programs;
    readRows(ZStdProgramSql(true), {}, [&programs](TZQuery& row) { programs.push_back(row.asInt(str("PROGRAMNO"))); });
    std::vector<TEvent> events;
    // The window counts the rows; nothing opens for an empty list.
    std::optional<TProgressScope> progress;
    if (!programs.empty())
        progress.emplace(str("Collect Events"), QString(), int(programs.size()), 1, false);
    for (const int programNo : programs) {
        if (progress)
            ZProgressInc();
        TEvent event;
        event.programNo = programNo;
        // Holds raceNo for a row that is joined to the file and also for one that is merely linked
        // to it. ZEifJoinAction has to tell these two cases apart.
        event.raceNo = ownerOf(raceNo, programNo);
        const TEifProgramInfo info = ZEifProgramInfo(programNo);
        event.seqHeat = info.seqHeat;
        // The part before the point is the sequence: "12.3" gives 12. Text that is no number gives
        // 0.
        event.sequenceNo = info.seqHeat.section(QLatin1Char('.'), 0, 0).toInt();
        event.item = info.item;
        event.genderAge = info.genderAge;
        event.starters = QString::number(info.count);
        event.time = info.time;
        events.push_back(event);
    }
    return events;
}

QString ZEifJoinEventText(const TEvent& event, int raceNo)
{
    // The X marks a row that belongs to another file. A free row has raceNo 0 and stays unmarked,
    // as does a row of this file.
    const bool other = event.raceNo > 0 && event.raceNo != raceNo;
    // Padding keeps the columns in line in a font of fixed width: "12.3" is filled to six
    // characters and 8 starters appear as "( 8)". Longer texts are not cut, they push the rest to
    // the right.
    return event.seqHeat.leftJustified(6, QLatin1Char(' ')) + str(" ") + event.item.leftJustified(10, QLatin1Char(' '))
           + str(" ") + event.genderAge + str(" (") + event.starters.rightJustified(2, QLatin1Char(' ')) + str(") ")
           + event.time + str("   ") + (other ? str(" X") : QString());
}

int ZEifJoinFileSequence(const QString& fileInfo)
{
    // The form is checked before the number is taken, so a heading that merely begins with digits
    // gives 0 instead of a wrong sequence.
    const QString seqHeat = ZEifSplitInfo(fileInfo).seqHeat;
    if (!ZEifIsSeqHeat(seqHeat))
        return 0;
    return seqHeat.section(QLatin1Char('.'), 0, 0).toInt();
}

QString ZEifJoinFileInfoLine(const QString& fileInfo)
{
    const eif::InfoValues info = ZEifSplitInfo(fileInfo);
    return info.seqHeat + str(" ") + info.item + str(" ") + info.genderAge + str(" (") + info.count + str(")  ")
           + info.time;
}

// Picks the row on which the list opens, by three searches in falling order of preference. An
// empty list also gives 0, so the result is an index only when there are events.
int ZEifJoinStartRow(const std::vector<TEvent>& events, int raceNo, int fileSequence)
{
    // Searched from the end, so the last row of this file wins: owners 0, 7, 7, 0 with raceNo 7
    // give index 2.
    for (int i = int(events.size()) - 1; i >= 0; --i) {
        if (events[std::size_t(i)].raceNo == raceNo)
            return i;
    }
    // Without a row of its own, the file starts at the first heat of the sequence named in its
    // heading.
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].sequenceNo == fileSequence)
            return int(i);
    }
    // Last choice is the first row that no file holds.
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].raceNo == 0)
            return int(i);
    }
    return 0;
}

// Decides what happens to one row of EIF_JOIN_PRGM when the ticks are written. It changes nothing
// itself; ZEifWriteJoins carries the action out.
TEifJoinAction ZEifJoinAction(const TEvent& event, bool ticked, int raceNo, int linkedProgramNo, int tickedCount)
{
    // With no tick or one tick there is no join. ZEifWriteJoins then deletes all join rows of the
    // race at once and needs no action per row.
    if (tickedCount < 2)
        return TEifJoinAction::None;
    const bool belonged = event.raceNo == raceNo;
    // Must come before the Keep case. The linked row counts as belonging to the race but may have
    // no join row yet. If race 7 is linked to row 40 and rows 40 and 41 are ticked, both give Add;
    // without this test row 40 would give Keep and be absent from the join.
    if (ticked && linkedProgramNo > 0 && event.programNo == linkedProgramNo)
        return TEifJoinAction::Add;
    // An unticked row that was only linked also gives Remove. The delete then finds nothing, and
    // the link itself is ended by disconnectRace in ZEifWriteJoins.
    if (belonged && !ticked)
        return TEifJoinAction::Remove;
    if (!belonged && ticked)
        return TEifJoinAction::Add;
    if (belonged && ticked)
        return TEifJoinAction::Keep;
    return TEifJoinAction::None;
}

QString ZEifJoinActionName(TEifJoinAction action)
{
    switch (action) {
    case TEifJoinAction::Add:
        return str("Add");
    case TEifJoinAction::Remove:
        return str("Remove");
    case TEifJoinAction::Keep:
        return str("Keep");
    // None has no name and falls through to the empty text.
    case TEifJoinAction::None:
        break;
    }
    return {};
}

namespace {

// Inside a unit: whether the race is a copy the operator set aside (Ignored, Replaced: on a heat, on a joined race, or
// while it waited), and whether it lies on a race joined over rows: in the joined state, or unlinked from one
// (offJoinedRaceSql).
struct TSetAsideCopy {
    // True for the statuses Ignored and Replaced.
    bool setAside = false;
    // Set only together with setAside, so a joined race in normal use leaves it false.
    bool onJoinedRace = false;
};
TSetAsideCopy setAsideCopy(int raceNo)
{
    const fb::Query race = db::select(str("select r.STATUS, r.MATCH, ") + eif::offJoinedRaceSql() + str(" as OFF_JOINED from EIF_RACE r")
                                          + eif::setAsideMarkJoin() + str(" where r.MEETINGNO = :MEETINGNO and r.RACENO = :RACENO"),
                                      {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}});
    // A race that is not found counts as not set aside, and the caller goes on along its normal
    // path.
    if (race.isEmpty())
        return {};
    const int status = race.asInt(str("STATUS"));
    TSetAsideCopy copy;
    copy.setAside = status == eif::RaceIgnore || status == eif::RaceReplaced;
    copy.onJoinedRace = copy.setAside && (race.asInt(str("MATCH")) == eif::MatchJoin || race.asInt(str("OFF_JOINED")) == 1);
    return copy;
}

}  // namespace

// Brings the joins, the link, MATCH and STATUS of the race in line with the ticks. No tick frees
// the file, one tick links it to that row, two or more join it. Refusals come before the
// transaction, so they leave the database untouched; afterwards everything is written or nothing
// is.
bool ZEifWriteJoins(int raceNo, int linkedProgramNo, const std::vector<TEvent>& events,
                    const std::vector<bool>& ticked)
{
    // Counts the whole tick list, while the loops below stop at the shorter of the two lists. A
    // single tick beyond the events therefore finds no row and ends in the error.
    const int n = int(std::count(ticked.begin(), ticked.end(), true));
    // The row a single tick links the file to; a tick without its row links nothing and writes nothing.
    std::optional<std::size_t> single;
    if (n == 1) {
        for (std::size_t i = 0; i < events.size() && i < ticked.size() && !single; ++i) {
            if (ticked[i])
                single = i;
        }
        if (!single) {
            ZError(288144, str("Event not found"));
            return false;
        }
    }
    // The rows another file holds stay out of a join or a link, also when that file took them after the
    // dialog opened.
    QString taken;
    // All occupied rows are collected first, so that the operator sees them in one message.
    for (std::size_t i = 0; i < events.size() && i < ticked.size(); ++i) {
        if (ticked[i] && ZEifProgramOwnedByOtherRace(raceNo, events[i].programNo))
            ZAddDelim(taken, str(", "), events[i].seqHeat);
    }
    if (!taken.isEmpty()) {
        ZWarning(str("These Events are already connected to another file: ") + taken);
        return false;
    }
    // These rows may not belong to the race yet, so they are named to the change in addition to
    // the race.
    std::vector<int> tickedPrograms;
    for (std::size_t i = 0; i < events.size() && i < ticked.size(); ++i)
        if (ticked[i])
            tickedPrograms.push_back(events[i].programNo);
    // Lives until the function returns and so spans the whole transaction and the message after
    // it.
    const db::OperatorChange change = eif::raceChange(raceNo, tickedPrograms);
    // What a single tick's link did to the operator's corrections, said after the commit.
    QString note;
    const bool written = db::inOneTransaction(
        [&] {
            // Clears what an earlier run of this body may have left, so that the note shown
            // belongs to the run that was committed.
            note.clear();
            const fb::Params race{{str("RACENO"), raceNo}};
            // Removing its joins is no link and no unlink: a copy the operator set aside stays set aside, so that the
            // decision holds. One set aside on a joined race is unlinked from it and lies where the copy that race held
            // then lies; one set aside on a heat, or while it waited, stays where it lies. Rows ticked link or join it.
            const TSetAsideCopy setAside = n == 0 ? setAsideCopy(raceNo) : TSetAsideCopy{};
            // A single tick is a link in EIF_RACE and not a join, so its join rows go as well.
            if (n < 2) {
                db::exec(str("delete from EIF_JOIN_PRGM where RACENO=:RACENO"), race);
            } else {
                for (std::size_t i = 0; i < events.size() && i < ticked.size(); ++i) {
                    const fb::Params params{{str("RACENO"), raceNo}, {str("PROGRAMNO"), events[i].programNo}};
                    // For two or more ticks every row shown is visited, because unticked ones may
                    // have to be removed.
                    switch (ZEifJoinAction(events[i], ticked[i], raceNo, linkedProgramNo, n)) {
                    case TEifJoinAction::Add:
                        // Never twice the same row for one file.
                        db::exec(str("delete from EIF_JOIN_PRGM where RACENO=:RACENO and PROGRAMNO=:PROGRAMNO"), params);
                        db::exec(str("insert into EIF_JOIN_PRGM (JOINPRGMNO, RACENO, PROGRAMNO)") + CR
                                     + str(" select NEXT_NO, :RACENO, :PROGRAMNO from GEN_NEXT_GLOBAL_NO"),
                                 params);
                        break;
                    case TEifJoinAction::Remove:
                        db::exec(str("delete from EIF_JOIN_PRGM where RACENO=:RACENO and PROGRAMNO=:PROGRAMNO"), params);
                        break;
                    case TEifJoinAction::Keep:
                    case TEifJoinAction::None:
                        break;
                    }
                }
            }
            // Leaves before the general part below, which would set the status to New and so undo
            // the operator's decision.
            if (setAside.setAside) {
                if (setAside.onJoinedRace) {
                    // Only the joined state is ended here. STATUS is not written by this branch.
                    eif::unit::markUnlinked(raceNo, true);
                    if (!db::execOne(str("update EIF_RACE set MATCH=:MATCH where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                                     {{str("MATCH"), eif::MatchNothing}, {str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}}))
                        throw db::Abort{};
                }
                return;
            }
            if (single) {
                const int target = events[*single].programNo;
                // The link is read again inside the transaction instead of relying on
                // linkedProgramNo, which dates from before it began.
                const fb::Query link = db::select(
                    str("select PROGRAM_PROGNO from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                    {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}});
                const int linked = link.isEmpty() ? 0 : link.asInt(str("PROGRAM_PROGNO"));
                // Ticking the row the file is linked to keeps the link as it is.
                if (linked != target) {
                    // The old link is ended first, so that the race is not connected to two rows
                    // in turn without a disconnect between them.
                    if (linked > 0)
                        eif::unit::disconnectRace(raceNo);
                    note = eif::unit::connectRace(raceNo, target);
                }
            } else {
                // Reached with no tick and with two or more. A joined race keeps its rows in
                // EIF_JOIN_PRGM, so a single link must not remain beside them.
                eif::unit::disconnectRace(raceNo);
            }
            // Ticks 0, 1 and 3 give MatchNothing, MatchUnique and MatchJoin; the status set below
            // is New for the first and Matched for the other two.
            const int match = n == 0 ? eif::MatchNothing : n == 1 ? eif::MatchUnique : eif::MatchJoin;
            // When the update does not succeed, the abort leaves the body, so the join and link
            // changes made above are not kept without their MATCH.
            if (!db::execOne(str("update EIF_RACE set MATCH=:MATCH where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                             {{str("MATCH"), match}, {str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}}))
                throw db::Abort{};
            eif::unit::setRaceStatus(raceNo, n == 0 ? eif::RaceNew : eif::RaceMatched);
        },
        str("The joined events could not be written:"));
    // Shown only after success, since after a rollback the note would tell of a link that does not
    // exist.
    if (written && !note.isEmpty())
        ZInfo(note);
    return written;
}

bool ZEifProgramJoinedToOtherRace(int raceNo, int programNo)
{
    // Looks at joins alone: a race that is merely linked to the row does not count here, nor does
    // one whose MATCH is no longer Join.
    return firstInt(str(kJoinedByOther), raceAndProgram(raceNo, programNo), "RACENO") > 0;
}

bool ZEifProgramOwnedByOtherRace(int raceNo, int programNo)
{
    return ZEifProgramHasOtherRace(raceNo, programNo);
}

int ZEifJoinCount(int raceNo)
{
    // A negative answer from the count is treated as no joins.
    return std::max(0, ZSqlNRecs(str("select count(*) as NRECS from EIF_JOIN_PRGM where RACENO=:RACENO"),
                                 {{str("RACENO"), raceNo}}));
}

std::vector<int> ZEifJoinRepeatedPlaces(int raceNo)
{
    // Lines at places 1, 2, 2, 3 give just 2. The list is in ascending order and names a place
    // once, however many lines share it.
    std::vector<int> places;
    readRows(str("select PLACE from EIF_RANK where RACENO=:RACENO group by PLACE having count(*)>1 order by PLACE"),
             {{str("RACENO"), raceNo}}, [&places](TZQuery& row) { places.push_back(row.asInt(str("PLACE"))); });
    return places;
}

QString ZEifRepeatedPlacesText(const std::vector<int>& places)
{
    // Empty text means nothing is repeated, so callers can test the result directly.
    if (places.empty())
        return {};
    QString list;
    for (const int place : places)
        ZAddDelim(list, str(", "), QString::number(place));
    return str("Places held by more than one line of the file cannot be assigned or imported: ") + list;
}

// Gives every distinct place of the file one row in EIF_JOIN_RANK and leaves rows that already fit
// as they are, with their athletes. If the file has places 1, 2, 2, 3 and the table has 2 and 4,
// then 4 is deleted, 1 and 3 are added, and the counts are 1 deleted and 2 added.
TEifJoinRankSync ZEifJoinRankSync(int raceNo)
{
    TEifJoinRankSync sync;
    const db::OperatorChange change = eif::raceChange(raceNo);
    sync.ok = db::inOneTransaction(
        [&] {
            const fb::Params race{{str("RACENO"), raceNo}};
            sync.deleted = db::exec(str("delete from EIF_JOIN_RANK j where j.RACENO=:RACENO") + CR
                                        + str("   and not exists (select 1 from EIF_RANK r where r.RACENO=j.RACENO")
                                        + str(" and r.PLACE=j.PLACE)"),
                                    race);
            // One row per place, also for a place that several lines share.
            fb::Query places = db::select(str("select distinct r.PLACE from EIF_RANK r where r.RACENO=:RACENO") + CR
                                              + str("   and not exists (select 1 from EIF_JOIN_RANK j")
                                              + str(" where j.RACENO=r.RACENO and j.PLACE=r.PLACE)") + CR
                                              + str(" order by r.PLACE"),
                                          race);
            for (places.first(); !places.eof(); places.next()) {
                // Zeros mean not assigned: other methods here take an athlete number above 0 as an
                // assignment.
                db::exec(str("insert into EIF_JOIN_RANK (JOINRANKNO, RACENO, PLACE, PROGRAMNO, ATHLETENO, DISQ_STATUS)")
                             + CR + str(" select NEXT_NO, :RACENO, :PLACE, 0, 0, 0 from GEN_NEXT_GLOBAL_NO"),
                         {{str("RACENO"), raceNo}, {str("PLACE"), places.asInt(str("PLACE"))}});
                ++sync.added;
            }
        },
        str("The places of the joined file could not be brought in step:"));
    // The counts were raised inside the body, and after a failure none of those changes exist.
    if (!sync.ok)
        sync.deleted = sync.added = 0;
    return sync;
}

// Returns the lowest place the athlete holds, or 0 for none. It needs a real athlete number,
// because unassigned places carry 0 and would match it.
int ZEifJoinAthletePlace(int raceNo, int athleteNo)
{
    return firstInt(str("select first 1 PLACE from EIF_JOIN_RANK where RACENO=:RACENO and ATHLETENO=:ATHLETENO")
                        + str(" order by PLACE"),
                    {{str("RACENO"), raceNo}, {str("ATHLETENO"), athleteNo}}, "PLACE");
}

// Returns the reason why the athlete cannot be given the place, or empty text when nothing stands
// against it. It only reads; the assignment is written by ZEifJoinSetAthlete.
QString ZEifJoinAssignRefusal(int raceNo, int place, int athleteNoOfPlace, int athleteNo, const QString& athleteName)
{
    const std::vector<int> repeated = ZEifJoinRepeatedPlaces(raceNo);
    // Tested first, because clearing an assignment would not make a repeated place usable.
    if (std::find(repeated.begin(), repeated.end(), place) != repeated.end())
        return ZEifRepeatedPlacesText(repeated);
    if (athleteNoOfPlace > 0)
        return str("This place (") + QString::number(place) + str(") already has an Athlete assigned to it.") + CR
               + CR + str("Clear the Assignment before assigning another Athlete to it.");
    // An athlete can hold one place of the file, so a second one is refused with the place already
    // held.
    const int held = ZEifJoinAthletePlace(raceNo, athleteNo);
    if (held > 0)
        return str("Athlete ") + athleteName + str(" is already assigned to place ") + QString::number(held)
               + str(".");
    return {};
}

namespace {

// A change of one place of a joined file, as an operator's change of the file's heats.
bool changeJoinRank(int joinRankNo, const QString& sql, const fb::Params& params)
{
    // The change knows only the row number, so the race is looked up from the row to find the
    // heats concerned.
    const db::OperatorChange change([joinRankNo] {
        return eif::heatsNamed(firstInt(str("select RACENO from EIF_JOIN_RANK where JOINRANKNO=:JOINRANKNO"),
                                        {{str("JOINRANKNO"), joinRankNo}}, "RACENO"));
    });
    return eif::changeOneRow(sql, params, str("The place of the joined file could not be changed:"));
}

}  // namespace

// Athlete and program row are set in one statement, so that a place cannot name an athlete with
// the row of another. Zero for both returns the place to the unassigned state that
// ZEifJoinRankSync creates. DISQ_STATUS is not touched.
bool ZEifJoinSetAthlete(int joinRankNo, int athleteNo, int programNo)
{
    return changeJoinRank(joinRankNo,
                          str("update EIF_JOIN_RANK set ATHLETENO=:ATHLETENO, PROGRAMNO=:PROGRAMNO") + CR
                              + str(" where JOINRANKNO=:JOINRANKNO"),
                          {{str("ATHLETENO"), athleteNo}, {str("PROGRAMNO"), programNo}, {str("JOINRANKNO"), joinRankNo}});
}

bool ZEifJoinSetStatus(int joinRankNo, int status)
{
    return changeJoinRank(joinRankNo, str("update EIF_JOIN_RANK set DISQ_STATUS=:STATUS where JOINRANKNO=:JOINRANKNO"),
                          {{str("STATUS"), status}, {str("JOINRANKNO"), joinRankNo}});
}

namespace eif {

namespace {

// The runner of a line as the joins carry it: its number, else its position; none for neither.
QString joinedRunner(const KeyedLine& line)
{
    // A line without facts has no runner text and can be matched only by place and performance.
    if (!line.facts)
        return {};
    // The words "number" and "lane" are part of the key, so number 4 and lane 4 do not match each
    // other.
    if (!line.facts->file.number.isEmpty())
        return str("number ") + line.facts->file.number;
    return line.facts->file.lane > 0 ? str("lane ") + QString::number(line.facts->file.lane) : QString();
}

std::map<int, int> placeCounts(const std::vector<KeyedLine>& lines)
{
    std::map<int, int> counts;
    for (const KeyedLine& line : lines)
        ++counts[line.place];
    return counts;
}

}  // namespace

// Takes the joins and the athletes of joinedRace over to raceNo, matching by runner and not by
// place. Returns, in ascending order, the places for which no athlete could be taken over. Rows
// are inserted without looking for existing ones, so raceNo must not have joins or places of its
// own yet. joinedRace itself is only read.
std::vector<int> followJoinedRace(const Select& select, const Exec& exec, int raceNo, const std::vector<KeyedLine>& lines,
                                  int joinedRace, const std::vector<int>& joins)
{
    for (const int row : joins)
        exec(str("insert into EIF_JOIN_PRGM (JOINPRGMNO, RACENO, PROGRAMNO)") + CR
                 + str(" select NEXT_NO, :RACENO, :PROGRAMNO from GEN_NEXT_GLOBAL_NO"),
             {{str("RACENO"), raceNo}, {str("PROGRAMNO"), row}});
    const std::vector<KeyedLine> earlier = keyedLines(select(kRaceLinesSql, raceLinesParams(joinedRace)));
    struct Assigned {
        int programNo = 0;
        int athleteNo = 0;
        int status = 0;
    };
    // Keyed by place, since the assignments of the earlier race are stored by place and must be
    // reached through the line of the runner.
    std::map<int, Assigned> assigned;
    const fb::Query rows = select(str("select PLACE, PROGRAMNO, ATHLETENO, DISQ_STATUS from EIF_JOIN_RANK where RACENO=:RACENO"),
                                  {{str("RACENO"), joinedRace}});
    for (const std::vector<QVariant>& row : rows.rows())
        assigned[row.at(0).toInt()] = {row.at(1).toInt(), row.at(2).toInt(), row.at(3).toInt()};
    const std::map<int, int> earlierPlaces = placeCounts(earlier);
    const std::map<int, int> places = placeCounts(lines);
    std::vector<int> uncarried;
    // Runs once per distinct place, so lines that share a place still get a single row.
    for (const auto& [place, count] : places) {
        Assigned carried;
        // Such a place gets an empty row but is not reported as uncarried, because there is no
        // assignment the operator could make for it.
        bool carriedOver = count > 1;  // a place several lines hold is never assigned
        if (count == 1) {
            const KeyedLine& line = *std::find_if(lines.begin(), lines.end(), [&](const KeyedLine& l) { return l.place == place; });
            const QString runner = joinedRunner(line);
            // Collects the earlier lines of the same runner. A line with neither number nor lane
            // matches only an equally nameless line with the same place and performance.
            std::vector<const KeyedLine*> ran;
            for (const KeyedLine& other : earlier)
                if (runner.isEmpty() ? joinedRunner(other).isEmpty() && other.place == line.place
                                           && other.performance.trimmed() == line.performance.trimmed()
                                     : joinedRunner(other) == runner)
                    ran.push_back(&other);
            // Carries over only when the match is certain: exactly one earlier line, at a place no
            // other line shared. The lookup by at() cannot fail, since the counts were made from
            // these same lines.
            const auto known = ran.size() == 1 && earlierPlaces.at(ran.front()->place) == 1 ? assigned.find(ran.front()->place)
                                                                                            : assigned.end();
            // An earlier place without an athlete has nothing to hand on and is reported as
            // uncarried.
            if (known != assigned.end() && known->second.athleteNo > 0) {
                const KeyedLine& other = *ran.front();
                // The status given by the file is preferred, so that the comparison is between
                // what the two files say.
                const int fileStatus = line.facts ? line.facts->file.status : line.status;
                const int otherStatus = other.facts ? other.facts->file.status : other.status;
                const bool unchanged = other.place == line.place && other.performance.trimmed() == line.performance.trimmed()
                                       && otherStatus == fileStatus;
                // The athlete follows the runner, but the status stays only when place,
                // performance and file status are all the same. If number 12 was at place 1 with
                // athlete 501 and is now at place 2, then place 2 gets 501 with status 0.
                carried = {known->second.programNo, known->second.athleteNo, unchanged ? known->second.status : 0};
                carriedOver = true;
            }
        }
        if (!carriedOver)
            uncarried.push_back(place);
        // Uncarried places are inserted too, with zeros, so that the operator can assign them
        // later.
        exec(str("insert into EIF_JOIN_RANK (JOINRANKNO, RACENO, PLACE, PROGRAMNO, ATHLETENO, DISQ_STATUS)") + CR
                 + str(" select NEXT_NO, :RACENO, :PLACE, :PROGRAMNO, :ATHLETENO, :DISQ_STATUS from GEN_NEXT_GLOBAL_NO"),
             {{str("RACENO"), raceNo},
              {str("PLACE"), place},
              {str("PROGRAMNO"), carried.programNo},
              {str("ATHLETENO"), carried.athleteNo},
              {str("DISQ_STATUS"), carried.status}});
    }
    return uncarried;
}

}  // namespace eif

namespace eif::unit {

// Runs the shared steps on the current unit's database calls and then puts the race itself into
// the joined state. The caller must have the transaction open.
std::vector<int> followJoinedRace(int raceNo, int joinedRace, const std::vector<int>& joins)
{
    const Select select = [](const QString& sql, const fb::Params& params) { return db::select(sql, params); };
    const Exec exec = [](const QString& sql, const fb::Params& params) { return db::exec(sql, params); };
    const std::vector<int> uncarried = eif::followJoinedRace(select, exec, raceNo, raceLines(raceNo), joinedRace, joins);
    const fb::Params race{{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}};
    // Program row 0 is passed because a joined race has no single row; the columns are derived
    // with the help of the race's own FILE_INFO.
    const LinkColumns columns = linkColumns(select, 0, db::select(str("select FILE_INFO from EIF_RACE where MEETINGNO=:MEETINGNO")
                                                                      + str(" and RACENO=:RACENO"),
                                                                  race)
                                                           .asString(str("FILE_INFO")));
    // The link to a single row is emptied in the same update that sets MATCH to Join, so the race
    // does not show both at once.
    db::exec(str("update EIF_RACE set C_SEQ=:C_SEQ, C_HEAT=:C_HEAT, C_RUN_IN_LANES=:C_RUN_IN_LANES, MATCH=:MATCH,")
                 + str(" PROGRAM_PROGNO=0, PROGRAM_INFO='', STATUS=:STATUS where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
             fb::Params(race)
                 .set(str("C_SEQ"), columns.sequence)
                 .set(str("C_HEAT"), columns.heat)
                 .set(str("C_RUN_IN_LANES"), columns.inLanes ? 1 : 0)
                 .set(str("MATCH"), MatchJoin)
                 .set(str("STATUS"), RaceMatched));
    return uncarried;
}

}  // namespace eif::unit

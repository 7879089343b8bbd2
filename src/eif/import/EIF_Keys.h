// The keys of a loaded file's result lines. What the file says of a line (its competitor number and its
// lane) is kept with the line as it stands; the athlete a number names is settled against the linked heat's
// starters as they are when the keys are settled (at the link, the import and when the dialogs open), so
// that late entries and corrected or swapped numbers are followed. A key the operator set is kept apart
// from those the program derives and always wins.
//
// Where the facts are kept: EIF_RANK.OLDNO holds, as a negative value, the file's number (coded), the file's
// lane up to 255 and whether ATH_OR_LANE is the operator's. What does not fit there (a larger lane, a status
// the operator set with the file's own status beside it, the text of a number that cannot be coded) is kept
// in a row of further facts: an EIF_RANK row under the race's number negated, whose ATH_OR_LANE names the
// line's RANKNO. No select of a race's lines by its own number sees it. EIF_RACE.OLDNO holds, as a negative
// value, whether the race was linked by hand, whether the operator chose its kind of keys and the program
// row its corrections were made for. Other programs of the suite write OLDNO as the key a row had in the
// database it was copied from, always 0 or above: such a value, or null, is never read as this program's,
// nor overwritten.
#pragma once

#include "db/fb/Fb.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace eif {

// A competitor number as the keys compare it: trimmed, in upper case, without leading zeros before a
// digit ("007" is "7", "012A" is "12A"); empty for none (also for "0").
QString numberText(const QString& text);

// What the file says of a result line: its competitor number (numberText) and its lane or start position
// (0 when it gives none), and its own result status.
struct FileKey {
    QString number;
    int lane = 0;
    // The line gives a number that cannot be kept (isKeptNumber): it names nobody, and is said so.
    bool unkept = false;
    // That number's text, where the database holds it (else empty).
    QString unkeptText;
    int status = 0;
    bool operator==(const FileKey&) const = default;
};

// The facts kept of a line: what its file says, and whether its key and its status are the operator's.
struct LineFacts {
    FileKey file;
    bool corrected = false;        // ATH_OR_LANE is the operator's
    bool statusCorrected = false;  // DISQ_STATUS is the operator's; file.status is the file's own
};

// The largest lane or start position a line's key takes (what the file formats give); a line that gives a
// larger one is named at the import, never matched by another lane.
constexpr int kLargestLane = 999;
// The largest lane the line's own OLDNO keeps; a larger one is kept with its further facts.
constexpr int kLargestPackedLane = 255;
// The largest number text the further facts keep (the width of EIF_RANK.PERFORMANCE).
constexpr int kLargestKeptText = 15;
// True when the number text (numberText) can be kept with the line: digits only up to 999999, up to five
// digits followed by one letter, or one letter followed by a number up to 22856.
bool isKeptNumber(const QString& number);
// What a number text (numberText) that cannot be kept is, as it follows "its competitor number "1 2"": "has a
// space in it", "is negative", "has more than six digits", "has letters other than one at either end" etc.
QString unkeptNumberReason(const QString& number);
// EIF_RANK.OLDNO for the facts: always below 0. A number that cannot be kept is kept as such, without its
// text; a lane above kLargestPackedLane as none (the further facts keep it).
int packLineFacts(const LineFacts& facts);
// The facts of an EIF_RANK.OLDNO that this program wrote, the line's status taken for the file's own; none
// for null or a value of 0 or above.
std::optional<LineFacts> unpackLineFacts(const QVariant& oldNo, int status = 0);
// True when the facts need a row of further facts beside the line's OLDNO.
bool needsFurtherFacts(const LineFacts& facts);
// The OLDNO of the row of further facts (below 0); its DISQ_STATUS is the file's status and its
// PERFORMANCE the number's text.
int packFurtherFacts(const LineFacts& facts);
// The insert of a line's row of further facts, with the parameters furtherFactsParams gives: under the race's
// number negated, naming the line's RANKNO, its key number from the key source.
extern const QString kInsertFurtherFactsSql;
fb::Params furtherFactsParams(int raceNo, int rankNo, int place, const LineFacts& facts);
// The delete of the rows of further facts of every race of a meeting (parameter MEETINGNO), found race by race
// through the index on EIF_RANK.RACENO.
extern const QString kDeleteMeetingFurtherFactsSql;
// Adds a row of further facts (its OLDNO, DISQ_STATUS and PERFORMANCE) to the facts of its line.
void addFurtherFacts(LineFacts& facts, const QVariant& oldNo, int fileStatus, const QString& text);
// The SQL condition on EIF_RANK that holds when this program kept a competitor number with the line.
extern const QString kLineGivesNumberSql;
// When the operator last set a race aside (Replaced, Ignored), for the copies set aside to be taken in that order: a
// row of further facts that names no line (ATH_OR_LANE 0), whose RANKNO the key source gave as it was set aside. The
// join that finds it (aliased m) for the race aliased r.
QString setAsideMarkJoin();
// With that join, the value of the race set aside: its mark, else its own number (a race is set aside after it is
// stored); 0 for a race not set aside.
QString setAsideAtSql();
// With that join, the copy the race's heat held once the operator had set the race aside (its RACENO; 0 for none),
// kept in the OLDNO of the race's mark, as heldThenOf reads it; null where none was kept.
QString heldThenSql();
// The mark's OLDNO for the copy its heat held then (none: nothing recorded), and back.
int packHeldThen(std::optional<int> held);
std::optional<int> heldThenOf(const QVariant& oldNo);
// With that join, 1 for a race set aside after the operator unlinked it from the race joined over the rows its
// EIF_JOIN_PRGM rows name (its mark's PLACE 1), else 0: it lies set aside on that joined race, as an unlinked race on
// the row its flags keep.
QString offJoinedRaceSql();
// The races of the meeting (MEETINGNO) in the joined state (MATCH Join: JOIN) or set aside off a joined race, each
// row with one of the rows it joined (RACENO, PROGRAMNO), ordered by race and row. A race set aside off a joined race
// whose joins the operator removed since comes once with row 0: it lies where the copy that race held then lies.
QString joinedRacesSql();

// What the operator did to a race as a whole, kept in EIF_RACE.OLDNO.
struct RaceFlags {
    // Linked by hand to its row (also when it was unlinked or set aside since).
    bool linkedByHand = false;
    bool kindByOperator = false;
    bool stampInUtc = false;  // FILE_DATE_TIME is in UTC (races stored before may hold local time)
    // The program row the race's corrections (keys, statuses and kind) belong to: the one it was last linked
    // to, or the one its store settled it for; 0 when not known.
    int row = 0;
    // Linked by the program, not the operator: it followed a copy linked by hand as that race again.
    bool followed = false;
    bool operator==(const RaceFlags&) const = default;
};
// EIF_RACE.OLDNO for the flags: below 0. A row beyond what the value holds is kept as not known.
int packRaceFlags(const RaceFlags& flags);
// The flags of an EIF_RACE.OLDNO; none set for null or a value of 0 or above.
RaceFlags unpackRaceFlags(const QVariant& oldNo);
// The SQL condition on a race aliased r that holds where it is linked to no row and the row its flags name
// (RaceFlags::row) passes the test that follows it (" = :PROGRAMNO"): a race unlinked from that row, or left to the
// operator there.
QString unlinkedFromSql(const QString& rowTest);

using Select = std::function<fb::Query(const QString&, const fb::Params&)>;

// The athletes of the current meeting by competitor number (numberText).
class MeetingNumbers {
public:
    static MeetingNumbers read(const Select& select);
    // Every athlete of the meeting that holds the number.
    QList<int> holders(const QString& number) const;
    // The one athlete of the meeting that holds the number; 0 for nobody or several.
    int athleteOf(const QString& number) const;

private:
    QHash<QString, QList<int>> m_athletes;
};

// An athlete of the meeting as the notes name it: "number 105 (Evans, Mark)"; "athlete" and the key when there is
// none.
QString athleteText(const Select& select, int athleteNo);

// A starter of the linked heat or final as the keys see it.
struct HeatStarter {
    int athleteNo = 0;
    int lane = 0;
    QString number;  // numberText
};

// The starters of a program row's heat (HEATPART of its round and heat) or final (PARTICIPATE of its event).
std::vector<HeatStarter> heatStarters(const Select& select, int programNo);

// What a number names among the heat's starters and the meeting's athletes.
struct NumberMatch {
    enum class Kind {
        NoNumber,     // the line gives no number
        Starter,      // one starter of the heat holds it
        TwoStarters,  // several starters of the heat hold it: none of them gets the line
        OtherHeat,    // no starter of the heat holds it, athletes of the meeting do
        Nobody        // no athlete of the meeting holds it
    };
    Kind kind = Kind::NoNumber;
    // The starter, or the one athlete of the meeting that holds it (OtherHeat); else 0.
    int athleteNo = 0;
    // The athletes that hold it: the heat's starters (TwoStarters) or the meeting's (OtherHeat).
    QList<int> holders;
};
NumberMatch matchNumber(const QString& number, const std::vector<HeatStarter>& starters, const MeetingNumbers& numbers);

// The key the program gives a line whose key the operator did not set: kept by athletes, the athlete its
// number names (NumberMatch::athleteNo); else the file's lane (none for a lane beyond kLargestLane).
int derivedKey(const FileKey& file, bool byAthletes, const std::vector<HeatStarter>& starters,
               const MeetingNumbers& numbers);

// One stored result line as the keys see it.
struct KeyedLine {
    int rankNo = 0;
    int place = 0;
    QString performance;
    int status = 0;                    // DISQ_STATUS: the file's, or the operator's
    int key = 0;                       // ATH_OR_LANE
    std::optional<LineFacts> facts;    // none for a line whose OLDNO this program did not write
    QVariant oldNo;                    // OLDNO as stored
    // True when the key is the operator's, or no facts tell where it came from: it stands as it is.
    bool keyStands() const { return !facts || facts->corrected; }
};

// The select of a race's lines with their further facts as keyedLines reads them (parameters RACENO and
// FURTHERNO, the race's number negated).
extern const QString kRaceLinesSql;
fb::Params raceLinesParams(int raceNo);
std::vector<KeyedLine> keyedLines(const fb::Query& rows);

// A line the operator corrected, as the operator left it (its key and status), and which of the two are the
// operator's.
struct CorrectedLine {
    KeyedLine line;
    bool key = false;
    bool status = false;
};

// The way the operator's corrections of one copy of a file are carried to another copy of it, linked to
// the same program row: a key or status the operator set goes to the line of the other copy whose file's own
// line (place, number, lane, performance and the file's status) is the same, when each copy has one such line
// only; a corrected line whose line changed is named. The kind of keys the operator chose goes with it.
// The lines in the order of the copy's lines.
struct CarriedCorrections {
    std::vector<CorrectedLine> lines;      // the lines whose key or status was carried (or dropped)
    std::vector<CorrectedLine> differing;  // lines the operator corrected whose line differs in the other copy
    bool kind = false;                     // the operator's kind of keys was carried
    bool any() const { return !lines.empty() || kind; }
    // A key the operator set was carried.
    bool carriesKeys() const;
};
// Carries the corrections of the earlier copy's lines to the lines, whose facts and keys are as the program
// derives them; the earlier copy's lines carried and those that differ.
CarriedCorrections carryCorrections(const std::vector<KeyedLine>& earlier, std::vector<KeyedLine>& lines);
// The lines without the operator's keys and statuses: each corrected key becomes the one the program
// derives at the next settling, each corrected status the file's own; the lines dropped, as they were.
CarriedCorrections dropCorrections(std::vector<KeyedLine>& lines);

}  // namespace eif

namespace eif::unit {

// Inside a unit: the lines of the race with their facts, in place order.
std::vector<KeyedLine> raceLines(int raceNo);
// Inside a unit: the race's line with its facts; none when the race has no such line.
std::optional<KeyedLine> raceLine(int raceNo, int rankNo);
// Inside a unit: writes the line's key, status and facts (its OLDNO and its row of further facts) as the line
// holds them. A line without facts keeps the OLDNO it has.
void writeLine(int raceNo, const KeyedLine& line);

// Inside a unit: marks the race as set aside now (setAsideAtSql), in place of the mark it had, with the copy its heat
// holds (heldThenSql; none: not known). A race unlinked from a joined race keeps lying there (offJoinedRaceSql).
void markSetAside(int raceNo, std::optional<int> heatHolds);
// Inside a unit: whether the race, about to be unlinked, was unlinked from a joined race (it was in the joined state),
// kept in its mark for a later set aside; a race unlinked from a row lies on that row by its flags instead.
void markUnlinked(int raceNo, bool fromJoinedRace);
// Inside a unit: the copy the heat holds, in the mark of the race set aside (heldThenSql), its order kept.
void recordHeldThen(int raceNo, std::optional<int> heatHolds);

// Inside a unit: the race's flags.
RaceFlags raceFlags(int raceNo);
// Inside a unit: sets the race's flags, unless its OLDNO holds a value another program wrote there.
void setRaceFlags(int raceNo, const RaceFlags& flags);

// Inside a unit: settles the keys of the race against the starters of the program row it is linked to (none:
// against the meeting's athletes) as they are now. The kind of keys follows the row's event (a race not run
// in lanes whose file gives numbers is kept by athletes, any other by lanes) unless the operator chose it or
// set a key; then each line whose key the operator did not set takes the key the program derives. Joined
// races stay as they are. The kind of keys it left (ASSIGN_ATH_OR_LANE).
int settleRaceKeys(int raceNo);

}  // namespace eif::unit

// Settles the race's keys (eif::unit::settleRaceKeys) in a transaction of its own; false after a report.
bool ZEifSettleRaceKeys(int raceNo);

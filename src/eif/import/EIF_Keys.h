// The keys of a loaded file's result lines. What the file says of a line (its competitor number and its
// lane) is kept with the line as it stands; the athlete a number names is settled against the linked heat's
// starters as they are when the keys are settled (at the link, the import and when the dialogs open), so
// that late entries and corrected or swapped numbers are followed. A key the operator set is kept apart
// from those the program derives and always wins.
//
// Where the facts are kept: EIF_RANK.OLDNO holds, as a negative value, the file's number (coded), the file's
// lane and whether ATH_OR_LANE is the operator's; EIF_RACE.OLDNO holds, as a negative value, whether the
// race was linked by hand and whether the operator chose its kind of keys. Other programs of the suite write
// OLDNO as the key a row had in the database it was copied from, always 0 or above: such a value, or null,
// is never read as this program's.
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
// (0 when it gives none).
struct FileKey {
    QString number;
    int lane = 0;
    // The line gives a number that cannot be kept (isKeptNumber): it names nobody, and is said so.
    bool unkept = false;
    bool operator==(const FileKey&) const = default;
};

// The facts kept of a line: what its file says, and whether its key is the operator's.
struct LineFacts {
    FileKey file;
    bool corrected = false;
};

// The largest lane a line's facts keep; a lane above it is kept as none.
constexpr int kLargestKeptLane = 255;
// True when the number text (numberText) can be kept with the line: digits only up to 999999, up to five
// digits followed by one letter, or one letter followed by a number up to 22856.
bool isKeptNumber(const QString& number);
// EIF_RANK.OLDNO for the facts: always below 0. A number that cannot be kept is kept as such, without its text.
int packLineFacts(const LineFacts& facts);
// The facts of an EIF_RANK.OLDNO that this program wrote; none for null or a value of 0 or above.
std::optional<LineFacts> unpackLineFacts(const QVariant& oldNo);
// The SQL condition on EIF_RANK that holds when this program kept a competitor number with the line.
extern const QString kLineGivesNumberSql;
// The SQL value of OLDNO with the line marked corrected (only when it holds this program's facts).
extern const QString kMarkCorrectedSql;

// What the operator did to a race as a whole, kept in EIF_RACE.OLDNO.
struct RaceFlags {
    bool linkedByHand = false;
    bool kindByOperator = false;
    bool stampInUtc = false;  // FILE_DATE_TIME is in UTC (races stored before may hold local time)
    bool operator==(const RaceFlags&) const = default;
};
// EIF_RACE.OLDNO for the flags: below 0.
int packRaceFlags(const RaceFlags& flags);
// The flags of an EIF_RACE.OLDNO; none set for null or a value of 0 or above.
RaceFlags unpackRaceFlags(const QVariant& oldNo);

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
// number names (NumberMatch::athleteNo); else the file's lane.
int derivedKey(const FileKey& file, bool byAthletes, const std::vector<HeatStarter>& starters,
               const MeetingNumbers& numbers);

// One stored result line as the keys see it.
struct KeyedLine {
    int rankNo = 0;
    int place = 0;
    QString performance;
    int status = 0;
    int key = 0;                       // ATH_OR_LANE
    std::optional<LineFacts> facts;    // none for a line whose OLDNO this program did not write
    // True when the key is the operator's, or no facts tell where it came from: it stands as it is.
    bool keyStands() const { return !facts || facts->corrected; }
};

// The select of a race's lines as keyedLines reads them (parameter RACENO), in place order.
extern const QString kRaceLinesSql;
std::vector<KeyedLine> keyedLines(const fb::Query& rows);

}  // namespace eif

namespace eif::unit {

// Inside a unit: the lines of the race with their facts, in place order.
std::vector<KeyedLine> raceLines(int raceNo);

// Inside a unit: the race's flags.
RaceFlags raceFlags(int raceNo);
// Inside a unit: sets the race's flags.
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

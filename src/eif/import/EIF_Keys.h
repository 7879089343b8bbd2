// The keys of a loaded file's result lines: what the file itself says of a line (its competitor number and
// its lane, kept with the line), the athlete a competitor number names in the meeting, the key the import
// matches a line by, and the operator's corrections of those keys.
#pragma once

#include "db/fb/Fb.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace eif {

// What the file says of a result line: its competitor number (0 when it gives none that is a whole number)
// and its lane or start position (0 when it gives none, or one above 999).
struct FileKey {
    int number = 0;
    int lane = 0;
    bool operator==(const FileKey&) const = default;
};

// EIF_RANK.OLDNO keeps a line's FileKey as number * 1000 + lane. Lines stored without it hold null.
int packFileKey(const FileKey& key);
FileKey unpackFileKey(int packed);
// The competitor number a file's text gives: its value when it is digits only and fits, else 0.
int competitorNumber(const QString& text);

using Select = std::function<fb::Query(const QString&, const fb::Params&)>;

// The athletes of the current meeting by competitor number (numbers of digits only, compared by value).
class MeetingNumbers {
public:
    static MeetingNumbers read(const Select& select);
    // The ATHLETENO the number names; 0 when it names nobody of the meeting, -1 when it names several.
    int athleteOf(int number) const;

private:
    QHash<int, int> m_athletes;
};

// The key the file gives a line: kept by athletes, the athlete its number names (0 for a line without a
// number, or a number that names nobody or several); else the file's lane.
int fileKeyOf(const FileKey& key, bool byAthletes, const MeetingNumbers& numbers);

// A race's lines are kept by their athletes when the race is not run in lanes and its file gives
// competitor numbers; otherwise by the file's lanes.
bool keptByAthletes(bool runsInLanes, bool fileGivesNumbers);

// One stored result line as the keys see it.
struct KeyedLine {
    int rankNo = 0;
    int place = 0;
    QString performance;
    int key = 0;                     // ATH_OR_LANE
    std::optional<FileKey> fileKey;  // none for a line stored without it
};

// The select of a race's lines as keyedLines reads them (parameter RACENO), in place order.
extern const QString kRaceLinesSql;
// The lines of such a select.
std::vector<KeyedLine> keyedLines(const fb::Query& rows);

// True when the line's key is not the one its file gives under the race's kind: the operator set it.
bool isCorrected(const KeyedLine& line, bool byAthletes, const MeetingNumbers& numbers);

}  // namespace eif

namespace eif::unit {

// Inside a unit: the lines of the race with their file keys, in place order.
std::vector<KeyedLine> raceLines(int raceNo);

// Inside a unit: settles the keys of the race for the program row it is now linked to. A race never tagged
// whose file gives competitor numbers is kept by its athletes once its row's event is not run in lanes;
// a race kept by athletes that no one corrected goes back to the file's lanes when its row's event is run
// in lanes. Races the operator tagged, and joined races, stay as they are.
void settleRaceKeys(int raceNo, int programNo);

}  // namespace eif::unit

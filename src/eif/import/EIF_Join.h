// Joined events: a loaded race that covers several program rows (EIF_JOIN_PRGM), the athletes given to its
// places (EIF_JOIN_RANK), and which program rows already belong to a file.
#pragma once

#include "eif/import/EIF_Keys.h"

#include <QString>
#include <QStringList>
#include <vector>

// One program row offered in the join selection.
class TEvent {
public:
    int programNo = 0;
    int raceNo = 0;       // the file the row belongs to (joined or linked); 0 = none
    int sequenceNo = 0;   // the integer before the "." of seqHeat
    QString seqHeat;      // "12" or "12.3"
    QString item;         // tiny item name
    QString genderAge;    // gender letter and age class
    QString starters;     // starters with a lane above 0
    QString time;         // "hh:mm"
};

// What the Done step does with a row of the selection.
enum class TEifJoinAction { None, Add, Remove, Keep };

// The program rows of the standard program select (track only, no final not run) with the file each belongs
// to: this race when it joined the row; else another race that joined the row or is linked to it (so a row
// joined to another file counts as taken too); else a race linked to it.
std::vector<TEvent> ZEifJoinCandidates(int raceNo);
// The list text of a row: seq.heat padded to 6, item padded to 10, gender-age, " (", starters padded to 2,
// ") ", the time, three blanks, and " X" when another file holds the row.
QString ZEifJoinEventText(const TEvent& event, int raceNo);
// The file's sequence number from its FILE_INFO; 0 when its seq.heat is not valid.
int ZEifJoinFileSequence(const QString& fileInfo);
// The info line of the file: seq.heat, item, gender-age, " (", line count, ")  ", time.
QString ZEifJoinFileInfoLine(const QString& fileInfo);
// The row to highlight at opening: the last row of this file; else the first row of the file's sequence;
// else the first row of no file; else 0.
int ZEifJoinStartRow(const std::vector<TEvent>& events, int raceNo, int fileSequence);
// The action of a row for n ticked rows (only n >= 2 gives actions).
TEifJoinAction ZEifJoinAction(const TEvent& event, bool ticked, int raceNo, int linkedProgramNo, int tickedCount);
// "Add", "Remove", "Keep" or empty.
QString ZEifJoinActionName(TEifJoinAction action);
// Writes the selection in one transaction: the join rows, the link (one ticked row links the file to it,
// otherwise it is unlinked) and MATCH and STATUS (0/0, 1/3 or 3/3). Refuses a ticked row another file holds,
// and a single tick that names no row of events (288144). Like every change here, an operator's change that waits
// for another PC's change of the heats (eif::raceChange). What a single tick's link took and dropped of the operator's
// corrections is said after the commit, as at every link. False when nothing was committed.
bool ZEifWriteJoins(int raceNo, int linkedProgramNo, const std::vector<TEvent>& events,
                    const std::vector<bool>& ticked);

// True when another race of the meeting is linked to the program row or has joined it.
bool ZEifProgramOwnedByOtherRace(int raceNo, int programNo);
// True when a race other than raceNo (0: any race) has joined the program row.
bool ZEifProgramJoinedToOtherRace(int raceNo, int programNo);
// The number of EIF_JOIN_PRGM rows of the race.
int ZEifJoinCount(int raceNo);

// The places that more than one line of the race holds, ascending. Such places cannot be paired with an
// assignment: they are neither assigned nor imported in a joined race.
std::vector<int> ZEifJoinRepeatedPlaces(int raceNo);
// "Places held by more than one line of the file cannot be assigned or imported: " + the places joined by
// ", "; empty for no places.
QString ZEifRepeatedPlacesText(const std::vector<int>& places);

// How the race's EIF_JOIN_RANK rows were brought in step with its places.
struct TEifJoinRankSync {
    bool ok = false;
    int deleted = 0;  // rows of places the file no longer holds
    int added = 0;    // one row for each new place (a repeated place gets one row too)
};
// Deletes the rows of vanished places and adds a row per new place, in one transaction.
TEifJoinRankSync ZEifJoinRankSync(int raceNo);

// The place of the race's assignment that holds the athlete; 0 when none does.
int ZEifJoinAthletePlace(int raceNo, int athleteNo);
// The refusal of giving the athlete to the place, or empty when it may be: a repeated place, a place that
// has an athlete already, an athlete holding another place (the texts name the place).
QString ZEifJoinAssignRefusal(int raceNo, int place, int athleteNoOfPlace, int athleteNo, const QString& athleteName);
// Gives the assignment row the athlete and the athlete's program row (0 and 0 clear it); false after the report.
bool ZEifJoinSetAthlete(int joinRankNo, int athleteNo, int programNo);
// Sets the status of the assignment row; false after the report.
bool ZEifJoinSetStatus(int joinRankNo, int status);

namespace eif {

// A statement that changes rows, on the transaction a Select reads on: the rows it changed.
using Exec = std::function<int(const QString&, const fb::Params&)>;

// Joins a new copy of a joined race over that race's rows, as the race again: its rows of EIF_JOIN_PRGM, and a row
// of EIF_JOIN_RANK for each of its places, with the athlete of that place's runner in the joined race (the runner
// its number names, else its position; a line without either by its place and performance) and the status set
// there where the line did not change. The places whose athletes were not carried over, ascending (a place the new
// copy holds more than once cannot be assigned and is not among them). Throws fb::Error.
std::vector<int> followJoinedRace(const Select& select, const Exec& exec, int raceNo, const std::vector<KeyedLine>& lines,
                                  int joinedRace, const std::vector<int>& joins);

}  // namespace eif

namespace eif::unit {
// Inside a unit: the race, unlinked, joined over the rows of the joined race it is that race again of
// (eif::followJoinedRace), Matched, with its link columns written. The places whose athletes were not carried over.
std::vector<int> followJoinedRace(int raceNo, int joinedRace, const std::vector<int>& joins);
}  // namespace eif::unit

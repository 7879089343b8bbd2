// Lanes and athletes to the places of a loaded race not run in lanes: the checks and the changes behind
// the "Edit Lane", "Edit Lanes" and "Edit Athletes" dialogs. Every change is a unit of its own, an operator's
// change that waits for another PC's change of the heat (eif::raceChange).
#pragma once

#include "eif/import/EIF_Keys.h"

#include <QString>
#include <set>
#include <vector>

// The heat or final whose starters the places of a race are matched with.
struct TEifHeat {
    int eventNo = 0;
    QString round;
    int heatNo = 0;
    // Round "F": the starters are the event's PARTICIPATE rows, else the HEATPART rows of round and heat.
    bool isFinal() const { return round == QLatin1String("F"); }
};

// The heat or final of a program row; event 0 when there is no such row.
TEifHeat ZEifHeatOfProgram(int programNo);

// What the "Edit Lane" entry gives: the lane and status when accepted, else the warning that refuses it.
struct TEifLaneEntry {
    bool accepted = false;
    QString warning;
    int lane = 0;
    int status = 0;
};
// Reads the lane and status texts of "Edit Lane". The lane is empty or a whole number of at least 0; empty
// and 0 leave the place without a lane (an empty place, skipped by the import). Refusals: "Please enter a
// number for the Lane" and "The Lane cannot be negative". The status is ZStatusCode of its text (empty gives 0).
TEifLaneEntry ZEifReadLaneEntry(const QString& laneText, const QString& statusText);

// The number of starters of the heat or final holding the lane.
int ZEifLaneStarterCount(const TEifHeat& heat, int lane);

// Outcome of the checks on a lane typed for a place.
enum class TEifLaneCheck { Ok, Missing, Taken };
// The checks of a lane for the result line rankNo of the race; lane 0 always passes. No starter holds it:
// warning "Lane n does not exist" (Missing). Several starters: 433676, and it counts as existing. Another
// line of the race holds it: warning "Lane n already selected" with the way to swap two places' lanes
// (Taken), after 433677 when several do.
TEifLaneCheck ZEifCheckLane(int raceNo, int rankNo, const TEifHeat& heat, int lane);

// Sets ATH_OR_LANE as the operator's key and, when it changes or was the operator's already, DISQ_STATUS as the
// operator's status; false after the report when the race has no such line.
bool ZEifSetRankLaneAndStatus(int raceNo, int rankNo, int lane, int status);
// Tags the race's places with the other kind of keys (eif::AssignAthletes or eif::AssignLanes) in one
// transaction: each place gets the key of that kind its file gives (the athlete its competitor number
// names, or the file's lane), or none; statuses stay. False when nothing was committed.
bool ZEifRetagRace(int raceNo, int assign);
// Sets DISQ_STATUS of the result line as the operator's status (the file's own is kept beside it); false after
// the report when the race has no such line.
bool ZEifSetRankStatus(int raceNo, int rankNo, int status);
// Sets ATH_OR_LANE of the result line as the operator's key (an athlete number, or 0 to clear it); false after
// the report.
bool ZEifSetRankAthlete(int raceNo, int rankNo, int athleteNo);

// The race's lines with their facts, as committed.
std::vector<eif::KeyedLine> ZEifRaceLines(int raceNo);
// Puts the lines whose RANKNO is among those given back as they were (key, status and facts), in one
// transaction; false when nothing was committed.
bool ZEifPutLinesBack(int raceNo, const std::vector<eif::KeyedLine>& lines, const std::set<int>& rankNos);

// The errors that keep "Edit Lanes" open: a line break and "Lanes that do not exist: " with the lanes above 0
// that no starter holds (one entry per place), then a line break and "Assigned Lanes twice: " with every lane
// above 0 that more than one place holds. Empty when there is none.
QString ZEifLanesExitErrors(int raceNo, const TEifHeat& heat);

// The smallest place of the race whose ATH_OR_LANE is no athlete of the heat or final; 0 when every place is
// taken or the race has no lines.
int ZEifFirstOpenPlace(int raceNo, const TEifHeat& heat);
// The place of the race's line that holds the athlete number; 0 when none does.
int ZEifAthletePlace(int raceNo, int athleteNo);
// The refusal of assigning the athlete to the line, or empty when it may be: the place already has an
// athlete, or the athlete holds another place of the race (the texts name the place).
QString ZEifAssignRefusal(int raceNo, int placeOfLine, int athOrLaneOfLine, int athleteNo, const QString& athleteName);
// Sets the result status of the athlete's own starter row in the heat or final; false after the report.
bool ZEifSetStarterStatus(const TEifHeat& heat, int athleteNo, int status);

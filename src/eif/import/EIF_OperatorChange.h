// An operator's change of loaded result files: it waits for another PC's unfinished change of the same heats and
// names those heats when it cannot go on.
#pragma once

#include "db/UnitOfWork.h"

#include <QString>
#include <optional>
#include <vector>

namespace eif {

// The heats of the race's program row and of the program rows given, as a change of them is named while another PC
// holds them, each as the import screen names its row: "heat 5.1 100m M19", "heat 1.1 100m M19 and final 5 800m M19";
// a race linked to no row is named by its file ("the file "x.txt"").
QString heatsNamed(int raceNo, const std::vector<int>& programNos = {});
// The program row of the heat or final of the event (round "F" for a final); 0 when there is none.
int programOfHeat(int eventNo, const QString& round, int heatNo);

// One change of exactly one row in a unit of its own: another count is undone and reported (7769, then 371276
// "Action not executed:"). False when nothing was committed.
bool changeOneRow(const QString& sql, const fb::Params& params, const QString& failureText);

// For its life on this thread: an operator's change of the race (0 for none) and of the heats of the program rows
// given, which waits for another PC's unfinished change of them and names them (db::OperatorChange).
db::OperatorChange raceChange(int raceNo, std::vector<int> programNos = {});
// The same for a change of every loaded file of the meeting, which names them so.
db::OperatorChange meetingFilesChange();

// What the operator's questions about a race rested on, as the screen read it: its status, whether its places are
// tagged with athletes, and how many of them are tagged. What is not set was not asked on.
struct RaceAskedOn {
    std::optional<int> status;
    std::optional<bool> byAthletes;
    std::optional<int> tagged;
};
// An operator's change of the race, as raceChange, whose questions rested on the race as given: the first unit under
// it that goes through finds it so first, or writes nothing and says that another PC changed it (db::OperatorChange).
db::OperatorChange askedRaceChange(int raceNo, const RaceAskedOn& asked);

}  // namespace eif

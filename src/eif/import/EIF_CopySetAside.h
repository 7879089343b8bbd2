// What a copy the operator set aside on a heat holds against later copies: the lines the operator set aside with it.
// Those are the lines in which it differs from what the heat holds (its copy that holds it, CopyHeat::held, with the
// operator's edits), a runner or place that copy does not list included (a whole set aside over a part), unless a
// copy the heat keeps says there what it says, as its file gives it (the heat held that already when it was set
// aside, or the operator's edit made it otherwise since). A new copy that
// says again what the copy set aside says on such a line brings back what the operator set aside; one that says there
// what the heat holds, or something else again, brings nothing back.
//
// A line is known as the weighing knows it: by its runner (its competitor number, else its lane or start
// position); a line without a runner (a long race without positions) by its place, and a status line without a
// runner by its status, counted. What a line says is its status where it has one the operator set, else its
// performance where it has a place and one, else its status. A line that says neither decides nothing.
#pragma once

#include "eif/import/EIF_CopyEvidence.h"
#include "eif/import/EIF_Keys.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace eif {

// The lines of the copy that holds a heat (in the order the database keeps them) as the operator's edits leave them:
// a status the operator set is what its line says (a line disqualified by hand says its status, not its time); a
// key the operator set makes the line the runner of the heat's starter it names, known as the file knows its
// runners (by number where the file gives numbers, else by lane); a key emptied names nobody. byAthletes: the keys
// are athletes (ASSIGN_ATH_OR_LANE), else lanes.
CopyLines heldLines(std::vector<KeyedLine> lines, bool byAthletes, const std::vector<HeatStarter>& starters);

// The first line of the copy set aside (an index into its lines, in the order the database keeps them) that the
// operator set aside and the new copy says again; none where the new copy brings nothing back. held: what the heat
// holds; keptAlso: the copies kept on the heat as their files give them, asked for only where a line may be back.
std::optional<std::size_t> broughtBackLine(const CopyLines& setAside, const CopyLines& held, const CopyLines& copy,
                                           const std::function<std::vector<CopyLines>()>& keptAlso = {});

// The runner of a line as the notes name it: "number 1703", "lane 5", "place 2" (a placed line without either), "a line
// without a number or lane".
QString lineRunnerText(const CopyLine& line);

// The line as back in the new copy, for a note: "lane 5 is Disq again", "number 1703 has 4:00.60 again",
// "place 2 has 4:01.80 again", "a line without a number or lane is Disq again".
QString lineAgainText(const CopyLine& line);

}  // namespace eif

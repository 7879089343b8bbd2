// What a copy the operator set aside on a heat holds against later copies: the lines the operator set aside with it.
// Those are the lines in which it differs from what the heat held when the operator set it aside (the copy each Ignore
// or Replace records, as its file gives it; a runner or place that copy does not list included, as for a whole set
// aside over a part), for as long as what the heat holds now (its copy that holds it, CopyHeat::held, with the
// operator's edits) says otherwise there: the operator's edit since makes a line none. An older copy the heat still
// keeps says nothing either way. For a copy set aside before such records were kept, the copies the heat keeps as
// their files give them stand for what it held then. A new copy that says again what the copy set aside says on such
// a line brings back what the operator set aside; one that says there what the heat holds, or something else again,
// brings nothing back. A copy set aside that holds no such line holds nothing.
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

// What the heat held when the operator set a copy aside: the copy recorded with the Ignore or Replace as its file
// gives it (no lines where the heat held none); where none was recorded, the copies the heat keeps as their files give
// them stand for it (keptAlso, asked for only where a line may count).
struct HeldThen {
    const CopyLines* recorded = nullptr;
    std::function<std::vector<CopyLines>()> keptAlso = {};
};

// The first line of the copy set aside (an index into its lines, in the order the database keeps them) that the
// operator set aside and the new copy says again; none where the new copy brings nothing back. held: what the heat
// holds now.
std::optional<std::size_t> broughtBackLine(const CopyLines& setAside, const CopyLines& held, const CopyLines& copy,
                                           const HeldThen& then = {});
// The lines of the new copy that only a line brought back can be: those that say what the heat does not hold now, and
// its status lines without a runner (they count). broughtBackLine gives the same over these as over the whole copy.
CopyLines saidAnew(const CopyLines& held, const CopyLines& copy);
// Whether the copy set aside holds a line the operator set aside with it.
bool holdsALine(const CopyLines& setAside, const CopyLines& held, const HeldThen& then = {});

// The runner of a line as the notes name it: "number 1703", "lane 5", "place 2" (a placed line without either), "a line
// without a number or lane".
QString lineRunnerText(const CopyLine& line);

// The line as back in the new copy, for a note: "lane 5 is Disq again", "number 1703 has 4:00.60 again",
// "place 2 has 4:01.80 again", "a line without a number or lane is Disq again".
QString lineAgainText(const CopyLine& line);

}  // namespace eif

// What a copy the operator set aside on a heat holds against later copies: the lines in which it differs from what
// the heat holds now (its latest kept copy of the most lines). That difference is the operator's decision. A new
// copy that says again what the copy set aside says on such a line brings back what the operator set aside; one
// that says there what the kept copy says, or something else again, brings nothing back.
//
// A line is known as the weighing knows it: by its runner (its competitor number, else its lane or start
// position); a line without a runner (a long race without positions) by its place, and a status line without a
// runner by its status, counted. What a line says is its performance where it has a place and one, else its
// status. A line that says neither, a runner the kept copy does not list, and a place the kept copy does not have
// decide nothing.
#pragma once

#include "eif/import/EIF_CopyEvidence.h"

#include <QString>
#include <cstddef>
#include <optional>

namespace eif {

// The first line of the copy set aside (an index into its lines, in the order the database keeps them) on which it
// differs from the kept copy and the new copy says again what it says; none where the new copy brings nothing back.
std::optional<std::size_t> broughtBackLine(const CopyLines& setAside, const CopyLines& kept, const CopyLines& copy);

// The line as back in the new copy, for a note: "lane 5 is Disq again", "number 1703 has 4:00.60 again",
// "place 2 has 4:01.80 again", "a line without a number or lane is Disq again".
QString lineAgainText(const CopyLine& line);

}  // namespace eif

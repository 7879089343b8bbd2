// Whether a new copy of a result file is the race an earlier copy holds, told by their lines alone.
#pragma once

#include "eif/import/EIF_Keys.h"

#include <vector>

namespace eif {

// What two copies of a file tell of each other.
enum class CopyEvidence {
    Thin,       // their lines cannot tell: it may or may not be that race
    SameRace,   // it is that race again, also where one holds the first places read and the other the whole result
    OtherRace   // it is another race
};

// A line is known by its runner (the competitor number, else the position or lane) and its performance, never
// by its place, which a disqualification moves; only a line with a place and a performance counts. The
// shorter copy (by such lines) is weighed against the longer, line by line:
// - shared: its runner has that performance in the other copy;
// - contradicted: its runner is missing from the other copy, or has another performance there;
// - neither: its runner's line became a status, its time was read again (at most a hundredth apart), or it
//   took the time of another runner whose line changed (places swapped).
// That race again: none contradicted, and the shared lines weigh at least two, lines of one performance
// (a dead heat) counting once and lines with a competitor number twice (a number names one runner, who ran in
// one heat). Another race: at least two contradicted, and most of the lines that count either way.
CopyEvidence copyEvidence(const std::vector<KeyedLine>& earlier, const std::vector<KeyedLine>& lines);

}  // namespace eif

// Whether a new copy of a result file is the race an earlier copy holds, told by their lines alone.
#pragma once

#include "eif/import/EIF_Keys.h"

#include <QSet>
#include <QString>
#include <vector>

namespace eif {

// What two copies of a file tell of each other.
enum class CopyEvidence {
    Thin,       // their lines cannot tell: it may or may not be that race
    SameRace,   // it is that race again, also where one holds the first places read and the other the whole result
    OtherRace   // it is another race
};

// What one earlier copy tells of a new copy, and whether any of its lines tells against it.
struct CopyWeighing {
    CopyEvidence evidence = CopyEvidence::Thin;
    bool contradicts = false;
};

// A line is known by its runner (the competitor number, else the position or lane) and its performance, never
// by its place, which a disqualification moves; a line with neither number nor position names no runner and is
// known by its performance at its place (give or take the places a status line moves). Only a line with a place
// and a performance counts. The shorter copy (by such lines) is weighed against the longer, line by line:
// - shared: its runner has that performance in the other copy; where every line moved by one amount of well
//   under a second (a start correction on the photo), three lines or more are shared as they moved;
// - contradicted: its runner is missing from the other copy or has another performance there; a faster line
//   of the longer copy whose runner the shorter lacks (the shorter is not its first places); in the new copy, a
//   number that is not a starter of the row the earlier copy is on (rowNumbers; empty: not known);
// - neither: its runner's line became a status, its time was read again (at most two hundredths apart), it is
//   the time to the hundredth of another runner whose line changed (runners read in another order), one runner
//   was corrected (its performance is held by a runner the other copy lacks; two or more such lines are another
//   race's), or it moved with another line by one small amount that not all lines moved by.
// That race again: none contradicted, and the shared lines weigh at least two: each performance once (a dead heat
// is one), a time read only to a tenth half, a line with a competitor number twice. Another race: at least two
// contradicted, and more than shared. Copies as long as each other are weighed both ways: that race again where
// one way says so and the other way contradicts nothing.
CopyWeighing weighCopy(const std::vector<KeyedLine>& earlier, const std::vector<KeyedLine>& lines,
                       const QSet<QString>& rowNumbers = {});
CopyEvidence copyEvidence(const std::vector<KeyedLine>& earlier, const std::vector<KeyedLine>& lines,
                          const QSet<QString>& rowNumbers = {});

// What the copies kept on one row tell together: that race again where one is and none tells against it;
// another race where one is and none is that race again; otherwise they cannot tell.
CopyEvidence rowEvidence(const std::vector<CopyWeighing>& copies);

}  // namespace eif

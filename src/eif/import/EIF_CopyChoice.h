// Where a new copy of a result file goes: which heats its file's earlier copies speak for, and the choice over them.
//
// A copy goes to a heat by itself only on positive evidence; otherwise it waits for the operator's link by hand:
// - by its name, where its name's heat holds no copy (kept or set aside) and no copy of its name went by hand to
//   another heat; or where it is that race again of the copies kept on its name's heat and of no other heat's;
// - to the one other heat whose kept copies it is that race again of (a heat a copy of its name went to by hand,
//   or a race joined over several rows, with its joins);
// - it waits where the copies of two heats, or a copy of its name left for the operator, are that race again;
//   where only a copy the operator set aside is; and wherever nothing shows that it is the race its name's heat
//   holds, or the race of a heat a copy of its name was linked to by hand.
// The operator's decisions hold: a copy that is the same file as one the operator set aside (Replaced, Ignored or
// unlinked, on a heat or while it waited) waits, whatever else the heat holds, unless the heat keeps that same file
// too. A copy that waits names the one other heat of its name's event whose kept copies it is that race again of,
// so the operator knows where to link it.
// The gathering alone says which copies count: which rows' copies are read, and of those which are kept on a heat,
// set aside there, left waiting or set aside while they waited, empty, or linked there by hand. A heat's kept
// copies show that race again where the latest copy of the most lines there (what the heat holds now) is that race
// again, or the same file posted again, and no copy kept there since tells against it: an older read that a later
// copy corrected tells nothing, and a part never stands in for the whole. A copy without a line that has a place
// and a performance tells nothing and holds nothing, but where the operator linked it by hand it still tells where
// its name's race went.
#pragma once

#include "eif/import/EIF_CopyEvidence.h"
#include "eif/import/EIF_Keys.h"

#include <functional>
#include <optional>
#include <vector>

namespace eif {

// What a stored race's name links it to: the program row its FILE_INFO's sequence and heat and its
// FILE_NAME's round give (ZEifFindProgramBySeqHeat), and whether another file has joined that row.
struct NameLink {
    int programNo = 0;
    bool joinedByOther = false;
    // The row the automatic link takes; 0 for none.
    int linkTo() const { return joinedByOther ? 0 : programNo; }
};

// A stored copy as the choice sees it.
struct StoredCopy {
    int raceNo = 0;
    bool ofName = false;      // a copy of the new copy's file name
    int programNo = 0;        // PROGRAM_PROGNO
    int status = 0;           // STATUS
    RaceFlags flags;
    std::vector<int> joins;   // the rows it joined as one race (MATCH Join), ascending; empty for none
    int lineCount = 0;        // its result lines, status lines included
    bool sameMark = false;    // its size and info are the new copy's: it may be the same file posted again
    bool linking = false;     // stored by a run that left its link to the monitor's look (C_RUN_IN_LANES null)
    bool empty = false;       // no line with a place and a performance: it tells nothing and holds nothing
    // The operator set it aside: Replaced, or Ignored.
    bool setAside() const;
};

// A heat or final, or a race joined over several rows, as the copies there speak for it.
struct CopyHeat {
    int programNo = 0;          // the row; 0 for a joined race
    std::vector<int> joins;     // the rows of a joined race
    bool namesHeat = false;     // the heat its name gives, or a race joined over that heat
    int byHand = 0;             // the latest copy of its name linked there by hand (or that followed one); 0: none
    std::vector<int> kept;      // the copies kept there, of any name, latest first
    std::vector<int> setAside;  // those the operator set aside (Replaced, Ignored or unlinked), latest first
    std::vector<int> repeats;   // kept copies that may be the same file posted again
    std::vector<int> setAsideRepeats;  // and copies set aside that may be
    int whole = 0;              // the latest kept copy of the most lines; 0 when none is kept
    // Another heat of its name's event that no copy of its name went to: it only tells the operator where a copy
    // that waits may belong, never where a copy goes.
    bool sibling = false;
    bool joined() const { return !joins.empty(); }
};

// The rows whose copies a new copy is weighed against, besides those of its name and the races joined over rows:
// the row its name gives, and each row a copy of its name is on or was on.
std::vector<int> copyRows(const NameLink& name, const std::vector<StoredCopy>& copiesOfName);

// The heats a new copy is weighed against: each heat the copies of its name went to (kept or set aside since) and
// the heat its name gives (also where a race joined over it); the heat its name gives first; then the sibling rows
// given (other heats of its name's event), each a heat of its own. And the copies of its name left for the
// operator, latest first, and those the operator set aside while they waited that may be the same file posted again.
struct GatheredCopies {
    std::vector<CopyHeat> heats;
    std::vector<int> waiting;
    std::vector<int> setAsideWaiting;
};
GatheredCopies gatherCopies(const NameLink& name, const std::vector<StoredCopy>& copies, const std::vector<int>& siblings = {});

// What was weighed, for the note of a copy that waits or went elsewhere than its name says.
struct CopyReason {
    enum class Kind {
        SameRace,      // it is the race of the copy kept on the heat
        Waiting,       // it is the race of the copy of its name that waits for the operator
        SetAside,      // it is the race (or the same file) of the copy the operator set aside on the heat, or while
                       // it waited (no heat)
        Weighed,       // the copy kept on the heat does not show that it is that race again
        OnlySetAside,  // the heat holds only copies the operator set aside (the copy: the latest)
        ByHand         // the operator linked the copy of its name by hand to the heat
    };
    Kind kind = Kind::Weighed;
    int heat = -1;  // in GatheredCopies::heats; -1 for none
    int copy = 0;
    CopyWeighing weighing = {};
};

struct CopyChoice {
    enum class Kind {
        ByName,   // to the row its name gives (programNo; 0 for none)
        Follows,  // to the heat whose kept copies it is that race again of
        Waits     // to none: the operator links it
    };
    Kind kind = Kind::ByName;
    int programNo = 0;         // the row it goes to; 0 for none and for a joined race
    std::vector<int> joins;    // Follows a joined race: its rows
    int heat = -1;             // Follows, or by its name as that race again: the heat
    int copy = 0;              // and the copy it is that race again of
    bool byHand = false;       // Follows another heat a copy of its name went to by hand
    std::vector<CopyReason> why;
    // Waits: the one heat other than its name's whose kept copies it is that race again of (kind SameRace), for the
    // note; none where no heat, or more than one, is.
    std::optional<CopyReason> raceOf;
    // Waits as the same file as a copy the operator set aside.
    bool setAsideAgain() const;
};

// The weighing of the new copy against a stored copy on a heat (a copy of its name left for the operator: on a
// heat of no row); and whether the new copy is the same file as a stored copy whose size and info it shares,
// which needs no weighing.
using WeighStoredCopy = std::function<CopyWeighing(const CopyHeat& heat, int raceNo)>;
using SameFileAs = std::function<bool(int raceNo)>;
CopyChoice chooseCopyHeat(const NameLink& name, const GatheredCopies& gathered, const WeighStoredCopy& weigh,
                          const SameFileAs& sameFile);
// The heat a copy that waits is the race of, over the heats gathered with the sibling rows of its name's event: the
// one heat other than its name's whose kept copies it is that race again of.
std::optional<CopyReason> raceOfOtherHeat(const GatheredCopies& gathered, const WeighStoredCopy& weigh, const SameFileAs& sameFile);

}  // namespace eif

// Where a new copy of a result file goes: which heats its file's earlier copies speak for, and the choice over them.
//
// The gathering alone says which stored copies count and why (countOf, gatherCopies):
// - kept on a heat (linked there, or stored for it with its link left to the monitor's look): the heat's kept
//   copies show whether the new copy is that race again;
// - set aside on a heat by the operator (Replaced, Ignored, or unlinked from it): it still tells where its race
//   went, and it holds what the operator rejected: the lines in which it differs from what the heat holds; set aside
//   off a joined race whose join was undone since, it lies where the copy that race held then lies now;
// - of its name and left by its store for the operator (waiting): that race again waits with it;
// - set aside, wherever it lies (on a heat weighed or not, or while it waited) and whatever its name: it holds its
//   bytes, where it holds a line against the heat it lies on (or was set aside while it waited);
// - without a line that has a place and a performance (empty): it tells nothing and holds nothing, but where the
//   operator linked a copy of its name by hand it still tells where its name's race went;
// - linked by hand (a copy of its name, or one that followed such a copy): its heat is one the new copy may
//   follow, and a copy of its name gone by hand elsewhere keeps it from going by its name alone;
// - another heat of its name's event (sibling): it only tells the operator where a copy that waits may belong.
// The heats weighed are the heat its name gives (also a race joined over it) and each heat a copy of its name
// went to, kept or set aside since. What a heat holds is said once (CopyHeat::held): its latest kept copy with the
// most lines, as the operator's edits leave it.
//
// The choice (chooseCopyHeat) goes by positive evidence only, in these steps:
// 1. The same file as any copy set aside that holds a line waits, naming it, unless a heat weighed holds those very
//    bytes now: an Ignore on one heat says nothing against the heat that keeps the file, and following the heat's own
//    latest copy changes nothing that an import takes.
// 2. A heat's kept copies show that race again where what the heat holds is that race again, or a kept copy is the
//    same file posted again, and no copy kept there since tells against it: an older read that a later copy
//    corrected tells nothing, and a part never stands in for the whole.
// 3. The race of two heats waits.
// 4. The race of a copy of its name left for the operator waits with it.
// 5. The one heat whose kept copies it is that race again of takes it (by its name, or following a copy linked
//    there by hand, or a race joined over several rows with its joins), unless it brings back a line the operator
//    set aside there: then it waits, naming that line and the copy set aside last that holds it.
// 6. The race of a copy set aside waits, saying too why no heat takes it.
// 7. It goes by its name where its name's heat holds no copy (kept or set aside) and no copy of its name went by
//    hand to another heat, unless its lines show that it is that race again of the copies another heat of its
//    name's event keeps (notAnotherHeatsRace); everything else waits.
// A copy that waits names the one other heat of its name's event whose kept copies it is that race again of
// (raceOfOtherHeat), so the operator knows where to link it, and a line it brings back that the operator set aside
// on any heat of its name's event (nameLineBroughtBack), whatever else made it wait.
#pragma once

#include "eif/import/EIF_CopyEvidence.h"
#include "eif/import/EIF_Keys.h"

#include <cstddef>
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
    bool sameMark = false;    // its size and what its info says of its lines are the new copy's: it may be the same
                              // file posted again, whatever its name
    bool linking = false;     // stored by a run that left its link to the monitor's look (C_RUN_IN_LANES null)
    bool empty = false;       // no line with a place and a performance: it tells nothing and holds nothing
    int setAsideAt = 0;       // when the operator set it aside last, in the order of the key source; 0: not known
    // The copy its heat held once the operator had set it aside last (0: none), as recorded then; none where nothing
    // was recorded (set aside before such records were kept, or unlinked).
    std::optional<int> heldThen;
    // Set aside off a race joined over rows whose join the operator undid since (its copies linked elsewhere): where
    // the copy that race held then lies now, a row (programNo) or another joined race (joins). Its decision holds
    // there, as on a heat.
    struct LiesOn {
        int programNo = 0;
        std::vector<int> joins;
    };
    std::optional<LiesOn> joinUndone;
    // The operator set it aside: Replaced, or Ignored.
    bool setAside() const;
    // The order of the copies set aside: set aside last first (one set aside before that was kept, by its number).
    int setAsideOrder() const { return setAsideAt > 0 ? setAsideAt : raceNo; }
};

// Why a stored copy counts for a new copy, and where it is: said once for every copy read.
struct CopyCount {
    enum class Kind {
        Nothing,         // it tells nothing of the new copy
        Kept,            // kept on a heat
        SetAside,        // set aside on a heat by the operator (Replaced, Ignored, or unlinked from it)
        Waiting,         // of its name, left by its store for the operator
        SetAsideWaiting  // set aside by the operator while it waited, of any name
    };
    Kind kind = Kind::Nothing;
    int programNo = 0;         // Kept, SetAside: the heat's row; 0 for a joined race
    std::vector<int> joins;    // or the rows of the race joined
    bool byHand = false;       // of its name and linked there by hand (or followed a copy linked so)
    bool gathers = false;      // it brings its heat among those weighed
    bool holds = false;        // it holds its lines: it has a line with a place and a performance
    bool bytes = false;        // set aside (on any heat, or while it waited) and it may be the new copy's same bytes
    bool onHeat() const { return kind == Kind::Kept || kind == Kind::SetAside; }
};
CopyCount countOf(const NameLink& name, const StoredCopy& copy);

// A heat or final, or a race joined over several rows, as the copies there speak for it.
struct CopyHeat {
    int programNo = 0;          // the row; 0 for a joined race
    std::vector<int> joins;     // the rows of a joined race
    bool namesHeat = false;     // the heat its name gives, or a race joined over that heat
    int byHand = 0;             // the latest copy of its name linked there by hand (or that followed one); 0: none
    std::vector<int> kept;      // the copies kept there, of any name, latest first
    std::vector<int> setAside;  // those the operator set aside (Replaced, Ignored or unlinked), set aside last first
    std::vector<int> setAsideAt;  // and when, as each was set aside (StoredCopy::setAsideOrder)
    std::vector<int> repeats;   // kept copies that may be the same file posted again
    // What it holds: its latest kept copy with the most lines (a part kept after the whole holds no more than its own
    // lines), as the operator's edits of its lines leave it; 0 when none is kept.
    int held = 0;
    // Another heat of its name's event that no copy of its name went to: it only tells the operator where a copy
    // that waits may belong, never where a copy goes.
    bool sibling = false;
    bool joined() const { return !joins.empty(); }
};

// The rows whose copies a new copy is weighed against, besides those of its name and the races joined over rows:
// the row its name gives, and each row a copy of its name is on or was on.
std::vector<int> copyRows(const NameLink& name, const std::vector<StoredCopy>& copiesOfName);

// The heat the copy lies on (kept or set aside there), with every copy of the copies given that lies there; none for a
// copy on no heat (left for the operator, or set aside while it waited).
std::optional<CopyHeat> heatCopyLiesOn(const StoredCopy& copy, const std::vector<StoredCopy>& copies);

// The heats a new copy is weighed against: each heat the copies of its name went to (kept or set aside since) and
// the heat its name gives (also where a race joined over it); the heat its name gives first; then the sibling rows
// given (other heats of its name's event), each a heat of its own. And the copies of its name left for the
// operator, latest first, and every copy set aside that may be the same file posted again, wherever it lies and
// whatever its name, set aside last first.
struct GatheredCopies {
    std::vector<CopyHeat> heats;
    std::vector<int> waiting;
    std::vector<int> setAsideRepeats;
};
GatheredCopies gatherCopies(const NameLink& name, const std::vector<StoredCopy>& copies, const std::vector<int>& siblings = {});

// What was weighed, for the note of a copy that waits or went elsewhere than its name says.
struct CopyReason {
    enum class Kind {
        SameRace,      // it is the race of the copy kept on the heat
        Waiting,       // it is the race of the copy of its name that waits for the operator
        SetAside,      // it is the race (or the same file) of the copy the operator set aside on the heat, or (no
                       // heat weighed) wherever it lies
        BringsBack,    // it says again a line the operator set aside with the copy on the heat
        Weighed,       // the copy kept on the heat does not show that it is that race again
        OnlySetAside,  // the heat holds only copies the operator set aside (the copy: the latest)
        ByHand         // the operator linked the copy of its name by hand to the heat
    };
    Kind kind = Kind::Weighed;
    int heat = -1;  // in GatheredCopies::heats; -1 for none
    int copy = 0;
    CopyWeighing weighing = {};
    std::size_t line = 0;  // BringsBack: the line of the copy set aside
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
    // Waits on what the operator set aside: the same file as a copy set aside, or a line of one brought back.
    bool setAsideAgain() const;
};

// What the choice asks of the stored copies: the weighing of the new copy against a stored copy on a heat (a copy
// of its name left for the operator: on a heat of no row); whether the new copy is the same file as a stored copy
// whose size and info it shares, which needs no weighing; the line the operator set aside with a copy on a heat
// that the new copy brings back (broughtBackLine, against what the heat holds now and held then); and whether a
// copy set aside holds anything against the heat it lies on (holdsALine; one set aside while it waited holds its
// bytes): one that holds no line holds nothing, its bytes included (none given: every copy set aside holds).
using WeighStoredCopy = std::function<CopyWeighing(const CopyHeat& heat, int raceNo)>;
using SameFileAs = std::function<bool(int raceNo)>;
using BringsBack = std::function<std::optional<std::size_t>(const CopyHeat& heat, int raceNo)>;
using HoldsALine = std::function<bool(int raceNo)>;
struct CopyLooks {
    WeighStoredCopy weigh;
    SameFileAs sameFile;
    BringsBack bringsBack;
    HoldsALine holds = {};
};
CopyChoice chooseCopyHeat(const NameLink& name, const GatheredCopies& gathered, const CopyLooks& looks);
// The heat a copy that waits is the race of, over the heats gathered with the sibling rows of its name's event: the
// one heat other than its name's whose kept copies it is that race again of.
std::optional<CopyReason> raceOfOtherHeat(const GatheredCopies& gathered, const CopyLooks& looks);
// Whether the choice takes the copy by its name onto a heat that holds no copy: only then does another heat's race
// keep it from going there (notAnotherHeatsRace).
bool goesOntoAnEmptyHeat(const CopyChoice& choice);
// A copy that goes by its name onto a heat that holds no copy waits where its lines show that it is that race again
// of the copies another heat keeps (over the heats gathered with the sibling rows of its name's event): the heat's
// result file saved again after the timing system was switched to the next heat. The reasons name each such heat.
void notAnotherHeatsRace(CopyChoice& choice, const GatheredCopies& gathered, const CopyLooks& looks);
// A copy that waits, at whatever step (the same file as a copy set aside included), and says again a line the
// operator set aside with a copy on a heat gathered (the heat its name gives, one its lines show, another of its name's
// event gathered with the siblings) names that line and the copy set aside last that holds it, whichever heat it lies
// on (a reason of kind BringsBack), so that its note says to set it aside again: only a copy set aside whose lines
// and time of day the new copy's do not differ from, as another heat's own result may say a line alike by chance.
void nameLineBroughtBack(CopyChoice& choice, const GatheredCopies& gathered, const CopyLooks& looks);

}  // namespace eif

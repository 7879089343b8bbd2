// Where a new copy of a result file goes, over the heats its file's earlier copies speak for.
#include "eif/import/EIF_CopyChoice.h"

#include "eif/readers/EifCodes.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace eif {

bool StoredCopy::setAside() const { return status == RaceReplaced || status == RaceIgnore; }

bool CopyChoice::setAsideAgain() const
{
    return kind == Kind::Waits && std::any_of(why.begin(), why.end(), [](const CopyReason& reason) {
        return (reason.kind == CopyReason::Kind::SetAside && reason.weighing.sameFile) || reason.kind == CopyReason::Kind::BringsBack;
    });
}

CopyCount countOf(const NameLink& name, const StoredCopy& copy)
{
    using Kind = CopyCount::Kind;
    CopyCount count;
    const Kind onHeat = copy.setAside() ? Kind::SetAside : Kind::Kept;
    if (copy.joinUndone && copy.setAside()) {
        // Off a joined race whose join was undone: where that race's copy lies now.
        count.kind = Kind::SetAside;
        count.programNo = copy.joinUndone->joins.empty() ? copy.joinUndone->programNo : 0;
        count.joins = copy.joinUndone->joins;
    } else if (!copy.joins.empty()) {
        count.kind = onHeat;
        count.joins = copy.joins;
    } else if (copy.programNo > 0) {
        count.kind = onHeat;
        count.programNo = copy.programNo;
    } else if (copy.flags.row > 0 && copy.status == RaceNew && copy.linking) {
        // Stored for the row its store chose, its link left to the monitor's look: it goes there.
        count.kind = Kind::Kept;
        count.programNo = copy.flags.row;
    } else if (copy.flags.row > 0 && (copy.setAside() || copy.status == RaceNew)) {
        // Unlinked by the operator from the row it was on (Ignore, Disconnect).
        count.kind = Kind::SetAside;
        count.programNo = copy.flags.row;
    } else if (copy.status == RaceNew && copy.flags.row == 0) {
        // Left by its store for the operator, never linked: a copy of its name that holds lines.
        count.kind = copy.ofName && !copy.empty ? Kind::Waiting : Kind::Nothing;
    } else if (copy.setAside() && copy.flags.row == 0) {
        // Set aside while it waited: it holds its bytes alone.
        count.kind = Kind::SetAsideWaiting;
    }
    count.holds = !copy.empty;
    // A copy set aside holds its bytes wherever it lies, whatever its name.
    count.bytes = (count.kind == Kind::SetAside || count.kind == Kind::SetAsideWaiting) && copy.sameMark;
    if (!count.onHeat())
        return count;
    count.byHand = copy.ofName && copy.flags.linkedByHand;
    const bool overNamesHeat = name.programNo > 0 && std::find(count.joins.begin(), count.joins.end(), name.programNo) != count.joins.end();
    // A copy without placed lines holds nothing, but where the operator linked it by hand it still tells where its
    // name's race went.
    count.gathers = (copy.ofName || overNamesHeat) && (count.holds || count.byHand);
    return count;
}

namespace {

bool sameHeat(const CopyHeat& heat, const CopyCount& count)
{
    return count.joins.empty() ? !heat.joined() && heat.programNo == count.programNo : heat.joins == count.joins;
}

bool contains(const std::vector<int>& raceNos, int raceNo) { return std::find(raceNos.begin(), raceNos.end(), raceNo) != raceNos.end(); }

// What the copies kept on a heat tell of the new copy, and the copy that tells it; none where none is kept.
struct HeatEvidence {
    CopyEvidence evidence = CopyEvidence::Thin;
    int copy = 0;
    CopyWeighing weighing;
};
constexpr CopyWeighing kSameFile{CopyEvidence::SameRace, 0, false, true};

std::optional<HeatEvidence> keptEvidence(const CopyHeat& heat, const CopyLooks& looks)
{
    if (heat.kept.empty())
        return std::nullopt;
    for (const int raceNo : heat.repeats)
        if (looks.sameFile(raceNo))
            return HeatEvidence{CopyEvidence::SameRace, raceNo, kSameFile};
    const CopyWeighing held = looks.weigh(heat, heat.held);
    if (held.evidence != CopyEvidence::SameRace)
        return HeatEvidence{held.evidence, heat.held, held};
    // A copy kept there since tells too; an older one that a later copy corrected does not.
    for (const int raceNo : heat.kept) {
        if (raceNo <= heat.held)
            break;
        const CopyWeighing weighing = looks.weigh(heat, raceNo);
        if (weighing.contradicted > 0 || weighing.timeDiffers())
            return HeatEvidence{CopyEvidence::Differs, raceNo, weighing};
    }
    return HeatEvidence{CopyEvidence::SameRace, heat.held, held};
}

// Step 1: the same file as a copy set aside, wherever it lies (the one set aside last); none where a heat weighed
// holds those very bytes now. It names the heat weighed it was set aside on, if any.
std::optional<CopyReason> sameFileSetAside(const GatheredCopies& gathered, const CopyLooks& looks)
{
    const std::vector<CopyHeat>& heats = gathered.heats;
    // A copy set aside that holds no line against its heat holds nothing, its bytes included.
    const auto same = std::find_if(gathered.setAsideRepeats.begin(), gathered.setAsideRepeats.end(),
                                   [&](int raceNo) { return looks.sameFile(raceNo) && (!looks.holds || looks.holds(raceNo)); });
    if (same == gathered.setAsideRepeats.end())
        return std::nullopt;
    const bool heldNow = std::any_of(heats.begin(), heats.end(), [&](const CopyHeat& heat) {
        return !heat.sibling && heat.held > 0 && contains(heat.repeats, heat.held) && looks.sameFile(heat.held);
    });
    if (heldNow)
        return std::nullopt;
    const auto on = std::find_if(heats.begin(), heats.end(), [&](const CopyHeat& heat) { return !heat.sibling && contains(heat.setAside, *same); });
    return CopyReason{CopyReason::Kind::SetAside, on == heats.end() ? -1 : int(on - heats.begin()), *same, kSameFile};
}

// Step 2: what each heat's kept copies tell (none for a sibling, or a heat that keeps nothing), and the heats they
// show that race again of.
struct HeatsEvidence {
    std::vector<std::optional<HeatEvidence>> ofHeat;
    std::vector<CopyReason> sameRaces;
};
HeatsEvidence heatsEvidence(const GatheredCopies& gathered, const CopyLooks& looks)
{
    HeatsEvidence evidence;
    for (std::size_t i = 0; i < gathered.heats.size(); ++i) {
        const std::optional<HeatEvidence> kept = gathered.heats[i].sibling ? std::nullopt : keptEvidence(gathered.heats[i], looks);
        evidence.ofHeat.push_back(kept);
        if (kept && kept->evidence == CopyEvidence::SameRace)
            evidence.sameRaces.push_back({CopyReason::Kind::SameRace, int(i), kept->copy, kept->weighing});
    }
    return evidence;
}

// Step 4: a copy of its name left for the operator that the new copy is that race again of. (A name that gives no
// heat leaves every copy of it to the operator anyway.)
std::optional<CopyReason> waitingRace(const NameLink& name, const GatheredCopies& gathered, const CopyLooks& looks)
{
    if (name.programNo <= 0)
        return std::nullopt;
    for (const int raceNo : gathered.waiting) {
        const CopyWeighing weighing = looks.weigh(CopyHeat{}, raceNo);
        if (weighing.evidence == CopyEvidence::SameRace)
            return CopyReason{CopyReason::Kind::Waiting, -1, raceNo, weighing};
    }
    return std::nullopt;
}

// Step 5's exception: the copy set aside last on the heat with a line the operator set aside that the new copy says
// again. unlessOtherRace: only a copy set aside whose lines and time of day the new copy's do not differ from (where
// the new copy is not shown to be the heat's race, another heat's own result may say a line alike by chance).
std::optional<CopyReason> broughtBack(const GatheredCopies& gathered, int at, const CopyLooks& looks, bool unlessOtherRace = false)
{
    const CopyHeat& heat = gathered.heats[std::size_t(at)];
    if (!looks.bringsBack)
        return std::nullopt;
    for (const int raceNo : heat.setAside) {
        const std::optional<std::size_t> line = looks.bringsBack(heat, raceNo);
        if (!line)
            continue;
        if (unlessOtherRace) {
            const CopyWeighing weighing = looks.weigh(heat, raceNo);
            if (weighing.evidence == CopyEvidence::Differs || weighing.timeDiffers())
                continue;
        }
        return CopyReason{CopyReason::Kind::BringsBack, at, raceNo, {}, *line};
    }
    return std::nullopt;
}

// Step 6: a copy set aside on a heat that the new copy is that race again of.
std::optional<CopyReason> setAsideRace(const GatheredCopies& gathered, const CopyLooks& looks)
{
    for (std::size_t i = 0; i < gathered.heats.size(); ++i) {
        if (gathered.heats[i].sibling)
            continue;
        for (const int raceNo : gathered.heats[i].setAside) {
            const CopyWeighing weighing = looks.weigh(gathered.heats[i], raceNo);
            if (weighing.evidence == CopyEvidence::SameRace)
                return CopyReason{CopyReason::Kind::SetAside, int(i), raceNo, weighing};
        }
    }
    return std::nullopt;
}

// What the heats its name gives, or those a copy of its name went to by hand, tell: for a note.
std::vector<CopyReason> weighedOn(const GatheredCopies& gathered, const HeatsEvidence& heatsEvidence, bool namesHeats)
{
    const std::vector<std::optional<HeatEvidence>>& evidence = heatsEvidence.ofHeat;
    std::vector<CopyReason> why;
    for (std::size_t i = 0; i < gathered.heats.size(); ++i) {
        const CopyHeat& heat = gathered.heats[i];
        if (heat.sibling || heat.namesHeat != namesHeats || (!namesHeats && heat.byHand == 0))
            continue;
        if (!namesHeats)
            why.push_back({CopyReason::Kind::ByHand, int(i), heat.byHand});
        if (evidence[i] && evidence[i]->evidence != CopyEvidence::SameRace)
            why.push_back({CopyReason::Kind::Weighed, int(i), evidence[i]->copy, evidence[i]->weighing});
        else if (!evidence[i] && !heat.setAside.empty())
            why.push_back({CopyReason::Kind::OnlySetAside, int(i), heat.setAside.front()});
    }
    return why;
}

// Step 5: to the one heat that race again: by its name where it is its name's heat (saying what a copy of its name
// linked by hand elsewhere tells), else following the copy there (a joined race with its joins).
CopyChoice toTheHeat(const NameLink& name, const GatheredCopies& gathered, const HeatsEvidence& evidence)
{
    const CopyReason& same = evidence.sameRaces.front();
    const CopyHeat& heat = gathered.heats[std::size_t(same.heat)];
    CopyChoice choice;
    choice.programNo = heat.programNo;
    choice.heat = same.heat;
    choice.copy = same.copy;
    if (!heat.joined() && heat.programNo == name.linkTo()) {
        choice.why = weighedOn(gathered, evidence, false);
        return choice;
    }
    choice.kind = CopyChoice::Kind::Follows;
    choice.joins = heat.joins;
    choice.byHand = heat.byHand > 0;
    choice.why = {same};
    return choice;
}

// Step 7: by its name where its name's heat holds no copy (kept or set aside) and no copy of its name went by hand
// to another heat; a name that gives no heat links nothing. Else it waits. What was weighed is said.
CopyChoice byItsName(const NameLink& name, const GatheredCopies& gathered, const HeatsEvidence& evidence)
{
    const std::vector<CopyHeat>& heats = gathered.heats;
    CopyChoice choice;
    choice.programNo = name.linkTo();
    const bool namesHeatHeld = std::any_of(heats.begin(), heats.end(), [](const CopyHeat& heat) {
        return heat.namesHeat && (!heat.kept.empty() || !heat.setAside.empty());
    });
    const bool byHandElsewhere = std::any_of(heats.begin(), heats.end(), [](const CopyHeat& heat) { return !heat.namesHeat && heat.byHand > 0; });
    if (name.linkTo() > 0 && !namesHeatHeld && !byHandElsewhere)
        return choice;
    choice.why = weighedOn(gathered, evidence, true);
    const std::vector<CopyReason> elsewhere = weighedOn(gathered, evidence, false);
    choice.why.insert(choice.why.end(), elsewhere.begin(), elsewhere.end());
    if (name.programNo > 0) {
        choice.kind = CopyChoice::Kind::Waits;
        choice.programNo = 0;
    }
    return choice;
}

// The heats other than its name's whose kept copies it is that race again of.
std::vector<CopyReason> otherHeatsRaces(const GatheredCopies& gathered, const CopyLooks& looks)
{
    std::vector<CopyReason> races;
    for (std::size_t i = 0; i < gathered.heats.size(); ++i) {
        const CopyHeat& heat = gathered.heats[i];
        if (heat.namesHeat)
            continue;
        const std::optional<HeatEvidence> evidence = keptEvidence(heat, looks);
        if (evidence && evidence->evidence == CopyEvidence::SameRace)
            races.push_back({CopyReason::Kind::SameRace, int(i), evidence->copy, evidence->weighing});
    }
    return races;
}

}  // namespace

std::vector<int> copyRows(const NameLink& name, const std::vector<StoredCopy>& copiesOfName)
{
    std::vector<int> rows;
    if (name.programNo > 0)
        rows.push_back(name.programNo);
    for (const StoredCopy& copy : copiesOfName) {
        if (copy.programNo > 0)
            rows.push_back(copy.programNo);
        if (copy.flags.row > 0)
            rows.push_back(copy.flags.row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::optional<CopyHeat> heatCopyLiesOn(const StoredCopy& copy, const std::vector<StoredCopy>& copies)
{
    const CopyCount count = countOf({}, copy);
    if (!count.onHeat())
        return std::nullopt;
    // Gathered as the heat a name gives: a row's, or the race joined over the first of its rows.
    const NameLink name{count.joins.empty() ? count.programNo : count.joins.front()};
    for (const CopyHeat& heat : gatherCopies(name, copies).heats)
        if (sameHeat(heat, count))
            return heat;
    CopyHeat heat;
    heat.programNo = count.programNo;
    heat.joins = count.joins;
    return heat;
}

GatheredCopies gatherCopies(const NameLink& name, const std::vector<StoredCopy>& copies, const std::vector<int>& siblings)
{
    // Each copy counted once, latest first.
    std::vector<std::pair<const StoredCopy*, CopyCount>> counted;
    for (const StoredCopy& copy : copies)
        counted.emplace_back(&copy, countOf(name, copy));
    std::sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a.first->raceNo > b.first->raceNo; });
    GatheredCopies gathered;
    const auto heatOf = [&](const CopyCount& count) -> CopyHeat* {
        for (CopyHeat& heat : gathered.heats)
            if (sameHeat(heat, count))
                return &heat;
        return nullptr;
    };
    // The heats weighed: the one its name gives first, then those its name's copies went to, latest first.
    const auto heatOn = [](int programNo, const std::vector<int>& joins, bool namesHeat) {
        CopyHeat heat;
        heat.programNo = programNo;
        heat.joins = joins;
        heat.namesHeat = namesHeat;
        return heat;
    };
    if (name.programNo > 0)
        gathered.heats.push_back(heatOn(name.programNo, {}, true));
    for (const auto& [copy, count] : counted) {
        if (count.kind == CopyCount::Kind::Waiting)
            gathered.waiting.push_back(copy->raceNo);
        if (count.bytes)
            gathered.setAsideRepeats.push_back(copy->raceNo);
        if (count.gathers && !heatOf(count))
            gathered.heats.push_back(heatOn(count.programNo, count.joins, contains(count.joins, name.programNo)));
    }
    // The other heats of its name's event, after those the choice weighs.
    for (const int row : siblings) {
        CopyCount onRow;
        onRow.programNo = row;
        if (heatOf(onRow))
            continue;
        CopyHeat heat;
        heat.programNo = row;
        heat.sibling = true;
        gathered.heats.push_back(heat);
    }
    // Every copy on those heats, of any name.
    for (const auto& [copy, count] : counted) {
        CopyHeat* heat = count.onHeat() ? heatOf(count) : nullptr;
        if (!heat)
            continue;
        if (count.byHand && heat->byHand == 0 && !heat->sibling)
            heat->byHand = copy->raceNo;
        if (!count.holds)
            continue;
        if (count.kind == CopyCount::Kind::SetAside) {
            heat->setAside.push_back(copy->raceNo);
        } else {
            heat->kept.push_back(copy->raceNo);
            if (copy->sameMark)
                heat->repeats.push_back(copy->raceNo);
        }
    }
    const auto copyOf = [&](int raceNo) -> const StoredCopy& {
        return *std::find_if(copies.begin(), copies.end(), [&](const StoredCopy& c) { return c.raceNo == raceNo; });
    };
    // The copies set aside in the order they were set aside, the last first.
    const auto setAsideLastFirst = [&](std::vector<int>& raceNos) {
        std::stable_sort(raceNos.begin(), raceNos.end(),
                         [&](int a, int b) { return copyOf(a).setAsideOrder() > copyOf(b).setAsideOrder(); });
    };
    setAsideLastFirst(gathered.setAsideRepeats);
    for (CopyHeat& heat : gathered.heats) {
        setAsideLastFirst(heat.setAside);
        for (const int raceNo : heat.setAside)
            heat.setAsideAt.push_back(copyOf(raceNo).setAsideOrder());
        // What it holds: its latest kept copy with the most lines.
        int lines = -1;
        for (const int raceNo : heat.kept) {
            if (copyOf(raceNo).lineCount > lines) {
                lines = copyOf(raceNo).lineCount;
                heat.held = raceNo;
            }
        }
    }
    return gathered;
}

CopyChoice chooseCopyHeat(const NameLink& name, const GatheredCopies& gathered, const CopyLooks& looks)
{
    const auto waits = [](std::vector<CopyReason> why) {
        CopyChoice choice;
        choice.kind = CopyChoice::Kind::Waits;
        choice.why = std::move(why);
        return choice;
    };
    // 1. The operator's decision holds: the same file as a copy set aside.
    if (const std::optional<CopyReason> again = sameFileSetAside(gathered, looks))
        return waits({*again});
    // 2. What each heat's kept copies tell.
    const HeatsEvidence evidence = heatsEvidence(gathered, looks);
    // 3. One race is never two heats.
    if (evidence.sameRaces.size() > 1)
        return waits(evidence.sameRaces);
    // 4. A copy of its name left for the operator is that race: the operator links them.
    if (const std::optional<CopyReason> waiting = waitingRace(name, gathered, looks))
        return waits({*waiting});
    // 5. The one heat that race again takes it, unless it brings back what the operator set aside there.
    if (evidence.sameRaces.size() == 1) {
        if (const std::optional<CopyReason> back = broughtBack(gathered, evidence.sameRaces.front().heat, looks))
            return waits({*back});
        return toTheHeat(name, gathered, evidence);
    }
    // 6. A copy the operator set aside still tells where its race went; the note says too why no heat takes it.
    if (const std::optional<CopyReason> setAside = setAsideRace(gathered, looks)) {
        std::vector<CopyReason> why = weighedOn(gathered, evidence, true);
        const std::vector<CopyReason> elsewhere = weighedOn(gathered, evidence, false);
        why.insert(why.end(), elsewhere.begin(), elsewhere.end());
        // That the heat holds only copies set aside, or that the copy set aside was linked there by hand, goes without
        // saying.
        why.erase(std::remove_if(why.begin(), why.end(),
                                 [&](const CopyReason& reason) {
                                     return (reason.kind == CopyReason::Kind::OnlySetAside && reason.heat == setAside->heat)
                                            || (reason.kind == CopyReason::Kind::ByHand && reason.copy == setAside->copy);
                                 }),
                  why.end());
        why.push_back(*setAside);
        return waits(std::move(why));
    }
    // 7. By its name where nothing is held there and no copy of its name went by hand elsewhere; else it waits.
    return byItsName(name, gathered, evidence);
}

std::optional<CopyReason> raceOfOtherHeat(const GatheredCopies& gathered, const CopyLooks& looks)
{
    const std::vector<CopyReason> races = otherHeatsRaces(gathered, looks);
    // The race of two heats names neither.
    if (races.size() != 1)
        return std::nullopt;
    return races.front();
}

bool goesOntoAnEmptyHeat(const CopyChoice& choice)
{
    // By its name as the race its name's heat holds, it names that heat's copy.
    return choice.kind == CopyChoice::Kind::ByName && choice.programNo > 0 && choice.heat < 0;
}

void notAnotherHeatsRace(CopyChoice& choice, const GatheredCopies& gathered, const CopyLooks& looks)
{
    if (!goesOntoAnEmptyHeat(choice))
        return;
    std::vector<CopyReason> races = otherHeatsRaces(gathered, looks);
    if (races.empty())
        return;
    choice.kind = CopyChoice::Kind::Waits;
    choice.programNo = 0;
    choice.why = std::move(races);
}

void nameLineBroughtBack(CopyChoice& choice, const GatheredCopies& gathered, const CopyLooks& looks)
{
    if (choice.kind != CopyChoice::Kind::Waits)
        return;
    const auto namesALine = [](const CopyReason& reason) { return reason.kind == CopyReason::Kind::BringsBack; };
    if (std::any_of(choice.why.begin(), choice.why.end(), namesALine))
        return;
    // On every heat gathered alike (the heat its name gives, those its lines show, another of its event): the copy set
    // aside last that holds such a line and that the new copy may be the race of.
    std::optional<CopyReason> last;
    int lastAt = 0;
    for (std::size_t i = 0; i < gathered.heats.size(); ++i) {
        const std::optional<CopyReason> back = broughtBack(gathered, int(i), looks, true);
        if (!back)
            continue;
        const CopyHeat& heat = gathered.heats[i];
        const int at = heat.setAsideAt.at(std::size_t(std::find(heat.setAside.begin(), heat.setAside.end(), back->copy) - heat.setAside.begin()));
        if (!last || at > lastAt) {
            last = back;
            lastAt = at;
        }
    }
    if (last)
        choice.why.push_back(*last);
}

}  // namespace eif

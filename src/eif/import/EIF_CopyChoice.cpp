// Where a new copy of a result file goes, over the heats its file's earlier copies speak for.
#include "eif/import/EIF_CopyChoice.h"

#include "eif/readers/EifCodes.h"

#include <algorithm>
#include <optional>

namespace eif {

bool StoredCopy::setAside() const { return status == RaceReplaced || status == RaceIgnore; }

bool CopyChoice::setAsideAgain() const
{
    return kind == Kind::Waits && std::any_of(why.begin(), why.end(), [](const CopyReason& reason) {
        return reason.kind == CopyReason::Kind::SetAside && reason.weighing.sameFile;
    });
}

namespace {

// Where a stored copy is as the heats see it.
struct Place {
    enum class Kind { None, Kept, SetAside, Waiting, SetAsideWaiting } kind = Kind::None;
    int programNo = 0;
    std::vector<int> joins;
};

Place placeOf(const StoredCopy& copy)
{
    if (!copy.joins.empty())
        return {copy.setAside() ? Place::Kind::SetAside : Place::Kind::Kept, 0, copy.joins};
    if (copy.programNo > 0)
        return {copy.setAside() ? Place::Kind::SetAside : Place::Kind::Kept, copy.programNo, {}};
    // Stored for the row its store chose, its link left to the monitor's look: it goes there.
    if (copy.flags.row > 0 && copy.status == RaceNew && copy.linking)
        return {Place::Kind::Kept, copy.flags.row, {}};
    // Unlinked from the row it was on by the operator (Ignore, Disconnect).
    if (copy.flags.row > 0 && (copy.setAside() || copy.status == RaceNew))
        return {Place::Kind::SetAside, copy.flags.row, {}};
    // Left by its store for the operator: never linked.
    if (copy.ofName && copy.status == RaceNew && copy.flags.row == 0)
        return {Place::Kind::Waiting, 0, {}};
    // Set aside by the operator while it waited.
    if (copy.ofName && copy.setAside() && copy.flags.row == 0)
        return {Place::Kind::SetAsideWaiting, 0, {}};
    return {};
}

bool sameHeat(const CopyHeat& heat, const Place& place)
{
    return place.joins.empty() ? !heat.joined() && heat.programNo == place.programNo : heat.joins == place.joins;
}

// What the copies kept on a heat tell of the new copy, and the copy that tells it; none where none is kept.
struct HeatEvidence {
    CopyEvidence evidence = CopyEvidence::Thin;
    int copy = 0;
    CopyWeighing weighing;
};
constexpr CopyWeighing kSameFile{CopyEvidence::SameRace, 0, false, true};

std::optional<HeatEvidence> keptEvidence(const CopyHeat& heat, const WeighStoredCopy& weigh, const SameFileAs& sameFile)
{
    if (heat.kept.empty())
        return std::nullopt;
    for (const int raceNo : heat.repeats)
        if (sameFile(raceNo))
            return HeatEvidence{CopyEvidence::SameRace, raceNo, kSameFile};
    const CopyWeighing whole = weigh(heat, heat.whole);
    if (whole.evidence != CopyEvidence::SameRace)
        return HeatEvidence{whole.evidence, heat.whole, whole};
    // A copy kept there since tells too; an older one that a later copy corrected does not.
    for (const int raceNo : heat.kept) {
        if (raceNo <= heat.whole)
            break;
        const CopyWeighing weighing = weigh(heat, raceNo);
        if (weighing.contradicted > 0 || weighing.timeDiffers())
            return HeatEvidence{CopyEvidence::Differs, raceNo, weighing};
    }
    return HeatEvidence{CopyEvidence::SameRace, heat.whole, whole};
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

GatheredCopies gatherCopies(const NameLink& name, const std::vector<StoredCopy>& copies, const std::vector<int>& siblings)
{
    GatheredCopies gathered;
    // The heats: the one its name gives first, then those its name's copies went to, latest first.
    std::vector<const StoredCopy*> latestFirst;
    for (const StoredCopy& copy : copies)
        latestFirst.push_back(&copy);
    std::sort(latestFirst.begin(), latestFirst.end(), [](const StoredCopy* a, const StoredCopy* b) { return a->raceNo > b->raceNo; });
    const auto heatOf = [&](const Place& place) -> CopyHeat* {
        for (CopyHeat& heat : gathered.heats)
            if (sameHeat(heat, place))
                return &heat;
        return nullptr;
    };
    if (name.programNo > 0) {
        CopyHeat named;
        named.programNo = name.programNo;
        named.namesHeat = true;
        gathered.heats.push_back(named);
    }
    for (const StoredCopy* copy : latestFirst) {
        const Place place = placeOf(*copy);
        if (place.kind == Place::Kind::Waiting && !copy->empty)
            gathered.waiting.push_back(copy->raceNo);
        if (place.kind == Place::Kind::SetAsideWaiting && copy->sameMark)
            gathered.setAsideWaiting.push_back(copy->raceNo);
        if (place.kind != Place::Kind::Kept && place.kind != Place::Kind::SetAside)
            continue;
        const bool overNamesHeat = name.programNo > 0
                                   && std::find(place.joins.begin(), place.joins.end(), name.programNo) != place.joins.end();
        // A copy without placed lines holds nothing, but where the operator linked it by hand still tells where
        // its name's race went.
        if (copy->empty && !(copy->ofName && copy->flags.linkedByHand))
            continue;
        if ((copy->ofName || overNamesHeat) && !heatOf(place)) {
            CopyHeat heat;
            heat.programNo = place.programNo;
            heat.joins = place.joins;
            heat.namesHeat = overNamesHeat;
            gathered.heats.push_back(heat);
        }
    }
    // The other heats of its name's event, after those the choice weighs.
    for (const int row : siblings) {
        if (heatOf(Place{Place::Kind::Kept, row, {}}))
            continue;
        CopyHeat heat;
        heat.programNo = row;
        heat.sibling = true;
        gathered.heats.push_back(heat);
    }
    // Every copy on those heats, of any name.
    for (const StoredCopy* copy : latestFirst) {
        const Place place = placeOf(*copy);
        CopyHeat* heat = place.kind == Place::Kind::Kept || place.kind == Place::Kind::SetAside ? heatOf(place) : nullptr;
        if (!heat)
            continue;
        if (copy->ofName && copy->flags.linkedByHand && heat->byHand == 0 && !heat->sibling)
            heat->byHand = copy->raceNo;
        if (copy->empty)
            continue;
        if (place.kind == Place::Kind::SetAside) {
            heat->setAside.push_back(copy->raceNo);
            if (copy->sameMark)
                heat->setAsideRepeats.push_back(copy->raceNo);
            continue;
        }
        heat->kept.push_back(copy->raceNo);
        if (copy->sameMark)
            heat->repeats.push_back(copy->raceNo);
    }
    // What each heat holds now: its latest copy of the most lines.
    for (CopyHeat& heat : gathered.heats) {
        int lines = -1;
        for (const int raceNo : heat.kept) {
            const auto copy = std::find_if(copies.begin(), copies.end(), [&](const StoredCopy& c) { return c.raceNo == raceNo; });
            if (copy->lineCount > lines) {
                lines = copy->lineCount;
                heat.whole = raceNo;
            }
        }
    }
    return gathered;
}

CopyChoice chooseCopyHeat(const NameLink& name, const GatheredCopies& gathered, const WeighStoredCopy& weigh,
                          const SameFileAs& sameFile)
{
    const std::vector<CopyHeat>& heats = gathered.heats;
    CopyChoice choice;
    choice.programNo = name.linkTo();
    const auto waits = [&](std::vector<CopyReason> why) {
        choice.kind = CopyChoice::Kind::Waits;
        choice.programNo = 0;
        choice.why = std::move(why);
        return choice;
    };
    // The operator's decision holds: the same file as a copy set aside waits, whatever else the heat holds, unless
    // the heat keeps that same file too.
    const auto isSameFile = [&](const std::vector<int>& raceNos) {
        return std::any_of(raceNos.begin(), raceNos.end(), [&](int raceNo) { return sameFile(raceNo); });
    };
    for (std::size_t i = 0; i < heats.size(); ++i) {
        if (heats[i].sibling)
            continue;
        for (const int raceNo : heats[i].setAsideRepeats)
            if (sameFile(raceNo) && !isSameFile(heats[i].repeats))
                return waits({{CopyReason::Kind::SetAside, int(i), raceNo, kSameFile}});
    }
    for (const int raceNo : gathered.setAsideWaiting)
        if (sameFile(raceNo))
            return waits({{CopyReason::Kind::SetAside, -1, raceNo, kSameFile}});
    std::vector<std::optional<HeatEvidence>> evidence;
    std::vector<int> same;
    for (std::size_t i = 0; i < heats.size(); ++i) {
        evidence.push_back(heats[i].sibling ? std::nullopt : keptEvidence(heats[i], weigh, sameFile));
        if (evidence.back() && evidence.back()->evidence == CopyEvidence::SameRace)
            same.push_back(int(i));
    }
    const auto sameRace = [&](int heat) { return CopyReason{CopyReason::Kind::SameRace, heat, evidence[heat]->copy, evidence[heat]->weighing}; };
    // One race is never two heats.
    if (same.size() > 1) {
        std::vector<CopyReason> why;
        for (const int heat : same)
            why.push_back(sameRace(heat));
        return waits(why);
    }
    // A copy of its name left for the operator is that race: the operator links them. (A name that gives no heat
    // leaves every copy of it to the operator anyway.)
    for (const int raceNo : name.programNo > 0 ? gathered.waiting : std::vector<int>{}) {
        const CopyWeighing weighing = weigh(CopyHeat{}, raceNo);
        if (weighing.evidence == CopyEvidence::SameRace)
            return waits({{CopyReason::Kind::Waiting, -1, raceNo, weighing}});
    }
    // What the heats its name gives and those a copy of its name went to by hand tell, for a note.
    const auto weighed = [&](bool namesHeats) {
        std::vector<CopyReason> why;
        for (std::size_t i = 0; i < heats.size(); ++i) {
            const CopyHeat& heat = heats[i];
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
    };
    if (same.size() == 1) {
        const int at = same.front();
        const CopyHeat& heat = heats[at];
        if (!heat.joined() && heat.programNo == name.linkTo()) {
            choice.programNo = heat.programNo;
            choice.heat = at;
            choice.copy = evidence[at]->copy;
            choice.why = weighed(false);
            return choice;
        }
        choice.kind = CopyChoice::Kind::Follows;
        choice.programNo = heat.programNo;
        choice.joins = heat.joins;
        choice.heat = at;
        choice.copy = evidence[at]->copy;
        choice.byHand = heat.byHand > 0;
        choice.why = {sameRace(at)};
        return choice;
    }
    // A copy the operator set aside still tells where its race went.
    for (std::size_t i = 0; i < heats.size(); ++i) {
        if (heats[i].sibling)
            continue;
        for (const int raceNo : heats[i].setAside) {
            const CopyWeighing weighing = weigh(heats[i], raceNo);
            if (weighing.evidence == CopyEvidence::SameRace)
                return waits({{CopyReason::Kind::SetAside, int(i), raceNo, weighing}});
        }
    }
    const bool namesHeatHeld = std::any_of(heats.begin(), heats.end(), [](const CopyHeat& heat) {
        return heat.namesHeat && (!heat.kept.empty() || !heat.setAside.empty());
    });
    const bool byHandElsewhere = std::any_of(heats.begin(), heats.end(), [](const CopyHeat& heat) { return !heat.namesHeat && heat.byHand > 0; });
    std::vector<CopyReason> why = weighed(true);
    const std::vector<CopyReason> elsewhere = weighed(false);
    why.insert(why.end(), elsewhere.begin(), elsewhere.end());
    if (name.linkTo() > 0 && !namesHeatHeld && !byHandElsewhere)
        return choice;
    // A name that gives no heat links nothing; what was weighed is said all the same.
    if (name.programNo <= 0) {
        choice.why = why;
        return choice;
    }
    return waits(why);
}

std::optional<CopyReason> raceOfOtherHeat(const GatheredCopies& gathered, const WeighStoredCopy& weigh, const SameFileAs& sameFile)
{
    std::optional<CopyReason> raceOf;
    for (std::size_t i = 0; i < gathered.heats.size(); ++i) {
        const CopyHeat& heat = gathered.heats[i];
        if (heat.namesHeat)
            continue;
        const std::optional<HeatEvidence> evidence = keptEvidence(heat, weigh, sameFile);
        if (!evidence || evidence->evidence != CopyEvidence::SameRace)
            continue;
        // The race of two heats names neither.
        if (raceOf)
            return std::nullopt;
        raceOf = CopyReason{CopyReason::Kind::SameRace, int(i), evidence->copy, evidence->weighing};
    }
    return raceOf;
}

}  // namespace eif

// What the event's program and the copies its heats keep say of the times of day around a heat.
#include "eif/import/EIF_CopyTimesAround.h"

#include "eif/import/EIF_Link.h"
#include "eif/import/EIF_Store.h"

#include <algorithm>
#include <utility>

namespace eif {

namespace {

// Splits the program rows around a heat into its own, those of its round and those of its events'
// other rounds, and files the times of day of kept copies under the same split. heatRounds asks
// the store for the rows; timesAround works from that result and the kept copies alone, so the
// rounds have to be built first. firstReason stands apart and ranks two reasons by a fixed order.
bool among(const std::vector<int>& rows, int row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }

}  // namespace

std::vector<int> HeatRounds::others() const
{
    std::vector<int> rows = inRound;
    rows.insert(rows.end(), otherRounds.begin(), otherRounds.end());
    return rows;
}

HeatRounds heatRounds(StoreReads& reads, const std::vector<int>& own)
{
    HeatRounds rounds;
    rounds.own = own;
    rounds.known = !own.empty();
    // The rounds of its rows, by event.
    std::vector<std::pair<int, QString>> ownRounds;
    for (const int row : own) {
        const ProgramRowFacts* facts = reads.programRow(row);
        // A row the program doesn't hold leaves known false, so that aloneInRound can't take an
        // empty inRound for a final.
        if (!facts) {
            rounds.known = false;
            continue;
        }
        ownRounds.emplace_back(facts->eventNo, facts->round);
    }
    // Own rows count as seen from the start, and each row found joins them, so two own rows of one
    // event don't list its other rows twice.
    std::vector<int> seen = own;
    for (const int row : own) {
        for (const ProgramRowFacts& other : reads.rowsOfEvent(row)) {
            // Stands before the check for seen rows, since the times of the own rows belong in
            // scheduled too; the repeats this brings are removed below.
            if (other.time.isValid())
                rounds.scheduled.push_back(other.time.msecsSinceStartOfDay());
            if (among(seen, other.programNo))
                continue;
            seen.push_back(other.programNo);
            const bool sameRound = std::find(ownRounds.begin(), ownRounds.end(), std::pair(other.eventNo, other.round)) != ownRounds.end();
            (sameRound ? rounds.inRound : rounds.otherRounds).push_back(other.programNo);
        }
    }
    std::sort(rounds.scheduled.begin(), rounds.scheduled.end());
    rounds.scheduled.erase(std::unique(rounds.scheduled.begin(), rounds.scheduled.end()), rounds.scheduled.end());
    return rounds;
}

TimesAround timesAround(const HeatRounds& rounds, const std::vector<KeptTime>& kept)
{
    TimesAround around;
    around.scheduled = rounds.scheduled;
    around.aloneInRound = rounds.aloneInRound();
    for (const KeptTime& copy : kept) {
        const std::vector<int> rows = copy.joins.empty() ? std::vector<int>{copy.programNo} : copy.joins;
        const auto anyAmong = [&](const std::vector<int>& of) {
            return std::any_of(rows.begin(), rows.end(), [&](int row) { return among(of, row); });
        };
        if (anyAmong(rounds.own))
            continue;
        // A race joined over rows of both groups counts once, for the round; one that touches
        // neither group is dropped.
        if (anyAmong(rounds.inRound))
            around.keptInRound.push_back(copy.time);
        else if (anyAmong(rounds.otherRounds))
            around.keptInOtherRounds.push_back(copy.time);
    }
    return around;
}

std::optional<CopyWeighing::TimesOfDay> firstReason(std::optional<CopyWeighing::TimesOfDay> a, std::optional<CopyWeighing::TimesOfDay> b)
{
    using TimesOfDay = CopyWeighing::TimesOfDay;
    for (const TimesOfDay why : {TimesOfDay::Sent, TimesOfDay::Shared, TimesOfDay::ClockNotSet, TimesOfDay::Unshown})
        if (a == why || b == why)
            return why;
    // Reached when neither is one of the four ranked reasons: the first one given wins, and two
    // empty ones give none.
    return a ? a : b;
}

}  // namespace eif

// What the event's program and the copies its heats keep say of the times of day around a heat: the facts the judgement
// of a header's time of day (timeOfDayUntold) weighs.
#pragma once

#include "eif/import/EIF_CopyEvidence.h"

#include <vector>

namespace eif {

class StoreReads;

// The rows around a heat's rows (one row, or the rows of a race joined over several): the other rows of their rounds
// (a round: an event's rows of one ROUND), the other rows of their events, and the scheduled times of every row of
// their events, their own included (thousandths).
struct HeatRounds {
    std::vector<int> own;
    std::vector<int> inRound;
    std::vector<int> otherRounds;
    std::vector<qint64> scheduled;
    bool known = false;  // every own row is a row of the meeting's program
    // No other heat of its round: a final, an event of one race.
    bool aloneInRound() const { return known && inRound.empty(); }
    std::vector<int> others() const;
};
HeatRounds heatRounds(StoreReads& reads, const std::vector<int>& own);

// A copy kept on a row or on a race joined over rows (programNo 0), with the time of day its header gives.
struct KeptTime {
    int programNo = 0;
    std::vector<int> joins;
    qint64 time = 0;
};
// The times around the heat: the kept copies of its round's other rows and of its events' other rounds, as their rows
// give them; a race joined over one of its own rows is no other heat's, and one of no row of its events is none.
TimesAround timesAround(const HeatRounds& rounds, const std::vector<KeptTime>& kept);

// Of two reasons why times of day tell nothing, the one a note says: a time it was sent, then another heat's time, then
// a clock not set, then nothing shown yet.
std::optional<CopyWeighing::TimesOfDay> firstReason(std::optional<CopyWeighing::TimesOfDay> a, std::optional<CopyWeighing::TimesOfDay> b);

}  // namespace eif

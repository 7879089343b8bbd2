// Whether a new copy of a result file is the race an earlier copy holds: its lines weighed against the other's.
#include "eif/import/EIF_CopyEvidence.h"

#include "frame/Zstring.h"
#include "items/PerfTexts.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace eif {

namespace {

// A time read again on the photo: at most two hundredths apart (thousandths).
constexpr qint64 kReadAgain = 20;
// Lines that moved by one amount: each within a hundredth of it.
constexpr qint64 kOneAmount = 10;
// A start correction is well under a second.
constexpr qint64 kLargestShift = 999;
// The lines that must all have moved by one amount for a start correction to tell.
constexpr std::size_t kStartCorrectionLines = 3;
// The weight that makes shared lines that race again: a time to the hundredth weighs 2, to a tenth 1, and a line
// with a competitor number twice that.
constexpr int kSameRaceWeight = 4;

// A performance as the copies compare it: a time read exactly where the text is one, else its text.
struct Performance {
    std::optional<qint64> thousandths;
    QString text;
    bool coarse = false;  // a time read only to a tenth (a hand time) or less

    explicit Performance(const QString& performance) : text(performance.trimmed())
    {
        if (const std::optional<TPerfDecimal> time = ZPerfReadDecimal(text)) {
            thousandths = time->thousandths;
            coarse = time->decimals < 2;
        }
    }
    bool operator==(const Performance& other) const
    {
        return thousandths && other.thousandths ? *thousandths == *other.thousandths : text == other.text;
    }
    bool within(const Performance& other, qint64 thousandthsApart) const
    {
        return thousandths && other.thousandths && std::llabs(*thousandths - *other.thousandths) <= thousandthsApart;
    }
    QString key() const { return thousandths ? str("t") + QString::number(*thousandths) : str("s") + text; }
};

// A line that tells: it has a place and a performance. A status line is the same in any heat where a runner of
// that position did not finish.
bool placed(const KeyedLine& line) { return line.place > 0 && !line.performance.trimmed().isEmpty(); }

// Who ran the line: its number (or the number that cannot be kept), else its position or lane; none where the
// line gives neither (a long race without positions): every such line would be one runner.
std::optional<QString> runnerOf(const KeyedLine& line)
{
    if (!line.facts)
        return line.key > 0 ? std::optional<QString>(str("key ") + QString::number(line.key)) : std::nullopt;
    if (!line.facts->file.number.isEmpty())
        return str("number ") + line.facts->file.number;
    if (line.facts->file.unkept && !line.facts->file.unkeptText.isEmpty())
        return str("unkept ") + line.facts->file.unkeptText;
    if (line.facts->file.lane > 0)
        return str("lane ") + QString::number(line.facts->file.lane);
    return std::nullopt;
}

bool numbered(const KeyedLine& line) { return line.facts && !line.facts->file.number.isEmpty(); }

struct Weighed {
    int shared = 0;
    int contradicted = 0;
    QHash<QString, int> weights;  // of the shared lines, by performance: a dead heat weighs once
    int weight() const
    {
        int total = 0;
        for (const int one : weights)
            total += one;
        return total;
    }
    void share(const KeyedLine& line, const Performance& performance)
    {
        ++shared;
        int& weight = weights[performance.key()];
        weight = std::max(weight, (performance.coarse ? 1 : 2) * (numbered(line) ? 2 : 1));
    }
};

// A line of the shorter copy whose runner has another time in the longer.
struct Changed {
    const KeyedLine* line;
    Performance was;
    std::vector<Performance> now;
    bool nameless = false;  // known by its place: it has no runner to read in another order
    // The amounts it may have moved by (thousandths), one for each of its runner's times in the longer copy.
    std::vector<qint64> moves() const
    {
        std::vector<qint64> amounts;
        for (const Performance& time : now)
            if (time.thousandths && was.thousandths && *time.thousandths != *was.thousandths
                && std::llabs(*time.thousandths - *was.thousandths) <= kLargestShift)
                amounts.push_back(*time.thousandths - *was.thousandths);
        return amounts;
    }
};

// True when both lines may have moved by one amount.
bool movedAlike(const Changed& one, const Changed& other)
{
    for (const qint64 a : one.moves())
        for (const qint64 b : other.moves())
            if (std::llabs(a - b) <= kOneAmount)
                return true;
    return false;
}

// True when every line moved by one amount: the start corrected on the photo.
bool startCorrected(const std::vector<Changed>& changed)
{
    if (changed.size() < kStartCorrectionLines)
        return false;
    for (const qint64 amount : changed.front().moves()) {
        if (std::all_of(changed.begin(), changed.end(), [&](const Changed& line) {
                const std::vector<qint64> moves = line.moves();
                return std::any_of(moves.begin(), moves.end(), [&](qint64 m) { return std::llabs(m - amount) <= kOneAmount; });
            }))
            return true;
    }
    return false;
}

// The shorter copy's placed lines weighed against the longer copy; moves: how many places a status line may
// have moved a line that names no runner.
Weighed weigh(const std::vector<KeyedLine>& shorter, const std::vector<KeyedLine>& longer, int moves)
{
    QHash<QString, std::vector<Performance>> times;        // the performances of each runner's placed lines
    QSet<QString> inLonger;                                // every runner with a line, placed or not
    QSet<QString> inShorter;
    struct Runner {
        QString runner;
        int place;
        Performance performance;
    };
    std::vector<Runner> runners;                           // the longer copy's placed lines with a runner
    std::vector<std::pair<int, Performance>> nameless;     // and those without, with their places
    std::vector<Performance> shorterTimes;
    for (const KeyedLine& line : shorter) {
        if (const std::optional<QString> runner = runnerOf(line))
            inShorter.insert(*runner);
        if (placed(line))
            shorterTimes.emplace_back(line.performance);
    }
    for (const KeyedLine& line : longer) {
        const std::optional<QString> runner = runnerOf(line);
        if (runner)
            inLonger.insert(*runner);
        if (!placed(line))
            continue;
        if (runner) {
            times[*runner].emplace_back(line.performance);
            runners.push_back({*runner, line.place, Performance(line.performance)});
        } else {
            nameless.emplace_back(line.place, Performance(line.performance));
        }
    }
    Weighed weighed;
    std::vector<Changed> changed;
    int corrected = 0;  // lines whose runner may have been corrected
    for (const KeyedLine& line : shorter) {
        if (!placed(line))
            continue;
        const Performance performance(line.performance);
        const std::optional<QString> runner = runnerOf(line);
        if (!runner) {
            // Known by its performance at its place, which a status line ahead of it may have moved.
            const auto same = std::find_if(nameless.begin(), nameless.end(), [&](const auto& other) {
                return other.second == performance && std::abs(other.first - line.place) <= moves;
            });
            if (same != nameless.end()) {
                weighed.share(line, performance);
                nameless.erase(same);
                continue;
            }
            const auto atPlace = std::find_if(nameless.begin(), nameless.end(),
                                              [&](const auto& other) { return other.first == line.place; });
            if (atPlace != nameless.end())
                changed.push_back({&line, performance, {atPlace->second}, true});
            else
                ++weighed.contradicted;
            continue;
        }
        const auto known = times.find(*runner);
        if (known == times.end() || known->empty()) {
            // Missing, unless its line became a status or its runner was corrected: the other copy holds its
            // performance under a runner this copy lacks.
            if (inLonger.contains(*runner))
                continue;
            if (std::any_of(runners.begin(), runners.end(), [&](const Runner& other) {
                    return other.performance == performance && !inShorter.contains(other.runner);
                }))
                ++corrected;
            else
                ++weighed.contradicted;
            continue;
        }
        const auto same = std::find(known->begin(), known->end(), performance);
        if (same != known->end()) {
            known->erase(same);
            weighed.share(line, performance);
            continue;
        }
        changed.push_back({&line, performance, *known});
    }
    // The operator's photo may correct one runner; lines of other runners throughout are another race.
    if (corrected > 1)
        weighed.contradicted += corrected;
    if (weighed.shared == 0 && startCorrected(changed)) {
        for (const Changed& line : changed)
            weighed.share(*line.line, line.was);
        changed.clear();
    }
    // Another time is a contradiction unless it was read again, it is the time of another runner whose line
    // changed (runners read in another order: the times stay with the places; hand times to a tenth coincide too
    // often to tell so), or it moved with another line by one amount (a start corrected on part of the lines, a
    // bad read): those tell neither way.
    for (const Changed& line : changed) {
        const bool readAgain = std::any_of(line.now.begin(), line.now.end(),
                                           [&](const Performance& now) { return now.within(line.was, kReadAgain); });
        const bool explained = readAgain || std::any_of(changed.begin(), changed.end(), [&](const Changed& other) {
                                   if (&other == &line)
                                       return false;
                                   const bool reordered = !line.nameless && !other.nameless && !other.was.coarse
                                                          && std::find(line.now.begin(), line.now.end(), other.was) != line.now.end();
                                   return reordered || movedAlike(line, other);
                               });
        if (!explained)
            ++weighed.contradicted;
    }
    // The shorter copy as the first places read: a line of the longer among those places, faster than its
    // slowest, whose runner it lacks tells against it.
    std::optional<qint64> slowest;
    for (const Performance& time : shorterTimes)
        if (time.thousandths)
            slowest = std::max(slowest.value_or(*time.thousandths), *time.thousandths);
    int lastPlace = 0;
    for (const KeyedLine& line : shorter)
        if (placed(line))
            lastPlace = std::max(lastPlace, line.place);
    if (slowest) {
        for (const auto& [runner, place, performance] : runners)
            if (place <= lastPlace && !inShorter.contains(runner) && performance.thousandths && *performance.thousandths < *slowest
                && std::find(shorterTimes.begin(), shorterTimes.end(), performance) == shorterTimes.end())
                ++weighed.contradicted;
    }
    return weighed;
}

CopyEvidence judge(const Weighed& weighed)
{
    if (weighed.contradicted == 0 && weighed.weight() >= kSameRaceWeight)
        return CopyEvidence::SameRace;
    if (weighed.contradicted >= 2 && weighed.contradicted > weighed.shared)
        return CopyEvidence::OtherRace;
    return CopyEvidence::Thin;
}

}  // namespace

CopyWeighing weighCopy(const std::vector<KeyedLine>& earlier, const std::vector<KeyedLine>& lines, const QSet<QString>& rowNumbers)
{
    // A runner of the new copy who is not a starter of the row tells against it, whatever the earlier copy holds:
    // a number runs in several rounds of an event.
    int notStarters = 0;
    std::vector<KeyedLine> own;
    for (const KeyedLine& line : lines) {
        if (!rowNumbers.isEmpty() && placed(line) && numbered(line) && !rowNumbers.contains(line.facts->file.number))
            ++notStarters;
        else
            own.push_back(line);
    }
    const auto statusLines = [](const std::vector<KeyedLine>& copy) {
        return int(std::count_if(copy.begin(), copy.end(), [](const KeyedLine& line) { return !placed(line); }));
    };
    const int moves = statusLines(earlier) + statusLines(own);
    const auto judged = [&](Weighed weighed) {
        weighed.contradicted += notStarters;
        return std::pair(judge(weighed), weighed.contradicted);
    };
    const auto earlierPlaced = std::count_if(earlier.begin(), earlier.end(), placed);
    const auto linesPlaced = std::count_if(own.begin(), own.end(), placed);
    // A copy with the first places read and the whole result are that race again, whichever came first.
    if (earlierPlaced != linesPlaced) {
        const auto [evidence, contradicted] =
            judged(earlierPlaced < linesPlaced ? weigh(earlier, own, moves) : weigh(own, earlier, moves));
        return {evidence, contradicted > 0};
    }
    // Copies as long as each other are weighed both ways: that race again where one way says so and the
    // other contradicts nothing (a line that became a status in one is missing from the other).
    const auto [one, oneAgainst] = judged(weigh(earlier, own, moves));
    const auto [other, otherAgainst] = judged(weigh(own, earlier, moves));
    if ((one == CopyEvidence::SameRace && otherAgainst == 0) || (other == CopyEvidence::SameRace && oneAgainst == 0))
        return {CopyEvidence::SameRace, false};
    return {one == other ? one : CopyEvidence::Thin, oneAgainst + otherAgainst > 0};
}

CopyEvidence copyEvidence(const std::vector<KeyedLine>& earlier, const std::vector<KeyedLine>& lines, const QSet<QString>& rowNumbers)
{
    return weighCopy(earlier, lines, rowNumbers).evidence;
}

CopyEvidence rowEvidence(const std::vector<CopyWeighing>& copies)
{
    const auto any = [&](auto test) { return std::any_of(copies.begin(), copies.end(), test); };
    const bool same = any([](const CopyWeighing& copy) { return copy.evidence == CopyEvidence::SameRace; });
    if (same && !any([](const CopyWeighing& copy) { return copy.contradicts; }))
        return CopyEvidence::SameRace;
    if (!same && any([](const CopyWeighing& copy) { return copy.evidence == CopyEvidence::OtherRace; }))
        return CopyEvidence::OtherRace;
    return CopyEvidence::Thin;
}

}  // namespace eif

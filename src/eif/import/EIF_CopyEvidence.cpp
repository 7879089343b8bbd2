// Whether a new copy of a result file is the race an earlier copy holds: its lines weighed against the other's.
#include "eif/import/EIF_CopyEvidence.h"

#include "eif/readers/EifReaders.h"
#include "frame/Zstring.h"
#include "items/PerfTexts.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>

namespace eif {

namespace {

// A time read again on the photo: at most two hundredths apart (thousandths).
constexpr qint64 kReadAgain = 20;
// One time of a whole copy of four lines or more read again by up to five hundredths.
constexpr qint64 kReadAgainInWhole = 50;
constexpr int kWholeLines = 4;
// Lines that moved by one amount: each within a hundredth of it (a time rounded up to the hundredth).
constexpr qint64 kOneAmount = 10;
// A start correction is well under a second.
constexpr qint64 kLargestShift = 999;
// The lines that must have moved by one amount for a start correction to tell.
constexpr int kStartCorrectionLines = 3;
// How far apart two start times read only to a tenth may be for one start.
constexpr qint64 kCoarseStart = 100;

bool within(const CopyTime& a, const CopyTime& b, qint64 apart)
{
    return a.thousandths && b.thousandths && std::llabs(*a.thousandths - *b.thousandths) <= apart;
}

QString timeKey(const CopyTime& time)
{
    return time.thousandths ? str("t") + QString::number(*time.thousandths) : str("s") + time.text;
}

// Who ran the line (see CopyLine::runner).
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

// Whether a line without a runner at the place in one copy may be the line at the other place in the other: at its
// own place, give or take the status lines the other copy has more (each moves the lines behind it up a place).
bool nearPlace(int place, const CopyLines& of, int otherPlace, const CopyLines& other)
{
    const int more = other.statusCount() - of.statusCount();
    const int up = place - otherPlace;
    return more >= 0 ? up >= 0 && up <= more : up <= 0 && up >= more;
}

// A line whose time a start correction may have moved: placed, and timed to the hundredth at least.
bool shiftable(const CopyLine& line) { return line.placed && line.time.thousandths && !line.time.coarse; }

// The weight of a shared line: a time to the hundredth 2, to a tenth 1, twice that with a competitor number.
int weightOf(const CopyLine& line) { return (line.time.coarse ? 1 : 2) * (line.number.isEmpty() ? 1 : 2); }

}  // namespace

CopyTime CopyTime::read(const QString& performance)
{
    CopyTime time;
    time.text = performance.trimmed();
    if (const std::optional<TPerfDecimal> read = ZPerfReadDecimal(time.text)) {
        time.thousandths = read->thousandths;
        time.coarse = read->decimals < 2;
    }
    return time;
}

int CopyLines::placedCount() const
{
    return int(std::count_if(lines.begin(), lines.end(), [](const CopyLine& line) { return line.placed; }));
}

int CopyLines::statusCount() const { return int(lines.size()) - placedCount(); }

CopyLines copyLines(const std::vector<KeyedLine>& lines, const QString& startTime, const QString& fileMark)
{
    CopyLines copy;
    copy.lines.reserve(lines.size());
    for (const KeyedLine& keyed : lines) {
        CopyLine line;
        line.place = keyed.place;
        line.runner = runnerOf(keyed);
        line.number = keyed.facts ? keyed.facts->file.number : QString();
        line.numbered = keyed.facts && (!keyed.facts->file.number.isEmpty() || (keyed.facts->file.unkept && !keyed.facts->file.unkeptText.isEmpty()));
        line.time = CopyTime::read(keyed.performance);
        line.placed = keyed.place > 0 && !line.time.text.isEmpty();
        line.fileStatus = keyed.facts ? keyed.facts->file.status : keyed.status;
        if (keyed.facts)
            line.lane = keyed.facts->file.lane;
        copy.lines.push_back(line);
    }
    if (const std::optional<TPerfDecimal> start = startTime.trimmed().isEmpty() ? std::nullopt : ZPerfReadDecimal(startTime)) {
        copy.start = start->thousandths;
        copy.startDecimals = start->decimals;
    }
    copy.fileMark = fileMark;
    return copy;
}

QString lynxStartTime(const QString& fileName, const QString& fileInfo)
{
    if (!fileName.trimmed().endsWith(str(".lif"), Qt::CaseInsensitive))
        return {};
    // A time of day to the second at least: "12:37:30.8879".
    const QString start = ZEifInfoField(fileInfo, 5).trimmed();
    return start.count(QLatin1Char(':')) == 2 ? start : QString();
}

std::optional<StartShift> findStartShift(const CopyLines& earlier, const CopyLines& copy)
{
    // Each line of the copy that the earlier copy holds too, with the amounts it may have moved by.
    struct Held {
        std::size_t line;
        std::vector<std::pair<qint64, std::size_t>> amounts;
    };
    std::vector<Held> held;
    for (std::size_t i = 0; i < copy.lines.size(); ++i) {
        const CopyLine& line = copy.lines[i];
        if (!shiftable(line))
            continue;
        Held one{i, {}};
        bool partner = false;
        for (std::size_t j = 0; j < earlier.lines.size(); ++j) {
            const CopyLine& other = earlier.lines[j];
            if (!shiftable(other))
                continue;
            if (line.runner ? other.runner != line.runner
                            : other.runner.has_value() || !nearPlace(line.place, copy, other.place, earlier))
                continue;
            partner = true;
            const qint64 amount = *line.time.thousandths - *other.time.thousandths;
            if (std::llabs(amount) <= kLargestShift)
                one.amounts.emplace_back(amount, j);
        }
        if (partner)
            held.push_back(std::move(one));
    }
    const auto movedBy = [](const Held& one, qint64 amount) -> std::optional<std::size_t> {
        for (const auto& [moved, other] : one.amounts)
            if (std::llabs(moved - amount) <= kOneAmount)
                return other;
        return std::nullopt;
    };
    std::optional<qint64> best;
    int bestCount = 0;
    for (const Held& one : held) {
        for (const auto& [amount, other] : one.amounts) {
            if (std::llabs(amount) <= kOneAmount)
                continue;
            const int count = int(std::count_if(held.begin(), held.end(), [&](const Held& h) { return movedBy(h, amount).has_value(); }));
            if (count > bestCount || (count == bestCount && best && std::llabs(amount) < std::llabs(*best))) {
                best = amount;
                bestCount = count;
            }
        }
    }
    // Every line moved by it but one at most, which is then weighed as it stands.
    if (!best || bestCount < kStartCorrectionLines || bestCount + 1 < int(held.size()))
        return std::nullopt;
    StartShift shift{*best, {}, true};
    for (const Held& one : held) {
        if (const std::optional<std::size_t> other = movedBy(one, *best)) {
            shift.moved.emplace_back(one.line, *other);
            shift.byNumbers = shift.byNumbers && copy.lines[one.line].numbered;
        }
    }
    // A shift never changes the order of finish.
    std::vector<std::pair<int, int>> places;
    for (const auto& [line, other] : shift.moved)
        places.emplace_back(copy.lines[line].place, earlier.lines[other].place);
    std::sort(places.begin(), places.end());
    for (std::size_t i = 1; i < places.size(); ++i)
        if (places[i].second < places[i - 1].second)
            return std::nullopt;
    return shift;
}

std::optional<qint64> startShift(const CopyLines& earlier, const CopyLines& copy)
{
    const std::optional<StartShift> shift = findStartShift(earlier, copy);
    return shift ? std::optional<qint64>(shift->amount) : std::nullopt;
}

CopyLines shifted(const CopyLines& lines, qint64 amount)
{
    CopyLines moved = lines;
    // A hand time is never shifted: read to a tenth, it tells no hundredths.
    for (CopyLine& line : moved.lines) {
        if (line.time.thousandths && !line.time.coarse)
            *line.time.thousandths -= amount;
    }
    moved.slack = kOneAmount;
    return moved;
}

namespace {

bool sameTime(const CopyTime& a, const CopyTime& b, qint64 slack) { return slack > 0 && within(a, b, slack) ? true : a == b; }

}  // namespace

LinesWeighed weighLines(const CopyLines& shorter, const CopyLines& longer)
{
    const qint64 slack = std::max(shorter.slack, longer.slack);
    QHash<QString, std::vector<CopyTime>> times;  // the times of each runner's placed lines in the longer copy
    QSet<QString> inLonger;                       // every runner with a line there, placed or not
    QSet<QString> inShorter;
    std::vector<const CopyLine*> runners;         // the longer copy's placed lines with a runner
    std::vector<const CopyLine*> nameless;        // and those without
    for (const CopyLine& line : shorter.lines)
        if (line.runner)
            inShorter.insert(*line.runner);
    for (const CopyLine& line : longer.lines) {
        if (line.runner)
            inLonger.insert(*line.runner);
        if (!line.placed || line.neutral)
            continue;
        if (line.runner) {
            times[*line.runner].push_back(line.time);
            runners.push_back(&line);
        } else {
            nameless.push_back(&line);
        }
    }
    // A line whose runner has another time in the longer copy.
    struct Changed {
        const CopyLine* line;
        std::vector<CopyTime> now;
        bool nameless;
    };
    std::vector<Changed> changed;
    LinesWeighed weighed;
    QHash<QString, int> weights;  // of the shared lines, by performance: a dead heat weighs once
    const auto share = [&](const CopyLine& line) {
        ++weighed.shared;
        int& weight = weights[timeKey(line.time)];
        weight = std::max(weight, weightOf(line));
    };
    int corrected = 0;  // lines whose runner may have been corrected
    for (const CopyLine& line : shorter.lines) {
        if (!line.placed || line.neutral)
            continue;
        if (!line.runner) {
            // Known by its performance at its place, which a status line ahead of it may have moved.
            const auto same = std::find_if(nameless.begin(), nameless.end(), [&](const CopyLine* other) {
                return sameTime(other->time, line.time, slack) && nearPlace(line.place, shorter, other->place, longer);
            });
            if (same != nameless.end()) {
                share(line);
                nameless.erase(same);
                continue;
            }
            const auto atPlace = std::find_if(nameless.begin(), nameless.end(),
                                              [&](const CopyLine* other) { return other->place == line.place; });
            if (atPlace != nameless.end())
                changed.push_back({&line, {(*atPlace)->time}, true});
            else
                ++weighed.contradicted;
            continue;
        }
        const auto known = times.find(*line.runner);
        if (known == times.end() || known->empty()) {
            // Missing, unless its line became a status or its runner was corrected: the other copy holds its
            // performance under a runner this copy lacks.
            if (inLonger.contains(*line.runner))
                continue;
            if (std::any_of(runners.begin(), runners.end(), [&](const CopyLine* other) {
                    return sameTime(other->time, line.time, slack) && !inShorter.contains(*other->runner);
                }))
                ++corrected;
            else
                ++weighed.contradicted;
            continue;
        }
        const auto same = std::find_if(known->begin(), known->end(), [&](const CopyTime& time) { return sameTime(time, line.time, slack); });
        if (same != known->end()) {
            known->erase(same);
            share(line);
            continue;
        }
        changed.push_back({&line, *known, false});
    }
    // The photo may correct one runner; lines of other runners throughout are another race's.
    if (corrected > 1)
        weighed.contradicted += corrected;
    // Another time tells against it unless it was read again, or it is the time of another runner whose line
    // changed (runners read in another order: the times stay with the places; hand times to a tenth coincide
    // too often to tell so). Those tell neither way.
    // A whole copy: four lines or more (a status line too), as each copy has.
    const bool whole = int(shorter.lines.size()) >= kWholeLines && int(longer.lines.size()) >= kWholeLines;
    bool readAgainInWhole = false;
    for (const Changed& line : changed) {
        const auto readWithin = [&](qint64 apart) {
            return std::any_of(line.now.begin(), line.now.end(), [&](const CopyTime& now) { return within(now, line.line->time, apart); });
        };
        const bool reordered = !line.nameless && std::any_of(changed.begin(), changed.end(), [&](const Changed& other) {
                                   return &other != &line && !other.nameless && !other.line->time.coarse
                                          && std::any_of(line.now.begin(), line.now.end(),
                                                         [&](const CopyTime& now) { return now == other.line->time; });
                               });
        if (readWithin(kReadAgain) || reordered)
            continue;
        if (whole && !readAgainInWhole && readWithin(kReadAgainInWhole)) {
            readAgainInWhole = true;
            continue;
        }
        ++weighed.contradicted;
    }
    for (const int weight : std::as_const(weights))
        weighed.weight += weight;
    return weighed;
}

namespace {

// The one runner missed on the photo in the middle of the field and found when it was read again, at the place:
// every runner of the shorter copy ahead of it at the same place in the longer, and everyone behind one place down
// (or at the same place, where the shorter copy left that place out).
bool foundInTheMiddle(const CopyLines& shorter, const CopyLines& longer, int foundAt)
{
    QHash<QString, int> places;
    for (const CopyLine& line : longer.lines)
        if (line.placed && line.runner)
            places.insert(*line.runner, line.place);
    std::optional<int> down;
    for (const CopyLine& line : shorter.lines) {
        if (!line.placed)
            continue;
        if (!line.runner || !places.contains(*line.runner))
            return false;
        const int moved = places.value(*line.runner) - line.place;
        if (line.place < foundAt) {
            if (moved != 0)
                return false;
            continue;
        }
        // Behind it every line moved alike, and the found runner's place is no line's of the shorter copy.
        if ((moved != 0 && moved != 1) || (down && *down != moved) || (line.place == foundAt && moved == 0))
            return false;
        down = moved;
    }
    return true;
}

}  // namespace

int firstPlacesAgainst(const CopyLines& shorter, const CopyLines& longer)
{
    const qint64 slack = std::max(shorter.slack, longer.slack);
    std::optional<qint64> slowest;
    int lastPlace = 0;
    QSet<QString> inShorter;
    std::vector<CopyTime> shorterTimes;
    std::vector<const CopyLine*> shorterNameless;
    for (const CopyLine& line : shorter.lines) {
        if (line.runner)
            inShorter.insert(*line.runner);
        if (!line.placed)
            continue;
        if (!line.runner)
            shorterNameless.push_back(&line);
        lastPlace = std::max(lastPlace, line.place);
        shorterTimes.push_back(line.time);
        if (line.time.thousandths)
            slowest = std::max(slowest.value_or(*line.time.thousandths), *line.time.thousandths);
    }
    if (!slowest)
        return 0;
    const auto faster = [&](const CopyLine& line) {
        return line.placed && line.place <= lastPlace && line.time.thousandths && *line.time.thousandths < *slowest - slack
               && std::none_of(shorterTimes.begin(), shorterTimes.end(), [&](const CopyTime& time) { return sameTime(time, line.time, slack); });
    };
    int against = 0;
    int runnersAgainst = 0;
    int foundAt = 0;
    for (const CopyLine& line : longer.lines) {
        if (line.neutral)
            continue;
        if (!line.runner) {
            // A line without a runner that no line of the shorter copy can be: none stands near its place.
            const bool partnered = std::any_of(shorterNameless.begin(), shorterNameless.end(), [&](const CopyLine* other) {
                return nearPlace(other->place, shorter, line.place, longer);
            });
            if (!partnered && faster(line))
                ++against;
            continue;
        }
        if (inShorter.contains(*line.runner) || !faster(line))
            continue;
        ++against;
        ++runnersAgainst;
        foundAt = line.place;
    }
    // Never with a start correction besides.
    if (against == 1 && runnersAgainst == 1 && foundAt > 1 && slack == 0 && foundInTheMiddle(shorter, longer, foundAt))
        return 0;
    return against;
}

bool sameFile(const CopyLines& earlier, const CopyLines& copy)
{
    if (earlier.fileMark.isEmpty() || earlier.fileMark != copy.fileMark || earlier.lines.size() != copy.lines.size())
        return false;
    bool timed = false;
    for (std::size_t i = 0; i < copy.lines.size(); ++i) {
        const CopyLine& a = earlier.lines[i];
        const CopyLine& b = copy.lines[i];
        if (a.place != b.place || a.time.text != b.time.text || a.fileStatus != b.fileStatus)
            return false;
        if (a.lane && b.lane && (a.number != b.number || *a.lane != *b.lane))
            return false;
        timed = timed || (b.placed && b.time.thousandths);
    }
    return timed;
}

FileDigest FileDigest::of(const CopyLines& lines)
{
    FileDigest digest;
    if (lines.fileMark.isEmpty())
        return digest;
    bool timed = false;
    int kept = 0;
    QString withFacts = lines.fileMark;
    QString bare = lines.fileMark;
    for (const CopyLine& line : lines.lines) {
        const QString filed = QLatin1Char('\n') + QString::number(line.place) + QLatin1Char('\t') + line.time.text + QLatin1Char('\t')
                              + QString::number(line.fileStatus);
        bare += filed;
        withFacts += filed;
        if (line.lane) {
            withFacts += QLatin1Char('\t') + line.number + QLatin1Char('\t') + QString::number(*line.lane);
            ++kept;
        }
        timed = timed || (line.placed && line.time.thousandths);
    }
    if (!timed)
        return digest;
    digest.bare = bare.toUtf8();
    digest.withFacts = withFacts.toUtf8();
    digest.facts = kept == 0 ? Facts::None : kept == int(lines.lines.size()) ? Facts::All : Facts::Some;
    return digest;
}

std::optional<bool> FileDigest::sameFile(const FileDigest& other) const
{
    if (facts == Facts::Some || other.facts == Facts::Some)
        return std::nullopt;
    if (bare.isEmpty() || other.bare.isEmpty())
        return false;
    // The number and lane count where both keep them.
    return facts == Facts::All && other.facts == Facts::All ? withFacts == other.withFacts : bare == other.bare;
}

CopyWeighing weighCopy(const CopyLines& earlier, const CopyLines& copy, const QSet<QString>& rowNumbers)
{
    if (sameFile(earlier, copy))
        return {CopyEvidence::SameRace, 0, false, true};
    // A runner of the new copy who is not a starter of the row tells against it, whatever else the earlier copy
    // holds (a number runs in several rounds of an event), unless the earlier copy holds that number too.
    QSet<QString> earlierNumbers;
    for (const CopyLine& line : earlier.lines)
        if (!line.number.isEmpty())
            earlierNumbers.insert(line.number);
    int notStarters = 0;
    CopyLines own = copy;
    own.lines.clear();
    for (const CopyLine& line : copy.lines) {
        if (!rowNumbers.isEmpty() && line.placed && !line.number.isEmpty() && !rowNumbers.contains(line.number)
            && !earlierNumbers.contains(line.number))
            ++notStarters;
        else
            own.lines.push_back(line);
    }
    CopyWeighing weighing;
    CopyLines before = earlier;
    CopyLines lines = own;
    // A start time only says no: two heats of one race split into two files share theirs; a re-save keeps it,
    // and a start correction moves it as much as it moves the lines (against them, or with them as some write it).
    const bool starts = earlier.start && copy.start;
    const qint64 apart = starts ? std::llabs(*copy.start - *earlier.start) : 0;
    const qint64 rounding = earlier.startDecimals >= 2 && copy.startDecimals >= 2 ? kOneAmount : kCoarseStart;
    if (const std::optional<StartShift> shift = findStartShift(earlier, own)) {
        // Fitted to the lines, a shift is taken off only where the file confirms it: by its start time where both
        // copies give one, else by competitor numbers. Elsewhere the lines it moved tell neither way.
        const bool confirmed = starts ? apart > 0 && std::llabs(apart - std::llabs(shift->amount)) <= rounding : shift->byNumbers;
        if (confirmed) {
            lines = shifted(own, shift->amount);
        } else {
            weighing.unconfirmedShift = shift->amount;
            weighing.startStill = starts && apart <= rounding;
            weighing.startDiffers = starts && apart > rounding;
            for (const auto& [line, other] : shift->moved) {
                lines.lines[line].neutral = true;
                before.lines[other].neutral = true;
            }
        }
    } else {
        weighing.startDiffers = apart > rounding;
    }
    const auto judged = [&](const CopyLines& shorter, const CopyLines& longer) {
        const LinesWeighed weighed = weighLines(shorter, longer);
        const int against = weighed.contradicted + firstPlacesAgainst(shorter, longer) + notStarters;
        const CopyEvidence evidence = against == 0 && weighed.weight >= kSameRaceWeight ? CopyEvidence::SameRace
                                      : against > 0                                     ? CopyEvidence::Differs
                                                                                        : CopyEvidence::Thin;
        return std::pair(evidence, against);
    };
    const int earlierPlaced = before.placedCount();
    const int linesPlaced = lines.placedCount();
    // A copy with the first places read and the whole result are that race again, whichever came first.
    if (earlierPlaced != linesPlaced) {
        const auto [evidence, against] = earlierPlaced < linesPlaced ? judged(before, lines) : judged(lines, before);
        weighing.evidence = evidence;
        weighing.contradicted = against;
    } else {
        // Copies as long as each other are weighed both ways (a line that became a status in one is missing from
        // the other).
        const auto [one, oneAgainst] = judged(before, lines);
        const auto [other, otherAgainst] = judged(lines, before);
        const bool same = (one == CopyEvidence::SameRace && otherAgainst == 0) || (other == CopyEvidence::SameRace && oneAgainst == 0);
        weighing.contradicted = same ? 0 : oneAgainst + otherAgainst;
        weighing.evidence = same ? CopyEvidence::SameRace : weighing.contradicted > 0 ? CopyEvidence::Differs : CopyEvidence::Thin;
    }
    if (weighing.startDiffers)
        weighing.evidence = CopyEvidence::Differs;
    return weighing;
}

CopyEvidence copyEvidence(const std::vector<KeyedLine>& earlier, const std::vector<KeyedLine>& lines, const QSet<QString>& rowNumbers)
{
    return weighCopy(copyLines(earlier), copyLines(lines), rowNumbers).evidence;
}

}  // namespace eif

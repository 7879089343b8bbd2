// Whether a new copy of a result file is the race an earlier copy holds: its lines weighed against the other's.
#include "eif/import/EIF_CopyEvidence.h"

#include "eif/readers/EifReaders.h"
#include "frame/Zstring.h"
#include "items/PerfTexts.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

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
// How far apart two race times of one race may be: they are written to the second.
constexpr qint64 kRaceTimeApart = 1000;
// A day, in thousandths: times of day are apart the shorter way round the clock.
constexpr qint64 kDay = 24 * 3600 * 1000;
// The time of day a clock not set writes: every race's.
constexpr qint64 kClockNotSet = 0;
// The statuses of a runner listed as not started: DNS and DNSA.
constexpr int kNotStarted = 3;
constexpr int kNotStartedAbsent = 10;

// How far apart two times of day are, the shorter way round the clock: "23:59:59" and "00:00:00" are a second apart.
qint64 dayApart(qint64 a, qint64 b)
{
    const qint64 apart = std::llabs(a - b) % kDay;
    return std::min(apart, kDay - apart);
}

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

// A runner listed as not started (DNS, DNSA) never had a placed line: such a line moved nobody.
bool notStarted(const CopyLine& line) { return !line.placed && (line.fileStatus == kNotStarted || line.fileStatus == kNotStartedAbsent); }

// The lines of the runners who started: placed, or out of the race.
int startedCount(const CopyLines& copy) { return int(copy.lines.size()) - int(std::count_if(copy.lines.begin(), copy.lines.end(), notStarted)); }

// Two saves of one whole list as many runners who started: only between them did a runner's placed line become a
// status line. A part lists fewer, so its status lines moved nobody.
bool oneWhole(const CopyLines& a, const CopyLines& b) { return startedCount(a) == startedCount(b); }

// How many lines without a runner of the other copy moved up a place against the one copy (negative: the one copy's
// moved up): as many as the runners of the one copy placed more, whose lines became status lines in the other.
int movedUp(const CopyLines& of, const CopyLines& other) { return oneWhole(of, other) ? of.placedCount() - other.placedCount() : 0; }

// Whether a line without a runner at the place in one copy may be the line at the other place in the other: at its
// own place, give or take the lines that moved up.
bool nearPlace(int place, const CopyLines& of, int otherPlace, const CopyLines& other)
{
    const int more = movedUp(of, other);
    const int up = place - otherPlace;
    return more >= 0 ? up >= 0 && up <= more : up <= 0 && up >= more;
}

// A status line without a runner: it stands for a line of the other copy that became a status line.
bool namelessStatus(const CopyLine& line) { return !line.runner && !line.placed; }

// A line without a runner that the pairing weighs.
bool pairable(const CopyLine& line) { return !line.runner && line.placed && !line.neutral; }

bool sameTime(const CopyTime& a, const CopyTime& b, qint64 slack) { return slack > 0 && within(a, b, slack) ? true : a == b; }

// A line whose time a start correction may have moved: placed, and timed to the hundredth at least.
bool shiftable(const CopyLine& line) { return line.placed && line.time.thousandths && !line.time.coarse; }

// A shared line weighs that race again over the count of such lines that show it; nothing where no count does.
constexpr int linesShow(int lines) { return lines > 0 ? kSameRaceWeight / lines : 0; }

// The weight of a shared line whose time both copies give to `decimals`, where a time of day in both files tells two
// heats apart or not. A competitor number names one heat's athlete: one line shows that race, two hand times; but a
// competitor who also starts in another round may finish there in the same time: four such lines. Lines without a
// number (a lane, a position, a place) take two to the hundredth, four hand times, where the heats are told apart;
// elsewhere seeded heats finish in the same lanes in the same times by chance, and they take as many as keep another
// heat's part below 1 in 100 000 in the model of seeded heats: four to the hundredth, three to the thousandth, and
// hand times never show it.
int weightOf(const CopyLine& line, int decimals, bool toldApart)
{
    if (line.otherRound)
        return linesShow(4);
    if (!line.number.isEmpty())
        return linesShow(line.time.coarse ? 2 : 1);
    // A number that cannot be kept still names its athlete.
    if (toldApart || line.numbered)
        return linesShow(line.time.coarse ? 4 : 2);
    return linesShow(decimals >= 3 ? 3 : decimals == 2 ? 4 : 0);
}

}  // namespace

CopyTime CopyTime::read(const QString& performance)
{
    CopyTime time;
    time.text = performance.trimmed();
    if (const std::optional<TPerfDecimal> read = ZPerfReadDecimal(time.text)) {
        time.thousandths = read->thousandths;
        time.coarse = read->decimals < 2;
        time.decimals = read->decimals;
    }
    return time;
}

int CopyLines::placedCount() const
{
    return int(std::count_if(lines.begin(), lines.end(), [](const CopyLine& line) { return line.placed; }));
}

namespace {

// A time of day to the second at least ("12:37:30.8879", "12:00:05"), in thousandths; none for any other text.
std::optional<TPerfDecimal> timeOfDay(const QString& text)
{
    const QString time = text.trimmed();
    if (time.count(QLatin1Char(':')) != 2)
        return std::nullopt;
    return ZPerfReadDecimal(time);
}

}  // namespace

CopyLines copyLines(const std::vector<KeyedLine>& lines, const HeaderTimes& times, const QString& fileMark)
{
    // As the database keeps a copy's lines: by place, status lines first, each place's lines in the file's order.
    std::vector<const KeyedLine*> ordered;
    ordered.reserve(lines.size());
    for (const KeyedLine& keyed : lines)
        ordered.push_back(&keyed);
    std::stable_sort(ordered.begin(), ordered.end(), [](const KeyedLine* a, const KeyedLine* b) { return a->place < b->place; });
    CopyLines copy;
    copy.lines.reserve(lines.size());
    for (const KeyedLine* keyed : ordered) {
        CopyLine line;
        line.place = keyed->place;
        line.runner = runnerOf(*keyed);
        line.number = keyed->facts ? keyed->facts->file.number : QString();
        line.numbered = keyed->facts && (!keyed->facts->file.number.isEmpty() || (keyed->facts->file.unkept && !keyed->facts->file.unkeptText.isEmpty()));
        line.time = CopyTime::read(keyed->performance);
        line.placed = keyed->place > 0 && !line.time.text.isEmpty();
        line.fileStatus = keyed->facts ? keyed->facts->file.status : keyed->status;
        if (keyed->facts)
            line.lane = keyed->facts->file.lane;
        copy.lines.push_back(line);
    }
    if (const std::optional<TPerfDecimal> start = timeOfDay(times.start)) {
        copy.start = start->thousandths;
        copy.startDecimals = start->decimals;
    }
    if (const std::optional<TPerfDecimal> race = timeOfDay(times.race)) {
        copy.raceTime = race->thousandths;
        copy.raceTimeText = times.race.trimmed();
    }
    copy.fileMark = fileMark;
    return copy;
}

std::optional<qint64> timeOfDayOf(const HeaderTimes& times)
{
    for (const QString* text : {&times.start, &times.race})
        if (const std::optional<TPerfDecimal> time = timeOfDay(*text))
            return time->thousandths;
    return std::nullopt;
}

HeaderTimes headerTimes(const QString& fileName, const QString& fileInfo)
{
    // The header's time of day: a Finish Lynx file's start time ("12:37:30.8879"), else the race's ("12:00:05").
    const QString time = ZEifInfoField(fileInfo, 5).trimmed();
    if (!timeOfDay(time))
        return {};
    if (fileName.trimmed().endsWith(str(".lif"), Qt::CaseInsensitive))
        return {time, {}};
    return {{}, time};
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
    StartShift shift{*best, {}};
    for (const Held& one : held) {
        if (const std::optional<std::size_t> other = movedBy(one, *best))
            shift.moved.emplace_back(one.line, *other);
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

NamelessPairs pairNameless(const CopyLines& shorter, const CopyLines& longer)
{
    const qint64 slack = std::max(shorter.slack, longer.slack);
    NamelessPairs pairs;
    std::vector<std::size_t> mine;
    std::vector<std::size_t> theirs;
    for (std::size_t i = 0; i < shorter.lines.size(); ++i)
        if (pairable(shorter.lines[i]))
            mine.push_back(i);
    for (std::size_t j = 0; j < longer.lines.size(); ++j)
        if (pairable(longer.lines[j]))
            theirs.push_back(j);
    std::vector<bool> taken(longer.lines.size(), false);
    std::vector<bool> paired(shorter.lines.size(), false);
    const auto near = [&](std::size_t i, std::size_t j) {
        return nearPlace(shorter.lines[i].place, shorter, longer.lines[j].place, longer);
    };
    // By their time first, so that a line that another line shares is never taken as that line's changed time.
    for (const std::size_t i : mine) {
        for (const std::size_t j : theirs) {
            if (!taken[j] && near(i, j) && sameTime(longer.lines[j].time, shorter.lines[i].time, slack)) {
                pairs.same.emplace_back(i, j);
                taken[j] = paired[i] = true;
                break;
            }
        }
    }
    // Then another time near its place: the nearest time, else the nearest place.
    for (const std::size_t i : mine) {
        if (paired[i])
            continue;
        const CopyLine& line = shorter.lines[i];
        std::optional<std::size_t> best;
        std::pair<qint64, int> bestApart;
        for (const std::size_t j : theirs) {
            if (taken[j] || !near(i, j))
                continue;
            const CopyLine& other = longer.lines[j];
            const std::pair<qint64, int> apart{line.time.thousandths && other.time.thousandths
                                                   ? std::llabs(*line.time.thousandths - *other.time.thousandths)
                                                   : std::numeric_limits<qint64>::max(),
                                               std::abs(line.place - other.place)};
            if (!best || apart < bestApart) {
                best = j;
                bestApart = apart;
            }
        }
        if (best) {
            pairs.changed.emplace_back(i, *best);
            taken[*best] = paired[i] = true;
        } else {
            pairs.shorterAlone.push_back(i);
        }
    }
    for (const std::size_t j : theirs)
        if (!taken[j])
            pairs.longerAlone.push_back(j);
    // A whole saved again (as many runners who started in each): each status line without a runner that one copy
    // has more, other than a runner listed as not started, stands for a line of the other left without a partner,
    // which became that status line (as far as that copy has placed lines more).
    if (!oneWhole(shorter, longer))
        return pairs;
    const auto statuses = [](const CopyLines& copy) {
        return int(std::count_if(copy.lines.begin(), copy.lines.end(), [](const CopyLine& line) { return namelessStatus(line) && !notStarted(line); }));
    };
    const int more = statuses(shorter) - statuses(longer);
    const int placedMore = longer.placedCount() - shorter.placedCount();
    std::vector<std::size_t>& alone = more > 0 ? pairs.longerAlone : pairs.shorterAlone;
    const int became = std::max(0, std::min({std::abs(more), more > 0 ? placedMore : -placedMore, int(alone.size())}));
    alone.erase(alone.begin(), alone.begin() + became);
    pairs.becameStatus = became;
    return pairs;
}

namespace {

// Whether both files give a time of day that may tell heats apart, where their lines cannot: not one a clock not set
// writes (whether another heat of the event gives it too, withoutTimeOfDay says).
bool timesOfDayTell(const CopyLines& a, const CopyLines& b)
{
    const auto set = [](const std::optional<qint64>& time) { return time && *time != kClockNotSet; };
    return (set(a.start) && set(b.start)) || (set(a.raceTime) && set(b.raceTime));
}

// Whether the copies list the same runners, every line with one, and each as many placed lines as a whole has at least: a
// whole saved again as a whole. A runner out tells nothing: three placed and one out are a whole of three.
bool sameRunners(const CopyLines& a, const CopyLines& b)
{
    if (a.placedCount() < kWholeLines || b.placedCount() < kWholeLines || a.lines.size() != b.lines.size())
        return false;
    QSet<QString> runners;
    for (const CopyLine& line : a.lines) {
        if (!line.runner || line.neutral)
            return false;
        runners.insert(*line.runner);
    }
    if (runners.size() != qsizetype(a.lines.size()))
        return false;
    return std::all_of(b.lines.begin(), b.lines.end(),
                       [&](const CopyLine& line) { return line.runner && !line.neutral && runners.contains(*line.runner); });
}

}  // namespace

LinesWeighed weighLines(const CopyLines& shorter, const CopyLines& longer)
{
    const qint64 slack = std::max(shorter.slack, longer.slack);
    QHash<QString, std::vector<CopyTime>> times;  // the times of each runner's placed lines in the longer copy
    QSet<QString> inLonger;                       // every runner with a line there, placed or not
    QSet<QString> inShorter;
    std::vector<const CopyLine*> runners;         // the longer copy's placed lines with a runner
    for (const CopyLine& line : shorter.lines)
        if (line.runner)
            inShorter.insert(*line.runner);
    for (const CopyLine& line : longer.lines) {
        if (!line.runner)
            continue;
        inLonger.insert(*line.runner);
        if (line.placed && !line.neutral) {
            times[*line.runner].push_back(line.time);
            runners.push_back(&line);
        }
    }
    // A line whose runner has another time in the longer copy; a line without a runner paired with a line of
    // another time, or with none.
    struct Changed {
        enum class Kind { Runner, Nameless, Alone };
        const CopyLine* line;
        std::vector<CopyTime> now;
        Kind kind;
    };
    std::vector<Changed> changed;
    LinesWeighed weighed;
    // Of the shared lines, by performance (a dead heat weighs once): with the time of day as the files give it, and as
    // where no time of day tells the heats apart.
    QHash<QString, std::pair<int, int>> weights;
    const bool toldApart = timesOfDayTell(shorter, longer);
    // A whole saved again as a whole: each runner of a dead heat counts, and so does the one line read again.
    const bool wholeAgain = sameRunners(shorter, longer);
    const auto weigh = [&](const CopyLine& line, const CopyTime& other) {
        auto& [weight, without] = weights[wholeAgain ? *line.runner : timeKey(line.time)];
        const int decimals = std::min(line.time.decimals, other.decimals);
        weight = std::max(weight, weightOf(line, decimals, toldApart));
        without = std::max(without, weightOf(line, decimals, false));
    };
    const auto share = [&](const CopyLine& line, const CopyTime& other) {
        ++weighed.shared;
        weigh(line, other);
    };
    const NamelessPairs pairs = pairNameless(shorter, longer);
    for (const auto& [line, other] : pairs.same)
        share(shorter.lines[line], longer.lines[other].time);
    for (const auto& [line, other] : pairs.changed)
        changed.push_back({&shorter.lines[line], {longer.lines[other].time}, Changed::Kind::Nameless});
    for (const std::size_t line : pairs.shorterAlone)
        changed.push_back({&shorter.lines[line], {}, Changed::Kind::Alone});
    int corrected = 0;  // lines whose runner may have been corrected
    for (const CopyLine& line : shorter.lines) {
        if (!line.placed || line.neutral || !line.runner)
            continue;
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
            share(line, *same);
            known->erase(same);
            continue;
        }
        changed.push_back({&line, *known, Changed::Kind::Runner});
    }
    // The photo may correct one runner; lines of other runners throughout are another race's.
    if (corrected > 1)
        weighed.contradicted += corrected;
    // Another time tells against it unless it was read again, or runners were read in another order: the times stay
    // with the places, so a runner's time now is that of another runner whose line changed, or of a line without a
    // runner left without a partner, whose time went to such a runner (hand times to a tenth coincide too often to
    // tell so). Those tell neither way. A line without a runner paired at its place keeps its place's time: another
    // time there was read again, or tells against it.
    // A whole copy: four lines or more (a status line too), as each copy has.
    const bool whole = int(shorter.lines.size()) >= kWholeLines && int(longer.lines.size()) >= kWholeLines;
    const auto holds = [](const std::vector<CopyTime>& now, const CopyTime& time) {
        return std::any_of(now.begin(), now.end(), [&](const CopyTime& t) { return t == time; });
    };
    const auto reorderedWith = [&](const Changed& line, const Changed& other) {
        if (&other == &line || other.line->time.coarse)
            return false;
        return (line.kind == Changed::Kind::Runner && other.kind != Changed::Kind::Nameless && holds(line.now, other.line->time))
               || (line.kind == Changed::Kind::Alone && other.kind == Changed::Kind::Runner && !line.line->time.coarse
                   && holds(other.now, line.line->time));
    };
    bool readAgainInWhole = false;
    std::vector<const Changed*> readAgain;  // runners' lines read again
    for (const Changed& line : changed) {
        const auto readWithin = [&](qint64 apart) {
            return std::any_of(line.now.begin(), line.now.end(), [&](const CopyTime& now) { return within(now, line.line->time, apart); });
        };
        const bool reordered =
            std::any_of(changed.begin(), changed.end(), [&](const Changed& other) { return reorderedWith(line, other); });
        if (reordered)
            continue;
        const bool readAgainNear = readWithin(kReadAgain);
        if (readAgainNear || (whole && !readAgainInWhole && readWithin(kReadAgainInWhole))) {
            readAgainInWhole = readAgainInWhole || !readAgainNear;
            if (line.kind == Changed::Kind::Runner)
                readAgain.push_back(&line);
            continue;
        }
        ++weighed.contradicted;
    }
    // In a whole saved again as a whole, the one line read again counts as its runner's line: another heat's whole of four
    // lanes or more shares three lines and a fourth as near less than once in 100 000 in the model.
    if (wholeAgain && readAgain.size() == 1 && weighed.contradicted == 0)
        weigh(*readAgain.front()->line, readAgain.front()->now.front());
    for (const auto& [weight, without] : std::as_const(weights)) {
        weighed.weight += weight;
        weighed.weightWithoutTimeOfDay += without;
    }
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
    for (const CopyLine& line : shorter.lines) {
        if (line.runner)
            inShorter.insert(*line.runner);
        if (!line.placed)
            continue;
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
    // A line without a runner tells only where no line of the shorter copy can be it, nor a status line stands for it.
    const NamelessPairs pairs = pairNameless(shorter, longer);
    int against = 0;
    for (const std::size_t line : pairs.longerAlone)
        if (faster(longer.lines[line]))
            ++against;
    int runnersAgainst = 0;
    int foundAt = 0;
    for (const CopyLine& line : longer.lines) {
        if (line.neutral || !line.runner || inShorter.contains(*line.runner) || !faster(line))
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

std::optional<CopyWeighing::TimesOfDay> timeOfDayUntold(qint64 time, const TimesAround& around)
{
    using TimesOfDay = CopyWeighing::TimesOfDay;
    if (time == kClockNotSet)
        return TimesOfDay::ClockNotSet;
    const auto near = [&](qint64 other) { return dayApart(time, other) <= kRaceTimeApart; };
    const auto anyNear = [&](const std::vector<qint64>& times) { return std::any_of(times.begin(), times.end(), near); };
    if (anyNear(around.scheduled))
        return TimesOfDay::Sent;
    if (anyNear(around.keptInRound) || anyNear(around.keptInOtherRounds))
        return TimesOfDay::Shared;
    // One time for every heat of a round, that nothing marks, may be any heat's until another heat of the round shows a
    // time of its own; no heat of another round can show it.
    const auto set = [](qint64 other) { return other != kClockNotSet; };
    if (!around.aloneInRound && std::none_of(around.keptInRound.begin(), around.keptInRound.end(), set))
        return TimesOfDay::Unshown;
    return std::nullopt;
}

bool timeOfDayTellsHeatsApart(qint64 time, const TimesAround& around) { return !timeOfDayUntold(time, around); }

CopyWeighing withoutTimeOfDay(CopyWeighing weighing, CopyWeighing::TimesOfDay why)
{
    if (weighing.timesOfDay != CopyWeighing::TimesOfDay::Tell)
        return weighing;
    weighing.timesOfDay = why;
    if (weighing.evidence == CopyEvidence::SameRace && !weighing.sameRaceWithoutTimeOfDay)
        weighing.evidence = CopyEvidence::Thin;
    return weighing;
}

CopyWeighing weighCopy(const CopyLines& earlier, const CopyLines& copy, const QSet<QString>& rowNumbers,
                       const QSet<QString>& otherRounds)
{
    if (sameFile(earlier, copy)) {
        CopyWeighing same{CopyEvidence::SameRace, 0, false, true};
        same.sameRaceWithoutTimeOfDay = true;
        return same;
    }
    // A race time only says no, as a start time does: a re-save keeps its race's time, and two heats run as one
    // share theirs.
    if (earlier.raceTime && copy.raceTime && dayApart(*copy.raceTime, *earlier.raceTime) > kRaceTimeApart) {
        CopyWeighing weighing;
        weighing.evidence = CopyEvidence::Differs;
        weighing.raceTimeDiffers = true;
        return weighing;
    }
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
    weighing.numbered = std::any_of(own.lines.begin(), own.lines.end(), [](const CopyLine& line) { return line.placed && line.numbered; });
    weighing.handTimes = std::any_of(own.lines.begin(), own.lines.end(), [](const CopyLine& line) { return line.placed && line.time.coarse; });
    const bool bothTimes = (earlier.start && copy.start) || (earlier.raceTime && copy.raceTime);
    const bool clockNotSet = earlier.timeOfDay() == kClockNotSet || copy.timeOfDay() == kClockNotSet;
    weighing.timesOfDay = !bothTimes                    ? CopyWeighing::TimesOfDay::NotBoth
                          : timesOfDayTell(before, own) ? CopyWeighing::TimesOfDay::Tell
                          : clockNotSet                 ? CopyWeighing::TimesOfDay::ClockNotSet
                                                        : CopyWeighing::TimesOfDay::Shared;
    const bool starts = earlier.start && copy.start;
    // A competitor who also starts in another round of the event may finish there in the same time: where a copy
    // gives no start time to tell the rounds apart, their number weighs less than a lane.
    if (!starts && !otherRounds.isEmpty()) {
        for (CopyLines* marked : {&before, &own})
            for (CopyLine& line : marked->lines)
                line.otherRound = !line.number.isEmpty() && otherRounds.contains(line.number);
    }
    CopyLines lines = own;
    // A start time only says no: two heats of one race split into two files share theirs; a re-save keeps it,
    // and a start correction moves it as much as it moves the lines (against them, or with them as some write it).
    const qint64 apart = starts ? dayApart(*copy.start, *earlier.start) : 0;
    const qint64 rounding = earlier.startDecimals >= 2 && copy.startDecimals >= 2 ? kOneAmount : kCoarseStart;
    if (const std::optional<StartShift> shift = findStartShift(earlier, own)) {
        // Fitted to the lines, a shift is taken off only where the file confirms it: by its start time, moved as much,
        // where both copies give one. Competitor numbers never do: the same athletes run in several rounds, finishing
        // in the same order. Elsewhere the lines it moved tell neither way.
        const bool confirmed = starts && apart > 0 && std::llabs(apart - std::llabs(shift->amount)) <= rounding;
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
        // Counted as the contradictions are: each way where both are weighed.
        weighing.shared += weighed.shared;
        const int against = weighed.contradicted + firstPlacesAgainst(shorter, longer) + notStarters;
        const CopyEvidence evidence = against == 0 && weighed.weight >= kSameRaceWeight ? CopyEvidence::SameRace
                                      : against > 0                                     ? CopyEvidence::Differs
                                                                                        : CopyEvidence::Thin;
        const bool sameWithout = against == 0 && weighed.weightWithoutTimeOfDay >= kSameRaceWeight;
        return std::tuple(evidence, against, sameWithout);
    };
    const int earlierPlaced = before.placedCount();
    const int linesPlaced = lines.placedCount();
    // A copy with the first places read and the whole result are that race again, whichever came first.
    if (earlierPlaced != linesPlaced) {
        const auto [evidence, against, sameWithout] = earlierPlaced < linesPlaced ? judged(before, lines) : judged(lines, before);
        weighing.evidence = evidence;
        weighing.contradicted = against;
        weighing.sameRaceWithoutTimeOfDay = sameWithout;
    } else {
        // Copies as long as each other are weighed both ways (a line that became a status in one is missing from
        // the other).
        const auto [one, oneAgainst, oneWithout] = judged(before, lines);
        const auto [other, otherAgainst, otherWithout] = judged(lines, before);
        const bool same = (one == CopyEvidence::SameRace && otherAgainst == 0) || (other == CopyEvidence::SameRace && oneAgainst == 0);
        weighing.contradicted = same ? 0 : oneAgainst + otherAgainst;
        weighing.evidence = same ? CopyEvidence::SameRace : weighing.contradicted > 0 ? CopyEvidence::Differs : CopyEvidence::Thin;
        weighing.sameRaceWithoutTimeOfDay = (oneWithout && otherAgainst == 0) || (otherWithout && oneAgainst == 0);
    }
    if (weighing.startDiffers)
        weighing.evidence = CopyEvidence::Differs;
    return weighing;
}

CopyEvidence copyEvidence(const std::vector<KeyedLine>& earlier, const std::vector<KeyedLine>& lines, const QSet<QString>& rowNumbers,
                          const QSet<QString>& otherRounds)
{
    return weighCopy(copyLines(earlier), copyLines(lines), rowNumbers, otherRounds).evidence;
}

}  // namespace eif

// Whether a new copy of a result file is the race an earlier copy holds: its lines weighed against the other's.
#include "eif/import/EIF_CopyEvidence.h"

#include "frame/Zstring.h"
#include "items/PerfTexts.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace eif {

namespace {

// A performance as the copies compare it: a time read exactly where the text is one, else its text.
struct Performance {
    std::optional<qint64> thousandths;
    QString text;

    explicit Performance(const QString& performance) : text(performance.trimmed())
    {
        if (const std::optional<TPerfDecimal> time = ZPerfReadDecimal(text))
            thousandths = time->thousandths;
    }
    bool operator==(const Performance& other) const
    {
        return thousandths && other.thousandths ? *thousandths == *other.thousandths : text == other.text;
    }
    // The same time read again on the photo: at most a hundredth apart.
    bool readAgainAs(const Performance& other) const
    {
        return thousandths && other.thousandths && std::llabs(*thousandths - *other.thousandths) <= 10;
    }
    QString key() const { return thousandths ? str("t") + QString::number(*thousandths) : str("s") + text; }
};

// A line that tells: it has a place and a performance. A status line is the same in any heat where a runner of
// that position did not finish.
bool placed(const KeyedLine& line) { return line.place > 0 && !line.performance.trimmed().isEmpty(); }

// Who ran the line: its number (or the number that cannot be kept), else its position or lane.
QString runner(const KeyedLine& line)
{
    if (!line.facts)
        return str("key ") + QString::number(line.key);
    if (!line.facts->file.number.isEmpty())
        return str("number ") + line.facts->file.number;
    if (line.facts->file.unkept)
        return str("unkept ") + line.facts->file.unkeptText;
    return str("lane ") + QString::number(line.facts->file.lane);
}

bool numbered(const KeyedLine& line) { return line.facts && !line.facts->file.number.isEmpty(); }

struct Weighed {
    int shared = 0;
    int contradicted = 0;
    int weight = 0;  // of the shared lines: once per performance, twice where a number names its runner
};

// The shorter copy's placed lines weighed against the longer copy.
Weighed weigh(const std::vector<KeyedLine>& shorter, const std::vector<KeyedLine>& longer)
{
    QHash<QString, std::vector<Performance>> times;  // the performances of each runner's placed lines
    QSet<QString> present;                           // every runner with a line, placed or not
    for (const KeyedLine& line : longer) {
        present.insert(runner(line));
        if (placed(line))
            times[runner(line)].emplace_back(line.performance);
    }
    Weighed weighed;
    QHash<QString, bool> sharedPerformances;  // by key; whether a number names a runner of it
    struct Changed {
        Performance was;
        std::vector<Performance> now;
    };
    std::vector<Changed> changed;
    for (const KeyedLine& line : shorter) {
        if (!placed(line))
            continue;
        const Performance performance(line.performance);
        const auto known = times.find(runner(line));
        if (known == times.end() || known->empty()) {
            // Missing, unless its line became a status.
            if (!present.contains(runner(line)))
                ++weighed.contradicted;
            continue;
        }
        const auto same = std::find(known->begin(), known->end(), performance);
        if (same != known->end()) {
            known->erase(same);
            ++weighed.shared;
            bool& byNumber = sharedPerformances[performance.key()];
            byNumber = byNumber || numbered(line);
            continue;
        }
        changed.push_back({performance, *known});
    }
    // Another time is a contradiction unless it was read again, or is the time of another runner whose line
    // changed: two places swapped keep their times.
    for (const Changed& line : changed) {
        const bool explained = std::any_of(line.now.begin(), line.now.end(), [&](const Performance& now) {
            return now.readAgainAs(line.was) || std::any_of(changed.begin(), changed.end(), [&](const Changed& other) {
                       return &other != &line && other.was == now;
                   });
        });
        if (!explained)
            ++weighed.contradicted;
    }
    for (const bool byNumber : sharedPerformances)
        weighed.weight += byNumber ? 2 : 1;
    return weighed;
}

CopyEvidence judge(const Weighed& weighed)
{
    if (weighed.contradicted == 0 && weighed.weight >= 2)
        return CopyEvidence::SameRace;
    if (weighed.contradicted >= 2 && weighed.contradicted > weighed.shared)
        return CopyEvidence::OtherRace;
    return CopyEvidence::Thin;
}

}  // namespace

CopyEvidence copyEvidence(const std::vector<KeyedLine>& earlier, const std::vector<KeyedLine>& lines)
{
    const auto earlierPlaced = std::count_if(earlier.begin(), earlier.end(), placed);
    const auto linesPlaced = std::count_if(lines.begin(), lines.end(), placed);
    // A copy with the first places read and the whole result are that race again, whichever came first.
    if (earlierPlaced < linesPlaced)
        return judge(weigh(earlier, lines));
    if (linesPlaced < earlierPlaced)
        return judge(weigh(lines, earlier));
    // Copies as long as each other are weighed both ways and must agree.
    const CopyEvidence one = judge(weigh(earlier, lines));
    return one == judge(weigh(lines, earlier)) ? one : CopyEvidence::Thin;
}

}  // namespace eif

// What a copy the operator set aside on a heat holds against later copies: the lines it differs on, said again.
#include "eif/import/EIF_CopySetAside.h"

#include "frame/Zstring.h"
#include "items/PerfTexts.h"

#include <algorithm>
#include <vector>

namespace eif {

namespace {

// What a line says: its performance where it has a place and one, else its status; nothing for a line that says
// neither (a starter without a result).
struct Said {
    bool placed = false;
    CopyTime time;
    int status = 0;
    bool operator==(const Said& other) const
    {
        return placed == other.placed && (placed ? time == other.time : status == other.status);
    }
};

std::optional<Said> said(const CopyLine& line)
{
    if (line.placed)
        return Said{true, line.time, 0};
    if (line.fileStatus > 0)
        return Said{false, {}, line.fileStatus};
    return std::nullopt;
}

// What the runner's lines say in the copy.
std::vector<Said> saidBy(const CopyLines& copy, const QString& runner)
{
    std::vector<Said> says;
    for (const CopyLine& line : copy.lines)
        if (line.runner == runner)
            if (const std::optional<Said> one = said(line))
                says.push_back(*one);
    return says;
}

// The lines without a runner at the place that have a place and a performance; with the time given, only those of
// that time.
bool namelessAt(const CopyLines& copy, int place, const CopyTime* time = nullptr)
{
    return std::any_of(copy.lines.begin(), copy.lines.end(), [&](const CopyLine& line) {
        return !line.runner && line.placed && line.place == place && (!time || line.time == *time);
    });
}

// The status lines without a runner of the status.
int namelessStatuses(const CopyLines& copy, int status)
{
    return int(std::count_if(copy.lines.begin(), copy.lines.end(),
                             [&](const CopyLine& line) { return !line.runner && !line.placed && line.fileStatus == status; }));
}

// Whether the copy says at the runner, or place, of a line with either what that line says.
bool saysSame(const CopyLine& line, const CopyLines& copy)
{
    if (line.runner) {
        const std::vector<Said> says = saidBy(copy, *line.runner);
        return std::find(says.begin(), says.end(), *said(line)) != says.end();
    }
    return namelessAt(copy, line.place, &line.time);
}

// Whether the copy says what the line of the copy set aside says: at its runner or place, or for a status line
// without either, in as many such lines as the copy set aside.
bool saysToo(const CopyLine& line, const CopyLines& setAside, const CopyLines& copy)
{
    if (line.runner || line.placed)
        return saysSame(line, copy);
    return namelessStatuses(copy, line.fileStatus) >= namelessStatuses(setAside, line.fileStatus);
}

// Whether the new copy says again what the line of the copy set aside says, where the heat holds otherwise.
bool saysAgain(const CopyLine& line, const CopyLines& held, const CopyLines& copy)
{
    if (line.runner || line.placed)
        return saysSame(line, copy);
    return namelessStatuses(copy, line.fileStatus) > namelessStatuses(held, line.fileStatus);
}

// What the file would say of the runner the operator's key names: its starter of the heat, known as the file knows
// runners; nobody (a runner no other line is) for a key emptied or an athlete who is no starter.
FileKey keyedRunner(const KeyedLine& line, bool byAthletes, const std::vector<HeatStarter>& starters)
{
    const FileKey& file = line.facts->file;
    FileKey runner;
    runner.status = file.status;
    if (line.key > 0) {
        const auto starter = std::find_if(starters.begin(), starters.end(), [&](const HeatStarter& s) {
            return byAthletes ? s.athleteNo == line.key : s.lane == line.key;
        });
        const bool found = starter != starters.end();
        runner.lane = byAthletes ? (found ? starter->lane : 0) : line.key;
        if (found && (!file.number.isEmpty() || file.unkept))
            runner.number = starter->number;
    }
    if (runner.number.isEmpty() && runner.lane == 0) {
        runner.unkept = true;
        runner.unkeptText = str("nobody ") + QString::number(line.rankNo);
    }
    return runner;
}

// The runner of a line as a note names it: "number 1703", "number "1 2"" (one that cannot be kept), "lane 5".
QString runnerText(const CopyLine& line)
{
    if (!line.number.isEmpty())
        return str("number ") + line.number;
    const QString runner = line.runner.value_or(QString());
    const QString what = runner.section(QLatin1Char(' '), 1);
    if (line.numbered)
        return str("number \"") + what + QLatin1Char('"');
    if (line.lane && *line.lane > 0)
        return str("lane ") + QString::number(*line.lane);
    // Kept without the file's facts (stored before they were kept, or in another database): by its key.
    return str("the runner keyed ") + what;
}

QString statusText(int status) { return status >= 1 && status <= 11 ? ZStatusText(status) : str("status ") + QString::number(status); }

}  // namespace

CopyLines heldLines(std::vector<KeyedLine> lines, bool byAthletes, const std::vector<HeatStarter>& starters)
{
    for (KeyedLine& line : lines) {
        // Kept without the file's facts, its key and status are as the heat holds them already.
        if (!line.facts)
            continue;
        if (line.facts->corrected)
            line.facts->file = keyedRunner(line, byAthletes, starters);
        if (line.facts->statusCorrected) {
            line.facts->file.status = line.status;
            if (line.status > 0)
                line.performance.clear();
        }
    }
    return copyLines(lines);
}

std::optional<std::size_t> broughtBackLine(const CopyLines& setAside, const CopyLines& held, const CopyLines& copy,
                                           const std::function<std::vector<CopyLines>()>& keptAlso)
{
    std::optional<std::vector<CopyLines>> kept;
    for (std::size_t i = 0; i < setAside.lines.size(); ++i) {
        const CopyLine& line = setAside.lines[i];
        if (!said(line) || saysToo(line, setAside, held) || !saysAgain(line, held, copy))
            continue;
        // A line a copy kept on the heat says too was no decision of the operator's.
        if (!kept)
            kept = keptAlso ? keptAlso() : std::vector<CopyLines>{};
        if (std::none_of(kept->begin(), kept->end(), [&](const CopyLines& other) { return saysToo(line, setAside, other); }))
            return i;
    }
    return std::nullopt;
}

QString lineRunnerText(const CopyLine& line)
{
    if (line.runner)
        return runnerText(line);
    if (line.placed)
        return str("place ") + QString::number(line.place);
    return str("a line without a number or lane");
}

QString lineAgainText(const CopyLine& line)
{
    const QString again = line.placed ? str(" has ") + line.time.text + str(" again") : str(" is ") + statusText(line.fileStatus) + str(" again");
    return lineRunnerText(line) + again;
}

}  // namespace eif

// What a copy the operator set aside on a heat holds against later copies: the lines it differs on, said again.
#include "eif/import/EIF_CopySetAside.h"

#include "frame/Zstring.h"
#include "items/PerfTexts.h"

#include <algorithm>
#include <vector>

namespace eif {

namespace {

// Whether a line says something: its performance where it has a place and one, else its status; a line that says
// neither is a starter without a result.
bool says(const CopyLine& line) { return line.placed || line.fileStatus > 0; }

// Whether two lines that say something say the same.
bool saysAlike(const CopyLine& a, const CopyLine& b)
{
    return a.placed == b.placed && (a.placed ? a.time == b.time : a.fileStatus == b.fileStatus);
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
    if (line.runner)
        return std::any_of(copy.lines.begin(), copy.lines.end(), [&](const CopyLine& other) {
            return other.runner == line.runner && says(other) && saysAlike(other, line);
        });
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

namespace {

// The lines the operator set aside with the copy, in its order, each taken when first asked for: those that say
// something, where the heat holds otherwise now, and that the heat did not hold when the copy was set aside.
class SetAsideLines {
public:
    SetAsideLines(const CopyLines& setAside, const CopyLines& held, const HeldThen& then)
        : m_setAside(setAside), m_held(held), m_then(then)
    {
    }
    bool decided(const CopyLine& line)
    {
        if (!says(line) || saysToo(line, m_setAside, m_held))
            return false;
        if (m_then.recorded)
            return !saysToo(line, m_setAside, *m_then.recorded);
        if (!m_kept)
            m_kept = m_then.keptAlso ? m_then.keptAlso() : std::vector<CopyLines>{};
        return std::none_of(m_kept->begin(), m_kept->end(), [&](const CopyLines& other) { return saysToo(line, m_setAside, other); });
    }

private:
    const CopyLines& m_setAside;
    const CopyLines& m_held;
    const HeldThen& m_then;
    std::optional<std::vector<CopyLines>> m_kept;
};

}  // namespace

std::optional<std::size_t> broughtBackLine(const CopyLines& setAside, const CopyLines& held, const CopyLines& copy, const HeldThen& then)
{
    SetAsideLines decisions(setAside, held, then);
    for (std::size_t i = 0; i < setAside.lines.size(); ++i) {
        const CopyLine& line = setAside.lines[i];
        // Whether the new copy says it again is the cheaper question.
        if (says(line) && saysAgain(line, held, copy) && decisions.decided(line))
            return i;
    }
    return std::nullopt;
}

CopyLines saidAnew(const CopyLines& held, const CopyLines& copy)
{
    CopyLines anew = copy;
    anew.lines.clear();
    for (const CopyLine& line : copy.lines)
        if ((!line.runner && !line.placed && line.fileStatus > 0) || (says(line) && !saysSame(line, held)))
            anew.lines.push_back(line);
    return anew;
}

bool holdsALine(const CopyLines& setAside, const CopyLines& held, const HeldThen& then)
{
    SetAsideLines decisions(setAside, held, then);
    return std::any_of(setAside.lines.begin(), setAside.lines.end(), [&](const CopyLine& line) { return decisions.decided(line); });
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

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

// Whether the line of the copy set aside is one the operator decided against: the kept copy says otherwise there.
bool decided(const CopyLine& line, const CopyLines& setAside, const CopyLines& kept)
{
    const std::optional<Said> says = said(line);
    if (!says)
        return false;
    if (line.runner) {
        const std::vector<Said> keptSays = saidBy(kept, *line.runner);
        return !keptSays.empty() && std::find(keptSays.begin(), keptSays.end(), *says) == keptSays.end();
    }
    if (line.placed)
        return namelessAt(kept, line.place) && !namelessAt(kept, line.place, &line.time);
    return namelessStatuses(setAside, line.fileStatus) > namelessStatuses(kept, line.fileStatus);
}

// Whether the new copy says again what the line of the copy set aside says.
bool saysAgain(const CopyLine& line, const CopyLines& kept, const CopyLines& copy)
{
    if (line.runner) {
        const std::vector<Said> copySays = saidBy(copy, *line.runner);
        return std::find(copySays.begin(), copySays.end(), *said(line)) != copySays.end();
    }
    if (line.placed)
        return namelessAt(copy, line.place, &line.time);
    return namelessStatuses(copy, line.fileStatus) > namelessStatuses(kept, line.fileStatus);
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

std::optional<std::size_t> broughtBackLine(const CopyLines& setAside, const CopyLines& kept, const CopyLines& copy)
{
    for (std::size_t i = 0; i < setAside.lines.size(); ++i) {
        const CopyLine& line = setAside.lines[i];
        if (decided(line, setAside, kept) && saysAgain(line, kept, copy))
            return i;
    }
    return std::nullopt;
}

QString lineAgainText(const CopyLine& line)
{
    const QString again = line.placed ? str(" has ") + line.time.text + str(" again") : str(" is ") + statusText(line.fileStatus) + str(" again");
    if (line.runner)
        return runnerText(line) + again;
    if (line.placed)
        return str("place ") + QString::number(line.place) + again;
    return str("a line without a number or lane") + again;
}

}  // namespace eif

// Heat formats of an event and round letters.
#include "items/HeatFormats.h"

#include "frame/ZDelimStr.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"

#include <QStringList>

#include <exception>

namespace {
}

// Turns a heat format such as "4,2/2" into round letters and heat counts. The number of "/" parts
// picks the letter of the first round, and the letters then run down C, B, A to the final F.
// ZHeatsOfRound works back from that first letter to a place in the list made by ZHeatCounts.
int ZRoundCount(const QString& heatFormat) { return ZDelimCount(heatFormat, QStringLiteral("/"), true); }

QString ZHeatCounts(const QString& heatFormat)
{
    if (heatFormat.isEmpty())
        return {};
    QStringList counts;
    for (const QString& round : heatFormat.split(QLatin1Char('/')))
        counts << round.section(QLatin1Char(','), 0, 0);
    return counts.join(QLatin1Char(','));
}

QString ZFirstRoundLetter(const QString& heatFormat)
{
    switch (ZRoundCount(heatFormat)) {
    case 0:
        return QStringLiteral("F");
    case 1:
        return QStringLiteral("A");
    case 2:
        return QStringLiteral("B");
    case 3:
        return QStringLiteral("C");
    // More than three rounds has no letter; ZHeatsOfRound takes the empty text as its cue to
    // return 0.
    default:
        return {};
    }
}

QString ZNextRound(const QString& heatFormat, const QString& round)
{
    if (round.trimmed().isEmpty())
        return ZFirstRoundLetter(heatFormat);
    // With no rounds before the final, the answer is F whatever round was passed, so this test
    // comes before the letters.
    if (heatFormat.trimmed().isEmpty())
        return QStringLiteral("F");
    if (round == QLatin1String("C"))
        return QStringLiteral("B");
    if (round == QLatin1String("B"))
        return QStringLiteral("A");
    if (round == QLatin1String("A"))
        return QStringLiteral("F");
    ZError(6739, QStringLiteral("Invalid next round: ") + round);
    return {};
}

int ZHeatsOfRound(const QString& heatFormat, const QString& round)
{
    if (round.isEmpty()) {
        ZError(620907, QStringLiteral("Round not supplied"));
        return 0;
    }
    if (round == QLatin1String("F"))
        return 1;
    const QString first = ZFirstRoundLetter(heatFormat);
    if (first.isEmpty())
        return 0;
    // Rounds count back from the first round: in "4,2/2" round B is the first element, A the second.
    const int index = first.at(0).unicode() - round.at(0).unicode() + 1;
    try {
        // Round C asked of a two-round format gives index 0, which is no place in a list counted
        // from 1.
        const QString element = ZDelimElement(ZHeatCounts(heatFormat), QStringLiteral(","), index);
        // The throw sends a non-integer element to the same handler as a failed conversion, so
        // both end in error 5258 and 0.
        if (!ZIsInteger(element))
            throw ZConvertError(QStringLiteral("'%1' is not a valid integer value").arg(element).toStdString());
        return ZStrToInt(element);
    } catch (const std::exception& e) {
        ZError(5258, QStringLiteral("Count ") + round + QStringLiteral(" out of ") + heatFormat + CR
                         + QString::fromStdString(e.what()));
        return 0;
    }
}

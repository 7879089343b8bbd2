// Display names of the loaded-file codes and the duplicate rule.
#include "eif/readers/EifCodes.h"

#include "frame/Zpopup.h"

// Turns the codes kept for loaded races into display words, and works out the duplicate code, a
// round's place in its event and the numbers in a FinishLynx result name. The functions share no
// state and can be called in any order. An unknown code or an empty total is reported through
// ZError and still gives a return value, while a malformed result name just gives none, without a
// message.
QString ZEifStatusName(int status)
{
    switch (status) {
    case eif::RaceNew:
        return QStringLiteral("New");
    case eif::RaceIgnore:
        return QStringLiteral("Ignore");
    case eif::RaceReplaced:
        return QStringLiteral("Replaced");
    case eif::RaceMatched:
        return QStringLiteral("Matched");
    case eif::RaceImported:
        return QStringLiteral("Imported");
    default:
        ZError(38866, QStringLiteral("Invalid Status: ") + QString::number(status));
        return QStringLiteral("Invalid");
    }
}

QString ZEifMatchName(int match)
{
    switch (match) {
    case eif::MatchNothing:
        return QStringLiteral("Nothing");
    case eif::MatchUnique:
        return QStringLiteral("Unique");
    case eif::MatchAuto:
        return QStringLiteral("Auto");
    case eif::MatchJoin:
        return QStringLiteral("Join");
    default:
        ZError(38856, QStringLiteral("Invalid Match"));
        return QStringLiteral("Invalid");
    }
}

int ZEifDuplicateCode(int matched, int replaced, int total)
{
    if (total <= 0) {
        ZError(466922, QStringLiteral("Filter out none."));
        return eif::DuplicateNone;
    }
    if (total == 1)
        return eif::DuplicateNone;
    // With three races, one matched and two replaced give resolved; two matched, or none matched
    // and three replaced, stay unresolved.
    if (matched == 1 && matched + replaced == total)
        return eif::DuplicateResolved;
    return eif::DuplicateUnresolved;
}

namespace {

// C, B, A and F in the order an event runs them; any other letter after them, by its code.
int runOrderKey(const QString& round)
{
    const qsizetype known = QStringLiteral("CBAF").indexOf(round);
    // The size check is needed because indexOf finds an empty text at 0 and "BA" at 1.
    if (round.size() == 1 && known >= 0)
        return int(known);
    // No round at all gives 4, just after F (3); D gives 4 + 68 = 72.
    return 4 + (round.isEmpty() ? 0 : int(round.at(0).unicode()));
}

// The value of a field of ASCII digits, none for anything else or a value beyond an int.
std::optional<int> digitsValue(const QString& text)
{
    // Nine digits reach at most 999999999, so toInt cannot overflow.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toInt();
}

}  // namespace

int ZEifRoundRunIndex(const QString& round, const QStringList& eventRounds)
{
    const QString own = round.trimmed().toUpper();
    QStringList earlier;
    for (const QString& other : eventRounds) {
        const QString text = other.trimmed().toUpper();
        // Rounds with the same key, such as two texts starting with the same letter, are ordered
        // by their text.
        const bool before = runOrderKey(text) < runOrderKey(own)
                            || (runOrderKey(text) == runOrderKey(own) && text < own);
        // A round listed for several heats counts once: for F among A, A, B, F the result is 3.
        if (before && !earlier.contains(text))
            earlier << text;
    }
    return int(earlier.size()) + 1;
}

int ZEifRoundLetterCode(const QString& letter)
{
    const QString text = letter.trimmed().toUpper();
    return text.size() == 1 ? int(text.at(0).unicode()) : 0;
}

std::optional<eif::LynxRaceName> ZEifParseLynxRaceName(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char('-'));
    if (fields.size() < 3)
        return std::nullopt;
    const std::optional<int> sequence = digitsValue(fields.at(0));
    const std::optional<int> round = digitsValue(fields.at(1));
    const std::optional<int> heat = digitsValue(fields.at(2));
    // Only the heat is held to the smallint range; fields after the third are ignored.
    if (!sequence || !round || !heat || *heat > eif::kSmallIntMax)
        return std::nullopt;
    return eif::LynxRaceName{*sequence, *round, *heat};
}

// Age texts: an age class shown under one of the meeting's age types.
#include "items/AgeDescTypes.h"

#include "frame/ZAppGlobals.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"

#include <optional>

namespace {

// The age text with a "0" in front when it is shorter than two characters.
QString padAge(const QString& age)
{
    return age.size() < 2 ? QStringLiteral("0") + age : age;
}

// The age class as a number; none when the text is not an integer.
std::optional<int> ageNumber(const QString& age)
{
    bool ok = false;
    const int value = age.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString groupText(const QString& gender, const QString& age, bool afrikaans)
{
    // Masters are told by the age as a number: as texts "9" would sort above "35".
    const std::optional<int> number = ageNumber(age);
    const bool master = number && ((gender == QLatin1String("M") && *number >= 35)
                                   || (gender == QLatin1String("F") && *number >= 30));
    if (master) {
        int band = 95;
        while (band > 30 && band > *number)
            band -= 5;
        return (afrikaans ? QStringLiteral("Meesters") : QStringLiteral("Masters")) + QLatin1Char(' ')
               + QString::number(band);
    }
    const QString padded = padAge(age);
    if (number && ZPosDot(padded, QStringLiteral("15.17.19.22"), true))
        return (afrikaans ? QStringLiteral("O") : QStringLiteral("U")) + QString::number(*number + 1);
    if (padded == QLatin1String("25")) {
        if (afrikaans)
            return ZIsPlimoApp() ? QStringLiteral("Ope") : QStringLiteral("Senior");
        return ZIsPlimoApp() ? QStringLiteral("Open") : QStringLiteral("Senior");
    }
    return padded;
}

}  // namespace

QString ZAgeDescription(const QString& gender, const QString& age, int ageType, bool afrikaans)
{
    if (age == QLatin1String("99"))
        return QStringLiteral("MixAge");
    switch (ageType) {
    case kAgeTypePlain:
        return padAge(age);
    case kAgeTypeGroups:
    case kAgeTypeGroups2:
        return groupText(gender, age, afrikaans);
    case kAgeTypeSchoolGrades: {
        // A school grade is the age less six; ages are compared as numbers.
        const std::optional<int> number = ageNumber(age);
        if (number && *number < 19)
            return padAge(QString::number(*number - 6));
        return padAge(age);
    }
    default:
        ZError(245090, QStringLiteral("Invalid Age Type: ") + QString::number(ageType));
        return padAge(age);
    }
}

QString ZAgeDescriptionAfr(const QString& gender, const QString& age, int ageType)
{
    return ZAgeDescription(gender, age, ageType, true);
}

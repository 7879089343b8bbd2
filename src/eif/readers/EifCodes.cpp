// Display names of the loaded-file codes and the duplicate rule.
#include "eif/readers/EifCodes.h"

#include "frame/Zpopup.h"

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
    if (matched == 1 && matched + replaced == total)
        return eif::DuplicateResolved;
    return eif::DuplicateUnresolved;
}

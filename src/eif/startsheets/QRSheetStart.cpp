// The start-sheet runs: the day run for the timekeeper and the general report with its switches.
#include "eif/startsheets/QRSheetStart.h"

bool ZPrintStartsheetsDirect_Voltrace(int day)
{
    return ZQRSheetStart(true, true, QStringLiteral("Start sheets: Track Events"),
                         {QStringLiteral("Timetronics Timekeeper")}, true, false,
                         day == 0 ? QString() : QStringLiteral(" and (p.DAY_SEQ=%1)").arg(day),
                         day == 0 ? QString() : QStringLiteral(" and (p.DAY_SEQ=%1)").arg(day), QString(), false,
                         true);
}

bool ZQRSheetStart(bool, bool, const QString&, const QStringList&, bool, bool, const QString&, const QString&,
                   const QString&, bool, bool)
{
    return false;
}

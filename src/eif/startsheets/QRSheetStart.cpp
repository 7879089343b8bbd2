// The start-sheet runs: the day run for the timekeeper and the general report with its switches.
#include "eif/startsheets/QRSheetStart.h"

#include "db/ZDbUdfs.h"
#include "eif/EIF_Settings.h"
#include "eif/startsheets/QRSheetStartReport.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZPopupStl.h"
#include "model/MeetingGlobals.h"

bool ZPrintStartsheetsDirect_Voltrace(int day)
{
    if (ZSqlCount(QStringLiteral("MYEVENT"), QStringLiteral("MEETINGNO = :MEETINGNO"),
                  {{QStringLiteral("MEETINGNO"), cm.nMeetNo}})
        <= 0) {
        ZWarning(QStringLiteral("No Items for this meeting"));
        return false;
    }
    // The day is a number, so the condition is built from fixed pieces only.
    const QString dayFilter = day == 0 ? QString() : QStringLiteral(" and (p.DAY_SEQ=%1)").arg(day);
    return ZQRSheetStart(true, true, QStringLiteral("Start sheets: Track Events"),
                         {ZEifModeCaption(cm.ELEC_TIME_MODE) + QStringLiteral(" Timekeeper")}, true, false, dayFilter, dayFilter,
                         ZQRSheetStartTrackFilter(), false, true);
}

bool ZQRSheetStart(bool noRecords, bool continuous, const QString& title, const QStringList& distributions,
                   bool showDistributionList, bool print, const QString& singleFilter,
                   const QString& combinedFilter, const QString& bothFilter, bool allStarters, bool seqHeatTitles)
{
    TSheetStartSwitches switches;
    switches.noRecords = noRecords;
    switches.continuous = continuous;
    switches.allStarters = allStarters;
    switches.seqHeatTitles = seqHeatTitles;
    switches.singleFilter = singleFilter;
    switches.combinedFilter = combinedFilter;
    switches.bothFilter = bothFilter;

    std::unique_ptr<TfrmQRSheetStart> report = ZQRSheetStartCreate(switches, title);
    if (!report)
        return false;
    if (showDistributionList && distributions.size() > 1)
        ZPopupStlInfo(QStringLiteral("Distribution list"),
                      QStringLiteral("The Startsheets report will be repeated\rfor the following Distributions"),
                      distributions);
    // Each run is modal and finishes before the next starts, so nothing is left to settle in between.
    for (const QString& name : distributions) {
        report->setDistribution(name);
        ZPrintReport(*report, print);
    }
    return !distributions.isEmpty();
}

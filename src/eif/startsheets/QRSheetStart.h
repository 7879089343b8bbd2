// The start sheets: the starters of each heat or final, event by event, previewed, printed or
// written to a PDF file through the frame's report painter (A4 portrait).
#pragma once

#include <QString>
#include <QStringList>

// The start sheets of the day's track events (day 0: every day), previewed once for the
// distribution "Timetronics Timekeeper", three events to a page. Track events are chosen by their
// item codes; nothing is written to the database. False after the message that says why nothing
// was shown (no events for the meeting, none to print on that day).
bool ZPrintStartsheetsDirect_Voltrace(int day);

// The general start-sheet report, run once per distribution name (print: on the printer, else in
// the preview). The three filters are extra conditions of the event query, each empty or starting
// with " and ": singleFilter for single events, combinedFilter for combined events, bothFilter for
// both; they are built from fixed SQL pieces and numbers only. False after the message that says why
// nothing was run.
bool ZQRSheetStart(bool noRecords, bool continuous, const QString& title, const QStringList& distributions,
                   bool showDistributionList, bool print, const QString& singleFilter,
                   const QString& combinedFilter, const QString& bothFilter, bool allStarters, bool seqHeatTitles);

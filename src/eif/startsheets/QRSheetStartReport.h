// The start-sheet report: page header, title, one band per event row with its starters below it,
// page footer; painted by the frame's one painter routine for the preview, the printer and PDF.
#pragma once

#include "eif/startsheets/QRSheetStartData.h"
#include "frame/ui/ZPrint.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

// What the page header and footer and the title band show.
struct TSheetStartHeader {
    QString headLabel;
    QString footLabel;
    QString memo;  // "Meeting :" and the meeting's two-line title
    QString title;
    QImage meetingLogo;
    QImage companyLogo;
    bool showNumber = true;  // the meeting gives its athletes numbers
    bool noRecords = false;
};

class TfrmQRSheetStart final : public TReport {
public:
    TfrmQRSheetStart(TSheetStartHeader header, std::vector<TSheetStartEvent> events);

    // The distribution name shown in every event band.
    void setDistribution(const QString& name) { m_distribution = name; }
    const QString& distribution() const { return m_distribution; }
    const std::vector<TSheetStartEvent>& events() const { return m_events; }

    std::optional<TReportFault> paint(QPainter& painter, QPagedPaintDevice& device) override;

private:
    TSheetStartHeader m_header;
    std::vector<TSheetStartEvent> m_events;
    QString m_distribution;
};

// The report of the current meeting under the switches, its rows read and its header filled; nullptr
// after the message that says why there is nothing to print ("No events to print").
std::unique_ptr<TfrmQRSheetStart> ZQRSheetStartCreate(const TSheetStartSwitches& switches, const QString& title);

// The start-sheet report's pages: its bands laid out on A4 portrait in millimetres.
#include "eif/startsheets/QRSheetStartReport.h"

#include "frame/ZAppGlobals.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "model/MeetingGlobals.h"
#include "model/MeetingWording.h"
#include "platform/Clock.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>

namespace {

const QString kFont = QStringLiteral("Arial");

// Heights of the bands and rows, in millimetres.
constexpr qreal kHeaderBand = 24;
constexpr qreal kTitleBand = 11;
constexpr qreal kFooterBand = 7;
constexpr qreal kEventLine = 7;
constexpr qreal kEventBandCompact = 13;  // the event line, the rule and the distribution name
constexpr qreal kStarterRow = 5.5;
constexpr qreal kEventGap = 4;
constexpr qreal kLogo = 20;

QFont font(int points, bool bold = false, bool italic = false)
{
    QFont f(kFont, points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Paints one report run: it knows the device's scale and keeps the page count.
class SheetPainter {
public:
    SheetPainter(QPainter& painter, QPagedPaintDevice& device, const TSheetStartHeader& header,
                 const QString& distribution)
        : m_painter(painter),
          m_device(device),
          m_header(header),
          m_distribution(distribution),
          m_printed(platform::now().toString(QStringLiteral("yyyy/MM/dd hh:mm")))
    {
    }

    std::optional<TReportFault> run(const std::vector<TSheetStartEvent>& events);

private:
    qreal mm(qreal value) const { return value * m_device.logicalDpiY() / 25.4; }
    qreal width() const { return m_device.width(); }
    qreal bottom() const { return m_device.height() - mm(kFooterBand); }
    // Text in a box given in millimetres from the band's top; too long a text is elided.
    void text(qreal x, qreal y, qreal w, qreal h, const QString& value, const QFont& f,
              Qt::Alignment alignment = Qt::AlignLeft);
    // The page header and footer of a new page; the first page also gets the title band.
    void beginPage();
    bool newPage();
    // The height of the event band of the row in device units, the records memo included.
    qreal eventBandHeight(const TSheetStartEvent& row) const;
    // The event band; on a page after the first of a long event its title is marked as continued.
    void paintEvent(const TSheetStartEvent& row, bool continued);
    void paintStarter(const TSheetStartEvent& row, const TSheetStartStarter& starter);

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    const TSheetStartHeader& m_header;
    const QString& m_distribution;
    QString m_printed;
    int m_page = 0;
    qreal m_y = 0;
    bool m_eventOnPage = false;
};

void SheetPainter::text(qreal x, qreal y, qreal w, qreal h, const QString& value, const QFont& f,
                        Qt::Alignment alignment)
{
    m_painter.setFont(f);
    const QRectF box(x, y, w, h);
    const QString shown = QFontMetricsF(f, &m_device).elidedText(value, Qt::ElideRight, box.width());
    m_painter.drawText(box, int(alignment | Qt::AlignVCenter), shown);
}

void SheetPainter::beginPage()
{
    ++m_page;
    const qreal w = width();
    const QString page = QStringLiteral("Page ") + QString::number(m_page);

    // Page header: the label, the printing time and the page, the logos and the meeting memo.
    const QRectF meetingLogo(0, 0, mm(kLogo), mm(kLogo));
    const QRectF companyLogo(w - mm(kLogo), 0, mm(kLogo), mm(kLogo));
    if (!m_header.meetingLogo.isNull())
        m_painter.drawImage(meetingLogo, m_header.meetingLogo);
    if (!m_header.companyLogo.isNull())
        m_painter.drawImage(companyLogo, m_header.companyLogo);
    const qreal inner = mm(kLogo + 2);
    const qreal innerWidth = w - 2 * inner;
    text(inner, 0, innerWidth, mm(4.5), m_header.headLabel, font(8, false, true));
    text(inner, 0, innerWidth, mm(4.5), QStringLiteral("Printed: ") + m_printed + QStringLiteral("   ") + page,
         font(8), Qt::AlignRight);
    m_painter.setFont(font(11, true));
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    m_painter.drawText(QRectF(inner, mm(5.5), innerWidth, mm(kHeaderBand - 7)),
                       QString(m_header.memo).replace(QLatin1Char('\r'), QLatin1Char('\n')), centred);
    m_painter.drawLine(QPointF(0, mm(kHeaderBand - 1)), QPointF(w, mm(kHeaderBand - 1)));

    // Page footer.
    const qreal footerTop = bottom() + mm(1);
    m_painter.drawLine(QPointF(0, footerTop), QPointF(w, footerTop));
    text(0, footerTop + mm(0.5), w / 3, mm(5), m_header.footLabel, font(8, false, true));
    text(w / 3, footerTop + mm(0.5), w / 3, mm(5), QStringLiteral("Printed at: ") + m_printed, font(8),
         Qt::AlignHCenter);
    text(2 * w / 3, footerTop + mm(0.5), w / 3, mm(5), page, font(8), Qt::AlignRight);

    m_y = mm(kHeaderBand);
    m_eventOnPage = false;
    if (m_page == 1) {
        text(0, m_y, w, mm(kTitleBand), m_header.title, font(14, true), Qt::AlignHCenter);
        m_y += mm(kTitleBand);
    }
}

bool SheetPainter::newPage()
{
    if (!m_device.newPage())
        return false;
    beginPage();
    return true;
}

qreal SheetPainter::eventBandHeight(const TSheetStartEvent& row) const
{
    if (m_header.noRecords || row.records.isEmpty())
        return mm(kEventBandCompact);
    const QRectF memo = QFontMetricsF(font(9), &m_device)
                            .boundingRect(QRectF(0, 0, width() - mm(20), mm(200)), Qt::TextWordWrap,
                                          QString(row.records).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    return std::max(mm(kEventBandCompact), mm(kEventLine + 6) + memo.height() + mm(1));
}

void SheetPainter::paintEvent(const TSheetStartEvent& row, bool continued)
{
    const qreal y = m_y;
    const qreal h = mm(kEventLine);
    text(0, y, mm(95), h, continued ? row.event + QStringLiteral(" (continued)") : row.event, font(12, true));
    text(mm(96), y, mm(20), h, row.tPit, font(10));
    text(mm(117), y, mm(14), h, row.theTime, font(10, true));
    text(mm(132), y, mm(36), h, row.implement, font(10));
    text(mm(168), y, width() - mm(168), h, QString::number(row.seq), font(10), Qt::AlignRight);
    m_painter.drawLine(QPointF(0, y + h + mm(0.5)), QPointF(width(), y + h + mm(0.5)));
    text(0, y + h + mm(1), width(), mm(4.5), m_distribution, font(8, false, true), Qt::AlignRight);
    if (!m_header.noRecords && !row.records.isEmpty()) {
        text(0, y + h + mm(5.5), mm(18), mm(4.5), QStringLiteral("Record"), font(9, true));
        m_painter.setFont(font(9));
        m_painter.drawText(QRectF(mm(20), y + h + mm(6), width() - mm(20), mm(200)), Qt::TextWordWrap,
                           QString(row.records).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    m_y += eventBandHeight(row);
}

void SheetPainter::paintStarter(const TSheetStartEvent& row, const TSheetStartStarter& starter)
{
    const qreal y = m_y;
    const qreal h = mm(kStarterRow);
    text(0, y, mm(9), h, QString::number(starter.lane), font(10, true), Qt::AlignRight);
    if (m_header.showNumber)
        text(mm(12), y, mm(16), h, starter.number, font(10));
    text(mm(30), y, mm(80), h, starter.athlete, font(10));
    // The team takes the width up to the next column that is printed.
    const qreal teamEnd = row.showDisability ? mm(162) : row.showAge ? mm(180) : width();
    text(mm(112), y, teamEnd - mm(112), h, starter.teamName, font(10), Qt::AlignRight);
    if (row.showDisability)
        text(mm(163), y, mm(16), h, starter.disabilityClasses, font(9), Qt::AlignRight);
    if (row.showAge)
        text(mm(181), y, width() - mm(181), h, starter.age, font(10), Qt::AlignRight);
    m_y += h;
}

std::optional<TReportFault> SheetPainter::run(const std::vector<TSheetStartEvent>& events)
{
    const TReportFault pageFault{false, QStringLiteral("A new page could not be started")};
    beginPage();
    // The room of a page after the first, which has no title band.
    const qreal pageRoom = bottom() - mm(kHeaderBand);
    for (const TSheetStartEvent& row : events) {
        // An event that fits on a page is kept on one page; a longer one starts where its band and
        // first starter fit. A page that holds no event yet takes the row whatever its size.
        const qreal band = eventBandHeight(row);
        const qreal whole = band + qreal(row.starters.size()) * mm(kStarterRow);
        const qreal need = whole <= pageRoom ? whole : band + (row.starters.empty() ? 0 : mm(kStarterRow));
        if (m_eventOnPage && (row.forceNewPage || m_y + need > bottom()) && !newPage())
            return pageFault;
        paintEvent(row, false);
        m_eventOnPage = true;
        for (const TSheetStartStarter& starter : row.starters) {
            if (m_y + mm(kStarterRow) > bottom()) {
                if (!newPage())
                    return pageFault;
                // The starters that run over keep their heading, so no lane is listed under no event.
                paintEvent(row, true);
                m_eventOnPage = true;
            }
            paintStarter(row, starter);
        }
        m_y += mm(kEventGap);
    }
    return std::nullopt;
}

}  // namespace

TfrmQRSheetStart::TfrmQRSheetStart(TSheetStartHeader header, std::vector<TSheetStartEvent> events)
    : TReport(QStringLiteral("frmQRSheetStart")), m_header(std::move(header)), m_events(std::move(events))
{
}

std::optional<TReportFault> TfrmQRSheetStart::paint(QPainter& painter, QPagedPaintDevice& device)
{
    SheetPainter sheet(painter, device, m_header, m_distribution);
    return sheet.run(m_events);
}

std::unique_ptr<TfrmQRSheetStart> ZQRSheetStartCreate(const TSheetStartSwitches& switches, const QString& title)
{
    std::optional<std::vector<TSheetStartEvent>> events = ZQRSheetStartRead(switches);
    if (!events)
        return nullptr;
    if (events->empty()) {
        ZWarning(QStringLiteral("No events to print"));
        return nullptr;
    }
    TSheetStartHeader header;
    int bandHeight = 0;
    ZReportHeaderLabels(header.memo, false, bandHeight, header.meetingLogo, header.companyLogo);
    if (xAppGlobals())
        header.headLabel = ZAppTitleAndVersion();
    if (xSupport())
        header.footLabel = ZCopyRight();
    header.title = title;
    header.showNumber = cm.ATH_HAS_NUMBERS != 0;
    header.noRecords = switches.noRecords;
    return std::make_unique<TfrmQRSheetStart>(std::move(header), std::move(*events));
}

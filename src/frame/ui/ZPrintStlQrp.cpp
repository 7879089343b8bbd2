// The paged listing of text lines: a header on every page, the lines wrapped below it.
#include "frame/ui/ZPrintStlQrp.h"

#include "frame/ui/ZPrint.h"
#include "platform/Clock.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <vector>

namespace {

// Keeps its own copies of the texts and the font, and works out all positions anew in each paint,
// because the preview may ask for the pages several times and at another resolution.
class TfrmPrintStl final : public TReport {
public:
    // The pattern tries "\r\n" first, so a Windows line end counts as one break and not as two
    // with an empty header line between them. A font of 16 pixels becomes 16 * 72 / 96 = 12
    // points.
    TfrmPrintStl(QString title, const QString& header, QStringList lines, const QFont& font)
        : TReport(QStringLiteral("frmPrintStl")),
          m_title(std::move(title)),
          m_header(header.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))),
          m_lines(std::move(lines)),
          m_font(font)
    {
        // A font sized in pixels would shrink to nothing on a printer's resolution; points travel.
        if (m_font.pointSizeF() <= 0 && m_font.pixelSize() > 0)
            m_font.setPointSizeF(m_font.pixelSize() * 72.0 / 96.0);
    }

    std::optional<TReportFault> paint(QPainter& painter, QPagedPaintDevice& device) override;

private:
    // Lays the text out in the width; returns the height it takes.
    static qreal layOut(QTextLayout& layout, qreal width, Qt::Alignment alignment = Qt::AlignLeft);
    // Paints the page header band; returns its bottom.
    qreal paintHeader(QPainter& painter, QPagedPaintDevice& device, int page);

    QString m_title;
    QStringList m_header;
    QStringList m_lines;
    QFont m_font;
    QString m_printed;  // the date and time of printing, the same on every page
};

// Converts to device units with the vertical resolution, as it is used for vertical gaps: 2 mm at
// 600 dpi is about 47 units.
qreal millimetres(const QPaintDevice& device, qreal mm) { return mm * device.logicalDpiY() / 25.4; }

qreal TfrmPrintStl::layOut(QTextLayout& layout, qreal width, Qt::Alignment alignment)
{
    QTextOption option(alignment);
    // Words wrap; a word wider than the page is broken rather than cut off at the margin.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    // The width must be set before the next createLine, because it decides where the text breaks
    // and so where the next line starts. Positions count from 0 within the layout; the caller adds
    // the place on the page.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

qreal TfrmPrintStl::paintHeader(QPainter& painter, QPagedPaintDevice& device, int page)
{
    const qreal width = device.width();
    QFont small(QStringLiteral("Arial"), 9);
    painter.setFont(small);
    // Measured against the device, so the height is in the same units as the page, whatever its
    // resolution.
    const qreal rowHeight = QFontMetricsF(small, &device).height();
    painter.drawText(QRectF(0, 0, width, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, m_printed);
    painter.drawText(QRectF(0, 0, width, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Page ") + QString::number(page));
    qreal y = rowHeight;

    QFont titleFont(QStringLiteral("Arial"), 14);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    QTextLayout title(m_title, titleFont, &device);
    const qreal titleHeight = layOut(title, width, Qt::AlignHCenter);
    title.draw(&painter, QPointF(0, y));
    y += titleHeight + millimetres(device, 2);

    QFont headerFont(QStringLiteral("Arial"), 12);
    headerFont.setBold(true);
    for (const QString& text : m_header) {
        QTextLayout layout(text, headerFont, &device);
        const qreal height = layOut(layout, width);
        layout.draw(&painter, QPointF(0, y));
        // An empty header line takes a full line of the header font, so blank lines in the header
        // keep their space.
        y += text.isEmpty() ? QFontMetricsF(headerFont, &device).height() : height;
    }
    y += millimetres(device, 1);
    painter.drawLine(QPointF(0, y), QPointF(width, y));
    // The body begins 2 mm below the rule. A longer title or header pushes this down and leaves
    // less room on every page.
    return y + millimetres(device, 2);
}

std::optional<TReportFault> TfrmPrintStl::paint(QPainter& painter, QPagedPaintDevice& device)
{
    // Taken once per paint, before the first header, which already prints it.
    m_printed = platform::now().toString(QStringLiteral("yyyy/MM/dd hh:mm"));
    const qreal width = device.width();
    const qreal bottom = device.height();
    const qreal emptyHeight = QFontMetricsF(m_font, &device).height();

    int page = 1;
    // Painted before the loop, so an empty list still gives one page with its header.
    qreal top = paintHeader(painter, device, page);
    qreal y = top;
    for (const QString& text : m_lines) {
        QTextLayout layout(text, m_font, &device);
        layOut(layout, width);
        if (layout.lineCount() == 0) {
            // Only moves down, without testing for the page end; the next line that is drawn makes
            // that test and starts the page if needed.
            y += emptyHeight;
            continue;
        }
        // The lines stretch over pages: each visual line goes where it fits.
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // With bottom 1000 and a line height of 60, a line at 940 just fits, while one at 950
            // moves to the next page. The test against top lets a line taller than the page be
            // drawn at once, where otherwise a page with only a header would come first.
            if (y + line.height() > bottom && y > top) {
                if (!device.newPage())
                    return TReportFault{false, QStringLiteral("A new page could not be started")};
                top = paintHeader(painter, device, ++page);
                y = top;
            }
            painter.setFont(m_font);
            // Drawing adds the line's own position within its layout, so that is subtracted first.
            // For a line at 40 in its layout and y at 200, the origin is 160 and the line lands at
            // 200.
            line.draw(&painter, QPointF(0, y - line.position().y()));
            y += line.height();
        }
    }
    return std::nullopt;
}

}  // namespace

// The printer name counts only when printing; the preview leaves the report on the default
// printer.
void ZPrintStl(const QString& title, const QString& header, const QStringList& lines, const QFont& font, bool print,
               const QString& printerName)
{
    auto report = std::make_unique<TfrmPrintStl>(title, header, lines, font);
    if (print) {
        // Ownership passes on here, and ZPrintReportOn frees the report when it is done.
        ZPrintReportOn(std::move(report), true, printerName);
        return;
    }
    // Returns once the preview is closed, so the report can be freed at the end of this function.
    ZPrintReport(*report, false);
}

bool ZPrintStlToPdf(const QString& title, const QString& header, const QStringList& lines, const QFont& font,
                    const QString& pdfFileName)
{
    // A local object is enough, as the file is painted completely before the call returns.
    // Failures have been shown to the user by then.
    TfrmPrintStl report(title, header, lines, font);
    return ZPrintReportToPdf(report, pdfFileName);
}

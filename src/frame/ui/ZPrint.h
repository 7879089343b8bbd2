// Reports: one painter routine for the printer, the preview and PDF files; printer choice; fonts.
#pragma once

#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;

// Why a report could not be painted.
struct TReportFault {
    bool invalidGraphic = false;  // a picture of the report could not be drawn
    QString message;
};

// A report of the report pack: it paints all its pages onto whatever device it is given, so the
// printer, the preview and a PDF file show the same pages.
class TReport {
public:
    explicit TReport(QString name) : m_name(std::move(name)) {}
    virtual ~TReport() = default;
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    // The name of the report's form, used in messages.
    const QString& name() const { return m_name; }
    // The position of the report's printer in the printer list; -1 for the default printer.
    int printerIndex() const { return m_printerIndex; }
    void setPrinterIndex(int index) { m_printerIndex = index; }

    // The paper, orientation and margins of every page: A4 portrait unless the report says otherwise.
    virtual QPageLayout pageLayout() const;

    // Paints every page with the painter, already begun on the device (device.newPage() between
    // pages). Nothing on success, otherwise why it failed.
    virtual std::optional<TReportFault> paint(QPainter& painter, QPagedPaintDevice& device) = 0;

private:
    QString m_name;
    int m_printerIndex = -1;
};

// Prints the report (print-direct set, not on a developer machine) or shows it maximised in the
// preview until the user closes it. Failures are reported; the report stays the caller's.
void ZPrintReport(TReport& report, bool printDirect);
// Selects the named printer (empty: the default one; an unknown name is reported and the default
// used), prints or previews through ZPrintReport, and frees the report.
void ZPrintReportOn(std::unique_ptr<TReport> report, bool printDirect, const QString& printerName);
// Paints the report into a PDF file (A4 unless the report sets its own page); false after a
// report when it could not.
bool ZPrintReportToPdf(TReport& report, const QString& pdfFileName);

// Lets the user choose one of the installed printers; true with its name on a choice, otherwise
// false with the name empty.
bool ZSelectPrinter(QString& printerName);

// Font styles, combined with "|".
enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A font with its colour.
struct TFont {
    QFont font;
    QColor color;
};

// A new font set through ZSetFont.
TFont ZCreateFont(const QString& name, int size, const QColor& color, int style);
// Sets the name, the size in points (ignored unless above 0), the colour and the style, in this order.
void ZSetFont(TFont& font, const QString& name, int size, const QColor& color, int style);

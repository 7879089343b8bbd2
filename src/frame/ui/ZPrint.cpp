// Reports on the printer, in the preview and in PDF files; the printer choice; fonts.
#include "frame/ui/ZPrint.h"

#include "frame/ZAppGlobals.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZSlctFromStl.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The one routine that paints a report, whatever the device: printer, preview page or PDF.
std::optional<TReportFault> render(TReport& report, QPagedPaintDevice& device, const QString& failure)
{
    // When begin fails, the report's paint is not called and the caller's text becomes the whole
    // message, so each caller passes a text that fits its own device.
    QPainter painter;
    if (!painter.begin(&device))
        return TReportFault{false, failure};
    std::optional<TReportFault> fault = report.paint(painter, device);
    // The painter is ended after a fault as well as after success, because ending it is what
    // finishes the print job or the PDF file. The fault is kept aside until then.
    painter.end();
    return fault;
}

// Must run before a painter begins on the printer. An index of -1, or one past the end of the
// list, sets no name and leaves the default printer in place.
void usePrinter(QPrinter& printer, const TReport& report)
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (report.printerIndex() >= 0 && report.printerIndex() < names.size())
        printer.setPrinterName(names.at(report.printerIndex()));
    // The layout is set after the printer name, since choosing another printer can change the page
    // settings.
    printer.setPageLayout(report.pageLayout());
}

// Picks the message by the fault's text, ignoring case: any text containing "default printer" gets
// the advice about the desktop settings, and everything else becomes error 420980. The
// invalidGraphic flag plays no part here.
void reportPreviewFault(const TReportFault& fault)
{
    if (fault.message.toUpper().contains(QStringLiteral("DEFAULT PRINTER"))) {
        ZWarning(fault.message + CR + CR + QStringLiteral("What probably happened is that you unplugged the") + CR
                 + QStringLiteral("printer that was selected as the default printer.") + CR + CR
                 + QStringLiteral("Please select the default printer of this computer.") + CR
                 + QStringLiteral("You can do this in the desktop's \"Printers\" settings") + CR
                 + QStringLiteral("(or with lpoptions -d <printer>)."));
        return;
    }
    ZError(420980, QStringLiteral("QRP error") + CR + fault.message);
}

// Serves direct printing and PDF files. Here the flag decides, not the text: a picture that could
// not be drawn leads to the advice about logos, any other fault to error 6612.
void reportPrintFault(const TReportFault& fault)
{
    if (fault.invalidGraphic) {
        ZWarning(QStringLiteral("You reached an EInvalidGraphic error of the report printer.") + CR
                 + QStringLiteral("This might be caused by one of the two logo-s that you can load:") + CR
                 + QStringLiteral("1) A Meeting logo - under \"Extra Options for Meetings\".") + CR
                 + QStringLiteral("2) A Company logo - under \"General Utilities\".") + CR + CR
                 + QStringLiteral("Go to where you loaded the logo, and press the \"Clear\" button.") + CR
                 + QStringLiteral("If it says \"No logo was defined\", it was ok.") + CR
                 + QStringLiteral("If it says \"Logo Cleared\", then you fixed the problem.") + CR + CR
                 + QStringLiteral("The following is the complete error message that was raised:") + CR + CR
                 + fault.message);
        return;
    }
    ZError(6612, QStringLiteral("Please exit the program entirely, then") + CR
                     + QStringLiteral("start the program again and try to print then.") + CR + fault.message);
}

}  // namespace

// With 10 mm margins, A4 (210 x 297 mm) leaves 190 x 277 mm to paint on.
QPageLayout TReport::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

void ZPrintReport(TReport& report, bool printDirect)
{
    ui::dialogs().processEvents();
    QPrinter printer(QPrinter::HighResolution);
    usePrinter(printer, report);
    // On a developer machine a direct print falls through to the preview, so no paper is used.
    if (printDirect && !ZIsDevelopPc()) {
        // The text is built beforehand but reaches the user only if the painter cannot begin; a
        // fault from the report itself brings its own message.
        const QString failure = QPrinterInfo::availablePrinterNames().isEmpty()
            ? QStringLiteral("No printer is installed")
            : QStringLiteral("The printer could not be started: ") + printer.printerName();
        if (std::optional<TReportFault> fault = render(report, printer, failure))
            reportPrintFault(*fault);
        return;
    }
    QPrintPreviewDialog preview(&printer);
    preview.setWindowState(Qt::WindowMaximized);
    // Declared outside the handler, which fills it by reference while the preview runs, so that it
    // can still be read after the preview has closed.
    std::optional<TReportFault> fault;
    // The preview asks for the pages again whenever it lays them out anew; one failure is enough to report.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        if (!fault)
            fault = render(report, *target, QStringLiteral("The preview could not be started"));
    });
    // Blocks until the user closes the preview. The handler paints from the report during this
    // call, so the report must outlive it, and a fault is shown only afterwards.
    ui::dialogs().exec(preview);
    if (fault)
        reportPreviewFault(*fault);
}

void ZPrintReportOn(std::unique_ptr<TReport> report, bool printDirect, const QString& printerName)
{
    if (!report)
        return;
    // An empty name leaves the index the report already has, which is -1 unless someone set it.
    if (!printerName.isEmpty()) {
        const int index = int(QPrinterInfo::availablePrinterNames().indexOf(printerName));
        if (index < 0)
            ZError(4320911, QStringLiteral("The select printer does not exist:") + CR + printerName);
        // An unknown name does not stop the printing: the index is then -1, which usePrinter takes
        // as the default printer. With printers A and B, "B" gives 1 and "C" gives -1.
        report->setPrinterIndex(index);
    }
    ZPrintReport(*report, printDirect);
    ui::dialogs().processEvents();
    report.reset();
}

bool ZPrintReportToPdf(TReport& report, const QString& pdfFileName)
{
    QPdfWriter writer(pdfFileName);
    // The page layout has to be in place before render begins the painter, because the first page
    // starts there.
    writer.setPageLayout(report.pageLayout());
    writer.setTitle(report.name());
    writer.setCreator(QStringLiteral("Tolbek"));
    if (std::optional<TReportFault> fault =
            render(report, writer, QStringLiteral("The file could not be written: ") + pdfFileName)) {
        reportPrintFault(*fault);
        return false;
    }
    return true;
}

bool ZSelectPrinter(QString& printerName)
{
    // The caller's earlier choice is not offered as a preselection.
    printerName.clear();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        ZWarning(QStringLiteral("No printers loaded."));
        return false;
    }
    int index = -1;
    // The range check guards the list access below even when the selection reports success. On
    // this path the name is still empty from the clear above.
    if (!ZSelectFromStl(QStringLiteral("Select the Printer"),
                        QStringLiteral("This printer will be used to print") + CR
                            + QStringLiteral("the Electronic Time files"),
                        printers, index)
        || index < 0 || index >= printers.size())
        return false;
    printerName = printers.at(index);
    return true;
}

TFont ZCreateFont(const QString& name, int size, const QColor& color, int style)
{
    // Starts from a default QFont, so with a size of 0 or below the new font keeps the default
    // size.
    TFont font;
    ZSetFont(font, name, size, color, style);
    return font;
}

void ZSetFont(TFont& font, const QString& name, int size, const QColor& color, int style)
{
    font.font.setFamily(name);
    // Qt refuses sizes of 0 and below with a warning; the font keeps its size then.
    if (size > 0)
        font.font.setPointSize(size);
    font.color = color;
    // Each style is switched on or off explicitly, so nothing from the font's earlier style
    // remains. Style 5 (1 + 4) gives bold and underline and clears italic and strike-out.
    font.font.setBold((style & fsBold) != 0);
    font.font.setItalic((style & fsItalic) != 0);
    font.font.setUnderline((style & fsUnderline) != 0);
    font.font.setStrikeOut((style & fsStrikeOut) != 0);
}

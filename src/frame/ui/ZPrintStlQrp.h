// The paged listing of text lines: printed, previewed, or rendered to a PDF file.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Prints (print set) on the named printer, empty for the current one, or previews the listing.
void ZPrintStl(const QString& title, const QString& header, const QStringList& lines, const QFont& font, bool print,
               const QString& printerName = {});
// Renders the same listing into a PDF file; false when the file could not be written.
bool ZPrintStlToPdf(const QString& title, const QString& header, const QStringList& lines, const QFont& font,
                    const QString& pdfFileName);

// CSV, HTML and XML file writers, the target check, and the export of a dataset to CSV.
#pragma once

#include <QString>
#include <QStringList>

class ZDataSet;
class ZTextFile;

// Field and header lists are comma-separated texts of at most 255 elements (more raise
// platform::RangeError); header i titles field i. The writers return true only when the file
// was written whole and closed; a failed write leaves the old file as it was.

// True when the file may be written: its folder exists, and it is new or the user agreed to
// overwrite it (it is then deleted). Strict refuses an existing file without asking. With
// withAll the question offers the to-all answers; asked and toAll report what happened.
bool ZTestTargetFile(const QString& fileName, bool strict, bool withAll, bool& asked, bool& toAll);

// CSV.
// A value enclosed in double quotes, its own quotes doubled, when it holds a comma, a quote or a
// line break; otherwise as it stands.
QString ZCsvValue(const QString& value);
// A text cell of a published file (a name, a team, a description) as ZCsvValue writes it, except
// that one starting with "=", "+", "-", "@", a tab or a carriage return is enclosed in double
// quotes behind an apostrophe, so that a spreadsheet shows it as text instead of running it.
QString ZCsvTextValue(const QString& value);
// Every header between double quotes, separated by ","; a header holding a quote is reported.
QString ZCsvQuoteHeaders(const QString& headers);
void ZCsvWriteHeader(ZTextFile& file, const QString& headers);
// The current record's values of the listed fields, separated by ","; a value holding a comma,
// a double quote or a line break is enclosed in double quotes, its quotes doubled. The fields
// named in textFields (a field list too) are text cells (ZCsvTextValue); all others stand as they are.
QString ZCsvQryLine(const ZDataSet& dataSet, const QString& fields, const QString& textFields = QString());
// Appends the CSV line of every record, from the first.
void ZQryToStl(ZDataSet& query, const QString& fields, QStringList& list, bool progress);
// Writes the CSV lines of every record (no header), or "No data" when there is none.
void ZCsvWriteQryLines(ZTextFile& file, ZDataSet& query, const QString& fields, bool progress,
                       const QString& textFields = QString());
bool ZCsvWriteQry(const QString& fileName, ZDataSet& query, const QString& headers, const QString& fields,
                  bool progress, const QString& textFields = QString());
// The body is the lines of the list as they stand.
bool ZCsvWriteStl(const QString& fileName, const QStringList& list, const QString& headers, bool progress);

// HTML: a page with a title, an optional subtitle and one table (or a text). Titles, headers
// and values are escaped.
bool ZHtmlWriteQry(const QString& title, const QString& subtitle, const QString& headers, const QString& fields,
                   const QString& fileName, ZDataSet& query, bool progress);
// The table rows are the lines of the list, each split at "," into cells.
bool ZHtmlWriteStl(const QString& title, const QString& subtitle, const QString& headers, const QString& fileName,
                   const QStringList& list, bool progress);
bool ZHtmlWriteText(const QString& title, const QString& subtitle, const QString& text, const QString& fileName);
// The common writer: mode 0 the query's table, 1 the list's table, 2 the text.
bool ZHtmlWriteFileAs(const QString& title, const QString& subtitle, const QString& headers, const QString& fields,
                      const QString& fileName, ZDataSet* query, const QStringList* list, const QString& text,
                      bool progress, int mode);
// "<td> " + value + " </td>"; the value is HTML already.
QString ZHtmlCell(const QString& value);
// "<tr>" + cells + "</tr>".
QString ZHtmlRow(const QString& cells);

// XML in UTF-8: root, header element with the header name, and a group of record elements with
// one child per field named by the tag list. The last two flags change nothing.
bool ZXmlWriteQry(const QString& fileName, const QString& rootTag, const QString& headerTag,
                  const QString& headerName, const QString& groupTag, const QString& recordTag, ZDataSet& query,
                  const QString& tags, const QString& fields, bool unused1 = false, bool unused2 = false);
// Switches the file to UTF-8 and writes the prolog and the root start tag.
void ZXmlOpen(ZTextFile& file, const QString& rootTag);
// One record element of the current record, its children indented two more blanks.
void ZXmlRecord(ZTextFile& file, const QString& indent, const QString& recordTag, const ZDataSet& dataSet,
                const QString& fields, const QString& tags);
void ZXmlClose(ZTextFile& file, const QString& rootTag);

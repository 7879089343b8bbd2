// CSV, HTML and XML file writers, the target check, and the export of a dataset to CSV.
#include "frame/ZFileWriters.h"

#include "frame/ZAppGlobals.h"
#include "frame/ZDataSet.h"
#include "frame/ZGeneral.h"
#include "frame/ZSysFile.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "frame/Zprogres.h"
#include "platform/RangeError.h"
#include "frame/Zstring.h"

#include <QSet>
#include <QXmlStreamWriter>

namespace {
// Writes datasets, prepared lines and plain text to CSV, HTML and XML files. The CSV and XML
// writers first pass their target through checkTarget, then open, fill and close the file, and the
// result of the close is their own; the HTML calls all lead to ZHtmlWriteFileAs, which opens its
// file without that question. Every dataset walk starts at first() and moves the caller's cursor.
// Lists of fields, headers and tags are comma-separated texts matched by position, and values are
// escaped for their format just before they are written.
const QString HtmlProgressCaption = QStringLiteral("Print program to html");

// Keeps the final slash, "out/a.csv" giving "out/"; a name without a slash gives an empty text.
QString folderOf(const QString& name) { return name.left(name.lastIndexOf(QLatin1Char('/')) + 1); }

// The elements of a comma-separated list; none for an empty text.
QStringList elements(const QString& list)
{
    // Splitting an empty text would give one empty element, and the comparisons of header, tag and
    // field counts would then see 1 instead of 0.
    if (list.isEmpty())
        return {};
    const QStringList result = list.split(QLatin1Char(','));
    // More than 255 elements fail the range check. The elements keep their blanks, so whoever
    // matches them by name has to trim them.
    platform::checkRange<qsizetype>(result.size(), 0, 255, "list elements");
    return result;
}

QString fieldText(const ZDataSet& dataSet, const QString& name)
{
    const int index = dataSet.fieldIndex(name.trimmed());
    // An unknown field gives an empty value, not an error, so the other columns keep their places
    // in the line.
    return index < 0 ? QString() : dataSet.fieldText(index);
}

QString html(const QString& text) { return text.toHtmlEscaped(); }

// The text between double quotes, its own quotes doubled.
QString enclosed(QString text)
{
    // The inner quotes are doubled before the outer ones are added, or the outer ones would be
    // doubled too.
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Character data escaped as the XML writer escapes it. The writer stops at a character that
// XML cannot hold (a control character, say); such characters are left out instead.
QString xmlText(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A character beyond the 16-bit range is copied as a whole pair. Half a pair on its own
        // falls between the ranges tested below and is left out.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            clean += text[i];
            clean += text[++i];
        } else if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD)) {
            clean += text[i];
        }
    }
    // Only character data is written, with no document around it, so the output holds nothing but
    // the escaped text: "a<b" becomes "a&lt;b".
    QString out;
    QXmlStreamWriter writer(&out);
    writer.writeCharacters(clean);
    return out;
}

// The target check; the writers keep the old file until the new one is whole, so they do not
// delete it on an agreed overwrite.
bool checkTarget(const QString& fileName, bool strict, bool withAll, bool& asked, bool& toAll, bool deleteOnYes)
{
    // Both results are set before the first return, so the caller can read them after a refusal
    // too.
    asked = false;
    toAll = false;
    if (!ZFileFolderExists(fileName)) {
        const QString text = QStringLiteral("The folder does not exist: ") + CR + folderOf(fileName);
        if (strict)
            ZError(773210, text);
        else
            ZWarning(text);
        return false;
    }
    if (!ZFileExists(fileName))
        return true;
    // In strict mode an existing file is an error and no question is asked, so asked stays false.
    if (strict) {
        ZError(773211, QStringLiteral("The file already exist: ") + CR + fileName);
        return false;
    }
    asked = true;
    const QString question = QStringLiteral("The file already exist: ") + CR + fileName + CR + CR
        + QStringLiteral("Overwrite");
    const bool yes = withAll ? ZYesNoAll(question, toAll) : ZYesNo(question);
    if (!yes)
        return false;
    // Without deleteOnYes the old file is still there when this returns true; with it, a yes
    // counts only if the deletion succeeds.
    return !deleteOnYes || ZDeleteFile(fileName);
}

QString htmlRow(const QStringList& values)
{
    QString cells;
    for (const QString& v : values)
        cells += ZHtmlCell(html(v));
    return ZHtmlRow(cells);
}

}  // namespace

bool ZTestTargetFile(const QString& fileName, bool strict, bool withAll, bool& asked, bool& toAll)
{
    // Unlike the writers here, a caller of this check finds the old file already deleted after an
    // agreed overwrite.
    return checkTarget(fileName, strict, withAll, asked, toAll, true);
}

QString ZCsvQuoteHeaders(const QString& headers)
{
    // Only a report: the line is still built, with such quotes doubled by enclosed.
    if (headers.contains(QLatin1Char('"')))
        ZError(239786, QStringLiteral("The headers must have no \" in it"));
    QStringList quoted;
    for (const QString& h : elements(headers))
        quoted.append(enclosed(h));
    return quoted.join(QLatin1Char(','));
}

void ZCsvWriteHeader(ZTextFile& file, const QString& headers) { file.writeLine(ZCsvQuoteHeaders(headers)); }

namespace {

// The trimmed names of a field list, in upper case, as the dataset matches them.
QSet<QString> fieldNames(const QString& fields)
{
    // An empty list gives an empty set, and then no field is treated as text.
    QSet<QString> names;
    for (const QString& name : elements(fields))
        names.insert(name.trimmed().toUpper());
    return names;
}

QString csvLine(const ZDataSet& dataSet, const QStringList& fields, const QSet<QString>& textFields)
{
    QStringList values;
    for (const QString& name : fields) {
        const QString value = fieldText(dataSet, name);
        // The name has to be trimmed and put in upper case just as in fieldNames, or a text field
        // would miss its entry and go out as an ordinary value.
        values.append(textFields.contains(name.trimmed().toUpper()) ? ZCsvTextValue(value) : ZCsvValue(value));
    }
    return values.join(QLatin1Char(','));
}

}  // namespace

QString ZCsvQryLine(const ZDataSet& dataSet, const QString& fields, const QString& textFields)
{
    return csvLine(dataSet, elements(fields), fieldNames(textFields));
}

void ZQryToStl(ZDataSet& query, const QString& fields, QStringList& list, bool progress)
{
    query.first();
    const int count = query.recordCount();
    if (count == 0) {
        ZError(282797, QStringLiteral("QRY Empty: check before converting"));
        return;
    }
    if (progress)
        ZProgressCreate(QStringLiteral("Convert QRY to CSV"), count, false);
    // The lines are added to what the list already holds; it is not cleared first.
    for (; !query.eof(); query.next()) {
        list.append(ZCsvQryLine(query, fields));
        if (progress)
            ZProgressInc();
    }
    if (progress)
        ZProgressFree();
}

void ZCsvWriteQryLines(ZTextFile& file, ZDataSet& query, const QString& fields, bool progress,
                       const QString& textFields)
{
    if (fields.trimmed().isEmpty())
        ZError(482315, QStringLiteral("You need to supply fields for the query"));
    query.first();
    const int count = query.recordCount();
    if (count == 0) {
        file.writeLine(QStringLiteral("No data"));
        return;
    }
    // The lists are split once, ahead of the loop, and serve every record.
    const QStringList fieldList = elements(fields);
    const QSet<QString> textSet = fieldNames(textFields);
    if (progress)
        ZProgressCreate(HtmlProgressCaption, count, false);
    // Stops at whichever comes first, the record count or the end of the data. If the count is
    // reached while records remain, error 465259 reports that the file does not hold them all.
    for (int i = 0; i < count && !query.eof(); ++i) {
        file.writeLine(csvLine(query, fieldList, textSet));
        query.next();
        if (progress)
            ZProgressInc();
    }
    if (!query.eof())
        ZError(465259, QStringLiteral("Eof not reached:") + query.name());
    if (progress)
        ZProgressFree();
}

namespace {

// Checks the target, opens it anew and writes the header line; false when refused or not opened.
bool startCsvFile(ZTextFile& file, const QString& fileName, const QString& headers)
{
    bool asked = false;
    bool toAll = false;
    // The check comes before the opening, so a refused target is never opened. The file must not
    // be deleted here, hence the final false.
    if (!checkTarget(fileName, false, false, asked, toAll, false) || !ZRewriteTextFile(file, fileName))
        return false;
    ZCsvWriteHeader(file, headers);
    return true;
}

}  // namespace

bool ZCsvWriteQry(const QString& fileName, ZDataSet& query, const QString& headers, const QString& fields,
                  bool progress, const QString& textFields)
{
    ZTextFile file;
    if (!startCsvFile(file, fileName, headers))
        return false;
    // An empty query still makes a file, with the header and a "No data" line, and the result is
    // that of the close.
    ZCsvWriteQryLines(file, query, fields, progress, textFields);
    return ZCloseTextFile(file);
}

bool ZCsvWriteStl(const QString& fileName, const QStringList& list, const QString& headers, bool progress)
{
    ZTextFile file;
    if (!startCsvFile(file, fileName, headers))
        return false;
    if (list.isEmpty()) {
        file.writeLine(QStringLiteral("No data"));
    } else {
        if (progress)
            ZProgressCreate(HtmlProgressCaption, int(list.size()), false);
        for (const QString& line : list) {
            // The lines go out exactly as given, so their values must already be quoted, as
            // ZCsvQryLine does it.
            file.writeLine(line);
            if (progress)
                ZProgressInc();
        }
        if (progress)
            ZProgressFree();
    }
    return ZCloseTextFile(file);
}

// The value is placed in the cell unescaped; callers with plain text have to escape it first.
QString ZHtmlCell(const QString& value) { return QStringLiteral("<td> ") + value + QStringLiteral(" </td>"); }

QString ZHtmlRow(const QString& cells) { return QStringLiteral("<tr>") + cells + QStringLiteral("</tr>"); }

bool ZHtmlWriteQry(const QString& title, const QString& subtitle, const QString& headers, const QString& fields,
                   const QString& fileName, ZDataSet& query, bool progress)
{
    // The last argument selects the source: 0 the query, 1 the list, 2 the text. The sources not
    // selected are passed as null or empty.
    return ZHtmlWriteFileAs(title, subtitle, headers, fields, fileName, &query, nullptr, QString(), progress, 0);
}

bool ZHtmlWriteStl(const QString& title, const QString& subtitle, const QString& headers, const QString& fileName,
                   const QStringList& list, bool progress)
{
    return ZHtmlWriteFileAs(title, subtitle, headers, QString(), fileName, nullptr, &list, QString(), progress, 1);
}

bool ZHtmlWriteText(const QString& title, const QString& subtitle, const QString& text, const QString& fileName)
{
    return ZHtmlWriteFileAs(title, subtitle, QString(), QString(), fileName, nullptr, nullptr, text, false, 2);
}

bool ZHtmlWriteFileAs(const QString& title, const QString& subtitle, const QString& headers, const QString& fields,
                      const QString& fileName, ZDataSet* query, const QStringList* list, const QString& text,
                      bool progress, int mode)
{
    ZTextFile file;
    if (!ZRewriteTextFile(file, fileName))
        return false;
    // UTF-8 holds every name, and the page says so, so a browser never guesses the code page.
    file.setEncoding(ZTextFile::Encoding::Utf8);
    for (const QString& line : {QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<html>"),
                                QStringLiteral("<head><meta charset=\"utf-8\"></head>"), QStringLiteral("<body>"),
                                QStringLiteral("<h2>"), html(title), QStringLiteral("</h2>"),
                                QStringLiteral("<Font Size=\"4\">")})
        file.writeLine(line);
    if (!subtitle.isEmpty())
        file.writeLine(QStringLiteral("<br>") + html(subtitle));

    bool valid = true;
    if (mode == 0 || mode == 1) {
        const bool fromQuery = mode == 0;
        const QStringList headerList = elements(headers);
        const QStringList fieldList = elements(fields);
        // A mismatch is only reported; the table is still written, its header row as wide as the
        // headers and its data rows as wide as the fields.
        if (fromQuery && headerList.size() != fieldList.size())
            ZError(208030, QStringLiteral("Header and qry fieldcount does not match") + CR + QStringLiteral(" (")
                               + QString::number(headerList.size()) + QStringLiteral(" <> ")
                               + QString::number(fieldList.size()) + QStringLiteral(")") + CR + headers + CR + fields);
        int count = 0;
        // A missing source leaves the count at 0, so the page says "No data" and the loops below
        // never touch a null pointer.
        if (fromQuery && query) {
            query->first();
            count = query->recordCount();
        } else if (!fromQuery && list) {
            count = int(list->size());
        }
        if (count == 0) {
            file.writeLine(QStringLiteral("No data.<BR>"));
        } else {
            file.writeLine(QStringLiteral("<table border=\"1\">"));
            file.writeLine(htmlRow(headerList));
            // A list shows its progress whatever the caller asked for; the flag matters only for a
            // query.
            const bool showProgress = progress || !fromQuery;
            if (showProgress)
                ZProgressCreate(HtmlProgressCaption, count, false);
            if (fromQuery) {
                // Bounded by the count as well as by the end of the data; records left over are
                // reported by error 498956 once the table is closed.
                for (int i = 0; i < count && !query->eof(); ++i) {
                    QStringList values;
                    for (const QString& name : fieldList)
                        values.append(fieldText(*query, name));
                    file.writeLine(htmlRow(values));
                    query->next();
                    if (showProgress)
                        ZProgressInc();
                }
            } else {
                for (const QString& line : *list) {
                    // Every comma starts a new cell, so "a,b,c" gives three; quotes have no
                    // special meaning here and appear in the cell.
                    file.writeLine(htmlRow(line.split(QLatin1Char(','))));
                    if (showProgress)
                        ZProgressInc();
                }
            }
            if (showProgress)
                ZProgressFree();
            file.writeLine(QStringLiteral("</table>"));
            if (fromQuery && !query->eof())
                ZError(498956, QStringLiteral("The end of the query was not reached"));
        }
    } else if (mode == 2) {
        file.writeLine(html(text));
    } else {
        ZError(373868, QStringLiteral("Invalid mode:") + QString::number(mode));
        // The file is already open with its head written, so the page is still finished and
        // closed, and only the result tells of the failure.
        valid = false;
    }
    file.writeLine(QStringLiteral("</body>"));
    file.writeLine(QStringLiteral("</html>"));
    // The close stands first so that it runs even for an invalid mode; the other way round the
    // false flag would skip it.
    return ZCloseTextFile(file) && valid;
}

void ZXmlOpen(ZTextFile& file, const QString& rootTag)
{
    // Set before the first line is written, because the declaration promises UTF-8. The root
    // element stays open until ZXmlClose is called with the same tag.
    file.setEncoding(ZTextFile::Encoding::Utf8);
    file.writeLine(QStringLiteral("<?xml version='1.0' encoding='utf-8'?>"));
    file.writeLine(QLatin1Char('<') + rootTag + QLatin1Char('>'));
}

void ZXmlRecord(ZTextFile& file, const QString& indent, const QString& recordTag, const ZDataSet& dataSet,
                const QString& fields, const QString& tags)
{
    const QStringList tagList = elements(tags);
    const QStringList fieldList = elements(fields);
    // Only a report: the loop below follows the tags, so with three tags and two fields the third
    // element is empty, and surplus fields are not written.
    if (tagList.size() != fieldList.size())
        ZError(393509, QStringLiteral("nHeaders differs from nFields: ") + QString::number(tagList.size())
                           + QStringLiteral(" <> ") + QString::number(fieldList.size()));
    file.writeLine(indent + QLatin1Char('<') + recordTag + QLatin1Char('>'));
    for (qsizetype i = 0; i < tagList.size(); ++i) {
        const QString value = i < fieldList.size() ? fieldText(dataSet, fieldList[i]) : QString();
        // The value is escaped but the tag is written as it stands, so the tag list must hold
        // valid XML names with no blanks around the commas.
        file.writeLine(indent + QStringLiteral("  <") + tagList[i] + QLatin1Char('>') + xmlText(value)
                       + QStringLiteral("</") + tagList[i] + QLatin1Char('>'));
    }
    file.writeLine(indent + QStringLiteral("</") + recordTag + QLatin1Char('>'));
}

void ZXmlClose(ZTextFile& file, const QString& rootTag)
{
    file.writeLine(QStringLiteral("</") + rootTag + QLatin1Char('>'));
}

bool ZXmlWriteQry(const QString& fileName, const QString& rootTag, const QString& headerTag,
                  const QString& headerName, const QString& groupTag, const QString& recordTag, ZDataSet& query,
                  const QString& tags, const QString& fields, bool, bool)
{
    bool asked = false;
    bool toAll = false;
    // The target is settled before the file is opened; after a refusal nothing has been written
    // and the query has not moved.
    if (!checkTarget(fileName, false, false, asked, toAll, false))
        return false;
    ZTextFile file;
    if (!ZRewriteTextFile(file, fileName))
        return false;
    ZXmlOpen(file, rootTag);
    file.writeLine(QStringLiteral("  <") + headerTag + QLatin1Char('>'));
    file.writeLine(QStringLiteral("    <name>") + xmlText(headerName) + QStringLiteral("</name>"));
    file.writeLine(QStringLiteral("  </") + headerTag + QLatin1Char('>'));
    file.writeLine(QStringLiteral("  <") + groupTag + QLatin1Char('>'));
    // An empty query writes no records, which leaves the group element in place but empty.
    for (query.first(); !query.eof(); query.next())
        ZXmlRecord(file, QStringLiteral("    "), recordTag, query, fields, tags);
    file.writeLine(QStringLiteral("  </") + groupTag + QLatin1Char('>'));
    ZXmlClose(file, rootTag);
    return ZCloseTextFile(file);
}

// A CSV value: enclosed in double quotes, its own quotes doubled, when it holds a comma, a
// quote or a line break; otherwise as it stands.
QString ZCsvValue(const QString& value)
{
    // The text a,b has to be enclosed or it would read as two columns; ab is returned unchanged.
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\r'))
        && !value.contains(QLatin1Char('\n')))
        return value;
    return enclosed(value);
}

QString ZCsvTextValue(const QString& value)
{
    // The characters a spreadsheet reads as the start of a formula or of a cell of its own.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Only the first character counts: "a=b" is handled as an ordinary value, "=a" is not.
    if (value.isEmpty() || !formulaStarts.contains(value.front()))
        return ZCsvValue(value);
    // The leading apostrophe makes a spreadsheet take the cell as text: =1+2 goes out as "'=1+2"
    // with its double quotes. A negative number such as -5 would be changed in the same way, so
    // this is meant for the fields named as text, not for numeric ones.
    return enclosed(QLatin1Char('\'') + value);
}

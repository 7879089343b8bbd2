// Delimited texts, CSV lines and the seek of an ordered dataset.
#include "frame/ZDelimStr.h"

#include "frame/ZDataSet.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "platform/RangeError.h"

namespace {
// Splits, joins, counts and edits delimited texts, reads CSV lines field by field, and moves an
// ordered dataset to a sought value. The list-based calls rest on ZDelimToStl, which peels
// elements off with ZDelimTakeFirst; lookups and translations then search that list. The CSV calls
// share a 1-based position that ZCsvNextField leaves on the delimiter and its callers step past.
// Many reports through ZError do not end the call: the code goes on with a defined fallback.
const QChar QUOTE = QLatin1Char('"');
constexpr qsizetype kMaxText = 100000;

// 0-based position of the delimiter, -1 when absent; an empty delimiter never occurs.
qsizetype delimAt(const QString& text, const QString& delimiter, qsizetype from = 0)
{
    // A search for an empty text matches at once and moves nothing forward, which would keep the
    // cutting loops running without end; -1 makes the whole text one element.
    return delimiter.isEmpty() ? -1 : text.indexOf(delimiter, from);
}

int checkedIndex(int index, const char* what) { return platform::checkedRange<quint8>(index, what); }

QString addedElementText(const QString& element, const QString& delimiter)
{
    return QStringLiteral("The added element: ") + element + CR + QStringLiteral("contains the delimiter: ") + delimiter
        + CR + QStringLiteral("It will be removed.");
}

}  // namespace

QString ZDelimElement(const QString& text, const QString& delimiter, int index)
{
    const int n = checkedIndex(index, "ZDelimElement index");
    if (n == 0 || text.isEmpty())
        return {};
    // The first element has no delimiter before it, so it is handled apart; only the position of
    // the delimiter after it must fit 16 bits, and a text without one comes back whole.
    if (n == 1) {
        const qsizetype end = delimAt(text, delimiter);
        if (end < 0)
            return text;
        platform::checkedRange<quint16>(end + 1, "ZDelimElement position");
        return text.left(end);
    }
    // From the second element on it is the length of the whole text that must fit: at most 65534
    // characters.
    platform::checkedRange<quint16>(text.size() + 1, "ZDelimElement position");
    // Delimiters never overlap: a delimiter of several characters is skipped whole.
    qsizetype start = -1;
    qsizetype end = -1;
    int found = 0;
    qsizetype at = delimAt(text, delimiter);
    while (at >= 0 && found < n) {
        // Delimiter n-1 opens the element and delimiter n closes it. For "a;b;c" and index 2,
        // start becomes 1 and end 3, so the cut takes one character from position 2: "b".
        ++found;
        if (found == n - 1)
            start = at;
        else if (found == n)
            end = at;
        at = delimAt(text, delimiter, at + delimiter.size());
    }
    // Fewer than n-1 delimiters mean there is no such element; the empty result looks the same as
    // that of an element that is present but empty.
    if (start < 0)
        return {};
    if (end < 0)
        end = text.size();
    const qsizetype from = start + delimiter.size();
    return text.mid(from, end - from);
}

int ZDelimElementInt(const QString& text, const QString& delimiter, int index)
{
    const QString element = ZDelimElement(text, delimiter, index).trimmed();
    bool ok = false;
    const int value = element.toInt(&ok);
    // An empty or missing element is no integer either, so it also ends in error 6151 and -1.
    if (!ok) {
        ZError(6151, QStringLiteral("Not integer: ") + element + CR + QStringLiteral("'") + element
                         + QStringLiteral("' is not a valid integer value"));
        return -1;
    }
    return value;
}

int ZDelimCount(const QString& text, const QString& delimiter, bool emptyCountsZero)
{
    if (text.isEmpty() && emptyCountsZero)
        return 0;
    if (delimiter.isEmpty())
        return 1;
    if (delimiter.size() == 1)
        return int(text.count(delimiter.at(0))) + 1;
    // Counts by the length that disappears: "a--b--c" has 7 characters, 3 without "--", so (7 - 3)
    // / 2 + 1 gives 3 elements.
    QString stripped = text;
    stripped.remove(delimiter);
    return int((text.size() - stripped.size()) / delimiter.size()) + 1;
}

void ZDelimTakeFirst(QString& text, const QString& delimiter, QString& first)
{
    if (text.size() > kMaxText)
        ZError(4628, QStringLiteral("This system limits strings to 100000 chars"));
    if (text.isEmpty()) {
        first.clear();
        return;
    }
    const qsizetype at = delimAt(text, delimiter);
    // The last element takes all that is left and empties the text, however long it is; the
    // 126-character limit applies only to elements before a delimiter.
    if (at < 0) {
        first = text;
        text.clear();
        return;
    }
    // Checked before either argument is changed, so a RangeError leaves both the text and the
    // first element as they were.
    platform::checkedRange<qint8>(at + 1, "ZDelimTakeFirst position");
    first = text.left(at);
    text = text.mid(at + delimiter.size(), kMaxText);
}

void ZDelimToStl(const QString& text, const QString& delimiter, QStringList& list, bool noElementForEmpty)
{
    list.clear();
    if (text.trimmed().isEmpty()) {
        if (!noElementForEmpty)
            list.append(QString());
        return;
    }
    QString rest = text;
    QString first;
    // Each pass removes one delimiter, so the loop ends. An element of more than 126 characters
    // before a delimiter throws here, and with it in ZDelimIndex, ZDelimContains and
    // ZDelimTranslate.
    while (delimAt(rest, delimiter) >= 0) {
        ZDelimTakeFirst(rest, delimiter, first);
        list.append(first);
    }
    if (!rest.isEmpty())
        list.append(rest);
    // The loop leaves nothing behind after a final delimiter, so the empty element is added here:
    // "a;b;" gives "a", "b" and an empty one, while "a;b" gives two.
    if (!delimiter.isEmpty() && text.endsWith(delimiter))
        list.append(QString());
}

QString ZStlToDelim(const QStringList& list, const QString& delimiter) { return list.join(delimiter); }

QString ZDelimFrom(const QString& text, const QString& delimiter, int index)
{
    const int n = checkedIndex(index, "ZDelimFrom index");
    QString rest = text;
    QString first;
    // Drops the n-1 elements in front, so indexes 0 and 1 both return the whole text. Past the end
    // the rest stays empty.
    for (int k = 1; k < n; ++k)
        ZDelimTakeFirst(rest, delimiter, first);
    return rest;
}

int ZDelimIndex(const QString& element, const QString& text, const QString& delimiter)
{
    QStringList list;
    ZDelimToStl(text, delimiter, list, false);
    // A failed search gives -1, which becomes 0, the "not found" that ZDelimContains and
    // ZDelimTranslate test for. The match is exact, including case and blanks.
    return int(list.indexOf(element)) + 1;
}

bool ZDelimContains(const QString& element, const QString& text, const QString& delimiter)
{
    return ZDelimIndex(element, text, delimiter) > 0;
}

bool ZDelimSameCount(const QString& a, const QString& b, const QString& delimiter, const QString& what)
{
    if (ZDelimCount(a, delimiter, true) == ZDelimCount(b, delimiter, true))
        return true;
    ZError(922744, QStringLiteral("The numbers of the two ") + what + QStringLiteral(" strings must be the same") + CR + a
                       + CR + b);
    return false;
}

QString ZDelimTranslate(const QString& code, const QString& codes, const QString& translations,
                        const QString& delimiter)
{
    // A difference in the counts is only reported and the lookup goes on, so the list may be too
    // short below: the third of three codes with two translations gives an empty text.
    ZDelimSameCount(codes, translations, delimiter, QStringLiteral("delimited"));
    const int index = ZDelimIndex(code, codes, delimiter);
    if (index <= 0)
        return {};
    QStringList list;
    ZDelimToStl(translations, delimiter, list, false);
    return index <= list.size() ? list.at(index - 1) : QString();
}

void ZAddDelim(QString& text, const QString& delimiter, const QString& element)
{
    if (element.isEmpty()) {
        if (text.isEmpty())
            ZError(2686,
                   QStringLiteral("The program cannot guess what the result of adding empty to empty") + CR
                       + QStringLiteral("must be.  It will assume you are adding the first (empty) element.") + CR + CR
                       + QStringLiteral("Use ZAddDelim( ) if you will never add empties (source).") + CR
                       + QStringLiteral("Use ZAddDelim1() if elements may NOT be empty, but you want to") + CR
                       + QStringLiteral("                 call the funcion without checking before hand") + CR
                       + QStringLiteral("                 whether you are adding an empty one.") + CR
                       + QStringLiteral("Use ZAddDelim2() if elements may be empty."));
        else
            ZError(6777, QStringLiteral("Use ZAddDelim2() if elements may be empty."));
    }
    // The emptiness of the text decides whether a delimiter is written, so an empty element added
    // to an empty text leaves no trace and the next one becomes the first.
    text = text.isEmpty() ? element : text + delimiter + element;
}

void ZAddDelim2(QString& text, const QString& delimiter, const QString& element, bool first)
{
    // The caller says which element is the first, because an empty first one leaves the text
    // empty: "" and then "b" give ";b", two elements, where ZAddDelim would give "b".
    if (first) {
        if (!text.isEmpty())
            ZError(1982, QStringLiteral("Started not empty"));
        text = element;
    } else {
        text = text + delimiter + element;
    }
}

bool ZDelimClean(const QString& element, const QString& delimiter, QString& cleaned)
{
    cleaned = element;
    // True means that the element was taken over unchanged; false means that it was reported and
    // its delimiters cut out of the cleaned copy.
    if (delimAt(element, delimiter) < 0)
        return true;
    ZError(65776, addedElementText(element, delimiter));
    cleaned.remove(delimiter);
    return false;
}

int ZDelimPos(const QString& text, QChar delimiter, int n)
{
    int found = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The count goes up only on a delimiter, and the result is 1-based. An n below 1 is never
        // reached, so it ends in error 1132 and 0, like an n beyond the last delimiter.
        if (text.at(i) == delimiter && ++found == n)
            return int(i) + 1;
    }
    ZError(1132, text + CR + delimiter + CR + QString::number(n));
    return 0;
}

QString ZDelimReplace(const QString& text, QChar delimiter, int index, const QString& newElement)
{
    const QString delim(delimiter);
    const int count = ZDelimCount(text, delim, true);
    // Only a report: the position lookups below then fail as well, and the text is returned
    // unchanged.
    if (index > 1 && count < index)
        ZError(331093, QStringLiteral("Replace past end"));
    QString element = newElement;
    if (element.contains(delimiter)) {
        ZError(65776, addedElementText(element, delim));
        element.remove(delimiter);
    }
    if (index == 1) {
        const qsizetype at = text.indexOf(delimiter);
        return at >= 0 ? element + text.mid(at) : element;
    }
    // The last element has no delimiter after it, so everything up to and including the one before
    // it is kept and the new element ends the text.
    if (index > 1 && index == count) {
        const int before = ZDelimPos(text, delimiter, index - 1);
        return text.left(before) + element;
    }
    const int before = ZDelimPos(text, delimiter, index - 1);
    const int after = ZDelimPos(text, delimiter, index);
    if (before == 0 || after == 0) {
        ZError(6532, QStringLiteral("Invalid") + text + CR + delim + CR + QString::number(index));
        return text;
    }
    // Both delimiters are kept. For "a;b;c", index 2 and "X", before is 2 and after is 4: "a;" +
    // "X" + ";c".
    return text.left(before) + element + text.mid(after - 1);
}

// ---------------------------------------------------------------------------------------------
// CSV lines.

void ZCsvNextField(const QString& line, int& position, QChar delimiter, bool& unterminated, QString& field)
{
    field.clear();
    unterminated = false;
    if (position < 1 || position > line.size())
        return;
    const QChar first = line.at(position - 1);
    // An empty field: the position already stands on its delimiter, as the callers expect after
    // every terminated field but the last.
    if (first == delimiter)
        return;
    const QString rest = line.mid(position - 1);
    if (first != QUOTE) {
        const qsizetype at = rest.indexOf(delimiter);
        if (at < 0) {
            field = rest;
            position = int(line.size()) + 1;
        } else {
            field = rest.left(at);
            position += int(at);
        }
        return;
    }
    // The closing quote: the first quote followed by the delimiter, or a quote that ends the line.
    qsizetype closing = rest.indexOf(QString(QUOTE) + delimiter);  // 0-based; may be the opening quote
    if (closing < 0) {
        const qsizetype next = rest.indexOf(QUOTE, 1);
        if (next >= 0 && next == rest.size() - 1)
            closing = next;
    }
    if (closing < 0) {
        ZError(440044, QStringLiteral("Not at end of row:") + CR + QLatin1Char('>') + rest + QLatin1Char('<'));
        unterminated = true;
        field = rest.mid(1);
    } else {
        // For the line "a",b with its quotes, closing is 2: the field is the one character between
        // the quotes, and the position moves from 1 to 4, onto the comma. The lower bound keeps
        // the length from going negative when the closing quote found is the opening one.
        field = rest.mid(1, std::max<qsizetype>(closing - 1, 0));
        position += int(closing) + 1;
    }
    field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QString ZCsvColumn(const QString& line, int column, QChar delimiter)
{
    if (column == 0) {
        ZError(28447, QStringLiteral("Asked to fetch col 0, the line is ") + CR + line);
        return {};
    }
    int counter = 0;
    int position = 0;
    for (;;) {
        ++counter;
        // Steps from the delimiter to the start of the next field, or from 0 to 1 on the first
        // pass. In "a,b" the first field leaves the position at 2, so the second is read from 3.
        ++position;
        if (position > line.size())
            return {};
        bool unterminated = false;
        QString field;
        ZCsvNextField(line, position, delimiter, unterminated, field);
        if (counter == column)
            return field;
        // An unterminated quoted field runs to the end of the line: no column follows it.
        if (unterminated)
            return {};
    }
}

int ZCsvCountColumns(const QString& line, bool /*unused*/, QChar delimiter)
{
    int count = 0;
    int position = 0;
    const int length = int(line.size());
    while (position < length) {
        ++position;
        bool unterminated = false;
        QString field;
        ZCsvNextField(line, position, delimiter, unterminated, field);
        ++count;
        // The position has not moved past such a field, so another pass would start inside it and
        // count its text again.
        if (unterminated)
            break;
        // A delimiter at the very end opens one more, empty column that the loop would not enter:
        // "a," counts 2. An empty line counts 0.
        if (position == length && line.at(position - 1) == delimiter) {
            ++count;
            break;
        }
    }
    return count;
}

// ---------------------------------------------------------------------------------------------
// Dataset positioning.

bool ZSeekDataSet(ZDataSet& dataSet, const QString& fieldName, const QString& sought, bool caseSensitive)
{
    if (!dataSet.isOpen() || sought.isEmpty())
        return false;
    const int field = dataSet.fieldIndex(fieldName);
    if (field < 0)
        return false;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Held off during the walk; there is no return before enableControls, so the two calls stay
    // paired.
    dataSet.disableControls();

    int order = 0;
    int shared = 0;
    // Must run after each move: it renews both the order against the sought text and the length of
    // the shared beginning for the current record.
    const auto compare = [&] {
        const QString value = dataSet.fieldText(field);
        order = value.compare(sought, cs);
        shared = ZCommonPrefixLen(value, sought, caseSensitive);
    };
    compare();
    // The walk starts at the current record and goes towards the sought value, so the dataset must
    // be ascending in this field under the same case rule. Among equal records a forward walk
    // stops on the first, a backward one on the last.
    if (order <= 0) {
        int sharedBefore = -1;
        while (!dataSet.eof() && order < 0) {
            sharedBefore = shared;
            dataSet.next();
            compare();
        }
        // Stop on the neighbour that matches more of the sought text.
        if (sharedBefore >= 0 && shared < sharedBefore) {
            // Seeking "aprz" among "apple", "apricot" and "banana", the walk passes "apricot" (3
            // characters shared) and stops on "banana" (none), so it goes back to "apricot".
            dataSet.prior();
            compare();
        }
    } else {
        int sharedAfter = -1;
        while (!dataSet.bof() && order > 0) {
            sharedAfter = shared;
            dataSet.prior();
            compare();
        }
        if (sharedAfter >= 0 && shared < sharedAfter) {
            dataSet.next();
            compare();
        }
    }
    dataSet.enableControls();
    return order == 0;
}

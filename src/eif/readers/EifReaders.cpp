// The result-file readers of the three timing systems, the file-name rules and the info strings.
#include "eif/readers/EifReaders.h"

#include "eif/readers/EifCodes.h"
#include "frame/ZDateTime.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZGeneral.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "items/ItemTypes.h"
#include "items/ItemTypesTiny.h"
#include "items/PerfTexts.h"
#include "platform/Codec.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace {
const QChar TAB = QLatin1Char('\t');
const QChar COMMA = QLatin1Char(',');
const QChar QUOTE = QLatin1Char('"');
const QChar HASH = QLatin1Char('#');
const QChar BLANK = QLatin1Char(' ');
// What a "#" inside an info value becomes, so that the fields never shift.
const QChar HASH_STAND_IN = QLatin1Char('_');
const char SUB = '\x1A';

// Digits 0-9 only (no other script's digits, which Windows-1252 names such as superscripts would pass).
bool isAsciiDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool isNonEmptyAsciiDigits(const QString& text) { return !text.isEmpty() && isAsciiDigits(text); }

// The value of a digit text (empty: 0) when it is at most the limit.
std::optional<int> digitsValue(const QString& digits, int limit)
{
    qint64 value = 0;
    for (const QChar c : digits) {
        value = value * 10 + (c.unicode() - '0');
        if (value > limit)
            return std::nullopt;
    }
    return int(value);
}

QString leadingAsciiDigits(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9'))
        ++end;
    return text.left(end);
}

// Field n (from 1) of a split line; empty when the line has fewer.
QString field(const QStringList& fields, int n) { return fields.value(n - 1); }

QStringList trimmedFields(const QString& line, QChar separator)
{
    QStringList fields = line.split(separator);
    for (QString& f : fields)
        f = f.trimmed();
    return fields;
}

// Notes a place or lane field that is no number, with the value it was read as.
void noteNoNumber(QString& note, const char* what, const QString& text, int value)
{
    if (!note.isEmpty())
        note += QStringLiteral(", ");
    note += QStringLiteral("the ") + QLatin1String(what) + QStringLiteral(" \"") + text.trimmed()
            + QStringLiteral("\" is no number and was read as ") + QString::number(value);
}

// The integer of a place or lane field, without a box: a text that is no integer gives its leading digits
// and a note naming the field.
int fieldInt(const QString& text, const char* what, QString& note)
{
    if (ZIsInteger(text))
        return ZStrToInt(text);
    const QString digits = leadingAsciiDigits(text.trimmed());
    const int value = digits.isEmpty() ? 0 : digitsValue(digits, std::numeric_limits<int>::max()).value_or(0);
    noteNoNumber(note, what, text, value);
    return value;
}

// The round letters a name may write before its heat.
const QString kRoundLetters = QStringLiteral("FABCH");

// A round-and-heat part of a file name: "H", "A", "B" or "C" followed by digits.
bool isRoundHeat(const QString& part)
{
    return part.size() >= 2 && QStringLiteral("HABC").contains(part.at(0)) && isAsciiDigits(part.mid(1));
}

// A result file's name without its comment (after ";"), prefix, copy number and extension. A name that
// does not start with the prefix is reported when asked; the prefix's length is dropped all the same.
QString nameBase(const QString& fileName, bool prefixFilter, const QString& prefix, bool report)
{
    QString text = fileName;
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        text = text.left(semicolon);  // the rest is a free comment
    if (prefixFilter) {
        const QString start = text.left(prefix.size());
        if (report && start.compare(prefix, Qt::CaseInsensitive) != 0)
            ZError(226627, QStringLiteral("The filename and header is not have the same prefix: ") + start
                               + QStringLiteral(" <> ") + prefix);
        text = text.mid(prefix.size()).trimmed();
    }
    QString base, extension;
    int copyNo = 0;
    ZSplitNumberedName(text, base, extension, copyNo);
    return base;
}

// The first three words of a name of modes 1 and 2, a round-and-heat word joined to the sequence before
// it ("14 A2 100m" and "14 100m M15 A2" both start "14A2").
struct NameWords {
    QString seqHeat;
    QString second;
    QString third;
};

NameWords nameWords(QString text)
{
    if (text.contains(QLatin1String("  "))) {
        text = text.toUpper();
        while (text.contains(QLatin1String("  ")))
            text.replace(QLatin1String("  "), QLatin1String(" "));
    }
    const QStringList parts = text.split(BLANK);
    NameWords words{parts.value(0), parts.value(1), parts.value(2)};
    const QString part4 = parts.value(3);
    if (isAsciiDigits(words.seqHeat)) {
        if (isRoundHeat(part4)) {
            words.seqHeat += part4;
        } else if (words.second == QLatin1String("F") || isRoundHeat(words.second)) {
            words.seqHeat += words.second;
            words.second = words.third;
            words.third.clear();
        }
    }
    return words;
}

// The status a line names in its place field ("DNF", "DNS", "DQ", "SCR" for a scratched starter).
std::optional<int> placeStatus(const QString& word)
{
    const QString upper = word.toUpper();
    if (upper == QLatin1String("SCR"))
        return 3;
    for (const QString& text : {word, upper}) {
        const int code = ZStatusCode(text);
        if (code > 0 && code < 11)
            return code;
    }
    return std::nullopt;
}

struct FittedInfo {
    QString text;
    QStringList adjustments;
};

// The info string with every value free of "#" and the longest values cut until it fits its column.
FittedInfo fitInfo(QStringList values)
{
    static const char* const names[] = {"sequence-and-heat", "item", "gender-age", "count", "time", "wind"};
    FittedInfo fitted;
    for (int i = 0; i < values.size(); ++i) {
        if (values[i].contains(HASH)) {
            fitted.adjustments << QStringLiteral("\"#\" in the ") + QLatin1String(names[i]) + QStringLiteral(" \"")
                    + values[i] + QStringLiteral("\" was stored as \"") + HASH_STAND_IN + QLatin1Char('"');
            values[i].replace(HASH, HASH_STAND_IN);
        }
    }
    const auto joined = [&values] { return QStringLiteral("2#") + values.join(HASH); };
    const QString full = joined();
    if (full.size() > eif::kInfoWidth) {
        // Shorten the longest value one character at a time: short values (count, gender-age) stay whole.
        qsizetype excess = full.size() - eif::kInfoWidth;
        while (excess-- > 0) {
            qsizetype longest = 0;
            for (qsizetype i = 1; i < values.size(); ++i)
                if (values[i].size() > values[longest].size())
                    longest = i;
            values[longest].chop(1);
        }
        fitted.adjustments << QStringLiteral("The file's summary \"") + full + QStringLiteral("\" was cut to ")
                + QString::number(eif::kInfoWidth) + QStringLiteral(" characters");
    }
    fitted.text = joined();
    return fitted;
}

eif::RankLine parseLine(int mode, const QString& line)
{
    switch (mode) {
    case eif::ModeTimeTronics:
        return ZEifParseTimeTronicsLine(line);
    case eif::ModeSprintTimer:
        return ZEifParseSprintTimerLine(line);
    default:
        return ZEifParseLynxLine(line);
    }
}

// A time of day as a SprintTimer file writes it: hours, minutes, seconds and parts of a second ("9:00:05.123").
// Some phones write it with dots ("09.00.05"); it is given as it reads with colons. Empty when the word is none.
QString timeOfDay(const QString& word)
{
    static const QRegularExpression colons(QStringLiteral("^[0-9]{1,2}:[0-9]{2}(:[0-9]{2}(\\.[0-9]+)?)?$"));
    if (colons.match(word).hasMatch())
        return word;
    // A date with dots ("02.05.26") has the same form: only hours, minutes and seconds on the clock pass.
    static const QRegularExpression dots(QStringLiteral("^([0-9]{1,2})\\.([0-9]{2})\\.([0-9]{2})(\\.[0-9]+)?$"));
    const QRegularExpressionMatch match = dots.match(word);
    if (!match.hasMatch() || match.captured(1).toInt() > 23 || match.captured(2).toInt() > 59
        || match.captured(3).toInt() > 59)
        return {};
    return match.captured(1) + QLatin1Char(':') + match.captured(2) + QLatin1Char(':') + match.captured(3)
           + match.captured(4);
}

// The date and time that a SprintTimer file's second line gives after its "Heat" and "Round" labels.
struct SprintTimerWhen {
    QStringList date;  // its words
    QString time;      // empty when no word reads as a time of day
};

// The time is the first word that reads as a time of day, cut at its first ","; the date is the words before it.
// A word with dots that is followed by a time is the date written in the time's form ("02.05.26 09.00.05").
// Without such a word, words 1 to 3 are the day, the month's short name and the year, and there is no time.
// A phone writes the date in its own language and form, so no word of it is relied on.
SprintTimerWhen sprintTimerWhen(const QString& line2)
{
    QString text = line2.trimmed();
    // The labels come in either order. Each dropped label leaves the blank after its comma; trimming it keeps
    // the words where they belong.
    for (;;) {
        const qsizetype comma = text.indexOf(COMMA);
        if (comma < 0 || !(text.startsWith(QLatin1String("Heat")) || text.startsWith(QLatin1String("Round"))))
            break;
        text = text.mid(comma + 1).trimmed();
    }
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
    const QStringList words = text.split(BLANK);
    const auto cut = [](const QString& word) {
        const qsizetype comma = word.indexOf(COMMA);
        return comma < 0 ? word : word.left(comma);
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString word = cut(words.at(i));
        const QString time = timeOfDay(word);
        if (time.isEmpty())
            continue;
        const bool dotted = time != word;
        if (dotted && i + 1 < words.size() && !timeOfDay(cut(words.at(i + 1))).isEmpty())
            continue;  // the date
        return {words.mid(0, i), time};
    }
    return {words.mid(0, 3), QString()};
}

// The month word of a date of day, month and year ("02 May 2026"); empty when the date has none (its month in
// digits, or words that are no such date).
QString monthWord(const QStringList& date)
{
    if (date.size() != 3 || leadingAsciiDigits(date.at(0)).isEmpty() || leadingAsciiDigits(date.at(2)).isEmpty())
        return {};
    const QString& month = date.at(1);
    const bool hasLetter = std::any_of(month.begin(), month.end(), [](QChar c) { return c.isLetter(); });
    const bool hasDigit = std::any_of(month.begin(), month.end(), [](QChar c) { return c.isDigit(); });
    return hasLetter && !hasDigit ? month : QString();
}

// True for the race header a FinishLynx file starts with: the event, round and heat numbers, then the race's
// name, its wind and more, up to its distance and start time.
bool isLynxRaceHeader(const QString& line)
{
    const QStringList fields = eif::lynxFields(line);
    return fields.size() >= 10 && isNonEmptyAsciiDigits(fields.at(0)) && isNonEmptyAsciiDigits(fields.at(1))
        && isNonEmptyAsciiDigits(fields.at(2));
}

// True when the lines start with the header the timing system of the mode writes: Time-Tronics a first line of
// five TAB-separated fields, SprintTimer a second line that gives a time of day, FinishLynx its race header.
bool startsWithOwnHeader(const QStringList& lines, int mode)
{
    switch (mode) {
    case eif::ModeTimeTronics:
        return lines.value(0).split(TAB).size() >= 5;
    case eif::ModeSprintTimer:
        return !sprintTimerWhen(lines.value(1)).time.isEmpty();
    default:
        return isLynxRaceHeader(lines.value(0));
    }
}

// A line of the file as a message quotes it: at most 80 characters.
QString quotedLine(const QString& line)
{
    const QString text = line.trimmed();
    return text.size() > 80 ? text.left(77) + QStringLiteral("...") : text;
}

// A text's lines read under a mode without a box: the lines, where the result lines start, each result
// line as the mode's line reader reads it (blank lines after the last result are the end of the file, not
// results), and why the text is no result file of the mode.
struct ModeLines {
    QStringList lines;
    int firstResult = 1;
    std::vector<eif::RankLine> ranks;
    QString notOfMode;
};

ModeLines readModeLines(const QByteArray& bytes, int mode)
{
    ModeLines read;
    read.lines = eif::textLines(bytes);
    // Time-Tronics and SprintTimer: two lines of header (Time-Tronics does not read line 2); FinishLynx: one.
    read.firstResult = mode == eif::ModeFinishLynx ? 1 : 2;
    while (read.lines.size() > read.firstResult && read.lines.last().trimmed().isEmpty())
        read.lines.removeLast();
    int written = 0;
    int unread = 0;
    qsizetype firstUnread = -1;
    for (qsizetype i = read.firstResult; i < read.lines.size(); ++i) {
        read.ranks.push_back(parseLine(mode, read.lines.at(i)));
        if (read.lines.at(i).trimmed().isEmpty())
            continue;
        ++written;
        if (!read.ranks.back().note.isEmpty()) {
            ++unread;
            if (firstUnread < 0)
                firstUnread = i;
        }
    }
    // No result lines: a note or anything else, unless it starts with the mode's own header (a header alone is
    // a race without results yet).
    if (written == 0) {
        if (!startsWithOwnHeader(read.lines, mode))
            read.notOfMode = QStringLiteral("It holds no result lines; this timing system writes them from line ")
                             + QString::number(read.firstResult + 1) + QStringLiteral(" on.");
        return read;
    }
    // A file of another timing system, or of anything else: not one of its lines reads as a result line.
    if (unread == written) {
        read.notOfMode = QStringLiteral("None of its result lines can be read as this timing system writes them. Line ")
                         + QString::number(firstUnread + 1) + QStringLiteral(" reads:") + CR
                         + quotedLine(read.lines.at(firstUnread));
        return read;
    }
    // The result lines of a FinishLynx file read as SprintTimer lines; the header it starts with is its own. The
    // date of a SprintTimer file tells nothing: a phone writes it in its own language and form.
    if (mode != eif::ModeFinishLynx && isLynxRaceHeader(read.lines.value(0)))
        read.notOfMode = QStringLiteral("Its first line is the race header of a Finish Lynx file (event, round, heat,")
                         + QStringLiteral(" the race's name and more). It reads:") + CR
                         + quotedLine(read.lines.value(0));
    return read;
}

// Place and performance as their columns hold them; a value that does not fit is named in the adjustments.
void fitRank(eif::RankLine& rank, int lineNo, QStringList& adjustments)
{
    const QString where = QStringLiteral("Line ") + QString::number(lineNo) + QStringLiteral(": ");
    if (rank.place > eif::kSmallIntMax || rank.place < -eif::kSmallIntMax) {
        adjustments << where + QStringLiteral("the place ") + QString::number(rank.place)
                + QStringLiteral(" was stored as 0");
        rank.place = 0;
    }
    if (rank.performance.size() > eif::kPerformanceWidth) {
        // A cut performance would be another time; the line keeps its place and lane as not understood.
        adjustments << where + QStringLiteral("the performance \"") + rank.performance
                + QStringLiteral("\" is longer than ") + QString::number(eif::kPerformanceWidth)
                + QStringLiteral(" characters and was stored as ") + ZStatusText(11);
        rank.performance.clear();
        rank.status = 11;
    }
}

}  // namespace

namespace eif {

QString notTextReason(const QByteArray& bytes)
{
    qsizetype size = bytes.size();
    while (size > 0 && bytes.at(size - 1) == SUB)
        --size;  // the old end-of-file mark
    if (bytes.trimmed().isEmpty() || size == 0)
        return QStringLiteral("The file is empty.");
    if (bytes.size() > kMaxResultFileBytes)
        return QStringLiteral("The file is larger than ") + QString::number(kMaxResultFileBytes / (1024 * 1024))
            + QStringLiteral(" MB.");
    qsizetype lineStart = 0;
    int lineNo = 1;
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes.at(i));
        if (c == '\n' || c == '\r') {
            if (c == '\n' || i + 1 >= size || bytes.at(i + 1) != '\n')
                ++lineNo;
            lineStart = i + 1;
            continue;
        }
        if (c < 0x20 && c != '\t')
            return QStringLiteral("The file holds binary data (byte ") + QString::number(c)
                + QStringLiteral(" at offset ") + QString::number(i) + QStringLiteral("), it is not a text file.");
        if (i - lineStart >= kMaxResultLineChars)
            return QStringLiteral("Line ") + QString::number(lineNo) + QStringLiteral(" is longer than ")
                + QString::number(kMaxResultLineChars) + QStringLiteral(" characters.");
    }
    return {};
}

QStringList textLines(const QByteArray& bytes)
{
    qsizetype size = bytes.size();
    while (size > 0 && bytes.at(size - 1) == SUB)
        --size;
    const QString text = platform::fromWin1252(bytes.left(size));
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != CR)
            continue;
        lines << text.mid(start, i - start);
        if (c == CR && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QStringList lynxFields(const QString& line)
{
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        QString value;
        qsizetype j = i;
        while (j < n && line.at(j) == BLANK)
            ++j;
        if (j < n && line.at(j) == QUOTE) {
            ++j;
            while (j < n) {
                if (line.at(j) == QUOTE) {
                    if (j + 1 < n && line.at(j + 1) == QUOTE) {
                        value += QUOTE;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += line.at(j++);
            }
        } else {
            j = i;
        }
        // Unquoted text, or whatever stands between a closing quote and the next comma.
        while (j < n && line.at(j) != COMMA)
            value += line.at(j++);
        fields << value.trimmed();
        if (j >= n)
            break;
        i = j + 1;
    }
    return fields;
}

QString notModeFileReason(const QByteArray& bytes, int mode)
{
    if (mode < ModeTimeTronics || mode > ModeFinishLynx)
        return {};
    return readModeLines(bytes, mode).notOfMode;
}

RaceFile readRaceFile(const QByteArray& bytes, int mode, const QString& fileName, bool prefixFilter,
                      const QString& prefix, bool show)
{
    RaceFile file;
    if (mode < ModeTimeTronics || mode > ModeFinishLynx) {
        ZError(452297, QStringLiteral("Invlid mode parsing line"));
        file.refused = QStringLiteral("There is no reader for timing mode ") + QString::number(mode) + QLatin1Char('.');
        return file;
    }
    file.refused = notTextReason(bytes);
    if (!file.refused.isEmpty())
        return file;
    // Decided before the header is read: a file of another system says so once, not through its header's reports.
    const ModeLines read = readModeLines(bytes, mode);
    if (!read.notOfMode.isEmpty()) {
        file.refused = QStringLiteral("It is no result file of the meeting's timing system. ") + read.notOfMode;
        return file;
    }

    const QStringList& lines = read.lines;
    switch (mode) {
    case ModeTimeTronics:
        file.header = ZEifReadTimeTronicsHeader(lines.value(0));  // line 2 is not read
        break;
    case ModeSprintTimer:
        file.header = ZEifReadSprintTimerHeader(lines.value(0), lines.value(1));
        break;
    default:
        file.header = ZEifReadLynxHeader(lines.value(0));
        break;
    }

    file.name = ZEifParseResultFileName(fileName, prefixFilter, prefix, mode);
    if (ZEifIsSeqHeat(file.name.seqHeat))
        file.seqHeat = ZEifParseSeqHeat(file.name.seqHeat);

    for (std::size_t at = 0; at < read.ranks.size(); ++at) {
        RankLine rank = read.ranks[at];
        const int lineNo = read.firstResult + int(at) + 1;
        // Told once with the file, never a box per line while the monitor polls.
        if (!rank.note.isEmpty())
            file.unreadLines << QStringLiteral("Line ") + QString::number(lineNo) + QStringLiteral(": ") + rank.note;
        fitRank(rank, lineNo, file.adjustments);
        file.ranks.push_back(rank);
    }

    const FittedInfo info = fitInfo({file.name.seqHeat, file.name.item, file.name.genderAge,
                                     QString::number(file.ranks.size()), file.header.time, file.header.wind});
    file.fileInfo = info.text;
    file.adjustments << info.adjustments;
    if (!file.unreadLines.isEmpty())
        file.report = QStringLiteral("The result file ") + fileName
                      + QStringLiteral(" has lines that cannot be read as the timing system writes them:") + CR
                      + file.unreadLines.join(CR) + CR
                      + QStringLiteral("It was loaded without a link to a heat: check these lines against the timing")
                      + QStringLiteral(" system, then link it by hand (\"1  [S] Select\").");
    if (!file.adjustments.isEmpty())
        file.report += (file.report.isEmpty() ? QStringLiteral("The result file ") + fileName + QStringLiteral(" holds")
                                              : CR + QStringLiteral("It also holds"))
                       + QStringLiteral(" values that do not fit; it was loaded with these changes:") + CR
                       + file.adjustments.join(CR);
    if (show && !file.report.isEmpty())
        ZWarning(file.report);
    return file;
}

}  // namespace eif

eif::RaceHeader ZEifReadTimeTronicsHeader(const QString& line)
{
    eif::RaceHeader header;
    const QStringList fields = line.split(TAB);
    const QString dateTime = field(fields, 5).trimmed();
    const qsizetype dash = dateTime.indexOf(QLatin1String(" - "));
    if (dash >= 0) {
        header.date = dateTime.left(dash);
        header.time = dateTime.mid(dash + 3, 8);
    } else {
        header.time = dateTime.mid(2, 8);
    }

    const QString windField = field(fields, 2);  // not trimmed: its blanks are part of the code
    if (windField == QLatin1String("N/A m/s"))
        return header;
    static const QStringList codes = {QStringLiteral("10 : "), QStringLiteral("10*: "), QStringLiteral("13 : "),
                                      QStringLiteral(" 10: "), QStringLiteral(" 10*:"), QStringLiteral(" 13: ")};
    const QString middle = windField.mid(5, windField.size() - 9);
    const bool accepted = windField.size() >= 9 && codes.contains(windField.left(5))
        && windField.endsWith(QLatin1String(" m/s")) && ZAllCharsIn(middle, QStringLiteral("+-.0123456789"));
    if (!accepted) {
        if (!ZIsProgrammerPc())
            ZError(341078, QStringLiteral("Wind could not be extracted:") + CR + windField + CR + line);
        return header;
    }
    header.wind = middle;
    if (!ZWindIsValidQuiet(header.wind))
        ZError(378042, QStringLiteral("Wind could not be extracted:") + CR + QStringLiteral("New code = ") + windField
                           + CR + QStringLiteral("If you tell the programmer about this code, it can") + CR
                           + QStringLiteral("be fixed, and this message will never popup again."));
    return header;
}

eif::RaceHeader ZEifReadSprintTimerHeader(const QString& /*line1*/, const QString& line2)
{
    eif::RaceHeader header;
    const SprintTimerWhen when = sprintTimerWhen(line2);
    // Only a date of day, month word and year names a month; one in digits ("02.05.2026") has no name to read.
    if (const QString month = monthWord(when.date); !month.isEmpty())
        ZMonthNumber(month);  // reports a month it does not know
    header.date = when.date.join(BLANK);
    header.time = when.time;
    return header;
}

eif::RaceHeader ZEifReadLynxHeader(const QString& line)
{
    const QStringList fields = eif::lynxFields(line);
    eif::RaceHeader header;
    header.wind = field(fields, 5);
    header.time = field(fields, 11);
    return header;
}

eif::PerfField ZEifReadPerformanceField(const QString& text)
{
    if (text.startsWith(QLatin1Char('M')))
        return {QString(), 8};
    if (ZStatusIsKnown(text))
        return {QString(), ZStatusCode(text)};
    if (ZPerfLooksValid(text))
        return {text, 0};
    return {QString(), 11};
}

eif::RankLine ZEifParseTimeTronicsLine(const QString& line)
{
    const QStringList fields = trimmedFields(line, TAB);
    eif::RankLine rank;
    rank.lane = fieldInt(field(fields, 2), "lane", rank.note);
    // A starter without a place ("DNS", "DNF", "DQ") is named in the place field.
    if (const std::optional<int> status = placeStatus(field(fields, 1))) {
        rank.status = *status;
        return rank;
    }
    rank.place = fieldInt(field(fields, 1), "place", rank.note);
    const eif::PerfField perf = ZEifReadPerformanceField(field(fields, 3));
    rank.performance = perf.performance;
    rank.status = perf.status;
    return rank;
}

eif::RankLine ZEifParseSprintTimerLine(const QString& line)
{
    // Trimmed, so that files written with ", " between the fields lose nothing.
    const QStringList fields = trimmedFields(line, COMMA);
    eif::RankLine rank;
    const QString first = field(fields, 1);
    if (ZIsInteger(first))
        rank.place = ZStrToInt(first);
    int next = 2;
    const QString laneField = field(fields, next);
    if (laneField.size() >= 2 && laneField.at(0) == QLatin1Char('L') && ZIsInteger(laneField.mid(1, 10))) {
        rank.lane = ZStrToInt(laneField.mid(1, 10));
        ++next;
    }
    // A starter without a place ("DNS", "DNF", "DQ") is named in the place field; no time is taken then.
    if (!ZIsInteger(first)) {
        if (const std::optional<int> status = placeStatus(first)) {
            rank.status = *status;
            return rank;
        }
        noteNoNumber(rank.note, "place", first, 0);
    }
    for (int n = next; n < next + 3; ++n) {
        const QString candidate = field(fields, n);
        // An empty field ("empty results included") is no performance and must not hide the one after it.
        if (!candidate.trimmed().isEmpty() && ZPerfLooksValid(candidate)) {
            rank.performance = candidate;
            break;
        }
    }
    return rank;
}

eif::RankLine ZEifParseLynxLine(const QString& line)
{
    const QStringList fields = eif::lynxFields(line);
    eif::RankLine rank;
    const QString first = field(fields, 1);
    rank.number = field(fields, 2);
    rank.lane = fieldInt(field(fields, 3), "lane", rank.note);
    if (isAsciiDigits(first)) {
        rank.place = first.isEmpty() ? 0 : fieldInt(first, "place", rank.note);
    } else if (const std::optional<int> status = placeStatus(first)) {
        rank.status = *status;
        return rank;
    } else {
        noteNoNumber(rank.note, "place", first, 0);
    }
    const eif::PerfField perf = ZEifReadPerformanceField(field(fields, 7));
    rank.performance = perf.performance;
    rank.status = perf.status;
    return rank;
}

eif::ResultFileName ZEifParseResultFileName(const QString& fileName, bool prefixFilter, const QString& prefix,
                                            int mode)
{
    eif::ResultFileName result;
    const QString text = nameBase(fileName, prefixFilter, prefix, true);
    if (mode == eif::ModeFinishLynx) {
        result.seqHeat = ZEifParseLynxFileName(text).value_or(QString());
        if (const std::optional<eif::LynxRaceName> lynx = ZEifParseLynxRaceName(text))
            result.round = lynx->round;
        return result;
    }

    const NameWords words = nameWords(text);
    if (const std::optional<eif::SeqHeatPart> part = eif::readSeqHeatPart(words.seqHeat)) {
        result.seqHeat = part->seqHeat;
        result.roundLetter = part->round;
    } else {
        result.seqHeat = words.seqHeat;
    }
    if (ZEifIsItemDescription(words.second)) {
        result.item = words.second;
        if (!ZIsEmpty(words.third) && ZEifIsGenderAge(words.third))
            result.genderAge = ZEifNormaliseGenderAge(words.third);
    } else {
        if (ZEifIsItemDescription(words.third))
            result.item = words.third;
        if (ZEifIsGenderAge(words.second))
            result.genderAge = words.second;
    }
    return result;
}

namespace eif {

std::optional<SeqHeatPart> readSeqHeatPart(const QString& text)
{
    const QString digits = leadingAsciiDigits(text);
    const std::optional<int> sequence = digitsValue(digits, std::numeric_limits<int>::max());
    if (!sequence)
        return std::nullopt;
    QString rest = text.mid(digits.size()).toUpper();
    if (rest.isEmpty() || rest == QLatin1String(".0"))
        return SeqHeatPart{ZSeqHeatText(*sequence, 0), QString()};
    // The heat follows a round letter, a "." or both ("14A2", "14.2", "14.A2").
    const bool dot = rest.startsWith(QLatin1Char('.'));
    if (dot)
        rest.remove(0, 1);
    QString round;
    if (!rest.isEmpty() && kRoundLetters.contains(rest.at(0))) {
        round = rest.left(1);
        rest.remove(0, 1);
    } else if (!dot) {
        return std::nullopt;
    }
    if (!isNonEmptyAsciiDigits(rest))
        return std::nullopt;
    const std::optional<int> heat = digitsValue(rest, eif::kSmallIntMax);
    if (!heat)
        return std::nullopt;
    return SeqHeatPart{ZSeqHeatText(*sequence, *heat), round};
}

int fileNameRound(const QString& fileName, bool prefixFilter, const QString& prefix, int mode)
{
    const QString text = nameBase(fileName, prefixFilter, prefix, false);
    if (mode == ModeFinishLynx) {
        const std::optional<LynxRaceName> lynx = ZEifParseLynxRaceName(text);
        return lynx ? lynx->round : 0;
    }
    const std::optional<SeqHeatPart> part = readSeqHeatPart(nameWords(text).seqHeat);
    return part ? ZEifRoundLetterCode(part->round) : 0;
}

}  // namespace eif

std::optional<QString> ZEifParseSeqHeatPart(const QString& text)
{
    const std::optional<eif::SeqHeatPart> part = eif::readSeqHeatPart(text);
    if (!part)
        return std::nullopt;
    return part->seqHeat;
}

std::optional<QString> ZEifParseLynxFileName(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char('-'));
    if (fields.size() < 3 || !isNonEmptyAsciiDigits(fields.at(0)) || !isNonEmptyAsciiDigits(fields.at(2)))
        return std::nullopt;
    // Two numbers, so "006-1-10" is heat 10 and never heat 1; the round is not used.
    const std::optional<int> sequence = digitsValue(fields.at(0), std::numeric_limits<int>::max());
    const std::optional<int> heat = digitsValue(fields.at(2), eif::kSmallIntMax);
    if (!sequence || !heat)
        return std::nullopt;
    return ZSeqHeatText(*sequence, *heat);
}

bool ZEifIsSeqHeat(const QString& text)
{
    if (text.isEmpty())
        return false;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return isAsciiDigits(text) && digitsValue(text, std::numeric_limits<int>::max());
    const QString sequence = text.left(dot);
    const QString heat = text.mid(dot + 1);
    return isNonEmptyAsciiDigits(sequence) && isNonEmptyAsciiDigits(heat)
        && digitsValue(sequence, std::numeric_limits<int>::max()) && digitsValue(heat, eif::kSmallIntMax);
}

eif::SeqHeat ZEifParseSeqHeat(const QString& text)
{
    if (!ZEifIsSeqHeat(text)) {
        ZError(697910, QStringLiteral("Filter out error in Seq.Heat: ") + text);
        return {};
    }
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    eif::SeqHeat result;
    result.sequence = *digitsValue(dot < 0 ? text : text.left(dot), std::numeric_limits<int>::max());
    if (dot >= 0)
        result.heat = *digitsValue(text.mid(dot + 1), eif::kSmallIntMax);
    return result;
}

bool ZEifIsItemDescription(const QString& text)
{
    if (text.isEmpty())
        return true;
    const QString upper = text.toUpper().remove(QLatin1Char('X'));
    const qsizetype m = upper.indexOf(QLatin1Char('M'));
    if (m < 0 || !isNonEmptyAsciiDigits(upper.left(m)))
        return false;
    static const QStringList kinds = {QStringLiteral("M"), QStringLiteral("MH"), QStringLiteral("MR"),
                                      QStringLiteral("MSC")};
    return kinds.contains(upper.mid(m, 20));
}

bool ZEifIsGenderAge(const QString& text)
{
    if (text.isEmpty())
        return true;
    const QString upper = text.toUpper();
    if (upper.size() < 2 || upper.size() > 3 || !QStringLiteral("MFBGW").contains(upper.at(0)))
        return false;
    const QString age = upper.mid(1);
    static const QStringList words = {QStringLiteral("SY"), QStringLiteral("Y"), QStringLiteral("J"),
                                      QStringLiteral("S")};
    return isAsciiDigits(age) || words.contains(age);
}

QString ZEifNormaliseGenderAge(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QChar letter = text.at(0).toUpper();
    const QString gender = (letter == QLatin1Char('M') || letter == QLatin1Char('B')) ? QStringLiteral("M")
                                                                                     : QStringLiteral("F");
    QString age = text.mid(1);
    if (isNonEmptyAsciiDigits(age)) {
        const std::optional<int> value = digitsValue(age, 1000);
        if (!value || *value < ZVelksAgeTypeDefault() || *value > 95) {
            ZWarning(QStringLiteral("The age of the FileName is invalid.  It will be taken as 10."));
            age = QStringLiteral("10");
        }
    } else {
        // Compared in upper case, as the gender-age test that let the text through did.
        static const QStringList words = {QStringLiteral("SY"), QStringLiteral("Y"), QStringLiteral("J"),
                                          QStringLiteral("S")};
        static const QStringList ages = {QStringLiteral("15"), QStringLiteral("17"), QStringLiteral("19"),
                                         QStringLiteral("25")};
        const qsizetype at = words.indexOf(age.toUpper());
        if (at >= 0)
            age = ages.at(at);
    }
    return gender + age;
}

QString ZEifMakeInfo(const QString& seqHeat, const QString& item, const QString& genderAge, int count,
                     const QString& time, const QString& wind)
{
    return fitInfo({seqHeat, item, genderAge, QString::number(count), time, wind}).text;
}

eif::InfoValues ZEifSplitInfo(const QString& info)
{
    const int count = info.isEmpty() ? 0 : int(info.count(HASH)) + 1;
    if (count != 0 && count != 7)
        ZError(548912, QStringLiteral("Must be 0 or ") + QString::number(7) + QStringLiteral(": ")
                           + QString::number(count));
    if (count > 0 && ZIsEmpty(info))
        ZError(434323, QStringLiteral("Info Empty means 0"));
    eif::InfoValues values;
    const QStringList fields = info.split(HASH);
    const QString version = fields.value(0);
    if (version != QLatin1String("1") && version != QLatin1String("2"))
        return values;
    values.seqHeat = fields.value(1);
    values.item = fields.value(2);
    values.genderAge = fields.value(3);
    values.count = fields.value(4);
    values.time = fields.value(5);
    values.wind = fields.value(6);
    return values;
}

QString ZEifInfoField(const QString& info, int n)
{
    if (n < 0)
        return {};
    return info.split(HASH).value(n);
}

eif::SeqHeatAndItem ZEifInfoSeqHeatAndItem(const QString& info)
{
    return {ZEifInfoField(info, 1), ZEifInfoField(info, 2)};
}

QString ZEifInfoWind(const QString& info) { return ZEifInfoField(info, 6); }

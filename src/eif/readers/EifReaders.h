// The result-file readers of the three timing systems, the file-name rules and the info strings.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace eif {

// What a file's header says. The date is read but stored nowhere.
struct RaceHeader {
    QString wind;
    QString date;
    QString time;
};

// One result line as it becomes an EIF_RANK row.
struct RankLine {
    int place = 0;
    int lane = 0;
    QString performance;
    int status = 0;
    // The competitor number the line gives (FinishLynx); the store makes it the line's lane.
    QString number;
    // A field the line gives that could not be read as it stands; named in the file's one report.
    QString note;
};

// A performance field read by its rule: either a performance with status 0, or a status and no performance.
struct PerfField {
    QString performance;
    int status = 0;
};

// What a result file's name says; the sequence-and-heat text is the raw first part when it holds no number.
struct ResultFileName {
    QString seqHeat;
    QString item;
    QString genderAge;
    int round = 0;  // the round field of a FinishLynx name, 0 when it has none
    // The round letter a name of the other modes writes before its heat ("14A2", "14.A2"), in upper case;
    // empty when it has none.
    QString roundLetter;
};

// The sequence-and-heat part of a name of modes 1 and 2 as the seq.heat text and the round letter.
struct SeqHeatPart {
    QString seqHeat;
    QString round;
};

struct SeqHeat {
    int sequence = 0;
    int heat = 0;
};

// The six values of an info string (the version field left out).
struct InfoValues {
    QString seqHeat;
    QString item;
    QString genderAge;
    QString count;
    QString time;
    QString wind;
};

struct SeqHeatAndItem {
    QString seqHeat;
    QString item;
};

// The longest file the loader reads, and the longest line a result file may hold.
inline constexpr qsizetype kMaxResultFileBytes = 20 * 1024 * 1024;
inline constexpr qsizetype kMaxResultLineChars = 10000;

// A whole result file read under a timing mode: everything the loader stores for it.
struct RaceFile {
    // Why the bytes are no result file at all; empty when they were read. Nothing below is filled then.
    QString refused;
    RaceHeader header;
    ResultFileName name;
    // C_SEQ and C_HEAT: the numbers of the sequence-and-heat text, 0 and 0 when it holds none.
    SeqHeat seqHeat;
    // The result lines in file order; empty lines inside the file are lines too.
    std::vector<RankLine> ranks;
    // FILE_INFO, fitted to its column.
    QString fileInfo;
    // Values that did not fit their columns and were cut or replaced; reported once by readRaceFile.
    QStringList adjustments;
    // The result lines that could not be read as the timing system writes them ("Line 5: " and the line's
    // note). Such a file is stored without a link: the operator checks it and links it by hand.
    QStringList unreadLines;
    // The one report of the file: its unread lines and its adjustments; empty when there is nothing to say.
    QString report;
};

// Why these bytes cannot be a result file (empty, larger than the limit, binary, a line beyond the limit);
// the empty text when they can be read as text.
QString notTextReason(const QByteArray& bytes);

// The lines of a Windows-1252 text with LF, CR LF or CR line ends; a final line break makes no empty line.
QStringList textLines(const QByteArray& bytes);

// The fields of a FinishLynx line: split at "," outside double quotes, a quoted field unquoted with its
// doubled quotes made single, every field trimmed.
QStringList lynxFields(const QString& line);

// Why a text cannot be a result file of the timing system of the mode: it holds neither result lines nor the
// header that system writes, none of its result lines can be read as that system writes them, or its first
// line is a FinishLynx race header (modes 1 and 2); the reason quotes the line. Empty when it can be one.
// Shows nothing.
QString notModeFileReason(const QByteArray& bytes, int mode);

// Reads a whole result file (its bytes, its name in the import folder) under a timing mode; refused for
// a mode without reader, bytes that are no text and a text that is no result file of the mode. The header
// readers' own reports are shown as they occur; the lines that could not be read and the values cut or
// replaced to fit their columns are named in the file's one report, shown at the end unless show is false.
RaceFile readRaceFile(const QByteArray& bytes, int mode, const QString& fileName, bool prefixFilter,
                      const QString& prefix, bool show = true);

}  // namespace eif

// Header readers. Time-Tronics: field 2 the wind, field 5 date " - " time (errors 341078 and 378042 for a
// wind it cannot read or the wind check refuses). SprintTimer: the date and time of line 2 after its "Heat"
// and "Round" labels, the time the first word that reads as one (error 665539 for a month name it does not
// know), never a wind.
// FinishLynx: the wind of field 5 as written and the time of field 11, never a date.
eif::RaceHeader ZEifReadTimeTronicsHeader(const QString& line);
eif::RaceHeader ZEifReadSprintTimerHeader(const QString& line1, const QString& line2);
eif::RaceHeader ZEifReadLynxHeader(const QString& line);

// A performance field: "M..." status 8; a status text its code; a valid performance itself; else status 11.
eif::PerfField ZEifReadPerformanceField(const QString& text);

// Line readers; none shows a box: a place or lane that is no number is read as its leading digits (the
// SprintTimer place as 0) and named in the line's note, which marks a line that could not be read as the
// timing system writes it. Time-Tronics: place (or the status word there), lane, performance field
// (TAB-separated). SprintTimer: place (or the status word there), an optional "L" lane and the first valid
// performance of the next three fields; a status only from the place field (fields trimmed). FinishLynx:
// place from field 1 when it is a number, else the status named there; competitor number field 2; lane
// field 3; performance field 7.
eif::RankLine ZEifParseTimeTronicsLine(const QString& line);
eif::RankLine ZEifParseSprintTimerLine(const QString& line);
eif::RankLine ZEifParseLynxLine(const QString& line);

// Sequence-and-heat, item and gender-age from a result file's name; the prefix (with the filter on) is
// compared without regard to case, a mismatch is error 226627. Mode 3 names are event-round-heat.
eif::ResultFileName ZEifParseResultFileName(const QString& fileName, bool prefixFilter, const QString& prefix,
                                            int mode);
// The normalised sequence-and-heat text of a name's first part ("67", "67.3" from "67A3" or "67.A3"); none
// when the part holds no sequence number.
std::optional<QString> ZEifParseSeqHeatPart(const QString& text);
namespace eif {
// ZEifParseSeqHeatPart with the round letter written before the heat ("A" of "67A3" and "67.A3").
std::optional<SeqHeatPart> readSeqHeatPart(const QString& text);
// The round a result file's name states, read as ZEifParseResultFileName reads the name but without any
// report: in mode 3 the round field of an event-round-heat name (the round's index among its event's
// rounds), in the other modes the round letter written before the heat as ZEifRoundLetterCode gives it;
// 0 when the name states none.
int fileNameRound(const QString& fileName, bool prefixFilter, const QString& prefix, int mode);
}  // namespace eif
// The sequence-and-heat of an event-round-heat name ("4.1" from "004-1-01"); none unless the event and the
// heat are numbers.
std::optional<QString> ZEifParseLynxFileName(const QString& text);

// True for "seq" or "seq.heat" in digits, with values that fit their columns.
bool ZEifIsSeqHeat(const QString& text);
// The two numbers of an accepted text; otherwise error 697910 and 0, 0.
eif::SeqHeat ZEifParseSeqHeat(const QString& text);

// True for an empty text or digits followed by "m", "mH", "mR" or "mSC" (any "X" ignored, any case).
bool ZEifIsItemDescription(const QString& text);
// True for an empty text or a gender letter of "MFBGW" with an age of digits, "SY", "Y", "J" or "S".
bool ZEifIsGenderAge(const QString& text);
// "M" or "F" and the age ("B17" -> "M17", "GJ" -> "F19"); an age in digits outside 2..95 warns and is 10.
QString ZEifNormaliseGenderAge(const QString& text);

// The info string "2#seqheat#item#genderage#count#time#wind". A "#" inside a value becomes "_" and the
// longest values are cut until the string fits its column, so the fields never shift.
QString ZEifMakeInfo(const QString& seqHeat, const QString& item, const QString& genderAge, int count,
                     const QString& time, const QString& wind);
// The six values of an info string of version 1 or 2; all empty for another version. A count of fields
// other than 0 and 7 is error 548912, an empty-looking text with fields error 434323.
eif::InfoValues ZEifSplitInfo(const QString& info);
// Value n (1 sequence-and-heat ... 6 wind) when the string has it, else empty; the version is not checked.
QString ZEifInfoField(const QString& info, int n);
eif::SeqHeatAndItem ZEifInfoSeqHeatAndItem(const QString& info);
QString ZEifInfoWind(const QString& info);

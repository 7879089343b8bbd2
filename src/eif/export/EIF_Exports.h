// The files written for the timing systems: schedule, suggested result-file names, FinishLynx teams and
// people, the safe file names made from event or day names, and the emergency delete of loaded races.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

// The schedule and the starters extension of a timing mode.
struct TEifModeExtensions {
    QString schedule;
    QString starters;
};
TEifModeExtensions ZEifModeExtensions(int mode);

// One program row of the schedule, with the keys the row step takes from it.
struct TEifScheduleRow {
    int seq = 0;
    QString round;
    int roundIndex = 0;
    int runRound = 1;  // the round's index among its event's rounds (ZEifEventRoundIndex), for FinishLynx
    int heatNo = 0;
    int daySeq = 0;
    QTime theTime;
    QString itemCode;
    QString seqHeat;  // the seq.heat text of the row's names, with the round where rounds share it (ZEifNamedSeqHeat)
    QString suggestedName;
};

// The program rows of the schedule (selected track events, finals that are run) in sequence order.
std::vector<TEifScheduleRow> ZEifScheduleRows();

// The schedule file's lines in a mode: its header (a ";" comment line for FinishLynx) and one line per row.
// FinishLynx lines are event "," round "," heat with the numbers of the starter files' event lines, the
// round being the round's index among its event's rounds, so rounds sharing a sequence and heat differ, and
// a final's heat 1. The Time-Tronics EventId is the seq.heat text of the row's names.
QStringList ZEifScheduleLines(int mode, const std::vector<TEifScheduleRow>& rows, const QDate& meetingDate);
// The suggested result-file names: the two title lines, then one line per row.
QStringList ZEifSuggestedNameLines(int mode, const std::vector<TEifScheduleRow>& rows, const QString& title2);

// The file names of the exports in the export folder.
QString ZEifScheduleFileName(int mode);
inline const QString kEifSuggestedNamesFile = QStringLiteral("SuggestedElecFileNames.txt");
inline const QString kEifTeamsFile = QStringLiteral("Teams.afl");
inline const QString kEifPeopleFile = QStringLiteral("Lynx.ppl");

// Writes the schedule (isSchedule) or the suggested names into the export folder after the "Continue"
// question; the path written, or none after the message that says why (no rows, no folder, the import
// folder as well, declined, the file could not be written).
std::optional<QString> ZEifWriteScheduleFile(bool isSchedule);
// The title the schedule questions and the viewer use.
QString ZEifScheduleTitle(bool isSchedule);

// Teams.afl and Lynx.ppl: the lines, and the files written into the export folder after their questions;
// the path written, or none after the message that says why (an export folder that is the import folder
// too is refused).
QStringList ZEifTeamsAflLines();
QStringList ZEifLynxPplLines();
std::optional<QString> ZEifWriteTeamsAflFile();
std::optional<QString> ZEifWriteLynxPplFile();

// A name made from event or day names that is safe as one file name: "/", "\" and ":" become "_", and ".."
// becomes "_", so the name never names another folder.
QString ZEifSafeFileName(const QString& name);
// True when folder + name is a file directly inside folder.
bool ZEifFileStaysInFolder(const QString& folder, const QString& name);

// What the emergency delete removed.
struct TEifDeleted {
    int races = 0;
    int ranks = 0;
    int joinPrograms = 0;
    int joinRanks = 0;
};
// Deletes the current meeting's loaded races with their result lines and join rows in one transaction;
// none after the failure was reported (nothing is deleted then).
std::optional<TEifDeleted> ZEifDeleteLoadedRows();
// "Delete Data": asks twice, deletes under a waiter and reports the counts (or that it failed).
void ZEifDeleteLoadedData();

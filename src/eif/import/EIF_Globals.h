// Small routines shared by the timing exchange: round index, lanes of heats and finals, the selects
// of result lines and starters, the athlete behind a result line and where a loaded file's copy lies.
#pragma once

#include "db/fb/Fb.h"

#include <QString>
#include <QStringList>
#include <vector>

// A select with its bound values, for a caller's query.
struct TEifSql {
    QString sql;
    fb::Params params;
};

// Event, round letter and heat of a program row.
struct TEifEventRoundHeat {
    int eventNo = 0;
    QString round;
    int heatNo = 0;
};

// The athlete a result line stands for; empty texts when none was found.
struct TEifAthlete {
    QString surname;
    QString firstName;
    QString number;
};

// Where the copy of a loaded result file lies, and whether it is there.
struct TEifLoadedFile {
    QString path;
    bool found = false;
};

// The position of a round letter in "FABC" minus one: F 0, A 1, B 2, C 3, any other text -1.
// An empty text reports 6710.
int ZEifRoundIndex(const QString& round);

// The round's index in the order the event runs its rounds, 1 for its first (ZEifRoundRunIndex over the
// rounds of the event's program rows). The FinishLynx files carry it as the round of an event.
int ZEifEventRoundIndex(int eventNo, const QString& round);

// The round letter that the names of a program row carry: its round when another round of its event has
// the same sequence and heat and the row's round is not the first its event runs, so that the files of
// such rounds keep apart ("14A2"); empty for every other row, whose names carry its seq.heat alone. The
// starter files, schedule, suggested result-file names and start sheets name a row so, and the link of a
// result file reads the name back.
QString ZEifNamedRound(int eventNo, int seq, const QString& round, int heatNo);
// The seq.heat text of those names: sequence, named round and heat ("14A2"; "14A" for heat 0) for a row
// with a named round, else ZSeqHeatText ("14.2", "14").
QString ZEifNamedSeqHeat(int eventNo, int seq, const QString& round, int heatNo);
// The suggested result-file name of a program row: its named seq.heat, a blank and the item's tiny name
// with gender and age ("14A2 100m M15").
QString ZEifNamedSeqHeatItemText(int eventNo, int seq, const QString& round, int heatNo, const QString& itemCode);

// The heat number FinishLynx's files give a program row: its own, and 1 for the single heat of a final
// (HEATNO 0), as the timing system numbers every race.
int ZEifLynxHeat(int heatNo);

// Whether the event's item is run in lanes (a track distance below 500 m).
bool ZEifEventRunsInLanes(int eventNo);

// The lanes of the heat (or the final, round "F") that more than one starter holds, joined by ", ";
// empty when no lane is doubled. Collecting stops after the lane that takes the list past 50 characters.
QString ZEifDuplicateLanes(int eventNo, const QString& round, int heatNo);

// The result lines of a loaded race in place order.
TEifSql ZEifRankSql(int raceNo);

// The starters in lanes of a final or of a heat with athlete and team, ordered by orderBy (column names).
TEifSql ZEifStartersSql(bool isFinal, int eventNo, const QString& round, int heatNo, const QString& orderBy);

// The athlete that a result line's value stands for: an athlete number when byAthleteNo is set, else the
// value of column ("LANE" or "ATHLETENO") among the heat's or final's starters. Event 0 gives empty texts.
TEifAthlete ZEifAthleteAtRank(int eventNo, const QString& round, int heatNo, bool isFinal, bool byAthleteNo,
                              const QString& column, int value);

// Event, round and heat of a program row; 0, empty and 0 when there is no such row.
TEifEventRoundHeat ZEifProgramEventRoundHeat(int programNo);

// The name of a loaded file's copy: the name itself for copy number 0 or below, else the name numbered
// with copyNo ("12 (2).txt"); the extension stays. The monitor names its copies with it.
QString ZEifLoadedCopyName(const QString& fileName, int copyNo);
// Where the copy of a loaded result file is kept: the meeting's "Copy/" folder + fileName for copy number
// 0 or below, else its "Replaced/" folder + the name numbered with copyNo ("12 (2).txt"). The loader
// stores the copy under this path and the viewers find it here. Empty when the meeting has no folder or
// the name holds a folder separator.
QString ZEifLoadedCopyPath(const QString& fileName, int copyNo);
// ZEifLoadedCopyPath and whether the file is there; a missing file warns "File not found: " + path.
TEifLoadedFile ZEifLoadedFilePath(const QString& fileName, int copyNo);

// One line of a loaded file for the printout: its TAB-separated fields joined without separators, every
// field but the last padded to its width (a field beyond the widths, or longer than its width minus 2,
// gets four blanks instead).
QString ZEifPadTabFields(const QString& line, const std::vector<int>& widths);
// All lines of a loaded file padded for the printout: widths 12,16,12,12 for line 1, 8,8,8,4,4 for line 2
// and 8,8,16,8,8 for every later line.
QStringList ZEifPadLoadedFileLines(const QStringList& lines);

// The import screen's lists: the race list's rows, modes and filter, and the three grids (the races, the
// result lines of the current race, the starters of its heat) with what fills them.
#pragma once

#include "db/fb/Fb.h"
#include "eif/import/EIF_Import.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class QTableWidget;
class QWidget;

// The list's modes: none of the radio buttons checked, "Short", "Long", "Both" or "Duplicates".
enum class TEifListMode { None, Short, Long, Both, Duplicates };

// One row of the race list: a race without join rows once, a joined race once per joined program row.
struct TEifRaceListRow {
    int programNo = 0;  // PROGRAM_PROGNO; 0 for every row of a joined race
    int joinProgramNo = 0;
    int raceNo = 0;
    QString fileName;
    QString fileInfo;
    QString fileDateTime;  // as stored
    QDateTime fileWritten;  // the moment fileDateTime names
    int cSeq = 0;
    int cHeat = 0;
    int status = 0;
    int match = 0;
    int assign = 0;
    QString programInfo;
    int duplicate = 0;
    int copyNo = 0;
    bool stampInUtc = false;  // known from the race's own row
    int runInLanes = 0;
    int nJoined = 0;
};

// The state of the current race, worked out again on every move.
struct TEifRaceState {
    int raceNo = 0;
    int nJoined = 0;
    int status = 0;
    int programNo = 0;
    TEifImportContext context;  // empty when the race is not linked
};

// The list's filter for the mode; in "Duplicates" mode it keeps to the current race's program row when that
// race has a duplicate code, else it warns and takes every file with one. Its values go to params.
QString ZEifRaceListFilter(TEifListMode mode, bool includeAll, int currentDuplicate, int currentProgram, fb::Params& params);

namespace eif::screen {

extern const QColor kJoined;
extern const QColor kTagged;

// The colour of a duplicate code: none below 1, settled for 1, open above.
std::optional<QColor> duplicateColour(int code);

// The grids, empty, with their titles and widths and at least the given height. Each asks for the width of
// its columns; the lower two also for the height of their header and shownRows rows.
QTableWidget* makeRaceGrid(QWidget* parent, int minimumHeight);
QTableWidget* makeRanksGrid(QWidget* parent, int minimumHeight, int shownRows);
QTableWidget* makeStartersGrid(QWidget* parent, int minimumHeight, int shownRows);

// Sizes each column to its title and cells, never below its designed width; the grid then asks for the room
// that shows every column, and scrolls sideways when it gets less.
void fitColumns(QTableWidget& grid);

// The race list's query: the races without joins once, the joined races once per joined program row.
QString raceListSql(const QString& where);
// The rows of the query, each with its number of joins, in the query's order but with the races of one
// heat in the order their files were written (their stored times are in UTC or, stored before, in local
// time, and sort as texts only among their own kind).
std::vector<TEifRaceListRow> readRaceRows(const QString& sql, const fb::Params& params);

// Fills the race grid from the rows; a re-posted copy shows its copy number in its name, "name (N)".
void fillRaceGrid(QTableWidget& grid, const std::vector<TEifRaceListRow>& rows);
// Fills the grid with the current race's result lines and the athletes they name.
void fillRanks(QTableWidget& grid, const TEifRaceState& state);
// Fills the grid with the starters of the linked heat; the starters a tagged line names get a coloured time.
void fillStarters(QTableWidget& grid, const TEifRaceState& state, int assign);

}  // namespace eif::screen

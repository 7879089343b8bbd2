// Storing a loaded result file: its EIF_RACE row and its EIF_RANK rows, all in one transaction.
#pragma once

#include "eif/readers/EifReaders.h"

#include <QString>
#include <vector>

// What the EIF_RACE row of a loaded file holds besides its number and the link columns.
struct TEifRaceRow {
    QString fileName;      // the stored name (at most 50 characters)
    QString fileDateTime;  // "yyyy/MM/dd HH:mm.ss"
    qint64 fileSize = 0;
    QString fileInfo;
    int cSeq = 0;
    int cHeat = 0;
    int copyNo = 0;        // C_OVERWRITTEN
};

// The new race number, or 0 with the reason why nothing was stored.
struct TEifStoreResult {
    int raceNo = 0;
    QString failure;
};

// Inserts the race row (New, not linked) and one result row per line in one modify transaction of the
// current meeting; on any failure everything is rolled back and the reason is handed back, not shown.
// A line's competitor number becomes its lane here, so that no import needs the file again: when the
// file's name gives the one track heat or final it would be linked to, the lane of the starter with that
// number there (one starter, lane above 0) replaces the file's lane; in a race run in lanes only where no
// starter holds the file's lane.
TEifStoreResult ZEifStoreRace(const TEifRaceRow& row, const std::vector<eif::RankLine>& ranks);

// Inserts one EIF_RANK row per line for an existing race, in one transaction; false after a report.
bool ZEifLoadRanks(int raceNo, const std::vector<eif::RankLine>& ranks);

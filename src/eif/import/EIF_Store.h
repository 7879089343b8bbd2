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

// The new race number, or 0 with the reason why nothing was stored. When the meeting holds the file
// already (another PC stored it first), raceNo is that race, alreadyStored is set and copyNo is its
// C_OVERWRITTEN.
struct TEifStoreResult {
    int raceNo = 0;
    QString failure;
    bool alreadyStored = false;
    int copyNo = 0;
};

// Inserts the race row (New, not linked) and one result row per line in one transaction of the current
// meeting; on any failure everything is rolled back and the reason is handed back, not shown. The
// transaction first locks the meeting's row, so that the stores of one meeting from several PCs run one
// after the other, and stores nothing when a race of the same name (without regard to case), time stamp
// and size is there already.
// A line's competitor number becomes its lane here, so that no import needs the file again: when the
// file's name gives the one track heat or final it would be linked to, the lane of the starter with that
// number there (one starter, lane above 0) replaces the file's lane; in a race run in lanes only where no
// starter holds the file's lane.
TEifStoreResult ZEifStoreRace(const TEifRaceRow& row, const std::vector<eif::RankLine>& ranks);

namespace eif {

// The character set of EIF_RACE.FILE_NAME as the database declares it ("WIN1252", "UTF8", ...); empty
// when it cannot be read.
QString fileNameCharset();

// The name with each character that the character set of FILE_NAME cannot hold (and each mark of a
// byte that was no UTF-8) replaced by "_"; the name itself when the column holds it.
QString heldFileName(const QString& name, const QString& charset);

// The name in a form the FILE_NAME column holds: each character that the character set cannot hold
// (and each mark of a byte that was no UTF-8) becomes "_"; a name longer than the column is cut in
// front of its extension at a character boundary and keeps the extension. An unknown or byte-wise
// character set holds ASCII only.
QString storableFileName(const QString& name, const QString& charset);

}  // namespace eif

// Inserts one EIF_RANK row per line for an existing race, in one transaction; false after a report.
bool ZEifLoadRanks(int raceNo, const std::vector<eif::RankLine>& ranks);

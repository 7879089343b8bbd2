// Linking loaded result files (EIF_RACE rows) to program rows of the current meeting: finding a heat or
// final by its sequence and heat, linking, unlinking, race status, link columns and duplicate codes.
#pragma once

#include "eif/import/EIF_Keys.h"

#include <QHash>
#include <QString>
#include <QTime>
#include <functional>
#include <utility>
#include <vector>

// What a program row tells about itself for comparison with a file.
struct TEifProgramInfo {
    QString seqHeat;    // "12" or "12.3"
    QString item;       // the tiny item name of the event's item code
    QString time;       // THETIME as "hh:mm"
    int count = 0;      // starters with a lane above 0
    QString genderAge;  // characters 11-13 of the item code
};

// A program row found by a sequence-and-heat text, with the numbers read from the text.
struct TEifSeqHeatProgram {
    int programNo = 0;  // 0 when not exactly one track row matches
    int sequence = 0;
    int heat = 0;
};

// The race's FILE_INFO; empty when the meeting has no such race.
QString ZEifRaceFileInfo(int raceNo);
// The details of a program row of the current meeting; 411210 when not exactly one row is found.
TEifProgramInfo ZEifProgramInfo(int programNo);
// A program row as the import screen names it: "1.1 100m M19".
QString ZEifProgramText(const TEifProgramInfo& info);

namespace eif {
// A select on the read transaction; no rows after the report when it does not open.
fb::Query viewSelect(const QString& sql, const fb::Params& params);
}  // namespace eif

// The race's PROGRAM_PROGNO; 0 when it is not linked or does not exist.
int ZEifRaceProgram(int raceNo);

// The single track program row of the meeting with the text's sequence (and heat, when it has one);
// 0 for a text that is no "seq" or "seq.heat" in digits, for no row, for several rows or for a field item.
// Heat 1 also finds a final (HEATNO 0) when no row of heat 1 answers: timing systems number a final's
// single heat 1. A round stated by the name (ZEifFileNameRound) must be the row's: a row of another round
// is not taken, even when it is the only row. Without a round, rounds of an event that share the sequence
// and heat are told apart as their names tell them (ZEifNamedRound): the one whose names carry no round.
TEifSeqHeatProgram ZEifFindProgramBySeqHeat(const QString& seqHeat, int round = 0);

// The round a result file's name states under the meeting's timing mode and the prefix filter as set,
// without any report: in FinishLynx mode the round of an event-round-heat name (the round's index among
// its event's rounds, 1 for its first); in modes 1 and 2 the round letter written before the heat
// ("14A2", "14.A2") as ZEifRoundLetterCode gives it; 0 when the name states none.
int ZEifFileNameRound(const QString& fileName);

// Runs a change of the race's link in one unit of work: the body leaves the race linked to the program row
// (0: not linked). An operator's change: it waits for another PC's change of the heats (eif::raceChange). When
// the commit got no answer, the database is asked after connecting again whether the race's PROGRAM_PROGNO is
// as the change left it, and what was found is said. True when the change is in the database.
bool ZEifChangeLink(int raceNo, int programNo, const std::function<void()>& body);
// Links the race to the program row in one transaction: an already linked race is unlinked first
// (422934, its old row's duplicate codes recomputed); then the link columns and the new row's duplicate
// codes are written. The operator's corrections follow the row (eif::unit::connectRace); what the race took
// and dropped is said after the commit. Program 0 reports 419786 and does nothing. False when nothing was
// committed.
bool ZEifConnectRace(int raceNo, int programNo);
// Links the race to the program row as the operator chose it, Matched, in one transaction (an already linked
// race is unlinked from its row first): a new copy of its file that is the same race goes to the same row.
// The operator's corrections follow the row, as ZEifConnectRace says. False when nothing was committed.
bool ZEifLinkByHand(int raceNo, int programNo);
// Unlinks the race in one transaction: status New, link columns rewritten, the old row's duplicate codes
// recomputed. False when nothing was committed.
bool ZEifDisconnectRace(int raceNo);
// Writes the race's status and, for a linked race, recomputes the duplicate codes of its program row,
// in one transaction, as an operator's change (eif::raceChange). False when nothing was committed.
bool ZEifSetRaceStatus(int raceNo, int status);
// The same three changes inside a unit of work that the caller opened (db::inOneTransaction), so that
// they commit or roll back together with the caller's other statements.
namespace eif::unit {
// Also carries the operator's corrections to the race from the row's source of corrections
// (eif::sourceOfCorrections), with the kind of keys they were made under, and drops its own where they were
// made for another row or that source is another copy; what it took and dropped, to be said after the unit
// (empty when nothing changed).
QString connectRace(int raceNo, int programNo);
void disconnectRace(int raceNo);
void setRaceStatus(int raceNo, int status);
// The operator linked the race by hand: a new copy of its file goes to the same row. With followed, the program
// linked it there as the race of a copy the operator linked by hand.
void markLinkedByHand(int raceNo, bool followed = false);
}  // namespace eif::unit
// Rewrites C_SEQ, C_HEAT, C_RUN_IN_LANES, MATCH, PROGRAM_PROGNO and PROGRAM_INFO from the race's link
// (or, unlinked, from its FILE_INFO). False when nothing was committed.
bool ZEifUpdateRaceLinkInfo(int raceNo);
// Leaves a race that its store left for the monitor's look waiting for the operator's link by hand: its link columns
// written from its FILE_INFO, and no row kept for it, since it was never linked. False when nothing was committed.
bool ZEifLeaveRaceWaiting(int raceNo);
namespace eif {
// The link columns of a race linked to no program row, from its FILE_INFO: the sequence and heat it gives
// (0 and 0 for none) and whether its item runs in lanes; MATCH is 0 and PROGRAM_INFO empty.
// The link columns (C_SEQ, C_HEAT, C_RUN_IN_LANES, MATCH, PROGRAM_PROGNO, PROGRAM_INFO) of a race with the
// FILE_INFO given when it is linked to the program row, or to none (0); read through the select.
struct LinkColumns {
    int programNo = 0;
    int sequence = 0;
    int heat = 0;
    bool inLanes = false;
    int match = 0;
    QString programInfo;
};
LinkColumns linkColumns(const Select& select, int programNo, const QString& fileInfo);

// A program row of the meeting as the link reads it, with its event's item code.
struct ProgramRowFacts {
    int programNo = 0;
    int eventNo = 0;
    int sequence = 0;
    QString round;      // trimmed; null when the row has none
    int heatNo = 0;
    bool heatKnown = false;  // HEATNO not null
    QTime time;
    QString itemCode;
};

// The meeting's program rows read at once (one pass over PROGRAM): what the links of a poll's files ask
// of the program, as ZEifFindProgramBySeqHeat, ZEifProgramEventRoundHeat, ZEifEventRoundIndex and
// ZEifNamedRound read it row by row. Or the rows of one sequence's events only, for a file or two, which answer
// the choice among the sequence's rows the same way; or one row.
class MeetingProgram {
public:
    // Throws fb::Error.
    static MeetingProgram read(const Select& select);
    static MeetingProgram readSequence(const Select& select, int sequence);
    static MeetingProgram readRow(const Select& select, int programNo);
    // The row; none when the meeting has no such row.
    const ProgramRowFacts* row(int programNo) const;
    // The single track row of the sequence and heat the text gives, as ZEifFindProgramBySeqHeat finds it.
    TEifSeqHeatProgram findBySeqHeat(const QString& seqHeat, int round) const;
    // The rows of the event read (every row of it for a whole program or a sequence's events).
    std::vector<const ProgramRowFacts*> rowsOfEvent(int eventNo) const;

private:
    // rows: what "p" is read from, PROGRAM by default.
    static MeetingProgram readWhere(const Select& select, const QString& filter, const fb::Params& params,
                                    const QString& rows = QString());

    bool m_whole = true;
    std::vector<ProgramRowFacts> m_rows;
    QHash<int, std::size_t> m_byProgram;
    QHash<int, std::vector<std::size_t>> m_bySequence;
};

// The link columns of a race with the FILE_INFO given linked to the program row, whose heat or final
// has starterCount starters with a lane above 0: as linkColumns reads them.
LinkColumns linkColumnsOfRow(const ProgramRowFacts& row, int starterCount, const QString& fileInfo);
// The races linked to the program row, each with its STATUS, and the C_DUPLICATE they all get from them.
std::vector<std::pair<int, int>> racesLinkedTo(const Select& select, int programNo);
int duplicateCode(const std::vector<std::pair<int, int>>& races);
// Of the races of a program row, each with its STATUS, the one whose corrections are the row's: the latest
// that the operator has not set aside (Replaced or Ignored); where every one is set aside, the latest. 0 for
// none.
int sourceOfCorrections(const std::vector<std::pair<int, int>>& races);

struct UnlinkedColumns {
    int sequence = 0;
    int heat = 0;
    bool inLanes = false;
};
UnlinkedColumns unlinkedColumns(const QString& fileInfo);
}  // namespace eif
// Rewrites C_DUPLICATE of every race of the meeting linked to the program row. False on a failure.
bool ZEifUpdateDuplicates(int programNo);

// 2 (Auto) when the file's item, gender-age and line count agree with the program row, else 1 (Unique);
// program 0 reports 410742 and gives 0.
int ZEifMatchQuality(int raceNo, int programNo);
// True when the description's leading digits form a number below 500 (no digits count as 0).
bool ZEifDescRunsInLanes(const QString& description);
// True when another race of the meeting is linked to the program row or has joined it.
bool ZEifProgramHasOtherRace(int raceNo, int programNo);

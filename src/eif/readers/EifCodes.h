// The codes of the loaded-file tables and the timing modes, with their display names.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace eif {

// The meeting's timing mode (MEETING.ELEC_TIME_MODE).
enum TimingMode : int { ModeNotAvailable = 0, ModeTimeTronics = 1, ModeSprintTimer = 2, ModeFinishLynx = 3 };

// EIF_RACE.STATUS.
enum RaceStatus : int { RaceNew = 0, RaceIgnore = 1, RaceReplaced = 2, RaceMatched = 3, RaceImported = 4 };

// EIF_RACE.MATCH: how the link was made.
enum RaceMatch : int { MatchNothing = 0, MatchUnique = 1, MatchAuto = 2, MatchJoin = 3 };

// EIF_RACE.ASSIGN_ATH_OR_LANE: only AssignAthletes makes ATH_OR_LANE athlete numbers; any other value means lanes.
enum AssignKind : int { AssignNotChosen = 0, AssignAthletes = 1, AssignLanes = 2 };

// EIF_RACE.C_DUPLICATE, the same on every race linked to one program row.
enum DuplicateCode : int { DuplicateNone = 0, DuplicateResolved = 1, DuplicateUnresolved = 2 };

// Widths of the text columns the loader fills.
inline constexpr int kFileNameWidth = 50;      // EIF_RACE.FILE_NAME
inline constexpr int kInfoWidth = 50;          // EIF_RACE.FILE_INFO and PROGRAM_INFO
inline constexpr int kFileDateTimeWidth = 22;  // EIF_RACE.FILE_DATE_TIME
inline constexpr int kPerformanceWidth = 15;   // EIF_RANK.PERFORMANCE
// The largest value of the smallint columns (EIF_RANK.PLACE, EIF_RACE.C_HEAT).
inline constexpr int kSmallIntMax = 32767;

// What a FinishLynx result name "EEE-R-HH" says: event (our sequence), round and heat.
struct LynxRaceName {
    int sequence = 0;
    int round = 0;
    int heat = 0;
};

}  // namespace eif

// "New", "Ignore", "Replaced", "Matched", "Imported"; any other status "Invalid" after error 38866.
QString ZEifStatusName(int status);
// "Nothing", "Unique", "Auto", "Join"; any other match "Invalid" after error 38856.
QString ZEifMatchName(int match);
// The duplicate code of a program row's linked races: matched (status Matched or Imported), replaced, total.
// One race gives none; exactly one matched and all others replaced gives resolved; more gives unresolved.
// No race at all is error 466922 and none.
int ZEifDuplicateCode(int matched, int replaced, int total);

// The round's place in the order its event runs its rounds ("C", "B", "A", then the final "F"; other
// letters after these), counted among the event's rounds from 1. An event of one round gives 1.
int ZEifRoundRunIndex(const QString& round, const QStringList& eventRounds);
// A round letter as a number, where a round is passed as one in modes 1 and 2: its character code in
// upper case ("A" and "a" 65); 0 for no letter.
int ZEifRoundLetterCode(const QString& letter);
// The three numbers of a FinishLynx result name without its extension ("001-2-01": 1, 2, 1); none
// unless it has at least three "-"-separated fields and the first three are numbers.
std::optional<eif::LynxRaceName> ZEifParseLynxRaceName(const QString& text);

// Importing the results of a loaded race into its heat or final: the import context, the checks and
// questions, the writing of places, performances, statuses and wind, and the summary.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What an import of a race into a program row works with.
struct TEifImportContext {
    int eventNo = 0;
    QString itemCode;
    QString round;
    int heatNo = 0;
    bool isFinal = false;      // round "F": PARTICIPATE, else HEATPART
    bool runsInLanes = false;  // a track distance below 500 m
    bool byAthletes = false;   // not run in lanes and ATH_OR_LANE holds athlete numbers
    QString keyColumn;         // "ATHLETENO" when by athletes, else "LANE"
    int taggedCount = 0;       // result lines with ATH_OR_LANE above 0 (0 for a race run in lanes)
    int perfCount = 0;         // starters of the heat or final that already have a performance
};

// What writing one program row did. Nothing is written when committed is false.
struct TEifWriteCounts {
    int imported = 0;
    QStringList repeatedPlaces;  // joined files: places the file holds more than once, not written
    QString duplicateLanes;    // a lanes-keyed import refused because these lanes are doubled
    QString repeatedKeys;      // an import refused because the file names these keys more than once
    QString repeatedKeyColumn; // "lanes" or "athletes": what the repeated keys are
    bool repeatedByOperator = false;  // a key the operator set is one of the repeated ones
    QStringList unmatched;     // each line that wrote nothing, with its place and why
    QStringList disagreements; // lines written by their photo lane whose number names another starter
    bool committed = false;
    QString outcome;           // what became of a write whose commit got no answer, as found afterwards
};

// The context of a race and its program row; program 0 reports 321190 and gives an empty context.
TEifImportContext ZEifImportContext(int raceNo, int programNo);
// The starters of the program row's heat (or of its final, lanes above 0) with a performance.
int ZEifProgramPerfCount(int programNo);
// The result lines of the race with ATH_OR_LANE above 0; warns (385648, 385632) when the values
// contradict the race's ASSIGN_ATH_OR_LANE.
int ZEifRaceTaggedCount(int raceNo);
// True when a line of the race gives a competitor number, by which the import finds its athlete even
// when no place is tagged yet.
bool ZEifRaceGivesNumbers(int raceNo);
// The performance to write for the item: emptied (blank, not a performance, below two hundredths) or
// normalised, each after its warning. A track time's thousandths round up to the next hundredth (10.451 ->
// 10.46); that is no adjustment and warns not.
QString ZEifCheckPerformance(const QString& itemCode, const QString& performance);

// Writes the results of one program row in one transaction: the file's wind (only a valid wind that is
// not empty), then every result line into its starter's row. Joined: the lines assigned to the program
// row by athlete number. A line whose key several starters hold writes nothing; so does a joined line
// at a place the file repeats. Any database failure undoes the whole row and is reported. A commit that
// got no answer is looked for in the database after connecting again, and what was found is noted.
TEifWriteCounts ZEifWriteRaceResults(int raceNo, int programNo, bool joined);

// The summary lines of one program row's counts.
QString ZEifImportSummary(const TEifWriteCounts& counts);

// Where the writing of an import runs. `write` holds its units of work and runs on any thread with a database
// module of its own; `then` shows the outcome and runs on the calling thread once the writing is done, after
// what the writing had to say was shown.
using TEifImportRunner = std::function<void(const std::function<void()>& write, const std::function<void()>& then)>;
// The writing here and now, then the rest.
void ZEifRunImportHere(const std::function<void()>& write, const std::function<void()>& then);

// Imports a single race after the checks and questions: results, wind, the status Imported and the places
// of the heat or final in one transaction (status and places only when a line was imported), then the
// summary. Every box of the transaction comes after it has ended. When the commit got no answer, the
// database is asked again after connecting, and what it holds is said. When another PC changed the race's row or
// the results of the heat after they were read for the questions, nothing is written: the operator is told and
// asked again on what is there now (or told to look again, when the file is no longer linked there and Matched or
// Imported). True when results were written.
bool ZEifImportRace(int raceNo, int programNo);
// The same, with the checks and questions here and the writing handed to the runner; `finished` gets true
// when results were written, after the summary. False, and `finished` is not called, when the checks or the
// operator stopped the import before anything was handed on.
bool ZEifImportRace(int raceNo, int programNo, const TEifImportRunner& runner, std::function<void(bool)> finished);

// Imports a joined race into each of its joined program rows, with their places and the status Imported (when a
// line was imported), in one transaction: all of it or nothing; then one summary block per row. Another PC's
// unfinished change of any of the heats is waited for once. The questions and refusals come first, and are asked
// again as ZEifImportRace does when another PC changed what they rested on; false when nothing was written.
bool ZEifImportJoinedRace(int raceNo);
// The same through the runner, as ZEifImportRace with one.
bool ZEifImportJoinedRace(int raceNo, const TEifImportRunner& runner, std::function<void(bool)> finished);

// Whether a new copy of a result file is the race an earlier copy holds, told by their lines alone.
//
// Only positive evidence makes it that race again: lines it shares with the earlier copy (a runner with the same
// performance) that weigh enough, and no line that tells against it. Evidence comes only from what another
// heat cannot share by chance. A copy's lines are compared in the order the database keeps them (by place, status
// lines first), so that a copy weighed as it is stored and as it is read back tells the same. The weighing runs in
// four steps:
// 1. A start corrected on the photo moves every line by one amount. Such a shift is fitted to the lines, so it is
//    taken off only where the file confirms it: a Finish Lynx start time moved by as much. Competitor numbers never
//    do (the same athletes run in several rounds), and elsewhere the moved lines tell neither way. Hand times are
//    never shifted.
// 2. The lines without a runner (a long race without positions) are paired, one with one: by their time near their
//    place, else by their place. Status lines move the lines behind them up only where a runner's placed line
//    became a status line between two saves of one whole: both list as many runners who started (placed or out),
//    and such a status line stands for one line of the other copy left without a partner. A runner listed as not
//    started never had a placed line, and a part lists fewer runners than the whole: their lines pair at their own
//    places.
// 3. Each placed line of the shorter copy is weighed against the longer: shared, contradicted or neither.
// 4. The shorter copy is the first places read: a faster line of the longer among its places that it lacks tells
//    against it, unless it is the one runner found when the photo was read again.
// A shared line weighs what it can tell apart: kSameRaceWeight over the count of such lines that shows that race.
// One competitor number does, two with hand times; but a competitor who also starts in another round of the event
// may finish there in the same time, so where a copy gives no start time it takes four such lines. A line without a
// number (a lane, a position, or its place alone) takes two to the hundredth, four hand times, where both files give
// a time of day that tells the heats of the event apart: the race's own clock time, shown by its round's files (see
// timeOfDayUntold). Not one a clock not set writes ("00:00:00"), nor a heat's scheduled time, its own included (a
// timing system may write the time it was sent, and one not switched to the next heat writes the time of the heat it
// is still set to), nor one a copy another heat keeps gives; and only once another heat of its round keeps a copy at
// another time (until then one time for every heat, that nothing marks, may be any heat's; a race alone in its round
// needs none). Without such a time, heats seeded alike finish in the same lanes in the same times by chance: such
// lines take four to the hundredth and three to the thousandth (as the coarser copy gives them), and hand times show
// nothing, so that another
// heat's part shows that race less than once in 100 000 in the model of seeded heats (two and six heats, a part under
// another heat's name and a heat's own first file alike; heats of three to six, small heats with runners out and
// relays of four teams included). A dead heat weighs once, but in a whole saved again as a whole (both copies list
// the same runners, four placed or more, every line with one; a runner out is no fourth), where each of its runners
// counts, and so does the one line read again in it: another heat's whole shares as much less than once in 100 000 in
// the model. Too few shared lines tell nothing: a re-save waits, and a first file goes by its name onto an empty heat.
// The reasons that let a changed line tell neither way (a time read again, one runner corrected, runners read in
// another order, a line that became a status) never make it shared: only the same runner with the same
// performance is (and the one line read again in a whole saved again as a whole). A copy without placed lines tells
// nothing. The time of day a header gives only says no: two
// Finish Lynx files whose start times are more than the shift apart, and two Time-Tronics or SprintTimer files
// whose race times are more than a second apart, are never one race (two heats run as one share a time). Times of
// day are apart the shorter way round the clock: a re-save across midnight keeps its race's time.
#pragma once

#include "eif/import/EIF_Keys.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace eif {

// A performance as the copies compare it: a time read exactly where the text is one, else its text.
struct CopyTime {
    std::optional<qint64> thousandths;
    QString text;
    bool coarse = false;  // read only to a tenth (a hand time) or less
    int decimals = 0;     // the digits after the seconds the text gives
    static CopyTime read(const QString& performance);
    bool operator==(const CopyTime& other) const
    {
        return thousandths && other.thousandths ? *thousandths == *other.thousandths : text == other.text;
    }
};

// One line of a copy as the weighing reads it.
struct CopyLine {
    int place = 0;
    // Who ran it: its competitor number (or the number that cannot be kept), else its position or lane; none where
    // the line gives neither (a long race without positions): it is known by its place and time.
    std::optional<QString> runner;
    QString number;         // the competitor number it gives (numberText); empty for none
    bool numbered = false;  // its runner is a competitor number (also one that cannot be kept)
    CopyTime time;
    bool placed = false;  // it has a place and a performance: only such a line tells
    // It moved by a start correction nothing in the file confirms: it tells neither way.
    bool neutral = false;
    // Its competitor also starts in another round of the event, and a copy gives no start time to tell the rounds
    // apart: their number weighs less than a lane.
    bool otherRound = false;
    // What the file says of it, to tell the same file again: its status, and its lane where its facts are known.
    int fileStatus = 0;
    std::optional<int> lane;
};

// A copy's lines, read once for every weighing, with what its file tells of its race besides: the start time of
// a Finish Lynx file or the race time of a Time-Tronics or SprintTimer file (times of day, thousandths), and a mark
// of the file (its size and info) that two posts of one file share.
struct CopyLines {
    std::vector<CopyLine> lines;
    std::optional<qint64> start;
    int startDecimals = 0;
    std::optional<qint64> raceTime;
    QString raceTimeText;
    QString fileMark;
    // Lines whose start correction was taken off: their times match within a hundredth, as they were rounded.
    qint64 slack = 0;
    int placedCount() const;
    // The time of day its header gives: its start time, else its race time.
    std::optional<qint64> timeOfDay() const { return start ? start : raceTime; }
};
// The times of day a file's header gives, as its info keeps them: the start time of a Finish Lynx file, else the
// race time (each empty where the header gives none).
struct HeaderTimes {
    QString start;
    QString race;
};
HeaderTimes headerTimes(const QString& fileName, const QString& fileInfo);
// The time of day the header's times give, in thousandths: its start time, else its race time; none for neither.
std::optional<qint64> timeOfDayOf(const HeaderTimes& times);
// The lines in the order the database keeps them, with the header's times and the file's mark.
CopyLines copyLines(const std::vector<KeyedLine>& lines, const HeaderTimes& times = {}, const QString& fileMark = {});

// Step 1: the one amount (thousandths, the copy's times less the earlier copy's) by which the lines moved: at least
// three lines timed to the hundredth moved by it, every such line that both copies hold but one at most, in the same
// order of finish. None where no such amount is.
struct StartShift {
    qint64 amount = 0;
    // The lines that moved by it: indexes into the copy's lines and the earlier copy's.
    std::vector<std::pair<std::size_t, std::size_t>> moved;
};
std::optional<StartShift> findStartShift(const CopyLines& earlier, const CopyLines& copy);
std::optional<qint64> startShift(const CopyLines& earlier, const CopyLines& copy);
// The lines with the amount taken off their times.
CopyLines shifted(const CopyLines& lines, qint64 amount);

// Step 2: the lines without a runner of the shorter copy paired with those of the longer, one with one (indexes
// into each copy's lines); a placed line of either left without a partner, and those a status line of the other
// copy stands for.
struct NamelessPairs {
    std::vector<std::pair<std::size_t, std::size_t>> same;     // the same time near its place
    std::vector<std::pair<std::size_t, std::size_t>> changed;  // another time near its place
    std::vector<std::size_t> shorterAlone;
    std::vector<std::size_t> longerAlone;
    int becameStatus = 0;  // lines left without a partner that became a status line in the other copy
};
NamelessPairs pairNameless(const CopyLines& shorter, const CopyLines& longer);

// Step 3: the placed lines of the shorter copy weighed against the longer, its lines without a runner as paired.
struct LinesWeighed {
    int shared = 0;
    int contradicted = 0;
    int weight = 0;  // of the shared lines, each kSameRaceWeight over the count of its kind that shows that race
    int weightWithoutTimeOfDay = 0;  // the same where no time of day tells the heats apart
};
LinesWeighed weighLines(const CopyLines& shorter, const CopyLines& longer);

// Step 4: the lines of the longer copy that tell against the shorter as its first places read.
int firstPlacesAgainst(const CopyLines& shorter, const CopyLines& longer);

// True when the copies are one file posted again: the same mark, and line by line the same place, performance and
// status, and the same number and lane where both keep them.
bool sameFile(const CopyLines& earlier, const CopyLines& copy);
// What sameFile compares of a copy, made once so that a copy's lines need not be read again to tell the same file:
// its mark, and line by line its place, performance and status, with and without the number and lane its lines keep.
struct FileDigest {
    enum class Facts { All, None, Some };
    QByteArray withFacts;
    QByteArray bare;
    Facts facts = Facts::None;
    static FileDigest of(const CopyLines& lines);
    // sameFile of the two copies; none where the digests cannot tell (a copy whose lines keep their facts in part).
    std::optional<bool> sameFile(const FileDigest& other) const;
};
// The digests of stored copies by race number, and their lines as their files give them, kept by the monitor for as
// long as it watches the meeting's folder: what a file said stays with its race as it was stored.
struct CopyDigests {
    std::map<int, FileDigest> byRace;
    std::map<int, CopyLines> lines;
    // The marks of their files, worked out from the size and info they were worked out from.
    struct Mark {
        qint64 size = -1;
        QString info;
        QString mark;
    };
    std::map<int, Mark> marks;
    // What the choice reads of their lines and marks (whether they hold a placed line, when the operator set them aside
    // and what their heat held then), for the version of their race's row it was read with: a mark is written only
    // with a change of that row.
    struct RowFacts {
        qint64 version = 0;
        int lineCount = 0;
        bool empty = false;
        int setAsideAt = 0;
        std::optional<int> heldThen;
        bool offJoinedRace = false;
    };
    std::map<int, RowFacts> rowFacts;
};

// What an earlier copy tells of a new copy.
enum class CopyEvidence {
    SameRace,  // it is that race again
    Differs,   // a line or its start time tells against it
    Thin       // nothing tells against it, but too little is shared to tell
};
struct CopyWeighing {
    CopyEvidence evidence = CopyEvidence::Thin;
    int contradicted = 0;
    bool startDiffers = false;  // their start times are not one race's
    bool sameFile = false;
    bool raceTimeDiffers = false;  // their race times are more than a second apart
    // A time of day in the headers tells that they are not one race.
    bool timeDiffers() const { return startDiffers || raceTimeDiffers; }
    // Every line moved by this amount (thousandths, 0: none), and nothing in the file confirms a start correction;
    // startStill: a Finish Lynx start time that did not move with them.
    qint64 unconfirmedShift = 0;
    bool startStill = false;
    // What the lines were weighed by, for a note that says why too few were shared: whether a placed line of the new
    // copy gives a competitor number, whether its lines are hand times, and the times of day of the two files.
    enum class TimesOfDay {
        NotBoth,      // a file gives none
        Tell,         // both give one, which tells heats apart
        Sent,         // both give one, a heat's scheduled time: the time the timing system was sent
        Shared,       // both give one, which a copy another heat of the event keeps gives too
        ClockNotSet,  // both give one, which a clock not set wrote
        Unshown       // both give one, but no file another heat of its round keeps shows yet that each heat has its own
    };
    bool numbered = false;
    bool handTimes = false;
    TimesOfDay timesOfDay = TimesOfDay::NotBoth;
    // The lines shared (weighLines), counted as the contradictions are: each way where both were weighed.
    int shared = 0;
    // It would be that race again where no time of day told the heats apart (SameRace only).
    bool sameRaceWithoutTimeOfDay = false;
    // Its lines show another race than the earlier copy's: its time of day is another, or it contradicts more lines than
    // it shares (a line or two read wrong leave the race).
    bool anotherRace() const { return timeDiffers() || (evidence == CopyEvidence::Differs && contradicted > shared); }
};
// The weight of shared lines that makes a copy that race again: divided by the count of lines of one kind that show
// it (one, two, three or four).
constexpr int kSameRaceWeight = 12;

// The new copy weighed against an earlier copy; a number of the new copy that is not among the starters of the row
// the earlier copy is on (rowNumbers; empty: not known) tells against it, unless the earlier copy holds it too.
// The numbers of the row's starters who also start in another round of the event (otherRounds) weigh 1 where a
// copy gives no start time. Copies with as many placed lines as each other are weighed both ways: that race again
// where one way says so and the other contradicts nothing. Both files' times of day are taken to tell the heats
// apart; where another heat of the event gives them too, withoutTimeOfDay says what the weighing is.
CopyWeighing weighCopy(const CopyLines& earlier, const CopyLines& copy, const QSet<QString>& rowNumbers = {},
                       const QSet<QString>& otherRounds = {});
// What the event says of the times of day around a heat: those of the copies the other heats of its round keep, and of
// those the heats of the event's other rounds keep (thousandths, as their headers give them); the scheduled times of
// every heat of the event, its own included; and whether it is alone in its round (a final, an event of one race).
struct TimesAround {
    std::vector<qint64> keptInRound;
    std::vector<qint64> keptInOtherRounds;
    std::vector<qint64> scheduled;
    bool aloneInRound = false;
};
// Whether a header's time of day (thousandths) tells its heat from the other heats of its event: only where it is the
// race's own clock time and its round's files show it. timeOfDayUntold says why not, none where it tells:
// - ClockNotSet: the "00:00:00" a clock not set writes;
// - Sent: within a second of the scheduled time of a heat of the event, its own included: a timing system may write the
//   time it was sent, and one not switched to the next heat writes the time of the heat it is still set to;
// - Shared: within a second of a copy another heat of the event keeps;
// - Unshown: no other heat of its round keeps a copy at another time of day (nor one a clock not set wrote), so nothing
//   shows yet that each heat has its own; another round's files show nothing of it, and a race alone in its round needs
//   none.
std::optional<CopyWeighing::TimesOfDay> timeOfDayUntold(qint64 time, const TimesAround& around);
bool timeOfDayTellsHeatsApart(qint64 time, const TimesAround& around);
// The weighing where the files' times of day tell no heats apart (timeOfDayTellsHeatsApart), for the reason given: a copy
// that only they made that race again shares too few lines.
CopyWeighing withoutTimeOfDay(CopyWeighing weighing, CopyWeighing::TimesOfDay why = CopyWeighing::TimesOfDay::Shared);
CopyEvidence copyEvidence(const std::vector<KeyedLine>& earlier, const std::vector<KeyedLine>& lines,
                          const QSet<QString>& rowNumbers = {}, const QSet<QString>& otherRounds = {});

}  // namespace eif

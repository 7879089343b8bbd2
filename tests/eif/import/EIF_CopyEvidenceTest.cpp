// Whether a new copy of a result file is the race an earlier copy holds: a start correction found and taken off,
// each line weighed, the first places checked, and the same file told.
#include "eif/import/EIF_CopyEvidence.h"

#include "CopyLinesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

using eif::CopyEvidence;
using Lines = std::vector<eif::KeyedLine>;

QString q(const char* text) { return QString::fromLatin1(text); }

// The header times of a Finish Lynx file that gives its start time, and of a Time-Tronics or SprintTimer file that
// gives its race time.
eif::HeaderTimes lynx(const char* start) { return {q(start), {}}; }
eif::HeaderTimes raceAt(const char* time) { return {{}, q(time)}; }

using test::line;

// A weighing as the store takes it, where the files' times of day tell the heats apart or not.
eif::CopyWeighing weighed(const eif::CopyWeighing& weighing, bool timesTell)
{
    return timesTell ? weighing : eif::withoutTimeOfDay(weighing);
}

// The lines without their numbers, as the modes without numbers give them.
Lines byPosition(Lines lines)
{
    for (eif::KeyedLine& keyed : lines)
        keyed.facts->file.number.clear();
    return lines;
}

Lines first(const Lines& lines, std::size_t count) { return Lines(lines.begin(), lines.begin() + count); }

constexpr int kDisqualified = 1;
constexpr int kDidNotFinish = 4;

// Heat 2 by numbers, and heat 1 (as long as heat 2) with other runners.
const Lines kWhole{line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.30"),
                   line(4, "7004", 4, "4:04.40"), line(5, "7005", 5, "4:05.50")};
const Lines kOther{line(1, "1703", 3, "4:00.10"), line(2, "1701", 1, "4:00.20"), line(3, "1702", 2, "4:00.30"),
                   line(4, "1704", 4, "4:00.40"), line(5, "1705", 5, "4:00.50")};
// Heat 2 with its start corrected on the photo: every time 0.04 s later.
const Lines kLater{line(1, "7002", 2, "4:01.14"), line(2, "7001", 1, "4:02.24"), line(3, "7003", 3, "4:03.34"),
                   line(4, "7004", 4, "4:04.44")};
// A long race without positions: its lines give neither number nor lane.
const Lines kNameless{line(1, "", 0, "4:01.10"), line(2, "", 0, "4:02.20"), line(3, "", 0, "4:03.30"), line(4, "", 0, "4:04.40")};
// Another such race with two runners out, and the first three places of a third, each 0.65 s after its lines at places
// 1, 3 and 4.
const Lines kNamelessWithTwoOut{line(1, "", 0, "4:01.10"), line(2, "", 0, "4:01.50"), line(3, "", 0, "4:01.80"),
                                line(4, "", 0, "4:02.30"), line(5, "", 0, "4:03.00"), line(0, "", 0, "", kDidNotFinish),
                                line(0, "", 0, "", kDidNotFinish)};
const Lines kNamelessPart{line(1, "", 0, "4:01.75"), line(2, "", 0, "4:02.45"), line(3, "", 0, "4:02.95")};
// A whole ending in two runners out, and another heat's first three sharing two of its times a place further on.
const Lines kNamelessEndingOut{line(1, "", 0, "4:01.10"), line(2, "", 0, "4:01.45"), line(3, "", 0, "4:01.80"),
                               line(4, "", 0, "4:02.30"), line(5, "", 0, "4:03.00"), line(6, "", 0, "4:03.90"),
                               line(0, "", 0, "", kDidNotFinish), line(0, "", 0, "", kDidNotFinish)};
const Lines kNamelessPartOfAnother{line(1, "", 0, "4:01.09"), line(2, "", 0, "4:01.10"), line(3, "", 0, "4:01.45")};
// A whole of eight, and another heat's first three with its two non-starters listed, sharing two of its times a
// place further on.
constexpr int kNotStarted = 3;
const Lines kNamelessEight{line(1, "", 0, "4:01.10"), line(2, "", 0, "4:01.45"), line(3, "", 0, "4:01.80"), line(4, "", 0, "4:02.30"),
                           line(5, "", 0, "4:03.00"), line(6, "", 0, "4:03.50"), line(7, "", 0, "4:04.00"), line(8, "", 0, "4:04.50")};
const Lines kPartWithNonStarters{line(1, "", 0, "4:01.45"), line(2, "", 0, "4:01.80"), line(3, "", 0, "4:02.29"),
                                 line(0, "", 0, "", kNotStarted), line(0, "", 0, "", kNotStarted)};
// Hand times of a heat, and another heat's a tenth later in the same lanes.
const Lines kHand{line(1, "7004", 4, "4:00.2"), line(2, "7005", 5, "4:00.6"), line(3, "7003", 3, "4:01.4"),
                  line(4, "7006", 6, "4:02.6"), line(5, "7002", 2, "4:03.7"), line(6, "7001", 1, "4:04.9")};
const Lines kHandLater{line(1, "1704", 4, "4:00.3"), line(2, "1705", 5, "4:00.7"), line(3, "1703", 3, "4:01.5"),
                       line(4, "1706", 6, "4:02.7"), line(5, "1702", 2, "4:03.8"), line(6, "1701", 1, "4:05.0")};

// Step 1: a start correction is one amount by which at least three lines moved, every line but one at most, in
// the same order of finish; the amount is the copy's times less the earlier copy's.
TEST(CopyEvidence, AStartCorrectionIsOneShiftOfEveryLine)
{
    const struct {
        const char* what;
        Lines earlier;
        Lines copy;
        std::optional<qint64> shift;
    } cases[] = {
        {"every time later by 0.04", first(kWhole, 4), kLater, 40},
        {"every time earlier by 0.04", kLater, first(kWhole, 4), -40},
        {"rounded to the hundredth: 0.04 and 0.05", first(kWhole, 3),
         {line(1, "7002", 2, "4:01.14"), line(2, "7001", 1, "4:02.25"), line(3, "7003", 3, "4:03.34")}, 40},
        {"and one line read again besides", first(kWhole, 4),
         {line(1, "7002", 2, "4:01.14"), line(2, "7001", 1, "4:02.24"), line(3, "7003", 3, "4:03.37"), line(4, "7004", 4, "4:04.44")}, 40},
        {"the same times", kWhole, kWhole, std::nullopt},
        {"two lines only", first(kWhole, 2), first(kLater, 2), std::nullopt},
        {"two of three lines moved", first(kWhole, 3),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.25"), line(3, "7003", 3, "4:03.35")}, std::nullopt},
        {"two of four lines moved otherwise", first(kWhole, 4),
         {line(1, "7002", 2, "4:01.14"), line(2, "7001", 1, "4:02.24"), line(3, "7003", 3, "4:03.60"), line(4, "7004", 4, "4:04.90")},
         std::nullopt},
        {"a second and more", first(kWhole, 3),
         {line(1, "7002", 2, "4:02.10"), line(2, "7001", 1, "4:03.20"), line(3, "7003", 3, "4:04.30")}, std::nullopt},
        // The same lanes 0.1 s faster, but in another order of finish: no shift keeps it.
        {"another order of finish", byPosition(first(kWhole, 3)),
         {line(1, "", 1, "4:02.10"), line(2, "", 2, "4:01.00"), line(3, "", 3, "4:03.20")}, std::nullopt},
        // Lines without a runner pair at their own places, give or take the status lines one copy has more.
        {"lines without positions, a runner out", kNameless,
         {line(1, "", 0, "4:01.14"), line(2, "", 0, "4:02.24"), line(3, "", 0, "4:04.44"), line(0, "", 0, "", kDidNotFinish)}, 40},
        {"lines without positions, each a place further on", kNamelessWithTwoOut, kNamelessPart, std::nullopt},
        // Read to a tenth, a time tells no hundredths to move by.
        {"hand times, every one a tenth later", byPosition(kHand), byPosition(kHandLater), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eif::startShift(eif::copyLines(c.earlier), eif::copyLines(c.copy)), c.shift);
    }
}

// Step 2: each placed line of the shorter copy is shared (its runner with its performance), contradicted, or tells
// neither way; only shared lines weigh.
TEST(CopyEvidence, EachLineIsSharedContradictedOrTellsNeitherWay)
{
    const struct {
        const char* what;
        Lines shorter;
        Lines longer;
        int shared;
        int contradicted;
        int weight;
    } cases[] = {
        {"the same lines", first(kWhole, 3), kWhole, 3, 0, 36},
        {"by position without a time of day a line weighs a quarter", byPosition(first(kWhole, 3)), byPosition(kWhole), 3, 0, 9},
        {"by position without a time of day a hand time weighs nothing", {line(1, "", 2, "4:01.1"), line(2, "", 1, "4:02.2")},
         {line(1, "", 2, "4:01.1"), line(2, "", 1, "4:02.2")}, 2, 0, 0},
        {"a dead heat weighs once", {line(1, "7003", 3, "4:01.10"), line(1, "7004", 4, "4:01.10")},
         {line(1, "7003", 3, "4:01.10"), line(1, "7004", 4, "4:01.10"), line(3, "7001", 1, "4:02.00")}, 2, 0, 12},
        {"another time", first(kWhole, 2), {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.90")}, 1, 1, 12},
        {"read again by two hundredths", first(kWhole, 2), {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.22")}, 1, 0, 12},
        {"read again by five hundredths in three", first(kWhole, 3),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.35")}, 2, 1, 24},
        // A whole saved again as a whole: the one line read again counts, and so does each runner of a dead heat; not
        // in a part, nor in a whole of three.
        {"read again by five hundredths in a whole of four", first(kWhole, 4),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.35"), line(4, "7004", 4, "4:04.40")}, 3,
         0, 48},
        {"by position, read again by five hundredths in a whole of four", byPosition(first(kWhole, 4)),
         byPosition({line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.35"),
                     line(4, "7004", 4, "4:04.40")}),
         3, 0, 12},
        {"by position, two read again by two hundredths in a whole of four", byPosition(first(kWhole, 4)),
         byPosition({line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.22"), line(3, "7003", 3, "4:03.32"),
                     line(4, "7004", 4, "4:04.40")}),
         2, 0, 6},
        {"by position, read again in a part of four against the whole", byPosition(first(kWhole, 4)),
         byPosition({line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.35"),
                     line(4, "7004", 4, "4:04.40"), line(5, "7005", 5, "4:05.50")}),
         3, 0, 9},
        {"by position, read again in a whole of three", byPosition(first(kWhole, 3)),
         byPosition({line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.32")}), 2, 0, 6},
        {"by position, a dead heat in a whole of four saved again",
         byPosition({line(1, "", 2, "4:01.10"), line(1, "", 1, "4:01.10"), line(3, "", 3, "4:03.30"), line(4, "", 4, "4:04.40")}),
         byPosition({line(1, "", 1, "4:01.10"), line(1, "", 2, "4:01.10"), line(3, "", 3, "4:03.30"), line(4, "", 4, "4:04.40")}), 4, 0,
         12},
        {"by position, a dead heat in a part of four against the whole",
         byPosition({line(1, "", 2, "4:01.10"), line(1, "", 1, "4:01.10"), line(3, "", 3, "4:03.30"), line(4, "", 4, "4:04.40")}),
         byPosition({line(1, "", 1, "4:01.10"), line(1, "", 2, "4:01.10"), line(3, "", 3, "4:03.30"), line(4, "", 4, "4:04.40"),
                     line(5, "", 5, "4:05.50")}),
         4, 0, 9},
        {"by position, a dead heat in a whole of three saved again",
         byPosition({line(1, "", 2, "4:01.10"), line(1, "", 1, "4:01.10"), line(3, "", 3, "4:03.30")}),
         byPosition({line(1, "", 1, "4:01.10"), line(1, "", 2, "4:01.10"), line(3, "", 3, "4:03.30")}), 3, 0, 6},
        {"two read again by five hundredths in a whole of four", first(kWhole, 4),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.25"), line(3, "7003", 3, "4:03.35"), line(4, "7004", 4, "4:04.40")}, 2,
         1, 24},
        {"a runner missing", first(kWhole, 3), {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "9", 9, "4:09.00")},
         2, 1, 24},
        {"its line became a status", first(kWhole, 3),
         {line(1, "7002", 2, "4:01.10"), line(0, "7003", 3, "", kDisqualified), line(2, "7001", 1, "4:02.20")}, 2, 0, 24},
        {"one runner corrected", byPosition(first(kWhole, 3)),
         byPosition({line(1, "", 2, "4:01.10"), line(2, "", 1, "4:02.20"), line(3, "", 6, "4:03.30")}), 2, 0, 6},
        {"two runners corrected", byPosition(first(kWhole, 3)),
         byPosition({line(1, "", 2, "4:01.10"), line(2, "", 7, "4:02.20"), line(3, "", 6, "4:03.30")}), 1, 2, 3},
        {"runners read in another order", first(kWhole, 3),
         {line(1, "7002", 2, "4:01.10"), line(2, "7003", 3, "4:02.20"), line(3, "7001", 1, "4:03.30")}, 1, 0, 12},
        // Two unrelated lines that moved by about one amount excuse nothing.
        {"two lines moved alike", first(kWhole, 3),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.80"), line(3, "7003", 3, "4:03.91")}, 1, 2, 12},
        {"hand times exchanged", {line(1, "", 3, "4:01.2"), line(2, "", 5, "4:01.5"), line(3, "", 1, "4:02.0")},
         {line(1, "", 5, "4:01.2"), line(2, "", 3, "4:01.5"), line(3, "", 1, "4:02.0")}, 1, 2, 0},
        // Its winner disqualified: the status line stands for the line it was.
        {"without a runner: by place and time", kNameless, {line(0, "", 0, "", kDisqualified), line(1, "", 0, "4:02.20"),
                                                           line(2, "", 0, "4:03.30"), line(3, "", 0, "4:04.40")},
         3, 0, 9},
        // A part lacks the whole's status lines because it was saved earlier: its lines pair at their own places, one
        // line with one line.
        {"without a runner: another heat's part against a whole ending in status lines", kNamelessPartOfAnother, kNamelessEndingOut, 0, 2,
         0},
        {"without a runner: places 1 and 3 swapped", {line(1, "", 0, "4:01.10"), line(2, "", 2, "4:02.20"), line(3, "", 3, "4:03.30")},
         {line(1, "", 3, "4:01.10"), line(2, "", 2, "4:02.20"), line(3, "", 0, "4:03.30")}, 1, 0, 3},
        {"without a runner: another time at its place", first(kNameless, 2), {line(1, "", 0, "3:58.00"), line(2, "", 0, "4:02.20")}, 1, 1,
         3},
        // A status line of the longer copy moves the lines behind it up, never down.
        {"without a runner: its time a place further on", first(kNameless, 2),
         {line(1, "", 0, "4:00.00"), line(2, "", 0, "4:01.10"), line(3, "", 0, "4:02.20"), line(0, "", 0, "", kDidNotFinish)}, 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::LinesWeighed weighed = eif::weighLines(eif::copyLines(c.shorter), eif::copyLines(c.longer));
        EXPECT_EQ(weighed.shared, c.shared);
        EXPECT_EQ(weighed.contradicted, c.contradicted);
        EXPECT_EQ(weighed.weight, c.weight);
    }
}

// A shared line weighs what it can tell apart: a competitor number names one heat's athlete, and a time of day in
// both files tells heats apart; a lane, a position or a place alone agrees between two heats by chance, the more often
// the coarser the time. Counted as the fewest first places of a heat that show its whole to be that race.
TEST(CopyEvidence, ALineWeighsWhatItCanTellApart)
{
    const std::vector<const char*> tenths{"10.3", "10.4", "10.5", "10.6", "10.7", "10.8", "10.9", "11.0"};
    const std::vector<const char*> hundredths{"10.31", "10.42", "10.53", "10.64", "10.75", "10.86", "10.97", "11.08"};
    const std::vector<const char*> thousandths{"10.310", "10.420", "10.530", "10.640", "10.750", "10.860", "10.970", "11.080"};
    const struct {
        const char* what;
        const std::vector<const char*>& earlierTimes;
        const std::vector<const char*>& times;
        bool numbers;
        bool lanes;
        eif::HeaderTimes earlierHeader;
        eif::HeaderTimes header;
        std::size_t lines;  // 0: no count of them
        // Why their time of day tells no heats apart (timeOfDayUntold); none: it tells.
        std::optional<eif::CopyWeighing::TimesOfDay> untold = std::nullopt;
    } cases[] = {
        {"numbers, hundredths", hundredths, hundredths, true, true, {}, {}, 1},
        {"numbers, hand times", tenths, tenths, true, true, {}, {}, 2},
        {"lanes, hundredths", hundredths, hundredths, false, true, {}, {}, 4},
        {"lanes, thousandths", thousandths, thousandths, false, true, {}, {}, 3},
        {"lanes, hand times", tenths, tenths, false, true, {}, {}, 0},
        {"lanes, thousandths against hundredths", thousandths, hundredths, false, true, {}, {}, 4},
        {"lanes, hundredths, start times", hundredths, hundredths, false, true, lynx("12:00:00.1234"), lynx("12:00:00.1234"), 2},
        {"lanes, hundredths, a start time in one file", hundredths, hundredths, false, true, lynx("12:00:00.1234"), {}, 4},
        {"lanes, hundredths, race times", hundredths, hundredths, false, true, raceAt("12:00:12"), raceAt("12:00:12"), 2},
        {"lanes, hand times, race times", tenths, tenths, false, true, raceAt("12:00:12"), raceAt("12:00:12"), 4},
        {"lanes, hundredths, race times another heat gives too", hundredths, hundredths, false, true, raceAt("12:00:12"),
         raceAt("12:00:12"), 4, eif::CopyWeighing::TimesOfDay::Shared},
        {"lanes, hundredths, start times another heat gives too", hundredths, hundredths, false, true, lynx("12:00:00.1234"),
         lynx("12:00:00.1234"), 4, eif::CopyWeighing::TimesOfDay::Shared},
        // Until another heat keeps a copy at a time of its own, one time for every heat may be any heat's.
        {"lanes, hundredths, race times no other heat's copy shows apart", hundredths, hundredths, false, true, raceAt("12:00:12"),
         raceAt("12:00:12"), 4, eif::CopyWeighing::TimesOfDay::Unshown},
        {"lanes, thousandths, start times no other heat's copy shows apart", thousandths, thousandths, false, true,
         lynx("12:00:00.1234"), lynx("12:00:00.1234"), 3, eif::CopyWeighing::TimesOfDay::Unshown},
        {"lanes, hundredths, start times at a heat's scheduled time", hundredths, hundredths, false, true, lynx("12:10:00.0000"),
         lynx("12:10:00.0000"), 4, eif::CopyWeighing::TimesOfDay::Sent},
        {"lanes, hundredths, race times a clock not set wrote", hundredths, hundredths, false, true, raceAt("00:00:00"),
         raceAt("00:00:00"), 4},
        {"lanes, thousandths, start times a clock not set wrote", thousandths, thousandths, false, true, lynx("00:00:00.0000"),
         lynx("00:00:00.0000"), 3},
        {"numbers, hundredths, race times another heat gives too", hundredths, hundredths, true, true, raceAt("12:00:12"),
         raceAt("12:00:12"), 1, eif::CopyWeighing::TimesOfDay::Shared},
        {"neither number nor lane, hundredths", hundredths, hundredths, false, false, {}, {}, 4},
        {"neither number nor lane, hundredths, start times", hundredths, hundredths, false, false, lynx("12:00:00.1234"),
         lynx("12:00:00.1234"), 2},
    };
    const auto heat = [](const std::vector<const char*>& times, bool numbers, bool lanes) {
        Lines lines;
        for (std::size_t i = 0; i < times.size(); ++i) {
            const QByteArray number = numbers ? QByteArray::number(qulonglong(7001 + i)) : QByteArray();
            lines.push_back(line(int(i) + 1, number.constData(), lanes ? int(i) + 1 : 0, times[i]));
        }
        return lines;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::CopyLines whole = eif::copyLines(heat(c.earlierTimes, c.numbers, c.lanes), c.earlierHeader);
        const Lines copy = heat(c.times, c.numbers, c.lanes);
        std::size_t fewest = 0;
        for (std::size_t places = copy.size(); places > 0; --places) {
            const eif::CopyWeighing weighing = eif::weighCopy(whole, eif::copyLines(first(copy, places), c.header));
            if ((c.untold ? eif::withoutTimeOfDay(weighing, *c.untold) : weighing).evidence == CopyEvidence::SameRace)
                fewest = places;
        }
        EXPECT_EQ(fewest, c.lines);
    }
}

// Lines without a runner pair one with one: by their time near their place, else by their place. Status lines move
// the lines behind them up only where both copies list as many lines, and each such status line stands for a line
// of the other copy left without a partner.
TEST(CopyEvidence, LinesWithoutARunnerPairOneWithOne)
{
    const struct {
        const char* what;
        Lines shorter;
        Lines longer;
        std::size_t same;
        std::size_t changed;
        std::size_t shorterAlone;
        std::size_t longerAlone;
        int becameStatus;
    } cases[] = {
        {"the same lines", kNameless, kNameless, 4, 0, 0, 0, 0},
        {"another time at its place", first(kNameless, 2), {line(1, "", 0, "3:58.00"), line(2, "", 0, "4:02.20")}, 1, 1, 0, 0, 0},
        {"a part against a whole ending in status lines", kNamelessPartOfAnother, kNamelessEndingOut, 0, 3, 0, 3, 0},
        {"a part of that whole", first(kNamelessEndingOut, 3), kNamelessEndingOut, 3, 0, 0, 3, 0},
        {"the winner of a whole disqualified", kNameless,
         {line(0, "", 0, "", kDisqualified), line(1, "", 0, "4:02.20"), line(2, "", 0, "4:03.30"), line(3, "", 0, "4:04.40")}, 3, 0, 0,
         0, 1},
        {"a runner of a whole disqualified, a time behind it read again",
         {line(0, "", 0, "", kDisqualified), line(1, "", 0, "4:01.10"), line(2, "", 0, "4:03.31"), line(3, "", 0, "4:04.40")}, kNameless,
         2, 1, 0, 0, 1},
        {"a runner of a whole out, another listed as not started besides", kNameless,
         {line(0, "", 0, "", kDidNotFinish), line(0, "", 0, "", 3), line(1, "", 0, "4:02.20"), line(2, "", 0, "4:03.30"),
          line(3, "", 0, "4:04.40")},
         3, 0, 0, 0, 1},
        {"another heat's part listing its non-starters", kPartWithNonStarters, kNamelessEight, 0, 3, 0, 5, 0},
        {"another heat's part listing one non-starter", first(kPartWithNonStarters, 4), kNamelessEight, 0, 3, 0, 5, 0},
        {"a runner with a position disqualified", {line(1, "", 0, "4:01.10"), line(2, "", 3, "4:02.20"), line(3, "", 0, "4:03.30")},
         {line(0, "", 3, "", kDisqualified), line(1, "", 0, "4:01.10"), line(2, "", 0, "4:03.30")}, 2, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::NamelessPairs pairs = eif::pairNameless(eif::copyLines(c.shorter), eif::copyLines(c.longer));
        EXPECT_EQ(pairs.same.size(), c.same);
        EXPECT_EQ(pairs.changed.size(), c.changed);
        EXPECT_EQ(pairs.shorterAlone.size(), c.shorterAlone);
        EXPECT_EQ(pairs.longerAlone.size(), c.longerAlone);
        EXPECT_EQ(pairs.becameStatus, c.becameStatus);
    }
}

// Step 3: a shorter copy is the first places read: a faster line of the longer among its places whose runner it
// lacks tells against it, unless it is the one runner found when the photo was read again; after a start
// correction the check is made on the corrected times.
TEST(CopyEvidence, AShorterCopyIsTheFirstPlacesRead)
{
    // Heat 1 by position, and another heat's first three 0.1 s faster in lanes 1, 2 and 4.
    const Lines heat1 = byPosition({line(1, "", 1, "4:00.20"), line(2, "", 2, "4:00.30"), line(3, "", 3, "4:00.35"),
                                    line(4, "", 4, "4:00.40"), line(5, "", 5, "4:00.60")});
    const Lines fasterPart = byPosition({line(1, "", 1, "4:00.10"), line(2, "", 2, "4:00.20"), line(3, "", 4, "4:00.30")});
    const struct {
        const char* what;
        Lines shorter;
        Lines longer;
        std::optional<qint64> shift;  // taken off the shorter copy's times first
        int against;
    } cases[] = {
        {"its first places", first(kWhole, 2), kWhole, std::nullopt, 0},
        {"another heat's first places", first(kOther, 2), kWhole, std::nullopt, 0},
        {"a heat with faster runners than its first places", first(kWhole, 2), kOther, std::nullopt, 2},
        {"a runner found in the middle", {kWhole[0], kWhole[1], kWhole[3], kWhole[4]}, kWhole, std::nullopt, 0},
        {"two runners found", {kWhole[0], kWhole[3], kWhole[4]}, kWhole, std::nullopt, 2},
        {"another heat's first places, their start corrected", fasterPart, heat1, -100, 1},
        {"a runner found among its first places", {line(1, "7002", 2, "4:01.10"), line(2, "7003", 3, "4:03.30"), line(3, "7004", 4, "4:04.40")},
         kWhole, std::nullopt, 0},
        {"a runner found among its first places, another place moved besides",
         {line(1, "7002", 2, "4:01.10"), line(2, "7003", 3, "4:03.30"), line(3, "7005", 5, "4:05.50")}, kWhole, std::nullopt, 1},
        {"without a runner: a faster line at a place the part cannot be", {line(1, "", 0, "4:02.00"), line(3, "", 0, "4:04.00")},
         {line(1, "", 0, "4:02.00"), line(2, "", 0, "4:03.00"), line(3, "", 0, "4:04.00")}, std::nullopt, 1},
        // The runner without a position at place 3 disqualified, the runners at 2 and 4 named by their positions.
        {"without a runner: its line became a status",
         {line(0, "", 0, "", kDisqualified), line(1, "", 1, "4:01.10"), line(2, "", 2, "4:02.20"), line(3, "", 4, "4:04.40")},
         {line(1, "", 1, "4:01.10"), line(2, "", 2, "4:02.20"), line(3, "", 0, "4:03.30"), line(4, "", 4, "4:04.40")}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::CopyLines shorter = eif::copyLines(c.shorter);
        EXPECT_EQ(eif::firstPlacesAgainst(c.shift ? eif::shifted(shorter, *c.shift) : shorter, eif::copyLines(c.longer)), c.against);
    }
    // Weighed whole, that part waits, as heat 1's own first three with their start corrected do: by position, a shift
    // is fitted to the lines and nothing in the file confirms it.
    EXPECT_EQ(eif::copyEvidence(heat1, fasterPart), CopyEvidence::Thin);
    EXPECT_EQ(eif::copyEvidence(heat1, byPosition({line(1, "", 1, "4:00.10"), line(2, "", 2, "4:00.20"), line(3, "", 3, "4:00.25")})),
              CopyEvidence::Thin);
}

// The three steps together: that race again only on shared lines that weigh two and nothing against; copies as
// long as each other are weighed both ways.
TEST(CopyEvidence, ACopyIsThatRaceAgainOnlyOnPositiveEvidence)
{
    const Lines winnerOut{line(0, "7002", 2, "", kDisqualified), line(1, "7001", 1, "4:02.20"), line(2, "7003", 3, "4:03.30"),
                          line(3, "7004", 4, "4:04.40"), line(4, "7005", 5, "4:05.50")};
    const Lines swapped{line(1, "7002", 2, "4:01.10"), line(2, "7003", 3, "4:02.20"), line(3, "7001", 1, "4:03.30"),
                        line(4, "7004", 4, "4:04.40"), line(5, "7005", 5, "4:05.50")};
    const Lines handPart{line(1, "7003", 3, "4:01.2"), line(2, "7005", 5, "4:01.5")};
    const Lines handWhole{line(1, "7003", 3, "4:01.2"), line(2, "7005", 5, "4:01.5"), line(3, "7001", 1, "4:02.0"),
                          line(4, "7002", 2, "4:02.3"), line(5, "7004", 4, "4:02.8")};
    const Lines handHeat1{line(1, "1703", 3, "4:01.2"), line(2, "1705", 5, "4:01.5"), line(3, "1701", 1, "4:02.0"),
                          line(4, "1702", 2, "4:03.1")};
    const Lines dnf{line(0, "7003", 3, "", kDidNotFinish)};
    // Three placed and a runner out, by lanes to the thousandth: a whole of three.
    const Lines threeAndOut{line(1, "", 3, "10.881"), line(2, "", 4, "10.952"), line(3, "", 6, "11.053"), line(0, "", 5, "", kDidNotFinish)};
    const QSet<QString> heat2{q("7001"), q("7002"), q("7003"), q("7004"), q("7005")};
    const QSet<QString> final{q("7002"), q("1703"), q("8001"), q("8002")};
    const struct {
        const char* what;
        Lines earlier;
        Lines lines;
        QSet<QString> starters;  // of the row the earlier copy is on
        CopyEvidence evidence;
        CopyEvidence byPosition;  // the same lines without their numbers (and no starters)
    } cases[] = {
        {"the same copy", kWhole, kWhole, heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"its first places, then the whole", first(kWhole, 2), kWhole, heat2, CopyEvidence::SameRace, CopyEvidence::Thin},
        {"the whole, then its first places", kWhole, first(kWhole, 2), heat2, CopyEvidence::SameRace, CopyEvidence::Thin},
        {"another race", kWhole, kOther, {}, CopyEvidence::Differs, CopyEvidence::Differs},
        {"another race's first places", kWhole, first(kOther, 2), {}, CopyEvidence::Differs, CopyEvidence::Differs},
        {"the winner disqualified", kWhole, winnerOut, heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"two places swapped", kWhole, swapped, heat2, CopyEvidence::SameRace, CopyEvidence::Thin},
        // Without start times a shift tells neither way, by numbers too: the same athletes run in several rounds.
        {"the start corrected", first(kWhole, 4), kLater, heat2, CopyEvidence::Thin, CopyEvidence::Thin},
        {"the start corrected and one time read again", first(kWhole, 4),
         {line(1, "7002", 2, "4:01.14"), line(2, "7001", 1, "4:02.24"), line(3, "7003", 3, "4:03.37"), line(4, "7004", 4, "4:04.44")},
         heat2, CopyEvidence::Differs, CopyEvidence::Differs},
        {"a heat's runners in a final, each 0.50 s faster", kWhole,
         {line(1, "7002", 2, "4:00.60"), line(2, "7001", 1, "4:01.70"), line(3, "7003", 3, "4:02.80"), line(4, "7004", 4, "4:03.90"),
          line(5, "7005", 5, "4:05.00")},
         heat2, CopyEvidence::Thin, CopyEvidence::Thin},
        {"another heat a tenth later in hand times", kHand, kHandLater, {}, CopyEvidence::Differs, CopyEvidence::Differs},
        {"another heat every line 0.47 s later", kWhole,
         {line(1, "1702", 2, "4:01.57"), line(2, "1701", 1, "4:02.67"), line(3, "1703", 3, "4:03.77"), line(4, "1704", 4, "4:04.87"),
          line(5, "1705", 5, "4:05.97")},
         {}, CopyEvidence::Differs, CopyEvidence::Thin},
        {"another heat's first three 0.30 s later", kWhole,
         {line(1, "1702", 2, "4:01.40"), line(2, "1701", 1, "4:02.50"), line(3, "1703", 3, "4:03.61")}, {}, CopyEvidence::Differs,
         CopyEvidence::Thin},
        {"lines without positions, another race's first places", kNamelessWithTwoOut, kNamelessPart, {}, CopyEvidence::Differs,
         CopyEvidence::Differs},
        {"lines without positions, another race's first places sharing two times", kNamelessEndingOut, kNamelessPartOfAnother, {},
         CopyEvidence::Differs, CopyEvidence::Differs},
        {"a runner without a position disqualified, runners with positions around it",
         {line(1, "", 1, "4:01.10"), line(2, "", 2, "4:02.20"), line(3, "", 0, "4:03.30"), line(4, "", 4, "4:04.40"), line(5, "", 5, "4:05.50")},
         {line(0, "", 0, "", kDisqualified), line(1, "", 1, "4:01.10"), line(2, "", 2, "4:02.20"), line(3, "", 4, "4:04.40"),
          line(4, "", 5, "4:05.50")},
         {}, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"places 1 and 3 swapped, the runner at 1 without a position",
         {line(1, "", 0, "4:01.10"), line(2, "", 2, "4:02.20"), line(3, "", 3, "4:03.30"), line(4, "", 4, "4:04.40")},
         {line(1, "", 3, "4:01.10"), line(2, "", 2, "4:02.20"), line(3, "", 0, "4:03.30"), line(4, "", 4, "4:04.40")}, {},
         CopyEvidence::Thin, CopyEvidence::Thin},
        {"its first places, then the whole with a runner found among them",
         {line(1, "7002", 2, "4:01.10"), line(2, "7003", 3, "4:03.30"), line(3, "7004", 4, "4:04.40")}, kWhole, heat2,
         CopyEvidence::SameRace, CopyEvidence::Thin},
        {"a disqualification and a time read again by 0.03", first(kWhole, 4),
         {line(1, "7002", 2, "4:01.10"), line(0, "7001", 1, "", kDisqualified), line(2, "7003", 3, "4:03.33"),
          line(3, "7004", 4, "4:04.40")},
         heat2, CopyEvidence::SameRace, CopyEvidence::Thin},
        // A whole of five saved again as a whole: its line read again counts beside the three it shares.
        {"a disqualification and a time read again by 0.03 in five", kWhole,
         {line(1, "7002", 2, "4:01.10"), line(0, "7001", 1, "", kDisqualified), line(2, "7003", 3, "4:03.33"),
          line(3, "7004", 4, "4:04.40"), line(4, "7005", 5, "4:05.50")},
         heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"a runner found in the middle", {kWhole[0], kWhole[1], kWhole[3], kWhole[4]}, kWhole, heat2, CopyEvidence::SameRace,
         CopyEvidence::SameRace},
        {"three placed and a runner out, saved again", threeAndOut, threeAndOut, {}, CopyEvidence::SameRace, CopyEvidence::SameRace},
        // The runner out is no fourth line: the line read again does not count, and two lanes to the thousandth are too few.
        {"three placed and a runner out, saved again with a time read again", threeAndOut,
         {line(1, "", 3, "10.881"), line(2, "", 4, "10.962"), line(3, "", 6, "11.053"), line(0, "", 5, "", kDidNotFinish)}, {},
         CopyEvidence::Thin, CopyEvidence::Thin},
        {"its first two places with the start corrected", first(kWhole, 2), kLater, heat2, CopyEvidence::Differs, CopyEvidence::Differs},
        {"one time read again by 0.05 in a part", first(kWhole, 3),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.35")}, heat2, CopyEvidence::Differs,
         CopyEvidence::Differs},
        {"the first place, then the whole", first(kWhole, 1), kWhole, heat2, CopyEvidence::SameRace, CopyEvidence::Thin},
        {"the first place, then a slower race", first(kOther, 1), kWhole, {}, CopyEvidence::Differs, CopyEvidence::Differs},
        {"hand times, then the whole", handPart, handWhole, heat2, CopyEvidence::SameRace, CopyEvidence::Thin},
        {"hand times, then another heat with them", handPart, handHeat1, {}, CopyEvidence::Differs, CopyEvidence::Thin},
        {"a number corrected to one who is not a starter", first(kWhole, 4),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7009", 3, "4:03.30"), line(4, "7004", 4, "4:04.40")},
         heat2, CopyEvidence::Differs, CopyEvidence::SameRace},
        // The earlier copy holds that number at that line too: it tells nothing against it.
        {"a number that is not a starter, its time read again",
         {line(1, "7002", 2, "4:01.10"), line(2, "9503", 0, "4:02.20"), line(3, "7003", 3, "4:03.30")},
         {line(1, "7002", 2, "4:01.10"), line(2, "9503", 0, "4:02.218"), line(3, "7003", 3, "4:03.30")}, heat2, CopyEvidence::SameRace,
         CopyEvidence::Thin},
        {"the final's winner, then a heat with that winner", {line(1, "7002", 2, "4:01.10")},
         {line(1, "7002", 2, "4:01.10"), line(2, "1701", 1, "4:02.20"), line(3, "1702", 3, "4:03.30")}, final, CopyEvidence::Differs,
         CopyEvidence::Thin},
        {"a status line, then the whole", dnf, kWhole, heat2, CopyEvidence::Thin, CopyEvidence::Thin},
        {"places without times", {line(1, "7002", 2, ""), line(2, "7001", 1, "")}, {line(1, "7002", 2, ""), line(2, "7001", 1, "")},
         heat2, CopyEvidence::Thin, CopyEvidence::Thin},
        {"no earlier lines", {}, kWhole, heat2, CopyEvidence::Thin, CopyEvidence::Thin},
        // A part lists fewer runners than the whole: its non-starters moved nobody up.
        {"lines without positions, another heat's part listing its non-starters", kNamelessEight, kPartWithNonStarters, {},
         CopyEvidence::Differs, CopyEvidence::Differs},
        {"lines without positions, another heat's part listing its non-starters, then a whole", kPartWithNonStarters, kNamelessEight,
         {}, CopyEvidence::Differs, CopyEvidence::Differs},
        {"lines without positions, another heat's part listing one non-starter", kNamelessEight, first(kPartWithNonStarters, 4), {},
         CopyEvidence::Differs, CopyEvidence::Differs},
        {"lines without positions, its own part listing its non-starters", kNamelessEight,
         {line(1, "", 0, "4:01.10"), line(2, "", 0, "4:01.45"), line(3, "", 0, "4:01.80"), line(0, "", 0, "", kNotStarted)}, {},
         CopyEvidence::Thin, CopyEvidence::Thin},
        {"lines without positions, its own first four listing its non-starters", kNamelessEight,
         {line(1, "", 0, "4:01.10"), line(2, "", 0, "4:01.45"), line(3, "", 0, "4:01.80"), line(4, "", 0, "4:02.30"),
          line(0, "", 0, "", kNotStarted)},
         {}, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"lines without positions, its whole saved again with a runner out and a non-starter listed", kNamelessEight,
         {line(1, "", 0, "4:01.10"), line(2, "", 0, "4:01.45"), line(3, "", 0, "4:01.80"), line(4, "", 0, "4:03.00"),
          line(5, "", 0, "4:03.50"), line(6, "", 0, "4:04.00"), line(7, "", 0, "4:04.50"), line(0, "", 0, "", kDidNotFinish),
          line(0, "", 0, "", kNotStarted)},
         {}, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"lines without positions re-saved with the start corrected and a runner out", kNameless,
         {line(1, "", 0, "4:01.14"), line(2, "", 0, "4:02.24"), line(3, "", 0, "4:04.44"), line(0, "", 0, "", kDidNotFinish)}, {},
         CopyEvidence::Thin, CopyEvidence::Thin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eif::copyEvidence(c.earlier, c.lines, c.starters), c.evidence);
        EXPECT_EQ(eif::copyEvidence(byPosition(c.earlier), byPosition(c.lines)), c.byPosition) << "by position";
    }
}

// A Finish Lynx start time only says no; the same file posted again is that race again whatever keys its stored
// lines were given since.
TEST(CopyEvidence, AStartTimeOnlySaysNoAndTheSameFileIsThatRaceAgain)
{
    const eif::CopyLines whole = eif::copyLines(first(kWhole, 4), lynx("12:00:00.1234"));
    const struct {
        const char* what;
        Lines lines;
        const char* start;
        CopyEvidence evidence;
    } cases[] = {
        {"saved again with its start time", first(kWhole, 4), "12:00:00.1234", CopyEvidence::SameRace},
        {"another start two seconds later", first(kWhole, 4), "12:00:02.1234", CopyEvidence::Differs},
        {"another start a tenth later", first(kWhole, 4), "12:00:00.2234", CopyEvidence::Differs},
        {"the start corrected, its time moved against the lines", kLater, "12:00:00.0834", CopyEvidence::SameRace},
        {"the start corrected, its time moved with the lines", kLater, "12:00:00.1634", CopyEvidence::SameRace},
        {"the lines moved, the start time not", kLater, "12:00:00.1234", CopyEvidence::Thin},
        {"the lines moved, the start time by another amount", kLater, "12:00:00.3234", CopyEvidence::Differs},
        {"another heat of the race in its own file", first(kOther, 4), "12:00:00.1234", CopyEvidence::Differs},
        {"no start time", first(kWhole, 4), "", CopyEvidence::SameRace},
        // Unless both copies give a start time, the moved lines tell neither way, whatever their numbers.
        {"the start corrected, the new copy without a start time", kLater, "", CopyEvidence::Thin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::CopyWeighing weighing = eif::weighCopy(whole, eif::copyLines(c.lines, lynx(c.start)));
        EXPECT_EQ(weighing.evidence, c.evidence);
    }
    // Lines without positions: only the start time confirms their start correction, and the note can say how far
    // they moved while it stood still.
    const Lines namelessLater{line(1, "", 0, "4:01.14"), line(2, "", 0, "4:02.24"), line(3, "", 0, "4:03.34"), line(4, "", 0, "4:04.44")};
    const eif::CopyLines nameless = eif::copyLines(kNameless, lynx("12:00:00.1234"));
    EXPECT_EQ(eif::weighCopy(nameless, eif::copyLines(namelessLater, lynx("12:00:00.0834"))).evidence, CopyEvidence::SameRace);
    const eif::CopyWeighing still = eif::weighCopy(nameless, eif::copyLines(namelessLater, lynx("12:00:00.1234")));
    EXPECT_EQ(still.evidence, CopyEvidence::Thin);
    EXPECT_TRUE(still.startStill);
    EXPECT_FALSE(still.startDiffers);
    EXPECT_EQ(still.unconfirmedShift, 40);
    // A start corrected across midnight moved its start time by as much as its lines.
    EXPECT_EQ(eif::weighCopy(eif::copyLines(first(kWhole, 4), lynx("23:59:59.9800")), eif::copyLines(kLater, lynx("00:00:00.0200"))).evidence,
              CopyEvidence::SameRace);
    const eif::CopyWeighing unconfirmed = eif::weighCopy(eif::copyLines(kNameless), eif::copyLines(namelessLater));
    EXPECT_EQ(unconfirmed.evidence, CopyEvidence::Thin);
    EXPECT_FALSE(unconfirmed.startStill);
    EXPECT_EQ(unconfirmed.unconfirmedShift, 40);

    // The same file posted again, a number in it that names none of the row's starters.
    const Lines nobody{line(1, "9503", 3, "20.595"), line(2, "7001", 1, "20.70")};
    const QSet<QString> starters{q("7001"), q("7002")};
    EXPECT_TRUE(eif::weighCopy(eif::copyLines(nobody, {}, q("90|mark")), eif::copyLines(nobody, {}, q("90|mark")), starters).sameFile);

    // A race of a meeting copied from another database: its lines keep keys, not what the file said of them.
    Lines copied = first(kWhole, 4);
    for (eif::KeyedLine& keyed : copied) {
        keyed.key = 9000 + keyed.place;
        keyed.facts.reset();
    }
    const eif::CopyWeighing again =
        eif::weighCopy(eif::copyLines(copied, {}, q("300|mark")), eif::copyLines(first(kWhole, 4), {}, q("300|mark")));
    EXPECT_EQ(again.evidence, CopyEvidence::SameRace);
    EXPECT_TRUE(again.sameFile);
    EXPECT_NE(eif::weighCopy(eif::copyLines(copied, {}, q("300|mark")), eif::copyLines(first(kWhole, 4), {}, q("301|mark"))).evidence,
              CopyEvidence::SameRace);
    EXPECT_NE(eif::weighCopy(eif::copyLines(copied, {}, q("300|mark")), eif::copyLines(kLater, {}, q("300|mark"))).evidence,
              CopyEvidence::SameRace);
}

// A Time-Tronics or SprintTimer race time only says no, as a start time does: two copies whose race times are more
// than a second apart are never one race; the same time proves nothing, nor does a header without a time.
TEST(CopyEvidence, ARaceTimeOnlySaysNo)
{
    const Lines heat1 = byPosition(first(kOther, 4));
    // Another heat's first two places in heat 1's first two lanes with its times: only their race times tell them apart.
    const Lines heat2Sharing = byPosition(first(kOther, 2));
    const struct {
        const char* what;
        Lines earlier;
        const char* earlierTime;
        Lines copy;
        const char* time;
        CopyEvidence evidence;
        bool timeDiffers;
    } cases[] = {
        {"saved again with its race time", heat1, "12:00:12", heat1, "12:00:12", CopyEvidence::SameRace, false},
        {"a second apart", heat1, "12:00:12", heat1, "12:00:13", CopyEvidence::SameRace, false},
        {"another heat's first two places at its race time", heat1, "12:00:12", heat2Sharing, "12:07:40", CopyEvidence::Differs, true},
        {"another heat with the same race time", heat1, "12:00:12", heat2Sharing, "12:00:12", CopyEvidence::SameRace, false},
        {"another heat, one header without a time", heat1, "12:00:12", heat2Sharing, "", CopyEvidence::Thin, false},
        {"its own lines two seconds apart", heat1, "12:00:12", heat1, "12:00:14", CopyEvidence::Differs, true},
        {"saved again across midnight", heat1, "23:59:59", heat1, "00:00:00", CopyEvidence::SameRace, false},
        {"two seconds apart across midnight", heat1, "23:59:59", heat1, "00:00:01", CopyEvidence::Differs, true},
        {"another race at the same time", heat1, "12:00:12", byPosition(first(kWhole, 4)), "12:00:12", CopyEvidence::Differs, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::CopyWeighing weighing =
            eif::weighCopy(eif::copyLines(c.earlier, raceAt(c.earlierTime)), eif::copyLines(c.copy, raceAt(c.time)));
        EXPECT_EQ(weighing.evidence, c.evidence);
        EXPECT_EQ(weighing.raceTimeDiffers, c.timeDiffers);
    }
    // The header's time of day as the info keeps it: a Finish Lynx file's start time, any other file's race time.
    const struct {
        const char* fileName;
        const char* info;
        const char* start;
        const char* race;
    } headers[] = {
        {"006-1-01.lif", "2#6.1#1500m#M19#4#12:00:05.1234#", "12:00:05.1234", ""},
        {"6.1 1500m M19.txt", "2#6.1#1500m#M19#4#12:00:12#+1.2", "", "12:00:12"},
        {"6.1 1500m M19.txt", "2#6.1#1500m#M19#4##", "", ""},
        {"6.1 1500m M19.txt", "2#6.1#1500m#M19#4#ay 2026 1#", "", ""},
    };
    for (const auto& h : headers) {
        SCOPED_TRACE(h.info);
        const eif::HeaderTimes times = eif::headerTimes(q(h.fileName), q(h.info));
        EXPECT_EQ(times.start, q(h.start));
        EXPECT_EQ(times.race, q(h.race));
    }
}

// The digests of two copies tell the same file as sameFile does, whether their lines keep their facts or not, and
// cannot tell where a copy keeps them only in part.
TEST(CopyEvidence, TheSameFileIsToldByItsDigest)
{
    const auto withoutFacts = [](Lines lines) {
        for (eif::KeyedLine& keyed : lines) {
            keyed.key = 9000 + keyed.place;
            keyed.facts.reset();
        }
        return lines;
    };
    Lines partly = first(kWhole, 4);
    partly[1].facts.reset();
    const Lines otherLane{line(1, "7002", 3, "4:01.10"), kWhole[1], kWhole[2], kWhole[3]};
    const struct {
        const char* what;
        Lines earlier;
        Lines copy;
        const char* mark;
        std::optional<bool> same;
    } cases[] = {
        {"the same lines", first(kWhole, 4), first(kWhole, 4), "300|mark", true},
        {"another size or info", first(kWhole, 4), first(kWhole, 4), "301|mark", false},
        {"another lane", first(kWhole, 4), otherLane, "300|mark", false},
        {"a line read again", first(kWhole, 4), first(kLater, 4), "300|mark", false},
        {"stored without the file's facts", withoutFacts(first(kWhole, 4)), first(kWhole, 4), "300|mark", true},
        {"without facts, another lane", withoutFacts(first(kWhole, 4)), otherLane, "300|mark", true},
        {"no line timed", {line(0, "7002", 2, "", kDidNotFinish)}, {line(0, "7002", 2, "", kDidNotFinish)}, "300|mark", false},
        {"facts kept in part", partly, first(kWhole, 4), "300|mark", std::nullopt},
        // Stored, a copy's lines are read back by place, its status lines first; the file gives them in its order.
        {"a status line after the placed lines, read back by place", {line(0, "7003", 3, "", kDidNotFinish), kWhole[0], kWhole[1]},
         {kWhole[0], kWhole[1], line(0, "7003", 3, "", kDidNotFinish)}, "300|mark", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::CopyLines earlier = eif::copyLines(c.earlier, {}, q("300|mark"));
        const eif::CopyLines copy = eif::copyLines(c.copy, {}, q(c.mark));
        EXPECT_EQ(eif::FileDigest::of(earlier).sameFile(eif::FileDigest::of(copy)), c.same);
        if (c.same)
            EXPECT_EQ(eif::sameFile(earlier, copy), *c.same);
    }
}

// A competitor who also starts in another round of the event may finish there in the same time: where a file gives
// no start time their line weighs less than a lane, and two such lines never make another round's race.
TEST(CopyEvidence, ACompetitorWhoStartsInAnotherRoundWeighsLessThanALane)
{
    // Heat 2's winner 7002 and second 7001 run the final besides; the final's winner with heat 2's winning time to the
    // hundredth and its second 0.01 s after 7001's heat time.
    const Lines final{line(1, "7002", 4, "4:01.10"), line(2, "7001", 5, "4:02.21"), line(3, "1703", 3, "4:02.50"),
                      line(4, "1701", 6, "4:03.00")};
    const QSet<QString> finalists{q("7002"), q("7001"), q("1703"), q("1701")};
    const QSet<QString> heat2{q("7001"), q("7002"), q("7003"), q("7004"), q("7005")};
    const QSet<QString> heat1{q("1701"), q("1702"), q("1703"), q("1704"), q("1705")};
    const struct {
        const char* what;
        Lines earlier;
        const char* earlierStart;
        Lines copy;
        const char* start;
        QSet<QString> starters;     // of the row the earlier copy is on
        QSet<QString> otherRounds;  // the starters of the event's other rows
        CopyEvidence evidence;
    } cases[] = {
        {"heat 2's first two under the final's name", final, "", first(kWhole, 2), "", finalists, heat1 + heat2, CopyEvidence::Thin},
        {"the final's first two under heat 2's name", kWhole, "", first(final, 2), "", heat2, finalists, CopyEvidence::Thin},
        {"heat 2's first two, its athletes not known in another round", final, "", first(kWhole, 2), "", finalists, {},
         CopyEvidence::SameRace},
        {"heat 2's first two, one file with a start time", final, "12:30:00.1234", first(kWhole, 2), "", finalists, heat1 + heat2,
         CopyEvidence::Thin},
        {"heat 2's first two, both files with start times", final, "12:30:00.1234", first(kWhole, 2), "12:00:00.1234", finalists,
         heat1 + heat2, CopyEvidence::Differs},
        // The heat's own re-saves: a part of two waits, four lines follow, and start times weigh numbers in full.
        {"heat 2's own first two again", kWhole, "", first(kWhole, 2), "", heat2, finalists, CopyEvidence::Thin},
        {"heat 2's own first four again", kWhole, "", first(kWhole, 4), "", heat2, finalists, CopyEvidence::SameRace},
        {"heat 2's own first two again with their start time", kWhole, "12:00:00.1234", first(kWhole, 2), "12:00:00.1234", heat2,
         finalists, CopyEvidence::SameRace},
        {"heat 2's own first two again, its third not in the final", kWhole, "", first(kWhole, 3), "", heat2, finalists,
         CopyEvidence::SameRace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eif::weighCopy(eif::copyLines(c.earlier, lynx(c.earlierStart)), eif::copyLines(c.copy, lynx(c.start)), c.starters,
                                 c.otherRounds)
                      .evidence,
                  c.evidence);
    }
}

// A model of a meeting's seeded 100 m: two heats of eight and a final of the first four of each, the files without a
// start time. Each athlete runs near their own level in both rounds, so that a heat's first two may finish the final
// in the same times. Counted over heat and final pairs: a heat's first two under the final's name against the
// final's whole, and the final's first two against the heat's whole, taken for that race.
struct RoundsModel {
    int pairs = 0;
    int heatPartsTaken = 0;
    int finalPartsTaken = 0;
};

RoundsModel modelRounds(int meetings, bool knowsOtherRounds)
{
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> level(10.30, 11.10);
    std::normal_distribution<double> form(0.0, 0.08);
    const auto hundredths = [](double seconds) { return QString::number(std::round(seconds * 100.0) / 100.0, 'f', 2); };
    struct Run {
        QString number;
        double time;
    };
    const auto lines = [&](std::vector<Run> runs) {
        std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.time < b.time; });
        Lines result;
        for (std::size_t i = 0; i < runs.size(); ++i)
            result.push_back(line(int(i) + 1, runs[i].number.toLatin1().constData(), int(i) + 1, hundredths(runs[i].time).toLatin1().constData()));
        return result;
    };
    RoundsModel model;
    for (int meeting = 0; meeting < meetings; ++meeting) {
        std::vector<std::pair<QString, double>> athletes;
        for (int i = 0; i < 16; ++i)
            athletes.emplace_back(QString::number(100 + i), level(random));
        // Seeded: the fastest in alternate heats.
        std::sort(athletes.begin(), athletes.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        std::vector<Run> heats[2];
        for (int i = 0; i < 16; ++i)
            heats[i % 2].push_back({athletes[std::size_t(i)].first, athletes[std::size_t(i)].second + form(random)});
        Lines heatLines[2];
        QSet<QString> heatStarters[2];
        std::vector<Run> finalRuns;
        for (int h = 0; h < 2; ++h) {
            heatLines[h] = lines(heats[h]);
            for (const Run& run : heats[h])
                heatStarters[h].insert(run.number);
        }
        QSet<QString> finalists;
        for (int h = 0; h < 2; ++h) {
            for (std::size_t place = 0; place < 4; ++place) {
                const QString number = heatLines[h][place].facts->file.number;
                const auto athlete = std::find_if(athletes.begin(), athletes.end(), [&](const auto& a) { return a.first == number; });
                finalRuns.push_back({number, athlete->second + form(random)});
                finalists.insert(number);
            }
        }
        const Lines finalLines = lines(finalRuns);
        for (int h = 0; h < 2; ++h) {
            ++model.pairs;
            const QSet<QString> heatOthers = knowsOtherRounds ? finalists + heatStarters[1 - h] : QSet<QString>{};
            const QSet<QString> finalOthers = knowsOtherRounds ? heatStarters[0] + heatStarters[1] : QSet<QString>{};
            if (eif::copyEvidence(finalLines, first(heatLines[h], 2), finalists, finalOthers) == CopyEvidence::SameRace)
                ++model.heatPartsTaken;
            if (eif::copyEvidence(heatLines[h], first(finalLines, 2), heatStarters[h], heatOthers) == CopyEvidence::SameRace)
                ++model.finalPartsTaken;
        }
    }
    return model;
}

TEST(CopyEvidence, NoTwoLinePartOfAnotherRoundIsTakenForARace)
{
    // Weighed as four lanes, a number makes another round's part that race now and then; weighed as less than a
    // lane where it starts in another round, never.
    const RoundsModel before = modelRounds(5000, false);
    EXPECT_GT(before.heatPartsTaken + before.finalPartsTaken, 0);
    const RoundsModel model = modelRounds(50000, true);
    EXPECT_EQ(model.pairs, 100000);
    EXPECT_EQ(model.heatPartsTaken, 0);
    EXPECT_EQ(model.finalPartsTaken, 0);
    RecordProperty("heatPartsTakenBefore", before.heatPartsTaken);
    RecordProperty("finalPartsTakenBefore", before.finalPartsTaken);
    RecordProperty("pairsBefore", before.pairs);
}

// A model of a meeting's seeded heats, each athlete (or relay team) near their own level: 100 m heats of eight, the
// four fastest of each drawn into lanes 3 to 6 and the others into the outer lanes, and small heats of three to six
// (the middle lanes first); relays of four teams in lanes 3 to 6; or 1500 m heats of twelve run at each heat's own pace
// from start positions drawn at random. A heat's files give its first two places, its first three or its whole, in
// hand times (tenths), hundredths or thousandths, by lanes or positions, by competitor numbers, or by neither (a long
// race without positions), each with the time of day its header gives: none, its own (heats start minutes apart), one
// for every heat (the scheduled time the timing system was sent: every heat's, or the first heat's where the heats are
// scheduled apart), one time no heat is scheduled at, that of a clock not set, each heat's own scheduled time (a file
// under another heat's name at that heat's: the timing system not switched to the next heat writes the time of the heat
// it is still set to), or its own for one heat and the first heat's scheduled time for the others. The heats are one
// round of their event, with another round's files kept (each at its round's first scheduled time) or not; or each race
// is alone in its round (a lone heat and the final). Where a heat's slowest did not finish, its whole lists them as
// status lines after its placed lines.
enum class Race { Sprint, Long, Relay };
enum class Runners { Lanes, Numbers, Places };
enum class Resolution { Tenths, Hundredths, Thousandths };
enum class HeaderTime { None, Own, Shared, FirstScheduled, Unmarked, ClockNotSet, OwnScheduled, OneOwn };
enum class Rounds { One, AnotherKeeps, Lone };

struct HeatFiles {
    int heats = 2;
    Race race = Race::Sprint;
    Runners runners = Runners::Lanes;
    HeaderTime header = HeaderTime::None;
    Resolution resolution = Resolution::Hundredths;
    int size = 0;  // runners or teams of a heat; 0: eight in a sprint, twelve in a long race, four relay teams
    int out = 0;   // the last of each heat who did not finish
    Rounds rounds = Rounds::One;
};

int sizeOf(const HeatFiles& files)
{
    return files.size > 0 ? files.size : files.race == Race::Long ? 12 : files.race == Race::Relay ? 4 : 8;
}

// The time the first heat of the event is scheduled at, and every heat where one time is written for each of them.
constexpr int kScheduled = 12 * 3600 + 30 * 60;
// A time of day no heat is scheduled at.
constexpr int kUnmarked = 12 * 3600 + 12;
// The time the first heat of the event's other round is scheduled at, and every file of that round.
constexpr int kOtherRound = 10 * 3600;

// The time a heat is scheduled at (thousandths): heats scheduled apart start ten minutes after each other.
qint64 scheduledAt(std::size_t heat, const HeatFiles& files)
{
    return (kScheduled + (files.header == HeaderTime::Shared ? 0 : qint64(heat) * 600)) * 1000;
}

// The time of day in the header of heat k's files under heat j's name (seconds; none: the header gives none);
// starts: the heat's own start, as a time of day.
std::optional<int> headerSeconds(std::size_t k, std::size_t j, const HeatFiles& files, int start)
{
    switch (files.header) {
    case HeaderTime::None:
        return std::nullopt;
    case HeaderTime::Own:
        return start;
    case HeaderTime::Unmarked:
        return kUnmarked;
    case HeaderTime::ClockNotSet:
        return 0;
    case HeaderTime::OwnScheduled:
        return int(scheduledAt(j, files) / 1000);
    case HeaderTime::OneOwn:
        return k == std::size_t(files.heats - 1) ? start : kScheduled;
    case HeaderTime::Shared:
    case HeaderTime::FirstScheduled:
        break;
    }
    return kScheduled;
}

// What the event says of the times of day around heat j (the heat a copy's name gives) with heat k's part under its
// name: the other heats keep their files, each with its own header (times; none where a header gives none), and
// another round's each at its round's first scheduled time; every heat is scheduled, the other round's too.
eif::TimesAround timesAroundOf(const std::vector<std::optional<qint64>>& times, std::size_t k, std::size_t j, const HeatFiles& files)
{
    eif::TimesAround around;
    for (std::size_t i = 0; i < times.size(); ++i) {
        around.scheduled.push_back(scheduledAt(i, files));
        if (files.rounds == Rounds::AnotherKeeps) {
            around.scheduled.push_back((kOtherRound + qint64(i) * 600) * 1000);
            around.keptInOtherRounds.push_back(qint64(kOtherRound) * 1000);
        }
        if (i != j && i != k && times[i])
            (files.rounds == Rounds::Lone ? around.keptInOtherRounds : around.keptInRound).push_back(*times[i]);
    }
    around.aloneInRound = files.rounds == Rounds::Lone;
    return around;
}

// A runner's line as the heat's files give it: the time in thousandths, rounded up to the files' resolution.
struct Finish {
    QString number;
    int lane = 0;
    qint64 time = 0;
};
using Heat = std::vector<Finish>;  // in order of finish

qint64 unitOf(Resolution resolution)
{
    return resolution == Resolution::Tenths ? 100 : resolution == Resolution::Hundredths ? 10 : 1;
}

// The heats of one meeting.
std::vector<Heat> seededHeats(std::mt19937& random, const HeatFiles& files)
{
    const bool inLanes = files.race != Race::Long;
    const int size = sizeOf(files);
    const double fastest = files.race == Race::Sprint ? 10.30 : files.race == Race::Relay ? 40.50 : 225.0;
    const double slowest = files.race == Race::Sprint ? 11.10 : files.race == Race::Relay ? 44.00 : 250.0;
    std::uniform_real_distribution<double> level(fastest, slowest);
    std::normal_distribution<double> form(0.0, files.race == Race::Sprint ? 0.08 : files.race == Race::Relay ? 0.25 : 1.5);
    // A long race is run at the pace its heat makes: its runners finish together.
    std::normal_distribution<double> pace(0.0, 3.0);
    std::vector<double> levels(std::size_t(files.heats * size));
    for (double& own : levels)
        own = level(random);
    std::sort(levels.begin(), levels.end());
    const qint64 unit = unitOf(files.resolution);
    std::vector<Heat> heats;
    for (int h = 0; h < files.heats; ++h) {
        std::vector<int> lanes;
        if (inLanes) {
            // The fastest four in the middle lanes, the others outside them.
            std::vector<int> inner{3, 4, 5, 6};
            inner.resize(std::size_t(std::min(size, 4)));
            std::vector<int> outer = size >= 8 ? std::vector<int>{1, 2, 7, 8} : std::vector<int>{2, 7, 1, 8};
            outer.resize(std::size_t(std::max(size - 4, 0)));
            std::shuffle(inner.begin(), inner.end(), random);
            std::shuffle(outer.begin(), outer.end(), random);
            lanes = inner;
            lanes.insert(lanes.end(), outer.begin(), outer.end());
        } else {
            for (int position = 1; position <= size; ++position)
                lanes.push_back(position);
            std::shuffle(lanes.begin(), lanes.end(), random);
        }
        const double heatPace = inLanes ? 0.0 : pace(random);
        Heat heat;
        for (int i = 0; i < size; ++i) {
            // Seeded in turn: the fastest in heat 1, the next in heat 2, and so on.
            const int athlete = i * files.heats + h;
            const qint64 time = std::llround((levels[std::size_t(athlete)] + heatPace + form(random)) * 1000.0);
            heat.push_back({QString::number(100 + athlete), lanes[std::size_t(i)], (time + unit - 1) / unit * unit});
        }
        std::stable_sort(heat.begin(), heat.end(), [](const Finish& a, const Finish& b) { return a.time < b.time; });
        heats.push_back(std::move(heat));
    }
    return heats;
}

QString timeText(qint64 time, Resolution resolution)
{
    const int decimals = resolution == Resolution::Tenths ? 1 : resolution == Resolution::Hundredths ? 2 : 3;
    const QString fraction = QString::number(time % 1000 + 1000).mid(1, decimals);
    const qint64 seconds = time / 1000;
    if (seconds < 60)
        return QString::number(seconds) + QLatin1Char('.') + fraction;
    return QString::asprintf("%lld:%02lld.", seconds / 60, seconds % 60) + fraction;
}

// The runners of a heat who finished: all but its last out.
std::size_t placedOf(const Heat& heat, const HeatFiles& files)
{
    return heat.size() - std::min(heat.size(), std::size_t(files.out));
}

// The lines a heat's file of its first places gives: its placed lines, and where it is the whole its status lines too.
std::size_t linesOf(const Heat& heat, std::size_t places, const HeatFiles& files)
{
    return places >= heat.size() ? heat.size() : std::min(places, placedOf(heat, files));
}

// The first places of a heat as its file gives them, with the time of day its header gives (seconds; none: none);
// own: its own clock time, read to the ten-thousandth.
eif::CopyLines copyOf(const Heat& heat, std::size_t places, const HeatFiles& files, std::optional<int> header, bool own = false)
{
    Lines lines;
    for (std::size_t i = 0; i < linesOf(heat, places, files); ++i) {
        const QByteArray number = files.runners == Runners::Numbers ? heat[i].number.toLatin1() : QByteArray();
        const int lane = files.runners == Runners::Places ? 0 : heat[i].lane;
        if (i >= placedOf(heat, files)) {
            lines.push_back(line(0, number.constData(), lane, "", kDidNotFinish));
            continue;
        }
        const QByteArray time = timeText(heat[i].time, files.resolution).toLatin1();
        lines.push_back(line(int(i) + 1, number.constData(), lane, time.constData()));
    }
    eif::HeaderTimes times;
    if (header) {
        const int seconds = *header;
        const QString time = QString::asprintf("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
        // A race in lanes gives its Finish Lynx file's start time, a long race its Time-Tronics file's race time.
        const QString fraction = own ? q(".1234") : q(".0000");
        times = files.race != Race::Long ? eif::HeaderTimes{time + fraction, {}} : eif::HeaderTimes{{}, time};
    }
    return eif::copyLines(lines, times);
}

// Heat k's first places under heat j's name.
eif::CopyLines copyOf(const Heat& heat, std::size_t places, const HeatFiles& files, std::size_t k, std::size_t j, int start)
{
    const bool own = files.header == HeaderTime::Own || (files.header == HeaderTime::OneOwn && k == std::size_t(files.heats - 1));
    return copyOf(heat, places, files, headerSeconds(k, j, files, start), own);
}

// Whether the times of day of two copies tell heat j apart from the event's other heats (timeOfDayUntold), as the
// store asks it: a time of neither tells nothing either way.
bool timesTell(const eif::CopyLines& a, const eif::CopyLines& b, const eif::TimesAround& around)
{
    const auto tells = [&](const eif::CopyLines& copy) { return !copy.timeOfDay() || eif::timeOfDayTellsHeatsApart(*copy.timeOfDay(), around); };
    return tells(a) && tells(b);
}

// Whether the first places of two heats share a placed line (a runner with a time, or a time where lines give no
// runner): without one nothing can show that race, and the model skips the weighing.
bool shareALine(const Heat& a, std::size_t aPlaces, const Heat& b, std::size_t bPlaces, const HeatFiles& files)
{
    const Runners runners = files.runners;
    for (std::size_t i = 0; i < std::min(aPlaces, placedOf(a, files)); ++i)
        for (std::size_t j = 0; j < std::min(bPlaces, placedOf(b, files)); ++j)
            if (a[i].time == b[j].time
                && (runners == Runners::Places || (runners == Runners::Lanes ? a[i].lane == b[j].lane : a[i].number == b[j].number)))
                return true;
    return false;
}

constexpr std::size_t kAllPlaces = 100;

// Another heat's part (its first two or three places) weighed against what a heat holds (its first two, its first
// three or its whole), as a copy under that heat's name is: taken for that race, it goes onto the wrong heat. A heat's
// own first file (the same parts) weighed against what each other heat holds: taken for any one's race, it waits.
// Whole copies likewise, counted apart: they share no more by chance, but a heat may hold its first places only.
struct HeatsCount {
    int pairs = 0;
    int wrongHeats = 0;
    int firstFiles = 0;
    int waits = 0;
    HeatsCount& operator+=(const HeatsCount& other)
    {
        pairs += other.pairs;
        wrongHeats += other.wrongHeats;
        firstFiles += other.firstFiles;
        waits += other.waits;
        return *this;
    }
};
constexpr std::size_t kCopySizes[] = {2, 3, kAllPlaces};
struct HeatsModel {
    // By the size of the copy weighed, then of what the heat holds.
    HeatsCount counts[3][3];
    HeatsCount of(std::size_t copy) const
    {
        HeatsCount sum;
        for (const HeatsCount& count : counts[copy])
            sum += count;
        return sum;
    }
};

HeatsModel modelHeats(int meetings, const HeatFiles& files)
{
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> apart(300, 600);  // seconds between the heats' starts
    HeatsModel model;
    for (int meeting = 0; meeting < meetings; ++meeting) {
        const std::vector<Heat> heats = seededHeats(random, files);
        std::vector<int> starts;
        std::vector<QSet<QString>> starters;
        std::vector<std::optional<qint64>> times;  // the time of day of each heat's files
        for (const Heat& heat : heats) {
            starts.push_back((starts.empty() ? 9 * 3600 : starts.back()) + apart(random));
            starters.emplace_back();
            for (const Finish& finish : heat)
                starters.back().insert(finish.number);
            const std::size_t i = times.size();
            times.push_back(copyOf(heat, 1, files, i, i, starts.back()).timeOfDay());
        }
        // Only where the header gives the name's heat's time does the part under another heat's name differ from the
        // heat's own first file.
        const bool byName = files.header == HeaderTime::OwnScheduled;
        for (std::size_t k = 0; k < heats.size(); ++k) {
            for (std::size_t c = 0; c < std::size(kCopySizes); ++c) {
                const eif::CopyLines own = copyOf(heats[k], kCopySizes[c], files, k, k, starts[k]);
                for (std::size_t h = 0; h < std::size(kCopySizes); ++h) {
                    HeatsCount& count = model.counts[c][h];
                    ++count.firstFiles;
                    bool waits = false;
                    for (std::size_t j = 0; j < heats.size(); ++j) {
                        if (j == k)
                            continue;
                        ++count.pairs;
                        if (!shareALine(heats[j], kCopySizes[h], heats[k], kCopySizes[c], files))
                            continue;
                        const QSet<QString> rowNumbers = files.runners == Runners::Numbers ? starters[j] : QSet<QString>{};
                        const eif::CopyLines held = copyOf(heats[j], kCopySizes[h], files, j, j, starts[j]);
                        const eif::TimesAround around = timesAroundOf(times, k, j, files);
                        const auto taken = [&](const eif::CopyLines& copy) {
                            return weighed(eif::weighCopy(held, copy, rowNumbers), timesTell(held, copy, around)).evidence
                                   == CopyEvidence::SameRace;
                        };
                        const bool ownTaken = taken(own);
                        if (byName ? taken(copyOf(heats[k], kCopySizes[c], files, k, j, starts[k])) : ownTaken)
                            ++count.wrongHeats;
                        waits = waits || ownTaken;
                    }
                    count.waits += waits ? 1 : 0;
                }
            }
        }
    }
    return model;
}

// A heat's own re-saves, each after what the heat holds: its first places again or its whole, as they stand or with
// one time read again as far as a time read again keeps the race (two hundredths; five where both copies have four
// lines or more).
struct Resave {
    const char* what;
    std::size_t held;
    std::size_t copy;
    bool readAgain;
};
constexpr Resave kResaves[] = {
    {"first two, then first three", 2, 3, false},  {"first two, then whole", 2, kAllPlaces, false},
    {"first three, then whole", 3, kAllPlaces, false}, {"whole, then first three", kAllPlaces, 3, false},
    {"whole, then whole", kAllPlaces, kAllPlaces, false},
    {"first two, then first two with a time read again", 2, 2, true},
    {"first two, then first three with a time read again", 2, 3, true},
    {"first two, then whole with a time read again", 2, kAllPlaces, true},
    {"first three, then first three with a time read again", 3, 3, true},
    {"first three, then whole with a time read again", 3, kAllPlaces, true},
    {"whole, then whole with a time read again", kAllPlaces, kAllPlaces, true},
};
constexpr std::size_t kResaveKinds = std::size(kResaves);
constexpr std::size_t kWholeReadAgain = kResaveKinds - 1;

struct ResavesModel {
    int resaves = 0;  // of each kind: one for each heat
    // Before another heat of its round keeps a copy, and after each keeps its own: only then does a heat's own clock time
    // tell it apart (a race alone in its round's at once). Every other time of day (one for every heat, a time the timing
    // system was sent, one nothing marks, a clock not set) never does.
    std::array<int, kResaveKinds> waiting{};
    std::array<int, kResaveKinds> waitingAfterAnother{};
};

ResavesModel modelResaves(int meetings, const HeatFiles& files)
{
    std::mt19937 random(20261218);
    const qint64 unit = unitOf(files.resolution);
    constexpr int kStart = 9 * 3600 + 417;
    // Each heat's own start, seven and a half minutes after the one before.
    const auto startOf = [](std::size_t heat) { return kStart + int(heat) * 450; };
    ResavesModel model;
    for (int meeting = 0; meeting < meetings; ++meeting) {
        const std::vector<Heat> heats = seededHeats(random, files);
        for (std::size_t i = 0; i < heats.size(); ++i) {
            const Heat& heat = heats[i];
            // What the event says of the heat's time of day before another heat of its round keeps a file, and after.
            std::vector<std::optional<qint64>> times(heats.size());
            const eif::TimesAround before = timesAroundOf(times, i, i, files);
            for (std::size_t other = 0; other < heats.size(); ++other)
                times[other] = copyOf(heats[other], 1, files, other, other, startOf(other)).timeOfDay();
            const eif::TimesAround after = timesAroundOf(times, i, i, files);
            ++model.resaves;
            for (std::size_t kind = 0; kind < kResaveKinds; ++kind) {
                const Resave& resave = kResaves[kind];
                Heat again = heat;
                if (resave.readAgain) {
                    const std::size_t lines = std::min(resave.copy, placedOf(heat, files));
                    const bool whole = std::min(linesOf(heat, resave.held, files), linesOf(heat, resave.copy, files)) >= 4;
                    std::uniform_int_distribution<std::size_t> which(0, lines - 1);
                    std::uniform_int_distribution<qint64> by(1, std::max<qint64>(1, (whole ? 50 : 20) / unit));
                    const qint64 moved = by(random) * unit * (random() % 2 == 0 ? 1 : -1);
                    again[which(random)].time += moved;
                    // The places follow the times read.
                    std::stable_sort(again.begin(), again.begin() + std::ptrdiff_t(lines),
                                     [](const Finish& a, const Finish& b) { return a.time < b.time; });
                }
                const eif::CopyLines held = copyOf(heat, resave.held, files, i, i, startOf(i));
                const eif::CopyLines copy = copyOf(again, resave.copy, files, i, i, startOf(i));
                const eif::CopyWeighing weighing = eif::weighCopy(held, copy);
                if (weighed(weighing, timesTell(held, copy, before)).evidence != CopyEvidence::SameRace)
                    ++model.waiting[kind];
                if (weighed(weighing, timesTell(held, copy, after)).evidence != CopyEvidence::SameRace)
                    ++model.waitingAfterAnother[kind];
            }
        }
    }
    return model;
}

// The files of a row of the model, as its tables name them.
QString rowName(const HeatFiles& files)
{
    const char* runners = files.runners == Runners::Numbers ? "numbers"
                          : files.runners == Runners::Places ? "places"
                          : files.race != Race::Long         ? "lanes"
                                                             : "positions";
    const char* resolution = files.resolution == Resolution::Tenths ? "tenths" : files.resolution == Resolution::Hundredths ? "hundredths" : "thousandths";
    const char* header = files.header == HeaderTime::None             ? "no time of day"
                         : files.header == HeaderTime::Own            ? "time of day"
                         : files.header == HeaderTime::Shared         ? "one time of day for every heat"
                         : files.header == HeaderTime::FirstScheduled ? "every file at the first heat's scheduled time"
                         : files.header == HeaderTime::Unmarked       ? "one time nothing marks"
                         : files.header == HeaderTime::OwnScheduled   ? "each at its own scheduled time, misnamed at the name's"
                         : files.header == HeaderTime::OneOwn         ? "one at its own time, the others at the first's scheduled"
                                                                      : "a clock not set";
    QString race = files.race == Race::Relay ? q("relays of %1").arg(sizeOf(files))
                   : files.size > 0          ? q("heats of %1").arg(files.size)
                                             : q("heats");
    if (files.out > 0)
        race += q(" with %1 out").arg(files.out);
    if (files.rounds == Rounds::AnotherKeeps)
        race += q(", another round's files kept");
    else if (files.rounds == Rounds::Lone)
        race += q(" each alone in its round");
    return QString::asprintf("%d %s, %s, %s, %s", files.heats, qPrintable(race), runners, header, resolution);
}

TEST(CopyEvidence, NoPartOfAHeatIsTakenForAnotherHeatsRaceByChance)
{
    // By lanes without a time of day, two lines to the hundredth took another heat's part for a heat's race about 2
    // in 10 000 times; with six heats, a first file waited 1 in 900. With one time of day for every heat, as a timing
    // system writes that it was sent, 18 in 100 000 (two heats) and 79 in 300 000 (six heats). With every file at the
    // first heat's scheduled time, that time told heat 1 apart before heat 2 kept a copy: heat 2's first two places went
    // onto heat 1 2.4 in 10 000 times; one time nothing marks, 2.3 in 10 000 either way. With each heat's file at its
    // own scheduled time, a part under another heat's name at that heat's went onto it as often as without a time of
    // day; a round's shared time was shown to be a heat's own by another round's files. The files where lines
    // by lane or place agree most often, those whose numbers or times of day tell heats apart, and those whose times of
    // day do not: one for every heat, a time the timing system was sent, one nothing marks, another round's files only,
    // and a clock not set. Small heats and relays of four teams, whose wholes share the most, and heats of four with
    // runners out.
    // Each row's wrong heats and waits in its sample: none; where bounded, below 1 in 100 000 (small heats of four, whose
    // wholes now and then share every lane's time).
    const struct {
        HeatFiles files;
        int meetings;
        bool bounded = false;
    } rows[] = {
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths}, 4000},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Thousandths}, 4000},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Tenths}, 300},
        {{6, Race::Long, Runners::Places, HeaderTime::None, Resolution::Hundredths}, 2000},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths}, 10000},
        {{2, Race::Long, Runners::Lanes, HeaderTime::None, Resolution::Hundredths}, 5000},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::Own, Resolution::Hundredths}, 5000},
        {{2, Race::Long, Runners::Lanes, HeaderTime::Own, Resolution::Hundredths}, 5000},
        {{2, Race::Sprint, Runners::Numbers, HeaderTime::None, Resolution::Hundredths}, 5000},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::Shared, Resolution::Hundredths}, 4000},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::Shared, Resolution::Hundredths}, 10000},
        {{2, Race::Long, Runners::Lanes, HeaderTime::Shared, Resolution::Hundredths}, 5000},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::ClockNotSet, Resolution::Hundredths}, 10000},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 4}, 10000, true},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 4}, 60000, true},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 5}, 5000},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 6}, 5000},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Thousandths, 3}, 10000},
        {{6, Race::Relay, Runners::Lanes, HeaderTime::None, Resolution::Hundredths}, 10000},
        {{2, Race::Relay, Runners::Lanes, HeaderTime::None, Resolution::Hundredths}, 20000},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::FirstScheduled, Resolution::Hundredths}, 20000},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::Unmarked, Resolution::Hundredths}, 20000},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::OwnScheduled, Resolution::Hundredths}, 20000},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::OwnScheduled, Resolution::Hundredths}, 4000},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::FirstScheduled, Resolution::Hundredths, 0, 0, Rounds::AnotherKeeps}, 20000},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::Unmarked, Resolution::Hundredths, 0, 0, Rounds::AnotherKeeps}, 20000},
        {{3, Race::Sprint, Runners::Lanes, HeaderTime::OneOwn, Resolution::Hundredths}, 10000},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::Own, Resolution::Hundredths, 0, 0, Rounds::Lone}, 10000},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 4, 1}, 10000, true},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Thousandths, 4, 1}, 10000, true},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 4, 1}, 60000, true},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Thousandths, 4, 1}, 60000, true},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 4, 2}, 10000, true},
        {{6, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Thousandths, 4, 2}, 10000, true},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 4, 2}, 60000, true},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Thousandths, 4, 2}, 60000, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(rowName(row.files).toStdString());
        const HeatsModel model = modelHeats(row.meetings, row.files);
        for (std::size_t copy = 0; copy < std::size(kCopySizes); ++copy) {
            const HeatsCount count = model.of(copy);
            if (row.bounded) {
                EXPECT_LE(qint64(count.wrongHeats) * 100000, count.pairs) << "copies of " << kCopySizes[copy] << " places";
                EXPECT_LE(qint64(count.waits) * 100000, count.firstFiles * qint64(row.files.heats - 1))
                    << "copies of " << kCopySizes[copy] << " places";
                continue;
            }
            EXPECT_EQ(count.wrongHeats, 0) << "copies of " << kCopySizes[copy] << " places";
            EXPECT_EQ(count.waits, 0) << "copies of " << kCopySizes[copy] << " places";
        }
    }
}

// A heat's own re-saves by lanes without a time of day: its whole saved again follows, as it stands or with a time read
// again, and its first three to the thousandth then its whole but where a dead heat among them weighs once. So does
// the whole of a small heat of four placed runners or more, or of a relay of four teams; a whole of three with a time
// read again shares too few lines, to the thousandth too, and so does one with runners out.
TEST(CopyEvidence, AHeatsWholeSavedAgainFollowsWithoutATimeOfDay)
{
    for (const Resolution resolution : {Resolution::Hundredths, Resolution::Thousandths}) {
        const HeatFiles files{2, Race::Sprint, Runners::Lanes, HeaderTime::None, resolution};
        SCOPED_TRACE(rowName(files).toStdString());
        const ResavesModel model = modelResaves(500, files);
        for (std::size_t kind = 0; kind < kResaveKinds; ++kind) {
            const Resave& resave = kResaves[kind];
            SCOPED_TRACE(resave.what);
            if (resave.held == kAllPlaces && resave.copy == kAllPlaces)
                EXPECT_EQ(model.waiting[kind], 0);
            if (resolution == Resolution::Thousandths && resave.held == 3 && resave.copy == kAllPlaces && !resave.readAgain)
                EXPECT_LE(model.waiting[kind], model.resaves / 50);
        }
    }
    const struct {
        HeatFiles files;
        bool follows;  // its whole saved again with a time read again
    } small[] = {
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 3}, false},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Thousandths, 3}, false},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 4}, true},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Thousandths, 4}, true},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 5}, true},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 6}, true},
        {{2, Race::Relay, Runners::Lanes, HeaderTime::None, Resolution::Hundredths}, true},
        {{2, Race::Relay, Runners::Lanes, HeaderTime::None, Resolution::Thousandths}, true},
        // A runner out is no fourth line its race shares: three placed and one out are a whole of three.
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 4, 1}, false},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Thousandths, 4, 1}, false},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Hundredths, 4, 2}, false},
        {{2, Race::Sprint, Runners::Lanes, HeaderTime::None, Resolution::Thousandths, 4, 2}, false},
    };
    for (const auto& row : small) {
        SCOPED_TRACE(rowName(row.files).toStdString());
        const ResavesModel model = modelResaves(500, row.files);
        EXPECT_EQ(model.waiting[kWholeReadAgain] == 0, row.follows) << model.waiting[kWholeReadAgain] << " waited";
    }
}

// A time of day every heat shares, a time the timing system was sent, one nothing marks, or that a clock not set
// wrote, tells nothing: a heat's re-saves wait as where its files give none. So does its own clock time until another
// heat of its round keeps a copy at a time of its own (another round's files show nothing of it); then they wait far
// less. A race alone in its round waits far less from its first file.
TEST(CopyEvidence, ATimeOfDayEveryHeatSharesTellsNothing)
{
    for (const Race race : {Race::Sprint, Race::Long}) {
        const auto files = [&](HeaderTime header, Rounds rounds = Rounds::One) {
            return HeatFiles{2, race, Runners::Lanes, header, Resolution::Hundredths, 0, 0, rounds};
        };
        const auto none = modelResaves(300, files(HeaderTime::None)).waiting;
        for (const HeatFiles& never : {files(HeaderTime::Shared), files(HeaderTime::FirstScheduled), files(HeaderTime::Unmarked),
                                       files(HeaderTime::ClockNotSet), files(HeaderTime::OwnScheduled),
                                       files(HeaderTime::FirstScheduled, Rounds::AnotherKeeps),
                                       files(HeaderTime::Unmarked, Rounds::AnotherKeeps)}) {
            SCOPED_TRACE(rowName(never).toStdString());
            const ResavesModel model = modelResaves(300, never);
            EXPECT_EQ(model.waiting, none);
            EXPECT_EQ(model.waitingAfterAnother, none);
        }
        for (const Rounds rounds : {Rounds::One, Rounds::AnotherKeeps, Rounds::Lone}) {
            SCOPED_TRACE(rowName(files(HeaderTime::Own, rounds)).toStdString());
            const ResavesModel own = modelResaves(300, files(HeaderTime::Own, rounds));
            // Its first two places, then its whole: once its own time tells, they wait only where the two are a dead heat.
            if (rounds == Rounds::Lone)
                EXPECT_LT(own.waiting[1] * 10, none[1]);
            else
                EXPECT_EQ(own.waiting, none);
            EXPECT_LT(own.waitingAfterAnother[1] * 10, none[1]);
        }
    }
    using TimesOfDay = eif::CopyWeighing::TimesOfDay;
    constexpr qint64 kNoon = 12 * 3600 * 1000;
    constexpr qint64 kMinute = 60 * 1000;
    // A round's heats scheduled at 12:00, 12:10 and 12:20, the heat's own first; another round at 10:00 and 10:10.
    const std::vector<qint64> scheduled{10 * 3600 * 1000, 10 * 3600 * 1000 + 10 * kMinute, kNoon, kNoon + 10 * kMinute, kNoon + 20 * kMinute};
    const struct {
        const char* what;
        qint64 time;
        eif::TimesAround around;
        std::optional<TimesOfDay> untold;
    } cases[] = {
        {"another heat of its round keeps a copy at its own time", kNoon + 5123, {{kNoon + 10 * kMinute + 4000}, {}, scheduled}, std::nullopt},
        {"no other heat keeps a copy", kNoon + 5123, {{}, {}, scheduled}, TimesOfDay::Unshown},
        {"only another round's heats keep copies", kNoon + 5123, {{}, {10 * 3600 * 1000 + 3000}, scheduled}, TimesOfDay::Unshown},
        {"the copy another heat of its round keeps was written by a clock not set", kNoon + 5123, {{0}, {}, scheduled},
         TimesOfDay::Unshown},
        {"alone in its round, no other heat keeps a copy", kNoon + 5123, {{}, {}, scheduled, true}, std::nullopt},
        {"its own scheduled time", kNoon, {{kNoon + 10 * kMinute + 4000}, {}, scheduled}, TimesOfDay::Sent},
        {"its own scheduled time, alone in its round", kNoon + 900, {{}, {}, scheduled, true}, TimesOfDay::Sent},
        {"another heat's scheduled time", kNoon + 10 * kMinute, {{kNoon + 20 * kMinute + 3000}, {}, scheduled}, TimesOfDay::Sent},
        {"another round's scheduled time", 10 * 3600 * 1000 + 10 * kMinute, {{kNoon + 4000}, {}, scheduled}, TimesOfDay::Sent},
        {"a heat scheduled a second after it across midnight", 86399500, {{kNoon + 4000}, {}, {500}}, TimesOfDay::Sent},
        {"another heat of its round keeps a copy within a second", kNoon + 5123, {{kNoon + 6000}, {}, scheduled}, TimesOfDay::Shared},
        {"another round keeps a copy within a second", kNoon + 5123, {{kNoon + 10 * kMinute + 4000}, {kNoon + 4500}, scheduled},
         TimesOfDay::Shared},
        {"a clock not set", 0, {{kNoon + 4000}, {}, scheduled}, TimesOfDay::ClockNotSet},
        {"a clock not set, alone in its round", 0, {{}, {}, {}, true}, TimesOfDay::ClockNotSet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eif::timeOfDayUntold(c.time, c.around), c.untold);
        EXPECT_EQ(eif::timeOfDayTellsHeatsApart(c.time, c.around), !c.untold);
    }
}

// The model in full, each row over 300 000 meetings (MODEL_MEETINGS), as a table: run by hand (some hours). MODEL_ROWS:
// a part of the rows' names, to run only those.
TEST(CopyEvidence, DISABLED_TheModelOfSeededHeatsInFull)
{
    const int kMeetings = qEnvironmentVariableIsSet("MODEL_MEETINGS") ? qEnvironmentVariableIntValue("MODEL_MEETINGS") : 300000;
    const QString only = qEnvironmentVariable("MODEL_ROWS");
    std::vector<HeatFiles> rows;
    for (const int heats : {2, 6})
        for (const auto& [race, runners] : {std::pair(Race::Sprint, Runners::Lanes), std::pair(Race::Long, Runners::Lanes),
                                            std::pair(Race::Sprint, Runners::Numbers), std::pair(Race::Long, Runners::Places)})
            for (const HeaderTime header : {HeaderTime::None, HeaderTime::Own, HeaderTime::Shared, HeaderTime::FirstScheduled,
                                            HeaderTime::Unmarked, HeaderTime::ClockNotSet, HeaderTime::OwnScheduled})
                for (const Resolution resolution : {Resolution::Tenths, Resolution::Hundredths, Resolution::Thousandths})
                    rows.push_back({heats, race, runners, header, resolution});
    // Small heats: by their size, and heats of four with runners out.
    const std::pair<int, int> smallHeats[] = {{3, 0}, {4, 0}, {5, 0}, {6, 0}, {4, 1}, {4, 2}};
    for (const int heats : {2, 6}) {
        for (const auto& [size, out] : smallHeats)
            for (const Resolution resolution : {Resolution::Hundredths, Resolution::Thousandths})
                rows.push_back({heats, Race::Sprint, Runners::Lanes, HeaderTime::None, resolution, size, out});
        for (const Resolution resolution : {Resolution::Hundredths, Resolution::Thousandths})
            rows.push_back({heats, Race::Relay, Runners::Lanes, HeaderTime::None, resolution});
    }
    // A round's heats while another round's files are kept, one heat of a round at its own clock time while the others
    // give the first heat's scheduled time, and races each alone in its round at their own times.
    for (const Resolution resolution : {Resolution::Tenths, Resolution::Hundredths, Resolution::Thousandths}) {
        for (const int heats : {2, 6}) {
            for (const HeaderTime header : {HeaderTime::FirstScheduled, HeaderTime::Unmarked, HeaderTime::Own})
                rows.push_back({heats, Race::Sprint, Runners::Lanes, header, resolution, 0, 0, Rounds::AnotherKeeps});
        }
        for (const int heats : {3, 6})
            rows.push_back({heats, Race::Sprint, Runners::Lanes, HeaderTime::OneOwn, resolution});
        for (const Race race : {Race::Sprint, Race::Long})
            rows.push_back({2, race, Runners::Lanes, HeaderTime::Own, resolution, 0, 0, Rounds::Lone});
    }
    std::printf("%-78s %-9s %-26s %-26s\n", "files", "copies", "wrong heats / pairs", "waits / first files");
    for (const HeatFiles& files : rows) {
        if (!rowName(files).contains(only))
            continue;
        const HeatsModel model = modelHeats(kMeetings, files);
        for (std::size_t copy = 0; copy < std::size(kCopySizes); ++copy) {
            const HeatsCount count = model.of(copy);
            const HeatsCount& againstWholes = model.counts[copy][2];
            std::printf("%-78s %-9s %5d / %-10d %5d / %-10d (against wholes: %d / %d, %d / %d)\n",
                        copy == 0 ? qPrintable(rowName(files)) : "", copy == 2 ? "whole" : copy == 0 ? "first 2" : "first 3",
                        count.wrongHeats, count.pairs, count.waits, count.firstFiles, againstWholes.wrongHeats, againstWholes.pairs,
                        againstWholes.waits, againstWholes.firstFiles);
        }
        std::fflush(stdout);
    }
    std::vector<HeatFiles> resaves;
    for (const auto& [race, runners] : {std::pair(Race::Sprint, Runners::Lanes), std::pair(Race::Long, Runners::Lanes),
                                        std::pair(Race::Long, Runners::Places)})
        for (const HeaderTime header : {HeaderTime::None, HeaderTime::Own, HeaderTime::Shared, HeaderTime::FirstScheduled, HeaderTime::Unmarked,
                                        HeaderTime::OwnScheduled})
            for (const Resolution resolution : {Resolution::Tenths, Resolution::Hundredths, Resolution::Thousandths})
                resaves.push_back({2, race, runners, header, resolution});
    for (const Resolution resolution : {Resolution::Hundredths, Resolution::Thousandths}) {
        for (const HeaderTime header : {HeaderTime::FirstScheduled, HeaderTime::Unmarked, HeaderTime::Own})
            resaves.push_back({2, Race::Sprint, Runners::Lanes, header, resolution, 0, 0, Rounds::AnotherKeeps});
        resaves.push_back({3, Race::Sprint, Runners::Lanes, HeaderTime::OneOwn, resolution});
        resaves.push_back({2, Race::Sprint, Runners::Lanes, HeaderTime::Own, resolution, 0, 0, Rounds::Lone});
    }
    for (const auto& [size, out] : smallHeats)
        for (const Resolution resolution : {Resolution::Hundredths, Resolution::Thousandths})
            resaves.push_back({2, Race::Sprint, Runners::Lanes, HeaderTime::None, resolution, size, out});
    for (const Resolution resolution : {Resolution::Hundredths, Resolution::Thousandths})
        resaves.push_back({2, Race::Relay, Runners::Lanes, HeaderTime::None, resolution});
    for (const HeatFiles& files : resaves) {
        if (!rowName(files).contains(only))
            continue;
        const ResavesModel model = modelResaves(5000, files);
        std::printf("re-saves, %s\n", qPrintable(rowName(files)));
        // A heat's own time of day tells only once another heat of its round keeps a copy: the first heat to post waits
        // as without one.
        for (std::size_t kind = 0; kind < kResaveKinds; ++kind) {
            std::printf("    %-55s waiting %5d / %d", kResaves[kind].what, model.waiting[kind], model.resaves);
            if (model.waitingAfterAnother != model.waiting)
                std::printf(" before another heat posts, %5d after", model.waitingAfterAnother[kind]);
            std::printf("\n");
        }
        std::fflush(stdout);
    }
}

}  // namespace

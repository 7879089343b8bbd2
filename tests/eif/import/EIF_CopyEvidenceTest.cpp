// Whether a new copy of a result file is the race an earlier copy holds: a start correction found and taken off,
// each line weighed, the first places checked, and the same file told.
#include "eif/import/EIF_CopyEvidence.h"

#include "CopyLinesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
        {"without numbers a line weighs half as much", byPosition(first(kWhole, 3)), byPosition(kWhole), 3, 0, 18},
        {"a hand time weighs half again", {line(1, "", 2, "4:01.1"), line(2, "", 1, "4:02.2")},
         {line(1, "", 2, "4:01.1"), line(2, "", 1, "4:02.2")}, 2, 0, 6},
        {"a dead heat weighs once", {line(1, "7003", 3, "4:01.10"), line(1, "7004", 4, "4:01.10")},
         {line(1, "7003", 3, "4:01.10"), line(1, "7004", 4, "4:01.10"), line(3, "7001", 1, "4:02.00")}, 2, 0, 12},
        {"another time", first(kWhole, 2), {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.90")}, 1, 1, 12},
        {"read again by two hundredths", first(kWhole, 2), {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.22")}, 1, 0, 12},
        {"read again by five hundredths in three", first(kWhole, 3),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.35")}, 2, 1, 24},
        {"read again by five hundredths in a whole of four", first(kWhole, 4),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.35"), line(4, "7004", 4, "4:04.40")}, 3,
         0, 36},
        {"two read again by five hundredths in a whole of four", first(kWhole, 4),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.25"), line(3, "7003", 3, "4:03.35"), line(4, "7004", 4, "4:04.40")}, 2,
         1, 24},
        {"a runner missing", first(kWhole, 3), {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "9", 9, "4:09.00")},
         2, 1, 24},
        {"its line became a status", first(kWhole, 3),
         {line(1, "7002", 2, "4:01.10"), line(0, "7003", 3, "", kDisqualified), line(2, "7001", 1, "4:02.20")}, 2, 0, 24},
        {"one runner corrected", byPosition(first(kWhole, 3)),
         byPosition({line(1, "", 2, "4:01.10"), line(2, "", 1, "4:02.20"), line(3, "", 6, "4:03.30")}), 2, 0, 12},
        {"two runners corrected", byPosition(first(kWhole, 3)),
         byPosition({line(1, "", 2, "4:01.10"), line(2, "", 7, "4:02.20"), line(3, "", 6, "4:03.30")}), 1, 2, 6},
        {"runners read in another order", first(kWhole, 3),
         {line(1, "7002", 2, "4:01.10"), line(2, "7003", 3, "4:02.20"), line(3, "7001", 1, "4:03.30")}, 1, 0, 12},
        // Two unrelated lines that moved by about one amount excuse nothing.
        {"two lines moved alike", first(kWhole, 3),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.80"), line(3, "7003", 3, "4:03.91")}, 1, 2, 12},
        {"hand times exchanged", {line(1, "", 3, "4:01.2"), line(2, "", 5, "4:01.5"), line(3, "", 1, "4:02.0")},
         {line(1, "", 5, "4:01.2"), line(2, "", 3, "4:01.5"), line(3, "", 1, "4:02.0")}, 1, 2, 3},
        // Its winner disqualified: the status line stands for the line it was.
        {"without a runner: by place and time", kNameless, {line(0, "", 0, "", kDisqualified), line(1, "", 0, "4:02.20"),
                                                           line(2, "", 0, "4:03.30"), line(3, "", 0, "4:04.40")},
         3, 0, 18},
        // A part lacks the whole's status lines because it was saved earlier: its lines pair at their own places, one
        // line with one line.
        {"without a runner: another heat's part against a whole ending in status lines", kNamelessPartOfAnother, kNamelessEndingOut, 0, 2,
         0},
        {"without a runner: places 1 and 3 swapped", {line(1, "", 0, "4:01.10"), line(2, "", 2, "4:02.20"), line(3, "", 3, "4:03.30")},
         {line(1, "", 3, "4:01.10"), line(2, "", 2, "4:02.20"), line(3, "", 0, "4:03.30")}, 1, 0, 6},
        {"without a runner: another time at its place", first(kNameless, 2), {line(1, "", 0, "3:58.00"), line(2, "", 0, "4:02.20")}, 1, 1,
         6},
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
        {"its first places, then the whole", first(kWhole, 2), kWhole, heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"the whole, then its first places", kWhole, first(kWhole, 2), heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"another race", kWhole, kOther, {}, CopyEvidence::Differs, CopyEvidence::Differs},
        {"another race's first places", kWhole, first(kOther, 2), {}, CopyEvidence::Differs, CopyEvidence::Differs},
        {"the winner disqualified", kWhole, winnerOut, heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"two places swapped", kWhole, swapped, heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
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
         CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"its first places, then the whole with a runner found among them",
         {line(1, "7002", 2, "4:01.10"), line(2, "7003", 3, "4:03.30"), line(3, "7004", 4, "4:04.40")}, kWhole, heat2,
         CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"a disqualification and a time read again by 0.03", first(kWhole, 4),
         {line(1, "7002", 2, "4:01.10"), line(0, "7001", 1, "", kDisqualified), line(2, "7003", 3, "4:03.33"),
          line(3, "7004", 4, "4:04.40")},
         heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"a disqualification and a time read again by 0.03 in five", kWhole,
         {line(1, "7002", 2, "4:01.10"), line(0, "7001", 1, "", kDisqualified), line(2, "7003", 3, "4:03.33"),
          line(3, "7004", 4, "4:04.40"), line(4, "7005", 5, "4:05.50")},
         heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"a runner found in the middle", {kWhole[0], kWhole[1], kWhole[3], kWhole[4]}, kWhole, heat2, CopyEvidence::SameRace,
         CopyEvidence::SameRace},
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
         CopyEvidence::SameRace},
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
         CopyEvidence::SameRace, CopyEvidence::SameRace},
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
    // Another heat's first two places in heat 1's first two lanes with its times: without its race time, that race.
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
        {"another heat, one header without a time", heat1, "12:00:12", heat2Sharing, "", CopyEvidence::SameRace, false},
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

// A model of a meeting's 100 m heats: two heats of eight of sixteen athletes seeded in turn, the four fastest of each
// heat drawn into lanes 3 to 6 and the others into the outer lanes, each athlete near their own level. Heat 1's whole
// result is kept; heat 2's genuine first file (its first two places, its first three, or its whole) is weighed against
// it, as a first file that would go onto its own heat by its name is: where its lines show heat 1's race, it would
// wait. Counted by how the files tell runners and times of day: by lanes or by competitor numbers, each with the
// time of day its header gives (a Time-Tronics or SprintTimer race time, a Finish Lynx start time; heats run minutes
// apart) and without one.
struct HeatPairsModel {
    int pairs = 0;
    int taken = 0;       // weighed that race again: it would wait
    int partsTaken = 0;  // of them, first files of two or three places
};

enum class HeatFiles { Lanes, LanesWithRaceTimes, LanesWithStartTimes, Numbers, NumbersWithStartTimes };

HeatPairsModel modelHeatPairs(int meetings, HeatFiles files)
{
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> level(10.30, 11.10);
    std::normal_distribution<double> form(0.0, 0.08);
    std::uniform_int_distribution<int> apart(300, 600);  // seconds between the heats' starts
    const bool numbered = files == HeatFiles::Numbers || files == HeatFiles::NumbersWithStartTimes;
    struct Run {
        QString number;
        int lane;
        double time;
    };
    const auto timeOfDay = [](int seconds) {
        return QString::asprintf("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    };
    const auto headerOf = [&](int seconds) -> eif::HeaderTimes {
        switch (files) {
        case HeatFiles::LanesWithRaceTimes:
            return {{}, timeOfDay(seconds)};
        case HeatFiles::LanesWithStartTimes:
        case HeatFiles::NumbersWithStartTimes:
            return {timeOfDay(seconds) + q(".1234"), {}};
        default:
            return {};
        }
    };
    HeatPairsModel model;
    for (int meeting = 0; meeting < meetings; ++meeting) {
        std::vector<std::pair<QString, double>> athletes;
        for (int i = 0; i < 16; ++i)
            athletes.emplace_back(QString::number(100 + i), level(random));
        std::sort(athletes.begin(), athletes.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        Lines heats[2];
        QSet<QString> starters[2];
        for (int h = 0; h < 2; ++h) {
            std::vector<int> inner{3, 4, 5, 6};
            std::vector<int> outer{1, 2, 7, 8};
            std::shuffle(inner.begin(), inner.end(), random);
            std::shuffle(outer.begin(), outer.end(), random);
            std::vector<Run> runs;
            for (int i = 0; i < 8; ++i) {
                const auto& [number, own] = athletes[std::size_t(2 * i + h)];
                runs.push_back({number, i < 4 ? inner[std::size_t(i)] : outer[std::size_t(i - 4)], own + form(random)});
                starters[h].insert(number);
            }
            std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.time < b.time; });
            for (std::size_t i = 0; i < runs.size(); ++i) {
                const QByteArray number = numbered ? runs[i].number.toLatin1() : QByteArray();
                const QByteArray time = QString::number(std::round(runs[i].time * 100.0) / 100.0, 'f', 2).toLatin1();
                heats[h].push_back(line(int(i) + 1, number.constData(), runs[i].lane, time.constData()));
            }
        }
        const int start = 9 * 3600 + apart(random);
        const eif::CopyLines kept = eif::copyLines(heats[0], headerOf(start));
        for (const std::size_t places : {std::size_t(2), std::size_t(3), std::size_t(8)}) {
            ++model.pairs;
            const eif::CopyLines firstFile = eif::copyLines(first(heats[1], places), headerOf(start + apart(random)));
            if (eif::weighCopy(kept, firstFile, numbered ? starters[0] : QSet<QString>{}).evidence == CopyEvidence::SameRace) {
                ++model.taken;
                model.partsTaken += places < 8 ? 1 : 0;
            }
        }
    }
    return model;
}

TEST(CopyEvidence, NoFirstFileOfAHeatIsTakenForAnotherHeatsRaceByChance)
{
    // Files by lanes without a time of day tell heats apart by their lines alone: now and then a heat's first two
    // places are another heat's first two lanes in the same times, as a re-save of the other heat's part would be.
    const struct {
        const char* what;
        HeatFiles files;
        int most;  // taken at the most, of 120 000
    } modes[] = {
        {"by lanes, Time-Tronics or SprintTimer race times", HeatFiles::LanesWithRaceTimes, 0},
        {"by lanes, Finish Lynx start times", HeatFiles::LanesWithStartTimes, 0},
        {"by competitor numbers, Finish Lynx start times", HeatFiles::NumbersWithStartTimes, 0},
        {"by competitor numbers, no start time", HeatFiles::Numbers, 0},
        {"by lanes, no time of day", HeatFiles::Lanes, 24},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.what);
        const HeatPairsModel model = modelHeatPairs(40000, m.files);
        EXPECT_EQ(model.pairs, 120000);
        EXPECT_LE(model.taken, m.most);
        EXPECT_EQ(model.partsTaken, model.taken);
        RecordProperty(std::string("taken, ") + m.what, model.taken);
    }
}

}  // namespace

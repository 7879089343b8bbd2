// Whether a new copy of a result file is the race an earlier copy holds, and the row it goes to over every row
// the copies of its name went to.
#include "eif/import/EIF_CopyEvidence.h"
#include "eif/import/EIF_Store.h"

#include <gtest/gtest.h>

namespace {

using eif::CopyEvidence;
using Lines = std::vector<eif::KeyedLine>;

QString q(const char* text) { return QString::fromLatin1(text); }

// A line as the file gives it: its place (0: none), the competitor number ("" in modes without numbers), the
// start position and the performance.
eif::KeyedLine line(int place, const char* number, int lane, const char* performance, int status = 0)
{
    eif::KeyedLine keyed;
    keyed.place = place;
    keyed.performance = q(performance);
    keyed.status = status;
    keyed.facts = eif::LineFacts{};
    keyed.facts->file.number = eif::numberText(q(number));
    keyed.facts->file.lane = lane;
    keyed.facts->file.status = status;
    return keyed;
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

// The copies are told by their runners and performances, never their places; the shorter copy is weighed
// against the longer, and copies as long as each other both ways.
TEST(CopyEvidence, ACopyIsThatRaceAgainOnlyOnRunnersAndTimesThatTellTheHeatsApart)
{
    // Heat 2 by numbers, and heat 1 (as long as heat 2) with other runners.
    const Lines whole{line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.30"),
                      line(4, "7004", 4, "4:04.40"), line(5, "7005", 5, "4:05.50")};
    const Lines other{line(1, "1703", 3, "4:00.10"), line(2, "1701", 1, "4:00.20"), line(3, "1702", 2, "4:00.30"),
                      line(4, "1704", 4, "4:00.40"), line(5, "1705", 5, "4:00.50")};
    // Saved again: the winner or the second disqualified (everyone behind moves up a place), a time read again,
    // two places swapped and three runners read in another order (the times stay with the places).
    const Lines winnerOut{line(0, "7002", 2, "", kDisqualified), line(1, "7001", 1, "4:02.20"), line(2, "7003", 3, "4:03.30"),
                          line(3, "7004", 4, "4:04.40"), line(4, "7005", 5, "4:05.50")};
    const Lines secondOut{line(1, "7002", 2, "4:01.10"), line(0, "7001", 1, "", kDisqualified), line(2, "7003", 3, "4:03.30"),
                          line(3, "7004", 4, "4:04.40"), line(4, "7005", 5, "4:05.50")};
    const Lines readAgain{line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.31"),
                          line(4, "7004", 4, "4:04.40"), line(5, "7005", 5, "4:05.50")};
    const Lines swapped{line(1, "7002", 2, "4:01.10"), line(2, "7003", 3, "4:02.20"), line(3, "7001", 1, "4:03.30"),
                        line(4, "7004", 4, "4:04.40"), line(5, "7005", 5, "4:05.50")};
    const Lines reordered{line(1, "7001", 1, "4:01.10"), line(2, "7003", 3, "4:02.20"), line(3, "7002", 2, "4:03.30"),
                          line(4, "7004", 4, "4:04.40"), line(5, "7005", 5, "4:05.50")};
    // Heat 1's whole result sharing heat 2's first two places (runners and times) but not its third.
    const Lines sharesTwo{line(1, "", 2, "4:01.10"), line(2, "", 1, "4:02.20"), line(3, "", 4, "4:05.00"),
                          line(4, "", 3, "4:06.00")};
    // A dead heat for first place, and a whole result with it.
    const Lines deadHeat{line(1, "7003", 3, "4:01.10"), line(1, "7004", 4, "4:01.10")};
    const Lines wholeWithDeadHeat{line(1, "7003", 3, "4:01.10"), line(1, "7004", 4, "4:01.10"), line(3, "7001", 1, "4:02.00")};
    // Did not finish from position 3, with its number and without.
    const Lines dnf{line(0, "7003", 3, "", 4)};
    const struct {
        const char* what;
        Lines earlier;
        Lines lines;
        CopyEvidence evidence;
        CopyEvidence byPosition;  // the same lines without their numbers
    } cases[] = {
        {"the same copy", whole, whole, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"partial then whole", first(whole, 2), whole, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"whole then partial", whole, first(whole, 2), CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"a finisher more", first(whole, 4), whole, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"different races", whole, other, CopyEvidence::OtherRace, CopyEvidence::OtherRace},
        {"another race's first places then the whole", first(other, 2), whole, CopyEvidence::OtherRace,
         CopyEvidence::OtherRace},
        {"the whole then another race's first places", whole, first(other, 2), CopyEvidence::OtherRace,
         CopyEvidence::OtherRace},
        // Two of three times read 0.05 s late (a bad read): lines that moved by one amount tell neither way.
        {"two of three lines moved by one amount", first(whole, 3),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.25"), line(3, "7003", 3, "4:03.35"), line(4, "7004", 4, "4:04.40")},
         CopyEvidence::SameRace, CopyEvidence::Thin},
        {"two of three lines changed", first(whole, 3),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.25"), line(3, "7003", 3, "4:03.45"), line(4, "7004", 4, "4:04.40")},
         CopyEvidence::OtherRace, CopyEvidence::OtherRace},
        // A re-save keeps each runner's line: a disqualification moves places, not runners and times.
        {"the winner disqualified", whole, winnerOut, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"the second disqualified", whole, secondOut, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"a time read again by a hundredth", whole, readAgain, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"two places swapped", whole, swapped, CopyEvidence::SameRace, CopyEvidence::SameRace},
        // Swapped lines tell neither way: by position one line is left to tell.
        {"two places of three swapped", first(whole, 3), first(swapped, 3), CopyEvidence::SameRace, CopyEvidence::Thin},
        {"three runners read in another order", whole, reordered, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"a runner's line became a status", first(whole, 3),
         {line(1, "7002", 2, "4:01.10"), line(0, "7001", 1, "", kDisqualified), line(2, "7003", 3, "4:03.30")},
         CopyEvidence::SameRace, CopyEvidence::SameRace},
        // A later copy holds every line of the shorter one: one line with another time or missing tells against.
        {"a time read again by more than a hundredth, in three", first(whole, 3),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.35")}, CopyEvidence::Thin,
         CopyEvidence::Thin},
        {"one of two partial places read again", {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.25")}, whole,
         CopyEvidence::Thin, CopyEvidence::Thin},
        {"two places shared, the third's runner with another time", first(whole, 3), sharesTwo, CopyEvidence::OtherRace,
         CopyEvidence::Thin},
        {"two places shared, the third's runner missing", first(whole, 3), first(sharesTwo, 3), CopyEvidence::OtherRace,
         CopyEvidence::Thin},
        {"two of four against four", first(whole, 4),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "9", 6, "4:09.00"), line(4, "8", 7, "4:09.10")},
         CopyEvidence::Thin, CopyEvidence::Thin},
        // One performance tells once: a dead heat is one line of evidence; a number names one runner.
        {"a dead heat then a whole result with it", deadHeat, wholeWithDeadHeat, CopyEvidence::SameRace, CopyEvidence::Thin},
        {"the first place then the whole", first(whole, 1), whole, CopyEvidence::SameRace, CopyEvidence::Thin},
        {"the whole then the first place", whole, first(whole, 1), CopyEvidence::SameRace, CopyEvidence::Thin},
        // Every runner of the other race is faster than the first place read: it is not that race's first place.
        {"the first place then another race", first(whole, 1), other, CopyEvidence::OtherRace, CopyEvidence::OtherRace},
        {"the first place then a slower race", first(other, 1), whole, CopyEvidence::Thin, CopyEvidence::Thin},
        // A line without a place and a performance tells nothing.
        {"a status line then the whole", dnf, whole, CopyEvidence::Thin, CopyEvidence::Thin},
        {"the same status line", dnf, dnf, CopyEvidence::Thin, CopyEvidence::Thin},
        {"a placed line and a status line each", Lines{whole[0], dnf[0]}, Lines{other[0], dnf[0]}, CopyEvidence::Thin,
         CopyEvidence::Thin},
        {"places without times", {line(1, "7002", 2, ""), line(2, "7001", 1, "")}, {line(1, "7002", 2, ""), line(2, "7001", 1, "")},
         CopyEvidence::Thin, CopyEvidence::Thin},
        {"a line twice counts once", {line(1, "7002", 2, "4:01.10"), line(1, "7002", 2, "4:01.10"), line(2, "9", 6, "4:09.00")},
         first(whole, 2), CopyEvidence::Thin, CopyEvidence::Thin},
        {"no earlier lines", {}, whole, CopyEvidence::Thin, CopyEvidence::Thin},
        {"no lines", whole, {}, CopyEvidence::Thin, CopyEvidence::Thin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eif::copyEvidence(c.earlier, c.lines), c.evidence);
        EXPECT_EQ(eif::copyEvidence(byPosition(c.earlier), byPosition(c.lines)), c.byPosition) << "by position";
    }
}

// A start corrected on the photo moves every time by one amount; hand times to a tenth coincide between heats; a
// number runs in several rounds; a line without number and position names no runner; one runner's lane or
// number corrected keeps the race.
TEST(CopyEvidence, StartCorrectionsHandTimesNumbersOfTheRowAndLinesWithoutARunner)
{
    const Lines whole{line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.30"),
                      line(4, "7004", 4, "4:04.40")};
    const Lines later{line(1, "7002", 2, "4:01.14"), line(2, "7001", 1, "4:02.24"), line(3, "7003", 3, "4:03.34"),
                      line(4, "7004", 4, "4:04.44")};
    const Lines laterWithDq{line(1, "7002", 2, "4:01.14"), line(0, "7001", 1, "", kDisqualified), line(2, "7003", 3, "4:03.34"),
                            line(3, "7004", 4, "4:04.44")};
    // Heat 2's first two places hand-timed, and heat 1 with the same positions and times; heat 1 with a faster
    // runner than both, whom the part would hold if it were heat 1's first places.
    const Lines handPart{line(1, "7003", 3, "4:01.2"), line(2, "7005", 5, "4:01.5")};
    const Lines handHeat1{line(1, "1703", 3, "4:01.2"), line(2, "1705", 5, "4:01.5"), line(3, "1701", 1, "4:02.0"),
                          line(4, "1702", 2, "4:03.1")};
    const Lines handFaster{line(1, "1702", 2, "4:00.9"), line(2, "1703", 3, "4:01.2"), line(3, "1705", 5, "4:01.5"),
                           line(4, "1701", 1, "4:02.0")};
    const Lines handWhole{line(1, "7003", 3, "4:01.2"), line(2, "7005", 5, "4:01.5"), line(3, "7001", 1, "4:02.0"),
                          line(4, "7002", 2, "4:02.3"), line(5, "7004", 4, "4:02.8")};
    const Lines handSwapped{line(1, "7005", 5, "4:01.2"), line(2, "7003", 3, "4:01.5"), line(3, "7001", 1, "4:02.0"),
                            line(4, "7002", 2, "4:02.3"), line(5, "7004", 4, "4:02.8")};
    // A long race without positions: its lines give neither number nor lane.
    const Lines nameless{line(1, "", 0, "4:01.10"), line(2, "", 0, "4:02.20"), line(3, "", 0, "4:03.30"), line(4, "", 0, "4:04.40")};
    const Lines namelessOther{line(1, "", 0, "3:58.00"), line(2, "", 0, "3:59.20"), line(3, "", 0, "4:01.10"),
                              line(4, "", 0, "4:02.20"), line(5, "", 0, "4:06.00")};
    const Lines namelessWinnerOut{line(0, "", 0, "", kDisqualified), line(1, "", 0, "4:02.20"), line(2, "", 0, "4:03.30"),
                                  line(3, "", 0, "4:04.40")};
    // One runner corrected: the lane of the third (position 3 to 6), alone or with a late finisher; a number.
    const Lines laneCorrected{line(1, "", 2, "4:01.10"), line(2, "", 1, "4:02.20"), line(3, "", 6, "4:03.30"), line(4, "", 4, "4:04.40")};
    const Lines laneCorrectedAndLate{line(1, "", 2, "4:01.10"), line(2, "", 1, "4:02.20"), line(3, "", 6, "4:03.30"),
                                     line(4, "", 4, "4:04.40"), line(5, "", 5, "4:09.00")};
    const Lines numberCorrected{line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7009", 3, "4:03.30"),
                                line(4, "7004", 4, "4:04.40")};
    const Lines twoCorrected{line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "", 6, "4:03.30"),
                             line(4, "", 7, "4:04.40")};
    const Lines readAgain{line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.22"), line(3, "7003", 3, "4:03.30"),
                          line(4, "7004", 4, "4:04.40")};
    // A DQ lifted on one runner and set on another, and a line without a position read again.
    const Lines dqMoved{line(1, "7002", 2, "4:01.10"), line(0, "7001", 1, "", kDisqualified), line(2, "7003", 3, "4:03.30"),
                        line(3, "7004", 4, "4:04.40"), line(4, "", 0, "4:06.00")};
    const Lines dqMovedBack{line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(0, "7003", 3, "", kDisqualified),
                            line(3, "7004", 4, "4:04.40"), line(4, "", 0, "4:06.01")};
    const QSet<QString> heat2{q("7001"), q("7002"), q("7003"), q("7004"), q("7005")};
    const QSet<QString> final{q("7002"), q("1703"), q("8001"), q("8002")};
    const struct {
        const char* what;
        Lines earlier;
        Lines lines;
        QSet<QString> starters;  // of the row the earlier copy is on
        CopyEvidence evidence;
        CopyEvidence byPosition;
    } cases[] = {
        {"the start corrected", whole, later, heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"the start corrected and a runner disqualified", whole, laterWithDq, heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"the first two places with the start corrected", first(whole, 2), later, heat2, CopyEvidence::Thin, CopyEvidence::Thin},
        {"a time read again by two hundredths", whole, readAgain, heat2, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"hand times of another heat", handPart, handHeat1, {}, CopyEvidence::OtherRace, CopyEvidence::Thin},
        {"hand times of another heat with a faster runner", handPart, handFaster, {}, CopyEvidence::OtherRace, CopyEvidence::Thin},
        {"hand times, then the whole", handPart, handWhole, heat2, CopyEvidence::SameRace, CopyEvidence::Thin},
        // Two hand times exchanged may be another heat's that coincide: at worst it waits.
        {"hand times swapped", handWhole, handSwapped, heat2, CopyEvidence::Thin, CopyEvidence::Thin},
        // The final's winner read first; heat 1's whole result with the same winner and five who are not in the final.
        {"the final's winner, then a heat with that winner",
         {line(1, "7002", 2, "4:01.10")},
         {line(1, "7002", 2, "4:01.10"), line(2, "1701", 1, "4:02.20"), line(3, "1702", 3, "4:03.30"), line(4, "1704", 4, "4:04.40"),
          line(5, "1705", 5, "4:05.50"), line(6, "1706", 6, "4:06.60")},
         final, CopyEvidence::OtherRace, CopyEvidence::Thin},
        {"the final's winner, then the final", {line(1, "7002", 2, "4:01.10")},
         {line(1, "7002", 2, "4:01.10"), line(2, "1703", 1, "4:02.20"), line(3, "8001", 3, "4:03.30")}, final,
         CopyEvidence::SameRace, CopyEvidence::Thin},
        {"lines without a runner, then another race", first(nameless, 2), namelessOther, {}, CopyEvidence::OtherRace,
         CopyEvidence::OtherRace},
        {"lines without a runner, then the whole", first(nameless, 2), nameless, {}, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"lines without a runner, the winner disqualified", nameless, namelessWinnerOut, {}, CopyEvidence::SameRace,
         CopyEvidence::SameRace},
        {"a runner's lane corrected", byPosition(whole), laneCorrected, {}, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"a lane corrected and a late finisher", byPosition(whole), laneCorrectedAndLate, {}, CopyEvidence::SameRace,
         CopyEvidence::SameRace},
        {"a number corrected", whole, numberCorrected, {}, CopyEvidence::SameRace, CopyEvidence::SameRace},
        {"a number corrected to one who is not a starter", whole, numberCorrected, heat2, CopyEvidence::Thin,
         CopyEvidence::SameRace},
        {"two runners of other lanes", whole, twoCorrected, {}, CopyEvidence::Thin, CopyEvidence::Thin},
        {"a disqualification moved, a line without a position read again", dqMoved, dqMovedBack, heat2, CopyEvidence::SameRace,
         CopyEvidence::SameRace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eif::copyEvidence(c.earlier, c.lines, c.starters), c.evidence);
        EXPECT_EQ(eif::copyEvidence(byPosition(c.earlier), byPosition(c.lines)), c.byPosition) << "by position";
    }
}

// The copies kept on one row tell together: none of them may tell against the new copy for it to be that race.
TEST(CopyEvidence, TheCopiesOfARowTellTogether)
{
    using W = eif::CopyWeighing;
    const W same{CopyEvidence::SameRace, false};
    const W other{CopyEvidence::OtherRace, true};
    const W thin{CopyEvidence::Thin, false};
    const W against{CopyEvidence::Thin, true};
    const struct {
        const char* what;
        std::vector<W> copies;
        CopyEvidence evidence;
    } cases[] = {
        {"none", {}, CopyEvidence::Thin},
        {"that race again", {same}, CopyEvidence::SameRace},
        {"that race again and a thin copy", {thin, same}, CopyEvidence::SameRace},
        {"that race again and a copy with a line against", {same, against}, CopyEvidence::Thin},
        {"that race again and another race", {same, other}, CopyEvidence::Thin},
        {"another race and a thin copy", {other, thin}, CopyEvidence::OtherRace},
        {"thin copies", {thin, against}, CopyEvidence::Thin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eif::rowEvidence(c.copies), c.evidence);
    }
}

// A new copy is weighed against the copies kept on every row the copies of its name went to (latest first).
TEST(CopyEvidence, ANewCopyWaitsWhereNoRowsCopyTellsAndAnotherRowsCannotBeToldApart)
{
    using Kind = eif::CopyChoice::Kind;
    using Rows = std::vector<eif::RowCopy>;
    constexpr int heat1 = 101;
    constexpr int heat2 = 102;
    constexpr int heat3 = 103;
    const auto row = [](int programNo, bool byHand, CopyEvidence evidence) {
        return eif::RowCopy{programNo, programNo * 10, byHand, evidence};
    };
    const struct {
        const char* what;
        int nameRow;
        Rows rows;
        Kind kind;
        int programNo;
        std::vector<int> why;  // the rows the choice gives as its reason
    } cases[] = {
        {"no copy before", heat1, {}, Kind::ByName, heat1, {}},
        {"its copy went by its name", heat1, {row(heat1, false, CopyEvidence::Thin)}, Kind::ByName, heat1, {}},
        {"that race again by its name", heat1, {row(heat1, false, CopyEvidence::SameRace)}, Kind::ByName, heat1, {}},
        {"that race again, linked by hand to its name's row", heat1, {row(heat1, true, CopyEvidence::SameRace)}, Kind::Follows,
         heat1, {heat1}},
        {"that race again, linked by hand elsewhere", heat1, {row(heat2, true, CopyEvidence::SameRace)}, Kind::Follows, heat2,
         {heat2}},
        {"cannot tell a copy linked elsewhere", heat1, {row(heat2, true, CopyEvidence::Thin)}, Kind::Waits, 0, {heat2}},
        {"another race than the copy linked elsewhere", heat1, {row(heat2, true, CopyEvidence::OtherRace)}, Kind::ByName, heat1,
         {}},
        // The operator linked a thin copy to heat 2 and heat 1's own result to heat 1: heat 2's result comes.
        {"another race than its name's row, cannot tell the other", heat1,
         {row(heat1, true, CopyEvidence::OtherRace), row(heat2, true, CopyEvidence::Thin)}, Kind::Waits, 0, {heat2}},
        {"that race again on its name's row, cannot tell the other", heat1,
         {row(heat1, true, CopyEvidence::SameRace), row(heat2, true, CopyEvidence::Thin)}, Kind::Follows, heat1, {heat1}},
        {"that race again elsewhere, another race on its name's row", heat1,
         {row(heat1, false, CopyEvidence::OtherRace), row(heat2, true, CopyEvidence::SameRace)}, Kind::Follows, heat2, {heat2}},
        {"the race of two rows", heat1, {row(heat2, true, CopyEvidence::SameRace), row(heat3, false, CopyEvidence::SameRace)},
         Kind::Waits, 0, {heat2, heat3}},
        {"cannot tell two rows", heat1, {row(heat2, true, CopyEvidence::Thin), row(heat3, true, CopyEvidence::Thin)},
         Kind::Waits, 0, {heat2, heat3}},
        {"cannot tell a copy that went by an earlier name's row", heat1, {row(heat2, false, CopyEvidence::Thin)}, Kind::Waits, 0,
         {heat2}},
        // Another race than the copies its name's row keeps (the heat not moved on, or run again): the operator
        // links it; the note names every copy it is not.
        {"another race than its name's row", heat1, {row(heat1, false, CopyEvidence::OtherRace)}, Kind::Waits, 0, {heat1}},
        {"another race than its name's row and the copy linked elsewhere", heat1,
         {row(heat1, false, CopyEvidence::OtherRace), row(heat2, true, CopyEvidence::OtherRace)}, Kind::Waits, 0, {heat1, heat2}},
        // A copy of its name waits for the operator's link: its race again waits with it.
        {"that race again with a copy that waits", heat1, {row(0, false, CopyEvidence::SameRace)}, Kind::Waits, 0, {0}},
        {"cannot tell its name's row", heat1, {row(heat1, false, CopyEvidence::Thin), row(heat2, true, CopyEvidence::OtherRace)},
         Kind::ByName, heat1, {}},
        // Its name's row joined by another file: it gives no row.
        {"its name's row joined, cannot tell", 0, {row(heat2, true, CopyEvidence::Thin)}, Kind::Waits, 0, {heat2}},
        {"its name's row joined, another race", 0, {row(heat2, true, CopyEvidence::OtherRace)}, Kind::ByName, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::CopyChoice choice = eif::chooseCopyRow(c.nameRow, c.rows);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.programNo, c.programNo);
        std::vector<int> why;
        for (const eif::RowCopy& given : choice.why)
            why.push_back(given.programNo);
        EXPECT_EQ(why, c.why);
    }
}

}  // namespace

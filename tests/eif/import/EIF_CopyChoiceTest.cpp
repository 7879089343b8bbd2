// Which heats the stored copies of a result file speak for, what a copy the operator set aside holds against later
// copies, and the heat a new copy goes to, step by step.
#include "eif/import/EIF_CopyChoice.h"
#include "eif/import/EIF_CopyEvidence.h"
#include "eif/import/EIF_CopySetAside.h"
#include "eif/readers/EifCodes.h"

#include "CopyLinesFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using eif::CopyEvidence;

QString q(const char* text) { return QString::fromLatin1(text); }

constexpr int kHeat1 = 101;
constexpr int kHeat2 = 102;
constexpr int kFinal = 109;

eif::StoredCopy stored(int raceNo, bool ofName, int programNo, int status = eif::RaceMatched, int lines = 6)
{
    eif::StoredCopy copy;
    copy.raceNo = raceNo;
    copy.ofName = ofName;
    copy.programNo = programNo;
    copy.status = status;
    copy.flags.row = programNo;
    copy.lineCount = lines;
    return copy;
}
eif::StoredCopy byHand(eif::StoredCopy copy)
{
    copy.flags.linkedByHand = true;
    return copy;
}
// Ignored (which unlinks it) or unlinked by the operator: it keeps the row it was on.
eif::StoredCopy unlinked(eif::StoredCopy copy, int status)
{
    copy.status = status;
    copy.programNo = 0;
    return copy;
}
eif::StoredCopy empty(eif::StoredCopy copy)
{
    copy.empty = true;
    return copy;
}
eif::StoredCopy sameMark(eif::StoredCopy copy)
{
    copy.sameMark = true;
    return copy;
}
eif::StoredCopy joined(eif::StoredCopy copy, std::vector<int> rows)
{
    copy.joins = std::move(rows);
    copy.programNo = 0;
    copy.flags.row = 0;
    return copy;
}
// Set aside off a joined race whose join the operator undid since: the copy that race held then lies on the row now.
eif::StoredCopy joinUndone(eif::StoredCopy copy, int row)
{
    copy.joinUndone = eif::StoredCopy::LiesOn{row, {}};
    return copy;
}
eif::StoredCopy setAsideAt(eif::StoredCopy copy, int at)
{
    copy.setAsideAt = at;
    return copy;
}

// Which heats the stored copies speak for: those the copies of its name went to and the one its name gives (also a
// race joined over it), with every copy there kept or set aside, of any name, and what each holds; the copies of its
// name that wait, and every copy set aside that may be its same bytes, wherever it lies, set aside last first.
TEST(CopyChoice, TheStoredCopiesSpeakForTheHeatsTheyWentTo)
{
    struct Heat {
        int programNo;
        std::vector<int> joins;
        bool namesHeat;
        int byHand;
        std::vector<int> kept;
        std::vector<int> setAside;
        int held;
    };
    const struct {
        const char* what;
        eif::NameLink name;
        std::vector<eif::StoredCopy> copies;
        std::vector<Heat> heats;
        std::vector<int> waiting;
        std::vector<int> setAsideRepeats;
    } cases[] = {
        {"nothing stored", {kHeat1}, {}, {{kHeat1, {}, true, 0, {}, {}, 0}}, {}, {}},
        {"copies of any name on its name's heat",
         {kHeat1},
         {stored(1, true, kHeat1), stored(2, false, kHeat1)},
         {{kHeat1, {}, true, 0, {2, 1}, {}, 2}},
         {},
         {}},
        {"what a heat holds now is its latest copy of the most lines",
         {kHeat1},
         {stored(1, true, kHeat1, eif::RaceImported, 6), stored(2, true, kHeat1, eif::RaceMatched, 2), stored(3, true, kHeat1, eif::RaceMatched, 6),
          stored(4, false, kHeat1, eif::RaceMatched, 3)},
         {{kHeat1, {}, true, 0, {4, 3, 2, 1}, {}, 3}},
         {},
         {}},
        {"linked by hand elsewhere, then set aside there",
         {kHeat1},
         {byHand(stored(1, true, kHeat2)), stored(2, false, kHeat2), unlinked(byHand(stored(3, true, kHeat2)), eif::RaceIgnore)},
         {{kHeat1, {}, true, 0, {}, {}, 0}, {kHeat2, {}, false, 3, {2, 1}, {3}, 2}},
         {},
         {}},
        {"set aside on its name's heat: replaced, ignored, unlinked",
         {kHeat1},
         {stored(1, true, kHeat1, eif::RaceReplaced), unlinked(stored(2, false, kHeat1), eif::RaceIgnore),
          unlinked(stored(3, false, kHeat1), eif::RaceNew)},
         {{kHeat1, {}, true, 0, {}, {3, 2, 1}, 0}},
         {},
         {}},
        {"a copy stored for its name's heat whose link the monitor's look makes",
         {kHeat1},
         {[] { auto c = unlinked(stored(1, true, kHeat1), eif::RaceNew); c.linking = true; return c; }()},
         {{kHeat1, {}, true, 0, {1}, {}, 1}},
         {},
         {}},
        {"a copy of its name left for the operator, another name's not",
         {kHeat1},
         {unlinked(stored(1, true, 0), eif::RaceNew), unlinked(stored(2, false, 0), eif::RaceNew)},
         {{kHeat1, {}, true, 0, {}, {}, 0}},
         {1},
         {}},
        {"a heat no copy of its name went to",
         {kHeat1},
         {stored(1, false, kHeat2)},
         {{kHeat1, {}, true, 0, {}, {}, 0}},
         {},
         {}},
        {"a race joined over its name's heat",
         {kHeat1, true},
         {joined(stored(1, false, 0), {kHeat1, kFinal}), joined(stored(2, true, 0), {kHeat1, kFinal})},
         {{kHeat1, {}, true, 0, {}, {}, 0}, {0, {kHeat1, kFinal}, true, 0, {2, 1}, {}, 2}},
         {},
         {}},
        // Its decision holds as on a heat once its copies were linked to one.
        {"a copy set aside off a joined race whose join was undone lies where that race's copy lies now",
         {kHeat1},
         {byHand(stored(1, true, kHeat1)), joinUndone(joined(stored(2, true, 0, eif::RaceIgnore), {kHeat1, kFinal}), kHeat1)},
         {{kHeat1, {}, true, 1, {1}, {2}, 1}},
         {},
         {}},
        // Its bytes under a name with a comment ("6.1 1500m M19; re.txt") are of its size and info.
        {"copies set aside while they waited that may be its same bytes, of any name",
         {kHeat1},
         {sameMark(unlinked(stored(1, false, 0), eif::RaceIgnore)), sameMark(unlinked(stored(2, true, 0), eif::RaceReplaced)),
          unlinked(stored(3, false, 0), eif::RaceIgnore)},
         {{kHeat1, {}, true, 0, {}, {}, 0}},
         {},
         {2, 1}},
        // Its heat is not weighed, but the copy holds its bytes all the same: ignored there, or replaced and still linked.
        {"its same bytes under another name set aside on a heat no copy of its name went to",
         {kHeat1},
         {sameMark(unlinked(stored(1, false, kHeat2), eif::RaceIgnore)), sameMark(stored(2, false, kHeat2, eif::RaceReplaced)),
          stored(3, false, kHeat2, eif::RaceReplaced)},
         {{kHeat1, {}, true, 0, {}, {}, 0}},
         {},
         {2, 1}},
        // The copy replaced last named first, not the latest stored.
        {"copies set aside in the order they were set aside",
         {kHeat1},
         {sameMark(stored(1, true, kHeat1, eif::RaceReplaced)), sameMark(unlinked(stored(2, true, kHeat1), eif::RaceIgnore)),
          [] { auto c = sameMark(stored(3, true, kHeat1, eif::RaceReplaced)); c.setAsideAt = 10; return c; }(), stored(4, true, kHeat1)},
         {{kHeat1, {}, true, 0, {4}, {3, 2, 1}, 4}},
         {},
         {3, 2, 1}},
        {"copies set aside in the order they were set aside: the first copy replaced after the second was ignored",
         {kHeat1},
         {[] { auto c = stored(1, true, kHeat1, eif::RaceReplaced); c.setAsideAt = 12; return c; }(),
          [] { auto c = unlinked(stored(2, true, kHeat1), eif::RaceIgnore); c.setAsideAt = 11; return c; }(), stored(3, true, kHeat1)},
         {{kHeat1, {}, true, 0, {3}, {1, 2}, 3}},
         {},
         {}},
        {"a copy without placed lines: it holds nothing, linked by hand it still brings its heat",
         {kHeat1},
         {empty(stored(1, true, kHeat1)), empty(byHand(stored(2, true, kHeat2))), empty(stored(3, true, kFinal))},
         {{kHeat1, {}, true, 0, {}, {}, 0}, {kHeat2, {}, false, 2, {}, {}, 0}},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::GatheredCopies gathered = eif::gatherCopies(c.name, c.copies);
        ASSERT_EQ(gathered.heats.size(), c.heats.size());
        for (std::size_t i = 0; i < c.heats.size(); ++i) {
            SCOPED_TRACE(i);
            const eif::CopyHeat& heat = gathered.heats[i];
            EXPECT_EQ(heat.programNo, c.heats[i].programNo);
            EXPECT_EQ(heat.joins, c.heats[i].joins);
            EXPECT_EQ(heat.namesHeat, c.heats[i].namesHeat);
            EXPECT_EQ(heat.byHand, c.heats[i].byHand);
            EXPECT_EQ(heat.kept, c.heats[i].kept);
            EXPECT_EQ(heat.setAside, c.heats[i].setAside);
            EXPECT_EQ(heat.held, c.heats[i].held);
        }
        EXPECT_EQ(gathered.waiting, c.waiting);
        EXPECT_EQ(gathered.setAsideRepeats, c.setAsideRepeats);
    }
    // The rows whose copies are read: its name's, and every row a copy of its name is or was on.
    EXPECT_EQ(eif::copyRows({kHeat1}, {byHand(stored(1, true, kFinal)), unlinked(stored(2, true, kHeat2), eif::RaceIgnore)}),
              (std::vector<int>{kHeat1, kHeat2, kFinal}));
    // The other heats of its name's event come last, with what is kept and set aside there.
    const eif::GatheredCopies withSiblings = eif::gatherCopies(
        {kHeat1}, {stored(1, true, kHeat1), stored(2, false, kHeat2), sameMark(stored(3, false, kFinal, eif::RaceReplaced))}, {kHeat2, kFinal});
    ASSERT_EQ(withSiblings.heats.size(), 3u);
    EXPECT_FALSE(withSiblings.heats[0].sibling);
    EXPECT_EQ(withSiblings.heats[0].kept, std::vector<int>{1});
    EXPECT_TRUE(withSiblings.heats[1].sibling);
    EXPECT_EQ(withSiblings.heats[1].kept, std::vector<int>{2});
    EXPECT_EQ(withSiblings.heats[2].setAside, std::vector<int>{3});
    EXPECT_EQ(withSiblings.setAsideRepeats, std::vector<int>{3});
}

using test::line;
constexpr int kDq = 1;

// A copy set aside on a heat holds the lines in which it differs from what the heat holds, a runner the heat's copy
// does not list included, unless another copy kept there says the same: a new copy that says again what the copy set
// aside says on such a line brings it back; one that says what the heat holds there, or something else again, does
// not. A line is known by its number, else its lane, else (a long race without positions) by its place, a status line
// without either by its status.
TEST(CopyChoice, ACopySetAsideHoldsTheLinesInWhichItDiffersFromWhatTheHeatHolds)
{
    using Lines = std::vector<eif::KeyedLine>;
    const Lines byNumber{line(1, "1704", 4, "4:00.20"), line(2, "1703", 3, "4:00.60"), line(3, "1702", 2, "4:01.40")};
    const Lines byNumberDq{line(0, "1704", 4, "", kDq), line(1, "1703", 3, "4:00.60"), line(2, "1702", 2, "4:01.40")};
    const Lines byNumberDqReadAgain{line(0, "1704", 4, "", kDq), line(1, "1703", 3, "4:00.60"), line(2, "1702", 2, "4:01.42")};
    const Lines byNumberReadAgain{line(1, "1704", 4, "4:00.20"), line(2, "1703", 3, "4:00.60"), line(3, "1702", 2, "4:01.42")};
    const Lines byNumberOtherTime{line(1, "1704", 4, "4:00.25"), line(2, "1703", 3, "4:00.60"), line(3, "1702", 2, "4:01.40")};
    const auto byLane = [](Lines lines) {
        for (eif::KeyedLine& keyed : lines)
            keyed.facts->file.number.clear();
        return lines;
    };
    // A number that cannot be kept, known by its text.
    const auto unkept = [](eif::KeyedLine keyed) {
        keyed.facts->file.number.clear();
        keyed.facts->file.unkept = true;
        keyed.facts->file.unkeptText = q("1 704");
        return keyed;
    };
    const Lines unkeptDq{unkept(line(0, "", 4, "", kDq)), line(1, "1703", 3, "4:00.60")};
    const Lines unkeptTimed{unkept(line(1, "", 4, "4:00.20")), line(2, "1703", 3, "4:00.60")};
    // A late finisher the heat's copy does not list; the whole with a runner disqualified, over the first three.
    const Lines withLate{line(1, "1704", 4, "4:00.20"), line(2, "1703", 3, "4:00.60"), line(3, "1702", 2, "4:01.40"),
                         line(4, "1705", 5, "4:05.50")};
    const Lines wholeDq{line(0, "1705", 5, "", kDq), line(1, "1704", 4, "4:00.20"), line(2, "1703", 3, "4:00.60"),
                        line(3, "1702", 2, "4:01.40"), line(4, "1701", 1, "4:04.90")};
    const Lines wholeDqReadAgain{line(0, "1705", 5, "", kDq), line(1, "1704", 4, "4:00.20"), line(2, "1703", 3, "4:00.60"),
                                 line(3, "1702", 2, "4:01.40"), line(4, "1701", 1, "4:04.92")};
    const Lines wholeCorrected{line(1, "1704", 4, "4:00.20"), line(2, "1703", 3, "4:00.60"), line(3, "1702", 2, "4:01.40"),
                               line(4, "1701", 1, "4:04.90"), line(5, "1705", 5, "4:05.50")};
    // The kept copy with its second's time read again: the first copy, still kept, says 4:00.60 there.
    const Lines secondReadAgain{line(1, "1704", 4, "4:00.20"), line(2, "1703", 3, "4:00.62"), line(3, "1702", 2, "4:01.40")};
    // A long race without positions: the winner disqualified, the lines behind moved up; and one place read apart.
    const Lines nameless{line(1, "", 0, "4:01.10"), line(2, "", 0, "4:01.45"), line(3, "", 0, "4:01.80"), line(4, "", 0, "4:02.30")};
    const Lines namelessDq{line(0, "", 0, "", kDq), line(1, "", 0, "4:01.45"), line(2, "", 0, "4:01.80"), line(3, "", 0, "4:02.30")};
    const Lines namelessDqReadAgain{line(0, "", 0, "", kDq), line(1, "", 0, "4:01.45"), line(2, "", 0, "4:01.80"),
                                    line(3, "", 0, "4:02.32")};
    const Lines namelessReadAgain{line(1, "", 0, "4:01.10"), line(2, "", 0, "4:01.45"), line(3, "", 0, "4:01.80"),
                                  line(4, "", 0, "4:02.32")};
    const Lines namelessThirdApart{line(1, "", 0, "4:01.10"), line(2, "", 0, "4:01.45"), line(3, "", 0, "4:01.90"),
                                   line(4, "", 0, "4:02.30")};
    const Lines namelessThirdApartAgain{line(1, "", 0, "4:01.10"), line(2, "", 0, "4:01.47"), line(3, "", 0, "4:01.90"),
                                        line(4, "", 0, "4:02.30")};
    const struct {
        const char* what;
        Lines setAside;
        Lines kept;
        Lines copy;
        const char* back;  // the line brought back as a note says it; nullptr for none
        std::vector<Lines> keptAlso = {};
    } cases[] = {
        {"a disqualification ignored, said again", byNumberDq, byNumber, byNumberDqReadAgain, "number 1704 is Disq again"},
        {"a disqualification ignored, the kept copy read again", byNumberDq, byNumber, byNumberReadAgain, nullptr},
        {"a disqualification ignored, another time there", byNumberDq, byNumber, byNumberOtherTime, nullptr},
        {"a disqualification ignored, by lanes", byLane(byNumberDq), byLane(byNumber), byLane(byNumberDqReadAgain), "lane 4 is Disq again"},
        {"the copy before the disqualification replaced, its time said again", byNumber, byNumberDq, byNumberReadAgain,
         "number 1704 has 4:00.20 again"},
        {"the copy before the disqualification replaced, the disqualification read again", byNumber, byNumberDq, byNumberDqReadAgain,
         nullptr},
        {"lines the kept copy says alike decide nothing: the one that differs is back", byNumberReadAgain, byNumber, byNumberReadAgain, "number 1702 has 4:01.42 again"},
        {"a late finisher the heat's copy does not list, said again", withLate, byNumber, withLate, "number 1705 has 4:05.50 again"},
        {"a whole set aside over a part: the disqualification the part does not list, said again", wholeDq, byNumber,
         wholeDqReadAgain, "number 1705 is Disq again"},
        {"a whole set aside over a part: a corrected whole says again a line the part does not list", wholeDq, byNumber,
         wholeCorrected, "number 1701 has 4:04.90 again"},
        {"a line a kept copy says too was no decision", byNumberDq, secondReadAgain, byNumber, nullptr, {byNumber}},
        {"a line no kept copy says was one", byNumberDq, secondReadAgain, byNumber, "number 1703 has 4:00.60 again", {secondReadAgain}},
        {"a number that cannot be kept, by its text", unkeptDq, unkeptTimed, unkeptDq, "number \"1 704\" is Disq again"},
        {"without positions: the disqualification said again", namelessDq, nameless, namelessDqReadAgain,
         "a line without a number or lane is Disq again"},
        {"without positions: the kept copy read again", namelessDq, nameless, namelessReadAgain, nullptr},
        {"without positions: a place's time said again", namelessThirdApart, nameless, namelessThirdApartAgain, "place 3 has 4:01.90 again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::CopyLines setAside = eif::copyLines(c.setAside);
        // Set aside before what the heat held then was recorded: the copies it keeps stand for that.
        const eif::HeldThen then{nullptr, [&] {
                                     std::vector<eif::CopyLines> kept;
                                     for (const Lines& also : c.keptAlso)
                                         kept.push_back(eif::copyLines(also));
                                     return kept;
                                 }};
        const eif::CopyLines held = eif::copyLines(c.kept);
        const eif::CopyLines copy = eif::copyLines(c.copy);
        const std::optional<std::size_t> back = eif::broughtBackLine(setAside, held, copy, then);
        EXPECT_EQ(back ? eif::lineAgainText(setAside.lines.at(*back)) : QString(), c.back ? q(c.back) : QString());
        // Over the lines of the copy that say what the heat does not hold, the same.
        EXPECT_EQ(eif::broughtBackLine(setAside, held, eif::saidAnew(held, copy), then), back);
    }
}

// Each Ignore and Replace records the copy the heat holds once the operator's marks are written: a copy set aside holds
// the lines in which it differed from that copy, for as long as what the heat holds now says otherwise there. An older
// copy the heat still keeps says nothing either way, and a copy set aside that holds no line holds nothing.
TEST(CopyChoice, ACopySetAsideIsWeighedAgainstWhatTheHeatHeldWhenItWasSetAside)
{
    using Lines = std::vector<eif::KeyedLine>;
    const Lines first{line(1, "1704", 4, "4:00.20"), line(2, "1703", 3, "4:00.60"), line(3, "1702", 2, "4:01.40")};
    const Lines dq{line(0, "1704", 4, "", kDq), line(1, "1703", 3, "4:00.60"), line(2, "1702", 2, "4:01.40")};
    // The timing system withdraws the disqualification, its second read again; and that read again.
    const Lines withdrawn{line(1, "1704", 4, "4:00.20"), line(2, "1703", 3, "4:00.62"), line(3, "1702", 2, "4:01.40")};
    const Lines withdrawnAgain{line(1, "1704", 4, "4:00.20"), line(2, "1703", 3, "4:00.60"), line(3, "1702", 2, "4:01.41")};
    // What the heat holds with the operator's disqualification set on the first file on appeal.
    const auto appealed = [&] {
        Lines lines = first;
        lines.front().status = kDq;
        lines.front().facts->statusCorrected = true;
        return eif::heldLines(lines, false, {});
    };
    const Lines none;
    const struct {
        const char* what;
        Lines setAside;
        Lines heldThen;
        eif::CopyLines held;  // now
        Lines copy;
        const char* back;     // the line brought back; nullptr for none
        bool holds;           // whether the copy set aside holds anything
    } cases[] = {
        {"the withdrawal ignored while the heat held the disqualification, read again", withdrawn, dq, eif::copyLines(dq),
         withdrawnAgain, "number 1704 has 4:00.20 again", true},
        {"the withdrawal ignored, the disqualification read again", withdrawn, dq, eif::copyLines(dq), dq, nullptr, true},
        {"a re-read ignored while the heat held the first file: only the line it read otherwise", withdrawn, first,
         eif::copyLines(first), withdrawn, "number 1703 has 4:00.62 again", true},
        {"the same file again, replaced while the heat held those lines", first, first, eif::copyLines(withdrawn), first, nullptr, false},
        {"the disqualification ignored, the operator's own disqualification since", dq, first, appealed(), dq, nullptr, false},
        {"the disqualification ignored, the heat holding a re-read since", dq, first, eif::copyLines(withdrawn), dq,
         "number 1704 is Disq again", true},
        {"set aside while the heat held nothing, the heat holding nothing now", dq, none, eif::copyLines(none), dq,
         "number 1704 is Disq again", true},
        {"set aside while the heat held nothing, the heat holding it now", dq, none, eif::copyLines(dq), dq, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::CopyLines setAside = eif::copyLines(c.setAside);
        const eif::CopyLines heldThen = eif::copyLines(c.heldThen);
        // A copy kept since the first file says what the withdrawal says: it says nothing either way.
        const eif::HeldThen then{&heldThen, [&] { return std::vector<eif::CopyLines>{eif::copyLines(first), eif::copyLines(withdrawn)}; }};
        const std::optional<std::size_t> back = eif::broughtBackLine(setAside, c.held, eif::copyLines(c.copy), then);
        EXPECT_EQ(back ? eif::lineAgainText(setAside.lines.at(*back)) : QString(), c.back ? q(c.back) : QString());
        EXPECT_EQ(eif::broughtBackLine(setAside, c.held, eif::saidAnew(c.held, eif::copyLines(c.copy)), then), back);
        EXPECT_EQ(eif::holdsALine(setAside, c.held, then), c.holds);
    }
}

// What the heat holds is its copy as the operator's edits leave it: a status the operator set is what the line says,
// and a key the operator set makes it the line of the starter it names, known as the file knows its runners. A line
// the operator made what the copy set aside says is none the operator set aside.
TEST(CopyChoice, WhatTheHeatHoldsIsItsCopyAsTheOperatorsEditsLeaveIt)
{
    using Lines = std::vector<eif::KeyedLine>;
    // The operator's status or key on the line at the place (0: none).
    const auto edited = [](Lines lines, int place, int status, std::optional<int> key = std::nullopt) {
        for (eif::KeyedLine& keyed : lines) {
            if (keyed.place != place)
                continue;
            if (status > 0) {
                keyed.status = status;
                keyed.facts->statusCorrected = true;
            }
            if (key) {
                keyed.key = *key;
                keyed.facts->corrected = true;
            }
        }
        return lines;
    };
    const Lines kept{line(1, "1704", 4, "4:00.20"), line(2, "1703", 3, "4:00.60"), line(3, "1702", 2, "4:01.40")};
    const Lines dq{line(0, "1704", 4, "", kDq), line(1, "1703", 3, "4:00.60"), line(2, "1702", 2, "4:01.40")};
    const Lines dqReadAgain{line(0, "1704", 4, "", kDq), line(1, "1703", 3, "4:00.60"), line(2, "1702", 2, "4:01.42")};
    // The winner was in lane 5 (number 1705), not 4: a copy that says so, set aside for its third's disqualification.
    const Lines byLanes{line(1, "", 4, "4:00.20"), line(2, "", 3, "4:00.60"), line(3, "", 2, "4:01.40")};
    const Lines lane5ThirdOut{line(0, "", 2, "", kDq), line(1, "", 5, "4:00.20"), line(2, "", 3, "4:00.60")};
    const Lines lane5{line(1, "", 5, "4:00.20"), line(2, "", 3, "4:00.60"), line(3, "", 2, "4:01.40")};
    const Lines number1705ThirdOut{line(0, "1702", 2, "", kDq), line(1, "1705", 5, "4:00.20"), line(2, "1703", 3, "4:00.60")};
    const Lines number1705{line(1, "1705", 5, "4:00.20"), line(2, "1703", 3, "4:00.60"), line(3, "1702", 2, "4:01.40")};
    const std::vector<eif::HeatStarter> starters{{11, 1, q("1701")}, {12, 2, q("1702")}, {13, 3, q("1703")}, {14, 4, q("1704")},
                                                  {15, 5, q("1705")}};
    const struct {
        const char* what;
        Lines held;
        bool byAthletes;
        Lines setAside;
        Lines copy;
        const char* back;
    } cases[] = {
        {"the disqualification the operator set on the kept line, said again", edited(kept, 1, kDq), false, dq, dqReadAgain, nullptr},
        {"without that edit", kept, false, dq, dqReadAgain, "number 1704 is Disq again"},
        {"the lane the operator set, said by a re-save", edited(byLanes, 1, 0, 5), false, lane5ThirdOut, lane5, nullptr},
        {"the athlete the operator set, by the number the file gives", edited(kept, 1, 0, 15), true, number1705ThirdOut, number1705, nullptr},
        {"the athlete the operator set, the disqualification set aside said again", edited(kept, 1, 0, 15), true, number1705ThirdOut,
         number1705ThirdOut, "number 1702 is Disq again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::CopyLines setAside = eif::copyLines(c.setAside);
        const std::optional<std::size_t> back =
            eif::broughtBackLine(setAside, eif::heldLines(c.held, c.byAthletes, starters), eif::copyLines(c.copy));
        EXPECT_EQ(back ? eif::lineAgainText(setAside.lines.at(*back)) : QString(), c.back ? q(c.back) : QString());
    }
}

using Kind = eif::CopyChoice::Kind;
using Why = eif::CopyReason::Kind;
const eif::CopyWeighing kSame{CopyEvidence::SameRace, 0, false, false};
const eif::CopyWeighing kDiffers{CopyEvidence::Differs, 1, false, false};
const eif::CopyWeighing kThin{CopyEvidence::Thin, 0, false, false};
const eif::CopyWeighing kRepeated{CopyEvidence::SameRace, 0, false, true};

// A case of the choice: the stored copies, how the new copy weighs against each (thin where not given) and the line
// of each copy set aside that it brings back (none where not given); where it goes, and the reasons given.
struct ChoiceCase {
    const char* what;
    eif::NameLink name;
    std::vector<eif::StoredCopy> copies;
    std::map<int, eif::CopyWeighing> weighings;
    std::map<int, std::size_t> broughtBack;
    Kind kind;
    int programNo;
    std::vector<std::pair<Why, int>> why;  // with the copy each names
    std::set<int> holdNothing = {};        // copies set aside that hold no line against their heat
};

// The looks of the choice at the stored copies as a case gives them: how the new copy weighs against each (otherwise
// where not given), the line of each copy set aside it brings back, and the copies set aside that hold no line.
eif::CopyLooks looksOf(std::map<int, eif::CopyWeighing> weighings, const eif::CopyWeighing& otherwise,
                       std::map<int, std::size_t> broughtBack = {}, std::set<int> holdNothing = {})
{
    const auto weighing = [weighings = std::move(weighings), otherwise](int raceNo) {
        const auto known = weighings.find(raceNo);
        return known == weighings.end() ? otherwise : known->second;
    };
    return {[weighing](const eif::CopyHeat&, int raceNo) { return weighing(raceNo); },
            [weighing](int raceNo) { return weighing(raceNo).sameFile; },
            [broughtBack = std::move(broughtBack)](const eif::CopyHeat&, int raceNo) {
                const auto back = broughtBack.find(raceNo);
                return back == broughtBack.end() ? std::nullopt : std::optional<std::size_t>(back->second);
            },
            [holdNothing = std::move(holdNothing)](int raceNo) { return holdNothing.count(raceNo) == 0; }};
}

// The kind of each reason of the choice, with the copy it names.
std::vector<std::pair<Why, int>> reasonsOf(const eif::CopyChoice& choice)
{
    std::vector<std::pair<Why, int>> why;
    for (const eif::CopyReason& reason : choice.why)
        why.emplace_back(reason.kind, reason.copy);
    return why;
}

void expectChoices(const std::vector<ChoiceCase>& cases)
{
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::GatheredCopies gathered = eif::gatherCopies(c.name, c.copies);
        const eif::CopyLooks looks = looksOf(c.weighings, kThin, c.broughtBack, c.holdNothing);
        const eif::CopyChoice choice = eif::chooseCopyHeat(c.name, gathered, looks);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.programNo, c.programNo);
        EXPECT_EQ(reasonsOf(choice), c.why);
    }
}

// Step 1: the operator's decisions hold first. The same file as a copy set aside (on a heat weighed, or while it
// waited, of any name) waits, whatever else the heat holds, unless a heat holds those very bytes now: an Ignore on
// one heat says nothing against the heat that keeps the file.
TEST(CopyChoice, TheSameFileAsACopySetAsideWaitsUnlessAHeatHoldsItNow)
{
    expectChoices({
        {"the same file as a copy ignored while it waited", {kHeat1},
         {stored(1, false, kHeat1), sameMark(unlinked(stored(2, true, 0), eif::RaceIgnore))}, {{1, kDiffers}, {2, kRepeated}}, {},
         Kind::Waits, 0, {{Why::SetAside, 2}}},
        {"the same file as a copy of another name ignored while it waited, its name's heat holding nothing", {kHeat1},
         {sameMark(unlinked(stored(1, false, 0), eif::RaceIgnore))}, {{1, kRepeated}}, {}, Kind::Waits, 0, {{Why::SetAside, 1}}},
        {"another file than a copy ignored while it waited", {kHeat1},
         {stored(1, false, kHeat1), sameMark(unlinked(stored(2, true, 0), eif::RaceIgnore))}, {{1, kDiffers}, {2, kSame}}, {},
         Kind::Waits, 0, {{Why::Weighed, 1}}},
        {"the same file as a copy ignored on its name's heat, which keeps that race", {kHeat1},
         {stored(1, true, kHeat1), sameMark(unlinked(stored(2, true, kHeat1), eif::RaceIgnore))}, {{1, kSame}, {2, kRepeated}}, {},
         Kind::Waits, 0, {{Why::SetAside, 2}}},
        {"the same file as a copy replaced on its name's heat", {kHeat1},
         {sameMark(stored(1, true, kHeat1, eif::RaceReplaced)), stored(2, true, kHeat1)}, {{1, kRepeated}, {2, kSame}}, {},
         Kind::Waits, 0, {{Why::SetAside, 1}}},
        {"the same file as a copy replaced on a heat that holds that file now", {kHeat1},
         {sameMark(stored(1, true, kHeat1, eif::RaceReplaced)), sameMark(stored(2, true, kHeat1))}, {{1, kRepeated}, {2, kRepeated}}, {},
         Kind::ByName, kHeat1, {}},
        // The heat keeps the file, but holds its disqualified re-save now: following would undo the Ignore.
        {"the same file as a copy ignored on a heat that keeps that file but holds another now", {kHeat1},
         {sameMark(stored(1, true, kHeat1)), stored(2, true, kHeat1), sameMark(unlinked(stored(3, true, kHeat1), eif::RaceIgnore))},
         {{1, kRepeated}, {2, kSame}, {3, kRepeated}}, {}, Kind::Waits, 0, {{Why::SetAside, 3}}},
        {"the same file as a copy ignored on the heat it was linked to by hand, its name's heat holding it now", {kHeat1},
         {sameMark(stored(1, true, kHeat1)), sameMark(unlinked(byHand(stored(2, true, kHeat2)), eif::RaceIgnore))},
         {{1, kRepeated}, {2, kRepeated}}, {}, Kind::ByName, kHeat1, {{Why::ByHand, 2}, {Why::OnlySetAside, 2}}},
        // Ignored while it held the heat's lines, or the heat holds now what it said: it holds nothing, not even its bytes.
        {"the same file as a copy set aside on its name's heat that holds no line", {kHeat1},
         {sameMark(stored(1, true, kHeat1)), sameMark(stored(2, true, kHeat1, eif::RaceReplaced)), stored(3, true, kHeat1)},
         {{1, kRepeated}, {2, kRepeated}, {3, kDiffers}}, {}, Kind::ByName, kHeat1, {}, {2}},
        {"the same file as a copy ignored on another heat that holds no line", {kHeat1},
         {stored(1, true, kHeat1), sameMark(unlinked(stored(2, false, kHeat2), eif::RaceIgnore))}, {{1, kSame}, {2, kRepeated}}, {},
         Kind::ByName, kHeat1, {}, {2}},
        {"the same file as a copy ignored on another heat that holds a line", {kHeat1},
         {stored(1, true, kHeat1), sameMark(unlinked(stored(2, false, kHeat2), eif::RaceIgnore))}, {{1, kSame}, {2, kRepeated}}, {},
         Kind::Waits, 0, {{Why::SetAside, 2}}},
        {"the same file as a copy ignored while it waited, whose same bytes the operator then linked by hand", {kHeat1},
         {sameMark(unlinked(stored(1, true, 0), eif::RaceIgnore)), sameMark(byHand(stored(2, true, kHeat2)))},
         {{1, kRepeated}, {2, kRepeated}}, {}, Kind::Follows, kHeat2, {{Why::SameRace, 2}}},
    });
}

// Steps 2 to 4: what a heat holds now (its latest kept copy of the most lines, and nothing kept since against it)
// shows that race again; one race is never two heats, nor a heat's and a copy's that waits for the operator.
TEST(CopyChoice, WhatAHeatHoldsNowShowsThatRaceAgainOfOneHeatOnly)
{
    expectChoices({
        {"an older read corrected since", {kHeat1},
         {stored(1, true, kHeat1), stored(2, true, kHeat1), stored(3, true, kHeat1, eif::RaceMatched, 2)},
         {{1, kDiffers}, {2, kSame}, {3, kThin}}, {}, Kind::ByName, kHeat1, {}},
        {"a part kept since tells against it", {kHeat1}, {stored(1, true, kHeat1), stored(2, true, kHeat1, eif::RaceMatched, 2)},
         {{1, kSame}, {2, kDiffers}}, {}, Kind::Waits, 0, {{Why::Weighed, 2}}},
        {"a part never stands in for the whole", {kHeat1}, {stored(1, true, kHeat1), stored(2, true, kHeat1, eif::RaceMatched, 2)},
         {{1, kDiffers}, {2, kSame}}, {}, Kind::Waits, 0, {{Why::Weighed, 1}}},
        {"the same file as an older copy of its heat", {kHeat1}, {sameMark(stored(1, true, kHeat1)), stored(2, true, kHeat1)},
         {{1, kRepeated}, {2, kDiffers}}, {}, Kind::ByName, kHeat1, {}},
        {"the race of two heats", {kHeat1}, {byHand(stored(1, true, kHeat2)), stored(2, true, kHeat1)}, {{1, kSame}, {2, kSame}}, {},
         Kind::Waits, 0, {{Why::SameRace, 2}, {Why::SameRace, 1}}},
        {"the race of a copy that waits for the operator", {kHeat1}, {unlinked(stored(1, true, 0), eif::RaceNew)}, {{1, kSame}}, {},
         Kind::Waits, 0, {{Why::Waiting, 1}}},
    });
}

// Step 5: the one heat whose kept copies it is that race again of takes it (by its name, or following a copy linked
// there by hand or a joined race), unless it brings back a line the operator set aside there.
TEST(CopyChoice, TheOneHeatThatRaceAgainTakesItUnlessItBringsBackWhatWasSetAsideThere)
{
    expectChoices({
        {"that race again on its name's heat", {kHeat1}, {stored(1, true, kHeat1)}, {{1, kSame}}, {}, Kind::ByName, kHeat1, {}},
        {"that race again of a copy linked by hand elsewhere", {kHeat1}, {byHand(stored(1, true, kHeat2))}, {{1, kSame}}, {},
         Kind::Follows, kHeat2, {{Why::SameRace, 1}}},
        {"that race again of a copy linked by hand to its name's heat", {kHeat1}, {byHand(stored(1, true, kHeat1))}, {{1, kSame}}, {},
         Kind::ByName, kHeat1, {}},
        {"that race again on its name's heat, cannot tell the copy linked elsewhere", {kHeat1},
         {byHand(stored(1, true, kHeat2)), stored(2, true, kHeat1)}, {{1, kThin}, {2, kSame}}, {}, Kind::ByName, kHeat1,
         {{Why::ByHand, 1}, {Why::Weighed, 1}}},
        {"that race again of a race joined over its name's heat", {kHeat1, true}, {joined(stored(1, false, 0), {kHeat1, kFinal})},
         {{1, kSame}}, {}, Kind::Follows, 0, {{Why::SameRace, 1}}},
        {"a line of a copy ignored on its name's heat brought back", {kHeat1},
         {stored(1, true, kHeat1), unlinked(stored(2, true, kHeat1), eif::RaceIgnore)}, {{1, kSame}, {2, kSame}}, {{2, 0}}, Kind::Waits, 0,
         {{Why::BringsBack, 2}}},
        {"a line of a copy replaced on its name's heat brought back", {kHeat1},
         {stored(1, true, kHeat1, eif::RaceReplaced), stored(2, true, kHeat1)}, {{1, kSame}, {2, kSame}}, {{1, 3}}, Kind::Waits, 0,
         {{Why::BringsBack, 1}}},
        {"nothing of the copies set aside brought back", {kHeat1},
         {stored(1, true, kHeat1, eif::RaceReplaced), unlinked(stored(2, true, kHeat1), eif::RaceIgnore), stored(3, true, kHeat1)},
         {{3, kSame}}, {}, Kind::ByName, kHeat1, {}},
        {"a line of a copy ignored on the heat it follows brought back", {kHeat1},
         {byHand(stored(1, true, kHeat2)), unlinked(stored(2, false, kHeat2), eif::RaceIgnore)}, {{1, kSame}}, {{2, 1}}, Kind::Waits, 0,
         {{Why::BringsBack, 2}}},
        {"a line of a copy ignored on another heat than the one it goes to", {kHeat1},
         {stored(1, true, kHeat1), unlinked(byHand(stored(2, true, kHeat2)), eif::RaceIgnore)}, {{1, kSame}}, {{2, 0}}, Kind::ByName,
         kHeat1, {{Why::ByHand, 2}, {Why::OnlySetAside, 2}}},
    });
}

// Steps 6 and 7: a copy set aside that race again waits (it tells where its race went); by its name only where its
// name's heat holds no copy (kept or set aside) and no copy of its name went by hand to another heat; everything
// else waits with what was weighed.
TEST(CopyChoice, ElseItGoesByItsNameOnlyWhereNothingIsHeldThere)
{
    expectChoices({
        {"the race of a copy set aside", {kHeat1}, {unlinked(stored(1, true, kHeat1), eif::RaceIgnore)}, {{1, kRepeated}}, {}, Kind::Waits,
         0, {{Why::SetAside, 1}}},
        {"the race of a copy set aside on the heat it was linked to by hand", {kHeat1},
         {byHand(stored(1, true, kHeat2, eif::RaceReplaced))}, {{1, kSame}}, {}, Kind::Waits, 0, {{Why::SetAside, 1}}},
        {"nothing stored", {kHeat1}, {}, {}, {}, Kind::ByName, kHeat1, {}},
        {"cannot tell its name's heat", {kHeat1}, {stored(1, true, kHeat1)}, {{1, kThin}}, {}, Kind::Waits, 0, {{Why::Weighed, 1}}},
        {"another race than its name's heat", {kHeat1}, {stored(1, false, kHeat1)}, {{1, kDiffers}}, {}, Kind::Waits, 0,
         {{Why::Weighed, 1}}},
        {"its name's heat holds only a copy set aside", {kHeat1}, {unlinked(stored(1, true, kHeat1), eif::RaceIgnore)}, {{1, kThin}}, {},
         Kind::Waits, 0, {{Why::OnlySetAside, 1}}},
        {"cannot tell a copy linked by hand elsewhere", {kHeat1}, {byHand(stored(1, true, kHeat2))}, {{1, kThin}}, {}, Kind::Waits, 0,
         {{Why::ByHand, 1}, {Why::Weighed, 1}}},
        {"another race than a copy linked by hand elsewhere", {kHeat1}, {byHand(stored(1, true, kHeat2))}, {{1, kDiffers}}, {},
         Kind::Waits, 0, {{Why::ByHand, 1}, {Why::Weighed, 1}}},
        {"cannot tell a race joined over its name's heat", {kHeat1, true}, {joined(stored(1, false, 0), {kHeat1, kFinal})}, {{1, kThin}},
         {}, Kind::Waits, 0, {{Why::Weighed, 1}}},
        {"a name that gives no heat", {0}, {byHand(stored(1, true, kHeat2))}, {{1, kDiffers}}, {}, Kind::ByName, 0,
         {{Why::ByHand, 1}, {Why::Weighed, 1}}},
        {"a name that gives no heat, the race of its copy left unlinked", {0}, {unlinked(stored(1, true, 0), eif::RaceNew)}, {{1, kSame}},
         {}, Kind::ByName, 0, {}},
        // A file caught just after its header (stored empty), or the starters before any place.
        {"its name's heat holds only a copy without placed lines", {kHeat1}, {empty(stored(1, true, kHeat1, eif::RaceMatched, 0))},
         {{1, kDiffers}}, {}, Kind::ByName, kHeat1, {}},
    });
}

// A copy that waits names the one heat of its name's event, other than its name's, whose kept copies it is that
// race again of: a heat a copy of its name went to, or a sibling; none where two are.
TEST(CopyChoice, ACopyThatWaitsNamesTheOtherHeatWhoseRaceItIs)
{
    const struct {
        const char* what;
        std::vector<eif::StoredCopy> copies;
        std::vector<int> siblings;
        std::map<int, eif::CopyWeighing> weighings;  // differs where not given
        int copy;                                      // the copy it names; 0 for none
    } cases[] = {
        {"a sibling heat's copy", {stored(1, true, kHeat1), stored(2, false, kHeat2)}, {kHeat2, kFinal}, {{2, kSame}}, 2},
        {"its name's heat alone", {stored(1, true, kHeat1), stored(2, false, kHeat2)}, {kHeat2}, {{1, kSame}}, 0},
        {"two heats", {stored(1, false, kHeat2), stored(2, false, kFinal)}, {kHeat2, kFinal}, {{1, kSame}, {2, kSame}}, 0},
        {"a heat holding only a copy set aside", {unlinked(stored(1, false, kHeat2), eif::RaceIgnore)}, {kHeat2}, {{1, kSame}}, 0},
        {"none", {stored(1, false, kHeat2)}, {kHeat2}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::GatheredCopies gathered = eif::gatherCopies({kHeat1}, c.copies, c.siblings);
        const auto weighing = [&](int raceNo) {
            const auto known = c.weighings.find(raceNo);
            return known == c.weighings.end() ? kDiffers : known->second;
        };
        const std::optional<eif::CopyReason> raceOf =
            eif::raceOfOtherHeat(gathered, {[&](const eif::CopyHeat&, int raceNo) { return weighing(raceNo); }, [](int) { return false; }, {}});
        EXPECT_EQ(raceOf ? raceOf->copy : 0, c.copy);
    }
}

// A copy that goes by its name onto a heat that holds no copy waits where its lines show that it is that race again of
// the copies another heat of its event keeps (the heat's file saved again after the timing system was switched to the
// next heat), naming each such heat; a first file of which no other heat's copies show that goes by its name.
TEST(CopyChoice, AnotherHeatsRaceNeverGoesByItsNameOntoAnEmptyHeat)
{
    const struct {
        const char* what;
        eif::NameLink name;
        std::vector<eif::StoredCopy> copies;
        std::vector<int> siblings;
        std::map<int, eif::CopyWeighing> weighings;  // thin where not given
        Kind kind;
        std::vector<std::pair<Why, int>> why;
    } cases[] = {
        {"a sibling heat's race", {kHeat2}, {stored(1, false, kHeat1)}, {kHeat1, kFinal}, {{1, kSame}}, Kind::Waits, {{Why::SameRace, 1}}},
        {"a sibling heat's same file", {kHeat2}, {sameMark(stored(1, false, kHeat1))}, {kHeat1}, {{1, kRepeated}}, Kind::Waits,
         {{Why::SameRace, 1}}},
        {"the race of two sibling heats", {kHeat2}, {stored(1, false, kHeat1), stored(2, false, kFinal)}, {kHeat1, kFinal},
         {{1, kSame}, {2, kSame}}, Kind::Waits, {{Why::SameRace, 1}, {Why::SameRace, 2}}},
        {"a first file no other heat's copies show", {kHeat2}, {stored(1, false, kHeat1)}, {kHeat1}, {{1, kDiffers}}, Kind::ByName, {}},
        {"cannot tell a sibling heat's copy", {kHeat2}, {stored(1, false, kHeat1)}, {kHeat1}, {{1, kThin}}, Kind::ByName, {}},
        {"the race of a copy set aside on a sibling heat", {kHeat2}, {unlinked(stored(1, false, kHeat1), eif::RaceIgnore)}, {kHeat1},
         {{1, kSame}}, Kind::ByName, {}},
        {"its name's heat holds a copy of that race: it is no first file", {kHeat2}, {stored(1, false, kHeat1), stored(2, false, kHeat2)},
         {kHeat1}, {{1, kSame}, {2, kSame}}, Kind::ByName, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::CopyLooks looks = looksOf(c.weighings, kThin);
        eif::CopyChoice choice = eif::chooseCopyHeat(c.name, eif::gatherCopies(c.name, c.copies), looks);
        eif::notAnotherHeatsRace(choice, eif::gatherCopies(c.name, c.copies, c.siblings), looks);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(reasonsOf(choice), c.why);
    }
}

// A copy that waits, at whatever step (the same file as a copy set aside included), and says again a line the operator
// set aside with a copy on any heat of its event names that line and the copy set aside last that holds it; on a heat
// neither its name gives nor its lines show, only where its lines do not show the copy set aside to be another race.
TEST(CopyChoice, ACopyThatWaitsForAnyReasonNamesALineItBringsBack)
{
    const struct {
        const char* what;
        std::vector<eif::StoredCopy> copies;
        std::vector<int> siblings;
        std::map<int, eif::CopyWeighing> weighings;  // thin where not given
        std::map<int, std::size_t> broughtBack;
        std::vector<std::pair<Why, int>> why;
    } cases[] = {
        // The part kept, the whole ignored over it: the whole read again is its race, and brings a line back.
        {"the race of a whole ignored over the part its name's heat holds",
         {stored(1, true, kHeat1, eif::RaceMatched, 2), unlinked(stored(2, true, kHeat1), eif::RaceIgnore)}, {},
         {{1, kThin}, {2, kSame}}, {{2, 4}}, {{Why::Weighed, 1}, {Why::SetAside, 2}, {Why::BringsBack, 2}}},
        {"too few lines shared with its name's heat", {stored(1, true, kHeat1), stored(2, true, kHeat1, eif::RaceReplaced)}, {},
         {{1, kThin}}, {{2, 0}}, {{Why::Weighed, 1}, {Why::BringsBack, 2}}},
        {"a line against its name's heat", {stored(1, true, kHeat1), unlinked(stored(2, true, kHeat1), eif::RaceIgnore)}, {},
         {{1, kDiffers}}, {{2, 1}}, {{Why::Weighed, 1}, {Why::BringsBack, 2}}},
        {"the race of two heats, a line set aside on the second", {byHand(stored(1, true, kHeat2)), stored(2, true, kHeat1),
          unlinked(stored(3, false, kHeat2), eif::RaceIgnore)}, {},
         {{1, kSame}, {2, kSame}}, {{3, 0}}, {{Why::SameRace, 2}, {Why::SameRace, 1}, {Why::BringsBack, 3}}},
        {"the race of a sibling heat where a line was set aside", {stored(1, true, kHeat1), stored(2, false, kHeat2),
          unlinked(stored(3, false, kHeat2), eif::RaceIgnore)}, {kHeat2},
         {{1, kDiffers}, {2, kSame}}, {{3, 2}}, {{Why::Weighed, 1}, {Why::BringsBack, 3}}},
        {"a line set aside on another heat of its event, its lines not shown to be another race there",
         {stored(1, true, kHeat1), stored(2, false, kHeat2), unlinked(stored(3, false, kHeat2), eif::RaceIgnore)}, {kHeat2},
         {{1, kDiffers}}, {{3, 2}}, {{Why::Weighed, 1}, {Why::BringsBack, 3}}},
        // Another heat's own result may say a line alike by chance.
        {"a line set aside on a heat whose copy set aside its lines show to be another race",
         {stored(1, true, kHeat1), stored(2, false, kHeat2), unlinked(stored(3, false, kHeat2), eif::RaceIgnore)}, {kHeat2},
         {{1, kDiffers}, {3, kDiffers}}, {{3, 2}}, {{Why::Weighed, 1}}},
        {"the same file as a copy ignored while it waited, a line set aside on its name's heat",
         {stored(1, true, kHeat1), unlinked(stored(2, true, kHeat1), eif::RaceIgnore), sameMark(stored(3, true, 0, eif::RaceIgnore))},
         {}, {{3, kRepeated}}, {{2, 1}}, {{Why::SetAside, 3}, {Why::BringsBack, 2}}},
        {"nothing brought back", {stored(1, true, kHeat1), unlinked(stored(2, true, kHeat1), eif::RaceIgnore)}, {}, {{1, kDiffers}}, {},
         {{Why::Weighed, 1}}},
        // Its name's heat is no exception: there too the heat's own result of another heat may say a line alike.
        {"a line set aside on its name's heat whose copy set aside its lines show to be another race",
         {stored(1, true, kHeat1), unlinked(stored(2, true, kHeat1), eif::RaceIgnore)}, {}, {{1, kDiffers}, {2, kDiffers}}, {{2, 1}},
         {{Why::Weighed, 1}}},
        {"lines set aside on two heats: the copy set aside last, on another heat of its event",
         {stored(1, true, kHeat1), setAsideAt(unlinked(stored(2, true, kHeat1), eif::RaceIgnore), 10), stored(3, false, kHeat2),
          setAsideAt(unlinked(stored(4, false, kHeat2), eif::RaceIgnore), 20)},
         {kHeat2}, {{1, kDiffers}}, {{2, 1}, {4, 0}}, {{Why::Weighed, 1}, {Why::BringsBack, 4}}},
        {"lines set aside on two heats: the copy set aside last, on its name's heat",
         {stored(1, true, kHeat1), setAsideAt(unlinked(stored(2, true, kHeat1), eif::RaceIgnore), 30), stored(3, false, kHeat2),
          setAsideAt(unlinked(stored(4, false, kHeat2), eif::RaceIgnore), 20)},
         {kHeat2}, {{1, kDiffers}}, {{2, 1}, {4, 0}}, {{Why::Weighed, 1}, {Why::BringsBack, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::CopyLooks looks = looksOf(c.weighings, kThin, c.broughtBack);
        const eif::NameLink name{kHeat1};
        eif::CopyChoice choice = eif::chooseCopyHeat(name, eif::gatherCopies(name, c.copies), looks);
        ASSERT_EQ(choice.kind, Kind::Waits);
        const eif::GatheredCopies withSiblings = eif::gatherCopies(name, c.copies, c.siblings);
        choice.raceOf = eif::raceOfOtherHeat(withSiblings, looks);
        eif::nameLineBroughtBack(choice, withSiblings, looks);
        EXPECT_EQ(reasonsOf(choice), c.why);
        EXPECT_EQ(choice.setAsideAgain(), c.why.back().first == Why::BringsBack);
    }
}

}  // namespace

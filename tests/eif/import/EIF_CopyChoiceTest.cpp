// Which heats the stored copies of a result file speak for, and the heat a new copy goes to.
#include "eif/import/EIF_CopyChoice.h"
#include "eif/import/EIF_CopyEvidence.h"
#include "eif/readers/EifCodes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using eif::CopyEvidence;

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

// Which heats the stored copies speak for: those the copies of its name went to and the one its name gives (also a
// race joined over it), with every copy there kept or set aside, of any name.
TEST(CopyChoice, TheStoredCopiesSpeakForTheHeatsTheyWentTo)
{
    struct Heat {
        int programNo;
        std::vector<int> joins;
        bool namesHeat;
        int byHand;
        std::vector<int> kept;
        std::vector<int> setAside;
        int whole;
    };
    const struct {
        const char* what;
        eif::NameLink name;
        std::vector<eif::StoredCopy> copies;
        std::vector<Heat> heats;
        std::vector<int> waiting;
    } cases[] = {
        {"nothing stored", {kHeat1}, {}, {{kHeat1, {}, true, 0, {}, {}, 0}}, {}},
        {"copies of any name on its name's heat",
         {kHeat1},
         {stored(1, true, kHeat1), stored(2, false, kHeat1)},
         {{kHeat1, {}, true, 0, {2, 1}, {}, 2}},
         {}},
        {"what a heat holds now is its latest copy of the most lines",
         {kHeat1},
         {stored(1, true, kHeat1, eif::RaceImported, 6), stored(2, true, kHeat1, eif::RaceMatched, 2), stored(3, true, kHeat1, eif::RaceMatched, 6),
          stored(4, false, kHeat1, eif::RaceMatched, 3)},
         {{kHeat1, {}, true, 0, {4, 3, 2, 1}, {}, 3}},
         {}},
        {"linked by hand elsewhere, then set aside there",
         {kHeat1},
         {byHand(stored(1, true, kHeat2)), stored(2, false, kHeat2), unlinked(byHand(stored(3, true, kHeat2)), eif::RaceIgnore)},
         {{kHeat1, {}, true, 0, {}, {}, 0}, {kHeat2, {}, false, 3, {2, 1}, {3}, 2}},
         {}},
        {"set aside on its name's heat: replaced, ignored, unlinked",
         {kHeat1},
         {stored(1, true, kHeat1, eif::RaceReplaced), unlinked(stored(2, false, kHeat1), eif::RaceIgnore),
          unlinked(stored(3, false, kHeat1), eif::RaceNew)},
         {{kHeat1, {}, true, 0, {}, {3, 2, 1}, 0}},
         {}},
        {"a copy stored for its name's heat whose link the monitor's look makes",
         {kHeat1},
         {[] { auto c = unlinked(stored(1, true, kHeat1), eif::RaceNew); c.linking = true; return c; }()},
         {{kHeat1, {}, true, 0, {1}, {}, 1}},
         {}},
        {"a copy of its name left for the operator, another name's not",
         {kHeat1},
         {unlinked(stored(1, true, 0), eif::RaceNew), unlinked(stored(2, false, 0), eif::RaceNew)},
         {{kHeat1, {}, true, 0, {}, {}, 0}},
         {1}},
        {"a heat no copy of its name went to",
         {kHeat1},
         {stored(1, false, kHeat2)},
         {{kHeat1, {}, true, 0, {}, {}, 0}},
         {}},
        {"a race joined over its name's heat",
         {kHeat1, true},
         {joined(stored(1, false, 0), {kHeat1, kFinal}), joined(stored(2, true, 0), {kHeat1, kFinal})},
         {{kHeat1, {}, true, 0, {}, {}, 0}, {0, {kHeat1, kFinal}, true, 0, {2, 1}, {}, 2}},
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
            EXPECT_EQ(heat.whole, c.heats[i].whole);
        }
        EXPECT_EQ(gathered.waiting, c.waiting);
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
    EXPECT_EQ(withSiblings.heats[2].setAsideRepeats, std::vector<int>{3});
}

// Where a new copy goes over the heats: by itself only on positive evidence, else it waits with what was weighed.
TEST(CopyChoice, ACopyGoesToAHeatOnlyOnPositiveEvidence)
{
    using Kind = eif::CopyChoice::Kind;
    using Why = eif::CopyReason::Kind;
    const eif::CopyWeighing same{CopyEvidence::SameRace, 0, false, false};
    const eif::CopyWeighing differs{CopyEvidence::Differs, 1, false, false};
    const eif::CopyWeighing thin{CopyEvidence::Thin, 0, false, false};
    const eif::CopyWeighing repeated{CopyEvidence::SameRace, 0, false, true};
    const struct {
        const char* what;
        eif::NameLink name;
        std::vector<eif::StoredCopy> copies;
        std::map<int, eif::CopyWeighing> weighings;  // of each stored copy; thin where not given
        Kind kind;
        int programNo;
        std::vector<std::pair<Why, int>> why;  // with the copy each names
    } cases[] = {
        {"nothing stored", {kHeat1}, {}, {}, Kind::ByName, kHeat1, {}},
        {"that race again on its name's heat", {kHeat1}, {stored(1, true, kHeat1)}, {{1, same}}, Kind::ByName, kHeat1, {}},
        {"cannot tell its name's heat", {kHeat1}, {stored(1, true, kHeat1)}, {{1, thin}}, Kind::Waits, 0, {{Why::Weighed, 1}}},
        {"another race than its name's heat", {kHeat1}, {stored(1, false, kHeat1)}, {{1, differs}}, Kind::Waits, 0, {{Why::Weighed, 1}}},
        {"its name's heat holds only a copy set aside", {kHeat1}, {unlinked(stored(1, true, kHeat1), eif::RaceIgnore)}, {{1, thin}},
         Kind::Waits, 0, {{Why::OnlySetAside, 1}}},
        {"the race of a copy set aside", {kHeat1}, {unlinked(stored(1, true, kHeat1), eif::RaceIgnore)}, {{1, repeated}}, Kind::Waits, 0,
         {{Why::SetAside, 1}}},
        {"the race of a copy set aside on the heat it was linked to by hand", {kHeat1},
         {byHand(stored(1, true, kHeat2, eif::RaceReplaced))}, {{1, same}}, Kind::Waits, 0, {{Why::SetAside, 1}}},
        {"that race again of a copy linked by hand elsewhere", {kHeat1}, {byHand(stored(1, true, kHeat2))}, {{1, same}}, Kind::Follows,
         kHeat2, {{Why::SameRace, 1}}},
        {"that race again of a copy linked by hand to its name's heat", {kHeat1}, {byHand(stored(1, true, kHeat1))}, {{1, same}},
         Kind::ByName, kHeat1, {}},
        {"cannot tell a copy linked by hand elsewhere", {kHeat1}, {byHand(stored(1, true, kHeat2))}, {{1, thin}}, Kind::Waits, 0,
         {{Why::ByHand, 1}, {Why::Weighed, 1}}},
        {"another race than a copy linked by hand elsewhere", {kHeat1}, {byHand(stored(1, true, kHeat2))}, {{1, differs}}, Kind::Waits,
         0, {{Why::ByHand, 1}, {Why::Weighed, 1}}},
        {"that race again on its name's heat, cannot tell the copy linked elsewhere", {kHeat1},
         {byHand(stored(1, true, kHeat2)), stored(2, true, kHeat1)}, {{1, thin}, {2, same}}, Kind::ByName, kHeat1,
         {{Why::ByHand, 1}, {Why::Weighed, 1}}},
        {"the race of two heats", {kHeat1}, {byHand(stored(1, true, kHeat2)), stored(2, true, kHeat1)}, {{1, same}, {2, same}},
         Kind::Waits, 0, {{Why::SameRace, 2}, {Why::SameRace, 1}}},
        {"the race of a copy that waits for the operator", {kHeat1}, {unlinked(stored(1, true, 0), eif::RaceNew)}, {{1, same}},
         Kind::Waits, 0, {{Why::Waiting, 1}}},
        // What the heat holds now: its latest copy of the most lines, and nothing kept since against it.
        {"an older read corrected since", {kHeat1},
         {stored(1, true, kHeat1), stored(2, true, kHeat1), stored(3, true, kHeat1, eif::RaceMatched, 2)},
         {{1, differs}, {2, same}, {3, thin}}, Kind::ByName, kHeat1, {}},
        {"a part kept since tells against it", {kHeat1},
         {stored(1, true, kHeat1), stored(2, true, kHeat1, eif::RaceMatched, 2)}, {{1, same}, {2, differs}}, Kind::Waits, 0,
         {{Why::Weighed, 2}}},
        {"a part never stands in for the whole", {kHeat1},
         {stored(1, true, kHeat1), stored(2, true, kHeat1, eif::RaceMatched, 2)}, {{1, differs}, {2, same}}, Kind::Waits, 0,
         {{Why::Weighed, 1}}},
        {"the same file as an older copy of its heat", {kHeat1},
         {[] { auto c = stored(1, true, kHeat1); c.sameMark = true; return c; }(), stored(2, true, kHeat1)},
         {{1, repeated}, {2, differs}}, Kind::ByName, kHeat1, {}},
        {"that race again of a race joined over its name's heat", {kHeat1, true},
         {joined(stored(1, false, 0), {kHeat1, kFinal})}, {{1, same}}, Kind::Follows, 0, {{Why::SameRace, 1}}},
        {"cannot tell a race joined over its name's heat", {kHeat1, true},
         {joined(stored(1, false, 0), {kHeat1, kFinal})}, {{1, thin}}, Kind::Waits, 0, {{Why::Weighed, 1}}},
        {"a name that gives no heat", {0}, {byHand(stored(1, true, kHeat2))}, {{1, differs}}, Kind::ByName, 0,
         {{Why::ByHand, 1}, {Why::Weighed, 1}}},
        {"a name that gives no heat, the race of its copy left unlinked", {0}, {unlinked(stored(1, true, 0), eif::RaceNew)},
         {{1, same}}, Kind::ByName, 0, {}},
        // A file caught just after its header (stored empty), or the starters before any place.
        {"its name's heat holds only a copy without placed lines", {kHeat1}, {empty(stored(1, true, kHeat1, eif::RaceMatched, 0))},
         {{1, differs}}, Kind::ByName, kHeat1, {}},
        {"the same file as a copy ignored while it waited", {kHeat1},
         {stored(1, false, kHeat1), sameMark(unlinked(stored(2, true, 0), eif::RaceIgnore))}, {{1, differs}, {2, repeated}}, Kind::Waits,
         0, {{Why::SetAside, 2}}},
        // The operator's decision holds, whatever else the heat holds.
        {"the same file as a copy ignored on its name's heat, which keeps that race", {kHeat1},
         {stored(1, true, kHeat1), sameMark(unlinked(stored(2, true, kHeat1), eif::RaceIgnore))}, {{1, same}, {2, repeated}}, Kind::Waits,
         0, {{Why::SetAside, 2}}},
        {"the same file as a copy replaced on its name's heat", {kHeat1},
         {sameMark(stored(1, true, kHeat1, eif::RaceReplaced)), stored(2, true, kHeat1)}, {{1, repeated}, {2, same}}, Kind::Waits, 0,
         {{Why::SetAside, 1}}},
        {"the same file as a copy replaced on a heat that keeps that file too", {kHeat1},
         {sameMark(stored(1, true, kHeat1, eif::RaceReplaced)), sameMark(stored(2, true, kHeat1))}, {{1, repeated}, {2, repeated}},
         Kind::ByName, kHeat1, {}},
        {"another file than a copy ignored while it waited", {kHeat1},
         {stored(1, false, kHeat1), sameMark(unlinked(stored(2, true, 0), eif::RaceIgnore))}, {{1, differs}, {2, same}}, Kind::Waits,
         0, {{Why::Weighed, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::GatheredCopies gathered = eif::gatherCopies(c.name, c.copies);
        const auto weighing = [&](int raceNo) {
            const auto known = c.weighings.find(raceNo);
            return known == c.weighings.end() ? thin : known->second;
        };
        const eif::CopyChoice choice = eif::chooseCopyHeat(
            c.name, gathered, [&](const eif::CopyHeat&, int raceNo) { return weighing(raceNo); },
            [&](int raceNo) { return weighing(raceNo).sameFile; });
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.programNo, c.programNo);
        std::vector<std::pair<Why, int>> why;
        for (const eif::CopyReason& reason : choice.why)
            why.emplace_back(reason.kind, reason.copy);
        EXPECT_EQ(why, c.why);
    }
}

// A copy that waits names the one heat of its name's event, other than its name's, whose kept copies it is that
// race again of: a heat a copy of its name went to, or a sibling; none where two are.
TEST(CopyChoice, ACopyThatWaitsNamesTheOtherHeatWhoseRaceItIs)
{
    const eif::CopyWeighing same{CopyEvidence::SameRace, 0, false, false};
    const eif::CopyWeighing differs{CopyEvidence::Differs, 1, false, false};
    const struct {
        const char* what;
        std::vector<eif::StoredCopy> copies;
        std::vector<int> siblings;
        std::map<int, eif::CopyWeighing> weighings;  // differs where not given
        int copy;                                      // the copy it names; 0 for none
    } cases[] = {
        {"a sibling heat's copy", {stored(1, true, kHeat1), stored(2, false, kHeat2)}, {kHeat2, kFinal}, {{2, same}}, 2},
        {"its name's heat alone", {stored(1, true, kHeat1), stored(2, false, kHeat2)}, {kHeat2}, {{1, same}}, 0},
        {"two heats", {stored(1, false, kHeat2), stored(2, false, kFinal)}, {kHeat2, kFinal}, {{1, same}, {2, same}}, 0},
        {"a heat holding only a copy set aside", {unlinked(stored(1, false, kHeat2), eif::RaceIgnore)}, {kHeat2}, {{1, same}}, 0},
        {"none", {stored(1, false, kHeat2)}, {kHeat2}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eif::GatheredCopies gathered = eif::gatherCopies({kHeat1}, c.copies, c.siblings);
        const auto weighing = [&](int raceNo) {
            const auto known = c.weighings.find(raceNo);
            return known == c.weighings.end() ? differs : known->second;
        };
        const std::optional<eif::CopyReason> raceOf = eif::raceOfOtherHeat(
            gathered, [&](const eif::CopyHeat&, int raceNo) { return weighing(raceNo); }, [](int) { return false; });
        EXPECT_EQ(raceOf ? raceOf->copy : 0, c.copy);
    }
}

}  // namespace

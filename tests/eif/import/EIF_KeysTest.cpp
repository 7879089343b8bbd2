// What is kept of a result line's file with the line, and how competitor numbers compare.
#include "eif/import/EIF_Keys.h"

#include <gtest/gtest.h>

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

TEST(EifKeys, NumbersCompareAsTextsWithoutCaseBlanksOrLeadingZeros)
{
    const struct {
        const char* given;
        const char* compared;
        bool kept;
    } cases[] = {
        {" 105 ", "105", true},    {"007", "7", true},          {"0", "", true},           {"", "", true},
        {"12a", "12A", true},      {"012A", "12A", true},       {"A12", "A12", true},      {"0A", "0A", true},
        {"999999", "999999", true}, {"99999Z", "99999Z", true}, {"Z22856", "Z22856", true},
        // Kept as no number: the line is named as one without a number.
        {"1000000", "1000000", false}, {"12AB", "12AB", false}, {"A012", "A012", false}, {"Z22857", "Z22857", false},
        {"1-2", "1-2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const QString number = eif::numberText(q(c.given));
        EXPECT_EQ(number, q(c.compared));
        EXPECT_EQ(eif::isKeptNumber(number), c.kept);
    }
}

TEST(EifKeys, TheFactsOfALineComeBackAsTheyWereKept)
{
    const struct {
        const char* number;
        int lane;
        bool corrected;
        const char* numberBack;
        int laneBack;
    } cases[] = {
        {"105", 3, false, "105", 3},   {"", 0, false, "", 0},          {"999999", 255, true, "999999", 255},
        {"12A", 0, true, "12A", 0},    {"A12", 8, false, "A12", 8},    {"0Z", 1, false, "0Z", 1},
        {"Z22856", 9, false, "Z22856", 9},
        // A lane beyond what OLDNO keeps is kept there as none; a number that cannot be kept as one without its text.
        {"17", 256, false, "17", 0},   {"12AB", 4, false, "", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " " + std::to_string(c.lane));
        const int packed = eif::packLineFacts({{q(c.number), c.lane}, c.corrected});
        EXPECT_LT(packed, 0);
        const std::optional<eif::LineFacts> facts = eif::unpackLineFacts(packed);
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(facts->file.number, q(c.numberBack));
        EXPECT_EQ(facts->file.lane, c.laneBack);
        EXPECT_EQ(facts->file.unkept, !eif::isKeptNumber(q(c.number)));
        EXPECT_EQ(facts->corrected, c.corrected);
    }
}

TEST(EifKeys, WhatOldNoCannotHoldComesBackFromTheFurtherFacts)
{
    const struct {
        const char* number;
        int lane;
        bool statusCorrected;
        int fileStatus;
        const char* text;
        bool further;
    } cases[] = {
        {"105", 3, false, 0, "", false},     {"105", 256, false, 0, "", true},  {"7", 999, false, 4, "", true},
        {"105", 3, true, 4, "", true},       {"AB1", 2, false, 0, "AB1", true}, {"1234567", 0, true, 0, "1234567", true},
        {"AB1", 2, false, 0, "", false},     {"", 1200, false, 0, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " " + std::to_string(c.lane));
        eif::LineFacts facts;
        facts.file.number = eif::isKeptNumber(q(c.number)) ? q(c.number) : QString();
        facts.file.unkept = !eif::isKeptNumber(q(c.number));
        facts.file.unkeptText = q(c.text);
        facts.file.lane = c.lane;
        facts.file.status = c.fileStatus;
        facts.statusCorrected = c.statusCorrected;
        facts.corrected = true;
        EXPECT_EQ(eif::needsFurtherFacts(facts), c.further);
        // The line's own status is the operator's (1) where the operator set it, else the file's.
        const int lineStatus = c.statusCorrected ? 1 : c.fileStatus;
        std::optional<eif::LineFacts> back = eif::unpackLineFacts(eif::packLineFacts(facts), lineStatus);
        ASSERT_TRUE(back.has_value());
        if (c.further)
            eif::addFurtherFacts(*back, eif::packFurtherFacts(facts), c.fileStatus, q(c.text));
        EXPECT_EQ(back->file, facts.file);
        EXPECT_EQ(back->corrected, facts.corrected);
        EXPECT_EQ(back->statusCorrected, facts.statusCorrected);
    }
}

TEST(EifKeys, ACopyIsThatRaceAgainWhenMostOfItsLinesAreThatCopys)
{
    using eif::CopyEvidence;
    const auto line = [](int place, const char* number, const char* performance) {
        eif::KeyedLine keyed;
        keyed.place = place;
        keyed.performance = q(performance);
        keyed.facts = eif::LineFacts{};
        keyed.facts->file.number = q(number);
        return keyed;
    };
    const std::vector<eif::KeyedLine> earlier{line(1, "7", "4:01.10"), line(2, "8", "4:02.20"), line(3, "9", "4:03.30")};
    const struct {
        std::vector<eif::KeyedLine> lines;
        CopyEvidence evidence;
    } cases[] = {
        {earlier, CopyEvidence::SameRace},
        // A finisher more, or one time read again: still that race.
        {{line(1, "7", "4:01.10"), line(2, "8", "4:02.20"), line(3, "9", "4:03.30"), line(4, "6", "4:04.00")},
         CopyEvidence::SameRace},
        {{line(1, "7", "4:01.10"), line(2, "8", "4:02.20"), line(3, "9", "4:03.35")}, CopyEvidence::SameRace},
        // Two of three lines changed, or another heat's numbers: another race.
        {{line(1, "7", "4:01.10"), line(2, "8", "4:02.25"), line(3, "9", "4:03.35"), line(4, "6", "4:04.00")},
         CopyEvidence::OtherRace},
        {{line(1, "17", "4:01.10"), line(2, "18", "4:02.20"), line(3, "19", "4:03.30")}, CopyEvidence::OtherRace},
        {{}, CopyEvidence::Thin},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(eif::copyEvidence(earlier, cases[i].lines), cases[i].evidence);
    }
}

// A copy with the first places read and the whole result are that race again, whichever came first: the
// lines they share are judged against the shorter copy. Lines without a number are told by their position;
// a line without a place and a performance tells nothing, and one placed line without a number too little.
TEST(EifKeys, APartialAndAWholeResultAreThatRaceAgainInEitherOrder)
{
    using eif::CopyEvidence;
    const auto line = [](int place, const char* number, int lane, const char* performance, int status = 0) {
        eif::KeyedLine keyed;
        keyed.place = place;
        keyed.performance = q(performance);
        keyed.status = status;
        keyed.facts = eif::LineFacts{};
        keyed.facts->file.number = q(number);
        keyed.facts->file.lane = lane;
        keyed.facts->file.status = status;
        return keyed;
    };
    using Lines = std::vector<eif::KeyedLine>;
    // Heat 2 by numbers, and by start positions as modes without numbers give it.
    const Lines whole{line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.30"),
                      line(4, "7004", 4, "4:04.40"), line(5, "7005", 5, "4:05.50")};
    const Lines firstTwo{line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20")};
    const Lines wholeByPosition{line(1, "", 2, "4:01.10"), line(2, "", 1, "4:02.20"), line(3, "", 3, "4:03.30")};
    const Lines firstByPosition{line(1, "", 2, "4:01.10")};
    // Heat 1, as long as heat 2 and shorter.
    const Lines other{line(1, "1703", 3, "4:00.10"), line(2, "1701", 1, "4:00.20"), line(3, "1702", 2, "4:00.30"),
                      line(4, "1704", 4, "4:00.40"), line(5, "1705", 5, "4:00.50")};
    const Lines otherFirstTwo{line(1, "1703", 3, "4:00.10"), line(2, "1701", 1, "4:00.20")};
    const Lines otherByPosition{line(1, "", 2, "4:00.10"), line(2, "", 1, "4:00.20"), line(3, "", 3, "4:00.30")};
    // Did not finish from position 3, with its number and without; a place without a time.
    const Lines dnf{line(0, "7003", 3, "", 4)};
    const Lines dnfByPosition{line(0, "", 3, "", 4)};
    const struct {
        const char* what;
        Lines earlier;
        Lines lines;
        CopyEvidence evidence;
    } cases[] = {
        {"partial then whole", firstTwo, whole, CopyEvidence::SameRace},
        {"whole then partial", whole, firstTwo, CopyEvidence::SameRace},
        {"the same copy", whole, whole, CopyEvidence::SameRace},
        {"different races of equal length", whole, other, CopyEvidence::OtherRace},
        {"different races of equal length, by position", wholeByPosition, otherByPosition, CopyEvidence::OtherRace},
        {"another race's first places then the whole", otherFirstTwo, whole, CopyEvidence::OtherRace},
        {"the whole then another race's first places", whole, otherFirstTwo, CopyEvidence::OtherRace},
        // One placed line by position is any heat's winner from that position in that time.
        {"first place then whole, by position", firstByPosition, wholeByPosition, CopyEvidence::Thin},
        {"whole then first place, by position", wholeByPosition, firstByPosition, CopyEvidence::Thin},
        {"first place then another race, by position", firstByPosition, otherByPosition, CopyEvidence::Thin},
        // A number with its place and time names the one heat its runner ran in.
        {"first place then whole, by number", Lines(whole.begin(), whole.begin() + 1), whole, CopyEvidence::SameRace},
        {"first place then another race, by number", Lines(whole.begin(), whole.begin() + 1), other, CopyEvidence::Thin},
        // A status line tells nothing, with or without its number.
        {"a status line then the whole", dnf, whole, CopyEvidence::Thin},
        {"the same status line", dnf, dnf, CopyEvidence::Thin},
        {"the same status line, by position", dnfByPosition, dnfByPosition, CopyEvidence::Thin},
        {"a placed line and a status line each", Lines{firstTwo[0], dnf[0]}, Lines{other[0], dnf[0]}, CopyEvidence::Thin},
        {"a place without a time", Lines{line(1, "", 2, ""), line(2, "", 1, "")}, Lines{line(1, "", 2, ""), line(2, "", 1, "")},
         CopyEvidence::Thin},
        // Edges: half of the shorter copy is not most of it, either way; one time read again in three is.
        {"one of two partial places read again",
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.25")}, whole, CopyEvidence::Thin},
        {"one time read again in three",
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "7003", 3, "4:03.35")}, whole,
         CopyEvidence::SameRace},
        {"two of four", Lines(whole.begin(), whole.begin() + 2),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "9", 3, "4:09.00"),
          line(4, "8", 4, "4:09.10")},
         CopyEvidence::SameRace},
        {"two of four against four", Lines(whole.begin(), whole.begin() + 4),
         {line(1, "7002", 2, "4:01.10"), line(2, "7001", 1, "4:02.20"), line(3, "9", 3, "4:09.00"),
          line(4, "8", 4, "4:09.10")},
         CopyEvidence::Thin},
        {"a line twice counts once", {line(1, "7002", 2, "4:01.10"), line(1, "7002", 2, "4:01.10"), line(2, "9", 1, "4:09.00")},
         firstTwo, CopyEvidence::Thin},
        {"no earlier lines", {}, whole, CopyEvidence::Thin},
        {"no lines", whole, {}, CopyEvidence::Thin},
        {"neither", {}, {}, CopyEvidence::Thin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eif::copyEvidence(c.earlier, c.lines), c.evidence);
    }
}

TEST(EifKeys, AValueOfOldNoThatThisProgramDidNotWriteIsNoFact)
{
    // Other programs of the suite write OLDNO as the key a row had in the database it was copied from.
    for (const QVariant& oldNo : {QVariant(), QVariant(0), QVariant(105003), QVariant(2147483647)}) {
        SCOPED_TRACE(oldNo.toString().toStdString());
        EXPECT_FALSE(eif::unpackLineFacts(oldNo).has_value());
        EXPECT_EQ(eif::unpackRaceFlags(oldNo), eif::RaceFlags{});
    }
    for (const eif::RaceFlags flags : {eif::RaceFlags{true, false, false}, eif::RaceFlags{false, true, true},
                                       eif::RaceFlags{true, true, true}, eif::RaceFlags{}, eif::RaceFlags{true, false, true, 7},
                                       eif::RaceFlags{false, true, false, (1 << 28) - 1}}) {
        const int packed = eif::packRaceFlags(flags);
        EXPECT_LT(packed, 0);
        EXPECT_EQ(eif::unpackRaceFlags(packed), flags);
    }
    // A row beyond what the value holds is kept as not known.
    EXPECT_EQ(eif::unpackRaceFlags(eif::packRaceFlags({true, false, false, 1 << 28})), (eif::RaceFlags{true, false, false, 0}));
}

}  // namespace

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
                                       eif::RaceFlags{false, true, false, (1 << 27) - 1},
                                       eif::RaceFlags{true, false, true, (1 << 27) - 1, true}}) {
        const int packed = eif::packRaceFlags(flags);
        EXPECT_LT(packed, 0);
        EXPECT_EQ(eif::unpackRaceFlags(packed), flags);
    }
    // A row beyond what the value holds is kept as not known.
    EXPECT_EQ(eif::unpackRaceFlags(eif::packRaceFlags({true, false, false, 1 << 27})), (eif::RaceFlags{true, false, false, 0}));
}

}  // namespace

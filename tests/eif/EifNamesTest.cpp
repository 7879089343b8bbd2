// File-name rules and info strings of loaded result files.
#include "EifFixture.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"

namespace {

// Feeds result-file names, sequence-and-heat texts, item and gender-age words and packed info
// strings to their readers and compares the outcome with fixed tables. The name tests cover the
// whole reader, and the smaller tests then pin down rules it shows in its results, such as the
// heat letter, the age codes and the round. Reports are part of the contract: a case that must
// report scripts its dialog before the call, and the check that no box was shown stands ahead of
// the first scripted one.
class EifNames : public test::EifTest {};

struct NameCase {
    const char* name;
    const char* seqHeat;
    const char* item;
    const char* genderAge;
};

// Compares the three text fields only. The name in the case is not read, so callers may leave it
// empty, and the round has its own test. QString treats null and empty as equal, so an expected ""
// accepts either.
void expectName(const eif::ResultFileName& parsed, const NameCase& c)
{
    EXPECT_EQ(parsed.seqHeat, QString(c.seqHeat));
    EXPECT_EQ(parsed.item, QString(c.item));
    EXPECT_EQ(parsed.genderAge, QString(c.genderAge));
}

TEST_F(EifNames, ResultFileNames)
{
    // Only the last extension goes, so "14.2.txt" keeps its heat. In "14 100m M15 B2.txt" the
    // fourth word supplies heat 2 for sequence 14, giving "14.2". B17 after the item becomes M17,
    // while G17 before it stays G17.
    const NameCase cases[] = {
        {"14.2.txt", "14.2", "", ""},
        {"14A2 100m M15.txt", "14.2", "100m", "M15"},
        {"14 A2 100m.txt", "14.2", "100m", ""},
        {"14 100m B17.txt", "14", "100m", "M17"},
        {"14 M17 100m.txt", "14", "100m", "M17"},       // the other way round: not normalised
        {"14 G17 100m.txt", "14", "100m", "G17"},
        {"14 F.txt", "14F", "", ""},                    // raw first part: links by hand
        {"14.2; protest.txt", "14", "", ""},            // the ".2" is taken as the extension
        {"14 (3).txt", "14", "", ""},
        {"14.2 (12).txt", "14.2", "", ""},
        {"14 100m M15 B2.txt", "14.2", "100m", "M15"},  // round-and-heat as the fourth word
        {"14 F 100m GJ.txt", "14F", "100m", ""},     // the third word moves up; the fourth is not used
        {"14h3 4x100mR BSY.txt", "14.3", "4x100mR", "M15"},
        {"067.0 3000mSC WS.txt", "67", "3000mSC", "F25"},
        {"14  100m  m15.txt", "14", "100M", "M15"},     // double blanks: upper case, single blanks
        {"14 100m 0.txt", "14", "100m", ""},            // an empty-looking gender-age
        {"Heat one.txt", "Heat", "", ""},
        {"14 Hurdles M15.txt", "14", "", ""},
        {".txt", "0", "", ""},
        {"99999999999 100m.txt", "99999999999", "100m", ""},  // a number too big to store links by hand
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectName(ZEifParseResultFileName(c.name, false, "", eif::ModeTimeTronics), c);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EifNames, PrefixIsComparedWithoutCaseAndLiterally)
{
    // A prefix is cut by its length: "*." takes two characters off "*.14.txt" and leaves "14.txt".
    // The blank left in front of "004-1-01" after "PC2" does no harm.
    expectName(ZEifParseResultFileName("A14.txt", true, "A", eif::ModeTimeTronics), {"", "14", "", ""});
    expectName(ZEifParseResultFileName("a14 100m.txt", true, "A", eif::ModeSprintTimer), {"", "14", "100m", ""});
    expectName(ZEifParseResultFileName("*.14.txt", true, "*.", eif::ModeTimeTronics), {"", "14", "", ""});
    expectName(ZEifParseResultFileName("PC2 004-1-01.lif", true, "pc2", eif::ModeFinishLynx), {"", "4.1", "", ""});
    EXPECT_TRUE(dialogs.boxes().empty());

    // Another start is reported, and the prefix's length is dropped all the same.
    dialogs.expectPrefix("ZError:226627  The filename and header is not have the same prefix: B1 <> A1");
    // "A1" is two characters long, so "B1" is dropped from "B14.txt" and sequence 4 remains, not
    // 14.
    expectName(ZEifParseResultFileName("B14.txt", true, "A1", eif::ModeTimeTronics), {"", "4", "", ""});
    dialogs.expectPrefix("ZError:226627  The filename and header is not have the same prefix: 1 <> ?");
    expectName(ZEifParseResultFileName("14.txt", true, "?", eif::ModeTimeTronics), {"", "4", "", ""});
}

TEST_F(EifNames, LynxFileNames)
{
    // The first number is the sequence and the third the heat, both without leading zeros:
    // "004-1-01" gives "4.1", and heat 00 gives no heat at all. The middle part does not reach
    // seqHeat, so even "12-x-3-7" reads as "12.3". A sequence or heat that is no number or is too
    // big empties the whole result.
    const NameCase cases[] = {
        {"12-1-3.txt", "12.3", "", ""},
        {"004-1-01.lif", "4.1", "", ""},
        {"006-1-10.lif", "6.10", "", ""},  // heat 10, never heat 1
        {"006-1-01.lif", "6.1", "", ""},
        {"012-2-00.lif", "12", "", ""},
        {"12-1.txt", "", "", ""},
        {"18B-1-01.lif", "", "", ""},      // no sequence: linked by hand
        {"18-1-1B.lif", "", "", ""},
        {"-1-.lif", "", "", ""},
        {"12-1-3 (2).lif", "12.3", "", ""},
        {"12-1-3; rerun.lif", "12.3", "", ""},
        {"12-x-3-7.lif", "12.3", "", ""},
        {"99999999999-1-1.lif", "", "", ""},
        {"1-1-40000.lif", "", "", ""},
        {"14A2 100m M15.lif", "", "", ""},  // the other systems' rules do not apply
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectName(ZEifParseResultFileName(c.name, false, "", eif::ModeFinishLynx), c);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EifNames, SequencePart)
{
    // The round letter separates sequence and heat and is then dropped, in either case: "67c010"
    // becomes sequence 67 and heat 10, "67.10". Empty text counts as sequence 0, which is why
    // ".txt" gives "0" above.
    const std::pair<const char*, const char*> accepted[] = {
        {"67", "67"},     {"67.3", "67.3"}, {"67A3", "67.3"}, {"67F2", "67.2"}, {"67h1", "67.1"},
        {"67.0", "67"},   {"67.00", "67"},  {"067", "67"},    {"", "0"},        {"67c010", "67.10"},
        {"67.A3", "67.3"},  // the round after a dot, as the help text offers
    };
    for (const auto& [text, seqHeat] : accepted) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ZEifParseSeqHeatPart(text), std::optional<QString>(seqHeat));
    }
    // A refusal is std::nullopt, so it can't be mistaken for the "0" of an empty text. A letter
    // needs a heat after it, and may follow a dot but not precede one: "67.A3" passes, "67A.3"
    // does not.
    for (const char* text : {"67F", "67.A", "67A.3", "67-3", "67X3", "67.3.1", "67 3", "99999999999", "1.40000"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ZEifParseSeqHeatPart(text), std::nullopt);
    }
}

TEST_F(EifNames, RoundTheNameStates)
{
    // Expected rounds go through the same letter table as the reader, so the cases hold no code
    // numbers; 0 means the name states no round.
    const auto letter = [](const char* round) { return ZEifRoundLetterCode(round); };
    const struct {
        const char* name;
        int mode;
        int round;
    } cases[] = {
        {"14A2 100m M15.txt", eif::ModeTimeTronics, letter("A")},
        {"14.a2.txt", eif::ModeTimeTronics, letter("A")},
        {"14 B2 100m.txt", eif::ModeSprintTimer, letter("B")},
        {"14 100m M15 C2.txt", eif::ModeSprintTimer, letter("C")},
        {"14h3 4x100mR BSY.txt", eif::ModeTimeTronics, letter("H")},
        {"14F1; rerun.txt", eif::ModeTimeTronics, letter("F")},
        {"14.2 100m M15.txt", eif::ModeTimeTronics, 0},
        {"14 F.txt", eif::ModeTimeTronics, 0},  // no heat: no sequence and heat either
        {"001-2-01.lif", eif::ModeFinishLynx, 2},
        {"14A2.txt", eif::ModeFinishLynx, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eif::fileNameRound(c.name, false, "", c.mode), c.round);
        // FinishLynx names carry the round as a number, the other systems as a letter that still
        // needs its code. Both routes must agree with fileNameRound.
        if (c.mode == eif::ModeFinishLynx)
            EXPECT_EQ(ZEifParseResultFileName(c.name, false, "", c.mode).round, c.round);
        else
            EXPECT_EQ(ZEifRoundLetterCode(ZEifParseResultFileName(c.name, false, "", c.mode).roundLetter), c.round);
    }
    // Read again at the link: what the loader reported, a name off the prefix or an odd age, is not said twice.
    EXPECT_EQ(eif::fileNameRound("B14A2 100m M99.txt", true, "A", eif::ModeTimeTronics), letter("A"));
    // The two characters of "pc" are cut although the name starts with "XY", leaving "001-3-01"
    // and round 3.
    EXPECT_EQ(eif::fileNameRound("XY001-3-01.lif", true, "pc", eif::ModeFinishLynx), 3);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EifNames, SeqHeatTexts)
{
    // The heat is a whole number, not a decimal fraction, so "6.10" and "6.1" are different heats.
    // The last row holds the largest sequence and heat accepted; one more of either is refused
    // below.
    const std::tuple<const char*, int, int> accepted[] = {
        {"14", 14, 0}, {"14.2", 14, 2}, {"6.10", 6, 10}, {"6.1", 6, 1}, {"004.01", 4, 1}, {"0", 0, 0},
        {"2147483647.32767", 2147483647, 32767},
    };
    for (const auto& [text, sequence, heat] : accepted) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ZEifIsSeqHeat(text));
        const eif::SeqHeat parsed = ZEifParseSeqHeat(text);
        EXPECT_EQ(parsed.sequence, sequence);
        EXPECT_EQ(parsed.heat, heat);
    }
    for (const char* text : {"", "14.", ".2", "14F", "14.2.1", "1 4", "-1", "2147483648", "1.32768"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ZEifIsSeqHeat(text));
        dialogs.expectPrefix(QString("ZError:697910  Filter out error in Seq.Heat: ") + text);
        // A refused text yields 0 and 0, the same values as the valid text "0". Only ZEifIsSeqHeat
        // or the report tells them apart.
        const eif::SeqHeat parsed = ZEifParseSeqHeat(text);
        EXPECT_EQ(parsed.sequence, 0);
        EXPECT_EQ(parsed.heat, 0);
    }
}

TEST_F(EifNames, ItemDescriptionsAndGenderAges)
{
    for (const char* text : {"", "100m", "100M", "100mH", "4X100mR", "4x400mR", "3000mSC", "5000m"})
        EXPECT_TRUE(ZEifIsItemDescription(text)) << text;
    for (const char* text : {"m", "100", "M17", "100mX2", "100mHurdles", "1.5m", "100m ", "High"})
        EXPECT_FALSE(ZEifIsItemDescription(text)) << text;

    // This checks the form, not the age: "F00" passes here, though the normaliser below reports
    // "B00".
    for (const char* text : {"", "M17", "b17", "G9", "W35", "FSY", "MY", "fj", "BS", "F00"})
        EXPECT_TRUE(ZEifIsGenderAge(text)) << text;
    for (const char* text : {"M", "X17", "M100", "MJJ", "17M", "M1A"})
        EXPECT_FALSE(ZEifIsGenderAge(text)) << text;

    // B becomes M, while G and W become F. The letter codes turn into ages: SY 15, Y 17, J 19, S
    // 25. Ages 2 and 95 still pass unreported.
    const std::pair<const char*, const char*> normalised[] = {
        {"B17", "M17"}, {"M17", "M17"}, {"GJ", "F19"}, {"WS", "F25"}, {"FSY", "F15"}, {"MY", "M17"},
        {"F2", "F2"},   {"F95", "F95"}, {"gj", "F19"}, {"bsy", "M15"},
    };
    for (const auto& [text, result] : normalised)
        EXPECT_EQ(ZEifNormaliseGenderAge(text), QString(result)) << text;
    EXPECT_TRUE(dialogs.boxes().empty());

    for (const char* text : {"M1", "F96", "B00", "G100"}) {
        SCOPED_TRACE(text);
        dialogs.expect("The age of the FileName is invalid.  It will be taken as 10.");
        // The sex letter is cut off so that one expectation serves all four texts.
        EXPECT_EQ(ZEifNormaliseGenderAge(text).mid(1), "10");
    }
}

TEST_F(EifNames, InfoStrings)
{
    const QString info = ZEifMakeInfo("14.2", "100m", "M15", 8, "14:05", "+0.4");
    EXPECT_EQ(info, "2#14.2#100m#M15#8#14:05#+0.4");
    const eif::InfoValues values = ZEifSplitInfo(info);
    EXPECT_EQ(values.seqHeat, "14.2");
    EXPECT_EQ(values.item, "100m");
    EXPECT_EQ(values.genderAge, "M15");
    EXPECT_EQ(values.count, "8");
    EXPECT_EQ(values.time, "14:05");
    EXPECT_EQ(values.wind, "+0.4");
    // Fields count from 0 with the leading "2" as field 0, so the count is field 4 and field 7
    // lies past the end.
    EXPECT_EQ(ZEifInfoField(info, 4), "8");
    EXPECT_EQ(ZEifInfoField(info, 7), "");
    EXPECT_EQ(ZEifInfoSeqHeatAndItem(info).seqHeat, "14.2");
    EXPECT_EQ(ZEifInfoSeqHeatAndItem(info).item, "100m");
    EXPECT_EQ(ZEifInfoWind(info), "+0.4");
    EXPECT_EQ(ZEifInfoWind("2#14"), "");
    EXPECT_EQ(ZEifSplitInfo("1#7#200m#F17#5#10:00#").item, "200m");
    EXPECT_EQ(ZEifSplitInfo("").seqHeat, "");

    // An unknown leading number yields empty values without a report, even with all seven fields
    // present.
    const eif::InfoValues other = ZEifSplitInfo("3#14.2#100m#M15#8#14:05#+0.4");
    EXPECT_TRUE(other.seqHeat.isEmpty() && other.item.isEmpty() && other.wind.isEmpty());
    EXPECT_TRUE(dialogs.boxes().empty());

    // A wrong number of fields is reported, but the values that are there are still returned.
    // ZEifInfoWind took the same text above without a box.
    dialogs.expectPrefix("ZError:548912  Must be 0 or 7: 2");
    EXPECT_EQ(ZEifSplitInfo("2#14").seqHeat, "14");
    dialogs.expectPrefix("ZError:548912  Must be 0 or 7: 1");
    dialogs.expectPrefix("ZError:434323  Info Empty means 0");
    EXPECT_EQ(ZEifSplitInfo("0").seqHeat, "");
}

TEST_F(EifNames, InfoValuesNeverShiftTheFields)
{
    // A "#" inside a value would make another field of everything after it.
    const QString hashes = ZEifMakeInfo("14#2", "100m", "M15", 8, "14:05", "+0#4");
    EXPECT_EQ(hashes, "2#14_2#100m#M15#8#14:05#+0_4");
    EXPECT_EQ(ZEifInfoWind(hashes), "+0_4");

    // Too long for its column: the longest values give way, the short ones stay whole.
    const QString name(60, QChar('N'));
    // Uncut, this would be 92 characters: 86 in the seven fields and 6 separators. The width is
    // 50, so the name gives up 42 and keeps 18 of its 60.
    const QString longInfo = ZEifMakeInfo(name, "100m", "M15", 12, "9:38:13.4905", "+1.0");
    EXPECT_EQ(longInfo.size(), eif::kInfoWidth);
    const eif::InfoValues values = ZEifSplitInfo(longInfo);
    EXPECT_TRUE(name.startsWith(values.seqHeat));
    EXPECT_EQ(values.item, "100m");
    EXPECT_EQ(values.genderAge, "M15");
    EXPECT_EQ(values.count, "12");
    EXPECT_EQ(values.time, "9:38:13.4905");
    EXPECT_EQ(values.wind, "+1.0");

    const QString twoLong = ZEifMakeInfo("1", "", "", 3, QString(40, QChar('t')), QString(40, QChar('w')));
    EXPECT_EQ(twoLong.size(), eif::kInfoWidth);
    EXPECT_EQ(ZEifInfoField(twoLong, 3), "");
    EXPECT_EQ(ZEifInfoField(twoLong, 4), "3");
    // The leading "2", the "1", the "3" and six separators use 9 of the 50 characters, which
    // leaves 41 for time and wind together. How they share the odd one is left open.
    EXPECT_EQ(ZEifInfoField(twoLong, 5).size() + ZEifInfoField(twoLong, 6).size(), 41);
    EXPECT_TRUE(dialogs.boxes().empty());
}

}  // namespace

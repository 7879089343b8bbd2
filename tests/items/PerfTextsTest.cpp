// Performance kinds and texts, third digits, status codes, the team-score basis and tiny item names.
#include "frame/ZAppGlobals.h"
#include "frame/Zstring.h"
#include "items/ItemTypes.h"
#include "items/ItemTypesTiny.h"
#include "items/PerfTexts.h"
#include "support/AppGlobalsFixture.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// These tests drive free functions that turn item codes, seconds, performance texts and status
// codes into one another. An item code holds a three-letter group, a seven-character event padded
// with underscores, then gender, age and optional marks. The kind found from the code decides how
// a performance is written, so the kind tests come first and the later expectations build on them.
// The fixture's dialogs object is shared within a test: an expected box is queued before the call
// that raises it, and boxes() shows what was raised. runAs switches the program for the rest of a
// test, which changes some results.
class PerfTexts : public test::AppGlobalsTest {};

TEST_F(PerfTexts, PerformanceKinds)
{
    // The kind sets the written form checked in WritingPerformances: 1 is h:mm:ss, 2 is mm:ss, 3
    // is m:ss, 4 is seconds only, 6 and 7 are field items and 8 is points. Distance alone does not
    // decide it. A 300 for M14 gives 3 but for M15 gives 4, a 300 hurdles for M19 gives 4 while a
    // flat 400 gives 3, and the ending XT12 moves the 100 from 4 to 3.
    const std::pair<const char*, int> cases[] = {
        {"SHD____100M19", 4}, {"SHD____300M13", 3}, {"SHD____300M14", 3}, {"SHD____300M15", 4},
        {"SHD____200M10", 4}, {"SHD____400M19", 3}, {"LOD____800F19", 3}, {"LOD___1500M25", 2},
        {"LOD__10000M25", 2}, {"LOD__20000M25", 1}, {"RDR__10000M25", 2}, {"RDR__42200M25", 1},
        {"HDL____110M19", 4}, {"HDL____300M13", 3}, {"HDL____300M19", 4}, {"HDL____400M19", 3},
        {"STP___3000M19", 2}, {"REL4X50___M19", 4}, {"REL4X100__M19", 3}, {"REL4X400__M19", 2},
        {"REL4X1500_M19", 2}, {"REL4_3_2_1M19", 3}, {"SRL4X50___F10", 4}, {"JMPLong___F19", 7},
        {"JMPHigh___F10", 7}, {"JMPPole___M19", 7}, {"JMPTrippleM19", 6}, {"THRShotputM19", 6},
        {"THRFrisbeeF13", 6}, {"NTH_____10M25", 8}, {"WLK___5000M25", 2}, {"WLK__10000M25", 1},
        {"XCNX_CntryM19", 2}, {"XCN___4000F13", 2}, {"BIABiathleM19", 2}, {"SLMSlalom_M19", 2},
        {"SHD_____60M25XT12", 4}, {"SHD____100M25XT12", 3}, {"LOD___1500M25XT12", 2},
        {"RDR__42200M25XT12", 2}, {"SCT____800M25X", 3}, {"REL4X400__M25X", 3},
    };
    for (const auto& [code, kind] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ZItemPerfType(code), kind);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PerfTexts, KindErrorsGiveKindZero)
{
    // A distance the group does not cover is reported under an error number of its own and still
    // returns 0, so a caller has to cope with kind 0. An uncovered distance in a known group does
    // not throw.
    const std::pair<const char*, int> cases[] = {
        {"RDR_100000M25X", 76567},
        {"REL4X800__M25X", 56567},
        {"REL4X1MILEM25", 5647},
    };
    for (const auto& [code, error] : cases) {
        SCOPED_TRACE(code);
        // The expectation has to be queued first because the box is raised inside the call. This
        // form names only the error number, while expectErrorBox also gives the text.
        dialogs.expectError(error);
        EXPECT_EQ(ZItemPerfType(code), 0);
    }
    // For scooters the event length decides: 800 gives kind 3 in the table above, while 1500 is
    // refused and the message quotes the whole code.
    dialogs.expectErrorBox(55733, "Invalid scooter: SCT___1500M25X\r");
    EXPECT_EQ(ZItemPerfType("SCT___1500M25X"), 0);
}

TEST_F(PerfTexts, SwimmingItemsByTheirMark)
{
    // In the program the fixture starts with, the ending W is reported but the kind is still
    // worked out from the distance: 25 gives 4, 50 gives 3 and 800 gives 2.
    const std::pair<const char*, int> cases[] = {
        {"FRE_____25M25W", 4}, {"FRE_____50M25W", 3}, {"BRE____400M25W", 3},
        {"BCK____800M25W", 2}, {"BFL___1500F25W", 2},
    };
    for (const auto& [code, kind] : cases) {
        SCOPED_TRACE(code);
        // The box is queued on every pass because this report is repeated for each code, unlike
        // the missing-mark report further down.
        dialogs.expectErrorBox(639454, QStringLiteral("The Itemcode end in \"W\"\r") + code + "\r");
        EXPECT_EQ(ZItemPerfType(code), kind);
    }

    // The swimming programs check the mark once per process only.
    runAs("KMBL");
    // One box is queued for the two calls that follow. The first uses it up and the second must
    // stay silent while returning the same kind.
    dialogs.expectErrorBox(639454, "The Itemcode does not end in \"W\"\rFRE_____50M25\rWe will not pop this up "
                         "again\r");
    EXPECT_EQ(ZItemPerfType("FRE_____50M25"), 4);
    EXPECT_EQ(ZItemPerfType("FRE_____50M25"), 4);
    // Under this program a marked code raises no box, the reverse of the loop above.
    EXPECT_EQ(ZItemPerfType("FRE____100M25W"), 3);
}

TEST_F(PerfTexts, WritingPerformances)
{
    // The value is in seconds for times. The fields two and three hold the expected text with two
    // and three decimals.
    struct Case {
        const char* code;
        double value;
        const char* two;
        const char* three;
    };
    // The item's kind fixes the leading fields and their padding. For 845.2 seconds, 14 minutes
    // leave 5.2, giving 14:05.20, and 7805 is 2 hours, 10 minutes and 5 seconds. Rounding comes
    // before the split into fields, so 59.996 becomes 1:00.00 with two decimals but stays 0:59.996
    // with three. The values 10.125 and 10.375 are exact in binary, so they are true halves and
    // show the tie rule rather than a representation error.
    const Case cases[] = {
        {"SHD____100M19", 9.87, "09.87", "09.870"},
        {"SHD____100M19", 10.224, "10.22", "10.224"},
        {"LOD____800M19", 119.87, "1:59.87", "1:59.870"},
        {"LOD___5000M25", 845.2, "14:05.20", "14:05.200"},
        {"RDR__42200M25", 7805, "2:10:05.00", "2:10:05.000"},
        {"SHD____300M13", 45.23, "0:45.23", "0:45.230"},
        {"LOD___1500M25", 225.12, "03:45.12", "03:45.120"},
        {"SHD____100M19", 0, "00.00", "00.000"},
        // Rounding carries into the seconds, minutes and hours instead of writing 60.
        {"LOD____800M19", 59.996, "1:00.00", "0:59.996"},
        {"LOD____800M19", 119.9999, "2:00.00", "2:00.000"},
        {"LOD___1500M25", 59.999, "01:00.00", "00:59.999"},
        {"RDR__42200M25", 3599.9999, "1:00:00.00", "1:00:00.000"},
        {"SHD____100M19", 9.9999, "10.00", "10.000"},
        // Halves go to the even neighbour.
        {"SHD____100M19", 10.125, "10.12", "10.125"},
        {"SHD____100M19", 10.375, "10.38", "10.375"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.value));
        EXPECT_EQ(ZFloatToPerf2(c.code, c.value), c.two);
        EXPECT_EQ(ZFloatToPerf3(c.code, c.value), c.three);
        // With false as its second argument, this function matches the two-decimal writer even for
        // 10.224, whose third decimal is dropped.
        EXPECT_EQ(ZFloatToPerf(c.code, false, c.value), c.two);
    }
    // Jumps are kind 7 and get no leading zero, whereas throws are kind 6 and are padded, so 8.5
    // becomes 08.50.
    EXPECT_EQ(ZFloatToPerf2("JMPLong___M19", 7.456), "7.46");
    EXPECT_EQ(ZFloatToPerf2("JMPHigh___F10", 1.5), "1.50");
    EXPECT_EQ(ZFloatToPerf2("THRShotputM19", 8.5), "08.50");
    EXPECT_EQ(ZFloatToPerf2("THRDiscus_M19", 65.123), "65.12");
    // Points are whole numbers padded to five digits. Both 8241.5 and 8242.5 are ties and meet at
    // the even 8242.
    EXPECT_EQ(ZFloatToPerf2("NTH_____10M25", 8241.5), "08242");
    EXPECT_EQ(ZFloatToPerf2("NTH_____10M25", 8242.5), "08242");
    EXPECT_EQ(ZFloatToPerf2("NTH_____10M25", 5234.4), "05234");
    // Five digits is a minimum width, so a longer score is not cut.
    EXPECT_EQ(ZFloatToPerf2("NTH______7M25", 123456), "123456");
    EXPECT_TRUE(dialogs.boxes().empty());

    // Asking for three decimals on a jump is reported, yet the text is still written with them.
    dialogs.expectErrorBox(461090, "Refining to 3 Digits only apply to times\r");
    EXPECT_EQ(ZFloatToPerf3("JMPLong___M19", 7.45), "7.450");
    // An item whose kind is not known is written as hours.
    dialogs.expectError(56567);
    // The box comes from the kind lookup inside the writer. The 200.5 seconds split into 0 hours,
    // 3 minutes and 20.5 seconds.
    EXPECT_EQ(ZFloatToPerf2("REL4X800__M25X", 200.5), "0:03:20.50");
}

TEST_F(PerfTexts, ReadingPerformances)
{
    // Reading needs no item code, because the colons alone give the weights: 1:02:03.45 is 3600 +
    // 120 + 3.45 = 3723.45. A comma counts as the decimal point, outer spaces are ignored, an
    // empty part before a colon counts as 0, and an empty text or a lone dash reads as 0.
    const std::pair<const char*, double> cases[] = {
        {"1:02:03.45", 3723.45}, {"3:45", 225},      {"3:45.1", 225.1}, {" 10,23 ", 10.23},
        {"10.23", 10.23},        {"0", 0},           {"-", 0},          {"", 0},
        {"0:00.00", 0},          {"05234", 5234},    {"7.45", 7.45},    {"1:59.87", 119.87},
        {":45.5", 45.5},         {"2:10:05", 7805},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        // The tolerance is needed because decimal fractions such as 0.45 have no exact binary
        // value.
        EXPECT_NEAR(ZPerfToFloat(text), value, 1e-9);
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    // A leading M is reported and then also throws, so the caller gets both a box and an
    // exception.
    dialogs.expectErrorBox(104561, "Filter out manually stopped times for Timetronics: M10.23\r");
    EXPECT_THROW(ZPerfToFloat("M10.23"), ZConvertError);
    // Bad input fails in two ways. 1:2a is reported and read as 0, while a:10 and abc throw, so a
    // caller cannot rely on the result alone or on the exception alone.
    dialogs.expectErrorBox(5582, "Invalid format: 1:2a\r");
    EXPECT_EQ(ZPerfToFloat("1:2a"), 0);
    EXPECT_THROW(ZPerfToFloat("a:10"), ZConvertError);
    EXPECT_THROW(ZPerfToFloat("abc"), ZConvertError);
}

TEST_F(PerfTexts, ZeroPerformances)
{
    for (const char* zero : {"", " ", "0", "00:00.00", "-", "+0.0", "0,0"}) {
        SCOPED_TRACE(zero);
        // A comma text does not count as zero here, although ZPerfToFloat accepts a comma as the
        // decimal point. The other texts in the list, including a signed zero and an empty one,
        // do.
        if (QString(zero) == "0,0")
            EXPECT_FALSE(ZPerfIsZero(zero));
        else
            EXPECT_TRUE(ZPerfIsZero(zero));
    }
    // A status text such as DNS is not zero, and a single non-zero digit in the hundredths or
    // tenths is enough.
    for (const char* nonZero : {"0.01", "1", "DNS", "0:00.10"}) {
        SCOPED_TRACE(nonZero);
        EXPECT_FALSE(ZPerfIsZero(nonZero));
    }
}

TEST_F(PerfTexts, PerformancesThatLookValid)
{
    // This check is stricter than ZPerfToFloat: a leading space is refused here but accepted
    // there. Signs, letters, a second point and a colon after the point also fail, while an empty
    // text passes.
    const std::pair<const char*, bool> cases[] = {
        {"10.23", true},  {"1:02.3", true},  {"", true},       {"10,23", true},  {"1:02:03.45", true},
        {"05234", true},  {"1.02:3", false}, {"-5", false},    {"+5", false},    {"10.2a", false},
        {" 10.23", false}, {"1.2.3", false},
    };
    for (const auto& [text, valid] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ZPerfLooksValid(text), valid);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PerfTexts, NormalisingPerformances)
{
    // Normalising reads the text into a number and writes it back in the item's form, so plain
    // seconds such as 119.87 come out as 1:59.87.
    EXPECT_EQ(ZPerfNormalise("SHD____100M19", "9.87"), "09.87");
    EXPECT_EQ(ZPerfNormalise("LOD____800M19", "1:59.8"), "1:59.80");
    EXPECT_EQ(ZPerfNormalise("LOD____800M19", "119.87"), "1:59.87");
    EXPECT_EQ(ZPerfNormalise("NTH_____10M25", "5234"), "05234");
    EXPECT_TRUE(dialogs.boxes().empty());

    // An empty performance is reported but still becomes a zero time, unlike an unreadable text,
    // which is returned unchanged.
    dialogs.expectErrorBox(331130, "The performance is empty\r");
    EXPECT_EQ(ZPerfNormalise("SHD____100M19", ""), "00.00");
    // A text that cannot be read comes back as it was.
    dialogs.expectErrorBox(33113, "The performance does not look right: 9.8x\r");
    EXPECT_EQ(ZPerfNormalise("SHD____100M19", "9.8x"), "9.8x");
}

TEST_F(PerfTexts, ElectronicTimesRoundUpToTheHundredthAndKeepTheirThirdDigit)
{
    // Times round up to the hundredth and the thousandth is kept beside them: 10.451 is stored as
    // 10.46 with digit 1. An empty digit means no thousandths were given, which differs from 0 for
    // 10.450. The digit is itself rounded up, so 10.4501 counts as 10.451.
    const struct {
        const char* item;
        const char* text;
        const char* normalised;
        const char* thirdDigit;
    } cases[] = {
        {"SHD____100M19", "10.451", "10.46", "1"},
        {"SHD____100M19", "10.450", "10.45", "0"},
        {"SHD____100M19", "10.459", "10.46", "9"},
        // Binary reading turns these into 48.96 and 11.30.
        {"SHD____100M19", "48.965", "48.97", "5"},
        {"SHD____100M19", "11.305", "11.31", "5"},
        {"SHD____100M19", "10,451", "10.46", "1"},
        {"SHD____100M19", "10.45", "10.45", ""},
        {"SHD____100M19", "10.4501", "10.46", "1"},  // beyond the thousandths it rounds up too
        {"SHD____100M19", "59.991", "60.00", "1"},
        {"LOD____800M19", "2:01.451", "2:01.46", "1"},
        {"LOD___5000M25", "14:05.201", "14:05.21", "1"},
        {"RDR__42200M25", "2:10:05.001", "2:10:05.01", "1"},
        // Field items are no times: nearest, and no third digit.
        {"JMPLong___M19", "7.456", "7.46", ""},
        {"JMPLong___M19", "7.451", "7.45", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Carrying follows the item's form: 59.991 over 100 becomes 60.00 and not 1:00.00, because
        // that kind has no minutes field.
        EXPECT_EQ(ZPerfNormalise(c.item, c.text), c.normalised);
        EXPECT_EQ(ZPerfThirdDigit(c.item, c.text), c.thirdDigit);
    }
    // The stored pair reads back as the time the file gave.
    EXPECT_EQ(ZThirdDigitPerf("SHD____100M19", ZPerfNormalise("SHD____100M19", "10.451"), "1"), "10.451");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PerfTexts, ThirdDigits)
{
    // This undoes the rounding up. A non-zero digit steps back one hundredth before it is added,
    // so 10.23 with 4 is 10.22 + 0.004 = 10.224, while 0 leaves 10.230.
    EXPECT_EQ(ZThirdDigitPerf("SHD____100M19", "10.23", "4"), "10.224");
    EXPECT_EQ(ZThirdDigitPerf("SHD____100M19", "10.23", "0"), "10.230");
    EXPECT_EQ(ZThirdDigitPerf("SHD____100M19", "10.23", "9"), "10.229");
    EXPECT_EQ(ZThirdDigitPerf("LOD____800M19", "1:59.87", "3"), "1:59.863");
    EXPECT_EQ(ZThirdDigitFraction("10.23", "4"), ".224");
    EXPECT_EQ(ZPerfWithThirdDigit("10.23", "4"), "10.23 (.224)");
    EXPECT_EQ(ZPerfWithThirdDigit("10.23", ""), "10.23");
    EXPECT_TRUE(dialogs.boxes().empty());

    // A missing digit is reported and then treated as 0.
    dialogs.expectErrorBox(559839, "Filter out: No third digit\r");
    EXPECT_EQ(ZThirdDigitPerf("SHD____100M19", "10.23", ""), "10.230");
    // With one decimal the step back is still a hundredth: 10.20 - 0.01 + 0.004 = 10.194.
    dialogs.expectErrorBox(376648, "Expected two digits after the decimal point: 10.2\r");
    EXPECT_EQ(ZThirdDigitPerf("SHD____100M19", "10.2", "4"), "10.194");
    // A field item raises two boxes, one for the digit itself and one from writing three decimals,
    // yet the sum is still done: 7.45 - 0.01 + 0.003 = 7.443.
    dialogs.expectErrorBox(561230, "Did not expect ThirdDigits in a field item\r").expectError(461090);
    EXPECT_EQ(ZThirdDigitPerf("JMPLong___M19", "7.45", "3"), "7.443");
    // A time that is no number is kept and reported instead of failing the caller.
    dialogs.expectError(376648).expectErrorBox(5582, "Invalid format: abc\r");
    // The returned text is the input with a 0 added, whatever digit was passed, here 4.
    EXPECT_EQ(ZThirdDigitPerf("SHD____100M19", "abc", "4"), "abc0");
}

TEST_F(PerfTexts, PerformanceWithStatus)
{
    // In the starting program the third digit is left out even when one is passed. Status 5 keeps
    // the performance behind a prefix, while 1, 3 and 4 replace it with the status and, if given,
    // a reason after a colon.
    EXPECT_FALSE(ZShowsThirdDigit());
    EXPECT_EQ(ZPerfStatusText("10.23", "4", 0, ""), "10.23");
    EXPECT_EQ(ZPerfStatusText("10.23", "4", 5, ""), "(UOF) 10.23");
    EXPECT_EQ(ZPerfStatusText("10.23", "", 1, "false start"), "Disq: false start");
    EXPECT_EQ(ZPerfStatusText("10.23", "", 3, ""), "DNS");
    EXPECT_EQ(ZPerfStatusText("", "", 4, "fell"), "DNF: fell");
    EXPECT_TRUE(dialogs.boxes().empty());

    // The same arguments as in the first two status checks now show the thousandths, so only the
    // program has changed.
    runAs("KSUP");
    EXPECT_TRUE(ZShowsThirdDigit());
    EXPECT_EQ(ZPerfStatusText("10.23", "4", 0, ""), "10.23 (.224)");
    EXPECT_EQ(ZPerfStatusText("10.23", "4", 5, ""), "(UOF) 10.23 (.224)");
}

TEST_F(PerfTexts, StatusCodesAndTexts)
{
    // The position in this array is the status code, so the order must match the codes.
    const char* texts[] = {"", "Disq", "DNR", "DNS", "DNF", "UOF", "NRA", "NM", "NT", "OIA", "DNSA", "UNDF"};
    for (int code = 0; code <= 11; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ZStatusText(code), texts[code]);
        EXPECT_EQ(ZStatusCode(ZStatusText(code)), code);
        // Code 11 is what ZStatusCode returns for a text it cannot place, so its own text counts
        // as not known even though it converts both ways.
        EXPECT_EQ(ZStatusIsKnown(texts[code]), code != 11);
    }
    // Matching is exact in case and spacing: Disq is 1 but DISQ is 11, and DNS with a space on
    // either side is 11. DIS and DQ are further spellings of 1, and a blank or zeros read as 0.
    const std::pair<const char*, int> readings[] = {
        {"DIS", 1}, {"DQ", 1},   {"0", 0},     {" ", 0},    {"00", 0},   {"dns", 11},
        {" DNS", 11}, {"DNS ", 11}, {"Dns", 11}, {"XYZ", 11}, {"DISQ", 11},
    };
    for (const auto& [text, code] : readings) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ZStatusCode(text), code);
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    // Out-of-range codes give the same empty text as code 0, so the box is the only sign of the
    // error.
    dialogs.expectErrorBox(5885, "Incorrect status: 12\r");
    EXPECT_EQ(ZStatusText(12), "");
    dialogs.expectErrorBox(5885, "Incorrect status: -1\r");
    EXPECT_EQ(ZStatusText(-1), "");
}

TEST_F(PerfTexts, TeamScoreBasis)
{
    const QString notDefined = "The TeamscoreBasis is not defined.  It is defined under \"Edit Meeting Settings";
    // With a defined basis the mode has no effect and nothing is shown. The mode matters only when
    // the basis is missing.
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        EXPECT_TRUE(ZTeamScoreBasisDefined(1, mode));
    }
    // Mode 0 asks silently. Modes 1, 2 and 3 give the same message as an information, warning and
    // error box in turn.
    EXPECT_FALSE(ZTeamScoreBasisDefined(0, 0));
    dialogs.expect(notDefined);
    EXPECT_FALSE(ZTeamScoreBasisDefined(0, 1));
    EXPECT_EQ(dialogs.boxes().back().kind, ui::BoxKind::Info);
    // A negative basis counts as undefined, just as 0 does.
    dialogs.expect(notDefined);
    EXPECT_FALSE(ZTeamScoreBasisDefined(-1, 2));
    EXPECT_EQ(dialogs.boxes().back().kind, ui::BoxKind::Warning);
    dialogs.expectErrorBox(367560, "" + notDefined + "\r");
    EXPECT_FALSE(ZTeamScoreBasisDefined(0, 3));
    // A mode outside the known ones is reported as such, and the answer is still false.
    dialogs.expectErrorBox(376561, "New popup mode\r");
    EXPECT_FALSE(ZTeamScoreBasisDefined(0, 4));

    EXPECT_TRUE(ZTeamScoreBasisValid(1));
    EXPECT_TRUE(ZTeamScoreBasisValid(2));
    EXPECT_FALSE(ZTeamScoreBasisValid(99));
    EXPECT_TRUE(ZTeamScoreBasisInvalid(99));
    EXPECT_FALSE(ZTeamScoreBasisInvalid(2));
    // Modes 1 to 4 raised one box each, so this count proves that the validity checks on 1, 2 and
    // 99 stayed silent. It has to come before the loop below adds more.
    EXPECT_TRUE(dialogs.boxes().size() == 4);
    // Unlike 99, the values 3 and 0 are refused with a message.
    for (int basis : {3, 0}) {
        SCOPED_TRACE(basis);
        dialogs.expect("The TeamScoreBasis of this Meeting is probably deprecated or modified.");
        EXPECT_FALSE(ZTeamScoreBasisValid(basis));
    }
}

// Every tiny list matches its codes, in both languages, and every code has a tiny name.
TEST_F(PerfTexts, TinyNameListsLineUp)
{
    // The number is the length expected of both the code list and the name list of the group, so
    // adding an event means changing it here too.
    const std::pair<const char*, int> groups[] = {
        {"SHD", 10}, {"LOD", 13}, {"RDR", 13}, {"STP", 4}, {"HDL", 13}, {"JMP", 4}, {"THR", 10}, {"NTH", 19},
        {"REL", 18}, {"SRL", 4},  {"WLK", 9},  {"SCT", 4}, {"SLM", 1},  {"FRE", 9}, {"BRE", 9},  {"BCK", 9},
        {"BFL", 9},  {"I_M", 5},  {"F_R", 5},  {"M_R", 5}, {"XCN", 1},  {"BIA", 1},
    };
    for (bool afrikaans : {false, true}) {
        for (const auto& [group, count] : groups) {
            SCOPED_TRACE(std::string(group) + (afrikaans ? " afr" : " eng"));
            QString codes, names;
            // The call fills two semicolon-separated lists that belong together by position.
            _ItemSubTypesTiny(group, afrikaans, codes, names);
            const QStringList c = codes.split(';');
            const QStringList n = names.split(';');
            // These checks stop the test on a wrong length, since the loop below indexes both
            // lists up to count.
            ASSERT_EQ(c.size(), count);
            ASSERT_EQ(n.size(), count);
            for (int i = 0; i < count; ++i) {
                SCOPED_TRACE(c[i].toStdString());
                // The list holds only the middle part of a code, so the group and a gender and age
                // are added to make a full one.
                const QString code = QString(group) + c[i] + "M19";
                const QString tiny = ZItemTinyName(code, afrikaans);
                EXPECT_FALSE(tiny.startsWith("??"));
                EXPECT_FALSE(tiny.contains(' '));
                // A copy is needed because remove changes the string in place and the list is
                // const. List names may contain spaces, but the tiny name drops them.
                QString expected = n[i];
                EXPECT_EQ(tiny, expected.remove(' '));
            }
        }
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PerfTexts, TinyNames)
{
    struct Case {
        const char* code;
        const char* english;
        const char* afrikaans;
    };
    const Case cases[] = {
        {"HDL____110M19", "110mH", "110mH"},
        {"REL4X100__M19", "4x100mR", "4x100mR"},
        {"RDR__21100F25", "HalfMarathon", "HalfMarathon"},
        {"RDR__10000F25", "10kmRoad", "10kmPad"},
        {"LOD____880M19", "HalfMile", "HalfMile"},
        {"LOD___3520M19", "2Mile", "2Mile"},
        {"JMPLong___F19", "LJ", "VS"},
        {"JMPHigh___F19", "HJ", "HS"},
        {"JMPTrippleF19", "TJ", "DS"},
        {"JMPPole___F19", "PV", "PS"},
        {"THRShotputM19", "SP", "GS"},
        {"THRDiscus_M19", "DT", "DG"},
        {"THRHammer_M19", "HT", "HG"},
        {"THRJavelinM19", "JT", "SG"},
        {"THRWeight_M19", "Weght", "Weght"},
        {"THRTrbJavlM19", "TurbJl", "TurbJl"},
        {"SRL4X50___F10", "4X50mShtl", "4X50mShtl"},
        {"STP___3000M19", "3000mSC", "3000mHin"},
        {"WLK__20000M25", "20kmW", "20kmStap"},
        {"SCT____100M25", "100mSco", "100mSco"},
        {"FRE____100M25", "100mFre", "100mVry"},
        {"BRE____100M25", "100mBrst", "100mBor"},
        {"BCK____100M25", "100mBack", "100mRug"},
        {"BFL____100M25", "100mBut", "100mVln"},
        {"I_M4X100__M25", "4X100mIMed", "4X100mIMed"},
        {"F_R4X100__M25", "4X100mFreR", "4X100mVry"},
        {"M_R4X100__M25", "4X100mMedR", "4X100mMedRel"},
        {"NTH_____10M25", "Decathlon", "Decathlon"},
        {"REL4_3_2_1M19", "1234SwedishRelay", "1234SwedishRelay"},
        {"XCNX_CntryM19", "XCountry", "XCountry"},
        {"SHD____100M25T11", "100m(T11)", "100m(T11)"},
        {"SHD____110M19", "??SHD____110M19", "??SHD____110M19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ZItemTinyName(c.code, false), c.english);
        EXPECT_EQ(ZItemTinyName(c.code, true), c.afrikaans);
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    dialogs.expectErrorBox(563465, "Invalid ItemGroup for _ItemSubTypesTiny: ABC\r");
    EXPECT_EQ(ZItemTinyName("ABC____100M19", false), "??ABC____100M19");
}

TEST_F(PerfTexts, TinyNamesWithGenderAgeAndHeats)
{
    // The age may be missing, in which case the gender stands alone.
    EXPECT_EQ(ZItemGenderAgePart("HDL____110M19"), "M19");
    EXPECT_EQ(ZItemGenderAgePart("HDL____110M"), "M");
    EXPECT_EQ(ZItemTinyNameGenderAge("HDL____110M19", false), "110mH M19");
    EXPECT_EQ(ZItemTinyNameGenderAge("JMPLong___F19", true), "VS F19");
    // The part after the age moves into brackets before the gender and age, and its comma becomes
    // a hyphen.
    EXPECT_EQ(ZItemTinyNameGenderAge("REL4X100__M19T1,2", false), "4x100mR(T1-2) M19");
    // A comma outside a relay is reported with the name as it was before the replacement, and the
    // hyphen is still put in.
    dialogs.expectErrorBox(519345, "Only relays were expected to have commas in the tiny name: 100m(T1,2)\r");
    EXPECT_EQ(ZItemTinyNameGenderAge("SHD____100M25T1,2", false), "100m(T1-2) M25");

    // Heat 0 means no heat, so the point and number are left out.
    EXPECT_EQ(ZSeqHeatText(12, 0), "12");
    EXPECT_EQ(ZSeqHeatText(12, 2), "12.2");
    EXPECT_EQ(ZSeqHeatItemText(12, 2, "HDL____110M19", ""), "12.2 110mH M19");
    // The last argument is added directly to the end with no space, which lets it serve as a file
    // ending.
    EXPECT_EQ(ZSeqHeatItemText(3, 0, "JMPLong___F19", ".csv"), "3 LJ F19.csv");
}

}  // namespace

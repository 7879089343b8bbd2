// Item codes: portions, vocabulary, distances, relays, sort codes, display names and wind rules.
#include "support/AppGlobalsFixture.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZDelimStr.h"
#include "items/ItemTypes.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Nothing is added to the base fixture, which supplies dialogs and runAs. A runAs call changes the
// program for the remaining lines of its test, and with it the vocabulary, so the order of the
// blocks inside a test matters.
class ItemCodes : public test::AppGlobalsTest {};

TEST_F(ItemCodes, PortionsOfACode)
{
    // A code is read by position: three characters of group, seven of name, one of gender, two of
    // age and then an optional class. "JMPHigh___F10" thus has 13 characters. Underscores fill the
    // name to seven, on the right for words and on the left for distances, as in "____110".
    struct Case {
        const char* code;
        const char* group;
        const char* name;
        const char* gender;
        const char* age;
        const char* fieldOrTrack;
        const char* itemClass;
    };
    // The class is taken from what follows the age. A leading X is dropped, so "XT12" gives "T12";
    // a lone W is no class; outer blanks are trimmed; and in "P3Z" the letter after the digit is
    // cut off.
    const Case cases[] = {
        {"JMPHigh___F10", "JMP", "High___", "F", "10", "F", ""},
        {"HDL____110M19", "HDL", "____110", "M", "19", "T", ""},
        {"REL4X100__M25", "REL", "4X100__", "M", "25", "T", ""},
        {"THRShotputT99", "THR", "Shotput", "T", "99", "F", ""},
        {"NTH_____10M25", "NTH", "_____10", "M", "25", "F", ""},
        {"SHD____100M25T11", "SHD", "____100", "M", "25", "T", "T11"},
        {"SHD____100M25XT12", "SHD", "____100", "M", "25", "T", "T12"},
        {"SHD____100M25W", "SHD", "____100", "M", "25", "T", ""},
        {"SHD____100M25 F42 ", "SHD", "____100", "M", "25", "T", "F42"},
        {"SHD____100M25P3Z", "SHD", "____100", "M", "25", "T", "P3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QString group, name, gender, age;
        ZItemSplit(c.code, group, name, gender, age);
        EXPECT_EQ(group, c.group);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(gender, c.gender);
        EXPECT_EQ(age, c.age);
        EXPECT_EQ(ZItemGroup(c.code), c.group);
        EXPECT_EQ(ZItemName(c.code), c.name);
        EXPECT_EQ(ZItemGender(c.code), c.gender);
        EXPECT_EQ(ZItemAge(c.code), c.age);
        EXPECT_EQ(ZItemFieldOrTrack(c.code), c.fieldOrTrack);
        EXPECT_EQ(ZItemIsField(c.code), QString(c.fieldOrTrack) == "F");
        EXPECT_EQ(ZItemIsTrack(c.code), QString(c.fieldOrTrack) == "T");
        EXPECT_EQ(ZItemClass(c.code), c.itemClass);
        EXPECT_EQ(ZItemPortion(c.code, 1), c.group);
        EXPECT_EQ(ZItemPortion(c.code, 2), c.name);
        // The portion numbers do not follow the order in the code: age is 3 and gender is 4,
        // although gender stands first in the text.
        EXPECT_EQ(ZItemPortion(c.code, 3), c.age);
        EXPECT_EQ(ZItemPortion(c.code, 4), c.gender);
        EXPECT_EQ(ZItemPortion(c.code, 5), c.fieldOrTrack);
        EXPECT_EQ(ZItemPortion(c.code, 6), c.itemClass);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ItemCodes, PortionErrorsAndShortCodes)
{
    dialogs.expectErrorBox(9260, "Invalid itemcode portion number:JMPHigh___F10, 7\r");
    EXPECT_EQ(ZItemPortion("JMPHigh___F10", 7), "");
    dialogs.expectErrorBox(9260, "Invalid itemcode portion number:JMPHigh___F10, 0\r");
    EXPECT_EQ(ZItemPortion("JMPHigh___F10", 0), "");

    dialogs.expectErrorBox(483452, "Itemcode too short: JMPHigh___F1\r");
    // A code of 12 characters still returns the part of the age that is there, after the box.
    EXPECT_EQ(ZItemAge("JMPHigh___F1"), "1");
    dialogs.expectErrorBox(483451, "Itemcode too short\r");
    EXPECT_EQ(ZItemGender("JMPHigh___"), "");
    // Gender is the eleventh character, so 11 characters are enough for it and no box is scripted,
    // while the age of such a code would be missing.
    EXPECT_EQ(ZItemGender("JMPHigh___F"), "F");

    dialogs.expectErrorBox(440202, "Invalid disability code: SHD____100M25Q1\r");
    // An unknown class letter is reported, but the text is returned all the same, so a result that
    // is not empty does not prove a valid class.
    EXPECT_EQ(ZItemClass("SHD____100M25Q1"), "Q1");
    EXPECT_EQ(ZItemClass("SHD____100M25"), "");
    EXPECT_EQ(ZItemGroup("JM"), "JM");
    EXPECT_EQ(ZItemName("JMPHi"), "Hi");
    // An empty code counts as track: the answer is "T" unless the group is a field group such as
    // JMP, THR or NTH.
    EXPECT_EQ(ZItemFieldOrTrack(""), "T");
}

TEST_F(ItemCodes, BuildingCodes)
{
    EXPECT_EQ(ZMakeItemCode("F", "10", "JMP", "High___", ""), "JMPHigh___F10");
    EXPECT_EQ(ZMakeItemCode("M", "25", "SHD", "____100", "T11"), "SHD____100M25T11");
    EXPECT_EQ(ZItemWithGenderAge("SHD____100M25T11", "F", "35"), "SHD____100F35T11");
    EXPECT_EQ(ZItemWithGenderAge("JMPHigh___F10", "M", "19"), "JMPHigh___M19");
    // A one-digit age is padded to "09", which keeps the code at 13 characters. Without the zero a
    // class after it would be read from the wrong place.
    EXPECT_EQ(ZItemWithAge("JMPHigh___F10", "9"), "JMPHigh___F09");
    // The whole text after the age is carried over, including the X that ZItemClass drops.
    EXPECT_EQ(ZItemWithAge("SHD____100M25XT12", "40"), "SHD____100M40XT12");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ItemCodes, KindsOfItems)
{
    EXPECT_TRUE(ZItemIsJump("JMPLong___M19"));
    EXPECT_FALSE(ZItemIsJump("THRShotputM19"));
    EXPECT_TRUE(ZItemIsThrow("THRShotputM19"));
    EXPECT_TRUE(ZItemIsNAthlon("NTH_____10M25"));
    EXPECT_TRUE(ZItemIsNotNAthlon(true, "SHD____100M19"));
    EXPECT_FALSE(ZItemIsNotNAthlon(true, "NTH_____10M25"));
    // The first argument gates the answer: with false even a sprint code returns false.
    EXPECT_FALSE(ZItemIsNotNAthlon(false, "SHD____100M19"));
    EXPECT_TRUE(ZItemIsVerticalJump("JMPHigh___F10"));
    EXPECT_TRUE(ZItemIsVerticalJump("JMPPole___M19"));
    EXPECT_FALSE(ZItemIsVerticalJump("JMPLong___M19"));
    // The name alone is not enough; the group must be JMP as well.
    EXPECT_FALSE(ZItemIsVerticalJump("SHDHigh___M19"));
    EXPECT_TRUE(ZItemIsPoleVault("JMPPole___M19"));
    EXPECT_FALSE(ZItemIsPoleVault("JMPHigh___M19"));
    EXPECT_TRUE(ZItemIsRelay("REL4X100__M19"));
    EXPECT_TRUE(ZItemIsRelay("SRL4X50___F10"));
    EXPECT_FALSE(ZItemIsRelay("SHD____100M19"));
    EXPECT_TRUE(ZItemIsLadderRelay("RLD004X025F10"));
    EXPECT_TRUE(ZItemIsLadderRelay("RLDM05X100M10"));
    // The group is RLD but the code has only nine characters, so its name is incomplete. The next
    // case has a complete ladder name under the wrong group.
    EXPECT_FALSE(ZItemIsLadderRelay("RLD004X02"));
    EXPECT_FALSE(ZItemIsLadderRelay("REL004X025F10"));
    EXPECT_TRUE(ZItemIsMedleyRelay("REL4_3_2_1M19"));
    EXPECT_TRUE(ZItemIsMedleyRelay("SRL2X84_12M25"));
    EXPECT_FALSE(ZItemIsMedleyRelay("REL4X100__M19"));
    EXPECT_TRUE(ZItemIsDisabled("SHD____100M25XT12"));
    // The X before the class makes the difference: "XT12" counts and "T11" does not, though
    // ZItemClass returns a class for both.
    EXPECT_FALSE(ZItemIsDisabled("SHD____100M25T11"));
    EXPECT_FALSE(ZItemIsDisabled("SHD____100M25"));
    EXPECT_TRUE(ZItemHasW("FRE_____50M25W"));
    EXPECT_FALSE(ZItemHasW("FRE_____50M25"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ItemCodes, RelayGroups)
{
    EXPECT_TRUE(ZIsRelayGroup("REL"));
    EXPECT_TRUE(ZIsRelayGroup("SRL"));
    EXPECT_FALSE(ZIsRelayGroup("F_R"));
    EXPECT_FALSE(ZIsRelayGroup("SHD"));
    dialogs.expectErrorBox(17720, "This function expects a group, 3chars, not: RE\r");
    EXPECT_FALSE(ZIsRelayGroup("RE"));

    // Under this prefix another set of groups counts as relays: SRL no longer does, while F_R,
    // which was refused above, does.
    runAs("KMBL");
    for (const char* g : {"F_R", "R_R", "K_R", "U_R", "M_R", "RLD"}) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(ZIsRelayGroup(g));
    }
    EXPECT_FALSE(ZIsRelayGroup("SRL"));
    dialogs.expectErrorBox(247908, "This is not a Marblets Relay\r");
    // REL is reported as foreign to this program and yet answered with true, so the box does not
    // mean that the call returned false.
    EXPECT_TRUE(ZIsRelayGroup("REL"));
}

TEST_F(ItemCodes, OlderAges)
{
    const std::pair<const char*, bool> cases[] = {
        {"SHD____100M99", true}, {"SHD____100M40", true},  {"SHD____100M36", true},
        {"SHD____100M4", true},  {"SHD____100M35", false}, {"SHD____100M19", false},
    };
    for (const auto& [code, older] : cases) {
        SCOPED_TRACE(code);
        // One case, "SHD____100M4", has 12 characters and so shows the short-code box; the others
        // have 13. The limit itself lies between 35, which is not older, and 36, which is.
        if (QString(code).size() < 13)
            dialogs.expectError(483452);
        EXPECT_EQ(ZItemIsOlderAge(code), older);
    }
    dialogs.expectErrorBox(8827, "Invalid age:0A\r");
    EXPECT_FALSE(ZItemIsOlderAge("SHD____100M0A"));
}

TEST_F(ItemCodes, Distances)
{
    // For plain track codes the distance is the number in the name. Relays give count times leg,
    // so 4X400 is 1600, and medleys the sum of their legs. A mile leg counts as 1760, so 4X1MILE
    // is 7040. Cross-country, biathle and slalom give 0 without a box, even when the name holds a
    // number, as in "XCN___4000F13".
    const std::pair<const char*, int> cases[] = {
        {"SHD____100M19", 100},  {"SHD_____25F10", 25},   {"LOD___1500M25", 1500}, {"RDR__42200M25", 42200},
        {"HDL____110M19", 110},  {"WLK__50000M25", 50000}, {"STP___3000F19", 3000}, {"REL4X400__F25", 1600},
        {"REL4X100__M19", 400},  {"REL10X100_M19", 1000}, {"REL4X1MILEM25", 7040}, {"REL2X84_12M25", 3200},
        {"REL4_3_2_1M19", 1000}, {"REL842_2X1M19", 1600}, {"REL84224X1M19", 2000}, {"REL42X24X1M19", 1200},
        {"REL8_4_2X2M19", 1600}, {"REL84224__M19", 2000}, {"REL82X48_MM19", 2400}, {"SRL5X80___F13", 400},
        {"XCN___4000F13", 0},    {"XCNX_CntryM19", 0},    {"BIABiathleM19", 0},    {"SLMSlalom_M19", 0},
        {"KBK_____60M10", 60},   {"PRM_____60F10", 60},
    };
    for (const auto& [code, metres] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ZItemDistance(code), metres);
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    dialogs.expect("ZError:3547  Not a track event:JMPLong___M19\rOnly get the distance for items that you know is "
                   "track items.\r\r! PLEASE ! report this error to "
                   + xSupport()->phone + " or " + xSupport()->email
                   + "\rWe want to prevent it from EVER happening !\rYou are running Timing Exchange 24.314");
    // A field item has no distance, so the call is reported and returns 0. As cross-country also
    // returns 0, callers cannot tell the two apart by the result.
    EXPECT_EQ(ZItemDistance("JMPLong___M19"), 0);
    dialogs.expectErrorBox(5649, "Relay could not be translated: RELFunny__M19\r");
    EXPECT_EQ(ZItemDistance("RELFunny__M19"), 0);

    EXPECT_TRUE(ZItemIsShortTrack("SHD____400M19"));
    // A distance of 400 is still short track and 500 is not; the test does not fix the limit
    // between them.
    EXPECT_FALSE(ZItemIsShortTrack("LOD____500M19"));
}

TEST_F(ItemCodes, CountedRelayLegs)
{
    struct Case {
        const char* name;
        bool ok;
        int count;
        int leg;
    };
    // The capital X is required and the count must be above zero. A leading M is skipped, so
    // "M4X100" gives 4 and 100. "4X1MILE" has no numeric leg and fails here, although
    // ZItemDistance knows it.
    const Case cases[] = {
        {"4X100__", true, 4, 100},  {"10X100_", true, 10, 100}, {"M4X100", true, 4, 100},
        {"4X1MILE", false, 0, 0},   {"4x100__", false, 0, 0},   {"_______", false, 0, 0},
        {"0X100__", false, 0, 0},   {"X100___", false, 0, 0},   {"5X60___", true, 5, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from -1 shows that a failed call sets both outputs to 0 and does not leave them
        // untouched.
        int count = -1;
        int leg = -1;
        EXPECT_EQ(ZItemRelayLegs(c.name, count, leg), c.ok);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(leg, c.leg);
        // As both outputs are 0 after a failure, this one product also covers the names that do
        // not parse.
        EXPECT_EQ(ZRelayLegsDistance(c.name), c.count * c.leg);
    }
}

TEST_F(ItemCodes, MedleyRelaysUseTheWholeTable)
{
    struct Case {
        const char* code;
        const char* legs;
        int distance;
    };
    // The legs listed must add up to the distance: for "REL842_2X1M19" they are 800, 400, 200 and
    // twice 100, together 1600. A single digit in the name stands for hundreds of metres and "12"
    // for 1200.
    const Case cases[] = {
        {"REL4_3_2_1M19", "100,200,300,400", 1000},  {"REL842_2X1M19", "800,400,200,2x100", 1600},
        {"REL84224X1M19", "800,400,2x200,4x100", 2000}, {"REL42X24X1M19", "400,2x200,4x100", 1200},
        {"REL8_4_2X2M19", "800,400,2x200", 1600},    {"REL84224__M19", "800,400,2x200,400", 2000},
        {"REL82X48_MM19", "800,2x400,800", 2400},    {"REL2X84_12M25", "400,2x800,1200", 3200},
        {"REL4X100__M19", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ZMedleyRelayLegs(c.code), c.legs);
        EXPECT_EQ(ZMedleyRelayDistance(c.code), c.distance);
        // The last row is an ordinary relay with no medley legs. It is left out here because its
        // short name is "4x100" and not an empty text.
        if (c.distance > 0) {
            EXPECT_TRUE(ZItemIsMedleyRelay(c.code));
            EXPECT_EQ(ZRelayShortName(c.code), c.legs);
        }
    }
}

TEST_F(ItemCodes, RelayShortNames)
{
    // Short names use a small x and drop the filling zeros of ladder codes, so "RLD004X025F10"
    // gives "4x25". The mile leg appears as its number, "4x1760".
    const std::pair<const char*, const char*> cases[] = {
        {"REL4X50___M19", "4x50"},   {"SRL4X60___M19", "4x60"},   {"REL4X80___M19", "4x80"},
        {"REL4X100__M19", "4x100"},  {"REL4X200__M19", "4x200"},  {"REL4X400__M19", "4x400"},
        {"REL4X600__M19", "4x600"},  {"REL4X800__M19", "4x800"},  {"REL4X1500_M19", "4x1500"},
        {"REL10X100_M19", "10x100"}, {"REL4X1MILEM19", "4x1760"}, {"F_R4X25___M19", "4x25"},
        {"F_R4X75___M19", "4x75"},   {"F_R8X75___M19", "8x75"},   {"RLDM05X100M10", "5x100"},
        {"RLD004X025F10", "4x25"},
    };
    for (const auto& [code, shortName] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ZRelayShortName(code), shortName);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
    // "5X50___" has the same shape as the names above, but it is not among the known relay types,
    // so it gives the box and an empty text.
    dialogs.expectErrorBox(20788, "Invalid relay type: 5X50___\r");
    EXPECT_EQ(ZRelayShortName("SRL5X50___M19"), "");
}

TEST_F(ItemCodes, LadderRelays)
{
    QString first, second;
    // The leading M in "M05X100" is replaced by a zero, which gives "005" and "100" as the parts.
    // ZLadderRelayName then drops the zeros and shows "5X100m".
    EXPECT_TRUE(ZLadderRelayParts("RLDM05X100M10", first, second));
    EXPECT_EQ(first, "005");
    EXPECT_EQ(second, "100");
    EXPECT_EQ(ZLadderRelayName("RLDM05X100M10"), "5X100m Ladder Rel");
    EXPECT_EQ(ZLadderRelayName("RLD004X025F10"), "4X25m Ladder Rel");
    EXPECT_EQ(ZItemDisplayName("RLD004X025F10"), "4X25m Ladder Rel");
    EXPECT_TRUE(dialogs.boxes().empty());

    dialogs.expectErrorBox(421056, "Misinterpretation\r");
    // The parts are filled in even though the call fails, so a caller must test the result before
    // using them as numbers.
    EXPECT_FALSE(ZLadderRelayParts("RLD0A4X025F10", first, second));
    EXPECT_EQ(first, "0A4");
    EXPECT_EQ(second, "025");
}

TEST_F(ItemCodes, JuniorSeniorAndLowestAge)
{
    EXPECT_EQ(ZItemJuniorSenior("SHD____100M13", 14), "Junior");
    // The dividing age itself belongs to the seniors: with 14, an age of 13 is junior and 14 is
    // senior.
    EXPECT_EQ(ZItemJuniorSenior("SHD____100M14", 14), "Senior");
    dialogs.expectErrorBox(3535, "The deviding age between Younger and Older is not defined\r");
    // A dividing age of 0 means that none is set, so the call reports it and falls back to
    // "Senior".
    EXPECT_EQ(ZItemJuniorSenior("SHD____100M13", 0), "Senior");
    EXPECT_EQ(ZVelksAgeTypeDefault(), 2);
    runAs("KVLK");
    EXPECT_EQ(ZVelksAgeTypeDefault(), 0);
}

TEST_F(ItemCodes, GroupListsOfEachProgram)
{
    QString codes, names;
    ZItemGroups(false, codes, names);
    // The two texts are parallel lists separated by semicolons, so the code and the name at the
    // same place belong together. The language flag changes the names alone. The order matters
    // too, as the sort codes tested below are built from it.
    EXPECT_EQ(codes, "SHD;LOD;RDR;STP;HDL;JMP;THR;NTH;REL;SRL;WLK;XCN;BIA;KBK;PRM");
    EXPECT_EQ(names, "Short Distance;Long Distance;Road Race;Steeple Chase;Hurdles;Jump;Throw;Nathlon;Relay;"
                     "Shuttle Relay;Walk;CrossCountry;Biathle;KickBike;Pram");
    ZItemGroups(true, codes, names);
    EXPECT_EQ(names, "Kort Afstand;Lang Afstand;Pad wedlope;Hindernis;Hekkies;Spronge;Gooie;Nathlon;Aflos;"
                     "Shuttle Aflos;Stap;Landloop;Biathle;SkopFiets;StootWa");

    // This program puts two groups in front of the usual list, which moves each later group two
    // places down.
    runAs("KPLM");
    ZItemGroups(false, codes, names);
    EXPECT_TRUE(codes.startsWith("SCT;SLM;SHD;"));
    EXPECT_TRUE(names.startsWith("Scooter;Slalom;Short Distance;"));
    ZItemGroups(true, codes, names);
    EXPECT_TRUE(names.startsWith("Scooter;Slalom;Kort Afstand;"));

    runAs("KMBL");
    ZItemGroups(false, codes, names);
    EXPECT_EQ(codes, "FRE;BRE;BCK;BFL;I_M;KBD;F_R;R_R;K_R;U_R;M_R;RLD");
    EXPECT_EQ(names, "Freestyle;Breaststroke;Backstroke;Butterfly;Individual Medley;Kickboard;Freestyle Relay;"
                     "Breaststroke Relay;Backstroke Relay;Butterfly Relay;Medley Relay;Ladder Relay");
    ZItemGroups(true, codes, names);
    EXPECT_EQ(names, "Vryslag;Borsslag;Rugslag;Vlinderslag;Individuele Medley;Skopbord;Vryslag Aflos;Borsslag Aflos;"
                     "Rugslag Aflos;Vlinderslag Aflos;Medley Aflos;Leer Aflos");
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Every name of every group: the lists line up and the display name of each code is the listed one.
TEST_F(ItemCodes, EveryVocabularyNameHasItsDisplayName)
{
    // The counts are fixed, so a new name in the vocabulary has to be counted here. The swimming
    // groups are found without a runAs call: ZItemSubTypes does not depend on the running program
    // for them.
    const std::pair<const char*, int> groups[] = {
        {"SHD", 12}, {"LOD", 17}, {"WLK", 12}, {"RDR", 13}, {"RDW", 8}, {"STP", 4}, {"HDL", 13},
        {"JMP", 4},  {"THR", 10}, {"NTH", 19}, {"REL", 18}, {"SRL", 8}, {"SCT", 4}, {"SLM", 1},
        {"KBK", 1},  {"PRM", 1},  {"FRE", 9},  {"BRE", 9},  {"BCK", 9}, {"BFL", 9}, {"I_M", 5},
        {"KBD", 5},  {"F_R", 5},  {"R_R", 5},  {"K_R", 5},  {"U_R", 5}, {"M_R", 5}, {"RLD", 5},
        {"XCN", 10}, {"BIA", 1},
    };
    for (const auto& [group, count] : groups) {
        SCOPED_TRACE(group);
        QString codes, names;
        ZItemSubTypes(group, codes, names);
        const QStringList c = codes.split(';');
        const QStringList n = names.split(';');
        // These two checks must hold before the loop, which uses the same index for both lists.
        ASSERT_EQ(c.size(), count);
        ASSERT_EQ(n.size(), count);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(c[i].toStdString());
            // Seven characters are required because a shorter name would shift the gender and age
            // in the code built below.
            EXPECT_EQ(c[i].size(), 7);
            EXPECT_FALSE(n[i].isEmpty());
            const QString code = QString(group) + c[i] + "M19";
            // Ladder relays are left out of this comparison because their display name has a
            // second source: "RLD004X025F10" shows the spelling of ZLadderRelayName, "4X25m Ladder
            // Rel", while the listed "4X25___" shows "4X25m LadderRel".
            if (QString(group) != "RLD") {
                EXPECT_EQ(ZItemDisplayName(code), n[i]);
            }
        }
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ItemCodes, SelectedVocabularyEntries)
{
    const std::pair<const char*, const char*> cases[] = {
        {"LOD____880M19", "Half Mile"},           {"LOD___1760M19", "Mile"},
        {"LOD___3520M19", "2 Mile"},              {"LOD__17600M19", "10 Mile"},
        {"RDR__21100F25", "Half Marathon"},       {"RDR__42200M25", "Marathon"},
        {"RDR__17600M25", "10mile RoadRace"},     {"WLK__10000M25", "10km Walk"},
        {"NTH______2M19", "Biathlon"},            {"NTH_____10M25", "Decathlon"},
        {"NTH_____20M25", "20-athlon"},           {"REL4X1MILEM25", "4x1Mile Relay"},
        {"REL4_3_2_1M19", "1234 Swedish Relay"},  {"REL2X84_12M25", "884+1200 Medley Relay"},
        {"REL82X48_MM19", "8448 Varsity Medley Relay"}, {"SRL5X100__F13", "5x100m Shuttle Relay"},
        {"XCNX_CntryM19", "CrossCountry"},        {"XCN___1500F13", "1.5km XCtry"},
        {"THRTrbJavlF13", "TurboJavelin"},        {"THRCricBalF10", "CricketBall"},
        {"BFL___1500M25", "1500m Butterfly"},     {"U_R4X200__F25", "4X200m ButrflyRel"},
        {"RLD4X25___F25", "4X25m LadderRel"},     {"KBD____200F25", "200m KickBoard"},
        {"I_M4X75___F25", "4X75 IndMed"},         {"SCT____800M25", "800m Scooter"},
        {"KBK_____60M10", "60m KickBike"},        {"PRM_____60F10", "60m Pram"},
    };
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ZItemDisplayName(code), name);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ItemCodes, SubTypesOfUnknownAndEmptyGroups)
{
    // Both outputs start filled, so the checks below prove that an unknown group empties them.
    QString codes = "x", names = "y";
    dialogs.expectErrorBox(563465, "Invalid ItemGroup for ZItemSubTypes: ABC\r");
    ZItemSubTypes("ABC", codes, names);
    EXPECT_EQ(codes, "");
    EXPECT_EQ(names, "");
    // An empty group shows two boxes in this order, because after the first report the call goes
    // on and fails to find the group as well. The text "0" counts as empty too, in line with
    // ZIsEmpty.
    dialogs.expectErrorBox(845209, "Empty Group\r")
        .expectErrorBox(563465, "Invalid ItemGroup for ZItemSubTypes: \r");
    ZItemSubTypes("", codes, names);
    dialogs.expectErrorBox(845209, "Empty Group\r")
        .expectErrorBox(563465, "Invalid ItemGroup for ZItemSubTypes: 0\r");
    ZItemSubTypes("0", codes, names);
}

TEST_F(ItemCodes, DisplayNames)
{
    // A class is added in brackets after the name, without the X of the code, so T11 and XT12
    // appear in the same form.
    const std::pair<const char*, const char*> cases[] = {
        {"JMPHigh___F10", "HighJump"},        {"HDL____110M19", "110m Hurdles"},
        {"SHD____100M25T11", "100m (T11)"},   {"REL4_3_2_1M19", "1234 Swedish Relay"},
        {"SHD____100M25XT12", "100m (T12)"},
    };
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ZItemDisplayName(code), name);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(ZItemDisplayName("SHD____999M19"), "?? SHD____999M19");
    dialogs.expectError(563465);
    EXPECT_EQ(ZItemDisplayName("ABC____100M19"), "?? ABC____100M19");
}

TEST_F(ItemCodes, AfrikaansDisplayNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"JMPHigh___F10", "Hoogspring"},            {"JMPLong___M19", "Verspring"},
        {"JMPTrippleM19", "Driesprong"},            {"JMPPole___M19", "Paalspring"},
        {"HDL____110M19", "110m Hekkies"},          {"SRL4X100__F13", "4x100m Shuttle Aflos"},
        {"LOD____880M19", "Half Myl"},              {"LOD___1760M19", "Myl"},
        {"REL4X1MILEM25", "4x1Myl Aflos"},         {"STP___3000M19", "3000m Hindernis"},
        {"WLK__20000M25", "20km Stap"},             {"RDR__10000M25", "10km Padwedloop"},
        {"THRShotputM19", "Gewigstoot"},            {"THRDiscus_M19", "Diskusgooi"},
        {"THRJavelinM19", "Spiesgooi"},             {"THRHammer_M19", "Hamergooi"},
        {"SHD____100M25T11", "100m (T11)"},         {"RDR__42200M25", "Marathon"},
    };
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ZItemDisplayNameAfr(code), name);
    }

    // The program changes the Afrikaans names: swimming styles are now translated, while the long
    // jump, "Verspring" above, comes back as the English "LongJump".
    runAs("KMBL");
    const std::pair<const char*, const char*> swimming[] = {
        {"FRE____100M25", "100m Vryslag"},   {"BRE_____50F25", "50m Borsslag"},
        {"BCK____200M25", "200m Rugslag"},   {"BFL_____25F13", "25m Vlinderslag"},
        {"I_M4X100__M25", "4X100 IndivMedley"}, {"F_R4X50___F13", "4X50m VryslagAflos"},
        {"M_R4X100__M25", "4X100m MedleyAflos"}, {"JMPLong___M19", "LongJump"},
    };
    for (const auto& [code, name] : swimming) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ZItemDisplayNameAfr(code), name);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ItemCodes, SortCodes)
{
    // The first letter is the place of the group in the program's list and the second the place of
    // the name within its group. B stands for the first place, since A is kept for not found. SHD
    // is the first group and its twelfth name is 400, which gives "BM"; REL is the ninth group and
    // its eighteenth name gives "JS".
    const std::pair<const char*, const char*> cases[] = {
        {"SHD_____25M19", "BB"}, {"SHD____400M19", "BM"}, {"LOD____500M19", "CB"}, {"RDR___3000M19", "DB"},
        {"STP___3000M19", "EE"}, {"HDL____110M19", "FJ"}, {"JMPTrippleM19", "GE"}, {"THRFrisbeeM19", "HK"},
        {"NTH_____10M25", "IJ"}, {"REL4X100__M19", "JD"}, {"REL2X84_12M25", "JS"}, {"SRL5X100__M19", "KI"},
        {"WLK__50000M25", "LM"}, {"XCNX_CntryM19", "MB"}, {"BIABiathleM19", "NB"}, {"KBK_____60M10", "OB"},
        {"PRM_____60M10", "PB"},
    };
    for (const auto& [code, order] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ZItemOrderCode(code), order);
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    // An unknown group leads to three boxes in this order: the group is missing from the list, its
    // names cannot be fetched, and so the name is not found either. Both letters become A.
    dialogs.expectErrorBox(7706, "Not found:ABC\rABC____100M19\r")
        .expectError(563465)
        .expectErrorBox(7707, "Not found:____100\r\rYou are possibly viewing old data with a newer program.\r"
                      "You can fix the problem with \"Update Changed Item Codes\"\r"
                      "under \"Integrity Utilities\" under \"Extra Options\" on the\r"
                      "menu at the top of the main screen\r");
    EXPECT_EQ(ZItemOrderCode("ABC____100M19"), "AA");
    dialogs.expectError(7707);
    // Here the group is known and just the name is missing, so one box appears and B is kept for
    // the group.
    EXPECT_EQ(ZItemOrderCode("SHD____999M19"), "BA");

    runAs("KMBL");
    EXPECT_EQ(ZItemOrderCode("RLD004X025F10"), "MC");
    EXPECT_EQ(ZItemOrderCode("FRE_____50M25"), "BC");
    runAs("KPLM");
    EXPECT_EQ(ZItemOrderCode("SLMSlalom_M19"), "CB");
    // The same code sorted as "FJ" above. The two groups that this program puts in front move
    // hurdles from F to H, so sort codes of different programs cannot be mixed.
    EXPECT_EQ(ZItemOrderCode("HDL____110M19"), "HJ");
}

TEST_F(ItemCodes, SplitForCalculatedRecordColumns)
{
    QString gender, age, order, itemClass;
    EXPECT_TRUE(ZItemSplitCalc("SHD____100M25T11", gender, age, order, itemClass));
    EXPECT_EQ(gender, "M");
    EXPECT_EQ(age, "25");
    EXPECT_EQ(order, "BH");
    EXPECT_EQ(itemClass, "T11");

    for (const char* empty : {"", "  ", "0"}) {
        SCOPED_TRACE(empty);
        // The outputs are filled first to show that an empty code clears all four; the joined text
        // below is empty just when each of them is.
        gender = age = order = itemClass = "x";
        dialogs.expectErrorBox(420989, "Empty ItemCode\r");
        EXPECT_FALSE(ZItemSplitCalc(empty, gender, age, order, itemClass));
        EXPECT_EQ(gender + age + order + itemClass, "");
    }

    dialogs.expectErrorBox(343422, "Age for SHD____100M00\r");
    // An age of 00 makes the call fail, but gender and sort code are filled in all the same. A
    // false result therefore does not mean empty outputs, as it does for an empty code.
    EXPECT_FALSE(ZItemSplitCalc("SHD____100M00", gender, age, order, itemClass));
    EXPECT_EQ(gender, "M");
    EXPECT_EQ(order, "BH");

    runAs("KPLM");
    // Under this prefix a scooter code needs a class, and without one the call fails. The sort
    // code is still set: SCT is the first group here, which gives the first B.
    dialogs.expectErrorBox(343424, "Class for SCT____100M19\r");
    EXPECT_FALSE(ZItemSplitCalc("SCT____100M19", gender, age, order, itemClass));
    EXPECT_EQ(order, "BB");
}

TEST_F(ItemCodes, CombinedEventNames)
{
    // The index is the number of events. The names run from 2 to 10; 1 and 11 use the general form
    // with the number, and 0 gives an empty text.
    const char* english[] = {"", "1-athlon", "Biathlon", "Triathlon", "Quatrathlon", "Pentathlon", "Hexathlon",
                             "Heptathlon", "Octathlon", "Nonathlon", "Decathlon", "11-athlon"};
    const char* afrikaans[] = {"", "1-kamp", "Tweekamp", "Driekamp", "Vierkamp", "Vyfkamp", "Seskamp",
                               "Sewekamp", "Agtkamp", "Negekamp", "Tienkamp", "11-kamp"};
    for (int n = 0; n <= 11; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ZNAthlonName(n), english[n]);
        EXPECT_EQ(ZNAthlonNameAfr(n), afrikaans[n]);
    }
    // A negative count is not caught: it goes through the general form, sign included.
    EXPECT_EQ(ZNAthlonName(-1), "-1-athlon");
    // For the combined event itself the suffix speaks of results. For a single event, such as a
    // throw, it names the combined event to which the throw belongs.
    EXPECT_EQ(ZNAthlonSuffix("NTH", 10), " Results");
    EXPECT_EQ(ZNAthlonSuffix("THR", 0), "");
    EXPECT_EQ(ZNAthlonSuffix("THR", 5), " Pentathlon");
    EXPECT_EQ(ZNAthlonSuffixAfr("NTH", 10), " Resultate");
    // With no combined event the Afrikaans suffix is one blank where the English one is empty, so
    // the full name below ends in a blank: "Hoogspring ".
    EXPECT_EQ(ZNAthlonSuffixAfr("THR", 0), " ");
    EXPECT_EQ(ZNAthlonSuffixAfr("THR", 5), " Vyfkamp");
    EXPECT_EQ(ZItemNameWithNAthlon("THRShotputM19", 7), "Shotput Heptathlon");
    EXPECT_EQ(ZItemNameWithNAthlon("NTH_____10M25", 10), "Decathlon Results");
    EXPECT_EQ(ZItemNameWithNAthlonAfr("THRShotputM19", 7), "Gewigstoot Sewekamp");
    EXPECT_EQ(ZItemNameWithNAthlonAfr("JMPHigh___F10", 0), "Hoogspring ");
}

TEST_F(ItemCodes, GenderNames)
{
    EXPECT_EQ(ZGenderName("M"), "Male");
    EXPECT_EQ(ZGenderName("F"), "Female");
    EXPECT_EQ(ZGenderName("T"), "2Gender");
    // The comparison is exact: a small "m" or a longer text is invalid.
    for (const char* other : {"", "m", "X", "MF"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(ZGenderName(other), "Invalid");
    }
}

TEST_F(ItemCodes, WindKinds)
{
    // Kind 2 is a horizontal jump, kind 1 a sprint of up to 200 and kind 0 has no wind. Relays go
    // by their total distance: 4X50 makes 200 and counts as a sprint, while 4X100 makes 400 and
    // does not, although each leg is 100.
    const std::pair<const char*, int> cases[] = {
        {"JMPLong___M19", 2}, {"JMPTrippleM19", 2}, {"JMPHigh___F10", 0}, {"JMPPole___M19", 0},
        {"THRShotputM19", 0}, {"NTH_____10M25", 0}, {"SHD____200M19", 1}, {"SHD____100M19", 1},
        {"HDL____110M19", 1}, {"SHD_____60F13", 1}, {"SHD____300M19", 0}, {"LOD____800M19", 0},
        {"REL4X50___M19", 1}, {"REL4X100__M19", 0}, {"SRL4X50___F10", 1},
        // Items without a distance are no sprints.
        {"XCNX_CntryM19", 0}, {"SLMSlalom_M19", 0}, {"BIABiathleM19", 0}, {"XCN___1000M19", 0},
    };
    for (const auto& [code, kind] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ZItemWindKind(code), kind);
        EXPECT_EQ(ZItemHasWind(code), kind > 0);
        EXPECT_EQ(ZItemHasTrackWind(code), kind == 1);
        EXPECT_EQ(ZItemHasJumpWind(code), kind == 2);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ItemCodes, WindTexts)
{
    struct Case {
        const char* wind;
        bool valid;
        const char* warning;  // with messages on; nullptr for none
    };
    // A valid wind has an optional sign, at least one digit before the point and exactly one after
    // it. The warning offers the text in the right form, so "1.50" suggests 1.5 and ".5" suggests
    // 0.5. Texts of blanks or dots alone are reported as empty.
    const Case cases[] = {
        {"1.5", true, nullptr},
        {"+1.5", true, nullptr},
        {"-0.4", true, nullptr},
        {" 2.0 ", true, nullptr},
        {"0.0", true, nullptr},
        {"+0.0", true, nullptr},
        {"-0.0", true, nullptr},
        {"+2.0", true, nullptr},
        {"12.3", true, nullptr},
        {"1.50", false, "The format should be 1.5 or +1.5"},
        {"1", false, "The format should be 1.0 or +1.0"},
        {"2", false, "The format should be 2.0 or +2.0"},
        {".5", false, "The format should be 0.5 or +0.5"},
        {"", false, "The wind is empty"},
        {"  ", false, "The wind is empty"},
        {".", false, "The wind is empty"},
        {"..", false, "The wind is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wind);
        if (c.warning)
            dialogs.expect(c.warning);
        EXPECT_EQ(ZWindIsValid(c.wind, true), c.valid);
        // The quiet form must reach the same verdict without a box; no answer is scripted for it,
        // since the one above belongs to the call with messages on.
        EXPECT_EQ(ZWindIsValidQuiet(c.wind), c.valid);
        EXPECT_TRUE(dialogs.allUsed());
    }
    // A text that is no number warns even when messages are off; "," is no decimal point here.
    for (const char* bad : {"abc", "1,5", "1.5m", "+-1.0", "--"}) {
        SCOPED_TRACE(bad);
        // The box is scripted again before the second call, because each of the two calls shows it
        // once.
        dialogs.expect("Invalid wind format.");
        EXPECT_FALSE(ZWindIsValidQuiet(bad));
        dialogs.expect("Invalid wind format.");
        EXPECT_FALSE(ZWindIsValid(bad, true));
    }
}

}  // namespace

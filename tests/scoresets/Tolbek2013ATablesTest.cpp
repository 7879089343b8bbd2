// The youth tables of score set 26: the 140 tables, their coverage, contents and bounds, and the dispatcher.
#include "frame/ZAppGlobals.h"
#include "scoresets/Tolbek2013APerfToScore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

const QString S(const char* text) { return QString::fromLatin1(text); }

// One fixed point of a table. The index runs from 1 to 120 and stands for 10 points a step; the
// value is a height, distance or time in hundredths, so 121 is 1.21 m and 1680 is 16.80 s.
struct Anchor {
    int index;
    int value;
};

// The anchors must stand in rising index order, the first at 1 and the last at 120, because
// exactAt() takes each neighbouring pair as one straight piece. A table needs an anchor only where
// its slope changes or a rounded value has to be pinned.
struct AnchoredTable {
    const char* item;
    std::vector<Anchor> anchors;
};

// Every youth table as its anchors (index: value), girls' field, girls' track, boys' field, boys' track.
const std::vector<AnchoredTable>& anchoredTables()
{
    // Built once on first use and kept for the whole run, so anchoredTable() can hand out
    // references into it. Reading one row: JMPHigh___F14 stays at 100 up to index 21, climbs 21
    // over the next 41 indexes to 121, then gains 1 an index up to 151 at index 92. Changing one
    // anchor moves all values on both sides of it, up to the neighbouring anchors.
    static const std::vector<AnchoredTable> tables{
    {"JMPHigh___F14", {{1, 100}, {21, 100}, {62, 121}, {92, 151}, {99, 165}, {120, 180}}},
    {"JMPLong___F14", {{1, 346}, {40, 366}, {54, 380}, {66, 404}, {80, 460}, {103, 550}, {105, 556}, {106, 562},
        {120, 598}}},
    {"JMPTrippleF14", {{1, 708}, {9, 724}, {17, 732}, {51, 800}, {73, 822}, {90, 907}, {110, 1107}, {115, 1167},
        {120, 1217}}},
    {"THRDiscus_F14", {{1, 1475}, {46, 1700}, {56, 1800}, {66, 2000}, {67, 2035}, {85, 2791}, {109, 4279},
        {110, 4321}, {120, 4857}}},
    {"THRJavelinF14", {{1, 1178}, {17, 1210}, {25, 1250}, {50, 1500}, {70, 2000}, {71, 2035}, {84, 2581}, {91, 3164},
        {97, 3764}, {100, 3974}, {120, 5074}}},
    {"THRShotputF14", {{1, 510}, {46, 600}, {68, 710}, {69, 722}, {71, 766}, {93, 1251}, {101, 1561}, {120, 1730}}},
    {"JMPHigh___F15", {{1, 100}, {17, 100}, {58, 121}, {88, 151}, {95, 165}, {120, 184}}},
    {"JMPLong___F15", {{1, 348}, {36, 366}, {50, 380}, {62, 404}, {84, 492}, {85, 494}, {104, 570}, {114, 590},
        {120, 614}}},
    {"JMPTrippleF15", {{1, 716}, {5, 724}, {13, 732}, {47, 800}, {69, 822}, {86, 907}, {105, 1097}, {110, 1157},
        {120, 1257}}},
    {"THRDiscus_F15", {{1, 1515}, {38, 1700}, {48, 1800}, {58, 2000}, {59, 2035}, {77, 2791}, {101, 4279},
        {105, 4447}, {120, 5200}}},
    {"THRJavelinF15", {{1, 1194}, {9, 1210}, {17, 1250}, {42, 1500}, {62, 2000}, {63, 2035}, {77, 2623}, {82, 3064},
        {89, 3764}, {97, 4324}, {120, 5474}}},
    {"THRShotputF15", {{1, 518}, {42, 600}, {64, 710}, {65, 722}, {67, 766}, {89, 1251}, {97, 1561}, {120, 1762}}},
    {"JMPHigh___F16", {{1, 100}, {13, 100}, {54, 121}, {84, 151}, {91, 165}, {120, 188}}},
    {"JMPLong___F16", {{1, 350}, {32, 366}, {46, 380}, {58, 404}, {80, 492}, {81, 494}, {100, 570}, {110, 590},
        {119, 626}, {120, 631}}},
    {"JMPTrippleF16", {{1, 732}, {35, 800}, {57, 822}, {74, 907}, {90, 1067}, {100, 1177}, {120, 1377}}},
    {"THRDiscus_F16", {{1, 1535}, {34, 1700}, {44, 1800}, {54, 2000}, {55, 2035}, {73, 2791}, {97, 4279},
        {120, 5400}}},
    {"THRJavelinF16", {{1, 1210}, {9, 1250}, {34, 1500}, {54, 2000}, {55, 2035}, {66, 2497}, {75, 3164}, {81, 3764},
        {89, 4324}, {110, 5374}, {120, 5900}}},
    {"THRShotputF16", {{1, 526}, {38, 600}, {60, 710}, {61, 722}, {63, 766}, {85, 1251}, {93, 1561}, {100, 1629},
        {102, 1648}, {120, 1810}}},
    {"JMPHigh___F17", {{1, 100}, {9, 100}, {50, 121}, {80, 151}, {87, 165}, {120, 192}}},
    {"JMPLong___F17", {{1, 352}, {28, 366}, {42, 380}, {54, 404}, {76, 492}, {77, 494}, {96, 570}, {106, 590},
        {115, 626}, {120, 651}}},
    {"JMPTrippleF17", {{1, 740}, {31, 800}, {53, 822}, {70, 907}, {90, 1107}, {95, 1167}, {120, 1417}}},
    {"THRDiscus_F17", {{1, 1575}, {26, 1700}, {36, 1800}, {46, 2000}, {47, 2035}, {65, 2791}, {89, 4279}, {90, 4321},
        {120, 5885}}},
    {"THRJavelinF17", {{1, 1240}, {27, 1500}, {47, 2000}, {48, 2035}, {60, 2539}, {68, 3164}, {74, 3764}, {82, 4324},
        {110, 5724}, {120, 6150}}},
    {"THRShotputF17", {{1, 534}, {2, 534}, {35, 600}, {57, 710}, {58, 722}, {60, 766}, {82, 1251}, {90, 1561},
        {120, 1860}}},
    {"JMPHigh___F19", {{1, 100}, {5, 100}, {46, 121}, {76, 151}, {83, 165}, {120, 196}}},
    {"JMPLong___F19", {{1, 356}, {20, 366}, {34, 380}, {46, 404}, {68, 492}, {69, 494}, {88, 570}, {98, 590},
        {107, 626}, {120, 691}}},
    {"JMPTrippleF19", {{1, 748}, {27, 800}, {49, 822}, {66, 907}, {85, 1097}, {95, 1207}, {120, 1457}}},
    {"THRDiscus_F19", {{1, 1615}, {18, 1700}, {28, 1800}, {38, 2000}, {39, 2035}, {57, 2791}, {81, 4279}, {85, 4447},
        {120, 6400}}},
    {"THRJavelinF19", {{1, 1250}, {26, 1500}, {46, 2000}, {47, 2035}, {60, 2581}, {68, 3264}, {73, 3764}, {81, 4324},
        {110, 5774}, {120, 6200}}},
    {"THRShotputF19", {{1, 534}, {34, 600}, {56, 710}, {57, 722}, {59, 766}, {81, 1251}, {89, 1561}, {120, 1870}}},
    {"HDL____300F14", {{1, 6360}, {80, 4780}, {105, 4405}, {120, 4255}}},
    {"HDL_____90F14", {{1, 2040}, {41, 1840}, {75, 1500}, {85, 1420}, {113, 1280}, {120, 1252}}},
    {"LOD___1500F14", {{1, 42600}, {66, 36100}, {111, 27100}, {116, 26600}, {117, 26550}, {120, 26250}}},
    {"LOD___3000F14", {{1, 105650}, {45, 86950}, {47, 86550}, {119, 57750}, {120, 57450}}},
    {"LOD____800F14", {{1, 22900}, {51, 17900}, {53, 17500}, {70, 15800}, {85, 14780}, {94, 14240}, {95, 14160},
        {115, 12960}, {120, 12560}}},
    {"SHD____100F14", {{1, 1680}, {10, 1646}, {17, 1632}, {65, 1440}, {109, 1220}, {120, 1160}}},
    {"SHD____200F14", {{1, 3540}, {80, 2750}, {105, 2550}, {120, 2400}}},
    {"SHD____400F14", {{1, 8080}, {13, 7960}, {20, 7820}, {21, 7806}, {32, 7586}, {33, 7546}, {60, 7006}, {108, 5566},
        {120, 5326}}},
    {"HDL____300F15", {{1, 6200}, {72, 4780}, {97, 4405}, {120, 4175}}},
    {"HDL_____90F15", {{1, 2000}, {33, 1840}, {67, 1500}, {77, 1420}, {105, 1280}, {120, 1220}}},
    {"LOD___1500F15", {{1, 41800}, {58, 36100}, {100, 27700}, {102, 27475}, {103, 27362}, {105, 27138}, {107, 26912},
        {109, 26688}, {111, 26462}, {113, 26238}, {115, 26012}, {117, 25788}, {119, 25562}, {120, 25450}}},
    {"LOD___3000F15", {{1, 104050}, {45, 84150}, {111, 57750}, {120, 55050}}},
    {"LOD____800F15", {{1, 22500}, {47, 17900}, {49, 17500}, {69, 15500}, {70, 15420}, {80, 14840}, {90, 14240},
        {91, 14160}, {100, 13620}, {120, 12320}}},
    {"SHD____100F15", {{1, 1656}, {13, 1632}, {61, 1440}, {104, 1225}, {115, 1165}, {118, 1150}, {120, 1142}}},
    {"SHD____200F15", {{1, 3500}, {80, 2710}, {100, 2555}, {101, 2550}, {120, 2360}}},
    {"SHD____400F15", {{1, 8000}, {5, 7960}, {12, 7820}, {13, 7806}, {24, 7586}, {25, 7546}, {52, 7006}, {100, 5566},
        {117, 5226}, {120, 5181}}},
    {"HDL____100F16", {{1, 2510}, {9, 2470}, {16, 2400}, {42, 2010}, {56, 1870}, {87, 1622}, {95, 1559}, {110, 1411},
        {120, 1359}}},
    {"HDL____400F16", {{1, 12550}, {16, 11800}, {45, 9770}, {65, 7930}, {70, 7630}, {90, 6630}, {98, 6310},
        {100, 6250}, {101, 6230}, {102, 6200}, {120, 5840}}},
    {"LOD___1500F16", {{1, 41400}, {54, 36100}, {97, 27500}, {120, 25050}}},
    {"LOD___3000F16", {{1, 101250}, {45, 82550}, {107, 57750}, {117, 54750}, {119, 54350}, {120, 54050}}},
    {"LOD____800F16", {{1, 22100}, {43, 17900}, {45, 17500}, {65, 15500}, {86, 14240}, {87, 14160}, {100, 13380},
        {120, 12160}}},
    {"SHD____100F16", {{1, 1648}, {9, 1632}, {57, 1440}, {99, 1230}, {110, 1170}, {114, 1150}, {120, 1126}}},
    {"SHD____200F16", {{1, 3460}, {80, 2670}, {81, 2662}, {83, 2648}, {85, 2632}, {87, 2618}, {89, 2602}, {91, 2588},
        {93, 2572}, {95, 2558}, {97, 2542}, {99, 2528}, {100, 2520}, {120, 2320}}},
    {"SHD____400F16", {{1, 7960}, {8, 7820}, {9, 7806}, {20, 7586}, {21, 7546}, {48, 7006}, {96, 5566}, {113, 5226},
        {120, 5121}}},
    {"HDL____100F17", {{1, 2470}, {8, 2400}, {34, 2010}, {48, 1870}, {79, 1622}, {87, 1559}, {102, 1411}, {104, 1401},
        {105, 1391}, {109, 1371}, {113, 1355}, {120, 1334}}},
    {"HDL____400F17", {{1, 12150}, {8, 11800}, {30, 10260}, {60, 7750}, {62, 7630}, {82, 6630}, {90, 6310},
        {92, 6250}, {93, 6230}, {94, 6200}, {120, 5680}}},
    {"LOD___1500F17", {{1, 41000}, {50, 36100}, {91, 27900}, {120, 24250}}},
    {"LOD___3000F17", {{1, 98350}, {45, 80950}, {103, 57750}, {113, 54750}, {115, 54350}, {117, 53750}, {118, 53650},
        {120, 53250}}},
    {"LOD____800F17", {{1, 21700}, {39, 17900}, {41, 17500}, {60, 15600}, {70, 14960}, {82, 14240}, {83, 14160},
        {100, 13140}, {120, 11880}}},
    {"SHD____100F17", {{1, 1632}, {49, 1440}, {90, 1235}, {105, 1155}, {120, 1108}}},
    {"SHD____200F17", {{1, 3380}, {70, 2690}, {100, 2440}, {114, 2300}, {120, 2258}}},
    {"SHD____400F17", {{1, 7806}, {12, 7586}, {13, 7546}, {40, 7006}, {88, 5566}, {105, 5226}, {120, 5001}}},
    {"HDL____100F19", {{1, 2385}, {26, 2010}, {40, 1870}, {70, 1630}, {80, 1551}, {95, 1406}, {105, 1355},
        {120, 1308}}},
    {"HDL____400F19", {{1, 11730}, {30, 9700}, {50, 7870}, {54, 7630}, {74, 6630}, {82, 6310}, {84, 6250}, {85, 6230},
        {86, 6200}, {120, 5520}}},
    {"LOD___1500F19", {{1, 40600}, {46, 36100}, {85, 28300}, {120, 23450}}},
    {"LOD___3000F19", {{1, 94000}, {29, 83659}, {45, 77750}, {95, 57750}, {105, 54750}, {107, 54350}, {109, 53750},
        {110, 53650}, {120, 51650}}},
    {"LOD____800F19", {{1, 21300}, {35, 17900}, {37, 17500}, {57, 15500}, {78, 14240}, {79, 14160}, {99, 12960},
        {100, 12880}, {120, 11720}}},
    {"SHD____100F19", {{1, 1600}, {41, 1440}, {84, 1225}, {95, 1165}, {98, 1150}, {100, 1142}, {117, 1096},
        {120, 1088}}},
    {"SHD____200F19", {{1, 3300}, {60, 2710}, {90, 2460}, {100, 2360}, {120, 2200}}},
    {"SHD____400F19", {{1, 7646}, {4, 7586}, {5, 7546}, {32, 7006}, {80, 5566}, {97, 5226}, {105, 5106},
        {120, 4942}}},
    {"JMPHigh___M14", {{1, 129}, {3, 129}, {51, 141}, {70, 151}, {79, 160}, {88, 178}, {98, 190}, {120, 212}}},
    {"JMPHigh___M15", {{1, 130}, {3, 130}, {47, 141}, {66, 151}, {70, 155}, {73, 160}, {86, 186}, {115, 215},
        {120, 218}}},
    {"JMPHigh___M16", {{1, 129}, {30, 139}, {39, 141}, {58, 151}, {67, 160}, {82, 190}, {115, 223}, {120, 225}}},
    {"JMPHigh___M17", {{1, 131}, {30, 140}, {32, 141}, {51, 150}, {61, 160}, {76, 190}, {110, 224}, {120, 230}}},
    {"JMPHigh___M19", {{1, 133}, {33, 144}, {46, 151}, {55, 160}, {70, 190}, {103, 223}, {120, 235}}},
    {"JMPLong___M14", {{1, 386}, {30, 400}, {46, 416}, {50, 424}, {57, 452}, {58, 458}, {60, 466}, {61, 468},
        {82, 552}, {87, 582}, {89, 597}, {93, 625}, {94, 630}, {109, 735}, {110, 739}, {120, 759}}},
    {"JMPLong___M15", {{1, 390}, {22, 400}, {38, 416}, {42, 424}, {49, 452}, {50, 458}, {52, 466}, {53, 468},
        {74, 552}, {79, 582}, {81, 597}, {85, 625}, {86, 630}, {101, 735}, {120, 780}}},
    {"JMPLong___M16", {{1, 394}, {14, 400}, {30, 416}, {34, 424}, {41, 452}, {42, 458}, {44, 466}, {45, 468},
        {66, 552}, {71, 582}, {73, 597}, {77, 625}, {78, 630}, {93, 735}, {94, 739}, {105, 761}, {120, 803}}},
    {"JMPLong___M17", {{1, 396}, {10, 400}, {26, 416}, {30, 424}, {37, 452}, {38, 458}, {40, 466}, {41, 468},
        {62, 552}, {67, 582}, {69, 597}, {73, 625}, {74, 630}, {89, 735}, {90, 739}, {105, 769}, {120, 825}}},
    {"JMPLong___M19", {{1, 400}, {2, 400}, {18, 416}, {22, 424}, {29, 452}, {30, 458}, {32, 466}, {33, 468},
        {54, 552}, {65, 618}, {75, 674}, {82, 716}, {89, 751}, {90, 755}, {104, 783}, {117, 825}, {120, 835}}},
    {"JMPTrippleM14", {{1, 685}, {64, 1000}, {80, 1160}, {90, 1270}, {118, 1550}, {120, 1560}}},
    {"JMPTrippleM15", {{1, 725}, {56, 1000}, {70, 1140}, {80, 1250}, {110, 1550}, {120, 1600}}},
    {"JMPTrippleM16", {{1, 765}, {48, 1000}, {60, 1120}, {70, 1230}, {102, 1550}, {120, 1658}}},
    {"JMPTrippleM17", {{1, 785}, {44, 1000}, {55, 1110}, {70, 1270}, {98, 1550}, {117, 1670}, {120, 1689}}},
    {"JMPTrippleM19", {{1, 825}, {36, 1000}, {50, 1140}, {60, 1250}, {90, 1550}, {120, 1750}}},
    {"THRDiscus_M14", {{1, 1740}, {47, 2200}, {57, 2450}, {78, 3500}, {93, 5000}, {105, 5600}, {106, 5660},
        {116, 5960}, {117, 5980}, {120, 6070}}},
    {"THRDiscus_M15", {{1, 1780}, {43, 2200}, {53, 2450}, {74, 3500}, {89, 5000}, {101, 5600}, {102, 5660},
        {112, 5960}, {113, 5980}, {116, 6070}, {118, 6125}, {119, 6152}, {120, 6180}}},
    {"THRDiscus_M16", {{1, 1780}, {43, 2200}, {53, 2450}, {74, 3500}, {89, 5000}, {101, 5600}, {102, 5660},
        {112, 5960}, {113, 5980}, {116, 6070}, {118, 6125}, {119, 6152}, {120, 6180}}},
    {"THRDiscus_M17", {{1, 1820}, {39, 2200}, {49, 2450}, {70, 3500}, {85, 5000}, {97, 5600}, {98, 5660}, {108, 5960},
        {109, 5980}, {112, 6070}, {114, 6125}, {115, 6152}, {117, 6208}, {119, 6262}, {120, 6290}}},
    {"THRDiscus_M19", {{1, 1900}, {31, 2200}, {41, 2450}, {62, 3500}, {77, 5000}, {89, 5600}, {90, 5660}, {100, 5960},
        {101, 5980}, {104, 6070}, {105, 6101}, {120, 6520}}},
    {"THRJavelinM14", {{1, 2200}, {51, 2700}, {52, 2750}, {62, 3000}, {66, 3200}, {67, 3350}, {72, 3600}, {102, 6600},
        {120, 7700}}},
    {"THRJavelinM15", {{1, 2280}, {2, 2280}, {44, 2700}, {45, 2750}, {55, 3000}, {59, 3200}, {60, 3350}, {65, 3600},
        {95, 6600}, {102, 6950}, {103, 7010}, {120, 8116}}},
    {"THRJavelinM16", {{1, 2280}, {43, 2700}, {44, 2750}, {54, 3000}, {58, 3200}, {59, 3350}, {64, 3600}, {94, 6600},
        {101, 6950}, {102, 7010}, {120, 8250}}},
    {"THRJavelinM17", {{1, 2320}, {39, 2700}, {40, 2750}, {50, 3000}, {54, 3200}, {55, 3350}, {60, 3600}, {90, 6600},
        {120, 8500}}},
    {"THRJavelinM19", {{1, 2400}, {31, 2700}, {32, 2750}, {42, 3000}, {46, 3200}, {47, 3350}, {60, 4000}, {89, 6900},
        {90, 7010}, {120, 8600}}},
    {"THRShotputM14", {{1, 597}, {9, 605}, {60, 860}, {61, 870}, {62, 885}, {63, 910}, {68, 985}, {95, 1525},
        {120, 2099}}},
    {"THRShotputM15", {{1, 605}, {2, 605}, {53, 860}, {54, 870}, {55, 885}, {56, 910}, {61, 985}, {88, 1525},
        {100, 1825}, {120, 2205}}},
    {"THRShotputM16", {{1, 605}, {52, 860}, {53, 870}, {54, 885}, {55, 910}, {60, 985}, {87, 1525}, {100, 1850},
        {120, 2220}}},
    {"THRShotputM17", {{1, 625}, {48, 860}, {49, 870}, {50, 885}, {51, 910}, {56, 985}, {83, 1525}, {120, 2350}}},
    {"THRShotputM19", {{1, 665}, {40, 860}, {46, 964}, {90, 1727}, {92, 1760}, {120, 2220}}},
    {"HDL____100M14", {{1, 1817}, {74, 1452}, {88, 1396}, {100, 1336}, {101, 1332}, {102, 1329}, {106, 1321},
        {120, 1294}}},
    {"HDL____300M14", {{1, 5440}, {5, 5380}, {6, 5375}, {20, 5165}, {40, 4765}, {89, 4030}, {98, 3942}, {110, 3830},
        {120, 3730}}},
    {"LOD___1500M14", {{1, 31800}, {9, 31000}, {15, 30850}, {55, 28850}, {65, 28250}, {71, 27950}, {72, 27850},
        {73, 27800}, {93, 25800}, {100, 24750}, {110, 23750}, {120, 23250}}},
    {"LOD___3000M14", {{1, 67000}, {8, 66300}, {9, 66300}, {68, 60400}, {69, 60261}, {75, 59661}, {104, 53861},
        {105, 53516}, {109, 52316}, {120, 50116}}},
    {"LOD____800M14", {{1, 15075}, {64, 13500}, {65, 13450}, {81, 13050}, {87, 12750}, {88, 12693}, {105, 11843},
        {110, 11643}, {111, 11593}, {118, 11313}, {120, 11253}}},
    {"SHD____100M14", {{1, 1390}, {48, 1296}, {49, 1292}, {55, 1279}, {70, 1245}, {73, 1236}, {82, 1200}, {100, 1110},
        {101, 1107}, {102, 1102}, {120, 1056}}},
    {"SHD____200M14", {{1, 2910}, {52, 2655}, {57, 2625}, {67, 2555}, {68, 2544}, {70, 2524}, {71, 2512}, {100, 2222},
        {120, 2142}}},
    {"SHD____400M14", {{1, 6200}, {15, 6062}, {63, 5589}, {64, 5569}, {80, 5409}, {110, 4809}, {118, 4689},
        {120, 4669}}},
    {"HDL____100M15", {{1, 1777}, {66, 1452}, {80, 1396}, {92, 1336}, {93, 1332}, {94, 1329}, {106, 1306},
        {120, 1278}}},
    {"HDL____300M15", {{1, 5330}, {20, 5045}, {40, 4645}, {81, 4030}, {90, 3940}, {100, 3850}, {120, 3650}}},
    {"LOD___1500M15", {{1, 31000}, {7, 30850}, {50, 28700}, {60, 28100}, {63, 27950}, {64, 27850}, {65, 27800},
        {85, 25800}, {92, 24750}, {102, 23750}, {113, 23200}, {114, 23139}, {120, 22539}}},
    {"LOD___3000M15", {{1, 66300}, {60, 60400}, {61, 60261}, {67, 59661}, {96, 53861}, {97, 53516}, {101, 52316},
        {120, 48516}}},
    {"LOD____800M15", {{1, 14875}, {56, 13500}, {57, 13450}, {73, 13050}, {79, 12750}, {80, 12693}, {97, 11843},
        {102, 11643}, {103, 11593}, {110, 11313}, {120, 11013}}},
    {"SHD____100M15", {{1, 1374}, {40, 1296}, {41, 1292}, {45, 1284}, {65, 1236}, {74, 1200}, {92, 1110}, {94, 1102},
        {117, 1048}, {120, 1041}}},
    {"SHD____200M15", {{1, 2870}, {44, 2655}, {49, 2625}, {59, 2555}, {60, 2544}, {62, 2524}, {63, 2512}, {92, 2222},
        {120, 2089}}},
    {"SHD____400M15", {{1, 6109}, {20, 5919}, {21, 5910}, {22, 5909}, {72, 5409}, {102, 4809}, {110, 4689},
        {120, 4589}}},
    {"HDL____110M16", {{1, 1897}, {90, 1452}, {104, 1396}, {110, 1366}, {116, 1340}, {120, 1323}}},
    {"HDL____400M16", {{1, 6630}, {44, 6200}, {55, 6035}, {70, 5743}, {72, 5700}, {75, 5635}, {90, 5410},
        {120, 5050}}},
    {"LOD___1500M16", {{1, 30750}, {40, 28800}, {50, 28200}, {55, 27950}, {56, 27850}, {57, 27800}, {77, 25800},
        {84, 24750}, {94, 23750}, {105, 23200}, {106, 23139}, {120, 21739}}},
    {"LOD___3000M16", {{1, 65500}, {52, 60400}, {53, 60261}, {58, 59761}, {65, 58461}, {88, 53861}, {89, 53516},
        {93, 52316}, {110, 48916}, {120, 46900}}},
    {"LOD____800M16", {{1, 14575}, {44, 13500}, {45, 13450}, {61, 13050}, {67, 12750}, {68, 12693}, {85, 11843},
        {90, 11643}, {91, 11593}, {98, 11313}, {105, 11103}, {120, 10574}}},
    {"SHD____100M16", {{1, 1368}, {2, 1364}, {36, 1296}, {37, 1292}, {40, 1286}, {49, 1265}, {50, 1263}, {70, 1200},
        {88, 1110}, {92, 1094}, {120, 1027}}},
    {"SHD____200M16", {{1, 2850}, {40, 2655}, {45, 2625}, {55, 2555}, {56, 2544}, {58, 2524}, {59, 2512}, {90, 2202},
        {120, 2046}}},
    {"SHD____400M16", {{1, 6029}, {12, 5919}, {13, 5910}, {14, 5909}, {64, 5409}, {94, 4809}, {102, 4689},
        {105, 4659}, {120, 4524}}},
    {"HDL____110M17", {{1, 1881}, {90, 1436}, {100, 1396}, {110, 1346}, {120, 1318}}},
    {"HDL____400M17", {{1, 6590}, {40, 6200}, {55, 5975}, {70, 5650}, {90, 5350}, {120, 4950}}},
    {"LOD___1500M17", {{1, 30550}, {35, 28850}, {45, 28250}, {51, 27950}, {52, 27850}, {53, 27800}, {73, 25800},
        {80, 24750}, {90, 23750}, {101, 23200}, {102, 23139}, {119, 21439}, {120, 21372}}},
    {"LOD___3000M17", {{1, 65100}, {48, 60400}, {49, 60261}, {55, 59661}, {84, 53861}, {85, 53516}, {89, 52316},
        {105, 49116}, {120, 45682}}},
    {"LOD____800M17", {{1, 14475}, {40, 13500}, {41, 13450}, {57, 13050}, {63, 12750}, {64, 12693}, {81, 11843},
        {86, 11643}, {87, 11593}, {94, 11313}, {105, 10983}, {120, 10450}}},
    {"SHD____100M17", {{1, 1358}, {32, 1296}, {33, 1292}, {40, 1278}, {57, 1232}, {60, 1224}, {66, 1200}, {84, 1110},
        {92, 1078}, {115, 1027}, {120, 1016}}},
    {"SHD____200M17", {{1, 2830}, {36, 2655}, {41, 2625}, {51, 2555}, {52, 2544}, {54, 2524}, {55, 2512}, {86, 2202},
        {90, 2170}, {120, 2028}}},
    {"SHD____400M17", {{1, 5989}, {8, 5919}, {9, 5910}, {10, 5909}, {60, 5409}, {90, 4809}, {98, 4689}, {106, 4609},
        {120, 4470}}},
    {"HDL____110M19", {{1, 1922}, {19, 1850}, {20, 1843}, {55, 1668}, {85, 1473}, {100, 1398}, {120, 1320}}},
    {"HDL____400M19", {{1, 6510}, {32, 6200}, {45, 6005}, {60, 5680}, {90, 5230}, {120, 4850}}},
    {"LOD___1500M19", {{1, 30150}, {25, 28950}, {35, 28350}, {48, 27700}, {49, 27639}, {95, 23039}, {102, 22600},
        {120, 21102}}},
    {"LOD___3000M19", {{1, 64300}, {40, 60400}, {41, 60261}, {46, 59761}, {53, 58461}, {100, 49061}, {113, 46342},
        {120, 44878}}},
    {"LOD____800M19", {{1, 14275}, {32, 13500}, {33, 13450}, {49, 13050}, {55, 12750}, {56, 12693}, {73, 11843},
        {78, 11643}, {79, 11593}, {86, 11313}, {103, 10803}, {104, 10783}, {119, 10340}, {120, 10311}}},
    {"SHD____100M19", {{1, 1340}, {10, 1326}, {11, 1322}, {24, 1296}, {25, 1292}, {31, 1280}, {33, 1274}, {35, 1270},
        {37, 1264}, {39, 1260}, {41, 1254}, {43, 1250}, {45, 1244}, {47, 1240}, {49, 1234}, {50, 1232}, {58, 1200},
        {76, 1110}, {90, 1054}, {120, 997}}},
    {"SHD____200M19", {{1, 2790}, {28, 2655}, {33, 2625}, {46, 2534}, {50, 2502}, {51, 2496}, {62, 2408}, {80, 2228},
        {84, 2196}, {90, 2154}, {100, 2094}, {120, 1993}}},
    {"SHD____400M19", {{1, 5910}, {2, 5909}, {52, 5409}, {82, 4809}, {90, 4689}, {105, 4539}, {120, 4400}}},
    };
    return tables;
}

// floor(n / d) for d > 0.
long long floorDiv(long long n, long long d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// The value the anchors give at an index from 1 to 120: the anchor's value at an anchor, else the straight
// line between the two neighbouring anchors worked as an exact fraction num / den and rounded half up.
struct Exact {
    // The numerator keeps the value before any division, so that an exact half can be told from
    // something close to it. A binary fraction could not do this for denominators such as 28 or
    // 39.
    long long num;
    long long den;
    // Adding half of den before the division and flooring rounds a half towards the larger number,
    // for times as well as for distances. JMPHigh___M17 at index 31 lies between 140 and 141, so
    // num is 281 and den 2: (562 + 2) / 4 = 141.
    int rounded() const { return int(floorDiv(2 * num + den, 2 * den)); }
    // The fraction ends in one half exactly when twice num leaves a remainder of den on division
    // by twice den. For 281 / 2 that is 562 % 4 = 2. An anchor has den 1 and an even doubled
    // value, so it never counts as a half. The test relies on num not being negative, which holds
    // for the positive values in the anchors.
    bool isHalf() const { return (2 * num) % (2 * den) == den; }
};

// Takes indexes from 1 to 120 only. Any other index matches no piece and silently gets the last
// anchor's value, so callers must keep to the range.
Exact exactAt(const std::vector<Anchor>& anchors, int index)
{
    // Writing k + 1 < size() avoids the unsigned wrap-around that size() - 1 would give for an
    // empty list, although the final back() still needs at least one anchor.
    for (std::size_t k = 0; k + 1 < anchors.size(); ++k) {
        const Anchor& a = anchors[k];
        const Anchor& b = anchors[k + 1];
        if (index == a.index)
            return {a.value, 1};
        // Both comparisons are strict. An index on a lower anchor has been answered just above,
        // and one on the upper anchor is answered in the next round, where that anchor is the
        // lower one.
        if (index > a.index && index < b.index) {
            const long long den = b.index - a.index;
            // THRShotputF14 at index 82 lies between 766 at 71 and 1251 at 93: den is 22 and num
            // is 766 * 22 + 485 * 11 = 22187, which is 1008.5. On a track table b.value - a.value
            // is negative and the same formula runs downwards. The cast comes before the product,
            // so the multiplication is done in 64 bits.
            return {a.value * den + (long long)(b.value - a.value) * (index - a.index), den};
        }
    }
    // Index 120 is never the lower anchor of a pair, so it leaves the loop without a match and is
    // answered here.
    return {anchors.back().value, 1};
}

// Searches the list from the front; the item must be written exactly as in the list, since the
// comparison respects case and padding.
const AnchoredTable& anchoredTable(const QString& item)
{
    for (const AnchoredTable& t : anchoredTables())
        if (item == QLatin1String(t.item))
            return t;
    // ADD_FAILURE marks the test as failed but lets it go on. The fatal ASSERT macros return
    // without a value and so cannot be used in a function that returns one.
    ADD_FAILURE() << "no anchors for " << item.toStdString();
    static const AnchoredTable none{"", {{1, 0}, {120, 0}}};
    return none;
}

// The youth table of the code; fails the test when there is none.
const TScoreTableEntry& entry(const QString& item)
{
    // find() gives a null pointer for an unknown code, which must not be dereferenced; the branch
    // below turns it into a recorded failure.
    const TScoreTableEntry* found = Tolbek2013ATables().find(item);
    if (!found) {
        ADD_FAILURE() << "no table " << item.toStdString();
        // A complete entry whose function returns 0 for any index, so valuesOf() and the loops
        // over the values can run on after the failure instead of crashing.
        static const TScoreTableEntry none{"", [](int) { return 0; }, 0, 0, 0, nullptr};
        return none;
    }
    return *found;
}

// The table's 120 values, values[i] at index i (values[0] unused).
std::vector<int> valuesOf(const QString& item)
{
    const TScoreTableEntry& e = entry(item);
    // 121 slots, so that the vector is read with the table's own index. Slot 0 holds 0, which is
    // not a table value: a search over the whole vector has to start at begin() + 1.
    std::vector<int> values(121, 0);
    for (int i = 1; i <= 120; ++i)
        values[i] = e.perfAt(i);
    return values;
}

// Jumps and throws get better as the number grows, runs and hurdles as it shrinks. The first three
// letters decide which way a table has to run.
bool isField(const QString& item) { return item.startsWith(QLatin1String("JMP")) || item.startsWith(QLatin1String("THR")); }

// Each name is exactly ten characters long, padded with underscores where needed. The gender then
// falls on position 10 and the age class on positions 11 and 12, which the tests rely on when they
// read item.at(10).
const QStringList kFieldItems{S("JMPHigh___"), S("JMPLong___"), S("JMPTripple"),
                              S("THRDiscus_"), S("THRJavelin"), S("THRShotput")};
const QStringList kRunItems{S("SHD____100"), S("SHD____200"), S("SHD____400"),
                            S("LOD____800"), S("LOD___1500"), S("LOD___3000")};
// There is no class 18, so the neighbour of 17 is 19. The comparisons between ages further down
// step over the same gap.
const QStringList kAges{S("14"), S("15"), S("16"), S("17"), S("19")};

// The two hurdle distances change between the classes 15 and 16, for girls from 90 and 300 to 100
// and 400, for boys from 100 and 300 to 110 and 400. This is why no hurdle table of class 15 is
// compared with one of class 16.
QStringList hurdlesOf(QChar gender, const QString& age)
{
    const bool young = age == QLatin1String("14") || age == QLatin1String("15");
    if (gender == u'F')
        return young ? QStringList{S("HDL_____90"), S("HDL____300")} : QStringList{S("HDL____100"), S("HDL____400")};
    return young ? QStringList{S("HDL____100"), S("HDL____300")} : QStringList{S("HDL____110"), S("HDL____400")};
}

// The codes the set covers: both genders, the five age classes, six field items, six runs and two hurdles.
std::set<QString> coveredCodes()
{
    // The codes are composed from the rules and not read from the tables, so they can serve as an
    // independent expectation. Two genders, five ages and 6 + 6 + 2 names make 140. A set would
    // swallow a duplicate, so the test also compares its size with 140.
    std::set<QString> codes;
    for (QChar gender : {u'F', u'M'})
        for (const QString& age : kAges)
            for (const QString& name : kFieldItems + kRunItems + hurdlesOf(gender, age))
                codes.insert(name + gender + age);
    return codes;
}

// The globals live from SetUp to TearDown, inside the lifetime of settings and dialogs. Boxes that
// a test expects are scripted in dialogs before the call that raises them; the tests without
// expected boxes mostly end by looking whether any came up.
class YouthTables : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

// ---------------------------------------------------------------- coverage

TEST_F(YouthTables, TheSetHoldsExactlyTheCoveredCodes)
{
    // The count catches what the set below cannot: a code listed twice disappears in a set. With
    // 140 entries and a set equal to the 140 covered codes, no code can be double, absent or
    // surplus.
    EXPECT_EQ(Tolbek2013ATables().size(), 140);
    std::set<QString> listed;
    Tolbek2013ATables().forEach([&](const TScoreTableEntry& e) { listed.insert(QString::fromLatin1(e.item)); });
    const std::set<QString> covered = coveredCodes();
    EXPECT_EQ(covered.size(), 140u);
    EXPECT_EQ(listed, covered);

    // The anchors written down here cover the same codes, with 4 to 20 anchors a table.
    std::set<QString> anchored;
    // Adds up the anchors under keys such as "Ffield" or "Mfield", made from the gender letter and
    // the kind of item. An anchor that lies on the line between its neighbours can vanish without
    // changing any value, and only such a total would show it.
    std::map<std::string, int> anchorsPerGroup;
    for (const AnchoredTable& t : anchoredTables()) {
        const QString item = QString::fromLatin1(t.item);
        anchored.insert(item);
        EXPECT_GE(t.anchors.size(), 4u) << t.item;
        EXPECT_LE(t.anchors.size(), 20u) << t.item;
        // exactAt() depends on these two ends. A list beginning later than 1 would answer its
        // first indexes with the last anchor's value.
        EXPECT_EQ(t.anchors.front().index, 1) << t.item;
        EXPECT_EQ(t.anchors.back().index, 120) << t.item;
        anchorsPerGroup[std::string(1, char(item.at(10).unicode())) + (isField(item) ? "field" : "track")] +=
            int(t.anchors.size());
    }
    EXPECT_EQ(anchored, covered);
    EXPECT_EQ(anchorsPerGroup["Ffield"], 257);
    EXPECT_EQ(anchorsPerGroup["Ftrack"], 299);
    EXPECT_EQ(anchorsPerGroup["Mfield"], 309);
}

TEST_F(YouthTables, EveryCodeOfTheCodingRulesHasATableOnlyWhenCovered)
{
    const std::set<QString> covered = coveredCodes();
    // The list holds the covered names and others that have no youth table. All hurdle distances
    // are tried with each age, so a distance that is right for one class is also tried for the
    // classes where it must be absent, such as HDL____100 for girls of 14.
    const QStringList names = kFieldItems + kRunItems
                              + QStringList{S("HDL_____80"), S("HDL_____90"), S("HDL____100"), S("HDL____110"),
                                            S("HDL____300"), S("HDL____400"), S("JMPPole___"), S("THRHammer_"),
                                            S("SHD_____60"), S("LOD___5000"), S("REL4X100__"), S("STP___2000"),
                                            S("WLK___5000"), S("NTHShotput")};
    // Counting guards the test itself: the 26 names, 3 genders and 9 ages give 702 codes, and the
    // 140 covered ones must all be among them. A covered name left out of the list would otherwise
    // go unnoticed.
    int defined = 0;
    for (QChar gender : {u'F', u'M', u'T'})
        for (const char* age : {"13", "14", "15", "16", "17", "18", "19", "20", "25"})
            for (const QString& name : names) {
                const QString item = name + gender + S(age);
                SCOPED_TRACE(item.toStdString());
                // The three values start at -1 so that the zeros expected further down can only
                // come from the call.
                int low = -1, middle = -1, high = -1;
                const bool has = Tolbek2013ATableBounds(item, low, middle, high);
                EXPECT_EQ(has, covered.count(item) == 1);
                if (has) {
                    ++defined;
                    continue;
                }
                EXPECT_EQ(low, 0);
                EXPECT_EQ(middle, 0);
                EXPECT_EQ(high, 0);
                // Without a table the answer is 0 at each index tried, even at 0 and 121, where an
                // existing table answers -10. The two cases can thus be told apart outside the
                // range.
                for (int index : {-1, 0, 1, 60, 120, 121})
                    EXPECT_EQ(Tolbek2013ATablePerf(item, index), 0) << index;
            }
    EXPECT_EQ(defined, 140);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(YouthTables, CodesNotWrittenExactlyHaveNoTable)
{
    // The codes fail for different reasons: letter case, a space before or after, text behind a
    // complete code, a hurdle distance of another class, an age without tables, and the gender T.
    // In "JMPHigh___F140" the first 13 characters are a valid code, so comparing only a prefix
    // would wrongly find a table.
    for (const char* code : {"jmphigh___f14", "JMPHigh___f14", "JMPHIGH___F14", "JMPHigh___F14 ", " JMPHigh___F14",
                             "JMPHigh___F14T12", "JMPHigh___F14X", "JMPHigh___F140", "SHD____100F14 ", "HDL____300F14a",
                             "HDL_____90F16", "HDL____300F16", "HDL____110M15",
                             "HDL____100M16", "HDL_____90M14", "HDL____300M19", "JMPHigh___F18", "JMPHigh___T14"}) {
        SCOPED_TRACE(code);
        const QString item = S(code);
        int low = -1, middle = -1, high = -1;
        EXPECT_FALSE(Tolbek2013ATableBounds(item, low, middle, high));
        // If the call left the values alone, the sum would be -3.
        EXPECT_EQ(low + middle + high, 0);
        for (int index : {1, 60, 120})
            EXPECT_EQ(Tolbek2013ATablePerf(item, index), 0);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(YouthTables, ShortCodesAreReportedOnEveryCall)
{
    // Seven characters reach neither the gender at position 10 nor the age at 11 and 12, so two
    // messages are due, one for each part.
    const QString tooShort = S("JMPHigh");
    // Scripts both boxes for one call. It has to run again before each further call, because each
    // call reports anew.
    const auto expectBoth = [&] {
        dialogs.expectErrorBox(483451, QStringLiteral("Itemcode too short\r"));
        dialogs.expectErrorBox(483452, QStringLiteral("Itemcode too short: JMPHigh\r"));
    };
    // The second round shows that the report is not suppressed after the first time.
    for (int call = 0; call < 2; ++call) {
        expectBoth();
        EXPECT_EQ(Tolbek2013ATablePerf(tooShort, 1), 0);
    }
    // Asking for the bounds raises the same two messages as asking for a value, and still sets all
    // three results to 0.
    expectBoth();
    int low = -1, middle = -1, high = -1;
    EXPECT_FALSE(Tolbek2013ATableBounds(tooShort, low, middle, high));
    EXPECT_EQ(low + middle + high, 0);

    // Eleven or twelve characters: only the age class is too short.
    dialogs.expectErrorBox(483452, QStringLiteral("Itemcode too short: JMPHigh___F1\r"));
    // With twelve characters the gender is there but the age has one digit only, so just the
    // second message is expected. The eleven-character code below ends right after the gender and
    // gives the same message.
    EXPECT_EQ(Tolbek2013ATablePerf(S("JMPHigh___F1"), 1), 0);
    dialogs.expectErrorBox(483452, QStringLiteral("Itemcode too short: JMPHigh___F\r"));
    EXPECT_FALSE(Tolbek2013ATableBounds(S("JMPHigh___F"), low, middle, high));
    // The empty code fails on both parts as well. Here only the error numbers are scripted, not
    // the texts.
    dialogs.expectError(483451).expectError(483452);
    EXPECT_EQ(Tolbek2013ATablePerf(QString(), 60), 0);
    // A scripted box that never came would not disturb any of the calls above, so it has to be
    // asked for at the end.
    EXPECT_TRUE(dialogs.allUsed());
}

// ---------------------------------------------------------------- contents

TEST_F(YouthTables, EveryValueFollowsItsAnchorsExactly)
{
    for (const AnchoredTable& t : anchoredTables()) {
        const QString item = QString::fromLatin1(t.item);
        SCOPED_TRACE(t.item);
        const TScoreTableEntry& e = entry(item);
        // Looking at the anchors first gives a message that names the faulty anchor. An error
        // there usually spoils a whole piece of the table, which the comparison below would show
        // as a long row of numbers.
        for (const Anchor& a : t.anchors)
            EXPECT_EQ(e.perfAt(a.index), a.value) << "anchor at " << a.index;
        // All deviations of one table are gathered in one text, so a wrong table produces one
        // failure and not up to 120. An entry reads index, value from the table, value from the
        // dispatcher, then the expected one.
        std::string wrong;
        for (int i = 1; i <= 120; ++i) {
            const int expected = exactAt(t.anchors, i).rounded();
            const int actual = e.perfAt(i);
            // The value is fetched a second time by item code. The table's own function can be
            // right while the dispatcher leads the code to another table, and only this comparison
            // separates the two.
            const int dispatched = Tolbek2013ATablePerf(item, i);
            if (actual != expected || dispatched != expected)
                wrong += " " + std::to_string(i) + ": " + std::to_string(actual) + "/" + std::to_string(dispatched)
                         + " not " + std::to_string(expected) + ";";
        }
        EXPECT_EQ(wrong, "");
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(YouthTables, OutsideOneTo120TheTablesGiveZeroOrMinusTen)
{
    Tolbek2013ATables().forEach([&](const TScoreTableEntry& e) {
        const QString item = QString::fromLatin1(e.item);
        SCOPED_TRACE(e.item);
        // Index 0 belongs with the indexes above 120 and gives -10, not 0 as the negative ones do.
        // Scoring reads these values as they are: 0 points become -0.10 m. INT_MAX and INT_MIN
        // cover the ends of the int range.
        for (int index : {0, 121, 122, 1000, INT_MAX}) {
            EXPECT_EQ(e.perfAt(index), -10) << index;
            EXPECT_EQ(Tolbek2013ATablePerf(item, index), -10) << index;
        }
        // Negative indexes give 0, even at the smallest int, where a mere change of sign would
        // overflow.
        for (int index : {-1, -5, -120, INT_MIN}) {
            EXPECT_EQ(e.perfAt(index), 0) << index;
            EXPECT_EQ(Tolbek2013ATablePerf(item, index), 0) << index;
        }
    });
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(YouthTables, TablesHoldTheKnownValues)
{
    // These numbers are written out and do not pass through exactAt(), so a mistake in that
    // arithmetic cannot hide here. LOD____800F14 falls by 68 an index from 15800 at 70, so index
    // 82 holds 15800 - 12 * 68 = 14984. Many rows stand next to an anchor, where a shift by one
    // index would show at once.
    const struct {
        const char* item;
        int index;
        int value;
    } cases[] = {
        {"JMPHigh___F14", 1, 100},    {"JMPHigh___F14", 21, 100},   {"JMPHigh___F14", 22, 101},
        {"JMPHigh___F14", 62, 121},   {"JMPHigh___F14", 63, 122},   {"JMPHigh___F14", 119, 179},
        {"JMPHigh___F14", 120, 180},  {"SHD____100F14", 1, 1680},   {"SHD____100F14", 2, 1676},
        {"SHD____100F14", 60, 1460},  {"SHD____100F14", 61, 1456},  {"SHD____100F14", 119, 1165},
        {"SHD____100F14", 120, 1160}, {"THRShotputF14", 81, 986},   {"THRShotputF14", 82, 1009},
        {"THRShotputF14", 83, 1031},  {"THRShotputF14", 95, 1329},  {"LOD____800F14", 81, 15052},
        {"LOD____800F14", 82, 14984}, {"LOD____800F14", 84, 14848}, {"JMPLong___F14", 1, 346},
        {"JMPLong___F14", 2, 347},    {"JMPLong___F14", 3, 347},    {"JMPLong___F14", 38, 365},
        {"JMPLong___F14", 39, 365},   {"JMPLong___F14", 40, 366},   {"JMPLong___F14", 41, 367},
        {"THRShotputF17", 1, 534},    {"THRShotputF17", 2, 534},    {"THRShotputF17", 105, 1711},
        {"THRJavelinF17", 64, 2852},  {"THRDiscus_F19", 120, 6400}, {"LOD___3000F14", 1, 105650},
        {"LOD___3000F14", 120, 57450}, {"LOD___1500F17", 93, 27648}, {"HDL____100F16", 91, 1591},
        {"SHD____200F15", 82, 2695},  {"LOD___3000F19", 15, 88830}, {"HDL____100F17", 104, 1401},
        {"HDL____100F17", 105, 1391}, {"HDL____100F17", 106, 1386}, {"LOD___1500F14", 116, 26600},
        {"LOD___1500F14", 117, 26550}, {"LOD___1500F14", 118, 26450}, {"SHD____100F19", 120, 1088},
        {"JMPHigh___M14", 1, 129},    {"JMPHigh___M14", 4, 129},    {"JMPHigh___M14", 5, 130},
        {"JMPHigh___M14", 120, 212},  {"THRJavelinM19", 1, 2400},   {"THRJavelinM19", 60, 4000},
        {"THRJavelinM19", 120, 8600}, {"JMPLong___M14", 88, 590},   {"THRShotputM19", 91, 1744},
        {"THRDiscus_M15", 117, 6098}, {"THRDiscus_M16", 117, 6098}, {"JMPHigh___M17", 31, 141},
        {"THRDiscus_M14", 24, 1970},  {"JMPLong___M19", 1, 400},    {"JMPLong___M19", 2, 400},
        {"JMPLong___M19", 3, 401},    {"THRJavelinM15", 1, 2280},   {"THRJavelinM15", 2, 2280},
        {"THRJavelinM15", 3, 2290},   {"THRShotputM15", 1, 605},    {"THRShotputM15", 2, 605},
        {"THRShotputM15", 3, 610},    {"JMPHigh___M16", 119, 225},  {"JMPHigh___M16", 120, 225},
        {"THRDiscus_M15", 60, 2800},  {"THRDiscus_M16", 60, 2800},  {"THRDiscus_M19", 1, 1900},
        {"THRDiscus_M14", 17, 1900},  {"SHD____100M14", 1, 1390},   {"SHD____100M14", 120, 1056},
        {"HDL____400M16", 71, 5722},  {"HDL____100M14", 113, 1308}, {"SHD____200M15", 94, 2213},
        {"LOD___3000M14", 7, 66400},  {"LOD___3000M14", 8, 66300},  {"LOD___3000M14", 9, 66300},
        {"LOD___3000M14", 10, 66200}, {"SHD____400M15", 19, 5929},  {"SHD____400M15", 20, 5919},
        {"SHD____400M15", 21, 5910},  {"SHD____400M15", 22, 5909},  {"SHD____400M15", 23, 5899},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(S(c.item)).arg(c.index).toStdString());
        EXPECT_EQ(Tolbek2013ATablePerf(S(c.item), c.index), c.value);
    }
}

TEST_F(YouthTables, ExactHalvesAreRoundedUp)
{
    // Each row is a point where the line gives exactly one half. HDL____100F16 at index 91 lies
    // midway between 1622 at 87 and 1559 at 95, which is 1590.5. Rounding to even would give 1590;
    // the table holds 1591.
    const struct {
        const char* item;
        int index;
        int value;
    } cases[] = {
        {"THRShotputF14", 82, 1009},  {"THRShotputF14", 95, 1329},  {"THRShotputF17", 105, 1711},
        {"THRJavelinF17", 64, 2852},  {"HDL____100F16", 91, 1591},  {"SHD____200F15", 82, 2695},
        {"LOD___3000F19", 15, 88830}, {"JMPLong___M14", 88, 590},   {"THRShotputM19", 91, 1744},
        {"THRDiscus_M15", 117, 6098}, {"THRDiscus_M16", 117, 6098}, {"JMPHigh___M17", 31, 141},
        {"JMPHigh___M14", 5, 130},    {"HDL____400M16", 71, 5722},  {"HDL____100M14", 113, 1308},
        {"SHD____200M15", 94, 2213},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(S(c.item)).arg(c.index).toStdString());
        const Exact x = exactAt(anchoredTable(S(c.item)).anchors, c.index);
        // First makes sure that the row is a half at all. If an anchor were changed, the row could
        // still match its value without saying anything about rounding.
        EXPECT_TRUE(x.isHalf()) << x.num << "/" << x.den;
        // For a half, rounding up is the floor plus one. This repeats the expectation without
        // using rounded(), so the helper and the written value confirm each other.
        EXPECT_EQ(int(floorDiv(x.num, x.den)) + 1, c.value);
        EXPECT_EQ(Tolbek2013ATablePerf(S(c.item), c.index), c.value);
    }
    // Exact halves are common: rounding them to even would change these tables in many places.
    int halves = 0;
    // Counts over all tables and indexes. An index on an anchor adds nothing, as its value is
    // whole.
    for (const AnchoredTable& t : anchoredTables())
        for (int i = 1; i <= 120; ++i)
            halves += exactAt(t.anchors, i).isHalf() ? 1 : 0;
    EXPECT_GT(halves, 100);
}

// ---------------------------------------------------------------- direction and equal neighbours

TEST_F(YouthTables, FieldTablesNeverFallAndTrackTablesNeverRise)
{
    // The starting values are the opposite ends of the int range, so the first table visited
    // replaces both. The extremes are kept overall and once more for the girls' field and track
    // tables.
    int lowest = INT_MAX, highest = INT_MIN;
    int lowestGirlsField = INT_MAX, highestGirlsField = INT_MIN;
    int lowestGirlsTrack = INT_MAX, highestGirlsTrack = INT_MIN;
    Tolbek2013ATables().forEach([&](const TScoreTableEntry& e) {
        const QString item = QString::fromLatin1(e.item);
        SCOPED_TRACE(e.item);
        const std::vector<int> v = valuesOf(item);
        const bool field = isField(item);
        const bool girl = item.at(10) == u'F';
        for (int i = 1; i < 120; ++i) {
            // Equal neighbours are allowed in both directions, since many tables hold a value for
            // several indexes. A step the wrong way would break the search for the highest index a
            // performance reaches.
            if (field) {
                EXPECT_LE(v[i], v[i + 1]) << i;
            }
            else
                EXPECT_GE(v[i], v[i + 1]) << i;
        }
        // Starts at begin() + 1 because the unused slot 0 holds 0 and would always be the minimum.
        // The two names are iterators, hence the stars below.
        const auto [mn, mx] = std::minmax_element(v.begin() + 1, v.end());
        lowest = std::min(lowest, *mn);
        highest = std::max(highest, *mx);
        if (girl && field) {
            lowestGirlsField = std::min(lowestGirlsField, *mn);
            highestGirlsField = std::max(highestGirlsField, *mx);
        }
        if (girl && !field) {
            lowestGirlsTrack = std::min(lowestGirlsTrack, *mn);
            highestGirlsTrack = std::max(highestGirlsTrack, *mx);
        }
        // The girls' high jumps start at 1.00 m in all age classes; the older classes only stay
        // there for fewer indexes.
        if (girl && item.startsWith(QLatin1String("JMPHigh"))) {
            EXPECT_EQ(v[1], 100);
        }
    });
    // The lowest value of all tables is the 1.00 m of the girls' high jump. The highest is 105650,
    // the 1056.50 s at index 1 of LOD___3000F14.
    EXPECT_EQ(lowest, 100);
    EXPECT_EQ(highest, 105650);
    EXPECT_EQ(lowestGirlsField, 100);
    // This is the last value of THRDiscus_F19, which tops the girls' javelin tables too.
    EXPECT_EQ(highestGirlsField, 6400);
    // The fastest girls' time is index 120 of SHD____100F19, 10.88 s.
    EXPECT_EQ(lowestGirlsTrack, 1088);
    EXPECT_EQ(highestGirlsTrack, 105650);
}

// The indexes i at which index i + 1 holds the same value.
std::set<int> equalNeighbours(const std::vector<int>& v)
{
    // Each index is recorded by the lower one of a pair, so a value held at 8 and 9 adds 8, and
    // one held three times from 8 on adds 8 and 9. The loop ends at 119, as 120 has no upper
    // neighbour.
    std::set<int> at;
    for (int i = 1; i < 120; ++i)
        if (v[i] == v[i + 1])
            at.insert(i);
    return at;
}

// Describes a chain of pairs, both ends included. everySecond(2, 38) gives 2, 4 and so on to 38:
// the values at 2 and 3 are equal, those at 4 and 5, and finally those at 38 and 39, with a step
// after each pair.
std::set<int> everySecond(int from, int to)
{
    std::set<int> at;
    for (int i = from; i <= to; i += 2)
        at.insert(i);
    return at;
}

// Each run of equal values as (value, number of indexes), in index order.
std::vector<std::pair<int, int>> runsOf(const std::vector<int>& v, int from = 1, int to = 120)
{
    // Only the most recent run is compared, so a value that came back later would open a new run.
    // The limits are inclusive and cut a run that crosses them. The values 100, 100, 101 become
    // (100, 2) and (101, 1).
    std::vector<std::pair<int, int>> runs;
    for (int i = from; i <= to; ++i) {
        if (!runs.empty() && runs.back().first == v[i])
            ++runs.back().second;
        else
            runs.push_back({v[i], 1});
    }
    return runs;
}

TEST_F(YouthTables, EqualNeighboursStandOnlyWhereKnown)
{
    // Long jumps: each value twice from an index on up to the last index of 400 (boys) or 365 (girls).
    std::map<QString, std::set<int>> expected{
        {S("JMPLong___F14"), everySecond(2, 38)}, {S("JMPLong___F15"), everySecond(2, 34)},
        {S("JMPLong___F16"), everySecond(2, 30)}, {S("JMPLong___F17"), everySecond(2, 26)},
        {S("JMPLong___F19"), everySecond(2, 18)}, {S("JMPLong___M14"), everySecond(1, 29)},
        {S("JMPLong___M15"), everySecond(1, 21)}, {S("JMPLong___M16"), everySecond(1, 13)},
        {S("JMPLong___M17"), everySecond(1, 9)},  {S("JMPLong___M19"), {1}},
        {S("THRShotputF17"), {1}},                {S("THRJavelinM15"), {1}},
        {S("THRShotputM15"), {1}},                {S("LOD___3000M14"), {8}},
    };
    // The last index of the slow opening part, in which a gain of one centimetre takes two
    // indexes. It must be the upper index of the last pair listed above: 39 for JMPLong___F14,
    // whose pairs end with 38.
    const std::map<QString, int> lastLongJumpPlateau{
        {S("JMPLong___F14"), 39}, {S("JMPLong___F15"), 35}, {S("JMPLong___F16"), 31}, {S("JMPLong___F17"), 27},
        {S("JMPLong___F19"), 19}, {S("JMPLong___M14"), 30}, {S("JMPLong___M15"), 22}, {S("JMPLong___M16"), 14},
        {S("JMPLong___M17"), 10}, {S("JMPLong___M19"), 2},
    };
    Tolbek2013ATables().forEach([&](const TScoreTableEntry& e) {
        const QString item = QString::fromLatin1(e.item);
        // The return leaves the lambda for this one table; forEach goes on with the next.
        if (item.startsWith(QLatin1String("JMPHigh")))
            return;  // the high jumps are checked by their runs below
        SCOPED_TRACE(e.item);
        const std::vector<int> v = valuesOf(item);
        // Looking up an item that is not in the map creates an empty set, which means that no
        // equal neighbours are allowed. That is why the map is not const and lists only the tables
        // with pairs.
        EXPECT_EQ(equalNeighbours(v), expected[item]);
        if (lastLongJumpPlateau.count(item)) {
            const int last = lastLongJumpPlateau.at(item);
            // Ties the index to a value: girls leave the pairs at 3.65 m, boys at 4.00 m. The next
            // line makes sure that this value really closes a pair.
            EXPECT_EQ(v[last], item.at(10) == u'F' ? 365 : 400);
            EXPECT_EQ(v[last - 1], v[last]);
        }
    });
}

TEST_F(YouthTables, GirlsHighJumpsHoldTheirValuesTwiceBelow121AndSixTimesAbove165)
{
    // first100 is the number of indexes that hold 1.00 m. Above 1.65 m there are always six more
    // indexes than centimetres: for JMPHigh___F14 the 21 indexes from 100 to 120 cover the 15
    // values 166 to 180, so six of them must stand twice. The sets name which ones.
    const struct {
        const char* item;
        int first100;
        std::set<int> twiceAbove165;
    } cases[] = {
        {"JMPHigh___F14", 21, {166, 169, 171, 174, 176, 179}}, {"JMPHigh___F15", 17, {167, 170, 173, 176, 179, 182}},
        {"JMPHigh___F16", 13, {167, 171, 175, 178, 182, 186}}, {"JMPHigh___F17", 9, {167, 172, 176, 181, 185, 190}},
        {"JMPHigh___F19", 5, {168, 173, 178, 183, 188, 193}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::vector<int> v = valuesOf(S(c.item));
        // Sums the lengths by value. Reading a value that is absent yields 0, so a skipped
        // centimetre fails the comparisons below.
        std::map<int, int> count;
        for (const auto& [value, length] : runsOf(v))
            count[value] += length;
        EXPECT_EQ(count[100], c.first100);
        // Twenty values at two indexes each take 40 indexes. For class 14 they follow the 21
        // indexes of 1.00 m and end at 61, which puts 121 on its anchor at 62.
        for (int value = 101; value <= 120; ++value)
            EXPECT_EQ(count[value], 2) << value;
        // This loop sees only values that occur in the table. The values that must be doubled are
        // therefore asked for once more afterwards, so that an absent one is noticed.
        for (const auto& [value, length] : count) {
            if (value >= 121 && value <= 165) {
                EXPECT_EQ(length, 1) << value;
            }
            if (value > 165) {
                EXPECT_EQ(length, c.twiceAbove165.count(value) ? 2 : 1) << value;
            }
        }
        for (int value : c.twiceAbove165)
            EXPECT_EQ(count[value], 2) << value;
        EXPECT_EQ(count[121], 1);
    }
    EXPECT_EQ(Tolbek2013ATablePerf(S("JMPHigh___F14"), 118), 179);
}

TEST_F(YouthTables, BoysHighJumpsHoldTheirValuesInRunsUpTo150)
{
    // last150 is the last index with 1.50 m; it splits the table. Up to it each height is held for
    // at least two indexes and at most longestRun. Beyond it a height takes one index, or two if
    // it is in the set.
    const struct {
        const char* item;
        int last150;
        int longestRun;
        std::set<int> twiceAbove150;
    } cases[] = {
        {"JMPHigh___M14", 69, 4, {}},
        {"JMPHigh___M15", 65, 4, {216, 217}},
        {"JMPHigh___M16", 57, 4, {223, 224, 225}},
        {"JMPHigh___M17", 51, 4, {225, 226, 228, 229}},
        {"JMPHigh___M19", 45, 3, {224, 227, 229, 231, 234}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::vector<int> v = valuesOf(S(c.item));
        EXPECT_EQ(v[c.last150], 150);
        // Proves that last150 really ends its run. If 150 went on, the two calls of runsOf() below
        // would cut one run into two and count both parts wrongly.
        EXPECT_GT(v[c.last150 + 1], 150);
        for (const auto& [value, length] : runsOf(v, 1, c.last150)) {
            EXPECT_GE(length, 2) << value;
            EXPECT_LE(length, c.longestRun) << value;
        }
        // The doubled heights are collected and compared as a whole, so one too many fails as well
        // as one too few. For class 15 the five indexes after 2.15 m cover only three centimetres,
        // so 216 and 217 stand twice.
        std::set<int> twice;
        for (const auto& [value, length] : runsOf(v, c.last150 + 1, 120)) {
            EXPECT_LE(length, 2) << value;
            if (length == 2)
                twice.insert(value);
        }
        EXPECT_EQ(twice, c.twiceAbove150);
    }
}

// ---------------------------------------------------------------- bounds

TEST_F(YouthTables, BoundsAreTheValuesAtOneSixtyAnd120)
{
    Tolbek2013ATables().forEach([&](const TScoreTableEntry& e) {
        const QString item = QString::fromLatin1(e.item);
        SCOPED_TRACE(e.item);
        // An entry carries its bounds as separate numbers beside the function that computes the
        // values. Nothing ties the two together, so a changed table with old bounds would be found
        // here.
        EXPECT_EQ(e.low, e.perfAt(1));
        EXPECT_EQ(e.middle, e.perfAt(60));
        EXPECT_EQ(e.top, e.perfAt(120));
        // The same bounds are fetched by item code, which shows that the dispatcher returns those
        // of the right table.
        int low = 0, middle = 0, high = 0;
        EXPECT_TRUE(Tolbek2013ATableBounds(item, low, middle, high));
        EXPECT_EQ(low, e.perfAt(1));
        EXPECT_EQ(middle, e.perfAt(60));
        EXPECT_EQ(high, e.perfAt(120));
        const std::vector<Anchor>& anchors = anchoredTable(item).anchors;
        // The third source is the anchor list, so an error shared by the entry and its function is
        // caught too.
        EXPECT_EQ(low, exactAt(anchors, 1).rounded());
        EXPECT_EQ(middle, exactAt(anchors, 60).rounded());
        EXPECT_EQ(high, exactAt(anchors, 120).rounded());
    });
    // Fixed numbers for a selection of tables. LOD___3000F14 falls by 400 an index from 86550 at
    // 47, so its middle value at 60 is 86550 - 13 * 400 = 81350. For track items low is the
    // slowest time and therefore the largest number.
    const struct {
        const char* item;
        int low, middle, high;
    } cases[] = {
        {"JMPHigh___F19", 100, 135, 196},       {"SHD____100M19", 1340, 1190, 997},
        {"LOD___3000F14", 105650, 81350, 57450}, {"JMPLong___F14", 346, 392, 598},
        {"THRDiscus_F19", 1615, 2977, 6400},    {"THRJavelinF17", 1240, 2539, 6150},
        {"SHD____100F15", 1656, 1444, 1142},    {"LOD___3000F19", 94000, 71750, 51650},
        {"JMPHigh___M14", 129, 146, 212},       {"THRShotputM19", 665, 1207, 2220},
        {"LOD___3000M16", 65500, 59390, 46900}, {"THRJavelinM19", 2400, 4000, 8600},
        {"SHD____100F14", 1680, 1460, 1160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        int low = 0, middle = 0, high = 0;
        EXPECT_TRUE(Tolbek2013ATableBounds(S(c.item), low, middle, high));
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(middle, c.middle);
        EXPECT_EQ(high, c.high);
    }
}

// ---------------------------------------------------------------- single steps

TEST_F(YouthTables, IrregularStepsStandExactlySo)
{
    // Values at consecutive indexes (from firstIndex, or wherever the first two stand when it is 0), and the
    // steps just before and after them (0: not checked).
    const struct {
        const char* item;
        // A fixed index pins the place; 0 lets the test search for it, which suits pairs that
        // stand at different indexes in each age class.
        int firstIndex;
        std::vector<int> values;
        // Steps are given without a sign, so rising and falling tables use the same form. In
        // SHD____400F14 the pair 7820 and 7806 is a step of 14 between steps of 20. Rows with 0
        // already contain the neighbouring values themselves.
        int stepBefore;
        int stepAfter;
    } cases[] = {
        {"SHD____400F14", 0, {7820, 7806}, 20, 20},   {"SHD____400F15", 0, {7820, 7806}, 20, 20},
        {"SHD____400F16", 0, {7820, 7806}, 20, 20},   {"SHD____400F14", 0, {7586, 7546}, 20, 20},
        {"SHD____400F15", 0, {7586, 7546}, 20, 20},   {"SHD____400F16", 0, {7586, 7546}, 20, 20},
        {"SHD____400F17", 0, {7586, 7546}, 20, 20},   {"SHD____400F19", 0, {7586, 7546}, 20, 20},
        {"LOD____800F14", 0, {14240, 14160}, 60, 60}, {"LOD____800F15", 0, {14240, 14160}, 60, 60},
        {"LOD____800F16", 0, {14240, 14160}, 60, 60}, {"LOD____800F17", 0, {14240, 14160}, 60, 60},
        {"LOD____800F19", 0, {14240, 14160}, 60, 60}, {"HDL____400F16", 0, {6250, 6230, 6200}, 30, 20},
        {"HDL____400F17", 0, {6250, 6230, 6200}, 30, 20}, {"HDL____400F19", 0, {6250, 6230, 6200}, 30, 20},
        {"LOD___1500F14", 116, {26600, 26550}, 100, 100}, {"HDL____100F17", 104, {1401, 1391}, 5, 5},
        // boys' field items
        {"JMPLong___M14", 0, {452, 458}, 4, 4},       {"JMPLong___M15", 0, {452, 458}, 4, 4},
        {"JMPLong___M16", 0, {452, 458}, 4, 4},       {"JMPLong___M17", 0, {452, 458}, 4, 4},
        {"JMPLong___M19", 0, {452, 458}, 4, 4},       {"JMPLong___M14", 0, {466, 468}, 4, 4},
        {"JMPLong___M15", 0, {466, 468}, 4, 4},       {"JMPLong___M16", 0, {466, 468}, 4, 4},
        {"JMPLong___M17", 0, {466, 468}, 4, 4},       {"JMPLong___M19", 0, {466, 468}, 4, 4},
        {"JMPLong___M14", 0, {625, 630}, 7, 7},       {"JMPLong___M15", 0, {625, 630}, 7, 7},
        {"JMPLong___M16", 0, {625, 630}, 7, 7},       {"JMPLong___M17", 0, {625, 630}, 7, 7},
        {"THRJavelinM14", 0, {3200, 3350}, 50, 50},   {"THRJavelinM15", 0, {3200, 3350}, 50, 50},
        {"THRJavelinM16", 0, {3200, 3350}, 50, 50},   {"THRJavelinM17", 0, {3200, 3350}, 50, 50},
        {"THRJavelinM19", 0, {3200, 3350}, 50, 50},   {"THRDiscus_M14", 0, {5960, 5980}, 30, 30},
        {"THRDiscus_M15", 0, {5960, 5980}, 30, 30},   {"THRDiscus_M16", 0, {5960, 5980}, 30, 30},
        {"THRDiscus_M17", 0, {5960, 5980}, 30, 30},   {"THRDiscus_M19", 0, {5960, 5980}, 30, 30},
        {"THRShotputM14", 0, {860, 870, 885, 910}, 5, 15}, {"THRShotputM15", 0, {860, 870, 885, 910}, 5, 15},
        {"THRShotputM16", 0, {860, 870, 885, 910}, 5, 15}, {"THRShotputM17", 0, {860, 870, 885, 910}, 5, 15},
        // boys' track items
        {"LOD___3000M14", 7, {66400, 66300, 66300, 66200}, 0, 0},
        {"SHD____400M15", 19, {5929, 5919, 5910, 5909, 5899}, 0, 0},
        {"SHD____400M16", 11, {5929, 5919, 5910, 5909, 5899}, 0, 0},
        {"SHD____400M17", 7, {5929, 5919, 5910, 5909, 5899}, 0, 0},
        {"SHD____400M19", 1, {5910, 5909, 5899}, 0, 0},
        {"SHD____400M14", 62, {5599, 5589, 5569, 5559}, 0, 0},
        {"HDL____300M14", 4, {5395, 5380, 5375, 5360}, 0, 0},
        {"LOD____800M14", 63, {13525, 13500, 13450, 13425}, 0, 0},
        {"LOD____800M15", 55, {13525, 13500, 13450, 13425}, 0, 0},
        {"LOD____800M16", 43, {13525, 13500, 13450, 13425}, 0, 0},
        {"LOD____800M17", 39, {13525, 13500, 13450, 13425}, 0, 0},
        {"LOD____800M19", 31, {13525, 13500, 13450, 13425}, 0, 0},
        {"LOD____800M14", 86, {12800, 12750, 12693, 12643}, 0, 0},
        {"LOD____800M15", 78, {12800, 12750, 12693, 12643}, 0, 0},
        {"LOD____800M16", 66, {12800, 12750, 12693, 12643}, 0, 0},
        {"LOD____800M17", 62, {12800, 12750, 12693, 12643}, 0, 0},
        {"LOD____800M19", 54, {12800, 12750, 12693, 12643}, 0, 0},
        {"LOD____800M14", 109, {11683, 11643, 11593, 11553}, 0, 0},
        {"LOD____800M15", 101, {11683, 11643, 11593, 11553}, 0, 0},
        {"LOD____800M16", 89, {11683, 11643, 11593, 11553}, 0, 0},
        {"LOD____800M17", 85, {11683, 11643, 11593, 11553}, 0, 0},
        {"LOD____800M19", 77, {11683, 11643, 11593, 11553}, 0, 0},
        {"LOD___3000M14", 67, {60500, 60400, 60261, 60161}, 0, 0},
        {"LOD___3000M15", 59, {60500, 60400, 60261, 60161}, 0, 0},
        {"LOD___3000M16", 51, {60500, 60400, 60261, 60161}, 0, 0},
        {"LOD___3000M17", 47, {60500, 60400, 60261, 60161}, 0, 0},
        {"LOD___3000M19", 39, {60500, 60400, 60261, 60161}, 0, 0},
        {"LOD___3000M14", 103, {54061, 53861, 53516, 53216}, 0, 0},
        {"LOD___3000M15", 95, {54061, 53861, 53516, 53216}, 0, 0},
        {"LOD___3000M16", 87, {54061, 53861, 53516, 53216}, 0, 0},
        {"LOD___3000M17", 83, {54061, 53861, 53516, 53216}, 0, 0},
        {"LOD___1500M14", 70, {28000, 27950, 27850, 27800, 27700}, 0, 0},
        {"LOD___1500M15", 62, {28000, 27950, 27850, 27800, 27700}, 0, 0},
        {"LOD___1500M16", 54, {28000, 27950, 27850, 27800, 27700}, 0, 0},
        {"LOD___1500M17", 50, {28000, 27950, 27850, 27800, 27700}, 0, 0},
        {"SHD____100M14", 47, {1298, 1296, 1292, 1290}, 0, 0},
        {"SHD____100M15", 39, {1298, 1296, 1292, 1290}, 0, 0},
        {"SHD____100M16", 35, {1298, 1296, 1292, 1290}, 0, 0},
        {"SHD____100M17", 31, {1298, 1296, 1292, 1290}, 0, 0},
        {"SHD____100M19", 23, {1298, 1296, 1292, 1290}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2").arg(S(c.item)).arg(c.values.front()).toStdString());
        const std::vector<int> v = valuesOf(S(c.item));
        int first = c.firstIndex;
        // Takes the first place where the first two values follow each other. The remaining values
        // of the row are not part of the search; a wrong one is reported by the comparison below.
        if (first == 0)
            for (int i = 1; i + 1 <= 120 && first == 0; ++i)
                if (v[i] == c.values[0] && v[i + 1] == c.values[1])
                    first = i;
        // Continuing with 0 would compare against the unused slot and hide the real cause. ASSERT
        // ends the whole test, so the rows after this one are not run either.
        ASSERT_GT(first, 0) << "values not found";
        const int last = first + int(c.values.size()) - 1;
        // Keeps the reads v[first + k] inside the 121 slots if a row is longer than the rest of
        // its table.
        ASSERT_LE(last, 120);
        for (std::size_t k = 0; k < c.values.size(); ++k)
            EXPECT_EQ(v[first + int(k)], c.values[k]) << "at " << first + int(k);
        if (c.stepBefore) {
            // The step before the first index would need slot 0, which holds no table value. The
            // same reasoning applies to the step after 120 further down.
            ASSERT_GT(first, 1);
            EXPECT_EQ(std::abs(v[first] - v[first - 1]), c.stepBefore);
        }
        if (c.stepAfter) {
            ASSERT_LT(last, 120);
            EXPECT_EQ(std::abs(v[last + 1] - v[last]), c.stepAfter);
        }
    }
}

// ---------------------------------------------------------------- relations between tables

struct Stretch {
    // The two codes name the same event in two age classes. The older class needs a better
    // performance for the same points, so its values appear in the younger table at higher
    // indexes.
    const char* younger;
    const char* older;
    // The distance between the two places, always positive in these lists. With a shift of 4, the
    // 121 at index 58 of JMPHigh___F15 is the 121 at index 62 of JMPHigh___F14.
    int shift;
    // Both limits are indexes of the older table and belong to the stretch. In the younger one it
    // runs from from + shift to to + shift.
    int from;
    int to;
};

// older(i) == younger(i + shift) for i from..to, and no further: the relation fails just before and just after
// the stretch unless it begins at index 1 or reaches index 120 of the younger table.
void expectStretch(const Stretch& s)
{
    SCOPED_TRACE(QStringLiteral("%1 = %2 moved by %3 at %4 to %5")
                     .arg(S(s.older), S(s.younger))
                     .arg(s.shift)
                     .arg(s.from)
                     .arg(s.to)
                     .toStdString());
    const std::vector<int> young = valuesOf(S(s.younger));
    const std::vector<int> old = valuesOf(S(s.older));
    // Protects the reads from the younger table. Inside this helper ASSERT returns to the caller
    // only, so the other stretches of the test are still compared.
    ASSERT_LE(s.to + s.shift, 120);
    for (int i = s.from; i <= s.to; ++i)
        EXPECT_EQ(old[i], young[i + s.shift]) << "at " << i;
    // A stretch from index 1 has no index before it. For later starts a difference just below is
    // demanded, so a limit set too tight fails just like one set too wide.
    if (s.from > 1) {
        EXPECT_NE(old[s.from - 1], young[s.from - 1 + s.shift]) << "the stretch goes on below " << s.from;
    }
    // At to + shift = 120 the younger table has ended and there is nothing more to compare.
    // JMPHigh___F15 stops matching after 96: index 97 holds 167, but index 101 of class 14 holds
    // 166.
    if (s.to + s.shift < 120) {
        EXPECT_NE(old[s.to + 1], young[s.to + 1 + s.shift]) << "the stretch goes on above " << s.to;
    }
}

TEST_F(YouthTables, GirlsFieldTablesRepeatAge14Moved)
{
    // Some pairs have two stretches with a gap between them, such as the javelin of 14 and 15,
    // equal at 1 to 76 and again at 83 to 92. THRJavelinF17 begins at 2 because its first value is
    // 1240, while index 24 of class 14 holds 1245; from 1250 on both go the same way.
    const Stretch stretches[] = {
        {"JMPHigh___F14", "JMPHigh___F15", 4, 1, 96},   {"JMPHigh___F14", "JMPHigh___F16", 8, 1, 92},
        {"JMPHigh___F14", "JMPHigh___F17", 12, 1, 88},  {"JMPHigh___F14", "JMPHigh___F19", 16, 1, 84},
        {"JMPLong___F14", "JMPLong___F15", 4, 1, 81},   {"JMPLong___F14", "JMPLong___F16", 8, 1, 77},
        {"JMPLong___F14", "JMPLong___F17", 12, 1, 73},  {"JMPLong___F14", "JMPLong___F19", 20, 1, 65},
        {"JMPTrippleF14", "JMPTrippleF15", 4, 1, 105},  {"JMPTrippleF14", "JMPTrippleF16", 16, 1, 90},
        {"JMPTrippleF14", "JMPTrippleF17", 20, 1, 100}, {"JMPTrippleF14", "JMPTrippleF19", 24, 1, 85},
        {"THRDiscus_F14", "THRDiscus_F15", 8, 1, 102},  {"THRDiscus_F14", "THRDiscus_F16", 12, 1, 97},
        {"THRDiscus_F14", "THRDiscus_F17", 20, 1, 90},  {"THRDiscus_F14", "THRDiscus_F19", 28, 1, 82},
        {"THRJavelinF14", "THRJavelinF15", 8, 1, 76},   {"THRJavelinF14", "THRJavelinF15", 8, 83, 92},
        {"THRJavelinF14", "THRJavelinF16", 16, 1, 66},  {"THRJavelinF14", "THRJavelinF16", 16, 75, 84},
        {"THRJavelinF14", "THRJavelinF17", 23, 2, 60},  {"THRJavelinF14", "THRJavelinF17", 23, 68, 77},
        {"THRJavelinF14", "THRJavelinF19", 24, 1, 60},  {"THRShotputF14", "THRShotputF15", 4, 1, 98},
        {"THRShotputF14", "THRShotputF16", 8, 1, 93},   {"THRShotputF14", "THRShotputF17", 11, 2, 90},
        {"THRShotputF14", "THRShotputF19", 12, 1, 89},
        // whole overlaps between other ages
        {"JMPLong___F15", "JMPLong___F16", 4, 1, 116},  {"JMPLong___F16", "JMPLong___F17", 4, 1, 116},
        {"JMPLong___F17", "JMPLong___F19", 8, 1, 112},  {"THRShotputF17", "THRShotputF19", 1, 1, 119},
    };
    for (const Stretch& s : stretches)
        expectStretch(s);
    // The stretch above covers indexes 1 to 119 of this table. Its last value has no partner in
    // THRShotputF17, which ends at 1860, so it is stated separately.
    EXPECT_EQ(Tolbek2013ATablePerf(S("THRShotputF19"), 120), 1870);
}

TEST_F(YouthTables, GirlsTrackTablesRepeatTheYoungerAgeMoved)
{
    const struct {
        const char* name;
        // The four entries of shift, from and to belong to the four steps 14 to 15, 15 to 16, 16
        // to 17 and 17 to 19. SHD____100 begins with shift 4 for indexes 6 to 105 of class 15. The
        // LOD___3000 tables agree only from index 45 on, as their slower parts differ.
        int shift[4];
        int from[4];
        int to[4];
    } rows[] = {
        {"SHD____100", {4, 4, 8, 8}, {6, 1, 1, 1}, {105, 100, 91, 83}},
        {"SHD____200", {4, 4, 8, 8}, {1, 1, 1, 1}, {76, 76, 70, 60}},
        {"SHD____400", {8, 4, 8, 8}, {1, 1, 1, 1}, {112, 116, 112, 105}},
        {"LOD____800", {4, 4, 4, 4}, {1, 1, 1, 1}, {66, 65, 60, 56}},
        {"LOD___1500", {8, 4, 4, 4}, {1, 1, 1, 1}, {100, 96, 91, 85}},
        {"LOD___3000", {8, 4, 4, 8}, {45, 45, 45, 45}, {112, 116, 116, 112}},
    };
    const char* ages[] = {"14", "15", "16", "17", "19"};
    for (const auto& r : rows)
        for (int k = 0; k < 4; ++k) {
            // The strings are held in named variables because Stretch stores bare pointers. They
            // have to stay alive until expectStretch() has returned.
            const std::string younger = std::string(r.name) + "F" + ages[k];
            const std::string older = std::string(r.name) + "F" + ages[k + 1];
            expectStretch({younger.c_str(), older.c_str(), r.shift[k], r.from[k], r.to[k]});
        }
    // Hurdles are listed singly because the distance changes after class 15, so the regular
    // pattern of four steps does not fit. The girls' 400 m hurdles share only their upper part,
    // from index 60 or 52 on.
    const Stretch hurdles[] = {
        {"HDL_____90F14", "HDL_____90F15", 8, 1, 112}, {"HDL____300F14", "HDL____300F15", 8, 1, 112},
        {"HDL____100F16", "HDL____100F17", 8, 1, 104}, {"HDL____100F17", "HDL____100F19", 8, 1, 79},
        {"HDL____400F16", "HDL____400F17", 8, 60, 112}, {"HDL____400F17", "HDL____400F19", 8, 52, 112},
    };
    for (const Stretch& s : hurdles)
        expectStretch(s);
}

TEST_F(YouthTables, BoysFieldTablesRepeatAge14Moved)
{
    // In several events the shift grows along the table. JMPHigh___M15 follows class 14 by 4
    // indexes up to 70, and by 8 from 88 on: its 188 at index 88 is the 188 at index 96 of class
    // 14. Between the two stretches neither shift holds throughout, so those indexes are left out.
    const Stretch stretches[] = {
        {"JMPHigh___M14", "JMPHigh___M15", 4, 1, 70},   {"JMPHigh___M14", "JMPHigh___M15", 8, 88, 112},
        {"JMPHigh___M14", "JMPHigh___M16", 12, 26, 76}, {"JMPHigh___M14", "JMPHigh___M16", 16, 82, 104},
        {"JMPHigh___M14", "JMPHigh___M17", 18, 29, 70}, {"JMPHigh___M14", "JMPHigh___M17", 22, 76, 98},
        {"JMPHigh___M14", "JMPHigh___M19", 24, 30, 64}, {"JMPHigh___M14", "JMPHigh___M19", 28, 70, 92},
        {"JMPLong___M14", "JMPLong___M15", 8, 1, 101},  {"JMPLong___M14", "JMPLong___M16", 16, 1, 104},
        {"JMPLong___M14", "JMPLong___M17", 20, 1, 100}, {"JMPLong___M14", "JMPLong___M19", 28, 1, 59},
        {"JMPTrippleM14", "JMPTrippleM15", 8, 1, 70},   {"JMPTrippleM14", "JMPTrippleM15", 8, 82, 112},
        {"JMPTrippleM14", "JMPTrippleM16", 16, 1, 60},  {"JMPTrippleM14", "JMPTrippleM16", 16, 74, 102},
        {"JMPTrippleM14", "JMPTrippleM17", 20, 1, 55},  {"JMPTrippleM14", "JMPTrippleM17", 20, 69, 98},
        {"JMPTrippleM14", "JMPTrippleM19", 28, 1, 50},  {"JMPTrippleM14", "JMPTrippleM19", 28, 62, 90},
        {"THRDiscus_M14", "THRDiscus_M15", 4, 1, 116},  {"THRDiscus_M14", "THRDiscus_M16", 4, 1, 116},
        {"THRDiscus_M14", "THRDiscus_M17", 8, 1, 112},  {"THRDiscus_M14", "THRDiscus_M19", 16, 1, 104},
        {"THRJavelinM14", "THRJavelinM15", 7, 2, 95},   {"THRJavelinM14", "THRJavelinM16", 8, 1, 94},
        {"THRJavelinM14", "THRJavelinM17", 12, 1, 90},  {"THRJavelinM14", "THRJavelinM19", 20, 1, 52},
        {"THRJavelinM14", "THRJavelinM19", 16, 60, 86}, {"THRShotputM14", "THRShotputM15", 7, 2, 88},
        {"THRShotputM14", "THRShotputM16", 8, 1, 87},   {"THRShotputM14", "THRShotputM17", 12, 1, 83},
        {"THRShotputM14", "THRShotputM19", 20, 1, 40},
    };
    for (const Stretch& s : stretches)
        expectStretch(s);
}

// The runs of 20 or more values that the boys' track tables of neighbouring ages share.
const std::vector<Stretch>& boysTrackRuns()
{
    // Two tests share this list: one shows that each run is there with exactly these limits, the
    // other that the search finds no more. An entry must join neighbouring age classes and be at
    // least 20 indexes long, or the second test fails. Several pairs have two runs with the same
    // shift, separated by a part that differs.
    static const std::vector<Stretch> runs{
        {"SHD____100M14", "SHD____100M15", 8, 1, 44},   {"SHD____100M14", "SHD____100M15", 8, 65, 92},
        {"SHD____100M15", "SHD____100M16", 4, 2, 41},   {"SHD____100M15", "SHD____100M16", 4, 70, 90},
        {"SHD____100M16", "SHD____100M17", 4, 1, 37},   {"SHD____100M16", "SHD____100M17", 4, 66, 88},
        {"SHD____100M17", "SHD____100M19", 8, 11, 31},  {"SHD____100M17", "SHD____100M19", 8, 52, 84},
        {"SHD____200M14", "SHD____200M15", 8, 1, 92},   {"SHD____200M15", "SHD____200M16", 4, 1, 88},
        {"SHD____200M16", "SHD____200M17", 4, 1, 86},   {"SHD____200M17", "SHD____200M19", 8, 1, 43},
        {"SHD____400M14", "SHD____400M15", 8, 56, 112}, {"SHD____400M15", "SHD____400M16", 8, 1, 105},
        {"SHD____400M16", "SHD____400M17", 4, 1, 101},  {"SHD____400M17", "SHD____400M19", 8, 1, 104},
        {"LOD____800M14", "LOD____800M15", 8, 1, 112},  {"LOD____800M15", "LOD____800M16", 12, 1, 105},
        {"LOD____800M16", "LOD____800M17", 4, 1, 101},  {"LOD____800M17", "LOD____800M19", 8, 1, 97},
        {"LOD___1500M14", "LOD___1500M15", 8, 1, 47},   {"LOD___1500M14", "LOD___1500M15", 8, 60, 112},
        {"LOD___1500M15", "LOD___1500M16", 8, 1, 40},   {"LOD___1500M15", "LOD___1500M16", 8, 52, 112},
        {"LOD___1500M16", "LOD___1500M17", 4, 1, 35},   {"LOD___1500M16", "LOD___1500M17", 4, 46, 116},
        {"LOD___1500M17", "LOD___1500M19", 8, 1, 25},   {"LOD___3000M14", "LOD___3000M15", 8, 1, 112},
        {"LOD___3000M15", "LOD___3000M16", 8, 1, 58},   {"LOD___3000M15", "LOD___3000M16", 8, 65, 110},
        {"LOD___3000M16", "LOD___3000M17", 4, 1, 54},   {"LOD___3000M16", "LOD___3000M17", 4, 61, 105},
        {"LOD___3000M17", "LOD___3000M19", 8, 1, 46},   {"LOD___3000M17", "LOD___3000M19", 8, 53, 76},
        {"HDL____100M14", "HDL____100M15", 8, 1, 99},   {"HDL____300M14", "HDL____300M15", 8, 40, 83},
        {"HDL____400M16", "HDL____400M17", 4, 1, 51},   {"HDL____400M17", "HDL____400M19", 8, 1, 45},
        {"HDL____400M17", "HDL____400M19", 8, 62, 82},
    };
    return runs;
}

TEST_F(YouthTables, BoysTrackTablesShareRunsWithTheNeighbouringAge)
{
    for (const Stretch& s : boysTrackRuns())
        expectStretch(s);
}

TEST_F(YouthTables, BoysTrackTablesShareNoFurtherRunOf20Values)
{
    // The pairs of neighbouring classes in which the event has the same distance. The two pairs of
    // HDL____110 have no entry in the list of runs, so for them the search must find nothing.
    const std::pair<const char*, const char*> pairs[] = {
        {"SHD____100M14", "SHD____100M15"}, {"SHD____100M15", "SHD____100M16"}, {"SHD____100M16", "SHD____100M17"},
        {"SHD____100M17", "SHD____100M19"}, {"SHD____200M14", "SHD____200M15"}, {"SHD____200M15", "SHD____200M16"},
        {"SHD____200M16", "SHD____200M17"}, {"SHD____200M17", "SHD____200M19"}, {"SHD____400M14", "SHD____400M15"},
        {"SHD____400M15", "SHD____400M16"}, {"SHD____400M16", "SHD____400M17"}, {"SHD____400M17", "SHD____400M19"},
        {"LOD____800M14", "LOD____800M15"}, {"LOD____800M15", "LOD____800M16"}, {"LOD____800M16", "LOD____800M17"},
        {"LOD____800M17", "LOD____800M19"}, {"LOD___1500M14", "LOD___1500M15"}, {"LOD___1500M15", "LOD___1500M16"},
        {"LOD___1500M16", "LOD___1500M17"}, {"LOD___1500M17", "LOD___1500M19"}, {"LOD___3000M14", "LOD___3000M15"},
        {"LOD___3000M15", "LOD___3000M16"}, {"LOD___3000M16", "LOD___3000M17"}, {"LOD___3000M17", "LOD___3000M19"},
        {"HDL____100M14", "HDL____100M15"}, {"HDL____300M14", "HDL____300M15"}, {"HDL____110M16", "HDL____110M17"},
        {"HDL____110M17", "HDL____110M19"}, {"HDL____400M16", "HDL____400M17"}, {"HDL____400M17", "HDL____400M19"},
    };
    for (const auto& [younger, older] : pairs) {
        SCOPED_TRACE(std::string(older) + " against " + younger);
        const std::vector<int> young = valuesOf(S(younger));
        const std::vector<int> old = valuesOf(S(older));
        // A run is written as shift, first and last index in the older table, the same three
        // numbers a Stretch holds, so both sets can be compared directly.
        std::set<std::tuple<int, int, int>> found, listed;
        for (int shift = 1; shift < 120; ++shift) {
            // 0 means that no run is open, which is possible because table indexes begin at 1.
            int start = 0;
            // Goes one step past the end of the younger table on purpose. At i + shift = 121
            // nothing can be equal, which closes a run reaching index 120. With shift 8, a run
            // from 1 to 112 is closed at i = 113.
            for (int i = 1; i + shift <= 121; ++i) {
                // The limit is tested first, so young[121], which does not exist, is never read in
                // that extra step.
                const bool same = i + shift <= 120 && old[i] == young[i + shift];
                if (same && start == 0)
                    start = i;
                if (!same && start != 0) {
                    // i is the first index that no longer matches, so i - start is the length and
                    // i - 1 the last index. Shorter runs are dropped, since equal slopes and
                    // rounding can make a few values agree by chance.
                    if (i - start >= 20)
                        found.insert({shift, start, i - 1});
                    start = 0;
                }
            }
        }
        // The codes are compared as strings. Comparing the char pointers would compare addresses,
        // which need not be equal for equal literals.
        for (const Stretch& s : boysTrackRuns())
            if (std::string(s.younger) == younger && std::string(s.older) == older)
                listed.insert({s.shift, s.from, s.to});
        // Equality of the sets works both ways: a run found but not listed fails, and so does one
        // that is listed but not found.
        EXPECT_EQ(found, listed);
    }
}

TEST_F(YouthTables, OnlyTheBoysDiscusTablesOf15And16AreEqual)
{
    // The values are copied out of all tables once, so that the 9730 pairs of 140 tables can be
    // compared without computing them again.
    std::vector<std::pair<QString, std::vector<int>>> tables;
    Tolbek2013ATables().forEach([&](const TScoreTableEntry& e) {
        const QString item = QString::fromLatin1(e.item);
        tables.push_back({item, valuesOf(item)});
    });
    // The two names of a pair are put in alphabetical order by minmax, so the result does not
    // depend on the order in which forEach visits the tables. The references minmax returns are
    // copied into the set at once.
    std::set<std::pair<QString, QString>> equal;
    for (std::size_t a = 0; a < tables.size(); ++a)
        for (std::size_t b = a + 1; b < tables.size(); ++b)
            if (tables[a].second == tables[b].second)
                equal.insert(std::minmax(tables[a].first, tables[b].first));
    // THRDiscus_M15 and THRDiscus_M16 have the same anchors and must agree at all 120 indexes. Any
    // further equal pair would point to a table entered under two codes.
    const std::set<std::pair<QString, QString>> expected{{S("THRDiscus_M15"), S("THRDiscus_M16")}};
    EXPECT_EQ(equal, expected);
}

}  // namespace

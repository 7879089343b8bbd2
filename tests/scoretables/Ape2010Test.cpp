// The 2010 age-group tables (score set 21, "ASA 2010"): the 318 codes with their bounds, the tables given by
// rule entry by entry, the sampled entries and walk runs, the implement texts and scoring through the core.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreGlobals.h"
#include "score/ScoreTableEntry.h"
#include "scoretables/ape2010/Ape2010PerfToScore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The codes and expected texts in these tests are plain ASCII, so Latin-1 conversion carries them
// over unchanged.
const QString S(const char* text) { return QString::fromLatin1(text); }

// Low, middle and top follow the index and not the size of the number: index 0 is the weakest
// performance. In timed events low is therefore the largest value (SHD____100M19 falls from 2447
// to 1011, which is 24.47 s to 10.11 s), while in jumps and throws it is the smallest
// (JMPHigh___F10 rises from 74 to 134 cm). A code has 13 characters: ten for the event, padded
// with underscores, then the class letter at position 10 and a two-digit age from position 11. The
// tests below cut codes apart at these positions.
struct Bounds {
    const char* item;
    int low, middle, top;  // the entries at the indexes 0, 50 and 100
};

// The family's 318 codes with their entries at 0, 50 and 100.
constexpr Bounds kAllItems[] = {
    {"SHD_____60F06", 2653, 1186, 835},
    {"SHD_____80F06", 4029, 1721, 1188},
    {"SHD_____60F07", 2571, 1149, 809},
    {"SHD_____80F07", 3907, 1669, 1152},
    {"SHD_____60F08", 2499, 1117, 786},
    {"SHD_____80F08", 3778, 1614, 1114},
    {"REL4X80___F09", 14630, 5949, 4018},
    {"SHD_____60F09", 2436, 1089, 766},
    {"SHD_____80F09", 3672, 1569, 1083},
    {"HDL_____70F10", 10550, 2220, 1125},
    {"JMPHigh___F10", 74, 99, 134},
    {"JMPLong___F10", 211, 316, 481},
    {"LOD___1200F10", 91790, 33070, 21190},
    {"REL4X80___F10", 14190, 5770, 3897},
    {"SHD____100F10", 4773, 1941, 1311},
    {"SHD_____80F10", 3550, 1517, 1047},
    {"THRShotputF10", 92, 380, 1299},
    {"HDL_____70F11", 9920, 2087, 1058},
    {"JMPHigh___F11", 81, 109, 148},
    {"JMPLong___F11", 226, 340, 517},
    {"LOD___1200F11", 88610, 31930, 20460},
    {"REL4X100__F11", 19400, 7890, 5325},
    {"SHD____100F11", 4622, 1879, 1269},
    {"SHD_____80F11", 3448, 1473, 1016},
    {"THRShotputF11", 102, 421, 1441},
    {"HDL____150F12", 22200, 4170, 2011},
    {"HDL_____75F12", 9650, 2032, 1030},
    {"JMPHigh___F12", 87, 117, 158},
    {"JMPLong___F12", 239, 359, 546},
    {"LOD___1200F12", 84800, 30560, 19570},
    {"REL4X100__F12", 18830, 7660, 5171},
    {"SHD____100F12", 4505, 1832, 1237},
    {"SHD____150F12", 7373, 2753, 1791},
    {"THRDiscus_F12", 428, 1490, 4397},
    {"THRHammer_F12", 235, 1222, 5108},
    {"THRJavelinF12", 640, 1845, 4627},
    {"THRShotputF12", 108, 445, 1521},
    {"WLK___1500F12", 16934630, 237090, 36830},
    {"HDL____200F13", 29450, 5533, 2668},
    {"HDL_____75F13", 9780, 2058, 1043},
    {"JMPHigh___F13", 91, 123, 167},
    {"JMPLong___F13", 249, 374, 569},
    {"LOD___1500F13", 116600, 42010, 26910},
    {"LOD____800F13", 67770, 21200, 12770},
    {"REL4X100__F13", 18340, 7460, 5034},
    {"SHD____100F13", 4405, 1791, 1210},
    {"SHD____200F13", 11550, 3930, 2455},
    {"THRDiscus_F13", 473, 1647, 4860},
    {"THRHammer_F13", 259, 1345, 5626},
    {"THRJavelinF13", 695, 2004, 5026},
    {"THRShotputF13", 115, 474, 1622},
    {"WLK___1500F13", 16672100, 233410, 36260},
    {"HDL____200F14", 27890, 5241, 2528},
    {"HDL____300F14", 44832, 8424, 4063},
    {"HDL_____80F14", 9821, 2067, 1048},
    {"HDL_____90F14", 11935, 2512, 1273},
    {"JMPHigh___F14", 94, 127, 172},
    {"JMPLong___F14", 258, 387, 588},
    {"LOD___1500F14", 113940, 41050, 26300},
    {"LOD___3000F14", 121510, 67400, 52130},
    {"LOD____800F14", 66420, 20780, 12520},
    {"REL4X100__F14", 17810, 7240, 4890},
    {"SHD____100F14", 4326, 1759, 1188},
    {"SHD____200F14", 11380, 3871, 2418},
    {"SHD____400F14", 30540, 9150, 5405},
    {"THRDiscus_F14", 444, 1546, 4563},
    {"THRHammer_F14", 279, 1451, 6068},
    {"THRJavelinF14", 743, 2142, 5372},
    {"THRShotputF14", 111, 459, 1571},
    {"WLK___3000F14", 38324761, 536550, 83360},  // its table holds 38324762 at index 0
    {"HDL____300F15", 43130, 8100, 3908},
    {"HDL_____90F15", 11210, 2360, 1196},
    {"JMPHigh___F15", 97, 131, 177},
    {"JMPLong___F15", 265, 398, 606},
    {"JMPPole___F15", 92, 187, 391},
    {"JMPTrippleF15", 424, 732, 1285},
    {"LOD___1500F15", 111350, 40120, 25700},
    {"LOD___3000F15", 119370, 66220, 51210},
    {"LOD____800F15", 65420, 20470, 12330},
    {"REL4X100__F15", 17420, 7080, 4783},
    {"SHD____100F15", 4247, 1727, 1166},
    {"SHD____200F15", 11203, 3810, 2381},
    {"SHD____400F15", 30090, 9010, 5326},
    {"THRDiscus_F15", 480, 1673, 4937},
    {"THRHammer_F15", 248, 1292, 5403},
    {"THRJavelinF15", 715, 2063, 5173},
    {"THRShotputF15", 116, 481, 1644},
    {"WLK___5000F15", 8517790, 881300, 136920},
    {"HDL____100F16", 12370, 2604, 1320},
    {"HDL____400F16", 63700, 11970, 5772},
    {"JMPHigh___F16", 99, 133, 181},
    {"JMPLong___F16", 272, 408, 621},
    {"JMPPole___F16", 98, 200, 418},
    {"JMPTrippleF16", 436, 752, 1319},
    {"LOD___1500F16", 109130, 39320, 25190},
    {"LOD___3000F16", 117110, 64960, 50240},
    {"LOD____800F16", 64510, 20180, 12160},
    {"REL4X100__F16", 17070, 6940, 4687},
    {"SHD____100F16", 4189, 1703, 1150},
    {"SHD____200F16", 11038, 3755, 2346},
    {"SHD____400F16", 29660, 8880, 5249},
    {"THRDiscus_F16", 516, 1795, 5299},
    {"THRHammer_F16", 272, 1413, 5908},
    {"THRJavelinF16", 763, 2201, 5518},
    {"THRShotputF16", 122, 502, 1716},
    {"WLK___5000F16", 8494770, 878920, 136550},
    {"HDL____100F17", 11858, 2496, 1265},
    {"HDL____400F17", 61980, 11650, 5617},
    {"JMPHigh___F17", 101, 136, 185},
    {"JMPLong___F17", 278, 418, 635},
    {"JMPPole___F17", 103, 211, 442},
    {"JMPTrippleF17", 448, 773, 1357},
    {"LOD___1500F17", 107260, 38650, 24760},
    {"LOD___3000F17", 115730, 64200, 49650},
    {"LOD____800F17", 63910, 19990, 12040},
    {"REL4X100__F17", 16700, 6790, 4585},
    {"REL4_3_2_1F17", 47060, 19130, 12920},
    {"SHD____100F17", 4130, 1679, 1134},
    {"SHD____200F17", 10880, 3701, 2312},
    {"SHD____400F17", 29340, 8790, 5192},
    {"THRDiscus_F17", 543, 1891, 5580},
    {"THRHammer_F17", 290, 1507, 6304},
    {"THRJavelinF17", 800, 2307, 5784},
    {"THRShotputF17", 126, 518, 1772},
    {"WLK___5000F17", 8480270, 877420, 136320},
    {"HDL____100F19", 12361, 2602, 1319},
    {"HDL____400F19", 59760, 11230, 5415},
    {"JMPHigh___F19", 104, 140, 191},
    {"JMPLong___F19", 290, 436, 663},
    {"JMPPole___F19", 110, 224, 467},
    {"JMPTrippleF19", 468, 808, 1419},
    {"LOD__10000F19", 2805680, 524280, 184500},
    {"LOD___1500F19", 105790, 38120, 24420},
    {"LOD___3000F19", 114710, 63630, 49210},
    {"LOD___5000F19", 1396810, 203850, 88050},
    {"LOD____800F19", 63310, 19810, 11930},
    {"REL4X100__F19", 16070, 6530, 4412},
    {"REL4X1500_F19", 342430, 139220, 94020},
    {"REL4X200__F19", 34430, 14000, 9450},
    {"REL4X400__F19", 78480, 31910, 21550},
    {"REL4X800__F19", 163390, 66430, 44860},
    {"REL4_3_2_1F19", 46220, 18790, 12690},
    {"SHD____100F19", 4061, 1651, 1115},
    {"SHD____200F19", 10541, 3585, 2240},
    {"SHD____400F19", 28890, 8650, 5112},
    {"STP___1500F19", 484660, 63610, 26230},
    {"STP___3000F19", 1065100, 139790, 57650},
    {"THRDiscus_F19", 586, 2039, 6019},
    {"THRHammer_F19", 316, 1642, 6867},
    {"THRJavelinF19", 862, 2487, 6236},
    {"THRShotputF19", 132, 546, 1866},
    {"WLK__10000F19", 8823717, 1676640, 260490},
    {"SHD_____60M06", 1792, 1059, 824},
    {"SHD_____80M06", 2737, 1560, 1192},
    {"SHD_____60M07", 1725, 1019, 793},
    {"SHD_____80M07", 2631, 1499, 1146},
    {"REL4X80___M08", 9450, 5193, 3902},
    {"SHD_____60M08", 1655, 978, 761},
    {"SHD_____80M08", 2520, 1436, 1098},
    {"REL4X80___M09", 9140, 5023, 3774},
    {"SHD_____60M09", 1583, 936, 728},
    {"SHD_____80M09", 2413, 1375, 1051},
    {"HDL_____70M10", 4731, 1768, 1105},
    {"JMPHigh___M10", 79, 111, 145},
    {"JMPLong___M10", 320, 409, 524},
    {"LOD___1200M10", 53350, 28290, 20900},
    {"REL4X100__M10", 12200, 6710, 5041},
    {"SHD____100M10", 3041, 1671, 1256},
    {"SHD_____80M10", 2307, 1314, 1005},
    {"THRShotputM10", 206, 657, 1411},
    {"HDL_____70M11", 4373, 1634, 1021},
    {"JMPHigh___M11", 86, 121, 159},
    {"JMPLong___M11", 346, 443, 567},
    {"LOD___1200M11", 51400, 27260, 20140},
    {"REL4X100__M11", 11630, 6390, 4803},
    {"SHD____100M11", 2910, 1599, 1202},
    {"SHD_____80M11", 2200, 1254, 958},
    {"THRShotputM11", 219, 698, 1499},
    {"HDL____150M12", 5066, 2785, 2092},
    {"HDL_____75M12", 4637, 1733, 1083},
    {"JMPHigh___M12", 93, 131, 172},
    {"JMPLong___M12", 372, 477, 611},
    {"LOD___1200M12", 49550, 26280, 19410},
    {"REL4X100__M12", 11120, 6110, 4594},
    {"SHD____100M12", 2786, 1531, 1151},
    {"SHD____150M12", 4484, 2378, 1757},
    {"THRDiscus_M12", 577, 2088, 4880},
    {"THRJavelinM12", 1073, 2485, 4325},
    {"THRShotputM12", 241, 766, 1645},
    {"WLK___1500M12", 1065010, 121340, 42990},
    {"HDL____200M13", 6397, 3517, 2642},
    {"HDL_____80M13", 4472, 1671, 1044},
    {"JMPHigh___M13", 100, 140, 184},
    {"JMPLong___M13", 397, 509, 652},
    {"JMPPole___M13", 172, 261, 397},
    {"LOD___1500M13", 79900, 36770, 25380},
    {"LOD____800M13", 23940, 15210, 12250},
    {"REL4X100__M13", 10630, 5842, 4390},
    {"SHD____100M13", 2683, 1475, 1108},
    {"SHD____200M13", 6098, 3121, 2266},
    {"THRDiscus_M13", 616, 2231, 5213},
    {"THRJavelinM13", 1190, 2755, 4795},
    {"THRShotputM13", 265, 844, 1812},
    {"WLK___1500M13", 982130, 111900, 39640},
    {"HDL____100M14", 5673, 2120, 1325},
    {"HDL____200M14", 6300, 3463, 2602},
    {"HDL____300M14", 10059, 5529, 4155},
    {"HDL_____90M14", 5023, 1877, 1173},
    {"JMPHigh___M14", 106, 149, 196},
    {"JMPLong___M14", 420, 538, 689},
    {"JMPPole___M14", 186, 283, 429},
    {"LOD___1500M14", 77110, 35490, 24490},
    {"LOD___3000M14", 230240, 83150, 51120},
    {"LOD____800M14", 23150, 14710, 11850},
    {"REL4X100__M14", 10221, 5618, 4221},
    {"SHD____100M14", 2615, 1438, 1080},
    {"SHD____200M14", 5956, 3048, 2213},
    {"SHD____400M14", 14320, 6826, 4792},
    {"THRDiscus_M14", 699, 2532, 5918},
    {"THRHammer_M14", 214, 1467, 5223},
    {"THRJavelinM14", 1438, 3329, 5794},
    {"THRShotputM14", 277, 883, 1895},
    {"WLK___3000M14", 1951390, 222320, 78760},
    {"HDL____100M15", 5283, 1975, 1234},
    {"HDL____300M15", 9429, 5183, 3894},
    {"JMPHigh___M15", 112, 158, 208},
    {"JMPLong___M15", 438, 561, 719},
    {"JMPPole___M15", 199, 301, 458},
    {"JMPTrippleM15", 854, 1126, 1485},
    {"LOD___1500M15", 74190, 34140, 23570},
    {"LOD___3000M15", 223080, 80570, 49530},
    {"LOD____800M15", 22360, 14210, 11450},
    {"REL4X100__M15", 9870, 5426, 4077},
    {"SHD____100M15", 2561, 1408, 1058},
    {"SHD____200M15", 5800, 2968, 2155},
    {"SHD____400M15", 14033, 6690, 4696},
    {"STP___1500M15", 134280, 43800, 25650},
    {"THRDiscus_M15", 783, 2834, 6622},
    {"THRHammer_M15", 267, 1831, 6519},
    {"THRJavelinM15", 1703, 3944, 6863},
    {"THRShotputM15", 289, 922, 1979},
    {"WLK___5000M15", 3579510, 407820, 144480},
    {"HDL____110M16", 5618, 2100, 1312},
    {"HDL____400M16", 13102, 7202, 5412},
    {"JMPHigh___M16", 117, 164, 216},
    {"JMPLong___M16", 456, 584, 748},
    {"JMPPole___M16", 213, 324, 492},
    {"JMPTrippleM16", 903, 1191, 1570},
    {"LOD___1500M16", 71990, 33130, 22870},
    {"LOD___3000M16", 216350, 78140, 48040},
    {"LOD____800M16", 21740, 13820, 11130},
    {"REL4X100__M16", 9626, 5291, 3976},
    {"REL4_3_2_1M16", 27730, 15250, 11450},
    {"REL84224X1M16", 44200, 24300, 18260},
    {"REL842_2X1M16", 45200, 24850, 18670},
    {"REL8_4_2X2M16", 60260, 33130, 24890},
    {"SHD____100M16", 2517, 1384, 1040},
    {"SHD____200M16", 5687, 2910, 2113},
    {"SHD____400M16", 13793, 6575, 4615},
    {"STP___2000M16", 177100, 57770, 33830},
    {"THRDiscus_M16", 752, 2724, 6366},
    {"THRHammer_M16", 263, 1801, 6411},
    {"THRJavelinM16", 1700, 3937, 6852},
    {"THRShotputM16", 312, 992, 2130},
    {"WLK__10000M16", 7087090, 807440, 286060},
    {"HDL____110M17", 5437, 2032, 1270},
    {"HDL____400M17", 12434, 6835, 5136},
    {"JMPHigh___M17", 120, 170, 223},
    {"JMPLong___M17", 468, 600, 768},
    {"JMPPole___M17", 229, 347, 528},
    {"JMPTrippleM17", 937, 1236, 1629},
    {"LOD___1500M17", 70500, 32440, 22390},
    {"LOD___3000M17", 211150, 76260, 46880},
    {"LOD___5000M17", 404490, 136480, 81220},
    {"LOD____800M17", 21180, 13460, 10840},
    {"REL4X100__M17", 9403, 5169, 3884},
    {"REL4_3_2_1M17", 27110, 14900, 11200},
    {"REL84224X1M17", 42450, 23330, 17530},
    {"REL842_2X1M17", 43410, 23860, 17930},
    {"REL8_4_2X2M17", 57870, 31810, 23900},
    {"SHD____100M17", 2489, 1368, 1028},
    {"SHD____200M17", 5596, 2864, 2079},
    {"SHD____400M17", 13578, 6473, 4543},
    {"STP___2000M17", 172600, 56300, 32970},
    {"THRDiscus_M17", 825, 2987, 6981},
    {"THRHammer_M17", 322, 2207, 7855},
    {"THRJavelinM17", 1974, 4571, 7955},
    {"THRShotputM17", 324, 1031, 2214},
    {"WLK__10000M17", 6684870, 761620, 269820},
    {"HDL____110M19", 5610, 2097, 1310},
    {"HDL____400M19", 12138, 6672, 5013},
    {"JMPHigh___M19", 124, 175, 229},
    {"JMPLong___M19", 491, 629, 805},
    {"JMPPole___M19", 244, 371, 563},
    {"JMPTrippleM19", 979, 1291, 1702},
    {"LOD__10000M19", 814790, 274930, 163610},
    {"LOD___1500M19", 68230, 31400, 21670},
    {"LOD___3000M19", 204560, 73880, 45420},
    {"LOD___5000M19", 391850, 132220, 78690},
    {"LOD____800M19", 20650, 13120, 10570},
    {"REL4X100__M19", 9194, 5054, 3797},
    {"REL4X1500_M19", 224090, 123180, 92560},
    {"REL4X200__M19", 20200, 11100, 8340},
    {"REL4X400__M19", 43610, 23970, 18010},
    {"REL4X800__M19", 107980, 59360, 44600},
    {"REL4_3_2_1M19", 26490, 14560, 10940},
    {"REL84224X1M19", 40530, 22280, 16740},
    {"REL842_2X1M19", 41450, 22780, 17120},
    {"REL8_4_2X2M19", 55250, 30370, 22820},
    {"SHD____100M19", 2447, 1345, 1011},
    {"SHD____200M19", 5461, 2795, 2029},
    {"SHD____400M19", 13400, 6388, 4484},
    {"STP___3000M19", 1874000, 158340, 48630},
    {"THRDiscus_M19", 779, 2820, 6589},
    {"THRHammer_M19", 327, 2242, 7982},
    {"THRJavelinM19", 1985, 4597, 8001},
    {"THRShotputM19", 307, 978, 2100},
    {"WLK__10000M19", 6279750, 715460, 253470},
};

// The tables given by rule: P of each table, C1, G1, C2 and G2 of each item.
struct RuleTable {
    const char* item;
    // The unrounded entry at index 90. The rule's exponent has the factor (i - 90), so at 90 it is
    // zero and only p is left: 1163.936 for SHD____100F19 gives the entry 1164. A change to p
    // scales the whole table, not just this one entry.
    double p;
};
// Every code here must begin with one of the keys in kRuleItems, because the rule test stops at
// the first code that finds no constants. The test also pins the number of rows, so adding or
// removing a table means changing that count as well.
constexpr RuleTable kRuleTables[] = {
    {"HDL____100F16", 1421.3051},
    {"HDL____100F17", 1362.5326},
    {"HDL____100F19", 1420.32},
    {"HDL____300F14", 4399.2754},
    {"HDL_____80F14", 1128.4456},
    {"HDL_____90F14", 1371.3375},
    {"HDL_____90F15", 1288.0777},
    {"JMPHigh___F10", 121.0475},
    {"JMPHigh___F11", 133.1457},
    {"JMPHigh___F12", 142.4594},
    {"JMPHigh___F13", 149.9032},
    {"JMPHigh___F14", 155.2042},
    {"JMPHigh___F15", 159.583},
    {"JMPHigh___F16", 162.8514},
    {"JMPHigh___F17", 166.1191},
    {"JMPHigh___F19", 171.6927},
    {"JMPLong___F10", 416.6377},
    {"JMPLong___F11", 447.5027},
    {"JMPLong___F12", 472.5969},
    {"JMPLong___F13", 492.4447},
    {"JMPLong___F14", 509.2268},
    {"JMPLong___F15", 524.172},
    {"JMPLong___F16", 537.5818},
    {"JMPLong___F17", 549.7341},
    {"JMPLong___F19", 574.3317},
    {"JMPPole___F15", 303.8386},
    {"JMPPole___F16", 324.4299},
    {"JMPPole___F17", 342.7438},
    {"JMPPole___F19", 362.7135},
    {"JMPTrippleF15", 1058.8646},
    {"JMPTrippleF16", 1087.2721},
    {"JMPTrippleF17", 1117.8257},
    {"JMPTrippleF19", 1169.0151},
    {"SHD____100F10", 1367.9407},
    {"SHD____100F11", 1324.5733},
    {"SHD____100F12", 1291.0702},
    {"SHD____100F13", 1262.4892},
    {"SHD____100F14", 1239.8187},
    {"SHD____100F15", 1217.1559},
    {"SHD____100F16", 1200.3972},
    {"SHD____100F17", 1183.6433},
    {"SHD____100F19", 1163.936},
    {"SHD____150F12", 1877.4879},
    {"SHD____200F14", 2545.8147},
    {"SHD____200F15", 2506.0661},
    {"SHD____200F16", 2469.3028},
    {"SHD____200F17", 2434.0059},
    {"SHD____200F19", 2357.9993},
    {"SHD_____60F06", 867.2761},
    {"SHD_____60F07", 840.6748},
    {"SHD_____60F08", 817.0103},
    {"SHD_____60F09", 796.3206},
    {"SHD_____80F06", 1236.8797},
    {"SHD_____80F07", 1199.4071},
    {"SHD_____80F08", 1159.9839},
    {"SHD_____80F09", 1127.4613},
    {"SHD_____80F10", 1090.0148},
    {"SHD_____80F11", 1058.477},
    {"THRDiscus_F12", 3279.4733},
    {"THRDiscus_F13", 3624.8345},
    {"THRDiscus_F14", 3403.2453},
    {"THRDiscus_F15", 3681.6744},
    {"THRDiscus_F16", 3952.1499},
    {"THRDiscus_F17", 4161.7412},
    {"THRDiscus_F19", 4489.088},
    {"THRHammer_F12", 3466.5934},
    {"THRHammer_F13", 3817.8606},
    {"THRHammer_F14", 4117.5124},
    {"THRHammer_F15", 3666.3506},
    {"THRHammer_F16", 4008.8632},
    {"THRHammer_F17", 4277.8005},
    {"THRHammer_F19", 4659.8033},
    {"THRJavelinF12", 3606.9123},
    {"THRJavelinF13", 3917.8556},
    {"THRJavelinF14", 4187.3375},
    {"THRJavelinF15", 4031.8788},
    {"THRJavelinF16", 4301.3586},
    {"THRJavelinF17", 4508.6568},
    {"THRJavelinF19", 4861.0629},
    {"THRShotputF10", 930.5623},
    {"THRShotputF11", 1032.4838},
    {"THRShotputF12", 1089.9199},
    {"THRShotputF13", 1162.2472},
    {"THRShotputF14", 1126.089},
    {"THRShotputF15", 1177.9929},
    {"THRShotputF16", 1229.8696},
    {"THRShotputF17", 1269.7581},
    {"THRShotputF19", 1337.3765},
};
// Constants shared by the tables of one event whatever the age, so the classes of an event differ
// only in p. The pair c1 and g1 serves indexes up to 90, c2 and g2 those above. Below 90 the
// product (i - 90) * (g1 - i) is negative. A negative c1 therefore lifts the value above p, as
// slower times need, and a positive c1 puts it below p, as shorter jumps and throws need.
struct RuleItem {
    const char* key;
    double c1;
    int g1;
    double c2;
    int g2;
};
// Each key is the ten-character event part of a code. As the keys are equally long and all
// different, a code can match at most one of them, and their order does not matter. Worked for
// SHD____100F19 at index 100: -3.428788753e-05 * 10 * 125 is about -0.04286, its exponential about
// 0.95805, and times 1163.936 that is 1115.1, which rounds to the top entry 1115.
constexpr RuleItem kRuleItems[] = {
    {"HDL____100", -0.0001780809105, 135, -5.93686144e-05, 225},
    {"HDL____300", -0.0001910677039, 135, -6.371120508e-05, 225},
    {"HDL_____80", -0.0001780782783, 135, -5.954104849e-05, 225},
    {"HDL_____90", -0.0001780811115, 135, -5.950884525e-05, 225},
    {"JMPHigh___", 1.023667823e-05, 540, 0.0003288022518, 132},
    {"JMPLong___", 1.402977201e-05, 540, 0.000450981492, 132},
    {"JMPPole___", 2.464028317e-05, 540, 0.0007921293866, 132},
    {"JMPTripple", 1.881923599e-05, 540, 0.0006049272555, 132},
    {"SHD____100", -0.0001028589758, 135, -3.428788753e-05, 225},
    {"SHD____150", -0.0001125856843, 135, -3.768553726e-05, 225},
    {"SHD____200", -0.000123245277, 135, -4.112128522e-05, 225},
    {"SHD_____60", -9.201229825e-05, 135, -3.073457613e-05, 225},
    {"SHD_____80", -9.719037216e-05, 135, -3.244198537e-05, 225},
    {"THRDiscus_", 5.801548677e-05, 390, 0.001128058692, 126},
    {"THRHammer_", 7.669286002e-05, 390, 0.001491252517, 126},
    {"THRJavelin", 4.927738616e-05, 390, 0.0009582416966, 126},
    {"THRShotput", 6.592905202e-05, 390, 0.001281531046, 126},
};

// The list and the family are both held to 318 codes and each listed code must be found. Together
// this means the family holds no code that the list lacks, as long as the list names none twice. A
// new table needs a row in kAllItems and both counts raised.
TEST(Ape2010Tables, EveryCodeHasItsBoundsAndItsTableAgrees)
{
    EXPECT_EQ(std::size(kAllItems), 318u);
    EXPECT_EQ(Ape2010Tables().size(), 318);
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        // Starting at -1, a value none of the listed bounds has, makes an output that the call
        // leaves untouched fail the comparisons below.
        int low = -1, middle = -1, top = -1;
        // A fatal check, so the first code that is not found ends the test instead of adding a row
        // of follow-on failures for the same code.
        ASSERT_TRUE(Ape2010TableBounds(item, low, middle, top)) << b.item;
        EXPECT_EQ(low, b.low) << b.item;
        EXPECT_EQ(middle, b.middle) << b.item;
        EXPECT_EQ(top, b.top) << b.item;
        // One table is allowed to differ from its own low bound: WLK___3000F14 holds 38324762 at
        // index 0 while its bound is 38324761. Wrapping the literal in std::string makes this a
        // comparison of text and not of two pointers.
        EXPECT_EQ(Ape2010TablePerf(item, 0), b.low + (b.item == std::string("WLK___3000F14") ? 1 : 0)) << b.item;
        EXPECT_EQ(Ape2010TablePerf(item, 50), b.middle) << b.item;
        EXPECT_EQ(Ape2010TablePerf(item, 100), b.top) << b.item;
        // Indexes outside 0 to 100 have their own answers: 0 below the range and -10 above it. The
        // extreme int values are tried as well, since arithmetic on the index before the range is
        // checked could overflow with them even where -1 and 101 still work.
        EXPECT_EQ(Ape2010TablePerf(item, -1), 0) << b.item;
        EXPECT_EQ(Ape2010TablePerf(item, INT_MIN), 0) << b.item;
        EXPECT_EQ(Ape2010TablePerf(item, 101), -10) << b.item;
        EXPECT_EQ(Ape2010TablePerf(item, INT_MAX), -10) << b.item;
        const bool high = item.startsWith(QLatin1String("JMPHigh"));
        // The direction of a table is read from its bounds, so the loop below needs no list of
        // which events are timed and which are measured.
        const bool rising = b.top > b.low;
        for (int i = 0; i < 100; ++i) {
            const int step = Ape2010TablePerf(item, i + 1) - Ape2010TablePerf(item, i);
            // The tables must move strictly in one direction, so a performance that equals an
            // entry belongs to exactly one index. High jumps are the exception, because they are
            // held in whole centimetres: JMPHigh___F10 has only 60 cm to spread over 100 steps, so
            // some neighbours have to be equal. Even there an entry may not fall.
            EXPECT_TRUE(high ? step >= 0 : rising ? step > 0 : step < 0) << b.item << " at " << i;
        }
    }
}

// The walks whose low bound is held as 0 are defined: their low is the table's. The girls' 3000 m walk of 14
// keeps its low bound one below its table's entry at 0.
TEST(Ape2010Tables, WalkBoundsTakeTheirLowFromTheTable)
{
    // These rows repeat values from kAllItems on purpose, so that this special treatment of the
    // low bound still has its own failing test if someone edits the large list.
    const Bounds cases[] = {
        {"WLK___5000F15", 8517790, 881300, 136920},  {"WLK___5000F16", 8494770, 878920, 136550},
        {"WLK___5000F17", 8480270, 877420, 136320},  {"WLK__10000F19", 8823717, 1676640, 260490},
        {"WLK___3000F14", 38324761, 536550, 83360},
    };
    // The table entry and the low bound are pinned separately, 38324762 here and 38324761 in the
    // row above. Making the two agree would break one of the checks.
    EXPECT_EQ(Ape2010TablePerf(S("WLK___3000F14"), 0), 38324762);
    for (const Bounds& b : cases) {
        int low = 0, middle = 0, top = 0;
        EXPECT_TRUE(Ape2010TableBounds(S(b.item), low, middle, top)) << b.item;
        EXPECT_EQ(low, b.low) << b.item;
        EXPECT_EQ(middle, b.middle) << b.item;
        EXPECT_EQ(top, b.top) << b.item;
    }
}

TEST(Ape2010Tables, RuleTablesHoldEveryEntryOfTheRule)
{
    EXPECT_EQ(std::size(kRuleTables), 88u);
    for (const RuleTable& t : kRuleTables) {
        const QString item = S(t.item);
        const RuleItem* rule = nullptr;
        // The loop does not stop at a hit. It needs no break, since no two keys can match the same
        // code.
        for (const RuleItem& r : kRuleItems)
            if (item.startsWith(QLatin1String(r.key)))
                rule = &r;
        // Must be fatal, because the loop below dereferences the pointer.
        ASSERT_NE(rule, nullptr) << t.item;
        for (int i = 0; i <= 100; ++i) {
            const bool low = i <= 90;
            // Index 90 is taken with the lower piece, but either piece would give p there, so the
            // curve has no jump where they meet. Example for THRJavelinF19, with p 4861.0629: at
            // 89 the exponent is 4.927738616e-05 * -1 * 301, about -0.01483, giving 4789.49. At 91
            // it is 0.0009582416966 * 1 * 35, about 0.03354, giving 5026.86.
            const double value = t.p * std::exp((low ? rule->c1 : rule->c2) * (i - 90) * ((low ? rule->g1 : rule->g2) - i));
            // Rounds halves up and then compares exactly, with no tolerance. The two values worked
            // out above become 4789 and 5027. Because of this the constants must keep their
            // digits: shortening one can push a value across a half and change an entry.
            EXPECT_EQ(Ape2010TablePerf(item, i), int(std::floor(value + 0.5))) << t.item << " at " << i;
        }
    }
}

TEST(Ape2010Tables, StatedEntriesHold)
{
    // Some rows show shapes that the bounds cannot. WLK___5000F15 drops by only 20 from index 0 to
    // 20, and since its entries fall strictly, each of those steps is exactly 1. At 21 it then
    // drops by 731280. WLK__10000F19 does the same up to index 27. JMPHigh___F10 holds 76 at both
    // 4 and 6, so a girls' high jump can have three equal entries in a row, which the boys' tables
    // below may not.
    const struct {
        const char* item;
        int index;
        int value;
    } cases[] = {
        {"JMPHigh___F10", 1, 74},       {"JMPHigh___F10", 4, 76},       {"JMPHigh___F10", 6, 76},
        {"THRJavelinF19", 89, 4789},    {"THRJavelinF19", 91, 5027},    {"THRHammer_F19", 100, 6867},
        {"WLK___1500F12", 1, 15181559}, {"WLK___1500F12", 2, 13623259}, {"SHD_____60F09", 100, 766},
        {"WLK___5000F15", 20, 8517770}, {"WLK___5000F15", 19, 8517771}, {"WLK___5000F15", 21, 7786490},
        {"WLK__10000F19", 27, 8823690}, {"WLK__10000F19", 28, 8121420}, {"WLK___5000F17", 21, 7752190},
        {"SHD_____60M06", 50, 1059},    {"WLK___5000M15", 0, 3579510},  {"SHD____100M19", 50, 1345},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ape2010TablePerf(S(c.item), c.index), c.value) << c.item << " at " << c.index;
    // Whole tenths throughout in the boys' long races.
    for (const char* item : {"LOD___1500M16", "WLK__10000M16", "STP___3000M19", "LOD____800M13"})
        for (int i = 0; i <= 100; ++i)
            EXPECT_EQ(Ape2010TablePerf(S(item), i) % 10, 0) << item << " at " << i;
}

// The younger girls' walks: far above any race time at the low end, whole tenths but at the stated indexes,
// steps that shrink at every index, about a tenth off at the first step and 2 % at the last.
TEST(Ape2010Tables, YoungerGirlsWalksFallAsStated)
{
    const struct {
        const char* item;
        // The last index whose entry is still at least a day, and the last whose entry is still at
        // least an hour. Entries are in hundredths of a second, so a day is 24 * 3600 * 100 =
        // 8640000 and an hour is 360000.
        int dayUpTo, hourUpTo;
        std::set<int> hundredths;  // the indexes whose entries are not whole tenths
    } cases[] = {
        {"WLK___1500F12", 6, 43, {1, 2}},
        {"WLK___1500F13", 6, 43, {}},
        {"WLK___3000F14", 14, 56, {0, 1, 2, 3, 4, 5, 7, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        std::vector<int> v;
        for (int i = 0; i <= 100; ++i)
            v.push_back(Ape2010TablePerf(S(c.item), i));
        for (int i = 0; i <= 100; ++i) {
            // Comparing two truth values tests both directions at once. A listed index must hold
            // an entry that is not a whole tenth, and an index that is not listed must hold a
            // whole tenth.
            EXPECT_EQ(v[i] % 10 != 0, c.hundredths.count(i) == 1) << i;
            // Here too equality works both ways: the entries up to the stated index must reach the
            // limit and the one right after it must already be below it. The stated index is thus
            // exact and not just an upper limit.
            EXPECT_EQ(v[i] >= 8640000, i <= c.dayUpTo) << i;
            EXPECT_EQ(v[i] >= 360000, i <= c.hourUpTo) << i;
        }
        // Compares each step with the one before it, which needs three neighbouring entries, so i
        // stops at 98. The comparison is strict: two equal steps in a row fail.
        for (int i = 0; i + 2 <= 100; ++i)
            EXPECT_LT(v[i + 1] - v[i + 2], v[i] - v[i + 1]) << i;
        // For WLK___1500F12 this is 15181559 / 16934630, about 0.89648. The same ratio has to fit
        // the three tables, which ties the start of their curves together.
        EXPECT_NEAR(double(v[1]) / v[0], 0.8965, 0.0005);
        EXPECT_NEAR(double(v[99] - v[100]) / v[100], 0.02, 0.002);
    }
}

// Collects the 101 entries of a code, so that position i of the vector is index i of the table. An
// unknown code does not fail here. Its entry at 50 is 0, and the tests below use that to pass over
// ages for which an event has no table.
std::vector<int> entries(const std::string& item)
{
    std::vector<int> v;
    for (int i = 0; i <= 100; ++i)
        v.push_back(Ape2010TablePerf(QString::fromStdString(item), i));
    return v;
}

// A ratio stated with as many decimals as lo and hi are written with lies in the range when it rounds into it.
bool ratioIn(double ratio, double lo, double hi, int places)
{
    // Half a unit of the last stated decimal. With one place, the range 3.6 to 3.9 accepts ratios
    // from 3.55 up to but not including 3.95. The 1e-9 moves both limits down slightly, so that a
    // ratio meant to lie exactly on a half is not put on the wrong side by floating-point error.
    const double half = 0.5 * std::pow(10.0, -places);
    return ratio >= lo - half - 1e-9 && ratio < hi + half - 1e-9;
}

// The order from youngest to oldest matters. One test compares each class with the class before
// it, and another pairs these ages by position with a list of counts. There is no 18, because the
// codes go from 17 straight to 19.
const char* const kBoysFieldAges[] = {"10", "11", "12", "13", "14", "15", "16", "17", "19"};

// The boys' jumps and throws: two pieces meeting at 90, the steps of each event, one curve per event.
TEST(Ape2010BoysField, TwoPiecesMeetAtNinety)
{
    // A row describes either a throw or a jump. A shareHi above 0 marks a throw, and straight is
    // then not read. For a jump both shares are 0 and straight holds the tolerance in table units.
    const struct {
        const char* event;
        double riseLo, riseHi;    // mean step from 90 to 100 over the mean step from 80 to 90, one decimal
        double shareLo, shareHi;  // throws: the last step over the first wide one, two decimals
        double straight;          // jumps: how far the entries from 90 to 100 may lie off their straight line
    } events[] = {
        {"JMPLong___", 3.6, 3.9, 0, 0, 1},        {"JMPPole___", 3.9, 4.1, 0, 0, 1},
        {"JMPTripple", 3.8, 3.8, 0, 0, 1.5},      {"THRShotput", 2.4, 2.4, 0.67, 0.69, 0},
        {"THRDiscus_", 2.5, 2.5, 0.69, 0.70, 0},  {"THRJavelin", 2.3, 2.3, 0.64, 0.65, 0},
        {"THRHammer_", 2.7, 2.7, 0.77, 0.78, 0},
    };
    int tables = 0;
    for (const auto& e : events) {
        const bool throws = e.shareHi > 0;
        for (const char* age : kBoysFieldAges) {
            const std::string item = std::string(e.event) + "M" + age;
            const std::vector<int> v = entries(item);
            // Not each event has a table for each age; the boys' pole vault starts at 13, for
            // instance. Skipping alone would also hide a table that went missing, which is why the
            // number of tables visited is checked after the loop.
            if (v[50] == 0)
                continue;
            ++tables;
            SCOPED_TRACE(item);
            // step[i] is the rise from index i to i + 1. The ten steps above the join are
            // therefore step[90] to step[99], and step[89] is the last one below it.
            std::vector<int> step;
            for (int i = 0; i < 100; ++i)
                step.push_back(v[i + 1] - v[i]);
            // The smallest step above 90 must be larger than the largest step below it. This is
            // stronger than comparing averages: no single step may blur the join between the two
            // pieces.
            EXPECT_GT(*std::min_element(step.begin() + 90, step.end()), *std::max_element(step.begin(), step.begin() + 90));
            // Both spans cover ten indexes, so dividing the total rises gives the same number as
            // dividing the mean steps.
            EXPECT_TRUE(ratioIn(double(v[100] - v[90]) / (v[90] - v[80]), e.riseLo, e.riseHi, 1));
            if (throws) {
                // For THRShotputM10 the entries 1125, 1136 and 1168 at 89 to 91 give steps of 11
                // and 32, a ratio of about 2.91. Its last step is 22, and 22 / 32 is 0.6875, which
                // rounds to 0.69 and just fits the 0.67 to 0.69 of the next check.
                EXPECT_TRUE(ratioIn(double(step[90]) / step[89], 2.85, 3.09, 2)) << step[89] << " then " << step[90];
                EXPECT_TRUE(ratioIn(double(step[99]) / step[90], e.shareLo, e.shareHi, 2)) << step[99];
                for (int i = 90; i + 1 < 100; ++i)
                    EXPECT_LE(step[i + 1], step[i]) << i;
            } else {
                // Measures the distance from the straight line through the entries at 90 and 100.
                // In JMPLong___M19 these are 724 and 805, so the line passes 740.2 at index 92.
                // The entry there is 741, which is 0.8 off and within the 1 allowed.
                for (int i = 90; i <= 100; ++i)
                    EXPECT_LE(std::abs(v[i] - (v[90] + (v[100] - v[90]) * (i - 90) / 10.0)), e.straight) << i;
            }
        }
    }
    // The sum over the seven events of the ages that have a table. A class that disappears, or one
    // that is added, changes it.
    EXPECT_EQ(tables, 47);
    // The high jumps: pairs of equal entries only up to 90, never three; 1 or 2 cm a step above 90.
    const int pairs[] = {34, 29, 23, 19, 14, 10, 7, 4, 3};
    // The position k picks an age and its number of equal pairs together, so the two arrays must
    // keep the same order and length. The count falls with age because older classes have more
    // centimetres to spread over the same 100 steps.
    for (int k = 0; k < 9; ++k) {
        const std::string item = std::string("JMPHigh___M") + kBoysFieldAges[k];
        SCOPED_TRACE(item);
        const std::vector<int> v = entries(item);
        int equal = 0;
        for (int i = 0; i < 100; ++i) {
            // The comparison adds 1 when two neighbours are equal and 0 otherwise.
            equal += v[i + 1] == v[i];
            // A pair may end at index 90 itself, as in JMPHigh___M11 with 147 at both 89 and 90.
            // Only steps that start at 90 or later have to be 1 or 2 cm.
            EXPECT_TRUE(i + 1 <= 90 || v[i + 1] - v[i] == 1 || v[i + 1] - v[i] == 2) << i;
            // High jump entries never fall, so equal values two indexes apart mean that the one
            // between them is equal too. Looking at the outer two is enough to find three in a
            // row.
            EXPECT_FALSE(i + 2 <= 100 && v[i] == v[i + 2]) << i;
        }
        EXPECT_EQ(equal, pairs[k]);
        EXPECT_TRUE(ratioIn(double(v[100] - v[90]) / (v[90] - v[80]), 1.7, 2.1, 1));
        for (int i = 90; i <= 100; ++i)
            EXPECT_LE(std::abs(v[i] - (v[90] + (v[100] - v[90]) * (i - 90) / 10.0)), 1.0) << i;
    }
}

TEST(Ape2010BoysField, EachEventIsOneCurveAndOlderClassesLieAbove)
{
    for (const char* event : {"JMPHigh___", "JMPLong___", "JMPPole___", "JMPTripple", "THRShotput", "THRDiscus_",
                              "THRHammer_", "THRJavelin"}) {
        // The class of 19 serves as the reference curve. Each of the eight events has a table for
        // it, so the division by its top entry below is never by zero.
        const std::vector<int> oldest = entries(std::string(event) + "M19");
        std::vector<int> younger;
        std::string youngerAge;
        for (const char* age : kBoysFieldAges) {
            const std::vector<int> v = entries(std::string(event) + "M" + age);
            if (v[50] == 0)
                continue;
            // The factor comes from the top entries alone and must then fit the other indexes to
            // within 2 units, which leaves room for rounding in both tables. For JMPHigh___M10 it
            // is 145 / 229, about 0.633. Times 124 at index 0 that is about 78.5, against an entry
            // of 79.
            const double scale = double(v[100]) / oldest[100];
            for (int i = 0; i <= 100; ++i)
                EXPECT_LE(std::abs(v[i] - scale * oldest[i]), 2.0) << event << age << " at " << i;
            if (!younger.empty()) {
                // Below the younger class only where the implement gets heavier.
                const std::string pair = std::string(event) + " " + youngerAge + "-" + age;
                const bool below = pair == "THRDiscus_ 15-16" || pair == "THRDiscus_ 17-19" ||
                                   pair == "THRJavelin 15-16" || pair == "THRHammer_ 15-16" || pair == "THRShotput 17-19";
                for (int i = 0; i <= 100; ++i)
                    EXPECT_EQ(v[i] < younger[i], below) << pair << " at " << i;
            }
            // Updated only for classes that have a table, so after a skipped age the next class is
            // compared with the last one that exists.
            younger = v;
            youngerAge = age;
        }
    }
}

TEST(Ape2010BoysField, StatedEntriesAndSteps)
{
    // The rows were picked around the spots where the shape changes: the flat pairs at the start
    // of a high jump, and the entries on either side of the join at 90. In THRShotputM10, for
    // example, the steps go 11, 11, 32, 31.
    const struct {
        const char* item;
        std::vector<std::pair<int, int>> entries;
    } cases[] = {
        {"JMPHigh___M10", {{0, 79}, {1, 79}, {2, 80}, {3, 80}, {99, 144}, {100, 145}}},
        {"THRShotputM10", {{88, 1114}, {89, 1125}, {90, 1136}, {91, 1168}, {92, 1199}}},
        {"JMPLong___M19", {{88, 720}, {89, 722}, {90, 724}, {91, 732}, {92, 741}, {100, 805}}},
        {"JMPHigh___M11", {{88, 146}, {89, 147}, {90, 147}, {91, 148}}},
    };
    for (const auto& c : cases)
        for (const auto& [index, value] : c.entries)
            EXPECT_EQ(Ape2010TablePerf(S(c.item), index), value) << c.item << " at " << index;
    // The first and last wide steps stated for the throws.
    const struct {
        const char* item;
        int first, last;
    } steps[] = {{"THRShotputM10", 32, 22}, {"THRShotputM19", 48, 33}, {"THRDiscus_M19", 162, 113},
                 {"THRJavelinM19", 139, 90}, {"THRHammer_M19", 263, 204}};
    for (const auto& c : steps) {
        const std::vector<int> v = entries(c.item);
        // These are the first and the last of the wide steps above 90. The shares checked in the
        // first test of this suite follow from them, such as 204 / 263, about 0.78, for
        // THRHammer_M19.
        EXPECT_EQ(v[91] - v[90], c.first) << c.item;
        EXPECT_EQ(v[100] - v[99], c.last) << c.item;
    }
}

// The boys' track tables of ages 6 to 15: each class one curve scaled to its top entry, steps that shrink,
// whole tenths where the event holds them and the relays' change from tenths to hundredths at one minute.
TEST(Ape2010BoysYoungTrack, ClassesShareOneCurveAndStepsShrink)
{
    // Names the group of tables that share one curve shape, from the event part of the code. The
    // order of the tests matters: the hurdles over 150, 200 and 300 belong with the 100 m group
    // and must be caught before the general HDL test, which would otherwise claim them. An event
    // that no test catches forms a class of its own.
    auto classOf = [](const std::string& item) -> std::string {
        const std::string e = item.substr(0, 10);
        if (e == "SHD____100" || e.rfind("REL", 0) == 0 || e == "HDL____150" || e == "HDL____200" || e == "HDL____300")
            return "100";
        if (e == "LOD___1200" || e == "SHD____150")
            return "1200";
        if (e.rfind("HDL", 0) == 0)
            return "hurdles";
        if (e.rfind("WLK", 0) == 0)
            return "walks";
        return e;
    };
    std::map<std::string, std::vector<std::string>> classes;
    for (const Bounds& b : kAllItems) {
        const std::string item = b.item;
        // Position 10 is the class letter and the rest from 11 on is the age, which stoi reads as
        // decimal, so "06" gives 6. Jumps and throws are left out because the field tests above
        // cover them.
        if (item[10] == 'M' && std::stoi(item.substr(11)) <= 15 && item.rfind("JMP", 0) != 0 && item.rfind("THR", 0) != 0)
            classes[classOf(item)].push_back(item);
    }
    EXPECT_EQ(classes.size(), 12u);
    // For each relay, the last index at which the time is still a minute or more, and the entry
    // right after it. In REL4X100__M10 the entry at 63 is at least 6000 and the one at 64 is 5998,
    // the first that need not be a whole tenth.
    const std::map<std::string, std::pair<int, int>> tenthsToHundredths = {
        {"REL4X80___M08", {35, 5952}}, {"REL4X80___M09", {32, 5945}}, {"REL4X100__M10", {63, 5998}},
        {"REL4X100__M11", {57, 5978}}, {"REL4X100__M12", {52, 5956}}, {"REL4X100__M13", {47, 5948}},
    };
    int tables = 0;
    for (const auto& [name, items] : classes) {
        for (const std::string& a : items) {
            const std::vector<int> va = entries(a);
            ++tables;
            for (const std::string& b : items) {
                const std::vector<int> vb = entries(b);
                for (int i = 0; i <= 100; ++i) {
                    // Dividing each entry by the top entry of its own table removes the scale, so
                    // what remains is the shape of the curve. Two tables of a class must agree in
                    // shape to 0.16 % at each index. Pairs are tried in both orders and each table
                    // also against itself, which gives 1 and cannot fail.
                    const double share = (double(va[i]) / va[100]) / (double(vb[i]) / vb[100]);
                    EXPECT_LE(std::abs(share - 1), 0.0016) << a << " against " << b << " at " << i;
                }
            }
            SCOPED_TRACE(a);
            const std::string group = a.substr(0, 3);
            const bool tenths = group == "LOD" || group == "STP" || group == "WLK";
            const auto relay = tenthsToHundredths.find(a);
            for (int i = 0; i <= 100; ++i) {
                if (tenths) {
                    EXPECT_EQ(va[i] % 10, 0) << i;
                } else if (relay != tenthsToHundredths.end()) {
                    // From one minute up these relays hold whole tenths. Below 6000 any hundredth
                    // is allowed.
                    EXPECT_TRUE(va[i] % 10 == 0 || va[i] < 6000) << i;
                }
            }
            if (relay != tenthsToHundredths.end()) {
                EXPECT_GE(va[relay->second.first], 6000);
                EXPECT_EQ(va[relay->second.first + 1], relay->second.second);
            }
            for (int i = 0; i + 2 <= 100; ++i) {
                // By how much a step is larger than the step before it. Zero or less means that
                // the steps shrink or stay equal.
                const int grown = (va[i + 1] - va[i + 2]) - (va[i] - va[i + 1]);
                // Rounding can make a step look larger than the one before it by up to one unit of
                // the table, and that much is accepted. The unit is 10 where entries are whole
                // tenths, otherwise 1. For a relay that changes its unit, the middle of the three
                // entries decides which one applies.
                const int unit = (tenths || (relay != tenthsToHundredths.end() && va[i + 1] >= 6000)) ? 10 : 1;
                // This table steps from whole tenths at index 57 to 5978 at 58. One step is
                // therefore measured between two different roundings, and it gets a slightly wider
                // allowance of 12.
                const bool leap = a == "REL4X100__M11" && i + 1 == 57;
                EXPECT_LE(grown, leap ? 12 : unit) << i;
                if (group == "WLK") {
                    // Walks get no rounding allowance: each step must be strictly smaller than the
                    // last.
                    EXPECT_LT(grown, 0) << i;
                }
            }
            if (group == "WLK") {
                EXPECT_NEAR(double(va[0] - va[1]) / va[0], 0.053, 0.0005);
            }
        }
    }
    EXPECT_EQ(tables, 58);
    const struct {
        const char* item;
        int first, last;  // the steps from 0 to 1 and from 99 to 100
    } steps[] = {{"SHD_____60M06", 23, 1}, {"STP___1500M15", 3720, 110}};
    for (const auto& c : steps) {
        const std::vector<int> v = entries(c.item);
        EXPECT_EQ(v[0] - v[1], c.first) << c.item;
        EXPECT_EQ(v[99] - v[100], c.last) << c.item;
    }
    // A relay outside the list of unit changes. 10068 is above one minute and still not a whole
    // tenth, so the class of 14 must not be given the tenths rule of the younger relays.
    EXPECT_EQ(entries("REL4X100__M14")[1], 10068);
    EXPECT_EQ(entries("SHD____400M14")[1], 14056);
}

// The boys' track tables of ages 16 to 19: one curve per event scaled from age to age, steps that shrink,
// and the stated relations between the relays and between the 110 m hurdles.
TEST(Ape2010BoysOlderTrack, AgesAreOneCurveScaledAndRelaysKeepTheirDistances)
{
    std::map<std::string, std::vector<std::string>> events;
    for (const Bounds& b : kAllItems) {
        const std::string item = b.item;
        const int age = std::stoi(item.substr(11));
        if (item[10] == 'M' && age >= 16 && item.rfind("JMP", 0) != 0 && item.rfind("THR", 0) != 0)
            events[item.substr(0, 10)].push_back(item);
    }
    int tables = 0;
    for (const auto& [event, items] : events) {
        for (const std::string& a : items) {
            ++tables;
            const std::vector<int> va = entries(a);
            // The unit is found from the entries themselves and not from the event name. If one
            // entry of a long race stopped being a whole tenth, the unit would fall to 1 and the
            // limits below would become ten times tighter for that table.
            const bool tenths = std::all_of(va.begin(), va.end(), [](int v) { return v % 10 == 0; });
            const int unit = tenths ? 10 : 1;
            for (int i = 0; i + 2 <= 100; ++i)
                EXPECT_LE((va[i + 1] - va[i + 2]) - (va[i] - va[i + 1]), unit) << a << " at " << i;
            for (const std::string& b : items) {
                // The codes in a group differ only in their age digits, so this order test keeps
                // each pair once and leaves out a table paired with itself.
                if (a >= b)
                    continue;
                // One factor for the pair: off it by about one unit, or by what the given entries at 0, 50 and
                // 100 are off it already (the walks' given entries differ from one factor by several tenths).
                const std::vector<int> vb = entries(b);
                double num = 0, den = 0;
                for (int i = 0; i <= 100; ++i) {
                    num += double(va[i]) * vb[i];
                    den += double(vb[i]) * vb[i];
                }
                // The least-squares factor: the sum of a * b over the sum of b * b makes the
                // squared differences between a and factor * b as small as possible. It uses all
                // 101 entries, so rounding in a single one hardly moves it. The large times at the
                // low indexes weigh the most.
                const double factor = num / den;
                double given = 0;
                for (int i : {0, 50, 100})
                    given = std::max(given, std::abs(va[i] - factor * vb[i]));
                for (int i = 0; i <= 100; ++i)
                    EXPECT_LE(std::abs(va[i] - factor * vb[i]), std::max(1.5 * unit, given + unit)) << a << " / " << b << " at " << i;
            }
        }
    }
    EXPECT_EQ(tables, 52);
    // Checks at each index by how many percent a lies above b, with lo included and hi excluded.
    // Negative limits mean that a is the faster of the two.
    auto percentAbove = [](const char* a, const char* b, double lo, double hi) {
        const std::vector<int> va = entries(a), vb = entries(b);
        for (int i = 0; i <= 100; ++i) {
            const double p = 100.0 * (double(va[i]) / vb[i] - 1);
            EXPECT_GE(p, lo) << a << " / " << b << " at " << i;
            EXPECT_LT(p, hi) << a << " / " << b << " at " << i;
        }
    };
    for (const char* age : {"16", "17", "19"}) {
        const std::string medley = std::string("REL842_2X1M") + age;
        // The top rows of kAllItems for age 16 show the relation at index 0: 44200 against 45200
        // is about -2.21 %, and 60260 against 45200 about 33.32 %. The temporary strings behind
        // c_str() live until the call returns, which is long enough because nothing keeps the
        // pointers.
        percentAbove((std::string("REL84224X1M") + age).c_str(), medley.c_str(), -2.35, -2.15);
        percentAbove((std::string("REL8_4_2X2M") + age).c_str(), medley.c_str(), 33.25, 33.35);
    }
    percentAbove("HDL____110M19", "HDL____110M17", 3.05, 3.35);
    // The limits are negative because the class of 19 is very slightly faster than the class of
    // 16: 5610 against 5618 at index 0 is about -0.14 %.
    percentAbove("HDL____110M19", "HDL____110M16", -0.215, -0.065);
    const std::vector<int> w16 = entries("WLK__10000M16"), w17 = entries("WLK__10000M17"), w19 = entries("WLK__10000M19");
    for (int i = 0; i <= 100; ++i) {
        // The tolerance is half a unit of the fourth decimal, so the ratio has to round to the
        // stated factor at each index. At index 0 it is 7087090 / 6279750, about 1.12856.
        EXPECT_NEAR(double(w16[i]) / w19[i], 1.1286, 0.00005) << i;
        EXPECT_NEAR(double(w17[i]) / w19[i], 1.0645, 0.00005) << i;
    }
    const struct {
        const char* item;
        std::vector<std::pair<int, int>> entries;
    } stated[] = {
        {"SHD____100M19", {{0, 2447}, {1, 2410}, {99, 1013}, {100, 1011}}},
        {"LOD___1500M16", {{0, 71990}, {1, 70600}, {99, 22930}, {100, 22870}}},
        {"WLK__10000M16", {{0, 7087090}, {1, 6711370}, {99, 288410}, {100, 286060}}},
        {"STP___3000M19", {{0, 1874000}, {1, 1761400}, {30, 364870}, {31, 348250}, {99, 49090}, {100, 48630}}},
    };
    for (const auto& c : stated)
        for (const auto& [index, value] : c.entries)
            EXPECT_EQ(Ape2010TablePerf(S(c.item), index), value) << c.item << " at " << index;
}

TEST(Ape2010Tables, CodesOutsideTheFamilyFindNothing)
{
    // Lookup is by the exact code. The cases are an age without tables, another class letter,
    // lower case, a trailing space, an extra character, an age beyond the family and an empty
    // code. None of them may be trimmed or folded into a match.
    for (const char* item : {"SHD____100M18", "SHD____100T19", "shd____100m19", "SHD____100M19 ", "SHD____100M19X",
                             "JMPHigh___F25", ""}) {
        EXPECT_EQ(Ape2010TablePerf(S(item), 50), 0) << item;
        // The outputs start at values other than 0, so a failed lookup that left them alone would
        // give a sum of 21. Callers can count on zeros and not on their old contents.
        int low = 5, middle = 7, top = 9;
        EXPECT_FALSE(Ape2010TableBounds(S(item), low, middle, top)) << item;
        EXPECT_EQ(low + middle + top, 0) << item;
    }
}

TEST(Ape2010Tables, ImplementTexts)
{
    // The texts do not depend on a table being there: THRTrbJavlF08 and THRShotputM25 have one
    // although neither code is in kAllItems. The reverse also holds, since JMPLong___F14 has a
    // table and no text.
    const struct {
        const char* item;
        const char* spec;
    } cases[] = {
        {"HDL_____80F14", "76.2cm"}, {"HDL____200F13", "68cm"},   {"HDL____100M15", "84cm"},
        {"JMPLong___F14", ""},       {"THRShotputF09", ""},       {"THRTrbJavlF08", "300g"},
        {"THRTrbJavlT08", "300g"},   {"THRTrbJavlM11", "400g"},   {"THRShotputM25", "7.26kg"},
        {"HDL____300F14", "76.2cm"}, {"HDL_____80M13", "76.2cm"}, {"HDL____110M19", "99.5cm"},
        {"HDL____400M19", "91.4cm"}, {"STP___3000M19", "91.4cm"}, {"THRShotputF10", "2kg"},
        {"THRJavelinM19", "800g"},   {"JMPTrippleM15", "9m"},     {"JMPTrippleF15", "7m"},
        {"THRHammer_F14", "3kg"},    {"SHD____100F10", ""},       {"", ""},
    };
    for (const auto& c : cases) {
        // The old text shows that the call overwrites its output even when it has nothing to give:
        // a code without a text must leave the string empty and return false.
        QString spec = S("old");
        EXPECT_EQ(Ape2010ItemSpec(S(c.item), spec), *c.spec != 0) << c.item;
        EXPECT_EQ(spec, S(c.spec)) << c.item;
    }
}

// Sets up what scoring through the core needs and undoes it in reverse order: the globals are
// created before the family is registered and freed after it is replaced by an empty one. The
// members are built before SetUp and destroyed after TearDown, so the temporary settings and
// scripted dialogs cover both.
class Ape2010Scoring : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZRegisterApe2010();
    }
    void TearDown() override
    {
        // Registering an empty family takes the tables out of the registry again, so a later test
        // in the same process does not find them there by accident.
        ZRegisterScoreTableFamily(TScoreTableFamily::Ape2010, {});
        ZFreeAppGlobals();
    }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

TEST_F(Ape2010Scoring, ScoreSet21ScoresEveryTable)
{
    for (const Bounds& b : kAllItems)
        EXPECT_TRUE(ZItemIsDefined(21, S(b.item))) << b.item;
    EXPECT_FALSE(ZItemIsDefined(21, S("SHD____100M18")));
    const struct {
        const char* item;
        const char* performance;
        int points;
    } cases[] = {
        {"SHD____100M19", "10.11", 1000},
        {"JMPHigh___F10", "1.34", 1000},
        {"THRHammer_F19", "68.67", 1000},
    };
    // Each performance equals the top entry of its table, so index 100 is worth 1000 points, or
    // ten points per index.
    for (const auto& c : cases)
        EXPECT_EQ(ZPerfToScore(21, S(c.item), S(c.performance), true, 0, true), c.points) << c.item;
    QString spec;
    ZItemSpec(21, S("HDL____110M19"), spec);
    EXPECT_EQ(spec, S("99.5cm"));
    // The scoring core reads the bounds the dispatcher holds, through the registry and the table it finds.
    int low = 0, middle = 0, top = 0;
    EXPECT_TRUE(ZScoreTableBounds(TScoreTableFamily::Ape2010, S("WLK___3000F14"), low, middle, top));
    EXPECT_EQ(low, 38324761);
    const TScoreTableEntry* walk = nullptr;
    // Fatal, like the check after it, because the entry is read through this pointer straight
    // away.
    ASSERT_TRUE(ZScoreTableFind(TScoreTableFamily::Ape2010, S("WLK___3000F14"), walk));
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->low, 38324761);
    // The difference of one between the bound and the table's first entry has to survive the way
    // through the registry. Neither value may be worked out from the other.
    EXPECT_EQ(walk->perfAt(0), 38324762);
    // Scoring valid performances must not raise a message box.
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Ape2010Scoring, AHeightBelowAFlatStartIsReportedAndScoresNothing)
{
    // The girls' high jump of 10 holds 74 cm at indexes 0 and 1: the line through them divides by zero.
    ASSERT_EQ(Ape2010TablePerf(S("JMPHigh___F10"), 0), 74);
    ASSERT_EQ(Ape2010TablePerf(S("JMPHigh___F10"), 1), 74);
    // The box has to be announced before the call that raises it. Its text is compared as a whole,
    // including the score set, the code and the performance, so a change to the wording of the
    // report must be repeated here.
    dialogs.expectErrorBox(77777, S("Could not calculate score:\rFloating point division by zero\r\r21 - JMPHigh___F10 - "
                                    "0.70 - Elec - 0 - round"));
    EXPECT_EQ(ZPerfToScore(21, S("JMPHigh___F10"), S("0.70"), true, 0, true), 0);
    // Confirms that the announced box really appeared. The score of 0 alone would not tell a
    // reported failure from a silent one.
    EXPECT_TRUE(dialogs.allUsed());
    // On the flat start and above it the table scores as usual.
    EXPECT_EQ(ZPerfToScore(21, S("JMPHigh___F10"), S("0.75"), true, 0, true), 30);
    EXPECT_EQ(ZPerfToScore(21, S("JMPHigh___F10"), S("0.76"), true, 0, true), 60);
}

}  // namespace

// The 2016 age-group tables (score sets 29, "ASA 2016", and 31, "Tolbek 2016A"): every table's bounds and
// range, the stated entries and shapes, the javelin and hurdle aliases, the implement texts, and scoring
// through the scoring core.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreGlobals.h"
#include "Ape2016GirlsField.h"
#include "Ape2016GirlsTrack.h"
#include "scoretables/ape2010/Ape2010PerfToScore.h"
#include "scoretables/ape2012/Ape2012PerfToScore.h"
#include "scoretables/ape2016/Ape2016PerfToScore.h"
#include "scoretables/ape2020/Ape2020PerfToScore.h"
#include "scoretables/ape2024/APE2024PerfToScore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// The item codes in this file are plain ASCII literals, so the Latin-1 conversion keeps one
// character per byte. The position tests further down rely on that: characters 0 to 9 name the
// event, character 10 is the gender, and the age starts at 11.
const QString S(const char* text) { return QString::fromLatin1(text); }

// Reads one 2016 table through the dispatcher into 101 values, so that position i holds the entry
// at index i. A code the family does not know answers 0 at each index asked in the dispatcher
// tests below, so a mistyped code gives a vector of zeros, and the ratio helpers would then divide
// by 0. Callers therefore pass codes of existing tables only.
std::vector<int> entries(const char* item)
{
    std::vector<int> values;
    for (int i = 0; i <= 100; ++i)
        values.push_back(Ape2016TablePerf(S(item), i));
    return values;
}

// Same layout as entries(), read from the 2020 family, so the two vectors can be compared whole
// with one EXPECT_EQ. The code may differ on the two sides: JMPHigh___M17 of 2016 is compared with
// JMPHigh___M19 of 2020.
std::vector<int> entries2020(const char* item)
{
    std::vector<int> values;
    for (int i = 0; i <= 100; ++i)
        values.push_back(Ape2020TablePerf(S(item), i));
    return values;
}

// Splits the codes by direction. Jumps and throws hold centimetres that rise with the index; every
// other prefix in the list (SHD, HDL, LOD, REL, STP, WLK) holds hundredths of a second that fall.
// A new field prefix has to be added here, or the strictness test would expect its table to fall.
bool isField(const QString& item)
{
    return item.startsWith(QLatin1String("JMP")) || item.startsWith(QLatin1String("THR"));
}

// One row per table. Field rows rise from low to top (JMPHigh___F10: 81, 111, 144 cm), track rows
// fall (SHD_____60F06: 1580, 1001, 768, that is 15.80 s down to 7.68 s). So low is the weakest
// performance, not always the smallest number.
struct Bounds {
    const char* item;
    int low, middle, top;  // the entries at the indexes 0, 50 and 100
};

// Every item code with a table of its own, with its entries at 0, 50 and 100.
constexpr Bounds kAllItems[] = {
    {"JMPHigh___F10", 81, 111, 144},
    {"JMPLong___F10", 253, 345, 447},
    {"THRShotputF10", 80, 329, 1125},
    {"JMPHigh___F11", 89, 122, 157},
    {"JMPLong___F11", 281, 383, 497},
    {"THRShotputF11", 90, 370, 1263},
    {"JMPHigh___F12", 95, 130, 168},
    {"JMPLong___F12", 302, 413, 536},
    {"THRDiscus_F12", 544, 1893, 5580},
    {"THRHammer_F12", 289, 1491, 6212},
    {"THRJavelinF12", 494, 1426, 3572},
    {"THRShotputF12", 102, 420, 1434},
    {"JMPHigh___F13", 98, 135, 174},
    {"JMPLong___F13", 319, 436, 565},
    {"THRDiscus_F13", 547, 1906, 5619},
    {"THRHammer_F13", 280, 1456, 6081},
    {"THRJavelinF13", 603, 1740, 4358},
    {"THRShotputF13", 107, 441, 1505},
    {"JMPHigh___F14", 104, 142, 183},
    {"JMPLong___F14", 332, 453, 587},
    {"THRDiscus_F14", 465, 1618, 4770},
    {"THRHammer_F14", 283, 1470, 6138},
    {"THRJavelinF14", 747, 2155, 5400},
    {"THRShotputF14", 117, 482, 1648},
    {"JMPHigh___F15", 106, 144, 186},
    {"JMPLong___F15", 342, 467, 605},
    {"JMPPole___F15", 219, 300, 391},
    {"JMPTrippleF15", 695, 949, 1223},
    {"THRDiscus_F15", 479, 1669, 4920},
    {"THRHammer_F15", 285, 1485, 6200},
    {"THRJavelinF15", 762, 2198, 5507},
    {"THRShotputF15", 121, 498, 1700},
    {"JMPHigh___F16", 107, 147, 190},
    {"JMPLong___F16", 351, 479, 621},
    {"JMPPole___F16", 224, 306, 399},
    {"JMPTrippleF16", 715, 976, 1258},
    {"THRDiscus_F16", 494, 1719, 5068},
    {"THRHammer_F16", 289, 1501, 6267},
    {"THRJavelinF16", 776, 2240, 5611},
    {"THRShotputF16", 124, 513, 1751},
    {"JMPHigh___F17", 109, 148, 192},
    {"JMPLong___F17", 359, 490, 635},
    {"JMPPole___F17", 228, 312, 407},
    {"JMPTrippleF17", 732, 1000, 1288},
    {"THRDiscus_F17", 508, 1769, 5214},
    {"THRHammer_F17", 292, 1518, 6339},
    {"THRJavelinF17", 790, 2279, 5710},
    {"THRShotputF17", 128, 527, 1801},
    {"JMPHigh___F19", 111, 152, 196},
    {"JMPLong___F19", 372, 509, 659},
    {"JMPPole___F19", 236, 322, 420},
    {"JMPTrippleF19", 760, 1038, 1338},
    {"THRDiscus_F19", 536, 1866, 5502},
    {"THRHammer_F19", 285, 1485, 6200},
    {"THRJavelinF19", 890, 2568, 6433},
    {"THRShotputF19", 117, 482, 1648},
    {"SHD_____60F06", 1580, 1001, 768},
    {"SHD_____80F06", 2266, 1399, 1057},
    {"SHD_____60F07", 1552, 984, 755},
    {"SHD_____80F07", 2227, 1375, 1039},
    {"SHD_____60F08", 1529, 969, 743},
    {"SHD_____80F08", 2190, 1352, 1022},
    {"REL4X80___F09", 8377, 5030, 3739},
    {"SHD_____60F09", 1505, 954, 731},
    {"SHD_____80F09", 2159, 1333, 1007},
    {"HDL_____70F10", 4630, 1915, 1146},
    {"LOD___1200F10", 67166, 34767, 23706},
    {"REL4X100__F10", 11680, 7014, 5214},
    {"SHD____100F10", 2983, 1707, 1234},
    {"SHD_____80F10", 2128, 1314, 993},
    {"HDL_____70F11", 4472, 1849, 1107},
    {"LOD___1200F11", 64673, 33476, 22826},
    {"REL4X100__F11", 11573, 6949, 5166},
    {"SHD____100F11", 2946, 1686, 1218},
    {"SHD_____80F11", 2101, 1298, 980},
    {"HDL____150F12", 9528, 3694, 2130},
    {"HDL_____75F12", 4472, 1849, 1107},
    {"LOD___1200F12", 63019, 32620, 22242},
    {"REL4X100__F12", 11472, 6889, 5121},
    {"SHD____100F12", 2911, 1666, 1204},
    {"SHD____150F12", 4367, 2499, 1806},
    {"WLK___1500F12", 1997697, 177829, 43562},
    {"HDL____200F13", 12630, 4898, 2823},
    {"HDL_____75F13", 4532, 1874, 1122},
    {"LOD___1500F13", 78776, 40777, 27804},
    {"LOD____800F13", 38187, 19767, 13478},
    {"REL4X100__F13", 11375, 6831, 5078},
    {"SHD____100F13", 2884, 1650, 1193},
    {"SHD____200F13", 6660, 3615, 2534},
    {"WLK___1500F13", 1990923, 177226, 43414},
    {"HDL____300F14", 18671, 7240, 4173},
    {"HDL_____90F14", 5230, 2163, 1294},
    {"LOD___1500F14", 70519, 36503, 24890},
    {"LOD___3000F14", 307096, 103191, 54729},
    {"LOD____800F14", 34573, 17896, 12203},
    {"REL4X100__F14", 10324, 6199, 4608},
    {"SHD____100F14", 2787, 1595, 1153},
    {"SHD____200F14", 6220, 3376, 2366},
    {"SHD____400F14", 15670, 7900, 5310},
    {"WLK___5000F14", 6309205, 561626, 137579},
    {"HDL____300F15", 18510, 7177, 4137},
    {"HDL_____90F15", 5114, 2115, 1266},
    {"LOD___1500F15", 69965, 36216, 24694},
    {"LOD___3000F15", 304684, 102381, 54300},
    {"LOD____800F15", 34394, 17803, 12139},
    {"REL4X100__F15", 10238, 6148, 4570},
    {"SHD____100F15", 2764, 1581, 1143},
    {"SHD____200F15", 6170, 3349, 2347},
    {"SHD____400F15", 15680, 7918, 5321},
    {"WLK___5000F15", 6289408, 559864, 137147},
    {"HDL____100F16", 5418, 2240, 1341},
    {"HDL____400F16", 25579, 9918, 5717},
    {"LOD___1500F16", 69600, 36027, 24565},
    {"LOD___3000F16", 303087, 101844, 54015},
    {"LOD____800F16", 34273, 17741, 12097},
    {"REL4X100__F16", 10158, 6100, 4534},
    {"SHD____100F16", 2743, 1570, 1135},
    {"SHD____200F16", 6120, 3322, 2328},
    {"SHD____400F16", 15430, 7780, 5230},
    {"WLK___5000F16", 6270434, 558175, 136734},
    {"HDL____100F17", 5339, 2208, 1321},
    {"HDL____400F17", 25397, 9848, 5677},
    {"LOD___1500F17", 69356, 35901, 24479},
    {"LOD___3000F17", 302027, 101488, 53826},
    {"LOD____800F17", 34193, 17699, 12068},
    {"REL4X100__F17", 10083, 6055, 4501},
    {"SHD____100F17", 2722, 1558, 1126},
    {"SHD____200F17", 6075, 3297, 2311},
    {"SHD____400F17", 15441, 7797, 5240},
    {"WLK___5000F17", 6252284, 556559, 136338},
    {"HDL____100F19", 5403, 2234, 1337},
    {"HDL____400F19", 25087, 9728, 5607},
    {"LOD__10000F19", 2863934, 535168, 188327},
    {"LOD___1500F19", 69088, 35762, 24385},
    {"LOD___3000F19", 300860, 101096, 53618},
    {"LOD___5000F19", 508278, 170793, 90583},
    {"LOD____800F19", 34142, 17673, 12050},
    {"REL4X100__F19", 9950, 5975, 4442},
    {"REL4X400__F19", 48581, 29172, 21685},
    {"REL4_3_2_1F19", 28876, 17340, 12890},
    {"SHD____100F19", 2683, 1535, 1110},
    {"SHD____200F19", 5990, 3251, 2279},
    {"SHD____400F19", 15224, 7687, 5167},
    {"STP___3000F19", 354864, 112284, 57506},
    {"WLK__10000F19", 13271260, 1181367, 289394},
    {"JMPHigh___M10", 87, 119, 153},
    {"JMPLong___M10", 273, 373, 482},
    {"THRShotputM10", 370, 681, 1193},
    {"JMPHigh___M11", 92, 126, 162},
    {"JMPLong___M11", 301, 411, 531},
    {"THRShotputM11", 430, 791, 1385},
    {"JMPHigh___M12", 97, 132, 171},
    {"JMPLong___M12", 327, 447, 578},
    {"THRDiscus_M12", 1740, 3429, 6391},
    {"THRHammer_M12", 1081, 2983, 7572},
    {"THRJavelinM12", 1880, 2928, 4396},
    {"THRShotputM12", 507, 933, 1635},
    {"JMPHigh___M13", 101, 138, 178},
    {"JMPLong___M13", 353, 482, 624},
    {"JMPPole___M13", 264, 360, 470},
    {"THRDiscus_M13", 1740, 3430, 6393},
    {"THRHammer_M13", 931, 2569, 6520},
    {"THRJavelinM13", 2381, 3707, 5566},
    {"THRShotputM13", 498, 917, 1607},
    {"JMPHigh___M14", 116, 158, 204},
    {"JMPLong___M14", 400, 546, 706},
    {"JMPPole___M14", 272, 372, 485},
    {"THRDiscus_M14", 1774, 3496, 6516},
    {"THRHammer_M14", 899, 2481, 6298},
    {"THRJavelinM14", 3367, 5243, 7873},
    {"THRShotputM14", 604, 1112, 1947},
    {"JMPHigh___M15", 119, 162, 209},
    {"JMPLong___M15", 412, 562, 727},
    {"JMPPole___M15", 280, 382, 499},
    {"JMPTrippleM15", 877, 1197, 1539},
    {"THRDiscus_M15", 1806, 3560, 6635},
    {"THRHammer_M15", 929, 2562, 6503},
    {"THRJavelinM15", 3446, 5365, 8056},
    {"THRShotputM15", 609, 1121, 1964},
    {"JMPHigh___M16", 122, 166, 214},
    {"JMPLong___M16", 422, 577, 746},
    {"JMPPole___M16", 287, 392, 511},
    {"JMPTrippleM16", 895, 1222, 1572},
    {"THRDiscus_M16", 1732, 3413, 6362},
    {"THRHammer_M16", 1106, 3051, 7744},
    {"THRJavelinM16", 3213, 5003, 7512},
    {"THRShotputM16", 632, 1163, 2037},
    {"JMPHigh___M17", 124, 169, 219},
    {"JMPLong___M17", 432, 590, 763},
    {"JMPPole___M17", 293, 400, 522},
    {"JMPTrippleM17", 912, 1245, 1601},
    {"THRDiscus_M17", 1762, 3473, 6474},
    {"THRHammer_M17", 1113, 3070, 7792},
    {"THRJavelinM17", 3425, 5334, 8009},
    {"THRShotputM17", 636, 1171, 2051},
    {"JMPHigh___M19", 128, 175, 226},
    {"JMPLong___M19", 447, 611, 790},
    {"JMPPole___M19", 303, 414, 540},
    {"JMPTrippleM19", 940, 1283, 1650},
    {"THRDiscus_M19", 1743, 3435, 6403},
    {"THRHammer_M19", 1112, 3067, 7784},
    {"THRJavelinM19", 3423, 5330, 8002},
    {"THRShotputM19", 637, 1173, 2054},
    {"SHD_____60M06", 1860, 1274, 1022},
    {"SHD_____80M06", 2223, 1483, 1179},
    {"SHD_____60M07", 1770, 1212, 973},
    {"SHD_____80M07", 2117, 1412, 1122},
    {"SHD_____60M08", 1690, 1158, 929},
    {"SHD_____80M08", 2020, 1348, 1071},
    {"REL4X80___M09", 9120, 5470, 4070},
    {"SHD_____60M09", 1618, 1108, 889},
    {"SHD_____80M09", 1933, 1290, 1025},
    {"HDL_____75M10", 3548, 1748, 1158},
    {"LOD___1200M10", 44350, 28103, 21555},
    {"REL4X100__M10", 11279, 6773, 5035},
    {"SHD____100M10", 2360, 1535, 1202},
    {"SHD_____80M10", 1856, 1239, 984},
    {"HDL_____75M11", 3462, 1705, 1130},
    {"LOD___1200M11", 43168, 27354, 20980},
    {"REL4X100__M11", 10832, 6505, 4835},
    {"SHD____100M11", 2277, 1480, 1159},
    {"SHD_____80M11", 1790, 1195, 949},
    {"HDL____150M12", 4087, 2657, 2069},
    {"HDL_____75M12", 3462, 1705, 1130},
    {"LOD___1200M12", 42227, 26758, 20523},
    {"REL4X100__M12", 10515, 6314, 4693},
    {"SHD____100M12", 2202, 1432, 1121},
    {"SHD____150M12", 3461, 2193, 1693},
    {"WLK___1500M12", 525723, 110194, 44417},
    {"HDL____200M13", 5262, 3422, 2664},
    {"HDL_____80M13", 3410, 1680, 1113},
    {"LOD___1500M13", 60767, 34772, 25133},
    {"LOD___3000M13", 162452, 78084, 50997},
    {"LOD____800M13", 20515, 14807, 12250},
    {"REL4X100__M13", 10328, 6202, 4610},
    {"SHD____100M13", 2143, 1394, 1091},
    {"SHD____200M13", 4887, 3018, 2296},
    {"WLK___1500M13", 513277, 107586, 43365},
    {"HDL____100M14", 3496, 1722, 1141},
    {"HDL____300M14", 7247, 4712, 3669},
    {"LOD___1500M14", 56211, 32164, 23248},
    {"LOD___3000M14", 160694, 77239, 50445},
    {"LOD____800M14", 18631, 13447, 11125},
    {"REL4X100__M14", 9231, 5543, 4121},
    {"SHD____100M14", 2088, 1358, 1063},
    {"SHD____200M14", 4535, 2801, 2130},
    {"SHD____400M14", 10788, 6331, 4644},
    {"WLK___3000M14", 996007, 208768, 84150},
    {"HDL____100M15", 3860, 1902, 1260},
    {"HDL____300M15", 7280, 4733, 3685},
    {"LOD___1500M15", 55609, 31820, 22999},
    {"LOD___3000M15", 158972, 76411, 49904},
    {"LOD____800M15", 18431, 13303, 11005},
    {"REL4X100__M15", 9175, 5510, 4096},
    {"SHD____100M15", 2069, 1345, 1053},
    {"SHD____200M15", 4492, 2774, 2110},
    {"SHD____400M15", 10670, 6260, 4590},
    {"STP___1500M15", 92796, 41454, 25945},
    {"WLK___5000M15", 1623503, 340295, 137165},
    {"HDL____110M16", 4140, 2039, 1351},
    {"HDL____400M16", 9975, 6486, 5050},
    {"LOD___1500M16", 55020, 31483, 22756},
    {"LOD___3000M16", 157285, 75600, 49375},
    {"LOD____800M16", 18237, 13163, 10890},
    {"REL4X100__M16", 9122, 5477, 4072},
    {"REL4_3_2_1M16", 22450, 14598, 11365},
    {"SHD____100M16", 2050, 1333, 1044},
    {"SHD____200M16", 4451, 2749, 2091},
    {"SHD____400M16", 10588, 6214, 4558},
    {"STP___2000M16", 123299, 55080, 34474},
    {"WLK__10000M16", 3282297, 687987, 277311},
    {"HDL____110M17", 4097, 2018, 1337},
    {"HDL____400M17", 9888, 6429, 5006},
    {"LOD___1500M17", 54443, 31153, 22518},
    {"LOD___3000M17", 155638, 74808, 48858},
    {"LOD____800M17", 18045, 13024, 10775},
    {"REL4X100__M17", 9068, 5445, 4048},
    {"REL4_3_2_1M17", 22351, 14533, 11315},
    {"SHD____100M17", 2033, 1322, 1035},
    {"SHD____200M17", 4414, 2726, 2073},
    {"SHD____400M17", 10502, 6163, 4521},
    {"STP___2000M17", 121604, 54323, 34000},
    {"WLK__10000M17", 3196996, 670107, 270104},
    {"HDL____110M19", 4140, 2039, 1351},
    {"HDL____400M19", 9865, 6414, 4994},
    {"LOD__10000M19", 598385, 273889, 173863},
    {"LOD___1500M19", 53327, 30514, 22056},
    {"LOD___3000M19", 152451, 73276, 47857},
    {"LOD___5000M19", 280225, 128263, 81420},
    {"LOD____800M19", 17675, 12757, 10554},
    {"REL4X100__M19", 8965, 5383, 4002},
    {"REL4X400__M19", 41666, 25020, 18599},
    {"REL4_3_2_1M19", 22176, 14419, 11226},
    {"SHD____100M19", 2004, 1303, 1021},
    {"SHD____200M19", 4352, 2688, 2044},
    {"SHD____400M19", 10355, 6077, 4458},
    {"STP___3000M19", 849444, 143597, 51077},
    {"WLK__10000M19", 3026769, 634427, 255722},
    {"WLK__20000M19", 7108606, 1490002, 600584},
};

// The 2012 counterpart of entries(). It is used for whole-table comparisons, in which the 2012
// code is often another one than the 2016 code: HDL_____75M10 is compared with the 2012 family's
// HDL_____70M10.
std::vector<int> entries2012(const char* item)
{
    std::vector<int> values;
    for (int i = 0; i <= 100; ++i)
        values.push_back(Ape2012TablePerf(S(item), i));
    return values;
}

// Every table is built; a table left out would be listed here with the reason.
const QSet<QString> kNotBuilt = {};

// Lets the tests skip a table that is listed as not built while its row stays in kAllItems. With
// the set empty the answer is true for each code, so nothing is skipped at present.
bool built(const char* item) { return !kNotBuilt.contains(S(item)); }

// An item may have several rows here: THRJavelinM17 has one with every tenth index and another
// with index 8 alone. A row with an empty list checks nothing by itself; the two items listed that
// way are compared in full with the vectors below.
struct StatedRun {
    const char* item;
    std::vector<std::pair<int, int>> entries;  // index, entry
};

// Entries stated for single tables: rows at every tenth index, rows and entries given one by one.
const StatedRun kRuns[] = {
    {"THRHammer_F17", {}},
    {"SHD____400F14", {}},
    {"SHD____100F19", {{0, 2683}, {10, 2355}, {20, 2087}, {30, 1866}, {40, 1685}, {50, 1535}, {60, 1412}, {70, 1311}, {80, 1229}, {90, 1163}, {100, 1110}}},
    {"LOD___3000F19", {{0, 300860}, {10, 233194}, {20, 184090}, {30, 148015}, {40, 121210}, {50, 101096}, {60, 85879}, {70, 74302}, {80, 65475}, {90, 58764}, {100, 53618}}},
    {"WLK___5000F15", {{0, 6289408}, {10, 3574312}, {20, 2115588}, {30, 1304144}, {40, 837290}, {50, 559864}, {60, 389892}, {70, 282789}, {80, 213618}, {90, 168061}, {100, 137147}}},
    {"SHD____100M19", {{0, 2004}, {10, 1812}, {20, 1651}, {30, 1515}, {40, 1400}, {50, 1303}, {60, 1222}, {70, 1154}, {80, 1098}, {90, 1052}, {100, 1021}}},
    {"LOD___1500M19", {{0, 53327}, {10, 46807}, {20, 41471}, {30, 37090}, {40, 33484}, {50, 30514}, {60, 28070}, {70, 26065}, {80, 24431}, {90, 23115}, {100, 22056}}},
    {"STP___3000M19", {{0, 849444}, {10, 560774}, {20, 381431}, {30, 267312}, {40, 193017}, {50, 143597}, {60, 110071}, {70, 86931}, {80, 70737}, {90, 59306}, {100, 51077}}},
    {"WLK__20000M19", {{0, 7108606}, {10, 4934633}, {20, 3516660}, {30, 2572828}, {40, 1932397}, {50, 1490002}, {60, 1179457}, {70, 958479}, {80, 799628}, {90, 684855}, {100, 600584}}},
    {"JMPHigh___M10", {{0, 87}, {10, 93}, {20, 99}, {30, 105}, {40, 112}, {50, 119}, {60, 125}, {70, 132}, {80, 139}, {90, 146}, {100, 153}}},
    {"JMPLong___M17", {{0, 432}, {10, 462}, {20, 492}, {30, 524}, {40, 556}, {50, 590}, {60, 624}, {70, 658}, {80, 693}, {90, 728}, {100, 763}}},
    {"THRJavelinM17", {{0, 3425}, {10, 3766}, {20, 4127}, {30, 4509}, {40, 4912}, {50, 5334}, {60, 5775}, {70, 6233}, {80, 6707}, {90, 7195}, {100, 8009}}},
    {"SHD____100M14", {{0, 2088}, {10, 1888}, {20, 1720}, {30, 1578}, {40, 1459}, {50, 1358}, {60, 1273}, {70, 1202}, {80, 1144}, {90, 1096}, {100, 1063}}},
    {"HDL_____75M10", {{0, 3548}, {10, 3007}, {20, 2579}, {30, 2239}, {40, 1966}, {50, 1748}, {60, 1572}, {70, 1431}, {80, 1318}, {90, 1229}, {100, 1158}}},
    {"WLK___3000M14", {{0, 996007}, {10, 691406}, {20, 492729}, {30, 360486}, {40, 270754}, {50, 208768}, {60, 165257}, {70, 134295}, {80, 112038}, {90, 95957}, {100, 84150}}},
    {"REL4X100__M19", {{9, 8050}, {10, 7958}, {11, 7870}, {12, 7780}, {13, 7690}, {14, 7610}, {15, 7520}, {16, 7440}, {17, 7360}, {18, 7280}, {19, 7200}, {20, 7120}, {21, 7050}, {22, 6980}, {23, 6900}, {24, 6830}, {25, 6760}, {26, 6700}, {27, 6630}, {28, 6560}, {29, 6500}, {30, 6430}, {31, 6370}, {32, 6310}, {33, 6250}, {34, 6190}, {35, 6130}, {36, 6077}, {37, 6021}}},
    {"WLK___5000F15", {{1, 5932989}}},
    {"THRHammer_F12", {{0, 289}, {49, 1449}, {50, 1491}, {88, 4017}, {89, 4111}, {90, 4322}, {98, 5888}, {99, 6050}, {100, 6212}}},
    {"THRHammer_F15", {{35, 943}}},
    {"THRHammer_F19", {{35, 942}}},
    {"THRShotputF14", {{2, 124}}},
    {"THRShotputF19", {{2, 125}}},
    {"THRShotputM17", {{89, 1753}, {90, 1769}, {91, 1799}}},
    {"THRJavelinM17", {{8, 3696}}},
    {"SHD____100M19", {{1, 1984}, {99, 1023}}},      // first step 20, last 2
    {"WLK__20000M19", {{1, 6845706}, {99, 607947}}},  // first step 262900, last 7363
    {"JMPHigh___M10", {{0, 87}, {1, 88}, {2, 88}}},
    {"JMPHigh___M19", {{77, 202}, {78, 204}}},
    {"SHD_____60F06", {{0, 1580}, {50, 1001}, {100, 768}}},
    {"SHD____400F14", {{22, 11190}, {23, 11040}, {24, 10880}, {97, 5390}, {98, 5370}}},
    {"WLK___1500F13", {{0, 1990923}, {100, 43414}}},
    {"WLK__10000F19", {{0, 13271260}}},
};

// All 101 entries of THRHammer_F17. The list has two uses: it is the expected content of that
// table, and it is the reference curve for the other girls' hammer tables, which is why its entry
// at 50, 1518, appears as the divisor in the hammer test. The step jumps from 98 (4209 to 4307) to
// 222 (4307 to 4529) at index 90.
const std::vector<int> kHammerF17 = {292, 303, 314, 326, 338, 350, 363, 376, 390, 404, 418, 433, 449, 465, 481, 498, 516, 534, 552, 571, 591, 611, 632, 653, 676, 698, 722, 746, 770, 796, 822, 849, 876, 905, 934, 964, 994, 1026, 1058, 1091, 1125, 1160, 1196, 1233, 1271, 1310, 1349, 1390, 1431, 1474, 1518, 1563, 1608, 1655, 1703, 1753, 1803, 1854, 1907, 1961, 2016, 2072, 2130, 2188, 2249, 2310, 2373, 2437, 2502, 2569, 2637, 2706, 2777, 2849, 2923, 2998, 3075, 3153, 3232, 3313, 3396, 3480, 3566, 3653, 3742, 3832, 3924, 4017, 4112, 4209, 4307, 4529, 4749, 4968, 5183, 5394, 5600, 5798, 5988, 6169, 6339};
// All 101 entries of SHD____400F14, each a multiple of 10. Because of that grid a step can be 10
// larger than the one before it: 11190 to 11040 is 150, and 11040 to 10880 is 160. The tests on
// shrinking steps allow this table a unit of 10 for that reason.
const std::vector<int> kSprint400F14 = {15670, 15410, 15160, 14920, 14680, 14440, 14210, 13990, 13770, 13560, 13350, 13150, 12950, 12760, 12570, 12380, 12200, 12020, 11850, 11680, 11510, 11350, 11190, 11040, 10880, 10740, 10590, 10450, 10310, 10170, 10040, 9910, 9780, 9660, 9540, 9420, 9300, 9190, 9070, 8960, 8860, 8750, 8650, 8550, 8450, 8350, 8260, 8170, 8080, 7990, 7900, 7820, 7740, 7660, 7580, 7500, 7420, 7350, 7280, 7200, 7130, 7070, 7000, 6930, 6870, 6810, 6750, 6690, 6630, 6570, 6510, 6460, 6410, 6350, 6300, 6250, 6200, 6150, 6110, 6060, 6020, 5970, 5930, 5890, 5850, 5810, 5770, 5730, 5690, 5660, 5620, 5590, 5550, 5520, 5490, 5460, 5430, 5390, 5370, 5340, 5310};

// The largest distance, over the tables and every index, between a table and its own entry at 50 times the
// reference's ratio at the index, rounded.
int curveDeviation(const std::vector<std::vector<int>>& tables, const std::vector<int>& reference)
{
    // Starting at 0 means that an exact match and an empty list of tables both give 0, so a caller
    // has to pass at least one table for the result to say something. The reference's entry at 50
    // must not be 0, as it is the divisor.
    int largest = 0;
    // Worked for THRHammer_F13 against THRHammer_F17 at index 0: 1456 * 292 / 1518 = 280.07,
    // rounded 280, and the table holds 280, so the distance there is 0. At 50 the distance is 0 by
    // construction. The explicit int in max is needed because lround makes the difference a long.
    for (const auto& t : tables)
        for (int i = 0; i <= 100; ++i)
            largest = std::max<int>(largest, std::abs(t[i] - std::lround(double(t[50]) * reference[i] / reference[50])));
    return largest;
}

// Joins a ten-character event stem, "F" and each two-digit age: "JMPPole___" with "15 16 17 19"
// reads JMPPole___F15 to JMPPole___F19. The stem must be padded with underscores to ten
// characters, or the codes find no table. The tables come back in the order of the ages.
std::vector<std::vector<int>> girlsTables(const char* event, const char* ages)
{
    std::vector<std::vector<int>> tables;
    // The ages are split at single blanks and empty parts are kept, so a double blank would add a
    // code without an age. The text behind qPrintable lives until the end of the full expression,
    // which is long enough for entries() to read it.
    for (const QString& age : S(ages).split(QLatin1Char(' ')))
        tables.push_back(entries(qPrintable(S(event) + QLatin1Char('F') + age)));
    return tables;
}

// The tables' mean, at every index, of the entry over the entry at 100.
std::vector<double> meanCurve(const std::vector<std::vector<int>>& tables)
{
    // Each table adds its share already divided by the number of tables, so no second pass is
    // needed. Unlike curveDeviation, which refers to the entry at 50, the ratios here refer to the
    // entry at 100, so the mean at 100 is 1. For a single table the mean is the table's own ratio,
    // without any rounding difference.
    std::vector<double> mean(101, 0.0);
    for (const auto& t : tables)
        for (int i = 0; i <= 100; ++i)
            mean[i] += double(t[i]) / t[100] / tables.size();
    return mean;
}

// Takes whole item codes separated by single blanks, so one group can mix events, as REL4X100__F19
// with REL4_3_2_1F19. Where a list is written as two adjacent literals, the first has to end in a
// blank, or the last code of one and the first code of the other would run together.
std::vector<std::vector<int>> tablesOf(const char* items)
{
    std::vector<std::vector<int>> tables;
    for (const QString& item : S(items).split(QLatin1Char(' ')))
        tables.push_back(entries(qPrintable(item)));
    return tables;
}

}  // namespace

// Goes through kAllItems once for the bounds and the answers outside the range, then checks that
// list against the family's own index of tables. The other tests take their codes from kAllItems,
// so this is the place that shows the list to be complete.
TEST(Ape2016Tables, EveryTableGivesItsBoundsAndAnswersOutsideItsRange)
{
    QSet<QString> codes;
    for (const Bounds& b : kAllItems) {
        SCOPED_TRACE(b.item);
        // The code goes into the set before the skip, so a table that is not built still counts
        // towards the 299. The set also drops duplicates: a row entered twice would leave the size
        // at 298.
        codes.insert(S(b.item));
        if (!built(b.item))
            continue;
        // No table holds a negative entry, so -1 marks a value that was not written by the first
        // call.
        int low = -1, middle = -1, top = -1;
        EXPECT_TRUE(Ape2016TableBounds(S(b.item), low, middle, top));
        EXPECT_EQ(low, b.low);
        EXPECT_EQ(middle, b.middle);
        EXPECT_EQ(top, b.top);
        // Ape2016TableBounds also answers for aliases, Ape2016OwnTableBounds only for tables held
        // under the code itself. For the codes of this list the two have to agree.
        EXPECT_TRUE(Ape2016OwnTableBounds(S(b.item), low, middle, top));
        EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({b.low, b.middle, b.top}));
        EXPECT_EQ(Ape2016TablePerf(S(b.item), 0), b.low);
        EXPECT_EQ(Ape2016TablePerf(S(b.item), 50), b.middle);
        EXPECT_EQ(Ape2016TablePerf(S(b.item), 100), b.top);
        // The two ends answer differently: an index below 0 gives 0, one above 100 gives -10. The
        // extreme int values are asked as well, so that the range test has to come before any
        // arithmetic on the index that could overflow.
        EXPECT_EQ(Ape2016TablePerf(S(b.item), -1), 0);
        EXPECT_EQ(Ape2016TablePerf(S(b.item), INT_MIN), 0);
        EXPECT_EQ(Ape2016TablePerf(S(b.item), 101), -10);
        EXPECT_EQ(Ape2016TablePerf(S(b.item), INT_MAX), -10);
    }
    EXPECT_EQ(codes.size(), 299);
    // The counts split the list by gender and kind and tie in with the later tests. 145 girls'
    // tables less 56 field tables leave 89 track tables, the 44 up to age 14 and the 45 from 15
    // on; 154 boys' tables less 58 leave 96, that is 45 and 51.
    int girls = 0, girlsField = 0, boysField = 0;
    for (const QString& code : codes) {
        // Adding a comparison counts it, as true adds 1. Reading character 10 is in range because
        // each code in the list has 13 characters.
        girls += code.at(10) == QLatin1Char('F');
        girlsField += code.at(10) == QLatin1Char('F') && isField(code);
        boysField += code.at(10) == QLatin1Char('M') && isField(code);
    }
    EXPECT_EQ(girls, 145);
    EXPECT_EQ(girlsField, 56);
    EXPECT_EQ(boysField, 58);
    // Every table built is one of the 299, and every code is either built or waits for the 2012 family.
    EXPECT_EQ(Ape2016Tables().size() + Ape2016IncompleteItems().size(), codes.size());
    // Equal sizes alone would let one absent table be balanced by one with a foreign code, so each
    // code in the family's index is looked up in the list as well.
    Ape2016Tables().forEach([&](const TScoreTableEntry& t) { EXPECT_TRUE(codes.contains(S(t.item))) << t.item; });
    // The family itself reports its incomplete items. With kNotBuilt empty, a single reported item
    // fails here until it is entered there with its reason.
    for (const QString& item : Ape2016IncompleteItems())
        EXPECT_TRUE(kNotBuilt.contains(item)) << qPrintable(item);
}

// Checks single entries by index and two tables in full. The spot checks catch an entry mistyped
// between the three bounds, which the bounds test cannot see.
TEST(Ape2016Tables, StatedEntries)
{
    // For a table that is not built, the conditional gives an empty list, so its row is passed
    // over without a lookup. Both branches must have the same vector type, hence the written-out
    // empty vector.
    for (const StatedRun& run : kRuns)
        for (const auto& [index, entry] : built(run.item) ? run.entries : std::vector<std::pair<int, int>>{})
            EXPECT_EQ(Ape2016TablePerf(S(run.item), index), entry) << run.item << " at " << index;
    // A comparison of whole vectors also checks the length of 101, so a value left out of the
    // typed list shows even if its neighbours are right.
    EXPECT_EQ(entries("THRHammer_F17"), kHammerF17);
    EXPECT_EQ(entries("SHD____400F14"), kSprint400F14);
}

// Direction and strictness matter to a search from performance to index: an entry out of order
// would give two answers for one performance. Field tables must rise and track tables must fall at
// each step, with the high jump as the one exception that may stand still.
TEST(Ape2016Tables, FieldTablesRiseAndTrackTablesFallStrictly)
{
    for (const Bounds& b : kAllItems) {
        if (!built(b.item))
            continue;
        SCOPED_TRACE(b.item);
        const std::vector<int> e = entries(b.item);
        // High jumps are held in whole centimetres, and the span is shorter than the number of
        // steps: JMPHigh___F10 rises from 81 to 144, 63 cm over 100 steps. Equal neighbours are
        // therefore unavoidable and only a fall is an error.
        const bool highJump = S(b.item).startsWith(QLatin1String("JMPHigh"));
        for (int i = 0; i < 100; ++i) {
            // An entry has to be positive because 0 is also the answer for an index below the
            // range and for an unknown code. The loop stops at 99 since each pass also reads i +
            // 1; the entry at 100 is covered by the bounds test.
            EXPECT_GT(e[i], 0);
            if (highJump)
                EXPECT_GE(e[i + 1], e[i]) << i;
            else if (isField(S(b.item)))
                EXPECT_GT(e[i + 1], e[i]) << i;
            else
                EXPECT_LT(e[i + 1], e[i]) << i;
        }
    }
}

// Compares the girls' hammer tables with one curve. Five of them scale directly; THRHammer_F12
// fits only when the curve is read one index further on, and the test shows both the fit with that
// shift and the misfit without it.
TEST(Ape2016Tables, HammerCurveAndTheTableOneIndexAhead)
{
    // Every girls' hammer table is its own entry at 50 times the ratio of THRHammer_F17, within 2 cm.
    for (const char* item : {"THRHammer_F13", "THRHammer_F14", "THRHammer_F15", "THRHammer_F16", "THRHammer_F19"}) {
        // At index 100 THRHammer_F13 should hold 1456 * 6339 / 1518 = 6080.09, rounded 6080; it
        // holds 6081, which is 1 off and inside the tolerance of 2.
        const std::vector<int> e = entries(item);
        for (int i = 0; i <= 100; ++i)
            EXPECT_LE(std::abs(e[i] - std::lround(e[50] * kHammerF17[i] / 1518.0)), 2) << item << " at " << i;
    }
    // THRHammer_F12 runs one index ahead: 1449 (its entry at 49) times the ratio at i + 1, within 1 cm.
    const std::vector<int> f12 = entries("THRHammer_F12");
    // At index 0 this reads 1449 * 303 / 1518 = 289.2, rounded 289, the table's first entry. The
    // loop ends at 99 because i + 1 must stay inside the reference's 101 values.
    for (int i = 0; i < 100; ++i)
        EXPECT_LE(std::abs(f12[i] - std::lround(1449.0 * kHammerF17[i + 1] / 1518.0)), 1) << i;
    // Index 100 would need a reference entry at 101, which does not exist. The table repeats its
    // last step there instead: 5888, 6050, 6212, twice 162.
    EXPECT_EQ(f12[100] - f12[99], f12[99] - f12[98]);
    // Measured against the curve in the ordinary way it lies up to 92 cm off, at 90.
    int farthest = 0, where = -1;
    for (int i = 0; i <= 100; ++i) {
        // At 90 the direct scaling gives 1491 * 4307 / 1518 = 4230.4, rounded 4230, while the
        // table holds 4322, so 92 apart. The shifted table has already passed its knee at that
        // index and the reference has not.
        const int off = int(std::abs(f12[i] - std::lround(1491.0 * kHammerF17[i] / 1518.0)));
        // The strict comparison keeps the first index at which the largest distance occurs, so the
        // index checked below is definite even if the distance came up twice.
        if (off > farthest) {
            farthest = off;
            where = i;
        }
    }
    EXPECT_EQ(farthest, 92);
    EXPECT_EQ(where, 90);
    // Near twins stay two tables: equal at 0, 50 and 100, one lower at 13 indexes.
    const std::vector<int> f15 = entries("THRHammer_F15"), f19 = entries("THRHammer_F19");
    int lower = 0;
    for (int i = 0; i <= 100; ++i) {
        EXPECT_LE(f15[i] - f19[i], 1);
        EXPECT_GE(f15[i] - f19[i], 0);
        lower += f15[i] != f19[i];
    }
    EXPECT_EQ(lower, 13);
}

// Girls' throw tables consist of two pieces that meet at a knee: steps that widen up to it, a jump
// in step size, then steps that narrow. The test pins the four entries around the knee and then
// checks the shape of both pieces over the whole table.
TEST(Ape2016Tables, GirlsThrowsTurnAtTheirKnee)
{
    // The entries around the knee, at 88, 89, 90 and 91; THRHammer_F12 turns one index early.
    const struct {
        const char* item;
        int at88, at89, at90, at91;
    } knees[] = {
        {"THRShotputF10", 775, 791, 807, 843},     {"THRShotputF11", 871, 888, 906, 946},
        {"THRDiscus_F12", 4023, 4094, 4166, 4327}, {"THRHammer_F12", 4017, 4111, 4322, 4533},
        {"THRJavelinF12", 2705, 2746, 2787, 2878}, {"THRShotputF12", 989, 1009, 1029, 1074},
        {"THRDiscus_F13", 4051, 4122, 4195, 4357}, {"THRHammer_F13", 3945, 4038, 4132, 4344},
        {"THRJavelinF13", 3300, 3350, 3400, 3511}, {"THRShotputF13", 1038, 1059, 1080, 1128},
        {"THRDiscus_F14", 3438, 3499, 3561, 3699}, {"THRHammer_F14", 3982, 4076, 4171, 4386},
        {"THRJavelinF14", 4089, 4151, 4213, 4351}, {"THRShotputF14", 1136, 1159, 1182, 1234},
        {"THRDiscus_F15", 3546, 3609, 3673, 3815}, {"THRHammer_F15", 4023, 4117, 4213, 4430},
        {"THRJavelinF15", 4171, 4233, 4297, 4437}, {"THRShotputF15", 1172, 1196, 1220, 1274},
        {"THRDiscus_F16", 3653, 3718, 3784, 3930}, {"THRHammer_F16", 4066, 4161, 4259, 4477},
        {"THRJavelinF16", 4249, 4313, 4377, 4521}, {"THRShotputF16", 1207, 1232, 1257, 1312},
        {"THRDiscus_F17", 3759, 3825, 3893, 4043}, {"THRHammer_F17", 4112, 4209, 4307, 4529},
        {"THRJavelinF17", 4324, 4389, 4455, 4600}, {"THRShotputF17", 1241, 1266, 1292, 1349},
        {"THRDiscus_F19", 3966, 4037, 4108, 4266}, {"THRHammer_F19", 4022, 4117, 4213, 4429},
        {"THRJavelinF19", 4872, 4945, 5019, 5183}, {"THRShotputF19", 1136, 1159, 1183, 1235},
    };
    // The smallest step, at the bottom, by event.
    const struct {
        // The event is a ten-character prefix, matched with startsWith against the full code, and
        // low and high bound the first step in centimetres. THRHammer_F17 starts 292, 303, a step
        // of 11, inside 10 to 11.
        const char* event;
        int low, high;
    } bottoms[] = {{"THRShotput", 2, 4}, {"THRHammer_", 10, 11}, {"THRJavelin", 12, 21}, {"THRDiscus_", 13, 16}};
    for (const auto& k : knees) {
        SCOPED_TRACE(k.item);
        const std::vector<int> e = entries(k.item);
        // Comparing the four entries as one vector prints them side by side when one is wrong,
        // which shows a shift by one index at a glance.
        EXPECT_EQ(std::vector<int>({e[88], e[89], e[90], e[91]}), std::vector<int>({k.at88, k.at89, k.at90, k.at91}));
        // steps[knee] is the step that leaves index knee. For 90 it runs from 90 to 91; for
        // THRHammer_F12 it runs from 89 to 90, 4111 to 4322, in keeping with its curve being one
        // index ahead.
        const int knee = S(k.item) == QLatin1String("THRHammer_F12") ? 89 : 90;  // the knee lies after this index
        std::vector<int> steps;
        // Position i of steps holds the entry at i + 1 less the entry at i, so there are 100 steps
        // for 101 entries and steps[99] is the last.
        for (int i = 0; i < 100; ++i)
            steps.push_back(e[i + 1] - e[i]);
        // Up to the knee the steps grow, never falling by more than 1.
        for (int i = 1; i < knee; ++i)
            EXPECT_GE(steps[i], steps[i - 1] - 1) << i;
        // At the knee the step jumps to 2.16 to 2.29 times the one before it.
        const double jump = double(steps[knee]) / steps[knee - 1];
        EXPECT_GE(jump, 2.16);
        EXPECT_LE(jump, 2.29);
        // Above it the steps narrow, never rising by more than 1; the last is 0.67 to 0.78 of the first.
        for (int i = knee + 1; i < 100; ++i)
            EXPECT_LE(steps[i], steps[i - 1] + 1) << i;
        // The share of the last step in the first one above the knee is read from steps[90], which
        // is that first step only when the knee is at 90: 170 / 222 = 0.77 for THRHammer_F17.
        // THRHammer_F12 has its own check of two equal steps of 162, and its share is tested
        // separately.
        if (knee == 90) {
            EXPECT_GE(double(steps[99]) / steps[90], 0.67);
            EXPECT_LE(double(steps[99]) / steps[90], 0.78);
        } else {
            EXPECT_EQ(steps[99], 162);
            EXPECT_EQ(steps[98], 162);
        }
        // The smallest step has to equal the first, which rules out a narrower step further up,
        // including above the knee where the steps shrink again.
        const int smallest = *std::min_element(steps.begin(), steps.end());
        EXPECT_EQ(smallest, steps[0]);
        for (const auto& b : bottoms)
            if (S(k.item).startsWith(S(b.event))) {
                EXPECT_GE(smallest, b.low);
                EXPECT_LE(smallest, b.high);
            }
    }
}

// The boys' counterpart of girlsTables: the same ten-character stem and blank-separated ages, with
// "M" at position 10.
std::vector<std::vector<int>> boysTables(const char* event, const char* ages)
{
    std::vector<std::vector<int>> tables;
    for (const QString& age : S(ages).split(QLatin1Char(' ')))
        tables.push_back(entries(qPrintable(S(event) + QLatin1Char('M') + age)));
    return tables;
}

// Four passes over the boys' field tables: the common curve of each event, the step sizes and the
// knee of the throws, the mean steps of the jumps, and the order of neighbouring ages. The structs
// hold the expected figures, so a changed table is traced by its event and index.
TEST(Ape2016Tables, BoysFieldTablesFollowTheirEventsCurveAndSteps)
{
    // Each event's curve is the mean over its ages of the entry over the entry at 100, stated at every tenth
    // index to three decimals; every table lies within 0.25 % of it (0.82 % for the high jump).
    const struct {
        const char* event;
        const char* ages;
        // Eleven values, for the indexes 0, 10 and so on to 100; curve[k] belongs to index 10 * k.
        // The last is 1, as the ratios refer to the entry at 100.
        std::vector<double> curve;
        // The high jump needs a wider share than the other events because its entries are small
        // whole centimetres: half a centimetre in 87 is already 0.57 %.
        double within;
    } events[] = {
        {"JMPHigh___", "10 11 12 13 14 15 16 17 19", {0.568, 0.608, 0.647, 0.689, 0.732, 0.775, 0.819, 0.864, 0.910, 0.956, 1}, 0.0082},
        {"JMPLong___", "10 11 12 13 14 15 16 17 19", {0.566, 0.605, 0.645, 0.687, 0.730, 0.773, 0.818, 0.863, 0.909, 0.954, 1}, 0.0025},
        {"JMPPole___", "13 14 15 16 17 19", {0.561, 0.600, 0.640, 0.681, 0.724, 0.766, 0.811, 0.856, 0.901, 0.946, 1}, 0.0025},
        {"JMPTripple", "15 16 17 19", {0.570, 0.609, 0.649, 0.691, 0.734, 0.778, 0.823, 0.868, 0.914, 0.960, 1}, 0.0025},
        {"THRShotput", "10 11 12 13 14 15 16 17 19", {0.310, 0.353, 0.401, 0.453, 0.510, 0.571, 0.637, 0.708, 0.783, 0.863, 1}, 0.0025},
        {"THRDiscus_", "12 13 14 15 16 17 19", {0.272, 0.315, 0.362, 0.415, 0.473, 0.537, 0.606, 0.681, 0.762, 0.849, 1}, 0.0025},
        {"THRHammer_", "12 13 14 15 16 17 19", {0.143, 0.177, 0.219, 0.268, 0.326, 0.394, 0.473, 0.563, 0.666, 0.782, 1}, 0.0025},
        {"THRJavelin", "12 13 14 15 16 17 19", {0.428, 0.470, 0.515, 0.563, 0.613, 0.666, 0.721, 0.778, 0.837, 0.898, 1}, 0.0025},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(e.event);
        const std::vector<std::vector<int>> tables = boysTables(e.event, e.ages);
        // The same sum as in meanCurve, each table weighing equally whatever its size. The divisor
        // is the number of ages in the row, so leaving an age out of the list changes the mean for
        // the whole event.
        std::vector<double> mean(101, 0.0);
        for (const auto& t : tables)
            for (int i = 0; i <= 100; ++i)
                mean[i] += double(t[i]) / t[100] / tables.size();
        for (int k = 0; k <= 10; ++k) {
            // Rounding to thousandths and dividing again gives the same double as the
            // three-decimal literal, so the comparison can be exact instead of carrying a
            // tolerance.
            const double rounded = std::round(1000 * mean[10 * k]) / 1000;
            EXPECT_DOUBLE_EQ(rounded, e.curve[k]) << 10 * k;
        }
        // The individual tables are held against the unrounded mean. The message prints the
        // position n of the table within the row's ages, since the vector no longer carries the
        // codes.
        for (std::size_t n = 0; n < tables.size(); ++n) {
            for (int i = 0; i <= 100; ++i)
                EXPECT_LE(std::abs(double(tables[n][i]) / tables[n][100] / mean[i] - 1), e.within) << n << " at " << i;
        }
    }

    // Steps (cm) up to 90 and from 90 on; growth (mean step 80 to 90 over 0 to 10); for the throws the step at 90
    // (90 to 91 over 89 to 90) and the last step (99 to 100 over 90 to 91), as rounded to two decimals.
    const struct {
        const char* event;
        const char* ages;
        // The limits are inclusive. Steps 0 to 89 are held to the "below" pair, and steps 90 to 99
        // to the "above" pair, so the step leaving index 90 already counts as above.
        int belowLow, belowHigh, aboveLow, aboveHigh;
        // For the jumps the last four figures are fillers of 0 and 9: the loop leaves before it
        // reads them. For the throws they bound the jump in step size at 90 and the share of the
        // last step in the first one above 90.
        double growthLow, growthHigh, jumpLow, jumpHigh, lastLow, lastHigh;
    } shapes[] = {
        {"JMPLong___", "10 11 12 13 14 15 16 17 19", 1, 4, 2, 4, 1.16, 1.22, 0, 9, 0, 9},
        {"JMPPole___", "13 14 15 16 17 19", 1, 3, 2, 3, 1.15, 1.21, 0, 9, 0, 9},
        {"JMPTripple", "15 16 17 19", 6, 8, 5, 7, 1.18, 1.19, 0, 9, 0, 9},
        {"THRShotput", "10 11 12 13 14 15 16 17 19", 5, 17, 15, 30, 1.83, 1.86, 1.70, 1.88, 0.85, 0.89},
        {"THRDiscus_", "12 13 14 15 16 17 19", 25, 59, 90, 107, 2.03, 2.04, 1.79, 1.82, 0.87, 0.88},
        {"THRHammer_", "12 13 14 15 16 17 19", 20, 96, 131, 173, 3.35, 3.37, 1.79, 1.83, 0.94, 0.95},
        {"THRJavelin", "12 13 14 15 16 17 19", 18, 50, 41, 89, 1.43, 1.44, 1.76, 1.80, 0.83, 0.85},
    };
    // The limits were stated to two decimals, so the ratios are rounded the same way before the
    // comparison. THRShotputM17 steps 16 and then 30 at index 90: 30 / 16 = 1.875 becomes 1.88 and
    // meets the limit of 1.88, which the raw value would only do by chance of the figures.
    const auto two = [](double v) { return std::round(100 * v) / 100; };
    for (const auto& sh : shapes) {
        SCOPED_TRACE(sh.event);
        for (const auto& t : boysTables(sh.event, sh.ages)) {
            // boysTables returns bare vectors without their codes, so the entry at 100 serves to
            // identify the table in a failure message.
            SCOPED_TRACE(t[100]);
            std::vector<int> steps;
            for (int i = 0; i < 100; ++i)
                steps.push_back(t[i + 1] - t[i]);
            for (int i = 0; i < 100; ++i) {
                EXPECT_GE(steps[i], i < 90 ? sh.belowLow : sh.aboveLow) << i;
                EXPECT_LE(steps[i], i < 90 ? sh.belowHigh : sh.aboveHigh) << i;
            }
            // For THRJavelinM17: 7195 - 6707 = 488 over 3766 - 3425 = 341 gives 1.43. Both
            // differences span ten indexes, so the quotient of the sums equals the quotient of the
            // mean steps.
            const double growth = two(double(t[90] - t[80]) / (t[10] - t[0]));
            EXPECT_GE(growth, sh.growthLow);
            EXPECT_LE(growth, sh.growthHigh);
            // The jumps have no knee at 90, so the checks on the two pieces do not apply to them.
            if (!S(sh.event).startsWith(QLatin1String("THR")))
                continue;
            EXPECT_GE(two(double(steps[90]) / steps[89]), sh.jumpLow);
            EXPECT_LE(two(double(steps[90]) / steps[89]), sh.jumpHigh);
            EXPECT_GE(two(double(steps[99]) / steps[90]), sh.lastLow);
            EXPECT_LE(two(double(steps[99]) / steps[90]), sh.lastHigh);
            // Two pieces: widening up to 90 (never narrower by more than 1), narrowing above (never wider by 1+).
            for (int i = 1; i < 90; ++i)
                EXPECT_GE(steps[i], steps[i - 1] - 1) << i;
            // The loop starts at 91 because step 90 is the wide first step above the knee;
            // comparing it with step 89 would fail by design.
            for (int i = 91; i < 100; ++i)
                EXPECT_LE(steps[i], steps[i - 1] + 1) << i;
        }
    }

    // Mean steps of the jumps over 0 to 10, 80 to 90 and 90 to 100 (to one decimal), the last over the middle
    // (two decimals); every pole vault steps 2 cm from 89 to 90 and 3 cm from 90 to 91 (JMPLong___M16: above).
    const struct {
        const char* event;
        const char* ages;
        // Means in centimetres per index over 0 to 10, 80 to 90 and 90 to 100, then the last over
        // the middle one. The long jump's 0 and 9 for the end leave that figure open; its tail
        // ratio bounds it instead.
        double startLow, startHigh, lateLow, lateHigh, endLow, endHigh, tailLow, tailHigh;
    } jumps[] = {
        {"JMPLong___", "10 11 12 13 14 15 17 19", 1.9, 3.1, 2.2, 3.6, 0, 9, 0.96, 1.00},
        {"JMPPole___", "13 14 15 16 17 19", 1.8, 2.1, 2.1, 2.5, 2.5, 2.9, 1.16, 1.19},
        {"JMPTripple", "15 16 17 19", 6.0, 6.4, 7.1, 7.6, 6.1, 6.6, 0.86, 0.87},
    };
    // Used for the mean steps only. The tail ratio is taken from the unrounded means and rounded
    // once, to two decimals, so that two roundings do not add up.
    const auto one = [](double v) { return std::round(10 * v) / 10; };
    for (const auto& j : jumps) {
        SCOPED_TRACE(j.event);
        for (const auto& t : boysTables(j.event, j.ages)) {
            SCOPED_TRACE(t[100]);
            // JMPLong___M17 gives (462 - 432) / 10 = 3.0, (728 - 693) / 10 = 3.5 and (763 - 728) /
            // 10 = 3.5, so its tail is 1.00. The divisor must be 10.0: an integer division would
            // cut the means to whole centimetres.
            const double start = (t[10] - t[0]) / 10.0, late = (t[90] - t[80]) / 10.0, end = (t[100] - t[90]) / 10.0;
            EXPECT_GE(one(start), j.startLow);
            EXPECT_LE(one(start), j.startHigh);
            EXPECT_GE(one(late), j.lateLow);
            EXPECT_LE(one(late), j.lateHigh);
            EXPECT_GE(one(end), j.endLow);
            EXPECT_LE(one(end), j.endHigh);
            EXPECT_GE(two(end / late), j.tailLow);
            EXPECT_LE(two(end / late), j.tailHigh);
            // The pole vault tables have a small turn at 90 that the ranges for the means cannot
            // show, so the two steps around it are checked exactly.
            if (S(j.event) == QLatin1String("JMPPole___")) {
                EXPECT_EQ(t[90] - t[89], 2);
                EXPECT_EQ(t[91] - t[90], 3);
            }
        }
    }

    // Tables below the next younger age's at every index, and near neighbours.
    const struct {
        const char* item;
        const char* other;
        // A low of INT_MIN means no lower limit, and with a high of -1 the item has to lie below
        // the other at each index. The shot put of 13 (498, 917, 1607) lies below that of 12 (507,
        // 933, 1635); the implement texts give 4kg at 13 and 3kg at 12.
        int low, high;  // item minus other, at every index
    } orders[] = {
        {"THRShotputM13", "THRShotputM12", INT_MIN, -1}, {"THRHammer_M13", "THRHammer_M12", INT_MIN, -1},
        {"THRHammer_M14", "THRHammer_M13", INT_MIN, -1}, {"THRDiscus_M16", "THRDiscus_M15", INT_MIN, -1},
        {"THRJavelinM16", "THRJavelinM15", INT_MIN, -1}, {"THRDiscus_M19", "THRDiscus_M17", INT_MIN, -1},
        {"THRHammer_M19", "THRHammer_M17", INT_MIN, -1}, {"THRJavelinM19", "THRJavelinM17", INT_MIN, -1},
        {"THRDiscus_M13", "THRDiscus_M12", 0, 3},        {"THRShotputM19", "THRShotputM17", 1, 3},
    };
    for (const auto& o : orders) {
        const std::vector<int> a = entries(o.item), b = entries(o.other);
        // The last two rows use the same bounds for close neighbours: THRDiscus_M13 is 0, 1 and 2
        // cm above THRDiscus_M12 at 0, 50 and 100, inside the stated 0 to 3.
        for (int i = 0; i <= 100; ++i) {
            EXPECT_GE(a[i] - b[i], o.low) << o.item << " at " << i;
            EXPECT_LE(a[i] - b[i], o.high) << o.item << " at " << i;
        }
    }
}

// With steps of 0 or 1 only, the number of equal neighbours follows from the bounds: JMPHigh___F10
// rises 144 - 81 = 63 cm in 100 steps, so 37 steps are 0. JMPHigh___M19 rises 98 cm with one step
// of 2, which leaves 97 rising steps and 3 of 0.
TEST(Ape2016Tables, HighJumpsStepByOneCentimetreOrNone)
{
    // Steps of 0 or 1 cm, a height never held at three neighbouring indexes; the steps of 0 (girls) and the
    // pairs of equal neighbours (boys) grow fewer with age. The one step of 2 cm is JMPHigh___M19's at 77.
    const struct {
        const char* gender;
        // The nine counts stand in the order of the ages array below; position a of both belongs
        // together, so an age inserted in one has to be inserted in the other.
        std::vector<int> equal;  // ages 10 to 17 and 19
    } counts[] = {{"F", {37, 32, 27, 24, 21, 20, 17, 17, 15}}, {"M", {34, 30, 26, 23, 12, 10, 8, 5, 3}}};
    const char* ages[] = {"10", "11", "12", "13", "14", "15", "16", "17", "19"};
    for (const auto& c : counts)
        for (int a = 0; a < 9; ++a) {
            const QString item = S("JMPHigh___") + S(c.gender) + S(ages[a]);
            SCOPED_TRACE(qPrintable(item));
            const std::vector<int> e = entries(qPrintable(item));
            int equal = 0;
            for (int i = 0; i < 100; ++i) {
                const int step = e[i + 1] - e[i];
                equal += step == 0;
                // The one step of 2 runs from 202 at index 77 to 204 at 78. It is demanded
                // exactly, so a table with that step smoothed out would fail too.
                if (item == QLatin1String("JMPHigh___M19") && i == 77)
                    EXPECT_EQ(step, 2);
                else
                    EXPECT_TRUE(step == 0 || step == 1) << i;
                // The check reads i + 2, which would be position 101 for i = 99, past the end of
                // the vector. Hence the stop at 98.
                if (i < 99)
                    EXPECT_FALSE(e[i] == e[i + 1] && e[i + 1] == e[i + 2]) << i;
            }
            EXPECT_EQ(equal, c.equal[a]);
        }
    // Plateaus of JMPHigh___F10: 83 at 2 and 3, 84 at 4 and 5.
    const std::vector<int> f10 = entries("JMPHigh___F10");
    // The iterator range from 2 up to but not including 6 covers the indexes 2, 3, 4 and 5: two
    // plateaus directly after one another.
    EXPECT_EQ(std::vector<int>(f10.begin() + 2, f10.begin() + 6), std::vector<int>({83, 83, 84, 84}));
}

// Bounds the steps of the girls' jumps and separates two shot put tables that share their bounds.
// The high jump is left out here, as it has a test of its own for steps that may be 0.
TEST(Ape2016Tables, GirlsJumpsStepsAndNearTwins)
{
    // Steps of the girls' long, pole and triple jumps.
    const struct {
        const char* event;
        const char* ages;
        // Both limits are inclusive and in centimetres. A low limit of at least 1 also means that
        // these jumps rise at each index, without the plateaus of the high jump.
        int low, high;
    } jumps[] = {{"JMPLong___", "10 11 12 13 14 15 16 17 19", 1, 4}, {"JMPPole___", "15 16 17 19", 1, 3},
                 {"JMPTripple", "15 16 17 19", 4, 7}};
    for (const auto& j : jumps)
        for (const auto& t : girlsTables(j.event, j.ages))
            for (int i = 0; i < 100; ++i) {
                EXPECT_GE(t[i + 1] - t[i], j.low) << j.event << " at " << i;
                EXPECT_LE(t[i + 1] - t[i], j.high) << j.event << " at " << i;
            }
    // Near twins: equal at 0, 50 and 100, one table 1 cm above the other at a stated number of indexes.
    const struct {
        const char* lower;
        const char* higher;
        // The exact number of differing indexes is stated, because two tables this close could be
        // swapped or copied over one another without the bounds showing it. At index 2, for one,
        // THRShotputF14 holds 124 and THRShotputF19 holds 125.
        int differ;
    } twins[] = {{"THRShotputF14", "THRShotputF19", 28}};
    for (const auto& t : twins) {
        const std::vector<int> low = entries(t.lower), high = entries(t.higher);
        int differ = 0;
        for (int i = 0; i <= 100; ++i) {
            EXPECT_GE(high[i] - low[i], 0) << t.higher << i;
            EXPECT_LE(high[i] - low[i], 1) << t.higher << i;
            differ += high[i] != low[i];
        }
        EXPECT_EQ(differ, t.differ) << t.higher;
        for (int i : {0, 50, 100})
            EXPECT_EQ(low[i], high[i]) << t.higher;
    }
}

// Looks at single steps of the boys' tables up to age 14, in hundredths of a second: the first and
// last as stated numbers, the ones between by their limits. A track step is taken as the entry at
// i less the entry at i + 1, so it is positive.
TEST(Ape2016Tables, BoysYoungTrackStepsShrink)
{
    // The first and last steps (index 0 to 1, 99 to 100); every step at least 2 and never more than one
    // hundredth (one tenth in REL4X80___M09) above any earlier step; the first 5 to 12 times the last, the walks'
    // about 36 times.
    const struct {
        const char* item;
        int first, last;
    } tables[] = {
        {"SHD_____60M06", 17, 3}, {"SHD_____80M06", 22, 2}, {"SHD_____60M07", 16, 2},
        {"SHD_____80M07", 21, 3}, {"SHD_____60M08", 15, 3}, {"SHD_____80M08", 20, 2},
        {"REL4X80___M09", 110, 10}, {"SHD_____60M09", 15, 3}, {"SHD_____80M09", 18, 2},
        {"HDL_____75M10", 60, 6}, {"LOD___1200M10", 485, 76}, {"REL4X100__M10", 138, 20},
        {"SHD____100M10", 24, 3}, {"SHD_____80M10", 18, 3}, {"HDL_____75M11", 59, 6},
        {"LOD___1200M11", 472, 75}, {"REL4X100__M11", 132, 20}, {"SHD____100M11", 24, 3},
        {"SHD_____80M11", 17, 3}, {"HDL____150M12", 43, 7}, {"HDL_____75M12", 59, 6},
        {"LOD___1200M12", 462, 73}, {"REL4X100__M12", 129, 19}, {"SHD____100M12", 22, 3},
        {"SHD____150M12", 38, 4}, {"WLK___1500M12", 19443, 544}, {"HDL____200M13", 54, 9},
        {"HDL_____80M13", 58, 6}, {"LOD___1500M13", 813, 110}, {"LOD___3000M13", 2845, 292},
        {"LOD____800M13", 161, 31}, {"REL4X100__M13", 126, 18}, {"SHD____100M13", 22, 3},
        {"SHD____200M13", 56, 5}, {"WLK___1500M13", 18982, 532}, {"HDL____100M14", 59, 6},
        {"HDL____300M14", 75, 12}, {"LOD___1500M14", 752, 102}, {"LOD___3000M14", 2814, 289},
        {"LOD____800M14", 146, 28}, {"REL4X100__M14", 113, 16}, {"SHD____100M14", 22, 3},
        {"SHD____200M14", 52, 6}, {"SHD____400M14", 138, 20}, {"WLK___3000M14", 36835, 1031},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.item);
        const std::vector<int> e = entries(t.item);
        EXPECT_EQ(e[0] - e[1], t.first);
        EXPECT_EQ(e[99] - e[100], t.last);
        // REL4X80___M09 is held in whole tenths, so its steps are multiples of 10 and rounding can
        // make one exceed an earlier one by 10. The others are held in hundredths, where rounding
        // accounts for 1.
        const int unit = S(t.item) == QLatin1String("REL4X80___M09") ? 10 : 1;
        // The running minimum makes the test stricter than a comparison of neighbours. Steps that
        // crept up by 1 each time would pass against the step before, but fail here once they lie
        // more than one unit above the smallest so far.
        int smallest = e[0] - e[1];
        for (int i = 0; i < 100; ++i) {
            const int step = e[i] - e[i + 1];
            EXPECT_GE(step, 2) << i;
            EXPECT_LE(step, smallest + unit) << i;
            smallest = std::min(smallest, step);
        }
        // HDL_____75M10 gives 60 / 6 = 10. The walks fall far more steeply at the bottom, for
        // example 19443 / 544 = 35.7, and so have a range of their own.
        const double ratio = double(t.first) / t.last;
        if (S(t.item).startsWith(QLatin1String("WLK"))) {
            EXPECT_NEAR(ratio, 36, 1.5);
        } else {
            EXPECT_GE(ratio, 5);
            EXPECT_LE(ratio, 12);
        }
    }
}

// Groups the track tables by curve. For each group the mean of the ratios to the entry at 100 is
// checked at eleven indexes, then each table is held against that mean and against the other
// tables of its group at every index.
TEST(Ape2016Tables, TrackKindsFollowTheirMeanCurves)
{
    // Each kind's mean ratio to the entry at 100, stated at every tenth index to three decimals; every table
    // lies within the share "within" of the mean and, pairwise, within "apart" of every other table of the kind.
    const struct {
        const char* tables;
        std::vector<double> curve;
        // A group of one table has 0 for both limits: its mean is its own ratio, computed by the
        // same expression, so the difference is exactly 0. An "apart" of 1 allows 100 % and in
        // effect leaves the pairs unchecked; the boys up to 14 are compared pair by pair through
        // scaling further down.
        double within, apart;
    } kinds[] = {
        // Girls 15 to 19.
        {"REL4X100__F15 REL4X100__F16 REL4X100__F17 REL4X100__F19 REL4X400__F19 REL4_3_2_1F19",
         {2.240, 1.989, 1.780, 1.608, 1.464, 1.345, 1.246, 1.165, 1.098, 1.044, 1}, 0.0012, 0.001},
        {"SHD____100F15 SHD____100F16 SHD____100F17 SHD____100F19",
         {2.417, 2.122, 1.880, 1.681, 1.518, 1.383, 1.272, 1.182, 1.107, 1.048, 1}, 0.0012, 0.001},
        {"SHD____200F15 SHD____200F16 SHD____200F17 SHD____200F19",
         {2.629, 2.279, 1.996, 1.767, 1.579, 1.427, 1.302, 1.201, 1.119, 1.053, 1}, 0.0012, 0.001},
        {"LOD____800F15 LOD____800F16 LOD____800F17 LOD____800F19 LOD___1500F15 LOD___1500F16 LOD___1500F17 LOD___1500F19",
         {2.833, 2.429, 2.106, 1.846, 1.636, 1.467, 1.329, 1.218, 1.128, 1.057, 1}, 0.0012, 0.001},
        {"SHD____400F15 SHD____400F16 SHD____400F17 SHD____400F19",
         {2.948, 2.513, 2.167, 1.890, 1.667, 1.488, 1.343, 1.226, 1.134, 1.059, 1}, 0.0012, 0.0017},
        {"HDL_____90F15 HDL____100F16 HDL____100F17 HDL____100F19",
         {4.041, 3.288, 2.715, 2.275, 1.935, 1.671, 1.464, 1.302, 1.175, 1.077, 1}, 0.0012, 0.001},
        {"HDL____300F15 HDL____400F16 HDL____400F17 HDL____400F19",
         {4.474, 3.586, 2.920, 2.416, 2.031, 1.735, 1.506, 1.328, 1.190, 1.083, 1}, 0.0012, 0.001},
        {"LOD___3000F15 LOD___3000F16 LOD___3000F17 LOD___3000F19 LOD___5000F19",
         {5.611, 4.349, 3.433, 2.761, 2.261, 1.885, 1.602, 1.386, 1.221, 1.096, 1}, 0.0012, 0.001},
        {"STP___3000F19", {6.171, 4.716, 3.675, 2.919, 2.365, 1.953, 1.644, 1.411, 1.235, 1.102, 1}, 0, 0},
        {"LOD__10000F19", {15.207, 10.336, 7.206, 5.152, 3.778, 2.842, 2.192, 1.734, 1.407, 1.171, 1}, 0, 0},
        {"WLK___5000F15 WLK___5000F16 WLK___5000F17 WLK__10000F19",
         {45.859, 26.062, 15.426, 9.509, 6.105, 4.082, 2.843, 2.062, 1.558, 1.225, 1}, 0.0012, 0.001},
        // Boys 6 to 14.
        {"SHD_____60M06 SHD_____60M07 SHD_____60M08 SHD_____60M09",
         {1.820, 1.665, 1.534, 1.422, 1.327, 1.246, 1.177, 1.120, 1.072, 1.032, 1}, 0.001, 1},
        {"SHD_____80M06 SHD_____80M07 SHD_____80M08 SHD_____80M09 SHD_____80M10 SHD_____80M11",
         {1.886, 1.716, 1.572, 1.450, 1.346, 1.259, 1.185, 1.123, 1.071, 1.029, 1}, 0.001, 1},
        {"SHD____100M10 SHD____100M11 SHD____100M12 SHD____100M13 SHD____100M14",
         {1.964, 1.776, 1.618, 1.485, 1.372, 1.277, 1.198, 1.131, 1.076, 1.031, 1}, 0.001, 1},
        {"SHD____150M12", {2.044, 1.838, 1.665, 1.520, 1.398, 1.295, 1.210, 1.139, 1.080, 1.032, 1}, 0, 0},
        {"SHD____200M13 SHD____200M14", {2.129, 1.902, 1.714, 1.556, 1.425, 1.315, 1.223, 1.148, 1.085, 1.035, 1}, 0.001, 1},
        {"SHD____400M14", {2.323, 2.051, 1.827, 1.643, 1.490, 1.363, 1.259, 1.173, 1.103, 1.046, 1}, 0, 0},
        {"HDL_____75M10 HDL_____75M11 HDL_____75M12 HDL_____80M13 HDL____100M14",
         {3.064, 2.597, 2.227, 1.933, 1.698, 1.509, 1.358, 1.236, 1.138, 1.061, 1}, 0.001, 1},
        {"HDL____150M12 HDL____200M13 HDL____300M14", {1.975, 1.786, 1.627, 1.493, 1.380, 1.284, 1.204, 1.137, 1.082, 1.037, 1}, 0.001, 1},
        {"REL4X100__M10 REL4X100__M11 REL4X100__M12 REL4X100__M13 REL4X100__M14",
         {2.240, 1.989, 1.780, 1.608, 1.464, 1.345, 1.246, 1.165, 1.098, 1.044, 1}, 0.001, 1},
        {"REL4X80___M09", {2.241, 1.990, 1.781, 1.607, 1.464, 1.344, 1.246, 1.165, 1.096, 1.042, 1}, 0, 0},
        {"LOD____800M13 LOD____800M14", {1.675, 1.552, 1.446, 1.355, 1.276, 1.209, 1.151, 1.102, 1.062, 1.028, 1}, 0.001, 1},
        {"LOD___1200M10 LOD___1200M11 LOD___1200M12", {2.058, 1.850, 1.675, 1.529, 1.407, 1.304, 1.218, 1.146, 1.087, 1.039, 1}, 0.001, 1},
        {"LOD___1500M13 LOD___1500M14", {2.418, 2.122, 1.880, 1.682, 1.518, 1.384, 1.273, 1.182, 1.108, 1.048, 1}, 0.001, 1},
        {"LOD___3000M13 LOD___3000M14", {3.186, 2.684, 2.290, 1.978, 1.730, 1.531, 1.372, 1.245, 1.144, 1.063, 1}, 0.001, 1},
        {"WLK___1500M12 WLK___1500M13 WLK___3000M14",
         {11.836, 8.216, 5.855, 4.284, 3.218, 2.481, 1.964, 1.596, 1.331, 1.140, 1}, 0.001, 1},
        // Boys 15 to 19 (SHD____400M15 and REL4X100__M19 lie beside their groups' means, below).
        {"SHD____100M15 SHD____100M16 SHD____100M17 SHD____100M19",
         {1.964, 1.776, 1.618, 1.484, 1.372, 1.277, 1.197, 1.131, 1.076, 1.031, 1}, 0.0011, 0.002},
        {"SHD____200M15 SHD____200M16 SHD____200M17 SHD____200M19",
         {2.129, 1.902, 1.714, 1.556, 1.425, 1.315, 1.223, 1.148, 1.085, 1.035, 1}, 0.0011, 0.002},
        {"SHD____400M16 SHD____400M17 SHD____400M19",
         {2.323, 2.051, 1.827, 1.642, 1.490, 1.363, 1.259, 1.173, 1.103, 1.046, 1}, 0.0011, 0.002},
        {"HDL____100M15 HDL____110M16 HDL____110M17 HDL____110M19",
         {3.064, 2.597, 2.228, 1.933, 1.698, 1.509, 1.358, 1.236, 1.138, 1.061, 1}, 0.0011, 0.002},
        {"HDL____300M15 HDL____400M16 HDL____400M17 HDL____400M19 REL4_3_2_1M16 REL4_3_2_1M17 REL4_3_2_1M19",
         {1.975, 1.786, 1.627, 1.493, 1.380, 1.284, 1.204, 1.137, 1.082, 1.037, 1}, 0.0011, 0.002},
        {"LOD____800M15 LOD____800M16 LOD____800M17 LOD____800M19",
         {1.675, 1.552, 1.446, 1.355, 1.276, 1.209, 1.151, 1.102, 1.062, 1.028, 1}, 0.0011, 0.002},
        {"LOD___1500M15 LOD___1500M16 LOD___1500M17 LOD___1500M19",
         {2.418, 2.122, 1.880, 1.682, 1.518, 1.383, 1.273, 1.182, 1.108, 1.048, 1}, 0.0011, 0.002},
        {"LOD___3000M15 LOD___3000M16 LOD___3000M17 LOD___3000M19",
         {3.186, 2.684, 2.290, 1.978, 1.730, 1.531, 1.372, 1.245, 1.144, 1.063, 1}, 0.0011, 0.002},
        {"LOD___5000M19 LOD__10000M19", {3.442, 2.867, 2.420, 2.070, 1.794, 1.575, 1.402, 1.263, 1.154, 1.068, 1}, 0.0011, 0.002},
        {"REL4X100__M15 REL4X100__M16 REL4X100__M17 REL4X400__M19",
         {2.240, 1.988, 1.780, 1.608, 1.464, 1.345, 1.246, 1.165, 1.098, 1.044, 1}, 0.0011, 0.002},
        {"STP___1500M15 STP___2000M16 STP___2000M17", {3.577, 2.963, 2.488, 2.118, 1.827, 1.598, 1.416, 1.273, 1.159, 1.070, 1}, 0.0011, 0.002},
        {"STP___3000M19", {16.631, 10.979, 7.468, 5.234, 3.779, 2.811, 2.155, 1.702, 1.385, 1.161, 1}, 0, 0},
        {"WLK___5000M15 WLK__10000M16 WLK__10000M17 WLK__10000M19 WLK__20000M19",
         {11.836, 8.216, 5.855, 4.284, 3.218, 2.481, 1.964, 1.596, 1.331, 1.140, 1}, 0.0011, 0.002},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.tables);
        const std::vector<std::vector<int>> tables = tablesOf(k.tables);
        const std::vector<double> mean = meanCurve(tables);
        // For the single table STP___3000F19 at index 0: 354864 / 57506 = 6.1709, rounded 6.171.
        // Rounding to thousandths gives the same double as the literal, so an exact comparison
        // holds.
        for (int j = 0; j <= 10; ++j)
            EXPECT_DOUBLE_EQ(std::round(1000 * mean[10 * j]) / 1000, k.curve[j]) << 10 * j;
        for (const auto& t : tables)
            for (int i = 0; i <= 100; ++i) {
                const double r = double(t[i]) / t[100];
                EXPECT_LE(std::abs(r / mean[i] - 1), k.within) << t[100] << " at " << i;
                // Each pair is visited in both directions and each table also meets itself, which
                // adds nothing but does no harm. The girls' 400 m group has the wider limit of
                // 0.0017, since SHD____400F16 is held in whole tenths and so strays further from
                // the others.
                for (const auto& u : tables)
                    EXPECT_LE(std::abs(r / (double(u[i]) / u[100]) - 1), k.apart) << t[100] << " at " << i;
            }
    }
    // The two boys' tables held to tenths in part lie a little further from their groups' means.
    const struct {
        const char* item;
        const char* group;
        // The share is measured against a mean that does not include the item itself. With the
        // item in the group it would pull the mean towards itself and look closer than it is.
        double within;
    } beside[] = {{"SHD____400M15", "SHD____400M16 SHD____400M17 SHD____400M19", 0.002},
                  {"REL4X100__M19", "REL4X100__M15 REL4X100__M16 REL4X100__M17 REL4X400__M19", 0.0008}};
    for (const auto& b : beside) {
        const std::vector<double> mean = meanCurve(tablesOf(b.group));
        const std::vector<int> t = entries(b.item);
        for (int i = 0; i <= 100; ++i)
            EXPECT_LE(std::abs(double(t[i]) / t[100] / mean[i] - 1), b.within) << b.item << " at " << i;
    }

    // Boys 6 to 14: a table scaled by the ratio of another's entry at 0 to its own gives the other within two
    // hundredths; the 4x100 m relays scaled so give REL4X80___M09 within a tenth of a second.
    const struct {
        const char* tables;
        // A null pointer means that the tables are scaled onto one another; a code means that each
        // of them is scaled onto that one table.
        const char* onto;
        int within;
    } scaled[] = {
        {"SHD_____60M06 SHD_____60M07 SHD_____60M08 SHD_____60M09", nullptr, 2},
        {"SHD_____80M06 SHD_____80M07 SHD_____80M08 SHD_____80M09 SHD_____80M10 SHD_____80M11", nullptr, 2},
        {"SHD____100M10 SHD____100M11 SHD____100M12 SHD____100M13 SHD____100M14", nullptr, 2},
        {"HDL_____75M10 HDL_____75M11 HDL_____75M12 HDL_____80M13 HDL____100M14", nullptr, 2},
        {"HDL____150M12 HDL____200M13 HDL____300M14", nullptr, 2},
        {"REL4X100__M10 REL4X100__M11 REL4X100__M12 REL4X100__M13 REL4X100__M14", nullptr, 2},
        {"REL4X100__M10 REL4X100__M11 REL4X100__M12 REL4X100__M13 REL4X100__M14", "REL4X80___M09", 10},
        {"WLK___1500M12 WLK___1500M13 WLK___3000M14", nullptr, 2},
    };
    for (const auto& sc : scaled) {
        SCOPED_TRACE(sc.tables);
        const std::vector<std::vector<int>> tables = tablesOf(sc.tables);
        const std::vector<std::vector<int>> targets = sc.onto ? tablesOf(sc.onto) : tables;
        // Scaling matches the entries at 0, so index 0 always fits. For REL4X100__M10 onto
        // REL4X80___M09 at 50: 6773 * 9120 / 11279 = 5476.5, rounded 5477, against 5470, so 7
        // apart and inside the allowance of 10 for a table held in tenths.
        for (const auto& a : tables)
            for (const auto& b : targets)
                for (int i = 0; i <= 100; ++i)
                    EXPECT_LE(std::abs(std::lround(double(a[i]) * b[0] / a[0]) - b[i]), sc.within) << i;
    }
}

// Takes its tables from kAllItems by gender, kind and age instead of a list of codes, and counts
// them at the end, so a filter that matched nothing could not pass unnoticed.
TEST(Ape2016Tables, GirlsOlderTrackStepsShrink)
{
    // The first step is the largest and the smallest lies from 92 on; nineteen tables have a step that outgrows
    // the one before by one hundredth at 1 to 17 places (SHD____400F16 by up to a tenth at 12), the other 26 none.
    const QSet<QString> growing = {S("HDL_____90F15"), S("HDL____100F16"), S("HDL____100F17"), S("HDL____100F19"),
                                   S("REL4X100__F15"), S("REL4X100__F16"), S("REL4X100__F17"), S("REL4X100__F19"),
                                   S("SHD____100F15"), S("SHD____100F16"), S("SHD____100F17"), S("SHD____100F19"),
                                   S("SHD____200F15"), S("SHD____200F16"), S("SHD____200F17"), S("SHD____200F19"),
                                   S("SHD____400F15"), S("SHD____400F16"), S("SHD____400F19")};
    int tables = 0;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        // Character 10 is the gender and the two digits from 11 on are the age. The same filter
        // with the age turned round picks the younger girls in two tests further down.
        if (item.at(10) != QLatin1Char('F') || isField(item) || item.mid(11).toInt() < 15)
            continue;
        SCOPED_TRACE(b.item);
        ++tables;
        const std::vector<int> e = entries(b.item);
        std::vector<int> steps;
        for (int i = 0; i < 100; ++i)
            steps.push_back(e[i] - e[i + 1]);
        // The largest and smallest steps are compared by value, not by position. The first step
        // has to reach the maximum, and the smallest value has to occur at index 92 or later,
        // though it may also occur before.
        EXPECT_EQ(*std::max_element(steps.begin(), steps.end()), steps[0]);
        EXPECT_EQ(*std::min_element(steps.begin() + 92, steps.end()), *std::min_element(steps.begin(), steps.end()));
        int places = 0, most = 0;
        // Counts the places where a step is larger than its predecessor and keeps the largest such
        // increase. In these tables each increase comes from rounding to the table's grid, which
        // is why it is 1 in hundredths and 10 in SHD____400F16.
        for (int i = 1; i < 100; ++i)
            if (steps[i] > steps[i - 1]) {
                ++places;
                most = std::max(most, steps[i] - steps[i - 1]);
            }
        if (item == QLatin1String("SHD____400F16")) {
            EXPECT_EQ(places, 12);
            EXPECT_EQ(most, 10);
        } else if (growing.contains(item)) {
            EXPECT_GE(places, 1);
            EXPECT_LE(places, 17);
            EXPECT_EQ(most, 1);
        } else {
            // The tables outside the set may not have a single growing step. A table that is
            // changed so that one appears has to be entered in the set above, and the other way
            // round, since the tables in the set need at least one.
            EXPECT_EQ(places, 0);
        }
    }
    EXPECT_EQ(tables, 45);
}

TEST(Ape2016Tables, GirlsOlderAgesRunFaster)
{
    // Within an event, the older age's table holds the shorter time at every index (ages 6 to 14, and 15 to 19),
    // but for three stated pairs whose older table asks more at every index.
    const QSet<QString> slower = {S("HDL_____75F13"), S("SHD____400F17"), S("HDL____100F19")};
    // The key is the ten-character event with "old" or "young" appended, so the ages 14 and 15 are
    // never paired. They could not be: SHD____400F15 holds 15680 at index 0, more than the 15670
    // of SHD____400F14.
    std::map<QString, std::vector<QString>> events;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        // The codes are appended in the order of kAllItems. The pairs below are neighbours in that
        // order, so the rows of one event have to stand there by rising age.
        if (item.at(10) == QLatin1Char('F') && !isField(item))
            events[item.left(10) + (item.mid(11).toInt() >= 15 ? S("old") : S("young"))].push_back(item);
    }
    int pairs = 0;
    // Neighbours are enough: if each table lies below the one before it, it also lies below the
    // earlier ones. The three exceptions are named by the older code of the pair, as
    // HDL_____75F13, which starts at 4532 against 4472 for the age of 12.
    for (const auto& [event, items] : events)
        for (std::size_t n = 1; n < items.size(); ++n) {
            const std::vector<int> younger = entries(qPrintable(items[n - 1])), older = entries(qPrintable(items[n]));
            ++pairs;
            for (int i = 0; i <= 100; ++i) {
                if (slower.contains(items[n]))
                    EXPECT_GT(older[i], younger[i]) << qPrintable(items[n]) << " at " << i;
                else
                    EXPECT_LT(older[i], younger[i]) << qPrintable(items[n]) << " at " << i;
            }
        }
    // Guards the grouping. If the key came to hold the age as well, each group would have one
    // member, no pair would be compared, and the loop above would pass without testing anything.
    EXPECT_GT(pairs, 40);
}

// The step rule for the girls up to 14, here against the direct predecessor only. The test that
// compares blocks of ten indexes covers a slow growth over many steps.
TEST(Ape2016Tables, GirlsYoungTrackStepsShrink)
{
    // Ages 6 to 14: a step larger than the one before is larger by one hundredth only (a tenth in
    // SHD____400F14); SHD_____60F06 steps 17 from 0 to 1 and 3 from 99 to 100.
    int tables = 0;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        if (item.at(10) != QLatin1Char('F') || isField(item) || item.mid(11).toInt() > 14)
            continue;
        SCOPED_TRACE(b.item);
        ++tables;
        const std::vector<int> e = entries(b.item);
        const int unit = item == QLatin1String("SHD____400F14") ? 10 : 1;
        // Starts at 1 since index 0 has no step before it. Written out, the step from i to i + 1
        // may exceed the step from i - 1 to i by one unit; in SHD____400F14 the step of 160 after
        // index 23 follows one of 150.
        for (int i = 1; i < 100; ++i)
            EXPECT_LE(e[i] - e[i + 1], e[i - 1] - e[i] + unit) << i;
    }
    EXPECT_EQ(tables, 44);
    const std::vector<int> f06 = entries("SHD_____60F06");
    EXPECT_EQ(f06[0] - f06[1], 17);
    EXPECT_EQ(f06[99] - f06[100], 3);
}

// Holds the four tables whose entries are all multiples of 10, and two pairs of ages in which the
// older table asks for the longer time.
TEST(Ape2016Tables, TenthsTablesAndTheirOrder)
{
    for (const char* item : {"SHD____400F16", "SHD____400F14", "SHD____400M15", "REL4X80___M09"})
        for (int v : entries(item))
            EXPECT_EQ(v % 10, 0) << item;
    // The exceptions to "older means faster".
    const std::vector<int> f16 = entries("SHD____400F16"), f17 = entries("SHD____400F17");
    // The implement texts below give 84.0cm for HDL____100F19 and 76.2cm for HDL____100F17, so the
    // older girls run over higher hurdles and their table allows more time: 1337 against 1321 at
    // index 100.
    const std::vector<int> h17 = entries("HDL____100F17"), h19 = entries("HDL____100F19");
    for (int i = 0; i <= 100; ++i) {
        EXPECT_GT(f17[i], f16[i]) << i;
        EXPECT_GT(h19[i], h17[i]) << i;
    }
    EXPECT_EQ(f17[100], 5240);
    EXPECT_EQ(h19[100], 1337);
}

// Records which tables share their entries, inside the family and with the 2020 and 2012 families.
// A change to one table of such a pair shows here even if its bounds stay as they are.
TEST(Ape2016Tables, TablesEqualToOtherTables)
{
    // Compared whole, not by bounds, because tables in this family can agree at 0, 50 and 100 and
    // still differ between, as the two hammer tables of 15 and 19 do.
    EXPECT_EQ(entries("HDL_____75M11"), entries("HDL_____75M12"));
    EXPECT_EQ(entries("HDL____110M16"), entries("HDL____110M19"));
    // The same entries as the 2020 family's table of the same code.
    for (const char* item :
         {"REL4X100__F15", "REL4X100__F16", "REL4X100__F17", "REL4X100__F19", "REL4X400__F19", "REL4_3_2_1F19",
          "WLK___5000F15", "WLK___5000F16", "WLK___5000F17", "HDL____110M19", "REL4X100__M15", "WLK___5000M15",
          "REL4X100__M16", "REL4_3_2_1M16", "WLK__10000M16", "REL4X100__M17", "REL4_3_2_1M17", "SHD____100M17",
          "WLK__10000M17", "REL4X100__M19", "REL4X400__M19", "REL4_3_2_1M19", "WLK__10000M19", "WLK__20000M19",
          "HDL____150M12", "WLK___1500M12", "WLK___1500M13", "REL4X100__M14", "WLK___3000M14", "JMPLong___M10",
          "JMPLong___M11", "JMPLong___M12", "JMPLong___M13"})
        EXPECT_EQ(entries(item), entries2020(item)) << item;
    // The codes differ on purpose: the entries that the 2020 family has for age 19 stand at age 17
    // here.
    EXPECT_EQ(entries("JMPHigh___M17"), entries2020("JMPHigh___M19"));
    // The same entries as tables of the 2012 family, for the one item or another.
    const std::pair<const char*, const char*> with2012[] = {
        {"HDL_____70F11", "HDL_____75F13"}, {"HDL_____75F12", "HDL_____75F13"},
        {"HDL_____75F13", "HDL_____75F12"},  // the 2012 table of the 68 cm hurdles, reached under that code
        {"HDL_____75M10", "HDL_____70M10"}, {"JMPLong___M16", "JMPLong___M16"},
        {"THRJavelinM16", "THRJavelinM16"}, {"JMPHigh___M17", "JMPHigh___M17"},
        {"JMPHigh___M11", "JMPHigh___F12"}, {"JMPHigh___M12", "JMPHigh___F13"}};
    // The first name of each pair is a code of the 2016 family, the second one of the 2012 family.
    // Swapping the two would look up the wrong table or none.
    for (const auto& [item, item2012] : with2012) {
        EXPECT_EQ(entries(item), entries2012(item2012)) << item;
        // Two unknown codes would both read as zeros and compare equal. The positive entry at 50
        // shows that a table was really read.
        EXPECT_GT(entries(item)[50], 0) << item;
    }
    // The girls' 75 m hurdles of 13 run over higher hurdles than those of 12 and ask more time at every index.
    const std::vector<int> h12 = entries("HDL_____75F12"), h13 = entries("HDL_____75F13");
    // The distance shrinks with the times: 4532 - 4472 = 60 at index 0, 1874 - 1849 = 25 at 50 and
    // 1122 - 1107 = 15 at 100.
    for (int i = 0; i <= 100; ++i) {
        EXPECT_GE(h13[i] - h12[i], 15) << i;
        EXPECT_LE(h13[i] - h12[i], 60) << i;
    }
    // Equal but for one index.
    const struct {
        const char* item;
        int index, own, other;
    } nearly[] = {{"WLK__10000F19", 0, 13271260, 13271259}, {"JMPHigh___M10", 0, 87, 88},
                  {"JMPHigh___M11", 0, 92, 93},             {"JMPHigh___M12", 0, 97, 98},
                  {"JMPHigh___M13", 0, 101, 102}};
    for (const auto& n : nearly) {
        // Copies that are not const, because one entry is overwritten below. The two entries are
        // checked first, then the own one is replaced by the other, and the whole vectors have to
        // match. That proves the tables differ at this index and nowhere else.
        std::vector<int> own = entries(n.item), other = entries2020(n.item);
        EXPECT_EQ(own[n.index], n.own) << n.item;
        EXPECT_EQ(other[n.index], n.other) << n.item;
        own[n.index] = other[n.index];
        EXPECT_EQ(own, other) << n.item;
    }
}

// Calls the lookup functions of single tables directly, so an error in a table can be told from an
// error in the way the dispatcher picks one.
TEST(Ape2016Tables, GirlsTableUnitsAnswerWithoutTheDispatcher)
{
    // The lookup routines of single tables: 0 below index 0, the entry from 0 to 100, -10 above 100.
    const struct {
        const char* item;
        // A plain function pointer from index to entry. Each table has a function of this form,
        // and the index of the families hands out the same kind of call through perfAt.
        int (*perfAt)(int);
        int at0, at50, at100;
    } units[] = {
        {"THRHammer_F17", Ape2016_THRHammer_F17_PerfAt, 292, 1518, 6339},
        {"SHD_____60F06", Ape2016_SHD_____60F06_PerfAt, 1580, 1001, 768},
        {"WLK___5000F14", Ape2016_WLK___5000F14_PerfAt, 6309205, 561626, 137579},
        {"WLK___1500F13", Ape2016_WLK___1500F13_PerfAt, 1990923, 177226, 43414},
    };
    for (const auto& u : units) {
        SCOPED_TRACE(u.item);
        EXPECT_EQ(u.perfAt(-1), 0);
        EXPECT_EQ(u.perfAt(INT_MIN), 0);
        EXPECT_EQ(u.perfAt(101), -10);
        EXPECT_EQ(u.perfAt(INT_MAX), -10);
        EXPECT_EQ(std::vector<int>({u.perfAt(0), u.perfAt(50), u.perfAt(100)}), std::vector<int>({u.at0, u.at50, u.at100}));
        // Ties the direct call to the dispatcher at each index. Two tables with the same bounds
        // but other entries between, mixed up in the dispatcher, would show here.
        for (int i = 0; i <= 100; ++i)
            EXPECT_EQ(u.perfAt(i), Ape2016TablePerf(S(u.item), i)) << i;
    }
    // Two units with the same entries, and the 75 m hurdles of 13 above those of 12 at every index.
    for (int i = -1; i <= 101; ++i)
        EXPECT_EQ(Ape2016_HDL_____70F11_PerfAt(i), Ape2016_HDL_____75F12_PerfAt(i)) << i;
    // Stays inside 0 to 100, as outside that range both functions give the same answer and a
    // strict comparison would fail. The loop above runs from -1 to 101 because it asks for
    // equality.
    for (int i = 0; i <= 100; ++i)
        EXPECT_GT(Ape2016_HDL_____75F13_PerfAt(i), Ape2016_HDL_____75F12_PerfAt(i)) << i;
}

// Three separate checks on the girls' tables: the grid the entries are rounded to, how the jumps
// end, and the last step of the one hammer table that turns early.
TEST(Ape2016Tables, GirlsTablesGridJumpEndsAndLastThrowSteps)
{
    // Whole centimetres and hundredths with no coarser grid, but for the 400 m of 14, held to whole tenths.
    int tables = 0;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        // Takes the field tables of every age but the track tables only up to 14: 56 + 44 = 100,
        // the number checked after the loop.
        if (item.at(10) != QLatin1Char('F') || (!isField(item) && item.mid(11).toInt() > 14))
            continue;
        ++tables;
        int grid = 0;
        // Starting from 0 works because gcd(0, v) is v. The result is the largest number dividing
        // all 101 entries: 1 means no coarser grid than the unit, 10 means whole tenths of a
        // second. One entry off the grid brings the 10 down.
        for (int v : entries(b.item))
            grid = std::gcd(grid, v);
        EXPECT_EQ(grid, item == QLatin1String("SHD____400F14") ? 10 : 1) << b.item;
    }
    EXPECT_EQ(tables, 100);
    // Over the last ten indexes the pole vaults rise faster and the triple jumps slower than over the ten before.
    for (const auto& t : girlsTables("JMPPole___", "15 16 17 19"))
        EXPECT_GT(t[100] - t[90], t[90] - t[80]) << t[100];
    // Both differences span ten indexes, so the rises can be compared without dividing. The
    // message prints the entry at 100, which tells the ages apart.
    for (const auto& t : girlsTables("JMPTripple", "15 16 17 19"))
        EXPECT_LT(t[100] - t[90], t[90] - t[80]) << t[100];
    // THRHammer_F12 turns from 89 to 90; its last step is 0.67 to 0.78 times that first step above the knee.
    const std::vector<int> h12 = entries("THRHammer_F12");
    // (6212 - 6050) / (4322 - 4111) = 162 / 211 = 0.77. The step from 89 to 90 takes the place of
    // the one from 90 to 91 that the knee test uses for the other throws.
    const double last = double(h12[100] - h12[99]) / (h12[90] - h12[89]);
    EXPECT_GE(last, 0.67);
    EXPECT_LE(last, 0.78);
}

// The counterpart of the tests that show tables sharing a curve: here five tables must not fit
// another reference, so grouping them under one would be wrong.
TEST(Ape2016Tables, GirlsYoungTrackOwnCurvesAndWalkEnds)
{
    // The 60 m, 80 m, 200 m, 400 m and 3000 m keep curves of their own: scaled with the ratios of the reference
    // of any other curve, theirs or a shared one, a reference lies further off than any stated deviation.
    const char* own[] = {"SHD_____60F06", "SHD_____80F06", "SHD____200F13", "SHD____400F14", "LOD___3000F14"};
    const char* references[] = {"SHD_____60F06", "SHD_____80F06", "SHD____200F13", "SHD____400F14", "LOD___3000F14",
                                "LOD___1500F13", "SHD____150F12", "HDL_____90F14", "HDL____300F14", "REL4X100__F10",
                                "WLK___5000F14"};
    for (const char* a : own)
        for (const char* b : references) {
            // A table scaled with its own ratios would deviate by 0, so the pair of a table with
            // itself is left out. It occurs because the five own curves also stand among the
            // references.
            if (S(a) == S(b))
                continue;
            // The limit is 2, as the curve test accepts at most that much as a fit. SHD____400F14
            // by LOD___1500F13 at index 0 gives 7900 * 78776 / 40777 = 15261.8 against 15670,
            // about 408 off. Both directions are tested, since the distance depends on the size of
            // the table that is scaled.
            EXPECT_GT(curveDeviation({entries(a)}, entries(b)), 2) << a << " by " << b;
            EXPECT_GT(curveDeviation({entries(b)}, entries(a)), 2) << b << " by " << a;
        }
    // Every walk table holds 11.2338 times its entry at 50 at index 0 and 0.2450 times it at 100.
    for (const char* item : {"WLK___1500F12", "WLK___1500F13", "WLK___5000F14"}) {
        // For WLK___1500F12: 1997697 / 177829 = 11.2338 and 43562 / 177829 = 0.2450. The products
        // with 10000.0 are taken in double, as the int product with an entry near 2 million would
        // overflow.
        const std::vector<int> w = entries(item);
        EXPECT_DOUBLE_EQ(std::round(10000.0 * w[0] / w[50]) / 10000, 11.2338) << item;
        EXPECT_DOUBLE_EQ(std::round(10000.0 * w[100] / w[50]) / 10000, 0.2450) << item;
    }
}

// Summing ten steps evens out the rounding of single entries, so this comparison can be strict
// where the test on single steps has to allow a unit.
TEST(Ape2016Tables, GirlsYoungTrackStepsShrinkTenByTen)
{
    // Ages 6 to 14: the steps shrink as the index rises, so every tenth of the table falls by less than the
    // tenth before it.
    int tables = 0;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        if (item.at(10) != QLatin1Char('F') || isField(item) || item.mid(11).toInt() > 14)
            continue;
        ++tables;
        const std::vector<int> e = entries(b.item);
        // For k = 1 in SHD____400F14: the entries fall 13350 - 11510 = 1840 from 10 to 20 and
        // 15670 - 13350 = 2320 from 0 to 10. The last pass, k = 9, reads up to index 100.
        for (int k = 1; k < 10; ++k)
            EXPECT_LT(e[10 * k] - e[10 * k + 10], e[10 * k - 10] - e[10 * k]) << b.item << " from " << 10 * k;
    }
    EXPECT_EQ(tables, 44);
}

// Codes that are close to a valid one have to be refused, not matched to the nearest table. The
// second half counts what the family does answer: the tables and the aliases.
TEST(Ape2016Dispatcher, GirlsEventsAtOtherAgesAndNearCodesFindNothing)
{
    // Events at ages that have no table of them, age 18 and ages outside the family, codes that start like an
    // alias, codes with one letter in lower case, and a field code followed by a sport class.
    for (const char* item :
         {"JMPHigh___F09", "JMPLong___F06", "THRShotputF09", "JMPLong___F18", "THRJavelinF18", "THRShotputF20",
          "THRDiscus_F11", "THRHammer_F10", "THRJavelinF11", "JMPPole___F14", "JMPTrippleF14", "JMPPole___F10",
          "SHD_____60F10", "SHD_____80F12", "SHD____100F09", "REL4X80___F10", "REL4X100__F09", "HDL_____75F10",
          "HDL_____75F11", "HDL_____90F13", "HDL____150F13", "HDL____200F12", "HDL____300F13", "LOD___1200F13",
          "LOD____800F12", "LOD___1500F12", "LOD___3000F13", "WLK___1500F14", "WLK___5000F13", "SHD____150F13",
          "SHD____200F12", "SHD____400F13", "SHD____100F18", "SHD_____80F05", "THRCricBalF08", "THRCricBalM08",
          "THRTrbJavlF07", "THRTrbJavlF12", "HDL_____70M13", "HDL_____70F14", "HDL_____70F09", "HDL_____70M09",
          "jMPHigh___F10", "JmPHigh___F10", "JMpHigh___F10", "sHD_____60F06", "tHRCricBalF07", "THRCricbalF07",
          "THRTrbjavlF10", "hDL_____70F12", "THRShotputF19T12", "THRCricBalF07T12"}) {
        SCOPED_TRACE(item);
        // Three indexes are asked, so that a table wrongly reached would show a positive entry at
        // one of them at least.
        for (int i : {0, 50, 100}) {
            EXPECT_EQ(Ape2016TablePerf(S(item), i), 0);
            EXPECT_EQ(Ape2016OwnTablePerf(S(item), i), 0);
        }
        // Set to 1 so that the zeros afterwards are known to come from the call: on a code that is
        // not found the bounds are cleared, not left as they were. They are set again before the
        // second call for the same reason.
        int low = 1, middle = 1, top = 1;
        EXPECT_FALSE(Ape2016TableBounds(S(item), low, middle, top));
        EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({0, 0, 0}));
        low = middle = top = 1;
        EXPECT_FALSE(Ape2016OwnTableBounds(S(item), low, middle, top));
        EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({0, 0, 0}));
    }
    // With its fourteen aliases the family answers 313 codes; the aliases have no bounds of their own.
    const char* aliases[] = {"THRCricBalF07", "THRCricBalM07", "THRTrbJavlF08", "THRTrbJavlF09", "THRTrbJavlF10",
                             "THRTrbJavlF11", "THRTrbJavlM08", "THRTrbJavlM09", "THRTrbJavlM10", "THRTrbJavlM11",
                             "HDL_____70F12", "HDL_____70M10", "HDL_____70M11", "HDL_____70M12"};
    // Starts with the 299 table codes and adds the aliases; each alias is first checked to be
    // absent, so the final size of 313 means 299 + 14 distinct codes.
    QSet<QString> answered;
    for (const Bounds& b : kAllItems)
        answered.insert(S(b.item));
    for (const char* alias : aliases) {
        SCOPED_TRACE(alias);
        EXPECT_FALSE(answered.contains(S(alias)));
        answered.insert(S(alias));
        int low = 1, middle = 1, top = 1;
        // The general bounds follow the alias to the table behind it, the own bounds do not and
        // are cleared. Code that has to tell a table from an alias can use that difference.
        EXPECT_TRUE(Ape2016TableBounds(S(alias), low, middle, top));
        EXPECT_GT(middle, 0);
        EXPECT_FALSE(Ape2016OwnTableBounds(S(alias), low, middle, top));
        EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({0, 0, 0}));
    }
    EXPECT_EQ(answered.size(), 313);
}

// Derives the codes from the whole list, so each table is covered whatever branch of the
// dispatcher it is reached by.
TEST(Ape2016Dispatcher, EveryItemAtAgeEighteenOrOfAnotherGenderFindsNothing)
{
    // The family has no age 18 and no gender other than "F" and "M": each of the 299 codes so changed finds
    // neither a table nor bounds.
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        // From JMPHigh___F10 these are JMPHigh___F18, JMPHigh___T10 and JMPHigh___X10. Only the
        // age or the gender changes; the event stays valid, so the refusal has to come from the
        // changed part.
        for (const QString& changed : {item.left(11) + S("18"), item.left(10) + S("T") + item.mid(11),
                                       item.left(10) + S("X") + item.mid(11)}) {
            SCOPED_TRACE(qPrintable(changed));
            EXPECT_EQ(Ape2016TablePerf(changed, 50), 0);
            int low = 1, middle = 1, top = 1;
            EXPECT_FALSE(Ape2016TableBounds(changed, low, middle, top));
            EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({0, 0, 0}));
        }
    }
}

// Recomputes each alias entry from the reference table and compares all 101. The number type of
// the divisor matters here, because a quotient near a half can round the other way when the
// divisor differs in its last digits.
TEST(Ape2016Dispatcher, JavelinAliasesDivideEveryEntryByTheirSinglePrecisionDivisor)
{
    // The divisor of each alias as held in single precision, written out exactly.
    const struct {
        const char* item;
        const char* spec;
        float divisor;
        // The exact decimal value of the float, which double can hold. Comparing with it fails if
        // the divisor were kept in double first, as the double nearest to 4.244 is another number.
        double held;
    } aliases[] = {
        {"THRCricBalF07", "135g", 4.244f, 4.243999958038330078125},
        {"THRCricBalM07", "135g", 2.359f, 2.3589999675750732421875},
        {"THRTrbJavlF08", "300g", 6.492f, 6.492000102996826171875},
        {"THRTrbJavlF09", "300g", 4.325f, 4.32499980926513671875},
        {"THRTrbJavlF10", "400g", 3.84f, 3.8399999141693115234375},
        {"THRTrbJavlF11", "400g", 3.321f, 3.32100009918212890625},
        {"THRTrbJavlM08", "300g", 3.628f, 3.6280000209808349609375},
        {"THRTrbJavlM09", "300g", 2.88f, 2.88000011444091796875},
        {"THRTrbJavlM10", "400g", 2.781f, 2.7809998989105224609375},
        {"THRTrbJavlM11", "400g", 2.21f, 2.21000003814697265625},
    };
    const std::vector<int> reference = entries("THRJavelinM17");
    for (const auto& a : aliases) {
        SCOPED_TRACE(a.item);
        QString code, spec;
        float divisor = 0;
        // An ASSERT, not an EXPECT: without the alias the divisor would stay 0 and the divisions
        // below would have no meaning. It ends this test at once.
        ASSERT_TRUE(Ape2016JavelinAlias(S(a.item), code, spec, divisor));
        EXPECT_EQ(code, S("THRJavelinM17"));
        EXPECT_EQ(spec, S(a.spec));
        EXPECT_EQ(divisor, a.divisor);
        EXPECT_EQ(double(divisor), a.held);
        for (int i = 0; i <= 100; ++i) {
            // The quotient in extended precision, rounded to the nearest integer; none lies exactly halfway,
            // and those at 0, 50 and 100 (the bounds) lie at least 0.05 from a half.
            const long double q = static_cast<long double>(reference[i]) / static_cast<long double>(divisor);
            const long double fraction = q - std::floor(q);
            // Since no quotient lies exactly on a half, the choice between rounding halves up and
            // rounding them to even does not affect the expected values.
            EXPECT_NE(fraction, 0.5L) << i;
            if (i % 50 == 0) {
                EXPECT_GE(std::fabs(fraction - 0.5L), 0.05L) << i;
            }
            EXPECT_EQ(Ape2016TablePerf(S(a.item), i), static_cast<int>(std::nearbyint(q))) << i;
        }
    }
}

// Builds the expected text for each stem, gender and age from the compact rows, then asks both
// lookup functions for each code, with and without a sport class. Ages without a text are asked
// too, so an extra text is found as well as an absent one.
TEST(Ape2016Dispatcher, EveryImplementTextOfTheTable)
{
    // The whole implement table: group and item name, genders, and the texts by age; every age of such a
    // row that is not named, and every row without texts, gives no text. A sport class after the age changes
    // nothing.
    const struct {
        const char* stem;
        const char* genders;
        // Groups are separated by blanks, and within a group the ages by commas, with a colon
        // before the text: "10,11:2kg 19:4kg" gives 2kg at 10 and 11 and 4kg at 19. A text must
        // therefore contain neither a blank nor a colon.
        const char* texts;  // ages,...:text ...
    } rows[] = {
        {"THRShotput", "F", "10,11:2kg 12,13,14,15,16,17:3kg 19:4kg"},
        {"THRShotput", "M", "10,11:2kg 12:3kg 13,14,15:4kg 16,17:5kg 19:6kg"},
        {"THRDiscus_", "F", "12,13:0.75kg 14,15,16,17,19:1kg"},
        {"THRDiscus_", "M", "12:0.75kg 13,14,15:1kg 16,17:1.5kg 19:1.75kg"},
        {"THRHammer_", "F", "12,13,14,15,16,17:3kg 19:4kg"},
        {"THRHammer_", "M", "12:3kg 13,14,15:4kg 16,17:5kg 19:6kg"},
        {"THRJavelin", "F", "12,13,14,15,16,17:500g 19:600g"},
        {"THRJavelin", "M", "12:500g 13,14,15:600g 16,17:700g 19:800g"},
        {"HDL_____75", "F", "10,11,12:68cm 13:76.2cm"},
        {"HDL_____75", "M", "10,11:68cm 12:76.2cm"},
        {"HDL_____80", "M", "13:76.2cm"},
        {"HDL_____90", "F", "14,15:76.2cm"},
        {"HDL____100", "F", "16,17:76.2cm 19:84.0cm"},
        {"HDL____100", "M", "14,15:84.0cm"},
        {"HDL____110", "M", "16:84.0cm 17:91.4cm 19:99.5cm"},
        {"HDL____150", "FM", "12:68cm"},
        {"HDL____200", "FM", "13:68cm"},
        {"HDL____300", "FM", "14,15:84.0cm"},
        {"HDL____400", "F", "16,17,19:76.2cm"},
        {"HDL____400", "M", "16,17:84cm 19:91.4cm"},
        // No texts.
        {"HDL_____80", "F", ""},
        {"HDL_____90", "M", ""},
        {"HDL____110", "F", ""},
        {"THRShotput", "TX", ""},
        {"JMPHigh___", "FM", ""},
        {"SHD____100", "FM", ""},
        {"LOD____800", "FM", ""},
    };
    int entriesWithText = 0;
    for (const auto& r : rows) {
        std::map<QString, QString> byAge;
        // Skipping empty parts lets the rows without texts pass with an empty map; an empty part
        // has no colon, so reading parts[1] below would be out of range.
        for (const QString& group : S(r.texts).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = group.split(QLatin1Char(':'));
            for (const QString& age : parts[0].split(QLatin1Char(',')))
                byAge[age] = parts[1];
        }
        for (const QChar gender : S(r.genders)) {
            // Counted once per gender, so a row for "FM" counts its ages twice: the 300 m hurdles
            // with two ages add 4. The total of 92 would change if an age were dropped from a row.
            entriesWithText += int(byAge.size());
            // Runs from 5 to 20, one year beyond the family's ages at both ends, and so also over
            // 18, for which there is no table.
            for (int a = 5; a <= 20; ++a) {
                // The age has to be two digits, as in the codes: 5 becomes "05". Without the
                // padding the code would be a character short and be refused for its length, not
                // for its age.
                const QString age = QString::number(a).rightJustified(2, QLatin1Char('0'));
                const QString code = S(r.stem) + gender + age;
                const auto it = byAge.find(age);
                const QString expected = it == byAge.end() ? QString() : it->second;
                for (const QString& asked : {code, code + S("T12")}) {
                    // Both strings start with a text of their own, so an empty result shows that
                    // the functions clear the output when they find nothing.
                    QString own = S("before"), spec = S("before");
                    EXPECT_EQ(Ape2016OwnItemSpec(asked, own), !expected.isEmpty()) << qPrintable(asked);
                    EXPECT_EQ(own, expected) << qPrintable(asked);
                    // The stems in these rows are no aliases, so the own text and the general text
                    // have to agree. They part for an alias, where only the general function finds
                    // a text.
                    EXPECT_EQ(Ape2016ItemSpec(asked, spec), !expected.isEmpty()) << qPrintable(asked);
                    EXPECT_EQ(spec, expected) << qPrintable(asked);
                }
            }
        }
    }
    EXPECT_EQ(entriesWithText, 92);
}

// Checks first that the tables of one event share one curve, then that several events share one.
// Both parts scale the reference by the entries at 50. THRHammer_F12 is not in the list, as it
// fits only with the shift shown in the hammer test.
TEST(Ape2016Tables, GirlsTablesFollowTheirEventsCurve)
{
    // Each event's tables are the reference's ratios (its entry at i over its entry at 50; the reference is the
    // table with the largest entry at 50) times their own entry at 50, within the stated deviation; the
    // reference's ratios at every tenth index are the stated ones to four decimals.
    const struct {
        const char* event;
        const char* ages;
        // The age of the reference table. It is not always the oldest: for the discus it is 13,
        // with 1906 at 50 against 1866 at 19, and for most track events it is the youngest, which
        // has the longest times.
        const char* reference;
        std::vector<double> ratios;  // at 0, 10, ..., 100
        int deviation;
    } events[] = {
        {"JMPHigh___", "10 11 12 13 14 15 16 17 19", "19", {0.7303, 0.7829, 0.8355, 0.8882, 0.9408, 1, 1.0526, 1.1118, 1.1711, 1.2303, 1.2895}, 2},
        {"JMPLong___", "10 11 12 13 14 15 16 17 19", "19", {0.7308, 0.7819, 0.8350, 0.8880, 0.9430, 1, 1.0570, 1.1159, 1.1749, 1.2338, 1.2947}, 1},
        {"JMPPole___", "15 16 17 19", "19", {0.7329, 0.7826, 0.8354, 0.8882, 0.9441, 1, 1.0590, 1.1180, 1.1770, 1.2360, 1.3043}, 2},
        {"JMPTripple", "15 16 17 19", "19", {0.7322, 0.7832, 0.8353, 0.8892, 0.9441, 1, 1.0578, 1.1166, 1.1753, 1.2351, 1.2890}, 2},
        {"THRDiscus_", "12 13 14 15 16 17 19", "13", {0.2870, 0.3772, 0.4900, 0.6285, 0.7975, 1, 1.2392, 1.5184, 1.8384, 2.2009, 2.9481}, 2},
        {"THRHammer_", "13 14 15 16 17 19", "17", {0.1924, 0.2754, 0.3893, 0.5415, 0.7411, 1, 1.3281, 1.7372, 2.2372, 2.8373, 4.1759}, 2},
        {"THRJavelin", "12 13 14 15 16 17 19", "19", {0.3466, 0.4369, 0.5456, 0.6741, 0.8252, 1, 1.1998, 1.4256, 1.6776, 1.9544, 2.5051}, 2},
        {"THRShotput", "10 11 12 13 14 15 16 17 19", "17", {0.2429, 0.3302, 0.4440, 0.5901, 0.7742, 1, 1.2770, 1.6072, 1.9981, 2.4516, 3.4175}, 2},
        {"SHD_____60", "06 07 08 09", "06", {1.5784, 1.4186, 1.2857, 1.1728, 1.0789, 1, 0.9341, 0.8791, 0.8342, 0.7972, 0.7672}, 2},
        {"SHD_____80", "06 07 08 09 10 11", "06", {1.6197, 1.4467, 1.3038, 1.1837, 1.0836, 1, 0.9307, 0.8728, 0.8256, 0.7870, 0.7555}, 1},
        {"REL4X80___", "09", "09", {1.6654, 1.4783, 1.3237, 1.1952, 1.0887, 1, 0.9266, 0.8660, 0.8161, 0.7759, 0.7433}, 0},
        {"HDL_____70", "10 11", "10", {2.4178, 1.9671, 1.6245, 1.3614, 1.1582, 1, 0.8762, 0.7791, 0.7034, 0.6444, 0.5984}, 2},
        {"LOD___1200", "10 11 12", "10", {1.9319, 1.6564, 1.4360, 1.2588, 1.1158, 1, 0.9062, 0.8303, 0.7693, 0.7207, 0.6819}, 1},
        {"REL4X100__", "10 11 12 13 14", "10", {1.6652, 1.4782, 1.3235, 1.1952, 1.0885, 1, 0.9266, 0.8658, 0.8161, 0.7759, 0.7434}, 1},
        {"SHD____100", "10 11 12 13 14", "10", {1.7475, 1.5337, 1.3591, 1.2156, 1.0972, 1, 0.9197, 0.8541, 0.8008, 0.7575, 0.7229}, 1},
        {"HDL____150", "12", "12", {2.5793, 2.0671, 1.6833, 1.3928, 1.1708, 1, 0.8679, 0.7653, 0.6857, 0.6243, 0.5766}, 0},
        {"HDL_____75", "12 13", "13", {2.4184, 1.9674, 1.6249, 1.3618, 1.1585, 1, 0.8762, 0.7796, 0.7038, 0.6446, 0.5987}, 1},
        {"SHD____150", "12", "12", {1.7475, 1.5338, 1.3589, 1.2153, 1.0972, 1, 0.9200, 0.8543, 0.8007, 0.7575, 0.7227}, 0},
        {"WLK___1500", "12 13", "12", {11.2338, 6.3842, 3.7787, 2.3294, 1.4955, 1, 0.6964, 0.5051, 0.3816, 0.3002, 0.2450}, 1},
        {"HDL____200", "13", "13", {2.5786, 2.0668, 1.6829, 1.3924, 1.1707, 1, 0.8677, 0.7652, 0.6856, 0.6241, 0.5764}, 0},
        {"LOD___1500", "13 14", "13", {1.9319, 1.6564, 1.4360, 1.2588, 1.1158, 1, 0.9062, 0.8303, 0.7693, 0.7207, 0.6819}, 1},
        {"LOD____800", "13 14", "13", {1.9319, 1.6564, 1.4360, 1.2588, 1.1158, 1, 0.9062, 0.8303, 0.7693, 0.7206, 0.6818}, 2},
        {"SHD____200", "13 14", "13", {1.8423, 1.5972, 1.3989, 1.2379, 1.1068, 1, 0.9126, 0.8415, 0.7840, 0.7378, 0.7010}, 1},
        {"HDL____300", "14", "14", {2.5789, 2.0669, 1.6831, 1.3925, 1.1707, 1, 0.8678, 0.7653, 0.6856, 0.6242, 0.5764}, 0},
        {"HDL_____90", "14", "14", {2.4179, 1.9672, 1.6246, 1.3615, 1.1581, 1, 0.8761, 0.7795, 0.7037, 0.6445, 0.5982}, 0},
        {"LOD___3000", "14", "14", {2.9760, 2.3067, 1.8210, 1.4641, 1.1990, 1, 0.8495, 0.7350, 0.6477, 0.5813, 0.5304}, 0},
        {"SHD____400", "14", "14", {1.9835, 1.6899, 1.4570, 1.2709, 1.1215, 1, 0.9025, 0.8241, 0.7620, 0.7114, 0.6722}, 0},
        {"WLK___5000", "14", "14", {11.2338, 6.3843, 3.7788, 2.3294, 1.4955, 1, 0.6964, 0.5051, 0.3816, 0.3002, 0.2450}, 0},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(e.event);
        const std::vector<std::vector<int>> tables = girlsTables(e.event, e.ages);
        const std::vector<int> reference = entries(qPrintable(S(e.event) + QLatin1Char('F') + S(e.reference)));
        // With the largest entry at 50 as the reference, each scaling factor is at most 1. The
        // rounding of the reference's own entries is then made smaller by the scaling, not larger,
        // which keeps the allowed deviations down to 2.
        for (const auto& t : tables)
            EXPECT_LE(t[50], reference[50]);
        EXPECT_LE(curveDeviation(tables, reference), e.deviation);
        // LOD____800F13 at index 0: 38187 / 19767 = 1.93186, rounded 1.9319. The ratios are
        // checked for the reference only; the other tables are tied to it by the deviation.
        for (int k = 0; k <= 10; ++k)
            EXPECT_DOUBLE_EQ(std::round(10000.0 * reference[10 * k] / reference[50]) / 10000.0, e.ratios[k])
                << "at " << 10 * k;
    }

    // Several events follow one curve: the reference's ratios hold every table of them within the deviation.
    const struct {
        const char* reference;
        std::vector<std::pair<const char*, const char*>> events;  // event, ages
        int deviation;
    } shared[] = {
        {"LOD___1500F13", {{"LOD____800", "13 14"}, {"LOD___1200", "10 11 12"}, {"LOD___1500", "13 14"}}, 2},
        {"SHD____150F12", {{"SHD____100", "10 11 12 13 14"}, {"SHD____150", "12"}}, 1},
        {"HDL_____90F14", {{"HDL_____70", "10 11"}, {"HDL_____75", "12 13"}, {"HDL_____90", "14"}}, 2},
        {"HDL____300F14", {{"HDL____150", "12"}, {"HDL____200", "13"}, {"HDL____300", "14"}}, 2},
        {"REL4X100__F10", {{"REL4X80___", "09"}, {"REL4X100__", "10 11 12 13 14"}}, 1},
        {"WLK___5000F14", {{"WLK___1500", "12 13"}, {"WLK___5000", "14"}}, 2},
    };
    for (const auto& s : shared) {
        SCOPED_TRACE(s.reference);
        // Collects the tables of several events into one list, so that curveDeviation treats them
        // as one group. LOD____800F13 by LOD___1500F13 at index 0: 19767 * 78776 / 40777 =
        // 38187.3, rounded 38187, which is the table's entry.
        std::vector<std::vector<int>> tables;
        for (const auto& [event, ages] : s.events)
            for (const auto& t : girlsTables(event, ages))
                tables.push_back(t);
        const std::vector<int> reference = entries(s.reference);
        for (const auto& t : tables)
            EXPECT_LE(t[50], reference[50]);
        EXPECT_LE(curveDeviation(tables, reference), s.deviation);
    }
}

// ---------------------------------------------------------------- the aliases

TEST(Ape2016Dispatcher, JavelinAliasesDivideTheBoysJavelinOfSeventeen)
{
    // The expected entries are written as numbers here, while the earlier alias test computes
    // them. An error made in the same way in the code and in that computation would show against
    // these figures.
    const struct {
        const char* item;
        const char* spec;
        // The answer above index 100 is the reference's -10 divided like any entry: -10 / 4.244 =
        // -2.4 gives -2, and -10 / 2.21 = -4.5 gives -5. A caller cannot therefore test for -10
        // alone; the sign is what marks an index past the end.
        int at0, at50, at100, above;
    } aliases[] = {
        {"THRCricBalF07", "135g", 807, 1257, 1887, -2}, {"THRCricBalM07", "135g", 1452, 2261, 3395, -4},
        {"THRTrbJavlF08", "300g", 528, 822, 1234, -2},  {"THRTrbJavlF09", "300g", 792, 1233, 1852, -2},
        {"THRTrbJavlF10", "400g", 892, 1389, 2086, -3}, {"THRTrbJavlF11", "400g", 1031, 1606, 2412, -3},
        {"THRTrbJavlM08", "300g", 944, 1470, 2208, -3}, {"THRTrbJavlM09", "300g", 1189, 1852, 2781, -3},
        {"THRTrbJavlM10", "400g", 1232, 1918, 2880, -4}, {"THRTrbJavlM11", "400g", 1550, 2414, 3624, -5},
    };
    for (const auto& a : aliases) {
        SCOPED_TRACE(a.item);
        EXPECT_TRUE(Ape2016IsJavelinAliasItem(S(a.item)));
        EXPECT_EQ(Ape2016TablePerf(S(a.item), 0), a.at0);
        EXPECT_EQ(Ape2016TablePerf(S(a.item), 50), a.at50);
        EXPECT_EQ(Ape2016TablePerf(S(a.item), 100), a.at100);
        EXPECT_EQ(Ape2016TablePerf(S(a.item), 101), a.above);
        EXPECT_EQ(Ape2016TablePerf(S(a.item), INT_MAX), a.above);
        // Below the range the reference gives 0, and 0 divided stays 0, so this answer is the same
        // for an alias and a table.
        EXPECT_EQ(Ape2016TablePerf(S(a.item), -7), 0);
        // The lookup of own tables does not follow aliases and gives 0. That keeps the two levels
        // apart: only Ape2016TablePerf goes on to the reference table.
        EXPECT_EQ(Ape2016OwnTablePerf(S(a.item), 50), 0);
        int low = 0, middle = 0, top = 0;
        EXPECT_TRUE(Ape2016TableBounds(S(a.item), low, middle, top));
        EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({a.at0, a.at50, a.at100}));
        QString spec;
        EXPECT_TRUE(Ape2016ItemSpec(S(a.item), spec));
        EXPECT_EQ(spec, S(a.spec));
        // Every entry is the reference's, divided and rounded; the entries never fall.
        for (int i = 1; i <= 100; ++i)
            EXPECT_GE(Ape2016TablePerf(S(a.item), i), Ape2016TablePerf(S(a.item), i - 1)) << i;
    }
    // The divisor is held in single precision: 3696 / 3.8399999141693115 is 962.50002, not the tie 962.5.
    EXPECT_EQ(Ape2016TablePerf(S("THRJavelinM17"), 8), 3696);
    // The exact decimal quotient 3696 / 3.84 is 962.5, a tie that rounding to even would bring to
    // 962. The float divisor is slightly smaller than 3.84, which lifts the quotient above the tie
    // and gives 963.
    EXPECT_EQ(Ape2016TablePerf(S("THRTrbJavlF10"), 8), 963);

    QString reference = S("x"), spec = S("y");
    float divisor = 7.5f;
    // THRJavelinM17 is the table behind the aliases but no alias itself. On a refusal both texts
    // are cleared while the divisor keeps the caller's value, so the divisor may only be used
    // after a true result.
    EXPECT_FALSE(Ape2016JavelinAlias(S("THRJavelinM17"), reference, spec, divisor));
    EXPECT_TRUE(reference.isEmpty());
    EXPECT_TRUE(spec.isEmpty());
    EXPECT_EQ(divisor, 7.5f);
    EXPECT_TRUE(Ape2016JavelinAlias(S("THRTrbJavlF10"), reference, spec, divisor));
    EXPECT_EQ(reference, S("THRJavelinM17"));
    EXPECT_EQ(divisor, 3.84f);
    // Near misses: the reference itself, a code cut short, the empty code, ages next to those with
    // an alias, and an alias with a trailing blank. The match has to cover the entire code.
    for (const char* item : {"THRJavelinM17", "THRC", "", "THRTrbJavlF12", "THRCricBalF08", "THRTrbJavlF08 "})
        EXPECT_FALSE(Ape2016IsJavelinAliasItem(S(item))) << item;
    EXPECT_EQ(Ape2016TablePerf(S("THRTrbJavlF12"), 50), 0);
    // A javelin alias with further characters finds nothing, whereas a hurdle alias is still
    // recognised with a sport class after it, as the next test shows. The two kinds of alias treat
    // longer codes differently.
    EXPECT_EQ(Ape2016TablePerf(S("THRTrbJavlF08xx"), 50), 0);
}

// These aliases read another table without changing its entries, unlike the javelin aliases, which
// divide. Only the distance in the code is exchanged, 70 for 75; gender and age stay.
TEST(Ape2016Dispatcher, HurdleAliasesReadTheSeventyFiveMetreTables)
{
    for (const char* alias : {"HDL_____70F12", "HDL_____70M10", "HDL_____70M11", "HDL_____70M12"}) {
        QString substitute;
        EXPECT_TRUE(Ape2016Hurdle70Alias(S(alias), substitute));
        // Character 9 is the second digit of the distance, so putting "0" there turns
        // HDL_____75F12 back into HDL_____70F12. This checks that the substitute differs from the
        // alias in that one character.
        EXPECT_EQ(substitute.mid(0, 9) + S("0") + substitute.mid(10), S(alias));
        // Runs from -1 to 101, so the answers outside the range are passed through as well: 0
        // below and -10 above, undivided.
        for (int i = -1; i <= 101; ++i)
            EXPECT_EQ(Ape2016TablePerf(S(alias), i), Ape2016OwnTablePerf(substitute, i)) << alias << i;
        EXPECT_EQ(Ape2016OwnTablePerf(S(alias), 50), 0);
    }
    // HDL_____70M11 leads to HDL_____75M11, whose entry at 50 is 1705. HDL_____70M12 gives the
    // same number because the two 75 m tables of 11 and 12 are equal.
    EXPECT_EQ(Ape2016TablePerf(S("HDL_____70M11"), 50), 1705);
    // An alias followed by a sport class is read by its first 13 characters.
    EXPECT_EQ(Ape2016TablePerf(S("HDL_____70M12T12"), 50), 1705);
    int low = 0, middle = 0, top = 0;
    EXPECT_TRUE(Ape2016TableBounds(S("HDL_____70M11"), low, middle, top));
    EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({3462, 1705, 1130}));
    EXPECT_TRUE(Ape2016TableBounds(S("HDL_____70M12"), low, middle, top));
    EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({3462, 1705, 1130}));
    if (built("HDL_____75M10")) {
        EXPECT_TRUE(Ape2016TableBounds(S("HDL_____70M10"), low, middle, top));
        EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({3548, 1748, 1158}));
        EXPECT_EQ(Ape2016TablePerf(S("HDL_____70M10T12"), 50), 1748);
    }
    if (built("HDL_____75F12")) {
        EXPECT_TRUE(Ape2016TableBounds(S("HDL_____70F12"), low, middle, top));
        EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({4472, 1849, 1107}));
    }
    // The girls' 70 m hurdles of ten are a table of their own, no alias.
    EXPECT_EQ(Ape2016TablePerf(S("HDL_____70F10"), 50), 1915);

    // The substitute is written whether or not the code is an alias: character 9 becomes "5" and
    // the result is cut to 13 characters. SHD____100F15 gives SHD____105F15 together with false,
    // so only the return value tells whether the substitute may be used.
    const struct {
        const char* item;
        const char* substitute;
        bool alias;
    } substitutes[] = {{"SHD____100F15", "SHD____105F15", false}, {"HDL", "HDL5", false}, {"", "5", false},
                       {"HDL_____70M1", "HDL_____75M1", false},   {"HDL_____70M10XX", "HDL_____75M10", true},
                       {"HDL_____70F10", "HDL_____75F10", false}};
    for (const auto& s : substitutes) {
        // The old text shows that the output is replaced in each case, also for codes shorter than
        // ten characters, where the "5" simply follows what there is: "HDL" gives "HDL5" and the
        // empty code gives "5".
        QString substitute = S("old");
        EXPECT_EQ(Ape2016Hurdle70Alias(S(s.item), substitute), s.alias) << s.item;
        EXPECT_EQ(substitute, S(s.substitute)) << s.item;
    }
}

// Covers codes of the wrong length, case, age and gender. A table code with a sport class,
// JMPHigh___F10T12, finds no table, though the same ending is accepted for hurdle aliases and for
// the implement texts.
TEST(Ape2016Dispatcher, CodesOutsideTheFamilyFindNothing)
{
    for (const char* item : {"", "JMPHigh___F1", "JMPHigh___F10 ", "jmphigh___f10", "JMPHigh___f10", "JMPhigh___F10",
                             "JMPHigh___F18", "SHD_____60F05", "NTH______7F25", "JMPHigh___T10", "SHD____100X19",
                             "JMPHigh___F10T12", "HDL_____70F13", "THRTrbJavlM12"}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(Ape2016TablePerf(S(item), 50), 0);
        int low = 1, middle = 1, top = 1;
        EXPECT_FALSE(Ape2016TableBounds(S(item), low, middle, top));
        EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({0, 0, 0}));
    }
}

// Spot checks written out code by code, including the aliases, which the row-based test leaves
// out. The texts are compared character by character: HDL____400M16 says 84cm while HDL____300F14
// says 84.0cm, and both have to stay as they are.
TEST(Ape2016Dispatcher, ImplementTexts)
{
    const struct {
        const char* item;
        const char* spec;
    } cases[] = {
        {"THRShotputF10", "2kg"},    {"THRShotputF19", "4kg"},    {"THRShotputM13", "4kg"},
        {"THRShotputM19", "6kg"},    {"THRDiscus_F13", "0.75kg"}, {"THRDiscus_M12", "0.75kg"},
        {"THRDiscus_M19", "1.75kg"}, {"THRHammer_F19", "4kg"},    {"THRHammer_M16", "5kg"},
        {"THRJavelinF19", "600g"},   {"THRJavelinM17", "700g"},   {"HDL_____75F12", "68cm"},
        {"HDL_____75F13", "76.2cm"}, {"HDL_____75F10", "68cm"},   {"HDL_____75M12", "76.2cm"},
        {"HDL_____80M13", "76.2cm"}, {"HDL_____90F15", "76.2cm"}, {"HDL____100F19", "84.0cm"},
        {"HDL____100M14", "84.0cm"}, {"HDL____110M17", "91.4cm"}, {"HDL____110M19", "99.5cm"},
        {"HDL____300F14", "84.0cm"}, {"HDL____400M16", "84cm"},   {"HDL____400M19", "91.4cm"},
        {"HDL____400F19", "76.2cm"}, {"HDL____150M12", "68cm"},   {"HDL____200F13", "68cm"},
        {"HDL_____70F12", "68cm"},   {"HDL_____70M10", "68cm"},   {"HDL_____70M11", "68cm"},
        {"HDL_____70M12", "76.2cm"}, {"THRCricBalM07", "135g"},   {"THRTrbJavlM11", "400g"},
        {"THRShotputF19T12", "4kg"},
        // No text.
        {"JMPHigh___F10", ""},       {"SHD____100M19", ""},       {"THRShotputT19", ""},
        {"THRShotputF18", ""},       {"", ""},                    {"HDL_____70F10", ""},
        {"HDL_____70F11", ""},       {"THRShotputX10", ""},
    };
    for (const auto& c : cases) {
        QString spec = S("before");
        // An empty expected text stands for "no text", so the first character being the terminator
        // means that the function has to return false. HDL_____70M12 takes its 76.2cm from
        // HDL_____75M12, while the 70 m tables of the girls of 10 and 11 have none.
        EXPECT_EQ(Ape2016ItemSpec(S(c.item), spec), *c.spec != 0) << c.item;
        EXPECT_EQ(spec, S(c.spec)) << c.item;
    }
}

// ---------------------------------------------------------------- through the scoring core

class Ape2016Scoring : public ::testing::Test {
protected:
    // The application globals come first and the family is registered after them; TearDown goes
    // the other way round. A test that needs the scoring core has to use this fixture, as the
    // tests above it call the tables directly.
    void SetUp() override
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZRegisterApe2016();
    }
    void TearDown() override
    {
        // An empty family is put in the place of the registered one, so that tests running later
        // in the same process do not find the 2016 tables by accident. It is done while the
        // globals still exist.
        ZRegisterScoreTableFamily(TScoreTableFamily::Ape2016, {});
        ZFreeAppGlobals();
    }
    // GoogleTest builds a new fixture for each test, so both members exist before SetUp runs and
    // until after TearDown. Being declared second, dialogs is destroyed first.
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

// Goes the way a caller of the scoring core does, from set number, item code and performance text
// to points. Both set numbers have to give the same results, since they share this family.
TEST_F(Ape2016Scoring, ScoreSets29And31ScoreEveryTable)
{
    for (const Bounds& b : kAllItems)
        if (built(b.item)) {
            EXPECT_TRUE(ZItemIsDefined(31, S(b.item))) << b.item;
            EXPECT_TRUE(ZItemIsDefined(29, S(b.item))) << b.item;
        }
    // Aliases count as defined items even though they have no table of their own, and the age of
    // 18, which has neither, does not.
    EXPECT_TRUE(ZItemIsDefined(31, S("THRTrbJavlF10")));
    EXPECT_TRUE(ZItemIsDefined(31, S("HDL_____70M12")));
    EXPECT_FALSE(ZItemIsDefined(31, S("SHD____100M18")));

    // Each performance is chosen to hit an entry exactly, and the points are ten times its index:
    // 13.03 is the entry 1303 at 50, so 500 points. Minutes are converted on the way: 48:13.94 is
    // 2893.94 s, the entry 289394 at index 100, so 1000 points.
    const struct {
        const char* item;
        const char* performance;
        int points;
    } cases[] = {
        {"SHD____100M19", "13.03", 500},  {"SHD____100M19", "10.21", 1000}, {"JMPHigh___F10", "1.11", 500},
        {"THRJavelinM17", "80.09", 1000}, {"THRTrbJavlF10", "13.89", 500},  {"HDL_____70M10", "17.48", 500},
        {"WLK__10000F19", "48:13.94", 1000}, {"SHD____400F14", "1:19.00", 500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZPerfToScore(31, S(c.item), S(c.performance), true, 0, true), c.points) << c.item;
        EXPECT_EQ(ZPerfToScore(29, S(c.item), S(c.performance), true, 0, true), c.points) << c.item;
    }
    QString spec;
    ZItemSpec(31, S("HDL_____70M12"), spec);
    // The text comes through the alias from HDL_____75M12. It has to be 76.2cm, not the 68cm that
    // belongs to the tables of 10 and 11, although the entries of 11 and 12 are the same.
    EXPECT_EQ(spec, S("76.2cm"));
    // None of the calls above may have opened a message box; the fixture records them. The check
    // comes last so that it covers the whole test.
    EXPECT_TRUE(dialogs.boxes().empty());
}

// ---------------------------------------------------------------- older track tables, boys' tables across families

namespace {

// The 2024 counterpart of entries(), used where a single table is compared by name. The search for
// equal tables does not use it and reads each family's index instead.
std::vector<int> entries2024(const char* item)
{
    std::vector<int> values;
    for (int i = 0; i <= 100; ++i)
        values.push_back(APE2024TablePerf(S(item), i));
    return values;
}

// Every table of the five age-group families, by family name and item code.
struct NamedTable {
    // The family name is needed besides the code because the same code occurs in several families.
    // Joined with an underscore they give names such as Ape2020_REL4X100__F15.
    QString family, item;
    std::vector<int> values;
};

// The comparison of each item with every table needs more than 1500 tables again and again, so
// they are read once, at the first call, and kept. The reference returned stays valid until the
// program ends.
const std::vector<NamedTable>& ageGroupTables()
{
    static const std::vector<NamedTable> tables = [] {
        std::vector<NamedTable> out;
        const std::pair<const char*, const TScoreTableIndex*> families[] = {
            {"Ape2010", &Ape2010Tables()}, {"Ape2012", &Ape2012Tables()}, {"Ape2016", &Ape2016Tables()},
            {"Ape2020", &Ape2020Tables()}, {"APE2024", &APE2024Tables()}};
        // Each family is walked through its own index and read with the entry's function pointer,
        // so the dispatchers and their aliases play no part and each table appears under the one
        // code it is held by.
        for (const auto& [family, index] : families)
            index->forEach([&](const TScoreTableEntry& t) {
                std::vector<int> values;
                for (int i = 0; i <= 100; ++i)
                    values.push_back(t.perfAt(i));
                // The values are moved into the list, which leaves the local vector empty; it goes
                // out of scope right after.
                out.push_back({S(family), S(t.item), std::move(values)});
            });
        return out;
    }();
    return tables;
}

// The 2016 item codes of one gender whose age lies from first to last, track or field.
std::vector<const char*> itemsOf(char gender, bool field, int first, int last)
{
    std::vector<const char*> out;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        const int age = item.mid(11).toInt();
        if (item.at(10) == QLatin1Char(gender) && isField(item) == field && age >= first && age <= last)
            out.push_back(b.item);
    }
    return out;
}

// The steps of a falling table: the entry at i less the entry at i + 1.
std::vector<int> fallingSteps(const std::vector<int>& e)
{
    std::vector<int> steps;
    for (int i = 0; i < 100; ++i)
        steps.push_back(e[i] - e[i + 1]);
    return steps;
}

// The largest share by which two tables' entries over their entries at 100 part, over every index.
double ratioGap(const std::vector<int>& a, const std::vector<int>& b)
{
    double gap = 0;
    for (int i = 0; i <= 100; ++i)
        gap = std::max(gap, std::abs((double(a[i]) / a[100]) / (double(b[i]) / b[100]) - 1));
    return gap;
}

// Checks that the tables of the given codes equal the named tables of the five families and no other; a
// table of another code or family that is not equal differs at more than `few` indexes, and one of the same
// code in another family at `sameCode` indexes or more (but for the stated near twins).
void checkOnlyStatedTwins(const std::vector<const char*>& items, const QSet<QString>& equal,
                          const QSet<QString>& nearTwins, int few, int sameCode)
{
    for (const char* item : items) {
        SCOPED_TRACE(item);
        const std::vector<int> own = entries(item);
        for (const NamedTable& t : ageGroupTables()) {
            if (t.family == QLatin1String("Ape2016") && t.item == S(item))
                continue;
            const QString name = t.family + QLatin1Char('_') + t.item;
            int differ = 0;
            for (int i = 0; i <= 100; ++i)
                differ += own[i] != t.values[i];
            const QString pair = S(item) + QLatin1Char(' ') + name;
            if (differ == 0) {
                EXPECT_TRUE(equal.contains(pair)) << qPrintable(pair);
                continue;
            }
            EXPECT_FALSE(equal.contains(pair)) << qPrintable(pair);
            if (nearTwins.contains(pair))
                EXPECT_EQ(differ, 1) << qPrintable(pair);
            else if (t.item == S(item))
                EXPECT_GE(differ, sameCode) << qPrintable(pair);
            else
                EXPECT_GT(differ, few) << qPrintable(pair);
        }
    }
}

}  // namespace

TEST(Ape2016Tables, GirlsOlderTrackKindsWalkStepsAndTwins)
{
    // Every table's entry at 0 and at 50 over its entry at 100, by kind (two and three decimals).
    const struct {
        const char* tables;
        double at0, at50Low, at50High;
    } kinds[] = {
        {"REL4X100__F15 REL4X100__F16 REL4X100__F17 REL4X100__F19 REL4X400__F19 REL4_3_2_1F19", 2.24, 1.345, 1.345},
        {"SHD____100F15 SHD____100F16 SHD____100F17 SHD____100F19", 2.42, 1.383, 1.384},
        {"SHD____200F15 SHD____200F16 SHD____200F17 SHD____200F19", 2.63, 1.427, 1.427},
        {"LOD____800F15 LOD____800F16 LOD____800F17 LOD____800F19 LOD___1500F15 LOD___1500F16 LOD___1500F17 "
         "LOD___1500F19", 2.83, 1.467, 1.467},
        {"SHD____400F15 SHD____400F16 SHD____400F17 SHD____400F19", 2.95, 1.488, 1.488},
        {"HDL_____90F15 HDL____100F16 HDL____100F17 HDL____100F19", 4.04, 1.670, 1.672},
        {"HDL____300F15 HDL____400F16 HDL____400F17 HDL____400F19", 4.47, 1.735, 1.735},
        {"LOD___3000F15 LOD___3000F16 LOD___3000F17 LOD___3000F19 LOD___5000F19", 5.61, 1.885, 1.885},
        {"STP___3000F19", 6.17, 1.953, 1.953},
        {"LOD__10000F19", 15.21, 2.842, 2.842},
        {"WLK___5000F15 WLK___5000F16 WLK___5000F17 WLK__10000F19", 45.86, 4.082, 4.082},
    };
    for (const auto& k : kinds)
        for (const QString& item : S(k.tables).split(QLatin1Char(' '))) {
            SCOPED_TRACE(qPrintable(item));
            const std::vector<int> e = entries(qPrintable(item));
            EXPECT_DOUBLE_EQ(std::round(100.0 * e[0] / e[100]) / 100, k.at0);
            EXPECT_GE(std::round(1000.0 * e[50] / e[100]) / 1000, k.at50Low);
            EXPECT_LE(std::round(1000.0 * e[50] / e[100]) / 1000, k.at50High);
        }
    // The 400 m tables keep within 0.1 % of each other where SHD____400F16 is not one of the two.
    const std::vector<std::vector<int>> sprints400 = tablesOf("SHD____400F15 SHD____400F17 SHD____400F19");
    for (const auto& a : sprints400)
        for (const auto& b : sprints400)
            EXPECT_LE(ratioGap(a, b), 0.001) << a[100] << " " << b[100];

    // The first step over the last: 136.5 in the walks, 40 in the 10000 m, 6.5 to 19 in the other kinds; and
    // SHD____400F16 is the one table of the 45 held in whole tenths.
    const std::vector<const char*> older = itemsOf('F', false, 15, 19);
    EXPECT_EQ(older.size(), 45u);
    EXPECT_GT(ageGroupTables().size(), 1500u);
    for (const char* item : older) {
        SCOPED_TRACE(item);
        const std::vector<int> e = entries(item);
        const double ratio = double(e[0] - e[1]) / (e[99] - e[100]);
        if (S(item).startsWith(QLatin1String("WLK")))
            EXPECT_DOUBLE_EQ(std::round(10 * ratio) / 10, 136.5);
        else if (S(item) == QLatin1String("LOD__10000F19"))
            EXPECT_DOUBLE_EQ(std::round(ratio), 40);
        else {
            EXPECT_GE(std::round(10 * ratio) / 10, 6.5);
            EXPECT_LE(std::round(ratio), 19);
        }
        const bool tenths = std::all_of(e.begin(), e.end(), [](int v) { return v % 10 == 0; });
        EXPECT_EQ(tenths, S(item) == QLatin1String("SHD____400F16"));
    }

    // The same four walk items follow the walk curve in the 2012 and 2020 families; the 2010 family's 5000 m
    // walks of 15 to 17 reach 62.21 times their entry at 100 at index 0, the 2024 family's 17.96 times.
    for (const char* item : {"WLK___5000F15", "WLK___5000F16", "WLK___5000F17", "WLK__10000F19"}) {
        SCOPED_TRACE(item);
        for (const std::vector<int>& e : {entries2012(item), entries2020(item)}) {
            EXPECT_DOUBLE_EQ(std::round(100.0 * e[0] / e[100]) / 100, 45.86);
            EXPECT_DOUBLE_EQ(std::round(1000.0 * e[50] / e[100]) / 1000, 4.082);
        }
        if (S(item).startsWith(QLatin1String("WLK___5000"))) {
            EXPECT_DOUBLE_EQ(std::round(100.0 * Ape2010TablePerf(S(item), 0) / Ape2010TablePerf(S(item), 100)) / 100,
                             62.21);
            EXPECT_DOUBLE_EQ(std::round(100.0 * APE2024TablePerf(S(item), 0) / APE2024TablePerf(S(item), 100)) / 100,
                             17.96);
        }
    }

    // Only the nine stated tables equal another (the 2020 table of the same code); WLK__10000F19 parts from the
    // 2020 and 2024 tables at index 0 alone.
    QSet<QString> equal;
    for (const char* item : {"REL4X100__F15", "REL4X100__F16", "REL4X100__F17", "REL4X100__F19", "REL4X400__F19",
                             "REL4_3_2_1F19", "WLK___5000F15", "WLK___5000F16", "WLK___5000F17"})
        equal.insert(S(item) + S(" Ape2020_") + S(item));
    checkOnlyStatedTwins(older, equal,
                         {S("WLK__10000F19 Ape2020_WLK__10000F19"), S("WLK__10000F19 APE2024_WLK__10000F19")}, 0, 1);
    std::vector<int> own = entries("WLK__10000F19"), other = entries2024("WLK__10000F19");
    EXPECT_EQ(other[0], 13271259);
    own[0] = other[0];
    EXPECT_EQ(own, other);
}

TEST(Ape2016Tables, BoysYoungTrackGroupsScaleApartAndTwins)
{
    // Within a group a table scaled by the ratio of another's entry at 0 to its own gives the other within two
    // hundredths; tables of different groups part by more than five hundredths after the same scaling.
    const std::vector<const char*> groups[] = {
        {"SHD_____60M06", "SHD_____60M07", "SHD_____60M08", "SHD_____60M09"},
        {"SHD_____80M06", "SHD_____80M07", "SHD_____80M08", "SHD_____80M09", "SHD_____80M10", "SHD_____80M11"},
        {"SHD____100M10", "SHD____100M11", "SHD____100M12", "SHD____100M13", "SHD____100M14"},
        {"SHD____150M12"},
        {"SHD____200M13", "SHD____200M14"},
        {"SHD____400M14"},
        {"HDL_____75M10", "HDL_____75M11", "HDL_____75M12", "HDL_____80M13", "HDL____100M14"},
        {"HDL____150M12", "HDL____200M13", "HDL____300M14"},
        {"REL4X100__M10", "REL4X100__M11", "REL4X100__M12", "REL4X100__M13", "REL4X100__M14"},
        {"REL4X80___M09"},
        {"LOD____800M13", "LOD____800M14"},
        {"LOD___1200M10", "LOD___1200M11", "LOD___1200M12"},
        {"LOD___1500M13", "LOD___1500M14"},
        {"LOD___3000M13", "LOD___3000M14"},
        {"WLK___1500M12", "WLK___1500M13", "WLK___3000M14"},
    };
    const auto scaledGap = [](const std::vector<int>& a, const std::vector<int>& b) {
        long gap = 0;
        for (int i = 0; i <= 100; ++i)
            gap = std::max(gap, std::abs(std::lround(double(a[i]) * b[0] / a[0]) - b[i]));
        return gap;
    };
    std::size_t count = 0;
    for (const auto& g : groups)
        count += g.size();
    EXPECT_EQ(count, 45u);
    for (std::size_t x = 0; x < std::size(groups); ++x)
        for (std::size_t y = 0; y < std::size(groups); ++y)
            for (const char* a : groups[x])
                for (const char* b : groups[y]) {
                    const long gap = scaledGap(entries(a), entries(b));
                    if (x == y)
                        EXPECT_LE(gap, 2) << a << " onto " << b;
                    else
                        EXPECT_GT(gap, 5) << a << " onto " << b;
                }

    // The entry at 0 is 1.7 (800 m) to 3.2 (3000 m) times the entry at 100, about 11.8 times in the walks;
    // the step from 0 to 1 continues the steps after it (no lone entry at 0).
    double least = 99, most = 0;
    for (const char* item : itemsOf('M', false, 6, 14)) {
        SCOPED_TRACE(item);
        const std::vector<int> e = entries(item);
        const double ratio = std::round(10.0 * e[0] / e[100]) / 10;
        if (S(item).startsWith(QLatin1String("WLK"))) {
            EXPECT_DOUBLE_EQ(ratio, 11.8);
        } else {
            least = std::min(least, ratio);
            most = std::max(most, ratio);
            if (S(item).startsWith(QLatin1String("LOD____800"))) {
                EXPECT_DOUBLE_EQ(ratio, 1.7);
            }
            if (S(item).startsWith(QLatin1String("LOD___3000"))) {
                EXPECT_DOUBLE_EQ(ratio, 3.2);
            }
        }
        const std::vector<int> steps = fallingSteps(e);
        EXPECT_LE(steps[0], 1.1 * steps[1] + (S(item) == QLatin1String("REL4X80___M09") ? 10 : 1));
    }
    EXPECT_DOUBLE_EQ(least, 1.7);
    EXPECT_DOUBLE_EQ(most, 3.2);

    // Only the stated tables are equal; every other table of the same code in the five families differs at
    // nearly every index.
    const QSet<QString> equal = {
        S("HDL_____75M11 Ape2016_HDL_____75M12"), S("HDL_____75M12 Ape2016_HDL_____75M11"),
        S("HDL_____75M10 Ape2012_HDL_____70M10"), S("HDL____150M12 Ape2020_HDL____150M12"),
        S("HDL____150M12 APE2024_HDL____150M12"), S("WLK___1500M12 Ape2020_WLK___1500M12"),
        S("WLK___1500M13 Ape2020_WLK___1500M13"), S("REL4X100__M14 Ape2020_REL4X100__M14"),
        S("WLK___3000M14 Ape2020_WLK___3000M14"), S("WLK___3000M14 APE2024_WLK___3000M14")};
    checkOnlyStatedTwins(itemsOf('M', false, 6, 14), equal, {}, 20, 95);
}

TEST(Ape2016Tables, BoysOlderTrackStepsGroupsAndTwins)
{
    // The steps shrink from index 0 toward 100: no step is more than one hundredth (ten in the two tables held
    // in tenths in part) above any earlier step, and the drop over each block of ten indexes is below the one
    // before. In the runs of 1500 m and longer, the steeplechases, the walks and the 4x400 m and medley relays
    // no step is above the one before; elsewhere a step outgrows the one before at 21 places at most
    // (SHD____100M19), in most of those tables at one place or more.
    const std::vector<const char*> older = itemsOf('M', false, 15, 19);
    EXPECT_EQ(older.size(), 51u);
    int otherTables = 0, growingTables = 0, mostPlaces = 0;
    for (const char* item : older) {
        SCOPED_TRACE(item);
        const QString code = S(item);
        const std::vector<int> e = entries(item);
        const std::vector<int> steps = fallingSteps(e);
        const int unit = code == QLatin1String("SHD____400M15") || code == QLatin1String("REL4X100__M19") ? 10 : 1;
        int places = 0, smallest = steps[0];
        for (int i = 1; i < 100; ++i) {
            EXPECT_LE(steps[i], smallest + unit) << i;
            smallest = std::min(smallest, steps[i]);
            places += steps[i] > steps[i - 1];
        }
        for (int k = 1; k < 10; ++k)
            EXPECT_LT(e[10 * k] - e[10 * k + 10], e[10 * k - 10] - e[10 * k]) << k;
        // No lone entry at 0: the first step continues the ones after it.
        EXPECT_LE(steps[0], 1.1 * steps[1] + unit);
        const bool steady = code.startsWith(QLatin1String("LOD___")) || code.startsWith(QLatin1String("LOD__")) ||
                            code.startsWith(QLatin1String("STP")) || code.startsWith(QLatin1String("WLK")) ||
                            code.startsWith(QLatin1String("REL4X400")) || code.startsWith(QLatin1String("REL4_3_2_1"));
        if (steady && !code.startsWith(QLatin1String("LOD____800"))) {
            EXPECT_EQ(places, 0);
        } else {
            ++otherTables;
            growingTables += places > 0;
            mostPlaces = std::max(mostPlaces, places);
            EXPECT_LE(places, 21);
            if (code == QLatin1String("SHD____100M19")) {
                EXPECT_EQ(places, 21);
            }
        }
    }
    EXPECT_EQ(otherTables, 28);
    EXPECT_GT(2 * growingTables, otherTables);
    EXPECT_EQ(mostPlaces, 21);

    // The groups' entries at 0 and 50 over the entry at 100, as the mean over the group's tables to two
    // decimals (every walk and STP___3000M19 on its own); tables of different groups part by more than 0.5 %
    // at some index.
    const struct {
        const char* tables;
        double at0, at50;
    } groups[] = {
        {"SHD____100M15 SHD____100M16 SHD____100M17 SHD____100M19", 1.96, 1.28},
        {"SHD____200M15 SHD____200M16 SHD____200M17 SHD____200M19", 2.13, 1.31},
        {"SHD____400M16 SHD____400M17 SHD____400M19 SHD____400M15", 2.32, 1.36},
        {"HDL____100M15 HDL____110M16 HDL____110M17 HDL____110M19", 3.06, 1.51},
        {"HDL____300M15 HDL____400M16 HDL____400M17 HDL____400M19 REL4_3_2_1M16 REL4_3_2_1M17 REL4_3_2_1M19", 1.98,
         1.28},
        {"LOD____800M15 LOD____800M16 LOD____800M17 LOD____800M19", 1.67, 1.21},
        {"LOD___1500M15 LOD___1500M16 LOD___1500M17 LOD___1500M19", 2.42, 1.38},
        {"LOD___3000M15 LOD___3000M16 LOD___3000M17 LOD___3000M19", 3.19, 1.53},
        {"LOD___5000M19 LOD__10000M19", 3.44, 1.58},
        {"REL4X100__M15 REL4X100__M16 REL4X100__M17 REL4X400__M19 REL4X100__M19", 2.24, 1.35},
        {"STP___1500M15 STP___2000M16 STP___2000M17", 3.58, 1.60},
        {"STP___3000M19", 16.63, 2.81},
        {"WLK___5000M15 WLK__10000M16 WLK__10000M17 WLK__10000M19 WLK__20000M19", 11.84, 2.48},
    };
    std::size_t count = 0;
    for (const auto& g : groups) {
        SCOPED_TRACE(g.tables);
        const std::vector<std::vector<int>> tables = tablesOf(g.tables);
        count += tables.size();
        const std::vector<double> mean = meanCurve(tables);
        EXPECT_DOUBLE_EQ(std::round(100 * mean[0]) / 100, g.at0);
        EXPECT_DOUBLE_EQ(std::round(100 * mean[50]) / 100, g.at50);
        if (S(g.tables).startsWith(QLatin1String("WLK")) || S(g.tables).startsWith(QLatin1String("STP___3000"))) {
            for (const auto& t : tables)
                EXPECT_DOUBLE_EQ(std::round(100.0 * t[0] / t[100]) / 100, g.at0) << t[100];
        }
        // Within a group, the two tables held in tenths in part included, the ratios agree to 0.2 %.
        for (const auto& a : tables)
            for (const auto& b : tables)
                EXPECT_LE(ratioGap(a, b), 0.002) << a[100] << " " << b[100];
        for (const auto& h : groups) {
            if (&h == &g)
                continue;
            for (const auto& a : tables)
                for (const auto& b : tablesOf(h.tables))
                    EXPECT_GT(ratioGap(a, b), 0.005) << a[100] << " " << b[100];
        }
    }
    EXPECT_EQ(count, 51u);

    // SHD____400M15, held in tenths, lies within a tenth of a second of the other ages' 400 m curve.
    const std::vector<double> curve400 = meanCurve(tablesOf("SHD____400M16 SHD____400M17 SHD____400M19"));
    const std::vector<int> m15 = entries("SHD____400M15");
    EXPECT_EQ(std::vector<int>(m15.begin(), m15.begin() + 3), std::vector<int>({10670, 10530, 10400}));
    for (int i = 0; i <= 100; ++i)
        EXPECT_LE(std::abs(m15[i] - curve400[i] * m15[100]), 10) << i;

    // Only the stated tables are equal, and every other table of the five families differs from each of the 51
    // at more than a few indexes.
    QSet<QString> equal = {S("HDL____110M16 Ape2016_HDL____110M19"), S("HDL____110M19 Ape2016_HDL____110M16"),
                           S("HDL____110M16 Ape2020_HDL____110M19"), S("WLK___5000M15 APE2024_WLK___5000M15"),
                           S("WLK__20000M19 APE2024_WLK__20000M19")};
    for (const char* item : {"HDL____110M19", "REL4X100__M15", "WLK___5000M15", "REL4X100__M16", "REL4_3_2_1M16",
                             "WLK__10000M16", "REL4X100__M17", "REL4_3_2_1M17", "SHD____100M17", "WLK__10000M17",
                             "REL4X100__M19", "REL4X400__M19", "REL4_3_2_1M19", "WLK__10000M19", "WLK__20000M19"})
        equal.insert(S(item) + S(" Ape2020_") + S(item));
    checkOnlyStatedTwins(older, equal, {}, 20, 95);
    EXPECT_EQ(entries("WLK___5000M15"), entries2024("WLK___5000M15"));
    EXPECT_EQ(entries("WLK__20000M19"), entries2024("WLK__20000M19"));
}

TEST(Ape2016Tables, BoysFieldTwinsAndTheShotPutOfSeventeen)
{
    // Nine tables equal tables of other families, and no table of this family or of the 2010 family; the four
    // younger high jumps part from the 2020 tables at index 0 alone.
    QSet<QString> equal = {S("JMPHigh___M11 Ape2012_JMPHigh___F12"), S("JMPHigh___M12 Ape2012_JMPHigh___F13"),
                           S("JMPLong___M16 Ape2012_JMPLong___M16"), S("THRJavelinM16 Ape2012_THRJavelinM16"),
                           S("JMPHigh___M17 Ape2012_JMPHigh___M17"), S("JMPHigh___M17 Ape2020_JMPHigh___M19"),
                           S("JMPHigh___M17 APE2024_JMPHigh___M19")};
    for (const char* item : {"JMPLong___M10", "JMPLong___M11", "JMPLong___M12", "JMPLong___M13"}) {
        equal.insert(S(item) + S(" Ape2020_") + S(item));
        equal.insert(S(item) + S(" APE2024_") + S(item));
        EXPECT_EQ(entries(item), entries2024(item)) << item;
    }
    EXPECT_EQ(entries("JMPHigh___M17"), entries2024("JMPHigh___M19"));
    QSet<QString> nearTwins;
    for (const char* item : {"JMPHigh___M10", "JMPHigh___M11", "JMPHigh___M12", "JMPHigh___M13"})
        nearTwins.insert(S(item) + S(" Ape2020_") + S(item));
    const std::vector<const char*> field = itemsOf('M', true, 10, 19);
    EXPECT_EQ(field.size(), 58u);
    checkOnlyStatedTwins(field, equal, nearTwins, 0, 1);

    // THRShotputM17 steps 8 or 9 cm at the bottom, up to 16 or 17 cm just below 90, then 30 cm, narrowing to 26.
    const std::vector<int> e = entries("THRShotputM17");
    std::vector<int> steps;
    for (int i = 0; i < 100; ++i)
        steps.push_back(e[i + 1] - e[i]);
    EXPECT_EQ(*std::min_element(steps.begin(), steps.begin() + 90), 8);
    EXPECT_GE(steps[0], 8);
    EXPECT_LE(steps[0], 9);
    for (int i = 80; i < 90; ++i) {
        EXPECT_GE(steps[i], 16) << i;
        EXPECT_LE(steps[i], 17) << i;
    }
    EXPECT_EQ(*std::max_element(steps.begin(), steps.begin() + 90), 17);
    EXPECT_EQ(steps[90], 30);
    EXPECT_EQ(*std::max_element(steps.begin() + 90, steps.end()), 30);
    EXPECT_EQ(steps[99], 26);

    // The long jump of 16 (the 2012 table) keeps the long jumps' mean steps: 1.9 to 3.1 cm over 0 to 10, 2.2 to
    // 3.6 over 80 to 90, and 0.96 to 1.00 of that over the last ten indexes.
    const std::vector<int> l16 = entries("JMPLong___M16");
    const double start = (l16[10] - l16[0]) / 10.0, late = (l16[90] - l16[80]) / 10.0,
                 end = (l16[100] - l16[90]) / 10.0;
    EXPECT_GE(std::round(10 * start) / 10, 1.9);
    EXPECT_LE(std::round(10 * start) / 10, 3.1);
    EXPECT_GE(std::round(10 * late) / 10, 2.2);
    EXPECT_LE(std::round(10 * late) / 10, 3.6);
    EXPECT_GE(std::round(100 * end / late) / 100, 0.96);
    EXPECT_LE(std::round(100 * end / late) / 100, 1.00);
}

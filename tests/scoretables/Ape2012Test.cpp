// The 2012 age-group tables (score set 22, "ASA 2012"): the 360 codes with their bounds, the stated entries,
// the shapes that hold for every table, the implement texts and scoring through the scoring core.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreGlobals.h"
#include "Ape2012.h"
#include "scoretables/ape2012/Ape2012PerfToScore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Item codes and performance texts are plain ASCII, so Latin-1 turns each byte into one character
// and keeps the underscores and trailing blanks that the lookups are tested with. An empty literal
// gives an empty string, which compares equal to a cleared text in the implement checks.
const QString S(const char* text) { return QString::fromLatin1(text); }

// The order of the three values tells the direction of the table. Timed events fall, as 1899,
// 1203, 923 for SHD_____60F06, and jumps and throws rise, as 70, 288, 985 for THRShotputF10.
// Entries are whole hundredths of the performance as written: the scoring test reads 1545 of
// SHD____100F19 as "15.45" and 288 of THRShotputF10 as "2.88".
struct Bounds {
    const char* item;
    int low, middle, top;  // the entries at the indexes 0, 50 and 100
};

// The family's 360 codes with their entries at 0, 50 and 100.
constexpr Bounds kAllItems[] = {
    {"LOD____600F06", 34657, 17939, 12232},
    {"SHD_____60F06", 1899, 1203, 923},
    {"SHD_____80F06", 2673, 1651, 1247},
    {"THRTrbJavlF06", 105, 304, 761},
    {"LOD____600F07", 32933, 17047, 11624},
    {"SHD_____60F07", 1780, 1128, 865},
    {"SHD_____80F07", 2508, 1549, 1171},
    {"THRTrbJavlF07", 192, 553, 1384},
    {"LOD____600F08", 31461, 16285, 11104},
    {"SHD_____60F08", 1683, 1067, 818},
    {"SHD_____80F08", 2371, 1464, 1106},
    {"THRTrbJavlF08", 264, 762, 1910},
    {"HDL_____70F09", 4784, 1978, 1184},
    {"LOD____600F09", 30212, 15638, 10663},
    {"REL4X50___F09", 5988, 3596, 2673},
    {"REL4X80___F09", 9903, 5947, 4420},
    {"SHD_____60F09", 1602, 1015, 779},
    {"SHD_____80F09", 2255, 1393, 1053},
    {"THRTrbJavlF09", 325, 938, 2349},
    {"HDL_____70F10", 4656, 1925, 1152},
    {"JMPHigh___F10", 78, 107, 138},
    {"JMPLong___F10", 245, 335, 434},
    {"LOD___1200F10", 68440, 35430, 24156},
    {"LOD____600F10", 29148, 15088, 10288},
    {"REL4X100__F10", 12070, 7250, 5387},
    {"SHD____100F10", 2865, 1721, 1279},
    {"SHD_____80F10", 2161, 1334, 1008},
    {"THRShotputF10", 70, 288, 985},
    {"THRTrbJavlF10", 363, 1048, 2626},
    {"HDL_____70F11", 4446, 1839, 1100},
    {"HDL_____75F11", 4724, 1953, 1169},
    {"JMPHigh___F11", 86, 118, 152},
    {"JMPLong___F11", 272, 371, 481},
    {"LOD___1200F11", 63737, 32992, 22496},
    {"LOD____600F11", 28244, 14620, 9969},
    {"REL4X100__F11", 11646, 6993, 5198},
    {"SHD____100F11", 2764, 1660, 1234},
    {"SHD_____80F11", 2085, 1287, 973},
    {"THRShotputF11", 80, 330, 1127},
    {"THRTrbJavlF11", 403, 1162, 2912},
    {"HDL____150F12", 9544, 3701, 2133},
    {"HDL_____75F12", 4532, 1874, 1122},
    {"JMPHigh___F12", 92, 126, 162},
    {"JMPLong___F12", 294, 401, 520},
    {"LOD___1200F12", 59976, 31045, 21169},
    {"LOD____600F12", 27478, 14223, 9698},
    {"REL4X100__F12", 11304, 6788, 5046},
    {"SHD____100F12", 2681, 1610, 1197},
    {"SHD____150F12", 4480, 2564, 1853},
    {"THRDiscus_F12", 365, 1271, 3747},
    {"THRHammer_F12", 244, 1258, 5237},
    {"THRJavelinF12", 549, 1585, 3970},
    {"THRShotputF12", 102, 421, 1437},
    {"THRTrbJavlF12", 436, 1257, 3148},
    {"WLK___1500F12", 2035457, 181190, 44385},
    {"HDL____200F13", 12647, 4904, 2827},
    {"HDL_____75F13", 4472, 1849, 1107},
    {"HDL_____80F13", 4874, 2015, 1206},
    {"JMPHigh___F13", 97, 132, 171},
    {"JMPLong___F13", 311, 425, 551},
    {"LOD___1500F13", 78865, 40822, 27835},
    {"LOD____600F13", 26829, 13887, 9469},
    {"LOD____800F13", 37731, 19531, 13317},
    {"REL4X100__F13", 11032, 6624, 4924},
    {"SHD____100F13", 2614, 1570, 1167},
    {"SHD____200F13", 6622, 3594, 2519},
    {"THRDiscus_F13", 410, 1428, 4210},
    {"THRHammer_F13", 268, 1385, 5768},
    {"THRJavelinF13", 604, 1744, 4369},
    {"THRShotputF13", 109, 450, 1538},
    {"WLK___1500F13", 1999643, 178002, 43604},
    {"HDL____300F14", 18754, 7272, 4192},
    {"HDL_____80F14", 4746, 1963, 1175},
    {"HDL_____90F14", 5305, 2194, 1313},
    {"JMPHigh___F14", 97, 133, 172},
    {"JMPLong___F14", 321, 439, 569},
    {"LOD___1500F14", 78808, 40793, 27815},
    {"LOD___3000F14", 350808, 117880, 62520},
    {"LOD____600F14", 26277, 13601, 9274},
    {"LOD____800F14", 36493, 18890, 12880},
    {"REL4X100__F14", 10815, 6494, 4828},
    {"SHD____100F14", 2730, 1639, 1219},
    {"SHD____200F14", 6485, 3520, 2467},
    {"SHD____400F14", 16350, 8250, 5540},
    {"THRDiscus_F14", 380, 1322, 3897},
    {"THRHammer_F14", 279, 1451, 6059},
    {"THRJavelinF14", 652, 1882, 4714},
    {"THRShotputF14", 115, 476, 1626},
    {"WLK___5000F14", 6469714, 575914, 141079},
    {"HDL____300F15", 18501, 7174, 4135},
    {"HDL_____90F15", 5189, 2146, 1284},
    {"JMPHigh___F15", 100, 137, 177},
    {"JMPLong___F15", 333, 455, 590},
    {"JMPPole___F15", 194, 265, 345},
    {"JMPTrippleF15", 674, 921, 1187},
    {"LOD___1500F15", 76275, 39482, 26921},
    {"LOD___3000F15", 339535, 114091, 60510},
    {"LOD____600F15", 25799, 13354, 9106},
    {"LOD____800F15", 35587, 18421, 12560},
    {"REL4X100__F15", 10646, 6393, 4752},
    {"SHD____100F15", 2683, 1611, 1198},
    {"SHD____200F15", 6375, 3460, 2425},
    {"SHD____400F15", 16130, 8140, 5460},
    {"THRDiscus_F15", 416, 1448, 4270},
    {"THRHammer_F15", 299, 1557, 6500},
    {"THRJavelinF15", 696, 2009, 5033},
    {"THRShotputF15", 121, 500, 1707},
    {"WLK___5000F15", 6397037, 569445, 139494},
    {"HDL____100F16", 5485, 2268, 1357},
    {"HDL____400F16", 26484, 10269, 5919},
    {"JMPHigh___F16", 103, 140, 181},
    {"JMPLong___F16", 343, 468, 607},
    {"JMPPole___F16", 203, 277, 361},
    {"JMPTrippleF16", 690, 943, 1215},
    {"LOD___1500F16", 74382, 38502, 26253},
    {"LOD___3000F16", 331113, 111261, 59010},
    {"LOD____600F16", 25397, 13146, 8964},
    {"LOD____800F16", 34927, 18079, 12328},
    {"REL4X100__F16", 10512, 6313, 4693},
    {"SHD____100F16", 2646, 1589, 1181},
    {"SHD____200F16", 6287, 3413, 2392},
    {"SHD____400F16", 15950, 8050, 5400},
    {"THRDiscus_F16", 451, 1571, 4632},
    {"THRHammer_F16", 317, 1649, 6885},
    {"THRJavelinF16", 741, 2136, 5352},
    {"THRShotputF16", 126, 522, 1782},
    {"WLK___5000F16", 6340491, 564411, 138261},
    {"HDL____100F17", 5406, 2236, 1338},
    {"HDL____400F17", 26286, 10192, 5875},
    {"JMPHigh___F17", 104, 143, 184},
    {"JMPLong___F17", 351, 479, 621},
    {"JMPPole___F17", 210, 287, 374},
    {"JMPTrippleF17", 705, 962, 1240},
    {"LOD___1500F17", 73004, 37789, 25767},
    {"LOD___3000F17", 324979, 109200, 57916},
    {"LOD____600F17", 25041, 12962, 8838},
    {"LOD____800F17", 34461, 17838, 12163},
    {"REL4X100__F17", 10407, 6249, 4646},
    {"SHD____100F17", 2616, 1571, 1168},
    {"SHD____200F17", 6218, 3375, 2365},
    {"SHD____400F17", 15961, 8060, 5417},
    {"THRDiscus_F17", 479, 1666, 4913},
    {"THRHammer_F17", 333, 1734, 7242},
    {"THRJavelinF17", 779, 2248, 5631},
    {"THRShotputF17", 131, 541, 1849},
    {"WLK___5000F17", 6296631, 560507, 137305},
    {"HDL____100F18", 5632, 2329, 1394},
    {"LOD____600F18", 24730, 12801, 8728},
    {"LOD____800F18", 34461, 17838, 12163},
    {"SHD____100F18", 2593, 1557, 1157},
    {"SHD____200F18", 6160, 3343, 2344},
    {"SHD____400F18", 15814, 7985, 5367},
    {"HDL____100F19", 5579, 2307, 1381},
    {"HDL____400F19", 26046, 10099, 5822},
    {"JMPHigh___F19", 107, 147, 190},
    {"JMPLong___F19", 362, 495, 642},
    {"JMPPole___F19", 219, 299, 389},
    {"JMPTrippleF19", 730, 996, 1284},
    {"LOD__10000F19", 2929101, 547346, 192613},
    {"LOD___1500F19", 71367, 36941, 25189},
    {"LOD___3000F19", 317683, 106749, 56616},
    {"LOD___5000F19", 547593, 184004, 97590},
    {"LOD____600F19", 24448, 12655, 8629},
    {"LOD____800F19", 34145, 17674, 12051},
    {"REL4X100__F19", 10259, 6161, 4579},
    {"REL4X400__F19", 45570, 27364, 20341},
    {"REL4_3_2_1F19", 29020, 17426, 12954},
    {"SHD____100F19", 2573, 1545, 1149},
    {"SHD____200F19", 6113, 3318, 2325},
    {"SHD____400F19", 15694, 7925, 5326},
    {"STP___3000F19", 391957, 124020, 63516},
    {"THRDiscus_F19", 521, 1815, 5351},
    {"THRHammer_F19", 249, 1297, 5415},
    {"THRJavelinF19", 818, 2361, 5915},
    {"THRShotputF19", 116, 477, 1631},
    {"WLK__10000F19", 14170731, 1261435, 309008},
    {"LOD____600M06", 19679, 13478, 10815},
    {"SHD_____60M06", 1893, 1200, 920},
    {"SHD_____80M06", 2353, 1570, 1241},
    {"THRTrbJavlM06", 535, 833, 1251},
    {"LOD____600M07", 18703, 12809, 10279},
    {"SHD_____60M07", 1770, 1122, 860},
    {"SHD_____80M07", 2201, 1469, 1161},
    {"THRTrbJavlM07", 833, 1297, 1947},
    {"LOD____600M08", 17865, 12236, 9819},
    {"SHD_____60M08", 1669, 1058, 811},
    {"SHD_____80M08", 2076, 1386, 1095},
    {"THRTrbJavlM08", 1083, 1687, 2532},
    {"HDL_____70M09", 3675, 1810, 1199},
    {"LOD____600M09", 17155, 11750, 9428},
    {"REL4X50___M09", 5902, 3544, 2635},
    {"REL4X80___M09", 10010, 6000, 4460},
    {"SHD_____60M09", 1586, 1005, 771},
    {"SHD_____80M09", 1972, 1316, 1040},
    {"THRTrbJavlM09", 1293, 2014, 3023},
    {"HDL_____70M10", 3548, 1748, 1158},
    {"JMPHigh___M10", 85, 117, 151},
    {"JMPLong___M10", 278, 379, 490},
    {"LOD___1200M10", 44671, 28307, 21710},
    {"LOD____600M10", 16551, 11335, 9096},
    {"REL4X100__M10", 11373, 6829, 5077},
    {"SHD____100M10", 2380, 1547, 1205},
    {"SHD_____80M10", 1888, 1260, 996},
    {"THRShotputM10", 414, 762, 1335},
    {"THRTrbJavlM10", 1272, 1980, 2973},
    {"HDL_____70M11", 3254, 1603, 1062},
    {"HDL_____75M11", 3811, 1877, 1244},
    {"JMPHigh___M11", 93, 127, 165},
    {"JMPLong___M11", 304, 416, 538},
    {"LOD___1200M11", 43287, 27430, 21038},
    {"LOD____600M11", 16038, 10984, 8814},
    {"REL4X100__M11", 10903, 6547, 4867},
    {"SHD____100M11", 2294, 1491, 1161},
    {"SHD_____80M11", 1820, 1214, 960},
    {"THRShotputM11", 439, 809, 1417},
    {"THRTrbJavlM11", 1394, 2171, 3259},
    {"HDL____150M12", 4163, 2707, 2107},
    {"HDL_____75M12", 3539, 1744, 1155},
    {"JMPHigh___M12", 99, 136, 175},
    {"JMPLong___M12", 326, 446, 576},
    {"LOD___1200M12", 42113, 26685, 20467},
    {"LOD____600M12", 15602, 10686, 8575},
    {"REL4X100__M12", 10523, 6319, 4697},
    {"SHD____100M12", 2225, 1447, 1127},
    {"SHD____150M12", 3725, 2360, 1810},
    {"THRDiscus_M12", 1222, 2408, 4488},
    {"THRHammer_M12", 565, 1558, 3954},
    {"THRJavelinM12", 1877, 2922, 4387},
    {"THRShotputM12", 470, 865, 1515},
    {"THRTrbJavlM12", 1495, 2327, 3494},
    {"WLK___1500M12", 540026, 113192, 45625},
    {"HDL____200M13", 5275, 3430, 2671},
    {"HDL_____80M13", 3418, 1684, 1116},
    {"JMPHigh___M13", 104, 142, 183},
    {"JMPLong___M13", 344, 470, 608},
    {"JMPPole___M13", 215, 293, 382},
    {"LOD___1500M13", 59579, 34092, 24641},
    {"LOD___3000M13", 168650, 81063, 52942},
    {"LOD____600M13", 15234, 10434, 8372},
    {"LOD____800M13", 19713, 14228, 11771},
    {"REL4X100__M13", 10216, 6135, 4560},
    {"SHD____100M13", 2172, 1412, 1100},
    {"SHD____200M13", 4725, 2918, 2205},
    {"THRDiscus_M13", 1448, 2853, 5319},
    {"THRHammer_M13", 726, 2004, 5086},
    {"THRJavelinM13", 2251, 3504, 5262},
    {"THRShotputM13", 587, 1081, 1894},
    {"WLK___1500M13", 513215, 107573, 43360},
    {"HDL____100M14", 4042, 1991, 1319},
    {"HDL____300M14", 7607, 4946, 3851},
    {"HDL_____80M14", 3251, 1601, 1061},
    {"JMPHigh___M14", 117, 160, 206},
    {"JMPLong___M14", 401, 548, 708},
    {"JMPPole___M14", 230, 314, 410},
    {"LOD___1500M14", 58354, 33391, 24135},
    {"LOD___3000M14", 165178, 79394, 51852},
    {"LOD____600M14", 14920, 10219, 8200},
    {"LOD____800M14", 19309, 13937, 11530},
    {"REL4X100__M14", 9972, 5988, 4451},
    {"SHD____100M14", 2160, 1405, 1094},
    {"SHD____200M14", 4634, 2862, 2163},
    {"SHD____400M14", 11279, 6620, 4856},
    {"THRDiscus_M14", 1626, 3204, 5971},
    {"THRHammer_M14", 886, 2445, 6205},
    {"THRJavelinM14", 2657, 4137, 6212},
    {"THRShotputM14", 611, 1126, 1972},
    {"WLK___3000M14", 1163577, 243892, 98307},
    {"HDL____100M15", 5283, 1974, 1234},
    {"HDL____300M15", 7594, 4938, 3844},
    {"JMPHigh___M15", 120, 164, 211},
    {"JMPLong___M15", 413, 564, 729},
    {"JMPPole___M15", 242, 331, 431},
    {"JMPTrippleM15", 842, 1150, 1479},
    {"LOD___1500M15", 57304, 32790, 23701},
    {"LOD___3000M15", 162210, 77967, 50921},
    {"LOD____600M15", 14651, 10034, 8052},
    {"LOD____800M15", 18960, 13685, 11322},
    {"REL4X100__M15", 9776, 5871, 4364},
    {"SHD____100M15", 2126, 1382, 1076},
    {"SHD____200M15", 4562, 2818, 2129},
    {"SHD____400M15", 10979, 6444, 4727},
    {"STP___1500M15", 90590, 40468, 25328},
    {"THRDiscus_M15", 1803, 3554, 6624},
    {"THRHammer_M15", 1051, 2900, 7361},
    {"THRJavelinM15", 3092, 4815, 7229},
    {"THRShotputM15", 635, 1170, 2050},
    {"WLK___5000M15", 1708586, 358129, 144353},
    {"HDL____110M16", 4166, 2052, 1360},
    {"HDL____400M16", 10484, 6817, 5308},
    {"JMPHigh___M16", 122, 167, 216},
    {"JMPLong___M16", 422, 577, 746},
    {"JMPPole___M16", 253, 346, 451},
    {"JMPTrippleM16", 858, 1172, 1507},
    {"LOD___1500M16", 56402, 32274, 23328},
    {"LOD___3000M16", 159652, 76738, 50118},
    {"LOD____600M16", 14421, 9877, 7926},
    {"LOD____800M16", 18664, 13471, 11144},
    {"REL4X100__M16", 9622, 5778, 4295},
    {"REL4_3_2_1M16", 22763, 14801, 11524},
    {"SHD____100M16", 2103, 1368, 1065},
    {"SHD____200M16", 4509, 2785, 2104},
    {"SHD____400M16", 10979, 6444, 4727},
    {"STP___2000M16", 124612, 55667, 34841},
    {"THRDiscus_M16", 1528, 3011, 5612},
    {"THRHammer_M16", 717, 1978, 5020},
    {"THRJavelinM16", 3213, 5003, 7512},
    {"THRShotputM16", 579, 1066, 1868},
    {"WLK__10000M16", 3551827, 744482, 300083},
    {"HDL____110M17", 4100, 2020, 1338},
    {"HDL____400M17", 10036, 6526, 5081},
    {"JMPHigh___M17", 124, 169, 219},
    {"JMPLong___M17", 430, 587, 760},
    {"JMPPole___M17", 265, 361, 470},
    {"JMPTrippleM17", 872, 1192, 1532},
    {"LOD___1500M17", 55613, 31823, 23001},
    {"LOD___3000M17", 157423, 75666, 49418},
    {"LOD____600M17", 14219, 9738, 7814},
    {"LOD____800M17", 18401, 13282, 10988},
    {"REL4X100__M17", 9497, 5703, 4239},
    {"REL4_3_2_1M17", 22500, 14630, 11390},
    {"SHD____100M17", 2084, 1355, 1055},
    {"SHD____200M17", 4470, 2760, 2086},
    {"SHD____400M17", 10884, 6388, 4685},
    {"STP___2000M17", 123182, 55028, 34441},
    {"THRDiscus_M17", 1683, 3316, 6182},
    {"THRHammer_M17", 901, 2485, 6308},
    {"THRJavelinM17", 3390, 5279, 7927},
    {"THRShotputM17", 604, 1111, 1947},
    {"WLK__10000M17", 3429606, 718864, 289757},
    {"HDL____110M18", 4180, 2059, 1364},
    {"LOD____600M18", 14042, 9618, 7718},
    {"LOD____800M18", 18172, 13116, 10851},
    {"SHD____100M18", 2071, 1347, 1048},
    {"SHD____200M18", 4441, 2743, 2072},
    {"SHD____400M18", 10813, 6346, 4655},
    {"HDL____110M19", 4215, 2076, 1376},
    {"HDL____400M19", 9960, 6476, 5042},
    {"JMPHigh___M19", 127, 173, 224},
    {"JMPLong___M19", 442, 603, 781},
    {"JMPPole___M19", 275, 376, 490},
    {"JMPTrippleM19", 897, 1226, 1576},
    {"LOD__10000M19", 615750, 281837, 178908},
    {"LOD___1500M19", 54291, 31066, 22455},
    {"LOD___3000M19", 153679, 73867, 48243},
    {"LOD___5000M19", 296511, 135717, 86152},
    {"LOD____600M19", 13882, 9508, 7629},
    {"LOD____800M19", 17965, 12966, 10727},
    {"REL4X100__M19", 9317, 5595, 4159},
    {"REL4X400__M19", 42842, 25726, 19124},
    {"REL4_3_2_1M19", 22165, 14412, 11221},
    {"SHD____100M19", 2061, 1340, 1044},
    {"SHD____200M19", 4420, 2730, 2063},
    {"SHD____400M19", 10759, 6315, 4632},
    {"STP___3000M19", 893158, 150987, 53706},
    {"THRDiscus_M19", 1575, 3104, 5787},
    {"THRHammer_M19", 892, 2461, 6247},
    {"THRJavelinM19", 3092, 4815, 7230},
    {"THRShotputM19", 566, 1043, 1827},
    {"WLK__10000M19", 3217351, 674374, 271824},
    {"WLK__20000M19", 6640906, 1391969, 561069},
};

// Checks the list above against the lookup from both sides. The list and the registry must each
// count 360, and each listed code must be found, so with distinct codes in the list no table can
// exist that it lacks. Adding or dropping a table means changing the list and both counts
// together.
TEST(Ape2012Tables, EveryCodeHasItsBoundsAndItsTableAgrees)
{
    EXPECT_EQ(std::size(kAllItems), 360u);
    EXPECT_EQ(Ape2012Tables().size(), 360);
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        // The start values are negative because no entry is, so a lookup that reported success
        // without writing its results would still fail the comparisons below.
        int low = -1, middle = -1, top = -1;
        // A code that isn't found ends the whole test here, since the bounds compared next would
        // mean nothing. The later checks use EXPECT, so one run reports each wrong value of the
        // tables it reaches.
        ASSERT_TRUE(Ape2012TableBounds(item, low, middle, top)) << b.item;
        EXPECT_EQ(low, b.low) << b.item;
        EXPECT_EQ(middle, b.middle) << b.item;
        EXPECT_EQ(top, b.top) << b.item;
        // The single-entry lookup must give the same three numbers as the bounds lookup, which
        // ties the two ways into a table together.
        EXPECT_EQ(Ape2012TablePerf(item, 0), b.low) << b.item;
        EXPECT_EQ(Ape2012TablePerf(item, 50), b.middle) << b.item;
        EXPECT_EQ(Ape2012TablePerf(item, 100), b.top) << b.item;
        // Indexes outside 0 to 100 have fixed answers: 0 below the range and -10 above it. The
        // extreme int values check that the range test itself holds for any index, without
        // arithmetic that could overflow. Note that 0 is also the answer for an unknown code, so
        // the value alone doesn't tell the two cases apart.
        EXPECT_EQ(Ape2012TablePerf(item, -1), 0) << b.item;
        EXPECT_EQ(Ape2012TablePerf(item, INT_MIN), 0) << b.item;
        EXPECT_EQ(Ape2012TablePerf(item, 101), -10) << b.item;
        EXPECT_EQ(Ape2012TablePerf(item, INT_MAX), -10) << b.item;
    }
}

// Walks the 100 steps of each table. Outside the high jump each step must move strictly in the
// table's direction, so no two neighbouring indexes share an entry. High jumps cover fewer
// centimetres than they have indexes, so there a value may stand twice but not three times.
TEST(Ape2012Tables, TablesMoveAtEveryStepButTheHighJumpsPairs)
{
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        // The direction comes from the listed bounds rather than from the event name, so it holds
        // for new events too: 985 above 70 makes a put rise, 923 below 1899 makes a sprint fall.
        const bool rising = b.top > b.low;
        const bool high = item.startsWith(QLatin1String("JMPHigh"));
        // Counts how many entries in a row hold the same value, starting with the entry at index 0
        // itself.
        int run = 1;
        for (int i = 0; i < 100; ++i) {
            const int step = Ape2012TablePerf(item, i + 1) - Ape2012TablePerf(item, i);
            if (high) {
                // One rise of 2 cm in the oldest boys' table.
                const bool wide = item == QLatin1String("JMPHigh___M19") && i == 73;
                // Outside the one wide step the expected value is taken from the step: 0 is
                // compared with 0, and anything else with 1. A step of -1 or 2 therefore fails,
                // while both a standstill and a rise of one centimetre pass.
                EXPECT_EQ(step, wide ? 2 : step == 0 ? 0 : 1) << b.item << " at " << i;
                // A standstill lengthens the run and a rise starts a new one. In JMPHigh___F10 the
                // entries at 2 and 3 are both 80, which makes a run of 2, so the entry at 4 has to
                // be higher.
                run = step == 0 ? run + 1 : 1;
                EXPECT_LE(run, 2) << b.item << " at " << i;
            } else {
                EXPECT_TRUE(rising ? step > 0 : step < 0) << b.item << " at " << i;
            }
        }
    }
}

// The number of equal pairs follows from the bounds when the other steps are 1. JMPHigh___F10
// rises from 78 to 138, which is 60 steps of 1 and leaves 40 pairs. JMPHigh___M19 rises by 97 with
// one step of 2, so 96 steps move and 4 stand still. A changed bound therefore needs a changed
// count here.
TEST(Ape2012Tables, HighJumpsHoldTheirNumberOfEqualPairs)
{
    const std::pair<const char*, int> cases[] = {
        {"JMPHigh___F10", 40}, {"JMPHigh___F11", 34}, {"JMPHigh___F12", 30}, {"JMPHigh___F13", 26},
        {"JMPHigh___F14", 25}, {"JMPHigh___F15", 23}, {"JMPHigh___F16", 22}, {"JMPHigh___F17", 20},
        {"JMPHigh___F19", 17}, {"JMPHigh___M10", 34}, {"JMPHigh___M11", 28}, {"JMPHigh___M12", 24},
        {"JMPHigh___M13", 21}, {"JMPHigh___M14", 11}, {"JMPHigh___M15", 9},  {"JMPHigh___M16", 6},
        {"JMPHigh___M17", 5},  {"JMPHigh___M19", 4},
    };
    for (const auto& [item, pairs] : cases) {
        // Compares each index with the next, so the count is of neighbouring indexes. Since no
        // value stands three times, each hit is a separate pair.
        int equal = 0;
        for (int i = 0; i < 100; ++i)
            equal += Ape2012TablePerf(S(item), i) == Ape2012TablePerf(S(item), i + 1) ? 1 : 0;
        EXPECT_EQ(equal, pairs) << item;
    }
}

// Pins single entries away from the three listed bounds, mainly at the ends, around the middle and
// about index 90, where the throws change their step. A table whose bounds are right but whose
// inner entries have slipped by an index is caught here.
TEST(Ape2012Tables, StatedEntriesHold)
{
    // Several rows are neighbours on purpose, because together they fix a step: THRShotputF10
    // holds 693, 706 and 737 at 89, 90 and 91, which is a step of 13 followed by one of 31.
    const struct {
        const char* item;
        int index;
        int value;
    } cases[] = {
        {"JMPHigh___F10", 2, 80},       {"JMPHigh___F10", 3, 80},       {"JMPHigh___F10", 99, 138},
        {"THRShotputF10", 89, 693},     {"THRShotputF10", 90, 706},     {"THRShotputF10", 91, 737},
        {"THRHammer_F12", 88, 3387},    {"THRHammer_F12", 89, 3467},    {"THRHammer_F12", 90, 3645},
        {"THRHammer_F12", 99, 5101},    {"SHD_____60F06", 0, 1899},     {"SHD_____60F06", 100, 923},
        {"WLK___5000F14", 50, 575914},  {"LOD___1200F10", 50, 35430},   {"LOD___1200F10", 51, 35061},
        {"SHD____400F14", 1, 16080},    {"SHD____400F14", 100, 5540},   {"SHD____100F15", 1, 2650},
        {"SHD____100F15", 99, 1202},    {"WLK__10000F19", 1, 13367680}, {"SHD____400F15", 1, 15860},
        {"SHD____400F17", 50, 8060},    {"SHD____400F16", 50, 8050},    {"JMPHigh___M10", 3, 88},
        {"JMPHigh___M10", 4, 88},       {"JMPHigh___M10", 6, 89},       {"THRShotputM10", 89, 1140},
        {"THRShotputM10", 91, 1171},    {"THRHammer_M14", 90, 4854},    {"THRJavelinM14", 100, 6212},
        {"THRShotputM14", 90, 1701},    {"THRShotputM14", 91, 1730},    {"SHD_____60M09", 98, 776},
        {"REL4X80___M09", 1, 9880},     {"REL4X80___M09", 99, 4480},    {"WLK___3000M14", 89, 113717},
        {"REL4X100__M19", 9, 8366},     {"REL4X100__M19", 10, 8270},    {"REL4X100__M19", 36, 6316},
        {"WLK__20000M19", 0, 6640906},  {"SHD____100M15", 98, 1084},    {"THRTrbJavlF12", 90, 2456},
        {"THRTrbJavlF12", 91, 2536},    {"THRTrbJavlF06", 1, 108},      {"THRTrbJavlF06", 50, 304},
        {"THRTrbJavlF10", 50, 1048},    {"HDL_____75F12", 50, 1874},    {"HDL____100M14", 50, 1991},
        {"THRTrbJavlM10", 0, 1272},     {"THRTrbJavlM06", 4, 556},      {"THRTrbJavlM12", 91, 3178},
        {"SHD____100M18", 98, 1056},    {"HDL____110M19", 0, 4215},     {"JMPHigh___M15", 3, 122},
        {"JMPHigh___M15", 99, 210},     {"JMPHigh___M19", 73, 196},     {"JMPHigh___M19", 74, 198},
        // Entries the boys' track items give in running text.
        {"SHD_____60M06", 1, 1872},     {"SHD_____60M06", 49, 1208},    {"SHD_____60M06", 99, 923},
        {"WLK___3000M14", 1, 1120544},  {"WLK___3000M14", 49, 250020},  {"WLK___3000M14", 87, 117111},
        {"WLK___3000M14", 88, 115386},  {"WLK___3000M14", 90, 112101},  {"WLK___3000M14", 91, 110534},
        {"WLK___3000M14", 92, 109012},  {"WLK___3000M14", 99, 99512},   {"WLK__20000M19", 1, 6395303},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ape2012TablePerf(S(c.item), c.index), c.value) << c.item << " at " << c.index;
    // Whole tenths where stated.
    for (int i = 0; i <= 100; ++i) {
        // Entries count hundredths, so a remainder of 0 by ten means a whole tenth of a second.
        // This holds for the complete table and not just for the rows listed above.
        EXPECT_EQ(Ape2012TablePerf(S("SHD____400F14"), i) % 10, 0) << i;
        EXPECT_EQ(Ape2012TablePerf(S("REL4X80___M09"), i) % 10, 0) << i;
        // The boys' 400 m of 16 repeats the table of 15 entry by entry. The ordering test for the
        // older boys makes an exception for the same pair, so the two checks have to change
        // together.
        EXPECT_EQ(Ape2012TablePerf(S("SHD____400M16"), i), Ape2012TablePerf(S("SHD____400M15"), i)) << i;
        // A greater time is a slower one: the girls' 100 m of 14 asks less than that of 13 at each
        // index, as 2730 against 2614 at index 0. Older is not always faster in this set, so don't
        // turn this comparison round.
        EXPECT_GT(Ape2012TablePerf(S("SHD____100F14"), i), Ape2012TablePerf(S("SHD____100F13"), i)) << i;
    }
}

// Reads a whole table as 101 entries, so the index of the vector is the index of the table. An
// unknown code gives 101 zeros instead of an error. Loops over ages use that by testing the entry
// at 50, while a table used as a reference must exist, because its entry at 50 is a divisor.
std::vector<int> entries(const std::string& item)
{
    std::vector<int> v;
    for (int i = 0; i <= 100; ++i)
        v.push_back(Ape2012TablePerf(QString::fromStdString(item), i));
    return v;
}

// A ratio stated to two decimals lies in lo..hi when it rounds into that range.
bool ratioIn(double ratio, double lo, double hi) { return ratio >= lo - 0.005 - 1e-9 && ratio < hi + 0.005 - 1e-9; }

// The largest distance of a table from another's curve: its own entry at 50 times the other's exact ratios,
// rounded.
int offCurve(const std::vector<int>& v, const std::vector<int>& ref)
{
    // With THRTrbJavlF06 against the table of 12, the entry 304 at 50 times 3148 / 1257 gives
    // 761.33 at index 100, rounded 761, which is the entry itself: distance 0. At index 50 the
    // distance is 0 by construction, so a wrong middle entry shows up as distances elsewhere.
    // Multiplying as double first keeps the division from cutting off.
    int off = 0;
    for (int i = 0; i <= 100; ++i)
        off = std::max(off, int(std::abs(v[i] - std::lround(double(v[50]) * ref[i] / ref[50]))));
    return off;
}

// The reference's ratios at every tenth index, to four decimals.
std::vector<double> tenthRatios(const std::vector<int>& ref)
{
    // Gives eleven values, for 0, 10 and so on to 100, with 1.0 in the sixth place. SHD_____60M06
    // starts with 1893 / 1200 = 1.5775. The callers compare with == against decimal literals. That
    // works because a whole number divided by 10000 rounds to the same double as the literal with
    // those four decimals.
    std::vector<double> out;
    for (int i = 0; i <= 100; i += 10)
        out.push_back(std::round(10000.0 * ref[i] / ref[50]) / 10000.0);
    return out;
}

// Ordered from young to old, which the comparison of neighbouring classes relies on. There is no
// 18, since the field events have no table for it. Ages at which an event has no table are skipped
// by the loops that use this list.
const char* const kGirlsFieldAges[] = {"10", "11", "12", "13", "14", "15", "16", "17", "19"};

// Treats a throw as two runs of steps split at a knee. Below it the steps widen slowly, at the
// knee they jump to more than double, and above it they narrow. The checks cover the shape of both
// runs, the size of the jump, the narrowing to the end and the gain of the last ten indexes over
// the ten before.
TEST(Ape2012GirlsField, ThrowsWidenUpToTheirKneeThenNarrow)
{
    // Each pair is a range of ratios to two decimals over the ages of an event: the first step
    // above the knee to the last one below it, the final step to that first one, and the rise from
    // 90 to 100 to the rise from 80 to 90. For THRShotputF10 the first ratio is 31 / 13 = 2.38,
    // the upper end of its range.
    const struct {
        const char* event;
        double firstLo, firstHi, lastLo, lastHi, riseLo, riseHi;
    } events[] = {
        {"THRShotput", 2.15, 2.38, 0.71, 0.74, 2.12, 2.15},
        {"THRDiscus_", 2.20, 2.27, 0.70, 0.71, 2.06, 2.07},
        {"THRHammer_", 2.23, 2.27, 0.76, 0.77, 2.23, 2.23},
        {"THRJavelin", 2.18, 2.22, 0.67, 0.68, 1.99, 1.99},
    };
    // Counts the tables really checked. Without it a misspelt event would read as zeros, be
    // skipped and leave the test green.
    int tables = 0;
    for (const auto& e : events) {
        for (const char* age : kGirlsFieldAges) {
            const std::string item = std::string(e.event) + "F" + age;
            const std::vector<int> v = entries(item);
            if (v[50] == 0)
                continue;
            ++tables;
            SCOPED_TRACE(item);
            // The hammers of 12 and 13 widen one index earlier and end on two equal steps.
            const bool early = std::string(e.event) == "THRHammer_" && (std::string(age) == "12" || age == std::string("13"));
            // The bend is the index from which the first wide step leaves, so step[bend - 1] is
            // the last narrow one. In THRHammer_F13 the entry rises by 87 from 88 to 89 and by 196
            // from 89 to 90, so the bend is 89 there. Elsewhere it is 90.
            const int bend = early ? 89 : 90;
            // Element i is the rise from index i to i + 1, which gives 100 steps for 101 entries.
            std::vector<int> step;
            for (int i = 0; i < 100; ++i)
                step.push_back(v[i + 1] - v[i]);
            // The loop stops before the pair that spans the knee. Entries are whole centimetres,
            // so a step may fall back by one through rounding even though the curve widens.
            for (int i = 0; i + 1 < bend; ++i) {
                EXPECT_GE(step[i], 1) << i;
                EXPECT_GE(step[i + 1], step[i] - 1) << i;
            }
            // Above the knee no slack is given: a step may equal the one before it but not exceed
            // it.
            for (int i = bend; i + 1 < 100; ++i)
                EXPECT_LE(step[i + 1], step[i]) << i;
            // The two runs must not overlap: the narrowest step above the knee is wider than the
            // widest below it. In THRHammer_F13 the run above the knee ends at 150, still far over
            // the 87 just before the knee.
            EXPECT_GT(*std::min_element(step.begin() + bend, step.end()),
                      *std::max_element(step.begin(), step.begin() + bend));
            EXPECT_TRUE(ratioIn(double(step[bend]) / step[bend - 1], e.firstLo, e.firstHi))
                << step[bend - 1] << " then " << step[bend];
            // Measures how far the steps have narrowed by the end: 150 / 196 = 0.77 for
            // THRHammer_F13.
            EXPECT_TRUE(ratioIn(double(step[99]) / step[bend], e.lastLo, e.lastHi)) << step[99];
            // For the two early hammers the first wide step, from 89 to 90, falls into the rise
            // from 80 to 90. That enlarges the divisor and gives them the lower ratio 1.89, where
            // the other hammers have 2.23.
            const double rise = double(v[100] - v[90]) / (v[90] - v[80]);
            if (early) {
                EXPECT_EQ(step[98], step[99]);
                EXPECT_TRUE(ratioIn(rise, 1.89, 1.89)) << rise;
            } else {
                EXPECT_TRUE(ratioIn(rise, e.riseLo, e.riseHi)) << rise;
            }
        }
    }
    // Nine shot puts, from 10 to 19, and seven tables each of discus, hammer and javelin, which
    // start at 12: 9 + 3 * 7 = 30.
    EXPECT_EQ(tables, 30);
    // The stated steps around the knee and at the ends.
    const std::vector<int> shot10 = entries("THRShotputF10"), discus19 = entries("THRDiscus_F19");
    // The ratios above are rounded ranges and would let a step be off by a little. These exact
    // steps pin the curve at its start, at the knee and at its end.
    EXPECT_EQ(shot10[1] - shot10[0], 2);
    EXPECT_EQ(discus19[1] - discus19[0], 15);
    EXPECT_EQ(discus19[90] - discus19[89], 69);
    EXPECT_EQ(discus19[91] - discus19[90], 154);
    const std::vector<int> hammer13 = entries("THRHammer_F13");
    EXPECT_EQ(hammer13[89] - hammer13[88], 87);
    EXPECT_EQ(hammer13[90] - hammer13[89], 196);
    EXPECT_EQ(hammer13[100] - hammer13[99], 150);
    EXPECT_EQ(hammer13[99] - hammer13[98], 150);
    // Together with the listed entries 5101 at 99 and 5237 at 100 this makes the last two steps of
    // the hammer of 12 both 136, the equal end that the early tables share.
    EXPECT_EQ(entries("THRHammer_F12")[98], 4965);
}

// Jumps have no knee, so each table is held to a narrow band of step widths along its whole
// length, and to a difference between its last two rises of ten indexes. A throw's table entered
// under a jump's code would leave both limits.
TEST(Ape2012GirlsField, JumpsKeepTheirStepsUpToTheTop)
{
    // The last two numbers may be negative: the triple jumps gain 5 cm less from 90 to 100 than
    // from 80 to 90, while long jumps and pole vaults gain slightly more.
    const struct {
        const char* item;
        int smallest, largest;
        int riseLo, riseHi;  // the rise from 90 to 100 less the rise from 80 to 90
    } cases[] = {
        {"JMPLong___F10", 1, 3, 1, 2},   {"JMPLong___F11", 1, 3, 1, 2},   {"JMPLong___F12", 2, 3, 1, 2},
        {"JMPLong___F13", 2, 3, 1, 2},   {"JMPLong___F14", 2, 3, 1, 2},   {"JMPLong___F15", 2, 3, 1, 2},
        {"JMPLong___F16", 2, 3, 1, 2},   {"JMPLong___F17", 2, 3, 1, 2},   {"JMPLong___F19", 2, 4, 1, 2},
        {"JMPPole___F15", 1, 2, 2, 3},   {"JMPPole___F16", 1, 2, 2, 3},   {"JMPPole___F17", 1, 2, 2, 3},
        {"JMPPole___F19", 1, 3, 2, 3},   {"JMPTrippleF15", 4, 6, -5, -5}, {"JMPTrippleF16", 4, 6, -5, -5},
        {"JMPTrippleF17", 4, 6, -5, -5}, {"JMPTrippleF19", 4, 6, -5, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::vector<int> v = entries(c.item);
        std::vector<int> step;
        for (int i = 0; i < 100; ++i)
            step.push_back(v[i + 1] - v[i]);
        EXPECT_GE(*std::min_element(step.begin(), step.end()), c.smallest);
        EXPECT_LE(*std::max_element(step.begin(), step.end()), c.largest);
        // A difference and not a ratio, because the rises are small whole numbers of centimetres
        // and a ratio would swing widely with one of them.
        const int more = (v[100] - v[90]) - (v[90] - v[80]);
        EXPECT_GE(more, c.riseLo);
        EXPECT_LE(more, c.riseHi);
    }
    // The one widest step of the oldest long jump and pole vault leads from 92 to 93.
    for (const auto& [item, widest] : {std::pair{"JMPLong___F19", 4}, std::pair{"JMPPole___F19", 3}}) {
        // The comparison works in both directions: the step at 92 has to be the widest one, and no
        // other step may be that wide.
        const std::vector<int> v = entries(item);
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(v[i + 1] - v[i] == widest, i == 92) << item << " at " << i;
    }
    for (const char* age : kGirlsFieldAges) {
        const std::vector<int> v = entries(std::string("JMPHigh___F") + age);
        // In each girls' high jump the last two rises of ten indexes are exactly equal, so a
        // single entry changed at 80, 90 or 100 breaks this line.
        EXPECT_EQ(v[100] - v[90], v[90] - v[80]) << age;
    }
}

// Compares each class with the next younger one that has a table, index by index. Normally the
// older class must reach further. Three pairs go the other way over their whole length, as the
// discus, whose middle entry drops from 1428 at 13 to 1322 at 14.
TEST(Ape2012GirlsField, OlderClassesLieAboveButWhereTheImplementGetsHeavier)
{
    for (const char* event : {"JMPHigh___", "JMPLong___", "JMPPole___", "JMPTripple", "THRShotput", "THRDiscus_",
                              "THRHammer_", "THRJavelin"}) {
        // Holds the last table found, not that of the age just before, and is reset for each
        // event. For the pole vault the ages 10 to 14 are skipped, so the first comparison is 15
        // against 16.
        std::vector<int> younger;
        std::string youngerAge;
        for (const char* age : kGirlsFieldAges) {
            const std::vector<int> v = entries(std::string(event) + "F" + age);
            if (v[50] == 0)
                continue;
            if (!younger.empty()) {
                // A label such as "THRDiscus_ 13-14", made of the event, a blank and the two ages.
                // The exceptions below are matched on this exact text, so its form matters beyond
                // the failure messages.
                const std::string pair = std::string(event) + " " + youngerAge + "-" + age;
                const bool below = pair == "THRDiscus_ 13-14" || pair == "THRShotput 17-19" || pair == "THRHammer_ 17-19";
                int equal = 0;
                for (int i = 0; i <= 100; ++i) {
                    equal += v[i] == younger[i];
                    if (below)
                        EXPECT_LT(v[i], younger[i]) << pair << " at " << i;
                    else
                        EXPECT_GE(v[i], younger[i]) << pair << " at " << i;
                }
                // The comparison above allows equality because the high jumps of 13 and 14 agree
                // at 21 indexes. Demanding a count of 0 for the other pairs makes their order
                // strict again.
                EXPECT_EQ(equal, pair == "JMPHigh___ 13-14" ? 21 : 0) << pair;
            }
            younger = v;
            youngerAge = age;
        }
    }
}

// The boys' jumps: the rises about 90, the steps of each event and the group curves of the oldest tables.
TEST(Ape2012BoysJumps, RisesStepsAndGroupCurves)
{
    // Exact rises for the tables where the two differ most plainly: the pole vaults gain more in
    // the last ten indexes, the triple jumps less, as 73 and then 63 for JMPTrippleM19.
    const struct {
        const char* item;
        int below, above;  // the rises from 80 to 90 and from 90 to 100
    } rises[] = {
        {"JMPPole___M13", 17, 20}, {"JMPPole___M14", 19, 22}, {"JMPPole___M15", 20, 23}, {"JMPPole___M16", 21, 24},
        {"JMPPole___M17", 22, 24}, {"JMPPole___M19", 22, 26}, {"JMPTrippleM15", 68, 59}, {"JMPTrippleM16", 70, 60},
        {"JMPTrippleM17", 71, 61}, {"JMPTrippleM19", 73, 63},
    };
    for (const auto& r : rises) {
        const std::vector<int> v = entries(r.item);
        EXPECT_EQ(v[90] - v[80], r.below) << r.item;
        EXPECT_EQ(v[100] - v[90], r.above) << r.item;
    }
    // A group names the ages checked against one reference table, the allowed distance from its
    // scaled curve and the limits for a single step. The long jumps up to 14 take three rows with
    // one reference, because their step limits differ while their curve doesn't.
    const struct {
        const char* event;
        std::vector<const char*> ages;
        const char* reference;
        int deviation, smallest, largest;
    } groups[] = {
        {"JMPLong___", {"10"}, "14", 1, 1, 3},
        {"JMPLong___", {"11", "12", "13"}, "14", 1, 2, 3},
        {"JMPLong___", {"14"}, "14", 1, 2, 4},
        {"JMPPole___", {"13", "14"}, "14", 1, 1, 3},
        {"JMPHigh___", {"10", "11", "12", "13", "14"}, "14", 1, 0, 1},
        {"JMPLong___", {"15", "16", "17", "19"}, "19", 2, 2, 4},
        {"JMPPole___", {"15", "16", "17", "19"}, "19", 1, 1, 3},
        {"JMPTripple", {"15", "16", "17", "19"}, "19", 2, 5, 8},
        {"JMPHigh___", {"15", "16", "17", "19"}, "19", 2, 0, 2},
    };
    for (const auto& g : groups) {
        // The reference is itself among the ages of some rows and then has distance 0. For
        // JMPLong___M16 against 19, 577 * 781 / 603 = 747.3 rounds to 747 at index 100, and the
        // table holds 746, a distance of 1 within the allowed 2.
        const std::vector<int> ref = entries(std::string(g.event) + "M" + g.reference);
        for (const char* age : g.ages) {
            const std::string item = std::string(g.event) + "M" + age;
            SCOPED_TRACE(item);
            const std::vector<int> v = entries(item);
            // From 15 on the tables must also be smooth: two neighbouring steps may differ by 2 at
            // most. The age is parsed from its text, which is safe as the lists hold digits alone.
            const bool older = std::stoi(age) >= 15;
            for (int i = 0; i <= 100; ++i)
                EXPECT_LE(std::abs(v[i] - std::lround(double(v[50]) * ref[i] / ref[50])), g.deviation) << i;
            for (int i = 0; i < 100; ++i) {
                EXPECT_GE(v[i + 1] - v[i], g.smallest) << i;
                EXPECT_LE(v[i + 1] - v[i], g.largest) << i;
                // Each check reads three entries, so it ends where i + 2 reaches 100. Without this
                // bound it would read past the vector.
                if (older && i + 2 <= 100) {
                    EXPECT_LE(std::abs((v[i + 2] - v[i + 1]) - (v[i + 1] - v[i])), 2) << i;
                }
            }
            const std::string event = g.event;
            // Only the long and high jumps go on evenly to the top. Pole vaults and triple jumps
            // change their rise after 90, as the list at the start of the test states.
            if (older && (event == "JMPLong___" || event == "JMPHigh___")) {
                EXPECT_LE(std::abs((v[100] - v[90]) - (v[90] - v[80])), 1);
            }
        }
    }
}

// The turbo javelins: a knee at 90, steps that widen below it and never widen above it, one curve per gender.
TEST(Ape2012TurboJavelin, KneeAtNinetyAndOneCurve)
{
    // All seven ages exist for both genders, so this loop needs no skipping of empty tables.
    const char* const ages[] = {"06", "07", "08", "09", "10", "11", "12"};
    for (const char gender : {'F', 'M'}) {
        // The table of 12 is the reference for its own gender. Girls and boys have different
        // curves, so the ratios of one must not be applied to the other.
        const std::vector<int> ref = entries(std::string("THRTrbJavl") + gender + "12");
        for (const char* age : ages) {
            const std::string item = std::string("THRTrbJavl") + gender + age;
            SCOPED_TRACE(item);
            const std::vector<int> v = entries(item);
            std::vector<int> step;
            for (int i = 0; i < 100; ++i)
                step.push_back(v[i + 1] - v[i]);
            // This loop and the next leave out the pair of steps at 89 and 90, where the knee is.
            // That jump has its own check below.
            for (int i = 0; i + 1 < 90; ++i)
                EXPECT_GE(step[i + 1], step[i] - 1) << i;
            // The boys' small steps may rise by one centimetre through rounding. The girls' tables
            // narrow without such an exception, so they get no slack.
            for (int i = 90; i + 1 < 100; ++i)
                EXPECT_LE(step[i + 1], step[i] + (gender == 'F' ? 0 : 1)) << i;
            if (gender == 'F') {
                // The knee is sharper for girls: from 9 to 19 in THRTrbJavlF06, just over double.
                // For boys it goes from 8 to 14 in THRTrbJavlM06, a ratio of 1.75, which the range
                // below covers.
                EXPECT_GT(step[90], 2 * step[89]);
            } else {
                EXPECT_TRUE(ratioIn(double(step[90]) / step[89], 1.74, 1.83));
            }
            EXPECT_LE(offCurve(v, ref), 2);
        }
    }
    // The boys' reference, the table of 12, holds the stated ratios, and every boys' table lies within 2 cm of
    // the curve of the boys' javelin (of 17, the javelin group's reference).
    const std::vector<int> boys12 = entries("THRTrbJavlM12");
    EXPECT_EQ(tenthRatios(boys12),
              (std::vector<double>{0.6425, 0.7061, 0.7740, 0.8453, 0.9209, 1.0, 1.0825, 1.1685, 1.2574, 1.3489, 1.5015}));
    // The ratios at the indexes 89 to 92, across the knee. The second repeats the value for 90
    // from the list of tenths above, so the two have to be changed together.
    const double knee[] = {1.3395, 1.3489, 1.3657, 1.3816};
    // Both sides are scaled to ten-thousandths and rounded to whole numbers, which avoids
    // comparing doubles: 3178 / 2327 at index 91 gives 13657 on either side.
    for (int i = 89; i <= 92; ++i)
        EXPECT_EQ(std::lround(10000.0 * boys12[i] / boys12[50]), std::lround(10000 * knee[i - 89])) << i;
    const std::vector<int> javelin = entries("THRJavelinM17");
    // Links the turbo javelin to another event: the scaled curve of the boys' javelin of 17 must
    // fit all seven turbo tables within 2 cm. Changing that javelin table can therefore fail this
    // test too.
    for (const char* age : ages)
        EXPECT_LE(offCurve(entries(std::string("THRTrbJavlM") + age), javelin), 2) << age;
    const std::vector<int> girls6 = entries("THRTrbJavlF06");
    EXPECT_EQ(girls6[90] - girls6[89], 9);
    EXPECT_EQ(girls6[91] - girls6[90], 19);
    EXPECT_EQ(girls6[100] - girls6[99], 13);
    // One table in full, since the curve check against the table of 12 allows a distance of 2 and
    // wouldn't notice an entry off by one. Comparing vectors also checks the length, so a number
    // dropped from this list fails as well.
    const int boys6[] = {535, 540, 546, 551, 556, 561, 567, 572, 577, 583, 588, 594, 599, 605, 610, 616, 622, 627, 633, 639, 645, 651, 656, 662, 668, 674, 680, 686, 692, 698, 704, 711, 717, 723, 729, 735, 742, 748, 755, 761, 767, 774, 780, 787, 793, 800, 807, 813, 820, 827, 833, 840, 847, 854, 860, 867, 874, 881, 888, 895, 902, 909, 916, 923, 930, 938, 945, 952, 959, 966, 974, 981, 988, 996, 1003, 1010, 1018, 1025, 1033, 1040, 1048, 1055, 1063, 1070, 1078, 1086, 1093, 1101, 1109, 1116, 1124, 1138, 1151, 1165, 1178, 1191, 1203, 1216, 1228, 1240, 1251};
    EXPECT_EQ(entries("THRTrbJavlM06"), std::vector<int>(std::begin(boys6), std::end(boys6)));
}

// The boys' throws of 10 to 14: the stated entries about the knee, the step limits and the group curves of
// the age-14 tables.
TEST(Ape2012YoungerBoysThrows, KneeStepsAndGroupCurves)
{
    // Three neighbouring entries fix the position and the knee together. THRShotputM10 rises by 11
    // up to 90 and by 20 after it, a ratio of 1.82 within the range checked below.
    const struct {
        const char* item;
        int at89, at90, at91;
    } knees[] = {
        {"THRShotputM10", 1140, 1151, 1171}, {"THRShotputM11", 1211, 1222, 1243}, {"THRDiscus_M12", 3768, 3808, 3880},
        {"THRHammer_M12", 3044, 3093, 3180}, {"THRJavelinM12", 3914, 3941, 3990}, {"THRShotputM12", 1295, 1307, 1329},
        {"THRDiscus_M13", 4466, 4513, 4598}, {"THRHammer_M13", 3916, 3978, 4091}, {"THRJavelinM13", 4694, 4727, 4785},
        {"THRShotputM13", 1618, 1634, 1662}, {"THRDiscus_M14", 5014, 5067, 5163}, {"THRHammer_M14", 4778, 4854, 4992},
        {"THRJavelinM14", 5542, 5581, 5649}, {"THRShotputM14", 1685, 1701, 1730},
    };
    for (const auto& k : knees) {
        SCOPED_TRACE(k.item);
        const std::vector<int> v = entries(k.item);
        EXPECT_EQ(v[89], k.at89);
        EXPECT_EQ(v[90], k.at90);
        EXPECT_EQ(v[91], k.at91);
        EXPECT_TRUE(ratioIn(double(v[91] - v[90]) / (v[90] - v[89]), 1.74, 1.91));
        for (int i = 0; i + 1 < 100; ++i) {
            // The difference between two neighbouring steps, centred on index i + 1. It is about 0
            // or slightly positive while the steps widen and falls below 0 where they narrow.
            const int change = (v[i + 2] - v[i + 1]) - (v[i + 1] - v[i]);
            // The centre i + 1 == 90 falls in neither branch, because the step jumps there. Before
            // it a step may shrink by one through rounding, and after it a step may grow by one.
            if (i + 1 < 90) {
                EXPECT_GE(change, -1) << i;
            } else if (i + 1 > 90) {
                EXPECT_LE(change, 1) << i;
            }
        }
    }
    // The events start at different ages, the shot put at 10 and the others at 12, so each row
    // carries its own list. The reference is the table of 14 for all four.
    const struct {
        const char* event;
        int deviation;
        std::vector<const char*> ages;
    } groups[] = {{"THRShotput", 2, {"10", "11", "12", "13", "14"}},
                  {"THRDiscus_", 2, {"12", "13", "14"}},
                  {"THRHammer_", 1, {"12", "13", "14"}},
                  {"THRJavelin", 1, {"12", "13", "14"}}};
    for (const auto& g : groups) {
        // The entry at 50 of the reference divides below, so the table of 14 has to exist for each
        // event listed.
        const std::vector<int> ref = entries(std::string(g.event) + "M14");
        for (const char* age : g.ages) {
            const std::vector<int> v = entries(std::string(g.event) + "M" + age);
            for (int i = 0; i <= 100; ++i)
                EXPECT_LE(std::abs(v[i] - std::lround(double(v[50]) * ref[i] / ref[50])), g.deviation)
                    << g.event << age << " at " << i;
        }
    }
}

// The boys' throws of 15 to 19: the stated steps about the knee, the group curves and the step limits.
TEST(Ape2012OlderBoysThrows, KneeStepsAndGroupCurves)
{
    // Steps here and not entries as for the younger boys. THRDiscus_M15 goes from 59 to 106 at the
    // knee, a ratio of 1.80, and is back to 93 at the end.
    const struct {
        const char* item;
        int before, after, last;  // the steps from 89 to 90, 90 to 91 and 99 to 100
    } knees[] = {
        {"THRDiscus_M15", 59, 106, 93}, {"THRHammer_M15", 90, 163, 154}, {"THRJavelinM15", 45, 79, 66},
        {"THRShotputM15", 17, 30, 26},  {"THRDiscus_M16", 50, 90, 79},   {"THRHammer_M16", 62, 111, 105},
        {"THRJavelinM16", 46, 83, 70},  {"THRShotputM16", 15, 27, 24},   {"THRDiscus_M17", 55, 99, 87},
        {"THRHammer_M17", 77, 140, 132}, {"THRJavelinM17", 49, 87, 73},  {"THRShotputM17", 16, 29, 25},
        {"THRDiscus_M19", 51, 93, 82},  {"THRHammer_M19", 76, 139, 131}, {"THRJavelinM19", 45, 80, 67},
        {"THRShotputM19", 15, 26, 24},
    };
    for (const auto& k : knees) {
        SCOPED_TRACE(k.item);
        const std::vector<int> v = entries(k.item);
        EXPECT_EQ(v[90] - v[89], k.before);
        EXPECT_EQ(v[91] - v[90], k.after);
        EXPECT_EQ(v[100] - v[99], k.last);
        EXPECT_TRUE(ratioIn(double(k.after) / k.before, 1.73, 1.83));
        // Unlike for the younger boys, the change between steps is limited on both sides. Below
        // the knee a step may grow by 2 at most, and above it shrink by 3 at most, so a single
        // misplaced entry shows up even where the direction of the change is right.
        for (int i = 0; i + 1 < 100; ++i) {
            const int change = (v[i + 2] - v[i + 1]) - (v[i + 1] - v[i]);
            if (i + 1 < 90) {
                EXPECT_GE(change, -1) << i;
                EXPECT_LE(change, 2) << i;
            } else if (i + 1 > 90) {
                EXPECT_LE(change, 1) << i;
                EXPECT_GE(change, -3) << i;
            }
        }
    }
    // Each table is its value at 50 times the reference's ratios, within the group's deviation.
    const struct {
        // The javelin takes its curve from 17 and the other three throws from 15. The allowed
        // distance is set per event, since the scaled and rounded values don't fit equally well
        // everywhere.
        const char* event;
        const char* reference;
        int deviation;
    } groups[] = {{"THRDiscus_", "15", 2}, {"THRHammer_", "15", 1}, {"THRJavelin", "17", 2}, {"THRShotput", "15", 1}};
    for (const auto& g : groups) {
        const std::vector<int> ref = entries(std::string(g.event) + "M" + g.reference);
        for (const char* age : {"15", "16", "17", "19"}) {
            const std::vector<int> v = entries(std::string(g.event) + "M" + age);
            for (int i = 0; i <= 100; ++i)
                EXPECT_LE(std::abs(v[i] - std::lround(double(v[50]) * ref[i] / ref[50])), g.deviation)
                    << g.event << age << " at " << i;
        }
    }
    // The hammer of 15 is given whole.
    const std::vector<int> hammer15 = entries("THRHammer_M15");
    // Given in full because it is the reference for the other hammers: their curve check follows
    // whatever this table holds, so an error here would move the yardstick with it.
    const int given[] = {1051, 1075, 1098, 1123, 1148, 1173, 1198, 1225, 1251, 1278, 1306, 1334, 1363, 1392, 1422,
                         1452, 1483, 1514, 1546, 1578, 1611, 1645, 1679, 1713, 1749, 1785, 1821, 1858, 1896, 1935,
                         1974, 2013, 2054, 2095, 2136, 2179, 2222, 2265, 2310, 2355, 2401, 2447, 2495, 2543, 2591,
                         2641, 2691, 2742, 2794, 2847, 2900, 2954, 3009, 3065, 3122, 3179, 3237, 3296, 3356, 3417,
                         3479, 3541, 3605, 3669, 3734, 3800, 3867, 3935, 4004, 4073, 4144, 4216, 4288, 4361, 4436,
                         4511, 4587, 4664, 4743, 4822, 4902, 4983, 5065, 5148, 5232, 5317, 5403, 5491, 5579, 5668,
                         5758, 5921, 6085, 6248, 6410, 6572, 6733, 6893, 7051, 7207, 7361};
    EXPECT_EQ(hammer15, std::vector<int>(std::begin(given), std::end(given)));
    // The javelin of 19 equals the javelin of 15 at 76 indexes and lies 1 cm above it at the other 25.
    const std::vector<int> javelin15 = entries("THRJavelinM15"), javelin19 = entries("THRJavelinM19");
    // The two counts add up to 101, so each index is accounted for: no entry of 19 lies below that
    // of 15 or more than 1 cm above it.
    int same = 0, above = 0;
    for (int i = 0; i <= 100; ++i) {
        same += javelin19[i] == javelin15[i];
        above += javelin19[i] == javelin15[i] + 1;
    }
    EXPECT_EQ(same, 76);
    EXPECT_EQ(above, 25);
    EXPECT_EQ(javelin19[100], 7230);
}

// The kind of curve each older girls' track table follows.
int trackKind(const std::string& item)
{
    // The first ten characters of a code name the event and its distance, without gender and age:
    // "SHD____200F15" gives "SHD____200". The names are padded with underscores to that length, so
    // the comparisons below need the exact number of them.
    const std::string event = item.substr(0, 10);
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test. The relays of all lengths share the curve of the 100 m. The numbers returned
    // are mere labels: they are compared for equality, and 3 also selects a wider limit.
    if (event == "SHD____100" || event.rfind("REL", 0) == 0)
        return 1;
    if (event == "SHD____200")
        return 2;
    if (event == "SHD____400")
        return 3;
    if (event == "LOD____800" || event == "LOD___1500")
        return 4;
    if (event == "LOD___3000" || event == "LOD___5000")
        return 5;
    if (event == "LOD__10000")
        return 6;
    if (event.rfind("HDL", 0) == 0)
        return 7;
    if (event.rfind("WLK", 0) == 0)
        return 8;
    // What remains of the list below is the steeplechase, which is alone in its kind and so is
    // compared with no other table. An event added to the list without a branch of its own would
    // land here too and be measured against it.
    return 9;
}

// Leaves out the 600 m runs, the hurdles below 300 m and the codes of 18. The three tests that
// follow take their tables from here, and the code must exist, since its entries serve as
// divisors.
const char* const kOlderGirlsTrack[] = {
    "HDL____300F15", "LOD___1500F15", "LOD___3000F15", "LOD____800F15", "REL4X100__F15", "SHD____100F15",
    "SHD____200F15", "SHD____400F15", "WLK___5000F15", "HDL____400F16", "LOD___1500F16", "LOD___3000F16",
    "LOD____800F16", "REL4X100__F16", "SHD____100F16", "SHD____200F16", "SHD____400F16", "WLK___5000F16",
    "HDL____400F17", "LOD___1500F17", "LOD___3000F17", "LOD____800F17", "REL4X100__F17", "SHD____100F17",
    "SHD____200F17", "SHD____400F17", "WLK___5000F17", "HDL____400F19", "LOD__10000F19", "LOD___1500F19",
    "LOD___3000F19", "LOD___5000F19", "LOD____800F19", "REL4X100__F19", "REL4X400__F19", "REL4_3_2_1F19",
    "SHD____100F19", "SHD____200F19", "SHD____400F19", "STP___3000F19", "WLK__10000F19",
};

// If one table is another one scaled, the quotient of their entries is the same at each index
// apart from rounding. The test takes the spread of the 101 quotients relative to their mean, so
// it needs no reference table and doesn't depend on how far apart the two times are.
TEST(Ape2012OlderGirlsTrack, TablesOfAKindAreOneCurveScaled)
{
    for (const char* a : kOlderGirlsTrack) {
        for (const char* b : kOlderGirlsTrack) {
            // Taking just the pairs with the smaller code first compares each pair once and leaves
            // out a table with itself.
            if (trackKind(a) != trackKind(b) || std::string(a) >= b)
                continue;
            const std::vector<int> va = entries(a), vb = entries(b);
            double lo = 1e9, hi = 0, sum = 0;
            for (int i = 0; i <= 100; ++i) {
                const double r = double(va[i]) / vb[i];
                lo = std::min(lo, r);
                hi = std::max(hi, r);
                sum += r;
            }
            // The 400 m gets twice the room, because its tables of 15 and 16 hold whole tenths of
            // a second. That coarser rounding scatters the quotients more than hundredths do.
            const double limit = trackKind(a) == 3 ? 0.003 : 0.0015;
            EXPECT_LT((hi - lo) / (sum / 101), limit) << a << " / " << b;
        }
    }
}

// Running times fall with the index, and the fall per index gets smaller towards the top. The test
// checks this for neighbouring steps and then for whole tens, where rounding hardly counts and a
// break in the curve would stand out.
TEST(Ape2012OlderGirlsTrack, StepsShrinkEvenlyWithoutABreak)
{
    for (const char* item : kOlderGirlsTrack) {
        SCOPED_TRACE(item);
        const std::vector<int> v = entries(item);
        const bool tenths = std::string(item) == "SHD____400F15" || std::string(item) == "SHD____400F16";
        // The slack between two steps is one unit of the table's own rounding: 10 for the tables
        // in whole tenths, 1 for those in hundredths. With a slack of 1 the first kind could fail
        // on rounding alone.
        const int unit = tenths ? 10 : 1;
        std::vector<int> step;
        for (int i = 0; i < 100; ++i) {
            // Taken as earlier minus later, so the steps of a falling table are positive.
            step.push_back(v[i] - v[i + 1]);
            if (tenths) {
                EXPECT_EQ(v[i] % 10, 0) << i;
            }
        }
        // The search returns the first of several equal maxima, so the result 0 means that no
        // later step is wider than the first one. An equal one is allowed.
        EXPECT_EQ(std::max_element(step.begin(), step.end()) - step.begin(), 0);
        for (int i = 0; i + 1 < 100; ++i)
            EXPECT_LE(step[i + 1], step[i] + unit) << i;
        // The fall over the last ten indexes divided by the fall over the ten before, then the
        // same one decade lower. Both quotients must lie within 0.06 of each other, so the
        // narrowing goes on at nearly the same rate and has no knee at 90 as the throws do.
        const double top = double(v[90] - v[100]) / (v[80] - v[90]);
        const double before = double(v[80] - v[90]) / (v[70] - v[80]);
        EXPECT_TRUE(ratioIn(top, 0.68, 0.83)) << top;
        EXPECT_LE(std::abs(top - before), 0.06) << top << " against " << before;
    }
}

// Compares each table with the next older one of its event, and lower times mean faster. An event
// that skips an age, or has no older table, needs no entry in a list: the search below simply
// moves on or ends.
TEST(Ape2012OlderGirlsTrack, OlderClassesAreFasterButThe400mOf17)
{
    const char* const ages[] = {"15", "16", "17", "19"};
    for (const char* item : kOlderGirlsTrack) {
        const std::string event = std::string(item).substr(0, 10);
        for (const char* age : ages) {
            const std::string younger = event + "F" + age;
            for (const char* older : ages) {
                // Ages are two digits each, so comparing them as text gives the order of the
                // numbers. It skips the same and younger ages.
                if (std::string(older) <= age)
                    continue;
                const std::string next = event + "F" + older;
                const std::vector<int> a = entries(younger), b = entries(next);
                // Of the pairs formed, only those whose younger table is the item of the outer
                // loop are checked, so a pair isn't repeated for each table of its event. An older
                // age without a table reads as zeros and the search goes on to the next.
                if (a[50] == 0 || b[50] == 0 || std::string(item) != younger)
                    continue;
                for (int i = 0; i <= 100; ++i) {
                    // The one pair in reverse order: the 400 m of 17 is slower than that of 16 by
                    // 9 to 19 hundredths. At index 0 it is 15961 against 15950, which is 11, and
                    // at index 100 it is 5417 against 5400, which is 17.
                    if (younger == "SHD____400F16" && next == "SHD____400F17") {
                        EXPECT_GE(b[i] - a[i], 9) << i;
                        EXPECT_LE(b[i] - a[i], 19) << i;
                    } else {
                        EXPECT_LT(b[i], a[i]) << younger << " " << next << " at " << i;
                    }
                }
                // Reached after a comparison has been made, so a table is measured against its
                // nearest older one and not against all of them.
                break;
            }
        }
    }
    const std::vector<int> hurdles16 = entries("HDL____400F16"), walk19 = entries("WLK__10000F19");
    // The two ends of one table, with a first step of 598 and a last one of 44, show how strongly
    // the steps shrink over the whole range.
    EXPECT_EQ(hurdles16[0], 26484);
    EXPECT_EQ(hurdles16[1], 25886);
    EXPECT_EQ(hurdles16[99], 5963);
    EXPECT_EQ(hurdles16[100], 5919);
    EXPECT_EQ(walk19[99], 314892);
}

// A code must match in full, including case and length. The list has ages without a table for that
// event, an unknown age, lower case letters, another gender letter, a trailing blank, codes with
// their implement digits, a foreign event and the empty text.
TEST(Ape2012Tables, CodesOutsideTheFamilyFindNothing)
{
    for (const char* item : {"JMPHigh___F18", "THRShotputM18", "JMPPole___F14", "SHD_____60F05", "JMPHigh___F25",
                             "jmphigh___f10", "JMPHigh___T10", "JMPHigh___F10 ", "HDL____110M190995",
                             "THRTrbJavlF060300", "NTHHeptathF19", ""}) {
        EXPECT_EQ(Ape2012TablePerf(S(item), 50), 0) << item;
        // Three different start values show what a failed lookup does to its results: it sets the
        // first to 0 and leaves the other two as they were. Callers therefore have to go by the
        // return value and not by the middle or top bound.
        int low = 5, middle = 7, top = 9;
        EXPECT_FALSE(Ape2012TableBounds(S(item), low, middle, top)) << item;
        EXPECT_EQ(low, 0) << item;
        EXPECT_EQ(middle, 7) << item;
        EXPECT_EQ(top, 9) << item;
    }
}

// The implement that four digits name: grams of the turbo javelin, millimetres of the hurdles.
QString implementText(const std::string& item, const std::string& digits)
{
    // The conversion is decimal, so leading zeros are harmless: "0300" is 300 and not an octal
    // number.
    const int n = std::stoi(digits);
    if (item.rfind("THR", 0) == 0)
        return QString::number(n) + QStringLiteral("g");
    // The digits count tenths of a centimetre: 0995 gives "99.5cm" and 0680 gives "68cm", since
    // the default number format drops a trailing ".0". The expected texts of the items are written
    // the same way.
    return QString::number(n / 10.0) + QStringLiteral("cm");
}

TEST(Ape2012Tables, ImplementVariantsAndStubs)
{
    // The tables of one implement are reached under the plain code; their routine carries the implement.
    const std::pair<const char*, int (*)(int)> variants[] = {
        {"THRTrbJavlF060300", Ape2012_THRTrbJavlF060300_PerfAt}, {"THRTrbJavlF070300", Ape2012_THRTrbJavlF070300_PerfAt},
        {"THRTrbJavlF080300", Ape2012_THRTrbJavlF080300_PerfAt}, {"THRTrbJavlF090300", Ape2012_THRTrbJavlF090300_PerfAt},
        {"THRTrbJavlF100400", Ape2012_THRTrbJavlF100400_PerfAt}, {"THRTrbJavlF110400", Ape2012_THRTrbJavlF110400_PerfAt},
        {"THRTrbJavlF120400", Ape2012_THRTrbJavlF120400_PerfAt}, {"THRTrbJavlM060300", Ape2012_THRTrbJavlM060300_PerfAt},
        {"THRTrbJavlM070300", Ape2012_THRTrbJavlM070300_PerfAt}, {"THRTrbJavlM080300", Ape2012_THRTrbJavlM080300_PerfAt},
        {"THRTrbJavlM090300", Ape2012_THRTrbJavlM090300_PerfAt}, {"THRTrbJavlM100400", Ape2012_THRTrbJavlM100400_PerfAt},
        {"THRTrbJavlM110400", Ape2012_THRTrbJavlM110400_PerfAt}, {"THRTrbJavlM120400", Ape2012_THRTrbJavlM120400_PerfAt},
        {"HDL_____75F120680", Ape2012_HDL_____75F120680_PerfAt}, {"HDL____100M140762", Ape2012_HDL____100M140762_PerfAt},
        {"HDL____110M160840", Ape2012_HDL____110M160840_PerfAt}, {"HDL____110M190995", Ape2012_HDL____110M190995_PerfAt},
    };
    // A name splits into a code of 13 characters and four digits for the implement:
    // "THRTrbJavlF060300" becomes "THRTrbJavlF06" and "0300". Each routine is called directly and
    // compared with the lookup under the short code.
    for (const auto& [unit, perfAt] : variants) {
        const std::string code = std::string(unit).substr(0, 13), digits = std::string(unit).substr(13);
        SCOPED_TRACE(unit);
        // The range reaches one index past each end, so the answers for indexes outside the table
        // must agree between routine and lookup as well.
        for (int i = -1; i <= 101; ++i)
            EXPECT_EQ(Ape2012TablePerf(QString::fromStdString(code), i), perfAt(i)) << i;
        // The long name is no code of its own. If it were registered too, the count of 360 tables
        // would no longer hold.
        EXPECT_EQ(Ape2012TablePerf(S(unit), 50), 0);
        QString spec;
        EXPECT_TRUE(Ape2012ItemSpec(QString::fromStdString(code), spec));
        EXPECT_EQ(spec, implementText(code, digits));
    }
    // The stubs name the other implement of those items and hold nothing: neither their name nor their code
    // with its digits reaches a table, and the item is scored with its one table.
    const std::vector<std::string> stubs(kApe2012TablesStubs.begin(), kApe2012TablesStubs.end());
    // Compared as a sequence, so the order counts as well as the names. A stub that is added or
    // moved in the registry has to be placed at the same position here.
    const std::vector<std::string> expected = {
        "Ape2012_THRTrbJavlF060400_B", "Ape2012_THRTrbJavlF070400_B", "Ape2012_THRTrbJavlF080400_B",
        "Ape2012_THRTrbJavlF090400_B", "Ape2012_THRTrbJavlF100300_B", "Ape2012_THRTrbJavlF110300_B",
        "Ape2012_THRTrbJavlF120300_B", "Ape2012_HDL_____75F120762_B", "Ape2012_THRTrbJavlM060400_B",
        "Ape2012_THRTrbJavlM070400_B", "Ape2012_THRTrbJavlM080400_B", "Ape2012_THRTrbJavlM090400_B",
        "Ape2012_THRTrbJavlM100300_B", "Ape2012_THRTrbJavlM110300_B", "Ape2012_THRTrbJavlM120300_B",
        "Ape2012_HDL____100M140840_B", "Ape2012_HDL____110M160914_B", "Ape2012_HDL____110M190914_B",
    };
    EXPECT_EQ(stubs, expected);
    for (const std::string& stub : stubs) {
        SCOPED_TRACE(stub);
        // The prefix "Ape2012_" takes 8 characters, the code the next 13 and the digits the 4 from
        // position 21, before the "_B": "Ape2012_THRTrbJavlF060400_B" gives "THRTrbJavlF06" and
        // "0400".
        const std::string code = stub.substr(8, 13), digits = stub.substr(21, 4);
        for (const std::string& name : {stub, code + digits, code + digits + "_B"})
            EXPECT_EQ(Ape2012TablePerf(QString::fromStdString(name), 50), 0) << name;
        // The plain code still has its table, so the zeros above come from the longer names and
        // not from a wrongly cut code.
        EXPECT_GT(Ape2012TablePerf(QString::fromStdString(code), 50), 0);
        QString spec;
        Ape2012ItemSpec(QString::fromStdString(code), spec);
        // The item's text must name the implement of the table in use: THRTrbJavlF06 reads "300g",
        // while its stub stands for 400 g.
        EXPECT_NE(spec, implementText(code, digits));
    }
}

// The text of the implement is looked up independently of the tables. THRShotputM18 and
// THRShotputF25 have a text though the family has no table for them, while THRHammer_M18 has none.
// For the triple jump the text is a distance in metres, as "7m" or "13m".
TEST(Ape2012Tables, ImplementTexts)
{
    const struct {
        const char* item;
        const char* spec;
    } cases[] = {
        {"THRShotputM18", "5kg"},    {"THRShotputF25", "4kg"},     {"THRShotputM25", "7.26kg"},
        {"THRTrbJavlF06", "300g"},   {"THRTrbJavlM09", "300g"},    {"THRTrbJavlF10", "400g"},
        {"THRTrbJavlM12", "400g"},   {"THRTrbJavlT06", "300g"},    {"HDL_____75F12", "68cm"},
        {"HDL____150F12", "68cm"},   {"HDL____100M14", "76.2cm"},  {"HDL____110M16", "84cm"},
        {"HDL____110M19", "99.5cm"}, {"HDL____400M19", "91.4cm"},  {"STP___2000M16", "76.2cm"},
        {"STP___2000M17", "91.4cm"}, {"STP___3000F19", "76.2cm"},  {"STP___1500M14", ""},
        {"JMPTrippleF14", "7m"},     {"JMPTrippleM15", "9m"},      {"JMPTrippleM19", "13m"},
        {"JMPLong___F14", ""},       {"SHD____100F10", ""},        {"THRShotputF09", ""},
        {"THRShotputM99", ""},       {"THRHammer_M18", ""},        {"THRDiscus_F13", "0.75kg"},
        {"THRJavelinM19", "800g"},   {"", ""},
    };
    for (const auto& c : cases) {
        // A text is put in beforehand so that a lookup without a result has to clear it: the
        // expected text is then empty, and "old" left standing would fail.
        QString spec = S("old");
        // The return value must say whether there is a text. An empty expected string starts with
        // its terminating zero, which makes the right side false.
        EXPECT_EQ(Ape2012ItemSpec(S(c.item), spec), *c.spec != 0) << c.item;
        EXPECT_EQ(spec, S(c.spec)) << c.item;
    }
}

// Gives each test fresh program globals with the tables registered in the scoring core. The
// settings and dialog helpers are members, so they exist before SetUp runs and last until after
// TearDown, and the globals are created and freed within their lifetime.
class Ape2012Scoring : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals are created before the family is registered, and TearDown undoes the two
        // steps in reverse order.
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZRegisterApe2012();
    }
    void TearDown() override
    {
        // Puts an empty family in place of the registered one, so that tests running later in the
        // same process don't find these tables by accident.
        ZRegisterScoreTableFamily(TScoreTableFamily::Ape2012, {});
        ZFreeAppGlobals();
    }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

// Goes through the scoring core instead of calling the tables directly, which shows that the
// registration connects score set 22 with all 360 codes. The points are ten times the index:
// "15.45" is the entry 1545 at index 50 of SHD____100F19 and scores 500, and "11.49" at index 100
// scores 1000.
TEST_F(Ape2012Scoring, ScoreSet22ScoresEveryTable)
{
    for (const Bounds& b : kAllItems)
        EXPECT_TRUE(ZItemIsDefined(22, S(b.item))) << b.item;
    EXPECT_FALSE(ZItemIsDefined(22, S("JMPHigh___F18")));
    const struct {
        const char* item;
        const char* performance;
        int points;
    } cases[] = {
        {"SHD____100F19", "15.45", 500},
        {"SHD____100F19", "11.49", 1000},
        {"THRShotputF10", "2.88", 500},
        {"JMPTrippleM19", "15.76", 1000},
    };
    // Score set 22 measures altitude from 1000 m: at 1000 m the table's own entries score.
    for (const auto& c : cases)
        EXPECT_EQ(ZPerfToScore(22, S(c.item), S(c.performance), true, 1000, true), c.points) << c.item;
    QString spec;
    ZItemSpec(22, S("HDL____110M19"), spec);
    EXPECT_EQ(spec, S("99.5cm"));
    // None of the calls above may have opened a message box, so an error that the core reports to
    // the user and not through its result also fails the test.
    EXPECT_TRUE(dialogs.boxes().empty());
}

// The boys' track groups of 6 to 14: the reference's stated ratios, every table within the group's deviation of
// the reference's curve, strictly falling by 2 or more, the step growing by at most 1 (10 in the 4x80 m, none in
// the distances and walks), each older age faster.
TEST(Ape2012Track, YoungerBoysGroupCurvesAndSteps)
{
    // Each row ties a group of ages to its reference in two ways: the reference must show the
    // stated ratios exactly to four decimals, and the other tables may leave its scaled curve by
    // the given distance. A group of one age is its own reference, hence the deviation of 0.
    const struct {
        const char* event;  // with the gender
        std::vector<const char*> ages;
        const char* reference;
        std::vector<double> ratios;
        int deviation;
    } groups[] = {
        {"SHD_____60M", {"06", "07", "08", "09"}, "06",
         {1.5775, 1.4183, 1.2842, 1.1725, 1.0783, 1.0, 0.9333, 0.8792, 0.8333, 0.7967, 0.7667}, 1},
        {"SHD_____80M", {"06", "07", "08", "09", "10", "11"}, "06",
         {1.4987, 1.3637, 1.2490, 1.1522, 1.0701, 1.0, 0.9414, 0.8924, 0.8516, 0.8178, 0.7904}, 2},
        {"SHD____100M", {"10", "11", "12", "13", "14"}, "10",
         {1.5385, 1.3911, 1.2670, 1.1622, 1.0743, 1.0, 0.9379, 0.8856, 0.8423, 0.8074, 0.7789}, 2},
        {"SHD____150M", {"12"}, "12", {1.5784, 1.4186, 1.2852, 1.1729, 1.0788, 1.0, 0.9343, 0.8792, 0.8339, 0.7970, 0.7669}, 0},
        {"SHD____200M", {"13", "14"}, "13",
         {1.6193, 1.4469, 1.3033, 1.1833, 1.0836, 1.0, 0.9304, 0.8729, 0.8252, 0.7868, 0.7557}, 1},
        {"SHD____400M", {"14"}, "14", {1.7038, 1.5044, 1.3402, 1.2047, 1.0926, 1.0, 0.9233, 0.8603, 0.8088, 0.7671, 0.7335}, 0},
        {"REL4X80___M", {"09"}, "09", {1.6683, 1.4800, 1.3250, 1.1967, 1.0900, 1.0, 0.9267, 0.8667, 0.8167, 0.7767, 0.7433}, 0},
        {"REL4X100__M", {"10", "11", "12", "13", "14"}, "10",
         {1.6654, 1.4784, 1.3236, 1.1952, 1.0886, 1.0, 0.9266, 0.8659, 0.8162, 0.7760, 0.7434}, 2},
        {"HDL____150M", {"12"}, "12", {1.5379, 1.3908, 1.2667, 1.1622, 1.0743, 1.0, 0.9376, 0.8855, 0.8423, 0.8072, 0.7784}, 0},
        {"HDL____200M", {"13"}, "13", {1.5379, 1.3910, 1.2671, 1.1624, 1.0743, 1.0, 0.9376, 0.8857, 0.8426, 0.8073, 0.7787}, 0},
        {"HDL____300M", {"14"}, "14", {1.5380, 1.3910, 1.2671, 1.1626, 1.0744, 1.0, 0.9377, 0.8856, 0.8425, 0.8073, 0.7786}, 0},
        {"LOD____800M", {"13", "14"}, "13",
         {1.3855, 1.2839, 1.1963, 1.1207, 1.0558, 1.0, 0.9524, 0.9121, 0.8783, 0.8503, 0.8273}, 2},
        {"LOD___1200M", {"10", "11", "12"}, "10",
         {1.5781, 1.4186, 1.2849, 1.1729, 1.0788, 1.0, 0.9340, 0.8791, 0.8338, 0.7969, 0.7669}, 2},
        {"LOD___1500M", {"13", "14"}, "13",
         {1.7476, 1.5339, 1.3591, 1.2155, 1.0973, 1.0, 0.9199, 0.8542, 0.8006, 0.7575, 0.7228}, 1},
        {"LOD___3000M", {"13", "14"}, "13",
         {2.0805, 1.7532, 1.4957, 1.2919, 1.1296, 1.0, 0.8962, 0.8131, 0.7469, 0.6946, 0.6531}, 1},
        {"WLK___1500M", {"12", "13"}, "12", {4.7709, 3.3118, 2.3602, 1.7267, 1.2969, 1.0, 0.7916, 0.6433, 0.5367, 0.4596, 0.4031}, 3},
        {"WLK___3000M", {"14"}, "14", {4.7709, 3.3118, 2.3602, 1.7267, 1.2969, 1.0, 0.7916, 0.6433, 0.5367, 0.4596, 0.4031}, 0},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.event);
        const std::vector<int> ref = entries(std::string(g.event) + g.reference);
        // Fixes the yardstick before it is used. For SHD_____60M the first ratio is 1893 / 1200 =
        // 1.5775 and the last 920 / 1200 = 0.7667.
        EXPECT_EQ(tenthRatios(ref), g.ratios);
        const std::string event = g.event;
        // How much a step may exceed the one before it. The 4x80 m relay holds whole tenths, so
        // one unit of rounding is 10 there. Distances and walks have steps wide enough that
        // rounding never turns their order round, and the remaining events get one hundredth.
        const int growth = event == "REL4X80___M" ? 10 : event.rfind("LOD", 0) == 0 || event.rfind("WLK", 0) == 0 ? 0 : 1;
        std::vector<int> younger;
        for (const char* age : g.ages) {
            SCOPED_TRACE(age);
            const std::vector<int> v = entries(event + age);
            // For LOD___1200M11 the expected entry at index 0 is 27430 * 44671 / 28307 = 43287.0,
            // which is what the table holds.
            EXPECT_LE(offCurve(v, ref), g.deviation);
            for (int i = 0; i < 100; ++i) {
                EXPECT_GE(v[i] - v[i + 1], 2) << i;
                // The second step reads index i + 2, so the comparison is left out for the last i,
                // while the minimum fall above is still checked there.
                if (i + 1 < 100) {
                    EXPECT_LE((v[i + 1] - v[i + 2]) - (v[i] - v[i + 1]), growth) << i;
                }
                // Empty for the youngest age of a group, which has nothing to be compared with. It
                // is declared inside the group loop, so tables of different events are never set
                // against each other.
                if (!younger.empty()) {
                    EXPECT_LT(v[i], younger[i]) << i;
                }
            }
            younger = v;
        }
    }
    // Events that share one curve: the 60 m, 150 m and 1200 m, the 100 m and the 150 m, 200 m and 300 m
    // hurdles, the two walks.
    const struct {
        // These rows cross the borders of events. SHD_____60M06 on the curve of LOD___1200M10
        // expects 1200 * 44671 / 28307 = 1893.7 at index 0, rounded 1894. The table holds 1893,
        // the one hundredth allowed.
        const char* reference;
        std::vector<const char*> items;
        int deviation;
    } shared[] = {
        {"LOD___1200M10", {"SHD_____60M06", "SHD_____60M07", "SHD_____60M08", "SHD_____60M09", "SHD____150M12"}, 1},
        {"LOD___1200M10", {"LOD___1200M11", "LOD___1200M12"}, 2},
        {"HDL____300M14",
         {"SHD____100M10", "SHD____100M11", "SHD____100M12", "SHD____100M13", "SHD____100M14", "HDL____150M12",
          "HDL____200M13"},
         1},
        {"WLK___3000M14", {"WLK___1500M12", "WLK___1500M13"}, 2},
    };
    for (const auto& c : shared) {
        const std::vector<int> ref = entries(c.reference);
        for (const char* item : c.items)
            EXPECT_LE(offCurve(entries(item), ref), c.deviation) << item << " on " << c.reference;
    }
}

// Other track groups that follow one curve; the steps never grow in the walks, and by at most 1 elsewhere.
TEST(Ape2012Track, GroupCurvesAndSteps)
{
    // Groups without stated ratios: only the distance from the reference and the growth of the
    // steps are checked. The events carry the gender, so girls' and boys' hurdles can stand side
    // by side.
    const struct {
        const char* event;  // with the gender
        std::vector<const char*> ages;
        const char* reference;
        int deviation;
        int growth;
    } groups[] = {
        {"WLK__10000M", {"16", "17", "19"}, "16", 1, 0},
        {"HDL_____70M", {"09", "10", "11"}, "09", 2, 1},
        {"HDL_____75F", {"11", "12", "13"}, "11", 1, 1},
    };
    for (const auto& g : groups) {
        const std::vector<int> ref = entries(std::string(g.event) + g.reference);
        for (const char* age : g.ages) {
            const std::string item = std::string(g.event) + age;
            SCOPED_TRACE(item);
            const std::vector<int> v = entries(item);
            // The distance is rounded after subtracting and not before. Since the entries are
            // whole numbers this gives the same result as offCurve, except where the scaled value
            // lies exactly on a half.
            for (int i = 0; i <= 100; ++i)
                EXPECT_LE(std::lround(std::abs(v[i] - double(v[50]) * ref[i] / ref[50])), g.deviation) << i;
            // Each pass reads three neighbouring entries, so the last one starts at 98.
            for (int i = 0; i + 2 <= 100; ++i) {
                EXPECT_GT(v[i] - v[i + 1], 0) << i;
                EXPECT_LE((v[i + 1] - v[i + 2]) - (v[i] - v[i + 1]), g.growth) << i;
            }
        }
    }
}


// The boys' track groups of 15 to 19: the reference's stated ratios, every table within the group's deviation of
// the reference's curve (the 4x100 m relay of 19 within 5 over its whole tenths, 10 to 35, and within 1
// elsewhere), each older age faster (the 400 m of 16 equal to the 400 m of 15); the events that share a curve
// within its stated deviation; steps shrinking: never growing by more than 1, and in the tables whose smallest
// step is above 50 narrower at every index than the one before.
TEST(Ape2012Track, OlderBoysGroupCurvesAndSteps)
{
    // There is no reference column: the first age of each list is the reference, so the order of
    // the ages matters for the ratios as well as for the comparison of neighbours.
    const struct {
        const char* event;  // with the gender
        std::vector<const char*> ages;
        std::vector<double> ratios;  // of the youngest age
        int deviation;
    } groups[] = {
        {"SHD____100M", {"15", "16", "17", "19"}, {1.5384, 1.3915, 1.2670, 1.1628, 1.0745, 1.0, 0.9378, 0.8857, 0.8430, 0.8075, 0.7786}, 2},
        {"SHD____200M", {"15", "16", "17", "19"}, {1.6189, 1.4464, 1.3031, 1.1835, 1.0834, 1.0, 0.9304, 0.8726, 0.8254, 0.7867, 0.7555}, 2},
        {"SHD____400M", {"15", "16", "17", "19"}, {1.7038, 1.5043, 1.3402, 1.2047, 1.0926, 1.0, 0.9233, 0.8602, 0.8087, 0.7671, 0.7336}, 1},
        {"REL4X100__M", {"15", "16", "17", "19"}, {1.6651, 1.4781, 1.3235, 1.1950, 1.0884, 1.0, 0.9264, 0.8658, 0.8160, 0.7758, 0.7433}, 5},
        {"REL4X400__M", {"19"}, {1.6653, 1.4783, 1.3235, 1.1952, 1.0885, 1.0, 0.9265, 0.8659, 0.8161, 0.7759, 0.7434}, 0},
        {"REL4_3_2_1M", {"16", "17", "19"}, {1.5379, 1.3908, 1.2669, 1.1624, 1.0743, 1.0, 0.9376, 0.8855, 0.8424, 0.8072, 0.7786}, 1},
        {"HDL____300M", {"15"}, {1.5379, 1.3906, 1.2669, 1.1624, 1.0741, 1.0, 0.9376, 0.8856, 0.8424, 0.8072, 0.7785}, 0},
        {"HDL____400M", {"16", "17", "19"}, {1.5379, 1.3908, 1.2668, 1.1624, 1.0742, 1.0, 0.9377, 0.8856, 0.8425, 0.8072, 0.7786}, 1},
        {"LOD____800M", {"15", "16", "17", "19"}, {1.3855, 1.2839, 1.1963, 1.1207, 1.0558, 1.0, 0.9524, 0.9120, 0.8782, 0.8503, 0.8273}, 1},
        {"LOD___1500M", {"15", "16", "17", "19"}, {1.7476, 1.5339, 1.3591, 1.2155, 1.0973, 1.0, 0.9199, 0.8542, 0.8006, 0.7575, 0.7228}, 2},
        {"LOD___3000M", {"15", "16", "17", "19"}, {2.0805, 1.7532, 1.4957, 1.2919, 1.1296, 1.0, 0.8962, 0.8131, 0.7469, 0.6946, 0.6531}, 2},
        {"LOD___5000M", {"19"}, {2.1848, 1.8202, 1.5365, 1.3142, 1.1389, 1.0, 0.8897, 0.8020, 0.7325, 0.6779, 0.6348}, 0},
        {"LOD__10000M", {"19"}, {2.1848, 1.8202, 1.5365, 1.3142, 1.1389, 1.0, 0.8897, 0.8020, 0.7325, 0.6779, 0.6348}, 0},
        {"STP___1500M", {"15"}, {2.2386, 1.8544, 1.5572, 1.3254, 1.1435, 1.0, 0.8865, 0.7965, 0.7255, 0.6697, 0.6259}, 0},
        {"STP___2000M", {"16", "17"}, {2.2385, 1.8544, 1.5572, 1.3254, 1.1435, 1.0, 0.8864, 0.7965, 0.7254, 0.6697, 0.6259}, 1},
        {"STP___3000M", {"19"}, {5.9155, 3.9052, 2.6563, 1.8615, 1.3442, 1.0, 0.7665, 0.6054, 0.4926, 0.4130, 0.3557}, 0},
        {"WLK___5000M", {"15"}, {4.7709, 3.3118, 2.3602, 1.7267, 1.2969, 1.0, 0.7916, 0.6433, 0.5367, 0.4596, 0.4031}, 0},
        {"WLK__10000M", {"16", "17", "19"}, {4.7709, 3.3118, 2.3602, 1.7267, 1.2969, 1.0, 0.7916, 0.6433, 0.5367, 0.4596, 0.4031}, 1},
        {"WLK__20000M", {"19"}, {4.7709, 3.3118, 2.3602, 1.7267, 1.2969, 1.0, 0.7916, 0.6433, 0.5367, 0.4596, 0.4031}, 0},
    };
    // The tables whose smallest step is above 50: the 4x400 m relay, the 1500 m and longer runs, the
    // steeplechase and the walks.
    const std::set<std::string> wide = {
        "REL4X400__M19", "LOD___1500M15", "LOD___1500M16", "LOD___1500M17", "LOD___1500M19", "LOD___3000M15",
        "LOD___3000M16", "LOD___3000M17", "LOD___3000M19", "LOD___5000M19", "LOD__10000M19", "STP___1500M15",
        "STP___2000M16", "STP___2000M17", "STP___3000M19", "WLK___5000M15", "WLK__10000M16", "WLK__10000M17",
        "WLK__10000M19", "WLK__20000M19"};
    // Runs over all groups, unlike the minimum kept for each table, and is checked once at the
    // end.
    int smallest = INT_MAX;
    for (const auto& g : groups) {
        SCOPED_TRACE(g.event);
        const std::string event = g.event;
        // The ratios belong to the youngest age. Putting a younger age in front of a list would
        // therefore need new ratios too.
        const std::vector<int> ref = entries(event + g.ages.front());
        EXPECT_EQ(tenthRatios(ref), g.ratios);
        std::vector<int> younger;
        for (const char* age : g.ages) {
            const std::string item = event + age;
            SCOPED_TRACE(item);
            const std::vector<int> v = entries(item);
            const bool relay19 = item == "REL4X100__M19";
            for (int i = 0; i <= 100; ++i) {
                // The 4x100 m relay of 19 is coarser at the indexes 10 to 35, so just there the
                // group's wide deviation of 5 applies to it. At its other indexes it is held to 1.
                const bool tenths = relay19 && i >= 10 && i <= 35;
                EXPECT_LE(std::abs(v[i] - std::lround(double(v[50]) * ref[i] / ref[50])),
                          relay19 && !tenths ? 1 : g.deviation)
                    << i;
                if (!younger.empty()) {
                    // Here equality is demanded, as the 400 m of 16 copies that of 15. The next
                    // table, of 17, is then compared with 16 and has to be faster again.
                    if (item == "SHD____400M16") {
                        EXPECT_EQ(v[i], younger[i]) << i;
                    } else {
                        EXPECT_LT(v[i], younger[i]) << i;
                    }
                }
            }
            int least = INT_MAX;
            for (int i = 0; i < 100; ++i)
                least = std::min(least, v[i] - v[i + 1]);
            smallest = std::min(smallest, least);
            // Checks the list of wide tables in both directions: a listed table whose smallest
            // step is 50 or less fails, and so does an unlisted one above 50. The split therefore
            // can't drift away from the stricter rule it selects below.
            EXPECT_EQ(least > 50, wide.count(item) == 1) << least;
            for (int i = 0; i + 2 <= 100; ++i) {
                const int step = v[i] - v[i + 1], next = v[i + 1] - v[i + 2];
                // Skips the pairs of steps that begin at 9 to 35. The whole tenths in that part,
                // and the changes to and from hundredths at its ends, make the steps uneven
                // without a fault in the curve.
                if (relay19 && i >= 9 && i <= 35)
                    continue;
                // Steps above 50 hundredths are wide enough to show the narrowing at each index,
                // so they must shrink strictly. In the finer tables rounding may let a step grow
                // by one.
                if (least > 50) {
                    EXPECT_LT(next, step) << i;
                } else {
                    EXPECT_LE(next - step, 1) << i;
                }
            }
            younger = v;
        }
    }
    // The narrowest step found in any of these groups is exactly 3 hundredths, so even the
    // flattest table still separates neighbouring indexes clearly.
    EXPECT_EQ(smallest, 3);
    // Events that share one curve, against the named reference.
    const struct {
        // Some lists name the reference itself, which adds a distance of 0 and no further check.
        // The 4x100 m relay of 19 is missing from the relay row, because its whole tenths lie
        // further from the curve than the 1 allowed.
        const char* reference;
        std::vector<const char*> items;
        int deviation;
    } shared[] = {
        {"REL4_3_2_1M16",
         {"SHD____100M15", "SHD____100M16", "SHD____100M17", "SHD____100M19", "HDL____300M15", "HDL____400M16",
          "HDL____400M17", "HDL____400M19", "REL4_3_2_1M16", "REL4_3_2_1M17", "REL4_3_2_1M19"},
         1},
        {"REL4X400__M19", {"REL4X100__M15", "REL4X100__M16", "REL4X100__M17", "REL4X400__M19"}, 1},
        {"LOD__10000M19", {"LOD___5000M19", "LOD__10000M19"}, 1},
        {"STP___2000M16", {"STP___1500M15", "STP___2000M16", "STP___2000M17"}, 1},
        {"WLK__20000M19", {"WLK___5000M15", "WLK__10000M16", "WLK__10000M17", "WLK__10000M19", "WLK__20000M19"}, 2},
    };
    for (const auto& c : shared) {
        const std::vector<int> ref = entries(c.reference);
        for (const char* item : c.items)
            EXPECT_LE(offCurve(entries(item), ref), c.deviation) << item << " on " << c.reference;
    }
}

// The younger boys' walks: from index 90 on each step is about 3.0 % wider than the next.
TEST(Ape2012Track, YoungerBoysWalksNarrowByAboutThreePerCentFromNinety)
{
    for (const char* item : {"WLK___1500M12", "WLK___1500M13", "WLK___3000M14"}) {
        const std::vector<int> v = entries(item);
        // Compares each step with the next one, from the step that leaves 90 to the pair that ends
        // at 100.
        for (int i = 90; i + 2 <= 100; ++i) {
            // For WLK___3000M14 the entries 112101, 110534 and 109012 at 90 to 92 give steps of
            // 1567 and 1522, and 1567 / 1522 - 1 = 0.0296, inside the limits of 2.7 and 3.3 %. The
            // division is done in double, as whole numbers would give 1 and then 0.
            const double wider = double(v[i] - v[i + 1]) / (v[i + 1] - v[i + 2]) - 1;
            EXPECT_GE(wider, 0.027) << item << " at " << i;
            EXPECT_LE(wider, 0.033) << item << " at " << i;
        }
    }
}

}  // namespace

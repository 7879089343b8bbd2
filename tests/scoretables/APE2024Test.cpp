// The 2024 age-group tables (score sets 38, "APE 2024", and 40, "XSA 2024"): bounds and range of the tables, the
// entry rule's stated entries, the scale sets, the tables shared with the 2020 family and where the others meet
// and cross it, age orders and steps, the dispatcher's texts, and scoring through the scoring core.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreGlobals.h"
#include "scoretables/ape2010/Ape2010PerfToScore.h"
#include "scoretables/ape2012/Ape2012PerfToScore.h"
#include "scoretables/ape2016/Ape2016PerfToScore.h"
#include "scoretables/ape2020/Ape2020PerfToScore.h"
#include "scoretables/ape2024/APE2024PerfToScore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The tests hand table codes around as plain literals and turn them into QString here. A code is
// ten characters of event, one gender letter and a two-digit age, so THRShotputF10 has its gender
// at position 10 and its age from position 11 on. Many tests below read those positions directly,
// which works because Latin-1 gives one QString character per byte.
const QString S(const char* text) { return QString::fromLatin1(text); }

// One row ties a code to the three entries that the bounds call must report and that the single
// lookups must repeat. The rows also serve as the list of codes that most loops in these tests
// walk, so a row added or dropped here changes the stated totals checked further down.
struct Bounds {
    const char* item;
    // The names follow the index and not the size of the number. A throw or jump grows with the
    // index, as in 96, 396, 1158, while a time shrinks, as in 1869, 1185, 908, so for a track code
    // low holds the largest of the three. Throws and jumps are in centimetres, times in hundredths
    // of a second.
    int low, middle, top;  // the entries at the indexes 0, 50 and 100
};

// The family's 336 codes with their entries at 0, 50 and 100.
constexpr Bounds kAllItems[] = {
    {"JMPLong___F09", 219, 300, 389},
    {"JMPHigh___F10", 77, 106, 136},
    {"JMPLong___F10", 253, 345, 447},
    {"THRShotputF10", 96, 396, 1158},
    {"JMPHigh___F11", 85, 116, 150},
    {"JMPLong___F11", 281, 383, 497},
    {"THRShotputF11", 106, 437, 1276},
    {"JMPHigh___F12", 91, 124, 160},
    {"JMPLong___F12", 302, 413, 536},
    {"THRHammer_F12", 303, 1578, 5495},
    {"THRShotputF12", 112, 463, 1353},
    {"THRDiscus_F12", 539, 1875, 4819},
    {"THRJavelinF12", 653, 1885, 4201},
    {"JMPHigh___F13", 94, 129, 167},
    {"JMPLong___F13", 319, 436, 565},
    {"THRHammer_F13", 305, 1586, 5521},
    {"THRShotputF13", 117, 484, 1414},
    {"THRDiscus_F13", 543, 1889, 4853},
    {"THRJavelinF13", 762, 2198, 4900},
    {"JMPHigh___F14", 98, 135, 174},
    {"JMPPole___F14", 108, 191, 310},
    {"JMPLong___F14", 324, 443, 574},
    {"THRHammer_F14", 96, 1049, 6389},
    {"THRShotputF14", 138, 547, 1548},
    {"THRDiscus_F14", 198, 1189, 4622},
    {"THRJavelinF14", 693, 2139, 5018},
    {"JMPHigh___F15", 100, 137, 177},
    {"JMPTrippleF15", 471, 798, 1225},
    {"JMPPole___F15", 137, 242, 394},
    {"JMPLong___F15", 335, 457, 592},
    {"THRHammer_F15", 97, 1058, 6445},
    {"THRShotputF15", 142, 563, 1593},
    {"THRDiscus_F15", 204, 1225, 4762},
    {"THRJavelinF15", 706, 2180, 5114},
    {"JMPHigh___F16", 102, 140, 180},
    {"JMPTrippleF16", 484, 821, 1261},
    {"JMPPole___F16", 140, 247, 401},
    {"JMPLong___F16", 343, 469, 608},
    {"THRHammer_F16", 98, 1068, 6505},
    {"THRShotputF16", 146, 579, 1636},
    {"THRDiscus_F16", 210, 1261, 4901},
    {"THRJavelinF16", 719, 2220, 5207},
    {"JMPHigh___F17", 103, 141, 182},
    {"JMPTrippleF17", 496, 841, 1292},
    {"JMPPole___F17", 143, 252, 409},
    {"JMPLong___F17", 352, 480, 623},
    {"THRHammer_F17", 99, 1079, 6571},
    {"THRShotputF17", 150, 593, 1678},
    {"THRDiscus_F17", 216, 1296, 5037},
    {"THRJavelinF17", 731, 2257, 5296},
    {"JMPHigh___F19", 106, 144, 186},
    {"JMPTrippleF19", 516, 875, 1344},
    {"JMPPole___F19", 148, 261, 424},
    {"JMPLong___F19", 365, 499, 647},
    {"THRHammer_F19", 39, 702, 6284},
    {"THRShotputF19", 79, 437, 1597},
    {"THRDiscus_F19", 227, 1365, 5305},
    {"THRJavelinF19", 685, 2202, 5327},
    {"SHD_____60F05", 1869, 1185, 908},
    {"SHD_____80F05", 2369, 1463, 1105},
    {"LOD____600F06", 45728, 23670, 16140},
    {"SHD_____60F06", 1838, 1164, 893},
    {"SHD_____80F06", 2327, 1437, 1086},
    {"LOD____600F07", 39924, 20666, 14091},
    {"SHD_____60F07", 1806, 1144, 878},
    {"SHD_____80F07", 2288, 1413, 1068},
    {"LOD____600F08", 36077, 18675, 12734},
    {"SHD_____60F08", 1778, 1127, 864},
    {"SHD_____80F08", 2251, 1390, 1051},
    {"LOD____600F09", 33531, 17356, 11835},
    {"REL4X80___F09", 8377, 5030, 3739},
    {"SHD_____60F09", 1752, 1110, 852},
    {"SHD_____80F09", 2220, 1371, 1036},
    {"HDL_____70F10", 4694, 1941, 1162},
    {"LOD___1200F10", 66051, 34190, 23313},
    {"LOD____600F10", 31839, 16481, 11238},
    {"REL4X100__F10", 11680, 7014, 5214},
    {"SHD____100F10", 3071, 1757, 1270},
    {"SHD_____80F10", 2190, 1352, 1022},
    {"HDL_____70F11", 4532, 1874, 1122},
    {"LOD___1200F11", 63748, 32998, 22500},
    {"LOD____600F11", 30721, 15902, 10843},
    {"LOD____800F11", 39659, 20528, 13998},
    {"REL4X100__F11", 11573, 6949, 5166},
    {"SHD____100F11", 3034, 1736, 1255},
    {"SHD_____80F11", 2163, 1336, 1009},
    {"HDL____150F12", 9176, 3558, 2051},
    {"HDL_____70F12", 4574, 1891, 1132},
    {"HDL_____75F12", 4592, 1899, 1136},
    {"LOD___1200F12", 62223, 32208, 21961},
    {"LOD____600F12", 29979, 15518, 10581},
    {"LOD____800F12", 38702, 20033, 13660},
    {"REL4X100__F12", 11472, 6889, 5121},
    {"SHD____100F12", 2999, 1716, 1240},
    {"SHD____150F12", 4496, 2573, 1860},
    {"SHD_____80F12", 2140, 1322, 999},
    {"WLK___1500F12", 1794899, 159776, 39140},
    {"HDL____200F13", 11982, 4646, 2678},
    {"HDL_____75F13", 4442, 1837, 1099},
    {"LOD___1500F13", 76133, 39408, 26871},
    {"LOD____600F13", 29488, 15264, 10408},
    {"LOD____800F13", 38066, 19704, 13436},
    {"REL4X100__F13", 11375, 6831, 5078},
    {"SHD____100F13", 2971, 1700, 1229},
    {"SHD____200F13", 6617, 3591, 2517},
    {"WLK___1500F13", 1788837, 159237, 39008},
    {"HDL____300F14", 18634, 7225, 4165},
    {"HDL_____90F14", 5294, 2189, 1310},
    {"LOD___3000F14", 390270, 116075, 57345},
    {"LOD___1500F14", 63038, 36530, 26599},
    {"LOD____800F14", 47316, 20631, 12732},
    {"REL4X100__F14", 7240, 5510, 4701},
    {"SHD____100F14", 3965, 1837, 1175},
    {"SHD____200F14", 9454, 3976, 2403},
    {"SHD____400F14", 23220, 9230, 5400},
    {"WLK___5000F14", 2597386, 418216, 144604},
    {"HDL____200F15", 11659, 4521, 2606},
    {"HDL____300F15", 18477, 7164, 4130},
    {"HDL_____80F15", 4949, 2047, 1220},
    {"HDL_____90F15", 5144, 2127, 1273},
    {"LOD___3000F15", 384209, 114273, 56455},
    {"LOD___1500F15", 62060, 35964, 26186},
    {"LOD____800F15", 46858, 20432, 12609},
    {"REL4X100__F15", 7180, 5464, 4662},
    {"SHD____100F15", 3934, 1823, 1165},
    {"SHD____200F15", 9381, 3945, 2384},
    {"SHD____400F15", 23234, 9248, 5412},
    {"WLK___5000F15", 2589236, 416903, 144151},
    {"HDL____100F16", 3911, 2025, 1380},
    {"HDL____400F16", 30705, 10810, 5891},
    {"LOD___3000F16", 380479, 113163, 55907},
    {"LOD___1500F16", 61458, 35615, 25932},
    {"LOD____800F16", 46578, 20309, 12534},
    {"REL4X100__F16", 7124, 5422, 4626},
    {"SHD____100F16", 3905, 1809, 1157},
    {"SHD____200F16", 9308, 3914, 2365},
    {"SHD____400F16", 22880, 9100, 5320},
    {"WLK___5000F16", 2581425, 415646, 143716},
    {"HDL____100F17", 3812, 1973, 1345},
    {"HDL____400F17", 30495, 10736, 5851},
    {"LOD___3000F17", 378186, 112481, 55570},
    {"LOD___1500F17", 61089, 35401, 25777},
    {"LOD____800F17", 46578, 20309, 12534},
    {"REL4X100__F17", 7072, 5382, 4591},
    {"REL4_3_2_1F17", 20553, 15641, 13344},
    {"SHD____100F17", 3877, 1796, 1148},
    {"SHD____200F17", 9242, 3887, 2349},
    {"SHD____400F17", 22892, 9112, 5333},
    {"STP___2000F17", 252501, 79895, 40918},
    {"WLK___5000F17", 2573952, 414443, 143300},
    {"HDL____100F19", 6422, 2370, 1327},
    {"HDL____400F19", 30137, 10610, 5782},
    {"LOD___3000F19", 375900, 111801, 55234},
    {"LOD___5000F19", 541349, 179807, 94723},
    {"LOD___1500F19", 60718, 35186, 25620},
    {"LOD____800F19", 46293, 20186, 12457},
    {"REL4X100__F19", 6978, 5311, 4531},
    {"REL4_3_2_1F19", 20252, 15412, 13149},
    {"REL4X400__F19", 41160, 27609, 21888},
    {"SHD____100F19", 3823, 1771, 1132},
    {"SHD____200F19", 9117, 3834, 2317},
    {"SHD____400F19", 22582, 8988, 5261},
    {"STP___3000F19", 378618, 119800, 61355},
    {"WLK__10000F19", 13271259, 1181367, 289394},
    {"JMPLong___M09", 244, 334, 432},
    {"JMPHigh___M10", 86, 118, 152},
    {"JMPLong___M10", 273, 373, 482},
    {"THRShotputM10", 219, 606, 1309},
    {"JMPHigh___M11", 91, 125, 161},
    {"JMPLong___M11", 301, 411, 531},
    {"THRShotputM11", 250, 693, 1498},
    {"JMPHigh___M12", 96, 131, 170},
    {"JMPLong___M12", 327, 447, 578},
    {"THRHammer_M12", 242, 1314, 4728},
    {"THRShotputM12", 261, 722, 1560},
    {"THRDiscus_M12", 647, 2005, 4721},
    {"THRJavelinM12", 1311, 2745, 4800},
    {"JMPHigh___M13", 100, 137, 177},
    {"JMPPole___M13", 250, 341, 444},
    {"JMPLong___M13", 353, 482, 624},
    {"THRHammer_M13", 252, 1371, 4934},
    {"THRShotputM13", 294, 814, 1759},
    {"THRDiscus_M13", 713, 2209, 5201},
    {"THRJavelinM13", 1527, 3196, 5589},
    {"JMPHigh___M14", 112, 152, 197},
    {"JMPPole___M14", 219, 331, 471},
    {"JMPLong___M14", 316, 478, 673},
    {"THRHammer_M14", 295, 1603, 5770},
    {"THRShotputM14", 308, 853, 1844},
    {"THRDiscus_M14", 852, 2640, 6216},
    {"THRJavelinM14", 1971, 4126, 7215},
    {"JMPHigh___M15", 114, 156, 202},
    {"JMPTrippleM15", 882, 1170, 1468},
    {"JMPPole___M15", 225, 341, 485},
    {"JMPLong___M15", 328, 497, 699},
    {"THRHammer_M15", 305, 1658, 5967},
    {"THRShotputM15", 311, 861, 1860},
    {"THRDiscus_M15", 867, 2690, 6332},
    {"THRJavelinM15", 2020, 4229, 7394},
    {"JMPHigh___M16", 117, 160, 207},
    {"JMPTrippleM16", 902, 1195, 1500},
    {"JMPPole___M16", 231, 350, 498},
    {"JMPLong___M16", 339, 513, 723},
    {"THRHammer_M16", 402, 2037, 6957},
    {"THRShotputM16", 297, 860, 1924},
    {"THRDiscus_M16", 1308, 3067, 5844},
    {"THRJavelinM16", 2280, 4335, 7048},
    {"JMPHigh___M17", 120, 164, 211},
    {"JMPTrippleM17", 919, 1218, 1529},
    {"JMPPole___M17", 236, 358, 508},
    {"JMPLong___M17", 349, 528, 744},
    {"THRHammer_M17", 404, 2050, 7002},
    {"THRShotputM17", 299, 866, 1938},
    {"THRDiscus_M17", 1332, 3123, 5950},
    {"THRJavelinM17", 2335, 4439, 7218},
    {"JMPHigh___M19", 124, 169, 219},
    {"JMPTrippleM19", 948, 1257, 1578},
    {"JMPPole___M19", 245, 370, 527},
    {"JMPLong___M19", 365, 553, 778},
    {"THRHammer_M19", 76, 1000, 7001},
    {"THRShotputM19", 283, 850, 1950},
    {"THRDiscus_M19", 376, 1819, 6000},
    {"THRJavelinM19", 1997, 4180, 7309},
    {"SHD_____60M05", 1733, 1187, 952},
    {"SHD_____80M05", 2359, 1574, 1251},
    {"LOD____600M06", 18722, 12823, 10289},
    {"SHD_____60M06", 1650, 1130, 907},
    {"SHD_____80M06", 2247, 1499, 1191},
    {"LOD____600M07", 17952, 12295, 9866},
    {"SHD_____60M07", 1576, 1079, 866},
    {"SHD_____80M07", 2144, 1431, 1137},
    {"LOD____600M08", 17268, 11827, 9490},
    {"SHD_____60M08", 1507, 1032, 828},
    {"SHD_____80M08", 2051, 1368, 1087},
    {"LOD____600M09", 16672, 11419, 9163},
    {"REL4X80___M09", 9280, 5570, 4130},
    {"SHD_____60M09", 1445, 990, 794},
    {"SHD_____80M09", 1968, 1313, 1044},
    {"HDL_____70M10", 3513, 1731, 1147},
    {"LOD___1200M10", 40538, 25688, 19702},
    {"LOD____600M10", 16163, 11070, 8883},
    {"REL4X100__M10", 10394, 6242, 4640},
    {"SHD____100M10", 2391, 1555, 1217},
    {"SHD_____80M10", 1893, 1263, 1004},
    {"HDL_____70M11", 3222, 1587, 1052},
    {"LOD___1200M11", 39479, 25017, 19187},
    {"LOD____600M11", 15740, 10780, 8650},
    {"LOD____800M11", 21320, 15388, 12730},
    {"REL4X100__M11", 9948, 5974, 4441},
    {"SHD____100M11", 2309, 1501, 1176},
    {"SHD_____80M11", 1829, 1220, 970},
    {"HDL____150M12", 4087, 2657, 2069},
    {"HDL_____70M12", 3020, 1488, 986},
    {"HDL_____75M12", 3369, 1660, 1100},
    {"LOD___1200M12", 38639, 24485, 18779},
    {"LOD____600M12", 15405, 10551, 8466},
    {"LOD____800M12", 20865, 15060, 12459},
    {"REL4X100__M12", 9630, 5783, 4299},
    {"SHD____100M12", 2229, 1449, 1135},
    {"SHD____150M12", 3475, 2202, 1699},
    {"SHD_____80M12", 1774, 1184, 941},
    {"WLK___1500M12", 563463, 118105, 47605},
    {"HDL____200M13", 5163, 3357, 2614},
    {"HDL_____80M13", 3369, 1660, 1100},
    {"LOD___3000M13", 166242, 79905, 52186},
    {"LOD___1500M13", 57676, 33003, 23854},
    {"LOD____600M13", 15158, 10382, 8331},
    {"LOD____800M13", 20531, 14819, 12259},
    {"REL4X100__M13", 9444, 5671, 4215},
    {"SHD____100M13", 2181, 1418, 1111},
    {"SHD____200M13", 4856, 2999, 2281},
    {"WLK___1500M13", 550125, 115309, 46478},
    {"HDL____100M14", 3935, 1938, 1284},
    {"HDL____300M14", 7242, 4709, 3666},
    {"HDL_____80M14", 2925, 1441, 954},
    {"LOD___3000M14", 197012, 83857, 51030},
    {"LOD___1500M14", 66589, 34468, 23503},
    {"LOD____800M14", 16272, 12924, 11304},
    {"REL4X100__M14", 8258, 5342, 4146},
    {"SHD____100M14", 1937, 1327, 1070},
    {"SHD____200M14", 3746, 2633, 2156},
    {"SHD____400M14", 9915, 6283, 4819},
    {"WLK___3000M14", 996007, 208768, 84150},
    {"HDL____100M15", 3866, 1904, 1262},
    {"HDL____200M15", 5138, 3341, 2601},
    {"HDL____300M15", 7278, 4732, 3684},
    {"LOD___3000M15", 194831, 82928, 50465},
    {"LOD___1500M15", 65852, 34087, 23243},
    {"LOD____800M15", 16092, 12781, 11179},
    {"REL4X100__M15", 8208, 5309, 4121},
    {"SHD____100M15", 1916, 1312, 1058},
    {"SHD____200M15", 3705, 2605, 2132},
    {"SHD____400M15", 9812, 6217, 4769},
    {"STP___1500M15", 96676, 43187, 27030},
    {"WLK___5000M15", 1623503, 340295, 137165},
    {"HDL____100M16", 3800, 1870, 1240},
    {"HDL____400M16", 9578, 6526, 5221},
    {"HDL____110M16", 4094, 2017, 1336},
    {"LOD___3000M16", 192704, 82023, 49914},
    {"LOD___1500M16", 65134, 33715, 22989},
    {"LOD____800M16", 15917, 12642, 11057},
    {"REL4X100__M16", 8160, 5278, 4097},
    {"REL4_3_2_1M16", 13353, 12284, 11702},
    {"SHD____100M16", 1898, 1300, 1049},
    {"SHD____200M16", 3669, 2580, 2112},
    {"SHD____400M16", 9717, 6157, 4722},
    {"STP___2000M16", 86767, 49649, 35886},
    {"WLK__10000M16", 2694289, 644315, 280400},
    {"HDL____400M17", 9497, 6470, 5176},
    {"HDL____110M17", 3334, 1884, 1352},
    {"LOD___3000M17", 190634, 81142, 49377},
    {"LOD___1500M17", 64434, 33353, 22742},
    {"LOD____800M17", 15746, 12506, 10938},
    {"REL4X100__M17", 8112, 5247, 4073},
    {"REL4_3_2_1M17", 13294, 12229, 11650},
    {"SHD____100M17", 1881, 1288, 1039},
    {"SHD____200M17", 3637, 2557, 2093},
    {"SHD____400M17", 9632, 6103, 4681},
    {"STP___2000M17", 85542, 48948, 35380},
    {"WLK__10000M17", 2624270, 627571, 273113},
    {"HDL____400M19", 19433, 8271, 5033},
    {"HDL____110M19", 4295, 2065, 1348},
    {"LOD__10000M19", 2010319, 432555, 177028},
    {"LOD___3000M19", 186660, 79450, 48348},
    {"LOD___5000M19", 437836, 154143, 83999},
    {"LOD___1500M19", 63091, 32658, 22268},
    {"LOD____800M19", 15417, 12245, 10710},
    {"REL4X100__M19", 8020, 5188, 4027},
    {"REL4_3_2_1M19", 13190, 12134, 11559},
    {"REL4X400__M19", 31699, 22999, 18834},
    {"SHD____100M19", 1852, 1269, 1023},
    {"SHD____200M19", 3583, 2519, 2062},
    {"SHD____400M19", 9487, 6012, 4611},
    {"STP___3000M19", 356490, 105545, 52005},
    {"WLK__10000M19", 2484538, 594155, 258571},
    {"WLK__20000M19", 7108606, 1490002, 600584},
};

// A code may have several runs, and a run may repeat an index that another run states. The rows
// are checked one by one, so repeats cost nothing but must agree with each other: SHD_____80M11 at
// 0 is given in three runs, each time as 1829.
struct StatedRun {
    const char* item;
    // The pairs need no order and no completeness, since each index is looked up alone. The second
    // run of SHD_____60F05, for example, lists 89, 91 and then 90.
    std::vector<std::pair<int, int>> entries;  // index, entry
};

// Entries stated beyond the bounds, and the worked examples of the entry rule.
const StatedRun kRuns[] = {
    {"SHD_____60F05", {{10, 1680}, {25, 1453}, {75, 1013}, {90, 944}}},
    {"REL4X100__F13", {{10, 10098}, {25, 8582}, {75, 5736}, {90, 5300}}},
    {"SHD____400F14", {{10, 18720}, {25, 13950}, {75, 6730}, {90, 5830}}},
    {"HDL_____70F10", {{90, 1251}}},
    {"HDL_____70F11", {{90, 1208}}},
    {"HDL_____70F12", {{90, 1219}}},
    {"HDL_____75F12", {{90, 1224}}},
    {"HDL_____75F13", {{90, 1184}}},
    {"HDL_____90F14", {{90, 1411}}},
    {"HDL____150F12", {{90, 2221}}},
    {"HDL____200F13", {{90, 2900}}},
    {"HDL____300F14", {{90, 4510}}},
    {"LOD____600F06", {{90, 17058}}},
    {"LOD____600F07", {{90, 14893}}},
    {"LOD____600F08", {{90, 13458}}},
    {"LOD____600F09", {{90, 12508}}},
    {"LOD____600F10", {{90, 11877}}},
    {"LOD____600F11", {{90, 11460}}},
    {"LOD____600F12", {{90, 11183}}},
    {"LOD____600F13", {{90, 11000}}},
    {"LOD____800F11", {{90, 14794}}},
    {"LOD____800F12", {{90, 14437}}},
    {"LOD____800F13", {{90, 14200}}},
    {"LOD____800F14", {{90, 13652}}},
    {"LOD___1200F10", {{90, 24639}}},
    {"LOD___1200F11", {{90, 23780}}},
    {"LOD___1200F12", {{90, 23211}}},
    {"LOD___1500F13", {{90, 28400}}},
    {"LOD___1500F14", {{90, 27847}}},
    {"LOD___3000F14", {{90, 63497}}},
    {"WLK___1500F12", {{90, 47962}}},
    {"WLK___1500F13", {{90, 47800}}},
    {"WLK___5000F14", {{90, 168590}}},
    {"LOD____600F06", {{10, 39208}, {25, 31781}, {75, 18892}, {90, 17058}}},
    {"HDL_____70F10", {{10, 3819}, {25, 2882}, {75, 1435}, {90, 1251}}},
    {"WLK___1500F12", {{10, 1020053}, {25, 471630}, {75, 69787}, {90, 47962}}},
    {"LOD___3000F14", {{10, 293994}, {25, 199707}, {75, 76631}, {90, 63497}}},
    {"SHD_____80M11", {{0, 1829}}},
    {"REL4X80___M09", {{0, 9280}}},
    {"SHD____400M14", {{0, 9915}}},
    {"SHD_____60F05", {{89, 948}, {91, 940}, {90, 944}}},
    {"HDL____100M16", {{0, 3800}, {1, 3730}, {2, 3670}, {3, 3610}, {4, 3550}, {5, 3490}, {6, 3440}, {7, 3380},
                       {8, 3330}, {9, 3270}, {48, 1910}, {49, 1890}, {50, 1870}, {51, 1851}, {100, 1240}}},
    {"REL4X100__M19", {{0, 8020}, {10, 7244}, {11, 7170}, {12, 7100}, {13, 7040}, {14, 6970}, {15, 6900},
                       {16, 6840}, {17, 6780}, {18, 6710}, {19, 6650}, {20, 6590}, {21, 6530}, {22, 6470},
                       {23, 6420}, {24, 6360}, {25, 6300}, {26, 6250}, {27, 6200}, {28, 6140}, {29, 6090},
                       {30, 6040}, {31, 5990}, {32, 5940}, {33, 5890}, {34, 5850}, {35, 5800}, {36, 5754},
                       {50, 5188}, {100, 4027}}},
    {"SHD_____80M11", {{0, 1829}, {50, 1220}, {100, 970}}},
    {"THRShotputF10", {{0, 96}, {50, 396}, {100, 1158}}},
    // Telling rows of the field and track tables, and where neighbouring ages meet.
    {"JMPHigh___F10", {{0, 77}, {10, 83}, {25, 91}, {50, 106}, {75, 121}, {90, 130}, {100, 136}}},
    {"JMPHigh___M16", {{0, 117}, {10, 126}, {25, 138}, {50, 160}, {75, 184}, {90, 198}, {100, 207}}},
    {"JMPTrippleM15", {{0, 882}, {10, 937}, {25, 1022}, {50, 1170}, {75, 1322}, {90, 1415}, {100, 1468}}},
    {"THRShotputF10", {{0, 96}, {10, 131}, {25, 203}, {50, 396}, {75, 711}, {90, 971}, {100, 1158}}},
    {"THRHammer_F19", {{0, 39}, {10, 73}, {25, 179}, {50, 702}, {75, 2321}, {90, 4387}, {100, 6284}}},
    {"THRHammer_M19", {{0, 76}, {10, 134}, {25, 298}, {50, 1000}, {75, 2892}, {90, 5089}, {100, 7001}}},
    {"SHD_____80M11", {{0, 1829}, {10, 1664}, {25, 1463}, {50, 1220}, {75, 1063}, {90, 998}, {100, 970}}},
    {"REL4X80___M09", {{0, 9280}, {10, 8230}, {25, 7000}, {50, 5570}, {75, 4670}, {90, 4320}, {100, 4130}}},
    {"SHD____400M14", {{0, 9915}, {10, 8912}, {25, 7706}, {50, 6283}, {75, 5374}, {90, 5007}, {100, 4819}}},
    {"HDL____100M14", {{0, 3935}, {10, 3335}, {25, 2661}, {50, 1938}, {75, 1521}, {90, 1363}, {100, 1284}}},
    {"LOD____800M14", {{0, 16272}, {10, 15420}, {25, 14328}, {50, 12924}, {75, 11944}, {90, 11525}, {100, 11304}}},
    {"WLK___1500M12", {{0, 563463}, {10, 391143}, {25, 237644}, {50, 118105}, {75, 69166}, {90, 54285}, {100, 47605}}},
    {"SHD____100F15", {{10, 3287}, {25, 2572}, {75, 1400}, {90, 1243}}},
    {"LOD___1500F19", {{10, 53452}, {25, 44915}, {75, 29190}, {90, 26822}}},
    {"WLK__10000F19", {{10, 7542144}, {25, 3487174}, {75, 515995}, {90, 354625}}},
    {"JMPPole___F14", {{49, 188}, {50, 191}, {51, 192}}},
    {"LOD___1500M14", {{83, 25972}, {84, 25798}}},
    {"LOD___1500M13", {{83, 25962}, {84, 25815}}},
    {"LOD___3000M14", {{79, 60228}, {80, 59673}}},
    {"LOD___3000M13", {{79, 60158}, {80, 59682}}},
    {"SHD____100F14", {{77, 1387}}},
    {"SHD____100F13", {{77, 1387}}},
    {"SHD____200F14", {{80, 2816}}},
    {"SHD____200F13", {{80, 2816}}},
};

// Tables that hold the same 101 entries in both families.
const char* const kSameAs2020[] = {"JMPLong___F09", "JMPLong___F10", "JMPLong___F11", "JMPLong___F12", "JMPLong___F13", "JMPHigh___F14", "JMPLong___F14", "JMPHigh___F15", "JMPLong___F15", "JMPHigh___F16", "JMPLong___F16", "JMPHigh___F17", "JMPLong___F17", "JMPHigh___F19", "JMPLong___F19", "JMPLong___M09", "JMPLong___M10", "JMPLong___M11", "JMPLong___M12", "JMPPole___M13", "JMPLong___M13", "JMPHigh___M14", "JMPHigh___M15", "JMPHigh___M16", "JMPHigh___M17", "JMPHigh___M19", "HDL____100M15", "HDL____200M15", "HDL____300M15", "STP___1500M15", "WLK___5000M15", "HDL____110M16", "WLK__20000M19", "SHD_____60F05", "SHD_____80F05", "SHD_____60F06", "SHD_____80F06", "SHD_____60F07", "SHD_____80F07", "SHD_____60F08", "SHD_____80F08", "REL4X80___F09", "SHD_____60F09", "SHD_____80F09", "SHD____100F10", "SHD_____80F10", "SHD____100F11", "SHD_____80F11", "HDL____150F12", "HDL_____70F12", "REL4X100__F12", "SHD____100F12", "SHD____150F12", "SHD_____80F12", "HDL____200F13", "HDL_____75F13", "LOD___1500F13", "LOD____800F13", "REL4X100__F13", "SHD____100F13", "SHD____200F13", "THRShotputF10", "THRShotputF11", "THRHammer_F12", "THRHammer_F13", "REL4X80___M09", "HDL_____80F15", "WLK__10000F19"};

// The scale sets: tables that share one sequence of ratios, each with its entry at 90.
using ScaleSet = std::vector<std::pair<const char*, int>>;
// A set must have at least one member, because the test reads its front for the trace, and it says
// something only with two or more. The number beside a code is the divisor for that table's
// ratios, so a wrong entry at 90 would shift the ratios of the whole table, not just one check.
const ScaleSet kScaleSets[] = {
    {{"JMPHigh___F11", 143}, {"JMPHigh___F12", 153}},
    {{"JMPHigh___F13", 159}, {"JMPHigh___F14", 166}, {"JMPHigh___F15", 169}},
    {{"JMPHigh___F16", 172}, {"JMPHigh___F17", 174}},
    {{"JMPLong___F09", 370}, {"JMPLong___F10", 426}, {"JMPLong___F11", 473}, {"JMPLong___F12", 510},
     {"JMPLong___F13", 538}, {"JMPLong___F14", 547}, {"JMPLong___F15", 564}, {"JMPLong___F16", 579},
     {"JMPLong___F17", 593}, {"JMPLong___F19", 616}},
    {{"JMPTrippleF15", 1140}, {"JMPTrippleF16", 1173}, {"JMPTrippleF17", 1202}, {"JMPTrippleF19", 1250}},
    {{"JMPPole___F14", 280}, {"JMPPole___F15", 355}},
    {{"JMPPole___F16", 363}, {"JMPPole___F17", 370}, {"JMPPole___F19", 383}},
    {{"THRDiscus_F12", 4128}, {"THRDiscus_F13", 4157}},
    {{"THRDiscus_F14", 3700}, {"THRDiscus_F15", 3812}, {"THRDiscus_F16", 3923}, {"THRDiscus_F17", 4032},
     {"THRDiscus_F19", 4247}},
    {{"THRHammer_F12", 4479}, {"THRHammer_F13", 4500}},
    {{"THRHammer_F14", 4751}, {"THRHammer_F15", 4793}, {"THRHammer_F16", 4838}, {"THRHammer_F17", 4887}},
    {{"THRJavelinF12", 3684}, {"THRJavelinF13", 4297}},
    {{"THRJavelinF14", 4363}, {"THRJavelinF15", 4447}, {"THRJavelinF16", 4528}, {"THRJavelinF17", 4605}},
    {{"THRShotputF10", 971}, {"THRShotputF11", 1070}, {"THRShotputF12", 1135}, {"THRShotputF13", 1186}},
    {{"THRShotputF14", 1305}, {"THRShotputF15", 1343}, {"THRShotputF16", 1380}, {"THRShotputF17", 1415}},
    {{"SHD_____60F05", 944}, {"SHD_____60F06", 928}, {"SHD_____60F07", 912}, {"SHD_____60F08", 898},
     {"SHD_____60F09", 885}},
    {{"SHD_____80F05", 1151}, {"SHD_____80F06", 1131}, {"SHD_____80F07", 1112}, {"SHD_____80F08", 1094},
     {"SHD_____80F09", 1079}, {"SHD_____80F10", 1064}, {"SHD_____80F11", 1051}, {"SHD_____80F12", 1040}},
    {{"SHD____100F10", 1331}, {"SHD____100F11", 1315}, {"SHD____100F12", 1300}, {"SHD____100F13", 1288},
     {"SHD____150F12", 1949}},
    {{"SHD____100F14", 1253}, {"SHD____100F15", 1243}, {"SHD____100F16", 1234}, {"SHD____100F17", 1225},
     {"SHD____100F19", 1208}},
    {{"SHD____200F14", 2584}, {"SHD____200F15", 2564}, {"SHD____200F16", 2544}, {"SHD____200F17", 2526},
     {"SHD____200F19", 2492}},
    {{"REL4X100__F10", 5442}, {"REL4X100__F11", 5392}, {"REL4X100__F12", 5345}, {"REL4X100__F13", 5300},
     {"REL4X80___F09", 3903}},
    {{"REL4X100__F14", 4810}, {"REL4X100__F15", 4770}, {"REL4X100__F16", 4733}, {"REL4X100__F17", 4698},
     {"REL4X100__F19", 4636}, {"REL4_3_2_1F17", 13654}, {"REL4_3_2_1F19", 13454}},
    {{"HDL_____70F10", 1251}, {"HDL_____70F11", 1208}, {"HDL_____70F12", 1219}, {"HDL_____75F12", 1224},
     {"HDL_____75F13", 1184}, {"HDL_____90F14", 1411}, {"HDL_____90F15", 1371}},
    {{"HDL____150F12", 2221}, {"HDL____200F13", 2900}, {"HDL____200F15", 2822}, {"HDL____300F14", 4510},
     {"HDL____300F15", 4472}},
    {{"LOD____600F06", 17058}, {"LOD____600F07", 14893}, {"LOD____600F08", 13458}, {"LOD____600F09", 12508},
     {"LOD____600F10", 11877}, {"LOD____600F11", 11460}, {"LOD____600F12", 11183}, {"LOD____600F13", 11000},
     {"LOD____800F11", 14794}, {"LOD____800F12", 14437}, {"LOD____800F13", 14200}, {"LOD___1200F10", 24639},
     {"LOD___1200F11", 23780}, {"LOD___1200F12", 23211}, {"LOD___1500F13", 28400}},
    {{"LOD____800F14", 13652}, {"LOD____800F15", 13520}, {"LOD____800F16", 13439}, {"LOD____800F17", 13439},
     {"LOD____800F19", 13357}},
    {{"LOD___1500F14", 27847}, {"LOD___1500F15", 27415}, {"LOD___1500F16", 27149}, {"LOD___1500F17", 26986},
     {"LOD___1500F19", 26822}},
    {{"LOD___3000F14", 63497}, {"LOD___3000F15", 62511}, {"LOD___3000F16", 61904}, {"LOD___3000F17", 61531},
     {"LOD___3000F19", 61159}},
    {{"WLK___1500F12", 47962}, {"WLK___1500F13", 47800}},
    {{"WLK___5000F14", 168590}, {"WLK___5000F15", 168061}, {"WLK___5000F16", 167554}, {"WLK___5000F17", 167069}},
    {{"SHD____400F15", 5848}, {"SHD____400F17", 5762}, {"SHD____400F19", 5684}},
    {{"HDL____100F16", 1459}, {"HDL____100F17", 1422}},
    {{"HDL____400F16", 6431}, {"HDL____400F17", 6387}, {"HDL____400F19", 6312}},
    {{"STP___2000F17", 45072}, {"STP___3000F19", 67584}},
    {{"JMPHigh___M10", 145}, {"JMPHigh___M11", 154}, {"JMPHigh___M12", 162}, {"JMPHigh___M13", 169}},
    {{"JMPHigh___M14", 188}, {"JMPHigh___M15", 193}, {"JMPHigh___M16", 198}, {"JMPHigh___M17", 202},
     {"JMPHigh___M19", 209}},
    {{"JMPLong___M09", 412}, {"JMPLong___M10", 460}, {"JMPLong___M11", 507}, {"JMPLong___M12", 552},
     {"JMPLong___M13", 595}},
    {{"JMPLong___M14", 632}, {"JMPLong___M15", 657}, {"JMPLong___M16", 679}, {"JMPLong___M17", 699},
     {"JMPLong___M19", 731}},
    {{"JMPTrippleM15", 1415}, {"JMPTrippleM16", 1446}, {"JMPTrippleM17", 1474}, {"JMPTrippleM19", 1521}},
    {{"JMPPole___M14", 438}, {"JMPPole___M15", 451}, {"JMPPole___M16", 463}, {"JMPPole___M17", 473},
     {"JMPPole___M19", 490}},
    {{"THRDiscus_M12", 4103}, {"THRDiscus_M13", 4520}, {"THRDiscus_M14", 5402}, {"THRDiscus_M15", 5503}},
    {{"THRDiscus_M16", 5258}, {"THRDiscus_M17", 5353}},
    {{"THRHammer_M12", 3833}, {"THRHammer_M13", 4000}, {"THRHammer_M14", 4677}, {"THRHammer_M15", 4837}},
    {{"THRHammer_M16", 5688}, {"THRHammer_M17", 5725}},
    {{"THRJavelinM12", 4380}, {"THRJavelinM13", 5100}, {"THRJavelinM14", 6583}, {"THRJavelinM15", 6747},
     {"THRJavelinM19", 6669}},
    {{"THRJavelinM16", 6508}, {"THRJavelinM17", 6665}},
    {{"THRShotputM10", 1154}, {"THRShotputM11", 1320}, {"THRShotputM12", 1375}, {"THRShotputM13", 1550},
     {"THRShotputM14", 1625}, {"THRShotputM15", 1639}},
    {{"THRShotputM16", 1686}, {"THRShotputM17", 1698}},
    {{"SHD_____60M05", 983}, {"SHD_____60M06", 936}, {"SHD_____60M07", 894}, {"SHD_____60M08", 855},
     {"SHD_____60M09", 820}},
    {{"SHD_____80M05", 1287}, {"SHD_____80M06", 1226}, {"SHD_____80M07", 1170}, {"SHD_____80M08", 1119},
     {"SHD_____80M09", 1074}, {"SHD_____80M10", 1033}, {"SHD_____80M11", 998}, {"SHD_____80M12", 968}},
    {{"SHD____100M10", 1255}, {"SHD____100M11", 1212}, {"SHD____100M12", 1170}, {"SHD____100M13", 1145}},
    {{"SHD____100M14", 1099}, {"SHD____100M15", 1087}, {"SHD____100M16", 1077}, {"SHD____100M17", 1067},
     {"SHD____100M19", 1051}},
    {{"SHD____200M14", 2210}, {"SHD____200M15", 2186}, {"SHD____200M16", 2165}, {"SHD____200M17", 2146},
     {"SHD____200M19", 2114}},
    {{"SHD____400M14", 5007}, {"SHD____400M15", 4955}, {"SHD____400M16", 4907}, {"SHD____400M17", 4864},
     {"SHD____400M19", 4791}},
    {{"REL4X100__M10", 4843}, {"REL4X100__M11", 4635}, {"REL4X100__M12", 4487}, {"REL4X100__M13", 4400}},
    {{"REL4X100__M14", 4301}, {"REL4X100__M15", 4275}, {"REL4X100__M16", 4250}, {"REL4X100__M17", 4225}},
    {{"HDL_____70M10", 1217}, {"HDL_____70M11", 1116}, {"HDL_____70M12", 1046}, {"HDL_____75M12", 1167},
     {"HDL_____80M13", 1167}, {"HDL_____80M14", 1013}, {"HDL____100M14", 1363}, {"HDL____100M15", 1339}},
    {{"HDL____150M12", 2145}, {"HDL____200M13", 2710}, {"HDL____200M15", 2697}, {"HDL____300M14", 3801},
     {"HDL____300M15", 3820}},
    {{"LOD____600M06", 10622}, {"LOD____600M07", 10185}, {"LOD____600M08", 9797}, {"LOD____600M09", 9459},
     {"LOD____600M10", 9170}, {"LOD____600M11", 8930}, {"LOD____600M12", 8740}, {"LOD____600M13", 8600}},
    {{"LOD____800M11", 13084}, {"LOD____800M12", 12805}, {"LOD____800M13", 12600}},
    {{"LOD____800M14", 11525}, {"LOD____800M15", 11397}, {"LOD____800M16", 11273}, {"LOD____800M17", 11152},
     {"LOD____800M19", 10919}},
    {{"LOD___1200M10", 20472}, {"LOD___1200M11", 19937}, {"LOD___1200M12", 19513}},
    {{"LOD___1500M14", 24840}, {"LOD___1500M15", 24565}, {"LOD___1500M16", 24297}, {"LOD___1500M17", 24036},
     {"LOD___1500M19", 23535}},
    {{"LOD___3000M14", 54827}, {"LOD___3000M15", 54220}, {"LOD___3000M16", 53628}, {"LOD___3000M17", 53052},
     {"LOD___3000M19", 51946}},
    {{"WLK___1500M12", 54285}, {"WLK___1500M13", 53000}, {"WLK___3000M14", 95957}},
};

// Tables that hold the 2020 table's entry at the listed indexes and lie on one side of it below them
// (sign of this entry minus the 2020 one) and on the other side above them.
struct Crossing {
    // The code must have a table in both families, since the same text is used for the 2024 and
    // the 2020 lookup.
    const char* item;
    // Indexes in rising order and without gaps. The test reads only the first and the last of them
    // and expects equality at everything between, so {89, 90, 91} means three equal entries, while
    // a list with a hole would still demand equality in the hole. Index 90 belongs to each of the
    // lists.
    std::vector<int> equal;
    // The sign is that of the plain numbers, so its meaning turns with the event. For a throw or
    // jump -1 means a shorter mark than in 2020 below the meeting point; for a time it means a
    // faster one. Above the meeting point the test expects the opposite sign, so this must be 1 or
    // -1 and not 0.
    int signBelow;
};
// A row describes two curves that touch once and change sides there. JMPTrippleF15 shows the
// pattern: at index 0 it holds 471 against 676 in 2020, at 90 both agree, and at 100 it holds 1225
// against 1190. Its sign is therefore -1 below and 1 above.
const Crossing kCrossings[] = {
    {"JMPTrippleF15", {90}, -1}, {"JMPTrippleF16", {90}, -1}, {"JMPTrippleF17", {90}, -1},
    {"JMPTrippleF19", {90}, -1}, {"JMPPole___F15", {90}, -1}, {"JMPPole___F16", {90}, -1},
    {"JMPPole___F17", {90}, -1}, {"JMPPole___F19", {90}, -1}, {"THRDiscus_F14", {90}, -1},
    {"THRDiscus_F15", {90}, -1}, {"THRDiscus_F16", {90}, -1}, {"THRDiscus_F17", {90}, -1},
    {"THRDiscus_F19", {90}, -1}, {"THRHammer_F14", {90}, -1}, {"THRHammer_F15", {90}, -1},
    {"THRHammer_F16", {90}, -1}, {"THRHammer_F17", {90}, -1}, {"THRHammer_F19", {90}, -1},
    {"THRJavelinF14", {90}, -1}, {"THRJavelinF15", {90}, -1}, {"THRJavelinF16", {90}, -1},
    {"THRJavelinF17", {90}, -1}, {"THRJavelinF19", {90}, -1}, {"THRShotputF14", {90}, 1}, {"THRShotputF16", {90}, 1},
    {"THRShotputF17", {90}, 1}, {"THRShotputF15", {89, 90}, 1}, {"THRShotputF19", {90}, -1},
    {"SHD____100F14", {90}, 1}, {"SHD____200F14", {90}, 1}, {"SHD____400F14", {90}, 1}, {"REL4X100__F14", {90}, -1},
    {"LOD____800F14", {90}, 1}, {"LOD___3000F14", {90}, 1}, {"LOD___1500F14", {90}, -1}, {"WLK___5000F14", {90}, -1},
    {"SHD____100F15", {90}, 1}, {"SHD____100F16", {90}, 1}, {"SHD____100F17", {90}, 1}, {"SHD____100F19", {90}, 1},
    {"SHD____200F15", {90}, 1}, {"SHD____200F16", {90}, 1}, {"SHD____200F17", {90}, 1}, {"SHD____200F19", {90}, 1},
    {"SHD____400F15", {90}, 1}, {"SHD____400F16", {90}, 1}, {"SHD____400F17", {90}, 1}, {"SHD____400F19", {90}, 1},
    {"LOD____800F15", {90}, 1}, {"LOD____800F16", {90}, 1}, {"LOD____800F19", {90}, 1}, {"LOD___3000F15", {90}, 1},
    {"LOD___3000F16", {90}, 1}, {"LOD___3000F17", {90}, 1}, {"LOD___3000F19", {90}, 1}, {"LOD___5000F19", {90}, 1},
    {"HDL____400F16", {90}, 1}, {"HDL____400F17", {90}, 1}, {"HDL____400F19", {90}, 1}, {"HDL____100F19", {90}, 1},
    {"LOD___1500F15", {90}, -1}, {"LOD___1500F16", {90}, -1}, {"LOD___1500F17", {90}, -1},
    {"LOD___1500F19", {90}, -1}, {"REL4X100__F15", {90}, -1}, {"REL4X100__F16", {90}, -1},
    {"REL4X100__F17", {90}, -1}, {"REL4X100__F19", {90}, -1}, {"REL4_3_2_1F19", {90}, -1},
    {"REL4X400__F19", {90}, -1}, {"WLK___5000F15", {90}, -1}, {"WLK___5000F16", {90}, -1},
    {"WLK___5000F17", {90}, -1}, {"HDL____100F16", {90}, -1}, {"HDL____100F17", {90}, -1},
    {"JMPLong___M14", {90}, -1}, {"JMPLong___M15", {90}, -1}, {"JMPLong___M16", {90}, -1},
    {"JMPLong___M17", {90}, -1}, {"JMPLong___M19", {90}, -1}, {"JMPPole___M14", {90, 91}, -1},
    {"JMPPole___M15", {90}, -1}, {"JMPPole___M16", {90}, -1}, {"JMPPole___M17", {90}, -1},
    {"JMPPole___M19", {90}, -1}, {"JMPTrippleM15", {90, 91}, 1}, {"JMPTrippleM16", {90, 91}, 1},
    {"JMPTrippleM17", {90, 91}, 1}, {"JMPTrippleM19", {89, 90}, 1}, {"THRShotputM16", {90}, -1},
    {"THRShotputM17", {90}, -1}, {"THRShotputM19", {90}, -1}, {"THRDiscus_M19", {90}, -1},
    {"THRHammer_M19", {90}, -1}, {"THRDiscus_M16", {90}, 1}, {"THRDiscus_M17", {90}, 1}, {"THRHammer_M16", {90}, 1},
    {"THRHammer_M17", {90}, 1}, {"THRJavelinM16", {90}, 1}, {"THRJavelinM17", {90}, 1}, {"SHD____200M14", {90}, -1},
    {"SHD____400M14", {90}, -1}, {"REL4X100__M14", {90}, -1}, {"SHD____100M14", {89, 90, 91}, -1},
};

// Collects the table through the public lookup, so position i of the result is the entry at index
// i and the size is 101. A code without a table gives 101 zeros instead of an error; a misspelt
// code therefore shows up as a failed comparison, or as equal to another misspelt one.
std::vector<int> entries2024(const char* item)
{
    // The vector is filled from index 0 upward with no offset. The tests rely on that when they
    // read v[90] or v[100] directly, and when they take the position of an iterator as the index
    // of an entry or step.
    std::vector<int> v;
    for (int i = 0; i <= 100; ++i)
        v.push_back(APE2024TablePerf(S(item), i));
    return v;
}

// The counterpart for the 2020 family, with the same layout, so two results can be compared as
// whole vectors or position by position. Three of the 2024 codes have no 2020 table; a test that
// needs to know that asks Ape2020TableBounds and does not judge by these entries.
std::vector<int> entries2020(const char* item)
{
    // Kept at the same 101 positions as the 2024 vector. The loops over both families use one
    // index for the two and do not compare sizes first.
    std::vector<int> v;
    for (int i = 0; i <= 100; ++i)
        v.push_back(Ape2020TablePerf(S(item), i));
    return v;
}

}  // namespace

// The walk over the listed codes checks the three bounds, the answers outside 0 to 100 and the
// direction of the table. The totals at the end close the gap that the skip inside the loop leaves
// open: a code without a table is passed over there, but then the number built falls short of 336.
TEST(APE2024Tables, BuiltTablesGiveTheirBoundsAndAnswerOutsideTheirRange)
{
    // A set, so that a code listed twice is counted once. The final size of 336 then shows that
    // the list above has no duplicates, which the totals in other tests silently depend on.
    QSet<QString> codes;
    int built = 0;
    for (const Bounds& b : kAllItems) {
        SCOPED_TRACE(b.item);
        codes.insert(S(b.item));
        // Without this skip a code that has no table would produce a burst of failures, one for
        // each check below. With it the code costs a single failure, in the count after the loop.
        if (!APE2024Tables().find(S(b.item)))
            continue;
        ++built;
        // No bound in the list is -1, so a call that returned true but left an output untouched
        // would fail the comparison and could not pass by chance.
        int low = -1, middle = -1, top = -1;
        EXPECT_TRUE(APE2024TableBounds(S(b.item), low, middle, top));
        EXPECT_EQ(low, b.low);
        EXPECT_EQ(middle, b.middle);
        EXPECT_EQ(top, b.top);
        EXPECT_EQ(APE2024TablePerf(S(b.item), 0), b.low);
        EXPECT_EQ(APE2024TablePerf(S(b.item), 50), b.middle);
        EXPECT_EQ(APE2024TablePerf(S(b.item), 100), b.top);
        EXPECT_EQ(APE2024TablePerf(S(b.item), -1), 0);
        EXPECT_EQ(APE2024TablePerf(S(b.item), INT_MIN), 0);
        // Above the range the answer is -10, below it 0, so a caller can tell the two ends apart.
        // The extremes of int are asked as well, to show that the range test itself does no
        // arithmetic that would overflow. The -10 belongs to existing tables; a code without a
        // table gives 0 here too.
        EXPECT_EQ(APE2024TablePerf(S(b.item), 101), -10);
        EXPECT_EQ(APE2024TablePerf(S(b.item), INT_MAX), -10);
        // The first three letters decide the direction. Jumps and throws are marks that rise with
        // the index; everything else in the list is a time and has to fall. A new kind of code
        // with rising marks would need to be added to this test and to the similar ones further
        // down.
        const bool rising = S(b.item).startsWith(QLatin1String("JMP")) || S(b.item).startsWith(QLatin1String("THR"));
        for (int i = 0; i < 100; ++i) {
            const int a = APE2024TablePerf(S(b.item), i), next = APE2024TablePerf(S(b.item), i + 1);
            EXPECT_GT(a, 0);
            if (rising) {
                // Equality is allowed because whole centimetres are too coarse for the high jumps:
                // 60 different heights have to fill 101 indexes in JMPHigh___F10, so neighbours
                // must sometimes agree.
                EXPECT_GE(next, a) << i;
            } else {
                // Times are strict. Two equal neighbours would give one time two different
                // indexes, and no track table of this family does that.
                EXPECT_LT(next, a) << i;
            }
        }
    }
    EXPECT_EQ(codes.size(), 336);
    // Compares in the other direction: the registry holds no table beyond the listed codes.
    // Together with the 336 distinct codes and the 336 found, this means that list and registry
    // name the same set.
    EXPECT_EQ(APE2024Tables().size(), built);
    EXPECT_EQ(built, 336);
}

// Checks single entries between the bounds, where a slip in a table would pass the checks of 0, 50
// and 100. Among them are neighbours such as 89, 90 and 91, which sit on both sides of the place
// where the entry rule changes its formula.
TEST(APE2024Tables, StatedEntriesAndWorkedExamples)
{
    for (const StatedRun& run : kRuns) {
        if (!APE2024Tables().find(S(run.item)))
            continue;   // a table not built yet
        // The code and the index go into the failure text because there is no trace for the run;
        // without them a failure would show two numbers and not the table they came from.
        for (const auto& [index, entry] : run.entries)
            EXPECT_EQ(APE2024TablePerf(S(run.item), index), entry) << run.item << " at " << index;
    }
}

// Three degrees of closeness to the 2020 family are kept apart here: equal throughout, equal above
// some index, and equal but for rounding to tenths. A table moved from one group to another would
// be a change of its entries.
TEST(APE2024Tables, TablesSharedWithThe2020Family)
{
    // The loop starts at -1 and ends at 101, so the answers outside the range must agree as well
    // as the 101 entries. For a time table that means 0 and -10 from both families.
    for (const char* item : kSameAs2020)
        for (int i = -1; i <= 101; ++i)
            EXPECT_EQ(APE2024TablePerf(S(item), i), Ape2020TablePerf(S(item), i)) << item << " at " << i;
    // The 2020 relays of ages 10 and 11 hold tenths below index 72 and 71, the same entries above.
    for (const auto& [item, band] : {std::pair{"REL4X100__F10", 71}, std::pair{"REL4X100__F11", 70}})
        for (int i = 0; i <= 100; ++i) {
            // The last index of the rounded part is the number paired with the code, so index 71
            // of REL4X100__F10 is still loose and 72 must be exact. Rounding to the nearest ten
            // moves a number by at most 5: beside 11573, the first entry of REL4X100__F11, a whole
            // tenth within that distance can only be 11570.
            const int a = APE2024TablePerf(S(item), i), b = Ape2020TablePerf(S(item), i);
            if (i > band) {
                EXPECT_EQ(a, b) << item << " at " << i;
            } else {
                EXPECT_LE(std::abs(a - b), 5) << item << " at " << i;
            }
        }
    // The 2020 600 m and 800 m tables held in tenths lie within 5 hundredths of these.
    for (const char* item : {"LOD____600F06", "LOD____600F07", "LOD____600F08", "LOD____600F09", "LOD____600F10",
                             "LOD____600F11", "LOD____600F12", "LOD____600F13", "LOD____800F11", "LOD____800F12"})
        for (int i = 0; i <= 100; ++i)
            EXPECT_LE(std::abs(APE2024TablePerf(S(item), i) - Ape2020TablePerf(S(item), i)), 5) << item << " at " << i;
}

// Two tables share a curve when one list of ratios, multiplied by each table's entry at 90 and
// rounded, gives both. The ratios themselves are not stored anywhere in the test; it asks at each
// index whether a ratio exists that would do, which keeps rounding from being mistaken for a
// difference.
TEST(APE2024Tables, ScaleSetsShareOneSequenceOfRatios)
{
    // At every index some ratio, times each member's entry at 90 and rounded, gives every member's entry.
    for (const ScaleSet& set : kScaleSets) {
        // The set has no name of its own, so its first member stands for it in the failure text.
        SCOPED_TRACE(set.front().first);
        for (const auto& [item, atNinety] : set)
            EXPECT_EQ(APE2024TablePerf(S(item), 90), atNinety) << item;
        // Index 90 is part of the loop and passes by construction, because the ratio 1 gives each
        // member its own entry there. The other indexes carry the test.
        for (int i = 0; i <= 100; ++i) {
            // The starting interval is wider than any ratio of these tables, so after the first
            // member it is simply that member's interval.
            double low = 0, high = 1e9;
            for (const auto& [item, atNinety] : set) {
                const int entry = APE2024TablePerf(S(item), i);
                // An entry e comes from a ratio r when r times the entry at 90 rounds to e, so r
                // lies between (e - 0.5) and (e + 0.5) over that entry. At index 100 JMPHigh___F11
                // holds 150 and allows about 1.0455 to 1.0524, JMPHigh___F12 holds 160 and allows
                // 1.0425 to 1.0490. The common part, 1.0455 to 1.0490, is what low and high keep.
                low = std::max(low, (entry - 0.5) / atNinety);
                high = std::min(high, (entry + 0.5) / atNinety);
            }
            // Strictly less, so intervals that only touch at one end count as having nothing in
            // common. A failure names an index but not a member, since the clash is between at
            // least two of them.
            EXPECT_LT(low, high) << "no common ratio at " << i;
        }
    }
    // A set whose ratios the tables do not share is caught: the girls' triple jump of 15 against the long
    // jumps' sequence.
    const std::vector<int> triple = entries2024("JMPTrippleF15"), jump = entries2024("JMPLong___F09");
    // Shows that the interval check can fail. At index 0 the triple jump allows ratios near 0.413
    // (471 over 1140) and the long jump ratios near 0.592 (219 over 370), so the intervals are far
    // apart. The literals 1140 and 370 are the two entries at 90 and must follow the scale sets if
    // those change.
    bool apart = false;
    for (int i = 0; i <= 100; ++i)
        apart = apart || std::max((triple[i] - 0.5) / 1140, (jump[i] - 0.5) / 370) >=
                             std::min((triple[i] + 0.5) / 1140, (jump[i] + 0.5) / 370);
    EXPECT_TRUE(apart);
}

// Compares whole curves by sign alone. It fixes where two tables touch and which lies above on
// either side, but not how far apart they are; the amounts at the ends are checked separately for
// some of the codes.
TEST(APE2024Tables, TablesMeetThe2020TablesWhereStatedAndCrossThere)
{
    for (const Crossing& c : kCrossings) {
        SCOPED_TRACE(c.item);
        const std::vector<int> own = entries2024(c.item), other = entries2020(c.item);
        // Only the ends of the list are used, which is why it has to be rising and free of gaps.
        // With a single index both are the same and the middle branch below applies once.
        const int first = c.equal.front(), last = c.equal.back();
        for (int i = 0; i <= 100; ++i) {
            // The two comparisons give 1, 0 or -1 without a branch. Keeping the sign and not the
            // difference lets one expectation serve hammer throws that differ by hundreds of
            // centimetres and jumps that differ by one.
            const int sign = (own[i] > other[i]) - (own[i] < other[i]);
            if (i < first)
                EXPECT_EQ(sign, c.signBelow) << i;
            else if (i > last)
                EXPECT_EQ(sign, -c.signBelow) << i;
            else
                EXPECT_EQ(sign, 0) << i;
        }
    }
}

// Collects the relations that are neither equality nor one crossing: tables on one side of the
// 2020 table, tables at a nearly fixed percentage, and tables with stated distances at the two
// ends.
TEST(APE2024Tables, TablesOnOneSideOfThe2020TablesByTheStatedAmounts)
{
    // This entry minus the 2020 entry, over every index: the least and the largest difference.
    const struct {
        const char* item;
        // Signed differences, 2024 minus 2020. Both numbers negative means that the table lies
        // below throughout, both positive that it lies above; none of the rows spans zero. Least
        // is the smaller number, so for -44 and -5 it is the index with the greatest distance.
        int least, largest;
    } apart[] = {
        {"JMPHigh___F10", -6, -3}, {"JMPHigh___F11", -5, -3}, {"JMPHigh___F12", -6, -3},
        {"JMPHigh___F13", -6, -3}, {"THRDiscus_F12", -44, -5}, {"THRDiscus_F13", -44, -4},
        {"THRJavelinF12", 88, 566}, {"THRJavelinF13", 88, 566}, {"THRShotputF12", 2, 27},
        {"THRShotputF13", 2, 27}, {"SHD____200M13", -103, -48},
    };
    for (const auto& c : apart) {
        const std::vector<int> own = entries2024(c.item), other = entries2020(c.item);
        // The extremes are collected over the whole table and then compared for equality. The
        // stated band must therefore be reached at both ends: a table that came closer to its 2020
        // counterpart would fail just like one that moved away.
        int least = INT_MAX, largest = INT_MIN;
        for (int i = 0; i <= 100; ++i) {
            least = std::min(least, own[i] - other[i]);
            largest = std::max(largest, own[i] - other[i]);
        }
        EXPECT_EQ(least, c.least) << c.item;
        EXPECT_EQ(largest, c.largest) << c.item;
    }
    // The boys' 100 m of 10, 11 and 13 are slower by 4 to 11 hundredths at every index.
    for (const char* item : {"SHD____100M10", "SHD____100M11", "SHD____100M13"})
        for (int i = 0; i <= 100; ++i) {
            // A positive difference is more hundredths and so a slower time. Here a band is
            // enough, and neither 4 nor 11 needs to occur in each of the three tables.
            const int d = APE2024TablePerf(S(item), i) - Ape2020TablePerf(S(item), i);
            EXPECT_TRUE(d >= 4 && d <= 11) << item << " at " << i;
        }
    // Ratios in per cent.
    const struct {
        const char* item;
        // Percentages and not centimetres, because these tables follow the 2020 ones at an almost
        // constant ratio. The distance in centimetres grows with the mark, while the percentage
        // varies only through the rounding of the entries.
        double least, largest;
    } ratios[] = {{"THRDiscus_M12", -1.78, -1.61}, {"THRDiscus_M13", -16.22, -16.07}, {"THRJavelinM12", 10.86, 10.96}};
    for (const auto& r : ratios)
        for (int i = 0; i <= 100; ++i) {
            // The factor 100.0 comes first, so the division is done in double; two ints would be
            // cut to a whole number. The limits are stated to two decimals and are widened by
            // 0.005, half of the last digit: -1.78 admits anything down to -1.785.
            const double p = 100.0 * APE2024TablePerf(S(r.item), i) / Ape2020TablePerf(S(r.item), i) - 100.0;
            EXPECT_TRUE(p >= r.least - 0.005 && p <= r.largest + 0.005) << r.item << " at " << i << ": " << p;
        }
    // The boys' high jumps of 10 to 13: 2 cm lower at 0, 1 cm lower at 81 to 83 further indexes, equal at
    // the others.
    for (const char* item : {"JMPHigh___M10", "JMPHigh___M11", "JMPHigh___M12", "JMPHigh___M13"}) {
        const std::vector<int> own = entries2024(item), other = entries2020(item);
        // Index 0 is checked apart from the rest because it is the one place where the gap is 2
        // cm; the loop after it starts at 1 and would reject that gap.
        EXPECT_EQ(own[0] - other[0], -2) << item;
        // Counts the indexes from 1 to 100 with the lower entry. The bool result of the comparison
        // adds 1 or 0.
        int lower = 0;
        for (int i = 1; i <= 100; ++i) {
            EXPECT_TRUE(own[i] - other[i] == -1 || own[i] == other[i]) << item << " at " << i;
            lower += own[i] < other[i];
        }
        EXPECT_TRUE(lower >= 81 && lower <= 83) << item << ": " << lower;
    }
    // The boys' age-14 sprints and relay at their ends.
    const struct {
        const char* item;
        // Both columns are positive, so the two checks subtract in opposite orders: 2020 minus
        // 2024 at index 0, 2024 minus 2020 at 100. For REL4X100__M14 with 8258 and 4146 this puts
        // the 2020 ends at 9231 and 4121, a wider spread than the table has here.
        int fasterAt0, slowerAt100;
    } ends[] = {{"REL4X100__M14", 973, 25}, {"SHD____100M14", 157, 4}, {"SHD____200M14", 802, 20},
                {"SHD____400M14", 1206, 31}};
    for (const auto& e : ends) {
        EXPECT_EQ(Ape2020TablePerf(S(e.item), 0) - APE2024TablePerf(S(e.item), 0), e.fasterAt0) << e.item;
        EXPECT_EQ(APE2024TablePerf(S(e.item), 100) - Ape2020TablePerf(S(e.item), 100), e.slowerAt100) << e.item;
    }
}

// Asks the dispatcher for the bounds of the full list and keeps the two extremes with their codes.
// The extremes show the range of numbers that one int interface has to carry, from a few
// centimetres to more than thirteen million hundredths of a second.
TEST(APE2024Dispatcher, BoundsOfEveryCodeSpanTheStatedRange)
{
    // The smallest index-0 entry is the girls' hammer of 19 (0.39 m), the largest the girls' 10000 m walk of 19.
    int smallest = INT_MAX, largest = 0;
    QString lowest, highest;
    for (const Bounds& b : kAllItems) {
        int low = 0, middle = 0, top = 0;
        // ASSERT and not EXPECT, because a failed call sets the three outputs to 0. That 0 would
        // then be taken as the smallest entry and hide the real cause behind two misleading
        // failures.
        ASSERT_TRUE(APE2024TableBounds(S(b.item), low, middle, top)) << b.item;
        // Strict comparisons keep the first code that reaches an extreme. The code is remembered
        // beside the number, so a change that moved the extreme to another table would be noticed
        // even with an equal value.
        if (low < smallest) {
            smallest = low;
            lowest = S(b.item);
        }
        if (low > largest) {
            largest = low;
            highest = S(b.item);
        }
    }
    EXPECT_EQ(smallest, 39);
    EXPECT_EQ(lowest, S("THRHammer_F19"));
    EXPECT_EQ(largest, 13271259);
    EXPECT_EQ(highest, S("WLK__10000F19"));
    // The field portion holds 58 girls' and 59 boys' codes, the track portion 106 and 113.
    int counts[2][2] = {};
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        const bool field = item.startsWith(QLatin1String("JMP")) || item.startsWith(QLatin1String("THR"));
        // First subscript 0 for girls and 1 for boys, second 0 for field and 1 for track; a bool
        // serves as the first. The four counts expected below, 58, 106, 59 and 113, add up to the
        // 336 codes of the list.
        ++counts[item.at(10) == QLatin1Char('M')][field ? 0 : 1];
    }
    EXPECT_EQ(counts[0][0], 58);
    EXPECT_EQ(counts[0][1], 106);
    EXPECT_EQ(counts[1][0], 59);
    EXPECT_EQ(counts[1][1], 113);
}

// The codes are chosen close to real ones: a distance that exists at another age, an age with its
// zero dropped, a blank before or after, lower case, another gender letter. A lookup that matched
// prefixes, trimmed its input or ignored case would find a table for some of them.
TEST(APE2024Dispatcher, CodesNextToTheGirlsTablesFindNothing)
{
    // Distances and ages that the girls' lists lack, and the codes of girls' tables bent out of shape.
    for (const char* item : {"LOD____800F10", "LOD____600F14", "LOD____600F05", "HDL_____70F05", "WLK___1500F05",
                             "LOD___1200F13", "LOD___1500F12", "LOD___3000F13", "WLK___1500F11", "HDL_____70F13",
                             "HDL_____90F13", "SHD_____60F10", "SHD_____80F13", "SHD____100F09", "SHD____150F13",
                             "SHD____200F12", "SHD____400F13", "REL4X80___F10", "REL4X100__F09", "JMPPole___F13",
                             "JMPTrippleF14", "THRDiscus_F11", "THRShotputF09", "JMPHigh___F09", "JMPLong___F08",
                             "SHD_____60F5", "SHD_____60F05 ", " SHD_____60F05", "shd_____60f05", "SHD_____60X05"}) {
        SCOPED_TRACE(item);
        // The outputs start at 7, so the zeros expected next can only come from the call itself. A
        // caller that ignores the return value gets zeros and not the leftovers of an earlier
        // lookup.
        int low = 7, middle = 7, top = 7;
        EXPECT_FALSE(APE2024TableBounds(S(item), low, middle, top));
        EXPECT_EQ(std::tuple(low, middle, top), std::tuple(0, 0, 0));
        // Without a table the answer is 0 at each of these indexes, 101 and INT_MAX included. The
        // -10 for an index above the range is given only after a table has been found, so the
        // order of the two checks in the lookup matters.
        for (int i : {INT_MIN, -1, 0, 50, 90, 100, 101, INT_MAX})
            EXPECT_EQ(APE2024TablePerf(S(item), i), 0) << i;
    }
}

// The rules are written out in compressed form, expanded to one text per full code, and then
// compared in two directions: each expanded code must give its text, and each code of the family
// must give the text of the expansion or none.
TEST(APE2024Dispatcher, ImplementTextsOfEveryRule)
{
    // The rules: gender, the age classes, the item names in group and name form, and the text.
    const struct {
        char gender;
        // Two-digit ages separated by single blanks. They are split and appended as they stand, so
        // a leading zero or a double blank would matter.
        const char* ages;
        // Names of exactly ten characters, with underscores where the event is shorter, because
        // gender and age are appended directly behind them. THRHammer_ needs its trailing
        // underscore for that reason, while THRShotput has none.
        const char* items;
        // Compared letter by letter, so spelling counts: 0.75kg and 750g are two different texts,
        // and so are 84cm and 84.0cm. They must not be brought into one form here without changing
        // what the rules return.
        const char* text;
    } rules[] = {
        {'F', "10 11", "THRShotput", "2kg"},
        {'F', "12 13", "THRShotput THRHammer_", "3kg"},
        {'F', "12 13", "THRDiscus_", "0.75kg"},
        {'F', "12 13 14 15 16 17", "THRJavelin", "500g"},
        {'F', "14 15 16 17", "THRShotput THRHammer_", "3kg"},
        {'F', "14 15 16 17 19", "THRDiscus_", "1kg"},
        {'F', "19", "THRShotput THRHammer_", "4kg"},
        {'F', "19", "THRJavelin", "600g"},
        {'M', "10 11", "THRShotput", "2kg"},
        {'M', "12", "THRShotput THRHammer_", "3kg"},
        {'M', "12", "THRDiscus_", "750g"},
        {'M', "12", "THRJavelin", "500g"},
        {'M', "13 14 15", "THRShotput THRHammer_", "4kg"},
        {'M', "13 14 15", "THRDiscus_", "1kg"},
        {'M', "13 14 15", "THRJavelin", "600g"},
        {'M', "16 17", "THRShotput THRHammer_", "5kg"},
        {'M', "16 17", "THRDiscus_", "1.5kg"},
        {'M', "16 17", "THRJavelin", "700g"},
        {'M', "19", "THRShotput THRHammer_", "6kg"},
        {'M', "19", "THRDiscus_", "1.75kg"},
        {'M', "19", "THRJavelin", "800g"},
        {'F', "11 12", "HDL_____70", "68cm"},
        {'F', "12", "HDL_____75 HDL____150", "68cm"},
        {'F', "13", "HDL_____75", "76.2cm"},
        {'F', "13", "HDL____200", "68cm"},
        {'F', "14", "HDL_____90 HDL____300", "76.2cm"},
        {'F', "15", "HDL_____80 HDL_____90 HDL____200 HDL____300", "76.2cm"},
        {'F', "16 17", "HDL____100 HDL____400", "76.2cm"},
        {'F', "19", "HDL____100", "84cm"},
        {'F', "19", "HDL____400", "76.2cm"},
        {'M', "11 12", "HDL_____70", "68cm"},
        {'M', "12", "HDL_____75", "76.2cm"},
        {'M', "12", "HDL____150", "68cm"},
        {'M', "13", "HDL_____80", "76.2cm"},
        {'M', "13", "HDL____200", "68cm"},
        {'M', "14", "HDL_____80", "76.2cm"},
        {'M', "14", "HDL____100 HDL____300", "84.0cm"},
        {'M', "15", "HDL____100 HDL____300", "84cm"},
        {'M', "15", "HDL____200", "76.2cm"},
        {'M', "16", "HDL____100 HDL____110 HDL____400", "84cm"},
        {'M', "17", "HDL____110", "91.4cm"},
        {'M', "17", "HDL____400", "84cm"},
        {'M', "19", "HDL____110", "99.5cm"},
        {'M', "19", "HDL____400", "91.4cm"},
        {'F', "17", "STP___2000", "76.2cm"},
        {'M', "17", "STP___2000", "91.4cm"},
        {'F', "15", "JMPTripple", "7m"},
        {'F', "17 19", "JMPTripple", "9m"},
        {'M', "15", "JMPTripple", "9m"},
        {'M', "17", "JMPTripple", "11m"},
        {'M', "19", "JMPTripple", "13m"},
    };
    // Keyed by the full code. A key that is absent later yields an empty string, which is exactly
    // the text expected of a code that has no rule, so one comparison covers both cases.
    QMap<QString, QString> texts;
    for (const auto& r : rules)
        for (const QString& age : S(r.ages).split(QLatin1Char(' ')))
            for (const QString& name : S(r.items).split(QLatin1Char(' '))) {
                // THRShotput, F and 10 join to THRShotputF10. The check for an existing key then
                // shows that no two rules claim the same code; without it the later rule would
                // quietly replace the earlier one in the map.
                const QString code = name + QLatin1Char(r.gender) + age;
                EXPECT_FALSE(texts.contains(code)) << qPrintable(code);
                texts.insert(code, S(r.text));
            }
    EXPECT_EQ(texts.size(), 105);
    // Returns the text and hands the success flag out through the reference, so both can be
    // checked after a single call. The flag is overwritten by each call and must be read before
    // the next one.
    const auto specOf = [](const QString& item, bool& found) {
        // The text starts as a word that no rule gives. When no rule applies the result must be
        // empty, so the call has to clear what it was handed and not leave it alone.
        QString spec = S("before");
        found = APE2024ItemSpec(item, spec);
        return spec;
    };
    bool found = false;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const QString& code = it.key();
        SCOPED_TRACE(qPrintable(code));
        EXPECT_EQ(specOf(code, found), it.value());
        EXPECT_TRUE(found);
        // Characters after the 13th are not read; another gender, age 18 or lower case find no rule.
        EXPECT_EQ(specOf(code + S("0680"), found), it.value());
        // Position 10 is replaced by a letter that is neither F nor M. The rest of the code stays
        // valid, so the empty result can only be due to the gender.
        EXPECT_EQ(specOf(code.left(10) + S("T") + code.mid(11), found), QString());
        EXPECT_FALSE(found);
        EXPECT_EQ(specOf(code.left(11) + S("18"), found), QString());
        EXPECT_EQ(specOf(code.toLower(), found), QString());
    }
    // Every table of the family has the text of its rule, or none: the 70 m hurdles of 10, the triple jumps
    // of 16, the steeplechases but the 2000 m of 17, every other jump, sprint, relay, middle distance and walk.
    int withText = 0;
    // The second direction: from the tables to the rules. Jumps, sprints and the other codes
    // without an implement must give an empty text and a false flag, and the flag is compared as
    // well because an empty text alone would not show it.
    for (const Bounds& b : kAllItems) {
        SCOPED_TRACE(b.item);
        EXPECT_EQ(specOf(S(b.item), found), texts.value(S(b.item)));
        EXPECT_EQ(found, texts.contains(S(b.item)));
        // Counts the tables that have a rule. As the expansion also holds 105 codes, the equal
        // number shows that no rule is left over for a code that has no table.
        withText += found;
    }
    // Every rule names an item that has a table.
    EXPECT_EQ(withText, 105);
    // Throws below 12 other than the shot put, and hurdles of 10, have no rule.
    for (const char* item : {"THRDiscus_F11", "THRHammer_M10", "THRJavelinF10", "HDL_____70F10", "HDL_____70M10",
                             "HDL_____80F14", "HDL____100F15", "STP___2000F16", "STP___1500F17", "JMPTrippleF16",
                             "JMPLong___M19", "THRShotputF09", "THRShotputM18", "THRShotput", ""}) {
        EXPECT_EQ(specOf(S(item), found), QString()) << item;
        EXPECT_FALSE(found) << item;
    }
}

namespace {

// The girls' tables of ages 05 to 14 that follow the entry rule: kind (throws or track), entry at 90 and k.
struct RuleTable2024 {
    // The three values are all that the entry rule needs beside the kind; the kind is not stored
    // in the row but follows from the array that the row stands in.
    const char* item;
    // The anchor of the table. The exponent is 0 at index 90, so the rule returns this number
    // there unchanged and scales the remaining entries from it.
    int atNinety;
    // Sets how far the table spreads around its entry at 90. It is positive in both arrays, and
    // the direction comes from the sign chosen in ruleEntry. Rows of one kind with the same k have
    // the same ratios at each index and differ only by their anchor, apart from rounding.
    double k;
};
// Belongs to the throws, so the rule is run with its falling exponent and the throws' constants.
// Ages that share an implement often share k too, as the shot puts of 14 to 17 do, whereas the
// 19-year class has a constant of its own in the hammer, the javelin and the shot put.
constexpr RuleTable2024 kGirlsThrowRules[] = {
    {"THRDiscus_F12", 4128, 0.5801536035}, {"THRDiscus_F13", 4157, 0.5801536035},
    {"THRDiscus_F14", 3700, 0.8344660866}, {"THRDiscus_F15", 3812, 0.8344660866},
    {"THRDiscus_F16", 3923, 0.8344660866}, {"THRDiscus_F17", 4032, 0.8344660866},
    {"THRDiscus_F19", 4247, 0.8344660866}, {"THRHammer_F12", 4479, 0.7669233216},
    {"THRHammer_F13", 4500, 0.7669233216}, {"THRHammer_F14", 4751, 1.1105447065},
    {"THRHammer_F15", 4793, 1.1105447065}, {"THRHammer_F16", 4838, 1.1105447065},
    {"THRHammer_F17", 4887, 1.1105447065}, {"THRHammer_F19", 4387, 1.3473651944},
    {"THRJavelinF12", 3684, 0.4927742785}, {"THRJavelinF13", 4297, 0.4927742785},
    {"THRJavelinF14", 4363, 0.5242580497}, {"THRJavelinF15", 4447, 0.5242580497},
    {"THRJavelinF16", 4528, 0.5242580497}, {"THRJavelinF17", 4605, 0.5242580497},
    {"THRJavelinF19", 4609, 0.5430001155}, {"THRShotputF10", 971, 0.6592622788},
    {"THRShotputF11", 1070, 0.6592622788}, {"THRShotputF12", 1135, 0.6592622788},
    {"THRShotputF13", 1186, 0.6592622788}, {"THRShotputF14", 1305, 0.6391486447},
    {"THRShotputF15", 1343, 0.6391486447}, {"THRShotputF16", 1380, 0.6391486447},
    {"THRShotputF17", 1415, 0.6391486447}, {"THRShotputF19", 1291, 0.7969942249},
};
// Run as track times. The constant follows the event and the age band: 100 m has 0.4691128421 at
// 10 to 13 and 0.6464886922 at 14. SHD____400F14 is left out on purpose, since its entries are
// whole tenths and come from no constant; its entry at 90 is checked with the jumps.
constexpr RuleTable2024 kGirlsYoungTrackRules[] = {
    {"SHD_____60F05", 944, 0.3833837821},   {"SHD_____60F06", 928, 0.3833837821},
    {"SHD_____60F07", 912, 0.3833837821},   {"SHD_____60F08", 898, 0.3833837821},
    {"SHD_____60F09", 885, 0.3833837821},   {"SHD_____80F05", 1151, 0.4049610837},
    {"SHD_____80F06", 1131, 0.4049610837},  {"SHD_____80F07", 1112, 0.4049610837},
    {"SHD_____80F08", 1094, 0.4049610837},  {"SHD_____80F09", 1079, 0.4049610837},
    {"SHD_____80F10", 1064, 0.4049610837},  {"SHD_____80F11", 1051, 0.4049610837},
    {"SHD_____80F12", 1040, 0.4049610837},  {"SHD____100F10", 1331, 0.4691128421},
    {"SHD____100F11", 1315, 0.4691128421},  {"SHD____100F12", 1300, 0.4691128421},
    {"SHD____100F13", 1288, 0.4691128421},  {"SHD____100F14", 1253, 0.6464886922},
    {"SHD____150F12", 1949, 0.4691128421},  {"SHD____200F13", 2650, 0.5135244842},
    {"SHD____200F14", 2584, 0.7278860540},  {"REL4X80___F09", 3903, 0.4285820345},
    {"REL4X100__F10", 5442, 0.4285820345},  {"REL4X100__F11", 5392, 0.4285820345},
    {"REL4X100__F12", 5345, 0.4285820345},  {"REL4X100__F13", 5300, 0.4285820345},
    {"REL4X100__F14", 4810, 0.2294907651},  {"HDL_____70F10", 1251, 0.7420035607},
    {"HDL_____70F11", 1208, 0.7420035607},  {"HDL_____70F12", 1219, 0.7420035607},
    {"HDL_____75F12", 1224, 0.7420035607},  {"HDL_____75F13", 1184, 0.7420035607},
    {"HDL_____90F14", 1411, 0.7420035607},  {"HDL____150F12", 2221, 0.7961137815},
    {"HDL____200F13", 2900, 0.7961137815},  {"HDL____300F14", 4510, 0.7961137815},
    {"LOD____600F06", 17058, 0.5533621627}, {"LOD____600F07", 14893, 0.5533621627},
    {"LOD____600F08", 13458, 0.5533621627}, {"LOD____600F09", 12508, 0.5533621627},
    {"LOD____600F10", 11877, 0.5533621627}, {"LOD____600F11", 11460, 0.5533621627},
    {"LOD____600F12", 11183, 0.5533621627}, {"LOD____600F13", 11000, 0.5533621627},
    {"LOD____800F11", 14794, 0.5533621627}, {"LOD____800F12", 14437, 0.5533621627},
    {"LOD____800F13", 14200, 0.5533621627}, {"LOD____800F14", 13652, 0.6975083138},
    {"LOD___1200F10", 24639, 0.5533621627}, {"LOD___1200F11", 23780, 0.5533621627},
    {"LOD___1200F12", 23211, 0.5533621627}, {"LOD___1500F13", 28400, 0.5533621627},
    {"LOD___1500F14", 27847, 0.4584795642}, {"LOD___3000F14", 63497, 1.0189927648},
    {"WLK___1500F12", 47962, 2.0327133662}, {"WLK___1500F13", 47800, 2.0327133662},
    {"WLK___5000F14", 168590, 1.5346750899},
};

// The entry rule worked in double precision: q from the kind's a and b, E e^(k q) for track, E e^(-k q) for throws.
int ruleEntry(const RuleTable2024& t, bool throws, int index)
{
    // The curve has one parabola up to 90 and another above. The factor w is the ratio of the
    // slopes of the two at 0.9, so they meet there without a kink: for track (1.44 - 0.9) / (1.575
    // - 0.9) = 0.8, for throws (2.4 - 0.9) / (1.35 - 0.9) = 3.33. Changing a or b alone keeps the
    // join smooth.
    const double a = throws ? 2.4 : 1.44, b = throws ? 1.35 : 1.575, w = (a - 0.9) / (b - 0.9), x = index / 100.0;
    // SHD_____60F05 traced at two indexes: at 0, q = 1.44 squared - 0.54 squared = 1.782, and 944
    // e^(0.38338 x 1.782) is 1869.29; at 100, q = 0.8 x (0.575 squared - 0.675 squared) = -0.1,
    // which gives 908.49. Below 90 q is positive and above it negative.
    const double q = index <= 90 ? (a - x) * (a - x) - (a - 0.9) * (a - 0.9)
                                 : w * ((b - x) * (b - x) - (b - 0.9) * (b - 0.9));
    // The sign makes throws shrink and times grow towards index 0, where q is largest. Rounding to
    // the nearest whole number is part of the rule: 1184.52 at index 50 of SHD_____60F05 has to
    // become 1185, while cutting it off would give 1184.
    return int(std::lround(t.atNinety * std::exp((throws ? -t.k : t.k) * q)));
}

}  // namespace

// Recomputes 101 entries for each row and wants exact agreement, so a single altered entry is
// found wherever it stands. Jumps have no such formula, and for them only the entry at 90 is
// checked after the loop.
TEST(APE2024Tables, GirlsThrowAndYoungTrackTablesFollowTheEntryRule)
{
    using Rules = std::span<const RuleTable2024>;
    // The two arrays have different lengths and so different types. Viewed as spans they fit in
    // one list, each with the flag that tells the rule whether it deals with throws.
    for (const auto& [tables, throws] : {std::pair{Rules(kGirlsThrowRules), true},
                                         std::pair{Rules(kGirlsYoungTrackRules), false}})
        for (const RuleTable2024& t : tables) {
            SCOPED_TRACE(t.item);
            const std::vector<int> v = entries2024(t.item);
            // Looked at before the loop because the anchor feeds all the other entries. If this
            // check fails, the failures after it follow from the wrong anchor and say nothing
            // about k.
            EXPECT_EQ(v[90], t.atNinety);
            for (int i = 0; i <= 100; ++i)
                EXPECT_EQ(v[i], ruleEntry(t, throws, i)) << i;
        }
    // The entries at 90 of the girls' jumps, which follow no rule.
    const std::pair<const char*, int> jumpsAtNinety[] = {
        {"JMPHigh___F10", 130},  {"JMPHigh___F11", 143},  {"JMPHigh___F12", 153},  {"JMPHigh___F13", 159},
        {"JMPHigh___F14", 166},  {"JMPHigh___F15", 169},  {"JMPHigh___F16", 172},  {"JMPHigh___F17", 174},
        {"JMPHigh___F19", 178},  {"JMPLong___F09", 370},  {"JMPLong___F10", 426},  {"JMPLong___F11", 473},
        {"JMPLong___F12", 510},  {"JMPLong___F13", 538},  {"JMPLong___F14", 547},  {"JMPLong___F15", 564},
        {"JMPLong___F16", 579},  {"JMPLong___F17", 593},  {"JMPLong___F19", 616},  {"JMPTrippleF15", 1140},
        {"JMPTrippleF16", 1173}, {"JMPTrippleF17", 1202}, {"JMPTrippleF19", 1250}, {"JMPPole___F14", 280},
        {"JMPPole___F15", 355},  {"JMPPole___F16", 363},  {"JMPPole___F17", 370},  {"JMPPole___F19", 383},
        {"SHD____400F14", 5830},
    };
    for (const auto& [item, entry] : jumpsAtNinety)
        EXPECT_EQ(APE2024TablePerf(S(item), 90), entry) << item;
}

// Several independent comparisons share this test: distances at the ends, presence in the 2020
// family, rounding to tenths, near-constant multiples, and tables taken over from older families
// under the same or another code.
TEST(APE2024Tables, GirlsTablesAgainstThe2020AndOlderFamilies)
{
    // Equal at 90 only: this entry minus the 2020 entry at 0 and at 100.
    const struct {
        const char* item;
        // Signed, 2024 minus 2020. A negative first and a positive second number mean a throw or
        // jump table that is stretched at both ends. Two rows spell out the subtraction, so that
        // 3965 - 2891 shows the entries of both families and not only the gap of 1074.
        int at0, at100;
    } ends[] = {
        {"JMPTrippleF15", -205, 35}, {"JMPTrippleF16", -212, 37}, {"JMPTrippleF17", -217, 38},
        {"JMPTrippleF19", -225, 39}, {"JMPPole___F15", -74, 20},  {"JMPPole___F16", -75, 18},
        {"JMPPole___F17", -76, 18},  {"JMPPole___F19", -79, 20},  {"THRDiscus_F14", -285, 303},
        {"THRDiscus_F15", -293, 312}, {"THRDiscus_F16", -302, 322}, {"THRDiscus_F17", -310, 330},
        {"THRDiscus_F19", -327, 347}, {"THRHammer_F14", -226, 560}, {"THRHammer_F15", -228, 564},
        {"THRHammer_F16", -230, 569}, {"THRHammer_F17", -232, 575}, {"THRHammer_F19", -258, 901},
        {"THRJavelinF14", -81, 42},  {"THRJavelinF15", -83, 43},  {"THRJavelinF16", -84, 43},
        {"THRJavelinF17", -86, 44},  {"THRJavelinF19", -132, 71}, {"THRShotputF14", 9, -8},
        {"THRShotputF15", 9, -8},    {"THRShotputF16", 10, -9},   {"THRShotputF17", 10, -9},
        {"THRShotputF19", -49, 58},  {"SHD____100F14", 3965 - 2891, 1175 - 1196},
        {"REL4X100__F14", 7240 - 10324, 4701 - 4608},
    };
    for (const auto& e : ends) {
        EXPECT_EQ(APE2024TablePerf(S(e.item), 0) - Ape2020TablePerf(S(e.item), 0), e.at0) << e.item;
        // Ties the two ends together: the table pivots about index 90, where 900 points are given,
        // and moves away from the 2020 table on either side of it.
        EXPECT_EQ(APE2024TablePerf(S(e.item), 90), Ape2020TablePerf(S(e.item), 90)) << e.item;
        EXPECT_EQ(APE2024TablePerf(S(e.item), 100) - Ape2020TablePerf(S(e.item), 100), e.at100) << e.item;
    }
    // The hurdles of 14 are the 2020 tables.
    for (const char* item : {"HDL_____90F14", "HDL____300F14"})
        EXPECT_EQ(entries2024(item), entries2020(item)) << item;
    // The 2020 family has a table for every girls' jump and throw code but the pole vault of 14.
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        if (item.at(10) != QLatin1Char('F') || !(item.startsWith(QLatin1String("JMP")) || item.startsWith(QLatin1String("THR"))))
            continue;
        int low = 0, middle = 0, top = 0;
        // The right-hand side is itself a truth value, so the one code that must be absent and all
        // the codes that must be present are checked by the same line.
        EXPECT_EQ(Ape2020TableBounds(item, low, middle, top), item != S("JMPPole___F14")) << b.item;
    }
    // Where the 2020 tables hold whole tenths: the relays of 10 and 11 up to 71 and 70, the 600 m and the 800 m
    // of 11 and 12 throughout.
    for (const auto& [item, last] : {std::pair{"REL4X100__F10", 71}, std::pair{"REL4X100__F11", 70},
                                     std::pair{"LOD____600F06", 100}, std::pair{"LOD____600F07", 100},
                                     std::pair{"LOD____600F08", 100}, std::pair{"LOD____600F09", 100},
                                     std::pair{"LOD____600F10", 100}, std::pair{"LOD____600F11", 100},
                                     std::pair{"LOD____600F12", 100}, std::pair{"LOD____600F13", 100},
                                     std::pair{"LOD____800F11", 100}, std::pair{"LOD____800F12", 100}}) {
        // The number paired with the code is the last index still held in tenths, so the loop
        // below includes it. For the relays that is 71 and 70, for the others the whole table.
        const std::vector<int> own = entries2024(item), other = entries2020(item);
        for (int i = 0; i <= last; ++i)
            EXPECT_EQ(other[i] % 10, 0) << item << " at " << i;
        // If the two tables were equal, the whole tenths would say nothing about a difference
        // between the families. This makes sure that the hundredths kept here do change some
        // entry.
        EXPECT_NE(own, other) << item;
    }
    // Close to one fixed multiple of the 2020 entries at every index.
    const struct {
        const char* item;
        double least, largest;
    } multiples[] = {
        {"HDL_____70F10", 0.957, 0.959},   {"HDL_____70F11", 0.957, 0.959},   {"HDL_____75F12", 0.994, 0.996},
        {"LOD___1200F10", 1.0315, 1.0335}, {"LOD___1200F11", 1.0315, 1.0335}, {"LOD___1200F12", 1.0315, 1.0335},
        {"WLK___1500F12", 1.1265, 1.1275}, {"WLK___1500F13", 1.1265, 1.1275},
    };
    for (const auto& m : multiples)
        for (int i = 0; i <= 100; ++i) {
            // One operand is turned into double, otherwise the quotient of two ints would be 0 or
            // 1. The limits leave room for the rounding of both entries, which makes the ratio
            // wander slightly from index to index.
            const double r = APE2024TablePerf(S(m.item), i) / double(Ape2020TablePerf(S(m.item), i));
            EXPECT_TRUE(r >= m.least && r <= m.largest) << m.item << " at " << i << ": " << r;
        }
    // The older families: the 2016 long jumps of 10 to 13 and relays of 10 and 11, the 2016 and 2012 75 m
    // hurdles of 13 and 12 (the 70 m hurdles of 11 here) and the 2012 high jump of 15.
    const struct {
        const char* item;
        // The lookups of the older families have the same signature, so a row can name the family
        // it compares with. The second code is needed because a table may have moved to another
        // event: the 70 m hurdles of 11 hold what two older families list under a 75 m code.
        int (*older)(const QString&, int);
        const char* olderItem;
    } older[] = {
        {"JMPLong___F10", Ape2016TablePerf, "JMPLong___F10"}, {"JMPLong___F11", Ape2016TablePerf, "JMPLong___F11"},
        {"JMPLong___F12", Ape2016TablePerf, "JMPLong___F12"}, {"JMPLong___F13", Ape2016TablePerf, "JMPLong___F13"},
        {"JMPHigh___F15", Ape2012TablePerf, "JMPHigh___F15"},
        {"REL4X100__F10", Ape2016TablePerf, "REL4X100__F10"}, {"REL4X100__F11", Ape2016TablePerf, "REL4X100__F11"},
        {"HDL_____70F11", Ape2016TablePerf, "HDL_____75F13"}, {"HDL_____70F11", Ape2012TablePerf, "HDL_____75F12"},
    };
    for (const auto& o : older)
        for (int i = 0; i <= 100; ++i)
            EXPECT_EQ(APE2024TablePerf(S(o.item), i), o.older(S(o.olderItem), i)) << o.item << " at " << i;
    // No girls' jump or throw table is the 2010 table of its code.
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        if (item.at(10) == QLatin1Char('F') && (item.startsWith(QLatin1String("JMP")) || item.startsWith(QLatin1String("THR")))) {
            // Collected by hand, as the helpers above cover only the 2020 and 2024 families. The
            // comparison is one of whole vectors, so a single different entry among the 101 is
            // enough to pass.
            std::vector<int> older2010;
            for (int i = 0; i <= 100; ++i)
                older2010.push_back(Ape2010TablePerf(item, i));
            EXPECT_NE(entries2024(b.item), older2010) << b.item;
        }
    }
}

// The formula fixes single entries; this test fixes the form of the curves: how steps change along
// the table, how wide the table spreads, and how neighbouring ages lie to each other. These
// properties hold for the tables kept as data too, which the rule does not cover.
TEST(APE2024Tables, GirlsYoungTrackTablesKeepTheirShape)
{
    // The 28 sprint and relay tables and the 30 hurdle, middle-distance and walk tables of ages 05 to 14.
    std::vector<const char*> sprints, others;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        // The age is read as a number from position 11, so 05 becomes 5 and can be compared. The
        // field codes are excluded by their prefix; what remains is split into sprints with relays
        // and everything else.
        if (item.at(10) != QLatin1Char('F') || item.mid(11).toInt() > 14 || item.startsWith(QLatin1String("JMP")) ||
            item.startsWith(QLatin1String("THR")))
            continue;
        (item.startsWith(QLatin1String("SHD")) || item.startsWith(QLatin1String("REL")) ? sprints : others).push_back(b.item);
    }
    // Stops the test when the filter has caught the wrong number of tables. The loops below would
    // otherwise pass on a shorter list, or on an empty one, without checking much.
    ASSERT_EQ(sprints.size(), 28u);
    ASSERT_EQ(others.size(), 30u);
    // Each pair holds the running minimum and maximum of a group, hence the odd start of a huge
    // number and 0. Both ends are compared with stated values after the loop, so the group must
    // fill its band and not merely stay inside.
    double lowEndYoung[2] = {1e9, 0}, lowEndSprint14[2] = {1e9, 0};
    for (const char* item : sprints) {
        SCOPED_TRACE(item);
        const std::vector<int> v = entries2024(item);
        // One table of this group is held in whole tenths. Its steps can be off by ten hundredths
        // through rounding, where a table in hundredths can be off by one, so it gets a wider
        // tolerance.
        const bool tenths = S(item) == S("SHD____400F14");
        // Steps shrink towards 100; a step exceeds the one before by one hundredth at most (a tenth in the 400 m).
        for (int i = 1; i < 100; ++i)
            EXPECT_LE((v[i] - v[i + 1]) - (v[i - 1] - v[i]), tenths ? 10 : 1) << i;
        EXPECT_GT(v[0] - v[1], v[99] - v[100]);
        // All but the 400 m hold hundredths.
        EXPECT_EQ(std::all_of(v.begin(), v.end(), [](int e) { return e % 10 == 0; }), tenths);
        // The entry at 0 over the entry at 100, a measure of how steep a table is that does not
        // depend on the distance. SHD_____60F05 has 1869 / 908 = 2.06, while SHD____400F14 has
        // 23220 / 5400 = 4.30.
        const double spread = v[0] / double(v[100]);
        const int age = S(item).mid(11).toInt();
        // Three groups with different spreads: up to age 13 between 2.06 and 2.63, the sprints of
        // 14 between 3.37 and 4.30, and the one relay of 14 at 1.54, which is flatter than all of
        // them and is therefore checked directly.
        if (age <= 13) {
            lowEndYoung[0] = std::min(lowEndYoung[0], spread);
            lowEndYoung[1] = std::max(lowEndYoung[1], spread);
        } else if (S(item).startsWith(QLatin1String("SHD"))) {
            lowEndSprint14[0] = std::min(lowEndSprint14[0], spread);
            lowEndSprint14[1] = std::max(lowEndSprint14[1], spread);
        } else {
            EXPECT_NEAR(spread, 1.54, 0.005);
        }
        // The relay of 14 starts faster than every other relay here.
        if (S(item).startsWith(QLatin1String("REL")) && S(item) != S("REL4X100__F14")) {
            EXPECT_GT(v[0], APE2024TablePerf(S("REL4X100__F14"), 0));
        }
    }
    EXPECT_NEAR(lowEndYoung[0], 2.06, 0.005);
    EXPECT_NEAR(lowEndYoung[1], 2.63, 0.005);
    EXPECT_NEAR(lowEndSprint14[0], 3.37, 0.005);
    EXPECT_NEAR(lowEndSprint14[1], 4.30, 0.005);
    EXPECT_EQ(APE2024TablePerf(S("SHD_____60F05"), 0) - APE2024TablePerf(S("SHD_____60F05"), 1), 20);
    EXPECT_EQ(APE2024TablePerf(S("SHD_____60F05"), 99) - APE2024TablePerf(S("SHD_____60F05"), 100), 4);

    // Hurdles, middle distances and walks: the first step is the widest and the last the narrowest; each step of
    // a middle distance or walk is narrower than the one before, a hurdle step wider by one hundredth at most.
    for (const char* item : others) {
        SCOPED_TRACE(item);
        const std::vector<int> v = entries2024(item);
        std::vector<int> steps;
        for (int i = 0; i < 100; ++i)
            steps.push_back(v[i] - v[i + 1]);
        // max_element returns the first of equal maxima, so position 0 says only that no step is
        // wider than the first. The count further down adds that no other step is as wide.
        EXPECT_EQ(std::max_element(steps.begin(), steps.end()) - steps.begin(), 0);
        EXPECT_EQ(*std::min_element(steps.begin(), steps.end()), steps[99]);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), steps[0]), 1);
        const bool hurdles = S(item).startsWith(QLatin1String("HDL"));
        for (int i = 1; i < 100; ++i) {
            // The entry rule with the 600 m of 10's own numbers rounds its steps from 97 to 98 and from 98 to 99
            // to 60 both (60.48 and 59.16 before rounding), though every such step is said to be narrower.
            const bool roundedAlike = S(item) == S("LOD____600F10") && i == 98;
            // The limit is on the change from one step to the next. With -1 a step must be
            // narrower than the one before it; 0 admits equal steps at the one index where
            // rounding makes them so; hurdles may grow by 1, because their steps are small enough
            // for rounding to turn a slight fall into a rise.
            EXPECT_LE(steps[i] - steps[i - 1], hurdles ? 1 : roundedAlike ? 0 : -1) << i;
        }
    }
    const struct {
        const char* item;
        // Widths of the steps from 0 to 1 and from 99 to 100, in hundredths. They show how uneven
        // a table is: WLK___1500F12 loses 101716 in its first step and 745 in its last.
        int first, last;
    } stepEnds[] = {{"LOD____600F06", 720, 83}, {"HDL_____70F10", 99, 8}, {"WLK___1500F12", 101716, 745},
                    {"WLK___5000F14", 111920, 2075}};
    for (const auto& s : stepEnds) {
        EXPECT_EQ(APE2024TablePerf(S(s.item), 0) - APE2024TablePerf(S(s.item), 1), s.first) << s.item;
        EXPECT_EQ(APE2024TablePerf(S(s.item), 99) - APE2024TablePerf(S(s.item), 100), s.last) << s.item;
    }

    // Within a sprint or relay event each older age is faster at every index, but where the 100 m and 200 m of
    // 14 cross those of 13 (equal at 77 and 80).
    const struct {
        const char* event;
        const char* ages;
    } events[] = {{"SHD_____60F", "05 06 07 08 09"}, {"SHD_____80F", "05 06 07 08 09 10 11 12"},
                  {"SHD____100F", "10 11 12 13 14"}, {"SHD____200F", "13 14"}, {"REL4X100__F", "10 11 12 13 14"}};
    const struct {
        const char* older;
        // The index at which the two ages hold the same entry. Below it the older age has the
        // slower time, above it the faster one, although in the other pairs the older age is
        // faster throughout.
        int equalAt;
    } crossings[] = {{"SHD____100F14", 77}, {"SHD____200F14", 80}};
    for (const auto& e : events) {
        const QStringList ages = S(e.ages).split(QLatin1Char(' '));
        for (int k = 1; k < ages.size(); ++k) {
            // The helper takes a plain character pointer, so the joined codes are kept in named
            // byte arrays. A pointer taken from a temporary would dangle before the lookup; these
            // live until the end of the loop body.
            const QByteArray younger = (S(e.event) + ages[k - 1]).toLatin1(), older = (S(e.event) + ages[k]).toLatin1();
            // -1 stands for a pair that does not cross, and no index equals it. The value is
            // replaced only when the older code is one of the two in the crossings list.
            int equalAt = -1;
            for (const auto& c : crossings)
                if (older == c.older)
                    equalAt = c.equalAt;
            const std::vector<int> y = entries2024(younger.constData()), o = entries2024(older.constData());
            for (int i = 0; i <= 100; ++i) {
                const int sign = (o[i] > y[i]) - (o[i] < y[i]);
                // Without a crossing, or above it, the older entry must be smaller (-1); at the
                // crossing equal (0); below it larger (1). For SHD____100F14 against 13: 3965 over
                // 2971 at index 0, 1387 in both at 77, and 1175 under 1229 at 100.
                EXPECT_EQ(sign, equalAt < 0 || i > equalAt ? -1 : i == equalAt ? 0 : 1) << older.constData() << " at " << i;
            }
        }
    }
}

TEST(APE2024Tables, GirlsYoungTablesEqualNoOtherTableOfTheFamily)
{
    // The girls' tables of ages 05 to 14 and the girls' jumps and throws: only the high jump of 15 has the
    // entries of another table, the boys' of 13.
    QMap<QString, std::vector<int>> all;
    // All tables are read once and compared afterwards, since each of the tested ones is held
    // against the full family, boys' tables included. Looking the entries up again for each pair
    // would multiply the calls by the number of codes.
    for (const Bounds& b : kAllItems)
        all.insert(S(b.item), entries2024(b.item));
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        const bool field = item.startsWith(QLatin1String("JMP")) || item.startsWith(QLatin1String("THR"));
        if (item.at(10) != QLatin1Char('F') || (!field && item.mid(11).toInt() > 14))
            continue;
        // Gathers the names of the equal tables instead of a count, so a failure tells which table
        // has the same entries.
        QStringList same;
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it.key() != item && it.value() == all.value(item))
                same << it.key();
        EXPECT_EQ(same, item == S("JMPHigh___F15") ? QStringList{S("JMPHigh___M13")} : QStringList()) << b.item;
    }
    // The high jumps rise by 0 or 1 cm, so each holds every centimetre from its low to its top entry once or
    // twice; the entries of the throws and the other jumps all differ.
    const std::pair<const char*, int> highJumps[] = {{"JMPHigh___F15", 78}, {"JMPHigh___F16", 79}, {"JMPHigh___F17", 80}};
    // The set drops repeated heights. As the table climbs by at most 1 cm a step, the number of
    // distinct heights is also the top minus the low entry plus one: 177 - 100 + 1 = 78 for the
    // high jump of 15.
    for (const auto& [item, distinct] : highJumps) {
        const std::vector<int> v = entries2024(item);
        EXPECT_EQ(int(QSet<int>(v.begin(), v.end()).size()), distinct) << item;
        EXPECT_EQ(v[100] - v[0] + 1, distinct) << item;
    }
    int smallest = INT_MAX;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        if (item.at(10) != QLatin1Char('F') || !(item.startsWith(QLatin1String("JMP")) || item.startsWith(QLatin1String("THR"))))
            continue;
        const std::vector<int> v = entries2024(b.item);
        // Searches all entries and not only index 0, although the tables rise, so the minimum does
        // not depend on that order being right.
        smallest = std::min(smallest, *std::min_element(v.begin(), v.end()));
        if (!item.startsWith(QLatin1String("JMPHigh"))) {
            // 101 distinct values at 101 indexes means that no entry occurs twice, so a mark that
            // is in such a table belongs to one index only.
            EXPECT_EQ(int(QSet<int>(v.begin(), v.end()).size()), 101) << b.item;
        }
        // No table, the high jumps included, gives one entry at 0 and 1.
        EXPECT_LT(v[0], v[1]) << b.item;
    }
    EXPECT_EQ(smallest, 39);
}

TEST(APE2024Tables, CountsOfTablesSharedWithThe2020Family)
{
    // 117 tables are the 2020 tables of their codes and three codes have none there.
    int same = 0;
    QStringList without;
    for (const Bounds& b : kAllItems) {
        int low = 0, middle = 0, top = 0;
        // Codes without a 2020 table are set aside before the comparison, so they enter neither
        // the count of equal tables nor depend on what the 2020 lookup answers for an unknown
        // code. The list keeps the order of the codes above.
        if (!Ape2020TableBounds(S(b.item), low, middle, top)) {
            without << S(b.item);
            continue;
        }
        const std::vector<int> own = entries2024(b.item), other = entries2020(b.item);
        // One is added only if all 101 entries agree. A table that differs from 2020 at a single
        // index falls out of the 117.
        same += own == other;
    }
    EXPECT_EQ(same, 117);
    EXPECT_EQ(without, (QStringList{S("JMPPole___F14"), S("REL4_3_2_1F17"), S("STP___2000F17")}));
}

TEST(APE2024Tables, TablesScaledFromOrBandedAgainstThe2020Tables)
{
    // Each entry is the 2020 entry of its code times a fixed factor, to within one hundredth.
    const struct {
        const char* item;
        // Stated to a few decimals, so it is a rounded value itself. On large entries such as the
        // steeplechase more digits are needed to stay within one hundredth, which is why that
        // factor has six decimals.
        double factor;
    } scaled[] = {{"SHD____100M10", 1.0048}, {"SHD____100M11", 1.0050}, {"SHD____100M13", 1.0044},
                  {"SHD____200M13", 0.9792}, {"STP___3000F19", 1.037456}, {"HDL_____70M10", 0.9959},
                  {"HDL_____70M11", 0.978}};
    for (const auto& c : scaled)
        for (int i = 0; i <= 100; ++i) {
            // The tolerance of 1 covers the rounding of the factor. HDL_____70M10 needs it at
            // index 0: 3528 x 0.9959 = 3513.54 rounds to 3514, while the table holds 3513.
            // HDL_____70M11 hits its entry there: 3294 x 0.978 = 3221.53 rounds to 3222.
            const long rule = std::lround(c.factor * Ape2020TablePerf(S(c.item), i));
            EXPECT_LE(std::abs(APE2024TablePerf(S(c.item), i) - rule), 1) << c.item << " at " << i;
        }
    // The girls' 200 m hurdles of 15: the 2020 entries from index 33 on; below, the 2020 table holds them taken
    // to whole tenths (29 of the 33 differ, none by more than 5 hundredths).
    int differing = 0;
    // Index 33 is the first that must agree exactly. The 33 indexes below are compared loosely,
    // and the count of those that really differ is fixed at 29; in the other four the hundredths
    // happen to end in 0 already.
    for (int i = 0; i <= 100; ++i) {
        const int own = APE2024TablePerf(S("HDL____200F15"), i), other = Ape2020TablePerf(S("HDL____200F15"), i);
        if (i >= 33) {
            EXPECT_EQ(own, other) << i;
        } else {
            EXPECT_EQ(other % 10, 0) << i;
            EXPECT_LE(std::abs(own - other), 5) << i;
            differing += own != other;
        }
    }
    EXPECT_EQ(differing, 29);
    // The girls' 800 m of 17 holds the entries of that of 16 (13439 at 90), where the 2020 table has 13388.
    EXPECT_EQ(entries2024("LOD____800F17"), entries2024("LOD____800F16"));
    // The 2020 entry is stated so that the equality of the two ages is seen to be a property of
    // this family and not something taken over with the older tables.
    EXPECT_EQ(Ape2020TablePerf(S("LOD____800F17"), 90), 13388);
}

// Deals with what whole centimetres do to the jumps. Where a curve rises by less than 1 cm an
// index, some heights must appear twice, and the position of these pairs is part of the table and
// affects which index a height is found at.
TEST(APE2024Tables, JumpsKeepTheirStatedPairsAndRuns)
{
    // No high jump holds one entry at three indexes; the stated pairs.
    for (const Bounds& b : kAllItems) {
        if (!QLatin1String(b.item).startsWith(QLatin1String("JMPHigh")))
            continue;
        const std::vector<int> v = entries2024(b.item);
        // Starts at 2 because each check looks back over two earlier entries. Two equal neighbours
        // are fine, three are not.
        for (int i = 2; i <= 100; ++i)
            EXPECT_FALSE(v[i] == v[i - 1] && v[i - 1] == v[i - 2]) << b.item << " at " << i;
    }
    const std::vector<int> f10 = entries2024("JMPHigh___F10"), m10 = entries2024("JMPHigh___M10"),
                           m19 = entries2024("JMPHigh___M19"), m11 = entries2024("JMPHigh___M11");
    EXPECT_EQ(f10[2], 79);
    EXPECT_EQ(f10[3], 79);
    // 84 cm occurs once, at index 12, whereas 79 cm sits at both 2 and 3. Both kinds of height are
    // stated, so a shift of the table by one index would show.
    EXPECT_EQ(std::count(f10.begin(), f10.end(), 84), 1);
    EXPECT_EQ(f10[12], 84);
    for (const char* item : {"JMPHigh___F10", "JMPHigh___F12", "JMPHigh___F19"})
        EXPECT_EQ(entries2024(item)[99], entries2024(item)[100]) << item;
    EXPECT_EQ(m10[2], 88);
    EXPECT_EQ(m10[3], 88);
    EXPECT_EQ(m11[99], 161);
    // Records the second index of each pair, so 4 stands for equal entries at 3 and 4. Five pairs
    // agree with the number of heights: 101 indexes minus 5 leaves 96, and 219 - 124 + 1 is 96 as
    // well.
    std::vector<int> m19Pairs;
    for (int i = 1; i <= 100; ++i)
        if (m19[i] == m19[i - 1])
            m19Pairs.push_back(i);
    EXPECT_EQ(m19Pairs, (std::vector<int>{4, 12, 20, 31, 47}));
    // The girls' pole vault of 14 rises by 1 and 3 cm in turn from 44 to 56; the others by 2 or 3 there.
    const std::vector<int> pole14 = entries2024("JMPPole___F14");
    // The end iterator is one past the last entry wanted, so the slice holds the 13 entries from
    // index 44 to 56. The loop after it starts at 45, because it looks at the 12 steps inside the
    // same stretch.
    EXPECT_EQ(std::vector<int>(pole14.begin() + 44, pole14.begin() + 57),
              (std::vector<int>{179, 180, 183, 184, 187, 188, 191, 192, 195, 196, 199, 200, 203}));
    for (const char* item : {"JMPPole___F15", "JMPPole___F16", "JMPPole___F17", "JMPPole___F19"}) {
        const std::vector<int> v = entries2024(item);
        for (int i = 45; i <= 56; ++i)
            EXPECT_TRUE(v[i] - v[i - 1] == 2 || v[i] - v[i - 1] == 3) << item << " at " << i;
    }
}

// For jumps and throws a higher age normally asks for a longer mark at the same index. It fails
// where the implement gets heavier or the curve changes, and those stretches are stated exactly:
// inside them the older table must lie strictly below, outside them it must not.
TEST(APE2024Tables, FieldTablesKeepTheirAgeOrder)
{
    // Each table holds at least the entry of the next younger age of its event, but where stated below
    // (the indexes at which the older table lies below).
    const struct {
        const char* event;
        // The ages present for the event, youngest first. Neighbours in this text are compared, so
        // 17 is followed by 19, and leaving an age out would compare the two around it instead.
        const char* ages;
    } events[] = {
        {"JMPHigh___F", "10 11 12 13 14 15 16 17 19"}, {"JMPLong___F", "09 10 11 12 13 14 15 16 17 19"},
        {"JMPTrippleF", "15 16 17 19"},                 {"JMPPole___F", "14 15 16 17 19"},
        {"THRDiscus_F", "12 13 14 15 16 17 19"},       {"THRHammer_F", "12 13 14 15 16 17 19"},
        {"THRJavelinF", "12 13 14 15 16 17 19"},       {"THRShotputF", "10 11 12 13 14 15 16 17 19"},
        {"JMPHigh___M", "10 11 12 13 14 15 16 17 19"}, {"JMPLong___M", "09 10 11 12 13 14 15 16 17 19"},
        {"JMPTrippleM", "15 16 17 19"},                 {"JMPPole___M", "13 14 15 16 17 19"},
        {"THRDiscus_M", "12 13 14 15 16 17 19"},       {"THRHammer_M", "12 13 14 15 16 17 19"},
        {"THRJavelinM", "12 13 14 15 16 17 19"},       {"THRShotputM", "10 11 12 13 14 15 16 17 19"},
    };
    const struct {
        const char* older;
        // First and last index of the stretch, both included. 0 to 100 means that the older table
        // lies below everywhere, as THRDiscus_F14 does with 198 under 543 at the low end and 4622
        // under 4853 at the top.
        int from, to;
    } below[] = {
        {"THRDiscus_F14", 0, 100}, {"THRHammer_F14", 0, 84},   {"THRJavelinF14", 0, 74},  {"THRShotputF19", 0, 100},
        {"THRHammer_F19", 0, 100}, {"THRJavelinF19", 0, 88},   {"JMPLong___M14", 0, 54},  {"JMPPole___M14", 0, 66},
        {"THRShotputM16", 0, 50},  {"THRShotputM19", 0, 85},   {"THRDiscus_M16", 79, 100}, {"THRDiscus_M19", 0, 98},
        {"THRHammer_M19", 0, 100}, {"THRJavelinM16", 66, 100}, {"THRJavelinM19", 0, 89},
    };
    for (const auto& e : events) {
        const QStringList ages = S(e.ages).split(QLatin1Char(' '));
        for (int k = 1; k < ages.size(); ++k) {
            const QByteArray younger = (S(e.event) + ages[k - 1]).toLatin1(), older = (S(e.event) + ages[k]).toLatin1();
            // An impossible range, since no index is both at least 101 and at most -1. A pair
            // without an entry in the list therefore keeps the normal order throughout and needs
            // no flag of its own.
            int from = 101, to = -1;
            for (const auto& b : below)
                if (older == b.older) {
                    from = b.from;
                    to = b.to;
                }
            const std::vector<int> y = entries2024(younger.constData()), o = entries2024(older.constData());
            for (int i = 0; i <= 100; ++i) {
                // JMPLong___M14 shows the switch after 54: at 50 it holds 478 against 482 of age
                // 13, at 100 it holds 673 against 624. Equality belongs to the normal branch,
                // because neighbouring ages can round to the same centimetre.
                if (i >= from && i <= to)
                    EXPECT_LT(o[i], y[i]) << older.constData() << " at " << i;
                else
                    EXPECT_GE(o[i], y[i]) << older.constData() << " at " << i;
            }
        }
    }
}

// Looks at steps instead of entries. Throws start with small steps and widen towards the top,
// girls' track tables start with the widest step; the exceptions are named one by one so that the
// general limits can stay tight.
TEST(APE2024Tables, StepsOfTheThrowsAndOfTheGirlsOlderTrackTables)
{
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        const bool girl = item.at(10) == QLatin1Char('F');
        const std::vector<int> v = entries2024(b.item);
        std::vector<int> steps;
        // The absolute value makes one loop serve rising marks and falling times. Position i is
        // the step from index i to i + 1, so the last position is 99.
        for (int i = 0; i < 100; ++i)
            steps.push_back(std::abs(v[i + 1] - v[i]));
        // The first of equally wide steps. The stated ranges for the peak refer to this first one,
        // and rounding does make some of the widest steps occur more than once.
        const auto widest = std::max_element(steps.begin(), steps.end());
        const int peak = int(widest - steps.begin());
        SCOPED_TRACE(b.item);
        if (item.startsWith(QLatin1String("THR"))) {
            if (girl) {
                // Smallest among the first three rises, largest from a step starting at 86 on.
                EXPECT_LT(std::min_element(steps.begin(), steps.end()) - steps.begin(), 3);
                // The throws' curve is steepest near the top, so the widest rise is expected only
                // from 86 on. For the boys the range is 83 to 91, with the hammer of 19 as the one
                // that keeps widening until 98.
                EXPECT_GE(peak, 86);
            } else {
                // First step 5 to 34 cm, largest first reached at a step starting at 83 to 91, last below it.
                EXPECT_TRUE(steps[0] >= 5 && steps[0] <= 34) << steps[0];
                EXPECT_TRUE(item == S("THRHammer_M19") ? peak == 98 : peak >= 83 && peak <= 91) << peak;
                // The last step must be narrower than the widest, so the boys' throws flatten
                // again before index 100. The girls' branch makes no such demand, and
                // THRHammer_F19 indeed has its widest rise, 198 cm, at the very end.
                EXPECT_LT(steps[99], *widest);
            }
        } else if (girl && item.mid(11).toInt() >= 15 && !item.startsWith(QLatin1String("JMP"))) {
            // The first step is the widest and no step grows by more than one hundredth on the one before,
            // but in the 4 x 100 m of 16 (46 then 47), the 400 m of 16 (whole tenths) and the last step of
            // the 80 m hurdles of 15 (13 after four of 9).
            if (item == S("REL4X100__F16")) {
                // Rounding to hundredths makes the second step of this relay one wider than the
                // first. The exact pair is stated, so the peak at position 1 is accepted for this
                // table and for no other.
                EXPECT_EQ(steps[0], 46);
                EXPECT_EQ(steps[1], 47);
                EXPECT_EQ(peak, 1);
            } else {
                EXPECT_EQ(peak, 0);
            }
            // Compares each step with the one before it. One hundredth is what rounding can add to
            // a curve whose steps shrink; the 400 m of 16 is rounded to tenths and so may gain
            // ten. The last step of the 80 m hurdles is a real exception and is pinned to its
            // value of 13.
            for (int i = 1; i < 100; ++i) {
                if (item == S("SHD____400F16"))
                    EXPECT_LE(steps[i] - steps[i - 1], 10) << i;
                else if (item == S("HDL_____80F15") && i == 99)
                    EXPECT_EQ(steps[99], 13);
                else
                    EXPECT_LE(steps[i] - steps[i - 1], 1) << i;
            }
        }
    }
    EXPECT_EQ(APE2024TablePerf(S("THRHammer_F19"), 100) - APE2024TablePerf(S("THRHammer_F19"), 99), 198);
    // This is the step from 98 to 99, the position named as the peak of the boys' hammer of 19
    // above, while the girls' hammer before it is measured on the step from 99 to 100.
    EXPECT_EQ(APE2024TablePerf(S("THRHammer_M19"), 99) - APE2024TablePerf(S("THRHammer_M19"), 98), 196);
}

// The boys' tables from age 15 on are held against the same picture of shrinking steps, but with
// the constants of the rule unstated, so their form is checked instead of a formula.
TEST(APE2024Tables, BoysTrackTablesOfTheOlderAges)
{
    // The widest step is the first (the second in the 100 m of 15 and 19); the narrowest lies from 93 on.
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        if (item.at(10) != QLatin1Char('M') || item.mid(11).toInt() < 15 || item.startsWith(QLatin1String("JMP")) ||
            item.startsWith(QLatin1String("THR")))
            continue;
        SCOPED_TRACE(b.item);
        const std::vector<int> v = entries2024(b.item);
        std::vector<int> steps;
        for (int i = 0; i < 100; ++i)
            steps.push_back(v[i] - v[i + 1]);
        const int widest = *std::max_element(steps.begin(), steps.end());
        // Two 100 m tables have a second step wider than the first. The flag moves the expected
        // position by one, and the extra check after it makes sure that the exception is really
        // needed.
        const bool second = item == S("SHD____100M15") || item == S("SHD____100M19");
        EXPECT_EQ(steps[second ? 1 : 0], widest);
        if (second) {
            EXPECT_GT(steps[1], steps[0]);
        }
        const int narrowest = *std::min_element(steps.begin(), steps.end());
        // find returns the first step of the narrowest width, so no step before 93 is that narrow.
        // Equal steps among the last seven are allowed.
        EXPECT_EQ(std::find(steps.begin(), steps.end(), narrowest) - steps.begin() >= 93, true);
    }
    // The 400 m hurdles of 19 fall far more steeply towards index 0: 3.86 times the entry at 100 against 1.83.
    const auto spread = [](const char* item) {
        return APE2024TablePerf(S(item), 0) / double(APE2024TablePerf(S(item), 100));
    };
    EXPECT_NEAR(spread("HDL____400M19"), 3.86, 0.005);
    EXPECT_NEAR(spread("HDL____400M16"), 1.83, 0.005);
    EXPECT_NEAR(spread("HDL____400M17"), 1.83, 0.005);
}

// Gathers properties that identify a table without listing it: the number of different heights,
// the stretches held in whole tenths, and the range of the older boys' times.
TEST(APE2024Tables, FilledTablesKeepTheirStatedCountsAndBands)
{
    // High jumps rise by 0 or 1 cm; the number of distinct entries is stated for each.
    const struct {
        const char* item;
        int distinct;
    } highJumps[] = {{"JMPHigh___F10", 60}, {"JMPHigh___F11", 66}, {"JMPHigh___F12", 70}, {"JMPHigh___F13", 74},
                     {"JMPHigh___F14", 77}, {"JMPHigh___F19", 81}, {"JMPHigh___M10", 67}, {"JMPHigh___M11", 71},
                     {"JMPHigh___M12", 75}, {"JMPHigh___M13", 78}, {"JMPHigh___M19", 96}};
    for (const auto& c : highJumps) {
        // The set counts heights and the loop checks that the table climbs by 0 or 1. Together
        // they leave no gaps, so the count must equal the span: JMPHigh___F10 has 136 - 77 + 1 =
        // 60.
        QSet<int> values;
        for (int i = 0; i <= 100; ++i) {
            values.insert(APE2024TablePerf(S(c.item), i));
            if (i > 0) {
                const int step = APE2024TablePerf(S(c.item), i) - APE2024TablePerf(S(c.item), i - 1);
                EXPECT_TRUE(step == 0 || step == 1) << c.item << " at " << i;
            }
        }
        EXPECT_EQ(values.size(), c.distinct) << c.item;
    }
    // The two codes share their entries inside the family, a boys' table of 13 and a girls' table
    // of 15. The loop runs from -1 to 101 so that the answers outside the range are held equal
    // too.
    for (int i = -1; i <= 101; ++i)
        EXPECT_EQ(APE2024TablePerf(S("JMPHigh___M13"), i), APE2024TablePerf(S("JMPHigh___F15"), i)) << i;

    // Whole tenths: the girls' 400 m of ages 14 and 16, and the bands of two boys' tables.
    for (const auto& [item, from, to] : {std::tuple{"SHD____400F14", 0, 100}, std::tuple{"SHD____400F16", 0, 100},
                                         std::tuple{"HDL____100M16", 0, 50}, std::tuple{"REL4X100__M19", 11, 35}})
        for (int i = from; i <= to; ++i)
            EXPECT_EQ(APE2024TablePerf(S(item), i) % 10, 0) << item << " at " << i;

    // The girls' 400 m of 16 lies 9 to 19 hundredths below that of 17 at every index.
    for (int i = 0; i <= 100; ++i) {
        // The older age has the slower time here, the reverse of the usual order, and the gap of 9
        // to 19 hundredths is wide enough that rounding to tenths alone, at most 5, would not
        // explain it.
        const int d = APE2024TablePerf(S("SHD____400F17"), i) - APE2024TablePerf(S("SHD____400F16"), i);
        EXPECT_TRUE(d >= 9 && d <= 19) << i << ": " << d;
    }

    // The boys' track tables of ages 15 to 19 range from 1023 to 7108606.
    int smallest = INT_MAX, largest = 0;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        if (item.at(10) != QLatin1Char('M') || item.mid(11).toInt() < 15 || item.startsWith(QLatin1String("JMP")) ||
            item.startsWith(QLatin1String("THR")))
            continue;
        for (int i = 0; i <= 100; ++i) {
            smallest = std::min(smallest, APE2024TablePerf(item, i));
            largest = std::max(largest, APE2024TablePerf(item, i));
        }
    }
    EXPECT_EQ(smallest, 1023);
    EXPECT_EQ(largest, 7108606);
}

TEST(APE2024Tables, JumpsKeepTheirStatedSteps)
{
    // The smallest and the largest step of each jump table.
    const struct {
        const char* item;
        // Smallest comes before largest in this table. The list of the girls' older track steps
        // further down has them the other way round, so rows cannot be copied between the two.
        // Despite the name of the array, the throws are in it as well.
        int smallest, largest;
    } jumps[] = {
        {"JMPHigh___F10", 0, 1}, {"JMPHigh___F11", 0, 1}, {"JMPHigh___F12", 0, 1},
        {"JMPHigh___F13", 0, 1}, {"JMPHigh___F14", 0, 1}, {"JMPHigh___F15", 0, 1},
        {"JMPHigh___F16", 0, 1}, {"JMPHigh___F17", 0, 1}, {"JMPHigh___F19", 0, 1},
        {"JMPLong___F09", 1, 2}, {"JMPLong___F10", 1, 3}, {"JMPLong___F11", 1, 3},
        {"JMPLong___F12", 2, 3}, {"JMPLong___F13", 2, 3}, {"JMPLong___F14", 2, 3},
        {"JMPLong___F15", 2, 3}, {"JMPLong___F16", 2, 3}, {"JMPLong___F17", 2, 3},
        {"JMPLong___F19", 2, 4}, {"JMPTrippleF15", 5, 10}, {"JMPTrippleF16", 5, 10},
        {"JMPTrippleF17", 5, 10}, {"JMPTrippleF19", 6, 11}, {"JMPPole___F14", 1, 4},
        {"JMPPole___F15", 1, 5}, {"JMPPole___F16", 1, 4}, {"JMPPole___F17", 1, 4}, {"JMPPole___F19", 1, 5},
        {"THRDiscus_F12", 15, 72}, {"THRDiscus_F13", 15, 72}, {"THRDiscus_F14", 8, 93},
        {"THRDiscus_F15", 8, 96}, {"THRDiscus_F16", 8, 99}, {"THRDiscus_F17", 8, 102},
        {"THRDiscus_F19", 9, 107}, {"THRHammer_F12", 12, 103}, {"THRHammer_F13", 11, 104},
        {"THRHammer_F14", 5, 166}, {"THRHammer_F15", 5, 168}, {"THRHammer_F16", 5, 169},
        {"THRHammer_F17", 5, 171}, {"THRHammer_F19", 2, 198}, {"THRJavelinF12", 16, 54},
        {"THRJavelinF13", 18, 63}, {"THRJavelinF14", 17, 68}, {"THRJavelinF15", 18, 70},
        {"THRJavelinF16", 18, 71}, {"THRJavelinF17", 19, 72}, {"THRJavelinF19", 18, 75},
        {"THRShotputF10", 3, 19}, {"THRShotputF11", 3, 21}, {"THRShotputF12", 3, 23},
        {"THRShotputF13", 4, 24}, {"THRShotputF14", 4, 25}, {"THRShotputF15", 4, 26},
        {"THRShotputF16", 4, 27}, {"THRShotputF17", 5, 27}, {"THRShotputF19", 3, 31},
        {"JMPHigh___M10", 0, 1}, {"JMPHigh___M11", 0, 1}, {"JMPHigh___M12", 0, 1},
        {"JMPHigh___M13", 0, 1}, {"JMPHigh___M14", 0, 1}, {"JMPHigh___M15", 0, 1},
        {"JMPHigh___M16", 0, 1}, {"JMPHigh___M17", 0, 1}, {"JMPHigh___M19", 0, 1},
        {"JMPLong___M09", 1, 2}, {"JMPLong___M10", 1, 3}, {"JMPLong___M11", 2, 3},
        {"JMPLong___M12", 2, 3}, {"JMPLong___M13", 2, 3}, {"JMPLong___M14", 2, 5},
        {"JMPLong___M15", 3, 5}, {"JMPLong___M16", 3, 5}, {"JMPLong___M17", 3, 5},
        {"JMPLong___M19", 3, 5}, {"JMPTrippleM15", 5, 7}, {"JMPTrippleM16", 5, 7},
        {"JMPTrippleM17", 5, 7}, {"JMPTrippleM19", 5, 7}, {"JMPPole___M13", 1, 3},
        {"JMPPole___M14", 2, 4}, {"JMPPole___M15", 2, 4}, {"JMPPole___M16", 2, 4},
        {"JMPPole___M17", 2, 4}, {"JMPPole___M19", 2, 4}, {"THRDiscus_M12", 16, 65},
        {"THRDiscus_M13", 18, 71}, {"THRDiscus_M14", 21, 85}, {"THRDiscus_M15", 22, 87},
        {"THRDiscus_M16", 25, 62}, {"THRDiscus_M17", 25, 64}, {"THRDiscus_M19", 13, 109},
        {"THRHammer_M12", 9, 91}, {"THRHammer_M13", 10, 95}, {"THRHammer_M14", 11, 111},
        {"THRHammer_M15", 12, 115}, {"THRHammer_M16", 14, 129}, {"THRHammer_M17", 15, 130},
        {"THRHammer_M19", 5, 196}, {"THRJavelinM12", 22, 45}, {"THRJavelinM13", 25, 53},
        {"THRJavelinM14", 33, 68}, {"THRJavelinM15", 34, 70}, {"THRJavelinM16", 33, 58},
        {"THRJavelinM17", 34, 60}, {"THRJavelinM19", 33, 69}, {"THRShotputM10", 5, 17},
        {"THRShotputM11", 6, 19}, {"THRShotputM12", 6, 20}, {"THRShotputM13", 7, 22},
        {"THRShotputM14", 7, 23}, {"THRShotputM15", 7, 23}, {"THRShotputM16", 7, 25},
        {"THRShotputM17", 7, 25}, {"THRShotputM19", 7, 26},
    };
    for (const auto& j : jumps) {
        int smallest = INT_MAX, largest = INT_MIN;
        for (int i = 0; i < 100; ++i) {
            // Signed, so an entry that fell below its predecessor would give a negative smallest
            // step and fail. Both extremes must match exactly, which means the stated widths
            // really occur in the table.
            const int step = APE2024TablePerf(S(j.item), i + 1) - APE2024TablePerf(S(j.item), i);
            smallest = std::min(smallest, step);
            largest = std::max(largest, step);
        }
        EXPECT_EQ(smallest, j.smallest) << j.item;
        EXPECT_EQ(largest, j.largest) << j.item;
    }
}

// Codes further from the family than the near misses tested earlier: an age that is skipped,
// another gender, an empty text. A character behind a valid code also counts as unknown here,
// although the implement text ignores what follows the 13th character.
TEST(APE2024Dispatcher, CodesOutsideTheFamilyFindNothing)
{
    for (const char* item : {"JMPLong___F18", "THRShotputF09", "NTH______7F25", "JMPLong___T09", "JMPLong___F05",
                             "jmplong___f09", "SHD____100F19X", "", "SHD____100M18"}) {
        SCOPED_TRACE(item);
        // -1 is replaced by 0 in all three outputs when the code is unknown, so the caller may
        // rely on them after a false return.
        int low = -1, middle = -1, top = -1;
        EXPECT_FALSE(APE2024TableBounds(S(item), low, middle, top));
        EXPECT_EQ(low, 0);
        EXPECT_EQ(middle, 0);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(APE2024TablePerf(S(item), 50), 0);
        EXPECT_EQ(APE2024TablePerf(S(item), 101), 0);
    }
}

// A short list of readable cases beside the expansion of all rules. It covers trailing characters,
// the pair of spellings 84.0cm and 84cm at neighbouring ages, and codes of existing tables that
// carry no text.
TEST(APE2024Dispatcher, ImplementTexts)
{
    const struct {
        const char* item;
        const char* spec;
    } cases[] = {
        {"THRShotputF10", "2kg"},     {"THRShotputF10XY", "2kg"},  {"THRDiscus_M12", "750g"},
        {"THRDiscus_F12", "0.75kg"},  {"THRDiscus_F14", "1kg"},    {"THRHammer_M19", "6kg"},
        {"THRJavelinM16", "700g"},    {"THRShotputM13", "4kg"},    {"HDL____100M14", "84.0cm"},
        {"HDL____100M15", "84cm"},    {"HDL_____75F12", "68cm"},   {"HDL_____75M12", "76.2cm"},
        {"HDL____110M19", "99.5cm"},  {"HDL____400M19", "91.4cm"}, {"HDL____100F19", "84cm"},
        {"STP___2000F17", "76.2cm"},  {"STP___2000M17", "91.4cm"}, {"JMPTrippleF15", "7m"},
        {"JMPTrippleF19", "9m"},      {"JMPTrippleM17", "11m"},    {"JMPTrippleM19", "13m"},
        {"JMPLong___F15", ""},        {"SHD____100F19", ""},       {"THRShotputF18", ""},
        {"HDL_____70F10", ""},        {"JMPTrippleF16", ""},       {"STP___3000M19", ""},
        {"STP___2000M16", ""},        {"THRShotputT10", ""},       {"", ""},
    };
    for (const auto& c : cases) {
        QString spec = S("old");
        // An empty expected text stands for no rule: its first character is the terminating zero,
        // so the comparison yields false and the call is expected to return false. One column thus
        // states both the text and the return value.
        EXPECT_EQ(APE2024ItemSpec(S(c.item), spec), *c.spec != 0) << c.item;
        EXPECT_EQ(spec, S(c.spec)) << c.item;
    }
}

// ---------------------------------------------------------------- through the scoring core

class APE2024Scoring : public ::testing::Test {
protected:
    // The globals have to exist before the family is registered, and the registration is what lets
    // the scoring core find these tables under a score set number. The tests of the tables
    // themselves call the family directly and need none of this.
    void SetUp() override
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZRegisterAPE2024();
    }
    // Undoes the set-up in reverse order. The family is replaced by an empty registration first,
    // so that no later test in the same process scores through an entry left behind by this one,
    // and the globals go last.
    void TearDown() override
    {
        ZRegisterScoreTableFamily(TScoreTableFamily::APE2024, {});
        ZFreeAppGlobals();
    }
    // A member and not a local of SetUp, so it is there before the globals are created and is
    // destroyed only after TearDown has released them.
    test::TempSettings settings;
    // Stands ready during the whole test, so message boxes raised by the scoring core can be
    // inspected afterwards; the test ends by requiring that there were none.
    test::ScriptedDialogs dialogs;
};

// Takes the way a caller of the program takes: score set number, code and performance as text,
// down to points and implement text. It shows that the registration connects the parts; the
// entries themselves are covered by the tests above.
TEST_F(APE2024Scoring, ScoreSet38ScoresTheBuiltTables)
{
    int defined = 0;
    for (const Bounds& b : kAllItems)
        defined += ZItemIsDefined(38, S(b.item)) ? 1 : 0;
    // Counted through the core and compared with the registry's own size, so no number is repeated
    // here. A table that the core did not recognise under set 38 would make the two differ.
    EXPECT_EQ(defined, APE2024Tables().size());
    const struct {
        const char* item;
        const char* performance;
        // An index is worth ten points. 9.44 is the entry 944 at index 90 and gives 900, 3.96 m is
        // 396 at index 50 and gives 500, and 9.70 is 970 at index 100 and gives 1000.
        int points;
    } cases[] = {
        {"SHD_____60F05", "9.44", 900},
        {"SHD_____60F05", "11.85", 500},
        {"THRShotputF10", "3.96", 500},
        {"SHD_____80M11", "9.70", 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZPerfToScore(38, S(c.item), S(c.performance), true, 0, true), c.points) << c.item;
    // The same variable serves both calls, so the second text must replace the first and not be
    // added to it.
    QString spec;
    ZItemSpec(38, S("THRDiscus_M12"), spec);
    EXPECT_EQ(spec, S("750g"));
    ZItemSpec(38, S("HDL____110M19"), spec);
    EXPECT_EQ(spec, S("99.5cm"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

// ---------------------------------------------------------------- the entry rule and the tables it fixes

namespace {

// The three kinds of the entry rule: track times, the boys' short sprints, throws.
enum class Kind { Track, ShortSprint, Throw };

// The exponent q of the rule at index i: (a - x)^2 - (a - 0.9)^2 up to 90, w ((b - x)^2 - (b - 0.9)^2) above.
double ruleQ(Kind kind, int i)
{
    // The constants shape the two halves of the curve. The value a governs indexes up to 90 and is
    // shared by both kinds of running; b governs only those above 90, which is the only place
    // where the short sprints part from the other times.
    const double a = kind == Kind::Throw ? 2.4 : 1.44;
    const double b = kind == Kind::Throw ? 1.35 : kind == Kind::ShortSprint ? 1.125 : 1.575;
    // Makes the slopes of both halves agree at 0.9. For the short sprints it is 0.54 / 0.225 =
    // 2.4, for other track times 0.8 and for throws 3.33, so the curve has no kink whichever b
    // applies.
    const double w = (a - 0.9) / (b - 0.9);
    const double x = i / 100.0;
    // Both forms are 0 at index 90, so the value there is the anchor itself. At 100 the track form
    // gives 0.8 x (0.330625 - 0.455625) = -0.1 and the short sprints 2.4 x (0.015625 - 0.050625) =
    // -0.084, a slightly smaller change above 90.
    return i <= 90 ? (a - x) * (a - x) - (a - 0.9) * (a - 0.9) : w * ((b - x) * (b - x) - (b - 0.9) * (b - 0.9));
}

// The unrounded value of the rule at index i for the entry E at 90 and the constant k.
double ruleValue(Kind kind, int atNinety, double k, int i)
{
    // Left unrounded so that a test can see how close a value lies to a half before it rounds.
    // Times use a positive exponent and throws a negative one, with k positive in both cases.
    return atNinety * std::exp((kind == Kind::Throw ? -k : k) * ruleQ(kind, i));
}

// The kind that a code's table would follow: every throw, the boys' 80 to 200 m, else track.
Kind kindOf(const QString& item)
{
    // Throws are tested first by event alone, for both genders. The short sprints are then matched
    // by eleven characters including the M, so girls' sprints, the boys' 60 m and their 400 m fall
    // through to the track kind.
    if (item.startsWith(QLatin1String("THR")))
        return Kind::Throw;
    for (const char* sprint : {"SHD_____80M", "SHD____100M", "SHD____150M", "SHD____200M"})
        if (item.startsWith(QLatin1String(sprint)))
            return Kind::ShortSprint;
    return Kind::Track;
}

// Whether some constant k makes the rule, with the table's own entry at 90, give every entry of the table:
// each entry bounds k to an interval, and the intervals must meet.
bool someConstantFits(Kind kind, const std::vector<int>& v)
{
    // Turns the question round: instead of computing entries from a known k, it computes from each
    // entry the range of k that would give it. The starting range is far wider than any constant
    // in these tests. Entries must be positive, as they are in each table, because their logarithm
    // is taken.
    double low = -1e9, high = 1e9;
    for (int i = 0; i <= 100; ++i) {
        // At index 90 q is 0 and the division below would fail. Nothing is lost by leaving it out,
        // since the table's own entry at 90 is the anchor and fits with any k.
        if (i == 90)
            continue;
        // Takes in the sign that throws carry in the rule, so the lines after it can treat all
        // kinds as E e^(k q).
        const double q = (kind == Kind::Throw ? -1 : 1) * ruleQ(kind, i);
        // Solves E e^(k q) = entry - 0.5 and entry + 0.5 for k. At index 0 of SHD_____60F05, q is
        // 1.782: ln(1868.5 / 944) / 1.782 is about 0.38315 and ln(1869.5 / 944) / 1.782 about
        // 0.38345. The table's constant, 0.38338, lies between them.
        double a = std::log((v[i] - 0.5) / v[90]) / q, b = std::log((v[i] + 0.5) / v[90]) / q;
        // Dividing by a negative q turns the two limits round. It happens above 90 for times and
        // below 90 for throws; without the swap the interval would be empty and a table that
        // follows the rule would be rejected.
        if (q < 0)
            std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
    }
    // The intervals of 100 indexes have a common part only if a single k serves the whole table.
    // One entry moved off the curve narrows or shifts its interval and can leave nothing in
    // common.
    return low <= high;
}

}  // namespace

// Rows here state the kind as well as anchor and constant, because the list mixes throws, times
// and the boys' short sprints. The unrounded worked values after the loop check the test's own
// formula, apart from any table.
TEST(APE2024Tables, RuleTablesHoldTheEntriesOfTheirEntryAtNinetyAndConstant)
{
    const struct {
        const char* item;
        // Given by hand and not taken from kindOf, so the list stays an independent statement of
        // which curve a table follows above index 90.
        Kind kind;
        int atNinety;
        // Ten decimals are needed because the exponent multiplies into large entries: for the long
        // walks a small change of k would move the entries near index 0 by many hundredths.
        double k;
    } tables[] = {
        {"SHD____100F15", Kind::Track, 1243, 0.6464886922}, {"SHD____100F16", Kind::Track, 1234, 0.6464886922},
        {"SHD____100F17", Kind::Track, 1225, 0.6464886922}, {"SHD____100F19", Kind::Track, 1208, 0.6464886922},
        {"SHD____200F15", Kind::Track, 2564, 0.7278860540}, {"SHD____200F16", Kind::Track, 2544, 0.7278860540},
        {"SHD____200F17", Kind::Track, 2526, 0.7278860540}, {"SHD____200F19", Kind::Track, 2492, 0.7278860540},
        {"SHD____400F15", Kind::Track, 5848, 0.7741343132}, {"SHD____400F17", Kind::Track, 5762, 0.7741343132},
        {"SHD____400F19", Kind::Track, 5684, 0.7741343132}, {"REL4X100__F15", Kind::Track, 4770, 0.2294907651},
        {"REL4X100__F16", Kind::Track, 4733, 0.2294907651}, {"REL4X100__F17", Kind::Track, 4698, 0.2294907651},
        {"REL4X100__F19", Kind::Track, 4636, 0.2294907651}, {"REL4X400__F19", Kind::Track, 22635, 0.3355665514},
        {"REL4_3_2_1F17", Kind::Track, 13654, 0.2294907651}, {"REL4_3_2_1F19", Kind::Track, 13454, 0.2294907651},
        {"HDL_____90F15", Kind::Track, 1371, 0.7420035607}, {"HDL____100F16", Kind::Track, 1459, 0.5533621627},
        {"HDL____100F17", Kind::Track, 1422, 0.5533621627}, {"HDL____100F19", Kind::Track, 1443, 0.8378396598},
        {"HDL____200F15", Kind::Track, 2822, 0.7961137815}, {"HDL____300F15", Kind::Track, 4472, 0.7961137815},
        {"HDL____400F16", Kind::Track, 6431, 0.8772784485}, {"HDL____400F17", Kind::Track, 6387, 0.8772784485},
        {"HDL____400F19", Kind::Track, 6312, 0.8772784485}, {"LOD____800F15", Kind::Track, 13520, 0.6975083138},
        {"LOD____800F16", Kind::Track, 13439, 0.6975083138}, {"LOD____800F17", Kind::Track, 13439, 0.6975083138},
        {"LOD____800F19", Kind::Track, 13357, 0.6975083138}, {"LOD___1500F15", Kind::Track, 27415, 0.4584795642},
        {"LOD___1500F16", Kind::Track, 27149, 0.4584795642}, {"LOD___1500F17", Kind::Track, 26986, 0.4584795642},
        {"LOD___1500F19", Kind::Track, 26822, 0.4584795642}, {"LOD___3000F15", Kind::Track, 62511, 1.0189927648},
        {"LOD___3000F16", Kind::Track, 61904, 1.0189927648}, {"LOD___3000F17", Kind::Track, 61531, 1.0189927648},
        {"LOD___3000F19", Kind::Track, 61159, 1.0189927648}, {"LOD___5000F19", Kind::Track, 103915, 0.9262016964},
        {"STP___2000F17", Kind::Track, 45072, 0.9669785283}, {"STP___3000F19", Kind::Track, 67584, 0.9669785283},
        {"WLK___5000F15", Kind::Track, 168061, 1.5346750899}, {"WLK___5000F16", Kind::Track, 167554, 1.5346750899},
        {"WLK___5000F17", Kind::Track, 167069, 1.5346750899}, {"THRDiscus_M12", Kind::Throw, 4103, 0.5263451356},
        {"THRDiscus_M13", Kind::Throw, 4520, 0.5263451356}, {"THRDiscus_M14", Kind::Throw, 5402, 0.5263451356},
        {"THRDiscus_M15", Kind::Throw, 5503, 0.5263451356}, {"THRDiscus_M16", Kind::Throw, 5258, 0.3963263334},
        {"THRDiscus_M17", Kind::Throw, 5353, 0.3963263334}, {"THRDiscus_M19", Kind::Throw, 4934, 0.7336798455},
        {"THRHammer_M12", Kind::Throw, 3833, 0.7873106208}, {"THRHammer_M13", Kind::Throw, 4000, 0.7873106208},
        {"THRHammer_M14", Kind::Throw, 4677, 0.7873106208}, {"THRHammer_M15", Kind::Throw, 4837, 0.7873106208},
        {"THRHammer_M16", Kind::Throw, 5688, 0.7552225402}, {"THRHammer_M17", Kind::Throw, 5725, 0.7552225402},
        {"THRHammer_M19", Kind::Throw, 5089, 1.1961970978}, {"THRJavelinM12", Kind::Throw, 4380, 0.3435601711},
        {"THRJavelinM13", Kind::Throw, 5100, 0.3435601711}, {"THRJavelinM14", Kind::Throw, 6583, 0.3435601711},
        {"THRJavelinM15", Kind::Throw, 6747, 0.3435601711}, {"THRJavelinM16", Kind::Throw, 6508, 0.2988160340},
        {"THRJavelinM17", Kind::Throw, 6665, 0.2988160340}, {"THRJavelinM19", Kind::Throw, 6669, 0.3435601711},
        {"THRShotputM10", Kind::Throw, 1154, 0.4737270093}, {"THRShotputM11", Kind::Throw, 1320, 0.4737270093},
        {"THRShotputM12", Kind::Throw, 1375, 0.4737270093}, {"THRShotputM13", Kind::Throw, 1550, 0.4737270093},
        {"THRShotputM14", Kind::Throw, 1625, 0.4737270093}, {"THRShotputM15", Kind::Throw, 1639, 0.4737270093},
        {"THRShotputM16", Kind::Throw, 1686, 0.4948803519}, {"THRShotputM17", Kind::Throw, 1698, 0.4948803519},
        {"THRShotputM19", Kind::Throw, 1702, 0.5106512066}, {"SHD_____60M05", Kind::Track, 983, 0.3180561239},
        {"SHD_____60M06", Kind::Track, 936, 0.3180561239}, {"SHD_____60M07", Kind::Track, 894, 0.3180561239},
        {"SHD_____60M08", Kind::Track, 855, 0.3180561239}, {"SHD_____60M09", Kind::Track, 820, 0.3180561239},
        {"SHD_____80M05", Kind::ShortSprint, 1287, 0.3399341998},
        {"SHD_____80M06", Kind::ShortSprint, 1226, 0.3399341998},
        {"SHD_____80M07", Kind::ShortSprint, 1170, 0.3399341998},
        {"SHD_____80M08", Kind::ShortSprint, 1119, 0.3399341998},
        {"SHD_____80M09", Kind::ShortSprint, 1074, 0.3399341998},
        {"SHD_____80M10", Kind::ShortSprint, 1033, 0.3399341998},
        {"SHD_____80M11", Kind::ShortSprint, 998, 0.3399341998},
        {"SHD_____80M12", Kind::ShortSprint, 968, 0.3399341998},
        {"SHD____100M10", Kind::ShortSprint, 1255, 0.3617084291},
        {"SHD____100M11", Kind::ShortSprint, 1212, 0.3617084291},
        {"SHD____100M12", Kind::ShortSprint, 1170, 0.3617084291},
        {"SHD____100M13", Kind::ShortSprint, 1145, 0.3617084291},
        {"SHD____100M14", Kind::ShortSprint, 1099, 0.3180556220},
        {"SHD____150M12", Kind::ShortSprint, 1755, 0.3833820649},
        {"SHD____200M13", Kind::ShortSprint, 2360, 0.4049628520},
        {"SHD____200M14", Kind::ShortSprint, 2210, 0.2960742431}, {"SHD____400M14", Kind::Track, 5007, 0.3833837821},
        {"REL4X100__M10", Kind::Track, 4843, 0.4285820345}, {"REL4X100__M11", Kind::Track, 4635, 0.4285820345},
        {"REL4X100__M12", Kind::Track, 4487, 0.4285820345}, {"REL4X100__M13", Kind::Track, 4400, 0.4285820345},
        {"REL4X100__M14", Kind::Track, 4301, 0.3660521399}, {"HDL_____70M10", Kind::Track, 1217, 0.5949606487},
        {"HDL_____70M11", Kind::Track, 1116, 0.5949606487}, {"HDL_____70M12", Kind::Track, 1046, 0.5949606487},
        {"HDL_____75M12", Kind::Track, 1167, 0.5949606487}, {"HDL_____80M13", Kind::Track, 1167, 0.5949606487},
        {"HDL_____80M14", Kind::Track, 1013, 0.5949606487}, {"HDL____100M14", Kind::Track, 1363, 0.5949606487},
        {"HDL____150M12", Kind::Track, 2145, 0.3617090204}, {"HDL____200M13", Kind::Track, 2710, 0.3617090204},
        {"HDL____300M14", Kind::Track, 3801, 0.3617090204}, {"LOD____600M06", Kind::Track, 10622, 0.3180561239},
        {"LOD____600M07", Kind::Track, 10185, 0.3180561239}, {"LOD____600M08", Kind::Track, 9797, 0.3180561239},
        {"LOD____600M09", Kind::Track, 9459, 0.3180561239}, {"LOD____600M10", Kind::Track, 9170, 0.3180561239},
        {"LOD____600M11", Kind::Track, 8930, 0.3180561239}, {"LOD____600M12", Kind::Track, 8740, 0.3180561239},
        {"LOD____600M13", Kind::Track, 8600, 0.3180561239}, {"LOD____800M11", Kind::Track, 13084, 0.2739886262},
        {"LOD____800M12", Kind::Track, 12805, 0.2739886262}, {"LOD____800M13", Kind::Track, 12600, 0.2739886262},
        {"LOD____800M14", Kind::Track, 11525, 0.1935733084}, {"LOD___1200M10", Kind::Track, 20472, 0.3833837821},
        {"LOD___1200M11", Kind::Track, 19937, 0.3833837821}, {"LOD___1200M12", Kind::Track, 19513, 0.3833837821},
        {"LOD___1500M13", Kind::Track, 25000, 0.4691128421}, {"LOD___1500M14", Kind::Track, 24840, 0.5533621627},
        {"LOD___3000M13", Kind::Track, 55500, 0.6156333390}, {"LOD___3000M14", Kind::Track, 54827, 0.7177793619},
        {"WLK___1500M12", Kind::Track, 54285, 1.3130495272}, {"WLK___1500M13", Kind::Track, 53000, 1.3130495272},
        {"WLK___3000M14", Kind::Track, 95957, 1.3130495272},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.item);
        for (int i = 0; i <= 100; ++i) {
            // Computed once and used for two checks: that it keeps clear of a half, where the last
            // bits of exp could decide the rounding, and that its rounded form is the entry.
            const double value = ruleValue(t.kind, t.atNinety, t.k, i);
            // No value lies so near a half that the rounding could go either way.
            EXPECT_GT(std::abs(value - std::floor(value) - 0.5), 0.0001) << i;
            EXPECT_EQ(APE2024TablePerf(S(t.item), i), std::lround(value)) << i;
        }
    }
    // The worked examples, unrounded, and the two sprint kinds apart only above index 90.
    EXPECT_NEAR(ruleValue(Kind::Track, 944, 0.3833837821, 0), 1869.29, 0.005);
    // 1184.52 becomes 1185 in the table, so the example also shows rounding and not cutting off.
    // Together with 89, 91 and 100 the examples lie on both halves of the curve.
    EXPECT_NEAR(ruleValue(Kind::Track, 944, 0.3833837821, 50), 1184.52, 0.005);
    EXPECT_NEAR(ruleValue(Kind::Track, 944, 0.3833837821, 89), 947.95, 0.005);
    EXPECT_NEAR(ruleValue(Kind::Track, 944, 0.3833837821, 91), 940.13, 0.005);
    EXPECT_NEAR(ruleValue(Kind::Track, 944, 0.3833837821, 100), 908.49, 0.005);
    EXPECT_NEAR(ruleValue(Kind::Throw, 971, 0.6592622788, 0), 96.00, 0.005);
    EXPECT_NEAR(ruleValue(Kind::Throw, 971, 0.6592622788, 50), 396.12, 0.005);
    EXPECT_NEAR(ruleValue(Kind::Throw, 971, 0.6592622788, 100), 1157.63, 0.005);
    EXPECT_NEAR(ruleValue(Kind::ShortSprint, 998, 0.3399341998, 0), 1828.98, 0.005);
    EXPECT_NEAR(ruleValue(Kind::ShortSprint, 998, 0.3399341998, 50), 1220.47, 0.005);
    EXPECT_NEAR(ruleValue(Kind::ShortSprint, 998, 0.3399341998, 100), 969.91, 0.005);
    // With the same anchor and constant the track kind ends at 965 and the short sprints at 970
    // (969.91). Five hundredths at index 100 are what tells the two kinds apart in SHD_____80M11.
    EXPECT_EQ(std::lround(ruleValue(Kind::Track, 998, 0.3399341998, 100)), 965);
    // The comparison of doubles is exact on purpose. Up to 90 both kinds run the same arithmetic
    // with the same a, and b has no part in the result, so not even the last bit may differ.
    for (int i = 0; i <= 90; ++i)
        EXPECT_EQ(ruleValue(Kind::Track, 998, 0.3399341998, i), ruleValue(Kind::ShortSprint, 998, 0.3399341998, i));
}

// Sorts the whole family into tables that some constant explains and tables that none does. It
// needs no list of constants, so it also reaches the boys' older track tables, and it fails if a
// table held as data starts to follow the rule as well as the other way round.
TEST(APE2024Tables, EveryTableButTheJumpsAndEightTrackTablesFollowsTheRuleOfItsKind)
{
    // 271 tables: some constant with the table's own entry at 90 gives all its entries (the boys' older track
    // tables included, whose constants are not stated). The 57 jumps and the eight track tables held as data
    // fit none of the three kinds with any constant.
    const QSet<QString> asData = {S("REL4X80___M09"), S("SHD____400F14"), S("SHD____400F16"), S("HDL_____80F15"),
                                  S("WLK__10000F19"), S("REL4X100__M19"), S("REL4X400__M19"), S("HDL____100M16")};
    int following = 0, jumps = 0;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        const std::vector<int> v = entries2024(b.item);
        // Both groups of exceptions are tried with all three kinds, since a table kept as data has
        // no kind of its own. The flag from the prefix keeps the jumps apart in the count: 57
        // jumps, 8 track tables and 271 others make up the 336.
        if (item.startsWith(QLatin1String("JMP")) || asData.contains(item)) {
            jumps += item.startsWith(QLatin1String("JMP"));
            for (Kind kind : {Kind::Track, Kind::ShortSprint, Kind::Throw})
                EXPECT_FALSE(someConstantFits(kind, v)) << b.item << " kind " << int(kind);
        } else {
            // Only the one kind that belongs to the code is tried here. A boys' 100 m table that
            // fitted the general track curve and not the short sprint one would fail.
            EXPECT_TRUE(someConstantFits(kindOf(item), v)) << b.item;
            ++following;
        }
    }
    EXPECT_EQ(following, 271);
    EXPECT_EQ(jumps, 57);
}

// First the widest and narrowest step of each table, then the order of the ages. The totals taken
// along the way summarise the whole group, so a row that was altered together with its table could
// still be noticed.
TEST(APE2024Tables, GirlsOlderTrackTablesKeepTheirStepsAndAgeOrder)
{
    // The largest and the smallest step of each table.
    const struct {
        const char* item;
        // Largest before smallest, the reverse of the list for the jumps. The widths are in
        // hundredths and positive, as the entries fall.
        int largest, smallest;
    } steps[] = {
        {"SHD____100F15", 73, 7}, {"SHD____200F15", 194, 16}, {"SHD____400F15", 511, 39}, {"SHD____100F16", 72, 7},
        {"SHD____200F16", 193, 16}, {"SHD____400F16", 500, 40}, {"SHD____100F17", 72, 7}, {"SHD____200F17", 191, 16},
        {"SHD____400F17", 503, 38}, {"SHD____100F19", 70, 7}, {"SHD____200F19", 188, 16}, {"SHD____400F19", 496, 38},
        {"HDL_____80F15", 105, 9}, {"HDL_____90F15", 109, 9}, {"HDL____200F15", 263, 19}, {"HDL____300F15", 418, 30},
        {"HDL____100F16", 61, 7}, {"HDL____400F16", 763, 48}, {"HDL____100F17", 60, 7}, {"HDL____400F17", 758, 47},
        {"HDL____100F19", 152, 10}, {"HDL____400F19", 749, 47}, {"LOD____800F15", 928, 82},
        {"LOD___1500F15", 811, 112}, {"LOD___3000F15", 11073, 536}, {"LOD____800F16", 923, 81},
        {"LOD___1500F16", 804, 111}, {"LOD___3000F16", 10966, 531}, {"LOD____800F17", 923, 81},
        {"LOD___1500F17", 799, 110}, {"LOD___3000F17", 10900, 528}, {"LOD____800F19", 917, 81},
        {"LOD___1500F19", 794, 109}, {"LOD___3000F19", 10834, 525}, {"LOD___5000F19", 14200, 817},
        {"STP___2000F17", 6911, 369}, {"STP___3000F19", 10363, 553}, {"REL4X100__F15", 47, 10},
        {"REL4X100__F16", 47, 9}, {"REL4X100__F17", 47, 10}, {"REL4_3_2_1F17", 135, 29}, {"REL4X100__F19", 46, 9},
        {"REL4_3_2_1F19", 133, 28}, {"REL4X400__F19", 394, 68}, {"WLK___5000F15", 111569, 2067},
        {"WLK___5000F16", 111232, 2061}, {"WLK___5000F17", 110909, 2055}, {"WLK__10000F19", 752078, 5511},
    };
    // Extremes over all tables of the list, updated after each one. The largest entry can be read
    // from index 0 alone, because these tables fall from there.
    int largestEntry = 0, smallestStep = INT_MAX, largestStep = 0;
    for (const auto& s : steps) {
        const std::vector<int> v = entries2024(s.item);
        int largest = 0, smallest = INT_MAX;
        for (int i = 0; i < 100; ++i) {
            largest = std::max(largest, v[i] - v[i + 1]);
            smallest = std::min(smallest, v[i] - v[i + 1]);
        }
        EXPECT_EQ(largest, s.largest) << s.item;
        EXPECT_EQ(smallest, s.smallest) << s.item;
        largestEntry = std::max(largestEntry, v[0]);
        smallestStep = std::min(smallestStep, smallest);
        largestStep = std::max(largestStep, largest);
    }
    // The number of rows is pinned, so a dropped row does not pass unnoticed; the loop by itself
    // would be content with fewer tables.
    EXPECT_EQ(std::size(steps), 48u);
    EXPECT_EQ(largestEntry, 13271259);
    EXPECT_EQ(smallestStep, 7);
    EXPECT_EQ(largestStep, 752078);

    // A higher age gives a lower entry at every index, but for the 800 m of 16 and 17 (equal), the 400 m of 16
    // (below that of 17, so that of 17 lies above it) and the 100 m hurdles of 19 (above those of 17 up to 94 and of 16 up to 86).
    const struct {
        const char* event;
        const char* ages;
    } events[] = {{"SHD____100F", "15 16 17 19"}, {"SHD____200F", "15 16 17 19"}, {"SHD____400F", "15 16 17 19"},
                  {"HDL____100F", "16 17 19"},    {"HDL____400F", "16 17 19"},    {"LOD____800F", "15 16 17 19"},
                  {"LOD___1500F", "15 16 17 19"}, {"LOD___3000F", "15 16 17 19"}, {"REL4X100__F", "15 16 17 19"},
                  {"REL4_3_2_1F", "17 19"},       {"WLK___5000F", "15 16 17"}};
    for (const auto& e : events) {
        const QStringList ages = S(e.ages).split(QLatin1Char(' '));
        for (int k = 1; k < ages.size(); ++k) {
            const QByteArray younger = (S(e.event) + ages[k - 1]).toLatin1(), older = (S(e.event) + ages[k]).toLatin1();
            const std::vector<int> y = entries2024(younger.constData()), o = entries2024(older.constData());
            for (int i = 0; i <= 100; ++i) {
                // Three outcomes for the older age: equal for the 800 m of 17, slower for the 400
                // m of 17 and for the 100 m hurdles of 19 up to index 94, and faster in the rest.
                // The braces of the loop matter little, but the order of the branches does, as the
                // last one takes all other pairs.
                if (older == "LOD____800F17")
                    EXPECT_EQ(o[i], y[i]) << i;
                else if (older == "SHD____400F17" || (older == "HDL____100F19" && i <= 94))
                    EXPECT_GT(o[i], y[i]) << older.constData() << " at " << i;
                else
                    EXPECT_LT(o[i], y[i]) << older.constData() << " at " << i;
            }
        }
    }
    // The loop over neighbouring ages compares 19 with 17 only, so the pair 19 and 16 is checked
    // here. The bool on the left must change at the same index as the one on the right: slower up
    // to 86, not slower from 87 on.
    const std::vector<int> hurdles16 = entries2024("HDL____100F16"), hurdles19 = entries2024("HDL____100F19");
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(hurdles19[i] > hurdles16[i], i <= 86) << i;
    // At 90 the hurdles of 19 lie between the other two: 1443 is below the 1459 of age 16 and
    // above the 1422 of age 17, in keeping with the two crossings at 86 and 94.
    EXPECT_EQ(hurdles19[90], 1443);
    // With 1220 at index 100 this gives the last step of 13 that is named as an exception in the
    // test of the steps.
    EXPECT_EQ(APE2024TablePerf(S("HDL_____80F15"), 99), 1233);
}

TEST(APE2024Tables, NoTwoTablesEqualButTheStatedPairs)
{
    // The entries themselves are the key, so equal tables end up in one list after a single pass
    // and no pair has to be compared explicitly. Within a list the codes keep the order of the
    // family, girls before boys.
    std::map<std::vector<int>, QStringList> byEntries;
    for (const Bounds& b : kAllItems)
        byEntries[entries2024(b.item)].append(S(b.item));
    QStringList pairs;
    for (const auto& [entries, items] : byEntries)
        if (items.size() > 1)
            pairs.append(items.join(QLatin1Char('=')));
    // The map is ordered by entries, which has no bearing on the names. Sorting by text gives the
    // fixed order in which the expected pairs are written.
    pairs.sort();
    EXPECT_EQ(pairs, (QStringList{S("HDL_____75M12=HDL_____80M13"), S("JMPHigh___F15=JMPHigh___M13"),
                                  S("LOD____800F16=LOD____800F17")}));
}

// Holds the tables against the 2020 family in several grades, equal, equal from some index on,
// rounded to tenths, scaled by a factor, and against the 2012 and 2016 families for three high
// jumps that appear there under another code.
TEST(APE2024Tables, BoysAndOlderGirlsTablesSharedWithOlderFamilies)
{
    // Tables that hold the same 101 entries as the 2020 table of their code.
    for (const char* item :
         {"HDL____300F15", "HDL_____90F15", "JMPLong___M09", "JMPLong___M10", "JMPLong___M11", "JMPLong___M12",
          "JMPLong___M13", "JMPHigh___M14", "JMPHigh___M15", "JMPHigh___M16", "JMPHigh___M17", "JMPHigh___M19",
          "JMPPole___M13", "THRDiscus_M14", "THRDiscus_M15", "THRHammer_M12", "THRHammer_M13", "THRHammer_M14",
          "THRHammer_M15", "THRJavelinM13", "THRJavelinM14", "THRJavelinM15", "THRJavelinM19", "THRShotputM10",
          "THRShotputM11", "THRShotputM12", "THRShotputM13", "THRShotputM14", "THRShotputM15", "SHD_____60M05",
          "SHD_____60M06", "SHD_____60M07", "SHD_____60M08", "SHD_____60M09", "SHD_____80M05", "SHD_____80M06",
          "SHD_____80M07", "SHD_____80M08", "SHD_____80M09", "SHD_____80M10", "SHD_____80M11", "SHD_____80M12",
          "SHD____100M12", "SHD____150M12", "REL4X100__M12", "REL4X100__M13", "HDL_____70M12", "HDL_____80M13",
          "HDL_____80M14", "HDL____100M14", "HDL____150M12", "HDL____200M13", "HDL____300M14", "LOD____800M13",
          "LOD___1200M12", "LOD___1500M13", "LOD___3000M13", "WLK___3000M14"})
        for (int i = -1; i <= 101; ++i)
            EXPECT_EQ(APE2024TablePerf(S(item), i), Ape2020TablePerf(S(item), i)) << item << " at " << i;
    // Counted over the full list without first asking whether 2020 has the code. The total still
    // has to be the same 117, so none of the three codes without a 2020 table may pass as equal.
    int same = 0;
    for (const Bounds& b : kAllItems)
        same += entries2024(b.item) == entries2020(b.item);
    EXPECT_EQ(same, 117);
    // Three codes have no 2020 table at all.
    for (const char* item : {"REL4_3_2_1F17", "STP___2000F17", "JMPPole___F14"}) {
        // The outputs are needed for the call only. The interest lies in the false return, and the
        // line after it shows that the code is known to the 2024 family.
        int low = -1, middle = -1, top = -1;
        EXPECT_FALSE(Ape2020TableBounds(S(item), low, middle, top)) << item;
        EXPECT_GT(APE2024TablePerf(S(item), 0), 0) << item;
    }

    // Three boys' high jumps hold a table of another code in an older family.
    for (int i = -1; i <= 101; ++i) {
        // The code differs in gender and age between the families: what 2012 listed for the girls
        // of 11 serves here for the boys of 10. The loops include -1 and 101, so the answers
        // outside the range must match too.
        EXPECT_EQ(APE2024TablePerf(S("JMPHigh___M10"), i), Ape2012TablePerf(S("JMPHigh___F11"), i)) << i;
        EXPECT_EQ(APE2024TablePerf(S("JMPHigh___M17"), i), Ape2012TablePerf(S("JMPHigh___M15"), i)) << i;
        EXPECT_EQ(APE2024TablePerf(S("JMPHigh___M19"), i), Ape2012TablePerf(S("JMPHigh___M17"), i)) << i;
        EXPECT_EQ(APE2024TablePerf(S("JMPHigh___M19"), i), Ape2016TablePerf(S("JMPHigh___M17"), i)) << i;
    }

    // The boys' relays of 10 and 11 hold the 2020 entries from 56 and 50 on; below, the 2020 tables hold whole
    // tenths within 5 hundredths of these.
    for (const auto& [item, from] : {std::pair{"REL4X100__M10", 56}, std::pair{"REL4X100__M11", 50}}) {
        const std::vector<int> own = entries2024(item), other = entries2020(item);
        for (int i = 0; i <= 100; ++i) {
            // The number paired with the code is the first index of the exact part, 56 or 50. The
            // relays of the girls above are described the other way, by the last index of the
            // rounded part.
            if (i >= from) {
                EXPECT_EQ(own[i], other[i]) << item << " at " << i;
            } else {
                EXPECT_EQ(other[i] % 10, 0) << item << " at " << i;
                EXPECT_LE(std::abs(own[i] - other[i]), 5) << item << " at " << i;
            }
        }
        // The entry just before the stated index must differ. That makes the index the true start
        // of the exact part and not merely some place inside it.
        EXPECT_NE(own[from - 1], other[from - 1]) << item;
    }

    // The boys' middle distances whose 2020 tables hold them to the nearest whole tenth: 85 to 94 indexes differ.
    for (const char* item : {"LOD____600M06", "LOD____600M07", "LOD____600M08", "LOD____600M09", "LOD____600M10",
                             "LOD____600M11", "LOD____600M12", "LOD____600M13", "LOD____800M11", "LOD____800M12",
                             "LOD___1200M10", "LOD___1200M11"}) {
        const std::vector<int> own = entries2024(item), other = entries2020(item);
        // Counts the entries that rounding to tenths has moved. An entry that already ends in 0
        // stays the same in both families, which is why the count stays below 101 and varies a
        // little from table to table.
        int differing = 0;
        for (int i = 0; i <= 100; ++i) {
            EXPECT_EQ(other[i] % 10, 0) << item << " at " << i;
            EXPECT_LE(std::abs(own[i] - other[i]), 5) << item << " at " << i;
            differing += own[i] != other[i];
        }
        EXPECT_TRUE(differing >= 85 && differing <= 94) << item << ": " << differing;
    }

    // Tables on the 2020 curve of their code scaled by one factor, as closely as whole hundredths allow: some
    // factor that rounds to the stated one keeps every entry within one hundredth.
    const struct {
        const char* item;
        double factor;
        // The three entries of the 2020 table, so the comparison has a fixed base. If the older
        // table changed, these would fail first and explain a factor that no longer fits.
        int low2020, middle2020, top2020;
    } scaled[] = {{"HDL_____70M10", 0.9959, 3528, 1738, 1151},     {"HDL_____70M11", 0.978, 3294, 1623, 1075},
                  {"HDL_____75M12", 1.0228, 3294, 1623, 1075},     {"WLK___1500M12", 1.0718, 525723, 110194, 44417},
                  {"WLK___1500M13", 1.0718, 513277, 107586, 43365}};
    for (const auto& c : scaled) {
        const std::vector<int> own = entries2024(c.item), other = entries2020(c.item);
        EXPECT_EQ(other[0], c.low2020) << c.item;
        EXPECT_EQ(other[50], c.middle2020) << c.item;
        EXPECT_EQ(other[100], c.top2020) << c.item;
        // Half a unit in the last stated digit. 0.978 is given to three decimals and the others to
        // four, so any factor that rounds to the stated one may be used. The comparison of doubles
        // is exact because both sides come from the same literal.
        const double grain = c.factor == 0.978 ? 0.0005 : 0.00005;
        double low = c.factor - grain, high = c.factor + grain;
        for (int i = 0; i <= 100; ++i) {
            // Each index allows the factors from (own - 1) to (own + 1) over the 2020 entry. For
            // HDL_____70M11 at index 0 that is 3221 / 3294 to 3223 / 3294, about 0.97784 to
            // 0.97845, which lies inside 0.9775 to 0.9785. The 1.0 keeps the division in double.
            low = std::max(low, (own[i] - 1.0) / other[i]);
            high = std::min(high, (own[i] + 1.0) / other[i]);
        }
        // The limits may meet but must not pass each other. If they did, no single factor would
        // keep all 101 entries within one hundredth, and the table would not be a scaled copy.
        EXPECT_LE(low, high) << c.item;
    }
    // The boys' 14-year distances on other curves than the 2020 tables.
    for (const auto& [item, low, middle, top] :
         {std::tuple{"LOD____800M14", 18779, 13555, 11214}, std::tuple{"LOD___1500M14", 57307, 32792, 23702},
          std::tuple{"LOD___3000M14", 164226, 78936, 51553}}) {
        // Low, middle and top are the 2020 entries. They are stated because nothing simpler links
        // the two families here: LOD____800M14 starts at 16272 in place of 18779, yet ends at
        // 11304, above the 11214 of 2020.
        EXPECT_EQ(Ape2020TablePerf(S(item), 0), low) << item;
        EXPECT_EQ(Ape2020TablePerf(S(item), 50), middle) << item;
        EXPECT_EQ(Ape2020TablePerf(S(item), 100), top) << item;
        EXPECT_NE(APE2024TablePerf(S(item), 0), low) << item;
    }
}

// Limits for the steps are given per event and not per age, as the ages of an event lie close
// together. The ratio of the two ends adds a check of steepness, with values of their own for the
// four tables of 14.
TEST(APE2024Tables, BoysYoungSprintsAndRelaysKeepTheirStepsAndEnds)
{
    // Steps by event; no step wider than the first, none more than one hundredth (ten in the 4 x 80 m) wider than
    // any step before it.
    const struct {
        // Eleven characters, the gender letter included, so that the prefix picks one event of the
        // boys and cannot match a longer distance by accident.
        const char* event;
        int smallest, largest;
        // 0 in the 400 m row is a placeholder and no ratio: the event exists at age 14 only, and
        // that age takes its value from the map below. A younger 400 m table would need a real
        // number here.
        double endRatio;   // index 0 over index 100 at ages 05 to 13
    } events[] = {{"SHD_____60M", 2, 16, 1.82},  {"SHD_____80M", 2, 23, 1.89},  {"SHD____100M", 2, 25, 1.96},
                  {"SHD____150M", 4, 38, 2.05},  {"SHD____200M", 4, 56, 2.13},  {"SHD____400M", 17, 109, 0},
                  {"REL4X80___M", 10, 120, 2.25}, {"REL4X100__M", 14, 127, 2.24}};
    const QMap<QString, double> atFourteen = {
        {S("SHD____100M14"), 1.81}, {S("SHD____200M14"), 1.74}, {S("SHD____400M14"), 2.06}, {S("REL4X100__M14"), 1.99}};
    int tables = 0;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        if (item.at(10) != QLatin1Char('M') || item.mid(11).toInt() > 14 ||
            !(item.startsWith(QLatin1String("SHD")) || item.startsWith(QLatin1String("REL"))))
            continue;
        SCOPED_TRACE(b.item);
        ++tables;
        const std::vector<int> v = entries2024(b.item);
        // Looks for the row whose event begins the code. The next check must be an ASSERT, since
        // the row is read through the iterator and the end of the array may not be read.
        const auto e = std::find_if(std::begin(events), std::end(events),
                                    [&](const auto& ev) { return item.startsWith(QLatin1String(ev.event)); });
        ASSERT_NE(e, std::end(events));
        const bool relay80 = item == S("REL4X80___M09");
        // Holds the widest step met so far. Steps are compared with it and not with their direct
        // neighbour, so a narrow step caused by rounding does not make the next normal one look
        // like a jump.
        int widestSoFar = 0;
        for (int i = 0; i < 100; ++i) {
            const int step = v[i] - v[i + 1];
            EXPECT_TRUE(step >= e->smallest && step <= e->largest) << i << ": " << step;
            // No step may be wider than the first. With the limit on widening below, this leaves
            // only small ups and downs from rounding in steps that shrink along the table.
            EXPECT_LE(step, v[0] - v[1]) << i;
            if (i > 0) {
                EXPECT_LE(step - widestSoFar, relay80 ? 10 : 1) << i;
            }
            widestSoFar = std::max(widestSoFar, step);
        }
        // Whole tenths only in the 4 x 80 m.
        EXPECT_EQ(std::all_of(v.begin(), v.end(), [](int x) { return x % 10 == 0; }), relay80);
        const double ratio = double(v[0]) / v[100];
        EXPECT_TRUE(ratio >= 1.735 && ratio < 2.255) << ratio;
        // The map's value for the code, or the event's ratio if the code is not in it.
        // REL4X100__M14 thus gets 1.99, which 8258 / 4146 meets, while the relays of 10 to 13 are
        // held to 2.24.
        const double stated = atFourteen.value(item, e->endRatio);
        EXPECT_NEAR(ratio, stated, 0.005);
    }
    EXPECT_EQ(tables, 28);

    // The age-14 tables against those of 13 at the ends, and the 80 m of 12 against that of 5.
    for (const auto& [event, at0, at100] : {std::tuple{"SHD____100M", 0.89, 0.96}, std::tuple{"SHD____200M", 0.77, 0.95},
                                            std::tuple{"REL4X100__M", 0.87, 0.98}}) {
        // Both codes are built from the event, and the ratio is older over younger. A number below
        // 1 means that 14 is faster: 1937 / 2181 = 0.89 at index 0 and 1070 / 1111 = 0.96 at 100,
        // so the advantage shrinks towards the top.
        const QString of14 = S(event) + S("14"), of13 = S(event) + S("13");
        EXPECT_NEAR(double(APE2024TablePerf(of14, 0)) / APE2024TablePerf(of13, 0), at0, 0.005) << event;
        EXPECT_NEAR(double(APE2024TablePerf(of14, 100)) / APE2024TablePerf(of13, 100), at100, 0.005) << event;
    }
    // The tolerance is relative, 0.2 per cent of 0.752, and covers the rounding of both entries.
    // 1774 / 2359 gives 0.752 at index 0; that the ratio holds at each index shows that 5 and 12
    // lie on one curve.
    for (int i = 0; i <= 100; ++i)
        EXPECT_NEAR(double(APE2024TablePerf(S("SHD_____80M12"), i)) / APE2024TablePerf(S("SHD_____80M05"), i), 0.752,
                    0.752 * 0.002)
            << i;
    // The 70 m of 11 has no table of its own.
    EXPECT_FALSE(APE2024Tables().find(S("SHD_____70M11")));
    // With no table for the code the answer is 0 even at an index in the middle, where a table
    // would give a time.
    EXPECT_EQ(APE2024TablePerf(S("SHD_____70M11"), 50), 0);
}

// The counterpart of the previous test for hurdles, distances and walks. Events with similar
// curves are put into groups, and a group states the limits for its first and last step only,
// since the steps between are held by the limit on widening.
TEST(APE2024Tables, BoysYoungHurdlesDistancesAndWalksKeepTheirStepsAndAgeOrder)
{
    // First and last step by group; steps never more than one hundredth wider than the one before, the narrowest
    // among the last five.
    const struct {
        // Names of ten characters without the gender letter, separated by blanks. A group may have
        // several, because 70 m and 100 m hurdles, for instance, begin with steps of much the same
        // width.
        const char* events;
        int firstLow, firstHigh, lastLow, lastHigh;
    } groups[] = {{"HDL_____70 HDL_____75 HDL_____80 HDL____100", 50, 67, 5, 7},
                  {"HDL____150 HDL____200 HDL____300", 43, 75, 7, 12},
                  {"LOD____600", 138, 170, 24, 31},
                  {"LOD____800", 90, 167, 20, 33},
                  {"LOD___1200", 422, 443, 67, 70},
                  {"LOD___1500", 772, 1049, 104, 121},
                  {"LOD___3000", 2912, 4017, 299, 341},
                  {"WLK___1500 WLK___3000", 20345, 36835, 570, 1031}};
    int tables = 0, smallestEntry = INT_MAX;
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        if (item.at(10) != QLatin1Char('M') || item.mid(11).toInt() > 14 ||
            !(item.startsWith(QLatin1String("HDL")) || item.startsWith(QLatin1String("LOD")) ||
              item.startsWith(QLatin1String("WLK"))))
            continue;
        SCOPED_TRACE(b.item);
        ++tables;
        const std::vector<int> v = entries2024(b.item);
        // Splits the names and asks for an exact match with the first ten characters of the code.
        // Searching the whole text for a part would be less strict, and a code in no group ends
        // the test at the following ASSERT.
        const auto g = std::find_if(std::begin(groups), std::end(groups), [&](const auto& gr) {
            return S(gr.events).split(QLatin1Char(' ')).contains(item.left(10));
        });
        ASSERT_NE(g, std::end(groups));
        std::vector<int> steps;
        for (int i = 0; i < 100; ++i)
            steps.push_back(v[i] - v[i + 1]);
        EXPECT_TRUE(steps[0] >= g->firstLow && steps[0] <= g->firstHigh) << steps[0];
        EXPECT_TRUE(steps[99] >= g->lastLow && steps[99] <= g->lastHigh) << steps[99];
        EXPECT_EQ(*std::max_element(steps.begin(), steps.end()), steps[0]);
        for (int i = 1; i < 100; ++i)
            EXPECT_LE(steps[i] - steps[i - 1], 1) << i;
        // The narrowest step of the table must also be found among the positions 95 to 99. It need
        // not be the last one, because rounding can make a neighbour equal or smaller by one
        // hundredth.
        EXPECT_EQ(*std::min_element(steps.begin(), steps.end()), *std::min_element(steps.begin() + 95, steps.end()));
        // Only index 100 is looked at, the fastest entry of a falling table. The result, 954,
        // belongs to the 80 m hurdles of 14.
        smallestEntry = std::min(smallestEntry, v[100]);
    }
    EXPECT_EQ(tables, 32);
    EXPECT_EQ(smallestEntry, 954);
    // The stated first steps of the walks and the two 1500 m and 3000 m tables.
    for (const auto& [item, first, last] :
         {std::tuple{"WLK___1500M12", 20838, -1}, std::tuple{"WLK___1500M13", 20345, -1},
          std::tuple{"WLK___3000M14", 36835, -1}, std::tuple{"LOD___1500M13", 772, 104},
          std::tuple{"LOD___1500M14", 1049, 121}, std::tuple{"LOD___3000M13", 2912, 299},
          std::tuple{"LOD___3000M14", 4017, 341}}) {
        const std::vector<int> v = entries2024(item);
        EXPECT_EQ(v[0] - v[1], first) << item;
        // -1 in the last column means that no last step is stated for the code. The walks have
        // only their first step here, while the four distance tables have both.
        if (last > 0) {
            EXPECT_EQ(v[99] - v[100], last) << item;
        }
    }
    EXPECT_NEAR(double(APE2024TablePerf(S("WLK___1500M12"), 0)) / APE2024TablePerf(S("WLK___1500M12"), 100), 11.8, 0.05);

    // An older age is faster at every index, but the 1500 m and 3000 m of 14 up to 83 and 79.
    const struct {
        const char* younger;
        const char* older;
        // The last index at which the older age is still slower, or -1 if there is none. With -1
        // the comparison in the loop is false at each index, so the older entry may nowhere be
        // larger.
        int slowerTo;
    } pairs[] = {{"HDL_____70M10", "HDL_____70M11", -1}, {"HDL_____70M11", "HDL_____70M12", -1},
                 {"HDL_____80M13", "HDL_____80M14", -1}, {"LOD____800M11", "LOD____800M12", -1},
                 {"LOD____800M12", "LOD____800M13", -1}, {"LOD____800M13", "LOD____800M14", -1},
                 {"LOD___1200M10", "LOD___1200M11", -1}, {"LOD___1200M11", "LOD___1200M12", -1},
                 {"LOD___1500M13", "LOD___1500M14", 83}, {"LOD___3000M13", "LOD___3000M14", 79},
                 {"WLK___1500M12", "WLK___1500M13", -1}, {"LOD____600M06", "LOD____600M07", -1},
                 {"LOD____600M07", "LOD____600M08", -1}, {"LOD____600M08", "LOD____600M09", -1},
                 {"LOD____600M09", "LOD____600M10", -1}, {"LOD____600M10", "LOD____600M11", -1},
                 {"LOD____600M11", "LOD____600M12", -1}, {"LOD____600M12", "LOD____600M13", -1}};
    for (const auto& p : pairs) {
        // The 1500 m show the change between 83 and 84: age 14 holds 25972 against 25962, then
        // 25798 against 25815. The 3000 m change between 79 and 80 in the same way.
        const std::vector<int> y = entries2024(p.younger), o = entries2024(p.older);
        for (int i = 0; i <= 100; ++i)
            EXPECT_EQ(o[i] > y[i], i <= p.slowerTo) << p.older << " at " << i;
    }
    // The 800 m of 14 lies far below that of 13; those of 11 to 13 lie 200 to 455 apart at the ends.
    EXPECT_EQ(APE2024TablePerf(S("LOD____800M13"), 0) - APE2024TablePerf(S("LOD____800M14"), 0), 4259);
    // 12259 - 11304 at the top, against 20531 - 16272 = 4259 at index 0. The gap narrows towards
    // 100 but stays about twice as wide as the largest gap between the younger ages.
    EXPECT_EQ(APE2024TablePerf(S("LOD____800M13"), 100) - APE2024TablePerf(S("LOD____800M14"), 100), 955);
    for (const auto& [younger, older] : {std::pair{"LOD____800M11", "LOD____800M12"}, std::pair{"LOD____800M12", "LOD____800M13"}})
        for (int i : {0, 100}) {
            // Younger minus older, so a positive number means that the older age is faster. The
            // limits are reached: 21320 - 20865 = 455 at index 0 between 11 and 12, and 12459 -
            // 12259 = 200 at index 100 between 12 and 13.
            const int apart = APE2024TablePerf(S(younger), i) - APE2024TablePerf(S(older), i);
            EXPECT_TRUE(apart >= 200 && apart <= 455) << older << " at " << i << ": " << apart;
        }
}

// Closes with facts that cut across the other tests: the smoothness of the older boys' track
// tables outside their rounded stretches, the number of these tables per age, and the pairs in the
// high jumps.
TEST(APE2024Tables, BoysOlderTrackAndHighJumpFacts)
{
    // The gaps of the boys' track tables of 15 to 19 never widen by more than one hundredth from one to the next,
    // but where whole tenths are held (0 to 50 of the 100 m hurdles of 16, 11 to 35 of the 4 x 100 m of 19).
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        if (item.at(10) != QLatin1Char('M') || item.mid(11).toInt() < 15 || item.startsWith(QLatin1String("JMP")) ||
            item.startsWith(QLatin1String("THR")))
            continue;
        const std::vector<int> v = entries2024(b.item);
        for (int i = 1; i < 100; ++i) {
            // Entries in whole tenths let a step grow by ten: in the relay 7100, 7040, 6970 gives
            // 60 and then 70. The relay's range starts at 10, one before its first whole tenth,
            // because the step from 10 to 11 already ends on one.
            const bool tenths = (item == S("HDL____100M16") && i <= 50) || (item == S("REL4X100__M19") && i >= 10 && i <= 35);
            if (!tenths) {
                // The difference of two neighbouring steps, which takes the entries at i - 1, i
                // and i + 1. The loop therefore runs from 1 to 99, and a positive result is a step
                // that widens.
                EXPECT_LE((v[i] - v[i + 1]) - (v[i - 1] - v[i]), 1) << b.item << " at " << i;
            }
        }
    }
    EXPECT_EQ(APE2024TablePerf(S("HDL____100M16"), 10), 3220);
    // 12, 13, 12 and 16 such tables at the ages 15, 16, 17 and 19.
    QMap<QString, int> perAge;
    // Reading a new age from the map creates it with 0, so no preparation is needed. The whole map
    // is compared at the end, which would also reveal an age that should not be there.
    for (const Bounds& b : kAllItems) {
        const QString item = S(b.item);
        if (item.at(10) == QLatin1Char('M') && item.mid(11).toInt() >= 15 && !item.startsWith(QLatin1String("JMP")) &&
            !item.startsWith(QLatin1String("THR")))
            ++perAge[item.mid(11)];
    }
    EXPECT_EQ(perAge, (QMap<QString, int>{{S("15"), 12}, {S("16"), 13}, {S("17"), 12}, {S("19"), 16}}));
    // The boys' high jumps of 14 to 17 and their numbers of distinct entries; that of 10 has 34 pairs.
    for (const auto& [item, distinct] : {std::pair{"JMPHigh___M14", 86}, std::pair{"JMPHigh___M15", 89},
                                         std::pair{"JMPHigh___M16", 91}, std::pair{"JMPHigh___M17", 92}}) {
        const std::vector<int> v = entries2024(item);
        // With steps of 0 or 1 cm the count is again the span of the table: 197 - 112 + 1 = 86 for
        // the high jump of 14 and 211 - 120 + 1 = 92 for that of 17.
        EXPECT_EQ(int(std::set<int>(v.begin(), v.end()).size()), distinct) << item;
    }
    const std::vector<int> m10 = entries2024("JMPHigh___M10");
    // Counts the indexes whose height equals the one before. As no height occurs three times,
    // pairs and distinct heights must add up to the 101 indexes: 34 and the 67 stated for this
    // table earlier.
    int pairs = 0;
    for (int i = 1; i <= 100; ++i)
        pairs += m10[i] == m10[i - 1];
    EXPECT_EQ(pairs, 34);
    EXPECT_EQ(APE2024TablePerf(S("JMPLong___M14"), 90), 632);
    EXPECT_EQ(APE2024TablePerf(S("THRShotputM19"), 90), 1702);
    // The same mark at index 90 in both families, which is the meeting point listed for this code
    // among the crossings.
    EXPECT_EQ(Ape2020TablePerf(S("THRShotputM19"), 90), 1702);
}

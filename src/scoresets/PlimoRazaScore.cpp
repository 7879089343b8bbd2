// The coefficient tables of the para-athletics points and the curve in both directions.
#include "scoresets/PlimoRazaScore.h"

#include "frame/Zpopup.h"
#include "items/ItemTypes.h"
#include "score/ScoreDllFuncs.h"
#include "scoresets/ParaItemSpecs.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

namespace {

using Extended = long double;

// One row of the 2010 and 2012 tables: three key fields, then the three numbers of the curve a *
// exp(-exp(b - c * mark)). fieldCoefficients compares the key fields exactly, so an event, gender
// and sport class combination without a row is undefined for that edition.
struct Coefficients {
    // Ten characters, padded with underscores as in "THRClub___". The text is compared whole with
    // the event built from the item code, so a new row must keep the padding.
    const char* event;
    char gender;
    const char* sportClass;
    // Upper limit of the curve: points approach a as the mark grows, and the inverse accepts just
    // points below it. It must stay above 0.01, because fieldCoefficients takes a larger a as the
    // sign that a row was found.
    float a;
    // Sets where the curve starts: a mark of 0 gives a * exp(-exp(b)), which for a = 1091.3783 and
    // b = 2.20702 is about 0.12 points.
    float b;
    // Weight of one unit of the mark. It must be positive for a longer throw or jump to earn more,
    // and not zero, since the inverse divides by it.
    float c;
};

// 2010: field events, keyed by event, gender and sport class.
constexpr Coefficients k2010[] = {
    {"JMPLong___", 'F', "F44", 1397.2292f, 3.4708f, 0.8926f},
    {"JMPLong___", 'F', "F46", 1415.8787f, 2.8679f, 0.6954f},
    {"JMPLong___", 'M', "F37", 1137.0f, 4.3813f, 1.0596f},
    {"JMPLong___", 'M', "F38", 1106.0f, 4.7429f, 1.1236f},
    {"THRClub___", 'F', "F31", 1123.0985f, 2.1f, 0.29f},
    {"THRClub___", 'F', "F32", 1121.794f, 2.1946f, 0.2197f},
    {"THRClub___", 'F', "F51", 1135.175f, 2.1996f, 0.28f},
    {"THRClub___", 'M', "F31", 1430.7286f, 2.4566f, 0.1551f},
    {"THRClub___", 'M', "F32", 1110.8f, 1.5805f, 0.1066f},
    {"THRClub___", 'M', "F51", 1233.066f, 2.4101f, 0.1498f},
    {"THRDiscus_", 'F', "F35", 1267.823f, 1.9837f, 0.1347f},
    {"THRDiscus_", 'F', "F36", 1174.8572f, 2.3288f, 0.155f},
    {"THRDiscus_", 'F', "F51", 1307.129f, 1.664f, 0.4645f},
    {"THRDiscus_", 'F', "F52", 1087.0f, 2.6355f, 0.3544f},
    {"THRDiscus_", 'F', "F53", 1200.0f, 2.1f, 0.23f},
    {"THRDiscus_", 'F', "F54", 1252.7944f, 2.3519f, 0.2119f},
    {"THRDiscus_", 'F', "F55", 1037.6459f, 1.6509f, 0.1737f},
    {"THRDiscus_", 'F', "F56", 1050.0f, 2.79f, 0.2f},
    {"THRDiscus_", 'F', "F57", 1060.6349f, 2.6f, 0.17f},
    {"THRDiscus_", 'F', "F58", 1628.7673f, 1.8897f, 0.0734f},
    {"THRDiscus_", 'M', "F32", 1182.2255f, 1.9138f, 0.1856f},
    {"THRDiscus_", 'M', "F33", 1048.0161f, 1.978f, 0.1776f},
    {"THRDiscus_", 'M', "F34", 1096.2455f, 2.0371f, 0.1116f},
    {"THRDiscus_", 'M', "F35", 1091.8405f, 1.643f, 0.0816f},
    {"THRDiscus_", 'M', "F36", 1109.3806f, 2.0434f, 0.112f},
    {"THRDiscus_", 'M', "F37", 1077.8633f, 1.8139f, 0.0855f},
    {"THRDiscus_", 'M', "F38", 1213.1383f, 2.0626f, 0.0803f},
    {"THRDiscus_", 'M', "F51", 1309.0f, 3.0f, 0.378f},
    {"THRDiscus_", 'M', "F52", 1194.5f, 2.584f, 0.2063f},
    {"THRDiscus_", 'M', "F53", 1167.0f, 2.16f, 0.1538f},
    {"THRDiscus_", 'M', "F54", 1188.4541f, 2.2112f, 0.1343f},
    {"THRDiscus_", 'M', "F55", 1045.8026f, 2.3428f, 0.1372f},
    {"THRDiscus_", 'M', "F56", 1165.7089f, 1.7657f, 0.0907f},
    {"THRDiscus_", 'M', "F57", 1211.9135f, 1.7102f, 0.069f},
    {"THRDiscus_", 'M', "F58", 1375.4202f, 1.8802f, 0.0543f},
    {"THRJavelin", 'F', "F33", 1077.0f, 2.1082f, 0.3438f},
    {"THRJavelin", 'F', "F34", 1099.0f, 1.454f, 0.2263f},
    {"THRJavelin", 'F', "F52", 1068.0f, 3.514f, 0.6098f},
    {"THRJavelin", 'F', "F53", 1100.0f, 2.5f, 0.35f},
    {"THRJavelin", 'F', "F54", 1161.0f, 2.643f, 0.2853f},
    {"THRJavelin", 'F', "F55", 1165.0f, 1.964f, 0.1956f},
    {"THRJavelin", 'F', "F56", 1050.6f, 2.9071f, 0.265f},
    {"THRJavelin", 'F', "F57", 1052.0f, 2.0549f, 0.2f},
    {"THRJavelin", 'F', "F58", 1230.0f, 1.6095f, 0.1028f},
    {"THRJavelin", 'M', "F33", 1015.0f, 2.2853f, 0.2568f},
    {"THRJavelin", 'M', "F34", 1027.098f, 1.7438f, 0.1628f},
    {"THRJavelin", 'M', "F35", 1140.5f, 1.6079f, 0.0747f},
    {"THRJavelin", 'M', "F36", 1112.0f, 1.6564f, 0.0925f},
    {"THRJavelin", 'M', "F37", 1048.526f, 2.1682f, 0.0975f},
    {"THRJavelin", 'M', "F38", 1439.0f, 1.8955f, 0.0594f},
    {"THRJavelin", 'M', "F52", 1403.2f, 2.4041f, 0.1902f},
    {"THRJavelin", 'M', "F53", 1188.0f, 2.5327f, 0.1974f},
    {"THRJavelin", 'M', "F54", 1054.0f, 2.6937f, 0.1941f},
    {"THRJavelin", 'M', "F55", 1015.0f, 2.9905f, 0.2047f},
    {"THRJavelin", 'M', "F56", 1022.0f, 2.3536f, 0.1681f},
    {"THRJavelin", 'M', "F57", 1370.7f, 1.7267f, 0.0712f},
    {"THRJavelin", 'M', "F58", 1211.0f, 1.9545f, 0.0726f},
    {"THRShotput", 'F', "F32", 1965.7224f, 1.7805f, 0.3793f},
    {"THRShotput", 'F', "F33", 1065.9603f, 2.64f, 0.8228f},
    {"THRShotput", 'F', "F34", 1028.9846f, 2.8884f, 0.8212f},
    {"THRShotput", 'F', "F35", 1112.3936f, 2.3205f, 0.4547f},
    {"THRShotput", 'F', "F36", 1134.3127f, 2.2877f, 0.4551f},
    {"THRShotput", 'F', "F42", 1442.58f, 2.3636f, 0.3351f},
    {"THRShotput", 'F', "F44", 1250.0f, 2.4025f, 0.3141f},
    {"THRShotput", 'F', "F46", 1195.6252f, 2.8276f, 0.35f},
    {"THRShotput", 'F', "F52", 1038.325f, 4.6382f, 1.5786f},
    {"THRShotput", 'F', "F53", 1445.3064f, 2.0267f, 0.5553f},
    {"THRShotput", 'F', "F54", 1127.81f, 3.893f, 0.869f},
    {"THRShotput", 'F', "F55", 1068.7573f, 2.7318f, 0.6173f},
    {"THRShotput", 'F', "F56", 1020.1027f, 4.0767f, 0.8f},
    {"THRShotput", 'F', "F57", 1069.9073f, 1.8451f, 0.4177f},
    {"THRShotput", 'F', "F58", 1100.0f, 2.1f, 0.4f},
    {"THRShotput", 'M', "F32", 1028.5105f, 3.6816f, 0.7129f},
    {"THRShotput", 'M', "F33", 1034.2115f, 2.4694f, 0.5062f},
    {"THRShotput", 'M', "F35", 1053.2931f, 2.1702f, 0.3246f},
    {"THRShotput", 'M', "F36", 1239.7003f, 2.151f, 0.294f},
    {"THRShotput", 'M', "F37", 1019.342f, 3.1674f, 0.452f},
    {"THRShotput", 'M', "F38", 1105.1934f, 3.136f, 0.3668f},
    {"THRShotput", 'M', "F44", 1070.5594f, 2.9917f, 0.3404f},
    {"THRShotput", 'M', "F46", 1040.7291f, 4.3457f, 0.44f},
    {"THRShotput", 'M', "F52", 1564.721f, 3.1102f, 0.4172f},
    {"THRShotput", 'M', "F53", 1977.6172f, 2.1246f, 0.291f},
    {"THRShotput", 'M', "F54", 1141.6613f, 2.8281f, 0.4843f},
    {"THRShotput", 'M', "F55", 1062.5743f, 3.1735f, 0.5031f},
    {"THRShotput", 'M', "F56", 1081.9305f, 2.4682f, 0.4024f},
    {"THRShotput", 'M', "F57", 1262.7883f, 2.2254f, 0.263f},
    {"THRShotput", 'M', "F58", 1132.1411f, 2.6267f, 0.3027f},
};

// 2012 (sets 24 and 28): field events; several classes share a and b but each is a key of its own.
constexpr Coefficients k2012[] = {
    {"JMPLong___", 'F', "F11", 1107.9164f, 3.456844f, 1.099401f},
    {"JMPLong___", 'F', "F12", 1423.7361f, 2.893259f, 0.625782f},
    {"JMPLong___", 'F', "F37", 1069.7167f, 4.56363f, 1.629f},
    {"JMPLong___", 'F', "F38", 1069.7167f, 4.56363f, 1.531f},
    {"JMPLong___", 'F', "F42", 1083.1956f, 4.884922f, 1.8f},
    {"JMPLong___", 'F', "F44", 1083.1956f, 4.884922f, 1.468f},
    {"JMPLong___", 'M', "F37", 1137.0f, 4.381344f, 1.059564f},
    {"JMPLong___", 'M', "F38", 1106.0f, 4.7429f, 1.123623f},
    {"JMPLong___", 'M', "F42", 1071.0745f, 4.993775f, 1.178642f},
    {"JMPLong___", 'M', "F44", 1621.538f, 3.18485f, 0.56f},
    {"THRClub___", 'F', "F31", 1123.0985f, 2.1f, 0.29f},
    {"THRClub___", 'F', "F32", 1121.794f, 2.1946f, 0.2197f},
    {"THRClub___", 'F', "F51", 1135.175f, 2.1996f, 0.28f},
    {"THRClub___", 'M', "F31", 1430.7286f, 2.4566f, 0.1551f},
    {"THRClub___", 'M', "F32", 1110.8f, 1.5805f, 0.1066f},
    {"THRClub___", 'M', "F51", 1233.066f, 2.4101f, 0.1498f},
    {"THRDiscus_", 'F', "F11", 1181.5f, 1.834004f, 0.09f},
    {"THRDiscus_", 'F', "F12", 1181.5f, 1.834004f, 0.08f},
    {"THRDiscus_", 'F', "F35", 1181.8674f, 2.482113f, 0.148f},
    {"THRDiscus_", 'F', "F36", 1181.8674f, 2.482113f, 0.16f},
    {"THRDiscus_", 'F', "F51", 2368.825f, 1.72131f, 0.306f},
    {"THRDiscus_", 'F', "F52", 2368.825f, 1.72131f, 0.122141f},
    {"THRDiscus_", 'F', "F53", 2368.825f, 1.72131f, 0.113f},
    {"THRDiscus_", 'F', "F57", 1179.3057f, 2.52733f, 0.1397f},
    {"THRDiscus_", 'F', "F58", 1179.3057f, 2.52733f, 0.108f},
    {"THRDiscus_", 'M', "F32", 1520.5856f, 1.710673f, 0.125f},
    {"THRDiscus_", 'M', "F33", 1520.5856f, 1.710673f, 0.083f},
    {"THRDiscus_", 'M', "F34", 1520.5856f, 1.710673f, 0.062f},
    {"THRDiscus_", 'M', "F35", 1349.5986f, 1.930901f, 0.05785f},
    {"THRDiscus_", 'M', "F36", 1349.5986f, 1.930901f, 0.0815f},
    {"THRDiscus_", 'M', "F37", 1065.8452f, 2.440064f, 0.0989f},
    {"THRDiscus_", 'M', "F38", 1065.8452f, 2.440064f, 0.1073f},
    {"THRDiscus_", 'M', "F51", 2661.6216f, 2.047401f, 0.175f},
    {"THRDiscus_", 'M', "F52", 2661.6216f, 2.047401f, 0.099f},
    {"THRDiscus_", 'M', "F53", 2661.6216f, 2.047401f, 0.077f},
    {"THRDiscus_", 'M', "F54", 1184.1277f, 2.165047f, 0.122f},
    {"THRDiscus_", 'M', "F55", 1184.1277f, 2.165047f, 0.1004f},
    {"THRDiscus_", 'M', "F56", 1184.1277f, 2.165047f, 0.091f},
    {"THRDiscus_", 'M', "F57", 1280.1451f, 2.114022f, 0.071f},
    {"THRDiscus_", 'M', "F58", 1280.1451f, 2.114022f, 0.060964f},
    {"THRJavelin", 'F', "F12", 1103.1799f, 1.857717f, 0.11f},
    {"THRJavelin", 'F', "F13", 1103.1799f, 1.857717f, 0.1f},
    {"THRJavelin", 'F', "F33", 1368.4844f, 1.947171f, 0.2f},
    {"THRJavelin", 'F', "F34", 1368.4844f, 1.947171f, 0.155f},
    {"THRJavelin", 'F', "F37", 1072.0226f, 2.163751f, 0.134247f},
    {"THRJavelin", 'F', "F38", 1071.0798f, 1.952456f, 0.121754f},
    {"THRJavelin", 'F', "F52", 1368.4844f, 1.947171f, 0.23f},
    {"THRJavelin", 'F', "F53", 1368.4844f, 1.947171f, 0.2145f},
    {"THRJavelin", 'F', "F54", 1174.104f, 2.046371f, 0.225f},
    {"THRJavelin", 'F', "F55", 1174.104f, 2.046371f, 0.1705f},
    {"THRJavelin", 'F', "F56", 1174.104f, 2.046371f, 0.161401f},
    {"THRJavelin", 'F', "F57", 1125.0848f, 2.482498f, 0.183f},
    {"THRJavelin", 'F', "F58", 1125.0848f, 2.482498f, 0.148264f},
    {"THRJavelin", 'M', "F12", 1300.8954f, 1.921968f, 0.05384f},
    {"THRJavelin", 'M', "F13", 1300.8954f, 1.921968f, 0.05254f},
    {"THRJavelin", 'M', "F33", 1042.1976f, 2.035424f, 0.199f},
    {"THRJavelin", 'M', "F34", 1042.1976f, 2.035424f, 0.145f},
    {"THRJavelin", 'M', "F52", 1416.2896f, 2.374773f, 0.185f},
    {"THRJavelin", 'M', "F53", 1416.2896f, 2.374773f, 0.15522f},
    {"THRJavelin", 'M', "F54", 1066.1749f, 2.231086f, 0.169f},
    {"THRJavelin", 'M', "F55", 1066.1749f, 2.231086f, 0.1405f},
    {"THRJavelin", 'M', "F56", 1066.1749f, 2.231086f, 0.117779f},
    {"THRJavelin", 'M', "F57", 1283.2671f, 2.141155f, 0.08f},
    {"THRJavelin", 'M', "F58", 1283.2671f, 2.141155f, 0.073f},
    {"THRShotput", 'F', "F11", 1011.28925f, 3.698015f, 0.779072f},
    {"THRShotput", 'F', "F12", 1137.855f, 2.573892f, 0.354122f},
    {"THRShotput", 'F', "F32", 1282.316f, 2.043899f, 0.52f},
    {"THRShotput", 'F', "F33", 1282.316f, 2.043899f, 0.485f},
    {"THRShotput", 'F', "F34", 1282.316f, 2.043899f, 0.39f},
    {"THRShotput", 'F', "F35", 1145.7454f, 3.235819f, 0.476f},
    {"THRShotput", 'F', "F36", 1145.7454f, 3.235819f, 0.525f},
    {"THRShotput", 'F', "F42", 1415.3447f, 2.321503f, 0.3361f},
    {"THRShotput", 'F', "F44", 1415.3447f, 2.321503f, 0.2719f},
    {"THRShotput", 'F', "F54", 1214.4924f, 2.74765f, 0.63f},
    {"THRShotput", 'F', "F55", 1214.4924f, 2.74765f, 0.497f},
    {"THRShotput", 'F', "F56", 1214.4924f, 2.74765f, 0.46f},
    {"THRShotput", 'F', "F57", 1173.119f, 2.249698f, 0.37f},
    {"THRShotput", 'F', "F58", 1173.119f, 2.249698f, 0.366f},
    {"THRShotput", 'M', "F11", 1046.6487f, 3.22337f, 0.4208f},
    {"THRShotput", 'M', "F12", 1046.6487f, 3.22337f, 0.378f},
    {"THRShotput", 'M', "F32", 1091.3783f, 2.20702f, 0.425f},
    {"THRShotput", 'M', "F33", 1091.3783f, 2.20702f, 0.38f},
    {"THRShotput", 'M', "F37", 1073.145f, 2.672683f, 0.320566f},
    {"THRShotput", 'M', "F38", 1073.145f, 2.672683f, 0.3498f},
    {"THRShotput", 'M', "F42", 1181.6781f, 3.011857f, 0.333f},
    {"THRShotput", 'M', "F44", 1181.6781f, 3.011857f, 0.265f},
    {"THRShotput", 'M', "F52", 2028.1117f, 2.323965f, 0.266488f},
    {"THRShotput", 'M', "F53", 2028.1117f, 2.323965f, 0.304f},
    {"THRShotput", 'M', "F54", 1111.9103f, 3.050596f, 0.5135f},
    {"THRShotput", 'M', "F55", 1111.9103f, 3.050596f, 0.446f},
    {"THRShotput", 'M', "F56", 1111.9103f, 3.050596f, 0.392286f},
    {"THRShotput", 'M', "F57", 1229.5537f, 2.441155f, 0.281f},
    {"THRShotput", 'M', "F58", 1229.5537f, 2.441155f, 0.245f},
};

// 2019: the classes of an event kind, gender and event that share one b. a is 1200 throughout.
struct Rows2019 {
    // 'F' for field and 'T' for track. It is independent of the letter in the sport class: the
    // jumps have kind 'F' but list classes such as "T11".
    char kind;
    const char* event;
    char gender;
    // Must exceed 0.1, because lookup2019 reads a larger b as proof that a key was found.
    float b;
    // Use exactly one blank between classes and none at the ends: Plimo2019TableCounts splits at
    // each blank and would count an empty piece as a key.
    const char* classes;  // blank-separated, each a key of its own
};

// Several rows may share kind, event and gender, as the two for women's discus do, but their class
// lists must not overlap: lookup2019 stops at the first row that lists the class.
constexpr Rows2019 k2019[] = {
    {'F', "JMPHigh___", 'M', 7.993768f, "T11 T12 T13 T42 T43-44 T45-47 T61 T62 T63 T64"},
    {'F', "JMPLong___", 'F', 5.832415f, "T11 T12 T13 T20 T35 T36 T37 T38 T42 T43-44 T45-47 T61 T62 T63 T64"},
    {'F', "JMPLong___", 'M', 5.72506f, "T11 T12 T13 T20 T35 T36 T37 T38 T42 T43-44 T45-47 T61 T62 T63 T64"},
    {'F', "JMPTripple", 'F', 8.360106f, "T20"},
    {'F', "JMPTripple", 'M', 10.799123f, "T11 T12 T13 T20 T45-47"},
    {'F', "THRClub___", 'F', 2.874588f, "F31 F32 F51"},
    {'F', "THRClub___", 'M', 2.994721f, "F31 F32 F51"},
    {'F', "THRDiscus_", 'F', 2.803965f, "F11 F12 F13 F35 F36 F37 F38 F40 F41 F42 F43-44 F46 F61 F62 F63 F64"},
    {'F', "THRDiscus_", 'F', 2.606167f, "F32 F33 F34 F51 F52 F53 F54 F55 F56 F57"},
    {'F', "THRDiscus_", 'M', 3.204275f, "F11 F12 F13 F35 F36 F37 F38 F40 F41 F42 F43-44 F46 F61 F62 F63 F64"},
    {'F', "THRDiscus_", 'M', 2.584997f, "F32 F33 F34 F51 F52 F53 F54 F55 F56 F57"},
    {'F', "THRJavelin", 'F', 2.329515f, "F11 F12 F13 F35 F36 F37 F38 F40 F41 F42 F43-44 F46 F61 F62 F63 F64"},
    {'F', "THRJavelin", 'F', 2.825558f, "F33 F34 F52 F53 F54 F55 F56 F57"},
    {'F', "THRJavelin", 'M', 2.856754f, "F11 F12 F13 F35 F36 F37 F38 F40 F41 F42 F43-44 F46 F61 F62 F63 F64"},
    {'F', "THRJavelin", 'M', 2.61254f, "F33 F34 F52 F53 F54 F55 F56 F57"},
    {'F', "THRShotput", 'F', 2.952074f, "F11 F12 F13 F20 F35 F36 F37 F38 F40 F41 F42 F43-44 F46 F61 F62 F63 F64"},
    {'F', "THRShotput", 'F', 3.105271f, "F32 F33 F34 F52 F53 F54 F55 F56 F57"},
    {'F', "THRShotput", 'M', 3.922857f, "F11 F12 F13 F20 F35 F36 F37 F38 F40 F41 F42 F43-44 F46 F61 F62 F63 F64"},
    {'F', "THRShotput", 'M', 3.133662f, "F32 F33 F34 F52 F53 F54 F55 F56 F57"},
    {'T', "SHD____100", 'F', 9.387484f, "T11 T12 T13 T35 T36 T37 T38 T42 T43 T44 T45-47 T61 T62 T63 T64"},
    {'T', "SHD____100", 'F', 9.025921f, "T33 T34 T51 T52 T53 T54"},
    {'T', "SHD____100", 'M', 11.014901f, "T11 T12 T13 T35 T36 T37 T38 T42 T43 T44 T45-47 T61 T62 T63 T64"},
    {'T', "SHD____100", 'M', 9.190931f, "T33 T34 T51 T52 T53 T54"},
    {'T', "SHD____200", 'F', 8.764956f, "T11 T12 T13 T35 T36 T37 T38 T42 T43 T44 T45-47 T61 T62 T63 T64"},
    {'T', "SHD____200", 'F', 8.212587f, "T33 T34 T51 T52 T53 T54"},
    {'T', "SHD____200", 'M', 10.513565f, "T11 T12 T13 T35 T36 T37 T38 T42 T43 T44 T45-47 T61 T62 T63 T64"},
    {'T', "SHD____200", 'M', 8.767171f, "T33 T34 T51 T52 T53 T54"},
    {'T', "SHD____400", 'F', 8.746026f, "T11 T12 T13 T20 T35 T36 T37 T38 T43 T44 T45-47 T62 T64"},
    {'T', "SHD____400", 'F', 7.288604f, "T33 T34 T52 T53 T54"},
    {'T', "SHD____400", 'M', 9.7928f, "T11 T12 T13 T20 T35 T36 T37 T38 T42 T43 T44 T45-47 T61 T62 T63 T64"},
    {'T', "SHD____400", 'M', 8.411215f, "T33 T34 T51 T52 T53 T54"},
    {'T', "LOD____800", 'F', 8.589501f, "T11 T12 T13 T20 T38 T45-47"},
    {'T', "LOD____800", 'F', 6.716964f, "T33 T34 T52 T53 T54"},
    {'T', "LOD____800", 'M', 11.292316f, "T11 T12 T13 T20 T35 T36 T37 T38 T44 T45-47 T64"},
    {'T', "LOD____800", 'M', 7.885191f, "T33 T34 T51 T52 T53 T54"},
    {'T', "LOD___1500", 'F', 8.8183f, "T11 T12 T13 T20"},
    {'T', "LOD___1500", 'F', 6.280092f, "T33 T34 T53-54"},
    {'T', "LOD___1500", 'M', 10.990614f, "T11 T12 T13 T20 T36 T37 T38 T44 T45-47 T64"},
    {'T', "LOD___1500", 'M', 7.336953f, "T33 T34 T51 T52 T53-54"},
    {'T', "LOD___5000", 'F', 10.940054f, "T11 T12 T20"},
    {'T', "LOD___5000", 'F', 8.91181f, "T53-54"},
    {'T', "LOD___5000", 'M', 10.701775f, "T11 T12 T13 T20 T37 T38 T45-47"},
    {'T', "LOD___5000", 'M', 8.051562f, "T34 T51 T52 T53-54"},
    {'T', "LOD__10000", 'M', 12.640825f, "T11 T12 T13 T20 T45-47"},
    {'T', "LOD__10000", 'M', 8.405968f, "T51 T52 T53-54"},
};

// Kept apart from Rows2019 because b is shared by a whole row while c belongs to a single class.
// No kind is needed in the key, as the event names of field and track differ.
struct C2019 {
    const char* event;
    char gender;
    const char* sportClass;
    // The scale depends on the kind of event: a field c multiplies the mark and is below 10 here,
    // while a track c is divided by the value and runs from about 140 to 27844.
    float c;
};

// The c values of 2019 that are known; a key whose c is not known (here or by the sharing of
// classes 61 to 64) has no coefficients.
constexpr C2019 kKnownC2019[] = {
    {"JMPLong___", 'F', "T11", 1.499044f},    {"JMPLong___", 'F', "T20", 1.339986f},
    {"JMPLong___", 'F', "T43-44", 1.282307f}, {"JMPHigh___", 'M', "T11", 6.055816f},
    {"THRClub___", 'F', "F31", 0.374712f},    {"THRShotput", 'M', "F11", 0.426307f},
    {"THRShotput", 'M', "F32", 0.445856f},    {"THRShotput", 'M', "F57", 0.340319f},
    {"SHD____100", 'M', "T11", 140.1128f},    {"SHD____100", 'M', "T51", 218.5863f},
    {"SHD____200", 'F', "T12", 251.5216f},    {"SHD____200", 'M', "T33", 299.3978f},
    {"LOD___5000", 'F', "T53-54", 6916.576f}, {"LOD__10000", 'M', "T11", 27844.31f},
};

// Looks for sportClass as a whole entry of the blank-separated list. A plain substring search
// would find "T43" inside "T43-44", which are different keys.
bool listsClass(const char* classes, const QString& sportClass)
{
    // An item code without a class belongs to no row, whatever the list looks like.
    if (sportClass.isEmpty())
        return false;
    // A view over the literal, so walking the list copies no text.
    const QLatin1String list(classes);
    // For "F31 F32 F51" the pieces are 0-3, 4-7 and 8-11. After the last one start becomes 12,
    // past the size of 11, and the loop ends.
    for (qsizetype start = 0; start < list.size();) {
        qsizetype end = list.indexOf(QLatin1Char(' '), start);
        // No further blank means that the last entry runs to the end of the list.
        if (end < 0)
            end = list.size();
        if (list.sliced(start, end - start) == sportClass)
            return true;
        start = end + 1;
    }
    return false;
}

// Finds the c stored for exactly this key, without the sharing of classes 61 to 64. The pointer
// refers to the static table, so it stays valid and must not be freed; null means that no c is
// known.
const float* knownC(const QString& event, char gender, const QString& sportClass)
{
    for (const C2019& row : kKnownC2019)
        if (event == QLatin1String(row.event) && gender == row.gender && sportClass == QLatin1String(row.sportClass))
            return &row.c;
    return nullptr;
}

// The c of a 2019 key: its own, or for classes 61 to 64 the c of the class whose c they carry.
const float* cOf2019(char kind, const QString& event, char gender, const QString& sportClass)
{
    // A c stored for the class itself wins, so adding a row for one of the classes 61 to 64
    // overrides the shared value.
    if (const float* own = knownC(event, gender, sportClass))
        return own;
    // The letter is carried over so that jumps look up "T43-44" and throws "F43-44".
    const QString letter = sportClass.left(1);
    // A view into sportClass, which outlives it. An empty class gives an empty number, matches
    // none of the cases below and ends in null.
    const QStringView number = QStringView(sportClass).mid(1);
    // Field events have one joint class 43-44, but the sprint rows list T43 and T44 separately, so
    // 62 and 64 map differently by kind.
    const bool field = kind == 'F';
    QString carried;
    if (number == u"61" || number == u"63")
        carried = letter + QStringLiteral("42");
    else if (number == u"62")
        carried = letter + (field ? QStringLiteral("43-44") : QStringLiteral("43"));
    else if (number == u"64")
        carried = letter + (field ? QStringLiteral("43-44") : QStringLiteral("44"));
    // Women's long jump T64 has no c of its own, becomes T43-44 and gets 1.282307. The lookup goes
    // through knownC, not back into this function, so a class is carried over at most once.
    return carried.isEmpty() ? nullptr : knownC(event, gender, carried);
}

// The 2019 table lookup shared by both age tables, which hold the same rows.
bool lookup2019(const QString& kind, const QString& gender, const QString& event, const QString& sportClass, float& b,
                float& c)
{
    // An unfit kind or gender raises no error here, unlike in fieldCoefficients. The result then
    // rests on the b the caller passed in, so callers must set b to 0 beforehand.
    if ((kind != QLatin1String("F") && kind != QLatin1String("T"))
        || (gender != QLatin1String("F") && gender != QLatin1String("M")))
        return b > 0.1f;
    // The check above has limited both strings to a single known letter, so at(0) exists and the
    // narrowing to char loses nothing.
    const char k = char(kind.at(0).unicode());
    const char g = char(gender.at(0).unicode());
    for (const Rows2019& row : k2019) {
        if (row.kind != k || row.gender != g || event != QLatin1String(row.event) || !listsClass(row.classes, sportClass))
            continue;
        // b and c are written together, and just when c is known. Men's long jump T11 is listed
        // with b = 5.72506 but has no c, so both outputs stay as they came in and the key counts
        // as undefined.
        if (const float* known = cOf2019(k, event, g, sportClass)) {
            b = row.b;
            c = *known;
        }
        // No other row can list this class for the same kind, event and gender, so the search ends
        // even when c was not known.
        break;
    }
    // Each b in the table is above 2, so with b set to 0 by the caller this is true exactly when a
    // row with a known c was found.
    return b > 0.1f;
}

// 2010 and 2012: a, b, c of the item code's event, gender and sport class.
bool fieldCoefficients(std::span<const Coefficients> rows, const QString& item, float& a, float& b, float& c)
{
    // Cleared first so that a failed lookup leaves zeros, and so that the test of a at the end
    // cannot see an old value of the caller.
    a = 0;
    b = 0;
    c = 0;
    const QString sportClass = ZItemClass(item);
    const QString gender = ZItemGender(item);
    ZItemAge(item);  // read for its report of a short code; the age class is not part of the key
    const QString event = ZItemPortion(item, 1) + ZItemName(item);
    if (gender != QLatin1String("F") && gender != QLatin1String("M")) {
        // Reported as an error rather than treated as a missing row, so even the ItemIsDefined
        // queries of 2010 and 2012 raise it. The outputs are still zero at this point.
        ZError(17716, QStringLiteral("Invalid gender:") + gender);
        return false;
    }
    // The gender is known to be "F" or "M" here, so the first character exists and fits a char.
    const char g = char(gender.at(0).unicode());
    for (const Coefficients& row : rows) {
        if (row.gender == g && event == QLatin1String(row.event) && sportClass == QLatin1String(row.sportClass)) {
            a = row.a;
            b = row.b;
            c = row.c;
            break;
        }
    }
    // The smallest a in either table is above 1000, so this tells a matched row from the zero set
    // at the start.
    return a > 0.01f;
}

// Narrows a result to float. Infinity, NaN and values beyond the float range throw
// std::domain_error, because converting an out-of-range value to float is undefined in C++.
float single(Extended value)
{
    if (!std::isfinite(value) || std::fabs(value) > Extended(std::numeric_limits<float>::max()))
        throw std::domain_error("Invalid floating point operation");
    return float(value);
}

// ln(ln(a / p)), defined only for 0 < p < a.
Extended doubleLog(float a, float p)
{
    // Tested before the division so that zero points raise the division message and not the
    // general one below.
    if (p == 0.0f)
        throw std::domain_error("Floating point division by zero");
    const Extended ratio = Extended(a) / Extended(p);
    // Written as a negated comparison so that NaN fails it too. It also stops p >= a, where the
    // inner logarithm would be zero or negative, and negative points, where the ratio is negative.
    if (!(ratio > 1))
        throw std::domain_error("Invalid floating point operation");
    // With a = 1200 and p = 600 the ratio is 2, ln 2 is 0.6931 and its logarithm is -0.3665.
    // Negative results are normal and occur for points above a / e.
    return std::log(std::log(ratio));
}

// The curve of an edition: track events only when the edition scores them.
float razaScore(bool scoresTrack, const QString& item, bool direction, float value, float a, float b, float c)
{
    // Picks the form of the curve from the item code itself. For 2019 it has to agree with the
    // kind used in the table lookup, because field and track values of c are on different scales.
    const bool field = ZItemIsField(item);
    if (!field && !scoresTrack)
        return 0.0f;
    // True turns a mark into points, false turns points back into a mark; value holds whichever is
    // the input.
    if (direction) {
        // Track events divide by the value, so zero has no result. A field mark of 0 is a valid
        // input and gives a score close to zero.
        if (!field && value == 0.0f)
            throw std::domain_error("Floating point division by zero");
        // A field score rises with the mark, a track score rises as the value falls. Men's 100 T11
        // at 11.0: 11.014901 - 140.1128 / 11 = -1.7226, which the next step turns into about 1004
        // points. The cast to Extended keeps the arithmetic in long double until the end.
        const Extended inner = field ? Extended(b) - Extended(c) * value : Extended(b) - Extended(c) / value;
        // Men's shot F32 of 2012 at 8.0: inner = 2.20702 - 0.425 * 8 = -1.19298, exp gives 0.3033,
        // and 1091.3783 * exp(-0.3033) is about 806 points. A NaN mark passes through both
        // exponentials and is rejected by single.
        return single(Extended(a) * std::exp(-std::exp(inner)));
    }
    // Solves the same curve for the mark: ln(ln(a / points)) equals b - c * mark in field events
    // and b - c / mark in track events. Points outside the open range from 0 to a throw in
    // doubleLog.
    const Extended denominator = Extended(b) - doubleLog(a, value);
    if (field)
        return single(denominator / Extended(c));
    // Reached when the points equal a * exp(-exp(b)), the level the track curve nears as the value
    // grows without bound. The field branch needs no such test, as it divides by c.
    if (denominator == 0)
        throw std::domain_error("Floating point division by zero");
    // For 600 points in men's 100 T11 the denominator is 11.0149 + 0.3665 = 11.3814, and 140.1128
    // / 11.3814 gives about 12.31.
    return single(Extended(c) / denominator);
}

}  // namespace

// On false a, b and c are all zero. The event, gender and sport class decide the row; the age
// class has no influence on the result.
bool Plimo2010Coefficients(const QString& item, float& a, float& b, float& c)
{
    return fieldCoefficients(k2010, item, a, b, c);
}

// The locals need no initial values, since fieldCoefficients writes all three before it reads
// them.
bool Plimo2010ItemIsDefined(const QString& item)
{
    float a, b, c;
    return Plimo2010Coefficients(item, a, b, c);
}

// An undefined item returns 0 without an exception, so ask Plimo2010ItemIsDefined where that must
// be told apart from a low score. For a defined item, std::domain_error from the curve passes
// through to the caller.
float Plimo2010Score(const QString& item, bool direction, float value)
{
    float a, b, c;
    if (!Plimo2010Coefficients(item, a, b, c))
        return 0.0f;
    return razaScore(false, item, direction, value, a, b, c);
}

// Same lookup as 2010 over another set of keys: men's long jump F42 is found just here, women's
// long jump F46 just in 2010.
bool Plimo2012Coefficients(const QString& item, float& a, float& b, float& c)
{
    return fieldCoefficients(k2012, item, a, b, c);
}

bool Plimo2012ItemIsDefined(const QString& item)
{
    float a, b, c;
    return Plimo2012Coefficients(item, a, b, c);
}

// Works as Plimo2010Score does, including the 0 for an undefined item, but equal marks may score
// differently because a, b and c come from the 2012 rows.
float Plimo2012Score(const QString& item, bool direction, float value)
{
    float a, b, c;
    if (!Plimo2012Coefficients(item, a, b, c))
        return 0.0f;
    return razaScore(false, item, direction, value, a, b, c);
}

// b and c are inputs as well as outputs: a failed lookup leaves them untouched and judges the b
// passed in. Set both to 0 before calling, as Plimo2019Coefficients does.
bool Plimo2019CoefficientsAge20(const QString& kind, const QString& gender, const QString& event,
                                const QString& sportClass, float& b, float& c)
{
    return lookup2019(kind, gender, event, sportClass, b, c);
}

// The requirement to clear b and c first applies here as well. A change to the shared rows affects
// both ages.
bool Plimo2019CoefficientsAge25(const QString& kind, const QString& gender, const QString& event,
                                const QString& sportClass, float& b, float& c)
{
    return lookup2019(kind, gender, event, sportClass, b, c);
}

bool Plimo2019Coefficients(const QString& item, float& a, float& b, float& c)
{
    // a stays 1200 even when the lookup fails, so here the return value and not a tells whether
    // the item is defined.
    a = 1200;
    // This zero is what lets lookup2019 report a missing key as false.
    b = 0;
    c = 0;
    // Must come out as "F" or "T"; other text makes the lookup fail without an error.
    const QString kind = ZItemPortion(item, 5);
    const QString gender = ZItemGender(item);
    const QString age = ZItemAge(item);
    // The group comes from ZItemGroup here, while the 2010 and 2012 lookup takes it from
    // ZItemPortion. The result has to match the ten-character event names of the tables.
    const QString event = ZItemGroup(item) + ZItemName(item);
    const QString sportClass = ZItemClass(item);
    // The age picks the lookup but not different numbers. An age other than "20" and "25" leaves
    // the item undefined.
    if (age == QLatin1String("20"))
        return Plimo2019CoefficientsAge20(kind, gender, event, sportClass, b, c);
    if (age == QLatin1String("25"))
        return Plimo2019CoefficientsAge25(kind, gender, event, sportClass, b, c);
    return false;
}

// False covers both a class that no row lists and a listed class whose c is unknown, so a key
// present in k2019 is not necessarily scored.
bool Plimo2019ItemIsDefined(const QString& item)
{
    float a, b, c;
    return Plimo2019Coefficients(item, a, b, c);
}

float Plimo2019Score(const QString& item, bool direction, float value)
{
    float a, b, c;
    if (!Plimo2019Coefficients(item, a, b, c))
        return 0.0f;
    // This edition passes true, so track items reach the c / value form of the curve instead of
    // returning 0.
    return razaScore(true, item, direction, value, a, b, c);
}

// Measures how much of the 2019 table can be scored. Each class of each row is one key; the ages
// 20 and 25 share the rows and are not counted separately.
TPlimo2019TableCounts Plimo2019TableCounts()
{
    TPlimo2019TableCounts counts{0, 0};
    for (const Rows2019& row : k2019) {
        const QStringList classes = QString::fromLatin1(row.classes).split(QLatin1Char(' '));
        for (const QString& sportClass : classes) {
            ++counts.keys;
            // Uses the same search as the lookup, so a c carried over from another class counts
            // too. With the present rows withC is 16: the 14 stored values plus women's long jump
            // T62 and T64, which take theirs from T43-44.
            if (cOf2019(row.kind, QLatin1String(row.event), row.gender, sportClass))
                ++counts.withC;
        }
    }
    return counts;
}

// Connects the functions of the three editions to the scoring core. Each block fills its own set
// of operations and hands it over under the library's identifier, so a new edition needs a block
// of its own.
void ZRegisterPlimo()
{
    TScoreSetLibraryOps plimo2010;
    plimo2010.itemIsDefined = Plimo2010ItemIsDefined;
    plimo2010.score = Plimo2010Score;
    // Plimo2010ItemSpec returns nothing, while this operation has to say whether a weight was
    // found. The wrapper derives that from the text left in spec; the 2012 and 2019 functions
    // already return bool and are assigned directly.
    plimo2010.itemSpec = [](const QString& item, QString& spec) {
        Plimo2010ItemSpec(item, spec);
        return !spec.isEmpty();
    };
    // The operations are moved out, so plimo2010 must not be used after this call. The same holds
    // for the two blocks below.
    ZRegisterScoreSetLibrary(TScoreSetLibrary::Plimo2010, std::move(plimo2010));

    TScoreSetLibraryOps plimo2012;
    plimo2012.itemIsDefined = Plimo2012ItemIsDefined;
    plimo2012.score = Plimo2012Score;
    plimo2012.itemSpec = Plimo2012ItemSpec;
    ZRegisterScoreSetLibrary(TScoreSetLibrary::Plimo2012, std::move(plimo2012));

    TScoreSetLibraryOps plimo2019;
    plimo2019.itemIsDefined = Plimo2019ItemIsDefined;
    plimo2019.score = Plimo2019Score;
    plimo2019.itemSpec = Plimo2019ItemSpec;
    ZRegisterScoreSetLibrary(TScoreSetLibrary::Plimo2019, std::move(plimo2019));

    // Called from here so that one call to ZRegisterPlimo also covers the implement texts of sets
    // 17 and 28.
    ZRegisterDsbItemSpecs();
}

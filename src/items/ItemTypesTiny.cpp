// Tiny item names without blanks for labels and suggested file names.
#include "items/ItemTypesTiny.h"

#include "frame/ZDelimStr.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "items/ItemTypes.h"

#include <QStringList>

namespace {

const QString SC = QStringLiteral(";");

// Both word tables below fill this struct by position, so a new field needs its word at the same
// place in each. Every member is a plain text pointer, so two swapped words still compile, and a
// word left out at the end leaves a null pointer.
struct Words {
    const char* longJump;
    const char* highJump;
    const char* tripleJump;
    const char* poleVault;
    const char* shot;
    const char* discus;
    const char* hammer;
    const char* javelin;
    const char* weight;
    const char* cricketBall;
    const char* turboJavelin;
    const char* club;
    const char* softball;
    const char* frisbee;
    const char* mile;
    const char* relay;
    const char* shuttleRelay;
    const char* hurdles;
    const char* steeplechase;
    const char* walk;
    const char* road;
    const char* scooter;
    const char* freestyle;
    const char* breaststroke;
    const char* backstroke;
    const char* butterfly;
    const char* individualMedley;
    const char* freestyleRelay;
    const char* medleyRelay;
};

// The English list borrows the short forms of the Afrikaans one for the minor throws and the shuttle relay,
// so that those items get a tiny name instead of "??" and their code.
const Words kEnglish = {"LJ",   "HJ",    "TJ",    "PV",   "SP",   "DT",   "HT",   "JT",   "Weght", "CricB",
                        "TurbJl", "Club", "SoftB", "Frisb", "Mile", "R",    "Shtl", "H",    "SC",    "W",
                        "Road", "Sco",   "Fre",   "Brst", "Back", "But",  "IMed", "FreR", "MedR"};
// The swimming freestyle and freestyle relay share one word here, so only the distance tells them
// apart: "25mVry" against "4X25mVry".
const Words kAfrikaans = {"VS",   "HS",   "DS",    "PS",   "GS",   "DG",  "HG",     "SG",     "Weght", "CricB",
                          "TurbJl", "Club", "SoftB", "Frisb", "Mile", "R",   "Shtl",   "H",      "Hin",   "Stap",
                          "Pad",  "Sco",  "Vry",   "Bor",  "Rug",  "Vln", "IMed",   "Vry",    "MedRel"};

// Each element followed by a blank and the word.
QString withWord(const QStringList& elements, const char* word)
{
    // The blank keeps the untouched list readable for direct callers of _ItemSubTypesTiny;
    // ZItemTinyName takes it out again, so "1000m SC" ends as "1000mSC".
    QStringList result;
    for (const QString& e : elements)
        result << e + QLatin1Char(' ') + QLatin1String(word);
    return result.join(SC);
}

// Skips the first ten "REL" names, the counted relays for which _ItemSubTypesTiny writes its own
// ten texts, and hands back the medley names after them. The ten here, those ten texts and the
// order used by ZItemSubTypes have to change together, or the medley names slide onto the wrong
// codes.
QStringList medleyRelayNames()
{
    QString codes;
    QString names;
    ZItemSubTypes(QStringLiteral("REL"), codes, names);
    return names.split(SC).mid(10);
}

}  // namespace

// The two results are parallel lists: the tiny name at one position belongs to the name code at
// the same position, and ZItemTinyName translates by that pairing. A branch either writes both
// lists itself or takes the codes from ZItemSubTypes and writes only the names. An entry added,
// dropped or moved in one list must be matched in the other.
void _ItemSubTypesTiny(const QString& group, bool afrikaans, QString& nameCodes, QString& tinyNames)
{
    const Words& w = afrikaans ? kAfrikaans : kEnglish;
    const QString mile = QLatin1String(w.mile);
    nameCodes.clear();
    tinyNames.clear();
    auto fill = [&](const QString& c, const QString& n) {
        nameCodes = c;
        tinyNames = n;
    };
    QString displayNames;
    if (group == QLatin1String("SHD")) {
        fill(QStringLiteral("_____50;_____55;_____60;_____70;_____80;____100;____150;____200;____300;____400"),
             QStringLiteral("50m;55m;60m;70m;80m;100m;150m;200m;300m;400m"));
    } else if (group == QLatin1String("LOD")) {
        // The yard distances get mile names by position: the fourth code "____880" pairs with
        // "HalfMile", the eighth "___1760" with "Mile" and the eleventh "___3520" with "2 Mile".
        // Both lists hold 13 entries.
        fill(QStringLiteral("____500;____600;____800;____880;___1000;___1200;___1500;___1760;___2000;___3000;"
                            "___3520;___5000;__10000"),
             QStringLiteral("500m;600m;800m;Half") + mile + QStringLiteral(";1000m;1200m;1500m;") + mile
                 + QStringLiteral(";") + QStringLiteral("2000m;3000m;2 ") + mile + QStringLiteral(";5000m;10000m"));
    } else if (group == QLatin1String("RDR")) {
        // The codes come from ZItemSubTypes but the 13 names are written here, so they must follow
        // its order. The two marathon names stand between the withWord pieces because they take no
        // road word.
        ZItemSubTypes(group, nameCodes, displayNames);
        const char* road = w.road;
        tinyNames = withWord({"3km", "4km", "5km", "6km", "10km", "15km", "10mile", "20km"}, road)
                    + QStringLiteral(";Half Marathon;") + withWord({"25km", "30km"}, road)
                    + QStringLiteral(";Marathon;") + withWord({"100km"}, road);
    } else if (group == QLatin1String("STP")) {
        fill(QStringLiteral("___1000;___1500;___2000;___3000"),
             withWord({"1000m", "1500m", "2000m", "3000m"}, w.steeplechase));
    } else if (group == QLatin1String("HDL")) {
        // These 13 names depend on the order in which ZItemSubTypes lists the hurdles codes.
        ZItemSubTypes(group, nameCodes, displayNames);
        tinyNames = withWord({"50m", "55m", "60m", "70m", "75m", "80m", "90m", "100m", "110m", "150m", "200m", "300m",
                              "400m"},
                             w.hurdles);
    } else if (group == QLatin1String("JMP")) {
        fill(QStringLiteral("High___;Pole___;Long___;Tripple"),
             QStringList{w.highJump, w.poleVault, w.longJump, w.tripleJump}.join(SC));
    } else if (group == QLatin1String("THR")) {
        // The ten throw words are listed in the order of the codes from ZItemSubTypes, which is
        // also their order in Words.
        ZItemSubTypes(group, nameCodes, displayNames);
        tinyNames = QStringList{w.shot,         w.discus, w.hammer,   w.javelin, w.weight,
                                w.cricketBall, w.turboJavelin, w.club, w.softball, w.frisbee}
                        .join(SC);
    } else if (group == QLatin1String("NTH")) {
        // The display names go straight into tinyNames, so this group reads the same whichever
        // language is asked for.
        ZItemSubTypes(group, nameCodes, tinyNames);
    } else if (group == QLatin1String("REL")) {
        // Ten counted relays come first and the medley names follow, the same split that
        // medleyRelayNames makes. The medley part is not translated for Afrikaans.
        ZItemSubTypes(group, nameCodes, displayNames);
        tinyNames = withWord({"4x50m", "4x80m", "4x100m", "4x200m", "4x400m", "4x600m", "4x800m", "4x1500m", "10x100m",
                              "4x1Mile"},
                             w.relay)
                    + SC + medleyRelayNames().join(SC);
    } else if (group == QLatin1String("SRL")) {
        fill(QStringLiteral("4X50___;4X60___;4X80___;4X100__"),
             withWord({"4X50m", "4X60m", "4X80m", "4X100m"}, w.shuttleRelay));
    } else if (group == QLatin1String("WLK")) {
        fill(QStringLiteral("___1000;___1500;___3000;___5000;__10000;__20000;__30000;__35000;__50000"),
             withWord({"1000m", "1500m", "3km", "5km", "10km", "20km", "30km", "35km", "50km"}, w.walk));
    } else if (group == QLatin1String("SCT")) {
        fill(QStringLiteral("____100;____200;____400;____800"),
             withWord({"100m", "200m", "400m", "800m"}, w.scooter));
    } else if (group == QLatin1String("SLM")) {
        fill(QStringLiteral("Slalom_"), QStringLiteral("Slalom"));
    } else if (QStringList{"FRE", "BRE", "BCK", "BFL"}.contains(group)) {
        // The enclosing test admits just four groups, so the last arm can only be "BFL". A fifth
        // group added to that test would silently get the butterfly word.
        const char* word = group == QLatin1String("FRE")   ? w.freestyle
                           : group == QLatin1String("BRE") ? w.breaststroke
                           : group == QLatin1String("BCK") ? w.backstroke
                                                           : w.butterfly;
        fill(QStringLiteral("_____25;_____50;_____75;____100;____200;____400;____800;___1200;___1500"),
             withWord({"25m", "50m", "75m", "100m", "200m", "400m", "800m", "1200m", "1500m"}, word));
    } else if (QStringList{"I_M", "F_R", "M_R"}.contains(group)) {
        const char* word = group == QLatin1String("I_M")   ? w.individualMedley
                           : group == QLatin1String("F_R") ? w.freestyleRelay
                                                           : w.medleyRelay;
        fill(QStringLiteral("4X25___;4X50___;4X75___;4X100__;4X200__"),
             withWord({"4X25m", "4X50m", "4X75m", "4X100m", "4X200m"}, word));
    } else if (group == QLatin1String("XCN")) {
        fill(QStringLiteral("X_Cntry"), QStringLiteral("XCountry"));
    } else if (group == QLatin1String("BIA")) {
        fill(QStringLiteral("Biathle"), QStringLiteral("Biathle"));
    } else {
        // Both lists were cleared at the start and stay empty here, so the caller never sees the
        // names of an earlier group.
        ZError(563465, QStringLiteral("Invalid ItemGroup for _ItemSubTypesTiny: ") + group);
    }
}

QString ZItemTinyName(const QString& code, bool afrikaans)
{
    QString codes;
    QString names;
    _ItemSubTypesTiny(ZItemGroup(code), afrikaans, codes, names);
    // The seven-character name is looked up in the codes and exchanged for the name at the same
    // position: "JMPLong___M19" has the name "Long___", third in the list, which gives "LJ".
    QString result = ZDelimTranslate(ZItemName(code), codes, names, SC);
    const QString itemClass = ZItemClass(code);
    if (!itemClass.isEmpty())
        result += QStringLiteral(" (") + itemClass + QLatin1Char(')');
    if (result.isEmpty())
        result = QStringLiteral("?? ") + code;
    result.remove(QLatin1Char(' '));
    return result;
}

// Counts from zero, so 10 is the eleventh character: "JMPLong___M19" gives "M19". A shorter code
// gives whatever is left, possibly nothing, without the errors of ZItemGender and ZItemAge.
QString ZItemGenderAgePart(const QString& code) { return code.mid(10, 3); }

QString ZItemTinyNameGenderAge(const QString& code, bool afrikaans)
{
    QString tiny = ZItemTinyName(code, afrikaans);
    // Commas come from medley relay names that list their legs. A comma in another item is
    // reported, but it is replaced all the same: "100,200" becomes "100-200".
    if (tiny.contains(QLatin1Char(','))) {
        if (!ZItemIsRelay(code))
            ZError(519345, QStringLiteral("Only relays were expected to have commas in the tiny name: ") + tiny);
        tiny.replace(QLatin1Char(','), QLatin1Char('-'));
    }
    // The tiny name has already lost its blanks, so this one marks where gender and age begin, as
    // in "LJ M19".
    return tiny + QLatin1Char(' ') + ZItemGenderAgePart(code);
}

QString ZSeqHeatText(int sequence, int heat)
{
    QString result = QString::number(sequence);
    if (heat != 0)
        result += QLatin1Char('.') + QString::number(heat);
    return result;
}

QString ZSeqHeatItemText(int sequence, int heat, const QString& code, const QString& suffix)
{
    // The suffix is joined on directly, so the caller has to include any separator it wants.
    return ZSeqHeatText(sequence, heat) + QLatin1Char(' ') + ZItemTinyNameGenderAge(code, false) + suffix;
}

// Item codes: portions, vocabulary, distances, relays, sort codes, display names and wind rules.
#include "items/ItemTypes.h"

#include "frame/ZAppGlobals.h"
#include "frame/ZDelimStr.h"
#include "frame/ZGeneral.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <exception>

namespace {
// Reads and builds item codes, which are fixed-position texts: characters 1-3 hold the group, 4-10
// the name, 11 the gender, 12-13 the age and the rest the class. ZItemPortion cuts them, though a
// few routines index the text directly. Group and name vocabularies are parallel lists joined with
// ";" and matched by position, and the running program decides which group list applies. Distances
// are worked out from the name, and the track wind rule builds on them. The lists are constants,
// so the calls need no set order.
const QString SC = QStringLiteral(";");

// A 1-based substring that stops quietly at the end of the text.
QString mid(const QString& text, int position, int length = -1)
{
    if (position - 1 >= text.size())
        return {};
    return text.mid(position - 1, length);
}

struct Medley {
    const char* code;
    const char* title;
    // Leg lengths, with "2x100" standing for two legs of 100; ZRelayShortName shows this text as
    // it is.
    const char* legs;
    // The sum of the legs, kept by hand: "800,2x400,800" makes 800 + 800 + 800 = 2400. Change it
    // together with legs.
    int distance;
};

// The eight medley relays; every routine that asks about medley relays reads this whole table.
const Medley kMedleys[] = {
    {"4_3_2_1", "1234 Swedish", "100,200,300,400", 1000},
    {"842_2X1", "84211 Medley", "800,400,200,2x100", 1600},
    {"84224X1", "84221111 Medley", "800,400,2x200,4x100", 2000},
    {"42X24X1", "4221111 Medley", "400,2x200,4x100", 1200},
    {"8_4_2X2", "8422 Medley", "800,400,2x200", 1600},
    {"84224__", "84224 Medley", "800,400,2x200,400", 2000},
    {"82X48_M", "8448 Varsity Medley", "800,2x400,800", 2400},
    {"2X84_12", "884+1200 Medley", "400,2x800,1200", 3200},
};

// The pointer leads into the constant table, so it stays valid and must not be freed; nullptr
// means the name is no medley relay.
const Medley* findMedley(const QString& name)
{
    for (const Medley& m : kMedleys)
        if (name == QLatin1String(m.code))
            return &m;
    return nullptr;
}

// Codes and titles are both built in table order, so the nth code here belongs to the nth title of
// medleyRelayTitles.
QString medleyCodes()
{
    QStringList list;
    for (const Medley& m : kMedleys)
        list << QLatin1String(m.code);
    return list.join(SC);
}

QString medleyRelayTitles()
{
    QStringList list;
    for (const Medley& m : kMedleys)
        list << QLatin1String(m.title) + QStringLiteral(" Relay");
    return list.join(SC);
}

// The place in this list sets the first letter of ZItemOrderCode, and the two name lists below
// pair with it by position. Inserting or moving a code shifts sort letters and needs the same
// change in both name lists.
const QString kGroupCodes = QStringLiteral("SHD;LOD;RDR;STP;HDL;JMP;THR;NTH;REL;SRL;WLK;XCN;BIA;KBK;PRM");
const QString kGroupNames = QStringLiteral("Short Distance;Long Distance;Road Race;Steeple Chase;")
                            + QStringLiteral("Hurdles;Jump;Throw;Nathlon;Relay;Shuttle Relay;Walk;CrossCountry;Biathle;"
                                             "KickBike;Pram");
const QString kGroupNamesAfr = QStringLiteral("Kort Afstand;Lang Afstand;Pad wedlope;Hindernis;Hekkies;")
                               + QStringLiteral("Spronge;Gooie;Nathlon;Aflos;Shuttle Aflos;Stap;Landloop;Biathle;"
                                                "SkopFiets;StootWa");
const QString kMarbletsCodes = QStringLiteral("FRE;BRE;BCK;BFL;I_M;KBD;F_R;R_R;K_R;U_R;M_R;RLD");
const QString kMarbletsNames = QStringLiteral("Freestyle;Breaststroke;Backstroke;Butterfly;Individual Medley;Kickboard;"
                                              "Freestyle Relay;Breaststroke Relay;Backstroke Relay;Butterfly Relay;"
                                              "Medley Relay;Ladder Relay");
const QString kMarbletsNamesAfr = QStringLiteral("Vryslag;Borsslag;Rugslag;Vlinderslag;Individuele Medley;Skopbord;"
                                                 "Vryslag Aflos;Borsslag Aflos;Rugslag Aflos;Vlinderslag Aflos;"
                                                 "Medley Aflos;Leer Aflos");

QString groupCodes()
{
    if (ZIsMarbletsApp())
        return kMarbletsCodes;
    // The two extra groups go in front, so SHD moves from place 1 to place 3, and the names in
    // ZItemGroups must get the same prefix.
    if (ZIsPlimoApp())
        return QStringLiteral("SCT;SLM;") + kGroupCodes;
    return kGroupCodes;
}

// The name codes and display names of the groups of every program.
bool subTypes(const QString& group, QString& codes, QString& names)
{
    // Returns true so that a branch can fill both lists and report a known group in one statement.
    // An unknown group leaves the outputs as they were, which is why ZItemSubTypes clears them
    // first.
    auto fill = [&](const QString& c, const QString& n) {
        codes = c;
        names = n;
        return true;
    };
    // Distance codes are padded on the left with "_" to seven characters, the width of the name
    // portion; ZItemDistance strips the padding to get the number. Their order gives the second
    // letter of ZItemOrderCode.
    if (group == QLatin1String("SHD"))
        return fill(QStringLiteral("_____25;_____50;_____55;_____60;_____70;_____80;____100;____110;____150;____200;"
                                   "____300;____400"),
                    QStringLiteral("25m;50m;55m;60m;70m;80m;100m;110m;150m;200m;300m;400m"));
    // The mile events are coded in yards, at 1760 to the mile: 880 is the half mile, 3520 two
    // miles and 17600 ten. The distance read from such a code is thus in yards too.
    if (group == QLatin1String("LOD"))
        return fill(QStringLiteral("____500;____600;____800;____880;___1000;___1200;___1500;___1760;___2000;___3000;"
                                   "___3520;___5000;__10000;__17600;__20000;__30000;_100000"),
                    QStringLiteral("500m;600m;800m;Half Mile;1000m;1200m;1500m;Mile;2000m;3000m;2 Mile;5000m;10000m;"
                                   "10 Mile;20000m;30000m;100000m"));
    if (group == QLatin1String("WLK"))
        return fill(QStringLiteral("____400;____800;___1000;___1500;___3000;___5000;__10000;__15000;__20000;__30000;"
                                   "__35000;__50000"),
                    QStringLiteral("400m Walk;800m Walk;1000m Walk;1500m Walk;3000m Walk;5000m Walk;10km Walk;"
                                   "15km Walk;20km Walk;30km Walk;35km Walk;50km Walk"));
    if (group == QLatin1String("RDR"))
        return fill(QStringLiteral("___3000;___4000;___5000;___6000;__10000;__15000;__17600;__20000;__21100;__25000;"
                                   "__30000;__42200;_100000"),
                    QStringLiteral("3km RoadRace;4km RoadRace;5km RoadRace;6km RoadRace;10km RoadRace;15km RoadRace;"
                                   "10mile RoadRace;20km RoadRace;Half Marathon;25km RoadRace;30km RoadRace;Marathon;"
                                   "100km RoadRace"));
    if (group == QLatin1String("RDW"))
        return fill(QStringLiteral("___3000;___5000;__10000;__15000;__20000;__30000;__35000;__50000"),
                    QStringLiteral("3km RoadRace;5km RoadRace;10km RoadRace;15km RoadRace;20km RoadRace;30km RoadRace;"
                                   "35km RoadRace;50km RoadRace"));
    if (group == QLatin1String("STP"))
        return fill(QStringLiteral("___1000;___1500;___2000;___3000"),
                    QStringLiteral("1000m SteepleChase;1500m SteepleChase;2000m SteepleChase;3000m SteepleChase"));
    if (group == QLatin1String("HDL"))
        return fill(QStringLiteral("_____50;_____55;_____60;_____70;_____75;_____80;_____90;____100;____110;____150;"
                                   "____200;____300;____400"),
                    QStringLiteral("50m Hurdles;55m Hurdles;60m Hurdles;70m Hurdles;75m Hurdles;80m Hurdles;"
                                   "90m Hurdles;100m Hurdles;110m Hurdles;150m Hurdles;200m Hurdles;300m Hurdles;"
                                   "400m Hurdles"));
    if (group == QLatin1String("JMP"))
        return fill(QStringLiteral("High___;Pole___;Long___;Tripple"),
                    QStringLiteral("HighJump;Polevault;LongJump;TripleJump"));
    if (group == QLatin1String("THR"))
        return fill(QStringLiteral("Shotput;Discus_;Hammer_;Javelin;Weight_;CricBal;TrbJavl;Club___;Softbal;Frisbee"),
                    QStringLiteral("Shotput;Discus;Hammer;Javelin;Weight;CricketBall;TurboJavelin;Club;Softball;"
                                   "Frisbee"));
    // Codes run from "______2" to "_____20", nineteen in all, one for each name listed below; a
    // change of the loop's end needs a matching name.
    if (group == QLatin1String("NTH")) {
        QStringList c;
        for (int n = 2; n <= 20; ++n)
            c << ZPadLeft(QString::number(n), 7, QStringLiteral("_"));
        return fill(c.join(SC), QStringLiteral("Biathlon;Triathlon;Quatrathlon;Pentathlon;Hexathlon;Heptathlon;"
                                               "Octathlon;Nonathlon;Decathlon;11-athlon;12-athlon;13-athlon;14-athlon;"
                                               "15-athlon;16-athlon;17-athlon;18-athlon;19-athlon;20-athlon"));
    }
    // The ten even relays come first and the medley relays follow from the table, in both lists,
    // so a new medley goes at the end of kMedleys to keep existing sort letters.
    if (group == QLatin1String("REL"))
        return fill(QStringLiteral("4X50___;4X80___;4X100__;4X200__;4X400__;4X600__;4X800__;4X1500_;10X100_;4X1MILE;")
                        + medleyCodes(),
                    QStringLiteral("4x50m Relay;4x80m Relay;4x100m Relay;4x200m Relay;4x400m Relay;4x600m Relay;"
                                   "4x800m Relay;4x1500m Relay;10x100m Relay;4x1Mile Relay;")
                        + medleyRelayTitles());
    if (group == QLatin1String("SRL"))
        return fill(QStringLiteral("4X50___;4X60___;4X80___;4X100__;5X50___;5X60___;5X80___;5X100__"),
                    QStringLiteral("4x50m Shuttle Relay;4x60m Shuttle Relay;4x80m Shuttle Relay;4x100m Shuttle Relay;"
                                   "5x50m Shuttle Relay;5x60m Shuttle Relay;5x80m Shuttle Relay;5x100m Shuttle Relay"));
    if (group == QLatin1String("SCT"))
        return fill(QStringLiteral("____100;____200;____400;____800"),
                    QStringLiteral("100m Scooter;200m Scooter;400m Scooter;800m Scooter"));
    if (group == QLatin1String("SLM"))
        return fill(QStringLiteral("Slalom_"), QStringLiteral("Slalom"));
    if (group == QLatin1String("KBK"))
        return fill(QStringLiteral("_____60"), QStringLiteral("60m KickBike"));
    if (group == QLatin1String("PRM"))
        return fill(QStringLiteral("_____60"), QStringLiteral("60m Pram"));
    // The words stand in the same order as these group codes, because the group's index picks the
    // word. BRE with 50 gives "_____50" and "50m Breaststroke".
    const QStringList strokeGroups{"FRE", "BRE", "BCK", "BFL"};
    if (strokeGroups.contains(group)) {
        const QStringList words{"Freestyle", "Breaststroke", "Backstroke", "Butterfly"};
        const QString word = words.at(strokeGroups.indexOf(group));
        const QStringList distances{"25", "50", "75", "100", "200", "400", "800", "1200", "1500"};
        QStringList c, n;
        for (const QString& d : distances) {
            c << ZPadLeft(d, 7, QStringLiteral("_"));
            n << d + QStringLiteral("m ") + word;
        }
        return fill(c.join(SC), n.join(SC));
    }
    const QString relayCodes = QStringLiteral("4X25___;4X50___;4X75___;4X100__;4X200__");
    if (group == QLatin1String("I_M"))
        return fill(relayCodes, QStringLiteral("4X25 IndMed;4X50 IndMed;4X75 IndMed;4X100 IndMed;4X200 IndMed"));
    if (group == QLatin1String("KBD"))
        return fill(QStringLiteral("_____25;_____50;_____75;____100;____200"),
                    QStringLiteral("25m KickBoard;50m KickBoard;75m KickBoard;100m KickBoard;200m KickBoard"));
    const QStringList relayGroups{"F_R", "R_R", "K_R", "U_R", "M_R", "RLD"};
    if (relayGroups.contains(group)) {
        const QStringList words{"FreestRel", "BreastRel", "BackRel", "ButrflyRel", "MedRel", "LadderRel"};
        const QString word = words.at(relayGroups.indexOf(group));
        QStringList n;
        for (const char* d : {"4X25m", "4X50m", "4X75m", "4X100m", "4X200m"})
            n << QLatin1String(d) + QLatin1Char(' ') + word;
        return fill(relayCodes, n.join(SC));
    }
    if (group == QLatin1String("XCN"))
        return fill(QStringLiteral("X_Cntry;___1000;___1500;___2000;___2500;___3000;___4000;___6000;___8000;__10000"),
                    QStringLiteral("CrossCountry;1km XCtry;1.5km XCtry;2km XCtry;2.5km XCtry;3km XCtry;4km XCtry;"
                                   "6km XCtry;8km XCtry;10km XCtry"));
    if (group == QLatin1String("BIA"))
        return fill(QStringLiteral("Biathle"), QStringLiteral("Biathle"));
    return false;
}

// A plain count of decimal digits that is above zero.
bool positiveDigits(const QString& text, int& value)
{
    value = 0;
    if (!ZIsDigits(text))
        return false;
    bool ok = false;
    // The digit test alone does not rule out a number too large for int; ok is then false and the
    // text is refused.
    const int v = text.toInt(&ok);
    if (!ok || v <= 0)
        return false;
    value = v;
    return true;
}

QString replaceFirst(const QString& text, const QString& sought, const QString& replacement)
{
    const qsizetype at = text.indexOf(sought);
    if (at < 0)
        return text;
    QString result = text;
    result.replace(at, sought.size(), replacement);
    return result;
}

}  // namespace

// Portion numbers follow the layout only in part: 3 is the age at characters 12-13 and 4 the
// gender at character 11. In "SHD____100M09" portions 1 to 4 are SHD, ____100, 09 and M. Short
// codes give empty or cut portions without a message; the length checks are in ZItemGender and
// ZItemAge.
QString ZItemPortion(const QString& code, int portion)
{
    switch (portion) {
    case 1:
        return mid(code, 1, 3);
    case 2:
        return mid(code, 4, 7);
    case 3:
        return mid(code, 12, 2);
    case 4:
        return mid(code, 11, 1);
    case 5: {
        // A view, not a copy: every score asks whether its item is a field item, several times.
        const QStringView group = QStringView(code).left(3);
        // Jumps, throws and nathlons are field; any other group, even an unknown or empty one,
        // counts as track.
        const bool field = group == QLatin1String("JMP") || group == QLatin1String("THR") || group == QLatin1String("NTH");
        return field ? QStringLiteral("F") : QStringLiteral("T");
    }
    case 6: {
        if (code.trimmed().size() < 14)
            return {};
        QString result = mid(code, 14).trimmed();
        // X, W and Z are markers that do not belong in the returned class, and they go wherever
        // they stand: a tail of "XT11" gives "T11". ZItemIsDisabled and ZItemHasW therefore look
        // at the raw code.
        result.remove(QLatin1Char('X')).remove(QLatin1Char('W')).remove(QLatin1Char('Z'));
        // What is left may be empty, but otherwise has to start with F, T or P. The code is
        // written to return the odd class even after the message.
        if (!result.isEmpty() && !QStringLiteral("FTP").contains(result.at(0)))
            ZError(440202, QStringLiteral("Invalid disability code: ") + code);
        return result;
    }
    default:
        ZError(9260, QStringLiteral("Invalid itemcode portion number:") + code + QStringLiteral(", ")
                         + QString::number(portion));
        return {};
    }
}

QString ZItemGroup(const QString& code) { return ZItemPortion(code, 1); }
QString ZItemName(const QString& code) { return ZItemPortion(code, 2); }
QString ZItemClass(const QString& code) { return ZItemPortion(code, 6); }

QString ZItemGender(const QString& code)
{
    if (code.size() <= 10)
        ZError(483451, QStringLiteral("Itemcode too short"));
    return ZItemPortion(code, 4);
}

QString ZItemAge(const QString& code)
{
    if (code.size() < 13)
        ZError(483452, QStringLiteral("Itemcode too short: ") + code);
    return ZItemPortion(code, 3);
}

// Reads the portions directly, so a code that is too short gives empty or cut outputs with no
// error, unlike ZItemGender and ZItemAge.
void ZItemSplit(const QString& code, QString& group, QString& name, QString& gender, QString& age)
{
    group = ZItemPortion(code, 1);
    name = ZItemPortion(code, 2);
    gender = ZItemPortion(code, 4);
    age = ZItemPortion(code, 3);
}

// Collects the four values and reports what is absent. The checks go on after a failure, so one
// call can give several messages and the values found stay filled. Only an empty code ends it at
// once, with all outputs cleared.
bool ZItemSplitCalc(const QString& code, QString& gender, QString& age, QString& order, QString& itemClass)
{
    gender.clear();
    age.clear();
    order.clear();
    itemClass.clear();
    if (ZIsEmpty(code)) {
        ZError(420989, QStringLiteral("Empty ItemCode"));
        return false;
    }
    bool ok = true;
    gender = ZItemGender(code);
    if (ZIsEmpty(gender)) {
        ZError(343421, QStringLiteral("Gender for ") + code);
        ok = false;
    }
    age = ZItemAge(code);
    if (ZIsEmpty(age)) {
        ZError(343422, QStringLiteral("Age for ") + code);
        ok = false;
    }
    order = ZItemOrderCode(code);
    if (ZIsEmpty(order)) {
        ZDevelopMessage(343423, QStringLiteral("Order for ") + code);
        ok = false;
    }
    itemClass = ZItemClass(code);
    if (ZIsPlimoApp() && ZIsEmpty(itemClass)) {
        ZError(343424, QStringLiteral("Class for ") + code);
        ok = false;
    }
    return ok;
}

// Joins the parts in code order, which is not the order of the arguments. Nothing is padded or
// checked: the group must have 3 characters, the name 7, the gender 1 and the age 2, or later
// portions shift.
QString ZMakeItemCode(const QString& gender, const QString& age, const QString& group, const QString& name,
                      const QString& itemClass)
{
    return group + name + gender + age + itemClass;
}

QString ZItemWithGenderAge(const QString& code, const QString& gender, const QString& age)
{
    // Swaps characters 11-13 and keeps the tail with its markers: "SHD____100M09XT11" with F and
    // 10 becomes "SHD____100F10XT11". The age must already have two characters.
    return code.left(10) + gender + age + mid(code, 14);
}

QString ZItemWithAge(const QString& code, const QString& age)
{
    // Going through a number pads the age, so "9" is stored as "09" and the class stays at
    // character 14.
    return code.left(11) + ZIntToStrZeros(ZStrToInt(age), 2) + mid(code, 14);
}

QString ZItemFieldOrTrack(const QString& code) { return ZItemPortion(code, 5); }
bool ZItemIsField(const QString& code) { return ZItemFieldOrTrack(code) == QLatin1String("F"); }
bool ZItemIsTrack(const QString& code) { return !ZItemIsField(code); }
bool ZItemIsJump(const QString& code) { return ZItemGroup(code) == QLatin1String("JMP"); }
bool ZItemIsThrow(const QString& code) { return ZItemGroup(code) == QLatin1String("THR"); }
bool ZItemIsNAthlon(const QString& code) { return ZItemGroup(code) == QLatin1String("NTH"); }

bool ZItemIsNotNAthlon(bool flag, const QString& code) { return flag && !ZItemIsNAthlon(code); }

bool ZItemIsVerticalJump(const QString& code)
{
    const QString name = ZItemName(code);
    return ZItemIsJump(code) && (name == QLatin1String("High___") || name == QLatin1String("Pole___"));
}

bool ZItemIsPoleVault(const QString& code) { return code.left(10) == QLatin1String("JMPPole___"); }

bool ZItemIsRelay(const QString& code) { return ZIsRelayGroup(ZItemGroup(code)); }

// Which groups count as relays depends on the running program: M_R is one only where
// ZIsMarbletsApp holds, and SRL only where it does not.
bool ZIsRelayGroup(const QString& group)
{
    if (group.size() != 3)
        ZError(17720, QStringLiteral("This function expects a group, 3chars, not: ") + group);
    if (ZIsMarbletsApp()) {
        if (group == QLatin1String("REL")) {
            ZError(247908, QStringLiteral("This is not a Marblets Relay"));
            return true;
        }
        return ZDelimContains(group, QStringLiteral("F_R;R_R;K_R;U_R;M_R;RLD"), SC);
    }
    // The list "REL;SRL" compared element by element without splitting it: every track score asks.
    return group == QLatin1String("REL") || group == QLatin1String("SRL");
}

bool ZItemIsLadderRelay(const QString& code)
{
    // Index 6 is the fourth character of the name. "RLD050X100" passes, while the listed form
    // "RLD4X25___" has its X at index 4 and does not.
    return code.size() >= 10 && ZItemGroup(code) == QLatin1String("RLD") && code.at(6) == QLatin1Char('X');
}

bool ZItemIsMedleyRelay(const QString& code) { return findMedley(ZItemName(code)) != nullptr; }

bool ZItemIsDisabled(const QString& code) { return code.size() > 13 && code.at(13) == QLatin1Char('X'); }
bool ZItemHasW(const QString& code) { return code.size() > 13 && code.at(13) == QLatin1Char('W'); }

// The limit is exclusive: 36 is older, 35 is not.
bool ZItemIsOlderAge(const QString& code)
{
    const QString age = ZItemAge(code);
    if (!ZIsInteger(age))
        ZError(8827, QStringLiteral("Invalid age:") + age);
    if (age == QLatin1String("99"))
        return true;
    // An ordinal text comparison, so a one-digit age such as "4" sorts above "35".
    return QString::compare(age, QStringLiteral("35"), Qt::CaseSensitive) > 0;
}

// Meant for track items, as a field item runs into error 3547. A distance of 0, as cross-country
// gives, also counts as short.
bool ZItemIsShortTrack(const QString& code) { return ZItemDistance(code) < 500; }

// Rejects field items, then treats relays, then groups that are given no distance, and last reads
// the number from the name. "4X100__" gives 4 x 100 = 400 and "____800" gives 800.
int ZItemDistance(const QString& code)
{
    if (ZItemIsField(code)) {
        ZError(3547, QStringLiteral("Not a track event:") + code + CR
                         + QStringLiteral("Only get the distance for items that you know is track items."));
        return 0;
    }
    const QString group = ZItemGroup(code);
    const QString name = ZItemName(code);
    try {
        if (ZIsRelayGroup(group) || group == QLatin1String("I_M")) {
            // Medleys have to be caught before the leg parser: "842_2X1" loses its underscore
            // there and would read as 8422 legs of 1, not as 1600.
            if (ZItemIsMedleyRelay(code) || group == QLatin1String("I_M"))
                return ZMedleyRelayDistance(code);
            // The leg parser refuses "1MILE" because it is not all digits, so the mile relay is
            // counted here, in yards: 4 x 1760 = 7040.
            if (name == QLatin1String("4X1MILE"))
                return 4 * 1760;
            int count = 0;
            int leg = 0;
            if (ZItemRelayLegs(name, count, leg))
                return count * leg;
            ZError(5649, QStringLiteral("Relay could not be translated: ") + code);
            return 0;
        }
        // Names in these groups need not hold a number, as with "X_Cntry", so the whole group
        // gives 0; even "___3000" under XCN is not read.
        if (group == QLatin1String("SLM") || group == QLatin1String("XCN") || group == QLatin1String("BIA"))
            return 0;
        QString digits = name;
        digits.remove(QLatin1Char('_'));
        return ZStrToInt(digits);
    } catch (const std::exception&) {
        ZError(8867, QStringLiteral("Invalid distance for ") + code + QStringLiteral(": ") + name);
        return 0;
    }
}

bool ZItemRelayLegs(const QString& name, int& legCount, int& legDistance)
{
    legCount = 0;
    legDistance = 0;
    // Underscores go first, so "4X1500_" splits at the X into 4 and 1500. Both outputs stay 0
    // unless both halves are positive numbers.
    QString text = name;
    text.remove(QLatin1Char('_'));
    const qsizetype x = text.indexOf(QLatin1Char('X'));
    if (x < 0)
        return false;
    QString count = text.left(x);
    const QString distance = text.mid(x + 1);
    // A leading M is dropped before the count is read: "M4X50__" gives 4 and 50.
    if (count.startsWith(QLatin1Char('M')))
        count.remove(0, 1);
    int c = 0;
    int d = 0;
    if (!positiveDigits(count, c) || !positiveDigits(distance, d))
        return false;
    legCount = c;
    legDistance = d;
    return true;
}

int ZRelayLegsDistance(const QString& name)
{
    int count = 0;
    int leg = 0;
    // The result is not tested because a failure leaves both numbers 0, and the product is then 0
    // as well.
    ZItemRelayLegs(name, count, leg);
    return count * leg;
}

QString ZMedleyRelayLegs(const QString& code)
{
    const Medley* m = findMedley(ZItemName(code));
    return m ? QString::fromLatin1(m->legs) : QString();
}

int ZMedleyRelayDistance(const QString& code)
{
    const Medley* m = findMedley(ZItemName(code));
    return m ? m->distance : 0;
}

// Tries the fixed table, then the medley legs, then the ladder form; error 20788 and an empty text
// are left for names that fit none. The mile relay shows as 4x1760, and 842_2X1 as its legs,
// 800,400,200,2x100.
QString ZRelayShortName(const QString& code)
{
    static const char* const kShort[][2] = {
        {"4X50___", "4x50"},   {"4X60___", "4x60"},   {"4X80___", "4x80"},    {"4X100__", "4x100"},
        {"4X200__", "4x200"},  {"4X400__", "4x400"},  {"4X600__", "4x600"},   {"4X800__", "4x800"},
        {"4X1500_", "4x1500"}, {"10X100_", "10x100"}, {"4X1MILE", "4x1760"},  {"4X25___", "4x25"},
        {"4X75___", "4x75"},   {"8X75___", "8x75"},
    };
    const QString name = ZItemName(code);
    for (const auto& row : kShort)
        if (name == QLatin1String(row[0]))
            return QLatin1String(row[1]);
    if (const Medley* m = findMedley(name))
        return QLatin1String(m->legs);
    if (ZItemIsLadderRelay(code)) {
        QString first;
        QString second;
        if (ZLadderRelayParts(code, first, second))
            return QString::number(first.toInt()) + QLatin1Char('x') + QString::number(second.toInt());
    }
    ZError(20788, QStringLiteral("Invalid relay type: ") + name);
    return {};
}

QString ZItemJuniorSenior(const QString& code, int dividingAge)
{
    if (dividingAge == 0)
        ZError(3535, QStringLiteral("The deviding age between Younger and Older is not defined"));
    // The dividing age itself is Senior: with 20, age 19 gives Junior and 20 gives Senior.
    return ZStrToInt(ZItemAge(code)) < dividingAge ? QStringLiteral("Junior") : QStringLiteral("Senior");
}

int ZVelksAgeTypeDefault() { return ZIsVelksApp() ? 0 : 2; }

// Builds two sort letters from the places of the group and of its name in their lists, counted
// from 1. "SHD____100M09" has group place 1 and name place 7, which gives "BH"; where ZIsPlimoApp
// holds, the two groups in front make it "DH".
QString ZItemOrderCode(const QString& code)
{
    const QString group = ZItemGroup(code);
    QString codes;
    QString names;
    ZItemGroups(false, codes, names);
    const int groupPos = ZDelimIndex(group, codes, SC);
    if (groupPos == 0)
        ZError(7706, QStringLiteral("Not found:") + group + CR + code);

    QString nameCodes;
    QString displayNames;
    ZItemSubTypes(group, nameCodes, displayNames);
    int namePos = 0;
    if (ZItemIsLadderRelay(code)) {
        namePos = ZDelimCount(nameCodes, QStringLiteral(","), false) + 1;
    } else {
        const QString name = ZItemName(code);
        namePos = ZDelimIndex(name, nameCodes, SC);
        if (namePos == 0)
            ZError(7707, QStringLiteral("Not found:") + name + CR + CR
                             + QStringLiteral("You are possibly viewing old data with a newer program.") + CR
                             + QStringLiteral("You can fix the problem with \"Update Changed Item Codes\"") + CR
                             + QStringLiteral("under \"Integrity Utilities\" under \"Extra Options\" on the") + CR
                             + QStringLiteral("menu at the top of the main screen"));
    }
    // Listed places start at 1, so their letters start at B, and A is left for a group or name
    // that was not found. The longest list has 19 names, which reaches T.
    return QString(QChar(u'A' + groupPos)) + QChar(u'A' + namePos);
}

// Only the names follow the language; the codes stay the same, and so do the sort letters built
// from them.
void ZItemGroups(bool afrikaans, QString& groupCodesOut, QString& groupNames)
{
    groupCodesOut = groupCodes();
    if (ZIsMarbletsApp())
        groupNames = afrikaans ? kMarbletsNamesAfr : kMarbletsNames;
    else if (ZIsPlimoApp())
        groupNames = QStringLiteral("Scooter;Slalom;") + (afrikaans ? kGroupNamesAfr : kGroupNames);
    else
        groupNames = afrikaans ? kGroupNamesAfr : kGroupNames;
    ZDelimSameCount(groupCodesOut, groupNames, SC, QStringLiteral("ItemGroups"));
}

void ZItemSubTypes(const QString& group, QString& nameCodes, QString& displayNames)
{
    nameCodes.clear();
    displayNames.clear();
    if (ZIsEmpty(group))
        ZError(845209, QStringLiteral("Empty Group"));
    if (!subTypes(group, nameCodes, displayNames)) {
        ZError(563465, QStringLiteral("Invalid ItemGroup for ZItemSubTypes: ") + group);
        return;
    }
    ZDelimSameCount(nameCodes, displayNames, SC, QStringLiteral("Group Subitems"));
}

QString ZItemDisplayName(const QString& code)
{
    // Ladder names hold free distances that are not in the sub-type list, so they are built from
    // the code and skip the lookup and the class suffix.
    if (ZItemIsLadderRelay(code))
        return ZLadderRelayName(code);
    QString nameCodes;
    QString displayNames;
    ZItemSubTypes(ZItemGroup(code), nameCodes, displayNames);
    // The place of the name code picks the display name, and the class follows in brackets:
    // "SHD____100M09XT11" gives "100m (T11)".
    QString result = ZDelimTranslate(ZItemName(code), nameCodes, displayNames, SC);
    const QString itemClass = ZItemClass(code);
    if (!itemClass.isEmpty())
        result += QStringLiteral(" (") + itemClass + QLatin1Char(')');
    if (result.isEmpty())
        result = QStringLiteral("?? ") + code;
    return result;
}

// Translates the English display name word by word: "110m Hurdles" turns into "110m Hekkies".
// Words outside the table of the running program stay English, so a new sub-type with a new word
// needs a row here.
QString ZItemDisplayNameAfr(const QString& code)
{
    static const char* const kMarblets[][2] = {
        {"Freestyle", "Vryslag"}, {"IndMed", "IndivMedley"}, {"Breaststroke", "Borsslag"},
        {"FreestRel", "VryslagAflos"}, {"Backstroke", "Rugslag"}, {"MedRel", "MedleyAflos"},
        {"Butterfly", "Vlinderslag"},
    };
    static const char* const kAthletics[][2] = {
        {"LongJump", "Verspring"},   {"Mile", "Myl"},           {"HighJump", "Hoogspring"},
        {"Relay", "Aflos"},          {"TripleJump", "Driesprong"}, {"Hurdles", "Hekkies"},
        {"Polevault", "Paalspring"}, {"Shotput", "Gewigstoot"}, {"SteepleChase", "Hindernis"},
        {"Discus", "Diskusgooi"},    {"Walk", "Stap"},          {"Javelin", "Spiesgooi"},
        {"RoadRace", "Padwedloop"},  {"Hammer", "Hamergooi"},
    };
    QString result = ZItemDisplayName(code);
    if (ZIsMarbletsApp()) {
        for (const auto& row : kMarblets)
            result = replaceFirst(result, QLatin1String(row[0]), QLatin1String(row[1]));
    } else {
        for (const auto& row : kAthletics)
            result = replaceFirst(result, QLatin1String(row[0]), QLatin1String(row[1]));
    }
    return result;
}

bool ZLadderRelayParts(const QString& code, QString& first, QString& second)
{
    // Reads three characters on each side of the X: "RLD050X100" gives "050" and "100". The zeros
    // stay, as callers convert the parts themselves.
    first = mid(code, 4, 3);
    // An M in front takes the place of the first digit, so "M50" becomes "050".
    if (first.startsWith(QLatin1Char('M')))
        first = QLatin1Char('0') + first.mid(1, 2);
    second = mid(code, 8, 3);
    if (ZIsDigits(first + second))
        return true;
    ZError(421056, QStringLiteral("Misinterpretation"));
    return false;
}

QString ZLadderRelayName(const QString& code)
{
    QString first;
    QString second;
    ZLadderRelayParts(code, first, second);
    return QString::number(ZStrToInt(first)) + QLatin1Char('X') + QString::number(ZStrToInt(second))
           + QStringLiteral("m Ladder Rel");
}

QString ZNAthlonName(int count)
{
    static const char* const kNames[] = {"Biathlon", "Triathlon", "Quatrathlon", "Pentathlon", "Hexathlon",
                                         "Heptathlon", "Octathlon", "Nonathlon", "Decathlon"};
    if (count == 0)
        return {};
    // Names start at two events, hence the shift by 2: 5 takes kNames[3], "Pentathlon". Above 10
    // the number itself is used, as in "12-athlon".
    if (count >= 2 && count <= 10)
        return QLatin1String(kNames[count - 2]);
    return QString::number(count) + QStringLiteral("-athlon");
}

QString ZNAthlonNameAfr(int count)
{
    static const char* const kNames[] = {"Tweekamp", "Driekamp", "Vierkamp", "Vyfkamp", "Seskamp",
                                         "Sewekamp", "Agtkamp",  "Negekamp", "Tienkamp"};
    if (count == 0)
        return {};
    if (count >= 2 && count <= 10)
        return QLatin1String(kNames[count - 2]);
    return QString::number(count) + QStringLiteral("-kamp");
}

QString ZNAthlonSuffix(const QString& group, int count)
{
    // An NTH item is the combined event itself, so it is marked as results and count plays no
    // part. For another item a count of 5 adds " Pentathlon".
    if (group == QLatin1String("NTH"))
        return QStringLiteral(" Results");
    return count != 0 ? QLatin1Char(' ') + ZNAthlonName(count) : QString();
}

QString ZNAthlonSuffixAfr(const QString& group, int count)
{
    if (group == QLatin1String("NTH"))
        return QStringLiteral(" Resultate");
    return QLatin1Char(' ') + ZNAthlonNameAfr(count);
}

QString ZItemNameWithNAthlon(const QString& code, int count)
{
    return ZItemDisplayName(code) + ZNAthlonSuffix(ZItemGroup(code), count);
}

QString ZItemNameWithNAthlonAfr(const QString& code, int count)
{
    return ZItemDisplayNameAfr(code) + ZNAthlonSuffixAfr(ZItemGroup(code), count);
}

QString ZGenderName(const QString& gender)
{
    if (gender == QLatin1String("M"))
        return QStringLiteral("Male");
    if (gender == QLatin1String("F"))
        return QStringLiteral("Female");
    if (gender == QLatin1String("T"))
        return QStringLiteral("2Gender");
    return QStringLiteral("Invalid");
}

// Gives 2 for a jump with wind, 1 for a track item with wind and 0 for none; the three tests below
// rest on these numbers. Field items must be sorted out first, because ZItemDistance reports an
// error for them.
int ZItemWindKind(const QString& code)
{
    if (ZItemIsField(code)) {
        const QString name = ZItemName(code);
        if (ZItemIsJump(code) && (name == QLatin1String("Long___") || name == QLatin1String("Tripple")))
            return 2;
        return 0;
    }
    if (ZItemIsNAthlon(code))
        return 0;
    // Items without a distance (cross-country, slalom, biathle) are not sprints and carry no wind.
    const int distance = ZItemDistance(code);
    // The limit of 200 is included. A relay counts with its whole distance, so "4X50___" is 4 x 50
    // = 200 and gives 1, while "4X100__" is 400 and gives 0.
    return distance > 0 && distance <= 200 ? 1 : 0;
}

bool ZItemHasWind(const QString& code) { return ZItemWindKind(code) > 0; }
bool ZItemHasTrackWind(const QString& code) { return ZItemWindKind(code) == 1; }
bool ZItemHasJumpWind(const QString& code) { return ZItemWindKind(code) == 2; }

// Accepts a wind only when it is written with exactly one decimal, and a positive one with or
// without its plus sign. "1.5" and "+1.5" pass, "1.50" and "2" do not.
bool ZWindIsValid(const QString& wind, bool showMessages)
{
    const QString text = wind.trimmed();
    if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String("..")) {
        if (showMessages)
            ZWarning(QStringLiteral("The wind is empty"));
        return false;
    }
    if (text == QLatin1String("0.0") || wind == QLatin1String("+0.0") || wind == QLatin1String("-0.0"))
        return true;
    // Only "." is a decimal point here; "1,5" is no wind at all.
    static const QRegularExpression kNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    float value = 0;
    bool isNumber = kNumber.match(text).hasMatch();
    if (isNumber) {
        QByteArray bytes = text.toLatin1();
        // std::from_chars takes a minus sign but no plus, so the plus goes before the call.
        if (bytes.startsWith('+'))
            bytes.remove(0, 1);
        const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
        // The whole text has to be used up, and a value beyond float, such as "1e99", fails with
        // an error code.
        isNumber = error == std::errc() && end == bytes.constData() + bytes.size() && std::isfinite(value);
    }
    if (!isNumber) {
        ZWarning(QStringLiteral("Invalid wind format."));
        return false;
    }
    // Writing the value back with one decimal gives the accepted spelling, so the comparison tests
    // the format: "1.25" does not equal its rounded form. A negative wind can match only a, as b
    // would start with "+-".
    const QString a = QString::number(double(value), 'f', 1);
    const QString b = QLatin1Char('+') + a;
    if (text == a || text == b)
        return true;
    if (showMessages)
        ZWarning(QStringLiteral("The format should be ") + a + QStringLiteral(" or ") + b);
    return false;
}

bool ZWindIsValidQuiet(const QString& wind) { return ZWindIsValid(wind, false); }

// Wording of the current meeting: gender, age, item, athlete, place-points, report-header and day texts.
#include "model/MeetingWording.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "frame/ZDelimStr.h"
#include "frame/ZGeneral.h"
#include "frame/Zpopup.h"
#include "items/AgeDescTypes.h"
#include "items/ItemTypes.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/SlctFromOtherDbs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <algorithm>

namespace {

// Turns the settings in cm, and the codes of genders, ages, items and days, into English and
// Afrikaans text for screens and reports. The gender words come as two ";"-separated lists matched
// by position; the age text is joined to the chosen word, and the item texts build on that pair.
// Athlete texts depend on what the meeting shows, and place-point and day texts query the database
// by cm.nMeetNo. The texts read the calling thread's cm, so the meeting must be loaded there
// first.
const QString kCr = QStringLiteral("\r");
const QString kSemi = QStringLiteral(";");

// A stored points value as the user wrote it: "5" and "2.5", not "5.00".
QString pointsText(const TZQuery& query, const QString& field)
{
    // A NULL gives an empty text and not "0", so a missing value shows as a gap between two
    // commas.
    if (query.isNull(field))
        return {};
    return QString::number(query.value(field).toDouble(), 'g', 15);
}

// Young athletes are "Boys" and "Girls"; the ages are two-digit texts compared as texts.
bool youngAge(const QString& age)
{
    // Age "18" is young only under AGE_DESC_TYPE 0; under another type the limit is "17". An empty
    // age would sort before both limits and count as young, so the callers test for it first.
    return (cm.AGE_DESC_TYPE == 0 && age < QLatin1String("20")) || age < QLatin1String("17");
}

}  // namespace

void ZGenderWords(const QString& age, QString& codes, QString& words)
{
    // Both lists must keep the same order and length, because a code is translated by its
    // position: "F" is second, and so is its word.
    codes = QStringLiteral("M;F;T");
    if (ZIsEmpty(age))
        words = QStringLiteral("Male;Female;TwoGdr");
    else if (youngAge(age))
        words = QStringLiteral("Boys;Girls;TwoGdr");
    else
        words = QStringLiteral("Men;Women;TwoGdr");
}

void ZGenderWordsAfr(const QString& age, QString& codes, QString& words)
{
    codes = QStringLiteral("M;F");
    if (ZIsEmpty(age))
        words = QStringLiteral("Manlik;Vroulik");
    else if (youngAge(age))
        words = QStringLiteral("Seuns;Dogters");
    else
        words = QStringLiteral("Mans;Vroue");
}

QString ZGenderWord(const QString& gender, const QString& age)
{
    QString codes;
    QString words;
    ZGenderWords(age, codes, words);
    // For gender "F" and age "15" the lists are "M;F;T" and "Boys;Girls;TwoGdr", so the second
    // word, "Girls", is taken.
    return ZDelimTranslate(gender, codes, words, kSemi);
}

QString ZGenderWordAfr(const QString& gender, const QString& age)
{
    QString codes;
    QString words;
    ZGenderWordsAfr(age, codes, words);
    return ZDelimTranslate(gender, codes, words, kSemi);
}

QString ZGenderAgeWords(const QString& gender, const QString& age)
{
    return ZGenderWord(gender, age) + QLatin1Char(' ') + ZAgeDescription(gender, age, cm.AGE_DESC_TYPE, false);
}

QString ZGenderAgeWordsAfr(const QString& gender, const QString& age)
{
    return ZGenderWordAfr(gender, age) + QLatin1Char(' ') + ZAgeDescriptionAfr(gender, age, cm.AGE_DESC_TYPE);
}

QString ZItemGenderAgeText(const QString& itemCode)
{
    const QString gender = ZItemGender(itemCode);
    const QString age = ZItemAge(itemCode);
    // Both parts go into the message, so the one that is present can be seen. The Afrikaans text
    // and the full texts below build on whatever the code gives, without this test.
    if (gender.isEmpty() || age.isEmpty())
        ZError(61636, QStringLiteral("Empty gender or age:") + gender + age);
    return ZGenderAgeWords(gender, age) + QLatin1Char(' ') + ZItemDisplayName(itemCode);
}

QString ZItemGenderAgeTextAfr(const QString& itemCode)
{
    return ZGenderAgeWordsAfr(ZItemGender(itemCode), ZItemAge(itemCode)) + QLatin1Char(' ')
           + ZItemDisplayNameAfr(itemCode);
}

QString ZItemFullText(const QString& itemCode, int nAthlonCount)
{
    // In English the combined-event suffix stands before the item name, between blanks; the
    // Afrikaans text appends it after the name and adds no blank of its own.
    return ZGenderAgeWords(ZItemGender(itemCode), ZItemAge(itemCode)) + QLatin1Char(' ')
           + ZNAthlonSuffix(ZItemGroup(itemCode), nAthlonCount) + QLatin1Char(' ') + ZItemDisplayName(itemCode);
}

QString ZItemFullTextAfr(const QString& itemCode, int nAthlonCount)
{
    return ZItemGenderAgeTextAfr(itemCode) + ZNAthlonSuffixAfr(ZItemGroup(itemCode), nAthlonCount);
}

QString ZAthleteText(const TZQuery& row)
{
    QString text;
    try {
        // The fields are read in one call before any text is set. If the database fails there, its
        // message is shown and the athlete text stays empty.
        const TXlatAthleteFields fields = ZXlatAthleteFields(row);
        text = fields.surname;
        if (!fields.firstName.isEmpty())
            text += QStringLiteral(", ") + fields.firstName;
        // A setting must be exactly 1 to show its value, and an empty value leaves no "()" behind.
        // With numbers and birth dates on and ID numbers off, the result has the form "Surname,
        // First (12) (2001/05/07)".
        const auto add = [&text](int shown, const QString& value) {
            if (shown == 1 && !value.isEmpty())
                text += QStringLiteral(" (") + value + QLatin1Char(')');
        };
        add(cm.ATH_HAS_NUMBERS, fields.number);
        add(cm.ATH_HAS_ID_NUMBERS, fields.idNumber);
        add(cm.ATH_HAS_BIRTHDATE, fields.birthDate);
    } catch (const fb::Error& error) {
        ZInfo(QString::fromUtf8(error.what()));
    }
    return text;
}

QString ZAthleteTextByNo(int athleteNo)
{
    TdmdTolbekXlat* xlat = dmdTolbekXlat();
    if (!xlat)
        return {};
    // The query belongs to the translation module and is used again by later calls, so it is
    // closed here and not freed. The text is taken while the row is still open.
    TZQuery& query = *xlat->sqlXlatAthlete;
    query.setParam(QStringLiteral("nAthlete"), athleteNo);
    QString text;
    if (ZQryOpen(query, true)) {
        query.first();
        if (!query.eof())
            text = ZAthleteText(query);
        ZQryClose(query);
    }
    return text;
}

void ZPlacePointsText(QString& heading, QString& places, QString& relays)
{
    places.clear();
    relays.clear();
    // Only basis 1 scores by place. For example, basis 2 with 3 scoring places gives "Best 3
    // points" and "per Event", without a query.
    if (cm.TEAMSCOREBASIS != 1) {
        heading = QStringLiteral("Table Scores");
        places = QStringLiteral("Best ") + QString::number(cm.TEAMSCOREPLACES) + QStringLiteral(" points");
        relays = QStringLiteral("per ") + (cm.TEAMSCOREBASIS == 2 ? QStringLiteral("Event") : QStringLiteral("Team"));
        return;
    }
    QString filter;
    // League 0 holds the points of a meeting without competitions, 1 to 98 those of a single
    // competition, and 99 the set that the competitions share. checkCompetition chooses its key by
    // the same rule.
    if (cm.HAS_LEAGUES == 0)
        filter = QStringLiteral(" (LEAGUE=0)");
    else if (cm.COMP_PLACEPOINTS_HAS_SETS != 0)
        filter = QStringLiteral(" ((LEAGUE>0)and(LEAGUE<") + QString::number(99) + QStringLiteral("))");
    else
        filter = QStringLiteral(" (LEAGUE=") + QString::number(99) + QStringLiteral(")");
    ZQuery query = ZQryViewCreate(QStringLiteral(" select LEAGUE, PLACE, POINT, RELAY ") + kCr
                                      + QStringLiteral("   from PLACEPOINT ") + kCr
                                      + QStringLiteral("  where MEETINGNO = :MEETINGNO") + kCr
                                      + QStringLiteral(" and ") + filter + kCr
                                      + QStringLiteral("  order by LEAGUE, PLACE"),
                                  false, false);
    query->setParam(QStringLiteral("MEETINGNO"), cm.nMeetNo);
    if (ZQryOpen(*query, true)) {
        bool firstRow = true;
        int previousLeague = 0;
        for (query->first(); !query->eof(); query->next()) {
            const int league = query->asInt(QStringLiteral("LEAGUE"));
            QString separator;
            // Rows come sorted by league, so a new league starts a new group: points 5 and 3 in
            // league 1, then 4 in league 2, give "   Comp 1: 5,3   Comp 2: 4". The first row is
            // tested apart because previousLeague starts at 0, and league 0 would otherwise open
            // with a comma.
            if (!firstRow && league == previousLeague) {
                separator = QStringLiteral(",");
            } else if (league != 0 && league != 99) {
                const QString comp = QStringLiteral("   Comp ") + QString::number(league) + QStringLiteral(": ");
                places += comp;
                relays += comp;
            }
            relays += separator + pointsText(*query, QStringLiteral("RELAY"));
            places += separator + pointsText(*query, QStringLiteral("POINT"));
            previousLeague = league;
            firstRow = false;
        }
        ZQryClose(*query);
    }
    ZQryFree(query);
    heading = QStringLiteral("Points for places");
    places = QStringLiteral("Places are ") + places;
    relays = QStringLiteral("Relays are ") + relays;
}

void ZReportHeaderLabels(QString& memoText, bool afrikaans, int& bandHeight, QImage& meetingImage,
                         QImage& companyImage)
{
    memoText = (afrikaans ? QStringLiteral("Byeenkoms :") : QStringLiteral("Meeting :"))
               + (afrikaans ? cm.sTitleAfr2 : cm.sTitleEng2);
    // ZLogoLoad takes the company image first, the reverse of this function's own order. Both have
    // the same type, so the compiler would not notice a swap.
    ZLogoLoad(companyImage, meetingImage, bandHeight);
}

QStringList ZDayItems()
{
    QStringList items{QStringLiteral("All")};
    const fb::Params params{{QStringLiteral("MEETINGNO"), cm.nMeetNo}};
    const int minDay = ZSqlXlatI(QStringLiteral("select min(DAY_SEQ) as MINDAY from PROGRAM ") + kCr
                                     + QStringLiteral("where MEETINGNO=:MEETINGNO"),
                                 QStringLiteral("MINDAY"), params);
    const int maxDay = ZSqlXlatI(QStringLiteral("select max(DAY_SEQ) as MAXDAY from PROGRAM ") + kCr
                                     + QStringLiteral("where MEETINGNO=:MEETINGNO"),
                                 QStringLiteral("MAXDAY"), params);
    // The list starts at day 1 even when the programme starts later, but a lower stored day is
    // kept. With days 3 to 4 in PROGRAM and DAY_COUNT 2, the items are "All", 1, 2, 3 and 4.
    const int firstDay = minDay < 2 ? minDay : 1;
    const int lastDay = std::max(maxDay, cm.DAY_COUNT);
    for (int day = firstDay; day <= lastDay; ++day)
        items << QString::number(day);
    return items;
}

void ZDayRadioGroup(QGroupBox* group)
{
    if (!group)
        return;
    // findChildren returns its own list, so buttons can be deleted while looping over it. Removing
    // the old ones lets the group be filled again.
    for (QRadioButton* button : group->findChildren<QRadioButton*>())
        delete button;
    // A widget keeps its first layout and refuses a second, so the old one has to go before the
    // new one is made.
    delete group->layout();
    auto* layout = new QGridLayout(group);
    const QStringList items = ZDayItems();
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), group);
        // The name carries the position, not the day: "rbDay0" is "All", and "rbDay1" is day 0
        // when the list starts there.
        button->setObjectName(QStringLiteral("rbDay%1").arg(i));
        layout->addWidget(button, 0, i);
        if (i == 0)
            button->setChecked(true);
    }
}

// Wording of the current meeting: gender and age words, item and athlete texts, place points and days.
#include "db/DbTestFixture.h"

#include "db/schema/MeetingSchema.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/MeetingWording.h"

#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <gtest/gtest.h>

using test::DbTest;

namespace {

// Checks the texts shown for the loaded meeting, in English and Afrikaans: gender and age words,
// items, athletes, place points, days and the report header. The wording functions read their
// settings from the global cm, so most tests load the demo meeting once and then change single
// fields of cm to switch the wording. Rows that a function reads for itself, such as athletes,
// points and program days, are changed in the database instead.
const QDateTime kNow(QDate(2024, 6, 1), QTime(10, 0));

class Wording : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        cm = TCurrentMeeting();
        ZMeetingAgesCreate();
        ASSERT_TRUE(ZXlatCreate(false));
        demo = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
        // The age table and the translation module are created before this, since the load and the
        // wording depend on them. The check that follows stops the test at once if no meeting was
        // loaded.
        ZReloadCurrentMeeting(demo.meetingNo);
        ASSERT_EQ(cm.nMeetNo, demo.meetingNo);
    }
    void TearDown() override
    {
        ZMeetingAgesFree();
        ZXlatFree();
        cm = TCurrentMeeting();
        DbTest::TearDown();
    }
    // Binds the demo meeting's number as :M, so each statement passed in has to use that name.
    void exec(const QString& sql) { poke(sql, {{QStringLiteral("M"), demo.meetingNo}}); }

    test::FixedClock clock{kNow};
    dbschema::DemoMeeting demo;
};

TEST_F(Wording, GenderWordsFollowTheAgeAndTheAgeType)
{
    struct Case {
        int ageType;
        const char* age;
        const char* words;
        const char* wordsAfr;
    };
    // The age at which boys become men depends on the age type: for type 1 16 is still a boy and
    // 17 a man, for type 0 the step lies between 19 and 20. Without an age the neutral Male and
    // Female are used.
    const Case cases[] = {
        {1, "17", "Men;Women;TwoGdr", "Mans;Vroue"},
        {1, "16", "Boys;Girls;TwoGdr", "Seuns;Dogters"},
        {0, "19", "Boys;Girls;TwoGdr", "Seuns;Dogters"},
        {0, "20", "Men;Women;TwoGdr", "Mans;Vroue"},
        {3, "16", "Boys;Girls;TwoGdr", "Seuns;Dogters"},
        {0, "", "Male;Female;TwoGdr", "Manlik;Vroulik"},
        {1, "", "Male;Female;TwoGdr", "Manlik;Vroulik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 age %2").arg(c.ageType).arg(c.age).toStdString());
        cm.AGE_DESC_TYPE = c.ageType;
        QString codes;
        QString words;
        ZGenderWords(QString::fromLatin1(c.age), codes, words);
        EXPECT_EQ(codes, "M;F;T");
        EXPECT_EQ(words, QString::fromLatin1(c.words));
        ZGenderWordsAfr(QString::fromLatin1(c.age), codes, words);
        // The Afrikaans list has no entry for T, which is why the word for T is empty in Afrikaans
        // further down.
        EXPECT_EQ(codes, "M;F");
        EXPECT_EQ(words, QString::fromLatin1(c.wordsAfr));
    }
    cm.AGE_DESC_TYPE = 1;
    EXPECT_EQ(ZGenderWord(QStringLiteral("T"), QStringLiteral("25")), "TwoGdr");
    EXPECT_EQ(ZGenderWordAfr(QStringLiteral("T"), QStringLiteral("25")), "");
    EXPECT_EQ(ZGenderWord(QStringLiteral("F"), QStringLiteral("25")), "Women");
    EXPECT_EQ(ZGenderWordAfr(QStringLiteral("M"), QStringLiteral("12")), "Seuns");
}

TEST_F(Wording, GenderAndAgeWords)
{
    struct Case {
        int ageType;
        const char* gender;
        const char* age;
        const char* english;
        const char* afrikaans;
    };
    // Type 0 shows the age itself, with 99 worded as MixAge. Type 1 shows the limit one year
    // higher, so 19 becomes U20 and 15 becomes U16, while 40 is worded as Masters with its own
    // number.
    const Case cases[] = {
        {0, "F", "19", "Girls 19", "Dogters 19"},
        {0, "M", "25", "Men 25", "Mans 25"},
        {0, "M", "99", "Men MixAge", "Mans MixAge"},
        {1, "F", "19", "Women U20", "Vroue O20"},
        {1, "M", "15", "Boys U16", "Seuns O16"},
        {1, "M", "40", "Men Masters 40", "Mans Meesters 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 %2 %3").arg(c.ageType).arg(c.gender, c.age).toStdString());
        cm.AGE_DESC_TYPE = c.ageType;
        EXPECT_EQ(ZGenderAgeWords(QString::fromLatin1(c.gender), QString::fromLatin1(c.age)),
                  QString::fromLatin1(c.english));
        EXPECT_EQ(ZGenderAgeWordsAfr(QString::fromLatin1(c.gender), QString::fromLatin1(c.age)),
                  QString::fromLatin1(c.afrikaans));
    }
}

TEST_F(Wording, ItemTexts)
{
    cm.AGE_DESC_TYPE = 1;
    // The code is the item name padded with underscores, followed by the gender letter and the
    // age: F and 19 give "Women U20" under age type 1.
    EXPECT_EQ(ZItemGenderAgeText(QStringLiteral("JMPHigh___F19")), "Women U20 HighJump");
    EXPECT_EQ(ZItemGenderAgeTextAfr(QStringLiteral("JMPHigh___F19")), "Vroue O20 Hoogspring");
    // The blanks are part of the expected text: two before the English item name, and one at the
    // end of the Afrikaans text.
    EXPECT_EQ(ZItemFullText(QStringLiteral("JMPHigh___F19"), 0), "Women U20  HighJump");
    EXPECT_EQ(ZItemFullTextAfr(QStringLiteral("JMPHigh___F19"), 0), "Vroue O20 Hoogspring ");
    // A code without gender and age is reported and still worded.
    dialogs.expectError(483451);
    dialogs.expectError(483452);
    dialogs.expectError(61636);
    // With neither gender nor age in the code, the gender word is empty and the age reads as 0,
    // which leaves the leading blank.
    EXPECT_EQ(ZItemGenderAgeText(QStringLiteral("JMPHigh___")), " 0 HighJump");
}

TEST_F(Wording, AthleteTextsShowWhatTheMeetingUses)
{
    exec(QStringLiteral("insert into ATHLETE (ATHLETENO, MEETINGNO, SURNAME, FIRSTNAME, NUMBER, ID_NUMBER, BIRTHDATE)"
                        " values (7001, :M, 'Smith', '', '12', '', '')"));
    exec(QStringLiteral("insert into ATHLETE (ATHLETENO, MEETINGNO, SURNAME, FIRSTNAME, NUMBER, ID_NUMBER, BIRTHDATE)"
                        " values (7002, :M, 'Jones', 'Ann', '', '0503160123088', '2005/03/16')"));
    cm.ATH_HAS_NUMBERS = 1;
    EXPECT_EQ(ZAthleteTextByNo(7001), "Smith (12)");
    // Jones has no number, so no empty brackets appear although the meeting uses numbers. Smith
    // has no first name and gets no comma.
    EXPECT_EQ(ZAthleteTextByNo(7002), "Jones, Ann");
    cm.ATH_HAS_NUMBERS = 0;
    EXPECT_EQ(ZAthleteTextByNo(7001), "Smith");
    cm.ATH_HAS_ID_NUMBERS = 1;
    cm.ATH_HAS_BIRTHDATE = 1;
    // Each identifier that is switched on gets its own brackets, the ID number before the birth
    // date.
    EXPECT_EQ(ZAthleteTextByNo(7002), "Jones, Ann (0503160123088) (2005/03/16)");
    // An athlete number without a row gives empty text and no error box.
    EXPECT_EQ(ZAthleteTextByNo(7999), "");
}

TEST_F(Wording, PlacePointsOfTheMeeting)
{
    QString heading;
    QString places;
    QString relays;
    // The demo meeting scores by basis 1, which lists the points place by place, with relays on a
    // scale of their own.
    ZPlacePointsText(heading, places, relays);
    EXPECT_EQ(heading, "Points for places");
    EXPECT_EQ(places, "Places are 5,3,1");
    EXPECT_EQ(relays, "Relays are 10,6,2");

    // Competitions with sets of their own: each competition named, league 0 left out.
    exec(QStringLiteral("insert into PLACEPOINT (PLACEPOINTNO, MEETINGNO, LEAGUE, PLACE, POINT, RELAY)"
                        " values (8001, :M, 1, 1, 7, 14)"));
    exec(QStringLiteral("insert into PLACEPOINT (PLACEPOINTNO, MEETINGNO, LEAGUE, PLACE, POINT, RELAY)"
                        " values (8002, :M, 1, 2, 4, 8)"));
    exec(QStringLiteral("insert into PLACEPOINT (PLACEPOINTNO, MEETINGNO, LEAGUE, PLACE, POINT, RELAY)"
                        " values (8003, :M, 2, 1, 9, 18)"));
    exec(QStringLiteral("insert into PLACEPOINT (PLACEPOINTNO, MEETINGNO, LEAGUE, PLACE, POINT, RELAY)"
                        " values (8004, :M, 99, 1, 6, 12)"));
    cm.HAS_LEAGUES = 1;
    cm.COMP_PLACEPOINTS_HAS_SETS = 1;
    ZPlacePointsText(heading, places, relays);
    // With sets per competition, each league is named with its points in place order. League 99 is
    // not listed as a competition.
    EXPECT_EQ(places, "Places are    Comp 1: 7,4   Comp 2: 9");
    EXPECT_EQ(relays, "Relays are    Comp 1: 14,8   Comp 2: 18");
    cm.COMP_PLACEPOINTS_HAS_SETS = 0;
    ZPlacePointsText(heading, places, relays);
    // Without separate sets the points come from league 99 alone, so the rows of leagues 1 and 2
    // have no effect.
    EXPECT_EQ(places, "Places are 6");
    EXPECT_EQ(relays, "Relays are 12");

    struct Case {
        int basis;
        const char* relays;
    };
    // These other bases use table scores, so the place rows no longer matter. Only basis 2 words
    // relays per event.
    for (const Case& c : {Case{2, "per Event"}, Case{3, "per Team"}, Case{0, "per Team"}}) {
        SCOPED_TRACE(c.basis);
        cm.TEAMSCOREBASIS = c.basis;
        cm.TEAMSCOREPLACES = 3;
        ZPlacePointsText(heading, places, relays);
        EXPECT_EQ(heading, "Table Scores");
        EXPECT_EQ(places, "Best 3 points");
        EXPECT_EQ(relays, QString::fromLatin1(c.relays));
    }
}

TEST_F(Wording, DaysRunFromTheFirstProgramDayToTheLastMeetingDay)
{
    EXPECT_EQ(ZDayItems(), QStringList({"All", "1"}));
    exec(QStringLiteral("update PROGRAM set DAY_SEQ = 2 where MEETINGNO = :M and ROUND = 'F'"));
    // The program now ends on day 2 but the meeting lasts three days; the later of the two closes
    // the list.
    cm.DAY_COUNT = 3;
    EXPECT_EQ(ZDayItems(), QStringList({"All", "1", "2", "3"}));
    exec(QStringLiteral("update PROGRAM set DAY_SEQ = 0 where MEETINGNO = :M and ROUND <> 'F'"));
    // A program day 0 is listed as well, so the list starts below 1 only when the program does.
    EXPECT_EQ(ZDayItems(), QStringList({"All", "0", "1", "2", "3"}));
    // A program that starts on day 3 still lists the days from 1.
    exec(QStringLiteral("update PROGRAM set DAY_SEQ = 3 where MEETINGNO = :M"));
    // With no day count in the meeting, the last program day decides where the list ends.
    cm.DAY_COUNT = 0;
    EXPECT_EQ(ZDayItems(), QStringList({"All", "1", "2", "3"}));

    QGroupBox group;
    ZDayRadioGroup(&group);
    ZDayRadioGroup(&group);  // a second fill replaces the first
    const QList<QRadioButton*> buttons = group.findChildren<QRadioButton*>();
    // "All" and the three days; eight buttons would mean that the first fill was still there.
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(buttons.first()->text(), "All");
    EXPECT_TRUE(buttons.first()->isChecked());
    EXPECT_EQ(buttons.last()->text(), "3");
}

TEST_F(Wording, ReportHeaderShowsTheTwoLineTitle)
{
    QString memo;
    QImage meetingImage;
    QImage companyImage;
    int band = 10;
    // The flag selects the Afrikaans heading and title. The demo meeting yields no image, so the
    // image stays null and the band value passed in comes back unchanged.
    ZReportHeaderLabels(memo, false, band, meetingImage, companyImage);
    EXPECT_EQ(memo, "Meeting :Spring Games\r2024/03/16  at  Stadium");
    ZReportHeaderLabels(memo, true, band, meetingImage, companyImage);
    EXPECT_EQ(memo, "Byeenkoms :Spring Games\r2024/03/16  by  Stadium");
    EXPECT_TRUE(meetingImage.isNull());
    EXPECT_EQ(band, 10);
}

}  // namespace

// Tests of records, wind, fail standards, the records text of an event, medals and place points.
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/RecordsMedalsPoints.h"
#include "score/meeting/MeetingScore.h"
#include "support/DemoMeetingFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks how marks are compared with records and fail standards, and how medals and place points
// follow from them, on a demo meeting. Tests write their rows with direct SQL, call ZCmtTscView
// and then ask the model; rows of MEETINGSET also need ZLoadMeetingSets. The settings that choose
// between rules are fields of the shared cm, which tests change between calls. Place points can be
// asked for only between ZPointsCreate and ZPointsFree. Expected error boxes are queued before the
// call that raises them.
const QString k100m = QStringLiteral("SHD____100M19");
const QString kLong = QStringLiteral("JMPLong___F19");
const QString k400m = QStringLiteral("SHD____400M19");
const QString kRelay = QStringLiteral("REL4X100__M19");

// Record sets of the tests: SA and LR are ordinary sets, FS a fail standard.
constexpr int kSA = 801;
constexpr int kLR = 802;
constexpr int kFS = 803;
constexpr int kEmptyStd = 804;

class RecordsTest : public test::DemoMeetingTest {
protected:
    void SetUp() override
    {
        DemoMeetingTest::SetUp();
        ASSERT_TRUE(ZXlatCreate(false));
        // The demo's own place points are replaced by each test's table.
        poke(QStringLiteral("delete from PLACEPOINT"));
        ZCmtTscView();
    }
    void TearDown() override
    {
        // Tests may leave the place-point query open. The check is needed because freeing a query
        // that does not exist raises error box 4242.
        if (ZPointsExists())
            ZPointsFree();
        DemoMeetingTest::TearDown();
    }

    void recordSet(int set, const QString& abrv)
    {
        poke(QStringLiteral("insert into RECORDSET (RECORDSETNO, NAME, ABRV) values (:N, :NAME, :ABRV)"),
             {{"N", set}, {"NAME", abrv + QStringLiteral(" records")}, {"ABRV", abrv}});
    }
    // Holder type 1 is the main holder, whose mark is the one compared; type 2 adds a further
    // holder to the records text. The optional fields stay empty where a test needs only the mark.
    void record(int set, const QString& item, int holder, const QString& mark, const QString& name = {},
                const QString& surname = {}, const QString& team = {}, const QString& date = {})
    {
        poke(QStringLiteral("insert into RECORD (RECORDNO, RECORDSETNO, ITEMCODE, HOLDERTYPENO, RECORD, NAME, SURNAME,"
                            " TEAM, THEDATE) values (:NO, :SET, :ITEM, :HOLDER, :MARK, :NAME, :SURNAME, :TEAM, :DATE)"),
             {{"NO", ++m_key}, {"SET", set}, {"ITEM", item}, {"HOLDER", holder}, {"MARK", mark}, {"NAME", name},
              {"SURNAME", surname}, {"TEAM", team}, {"DATE", date}});
    }
    // The initialiser list is evaluated left to right, so SEQ_NO receives the key just counted up.
    // Sets therefore rank in the order of the calls, and the expected texts name SA before LR
    // before FS.
    void meetingSet(int set, bool failStd, int points)
    {
        poke(QStringLiteral("insert into MEETINGSET (DUMMYNO, MEETINGNO, RECORDSETNO, SEQ_NO, IS_FAIL_STD, POINTS_TO_ADD)"
                            " values (:NO, :M, :SET, :SEQ, :F, :P)"),
             {{"NO", ++m_key}, {"M", demo.meetingNo}, {"SET", set}, {"SEQ", m_key}, {"F", failStd ? 1 : 0},
              {"P", points}});
    }
    // A row holds two values for one place: point for single events and relay for relay items.
    // League 0 is used when the meeting has no separate competitions.
    void placePoint(int league, int place, double point, double relay)
    {
        poke(QStringLiteral("insert into PLACEPOINT (PLACEPOINTNO, MEETINGNO, LEAGUE, PLACE, POINT, RELAY)"
                            " values (:NO, :M, :L, :P, :PT, :R)"),
             {{"NO", ++m_key}, {"M", demo.meetingNo}, {"L", league}, {"P", place}, {"PT", point}, {"R", relay}});
    }
    // SA 10.50 and LR 10.40 for the 100 m, the fail standard FS 11.00, a standard without a mark;
    // SA carries 5 record points, FS -2 fail points.
    void standardSets()
    {
        recordSet(kSA, QStringLiteral("SA"));
        recordSet(kLR, QStringLiteral("LR"));
        recordSet(kFS, QStringLiteral("FS"));
        recordSet(kEmptyStd, QStringLiteral("ES"));
        record(kSA, k100m, 1, QStringLiteral("10.50"), QStringLiteral("Ann"), QStringLiteral("Lee"),
               QStringLiteral("NAC"), QStringLiteral("2020/03/01"));
        // This second holder shares the mark and has no team, which the records text prints as Co.
        record(kSA, k100m, 2, QStringLiteral("10.50"), QStringLiteral("Bob"), QStringLiteral("Ray"), QString(),
               QStringLiteral("2021/04/02"));
        record(kLR, k100m, 1, QStringLiteral("10.40"));
        record(kSA, kLong, 1, QStringLiteral("7.50"));
        record(kFS, k100m, 1, QStringLiteral("11.00"));
        meetingSet(kSA, false, 5);
        meetingSet(kLR, false, 0);
        meetingSet(kFS, true, -2);
        meetingSet(kEmptyStd, true, 0);
        ZCmtTscView();
        // Has to come last, after the MEETINGSET rows are written, since the record tests work on
        // the loaded sets.
        ZLoadMeetingSets();
    }
    int eventOf(const QString& itemCode)
    {
        return peek(QStringLiteral("select EVENTNO from MYEVENT where ITEMCODE = :CODE"), {{"CODE", itemCode}}).toInt();
    }

private:
    // One counter serves records, meeting sets and place points, so no two helper rows of a test
    // share a key. Each test gets a new fixture object and starts again from 9000.
    int m_key = 9000;
};

// ---------------------------------------------------------------- comparisons

TEST_F(RecordsTest, WindAssistedOnlyAboveTwoForWindItems)
{
    // The limit is exclusive: 2.0 is still legal and 2.1 is assisted. A missing wind or a headwind
    // is never assisted, and the 400 m and 800 m ignore the wind altogether.
    struct Case {
        QString item, wind;
        bool assisted;
    } cases[] = {
        {k100m, "2.0", false}, {k100m, "2.1", true}, {k100m, "", false},  {kLong, "2.1", true},
        {kLong, "-3.0", false}, {k400m, "5.0", false}, {QStringLiteral("LOD____800M19"), "3.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.item + " " + c.wind).toStdString());
        EXPECT_EQ(ZWindAssisted(c.item, c.wind), c.assisted);
    }
}

TEST_F(RecordsTest, RecordCompareTrackLowerFieldHigherWindTurnsMarksAway)
{
    // Results: 2 beats the record, 1 equals it, 0 misses it or has nothing to compare, -1 would
    // have beaten or equalled it but for the wind. The mark is judged before the wind, so 10.60
    // with 2.1 gives 0 and not -1. A zero performance must give 0, or it would count as the
    // fastest time.
    struct Case {
        QString perf, wind, record, item;
        int result;
    } cases[] = {
        {"10.40", "", "10.50", k100m, 2},   {"10.50", "", "10.50", k100m, 1},   {"10.60", "", "10.50", k100m, 0},
        {"7.60", "", "7.50", kLong, 2},     {"7.40", "", "7.50", kLong, 0},     {"7.50", "1.0", "7.50", kLong, 1},
        {"10.40", "2.1", "10.50", k100m, -1}, {"10.50", "2.5", "10.50", k100m, -1},
        {"10.60", "2.1", "10.50", k100m, 0}, {"10.40", "2.0", "10.50", k100m, 2},
        {"0", "", "10.50", k100m, 0},       {"10.40", "", "", k100m, 0},        {"10.40", "", "0.00", k100m, 0},
        {"1:59.80", "", "2:00.10", QStringLiteral("LOD____800M19"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.perf + " vs " + c.record + " wind " + c.wind).toStdString());
        EXPECT_EQ(ZRecordCompare(c.perf, c.wind, c.record, c.item), c.result);
    }
}

TEST_F(RecordsTest, EqualHundredthsWrittenDifferentlyAreEqualAfterTheFormatWarning)
{
    // The texts differ, so the format warning still appears, but the mark equals the record.
    dialogs.expectError(57767).expectError(57767);
    // Each comparison raises its own warning, hence two expectations above for these two calls.
    EXPECT_EQ(ZRecordCompare(QStringLiteral("10.5"), {}, QStringLiteral("10.50"), k100m), 1);
    EXPECT_EQ(ZRecordCompare(QStringLiteral("7.5"), {}, QStringLiteral("7.50"), kLong), 1);
    // A one-digit time against a two-digit record: the number decides.
    dialogs.expectError(57767);
    // Compared as text, 9.99 would sort after 10.01 and lose; as a number it is the faster time.
    EXPECT_EQ(ZRecordCompare(QStringLiteral("9.99"), {}, QStringLiteral("10.01"), k100m), 2);
    // The front box belongs to the first comparison, 10.5 against 10.50.
    const ui::BoxRequest& box = dialogs.boxes().front();
    EXPECT_TRUE(box.text.contains(QStringLiteral("The performance is 10.5\rThe record is 10.50\r")));
}

TEST_F(RecordsTest, RecordSetLookupsAndItemWithZMark)
{
    standardSets();
    EXPECT_EQ(ZRecordSetAbrv(kLR), QStringLiteral("LR"));
    EXPECT_EQ(ZMainRecord(kSA, k100m), QStringLiteral("10.50"));
    // LR holds a mark for the 100 m only, so the long jump gives an empty text and no error.
    EXPECT_EQ(ZMainRecord(kLR, kLong), QString());
    // The trailing Z does not hinder the lookup: 10.45 is still measured against the 10.50 of the
    // plain item.
    EXPECT_EQ(ZRecordCompareSet(QStringLiteral("10.45"), {}, k100m + QStringLiteral("Z"), kSA), 2);
    EXPECT_EQ(ZRecordTextOfSet(QStringLiteral("10.40"), {}, k100m, kLR), QStringLiteral("=LR"));
    // With too much wind the set's name gives way to a lower-case word, while ZRecordTest writes
    // it with a capital.
    EXPECT_EQ(ZRecordTextOfSet(QStringLiteral("10.40"), QStringLiteral("3"), k100m, kLR), QStringLiteral("wind"));
    dialogs.expectErrorBox(7629, QStringLiteral("Invalid RecordsetNo:4711"));
    EXPECT_EQ(ZRecordSetAbrv(4711), QString());
}

// ---------------------------------------------------------------- record test and fail standards

TEST_F(RecordsTest, RecordTestNamesSetsBeatenAndEqualledWindAndFailedStandards)
{
    standardSets();
    // Beaten sets are listed by name and equalled ones with a leading equals sign: 10.40 beats SA
    // at 10.50 and equals LR at 10.40. Too much wind replaces the whole list by one word. 10.90
    // reaches no record but is within the 11.00 of FS, so its text is empty, while 11.20 is slower
    // and names the failed standard.
    struct Case {
        QString perf, wind, item, text;
    } cases[] = {
        {"10.40", "", k100m, "SA,=LR"},   {"10.30", "1.9", k100m, "SA,LR"}, {"10.45", "", k100m, "SA"},
        {"10.40", "2.1", k100m, "Wind"},  {"10.40", "2.0", k100m, "SA,=LR"}, {"10.90", "", k100m, ""},
        {"11.20", "", k100m, "FS"},       {"11.00", "", k100m, ""},          {"0", "", k100m, ""},
        {"7.60", "2.1", kLong, "Wind"},   {"7.60", "", kLong, "SA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.perf + " " + c.wind + " " + c.item).toStdString());
        EXPECT_EQ(ZRecordTest(c.perf, c.wind, c.item, 0), c.text);
    }
}

TEST_F(RecordsTest, FailStandardsSkipEmptyMarksAndEqualPasses)
{
    standardSets();
    QString failed;
    // The last argument is an output. It receives the name of the failed standard and is emptied
    // again on a pass, as the second call shows with the same variable.
    EXPECT_TRUE(ZFailsStandard(QStringLiteral("11.01"), k100m, failed));
    EXPECT_EQ(failed, QStringLiteral("FS"));
    EXPECT_FALSE(ZFailsStandard(QStringLiteral("11.00"), k100m, failed));
    EXPECT_EQ(failed, QString());
    // No standard holds a long-jump mark, so nothing fails.
    EXPECT_FALSE(ZFailsStandard(QStringLiteral("1.00"), kLong, failed));
}

TEST_F(RecordsTest, WindTextThatIsNoNumberIsReportedByTheRecordTest)
{
    standardSets();
    dialogs.expectError(999903);
    // 10.40 would beat SA, but an unreadable wind suppresses the result instead of counting as no
    // wind.
    EXPECT_EQ(ZRecordTest(QStringLiteral("10.40"), QStringLiteral("abc"), k100m, 0), QString());
}

TEST_F(RecordsTest, CategoryRecordSetIsAddedForTheAthlete)
{
    standardSets();
    // This set gets no MEETINGSET row; it can be reached only through the athlete's category.
    recordSet(805, QStringLiteral("CAT"));
    record(805, k100m, 1, QStringLiteral("10.80"));
    poke(QStringLiteral("insert into CATEGORY (DUMMY_NO, MEETINGNO, CATEGORY, RECORDSETNO) values (1, :M, 'U19', 805)"),
         {{"M", demo.meetingNo}});
    const int athlete =
        peek(QStringLiteral("select min(ATHLETENO) from ATHLETE where MEETINGNO = :M"), {{"M", demo.meetingNo}}).toInt();
    poke(QStringLiteral("update ATHLETE set CATEGORY = 'U19' where ATHLETENO = :A"), {{"A", athlete}});
    ZCmtTscView();
    // Both settings are switched on before the category's set is expected in the result.
    cm.HAS_CATEGORIES = 1;
    cm.CATEGORIES_RECSET_EACH = 1;
    // 10.45 beats SA at 10.50 and the category's 10.80 but not LR at 10.40, so LR is absent and
    // the category set follows the meeting's own.
    EXPECT_EQ(ZRecordTest(QStringLiteral("10.45"), {}, k100m, athlete), QStringLiteral("SA,CAT"));
}

// ---------------------------------------------------------------- records text of an event

TEST_F(RecordsTest, RecordsOfEventTextMainOnlyAndWithHolders)
{
    standardSets();
    const int event = eventOf(k100m);
    // The second argument limits the text to the main marks, the third puts each set on a line of
    // its own instead of using slashes. ES has no mark for this item and is left out.
    EXPECT_EQ(ZRecordsOfEventText(event, true, false), QStringLiteral("SA:  10.50 / LR:  10.40 / FS:  11.00"));
    EXPECT_EQ(ZRecordsOfEventText(event, true, true), QStringLiteral("SA:  10.50\rLR:  10.40\rFS:  11.00"));
    // LR and FS have no holder names, so only the spaces around the missing holder part remain.
    // The exact spacing is part of the expectation.
    EXPECT_EQ(ZRecordsOfEventText(event, false, false).toStdString(),
              std::string("SA:  10.50  (Ann-Lee, NAC, 2020/03/01)  (Bob-Ray, Co, 2021/04/02)"
                             " / LR:  10.40   / FS:  11.00  "));
    EXPECT_EQ(ZRecordsOfEventText(eventOf(QStringLiteral("LOD____800M19")), false, true), QString());
}

TEST_F(RecordsTest, MainHolderWithoutMarkIsReported)
{
    recordSet(kSA, QStringLiteral("SA"));
    record(kSA, k100m, 1, QStringLiteral("0"), QStringLiteral("Ann"));
    meetingSet(kSA, false, 0);
    ZCmtTscView();
    ZLoadMeetingSets();
    // The box only reports the zero mark; the text is still built and returned with it.
    dialogs.expectErrorBox(33778, QStringLiteral("The main holder cannot have an empty performance\r"));
    EXPECT_EQ(ZRecordsOfEventText(eventOf(k100m), false, false), QStringLiteral("SA:  0  (Ann)"));
}

// ---------------------------------------------------------------- medals

class FixedScore final : public TXlatScoreServices {
public:
    explicit FixedScore(int score) : m_score(score) {}
    // Ignores its arguments, so the medal test sets the score directly and needs no scoring
    // tables.
    int meetingScoreCapped(const QString&, const QString&, int, int, int) override { return m_score; }

private:
    int m_score;
};

TEST_F(RecordsTest, MedalsByPlace)
{
    // With basis 1 medals go by place, and the POINT fields hold the place for each medal.
    cm.MEDALBASEDON = 1;
    cm.CHECKGOLD = cm.CHECKSILVER = cm.CHECKBRONZE = 1;
    cm.POINTGOLD = 1;
    cm.POINTSILVER = 2;
    cm.POINTBRONZE = 3;
    const int event = eventOf(k100m);
    // Starting from a winning 10.40, each blocking case changes one thing: a heat, a combined
    // event with 10 parts, status 1 or 4, or a text that is no mark. Status 5 does not cost the
    // medal.
    struct Case {
        bool heat;
        QString perf;
        int place, nAthlon, status;
        QString medal;
    } cases[] = {
        {false, "10.40", 1, 0, 0, "Gold"}, {false, "10.50", 2, 0, 0, "Silver"}, {false, "10.60", 3, 0, 0, "Bronze"},
        {false, "10.70", 4, 0, 0, ""},     {true, "10.40", 1, 0, 0, ""},         {false, "10.40", 1, 10, 0, ""},
        {false, "10.40", 1, 0, 1, ""},     {false, "10.40", 1, 0, 4, ""},        {false, "DNF", 1, 0, 0, ""},
        {false, "10.40", 1, 0, 5, "Gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.perf + " place " + QString::number(c.place) + " status " + QString::number(c.status))
                         .toStdString());
        EXPECT_EQ(ZMedalOf(c.heat, c.perf, c.place, k100m, 0, c.nAthlon, 0, event, c.status), c.medal);
    }
    // Switching silver off leaves second place without a medal; it does not move down to bronze.
    cm.CHECKSILVER = 0;
    EXPECT_EQ(ZMedalOf(false, QStringLiteral("10.50"), 2, k100m, 0, 0, 0, event), QString());
    poke(QStringLiteral("update MYEVENT set EXCLUDE_MEDALS = 'X' where EVENTNO = :E"), {{"E", event}});
    ZCmtTscView();
    EXPECT_EQ(ZMedalOf(false, QStringLiteral("10.40"), 1, k100m, 0, 0, 0, event), QString());
    cm.MEDALBASEDON = 0;
    // Uses the long jump because the 100 m event was excluded just above and would give an empty
    // text whatever the basis.
    EXPECT_EQ(ZMedalOf(false, QStringLiteral("10.40"), 1, kLong, 0, 0, 0, eventOf(kLong)), QString());
}

TEST_F(RecordsTest, MedalsByScoreTakeTheMinimumScore)
{
    // With basis 2 the same POINT fields are minimum scores, and reaching one exactly is enough:
    // 900 is gold, 699 misses the bronze limit of 700.
    cm.MEDALBASEDON = 2;
    cm.CHECKGOLD = cm.CHECKSILVER = cm.CHECKBRONZE = 1;
    cm.POINTGOLD = 900;
    cm.POINTSILVER = 800;
    cm.POINTBRONZE = 700;
    const int event = eventOf(k100m);
    struct Case {
        int score;
        bool heat;
        QString medal;
    } cases[] = {{950, false, "Gold"}, {900, false, "Gold"}, {850, false, "Silver"},
                 {700, true, "Bronze"}, {699, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // The registry takes ownership of the new service, so each case replaces the score of the
        // one before. The call below passes place 9 to show that the place plays no part here.
        ZRegisterXlatScoreServices(std::make_unique<FixedScore>(c.score));
        // Medals by score are given in heats too.
        EXPECT_EQ(ZMedalOf(c.heat, QStringLiteral("10.40"), 9, k100m, 0, 0, 0, event), c.medal);
    }
}

TEST_F(RecordsTest, TeamsExcludedFromMedals)
{
    EXPECT_EQ(ZMedalsExcludedTeams(), QString());
    poke(QStringLiteral("update TEAM set EXCLUDE_MEDALS = 'X' where MEETINGNO = :M and TEAMABRV in ('NAC', 'EST')"),
         {{"M", demo.meetingNo}});
    ZCmtTscView();
    const int nac = peek(QStringLiteral("select TEAMNO from TEAM where TEAMABRV = 'NAC'")).toInt();
    const int est = peek(QStringLiteral("select TEAMNO from TEAM where TEAMABRV = 'EST'")).toInt();
    const QString teams = ZMedalsExcludedTeams();
    // The team numbers are joined with a point. Their order is not fixed, so both are accepted.
    EXPECT_TRUE(teams == QString::number(nac) + "." + QString::number(est)
                || teams == QString::number(est) + "." + QString::number(nac))
        << teams.toStdString();
}

// ---------------------------------------------------------------- place points

TEST_F(RecordsTest, PlacePointsSharedNotSharedRelayRecordAndStatus)
{
    standardSets();
    placePoint(0, 1, 10, 20);
    placePoint(0, 2, 8, 16);
    placePoint(0, 3, 5, 12);
    ZCmtTscView();
    cm.DISQ_DEDUCT_POINTS = 3;
    ZPointsCreate();
    // shareCount is the number of others on the same place. Sharing averages the places taken up:
    // second with one other gives (8 + 5) / 2 = 6.5, first with two others (10 + 8 + 5) / 3,
    // rounded to 7.6667. A place without a row counts as 0, so third with one other gives 2.5.
    // Beating SA adds its 5 points, 10 + 5 = 15, but equalling it adds none. A failed standard
    // gives -2 in place of the place points, and status 1 gives the deduction of 3.
    struct Case {
        int share;  // SHAREPLACEPOINTS
        int place, shareCount;
        QString item, exclude, perf;
        int status;
        double points;
    } cases[] = {
        {1, 2, 1, k100m, "", "10.90", 0, 6.5},     {0, 2, 1, k100m, "", "10.90", 0, 8},
        {1, 1, 2, k100m, "", "10.90", 0, 7.6667},  {1, 2, 0, k100m, "", "10.90", 0, 8},
        {0, 2, 0, kRelay, "", "40.00", 0, 16},     {0, 1, 0, k100m, "", "10.45", 0, 15},
        {0, 1, 0, k100m, "", "10.50", 0, 10},      {0, 1, 0, k100m, "X", "10.45", 0, 0},
        {0, 4, 0, k100m, "", "10.90", 0, 0},       {0, 0, 0, k100m, "", "10.90", 0, 0},
        {0, 1, 0, k100m, "", "10.45", 1, -3},      {0, 1, 0, k100m, "", "11.50", 0, -2},
        {1, 3, 1, k100m, "", "10.90", 0, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("place %1 share %2 %3 %4").arg(c.place).arg(c.shareCount).arg(c.item, c.perf)
                         .toStdString());
        // Changed after ZPointsCreate, so the setting has to take effect on the next call without
        // creating the query again.
        cm.SHAREPLACEPOINTS = c.share;
        EXPECT_DOUBLE_EQ(ZPlacePointsOf(0, c.place, c.shareCount, c.item, c.exclude, c.perf, c.status), c.points);
    }
    cm.DISQ_DEDUCT_POINTS = 0;
    // Without a deduction a status of 4 gives plain zero; neither the place points nor the record
    // points for 10.45 are paid.
    EXPECT_EQ(ZPlacePointsOf(0, 1, 0, k100m, {}, QStringLiteral("10.45"), 4), 0.0);
}

TEST_F(RecordsTest, PlacePointQueryLifecycle)
{
    dialogs.expectErrorBox(1111, QStringLiteral("Call ZPointsCreate before opening tblParticipation"));
    // Asking before the query exists reports the mistake and yields 0 points.
    EXPECT_EQ(ZPlacePointsOf(0, 1, 0, k100m, {}, QStringLiteral("10.45"), 0), 0.0);
    ZPointsCreate();
    dialogs.expectErrorBox(4241, QStringLiteral("_qryPlacePoint already created"));
    // The second create is reported and does not count: one free is enough afterwards, and the
    // next free already finds nothing.
    ZPointsCreate();
    ZPointsFree();
    dialogs.expectErrorBox(4242, QStringLiteral("_qryPlacePoint already freed"));
    ZPointsFree();
}

TEST_F(RecordsTest, TranslationModuleReachesRecordsMedalsAndPointsOnceRegistered)
{
    standardSets();
    placePoint(0, 1, 10, 20);
    ZCmtTscView();
    cm.MEDALBASEDON = 1;
    cm.CHECKGOLD = 1;
    cm.POINTGOLD = 1;
    // From here the translation module's service object answers with the record, medal and
    // place-point routines, so the results below match those of the direct calls in the tests
    // above.
    ZRegisterScoring();
    TXlatScoreServices& services = ZXlatScoreServices();
    EXPECT_EQ(services.recordTest(QStringLiteral("10.40"), {}, k100m, 0), QStringLiteral("SA,=LR"));
    EXPECT_EQ(services.medalOf(false, QStringLiteral("10.40"), 1, k100m, 0, 0, 0, eventOf(k100m), 0),
              QStringLiteral("Gold"));
    ZPointsCreate();
    EXPECT_EQ(services.placePointsOf(0, 1, 0, k100m, {}, QStringLiteral("10.45"), 0), 15.0);
}

// ---------------------------------------------------------------- place-point check

TEST_F(RecordsTest, CheckPlacePointsListsMissingAndRisingPoints)
{
    // The check depends on scoring being in use; the end of this test clears both score bases and
    // the same faulty table then passes.
    cm.ATHLETESCOREBASIS = 1;
    cm.HAS_LEAGUES = 0;
    cm.COMP_PLACEPOINTS_HAS_SETS = 0;
    EXPECT_TRUE(ZCheckPlacePoints(true, 0, true));  // no rows: nothing to complain about
    placePoint(0, 1, 10, 20);
    placePoint(0, 2, 8, 16);
    placePoint(0, 3, 5, 12);
    ZCmtTscView();
    EXPECT_TRUE(ZCheckPlacePoints(true, 0, true));
    // Place 4 gets 6 points, more than the 5 of place 3, and place 5 has a row with 0 points,
    // which counts as not entered.
    placePoint(0, 4, 6, 12);
    placePoint(0, 5, 0, 0);
    ZCmtTscView();
    // Missing points are listed before rising ones, although place 5 comes after place 4.
    const QStringList expected{QStringLiteral("No points were entered for place 5"),
                               QStringLiteral("The  points for place 4 (6) may not be more  than the points for the "
                                              "previous place (5)")};
    EXPECT_EQ(ZPlacePointErrors(0), expected);

    EXPECT_FALSE(ZCheckPlacePoints(false, 0, true));
    // With true as last argument the errors are only shown and the check fails. With false,
    // further down, the popup asks whether to continue, and accepting it makes the check succeed.
    EXPECT_FALSE(ZCheckPlacePoints(true, 0, true));
    test::ShownPopup popup = takePopup();
    EXPECT_TRUE(popup.caption.endsWith(QStringLiteral("Errors in PlacePoints")));
    // The memo shows each carriage return as a line of its own.
    EXPECT_EQ(popup.text, QStringLiteral("There are errors in the PlacePoints.\nYou edit this on the main screen at "
                                         "\"During:\",\nunder \"Settings: Winners\"."));
    EXPECT_EQ(popup.lines, expected);
    // The confirming form was accepted: go on.
    EXPECT_TRUE(ZCheckPlacePoints(true, 0, false));
    popup = takePopup();
    EXPECT_TRUE(popup.text.endsWith(QStringLiteral("\n\nContinue nevertheless ?")));

    cm.ATHLETESCOREBASIS = 0;
    cm.TEAMSCOREBASIS = 0;
    // The faulty rows are still in the table, but with neither athletes nor teams scored they no
    // longer matter.
    EXPECT_TRUE(ZCheckPlacePoints(true, 0, true));
}

TEST_F(RecordsTest, CheckPlacePointsPerCompetition)
{
    cm.TEAMSCOREBASIS = 1;
    cm.HAS_LEAGUES = 1;
    cm.COMP_PLACEPOINTS_HAS_SETS = 1;
    // Every team but EST goes to competition 1 and EST to competition 2, so both are in use while
    // only the first gets place points.
    poke(QStringLiteral("update TEAM set LEAGUE = 1 where MEETINGNO = :M and TEAMABRV <> 'EST'"), {{"M", demo.meetingNo}});
    poke(QStringLiteral("update TEAM set LEAGUE = 2 where MEETINGNO = :M and TEAMABRV = 'EST'"), {{"M", demo.meetingNo}});
    placePoint(1, 1, 10, 20);
    placePoint(1, 2, 12, 16);
    ZCmtTscView();
    // Key 0 covers all competitions: 2 has no rows at all, and in 1 the 12 points of second place
    // exceed the 10 of first.
    EXPECT_EQ(ZPlacePointErrors(0),
              (QStringList{QStringLiteral("The PlacePoints for Competition 2 is not defined yet"),
                           QStringLiteral("Competiton 1: The  points for place 2 (12) may not be more  than the points "
                                          "for the previous place (10)")}));
    // Asked for on its own, competition 2 yields no message, not even that its points are
    // undefined.
    EXPECT_EQ(ZPlacePointErrors(2), QStringList());
    // Without place points per competition the rows of key 99 are checked.
    cm.COMP_PLACEPOINTS_HAS_SETS = 0;
    // The rising points of competition 1 are still stored but go unreported now, since only the
    // rows of key 99 count.
    placePoint(99, 1, 0, 0);
    ZCmtTscView();
    EXPECT_EQ(ZPlacePointErrors(0), QStringList{QStringLiteral("No points were entered for place 1")});
}

}  // namespace

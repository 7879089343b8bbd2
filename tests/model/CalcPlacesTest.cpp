// Tests of the places of a heat or final: race places, final places, medals with excluded teams,
// releases, a final that was not run and combined events.
#include "db/UnitOfWork.h"
#include "items/PerfTexts.h"
#include "model/CalcPlaces.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

#include "support/DemoMeetingFixture.h"
#include <QDialog>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The character at index 10 of a code is the gender and the two after it are the age; event() cuts
// them out, so each code here keeps that layout.
const QString k100m = QStringLiteral("SHD____100M19");
const QString kJavelin = QStringLiteral("THRJav____M19");
const QString kHigh = QStringLiteral("JMPHigh___M19");
const QString kMasters = QStringLiteral("SHD____100M99");

QString q(const char* text) { return QString::fromLatin1(text); }

// Points of a member event: the performance times 100, so that totals are easy to follow.
class FakeScores : public TXlatScoreServices {
public:
    // Only the performance counts; item and the other arguments are ignored. "11.00" gives 1100
    // and "1.80" gives 180, while an empty or zero performance gives 0 without being converted.
    int meetingScoreCapped(const QString&, const QString& performance, int, int, int) override
    {
        return ZPerfIsZero(performance) ? 0 : int(ZPerfToFloat(performance) * 100);
    }
};

// One result row as a case gives it.
struct Res {
    const char* perf;
    const char* digit = "";
    // The race place stored before the calculation. It is input as well: it can separate a tie or
    // place a row that has no result.
    int ePlace = 0;
    // Any status other than 0 used in these tests keeps the row from getting a place.
    int status = 0;
    // This is a position in the list, not a TEAMNO, because the keys are only given out when the
    // fixture is set up.
    int team = 0;  // index into the test's teams
    // The default fits the items for age 19; only the masters cases need different ages.
    int age = 19;
};

class PlacesTest : public test::DemoMeetingTest {
protected:
    void SetUp() override
    {
        DemoMeetingTest::SetUp();
        // Two teams share league 1, so a case can tell places per league from places per team.
        teams = {team(1), team(2), team(1)};
        reload();
    }
    // A fail standard of 11.00 for the 100 m in the meeting's sets.
    void failStandardOf11Seconds()
    {
        // A standard takes three rows: the set, its record for the item, and the link that gives
        // the set to this meeting and marks it as a fail standard. The fixed keys 900 to 902 lie
        // far below those counted by next.
        poke(q("insert into RECORDSET (RECORDSETNO, NAME, ABRV) values (900, 'Qualifying', 'QS')"));
        poke(q("insert into RECORD (RECORDNO, RECORDSETNO, ITEMCODE, HOLDERTYPENO, RECORD)"
               " values (901, 900, :I, 1, '11.00')"),
             {{"I", k100m}});
        poke(q("insert into MEETINGSET (DUMMYNO, MEETINGNO, RECORDSETNO, SEQ_NO, IS_FAIL_STD, POINTS_TO_ADD)"
               " values (902, :M, 900, 1, 1, 0)"),
             {{"M", demo.meetingNo}});
        // The rows were written past the application, so the meeting is read again before a
        // calculation relies on them.
        reload();
    }
    void reload() { reloadMeeting(); }
    // The column name becomes part of the statement's text, since a name cannot be a parameter;
    // the value is bound. The meeting is reloaded at once, so callers need not do it.
    void setMeeting(const char* column, int value)
    {
        poke(q("update MEETING set ") + q(column) + q(" = :V where MEETINGNO = :M"),
             {{"V", value}, {"M", demo.meetingNo}});
        reload();
    }
    // Returns the new TEAMNO. "X" shuts the team out of the medals and an empty text leaves it in.
    int team(int league, const char* excluded = "")
    {
        const int no = ++next;
        poke(q("insert into TEAM (TEAMNO, MEETINGNO, TEAMNAME, LEAGUE, EXCLUDE_MEDALS) values (:N, :M, 'T', :L, :X)"),
             {{"N", no}, {"M", demo.meetingNo}, {"L", league}, {"X", q(excluded)}});
        return no;
    }
    // Each athlete is a man, matching the M in the item codes of these tests.
    int athlete(int teamNo, int age)
    {
        const int no = ++next;
        poke(q("insert into ATHLETE (ATHLETENO, MEETINGNO, TEAMNO, SURNAME, GENDER, AGE)"
               " values (:N, :M, :T, 'A', 'M', :AGE)"),
             {{"N", no}, {"M", demo.meetingNo}, {"T", teamNo}, {"AGE", age}});
        return no;
    }
    // Gender and age come from the code itself: "SHD____100M19" gives M and 19. A code of another
    // length would put wrong values into the event. The defaults make an ordinary event without
    // heats, outside any combined group or n-athlon.
    int event(const QString& item, int finalNotRun = 0, const char* heatCounts = "", int nAthlon = 0, int combined = 0)
    {
        const int no = ++next;
        poke(q("insert into MYEVENT (EVENTNO, MEETINGNO, ITEMCODE, C_GENDER, C_AGE, SELECTED, FINAL_NOT_RUN,"
               " HEATCOUNTS, N_ATHLON, COMBINEDNO) values (:N, :M, :I, :G, :AGE, 'X', :F, :H, :NA, :C)"),
             {{"N", no}, {"M", demo.meetingNo}, {"I", item}, {"G", item.mid(10, 1)}, {"AGE", item.mid(11, 2)},
              {"F", finalNotRun}, {"H", q(heatCounts)}, {"NA", nAthlon}, {"C", combined}});
        return no;
    }
    // The defaults describe an unreleased final. NOT_CALCULATED_YET starts at 1, so a test can see
    // whether a calculation cleared it.
    int program(int eventNo, const char* round = "F", int heat = 0, int released = 0)
    {
        const int no = ++next;
        poke(q("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, ROUND, HEATNO, ELECHAND, RESULTS_RELEASED,"
               " NOT_CALCULATED_YET) values (:N, :M, :E, :R, :H, 1, :REL, 1)"),
             {{"N", no}, {"M", demo.meetingNo}, {"E", eventNo}, {"R", q(round)}, {"H", heat}, {"REL", released}});
        return no;
    }
    // A final entry (round "F") or a heat starter with its result; the athlete is made for it.
    int entry(int eventNo, const Res& r, const char* round = "F", int heat = 0, int athleteNo = 0)
    {
        const int no = ++next;
        // With an athlete passed in, the team and age of the row are not used. Tests pass one to
        // give the same athlete a heat and a final, or several member events.
        if (athleteNo == 0)
            athleteNo = athlete(teams[std::size_t(r.team)], r.age);
        fb::Params params{{"N", no},        {"M", demo.meetingNo}, {"E", eventNo},   {"A", athleteNo},
                          {"P", q(r.perf)}, {"D", q(r.digit)},     {"EP", r.ePlace}, {"S", r.status}};
        // Finals and heats live in different tables with their own key columns. The returned key
        // therefore means a PARTNO or a HEATPARTNO, depending on the round, and the caller has to
        // remember which when reading back.
        if (QString::fromLatin1(round) == QLatin1String("F"))
            poke(q("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, PERFORMANCE, THIRD_DIGIT, E_PLACE,"
                   " DISQ_STATUS, PLACE) values (:N, :M, :E, :A, :P, :D, :EP, :S, 0)"),
                 params);
        else
            poke(q("insert into HEATPART (HEATPARTNO, MEETINGNO, EVENTNO, ROUND, HEATNO, ATHLETENO, PERFORMANCE,"
                   " THIRD_DIGIT, E_PLACE, DISQ_STATUS, PLACE) values (:N, :M, :E, :R, :H, :A, :P, :D, :EP, :S, 0)"),
                 params.set("R", q(round)).set("H", heat));
        return no;
    }
    // The keys come back in the order of the rows, so a list of expected values can be compared
    // position by position.
    std::vector<int> entries(int eventNo, const std::vector<Res>& rows, const char* round = "F", int heat = 0)
    {
        std::vector<int> keys;
        for (const Res& r : rows)
            keys.push_back(entry(eventNo, r, round, heat));
        return keys;
    }
    // One column of the given rows.
    std::vector<int> column(const char* name, const std::vector<int>& keys, bool heat = false)
    {
        // Values follow the order of the keys given. A null column or a key without a row reads as
        // 0, so an expected 0 alone does not prove that the row exists.
        std::vector<int> values;
        for (const int key : keys)
            values.push_back(peek(heat ? q("select ") + q(name) + q(" from HEATPART where HEATPARTNO = :K")
                                       : q("select ") + q(name) + q(" from PARTICIPATE where PARTNO = :K"),
                                  {{"K", key}})
                                 .toInt());
        return values;
    }
    QString text(const char* name, int partNo)
    {
        return peek(q("select ") + q(name) + q(" from PARTICIPATE where PARTNO = :K"), {{"K", partNo}}).toString();
    }

    std::vector<int> teams;
    // One counter serves every table, so within a test no two rows share a key, and a key used on
    // the wrong table does not hit another row by chance.
    int next = 500000;
};

using V = std::vector<int>;

// ---------------------------------------------------------------- race places

TEST_F(PlacesTest, RacePlacesFollowTheNumericPerformanceWithTiesThirdDigitsAndStatuses)
{
    struct Case {
        const char* name;
        QString item;
        std::vector<Res> rows;
        // The places expected in E_PLACE, in the order the rows are given and not in the order of
        // finish.
        V ePlaces;
        // In these cases 0 marks a row placed by its result, 1 a row placed without one, and 2 a
        // row that gets no place.
        V tEmpty;
    };
    // Three equal times take 1, 1, 1 and the next row is 4. Equal times with stored places 3 and 2
    // keep that order behind the faster one. Rows without a result follow those with one: stored 7
    // and 5 become 3 and 2 behind 11.00. The hours and the javelin would come out reversed if
    // compared as texts, since "10:" sorts before "9:" and "101" before "99".
    const std::vector<Case> cases{
        {"three equal times share", k100m, {{"10.50"}, {"10.50"}, {"10.50"}, {"10.60"}}, {1, 1, 1, 4}, {0, 0, 0, 0}},
        {"third digit 3 before 0", k100m, {{"10.23", "0"}, {"10.23", "3"}}, {2, 1}, {0, 0}},
        // No third digit is the hundredth itself: 10.46 is 10.460, behind 10.451 and 10.454, level with 10.460.
        {"no third digit is the hundredth", k100m, {{"10.46"}, {"10.46", "4"}, {"10.46", "1"}}, {3, 2, 1}, {0, 0, 0}},
        {"no third digit ties with 0", k100m, {{"10.46"}, {"10.46", "0"}, {"10.47", "1"}}, {1, 1, 3}, {0, 0, 0}},
        {"stored places separate a tie", k100m, {{"10.10", "", 1}, {"10.50", "", 3}, {"10.50", "", 2}}, {1, 3, 2},
         {0, 0, 0}},
        {"hours by value, not text", k100m, {{"10:00:01.00"}, {"9:59:59.00"}}, {2, 1}, {0, 0}},
        {"nothing to place", k100m, {{""}, {"0.00"}}, {0, 0}, {2, 2}},
        {"places without results follow", k100m, {{"", "", 7}, {"11.00"}, {"", "", 5}}, {3, 1, 2}, {1, 0, 1}},
        {"disqualified get no place", k100m,
         {{"10.00", "", 1, 1}, {"10.50", "", 2}, {"", "", 3, 3}, {"10.40", "", 0, 4}}, {0, 1, 0, 0}, {2, 0, 2, 2}},
        {"throws over 100 m, best first", kJavelin, {{"99.80"}, {"101.50"}, {"99.80"}}, {2, 1, 2}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has an event of its own, so rows of an earlier case cannot take places in it.
        const int eventNo = event(c.item);
        const int programNo = program(eventNo);
        const std::vector<int> keys = entries(eventNo, c.rows);
        // This call is used because only the race places are checked here; the later tests go
        // through ZCalcPlacesForProgram, which sets the final places too.
        ZCalcEventPlaces(programNo, 0);
        EXPECT_EQ(column("E_PLACE", keys), c.ePlaces);
        EXPECT_EQ(column("T_EMPTY", keys), c.tEmpty);
    }
}

TEST_F(PlacesTest, HeatIsPlacedAloneAndGetsFinalPlacesButNoMedals)
{
    // With medals switched off the last check would hold for any round and prove nothing about
    // heats.
    setMeeting("MEDALS_XCLD_TEAMS", 1);
    const int eventNo = event(k100m, 0, "2");
    const int heat1 = program(eventNo, "A", 1);
    program(eventNo, "A", 2);
    const std::vector<int> one = entries(eventNo, {{"11.00"}, {"10.90"}}, "A", 1);
    // The runner in heat 2 is faster than both in heat 1. Placed together, the rows of heat 1
    // would get 3 and 2 instead of 2 and 1.
    const std::vector<int> two = entries(eventNo, {{"10.00"}}, "A", 2);
    ZCalcPlacesForProgram(heat1);
    EXPECT_EQ(column("E_PLACE", one, true), (V{2, 1}));
    EXPECT_EQ(column("PLACE", one, true), (V{2, 1}));
    // Only the heat of the given program is written; the other one still has its initial 0.
    EXPECT_EQ(column("E_PLACE", two, true), (V{0}));
    EXPECT_EQ(column("MEDAL_WITH_XCLD", one, true), (V{0, 0}));
}

TEST_F(PlacesTest, VerticalJumpListsPlacesToChangeAndWritesNone)
{
    const int eventNo = event(kHigh);
    const int programNo = program(eventNo);
    // The stored places 1, 2 and 4 leave a gap. The calculation does not close it but asks for 4
    // to become 3, and the rows stay as they were entered.
    const std::vector<int> keys = entries(eventNo, {{"1.90", "", 1}, {"1.80", "", 2}, {"1.70", "", 4}});
    ZCalcPlacesForProgram(programNo);
    const test::ShownPopup popup = takePopup();
    EXPECT_TRUE(popup.caption.endsWith(q("Errors in placings."))) << popup.caption.toStdString();
    EXPECT_TRUE(popup.text.contains(q("Fix the placing-errors listed below."))) << popup.text.toStdString();
    EXPECT_EQ(popup.lines, QStringList{q("Please change place 4 to 3")});
    EXPECT_EQ(column("E_PLACE", keys), (V{1, 2, 4}));
    EXPECT_EQ(column("PLACE", keys), (V{0, 0, 0}));  // final places are not run for vertical jumps
}

// ---------------------------------------------------------------- final places

TEST_F(PlacesTest, FinalPlacesPerLeagueAndAgeWithSharedPlaces)
{
    struct Case {
        const char* name;
        QString item;
        std::vector<Res> rows;
        // The leagues of the first case run 1, 2, 1, 2, 1 in order of finish, so each league
        // counts for itself: 1, 1, 2, 2, 3. In the masters case the ages 40 and 45 split the
        // places the same way.
        V places;
        // The number of others on the same place: two rows sharing place 2 have 1 each, and the
        // next row gets place 4 with 0.
        V shares;
    };
    // teams 0 and 2 are in league 1, team 1 in league 2
    const std::vector<Case> cases{
        {"leagues restart", k100m,
         {{"10.0"}, {"10.1", "", 0, 0, 1}, {"10.2", "", 0, 0, 2}, {"10.3", "", 0, 0, 1}, {"10.4"}},
         {1, 1, 2, 2, 3}, {0, 0, 0, 0, 0}},
        {"a tie shares and skips", k100m, {{"10.0"}, {"10.1"}, {"10.1", "", 0, 0, 2}, {"10.2"}}, {1, 2, 2, 4},
         {0, 1, 1, 0}},
        {"masters per age", kMasters,
         {{"12.0", "", 0, 0, 0, 40}, {"12.5", "", 0, 0, 0, 45}, {"13.0", "", 0, 0, 0, 40}, {"13.5", "", 0, 0, 0, 45}},
         {1, 1, 2, 2}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int eventNo = event(c.item);
        const int programNo = program(eventNo);
        const std::vector<int> keys = entries(eventNo, c.rows);
        ZCalcPlacesForProgram(programNo);
        EXPECT_EQ(column("PLACE", keys), c.places);
        EXPECT_EQ(column("PLACESHARECOUNT", keys), c.shares);
    }
}

TEST_F(PlacesTest, AthleteFailingTheStandardGetsNoPlaceAndTheNextMovesUp)
{
    failStandardOf11Seconds();
    const int eventNo = event(k100m);
    const int programNo = program(eventNo);
    // Only 11.20 is slower than the standard; 11.00 equals it and still passes. The failing row
    // keeps its race place 4 but has final place 0.
    const std::vector<int> keys = entries(eventNo, {{"10.50"}, {"11.20"}, {"10.90"}, {"11.00"}});
    ZCalcPlacesForProgram(programNo);
    EXPECT_EQ(column("E_PLACE", keys), (V{1, 4, 2, 3}));
    EXPECT_EQ(column("PLACE", keys), (V{1, 0, 2, 3}));
}

// The batch window is opened before the unit of work; inside it the final places move its task bar on,
// one step per placed row, without letting events in.
TEST_F(PlacesTest, TheBatchWindowCountsTheRowsOfTheFinalPlacesOnItsTaskBar)
{
    const int eventNo = event(k100m);
    const int programNo = program(eventNo);
    // The third row is in league 2 and wins there, so 10.3 is second in league 1 and not third.
    const std::vector<int> keys = entries(eventNo, {{"10.3"}, {"10.1"}, {"10.2", "", 0, 0, 1}});
    ZCalcPlacesForProgram(programNo);
    EXPECT_EQ(column("PLACE", keys), (V{2, 1, 1}));

    // Each event of the batch window is folded into one line of action, text and count, so that
    // the whole course can be compared in order.
    std::vector<std::string> seen;
    for (const ui::WindowEvent& e : dialogs.windows()) {
        if (e.kind != ui::WindowKind::Batch)
            continue;
        const QString action = e.action == ui::WindowAction::Open     ? q("open")
                               : e.action == ui::WindowAction::Update ? q("step")
                                                                      : q("close");
        // An opening event tells how many steps will come, the others how far the count has got.
        const int count = e.action == ui::WindowAction::Open ? e.total : e.position;
        // The steps carry an empty text, which leaves two blanks in a row in "step task  1".
        seen.push_back(QStringList{action, e.task ? q("task ") + e.text : e.caption, QString::number(count)}
                           .join(QLatin1Char(' '))
                           .toStdString());
    }
    // The window counts one program, while its task bar counts the three placed rows. The step of
    // the program comes before the task is opened.
    EXPECT_EQ(seen, (std::vector<std::string>{"open Calculating final places 1", "step  1",
                                              "open task Renumber final places 3", "step task  1", "step task  2",
                                              "step task  3", "close  0"}));

    // Inside a caller's unit no window is open, and none is stepped.
    const std::size_t before = dialogs.windows().size();
    // The caller owns the transaction here, so the variant for use inside a unit is called; the
    // number of window events must not grow.
    EXPECT_TRUE(db::inOneTransaction([&] { ZCalcPlacesForProgramInUnit(programNo); }, q("places")));
    EXPECT_EQ(dialogs.windows().size(), before);
}

// ---------------------------------------------------------------- medals

TEST_F(PlacesTest, MedalsPassOverExcludedTeamsInEveryLeague)
{
    setMeeting("MEDALS_XCLD_TEAMS", 1);
    // The excluded team shares league 1 with teams 0 and 2, so its winner stands in front of
    // theirs.
    teams.push_back(team(1, "X"));  // index 3: excluded, league 1
    const int eventNo = event(k100m);
    const int programNo = program(eventNo);
    const std::vector<int> keys = entries(
        eventNo, {{"10.0", "", 0, 0, 3}, {"10.1"}, {"10.2", "", 0, 0, 2}, {"10.2"}, {"10.4"}, {"10.5"},
                  {"10.6", "", 0, 0, 1}, {"10.7", "", 0, 0, 1}, {"10.8", "", 0, 0, 1}, {"10.9", "", 0, 0, 1}});
    ZCalcPlacesForProgram(programNo);
    // Final places still count the excluded winner: he is 1, the next is 2, the tie takes 3 twice
    // and the following row is 5.
    EXPECT_EQ(column("PLACE", keys), (V{1, 2, 3, 3, 5, 6, 1, 2, 3, 4}));
    // The excluded winner has no medal, so place 2 gets medal 1. The tie shares medal 2 and the
    // next row still gets medal 3: unlike places, medals do not skip a number after a tie. League
    // 2 has its own three medals, and its fourth row gets none.
    EXPECT_EQ(column("MEDAL_WITH_XCLD", keys), (V{0, 1, 2, 2, 3, 0, 1, 2, 3, 0}));
}

TEST_F(PlacesTest, MedalsWithoutExcludedTeamsWarnAndLeaveNone)
{
    // The setting is on but neither league has an excluded team, which the warning points out. The
    // final place is still written; only the medal stays 0.
    setMeeting("MEDALS_XCLD_TEAMS", 1);
    const int eventNo = event(k100m);
    const int programNo = program(eventNo);
    const std::vector<int> keys = entries(eventNo, {{"10.0"}});
    dialogs.expect(q("There are no Teams excluded from Medals, although it\rwas indicated as that under \"Settings "
                     "Winners\"."));
    ZCalcPlacesForProgram(programNo);
    EXPECT_EQ(column("PLACE", keys), (V{1}));
    EXPECT_EQ(column("MEDAL_WITH_XCLD", keys), (V{0}));
}

// ---------------------------------------------------------------- releases and failures

TEST_F(PlacesTest, ReleasedHeatsRefuseChangesOnlyWithRevisions)
{
    const int eventNo = event(k100m, 0, "2");
    // Heat 1 is released and heat 2 is not, so a single released heat is enough to close the
    // round.
    const int heat1 = program(eventNo, "A", 1, 1);
    program(eventNo, "A", 2, 0);
    const std::vector<int> keys = entries(eventNo, {{"11.00"}, {"10.90"}}, "A", 1);

    // With revisions in use a released result has to be retracted first, so the calculation stops
    // before writing any place.
    setMeeting("RESULTS_HAS_REVISIONS", 1);
    dialogs.expect(q("1 of the 2 Heats for Round A\rwas already Released.  You cannot change the Results.\r"
                     "You must first retract the Released Results before you can change them."));
    ZCalcPlacesForProgram(heat1);
    EXPECT_EQ(column("E_PLACE", keys, true), (V{0, 0}));
    EXPECT_FALSE(ZReleasedCheck(eventNo, q("A"), false));  // the draw was not released

    // Without revisions a release does not lock the results: the same call on the same rows now
    // writes 2 and 1.
    setMeeting("RESULTS_HAS_REVISIONS", 0);
    ZCalcPlacesForProgram(heat1);
    EXPECT_EQ(column("E_PLACE", keys, true), (V{2, 1}));
}

TEST_F(PlacesTest, AFailedStatementUndoesTheWholeCalculation)
{
    const int eventNo = event(k100m);
    const int programNo = program(eventNo);
    const std::vector<int> keys = entries(eventNo, {{"10.5"}, {"10.6"}, {"10.7"}});
    poke(q("create exception E_NO_TWO 'no second place'"));
    // The trigger lets the race places pass, because PLACE is still 0 while they are written. It
    // fails on the second final place, when earlier updates of the same calculation have already
    // gone through.
    poke(q("create trigger T_NO_TWO for PARTICIPATE before update as begin"
           " if (new.PLACE = 2) then exception E_NO_TWO; end"));
    reload();
    ZCalcPlacesForProgram(programNo);
    const test::ShownPopup popup = takePopup();
    EXPECT_TRUE(popup.caption.contains(q("674421"))) << popup.caption.toStdString();
    EXPECT_TRUE(popup.lines.join(q("|")).contains(q("no second place")));
    EXPECT_EQ(column("E_PLACE", keys), (V{0, 0, 0}));  // the race places written before are undone
    EXPECT_EQ(column("T_EMPTY", keys), (V{0, 0, 0}));
    // The transaction has to be ended as well; one left open would carry over into the next
    // change.
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());
}

// ---------------------------------------------------------------- a final that was not run

TEST_F(PlacesTest, FinalNotRunIsFilledFromTheFirstRoundOfHeats)
{
    // The final is marked as not run and has two heats in its first round to take results from.
    const int eventNo = event(k100m, 1, "2");
    const int finalNo = program(eventNo);
    std::vector<int> athletes;
    // The athletes are made beforehand because the heats and the final must name the same ones for
    // a result to find its final row.
    for (int i = 0; i < 3; ++i)
        athletes.push_back(athlete(teams[0], 19));
    entry(eventNo, {"10.80", "4"}, "A", 1, athletes[0]);
    entry(eventNo, {"10.70"}, "A", 2, athletes[1]);
    // The fastest time of the round carries status 4. The status is copied with it, so this
    // athlete ends without a place.
    entry(eventNo, {"10.60", "", 0, 4}, "A", 2, athletes[2]);
    entry(eventNo, {"9.99"}, "B", 1, athletes[2]);  // another round is not copied
    const int empty = ++next;                         // an empty lane: shown, and its copy finds no final row
    poke(q("insert into HEATPART (HEATPARTNO, MEETINGNO, EVENTNO, ROUND, HEATNO, ATHLETENO, PERFORMANCE)"
           " values (:N, :M, :E, 'A', 2, 0, '10.99')"),
         {{"N", empty}, {"M", demo.meetingNo}, {"E", eventNo}});
    dialogs.expect(q("10.99"));
    dialogs.expectError(7769);
    std::vector<int> keys;
    // The final rows start with a time and a stored place that must not survive. If 12.00 stayed,
    // all three would be level.
    for (const int a : athletes)
        keys.push_back(entry(eventNo, {"12.00", "", 7}, "F", 0, a));
    ZCalcPlacesForProgram(finalNo);
    EXPECT_EQ(text("PERFORMANCE", keys[0]), q("10.80"));
    EXPECT_EQ(text("THIRD_DIGIT", keys[0]), q("4"));
    EXPECT_EQ(column("DISQ_STATUS", keys), (V{0, 0, 4}));
    // The places follow the copied times: 10.70 is first and 10.80 second. The stored 7 of each
    // row has no effect.
    EXPECT_EQ(column("E_PLACE", keys), (V{2, 1, 0}));
    EXPECT_EQ(column("PLACE", keys), (V{2, 1, 0}));
}

TEST_F(PlacesTest, FinalNotRunWithoutHeatsWarnsAndChangesNothing)
{
    // An empty heat count together with a final that was not run leaves no round to copy from.
    const int eventNo = event(k100m, 1, "");
    const int finalNo = program(eventNo);
    const std::vector<int> keys = entries(eventNo, {{"10.5", "", 2}, {"10.4", "", 1}});
    dialogs.expect(q("Error 03615: No heats !!\rYou probably created and Item that has\rno heats, AND the final is "
                     "not run.\rCorrect it under \"Select Items And Heats\"."));
    ZCalcPlacesForProgram(finalNo);
    EXPECT_EQ(column("T_EMPTY", keys), (V{0, 0}));
    // The rows have times and stored places that would give 2 and 1, so the zeros show that the
    // calculation stopped.
    EXPECT_EQ(column("PLACE", keys), (V{0, 0}));
}

// ---------------------------------------------------------------- combined events

TEST_F(PlacesTest, CombinedTotalsAddOnlyTheAthletesMemberEvents)
{
    // The fake has to be in place before the calculation asks for points, and its ownership passes
    // to the registry.
    ZRegisterXlatScoreServices(std::make_unique<FakeScores>());
    const QString results = q("NTHPnt____M19");
    // The results event is also marked as a final not run without heats, but its performances are
    // built from the member events, so no warning about missing heats is expected.
    const int resultsEvent = event(results, 1, "", 3);
    const int resultsProgram = program(resultsEvent);
    const int sprint = event(k100m, 0, "", 3);
    const int javelin = event(kJavelin, 0, "", 3);
    const int high = event(kHigh, 0, "", 3);
    // This event has no n-athlon number, which keeps its 2200 points out of the total although the
    // same athlete ran it.
    const int ordinary = event(q("SHD____200M19"));
    for (const int e : {sprint, javelin, high, ordinary})
        program(e);
    const int a = athlete(teams[0], 19);
    const int b = athlete(teams[0], 19);
    entry(sprint, {"11.00", "", 0, 0}, "F", 0, a);   // 1100
    entry(javelin, {"50.00"}, "F", 0, a);            // 5000
    entry(high, {"1.80", "", 1}, "F", 0, a);         // 180
    entry(ordinary, {"22.00"}, "F", 0, a);           // not a member: left out
    entry(sprint, {"10.00", "", 0, 1}, "F", 0, b);   // disqualified: left out
    entry(javelin, {"70.00"}, "F", 0, b);            // 7000
    const int ra = entry(resultsEvent, {""}, "F", 0, a);
    const int rb = entry(resultsEvent, {""}, "F", 0, b);
    // This athlete has no row in any member event, so there is nothing to add: the performance
    // stays empty and no place is given.
    const int rc = entry(resultsEvent, {""}, "F", 0, athlete(teams[0], 19));

    // The member events are not placed yet: the popup lists them and the user goes on.
    ZCalcPlacesForProgram(resultsProgram);
    const test::ShownPopup popup = takePopup();
    EXPECT_TRUE(popup.caption.endsWith(q("n-Athlon Results not Complete"))) << popup.caption.toStdString();
    EXPECT_TRUE(popup.text.contains(q("Calculate anyway"))) << popup.text.toStdString();
    EXPECT_EQ(popup.lines.size(), 6);
    // The sum is 1100 + 5000 + 180 = 6280, written with five digits.
    EXPECT_EQ(text("PERFORMANCE", ra), q("06280"));
    // Only the javelin counts; the disqualified sprint would have added 1000 and made it 08000.
    EXPECT_EQ(text("PERFORMANCE", rb), q("07000"));
    EXPECT_EQ(text("PERFORMANCE", rc), QString());
    EXPECT_EQ(column("PLACE", {ra, rb, rc}), (V{2, 1, 0}));

    // Declined: nothing is recalculated.
    poke(q("update PARTICIPATE set PERFORMANCE = '', PLACE = 0 where EVENTNO = :E"), {{"E", resultsEvent}});
    // The answer is set before the call, since the popup is asked for during the calculation.
    dialogs.answerForm(q("TfrmPopupStl"), QDialog::Rejected);
    ZCalcPlacesForProgram(resultsProgram);
    // The total was emptied above, so a calculation that went on would have written 06280 again.
    EXPECT_EQ(text("PERFORMANCE", ra), QString());
}

TEST_F(PlacesTest, CombinedGroupIsPlacedAsOneOrEventByEvent)
{
    struct Case {
        const char* name;
        // Whether the two events of the group share one ranking or each keeps its own.
        int asOne;
        V places;
        V medals;
        // The flag of the second program after only the first was calculated: it stays 1 when the
        // group is one, and is cleared when each event is placed for itself.
        int notCalculated;
    };
    // The times are 10.0 and 10.4 in the first event, 10.2 and 10.6 in the second. As one group
    // they rank 1, 3, 2, 4 and the fourth gets no medal; event by event each has its own 1 and 2.
    const std::vector<Case> cases{{"as one", 1, {1, 3, 2, 4}, {1, 3, 2, 0}, 1},
                                  {"event by event", 0, {1, 2, 1, 2}, {1, 2, 1, 2}, 0}};
    setMeeting("MEDALS_XCLD_TEAMS", 1);
    // Nobody runs for this team. It only has to exist, because medals without any excluded team
    // bring a warning and are not given.
    team(1, "X");
    int combinedNo = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMeeting("COMBINED_RESULTS_IS_ONE", c.asOne);
        // A new group number for each case keeps the events of the first case out of the second
        // one's ranking.
        ++combinedNo;
        const int first = event(k100m, 0, "", 0, combinedNo);
        const int second = event(q("SHD____100M18"), 0, "", 0, combinedNo);
        const int firstProgram = program(first);
        const int secondProgram = program(second);
        std::vector<int> keys = entries(first, {{"10.0"}, {"10.4"}});
        const std::vector<int> more = entries(second, {{"10.2"}, {"10.6"}});
        keys.insert(keys.end(), more.begin(), more.end());
        // Only the first program is named, yet the rows of both events are placed through their
        // common group number.
        ZCalcPlacesForProgram(firstProgram);
        // Race places run over the whole group under both settings; the setting only changes the
        // final places and the medals.
        EXPECT_EQ(column("E_PLACE", keys), (V{1, 3, 2, 4}));
        EXPECT_EQ(column("PLACE", keys), c.places);
        EXPECT_EQ(column("MEDAL_WITH_XCLD", keys), c.medals);
        const QVariant notCalculated =
            peek(q("select NOT_CALCULATED_YET from PROGRAM where PROGRAMNO = :P"), {{"P", secondProgram}});
        EXPECT_EQ(notCalculated.toInt(), c.notCalculated);
    }
}

TEST_F(PlacesTest, AStatusWrittenAsThePerformanceIsNoMarkAgainstAFailStandard)
{
    failStandardOf11Seconds();
    const int eventNo = event(k100m);
    // "NM" is no number and so cannot be measured against 11.00. It must neither raise an error
    // nor disturb the place of the valid time.
    const std::vector<int> keys = entries(eventNo, {{"10.50"}, {"NM"}});
    EXPECT_NO_THROW(ZCalcPlacesForProgram(program(eventNo)));
    EXPECT_EQ(column("E_PLACE", keys)[0], 1);
}

}  // namespace

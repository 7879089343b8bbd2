// The event-points team totals over the demo meeting with placed finals: each basis, shared places, the
// events that do not count, the competitions' files and the three file kinds.
#include "TeamTotalsFixture.h"

#include "frame/ui/ZSlctFromBtns.h"
#include "teamtotals/CompLoop.h"
#include "teamtotals/EventPoints.h"

#include <gtest/gtest.h>

using test::Placed;
using test::TeamTotalsTest;

namespace {

// Runs the event-points team totals against a demo meeting in a database and checks the returned
// competition list, the files and the rows of the totals tables. A test places finals through the
// fixture, sets the fields of cm that steer the scoring, queues the dialogs it expects and then
// starts the run. The run goes either through print, which calculates and writes a file, or
// straight through ZEvtpntsCalculate. Dialogs must be queued before the run that shows them. The
// last test needs no finals, as it checks titles and pieces of SQL.
QString S(const char* text) { return QString::fromUtf8(text); }

// Lets a test work out its expected score from the item and the performance, so that no score
// table values are written into the test.
int p(const char* item, double value) { return test::points(S(item), value); }

class EventPoints : public TeamTotalsTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the two settings below hold whatever it leaves in
        // cm.
        TeamTotalsTest::SetUp();
        // The demo meeting sums place points (5, 3 and 1 for the first three, shared places shared).
        cm.TEAMSCOREBASIS = 1;
        cm.TEAMSCOREPLACES = 3;
    }

    // Finals in which NAC earns 14 place points, EST and SHR 8 each and "West, Coast" 6.
    void addPlacedFinals()
    {
        // The comma in the team name is deliberate: it makes the CSV file put the name in quotes.
        const int west = addTeam(S("West, Coast"), S("WST"));
        addAthlete(west, S("401"));
        addAthlete(west, S("402"));
        // With 5, 3 and 1 points, NAC collects 5 (101, 100 m) + 3 (104, 200 m) + 1 (107, long
        // jump) + 5 (101, 800 m) = 14. Changing a place here changes the expected values of
        // several tests.
        addFinal(S("SHD____100M19"), {{S("101"), S("10.80"), 1}, {S("102"), S("11.00"), 2}, {S("103"), S("11.20"), 3}});
        addFinal(S("SHD____200M19"), {{S("105"), S("22.00"), 1}, {S("104"), S("22.50"), 2}, {S("401"), S("23.00"), 3}});
        addFinal(S("JMPLong___M19"), {{S("106"), S("7.00"), 1}, {S("402"), S("6.50"), 2}, {S("107"), S("6.00"), 3}});
        // Two athletes at place 2 share the points of second and third place: (3 + 1) / 2 = 2
        // each. That brings EST to 1 + 5 + 2 = 8 and WST to 1 + 3 + 2 = 6.
        addFinal(S("LOD____800M19"), {{S("101"), S("1:55.00"), 1}, {S("106"), S("2:00.00"), 2, 1},
                                      {S("401"), S("2:00.00"), 2, 1}});
    }

    // Gives back the list of printed competitions and leaves the success flag in result. Each call
    // overwrites that flag, so a test must read it before it prints again.
    QString print(const QString& name, int kind)
    {
        QString printed;
        result = ZEvtpntsPrintTeamTotals(outFile(name), kind, printed);
        return printed;
    }

    // Set by print alone; a test that calls ZEvtpntsCalculate directly checks the return value
    // instead.
    bool result = false;
};

// EST and SHR both have 8 points and both get place 2, so the next team is placed 4th, not 3rd.
// The whole file is compared, which also fixes the two decimals, the line ends and the order of
// equal teams.
TEST_F(EventPoints, PlacePointsAreSummedPerTeamAndEqualTotalsSharePlaces)
{
    addPlacedFinals();
    // Without leagues the run covers a single competition numbered 0, which is also the text that
    // print returns.
    dialogs.expect(S("Competition 0 printed"));
    EXPECT_EQ(print(S("TeamTotals.csv"), kTeamTotalsCsv), S("0"));
    EXPECT_TRUE(result);
    EXPECT_EQ(readFile(outFile(S("TeamTotals.csv"))), S("\"Place\",\"Total\",\"Team\",\"TeamAbrv\"\r\n"
                                                        "1,14.00,Northern Athletics Club,NAC\r\n"
                                                        "2,8.00,Eastern Striders,EST\r\n"
                                                        "2,8.00,Southern Harriers,SHR\r\n"
                                                        "4,6.00,\"West, Coast\",WST\r\n"));
    // NAC's track and field groups are rows of their own whose points add up to its total.
    const int nac = teamNo(S("NAC"));
    EXPECT_GE(peek(S("select count(*) from T_SCORETOTALS where TEAMNO = :T"), {{S("T"), nac}}).toInt(), 2);
    // 13 points from the track (5 + 3 + 5) and 1 from the long jump make the 14.
    EXPECT_DOUBLE_EQ(peek(S("select sum(POINTS) from T_SCORETOTALS where TEAMNO = :T"), {{S("T"), nac}}).toDouble(),
                     14.0);
}

// The collection is read under its wait window and the totals are worked out under their progress window,
// one step per placed performance, both before the unit of work that writes them.
TEST_F(EventPoints, TheWindowsOfTheCollectionAndTheTotals)
{
    addPlacedFinals();
    // Remembers how many window events there were, so that the comparison sees those of this
    // calculation alone.
    const std::size_t before = dialogs.windows().size();
    ASSERT_TRUE(ZEvtpntsCalculate(TEvtpntsSplits{}));
    std::vector<std::string> seen;
    for (std::size_t i = before; i < dialogs.windows().size(); ++i) {
        const ui::WindowEvent& e = dialogs.windows()[i];
        const char* kind = e.kind == ui::WindowKind::Wait       ? "wait"
                           : e.kind == ui::WindowKind::Progress ? "progress"
                                                                : "other";
        const char* action = e.action == ui::WindowAction::Open     ? "open"
                             : e.action == ui::WindowAction::Update ? "step"
                                                                    : "close";
        // An opening event is told by its total, the later ones by their position. A missing
        // caption leaves two spaces in a row, as in "wait close  0".
        const int count = e.action == ui::WindowAction::Open ? e.total : e.position;
        seen.push_back(std::string(kind) + " " + action + " " + e.caption.toStdString() + " " + std::to_string(count));
    }
    // Twelve steps come from four finals with three placed athletes each. The list is compared in
    // order, so the wait window must close before the progress window opens.
    std::vector<std::string> expected{"wait open Collect data 0", "wait close  0",
                                      "progress open Collecting all totals 12"};
    for (int step = 1; step <= 12; ++step)
        expected.push_back("progress step  " + std::to_string(step));
    expected.push_back("progress close  0");
    EXPECT_EQ(seen, expected);
    // One row for each team: NAC, EST, SHR and WST.
    EXPECT_EQ(peek(S("select count(*) from T_SCORETOTALS_SUM")).toInt(), 4);
}

TEST_F(EventPoints, TeamNamesThatStartLikeAFormulaAreTextInTheCsvFile)
{
    addPlacedFinals();
    // The names are changed after the finals are placed and before the totals are worked out. One
    // starts with an equals sign, the other with a minus; the file must put an apostrophe before
    // each and quote it. WST comes last with 6 points, so its row ends the file.
    poke(S("update TEAM set TEAMNAME = '=West', TEAMABRV = '-WST' where MEETINGNO = :M and TEAMABRV = 'WST'"),
         {{S("M"), meeting()}});
    dialogs.expect(S("Competition 0 printed"));
    print(S("TeamTotals.csv"), kTeamTotalsCsv);
    EXPECT_TRUE(readFile(outFile(S("TeamTotals.csv"))).endsWith(S("4,6.00,\"'=West\",\"'-WST\"\r\n")));
}

TEST_F(EventPoints, TheHtmlAndXmlFilesHoldTheSameRowsEscaped)
{
    addPlacedFinals();
    // The name holds all three characters that need escaping in element text: both angle brackets
    // and the ampersand.
    poke(S("update TEAM set TEAMNAME = 'Eastern <Striders> & Co' where MEETINGNO = :M and TEAMABRV = 'EST'"),
         {{S("M"), meeting()}});
    dialogs.expect(S("Competition 0 printed"));
    print(S("TeamTotals.xml"), kTeamTotalsXml);
    EXPECT_EQ(readFile(outFile(S("TeamTotals.xml"))),
              S("<?xml version='1.0' encoding='utf-8'?>\r\n"
                "<TeamTotals>\r\n"
                "  <Meeting>\r\n"
                "    <name>Spring Games</name>\r\n"
                "  </Meeting>\r\n"
                "  <Teams>\r\n"
                "    <Team>\r\n"
                "      <Place>1</Place>\r\n"
                "      <Total>14.00</Total>\r\n"
                "      <Team>Northern Athletics Club</Team>\r\n"
                "      <TeamAbrv>NAC</TeamAbrv>\r\n"
                "    </Team>\r\n"
                "    <Team>\r\n"
                "      <Place>2</Place>\r\n"
                "      <Total>8.00</Total>\r\n"
                "      <Team>Eastern &lt;Striders&gt; &amp; Co</Team>\r\n"
                "      <TeamAbrv>EST</TeamAbrv>\r\n"
                "    </Team>\r\n"
                "    <Team>\r\n"
                "      <Place>2</Place>\r\n"
                "      <Total>8.00</Total>\r\n"
                "      <Team>Southern Harriers</Team>\r\n"
                "      <TeamAbrv>SHR</TeamAbrv>\r\n"
                "    </Team>\r\n"
                "    <Team>\r\n"
                "      <Place>4</Place>\r\n"
                "      <Total>6.00</Total>\r\n"
                "      <Team>West, Coast</Team>\r\n"
                "      <TeamAbrv>WST</TeamAbrv>\r\n"
                "    </Team>\r\n"
                "  </Teams>\r\n"
                "</TeamTotals>\r\n"));

    // Each print shows its own message, so the expectation is queued anew for the second file.
    dialogs.expect(S("Competition 0 printed"));
    print(S("TeamTotals.html"), kTeamTotalsHtml);
    const QString html = readFile(outFile(S("TeamTotals.html")));
    EXPECT_TRUE(html.contains(S("Eastern &lt;Striders&gt; &amp; Co"))) << html.toStdString();
    EXPECT_TRUE(html.contains(S("West, Coast"))) << html.toStdString();
    // Five rows: one more than the four teams.
    EXPECT_EQ(html.count(S("<tr>")), 5) << html.toStdString();
}

TEST_F(EventPoints, ScoresWithinThePlaceLimitOrTheBestScoresOfEachGroup)
{
    // The athlete in fourth place belongs to NAC, so moving the place limit from 3 to 4 changes
    // NAC's total and no other input has to change.
    addFinal(S("SHD____100M19"), {{S("101"), S("10.80"), 1}, {S("102"), S("11.00"), 2}, {S("103"), S("11.20"), 3},
                                  {S("104"), S("11.40"), 4}});
    addFinal(S("SHD____200M19"), {{S("107"), S("22.00"), 1}, {S("105"), S("22.50"), 2}});
    struct Case {
        int basis;
        int places;
        int nac;  // NAC: 101 100 m first, 104 100 m fourth, 107 200 m first
    };
    const int a = p("SHD____100M19", 10.80), b = p("SHD____100M19", 11.40), c = p("SHD____200M19", 22.00);
    // Were the fourth athlete's score 0, the first two cases would expect the same total and the
    // place limit would go untested.
    ASSERT_GT(b, 0);
    // Basis 2 adds the scores of places up to the limit, while with basis 99 the same setting is
    // the number of best scores taken from a group. In the third case the slower 100 m drops out
    // although its place is not looked at.
    const std::vector<Case> cases{
        {2, 3, a + c},               // the fourth place adds nothing
        {2, 4, a + b + c},           // within the limit it does
        {99, 2, a + c},              // the two best of NAC's male 19 track group
        {99, 1, std::max(a, c)},     // the best one only
    };
    for (const Case& k : cases) {
        // Makes a failing case known by one number: basis 2 with 3 places shows as 23, basis 99
        // with 1 place as 991.
        SCOPED_TRACE(k.basis * 10 + k.places);
        cm.TEAMSCOREBASIS = k.basis;
        cm.TEAMSCOREPLACES = k.places;
        // One set of finals serves all cases, so each run must replace the total that the run
        // before left behind.
        ASSERT_TRUE(ZEvtpntsCalculate({}));
        EXPECT_DOUBLE_EQ(peek(S("select TOTAL_POINT from T_SCORETOTALS_SUM where TEAMNO = :T"),
                              {{S("T"), teamNo(S("NAC"))}})
                             .toDouble(),
                         double(k.nac));
    }
}

TEST_F(EventPoints, ExcludedMastersAndMemberEventsDoNotCount)
{
    // Four finals are won by the same athlete, and just this first one may count while masters
    // items are on: 5 points, not 20.
    addFinal(S("SHD____100M19"), {{S("101"), S("10.80"), 1}, {S("102"), S("11.00"), 2}});
    addFinal(S("SHD____200M19"), {{S("101"), S("22.00"), 1}}, S("X"));
    addFinal(S("SHD____400M35"), {{S("101"), S("50.00"), 1}});
    // The same item as the first final, so the item code cannot tell the two apart; the last
    // argument does.
    addFinal(S("SHD____100M19"), {{S("101"), S("11.00"), 1}}, QString(), 10);
    cm.HAS_MASTERS_ITEMS = 1;
    ASSERT_TRUE(ZEvtpntsCalculate({}));
    EXPECT_DOUBLE_EQ(peek(S("select TOTAL_POINT from T_SCORETOTALS_SUM where TEAMNO = :T"), {{S("T"), teamNo(S("NAC"))}})
                         .toDouble(),
                     5.0);
    // Without masters items the 400 m of age 35 counts too.
    cm.HAS_MASTERS_ITEMS = 0;
    // The excluded final and the member event stay out in this run too, so the total rises by the
    // 400 m alone: 5 + 5 = 10.
    ASSERT_TRUE(ZEvtpntsCalculate({}));
    EXPECT_DOUBLE_EQ(peek(S("select TOTAL_POINT from T_SCORETOTALS_SUM where TEAMNO = :T"), {{S("T"), teamNo(S("NAC"))}})
                         .toDouble(),
                     10.0);
}

TEST_F(EventPoints, SplitsPlaceEachSplitOnItsOwn)
{
    addPlacedFinals();
    // The long jump is a field event: NAC's 1 point there is a split of its own, placed 3rd of three.
    ASSERT_TRUE(ZEvtpntsCalculate({false, false, false, false, true}));
    // With a split a team has one row for each part, so the query must name the part as well as
    // the team.
    const auto placeOf = [&](const char* abrv, const char* tOrF) {
        return peek(S("select PLACE from T_SCORETOTALS_SUM where TEAMNO = :T and T_OR_F = :F"),
                    {{S("T"), teamNo(S(abrv))}, {S("F"), S(tOrF)}})
            .toInt();
    };
    // Field points are EST 5, WST 3 and NAC 1. On the track NAC has 13 and SHR 8, so the team that
    // leads overall is first in one split and last in the other.
    EXPECT_EQ(placeOf("EST", "Field"), 1);
    EXPECT_EQ(placeOf("WST", "Field"), 2);
    EXPECT_EQ(placeOf("NAC", "Field"), 3);
    EXPECT_EQ(placeOf("NAC", "Track"), 1);
    EXPECT_EQ(placeOf("SHR", "Track"), 2);
}

TEST_F(EventPoints, TooFewPerformancesOrNoBasisWriteNothing)
{
    // The three refusals are brought about in turn: no placed athlete, a single one, and no
    // scoring basis.
    dialogs.expect(S("There are no Athletes Placed in Finals yet"));
    EXPECT_EQ(print(S("None.csv"), kTeamTotalsCsv), QString());
    EXPECT_FALSE(result);
    addFinal(S("SHD____100M19"), {{S("101"), S("10.80"), 1}});
    dialogs.expect(S("There is only one value to sum for team\rThe TeamTotal report do not work\r"
                     "correctly for only one value to sum"));
    print(S("None.csv"), kTeamTotalsCsv);
    EXPECT_FALSE(result);
    // The single value is still there, yet the message about the basis is the one expected here.
    cm.TEAMSCOREBASIS = 0;
    dialogs.expect(S("The TeamscoreBasis is not defined.  It is defined under \"Edit Meeting Settings"));
    print(S("None.csv"), kTeamTotalsCsv);
    // All three runs used this file name, so one check covers them.
    EXPECT_FALSE(QFile::exists(outFile(S("None.csv"))));
}

TEST_F(EventPoints, EachChosenCompetitionGetsItsOwnFile)
{
    cm.HAS_LEAGUES = 1;
    // NAC alone is in competition 1, while SHR and EST share competition 2. WST is given no league
    // here.
    setLeague(S("NAC"), 1);
    setLeague(S("SHR"), 2);
    setLeague(S("EST"), 2);
    addPlacedFinals();
    int call = 0;
    // One handler answers the form differently by turn: button 2 the first time, button 3 after
    // that. The counter is captured by reference, so setting it back to 0 makes the second print
    // choose the same way.
    dialogs.answerForm(S("TfrmSlctFromBtns"), QDialog::Accepted, [&call](QDialog& form) {
        auto& buttons = static_cast<TfrmSlctFromBtns&>(form);
        EXPECT_EQ(buttons.btns.size(), 3u);
        buttons.BtnClick(call == 0 ? 2 : 3);
        ++call;
    });
    dialogs.expect(S("Competition 2 printed"));
    EXPECT_EQ(print(S("TeamTotals.csv"), kTeamTotalsCsv), S("2"));
    // Places start again within the competition: the two teams with 8 points, second overall,
    // share place 1 here. The competition number goes into the file name before its extension.
    EXPECT_EQ(readFile(outFile(S("TeamTotals_Comp2.csv"))), S("\"Place\",\"Total\",\"Team\",\"TeamAbrv\"\r\n"
                                                              "1,8.00,Eastern Striders,EST\r\n"
                                                              "1,8.00,Southern Harriers,SHR\r\n"));
    EXPECT_FALSE(QFile::exists(outFile(S("TeamTotals_Comp1.csv"))));

    // Another kind has no layout: each competition reports it and nothing is written.
    call = 0;
    // The error does not end the run: the competition's closing message is expected after it,
    // although no file appears.
    dialogs.expectErrorBox(209376, S("Invalid option"));
    dialogs.expect(S("Competition 2 printed"));
    print(S("Other.csv"), 4);
    EXPECT_FALSE(QFile::exists(outFile(S("Other_Comp2.csv"))));
}

TEST_F(EventPoints, TheRunKeepsToItsMeetingAndStopsOnAConflict)
{
    addPlacedFinals();
    // A totals row for a team number outside this meeting. The run must neither delete it nor
    // print it.
    poke(S("insert into T_SCORETOTALS_SUM (TEAMNO, TOTAL_POINT, PLACE) values (-5, 77, 1)"));
    dialogs.expect(S("Competition 0 printed"));
    print(S("Mine.csv"), kTeamTotalsCsv);
    EXPECT_EQ(peek(S("select TOTAL_POINT from T_SCORETOTALS_SUM where TEAMNO = -5")).toInt(), 77);
    // Five line ends are the heading and four teams, so the foreign row is not in the file.
    EXPECT_EQ(readFile(outFile(S("Mine.csv"))).count(S("\r\n")), 5);

    // Another run holds the meeting: this one is reported, calculates nothing and writes nothing.
    fb::Transaction holder(other(), fb::TxParams::modify());
    holder.start();
    // Sets the description to itself: nothing changes in content, but the uncommitted update holds
    // the row against other writers until the rollback. The print must therefore come before that
    // rollback.
    fb::execute(holder, S("update MEETING set DESCRIPTION = DESCRIPTION where MEETINGNO = :M"), {{S("M"), meeting()}});
    print(S("Blocked.csv"), kTeamTotalsCsv);
    holder.rollback();
    EXPECT_FALSE(result);
    EXPECT_FALSE(QFile::exists(outFile(S("Blocked.csv"))));
    EXPECT_TRUE(takePopup().lines.join(S("\n")).contains(S("with lock")));
    // The four teams of the first print plus the foreign row: the blocked run left the earlier
    // totals as they were.
    EXPECT_EQ(peek(S("select count(*) from T_SCORETOTALS_SUM")).toInt(), 5);
}

TEST_F(EventPoints, TitlesAndTheSumSelect)
{
    EXPECT_EQ(ZEvtpntsTitle({}), S("Team Totals "));
    // Each field adds its display name and a comma, the last one too. With no fields the part
    // after the colon is left out.
    EXPECT_EQ(ZEvtpntsTitle({S("LEAGUE"), S("T_OR_F")}), S("Team Totals : ordered by CompNo,Track-or-Field,"));
    // An unknown field raises the error box, but its raw name still goes into the title.
    dialogs.expectErrorBox(2299, S("Unkown field"));
    EXPECT_EQ(ZEvtpntsTitle({S("COLOUR")}), S("Team Totals : ordered by COLOUR,"));
    // The flags stand in a fixed order; the first, third and fifth give the league, the age and
    // track-or-field. The splits test relies on the fifth.
    EXPECT_EQ(ZEvtpntsSplitList({true, false, true, false, true}), (QStringList{S("LEAGUE"), S("AGE"), S("T_OR_F")}));
    const QString select = ZEvtpntsSumSelect({S("LEAGUE")}, 3, 12);
    // Fields that are not split by are filled with constants, an empty text or 0 for the age, so
    // the select offers the same column names whatever the split.
    EXPECT_TRUE(select.startsWith(S("select  ''  as GENDER,  0  as AGE,  ''  as SENIORITY,  ''  as T_OR_F, "
                                    "LEAGUE,PLACE,TOTAL_POINT,TEAMNO,TEAM_ABRV,TEAM_NAME")))
        << select.toStdString();
    EXPECT_TRUE(select.contains(S("MEETINGNO = :MEETINGNO")));
    EXPECT_TRUE(select.contains(S("and LEAGUE=3")));
    EXPECT_TRUE(select.contains(S("PLACE<=12")));
    cm.HAS_MASTERS_ITEMS = 1;
    // Characters 12 and 13 of an item code hold the age: "SHD____400M35" gives 35, which is over
    // 34, and "SHD____100M19" gives 19. The given prefix goes in front of the column name.
    EXPECT_EQ(ZMastersItemFilter(S("e."), 2), S("and   cast( substring(e.ITEMCODE from 12 for 2) as smallint )>34"));
    cm.HAS_MASTERS_ITEMS = 0;
    EXPECT_EQ(ZMastersItemFilter(S("e."), 1), QString());
}

}  // namespace

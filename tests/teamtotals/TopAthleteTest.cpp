// The top-athlete team totals over the demo meeting with placed finals: groups, rest, the per-athlete
// maximum, the age basis with its swaps and log, places and averages, the competition loop and the files.
#include "TeamTotalsFixture.h"

#include "frame/ui/ZSlctFromBtns.h"
#include "teamtotals/CompLoop.h"
#include "teamtotals/TopAthlete.h"

#include <gtest/gtest.h>

using test::Placed;
using test::TeamTotalsTest;

namespace {

// Unlike QStringLiteral, this also accepts a pointer held in a variable, which p() and the table
// of cases at the end need.
QString S(const char* text) { return QString::fromUtf8(text); }

// One settings row in the order the tests write it. minParts is a list separated by semicolons,
// whose meaning depends on the basis: under basis 4, "2;1" asks for two track and one field
// performance. validated defaults to 1, so a test of unvalidated settings has to pass 0
// explicitly.
struct Settings {
    Settings(int league, int basis, QString minParts, int rest = 0, int split = 0, int genders = 0,
             QString ages = {}, int maximum = 0, int validated = 1)
        : league(league), basis(basis), minParts(std::move(minParts)), rest(rest), split(split), genders(genders),
          ages(std::move(ages)), maximum(maximum), validated(validated)
    {
    }
    int league;
    int basis;
    QString minParts;
    int rest;
    int split;
    int genders;
    QString ages;
    int maximum;
    int validated;
};

// A test adds finals and a settings row, scripts the expected dialogs, and then prints through
// printCsv(). Tests of the calculation alone skip the settings row and hand a TTopAthDefsForComp
// straight to ZTopscorRun().
class TopAthlete : public TeamTotalsTest {
protected:
    // The row belongs to one league of the meeting. League 0 is the one used while the meeting has
    // no leagues.
    void addSettings(const Settings& s)
    {
        poke(S("insert into TOP_ATH_SETTINGS (DUMMYNO, MEETINGNO, LEAGUE, TOP_ATH_SPLIT_GENDER, TOP_ATH_SCORE_BASIS,"
               " TOP_ATH_MIN_PARTS, TOP_ATH_REST_PARTS, TOP_ATH_GENDERS_PARTS, TOP_ATH_AGES_PARTS,"
               " TOP_ATH_MAX_ATH_PARTS, TOP_ATH_VALIDATED, OLDNO)"
               " values (:D, :M, :L, :SPLIT, :B, :MIN, :REST, :GEN, :AGES, :MAX, :V, 0)"),
             {{S("D"), nextNo()}, {S("M"), meeting()}, {S("L"), s.league}, {S("SPLIT"), s.split},
              {S("B"), s.basis}, {S("MIN"), s.minParts}, {S("REST"), s.rest}, {S("GEN"), s.genders},
              {S("AGES"), s.ages}, {S("MAX"), s.maximum}, {S("V"), s.validated}});
    }

    // Track and field finals of the three demo teams (NAC 101, 104, 107; SHR 102, 105, 108; EST 103, 106).
    void addTrackAndField()
    {
        // Together the four finals hold 4 + 3 + 4 + 2 = 13 performances: five for NAC and four
        // each for SHR and EST. Several tests count rows against these numbers, so a performance
        // added here changes their expectations.
        addFinal(S("SHD____100M19"), {{S("101"), S("10.80"), 1}, {S("102"), S("11.00"), 2}, {S("103"), S("11.20"), 3},
                                      {S("104"), S("11.40"), 4}});
        addFinal(S("SHD____200M19"), {{S("105"), S("22.00"), 1}, {S("106"), S("22.50"), 2}, {S("107"), S("23.00"), 3}});
        addFinal(S("JMPLong___M19"), {{S("108"), S("7.00"), 1}, {S("101"), S("6.50"), 2}, {S("103"), S("6.00"), 3},
                                      {S("102"), S("5.50"), 4}});
        addFinal(S("LOD____800M19"), {{S("101"), S("1:55.00"), 1}, {S("106"), S("2:00.00"), 2}});
    }

    // Returns the competitions that were printed, as text such as "0" or "1,3", and leaves the
    // success flag in result. The 1 selects the CSV form; the tests that want HTML call the
    // function directly with 2.
    QString printCsv(const QString& name, bool afrikaans = false)
    {
        QString printed;
        result = ZTopscorPrintTeamTotals(outFile(name), afrikaans, 1, printed);
        return printed;
    }

    bool result = false;
};

// The value is in seconds or metres, so the 1:55.00 of the 800 m is passed as 115.0.
int p(const char* item, double value) { return test::points(S(item), value); }

// Checks the main path from placed finals through compulsory groups and rest to the printed file,
// and then the codes left in the work table.
TEST_F(TopAthlete, CompulsoryGroupsAndTheRestMakeEachTeamsTotal)
{
    addTrackAndField();
    // Two track, one field and one from the rest make four counted performances per team.
    addSettings({0, 4, S("2;1"), 1});
    // The text starts with a space because the competition part in front of it is empty for league
    // 0; with leagues it reads "Competition 1 Top Athlete ...".
    dialogs.expect(S(" Top Athlete Team Totals printed"));
    EXPECT_EQ(printCsv(S("TeamTotals.csv")), S("0"));
    EXPECT_TRUE(result);

    const int nac100 = p("SHD____100M19", 10.80), nac100b = p("SHD____100M19", 11.40);
    const int nac200 = p("SHD____200M19", 23.00), nac800 = p("LOD____800M19", 115.0), nacLj = p("JMPLong___M19", 6.50);
    // NAC: two best track items and the long jump compulsory, the third track item the best of the rest;
    // its fourth track item does not count.
    std::vector<int> track{nac100, nac100b, nac200, nac800};
    // Sorted from high to low, so that the first three are the two compulsory track items and the
    // one taken as the rest.
    std::sort(track.begin(), track.end(), std::greater<>());
    const int nac = track[0] + track[1] + track[2] + nacLj;
    // SHR has just two track performances, so its second long jump, 5.50, fills the place of the
    // rest.
    const int shr = p("SHD____100M19", 11.00) + p("SHD____200M19", 22.00) + p("JMPLong___M19", 7.00)
        + p("JMPLong___M19", 5.50);
    // EST has three track performances and one jump; the third track performance comes in through
    // the rest.
    const int est = p("SHD____100M19", 11.20) + p("SHD____200M19", 22.50) + p("LOD____800M19", 120.0)
        + p("JMPLong___M19", 6.00);
    // The expected text lists the teams in a fixed order, so these guards stop the test if the
    // formula ever ranks them differently.
    ASSERT_GT(nac, shr);
    ASSERT_GT(shr, est);
    // Averages are rounded with halves to even: 3162 / 4 = 790.5 gives 790, while 3039 / 4 =
    // 759.75 gives 760.
    const QString expected = QStringLiteral("\"Place\",\"Team\",\"Total\",\"Used\",\"Average\"\r\n"
                                            "1,Northern Athletics Club,%1,4,%2\r\n"
                                            "2,Southern Harriers,%3,4,%4\r\n"
                                            "3,Eastern Striders,%5,4,%6\r\n")
                                 .arg(nac)
                                 .arg(int(std::nearbyint(nac / 4.0)))
                                 .arg(shr)
                                 .arg(int(std::nearbyint(shr / 4.0)))
                                 .arg(est)
                                 .arg(int(std::nearbyint(est / 4.0)));
    EXPECT_EQ(readFile(outFile(S("TeamTotals.csv"))), expected);
    // The text above is computed with points() and would move along with a change in the formula.
    // These literal numbers pin the formula as well.
    EXPECT_EQ(readFile(outFile(S("TeamTotals.csv"))),
              S("\"Place\",\"Team\",\"Total\",\"Used\",\"Average\"\r\n"
                "1,Northern Athletics Club,3162,4,790\r\n"
                "2,Southern Harriers,3039,4,760\r\n"
                "3,Eastern Striders,2237,4,559\r\n"));

    // The work table holds the meeting's performances with their codes: compulsory, rest and not counted.
    EXPECT_EQ(peek(S("select count(*) from T_TOPATHLETE where USEDCODE = 1")).toInt(), 9);
    // Three teams with three compulsory performances make the 9 above, and one from the rest for
    // each makes 3. With NAC's surplus track item that accounts for the 13 performances.
    EXPECT_EQ(peek(S("select count(*) from T_TOPATHLETE where USEDCODE = 2")).toInt(), 3);
    EXPECT_EQ(peek(S("select count(*) from T_TOPATHLETE where USEDCODE = 0")).toInt(), 1);
    // The second number of "2;1" is the field requirement.
    EXPECT_EQ(peek(S("select MIN_PARTS from T_TOPATHMINPARTS where ITEMGROUP = 'FLD'")).toInt(), 1);
    EXPECT_EQ(peek(S("select count(*) from T_TOPATHLETE_QR")).toInt(), 3);
}

// The requirement of nine per group is far more than a team has, so the maximum per athlete is the
// one limit at work.
TEST_F(TopAthlete, AnAthleteContributesNoMoreThanTheMaximum)
{
    addTrackAndField();
    // NAC's athlete 101 has three performances; with a maximum of one only his best can count.
    addSettings({0, 4, S("9;9"), 0, 0, 0, QString(), 1});
    // Every performance that may count is compulsory: the rest finds none.
    dialogs.expect(S("No performances to collect"));
    dialogs.expect(S(" Top Athlete Team Totals printed"));
    printCsv(S("Max.csv"));
    // The best is taken across track and field together, since the maximum counts an athlete's
    // performances over the item groups.
    const int best101 = std::max({p("SHD____100M19", 10.80), p("LOD____800M19", 115.0), p("JMPLong___M19", 6.50)});
    // Three performances remain: the best of 101 and the single ones of 104 and 107. That is the 3
    // in the expected line.
    const int nac = best101 + p("SHD____100M19", 11.40) + p("SHD____200M19", 23.00);
    EXPECT_TRUE(readFile(outFile(S("Max.csv"))).contains(QStringLiteral("Northern Athletics Club,%1,3,").arg(nac)));
}

// Both ages first count their sprint, the better score, and the field requirement then forces a
// swap in each. The log has to show these steps in order, together with the attempts for a team
// that has nothing to swap.
TEST_F(TopAthlete, TheAgeBasisSwapsTheCheapestPerformancesAndLogsEachStep)
{
    // NAC has a fast sprint and a weak long jump at each of the ages 16 and 19; SHR has one sprint only.
    addFinal(S("SHD____100M19"), {{S("101"), S("10.20"), 1}, {S("102"), S("10.60"), 2}});
    addFinal(S("SHD____100M16"), {{S("101"), S("10.40"), 1}});
    addFinal(S("JMPLong___M19"), {{S("104"), S("5.00"), 1}});
    addFinal(S("JMPLong___M16"), {{S("104"), S("5.50"), 1}});
    TTopAthDefsForComp defs;
    defs.TOP_ATH_SCORE_BASIS = 5;
    defs.TOP_ATH_AGES_PARTS = S("1;1;2");

    const int t19 = p("SHD____100M19", 10.20), t16 = p("SHD____100M16", 10.40);
    const int f19 = p("JMPLong___M19", 5.00), f16 = p("JMPLong___M16", 5.50);
    // points() turns a negative formula result into 0, so these guards make sure that both weak
    // jumps really score.
    ASSERT_GT(f19, 0);
    ASSERT_GT(f16, 0);
    // The first swap takes the age that loses fewest points; the second finds that age short and takes
    // the other.
    const bool first16 = t16 - f16 <= t19 - f19;
    const QString nac = S("Northern Athletics Club");
    // Builds the logged line with the exact spelling and double space of the program. The first
    // score is the sprint given up and the second the jump that replaces it.
    auto swopped = [&](int low, int high) {
        return S("Swopped: ") + nac + S("  from TRK(") + QString::number(low) + S(") to FLD(") + QString::number(high)
            + S(")");
    };
    // The log opens with an empty line, so the heading is entry 1 and the first step entry 2. The
    // second NAC step first reports the shortage at the age just swapped and then takes the other
    // age. SHR has no field performance at all, so both of its attempts end without a swap.
    const QStringList expectedLog{
        QString(),
        S("============== Adjustments made for Track- and Field- requirements"),
        first16 ? swopped(t16, f16) : swopped(t19, f19),
        S("==Shortage= ") + nac + (first16 ? S(" age=16 ") : S(" age=19 ")),
        first16 ? swopped(t19, f19) : swopped(t16, f16),
        S("==Shortage= Southern Harriers age=16 "),
        S("Southern Harriers  from TRK to FLD: nothing available to swop"),
        S("==Shortage= Southern Harriers age=16 "),
        S("Southern Harriers  from TRK to FLD: nothing available to swop"),
    };
    QStringList log;
    ASSERT_TRUE(ZTopscorRun(false, log, defs));
    // mid() returns a shorter list without complaint when the log ends early, so the length is
    // checked first.
    ASSERT_GE(log.size(), expectedLog.size());
    EXPECT_EQ(log.mid(0, expectedLog.size()), expectedLog);
    // The rules of the age basis follow the log.
    EXPECT_TRUE(log.contains(S("Compulsory number of scores per age-group: 1")));
    EXPECT_TRUE(log.contains(S("The age groups are:16,19")));

    // After the swaps two rows carry code -4, and the jumps that came in carry code 3, so the
    // scores under code 3 add up to f16 + f19.
    EXPECT_EQ(peek(S("select count(*) from T_TOPATHLETE where USEDCODE = -4")).toInt(), 2);
    EXPECT_EQ(peek(S("select sum(SCORE) from T_TOPATHLETE where USEDCODE = 3")).toInt(), f16 + f19);

    // The second run over the same data logs the swaps again, so it doesn't start from the swapped
    // state the first run left in the work table.
    QStringList afrikaans;
    ASSERT_TRUE(ZTopscorRun(true, afrikaans, defs));
    // value() gives an empty string for an index past the end, so a log that is too short fails
    // the comparison and doesn't crash the test.
    EXPECT_EQ(afrikaans.value(1), S("============== Aanpassings gemaak vir Baan- en Veld- vereistes."));
    EXPECT_TRUE(afrikaans.value(2).startsWith(S("Geruil: ") + nac + S("  van TRK(")));
    EXPECT_TRUE(afrikaans.contains(S("Southern Harriers  van TRK na FLD: niks beskikbaar om te ruil nie")));
}

// NAC has one sprint and one jump, both at age 19, so the field requirement is met without an
// exchange.
TEST_F(TopAthlete, TheAgeBasisNeedingNoSwapSaysSo)
{
    addFinal(S("SHD____100M19"), {{S("101"), S("10.20"), 1}});
    addFinal(S("JMPLong___M19"), {{S("104"), S("6.00"), 1}});
    TTopAthDefsForComp defs;
    defs.TOP_ATH_SCORE_BASIS = 5;
    defs.TOP_ATH_AGES_PARTS = S("1;1;1");
    // The one age group takes one of the two performances and the rest takes the other, which
    // gives the two counted rows checked at the end.
    defs.TOP_ATH_REST_PARTS = 1;
    QStringList log;
    ASSERT_TRUE(ZTopscorRun(false, log, defs));
    EXPECT_EQ(log.mid(0, 4), (QStringList{QString(), S("============== Adjustments made for Track- and Field- requirements"),
                                          S("No adjustments was required after ages to"),
                                          S("comply with track and field requirements.")}));
    EXPECT_EQ(peek(S("select count(*) from T_TOPATHLETE where USEDCODE > 0")).toInt(), 2);
}

// A dialog host that looks, at every window a run shows, whether the run holds its meeting, as the unit of
// work that writes the work tables does: a window then would show inside that unit.
class MeetingLockProbe : public test::ScriptedDialogs {
public:
    // The probe needs a connection other than the one the run uses, because a transaction doesn't
    // conflict with a row lock of its own.
    MeetingLockProbe(fb::Connection& outside, int meetingNo) : m_outside(outside), m_meetingNo(meetingNo) {}

    // The base class records the event first, so windows() is complete whatever the probe finds.
    void window(const ui::WindowEvent& event) override
    {
        ScriptedDialogs::window(event);
        // A new transaction per event tests the state at that very moment.
        fb::Transaction probe(m_outside, fb::TxParams::modify());
        probe.start();
        try {
            // "with lock" asks Firebird for the row lock itself, which a plain select doesn't do.
            // If another transaction holds the row, the query fails with an error, and that
            // failure is the signal.
            fb::Query(probe, S("select MEETINGNO from MEETING where MEETINGNO = :M with lock"),
                      {{S("M"), m_meetingNo}});
        } catch (const fb::Error&) {
            // Any database error counts as a held meeting. It is counted here and judged by the
            // test at its end, so the run isn't disturbed in the middle.
            ++heldDuringWindows;
        }
        // Needed after success too: a lock left behind would block the run from taking its own
        // meeting.
        probe.rollback();
    }

    int heldDuringWindows = 0;

private:
    // A reference, so the connection has to outlive the probe.
    fb::Connection& m_outside;
    int m_meetingNo;
};

// The events of the window of this kind opened with this caption, from its opening to its closing.
std::vector<ui::WindowEvent> windowOf(const std::vector<ui::WindowEvent>& events, ui::WindowKind kind,
                                      const QString& caption)
{
    std::vector<ui::WindowEvent> found;
    for (const ui::WindowEvent& event : events) {
        // Windows of another kind may show in between; their events are left out.
        if (event.kind != kind)
            continue;
        // Nothing is collected until the opening with the right caption. From then on the caption
        // isn't compared, so the events of the same kind up to the next Close count as this
        // window's.
        if (found.empty() && !(event.action == ui::WindowAction::Open && event.caption == caption))
            continue;
        found.push_back(event);
        if (event.action == ui::WindowAction::Close)
            break;
    }
    // Empty when no such window was opened, so callers check the size before they use front() or
    // back().
    return found;
}

// The first run uses the age basis and checks two windows in detail. The second prints a file
// under basis 4, and the lock count at the end covers both runs.
TEST_F(TopAthlete, TheRunShowsItsWindowsOutsideTheUnitThatWritesTheWorkTables)
{
    // Athlete 101 has two performances, each of the others one.
    addFinal(S("SHD____100M19"), {{S("101"), S("10.20"), 1}, {S("102"), S("10.60"), 2}});
    addFinal(S("JMPLong___M19"), {{S("104"), S("6.00"), 1}, {S("101"), S("5.80"), 2}});
    TTopAthDefsForComp defs;
    defs.TOP_ATH_SCORE_BASIS = 5;
    defs.TOP_ATH_AGES_PARTS = S("1;1;1");
    // From here on the probe receives the windows, which is why the later expectation is set on it
    // and not on dialogs.
    MeetingLockProbe probe(other(), meeting());
    QStringList log;
    ASSERT_TRUE(ZTopscorRun(false, log, defs));

    // The performances are ordered per athlete in a progress window stepped once per performance.
    const auto order = windowOf(probe.windows(), ui::WindowKind::Progress, S("Order Performances per Atlete"));
    // One opening, four updates and one closing make six events, so index 4 is the last update and
    // stands at position 4 of 4.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order.front().total, 4);
    EXPECT_EQ(order[4].action, ui::WindowAction::Update);
    EXPECT_EQ(order[4].position, 4);
    EXPECT_EQ(order.back().action, ui::WindowAction::Close);
    // The jump of 5.80 scores less than the 10.20 sprint of the same athlete, so it ranks second.
    EXPECT_EQ(peek(S("select PERF_RANK_FOR_ATH from T_TOPATHLETE t join ATHLETE a on a.ATHLETENO = t.ATHLETENO"
                     " where a.NUMBER = '101' and t.ITEMGROUP = 'FLD'"))
                  .toInt(),
              2);
    // The age basis tags the ages under the wait window.
    const auto tagging = windowOf(probe.windows(), ui::WindowKind::Wait, S("Tagging Ages"));
    // The wait window has no steps, just its opening and closing.
    ASSERT_EQ(tagging.size(), 2u);
    EXPECT_EQ(tagging.front().text, S("This may take a minute or two"));
    EXPECT_EQ(tagging.back().action, ui::WindowAction::Close);

    // Neither these nor any other window of a run, printed files included, shows while the run holds the meeting.
    addSettings({0, 4, S("1;1"), 1});
    probe.expect(S(" Top Athlete Team Totals printed"));
    printCsv(S("Probe.csv"));
    EXPECT_TRUE(result);
    // Shows that the second run really opened windows of its own; without it, a count of 0 could
    // also mean that there was nothing to probe.
    EXPECT_FALSE(windowOf(probe.windows(), ui::WindowKind::Progress, S("Ordering Rest")).empty());
    EXPECT_EQ(probe.heldDuringWindows, 0);
}

// NAC has two performances, both at age 19. The age group takes one, one is left for the rest, and
// of the three asked for two are missing.
TEST_F(TopAthlete, TheRestThatIsShortIsLogged)
{
    addFinal(S("SHD____100M19"), {{S("101"), S("10.20"), 1}});
    addFinal(S("JMPLong___M19"), {{S("104"), S("6.00"), 1}});
    TTopAthDefsForComp defs;
    defs.TOP_ATH_SCORE_BASIS = 5;
    defs.TOP_ATH_AGES_PARTS = S("1;1;1");
    defs.TOP_ATH_REST_PARTS = 3;
    QStringList log;
    ASSERT_TRUE(ZTopscorRun(false, log, defs));
    EXPECT_EQ(log.value(2), S("Northern Athletics Club : There was a shortage of 2 of performances"));
    // The same list is passed again without emptying it. Entry 2 is now the Afrikaans line, so a
    // run replaces the old log and doesn't append to it.
    ASSERT_TRUE(ZTopscorRun(true, log, defs));
    EXPECT_EQ(log.value(2), S("Northern Athletics Club : Daar was n tekort van 2 van pogings."));
}

// "1;0" asks for one track performance and none from the field, so the number of counted rows
// shows directly how many groups were filled.
TEST_F(TopAthlete, SplitByGenderEachGenderFillsItsOwnGroups)
{
    addFinal(S("SHD____100M19"), {{S("101"), S("10.80"), 1}, {S("104"), S("11.00"), 2}});
    addFinal(S("SHD____200F19"), {{S("201"), S("24.00"), 1}});
    TTopAthDefsForComp defs;
    defs.TOP_ATH_SCORE_BASIS = 4;
    defs.TOP_ATH_MIN_PARTS = S("1;0");
    QStringList log;
    // Split, the men and the women of NAC count their best track performance each; without the split
    // the team counts its one best.
    defs.TOP_ATH_SPLIT_GENDER = 1;
    ASSERT_TRUE(ZTopscorRun(false, log, defs));
    EXPECT_EQ(peek(S("select count(*) from T_TOPATHLETE where USEDCODE = 1")).toInt(), 2);
    // Of the two men the slower one is left over, and his is the single row with code 0.
    EXPECT_EQ(peek(S("select GENDER from T_TOPATHLETE where USEDCODE = 0")).toString(), S("M"));
    defs.TOP_ATH_SPLIT_GENDER = 0;
    ASSERT_TRUE(ZTopscorRun(false, log, defs));
    // The second run counts 1 and not 2, so the marks of the split run don't carry over.
    EXPECT_EQ(peek(S("select count(*) from T_TOPATHLETE where USEDCODE = 1")).toInt(), 1);
}

// Calls the placing function directly with ready sums, without finals or work tables. The last two
// numbers of a sum are the total and the performances used.
TEST_F(TopAthlete, EqualScoresSharePlacesAndAveragesRoundHalvesToEven)
{
    const std::vector<TTopscorTeamSum> sums{
        {1, S("A"), S("A"), 1000, 3}, {2, S("B"), S("B"), 250, 0}, {3, S("C"), S("C"), 250, 2}, {4, S("D"), S("D"), 201, 2},
        {5, S("E"), S("E"), 201, 2},  {6, S("F"), S("F"), 200, 1}};
    const std::vector<TTopscorLine> lines = ZTopscorPlacesAndAverages(sums);
    // Equal totals share a place and the next place skips ahead: 250 twice gives 2 and 2, then 4.
    // A team with no performance used gets average 0, not a division by zero, and 201 / 2 = 100.5
    // becomes 100.
    const std::vector<std::array<int, 2>> expected{{1, 333}, {2, 0}, {2, 125}, {4, 100}, {4, 100}, {6, 200}};
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].place, expected[i][0]);
        EXPECT_EQ(lines[i].average, expected[i][1]);
    }
    // Two halves that go opposite ways: 500.5 goes down to the even 500 and 501.5 goes up to the
    // even 502. Rounding halves always up or always down would fail one of them.
    EXPECT_EQ(ZTopscorPlacesAndAverages({{1, S("A"), S("A"), 1001, 2}}).front().average, 500);
    EXPECT_EQ(ZTopscorPlacesAndAverages({{1, S("A"), S("A"), 1003, 2}}).front().average, 502);

    // The function expects totals from high to low. A rise is reported in an error box, but both
    // lines are still returned.
    dialogs.expectErrorBox(535686, S("Expected the teams to be ordered by score:\r300 is larger than the previous 200"));
    const auto rising = ZTopscorPlacesAndAverages({{1, S("A"), S("A"), 200, 1}, {2, S("B"), S("B"), 300, 1}});
    EXPECT_EQ(rising.size(), 2u);
}

TEST_F(TopAthlete, TeamsAreKeptApartByNumberAndNamesWithCommasStayInOneColumn)
{
    // The second team has the same name as NAC but its own number, so grouping by name would merge
    // the two.
    const int twin = addTeam(S("Northern Athletics Club"), S("NAC2"));
    addAthlete(twin, S("301"));
    // The comma tests the quoting in the CSV file; the ampersand and angle brackets test the
    // escaping in the HTML file.
    poke(S("update TEAM set TEAMNAME = 'Smith, Jones & <Co>' where MEETINGNO = :M and TEAMABRV = 'EST'"),
         {{S("M"), meeting()}});
    // Athletes 101 and 301 tie for first place with the same performance, so their teams get equal
    // totals and share place 1.
    addFinal(S("SHD____100M19"), {{S("101"), S("10.50"), 1}, {S("301"), S("10.50"), 1, 1}, {S("103"), S("10.70"), 3},
                                  {S("102"), S("10.90"), 4}});
    addSettings({0, 4, S("1;0")});
    dialogs.expect(S("No performances to collect"));
    dialogs.expect(S(" Top Athlete Team Totals printed"));
    printCsv(S("Teams.csv"));
    const int a = p("SHD____100M19", 10.50), c = p("SHD____100M19", 10.70), d = p("SHD____100M19", 10.90);
    // One performance per team makes the average equal to the total, so one placeholder serves
    // both columns; arg() replaces each occurrence of it. After two teams at place 1 the next is
    // 3.
    EXPECT_EQ(readFile(outFile(S("Teams.csv"))),
              QStringLiteral("\"Place\",\"Team\",\"Total\",\"Used\",\"Average\"\r\n"
                             "1,Northern Athletics Club,%1,1,%1\r\n"
                             "1,Northern Athletics Club,%1,1,%1\r\n"
                             "3,\"Smith, Jones & <Co>\",%2,1,%2\r\n"
                             "4,Southern Harriers,%3,1,%3\r\n")
                  .arg(a)
                  .arg(c)
                  .arg(d));

    QString printed;
    dialogs.expect(S("No performances to collect"));
    dialogs.expect(S(" Top Athlete Team Totals printed"));
    ZTopscorPrintTeamTotals(outFile(S("Teams.html")), false, 2, printed);
    const QString html = readFile(outFile(S("Teams.html")));
    EXPECT_TRUE(html.contains(S("Smith, Jones &amp; &lt;Co&gt;"))) << html.toStdString();
    // Four teams and one more row make five, which also shows that the two teams of the same name
    // stay separate.
    EXPECT_EQ(html.count(S("<tr>")), 5) << html.toStdString();
    EXPECT_TRUE(html.contains(S("Overall")));
}

TEST_F(TopAthlete, TeamNamesThatStartLikeAFormulaAreTextInTheCsvFile)
{
    // A spreadsheet may read a cell that starts with @ as a formula. The expected cell therefore
    // has an apostrophe in front of the name and quotes around it.
    poke(S("update TEAM set TEAMNAME = '@Eastern' where MEETINGNO = :M and TEAMABRV = 'EST'"), {{S("M"), meeting()}});
    addTrackAndField();
    addSettings({0, 4, S("2;1"), 1});
    dialogs.expect(S(" Top Athlete Team Totals printed"));
    printCsv(S("TeamTotals.csv"));
    // EST comes last with the same 2237 points as in the first test, so the end of the file is
    // enough to check.
    EXPECT_TRUE(readFile(outFile(S("TeamTotals.csv"))).endsWith(S("3,\"'@Eastern\",2237,4,559\r\n")));
}

// NAC competes alone in league 1, SHR and EST together in league 3, and each league has its own
// settings row.
TEST_F(TopAthlete, TheLoopTakesOneCompetitionAtATimeUnderItsOwnFileName)
{
    cm.HAS_LEAGUES = 1;
    setLeague(S("NAC"), 1);
    setLeague(S("SHR"), 3);
    setLeague(S("EST"), 3);
    addTrackAndField();
    addSettings({1, 4, S("1;1")});
    addSettings({3, 4, S("1;1")});
    int call = 0;
    // The form comes back after each competition. The clicks choose buttons 1, 2 and 3 in turn:
    // the first two print competitions 1 and 3, and the third ends the loop.
    dialogs.answerForm(S("TfrmSlctFromBtns"), QDialog::Accepted, [&call](QDialog& form) {
        auto& buttons = static_cast<TfrmSlctFromBtns&>(form);
        EXPECT_EQ(buttons.windowTitle(), S("Print TeamTotals: One TopAthlete Competition at a time"));
        EXPECT_EQ(buttons.btns.size(), 3u);
        buttons.BtnClick(++call);
    });
    dialogs.expect(S("Competition 1 Top Athlete Team Totals printed"));
    dialogs.expect(S("Competition 3 Top Athlete Team Totals printed"));
    EXPECT_EQ(printCsv(S("TeamTotals.csv")), S("1,3"));
    EXPECT_EQ(call, 3);
    const QString one = readFile(outFile(S("TeamTotals_Comp1.csv")));
    const QString three = readFile(outFile(S("TeamTotals_Comp3.csv")));
    // The line ends count the rows: a heading and one team here, a heading and two teams for
    // competition 3.
    EXPECT_EQ(one.count(S("\r\n")), 2) << one.toStdString();
    EXPECT_TRUE(one.contains(S("1,Northern Athletics Club,")));
    EXPECT_EQ(three.count(S("\r\n")), 3) << three.toStdString();
    EXPECT_FALSE(three.contains(S("Northern")));
    // With leagues just the names with a competition suffix are written, not the plain name that
    // was passed in.
    EXPECT_FALSE(QFile::exists(outFile(S("TeamTotals.csv"))));
}

// The two cases differ in the message: with no settings row the text says that the settings don't
// exist, with an unvalidated row that they are not correct. In both, the returned list is empty
// and no competition is printed.
TEST_F(TopAthlete, MissingOrUnvalidatedSettingsEndTheLoop)
{
    addTrackAndField();
    dialogs.expect(S("The TopAthlete Settings  does not exist.\r"
                     "Please edit it under \"Settings: Scores and Points\" and \"Settings: Winners\"."));
    EXPECT_EQ(printCsv(S("None.csv")), QString());
    EXPECT_FALSE(result);

    cm.HAS_LEAGUES = 1;
    setLeague(S("SHR"), 2);
    // The last argument marks the row as not validated; the other values are ordinary ones.
    addSettings({2, 4, S("1;1"), 0, 0, 0, QString(), 0, 0});
    dialogs.expect(S("The TopAthlete Settings  for Competition 2 is not correct.\r"
                     "Please edit it under \"Settings: Scores and Points\" and \"Settings: Winners\"."));
    EXPECT_EQ(printCsv(S("None.csv")), QString());
    EXPECT_FALSE(QFile::exists(outFile(S("None.csv"))));
}

// Basis 7 belongs to no known way of scoring. One error box is scripted, and the outcome is read
// from result and from the absence of the file.
TEST_F(TopAthlete, AnUnknownBasisIsReportedOnceAndWritesNothing)
{
    addTrackAndField();
    addSettings({0, 7, S("1;1")});
    dialogs.expectErrorBox(41414, S("New Top Athlete Categories"));
    dialogs.expect(S(" Top Athlete Team Totals printed"));
    printCsv(S("Unknown.csv"));
    EXPECT_FALSE(result);
    EXPECT_FALSE(QFile::exists(outFile(S("Unknown.csv"))));
}

// No finals are added, so the run finds nothing to score. The CSV form then leaves no file, while
// the HTML form writes a page that says so.
TEST_F(TopAthlete, NoPlacedPerformancesGiveTheEmptyPageOrNoFile)
{
    addSettings({0, 4, S("1;1")});
    dialogs.expect(S("No performances to print"));
    dialogs.expect(S(" Top Athlete Team Totals printed"));
    printCsv(S("Empty.csv"));
    EXPECT_FALSE(QFile::exists(outFile(S("Empty.csv"))));
    QString printed;
    dialogs.expect(S("No performances to print"));
    dialogs.expect(S(" Top Athlete Team Totals printed"));
    ZTopscorPrintTeamTotals(outFile(S("Empty.html")), false, 2, printed);
    EXPECT_TRUE(readFile(outFile(S("Empty.html"))).contains(S("No performances available yet.")));
}

// Unlike the test before, performances exist here, but with 0 track, 0 field and no rest none of
// them is counted. That ends in an error box and a false result.
TEST_F(TopAthlete, NoCountedPerformanceGivesNoResults)
{
    addTrackAndField();
    addSettings({0, 4, S("0;0")});
    dialogs.expect(S("No performances available"));
    dialogs.expectErrorBox(477309, S("No results"));
    dialogs.expect(S(" Top Athlete Team Totals printed"));
    printCsv(S("Nothing.csv"));
    EXPECT_FALSE(result);
    EXPECT_FALSE(QFile::exists(outFile(S("Nothing.csv"))));
}

TEST_F(TopAthlete, TheRunKeepsToItsMeetingAndStopsOnAConflictWithAnotherRun)
{
    addTrackAndField();
    addSettings({0, 4, S("1;1")});
    // Rows of another meeting's run stay as they are.
    poke(S("insert into T_TOPATHLETE (DUMMYNO, TEAMNO, SCORE, USEDCODE) values (1, -5, 777, 1)"));
    dialogs.expect(S(" Top Athlete Team Totals printed"));
    printCsv(S("Mine.csv"));
    EXPECT_EQ(peek(S("select SCORE from T_TOPATHLETE where TEAMNO = -5")).toInt(), 777);
    // The 13 performances of this meeting and the one foreign row.
    EXPECT_EQ(peek(S("select count(*) from T_TOPATHLETE")).toInt(), 14);

    // A second run on the same meeting holds the meeting: this one is reported and writes nothing.
    fb::Transaction holder(other(), fb::TxParams::modify());
    holder.start();
    // Setting the description to itself changes no data, but the uncommitted update holds the row
    // lock on the meeting until the rollback.
    fb::execute(holder, S("update MEETING set DESCRIPTION = DESCRIPTION where MEETINGNO = :M"), {{S("M"), meeting()}});
    dialogs.expect(S(" Top Athlete Team Totals printed"));
    printCsv(S("Blocked.csv"));
    // The lock is released before the checks, so they run with the meeting free again.
    holder.rollback();
    EXPECT_FALSE(QFile::exists(outFile(S("Blocked.csv"))));
    EXPECT_FALSE(result);
    const test::ShownPopup popup = takePopup();
    // The popup is recognised by the words "with lock", which shows that the run stopped at taking
    // the meeting and not at a later step.
    EXPECT_TRUE(popup.lines.join(S("\n")).contains(S("with lock"))) << popup.lines.join(S("\n")).toStdString();
    // The rows of the first run are still there, so the blocked run stopped before it touched the
    // work table.
    EXPECT_EQ(peek(S("select count(*) from T_TOPATHLETE")).toInt(), 14);
}

TEST_F(TopAthlete, RulesTextListsTheCompulsoryGroupsInEitherLanguage)
{
    TTopAthDefsForComp defs;
    defs.TOP_ATH_SCORE_BASIS = 4;
    defs.TOP_ATH_MIN_PARTS = S("2;3");
    defs.TOP_ATH_REST_PARTS = 4;
    defs.TOP_ATH_MAX_ATH_PARTS = 2;
    QStringList list{S("old")};
    ZTopscorRulesText(list, false, defs);
    // The maximum of 9 is 2 track + 3 field + 4 from the rest. mid(7) skips the general lines at
    // the start and compares the remainder to the end, so an added line fails the test.
    EXPECT_EQ(list.mid(7), (QStringList{S("         Compulsory number of scores for itemgroups:"),
                                        S("               2 from Track"), S("               3 from Field"), QString(),
                                        S("          From the rest of the scores: 4"),
                                        S("          Therefore, a maximum of 9 scores are summed per team"), QString(),
                                        S("          Maximum 2 Performannces per Athlete."),
                                        S("   To see that athletes adhered to the rules of participation, see the "
                                          "\"detail\" report.")}));
    EXPECT_EQ(list.value(2), S("        1: top scores selected from the compulsory itemgroups."));
    ZTopscorRulesText(list, true, defs);
    EXPECT_TRUE(list.contains(S("               3 van Veld")));
    EXPECT_TRUE(list.contains(S("          Dus word 'n maksimum van 9 punte sommeer vir die spanpunt")));
    defs.TOP_ATH_SCORE_BASIS = 6;
    // Three from each of the two genders and 4 from the rest make 10. The "2;3" still set from
    // before plays no part under basis 6.
    defs.TOP_ATH_GENDERS_PARTS = 3;
    ZTopscorRulesText(list, false, defs);
    EXPECT_TRUE(list.contains(S("          Minimum 3 Performances from each Gender.")));
    EXPECT_TRUE(list.contains(S("          Therefore, a maximum of 10 scores are summed per team")));
}

TEST_F(TopAthlete, GroupsSaveOrderPaddingAndFileNames)
{
    struct Case {
        int basis;
        const char* item;
        const char* gender;
        const char* group;
    };
    // The group depends on the basis as much as on the item: the same 200 m for women is TRK under
    // basis 5 and F under basis 6. Basis 3 divides the running events further, into groups such as
    // MID and SHD.
    for (const Case& c : {Case{3, "STP___3000M19", "M", "L_S"}, Case{3, "LOD___1500M19", "M", "MID"},
                          Case{3, "RDR____10KM19", "M", "RDR"}, Case{3, "SHD____100M19", "M", "SHD"},
                          Case{4, "JMPLong___F19", "F", "FLD"}, Case{5, "SHD____200F19", "F", "TRK"},
                          Case{6, "SHD____200F19", "F", "F"}}) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(ZTopAthItemGroup(c.basis, S(c.item), S(c.gender)), S(c.group));
    }
    // Basis 3 has eleven groups and bases 4 and 5 have two. Missing numbers are filled with 0 at
    // the end, and a list that is already complete stays as it is.
    EXPECT_EQ(ZTopAthPadMinParts(S("1"), 3), S("1;0;0;0;0;0;0;0;0;0;0"));
    EXPECT_EQ(ZTopAthPadMinParts(QString(), 4), S("0;0"));
    EXPECT_EQ(ZTopAthPadMinParts(S("2;3"), 5), S("2;3"));
    EXPECT_EQ(ZTopAthSaveOrder(3, S("MID")), 10);
    EXPECT_EQ(ZTopAthSaveOrder(4, S("FLD")), 2);
    // Competition 0 keeps the name; another number goes in front of the extension.
    EXPECT_EQ(ZCompFileName(S("/x/TeamTotals.csv"), 0), S("/x/TeamTotals.csv"));
    EXPECT_EQ(ZCompFileName(S("/x/TeamTotals.csv"), 3), S("/x/TeamTotals_Comp3.csv"));

    // The settings are padded after the competition's own basis, not the meeting's.
    cm.TEAMSCOREBASIS = 4;
    addSettings({0, 3, S("2")});
    const auto defs = ZTopAthDefsLoad(meeting(), 0);
    EXPECT_EQ(defs->TOP_ATH_MIN_PARTS, S("2;0;0;0;0;0;0;0;0;0;0"));
    dialogs.expectErrorBox(566473, S("No TopAthlete Settings for Competition 4"));
    // With no row the loader reports an error but still returns an object, whose basis is 0, so
    // the result can be dereferenced.
    EXPECT_EQ(ZTopAthDefsLoad(meeting(), 4)->TOP_ATH_SCORE_BASIS, 0);
}

}  // namespace

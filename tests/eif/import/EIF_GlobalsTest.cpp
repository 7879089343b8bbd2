// Tests of the shared timing-exchange routines: round index, lanes, the selects of result lines and
// starters, the athlete behind a result line, and the printout's padding.
#include "EifImportFixture.h"

#include "db/ZCoreDbs.h"
#include "eif/import/EIF_Globals.h"
#include "frame/ZAppGlobals.h"

#include <gtest/gtest.h>

namespace {

using test::EifTest;

QString q(const char* text) { return QString::fromLatin1(text); }

// The rows of a select as "a|b|c" lines, one field list per row.
QStringList rowsOf(const TEifSql& select, const QStringList& fields)
{
    // The parameters are set before opening, as the select needs them to run. A select that cannot
    // be opened gives an empty list, so the comparison in the calling test fails and no exception
    // is needed.
    ZQuery query = ZQryViewCreate(select.sql, false, false);
    query->setParams(select.params);
    QStringList rows;
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            QStringList values;
            // Trimming removes the blanks that fixed-width columns carry, so the expected lines
            // can be written without padding.
            for (const QString& field : fields)
                values << query->asString(field).trimmed();
            rows << values.join(QLatin1Char('|'));
        }
    }
    ZQryFree(query);
    return rows;
}

TEST(EifRoundIndex, PositionInFabcAndMinusOneForEverythingElse)
{
    // "FA" and "AB" are the telling cases: both occur inside "FABC", at 0 and 1, so a plain
    // substring search would accept them. Only a single capital letter counts as a round here.
    const struct {
        const char* round;
        int index;
    } cases[] = {{"F", 0}, {"A", 1}, {"B", 2}, {"C", 3}, {"H", -1}, {"f", -1}, {"FA", -1}, {"AB", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.round);
        EXPECT_EQ(ZEifRoundIndex(q(c.round)), c.index);
    }
}

TEST(EifRoundIndex, EmptyRoundIsReported)
{
    // The inner block ends the scripted dialogs before the globals are freed, so the two are torn
    // down in the reverse order of their creation.
    ZCreateAppGlobals(q("MPFL"), 1);
    {
        test::ScriptedDialogs dialogs;
        dialogs.expectError(6710);
        EXPECT_EQ(ZEifRoundIndex(QString()), -1);
    }
    ZFreeAppGlobals();
}

TEST(EifPadLoadedFile, FieldsArePaddedToTheirLineWidthsAndTheLastKeepsItsLength)
{
    // A field beyond the given widths also gets four blanks: with the one width 8, "a" fills 8
    // columns and "b" is followed by four blanks. The last field is left alone, trailing blank
    // included, so a line without a tab stays unchanged. Two tabs make three empty fields, of
    // which the first two fill 2 columns each.
    const struct {
        const char* line;
        std::vector<int> widths;
        const char* padded;
    } cases[] = {
        // 10 characters fit a width of 12; 11 are longer than 12 - 2 and get four blanks.
        {"abcdefghij\tx", {12, 16}, "abcdefghij  x"},
        {"abcdefghijk\tx", {12, 16}, "abcdefghijk    x"},
        {"a\tb\tlast field ", {8}, "a       b    last field "},
        {"only", {8}, "only"},
        {"\t\t", {2, 2}, "    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ZEifPadTabFields(q(c.line), c.widths), q(c.padded));
    }
}

TEST(EifPadLoadedFile, EachLineTakesTheWidthsOfItsPosition)
{
    // Every field is one character long, so it fits its width and the padding shows the width
    // itself. The first line has four widths, hence the fifth field gets the four blanks of a
    // field without one. The second line has its own set, and the third and fourth share another.
    auto pad = [](const char* field, int width) { return q(field).leftJustified(width); };
    const QString line = q("1\t2\t3\t4\t5\t6");
    const QStringList padded = ZEifPadLoadedFileLines({line, line, line, line});
    ASSERT_EQ(padded.size(), 4);
    EXPECT_EQ(padded[0], pad("1", 12) + pad("2", 16) + pad("3", 12) + pad("4", 12) + q("5    6"));
    EXPECT_EQ(padded[1], pad("1", 8) + pad("2", 8) + pad("3", 8) + pad("4", 4) + pad("5", 4) + q("6"));
    EXPECT_EQ(padded[2], pad("1", 8) + pad("2", 8) + pad("3", 16) + pad("4", 8) + pad("5", 8) + q("6"));
    EXPECT_EQ(padded[3], padded[2]);
}

class EifGlobalsTest : public EifTest {
protected:
    void SetUp() override
    {
        EifTest::SetUp();
        hundred = eventOf("SHD____100M19");
    }
    int hundred = 0;
};

TEST_F(EifGlobalsTest, EventRunsInLanesBelow500Metres)
{
    // The 100 m and 200 m lie below the limit and the 800 m above it. The distances close to 500 m
    // are not covered here.
    EXPECT_TRUE(ZEifEventRunsInLanes(hundred));
    EXPECT_TRUE(ZEifEventRunsInLanes(eventOf("SHD____200F19")));
    EXPECT_FALSE(ZEifEventRunsInLanes(eventOf("LOD____800M19")));
}

TEST_F(EifGlobalsTest, DuplicateLanesOfOneHeatOnly)
{
    // Both heats of the demo hold lanes 3 to 6 once each: neither has a doubled lane.
    EXPECT_EQ(ZEifDuplicateLanes(hundred, q("A"), 1), QString());
    EXPECT_EQ(ZEifDuplicateLanes(hundred, q("F"), 0), QString());

    // Lanes 5 and 3 are doubled in falling order, yet the answer must list them as "3, 5". The
    // single starter in lane 0 is not a duplicate, and heat 2 and the final must not see what was
    // added to heat 1.
    starter(hundred, "A", 1, 5, athleteNumbered("105"));
    starter(hundred, "A", 1, 3, athleteNumbered("106"));
    starter(hundred, "A", 1, 0, athleteNumbered("107"));
    EXPECT_EQ(ZEifDuplicateLanes(hundred, q("A"), 1), q("3, 5"));
    EXPECT_EQ(ZEifDuplicateLanes(hundred, q("A"), 2), QString());
    EXPECT_EQ(ZEifDuplicateLanes(hundred, q("F"), 0), QString());

    // Lane 0 counts like any other lane; the final reads PARTICIPATE.
    starter(hundred, "F", 0, 0, athleteNumbered("101"));
    starter(hundred, "F", 0, 0, athleteNumbered("102"));
    // One more starter is enough for lane 8, since the final already has someone in it, while lane
    // 0 needed two.
    starter(hundred, "F", 0, 8, athleteNumbered("103"));
    EXPECT_EQ(ZEifDuplicateLanes(hundred, q("F"), 0), q("0, 8"));
}

TEST_F(EifGlobalsTest, DuplicateLanesStopAfterTheLaneThatPassesFiftyCharacters)
{
    // One athlete serves for all the rows, because lanes are compared and not the people in them.
    // The lanes have two digits, so n of them take 4n - 2 characters: 13 lanes give exactly 50,
    // which does not yet pass the limit, and the 14th, lane 23, brings the text to 54 and ends it.
    const int athlete = athleteNumbered("108");
    QString expected;
    for (int lane = 10; lane < 40; ++lane) {
        starter(hundred, "A", 2, lane, athlete);
        starter(hundred, "A", 2, lane, athlete);
        if (expected.size() <= 50)
            expected += (expected.isEmpty() ? q("") : q(", ")) + QString::number(lane);
    }
    const QString lanes = ZEifDuplicateLanes(hundred, q("A"), 2);
    EXPECT_EQ(lanes, expected);
    EXPECT_GT(lanes.size(), 50);
    EXPECT_LT(lanes.size(), 55);
}

TEST_F(EifGlobalsTest, RankSqlGivesTheRaceLinesInPlaceOrder)
{
    const int raceNo = race(q("2#1.1#100m#M19#3#09:00#"));
    const int otherRace = race(q("2#1.2#100m#M19#1#09:05#"));
    // The lines go in out of place order and with one of another race between them, so both the
    // sorting and the restriction to the race are put to the test.
    const struct {
        int race, place, lane;
        const char* perf;
    } lines[] = {{raceNo, 3, 6, "11.10"}, {raceNo, 1, 4, "10.90"}, {otherRace, 1, 3, "10.50"}, {raceNo, 2, 5, "11.00"}};
    for (const auto& l : lines)
        poke(q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS)"
               " values (:N, :R, :P, :L, :PERF, 0)"),
             {{"N", nextKey()}, {"R", l.race}, {"P", l.place}, {"L", l.lane}, {"PERF", q(l.perf)}});
    refresh();
    EXPECT_EQ(rowsOf(ZEifRankSql(raceNo), {q("PLACE"), q("ATH_OR_LANE"), q("PERFORMANCE")}),
              (QStringList{q("1|4|10.90"), q("2|5|11.00"), q("3|6|11.10")}));
}

TEST_F(EifGlobalsTest, StartersSqlGivesTheStartersInLanesOfTheHeatOrFinal)
{
    starter(hundred, "A", 1, 0, athleteNumbered("108"));  // no lane: not a starter in lanes
    const QStringList fields{q("NUMBER"), q("SURNAME"), q("HEATNO"), q("LANE"), q("TEAMABRV")};
    // The last argument is the order clause itself, so it may name a column of the starters (p) or
    // of the athletes (a) and may add "desc".
    EXPECT_EQ(rowsOf(ZEifStartersSql(false, hundred, q("A"), 1, q("p.LANE")), fields),
              (QStringList{q("101|Adams|1|3|NAC"), q("102|Botha|1|4|SHR"), q("103|Carter|1|5|EST"),
                           q("104|Dlamini|1|6|NAC")}));
    EXPECT_EQ(rowsOf(ZEifStartersSql(false, hundred, q("A"), 2, q("p.LANE desc")), fields).first(),
              q("108|Hlongwane|2|6|SHR"));
    const QStringList final = rowsOf(ZEifStartersSql(true, hundred, q("F"), 0, q("a.SURNAME")), fields);
    ASSERT_EQ(final.size(), 8);
    EXPECT_EQ(final.first(), q("101|Adams|1|1|NAC"));
}

TEST_F(EifGlobalsTest, AthleteAtRankByLaneOrByAthleteNumber)
{
    const int botha = athleteNumbered("102");
    // With byAthlete set, the value is looked up as an athlete key even though the column says
    // LANE. Lane 4 gives Botha in heat 1 and Fourie in heat 2, so the heat must limit the search.
    // An unused lane gives an empty athlete, and so does event 0, even with a valid athlete key.
    const struct {
        const char* name;
        int event;
        const char* round;
        int heat;
        bool isFinal, byAthlete;
        const char* column;
        int value;
        const char* surname, *number;
    } cases[] = {
        {"lane of heat 1", hundred, "A", 1, false, false, "LANE", 4, "Botha", "102"},
        {"same lane, heat 2", hundred, "A", 2, false, false, "LANE", 4, "Fourie", "106"},
        {"lane of the final", hundred, "F", 0, true, false, "LANE", 1, "Adams", "101"},
        {"athlete column of a heat", hundred, "A", 1, false, false, "ATHLETENO", botha, "Botha", "102"},
        {"by athlete number", hundred, "A", 1, false, true, "LANE", botha, "Botha", "102"},
        {"no starter in that lane", hundred, "A", 1, false, false, "LANE", 8, "", ""},
        {"event 0", 0, "A", 1, false, true, "LANE", botha, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TEifAthlete athlete =
            ZEifAthleteAtRank(c.event, q(c.round), c.heat, c.isFinal, c.byAthlete, q(c.column), c.value);
        EXPECT_EQ(athlete.surname, q(c.surname));
        EXPECT_EQ(athlete.number, q(c.number));
    }
}

TEST_F(EifGlobalsTest, ProgramEventRoundHeat)
{
    const TEifEventRoundHeat heat = ZEifProgramEventRoundHeat(programOf(1, 2));
    EXPECT_EQ(heat.eventNo, hundred);
    EXPECT_EQ(heat.round, q("A"));
    EXPECT_EQ(heat.heatNo, 2);
    // An unknown program row yields zeros and an empty round, so callers can tell it by event
    // number 0.
    const TEifEventRoundHeat missing = ZEifProgramEventRoundHeat(-5);
    EXPECT_EQ(missing.eventNo, 0);
    EXPECT_EQ(missing.round, QString());
    EXPECT_EQ(missing.heatNo, 0);
}

}  // namespace

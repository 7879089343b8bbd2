// Header and result-line readers of the three timing systems.
#include "EifFixture.h"
#include "eif/readers/EifReaders.h"

#include <QDir>
#include <QFile>

namespace {

class EifLines : public test::EifTest {};

struct LineCase {
    const char* line;
    int place;
    int lane;
    const char* performance;
    int status;
};

void expectRank(const eif::RankLine& rank, const LineCase& c)
{
    EXPECT_EQ(rank.place, c.place);
    EXPECT_EQ(rank.lane, c.lane);
    EXPECT_EQ(rank.performance, QString(c.performance));
    EXPECT_EQ(rank.status, c.status);
}

TEST_F(EifLines, PerformanceFieldRule)
{
    const std::tuple<const char*, const char*, int> cases[] = {
        {"10.52", "10.52", 0},    {"1:02.34", "1:02.34", 0}, {"", "", 0},       {"0", "", 0},
        {"DNS", "", 3},           {"DNF", "", 4},            {"DQ", "", 1},     {"DIS", "", 1},
        {"Disq", "", 1},          {"M", "", 8},              {"M10.9", "", 8},  {"abc", "", 11},
        {"dnf", "", 11},          {"10.5x", "", 11},         {"1.2:03", "", 11},
    };
    for (const auto& [text, performance, status] : cases) {
        SCOPED_TRACE(text);
        const eif::PerfField field = ZEifReadPerformanceField(text);
        EXPECT_EQ(field.performance, QString(performance));
        EXPECT_EQ(field.status, status);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EifLines, TimeTronicsLines)
{
    const LineCase cases[] = {
        {"1\t4\t10.52", 1, 4, "10.52", 0},
        {" 2 \t 5 \t 10.60 \tSmith", 2, 5, "10.60", 0},  // fields are trimmed
        {"3\t6\tDNS", 3, 6, "", 3},
        {"4\t7\tM11.2", 4, 7, "", 8},
        {"5\t8\tabc", 5, 8, "", 11},
        {"6\t1\t", 6, 1, "", 0},
        {"", 0, 0, "", 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        expectRank(ZEifParseTimeTronicsLine(c.line), c);
    }
    // A starter without a place is named by its status word in the place field; it wins over field 3.
    const LineCase statuses[] = {
        {"DNS\t1\t", 0, 1, "", 3},
        {"DQ\t3\t10.52", 0, 3, "", 1},
        {"DNF\t4\tDNF", 0, 4, "", 4},
    };
    for (const LineCase& c : statuses) {
        SCOPED_TRACE(c.line);
        const eif::RankLine rank = ZEifParseTimeTronicsLine(c.line);
        expectRank(rank, c);
        EXPECT_TRUE(rank.note.isEmpty());
    }
    // A place or lane that is no number is read as its leading digits and noted, without a box.
    const eif::RankLine odd = ZEifParseTimeTronicsLine("7x\tL2\t10.9");
    expectRank(odd, {"", 7, 0, "10.9", 0});
    EXPECT_EQ(odd.note, "the lane \"L2\" is no number and was read as 0, the place \"7x\" is no number and was read as 7");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EifLines, SprintTimerLines)
{
    const LineCase cases[] = {
        {"1,L4,10.523", 1, 4, "10.523", 0},
        {"2,10.601", 2, 0, "10.601", 0},
        {"3,L4,Runner,Team,10.7", 3, 4, "10.7", 0},       // the third field after the lane
        {"3,L4,Runner,Team,Club,10.7", 3, 4, "", 0},      // one further is too far
        {"4,Runner,Team,1:02:03.456", 4, 0, "1:02:03.456", 0},
        {"5,L6,,10.9", 5, 6, "10.9", 0},                  // an empty result field does not hide the time
        {"6,L7,DNF", 6, 7, "", 0},                        // no status in a result field
        // A starter without a place is named by its status word in the place field.
        {"DNF,L6,", 0, 6, "", 4},
        {"DNS,L3,Runner,Team,", 0, 3, "", 3},
        {"DQ,L2,10.9", 0, 2, "", 1},
        {"dnf,10.9", 0, 0, "", 4},
        {"SCR", 0, 0, "", 3},
        {"x,L8,11.0", 0, 8, "11.0", 0},
        {"7,L,11.1", 7, 0, "11.1", 0},                    // "L" alone is no lane
        {"8", 8, 0, "", 0},
        {"", 0, 0, "", 0},
        // Written with ", " between the fields.
        {"1, L4, 10.523", 1, 4, "10.523", 0},
        {"2, Runner, Team, 10.601 ", 2, 0, "10.601", 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        expectRank(ZEifParseSprintTimerLine(c.line), c);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EifLines, LynxFieldsAreSplitQuoteAware)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"1,405,5,Gilbertson,Zoe", {"1", "405", "5", "Gilbertson", "Zoe"}},
        {"a,\"4,16\",b", {"a", "4,16", "b"}},
        {"\"He said \"\"go\"\"\",x", {"He said \"go\"", "x"}},
        {"\"O'Neil, Jr.\" , 12 ,", {"O'Neil, Jr.", "12", ""}},
        {"\"\",,", {"", "", ""}},
        {"a,\"open to the end", {"a", "open to the end"}},
        {"", {""}},
    };
    for (const auto& [line, fields] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(eif::lynxFields(line), fields);
    }
}

TEST_F(EifLines, LynxLines)
{
    const LineCase cases[] = {
        {"1,405,5,Gilbertson,Zoe,Mountain Range High School,14.055,,14.055", 1, 5, "14.055", 0},
        {"3,,5,\"Denver, East High School\",,DENE  A,2:09.325", 3, 5, "2:09.325", 0},  // comma in a quoted name
        {"\"4\",1,\"7\",\"Smith, Jo\",\"x\",\"y\",\"15.84\"", 4, 7, "15.84", 0},
        {"DNF,446,3,Hoffman-Maroney,Garren,Castle View,,,", 0, 3, "", 4},
        {"DNS,356,4,Perez Robles,Alexis,Thornton,,,", 0, 4, "", 3},
        {"DQ,,2,ThunderRidge High School,,THUN  A,,,", 0, 2, "", 1},
        {"SCR,,15,Boulder High School,,BOUL  A,,,", 0, 15, "", 3},
        {"dnf,1,3,a,b,c,,", 0, 3, "", 4},
        {"DQ,1,3,a,b,c,12.01", 0, 3, "", 1},          // the status of field 1 wins over a time
        {"FS,1,3,a,b,c,DNF", 0, 3, "", 4},            // field 1 names no status: field 7 decides
        {"??,1,3,a,b,c,12.01", 0, 3, "12.01", 0},
        {",1,3,a,b,c,DNS", 0, 3, "", 3},
        {"2,1,4,a,b,c,M", 2, 4, "", 8},
        {"", 0, 0, "", 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        expectRank(ZEifParseLynxLine(c.line), c);
    }
    // The competitor number of field 2 goes with the line.
    EXPECT_EQ(ZEifParseLynxLine("1,405,5,Gilbertson,Zoe,Mountain Range High School,14.055").number, "405");
    EXPECT_EQ(ZEifParseLynxLine("1,,3,Boulder High School,,BOUL  A,2:05.685").number, "");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EifLines, TimeTronicsHeaderWind)
{
    const auto header = [](const QString& wind) {
        return "Heat 1\t" + wind + "\t100m\tx\t2024/05/02 - 14:05:23";
    };
    const std::pair<const char*, const char*> accepted[] = {
        {"N/A m/s", ""},     {"10 : +1.2 m/s", "+1.2"}, {"10*: -0.4 m/s", "-0.4"},
        {"13 : 2.0 m/s", "2.0"}, {" 10: +0.0 m/s", "+0.0"}, {" 10*:+1.1 m/s", "+1.1"}, {" 13: -3.1 m/s", "-3.1"},
    };
    for (const auto& [field, wind] : accepted) {
        SCOPED_TRACE(field);
        const eif::RaceHeader h = ZEifReadTimeTronicsHeader(header(field));
        EXPECT_EQ(h.wind, QString(wind));
        EXPECT_EQ(h.time, "14:05:23");
        EXPECT_EQ(h.date, "2024/05/02");
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    for (const char* field : {"12 : +1.2 m/s", "0 : +0.0 m/s", "10 : +1.2 km/h", "10 : +1,2 m/s", ""}) {
        SCOPED_TRACE(field);
        dialogs.expectPrefix(QString("ZError:341078  Wind could not be extracted:\r") + field + "\r" + header(field));
        EXPECT_EQ(ZEifReadTimeTronicsHeader(header(field)).wind, "");
    }
    // A recognised wind that the wind check refuses stays the wind, after a report.
    dialogs.expectPrefix("ZError:378042  Wind could not be extracted:\rNew code = 10 : +12.34 m/s\r");
    EXPECT_EQ(ZEifReadTimeTronicsHeader(header("10 : +12.34 m/s")).wind, "+12.34");
    dialogs.expectPrefix("ZError:378042  Wind could not be extracted:\rNew code = 10 :  m/s\r");
    EXPECT_EQ(ZEifReadTimeTronicsHeader(header("10 :  m/s")).wind, "");

    // A programmer's machine is spared the report on an unknown wind field.
    QFile marker(settings.folder() + "Logically.jpg");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_EQ(ZEifReadTimeTronicsHeader(header("12 : +1.2 m/s")).wind, "");
}

TEST_F(EifLines, TimeTronicsHeaderTime)
{
    EXPECT_EQ(ZEifReadTimeTronicsHeader("a\tN/A m/s\tb\tc\t02/05/2024 - 9:05:23.41").time, "9:05:23.");
    EXPECT_EQ(ZEifReadTimeTronicsHeader("a\tN/A m/s\tb\tc\tT 14:05:23 x").time, "14:05:23");
    EXPECT_EQ(ZEifReadTimeTronicsHeader("a\tN/A m/s").time, "");
}

TEST_F(EifLines, SprintTimerHeader)
{
    struct Case {
        const char* line2;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {"02 May 2024 14:05:23.123", "02 May 2024", "14:05:23.123"},
        {"Heat 1, 02 May 2024 14:05:23.123", "02 May 2024", "14:05:23.123"},
        {"Heat 1,Round 2,02 May 2024 9:00:01.5", "02 May 2024", "9:00:01.5"},
        // The blank after each dropped label's comma does not shift the words.
        {"  Heat 1, Round 2,  02   May  2024   14:05:23.123,ignored", "02 May 2024", "14:05:23.123"},
        // The round named before the heat, and a date in digits: the time is the word that reads as one.
        {"Round 1, Heat 1, 02 May 2026 09:00:05, 100m M19", "02 May 2026", "09:00:05"},
        {"Heat 1, 2026-05-02 09:00:05, 100m M19", "2026-05-02", "09:00:05"},
        {"Heat 1, 02.05.2026 9:00:05.123", "02.05.2026", "9:00:05.123"},
        // A time written with dots is that time; a date in the same form comes before it.
        {"Heat 1, 02.05.2026 09.00.05, 100m M19", "02.05.2026", "09:00:05"},
        {"Heat 1, 02.05.26 9.00.05.123", "02.05.26", "9:00:05.123"},
        {"Round 1, Heat 1, 2.5.2026 23.59.59", "2.5.2026", "23:59:59"},
        // No word reads as a time: the date's words without a month name, and no time.
        {"Heat 1, 02.05.2026 09h00, 100m M19", "02.05.2026 09h00, 100m", ""},
        {"Heat 1, 31.12.26 24.00.00", "31.12.26 24.00.00", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line2);
        const eif::RaceHeader h = ZEifReadSprintTimerHeader("SprintTimer", c.line2);
        EXPECT_EQ(h.date, QString(c.date));
        EXPECT_EQ(h.time, QString(c.time));
        EXPECT_EQ(h.wind, "");
    }
    EXPECT_TRUE(dialogs.boxes().empty());
    // A month word that names no month is reported, whatever form the time has.
    const struct {
        const char* line2;
        const char* message;
        const char* time;
    } unknownMonths[] = {
        {"02 Mai 2024 14:05:23", "Invalid month: Mai", "14:05:23"},
        {"Heat 1, 02 Mai 2026 09.00.05, 100m M19", "Invalid month: Mai", "09:00:05"},
        {"Heat 1, 02 Juni 2026 09.00.05", "The month must be 3 chars: Juni", "09:00:05"},
    };
    for (const auto& c : unknownMonths) {
        SCOPED_TRACE(c.line2);
        dialogs.expectErrorBox(665539, QString(c.message));
        EXPECT_EQ(ZEifReadSprintTimerHeader("", c.line2).time, QString(c.time));
        EXPECT_TRUE(dialogs.allUsed());
    }
}

TEST_F(EifLines, LynxHeader)
{
    struct Case {
        const char* line;
        const char* wind;
        const char* time;
    };
    const Case cases[] = {
        {"4,1,1,Girls 100 Meter Hurdles,+1.0,m/s,,,,100,10:28:03.1767", "+1.0", "10:28:03.1767"},
        {"1,1,3,Girls 800 Sprint Medley,,,,,,800,9:38:13.4905", "", "9:38:13.4905"},
        {"1,1,3,\"Boys 4x100, Final\",-0.3,m/s,,,,400,14:00:00.00", "-0.3", "14:00:00.00"},  // a comma in the name
        {"1,1,3,Race,+1.0,m/s,,,,400,", "+1.0", ""},
        {"1,1,3,Race,nonsense", "nonsense", ""},  // the wind as written; the import checks it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const eif::RaceHeader h = ZEifReadLynxHeader(c.line);
        EXPECT_EQ(h.wind, QString(c.wind));
        EXPECT_EQ(h.time, QString(c.time));
        EXPECT_EQ(h.date, "");
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

}  // namespace

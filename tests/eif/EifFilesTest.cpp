// Whole result files read under each timing mode, the refusal of what is no text, and the real samples.
#include "EifFixture.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"

#include <QFile>

namespace {

// Feeds whole files as bytes to eif::readRaceFile under each timing mode and checks the header,
// the rows, the stored summary and any refusal or report that comes back. Content that is no text
// is turned away with the reason from notTextReason, and text of another system with the one from
// notModeFileReason; a refused file carries no rows. A box that a read should raise is queued in
// dialogs beforehand, and an empty dialogs.boxes() shows that a read was quiet. The guide examples
// and the FinishLynx samples are read from disk, so those tests also depend on the wording of the
// guide and on the sample files.
class EifFiles : public test::EifTest {};

// The expected fields of one result line. Status 0 is an ordinary result; 1, 3 and 4 belong to the
// words DQ, DNS and DNF, and 11 marks a performance that could not be kept as written.
struct Row {
    int place;
    int lane;
    const char* performance;
    int status;
};

void expectRows(const std::vector<eif::RankLine>& ranks, const std::vector<Row>& rows)
{
    // The loop indexes ranks by the size of rows, so a mismatch has to stop here. The assertion
    // leaves only this helper; the calling test carries on.
    ASSERT_EQ(ranks.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i + 1);
        EXPECT_EQ(ranks[i].place, rows[i].place);
        EXPECT_EQ(ranks[i].lane, rows[i].lane);
        EXPECT_EQ(ranks[i].performance, QString(rows[i].performance));
        EXPECT_EQ(ranks[i].status, rows[i].status);
    }
}

TEST_F(EifFiles, TimeTronicsFile)
{
    const QByteArray bytes = "Heat 1\t10 : +1.2 m/s\t100m\tx\t2024/05/02 - 14:05:23\r\n"
                             "Place\tLane\tTime\tName\r\n"
                             "1\t4\t10.52\tAbrahams\r\n"
                             "2\t5\tDNS\tLiddell\r\n"
                             "3\t6\tM10.9\r\n"
                             "4\t7\tabc\r\n"
                             "5\t3\t\r\n";
    const eif::RaceFile file = eif::readRaceFile(bytes, eif::ModeTimeTronics, "14A2 100m M15.txt", false, "");
    EXPECT_TRUE(file.refused.isEmpty());
    EXPECT_EQ(file.header.wind, "+1.2");
    EXPECT_EQ(file.header.time, "14:05:23");
    EXPECT_EQ(file.seqHeat.sequence, 14);
    EXPECT_EQ(file.seqHeat.heat, 2);
    // In this format the time field can set the status while the place is kept: DNS gives 3, M10.9
    // gives 8 and abc gives 11, each with an empty performance. An empty time alone leaves the
    // status at 0.
    expectRows(file.ranks, {{1, 4, "10.52", 0}, {2, 5, "", 3}, {3, 6, "", 8}, {4, 7, "", 11}, {5, 3, "", 0}});
    // The summary joins its fields with "#". 14A2 in the name becomes 14.2, then come item, gender
    // and age, the number of rows (5), the time and the wind.
    EXPECT_EQ(file.fileInfo, "2#14.2#100m#M15#5#14:05:23#+1.2");
    EXPECT_TRUE(file.adjustments.isEmpty());
    EXPECT_TRUE(dialogs.boxes().empty());
}

// The example result file of the user guide that follows the caption, with the CR LF line ends the timing systems
// write; empty when the guide has no such example.
QByteArray guideFile(const QString& caption)
{
    // A guide that cannot be opened gives the same empty result as a missing caption, which the
    // caller turns into a failure.
    QFile guide(QStringLiteral(USER_GUIDE));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(guide.readAll());
    const qsizetype at = text.indexOf(caption);
    const qsizetype begin = text.indexOf(QStringLiteral("```\n"), at);
    // Adding 4 steps over the three backticks and their newline. The fences are searched with a
    // bare LF, so the guide must be stored with such line ends.
    const qsizetype end = text.indexOf(QStringLiteral("\n```"), begin + 4);
    // A failed search yields -1 and the next one still runs from an offset without meaning, so all
    // three positions are checked before anything is cut out.
    if (at < 0 || begin < 0 || end < 0)
        return {};
    // The cut ends before the newline of the closing fence, so the last line gets its CR LF added
    // here.
    return text.mid(begin + 4, end - begin - 4).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// Every example result file of the user guide reads as the guide says: its wind (none for a race without wind, and
// no message then), its places, lanes and times, and its status lines with their status and neither place nor time.
TEST_F(EifFiles, TheGuidesExampleFilesReadAsTheGuideSays)
{
    const struct {
        // Serves twice: the whole text locates the example in the guide, and the part in quotes is
        // the file name given to the reader. Rewording a caption in the guide therefore breaks
        // this test.
        const char* caption;
        int mode;
        const char* wind;
        std::vector<Row> rows;
    } files[] = {
        {"Time-Tronics, \"1.1 100m M19.txt\"", eif::ModeTimeTronics, "+1.2",
         {{1, 4, "10.85", 0}, {2, 3, "10.91", 0}, {3, 6, "11.02", 0}, {4, 5, "11.10", 0}}},
        {"SprintTimer, \"1.1 100m M19.txt\"", eif::ModeSprintTimer, "",
         {{1, 4, "10.851", 0}, {2, 3, "10.913", 0}, {3, 6, "11.020", 0}, {4, 5, "11.104", 0}}},
        {"Finish Lynx, \"1-1-1.lif\"", eif::ModeFinishLynx, "+1.2",
         {{1, 4, "10.85", 0}, {2, 3, "10.91", 0}, {3, 6, "11.02", 0}, {4, 5, "11.10", 0}}},
        {"Time-Tronics, \"4 800m M19.txt\"", eif::ModeTimeTronics, "",
         {{1, 3, "2:01.45", 0}, {0, 1, "", 1}, {0, 2, "", 4}, {0, 4, "", 3}}},
        {"SprintTimer, \"4 800m M19.txt\"", eif::ModeSprintTimer, "",
         {{1, 3, "2:01.452", 0}, {0, 1, "", 1}, {0, 2, "", 4}, {0, 4, "", 3}}},
        {"Finish Lynx, \"4-1-1.lif\"", eif::ModeFinishLynx, "",
         {{1, 3, "2:01.45", 0}, {0, 1, "", 1}, {0, 2, "", 4}, {0, 4, "", 3}}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.caption);
        const QByteArray bytes = guideFile(QString::fromLatin1(f.caption));
        // An empty array would be refused by the reader as well; stopping here names the real
        // cause.
        ASSERT_FALSE(bytes.isEmpty()) << "the guide has no such example";
        const QString caption = QString::fromLatin1(f.caption);
        // Splitting at the quotation marks makes part 1 the text between the first two, such as 4
        // 800m M19.txt.
        const QString name = caption.section(QLatin1Char('"'), 1, 1);
        const eif::RaceFile file = eif::readRaceFile(bytes, f.mode, name, false, QString());
        EXPECT_TRUE(file.refused.isEmpty()) << file.refused.toStdString();
        EXPECT_EQ(file.header.wind, QString::fromLatin1(f.wind));
        expectRows(file.ranks, f.rows);
        // Status lines must not turn up here either: a known word in the place field counts as
        // read, though it is no number.
        EXPECT_TRUE(file.unreadLines.isEmpty()) << file.report.toStdString();
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    // The status words the guide names, as the place field of each system's status line.
    const struct {
        const char* word;
        int status;
    } words[] = {{"DQ", 1}, {"DIS", 1}, {"Disq", 1}, {"DNF", 4}, {"DNS", 3}, {"SCR", 3}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        const QString word = QString::fromLatin1(w.word);
        // The same word stands first in three layouts: tabs with a bare lane, commas with the lane
        // as L2, and commas with an id before the lane. DIS and Disq share code 1 with DQ, and SCR
        // shares 3 with DNS.
        EXPECT_EQ(ZEifParseTimeTronicsLine(word + QStringLiteral("\t2\t\t103")).status, w.status);
        EXPECT_EQ(ZEifParseSprintTimerLine(word + QStringLiteral(",L2,")).status, w.status);
        EXPECT_EQ(ZEifParseLynxLine(word + QStringLiteral(",103,2,Carter,Liam,EST,")).status, w.status);
    }
}

TEST_F(EifFiles, SprintTimerFile)
{
    const QByteArray bytes = "SprintTimer SA\n"
                             "Heat 2, Round 1, 02 May 2024 14:05:23.123\n"
                             "1,L4,10.523\n"
                             "2,L3,Runner,Team,10.601\n"
                             "3,L5,,\n"
                             "\n"
                             "4,L6,DNF\n"
                             "DNF,L7,\n";
    const eif::RaceFile file = eif::readRaceFile(bytes, eif::ModeSprintTimer, "7 100m GJ.txt", false, "");
    EXPECT_EQ(file.header.time, "14:05:23.123");
    EXPECT_EQ(file.header.wind, "");
    EXPECT_EQ(file.seqHeat.sequence, 7);
    // The heat comes from the file name, not from the header: the name holds only 7, so the heat
    // stays 0 although the header says Heat 2.
    EXPECT_EQ(file.seqHeat.heat, 0);
    // The empty line inside the file is a line; a status comes from the place field only.
    expectRows(file.ranks, {{1, 4, "10.523", 0}, {2, 3, "10.601", 0}, {3, 5, "", 0}, {0, 0, "", 0}, {4, 6, "", 0},
                            {0, 7, "", 4}});
    // GJ in the name is stored as F19. The count of 6 includes the empty line, and the summary
    // ends in "#" because the wind field is empty.
    EXPECT_EQ(file.fileInfo, "2#7#100m#F19#6#14:05:23.123#");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EifFiles, TimeTronicsStatusWordsAndOddFieldsMakeOneReportPerFile)
{
    // Three kinds of place field meet here: a number, a number with a letter behind it, and a
    // status word. The last line has a lane written in the SprintTimer manner, which this mode
    // does not read.
    const QByteArray bytes = "Heat 1\t10 : +1.2 m/s\t100m\tx\t2024/05/02 - 14:05:23\r\n"
                             "Place\tLane\tTime\r\n"
                             "1\t4\t10.52\r\n"
                             "2x\t5\t10.60\r\n"
                             "DNS\t6\t\r\n"
                             "3\tL7\t10.70\r\n";
    dialogs.expect("The result file 14A2 100m M15.txt has lines that cannot be read as the timing system writes them:\r"
                   "Line 4: the place \"2x\" is no number and was read as 2\r"
                   "Line 6: the lane \"L7\" is no number and was read as 0\r"
                   "It was loaded without a link to a heat: check these lines against the timing system, then link it"
                   " by hand (\"1  [S] Select\").");
    const eif::RaceFile file = eif::readRaceFile(bytes, eif::ModeTimeTronics, "14A2 100m M15.txt", false, "");
    expectRows(file.ranks, {{1, 4, "10.52", 0}, {2, 5, "10.60", 0}, {0, 6, "", 3}, {3, 0, "10.70", 0}});
    // Only 2x and L7 are listed. The DNS line is a proper status line and must not cost the file
    // its link to a heat.
    EXPECT_EQ(file.unreadLines.size(), 2);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

TEST_F(EifFiles, SprintTimerFileWithBlanksAfterTheCommas)
{
    // The blank before L4 must not hide the lane, nor the one before 10.523 end up in the
    // performance, which is compared as exact text.
    const QByteArray bytes = "SprintTimer SA\n"
                             "Heat 2, Round 1, 02 May 2024 14:05:23.123\n"
                             "1, L4, 10.523\n"
                             "2, L3, Runner, Team, 10.601\n";
    const eif::RaceFile file = eif::readRaceFile(bytes, eif::ModeSprintTimer, "7 100m GJ.txt", false, "");
    expectRows(file.ranks, {{1, 4, "10.523", 0}, {2, 3, "10.601", 0}});
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EifFiles, LineEndsAndTheEndOfTheFile)
{
    const QByteArray lines[] = {"8,1,1,Boys 100,-0.5,m/s,,,,100,12:00:00.0000", "1,11,4,A,B,C,11.01",
                                "2,12,5,A,B,C,11.02"};
    // The forms are CR LF, LF, a mix without a final line end, CR alone, blank lines at the end,
    // and an end mark of byte 1A. Each must give the same two rows: blank lines at the end are
    // dropped, unlike an empty line between results.
    const QByteArray endings[] = {
        lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n",
        lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n",
        lines[0] + "\r\n" + lines[1] + "\n" + lines[2],
        lines[0] + "\r" + lines[1] + "\r" + lines[2] + "\r",
        lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n\r\n   \r\n",
        lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n\x1A",
    };
    for (const QByteArray& bytes : endings) {
        SCOPED_TRACE(bytes.toStdString());
        const eif::RaceFile file = eif::readRaceFile(bytes, eif::ModeFinishLynx, "008-1-01.lif", false, "");
        EXPECT_TRUE(file.refused.isEmpty()) << file.refused.toStdString();
        expectRows(file.ranks, {{1, 4, "11.01", 0}, {2, 5, "11.02", 0}});
        // 008-1-01 becomes 8.1, with the zeros gone and the middle number left out. Item and
        // gender stay empty because such a name has none, hence the three "#" in a row.
        EXPECT_EQ(file.fileInfo, "2#8.1###2#12:00:00.0000#-0.5");
    }
    // A file of the header alone has no result lines.
    const eif::RaceFile headerOnly = eif::readRaceFile(lines[0] + "\r\n", eif::ModeFinishLynx, "8-1-1.lif", false, "");
    // No results yet is not a reason to refuse: the file is accepted with a count of 0, and the
    // summary still has its time and wind.
    EXPECT_TRUE(headerOnly.refused.isEmpty());
    EXPECT_TRUE(headerOnly.ranks.empty());
    EXPECT_EQ(headerOnly.fileInfo, "2#8.1###0#12:00:00.0000#-0.5");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EifFiles, ValuesThatDoNotFitAreChangedAndReportedOnce)
{
    // Each of the three values is changed in its own way: the place falls to 0, the performance is
    // emptied with status 11, and the wind has its "#" replaced because that character separates
    // the summary fields.
    const QByteArray bytes = "9,1,1,Girls 200,+1#0,m/s,,,,200,13:00:00.0000\r\n"
                             "1,21,3,A,B,C,23.45\r\n"
                             "40000,22,4,A,B,C,23.50\r\n"
                             "3,23,5,A,B,C,0000000000023.555\r\n";
    dialogs.expect("The result file 009-1-01 #2.lif holds values that do not fit; it was loaded with these changes:\r"
                   "Line 3: the place 40000 was stored as 0\r"
                   "Line 4: the performance \"0000000000023.555\" is longer than 15 characters and was stored as "
                   "UNDF\r"
                   "\"#\" in the wind \"+1#0\" was stored as \"_\"");
    const eif::RaceFile file = eif::readRaceFile(bytes, eif::ModeFinishLynx, "009-1-01 #2.lif", false, "");
    expectRows(file.ranks, {{1, 3, "23.45", 0}, {0, 4, "23.50", 0}, {3, 5, "", 11}});
    // The added #2 keeps the name from giving a sequence and heat, so that field is empty as well
    // and four "#" stand in a row.
    EXPECT_EQ(file.fileInfo, "2####3#13:00:00.0000#+1_0");
    EXPECT_EQ(file.adjustments.size(), 3);
    EXPECT_EQ(file.header.wind, "+1#0");  // the header as read; only the stored summary changes

    // A name whose first part holds a "#" and is too long for the summary: the other fields stay in place.
    const QString name = "14#2" + QString(60, 'x') + " 100m M15.txt";
    dialogs.expectPrefix("The result file " + name + " holds values that do not fit");
    const eif::RaceFile named = eif::readRaceFile("H\t10 : +0.3 m/s\t\t\t2024/05/02 - 14:05:23\r\n-\r\n1\t4\t10.52\r\n",
                                                  eif::ModeTimeTronics, name, false, "");
    // The summary fills its width exactly. Only the first part gives way, so splitting it again
    // still finds item, count, time and wind in their own places.
    EXPECT_EQ(named.fileInfo.size(), eif::kInfoWidth);
    const eif::InfoValues values = ZEifSplitInfo(named.fileInfo);
    EXPECT_TRUE(values.seqHeat.startsWith("14_2xxx"));
    EXPECT_EQ(values.item, "100m");
    EXPECT_EQ(values.genderAge, "M15");
    EXPECT_EQ(values.count, "1");
    EXPECT_EQ(values.time, "14:05:23");
    EXPECT_EQ(values.wind, "+0.3");
    EXPECT_EQ(named.adjustments.size(), 2);
    // The 14 before the "#" is not taken as a sequence, since the first part as a whole is not in
    // a form that gives one.
    EXPECT_EQ(named.seqHeat.sequence, 0);
}

TEST_F(EifFiles, WhatIsNoTextIsRefused)
{
    const QByteArray line = "1,1,1,A,B,C,10.00\r\n";
    QByteArray binary = line;
    // Offset 5 is the third comma, counted from 0; the message checked below names this offset.
    binary[5] = '\0';
    // The oversized case divides the limit by the length of the line, 19 bytes, and adds one
    // because the division rounds down. With a limit of 100 that would be 6 lines, or 114 bytes.
    const std::pair<const char*, QByteArray> refused[] = {
        {"empty", QByteArray()},
        {"blank", QByteArray("\r\n  \r\n")},
        {"end mark only", QByteArray("\x1A")},
        {"NUL byte", binary},
        {"control bytes", QByteArray("\x01\x02\x03\x04", 4)},
        {"over 20 MB", line.repeated(eif::kMaxResultFileBytes / line.size() + 1)},
        {"line of 100000", line + QByteArray(100000, 'x') + "\r\n"},
    };
    for (const auto& [what, bytes] : refused) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(eif::notTextReason(bytes).isEmpty());
        const eif::RaceFile file = eif::readRaceFile(bytes, eif::ModeFinishLynx, "1-1-1.lif", false, "");
        // The reason is passed on word for word here, whereas a file of another timing system gets
        // a sentence put before it.
        EXPECT_EQ(file.refused, eif::notTextReason(bytes));
        EXPECT_TRUE(file.ranks.empty());
        EXPECT_TRUE(file.fileInfo.isEmpty());
    }
    EXPECT_EQ(eif::notTextReason(binary), "The file holds binary data (byte 0 at offset 5), it is not a text file.");
    // Lines count from 1, and the length limit holds for a last line without a line end too.
    EXPECT_EQ(eif::notTextReason(line + QByteArray(100000, 'x')), "Line 2 is longer than 10000 characters.");

    // These lie just inside the rules: tabs are allowed though they are control characters, a byte
    // above 127 is no sign of binary data, and 9000 characters stay under the limit of 10000.
    const QByteArray accepted[] = {
        line,
        "1\t2\t3\r\n",
        "1,1,1,Ren\xE9,B,C,10.00",  // a Windows-1252 letter
        line + QByteArray(9000, 'x'),
    };
    for (const QByteArray& bytes : accepted)
        EXPECT_EQ(eif::notTextReason(bytes), "") << bytes.left(40).toStdString();
    EXPECT_TRUE(dialogs.boxes().empty());
}

// The same heat as each system writes it, and lines of nothing: each mode reads its own system's file and
// refuses the others without a box, before their headers are read.
TEST_F(EifFiles, FilesOfAnotherSystemOrOfAnythingAreNoResultFilesOfTheMode)
{
    const QByteArray timeTronics = "1.1\t10 : +1.2 m/s\t100m\tM19\t02/05/2026 - 09:00:12\r\nPlace\tLane\tTime\tID\r\n"
                                   "1\t4\t10.85\t102\r\n2\t3\t10.91\t101\r\n";
    const QByteArray sprintTimer = "SprintTimer\r\nHeat 1, 02 May 2026 09:00:05, 100m M19\r\n1,L4,10.851\r\n2,L3,10.913\r\n";
    // The SprintTimer text with semicolons for commas. No mode accepts it, not even SprintTimer,
    // so it is among the others in all three cases.
    const QByteArray semicolons = "SprintTimer\r\nHeat 1; 02 May 2026 09:00:05; 100m M19\r\n1;L4;10.851\r\n2;L3;10.913\r\n";
    const QByteArray finishLynx = "1,1,1,Boys 100 Meter Dash,+1.2,m/s,,,,100,09:00:00.0000\r\n"
                                  "1,102,4,Botha,Johan,SHR,10.85\r\n2,101,3,Adams,Peter,NAC,10.91\r\n";
    const QByteArray garbage = "Dear timekeeper,\r\nthe results follow\r\nonce the photo is read.\r\nRegards\r\n";
    const struct {
        int mode;
        QByteArray own;
        std::vector<QByteArray> others;
        const char* reason;  // the start of the reason for the first of the others
    } cases[] = {
        {eif::ModeTimeTronics, timeTronics, {finishLynx, sprintTimer, semicolons, garbage},
         "None of its result lines can be read as this timing system writes them. Line 3 reads:\r"
         "2,101,3,Adams,Peter,NAC,10.91"},
        {eif::ModeSprintTimer, sprintTimer, {timeTronics, finishLynx, semicolons, garbage},
         "None of its result lines can be read as this timing system writes them. Line 3 reads:\r1\t4\t10.85\t102"},
        {eif::ModeFinishLynx, finishLynx, {timeTronics, sprintTimer, semicolons, garbage},
         "None of its result lines can be read as this timing system writes them. Line 2 reads:\r"
         "Place\tLane\tTime\tID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // An empty reason means the file is accepted.
        EXPECT_EQ(eif::notModeFileReason(c.own, c.mode), "");
        const eif::RaceFile own = eif::readRaceFile(c.own, c.mode, "1.1 100m M19.txt", false, "");
        EXPECT_EQ(own.refused, "");
        EXPECT_EQ(own.ranks.size(), 2u);
        EXPECT_EQ(own.ranks.front().place, 1);
        EXPECT_EQ(own.ranks.front().lane, 4);
        for (const QByteArray& other : c.others) {
            SCOPED_TRACE(other.left(30).toStdString());
            const QString reason = eif::notModeFileReason(other, c.mode);
            EXPECT_FALSE(reason.isEmpty());
            const eif::RaceFile file = eif::readRaceFile(other, c.mode, "1.1 100m M19.txt", false, "");
            // Checks that the reader and the direct call agree on the reason, with the reader
            // adding the leading sentence.
            EXPECT_EQ(file.refused, "It is no result file of the meeting's timing system. " + reason);
            EXPECT_TRUE(file.ranks.empty());
        }
        EXPECT_EQ(eif::notModeFileReason(c.others.front(), c.mode).toStdString(), c.reason);
    }
    // The lines of a FinishLynx file read as SprintTimer lines; its first line is a FinishLynx race header.
    EXPECT_EQ(eif::notModeFileReason(finishLynx + "3,104,6,Dlamini,Sipho,NAC,11.02\r\n", eif::ModeSprintTimer),
              "Its first line is the race header of a Finish Lynx file (event, round, heat, the race's name and more)."
              " It reads:\r1,1,1,Boys 100 Meter Dash,+1.2,m/s,,,,100,09:00:00.0000");
    // A note shorter than a header and a result line holds no result lines in any mode; the header of the mode's
    // own file alone is a race without results yet.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The first result line of the mode, as the message words it: 2 after one header line, 3
        // after two.
        const char* const from = c.mode == eif::ModeFinishLynx ? "2" : "3";
        // Blank lines behind the note must not pass for results, so the second note gets the same
        // answer as the first.
        for (const QByteArray& note : {QByteArray("Back in five minutes."), QByteArray("Back in five minutes.\r\n\r\n"),
                                       QByteArray("Back in five minutes.\r\nMaria")}) {
            if (c.mode == eif::ModeFinishLynx && note.contains("Maria"))
                continue;  // a result line that cannot be read
            EXPECT_EQ(eif::notModeFileReason(note, c.mode),
                      QString("It holds no result lines; this timing system writes them from line ") + from + " on.");
        }
        const QList<QByteArray> lines = c.own.split('\n');
        // Splitting at LF leaves the CR on each line, so the header keeps its bytes apart from the
        // last LF.
        const QByteArray header = c.mode == eif::ModeFinishLynx ? lines.at(0) : lines.at(0) + '\n' + lines.at(1);
        EXPECT_EQ(eif::notModeFileReason(header, c.mode), "");
    }
    // A SprintTimer header whose time is written with dots is the mode's own as well.
    EXPECT_EQ(eif::notModeFileReason("SprintTimer\r\nHeat 1, 02.05.2026 09.00.05, 100m M19\r\n", eif::ModeSprintTimer),
              "");
    // Not even the wind of a Time-Tronics header is looked for in a file that is none.
    EXPECT_TRUE(dialogs.boxes().empty());
}

// A file of the mode with a few lines it cannot read is read, and those lines are named in its one report.
TEST_F(EifFiles, LinesThatCannotBeReadAreNamedInTheFilesOneReport)
{
    const QByteArray sprintTimer = "SprintTimer\r\nHeat 1, 02 May 2026 09:00:05, 100m M19\r\n1,L4,10.851\r\n"
                                   "see photo,L3,10.913\r\n3,L6,11.020\r\n";
    // The last argument, false, keeps the reader from showing the box; the text comes back in
    // file.report instead. Calls that leave it out raise the box themselves.
    const eif::RaceFile file = eif::readRaceFile(sprintTimer, eif::ModeSprintTimer, "1.1 100m M19.txt", false, "", false);
    EXPECT_EQ(file.refused, "");
    // An unreadable place does not cost the row: lane 3 and the time stay, and only the place
    // becomes 0.
    expectRows(file.ranks, {{1, 4, "10.851", 0}, {0, 3, "10.913", 0}, {3, 6, "11.020", 0}});
    EXPECT_EQ(file.unreadLines, QStringList{"Line 4: the place \"see photo\" is no number and was read as 0"});
    EXPECT_EQ(file.report, "The result file 1.1 100m M19.txt has lines that cannot be read as the timing system writes them:\r"
                           "Line 4: the place \"see photo\" is no number and was read as 0\r"
                           "It was loaded without a link to a heat: check these lines against the timing system, then link it"
                           " by hand (\"1  [S] Select\").");
    EXPECT_TRUE(dialogs.boxes().empty()) << "shown by the caller";

    const QByteArray finishLynx = "1,1,1,Boys 100,+1.2,m/s,,,,100,09:00:00.0000\r\n1,102,4,A,B,C,10.85\r\n"
                                  "Protest,101,3,A,B,C,10.91\r\n";
    const eif::RaceFile lynx = eif::readRaceFile(finishLynx, eif::ModeFinishLynx, "1-1-1.lif", false, "", false);
    EXPECT_EQ(lynx.unreadLines, QStringList{"Line 3: the place \"Protest\" is no number and was read as 0"});
}

TEST_F(EifFiles, ModeWithoutReader)
{
    for (const int mode : {0, 4}) {
        SCOPED_TRACE(mode);
        // Queued inside the loop because each read raises a box of its own. A mode without a
        // reader is reported this way and the file is refused too.
        dialogs.expectPrefix("ZError:452297  Invlid mode parsing line");
        const eif::RaceFile file = eif::readRaceFile("1,1,1\r\n2,2,2\r\n", mode, "1.txt", false, "");
        EXPECT_FALSE(file.refused.isEmpty());
        EXPECT_TRUE(file.ranks.empty());
    }
}

// The real FinishLynx files: every line read as it says, checked against a plain reading of its fields
// (none of these files quotes a field before the time).
TEST_F(EifFiles, FinishLynxSamples)
{
    // What one sample must give. The field lines counts results without the header, and the last
    // three numbers say how many of them carry each status.
    struct Sample {
        const char* name;
        int lines;
        const char* wind;
        const char* time;
        const char* seqHeat;
        int sequence, heat;
        int dnf, dns, dq;
    };
    // Only leading zeros go from the name: 006-1-10 becomes 6.10 with heat 10, so the summary text
    // must not be read as a decimal number.
    const Sample samples[] = {
        {"001-1-03.lif", 7, "", "9:38:13.4905", "1.3", 1, 3, 0, 0, 1},
        {"002-1-01.lif", 23, "", "9:46:19.7654", "2.1", 2, 1, 0, 1, 0},
        {"004-1-01.lif", 9, "+1.0", "10:28:03.1767", "4.1", 4, 1, 0, 0, 0},
        {"005-1-02.lif", 9, "", "10:46:59.9717", "5.2", 5, 2, 1, 0, 0},
        {"006-1-10.lif", 9, "", "11:17:08.1809", "6.10", 6, 10, 0, 3, 0},
        {"010-1-01.lif", 19, "", "12:36:20.0634", "10.1", 10, 1, 0, 0, 0},
        {"011-1-02.lif", 23, "", "13:20:23.1770", "11.2", 11, 2, 0, 0, 0},
        {"017-1-05.lif", 9, "", "15:59:17.8276", "17.5", 17, 5, 3, 0, 1},
        {"022-1-02.lif", 19, "", "17:41:30.8879", "22.2", 22, 2, 0, 5, 0},
        {"022-1-03.lif", 16, "", "8:50:26.6005", "22.3", 22, 3, 3, 0, 0},
    };
    // SCR shares code 3 and is therefore counted under dns. A word not listed here would fall to
    // the branch for ordinary results and fail there, since its place is no number.
    const std::map<QString, int> statusWords = {{"DNF", 4}, {"DNS", 3}, {"SCR", 3}, {"DQ", 1}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name);
        QFile f(QStringLiteral(EIF_SAMPLES_DIR "/") + s.name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const eif::RaceFile file = eif::readRaceFile(bytes, eif::ModeFinishLynx, s.name, false, "");
        ASSERT_TRUE(file.refused.isEmpty());
        EXPECT_EQ(file.header.wind, QString(s.wind));
        EXPECT_EQ(file.header.time, QString(s.time));
        EXPECT_EQ(file.name.seqHeat, QString(s.seqHeat));
        EXPECT_EQ(file.seqHeat.sequence, s.sequence);
        EXPECT_EQ(file.seqHeat.heat, s.heat);
        EXPECT_EQ(file.fileInfo, QStringLiteral("2#%1###%2#%3#%4").arg(QString(s.seqHeat)).arg(s.lines).arg(QString(s.time), QString(s.wind)));
        // The loop below indexes ranks up to this count, so a difference has to end the test.
        ASSERT_EQ(int(file.ranks.size()), s.lines);

        // The text after the last CR LF is empty and is skipped, and mid(1) drops the header, so
        // lines[i] and ranks[i] describe the same result.
        const QStringList lines = QString::fromLatin1(bytes).split("\r\n", Qt::SkipEmptyParts).mid(1);
        int dnf = 0, dns = 0, dq = 0;
        for (int i = 0; i < s.lines; ++i) {
            SCOPED_TRACE(lines[i].toStdString());
            const QStringList fields = lines[i].split(',');
            const eif::RankLine& rank = file.ranks[size_t(i)];
            EXPECT_EQ(rank.lane, fields[2].toInt());
            if (statusWords.count(fields[0])) {
                const int status = statusWords.at(fields[0]);
                EXPECT_EQ(rank.status, status);
                EXPECT_EQ(rank.place, 0);
                EXPECT_EQ(rank.performance, "");
                // Each comparison adds 1 or 0, so the three counters grow without further
                // branches.
                dnf += status == 4;
                dns += status == 3;
                dq += status == 1;
            } else {
                EXPECT_EQ(rank.status, 0);
                EXPECT_EQ(rank.place, fields[0].toInt());
                // toInt gives 0 for text that is no number, so the comparison above could hold
                // with 0 on both sides; this line rules that out.
                EXPECT_GT(rank.place, 0);
                EXPECT_EQ(rank.performance, fields[6]);
                EXPECT_FALSE(rank.performance.isEmpty());
            }
        }
        // Ties the table to the files: in 017-1-05.lif, 3 DNF and 1 DQ out of 9 lines leave 5
        // results with a time.
        EXPECT_EQ(dnf, s.dnf);
        EXPECT_EQ(dns, s.dns);
        EXPECT_EQ(dq, s.dq);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EifFiles, FinishLynxSampleRows)
{
    // EXPECT_TRUE is needed here, as a fatal assertion returns without a value and would not
    // compile in a function that returns the rows.
    const auto read = [](const char* name) {
        QFile f(QStringLiteral(EIF_SAMPLES_DIR "/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return eif::readRaceFile(f.readAll(), eif::ModeFinishLynx, name, false, "").ranks;
    };
    const std::vector<eif::RankLine> medley = read("001-1-03.lif");
    // Times over a minute stay text with their colon; nothing converts them to seconds.
    EXPECT_EQ(medley.front().performance, "2:05.685");
    EXPECT_EQ(medley.back().lane, 2);  // the disqualified team keeps its lane
    EXPECT_EQ(medley.back().status, 1);

    const std::vector<eif::RankLine> mile = read("011-1-02.lif");  // a shared fifth place
    // Indexes count from 0, so these are the fifth and sixth rows. The tied place is kept as
    // written, not renumbered to 6.
    EXPECT_EQ(mile[4].place, 5);
    EXPECT_EQ(mile[5].place, 5);
    EXPECT_EQ(mile[5].performance, "4:46.117");
    EXPECT_EQ(mile[5].lane, 8);

    const std::vector<eif::RankLine> twoMile = read("022-1-03.lif");
    EXPECT_EQ(twoMile[11].performance, "16:00.778");
    EXPECT_EQ(twoMile[11].lane, 12);
    // Index 15 is the last of the 16 lines, a DNF that keeps lane 15 though it has no place or
    // time.
    EXPECT_EQ(twoMile[15].status, 4);
    EXPECT_EQ(twoMile[15].lane, 15);
}

}  // namespace

// The start sheets on the demo meeting: which rows and starters they hold, the day run through the
// preview, the PDF text, the logos, and what they refuse.
#include "eif/startsheets/QRSheetStart.h"
#include "eif/startsheets/QRSheetStartData.h"
#include "eif/startsheets/QRSheetStartReport.h"
#include "items/ItemTypes.h"
#include "items/ItemTypesTiny.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/RecordsMedalsPoints.h"
#include "support/DemoMeetingFixture.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString q(const char* text) { return QString::fromUtf8(text); }

// The text of a PDF as pdftotext gives it, in its layout (one printed row to a line).
QString pdfText(const QString& pdf, int page = 0)
{
    // Options go in before the file name. Page 0 adds no range and so gives the text of the whole
    // document, while page 2 adds "-f 2 -l 2", the same first and last page.
    QStringList args{q("-layout")};
    if (page > 0)
        args << q("-f") << QString::number(page) << q("-l") << QString::number(page);
    // The "-" in place of an output file makes pdftotext write to standard output, which is read
    // below.
    args << pdf << q("-");
    QProcess p;
    p.start(q("pdftotext"), args);
    // An EXPECT, because a function that returns a value cannot use ASSERT. When the tool does not
    // start the text comes back empty, and checks that something is absent would still pass on it,
    // so this is the failure to look for.
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) must be installed";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from the "Pages:" line of pdfinfo. Without such a line the result is -1,
// which no expected page count matches.
int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(q("pdfinfo"), {pdf});
    EXPECT_TRUE(p.waitForFinished(30000));
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(q("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The line of the text that holds all the words, in that order; empty when none does.
QString lineWith(const QString& text, const QStringList& words)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // The search for each word starts behind the end of the one before. In "3  101  Adams
        // Peter" the "3" is found at 0, so "101" is looked for from 1 on. Words match as plain
        // substrings, so a short one such as "3" can also be found inside a longer number.
        qsizetype at = 0;
        bool all = true;
        for (const QString& word : words) {
            at = line.indexOf(word, at);
            if (at < 0) {
                all = false;
                break;
            }
            at += word.size();
        }
        if (all)
            return line;
    }
    return {};
}

// Forwards to the scripted host and counts how often the message queue is pumped.
class CountingDialogs final : public ui::DialogHost {
public:
    // Both arguments are kept as references, so the target host and the counter must outlive this
    // object.
    explicit CountingDialogs(ui::DialogHost& target, int& pumps) : m_target(target), m_pumps(pumps) {}
    ui::Button box(const ui::BoxRequest& r) override { return m_target.box(r); }
    int exec(QDialog& f) override { return m_target.exec(f); }
    QString chooseFile(const ui::FileRequest& r) override { return m_target.chooseFile(r); }
    void beep(ui::BoxKind k) override { m_target.beep(k); }
    void window(const ui::WindowEvent& e) override { m_target.window(e); }
    // The one call that is not passed on: it is counted and nothing else happens.
    void processEvents() override { ++m_pumps; }

private:
    ui::DialogHost& m_target;
    int& m_pumps;
};

// The tests share one pattern: change the demo meeting with poke, call refresh or reloadMeeting so
// that the change is seen, then read the rows or print the report and compare.
class StartSheetsTest : public test::DemoMeetingTest {
protected:
    // The base class comes first because the later steps work on the meeting it sets up. A failed
    // ASSERT here makes gtest skip the test body.
    void SetUp() override
    {
        DemoMeetingTest::SetUp();
        ASSERT_TRUE(ZXlatCreate(false));
        // The meeting's report title is read through the translation module.
        reloadMeeting();
    }
    // Belongs between a direct write to the tables and the next read of the start sheets. It does
    // nothing while oTscView is not active.
    void refresh()
    {
        if (dmdCoreDbs()->oTscView.isActive())
            ZCmtTscView();
    }
    // The heats and the final of the 100 m belong to one event, so a change made by this number
    // touches all of its rounds.
    int eventOf(const char* itemCode)
    {
        return peek(q("select EVENTNO from MYEVENT where ITEMCODE = :I"), {{q("I"), q(itemCode)}}).toInt();
    }
    // The start number is text, not an integer, and is bound as such. The result is the key that
    // HEATPART and PARTICIPATE refer to.
    int athleteNumbered(const char* number)
    {
        return peek(q("select ATHLETENO from ATHLETE where NUMBER = :N"), {{q("N"), q(number)}}).toInt();
    }
    // The rows of the day run's switches (every day unless a day is given).
    std::vector<TSheetStartEvent> dayRows(int day = 0, bool allStarters = false)
    {
        // Starts from the default switches and sets what the day run needs. Tests that want the
        // defaults build their own TSheetStartSwitches instead.
        TSheetStartSwitches switches;
        switches.noRecords = true;
        switches.continuous = true;
        switches.seqHeatTitles = true;
        switches.allStarters = allStarters;
        // The filters are pieces of SQL that begin with " and", to be added to an existing
        // condition. Day 2 gives " and (p.DAY_SEQ=2)" for single and combined events alike; day 0
        // leaves both filters as they are, so every day is read.
        if (day > 0)
            switches.singleFilter = switches.combinedFilter = QStringLiteral(" and (p.DAY_SEQ=%1)").arg(day);
        switches.bothFilter = ZQRSheetStartTrackFilter();
        std::optional<std::vector<TSheetStartEvent>> rows = ZQRSheetStartRead(switches);
        // An empty optional means that the read failed, which is not the same as a day without
        // rows. The failure is reported here and the caller goes on with an empty list.
        EXPECT_TRUE(rows.has_value());
        return rows.value_or(std::vector<TSheetStartEvent>{});
    }
    static QStringList titles(const std::vector<TSheetStartEvent>& rows)
    {
        QStringList list;
        for (const TSheetStartEvent& row : rows)
            list << row.event;
        return list;
    }
    // Gives lane and name in one text, such as "3 Adams  Peter", so that one comparison covers the
    // lanes, the names and their order. The two blanks are part of the athlete's name as the row
    // holds it.
    static QStringList startersOf(const TSheetStartEvent& row)
    {
        QStringList list;
        for (const TSheetStartStarter& s : row.starters)
            list << QString::number(s.lane) + q(" ") + s.athlete;
        return list;
    }
    // A combined event of two 100 m age groups run together at SEQ 6: athlete 101 is entered in both,
    // 102 in one, and 103 has lost his team.
    void addCombinedEvent()
    {
        const int combinedNo = 950001;
        poke(q("insert into COMBINED (COMBINEDNO, MEETINGNO, NAME, PIT) values (:C, :M, 'A', 'B')"),
             {{q("C"), combinedNo}, {q("M"), demo.meetingNo}});
        // One counter supplies the keys for all three tables. The first age group gets event
        // 950101, programme row 950102 and entry 950103, the second gets 950104 to 950106, and the
        // two single entries below get 950107 and 950108.
        int key = 950100;
        std::vector<int> events;
        for (const char* code : {"SHD____100M17", "SHD____100M18"}) {
            const int eventNo = ++key;
            events.push_back(eventNo);
            // The age is cut from the item code: in "SHD____100M17" the characters at 11 and 12
            // are "17". The shared COMBINEDNO is what joins the two events.
            poke(q("insert into MYEVENT (EVENTNO, MEETINGNO, ITEMCODE, C_GENDER, C_AGE, SELECTED, FINAL_NOT_RUN,"
                   " COMBINEDNO, N_ATHLON) values (:E, :M, :I, 'M', :A, 'X', 0, :C, 0)"),
                 {{q("E"), eventNo}, {q("M"), demo.meetingNo}, {q("I"), q(code)}, {q("A"), q(code).mid(11, 2)},
                  {q("C"), combinedNo}});
            // Both programme rows have the same sequence, round, heat, day and time. Their own PIT
            // is empty, so the pit "B" that the test expects can only come from the COMBINED row.
            poke(q("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, SEQ, ROUND, HEATNO, THETIME, DAY_SEQ, PIT)"
                   " values (:P, :M, :E, 6, 'F', 0, '11:30:00', 1, '')"),
                 {{q("P"), ++key}, {q("M"), demo.meetingNo}, {q("E"), eventNo}});
            // Within the loop, so athlete 101 is entered in lane 2 of both age groups. This is the
            // duplicate that has to shrink to one starter.
            poke(q("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE) values (:N, :M, :E, :A, 2)"),
                 {{q("N"), ++key}, {q("M"), demo.meetingNo}, {q("E"), eventNo}, {q("A"), athleteNumbered("101")}});
        }
        // Athlete 102 goes into the M17 event and athlete 103, below, into the M18 event, so a
        // full list of starters needs both events.
        poke(q("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE) values (:N, :M, :E, :A, 3)"),
             {{q("N"), ++key}, {q("M"), demo.meetingNo}, {q("E"), events[0]}, {q("A"), athleteNumbered("102")}});
        poke(q("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE) values (:N, :M, :E, :A, 4)"),
             {{q("N"), ++key}, {q("M"), demo.meetingNo}, {q("E"), events[1]}, {q("A"), athleteNumbered("103")}});
        // With no team to join to, athlete 103 would vanish from any read that insists on a team
        // row.
        poke(q("update ATHLETE set TEAMNO = null where NUMBER = '103'"));
        refresh();
    }
    QString file(const char* name) const { return dir.filePath(q(name)); }
};

// ---------------------------------------------------------------------------------------------
// The rows and their starters.

TEST_F(StartSheetsTest, TrackRowsFollowDaySeqTimeRoundAndHeatWithTheirOwnStarters)
{
    // Covers all days with starters that have a lane. In a title such as "1.2" the first number is
    // the sequence and the second the heat; a final such as "5" shows the sequence alone.
    const std::vector<TSheetStartEvent> rows = dayRows();
    // The long jump (SEQ 2) is a field event and has no sheet.
    EXPECT_EQ(titles(rows), (QStringList{q("1.1 100m M19"), q("1.2 100m M19"), q("3 200m F19"), q("4 800m M19"),
                                         q("5 100m M19")}));
    // Must be an ASSERT, because the checks below index the rows up to 4.
    ASSERT_EQ(rows.size(), 5u);
    // A heat reads HEATPART by round and heat; a final reads PARTICIPATE and ignores the heat number.
    EXPECT_EQ(startersOf(rows[0]), (QStringList{q("3 Adams  Peter"), q("4 Botha  Johan"), q("5 Carter  Liam"),
                                                q("6 Dlamini  Sipho")}));
    EXPECT_EQ(startersOf(rows[1]), (QStringList{q("3 Evans  Mark"), q("4 Fourie  Pieter"), q("5 Green  Daniel"),
                                                q("6 Hlongwane  Thabo")}));
    // The final holds eight starters, as many as the two heats of four together.
    EXPECT_EQ(rows[4].starters.size(), 8u);
    EXPECT_EQ(startersOf(rows[3]), (QStringList{q("1 Adams  Peter"), q("2 Carter  Liam"), q("3 Evans  Mark"),
                                                q("4 Green  Daniel")}));
    EXPECT_EQ(rows[0].starters[0].number, q("101"));
    EXPECT_EQ(rows[0].starters[0].teamName, q("Northern Athletics Club"));
    EXPECT_EQ(rows[0].theTime, q("09:00"));
    EXPECT_EQ(rows[0].round, q("A"));
    EXPECT_EQ(rows[0].heatNo, 1);
    // Three events to a page in continuous mode.
    EXPECT_TRUE(rows[0].forceNewPage);
    // With five rows the breaks fall before rows 0 and 3, which makes two pages: three events on
    // the first and two on the second. The day run test counts the same two pages.
    EXPECT_FALSE(rows[1].forceNewPage);
    EXPECT_FALSE(rows[2].forceNewPage);
    EXPECT_TRUE(rows[3].forceNewPage);
}

// The final moves to sequence 1 and heat 1, where the first heat already is. Its title takes the
// round letter, "1F1", since "1.1" would stand for two different races. It is listed after both
// heats, so the round counts before the heat number in the order.
TEST_F(StartSheetsTest, RoundsThatShareSequenceAndHeatAreTitledAsTheirResultFilesAreNamed)
{
    // The 100 m final runs as sequence 1, heat 1, as the first heat of the event's heats does.
    poke(q("update PROGRAM set SEQ = 1, HEATNO = 1 where SEQ = 5"));
    refresh();
    EXPECT_EQ(titles(dayRows()), (QStringList{q("1.1 100m M19"), q("1.2 100m M19"), q("1F1 100m M19"),
                                              q("3 200m F19"), q("4 800m M19")}));
}

TEST_F(StartSheetsTest, TitlesWithoutSeqHeatAreTheEventNamesAndPitsAreLabelled)
{
    // The blanks around the 2 are deliberate: the label has to come out as "Pit:2", without them.
    poke(q("update PROGRAM set PIT = ' 2 ' where SEQ = 3"));
    refresh();
    // Neither seqHeatTitles nor continuous is set, so the titles carry no sequence and heat, and
    // each event starts a page.
    TSheetStartSwitches switches;
    switches.bothFilter = ZQRSheetStartTrackFilter();
    const std::optional<std::vector<TSheetStartEvent>> rows = ZQRSheetStartRead(switches);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 5u);
    for (const TSheetStartEvent& row : *rows) {
        SCOPED_TRACE(row.seq);
        // The title is the translated event name, cut to at most 50 characters.
        EXPECT_EQ(row.event, ZXlatEventName(row.eventNo, row.round, row.heatNo).left(50));
        EXPECT_EQ(row.tPit, row.seq == 3 ? q("Pit:2") : QString());
        // Not continuous: every event on a page of its own.
        EXPECT_TRUE(row.forceNewPage);
    }
}

TEST_F(StartSheetsTest, StartersWithoutALaneAreListedOnlyWhenAllStartersAreAsked)
{
    // Lane 0 stands for no lane. Athlete 102 is Botha, who otherwise starts in lane 4 of the first
    // heat.
    poke(q("update HEATPART set LANE = 0 where ATHLETENO = :A"), {{q("A"), athleteNumbered("102")}});
    refresh();
    EXPECT_EQ(startersOf(dayRows()[0]), (QStringList{q("3 Adams  Peter"), q("5 Carter  Liam"), q("6 Dlamini  Sipho")}));
    // With all starters asked for, the one without a lane comes back and heads the list, because 0
    // sorts before lane 3.
    EXPECT_EQ(startersOf(dayRows(0, true)[0]),
              (QStringList{q("0 Botha  Johan"), q("3 Adams  Peter"), q("5 Carter  Liam"), q("6 Dlamini  Sipho")}));
}

TEST_F(StartSheetsTest, AFinalNotRunIsLeftOutAndAnEventWithoutStartersKeepsItsRow)
{
    // The flag is set on the whole event but removes only its final: "5 100m M19" goes, while the
    // heats 1.1 and 1.2 of the same event stay.
    poke(q("update MYEVENT set FINAL_NOT_RUN = 1 where EVENTNO = :E"), {{q("E"), eventOf("SHD____100M19")}});
    // Every 800 m starter loses the lane, and starters without one are left out by default. The
    // row itself must stay, with an empty list.
    poke(q("update PARTICIPATE set LANE = 0 where EVENTNO = :E"), {{q("E"), eventOf("LOD____800M19")}});
    refresh();
    const std::vector<TSheetStartEvent> rows = dayRows();
    EXPECT_EQ(titles(rows), (QStringList{q("1.1 100m M19"), q("1.2 100m M19"), q("3 200m F19"), q("4 800m M19")}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[3].starters.empty());
}

TEST_F(StartSheetsTest, ACombinedEventIsOneRowThatListsEachAthleteOnce)
{
    addCombinedEvent();
    const std::vector<TSheetStartEvent> rows = dayRows();
    // The five rows of the demo meeting plus one for the combined event, not two. Sequence 6 puts
    // it last, at index 5.
    ASSERT_EQ(rows.size(), 6u);
    const TSheetStartEvent& combined = rows[5];
    EXPECT_TRUE(combined.isCombined());
    EXPECT_EQ(combined.seq, 6);
    // The row stands for two events, so it carries no event number of its own. Code that looks
    // something up by eventNo has to check isCombined first.
    EXPECT_EQ(combined.eventNo, 0);
    EXPECT_EQ(combined.tPit, q("Pit:B"));
    EXPECT_TRUE(combined.implement.isEmpty());
    EXPECT_TRUE(combined.showAge);
    EXPECT_FALSE(combined.showDisability);
    // The check stops after "M1", which fits both M17 and M18, so it does not matter which age
    // group the title names.
    EXPECT_TRUE(combined.event.startsWith(q("6 100m M1"))) << combined.event.toStdString();
    // 101 is entered in both age groups, yet starts once; 103 has no team and still starts.
    EXPECT_EQ(startersOf(combined), (QStringList{q("2 Adams  Peter"), q("3 Botha  Johan"), q("4 Carter  Liam")}));
    // Index 2 is Carter, number 103, whose team was removed.
    EXPECT_TRUE(combined.starters[2].teamName.isEmpty());

    // Reads again with default switches to see the other form of the title.
    TSheetStartSwitches plain;
    plain.bothFilter = ZQRSheetStartTrackFilter();
    const std::optional<std::vector<TSheetStartEvent>> named = ZQRSheetStartRead(plain);
    ASSERT_TRUE(named.has_value());
    ASSERT_EQ(named->size(), 6u);
    // The name is built from the item code without its age, "SHD____100M", the part that both age
    // groups share.
    EXPECT_EQ(named->at(5).event, q("Comb: ") + ZItemDisplayName(q("SHD____100M")) + q(" Boys"));
}

// ---------------------------------------------------------------------------------------------
// The day run.

TEST_F(StartSheetsTest, TheDayRunPreviewsOnceWithoutWritingTheMeetingOrPumpingTheQueue)
{
    // Puts a known value in every event, so that the query after the run can tell whether any of
    // them was written.
    poke(q("update MYEVENT set OLDNO = 77"));
    refresh();
    const QString pdf = file("preview.pdf");
    int pages = 0;
    int previews = 0;
    // The handler runs in place of a user when the preview form is executed, and the form then
    // closes as rejected. The previews counter counts forms, not paintings.
    dialogs.answerForm(q("QPrintPreviewDialog"), QDialog::Rejected, [&](QDialog& form) {
        ++previews;
        auto* widget = form.findChild<QPrintPreviewWidget*>();
        // Inside the lambda an ASSERT leaves only the lambda. The pages count then stays 0 and the
        // comparison after the run fails as well.
        ASSERT_NE(widget, nullptr);
        // Lays out the pages now, so that pageCount has something to count although no user ever
        // sees the form.
        widget->updatePreview();
        pages = widget->pageCount();
        // Painting the same preview a second time, into a PDF printer, gives a file whose text can
        // be checked.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        emit dynamic_cast<QPrintPreviewDialog&>(form).paintRequested(&printer);
    });
    int pumps = 0;
    // The distribution is the meeting's own timing system, as the settings screen names it.
    cm.ELEC_TIME_MODE = 3;
    // installDialogs hands back the host that was in place. It is kept here so that it can be put
    // back after the run.
    std::unique_ptr<ui::DialogHost> scripted = ui::installDialogs(std::make_unique<CountingDialogs>(dialogs, pumps));
    const bool shown = ZPrintStartsheetsDirect_Voltrace(1);
    // Put back before any check, because an ASSERT that ends the test early would otherwise leave
    // a host installed that refers to the local pumps counter.
    ui::installDialogs(std::move(scripted));

    EXPECT_TRUE(shown);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pages, 2);
    // A small fixed limit: the run has five events, so one pump per event would already exceed it.
    EXPECT_LE(pumps, 2);
    // No mark is written for the run: every event keeps what it had.
    EXPECT_EQ(peek(q("select count(*) from MYEVENT where OLDNO is distinct from 77")).toInt(), 0);

    // The page texts below mean something only if there are exactly two pages.
    ASSERT_EQ(pdfPages(pdf), 2);
    const QString first = pdfText(pdf, 1);
    const QString second = pdfText(pdf, 2);
    EXPECT_TRUE(first.contains(q("Start sheets: Track Events"))) << first.toStdString();
    EXPECT_FALSE(lineWith(first, {q("Meeting :Spring Games")}).isEmpty()) << first.toStdString();
    EXPECT_FALSE(lineWith(first, {q("2024/03/16 at Stadium")}).isEmpty()) << first.toStdString();
    // The report title is printed on the first page only.
    EXPECT_FALSE(second.contains(q("Start sheets: Track Events")));
    // The events in order, three on the first page; each band names the distribution.
    qsizetype at = 0;
    for (const char* title : {"1.1 100m M19", "1.2 100m M19", "3 200m F19"}) {
        SCOPED_TRACE(title);
        const qsizetype found = first.indexOf(q(title), at);
        // Checks presence and order in one go. For the first title at is 0, so position 0 passes,
        // and the -1 of a missing title fails because -1 is not greater than -1.
        EXPECT_GT(found, at - 1);
        at = found;
    }
    // One for each of the three event bands on the first page.
    EXPECT_EQ(first.count(q("Finish Lynx Timekeeper")), 3);
    EXPECT_FALSE((first + second).contains(q("Timetronics")));
    EXPECT_TRUE(second.contains(q("4 800m M19")));
    EXPECT_TRUE(second.contains(q("5 100m M19")));
    // Builds the title that the long jump would have had as sequence 2 and makes sure that neither
    // page shows it.
    EXPECT_FALSE((first + second).contains(ZSeqHeatItemText(2, 0, q("JMPLong___F19"), QString())));
    // Lanes, numbers, names and teams on one printed row each (the text joins the two blanks of a name).
    EXPECT_FALSE(lineWith(first, {q("3"), q("101"), q("Adams Peter"), q("Northern Athletics Club")}).isEmpty())
        << first.toStdString();
    EXPECT_FALSE(lineWith(first, {q("6"), q("108"), q("Hlongwane Thabo"), q("Southern Harriers")}).isEmpty());
    // The same athlete again in the final, now in lane 8 on the second page.
    EXPECT_FALSE(lineWith(second, {q("8"), q("108"), q("Hlongwane Thabo")}).isEmpty()) << second.toStdString();
    EXPECT_FALSE(lineWith(first, {q("09:05")}).isEmpty());
    EXPECT_TRUE(first.contains(q("Page 1")));
    EXPECT_TRUE(second.contains(q("Page 2")));
}

TEST_F(StartSheetsTest, NothingToPrintIsRefusedWithAMessage)
{
    // A day without events, and a meeting without any.
    dialogs.expect(q("No events to print"));
    // The expected message is announced before the call, because the box is answered while the
    // call runs.
    EXPECT_FALSE(ZPrintStartsheetsDirect_Voltrace(2));

    // Rows that refer to an event are deleted before the events, so that none is left pointing at
    // one that is gone.
    poke(q("delete from HEATPART"));
    poke(q("delete from PARTICIPATE"));
    poke(q("delete from PROGRAM"));
    poke(q("delete from MYEVENT"));
    refresh();
    dialogs.expect(q("No Items for this meeting"));
    // Day 1 had events before the deletes. With the meeting now empty the message differs from the
    // one for a day without events.
    EXPECT_FALSE(ZPrintStartsheetsDirect_Voltrace(1));
    // No preview form was answered: none was opened.
}

TEST_F(StartSheetsTest, SeveralDistributionsAreListedFirstAndEachRunShowsItsName)
{
    // Filled by the handler below, preview by preview, so the order of the names is the order of
    // the runs.
    QStringList shownNames;
    dialogs.answerForm(q("QPrintPreviewDialog"), QDialog::Rejected, [&](QDialog& form) {
        // Both runs write to the same file. That works because each text is read before the
        // handler returns.
        const QString pdf = file("run.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        emit dynamic_cast<QPrintPreviewDialog&>(form).paintRequested(&printer);
        const QString text = pdfText(pdf, 1);
        for (const char* name : {"Timekeeper", "Referee"})
            if (text.contains(q(name)))
                shownNames << q(name);
    });
    EXPECT_TRUE(ZQRSheetStart(true, false, q("Sheets"), {q("Timekeeper"), q("Referee")}, true, false, {}, {},
                              ZQRSheetStartTrackFilter(), false, true));
    const test::ShownPopup popup = takePopup();
    EXPECT_EQ(popup.text, q("The Startsheets report will be repeated\nfor the following Distributions"));
    EXPECT_EQ(popup.lines, (QStringList{q("Timekeeper"), q("Referee")}));
    // Exactly one name for each run: a sheet that showed both names would make this list longer.
    EXPECT_EQ(shownNames, (QStringList{q("Timekeeper"), q("Referee")}));
}

// ---------------------------------------------------------------------------------------------
// The report written to PDF.

TEST_F(StartSheetsTest, LogosFromTheDatabaseArePrintedInThePageHeader)
{
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // The two logos use different slots and different image formats, so both formats have to be
    // recognised from the stored bytes. The slot key is the prefix followed by the meeting number.
    for (const auto& [slot, format] : {std::pair{q("MEETING_"), "JPG"}, std::pair{q("COMPANY_"), "BMP"}}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Fills bytes through the buffer, which must happen before bytes is bound to the insert.
        ASSERT_TRUE(logo.save(&buffer, format));
        poke(q("insert into CONFIG_BLOB (SLOT, THE_BLOB) values (:S, :B)"),
             {{q("S"), slot + QString::number(demo.meetingNo)}, {q("B"), bytes}});
    }
    refresh();
    TSheetStartSwitches switches;
    switches.noRecords = true;
    switches.continuous = true;
    // Continuous mode puts the five track events on two pages, the page count behind the number of
    // images expected below.
    switches.bothFilter = ZQRSheetStartTrackFilter();
    std::unique_ptr<TfrmQRSheetStart> report = ZQRSheetStartCreate(switches, q("Logos"));
    ASSERT_NE(report, nullptr);
    const QString pdf = file("logos.pdf");
    ASSERT_TRUE(ZPrintReportToPdf(*report, pdf));

    QProcess images;
    images.start(q("pdfimages"), {q("-list"), pdf});
    ASSERT_TRUE(images.waitForFinished(30000));
    // The output ends with a line break. Without SkipEmptyParts the empty piece after it would be
    // counted as one more image.
    const QStringList lines =
        QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two header lines, then one line per image drawn: two logos on each of the two pages.
    EXPECT_EQ(lines.size() - 2, 4) << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartSheetsTest, WithRecordsTheEventBandCarriesTheRecordsOfItsEvent)
{
    // Three rows are needed: the record set, a record in it for one item code, and the MEETINGSET
    // row that ties the set to this meeting.
    poke(q("insert into RECORDSET (RECORDSETNO, NAME, ABRV) values (801, 'SA records', 'SA')"));
    poke(q("insert into RECORD (RECORDNO, RECORDSETNO, ITEMCODE, HOLDERTYPENO, RECORD, NAME, SURNAME, TEAM, THEDATE)"
           " values (802, 801, 'SHD____100M19', 1, '10.50', 'Ann', 'Lee', 'NAC', '2020/03/01')"));
    poke(q("insert into MEETINGSET (DUMMYNO, MEETINGNO, RECORDSETNO, SEQ_NO, IS_FAIL_STD, POINTS_TO_ADD)"
           " values (803, :M, 801, 1, 0, 0)"),
         {{q("M"), demo.meetingNo}});
    refresh();
    // Has to follow the inserts, so that the meeting's record sets include the new one.
    ZLoadMeetingSets();
    TSheetStartSwitches switches;
    // noRecords stays off, so the records are read, and continuous stays off too, so page 1 is the
    // first heat and page 3 the 200 m.
    switches.bothFilter = ZQRSheetStartTrackFilter();
    std::unique_ptr<TfrmQRSheetStart> report = ZQRSheetStartCreate(switches, q("Records"));
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->events().size(), 5u);
    for (const TSheetStartEvent& row : report->events()) {
        SCOPED_TRACE(row.seq);
        // True for three of the five rows, the two heats and the final, since they share the item
        // code that has the record.
        const bool sprint = row.itemCode == q("SHD____100M19");
        EXPECT_EQ(row.records, sprint ? ZRecordsOfEventText(row.eventNo, false, false) : QString());
    }
    // Without this check the loop would also pass if both sides of its comparison were empty.
    EXPECT_FALSE(report->events()[0].records.isEmpty());
    const QString pdf = file("records.pdf");
    ASSERT_TRUE(ZPrintReportToPdf(*report, pdf));
    const QString text = pdfText(pdf, 1);
    EXPECT_FALSE(lineWith(text, {q("Record"), q("SA: 10.50"), q("Ann")}).isEmpty()) << text.toStdString();
    // The 200 m has no record, and its band must then leave out the label as well, not just the
    // value.
    EXPECT_FALSE(pdfText(pdf, 3).contains(q("Record")));
}

// An event of the given title and starters on lanes 1 to n, printed after the one before it on the same page.
TSheetStartEvent sheetEvent(const QString& title, int starters, const QString& team = q("Harriers"))
{
    // Fills only what the layout tests need. With forceNewPage off, a page break can come only
    // from the space left on the page.
    TSheetStartEvent row;
    row.event = title;
    row.seq = 1;
    row.forceNewPage = false;
    // Lane 10 becomes number 510 and "Runner10  Ann", so a printed row can be traced to its lane.
    for (int lane = 1; lane <= starters; ++lane)
        row.starters.push_back({lane, QString::number(500 + lane), q("Runner%1  Ann").arg(lane), team, {}, {}, {}});
    return row;
}

TEST_F(StartSheetsTest, AnEventStaysOnOnePageWhenItFitsAndALongOneRepeatsItsHeadingMarkedContinued)
{
    // The report is built directly from a header and hand-made rows, without reading any from the
    // database.
    TSheetStartHeader header;
    header.title = q("Pages");
    header.noRecords = true;
    // A fills most of page 1; B (10 starters) does not fit below it but fits on a page; C (60) fits on none.
    TfrmQRSheetStart report(header, std::vector<TSheetStartEvent>{sheetEvent(q("1 100m A"), 30), sheetEvent(q("2 200m B"), 10), sheetEvent(q("3 400m C"), 60)});
    const QString pdf = file("pages.pdf");
    ASSERT_TRUE(ZPrintReportToPdf(report, pdf));
    const QString first = pdfText(pdf, 1);
    const QString second = pdfText(pdf, 2);
    EXPECT_TRUE(first.contains(q("1 100m A")));
    EXPECT_FALSE(first.contains(q("2 200m B"))) << "a final split after lane 2";
    // Event A ends at Runner30, so a Runner31 on page 1 could only belong to C.
    EXPECT_FALSE(first.contains(q("Runner31"))) << first.toStdString();
    EXPECT_TRUE(second.contains(q("2 200m B")));
    EXPECT_FALSE(lineWith(second, {q("10"), q("510"), q("Runner10 Ann")}).isEmpty()) << second.toStdString();
    // C starts below B and runs over: each later page opens with its heading, marked as continued.
    EXPECT_TRUE(second.contains(q("3 400m C")));
    const int pages = pdfPages(pdf);
    // With fewer than three pages the loop below would not run at all and would pass without
    // checking anything.
    ASSERT_GE(pages, 3);
    for (int page = 3; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QString text = pdfText(pdf, page);
        EXPECT_TRUE(text.contains(q("3 400m C (continued)"))) << text.toStdString();
    }
    // The last starter of C must be on the last page, so no rows are lost at the end of a long
    // event.
    EXPECT_FALSE(lineWith(pdfText(pdf, pages), {q("60"), q("560"), q("Runner60 Ann")}).isEmpty());
}

TEST_F(StartSheetsTest, ALongTeamNameUsesTheWidthBesideIt)
{
    const QString team = q("Northern Cape Athletics Club Ltd");
    // Pins the length that makes this a test of a long name, in case someone shortens the text.
    ASSERT_EQ(team.size(), 32);
    TSheetStartHeader header;
    header.title = q("Teams");
    header.noRecords = true;
    TfrmQRSheetStart report(header, std::vector<TSheetStartEvent>{sheetEvent(q("1 100m A"), 2, team)});
    const QString pdf = file("team.pdf");
    ASSERT_TRUE(ZPrintReportToPdf(report, pdf));
    const QString text = pdfText(pdf);
    // Name and full team must be on one printed row. A team that is cut off or wrapped to the next
    // line is not found.
    EXPECT_FALSE(lineWith(text, {q("Runner1 Ann"), team}).isEmpty()) << text.toStdString();
}

TEST_F(StartSheetsTest, WithoutAthleteNumbersTheNumberIsNotPrinted)
{
    poke(q("update MEETING set ATH_HAS_NUMBERS = 0"));
    // The setting belongs to the meeting itself, so the meeting is loaded again here instead of
    // calling refresh.
    reloadMeeting();
    TSheetStartSwitches switches;
    switches.noRecords = true;
    switches.bothFilter = ZQRSheetStartTrackFilter();
    std::unique_ptr<TfrmQRSheetStart> report = ZQRSheetStartCreate(switches, q("No numbers"));
    ASSERT_NE(report, nullptr);
    const QString pdf = file("numbers.pdf");
    ASSERT_TRUE(ZPrintReportToPdf(*report, pdf));
    const QString text = pdfText(pdf);
    // Shows first that there is text at all, since the check for the missing number would also
    // pass on an empty document.
    EXPECT_TRUE(text.contains(q("Adams Peter")));
    EXPECT_FALSE(text.contains(q("101")));
    // One event to a page when not continuous.
    EXPECT_EQ(pdfPages(pdf), 5);
}

}  // namespace

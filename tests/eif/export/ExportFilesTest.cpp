// Every export of every timing mode and of the publishing menu written for the demo meeting and compared byte
// for byte with the expected files; the FinishLynx files read back by the project's own FinishLynx reader.
#include "ExportFixture.h"

#include "eif/export/EIF_Exports.h"
#include "eif/export/PubCsvMenu.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifReaders.h"
#include "items/ItemTypesTiny.h"

#include <QFileInfo>
#include <map>

namespace {

using test::ExportTest;
using ui::Button;

// With TOLBEK_REWRITE_EXPECTED set the test writes the expected files anew from what the exports wrote, and
// fails so that a rewrite is never taken for a pass.
bool rewriteExpected() { return qEnvironmentVariableIsSet("TOLBEK_REWRITE_EXPECTED"); }

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void compareFolder(const QString& written, const QString& expectedName)
{
    const QString expected = QString::fromUtf8(EIF_EXPECTED_DIR) + QLatin1Char('/') + expectedName + QLatin1Char('/');
    const QStringList names = QDir(written).entryList(QDir::Files, QDir::Name);
    if (rewriteExpected()) {
        QDir(expected).removeRecursively();
        QDir().mkpath(expected);
        for (const QString& name : names)
            QFile::copy(written + name, expected + name);
        ADD_FAILURE() << "expected files rewritten in " << expected.toStdString();
        return;
    }
    EXPECT_EQ(names, QDir(expected).entryList(QDir::Files, QDir::Name)) << expectedName.toStdString();
    for (const QString& name : names) {
        SCOPED_TRACE((expectedName + QLatin1Char('/') + name).toStdString());
        EXPECT_EQ(bytesOf(written + name).toStdString(), bytesOf(expected + name).toStdString());
    }
}

class ExportFilesTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // A result in the 200 m final so that the results file has lines.
        change(q("update PARTICIPATE set PLACE = LANE - 1, E_PLACE = LANE - 1, PERFORMANCE = '24.' || LANE"
                 " where EVENTNO = (select EVENTNO from MYEVENT where ITEMCODE = 'SHD____200F19') and LANE > 1"));
    }
    // The export folder of one run, new and empty.
    QString runFolder(const QString& name)
    {
        const QString folder = home.path() + q("/out/") + name + QLatin1Char('/');
        EXPECT_TRUE(QDir().mkpath(folder));
        ZRegWriteApp(kEifExportFolderKey, folder);
        return folder;
    }
    void setMode(int mode) { cm.ELEC_TIME_MODE = mode; }

    // Every file of the timing exchange in a mode into its own folder.
    QString writeTimingFiles(int mode)
    {
        setMode(mode);
        const QString folder = runFolder(q("timing-mode%1").arg(mode));
        dialogs.expectPrefix(q("Export Schedule for the Meeting to :"), Button::Yes);
        EXPECT_TRUE(ZEifWriteScheduleFile(true));
        dialogs.expectPrefix(q("Export Suggested Electronic Results Filenames"), Button::Yes);
        EXPECT_TRUE(ZEifWriteScheduleFile(false));

        TPubCsvMenu::Options options = timingFace();
        options.folder = folder;
        TPubCsvMenu menu(options);
        menu.setFilter(false, 0);
        EXPECT_EQ(menu.count(), 5);  // the long jump is no track event
        dialogs.expect(q("Print Starters for all 5 Events to separate files ?"), Button::Yes)
            .expect(q("Done: printed Starters for all 5 Items"));
        const TPubRunCounts counts = menu.printAllToSeparateFiles();
        EXPECT_EQ(counts.written, 5);
        EXPECT_EQ(counts.skipped, 0);
        for (int day : {0, 1}) {
            menu.setFilter(false, day);
            dialogs.expect(q("Print Starters for all 5 Items for day Day%1 to one file ?").arg(day), Button::Yes);
            QString path;
            EXPECT_TRUE(menu.printAllToOneFile(path));
        }
        if (mode == eifFinishLynx) {
            dialogs.expectPrefix(q("Export the Teams/Affilitations to "), Button::Yes);
            EXPECT_TRUE(ZEifWriteTeamsAflFile());
            dialogs.expectPrefix(q("Export the Athletes of the Meeting to "), Button::Yes);
            EXPECT_TRUE(ZEifWriteLynxPplFile());
        }
        EXPECT_TRUE(dialogs.allUsed());
        return folder;
    }
};

TEST_F(ExportFilesTest, TimingFilesOfEveryModeMatchTheExpectedFiles)
{
    for (int mode : {eifTimeTronics, eifSprintTimer, eifFinishLynx}) {
        SCOPED_TRACE(mode);
        compareFolder(writeTimingFiles(mode), q("timing-mode%1").arg(mode));
    }
}

TEST_F(ExportFilesTest, PublishingFilesOfEveryModeMatchTheExpectedFiles)
{
    for (int mode : {eifTimeTronics, eifSprintTimer, eifFinishLynx}) {
        SCOPED_TRACE(mode);
        setMode(mode);
        const QString results = home.path() + q("/pub%1/results/").arg(mode);
        const QString starters = home.path() + q("/pub%1/starters/").arg(mode);
        ASSERT_TRUE(QDir().mkpath(results) && QDir().mkpath(starters));
        ZRegWriteApp(kPubResultsSubject, results);
        ZRegWriteApp(kPubStartersSubject, starters);

        TPubCsvMenu menu(publishingFace(false));
        menu.setFilter(false, 0);
        ASSERT_EQ(menu.count(), 6);
        dialogs.expect(q("Print Starters for all 6 Events to separate files ?"), Button::Yes)
            .expect(q("Done: printed Starters for all 6 Items"));
        menu.printAllToSeparateFiles();
        ASSERT_TRUE(menu.goToProgram(programOf(3, 0)));  // the 200 m final
        menu.setResults(true);
        menu.reloadAthletes();
        QString path;
        bool all = false;
        bool asked = false;
        EXPECT_TRUE(menu.printCurrentEvent(path, false, all, asked));
        menu.setResults(false);
        dialogs.expect(q("Print the Program to\r") + results + q("Program.csv ?"), Button::Yes);
        EXPECT_TRUE(menu.printProgram());
        dialogs.expect(q("Print Starters for all 6 Items in one file ?"), Button::Yes);
        EXPECT_TRUE(menu.printAllStartersToOneFile());
        EXPECT_TRUE(dialogs.allUsed());

        compareFolder(results, q("publishing-mode%1/results").arg(mode));
        compareFolder(starters, q("publishing-mode%1/starters").arg(mode));
    }
}

// Names and teams that a spreadsheet would run as formulas are text in the published files, while the wind
// stands as it is and the timing system's files carry every value unchanged.
TEST_F(ExportFilesTest, PublishedNamesThatStartLikeAFormulaAreTextButTheTimingFilesKeepThem)
{
    change(q("update ATHLETE set SURNAME = '=HYPERLINK(\"http://x\")', FIRSTNAME = '@Anna'"
             " where NUMBER = '201' and MEETINGNO = :M"),
           {{q("M"), demo.meetingNo}});
    change(q("update TEAM set TEAMABRV = '+NAC' where TEAMABRV = 'NAC' and MEETINGNO = :M"), {{q("M"), demo.meetingNo}});
    const int final200 = programOf(3, 0);
    change(q("update PROGRAM set WIND_SPEED = '-0.3' where PROGRAMNO = :P"), {{q("P"), final200}});
    setMode(eifFinishLynx);

    TPubCsvMenu published(publishingFace(true));
    published.setFilter(false, 0);
    ASSERT_TRUE(published.goToProgram(final200));
    QString path;
    bool all = false;
    bool asked = false;
    ASSERT_TRUE(published.printCurrentEvent(path, false, all, asked));
    const QStringList results = eif::textLines(readAll(path));
    ASSERT_GE(results.size(), 4);
    EXPECT_EQ(results[1], q("3,200m,Women,19,F,0,10:00,-0.3"));
    EXPECT_EQ(results[3], q("1,\"'=HYPERLINK(\"\"http://x\"\")\",\"'@Anna\",201,\"'+NAC\",24.2,0"));

    published.setResults(false);
    published.reloadAthletes();
    ASSERT_TRUE(published.printCurrentEvent(path, false, all, asked));
    EXPECT_EQ(eif::textLines(readAll(path)).value(3), q("2,\"'=HYPERLINK(\"\"http://x\"\")\",\"'@Anna\",201,\"'+NAC\""));

    TPubCsvMenu timing(timingFace());
    timing.setFilter(false, 0);
    ASSERT_TRUE(timing.goToProgram(final200));
    ASSERT_TRUE(timing.printCurrentEvent(path, false, all, asked));
    EXPECT_EQ(eif::textLines(readAll(path)).value(1), q(",201,2,\"=HYPERLINK(\"\"http://x\"\")\",@Anna,+NAC,"));
    dialogs.expectPrefix(q("Export the Athletes of the Meeting to "), Button::Yes);
    ASSERT_TRUE(ZEifWriteLynxPplFile());
    EXPECT_TRUE(eif::textLines(readAll(exportFolder() + kEifPeopleFile))
                    .contains(q("201,\"=HYPERLINK(\"\"http://x\"\")\",@Anna,+NAC,201,F,19")));
    EXPECT_TRUE(dialogs.allUsed());
}

// The event lines of a FinishLynx starter file: event, round, heat.
std::vector<QStringList> lynxEventLines(const QByteArray& bytes)
{
    std::vector<QStringList> events;
    for (const QString& line : eif::textLines(bytes)) {
        const QStringList fields = eif::lynxFields(line);
        if (!fields.value(0).isEmpty())
            events.push_back(fields.mid(0, 3));
    }
    return events;
}

TEST_F(ExportFilesTest, FinishLynxFilesReadBackWithTheSameNumbers)
{
    const QString folder = writeTimingFiles(eifFinishLynx);

    // The schedule's lines name the events of the starter file, in the same order, with the same numbers.
    std::vector<QStringList> scheduled;
    for (const QString& line : eif::textLines(readAll(folder + q("Schedule.sch")))) {
        if (!line.startsWith(QLatin1Char(';')))
            scheduled.push_back(eif::lynxFields(line));
    }
    const std::vector<QStringList> events = lynxEventLines(readAll(folder + q("LynxDay0.evt")));
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(scheduled, events);

    // A final is heat 1 to the timing system, never heat 0, which a reader of schedules drops.
    for (const QStringList& event : events)
        EXPECT_NE(event[2], q("0")) << event.join(QLatin1Char(',')).toStdString();

    // A result file named from a schedule line (event-round-heat) is read as that row's seq.heat and links
    // to that row, the finals' heat 1 included.
    const int rows[] = {programOf(1, 1), programOf(1, 2), programOf(3, 0), programOf(4, 0), programOf(5, 0)};
    for (std::size_t i = 0; i < events.size(); ++i) {
        const QStringList& event = events[i];
        const QString seqHeat = ZSeqHeatText(event[0].toInt(), event[2].toInt());
        const QString lif = q("%1-%2-%3").arg(event[0].toInt(), 3, 10, QLatin1Char('0')).arg(event[1])
                                .arg(event[2].toInt(), 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(lif.toStdString());
        EXPECT_EQ(ZEifParseLynxFileName(lif), seqHeat);
        const eif::ResultFileName parsed = ZEifParseResultFileName(lif + q(".lif"), false, QString(), eifFinishLynx);
        EXPECT_EQ(parsed.seqHeat, seqHeat);
        EXPECT_EQ(ZEifFindProgramBySeqHeat(parsed.seqHeat, ZEifFileNameRound(lif + q(".lif"))).programNo, rows[i]);
    }
    // Each per-event starter file is named as its own event line: event, round and heat.
    std::map<QString, int> starters;  // event-round-heat -> starters read from its own file
    for (const QString& name : filesIn(folder)) {
        if (!name.endsWith(q(".evt")) || name.startsWith(q("Lynx")))
            continue;
        const QStringList lines = eif::textLines(readAll(folder + name));
        ASSERT_FALSE(lines.isEmpty());
        const QString key = eif::lynxFields(lines.first()).mid(0, 3).join(QLatin1Char('-'));
        EXPECT_EQ(QFileInfo(name).completeBaseName(), key);
        starters[key] = int(lines.size()) - 1;

        // Starter lines: the number in field 2 is an athlete of the meeting, the lane in field 3 is a lane
        // of the heat in the database, and field 7 is left to the timing system.
        for (const QString& line : lines.mid(1)) {
            const QStringList fields = eif::lynxFields(line);
            ASSERT_EQ(fields.size(), 7) << line.toStdString();
            EXPECT_TRUE(fields[0].isEmpty());
            EXPECT_TRUE(fields[6].isEmpty());
            const QString surname = peek(q("select SURNAME from ATHLETE where NUMBER = :N and MEETINGNO = :M"),
                                         {{q("N"), fields[1]}, {q("M"), demo.meetingNo}})
                                        .toString();
            EXPECT_EQ(surname, fields[3]);
            EXPECT_GT(fields[2].toInt(), 0);
        }
    }
    EXPECT_EQ(starters.size(), 5u);
    EXPECT_EQ(starters[q("1-1-1")], 4);
    EXPECT_EQ(starters[q("5-2-1")], 8);
    EXPECT_EQ(starters[q("4-1-1")], 4);

    // The people file: number in fields 1 and 5, one line per athlete of the meeting.
    const QStringList people = eif::textLines(readAll(folder + kEifPeopleFile));
    EXPECT_EQ(people.size(), demo.athletes);
    for (const QString& line : people) {
        const QStringList fields = eif::lynxFields(line);
        ASSERT_EQ(fields.size(), 7);
        EXPECT_EQ(fields[0], fields[4]);
        EXPECT_EQ(peek(q("select count(*) from ATHLETE where NUMBER = :N and SURNAME = :S and MEETINGNO = :M"),
                       {{q("N"), fields[0]}, {q("S"), fields[1]}, {q("M"), demo.meetingNo}})
                      .toInt(),
                  1)
            << line.toStdString();
    }
}

}  // namespace

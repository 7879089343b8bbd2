// The program's display goes away (a remote desktop that drops, a login that ends) while the import screen is open and
// the folder monitor stores a burst of files: the program ends as on SIGTERM, with one line and an error status, the
// file in hand undone as a whole, and the database free for the next start.
#include "XDisplay.h"

#include "eif/monitor/MonitorFixture.h"
#include "eif/ui/EIF_LinkAndImport.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZQtDialogs.h"
#include "model/ModelServices.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

namespace {

using test::XDisplay;

QString q(const char* text) { return QString::fromLatin1(text); }

// The child: the program's end on the loss of its display, and the import screen on the parent's meeting with its
// monitor on, until the display goes.
TEST(DisplayLossChild, DISABLED_TheImportScreenStaysOpenUntilTheDisplayGoes)
{
    const QString path = qEnvironmentVariable("TOLBEK_X_CHILD_DB");
    if (path.isEmpty() || QGuiApplication::platformName() != q("xcb"))
        GTEST_SKIP() << "run only by DisplayLoss on an X server";
    ZRegisterEndOnDisplayLoss();
    ASSERT_NO_FATAL_FAILURE(test::openParentMeeting(path, qEnvironmentVariableIntValue("TOLBEK_X_CHILD_MEETING")));
    cm.ELEC_TIME_MODE = qEnvironmentVariableIntValue("TOLBEK_X_CHILD_MODE");
    ZScreenTipProcCreate();
    ZInstallQtDialogs();
    ZEifLinkAndImport();
    ADD_FAILURE() << "the import screen closed while its display was there";
}

class DisplayLoss : public test::MonitorTest {};

TEST_F(DisplayLoss, TheProgramEndsAsOnSigtermWhileTheMonitorStoresABurst)
{
    constexpr int kFiles = 12;
    const auto fileName = [](int file) { return q("1.1 100m M19 take%1.txt").arg(file, 2, 10, QLatin1Char('0')); };
    // Takes of one race saved again and again: each goes to the heat its name gives.
    for (int file = 1; file <= kFiles; ++file)
        post(fileName(file), QByteArray("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n1\t3\t10.41\r\n2\t4\t11.41\r\n"),
             10 + file);
    // The store of the fifth file of the burst keeps its statement busy: the display goes while it is in hand.
    armKillTrigger("after insert", "new.FILE_NAME = '1.1 100m M19 take05.txt'");
    XDisplay display(false);
    if (!display.started())
        GTEST_SKIP() << display.reason().toStdString();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(q("DISPLAY"), display.name());
    env.insert(q("QT_QPA_PLATFORM"), q("xcb"));
    env.insert(q("TOLBEK_X_CHILD_DB"), path);
    env.insert(q("TOLBEK_X_CHILD_MEETING"), QString::number(demo.meetingNo));
    env.insert(q("TOLBEK_X_CHILD_MODE"), QString::number(cm.ELEC_TIME_MODE));
    child.setProcessEnvironment(env);
    test::startTiedToThisProcess(child, QCoreApplication::applicationFilePath(),
                                 {q("--gtest_also_run_disabled_tests"), q("--gtest_filter=DisplayLossChild.DISABLED_*")});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return peek(q("select count(*) from KILL_MARK")).toInt() > 0 || child.state() == QProcess::NotRunning; },
        180000));
    ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardOutput().toStdString()
                                                << child.readAllStandardError().toStdString();

    display.stop();
    const bool ended = child.waitForFinished(180000);
    if (!ended) {
        child.kill();
        child.waitForFinished(10000);
    }
    const QString said = QString::fromLocal8Bit(child.readAllStandardError());
    const std::string output = said.toStdString() + QString::fromLocal8Bit(child.readAllStandardOutput()).toStdString();
    ASSERT_TRUE(ended) << "the program did not end\n" << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "ended by a signal\n" << output;
    EXPECT_EQ(child.exitCode(), 1) << output;
    EXPECT_EQ(said.count(q("lost the connection to display ") + display.name() + q("\n")), 1) << output;
    EXPECT_FALSE(said.contains(q("X11"))) << output;

    // Nothing half stored: the files stored before have both their lines, the one in hand was undone whole.
    disarm();
    refresh();
    const int stored = races();
    EXPECT_EQ(stored, 4);
    EXPECT_EQ(ranks(), 2 * stored);
    EXPECT_EQ(count("select count(*) from EIF_RACE where MEETINGNO = :M and FILE_NAME = '1.1 100m M19 take05.txt'"), 0);
    // The next start finds the database free: nothing of the program holds a row any more, and its monitor stores
    // the rest of the burst, each file once.
    fb::Transaction noWait(other(), fb::TxParams::modify());
    noWait.start();
    EXPECT_NO_THROW(fb::execute(noWait, q("update EIF_RACE set STATUS = STATUS where MEETINGNO = :M"), {{q("M"), demo.meetingNo}}));
    noWait.rollback();
    EXPECT_EQ(settle(*makeMonitor()).loaded, kFiles - stored);
    EXPECT_EQ(races(), kFiles);
    EXPECT_EQ(ranks(), 2 * kFiles);
}

}  // namespace

// The program itself ends on SIGTERM and SIGINT: while it waits for the user, and while it is stuck
// connecting to a server that never answers; and it stops at once, plainly, without a display.
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class ProgramEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settings = dir.filePath(QStringLiteral("settings"));
        ASSERT_TRUE(QDir().mkpath(settings));
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }
    void writeSettings(const QStringList& lines)
    {
        QFile file(settings + QStringLiteral("/MPFL.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[AUTO_GENERATED]\r\n%1\r\n").arg(lines.join(QStringLiteral("\r\n"))).toUtf8());
    }
    QString settingsText()
    {
        QFile file(settings + QStringLiteral("/MPFL.ini"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QProcessEnvironment environment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("TOLBEK_SETTINGS_DIR"), settings);
        env.insert(QStringLiteral("TOLBEK_MARKER_DIR"), settings);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
    void start()
    {
        program.setProcessEnvironment(environment());
        program.start(QStringLiteral(TIMING_EXCHANGE_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(60000));
    }
    // Starts the program with no display set up but what is given (a null leaves it out) and checks that it
    // stops at once with status 1, not by a signal, having said exactly `said` and touched no setting or folder.
    void expectStartRefused(const char* platform, const QStringList& arguments, const char* display,
                            const char* wayland, const char* said)
    {
        const QString settingsBefore = settingsText();
        QProcessEnvironment env = environment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
            env.remove(QString::fromLatin1(name));
        if (platform)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        if (display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        if (wayland)
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(wayland));
        QProcess run;
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(TIMING_EXCHANGE_PROGRAM), arguments);
        ASSERT_TRUE(run.waitForFinished(60000)) << "the program did not stop";
        const QString text = QString::fromLocal8Bit(run.readAllStandardError());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << "ended by a signal: " << text.toStdString();
        EXPECT_EQ(run.exitCode(), 1) << text.toStdString();
        EXPECT_EQ(text.toStdString(), said) << "not the program's own one line";
        EXPECT_EQ(settingsText(), settingsBefore);
        EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("Tolbek"))) << "the user folders were made";
    }
    // Ends the program with the signal; true when it ended by itself, in time, with 128 + signal.
    void endWith(int signal)
    {
        ASSERT_EQ(::kill(pid_t(program.processId()), signal), 0);
        ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end on signal " << signal;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 128 + signal) << program.readAllStandardError().toStdString();
    }

    QTemporaryDir dir;
    QString settings;
    QProcess program;
};

TEST_F(ProgramEnd, WhileAQuestionWaitsForTheUser)
{
    // No database chosen yet: the program asks whether to choose one and waits.
    writeSettings({QStringLiteral("ELEC_IMPORT_LAUNCHED_BY=YES")});
    start();
    // The launcher writes NO just before it asks.
    ASSERT_TRUE(QTest::qWaitFor([this] { return settingsText().contains(QStringLiteral("ELEC_IMPORT_LAUNCHED_BY=NO")); },
                                60000));
    endWith(SIGINT);
}

TEST_F(ProgramEnd, WhileConnectingToAServerThatNeverAnswers)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // A timeout far beyond the test's patience: only the signal can end the attempt.
    writeSettings({QStringLiteral("ELEC_IMPORT_LAUNCHED_BY=YES"), QStringLiteral("USE_REMOTE_DATABASE=1"),
                   QStringLiteral("REMOTE_IP_ADDRESS=127.0.0.1/%1").arg(ntohs(address.sin_port)),
                   QStringLiteral("REMOTE_DATABASENAME=/srv/Meet.gdb"), QStringLiteral("DBS_CONNECT_TIMEOUT=3600")});
    start();
    // The program's connection arriving means it is inside the attempt.
    pollfd waiting{listener, POLLIN, 0};
    ASSERT_EQ(::poll(&waiting, 1, 60000), 1) << "the program never connected";
    const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    endWith(SIGTERM);
    ::close(connection);
    ::close(listener);
}

// No display to open the windows on: no display named at all, an X display out of reach, or only a Wayland
// display, while X is tried. The program says "could not connect to display" with the X display tried and
// stops with a plain error status (not by a signal) before it reads or writes any setting.
TEST_F(ProgramEnd, WithoutADisplayItSaysSoAndStopsAtOnce)
{
    writeSettings({QStringLiteral("ELEC_IMPORT_LAUNCHED_BY=YES")});
    const struct {
        const char* display;
        const char* wayland;
        const char* said;
    } cases[] = {
        {nullptr, nullptr, "could not connect to display\n"},
        {":4711", nullptr, "could not connect to display :4711\n"},
        // X is tried, not the Wayland display: the X display is what is missing.
        {nullptr, "tolbek-no-such-display", "could not connect to display (DISPLAY is not set)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        expectStartRefused(nullptr, {}, c.display, c.wayland, c.said);
    }
}

// A platform chosen by hand (QT_QPA_PLATFORM or -platform) that cannot be loaded is the reason said, not the
// display: one line naming the platform, status 1, no abort. An X display named but never tried is not named.
TEST_F(ProgramEnd, APlatformChosenByHandThatCannotBeLoadedIsNamed)
{
    writeSettings({QStringLiteral("ELEC_IMPORT_LAUNCHED_BY=YES")});
    const bool waylandInstalled =
        !QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"))
             .entryList({QStringLiteral("*wayland*")}, QDir::Files)
             .isEmpty();
    const struct {
        const char* platform;  // by QT_QPA_PLATFORM
        QStringList arguments;
        const char* display;
        const char* wayland;
        const char* said;
    } cases[] = {
        {"wayland", {}, ":4711", nullptr, "could not load the display platform \"wayland\"\n"},
        {nullptr, {QStringLiteral("-platform"), QStringLiteral("wayland")}, ":4711", nullptr,
         "could not load the display platform \"wayland\"\n"},
        {"wayland", {}, nullptr, "tolbek-no-such-display", "could not load the display platform \"wayland\"\n"},
        {"tolbek-no-such-platform", {}, ":4711", nullptr,
         "could not load the display platform \"tolbek-no-such-platform\"\n"},
        {nullptr, {QStringLiteral("--platform"), QStringLiteral("tolbek-no-such-platform")}, nullptr, nullptr,
         "could not load the display platform \"tolbek-no-such-platform\"\n"},
        // X chosen by hand and out of reach: no display.
        {"xcb", {}, ":4711", nullptr, "could not connect to display :4711\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        if (waylandInstalled && QByteArray(c.said).contains("wayland"))
            continue;  // a Wayland platform that is installed is loaded, and meets no display
        expectStartRefused(c.platform, c.arguments, c.display, c.wayland, c.said);
    }
}

}  // namespace

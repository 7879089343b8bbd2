// Windows on a small screen: disabled tests of this executable run in a child process on an offscreen screen of
// 1366 x 768, and the check that a window opens inside the screen's available area.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace test {

inline constexpr QSize kSmallScreen(1366, 768);
// What a window manager adds to a window's height besides the edges the offscreen platform draws: its title bar.
inline constexpr int kTitleBar = 30;

// True in the child process on the small screen.
inline bool onTheSmallScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->availableGeometry() == QRect(QPoint(0, 0), kSmallScreen);
}

// Runs the disabled tests of the suite in a child of this executable on an offscreen screen of 1366 x 768; fails
// with the child's output when one of them fails or none ran.
inline void runOnASmallScreen(const char* suite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens": [{"name": "Small", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                   .arg(kSmallScreen.width())
                   .arg(kSmallScreen.height())
                   .toUtf8());
    file.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=") + QLatin1String(suite) + QStringLiteral(".DISABLED_*")});
    ASSERT_TRUE(child.waitForFinished(600000)) << "the child did not end";
    const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ]"), std::string::npos) << output;
    EXPECT_EQ(output.find("[  PASSED  ] 0 tests"), std::string::npos) << output;
}

// Shows the form as it was placed and expects it, with its frame and room for a title bar, inside the screen's
// available area (a maximized form: its frame).
inline void expectInsideTheScreen(QWidget& form)
{
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    const QRect area = form.screen()->availableGeometry();
    const QRect whole = form.frameGeometry().adjusted(0, 0, 0, form.isMaximized() ? 0 : kTitleBar);
    EXPECT_TRUE(area.contains(whole)) << form.metaObject()->className() << " opens at " << whole.x() << "," << whole.y()
                                      << " " << whole.width() << " x " << whole.height() << " (title bar included) on "
                                      << area.width() << " x " << area.height();
}

}  // namespace test

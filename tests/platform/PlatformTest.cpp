// The platform seams: code page, folder rules, lock files, range checks, the generator and the placeholder dialogs.
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/FileLock.h"
#include "platform/Folders.h"
#include "platform/Random.h"
#include "platform/RangeError.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks the platform helpers against the real environment, file system and processes. ScopedEnv
// overrides a variable until its scope ends, so the nested blocks decide which settings are in
// force at a call. The lock test forks a child to show that a lock binds other processes and ends
// with its holder.
TEST(Codec, Windows1252BothWays)
{
    // The euro, dash and curly quotes sit in 0x80 to 0x9F, where Windows-1252 differs from
    // Latin-1; a Latin-1 codec would fail here.
    const QString text = QString::fromUtf8("Ré€sumé – “x”");
    const QByteArray bytes = platform::toWin1252(text);
    EXPECT_EQ(bytes, QByteArray("R\xe9\x80sum\xe9 \x96 \x93x\x94"));
    EXPECT_EQ(platform::fromWin1252(bytes), text);
    EXPECT_EQ(platform::asWin1252(QString::fromUtf8("Ωmega")), "?mega");
}

TEST(Folders, SettingsFolderFollowsItsVariables)
{
    {
        test::ScopedEnv dir("TOLBEK_SETTINGS_DIR", "/srv/settings");
        EXPECT_EQ(platform::settingsFolder(), "/srv/settings/");
    }
    // An empty variable counts as unset, so the search goes on to XDG_CONFIG_HOME and then to
    // .config under HOME.
    test::ScopedEnv noDir("TOLBEK_SETTINGS_DIR", "");
    test::ScopedEnv home("HOME", "/home/timer");
    {
        test::ScopedEnv xdg("XDG_CONFIG_HOME", "/home/timer/cfg");
        EXPECT_EQ(platform::settingsFolder(), "/home/timer/cfg/Tolbek/");
    }
    test::ScopedEnv noXdg("XDG_CONFIG_HOME", "");
    EXPECT_EQ(platform::settingsFolder(), "/home/timer/.config/Tolbek/");
    EXPECT_EQ(platform::userProfile(), "/home/timer");
}

TEST(Folders, MarkersAreNeverTakenFromAFolderEveryoneCanWrite)
{
    QTemporaryDir dir;
    test::ScopedEnv markers("TOLBEK_MARKER_DIR", dir.path());
    EXPECT_EQ(platform::markerFolder(), dir.path() + "/");
    // Adds one permission bit to the same folder, and the answer turns from its path to an empty
    // string.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::WriteOther);
    EXPECT_EQ(platform::markerFolder(), "");
}

TEST(FileLock, ExcludesOthersWhileItsHolderLivesAndNotAMomentLonger)
{
    using namespace std::chrono_literals;
    using Result = platform::FileLock::Result;
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini.lock");

    platform::FileLock first(path);
    platform::FileLock second(path);  // as another thread would
    ASSERT_EQ(first.lock(0ms), Result::Locked);
    EXPECT_EQ(second.lock(20ms), Result::Busy);
    first.unlock();
    EXPECT_EQ(second.lock(0ms), Result::Locked);
    second.unlock();

    // A holder killed while it holds the lock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        platform::FileLock held(path);
        const char answer = held.lock(0ms) == Result::Locked ? 'y' : 'n';
        // Tells the parent that the lock is held; without it the parent could try before the child
        // has it.
        [[maybe_unused]] const auto written = write(ready[1], &answer, 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(answer, 'y');
    EXPECT_EQ(first.lock(20ms), Result::Busy);
    // SIGKILL runs no destructor in the child, so the kernel must drop the lock. Waiting for the
    // child makes sure it is gone before the 0 ms attempt.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(first.lock(0ms), Result::Locked);
    EXPECT_TRUE(QFile::exists(path));  // kept, so that every locker meets the same file
}

TEST(RangeErrors, NarrowingOutsideTheRangeThrows)
{
    EXPECT_EQ(platform::checkedRange<quint16>(65535, "count"), 65535);
    // 65536 would wrap to 0, as -129 would wrap to 127 in the next line.
    EXPECT_THROW(platform::checkedRange<quint16>(65536, "count"), platform::RangeError);
    EXPECT_THROW(platform::checkedRange<qint8>(-129, "count"), platform::RangeError);
    EXPECT_THROW(platform::checkRange(256, 0, 255, "index"), platform::RangeError);
    EXPECT_NO_THROW(platform::checkRange(0, 0, 255, "index"));
}

TEST(Random, DrawsWithinBoundsAndDiffersBetweenCalls)
{
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int v = platform::randomInt(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    // Both bounds can be drawn. The chance that 200 fair draws miss a face is below 1 in 10^15.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(PlaceholderDialogs, AnswerTheDefaultOrTheSafeButton)
{
    ui::BoxRequest question{ui::BoxKind::Question, "Q", "Delete ?", {ui::Button::Yes, ui::Button::No}};
    // No default is set yet, so No is answered.
    EXPECT_EQ(ui::dialogs().box(question), ui::Button::No);
    question.defaultButton = ui::Button::Yes;
    EXPECT_EQ(ui::dialogs().box(question), ui::Button::Yes);
    EXPECT_EQ(ui::dialogs().chooseFile({}), "");
}

}  // namespace

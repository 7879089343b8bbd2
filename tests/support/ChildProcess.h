// Tests that run a disabled test of their own executable in a child process: the child's opening on the
// parent's meeting, and the parent's start, wait and kill.
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace test {

// Opens the database the parent made and loads its meeting as the program does at start: the app
// globals, the core module, the age table, the current meeting and the translations. Fails the calling
// test when the meeting does not load (call it in ASSERT_NO_FATAL_FAILURE).
void openParentMeeting(const QString& path, int meetingNo);

// How a killed child went: whether it started, whether `marked` held before it ended by itself, and
// whether it was still running when it was killed, with what it wrote.
struct KilledChild {
    bool started = false;
    bool reached = false;
    bool stillRunning = false;
    QString output;
};

// Runs the disabled test `childTest` of this executable with the variables added to the environment
// (offscreen), waits until `marked` holds or the child ends, then kills it.
KilledChild killChildWhenMarked(const QString& childTest, const std::vector<std::pair<QString, QString>>& variables,
                                const std::function<bool()>& marked);

}  // namespace test

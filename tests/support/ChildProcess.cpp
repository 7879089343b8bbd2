// Tests that run a disabled test of their own executable in a child process.
#include "support/ChildProcess.h"

#include "db/ZCoreDbs.h"
#include "db/schema/MeetingSchema.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace test {

// An ASSERT macro returns from this function alone: a failed step skips the ones below it, which
// build on it, but the caller runs on unless it checks.
void openParentMeeting(const QString& path, int meetingNo)
{
    ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
    ZCopyRightCreate();
    ASSERT_TRUE(ZCoreDbsCreate());
    const dbschema::Login login = dbschema::loginFromEnvironment();
    dmdCoreDbs()->dbsCore.open(path, login.user, login.password);
    ZMeetingAgesCreate();
    bool failed = false;
    ZLoadCurrentMeeting(meetingNo, failed);
    ASSERT_FALSE(failed);
    ASSERT_TRUE(ZXlatCreate(false));
}

KilledChild killChildWhenMarked(const QString& childTest, const std::vector<std::pair<QString, QString>>& variables,
                                const std::function<bool()>& marked)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        env.insert(name, value);
    // Set after the caller's variables, so it replaces a platform named among them.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + childTest});
    KilledChild result;
    result.started = child.waitForStarted(60000);
    if (!result.started)
        return result;
    // qWaitFor runs the event loop between its checks, so the child's state is kept up to date; it
    // gives up after two minutes.
    result.reached = QTest::qWaitFor([&] { return marked() || child.state() == QProcess::NotRunning; }, 120000);
    // Read before the kill, since afterwards no child would count as running.
    result.stillRunning = child.state() == QProcess::Running;
    child.kill();
    // Lets the killed process be collected and the rest of its output arrive before it is read;
    // standard error is not part of the result.
    child.waitForFinished(60000);
    result.output = QString::fromLocal8Bit(child.readAllStandardOutput());
    return result;
}

}  // namespace test

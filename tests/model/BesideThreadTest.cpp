// The thread beside the screen on a real meeting database: the meeting of each job, the statements refused
// to a job without one, and what a job would show handed to the screen's thread.
#include "db/DbTestFixture.h"

#include "db/fb/FbTwin.h"
#include "frame/Zpopup.h"
#include "model/BesideThread.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

#include <QTest>
#include <thread>

#include <gtest/gtest.h>

using test::DbTest;

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

TCurrentMeeting meeting(int meetingNo)
{
    TCurrentMeeting meeting;
    meeting.nMeetNo = meetingNo;
    meeting.sMeetNo = QString::number(meetingNo);
    return meeting;
}

class BesideThreadTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        cm = meeting(3);
    }
    void TearDown() override
    {
        cm = TCurrentMeeting();
        DbTest::TearDown();
    }
};

// A thread with a database module of its own runs a statement only for a job that has its meeting set; the
// meeting is the job's while it runs and gone after it, so a later job that forgets it fails instead of
// working on meeting 0.
TEST_F(BesideThreadTest, AStatementBesideTheScreenRunsOnlyWithTheMeetingOfItsJob)
{
    const fb::ConnectionLogin login = fb::loginOf(dmdCoreDbs()->dbsCore);
    const QString select = q("select count(*) from RDB$DATABASE");
    struct Seen {
        QString refused;
        int meetingInJob = -1;
        int rowsInJob = -1;
        int meetingAfter = -1;
        QString refusedAfter;
    } seen;
    std::thread beside([&] {
        TdmdCoreDbsOfThread module;
        TdmdCoreDbs& own = module.module();
        own.dbsCore.open(login.database, login.user, login.password);
        const auto run = [&]() -> QString {
            try {
                fb::Scope scope(own.oTscView);
                seen.rowsInJob = fb::Query(own.oTscView, select).recordCount();
                return {};
            } catch (const fb::Error& e) {
                return e.message();
            }
        };
        seen.refused = run();
        {
            const TJobMeeting job(meeting(7));
            seen.meetingInJob = cm.nMeetNo;
            run();
        }
        seen.meetingAfter = cm.nMeetNo;
        seen.refusedAfter = run();
    });
    beside.join();
    EXPECT_EQ(seen.refused.toStdString(), "A statement beside the screen was refused: its job has no meeting set.");
    EXPECT_EQ(seen.meetingInJob, 7);
    EXPECT_EQ(seen.rowsInJob, 1);
    EXPECT_EQ(seen.meetingAfter, 0);
    EXPECT_EQ(seen.refusedAfter.toStdString(), seen.refused.toStdString());
    // The screen's thread keeps its own meeting and needs no job for its statements.
    EXPECT_EQ(cm.nMeetNo, 3);
    EXPECT_EQ(peek(select).toInt(), 1);
}

// Each job works with the copy of the meeting it was handed, on the thread's own attachment; what it would
// have shown comes to the screen's thread with its done, in the order of the jobs.
TEST_F(BesideThreadTest, EachJobHasTheMeetingItWasHandedAndItsReportsFollowOnTheScreensThread)
{
    ASSERT_TRUE(ZXlatCreate(false));
    beside::Thread thread(q("the test"), q("The test stopped:"), fb::loginOf(dmdCoreDbs()->dbsCore), 5);
    QStringList done;
    const TdmdCoreDbs* const screens = dmdCoreDbs();
    for (const int meetingNo : {7, 8}) {
        SCOPED_TRACE(meetingNo);
        const bool posted = thread.post(
            {meeting(meetingNo),
             [screens](const beside::Thread::Attach& attach) {
                 ASSERT_TRUE(attach.attached) << attach.failure.toStdString();
                 TdmdCoreDbs& own = *dmdCoreDbs();
                 fb::Scope scope(own.oTscView);
                 const fb::Query row(own.oTscView, q("select cast(:M as integer) M from RDB$DATABASE"),
                                     {{q("M"), cm.nMeetNo}});
                 ZWarning(q("Meeting ") + row.asString(q("M")) + (&own != screens ? q(" here") : q("")));
             },
             [&](std::vector<ui::HeldReport> reports) {
                 for (const ui::HeldReport& report : reports)
                     done << report.box->text;
             }});
        ASSERT_TRUE(posted);
        EXPECT_TRUE(thread.busy());
        EXPECT_FALSE(thread.post({meeting(9), {}, {}})) << "a job while one is at hand";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !thread.busy(); }, 60000));
    }
    EXPECT_EQ(done, QStringList({q("Meeting 7 here"), q("Meeting 8 here")}));
    EXPECT_TRUE(dialogs.boxes().empty()) << "nothing shown on the screen's thread by the jobs themselves";
    EXPECT_EQ(cm.nMeetNo, 3);
    thread.finish();
    EXPECT_TRUE(thread.isFinished());
    EXPECT_TRUE(dialogs.windows().empty()) << "an idle thread ends at once, without a window";
    ZXlatFree();
}

}  // namespace

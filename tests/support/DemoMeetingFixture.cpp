// The fixture of the tests on a meeting.
#include "support/DemoMeetingFixture.h"

#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

namespace test {

void DemoMeetingTest::SetUp()
{
    DbTest::SetUp();
    cm = TCurrentMeeting{};
    ZMeetingAgesCreate();
    demo = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
    reloadMeeting();
}

void DemoMeetingTest::TearDown()
{
    // The guards matter because a test may have freed these itself, and GoogleTest runs TearDown
    // even when SetUp failed halfway.
    if (ZXlatExists())
        ZXlatFree();
    ZRegisterXlatScoreServices(nullptr);
    cm = TCurrentMeeting{};
    if (oMeetingAges())
        ZMeetingAgesFree();
    DbTest::TearDown();
}

void DemoMeetingTest::reloadMeeting()
{
    // The view transaction is ended only while one is active, so the load below does not read from
    // its old state.
    if (dmdCoreDbs()->oTscView.isActive())
        ZCmtTscView();
    bool failed = false;
    ZLoadCurrentMeeting(demo.meetingNo, failed);
    ASSERT_FALSE(failed);
}

}  // namespace test

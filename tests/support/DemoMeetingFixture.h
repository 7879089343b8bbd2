// The fixture of the tests on a meeting: a database test with the demo meeting added, the meeting age
// table made and the demo loaded as the current meeting.
#pragma once

#include "db/DbTestFixture.h"
#include "db/schema/MeetingSchema.h"

namespace test {

class DemoMeetingTest : public DbTest {
protected:
    void SetUp() override;
    // Frees what a test may have left (the translation module, the scoring services, the age table)
    // and forgets the current meeting.
    void TearDown() override;
    // Loads the demo meeting again, after the read transaction has been restarted to see the changes.
    void reloadMeeting();

    dbschema::DemoMeeting demo;
};

}  // namespace test

// The performance format the model gives the database upgrade for stored records.
#include "support/AppGlobalsFixture.h"
#include "db/CoreMakeTables.h"
#include "model/ModelServices.h"

#include <gtest/gtest.h>

namespace {

class RecordPerfFormat : public test::AppGlobalsTest {
protected:
    void SetUp() override
    {
        AppGlobalsTest::SetUp();
        ZRegisterRecordPerfFormat();
        // The registered format, taken back out to be called directly.
        format = ZSetRecordPerfFormat({});
    }
    TPerfFormat format;
};

TEST_F(RecordPerfFormat, ReadableTextsTakeTheItemsFormatAndEmptyOnesStay)
{
    const struct {
        const char* code;
        const char* stored;
        const char* normal;
    } cases[] = {
        {"SHD____100M19", "9,87", "09.87"},     {"LOD____800M19", "119.87", "1:59.87"},
        {"LOD____800M19", "1:59.87", "1:59.87"}, {"JMPLong___M19", "7.456", "7.46"},
        {"JMPLong___M19", "", ""},               {"JMPLong___M19", "0", "0"},
        {"SHD____100M19", "0:00.00", "0:00.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(format(QLatin1String(c.code), QLatin1String(c.stored)), QLatin1String(c.normal));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(RecordPerfFormat, AnUnreadableTextThrows)
{
    for (const char* stored : {"abc", "1.23:45", "DNS"}) {
        SCOPED_TRACE(stored);
        EXPECT_THROW(format(QStringLiteral("SHD____100M19"), QLatin1String(stored)), std::exception);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

}  // namespace

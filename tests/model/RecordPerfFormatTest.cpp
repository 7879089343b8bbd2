// The performance format and the item-code split the model gives the database upgrade for stored records.
#include "support/AppGlobalsFixture.h"
#include "db/ChainTestFixture.h"
#include "db/CoreMakeTables.h"
#include "model/ModelServices.h"

#include <gtest/gtest.h>

namespace {

// Two suites cover how stored record texts are brought into their item's normal form. The first
// takes the registered formatter out of its slot and calls it with an item code and a text. The
// second registers the formatter and the item split, fills RECORD at an early table version and
// runs the upgrade over those rows. Registration comes before the upgrade steps there, because
// they call the registered routines.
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
    // A decimal comma is read as a point, 119.87 seconds become one minute and 59.87, and 7.456 is
    // rounded to 7.46. Empty and zero texts come back exactly as stored.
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

// The upgrade of a Marblets program's records (swimming items, marked "W"), with the model's own routines
// in place of the stand-ins.
using RecordUpgrade = test::ChainTest;

TEST_F(RecordUpgrade, RecordsTakeTheModelsFormatAndCalculatedColumns)
{
    ASSERT_TRUE(upgradeTo(QStringLiteral("2.405")));
    ZRegisterItemSplitCalc();
    ZRegisterRecordPerfFormat();
    // As a swimming item the 100 m carries a minutes part even below one minute, so 59,87 becomes
    // 0:59.87; 479.87 is 7 times 60 plus 59.87.
    const struct {
        int no;
        const char* code;
        const char* stored;
        const char* normal;
    } cases[] = {
        {1, "SHD____100M19W", "59,87", "0:59.87"},
        {2, "LOD____800M19W", "479.87", "07:59.87"},
        {3, "SHD____400F19W", "", ""},
    };
    // X and 00 are wrong on purpose, so the later check shows that the upgrade recalculated both
    // columns.
    for (const auto& c : cases)
        poke(QStringLiteral("insert into RECORD (RECORDNO, ITEMCODE, RECORD, C_GENDER, C_AGE) values (:K, :CODE, :REC, 'X', '00')"),
             {{QStringLiteral("K"), c.no}, {QStringLiteral("CODE"), QLatin1String(c.code)},
              {QStringLiteral("REC"), QLatin1String(c.stored)}});

    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.568")));
    runAs(QStringLiteral("KMBL"));
    EXPECT_TRUE(ZMakeTablesChainTo(QStringLiteral("2.569")));
    EXPECT_EQ(version(), "2.569");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(text(QStringLiteral("select RECORD from RECORD where RECORDNO = :K"), c.no), QLatin1String(c.normal));
        // The item takes the first ten characters of the code, so mid(10, 3) yields gender and
        // age, such as M19.
        EXPECT_EQ(text(QStringLiteral("select C_GENDER || C_AGE from RECORD where RECORDNO = :K"), c.no),
                  QLatin1String(c.code).mid(10, 3));
    }
    EXPECT_TRUE(dialogs.allUsed());
}

}  // namespace

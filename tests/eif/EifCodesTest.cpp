// Display names of the loaded-file codes and the duplicate rule.
#include "EifFixture.h"
#include "eif/readers/EifCodes.h"

namespace {

class EifCodes : public test::EifTest {};

TEST_F(EifCodes, StatusAndMatchNames)
{
    const QStringList statuses = {"New", "Ignore", "Replaced", "Matched", "Imported"};
    for (int code = 0; code < statuses.size(); ++code)
        EXPECT_EQ(ZEifStatusName(code), statuses[code]) << code;
    const QStringList matches = {"Nothing", "Unique", "Auto", "Join"};
    for (int code = 0; code < matches.size(); ++code)
        EXPECT_EQ(ZEifMatchName(code), matches[code]) << code;
    EXPECT_TRUE(dialogs.boxes().empty());

    dialogs.expectPrefix("ZError:38866  Invalid Status: 5");
    EXPECT_EQ(ZEifStatusName(5), "Invalid");
    dialogs.expectPrefix("ZError:38866  Invalid Status: -1");
    EXPECT_EQ(ZEifStatusName(-1), "Invalid");
    dialogs.expectPrefix("ZError:38856  Invalid Match");
    EXPECT_EQ(ZEifMatchName(4), "Invalid");
}

TEST_F(EifCodes, DuplicateCodeOfAProgramRow)
{
    struct Case {
        int matched, replaced, total, code;
    };
    const Case cases[] = {
        {1, 0, 1, eif::DuplicateNone},       {0, 0, 1, eif::DuplicateNone},
        {1, 1, 2, eif::DuplicateResolved},   {1, 3, 4, eif::DuplicateResolved},
        {1, 0, 2, eif::DuplicateUnresolved},  // one matched, one still new
        {2, 0, 2, eif::DuplicateUnresolved}, {0, 2, 2, eif::DuplicateUnresolved},
        {1, 1, 3, eif::DuplicateUnresolved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.matched << "/" << c.replaced << "/" << c.total);
        EXPECT_EQ(ZEifDuplicateCode(c.matched, c.replaced, c.total), c.code);
    }
    dialogs.expectError(466922);
    EXPECT_EQ(ZEifDuplicateCode(0, 0, 0), eif::DuplicateNone);
}

}  // namespace

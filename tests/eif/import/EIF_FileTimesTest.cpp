// Stored file times on this PC's clock: stamps written in UTC and stamps stored before in local time, on
// PCs east and west of UTC, with and without the file's copy.
#include "eif/import/ui/EIF_FileTimes.h"

#include "support/ScopedTimeZone.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <optional>

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

TEST(EifFileTimes, AStampInUtcOrInLocalTimeIsShownOnThisPcsClock)
{
    const QDateTime winter(QDate(2026, 12, 14), QTime(16, 20, 58), QTimeZone::utc());
    const QDateTime summer(QDate(2026, 7, 2), QTime(6, 0, 12), QTimeZone::utc());
    const struct {
        const char* zone;
        QDateTime written;  // the moment the file was written
        const char* stamp;  // as stored
        std::optional<int> copyAfter;  // seconds from writing the file to its copy; none: no copy
        const char* shown;
    } cases[] = {
        // East of UTC: a stamp in UTC, and one stored in local time before.
        {"Europe/Athens", winter, "2026/12/14 16:20.58", 2, "2026/12/14 18:20.58"},
        {"Europe/Athens", winter, "2026/12/14 18:20.58", 2, "2026/12/14 18:20.58"},
        {"Europe/Athens", summer, "2026/07/02 06:00.12", 1, "2026/07/02 09:00.12"},
        {"Europe/Athens", summer, "2026/07/02 09:00.12", 1, "2026/07/02 09:00.12"},
        // The copy made by a PC whose clock is three minutes behind, or an hour after the file.
        {"Europe/Athens", winter, "2026/12/14 18:20.58", -180, "2026/12/14 18:20.58"},
        {"Europe/Athens", winter, "2026/12/14 16:20.58", 3600, "2026/12/14 18:20.58"},
        // Without a copy the stamp is taken as written now: in UTC.
        {"Europe/Athens", winter, "2026/12/14 16:20.58", std::nullopt, "2026/12/14 18:20.58"},
        // West of UTC.
        {"America/New_York", winter, "2026/12/14 16:20.58", 2, "2026/12/14 11:20.58"},
        {"America/New_York", winter, "2026/12/14 11:20.58", 2, "2026/12/14 11:20.58"},
        {"America/New_York", winter, "2026/12/14 16:20.58", 3600, "2026/12/14 11:20.58"},
        {"UTC", winter, "2026/12/14 16:20.58", 2, "2026/12/14 16:20.58"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.stamp);
        const test::ScopedTimeZone zone(c.zone);
        const QDateTime copy = c.copyAfter ? c.written.addSecs(*c.copyAfter).toLocalTime() : QDateTime();
        EXPECT_EQ(eif::storedFileMoment(q(c.stamp), copy), c.written);
        EXPECT_EQ(eif::storedFileTimeText(q(c.stamp), copy), q(c.shown));
    }
}

TEST(EifFileTimes, AStampKnownToBeInUtcIsReadSoWhateverTheCopySays)
{
    // Written at 16:20:58 UTC and copied six hours later on a PC west of UTC: read without the mark, the
    // stamp would pass for local time.
    const test::ScopedTimeZone zone("America/New_York");
    const QDateTime written(QDate(2026, 12, 14), QTime(16, 20, 58), QTimeZone::utc());
    const QDateTime copy = written.addSecs(6 * 3600).toLocalTime();
    EXPECT_NE(eif::storedFileMoment(q("2026/12/14 16:20.58"), copy), written);
    EXPECT_EQ(eif::storedFileMoment(q("2026/12/14 16:20.58"), copy, true), written);
    EXPECT_EQ(eif::storedFileTimeText(q("2026/12/14 16:20.58"), copy, true), q("2026/12/14 11:20.58"));
}

TEST(EifFileTimes, AStampThatIsNoTimeIsShownAsItIs)
{
    const test::ScopedTimeZone zone("Europe/Athens");
    for (const char* stamp : {"", "2026/12/14", "yesterday evening", "2026/13/14 16:20.58"}) {
        SCOPED_TRACE(stamp);
        EXPECT_FALSE(eif::storedFileMoment(q(stamp), QDateTime::currentDateTime()).isValid());
        EXPECT_EQ(eif::storedFileTimeText(q(stamp), QDateTime::currentDateTime()), q(stamp));
    }
}

}  // namespace

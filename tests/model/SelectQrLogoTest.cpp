// The report-logo chooser driven as a screen: pictures chosen, stored, cleared, and read back by the
// report header.
#include "db/DbTestFixture.h"
#include "db/schema/MeetingSchema.h"
#include "frame/ZIniFile.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/MeetingWording.h"
#include "model/SelectQrLogo.h"
#include "frame/Zstring.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SelectQrLogoTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ZMeetingAgesCreate();
        ASSERT_TRUE(ZXlatCreate(false));
        demo = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
        bool failed = false;
        ZLoadCurrentMeeting(demo.meetingNo, failed);
        slot = QStringLiteral("MEETING_") + QString::number(demo.meetingNo);
    }
    void TearDown() override
    {
        if (ZXlatExists())
            ZXlatFree();
        cm = TCurrentMeeting{};
        ZMeetingAgesFree();
        DbTest::TearDown();
    }
    // A picture file of one colour in the format.
    QString pictureFile(const char* name, const char* format, QSize size, Qt::GlobalColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString file = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(image.save(file, format));
        return file;
    }
    // What the header of a printed start sheet shows as the meeting logo, and the band's height.
    std::pair<QImage, int> header()
    {
        QString memo;
        int band = 10;
        QImage meeting;
        QImage company;
        ZReportHeaderLabels(memo, false, band, meeting, company);
        return {meeting, band};
    }
    int storedRows()
    {
        return peek(QStringLiteral("select count(*) from CONFIG_BLOB where SLOT = :S"), {{QStringLiteral("S"), slot}})
            .toInt();
    }

    dbschema::DemoMeeting demo;
    QString slot;
};

TEST_F(SelectQrLogoTest, APictureIsStoredShownAndClearedThroughTheButtons)
{
    const QString jpeg = pictureFile("logo.jpg", "JPG", QSize(60, 30), Qt::red);
    const QString png = pictureFile("other.png", "PNG", QSize(90, 90), Qt::green);
    TfrmSelectQrLogo form(slot);
    EXPECT_TRUE(form.shownLogo().isNull());
    EXPECT_EQ(form.btnDone->text(), "&Done");

    // A JPEG: stored as a bitmap with a key of its own, shown, and read by the report header.
    dialogs.expectFile(jpeg);
    QTest::mouseClick(form.btnSelect, Qt::LeftButton);
    EXPECT_EQ(ZRegReadApp(QStringLiteral("LOGO_FILE")), jpeg);
    EXPECT_EQ(form.shownLogo().size(), QSize(60, 30));
    EXPECT_EQ(peek(QStringLiteral("select substring(THE_BLOB from 1 for 2) from CONFIG_BLOB where SLOT = :S"),
                   {{QStringLiteral("S"), slot}})
                  .toByteArray(),
              QByteArray("BM"));
    EXPECT_GT(peek(QStringLiteral("select SOME_UNIQ_ID from CONFIG_BLOB where SLOT = :S"), {{QStringLiteral("S"), slot}})
                  .toInt(),
              0);
    auto [shown, band] = header();
    EXPECT_EQ(shown.size(), QSize(60, 30));
    EXPECT_EQ(band, 32);
    EXPECT_EQ(dialogs.files().back().fileName, QString());

    // A PNG is no JPEG: reported, and the stored logo stays; the next choice starts from it.
    dialogs.expectFile(png);
    dialogs.expect(QStringLiteral("The loading of the JPG might have failed."));
    QTest::mouseClick(form.btnSelect, Qt::LeftButton);
    EXPECT_EQ(dialogs.files().back().fileName, "logo.jpg");
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(form.shownLogo().size(), QSize(60, 30));
    EXPECT_EQ(header().first.size(), QSize(60, 30));

    // A bitmap replaces the JPEG in the same row.
    const QString bmp = pictureFile("logo.bmp", "BMP", QSize(40, 50), Qt::blue);
    dialogs.expectFile(bmp);
    QTest::mouseClick(form.btnSelect, Qt::LeftButton);
    EXPECT_EQ(storedRows(), 1);
    std::tie(shown, band) = header();
    EXPECT_EQ(shown.size(), QSize(40, 50));
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(band, 52);

    // Clear asks first; No keeps the logo, Yes deletes it, and a second clear finds none.
    dialogs.expect(QStringLiteral("Clear this logo ?"), ui::Button::No);
    QTest::mouseClick(form.btnClear, Qt::LeftButton);
    EXPECT_EQ(storedRows(), 1);
    dialogs.expect(QStringLiteral("Clear this logo ?"), ui::Button::Yes);
    QTest::mouseClick(form.btnClear, Qt::LeftButton);
    EXPECT_EQ(storedRows(), 0);
    EXPECT_TRUE(form.shownLogo().isNull());
    std::tie(shown, band) = header();
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(band, 10);
    dialogs.expect(QStringLiteral("There is no logo to clear"));
    QTest::mouseClick(form.btnClear, Qt::LeftButton);

    // A cancelled choice changes nothing.
    dialogs.expectFile(QString());
    QTest::mouseClick(form.btnSelect, Qt::LeftButton);
    EXPECT_EQ(storedRows(), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(SelectQrLogoTest, ASlotThatDoesNotHoldOneReadablePictureIsReported)
{
    const auto addRow = [this](const QByteArray& bytes) {
        poke(QStringLiteral("insert into CONFIG_BLOB (SLOT, THE_BLOB) values (:S, :B)"),
             {{QStringLiteral("S"), slot}, {QStringLiteral("B"), bytes}});
        ZCmtTscView();
    };
    TfrmSelectQrLogo form(slot);
    dialogs.expectErrorBox(309231, QStringLiteral("The table gave no results"));
    EXPECT_FALSE(form.showStored());

    addRow(QByteArray("not a picture"));
    dialogs.expectPrefix(QStringLiteral("ZError:309213  No sucess loading picture:") + CR);
    EXPECT_FALSE(form.showStored());
    EXPECT_TRUE(form.shownLogo().isNull());

    addRow(QByteArray("neither"));
    dialogs.expectErrorBox(309331, QStringLiteral("The table gave more than 1 records: 2"));
    EXPECT_FALSE(form.showStored());

    // Clearing removes every row of the slot and says how many went.
    dialogs.expect(QStringLiteral("Clear this logo ?"), ui::Button::Yes);
    dialogs.expect(QStringLiteral("2 records deleted"));
    form.btnClearClick();
    EXPECT_EQ(storedRows(), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

}  // namespace

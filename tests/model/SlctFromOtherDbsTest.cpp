// Tests of the transfer kinds, the chooser of a thing from this or another database, and the report logos.
#include "db/DbTestFixture.h"
#include "db/schema/MeetingSchema.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/SlctFromOtherDbs.h"
#include "platform/RangeError.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Drives the chooser, its name lookups and the logo loader against real database files, with
// scripted dialogs in the user's place. ZSelectThingFromGdb runs to its end inside one call, so a
// test queues the expected box or form answer first, and a lambda looks at the form while it is
// open. The chooser's results come back through reference arguments and are checked after the
// call. The logo test writes its rows with poke and calls ZCmtTscView before it reads them.
const QString kForm = QStringLiteral("TfrmXferSelectImportThingFromGdb");

class SlctTest : public test::DbTest {
protected:
    // If the ASSERT fails, gtest skips the test body but still runs TearDown, so TearDown has to
    // cope with a half-finished setup.
    void SetUp() override
    {
        DbTest::SetUp();
        ZMeetingAgesCreate();
        ASSERT_TRUE(ZXlatCreate(false));
    }
    void TearDown() override
    {
        // Asked first, because after a failed ZXlatCreate there may be nothing to free.
        if (ZXlatExists())
            ZXlatFree();
        // cm is global and outlives the fixture; a meeting loaded by one test would otherwise
        // still be current in the next.
        cm = TCurrentMeeting{};
        ZMeetingAgesFree();
        DbTest::TearDown();
    }

    // Another meeting database beside the test's one, with the demo meeting and an older meeting.
    QString otherDatabase()
    {
        const QString file = dir.filePath(QStringLiteral("other.fdb"));
        const dbschema::Login login = dbschema::loginFromEnvironment();
        dbschema::createMeetingDatabase(file, login);
        otherDemo = dbschema::addDemoMeeting(file, login);
        fb::Connection connection;
        connection.open(file, login.user, login.password);
        fb::Transaction tx(connection, fb::TxParams::modify());
        tx.start();
        // The number lies 1000 above the demo meeting's so the two keys cannot collide, and the
        // date lies before it, which puts this meeting on row 1. DAY_COUNT 2 gives it the end date
        // 2023/07/02 in the list.
        fb::execute(tx,
                    QStringLiteral("insert into MEETING (MEETINGNO, DESCRIPTION, VENUE, THEDATE, DAY_COUNT)"
                                   " values (:M, 'Winter Relays', 'Park', '2023/07/01', 2)"),
                    {{QStringLiteral("M"), otherDemo.meetingNo + 1000}});
        // A single template and no record set: the first makes the chooser ask a plain question,
        // the second makes it report an empty list.
        fb::execute(tx, QStringLiteral("insert into TEMPLATE (TEMPLATENO, NAME) values (7, 'League day')"));
        tx.commit();
        connection.close();
        return file;
    }

    dbschema::DemoMeeting otherDemo;
};

// ---------------------------------------------------------------- transfer kinds

TEST_F(SlctTest, KindAndActionNamesAndTheTransferSuffix)
{
    struct Case {
        int kind;
        const char* name;
        const char* ext;
    };
    const Case cases[] = {
        {0, "Meeting", ".jix_m"}, {1, "Recordset", ".jix_r"}, {2, "Template", ".jix_l"}, {3, "Teamfile", ".jix_t"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(ZThingKindName(c.kind), QString::fromLatin1(c.name));
        EXPECT_EQ(ZThingKindExt(c.kind), QString::fromLatin1(c.ext));
    }
    EXPECT_EQ(ZXferActionName(0), QStringLiteral("Import"));
    EXPECT_EQ(ZXferActionName(1), QStringLiteral("Export"));
    EXPECT_EQ(ZXferActionName(5), QStringLiteral("Select as \"Current Meeting\""));

    // A code that is in range but unknown brings an error box and an empty string. The box is
    // queued first because the call itself raises it.
    dialogs.expectErrorBox(5134, QStringLiteral("Unknown code:4"));
    EXPECT_EQ(ZThingKindName(4), QString());
    dialogs.expectErrorBox(5135, QStringLiteral("Unknown code:2"));
    EXPECT_EQ(ZXferActionName(2), QString());
    dialogs.expectErrorBox(5136, QStringLiteral("Not translated yet:9"));
    EXPECT_EQ(ZThingKindExt(9), QString());
    // 256 and -1 lie just outside 0 to 255 and throw instead of showing a box, so no dialog is
    // queued here.
    EXPECT_THROW(ZThingKindName(256), platform::RangeError);
    EXPECT_THROW(ZXferActionName(-1), platform::RangeError);
}

// ---------------------------------------------------------------- the chooser

TEST_F(SlctTest, CurrentMeetingFromAnotherFileIsAlwaysChosenInTheForm)
{
    const QString file = otherDatabase();
    int shownRows = 0;
    QString shownFile;
    QString firstTitle;
    dialogs.answerForm(kForm, QDialog::Accepted, [&](QDialog& dialog) {
        auto& form = static_cast<TfrmXferSelectImportThingFromGdb&>(dialog);
        shownRows = form.rowCount();
        shownFile = form.findChild<QLineEdit*>(QStringLiteral("edtDatabaseName"))->text();
        firstTitle = form.grdMeetings->item(0, 0)->text();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Select the Meeting to Select as \"Current Meeting\""));
        EXPECT_FALSE(form.pnlDatabase->isHidden());
        EXPECT_TRUE(form.grdThings->isHidden());
        // The given number is not in the list: the latest meeting is current.
        EXPECT_EQ(form.currentNumber(), otherDemo.meetingNo);
        // Moves off the preselected row, so the number returned proves that the chosen row counts
        // and not the default.
        form.setCurrentRow(1);
        form.btnAcceptClick();
    });
    int number = 424242;
    QString description;
    QString venue;
    QString date;
    EXPECT_TRUE(ZSelectThingFromGdb(0, 5, number, file, QString(), description, venue, date));
    EXPECT_EQ(shownRows, 2);
    EXPECT_EQ(shownFile, file);
    EXPECT_EQ(firstTitle, QStringLiteral("2024/03/16:   Spring Games at Stadium"));
    EXPECT_EQ(number, otherDemo.meetingNo + 1000);
    EXPECT_EQ(description, QStringLiteral("Winter Relays"));
    EXPECT_EQ(venue, QStringLiteral("Park"));
    EXPECT_EQ(date, QStringLiteral("2023/07/01"));
}

TEST_F(SlctTest, TheGivenMeetingIsShownAndCancelChoosesNothing)
{
    const QString file = otherDatabase();
    dialogs.answerForm(kForm, QDialog::Rejected, [&](QDialog& dialog) {
        auto& form = static_cast<TfrmXferSelectImportThingFromGdb&>(dialog);
        EXPECT_EQ(form.currentNumber(), otherDemo.meetingNo + 1000);
        // The end date is the start plus DAY_COUNT less one: 1 July + 2 - 1 = 2 July.
        EXPECT_EQ(form.grdMeetings->item(1, 0)->text(), QStringLiteral("2023/07/01 to 2023/07/02:   Winter Relays at Park"));
    });
    int number = otherDemo.meetingNo + 1000;
    // A marker text: it must be gone after the cancel, while number must stay as given.
    QString description = QStringLiteral("x");
    QString venue;
    QString date;
    EXPECT_FALSE(ZSelectThingFromGdb(0, 0, number, file, QStringLiteral("Copy"), description, venue, date));
    EXPECT_EQ(number, otherDemo.meetingNo + 1000);
    EXPECT_EQ(description, QString());
}

TEST_F(SlctTest, OneTemplateIsOnlyAskedForAndNoRecordSetIsReported)
{
    const QString file = otherDatabase();
    int number = 0;
    QString description;
    QString venue;
    QString date;
    // With one entry no form opens; the answer to this box decides, and Yes returns the entry's
    // number and name.
    dialogs.expect(QStringLiteral("Import the Template: \rLeague day ?"), ui::Button::Yes);
    EXPECT_TRUE(ZSelectThingFromGdb(2, 0, number, file, QString(), description, venue, date));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(description, QStringLiteral("League day"));

    // The first call left 7 here. Starting again from 0 lets the check after No show that nothing
    // was written.
    number = 0;
    dialogs.expect(QStringLiteral("Import the Template: \rLeague day ?"), ui::Button::No);
    EXPECT_FALSE(ZSelectThingFromGdb(2, 0, number, file, QString(), description, venue, date));
    EXPECT_EQ(number, 0);

    dialogs.expect(QStringLiteral("The database contains no Recordset to Import."));
    EXPECT_FALSE(ZSelectThingFromGdb(1, 0, number, file, QString(), description, venue, date));
    // The file was let go every time: it can be opened alone again.
    fb::Connection connection;
    const dbschema::Login login = dbschema::loginFromEnvironment();
    connection.open(file, login.user, login.password);
    // Firebird refuses to drop a database that another attachment still uses, so a connection left
    // open by one of the three calls would make this throw.
    EXPECT_NO_THROW(connection.drop());
}

TEST_F(SlctTest, RecordSetsOfTheCoreDatabaseWithNamesAndAbbreviations)
{
    poke(QStringLiteral("insert into RECORDSET (RECORDSETNO, NAME, ABRV) values (11, 'Provincial', 'PR')"));
    poke(QStringLiteral("insert into RECORDSET (RECORDSETNO, NAME, ABRV) values (12, 'National', 'NR')"));
    dialogs.answerForm(kForm, QDialog::Accepted, [&](QDialog& dialog) {
        auto& form = static_cast<TfrmXferSelectImportThingFromGdb&>(dialog);
        EXPECT_TRUE(form.pnlDatabase->isHidden());
        EXPECT_TRUE(form.grdMeetings->isHidden());
        // Stops the lambda before item(0, 1), which is null when the grid lacks that row.
        ASSERT_EQ(form.rowCount(), 2);
        EXPECT_EQ(form.grdThings->item(0, 1)->text(), QStringLiteral("National NR"));
        form.setCurrentRow(1);
        // A double click on the list accepts its current row.
        emit form.grdThings->cellDoubleClicked(1, 1);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    int number = 0;
    QString description;
    QString venue;
    QString date;
    EXPECT_TRUE(ZSelectThingFromGdb(1, 1, number, QString(), QString(), description, venue, date));
    EXPECT_EQ(number, 11);
    EXPECT_EQ(description, QStringLiteral("Provincial PR"));
    EXPECT_EQ(venue, QString());
}

TEST_F(SlctTest, FormRulesOfAcceptAndSize)
{
    TfrmXferSelectImportThingFromGdb form;
    // Set by hand because the form is built without ZSelectThingFromGdb; the text "Select the
    // Meeting" below is made from it.
    form.kindName = QStringLiteral("Meeting");
    dialogs.expectErrorBox(7710, QStringLiteral("Select the database"));
    form.btnAcceptClick();
    // Rejected is also the value a new QDialog starts with, so this shows that the form was not
    // accepted.
    EXPECT_EQ(form.result(), QDialog::Rejected);

    // Kind 3 has no list here: load reports it and returns false, and the accept that follows
    // still finds no database, now under number 7711 instead of 7710.
    dialogs.expectErrorBox(7729, QStringLiteral("Handle:3"));
    EXPECT_FALSE(form.load(dmdCoreDbs()->dbsCore, dmdCoreDbs()->oTscView, 3));
    dialogs.expectErrorBox(7711, QStringLiteral("Select the database"));
    form.btnAcceptClick();

    // A meeting row without a number cannot be accepted.
    poke(QStringLiteral("insert into MEETING (MEETINGNO, DESCRIPTION, VENUE, THEDATE) values (0, 'Blank', 'Nowhere', '2020/01/01')"));
    ASSERT_TRUE(form.load(dmdCoreDbs()->dbsCore, dmdCoreDbs()->oTscView, 0));
    dialogs.expect(QStringLiteral("Select the Meeting"));
    form.btnAcceptClick();
    EXPECT_EQ(form.result(), QDialog::Rejected);

    dialogs.expect(QStringLiteral("Height can resize"));
    form.pnlCanResize->click();
    form.applySizeLimits();
    EXPECT_EQ(form.minimumHeight(), 300);
    EXPECT_EQ(form.maximumHeight(), 700);
    EXPECT_EQ(form.maximumWidth(), 1000);
    EXPECT_FALSE(form.lblCopyright == nullptr);
}

// No form answer is queued: a failed connection has to end the call after its error box, before a
// form is opened.
TEST_F(SlctTest, AFileThatCannotBeConnectedChoosesNothing)
{
    int number = 0;
    QString description;
    QString venue;
    QString date;
    dialogs.expectErrorBox(8888, QStringLiteral("Tolbek could not connect to the database driver"));
    EXPECT_FALSE(ZSelectThingFromGdb(0, 5, number, dir.filePath(QStringLiteral("missing.fdb")), QString(), description,
                                     venue, date));
}

// ---------------------------------------------------------------- report logos

QByteArray bitmap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels; the fill gives the colour check below a known value.
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

TEST_F(SlctTest, LogosAreReadBackAndTheBandGrows)
{
    const dbschema::DemoMeeting demo = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
    bool failed = false;
    ZLoadCurrentMeeting(demo.meetingNo, failed);

    QImage company;
    QImage meeting;
    int band = 60;
    ZLogoLoad(company, meeting, band);
    EXPECT_TRUE(company.isNull());
    EXPECT_EQ(band, 60);

    // The slot name is a prefix plus the meeting number, so the number has to match to the last
    // digit.
    const QString no = QString::number(demo.meetingNo);
    poke(QStringLiteral("insert into CONFIG_BLOB (SLOT, THE_BLOB, SOME_UNIQ_ID) values (:SLOT, :PICTURE, 1)"),
         {{"SLOT", QStringLiteral("COMPANY_") + no}, {"PICTURE", bitmap(120, 80)}});
    poke(QStringLiteral("insert into CONFIG_BLOB (SLOT, THE_BLOB, SOME_UNIQ_ID) values (:SLOT, :PICTURE, 2)"),
         {{"SLOT", QStringLiteral("MEETING_") + no}, {"PICTURE", bitmap(30, 40)}});
    // Another meeting's logo is not read.
    poke(QStringLiteral("insert into CONFIG_BLOB (SLOT, THE_BLOB, SOME_UNIQ_ID) values (:SLOT, :PICTURE, 3)"),
         {{"SLOT", QStringLiteral("MEETING_") + no + QStringLiteral("0")}, {"PICTURE", bitmap(30, 400)}});
    ZCmtTscView();

    ZLogoLoad(company, meeting, band);
    EXPECT_EQ(company.size(), QSize(120, 80));
    EXPECT_EQ(meeting.size(), QSize(30, 40));
    EXPECT_EQ(company.pixelColor(5, 5), QColor(Qt::blue));
    // The taller logo plus 2 sets the band: 80 + 2 = 82, more than 60. The 400 high logo of the
    // other slot would have made it 402.
    EXPECT_EQ(band, 82);

    int tallBand = 200;
    ZLogoLoad(company, meeting, tallBand);
    // The band is not shrunk: 82 would do, 200 is there, so it stays.
    EXPECT_EQ(tallBand, 200);

    // Bytes that are no picture leave the image as it was.
    poke(QStringLiteral("update CONFIG_BLOB set THE_BLOB = :PICTURE where SOME_UNIQ_ID = 1"),
         {{"PICTURE", QByteArray("not a bitmap")}});
    ZCmtTscView();
    EXPECT_TRUE(ZLogoOfSlot(QStringLiteral("COMPANY_") + no).isNull());
    QImage kept(10, 10, QImage::Format_RGB32);
    QImage none;
    int small = 5;
    ZLogoLoad(kept, none, small);
    EXPECT_EQ(kept.size(), QSize(10, 10));
    EXPECT_EQ(none.size(), QSize(30, 40));
    // The band follows the meeting logo, 40 + 2 = 42, although the company logo could not be read.
    EXPECT_EQ(small, 42);
}

}  // namespace

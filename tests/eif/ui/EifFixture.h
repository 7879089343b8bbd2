// A demo meeting in a database of its own, loaded as the current meeting, with a home folder, an
// import and an export folder in temporary folders.
#pragma once

#include "db/DbTestFixture.h"
#include "db/schema/MeetingSchema.h"
#include "eif/EIF_Settings.h"
#include "eif/monitor/EIF_MonitorWorker.h"
#include "frame/ui/ZForms.h"
#include "frame/ZIniFile.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

#include <QDir>
#include <QRegularExpression>

namespace test {

class EifTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(importFolder()) && QDir().mkpath(exportFolder()));
        cm = TCurrentMeeting();
        ZMeetingAgesCreate();
        ZScreenTipProcCreate();
        ASSERT_TRUE(ZXlatCreate(false));
        demo = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
        bool failed = false;
        ZLoadCurrentMeeting(demo.meetingNo, failed);
        ASSERT_FALSE(failed);
        ZRegWriteApp(kEifImportFolderKey, importFolder());
        ZRegWriteApp(kEifExportFolderKey, exportFolder());
    }
    void TearDown() override
    {
        // The workers of monitors closed while at work end on this test's database.
        eif::waitForMonitorWorkers();
        ZScreenTipProcFree();
        ZXlatFree();
        if (oMeetingAges())
            ZMeetingAgesFree();
        cm = TCurrentMeeting();
        DbTest::TearDown();
    }

    QString importFolder() const { return home.path() + QStringLiteral("/timer/results/"); }
    QString exportFolder() const { return home.path() + QStringLiteral("/timer/setup/"); }
    QString xferRoot() const { return home.path() + QStringLiteral("/Tolbek/ElecXfer/"); }
    // The names of everything in the folder, hidden ones too, joined by ", ".
    static std::string entriesIn(const QString& folder)
    {
        return QDir(folder)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)
            .join(QStringLiteral(", "))
            .toStdString();
    }
    // ELEC_FOLDER of the demo meeting as committed.
    QString storedFolder()
    {
        return peek(QStringLiteral("select ELEC_FOLDER from MEETING where MEETINGNO = :M"),
                    {{QStringLiteral("M"), demo.meetingNo}})
            .toString();
    }
    void setStoredFolder(const QVariant& name)
    {
        poke(QStringLiteral("update MEETING set ELEC_FOLDER = :F where MEETINGNO = :M"),
             {{QStringLiteral("F"), name}, {QStringLiteral("M"), demo.meetingNo}});
    }
    // A second meeting that holds the folder name.
    void addMeetingWithFolder(int meetingNo, const QString& folder)
    {
        poke(QStringLiteral("insert into MEETING (MEETINGNO, DESCRIPTION, ELEC_FOLDER) values (:M, 'Other', :F)"),
             {{QStringLiteral("M"), meetingNo}, {QStringLiteral("F"), folder}});
    }
    static bool isFreshName(const QString& name, const QString& date)
    {
        static const QRegularExpression form(QStringLiteral("^[0-9]{8}_[ABCDEFGHJKMNPRSTUVWXYZ]{7}$"));
        return form.match(name).hasMatch() && name.startsWith(date + QLatin1Char('_'));
    }

    QTemporaryDir home;
    ScopedEnv homeEnv{"HOME", home.path()};
    dbschema::DemoMeeting demo;
};

}  // namespace test

// The fixture of the export tests: the demo meeting as the current meeting with the translation module,
// a home folder, the timing export and import folders and the two publishing folders.
#pragma once

#include "eif/EIF_Settings.h"
#include "eif/export/PubCsvMenu.h"
#include "frame/ZIniFile.h"
#include "frame/ui/ZForms.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "support/DemoMeetingFixture.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace test {

// Gives each export test a temporary home directory with four folders under it, and stores their
// paths under the application keys so that the menu and export code can look them up. Tests then
// alter the demo meeting through an outside connection, refresh the module's view of it, run an
// export and read the files back. The two option builders select which side of the menu a test
// drives.
class ExportTest : public DemoMeetingTest {
protected:
    void SetUp() override
    {
        DemoMeetingTest::SetUp();
        // An invalid temporary directory has an empty path, which would put the folders below at
        // the file system root.
        ASSERT_TRUE(home.isValid());
        for (const QString& folder : {importFolder(), exportFolder(), resultsFolder(), startersFolder()})
            ASSERT_TRUE(QDir().mkpath(folder));
        ZScreenTipProcCreate();
        ASSERT_TRUE(ZXlatCreate(false));
        ZRegWriteApp(kEifImportFolderKey, importFolder());
        ZRegWriteApp(kEifExportFolderKey, exportFolder());
        ZRegWriteApp(kPubResultsSubject, resultsFolder());
        ZRegWriteApp(kPubStartersSubject, startersFolder());
    }
    void TearDown() override
    {
        ZScreenTipProcFree();
        DemoMeetingTest::TearDown();
    }

    static QString q(const char* text) { return QString::fromLatin1(text); }
    QString importFolder() const { return home.path() + q("/timer/results/"); }
    QString exportFolder() const { return home.path() + q("/timer/setup/"); }
    QString resultsFolder() const { return home.path() + q("/publish/results/"); }
    QString startersFolder() const { return home.path() + q("/publish/starters/"); }

    // Makes committed changes of the outside connection visible to the module's reads.
    void refresh()
    {
        if (dmdCoreDbs()->oTscView.isActive())
            ZCmtTscView();
    }
    // Use this when the module reads next; for a batch, call poke repeatedly and refresh once at
    // the end.
    void change(const QString& sql, const fb::Params& params = {})
    {
        poke(sql, params);
        refresh();
    }
    static QByteArray readAll(const QString& path)
    {
        // A file that cannot be opened gives the same empty result as an empty file.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QStringList filesIn(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    int programOf(int seq, int heat)
    {
        // Heats share a sequence number, so (1, 2) finds heat 2 of sequence 1, while (5, 0) finds
        // a final without heats.
        return peek(q("select PROGRAMNO from PROGRAM where SEQ = :S and HEATNO = :H and MEETINGNO = :M"),
                    {{q("S"), seq}, {q("H"), heat}, {q("M"), demo.meetingNo}})
            .toInt();
    }
    TPubCsvMenu::Options timingFace() const
    {
        TPubCsvMenu::Options options;
        options.timingStarters = true;
        options.timingColumns = true;
        options.folder = exportFolder();
        return options;
    }
    static TPubCsvMenu::Options publishingFace(bool results)
    {
        TPubCsvMenu::Options options;
        options.results = results;
        return options;
    }

    QTemporaryDir home;
    // Must stay declared after home, whose path it reads during construction.
    ScopedEnv homeEnv{"HOME", home.path()};
};

}  // namespace test

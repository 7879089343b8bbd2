// The timing mode, the settings keys of the timing exchange and the rules of the timing settings screen.
#include "eif/EIF_Settings.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "frame/ZGeneral.h"
#include "frame/ZIniFile.h"
#include "frame/Zpopup.h"
#include "model/MeetingGlobals.h"
#include "frame/Zstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <sys/stat.h>

namespace {

constexpr std::array<const char*, 4> kModeNames = {"NotAvailable", "Timetronix", "SprintTimer SA", "FinishLynx"};
constexpr std::array<const char*, 4> kModeCaptions = {"Not available", "Time-Tronics", "SprintTimer", "Finish Lynx"};

// Extensions by kind (schedule, starters, results) and mode 1 to 3; any other mode takes column 0.
constexpr std::array<std::array<const char*, 4>, 3> kExtensions = {{
    {".csv", ".csv", ".txt", ".sch"},
    {".csv", ".csv", ".txt", ".evt"},
    {".txt", ".txt", ".txt", ".lif"},
}};

bool validMode(int mode) { return mode >= 0 && mode <= 3; }

}  // namespace

bool ZEifModeAvailable(int mode) { return mode >= 1 && mode <= 3; }

QString ZEifModeName(int mode)
{
    if (!validMode(mode)) {
        ZError(367825, QStringLiteral("Wrong ElecImportMode: ") + QString::number(mode));
        return QStringLiteral("Unknown");
    }
    return QString::fromLatin1(kModeNames[size_t(mode)]);
}

QString ZEifModeCaption(int mode) { return validMode(mode) ? QString::fromLatin1(kModeCaptions[size_t(mode)]) : QString(); }

QString ZEifFileExtension(int mode, int kind)
{
    const size_t row = kind >= 0 && kind <= 2 ? size_t(kind) : 0;
    const size_t column = ZEifModeAvailable(mode) ? size_t(mode) : 0;
    return QString::fromLatin1(kExtensions[row][column]);
}

int ZEifModeOfIndex(int index)
{
    if (!validMode(index)) {
        ZError(336756, QStringLiteral("Invalid radio index"));
        return 0;
    }
    return index;
}

QString ZEifImportFolder() { return ZRegReadApp(kEifImportFolderKey); }

QString ZEifExportFolder() { return ZRegReadApp(kEifExportFolderKey); }

bool ZEifFolderExists(const QString& folder) { return !folder.trimmed().isEmpty() && QFileInfo(folder).isDir(); }

namespace {

// The folder as the file system resolves it; the cleaned absolute path of one that does not exist.
QString resolvedFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// True when both name one existing folder by the file system's own identity: a second mount of a folder, or
// a file system that ignores case, gives it paths that no resolving of links makes equal.
bool sameExistingFolder(const QString& a, const QString& b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
           && ::stat(QFile::encodeName(b).constData(), &second) == 0 && S_ISDIR(first.st_mode)
           && S_ISDIR(second.st_mode) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

bool ZEifSameFolder(const QString& a, const QString& b)
{
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    return resolvedFolder(a) == resolvedFolder(b) || sameExistingFolder(a, b);
}

bool ZEifExportFolderApart(const QString& folder)
{
    const QString importFolder = ZEifImportFolder();
    if (!ZEifSameFolder(importFolder, folder))
        return true;
    ZWarning(ZEifSameFoldersText(importFolder));
    return false;
}

QString ZEifSameFoldersText(const QString& folder)
{
    return QStringLiteral("The Import Folder and the Export Folder are the same folder:") + CR + folder + CR + CR
           + QStringLiteral("The files this program writes for the Electronic Timer would be loaded as results.") + CR
           + QStringLiteral("Please select two different folders.");
}

bool ZEifSettingsAcceptable(const TEifSettingsInput& input)
{
    if (input.mode == eifNotAvailable)
        return true;
    for (const QString& folder : {input.importFolder, input.exportFolder}) {
        if (!ZEifFolderExists(folder)) {
            ZWarning(QStringLiteral("The folder does not exist:") + CR + folder);
            return false;
        }
    }
    if (ZEifSameFolder(input.importFolder, input.exportFolder)) {
        ZWarning(ZEifSameFoldersText(input.importFolder));
        return false;
    }
    if (input.prefixFilter && ZIsEmpty(input.prefix)) {
        ZWarning(QStringLiteral("Enter a prefix filter."));
        return false;
    }
    return true;
}

bool ZEifSaveSettings(const TEifSettingsInput& input, bool foldersChanged)
{
    const bool stored = ZSqlExec(QStringLiteral("update MEETING \r   set ELEC_TIME_MODE = :MODE\r where MEETINGNO = :MEETINGNO"),
                                 {{QStringLiteral("MODE"), input.mode}, {QStringLiteral("MEETINGNO"), cm.nMeetNo}});
    // The loss's message says that what was being stored was undone: none of the screen's settings is kept then, nor
    // the mode this program runs in.
    if (!stored && ZDbsConnectionLost())
        return false;
    cm.ELEC_TIME_MODE = input.mode;
    if (foldersChanged) {
        ZRegWriteApp(kEifImportFolderKey, input.importFolder);
        ZRegWriteApp(kEifExportFolderKey, input.exportFolder);
    }
    ZRegWriteAppInt(kEifAutoPrintKey, input.autoPrint ? 1 : 0);
    ZRegWriteAppInt(kEifHasPrefixFilterKey, input.prefixFilter ? 1 : 0);
    ZRegWriteApp(kEifPrefixFilterKey, input.prefixFilter ? input.prefix : QString());
    return stored;
}

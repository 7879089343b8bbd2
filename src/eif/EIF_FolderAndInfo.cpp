// The meeting's transfer folders, the meeting info file, the ready check of the transfer options and
// the first-line check of a loaded result file.
#include "eif/EIF_FolderAndInfo.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_Settings.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZGeneral.h"
#include "frame/ZSysFile.h"
#include "frame/ZWaiter.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "model/MeetingGlobals.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

std::atomic<bool> xEifModeCheckPending = false;

namespace {

const QString kMeetingNo = QStringLiteral("MEETINGNO");

fb::Params meetingParams() { return {{kMeetingNo, cm.nMeetNo}}; }

QString storedFolderName()
{
    return ZSqlXlatS(QStringLiteral("select ELEC_FOLDER from MEETING where MEETINGNO = :MEETINGNO"),
                     QStringLiteral("ELEC_FOLDER"), meetingParams());
}

// The error number of writing a small file into the folder; 0 when it could be written.
int writeProbeError(const QString& folder)
{
    QByteArray name = QFile::encodeName(folder + QStringLiteral("Probe.XXXXXX"));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return errno;
    int error = 0;
    if (::write(fd, "test\r\n", 6) != 6)
        error = errno != 0 ? errno : EIO;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    ::unlink(name.constData());
    return error;
}

bool diskFull(const QString& folder)
{
    const int error = writeProbeError(folder);
    return error == ENOSPC || error == EDQUOT;
}

QString noSpaceText(const QString& folder) { return QStringLiteral("No space left on the disk of ") + folder; }

// One folder of a writability check: the line it adds to the list of failures, if any. A folder on a
// full disk is named as such, not as read-only.
QString folderFailure(const QString& folder, const QString& label)
{
    if (!ZEifFolderExists(folder))
        return CR + label + QStringLiteral(" does not exist");
    if (!ZCanWriteToFolder(folder, false))
        return CR + label + (diskFull(folder) ? QStringLiteral(": ") + noSpaceText(folder) : QStringLiteral(" is readonly"));
    return {};
}

enum class ClaimOutcome { Done, Conflict, Failed };

// The conditional update of the folder name in a transaction of its own that waits a few seconds for
// another PC's claim of the same row, so that the other claim ends first.
ClaimOutcome claimFolderName(const QString& fresh, const QString& old)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8005, QStringLiteral("Database not created (nor opened)"));
        return ClaimOutcome::Failed;
    }
    TZTransaction transaction(module->dbsCore,
                              {fb::Access::ReadWrite, fb::Isolation::ReadCommittedRecordVersion, true, 5},
                              QStringLiteral("tscClaimFolder"));
    TZSql statement(&module->dbsCore, &transaction, QStringLiteral("EIF"), QStringLiteral("sqlClaimFolder"));
    statement.setSql(QStringLiteral("update MEETING set ELEC_FOLDER = :NAME where MEETINGNO = :MEETINGNO"
                                    " and (ELEC_FOLDER is null or trim(ELEC_FOLDER) = '' or ELEC_FOLDER = :OLD)"));
    statement.setParams({{QStringLiteral("NAME"), fresh}, {kMeetingNo, cm.nMeetNo}, {QStringLiteral("OLD"), old}});
    try {
        fb::Scope scope(transaction);
        statement.execute();
        scope.commit();
        return ClaimOutcome::Done;
    } catch (const fb::Error& error) {
        if (eif::isLockConflict(error))
            return ClaimOutcome::Conflict;
        ZSqlError(statement, error.message());
        return ClaimOutcome::Failed;
    }
}

}  // namespace

namespace eif {

bool isLockConflict(const fb::Error& error) { return db::isConflict(error); }

}  // namespace eif

QString ZEifXferRoot() { return ZUserAppFolder() + QStringLiteral("ElecXfer/"); }

bool ZEifIsMeetingFolderName(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{8}_[A-Z]{7}$"));
    return form.match(name).hasMatch();
}

QString ZEifStoredMeetingFolderCode()
{
    const QString code = storedFolderName();
    return ZEifIsMeetingFolderName(code) ? code : QString();
}

QString ZEifMeetingFolderCode()
{
    const QString code = storedFolderName();
    // A name that could not be read because the database did not answer is no missing name: the loss was said.
    if (ZDbsConnectionLost())
        return {};
    if (!ZEifIsMeetingFolderName(code)) {
        ZError(452772, QStringLiteral("ElecXfer MeetingFolder is not defined."));
        return {};
    }
    return code;
}

QString ZEifMeetingFolder()
{
    const QString code = ZEifMeetingFolderCode();
    if (code.isEmpty()) {
        if (!ZDbsConnectionLost())
            ZError(452771, QStringLiteral("MeetFolder was not generated yet."));
        return {};
    }
    return ZEifXferRoot() + code + QLatin1Char('/');
}

QString ZEifSubFolderName(int kind)
{
    if (kind == eifCopyFolder)
        return QStringLiteral("Copy/");
    if (kind == eifReplacedFolder)
        return QStringLiteral("Replaced/");
    ZError(72778, QStringLiteral("New option"));
    return {};
}

QString ZEifCopyFolder(int kind)
{
    if (kind != eifCopyFolder && kind != eifReplacedFolder) {
        ZError(422991, QStringLiteral("Invalid option"));
        return {};
    }
    const QString folder = ZEifMeetingFolder();
    return folder.isEmpty() ? QString() : folder + ZEifSubFolderName(kind);
}

QString ZEifMeetingInfoFileName()
{
    const QString folder = ZEifMeetingFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("MeetingName_") + cm.sMeetNo + QStringLiteral(".txt");
}

bool ZEifNewMeetingFolderName(QString& name)
{
    name.clear();
    const QString date = ZSqlXlatS(QStringLiteral("select THEDATE from MEETING where MEETINGNO = :MEETINGNO"),
                                   QStringLiteral("THEDATE"), meetingParams());
    // A date that could not be read because the database did not answer is no wrong date: the loss was said.
    if (ZDbsConnectionLost())
        return false;
    const QString digits = date.mid(0, 4) + date.mid(5, 2) + date.mid(8, 2);
    if (!ZIsDigits(digits) || digits.length() != 8) {
        // Anything but digits would end up in a path (a "/" makes a folder of its own).
        ZError(420121, QStringLiteral("Expected only digits: ") + digits);
        return false;
    }
    for (int attempt = 0; attempt < 11; ++attempt) {
        const QString candidate = digits + QLatin1Char('_') + ZRandomLetters(7);
        const int taken = ZSqlNRecs(QStringLiteral("select count(*) as NRECS from MEETING where (not MEETINGNO = :MEETINGNO) \r"
                                                   " and ELEC_FOLDER = :NAME"),
                                    {{kMeetingNo, cm.nMeetNo}, {QStringLiteral("NAME"), candidate}});
        if (taken < 0)
            return false;
        if (taken == 0) {
            name = candidate;
            return true;
        }
    }
    ZError(382451, QStringLiteral("Why does it take long to find an available random folder?") + CR
                       + QStringLiteral("Please go out and come back"));
    return false;
}

bool ZEifClaimMeetingFolderName(const QString& fresh, const QString& old, QString& stored)
{
    // Only a meeting without a valid name takes the new one: when another PC stored its name first,
    // that name is read back and used here too. A claim that meets the other PC's claim is the
    // expected race and is settled by reading the name back, without a message.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ClaimOutcome outcome = claimFolderName(fresh, old);
        if (outcome == ClaimOutcome::Failed)
            return false;
        stored = storedFolderName();
        if (ZEifIsMeetingFolderName(stored))
            return true;
        // A name that could not be read back because the database did not answer: the loss was said.
        if (ZDbsConnectionLost())
            return false;
        // Only a claim that lost to a claim that was then undone is tried again.
        if (outcome != ClaimOutcome::Conflict)
            break;
    }
    ZError(372509, QStringLiteral("The programmer thought this was impossible"));
    return false;
}

namespace {

// The meeting's folder name as stored, or a new one drawn and claimed when it has none, every statement under the wait
// window (each waits for the database up to the call limit when the server has gone silent). Empty after a message,
// or when the database did not answer (the loss was said once).
QString readOrMakeFolderName()
{
    QString code;
    {
        const TWaiterScope waiting(QStringLiteral("Reading the meeting"));
        code = storedFolderName();
    }
    if (ZDbsConnectionLost())
        return {};
    if (ZEifIsMeetingFolderName(code))
        return code;
    if (!ZIsEmpty(code) && code != QLatin1String("''"))
        ZWarning(QStringLiteral("The transfer folder name of this Meeting is not valid:") + CR + code + CR
                 + QStringLiteral("A new name will be made."));
    const TWaiterScope waiting(QStringLiteral("Naming the transfer folder of the Meeting"));
    QString fresh;
    if (!ZEifNewMeetingFolderName(fresh)) {
        if (!ZDbsConnectionLost())
            ZError(372509, QStringLiteral("The programmer thought this was impossible"));
        return {};
    }
    QString stored;
    if (!ZEifClaimMeetingFolderName(fresh, code, stored))
        return {};
    return stored;
}

// ZEifEnsureMeetingFolder, giving the meeting folder it made sure of.
bool ensureMeetingFolder(QString& folder)
{
    const QString code = readOrMakeFolderName();
    if (code.isEmpty())
        return false;
    folder = ZEifXferRoot() + code + QLatin1Char('/');
    // Making the folder is the normal first step of a meeting on this PC: nothing to tell.
    if (!ZEifFolderExists(folder))
        ZForceDirectories(folder);
    if (!ZEifFolderExists(folder)) {
        ZError(421989, QStringLiteral("The Internal folder for this Meeting could not be created"));
        return false;
    }

    const QString exportFolder = ZEifExportFolder();
    const QString importFolder = ZEifImportFolder();
    const bool exportExists = ZEifFolderExists(exportFolder);
    if (!exportExists || !ZEifFolderExists(importFolder)) {
        // A folder that was chosen but is gone is named as missing, not as unchosen.
        const QString which = exportExists ? QStringLiteral("import") : QStringLiteral("export");
        const QString missing = exportExists ? importFolder : exportFolder;
        const QString reason = ZIsEmpty(missing) ? QStringLiteral(" folder is not selected.")
                                                 : QStringLiteral(" folder does not exist:") + CR + missing;
        ZWarning(QStringLiteral("The ") + which + reason + CR
                 + QStringLiteral("Select both the import and export folders under \"Settings\"."));
        return false;
    }
    return true;
}

// ZEifWriteMeetingInfoFile for the given meeting folder (empty: none).
bool writeMeetingInfoFile(const QString& folder)
{
    const QString exportFolder = ZEifExportFolder();
    if (!exportFolder.trimmed().isEmpty() && !ZEifFolderExists(exportFolder))
        ZForceDirectories(exportFolder);
    if (folder.isEmpty())
        return false;
    const QString fileName = folder + QStringLiteral("MeetingName_") + cm.sMeetNo + QStringLiteral(".txt");
    if (ZFileExists(fileName))
        return true;
    ZTextFile file;
    if (!ZRewriteTextFile(file, fileName)) {
        ZError(225225, QStringLiteral("Could not open the file: ") + CR + fileName
                           + (diskFull(folder) ? CR + noSpaceText(folder) : QString()));
        return false;
    }
    for (const QString& line : {cm.sMeetNo, cm.DESCRIPTION, cm.VENUE, cm.THEDATE})
        file.writeLine(line);
    if (!ZCloseTextFile(file)) {
        // The file is written whole or not at all, so it is written at the next transfer option.
        ZError(225225, QStringLiteral("Could not open the file: ") + CR + fileName + CR
                           + (diskFull(folder) ? noSpaceText(folder) : file.errorString()));
        return false;
    }
    return true;
}

}  // namespace

bool ZEifEnsureMeetingFolder()
{
    QString folder;
    return ensureMeetingFolder(folder);
}

bool ZEifWriteMeetingInfoFile() { return writeMeetingInfoFile(ZEifMeetingFolder()); }

namespace {

// ZEifAssertImportFolders for the given meeting folder (empty: none).
bool assertImportFolders(bool create, bool verbose, const QString& meetingFolder)
{
    const QString root = ZEifXferRoot();
    const QString rootText = QStringLiteral("The Root-Folder for importing Electronic Files") + CR + QLatin1Char('(') + root
                             + QLatin1Char(')') + CR;

    if (ZIsEmpty(root)) {
        if (verbose)
            ZError(355719, QStringLiteral("The internal folder cannot be determined."));
        return false;
    }
    if (!ZEifFolderExists(root)) {
        if (!create) {
            if (verbose)
                ZWarning(rootText + QStringLiteral("does not exist."));
            return false;
        }
        if (!ZForceDirectories(root)) {
            if (verbose)
                ZWarning(QStringLiteral("The Tolbek Internal importing root folder could not be created:") + CR + root);
            return false;
        }
    }
    const QString rootFailure = folderFailure(root, QStringLiteral("root"));
    if (!rootFailure.isEmpty()) {
        if (verbose) {
            ZWarning(rootText + QStringLiteral("is not OK.") + CR + rootFailure);
            ZError(412856, QStringLiteral("Unexpected result"));
        }
        return false;
    }
    if (meetingFolder.isEmpty())
        return false;

    const QString copyName = ZEifSubFolderName(eifCopyFolder);
    const QString replacedName = ZEifSubFolderName(eifReplacedFolder);
    const QString exportFolder = ZEifExportFolder();
    const QString folderText = QStringLiteral("The two sub-folders for saving imported files") + CR + QStringLiteral("( ")
                               + copyName + QStringLiteral(" and ") + replacedName + QStringLiteral(" )") + CR
                               + QStringLiteral(" under the Tolbek system folder for Importing Electronic results") + CR
                               + QLatin1Char('(') + meetingFolder + QLatin1Char(')') + CR + CR
                               + QStringLiteral("The folder for exporting Meeting information from Tolbek to ElectronicTiming")
                               + CR + QLatin1Char('(') + exportFolder + QLatin1Char(')');

    struct Needed {
        QString folder;
        QString label;
    };
    const Needed needed[] = {{meetingFolder + copyName, QStringLiteral("<root>/") + copyName},
                             {meetingFolder + replacedName, QStringLiteral("<root>/") + replacedName},
                             {exportFolder, exportFolder}};
    for (const Needed& n : needed) {
        if (ZEifFolderExists(n.folder))
            continue;
        if (!create) {
            if (verbose)
                ZWarning(folderText + CR + QStringLiteral("does not all exist."));
            return false;
        }
        // An empty export folder is no folder to make.
        if (n.folder.trimmed().isEmpty() || !ZForceDirectories(n.folder)) {
            if (verbose)
                ZWarning(folderText + CR + QStringLiteral("coud not be fixed"));
            return false;
        }
    }

    QString failures;
    for (const Needed& n : needed)
        failures += folderFailure(n.folder, n.label);
    if (!failures.isEmpty()) {
        if (verbose)
            ZWarning(folderText + CR + QStringLiteral("is NOT ok.") + CR + CR + failures);
        return false;
    }
    return true;
}

}  // namespace

bool ZEifAssertImportFolders(bool create, bool verbose)
{
    if (create && !verbose)
        ZError(297902, QStringLiteral("The programmer expected isVerbose to be true when asserting files"));
    return assertImportFolders(create, verbose, ZEifMeetingFolder());
}

bool ZEifTimingFoldersMissing(QString& text)
{
    text = QStringLiteral("Electronic Timing requires the following folders:") + CR;
    bool missing = false;
    for (const QString& folder : {ZEifImportFolder(), ZEifExportFolder()}) {
        if (!ZEifFolderExists(folder)) {
            text += folder + QStringLiteral(" does not exist") + CR;
            missing = true;
        }
    }
    return missing;
}

bool ZEifCheckTimingFolders(bool verbose)
{
    QString text;
    if (!ZEifTimingFoldersMissing(text))
        return true;
    if (verbose)
        ZWarning(text);
    return false;
}

bool ZEifReadyForTransfer()
{
    if (cm.nMeetNo == 0) {
        ZWarning(QStringLiteral("The Meeting is not selected yet"));
        return false;
    }
    if (cm.ELEC_TIME_MODE < 1) {
        ZWarning(QStringLiteral("No timing system is chosen for this Meeting.") + CR
                 + QStringLiteral("Choose one under \"Settings\"."));
        return false;
    }
    // "Select" stores a folder at once, so the settings may still name one folder for both; the files written
    // for the timing system would then be loaded as its results. Refused before anything is made or written.
    if (!ZEifExportFolderApart(ZEifExportFolder()))
        return false;
    // The meeting folder is read from the database once, under the wait window; the steps after it use it as read.
    QString meetingFolder;
    if (!ensureMeetingFolder(meetingFolder))
        return false;
    // The info file is a courtesy for the timing operator; its failure was reported and stops nothing.
    writeMeetingInfoFile(meetingFolder);
    if (!ZEifCheckTimingFolders(true))
        return false;
    return assertImportFolders(true, true, meetingFolder);
}

void ZEifCheckFirstLine(const QString& fileName)
{
    if (!ZFileExists(fileName)) {
        ZError(783954, QStringLiteral("File does not exist:") + CR + fileName);
        return;
    }
    QString line;
    if (!ZReadFirstLine(fileName, line)) {
        ZError(783959, QStringLiteral("Could not check the first line:") + CR + fileName);
        return;
    }
    ZEifCheckModeOnce();
}

void ZEifCheckModeOnce()
{
    if (!xEifModeCheckPending.exchange(false))
        return;
    if (cm.ELEC_TIME_MODE == eifNotAvailable)
        ZError(320980, QStringLiteral("You should not reach this point if the Voltrace setting is \"NotAvalable\"."));
}

// The timing mode, the settings keys of the timing exchange and the rules of the timing settings screen.
#pragma once

#include <QString>

// Settings keys of the timing exchange (every key's default is the empty text or 0).
inline const QString kEifImportFolderKey = QStringLiteral("ELEC_FILES_IMPORT_ET_FOLDER");
inline const QString kEifExportFolderKey = QStringLiteral("ELEC_FILES_EXPORT_ET_FOLDER");
inline const QString kEifPrinterKey = QStringLiteral("ELEC_FILES_PRINTER");
inline const QString kEifAutoPrintKey = QStringLiteral("ELEC_FILES_AUTO_PRINT");
inline const QString kEifHasPrefixFilterKey = QStringLiteral("ELEC_FILES_HAS_PREFIX_FILTER");
inline const QString kEifPrefixFilterKey = QStringLiteral("ELEC_FILES_PREFIX_FILTER");
inline const QString kEifLastOrderKey = QStringLiteral("ELEC_IMPORT_LAST_ORDER");
inline const QString kCurrentMeetNoKey = QStringLiteral("CURRENT_MEET_NO");

// Timing modes as MEETING.ELEC_TIME_MODE holds them.
enum TEifMode { eifNotAvailable = 0, eifTimeTronics = 1, eifSprintTimer = 2, eifFinishLynx = 3 };

// File kinds of ZEifFileExtension.
enum TEifFileKind { eifSchedule = 0, eifStarters = 1, eifResults = 2 };

// True for the modes that have a timing system: 1, 2 and 3.
bool ZEifModeAvailable(int mode);
// "NotAvailable", "Timetronix", "SprintTimer SA" or "FinishLynx"; "Unknown" after error 367825 for
// any other mode.
QString ZEifModeName(int mode);
// The captions of the settings screen's mode choice, by mode 0 to 3.
QString ZEifModeCaption(int mode);
// The extension (with its dot) of a file of the kind in the mode; an unknown kind counts as a schedule.
QString ZEifFileExtension(int mode, int kind);
// The mode of a choice index 0 to 3; any other index is error 336756 and gives 0.
int ZEifModeOfIndex(int index);

// The folder where the timing system posts its result files, and the folder for the files written
// for it: the settings as stored (ending in "/"), empty when never chosen.
QString ZEifImportFolder();
QString ZEifExportFolder();
// True when the folder value names an existing folder (an empty value names none).
bool ZEifFolderExists(const QString& folder);
// True when the two folder values name one folder as the file system resolves them (links, "." and "..",
// a trailing "/", another mount of it, case where the file system ignores it); a folder that does not exist
// counts by its cleaned absolute path. An empty value names none.
bool ZEifSameFolder(const QString& a, const QString& b);
// The warning about an import folder that is the export folder too.
QString ZEifSameFoldersText(const QString& folder);
// Before anything is written for the timing system into the folder: true when it is not the stored import
// folder, whose files are loaded as results; otherwise false after the warning about one folder for both.
bool ZEifExportFolderApart(const QString& folder);

// What the settings screen holds when it is accepted.
struct TEifSettingsInput {
    int mode = 0;
    QString importFolder;
    QString exportFolder;
    bool autoPrint = false;
    bool prefixFilter = false;
    QString prefix;
};

// Accept's checks: with a mode of 1 to 3 both folders must exist and be two different folders, and a ticked
// prefix filter needs a prefix that is not empty (a "0" counts as empty). Warns about the first failure and
// gives false.
bool ZEifSettingsAcceptable(const TEifSettingsInput& input);

// Stores accepted settings: the two folders when one was chosen on the screen, the meeting's timing
// mode (in cm and in its MEETING row), auto-print, the prefix filter and its prefix (empty when off).
// False when the meeting's row could not be written (after the database's report); when the database did not answer,
// nothing else is stored either.
bool ZEifSaveSettings(const TEifSettingsInput& input, bool foldersChanged);

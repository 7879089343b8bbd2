// The meeting's transfer folders (its folder under "ElecXfer/", "Copy/", "Replaced/"), the meeting info
// file, the ready check of the transfer options and the first-line check of a loaded result file.
#pragma once

#include <QString>
#include <atomic>

namespace fb {
class Error;
}

// Set by the main loop on every option of the main screen; cleared by the next first-line check, which
// may run beside the screen.
extern std::atomic<bool> xEifModeCheckPending;

namespace eif {
// True when the engine refused a change because another transaction holds or changed the row
// (update conflict, lock conflict, deadlock or lock time-out): the race of two PCs, not a fault.
bool isLockConflict(const fb::Error& error);
}  // namespace eif

// Sub-folder kinds of the meeting folder.
enum TEifSubFolder { eifCopyFolder = 2, eifReplacedFolder = 3 };

// The internal root: the user's application folder + "ElecXfer/".
QString ZEifXferRoot();
// True when the text has the form of a meeting folder name: eight date digits, "_" and seven capital
// letters ("20240502_WWGXNWX"). Nothing else read from the database becomes part of a path.
bool ZEifIsMeetingFolderName(const QString& name);
// The current meeting's folder name as the database holds it; empty after error 452772 when it is
// empty or not a meeting folder name, and empty without an error when the database did not answer (said once).
QString ZEifMeetingFolderCode();
// The same without a report: empty while the meeting has no folder name yet.
QString ZEifStoredMeetingFolderCode();
// The internal root + the folder name + "/"; empty after error 452771 when the meeting has no name, and empty
// without an error when the database did not answer (said once).
QString ZEifMeetingFolder();
// "Copy/" for kind 2, "Replaced/" for kind 3; any other kind is error 72778 and gives the empty text.
QString ZEifSubFolderName(int kind);
// The meeting folder + the sub-folder of kind 2 or 3 (error 422991 for another kind); empty when
// the meeting folder or the kind is not known.
QString ZEifCopyFolder(int kind);
// The meeting folder + "MeetingName_" + the meeting number + ".txt"; empty without a meeting folder.
QString ZEifMeetingInfoFileName();

// A new folder name for the current meeting: its date as yyyymmdd, "_" and seven random letters, not
// used by another meeting; false after error 420121 for a date without eight digits, or after error
// 382451 when 11 drawn names were all taken, or when the database did not answer (said once).
bool ZEifNewMeetingFolderName(QString& name);
// Stores the fresh name for the current meeting only when the stored one is still empty or the given
// old value (a conditional update that waits a few seconds for another PC's claim), then reads back
// what the meeting holds: the fresh name, or the name another PC stored first, without a message
// when the two claims met. False after error 372509 when the meeting then holds no valid name.
bool ZEifClaimMeetingFolderName(const QString& fresh, const QString& old, QString& stored);
// Gives the current meeting its folder name once (a conditional update, so that two PCs that race
// agree on the name that was stored first), creates the folder on this PC when missing, and requires
// the import and export folders. False after a message when any of it fails; a database that does not answer (its
// reads and the claim under the wait window) is said once, and nothing else.
bool ZEifEnsureMeetingFolder();
// Writes the four-line meeting info file into the meeting folder unless it exists already.
bool ZEifWriteMeetingInfoFile();
// The internal root, "Copy/", "Replaced/" and the export folder must exist (created when asked) and
// be writable. Messages only when verbose.
bool ZEifAssertImportFolders(bool create, bool verbose);
// True when something is missing, with the text that lists the missing import and export folders.
bool ZEifTimingFoldersMissing(QString& text);
// True when the import and the export folder exist; otherwise false, with the warning when verbose.
bool ZEifCheckTimingFolders(bool verbose);
// Before "Manage Transferred Info" and "Import ElecFiles": a current meeting, a timing mode, two different
// import and export folders (checked before anything is made), the meeting folder, the info file and every
// folder in order, reading the meeting folder's name once. False after the message that says why.
bool ZEifReadyForTransfer();

// Checks a copied result file before it is read: it must exist and its first line be readable; the
// first file after an option of the main screen also checks that the meeting has a timing mode.
void ZEifCheckFirstLine(const QString& fileName);
// The check of the timing mode alone, for a file read already.
void ZEifCheckModeOnce();

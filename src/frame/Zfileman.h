// Files and folders: copying, moving, deleting, finding, numbered names and folder tests.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

// Raised by ZCopyFile and ZMoveFile: "Cannot open <source>", "Cannot create <target>",
// and for a failure in the middle of a copy "Cannot read <source>" or "Cannot write <target>".
class ZFileError : public std::runtime_error {
public:
    explicit ZFileError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A word filter for file searches: the upper-case words a name must hold (all of them or any).
class TContains {
public:
    bool mustContainAll = false;
    bool wholeName = false;
    QStringList words;
    int count = 0;
};
using ZContains = std::unique_ptr<TContains>;

// A file (not a folder) of this name exists.
bool ZFileExists(const QString& fileName);
// The folder part of the name exists (false when the name has no folder part).
bool ZFileFolderExists(const QString& fileName);
// The size in bytes of the first entry matching the name (which may hold wildcards); -1 when none.
qint64 ZFileSize(const QString& fileName);
// Always false: callers never treat a file as read-only.
bool ZIsReadOnlyFile(const QString& fileName);

// Deletes one file; false after a report when it cannot be deleted; a missing file is reported
// and counts as deleted.
bool ZDeleteFile(const QString& fileName);
// Deletes every file matching the mask (such as "/x/*.tmp"); true when every deletion succeeded.
bool ZDeleteFiles(const QString& mask);

// Copies source onto target through a temporary file beside the target, so that the target is
// either the old file or the whole copy. True; failures raise ZFileError.
bool ZCopyFile(const QString& source, const QString& target);
// Copies the file to the target (a file, or an existing folder ending in "/") and then deletes
// the source. True; failures of the copy raise ZFileError and leave the source in place.
bool ZMoveFile(const QString& source, const QString& target);

// Creates the folder (ending in "/") and its missing parents. True when the folder exists after;
// an empty name or a name that is not a folder is reported and gives false.
bool ZForceDirectories(const QString& folder);
// True when a file can be created, written and removed in the folder (ending in "/"); otherwise
// false, after a warning when show is set. No file of the user's is touched.
bool ZCanWriteToFolder(const QString& folder, bool show);

// base + " (" + n + ")" + extension.
QString ZNumberedName(const QString& base, const QString& extension, int n);
// Splits "race (12).txt" into "race", ".txt" and 12; false (n 0) for a name without a number.
bool ZSplitNumberedName(const QString& fileName, QString& base, QString& extension, int& n);
// The name with its number replaced (or added): "race.txt", 7 gives "race (7).txt".
QString ZRenumberName(const QString& fileName, int n);
// The first name not taken in the folder: the name itself when number is 0 and it is free, else
// the next numbered name above the name's own number (at most 1000). False after a report when
// none is free.
bool ZFreeNumberedName(const QString& folder, const QString& fileName, QString& freeName, int& number);

// A word filter; the words (comma-separated) are upper-cased. Empty words are reported.
ZContains ZContainsCreate(bool mustContainAll, bool wholeName, const QString& words);
// The filter accepts the name (its file name without extension unless the whole name counts).
bool ZContainsMatch(const TContains& filter, const QString& fileName);
// Frees the filter and empties the variable; an already freed filter is reported.
void ZContainsFree(ZContains& filter);

// Appends to the list the files (or folders) of the folder matching the ";"-separated masks of
// specs, optionally filtered by words, each as path + name, name + "," + path, and with a
// "stamp|size|" prefix when asked.
void ZFindFiles(const QString& folder, const QString& specs, QStringList& list, bool withPath, bool relativePath,
                const QString& root, bool findFolders, bool withStamp, bool nameCommaPath, bool useWordFilter,
                bool mustContainAll, const QString& words, bool showCounter);

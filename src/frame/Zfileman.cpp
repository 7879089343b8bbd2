// Files and folders: copying, moving, deleting, finding, numbered names and folder tests.
#include "frame/Zfileman.h"

#include "frame/ZCounter.h"
#include "frame/ZDateTime.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {
// Works on files and folders by name, with "/" as the separator. folderOf, namePartOf and
// extensionOf cut the names, and matchingEntries lists the entries that fit a mask for ZFileSize,
// ZDeleteFiles and ZFindFiles. ZCopyFile throws ZFileError, which ZMoveFile lets through;
// elsewhere trouble goes to ZError or ZWarning or shows in the result. The numbering calls share
// ZSplitNumberedName and ZNumberedName. ZFindFiles combines masks, an optional word filter and the
// counter window to fill one list.
constexpr qint64 CopyBufferSize = 8192;

// "a/b/c.txt" gives "a/b/" with the slash; a name without "/" gives an empty text, as lastIndexOf
// then returns -1.
QString folderOf(const QString& name) { return name.left(name.lastIndexOf(QLatin1Char('/')) + 1); }
QString namePartOf(const QString& name) { return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1); }

// The extension with its dot: from the last "." of the file name part, empty when there is none.
QString extensionOf(const QString& name)
{
    const QString part = namePartOf(name);
    // The last dot wins, so "x.tar.gz" gives ".gz", and ".rc" is all extension.
    const qsizetype dot = part.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : part.mid(dot);
}

// A Windows file mask as a case-insensitive pattern: "*" any run, "?" one character, and "*.*"
// every name, with or without a dot.
QRegularExpression maskPattern(QString mask)
{
    // Taken literally, "*.*" would ask for a dot in the name.
    if (mask == QStringLiteral("*.*"))
        mask = QStringLiteral("*");
    QString re;
    for (const QChar c : mask) {
        if (c == QLatin1Char('*'))
            re += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            re += QLatin1Char('.');
        else
            re += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re), QRegularExpression::CaseInsensitiveOption);
}

// The entries of the mask's folder whose names match the mask, in name order.
QFileInfoList matchingEntries(const QString& mask, QDir::Filters filters)
{
    const QString folder = folderOf(mask);
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QRegularExpression pattern = maskPattern(namePartOf(mask));
    QFileInfoList result;
    for (const QFileInfo& info : dir.entryInfoList(filters | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        if (pattern.match(info.fileName()).hasMatch())
            result.append(info);
    return result;
}

bool hasWildcards(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

}  // namespace

bool ZFileExists(const QString& fileName)
{
    const QFileInfo info(fileName);
    return !fileName.isEmpty() && info.exists() && !info.isDir();
}

bool ZFileFolderExists(const QString& fileName)
{
    // Drive roots always exist here; there is no drive whose readiness needs a probe.
    const QString folder = folderOf(fileName);
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

qint64 ZFileSize(const QString& fileName)
{
    if (hasWildcards(namePartOf(fileName))) {
        // For a mask the first match in name order is measured, with -1 for no match and 0 for a
        // folder.
        const QFileInfoList found = matchingEntries(fileName, QDir::AllEntries | QDir::Hidden | QDir::System);
        if (found.isEmpty())
            return -1;
        return found.front().isDir() ? 0 : found.front().size();
    }
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return -1;
    return info.isDir() ? 0 : info.size();
}

bool ZIsReadOnlyFile(const QString&) { return false; }

bool ZDeleteFile(const QString& fileName)
{
    if (!ZFileExists(fileName)) {
        ZError(54545, QStringLiteral("The file that you want to delete does not exist:") + CR + fileName);
        return true;
    }
    if (!QFile::remove(fileName)) {
        ZError(46462, QStringLiteral("Could not delete") + CR + fileName);
        return false;
    }
    return true;
}

bool ZDeleteFiles(const QString& mask)
{
    // Refused because matchingEntries would take an empty folder as the current directory, and the
    // files there would be deleted.
    if (folderOf(mask).isEmpty()) {
        ZError(6222, QStringLiteral("You specified an empty path to delete files"));
        return false;
    }
    bool all = true;
    for (const QFileInfo& info : matchingEntries(mask, QDir::Files | QDir::Hidden))
        if (!QFile::remove(info.filePath()))
            all = false;
    return all;
}

bool ZCopyFile(const QString& source, const QString& target)
{
    const QString expanded = QFileInfo(target).absoluteFilePath();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw ZFileError(QStringLiteral("Cannot open ") + source);
    // The copy goes to a temporary file beside the target and is renamed over it only when
    // whole: a failure leaves the old target (or none), never a truncated one. This also
    // makes a copy of a file onto itself harmless.
    QSaveFile out(expanded);
    if (!out.open(QIODevice::WriteOnly))
        throw ZFileError(QStringLiteral("Cannot create ") + expanded);
    QByteArray buffer(CopyBufferSize, Qt::Uninitialized);
    for (;;) {
        // A file of 20000 bytes passes in pieces of 8192, 8192 and 3616, then n is 0. A throw in
        // this loop destroys out uncommitted, which discards the temporary file.
        const qint64 n = in.read(buffer.data(), CopyBufferSize);
        if (n < 0)
            throw ZFileError(QStringLiteral("Cannot read ") + source);
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            throw ZFileError(QStringLiteral("Cannot write ") + expanded);
    }
    in.close();
    // QSaveFile's commit overlooks a short write while flushing its buffer, so flush first.
    if (!out.flush()) {
        out.cancelWriting();
        out.commit();
        throw ZFileError(QStringLiteral("Cannot write ") + expanded);
    }
    if (!out.commit())
        throw ZFileError(QStringLiteral("Cannot write ") + expanded);
    return true;
}

bool ZMoveFile(const QString& source, const QString& target)
{
    QString destination = target;
    // A target that is an existing folder, given with its slash, keeps the source's name:
    // "a/x.txt" moved to "b/" ends as x.txt in b.
    if (target.endsWith(QLatin1Char('/')) && QFileInfo(target).isDir())
        destination = QDir(target).absoluteFilePath(namePartOf(source));
    // Moving a file onto itself would end with deleting it.
    const QString from = QFileInfo(source).canonicalFilePath();
    // canonicalFilePath() is empty for a missing file. Without the first test, a missing source
    // and a missing destination would compare equal and the move would count as done.
    if (!from.isEmpty() && from == QFileInfo(destination).canonicalFilePath())
        return true;
    const bool copied = ZCopyFile(source, destination);
    if (copied)
        ZDeleteFile(source);
    return copied;
}

bool ZForceDirectories(const QString& folder)
{
    if (folder.trimmed().isEmpty()) {
        ZError(3458, QStringLiteral("ZForceDirectories: Empty folder"));
        return false;
    }
    // mkpath makes a folder of each part, so "a/b.txt" would become a folder named b.txt; the
    // closing slash shows that no file name was passed.
    if (!folder.endsWith(QLatin1Char('/'))) {
        ZError(73665, QStringLiteral("Only supply the folders to ZForceDirectories:") + CR + folder);
        return false;
    }
    return QDir().mkpath(folder);
}

bool ZCanWriteToFolder(const QString& folder, bool show)
{
    // A name of our own, so that no file of the user's is overwritten or deleted by the test.
    QTemporaryFile file(folder + QStringLiteral("Test.XXXXXX.Test"));
    bool ok = file.open();
    if (ok) {
        const QByteArray line("test\r\n");
        ok = file.write(line) == line.size() && file.flush();
        file.close();
        // remove() stands first so that the test file goes even when the write failed.
        ok = file.remove() && ok;
    }
    if (!ok && show)
        ZWarning(QStringLiteral("Cannot write to folder") + CR + folder + CR + QStringLiteral("Error message ")
                 + file.errorString());
    return ok;
}

QString ZNumberedName(const QString& base, const QString& extension, int n)
{
    return base + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")") + extension;
}

bool ZSplitNumberedName(const QString& fileName, QString& base, QString& extension, int& n)
{
    // "Report (12).txt" splits into ".txt" and "Report (12)"; the brackets stand at 7 and 10 of 11
    // characters, so the digits are "12", base becomes "Report" and n is 12. Without a valid
    // number the result is false, n is 0 and base keeps the whole trimmed name, which the callers
    // here go on using.
    extension = extensionOf(fileName);
    base = fileName.left(fileName.length() - extension.length()).trimmed();
    n = 0;
    const qsizetype open = base.lastIndexOf(QLatin1Char('('));
    const qsizetype close = base.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < 0 || close != base.length() - 1 || close - open <= 1)
        return false;
    const QString digits = base.mid(open + 1, close - open - 1);
    // toInt would also take a sign, so "(-5)" is turned away here.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok)
        return false;  // too many digits to be a number we would have made
    base = base.left(open).trimmed();
    n = value;
    return true;
}

QString ZRenumberName(const QString& fileName, int n)
{
    QString base, extension;
    int old = 0;
    // The result is not needed: "a (3).txt" and "a.txt" both leave base as "a", so with n = 7 both
    // become "a (7).txt".
    ZSplitNumberedName(fileName, base, extension, old);
    return ZNumberedName(base, extension, n);
}

bool ZFreeNumberedName(const QString& folder, const QString& fileName, QString& freeName, int& number)
{
    // Any entry takes a name: a file cannot be made where a folder of that name is.
    const auto taken = [&folder](const QString& name) { return QFileInfo::exists(folder + name); };
    // The plain name is offered only when number comes in as 0, and number then stays 0; any other
    // value asks for a numbered name.
    if (number == 0 && !taken(fileName)) {
        freeName = fileName;
        return true;
    }
    QString base, extension;
    int own = 0;
    ZSplitNumberedName(fileName, base, extension, own);
    // Counting goes on from the name's own number: "a (3).txt" tries "a (4).txt" first. At least
    // one candidate is tested, and the last is 1000 for names numbered below that.
    for (int i = own + 1;; ++i) {
        const QString candidate = ZNumberedName(base, extension, i);
        if (!taken(candidate)) {
            freeName = candidate;
            number = i;
            return true;
        }
        if (i >= 1000)
            break;
    }
    freeName.clear();
    ZError(520909, QStringLiteral("Could not find an available name after") + CR + fileName + CR
                       + QStringLiteral("smaller than 1000.") + CR + QStringLiteral("Abandoned search"));
    return false;
}

ZContains ZContainsCreate(bool mustContainAll, bool wholeName, const QString& words)
{
    auto filter = std::make_unique<TContains>();
    filter->mustContainAll = mustContainAll;
    filter->wholeName = wholeName;
    // Words are split at commas alone and not trimmed: "ab, cd" gives "AB" and " CD". Blank input
    // is reported and leaves a filter without words.
    if (words.trimmed().isEmpty())
        ZError(672443, QStringLiteral("Words not supplied"));
    else
        filter->words = words.toUpper().split(QLatin1Char(','));
    filter->count = int(filter->words.size());
    return filter;
}

bool ZContainsMatch(const TContains& filter, const QString& fileName)
{
    QString name = fileName.toUpper();
    if (!filter.wholeName) {
        name = namePartOf(name);
        name.chop(extensionOf(name).length());
    }
    for (const QString& word : filter.words) {
        const bool found = name.contains(word);
        if (filter.mustContainAll && !found)
            return false;
        if (!filter.mustContainAll && found)
            return true;
    }
    // The loop ran out: no word was missing when all are required, and none was found when one is
    // enough. A filter without words therefore accepts every name in the first case and no name in
    // the second.
    return filter.mustContainAll;
}

void ZContainsFree(ZContains& filter)
{
    if (!filter) {
        ZError(463877, QStringLiteral("TContains is already freed"));
        return;
    }
    filter.reset();
}

void ZFindFiles(const QString& folder, const QString& specs, QStringList& list, bool withPath, bool relativePath,
                const QString& root, bool findFolders, bool withStamp, bool nameCommaPath, bool useWordFilter,
                bool mustContainAll, const QString& words, bool showCounter)
{
    // Folder and mask are joined as they stand, so without the slash the folder's last part would
    // be read as part of the mask.
    if (!folder.endsWith(QLatin1Char('/')))
        ZError(318090, QStringLiteral("The folder must end with slash"));

    ZContains filter;
    // findFolders is passed as wholeName, so a folder name is tested together with whatever
    // follows its last dot.
    if (useWordFilter)
        filter = ZContainsCreate(mustContainAll, findFolders, words);

    if (relativePath) {
        if (root.isEmpty())
            ZError(10676, QStringLiteral("The root is empty"));
    } else if (withPath) {
        if (!root.isEmpty())
            ZError(10678, QStringLiteral("You asked absolute path, but you sent the root-for-relative") + CR + root);
    } else if (!root.isEmpty()) {
        ZError(10677, QStringLiteral("You asked no path, but you sent the root-for-relative") + CR + root);
    }
    QString masks = specs;
    if (findFolders) {
        if (!specs.isEmpty())
            ZError(309191, QStringLiteral("_sSpecs must be empty for finding folders, not ") + specs + CR + folder);
        masks = QStringLiteral("*.*");
    }

    QString path;
    // With the root "/data/", the folder "/data/x/" gives the path "x/". With neither kind of path
    // asked for, path stays empty and the entries are bare names.
    if (relativePath) {
        path = folder;
        if (folder.startsWith(root, Qt::CaseInsensitive))
            path = folder.mid(root.length());
        else
            ZError(18176, QStringLiteral("Expected the folder") + CR + folder + CR
                              + QStringLiteral(" to start with the root") + CR + root);
    } else if (withPath) {
        path = folder;
    }

    if (showCounter)
        ZCounterCreate(QStringLiteral("Searching for files"), QString(), 100);
    // "*.txt;*.csv" is searched mask by mask, so a file that fits two masks is listed twice. Empty
    // specs split into one empty mask, which becomes "*.*".
    for (QString mask : masks.split(QLatin1Char(';'))) {
        if (mask.isEmpty())
            mask = QStringLiteral("*.*");
        for (const QFileInfo& info :
             matchingEntries(folder + mask, QDir::AllEntries | QDir::Hidden | QDir::System)) {
            const QString name = info.fileName();
            if (showCounter)
                ZCounterInc(1, name);
            if (info.isDir() != findFolders)
                continue;
            if (filter && !ZContainsMatch(*filter, name))
                continue;
            if (findFolders) {
                list.append(path + name);
                continue;
            }
            QString entry = name;
            if (withStamp)
                entry = ZDateTimeStamp(ZToDateTime(info.lastModified())) + QLatin1Char('|')
                    + QString::number(info.size()) + QLatin1Char('|') + entry;
            // With the stamp, an entry reads stamp|size|name, and path goes after it behind a
            // comma or directly before it. Entries are added to what list already holds.
            list.append(nameCommaPath ? entry + QLatin1Char(',') + path : path + entry);
        }
    }
    if (showCounter)
        ZCounterFree();
    if (filter)
        ZContainsFree(filter);
}

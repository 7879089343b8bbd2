// The folder monitor without widgets.
#include "eif/monitor/EIF_Monitor.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_FolderAndInfo.h"
#include "eif/EIF_Settings.h"
#include "eif/import/EIF_CopyTarget.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/EIF_Store.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZIniFile.h"
#include "frame/ZWaiter.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "model/MeetingGlobals.h"
#include "frame/Zstring.h"
#include "items/ItemTypesTiny.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

std::atomic<int> xEifFilesLoadedCount = 0;
bool xEifFilesLoadedReset = false;

// A file of the folder with its size and modification time (milliseconds). The name's bytes are kept
// as they are, since a name that is no UTF-8 does not come back from its text.
struct eif::FolderMonitor::ListedFile {
    QString name;  // null until the poll looks at it: a settled file is known by its bytes
    QByteArray bytes;
    qint64 size = 0;
    qint64 modified = 0;
    bool maybeLink = false;  // a link, or an entry whose kind the listing did not say
};

namespace {
const QChar BAR = QLatin1Char('|');

// On a programmer PC the readers of SprintTimer and FinishLynx files show themselves for a moment, where
// there is a screen to show them on: never beside it.
void showReaderOnProgrammerPc(int mode)
{
    if (!ZIsProgrammerPc() || (mode != 2 && mode != 3) || !QCoreApplication::instance()
        || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    const TWaiterScope waiter(mode == 2 ? str("Import SportTimerFile") : str("Import Lynx"));
    QThread::msleep(250);
}

// The moment as a loaded-file key writes it, "yyyy/MM/dd HH:mm.ss"; written digit by digit rather than
// through a format, since the first poll over a full folder writes two for every file.
QString stampText(const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    if (date.year() < 1000 || date.year() > 9999)
        return moment.toString(str("yyyy/MM/dd HH:mm.ss"));
    QString text = str("0000/00/00 00:00.00");
    const auto put = [&text](qsizetype at, int width, int value) {
        for (qsizetype i = at + width - 1; i >= at; --i, value /= 10)
            text[i] = QLatin1Char(char('0' + value % 10));
    };
    put(0, 4, date.year());
    put(5, 2, date.month());
    put(8, 2, date.day());
    put(11, 2, time.hour());
    put(14, 2, time.minute());
    put(17, 2, time.second());
    return text;
}

struct SplitKey {
    QString stamp;
    qint64 size = 0;
    QString name;
};

// The name is everything after the second "|": a name may hold "|" itself.
SplitKey splitKey(const QString& key)
{
    SplitKey split;
    const qsizetype first = key.indexOf(BAR);
    const qsizetype second = first < 0 ? -1 : key.indexOf(BAR, first + 1);
    if (second < 0) {
        split.name = key;
        return split;
    }
    split.stamp = key.left(first);
    split.size = key.mid(first + 1, second - first - 1).toLongLong();
    split.name = key.mid(second + 1).left(eif::kFileNameWidth);
    return split;
}

// Why a copy was not made; empty when it was.
struct WriteFailure {
    QString reason;
    bool diskFull = false;
};

// Writes the bytes beside the target and renames them over it, so that the target is the old file or
// the whole new one. A full disk is named as such, with the folder whose disk it is.
WriteFailure writeWhole(const QString& target, const QByteArray& bytes)
{
    const QByteArray part = QFile::encodeName(target + str(".part"));
    int error = 0;
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
    } else {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                error = written < 0 ? errno : EIO;
                break;
            }
            done += written;
        }
        // A file system that allocates late reports a full disk only here.
        if (::close(fd) != 0 && error == 0)
            error = errno;
        if (error == 0 && ::rename(part.constData(), QFile::encodeName(target).constData()) != 0)
            error = errno;
        if (error != 0)
            ::unlink(part.constData());
    }
    if (error == 0)
        return {};
    if (error == ENOSPC || error == EDQUOT)
        return {str("No space left on the disk of ") + QFileInfo(target).absolutePath() + QLatin1Char('/'), true};
    return {QString::fromLocal8Bit(std::strerror(error)), false};
}

// Gives the file its name, replacing a file of that name whole; the reason when it failed.
QString renameOver(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return error ? QString::fromStdString(error.message()) : QString();
}

// What this process has reported about files: the monitor of each opening of the import screen is new,
// but a file is reported once per file and content. Monitors may poll on several threads.
class ReportedFiles {
public:
    // True the first time the key is given.
    bool first(const QString& key)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        if (m_keys.contains(key))
            return false;
        m_keys.insert(key);
        return true;
    }
    void forget(const QString& key)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_keys.remove(key);
    }
    bool contains(const QString& key)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        return m_keys.contains(key);
    }

private:
    std::mutex m_mutex;
    QSet<QString> m_keys;
};

ReportedFiles& reportedFiles()
{
    static ReportedFiles reported;
    return reported;
}

// The key of a report: the folder, the file's own name, its loaded-file key and, where the bytes are
// known, their digest.
QString reportKey(const QString& folder, const QString& name, const QString& key, const QByteArray& bytes = {})
{
    QString text = folder + BAR + name + BAR + key.toUpper();
    if (!bytes.isNull())
        text += BAR + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    return text;
}

// The key of the report of why a stored race waits for the operator: this PC's folder of the meeting (each PC
// says it once, the one that stored the race with its store), the database, the meeting and the race.
QString waitReportKey(const QString& meetingFolder, int raceNo)
{
    const TdmdCoreDbs* module = dmdCoreDbs();
    return str("wait") + BAR + meetingFolder + BAR + (module ? module->dbsCore.databaseName() : QString()) + BAR
           + QString::number(cm.nMeetNo) + BAR + QString::number(raceNo);
}

// A race linked to no row that was never on one: left by its store or the monitor's look for the operator, not
// unlinked by the operator (whose flags keep the row it was on).
bool neverLinked(const QVariant& oldNo) { return eif::unpackRaceFlags(oldNo).row == 0; }

bool endsWithLineBreak(const QByteArray& bytes) { return bytes.endsWith('\n') || bytes.endsWith('\r'); }

using ListedFile = eif::FolderMonitor::ListedFile;

qint64 modifiedMs(const struct stat& buffer)
{
    return qint64(buffer.st_mtim.tv_sec) * 1000 + buffer.st_mtim.tv_nsec / 1000000;
}

// The plain files of the folder, read with one directory scan and one stat per entry.
std::vector<ListedFile> listFiles(const QString& folder)
{
    std::vector<ListedFile> files;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return files;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
            continue;
        struct stat buffer {};
        if (::fstatat(fd, entry->d_name, &buffer, 0) != 0 || !S_ISREG(buffer.st_mode))
            continue;
        files.push_back({QString(), QByteArray(entry->d_name), qint64(buffer.st_size), modifiedMs(buffer),
                         entry->d_type != DT_REG});
    }
    ::closedir(dir);
    return files;
}

// The named entries of the folder that are plain files or links to one, each looked at where it lies.
std::vector<ListedFile> statFiles(const QString& folder, const QSet<QByteArray>& names)
{
    std::vector<ListedFile> files;
    if (names.isEmpty())
        return files;
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return files;
    for (const QByteArray& name : names) {
        struct stat buffer {};
        if (::fstatat(dir, name.constData(), &buffer, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool link = S_ISLNK(buffer.st_mode);
        if (link && ::fstatat(dir, name.constData(), &buffer, 0) != 0)
            continue;
        if (S_ISREG(buffer.st_mode))
            files.push_back({QString(), name, qint64(buffer.st_size), modifiedMs(buffer), link});
    }
    ::close(dir);
    return files;
}

// The changes of an entry of the folder, and of the folder itself, that a notification tells of.
constexpr uint32_t kWatchedEvents = IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO
                                    | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool isResultName(const QString& name, const QString& ownExtension, bool prefixFilter, const QString& prefix)
{
    const bool extensionOk = name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
                             || name.endsWith(ownExtension, Qt::CaseInsensitive);
    return extensionOk && (!prefixFilter || name.startsWith(prefix, Qt::CaseInsensitive));
}

// The names a poll looks at: those of result files in the mode (with its own extension), and in the other modes
// those of FinishLynx files too, which are said once as posted under another timing system.
bool isLookedAtName(const QString& name, const QString& ownExtension, bool prefixFilter, const QString& prefix)
{
    return isResultName(name, ownExtension, prefixFilter, prefix)
           || isResultName(name, ZEifFileExtension(eif::ModeFinishLynx, eifResults), prefixFilter, prefix);
}

// Why a FinishLynx file, by its name, is no result file of another mode.
QString lynxFileReason(int mode)
{
    return str("It is a ") + ZEifModeCaption(eif::ModeFinishLynx) + str(" file (\"")
           + ZEifFileExtension(eif::ModeFinishLynx, eifResults) + str("\"), and the meeting's timing system is ")
           + ZEifModeCaption(mode) + QLatin1Char('.');
}

// A file that is no result file, by its name's own bytes, size and time: refused until it changes.
QString refusedKey(const QByteArray& bytes, const eif::StoredFileKey& key)
{
    return QString::fromLatin1(bytes) + BAR + QString::number(key.size) + BAR + key.stamp;
}

// Links the race to the program row and makes it Matched in one transaction; a race that another monitor
// linked meanwhile is left as it is. False when it was not linked; conflicted when another PC or
// connection held a change of the heat's races (nothing said: it is tried again).
bool autoLink(int raceNo, const eif::CopyTarget& target, bool& conflicted)
{
    bool linked = false;
    QString note;
    const db::ExpectConflicts expected;
    const bool done = db::inOneTransaction(
        [&] {
            const fb::Query race = db::select(str("select PROGRAM_PROGNO from EIF_RACE where MEETINGNO=:MEETINGNO")
                                                  + str(" and RACENO=:RACENO"),
                                              {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}});
            if (race.isEmpty() || race.asInt(str("PROGRAM_PROGNO")) != 0)
                return;
            if (target.joinedRace > 0) {
                note = eif::uncarriedPlacesNote(eif::unit::followJoinedRace(raceNo, target.joinedRace, target.joins));
                linked = true;
                return;
            }
            note = eif::unit::connectRace(raceNo, target.programNo);
            if (target.followed)
                eif::unit::markLinkedByHand(raceNo, true);
            eif::unit::setRaceStatus(raceNo, eif::RaceMatched);
            linked = true;
        },
        str("The file could not be linked:"));
    conflicted = expected.conflicted();
    if (done && linked) {
        if (!target.note.isEmpty())
            note = note.isEmpty() ? target.note : target.note + CR + note;
        if (!note.isEmpty())
            ZWarning(note);
    }
    return done && linked;
}

}  // namespace

namespace eif {

bool changesNotifiedHere(long fileSystemType)
{
    switch (static_cast<unsigned long>(fileSystemType) & 0xFFFFFFFFUL) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // XFS
    case 0x9123683E:  // Btrfs
    case 0x01021994:  // tmpfs
    case 0x794C7630:  // overlay
    case 0xF2F52010:  // F2FS
    case 0x2FC12FC1:  // ZFS
    case 0x3153464A:  // JFS
    case 0x4D44:      // FAT
    case 0x2011BAB0:  // exFAT
    case 0x7366746E:  // NTFS (the kernel's own driver)
        return true;
    default:
        return false;
    }
}

// The notifications of the changes in the import folder, read without waiting.
class FolderMonitor::Watch {
public:
    enum class State { None, New, Watching };
    Watch() = default;
    ~Watch() { close(); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Watches the folder where its file system notifies every change, unless it is watched already; a
    // folder that now stands at its path in place of the watched one is watched anew. New: what changed
    // before is not known.
    State ensure(const QByteArray& folder)
    {
        struct stat now {};
        if (::stat(folder.constData(), &now) != 0 || !S_ISDIR(now.st_mode)) {
            close();
            return State::None;
        }
        if (m_fd >= 0 && now.st_dev == m_device && now.st_ino == m_inode)
            return State::Watching;
        close();
        struct statfs system {};
        if (::statfs(folder.constData(), &system) != 0 || !changesNotifiedHere(long(system.f_type)))
            return State::None;
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0)
            return State::None;
        if (::inotify_add_watch(m_fd, folder.constData(), kWatchedEvents) < 0) {
            close();
            return State::None;
        }
        m_device = now.st_dev;
        m_inode = now.st_ino;
        return State::New;
    }
    // Adds the names of the entries that changed since the last call; false when a change may have gone
    // untold (more of them than the queue holds, or the folder itself went).
    bool take(QSet<QByteArray>& names)
    {
        alignas(inotify_event) char buffer[16384];
        bool complete = true;
        while (m_fd >= 0) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length < 0 && errno == EINTR)
                continue;
            if (length <= 0) {
                if (length < 0 && errno != EAGAIN) {
                    close();
                    complete = false;
                }
                break;
            }
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_Q_OVERFLOW)
                    complete = false;
                if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                    complete = false;
                    m_gone = true;
                }
                if (event->len > 0)
                    names.insert(QByteArray(event->name));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        if (m_gone)
            close();
        return complete;
    }
    bool active() const { return m_fd >= 0; }

private:
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_gone = false;
    }

    int m_fd = -1;
    bool m_gone = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

// The names taken in the "Replaced/" folder for the names numbered last, as replacedName takes them: those of a name's
// copies read from the folder at its first numbering, and then kept up to date by the folder's notifications, so that
// a name posted again and again is numbered without reading every name of the folder each time. Where the folder's
// file system does not notify, or a change may have gone untold, the folder is read again.
class FolderMonitor::ReplacedNames {
public:
    ReplacedName next(const QString& folder, const QString& name)
    {
        const Watch::State state = m_watch.ensure(QFile::encodeName(folder));
        if (state == Watch::State::None) {
            m_names.clear();
            return replacedName(folder, name);
        }
        QSet<QByteArray> changed;
        // Taken whatever happens: a new watch's changes before it are not known, and the names are read again.
        const bool told = m_watch.take(changed);
        if (state == Watch::State::New || !told || folder != m_folder) {
            m_names.clear();
            m_folder = folder;
        } else {
            for (const QByteArray& entry : std::as_const(changed))
                update(QFile::decodeName(entry));
        }
        QString base, extension;
        int own = 0;
        ZSplitNumberedName(name, base, extension, own);
        if (own == 0)
            own = 1;
        Copies* copies = nullptr;
        for (int k = own + 1; k <= 1000;) {
            const std::optional<Numbered> numbered = numberedOf(ZEifLoadedCopyName(name, k).toUpper());
            // A name whose copies' names do not read back as its numbered copies is looked for among every name.
            if (!numbered || numbered->number != k || (copies && numbered->key != copies->key))
                return replacedName(folder, name);
            if (!copies) {
                copies = &copiesOf(numbered->key);
                const int from = copies->searchedFrom;
                copies->searchedFrom = k;
                // The numbers from where the last search started below the one it found were all taken then, and none
                // has been freed since.
                if (from > 0 && from <= k && copies->found > k) {
                    k = copies->found;
                    continue;
                }
            }
            if (!copies->takes(k)) {
                copies->found = k;
                return {ZEifLoadedCopyName(name, k), k};
            }
            ++k;
        }
        return {QString(), own};
    }

private:
    // A name in upper case as a numbered copy's: its name without the number (the key), and the number.
    struct Numbered {
        QString key;
        int number = 0;
    };
    static std::optional<Numbered> numberedOf(const QString& upper)
    {
        QString base, extension;
        int number = 0;
        if (!ZSplitNumberedName(upper, base, extension, number) || ZNumberedName(base, extension, number) != upper)
            return std::nullopt;
        // No name holds a "/".
        return Numbered{base + QLatin1Char('/') + extension, number};
    }
    // The numbers taken by the folder's entries that are copies of one name, in order.
    struct Copies {
        QString key;
        std::vector<int> numbers;
        int searchedFrom = 0;  // where the last search started, and the number it found
        int found = 0;
        // The key's name without its extension: the beginning of each of its copies' names in upper case.
        QStringView prefix() const { return QStringView(key).left(key.indexOf(QLatin1Char('/'))); }
        bool takes(int number) const { return std::binary_search(numbers.begin(), numbers.end(), number); }
        void take(int number)
        {
            const auto at = std::lower_bound(numbers.begin(), numbers.end(), number);
            if (at == numbers.end() || *at != number)
                numbers.insert(at, number);
        }
    };
    Copies& copiesOf(const QString& key)
    {
        const auto known = std::find_if(m_names.begin(), m_names.end(), [&](const Copies& c) { return c.key == key; });
        if (known != m_names.end()) {
            std::rotate(m_names.begin(), known, known + 1);
            return m_names.front();
        }
        Copies copies;
        copies.key = key;
        const QStringView prefix = copies.prefix();
        for (const QString& entry : QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QString upper = entry.toUpper();
            if (!upper.startsWith(prefix))
                continue;
            if (const std::optional<Numbered> numbered = numberedOf(upper); numbered && numbered->key == key)
                copies.take(numbered->number);
        }
        if (m_names.size() >= kNamesKept)
            m_names.pop_back();
        m_names.insert(m_names.begin(), std::move(copies));
        return m_names.front();
    }
    // The entry as a listing of the folder finds it now, where it is a copy of a name kept.
    void update(const QString& entry)
    {
        const QString upper = entry.toUpper();
        // Most entries are copies of names not kept: they are passed over by their names' beginnings.
        if (std::none_of(m_names.begin(), m_names.end(), [&](const Copies& c) { return upper.startsWith(c.prefix()); }))
            return;
        const std::optional<Numbered> numbered = numberedOf(upper);
        if (!numbered)
            return;
        const auto copies = std::find_if(m_names.begin(), m_names.end(), [&](const Copies& c) { return c.key == numbered->key; });
        if (copies == m_names.end())
            return;
        const QFileInfo info(QDir(m_folder).filePath(entry));
        if (info.isFile() || info.isDir()) {
            copies->take(numbered->number);
            return;
        }
        // An entry gone: its number may still be taken by another (named in another case), so the name's copies are
        // read again at its next numbering. The operator seldom takes a copy out.
        m_names.erase(copies);
    }

    static constexpr std::size_t kNamesKept = 32;
    Watch m_watch;
    QString m_folder;
    std::vector<Copies> m_names;  // the names numbered last first
};

// What a poll looked at: the whole folder, or the files it was told of, those it looks at every time and the
// settled files whose turn it is.
struct FolderMonitor::Look {
    std::vector<ListedFile> files;
    bool whole = true;
    QSet<QByteArray> looked;  // not whole: the names looked at, as their bytes
    bool named = false;       // not whole: the folder's names were read whole all the same
};

QString storedFileName(const QString& name, const QString& charset)
{
    return storableFileName(name, charset);
}

QString loadedFileKey(const QString& stamp, qint64 size, const QString& storedName)
{
    return stamp + BAR + QString::number(size) + BAR + storedName;
}

QString utcStamp(qint64 modifiedMs) { return stampText(QDateTime::fromMSecsSinceEpoch(modifiedMs, QTimeZone::utc())); }

QString localStamp(qint64 modifiedMs) { return stampText(QDateTime::fromMSecsSinceEpoch(modifiedMs)); }

bool isResultFileName(const QString& name, int mode, bool prefixFilter, const QString& prefix)
{
    return isResultName(name, ZEifFileExtension(mode, eifResults), prefixFilter, prefix);
}

ReplacedName replacedName(const QString& replacedFolder, const QString& name)
{
    QString base, extension;
    int own = 0;
    ZSplitNumberedName(name, base, extension, own);
    if (own == 0)
        own = 1;
    // Names are taken without regard to case, as the loaded names are compared.
    QSet<QString> taken;
    for (const QString& entry : QDir(replacedFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        taken.insert(entry.toUpper());
    for (int k = own + 1; k <= 1000; ++k) {
        // The same routine names the copy here and finds it for View, Print and Photo.
        const QString candidate = ZEifLoadedCopyName(name, k);
        if (!taken.contains(candidate.toUpper()))
            return {candidate, k};
    }
    return {QString(), own};
}

QStringList appendDuration(QStringList memo, qint64 milliseconds)
{
    while (memo.size() > 8)
        memo.removeFirst();
    memo << QString::number(milliseconds);
    return memo;
}

LoadResult loadRaceFile(const QString& path, const StoredFileKey& key, int copyNo, bool prefixFilter,
                        const QString& prefix, StoreReads& reads)
{
    LoadResult result;
    ZEifCheckFirstLine(path);
    if (!QFileInfo(path).isFile()) {
        ZError(319786, str("File does not exist:") + CR + path);
        result.failure = str("The copy is missing: ") + path;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = str("The copy cannot be opened for reading: ") + file.errorString();
        return result;
    }
    // One byte beyond the limit is enough to know that the file is too large; the buffer is the file's size.
    return loadRaceBytes(file.read(qMin(file.size(), kMaxResultFileBytes) + 1), key, copyNo, prefixFilter, prefix, reads);
}

namespace {

// A result file as its store takes it: its lines and the race row its key and lines give, but for its copy number.
struct ReadFile {
    RaceFile race;
    TEifRaceRow row;
};

// The file of the key read from its bytes as the meeting's timing system writes them.
ReadFile readFile(const QByteArray& bytes, const StoredFileKey& key, bool prefixFilter, const QString& prefix)
{
    ZEifCheckModeOnce();
    showReaderOnProgrammerPc(cm.ELEC_TIME_MODE);
    ReadFile read;
    // The file's report is said with what its store has to say, once it is stored.
    read.race = readRaceFile(bytes, cm.ELEC_TIME_MODE, key.name, prefixFilter, prefix, false);
    TEifRaceRow& row = read.row;
    row.fileName = key.name;
    row.fileDateTime = key.stamp;
    row.localDateTime = key.localStamp;
    row.fileSize = key.size;
    row.occurrence = key.occurrence;
    row.fileInfo = read.race.fileInfo;
    row.cSeq = read.race.seqHeat.sequence;
    row.cHeat = read.race.seqHeat.heat;
    row.nameRound = fileNameRound(key.name, prefixFilter, prefix, cm.ELEC_TIME_MODE);
    row.unlinked = !read.race.unreadLines.isEmpty();
    return read;
}

// Stores the file read with the copy number.
LoadResult storeFile(ReadFile read, int copyNo, StoreReads& reads)
{
    LoadResult result;
    const RaceFile& race = read.race;
    if (!race.refused.isEmpty()) {
        result.failure = race.refused;
        return result;
    }
    TEifRaceRow& row = read.row;
    row.copyNo = copyNo;
    const TEifStoreResult stored = storeRace(row, race.ranks, reads, true);
    result.raceNo = stored.raceNo;
    result.alreadyStored = stored.alreadyStored;
    result.busy = stored.busy;
    result.copyNo = stored.copyNo;
    result.note = race.report;
    if (!stored.note.isEmpty())
        result.note += (result.note.isEmpty() ? QString() : QString(CR)) + stored.note;
    result.commitUnknown = stored.commitUnknown;
    result.unknownRaceNo = stored.unknownRaceNo;
    if (race.seqHeat.sequence > 0)
        result.heat = ZSeqHeatText(race.seqHeat.sequence, race.seqHeat.heat);
    if (stored.raceNo == 0)
        result.failure = str("The database did not take it:") + CR + stored.failure;
    return result;
}

}  // namespace

LoadResult loadRaceBytes(const QByteArray& bytes, const StoredFileKey& key, int copyNo, bool prefixFilter,
                         const QString& prefix, StoreReads& reads)
{
    return storeFile(readFile(bytes, key, prefixFilter, prefix), copyNo, reads);
}

FolderMonitor::FolderMonitor(MonitorFolders folders, Clock clock)
    : m_digests(std::make_unique<CopyDigests>()), m_folders(std::move(folders)), m_clock(std::move(clock)),
      m_watch(std::make_unique<Watch>()), m_replacedNames(std::make_unique<ReplacedNames>())
{
    if (!m_clock) {
        // Started here, on the thread that makes the monitor, and the monitor's own.
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
}

FolderMonitor::~FolderMonitor() = default;

bool FolderMonitor::lock(QString& reason)
{
    m_claim.check("FolderMonitor::lock");
    if (m_lock && m_lock->isLocked())
        return true;
    if (m_folders.meetingFolder.isEmpty()) {
        reason = str("The meeting has no folder for its monitor.");
        return false;
    }
    m_lock = std::make_unique<QLockFile>(m_folders.meetingFolder + str("monitor.lock"));
    // A lock is stale only when the monitor that holds it is gone, however long it has run.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_settlePending = true;
        return true;
    }
    qint64 pid = 0;
    QString host, application;
    m_lock->getLockInfo(&pid, &host, &application);
    reason = str("Another monitor watches this meeting's files already (process ") + QString::number(pid)
             + str(" on ") + host + str(").") + CR + str("Only one monitor may load them, so this one stays off.");
    m_lock.reset();
    return false;
}

void FolderMonitor::unlock()
{
    m_claim.check("FolderMonitor::unlock");
    m_lock.reset();
}

bool FolderMonitor::isLocked() const
{
    m_claim.check("FolderMonitor::isLocked");
    return m_lock && m_lock->isLocked();
}

void FolderMonitor::loadKnownKeys()
{
    m_claim.check("FolderMonitor::loadKnownKeys");
    m_known.clear();
    m_settled.clear();
    m_listWhole = true;
    m_nameCharset = fileNameCharset();
    ZQuery query = ZQryViewCreate(str("select FILE_NAME,FILE_DATE_TIME,FILE_SIZE from EIF_RACE where MEETINGNO=:MEETINGNO"),
                                  false, false);
    query->setParams({{str("MEETINGNO"), cm.nMeetNo}});
    m_keysLoaded = ZQryOpen(*query, true);
    if (m_keysLoaded) {
        for (query->first(); !query->eof(); query->next())
            ++m_known[loadedFileKey(query->asString(str("FILE_DATE_TIME")), query->asString(str("FILE_SIZE")).toLongLong(),
                                    query->asString(str("FILE_NAME")))
                          .toUpper()];
    }
    ZQryFree(query);
}

int FolderMonitor::knownCount() const
{
    m_claim.check("FolderMonitor::knownCount");
    int known = 0;
    for (const int races : m_known)
        known += races;
    return known;
}

int FolderMonitor::storedCopies(const StoredFileKey& key) const
{
    const QString utc = loadedFileKey(key.stamp, key.size, key.name).toUpper();
    const QString local = loadedFileKey(key.localStamp, key.size, key.name).toUpper();
    return m_known.value(utc) + (local != utc ? m_known.value(local) : 0);
}

void FolderMonitor::setPrefixFilter(bool on, const QString& prefix)
{
    m_claim.check("FolderMonitor::setPrefixFilter");
    m_prefixFilter = on;
    m_prefix = on ? prefix : QString();
    m_settled.clear();
    m_listWhole = true;
}

void FolderMonitor::setAutoPrint(bool on, Printer printer)
{
    m_claim.check("FolderMonitor::setAutoPrint");
    m_autoPrint = on;
    m_printer = std::move(printer);
}

FolderMonitor::Printer FolderMonitor::exchangePrinter(Printer printer)
{
    m_claim.check("FolderMonitor::exchangePrinter");
    return std::exchange(m_printer, std::move(printer));
}

bool FolderMonitor::notified() const
{
    m_claim.check("FolderMonitor::notified");
    return m_watch->active();
}

FolderMonitor::Look FolderMonitor::lookAtFolder(const QString& ownExtension)
{
    Look look;
    const Watch::State watch = m_watch->ensure(QFile::encodeName(m_folders.importFolder));
    QSet<QByteArray> changed;
    // Taken before a whole listing too: what changes after it is told at the next poll.
    const bool complete = watch == Watch::State::Watching && m_watch->take(changed);
    if (ownExtension != m_listedExtension)
        m_settled.clear();
    if (!complete || m_listWhole || ownExtension != m_listedExtension) {
        look.files = listFiles(m_folders.importFolder);
        m_listWhole = false;
        m_listedAt = m_clock();
        m_listedExtension = ownExtension;
        m_links.clear();
        for (const ListedFile& file : look.files)
            if (file.maybeLink)
                m_links.insert(file.bytes);
        return look;
    }
    // Files still waiting are looked at until they stay as they are; a link's target changes untold.
    for (const Seen& seen : std::as_const(m_pending))
        changed.insert(seen.bytes);
    changed.unite(m_links);
    takeRecheck(changed);
    look.whole = false;
    if (m_clock() - m_listedAt >= kWholeListingMs) {
        lookAtNames(ownExtension, changed);
        look.named = true;
        m_listedAt = m_clock();
    }
    look.files = statFiles(m_folders.importFolder, changed);
    // A link made or replaced since the whole listing is looked at from now on.
    for (const QByteArray& name : std::as_const(changed))
        m_links.remove(name);
    for (const ListedFile& file : look.files)
        if (file.maybeLink)
            m_links.insert(file.bytes);
    look.looked = std::move(changed);
    return look;
}

void FolderMonitor::lookAtNames(const QString& ownExtension, QSet<QByteArray>& names)
{
    // A settled file found under its name is taken as it was: the turn of the checks reads its size and time.
    // Names not settled that may be result files, entries that may be links, and settled files not found
    // (gone, or the folder could not be read) are looked at.
    if (DIR* dir = ::opendir(QFile::encodeName(m_folders.importFolder).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
                continue;
            const QByteArray name = QByteArray::fromRawData(entry->d_name, qsizetype(std::strlen(entry->d_name)));
            // Most entries are settled files: one lookup each.
            if (entry->d_type == DT_REG) {
                const auto settled = m_settled.find(name);
                if (settled != m_settled.end()) {
                    settled->pollNo = m_pollNo;
                    continue;
                }
            }
            if (names.contains(name))
                continue;
            if (entry->d_type == DT_REG && !isLookedAtName(QFile::decodeName(name), ownExtension, m_prefixFilter, m_prefix))
                continue;
            names.insert(QByteArray(name.constData(), name.size()));
        }
        ::closedir(dir);
    }
    for (auto settled = m_settled.cbegin(); settled != m_settled.cend(); ++settled)
        if (settled->pollNo != m_pollNo)
            names.insert(settled.key());
}

void FolderMonitor::takeRecheck(QSet<QByteArray>& names)
{
    // Enough of them at each poll that every settled file comes again within kRecheckPolls polls; names
    // settled no longer leave the turn.
    const qsizetype batch =
        std::max<qsizetype>(kRecheckLeast, (m_settled.size() + kRecheckPolls - 1) / kRecheckPolls);
    qsizetype taken = 0;
    for (size_t left = m_rotation.size(); left > 0 && taken < batch; --left) {
        QByteArray name = std::move(m_rotation.front());
        m_rotation.pop_front();
        if (!m_settled.contains(name)) {
            m_rotating.remove(name);
            continue;
        }
        names.insert(name);
        m_rotation.push_back(std::move(name));
        ++taken;
    }
}

void FolderMonitor::rotateSettled(const std::vector<ListedFile>& fresh)
{
    for (const ListedFile& file : fresh) {
        if (m_settled.contains(file.bytes) && !m_rotating.contains(file.bytes)) {
            m_rotating.insert(file.bytes);
            m_rotation.push_back(file.bytes);
        }
    }
}

FolderMonitor::Tick FolderMonitor::tick()
{
    m_claim.check("FolderMonitor::tick");
    const qint64 start = m_clock();
    Tick tick;
    tick.report = poll();
    tick.duration = m_clock() - start;
    return tick;
}

bool FolderMonitor::resumeAfterLoss()
{
    if (!m_lost && !ZDbsConnectionLost())
        return true;
    m_lost = true;
    if (!ZDbsEnsureConnected())
        return false;
    m_lost = false;
    // The time without the database is no other PC's hold: a heat held before counts its wait from now on.
    for (Held& held : m_held) {
        held.progressAt = m_clock();
        held.sinceReconnect = true;
    }
    // A file whose store reached the database just before the loss is known now, and not stored again;
    // its copy gets its name, and a copy whose store did not arrive is removed.
    loadKnownKeys();
    m_settlePending = true;
    settleUnknownStores();
    return true;
}

void FolderMonitor::settleUnknownStores()
{
    std::vector<UnknownStore> unsettled;
    for (const UnknownStore& store : m_unknownStores) {
        const QString found = ZSqlXlatS(str("select count(*) as NRECS from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                                        str("NRECS"), {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), store.raceNo}});
        if (found.isEmpty()) {
            unsettled.push_back(store);
            continue;
        }
        if (found.toInt() > 0) {
            ZWarning(str("The result file \"") + store.name
                     + str("\" was stored, as the database showed after connecting again."));
        } else if (storedCopies(store.key) >= store.key.occurrence) {
            tellStoredAgain(store.name);  // another PC stored it meanwhile
        } else {
            // Said once it is stored: its next store may give way to another PC, or fail.
            m_storeAgain.insert(loadedFileKey(store.key.stamp, store.key.size, store.key.name).toUpper(), store.name);
        }
    }
    m_unknownStores = std::move(unsettled);
}

void FolderMonitor::tellStoredAgain(const QString& name)
{
    ZWarning(str("The result file \"") + name
             + str("\" was not stored, as the database showed after connecting again: it is stored now."));
}

void FolderMonitor::tellWaitOnce(int raceNo)
{
    const QString key = waitReportKey(m_folders.meetingFolder, raceNo);
    if (reportedFiles().contains(key))
        return;
    // Worked out again as its store chose it, over the copies stored before it as they are now.
    CopyTarget target;
    try {
        target = storedCopyTarget(raceNo, m_digests.get());
    } catch (const fb::Error& error) {
        // A lost connection is said as such, and the race is looked at again after it; anything else is said once.
        if (!ZDbsConnectionLost())
            failOnce(key, str("Why a copy of a result file waits for a link by hand could not be worked out:") + CR
                              + error.message());
        return;
    }
    if (reportedFiles().first(key) && target.programNo <= 0 && target.joinedRace <= 0 && !target.note.isEmpty())
        ZWarning(target.note);
}

void FolderMonitor::noteHeld(const QString& heat, const QString& file)
{
    const QString key = heat.isEmpty() ? file : heat;
    Held& held = m_held[key];
    if (held.pollNo == 0)
        held.progressAt = m_clock();
    // The files named are those held now: a file of the heat stored since waits no more.
    if (held.pollNo != m_pollNo)
        held.files.clear();
    held.pollNo = m_pollNo;
    if (!held.files.contains(file))
        held.files << file;
}

void FolderMonitor::noteProgress(const QString& heat, const QString& file)
{
    // Another PC that stores a heat's files one after another holds the heat at every poll, and is busy, not
    // silent: the wait is counted from the heat's last stored file.
    const auto held = m_held.find(heat.isEmpty() ? file : heat);
    if (held != m_held.end()) {
        held->progressAt = m_clock();
        held->sinceReconnect = false;
    }
}

void FolderMonitor::tellHeld(PollReport& report)
{
    for (auto held = m_held.begin(); held != m_held.end();) {
        // A heat no longer held this poll is stored, linked or gone from the folder; one whose file the timing system
        // saved again waits for that file's change to end, and is held still.
        const bool arriving = std::any_of(held->files.cbegin(), held->files.cend(),
                                          [this](const QString& file) { return m_arriving.contains(file); });
        if (held->pollNo != m_pollNo && !arriving) {
            held = m_held.erase(held);
            continue;
        }
        const qint64 waited = m_clock() - held->progressAt;
        if (!held->told && waited >= kHeldTellMs) {
            held->told = true;
            QStringList files;
            for (const QString& file : std::as_const(held->files))
                files << QLatin1Char('"') + file + QLatin1Char('"');
            const bool named = held->files.size() == 1 && held->files.front() == held.key();
            ZWarning((named ? str("The result file \"") + held.key() + str("\" has")
                            : str("The result files of heat ") + held.key() + str(" have"))
                     + str(" waited ") + QString::number(waited / 1000) + str(" seconds")
                     + (held->sinceReconnect ? str(" since the connection came back") : QString())
                     + str(" for another PC or connection of the meeting: it holds an unfinished change of")
                     + str(" this heat's files in the database and has not let go of it for that long. Its network may")
                     + str(" have gone silent: a PC whose network went silent holds the change until the database")
                     + str(" server drops its connection.") + CR + str("Waiting: ") + files.join(str(", ")) + CR
                     + str("They are stored and linked as soon as it is released; nothing is lost meanwhile."));
        }
        if (held->told)
            report.heldHeats << held.key();
        ++held;
    }
}

void FolderMonitor::failOnce(const QString& reportKey, const QString& text)
{
    if (reportedFiles().first(reportKey))
        ZWarning(text);
}

bool FolderMonitor::settleInterruptedCopies()
{
    struct Interrupted {
        QString folder;
        QString name;  // the copy's own name
        int copyNo = 0;
    };
    std::vector<Interrupted> found;
    for (const QString& folder : {m_folders.copyFolder, m_folders.replacedFolder}) {
        if (folder.isEmpty())
            continue;
        const bool replaced = folder == m_folders.replacedFolder;
        for (const QString& entry : QDir(folder).entryList({QLatin1Char('*') + kLoadingSuffix}, QDir::Files | QDir::Hidden)) {
            Interrupted copy{folder, entry.chopped(kLoadingSuffix.size()), 0};
            if (replaced) {
                QString base, extension;
                ZSplitNumberedName(copy.name, base, extension, copy.copyNo);
            }
            found.push_back(copy);
        }
    }
    if (found.empty())
        return true;
    // The copy's own name follows from a stored race's name and copy number.
    QSet<QString> stored;
    ZQuery query = ZQryViewCreate(str("select FILE_NAME, C_OVERWRITTEN from EIF_RACE where MEETINGNO=:MEETINGNO"),
                                  false, false);
    query->setParams({{str("MEETINGNO"), cm.nMeetNo}});
    const bool read = ZQryOpen(*query, true);
    if (read) {
        for (query->first(); !query->eof(); query->next()) {
            const int copyNo = query->isNull(str("C_OVERWRITTEN")) ? 0 : query->asInt(str("C_OVERWRITTEN"));
            stored.insert(QString::number(std::max(copyNo, 0)) + BAR
                          + ZEifLoadedCopyName(query->asString(str("FILE_NAME")), copyNo).toUpper());
        }
    }
    ZQryFree(query);
    if (!read)
        return false;  // without the stored races nothing is decided; the next poll tries again
    for (const Interrupted& copy : found) {
        const QString loading = copy.folder + copy.name + kLoadingSuffix;
        if (stored.contains(QString::number(copy.copyNo) + BAR + copy.name.toUpper()))
            renameOver(loading, copy.folder + copy.name);
        else
            QFile::remove(loading);
    }
    return true;
}

int FolderMonitor::linkWaitingRaces(bool onlyLongWaiting)
{
    m_claim.check("FolderMonitor::linkWaitingRaces");
    // A race waits for its link from its store on, and its store took its key number before it committed.
    // At the start and every kWholeWaitLookMs the meeting's races are looked at whole. Between, a poll
    // reads through the key's own index only the races numbered since a look at least kWholeListingMs ago
    // (a number read then was taken before it, so a later store has a higher one) and those found waiting.
    // So a store that took its number longer ago and commits only now is linked after the next whole look.
    // Stores link in their own commit: races wait only where a run of another kind stored them.
    // The same looks find the races their stores left waiting for the operator (linked to no row, their link columns
    // written), with the races another PC stored that this poll found: why each waits is said once on this PC.
    const qint64 now = m_clock();
    const bool whole = !onlyLongWaiting || m_waitFrom == 0
                       || (now - m_waitLookedAt >= kWholeWaitLookMs && !m_wholeWaitLookDeferred);
    // Between whole looks a poll looks only when this program wrote since the last look (a store, a link, an
    // operator's change) or races were found waiting; what other programs store waits for the next whole look.
    // The count is read before the look, so that a write committed meanwhile brings the next poll to look.
    const quint64 writes = fb::writeCommits();
    if (!whole && m_waitingRaces.isEmpty() && m_foundStored.isEmpty() && writes == m_writesLooked)
        return 0;
    int highest = 0;  // the highest key number known taken by now
    if (whole) {
        try {
            highest = ZNextNo();
        } catch (const fb::Error&) {
            return 0;  // no connection: the next poll looks again
        }
    }
    int from = m_waitFrom;
    for (const int raceNo : std::as_const(m_waitingRaces))
        from = std::min(from, raceNo);
    for (const int raceNo : std::as_const(m_foundStored))
        from = std::min(from, raceNo);
    std::vector<int> waiting;
    std::vector<int> leftWaiting;  // by their stores, for the operator
    // The whole look reads every race of the meeting (no index finds the waiting ones): read in the order of their
    // numbers, the engine would walk the key's index as well, race by race. The few it finds are put in order below.
    ZQuery query = ZQryViewCreate(
        whole ? str("select RACENO, C_RUN_IN_LANES, OLDNO from EIF_RACE where MEETINGNO=:MEETINGNO") + CR
                    + str("   and STATUS=0 and PROGRAM_PROGNO=0 and (C_SEQ>0 or C_RUN_IN_LANES is not null)")
              : str("select RACENO, MEETINGNO, STATUS, PROGRAM_PROGNO, C_SEQ, C_RUN_IN_LANES, OLDNO from EIF_RACE")
                    + str(" where RACENO>=:FROMNO order by RACENO"),
        false, false);
    query->setParams(whole ? fb::Params{{str("MEETINGNO"), cm.nMeetNo}} : fb::Params{{str("FROMNO"), from}});
    const bool read = ZQryOpen(*query, true);
    if (read) {
        for (const std::vector<QVariant>& row : query->rows().rows()) {
            const int raceNo = row.at(0).toInt();
            if (!whole) {
                highest = std::max(highest, raceNo);
                // MEETINGNO, STATUS, PROGRAM_PROGNO, C_SEQ and C_RUN_IN_LANES as the whole look asks them.
                const auto is = [&row](int at, int value) { return !row.at(at).isNull() && row.at(at).toInt() == value; };
                if (!is(1, cm.nMeetNo) || !is(2, 0) || !is(3, 0))
                    continue;
                if (!row.at(5).isNull()) {
                    if (neverLinked(row.at(6)))
                        leftWaiting.push_back(raceNo);
                }
                else if (!row.at(4).isNull() && row.at(4).toInt() > 0)
                    waiting.push_back(raceNo);
                continue;
            }
            if (row.at(1).isNull())
                waiting.push_back(raceNo);
            else if (neverLinked(row.at(2)))
                leftWaiting.push_back(raceNo);
        }
    }
    ZQryFree(query);
    if (!read)
        return 0;
    // Each is linked or told after those stored before it.
    std::sort(waiting.begin(), waiting.end());
    std::sort(leftWaiting.begin(), leftWaiting.end());
    m_writesLooked = writes;
    if (whole) {
        m_waitLookedAt = now;
        if (m_waitFrom == 0)
            m_waitFrom = highest;
    }
    if (highest > 0)
        m_numberSamples.emplace_back(now, highest);
    while (!m_numberSamples.empty() && now - m_numberSamples.front().first >= kWholeListingMs) {
        m_waitFrom = std::max(m_waitFrom, m_numberSamples.front().second);
        m_numberSamples.pop_front();
    }
    QSet<int> seen;
    int linked = 0;
    for (const int raceNo : waiting) {
        seen.insert(raceNo);
        if (!onlyLongWaiting || m_waitingRaces.contains(raceNo))
            linked += autoMatch(raceNo) == Linked::Yes ? 1 : 0;
    }
    m_waitingRaces = std::move(seen);
    m_foundStored.clear();
    for (const int raceNo : leftWaiting)
        tellWaitOnce(raceNo);
    return linked;
}

bool FolderMonitor::readyToPoll(PollReport& report)
{
    const int mode = cm.ELEC_TIME_MODE;
    if (!ZEifModeAvailable(mode)) {
        if (!m_modeReported)
            ZError(472309, str("Invalid mode"));
        m_modeReported = true;
        return false;
    }
    m_modeReported = false;
    // Only the monitor that holds the meeting's lock loads, so no file is stored twice from this PC.
    QString reason;
    if (!lock(reason)) {
        report.locked = false;
        return false;
    }
    if (!resumeAfterLoss()) {
        report.paused = true;
        return false;
    }
    // Without the keys of the stored files nothing is decided; the next poll reads them again.
    if (!m_keysLoaded)
        loadKnownKeys();
    if (!m_keysLoaded) {
        report.paused = ZDbsConnectionLost();
        return false;
    }
    if (m_settlePending && settleInterruptedCopies())
        m_settlePending = false;
    return true;
}

std::vector<FolderMonitor::ListedFile> FolderMonitor::freshFiles(Look& look, const QString& ownExtension)
{
    std::vector<ListedFile> fresh;
    for (ListedFile& file : look.files) {
        // A settled file passed the name test under the extension and prefix it was settled under (a change
        // of either forgets the settled files).
        const auto settledAt = m_settled.find(file.bytes);
        if (settledAt != m_settled.end() && settledAt->size == file.size && settledAt->modified == file.modified) {
            settledAt->pollNo = m_pollNo;
            continue;
        }
        if (file.name.isNull())
            file.name = QFile::decodeName(file.bytes);
        if (!isLookedAtName(file.name, ownExtension, m_prefixFilter, m_prefix))
            continue;
        fresh.push_back(std::move(file));
    }
    // Files posted together load in a foreseeable order, which also tells files of one key apart.
    std::sort(fresh.begin(), fresh.end(), [](const ListedFile& a, const ListedFile& b) {
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.bytes < b.bytes;
    });
    return fresh;
}

QHash<QString, int> FolderMonitor::settledKnownKeys(const Look& look) const
{
    // A settled file is in the folder as it was when the poll found it so, or, not looked at, was told of
    // no change.
    QHash<QString, int> known;
    for (auto settled = m_settled.constBegin(); settled != m_settled.constEnd(); ++settled)
        if (settled->known && (settled->pollNo == m_pollNo || (!look.whole && !look.looked.contains(settled.key()))))
            ++known[settled->key];
    return known;
}

void FolderMonitor::forgetGone(const Look& look)
{
    if (look.whole) {
        for (auto it = m_settled.begin(); it != m_settled.end();)
            it = it->pollNo == m_pollNo ? std::next(it) : m_settled.erase(it);
        return;
    }
    for (const QByteArray& name : std::as_const(look.looked)) {
        const auto settled = m_settled.find(name);
        if (settled != m_settled.end() && settled->pollNo != m_pollNo)
            m_settled.erase(settled);
    }
}

PollReport FolderMonitor::poll()
{
    m_claim.check("FolderMonitor::poll");
    PollReport report;
    bool worked = false;
    {
        // A file runs a few dozen statements, a burst the same ones for each of its files, and files of a meeting
        // come one after another: the statements are prepared once and kept from poll to poll while there is
        // work. One that meets a table changed since is prepared anew (fb::StatementReuse).
        std::optional<fb::StatementReuse> reuse;
        if (TdmdCoreDbs* module = dmdCoreDbs()) {
            if (!m_prepared)
                m_prepared = std::make_unique<fb::KeptStatements>(module->dbsCore);
            reuse.emplace(module->dbsCore, *m_prepared);
        }
        if (readyToPoll(report))
            worked = lookAndStore(report);
    }
    // They hold the engine's locks on what they use, which another program's change of a table or an index meets:
    // once the monitor has had no work for a while, they go.
    const qint64 now = m_clock();
    if (worked)
        m_workedAt = now;
    if (!m_workedAt || now - *m_workedAt >= kKeepPreparedMs)
        releasePrepared();
    report.folderUnreadable = m_folderUnreadable;
    return report;
}

void FolderMonitor::releasePrepared()
{
    m_claim.check("FolderMonitor::releasePrepared");
    // Only those of this thread's own connection: another thread's connection is that thread's to use.
    const TdmdCoreDbs* module = dmdCoreDbs();
    if (m_prepared && module && m_prepared->keptFor(module->dbsCore))
        m_prepared.reset();
}

bool FolderMonitor::folderReadable()
{
    const QString& folder = m_folders.importFolder;
    QString reason;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData()))
        ::closedir(dir);
    else
        reason = QString::fromLocal8Bit(std::strerror(errno));
    if (!reason.isEmpty()) {
        if (!m_folderUnreadable)
            ZWarning(str("The import folder cannot be read:") + CR + folder + CR + reason + CR
                     + str("No file is loaded until it can be read again; the monitor looks for it at every tick."));
        m_folderUnreadable = true;
        return false;
    }
    if (m_folderUnreadable) {
        ZInfo(str("The import folder can be read again:") + CR + folder + CR
              + str("The files posted in it are loaded as before."));
        // What it holds now is looked at whole.
        m_listWhole = true;
    }
    m_folderUnreadable = false;
    return true;
}

bool FolderMonitor::lookAndStore(PollReport& report)
{
    // Known and refused files that stay as they were cost one lookup; only the others are looked at.
    ++m_pollNo;
    m_arriving.clear();
    // A folder that cannot be read is no folder without files: nothing is looked at, and nothing forgotten.
    if (!folderReadable())
        return false;
    const QString ownExtension = ZEifFileExtension(cm.ELEC_TIME_MODE, eifResults);
    Look look = lookAtFolder(ownExtension);
    const std::vector<ListedFile> fresh = freshFiles(look, ownExtension);
    if (!fresh.empty())
        storeFresh(fresh, settledKnownKeys(look), report);
    else
        m_pending.clear();
    forgetGone(look);
    rotateSettled(fresh);
    // A poll that listed the folder leaves the whole look for waiting races to the next one.
    m_wholeWaitLookDeferred = look.whole || look.named;
    linkWaitingRaces(true);
    m_wholeWaitLookDeferred = false;
    tellHeld(report);
    // Only a stored file is work. Giving way to another PC's held heat, a file still arriving and a race waiting
    // for its link may last as long as another PC holds its change (hours): the statements must not hold the
    // tables for that long.
    return report.loaded > 0;
}

void FolderMonitor::storeFresh(const std::vector<ListedFile>& fresh, const QHash<QString, int>& settledKnown,
                               PollReport& report)
{
    // Files found unchanged since the last poll are loaded now. A few look their names up one by one; for a
    // burst the stored names of the whole meeting are read once.
    const auto unchanged = std::count_if(fresh.begin(), fresh.end(), [this](const ListedFile& file) {
        const auto seen = m_pending.constFind(file.bytes);
        return seen != m_pending.constEnd() && seen->size == file.size && seen->modified == file.modified;
    });
    StoreReads reads(unchanged > 2);
    reads.keepDigests(m_digests.get());
    QHash<QByteArray, Seen> pending;
    QHash<QString, int> freshOfKey;
    bool backedOff = false;
    for (const ListedFile& file : fresh) {
        const QString& name = file.name;
        const QByteArray& bytes = file.bytes;
        StoredFileKey key{storedFileName(name, m_nameCharset), utcStamp(file.modified), localStamp(file.modified),
                          file.size, 1};
        const QString upper = loadedFileKey(key.stamp, key.size, key.name).toUpper();
        // The files of the folder known to be stored come first among those of their key.
        key.occurrence = settledKnown.value(upper) + ++freshOfKey[upper];
        Seen now{file.size, file.modified, m_pollNo, m_clock(), false, upper, file.bytes};
        if (m_refused.contains(refusedKey(bytes, key))) {
            m_settled.insert(bytes, now);
            continue;
        }
        const int stored = storedCopies(key);
        if (key.occurrence <= stored) {
            now.known = true;
            m_settled.insert(bytes, now);
            continue;
        }
        const auto seen = m_pending.constFind(bytes);
        if (seen == m_pending.constEnd() || seen->size != now.size || seen->modified != now.modified) {
            // Seen for the first time, or still growing: the timing system may be writing it.
            pending.insert(bytes, now);
            m_arriving.insert(name);
            ++report.waiting;
            continue;
        }
        now.since = seen->since;
        const QByteArray path = QFile::encodeName(m_folders.importFolder) + file.bytes;
        // Nothing more is stored over a lost connection; the file waits for it to come back. A file waits
        // too for the files of its key before it, so that each is stored as the copy its place gives it.
        if (m_lost || ZDbsConnectionLost() || key.occurrence > stored + 1) {
            m_lost = m_lost || ZDbsConnectionLost();
            pending.insert(bytes, now);
            ++report.waiting;
            continue;
        }
        // Two PCs whose polls run in step would give way to each other again at once: a file given way
        // waits a random moment first, so that one of them stores it and the other finds it stored.
        if (seen->gaveWay && !backedOff) {
            backedOff = true;
            QThread::msleep(QRandomGenerator::global()->bounded(kGiveWayBackOffMs));
        }
        const int refusedBefore = report.refused;
        const int givenWayBefore = report.givenWay;
        const int waitingBefore = report.waiting;
        const int before = report.loaded + report.refused + report.alreadyStored;
        loadStable(path, name, key, m_clock() - seen->since, reads, report);
        struct stat buffer {};
        if (report.loaded + report.refused + report.alreadyStored > before) {
            now.known = report.refused == refusedBefore;
            m_settled.insert(bytes, now);
        } else if (::stat(path.constData(), &buffer) == 0) {
            now.gaveWay = report.givenWay > givenWayBefore;
            pending.insert(bytes, now);
            if (report.waiting > waitingBefore)
                m_arriving.insert(name);
        }
    }
    // Files that left the folder are forgotten.
    m_pending = std::move(pending);
}

std::optional<QByteArray> FolderMonitor::readStable(const QByteArray& path, const QString& name,
                                                    const StoredFileKey& key, qint64 stableFor, PollReport& report)
{
    const QString upper = loadedFileKey(key.stamp, key.size, key.name).toUpper();
    // Opened by the name's bytes: a name that is no UTF-8 is read as well as any other.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            ++report.failed;
            failOnce(reportKey(m_folders.importFolder, name, upper),
                     str("The result file \"") + name + str("\" cannot be opened for reading: ")
                         + QString::fromLocal8Bit(std::strerror(errno)) + CR
                         + str("It stays in the import folder and is tried again."));
        }
        return std::nullopt;
    }
    QFile source;
    source.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    // One byte more than listed shows a file that is still growing.
    const QByteArray bytes = source.read(qMin(key.size, kMaxResultFileBytes) + 1);
    source.close();
    if (bytes.size() != qMin(key.size, kMaxResultFileBytes + 1)) {
        // Changed between the listing and the read: wait until it stays as it is.
        ++report.waiting;
        return std::nullopt;
    }
    // A last line without its line break may be a line the timing system is still writing: the file is
    // looked at once it is whole.
    if (!endsWithLineBreak(bytes) && stableFor < kUnterminatedWaitMs) {
        ++report.waiting;
        return std::nullopt;
    }
    // Bytes that are no text, a file of another timing system (by its name or its lines) or a text that the
    // timing system of the meeting does not write: said once, not stored.
    const int mode = cm.ELEC_TIME_MODE;
    const QString notText = notTextReason(bytes);
    QString notOfMode;
    if (notText.isEmpty())
        notOfMode = isResultFileName(name, mode, false, QString()) ? notModeFileReason(bytes, mode)
                                                                   : lynxFileReason(mode);
    if (!notText.isEmpty() || !notOfMode.isEmpty()) {
        ++report.refused;
        m_refused.insert(refusedKey(path.mid(path.lastIndexOf('/') + 1), key));
        if (!notText.isEmpty() && reportedFiles().first(reportKey(m_folders.importFolder, name, upper, bytes)))
            ZWarning(str("The file \"") + name + str("\" in the import folder is not a result file:") + CR + notText
                     + CR + str("It stays in the folder and is not loaded."));
        // Said again under another timing mode.
        if (!notOfMode.isEmpty()
            && reportedFiles().first(reportKey(m_folders.importFolder, name, upper, bytes) + BAR + QString::number(mode)))
            ZWarning(str("The file \"") + name + str("\" in the import folder is not a ") + ZEifModeCaption(mode)
                     + str(" result file:") + CR + notOfMode + CR + str("It stays in the folder and is not loaded. If the")
                     + str(" timing system wrote it, check the timing system chosen under \"Settings\"."));
        return std::nullopt;
    }
    return bytes;
}

std::optional<FolderMonitor::CopyPlace> FolderMonitor::copyPlace(const QString& name, const StoredFileKey& key,
                                                                const TEifRaceRow& row, StoreReads& reads, PollReport& report)
{
    const QString reported = reportKey(m_folders.importFolder, name, loadedFileKey(key.stamp, key.size, key.name).toUpper());
    CopyPlace place{m_folders.copyFolder, key.name, 0};
    // Without the answer the copy could overwrite an earlier file's copy. The row's store takes what was read for it.
    bool earlier = false;
    try {
        earlier = reads.anyNamed(row);
    } catch (const fb::Error& error) {
        if (ZDbsConnectionLost())
            return std::nullopt;  // said once as a lost connection; the file waits for it to come back
        ++report.failed;
        failOnce(reported, str("The result file \"") + name + str("\" could not be loaded:") + CR + error.message() + CR
                               + str("It stays in the import folder and is tried again."));
        return std::nullopt;
    }
    if (!earlier)
        return place;
    const ReplacedName replaced = m_replacedNames->next(m_folders.replacedFolder, key.name);
    if (replaced.name.isEmpty()) {
        ++report.failed;
        if (reportedFiles().first(reported))
            ZEifReplacedName(m_folders.replacedFolder, key.name);
        return std::nullopt;
    }
    return CopyPlace{m_folders.replacedFolder, replaced.name, replaced.copyNo};
}

bool FolderMonitor::writeLoadingCopy(const QString& name, const QString& reported, const QString& target,
                                     const QByteArray& bytes, PollReport& report)
{
    const WriteFailure copyFailure = writeWhole(target + kLoadingSuffix, bytes);
    if (copyFailure.reason.isEmpty()) {
        m_diskFullReported = false;
        return true;
    }
    ++report.failed;
    const QString text = str("The result file \"") + name + str("\" could not be copied to") + CR + target + CR
                         + copyFailure.reason + CR + str("It stays in the import folder and is tried again.");
    // A full disk stops every file alike: said once until a copy is made again.
    if (!copyFailure.diskFull)
        failOnce(reported, text);
    else if (!m_diskFullReported)
        ZWarning(text);
    m_diskFullReported = m_diskFullReported || copyFailure.diskFull;
    return false;
}

void FolderMonitor::loadStable(const QByteArray& path, const QString& name, const StoredFileKey& key, qint64 stableFor,
                               StoreReads& reads, PollReport& report)
{
    const std::optional<QByteArray> bytes = readStable(path, name, key, stableFor, report);
    if (!bytes)
        return;
    ReadFile read = readFile(*bytes, key, m_prefixFilter, m_prefix);
    const std::optional<CopyPlace> place = copyPlace(name, key, read.row, reads, report);
    if (!place)
        return;
    // The copy holds exactly the bytes that were checked. It lies under its loading name until its rows are
    // committed, so a run that ends in between leaves no copy that takes a name or a number.
    const QString upper = loadedFileKey(key.stamp, key.size, key.name).toUpper();
    const QString reported = reportKey(m_folders.importFolder, name, upper);
    const QString target = place->folder + place->name;
    const QString loading = target + kLoadingSuffix;
    if (!writeLoadingCopy(name, reported, target, *bytes, report))
        return;
    // The copy holds these very bytes: they are not read back from it.
    const LoadResult loaded = storeFile(std::move(read), place->copyNo, reads);
    if (loaded.commitUnknown) {
        // The store may have reached the database before the answer was lost: said so, and looked for
        // after connecting again. The copy stays under its loading name until then.
        ++report.failed;
        m_lost = true;
        m_unknownStores.push_back({loaded.unknownRaceNo, name, key});
        ZDbsCommitAnswerLost();
        return;
    }
    if (loaded.raceNo == 0 && ZDbsConnectionLost()) {
        // Said once as a lost connection. The copy stays under its loading name: the store may have
        // reached the database before the answer was lost, which is settled after reconnecting.
        ++report.failed;
        m_lost = true;
        return;
    }
    if (loaded.busy) {
        // Another PC is storing it right now: it is known or stored at a later poll, without a word
        // unless the heat waits long.
        QFile::remove(loading);
        ++report.givenWay;
        noteHeld(loaded.heat, name);
        return;
    }
    if (loaded.raceNo == 0) {
        QFile::remove(loading);
        ++report.failed;
        failOnce(reported, str("The result file \"") + name + str("\" could not be loaded:") + CR + loaded.failure + CR
                               + str("It stays in the import folder and is tried again."));
        return;
    }
    const QString renameFailure = renameOver(loading, target);
    if (!renameFailure.isEmpty())
        failOnce(reported, str("The copy of the result file \"") + name + str("\" could not be named") + CR + target + CR
                               + renameFailure + CR + str("It was stored; it is named when the monitor starts again."));
    reportedFiles().forget(reported);
    if (m_storeAgain.contains(upper))
        tellStoredAgain(m_storeAgain.take(upper));
    noteProgress(loaded.heat, name);
    if (loaded.alreadyStored) {
        // Another PC of the meeting stored this file first; its copy here goes where that race's
        // number says, so that it can be viewed and printed on this PC too.
        m_known[upper] += std::max(0, key.occurrence - storedCopies(key));
        keepCopyAs(target, key.name, loaded.copyNo);
        ++report.alreadyStored;
        // Where its store left it waiting for the operator, this PC says why once the poll has stored its files.
        m_foundStored.insert(loaded.raceNo);
        return;
    }
    ++m_known[upper];
    // What its store had to say is said now, why it waits among it.
    reportedFiles().first(waitReportKey(m_folders.meetingFolder, loaded.raceNo));
    tellStored(name, key, place->name, loaded, endsWithLineBreak(*bytes));
    ++report.loaded;
    report.raceNos.push_back(loaded.raceNo);
    if (m_autoPrint && m_printer)
        m_printer(key.name, place->copyNo);
    ++xEifFilesLoadedCount;
}

void FolderMonitor::tellStored(const QString& name, const StoredFileKey& key, const QString& copyName,
                               const LoadResult& loaded, bool terminated)
{
    const QString& storedName = key.name;
    if (heldFileName(name, m_nameCharset) != name)
        ZWarning(str("The name of the result file \"") + name + str("\" holds characters that the database cannot store.")
                 + CR + str("It is stored and copied as \"") + storedName + str("\"."));
    else if (storedName != name)
        ZWarning(str("The name of the result file \"") + name + str("\" is longer than the ")
                 + QString::number(kFileNameWidth) + str(" characters that the database stores.") + CR
                 + str("It is stored and copied as \"") + storedName + str("\"."));
    if (key.occurrence > 1)
        ZWarning(str("The result file \"") + name + str("\" is stored under the same name, size and time as another file")
                 + str(" of the import folder: \"") + storedName + str("\".") + CR
                 + str("It was loaded as a copy of its own: \"") + copyName + str("\"."));
    if (!loaded.note.isEmpty())
        ZWarning(loaded.note);
    if (!terminated)
        ZWarning(str("The result file \"") + name + str("\" ends in a line without a line break.") + CR
                 + str("It was loaded as it stood after ") + QString::number(kUnterminatedWaitMs / 1000)
                 + str(" seconds without a change: check its last line against the timing system."));
}

void FolderMonitor::keepCopyAs(const QString& copy, const QString& storedName, int copyNo)
{
    const QString place =
        (copyNo <= 0 ? m_folders.copyFolder : m_folders.replacedFolder) + ZEifLoadedCopyName(storedName, copyNo);
    if (place == copy)
        return;
    // A place taken on this PC keeps what it holds.
    if (QFileInfo::exists(place) || !QFile::rename(copy, place))
        QFile::remove(copy);
}

}  // namespace eif

int ZEifLoadRaceFile(const QString& path, const QString& key, int copyNo)
{
    const bool prefixFilter = ZRegReadAppInt(kEifHasPrefixFilterKey) == 1;
    const SplitKey split = splitKey(key);
    eif::StoreReads reads;
    const eif::LoadResult loaded = eif::loadRaceFile(path, {split.name, split.stamp, split.stamp, split.size, 1}, copyNo,
                                                     prefixFilter, prefixFilter ? ZRegReadApp(kEifPrefixFilterKey) : QString(),
                                                     reads);
    if (loaded.raceNo == 0)
        ZWarning(str("The result file could not be loaded:") + CR + path + CR + loaded.failure);
    else if (!loaded.note.isEmpty())
        ZWarning(loaded.note);
    return loaded.raceNo;
}

eif::ReplacedName ZEifReplacedName(const QString& replacedFolder, const QString& fileName)
{
    const eif::ReplacedName replaced = eif::replacedName(replacedFolder, fileName);
    if (replaced.name.isEmpty()) {
        const QString candidate = ZEifLoadedCopyName(fileName, replaced.copyNo);
        ZError(520909, str("Could not find an available name after") + CR + candidate + CR + str("smaller than 1000.")
                           + CR + str("Abandoned search"));
        ZError(487678, str("WHAAAAAT!: ") + CR);
    }
    return replaced;
}

namespace eif {

FolderMonitor::Linked FolderMonitor::autoMatch(int raceNo)
{
    bool conflicted = false;
    const bool linked = ZEifAutoMatch(raceNo, &conflicted, m_digests.get());
    // A race left without its link was told why it waits.
    if (!conflicted)
        reportedFiles().first(waitReportKey(m_folders.meetingFolder, raceNo));
    if (conflicted) {
        const QString fileInfo = ZEifRaceFileInfo(raceNo);
        noteHeld(ZEifInfoSeqHeatAndItem(fileInfo).seqHeat,
                 ZSqlXlatS(str("select FILE_NAME from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                           str("FILE_NAME"), {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}}));
        return Linked::Held;
    }
    return linked ? Linked::Yes : Linked::No;
}

}  // namespace eif

bool ZEifAutoMatch(int raceNo, bool* conflicted, eif::CopyDigests* digests)
{
    // The heat its store would have linked it to, or none where it waits for the operator.
    const eif::CopyTarget target = eif::storedCopyTarget(raceNo, digests);
    // A race left unlinked gets its link columns written, which marks it as tried: only races a run left
    // between storing and linking wait. So the operator is told once why it waits for a link by hand.
    if (target.programNo <= 0 && target.joinedRace <= 0) {
        if (ZEifLeaveRaceWaiting(raceNo) && !target.note.isEmpty())
            ZWarning(target.note);
        return false;
    }
    // Linked and Matched together, so that no run leaves the race linked but New.
    bool held = false;
    const bool linked = autoLink(raceNo, target, held);
    if (conflicted)
        *conflicted = held;
    return linked;
}

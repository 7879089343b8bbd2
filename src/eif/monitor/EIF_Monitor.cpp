// The folder monitor without widgets.
#include "eif/monitor/EIF_Monitor.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_FolderAndInfo.h"
#include "eif/EIF_Settings.h"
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

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <filesystem>
#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

int xEifFilesLoadedCount = 0;
bool xEifFilesLoadedReset = false;

namespace {

const QChar CR = QLatin1Char('\r');
const QChar BAR = QLatin1Char('|');

QString str(const char* text) { return QString::fromLatin1(text); }

// On a programmer PC the readers of SprintTimer and FinishLynx files show themselves for a moment.
void showReaderOnProgrammerPc(int mode)
{
    if (!ZIsProgrammerPc() || (mode != 2 && mode != 3))
        return;
    const TWaiterScope waiter(mode == 2 ? str("Import SportTimerFile") : str("Import Lynx"));
    QThread::msleep(250);
}

QString stampOf(const QDateTime& modified) { return modified.toString(str("yyyy/MM/dd HH:mm.ss")); }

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

// Writes the bytes beside the target and renames them over it, so that the target is the old file or
// the whole new one; the reason when it failed.
QString writeWhole(const QString& target, const QByteArray& bytes)
{
    const QString part = target + str(".part");
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        QFile::remove(part);
        return reason;
    }
    file.close();
    std::error_code error;
    std::filesystem::rename(part.toStdString(), target.toStdString(), error);
    if (error) {
        QFile::remove(part);
        return QString::fromStdString(error.message());
    }
    return {};
}

// A file of the folder with its size and modification time (milliseconds).
struct ListedFile {
    QString name;
    qint64 size = 0;
    qint64 modified = 0;
};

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
        files.push_back({QFile::decodeName(entry->d_name), qint64(buffer.st_size),
                         qint64(buffer.st_mtim.tv_sec) * 1000 + buffer.st_mtim.tv_nsec / 1000000});
    }
    ::closedir(dir);
    return files;
}

bool isResultName(const QString& name, const QString& ownExtension, bool prefixFilter, const QString& prefix)
{
    const bool extensionOk = name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
                             || name.endsWith(ownExtension, Qt::CaseInsensitive);
    return extensionOk && (!prefixFilter || name.startsWith(prefix, Qt::CaseInsensitive));
}

// The RACENO of an earlier file of the same name in the current meeting; 0 when there is none.
int earlierRaceOfName(const QString& name)
{
    return ZSqlXlatI(str("select RACENO from EIF_RACE where MEETINGNO=:MEETINGNO") + CR
                         + str("   and upper(FILE_NAME)=:NAME"),
                     str("RACENO"), {{str("MEETINGNO"), cm.nMeetNo}, {str("NAME"), name.toUpper()}});
}

}  // namespace

namespace eif {

QString storedFileName(const QString& name)
{
    if (name.size() <= kFileNameWidth)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 || name.size() - dot > 10 ? QString() : name.mid(dot);
    return name.left(kFileNameWidth - extension.size()).trimmed() + extension;
}

QString loadedFileKey(const QString& stamp, qint64 size, const QString& storedName)
{
    return stamp + BAR + QString::number(size) + BAR + storedName;
}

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

LoadResult loadRaceFile(const QString& path, const QString& key, int copyNo, bool prefixFilter, const QString& prefix)
{
    LoadResult result;
    ZEifCheckFirstLine(path);
    const SplitKey split = splitKey(key);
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
    const QByteArray bytes = file.read(qMin(file.size(), kMaxResultFileBytes) + 1);
    showReaderOnProgrammerPc(cm.ELEC_TIME_MODE);
    const RaceFile race = readRaceFile(bytes, cm.ELEC_TIME_MODE, split.name, prefixFilter, prefix);
    if (!race.refused.isEmpty()) {
        result.failure = race.refused;
        return result;
    }
    TEifRaceRow row;
    row.fileName = split.name;
    row.fileDateTime = split.stamp;
    row.fileSize = split.size;
    row.fileInfo = race.fileInfo;
    row.cSeq = race.seqHeat.sequence;
    row.cHeat = race.seqHeat.heat;
    row.copyNo = copyNo;
    const TEifStoreResult stored = ZEifStoreRace(row, race.ranks);
    result.raceNo = stored.raceNo;
    if (stored.raceNo == 0)
        result.failure = str("The database did not take it:") + CR + stored.failure;
    return result;
}

FolderMonitor::FolderMonitor(MonitorFolders folders, Clock clock)
    : m_folders(std::move(folders)), m_clock(std::move(clock))
{
    if (!m_clock) {
        m_clock = [] {
            static QElapsedTimer timer;
            if (!timer.isValid())
                timer.start();
            return timer.elapsed();
        };
    }
}

FolderMonitor::~FolderMonitor() = default;

bool FolderMonitor::lock(QString& reason)
{
    if (m_lock && m_lock->isLocked())
        return true;
    if (m_folders.meetingFolder.isEmpty()) {
        reason = str("The meeting has no folder for its monitor.");
        return false;
    }
    m_lock = std::make_unique<QLockFile>(m_folders.meetingFolder + str("monitor.lock"));
    // A lock is stale only when the monitor that holds it is gone, however long it has run.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    qint64 pid = 0;
    QString host, application;
    m_lock->getLockInfo(&pid, &host, &application);
    reason = str("Another monitor watches this meeting's files already (process ") + QString::number(pid)
             + str(" on ") + host + str(").") + CR + str("Only one monitor may load them, so this one stays off.");
    m_lock.reset();
    return false;
}

void FolderMonitor::unlock() { m_lock.reset(); }

bool FolderMonitor::isLocked() const { return m_lock && m_lock->isLocked(); }

void FolderMonitor::loadKnownKeys()
{
    m_known.clear();
    m_settled.clear();
    ZQuery query = ZQryViewCreate(str("select FILE_NAME,FILE_DATE_TIME,FILE_SIZE from EIF_RACE where MEETINGNO=:MEETINGNO"),
                                  false, false);
    query->setParams({{str("MEETINGNO"), cm.nMeetNo}});
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next())
            m_known.insert(loadedFileKey(query->asString(str("FILE_DATE_TIME")),
                                         query->asString(str("FILE_SIZE")).toLongLong(),
                                         query->asString(str("FILE_NAME")))
                               .toUpper());
    }
    ZQryFree(query);
}

void FolderMonitor::setPrefixFilter(bool on, const QString& prefix)
{
    m_prefixFilter = on;
    m_prefix = on ? prefix : QString();
    m_settled.clear();
}

void FolderMonitor::setAutoPrint(bool on, Printer printer)
{
    m_autoPrint = on;
    m_printer = std::move(printer);
}

qint64 FolderMonitor::tick()
{
    ++m_ticks;
    const qint64 start = m_clock();
    poll();
    return m_clock() - start;
}

bool FolderMonitor::resumeAfterLoss()
{
    if (!m_lost && !ZDbsConnectionLost())
        return true;
    m_lost = true;
    if (!ZDbsEnsureConnected())
        return false;
    m_lost = false;
    // A file whose store reached the database just before the loss is known now, and not stored again.
    loadKnownKeys();
    return true;
}

void FolderMonitor::failOnce(const QString& key, const QString& text)
{
    if (m_reported.contains(key.toUpper()))
        return;
    m_reported.insert(key.toUpper());
    ZWarning(text);
}

PollReport FolderMonitor::poll()
{
    PollReport report;
    const int mode = cm.ELEC_TIME_MODE;
    if (!ZEifModeAvailable(mode)) {
        if (!m_modeReported)
            ZError(472309, str("Invalid mode"));
        m_modeReported = true;
        return report;
    }
    m_modeReported = false;
    // Only the monitor that holds the meeting's lock loads, so no file is stored twice from this PC.
    QString reason;
    if (!lock(reason)) {
        report.locked = false;
        return report;
    }
    if (!resumeAfterLoss()) {
        report.paused = true;
        return report;
    }

    // Known and refused files that stay as they were cost one lookup; only the others are looked at.
    ++m_pollNo;
    const QString ownExtension = ZEifFileExtension(mode, eifResults);
    std::vector<ListedFile> fresh;
    for (ListedFile& file : listFiles(m_folders.importFolder)) {
        if (!isResultName(file.name, ownExtension, m_prefixFilter, m_prefix))
            continue;
        const auto settledAt = m_settled.find(file.name);
        if (settledAt != m_settled.end() && settledAt->size == file.size && settledAt->modified == file.modified) {
            settledAt->pollNo = m_pollNo;
            continue;
        }
        fresh.push_back(std::move(file));
    }
    // Files posted together load in a foreseeable order.
    std::sort(fresh.begin(), fresh.end(), [](const ListedFile& a, const ListedFile& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });

    QHash<QString, Seen> pending;
    for (const ListedFile& file : fresh) {
        const QString& name = file.name;
        const Seen now{file.size, file.modified, m_pollNo};
        const QString key = loadedFileKey(stampOf(QDateTime::fromMSecsSinceEpoch(now.modified)), now.size,
                                          storedFileName(name));
        const QString upper = key.toUpper();
        if (m_known.contains(upper) || m_refused.contains(upper)) {
            m_settled.insert(name, now);
            continue;
        }
        const auto seen = m_pending.constFind(name);
        if (seen == m_pending.constEnd() || seen->size != now.size || seen->modified != now.modified) {
            // Seen for the first time, or still growing: the timing system may be writing it.
            pending.insert(name, now);
            ++report.waiting;
            continue;
        }
        const QString path = m_folders.importFolder + name;
        if (m_lost || ZDbsConnectionLost()) {
            // Nothing more is stored over a lost connection; the file waits for it to come back.
            m_lost = true;
            pending.insert(name, now);
            continue;
        }
        const int before = report.loaded + report.refused;
        loadStable(path, name, now.size, key, report);
        if (report.loaded + report.refused > before)
            m_settled.insert(name, now);
        else if (QFileInfo::exists(path))
            pending.insert(name, now);
    }
    // Files that left the folder are forgotten.
    m_pending = std::move(pending);
    for (auto it = m_settled.begin(); it != m_settled.end();)
        it = it->pollNo == m_pollNo ? std::next(it) : m_settled.erase(it);
    return report;
}

void FolderMonitor::loadStable(const QString& path, const QString& name, qint64 size, const QString& key,
                               PollReport& report)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        if (source.exists()) {
            ++report.failed;
            failOnce(key, str("The result file \"") + name + str("\" cannot be opened for reading: ")
                              + source.errorString() + CR + str("It stays in the import folder and is tried again."));
        }
        return;
    }
    // One byte more than listed shows a file that is still growing.
    const QByteArray bytes = source.read(qMin(size, kMaxResultFileBytes) + 1);
    source.close();
    if (bytes.size() != qMin(size, kMaxResultFileBytes + 1)) {
        // Changed between the listing and the read: wait until it stays as it is.
        ++report.waiting;
        return;
    }
    const QString reason = notTextReason(bytes);
    if (!reason.isEmpty()) {
        ++report.refused;
        m_refused.insert(key.toUpper());
        ZWarning(str("The file \"") + name + str("\" in the import folder is not a result file:") + CR + reason + CR
                 + str("It stays in the folder and is not loaded."));
        return;
    }

    const QString storedName = storedFileName(name);
    QString targetFolder = m_folders.copyFolder;
    QString targetName = storedName;
    int copyNo = 0;
    const int earlier = earlierRaceOfName(storedName);
    if (ZDbsConnectionLost())
        return;  // without the answer the copy could overwrite an earlier file's copy
    if (earlier > 0) {
        const ReplacedName replaced = replacedName(m_folders.replacedFolder, storedName);
        if (replaced.name.isEmpty()) {
            ++report.failed;
            if (!m_reported.contains(key.toUpper())) {
                m_reported.insert(key.toUpper());
                ZEifReplacedName(m_folders.replacedFolder, storedName);
            }
            return;
        }
        targetFolder = m_folders.replacedFolder;
        targetName = replaced.name;
        copyNo = replaced.copyNo;
    }

    // The copy holds exactly the bytes that were checked; it replaces an older copy of that name whole.
    const QString target = targetFolder + targetName;
    const QString copyFailure = writeWhole(target, bytes);
    if (!copyFailure.isEmpty()) {
        ++report.failed;
        failOnce(key, str("The result file \"") + name + str("\" could not be copied to") + CR + target + CR
                          + copyFailure + CR + str("It stays in the import folder and is tried again."));
        return;
    }

    const LoadResult loaded = loadRaceFile(target, key, copyNo, m_prefixFilter, m_prefix);
    if (loaded.raceNo == 0 && ZDbsConnectionLost()) {
        // Said once as a lost connection. The copy stays: the store may have reached the database
        // before the answer was lost, which the known keys show after reconnecting.
        ++report.failed;
        m_lost = true;
        return;
    }
    if (loaded.raceNo == 0) {
        QFile::remove(target);
        ++report.failed;
        failOnce(key, str("The result file \"") + name + str("\" could not be loaded:") + CR + loaded.failure + CR
                          + str("It stays in the import folder and is tried again."));
        return;
    }
    m_known.insert(key.toUpper());
    m_reported.remove(key.toUpper());
    ++report.loaded;
    report.raceNos.push_back(loaded.raceNo);
    if (m_autoPrint && m_printer)
        m_printer(storedName, copyNo);
    ++m_loaded;
    ++xEifFilesLoadedCount;
    ZEifAutoMatch(loaded.raceNo);
}

}  // namespace eif

int ZEifLoadRaceFile(const QString& path, const QString& key, int copyNo)
{
    const bool prefixFilter = ZRegReadAppInt(kEifHasPrefixFilterKey) == 1;
    const eif::LoadResult loaded =
        eif::loadRaceFile(path, key, copyNo, prefixFilter, prefixFilter ? ZRegReadApp(kEifPrefixFilterKey) : QString());
    if (loaded.raceNo == 0)
        ZWarning(str("The result file could not be loaded:") + CR + path + CR + loaded.failure);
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

bool ZEifAutoMatch(int raceNo)
{
    const eif::SeqHeatAndItem info = ZEifInfoSeqHeatAndItem(ZEifRaceFileInfo(raceNo));
    const TEifSeqHeatProgram found = ZEifFindProgramBySeqHeat(info.seqHeat);
    // A row that another file has joined is not linked a second time.
    if (found.programNo <= 0 || ZEifProgramJoinedToOtherRace(raceNo, found.programNo))
        return false;
    return ZEifConnectRace(raceNo, found.programNo) && ZEifSetRaceStatus(raceNo, eif::RaceMatched);
}

// The folder monitor without widgets: which files of the import folder are result files, when a file is
// complete, its copy and its replacement name, loading and storing one file, and the automatic link.
#pragma once

#include "platform/ThreadClaim.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;
struct TEifRaceRow;
namespace eif {
class StoreReads;
struct CopyDigests;
}
namespace fb {
class KeptStatements;
}

// Files loaded since the import screen's last refresh (raised by the monitor's worker), and that screen's
// request to show the count anew.
extern std::atomic<int> xEifFilesLoadedCount;
extern bool xEifFilesLoadedReset;

namespace eif {

// The name a file is stored under (FILE_NAME, the key and the copy): the name itself, or the form the
// column's character set holds (characters it cannot hold become "_"), and beyond 50 characters the
// name cut in front of its extension, at a character boundary, so that the copy keeps the extension.
QString storedFileName(const QString& name, const QString& charset);

// The loaded-file key: time stamp "|" size "|" stored name.
QString loadedFileKey(const QString& stamp, qint64 size, const QString& storedName);

// A file's time stamp as the loaded-file key writes it, "yyyy/MM/dd HH:mm.ss", in UTC (written so from
// now on, so that every PC of a meeting gives one file the same stamp whatever its time zone) and in
// local time (as stamps were written before): a stored stamp in either form is the same file.
QString utcStamp(qint64 modifiedMs);
QString localStamp(qint64 modifiedMs);

// True for a name the monitor loads in the mode: ".txt" in every mode, and the mode's own result
// extension, both without regard to case; with the prefix filter the name must start with the prefix,
// taken literally and without regard to case.
bool isResultFileName(const QString& name, int mode, bool prefixFilter, const QString& prefix);

// A free name in the "Replaced/" folder for a re-posted file: the name numbered with the first number
// above its own (2 for a name without one) up to 1000 that is not taken there in any case. Empty name
// when all are taken; copyNo is then the name's own number.
struct ReplacedName {
    QString name;
    int copyNo = 0;
};
ReplacedName replacedName(const QString& replacedFolder, const QString& name);

// How long a file whose last line has no line break must stay unchanged before it is loaded.
inline constexpr qint64 kUnterminatedWaitMs = 10000;
// The suffix of a copy that is not yet stored: it gets its own name only once its rows are committed.
inline const QString kLoadingSuffix = QStringLiteral(".loading");

// The memo of poll durations with one more line; it never holds more than nine lines.
QStringList appendDuration(QStringList memo, qint64 milliseconds);

// A loaded file's race number, or 0 with the reason why nothing was stored (not yet shown). A file that
// another PC of the meeting stored first gives that race, alreadyStored and the race's copy number.
struct LoadResult {
    int raceNo = 0;
    QString failure;
    bool alreadyStored = false;
    bool busy = false;  // another PC was storing the file at that moment: nothing stored, try again later
    // The commit was sent but its answer was lost: unknownRaceNo may or may not be stored.
    bool commitUnknown = false;
    int unknownRaceNo = 0;
    QString heat;       // the sequence and heat the file's name gives ("1.2"); empty when it gives none
    int copyNo = 0;
    QString note;  // what the operator must know of the stored file
};

// What names a listed file in the meeting: its stored name, its time stamp in both forms, its size, and
// which of the folder's files with these (1 for the first) it is.
struct StoredFileKey {
    QString name;
    QString stamp;       // UTC
    QString localStamp;  // the same moment in local time
    qint64 size = 0;
    int occurrence = 1;
};

// Reads the copied file at path and stores it (race row and result lines in one transaction) under the
// key's name, time stamp and size, with the copy number, reading what else the store needs through reads.
// Nothing is stored when the file is missing, is no text or cannot be stored.
LoadResult loadRaceFile(const QString& path, const StoredFileKey& key, int copyNo, bool prefixFilter,
                        const QString& prefix, StoreReads& reads);
// The same for a file read already, its bytes given.
LoadResult loadRaceBytes(const QByteArray& bytes, const StoredFileKey& key, int copyNo, bool prefixFilter,
                         const QString& prefix, StoreReads& reads);

// True for a file system whose every change passes through this computer's kernel (a local disk, memory),
// by its statfs type: a folder there is watched through notifications. Any other (a share over NFS, SMB or
// CIFS, FUSE, one not known) may be written by other computers unseen and is listed whole at every poll.
bool changesNotifiedHere(long fileSystemType);

// How often a folder watched through notifications has its names read whole all the same, for a file that
// came or went untold.
inline constexpr qint64 kWholeListingMs = 30000;
// Between whole listings the settled files' sizes and times are read again in turn, each at least once in
// kRecheckPolls polls (five minutes at the monitor's pace of 3 s) and kRecheckLeast of them at a poll at
// least, for a file written in place that no notification told of (through another of its names).
inline constexpr int kRecheckPolls = 100;
inline constexpr int kRecheckLeast = 16;
// How often the monitor looks at all of the meeting's races for those waiting for their link; between,
// it looks only at the races numbered since a look at least kWholeListingMs before, and those found waiting,
// and only when this program wrote to the database since its last look (fb::writeCommits) or races wait.
inline constexpr qint64 kWholeWaitLookMs = 300000;

// The folders a monitor works with, fixed when it is made.
struct MonitorFolders {
    QString importFolder;
    QString copyFolder;
    QString replacedFolder;
    QString meetingFolder;  // holds the lock that keeps a second monitor of the meeting off
};

// What one poll did.
struct PollReport {
    int loaded = 0;
    int waiting = 0;  // files seen changing, or seen for the first time: loaded once they stay as they are
    int failed = 0;   // files that could not be loaded this time; tried again at a later poll
    int refused = 0;  // files that are no result files; they stay in the folder and are not read again
    int alreadyStored = 0;  // files another PC of the meeting stored first; known from now on
    int givenWay = 0;       // files another PC was storing at that moment; tried again at the next poll
    std::vector<int> raceNos;
    bool locked = true;  // false: another monitor of the meeting holds the lock, nothing was looked at
    bool paused = false; // the connection to the database is lost and could not be made again
    // The heats whose files have waited kHeldTellMs and more for another PC or connection without progress, as the
    // operator was told ("1.2", or a file's name where the name gives no heat); shown until they are stored.
    QStringList heldHeats;
    // The import folder cannot be read (gone, a share that dropped, a stick pulled): nothing was looked at.
    bool folderUnreadable = false;
};

// How long the monitor keeps its statements prepared after its last stored file. A prepared statement holds the
// engine's locks on the tables and indexes it uses, which another program's change of them meets (it waits or
// fails meanwhile); giving way to another PC's held heat, a file still arriving or a race waiting for its link is
// no work, as any of them may last for hours.
inline constexpr qint64 kKeepPreparedMs = 60000;

// How long the files of a heat wait for another PC or connection, with none of them stored meanwhile, before the
// operator is told.
inline constexpr qint64 kHeldTellMs = 25000;
// Files given way to another PC are tried again after a random wait of up to this, so that two PCs whose
// polls run in step do not give way to each other again.
inline constexpr int kGiveWayBackOffMs = 1000;

// The monitor of one meeting's import folder. Where the folder's file system notifies every change, a poll
// looks only at the files it was told of, the files still waiting and some of the settled files in turn, reads
// the folder's names every kWholeListingMs, and lists the folder whole (every file's size and time) at the
// first poll and after a notification was lost; elsewhere every poll lists it whole.
// A file is loaded once its size and time stamp are the same at two polls in a row and it opens for reading; a file whose last line has no line break waits until it
// has stayed the same for kUnterminatedWaitMs. Only then is it checked for a result file of the mode. A file that fails is not marked known, so it is tried
// again. What the monitor reports about a file it reports once per file and content in the process.
// Two files of the folder whose stored name, size and time stamp are the same are two files: the second
// is stored as the next copy of the name. A monitor is used by one thread at a time: a thread that works on it
// for a while (its worker's job) holds it, and a call from another thread meanwhile is reported as a
// programming error.
class FolderMonitor {
public:
    using Clock = std::function<qint64()>;  // milliseconds, for the poll durations
    using Printer = std::function<void(const QString& fileName, int copyNo)>;

    explicit FolderMonitor(MonitorFolders folders, Clock clock = {});
    ~FolderMonitor();
    FolderMonitor(const FolderMonitor&) = delete;
    FolderMonitor& operator=(const FolderMonitor&) = delete;

    const MonitorFolders& folders() const { return m_folders; }

    // Holds the monitor for the calling thread while it lives.
    class Hold {
    public:
        explicit Hold(const FolderMonitor& monitor) : m_hold(monitor.m_claim) {}

    private:
        platform::ThreadClaim::Hold m_hold;
    };

    // Takes the meeting folder's monitor lock; false with the reason when another monitor holds it. After
    // taking it, the next poll names the copies left under their loading names by a run that ended before
    // it renamed them when their race was stored, and removes the others.
    bool lock(QString& reason);
    void unlock();
    bool isLocked() const;

    // The keys of the meeting's stored files, and the character set their names are stored in, read
    // again from the database; the first poll reads them when they were not read yet.
    void loadKnownKeys();
    // The stored files this monitor knows.
    int knownCount() const;
    void setPrefixFilter(bool on, const QString& prefix);
    void setAutoPrint(bool on, Printer printer);
    bool autoPrint() const
    {
        m_claim.check("FolderMonitor::autoPrint");
        return m_autoPrint;
    }
    // Puts another printer in place for auto-print; the one before.
    Printer exchangePrinter(Printer printer);

    // One pass over the import folder; it takes the lock first and does nothing when another monitor has it.
    // Afterwards the races left waiting for their automatic link are linked. With a printer for auto-print,
    // each loaded file is printed after its store. The statements of its stores and links stay prepared on the
    // connection from poll to poll until kKeepPreparedMs (by its clock) after the last poll that stored a file; on
    // a connection other than theirs (another thread's), a poll prepares its own for itself alone.
    PollReport poll();
    // Lets go of the statements kept prepared on the calling thread's connection: monitoring is switched off.
    void releasePrepared();
    // Links the meeting's New races that have a sequence and were never linked, unlinked or tried (a run
    // that ended between storing and linking leaves them so); the number linked. With onlyLongWaiting, only
    // races that were waiting at the previous call too: a race another PC's monitor has just stored is
    // left to that monitor's own link. Of the New races linked to no row that were tried (their stores left
    // them waiting for the operator), each says once on this PC why it waits, as its store said it: where
    // another PC stored it, or an earlier run.
    int linkWaitingRaces(bool onlyLongWaiting = false);
    // A poll with its duration in milliseconds.
    struct Tick {
        qint64 duration = 0;
        PollReport report;
    };
    Tick tick();
    // True while the import folder is watched through notifications (since the last poll).
    bool notified() const;

    struct ListedFile;  // a file of the folder as a poll lists it

private:
    struct Seen {
        qint64 size = -1;
        qint64 modified = 0;
        quint64 pollNo = 0;  // the last poll that listed it
        qint64 since = 0;    // the clock when it was first seen as it is
        bool known = false;  // settled as stored (not as refused)
        QString key;         // upper-case loaded-file key with the UTC stamp
        QByteArray bytes;    // the name's bytes
        bool gaveWay = false;  // its last store gave way to another PC
    };
    // A heat whose files wait for another PC or connection: the clock of its last progress (found held, a file of
    // it stored here or found stored by another PC, the connection back), whether that was the connection back, the
    // files held at the last poll that found it held, whether it was told.
    struct Held {
        qint64 progressAt = 0;
        bool sinceReconnect = false;
        quint64 pollNo = 0;
        QStringList files;
        bool told = false;
    };
    // A store whose commit got no answer, looked for after connecting again.
    struct UnknownStore {
        int raceNo = 0;
        QString name;
        StoredFileKey key;
    };
    class Watch;
    class ReplacedNames;
    struct Look;
    Look lookAtFolder(const QString& ownExtension);
    // Between whole listings: the names to look at that the folder's names alone give, and the settled files
    // whose turn it is to be looked at again; the files settled at a poll join the turn.
    void lookAtNames(const QString& ownExtension, QSet<QByteArray>& names);
    void takeRecheck(QSet<QByteArray>& names);
    void rotateSettled(const std::vector<ListedFile>& fresh);
    // The steps of a poll: whether it can look at all; the listed result files not settled, in the order
    // they are stored in; the keys of the settled files known to be stored; the store of the files that
    // stay as they were; the settled files that left the folder forgotten.
    bool readyToPoll(PollReport& report);
    // True when the import folder can be read; said once when it cannot and once when it can again.
    bool folderReadable();
    // The look at the folder, the store of the files that stay as they were and the links; true when it stored a
    // file.
    bool lookAndStore(PollReport& report);
    std::vector<ListedFile> freshFiles(Look& look, const QString& ownExtension);
    QHash<QString, int> settledKnownKeys(const Look& look) const;
    void storeFresh(const std::vector<ListedFile>& fresh, const QHash<QString, int>& settledKnown, PollReport& report);
    void forgetGone(const Look& look);
    // The store of one file that stayed as it was: its bytes read and checked, the place of its copy, the
    // copy written under its loading name, the store, and the copy named and the file reported.
    void loadStable(const QByteArray& path, const QString& name, const StoredFileKey& key, qint64 stableFor,
                    StoreReads& reads, PollReport& report);
    std::optional<QByteArray> readStable(const QByteArray& path, const QString& name, const StoredFileKey& key,
                                         qint64 stableFor, PollReport& report);
    struct CopyPlace {
        QString folder;
        QString name;
        int copyNo = 0;
    };
    std::optional<CopyPlace> copyPlace(const QString& name, const StoredFileKey& key, const TEifRaceRow& row,
                                       StoreReads& reads, PollReport& report);
    bool writeLoadingCopy(const QString& name, const QString& reported, const QString& target, const QByteArray& bytes,
                          PollReport& report);
    void tellStored(const QString& name, const StoredFileKey& key, const QString& copyName, const LoadResult& loaded,
                    bool terminated);
    void keepCopyAs(const QString& copy, const QString& storedName, int copyNo);
    enum class Linked { Yes, No, Held };
    Linked autoMatch(int raceNo);
    // Says why the race its store left waiting for the operator waits, unless this PC has said it (at its store, or
    // before) or there is nothing to say.
    void tellWaitOnce(int raceNo);
    void noteHeld(const QString& heat, const QString& file);
    void noteProgress(const QString& heat, const QString& file);
    void tellHeld(PollReport& report);
    void settleUnknownStores();
    void tellStoredAgain(const QString& name);
    void failOnce(const QString& reportKey, const QString& text);
    bool settleInterruptedCopies();
    bool resumeAfterLoss();
    int storedCopies(const StoredFileKey& key) const;

    platform::ThreadClaim m_claim;
    // What the stores of this monitor found of the stored copies' files, for telling the same file posted again.
    std::unique_ptr<CopyDigests> m_digests;
    MonitorFolders m_folders;
    Clock m_clock;
    std::unique_ptr<QLockFile> m_lock;
    QHash<QString, int> m_known;       // upper-case keys of stored files, with their number of races
    bool m_keysLoaded = false;
    bool m_settlePending = false;      // copies left under their loading names are to be settled
    QSet<QString> m_refused;           // files that are no result files: name's bytes, size and time
    // By the name's own bytes: two names that differ only in a byte that is no UTF-8 are two files.
    QHash<QByteArray, Seen> m_pending;  // files seen once
    QHash<QByteArray, Seen> m_settled;  // files found known or refused: not looked at while unchanged
    QMap<QString, Held> m_held;         // heats waiting for another PC or connection, by heat
    QSet<QString> m_arriving;          // the files of this poll that wait for their own change to end
    std::vector<UnknownStore> m_unknownStores;
    // Such stores that the database did not hold: said once their file is stored, by upper-case loaded-file key.
    QHash<QString, QString> m_storeAgain;
    QSet<int> m_waitingRaces;          // races found waiting for their link at the last look
    QSet<int> m_foundStored;           // races of files another PC stored, found since the last look
    int m_waitFrom = 0;                // the lowest key number a look between whole looks reads
    std::deque<std::pair<qint64, int>> m_numberSamples;  // the clock and the highest key number a look knew
    qint64 m_waitLookedAt = 0;         // the clock at the last whole look for waiting races
    bool m_wholeWaitLookDeferred = false;  // this poll listed the folder whole
    std::optional<quint64> m_writesLooked;  // fb::writeCommits() at the last look for waiting races
    bool m_prefixFilter = false;
    QString m_prefix;
    bool m_autoPrint = false;
    Printer m_printer;
    bool m_modeReported = false;
    bool m_diskFullReported = false;  // a full disk is said once until a copy is made again
    bool m_folderUnreadable = false;  // the import folder could not be read at the last look, as was said
    QString m_nameCharset;            // of the FILE_NAME column, read with the known keys
    bool m_lost = false;               // the connection was lost: reconnect and read the known keys again
    quint64 m_pollNo = 0;
    std::unique_ptr<Watch> m_watch;    // the notifications of the import folder's changes
    std::unique_ptr<ReplacedNames> m_replacedNames;  // the names taken in the "Replaced/" folder
    bool m_listWhole = true;           // the next poll lists the folder whole
    qint64 m_listedAt = 0;             // the clock when the folder was last listed whole or by its names
    QString m_listedExtension;         // the result extension of the last whole listing
    QSet<QByteArray> m_links;          // entries that may be links: no notification tells of their targets
    std::deque<QByteArray> m_rotation; // the turn of the settled files' checks, by their names' bytes
    QSet<QByteArray> m_rotating;       // the names in m_rotation, each once (some may be settled no longer)
    std::unique_ptr<fb::KeptStatements> m_prepared;  // the polls' statements, kept while files are stored
    std::optional<qint64> m_workedAt;  // the clock at the last poll that stored a file
};

}  // namespace eif

// The monitor's routines by their names. ZEifLoadRaceFile reports a failure and gives 0, and says what the
// operator must know of a file it stored.
int ZEifLoadRaceFile(const QString& path, const QString& key, int copyNo);
// The replacement name, with errors 520909 and 487678 when no number up to 1000 is free.
eif::ReplacedName ZEifReplacedName(const QString& replacedFolder, const QString& fileName);
// Links the race to the one track heat or final its name gives (for FinishLynx names with the round
// telling rounds of one sequence and heat apart), or where its store would have taken it after an earlier
// copy's link by hand, and makes it Matched in one transaction; false when the name gives none, another file
// has joined that row, or its lines do not tell whether it is the race of a copy linked by hand to another
// row (the race stays New, its link columns written, the reason said), or the link failed. A link that met another PC's or connection's change of the heat's races is undone
// without a word and sets *conflicted: it is tried again later. The monitor hands it the digests of the stored
// copies it keeps.
bool ZEifAutoMatch(int raceNo, bool* conflicted = nullptr, eif::CopyDigests* digests = nullptr);

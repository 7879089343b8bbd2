// Storing a loaded result file: its EIF_RACE row and its EIF_RANK rows, all in one transaction.
#pragma once

#include "db/fb/Fb.h"
#include "eif/import/EIF_CopyChoice.h"
#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifReaders.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// What the EIF_RACE row of a loaded file holds besides its number and the link columns.
struct TEifRaceRow {
    QString fileName;      // the stored name (at most 50 characters)
    QString fileDateTime;  // "yyyy/MM/dd HH:mm.ss" in UTC
    // The same moment in local time: a copy stored with it (as the rows before UTC stamps were) is the
    // same file. Empty: only fileDateTime counts.
    QString localDateTime;
    qint64 fileSize = 0;
    QString fileInfo;
    int cSeq = 0;
    int cHeat = 0;
    int copyNo = 0;        // C_OVERWRITTEN
    // The round its name states (ZEifFileNameRound); -1: read from the name with the meeting's settings.
    int nameRound = -1;
    // Which of the folder's files with this name, time stamp and size this is (1 for the first): a
    // meeting that holds as many copies of them already holds this one.
    int occurrence = 1;
    // Stored without a link, not even as waiting for one: its lines could not all be read, and the operator
    // links it by hand once they are checked.
    bool unlinked = false;
};

// The new race number, or 0 with the reason why nothing was stored. When the meeting holds the file
// already (another PC stored it first), raceNo is that race, alreadyStored is set and copyNo is its
// C_OVERWRITTEN. busy: another PC is storing the file at this moment; nothing was stored, and the file
// is to be tried again later.
struct TEifStoreResult {
    int raceNo = 0;
    QString failure;
    bool alreadyStored = false;
    bool busy = false;
    // The commit was sent but its answer was lost: unknownRaceNo is the race that may or may not be stored.
    bool commitUnknown = false;
    int unknownRaceNo = 0;
    int copyNo = 0;
    QString note;  // what the operator must know of the stored file (shown once)
};

// Inserts the race row (New, not linked; a race its name links to no program row with the link columns the
// automatic link gives it) and one result row per line in one transaction of the current meeting; on any
// failure everything is rolled back and the reason is handed back, not shown. It stores
// nothing when the meeting holds the file already (a race of the same name without regard to case, time
// stamp in either form and size; the occurrence-th of them), and never waits for another PC: while
// another transaction holds a new row of the file's heat, it gives way at once (busy). It locks no row
// that other programs write.
// Each line keeps what the file says of it (its competitor number and lane). A new copy of a file goes where
// eif::copyTarget sends it over the heats its name's earlier copies went to; from that row's source
// of corrections (eif::sourceOfCorrections) it takes the keys and statuses the operator set where its lines
// did not change, with the kind of keys they were made under or the operator chose; the note names the
// corrected places where they did.
TEifStoreResult ZEifStoreRace(const TEifRaceRow& row, const std::vector<eif::RankLine>& ranks);

namespace eif {

// What the copy choice reads of a stored race aliased r without its lines or mark, in the order of its full read, with
// the version of its row (RDB$RECORD_VERSION), to be followed by "from EIF_RACE r" and a condition.
const QString& storedRaceColumns();

// The text as the engine compares texts: without its trailing blanks.
QString compared(const QString& text);

// A race's time stamp column selected as its bytes, which are ASCII: read so, it is not converted for the connection.
QString raceStampColumn(const QString& column);
// The time stamp as raceStampColumn or the column itself gives it.
QString raceStamp(const QVariant& stamp);

// Race numbers named in SQL whose text is one whatever the numbers, so that a connection prepares it once:
// "(:RACE_1, ..., :RACE_n)", kRaceNoSlots bound values. More numbers take more runs.
inline constexpr int kRaceNoSlots = 64;
QString raceNoSlots();
// The values of the slots for the numbers from the index from on, as many as there are slots; slots beyond the
// numbers repeat the first of them, which names no other race.
fb::Params raceNoSlotValues(const std::vector<int>& raceNos, std::size_t from);
// The same for other numbers named in SQL: "(:name_1, ..., :name_n)".
QString numberSlots(const QString& name);
fb::Params numberSlotValues(const QString& name, const std::vector<int>& numbers, std::size_t from);

// The fields of a result file's info that two posts of one file share whatever their names: what it says of its lines
// (their count, and the time and wind of its header), each without its trailing blanks. With its size they make the
// file's mark. The info's sequence and heat, item and gender-age are its name's.
QStringList markFields(const QString& info);

// The sequence and heat a race is stored in (C_SEQ, C_HEAT); none where sequence is 0.
struct RaceHeat {
    int sequence = 0;
    int heat = 0;
    bool operator==(const RaceHeat&) const = default;
};

// A stored race as the store tells files apart.
struct StoredRace {
    int raceNo = 0;
    QString stamp;               // FILE_DATE_TIME
    qint64 size = -1;            // FILE_SIZE; -1 when null
    std::optional<int> copyNo;   // C_OVERWRITTEN; none when null
};

// What stores read of the meeting besides their own file, read as committed at the first store that needs it: the stored
// races of a name, the program, the starters of a heat or final, the athletes' numbers, and the races linked to no row
// that the operator unlinked or set aside. The meeting database has no index on the races' names: a store reads what
// it needs of the meeting's races in one walk of them as it begins (startStore).
// For a burst of files (wholeMeeting) the races and starters of the whole meeting are read once rather
// than each name's and heat's on its own. What is read is kept for the object's life, with the races stored
// through it; a monitor's poll makes one for its files.
class StoreReads {
public:
    explicit StoreReads(bool wholeMeeting = false);
    ~StoreReads();
    StoreReads(const StoreReads&) = delete;
    StoreReads& operator=(const StoreReads&) = delete;

    // A store of the row begins: what it reads of races' lines is read anew, and (but for a burst) what it needs of the
    // meeting's races in one walk of them, as committed: the races of its name (racesNamed), those that lie on the
    // program row its name gives (linked there or unlinked from it: linkedTo, unlinkedFrom), those stored in the heat
    // its info gives, which its claim checks (storedRaceRow), and those set aside with its size and mark
    // (setAsideRaces). Where anyNamed began the row's store just before, it is not read again. Throws fb::Error.
    void startStore(const TEifRaceRow& row);
    // Whether the meeting holds a race of the row's name (racesNamed is not empty): the row's store begins (startStore),
    // and the store that follows takes what it read. Throws fb::Error.
    bool anyNamed(const TEifRaceRow& row);
    // The program row the name of the row gives: its info's sequence and heat in the round its name gives (0: none).
    // Throws fb::Error.
    int nameRow(const TEifRaceRow& row);
    // The meeting's races stored under the name, without regard to case as the database compares names,
    // ordered by copy number (none first) and race number. Throws fb::Error.
    std::vector<StoredRace> racesNamed(const QString& name);
    // Throws fb::Error.
    const MeetingNumbers& numbers();
    // The program row of the sequence and heat (ZEifFindProgramBySeqHeat). Throws fb::Error.
    TEifSeqHeatProgram findProgram(const QString& seqHeat, int round);
    // A program row of the meeting; none when the meeting has no such row. Throws fb::Error.
    const ProgramRowFacts* programRow(int programNo);
    // Every row of the event of the program row (its heats, rounds and final), that row included; none when the meeting
    // has no such row. Throws fb::Error.
    std::vector<ProgramRowFacts> rowsOfEvent(int programNo);
    // The starters of the program row's heat or final (heatStarters). withEvent: those of every heat of its event are
    // read with them in one select where they are read. Throws fb::Error.
    const std::vector<HeatStarter>& starters(int programNo, bool withEvent = false);
    // The read-only transaction of these reads, started. Throws fb::Error.
    fb::Transaction& transaction();
    // A race of the name stored (or found stored) since.
    void add(const QString& name, const StoredRace& race);
    // The races linked to the program row, each with its STATUS: read as committed once in each store (startStore),
    // or for a burst once for the whole meeting, with the races its stores linked since. A store checks them
    // again on its claim (the heat's races as they are then). Throws fb::Error.
    std::vector<std::pair<int, int>> linkedTo(int programNo);
    // The races linked to no row whose flags name the program row (unlinked from it by the operator, or left to the
    // operator there), read with the races linked to it. Throws fb::Error.
    std::vector<int> unlinkedFrom(int programNo);
    // The races linked to each of the rows and unlinked from it, read where they were not read: those of the rows of one
    // event in one select. Throws fb::Error.
    void readLinked(const std::vector<int>& rows);
    // The lines of the stored race with their facts (kRaceLinesSql), read once in a store. Throws fb::Error.
    const std::vector<KeyedLine>& raceLines(int raceNo);
    // The race's C_DUPLICATE where its row was read with its name's races at the version given; none where it was not,
    // or it has none.
    std::optional<int> duplicateCodeAt(int raceNo, qint64 version) const
    {
        const auto known = m_duplicateCodes.find(raceNo);
        return known != m_duplicateCodes.end() && known->second.first == version ? std::optional<int>(known->second.second)
                                                                                  : std::nullopt;
    }
    // Whether this store read the races stored in its heat with its name's as it began (startStore): their rows are
    // held (storedRaceRow).
    bool readWithItsRow() const { return m_walk.has_value(); }
    void addLinked(int programNo, int raceNo, int status);
    // The races linked to rows, and unlinked from them, are read again when next asked for.
    void forgetLinked();
    // The meeting's races in the joined state, or set aside off a joined race, each with the rows it joined, ascending.
    // Throws fb::Error.
    const QHash<int, std::vector<int>>& joinedRaces();
    void addJoined(int raceNo, const std::vector<int>& rows);
    void addUnlinked(int raceNo, int row);
    // A race the operator set aside (Replaced, Ignored), linked to a row or not, with its FILE_SIZE and FILE_INFO.
    struct SetAsideRace {
        int raceNo = 0;
        qint64 size = -1;
        QString info;
    };
    // The meeting's races set aside of the file's size and mark (the fields of its info that markFields gives), wherever
    // they lie (on a row, unlinked from one, or while they waited) and whatever their name: read with the store's own
    // file as it began, else in a select of their own (for a burst by their size, once). Throws fb::Error.
    std::vector<SetAsideRace> setAsideRaces(qint64 size, const QString& info);
    // The row of the race as the copy choice reads a stored race without its lines or mark (storedRaceColumns), where
    // it was read with the races linked to a row, of a name or with those unlinked or set aside; none where it was not.
    const std::vector<QVariant>* storedRaceRow(int raceNo) const;
    // The digests of stored copies that outlive these reads (the monitor's); none: each store makes its own.
    CopyDigests* digests() const { return m_digests; }
    void keepDigests(CopyDigests* digests) { m_digests = digests; }

    // The name in upper case as the database compares names, without its trailing blanks. Throws fb::Error.
    QString folded(const QString& name);

private:
    bool m_wholeMeeting;
    std::unique_ptr<fb::Transaction> m_transaction;
    bool m_meetingRead = false;
    QHash<QString, std::vector<StoredRace>> m_races;  // by the database's upper case of their name
    QHash<QString, QString> m_folded;                 // names in the database's upper case
    std::optional<MeetingNumbers> m_numbers;
    std::optional<MeetingProgram> m_program;          // a burst's: the whole meeting's
    QHash<int, MeetingProgram> m_sequences;           // else each sequence's asked for
    QHash<int, MeetingProgram> m_rows;                // and each row asked for outside them
    // By program row; a node map, so that the starters handed out stay where they are as others come in.
    std::unordered_map<int, std::vector<HeatStarter>> m_starters;
    // For a burst: the meeting's heat starters by event, round and heat, and its finals' by event.
    std::optional<QHash<std::pair<std::pair<int, int>, QString>, std::vector<HeatStarter>>> m_heatStarters;
    std::optional<QHash<int, std::vector<HeatStarter>>> m_finalStarters;
    // Else the heat starters of each event asked for, by event, then by round and heat.
    std::unordered_map<int, QHash<QString, std::vector<HeatStarter>>> m_eventStarters;
    // The races linked to each row (for a burst: of the meeting), with their statuses, and those unlinked from each row,
    // read together.
    std::optional<QHash<int, std::vector<std::pair<int, int>>>> m_linked;
    std::optional<QHash<int, std::vector<int>>> m_unlinked;
    // The races joined over rows, with the races stored since.
    std::optional<QHash<int, std::vector<int>>> m_joined;
    // The races set aside of a size and mark, as read: by the size and the mark's fields ("#" between them), for a burst
    // by the size alone.
    std::map<std::pair<qint64, std::optional<QString>>, std::vector<SetAsideRace>> m_setAside;
    // What this store looked for in its walk of the meeting's races (startStore).
    struct StoreWalk {
        QString upperName;
        int programNo = 0;
        RaceHeat heat;
        qint64 size = -1;
        QString info;
        bool operator==(const StoreWalk&) const = default;
    };
    StoreWalk walkOf(const TEifRaceRow& row);
    void walk(const StoreWalk& sought);
    // Keeps the race of the row (storedRaceColumns) as linked to or unlinked from one of the rows, read already; false
    // where it is neither.
    bool keepLinked(const std::vector<int>& rows, const std::vector<QVariant>& row);
    std::optional<StoreWalk> m_walk;
    bool m_readAhead = false;  // the walk was read for a store that has not begun yet (anyNamed)
    // A race's FILE_NAME or FILE_INFO read as its bytes, as the text it holds (null for null); none where its character
    // set is not one read here.
    std::optional<QVariant> heldText(const QVariant& bytes);
    std::optional<QString> m_textCharset;  // FILE_NAME's and FILE_INFO's; empty where the two differ
    std::unordered_map<int, std::vector<QVariant>> m_raceRows;  // storedRaceRow, by race number
    std::unordered_map<int, std::vector<KeyedLine>> m_raceLines;  // this store's raceLines, by race number
    std::unordered_map<int, std::pair<qint64, int>> m_duplicateCodes;  // C_DUPLICATE with its row's version, by race
    CopyDigests* m_digests = nullptr;
};

// ZEifStoreRace with the reads given. With linkNow, a race its name (or the by-hand link of an earlier copy)
// links to a program row is linked in the same transaction: Matched, its keys settled against the heat's
// starters and the duplicate codes of the row's races written, all in one commit.
TEifStoreResult storeRace(const TEifRaceRow& row, const std::vector<RankLine>& ranks, StoreReads& reads,
                          bool linkNow = false);

// The character set of EIF_RACE.FILE_NAME as the database declares it ("WIN1252", "UTF8", ...); empty
// when it cannot be read.
QString fileNameCharset();

// The name with each character that the character set of FILE_NAME cannot hold (and each mark of a
// byte that was no UTF-8) replaced by "_"; the name itself when the column holds it.
QString heldFileName(const QString& name, const QString& charset);

// The name in a form the FILE_NAME column holds: each character that the character set cannot hold
// (and each mark of a byte that was no UTF-8) becomes "_"; a name longer than the column is cut in
// front of its extension at a character boundary and keeps the extension. An unknown or byte-wise
// character set holds ASCII only.
QString storableFileName(const QString& name, const QString& charset);

}  // namespace eif

// What a store reads of the meeting in one select (a name's races with those of its heat, an event's races and starters
// with its heats') is what it reads of each on its own, on a meeting whose races lie every way a copy can.
#include "EifImportFixture.h"

#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_Store.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"

#include <algorithm>
#include <tuple>

namespace {

class StoreReadsTest : public test::EifTest {
protected:
    // A stored race: of the name (none: null; UTF-8), linked to the row (0: none) with the status, of the size (-1: null),
    // with this program's flags naming the row it was on (0: no flags), in the heat 1.1, of the item given in its info.
    int stored(const char* name, int programNo, int status, qint64 size, int flagsRow = 0, const char* item = "100m")
    {
        return storedWithInfo(name, programNo, status, size, flagsRow,
                              ZEifMakeInfo(q("1.1"), QString::fromUtf8(item), q("M19"), 2, q("09:00"), QString()));
    }
    // The same with the info given (null: none).
    int storedWithInfo(const char* name, int programNo, int status, qint64 size, int flagsRow, const QString& info)
    {
        const int no = nextKey();
        eif::RaceFlags flags;
        flags.row = flagsRow;
        poke(q("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_DATE_TIME, FILE_INFO, FILE_SIZE, PROGRAM_PROGNO,")
                 + q(" PROGRAM_INFO, STATUS, MATCH, C_SEQ, C_HEAT, C_DUPLICATE, C_OVERWRITTEN, ASSIGN_ATH_OR_LANE, OLDNO)")
                 + q(" values (:N, :M, :F, :D, :I, :Z, :P, '', :S, 0, 1, 1, 0, :C, 0, :O)"),
             {{"N", no},
              {"M", demo.meetingNo},
              {"F", name ? QVariant(QString::fromUtf8(name)) : QVariant()},
              {"D", QString::asprintf("2026/05/02 10:%02d.00", no % 60)},
              {"I", info.isNull() ? QVariant() : QVariant(info)},
              {"Z", size < 0 ? QVariant() : QVariant(size)},
              {"P", programNo > 0 ? QVariant(programNo) : QVariant()},
              {"S", status},
              {"C", no % 7},
              {"O", flagsRow > 0 ? QVariant(eif::packRaceFlags(flags)) : QVariant()}});
        refresh();
        return no;
    }
};

// A file of the name and info, of the size, as a store takes it.
TEifRaceRow fileRow(const QString& name, const QString& info, qint64 size)
{
    TEifRaceRow row;
    row.fileName = name;
    row.fileInfo = info;
    row.fileSize = size;
    return row;
}

using Linked = std::vector<std::pair<int, int>>;

Linked sorted(Linked races)
{
    std::sort(races.begin(), races.end());
    return races;
}

// Read together as a store begins, a name's races come with those of its row and of its heat and those set aside of
// its size and mark; names and infos in letters beyond ASCII read as they are stored, and a name in another case is the
// name's.
TEST_F(StoreReadsTest, ANamesRacesReadWithItsHeatsAreThoseReadOnTheirOwn)
{
    const int heat1 = programOf(1, 1);
    const int heat2 = programOf(1, 2);
    const char* name = "1.1 100m M19.txt";
    std::vector<int> races{stored(name, heat1, eif::RaceMatched, 100),
                           stored("1.1 100M m19.TXT", heat1, eif::RaceReplaced, 100),  // the name in another case
                           stored(name, 0, eif::RaceIgnore, 100, heat1),               // ignored and unlinked from it
                           stored(name, heat2, eif::RaceMatched, 100),                 // the name on another heat
                           stored(name, 0, eif::RaceReplaced, -1),                     // set aside while it waited
                           stored("1.2 100m M19.txt", heat1, eif::RaceReplaced, 100),  // another name on the heat
                           stored("1.2 100m M19.txt", heat2, eif::RaceIgnore, 100),
                           stored("1.2 100m M19.txt", 0, eif::RaceNew, 100, heat2),   // left to the operator
                           stored("1.2 100m M19.txt", heat2, eif::RaceReplaced, 200),  // another size
                           stored(nullptr, heat1, eif::RaceMatched, 100),               // no name
                           stored("1.1 Hürden M19.txt", heat1, eif::RaceMatched, 100, 0, "100m Hürden"),
                           stored("1.1 HÜRDEN m19.txt", heat1, eif::RaceReplaced, 100, 0, "100m Hürden")};
    const QString info = ZEifMakeInfo(q("1.1"), q("100m"), q("M19"), 2, q("09:00"), QString());
    struct Read {
        std::vector<int> named;
        Linked onHeat;
        std::vector<std::tuple<int, qint64, QString>> setAside;
        std::vector<int> unlinked1, unlinked2;
        std::map<int, std::vector<QVariant>> rows;
    };
    const auto read = [&](const char* asked, bool together) {
        eif::StoreReads reads;
        if (together)
            reads.startStore(fileRow(QString::fromUtf8(asked), info, 100));
        Read seen;
        for (const eif::StoredRace& race : reads.racesNamed(QString::fromUtf8(asked)))
            seen.named.push_back(race.raceNo);
        seen.onHeat = sorted(reads.linkedTo(heat1));
        for (const eif::StoreReads::SetAsideRace& race : reads.setAsideRaces(100, info))
            seen.setAside.emplace_back(race.raceNo, race.size, race.info);
        std::sort(seen.setAside.begin(), seen.setAside.end());
        seen.unlinked1 = reads.unlinkedFrom(heat1);
        seen.unlinked2 = reads.unlinkedFrom(heat2);
        for (const int raceNo : races)
            if (const std::vector<QVariant>* row = reads.storedRaceRow(raceNo))
                seen.rows[raceNo] = std::vector<QVariant>(row->begin(), row->begin() + 15);
        return seen;
    };
    const struct {
        const char* name;
        std::size_t named;
    } cases[] = {{name, 5}, {"1.1 hürden M19.TXT", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Read together = read(c.name, true);
        const Read apart = read(c.name, false);
        EXPECT_EQ(together.named, apart.named);
        EXPECT_EQ(together.named.size(), c.named);
        EXPECT_EQ(together.onHeat, apart.onHeat);
        EXPECT_EQ(together.onHeat.size(), 6u);
        EXPECT_EQ(together.setAside, apart.setAside);
        EXPECT_EQ(together.setAside.size(), 5u);
        EXPECT_EQ(together.unlinked1, apart.unlinked1);
        EXPECT_EQ(together.unlinked1, std::vector<int>{races[2]});
        EXPECT_EQ(together.unlinked2, apart.unlinked2);
        EXPECT_EQ(together.unlinked2, std::vector<int>{races[7]});
        // Every race of the heat is held, as it is read on its own.
        EXPECT_EQ(together.rows.size(), races.size());
        for (const auto& [raceNo, row] : apart.rows) {
            SCOPED_TRACE(raceNo);
            ASSERT_TRUE(together.rows.count(raceNo));
            EXPECT_EQ(together.rows.at(raceNo), row);
        }
    }
    eif::StoreReads held;
    held.startStore(fileRow(QString::fromUtf8(cases[1].name), info, 100));
    const std::vector<QVariant>* row = held.storedRaceRow(races[races.size() - 1]);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->at(5).toString(), QString::fromUtf8("1.1 HÜRDEN m19.txt"));
    EXPECT_EQ(row->at(6).toString(), ZEifMakeInfo(q("1.1"), QString::fromUtf8("100m Hürden"), q("M19"), 2, q("09:00"), QString()));

    // Whether the meeting holds the name, without regard to case; a name it does not hold is known to have no races. A
    // store of another file after it reads what that file's store needs.
    eif::StoreReads reads;
    EXPECT_TRUE(reads.anyNamed(fileRow(q("1.1 100M M19.TXT"), info, 100)));
    EXPECT_FALSE(reads.anyNamed(fileRow(q("9.9 100m M19.txt"), info, 100)));
    EXPECT_TRUE(reads.racesNamed(q("9.9 100m M19.txt")).empty());
    reads.startStore(fileRow(q("1.2 100m M19.txt"), ZEifMakeInfo(q("1.2"), q("100m"), q("M19"), 2, q("09:00"), QString()), 200));
    EXPECT_EQ(reads.racesNamed(q("1.2 100m m19.txt")).size(), 4u);
    EXPECT_EQ(sorted(reads.linkedTo(heat2)).size(), 3u);
    EXPECT_EQ(reads.unlinkedFrom(heat2), std::vector<int>{races[7]});
    EXPECT_EQ(reads.setAsideRaces(200, info).size(), 1u);
}

// The races set aside that may be a file's same bytes are those of its size whose info gives its mark (what it says of
// its lines), whatever the rest of the info and however the mark's fields read, as a store reads them and on their own.
TEST_F(StoreReadsTest, TheRacesSetAsideOfAFilesSizeAreThoseOfItsMark)
{
    const int heat2 = programOf(1, 2);
    const QString asked = q("#1.1#100m#M19#8#10:00:03#+0.4");
    const struct {
        const char* what;
        QString stored;
        QString asked;
        qint64 size;
        bool found;
    } cases[] = {
        {"another heat's name", q("#1.2#100m#M19#8#10:00:03#+0.4"), asked, 100, true},
        {"another time", q("#1.1#100m#M19#8#10:00:04#+0.4"), asked, 100, false},
        {"another count of lines", q("#1.1#100m#M19#7#10:00:03#+0.4"), asked, 100, false},
        {"another size", asked, asked, 101, false},
        {"trailing blanks", q("#1.1#100m#M19#8  #10:00:03 #+0.4"), asked, 100, true},
        {"signs of patterns", q("#1.1#100m#M19#8#10%00_03\\#+0.4"), q("#1.1#100m#M19#8#10%00_03\\#+0.4"), 100, true},
        {"signs of patterns read as letters", q("#1.1#100m#M19#8#10x00y03\\#+0.4"), q("#1.1#100m#M19#8#10%00_03\\#+0.4"), 100, false},
        {"letters beyond ASCII", QString::fromUtf8("#1.1#100m#M19#8#10:00 Zürich#"), QString::fromUtf8("#1.1#100m#M19#8#10:00 Zürich#"), 100, true},
        {"fields missing", q("#1.1#100m#M19#8"), q("#1.1#100m#M19#8##"), 100, true},
        {"no info", QString(), q("#1.1#100m#M19"), 100, true},
        {"no info, a file that gives its lines", QString(), asked, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        poke(q("delete from EIF_RACE where MEETINGNO = :M"), {{"M", demo.meetingNo}});
        const int raceNo = storedWithInfo("other.lif", heat2, eif::RaceReplaced, c.size, 0, c.stored);
        storedWithInfo("kept.lif", heat2, eif::RaceMatched, c.size, 0, c.stored);
        const std::vector<int> expected = c.found ? std::vector<int>{raceNo} : std::vector<int>{};
        for (const bool together : {true, false}) {
            SCOPED_TRACE(together ? "as a store reads them" : "on their own");
            eif::StoreReads reads;
            if (together)
                reads.startStore(fileRow(q("1.1.lif"), c.asked, 100));
            std::vector<int> found;
            for (const eif::StoreReads::SetAsideRace& race : reads.setAsideRaces(100, c.asked))
                found.push_back(race.raceNo);
            EXPECT_EQ(found, expected);
        }
    }
}

TEST_F(StoreReadsTest, AnEventsRacesAndStartersReadTogetherAreEachRowsOwn)
{
    const int eventNo = event("SHD____200M19");
    const std::vector<int> rows{program(eventNo, 61, "A", 1), program(eventNo, 61, "A", 2), program(eventNo, 62, "B", 1),
                                program(eventNo, 63, "F", 0)};
    const int elsewhere = programOf(1, 1);
    const int athletes[] = {athleteNumbered("101"), athleteNumbered("103"), athleteNumbered("105"), athleteNumbered("107")};
    starter(eventNo, "A", 1, 1, athletes[0]);
    starter(eventNo, "A", 1, 2, athletes[1]);
    starter(eventNo, "A", 2, 1, athletes[2]);
    starter(eventNo, "B", 1, 3, athletes[0]);
    starter(eventNo, "F", 0, 4, athletes[3]);
    // A starter without a heat is in none.
    poke(q("insert into HEATPART (HEATPARTNO, MEETINGNO, EVENTNO, ROUND, ATHLETENO, LANE) values (:N, :M, :E, 'A', :A, 5)"),
         {{"N", nextKey()}, {"M", demo.meetingNo}, {"E", eventNo}, {"A", athletes[3]}});
    refresh();
    stored("61.1.txt", rows[0], eif::RaceMatched, 100);
    stored("61.1.txt", rows[0], eif::RaceReplaced, 100);
    stored("62.1.txt", rows[2], eif::RaceMatched, 100);
    stored("63.txt", rows[3], eif::RaceIgnore, 100);
    stored("1.1.txt", elsewhere, eif::RaceMatched, 100);

    const struct {
        int row;
        std::size_t races;
        std::size_t starters;
    } cases[] = {{rows[0], 2, 2}, {rows[1], 0, 1}, {rows[2], 1, 1}, {rows[3], 1, 1}, {elsewhere, 1, 0}};
    std::vector<int> asked;
    for (const auto& c : cases)
        asked.push_back(c.row);
    eif::StoreReads together;
    together.readLinked(asked);
    const auto text = [](const std::vector<eif::HeatStarter>& starters) {
        QStringList texts;
        for (const eif::HeatStarter& starter : starters)
            texts << QString::number(starter.athleteNo) + q("/") + QString::number(starter.lane) + q("/") + starter.number;
        return texts;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        eif::StoreReads apart;
        const Linked races = sorted(apart.linkedTo(c.row));
        EXPECT_EQ(sorted(together.linkedTo(c.row)), races);
        EXPECT_EQ(races.size(), c.races);
        // The first heat asked for reads its event's.
        const QStringList own = text(apart.starters(c.row));
        EXPECT_EQ(text(together.starters(c.row, true)), own);
        if (c.row != elsewhere)
            EXPECT_EQ(std::size_t(own.size()), c.starters);
    }
}

}  // namespace

// The import screen's lists: the race list's filter and query, and what fills its three grids.
#include "eif/ui/EIF_RaceList.h"

#include "db/ZCoreDbs.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/EIF_Keys.h"
#include "eif/import/ui/EIF_FileTimes.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "frame/Zpopup.h"
#include "items/PerfTexts.h"
#include "model/MeetingGlobals.h"
#include "model/MeetingWording.h"
#include "frame/Zstring.h"

#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <climits>
#include <set>
#include <tuple>

namespace {
QString num(int value) { return QString::number(value); }

const QColor kDuplicateResolved(255, 192, 0);
const QColor kDuplicateOpen(237, 146, 155);

// A grid column's header text and its designed width in pixels, the floor that fitColumns keeps.
struct TColumn {
    const char* title;
    int width;
};
// The order is tied to fillRaceGrid, which fills cells by position: 0 to 6 come from the file, 7
// is the match, 8 a blank divider, 9 to 13 come from the program and 14 is the status. A column
// moved or added here needs the same change there and in the column constants below.
constexpr TColumn kRaceColumns[] = {{"File", 137}, {"Seq", 37},  {"Item", 52}, {"GnAg", 36}, {"Aths", 30}, {"Time", 37},
                                    {"Wind", 38},  {"Match", 51}, {"", 14},    {"Seq", 36},  {"Item", 60}, {"GnAg", 37},
                                    {"Lanes", 40}, {"Time", 36},  {"Status", 65}};
constexpr TColumn kRankColumns[] = {{"Lane", 33}, {"Perf", 54}, {"Place", 34}, {"Disq", 34},
                                    {"Surname", 71}, {"Name", 52}, {"Number", 43}};
constexpr TColumn kPartColumns[] = {{"Lane", 29}, {"Time", 50}, {"Place", 33}, {"Athlete", 125}, {"Team", 42}, {"Number", 47}};
constexpr int kProgramSeqColumn = 9;
// The grid property that keeps the columns' designed widths, the least each column gets.
constexpr const char* kDesignedWidths = "designedWidths";
constexpr int kMatchColumn = 7;
constexpr int kFileTimeColumn = 5;
// The widest time of day a timing system writes into its result files: FinishLynx gives ten-thousandths
// of a second ("10:28:03.1767"), SprintTimer thousandths, Time-Tronics whole seconds.
const QString kWidestFileTime = QStringLiteral("00:00:00.0000");

// A grid of the import screen. It asks for the width of all its columns as they are sized now and for the
// height of its header and the rows it should show whole; its least width stays that of its designed
// columns, so that longer texts later scroll the grid instead of widening the screen.
class TEifGrid final : public QTableWidget {
public:
    TEifGrid(int columns, int shownRows, QWidget* parent) : QTableWidget(0, columns, parent), m_shownRows(shownRows) {}

    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        // The header's length is the sum of the current column widths. Room for the vertical
        // scroll bar is added whether or not it shows, so that its appearing takes no width from
        // the columns.
        const int width = horizontalHeader()->length() + frame + verticalScrollBar()->sizeHint().width();
        // Room for the rows also while the grid scrolls sideways.
        const int height = horizontalHeader()->sizeHint().height() + m_shownRows * verticalHeader()->defaultSectionSize()
                           + horizontalScrollBar()->sizeHint().height() + frame;
        // The race grid passes 0 shown rows, so its hint falls back on the minimum height when
        // header, scroll bar and frame need less.
        return {width, std::max(height, minimumHeight())};
    }

private:
    int m_shownRows;
};

// N is deduced from the column table, so the grid's column count follows the table. The designed
// widths must be stored as a property before fitColumns runs, because it reads them from there;
// without them a column with a short title would shrink to that title. The least width is taken
// from the hint while the grid is still empty, and fitColumns leaves it alone later.
template <std::size_t N>
QTableWidget* makeGrid(QWidget* parent, const char* name, const TColumn (&columns)[N], int minimumHeight, int shownRows)
{
    auto* grid = new TEifGrid(int(N), shownRows, parent);
    grid->setObjectName(str(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    QVariantList designed;
    for (std::size_t c = 0; c < N; ++c) {
        grid->setHorizontalHeaderItem(int(c), new QTableWidgetItem(str(columns[c].title)));
        designed << columns[c].width;
    }
    grid->setProperty(kDesignedWidths, designed);
    grid->setMinimumHeight(minimumHeight);
    eif::screen::fitColumns(*grid);
    grid->setMinimumWidth(grid->sizeHint().width());
    return grid;
}

// Makes room in the column for its widest text from the start: the column is never narrower than that.
void reserveWidth(QTableWidget& grid, int column, const QString& widest)
{
    // Measures with a trial row appended at the end: the column is sized to the text, and the
    // larger of that and the designed width becomes the new floor. If the file time comes out at
    // 84 pixels where 37 were designed, 84 is stored; if it came out at 30, the 37 would stay.
    const int rows = grid.rowCount();
    grid.insertRow(rows);
    grid.setItem(rows, column, new QTableWidgetItem(widest));
    grid.resizeColumnToContents(column);
    QVariantList designed = grid.property(kDesignedWidths).toList();
    designed[column] = std::max(designed[column].toInt(), grid.columnWidth(column));
    // toList gave a copy, so the raised width takes effect only once the list is written back to
    // the property.
    grid.setProperty(kDesignedWidths, designed);
    // From here the stored width alone keeps the column wide. The least width is taken again below
    // because the column may have grown since makeGrid set it.
    grid.removeRow(rows);
    eif::screen::fitColumns(grid);
    grid.setMinimumWidth(grid.sizeHint().width());
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    // The grid takes ownership of the item and deletes it when the cell is replaced or cleared.
    grid->setItem(row, column, new QTableWidgetItem(text));
}


}  // namespace

// Builds a condition without the word "where", starting with the meeting number so that the later
// parts can be added with "and". Columns are named through the alias r, which both halves of
// raceListSql give to EIF_RACE. DUPPROGRAM is set only in the branch whose text uses it.
QString ZEifRaceListFilter(TEifListMode mode, bool includeAll, int currentDuplicate, int currentProgram, fb::Params& params)
{
    QString filter = str(" r.MEETINGNO=:MEETINGNO") + CR;
    params.set(str("MEETINGNO"), cm.nMeetNo);
    if (!includeAll)
        filter += str(" and ( not r.STATUS in (1,2,4) )") + CR;
    switch (mode) {
    case TEifListMode::Short:
        filter += str("  and ( r.C_RUN_IN_LANES = 1 )") + CR;
        break;
    case TEifListMode::Long:
        // A null C_RUN_IN_LANES counts as 0 and so as long. A value other than 0 and 1 matches
        // neither Short nor Long.
        filter += str("  and ( Coalesce(r.C_RUN_IN_LANES,0) = 0 ) ") + CR;
        break;
    case TEifListMode::Duplicates:
        // With a duplicate code of 2 on program row 17, the list keeps the races that have a code
        // above 0 and PROGRAM_PROGNO 17. With code 0 there is no duplicate to narrow the list to,
        // so the program row is left out of the condition.
        if (currentDuplicate > 0) {
            filter += str("  and ( ( r.C_DUPLICATE > 0 ) and ( r.PROGRAM_PROGNO = :DUPPROGRAM) )") + CR;
            params.set(str("DUPPROGRAM"), currentProgram);
        } else {
            ZWarning(str("The File that you select is not a duplicate.\rAll duplicates files will be shown,\r not only one selected Item."));
            filter += str("  and ( r.C_DUPLICATE > 0 ) ") + CR;
        }
        break;
    // None and Both add nothing here, so they give the same list.
    default:
        break;
    }
    return filter;
}

namespace eif::screen {

// A const at namespace scope is private to its file by default; the extern declarations in the
// included header are what make these two visible to other files.
const QColor kJoined(128, 185, 227);
const QColor kTagged(121, 196, 123);

std::optional<QColor> duplicateColour(int code)
{
    if (code < 1)
        return std::nullopt;
    return code == 1 ? kDuplicateResolved : kDuplicateOpen;
}

void fitColumns(QTableWidget& grid)
{
    // Qt sizes the columns to titles and cells first, then those below their designed width are
    // raised: a Status column measured at 48 goes back to 65, one measured at 80 stays. A grid
    // without the property gives an empty list and keeps Qt's widths.
    grid.resizeColumnsToContents();
    const QVariantList designed = grid.property(kDesignedWidths).toList();
    for (int c = 0; c < grid.columnCount() && c < designed.size(); ++c)
        grid.setColumnWidth(c, std::max(grid.columnWidth(c), designed[c].toInt()));
    // sizeHint depends on the column widths, so the layout has to be told to ask for it again.
    grid.updateGeometry();
}

QTableWidget* makeRaceGrid(QWidget* parent, int minimumHeight)
{
    QTableWidget* grid = makeGrid(parent, "grdMatchRace", kRaceColumns, minimumHeight, 0);
    // Whatever a timing system writes, the file's time keeps the columns after it (Status last) in view.
    reserveWidth(*grid, kFileTimeColumn, kWidestFileTime);
    return grid;
}

QTableWidget* makeRanksGrid(QWidget* parent, int minimumHeight, int shownRows)
{
    return makeGrid(parent, "grdElecLanes", kRankColumns, minimumHeight, shownRows);
}

QTableWidget* makeStartersGrid(QWidget* parent, int minimumHeight, int shownRows)
{
    return makeGrid(parent, "grdFinalPart", kPartColumns, minimumHeight, shownRows);
}

QString raceListSql(const QString& where)
{
    // Shared by both halves of the union, whose column lists must agree in number and order. With
    // the two program numbers in front, C_SEQ, C_HEAT and FILE_DATE_TIME are columns 3, 4 and 5,
    // which the closing "order by" counts on.
    const QString columns = str(" r.C_SEQ, r.C_HEAT, r.FILE_DATE_TIME, \r r.RACENO, r.FILE_NAME, r.FILE_INFO, r.FILE_SIZE, \r r.MATCH, r.STATUS, r.ASSIGN_ATH_OR_LANE, \r r.PROGRAM_INFO, \r r.C_DUPLICATE, r.C_OVERWRITTEN, r.C_RUN_IN_LANES, r.OLDNO \r");
    // A race without join rows comes from the first half, a joined one from the second. Race 12
    // joined to programs 30 and 31 gives two rows, with 0 and 30 and with 0 and 31; an unjoined
    // race on program row 17 gives one, with 17 and 0. The condition is followed by further "and"
    // parts, so a top-level "or" in it would need brackets.
    return str("select r.PROGRAM_PROGNO, 0 as nJoinProg, ") + columns + str(" from EIF_RACE r ") + CR + str(" where ") + where
           + str(" and ( not (select count(*) from EIF_JOIN_PRGM j where r.RACENO=j.RACENO ) > 0 )") + CR + CR + str(" union all ")
           + CR + CR + str("select 0 as PROGRAM_PROGNO, j.PROGRAMNO as nJoinProg, ") + columns
           + str("  from EIF_RACE r, EIF_JOIN_PRGM j ") + CR + str(" where ") + where + str(" and r.RACENO = j.RACENO ") + CR + CR
           + str("   order by 3,4,5 ");
}

// Reads the rows first and frees the query, then adds the join count and the file's moment to each
// row, and last sorts. The sort needs fileWritten, so it cannot move before that second pass.
std::vector<TEifRaceListRow> readRaceRows(const QString& sql, const fb::Params& params)
{
    std::vector<TEifRaceListRow> rows;
    ZQuery query = ZQryViewCreate(sql, false, false);
    query->setParams(params);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            TEifRaceListRow r;
            r.programNo = query->asInt(str("PROGRAM_PROGNO"));
            r.joinProgramNo = query->asInt(str("NJOINPROG"));
            r.raceNo = query->asInt(str("RACENO"));
            r.fileName = query->asString(str("FILE_NAME"));
            r.fileInfo = query->asString(str("FILE_INFO"));
            r.fileDateTime = query->asString(str("FILE_DATE_TIME"));
            r.cSeq = query->asInt(str("C_SEQ"));
            r.cHeat = query->asInt(str("C_HEAT"));
            r.status = query->asInt(str("STATUS"));
            r.match = query->asInt(str("MATCH"));
            r.assign = query->asInt(str("ASSIGN_ATH_OR_LANE"));
            r.programInfo = query->asString(str("PROGRAM_INFO"));
            r.duplicate = query->asInt(str("C_DUPLICATE"));
            r.copyNo = query->asInt(str("C_OVERWRITTEN"));
            r.runInLanes = query->asInt(str("C_RUN_IN_LANES"));
            // OLDNO holds packed flags here; only the one that tells how to read the stored time
            // is kept in the row.
            r.stampInUtc = eif::unpackRaceFlags(query->value(str("OLDNO"))).stampInUtc;
            rows.push_back(r);
        }
    }
    // Freed whether or not the query opened. After a failed open the list is empty and the steps
    // below have nothing to do.
    ZQryFree(query);
    for (TEifRaceListRow& r : rows) {
        r.nJoined = ZEifJoinCount(r.raceNo);
        r.fileWritten = eif::storedFileMoment(r.fileDateTime, eif::loadedCopyWritten(r.fileName, r.copyNo), r.stampInUtc);
    }
    // A stamp that is no date and time keeps its place before those that are.
    const auto written = [](const TEifRaceListRow& r) { return r.fileWritten.isValid() ? r.fileWritten.toMSecsSinceEpoch() : LLONG_MIN; };
    // Sequence and heat decide first, the moment only within one heat: sequence 5 heat 2 written
    // at 10:05 comes before the same heat written at 10:20, and sequence 6 after both. The sort is
    // stable, so the rows of one joined race, which tie on all three when their stored values are
    // the same, keep the query's order.
    std::stable_sort(rows.begin(), rows.end(), [&](const TEifRaceListRow& a, const TEifRaceListRow& b) {
        return std::tuple(a.cSeq, a.cHeat, written(a)) < std::tuple(b.cSeq, b.cHeat, written(b));
    });
    return rows;
}

void fillRaceGrid(QTableWidget& grid, const std::vector<TEifRaceListRow>& rows)
{
    grid.clearContents();
    grid.setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const TEifRaceListRow& r = rows[std::size_t(i)];
        const eif::InfoValues file = ZEifSplitInfo(r.fileInfo);
        QStringList program;
        // The program cells have three sources: an unjoined race splits the text stored in its own
        // row, a joined one looks up the program its join row names, and a row with a join count
        // but no program number stays blank. Each branch must give five cells, or Status would
        // slide out of its column.
        if (r.nJoined == 0) {
            const eif::InfoValues info = ZEifSplitInfo(r.programInfo);
            program = {info.seqHeat, info.item, info.genderAge, info.count, info.time};
        } else if (r.joinProgramNo != 0) {
            const TEifProgramInfo info = ZEifProgramInfo(r.joinProgramNo);
            program = {info.seqHeat, info.item, info.genderAge, num(info.count), info.time};
        } else {
            program = {QString(), QString(), QString(), QString(), QString()};
        }
        // A re-posted copy is named as its copy is: "name (N)".
        const QStringList cells = QStringList{ZEifLoadedCopyName(r.fileName, r.copyNo), file.seqHeat, file.item, file.genderAge, file.count, file.time,
                                              file.wind, ZEifMatchName(r.match), QString()}
                                  + program + QStringList{ZEifStatusName(r.status)};
        // The nine cells up to the divider, the five of the program and the status make 15, the
        // number of race columns.
        for (int c = 0; c < cells.size(); ++c)
            setCell(&grid, i, c, cells[c]);
        // The colours come after the loop because item() returns null for a cell that has not been
        // set.
        grid.item(i, 8)->setBackground(QPalette().color(QPalette::Button));
        if (const auto colour = duplicateColour(r.duplicate))
            grid.item(i, kProgramSeqColumn)->setBackground(*colour);
        if (r.nJoined > 0)
            grid.item(i, kMatchColumn)->setBackground(kJoined);
    }
    fitColumns(grid);
}

void fillRanks(QTableWidget& grid, const TEifRaceState& state)
{
    grid.clearContents();
    grid.setRowCount(0);
    // Without a current race the grid stays empty, cleared of the lines of the race shown before.
    if (state.raceNo <= 0)
        return;
    const TEifSql rankSql = ZEifRankSql(state.raceNo);
    ZQuery query = ZQryViewCreate(rankSql.sql, false, false);
    query->setParams(rankSql.params);
    const TEifImportContext& c = state.context;
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            const int i = grid.rowCount();
            grid.insertRow(i);
            TEifAthlete athlete;
            // A result line can only be matched to an athlete through a linked program row;
            // without one the athlete stays as constructed and only the line's own values are
            // looked up. Whether ATH_OR_LANE is an athlete or a lane is passed along in the
            // context.
            if (state.programNo != 0)
                athlete = ZEifAthleteAtRank(c.eventNo, c.round, c.heatNo, c.isFinal, c.byAthletes, c.keyColumn,
                                            query->asInt(str("ATH_OR_LANE")));
            QString disq = ZStatusText(query->asInt(str("DISQ_STATUS")));
            if (disq.size() > 4)
                ZError(390834, str("Too long: ") + disq);
            const QStringList cells{query->asString(str("ATH_OR_LANE")), query->asString(str("PERFORMANCE")),
                                    query->asString(str("PLACE")), disq, athlete.surname, athlete.firstName, athlete.number};
            for (int col = 0; col < cells.size(); ++col)
                setCell(&grid, i, col, cells[col]);
        }
    }
    ZQryFree(query);
    fitColumns(grid);
}

void fillStarters(QTableWidget& grid, const TEifRaceState& state, int assign)
{
    grid.clearContents();
    grid.setRowCount(0);
    const TEifImportContext& c = state.context;
    // The context is empty for a race that is not linked, so there is no heat whose starters could
    // be listed.
    if (c.eventNo <= 0)
        return;
    // The starters that a tagged result line names get a coloured time.
    std::set<int> named;
    if (assign > 0) {
        // The rows are moved into an fb::Query of their own before q is freed, so that the loop
        // below does not depend on q.
        const fb::Query tags = [&] {
            ZQuery q = ZQryViewCreate(str("select ATH_OR_LANE from EIF_RANK where RACENO=:RACENO"), false, false);
            q->setParams({{str("RACENO"), state.raceNo}});
            fb::Query rows;
            if (ZQryOpen(*q, true))
                rows = q->rows();
            ZQryFree(q);
            return rows;
        }();
        for (const auto& values : tags.rows())
            named.insert(values.at(0).toInt());
    }
    const TEifSql sql = ZEifStartersSql(c.isFinal, c.eventNo, c.round, c.heatNo, str("p.LANE"));
    ZQuery query = ZQryViewCreate(sql.sql, false, false);
    query->setParams(sql.params);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            const int i = grid.rowCount();
            grid.insertRow(i);
            const QStringList cells{query->asString(str("LANE")), query->asString(str("PERFORMANCE")), query->asString(str("PLACE")),
                                    ZAthleteText(*query), query->asString(str("TEAMABRV")), query->asString(str("NUMBER"))};
            for (int col = 0; col < cells.size(); ++col)
                setCell(&grid, i, col, cells[col]);
            // The starter is compared by the same kind of number that the result lines carry. When
            // athletes are assigned, a line with 1041 colours the starter whose ATHLETENO is 1041;
            // otherwise a line with 4 colours the one in lane 4. With assign at 0 the set is empty
            // and nothing is coloured.
            const int key = assign == eif::AssignAthletes ? query->asInt(str("ATHLETENO")) : query->asInt(str("LANE"));
            if (named.count(key))
                grid.item(i, 1)->setBackground(kTagged);
        }
    }
    ZQryFree(query);
    fitColumns(grid);
}

}  // namespace eif::screen

// The duplicate files dialog. The marks stay in memory until "Accept", which writes them in one
// unit of work so that a failure leaves every race of the program row as it was.
#include "eif/import/ui/EIF_DuplicateFiles.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/import/EIF_CopyTarget.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_OperatorChange.h"
#include "eif/import/ui/EIF_FileTimes.h"
#include "eif/import/ui/EIF_SelectEvent.h"
#include "eif/import/ui/EIF_Viewers.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"
#include "model/MeetingGlobals.h"
#include "model/StdSqlSnippets.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <functional>

namespace {

using TCount = std::function<int(const QString&, const fb::Params&)>;

int viewCount(const QString& sql, const fb::Params& params) { return ZSqlNRecs(sql, params); }
// Reads through db::select, so that inside the transaction it counts rows the same unit has just
// connected. The statement must name its count NRECS, and no row at all counts as 0.
int unitCount(const QString& sql, const fb::Params& params)
{
    const fb::Query rows = db::select(sql, params);
    return rows.isEmpty() ? 0 : rows.asInt(str("NRECS"));
}

// The check of a new program row, counting through the given reader (inside "Accept" the unit's own).
bool programValid(const TCount& count, int dialogProgram, int raceNo, int programNo)
{
    // The cheap tests come first, so the database is asked only for a positive row other than the
    // dialog's own.
    if (programNo <= 0) {
        ZError(365872, str("No Event supplied"));
        return false;
    }
    if (programNo == dialogProgram) {
        ZWarning(str("Try to connect to the SAME event"));
        return false;
    }
    // The race itself is left out of the count, so a row it already holds doesn't count as taken.
    // One other race of this meeting on the row is enough to refuse it.
    if (count(str("select count(*) as NRECS from EIF_RACE \r where MEETINGNO=:MEETINGNO and PROGRAM_PROGNO=:PROGRAMNO\r   and RACENO<>:RACENO"),
              {{str("MEETINGNO"), cm.nMeetNo}, {str("PROGRAMNO"), programNo}, {str("RACENO"), raceNo}})
        > 0) {
        ZWarning(str("The select OTHER program is already connected to another file."));
        return false;
    }
    return true;
}

// A grid column: its title and the least width it gets; showMarks widens it when the contents need
// more.
struct TColumn {
    const char* title;
    int width;
};
// The last column tells apart two postings of one file name: the time each was written, on this PC's clock.
constexpr TColumn kColumns[] = {{"File", 241},       {"Time", 45},       {"Aths", 29},
                                {"Old Status", 55}, {"New Status", 60}, {"File Date-Time", 120}};
// Follows the table above, six at present. The constructor and showMarks address the columns by
// literal index, 4 being "New Status", so a column inserted in the middle means changing those
// numbers as well.
constexpr int kColumnCount = int(std::size(kColumns));

// Stacks a caption above a read-only box and appends the pair to `row`. The width given is a
// minimum; the constructor fixes the final one once the text is known.
QLineEdit* readOnlyBox(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption, int width)
{
    auto* label = new QLabel(str(caption), parent);
    auto* box = new QLineEdit(parent);
    box->setObjectName(str(name));
    box->setReadOnly(true);
    box->setMinimumWidth(width);
    auto* column = new QVBoxLayout;
    column->addWidget(label);
    column->addWidget(box);
    row->addLayout(column);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(str(caption), parent);
    b->setObjectName(str(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return would then press
    // one of them. Here Return must not accept the marks or start a question by accident.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Reads the races of the current meeting that are connected to the program row, in RACENO order.
// The result is empty when there are none and also when the query can't be opened.
std::vector<TEifDuplicateRow> ZEifDuplicateRaces(int programNo)
{
    std::vector<TEifDuplicateRow> rows;
    ZQuery query = ZQryViewCreate(str(" select RACENO, FILE_NAME, FILE_INFO, FILE_DATE_TIME, PROGRAM_PROGNO, \r        STATUS, C_DUPLICATE, C_RUN_IN_LANES, C_OVERWRITTEN, OLDNO \r   from EIF_RACE \r  where  MEETINGNO=:MEETINGNO and PROGRAM_PROGNO=:PROGRAMNO order by RACENO"),
                                  false, false);
    query->setParams({{str("MEETINGNO"), cm.nMeetNo}, {str("PROGRAMNO"), programNo}});
    if (ZQryOpen(*query, true)) {
        // The values fill TEifDuplicateRow by position, so their order has to follow the order of
        // its members.
        for (query->first(); !query->eof(); query->next())
            rows.push_back({query->asInt(str("RACENO")), query->asString(str("FILE_NAME")), query->asString(str("FILE_INFO")),
                            query->asString(str("FILE_DATE_TIME")), query->asInt(str("PROGRAM_PROGNO")),
                            query->asInt(str("STATUS")), query->asInt(str("C_OVERWRITTEN")),
                            eif::unpackRaceFlags(query->value(str("OLDNO"))).stampInUtc});
    }
    ZQryFree(query);
    return rows;
}

// Judges the races as they would stand after "Accept", from the marks and not from the database,
// so the dialog can show the outcome after each click. For one Matched and two Replaced files the
// counts are 1, 2 and 3, and ZEifDuplicateCode turns them into the code.
TEifDuplicateState ZEifDuplicateState(const std::vector<TRace>& races)
{
    int matched = 0;
    int replaced = 0;
    int total = 0;
    for (const TRace& race : races) {
        // -1 means the program row stays as it is. A race with a new row is left out of all three
        // counts, since they describe the files of this Event.
        if (race.newProgram != -1)
            continue;
        // A mark goes before the stored status; -1 means no mark, so the stored one counts.
        const int status = race.newStatus == -1 ? race.status : race.newStatus;
        // Matched and Imported weigh the same here: either one makes the file the one in use.
        matched += (status == eif::RaceMatched || status == eif::RaceImported) ? 1 : 0;
        replaced += status == eif::RaceReplaced ? 1 : 0;
        ++total;
    }
    TEifDuplicateState state;
    state.code = ZEifDuplicateCode(matched, replaced, total);
    if (state.code == eif::DuplicateNone)
        state = {state.code, str("No Dulicates"), QColor(255, 255, 0), QColor(Qt::black), str("Only one file is left on this Event.")};
    else if (state.code == eif::DuplicateResolved)
        state = {state.code, str("Ok"), QColor(0, 128, 0), QColor(Qt::white), str("One file is used for this Event; all others are Replaced.")};
    else
        state = {state.code, str("WRONG"), QColor(255, 192, 0), QColor(Qt::black), str("Mark ONE file Matched or Imported and every other file Replaced.")};
    return state;
}

// The check made while the dialog is open. It counts through the ordinary view reader and so knows
// nothing of marks that other rows of the dialog still hold in memory; the writing checks again.
bool ZEifDuplicateProgramValid(int dialogProgram, int raceNo, int programNo)
{
    return programValid(viewCount, dialogProgram, raceNo, programNo);
}

// Takes each race in list order: first its connection to a program row, then its status. Once all
// of them are done, a second pass records what the heats hold for the files set aside. Returns
// whether the transaction was written; notes on corrections are shown only in that case.
bool ZEifWriteDuplicateMarks(int dialogProgram, const std::vector<TRace>& races)
{
    // What the races moved to another row took and dropped of the operator's corrections, said afterwards.
    QStringList notes;
    // Lists the program rows the marks touch: the dialog's own and each new one. With the dialog
    // on row 12 and one race moved to 15, it is {12, 15}.
    std::vector<int> programs{dialogProgram};
    for (const TRace& race : races)
        if (race.newProgram > 0)
            programs.push_back(race.newProgram);
    // Held in a named object until the function returns, so it spans the whole transaction.
    const db::OperatorChange change = eif::raceChange(0, programs);
    const bool written = db::inOneTransaction(
        [&] {
            // The list lives outside the body, so it is emptied here; should the body run more
            // than once, the notes of an earlier run don't appear twice.
            notes.clear();
            for (const TRace& race : races) {
                // "No change" is written as -1 for both the program row and the status. A 0 would
                // be neither a mark nor the absence of one, so it is reported as an error.
                if (race.newProgram == 0)
                    ZError(354989, str("No program must be -1 not 0"));
                if (race.newStatus == 0)
                    ZError(354988, str("No status must be -1 not 0"));
                // Turned off when the new row is refused. That skips the disconnecting and
                // connecting for this race, which keeps its old row, while a marked status is
                // still written below.
                bool relink = true;
                // Checked inside the unit: a row given to an earlier race of the list is taken already.
                if (race.newProgram > 0 && !programValid(unitCount, dialogProgram, race.raceNo, race.newProgram)) {
                    ZWarning(str("The program will not be changed because the new one is invalid.\r\rThis could happen if you selected the same new program for two Files."));
                    relink = false;
                }
                if (relink) {
                    bool unlink = false;
                    // New and Ignore both mean the race belongs to no Event, so it is
                    // disconnected, and a new program row beside them contradicts the mark. With
                    // any other status the race is disconnected only to move it to a new row.
                    if (race.newStatus == eif::RaceNew || race.newStatus == eif::RaceIgnore) {
                        unlink = true;
                        if (race.newProgram > 0)
                            ZError(470312, str("You indicated a new nProgram"));
                    } else if (race.newProgram > 0) {
                        unlink = true;
                        if (race.newProgram == dialogProgram)
                            ZError(668732, str("The new Event is the same as the current."));
                    }
                    // The old connection goes before the new one is made. A race with neither a
                    // new row nor one of the two statuses above skips both steps.
                    if (unlink)
                        eif::unit::disconnectRace(race.raceNo);
                    if (race.newProgram > 0) {
                        // connectRace returns what happened to the operator's corrections, or
                        // nothing worth telling. The text is collected here and not shown at once,
                        // because a message box would hold the transaction open.
                        if (const QString note = eif::unit::connectRace(race.raceNo, race.newProgram); !note.isEmpty())
                            notes << note;
                        eif::unit::markLinkedByHand(race.raceNo);
                    }
                }
                // Comes after the relinking, so the marked status is the last one written in this
                // pass.
                if (race.newStatus != -1)
                    eif::unit::setRaceStatus(race.raceNo, race.newStatus);
            }
            // What each copy set aside here is weighed against is what its heat holds once all the marks are written.
            for (const TRace& race : races)
                if (race.newStatus == eif::RaceReplaced || race.newStatus == eif::RaceIgnore)
                    eif::unit::recordHeldThen(race.raceNo, eif::unit::heatHoldsNow(race.raceNo));
        },
        str("The marks could not be written:"));
    // Shown after the transaction has ended and only if it was written, since otherwise the notes
    // would tell of moves that didn't happen.
    if (written && !notes.isEmpty())
        ZInfo(notes.join(QString(CR) + CR));
    return written;
}

// Reads the races once, then builds the controls, the layouts and the grid. Grid row r, m_rows[r]
// and m_races[r] stand for the same race: m_rows keeps what was read, m_races the marks. The grid
// must therefore not be sorted on its own.
TfrmEIF_DuplicateFiles::TfrmEIF_DuplicateFiles(int programNo, const QString& programInfo, bool runInLanes,
                                               QWidget* parent)
    : QDialog(parent), m_programNo(programNo), m_rows(ZEifDuplicateRaces(programNo))
{
    setObjectName(str("frmEIF_DuplicateFiles"));
    setWindowTitle(str("Duplicate Electronic Files for the same Event"));
    for (const TEifDuplicateRow& row : m_rows)
        m_races.push_back({row.raceNo, row.status, -1, -1});

    auto* eventRow = new QHBoxLayout;
    edtSqDotHt = readOnlyBox(this, eventRow, "edtSqDotHt", "Seq.Heat", 60);
    edtItem = readOnlyBox(this, eventRow, "edtItem", "Item", 70);
    edtGenAge = readOnlyBox(this, eventRow, "edtGenAge", "Gen-Age", 55);
    edtAthCount = readOnlyBox(this, eventRow, "edtAthCount", "Aths", 40);
    edtTime = readOnlyBox(this, eventRow, "edtTime", "Time", 50);
    edtRunInLanes = readOnlyBox(this, eventRow, "edtRunInLanes", "Run-in-Lanes", 80);
    btnViewParts = button(this, "btnViewParts", "View Athletes");
    eventRow->addWidget(btnViewParts, 0, Qt::AlignBottom);
    eventRow->addStretch();

    // The Event's details arrive as one packed text; ZEifSplitInfo takes it apart, as it does for
    // each file's own text further down.
    const eif::InfoValues info = ZEifSplitInfo(programInfo);
    edtSqDotHt->setText(info.seqHeat);
    edtItem->setText(info.item);
    edtGenAge->setText(info.genderAge);
    edtAthCount->setText(info.count);
    edtTime->setText(info.time);
    edtRunInLanes->setText(runInLanes ? str("_IS_") : str("Is _NOT_"));
    // Each box as wide as designed, or as its text needs.
    for (QLineEdit* box : {edtSqDotHt, edtItem, edtGenAge, edtAthCount, edtTime, edtRunInLanes})
        box->setFixedWidth(std::max(box->minimumWidth(), box->fontMetrics().horizontalAdvance(box->text()) + 16));

    grdRace = new QTableWidget(0, kColumnCount, this);
    grdRace->setObjectName(str("grdRace"));
    grdRace->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRace->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRace->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRace->setWordWrap(false);
    grdRace->verticalHeader()->hide();
    for (int c = 0; c < kColumnCount; ++c)
        grdRace->setHorizontalHeaderItem(c, new QTableWidgetItem(str(kColumns[c].title)));

    btnViewFile = button(this, "btnViewFile", "View File");
    btnReplace = button(this, "btnReplace", "Replace");
    btnImport = button(this, "btnImport", "Import");
    btnSelectEvent = button(this, "btnSelectEvent", "Select a different Event");
    btnIgnore = button(this, "btnIgnore", "Ignore (Disconnect)");
    btnMatchBack = button(this, "btnMatchBack", "Match it back to this Event");
    edtDupDtaus = new QLineEdit(this);
    edtDupDtaus->setObjectName(str("edtDupDtaus"));
    edtDupDtaus->setReadOnly(true);
    hlpStatusRules = button(this, "hlpStatusRules", "?");
    hlpStatusRules->setFixedWidth(hlpStatusRules->fontMetrics().horizontalAdvance(str("?")) + 24);
    lblDupNote = new QLabel(this);
    lblDupNote->setObjectName(str("lblDupNote"));
    lblDupNote->setWordWrap(true);
    btnAccept = button(this, "btnAccept", "Accept");
    btnCancel = button(this, "btnCancel", "Cancel");
    auto* lblCopyright = zform::makeCopyRightLabel(this, 0);
    ZSetCopyRightLabel(lblCopyright);

    auto* marks = new QHBoxLayout;
    marks->addWidget(btnViewFile);
    marks->addWidget(btnReplace);
    marks->addWidget(btnImport);
    marks->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(grdRace, 1);
    left->addLayout(marks);
    auto* state = new QHBoxLayout;
    state->addWidget(edtDupDtaus);
    state->addWidget(hlpStatusRules);
    auto* closing = new QHBoxLayout;
    closing->addWidget(btnAccept);
    closing->addWidget(btnCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(btnSelectEvent);
    right->addWidget(btnIgnore);
    right->addWidget(btnMatchBack);
    right->addSpacing(12);
    right->addLayout(state);
    right->addWidget(lblDupNote);
    right->addStretch();
    right->addLayout(closing);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addLayout(right);
    auto* form = new QVBoxLayout(this);
    // As big as its grid and texts ask; the user does not resize it (no window-manager grip under it).
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addLayout(eventRow);
    form->addLayout(middle, 1);
    form->addWidget(lblCopyright);
    // The note under the state box wraps within the width of the buttons above it.
    lblDupNote->setFixedWidth(btnMatchBack->sizeHint().width());

    connect(btnAccept, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnIgnore, &QPushButton::clicked, this, &TfrmEIF_DuplicateFiles::btnIgnoreClick);
    connect(btnReplace, &QPushButton::clicked, this, &TfrmEIF_DuplicateFiles::btnReplaceClick);
    connect(btnImport, &QPushButton::clicked, this, &TfrmEIF_DuplicateFiles::btnImportClick);
    connect(btnSelectEvent, &QPushButton::clicked, this, &TfrmEIF_DuplicateFiles::btnSelectEventClick);
    connect(btnMatchBack, &QPushButton::clicked, this, &TfrmEIF_DuplicateFiles::btnMatchBackClick);
    connect(btnViewFile, &QPushButton::clicked, this, &TfrmEIF_DuplicateFiles::btnViewFileClick);
    connect(btnViewParts, &QPushButton::clicked, this, &TfrmEIF_DuplicateFiles::btnViewPartsClick);
    connect(hlpStatusRules, &QPushButton::clicked, this, &TfrmEIF_DuplicateFiles::hlpStatusRulesClick);

    // The rows have to exist before setItem can put cells into them.
    grdRace->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const TEifDuplicateRow& row = m_rows[std::size_t(r)];
        // Time and athlete count come from the file's own info, so they can be compared with those
        // of the Event in the boxes above the grid.
        const eif::InfoValues file = ZEifSplitInfo(row.fileInfo);
        grdRace->setItem(r, 0, new QTableWidgetItem(ZEifLoadedCopyName(row.fileName, row.copyNo)));
        grdRace->setItem(r, 1, new QTableWidgetItem(file.time));
        grdRace->setItem(r, 2, new QTableWidgetItem(file.count));
        grdRace->setItem(r, 3, new QTableWidgetItem(ZEifStatusName(row.status)));
        // The cell starts without text but must exist: showMarks calls item(r, 4)->setText, and
        // item() is null for a cell that was not set.
        grdRace->setItem(r, 4, new QTableWidgetItem());
        grdRace->setItem(r, 5, new QTableWidgetItem(eif::storedFileTimeText(row.fileDateTime,
                                                                             eif::loadedCopyWritten(row.fileName, row.copyNo),
                                                                             row.stampInUtc)));
    }
    // Needs the cells created above. It also sets the column widths and the state box for the
    // first time.
    showMarks();
    setCurrentRow(0);
}

// Gives -1 when there are no races. QTableWidget also reports -1 while no cell is current, and
// that becomes row 0 here, so with races present the result can be used as an index.
int TfrmEIF_DuplicateFiles::currentRow() const
{
    if (m_rows.empty())
        return -1;
    return std::max(grdRace->currentRow(), 0);
}

void TfrmEIF_DuplicateFiles::setCurrentRow(int row)
{
    if (!m_rows.empty())
        grdRace->setCurrentCell(std::clamp(row, 0, int(m_rows.size()) - 1), 0);
}

// The pointer leads into m_races, so a change through it is the mark itself. It stays valid
// because the handlers change elements and don't resize the vector. Null means there is no race,
// which each caller tests.
TRace* TfrmEIF_DuplicateFiles::currentRace()
{
    const int row = currentRow();
    return row < 0 ? nullptr : &m_races[std::size_t(row)];
}

// Brings the state box, the "New Status" column and the note in line with m_races. A handler that
// changes a mark calls it afterwards, since nothing else refreshes them.
void TfrmEIF_DuplicateFiles::showMarks()
{
    const TEifDuplicateState state = ZEifDuplicateState(m_races);
    edtDupDtaus->setText(state.text);
    QPalette palette = edtDupDtaus->palette();
    palette.setColor(QPalette::Base, state.colour);
    palette.setColor(QPalette::Text, state.textColour);
    edtDupDtaus->setPalette(palette);
    for (int r = 0; r < int(m_races.size()); ++r) {
        const TRace& race = m_races[std::size_t(r)];
        // Dashes stand for -1, a race without a status mark. A new program row alone doesn't show
        // in this column.
        grdRace->item(r, 4)->setText(race.newStatus == -1 ? str("-----") : ZEifStatusName(race.newStatus));
    }
    lblDupNote->setText(state.note);
    // Every column as wide as its title and cells need, at least as designed; the grid asks for them all.
    grdRace->resizeColumnsToContents();
    int total = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        // Measured anew on each call: a "Time" column needing 38 gets its designed 45, one needing
        // 60 gets 60. A longer status name can thus widen its column.
        grdRace->setColumnWidth(c, std::max(grdRace->columnWidth(c), kColumns[c].width));
        total += grdRace->columnWidth(c);
    }
    // Columns, both frame edges and the vertical scroll bar together, so no column is cut off. The
    // designed widths alone add up to 550, and the fixed-size layout makes the dialog follow.
    grdRace->setMinimumWidth(total + 2 * grdRace->frameWidth() + grdRace->verticalScrollBar()->sizeHint().width());
}

// Marks the race as ignored in memory; the disconnecting itself happens when the marks are
// written.
void TfrmEIF_DuplicateFiles::btnIgnoreClick()
{
    TRace* race = currentRace();
    if (race && ZYesNo(str("Disconnect"))) {
        race->newStatus = eif::RaceIgnore;
        // Drops an Event chosen earlier, because the writing reports Ignore together with a new
        // program row as an error.
        race->newProgram = -1;
        showMarks();
    }
}

namespace {

// A question that ends with its own full stop: asked as it stands rather than through ZYesNo, which adds a
// question mark.
bool confirmed(const QString& question)
{
    ZBeep();
    return ZMessageDlgCentered(question, mtConfirmation, ZDlgButtons::YesNo) == mrYes;
}

}  // namespace

// The common path of "Replace" and "Import": ask, then mark the current race. Without a race, or
// on No, the marks stay as they are.
void TfrmEIF_DuplicateFiles::markCurrent(int status, const QString& question)
{
    TRace* race = currentRace();
    if (!race || !confirmed(question))
        return;
    race->newStatus = status;
    // Also takes back an Event chosen earlier, so the race counts for this Event again.
    race->newProgram = -1;
    showMarks();
}

void TfrmEIF_DuplicateFiles::btnReplaceClick()
{
    markCurrent(eif::RaceReplaced, str("Tag this Race as \"Replaced\".  The File will be tagged when you click \"Accept\"."));
}

void TfrmEIF_DuplicateFiles::btnImportClick()
{
    // Marks the file to use; its results are imported later from the import screen.
    markCurrent(eif::RaceMatched, str("Tag this file as the one to use for this Event (\"Matched\").\rIt will be tagged when you")
                                      + str(" \"Accept\" this screen;\rthen import it with \"Import\"."));
}

void TfrmEIF_DuplicateFiles::btnSelectEventClick()
{
    TRace* race = currentRace();
    if (!race)
        return;
    // Starts from the Event already chosen for this race, or from 0 when there is none.
    int programNo = race->newProgram > 0 ? race->newProgram : 0;
    // This check can't see a row chosen for another file in this dialog. Two files both given row
    // 15 pass here, as neither is written yet; on "Accept" the first takes the row and the second
    // is refused with a warning.
    if (ZEifSelectProgram(ZStdProgramSql(true), programNo)
        && ZEifDuplicateProgramValid(m_programNo, race->raceNo, programNo)) {
        race->newProgram = programNo;
        showMarks();
    }
}

void TfrmEIF_DuplicateFiles::btnMatchBackClick()
{
    TRace* race = currentRace();
    if (!race)
        return;
    // An Event chosen in this dialog goes before the one read from the database. If the result is
    // the dialog's own row, the race is still connected here and there is nothing to match back.
    const int programNo = race->newProgram >= 1 ? race->newProgram : m_rows[std::size_t(currentRow())].programNo;
    if (programNo == m_programNo) {
        ZWarning(str("This Race is currently connected to this Event"));
        return;
    }
    if (ZYesNo(str("Match this Race to the current Event"))) {
        race->newProgram = m_programNo;
        race->newStatus = eif::RaceMatched;
        showMarks();
    }
}

void TfrmEIF_DuplicateFiles::btnViewFileClick()
{
    // Tested before the index is taken: currentRow() is -1 for an empty list, which as an unsigned
    // index would lie far outside m_rows.
    if (m_rows.empty()) {
        ZWarning(str("No loaded files avaialable"));
        return;
    }
    const TEifDuplicateRow& row = m_rows[std::size_t(currentRow())];
    // File name and copy number go together, because a name posted again is told apart by its
    // number.
    ZEifViewLoadedFile(row.fileName, row.copyNo);
}

void TfrmEIF_DuplicateFiles::btnViewPartsClick()
{
    // The file as the monitor stored it: in "Copy/", or numbered in "Replaced/" for a re-posted name.
    if (m_rows.empty()) {
        ZWarning(str("No loaded files avaialable"));
        return;
    }
    const TEifDuplicateRow& row = m_rows[std::size_t(currentRow())];
    ZEifViewLoadedFile(row.fileName, row.copyNo);
}

void TfrmEIF_DuplicateFiles::hlpStatusRulesClick()
{
    ZPopupStlHelp(str("DUPLICATE STATUS RULES"),
                  {str("You should mark _ONE_ of the files as \"Matched\" _OR_ \"Imported\" _OR_ \"Checked\"."), QString(),
                   str("The rest of the Duplicate files must be marked as \"Replaced\"."), QString(),
                   str("If there is only one file left connected to this Event, it will not"),
                   str("be marked as duplicate anymore.")});
}

// Runs the dialog and writes its marks only after "Accept"; any other way out drops them with the
// form. The form is still alive after the modal run, so races() can be read from it. The same
// programNo serves the writing as the row that no race may be moved to.
void ZEifEditDuplicates(int programNo, const QString& programInfo, bool runInLanes)
{
    TfrmEIF_DuplicateFiles form(programNo, programInfo, runInLanes);
    zform::centre(form);
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return;
    ZEifWriteDuplicateMarks(programNo, form.races());
}

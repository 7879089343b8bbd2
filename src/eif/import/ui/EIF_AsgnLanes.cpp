// The "Edit Lanes" dialog.
#include "eif/import/ui/EIF_AsgnLanes.h"

#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_OperatorChange.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/ui/EIF_EditLaneAndDisq.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "items/PerfTexts.h"
#include "model/DmTolbekXlat.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// What the operator can do about the errors that keep the dialog open.
const QString kHowToSettle = QStringLiteral(
    "A place whose lane no starter of the heat holds (an extra finisher): \"Edit Lane\", clear the Lane and "
    "choose its status; a place without a lane is not imported.\r\"Cancel\" closes and puts back the lanes "
    "as they were when this window opened.");

// The label belongs to `parent`, which deletes it. Left edge and height are fixed at 8 and 22, so
// the bars at 8 and 32 leave a gap of 2 between them.
QLabel* titleBar(QWidget* parent, const QString& name, const QString& text, int top, int width)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(8, top, width, 22);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setStyleSheet(str("background-color: palette(highlight); color: white; font-weight: bold;"));
    return label;
}

// A digit of the top row or the numeric pad; empty for any other key.
QString digitOf(const QKeyEvent& event)
{
    // Qt::Key_0 to Qt::Key_9 have the codes of the characters themselves, so Key_7 (0x37) turns
    // straight into "7". Digits of the numeric pad share these codes and differ by a modifier that
    // is not tested. Ctrl and Alt combinations are left out, so they don't open the lane editor.
    if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9 && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QString(QChar(event.key()));
    return {};
}

}  // namespace

// Builds the controls at fixed positions, then finds the race's program and heat and fills the
// grid. The order of the last steps matters: the lanes are settled first, the ranking is read
// next, and the opening lines that "Cancel" goes back to are taken last.
TfrmEIF_AsgnLanes::TfrmEIF_AsgnLanes(int raceNo, QWidget* parent)
    : QDialog(parent), m_raceNo(raceNo), m_model(new QStandardItemModel(this))
{
    setObjectName(str("frmEIF_AsgnLanes"));
    setWindowTitle(str("Edit Lanes"));
    lblTitle = titleBar(this, str("lblTitle"), str("Assign Lanes to Places for"), 8, 560);
    lblProgram = titleBar(this, str("lblProgram"), QString(), 32, 560);

    grdRank = new QTableView(this);
    grdRank->setObjectName(str("grdRank"));
    grdRank->setModel(m_model);
    grdRank->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRank->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRank->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRank->setWordWrap(false);
    grdRank->verticalHeader()->hide();
    grdRank->setGeometry(8, 60, 330, 360);
    // A table view uses typed characters for its own keyboard search, so the dialog has to see the
    // keys before the grid does. Without the filter a digit typed on the grid would not open the
    // lane editor.
    grdRank->installEventFilter(this);

    auto* grpOrder = new QGroupBox(str("Order by"), this);
    grpOrder->setGeometry(350, 60, 218, 48);
    rbPlace = new QRadioButton(str("Place"), grpOrder);
    rbPlace->setObjectName(str("rbPlace"));
    rbPlace->setGeometry(10, 20, 90, 20);
    rbLane = new QRadioButton(str("Lane"), grpOrder);
    rbLane->setObjectName(str("rbLane"));
    rbLane->setGeometry(110, 20, 90, 20);
    rbPlace->setChecked(true);

    btnEditLane = zform::makeButton(this, str("btnEditLane"), str("Edit Lane [F7]"), 350, 116, 106);
    btnRunthrough = zform::makeButton(this, str("btnRunthrough"), str("Runthrough [F8]"), 462, 116, 106);
    auto* lblHint = new QLabel(str("Simply start typing the number to edit the Lane"), this);
    lblHint->setGeometry(350, 146, 218, 36);
    lblHint->setWordWrap(true);

    pnlStatus = new QGroupBox(this);
    pnlStatus->setObjectName(str("pnlStatus"));
    pnlStatus->setGeometry(350, 186, 218, 190);
    btnDNS = zform::makeButton(pnlStatus, str("btnDNS"), str("Did Not Start"), 8, 8, 100);
    btnDNF = zform::makeButton(pnlStatus, str("btnDNF"), str("Did Not Finish"), 8, 36, 100);
    btnDisq = zform::makeButton(pnlStatus, str("btnDisq"), str("Disqualified"), 8, 64, 100);
    btnClear = zform::makeButton(pnlStatus, str("btnClear"), str("Clear"), 8, 92, 100);
    auto* lblNote = new QLabel(str("A disqualified athlete's performance may stay; it is not imported."), pnlStatus);
    lblNote->setGeometry(8, 124, 202, 56);
    lblNote->setWordWrap(true);

    btnExit = zform::makeButton(this, str("btnExit"), str("Exit"), 350, 392, 106);
    // Return presses Exit when no other auto-default button has the focus; Exit still checks the
    // lanes before it closes.
    btnExit->setDefault(true);
    btnCancel = zform::makeButton(this, str("btnCancel"), str("Cancel"), 462, 392, 106);
    titleBar(this, str("lblBottom"), str("Edit the Lane for each Place.  Import the file after Exit."), 428, 560);
    // The size follows from the geometry above: 8 + 560 + 8 = 576 wide, and 428 + 22 + 8 = 458
    // high. Moving the bottom bar means changing it here too.
    setFixedSize(576, 458);

    // `clicked` comes once for the button pressed, while `toggled` would come from both radio
    // buttons and read the ranking twice. The new order starts on its first line.
    connect(rbPlace, &QRadioButton::clicked, this, [this] { readRanking(0); });
    connect(rbLane, &QRadioButton::clicked, this, [this] { readRanking(0); });
    connect(btnEditLane, &QPushButton::clicked, this, &TfrmEIF_AsgnLanes::btnEditLaneClick);
    connect(btnRunthrough, &QPushButton::clicked, this, &TfrmEIF_AsgnLanes::btnRunthroughClick);
    // The numbers are the DISQ_STATUS values stored with the line; 0 means no status and makes
    // tagStatus ask the "Clear" question.
    connect(btnDNS, &QPushButton::clicked, this, [this] { tagStatus(3); });
    connect(btnDNF, &QPushButton::clicked, this, [this] { tagStatus(4); });
    connect(btnDisq, &QPushButton::clicked, this, [this] { tagStatus(1); });
    connect(btnClear, &QPushButton::clicked, this, [this] { tagStatus(0); });
    connect(btnExit, &QPushButton::clicked, this, &TfrmEIF_AsgnLanes::btnExitClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmEIF_AsgnLanes::btnCancelClick);

    m_programNo = ZEifRaceProgram(raceNo);
    if (m_programNo == 0)
        ZError(443298, str("No Program selected"));
    m_heat = ZEifHeatOfProgram(m_programNo);
    lblProgram->setText(ZXlatProgramText(m_programNo));
    // The lanes the program gives follow the file and the heat as they are now.
    if (m_programNo > 0) {
        // A named object, so that it lives to the end of this block and spans the settling below
        // it.
        const db::OperatorChange change = eif::raceChange(raceNo);
        ZEifSettleRaceKeys(raceNo);
    }
    readRanking(0);
    // Taken after the settling, so what "Cancel" puts back are the settled lanes and not the ones
    // found before it.
    m_opening = ZEifRaceLines(raceNo);
}

// Rebuilds m_rows and the grid model together, so that grid row i shows m_rows[i]; the other
// methods rely on this match. References and row numbers taken before the call are out of date
// after it, which is why callers keep the RANKNO.
void TfrmEIF_AsgnLanes::readRanking(int rankNo)
{
    m_rows.clear();
    // RANKNO comes last in both orders, which gives lines with the same place or lane a fixed
    // sequence. In lane order several lines with lane 0 come first, sorted among themselves by
    // place.
    const QString order = rbLane->isChecked() ? str("ATH_OR_LANE, PLACE, RANKNO") : str("PLACE, RANKNO");
    ZQuery query = ZQryViewCreate(str("select RANKNO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS, OLDNO from EIF_RANK")
                                      + CR + str(" where RACENO=:RACENO order by ") + order,
                                  false, false);
    query->setParam(str("RACENO"), m_raceNo);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next())
            m_rows.push_back({query->asInt(str("RANKNO")), query->asInt(str("PLACE")), query->asInt(str("ATH_OR_LANE")),
                              query->asString(str("PERFORMANCE")), query->asInt(str("DISQ_STATUS")),
                              query->value(str("OLDNO"))});
    }
    ZQryFree(query);

    // Clearing the model also removes its header labels and the grid's current row, so both are
    // set again below.
    m_model->clear();
    m_model->setHorizontalHeaderLabels({str("Lane"), str("Place"), str("Performance"), str("Disq")});
    // Row 0 stands when no line has the wanted key, which covers the call with 0 as well as a line
    // that is gone.
    int current = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const TEifRankRow& row = m_rows[i];
        if (row.rankNo == rankNo)
            current = int(i);
        QList<QStandardItem*> items{new QStandardItem(QString::number(row.athOrLane)),
                                    new QStandardItem(QString::number(row.place)), new QStandardItem(row.performance),
                                    new QStandardItem(ZStatusText(row.status))};
        m_model->appendRow(items);
    }
    grdRank->resizeColumnsToContents();
    setCurrentRow(current);
}

// Gives -1 for an empty ranking, which callers must test before indexing m_rows. With rows but no
// current cell it falls back to the first line.
int TfrmEIF_AsgnLanes::currentRow() const
{
    if (m_rows.empty())
        return -1;
    const QModelIndex index = grdRank->currentIndex();
    return index.isValid() ? index.row() : 0;
}

void TfrmEIF_AsgnLanes::setCurrentRow(int row)
{
    if (m_rows.empty())
        return;
    // Out of range rows are pulled in, so callers may step one past the end: with 8 lines, row 8
    // becomes row 7.
    row = std::clamp(row, 0, int(m_rows.size()) - 1);
    grdRank->selectRow(row);
    grdRank->setCurrentIndex(m_model->index(row, 0));
}

// Asks for lane and status, checks the lane, writes both and moves on to the next line. Cancelled
// means nothing was asked or the editor was left; Refused means the check or the writing failed
// and the same line stays current, so that it can be tried again.
TfrmEIF_AsgnLanes::Step TfrmEIF_AsgnLanes::editCurrentLane(const QString& firstKey)
{
    const int row = currentRow();
    if (row < 0)
        return Step::Cancelled;
    // A copy, because readRanking below rebuilds m_rows and a reference would dangle.
    const TEifRankRow line = m_rows[std::size_t(row)];
    int lane = line.athOrLane;
    int status = line.status;
    if (!ZEifEditLaneAndDisq(line.place, lane, status, firstKey, x() + pnlStatus->x()))
        return Step::Cancelled;
    // The lane is checked before anything is written, so a refusal here leaves the line as it was
    // and out of m_changed.
    if (ZEifCheckLane(m_raceNo, line.rankNo, m_heat, lane) != TEifLaneCheck::Ok)
        return Step::Refused;
    const bool written = ZEifSetRankLaneAndStatus(m_raceNo, line.rankNo, lane, status);
    // Noted even when the writing reports failure, so "Cancel" covers this line in either case.
    m_changed.insert(line.rankNo);
    readRanking(line.rankNo);
    if (!written)
        return Step::Refused;
    // readRanking has put the current row back on the edited line, wherever the order placed it,
    // so one further is the next line of the order now shown.
    setCurrentRow(currentRow() + 1);
    return Step::Done;
}

void TfrmEIF_AsgnLanes::btnEditLaneClick() { editCurrentLane(QString()); }

// Repeats editCurrentLane until the editor is cancelled or the last line is done. After a refusal
// the current row has not moved on, so the loop offers the same line again.
void TfrmEIF_AsgnLanes::btnRunthroughClick()
{
    for (;;) {
        const int row = currentRow();
        if (row < 0)
            return;
        const int rankNo = m_rows[std::size_t(row)].rankNo;
        const Step step = editCurrentLane(QString());
        if (step == Step::Cancelled)
            return;
        // The last line done ends the runthrough; in lane order it may have moved, so look it up by key.
        if (step == Step::Done) {
            // Without this test the loop would not end by itself: with 8 lines, finishing row 7
            // asks for row 8, which setCurrentRow turns back into 7, and that line would come up
            // again.
            const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                         [rankNo](const TEifRankRow& r) { return r.rankNo == rankNo; });
            if (it == m_rows.end() || it + 1 == m_rows.end())
                return;
        }
    }
}

// Writes the status alone, with no lane check, and stays on the line instead of stepping on as
// editCurrentLane does.
void TfrmEIF_AsgnLanes::tagStatus(int status)
{
    const int row = currentRow();
    if (row < 0)
        return;
    const TEifRankRow line = m_rows[std::size_t(row)];
    const QString question = status == 0 ? str("Clear the disqualification of the Performance")
                                         : str("Tag the performance as ") + ZStatusText(status);
    if (!ZYesNo(question))
        return;
    ZEifSetRankStatus(m_raceNo, line.rankNo, status);
    m_changed.insert(line.rankNo);
    readRanking(line.rankNo);
}

void TfrmEIF_AsgnLanes::btnExitClick()
{
    const QString errors = ZEifLanesExitErrors(m_raceNo, m_heat);
    if (errors.isEmpty()) {
        accept();
        return;
    }
    ZWarning(str("FIX the following ERRORS before exiting:") + CR + CR + errors + CR + CR + kHowToSettle);
}

void TfrmEIF_AsgnLanes::btnCancelClick()
{
    // Only the lines this dialog changed go back, so that nothing else written meanwhile is undone.
    const bool restored = ZEifPutLinesBack(m_raceNo, m_opening, m_changed);
    // When the lines could not be put back the dialog stays open with the ranking as it now is.
    // m_changed is kept, so "Cancel" can be tried again.
    if (!restored) {
        readRanking(0);
        return;
    }
    m_changed.clear();
    // The base class is called by name because this class's own reject() runs the Exit check.
    QDialog::reject();
}

// QDialog calls reject() for Escape, so Escape behaves like "Exit" and cannot leave lanes with
// errors behind.
void TfrmEIF_AsgnLanes::reject() { btnExitClick(); }

void TfrmEIF_AsgnLanes::closeEvent(QCloseEvent* event)
{
    // Ignored first, so the window stays unless accept() or btnCancelClick() closes it. Answering
    // No returns to the dialog with the edits in place.
    event->ignore();
    const QString errors = ZEifLanesExitErrors(m_raceNo, m_heat);
    if (errors.isEmpty()) {
        accept();
        return;
    }
    if (ZYesNo(str("FIX the following ERRORS before exiting:") + CR + CR + errors + CR + CR
               + str("Close anyway and put back the lanes as they were when this window opened")))
        btnCancelClick();
}

// Keys that a focused button or radio button doesn't use arrive here and go through the same
// handling as those of the grid. What is left over, such as Escape, goes on to QDialog.
void TfrmEIF_AsgnLanes::keyPressEvent(QKeyEvent* event)
{
    if (!eventFilter(this, event))
        QDialog::keyPressEvent(event);
}

// Serves both the grid, as its installed filter, and keyPressEvent, which calls it directly. True
// means the key is used up; the typed digit is handed on as the editor's first key so that it
// isn't lost.
bool TfrmEIF_AsgnLanes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F7) {
        btnEditLaneClick();
        return true;
    }
    if (key->key() == Qt::Key_F8) {
        btnRunthroughClick();
        return true;
    }
    const QString digit = digitOf(*key);
    if (!digit.isEmpty()) {
        editCurrentLane(digit);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The form lives on the stack, so its controls and the opening lines are gone once the modal run
// ends.
void ZEifAssignLanes(int raceNo)
{
    TfrmEIF_AsgnLanes form(raceNo);
    zform::centre(form);
    ui::dialogs().exec(form);
}

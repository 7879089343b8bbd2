// "Joined Electronic Results: Select Events".
#include "eif/import/ui/EIF_JoinSlctEvts.h"

#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QLabel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

// Lets the operator tick the program events that were run together in one result file and writes
// the ticks as joins. ZEifSelectJoinedEvents fetches the candidates, runs the dialog over them and
// reports whether it was accepted. Row i of the list stands for m_events[i] throughout, so the two
// must keep the same order and length. The ticks live only in the list until btnDoneClick hands
// them to ZEifWriteJoins.
QLineEdit* readOnlyEdit(QWidget* parent, const QString& name, const QString& text, const QRect& geometry)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setStyleSheet(str("background-color: #c0c0c0;"));
    edit->setGeometry(geometry);
    return edit;
}

}  // namespace

// The events are moved into m_events before the body runs, so the body has to read the member and
// not the parameter.
TfrmEIF_JoinSlctEvts::TfrmEIF_JoinSlctEvts(int raceNo, const QString& fileName, const QString& fileInfo, int programNo,
                                           std::vector<TEvent> events, QWidget* parent)
    : QDialog(parent), m_raceNo(raceNo), m_programNo(programNo), m_events(std::move(events))
{
    setObjectName(str("frmEIF_JoinSlctEvts"));
    setWindowTitle(str("Joined Electronic Results: Select Events"));
    auto* lblNote = new QLabel(str("Select Events that were Joined (run together).") + QLatin1Char('\n')
                                   + str("Events that are already connected to some file are disabled."),
                               this);
    lblNote->setGeometry(8, 8, 400, 34);
    auto* lblFile = new QLabel(str("Electronic File"), this);
    lblFile->setGeometry(8, 46, 200, 18);
    edtFileName = readOnlyEdit(this, str("edtFileName"), fileName, QRect(8, 66, 400, 22));
    edtFileInfo = readOnlyEdit(this, str("edtFileInfo"), ZEifJoinFileInfoLine(fileInfo), QRect(8, 92, 400, 22));

    lstEvents = new QListWidget(this);
    lstEvents->setObjectName(str("lstEvents"));
    lstEvents->setGeometry(8, 122, 400, 300);
    QFont fixed(str("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    lstEvents->setFont(fixed);
    // Rows as tight as the list was drawn, but never lower than the monospace font the PC has.
    const int rowHeight = std::max(15, QFontMetrics(fixed).height());
    for (const TEvent& event : m_events) {
        auto* item = new QListWidgetItem(ZEifJoinEventText(event, raceNo), lstEvents);
        item->setSizeHint(QSize(0, rowHeight));
        // With raceNo 7, events of race 0 or 7 can be ticked and one of race 9 cannot; only that
        // of race 7 starts ticked.
        const bool other = event.raceNo > 0 && event.raceNo != raceNo;
        // A row of another file cannot be ticked.
        item->setFlags(other ? Qt::ItemFlags(Qt::NoItemFlags)
                             : Qt::ItemFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable));
        item->setCheckState(event.raceNo == raceNo ? Qt::Checked : Qt::Unchecked);
    }
    // The starting row is worked out from the raw fileInfo, not from the formatted line shown in
    // edtFileInfo.
    if (!m_events.empty())
        lstEvents->setCurrentRow(ZEifJoinStartRow(m_events, raceNo, ZEifJoinFileSequence(fileInfo)));

    lblSelectCount = new QLabel(this);
    lblSelectCount->setObjectName(str("lblSelectCount"));
    lblSelectCount->setGeometry(8, 428, 200, 25);
    lblSelectCount->setAlignment(Qt::AlignCenter);
    lblSelectCount->setStyleSheet(str("background-color: rgb(70, 108, 145); color: white;"));
    btnDone = zform::makeButton(this, str("btnDone"), str("Done"), 248, 428, 75);
    btnCancel = zform::makeButton(this, str("btnCancel"), str("Cancel"), 333, 428, 75);
    btnDone->setDefault(true);
    setFixedSize(416, 462);

    // Connected only after the rows are filled and lblSelectCount exists: setting a check state
    // emits itemChanged, and showCount writes to that label. The call below then shows the first
    // count.
    connect(lstEvents, &QListWidget::itemChanged, this, [this] { showCount(); });
    connect(btnDone, &QPushButton::clicked, this, &TfrmEIF_JoinSlctEvts::btnDoneClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmEIF_JoinSlctEvts::btnCancelClick);
    showCount();
}

int TfrmEIF_JoinSlctEvts::tickedCount() const
{
    const std::vector<bool> on = ticked();
    return int(std::count(on.begin(), on.end(), true));
}

std::vector<bool> TfrmEIF_JoinSlctEvts::ticked() const
{
    std::vector<bool> on;
    for (int i = 0; i < lstEvents->count(); ++i)
        on.push_back(lstEvents->item(i)->checkState() == Qt::Checked);
    return on;
}

void TfrmEIF_JoinSlctEvts::setTicked(int row, bool on)
{
    // A row outside the list gives null and is ignored. The flag is tested because setCheckState
    // would tick a disabled row as well.
    QListWidgetItem* item = lstEvents->item(row);
    if (item && (item->flags() & Qt::ItemIsUserCheckable))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

int TfrmEIF_JoinSlctEvts::currentRow() const { return lstEvents->currentRow(); }

void TfrmEIF_JoinSlctEvts::showCount() { lblSelectCount->setText(QString::number(tickedCount()) + str(" Events selected")); }

// No tick asks whether to un-join, two or more list what happens to each affected event and ask
// again, and exactly one is written without a question. A refused question or a failed write
// leaves the dialog open with its ticks.
void TfrmEIF_JoinSlctEvts::btnDoneClick()
{
    const std::vector<bool> on = ticked();
    const int n = tickedCount();
    if (n == 0 && !ZYesNo(str("UN-join events")))
        return;
    if (n >= 2) {
        QStringList lines;
        for (std::size_t i = 0; i < m_events.size(); ++i) {
            const TEifJoinAction action = ZEifJoinAction(m_events[i], on[i], m_raceNo, m_programNo, n);
            if (action != TEifJoinAction::None)
                lines << ZEifJoinActionName(action) + str(" ") + lstEvents->item(int(i))->text();
        }
        if (!ZPopupStlQuestion(str("Actions for selected Events"), str("Continue to update"), lines))
            return;
    }
    if (ZEifWriteJoins(m_raceNo, m_programNo, m_events, on))
        accept();
}

// Calls QDialog::reject by its full name, since a plain reject() would reach the override below
// and ask again without end.
void TfrmEIF_JoinSlctEvts::btnCancelClick()
{
    if (ZYesNo(str("Lose all edits")))
        QDialog::reject();
}

// Escape and the window's close button arrive here, so they ask the same question as Cancel.
void TfrmEIF_JoinSlctEvts::reject() { btnCancelClick(); }

bool ZEifSelectJoinedEvents(int raceNo, const QString& fileName, const QString& fileInfo, int programNo)
{
    std::vector<TEvent> events = ZEifJoinCandidates(raceNo);
    if (events.empty()) {
        ZWarning(str("No Events to select from"));
        return false;
    }
    TfrmEIF_JoinSlctEvts form(raceNo, fileName, fileInfo, programNo, std::move(events));
    zform::centre(form);
    // Only "Done" writes and accepts, whatever closed the dialog.
    return ui::dialogs().exec(form) == QDialog::Accepted && form.result() == QDialog::Accepted;
}

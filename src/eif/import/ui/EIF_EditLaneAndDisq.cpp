// The "Edit Lane" dialog.
#include "eif/import/ui/EIF_EditLaneAndDisq.h"

#include "eif/import/EIF_Lanes.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "items/PerfTexts.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

}  // namespace

// Lets the operator correct one place's lane and status. The status buttons put a status text in
// the read-only edit, and that text is what carries the status until Accept. ZEifEditLaneAndDisq
// fills the form through setValues before showing it; btnAcceptClick then has both texts read back
// into numbers, and the caller's variables change only after an accepted close.
TfrmEIF_EditLaneAndDisq::TfrmEIF_EditLaneAndDisq(int place, QWidget* parent) : QDialog(parent)
{
    setObjectName(str("frmEIF_EditLaneAndDisq"));
    const QString what = str("Edit Lane for Place ") + QString::number(place);
    setWindowTitle(what);
    lblWhat = new QLabel(what, this);
    lblWhat->setObjectName(str("lblWhat"));
    lblWhat->setGeometry(16, 8, 260, 20);
    auto* lblLane = new QLabel(str("Lane"), this);
    lblLane->setGeometry(16, 36, 60, 20);
    edtLane = new QLineEdit(this);
    edtLane->setObjectName(str("edtLane"));
    edtLane->setGeometry(16, 56, 60, 22);
    auto* lblDisq = new QLabel(str("Disqualify"), this);
    lblDisq->setGeometry(96, 36, 80, 20);
    edtDisq = new QLineEdit(this);
    edtDisq->setObjectName(str("edtDisq"));
    edtDisq->setGeometry(96, 56, 60, 22);
    // The status comes from the buttons only, so it is always a known status.
    edtDisq->setReadOnly(true);
    edtDisq->setStyleSheet(str("background-color: #c0c0c0;"));
    btnDNS = zform::makeButton(this, str("btnDNS"), str("Did Not Start"), 176, 8, 100);
    btnDNF = zform::makeButton(this, str("btnDNF"), str("Did Not Finish"), 176, 36, 100);
    btnDisq = zform::makeButton(this, str("btnDisq"), str("Disqualified"), 176, 64, 100);
    btnClear = zform::makeButton(this, str("btnClear"), str("Clear"), 176, 92, 100);
    // With click focus only, tabbing through the dialog does not stop on the button that empties
    // both edits.
    btnClear->setFocusPolicy(Qt::ClickFocus);
    btnAccept = zform::makeButton(this, str("btnAccept"), str("&Accept"), 16, 128, 75);
    btnCancel = zform::makeButton(this, str("btnCancel"), str("&Cancel"), 104, 128, 75);
    // Enter in the lane edit therefore runs btnAcceptClick.
    btnAccept->setDefault(true);
    setFixedSize(292, 168);

    // The status numbers passed here must match the button captions. The lane text is left as it
    // is.
    connect(btnDNS, &QPushButton::clicked, this, [this] { setStatusText(3); });
    connect(btnDNF, &QPushButton::clicked, this, [this] { setStatusText(4); });
    connect(btnDisq, &QPushButton::clicked, this, [this] { setStatusText(1); });
    // Only the texts are emptied; m_lane and m_status keep their values until an entry is
    // accepted.
    connect(btnClear, &QPushButton::clicked, this, [this] {
        edtLane->clear();
        edtDisq->clear();
    });
    connect(btnAccept, &QPushButton::clicked, this, &TfrmEIF_EditLaneAndDisq::btnAcceptClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Status 0 means no status and shows as an empty edit.
void TfrmEIF_EditLaneAndDisq::setStatusText(int status) { edtDisq->setText(status == 0 ? QString() : ZStatusText(status)); }

void TfrmEIF_EditLaneAndDisq::setValues(int lane, int status, const QString& firstKey)
{
    m_lane = lane;
    m_status = status;
    setStatusText(status);
    // Exactly one character from 0 to 9 counts: "7" passes, while "12" or "a" is reported and then
    // handled like no key at all.
    const bool digit = firstKey.size() == 1 && firstKey.at(0) >= QLatin1Char('0') && firstKey.at(0) <= QLatin1Char('9');
    if (!firstKey.isEmpty() && !digit)
        ZError(328745, str("This function expected only digit keys (above the letters or on the numerical pad)"));
    edtLane->setFocus();
    if (digit) {
        // The key replaces the old lane: with lane 4 and key "7" the edit shows 7, and typing 2
        // next makes 72. In the other branch the lane is selected, so the next key overwrites it.
        edtLane->setText(firstKey);
        edtLane->deselect();
        edtLane->setCursorPosition(1);
    } else {
        edtLane->setText(QString::number(lane));
        edtLane->selectAll();
    }
}

void TfrmEIF_EditLaneAndDisq::btnAcceptClick()
{
    const TEifLaneEntry entry = ZEifReadLaneEntry(edtLane->text(), edtDisq->text());
    // A refused entry leaves the dialog open with its texts, so the operator can correct them.
    if (!entry.accepted) {
        ZWarning(entry.warning);
        edtLane->setFocus();
        return;
    }
    m_lane = entry.lane;
    m_status = entry.status;
    accept();
}

bool ZEifEditLaneAndDisq(int place, int& lane, int& status, const QString& firstKey, int left)
{
    TfrmEIF_EditLaneAndDisq form(place);
    form.setValues(lane, status, firstKey);
    zform::centre(form);
    // Moved after centring, so only the horizontal position changes; 0 is a valid left edge.
    if (left >= 0)
        form.move(left, form.y());
    // Only a valid entry accepts, whatever closed the dialog.
    if (ui::dialogs().exec(form) != QDialog::Accepted || form.result() != QDialog::Accepted)
        return false;
    lane = form.lane();
    status = form.status();
    return true;
}

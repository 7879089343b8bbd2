// The "Edit Lane" dialog: the lane and the result status of one place of a loaded race.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmEIF_EditLaneAndDisq : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEIF_EditLaneAndDisq(int place, QWidget* parent = nullptr);

    // Fills the edits: the status text, and the lane as its whole text selected, or only the first key
    // (a digit) with the caret after it. A first key that is no digit reports 328745 and is ignored.
    void setValues(int lane, int status, const QString& firstKey);
    // The accepted lane and status.
    int lane() const { return m_lane; }
    int status() const { return m_status; }

    void btnAcceptClick();
    void setStatusText(int status);

    QLabel* lblWhat;
    QLineEdit* edtLane;
    QLineEdit* edtDisq;
    QPushButton* btnDNS;
    QPushButton* btnDNF;
    QPushButton* btnDisq;
    QPushButton* btnClear;
    QPushButton* btnAccept;
    QPushButton* btnCancel;

private:
    int m_lane = 0;
    int m_status = 0;
};

// Shows "Edit Lane for Place n"; true when the operator accepted, with lane and status set to the new
// values (otherwise unchanged). firstKey is a typed digit or empty; left the dialog's left edge, -1 for none.
bool ZEifEditLaneAndDisq(int place, int& lane, int& status, const QString& firstKey, int left);

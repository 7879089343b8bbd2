// The "Edit Lanes" dialog: the lane of the athlete of each place of a loaded race not run in lanes.
#pragma once

#include "eif/import/EIF_Lanes.h"

#include <QDialog>
#include <QString>
#include <QVariant>
#include <set>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

// One result line as the ranking shows it.
struct TEifRankRow {
    int rankNo = 0;
    int place = 0;
    int athOrLane = 0;
    QString performance;
    int status = 0;
    QVariant oldNo;  // what is kept of the line's file and whether its lane is the operator's
};

class TfrmEIF_AsgnLanes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEIF_AsgnLanes(int raceNo, QWidget* parent = nullptr);

    // How an editing step ended.
    enum class Step { Done, Refused, Cancelled };
    // Edits the lane of the current place; firstKey is a typed digit or empty.
    Step editCurrentLane(const QString& firstKey);
    void btnEditLaneClick();
    void btnRunthroughClick();
    // Tags the current place with the status (0 clears) after the question.
    void tagStatus(int status);
    // Exit's check; closes the dialog when there are no errors, else says what is wrong and how to settle it.
    void btnExitClick();
    // Puts back the lanes and statuses this dialog changed, as they were when it opened, and closes it.
    void btnCancelClick();
    // Reads the ranking again in the chosen order, staying on the line rankNo (0: the first line).
    void readRanking(int rankNo);

    int currentRow() const;
    void setCurrentRow(int row);
    const std::vector<TEifRankRow>& rows() const { return m_rows; }
    int programNo() const { return m_programNo; }

    QLabel* lblTitle;
    QLabel* lblProgram;
    QTableView* grdRank;
    QRadioButton* rbPlace;
    QRadioButton* rbLane;
    QPushButton* btnEditLane;
    QPushButton* btnRunthrough;
    QPushButton* btnExit;
    QPushButton* btnCancel;
    QPushButton* btnDNS;
    QPushButton* btnDNF;
    QPushButton* btnDisq;
    QPushButton* btnClear;
    QWidget* pnlStatus;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    // The window's close button: closes as Exit does, or, with errors left, offers to discard the edits.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_raceNo;
    int m_programNo = 0;
    TEifHeat m_heat;
    std::vector<TEifRankRow> m_rows;
    // The lines as they were when the dialog opened, and the lines it changed since.
    std::vector<eif::KeyedLine> m_opening;  // the lines as they were when the dialog opened
    std::set<int> m_changed;
    QStandardItemModel* m_model;
};

// Shows "Edit Lanes" for the race of the current meeting, modally; returns when the operator leaves it.
void ZEifAssignLanes(int raceNo);

// The duplicate files dialog: the races linked to one program row, marked in memory with a new status or
// a different program row, and written together on "Accept".
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// One marked race: -1 in a new value means unchanged.
struct TRace {
    qint32 raceNo = 0;
    qint32 status = 0;
    qint32 newStatus = -1;
    qint32 newProgram = -1;
};

// A race of the dialog's program row as the grid shows it.
struct TEifDuplicateRow {
    int raceNo = 0;
    QString fileName;
    QString fileInfo;
    QString fileDateTime;  // as stored; eif::storedFileTimeText shows it
    int programNo = 0;
    int status = 0;
    int copyNo = 0;  // C_OVERWRITTEN
    bool stampInUtc = false;  // known from the race's own row
};

// The state box: the duplicate code of the races that stay with the program row, its text and colour, and
// the note beside it that says what the code means.
struct TEifDuplicateState {
    int code = 0;
    QString text;
    QColor colour;
    QColor textColour;  // read at a glance on its colour, in sunlight too
    QString note;
};

// The races of the current meeting linked to the program row, in key order.
std::vector<TEifDuplicateRow> ZEifDuplicateRaces(int programNo);
// The state of the marks; no race staying reports 466922 and gives "No Dulicates".
TEifDuplicateState ZEifDuplicateState(const std::vector<TRace>& races);
// Whether the race may be moved to the program row (warnings say why not): above 0, not the dialog's own
// row, and no other race of the meeting linked to it.
bool ZEifDuplicateProgramValid(int dialogProgram, int raceNo, int programNo);
// Writes the marks in list order, all in one transaction; false when it was undone after a report.
bool ZEifWriteDuplicateMarks(int dialogProgram, const std::vector<TRace>& races);

class TfrmEIF_DuplicateFiles : public QDialog {
    Q_OBJECT
public:
    TfrmEIF_DuplicateFiles(int programNo, const QString& programInfo, bool runInLanes, QWidget* parent = nullptr);

    std::vector<TRace>& races() { return m_races; }
    const std::vector<TEifDuplicateRow>& rows() const { return m_rows; }
    // The grid's current row; -1 without rows.
    int currentRow() const;
    void setCurrentRow(int row);

    void btnIgnoreClick();
    void btnReplaceClick();
    void btnImportClick();
    void btnSelectEventClick();
    void btnMatchBackClick();
    void btnViewFileClick();
    void btnViewPartsClick();
    void hlpStatusRulesClick();

    QLineEdit* edtSqDotHt;
    QLineEdit* edtItem;
    QLineEdit* edtGenAge;
    QLineEdit* edtAthCount;
    QLineEdit* edtTime;
    QLineEdit* edtRunInLanes;
    QPushButton* btnViewParts;
    QTableWidget* grdRace;
    QPushButton* btnViewFile;
    QPushButton* btnReplace;
    QPushButton* btnImport;
    QPushButton* btnSelectEvent;
    QPushButton* btnIgnore;
    QPushButton* btnMatchBack;
    QLineEdit* edtDupDtaus;
    QPushButton* hlpStatusRules;
    QLabel* lblDupNote;
    QPushButton* btnAccept;
    QPushButton* btnCancel;

private:
    // Marks the current race with the status once the operator confirms the question.
    void markCurrent(int status, const QString& question);
    TRace* currentRace();
    // Works out the state box again and refreshes the grid.
    void showMarks();

    int m_programNo;
    std::vector<TEifDuplicateRow> m_rows;
    std::vector<TRace> m_races;
};

// Shows the dialog for the program row and, after "Accept", writes the marks.
void ZEifEditDuplicates(int programNo, const QString& programInfo, bool runInLanes);

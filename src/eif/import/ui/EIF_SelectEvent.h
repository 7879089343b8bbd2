// The "Select the Event" dialog: the operator picks the heat or final a loaded result file belongs to.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

// One program row of the list.
struct TEifSelectEventRow {
    int programNo = 0;
    int seq = 0;
    int heatNo = 0;
    QString round;
    QString time;      // THETIME as "hh:mm"
    QString tinySeq;   // ZEifTinySeq of SEQ and HEATNO
    QString tinyItem;  // tiny item name with gender and age
};

// The sequence number followed, for a heat other than 0, by " ." and the heat ("12 .3").
QString ZEifTinySeq(int seq, int heat);
// The row of the program number; 0 (the first row) when the list does not hold it.
int ZEifSelectEventStartRow(const std::vector<TEifSelectEventRow>& rows, int programNo);
// The first row whose SEQ is at least seq, else the last row; found when its SEQ equals seq.
struct TEifSeek {
    int row = 0;
    bool found = false;
};
TEifSeek ZEifSeekSequence(const std::vector<TEifSelectEventRow>& rows, int seq);

class TfrmEIF_SelectEvent : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEIF_SelectEvent(std::vector<TEifSelectEventRow> rows, QWidget* parent = nullptr);

    // Makes the row current, after bringing up to five following rows into view.
    void setCurrentRow(int row);
    // The current row; -1 when the list is empty.
    int currentRow() const;
    const std::vector<TEifSelectEventRow>& rows() const { return m_rows; }

    void btnSeekClick();
    void DBGrid2DblClick();

    QTableView* DBGrid2;
    QPushButton* btnSelect;
    QPushButton* btnClose;
    QPushButton* btnSeek;
    QLabel* lblCopyright;

private:
    std::vector<TEifSelectEventRow> m_rows;
    QStandardItemModel* m_model;
};

// Shows the program rows of the select (the standard program select) and lets the operator pick one,
// starting on the row of programNo when the list holds it. True with programNo set to the chosen
// row's PROGRAMNO when the operator selected; otherwise programNo is unchanged.
bool ZEifSelectProgram(const QString& sql, int& programNo);

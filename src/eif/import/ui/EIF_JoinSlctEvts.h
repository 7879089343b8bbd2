// "Joined Electronic Results: Select Events": the program rows that were run together in one loaded file.
#pragma once

#include "eif/import/EIF_Join.h"

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmEIF_JoinSlctEvts : public QDialog {
    Q_OBJECT
public:
    TfrmEIF_JoinSlctEvts(int raceNo, const QString& fileName, const QString& fileInfo, int programNo,
                         std::vector<TEvent> events, QWidget* parent = nullptr);

    // The number of ticked rows.
    int tickedCount() const;
    std::vector<bool> ticked() const;
    const std::vector<TEvent>& events() const { return m_events; }
    // Ticks or unticks a row (a row of another file stays unticked).
    void setTicked(int row, bool on);
    int currentRow() const;

    void btnDoneClick();
    void btnCancelClick();

    QLineEdit* edtFileName;
    QLineEdit* edtFileInfo;
    QListWidget* lstEvents;
    QLabel* lblSelectCount;
    QPushButton* btnDone;
    QPushButton* btnCancel;

protected:
    void reject() override;

private:
    void showCount();

    int m_raceNo;
    int m_programNo;
    std::vector<TEvent> m_events;
};

// Shows the selection for the loaded file; true when it was closed through "Done" (the changes are then
// written). The caller passes the race's RACENO, FILE_NAME, FILE_INFO and PROGRAM_PROGNO.
bool ZEifSelectJoinedEvents(int raceNo, const QString& fileName, const QString& fileInfo, int programNo);

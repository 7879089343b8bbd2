// The publishing menu in its two faces (the timing systems' starter files, CSV publishing) and the
// publishing folders with their dialog.
#pragma once

#include "eif/export/PubCsvMenu.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TfrmPubCsvFileMenu : public QDialog {
    Q_OBJECT
public:
    TfrmPubCsvFileMenu(TPubCsvMenu::Options options, QWidget* parent = nullptr);

    TPubCsvMenu& menu() { return m_menu; }
    // Fills the day choice, the caption, the folders and the command group, then the lists; false when
    // the folder of the face is not valid, or the timing face's folder is the import folder too (the menu
    // is then not shown).
    bool setUp(bool autoRun);
    // The day value of the checked day entry ("All" is 0).
    int chosenDay() const;

    void SelectDayClick();
    void grdProgramCellClick();
    void btnPrintStartersOneEventClick();
    void btnPrintStartersAllClick();
    // The answer of the one-or-separate choice: 1 one file, 2 separate files, 3 or 0 cancel.
    void printStartersAllChoice(int choice);
    void btnPrintResultsClick();
    void btnPrintStartersClick();
    void btnPrintAllResultsClick();
    void btnPrintAllStartersClick();
    void btnOneFileClick();
    void btnPrintProgramClick();
    void btnPrintTeamTotalsClick();
    void btnFindSeqHeatClick();
    void btnFindNextRoundClick();
    // The help of printing in blocks (its button is hidden, as the check box it explains).
    void hlpPrintInBlocksClick();
    // Shows the lists as the menu holds them now.
    void showLists();

    QString lastFile() const { return m_lastFile; }

    QGroupBox* grpDays;
    QCheckBox* chkOnlyCurrentEvent;
    QLabel* lblEventCount;
    QTableWidget* grdProgram;
    QLabel* lblPlaced;
    QLabel* lblAthleteCount;
    QTableWidget* grdAthletes;
    QLabel* lblFolder;
    QPlainTextEdit* mmoFolder;
    QGroupBox* grpElecStarters;
    QPushButton* btnPrintStartersOneEvent;
    QPushButton* btnPrintStartersAll;
    QGroupBox* grpPublishing;
    QLabel* lblResultsFolder;
    QPlainTextEdit* mmoResultsFolder;
    QLabel* lblStartersFolder;
    QPlainTextEdit* mmoStartersFolder;
    QPushButton* btnPrintResults;
    QPushButton* btnPrintStarters;
    QPushButton* btnPrintAllResults;
    QPushButton* btnPrintAllStarters;
    QPushButton* btnOneFile;
    QPushButton* btnPrintProgram;
    QPushButton* btnPrintTeamTotals;
    QCheckBox* chkOneLineHeaders;
    QPushButton* hlpPrintInBlocks;
    QPushButton* btnFindSeqHeat;
    QPushButton* btnFindNextRound;
    QPushButton* btnDone;

private:
    void fillDays();
    void showAthletes();
    void printCurrent(bool results);

    TPubCsvMenu m_menu;
    bool m_loading = true;
    QString m_lastFile;
};

// Opens the menu and gives whether its folder is valid. autoRun writes programNo's file without showing
// the menu and gives its path in fileName; folder is the timing face's folder.
bool ZPubCsvFileMenu(bool autoRun, int programNo, bool results, QString& fileName, bool timingStarters,
                     const QString& folder, bool timingColumns);
// The timing face on the folder.
bool ZPubElecStarters(const QString& folder);

// The publishing folder of a subject: mode 0 reads, 1 warns when it is not valid, 2 lets the user choose
// it (and stores the choice); the control shows it in the colour of its validity. True when valid.
bool ZPubFolder(int mode, const QString& subject, QString& folder, QWidget* control);

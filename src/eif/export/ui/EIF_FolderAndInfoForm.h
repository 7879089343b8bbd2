// The transferred-info screen: schedule, suggested names, starters, FinishLynx teams and people, start
// sheets of a day, the emergency delete of loaded data and the three help texts.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

class TfrmEIF_FolderAndInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEIF_FolderAndInfo(QWidget* parent = nullptr);

    // Fills the mode, the button captions, the FinishLynx panel and the folder from the current meeting.
    void setUp();

    QPlainTextEdit* mmoScreenTip;
    QLabel* pnlMode;
    QLabel* lblFolder;
    QPlainTextEdit* mmoFolder;
    QPushButton* btnSchedule;
    QPushButton* btnStarters;
    QPushButton* btnSuggestedNames;
    QPushButton* btnPrintStartSheets;
    QWidget* pnlFinishLynx;
    QPushButton* btnTeamsAfl;
    QPushButton* btnLynxPpl;
    QPushButton* btnDeleteData;
    QPushButton* btnDone;
    QPushButton* lblHelpFolders;
    QPushButton* lblHelpGendersAndAges;
    QPushButton* lblHelpFileNameRules;
    QToolButton* imgHelpFolders;
    QToolButton* imgHelpGendersAndAges;
    QToolButton* imgHelpFileNameRules;

    void btnStartersClick();
};

// Shows the screen modally.
void ZEifManageTransferredInfo();

// The schedule (true) or the suggested names, then the offer to view the file.
void ZEifExportSchedule(bool isSchedule);
void ZEifExportScheduleFile();
void ZEifExportSuggestedNames();
// Teams.afl and Lynx.ppl, then the offer to view the file.
void ZEifWriteTeamsAfl();
void ZEifWriteLynxPpl();

// The day of the start sheets: asked again while outside 1 to DAY_COUNT; false on Cancel.
bool ZEifAskStartSheetDay(int& day);
// The start sheets of the chosen day (day 1 when the meeting has one day).
void _PrintStartingSheetsForOneDay();

// The three help texts: their titles and lines, and the popups that show them.
struct TEifHelpText {
    QString title;
    QStringList lines;
};
TEifHelpText ZEifHelpFoldersText();
TEifHelpText ZEifHelpGendersAndAgesText();
TEifHelpText ZEifHelpFileNameRulesText();
void ZEifHelpFolders();
void ZEifHelpGendersAndAges();
void ZEifHelpFileNameRules();

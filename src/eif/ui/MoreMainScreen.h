// The main screen of the suite's auxiliary programs: program, database in use, current meeting and up
// to three option buttons.
#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

class TfrmTolbekMoreMainScreen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTolbekMoreMainScreen(QWidget* parent = nullptr);

    // Captions, texts and panels as the options ask; shows the database and the meeting where asked.
    void setUp(const QString& caption1, const QString& caption2, const QString& caption3, const QString& info,
               bool showDatabase, bool showMeeting, bool launchedByOtherApp);
    // The database's part of the opening, with the database shown: the version warning, then (with the meeting
    // shown) the saved meeting loaded and shown, each read under the wait window. False when the user declined the
    // database (an older version not confirmed, or another database chosen for a restart). A database that does
    // not answer is said once and leaves the meeting unread (none is current), without a question or a warning
    // about it; the options and Select Meeting connect again and read it first.
    bool readDatabase();
    // The option buttons' shared handler: closes with OK and the button's tag unless the screen needs
    // a meeting that is not selected.
    void btnOptionClick(int tag);
    // Asks "Exit"; Yes closes with Cancel.
    void btnCloseClick();
    void btnSwitchDatabaseClick();
    void btnShowDatabaseClick();
    void btnSelectMeetingClick();
    int tag() const { return m_tag; }

    QWidget* pnlRunByIcon;
    QLabel* imgApp;
    QLabel* lblProduct;
    QLabel* lblApp2;
    QLabel* lblRelease;
    QLabel* lblDate;
    QWidget* pnlRunByApp;
    QLabel* lblApp1;
    QWidget* pnlDbsAndMeeting;
    QGroupBox* grpSelectDatabase;
    QPlainTextEdit* mmoCurrentDatabase;
    QPushButton* btnSwitchDatabase;
    QPushButton* btnShowDatabase;
    QGroupBox* grpSelectMeeting;
    QLabel* lblCurrentMeeting;
    QPushButton* btnSelectMeeting;
    QLabel* lblInfo;
    QWidget* pnlMenu;
    QPushButton* btn1;
    QPushButton* btn2;
    QPushButton* btn3;
    QPushButton* btnClose;
    QToolButton* btnTest;
    QToolButton* btnNotes;
    QToolButton* btnRqst;
    QLabel* lblCopyright;

protected:
    // Escape is the Close button (it asks).
    void keyPressEvent(QKeyEvent* event) override;
    // The window frame's close button asks as Close does, so a stray click never ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    // Before a button reads the database: a connection that was lost is connected again first (the user is told when
    // the database is still away), and what the opening could not read is read then; true when all is read. Closes
    // the screen with Cancel when the user declines the database then.
    bool readAgain();
    // The database did not answer the reads of the meeting: none is current, the label says so, and the options and
    // Select Meeting read it again first.
    void markUnread();

    bool m_needsMeeting = false;
    bool m_showMeeting = false;
    bool m_unread = false;  // the database did not answer the opening's reads
    int m_tag = 0;
};

// Shows the main screen. True when an option button closed it, with that button's tag (1, 2 or 3);
// false when it was closed, when an outdated database was not confirmed, or when the saved meeting
// could not be loaded and another database was chosen (the program then ends for a restart).
bool ZMoreMainScreen(const QString& caption1, const QString& caption2, const QString& caption3, const QString& info,
                     int& tag, bool showDatabase, bool showMeeting);

// Offered when the current meeting cannot be loaded: true when the user chose and saved another
// database, which the program uses after a restart.
bool ZMoreWrongDatabase();

// For the callroom, medals, announcer and starter programs: whether the main PC's capture settings let
// them show their progress; true to continue.
bool ZCheckMainPcCaptureSettings();

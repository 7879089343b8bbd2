// The main screen of the suite's auxiliary programs, the offer of another database when the meeting
// cannot be loaded, and the capture-settings check of the other programs.
#include "eif/ui/MoreMainScreen.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbVersion.h"
#include "db/ZDbsConnect.h"
#include "db/ZSlctAnyGdb.h"
#include "eif/EIF_Settings.h"
#include "frame/ui/LaunchMoreWrapperAny.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"
#include "frame/ZGeneral.h"
#include "frame/ZIniFile.h"
#include "frame/Zpopup.h"
#include "model/MeetingGlobals.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QGroupBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// With these widths the menu panel ends at 400 + 212 = 612, eight pixels inside the form. The
// database panel starts at 8 and is 380 wide, so it ends at 388 and leaves a gap of 12 before the
// menu. A change to one of them has to keep these sums in step.
constexpr int kFormWidth = 620;
constexpr int kIconHeaderHeight = 110;
constexpr int kAppHeaderHeight = 44;
constexpr int kPanelHeight = 240;
constexpr int kMenuLeft = 400;
constexpr int kMenuWidth = 212;

// The parent given here makes Qt delete the widget together with the form, so the raw pointers
// kept in the class must not be deleted by hand. The object name equals the field name.
template <typename W>
W* named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height, int pointSize, bool bold)
{
    auto* l = named<QLabel>(parent, name);
    l->setGeometry(left, top, width, height);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

QString versionText() { return xAppGlobals() ? xAppGlobals()->version : QString(); }

// The database in use. A connection that was lost (and, after a failed attempt to connect again, closed) still names
// it: it is no database gone unconnected.
QString databaseInUse()
{
    // The module is tested for null before its connection is looked at. In every case but a broken
    // connection the answer is that of ZCurrentDbsName.
    const TdmdCoreDbs* module = dmdCoreDbs();
    return module && module->dbsCore.isBroken() ? module->dbsCore.databaseName() : ZCurrentDbsName();
}

}  // namespace

// Creates the widgets once and wires the buttons; texts that depend on the program, and the place
// of the panels, come from setUp. Until that has run, pnlMenu and pnlDbsAndMeeting have no
// geometry of their own and the form has no fixed size.
TfrmTolbekMoreMainScreen::TfrmTolbekMoreMainScreen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTolbekMoreMainScreen"));

    pnlRunByIcon = named<QWidget>(this, "pnlRunByIcon");
    pnlRunByIcon->setGeometry(0, 0, kFormWidth, kIconHeaderHeight);
    imgApp = named<QLabel>(pnlRunByIcon, "imgApp");
    imgApp->setGeometry(10, 10, 90, 90);
    imgApp->setScaledContents(true);
    lblProduct = label(pnlRunByIcon, "lblProduct", 112, 6, 300, 60, 36, true);
    lblProduct->setText(QStringLiteral("Tolbek"));
    lblApp2 = label(pnlRunByIcon, "lblApp2", 114, 70, 300, 28, 14, true);
    lblRelease = label(pnlRunByIcon, "lblRelease", 440, 20, 170, 20, 10, false);
    lblDate = label(pnlRunByIcon, "lblDate", 440, 44, 170, 20, 10, false);

    pnlRunByApp = named<QWidget>(this, "pnlRunByApp");
    pnlRunByApp->setGeometry(0, 0, kFormWidth, kAppHeaderHeight);
    lblApp1 = label(pnlRunByApp, "lblApp1", 10, 8, 400, 28, 14, true);

    pnlDbsAndMeeting = named<QWidget>(this, "pnlDbsAndMeeting");
    grpSelectDatabase = named<QGroupBox>(pnlDbsAndMeeting, "grpSelectDatabase");
    grpSelectDatabase->setTitle(QStringLiteral("Database in use"));
    grpSelectDatabase->setGeometry(0, 0, 380, 112);
    mmoCurrentDatabase = named<QPlainTextEdit>(grpSelectDatabase, "mmoCurrentDatabase");
    mmoCurrentDatabase->setGeometry(10, 20, 360, 46);
    mmoCurrentDatabase->setReadOnly(true);
    mmoCurrentDatabase->setWordWrapMode(QTextOption::WrapAnywhere);
    mmoCurrentDatabase->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    btnSwitchDatabase = zform::makeButton(grpSelectDatabase, QStringLiteral("btnSwitchDatabase"),
                                          QStringLiteral("Select Database"), 10, 76, 120);
    btnShowDatabase = zform::makeButton(grpSelectDatabase, QStringLiteral("btnShowDatabase"),
                                        QStringLiteral("Show Database"), 140, 76, 120);
    grpSelectMeeting = named<QGroupBox>(pnlDbsAndMeeting, "grpSelectMeeting");
    grpSelectMeeting->setTitle(QStringLiteral("Current Meeting"));
    grpSelectMeeting->setGeometry(0, 120, 380, 84);
    lblCurrentMeeting = label(grpSelectMeeting, "lblCurrentMeeting", 10, 20, 360, 22, 9, true);
    btnSelectMeeting = zform::makeButton(grpSelectMeeting, QStringLiteral("btnSelectMeeting"),
                                         QStringLiteral("Select Meeting"), 10, 48, 120);
    lblInfo = label(pnlDbsAndMeeting, "lblInfo", 0, 210, 380, 28, 9, false);
    lblInfo->setWordWrap(true);

    pnlMenu = named<QWidget>(this, "pnlMenu");
    // The three option buttons stand 50 apart, at 10, 60 and 110. Their captions stay empty until
    // setUp fills them.
    btn1 = zform::makeButton(pnlMenu, QStringLiteral("btn1"), QString(), 10, 10, kMenuWidth - 20, 40);
    btn2 = zform::makeButton(pnlMenu, QStringLiteral("btn2"), QString(), 10, 60, kMenuWidth - 20, 40);
    btn3 = zform::makeButton(pnlMenu, QStringLiteral("btn3"), QString(), 10, 110, kMenuWidth - 20, 40);
    btnClose = zform::makeButton(pnlMenu, QStringLiteral("btnClose"), QStringLiteral("Close"), 10, 200,
                                 kMenuWidth - 20, 30);

    btnTest = named<QToolButton>(this, "btnTest");
    btnNotes = named<QToolButton>(this, "btnNotes");
    btnRqst = named<QToolButton>(this, "btnRqst");
    lblCopyright = zform::makeCopyRightLabel(this, 0);

    // The number passed here is the tag that ZMoreMainScreen hands back to its caller, so it must
    // match the order of the captions in setUp: caption2 belongs to btn2 and returns 2.
    connect(btn1, &QPushButton::clicked, this, [this] { btnOptionClick(1); });
    connect(btn2, &QPushButton::clicked, this, [this] { btnOptionClick(2); });
    connect(btn3, &QPushButton::clicked, this, [this] { btnOptionClick(3); });
    connect(btnClose, &QPushButton::clicked, this, &TfrmTolbekMoreMainScreen::btnCloseClick);
    connect(btnSwitchDatabase, &QPushButton::clicked, this, &TfrmTolbekMoreMainScreen::btnSwitchDatabaseClick);
    connect(btnShowDatabase, &QPushButton::clicked, this, &TfrmTolbekMoreMainScreen::btnShowDatabaseClick);
    connect(btnSelectMeeting, &QPushButton::clicked, this, &TfrmTolbekMoreMainScreen::btnSelectMeetingClick);

    ZSetCopyRightLabel(lblCopyright);
    ZSetTestButton(btnTest);
    ZSetNotesButton(btnNotes);
    ZSetFeedbackHint(btnRqst);
}

// Has to run before readDatabase, which looks at m_showMeeting to decide whether a meeting is
// loaded. The two group boxes are hidden here but not shown again, so a form is meant to be set up
// once.
void TfrmTolbekMoreMainScreen::setUp(const QString& caption1, const QString& caption2, const QString& caption3,
                                     const QString& info, bool showDatabase, bool showMeeting, bool launchedByOtherApp)
{
    const QString name = ZAppDisplayName();
    setWindowTitle(QStringLiteral("Tolbek ") + name + QStringLiteral("  ") + versionText());
    lblApp1->setText(name);
    lblApp2->setText(name);
    lblRelease->setText(versionText());
    lblDate->setText(xAppGlobals() ? xAppGlobals()->buildDate : QString());
    lblInfo->setText(info);
    ZLoadLogo(imgApp, 0, true);
    // A meeting is demanded only when the database is shown too: without it ZMoreMainScreen skips
    // readDatabase, no meeting is loaded by this screen, and the options must still work.
    m_needsMeeting = showDatabase && showMeeting;
    m_showMeeting = showMeeting;

    if (!showMeeting)
        grpSelectMeeting->hide();
    int menuLeft = kMenuLeft;
    if (!showDatabase) {
        grpSelectDatabase->hide();
        // With no database group beside it the menu moves to the middle: (620 - 212) / 2 = 204.
        menuLeft = (kFormWidth - kMenuWidth) / 2;
    }

    QPushButton* buttons[] = {btn1, btn2, btn3};
    const QString captions[] = {caption1, caption2, caption3};
    for (int i = 0; i < 3; ++i)
        buttons[i]->setText(captions[i]);
    // The second and third buttons disappear when they have no caption; the first one stays
    // whatever its caption is. The others keep their places, so a hidden button leaves its gap.
    btn2->setVisible(!ZIsEmpty(caption2));
    btn3->setVisible(!ZIsEmpty(caption3));

    pnlRunByApp->setVisible(launchedByOtherApp);
    pnlRunByIcon->setVisible(!launchedByOtherApp);
    // The header that is shown decides where the panels start, and so the height of the form: 110
    // + 240 + 40 = 390 when run by its icon, 44 + 240 + 40 = 324 when launched by another program.
    const int top = launchedByOtherApp ? kAppHeaderHeight : kIconHeaderHeight;
    pnlMenu->setGeometry(menuLeft, top, kMenuWidth, kPanelHeight);
    pnlDbsAndMeeting->setGeometry(8, top, 380, kPanelHeight);
    const int height = pnlMenu->y() + pnlMenu->height() + 40;
    setFixedSize(kFormWidth, height);
    lblCopyright->move(8, height - 28);
    btnTest->move(kFormWidth - 90, height - 30);
    btnNotes->move(kFormWidth - 60, height - 30);
    btnRqst->move(kFormWidth - 30, height - 30);
}

// Sets the flag that readAgain checks, drops the meeting in hand by loading number 0, and says so
// on the label. The result in failed is not looked at, since no meeting is wanted here.
void TfrmTolbekMoreMainScreen::markUnread()
{
    // The meeting in hand was read before: no option runs on it until it is read again.
    m_unread = true;
    bool failed = false;
    ZLoadCurrentMeeting(0, failed);
    lblCurrentMeeting->setText(QStringLiteral("Not read: the database did not answer"));
}

// The result tells whether the screen may go on, not whether all was read: true also comes back
// when the database did not answer, and then m_unread is set. A caller that needs the data has to
// check that flag as well, as readAgain does.
bool TfrmTolbekMoreMainScreen::readDatabase()
{
    // Cleared first so that the flag describes this attempt; markUnread sets it again when the
    // connection is lost on the way.
    m_unread = false;
    // A connection lost before (on the import screen, say) is tried again first: the server may be back.
    ZDbsEnsureConnected();
    // The version question comes before the meeting is loaded, so a database the user declines has
    // no meeting read from it here.
    if (!ZWarnDatabaseNotUpToDate(versionText(), databaseInUse()))
        return false;
    // The connection may have gone before or during the version check. Loading the meeting would
    // then fail for a reason that has nothing to do with the meeting.
    if (ZDbsConnectionLost()) {
        markUnread();
        return true;
    }
    if (!m_showMeeting)
        return true;
    bool failed = false;
    // Loads the meeting whose number was saved under kCurrentMeetNoKey. The lost connection is
    // tested before failed, because otherwise a silent server would bring up the question about a
    // wrong database.
    ZLoadCurrentMeeting(ZRegReadAppInt(kCurrentMeetNoKey), failed);
    // A meeting that could not be read because the database did not answer is neither missing nor wrong.
    if (ZDbsConnectionLost()) {
        markUnread();
        return true;
    }
    // Reached with the connection up, so a failure here concerns the meeting or the database
    // itself. When the user chooses another database the opening stops; when the offer is declined
    // the screen carries on.
    if (failed && ZMoreWrongDatabase())
        return false;
    ZShowCurrentMeeting(true, lblCurrentMeeting);
    return true;
}

// Called first by the option, Show Database and Select Meeting buttons, which go no further when
// it returns false. It connects again if needed, then reads again only if the earlier read was
// left undone.
bool TfrmTolbekMoreMainScreen::readAgain()
{
    const TdmdCoreDbs* module = dmdCoreDbs();
    // The common case costs no database work: everything was read and the connection is not marked
    // as broken. A missing module counts as not broken.
    if (!m_unread && !(module && module->dbsCore.isBroken()))
        return true;
    if (!ZDbsEnsureConnected(true))
        return false;
    // The connection broke after a complete read, so connecting again was enough and the meeting
    // in hand still holds.
    if (!m_unread)
        return true;
    // The user declined the database, so the whole screen closes with Cancel, and false keeps the
    // clicked button from going on with a closed form.
    if (!readDatabase()) {
        reject();
        return false;
    }
    // The connection can drop once more during the new read; the flag is then set again and the
    // button does nothing.
    return !m_unread;
}

// Works for all three option buttons. The meeting is checked after readAgain, because that call
// may be what loads it.
void TfrmTolbekMoreMainScreen::btnOptionClick(int tag)
{
    if (!readAgain())
        return;
    if (m_needsMeeting && !ZHasCurrentMeeting(false)) {
        ZWarning(QStringLiteral("Meeting not selected"));
        return;
    }
    // Stored before accept, since ZMoreMainScreen reads the tag as soon as the dialog's exec has
    // ended.
    m_tag = tag;
    accept();
}

void TfrmTolbekMoreMainScreen::btnCloseClick()
{
    if (ZYesNo(QStringLiteral("Exit")))
        reject();
}

// Does not go through readAgain, so the user can move to another database even while the present
// one does not answer. When the selection returns false, the label, the meeting and the unread
// flag stay as they are.
void TfrmTolbekMoreMainScreen::btnSwitchDatabaseClick()
{
    const QString appCode = xAppGlobals() ? xAppGlobals()->appCode : QString();
    // The meeting in hand belongs to the database left behind: its number means nothing in the new one, so the new
    // database is saved with no meeting, in the same write, and the options wait until a meeting of it is selected.
    if (!ZSelectAndConnectDbs(appCode, false, false, TDbsMeeting::None))
        return;
    mmoCurrentDatabase->setPlainText(ZCurrentDbsName());
    lblCurrentMeeting->clear();
    // Whatever was left unread belonged to the former database. If the flag stayed set, the next
    // button would run the whole opening read again.
    m_unread = false;
    bool failed = false;
    ZLoadCurrentMeeting(0, failed);
}

void TfrmTolbekMoreMainScreen::btnShowDatabaseClick()
{
    if (readAgain())
        ZShowDatabaseInfo();
}

void TfrmTolbekMoreMainScreen::btnSelectMeetingClick()
{
    if (!readAgain())
        return;
    // Both numbers are noted because the selection can save a meeting and then lose the connection
    // before loading it. If both were 12 and afterwards 15 is saved while 12 is still in hand, the
    // second comparison notices it, and the next click reads 15.
    const int meetingBefore = cm.nMeetNo;
    const int savedBefore = ZRegReadAppInt(kCurrentMeetNoKey);
    ZSelectAndShowCurrentMeeting(lblCurrentMeeting);
    if (ZDbsConnectionLost()) {
        // A meeting chosen and saved but not read in full because the database did not answer is read first once it
        // does; when none was chosen yet, the meeting in hand is as it was.
        if (cm.nMeetNo != meetingBefore || ZRegReadAppInt(kCurrentMeetNoKey) != savedBefore)
            markUnread();
        // Leaves before the label is refreshed, so the text set by markUnread stays visible.
        return;
    }
    ZShowCurrentMeeting(false, lblCurrentMeeting);
}

// QDialog itself would close on Escape without asking, so the key is caught before the base class
// sees it.
void TfrmTolbekMoreMainScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnCloseClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Answering No ignores the event and keeps the screen open. After Yes the base class rejects the
// dialog, so ZMoreMainScreen returns false just as it does for the Close button.
void TfrmTolbekMoreMainScreen::closeEvent(QCloseEvent* event)
{
    // accept() and reject() hide the dialog without a close event, so only the frame gets here.
    if (isVisible() && !ZYesNo(QStringLiteral("Exit"))) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Sets up the form, reads the database if it is shown, then runs the dialog. A false from
// readDatabase ends it before the screen has appeared.
bool ZMoreMainScreen(const QString& caption1, const QString& caption2, const QString& caption3, const QString& info,
                     int& tag, bool showDatabase, bool showMeeting)
{
    // Set at the start so that each false return leaves the caller with 0, which is no button's
    // tag.
    tag = 0;
    TfrmTolbekMoreMainScreen form;
    form.setUp(caption1, caption2, caption3, info, showDatabase, showMeeting, xLaunchedByOtherApp());
    if (showDatabase) {
        // Filled in before the read, so the name is there even when the database turns out not to
        // answer.
        form.mmoCurrentDatabase->setPlainText(databaseInUse());
        if (!form.readDatabase())
            return false;
    }
    // Centred after setUp, because the size is fixed there.
    zform::centre(form);
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return false;
    tag = form.tag();
    return true;
}

// A true result makes readDatabase return false, which closes or skips the main screen. Declining
// the question or leaving the database dialog returns false and saves nothing here.
bool ZMoreWrongDatabase()
{
    const QString question =
        QStringLiteral("Could not connect to the Meeting.") + CR
        + QStringLiteral("You are connecting to the following database:") + CR + ZCurrentDbsName() + CR + CR
        + QStringLiteral("There are two possible solutions:") + CR
        + QStringLiteral("1) Update the database to at least the version of this app by") + CR
        + QStringLiteral("   running the main program while it is connected to this database.") + CR
        + QStringLiteral("2) You are trying to connect to the wrong database.") + CR + CR
        + QStringLiteral("Do you need to select a different database and terminate this") + CR
        + QStringLiteral("program and restart to connect to that database");
    if (!ZYesNo(question))
        return false;
    const QString appCode = xAppGlobals() ? xAppGlobals()->appCode : QString();
    int option = 0;
    QString address;
    QString path;
    if (!ZGetDatabaseDialog(appCode, option, address, path, false))
        return false;
    // The database is chosen to find the saved meeting: the meeting stays.
    ZSaveDbsSetting(appCode, option, address, path, TDbsMeeting::Keep);
    ZNote(QStringLiteral("The application will now be terminated.") + CR + QStringLiteral("Please restart the program.")
          + CR + QStringLiteral("The new database will then be used."));
    return true;
}

// The setting that counts depends on the program: USES_CALLROOM for the call room,
// RESULTS_VIEW_EXTERNAL for the others. A value of 1 passes without a question; with another value
// the user may still continue by answering Yes.
bool ZCheckMainPcCaptureSettings()
{
    if (ZIsAppKCRM()) {
        if (cm.USES_CALLROOM == 1)
            return true;
        return ZYesNo(QStringLiteral("The setting of \"Are you using the Callroom software ?\" is not checked") + CR
                      + QStringLiteral("on the main PC.  It must be checked so that the \"Capture During\" screen") + CR
                      + QStringLiteral("can display the progress.") + CR + CR
                      + QStringLiteral("This setting is found under \"Settings\" -> \"Capture During\".") + CR + CR
                      + QStringLiteral("Continue anyway"));
    }
    if (cm.RESULTS_VIEW_EXTERNAL == 1)
        return true;
    return ZYesNo(QStringLiteral("The setting of \"Are Draws and Results viewed ?\" is not checked") + CR
                  + QStringLiteral("on the main PC.  You need to check it so that on the \"Capture During\"") + CR
                  + QStringLiteral("screen the buttons to \"Release\" the draws and results are displayed.") + CR + CR
                  + QStringLiteral("This setting is found under \"Settings\" -> \"Capture During\".") + CR + CR
                  + QStringLiteral("Continue anyway"));
}

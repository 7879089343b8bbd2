// The launcher's steps, the launched-by gate, display names, the about box and the logos.
#include "frame/ui/LaunchMoreWrapperAny.h"

#include "frame/ZAppGlobals.h"
#include "frame/ZGeneral.h"
#include "frame/ZIniFile.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "platform/Dialogs.h"

#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace {

// Until the database layer registers itself, no database can be connected.
class NoDatabase final : public TLaunchDatabase {
public:
    // Answering true keeps LaunchConnect from offering to choose a database, since
    // chooseAndSaveDatabase would do nothing here; connect then fails and the launch ends without
    // the main loop.
    bool hasSavedDatabase() override { return true; }
    void chooseAndSaveDatabase() override {}
    bool connect(const QString&) override { return false; }
    bool coreModuleExists() override { return false; }
    void freeCoreModule() override {}
};

// Until the meeting model registers itself, there is neither an age table nor a translation module.
class NoModel final : public TLaunchModel {
public:
    void meetingAgesCreate() override {}
    void meetingAgesFree() override {}
    // Agrees with xlatExists: nothing is created, so LaunchMoreApp skips the main loop and
    // LaunchDisconnect has nothing to free.
    bool xlatCreate() override { return false; }
    bool xlatExists() override { return false; }
    void xlatFree() override {}
};

// What other layers plug into the launcher. Both pointers start with an object that does nothing,
// and the register functions keep them non-null, so the launch steps call through them without a
// check.
struct Services {
    std::unique_ptr<TLaunchDatabase> database = std::make_unique<NoDatabase>();
    std::unique_ptr<TLaunchModel> model = std::make_unique<NoModel>();
    // Empty until ZRegisterMainLoop is called. Calling an empty std::function throws, hence the
    // test in LaunchMoreApp.
    std::function<void()> mainLoop;
};

// Built on first use, so a layer may register even during static initialisation, whatever the
// order in which the translation units are initialised.
Services& services()
{
    static Services s;
    return s;
}

// The flag behind xLaunchedByOtherApp. ZCheckElecImportLaunchedBy is its one writer; until that
// has run it reads false.
bool& launchedByOtherApp()
{
    static bool flag = false;
    return flag;
}

// Gives a null string while the globals do not exist. That equals none of the codes, so callers
// need no null check of their own.
QString appCode() { return xAppGlobals() ? xAppGlobals()->appCode : QString(); }

// One row of the table: the application code, compared exactly, and the name ZAppDisplayName
// returns for it. Both are Latin-1 literals.
struct DisplayName {
    const char* code;
    const char* name;
};
// The suite's programs as the suite shows them, tested in this order.
constexpr std::array<DisplayName, 17> kDisplayNames{{
    {"MPFL", "Timing Exchange"},   {"KANC", "Announcer"},      {"KCRM", "Call Room"},
    {"BGWR", "Big Screen Writer"}, {"BGSH", "Big Screen"},     {"KMDL", "Medals"},
    {"KMTN", "Marathon"},          {"KRNK", "Rank Lists"},     {"KSTR", "Starter"},
    {"MPRC", "Printer"},           {"PHJS", "Photo Jump"},     {"PHJE", "Photo Jump End"},
    {"KPHS", "Performance History"}, {"KGLM", "Gala Timing"},  {"KFPD", "Field Pad"},
    {"KCDT", "Card Timing"},       {"KRSC", "Results Screen"},
}};

// A logo painted in the family's colours: the pictures are the program's own.
QPixmap paintLogo(QSize size, const QColor& colour, const QString& text)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    // The two-pixel inset leaves a white rim: a 48 by 48 icon gets a 44 by 44 block with a corner
    // radius of 6.
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2), size.width() / 8.0,
                            size.height() / 8.0);
    QFont font(QStringLiteral("Serif"));
    font.setBold(true);
    // Longer words get a smaller letter so that they fit the width. "Tolbek" at height 228 gives
    // 228 / 4 = 57 pixels, "T" at height 48 gives 48 / 2 = 24, and "Tolbek" at height 70 gives 17.
    // The floor of 8 keeps a very low picture from asking for a size of 0, which Qt rejects.
    font.setPixelSize(std::max(8, size.height() / (text.size() > 2 ? 4 : 2)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

// The holder of the application logos; never shown.
class TfrmAppLogo {
public:
    QPixmap imgTolbekLarge = paintLogo({228, 228}, QColor(0, 84, 147), QStringLiteral("Tolbek"));
    QPixmap imgMarbletsLarge = paintLogo({228, 228}, QColor(146, 39, 143), QStringLiteral("Marblets"));
    QPixmap imgTolbekIcon = paintLogo({48, 48}, QColor(0, 84, 147), QStringLiteral("T"));
    QPixmap imgMarbletsIcon = paintLogo({48, 48}, QColor(146, 39, 143), QStringLiteral("M"));
};

// The holder of the company logo; never shown.
class TfrmCoLogo {
public:
    QPixmap imgSmall = paintLogo({145, 70}, QColor(0, 84, 147), QStringLiteral("Tolbek"));
};

// The family question of an application without a family: its button, or 0 for "Unknown" or none.
int askXferType()
{
    // Buttons are counted from 1 in the order of the list, so "Plimo" returns 3 and "Masters" 5.
    // "Unknown" is button 6 and falls outside the accepted range, like any result below 1, so both
    // come back as 0. Adding a family means moving the upper bound as well as the list.
    const int button = ZChooseButton(QStringLiteral("Xfer Type App"), QStringLiteral("Space means not-encrypted"),
                                     {QStringLiteral("Tolbek"), QStringLiteral("Marblets"), QStringLiteral("Plimo"),
                                      QStringLiteral("Velks"), QStringLiteral("Masters"), QStringLiteral("Unknown")},
                                     true, false, 0, false);
    return button >= 1 && button <= 5 ? button : 0;
}

}  // namespace

// The about box: the program, its version and the support contact; OK goes on, Exit stops.
class TfrmRegAbout : public QDialog {
    Q_OBJECT
public:
    TfrmRegAbout()
    {
        setObjectName(QStringLiteral("frmRegAbout"));
        setWindowTitle(QStringLiteral("About"));
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        auto* layout = new QHBoxLayout(this);
        // As big as its texts and no more: a box the user cannot resize (no window-manager grip under it).
        layout->setSizeConstraint(QLayout::SetFixedSize);
        imgAppLogo = named<QLabel>("imgAppLogo");
        layout->addWidget(imgAppLogo, 0, Qt::AlignTop);
        auto* column = new QVBoxLayout;
        layout->addLayout(column);
        lblAppName = named<QLabel>("lblAppName");
        QFont big(QStringLiteral("Serif"));
        big.setBold(true);
        big.setPixelSize(32);
        lblAppName->setFont(big);
        column->addWidget(lblAppName);
        lblVersion = named<QLabel>("lblVersion");
        lblDate = named<QLabel>("lblDate");
        lblCompany = named<QLabel>("lblCompany");
        column->addWidget(lblVersion);
        column->addWidget(lblDate);
        column->addWidget(lblCompany);
        auto* support = new QHBoxLayout;
        support->addWidget(new QLabel(QStringLiteral("Support :"), this));
        lblSupport = named<QLabel>("lblSupport");
        support->addWidget(lblSupport);
        support->addStretch();
        column->addLayout(support);
        lblEmail = named<QLabel>("lblEmail");
        lblInternet = named<QLabel>("lblInternet");
        column->addWidget(lblEmail);
        column->addWidget(lblInternet);
        auto* bottom = new QHBoxLayout;
        lblCopyright = named<QLabel>("lblCopyright");
        bottom->addWidget(lblCopyright);
        btnRqst = named<QToolButton>("btnRqst");
        bottom->addWidget(btnRqst);
        bottom->addStretch();
        btnOK = named<QPushButton>("btnOK");
        btnOK->setText(QStringLiteral("&OK"));
        // Enter presses OK. Escape and the window's close button go through reject, as Exit does,
        // so each of them counts as a refusal.
        btnOK->setDefault(true);
        btnExit = named<QPushButton>("btnExit");
        btnExit->setText(QStringLiteral("E&xit"));
        bottom->addWidget(btnOK);
        bottom->addWidget(btnExit);
        column->addLayout(bottom);
        connect(btnOK, &QPushButton::clicked, this, &TfrmRegAbout::btnOKClick);
        connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    }

    // Disabled first, so that a second click cannot land before the box closes.
    void btnOKClick()
    {
        btnOK->setEnabled(false);
        accept();
    }

    // The dialog is the parent of these widgets and deletes them. The constructor sets every
    // pointer, and ZShowAbout fills in the texts before the box is shown.
    QLabel* imgAppLogo;
    QLabel* lblAppName;
    QLabel* lblVersion;
    QLabel* lblDate;
    QLabel* lblCompany;
    QLabel* lblSupport;
    QLabel* lblEmail;
    QLabel* lblInternet;
    QLabel* lblCopyright;
    QToolButton* btnRqst;
    QPushButton* btnOK;
    QPushButton* btnExit;

private:
    // Makes a child of the dialog and gives it an object name equal to its field name, so that it
    // can be found by findChild or a style sheet. The caller still has to put it in a layout.
    template <typename W>
    W* named(const char* name)
    {
        auto* w = new W(this);
        w->setObjectName(QLatin1String(name));
        return w;
    }
};

// Takes ownership and destroys the previous service. Passing null goes back to NoDatabase. Do not
// call it from within LaunchConnect, which holds a reference to the current service across its
// calls.
void ZRegisterLaunchDatabase(std::unique_ptr<TLaunchDatabase> database)
{
    services().database = database ? std::move(database) : std::make_unique<NoDatabase>();
}

// Same rule for the model: null restores NoModel. Register before LaunchInit and leave it in place
// until LaunchFree, so that the model which created the age table is also the one that frees it.
void ZRegisterLaunchModel(std::unique_ptr<TLaunchModel> model)
{
    services().model = model ? std::move(model) : std::make_unique<NoModel>();
}

void ZRegisterMainLoop(std::function<void()> mainLoop) { services().mainLoop = std::move(mainLoop); }

// Hands over the function itself, so the question is not asked here but when the family code calls
// it.
void ZRegisterXferTypeQuestion() { ZSetXferTypeQuestion(askXferType); }

// Runs the launch as nested pairs. LaunchDisconnect follows even a failed LaunchConnect, and
// LaunchFree even a failed LaunchInit; both find out for themselves what there is to release.
void LaunchMoreApp()
{
    TLaunchState state;
    state.appCode = QStringLiteral("MPFL");
    if (LaunchInit(state)) {
        if (LaunchConnect(state)) {
            // The main loop works through the translation module; without it there is nothing to show.
            if (services().model->xlatExists() && services().mainLoop)
                services().mainLoop();
        }
        LaunchDisconnect(state);
    }
    LaunchFree(state);
}

bool LaunchInit(TLaunchState& state)
{
    // Cleared before the first early return, so that LaunchFree does nothing when the launch stops
    // before the globals are created.
    state.initialised = false;
    state.connected = false;
    if (ZIsEmpty(state.appCode)) {
        ZError(438109, QStringLiteral("!  Haai man: watter een !"));
        return false;
    }
    ZForceLocaleFormats();
    bool stop = false;
    // Two conditions are needed to end the launch: the check fails and it also sets stop. A failed
    // check that leaves stop false lets the program go on.
    if (!ZCheckRegionalSettings(stop) && stop)
        return false;
    // Set before the creations and not at the end: if the user leaves through the about box, this
    // function returns false, yet LaunchFree must still release everything made below.
    state.initialised = true;
    // Has to come before ZCheckElecImportLaunchedBy and ZShowAbout, which read the application
    // code, title and version from these globals.
    ZCreateAppGlobals(state.appCode, 1);
    ZCopyRightCreate();
    services().model->meetingAgesCreate();
    ZScreenTipProcCreate();
    ZCheckElecImportLaunchedBy();
    // A program started by another one skips the about box and goes straight on to the connection.
    if (xLaunchedByOtherApp())
        return true;
    return ZShowAbout(true);
}

// Returns true once the database is connected. The offer to choose a database is made for MPFL
// alone, and declining it does not stop the attempt to connect.
bool LaunchConnect(TLaunchState& state)
{
    TLaunchDatabase& database = *services().database;
    if (state.appCode == QLatin1String("MPFL") && !database.hasSavedDatabase()
        && ZYesNo(QStringLiteral("Do you want to select and save a database to connect to")))
        database.chooseAndSaveDatabase();
    state.connected = false;
    if (!database.connect(state.appCode)) {
        // A requested restart is not a failure to the user, so no warning is shown, but the launch
        // still ends here.
        if (!database.restartRequested())
            ZWarning(QStringLiteral("Failed"));
        return false;
    }
    state.connected = true;
    // The result is not needed here: LaunchMoreApp asks xlatExists before it enters the main loop.
    services().model->xlatCreate();
    return true;
}

void LaunchDisconnect(TLaunchState&)
{
    // The state is not consulted; each module is asked whether it exists, so this also works after
    // a connection that failed halfway. The translation module goes before the core module.
    if (services().model->xlatExists())
        services().model->xlatFree();
    // The connect driver makes the core module before it connects: it goes whether or not
    // the connection was made.
    if (services().database->coreModuleExists())
        services().database->freeCoreModule();
}

// Releases in the reverse order of LaunchInit. The globals go last, because they were made first
// and the other parts were created while they existed.
void LaunchFree(TLaunchState& state)
{
    if (!state.initialised)
        return;
    ZScreenTipProcFree();
    services().model->meetingAgesFree();
    ZCopyRightFree();
    ZFreeAppGlobals();
}

bool xLaunchedByOtherApp() { return launchedByOtherApp(); }

// A one-time message from the launching program. The value is read first and then overwritten with
// "NO", so the next ordinary start shows the about box again. The comparison is exact: "yes" or a
// missing value counts as not launched. For other applications the stored value is left untouched.
void ZCheckElecImportLaunchedBy()
{
    const QString key = QStringLiteral("ELEC_IMPORT_LAUNCHED_BY");
    if (appCode() != QLatin1String("MPFL")) {
        launchedByOtherApp() = false;
        return;
    }
    launchedByOtherApp() = ZRegReadApp(key) == QLatin1String("YES");
    ZRegWriteApp(key, QStringLiteral("NO"));
}

// Returns the name of the first row whose code matches, so "KMTN" gives "Marathon". An unlisted
// code, or a call before the globals exist, reports an error and gives "Unknown".
QString ZAppDisplayName()
{
    const QString code = appCode();
    for (const DisplayName& row : kDisplayNames)
        if (code == QLatin1String(row.code))
            return QString::fromLatin1(row.name);
    ZError(258258, QStringLiteral("Name not translated"));
    return QStringLiteral("Unknown");
}

// This test and the five below it compare the exact code and answer false while there are no
// globals.
bool ZIsAppMPFL() { return appCode() == QLatin1String("MPFL"); }
bool ZIsAppKANC() { return appCode() == QLatin1String("KANC"); }
bool ZIsAppKMDL() { return appCode() == QLatin1String("KMDL"); }
bool ZIsAppKGLM() { return appCode() == QLatin1String("KGLM"); }
bool ZIsAppKSTR() { return appCode() == QLatin1String("KSTR"); }
bool ZIsAppKCRM() { return appCode() == QLatin1String("KCRM"); }

// Runs the box modally and returns true for OK alone. With showExit false the Exit button is
// hidden, but the box can still be closed otherwise, which returns false. Without globals or
// support data the box still opens, with those texts left blank.
bool ZShowAbout(bool showExit)
{
    TfrmRegAbout form;
    ZLoadLogo(form.imgAppLogo, 0, true);
    const TAppGlobals* app = xAppGlobals();
    const TSupport* support = xSupport();
    form.lblAppName->setText(ZDoubleAmpersand(app ? app->title : QString()) + QLatin1Char(' ')
                             + (app ? app->majorVersion : QString()));
    ZSetCopyRightLabel(form.lblCopyright);
    form.btnRqst->setToolTip(QStringLiteral("Feedback"));
    form.btnRqst->hide();
    form.lblVersion->setText(QStringLiteral("Ver: ") + (app ? app->version : QString()));
    form.lblDate->setText(app ? app->buildDate : QString());
    if (support) {
        form.lblCompany->setText(ZDoubleAmpersand(support->companyShortName));
        form.lblSupport->setText(support->phone);
        form.lblEmail->setText(support->email);
        form.lblInternet->setText(support->web);
    }
    form.btnExit->setVisible(showExit);
    return ui::dialogs().exec(form) == QDialog::Accepted;
}

// Type 0 is the application logo, in the colours of the current family and in the size asked for;
// type 1 is the company logo, for which large has no effect. Any other type reports an error and
// leaves the label as it was.
void ZLoadLogo(QLabel* image, int logoType, bool large)
{
    if (logoType == 0) {
        // Built inside the call because a QPixmap needs a running QGuiApplication, which a static
        // object could precede. The label keeps its own shared copy of the picture, so the holder
        // may go at the end of the block.
        const TfrmAppLogo holder;
        const bool marblets = ZIsMarbletsApp();
        image->setPixmap(large ? (marblets ? holder.imgMarbletsLarge : holder.imgTolbekLarge)
                               : (marblets ? holder.imgMarbletsIcon : holder.imgTolbekIcon));
    } else if (logoType == 1) {
        const TfrmCoLogo holder;
        image->setPixmap(holder.imgSmall);
    } else {
        ZError(3760, QStringLiteral("Unknown logo type"));
    }
}

#include "LaunchMoreWrapperAny.moc"

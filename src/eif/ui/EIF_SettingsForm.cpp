// The timing settings screen.
#include "eif/ui/EIF_SettingsForm.h"

#include "db/ZCoreDbs.h"
#include "eif/EIF_FolderAndInfo.h"
#include "frame/ui/ZForms.h"
#include "frame/ZIniFile.h"
#include "frame/ZGeneral.h"
#include "frame/ZWaiter.h"
#include "frame/ui/ZPopupStl.h"
#include "frame/ui/ZPrint.h"
#include "model/MeetingGlobals.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The parent owns the new widget and deletes it, so callers keep plain pointers. The object name
// is what findChild and style sheets can reach it by.
template <typename W>
W* named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// The group comes without a layout; the caller adds one, and widgets not put into it would not be
// arranged.
QGroupBox* group(QWidget* parent, const char* name, const QString& title)
{
    auto* g = named<QGroupBox>(parent, name);
    g->setTitle(title);
    return g;
}

// A screen-tip memo: one flat frame, no wrapping, and the height the tip's rule asks for its lines.
QPlainTextEdit* screenTip(QWidget* parent, const char* name, const QStringList& lines)
{
    auto* memo = named<QPlainTextEdit>(parent, name);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::Box);
    memo->setFrameShadow(QFrame::Plain);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setFont(zform::font(QStringLiteral("MS Sans Serif"), 8, true));
    // The height is worked out last because the line count is read from the memo, which needs its
    // text by then. The 8 repeats the font size set just above; change both together.
    memo->setFixedHeight(ZScreenTipHeight(ZScreenTipLineCount(memo), 8));
    return memo;
}

QPlainTextEdit* folderMemo(QWidget* parent, const char* name)
{
    auto* memo = named<QPlainTextEdit>(parent, name);
    memo->setReadOnly(true);
    // A folder path may have no spaces to break at, so it is wrapped at any character instead of
    // running out of the fixed-height box, which has no horizontal scroll bar.
    memo->setWordWrapMode(QTextOption::WrapAnywhere);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFixedHeight(40);
    return memo;
}

// The text never changes; showing or hiding the label is what tells whether the folder is there.
// QLabel draws its text in the palette's WindowText colour, and palette() gives a reference to a
// const, so a changed copy is set back.
QLabel* invalidLabel(QWidget* parent, const char* name)
{
    auto* l = named<QLabel>(parent, name);
    l->setText(QStringLiteral("Invalid"));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
}

}  // namespace

// Builds the widgets and connects them but loads no settings: setUp has to run before the form is
// shown, or the fields stay empty and the groups do not match the timing mode.
TfrmEIF_Settings::TfrmEIF_Settings(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEIF_Settings"));
    setWindowTitle(QStringLiteral("Electronic File Settings"));
    auto* column = new QVBoxLayout(this);
    // The window follows its groups as the timing system shows or hides them; the user does not resize it
    // (no window-manager grip under it).
    column->setSizeConstraint(QLayout::SetFixedSize);

    grpElectronic = group(this, "grpElectronic", QStringLiteral("Is Electronic Time available to import?"));
    auto* modeRow = new QHBoxLayout(grpElectronic);
    rdoMode = new QButtonGroup(this);
    rdoMode->setObjectName(QStringLiteral("rdoMode"));
    // The button ids are the indexes 0 to 3. rdoModeClick later hands the checked id to
    // ZEifModeOfIndex, so the ids and the order of the captions belong together.
    for (int mode = 0; mode < 4; ++mode) {
        auto* button = new QRadioButton(ZEifModeCaption(mode), grpElectronic);
        button->setObjectName(QStringLiteral("rdoMode%1").arg(mode));
        rdoMode->addButton(button, mode);
        modeRow->addWidget(button);
        rdoModeButtons[mode] = button;
    }
    column->addWidget(grpElectronic);

    // A plain widget around both folder groups, so that rdoModeClick shows or hides them with one
    // call. Its margins are 0 so that the groups line up with the others in the column.
    grpEtFolders = named<QWidget>(this, "grpEtFolders");
    auto* folders = new QVBoxLayout(grpEtFolders);
    folders->setContentsMargins(0, 0, 0, 0);
    grpExportEtFolder = group(grpEtFolders, "grpExportEtFolder",
                              QStringLiteral("Exporting: Items and Athletes from Tolbek to Elec Timer"));
    {
        auto* box = new QVBoxLayout(grpExportEtFolder);
        mmoScreenTip1 = screenTip(grpExportEtFolder, "mmoScreenTip1",
                                  {QStringLiteral("Select the Folder for the files to the Electronic Timer."),
                                   QStringLiteral("They go straight into it, not into a subfolder per Meeting.")});
        box->addWidget(mmoScreenTip1);
        auto* row = new QHBoxLayout;
        edtExportEtFolder = folderMemo(grpExportEtFolder, "edtExportEtFolder");
        lblExportEtFolderInvalid = invalidLabel(grpExportEtFolder, "lblExportEtFolderInvalid");
        btnSelectExportEtFolder = named<QPushButton>(grpExportEtFolder, "btnSelectExportEtFolder");
        btnSelectExportEtFolder->setText(QStringLiteral("Select"));
        // The stretch of 1 gives the spare width to the folder, not to the label or the button.
        row->addWidget(edtExportEtFolder, 1);
        row->addWidget(lblExportEtFolderInvalid);
        row->addWidget(btnSelectExportEtFolder);
        box->addLayout(row);
    }
    folders->addWidget(grpExportEtFolder);
    grpRootXferFolder = group(grpEtFolders, "grpRootXferFolder", QStringLiteral("Importing: Results from Elec Timer to Tolbek"));
    {
        auto* box = new QVBoxLayout(grpRootXferFolder);
        mmoScreenTip2 = screenTip(grpRootXferFolder, "mmoScreenTip2",
                                  {QStringLiteral("You have to agree with the Electronic Timer where you are "),
                                   QStringLiteral("going to fetch the Electronic Files to Import in to Tolbek.")});
        box->addWidget(mmoScreenTip2);
        auto* row = new QHBoxLayout;
        edtImportEtFolder = folderMemo(grpRootXferFolder, "edtImportEtFolder");
        lblImportEtFolderInvalid = invalidLabel(grpRootXferFolder, "lblImportEtFolderInvalid");
        btnSelectImportEtFolder = named<QPushButton>(grpRootXferFolder, "btnSelectImportEtFolder");
        btnSelectImportEtFolder->setText(QStringLiteral("Select"));
        row->addWidget(edtImportEtFolder, 1);
        row->addWidget(lblImportEtFolderInvalid);
        row->addWidget(btnSelectImportEtFolder);
        box->addLayout(row);
    }
    folders->addWidget(grpRootXferFolder);
    column->addWidget(grpEtFolders);

    grpSelectPrinterForElecFiles = group(this, "grpSelectPrinterForElecFiles",
                                         QStringLiteral("Auto-printing ElectronicTime files on Loading"));
    {
        auto* row = new QHBoxLayout(grpSelectPrinterForElecFiles);
        chkAutoPrint = named<QCheckBox>(grpSelectPrinterForElecFiles, "chkAutoPrint");
        chkAutoPrint->setText(QStringLiteral("Auto-Print"));
        edtPrinter = named<QLineEdit>(grpSelectPrinterForElecFiles, "edtPrinter");
        edtPrinter->setReadOnly(true);
        btnSelectPrinter = named<QPushButton>(grpSelectPrinterForElecFiles, "btnSelectPrinter");
        btnSelectPrinter->setText(QStringLiteral("Select Printer"));
        row->addWidget(chkAutoPrint);
        row->addWidget(edtPrinter, 1);
        row->addWidget(btnSelectPrinter);
    }
    column->addWidget(grpSelectPrinterForElecFiles);

    grpFilterFiles = group(this, "grpFilterFiles", QStringLiteral("Import only Files with a specified Prefix"));
    {
        auto* box = new QVBoxLayout(grpFilterFiles);
        mmoScreenTip3 = screenTip(grpFilterFiles, "mmoScreenTip3",
                                  {QStringLiteral("Example: You may want one computer to only"),
                                   QStringLiteral("import results prefix A and  another prefix B.")});
        box->addWidget(mmoScreenTip3);
        auto* row = new QHBoxLayout;
        chkPrefixFilter = named<QCheckBox>(grpFilterFiles, "chkPrefixFilter");
        chkPrefixFilter->setText(QStringLiteral("Only import files with a valid prefix "));
        // Label and field share a panel so that the tick box can show or hide them together. The
        // tick box and the help button lie outside it and stay in view.
        pnlPrefixFilter = named<QWidget>(grpFilterFiles, "pnlPrefixFilter");
        auto* prefixRow = new QHBoxLayout(pnlPrefixFilter);
        prefixRow->setContentsMargins(0, 0, 0, 0);
        prefixRow->addWidget(new QLabel(QStringLiteral("Prefix"), pnlPrefixFilter));
        edtPrefixFilter = named<QLineEdit>(pnlPrefixFilter, "edtPrefixFilter");
        prefixRow->addWidget(edtPrefixFilter);
        hlpPrefixFilter = named<QToolButton>(grpFilterFiles, "hlpPrefixFilter");
        hlpPrefixFilter->setText(QStringLiteral("?"));
        row->addWidget(chkPrefixFilter);
        row->addWidget(pnlPrefixFilter, 1);
        row->addWidget(hlpPrefixFilter);
        box->addLayout(row);
    }
    column->addWidget(grpFilterFiles);

    grpBackupFolder = group(this, "grpBackupFolder", QStringLiteral("Voltrace Import Backup Folders"));
    {
        auto* box = new QVBoxLayout(grpBackupFolder);
        lblXferRoot = named<QLabel>(grpBackupFolder, "lblXferRoot");
        lblMeetingFolderCode = named<QLabel>(grpBackupFolder, "lblMeetingFolderCode");
        lblCopyFolder = named<QLabel>(grpBackupFolder, "lblCopyFolder");
        lblReplacedFolder = named<QLabel>(grpBackupFolder, "lblReplacedFolder");
        for (QLabel* l : {lblXferRoot, lblMeetingFolderCode, lblCopyFolder, lblReplacedFolder})
            box->addWidget(l);
    }
    // Hidden from the start, and rdoModeClick leaves it so whatever the mode. setUp still fills
    // its four labels.
    grpBackupFolder->hide();
    column->addWidget(grpBackupFolder);

    auto* bottom = new QHBoxLayout;
    lblCopyright = zform::makeCopyRightLabel(this, 0);
    bottom->addWidget(lblCopyright);
    btnTest = named<QToolButton>(this, "btnTest");
    btnNotes = named<QToolButton>(this, "btnNotes");
    btnRqst = named<QToolButton>(this, "btnRqst");
    bottom->addWidget(btnTest);
    bottom->addWidget(btnNotes);
    bottom->addWidget(btnRqst);
    bottom->addStretch();
    hlpSprintTimerSettings = named<QPushButton>(this, "hlpSprintTimerSettings");
    hlpSprintTimerSettings->setText(QStringLiteral("SprintTimer Settings"));
    btnAccept = named<QPushButton>(this, "btnAccept");
    btnAccept->setText(QStringLiteral("&Accept"));
    // As the default button it is pressed by Enter in the dialog.
    btnAccept->setDefault(true);
    btnCancel = named<QPushButton>(this, "btnCancel");
    btnCancel->setText(QStringLiteral("&Cancel"));
    bottom->addWidget(hlpSprintTimerSettings);
    bottom->addWidget(btnAccept);
    bottom->addWidget(btnCancel);
    column->addLayout(bottom);

    // idClicked comes from a click, not from setChecked, so a mode set by setUp does not arrive
    // here; setUp calls rdoModeClick itself for that reason.
    connect(rdoMode, &QButtonGroup::idClicked, this, [this](int) { rdoModeClick(); });
    connect(btnSelectImportEtFolder, &QPushButton::clicked, this, &TfrmEIF_Settings::btnSelectImportEtFolderClick);
    connect(btnSelectExportEtFolder, &QPushButton::clicked, this, &TfrmEIF_Settings::btnSelectExportEtFolderClick);
    connect(btnSelectPrinter, &QPushButton::clicked, this, &TfrmEIF_Settings::btnSelectPrinterClick);
    // clicked, unlike toggled, is not sent when code ticks the box. setUp therefore calls this
    // handler and the one for the prefix after it has set the boxes.
    connect(chkAutoPrint, &QCheckBox::clicked, this, &TfrmEIF_Settings::chkAutoPrintClick);
    connect(chkPrefixFilter, &QCheckBox::clicked, this, &TfrmEIF_Settings::chkPrefixFilterClick);
    connect(hlpPrefixFilter, &QToolButton::clicked, this, &TfrmEIF_Settings::hlpPrefixFilterClick);
    connect(hlpSprintTimerSettings, &QPushButton::clicked, this, &TfrmEIF_Settings::hlpSprintTimerSettingsClick);
    connect(btnAccept, &QPushButton::clicked, this, &TfrmEIF_Settings::btnAcceptClick);
    // Cancel goes straight to reject, without the check that Accept makes.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    ZSetCopyRightLabel(lblCopyright);
    ZSetTestButton(btnTest);
    ZSetNotesButton(btnNotes);
    ZSetFeedbackHint(btnRqst);
}

// Fills the form from the meeting and the application's stored values. The order matters: the mode
// button is checked before rdoModeClick, which reads it back, and each tick box is set before the
// handler that shows or hides what depends on it.
void TfrmEIF_Settings::setUp()
{
    // button() gives null for a mode that has no radio button. Then none is checked, and
    // rdoModeClick passes Qt's id for "none", -1, to ZEifModeOfIndex.
    if (QAbstractButton* button = rdoMode->button(cm.ELEC_TIME_MODE))
        button->setChecked(true);

    const QString importFolder = ZEifImportFolder();
    edtImportEtFolder->setPlainText(importFolder);
    // A folder not chosen yet is no error: "Invalid" marks a chosen folder that is gone.
    lblImportEtFolderInvalid->setVisible(!ZIsEmpty(importFolder) && !ZEifFolderExists(importFolder));
    const QString exportFolder = ZEifExportFolder();
    edtExportEtFolder->setPlainText(exportFolder);
    lblExportEtFolderInvalid->setVisible(!ZIsEmpty(exportFolder) && !ZEifFolderExists(exportFolder));

    lblXferRoot->setText(ZEifXferRoot());
    {
        // The screen's one read: it waits for the database up to the call limit when the server has gone silent.
        const TWaiterScope waiting(QStringLiteral("Reading the meeting"));
        // The group is hidden: a meeting without a folder name yet is normal here and no error.
        lblMeetingFolderCode->setText(ZEifStoredMeetingFolderCode());
    }
    lblCopyFolder->setText(ZEifSubFolderName(eifCopyFolder));
    lblReplacedFolder->setText(ZEifSubFolderName(eifReplacedFolder));

    // Shows the groups that fit the mode just checked and writes the mode back to cm.
    rdoModeClick();

    edtPrinter->setText(ZRegReadApp(kEifPrinterKey));
    // Only a stored 1 ticks the box; a stored value of 0 or 2 leaves it clear. The same holds for
    // the prefix filter below.
    chkAutoPrint->setChecked(ZRegReadAppInt(kEifAutoPrintKey) == 1);
    chkAutoPrintClick();
    chkPrefixFilter->setChecked(ZRegReadAppInt(kEifHasPrefixFilterKey) == 1);
    edtPrefixFilter->setText(ZRegReadApp(kEifPrefixFilterKey));
    chkPrefixFilterClick();

    // Starts the form as unchanged; from here only chooseFolder sets the flag, and
    // ZEifEditSettings passes it on when it stores.
    m_foldersChanged = false;
    for (QPlainTextEdit* tip : {mmoScreenTip1, mmoScreenTip2, mmoScreenTip3})
        ZScreenTip(tip);
}

// Gathers the form's present values. Accept checks them through this method and ZEifEditSettings
// stores them through it, so a new setting added here reaches both. The printer is not among them,
// because btnSelectPrinterClick has already written it.
TEifSettingsInput TfrmEIF_Settings::input() const
{
    TEifSettingsInput in;
    // Taken from cm and not from the radio buttons: rdoModeClick has kept it up to date since
    // setUp.
    in.mode = cm.ELEC_TIME_MODE;
    in.importFolder = edtImportEtFolder->toPlainText();
    in.exportFolder = edtExportEtFolder->toPlainText();
    in.autoPrint = chkAutoPrint->isChecked();
    in.prefixFilter = chkPrefixFilter->isChecked();
    in.prefix = edtPrefixFilter->text();
    return in;
}

// Runs on a click and from setUp. It puts the mode into cm at once, without waiting for Accept,
// and lets the mode decide which groups show. The layout's fixed-size constraint then makes the
// window shrink or grow with them.
void TfrmEIF_Settings::rdoModeClick()
{
    const int mode = ZEifModeOfIndex(rdoMode->checkedId());
    cm.ELEC_TIME_MODE = mode;
    const bool available = ZEifModeAvailable(mode);
    grpEtFolders->setVisible(available);
    grpSelectPrinterForElecFiles->setVisible(available);
    grpFilterFiles->setVisible(available);
    // The SprintTimer help depends on that one mode, while the three groups above depend only on
    // whether the mode counts as available.
    hlpSprintTimerSettings->setVisible(mode == eifSprintTimer);
}

// The shared part of both folder buttons. The dialog is given the folder now shown and changes the
// variable when one is picked; leaving it returns before anything is written. A pick is stored
// under its key at once, not only on Accept.
void TfrmEIF_Settings::chooseFolder(QPlainTextEdit* memo, QLabel* invalid, const QString& title, const QString& key)
{
    QString folder = memo->toPlainText();
    if (!ZSelectFolder(title, folder))
        return;
    ZRegWriteApp(key, folder);
    memo->setPlainText(folder);
    // Worked out anew for the picked folder, so a mark left from a folder that was gone disappears
    // once an existing one is chosen.
    invalid->setVisible(!ZEifFolderExists(folder));
    // Set on any completed pick, also when the same folder is picked again.
    m_foldersChanged = true;
}

void TfrmEIF_Settings::btnSelectImportEtFolderClick()
{
    chooseFolder(edtImportEtFolder, lblImportEtFolderInvalid,
                 QStringLiteral("Select the Root Folder for") + CR + QStringLiteral("Importing Electronic files"),
                 kEifImportFolderKey);
}

void TfrmEIF_Settings::btnSelectExportEtFolderClick()
{
    chooseFolder(edtExportEtFolder, lblExportEtFolderInvalid,
                 QStringLiteral("Folder for exporting") + CR + QStringLiteral("Electronic files"), kEifExportFolderKey);
}

void TfrmEIF_Settings::btnSelectPrinterClick()
{
    // Starts from the stored printer. If the dialog is left without a choice, both the stored
    // value and the field stay as they were.
    QString printer = ZRegReadApp(kEifPrinterKey);
    if (!ZSelectPrinter(printer))
        return;
    ZRegWriteApp(kEifPrinterKey, printer);
    edtPrinter->setText(printer);
}

// Hiding the printer field and button does not clear them: the chosen printer is still there when
// the box is ticked again.
void TfrmEIF_Settings::chkAutoPrintClick()
{
    const bool ticked = chkAutoPrint->isChecked();
    edtPrinter->setVisible(ticked);
    btnSelectPrinter->setVisible(ticked);
}

// The prefix text survives while its panel is hidden, and input() still hands it over, with
// prefixFilter telling whether the box is ticked.
void TfrmEIF_Settings::chkPrefixFilterClick() { pnlPrefixFilter->setVisible(chkPrefixFilter->isChecked()); }

// The text promises rules that the import has to keep: case does not matter, and the prefix and
// leading spaces are left out when a file name is interpreted. It has to change along with them.
void TfrmEIF_Settings::hlpPrefixFilterClick()
{
    ZPopupStlHelp(QStringLiteral("FILTER FILENAMES WITH A PREFIX"),
                  {QStringLiteral("This is to accomodate more than one computer sharing the Meeting."), QString(),
                   QStringLiteral("If there are two Meetings happening simultaneously, you can set up the meetings"),
                   QStringLiteral("with the same items and sequences, and tell the Electronic Time Taker that every"),
                   QStringLiteral("item will have two events.  He must prefix the first one with \"A\" and the second"),
                   QStringLiteral("one with \"B\". Then you can have two computers importing the files, and each one"),
                   QStringLiteral("will only import the files relevent to him."), QString(),
                   QStringLiteral("The filtering is not case sensitive.  The filename can be any case."),
                   QStringLiteral("The prefix and leading spaces is excluded from filename interpretation.")});
}

// Reached only in SprintTimer mode, since rdoModeClick hides the button in the others.
void TfrmEIF_Settings::hlpSprintTimerSettingsClick()
{
    ZPopupStlHelp(QStringLiteral("SPRINT TIMER SETTINGS"),
                  {QStringLiteral("The program has been tested with the following settings:"), QString(),
                   QStringLiteral("LISTS AND EXPORTS"),
                   QStringLiteral("  Include empty results (\"dnf\") : Yes"),
                   QStringLiteral("  Time resolution                 : 1/1000"),
                   QStringLiteral("  Time format                     : h:m:s"), QString(),
                   QStringLiteral("CSV EXPORT FORMAT"),
                   QStringLiteral("  Decimal separator               : ."),
                   QStringLiteral("  Field separator                 : ,"),
                   QStringLiteral("  Enclose results in quotes       : No"),
                   QStringLiteral("  File extension                  : .txt")},
                  true);
}

void TfrmEIF_Settings::btnAcceptClick()
{
    // When the values are not acceptable the dialog stays open with everything as entered.
    // accept() only closes it with the result Accepted; the storing is done by ZEifEditSettings.
    if (ZEifSettingsAcceptable(input()))
        accept();
}

// Runs the whole screen: build, fill, show, store. It returns false when the connection is lost or
// the dialog is left without Accept, and otherwise what ZEifSaveSettings returns.
bool ZEifEditSettings()
{
    TfrmEIF_Settings form;
    form.setUp();
    // A meeting that could not be read because the database did not answer is not shown for editing: the loss was said.
    if (ZDbsConnectionLost())
        return false;
    zform::centre(form);
    // The form is a local object and lives on after exec, so input() can still read its widgets
    // once the window has closed.
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return false;
    // The store waits for the database up to the call limit when the server has gone silent.
    const TWaiterScope waiting(QStringLiteral("Storing the settings"));
    // The wait begins only after the dialog has closed, so it covers the storing and not the time
    // the user spends on the form.
    return ZEifSaveSettings(form.input(), form.foldersChanged());
}

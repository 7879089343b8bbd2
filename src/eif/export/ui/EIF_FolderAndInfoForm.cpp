// The transferred-info screen and the routines behind its buttons.
#include "eif/export/ui/EIF_FolderAndInfoForm.h"

#include "eif/EIF_FolderAndInfo.h"
#include "eif/EIF_Settings.h"
#include "eif/export/EIF_Exports.h"
#include "eif/export/ui/PubCsvFileMenu.h"
#include "eif/startsheets/QRSheetStart.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZEdtNum.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"
#include "frame/ui/ZShwFile.h"
#include "model/MeetingGlobals.h"
#include "model/RecordsMedalsPoints.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a modal dialog around the files exchanged with the electronic timing system, and holds
// the routines its buttons call. The constructor makes and connects the widgets; setUp then fills
// in whatever depends on the current meeting, so it has to run before the dialog is shown. The
// file exports share one path: a writer hands back the file's path or nothing, and only a written
// file leads to the question whether to view it. The help popups take their title and lines from
// separate functions, which can be called without opening a window. The global cm supplies the
// timing mode and the number of days.
template <typename W>
W* named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// The button belongs to the parent passed in, which deletes it; the layouts used in the
// constructor only place it. The name is the Qt object name, by which findChild or a style sheet
// can reach the button.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named<QPushButton>(parent, name);
    b->setText(caption);
    return b;
}

}  // namespace

// Puts together only what is the same for every meeting. The captions of btnSchedule and
// btnStarters are provisional, pnlMode and mmoFolder stay empty, and the FinishLynx buttons are
// not yet hidden; setUp settles all of these. The widgets are children of the dialog or of one of
// its boxes, so the plain member pointers stay valid as long as the dialog lives and must not be
// deleted by hand.
TfrmEIF_FolderAndInfo::TfrmEIF_FolderAndInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(str("frmEIF_FolderAndInfo"));
    setWindowTitle(str("Manage Transfered and Information"));
    auto* layout = new QVBoxLayout(this);

    mmoScreenTip = named<QPlainTextEdit>(this, "mmoScreenTip");
    mmoScreenTip->setPlainText(str("Manage Files that are used to Transfer Info to Electronic Timing"));
    mmoScreenTip->setReadOnly(true);
    mmoScreenTip->setFrameShape(QFrame::Box);
    mmoScreenTip->setFrameShadow(QFrame::Plain);
    // With wrapping and both scroll bars off, a line wider than the box is simply cut. A longer
    // tip therefore needs its own line breaks in the text.
    mmoScreenTip->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoScreenTip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoScreenTip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoScreenTip->setFocusPolicy(Qt::NoFocus);
    mmoScreenTip->setFont(zform::font(str("MS Sans Serif"), 8, true));
    // The line count is taken from the control, so the text has to be set before this line. A text
    // put in later would keep this height, because it is fixed.
    mmoScreenTip->setFixedHeight(ZScreenTipHeight(ZScreenTipLineCount(mmoScreenTip), 8));
    layout->addWidget(mmoScreenTip);

    pnlMode = named<QLabel>(this, "pnlMode");
    pnlMode->setAlignment(Qt::AlignCenter);
    pnlMode->setFont(zform::font(str("MS Sans Serif"), 12, true));
    layout->addWidget(pnlMode);

    lblFolder = named<QLabel>(this, "lblFolder");
    lblFolder->setText(str("Export / Saving Folder:"));
    layout->addWidget(lblFolder);
    mmoFolder = named<QPlainTextEdit>(this, "mmoFolder");
    mmoFolder->setReadOnly(true);
    mmoFolder->setFixedHeight(40);
    layout->addWidget(mmoFolder);

    auto* grpExport = named<QGroupBox>(this, "grpExport");
    grpExport->setTitle(str("Export data to be imported by the ElectronicSystem"));
    auto* exportLayout = new QHBoxLayout(grpExport);
    btnSchedule = button(grpExport, "btnSchedule", str("Schedule"));
    btnStarters = button(grpExport, "btnStarters", str("Starters"));
    exportLayout->addWidget(btnSchedule);
    exportLayout->addWidget(btnStarters);
    layout->addWidget(grpExport);

    auto* grpOther = named<QGroupBox>(this, "grpOther");
    auto* otherLayout = new QHBoxLayout(grpOther);
    btnSuggestedNames = button(grpOther, "btnSuggestedNames", str("Suggested Names for Results files  ( TXT )"));
    btnPrintStartSheets = button(grpOther, "btnPrintStartSheets", str("Print Starters Sheets for a selected day"));
    otherLayout->addWidget(btnSuggestedNames);
    otherLayout->addWidget(btnPrintStartSheets);
    layout->addWidget(grpOther);

    // A plain widget serves as a container here, so that setUp can show or hide both FinishLynx
    // buttons with one call and the layout closes the gap.
    pnlFinishLynx = named<QWidget>(this, "pnlFinishLynx");
    auto* lynxLayout = new QHBoxLayout(pnlFinishLynx);
    btnTeamsAfl = button(pnlFinishLynx, "btnTeamsAfl", str("All Teams of the Meeting  ( AFL )"));
    btnLynxPpl = button(pnlFinishLynx, "btnLynxPpl", str("All Athletes for the Meeting  ( PPL )"));
    lynxLayout->addWidget(btnTeamsAfl);
    lynxLayout->addWidget(btnLynxPpl);
    layout->addWidget(pnlFinishLynx);

    auto* buttons = new QHBoxLayout;
    btnDeleteData = button(this, "btnDeleteData", str("Delete Data"));
    btnDone = button(this, "btnDone", str("&Done"));
    buttons->addWidget(btnDeleteData);
    buttons->addStretch();
    buttons->addWidget(btnDone);
    layout->addLayout(buttons);

    const QIcon info = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    // Adds one help row, an icon button and a flat button that both open the same popup. The two
    // pointers are taken by reference, because the members passed in get their value here. The
    // outer lambda may capture everything by reference since it is called only inside the
    // constructor.
    const auto helpRow = [&](const char* imageName, const char* labelName, const QString& caption,
                             QToolButton*& image, QPushButton*& label, void (*help)()) {
        auto* row = new QHBoxLayout;
        image = named<QToolButton>(this, imageName);
        image->setIcon(info);
        image->setAutoRaise(true);
        label = button(this, labelName, caption);
        label->setFlat(true);
        // A flat button looks like a plain label, so the hand cursor is what shows that it can be
        // clicked.
        label->setCursor(Qt::PointingHandCursor);
        row->addWidget(image);
        row->addWidget(label);
        row->addStretch();
        layout->addLayout(row);
        // The function pointer is captured by value: the click comes long after the parameters of
        // this helper are gone, and a reference to them would dangle.
        connect(image, &QToolButton::clicked, this, [help] { help(); });
        connect(label, &QPushButton::clicked, this, [help] { help(); });
    };
    helpRow("imgHelpFolders", "lblHelpFolders", str("The folders that are used"), imgHelpFolders, lblHelpFolders,
            &ZEifHelpFolders);
    helpRow("imgHelpGendersAndAges", "lblHelpGendersAndAges", str("Valid Gender and Age symbols in filenames"),
            imgHelpGendersAndAges, lblHelpGendersAndAges, &ZEifHelpGendersAndAges);
    helpRow("imgHelpFileNameRules", "lblHelpFileNameRules", str("The rules for filenames"), imgHelpFileNameRules,
            lblHelpFileNameRules, &ZEifHelpFileNameRules);

    // The lambdas drop the clicked signal's bool argument and call free functions that need
    // nothing from the dialog. Passing this as the context object ends the connections together
    // with the dialog.
    connect(btnSchedule, &QPushButton::clicked, this, [] { ZEifExportScheduleFile(); });
    connect(btnStarters, &QPushButton::clicked, this, &TfrmEIF_FolderAndInfo::btnStartersClick);
    connect(btnSuggestedNames, &QPushButton::clicked, this, [] { ZEifExportSuggestedNames(); });
    connect(btnPrintStartSheets, &QPushButton::clicked, this, [] { _PrintStartingSheetsForOneDay(); });
    connect(btnTeamsAfl, &QPushButton::clicked, this, [] { ZEifWriteTeamsAfl(); });
    connect(btnLynxPpl, &QPushButton::clicked, this, [] { ZEifWriteLynxPpl(); });
    connect(btnDeleteData, &QPushButton::clicked, this, [] { ZEifDeleteLoadedData(); });
    // Done is the cancel button and still closes with OK.
    connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
}

// Reads the timing mode once and derives the caption, the file extensions and the FinishLynx panel
// from it, so these parts agree with each other. It does not watch the settings: after a change of
// mode or folder the screen is stale until setUp runs again.
void TfrmEIF_FolderAndInfo::setUp()
{
    const int mode = cm.ELEC_TIME_MODE;
    pnlMode->setText(ZEifModeCaption(mode));
    ZScreenTip(mmoScreenTip);
    const TEifModeExtensions ext = ZEifModeExtensions(mode);
    // The whole caption is rebuilt instead of appended to, so calling setUp again does not add a
    // second extension. An extension of ".sch", for example, would give "Schedule (.sch)".
    btnSchedule->setText(str("Schedule (") + ext.schedule + QLatin1Char(')'));
    btnStarters->setText(str("Starters (") + ext.starters + QLatin1Char(')'));
    pnlFinishLynx->setVisible(mode == eifFinishLynx);
    mmoFolder->setPlainText(ZEifExportFolder());
    // This must stay last. The size hint depends on the captions set above and on whether the
    // FinishLynx panel is visible, and the fixed size would otherwise cut off or pad the dialog.
    setFixedSize(sizeHint());
}

// ZPubElecStarters runs its menu modally and returns only after the menu is closed, so the create
// and free calls enclose everything done in it. Its result is not needed here: when the folder is
// refused the menu does not open, and the free call still follows. An early return added between
// the two would skip the free call.
void TfrmEIF_FolderAndInfo::btnStartersClick()
{
    ZPointsCreate();
    ZPubElecStarters(ZEifExportFolder());
    ZPointsFree();
}

// The dialog lives on the stack and exec blocks, so it is destroyed when the user closes it and
// each opening starts from the current meeting's values. Centring comes after setUp, because setUp
// decides the final size.
void ZEifManageTransferredInfo()
{
    TfrmEIF_FolderAndInfo form;
    form.setUp();
    zform::centre(form);
    ui::dialogs().exec(form);
}

// One routine serves both buttons; the flag goes to the writer and to the title alike, so the
// question and the viewer's heading name the file that was really written. Without a path it ends
// silently, with no message of its own.
void ZEifExportSchedule(bool isSchedule)
{
    const std::optional<QString> path = ZEifWriteScheduleFile(isSchedule);
    if (!path)
        return;
    const QString title = ZEifScheduleTitle(isSchedule);
    if (ZYesNo(str("The ") + title + str(" for the entire Meeting was saved to :") + CR + *path + CR + CR
               + str("Do you want to view the file")))
        ZShowFile(title, str("All Track Events") + CR + *path, *path);
}

void ZEifExportScheduleFile() { ZEifExportSchedule(true); }

void ZEifExportSuggestedNames() { ZEifExportSchedule(false); }

// The path is tested first, so the question is not asked when nothing was written, and
// dereferencing the optional is valid in both later uses. Answering No leaves the file in place
// and only skips the viewer.
void ZEifWriteTeamsAfl()
{
    const std::optional<QString> path = ZEifWriteTeamsAflFile();
    if (path
        && ZYesNo(str("The Teams for the entire Meeting was saved to :") + CR + *path + CR + CR
                  + str("Do you want to view the file")))
        ZShowFile(str("Teams"), str("Teams for the entire Meeting") + CR + *path, *path);
}

// Follows the same pattern as the teams export: no path means no question, and the viewer opens
// only on Yes.
void ZEifWriteLynxPpl()
{
    const std::optional<QString> path = ZEifWriteLynxPplFile();
    if (path
        && ZYesNo(str("The Atheletes for the entire Meeting was saved to :") + CR + *path + CR + CR
                  + str("Do you want to view the file")))
        ZShowFile(str("Athletes"), str("Athletes for the entire Meeting") + CR + *path, *path);
}

// The caller's variable is reset to 1 whatever it held, and is then both the editor's starting
// value and its result. It is meaningful only when true is returned. With a DAY_COUNT below 1 no
// entry could pass the test and only Cancel would end the loop, so callers should ask only for
// meetings that have days to choose from.
bool ZEifAskStartSheetDay(int& day)
{
    day = 1;
    for (;;) {
        if (!ZEditIntegerMsg(str("Print Startsheets for a day"), str("Select a day for which to print Starters"),
                             str("Day to print"), day, 2, false, false))
            return false;
        // An entry outside the range brings the editor back without a message. With three days, 4
        // or 0 asks again and 3 is accepted.
        if (day >= 1 && day <= cm.DAY_COUNT)
            return true;
    }
}

void _PrintStartingSheetsForOneDay()
{
    int day = 1;
    // The order of the two tests matters: the question is reached only with two or more days, and
    // a Cancel there ends the command before anything is printed. With one day the preset 1 goes
    // straight to the printing.
    if (cm.DAY_COUNT >= 2 && !ZEifAskStartSheetDay(day))
        return;
    ZPrintStartsheetsDirect_Voltrace(day);
}

// The text is composed at each call from the mode, the folders and the extension then in force, so
// it shows the real paths and must not be cached across a change of settings.
TEifHelpText ZEifHelpFoldersText()
{
    // The meeting's own timing system and the extension of its result files.
    const QString system = ZEifModeCaption(cm.ELEC_TIME_MODE);
    // Used in the example of a replaced file further down, so that the example ends in the
    // extension of the meeting's own system.
    const QString results = ZEifFileExtension(cm.ELEC_TIME_MODE, eifResults);
    return {str("FOLDERS FOR IMPORTING ") + system.toUpper() + str(" FILES"),
            {str("  There are two root-folders for electronic files:"), QString(),
             str("    1) Transfering files between Tolbek and Electronic Timing. "),
             str("       The software need two folder for Electronic Timing."),
             str("       These two folders will typically be monitored constantly."),
             str("       ") + ZEifImportFolder() + str(" : Eletronic Timing post the results"),
             str("       ") + ZEifExportFolder() + str(" : Post Schedule and Starters for Eletronic Timing."), QString(),
             str("    2) Internally, Tolbek handles ") + system + str(" files in three subfolders under a root-folder."),
             str("       ") + ZEifXferRoot() + str("."),
             str("       The letters-part is a random number to make it unique for the Meeting."),
             str("       The following are the two subfolders:"),
             str("       ") + ZEifSubFolderName(eifCopyFolder) + str(": The files are copied here and then \"Loaded\"."),
             str("       ") + ZEifSubFolderName(eifReplacedFolder)
                 + str(": \"Overwitten\" files are moved here with a counter, eg \"12.3 100M F15 (1)") + results + str("\""),
             str("       These sub-folders are created automatically.")}};
}

TEifHelpText ZEifHelpGendersAndAgesText()
{
    return {str("VALID GENDERS AND AGES IN FILENAMES"),
            {str("Genders: "), str("         Male:   Male Boys   M B"), str("         Female:  Female Girls Women   F G W"),
             str("Ages Categories: "), str("         SubYouth, Youth, Junior, Senior:  SY Y J S  ( 15, 17, 19, 25 years )")}};
}

// The text is fixed and serves as the user's description of how result file names are matched.
// When the matching rules change, these lines have to be changed by hand, as nothing here is
// derived from the matching code.
TEifHelpText ZEifHelpFileNameRulesText()
{
    return {str("RULES FOR ELECTRONIC TIME RESULT FILES"),
            {str("SHORT VERSION"),
             str("============="),
             str("For a Final, the name of the file must be the sequence number (eg \"67.txt\")."),
             QString(),
             str("For heats, you will usually indicate the heat number as part of the sequence number,"),
             str("as in <seq>-dot-<heat>.  Example: \"14.2\"."),
             str("You can also indicate the Round. Example: \"14.A2\""),
             str("If sequence numbers differs for each heat, indicating the heat is optional."),
             QString(),
             str("You can optionaly add the Item and/or the GenderAge,"),
             str("(eg   \"67 100m.txt\"   _or_   \"67 M17.txt\",   _or_   \"67 100m M17.txt\"  ."),
             QString(),
             str("You can select wether you want the Gender symbols to be \"MF\" (male/female) or \"BG\" (boys/girls)."),
             QString(),
             str("If the optionals does not match the Event in the database, the program will"),
             str("not automatically match it with an Event."),
             QString(),
             str("After that, you can also add a semi-colon followed by any text."),
             str("(eg \"67 100m; Protest on lane 3.txt\")"),
             QString(),
             str("LONG VERSION"),
             str("============"),
             str("In the description below, square brackets enclose optional sections."),
             QString(),
             str("The result files can have 3 parts divided by spaces:"),
             str("1) SeqNo[Round][Heat]   2) ItemDescription [optional]   3) GenderAge [optional]"),
             str("If the optional items are not present _and_ correct, the program will not match"),
             str("the file with the Event in Tolbek automatically: you must use the \"Assign\" button."),
             str("The three parts are NOT case sensitive."),
             QString(),
             str("The three parts must look like the following:"),
             str("1) SeqNo[Round][Heat]"),
             str("   Only the Sequence number of the Item is _ALWAYS_ required."),
             str("   If the sequence numbers of each heat is different (as defined in the setting:"),
             str("   \"Sequence number for a Round is the same\"), the heat number is optional."),
             str("   It is optional to prefix the heat-number with the round, but you cannot"),
             str("   have the round without the heat-number."),
             str("   The Round could \"H\", or \"F\" or \"A\" or \"B\" or \"C\"."),
             str("   You can replace _OR_ prefix the round with a dot \".\"."),
             str("   Examples: \"67\",  \"67F\", \"67.3\",  \"67.A3\",  \"67 H3\"."),
             str("2) ItemDescription"),
             str("   A short valid description of the Item."),
             str("   Mostly it will look like the following: 100m,  100mH,  4X100mR, 3000mSC"),
             str("   The first part is the distance or relay-distances, eg: 100 or 4X100."),
             str("   The second part is the type: eg m/mH/mR/mSC"),
             str("                           for normal/Hurdle/Relay/SteepleChase."),
             str("3) GenderAge"),
             str("   The Gender could the following: M/F/B/G/W (Male/Female/Boys/Girls/Men/Woman)"),
             str("   The age could be the age, _OR_ AgeCategories, eg:  Y/J/S (Youth/Junior/Senior)."),
             str("   Youth / Juior / Senior is translated to the ages 17, 19, 25 respectively."),
             str("   For AgeCategories you can switch the Gender and Age around, eg: JB instead of BJ"),
             QString(),
             str("Filename Examples:"),
             str("10 100m M15.txt"),
             str("11.3 100mH M14.txt"),
             str("12 4X100mR M19; Protest on lane 3.txt"),
             str("13 3000m FS; Includes Item 14-males.txt")}};
}

// The text is fetched at the click, not when the dialog is built, so the popup shows the folders
// as they are at that moment.
void ZEifHelpFolders()
{
    const TEifHelpText help = ZEifHelpFoldersText();
    ZPopupStlHelp(help.title, help.lines);
}

void ZEifHelpGendersAndAges()
{
    const TEifHelpText help = ZEifHelpGendersAndAgesText();
    ZPopupStlHelp(help.title, help.lines);
}

void ZEifHelpFileNameRules()
{
    const TEifHelpText help = ZEifHelpFileNameRulesText();
    ZPopupStlHelp(help.title, help.lines, true);
}

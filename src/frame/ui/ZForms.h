// Helpers every form uses: forced formats, the support label, screen tips, feedback buttons,
// folder and file choices and the single-instance test.
#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QWidget;

// The process's own format settings (the machine's settings are never touched). Formats are Qt
// format texts; the decimal separator lives with the number routines (ZDecimalSeparator).
struct TFormatSettings {
    QString shortDateFormat;
    QString longDateFormat;
    QString longTimeFormat;
    QString shortTimeFormat;
    QChar dateSeparator;
    QChar timeSeparator;
    QChar listSeparator;
    QChar thousandSeparator;
    QString currencyString;
};

// The process's format settings; taken from the machine's locale until ZForceLocaleFormats.
TFormatSettings& ZFormatSettings();

// Forces "yyyy/MM/dd", hours and minutes, "/", ".", ":", "," and "R" for this process and sets
// xFormatsForced; the thousands separator and the long date format keep the machine's values.
void ZForceLocaleFormats();
// True when the decimal separator is "." and the short date format "yyyy/MM/dd"; otherwise asks
// whether to go on anyway, returns false and sets stop when the user answers No.
bool ZCheckRegionalSettings(bool& stop);

void ZCopyRightCreate();
void ZCopyRightFree();
void ZScreenTipProcCreate();
void ZScreenTipProcFree();
// Gives a form's support label its text and click handler.
void ZSetCopyRightLabel(QLabel* lblCopyright);
// The support label's text; empty after error 1310 when there is no support record.
QString ZCopyRight();
// The support contact's details as the label's click shows them.
QString ZCopyRightDetails();

// Styles one read-only explanatory memo and binds its mouse-up handler. A well-designed memo has
// a frame with a plain shadow and the height 5 + 4k that fits its lines (13 pixels a line, plus 6);
// every other design is reported in an information box and mended where it can be.
void ZScreenTip(QPlainTextEdit* memo);
// The lines of the memo as it shows them (wrapped lines count once per shown line), without an
// empty last line.
int ZScreenTipLineCount(const QPlainTextEdit* memo);
// The smallest height 5 + 4k that holds the lines at the font size; -1 for a size other than 8 or 10.
int ZScreenTipHeight(int lines, int fontSize);
// For a memo or a one-line edit: its parent's name + " -> " + its name; any other control is
// reported (423123) and gives its name alone.
QString ZControlName(const QWidget* control);
// "~" + the control's name, then "~" + each parent's name up to the top.
QString ZControlPath(const QWidget* control);

// The feedback buttons' switch: off in this program, so the buttons are only hidden.
bool ZTestButtonsEnabled();
void ZSetTestButton(QAbstractButton* button);
void ZSetNotesButton(QAbstractButton* button);
// Puts a blank before every non-empty line that begins with "["; warns when it changed any.
int ZIndentBracketLines(QStringList& lines);
// Gives the control the hint "Feedback" and hides it.
void ZSetFeedbackHint(QWidget* control);
void ZSetEnabled(QWidget* control, bool enabled);
void ZDisable(QWidget* control);
void ZSetDisabled(QWidget* control);

// The name of an argument-type code 0..16; others give "not known to me" after error 3234.
void ZVTypeName(int code, QString& name);

// A folder choice: the title above the tree and the start folder, the chosen folder after Execute.
class TFolderBrowser {
public:
    // True when a folder was chosen; Folder is then the chosen path, otherwise it is unchanged.
    bool Execute();

    QString Title = QStringLiteral("Select folder");
    QString Folder;
};

// The nearest existing folder of a path (a folder ending in "/" or a file name), followed by the
// file-name part when the folder itself does not exist.
QString ZExistingFolderOf(const QString& path);
// The folder dialog, starting at the nearest existing folder of the given one (which the caller
// keeps also on cancel); true on OK, and the folder then ends with "/".
bool ZSelectFolder(const QString& title, QString& folder);

// An open or save dialog as the callers describe it before running it. The filter is the pairs
// of description and pattern separated by "|" ("JPeg (*.jpg)|*.jpg|Bitmap(*.bmp)|*.bmp").
struct TFileDialog {
    QString name;       // the dialog's and its owner's names appear in the report of a missing title
    QString ownerName;
    QString title;
    QString filter;
    QString defaultExt;
};
// Runs an open dialog from the nearest existing folder of the file name; true and the chosen name
// (its folder with folderOnly) on OK, the file name unchanged on cancel.
bool ZExecuteFileDialog(const TFileDialog& dialog, QString& fileName, bool folderOnly);
// The same for a save dialog.
bool ZExecFileDialog(const TFileDialog& dialog, QString& fileName, bool folderOnly);
bool ZOpenFileDialog(const QString& title, const QString& filter, QString& fileName);
// An open dialog for an existing file; true and the chosen name on OK.
bool ZOpenFile(const QString& title, const QString& filter, QString& fileName);
// The "|" filter as the dialog seam takes it ("JPeg (*.jpg);;Text (*.txt *.csv)"); patterns that the
// description shows already in brackets are shown once.
QString ZQtFileFilter(const QString& filter);

// True when a window of the class (case ignored) is open, here or in another instance.
bool ZWindowClassExists(const QString& className);
// True when the caller must not go on because a window of the class is already open; with ask the
// user may choose to go on. A caller that goes on holds the class for the rest of the run.
bool ZAlreadyRunning(const QString& className, bool ask);

class QFont;
class QLineEdit;
class QPushButton;

// Small building blocks of the frame's own forms.
namespace zform {
QFont font(const QString& family, int pointSize, bool bold, bool italic = false);
// A push button with its object name and caption at the given place.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                        int height = 25);
// The support label as the forms carry it before ZSetCopyRightLabel: "lblCopyright" in
// Times New Roman 9, bold and italic.
QLabel* makeCopyRightLabel(QWidget* parent, int top, int left = 8);
// Moves the form, at the size it opens with, to the centre of the screen's available area, its frame and title
// bar included; a form bigger than the area keeps its top left corner in view.
void centre(QWidget& form);
// The height of the screen (768 when there is none).
int screenHeight();
// The edit's character case: 0 as typed, 1 upper case, 2 lower case (its text is converted at once).
void setCharCase(QLineEdit* edit, int charCase);
}  // namespace zform

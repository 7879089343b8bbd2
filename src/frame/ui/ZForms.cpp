// Helpers every form uses: forced formats, the support label, screen tips, machine switches,
// folder and file choices and the single-instance test.
#include "frame/ui/ZForms.h"

#include "frame/ZAppGlobals.h"
#include "frame/ZGeneral.h"
#include "frame/ZSysFile.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "frame/ui/ZEdtMemo.h"
#include "frame/ui/ZEdtMemoRtf.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/RangeError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QValidator>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Owns the mouse-up handler of every screen-tip memo.
class TScreenTipProc : public QObject {
public:
    // A released mouse button over a screen-tip memo. The memo is read-only, so the request to
    // clear its selection changes nothing; the user's clipboard is left alone.
    void MemoMouseUp(QPlainTextEdit* /*memo*/) {}

protected:
    // The filter sits on the memo's viewport, which receives the mouse events, so the memo is the
    // parent of the watched object. Returning false lets the event go on to the viewport.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto* memo = qobject_cast<QPlainTextEdit*>(watched->parent()))
                MemoMouseUp(memo);
        return false;
    }
};

// Owns the click handler of every support label.
class TCopyrightProc : public QObject {
public:
    // The details are put together at the click, so they show the support data of that moment.
    void LabelClick() { ZInfo(ZCopyRightDetails()); }

protected:
    // Accepts the release of any mouse button, and only on a QLabel. The event is passed on, so
    // the label still handles it itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched))
            LabelClick();
        return false;
    }
};

// Own the click handlers of the feedback buttons (made only while the feature is on).
class TTestBtnsProc : public QObject {
public:
    void TestBtnClick(QAbstractButton* button);
};
// Both button holders serve as the context object of their connections, so destroying a holder
// also ends the clicks that lead to it.
class TNotesBtnsProc : public QObject {
public:
    void NotesBtnClick(QAbstractButton* button);
};

// The slots are function-local statics, made on first use. A null pointer means that no holder
// exists, which is what the create and free functions test.
std::unique_ptr<TScreenTipProc>& screenTipSlot()
{
    static std::unique_ptr<TScreenTipProc> slot;
    return slot;
}

std::unique_ptr<TCopyrightProc>& copyrightSlot()
{
    static std::unique_ptr<TCopyrightProc> slot;
    return slot;
}

// Filled by ZSetTestButton when it first needs a holder.
std::unique_ptr<TTestBtnsProc>& testBtnsSlot()
{
    static std::unique_ptr<TTestBtnsProc> slot;
    return slot;
}

std::unique_ptr<TNotesBtnsProc>& notesBtnsSlot()
{
    static std::unique_ptr<TNotesBtnsProc> slot;
    return slot;
}

// Takes the patterns, the currency and the grouping sign from the system locale, while the date,
// time and list separators are fixed.
TFormatSettings machineFormats()
{
    const QLocale system = QLocale::system();
    TFormatSettings f;
    f.shortDateFormat = system.dateFormat(QLocale::ShortFormat);
    f.longDateFormat = system.dateFormat(QLocale::LongFormat);
    f.longTimeFormat = system.timeFormat(QLocale::LongFormat);
    f.shortTimeFormat = system.timeFormat(QLocale::ShortFormat);
    f.dateSeparator = QLatin1Char('/');
    f.timeSeparator = QLatin1Char(':');
    f.listSeparator = QLatin1Char(',');
    // The locale gives a string that may be empty, and the field holds one character: the first is
    // taken, or a comma when there is none.
    f.thousandSeparator = system.groupSeparator().isEmpty() ? QLatin1Char(',') : system.groupSeparator().at(0);
    f.currencyString = system.currencySymbol();
    return f;
}

// Single-line edits count as memos here too, so ZControlName names them in the same way.
bool isMemo(const QWidget* control)
{
    return qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control)
        || qobject_cast<const QLineEdit*>(control);
}

QString parentName(const QWidget* control)
{
    return control && control->parentWidget() ? control->parentWidget()->objectName() : QString();
}

// Puts the grandparent's name in front when the memo's parent is not itself a form: a memo mmoTip
// on pnlTop in frmMain is reported as "frmMain  pnlTop -> mmoTip: ...".
void ZScreenTipReport(const QPlainTextEdit* memo, const QString& text)
{
    QString shown = text;
    const QWidget* parent = memo->parentWidget();
    if (parent && !parent->objectName().startsWith(QStringLiteral("frm")))
        shown = parentName(parent) + QStringLiteral("  ") + shown;
    ZForceDirectories(ZUserTempFolder() + QStringLiteral("_ScreenTips/"));
    ZInfo(shown);
}

// Together with namePartOf this splits a path after its last "/": "/a/b.txt" gives "/a/" and
// "b.txt". Without a slash the folder is empty and the name is the whole text.
QString folderPartOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

// Without a slash lastIndexOf gives -1, so the name starts at 0 and is the whole path.
QString namePartOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

bool folderExists(const QString& folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); }

// The shared body of the open and save dialogs. fileName supplies the starting folder and name,
// and is changed only when the user chooses something.
bool runFileDialog(ui::FileRequest::Mode mode, const TFileDialog& dialog, QString& fileName, bool folderOnly)
{
    // A missing title is only reported; the dialog opens all the same.
    if (dialog.title.isEmpty())
        ZError(6741, QStringLiteral("No title ") + CR + dialog.ownerName + QLatin1Char('.') + dialog.name + CR + CR
                         + QStringLiteral("This will not affect the running of the program at all"));
    ui::FileRequest request;
    request.mode = mode;
    request.caption = dialog.title;
    // Only the folder part is passed on, so a path whose last folders are gone still opens at the
    // nearest one that exists.
    request.folder = ZExistingFolderOf(folderPartOf(fileName));
    request.filter = ZQtFileFilter(dialog.filter);
    request.defaultSuffix = dialog.defaultExt;
    QString name = namePartOf(fileName);
    if (folderOnly && ZIsEmpty(name))
        name = QStringLiteral("SomeFile.ext");
    // Line breaks are taken out of the name before it reaches the dialog, after the user has been
    // told.
    if (name.contains(CR) || name.contains(QLatin1Char('\n'))) {
        ZError(19112, QStringLiteral("The filename contains #13 or #10 chars.  It will") + CR
                          + QStringLiteral("now be removed in order to continue the program"));
        name.remove(CR);
        name.remove(QLatin1Char('\n'));
    }
    request.fileName = name;
    const QString chosen = ui::dialogs().chooseFile(request);
    // An empty answer means that the user cancelled.
    if (chosen.isEmpty())
        return false;
    fileName = folderOnly ? folderPartOf(chosen) : chosen;
    return true;
}

// The window classes this process holds: a caller that passed ZAlreadyRunning keeps its class.
std::map<QString, std::unique_ptr<QLockFile>>& heldClasses()
{
    // Keyed by the lower-case class name. A QLockFile unlocks when it is destroyed, so a class is
    // held as long as its entry is in this map.
    static std::map<QString, std::unique_ptr<QLockFile>> held;
    return held;
}

// Only builds the lock object; the caller takes the lock. The lower-case name makes spellings that
// differ in case share one lock file.
std::unique_ptr<QLockFile> classLock(const QString& className)
{
    auto lock = std::make_unique<QLockFile>(platform::runtimeFolder() + QStringLiteral("tolbek-window-")
                                            + className.toLower() + QStringLiteral(".lock"));
    // An instance keeps its class as long as it runs; only a dead holder's lock is stale.
    lock->setStaleLockTime(0);
    return lock;
}

}  // namespace

// Formats ------------------------------------------------------------------------------------

TFormatSettings& ZFormatSettings()
{
    // Read from the machine at the first call and then shared: callers get a reference, so a
    // change by one is seen by the others.
    static TFormatSettings settings = machineFormats();
    return settings;
}

void ZForceLocaleFormats()
{
    // The C locale reads and writes numbers with "."; dates and times use the forms below.
    QLocale::setDefault(QLocale::c());
    // Overwrites the shared settings in place. The long date pattern and the thousands separator
    // keep the values they had.
    TFormatSettings& f = ZFormatSettings();
    f.shortDateFormat = QStringLiteral("yyyy/MM/dd");
    f.longTimeFormat = QStringLiteral("hh:mm");  // hours and minutes, no seconds
    f.shortTimeFormat = QStringLiteral("hh:mm");
    f.dateSeparator = QLatin1Char('/');
    f.timeSeparator = QLatin1Char(':');
    f.listSeparator = QLatin1Char(',');
    f.currencyString = QStringLiteral("R");
    // The decimal separator is kept outside TFormatSettings and so has to be set separately.
    ZSetDecimalSeparator(QLatin1Char('.'));
    ZSetFormatsForced(true);
}

// True means that the settings are fine and nothing was asked. On false the user has seen the
// problems, and stop tells whether they chose not to go on.
bool ZCheckRegionalSettings(bool& stop)
{
    const QChar decimal = ZDecimalSeparator();
    // This is the shared setting, not a fresh look at the system, so once ZForceLocaleFormats has
    // run the date passes.
    const QString shortDate = ZFormatSettings().shortDateFormat;
    const bool wrongDecimal = decimal != QLatin1Char('.');
    const bool wrongDate = shortDate != QStringLiteral("yyyy/MM/dd");
    // Set before the early return, so the caller may read it whatever the result.
    stop = false;
    if (!wrongDecimal && !wrongDate)
        return true;
    QString problems;
    QString fixes;
    if (wrongDecimal) {
        problems += QString(2, CR) + QStringLiteral("The \"Decimal Symbol\" should be  \".\" , not  \"") + decimal
            + QStringLiteral("\" .") + CR + QStringLiteral("This could give problems with the Release under Registration,")
            + CR + QStringLiteral("and entering Performances under During.");
        fixes += CR + QStringLiteral("Under \"Numbers\", set the \"Decimal symbol\" to  \".\" .");
    }
    if (wrongDate) {
        problems += QString(2, CR) + QStringLiteral("The \"Short Date Format\" should be  \"yyyy/MM/dd\"  , not  \"") + shortDate
            + QStringLiteral("\" .") + CR + QStringLiteral("It may cause problems with the Meeting Date or Athlete Dates.");
        fixes += CR + QStringLiteral("Under \"Date\" -> \"Date formats\", set the \"Shortdate\" to  \"yyyy/MM/dd\" .");
    }
    const QString question = QStringLiteral("The regional settings of this computer are incompatible with \"Tolbek\":")
        + problems + CR + CR + QStringLiteral("To fix the problem, do the following:") + CR
        + QStringLiteral("Open the desktop's \"Region & Language\" settings (or set LC_NUMERIC and LC_TIME).")
        + fixes + CR + CR + QStringLiteral("Do you want to continue anyway");
    stop = !ZYesNo(question);
    return false;
}

// Holders -------------------------------------------------------------------------------------

void ZCopyRightCreate()
{
    // A second call is reported and keeps the present holder, as labels may already have it
    // installed as their filter.
    if (copyrightSlot()) {
        ZError(348767, QStringLiteral("Copyright Proc already created"));
        return;
    }
    // Reported only, and the holder is still made: the support data is read later, when a label is
    // set or clicked.
    if (!xAppGlobals())
        ZError(206603, QStringLiteral("Since you are creating ZCopyRight, you might as well create") + CR
                           + QStringLiteral("xAppGlobals first, since ZCopyRights require ZAppGlobals."));
    copyrightSlot() = std::make_unique<TCopyrightProc>();
}

// Qt drops an event filter when its object is destroyed, so labels that used the holder keep their
// text but no longer react to clicks.
void ZCopyRightFree()
{
    if (!copyrightSlot()) {
        ZError(55999, QStringLiteral("Copyright Proc already freed"));
        return;
    }
    copyrightSlot().reset();
}

// Has to run before ZScreenTip, which reports a missing holder but does not make one.
void ZScreenTipProcCreate()
{
    if (screenTipSlot()) {
        ZError(848676, QStringLiteral("ScreenTip Proc already created"));
        return;
    }
    screenTipSlot() = std::make_unique<TScreenTipProc>();
}

// Memos set up earlier keep their look and lose only the mouse handler.
void ZScreenTipProcFree()
{
    if (!screenTipSlot()) {
        ZError(955999, QStringLiteral("ScreenTip Proc already freed"));
        return;
    }
    screenTipSlot().reset();
}

// Support label -------------------------------------------------------------------------------

void ZSetCopyRightLabel(QLabel* lblCopyright)
{
    if (!lblCopyright)
        return;
    // On a development machine the label's design is checked, and each difference is reported
    // without being corrected. A label from zform::makeCopyRightLabel meets all five tests. A
    // second call for the same label reports its text, because the first call has replaced it.
    if (ZIsDevelopPc()) {
        const QString owner = parentName(lblCopyright);
        const QFont font = lblCopyright->font();
        if (!lblCopyright->text().left(12).startsWith(QStringLiteral("lblCopyright"), Qt::CaseInsensitive))
            ZError(1142, owner + QStringLiteral(".lblCopyright already has text:") + CR + lblCopyright->text());
        if (!font.italic())
            ZError(1143, owner + QStringLiteral(".lblCopyright not italic"));
        if (!font.bold())
            ZError(1144, owner + QStringLiteral(".lblCopyright not bold"));
        if (font.pointSize() != 9)
            ZError(1145, owner + QStringLiteral(".lblCopyright.Size not 9"));
        if (font.family() != QStringLiteral("Times New Roman"))
            ZError(1146, owner + QStringLiteral(".lblCopyright.Name not \"Times New Roman\""));
    }
    // A missing holder is reported and then made, so the label still answers clicks.
    if (!copyrightSlot()) {
        ZError(55992, QStringLiteral("Call \"ZCopyRightCreate\" and \"ZCopyRightFree\" in ") + CR
                          + QStringLiteral("ZCopyrights before you get here.") + CR + CR
                          + QStringLiteral("This error will not disrupt the running of the program: please continue."));
        copyrightSlot() = std::make_unique<TCopyrightProc>();
    }
    lblCopyright->setText(ZCopyRight());
    // Installing the same filter again does not make it run twice. The label does not own the
    // filter, which belongs to the slot.
    lblCopyright->installEventFilter(copyrightSlot().get());
}

// Without the support data this reports the problem and returns an empty text, which leaves the
// label blank.
QString ZCopyRight()
{
    const TSupport* support = xSupport();
    if (!support) {
        ZError(1310, QStringLiteral("xSupport is needed by ZCopyRight() for the support name.") + CR
                         + QStringLiteral("xSupport is a part of xAppGlobals.") + CR
                         + QStringLiteral("Create xAppGlobals before you call ZCopyRight()."));
        return {};
    }
    return QStringLiteral("Support: ") + ZDoubleAmpersand(support->contactName) + QStringLiteral(" [...]");
}

QString ZCopyRightDetails()
{
    const TSupport* support = xSupport();
    // Silent here, unlike ZCopyRight, which reports the missing data.
    if (!support)
        return {};
    return QStringLiteral("Support by ") + ZDoubleAmpersand(support->companyShortName) + CR + CR
        + QStringLiteral("Voice: ") + support->phone + CR + QStringLiteral("Voice: ") + support->phone2 + CR
        + QStringLiteral("E-mail: ") + support->email + CR + QStringLiteral("Web site: ") + support->web;
}

// Screen tips ---------------------------------------------------------------------------------

namespace {

// One entry per line as the memo shows it (wrapped lines once per shown line), telling whether
// the line is empty; the empty line after a final line break is not shown as a line.
std::vector<bool> shownLines(const QPlainTextEdit* memo)
{
    // Counts by laying out each paragraph again with the memo's font, width and wrap mode, so the
    // result does not depend on the memo having been shown.
    const QFontMetricsF metrics(memo->font());
    const bool wraps = memo->lineWrapMode() != QPlainTextEdit::NoWrap;
    const qreal margin = memo->document()->documentMargin();
    // The viewport follows the memo's size only once it is shown, so the width comes from the frame.
    int shownWidth = memo->contentsRect().width();
    // Only a scroll bar that is always on takes its width off; one shown as needed is not allowed
    // for.
    if (memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        shownWidth -= memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo);
    // The document margin stands on both sides. The lower bound keeps the width positive for a
    // very narrow memo.
    const qreal width = std::max<qreal>(1.0, shownWidth - 2 * margin);
    // Starts from the document's own option, so its other settings also apply to the measurement.
    QTextOption option = memo->document()->defaultTextOption();
    option.setWrapMode(wraps ? memo->wordWrapMode() : QTextOption::NoWrap);
    std::vector<bool> emptyLines;  // one entry per shown line: whether it is empty
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // An empty paragraph takes one line of its own and needs no layout.
        if (text.isEmpty()) {
            emptyLines.push_back(true);
            continue;
        }
        QTextLayout layout(text, memo->font());
        layout.setTextOption(option);
        layout.beginLayout();
        // A short paragraph, an empty one and one that wraps into two lines give false, true,
        // false, false: four shown lines.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Must be set before the next createLine, because the width decides where this line
            // ends and the next begins.
            line.setLineWidth(width);
            emptyLines.push_back(false);
        }
        layout.endLayout();
    }
    // A text that ends with a line break shows an empty last line that is not counted.
    if (!emptyLines.empty() && emptyLines.back())
        emptyLines.pop_back();
    // An empty memo has one empty paragraph, which is dropped, so the list is empty. A text ending
    // in two line breaks loses only the last empty line and still ends with an empty one.
    return emptyLines;
}

}  // namespace

int ZScreenTipLineCount(const QPlainTextEdit* memo) { return static_cast<int>(shownLines(memo).size()); }

// Rounds the needed height up to the series 5, 9, 13 and so on. Two lines at size 8 need 2 * 13 +
// 6 = 32 and get 33; three need 45 and get exactly 45. Sizes other than 8 and 10 give -1, which
// the caller must test before using the result.
int ZScreenTipHeight(int lines, int fontSize)
{
    int lineHeight = 0;
    if (fontSize == 8)
        lineHeight = 13;
    else if (fontSize == 10)
        lineHeight = 16;
    else
        return -1;
    const int target = lines * lineHeight + 6;
    int height = 5;
    while (height < target)
        height += 4;
    return height;
}

// Gives a memo the common look of a screen tip and reports where its design differs. The
// differences are reported one by one and do not stop the work; only a null memo or an unhandled
// font size ends it early.
void ZScreenTip(QPlainTextEdit* memo)
{
    if (!memo)
        return;
    const QString prefix = ZControlName(memo) + QStringLiteral(": ");
    // Without a holder only the mouse handler is missing; the rest of the setup goes on.
    if (!screenTipSlot())
        ZError(474727, QStringLiteral("ScreenTip not created"));
    else
        memo->viewport()->installEventFilter(screenTipSlot().get());

    const std::vector<bool> shown = shownLines(memo);
    const int lines = static_cast<int>(shown.size());
    // The empty case has to be tested first, as back() may not be called on an empty vector.
    if (lines == 0)
        ZScreenTipReport(memo, prefix + QStringLiteral("The ScreenTip line is empty"));
    else if (shown.back())
        ZScreenTipReport(memo, prefix + QStringLiteral("Last line empty"));

    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, QColor(166, 202, 240));
    palette.setColor(QPalette::Text, QColor(0, 0, 232));
    memo->setPalette(palette);
    // Changes a copy of the option and sets it back, so the document's other text settings survive
    // the centring.
    QTextOption option = memo->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    memo->document()->setDefaultTextOption(option);

    // The two frame tests only report; the frame is left as it was designed.
    if (memo->frameShape() == QFrame::NoFrame)
        ZScreenTipReport(memo, prefix + QStringLiteral("Borderstyle not Single"));
    if (memo->frameShadow() != QFrame::Plain)
        ZScreenTipReport(memo, prefix + QStringLiteral("3D not false"));

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    font.setBold(true);
    memo->setFont(font);

    // Reported and corrected, since a tip must not be typed into.
    if (!memo->isReadOnly()) {
        ZScreenTipReport(memo, prefix + QStringLiteral("NOT ReadOnly"));
        memo->setReadOnly(true);
    }

    // Read back from the memo rather than assumed, so the height follows the size the widget
    // really reports.
    const int size = memo->font().pointSize();
    const int snapped = ZScreenTipHeight(lines, size);
    if (snapped < 0) {
        ZInfo(QStringLiteral("Font.Size ") + QString::number(size) + QStringLiteral(" not handled."));
        return;
    }
    // The report comes before the change, so it shows the old height. Once fixed, the height no
    // longer differs for the same number of lines.
    if (memo->height() != snapped) {
        ZScreenTipReport(memo, prefix + QStringLiteral("  Snap=") + QString::number(snapped)
                                   + QStringLiteral("  >>  Actual:=") + QString::number(memo->height()));
        memo->setFixedHeight(snapped);
    }
}

// Memos and edits are named with their parent, as "frmMain -> mmoTip". Any other control is
// reported and gets just its own name; null gives an empty text.
QString ZControlName(const QWidget* control)
{
    if (!control)
        return {};
    if (isMemo(control))
        return parentName(control) + QStringLiteral(" -> ") + control->objectName();
    ZError(423123, control->objectName() + QStringLiteral(": New type of component"));
    return control->objectName();
}

// Goes from the control outwards to its window: btnTest on pnlTop in frmMain gives
// "~btnTest~pnlTop~frmMain". The feedback code uses this as section header and file name, so
// renaming a widget cuts it off from its stored notes.
QString ZControlPath(const QWidget* control)
{
    QString path;
    for (const QWidget* w = control; w; w = w->parentWidget())
        path += QLatin1Char('~') + w->objectName();
    return path;
}

// Feedback buttons ----------------------------------------------------------------------------

bool ZTestButtonsEnabled() { return false; }

namespace {

QString feedbackFolder() { return ZAppFolder() + QStringLiteral("VantriceFeedback/"); }

// Shared by both kinds of button. It is built at program start from literals alone, so it depends
// on no other global being ready.
const QString kHolderHint = QStringLiteral("Call \"ZTestButtonsProcCreate\" and \"ZNotesButtonsProcCreate\"")
    + QLatin1Char('\r') + QStringLiteral("in ZGeneral before you get here.") + QLatin1Char('\r') + QLatin1Char('\r')
    + QStringLiteral("This error will not disrupt the running of the program: please continue.");

}  // namespace

// Each button has its own section in one common file, headed by its path in brackets. The section
// is read, edited as one text, split again and written back.
void TTestBtnsProc::TestBtnClick(QAbstractButton* button)
{
    const QString path = ZControlPath(button);
    const QString file = feedbackFolder() + QStringLiteral("VantriceFeedback.txt");
    const QString header = QLatin1Char('[') + path + QLatin1Char(']');
    QStringList lines;
    ZReadSection(file, header, lines);
    QString text = lines.join(QStringLiteral("\r\n"));
    // Cancelling returns before anything is written, so the stored section stays as it is.
    if (!ZEditMemo(path, text))
        return;
    // Splits at the same line break that joined the lines above; the two have to stay alike.
    lines = text.split(QStringLiteral("\r\n"));
    // Has to happen before writing: a line that begins with "[" would look like the header of
    // another section.
    ZIndentBracketLines(lines);
    ZWriteSection(file, header, lines);
}

void TNotesBtnsProc::NotesBtnClick(QAbstractButton* button)
{
    // The folder has to be there before the editor saves into it. Each button has a note file of
    // its own, named after its path.
    ZForceDirectories(feedbackFolder());
    ZEditMemoRtf(feedbackFolder(), ZControlPath(button) + QStringLiteral(".rtf"));
}

void ZSetTestButton(QAbstractButton* button)
{
    if (!button)
        return;
    // Hidden before the feature test, so while ZTestButtonsEnabled is false the button is out of
    // sight and has no handler.
    button->hide();
    if (!ZTestButtonsEnabled())
        return;
    if (!testBtnsSlot()) {
        ZError(55993, kHolderHint);
        testBtnsSlot() = std::make_unique<TTestBtnsProc>();
    }
    TTestBtnsProc* holder = testBtnsSlot().get();
    // The holder is the context and the button the sender, so the connection ends when either is
    // destroyed and the captured pointers are not used after that. A second call for the same
    // button would connect it twice.
    QObject::connect(button, &QAbstractButton::clicked, holder, [holder, button] { holder->TestBtnClick(button); });
}

// Works like ZSetTestButton, but with its own holder and error number, and a click opens the
// rich-text note.
void ZSetNotesButton(QAbstractButton* button)
{
    if (!button)
        return;
    button->hide();
    if (!ZTestButtonsEnabled())
        return;
    if (!notesBtnsSlot()) {
        ZError(55893, kHolderHint);
        notesBtnsSlot() = std::make_unique<TNotesBtnsProc>();
    }
    TNotesBtnsProc* holder = notesBtnsSlot().get();
    QObject::connect(button, &QAbstractButton::clicked, holder, [holder, button] { holder->NotesBtnClick(button); });
}

// Changes the list in place and returns how many lines were indented. An indented line starts with
// a blank, so a second run leaves it alone.
int ZIndentBracketLines(QStringList& lines)
{
    int count = 0;
    for (QString& line : lines)
        if (line.startsWith(QLatin1Char('['))) {
            line.prepend(QLatin1Char(' '));
            ++count;
        }
    // One warning for the whole text, after all lines have been dealt with.
    if (count > 0)
        ZWarning(QStringLiteral("There were ") + QString::number(count) + QStringLiteral(" lines starting with \"[\".")
                 + CR + QStringLiteral("Spaces was inserted before them."));
    return count;
}

void ZSetFeedbackHint(QWidget* control)
{
    if (!control)
        return;
    control->setToolTip(QStringLiteral("Feedback"));
    control->hide();
}

// Accepts null, and ZDisable and ZSetDisabled rely on that.
void ZSetEnabled(QWidget* control, bool enabled)
{
    if (control)
        control->setEnabled(enabled);
}

void ZDisable(QWidget* control) { ZSetEnabled(control, false); }
void ZSetDisabled(QWidget* control) { ZSetEnabled(control, false); }

void ZVTypeName(int code, QString& name)
{
    // Must stay ahead of the lookup: below, only the upper end is tested, so a negative code has
    // to be stopped here.
    platform::checkRange(code, 0, 255, "code");
    // The position in the table is the code, so 0 is vtInteger and 13 is vtVariant. The order may
    // not change, and the 16 below is the last index.
    static const char* const names[] = {"vtInteger",  "vtBoolean",    "vtChar",       "vtExtended", "vtString",
                                        "vtPointer",  "vtPChar",      "vtObject",     "vtClass",    "vtWideChar",
                                        "vtPWideChar", "vtAnsiString", "vtCurrency",  "vtVariant",  "vtInterface",
                                        "vtWideString", "vtInt64"};
    if (code <= 16) {
        name = QString::fromLatin1(names[code]);
        return;
    }
    ZError(3234, QStringLiteral("I dont know what VType ") + QString::number(code) + QStringLiteral(" is"));
    // Codes from 17 to 255 are reported and still give a text, so name is set for these too.
    name = QStringLiteral("not known to me");
}

// Folder and file dialogs ---------------------------------------------------------------------

bool TFolderBrowser::Execute()
{
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Folder;
    request.caption = Title;
    // Folder is both input and output: it is where the dialog starts and, after a choice, what was
    // chosen. Cancelling leaves it alone.
    request.folder = Folder;
    const QString chosen = ui::dialogs().chooseFile(request);
    if (chosen.isEmpty())
        return false;
    Folder = chosen;
    return true;
}

QString ZExistingFolderOf(const QString& path)
{
    const QString folder = folderPartOf(path);
    if (folderExists(folder))
        return folder;
    // Nothing to shorten: a path without a folder part, or a bare drive such as "C:/". The size is
    // tested before at(1), which needs at least two characters.
    if (folder.isEmpty() || (folder.size() < 4 && folder.size() >= 2 && folder.at(1) == QLatin1Char(':')))
        return path;
    // Builds the path up from its root and stops at the first folder that is missing. If only
    // "/data/" exists, "/data/2020/run/" passes "/" and "/data/", fails at "/data/2020/" and gives
    // "/data/".
    const QStringList elements = folder.split(QLatin1Char('/'));
    QString built;
    // The last element is the empty text after the folder's final "/".
    for (qsizetype i = 0; i + 1 < elements.size(); ++i) {
        const QString candidate = built + elements.at(i) + QLatin1Char('/');
        if (!folderExists(candidate))
            break;
        built = candidate;
    }
    return built + namePartOf(path);
}

bool ZSelectFolder(const QString& title, QString& folder)
{
    TFolderBrowser browser;
    browser.Title = title;
    // Done before the dialog opens, so folder may be changed to an existing one even when the user
    // cancels.
    folder = ZExistingFolderOf(folder);
    browser.Folder = folder;
    const bool chosen = browser.Execute();
    if (chosen) {
        folder = browser.Folder;
        // folderPartOf takes what follows the last "/" as a file name, so a folder must end with
        // one.
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
    }
    return chosen;
}

// Turns a filter of description and pattern pairs split by "|" into Qt's form. "All|*.*" becomes
// "All (*.*)", and "Text (*.txt;*.log)|*.txt;*.log" becomes "Text (*.txt *.log)". A last
// description without patterns is dropped, and an empty filter stays empty.
QString ZQtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that ends with its own patterns in brackets shows them once.
        QString description = parts.at(i);
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')'))) {
            // Takes the text between the brackets: "Text (*.txt)" has 12 characters with the
            // bracket at 5, so 5 characters are read from position 6.
            QString shown = description.mid(open + 1, description.size() - open - 2);
            shown.replace(QLatin1Char(';'), QLatin1Char(' '));
            // Compared with the blanks evened out, so "*.txt; *.log" still matches "*.txt;*.log".
            if (shown.simplified() == patterns.simplified())
                description = description.left(open).trimmed();
        }
        pairs << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return pairs.join(QStringLiteral(";;"));
}

// Opens the dialog for an existing file; the similarly named ZExecFileDialog below opens the one
// for saving.
bool ZExecuteFileDialog(const TFileDialog& dialog, QString& fileName, bool folderOnly)
{
    return runFileDialog(ui::FileRequest::Mode::Open, dialog, fileName, folderOnly);
}

bool ZExecFileDialog(const TFileDialog& dialog, QString& fileName, bool folderOnly)
{
    return runFileDialog(ui::FileRequest::Mode::Save, dialog, fileName, folderOnly);
}

bool ZOpenFileDialog(const QString& title, const QString& filter, QString& fileName)
{
    TFileDialog dialog;
    // The two names identify this dialog in the report that runFileDialog makes about an empty
    // title.
    dialog.name = QStringLiteral("OpenDialog");
    dialog.ownerName = QStringLiteral("Application");
    dialog.title = title;
    dialog.filter = filter;
    // Works on a copy, so the caller's fileName keeps its old folder when the user cancels.
    QString name = ZExistingFolderOf(folderPartOf(fileName)) + namePartOf(fileName);
    if (!ZExecuteFileDialog(dialog, name, false))
        return false;
    fileName = name;
    return true;
}

bool ZOpenFile(const QString& title, const QString& filter, QString& fileName)
{
    // The seam's open dialog always asks for an existing file in an existing folder.
    return ZOpenFileDialog(title, filter, fileName);
}

// Other instances -----------------------------------------------------------------------------

bool ZWindowClassExists(const QString& className)
{
    // A class held by this process counts as existing and is answered without touching the lock
    // file.
    if (heldClasses().count(className.toLower()))
        return true;
    auto lock = classLock(className);
    // Zero means no waiting. This is only a test, so a lock that was obtained is given back at
    // once.
    if (!lock->tryLock(0))
        return true;
    lock->unlock();
    return false;
}

// True tells the caller to stop. When the class is free it is claimed for this process and the
// result is false. When it is taken, the user is either asked or only warned.
bool ZAlreadyRunning(const QString& className, bool ask)
{
    if (!ZWindowClassExists(className)) {
        auto lock = classLock(className);
        // Moving the lock into the map keeps it alive after this function returns; as a local it
        // would be released at the end of the block.
        if (lock->tryLock(0))
            heldClasses()[className.toLower()] = std::move(lock);
        return false;
    }
    if (ask)
        return !ZYesNo(QStringLiteral("The program is already running.") + CR + QStringLiteral("Continue anyway"));
    ZWarning(QStringLiteral("The application is already running"));
    return true;
}

// Form building blocks --------------------------------------------------------------------------

namespace zform {

QFont font(const QString& family, int pointSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPointSize(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                        int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(left, top, width, height);
    // Buttons in a QDialog otherwise become the default when focused and would take the Enter key
    // from the one chosen with setDefault.
    button->setAutoDefault(false);
    return button;
}

// The text and font are those that ZSetCopyRightLabel checks for on a development machine, so a
// change here has to be made there too. The text only stands in until that function sets the real
// one.
QLabel* makeCopyRightLabel(QWidget* parent, int top, int left)
{
    auto* label = new QLabel(QStringLiteral("lblCopyright"), parent);
    label->setObjectName(QStringLiteral("lblCopyright"));
    label->setFont(font(QStringLiteral("Times New Roman"), 9, true, true));
    label->move(left, top);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

namespace {

// The window manager's frame around a window, as it frames the windows open already; a title bar and thin
// edges while none is open.
QMargins windowFrame(const QWidget& form)
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // Skips the form itself and windows not on screen, whose frame is not known yet.
        if (window == &form || !window->isVisible() || !window->windowHandle())
            continue;
        // The frame is the difference between the two rectangles: contents at (104, 130) in a
        // frame at (100, 100) give 4 on the left and 30 on top.
        const QRect inner = window->geometry();
        const QRect outer = window->frameGeometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        // A window without a title bar, such as a popup, says nothing about how a dialog is
        // framed, so the search goes on.
        if (frame.top() > 0)
            return frame;
    }
    return QMargins(4, 30, 4, 4);
}

}  // namespace

void centre(QWidget& form)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The size the form opens with, as showing it would give it: before it is shown its size is a default.
    if (QLayout* layout = form.layout())
        layout->activate();
    // A form that was given a size, as the dialogs with setFixedSize are, keeps it; only the
    // others are fitted to their contents.
    if (!form.testAttribute(Qt::WA_Resized))
        form.adjustSize();
    // The position is the frame's: the whole window, title bar included, is centred in the area left free by
    // the desktop's panels; one bigger than that keeps its title bar in view.
    const QRect area = screen->availableGeometry();
    // With the default margins a form of 300 by 140 counts as 308 by 174; in a free area of 1920
    // by 1040 starting at 0 it goes to 806, 433.
    const QSize whole = form.size().grownBy(windowFrame(form));
    form.move(std::max(area.left(), area.left() + (area.width() - whole.width()) / 2),
              std::max(area.top(), area.top() + (area.height() - whole.height()) / 2));
}

namespace {

// Turns what is typed into upper or lower case.
class CaseValidator : public QValidator {
public:
    CaseValidator(bool upper, QObject* parent) : QValidator(parent), m_upper(upper) {}
    State validate(QString& input, int& /*pos*/) const override
    {
        // The text is passed by reference, so the edit takes over the changed case. Acceptable is
        // returned every time: this converts input and refuses none.
        input = m_upper ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    bool m_upper;
};

}  // namespace

void setCharCase(QLineEdit* edit, int charCase)
{
    platform::checkRange(charCase, 0, 2, "charCase");
    if (charCase == 0) {
        // Removes the case rule of an earlier call; the text stays as it is.
        edit->setValidator(nullptr);
        return;
    }
    // setValidator does not take ownership, so the edit is made the parent and deletes the
    // validator with itself.
    edit->setValidator(new CaseValidator(charCase == 1, edit));
    // Converts what the edit already holds, so old and newly typed text have the same case.
    edit->setText(charCase == 1 ? edit->text().toUpper() : edit->text().toLower());
}

int screenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The full height, including the desktop's panels that centre leaves out; 768 is used when
    // there is no screen.
    return screen ? screen->geometry().height() : 768;
}

}  // namespace zform

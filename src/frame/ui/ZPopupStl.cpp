// The lines popup and the dataset popup, shown modally through the dialog seam.
#include "frame/ui/ZPopupStl.h"

#include "frame/ZAppGlobals.h"
#include "frame/ZDataSet.h"
#include "frame/ZDelimStr.h"
#include "frame/ZFileWriters.h"
#include "frame/ZGeneral.h"
#include "frame/ZSysFile.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "frame/Zprogres.h"
#include "frame/Zstring.h"
#include "frame/ui/ZEdtNum.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPrintStlQrp.h"
#include "frame/ui/ZWindowForms.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QFontDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The outer frame of a window: what its outer size has beyond the client area.
constexpr int frameWidth = 8;
// The sizing rules work in outer sizes, while resize() takes the client area, so fill() subtracts
// both values first: a form width of 400 becomes 392.
constexpr int frameHeight = 34;

// Sized in pixels because the sizing rules count pixels per line; a point size would change with
// the screen's resolution while those counts stayed put.
QFont popupFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    return font;
}

// The style hint steers Qt to another typewriter-like font where Courier New is not installed, so
// columns still line up.
QFont fixedPitchFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    return font;
}

// Gives the width in pixels, 0 for an empty list. The font must be the one the memo really shows,
// or the form is sized for other text.
int widest(const QStringList& lines, const QFont& font)
{
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// The bars follow the calculated sizes instead of Qt's as-needed rule, since the calculation
// already reserves 17 pixels for a horizontal bar.
Qt::ScrollBarPolicy barPolicy(bool shown)
{
    return shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
}

QToolButton* speedButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {})
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Without wrapping, one text line is one line on screen. The sizing rules depend on that when they
// turn a line count into a height.
QPlainTextEdit* readOnlyMemo(QWidget* parent, const char* name)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

// Escape and Enter close the popups as cancelled wherever the focus is.
bool isClosingKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast is valid only after the type check above. Key_Return is the main key and Key_Enter
    // the one on the keypad.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Key events go to the focused child first, and a button or memo may consume them. Filtering every
// child through the form lets the form see the key before that happens.
void watchKeys(QDialog& form)
{
    for (QWidget* child : form.findChildren<QWidget*>())
        child->installEventFilter(&form);
}

// Runs the font dialog from the font; true with the chosen font on OK.
bool chooseFont(QFont& font)
{
    // The dialog works on its own copy, so the caller's font is untouched when the user cancels.
    QFontDialog dialog(font);
    if (ui::dialogs().exec(dialog) != QDialog::Accepted)
        return false;
    font = dialog.currentFont();
    return true;
}

QString popupCaption(int type, const QString& message)
{
    switch (type) {
    case pumWarning: return QStringLiteral("Warning");
    case pumInfo: return QStringLiteral("Info");
    case pumQuestion: return QStringLiteral("Question");
    case pumSure: return QStringLiteral("! ! ! ARE YOU SURE ! ! !");
    case pumError: return QStringLiteral("ZError");
    case pumHelp: return QStringLiteral("Help: ") + message;
    default: ZError(5600, QStringLiteral("ZPopupStl:New message type")); return {};
    }
}

}  // namespace

// ---- the sizing rules ----

TPopupStlSizes ZPopupStlSizes(int messageLines, int listLines, int widestMessageLine, int widestListLine)
{
    // Works in outer pixels, 15 per text line. Message: 2 lines give 45, raised to 50; 3 lines
    // give 60; 19 lines give 300 and still fit; 20 lines give 315, which is cut to a fixed 317
    // with a vertical bar.
    TPopupStlSizes s;
    s.messageHeight = std::max(50, 15 * (messageLines + 1));
    if (s.messageHeight > 300) {
        s.messageHeight = 317;
        s.messageVertical = true;
    }
    // The list shares what the message leaves. With a message of 60, 40 lines ask for 606, and 666
    // in total is over 460, so the list gets 477 - 60 = 417 and a bar. The tallest message, 317,
    // still leaves the list 160.
    s.listHeight = std::max(60, 15 * listLines + 6);
    if (s.messageHeight + s.listHeight > 460) {
        s.listHeight = 477 - s.messageHeight;
        s.listVertical = true;
    }
    const int messageWidth = widestMessageLine + 30;
    const int listWidth = widestListLine + 20;
    // The width lies between 400 and 900, and the wider of the two texts decides. A message line
    // of 500 asks for 500 + 30 + 84 = 614; a list line of 850 asks for 850 + 20 + 26 = 896 and
    // wins, with no horizontal bars.
    s.formWidth = std::min(900, std::max({400, messageWidth + 84, listWidth + 26}));
    // Only the 900 cap can make the form narrower than the message needs. The extra 17 pixels keep
    // the bar from covering the last line.
    if (s.formWidth < messageWidth + 84) {
        s.messageHorizontal = true;
        s.messageHeight += 17;
    }
    // The test allows 16 where the width asked for 26, so a list slightly over the cap goes
    // without a bar: a line of 860 gives 880, asks for 906, gets 900, and 900 is not below 896.
    if (s.formWidth < listWidth + 16) {
        s.listHorizontal = true;
        s.listHeight += 17;
    }
    // Added up last, because both heights may just have grown by a bar. The 75 covers the bottom
    // panel and the window frame together.
    s.formHeight = s.messageHeight + s.listHeight + 75;
    return s;
}

TPopupIcon ZPopupStlIcon(int type)
{
    // Help and unknown types get no icon, and fill() then hides the icon label.
    switch (type) {
    case pumWarning: return TPopupIcon::Stop;
    case pumError: return TPopupIcon::Error;
    case pumInfo: return TPopupIcon::Information;
    case pumQuestion:
    case pumSure: return TPopupIcon::Question;
    default: return TPopupIcon::None;
    }
}

QString ZPopupStlCsvNote(const QString& defaultFileName)
{
    QString note = QStringLiteral("This will save the message as comma delimited textfile.") + CR
        + QStringLiteral("It is not a spreadsheet, but if you ");
    // The suffix is compared in upper case, so .csv counts too. With any other extension, or none,
    // the note also tells the user to change it.
    if (QFileInfo(defaultFileName).suffix().toUpper() != QStringLiteral("CSV"))
        note += QStringLiteral("change the file extension to .CSV") + CR + QStringLiteral("and ");
    return note + QStringLiteral("double click on it,") + CR
        + QStringLiteral("the desktop opens it in its spreadsheet program (LibreOffice Calc, for one).");
}

TPopupQrySizes ZPopupQrySizes(int messageLines, int rowCount, int columnWidths, const QSize& screen)
{
    // Counts 13 pixels per message line here: 3 lines give 46, raised to 50; 14 lines give 189; 15
    // lines give 202, cut to 200 with a vertical bar.
    TPopupQrySizes s;
    s.messageHeight = std::max(50, 13 * messageLines + 7);
    if (s.messageHeight > 200) {
        s.messageHeight = 200;
        s.messageVertical = true;
    }
    // The 19 per row must match the section size the form's constructor gives the grid. With a
    // message of 50, 20 rows give 420 and a form of 563; 25 rows give 515, and the total of 658 is
    // cut to 600.
    s.gridHeight = std::max(50, 19 * rowCount + 40);
    s.formHeight = std::min(600, s.messageHeight + s.gridHeight + 93);
    // Columns of 1000 on a screen 1024 wide ask for 1070 and get 80 percent of the screen, 819. On
    // 1024 x 768 the user can enlarge the form to 921 x 700, as 90 percent of the height is only
    // 691.
    s.formWidth = std::max(270, std::min(columnWidths + 70, screen.width() * 8 / 10));
    s.minimum = QSize(270, 300);
    s.maximum = QSize(screen.width() * 9 / 10, std::max(700, screen.height() * 9 / 10));
    return s;
}

// ---- the lines popups ----

bool ZPopupStlWarning(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv,
                      const QString& headers, const QString& defaultFileName, bool fixedPitch)
{
    return ZPopupStlShow(message, text, lines, pumWarning, saveAsCsv, headers, defaultFileName, fixedPitch, false);
}

bool ZPopupStlInfo(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv,
                   const QString& headers, const QString& defaultFileName, bool fixedPitch)
{
    return ZPopupStlShow(message, text, lines, pumInfo, saveAsCsv, headers, defaultFileName, fixedPitch, false);
}

bool ZPopupStlQuestion(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv,
                       const QString& headers, const QString& defaultFileName, bool fixedPitch)
{
    // The question mark is added here, so callers pass the text without one.
    return ZPopupStlShow(message, text + QStringLiteral(" ?"), lines, pumQuestion, saveAsCsv, headers,
                         defaultFileName, fixedPitch, false);
}

bool ZPopupStlSure(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv,
                   const QString& headers, const QString& defaultFileName, bool fixedPitch)
{
    // Called ahead of ZPopupStlShow, so it runs even when the question cannot be shown at once.
    ZBeepWarning();
    return ZPopupStlShow(message, text + QStringLiteral(" ?"), lines, pumSure, saveAsCsv, headers, defaultFileName,
                         fixedPitch, false);
}

bool ZPopupStlError(int number, const QString& message, const QString& text, const QStringList& lines,
                    bool saveAsCsv, const QString& headers, const QString& defaultFileName, bool fixedPitch)
{
    // The mark keeps no line breaks, so the parts are joined with blanks.
    const QChar blank = QLatin1Char(' ');
    // Marked before showing, so the error is on record even when the popup itself has to wait for
    // the end of a unit of work.
    ZDebugMarkAdd(number, message + blank + text + blank + lines.join(blank));
    // The number leads the message and so ends up in the window caption, as in "ZError: 5600 some
    // message".
    return ZPopupStlShow(QString::number(number) + QLatin1Char(' ') + message, text, lines, pumError, saveAsCsv,
                         headers, defaultFileName, fixedPitch, false);
}

bool ZPopupStlErrorStrings(int number, const QString& message, const QString& text, const QStringList& strings,
                           bool saveAsCsv, const QString& headers, const QString& defaultFileName, bool fixedPitch)
{
    const QStringList lines = strings;
    return ZPopupStlError(number, message, text, lines, saveAsCsv, headers, defaultFileName, fixedPitch);
}

bool ZPopupStlHelp(const QString& title, const QStringList& lines, bool fixedPitch)
{
    // The title travels as the text, not as the message: fill() reports a help message other than
    // "Help", and takes the caption from the first line of the text.
    return ZPopupStlShow(QString(), title, lines, pumHelp, false, QString(), QString(), fixedPitch, true);
}

bool ZPopupStlShow(const QString& message, const QString& text, const QStringList& lines, int type, bool saveAsCsv,
                   const QString& headers, const QString& defaultFileName, bool fixedPitch, bool textInList)
{
    // Inside a unit of work a popup that asks nothing waits for the unit's end; a question is refused there.
    if (ui::inUnit() && type != pumQuestion && type != pumSure) {
        // The lambda captures by value, because the caller's strings may be gone by the time it
        // runs. It calls this function again, which then goes through the same checks from the
        // start.
        ui::showAfterUnit([=] {
            ZPopupStlShow(message, text, lines, type, saveAsCsv, headers, defaultFileName, fixedPitch, textInList);
        });
        // True lets the caller go on as if the popup had been accepted, though the user has not
        // seen it yet.
        return true;
    }
    // Beside the screen no form can be made: the screen shows it later, and a question counts as No.
    if (ui::dialogs().later([=] {
            ZPopupStlShow(message, text, lines, type, saveAsCsv, headers, defaultFileName, fixedPitch, textInList);
        }))
        return false;
    // The form lives on the stack and takes its child widgets with it on return. It must be filled
    // before it runs, since the constructor leaves it without text, caption or size.
    TfrmPopupStl form;
    form.fill(message, text, lines, type, saveAsCsv, headers, defaultFileName, fixedPitch, textInList);
    // Escape, Enter and closing the window all reject, so true means that Ok or Yes was really
    // pressed.
    return ui::dialogs().exec(form) == QDialog::Accepted;
}

TfrmPopupStl::TfrmPopupStl()
{
    setObjectName(QStringLiteral("frmPopupStl"));
    setFont(popupFont());

    pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    imgIcon = new QLabel(pnlMsg);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setFixedSize(40, 40);
    imgIcon->setAlignment(Qt::AlignCenter);
    mmoMsg = readOnlyMemo(pnlMsg, "mmoMsg");
    auto* messageRow = new QHBoxLayout(pnlMsg);
    messageRow->setContentsMargins(4, 4, 4, 4);
    messageRow->addWidget(imgIcon, 0, Qt::AlignTop);
    messageRow->addWidget(mmoMsg, 1);

    mmoStl = readOnlyMemo(this, "mmoStl");
    // Has to follow readOnlyMemo, because setReadOnly replaces the interaction flags. The keyboard
    // flag lets the user move through the list and select without a mouse.
    mmoStl->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    pnlBottom = new QFrame(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    // ZPopupStlSizes reserves 75 for this panel plus the window frame, so 75 - 34 = 41 remains for
    // the panel. Change the two places together.
    pnlBottom->setFixedHeight(75 - frameHeight);
    lblCopyright = zform::makeCopyRightLabel(pnlBottom, 0);
    ZSetCopyRightLabel(lblCopyright);
    btnPrint = speedButton(pnlBottom, "btnPrint", QStringLiteral("Print"));
    btnFont = speedButton(pnlBottom, "btnFont", QStringLiteral("Font"));
    btnSaveTxt = speedButton(pnlBottom, "btnSaveTxt", QStringLiteral("Save"));
    btnSaveCsv = speedButton(pnlBottom, "btnSaveCsv", QStringLiteral("CSV"));
    btnOk = pushButton(pnlBottom, "btnOk", QStringLiteral("&Ok"));
    btnCancel = pushButton(pnlBottom, "btnCancel", QStringLiteral("&Cancel"));
    auto* bottomRow = new QHBoxLayout(pnlBottom);
    bottomRow->setContentsMargins(6, 4, 6, 4);
    bottomRow->addWidget(lblCopyright, 1);
    // The casts give the braces a single element type; a mix of QToolButton and QPushButton
    // pointers would not compile.
    for (QWidget* w : {static_cast<QWidget*>(btnPrint), static_cast<QWidget*>(btnFont),
                       static_cast<QWidget*>(btnSaveTxt), static_cast<QWidget*>(btnSaveCsv),
                       static_cast<QWidget*>(btnOk), static_cast<QWidget*>(btnCancel)})
        bottomRow->addWidget(w);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pnlMsg);
    // The stretch of 1 gives the list all spare height, since the panels above and below it get
    // fixed heights.
    column->addWidget(mmoStl, 1);
    column->addWidget(pnlBottom);

    // The starting state is a plain notice with only Ok. For a question, fill() shows the second
    // button and moves the default to it.
    btnOk->setDefault(true);
    btnCancel->hide();
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrint, &QToolButton::clicked, this, &TfrmPopupStl::btnPrintClick);
    connect(btnFont, &QToolButton::clicked, this, &TfrmPopupStl::btnFontClick);
    connect(btnSaveTxt, &QToolButton::clicked, this, &TfrmPopupStl::btnSaveTxtClick);
    connect(btnSaveCsv, &QToolButton::clicked, this, &TfrmPopupStl::btnSaveCsvClick);
    // Must stay last: only widgets that exist at this moment get the filter.
    watchKeys(*this);
}

void TfrmPopupStl::fill(const QString& message, const QString& text, const QStringList& lines, int type,
                        bool saveAsCsv, const QString& headers, const QString& defaultFileName, bool fixedPitch,
                        bool textInList)
{
    m_headers = headers;
    m_defaultFileName = defaultFileName;
    m_saveAsCsv = saveAsCsv;
    // Printing and saving use m_lines rather than the memo, so whatever is put in front of the
    // lines below must go into m_lines too.
    m_lines = lines;

    // Just one of the two save buttons is shown, and m_saveAsCsv makes fileLines() follow the same
    // choice.
    btnSaveCsv->setVisible(saveAsCsv);
    btnSaveTxt->setVisible(!saveAsCsv);
    if (!saveAsCsv && !headers.isEmpty())
        ZError(33527, QStringLiteral("Your header will not be used") + CR + message + CR + CR + text + CR
                          + QStringLiteral("Headers apply only to browsing CSV"));

    QString caption = popupCaption(type, message);
    const QString help = QStringLiteral("Help");
    // Checks that type and wording agree in both directions: a help popup may carry no message
    // except "Help", and a popup of another type may not use "Help" as its message or text.
    if (type == pumHelp) {
        if (!message.isEmpty() && message != help)
            ZError(295675, QStringLiteral("For help sMessage must be empty or \"Help\""));
    } else if (message == help || text == help) {
        ZError(206734, QStringLiteral("Programmer: Should this not be pumHelp? ") + CR + message + CR + text);
    }
    if (!message.isEmpty())
        caption += QStringLiteral(": ") + message;
    // A help popup without a message is named by its topic, not left as a bare "Help: ".
    if (type == pumHelp && message.isEmpty() && !text.trimmed().isEmpty())
        caption += ZMemoLines(text).value(0).trimmed();
    // The caption is also the title on paper and the first line of a saved text file.
    setWindowTitle(caption);

    QStringList messageLines;
    if (textInList && !text.isEmpty()) {
        // The text, one blank line and the lines become a single list: a one-line text with 5
        // lines gives 7, and all 7 count for the height.
        m_lines = ZMemoLines(text) + QStringList{QString()} + m_lines;
        QPalette palette = mmoStl->palette();
        // The tooltip colours set help apart from the ordinary lists.
        palette.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
        palette.setColor(QPalette::Text, QToolTip::palette().color(QPalette::ToolTipText));
        mmoStl->setPalette(palette);
        pnlMsg->hide();
    } else {
        messageLines = ZMemoLines(text);
    }
    // The column headers are explained in the message panel. Help may have hidden that panel just
    // above, so it is shown again; other types get two blank lines between their text and the
    // headers.
    if (saveAsCsv) {
        if (type == pumHelp)
            pnlMsg->show();
        else
            messageLines << QString() << QString();
        // The headers stay one line however many columns they name, so a long list widens the form
        // up to its cap and then brings a horizontal bar.
        messageLines << QStringLiteral("The columns below contains:") << headers;
    }
    mmoMsg->setPlainText(messageLines.join(QLatin1Char('\n')));

    // The font has to be set before the widths are measured below.
    if (fixedPitch)
        mmoStl->setFont(fixedPitchFont());
    mmoStl->setPlainText(m_lines.join(QLatin1Char('\n')));

    // A hidden message panel still counts with its minimum of 50; the list then fills that space
    // through its stretch.
    m_sizes = ZPopupStlSizes(int(messageLines.size()), int(m_lines.size()), widest(messageLines, mmoMsg->font()),
                             widest(m_lines, mmoStl->font()));
    mmoMsg->setVerticalScrollBarPolicy(barPolicy(m_sizes.messageVertical));
    mmoMsg->setHorizontalScrollBarPolicy(barPolicy(m_sizes.messageHorizontal));
    mmoStl->setVerticalScrollBarPolicy(barPolicy(m_sizes.listVertical));
    mmoStl->setHorizontalScrollBarPolicy(barPolicy(m_sizes.listHorizontal));
    pnlMsg->setFixedHeight(m_sizes.messageHeight);
    resize(m_sizes.formWidth - frameWidth, m_sizes.formHeight - frameHeight);

    // The safe answer is the easy one: No has the focus, is the default and comes first in the tab
    // order, and Enter and Escape give No as well.
    if (type == pumQuestion || type == pumSure) {
        btnOk->setText(QStringLiteral("&Yes"));
        btnCancel->setText(QStringLiteral("&No"));
        btnCancel->show();
        btnOk->setDefault(false);
        btnCancel->setDefault(true);
        setTabOrder(btnCancel, btnOk);
        btnCancel->setFocus();
    }

    m_icon = ZPopupStlIcon(type);
    // Only a starting value. Each icon other than None has its own case below, and None never
    // reaches setPixmap.
    QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
    switch (m_icon) {
    case TPopupIcon::Stop: pixmap = QStyle::SP_BrowserStop; break;
    case TPopupIcon::Error: pixmap = QStyle::SP_MessageBoxCritical; break;
    case TPopupIcon::Information: pixmap = QStyle::SP_MessageBoxInformation; break;
    case TPopupIcon::Question: pixmap = QStyle::SP_MessageBoxQuestion; break;
    case TPopupIcon::None: break;
    }
    imgIcon->setVisible(m_icon != TPopupIcon::None);
    if (m_icon != TPopupIcon::None)
        imgIcon->setPixmap(style()->standardIcon(pixmap).pixmap(32, 32));
}

QStringList TfrmPopupStl::fileLines() const
{
    // A CSV file starts with the header row and holds nothing but data after it; caption and
    // message would be read as rows. A text file gets caption, message and lines.
    if (m_saveAsCsv)
        return QStringList{m_headers} + m_lines;
    return QStringList{windowTitle()} + ZMemoLines(mmoMsg->toPlainText()) + m_lines;
}

void TfrmPopupStl::btnPrintClick()
{
    // The list's current font is passed on, so a font chosen with the Font button also applies to
    // the printout.
    ZPrintStl(windowTitle(), mmoMsg->toPlainText(), m_lines, mmoStl->font(), false);
}

void TfrmPopupStl::btnFontClick()
{
    // Changes the list only; the form keeps the size and scroll bars that fill() worked out.
    QFont font = mmoStl->font();
    if (chooseFont(font))
        mmoStl->setFont(font);
}

void TfrmPopupStl::btnSaveTxtClick()
{
    saveAs(QStringLiteral("Text file|*.txt|All files|*.*"));
}

void TfrmPopupStl::btnSaveCsvClick()
{
    // Shown before the file is chosen, while the user can still type the advised extension.
    ZInfo(ZPopupStlCsvNote(m_defaultFileName));
    saveAs(QStringLiteral("Spreadsheet as text|*.txt;*.csv|All files|*.*"));
}

void TfrmPopupStl::saveAs(const QString& filter)
{
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Save;
    request.caption = QStringLiteral("Save popup message and content as..");
    request.fileName = m_defaultFileName;
    request.filter = ZQtFileFilter(filter);
    request.defaultSuffix = QStringLiteral("*.txt");
    const QString fileName = ui::dialogs().chooseFile(request);
    // An empty name means the user cancelled, which needs no message.
    if (fileName.isEmpty())
        return;
    // Asked before the file is opened for writing, so that No leaves the old content alone.
    if (QFileInfo::exists(fileName)
        && !ZYesNo(QStringLiteral("The file already exists:") + CR + fileName + CR + CR + QStringLiteral("Overwrite")))
        return;
    ZTextFile file;
    if (!ZRewriteTextFile(file, fileName))
        return;
    // The single writes are not checked here; closing the file below tells whether all of it was
    // written.
    for (const QString& line : fileLines())
        file.writeLine(line);
    // A file that could not be written whole is never reported as saved.
    if (!ZCloseTextFile(file)) {
        ZWarning(QStringLiteral("Not saved to ") + CR + fileName + CR + file.errorString());
        return;
    }
    ZInfo(QStringLiteral("Message saved to ") + CR + fileName);
}

bool TfrmPopupStl::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the child, so a focused button is not also pressed by
    // Enter.
    if (isClosingKey(event)) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPopupStl::keyPressEvent(QKeyEvent* event)
{
    // Covers keys that reach the form itself, which the filter does not watch. QDialog would
    // answer Enter by clicking the default button and so accept.
    if (isClosingKey(event)) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- the dataset popup ----

bool ZShowDataSet(const QString& title, const QString& message, ZDataSet& dataSet, bool saveAsCsv,
                  const QString& headers, const QString& defaultFileName, const QString& widths)
{
    // An empty or closed dataset shows nothing and gives false, the same answer as a cancelled
    // popup.
    if (!dataSet.isOpen() || dataSet.recordCount() == 0)
        return false;
    // The dataset must stay open while the popup is up: printing and saving read it again instead
    // of using the grid's copy.
    TfrmPopupQry form(dataSet);
    form.fill(title, message, saveAsCsv, headers, defaultFileName, widths);
    return ui::dialogs().exec(form) == QDialog::Accepted;
}

TfrmPopupQry::TfrmPopupQry(ZDataSet& dataSet) : m_dataSet(dataSet), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("frmPopupQry"));
    setFont(popupFont());

    lblMsg = readOnlyMemo(this, "lblMsg");
    grdDst = new QTableView(this);
    grdDst->setObjectName(QStringLiteral("grdDst"));
    grdDst->setModel(m_model);
    grdDst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // ZPopupQrySizes counts on this same 19 for each row.
    grdDst->verticalHeader()->setDefaultSectionSize(19);

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    lblCopyright = zform::makeCopyRightLabel(bottom, 0);
    ZSetCopyRightLabel(lblCopyright);
    btnPrint = speedButton(bottom, "btnPrint", QStringLiteral("Print"), QStringLiteral("Print this Message"));
    btnFont = speedButton(bottom, "btnFont", QStringLiteral("Font"), QStringLiteral("Select the Printing Font"));
    btnSave = speedButton(bottom, "btnSave", QStringLiteral("Save"), QStringLiteral("Save the Message to Textfile"));
    btnSaveCsv = speedButton(bottom, "btnSaveCsv", QStringLiteral("CSV"));
    btnNarrow = speedButton(bottom, "btnNarrow", QStringLiteral("Narrow"));
    btnOk = pushButton(bottom, "btnOk", QStringLiteral("&Ok"));
    btnOk->setDefault(true);
    // A QFrame has no clicked signal, so eventFilter() watches it for a mouse release.
    pnlCanResize = new QFrame(bottom);
    pnlCanResize->setObjectName(QStringLiteral("pnlCanResize"));
    pnlCanResize->setFixedSize(16, 16);
    pnlCanResize->setFrameShape(QFrame::StyledPanel);
    pnlCanResize->setCursor(Qt::SizeFDiagCursor);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(6, 4, 2, 2);
    bottomRow->addWidget(lblCopyright, 1);
    for (QWidget* w : {static_cast<QWidget*>(btnPrint), static_cast<QWidget*>(btnFont),
                       static_cast<QWidget*>(btnSave), static_cast<QWidget*>(btnSaveCsv),
                       static_cast<QWidget*>(btnNarrow), static_cast<QWidget*>(btnOk)})
        bottomRow->addWidget(w);
    bottomRow->addWidget(pnlCanResize, 0, Qt::AlignBottom);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(lblMsg);
    column->addWidget(grdDst, 1);
    column->addWidget(bottom);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPrint, &QToolButton::clicked, this, &TfrmPopupQry::btnPrintClick);
    connect(btnFont, &QToolButton::clicked, this, &TfrmPopupQry::btnFontClick);
    // Both save buttons lead to the same comma delimited export; fill() shows only one of them.
    connect(btnSave, &QToolButton::clicked, this, &TfrmPopupQry::btnSaveClick);
    connect(btnSaveCsv, &QToolButton::clicked, this, &TfrmPopupQry::btnSaveClick);
    connect(btnNarrow, &QToolButton::clicked, this, &TfrmPopupQry::btnNarrowClick);
    watchKeys(*this);
}

void TfrmPopupQry::fill(const QString& title, const QString& message, bool saveAsCsv, const QString& headers,
                        const QString& defaultFileName, const QString& widths)
{
    m_headers = headers;
    m_defaultFileName = defaultFileName;

    // The grid holds its own copy of the rows, so moving the dataset later never disturbs it.
    const int columns = m_dataSet.fieldCount();
    // clear() also drops the columns and their headings, so both are set again after it.
    m_model->clear();
    m_model->setColumnCount(columns);
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names << m_dataSet.fieldName(c);
    m_model->setHorizontalHeaderLabels(names);
    int rows = 0;
    // The rows are counted while they are copied, and that count goes into the caption and the
    // height. The model takes ownership of the items in each appended row.
    for (m_dataSet.first(); !m_dataSet.eof(); m_dataSet.next()) {
        QList<QStandardItem*> row;
        for (int c = 0; c < columns; ++c)
            row << new QStandardItem(m_dataSet.fieldText(c));
        m_model->appendRow(row);
        ++rows;
    }
    // The dataset is left on its first record, not on the one where the caller had it.
    m_dataSet.first();
    // Needs the rows in place to measure them, and must come before the width list, which
    // overrides the measured widths.
    grdDst->resizeColumnsToContents();

    setWindowTitle(QStringLiteral("Info: ") + title + QStringLiteral(" (") + QString::number(rows)
                   + QLatin1Char(')'));
    lblMsg->setPlainText(ZMemoLines(message).join(QLatin1Char('\n')));
    btnSaveCsv->setVisible(saveAsCsv);
    btnSave->setVisible(!saveAsCsv);

    const QString comma = QStringLiteral(",");
    // The counts are compared only when both lists are given; either one may be used alone.
    if (!headers.isEmpty() && !widths.isEmpty()) {
        const int headerCount = ZDelimCount(headers, comma, true);
        const int widthCount = ZDelimCount(widths, comma, true);
        if (headerCount != widthCount)
            ZError(3284576, QStringLiteral("The Headers and Widths must be the same number: ")
                                + QString::number(headerCount) + QStringLiteral(" <> ") + QString::number(widthCount)
                                + CR + QStringLiteral("For what it is worth: the DataSet column-count is ")
                                + QString::number(columns));
    }
    const int widthCount = widths.isEmpty() ? 0 : ZDelimCount(widths, comma, true);
    // Elements are numbered up to 255; further columns keep their field names and widths.
    for (int c = 0; c < std::min(columns, 255); ++c) {
        // Columns count from 0 and list elements from 1, hence c + 1.
        if (!headers.isEmpty())
            m_model->setHeaderData(c, Qt::Horizontal, ZDelimElement(headers, comma, c + 1));
        // A column the width list does not reach keeps its width rather than vanishing at width 0.
        if (c >= widthCount)
            continue;
        const QString element = ZDelimElement(widths, comma, c + 1);
        if (!ZIsInteger(element))
            ZError(438976, QStringLiteral("Col ") + QString::number(c + 1) + QStringLiteral(" is not an integer: ")
                               + element + CR + widths);
        grdDst->setColumnWidth(c, ZStrToInt(element));
    }

    // Summed after the width list is applied, so the form fits the widths really in use.
    int columnWidths = 0;
    for (int c = 0; c < columns; ++c)
        columnWidths += grdDst->columnWidth(c);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the limits are worked out for 1024 x 768.
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    m_sizes = ZPopupQrySizes(int(ZMemoLines(message).size()), rows, columnWidths, screenSize);
    lblMsg->setFixedHeight(m_sizes.messageHeight);
    lblMsg->setVerticalScrollBarPolicy(barPolicy(m_sizes.messageVertical));
    // The limits are outer sizes as well, so 270 x 300 becomes 262 x 266. They also bound the
    // resize below: one row with a short message asks for 50 + 59 + 93 = 202, less 34 is 168, and
    // Qt raises that to 266.
    setMinimumSize(m_sizes.minimum - QSize(frameWidth, frameHeight));
    setMaximumSize(m_sizes.maximum - QSize(frameWidth, frameHeight));
    resize(m_sizes.formWidth - frameWidth, m_sizes.formHeight - frameHeight);
}

void TfrmPopupQry::btnPrintClick()
{
    // Prints from the dataset, so the columns carry their field names even where the grid shows
    // other headings.
    ZPrintDataSet(windowTitle(), lblMsg->toPlainText(), m_dataSet, grdDst->font());
}

void TfrmPopupQry::btnFontClick()
{
    QFont font = grdDst->font();
    if (chooseFont(font))
        grdDst->setFont(font);
}

void TfrmPopupQry::btnSaveClick()
{
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Save;
    request.fileName = m_defaultFileName;
    request.filter = ZQtFileFilter(QStringLiteral("Comma Delimited Text (Excell, CSV, TXT)|*.csv;*.txt|All files|*.*"));
    const QString fileName = ui::dialogs().chooseFile(request);
    if (fileName.isEmpty())
        return;
    m_dataSet.disableControls();
    // The result is kept until enableControls has run, so the controls are back before a message
    // appears.
    const bool exported = ZDataSetToCsv(m_dataSet, fileName, m_headers);
    m_dataSet.enableControls();
    // False also covers a user who declined to overwrite or to go on without the blob fields, so
    // the warning names no cause.
    if (exported)
        ZInfo(QStringLiteral("Exported to ") + CR + fileName);
    else
        ZWarning(QStringLiteral("Not exported"));
}

void TfrmPopupQry::btnNarrowClick()
{
    // The 50 is only the value offered; nothing changes when the user cancels.
    int width = 50;
    if (!ZEditInteger(QStringLiteral("Change the widths of all columns"), QStringLiteral("Pixels"), width, 4, false,
                      false))
        return;
    for (int c = 0; c < m_model->columnCount(); ++c)
        grdDst->setColumnWidth(c, width);
}

void TfrmPopupQry::pnlCanResizeClick()
{
    ZInfo(QStringLiteral("Can resize height"));
}

bool TfrmPopupQry::eventFilter(QObject* watched, QEvent* event)
{
    if (isClosingKey(event)) {
        reject();
        return true;
    }
    if (watched == pnlCanResize && event->type() == QEvent::MouseButtonRelease) {
        pnlCanResizeClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPopupQry::keyPressEvent(QKeyEvent* event)
{
    if (isClosingKey(event)) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ZDataSetToCsv(ZDataSet& dataSet, const QString& fileName, const QString& header)
{
    // All checks and questions come before the file is opened, so each early return leaves both
    // the dataset and an existing file as they were.
    if (!dataSet.isOpen()) {
        ZError(8742, QStringLiteral("Query not open:") + dataSet.name());
        return false;
    }
    if (ZFileExists(fileName)
        && !ZYesNo(QStringLiteral("The target already exists: ") + CR + fileName + CR + QStringLiteral("Overwrite")))
        return false;

    const int fieldCount = dataSet.fieldCount();
    QStringList names;
    QStringList blobs;
    for (int i = 0; i < fieldCount; ++i) {
        names.append(dataSet.fieldName(i));
        if (dataSet.fieldKind(i) == ZDataSet::FieldKind::Blob)
            blobs.append(dataSet.fieldName(i));
    }
    if (!blobs.isEmpty()) {
        // The answer to this popup is ignored; it only lists the fields, and the question after it
        // decides.
        ZPopupStlWarning(QStringLiteral("The following blob fields will not be exported"), QString(), blobs);
        if (!ZYesNo(QStringLiteral("Do you want to continue despite the fact") + CR + QStringLiteral("the ")
                    + QString::number(blobs.size()) + QStringLiteral(" blob fields will not be exported")))
            return false;
    }

    ZTextFile file;
    // Opened before the controls are disabled, so a failure here has nothing to undo. From there
    // to enableControls there must be no early return.
    if (!ZRewriteTextFile(file, fileName))
        return false;
    dataSet.disableControls();
    dataSet.first();
    const int count = dataSet.recordCount();
    // An empty dataset has nothing to count: a window of no steps would only report itself.
    if (count > 0)
        ZProgressCreate(QStringLiteral("Exporting "), count, false);
    // A header from the caller is written as it stands and so must already be comma delimited;
    // otherwise the field names serve as header.
    file.writeLine(ZIsEmpty(header) ? names.join(QLatin1Char(',')) : header);
    for (; !dataSet.eof(); dataSet.next()) {
        QStringList values;
        for (int i = 0; i < fieldCount; ++i) {
            using Kind = ZDataSet::FieldKind;
            const Kind kind = dataSet.fieldKind(i);
            // Blob columns keep their place with a fixed word, so each row has as many values as
            // there are field names.
            QString value = kind == Kind::Blob ? QStringLiteral("BLOB") : dataSet.fieldText(i);
            const bool numberOrDate = kind == Kind::Integer || kind == Kind::Float || kind == Kind::Date
                || kind == Kind::Time || kind == Kind::DateTime;
            // An empty number or date is written as 0, while an empty text stays empty.
            if (value.isEmpty() && numberOrDate)
                value = QStringLiteral("0");
            values.append(ZCsvValue(value));
        }
        file.writeLine(values.join(QLatin1Char(',')));
        ZProgressInc();
    }
    // The loop ends behind the last record, so the dataset is put back on its first one before the
    // controls follow it again.
    dataSet.first();
    dataSet.enableControls();
    if (count > 0)
        ZProgressFree();
    return ZCloseTextFile(file);
}

bool ZPrintDataSet(const QString& title, const QString& header, ZDataSet& dataSet, const QFont& font)
{
    const QString folder = ZUserTempFolder();
    ZForceDirectories(folder);
    // The name is appended without a separator, so the folder has to end in one.
    const QString fileName = folder + QStringLiteral("TempPrintTable.tmp");
    // A file left by an earlier print is removed first; otherwise the export would ask the user
    // whether to overwrite it.
    if (ZFileExists(fileName))
        ZDeleteFile(fileName);
    // With no header given, the field names become the first line and are printed above the rows.
    if (!ZDataSetToCsv(dataSet, fileName, QString()))
        return false;
    QStringList lines;
    ZTextFile file;
    // The export is read back as plain lines, so the table goes through the same printing as the
    // lines popup.
    if (ZResetTextFile(file, fileName)) {
        QString line;
        while (file.readLine(line))
            lines << line;
        ZCloseTextFile(file);
    }
    ZPrintStl(title, header, lines, font, false);
    return true;
}

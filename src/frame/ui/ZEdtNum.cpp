// The number dialogs and the number checks they use.
#include "frame/ui/ZEdtNum.h"

#include "frame/ZGeneral.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "frame/ui/ZForms.h"
#include "platform/Dialogs.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The panel never changes size: setUp only moves it, and uses this width to place it under a
// message that may be wider.
constexpr int kPanelWidth = 300;
constexpr int kPanelHeight = 90;

}  // namespace

// Runs the tests from the loosest to the strictest and stops at the first that fails, so the user
// gets one warning at a time. With realAllowed the integer test is skipped; otherwise a text must
// pass both ZIsNumber and ZIsInteger before its sign is looked at.
bool ZCheckNumberText(const QString& text, const QString& what, bool emptyAllowed, bool realAllowed,
                      bool negativeAllowed)
{
    if (ZIsEmpty(text)) {
        if (emptyAllowed)
            return true;  // counts as 0
        ZWarning(QStringLiteral("Please enter a number for ") + what);
        return false;
    }
    // Must come before the conversions below, which are meant to see only text already known to be
    // a number.
    if (!ZIsNumber(text)) {
        ZWarning(QStringLiteral("The ") + what + QStringLiteral(" must be a number"));
        return false;
    }
    if (realAllowed) {
        if (!negativeAllowed && ZStrToExtended(text) < 0) {
            ZWarning(QStringLiteral("The number may not be negative"));
            return false;
        }
        return true;
    }
    if (!ZIsInteger(text)) {
        ZWarning(QStringLiteral("The ") + what + QStringLiteral(" must be a integer (whole) number"));
        return false;
    }
    if (!negativeAllowed && ZStrToInt(text) < 0) {
        ZWarning(QStringLiteral("The ") + what + QStringLiteral(" may not be negative"));
        return false;
    }
    return true;
}

bool ZCheckNumberEdit(QLineEdit* edit, const QString& what, bool emptyAllowed, bool realAllowed, bool negativeAllowed)
{
    if (ZCheckNumberText(edit->text(), what, emptyAllowed, realAllowed, negativeAllowed))
        return true;
    edit->setFocus();
    return false;
}

// Builds the fixed parts only. The window size, the message and the places of the panel and the
// support label come from setUp, which has to run before the dialog is shown.
TfrmEditNumber::TfrmEditNumber(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditNumber"));
    mmoMesg = new QPlainTextEdit(this);
    mmoMesg->setObjectName(QStringLiteral("mmoMesg"));
    mmoMesg->setReadOnly(true);
    mmoMesg->setFrameShape(QFrame::NoFrame);
    mmoMesg->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Keeps the message out of the tab order, so the focus stays among the edit and the buttons.
    mmoMesg->setFocusPolicy(Qt::NoFocus);
    mmoMesg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoMesg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pnlX = new QWidget(this);
    pnlX->setObjectName(QStringLiteral("pnlX"));
    pnlX->resize(kPanelWidth, kPanelHeight);
    lblWhat = new QLabel(pnlX);
    lblWhat->setObjectName(QStringLiteral("lblWhat"));
    lblWhat->setGeometry(8, 12, 140, 17);
    lblWhat->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtNum = new QLineEdit(pnlX);
    edtNum->setObjectName(QStringLiteral("edtNum"));
    edtNum->setGeometry(156, 10, 100, 21);
    btnAccept = zform::makeButton(pnlX, QStringLiteral("btnAccept"), QStringLiteral("&Accept"), 64, 48, 75);
    btnCancel = zform::makeButton(pnlX, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), 152, 48, 75);
    // Lets Enter in the edit act as Accept; makeButton switches the automatic default off, so
    // focus on Cancel does not take this over.
    btnAccept->setDefault(true);
    lblCopyright = zform::makeCopyRightLabel(this, 0);
    connect(btnAccept, &QPushButton::clicked, this, &TfrmEditNumber::btnAcceptClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ZSetCopyRightLabel(lblCopyright);
}

void TfrmEditNumber::setUp(const QString& caption, const QString& message, const QString& what,
                           const QString& number, int maxLength, bool emptyAllowed, bool negativeAllowed,
                           int firstChar)
{
    setWindowTitle(caption);
    lblWhat->setText(what);
    m_what = what;
    m_emptyAllowed = emptyAllowed;
    m_negativeAllowed = negativeAllowed;
    int width = 0;
    int height = 0;
    if (ZIsEmpty(message)) {
        mmoMesg->hide();
        // The right margin copies the left one: Cancel ends at 152 + 75 = 227 and Accept starts at
        // 64, giving a width of 291.
        width = btnCancel->geometry().right() + 1 + btnAccept->x();
        height = 125;
        pnlX->move(0, 0);
    } else {
        // The pair \r\n stands first in the pattern, so a Windows line break counts as one break
        // and adds no empty line to the height.
        const QStringList lines = QString(message).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        mmoMesg->setPlainText(lines.join(QLatin1Char('\n')));
        const QFontMetrics metrics(mmoMesg->font());
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // A widest line of 400 pixels gives 415, one of 100 gives the minimum of 300, and nothing
        // goes beyond 1000.
        const int memoWidth = std::clamp(widest + 15, 300, 1000);
        // Two lines give 14 * 2 + 10 = 38, which puts the panel at 46 and makes the form 153 high.
        const int memoHeight = 14 * static_cast<int>(lines.size()) + 10;
        mmoMesg->setGeometry(20, 8, memoWidth, memoHeight);
        width = memoWidth + 40;
        height = memoHeight + 115;
        pnlX->move(static_cast<int>(std::lround((width - kPanelWidth) / 2.0)) - 19, memoHeight + 8);
    }
    setFixedSize(width, height);
    lblCopyright->move(8, height - 22);
    // Zero or less leaves the edit's own limit in place.
    if (maxLength > 0)
        edtNum->setMaxLength(maxLength);
    if (firstChar >= 0) {
        // A key the user already pressed starts the text; the caret follows it.
        edtNum->setText(QString(QChar(firstChar)));
        // With nothing selected, the next key adds to the first one instead of replacing it.
        edtNum->deselect();
        edtNum->setCursorPosition(1);
    } else {
        edtNum->setText(number);
        // Selected as a whole, so the first key typed replaces the old number.
        edtNum->selectAll();
    }
    edtNum->setFocus();
}

void TfrmEditNumber::btnAcceptClick()
{
    // Real numbers are always refused here (the fourth argument), so an accepted text has passed
    // ZIsInteger or is an allowed empty one.
    if (ZCheckNumberEdit(edtNum, m_what, m_emptyAllowed, false, m_negativeAllowed))
        accept();
}

QString TfrmEditNumber::number() const
{
    return m_emptyAllowed && ZIsEmpty(edtNum->text()) ? QStringLiteral("0") : edtNum->text();
}

// Nothing is written to number unless the user accepts. The call blocks while the dialog is open,
// and the form lives on the stack, so its text is read before it goes.
bool ZEditNumberForm(const QString& caption, const QString& message, const QString& what, QString& number,
                     int maxLength, bool emptyAllowed, bool negativeAllowed, int firstChar, int left)
{
    TfrmEditNumber form;
    form.setUp(caption, message, what, number, maxLength, emptyAllowed, negativeAllowed, firstChar);
    zform::centre(form);
    // Replaces only the horizontal position; the vertical one stays as centre set it.
    if (left != -1)
        form.move(left, form.y());
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return false;
    number = form.number();
    return true;
}

bool ZEditIntegerMsg(const QString& caption, const QString& message, const QString& what, int& value, int maxLength,
                     bool emptyAllowed, bool negativeAllowed, int firstChar, int left)
{
    QString text = QString::number(value);
    if (!ZEditNumberForm(caption, message, what, text, maxLength, emptyAllowed, negativeAllowed, firstChar, left))
        return false;
    // An allowed empty text arrives here as "0" from number(), so the conversion is not given an
    // empty string.
    value = ZStrToInt(text);
    return true;
}

bool ZEditInteger(const QString& caption, const QString& message, int& value, int maxLength, bool emptyAllowed,
                  bool negativeAllowed, int firstChar, int left)
{
    // The empty name leaves the label beside the edit blank, so the message has to tell the user
    // what is being asked for.
    return ZEditIntegerMsg(caption, message, QString(), value, maxLength, emptyAllowed, negativeAllowed, firstChar,
                           left);
}

// The button-choice dialog, the accented-character choice and screen positions of controls.
#include "frame/ui/ZSlctFromBtns.h"

#include "frame/ui/ZForms.h"
#include "platform/Dialogs.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Asks the user to pick one of several buttons and reports its number, with 0 for cancelling.
// ZChooseButton and ZSelectCharacter go through ZSlctFromBtnsForm, which has setUp fill a
// TfrmSlctFromBtns, places it and runs it through ui::dialogs(). setUp measures the texts,
// ZSlctFromBtnsLayout turns the measures into positions without touching a widget, and setUp
// applies them. The choice travels back in m_choice, set by BtnClick or reject. ZControlScreenPos
// only adds up positions.
QStringList messageLines(const QString& message)
{
    // The pair CR LF stands first so that it counts as one break: "A\r\nB" gives two lines, not
    // three. An empty message still gives one empty line.
    return message.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

// Halves go away from zero, so 82.5 becomes 83.
int roundHalf(double value) { return static_cast<int>(std::lround(value)); }

// Sets the place of a widget that may carry a fixed height from the screen-tip styling.
void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget->setGeometry(left, top, width, height);
}

}  // namespace

// Works on plain numbers in pixels. The rectangles come out in the order of captionWidths, and
// setUp relies on that when it matches them to the buttons by index.
TSlctFromBtnsLayout ZSlctFromBtnsLayout(const TSlctFromBtnsMeasures& m)
{
    TSlctFromBtnsLayout l;
    const int n = static_cast<int>(m.captionWidths.size());
    l.textWidth = std::max(m.widestLine, m.captionWidth + 50) + (m.tipStyle ? 50 : 0);
    l.memoHeight = m.lineCount * m.lineHeight + 4;
    const int top = l.memoHeight + 15;
    // Side by side, with 12 between buttons. Caption widths 30 and 60 give buttons of 80 and 100,
    // sum 180. With a text width of 200 the form is max(280, 230, 216) = 280 wide, the first
    // button starts at (280 - 12 - 180) / 2 = 44 and the second at 136, which leaves 44 on the
    // right as well.
    if (m.horizontal) {
        std::vector<int> widths;
        for (int w : m.captionWidths)
            widths.push_back(std::max(w + 40, 80));
        const int sum = std::accumulate(widths.begin(), widths.end(), 0);
        const int gaps = 12 * (n - 1);
        l.formWidth = std::max(std::max(l.textWidth + 80, 230), gaps + 24 + sum);
        int left = roundHalf((l.formWidth - gaps - sum) / 2.0);
        for (int w : widths) {
            l.buttons.emplace_back(left, top, w, 25);
            left += w + 12;
        }
        l.labelTop = l.memoHeight + 41;
        l.formHeight = l.labelTop + 47;
    } else {
        const int widest = m.captionWidths.empty() ? 0 : *std::max_element(m.captionWidths.begin(), m.captionWidths.end());
        // One below the other, all as wide as the widest caption needs. Caption widths 30 and 60
        // with a text width of 200 give buttons of 100 in a form of 230, starting at 65, each 32
        // below the one before.
        const int width = std::max(widest + 40, 60);
        l.formWidth = std::max(std::max(l.textWidth + 30, 230), widest + 80);
        const int left = roundHalf((l.formWidth - width) / 2.0);
        for (int i = 0; i < n; ++i)
            l.buttons.emplace_back(left, top + 32 * i, width, 25);
        if (m.lastCancels && n > 0)
            l.buttons.back() = QRect(120, l.buttons.back().top(), 90, 25);
        l.labelTop = l.memoHeight + 32 * (n - 1) + 43 - (m.lastCancels ? 20 : 0);
        l.formHeight = l.labelTop + 48 + (m.lastCancels ? 8 : 0);
    }
    return l;
}

TfrmSlctFromBtns::TfrmSlctFromBtns(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSlctFromBtns"));
    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    static_cast<QFrame*>(pnlTop)->setFrameShape(QFrame::StyledPanel);
    lblMsg = new QPlainTextEdit(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setReadOnly(true);
    lblMsg->setFrameShape(QFrame::NoFrame);
    lblMsg->setLineWrapMode(QPlainTextEdit::NoWrap);
    lblMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The message cannot take the focus, so the keys stay with the buttons.
    lblMsg->setFocusPolicy(Qt::NoFocus);
    // The layout allows the message just 4 pixels beyond its lines, and the scroll bars are off;
    // Qt's default margin of 4 on every side would push text out of view.
    lblMsg->document()->setDocumentMargin(1);
    lblMsg->setBackgroundVisible(false);
    QPalette palette = lblMsg->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    lblMsg->setPalette(palette);
    lblCopyright = zform::makeCopyRightLabel(this, 0);
    ZSetCopyRightLabel(lblCopyright);
}

// Call it once for each form: every call adds buttons to btns and removes none. The text and the
// font must be in place before anything is measured, so the tip styling comes ahead of the
// metrics.
void TfrmSlctFromBtns::setUp(const QString& caption, const QString& message, const QStringList& buttons,
                             bool lastCancels, bool horizontal, int defaultButton, bool tipStyle)
{
    setWindowTitle(caption);
    const QStringList lines = messageLines(message);
    lblMsg->setPlainText(lines.join(QLatin1Char('\n')));

    if (tipStyle) {
        // A single flat border and the screen-tip look; the height is first made to fit the tip's
        // own rule so that the styling finds nothing to report, and then follows this form's rule.
        lblMsg->setFrameShape(QFrame::Box);
        lblMsg->setFrameShadow(QFrame::Plain);
        lblMsg->setFont(zform::font(QStringLiteral("MS Sans Serif"), 8, true));
        lblMsg->setFixedHeight(ZScreenTipHeight(ZScreenTipLineCount(lblMsg), 8));
        ZScreenTip(lblMsg);
        pnlTop->hide();
    }

    // The message is measured in its own font, which the tip style may have changed; title and
    // buttons are measured in the form's font.
    const QFontMetrics textMetrics(lblMsg->font());
    const QFontMetrics formMetrics(font());
    TSlctFromBtnsMeasures m;
    for (const QString& line : lines)
        m.widestLine = std::max(m.widestLine, textMetrics.horizontalAdvance(line));
    m.captionWidth = formMetrics.horizontalAdvance(caption);
    m.lineCount = static_cast<int>(lines.size());
    m.lineHeight = textMetrics.height();
    for (const QString& b : buttons)
        m.captionWidths.push_back(formMetrics.horizontalAdvance(b));
    m.lastCancels = lastCancels;
    m.horizontal = horizontal;
    m.tipStyle = tipStyle;
    layout = ZSlctFromBtnsLayout(m);

    setFixedSize(layout.formWidth, layout.formHeight);
    // Centres the message but keeps at least 4 pixels at the left; the width is capped at the
    // form's width less 8 to match.
    const int memoLeft = std::max(4, (layout.formWidth - layout.textWidth) / 2);
    place(lblMsg, memoLeft, 4, std::min(layout.textWidth, layout.formWidth - 8), layout.memoHeight);
    pnlTop->setGeometry(0, 0, layout.formWidth, layout.memoHeight + 8);
    pnlTop->lower();
    lblCopyright->move(8, layout.labelTop);

    const int count = static_cast<int>(buttons.size());
    for (int i = 0; i < count; ++i) {
        // Numbers start at 1, except that a cancelling last button reports 0: three buttons then
        // give 1, 2 and 0. The handler below captures the number by value, because the loop
        // variable is gone when the click comes.
        const int number = lastCancels && i == count - 1 ? 0 : i + 1;
        QPushButton* button = zform::makeButton(this, QStringLiteral("btn%1").arg(i + 1), buttons.at(i),
                                                layout.buttons[i].left(), layout.buttons[i].top(),
                                                layout.buttons[i].width(), layout.buttons[i].height());
        button->setProperty("number", number);
        connect(button, &QPushButton::clicked, this, [this, number] { BtnClick(number); });
        btns.push_back(button);
    }
    // defaultButton counts positions from 1 and may also point at the Cancel button. Outside the
    // range, for instance 0, the cancelling button becomes the default; without one no default is
    // set here.
    if (defaultButton >= 1 && defaultButton <= count)
        defaultBtn = btns[defaultButton - 1];
    else if (lastCancels && count > 0)
        defaultBtn = btns.back();
    if (defaultBtn) {
        defaultBtn->setDefault(true);
        defaultBtn->setFocus();
    }
}

void TfrmSlctFromBtns::BtnClick(int number)
{
    // Stored before accept, which ends the exec, so that the caller finds it. Cancel comes this
    // way too, with 0.
    m_choice = number;
    accept();
}

void TfrmSlctFromBtns::reject()
{
    // Escape and closing the window choose nothing.
    m_choice = 0;
    QDialog::reject();
}

int ZSlctFromBtnsForm(const QString& caption, const QString& message, const QStringList& buttons, bool lastCancels,
                      bool horizontal, int defaultButton, int top, int left, bool tipStyle)
{
    TfrmSlctFromBtns form;
    form.setUp(caption, message, buttons, lastCancels, horizontal, defaultButton, tipStyle);
    // A left of 0 means centred, whatever top holds.
    if (left != 0)
        form.move(left, top);
    else
        zform::centre(form);
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return 0;
    return form.choice();
}

int ZChooseButton(const QString& caption, const QString& message, const QStringList& buttons, bool lastCancels,
                  bool horizontal, int defaultButton, bool tipStyle)
{
    return ZSlctFromBtnsForm(caption, message, buttons, lastCancels, horizontal, defaultButton, 0, 0, tipStyle);
}

// Returns false and leaves character as it was when the user cancels. The default is button 8, the
// last letter; Cancel is the ninth and reports 0.
bool ZSelectCharacter(QChar& character, int top, int left)
{
    const QString letters = QStringLiteral("ÈÉÊËèéêë");
    QStringList captions;
    for (QChar c : letters)
        captions << QString(c);
    captions << QStringLiteral("Cancel");
    const int chosen = ZSlctFromBtnsForm(QStringLiteral("Chracters"), QStringLiteral("Select a character"), captions,
                                         true, false, 8, top, left, false);
    if (chosen < 1 || chosen > letters.size())
        return false;
    // Button numbers start at 1 and the text's index at 0: button 5 gives index 4, "è".
    character = letters.at(chosen - 1);
    return true;
}

void ZPasteCharacter(QLineEdit* edit, int top, int left)
{
    QChar character;
    // The null test stands first, so without an edit field no dialog comes up at all.
    if (!edit || !ZSelectCharacter(character, top, left))
        return;
    // Typed in at the cursor, as a paste would, without replacing what the user holds on the clipboard.
    edit->insert(QString(character));
}

void ZControlScreenPos(const QWidget* form, const QWidget* control, int& top, int& left)
{
    // Adds the control's offset in its parent to the form's own place, so the control is expected
    // to be a direct child of the form. A form at y 300 with a control at 40 gives 340.
    top = form->y() + control->y();
    left = form->x() + control->x();
}

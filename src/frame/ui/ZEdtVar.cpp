// The one-line text dialog.
#include "frame/ui/ZEdtVar.h"

#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The smallest width of the form; a long maximum length widens it.
constexpr int kFormWidth = 280;
constexpr int kPromptTop = 16;
constexpr int kEditTop = 36;

}  // namespace

// A length of 50 gives 7 * 50 + 25 = 375 and an edit of 335; a length of 36 gives 277 and stays at
// 280. A prompt of three lines is raised by 26, and a count below 1 is treated as one line.
TEditVarSizes ZEditVarSizes(int maxLength, int promptLines)
{
    TEditVarSizes s;
    s.formWidth = maxLength > 0 ? std::max(7 * maxLength + 25, kFormWidth) : kFormWidth;
    s.editWidth = s.formWidth - 40;
    s.promptRaise = 13 * (std::max(promptLines, 1) - 1);
    return s;
}

TfrmEditVar::TfrmEditVar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditVar"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    edtText = new QLineEdit(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    btnAccept = zform::makeButton(this, QStringLiteral("btnAccept"), QStringLiteral("&Accept"), 0, 72, 75);
    btnCancel = zform::makeButton(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), 0, 72, 75);
    btnAccept->setDefault(true);
    lblCopyright = zform::makeCopyRightLabel(this, 108);
    connect(btnAccept, &QPushButton::clicked, this, &TfrmEditVar::btnAcceptClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ZSetCopyRightLabel(lblCopyright);
}

// Fills and sizes the dialog, and must run before it is shown: the constructor leaves both buttons
// at the left edge and the edit without a place.
void TfrmEditVar::setUp(const QString& caption, const QString& prompt, const QString& text, bool emptyAllowed,
                        int maxLength, int charCase)
{
    setWindowTitle(caption);
    m_emptyAllowed = emptyAllowed;
    const QStringList lines = prompt.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    lblTitle->setText(lines.join(QLatin1Char('\n')));
    const TEditVarSizes s = ZEditVarSizes(maxLength, static_cast<int>(lines.size()));
    setFixedSize(s.formWidth, 135);
    // Extra lines grow upwards, away from the edit: two lines start at 16 - 13 = 3, while three
    // would start at -10 and are held at 0.
    lblTitle->move(20, std::max(0, kPromptTop - s.promptRaise));
    lblTitle->adjustSize();
    edtText->setGeometry(20, kEditTop, s.editWidth, 21);
    if (maxLength > 0)
        edtText->setMaxLength(maxLength);
    edtText->setText(text);
    // May set the text again in the new case, which drops any selection, so selectAll has to come
    // after it.
    zform::setCharCase(edtText, charCase);
    edtText->selectAll();
    edtText->setFocus();
    // At the width of 280, Accept stands at 55 and Cancel at 150, which leaves 55 free on either
    // side.
    btnAccept->move(s.formWidth / 2 - 85, 72);
    btnCancel->move(s.formWidth / 2 + 10, 72);
}

void TfrmEditVar::btnAcceptClick()
{
    // The question is put only for an empty or blank text that is not allowed. Yes accepts the
    // dialog with that text; No returns to the edit.
    if (!m_emptyAllowed && edtText->text().trimmed().isEmpty()
        && !ZYesNo(QStringLiteral("Do you want to cancel the value"))) {
        edtText->setFocus();
        return;
    }
    accept();
}

bool ZEditVarForm(const QString& caption, const QString& prompt, QString& text, bool emptyAllowed, int maxLength,
                  int charCase)
{
    TfrmEditVar form;
    form.setUp(caption, prompt, text, emptyAllowed, maxLength, charCase);
    zform::centre(form);
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return false;
    // Handed back as typed, blanks included; only the test for emptiness trims.
    text = form.edtText->text();
    return true;
}

bool ZEditVar(const QString& caption, const QString& prompt, QString& text, int charCase)
{
    return ZEditVarForm(caption, prompt, text, false, 0, charCase);
}

// The last two arguments stand in the opposite order to ZEditVarForm's. Both are int, so the
// compiler does not notice a swap.
bool ZEditVarCase(const QString& caption, const QString& prompt, QString& text, bool emptyAllowed, int charCase,
                  int maxLength)
{
    return ZEditVarForm(caption, prompt, text, emptyAllowed, maxLength, charCase);
}

void ZEditEnable(QLineEdit* edit, bool enabled)
{
    if (!edit)
        return;
    // The widget stays enabled and only becomes read-only, so its text is not drawn in the greyed
    // colours of a disabled control.
    edit->setReadOnly(!enabled);
    QPalette palette = edit->palette();
    // The background comes from the application's palette, not from the edit, whose own Base may
    // still be the button colour of an earlier disabling. The edit's other colours are kept.
    const QPalette standard = QApplication::palette(edit);
    palette.setColor(QPalette::Base, enabled ? standard.color(QPalette::Base) : standard.color(QPalette::Button));
    edit->setPalette(palette);
    edit->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

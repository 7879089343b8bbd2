// The two-value dialog.
#include "frame/ui/ZEdtTwoVars.h"

#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "frame/ui/ZForms.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The width of an edit whose field has no maximum length.
constexpr int kEditWidth = 121;
constexpr int kLabelLeft = 16;

}  // namespace

// Returns the warning instead of showing it, so the check itself needs no dialog. The text is
// trimmed first, so blanks alone count as empty and blanks around a number do no harm.
QString ZTwoVarsFault(const QString& value, bool integerOnly, bool positiveOnly)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return QStringLiteral("The value is empty");
    // positiveOnly only chooses between the two integer tests; without integerOnly it has no
    // effect.
    if (integerOnly && !(positiveOnly ? ZIsPositiveInt(text) : ZIsInteger(text)))
        return QStringLiteral("It is not a ") + (positiveOnly ? QStringLiteral("positive") : QStringLiteral("valid"))
            + QStringLiteral(" number");
    return {};
}

// Works on plain numbers, without widgets. Labels ending at 100 and 80 with lengths 10 and 0 and a
// design width of 121 give edits at 120 and 100 with widths 80 and 121. The rightmost edge is 221,
// so the form takes the minimum of 300, with Accept at 60 and Cancel at 150.
TTwoVarsLayout ZTwoVarsLayout(int label1Right, int label2Right, int maxLength1, int maxLength2, int designWidth)
{
    TTwoVarsLayout l;
    l.edit1Left = label1Right + 20;
    l.edit2Left = label2Right + 20;
    l.edit1Width = maxLength1 > 0 ? 6 * maxLength1 + 20 : designWidth;
    l.edit2Width = maxLength2 > 0 ? 6 * maxLength2 + 20 : designWidth;
    const int right = std::max(l.edit1Left + l.edit1Width, l.edit2Left + l.edit2Width);
    l.formWidth = std::max(right + 20, 300);
    const int middle = l.formWidth / 2;
    l.acceptLeft = middle - 90;
    l.cancelLeft = middle;
    return l;
}

// The buttons start at 0 and the edits without a place, because their positions depend on the
// prompts and lengths that setUp receives.
TfrmEditTwoVars::TfrmEditTwoVars(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditTwoVars"));
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl2 = new QLabel(this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    edt1 = new QLineEdit(this);
    edt1->setObjectName(QStringLiteral("edt1"));
    edt2 = new QLineEdit(this);
    edt2->setObjectName(QStringLiteral("edt2"));
    btnAccept = zform::makeButton(this, QStringLiteral("btnAccept"), QStringLiteral("&Accept"), 0, 80, 75);
    btnCancel = zform::makeButton(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), 0, 80, 75);
    btnAccept->setDefault(true);
    lblCopyright = zform::makeCopyRightLabel(this, 116);
    connect(btnAccept, &QPushButton::clicked, this, &TfrmEditTwoVars::btnAcceptClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ZSetCopyRightLabel(lblCopyright);
}

void TfrmEditTwoVars::setUp(const QString& caption, const TTwoVarsField& field1, const QString& value1,
                            const TTwoVarsField& field2, const QString& value2)
{
    setWindowTitle(caption);
    m_field1 = field1;
    m_field2 = field2;
    // Prepares one row and is called for both. The label must have its final text and size before
    // ZTwoVarsLayout runs, since the edits are placed from the labels' right edges.
    const auto prepare = [](QLabel* label, QLineEdit* edit, const TTwoVarsField& field, const QString& value, int top) {
        label->setText(field.prompt);
        label->adjustSize();
        label->move(kLabelLeft, top + 3);
        // With a mask QLineEdit takes its length from the mask and ignores setMaxLength; the
        // field's maximum length then matters only for the width.
        edit->setInputMask(field.mask);
        if (field.maxLength > 0)
            edit->setMaxLength(field.maxLength);
        edit->setText(value);
        // Comes after setText because it also converts the text already in the edit.
        zform::setCharCase(edit, field.charCase);
    };
    prepare(lbl1, edt1, field1, value1, 12);
    prepare(lbl2, edt2, field2, value2, 44);
    // QRect::right() is the last pixel inside the label, so 1 is added to get its true edge: left
    // 16 and width 84 give right() 99 and edge 100.
    layout = ZTwoVarsLayout(lbl1->geometry().right() + 1, lbl2->geometry().right() + 1, field1.maxLength,
                            field2.maxLength, kEditWidth);
    edt1->setGeometry(layout.edit1Left, 12, layout.edit1Width, 21);
    edt2->setGeometry(layout.edit2Left, 44, layout.edit2Width, 21);
    btnAccept->move(layout.acceptLeft, 80);
    btnCancel->move(layout.cancelLeft, 80);
    setFixedSize(layout.formWidth, 140);
    edt1->setFocus();
}

void TfrmEditTwoVars::btnAcceptClick()
{
    // Pairs each edit with its own rules; the reference points into this form's members, so
    // nothing is copied.
    const struct {
        QLineEdit* edit;
        const TTwoVarsField& field;
    } fields[] = {{edt1, m_field1}, {edt2, m_field2}};
    for (const auto& f : fields) {
        const QString fault = ZTwoVarsFault(f.edit->text(), f.field.integerOnly, f.field.positiveOnly);
        if (!fault.isEmpty()) {
            ZWarning(fault);
            f.edit->setFocus();
            return;
        }
    }
    accept();
}

bool ZEditTwoVars(const QString& caption, const QString& prompt1, const QString& prompt2, QString& value1,
                  QString& value2, int maxLength1, int maxLength2, bool integerOnly1, bool integerOnly2, int charCase1,
                  int charCase2, bool positiveOnly1, bool positiveOnly2, const QString& mask1, const QString& mask2)
{
    TfrmEditTwoVars form;
    // The braces fill TTwoVarsField by position, so a change in the order of its members has to be
    // followed here.
    form.setUp(caption, {prompt1, maxLength1, integerOnly1, charCase1, positiveOnly1, mask1}, value1,
               {prompt2, maxLength2, integerOnly2, charCase2, positiveOnly2, mask2}, value2);
    zform::centre(form);
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return false;
    // Trimmed to match the check, which judged the trimmed text.
    value1 = form.edt1->text().trimmed();
    value2 = form.edt2->text().trimmed();
    return true;
}

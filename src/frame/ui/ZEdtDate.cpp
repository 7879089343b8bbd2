// The date dialog.
#include "frame/ui/ZEdtDate.h"

#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "platform/Dialogs.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Lets the user enter a date as masked text or in a date picker, with one dialog serving both
// modes. ZEditDate builds the form, setUp shows the field for the chosen mode, and the accepted
// result is read back from that field. Accept and Clear both end in accept(); m_cleared tells them
// apart for the result getters.
const QString kDateFormat = QStringLiteral("yyyy/MM/dd");

}  // namespace

TfrmZEdtDate::TfrmZEdtDate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZEdtDate"));
    setFixedSize(300, 150);
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->move(16, 12);
    edtDateAsString = new QLineEdit(this);
    edtDateAsString->setObjectName(QStringLiteral("edtDateAsString"));
    // Digits may be left out, so that an incomplete date reaches the check and is refused with a reason.
    edtDateAsString->setInputMask(QStringLiteral("9999/99/99;_"));
    edtDateAsString->setGeometry(16, 36, 100, 21);
    lblFormat = new QLabel(QStringLiteral("Format: yyyy/mm/dd"), this);
    lblFormat->setObjectName(QStringLiteral("lblFormat"));
    lblFormat->move(128, 39);
    edtDateAsNumber = new QDateEdit(this);
    edtDateAsNumber->setObjectName(QStringLiteral("edtDateAsNumber"));
    edtDateAsNumber->setDisplayFormat(kDateFormat);
    edtDateAsNumber->setCalendarPopup(true);
    // QDateEdit starts out with a minimum in 1752; this lets the picker go back to the year 100.
    edtDateAsNumber->setMinimumDate(QDate(100, 1, 1));
    // Shares the text field's position, as setUp leaves just one of the two visible.
    edtDateAsNumber->setGeometry(16, 36, 110, 21);
    btnAccept = zform::makeButton(this, QStringLiteral("btnAccept"), QStringLiteral("Accept"), 30, 80, 75);
    btnClear = zform::makeButton(this, QStringLiteral("btnClear"), QStringLiteral("Clear"), 113, 80, 75);
    btnCancel = zform::makeButton(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), 196, 80, 75);
    btnCancel->setDefault(true);
    lblCopyright = zform::makeCopyRightLabel(this, 122);
    connect(btnAccept, &QPushButton::clicked, this, &TfrmZEdtDate::btnAcceptClick);
    connect(btnClear, &QPushButton::clicked, this, &TfrmZEdtDate::btnClearClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ZSetCopyRightLabel(lblCopyright);
}

void TfrmZEdtDate::setUp(const QString& caption, const QString& prompt, bool asText, TDateTime date,
                         const QString& dateText)
{
    setWindowTitle(caption);
    lblPrompt->setText(prompt);
    lblPrompt->adjustSize();
    // btnAcceptClick decides by this flag whether to check the text, so it must agree with the
    // visible field.
    m_asText = asText;
    edtDateAsString->setVisible(asText);
    lblFormat->setVisible(asText);
    edtDateAsNumber->setVisible(!asText);
    if (asText) {
        edtDateAsString->setText(dateText);
        edtDateAsString->setFocus();
    } else {
        const QDateTime value = ZFromDateTime(date);
        // An invalid date is not passed on, and the picker keeps the date it already had.
        if (value.isValid())
            edtDateAsNumber->setDate(value.date());
        edtDateAsNumber->setFocus();
    }
}

void TfrmZEdtDate::btnAcceptClick()
{
    // text() drops the mask's blanks but keeps its slashes, so an untouched field hands "//" to
    // the check, not an empty string.
    if (m_asText && !ZIsDateText(edtDateAsString->text())) {
        ZWarning(QStringLiteral("The date (") + edtDateAsString->text()
                 + QStringLiteral(") format is not in the correct format ") + kDateFormat + QLatin1Char('.'));
        edtDateAsString->setFocus();
        return;
    }
    // Undoes an earlier Clear if the same form is run again.
    m_cleared = false;
    accept();
}

void TfrmZEdtDate::btnClearClick()
{
    if (!ZYesNo(QStringLiteral("Clear the date")))
        return;
    m_cleared = true;
    accept();
}

// Clear leaves the field itself as it was, so the flag has to override its text here.
QString TfrmZEdtDate::dateText() const { return m_cleared ? QString() : edtDateAsString->text(); }

// A picked date gets the start of its day as time; 0.0 stands for a cleared date.
TDateTime TfrmZEdtDate::date() const
{
    return m_cleared ? 0.0 : ZToDateTime(edtDateAsNumber->date().startOfDay());
}

bool ZEditDate(const QString& caption, const QString& prompt, bool asText, TDateTime& date, QString& dateText)
{
    TfrmZEdtDate form;
    form.setUp(caption, prompt, asText, date, dateText);
    zform::centre(form);
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return false;
    if (asText)
        dateText = form.dateText();
    else
        date = form.date();
    return true;
}

bool ZEditDateAsString(const QString& caption, const QString& prompt, QString& dateText)
{
    // Only fills the parameter: in text mode the date is neither read nor written.
    TDateTime date = 0;
    return ZEditDate(caption, prompt, true, date, dateText);
}

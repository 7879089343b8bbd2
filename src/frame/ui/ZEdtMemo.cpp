// The memo dialog.
#include "frame/ui/ZEdtMemo.h"

#include "frame/ui/ZForms.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

// Edits plain text in a modal dialog and converts line breaks on the way in and out. ZEditMemo
// loads the text through setText, runs the form and, on Accept, reads it back through text(). The
// font buttons change the display only.
TfrmEditMemo::TfrmEditMemo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditMemo"));
    resize(520, 400);
    edtMemo = new QPlainTextEdit(this);
    edtMemo->setObjectName(QStringLiteral("edtMemo"));
    edtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtMemo->setGeometry(8, 8, 504, 320);
    btnSmallFont = zform::makeButton(this, QStringLiteral("btnSmallFont"), QStringLiteral("A"), 8, 336, 25);
    btnLargeFont = zform::makeButton(this, QStringLiteral("btnLargeFont"), QStringLiteral("A"), 40, 336, 25);
    // Both buttons are captioned "A"; the font tells the large one from the small one.
    btnLargeFont->setFont(zform::font(QStringLiteral("Courier New"), 12, false));
    btnAccept = zform::makeButton(this, QStringLiteral("btnAccept"), QStringLiteral("&Accept"), 180, 336, 75);
    btnCancel = zform::makeButton(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), 265, 336, 75);
    btnAccept->setDefault(true);
    lblCopyright = zform::makeCopyRightLabel(this, 370);
    connect(btnAccept, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSmallFont, &QPushButton::clicked, this, &TfrmEditMemo::btnSmallFontClick);
    connect(btnLargeFont, &QPushButton::clicked, this, &TfrmEditMemo::btnLargeFontClick);
    ZSetCopyRightLabel(lblCopyright);
}

QString TfrmEditMemo::text() const
{
    // The editor separates lines with "\n" alone, so no "\r" gets doubled: "a\nb" becomes
    // "a\r\nb".
    return edtMemo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TfrmEditMemo::setText(const QString& text)
{
    QString plain = text;
    // The optional "\n" makes a "\r\n" pair count as one break: "a\r\nb\rc" becomes "a\nb\nc",
    // with no blank line added.
    plain.replace(QRegularExpression(QStringLiteral("\r\n?")), QStringLiteral("\n"));
    edtMemo->setPlainText(plain);
}

void TfrmEditMemo::btnSmallFontClick() { edtMemo->setFont(zform::font(QStringLiteral("MS Sans Serif"), 8, false)); }

void TfrmEditMemo::btnLargeFontClick() { edtMemo->setFont(zform::font(QStringLiteral("Courier New"), 18, false)); }

bool ZEditMemo(const QString& caption, QString& text)
{
    TfrmEditMemo form;
    form.setWindowTitle(caption);
    form.setText(text);
    zform::centre(form);
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return false;
    // Even an unedited text can come back different, as "a\nb" returns as "a\r\nb".
    text = form.text();
    return true;
}

// The window of the military (phonetic) alphabet, which also spells a text.
#include "frame/ui/ZShowMilitaryAlphabet.h"

#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "frame/ui/ZEdtVar.h"
#include "frame/ui/ZForms.h"
#include "platform/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

}  // namespace

// Builds the alphabet listing and the dialog that shows it, and spells a text the user types.
// ZMilitaryAlphabetShow runs the form through ui::dialogs(), and the constructor fills the label
// once from ZMilitaryAlphabetLines. The Spell button leads to btnSpellClick, which asks, spells
// and reports while the form stays open. Listing and answer both take their words from
// ZSpellMilitary, so they agree.
QStringList ZMilitaryAlphabetLines()
{
    QStringList lines;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // ZSpellMilitary takes a text, so the letter is passed as a string of one character; the
        // same string starts the line.
        const QString text(QLatin1Char{letter});
        lines.append(text + QStringLiteral("  ") + ZSpellMilitary(text));
    }
    return lines;
}

TfrmZShowMilitaryAlphabet::TfrmZShowMilitaryAlphabet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZShowMilitaryAlphabet"));
    setWindowTitle(QStringLiteral("Military Alphabet"));
    resize(329, 460);
    auto* layout = new QVBoxLayout(this);

    auto* grpAlphabet = new QGroupBox(QStringLiteral("Military Alphabet"), this);
    grpAlphabet->setObjectName(QStringLiteral("grpAlphabet"));
    auto* groupLayout = new QVBoxLayout(grpAlphabet);
    m_lblAlphabet = new QLabel(ZMilitaryAlphabetLines().join(QLatin1Char('\n')), grpAlphabet);
    m_lblAlphabet->setObjectName(QStringLiteral("lblAlphabet"));
    groupLayout->addWidget(m_lblAlphabet);
    layout->addWidget(grpAlphabet, 1);

    auto* bottom = new QHBoxLayout;
    QLabel* lblCopyright = zform::makeCopyRightLabel(this, 0);
    auto* btnSpell = new QPushButton(QStringLiteral("Spell"), this);
    btnSpell->setObjectName(QStringLiteral("btnSpell"));
    auto* btnDone = new QPushButton(QStringLiteral("Done"), this);
    btnDone->setObjectName(QStringLiteral("btnDone"));
    // Enter presses Done, which accepts the form and so ends the exec in ZMilitaryAlphabetShow.
    btnDone->setDefault(true);
    bottom->addWidget(lblCopyright);
    bottom->addStretch(1);
    bottom->addWidget(btnSpell);
    bottom->addWidget(btnDone);
    layout->addLayout(bottom);
    ZSetCopyRightLabel(lblCopyright);

    connect(btnSpell, &QPushButton::clicked, this, &TfrmZShowMilitaryAlphabet::btnSpellClick);
    connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmZShowMilitaryAlphabet::btnSpellClick()
{
    ZInfo(QStringLiteral("This facility will spell the text that you") + CR
          + QStringLiteral("type using the military alphabet, eg \"CAT\"") + CR
          + QStringLiteral("is spelled \"Charlie, Alpha, Tango\"."));
    QString text;
    // A false result or an empty text ends the click without a message, as there is nothing to
    // spell.
    if (!ZEditVar(QStringLiteral("Text to spell using the military alphabet"), QStringLiteral("Text"), text, 0)
        || text.isEmpty())
        return;
    ZInfo(text + CR + QStringLiteral("is spelled") + CR + ZSpellMilitary(text));
}

void ZMilitaryAlphabetShow()
{
    // The form has no parent and lives on the stack, so it and its child widgets are destroyed
    // when this function returns.
    TfrmZShowMilitaryAlphabet form;
    ui::dialogs().exec(form);
}

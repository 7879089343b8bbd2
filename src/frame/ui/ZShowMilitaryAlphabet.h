// The window of the military (phonetic) alphabet, which also spells a text.
#pragma once

#include <QDialog>

class QLabel;

// The 26 letters with their words, a Spell button and a Done button.
class TfrmZShowMilitaryAlphabet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZShowMilitaryAlphabet(QWidget* parent = nullptr);
    // Explains the facility, asks for a text and shows its spelling.
    void btnSpellClick();

private:
    QLabel* m_lblAlphabet = nullptr;
};

// The letters A to Z, each with its word ("A  Alpha"), one a line.
QStringList ZMilitaryAlphabetLines();
// Shows the alphabet window until the user closes it.
void ZMilitaryAlphabetShow();

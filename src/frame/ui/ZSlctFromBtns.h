// The button-choice dialog, the accented-character choice and screen positions of controls.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What the layout of the button dialog depends on, in pixels of the form's fonts.
struct TSlctFromBtnsMeasures {
    int widestLine = 0;         // the widest line of the message
    int captionWidth = 0;       // the form's caption
    int lineCount = 1;
    int lineHeight = 13;        // the height of the letter "W"
    std::vector<int> captionWidths;  // each button's caption
    bool lastCancels = false;
    bool horizontal = false;
    bool tipStyle = false;
};

// Where everything goes: the message memo's size, each button and the support label.
struct TSlctFromBtnsLayout {
    int textWidth = 0;
    int memoHeight = 0;
    int formWidth = 0;
    int formHeight = 0;
    int labelTop = 0;
    std::vector<QRect> buttons;
};

TSlctFromBtnsLayout ZSlctFromBtnsLayout(const TSlctFromBtnsMeasures& m);

// The dialog: the message in a read-only memo over one button per caption.
class TfrmSlctFromBtns : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSlctFromBtns(QWidget* parent = nullptr);

    // Fills and lays the form out; the button numbers are 1-based, the cancelling last one 0.
    void setUp(const QString& caption, const QString& message, const QStringList& buttons, bool lastCancels,
               bool horizontal, int defaultButton, bool tipStyle);
    // The number of the button clicked; 0 until one is (and after Escape).
    int choice() const { return m_choice; }
    void BtnClick(int number);

    QPlainTextEdit* lblMsg;
    QWidget* pnlTop;
    QLabel* lblCopyright;
    std::vector<QPushButton*> btns;
    QPushButton* defaultBtn = nullptr;
    TSlctFromBtnsLayout layout;

    // Escape and closing the window choose nothing.
    void reject() override;

private:
    int m_choice = 0;
};

// The number of the button clicked (1 for the first); 0 for Escape or for the last button when it cancels.
int ZSlctFromBtnsForm(const QString& caption, const QString& message, const QStringList& buttons, bool lastCancels,
                      bool horizontal, int defaultButton, int top, int left, bool tipStyle);
int ZChooseButton(const QString& caption, const QString& message, const QStringList& buttons, bool lastCancels,
                  bool horizontal, int defaultButton, bool tipStyle);

// Lets the user choose one of the accented capitals and small letters of "e"; true and the character
// when one was chosen.
bool ZSelectCharacter(QChar& character, int top, int left);
// Lets the user choose such a character and inserts it at the edit's cursor.
void ZPasteCharacter(QLineEdit* edit, int top, int left);
// The control's position on the screen as the form's top and left plus the control's.
void ZControlScreenPos(const QWidget* form, const QWidget* control, int& top, int& left);

// The two-value dialog.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// One of the two values: its mask (Qt input-mask text, empty for none), character case
// (0 as typed, 1 upper, 2 lower), maximum length (0: none) and checks.
struct TTwoVarsField {
    QString prompt;
    int maxLength = 0;
    bool integerOnly = false;
    int charCase = 0;
    bool positiveOnly = false;
    QString mask;
};

// The warning for a value that fails its checks; empty when the value is fine.
QString ZTwoVarsFault(const QString& value, bool integerOnly, bool positiveOnly);

// The edit widths and the form width for the label widths and maximum lengths (0: the edit keeps
// its own width); the buttons stand around the form's middle.
struct TTwoVarsLayout {
    int edit1Left = 0, edit1Width = 0, edit2Left = 0, edit2Width = 0;
    int formWidth = 0, acceptLeft = 0, cancelLeft = 0;
};
TTwoVarsLayout ZTwoVarsLayout(int label1Right, int label2Right, int maxLength1, int maxLength2, int designWidth);

class TfrmEditTwoVars : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditTwoVars(QWidget* parent = nullptr);

    void setUp(const QString& caption, const TTwoVarsField& field1, const QString& value1, const TTwoVarsField& field2,
               const QString& value2);
    // Checks edit 1 and then edit 2; the first that fails is warned about and gets the focus.
    void btnAcceptClick();

    QLabel* lbl1;
    QLabel* lbl2;
    QLineEdit* edt1;
    QLineEdit* edt2;
    QPushButton* btnAccept;
    QPushButton* btnCancel;
    QLabel* lblCopyright;
    TTwoVarsLayout layout;

private:
    TTwoVarsField m_field1;
    TTwoVarsField m_field2;
};

// True and both values, trimmed, on Accept; both untouched on Cancel.
bool ZEditTwoVars(const QString& caption, const QString& prompt1, const QString& prompt2, QString& value1,
                  QString& value2, int maxLength1, int maxLength2, bool integerOnly1, bool integerOnly2, int charCase1,
                  int charCase2, bool positiveOnly1, bool positiveOnly2, const QString& mask1, const QString& mask2);

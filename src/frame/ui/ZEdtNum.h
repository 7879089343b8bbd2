// The number dialogs and the number checks they use.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// A whole number with an optional message above it.
class TfrmEditNumber : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditNumber(QWidget* parent = nullptr);

    void setUp(const QString& caption, const QString& message, const QString& what, const QString& number,
               int maxLength, bool emptyAllowed, bool negativeAllowed, int firstChar);
    // Closes with OK only when the text is a valid number; otherwise warns and keeps the edit focused.
    void btnAcceptClick();
    // The accepted text: "0" for an empty text when empty is allowed.
    QString number() const;

    QPlainTextEdit* mmoMesg;
    QWidget* pnlX;
    QLabel* lblWhat;
    QLineEdit* edtNum;
    QPushButton* btnAccept;
    QPushButton* btnCancel;
    QLabel* lblCopyright;

private:
    QString m_what;
    bool m_emptyAllowed = false;
    bool m_negativeAllowed = false;
};

// Checks a number text: empty (refused unless allowed, else it counts as 0), a number, a whole
// number unless reals are allowed, and not negative unless allowed. Warns and returns false on a fault.
bool ZCheckNumberText(const QString& text, const QString& what, bool emptyAllowed, bool realAllowed,
                      bool negativeAllowed);
// The same for an edit's text; the edit gets the focus on a fault.
bool ZCheckNumberEdit(QLineEdit* edit, const QString& what, bool emptyAllowed, bool realAllowed, bool negativeAllowed);

// True and the number text on Accept; firstChar (-1: none) is a key the user already pressed and
// replaces the text; left (-1: default) is the form's left position.
bool ZEditNumberForm(const QString& caption, const QString& message, const QString& what, QString& number,
                     int maxLength, bool emptyAllowed, bool negativeAllowed, int firstChar = -1, int left = -1);
bool ZEditInteger(const QString& caption, const QString& message, int& value, int maxLength, bool emptyAllowed,
                  bool negativeAllowed, int firstChar = -1, int left = -1);
bool ZEditIntegerMsg(const QString& caption, const QString& message, const QString& what, int& value, int maxLength,
                     bool emptyAllowed, bool negativeAllowed, int firstChar = -1, int left = -1);

// The one-line text dialog.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The sizes of the text dialog: the form and edit widths for a maximum length (0: none) and how far
// a prompt of several lines moves up.
struct TEditVarSizes {
    int formWidth = 0;
    int editWidth = 0;
    int promptRaise = 0;
};
TEditVarSizes ZEditVarSizes(int maxLength, int promptLines);

// A prompt over one edit with Accept and Cancel.
class TfrmEditVar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditVar(QWidget* parent = nullptr);

    void setUp(const QString& caption, const QString& prompt, const QString& text, bool emptyAllowed, int maxLength,
               int charCase);
    // An empty text, unless allowed, is accepted only when the user confirms it.
    void btnAcceptClick();

    QLabel* lblTitle;
    QLineEdit* edtText;
    QPushButton* btnAccept;
    QPushButton* btnCancel;
    QLabel* lblCopyright;

private:
    bool m_emptyAllowed = false;
};

// True and the text on Accept; the text untouched on Cancel. maxLength 0: no limit; charCase
// 0 as typed, 1 upper case, 2 lower case.
bool ZEditVarForm(const QString& caption, const QString& prompt, QString& text, bool emptyAllowed, int maxLength,
                  int charCase);
// Without a length limit; an empty text needs the user's confirmation.
bool ZEditVar(const QString& caption, const QString& prompt, QString& text, int charCase = 0);
bool ZEditVarCase(const QString& caption, const QString& prompt, QString& text, bool emptyAllowed, int charCase,
                  int maxLength);
// Enabled: editable, window background, in the tab order; disabled: read-only, button face, not in it.
void ZEditEnable(QLineEdit* edit, bool enabled);

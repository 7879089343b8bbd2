// The list-choice dialog.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QLabel;

// The heights and width of the list dialog for its message, lines and caption on a screen.
struct TSelectFromStlSizes {
    int messageHeight = 0;
    int listHeight = 0;
    int formHeight = 0;
    int formWidth = 0;
    bool messageScrolls = false;  // the message memo was shrunk and scrolls
};

// The message panel and list grow with their lines within limits; when both do not fit on the
// screen they shrink together, never below their least heights.
TSelectFromStlSizes ZSelectFromStlSizes(int messageLines, int listLines, int screenHeight, int longestChars);

// The message over a list of lines; OK takes the selected line.
class TfrmSelectFromStl : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectFromStl(QWidget* parent = nullptr);

    // Fills and sizes the form and selects the first line equal to the text (case ignored), or,
    // for an empty text, the line of the index.
    void setUp(const QString& caption, const QString& message, const QStringList& lines, const QString& text,
               int index);
    // Closes with OK when a line is selected; otherwise warns "No item selected" and stays.
    void btnOkClick();
    void lbxItemsDoubleClick(QListWidgetItem* item);

    QWidget* pnlMsg;
    QPlainTextEdit* mmoMsg;
    QListWidget* lbxItems;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QLabel* lblCopyright;
    TSelectFromStlSizes sizes;
};

// True and the chosen line's text and 0-based index when the user accepted; both untouched otherwise.
bool ZSelectFromStlForm(const QString& caption, const QString& message, const QStringList& lines, QString& text,
                        int& index);
// Starts on the line equal to the text (none when it is empty); true and the chosen line.
bool ZSelectTextFromStl(const QString& caption, const QString& message, const QStringList& lines, QString& text);
// Starts on the line of the index; true and the chosen index.
bool ZSelectFromStl(const QString& caption, const QString& message, const QStringList& lines, int& index);

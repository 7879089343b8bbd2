// The memo dialog.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A multi-line text with Accept and Cancel and two buttons that switch between a small and a large font.
class TfrmEditMemo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditMemo(QWidget* parent = nullptr);

    // The memo's text with "\r\n" between its lines.
    QString text() const;
    void setText(const QString& text);

    void btnSmallFontClick();
    void btnLargeFontClick();

    QPlainTextEdit* edtMemo;
    QPushButton* btnAccept;
    QPushButton* btnCancel;
    QPushButton* btnSmallFont;
    QPushButton* btnLargeFont;
    QLabel* lblCopyright;
};

// Lets the user edit the text (line breaks "\r\n", "\r" or "\n"); true and the new text, with
// "\r\n" between its lines, on Accept; the text untouched on Cancel.
bool ZEditMemo(const QString& caption, QString& text);

// The rich-text note of a file.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

// The editor of a rich-text note, with a toolbar acting on the selection (or, without one, on the
// text typed next). The note is kept as HTML; a file of plain text loads as plain text.
class TfrmEdtMemoRtf : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEdtMemoRtf(QWidget* parent = nullptr);

    void setFile(const QString& folder, const QString& fileName);
    // Loads folder + file into the field when it exists; false when it exists but cannot be read.
    bool loadFile();
    // Saves the field as HTML into folder + file, replacing it whole; false after a warning when it cannot.
    bool saveFile();
    QTextEdit* edtContentRich() const { return m_edit; }

    void btnBoldClick();
    void btnItalicClick();
    void btnUnderlineClick();
    void btnFontClick();
    void btnAlignClick(Qt::Alignment alignment);
    void btnBulletClick();
    void btnInsertDateTimeClick();
    void btnUndoClick();
    void btnCancelClick();

    // Escape and Cancel close the editor only when the user agrees to lose the changes.
    void reject() override;

private:
    void mergeFormat(const QTextCharFormat& format);
    void showCurrentAttributes();
    QToolButton* addToolButton(const QString& name, const QString& caption, bool checkable);

    QString m_folder;
    QString m_fileName;
    QLabel* m_lblFolder = nullptr;
    QLabel* m_lblFile = nullptr;
    QTextEdit* m_edit = nullptr;
    QWidget* m_toolbar = nullptr;
    QToolButton* m_btnBold = nullptr;
    QToolButton* m_btnItalic = nullptr;
    QToolButton* m_btnUnderline = nullptr;
    QToolButton* m_btnAlignLeft = nullptr;
    QToolButton* m_btnAlignCenter = nullptr;
    QToolButton* m_btnAlignRight = nullptr;
    QToolButton* m_btnBullet = nullptr;
};

// Edits the note in folder + fileName; true when the user accepted and the file was saved. The
// file is untouched otherwise; a missing file opens empty and is created on acceptance.
bool ZEditMemoRtf(const QString& folder, const QString& fileName);

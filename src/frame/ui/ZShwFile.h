// The text-file viewer, viewing a file with another program, and starting programs.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// The text-file viewer: the numbered lines of a file below a message.
class TfrmShowFile : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShowFile(QWidget* parent = nullptr);

    // Reads the file's first 1000 lines into the memo, numbered; puts the message (with a note in
    // front of it when the file is longer) into the message memo and sizes its panel.
    void loadFile(const QString& fileName, const QString& message);
    QString fileName() const { return m_fileName; }
    QString message() const { return m_message; }

    void btnPrintClick();
    void btnFontClick();
    void btnViewAsXlsClick();

private:
    QString m_fileName;
    QString m_message;
    QWidget* m_pnlMsg = nullptr;
    QPlainTextEdit* m_mmoMsg = nullptr;
    QPlainTextEdit* m_mmoStl = nullptr;
};

// Shows a text file with its lines numbered (at most the first 1000) below the message. A missing
// or empty file gives a warning and no window.
void ZShowFile(const QString& caption, const QString& message, const QString& fileName);

// Lets the user choose a program among three offered ones, a browsed one or the one remembered
// under the settings key, and view the file with it (waiting until it ends). A missing file is reported.
void ZViewFile(const QString& fileName, const QString& title, const QString& path1, const QString& path2,
               const QString& path3, const QString& name1, const QString& name2, const QString& name3,
               const QString& settingsKey);
// ZViewFile for a CSV file: the spreadsheet programs and the desktop's program for the file,
// remembered under "CSV_READER".
void ZViewCsvFile(const QString& fileName);

// The program the desktop opens the file with (by its content type); true with the program's
// full path when there is one.
bool ZFindExecutable(const QString& fileName, QString& programPath);

// Starts folder + program (the folder empty or ending in "/"; an empty folder searches the PATH)
// with the parameters, split into arguments as a command line would be (double quotes group) but
// never through a shell, in this program's current folder. With wait set it returns once the
// program has ended, keeping the windows painted meanwhile. True when the program started.
bool ZRunProgram(const QString& folder, const QString& program, const QString& parameters, bool wait);
// ZRunProgram with the folder and file name of the program's full path.
bool ZRunFile(const QString& programPath, const QString& parameters, bool wait);

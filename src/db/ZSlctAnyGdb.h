// The database chooser with its history of chosen databases, and the dialog that renames a database
// file so that its name carries the application family's word.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The chooser: a database path typed or browsed for, the server address of a remote choice.
class TfrmGetDatabase : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGetDatabase(QWidget* parent = nullptr);

    // Fills the edits and remembers the choice in use (path and address) to recognise it; an empty path when no
    // database is connected.
    void setUp(int option, const QString& path, const QString& address, const QString& currentPath,
               const QString& currentAddress);

    void btnSelectDbsClick();
    // Checks the edits; a passing choice closes the form with OK and is kept as the chosen one.
    void btnAcceptClick();
    void btnGdbHistoryClick();
    void hlpIPAddressClick();

    int option() const { return m_option; }
    bool chosen() const { return m_chosen; }
    const QString& chosenPath() const { return m_chosenPath; }
    const QString& chosenAddress() const { return m_chosenAddress; }

    QGroupBox* grpDbs;
    QLineEdit* edtDbs;
    QPushButton* btnSelectDbs;
    QGroupBox* grpRemoteIp;
    QLabel* lblIp;
    QLineEdit* edtIP;
    QToolButton* hlpIPAddress;
    QPushButton* btnAccept;
    QPushButton* btnCancel;
    QPushButton* btnGdbHistory;
    QLabel* lblCopyright;

private:
    int m_option = 2;
    QString m_currentPath;
    QString m_currentAddress;
    bool m_chosen = false;
    QString m_chosenPath;
    QString m_chosenAddress;
};

// The rename dialog: the folder, the old name and an edited new name that must hold the family's word.
class TfrmZDbRenameGdbForApp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZDbRenameGdbForApp(QWidget* parent = nullptr);

    // Shows the folder and the old name (without extension) and proposes a free name with the word.
    void setUp(const QString& family, const QString& path);
    // Joins the folder and the edited name; an existing file is refused and the form stays open.
    void btnRenameClick();
    const QString& newPath() const { return m_newPath; }

    QPlainTextEdit* edtFolder;
    QLineEdit* edtOld;
    QLabel* lblContain;
    QLineEdit* edtNew;
    QPushButton* btnRename;
    QPushButton* btnCancel;
    QLabel* lblCopyright;

private:
    QString m_folder;
    QString m_newPath;
};

// The chooser; true and the option (1 remote, 2 local), address and path when the user accepted. The saved choice is
// named as the database in use, and closes the chooser as cancelled, only while it is connected.
bool ZGetDatabaseDialog(const QString& appCode, int& option, QString& address, QString& path, bool localOnly);
// The open dialog for a database file, starting near the path; true and the chosen file.
bool ZBrowseGdbFile(QString& path);
// Puts the path at the top of the history, once (compared without regard to case).
void ZAddToDbsHistory(const QString& path);
// The history's lines as the chooser lists them.
QStringList ZDbsHistoryLines();
// The proposed new name of a file in the folder: the word, the fewest underscores (1 to 20) for which
// no such file exists, the old name and ".gdb"; the old name when all twenty exist.
QString ZProposeFamilyName(const QString& folder, const QString& family, const QString& oldName);
// Offers to rename the file so that its name holds the family's word; true and the new path when the
// user chose a new name (the caller moves the file).
bool ZOfferRenameGdbForApp(const QString& family, const QString& path, QString& newPath);
// The help text on connecting two PCs.
QStringList ZRemoteConnectHelpLines();

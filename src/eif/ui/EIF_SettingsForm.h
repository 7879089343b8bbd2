// The timing settings screen: timing mode, import and export folders, auto-printing and the prefix filter.
#pragma once

#include "eif/EIF_Settings.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmEIF_Settings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEIF_Settings(QWidget* parent = nullptr);

    // Fills the screen from the current meeting and the settings.
    void setUp();
    // What the screen holds now.
    TEifSettingsInput input() const;
    bool foldersChanged() const { return m_foldersChanged; }

    // The chosen mode becomes the current meeting's mode at once and shows the groups it needs.
    void rdoModeClick();
    void btnSelectImportEtFolderClick();
    void btnSelectExportEtFolderClick();
    void btnSelectPrinterClick();
    void chkAutoPrintClick();
    void chkPrefixFilterClick();
    void hlpPrefixFilterClick();
    void hlpSprintTimerSettingsClick();
    // Closes with OK when the settings pass their checks; otherwise the screen stays after a warning.
    void btnAcceptClick();

    QGroupBox* grpElectronic;
    QButtonGroup* rdoMode;
    QRadioButton* rdoModeButtons[4];
    QWidget* grpEtFolders;
    QGroupBox* grpExportEtFolder;
    QPlainTextEdit* mmoScreenTip1;
    QPlainTextEdit* edtExportEtFolder;
    QLabel* lblExportEtFolderInvalid;
    QPushButton* btnSelectExportEtFolder;
    QGroupBox* grpRootXferFolder;
    QPlainTextEdit* mmoScreenTip2;
    QPlainTextEdit* edtImportEtFolder;
    QLabel* lblImportEtFolderInvalid;
    QPushButton* btnSelectImportEtFolder;
    QGroupBox* grpSelectPrinterForElecFiles;
    QCheckBox* chkAutoPrint;
    QLineEdit* edtPrinter;
    QPushButton* btnSelectPrinter;
    QGroupBox* grpFilterFiles;
    QCheckBox* chkPrefixFilter;
    QWidget* pnlPrefixFilter;
    QLineEdit* edtPrefixFilter;
    QToolButton* hlpPrefixFilter;
    QPlainTextEdit* mmoScreenTip3;
    QGroupBox* grpBackupFolder;
    QLabel* lblXferRoot;
    QLabel* lblMeetingFolderCode;
    QLabel* lblCopyFolder;
    QLabel* lblReplacedFolder;
    QPushButton* hlpSprintTimerSettings;
    QPushButton* btnAccept;
    QPushButton* btnCancel;
    QToolButton* btnTest;
    QToolButton* btnNotes;
    QToolButton* btnRqst;
    QLabel* lblCopyright;

private:
    void chooseFolder(QPlainTextEdit* memo, QLabel* invalid, const QString& title, const QString& key);

    bool m_foldersChanged = false;
};

// The timing settings screen; true when it was closed with Accept and its settings were stored.
// Folders and the printer chosen on the screen are stored at once, also when it is then cancelled.
bool ZEifEditSettings();

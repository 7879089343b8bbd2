// The import screen: the loaded result files of the meeting with the program rows they are linked to, the
// docked folder monitor, and the commands that link, tag, import, ignore, replace and join them.
#pragma once

#include "db/fb/Fb.h"
#include "eif/import/EIF_Import.h"
#include "eif/ui/EIF_LinkMonitorPanel.h"
#include "eif/ui/EIF_RaceList.h"
#include "platform/Dialogs.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace eif {
class ImportWorker;
}

class TfrmEIF_LinkAndImport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEIF_LinkAndImport(QWidget* parent = nullptr);
    ~TfrmEIF_LinkAndImport() override;

    // The screen that is open, or null.
    static TfrmEIF_LinkAndImport* current();

    // True while an import is written beside the screen: the screen takes no command and does not close,
    // and the wait window is up; importDone follows.
    bool importing() const { return m_importing; }
    // Refused while an import is written.
    void reject() override;

    const std::vector<TEifRaceListRow>& rows() const { return m_rows; }
    const TEifRaceState& state() const { return m_state; }
    int currentRow() const { return m_current; }
    // Moves to the row and runs the moving steps.
    void setCurrentRow(int row);
    TEifListMode mode() const;
    // Builds the race list again (mode, filter and banner clicks).
    void openRaceList();
    // Re-reads the current race after a command and moves on when it left the filter.
    void refreshAfterCommand();
    // Gives the screen, with its lists and the monitor in place, the one size it keeps while open: room for
    // every column and for a whole final in both lower grids, within the area and never below the designed
    // size; and puts it in the middle of the area.
    void placeIn(const QRect& area);

    void btnSelectClick();
    void btnIgnoreClick();
    void btnDisconnectClick();
    void btnReplaceClick();
    void btnImportFileClick();
    void pnlJoinImportFileClick();
    void btnTagAthletesClick();
    void btnTagLanesClick();
    void pnlJoinAsgnAthsClick();
    void pnlDuplicatesClick();
    void pnlJoinsClick();
    void btnViewFileClick();
    void btnViewPhotoClick();
    void btnPrintFileClick();
    void btnRenameClick();
    void hlpTagClick();
    void hlpDuplicatesClick();
    void hlpJoinsClick();
    void pnlRefreshClick();
    // The counter timer's tick; it also keeps the title's word on the monitor up to date.
    void tmrElecFileLoadCounterTimer();
    // The title: the meeting's timing system, and a note when this screen's folder monitor is off.
    void showMonitorState();

    QPushButton* Panel1;
    QRadioButton* rdoLanes;
    QRadioButton* rdoLong;
    QRadioButton* rdoBoth;
    QRadioButton* rdoDups;
    QCheckBox* chkIncludeIgnoredReplacedImported;
    QTableWidget* grdMatchRace;
    QPushButton* btnViewFile;
    QPushButton* btnViewPhoto;
    QPushButton* btnPrintFile;
    QPushButton* btnRename;
    QPushButton* btnIgnore;
    QPushButton* btnDisconnect;
    QPushButton* btnReplace;
    QPushButton* pnlSelect;
    QPushButton* pnlDuplicates;
    QPushButton* pnlJoins;
    QPushButton* hlpDuplicates;
    QPushButton* hlpJoins;
    QGroupBox* grpLoadingTrigger;
    QLabel* lblElecFileChecksCount;
    QLabel* lblTriggerCounter;
    QPushButton* pnlRefresh;
    QWidget* pnlLoadingDock;
    QPushButton* btnExit;
    QTableWidget* grdElecLanes;
    QTableWidget* grdFinalPart;
    QGroupBox* grpTagAthsOrLanes;
    QPushButton* btnTagAthletes;
    QPushButton* btnTagLanes;
    QPushButton* hlpTag;
    QPushButton* pnlJoinAsgnAths;
    QPushButton* btnImportFile;
    QPushButton* pnlJoinImportFile;
    QPlainTextEdit* mmoMonitoringFolder;
    QTimer* tmrElecFileLoadCounter;

signals:
    // An import handed beside the screen is done: its messages and summary were shown, the commands are
    // back and the list was read again when results were written.
    void importDone();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // False after the warning when the list has no rows.
    bool hasRows(const char* warning = "No loaded files avaialable");
    const TEifRaceListRow& row() const { return m_rows[std::size_t(m_current)]; }
    // Reads and shows the list without moving in it.
    void buildRaceList();
    void workOutState();
    void afterMove();
    void fillRanks();
    void fillStarters();
    void tag(int choice);
    QString filter(fb::Params& params);
    // Runs the import command with a runner that writes beside the screen; the list is read again once
    // results were written.
    void importBeside(const std::function<bool(const TEifImportRunner&, std::function<void(bool)>)>& import);
    void writeBeside(const std::function<void()>& write, const std::function<void()>& then);
    void setImporting(bool on);
    void showWaitWindow(bool open);
    // A window of the import beside the screen, shown here.
    void showImportWindow(const ui::WindowEvent& event);

    std::vector<TEifRaceListRow> m_rows;
    int m_current = -1;
    TEifRaceState m_state;
    bool m_listOpening = false;
    eif::screen::MonitorPanel m_panel;
    QWidget* m_right = nullptr;
    std::unique_ptr<eif::ImportWorker> m_importWorker;  // made at the first import
    bool m_importing = false;
    bool m_importWrote = false;
};

// Opens the import screen modally with the folder monitor docked, and returns when it closes. Its list and the
// monitor's folders are read under the wait window; when the database does not answer (said once) it does not open.
void ZEifLinkAndImport();
// One counter tick on the open screen (for the database event "TMTC_LOADED").
void ZEifFilesLoadedNotify();

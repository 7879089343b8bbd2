// The monitor form and the routines around the one monitor of the process.
#include "eif/monitor/ui/EIF_ParseAndLoad.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbsConnect.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_FolderAndInfo.h"
#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_OperatorChange.h"
#include "eif/import/ui/EIF_Viewers.h"
#include "frame/ZIniFile.h"
#include "frame/ZWaiter.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "model/MeetingGlobals.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

std::unique_ptr<TfrmEIF_ParseAndLoad>& monitorForm()
{
    static std::unique_ptr<TfrmEIF_ParseAndLoad> form;
    return form;
}

// Removes the meeting's races with their result lines in one transaction, as an operator's change that waits for
// another PC's change of them; the counts of rows removed.
bool deleteRaces(int& races, int& ranks)
{
    races = 0;
    ranks = 0;
    const fb::Params meeting{{str("MEETINGNO"), cm.nMeetNo}};
    const db::OperatorChange change = eif::meetingFilesChange();
    return db::inOneTransaction(
        [&] {
            // The lines' further facts are kept under their races' numbers negated; they are no places of their own.
            db::exec(eif::kDeleteMeetingFurtherFactsSql, meeting);
            ranks = db::exec(str("delete from EIF_RANK where RACENO in ") + CR
                                 + str(" (select RACENO from EIF_RACE where MEETINGNO=:MEETINGNO)"),
                             meeting);
            races = db::exec(str("delete from EIF_RACE where MEETINGNO=:MEETINGNO"), meeting);
        },
        str("The loaded races could not be deleted:"));
}

}  // namespace

TfrmEIF_ParseAndLoad::TfrmEIF_ParseAndLoad(eif::MonitorFolders folders, QWidget* parent)
    : QWidget(parent), m_monitor(std::make_shared<eif::FolderMonitor>(std::move(folders)))
{
    setObjectName(str("frmEIF_ParseAndLoad"));
    grpMonitor = new QGroupBox(ZEifModeCaption(cm.ELEC_TIME_MODE) + str(" Folder"), this);
    grpMonitor->setObjectName(str("grpMonitor"));
    lblActiveState = new QLabel(grpMonitor);
    lblActiveState->setObjectName(str("lblActiveState"));
    lblActiveState->setAlignment(Qt::AlignCenter);
    lblActiveState->setAutoFillBackground(true);
    btnMonitorActivate = new QPushButton(str("ON"), grpMonitor);
    btnMonitorActivate->setObjectName(str("btnMonitorActivate"));
    btnMonitorActivate->setFlat(true);
    btnMonitorDeactivate = new QPushButton(str("OFF"), grpMonitor);
    btnMonitorDeactivate->setObjectName(str("btnMonitorDeactivate"));
    lblQueue = new QLabel(str("0"), grpMonitor);
    lblQueue->setObjectName(str("lblQueue"));
    lblConnection = new QLabel(str("connection lost, reconnecting"), grpMonitor);
    lblConnection->setObjectName(str("lblConnection"));
    lblConnection->setStyleSheet(str("color: red;"));
    lblConnection->setWordWrap(true);
    lblConnection->hide();
    lblHeldHeats = new QLabel(grpMonitor);
    lblHeldHeats->setObjectName(str("lblHeldHeats"));
    lblHeldHeats->setStyleSheet(str("color: red;"));
    lblHeldHeats->setWordWrap(true);
    lblHeldHeats->hide();
    lblImportFolder = new QLabel(str("import folder cannot be read"), grpMonitor);
    lblImportFolder->setObjectName(str("lblImportFolder"));
    lblImportFolder->setStyleSheet(str("color: red;"));
    lblImportFolder->setWordWrap(true);
    lblImportFolder->hide();
    grpLoaded = new QGroupBox(str("Loaded"), grpMonitor);
    grpLoaded->setObjectName(str("grpLoaded"));
    lblLoadedCount = new QLabel(str("0"), grpLoaded);
    lblLoadedCount->setObjectName(str("lblLoadedCount"));
    btnRevertImports = new QPushButton(str("Revert"), grpMonitor);
    btnRevertImports->setObjectName(str("btnRevertImports"));
    // A fuchsia panel, not an ordinary button: it removes what was loaded.
    btnRevertImports->setFlat(true);
    btnRevertImports->setAutoFillBackground(true);
    QPalette fuchsia = btnRevertImports->palette();
    fuchsia.setColor(QPalette::Button, QColor(255, 0, 255));
    btnRevertImports->setPalette(fuchsia);
    mmoLoadDurations = new QPlainTextEdit(grpMonitor);
    mmoLoadDurations->setObjectName(str("mmoLoadDurations"));
    mmoLoadDurations->setReadOnly(true);
    mmoLoadDurations->setPlainText(QString(8, QLatin1Char('\n')) + str("m-sec"));
    // Room for the nine lines it keeps, so that none scrolls out of sight.
    mmoLoadDurations->setMinimumHeight(9 * mmoLoadDurations->fontMetrics().lineSpacing()
                                       + 2 * int(mmoLoadDurations->document()->documentMargin()) + 2 * mmoLoadDurations->frameWidth());
    lblLoadDurations = new QLabel(str("Last looks at the folder:"), grpMonitor);
    lblLoadDurations->setObjectName(str("lblLoadDurations"));
    lblSlowNote = new QLabel(str("If the loading slows ") + QLatin1Char('\n') + str("down, clear the folder"), grpMonitor);
    lblSlowNote->setObjectName(str("lblSlowNote"));
    pnlPrefixFilter = new QWidget(grpMonitor);
    pnlPrefixFilter->setObjectName(str("pnlPrefixFilter"));
    edtPrefixFilter = new QLineEdit(pnlPrefixFilter);
    edtPrefixFilter->setObjectName(str("edtPrefixFilter"));
    edtPrefixFilter->setReadOnly(true);
    tmrMonitorFiles = new QTimer(this);
    tmrMonitorFiles->setObjectName(str("tmrMonitorFiles"));
    tmrMonitorFiles->setInterval(3000);

    auto* loaded = new QVBoxLayout(grpLoaded);
    loaded->addWidget(lblLoadedCount);
    auto* prefix = new QHBoxLayout(pnlPrefixFilter);
    prefix->setContentsMargins(0, 0, 0, 0);
    prefix->addWidget(edtPrefixFilter);
    auto* state = new QHBoxLayout;
    state->addWidget(lblActiveState);
    state->addWidget(btnMonitorActivate);
    state->addWidget(btnMonitorDeactivate);
    state->addWidget(lblQueue);
    auto* box = new QVBoxLayout(grpMonitor);
    box->addLayout(state);
    box->addWidget(lblConnection);
    box->addWidget(lblHeldHeats);
    box->addWidget(lblImportFolder);
    box->addWidget(grpLoaded);
    box->addWidget(lblLoadDurations);
    box->addWidget(mmoLoadDurations);
    box->addWidget(lblSlowNote);
    box->addWidget(pnlPrefixFilter);
    // Apart from the durations, so that it does not read as their title.
    box->addSpacing(8);
    box->addWidget(btnRevertImports);
    auto* own = new QVBoxLayout(this);
    own->addWidget(grpMonitor);

    connect(btnMonitorActivate, &QPushButton::clicked, this, &TfrmEIF_ParseAndLoad::monitorOn);
    connect(btnMonitorDeactivate, &QPushButton::clicked, this, &TfrmEIF_ParseAndLoad::monitorOff);
    connect(btnRevertImports, &QPushButton::clicked, this, &TfrmEIF_ParseAndLoad::btnRevertImportsClick);
    connect(tmrMonitorFiles, &QTimer::timeout, this, &TfrmEIF_ParseAndLoad::tmrMonitorFilesTimer);
    showActive();
}

TfrmEIF_ParseAndLoad::~TfrmEIF_ParseAndLoad()
{
    tmrMonitorFiles->stop();
    if (m_worker) {
        // The lock goes now unless the worker is at work; the worker shows what is held, with what its job
        // at hand has to say, once it has ended.
        if (!m_worker->busy())
            m_monitor->unlock();
        m_worker->close(std::exchange(m_reports, {}));
    }
    undock();
}

eif::MonitorWorker& TfrmEIF_ParseAndLoad::worker()
{
    if (!m_worker) {
        // The worker attaches with what the process's connection was opened with.
        const TdmdCoreDbs* module = dmdCoreDbs();
        m_worker = new eif::MonitorWorker(m_monitor, m_printer,
                                          module ? fb::loginOf(module->dbsCore) : fb::ConnectionLogin{},
                                          ZDbsConnectTimeout());
        connect(m_worker, &eif::MonitorWorker::done, this, &TfrmEIF_ParseAndLoad::workDone);
    }
    return *m_worker;
}

void TfrmEIF_ParseAndLoad::setAutoPrint(bool on, eif::FolderMonitor::Printer printer)
{
    m_printer = std::move(printer);
    m_monitor->setAutoPrint(on, {});
}

void TfrmEIF_ParseAndLoad::showActive()
{
    QPalette palette = lblActiveState->palette();
    // White on dark green reads in sunlight too.
    palette.setColor(QPalette::Window, m_active ? QColor(0, 128, 0) : QColor(Qt::white));
    palette.setColor(QPalette::WindowText, m_active ? QColor(Qt::white) : QColor(Qt::red));
    lblActiveState->setPalette(palette);
    lblActiveState->setText(m_active ? str("On") : str("Off"));
    lblQueue->setText(QString::number(m_ticks));
}

bool TfrmEIF_ParseAndLoad::monitorOn()
{
    // The files written for the timing system would be loaded as its results: nothing is loaded while the
    // settings name one folder for both.
    const QString& importFolder = m_monitor->folders().importFolder;
    if (ZEifSameFolder(importFolder, ZEifExportFolder())) {
        ZWarning(ZEifSameFoldersText(importFolder) + CR + CR + str("The monitor stays Off: no file is loaded until")
                 + str(" one of the folders is changed under \"Settings\"."));
        m_active = false;
        tmrMonitorFiles->stop();
        showActive();
        return false;
    }
    QString reason;
    // The lock keeps a second monitor of the same meeting on this PC from loading the files again. A monitor
    // switched off while its worker was at work holds it still.
    if (m_unlockPending) {
        m_unlockPending = false;
    } else if (working()) {
        // Switched on again while on: the worker's job holds the monitor, which monitoring has locked already.
        // (Or just after it was switched off, while the worker lets go of its statements: the polls lock it.)
    } else if (!m_monitor->lock(reason) && !eif::monitorWorkersEnding()) {
        ZWarning(reason);
        m_active = false;
        tmrMonitorFiles->stop();
        showActive();
        return false;
    }
    // Otherwise the monitor of a screen closed a moment ago is still at its last job: its lock comes free
    // when it ends, and the polls take it then.
    m_ticks = 0;
    m_active = true;
    m_restPending = false;
    showActive();
    // Files a run stored but did not live to link are linked first.
    m_startPending = !worker().start(cm);
    tmrMonitorFiles->start();
    return true;
}

void TfrmEIF_ParseAndLoad::monitorOff()
{
    tmrMonitorFiles->stop();
    m_ticks = 0;
    m_startPending = false;
    if (working())
        m_unlockPending = true;
    else
        m_monitor->unlock();
    m_active = false;
    showActive();
    // Switched off, the monitor keeps no statements prepared, which would hold other programs' changes of its
    // tables: its worker lets go of them a moment later, unless monitoring is on again or the screen has closed
    // by then (the worker's end lets go of everything).
    QTimer::singleShot(0, this, &TfrmEIF_ParseAndLoad::rest);
}

void TfrmEIF_ParseAndLoad::rest()
{
    if (!m_active && m_worker)
        m_restPending = !m_worker->rest(cm);
}

void TfrmEIF_ParseAndLoad::tmrMonitorFilesTimer()
{
    tmrMonitorFiles->stop();
    if (!m_active)
        return;
    if (xEifFilesLoadedReset) {
        xEifFilesLoadedReset = false;
        lblLoadedCount->setText(QString::number(xEifFilesLoadedCount));
    }
    // The worker is still at its last job: the next tick tries again.
    if (working()) {
        tmrMonitorFiles->start();
        return;
    }
    ++m_ticks;
    lblQueue->setText(QString::number(m_ticks));
    // The timer runs again once the poll is done.
    worker().tick(cm);
}

void TfrmEIF_ParseAndLoad::workDone(const eif::MonitorWork& work)
{
    if (work.kind == eif::MonitorWork::Kind::Tick) {
        lblLoadedCount->setText(QString::number(lblLoadedCount->text().toInt() + work.report.loaded));
        QStringList lines = mmoLoadDurations->toPlainText().split(QLatin1Char('\n'));
        mmoLoadDurations->setPlainText(eif::appendDuration(lines, work.duration).join(QLatin1Char('\n')));
        lblHeldHeats->setText(str("waiting for another PC: ") + work.report.heldHeats.join(str(", ")));
        lblHeldHeats->setVisible(!work.report.heldHeats.isEmpty());
        lblImportFolder->setVisible(work.report.folderUnreadable);
    }
    lblConnection->setVisible(work.connectionLost || work.report.paused);
    for (const ui::HeldReport& report : work.reports)
        if (!report.box || !ui::holdsBox(m_reports, *report.box))
            m_reports.push_back(report);
    if (!m_active && m_unlockPending) {
        m_unlockPending = false;
        m_monitor->unlock();
    }
    if (m_restPending)
        rest();
    if (m_active && m_startPending)
        m_startPending = !worker().start(cm);
    if (m_active && !tmrMonitorFiles->isActive())
        tmrMonitorFiles->start();
    if (!m_reports.empty())
        QTimer::singleShot(0, this, &TfrmEIF_ParseAndLoad::showReports);
    emit workShown();
}

int TfrmEIF_ParseAndLoad::pollHere()
{
    if (working())
        return 0;
    eif::FolderMonitor::Printer own = m_monitor->exchangePrinter(m_printer);
    const int loaded = m_monitor->poll().loaded;
    m_monitor->exchangePrinter(std::move(own));
    // The screen's connection keeps nothing of a poll: the statements are kept on the worker's.
    m_monitor->releasePrepared();
    return loaded;
}

void TfrmEIF_ParseAndLoad::showReports()
{
    // A box opened here runs the event loop, so ticks go on and may hold more messages meanwhile.
    if (m_showingReports)
        return;
    m_showingReports = true;
    while (!m_reports.empty()) {
        const ui::HeldReport report = m_reports.front();
        m_reports.erase(m_reports.begin());
        ui::showReport(report);
    }
    m_showingReports = false;
}

void TfrmEIF_ParseAndLoad::btnRevertImportsClick()
{
    if (m_active) {
        ZWarning(str("First set monitoring Off before you use this facility"));
        return;
    }
    // Switched off, the worker may still be storing what its last look found.
    if (working()) {
        ZWarning(str("The folder monitor is still finishing its last look at the folder.") + CR
                 + str("Try again in a moment."));
        return;
    }
    const eif::MonitorFolders& folders = m_monitor->folders();
    if (!ZAreYouSure(str("! ! ! THIS IS ONLY USED FOR TESTING ! ! !") + CR + CR
                     + str("Clear the Races imported into the database, and") + CR + str("delete the copied files from")
                     + CR + folders.copyFolder + CR + str("and ") + CR + folders.replacedFolder + CR + CR
                     + str("The files in the MonitorFoder will all still be there:") + CR + folders.importFolder))
        return;
    monitorOff();
    int races = 0;
    int ranks = 0;
    if (!deleteRaces(races, ranks))
        return;
    // The copies keep the extension of the posted file.
    for (const QString& folder : {folders.copyFolder, folders.replacedFolder})
        for (const char* mask : {"*.txt", "*.lif"})
            if (!QDir(folder).entryList({str(mask)}, QDir::Files).isEmpty())
                ZDeleteFiles(folder + str(mask));
    ZInfo(str("Done: ") + QString::number(races) + str(" Races and ") + QString::number(ranks)
          + str(" places deleted, and copied files deleted.") + CR + CR + str("Exit and start the program again."));
}

void TfrmEIF_ParseAndLoad::showPrefix(bool on, const QString& prefix)
{
    pnlPrefixFilter->setVisible(on);
    edtPrefixFilter->setText(prefix);
}

void TfrmEIF_ParseAndLoad::dockInto(QWidget* panel)
{
    if (!panel->layout())
        new QVBoxLayout(panel);
    panel->layout()->addWidget(grpMonitor);
}

void TfrmEIF_ParseAndLoad::undock()
{
    if (grpMonitor->parentWidget() != this) {
        grpMonitor->setParent(this);
        layout()->addWidget(grpMonitor);
    }
}

void ZEifCreateMonitor()
{
    eif::MonitorFolders folders;
    {
        // The folders' reads wait for the database up to the call limit when the server has gone silent.
        const TWaiterScope waiting(str("Reading the meeting"));
        folders = {ZEifImportFolder(), ZEifCopyFolder(eifCopyFolder), ZEifCopyFolder(eifReplacedFolder),
                   ZEifMeetingFolder()};
    }
    // No monitor on folders that could not be read because the database did not answer: the loss was said.
    if (ZDbsConnectionLost())
        return;
    const struct {
        int number;
        QString folder;
    } required[] = {{236751, folders.importFolder}, {236752, folders.copyFolder}, {236753, folders.replacedFolder}};
    for (const auto& r : required)
        if (!ZEifFolderExists(r.folder))
            ZError(r.number, str("Folder: ") + r.folder);
    // The monitor reads the keys of the stored files beside the screen, at its first poll.
    auto form = std::make_unique<TfrmEIF_ParseAndLoad>(folders);
    const bool autoPrint = ZRegReadAppInt(kEifAutoPrintKey) == 1;
    const bool filter = ZRegReadAppInt(kEifHasPrefixFilterKey) == 1;
    QString prefix = ZRegReadApp(kEifPrefixFilterKey);
    if (!filter && !prefix.isEmpty()) {
        ZError(321987, str("Prefix filter not empty: ") + prefix + CR + str("Fixed"));
        prefix.clear();
    }
    form->monitor().setPrefixFilter(filter, prefix);
    form->setAutoPrint(autoPrint, [](const QString& name, int copyNo) { ZEifPrintLoadedFile(name, copyNo, true); });
    form->showPrefix(filter, prefix);
    monitorForm() = std::move(form);
}

void ZEifMonitorOn()
{
    if (monitorForm())
        monitorForm()->monitorOn();
}

void ZEifMonitorOff()
{
    if (monitorForm())
        monitorForm()->monitorOff();
}

void ZEifFreeMonitor()
{
    if (!monitorForm())
        return;
    monitorForm()->monitorOff();
    monitorForm().reset();
}

TfrmEIF_ParseAndLoad* ZEifMonitorForm() { return monitorForm().get(); }

void ZEifPollImportFolder()
{
    if (monitorForm() && monitorForm()->active())
        monitorForm()->pollHere();
}

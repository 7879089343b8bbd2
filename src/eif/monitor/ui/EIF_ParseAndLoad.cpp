// The monitor form and the routines around the one monitor of the process.
#include "eif/monitor/ui/EIF_ParseAndLoad.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_FolderAndInfo.h"
#include "eif/EIF_Settings.h"
#include "eif/import/ui/EIF_Viewers.h"
#include "frame/ZIniFile.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "model/MeetingGlobals.h"
#include "platform/Dialogs.h"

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

const QChar CR = QLatin1Char('\r');

QString str(const char* text) { return QString::fromLatin1(text); }

std::unique_ptr<TfrmEIF_ParseAndLoad>& monitorForm()
{
    static std::unique_ptr<TfrmEIF_ParseAndLoad> form;
    return form;
}

// Removes the meeting's races with their result lines in one transaction; the counts of rows removed.
bool deleteRaces(int& races, int& ranks)
{
    races = 0;
    ranks = 0;
    if (!ZSqlMdfyStart())
        return false;
    const fb::Params meeting{{str("MEETINGNO"), cm.nMeetNo}};
    int rows = 0;
    const bool done = ZSqlMdfyExecRows(str("delete from EIF_RANK where RACENO in ") + CR
                                           + str(" (select RACENO from EIF_RACE where MEETINGNO=:MEETINGNO)"),
                                       rows, meeting)
                      && (ranks = rows, ZSqlMdfyExecRows(str("delete from EIF_RACE where MEETINGNO=:MEETINGNO"), rows,
                                                         meeting));
    if (!done) {
        ZSqlMdfyRollback();
        return false;
    }
    races = rows;
    return ZSqlMdfyCommit();
}

// While a poll runs, the boxes that only report (one button or none) are held for later and answered at
// once; questions go through, as their answers decide what the poll does.
class HeldReports final : public ui::DialogHost {
public:
    explicit HeldReports(std::vector<ui::BoxRequest>& held) : m_held(held) {}
    void setHost(std::unique_ptr<ui::DialogHost> host) { m_host = std::move(host); }
    std::unique_ptr<ui::DialogHost> release() { return std::move(m_host); }

    ui::Button box(const ui::BoxRequest& request) override
    {
        if (request.buttons.size() > 1)
            return m_host ? m_host->box(request) : request.defaultButton;
        const bool same = std::any_of(m_held.begin(), m_held.end(), [&](const ui::BoxRequest& held) {
            return held.kind == request.kind && held.caption == request.caption && held.text == request.text;
        });
        if (!same)
            m_held.push_back(request);
        return request.buttons.empty() ? request.defaultButton : request.buttons.front();
    }
    // Without a host of its own the process shows nothing (the seam's placeholder).
    int exec(QDialog& form) override { return m_host ? m_host->exec(form) : 0; }
    QString chooseFile(const ui::FileRequest& request) override
    {
        return m_host ? m_host->chooseFile(request) : QString();
    }
    void beep(ui::BoxKind kind) override
    {
        if (m_host)
            m_host->beep(kind);
    }
    void window(const ui::WindowEvent& event) override
    {
        if (m_host)
            m_host->window(event);
    }
    void processEvents() override
    {
        if (m_host)
            m_host->processEvents();
    }

private:
    std::unique_ptr<ui::DialogHost> m_host;
    std::vector<ui::BoxRequest>& m_held;
};

// Holds the report boxes for the life of the scope, and puts the host back afterwards.
class HoldReportsScope {
public:
    explicit HoldReportsScope(std::vector<ui::BoxRequest>& held)
    {
        auto holder = std::make_unique<HeldReports>(held);
        m_holder = holder.get();
        m_holder->setHost(ui::installDialogs(std::move(holder)));
    }
    ~HoldReportsScope()
    {
        // The holder comes back from the seam and goes with this scope.
        std::unique_ptr<ui::DialogHost> previous = m_holder->release();
        const std::unique_ptr<ui::DialogHost> holder = ui::installDialogs(std::move(previous));
    }
    HoldReportsScope(const HoldReportsScope&) = delete;
    HoldReportsScope& operator=(const HoldReportsScope&) = delete;

private:
    HeldReports* m_holder = nullptr;
};

}  // namespace

TfrmEIF_ParseAndLoad::TfrmEIF_ParseAndLoad(eif::MonitorFolders folders, QWidget* parent)
    : QWidget(parent), m_monitor(std::make_unique<eif::FolderMonitor>(std::move(folders)))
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
    grpLoaded = new QGroupBox(str("Loaded"), grpMonitor);
    grpLoaded->setObjectName(str("grpLoaded"));
    lblLoadedCount = new QLabel(str("0"), grpLoaded);
    lblLoadedCount->setObjectName(str("lblLoadedCount"));
    btnRevertImports = new QPushButton(str("Revert"), grpMonitor);
    btnRevertImports->setObjectName(str("btnRevertImports"));
    btnRevertImports->setFlat(true);
    btnRevertImports->setAutoFillBackground(true);
    btnRevertImports->setStyleSheet(str("background-color: fuchsia;"));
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
    undock();
}

void TfrmEIF_ParseAndLoad::showActive()
{
    QPalette palette = lblActiveState->palette();
    palette.setColor(QPalette::Window, m_active ? QColor(Qt::green) : QColor(Qt::white));
    palette.setColor(QPalette::WindowText, m_active ? QColor(Qt::white) : QColor(Qt::red));
    lblActiveState->setPalette(palette);
    lblActiveState->setText(m_active ? str("On") : str("Off"));
    lblQueue->setText(QString::number(m_monitor->tickCount()));
}

bool TfrmEIF_ParseAndLoad::monitorOn()
{
    QString reason;
    // The lock keeps a second monitor of the same meeting on this PC from loading the files again.
    if (!m_monitor->lock(reason)) {
        ZWarning(reason);
        m_active = false;
        tmrMonitorFiles->stop();
        showActive();
        return false;
    }
    // Files a run stored but did not live to link are linked now.
    m_monitor->linkWaitingRaces();
    m_monitor->resetTicks();
    m_active = true;
    showActive();
    tmrMonitorFiles->start();
    return true;
}

void TfrmEIF_ParseAndLoad::monitorOff()
{
    tmrMonitorFiles->stop();
    m_monitor->resetTicks();
    m_monitor->unlock();
    m_active = false;
    showActive();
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
    const int before = m_monitor->loadedCount();
    qint64 duration = 0;
    {
        const HoldReportsScope hold(m_reports);
        duration = m_monitor->tick();
    }
    lblQueue->setText(QString::number(m_monitor->tickCount()));
    lblLoadedCount->setText(QString::number(lblLoadedCount->text().toInt() + m_monitor->loadedCount() - before));
    QStringList lines = mmoLoadDurations->toPlainText().split(QLatin1Char('\n'));
    mmoLoadDurations->setPlainText(eif::appendDuration(lines, duration).join(QLatin1Char('\n')));
    // Monitoring may have been switched off by a message box's owner during the poll.
    if (m_active)
        tmrMonitorFiles->start();
    if (!m_reports.empty())
        QTimer::singleShot(0, this, &TfrmEIF_ParseAndLoad::showReports);
}

void TfrmEIF_ParseAndLoad::showReports()
{
    // A box opened here runs the event loop, so ticks go on and may hold more messages meanwhile.
    if (m_showingReports)
        return;
    m_showingReports = true;
    while (!m_reports.empty()) {
        const ui::BoxRequest request = m_reports.front();
        m_reports.erase(m_reports.begin());
        ui::dialogs().box(request);
    }
    m_showingReports = false;
}

void TfrmEIF_ParseAndLoad::btnRevertImportsClick()
{
    if (m_active) {
        ZWarning(str("First set monitoring Off before you use this facility"));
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
    eif::MonitorFolders folders{ZEifImportFolder(), ZEifCopyFolder(eifCopyFolder), ZEifCopyFolder(eifReplacedFolder),
                                ZEifMeetingFolder()};
    const struct {
        int number;
        QString folder;
    } required[] = {{236751, folders.importFolder}, {236752, folders.copyFolder}, {236753, folders.replacedFolder}};
    for (const auto& r : required)
        if (!ZEifFolderExists(r.folder))
            ZError(r.number, str("Folder: ") + r.folder);
    auto form = std::make_unique<TfrmEIF_ParseAndLoad>(folders);
    form->monitor().loadKnownKeys();
    const bool autoPrint = ZRegReadAppInt(kEifAutoPrintKey) == 1;
    const bool filter = ZRegReadAppInt(kEifHasPrefixFilterKey) == 1;
    QString prefix = ZRegReadApp(kEifPrefixFilterKey);
    if (!filter && !prefix.isEmpty()) {
        ZError(321987, str("Prefix filter not empty: ") + prefix + CR + str("Fixed"));
        prefix.clear();
    }
    form->monitor().setPrefixFilter(filter, prefix);
    form->monitor().setAutoPrint(autoPrint, [](const QString& name, int copyNo) {
        ZEifPrintLoadedFile(name, copyNo, true);
    });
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
        xEifFilesLoadedCount += monitorForm()->monitor().poll().loaded;
}

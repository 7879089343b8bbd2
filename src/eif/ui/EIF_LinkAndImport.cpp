// The import screen: its layout, the race list and the moves in it. The commands, the list's grids and the
// monitor panel live in their own units.
#include "eif/ui/EIF_LinkAndImport.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifCodes.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "model/MeetingGlobals.h"
#include "platform/Dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace {

QString str(const char* text) { return QString::fromLatin1(text); }
QString num(int value) { return QString::number(value); }

const QChar CR = QLatin1Char('\r');

TfrmEIF_LinkAndImport* openScreen = nullptr;

void paint(QWidget* widget, const std::optional<QColor>& colour)
{
    widget->setAutoFillBackground(colour.has_value());
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Button, colour.value_or(QPalette().color(QPalette::Button)));
    palette.setColor(QPalette::Window, colour.value_or(QPalette().color(QPalette::Window)));
    widget->setPalette(palette);
}

}  // namespace

TfrmEIF_LinkAndImport::TfrmEIF_LinkAndImport(QWidget* parent) : QDialog(parent)
{
    setObjectName(str("frmEIF_LinkAndImport"));
    setWindowTitle(str("Import Electronic Files of ") + ZEifModeName(cm.ELEC_TIME_MODE));

    Panel1 = zform::makeButton(this, str("Panel1"),
                               str("The ONLY time that this screen EVER writes data to results is when you press \"Import\".            At ANY stage: if too complicated: capture with Tolbek."),
                               8, 4, 930, 22);
    Panel1->setFlat(true);

    auto* pnlEifMode = new QGroupBox(str("Mode:"), this);
    pnlEifMode->setObjectName(str("pnlEifMode"));
    pnlEifMode->setGeometry(8, 30, 640, 40);
    rdoLanes = new QRadioButton(str("Short"), pnlEifMode);
    rdoLong = new QRadioButton(str("Long"), pnlEifMode);
    rdoBoth = new QRadioButton(str("Both"), pnlEifMode);
    rdoDups = new QRadioButton(str("Duplicates"), pnlEifMode);
    chkIncludeIgnoredReplacedImported = new QCheckBox(str("Include Ignored, Replaced and Imported files"), pnlEifMode);
    const std::pair<QWidget*, const char*> modeWidgets[] = {{rdoLanes, "rdoLanes"}, {rdoLong, "rdoLong"}, {rdoBoth, "rdoBoth"},
                                                            {rdoDups, "rdoDups"}, {chkIncludeIgnoredReplacedImported, "chkIncludeIgnoredReplacedImported"}};
    int left = 50;
    for (const auto& [widget, name] : modeWidgets) {
        widget->setObjectName(str(name));
        widget->setGeometry(left, 16, name[0] == 'c' ? 300 : 80, 20);
        left += 85;
    }

    auto* header = new QLabel(str("FILES  Loaded Timetronics Files          EVENTS  Assigned Target Events"), this);
    header->setGeometry(8, 74, 700, 16);
    grdMatchRace = eif::screen::makeRaceGrid(this, 8, 90, 250);
    QFont bold = grdMatchRace->horizontalHeader()->font();
    bold.setBold(true);
    grdMatchRace->horizontalHeader()->setFont(bold);

    const int under = 346;
    btnViewFile = zform::makeButton(this, str("btnViewFile"), str("View File"), 8, under, 70);
    btnViewPhoto = zform::makeButton(this, str("btnViewPhoto"), str("View Photo"), 82, under, 70);
    btnPrintFile = zform::makeButton(this, str("btnPrintFile"), str("Print File"), 156, under, 70);
    btnRename = zform::makeButton(this, str("btnRename"), str("Rename"), 230, under, 70);
    btnIgnore = zform::makeButton(this, str("btnIgnore"), str("Ignore"), 304, under, 70);
    btnDisconnect = zform::makeButton(this, str("btnDisconnect"), str("Disconnect"), 378, under, 70);
    btnReplace = zform::makeButton(this, str("btnReplace"), str("Replace"), 452, under, 70);
    pnlSelect = zform::makeButton(this, str("pnlSelect"), str("1  [&S] Select"), 560, under, 110);

    const int right = 740;
    pnlDuplicates = zform::makeButton(this, str("pnlDuplicates"), str("Duplicates\n( mark elec files )"), right, 90, 160, 36);
    hlpDuplicates = zform::makeButton(this, str("hlpDuplicates"), str("?"), right + 165, 95, 24);
    pnlJoins = zform::makeButton(this, str("pnlJoins"), str("Joins\n( select the events )"), right, 130, 160, 36);
    hlpJoins = zform::makeButton(this, str("hlpJoins"), str("?"), right + 165, 135, 24);
    m_panel = eif::screen::makeMonitorPanel(this, right, 170);
    grpLoadingTrigger = m_panel.grpLoadingTrigger;
    lblElecFileChecksCount = m_panel.lblElecFileChecksCount;
    lblTriggerCounter = m_panel.lblTriggerCounter;
    pnlRefresh = m_panel.pnlRefresh;
    pnlLoadingDock = m_panel.pnlLoadingDock;
    btnExit = zform::makeButton(this, str("btnExit"), str("Exit"), right + 60, 600, 80);

    auto* lanesTitle = new QLabel(str("LOADED ELECTRONIC FILE : PERFORMANCES"), this);
    lanesTitle->setGeometry(8, 378, 340, 16);
    grdElecLanes = eif::screen::makeRanksGrid(this, 8, 394, 150);
    auto* partsTitle = new QLabel(str("ATHLETES OF TARGET EVENT"), this);
    partsTitle->setGeometry(370, 378, 340, 16);
    grdFinalPart = eif::screen::makeStartersGrid(this, 370, 394, 150);
    grdFinalPart->setFocusPolicy(Qt::NoFocus);

    grpTagAthsOrLanes = new QGroupBox(str("2  Long distance Events: Tag"), this);
    grpTagAthsOrLanes->setObjectName(str("grpTagAthsOrLanes"));
    grpTagAthsOrLanes->setGeometry(8, 550, 300, 50);
    btnTagAthletes = zform::makeButton(grpTagAthsOrLanes, str("btnTagAthletes"), str("[&A] thletes"), 8, 18, 90);
    auto* orLabel = new QLabel(str("or"), grpTagAthsOrLanes);
    orLabel->setGeometry(104, 22, 20, 16);
    btnTagLanes = zform::makeButton(grpTagAthsOrLanes, str("btnTagLanes"), str("[&L] anes"), 128, 18, 90);
    hlpTag = zform::makeButton(grpTagAthsOrLanes, str("hlpTag"), str("?"), 226, 18, 24);
    pnlJoinAsgnAths = zform::makeButton(this, str("pnlJoinAsgnAths"), str("2  Join: [&A] ssign Athletes"), 8, 560, 300, 30);
    pnlJoinAsgnAths->hide();
    btnImportFile = zform::makeButton(this, str("btnImportFile"), str("3  [&I] mport"), 320, 560, 150, 30);
    pnlJoinImportFile = zform::makeButton(this, str("pnlJoinImportFile"), str("3  Join : [&I] mport"), 320, 560, 150, 30);
    pnlJoinImportFile->hide();
    mmoMonitoringFolder = new QPlainTextEdit(this);
    mmoMonitoringFolder->setObjectName(str("mmoMonitoringFolder"));
    mmoMonitoringFolder->setReadOnly(true);
    mmoMonitoringFolder->setGeometry(480, 560, 250, 30);
    mmoMonitoringFolder->setPlainText(str("Folder = ") + ZEifImportFolder());
    auto* lblCopyright = zform::makeCopyRightLabel(this, 618);
    ZSetCopyRightLabel(lblCopyright);
    setFixedSize(946, 642);

    tmrElecFileLoadCounter = new QTimer(this);
    tmrElecFileLoadCounter->setObjectName(str("tmrElecFileLoadCounter"));
    tmrElecFileLoadCounter->setInterval(1000);

    const auto on = [this](QAbstractButton* button, void (TfrmEIF_LinkAndImport::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    on(Panel1, &TfrmEIF_LinkAndImport::openRaceList);
    for (QAbstractButton* radio : {static_cast<QAbstractButton*>(rdoLanes), static_cast<QAbstractButton*>(rdoLong),
                                   static_cast<QAbstractButton*>(rdoBoth), static_cast<QAbstractButton*>(rdoDups),
                                   static_cast<QAbstractButton*>(chkIncludeIgnoredReplacedImported)})
        on(radio, &TfrmEIF_LinkAndImport::openRaceList);
    on(btnViewFile, &TfrmEIF_LinkAndImport::btnViewFileClick);
    on(btnViewPhoto, &TfrmEIF_LinkAndImport::btnViewPhotoClick);
    on(btnPrintFile, &TfrmEIF_LinkAndImport::btnPrintFileClick);
    on(btnRename, &TfrmEIF_LinkAndImport::btnRenameClick);
    on(btnIgnore, &TfrmEIF_LinkAndImport::btnIgnoreClick);
    on(btnDisconnect, &TfrmEIF_LinkAndImport::btnDisconnectClick);
    on(btnReplace, &TfrmEIF_LinkAndImport::btnReplaceClick);
    on(pnlSelect, &TfrmEIF_LinkAndImport::btnSelectClick);
    on(pnlDuplicates, &TfrmEIF_LinkAndImport::pnlDuplicatesClick);
    on(pnlJoins, &TfrmEIF_LinkAndImport::pnlJoinsClick);
    on(hlpDuplicates, &TfrmEIF_LinkAndImport::hlpDuplicatesClick);
    on(hlpJoins, &TfrmEIF_LinkAndImport::hlpJoinsClick);
    on(pnlRefresh, &TfrmEIF_LinkAndImport::pnlRefreshClick);
    on(btnExit, &QDialog::reject);
    on(btnTagAthletes, &TfrmEIF_LinkAndImport::btnTagAthletesClick);
    on(btnTagLanes, &TfrmEIF_LinkAndImport::btnTagLanesClick);
    on(hlpTag, &TfrmEIF_LinkAndImport::hlpTagClick);
    on(pnlJoinAsgnAths, &TfrmEIF_LinkAndImport::pnlJoinAsgnAthsClick);
    on(btnImportFile, &TfrmEIF_LinkAndImport::btnImportFileClick);
    on(pnlJoinImportFile, &TfrmEIF_LinkAndImport::pnlJoinImportFileClick);
    connect(tmrElecFileLoadCounter, &QTimer::timeout, this, &TfrmEIF_LinkAndImport::tmrElecFileLoadCounterTimer);
    connect(grdMatchRace, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_listOpening && row >= 0 && row != m_current)
            setCurrentRow(row);
    });
    // The form's own keys come first: the buttons must not take S, A, L or I.
    for (QWidget* child : findChildren<QWidget*>())
        child->setFocusPolicy(child == grdMatchRace ? Qt::StrongFocus : Qt::NoFocus);
    openScreen = this;
}

TfrmEIF_LinkAndImport::~TfrmEIF_LinkAndImport()
{
    if (openScreen == this)
        openScreen = nullptr;
}

TfrmEIF_LinkAndImport* TfrmEIF_LinkAndImport::current() { return openScreen; }

TEifListMode TfrmEIF_LinkAndImport::mode() const
{
    if (rdoLanes->isChecked())
        return TEifListMode::Short;
    if (rdoLong->isChecked())
        return TEifListMode::Long;
    if (rdoBoth->isChecked())
        return TEifListMode::Both;
    if (rdoDups->isChecked())
        return TEifListMode::Duplicates;
    return TEifListMode::None;
}

QString TfrmEIF_LinkAndImport::filter(fb::Params& params)
{
    const bool hasRow = m_current >= 0 && m_current < int(m_rows.size());
    return ZEifRaceListFilter(mode(), chkIncludeIgnoredReplacedImported->isChecked(), hasRow ? row().duplicate : 0,
                              hasRow ? row().programNo : 0, params);
}

void TfrmEIF_LinkAndImport::openRaceList()
{
    buildRaceList();
    setCurrentRow(0);
}

void TfrmEIF_LinkAndImport::buildRaceList()
{
    if (mode() == TEifListMode::Duplicates && !chkIncludeIgnoredReplacedImported->isChecked()) {
        ZWarning(str("In duplicate mode, all must Events-types must show"));
        const QSignalBlocker quiet(chkIncludeIgnoredReplacedImported);
        chkIncludeIgnoredReplacedImported->setChecked(true);
    }
    fb::Params params;
    const QString where = filter(params);
    m_rows = eif::screen::readRaceRows(eif::screen::raceListSql(where), params);
    m_listOpening = true;
    eif::screen::fillRaceGrid(*grdMatchRace, m_rows);
    m_listOpening = false;
}

void TfrmEIF_LinkAndImport::setCurrentRow(int index)
{
    m_current = m_rows.empty() ? -1 : std::clamp(index, 0, int(m_rows.size()) - 1);
    if (m_current >= 0) {
        m_listOpening = true;
        grdMatchRace->setCurrentCell(m_current, 0);
        m_listOpening = false;
    }
    afterMove();
}

void TfrmEIF_LinkAndImport::workOutState()
{
    m_state = TEifRaceState{};
    // An empty list is normal (nothing loaded yet, or all filtered out): the state stays empty.
    if (m_current < 0)
        return;
    TEifRaceListRow& r = m_rows[std::size_t(m_current)];
    m_state.raceNo = r.raceNo;
    m_state.nJoined = r.nJoined;
    m_state.programNo = r.programNo;
    if (m_state.programNo > 0
        && ZSqlNRecs(str("select count(*) as NRECS from PROGRAM where MEETINGNO=:MEETINGNO and PROGRAMNO=:PROGRAMNO"),
                     {{str("MEETINGNO"), cm.nMeetNo}, {str("PROGRAMNO"), m_state.programNo}})
               == 0) {
        ZError(432988, str("Invalid Event: ") + num(m_state.programNo) + str(".") + CR + str("Are you mixing Files of two Meetings ?")
                           + CR + CR + str("The program wil now delete the invalid Event number."));
        ZEifDisconnectRace(r.raceNo);
        r.programNo = 0;
        m_state.programNo = 0;
    }
    m_state.status = r.status;
    if (m_state.programNo != 0)
        m_state.context = ZEifImportContext(r.raceNo, m_state.programNo);
    QString title;
    if (m_state.programNo != 0)
        title = m_state.context.runsInLanes ? str("Lane") : (m_state.context.byAthletes ? str("Athlete") : str("Lane"));
    grdElecLanes->horizontalHeaderItem(0)->setText(title);
}

void TfrmEIF_LinkAndImport::afterMove()
{
    workOutState();
    fillRanks();
    fillStarters();
    const bool hasRow = m_current >= 0;
    const int duplicate = hasRow ? row().duplicate : 0;
    paint(rdoDups, eif::screen::duplicateColour(duplicate));
    paint(pnlDuplicates, eif::screen::duplicateColour(duplicate));
    paint(pnlJoins, m_state.nJoined > 0 ? std::optional<QColor>(eif::screen::kJoined) : std::nullopt);
    const bool joined = m_state.nJoined > 0;
    pnlJoinAsgnAths->setVisible(joined);
    grpTagAthsOrLanes->setVisible(!joined && m_state.programNo > 0 && !m_state.context.runsInLanes);
    btnImportFile->setVisible(!joined);
    pnlJoinImportFile->setVisible(joined);
}

void TfrmEIF_LinkAndImport::fillRanks() { eif::screen::fillRanks(*grdElecLanes, m_state); }

void TfrmEIF_LinkAndImport::fillStarters() { eif::screen::fillStarters(*grdFinalPart, m_state, m_current >= 0 ? row().assign : 0); }

void TfrmEIF_LinkAndImport::refreshAfterCommand()
{
    const int raceNo = m_state.raceNo;
    const int joinProgram = m_current >= 0 ? row().joinProgramNo : 0;
    const int index = m_current;
    fb::Params params;
    const QString where = filter(params);
    const bool stays = ZSqlNRecs(str("select count(*) as NRECS from EIF_RACE r where ") + where + CR + str(" and r.RACENO=:RACENO"),
                                 params.set(str("RACENO"), raceNo))
                       > 0;
    // The list is read again either way; the race keeps its row when it still passes the filter, else the
    // row that followed it takes its place.
    buildRaceList();
    if (stays) {
        for (int i = 0; i < int(m_rows.size()); ++i)
            if (m_rows[std::size_t(i)].raceNo == raceNo && m_rows[std::size_t(i)].joinProgramNo == joinProgram) {
                setCurrentRow(i);
                return;
            }
    }
    setCurrentRow(std::min(index, int(m_rows.size()) - 1));
}

void TfrmEIF_LinkAndImport::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_S:
            btnSelectClick();
            return;
        case Qt::Key_A:
            btnTagAthletesClick();
            return;
        case Qt::Key_L:
            btnTagLanesClick();
            return;
        case Qt::Key_I:
            btnImportFileClick();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(event);
}

void ZEifLinkAndImport()
{
    if (TfrmEIF_LinkAndImport::current()) {
        ZWarning(str("The application is already running"));
        return;
    }
    TfrmEIF_LinkAndImport screen;
    screen.openRaceList();
    eif::screen::dockMonitor(screen.pnlLoadingDock);
    screen.tmrElecFileLoadCounter->start();
    zform::centre(screen);
    ui::dialogs().exec(screen);
    screen.tmrElecFileLoadCounter->stop();
    eif::screen::undockMonitor();
}

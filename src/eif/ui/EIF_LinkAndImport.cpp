// The import screen. Its commands read the current race again first and change only EIF_RACE (and, through
// the dialogs, the result lines and joins); results are written only by the two import commands.
#include "eif/ui/EIF_LinkAndImport.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/ui/EIF_AsgnAths.h"
#include "eif/import/ui/EIF_AsgnLanes.h"
#include "eif/import/ui/EIF_DuplicateFiles.h"
#include "eif/import/ui/EIF_JoinAsgnAths.h"
#include "eif/import/ui/EIF_JoinSlctEvts.h"
#include "eif/import/ui/EIF_SelectEvent.h"
#include "eif/import/ui/EIF_Viewers.h"
#include "eif/monitor/EIF_Monitor.h"
#include "eif/monitor/ui/EIF_ParseAndLoad.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"
#include "items/PerfTexts.h"
#include "model/CalcPlaces.h"
#include "model/MeetingGlobals.h"
#include "model/MeetingWording.h"
#include "model/StdSqlSnippets.h"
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
#include <QVBoxLayout>

#include <map>
#include <set>

namespace {

QString str(const char* text) { return QString::fromLatin1(text); }
QString num(int value) { return QString::number(value); }

const QChar CR = QLatin1Char('\r');

TfrmEIF_LinkAndImport* openScreen = nullptr;

const QColor kDuplicateResolved(255, 192, 0);
const QColor kDuplicateOpen(237, 146, 155);
const QColor kJoined(128, 185, 227);
const QColor kTagged(121, 196, 123);

struct TColumn {
    const char* title;
    int width;
};
constexpr TColumn kRaceColumns[] = {{"File", 137}, {"Seq", 37},  {"Item", 52}, {"GnAg", 36}, {"Aths", 30}, {"Time", 37},
                                    {"Wind", 38},  {"Match", 51}, {"", 14},    {"Seq", 36},  {"Item", 60}, {"GnAg", 37},
                                    {"Lanes", 40}, {"Time", 36},  {"Status", 65}};
constexpr TColumn kRankColumns[] = {{"Lane", 33}, {"Perf", 54}, {"Place", 34}, {"Disq", 34},
                                    {"Surname", 71}, {"Name", 52}, {"Number", 43}};
constexpr TColumn kPartColumns[] = {{"Lane", 29}, {"Time", 50}, {"Place", 33}, {"Athlete", 125}, {"Team", 42}, {"Number", 47}};
constexpr int kProgramSeqColumn = 9;
constexpr int kMatchColumn = 7;

template <std::size_t N>
QTableWidget* makeGrid(QWidget* parent, const char* name, const TColumn (&columns)[N], int left, int top, int height)
{
    auto* grid = new QTableWidget(0, int(N), parent);
    grid->setObjectName(str(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    int width = 20;
    for (std::size_t c = 0; c < N; ++c) {
        grid->setHorizontalHeaderItem(int(c), new QTableWidgetItem(str(columns[c].title)));
        grid->setColumnWidth(int(c), columns[c].width);
        width += columns[c].width;
    }
    grid->setGeometry(left, top, width, height);
    return grid;
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setItem(row, column, new QTableWidgetItem(text));
}

void paint(QWidget* widget, const std::optional<QColor>& colour)
{
    widget->setAutoFillBackground(colour.has_value());
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Button, colour.value_or(QPalette().color(QPalette::Button)));
    palette.setColor(QPalette::Window, colour.value_or(QPalette().color(QPalette::Window)));
    widget->setPalette(palette);
}

std::optional<QColor> duplicateColour(int code)
{
    if (code < 1)
        return std::nullopt;
    return code == 1 ? kDuplicateResolved : kDuplicateOpen;
}

// A change of the race in one unit of work.
bool change(const std::function<void()>& body) { return db::inOneTransaction(body, str("The file could not be changed:")); }

}  // namespace

QString ZEifRaceListFilter(TEifListMode mode, bool includeAll, int currentDuplicate, int currentProgram, fb::Params& params)
{
    QString filter = str(" r.MEETINGNO=:MEETINGNO") + CR;
    params.set(str("MEETINGNO"), cm.nMeetNo);
    if (!includeAll)
        filter += str(" and ( not r.STATUS in (1,2,4) )") + CR;
    switch (mode) {
    case TEifListMode::Short:
        filter += str("  and ( r.C_RUN_IN_LANES = 1 )") + CR;
        break;
    case TEifListMode::Long:
        filter += str("  and ( Coalesce(r.C_RUN_IN_LANES,0) = 0 ) ") + CR;
        break;
    case TEifListMode::Duplicates:
        if (currentDuplicate > 0) {
            filter += str("  and ( ( r.C_DUPLICATE > 0 ) and ( r.PROGRAM_PROGNO = :DUPPROGRAM) )") + CR;
            params.set(str("DUPPROGRAM"), currentProgram);
        } else {
            ZWarning(str("The File that you select is not a duplicate.\rAll duplicates files will be shown,\r not only one selected Item."));
            filter += str("  and ( r.C_DUPLICATE > 0 ) ") + CR;
        }
        break;
    default:
        break;
    }
    return filter;
}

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
    grdMatchRace = makeGrid(this, "grdMatchRace", kRaceColumns, 8, 90, 250);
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
    grpLoadingTrigger = new QGroupBox(str("Files Loaded Count"), this);
    grpLoadingTrigger->setObjectName(str("grpLoadingTrigger"));
    grpLoadingTrigger->setGeometry(right, 170, 190, 70);
    lblElecFileChecksCount = new QLabel(str("0000"), grpLoadingTrigger);
    lblElecFileChecksCount->setObjectName(str("lblElecFileChecksCount"));
    lblElecFileChecksCount->setGeometry(8, 18, 50, 16);
    lblTriggerCounter = new QLabel(str("0"), grpLoadingTrigger);
    lblTriggerCounter->setObjectName(str("lblTriggerCounter"));
    lblTriggerCounter->setGeometry(70, 18, 50, 16);
    pnlRefresh = zform::makeButton(grpLoadingTrigger, str("pnlRefresh"), str("Click to Refresh"), 8, 38, 170);
    grpLoadingTrigger->hide();
    pnlLoadingDock = new QWidget(this);
    pnlLoadingDock->setObjectName(str("pnlLoadingDock"));
    pnlLoadingDock->setGeometry(right, 244, 198, 250);
    new QVBoxLayout(pnlLoadingDock);
    btnExit = zform::makeButton(this, str("btnExit"), str("Exit"), right + 60, 600, 80);

    auto* lanesTitle = new QLabel(str("LOADED ELECTRONIC FILE : PERFORMANCES"), this);
    lanesTitle->setGeometry(8, 378, 340, 16);
    grdElecLanes = makeGrid(this, "grdElecLanes", kRankColumns, 8, 394, 150);
    auto* partsTitle = new QLabel(str("ATHLETES OF TARGET EVENT"), this);
    partsTitle->setGeometry(370, 378, 340, 16);
    grdFinalPart = makeGrid(this, "grdFinalPart", kPartColumns, 370, 394, 150);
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
    mmoMonitoringFolder->setPlainText(str("Folder = ") + ZEifExportFolder());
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

void TfrmEIF_LinkAndImport::readRows(const QString& sql, const fb::Params& params)
{
    m_rows.clear();
    ZQuery query = ZQryViewCreate(sql, false, false);
    query->setParams(params);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            TEifRaceRow r;
            r.programNo = query->asInt(str("PROGRAM_PROGNO"));
            r.joinProgramNo = query->asInt(str("NJOINPROG"));
            r.raceNo = query->asInt(str("RACENO"));
            r.fileName = query->asString(str("FILE_NAME"));
            r.fileInfo = query->asString(str("FILE_INFO"));
            r.fileDateTime = query->asString(str("FILE_DATE_TIME"));
            r.status = query->asInt(str("STATUS"));
            r.match = query->asInt(str("MATCH"));
            r.assign = query->asInt(str("ASSIGN_ATH_OR_LANE"));
            r.programInfo = query->asString(str("PROGRAM_INFO"));
            r.duplicate = query->asInt(str("C_DUPLICATE"));
            r.copyNo = query->asInt(str("C_OVERWRITTEN"));
            r.runInLanes = query->asInt(str("C_RUN_IN_LANES"));
            m_rows.push_back(r);
        }
    }
    ZQryFree(query);
    for (TEifRaceRow& r : m_rows)
        r.nJoined = ZEifJoinCount(r.raceNo);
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
    const QString columns = str(" r.C_SEQ, r.C_HEAT, r.FILE_DATE_TIME, \r r.RACENO, r.FILE_NAME, r.FILE_INFO, r.FILE_SIZE, \r r.MATCH, r.STATUS, r.ASSIGN_ATH_OR_LANE, \r r.PROGRAM_INFO, \r r.C_DUPLICATE, r.C_OVERWRITTEN, r.C_RUN_IN_LANES \r");
    const QString sql = str("select r.PROGRAM_PROGNO, 0 as nJoinProg, ") + columns + str(" from EIF_RACE r ") + CR + str(" where ")
                        + where + str(" and ( not (select count(*) from EIF_JOIN_PRGM j where r.RACENO=j.RACENO ) > 0 )") + CR
                        + CR + str(" union all ") + CR + CR + str("select 0 as PROGRAM_PROGNO, j.PROGRAMNO as nJoinProg, ")
                        + columns + str("  from EIF_RACE r, EIF_JOIN_PRGM j ") + CR + str(" where ") + where
                        + str(" and r.RACENO = j.RACENO ") + CR + CR + str("   order by 3,4,5 ");
    readRows(sql, params);
    fillRaceGrid();
}

void TfrmEIF_LinkAndImport::fillRaceGrid()
{
    m_listOpening = true;
    grdMatchRace->clearContents();
    grdMatchRace->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const TEifRaceRow& r = m_rows[std::size_t(i)];
        const eif::InfoValues file = ZEifSplitInfo(r.fileInfo);
        QStringList program;
        if (r.nJoined == 0) {
            const eif::InfoValues info = ZEifSplitInfo(r.programInfo);
            program = {info.seqHeat, info.item, info.genderAge, info.count, info.time};
        } else if (r.joinProgramNo != 0) {
            const TEifProgramInfo info = ZEifProgramInfo(r.joinProgramNo);
            program = {info.seqHeat, info.item, info.genderAge, num(info.count), info.time};
        } else {
            program = {QString(), QString(), QString(), QString(), QString()};
        }
        const QStringList cells = QStringList{r.fileName, file.seqHeat, file.item, file.genderAge, file.count, file.time,
                                              file.wind, ZEifMatchName(r.match), QString()}
                                  + program + QStringList{ZEifStatusName(r.status)};
        for (int c = 0; c < cells.size(); ++c)
            setCell(grdMatchRace, i, c, cells[c]);
        grdMatchRace->item(i, 8)->setBackground(QPalette().color(QPalette::Button));
        if (const auto colour = duplicateColour(r.duplicate))
            grdMatchRace->item(i, kProgramSeqColumn)->setBackground(*colour);
        if (r.nJoined > 0)
            grdMatchRace->item(i, kMatchColumn)->setBackground(kJoined);
    }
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
    if (m_current < 0) {
        ZError(437865, str("No Files selected (in the current filter)."));
        return;
    }
    TEifRaceRow& r = m_rows[std::size_t(m_current)];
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
    paint(rdoDups, duplicateColour(duplicate));
    paint(pnlDuplicates, duplicateColour(duplicate));
    paint(pnlJoins, m_state.nJoined > 0 ? std::optional<QColor>(kJoined) : std::nullopt);
    const bool joined = m_state.nJoined > 0;
    pnlJoinAsgnAths->setVisible(joined);
    grpTagAthsOrLanes->setVisible(!joined && m_state.programNo > 0 && !m_state.context.runsInLanes);
    btnImportFile->setVisible(!joined);
    pnlJoinImportFile->setVisible(joined);
}

void TfrmEIF_LinkAndImport::fillRanks()
{
    grdElecLanes->clearContents();
    grdElecLanes->setRowCount(0);
    if (m_state.raceNo <= 0)
        return;
    const TEifSql rankSql = ZEifRankSql(m_state.raceNo);
    ZQuery query = ZQryViewCreate(rankSql.sql, false, false);
    query->setParams(rankSql.params);
    const TEifImportContext& c = m_state.context;
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            const int i = grdElecLanes->rowCount();
            grdElecLanes->insertRow(i);
            TEifAthlete athlete;
            if (m_state.programNo != 0)
                athlete = ZEifAthleteAtRank(c.eventNo, c.round, c.heatNo, c.isFinal, c.byAthletes, c.keyColumn,
                                            query->asInt(str("ATH_OR_LANE")));
            QString disq = ZStatusText(query->asInt(str("DISQ_STATUS")));
            if (disq.size() > 4)
                ZError(390834, str("Too long: ") + disq);
            const QStringList cells{query->asString(str("ATH_OR_LANE")), query->asString(str("PERFORMANCE")),
                                    query->asString(str("PLACE")), disq, athlete.surname, athlete.firstName, athlete.number};
            for (int col = 0; col < cells.size(); ++col)
                setCell(grdElecLanes, i, col, cells[col]);
        }
    }
    ZQryFree(query);
}

void TfrmEIF_LinkAndImport::fillStarters()
{
    grdFinalPart->clearContents();
    grdFinalPart->setRowCount(0);
    const TEifImportContext& c = m_state.context;
    if (c.eventNo <= 0)
        return;
    // The starters that a tagged result line names get a coloured time.
    std::set<int> named;
    const int assign = m_current >= 0 ? row().assign : 0;
    if (assign > 0) {
        const fb::Query tags = [&] {
            ZQuery q = ZQryViewCreate(str("select ATH_OR_LANE from EIF_RANK where RACENO=:RACENO"), false, false);
            q->setParams({{str("RACENO"), m_state.raceNo}});
            fb::Query rows;
            if (ZQryOpen(*q, true))
                rows = q->rows();
            ZQryFree(q);
            return rows;
        }();
        for (const auto& values : tags.rows())
            named.insert(values.at(0).toInt());
    }
    const TEifSql sql = ZEifStartersSql(c.isFinal, c.eventNo, c.round, c.heatNo, str("p.LANE"));
    ZQuery query = ZQryViewCreate(sql.sql, false, false);
    query->setParams(sql.params);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            const int i = grdFinalPart->rowCount();
            grdFinalPart->insertRow(i);
            const QStringList cells{query->asString(str("LANE")), query->asString(str("PERFORMANCE")), query->asString(str("PLACE")),
                                    ZAthleteText(*query), query->asString(str("TEAMABRV")), query->asString(str("NUMBER"))};
            for (int col = 0; col < cells.size(); ++col)
                setCell(grdFinalPart, i, col, cells[col]);
            const int key = assign == eif::AssignAthletes ? query->asInt(str("ATHLETENO")) : query->asInt(str("LANE"));
            if (named.count(key))
                grdFinalPart->item(i, 1)->setBackground(kTagged);
        }
    }
    ZQryFree(query);
}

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

bool TfrmEIF_LinkAndImport::hasRows(const char* warning)
{
    if (!m_rows.empty())
        return true;
    ZWarning(str(warning));
    return false;
}

void TfrmEIF_LinkAndImport::btnSelectClick()
{
    if (!hasRows())
        return;
    const TEifRaceRow r = row();
    int programNo = ZEifFindProgramBySeqHeat(ZEifInfoSeqHeatAndItem(r.fileInfo).seqHeat).programNo;
    if (programNo == 0)
        programNo = m_state.programNo;
    if (!ZEifSelectProgram(ZStdProgramSql(true), programNo))
        return;
    if (programNo == m_state.programNo) {
        ZWarning(str("You selected the Event you are already connected to !"));
        return;
    }
    if (ZEifProgramHasOtherRace(r.raceNo, programNo)
        && !ZYesNo(str("You selected an Event that is already connected to a file.\r\r Match anyway")))
        return;
    if (programNo <= 0)
        return;
    change([&] {
        if (m_state.programNo > 0)
            eif::unit::disconnectRace(r.raceNo);
        eif::unit::connectRace(r.raceNo, programNo);
        eif::unit::setRaceStatus(r.raceNo, eif::RaceMatched);
    });
    refreshAfterCommand();
}

void TfrmEIF_LinkAndImport::btnIgnoreClick()
{
    if (!hasRows())
        return;
    bool yes = true;
    switch (m_state.status) {
    case eif::RaceNew:
        yes = ZYesNo(str("\"Ignore\" this file"));
        break;
    case eif::RaceIgnore:
        ZWarning(str("This file is already \"Ignore\"."));
        return;
    case eif::RaceReplaced:
    case eif::RaceMatched:
        yes = ZYesNo(str("This file is already matched. \"Ignore\" anyway"));
        break;
    case eif::RaceImported:
        yes = ZYesNo(str("This file is already imported. \"Ignore\" anyway"));
        break;
    default:
        break;
    }
    if (!yes)
        return;
    const int raceNo = m_state.raceNo;
    change([&] {
        eif::unit::disconnectRace(raceNo);
        eif::unit::setRaceStatus(raceNo, eif::RaceIgnore);
    });
    refreshAfterCommand();
}

void TfrmEIF_LinkAndImport::btnDisconnectClick()
{
    if (!hasRows())
        return;
    if (m_state.programNo == 0) {
        ZWarning(str("The target event was not matched or selected yet"));
        return;
    }
    bool yes = true;
    switch (m_state.status) {
    case eif::RaceNew:
    case eif::RaceIgnore:
        ZError(462209, str("Status ") + ZEifStatusName(m_state.status) + str(" should not have a program connected."));
        return;
    case eif::RaceReplaced:
    case eif::RaceMatched:
        yes = ZYesNo(str("This file was already matched.\rRemove the match anyway"));
        break;
    case eif::RaceImported:
        yes = ZYesNo(str("This file was already imported.\rRemove the match anyway"));
        break;
    default:
        break;
    }
    if (!yes)
        return;
    ZEifDisconnectRace(m_state.raceNo);
    refreshAfterCommand();
}

void TfrmEIF_LinkAndImport::btnReplaceClick()
{
    if (!hasRows())
        return;
    if (m_state.programNo == 0) {
        ZWarning(str("The target event was not matched to an event yet"));
        return;
    }
    if (m_state.status == eif::RaceNew || m_state.status == eif::RaceIgnore) {
        ZError(460922, str("Status ") + ZEifStatusName(m_state.status) + str(" should not have a program connected."));
        return;
    }
    if (m_state.status == eif::RaceReplaced) {
        ZWarning(str("This file is already tagged \"Replaced\"."));
        return;
    }
    if ((m_state.status == eif::RaceMatched || m_state.status == eif::RaceImported)
        && !ZYesNo(str("This file was replaced by an updated file\rfrom the Electronics Timekeeper")))
        return;
    ZEifSetRaceStatus(m_state.raceNo, eif::RaceReplaced);
    refreshAfterCommand();
}

void TfrmEIF_LinkAndImport::btnImportFileClick()
{
    if (!hasRows())
        return;
    if (m_state.raceNo == 0)
        ZError(449898, str("Race number not defined"));
    if (m_state.programNo == 0) {
        ZWarning(str("The target Event is not selected"));
        return;
    }
    const int status = m_state.status;
    if (status == eif::RaceNew || status == eif::RaceIgnore || status == eif::RaceReplaced) {
        ZWarning(str("You cannot import a file with status \"") + ZEifStatusName(status));
        return;
    }
    if (status == eif::RaceMatched && !m_state.context.runsInLanes && m_state.context.taggedCount == 0) {
        ZWarning(str("You still have to indicate the lanes.\r\rThis Item is long distance: means _NOT_ run in lanes."));
        return;
    }
    if (status == eif::RaceImported && !ZYesNo(str("The file was already imported !\r\rDo you import it AGAIN.")))
        return;
    if (ZEifImportRace(m_state.raceNo, m_state.programNo))
        ZCalcPlacesForProgram(m_state.programNo);
    refreshAfterCommand();
}

void TfrmEIF_LinkAndImport::pnlJoinImportFileClick()
{
    if (!hasRows())
        return;
    ZEifImportJoinedRace(m_state.raceNo);
    refreshAfterCommand();
}

void TfrmEIF_LinkAndImport::tag(int choice)
{
    if (!hasRows())
        return;
    if (m_state.programNo == 0) {
        ZWarning(str("You cannot assign Athletes _OR_ Lanes before\ryou select the Target Event.\rThe facility need to check the assignments."));
        return;
    }
    if (m_state.context.runsInLanes) {
        ZWarning(str("This event is run in Lanes !\rThe Lanes must be supplied by Eletronic Timing."));
        return;
    }
    const bool athletes = choice == eif::AssignAthletes;
    const fb::Params race{{str("RACENO"), m_state.raceNo}};
    const int tagged = ZSqlNRecs(str("select count(*) as NRECS from EIF_RANK \r  where RACENO=:RACENO and ATH_OR_LANE>0"), race);
    if (athletes != m_state.context.byAthletes) {
        if (tagged > 0) {
            const QString word = m_state.context.byAthletes ? str("Athletes") : str("Lanes");
            ZWarning(str("There are already ") + num(tagged) + str(" tagged ") + word + str(",") + CR
                     + str("First clear those tags with the \"Tag ") + word + str("\" option."));
            return;
        }
        ZSqlExec1(str("update EIF_RACE set ASSIGN_ATH_OR_LANE=:ASSIGN where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                  {{str("ASSIGN"), choice}, {str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), m_state.raceNo}});
        m_rows[std::size_t(m_current)].assign = choice;
        workOutState();
    }
    const TEifImportContext& c = m_state.context;
    if (!athletes) {
        const QString lanes = ZEifDuplicateLanes(c.eventNo, c.round, c.heatNo);
        if (!lanes.isEmpty()) {
            if (tagged > 0) {
                if (!ZYesNo(str("     !!!!  ERROR  !!!!!\rYou already placed ") + num(tagged) + str(" Athletes using Lanes, but") + CR
                            + str("there are duplicate lanes.  This is probably because the drawn") + CR
                            + str("lanes were changed since you last came here.") + CR + CR
                            + str("If possible, we suggest you change to Names, or you make") + CR
                            + str("lanes unique and redo the assignments.") + CR + CR + str("Continue anyway.")))
                    return;
            } else {
                ZWarning(str("You cannot use Lanes to assign Athletes to places because\rthere are the following duplicate Lanes in the Event:")
                         + lanes);
                return;
            }
        }
        ZEifAssignLanes(m_state.raceNo);
    } else {
        ZEifAssignAthletes(m_state.raceNo, m_state.programNo, c.eventNo, c.round, c.heatNo, true, c.isFinal, str("ATHLETENO"));
    }
    workOutState();
    fillRanks();
    fillStarters();
}

void TfrmEIF_LinkAndImport::btnTagAthletesClick() { tag(eif::AssignAthletes); }
void TfrmEIF_LinkAndImport::btnTagLanesClick() { tag(eif::AssignLanes); }

void TfrmEIF_LinkAndImport::pnlJoinAsgnAthsClick()
{
    if (ZSqlNRecs(str("select count(*) as NRECS from EIF_JOIN_PRGM where RACENO=:RACENO"), {{str("RACENO"), m_state.raceNo}}) == 0)
        ZError(243536, str("Expected joins"));
    ZEifJoinAssignAthletes(m_state.raceNo);
    fillRanks();
    fillStarters();
}

void TfrmEIF_LinkAndImport::pnlDuplicatesClick()
{
    if (!hasRows("No Races"))
        return;
    if (m_state.programNo == 0) {
        ZWarning(str("This Race is not assigned to an Event."));
        return;
    }
    if (row().duplicate == 0) {
        ZWarning(str("This Event does not have more than one Race assigned to it"));
        return;
    }
    tmrElecFileLoadCounter->stop();
    const bool monitoring = ZEifMonitorForm() && ZEifMonitorForm()->active();
    if (monitoring)
        ZEifMonitorOff();
    ZEifEditDuplicates(m_state.programNo, row().programInfo, row().runInLanes == 1);
    if (monitoring)
        ZEifMonitorOn();
    tmrElecFileLoadCounter->start();
    refreshAfterCommand();
}

void TfrmEIF_LinkAndImport::pnlJoinsClick()
{
    if (!hasRows())
        return;
    const TEifRaceRow r = row();
    const bool monitoring = ZEifMonitorForm() && ZEifMonitorForm()->active();
    if (monitoring)
        ZEifMonitorOff();
    ZEifSelectJoinedEvents(r.raceNo, r.fileName, r.fileInfo, m_state.programNo);
    if (monitoring)
        ZEifMonitorOn();
    buildRaceList();
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[std::size_t(i)].raceNo == r.raceNo) {
            setCurrentRow(i);
            return;
        }
    ZWarning(str("Lost the current record"));
    setCurrentRow(0);
}

void TfrmEIF_LinkAndImport::btnViewFileClick()
{
    if (hasRows())
        ZEifViewLoadedFile(row().fileName, row().copyNo);
}

void TfrmEIF_LinkAndImport::btnViewPhotoClick()
{
    if (hasRows())
        ZEifViewPhoto(row().fileName, row().copyNo);
}

void TfrmEIF_LinkAndImport::btnPrintFileClick()
{
    if (hasRows())
        ZEifPrintLoadedFile(row().fileName, row().copyNo, false);
}

void TfrmEIF_LinkAndImport::btnRenameClick()
{
    ZPopupStlHelp(str("RENAME TIMETRONICS FILES"),
                  {str("You cannot rename a Timetronics file."), QString(), str("Do one of the following:"),
                   str("1)  Tag the file as \"Ignore\"."), str("2) Select the correct Event.")});
}

void TfrmEIF_LinkAndImport::hlpTagClick()
{
    ZPopupStlHelp(str("ASSIGN LANES OR ATHLETES TO PLACES"),
                  {str("For long distance Items (that is: Items that are not"), str("run in lanes) the Electronic timer gives a list of places"),
                   str("and times only, because he cannot determine the lanes of "), str("the Athletes."), QString(),
                   str("The officials at the winning line must get the name and"), str("place of each Athletes.  They may provide either the name"),
                   str("of the atlete for each place, OR, alternatively the lanes."), str("Depending on what they provide, you either assign Names"),
                   str("or Lanes for each place.")});
}

void TfrmEIF_LinkAndImport::hlpDuplicatesClick()
{
    ZPopupStlHelp(str("DUPLICATE ELECTRONIC RESULTS FILES"),
                  {str("This is where you can handle it if there are more than"), str("one Electronic Results File for the same Event."), QString(),
                   str("You have to indicate which ElecFile you are using, and"), str("which ElecFiles are duplicates.")});
}

void TfrmEIF_LinkAndImport::hlpJoinsClick()
{
    ZPopupStlHelp(str("JOIN EVENTS ON THE SPOT"),
                  {str("If the Electronic Timekeeper and the Starter agree to mix two Events into one,"),
                   str("this is where you have to mark the Events that were Joined."), QString(),
                   str("Joining events on the spot would be usefull if the number of Athletes that pitched"),
                   str("up for two Events can all be accomodated in one Event.  Normally this would only be"),
                   str("be considered for consecutive Events.  The Meeting Manager should approve.")});
}

void TfrmEIF_LinkAndImport::pnlRefreshClick()
{
    openRaceList();
    xEifFilesLoadedReset = true;
    xEifFilesLoadedCount = 0;
    grpLoadingTrigger->hide();
}

void TfrmEIF_LinkAndImport::tmrElecFileLoadCounterTimer()
{
    lblElecFileChecksCount->setText(ZIncNumberText(lblElecFileChecksCount->text()));
    grpLoadingTrigger->setVisible(xEifFilesLoadedCount > 0);
    lblTriggerCounter->setText(num(xEifFilesLoadedCount));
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
    ZEifCreateMonitor();
    if (TfrmEIF_ParseAndLoad* monitor = ZEifMonitorForm()) {
        ZEifMonitorOn();
        monitor->dockInto(screen.pnlLoadingDock);
    }
    screen.tmrElecFileLoadCounter->start();
    zform::centre(screen);
    ui::dialogs().exec(screen);
    screen.tmrElecFileLoadCounter->stop();
    if (TfrmEIF_ParseAndLoad* monitor = ZEifMonitorForm()) {
        ZEifMonitorOff();
        monitor->undock();
    }
    ZEifFreeMonitor();
}

void ZEifFilesLoadedNotify()
{
    if (TfrmEIF_LinkAndImport* screen = TfrmEIF_LinkAndImport::current())
        screen->tmrElecFileLoadCounterTimer();
}

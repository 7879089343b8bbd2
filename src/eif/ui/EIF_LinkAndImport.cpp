// The import screen: its layout, the race list and the moves in it. The commands, the list's grids and the
// monitor panel live in their own units.
#include "eif/ui/EIF_LinkAndImport.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifCodes.h"
#include "eif/ui/EIF_ImportWorker.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "model/MeetingGlobals.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QString num(int value) { return QString::number(value); }

// The screen as designed: the least it opens with.
constexpr QSize kDesignedSize(946, 642);
// The lanes of the widest final: the lower grids show this many rows whole under their headers.
constexpr int kFinalLanes = 8;
// Room around the screen for the window manager's title bar and borders.
constexpr QSize kFrameRoom(16, 48);

// The screen that is open, or nullptr; a plain pointer that owns nothing. The constructor sets it
// and the destructor clears it, and ZEifLinkAndImport looks at it to refuse a second screen.
TfrmEIF_LinkAndImport* openScreen = nullptr;

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(str(caption), parent);
    b->setObjectName(str(name));
    // Push buttons in a QDialog are auto-default, so Enter would press one of them. Turned off
    // here, Enter starts no command by accident.
    b->setAutoDefault(false);
    return b;
}

// Tints a widget, or takes the tint away again when no colour is given. Both palette roles are set
// because push buttons are drawn with Button and radio buttons stand on Window.
void paint(QWidget* widget, const std::optional<QColor>& colour)
{
    widget->setAutoFillBackground(colour.has_value());
    QPalette palette = widget->palette();
    // A default-made QPalette holds the application's own colours, so a call without a colour
    // restores them instead of leaving the tint of the race shown before.
    palette.setColor(QPalette::Button, colour.value_or(QPalette().color(QPalette::Button)));
    palette.setColor(QPalette::Window, colour.value_or(QPalette().color(QPalette::Window)));
    widget->setPalette(palette);
}

}  // namespace

// Makes the widgets, then the layouts, then the connections, and registers the screen last. It
// reads no races: the caller has to call openRaceList before the screen has anything to show.
TfrmEIF_LinkAndImport::TfrmEIF_LinkAndImport(QWidget* parent) : QDialog(parent)
{
    setObjectName(str("frmEIF_LinkAndImport"));
    setWindowTitle(str("Import Electronic Files of ") + ZEifModeCaption(cm.ELEC_TIME_MODE));

    const QString system = ZEifModeCaption(cm.ELEC_TIME_MODE);
    Panel1 = button(this, "Panel1",
                    "The ONLY time that this screen EVER writes data to results is when you press \"Import\".            At ANY stage: if too complicated: capture with Tolbek.");
    // Flat, so that it looks like a line of text, yet it is a button: a click on it reads the race
    // list again.
    Panel1->setFlat(true);

    auto* pnlEifMode = new QGroupBox(str("Mode:"), this);
    pnlEifMode->setObjectName(str("pnlEifMode"));
    // The radio buttons exclude each other because they share a parent. None is checked here, and
    // until one is, mode() answers None.
    rdoLanes = new QRadioButton(str("Short"), pnlEifMode);
    rdoLong = new QRadioButton(str("Long"), pnlEifMode);
    rdoBoth = new QRadioButton(str("Both"), pnlEifMode);
    rdoDups = new QRadioButton(str("Duplicates"), pnlEifMode);
    chkIncludeIgnoredReplacedImported = new QCheckBox(str("Include Ignored, Replaced and Imported files"), pnlEifMode);
    auto* modeRow = new QHBoxLayout(pnlEifMode);
    const std::pair<QWidget*, const char*> modeWidgets[] = {{rdoLanes, "rdoLanes"}, {rdoLong, "rdoLong"}, {rdoBoth, "rdoBoth"},
                                                            {rdoDups, "rdoDups"}, {chkIncludeIgnoredReplacedImported, "chkIncludeIgnoredReplacedImported"}};
    for (const auto& [widget, name] : modeWidgets) {
        widget->setObjectName(str(name));
        modeRow->addWidget(widget);
        modeRow->addSpacing(12);
    }
    modeRow->addStretch();

    auto* lblFiles = new QLabel(str("FILES  Loaded ") + system + str(" Files"), this);
    lblFiles->setObjectName(str("lblFiles"));
    auto* lblEvents = new QLabel(str("EVENTS  Assigned Target Events"), this);
    lblEvents->setObjectName(str("lblEvents"));
    grdMatchRace = eif::screen::makeRaceGrid(this, 250);
    QFont bold = grdMatchRace->horizontalHeader()->font();
    bold.setBold(true);
    grdMatchRace->horizontalHeader()->setFont(bold);

    btnViewFile = button(this, "btnViewFile", "View File");
    btnViewPhoto = button(this, "btnViewPhoto", "View Photo");
    btnPrintFile = button(this, "btnPrintFile", "Print File");
    btnRename = button(this, "btnRename", "Rename");
    btnIgnore = button(this, "btnIgnore", "Ignore");
    btnDisconnect = button(this, "btnDisconnect", "Disconnect");
    btnReplace = button(this, "btnReplace", "Replace");
    pnlSelect = button(this, "pnlSelect", "1  [&S] Select");

    pnlDuplicates = button(this, "pnlDuplicates", "Duplicates\n( mark elec files )");
    hlpDuplicates = button(this, "hlpDuplicates", "?");
    pnlJoins = button(this, "pnlJoins", "Joins\n( select the events )");
    hlpJoins = button(this, "hlpJoins", "?");
    m_panel = eif::screen::makeMonitorPanel(this);
    // The members below are second names for widgets that makeMonitorPanel made, so that the
    // form's other code can reach them without going through m_panel.
    grpLoadingTrigger = m_panel.grpLoadingTrigger;
    lblElecFileChecksCount = m_panel.lblElecFileChecksCount;
    lblTriggerCounter = m_panel.lblTriggerCounter;
    pnlRefresh = m_panel.pnlRefresh;
    pnlLoadingDock = m_panel.pnlLoadingDock;
    btnExit = button(this, "btnExit", "Exit");

    auto* lanesTitle = new QLabel(str("LOADED ELECTRONIC FILE : PERFORMANCES"), this);
    grdElecLanes = eif::screen::makeRanksGrid(this, 150, kFinalLanes);
    auto* partsTitle = new QLabel(str("ATHLETES OF TARGET EVENT"), this);
    grdFinalPart = eif::screen::makeStartersGrid(this, 150, kFinalLanes);
    grdFinalPart->setFocusPolicy(Qt::NoFocus);

    grpTagAthsOrLanes = new QGroupBox(str("2  Long distance Events: Tag"), this);
    grpTagAthsOrLanes->setObjectName(str("grpTagAthsOrLanes"));
    btnTagAthletes = button(grpTagAthsOrLanes, "btnTagAthletes", "[&A] thletes");
    auto* orLabel = new QLabel(str("or"), grpTagAthsOrLanes);
    btnTagLanes = button(grpTagAthsOrLanes, "btnTagLanes", "[&L] anes");
    hlpTag = button(grpTagAthsOrLanes, "hlpTag", "?");
    auto* tagRow = new QHBoxLayout(grpTagAthsOrLanes);
    for (QWidget* widget : {static_cast<QWidget*>(btnTagAthletes), static_cast<QWidget*>(orLabel), static_cast<QWidget*>(btnTagLanes),
                            static_cast<QWidget*>(hlpTag)})
        tagRow->addWidget(widget);
    pnlJoinAsgnAths = button(this, "pnlJoinAsgnAths", "2  Join: [&A] ssign Athletes");
    // The join steps start hidden. With each move afterMove shows either these or the plain import
    // step, depending on whether the current race is joined.
    pnlJoinAsgnAths->hide();
    btnImportFile = button(this, "btnImportFile", "3  [&I] mport");
    pnlJoinImportFile = button(this, "pnlJoinImportFile", "3  Join : [&I] mport");
    pnlJoinImportFile->hide();
    for (QPushButton* step : {pnlJoinAsgnAths, btnImportFile, pnlJoinImportFile})
        step->setMinimumSize(150, 30);
    mmoMonitoringFolder = new QPlainTextEdit(this);
    mmoMonitoringFolder->setObjectName(str("mmoMonitoringFolder"));
    mmoMonitoringFolder->setReadOnly(true);
    mmoMonitoringFolder->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmoMonitoringFolder->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Two lines of text and 12 pixels for the frame and margins: with a line spacing of 15 the box
    // is 2 * 15 + 12 = 42 pixels high. A longer folder name is scrolled.
    mmoMonitoringFolder->setFixedHeight(2 * mmoMonitoringFolder->fontMetrics().lineSpacing() + 12);
    mmoMonitoringFolder->setPlainText(str("Folder = ") + ZEifImportFolder());
    auto* lblCopyright = zform::makeCopyRightLabel(this, 0);
    ZSetCopyRightLabel(lblCopyright);

    // Layouts give every text the room its font needs; the grids' columns follow their contents.
    auto* commands = new QHBoxLayout;
    for (QPushButton* button : {btnViewFile, btnViewPhoto, btnPrintFile, btnRename, btnIgnore, btnDisconnect, btnReplace})
        commands->addWidget(button);
    commands->addSpacing(24);
    commands->addWidget(pnlSelect);
    commands->addStretch();

    auto* heads = new QHBoxLayout;
    heads->addWidget(lblFiles);
    heads->addStretch();
    heads->addWidget(lblEvents);
    heads->addStretch();

    auto* ranks = new QVBoxLayout;
    ranks->addWidget(lanesTitle);
    ranks->addWidget(grdElecLanes);
    auto* starters = new QVBoxLayout;
    starters->addWidget(partsTitle);
    starters->addWidget(grdFinalPart);
    auto* lower = new QHBoxLayout;
    lower->addLayout(ranks);
    lower->addLayout(starters);

    auto* steps = new QHBoxLayout;
    steps->addWidget(grpTagAthsOrLanes);
    steps->addWidget(pnlJoinAsgnAths);
    steps->addWidget(btnImportFile);
    steps->addWidget(pnlJoinImportFile);
    steps->addWidget(mmoMonitoringFolder, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(heads);
    // The stretch factor gives spare height to the race list, while the commands and the lower
    // grids keep to what they need.
    left->addWidget(grdMatchRace, 1);
    left->addLayout(commands);
    left->addLayout(lower);
    left->addLayout(steps);

    auto* duplicatesRow = new QHBoxLayout;
    duplicatesRow->addWidget(pnlDuplicates, 1);
    duplicatesRow->addWidget(hlpDuplicates);
    auto* joinsRow = new QHBoxLayout;
    joinsRow->addWidget(pnlJoins, 1);
    joinsRow->addWidget(hlpJoins);
    // A widget and not a bare layout, because placeIn has to fix the width of this column as a
    // whole.
    m_right = new QWidget(this);
    m_right->setObjectName(str("pnlRight"));
    auto* right = new QVBoxLayout(m_right);
    right->setContentsMargins(0, 0, 0, 0);
    right->addLayout(duplicatesRow);
    right->addLayout(joinsRow);
    right->addWidget(grpLoadingTrigger);
    right->addWidget(pnlLoadingDock);
    right->addStretch();
    right->addWidget(btnExit);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(m_right);
    auto* form = new QVBoxLayout(this);
    form->addWidget(Panel1);
    form->addWidget(pnlEifMode);
    form->addLayout(body, 1);
    form->addWidget(lblCopyright);
    for (QPushButton* help : {hlpDuplicates, hlpJoins, hlpTag})
        help->setFixedWidth(help->fontMetrics().horizontalAdvance(str("?")) + 24);

    tmrElecFileLoadCounter = new QTimer(this);
    tmrElecFileLoadCounter->setObjectName(str("tmrElecFileLoadCounter"));
    // Ticks once a second, but not yet: ZEifLinkAndImport starts it just before the screen is run
    // and stops it right after.
    tmrElecFileLoadCounter->setInterval(1000);

    // The handlers take no argument, so the checked flag that clicked carries is dropped.
    const auto on = [this](QAbstractButton* button, void (TfrmEIF_LinkAndImport::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    on(Panel1, &TfrmEIF_LinkAndImport::openRaceList);
    // The signal is clicked and not toggled: toggled would also come from the radio button that
    // loses its mark and from setChecked in code, and the list would be read twice for one choice.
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
    // Ends the dialog's modal run, after which ZEifLinkAndImport stops the timer and undocks the
    // monitor.
    on(btnExit, &QDialog::reject);
    on(btnTagAthletes, &TfrmEIF_LinkAndImport::btnTagAthletesClick);
    on(btnTagLanes, &TfrmEIF_LinkAndImport::btnTagLanesClick);
    on(hlpTag, &TfrmEIF_LinkAndImport::hlpTagClick);
    on(pnlJoinAsgnAths, &TfrmEIF_LinkAndImport::pnlJoinAsgnAthsClick);
    on(btnImportFile, &TfrmEIF_LinkAndImport::btnImportFileClick);
    on(pnlJoinImportFile, &TfrmEIF_LinkAndImport::pnlJoinImportFileClick);
    connect(tmrElecFileLoadCounter, &QTimer::timeout, this, &TfrmEIF_LinkAndImport::tmrElecFileLoadCounterTimer);
    // Follows the user's moves in the list. Left aside are changes made by the form itself while
    // m_listOpening is set, row -1, which the grid reports when it has no current cell, and a move
    // to another column of the same row, which would repeat the database reads for nothing.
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
    // A screen that is not the registered one must leave the pointer of the other alone.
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

// The condition for the race list in its present mode. The returned text and the values put into
// params belong together, so a caller has to pass both on to the query.
QString TfrmEIF_LinkAndImport::filter(fb::Params& params)
{
    // The list may be empty or not read yet; then zeros stand in for the duplicate and event
    // numbers, and row() is not touched.
    const bool hasRow = m_current >= 0 && m_current < int(m_rows.size());
    return ZEifRaceListFilter(mode(), chkIncludeIgnoredReplacedImported->isChecked(), hasRow ? row().duplicate : 0,
                              hasRow ? row().programNo : 0, params);
}

// Starts afresh at the first race, for a new mode or a first opening. To keep the user's place
// after a command, use refreshAfterCommand instead.
void TfrmEIF_LinkAndImport::openRaceList()
{
    buildRaceList();
    setCurrentRow(0);
}

// Reads the rows and fills the grid but leaves m_current as it was, an index into the rows just
// replaced. Callers must follow it with setCurrentRow, which also brings the rest of the screen up
// to date.
void TfrmEIF_LinkAndImport::buildRaceList()
{
    // The box is ticked before filter reads it below, so this very reading already includes the
    // additional files.
    if (mode() == TEifListMode::Duplicates && !chkIncludeIgnoredReplacedImported->isChecked()) {
        ZWarning(str("In duplicate mode, all must Events-types must show"));
        // Keeps the box's signals quiet while it is ticked from code, and lets them through again
        // at the end of the block.
        const QSignalBlocker quiet(chkIncludeIgnoredReplacedImported);
        chkIncludeIgnoredReplacedImported->setChecked(true);
    }
    fb::Params params;
    // Called in a statement of its own, before m_rows is replaced, because filter looks at the
    // current row and fills params. Inside the call below, the order in which the arguments are
    // worked out would not be certain.
    const QString where = filter(params);
    m_rows = eif::screen::readRaceRows(eif::screen::raceListSql(where), params);
    // Filling the grid can change its current cell. The flag makes the currentCellChanged handler
    // ignore that while the rows and m_current do not yet agree.
    m_listOpening = true;
    eif::screen::fillRaceGrid(*grdMatchRace, m_rows);
    m_listOpening = false;
}

// Makes a race the current one, in m_current, in the grid and in all that depends on it. Any index
// may be given.
void TfrmEIF_LinkAndImport::setCurrentRow(int index)
{
    // With 5 rows, index 7 becomes 4 and -1 becomes 0; with no rows the result is -1, which stands
    // for no current race throughout the form.
    m_current = m_rows.empty() ? -1 : std::clamp(index, 0, int(m_rows.size()) - 1);
    if (m_current >= 0) {
        m_listOpening = true;
        grdMatchRace->setCurrentCell(m_current, 0);
        m_listOpening = false;
    }
    // Also reached with an empty list, so that the colours and buttons of the last race do not
    // stay behind.
    afterMove();
}

// Rebuilds m_state from the current row and the database. It begins with an empty state so that
// nothing of the race before can linger, and it checks that the event exists before the import
// context is read for it.
void TfrmEIF_LinkAndImport::workOutState()
{
    m_state = TEifRaceState{};
    // An empty list is normal (nothing loaded yet, or all filtered out): the state stays empty.
    if (m_current < 0)
        return;
    // A reference, because the correction below has to reach the row in m_rows and not a copy of
    // it.
    TEifRaceListRow& r = m_rows[std::size_t(m_current)];
    m_state.raceNo = r.raceNo;
    m_state.nJoined = r.nJoined;
    m_state.programNo = r.programNo;
    if (m_state.programNo > 0
        && ZSqlNRecs(str("select count(*) as NRECS from PROGRAM where MEETINGNO=:MEETINGNO and PROGRAMNO=:PROGRAMNO"),
                     {{str("MEETINGNO"), cm.nMeetNo}, {str("PROGRAMNO"), m_state.programNo}})
               == 0) {
        // The race points to an event that the current meeting does not have. After the message
        // the link is undone through ZEifDisconnectRace, and the number is set to 0 in the row and
        // in the state too, so that the rest of this method takes the race as unassigned.
        ZError(432988, str("Invalid Event: ") + num(m_state.programNo) + str(".") + CR + str("Are you mixing Files of two Meetings ?")
                           + CR + CR + str("The program wil now delete the invalid Event number."));
        ZEifDisconnectRace(r.raceNo);
        r.programNo = 0;
        m_state.programNo = 0;
    }
    m_state.status = r.status;
    if (m_state.programNo != 0)
        m_state.context = ZEifImportContext(r.raceNo, m_state.programNo);
    // The first column stays untitled for a race without an event. An event run in lanes gives
    // "Lane"; otherwise the title follows byAthletes, "Athlete" when it is set and "Lane" when
    // not.
    QString title;
    if (m_state.programNo != 0)
        title = m_state.context.runsInLanes ? str("Lane") : (m_state.context.byAthletes ? str("Athlete") : str("Lane"));
    // Needs a header item in column 0: horizontalHeaderItem returns a null pointer for a column
    // that was given none.
    grdElecLanes->horizontalHeaderItem(0)->setText(title);
}

// Brings the screen in line with the current race. workOutState has to come first, since the
// grids, colours and buttons below are all worked out from m_state.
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
    // Tagging is for a race with an event that is not run in lanes. Event 12, not in lanes and
    // with no joins, shows the group; with 2 joins the group gives way to the join step, and with
    // event 0 it is hidden.
    grpTagAthsOrLanes->setVisible(!joined && m_state.programNo > 0 && !m_state.context.runsInLanes);
    // The two import buttons have opposite conditions, so one of them is always on offer and never
    // both.
    btnImportFile->setVisible(!joined);
    pnlJoinImportFile->setVisible(joined);
}

void TfrmEIF_LinkAndImport::fillRanks() { eif::screen::fillRanks(*grdElecLanes, m_state); }

void TfrmEIF_LinkAndImport::fillStarters() { eif::screen::fillStarters(*grdFinalPart, m_state, m_current >= 0 ? row().assign : 0); }

// Reads the list again after a command has changed a race, and keeps the user on that race or at
// that place in the list.
void TfrmEIF_LinkAndImport::refreshAfterCommand()
{
    // The race, its join number and its index are noted before buildRaceList, which replaces the
    // rows they come from.
    const int raceNo = m_state.raceNo;
    const int joinProgram = m_current >= 0 ? row().joinProgramNo : 0;
    const int index = m_current;
    fb::Params params;
    // Worked out before the count, as filter fills the params to which the race number is then
    // added.
    const QString where = filter(params);
    const bool stays = ZSqlNRecs(str("select count(*) as NRECS from EIF_RACE r where ") + where + CR + str(" and r.RACENO=:RACENO"),
                                 params.set(str("RACENO"), raceNo))
                       > 0;
    // The list is read again either way; the race keeps its row when it still passes the filter, else the
    // row that followed it takes its place.
    buildRaceList();
    // The count went by race number alone, but several rows may carry the same race, so the join
    // number is compared as well to find the right one. If no row matches both, the code goes on
    // to the line after this block.
    if (stays) {
        for (int i = 0; i < int(m_rows.size()); ++i)
            if (m_rows[std::size_t(i)].raceNo == raceNo && m_rows[std::size_t(i)].joinProgramNo == joinProgram) {
                setCurrentRow(i);
                return;
            }
    }
    // With 5 rows and the last one gone, min(4, 3) gives the new last row, 3. An emptied list
    // gives -1, which setCurrentRow accepts.
    setCurrentRow(std::min(index, int(m_rows.size()) - 1));
}

// Fixes the size of the screen and centres it in the area given. Its contents should be in place
// by then, because the size hints are taken from them once.
void TfrmEIF_LinkAndImport::placeIn(const QRect& area)
{
    // Sized once: the right-hand panel keeps the width it opens with whatever its counters grow to, and
    // the screen its size whatever a refresh lists.
    m_right->setFixedWidth(m_right->sizeHint().width());
    // Never below the designed size nor below what its texts need, even on a small screen.
    const QSize size =
        kDesignedSize.expandedTo(minimumSizeHint()).expandedTo(sizeHint().boundedTo(area.size() - kFrameRoom));
    // In an area of 1366 x 768 the hint is held to 1350 x 720. A hint of 1400 x 700 thus gives
    // 1350 x 700, provided the minimum size hint is no larger.
    setFixedSize(size);
    // The position is the frame's: the window with its title bar and borders is what sits in the middle.
    const QSize whole = size + kFrameRoom;
    // The lower bounds matter when the window is larger than the area: 690 high with its frame in
    // an area of 600 would start 45 above the top and hide the title bar. It starts at the area's
    // edge instead and runs over the far side.
    move(std::max(area.x(), area.x() + (area.width() - whole.width()) / 2),
         std::max(area.y(), area.y() + (area.height() - whole.height()) / 2));
}

// The step keys work without a modifier and call the handlers directly, whichever step buttons are
// visible. Other keys go on to QDialog, where Escape closes the screen.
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

// Runs the import screen from opening to closing: the list is read, the monitor docked, the dialog
// run, and then the timer and the monitor are put back in the reverse order.
void ZEifLinkAndImport()
{
    if (TfrmEIF_LinkAndImport::current()) {
        ZWarning(str("The application is already running"));
        return;
    }
    // Lives on the stack, so every return below destroys it, and its destructor frees the place
    // for the next opening.
    TfrmEIF_LinkAndImport screen;
    {
        // The opening's reads wait for the database up to the call limit when the server has gone silent.
        const TWaiterScope waiting(str("Reading the loaded files"));
        screen.openRaceList();
    }
    // A list that could not be read because the database did not answer is not shown as the meeting's files: the loss
    // was said. Nor is a screen whose monitor could not read its folders.
    if (ZDbsConnectionLost())
        return;
    // The monitor now sits in a panel that goes when this function returns, so from here on each
    // way out has to call undockMonitor first.
    eif::screen::dockMonitor(screen.pnlLoadingDock);
    if (ZDbsConnectionLost()) {
        eif::screen::undockMonitor();
        return;
    }
    screen.showMonitorState();
    screen.tmrElecFileLoadCounter->start();
    // Placed after the list is read, the monitor docked and its state shown, because placeIn
    // freezes the sizes that these contents ask for.
    if (const QScreen* display = screen.screen())
        screen.placeIn(display->availableGeometry());
    // Comes back when the user has closed the screen; until then the timer and the handlers work
    // from within this call.
    ui::dialogs().exec(screen);
    // Stopped before the monitor is undocked, so that no tick finds the panel without it.
    screen.tmrElecFileLoadCounter->stop();
    eif::screen::undockMonitor();
}

// The publishing menu's screen and the publishing folders' dialog.
#include "eif/export/ui/PubCsvFileMenu.h"

#include "eif/EIF_Settings.h"
#include "frame/ZIniFile.h"
#include "frame/Zpopup.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZEdtTwoVars.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"
#include "frame/ui/ZShwFile.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "model/MeetingWording.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Shows the publishing menu as a dialog over TPubCsvMenu, which holds the rows, the current
// position and the writing of files. A click calls a command of m_menu, and the grids are then
// usually refilled from it by showLists, so the screen keeps no list of its own. The flow back is
// a selection in the program grid, which moves m_menu and redraws the athletes. setUp must run
// before use: it checks the folder and loads the first list. ZPubCsvFileMenu either shows the
// dialog or, in an automatic run, prints one event through the same handlers without showing it.
QString num(int value) { return QString::number(value); }

// The new widget is owned by its parent, so no caller deletes it. W needs a constructor that takes
// just the parent.
template <typename W>
W* named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named<QPushButton>(parent, name);
    b->setText(caption);
    return b;
}

// Used for the folder displays, which show a path but are not the way to change it. The low fixed
// height keeps them from growing with the layout.
QPlainTextEdit* folderMemo(QWidget* parent, const char* name)
{
    auto* memo = named<QPlainTextEdit>(parent, name);
    memo->setReadOnly(true);
    memo->setFixedHeight(36);
    return memo;
}

// The rows each list shows at once.
constexpr int kShownRows = 8;

struct TGridColumn {
    const char* title;
    int width;  // 0: the default
};

// The column count has to be set first, since widths and titles apply only to columns that exist.
// The widths given are just the starting ones: fitColumns replaces them as soon as a list is
// filled. The columns' order is also the order in which showLists and showAthletes deliver their
// cells.
QTableWidget* grid(QWidget* parent, const char* name, const std::vector<TGridColumn>& columns)
{
    auto* g = named<QTableWidget>(parent, name);
    g->setColumnCount(int(columns.size()));
    QStringList titles;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        titles << str(columns[i].title);
        if (columns[i].width > 0)
            g->setColumnWidth(int(i), columns[i].width);
    }
    g->setHorizontalHeaderLabels(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    // Rows as high as their text needs, and room for the rows of an 8-lane final under the heads, no more: the
    // menu stays low enough for a small screen.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    // Adds up the header, eight rows, a horizontal scroll bar and the frame on both sides. With a
    // font height of 16 a row is 24 high, so the rows take 192. The section size is set just above
    // and has to be, because it is read back here.
    g->setFixedHeight(g->horizontalHeader()->sizeHint().height() + kShownRows * g->verticalHeader()->defaultSectionSize()
                      + g->horizontalScrollBar()->sizeHint().height() + 2 * g->frameWidth());
    return g;
}

// Columns as wide as their heads and texts, and the grid wide enough to show them all; it never asks for
// less than before, so the window does not shrink from one event to the next.
void fitColumns(QTableWidget* g)
{
    g->resizeColumnsToContents();
    // The vertical scroll bar's width is always counted, so the bar does not cover the last column
    // when a list grows past the visible rows. If an earlier event needed 700 and this one 640,
    // the minimum stays 700.
    g->setMinimumWidth(std::max(g->minimumWidth(), g->horizontalHeader()->length() + 2 * g->frameWidth()
                                                       + g->verticalScrollBar()->sizeHint().width()));
}

// The table takes ownership of the new item and deletes the one that was in the cell, so refilling
// a grid does not leak. The row must already exist, which is why the callers set the row count
// first.
void setCell(QTableWidget* g, int row, int column, const QString& text)
{
    g->setItem(row, column, new QTableWidgetItem(text));
}

// The active-caption colour for a valid folder, a pale purple for one that is not.
void showFolder(QWidget* control, const QString& folder, bool valid)
{
    if (!control)
        return;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(folder);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(folder);
    QPalette palette = control->palette();
    // Only the Base colour is replaced, so Highlight can still be read from the same palette at
    // the next call and the control can change from invalid back to valid.
    palette.setColor(QPalette::Base, valid ? control->palette().color(QPalette::Highlight) : QColor(210, 173, 214));
    control->setPalette(palette);
}

}  // namespace

// Reads, checks or lets the user choose the folder of a subject: mode 0 only reads, mode 1 also
// warns when the folder is not valid, and mode 2 opens the folder selection. The folder comes back
// through the parameter and the control shows the same text. The result tells whether the returned
// folder is usable, not whether the user made a choice.
bool ZPubFolder(int mode, const QString& subject, QString& folder, QWidget* control)
{
    // An unknown mode is refused before the folder or the control is touched, so both keep what
    // they held.
    if (mode < 0 || mode > 2) {
        ZError(284563, str("Unknown Code"));
        return false;
    }
    // Mode 2 reads as quietly as mode 0: a warning about the old folder would be pointless just
    // before the user picks another. On Cancel, this folder and this validity are what is
    // returned.
    bool valid = ZPubFolderValue(mode == 1 ? 1 : 0, subject, folder);
    if (mode == 2) {
        const QString name = ZPubFolderKey(subject);
        // With nothing stored, the selection starts from a suggestion under the user's application
        // folder, such as one ending in "CSV Starters/". The suggestion is not stored unless the
        // user confirms the selection.
        QString chosen = folder.isEmpty() ? ZUserAppFolder() + name + QLatin1Char('/') : folder;
        if (ZSelectFolder(str("Select the folder for publishing ") + name, chosen)) {
            // The subject code itself is the settings key. The choice is stored before it is
            // checked, so a folder that does not exist is reported and returned as invalid but
            // remains the stored one.
            ZRegWriteApp(subject, chosen);
            if (!ZEifFolderExists(chosen))
                ZError(388321, str("I thought you just selected a folder.") + CR + str("Then it MUST be valid !") + CR
                                   + chosen);
            // What the control shows and what the caller gets is the folder now stored.
            folder = chosen;
            valid = ZEifFolderExists(chosen);
        }
    }
    showFolder(control, folder, valid);
    return valid;
}

// Creates both faces of the menu, the timing one and the publishing one, whatever the options say;
// setUp then shows the one that applies. No list is loaded yet and the day buttons do not exist
// until setUp runs.
TfrmPubCsvFileMenu::TfrmPubCsvFileMenu(TPubCsvMenu::Options options, QWidget* parent)
    : QDialog(parent), m_menu(std::move(options))
{
    setObjectName(str("frmPubCsvFileMenu"));
    auto* layout = new QVBoxLayout(this);
    // The window is as big as its grids ask; the user does not resize it (no window-manager grip under it).
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = new QHBoxLayout;
    grpDays = named<QGroupBox>(this, "grpDays");
    grpDays->setTitle(str("Day to display"));
    // Hidden for "Only Current Event", it keeps its room: the window does not jump.
    QSizePolicy days = grpDays->sizePolicy();
    days.setRetainSizeWhenHidden(true);
    grpDays->setSizePolicy(days);
    chkOnlyCurrentEvent = named<QCheckBox>(this, "chkOnlyCurrentEvent");
    chkOnlyCurrentEvent->setText(str("Only Current Event"));
    top->addWidget(grpDays);
    top->addWidget(chkOnlyCurrentEvent);
    layout->addLayout(top);

    // The program list and the athletes of its current row side by side: the menu is wide and low, as screens are.
    auto* lists = new QHBoxLayout;
    auto* programColumn = new QVBoxLayout;
    lblEventCount = named<QLabel>(this, "lblEventCount");
    programColumn->addWidget(lblEventCount);
    grdProgram = grid(this, "grdProgram",
                      {{"Seq.Ht", 44}, {"Round", 0}, {"Item", 231}, {"Gender", 43}, {"Age", 28}, {"Placed Count", 0},
                       {"Day", 26}, {"Time", 56}, {"Pit", 26}, {"Wind", 47}});
    programColumn->addWidget(grdProgram);
    lists->addLayout(programColumn);

    auto* athletesColumn = new QVBoxLayout;
    auto* between = new QHBoxLayout;
    lblPlaced = named<QLabel>(this, "lblPlaced");
    lblPlaced->setText(str("Number of Placed Athletes"));
    lblAthleteCount = named<QLabel>(this, "lblAthleteCount");
    between->addWidget(lblPlaced);
    between->addWidget(lblAthleteCount);
    between->addStretch();
    athletesColumn->addLayout(between);
    grdAthletes = grid(this, "grdAthletes",
                       {{"Lane", 30}, {"Place", 36}, {"Surname", 161}, {"Firstname", 126}, {"Number", 42}, {"Team", 55},
                        {"Performance", 73}, {"Score", 50}});
    athletesColumn->addWidget(grdAthletes);
    lists->addLayout(athletesColumn);
    layout->addLayout(lists);

    auto* folderRow = new QHBoxLayout;
    lblFolder = named<QLabel>(this, "lblFolder");
    lblFolder->setText(str("Folder"));
    mmoFolder = folderMemo(this, "mmoFolder");
    folderRow->addWidget(lblFolder);
    folderRow->addWidget(mmoFolder);
    layout->addLayout(folderRow);

    grpElecStarters = named<QGroupBox>(this, "grpElecStarters");
    grpElecStarters->setTitle(str("Electronic Csv Starters"));
    auto* elecLayout = new QHBoxLayout(grpElecStarters);
    btnPrintStartersOneEvent = button(grpElecStarters, "btnPrintStartersOneEvent", str("Print Starters for One Event"));
    btnPrintStartersAll = button(grpElecStarters, "btnPrintStartersAll", str("Print Starters for All displayed Events"));
    elecLayout->addWidget(btnPrintStartersOneEvent);
    elecLayout->addWidget(btnPrintStartersAll);
    layout->addWidget(grpElecStarters);

    grpPublishing = named<QGroupBox>(this, "grpPublishing");
    grpPublishing->setTitle(str("CSV Publishing Menu"));
    auto* pubLayout = new QGridLayout(grpPublishing);
    lblResultsFolder = named<QLabel>(grpPublishing, "lblResultsFolder");
    lblResultsFolder->setText(str("Results and the Rest"));
    mmoResultsFolder = folderMemo(grpPublishing, "mmoResultsFolder");
    lblStartersFolder = named<QLabel>(grpPublishing, "lblStartersFolder");
    lblStartersFolder->setText(str("Starters Only"));
    mmoStartersFolder = folderMemo(grpPublishing, "mmoStartersFolder");
    btnPrintResults = button(grpPublishing, "btnPrintResults", str("Print Results"));
    btnPrintAllResults = button(grpPublishing, "btnPrintAllResults", str("Print All Results"));
    btnPrintProgram = button(grpPublishing, "btnPrintProgram", str("Print Program"));
    btnPrintTeamTotals = button(grpPublishing, "btnPrintTeamTotals", str("Print Team Totals"));
    btnPrintStarters = button(grpPublishing, "btnPrintStarters", str("Print Starters"));
    btnPrintAllStarters = button(grpPublishing, "btnPrintAllStarters", str("Print All Starters"));
    btnOneFile = button(grpPublishing, "btnOneFile", str("One File"));
    chkOneLineHeaders = named<QCheckBox>(grpPublishing, "chkOneLineHeaders");
    chkOneLineHeaders->setText(str("One line headers"));
    chkOneLineHeaders->setVisible(false);
    hlpPrintInBlocks = button(grpPublishing, "hlpPrintInBlocks", str("?"));
    hlpPrintInBlocks->setVisible(false);
    pubLayout->addWidget(lblResultsFolder, 0, 0);
    // The folder memo spans columns 1 to 3, so it ends where the row of four buttons below it
    // ends.
    pubLayout->addWidget(mmoResultsFolder, 0, 1, 1, 3);
    pubLayout->addWidget(btnPrintResults, 1, 0);
    pubLayout->addWidget(btnPrintAllResults, 1, 1);
    pubLayout->addWidget(btnPrintProgram, 1, 2);
    pubLayout->addWidget(btnPrintTeamTotals, 1, 3);
    pubLayout->addWidget(lblStartersFolder, 2, 0);
    pubLayout->addWidget(mmoStartersFolder, 2, 1, 1, 3);
    pubLayout->addWidget(btnPrintStarters, 3, 0);
    pubLayout->addWidget(btnPrintAllStarters, 3, 1);
    pubLayout->addWidget(btnOneFile, 3, 2);
    layout->addWidget(grpPublishing);

    auto* bottom = new QHBoxLayout;
    btnFindSeqHeat = button(this, "btnFindSeqHeat", str("Find Seq.Heat"));
    btnFindNextRound = button(this, "btnFindNextRound", str("Find Next Round"));
    btnDone = button(this, "btnDone", str("Done"));
    bottom->addWidget(btnFindSeqHeat);
    bottom->addWidget(btnFindNextRound);
    bottom->addStretch();
    bottom->addWidget(btnDone);
    layout->addLayout(bottom);

    // The clicked signal reports only the user's own clicks. Setting the check box from setUp does
    // not raise it, so the preparation does not reload the list by this route.
    connect(chkOnlyCurrentEvent, &QCheckBox::clicked, this, &TfrmPubCsvFileMenu::SelectDayClick);
    // This signal also comes from changes made by code, which is why showLists blocks it while it
    // refills the grid.
    connect(grdProgram, &QTableWidget::itemSelectionChanged, this, &TfrmPubCsvFileMenu::grdProgramCellClick);
    connect(btnPrintStartersOneEvent, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::btnPrintStartersOneEventClick);
    connect(btnPrintStartersAll, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::btnPrintStartersAllClick);
    connect(btnPrintResults, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::btnPrintResultsClick);
    connect(btnPrintStarters, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::btnPrintStartersClick);
    connect(btnPrintAllResults, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::btnPrintAllResultsClick);
    connect(btnPrintAllStarters, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::btnPrintAllStartersClick);
    connect(btnOneFile, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::btnOneFileClick);
    connect(btnPrintProgram, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::btnPrintProgramClick);
    connect(btnPrintTeamTotals, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::btnPrintTeamTotalsClick);
    connect(btnFindSeqHeat, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::btnFindSeqHeatClick);
    connect(btnFindNextRound, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::btnFindNextRoundClick);
    connect(hlpPrintInBlocks, &QPushButton::clicked, this, &TfrmPubCsvFileMenu::hlpPrintInBlocksClick);
    // Done is the cancel button and still closes with OK.
    connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
}

// The buttons must be created before they can be found and connected, so the order of the two
// steps is fixed. Called from setUp only when the menu is going to be shown; an automatic run has
// no day buttons.
void TfrmPubCsvFileMenu::fillDays()
{
    ZDayRadioGroup(grpDays);
    for (QRadioButton* day : grpDays->findChildren<QRadioButton*>())
        connect(day, &QRadioButton::clicked, this, &TfrmPubCsvFileMenu::SelectDayClick);
}

// Takes the day from the button's own text: "2" gives 2, while "All" is not a number and gives 0,
// which the menu understands as all days. The same 0 results when no button is checked or none
// exists. A button text with words around the number would therefore silently turn into all days.
int TfrmPubCsvFileMenu::chosenDay() const
{
    for (const QRadioButton* day : grpDays->findChildren<QRadioButton*>()) {
        if (day->isChecked())
            return day->text().toInt();  // "All" reads as 0
    }
    return 0;
}

// Prepares the screen for its options and returns whether the target folder may be used. The lists
// are loaded even when it may not, so the caller has to look at the result before showing the
// dialog or printing.
bool TfrmPubCsvFileMenu::setUp(bool autoRun)
{
    // While this flag is set SelectDayClick does nothing, so changes to the check box and the day
    // buttons cannot load a half-prepared list.
    m_loading = true;
    const TPubCsvMenu::Options& options = m_menu.options();
    if (autoRun) {
        chkOnlyCurrentEvent->setChecked(true);
    } else {
        if (options.programNo == 0) {
            chkOnlyCurrentEvent->setChecked(false);
            // With program number 0 there is no row to show alone, so the choice is switched off
            // and not merely unchecked.
            chkOnlyCurrentEvent->setEnabled(false);
        } else {
            chkOnlyCurrentEvent->setChecked(true);
        }
        fillDays();
    }
    setWindowTitle(options.timingStarters ? str("Transferring Starters Menu") : str("CSV Publishing Menu"));
    lblAthleteCount->clear();

    bool valid = false;
    if (options.timingStarters) {
        mmoFolder->setPlainText(options.folder);
        // A timing folder has to pass two tests: it must exist, and ZEifExportFolderApart must
        // accept it. The second is asked only for an existing folder, so a missing one gives just
        // the one warning here.
        valid = ZEifFolderExists(options.folder);
        if (!valid)
            ZWarning(str("The folder does not exist:") + CR + options.folder);
        else
            valid = ZEifExportFolderApart(options.folder);
    } else {
        QString folder;
        // The kind held by the menu decides which subject is read and which memo shows it. Mode 1
        // makes the reading warn the user when the folder is not valid.
        valid = m_menu.results() ? ZPubFolder(1, kPubResultsSubject, folder, mmoResultsFolder)
                                 : ZPubFolder(1, kPubStartersSubject, folder, mmoStartersFolder);
    }
    lblFolder->setVisible(options.timingStarters);
    mmoFolder->setVisible(options.timingStarters);
    grpElecStarters->setVisible(options.timingStarters);
    grpPublishing->setVisible(!options.timingStarters);

    // The flag must be cleared before the call below, which would otherwise return at once and
    // leave both grids empty. That one call then does the first load, after all the controls have
    // their values.
    m_loading = false;
    SelectDayClick();
    return valid;
}

// Handles the day buttons and the check box alike by reading both afresh, so it does not matter
// which one was clicked. It is also the first load at the end of setUp.
void TfrmPubCsvFileMenu::SelectDayClick()
{
    if (m_loading)
        return;
    const bool only = chkOnlyCurrentEvent->isChecked();
    grpDays->setVisible(!only);
    // For the single event the day is passed as 0, so a chosen day cannot hide an event that takes
    // place on another one. The filter reloads the program list, so the count and the grids must
    // be taken after it.
    m_menu.setFilter(only, only ? 0 : chosenDay());
    lblEventCount->setText(num(m_menu.count()) + str(" Events"));
    showLists();
}

// Follows the user's selection with the menu's position. Nothing happens when no row is selected
// (-1) or the menu is already there, which saves reading the same athletes again.
void TfrmPubCsvFileMenu::grdProgramCellClick()
{
    const int row = grdProgram->currentRow();
    if (row >= 0 && row != m_menu.current()) {
        m_menu.moveTo(row);
        showAthletes();
    }
}

// Redraws both grids from the menu and puts the selection on the menu's current row. Commands call
// it after they ran, because they may have moved that row or changed what the list holds.
void TfrmPubCsvFileMenu::showLists()
{
    // Holds until the end of the method. Changing the row count or selecting a row can raise the
    // selection signal, and its handler could then move the menu to a row nobody chose.
    const QSignalBlocker blocker(grdProgram);
    const std::vector<TPubProgramRow>& rows = m_menu.programRows();
    grdProgram->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const TPubProgramRow& r = rows[std::size_t(i)];
        // Ten cells in the same order as the ten titles given to grdProgram; a column added in one
        // place has to be added in the other.
        const QStringList cells{r.sqDotHt, r.round, r.item, r.gender, r.age, r.placedCount, num(r.daySeq), r.theTime,
                                r.pit, r.windSpeed};
        for (int c = 0; c < cells.size(); ++c)
            setCell(grdProgram, i, c, cells.at(c));
    }
    fitColumns(grdProgram);
    // An empty list has the current index -1 and nothing is selected. The athletes are drawn even
    // then, so those of an earlier event do not stay on the screen.
    if (m_menu.current() >= 0)
        grdProgram->selectRow(m_menu.current());
    showAthletes();
}

// Copies the menu's athlete dataset into the grid. It moves the dataset's own cursor and leaves it
// at the end, so code that reads the dataset afterwards must position it first.
void TfrmPubCsvFileMenu::showAthletes()
{
    ZMemDataSet& athletes = m_menu.athletes();
    const int count = athletes.recordCount();
    // Set before the loop because cells can only be put into existing rows. A count of 0 empties
    // the grid.
    grdAthletes->setRowCount(count);
    // Eight field names in the order of the grid's titles. The titles differ from the fields:
    // "Performance" shows PerfOrDisq and "Score" shows EDRO.
    static const QStringList columns{str("LANE"), str("Place"), str("SURNAME"), str("FIRSTNAME"), str("NUMBER"),
                                     str("TEAMABRV"), str("PerfOrDisq"), str("EDRO")};
    athletes.first();
    for (int i = 0; i < count && !athletes.eof(); ++i, athletes.next()) {
        for (int c = 0; c < columns.size(); ++c)
            setCell(grdAthletes, i, c, athletes.fieldText(athletes.fieldIndex(columns.at(c))));
    }
    fitColumns(grdAthletes);
    lblAthleteCount->setText(num(count));
}

// The kind is set before the athletes are read again, so that the reload already works for results
// or starters as asked. Both publishing buttons and the automatic run come through here.
void TfrmPubCsvFileMenu::printCurrent(bool results)
{
    m_menu.setResults(results);
    m_menu.reloadAthletes();
    QString path;
    // With a single file there is no later one to apply an answer to, so allowAll is passed as
    // false and the two answer variables are dropped afterwards.
    bool allAnswer = false;
    bool asked = false;
    if (m_menu.printCurrentEvent(path, false, allAnswer, asked))
        m_lastFile = path;
    showLists();
}

// Works like printCurrent for the timing face, but the command takes no kind from here and returns
// the path directly.
void TfrmPubCsvFileMenu::btnPrintStartersOneEventClick()
{
    if (const std::optional<QString> path = m_menu.printStartersForOneEvent())
        m_lastFile = *path;
    showLists();
}

// The menu's own checks and questions come first, so the user is not asked about one or separate
// files for a run that is not allowed.
void TfrmPubCsvFileMenu::btnPrintStartersAllClick()
{
    if (!m_menu.startersForAllAllowed())
        return;
    printStartersAllChoice(ZChooseButton(str("Print Starters for all displayed events"),
                                         str("It can be printed to a single file,") + CR + str("OR each event separate."),
                                         {str("Print to ONE file"), str("Print to Separate files"), str("Cancel")}, true,
                                         true, 1, false));
}

// Carries out the answer by its number: 1 for one file, 2 for separate files, 3 for the Cancel
// button. A 0 is treated as Cancel too, and any other number is reported as an error. Being apart
// from the question, it can be called with a number directly.
void TfrmPubCsvFileMenu::printStartersAllChoice(int choice)
{
    switch (choice) {
    case 1: {
        QString path;
        // The question to view the file is asked only after a successful write, since path is not
        // a usable file name otherwise.
        if (m_menu.printAllToOneFile(path) && ZYesNo(str("Do you want to view the file:") + CR + path))
            ZShowFile(str("Printed to CSV"), path, path);
        break;
    }
    case 2: m_menu.printAllToSeparateFiles(); break;
    case 0:
    case 3: break;
    default: ZError(510872, str("Invalid print starters option"));
    }
    showLists();
}

void TfrmPubCsvFileMenu::btnPrintResultsClick() { printCurrent(true); }

void TfrmPubCsvFileMenu::btnPrintStartersClick() { printCurrent(false); }

// The kind has to be set before the run, because the same command writes either results or
// starters for the listed rows. The grids are redrawn afterwards, as the run goes through the rows
// and may end on another one.
void TfrmPubCsvFileMenu::btnPrintAllResultsClick()
{
    m_menu.setResults(true);
    m_menu.printAllToSeparateFiles();
    showLists();
}

void TfrmPubCsvFileMenu::btnPrintAllStartersClick()
{
    m_menu.setResults(false);
    m_menu.printAllToSeparateFiles();
    showLists();
}

void TfrmPubCsvFileMenu::btnOneFileClick()
{
    const std::optional<QString> path = m_menu.printAllStartersToOneFile();
    // The grids are refreshed before the question, so they already show the menu's present state
    // while the message stands in front of them.
    showLists();
    if (path && ZYesNo(str("The file has been printed to ") + CR + *path + CR + str("Do you want to view the file")))
        ZShowFile(str("Starters"), *path, *path);
}

void TfrmPubCsvFileMenu::btnPrintProgramClick()
{
    const std::optional<QString> path = m_menu.printProgram();
    showLists();
    if (path && ZYesNo(str("Published to") + CR + *path + CR + CR + str("Do you want to view the file")))
        ZShowFile(str("Program"), *path, *path);
}

// Asks about viewing only when the command returned a path. The grids are left as they are here.
void TfrmPubCsvFileMenu::btnPrintTeamTotalsClick()
{
    const std::optional<QString> path = m_menu.printTeamTotals();
    if (path && ZYesNo(str("TeamTotals printed to ") + CR + *path + CR + str("Do you want to view the file")))
        ZShowFile(str("TeamTotals"), *path, *path);
}

// Cancel leaves before the seek, so the current row stays. The heat is preset to 0 and can be left
// so; entering "14" and "2" seeks sequence number 14, heat 2.
void TfrmPubCsvFileMenu::btnFindSeqHeatClick()
{
    QString seq;
    QString heat = str("0");
    if (!ZEditTwoVars(str("Enter the Seq and Heat to seek"), str("Seq"), str("Heat"), seq, heat, 5, 5, true, true, 0, 0,
                      true, true, QString(), QString()))
        return;
    m_menu.seekSeqHeat(seq.toInt(), heat.toInt());
    // The seek's result is not examined: the grid simply shows the row the menu stands on
    // afterwards, whether it moved or not.
    showLists();
}

void TfrmPubCsvFileMenu::btnFindNextRoundClick()
{
    m_menu.findNextRound();
    showLists();
}

void TfrmPubCsvFileMenu::hlpPrintInBlocksClick()
{
    ZPopupStlHelp(str("PRINT IN BLOCKS"),
                  {str("THIS OPTION MIGHT BE DEPRECATED SOON"), QString(),
                   str("The normal \"Print CSV\" will print the Item header and content (2 lines),"),
                   str("and the the Athletes with a header,"), QString(),
                   str("If you print it in blcoks, neither the Item-line or Athletes will have a header,"),
                   str("and the Item-line will be inserted every 8 lines,"),
                   str("and the Athlete name and surname will be in one column,"),
                   str("and after the last block, it will add empty Athlete-lines to fill up the last page.")});
}

// Returns whether the folder was usable, not whether a file was written. In an automatic run
// fileName receives the path of the file, and it comes back empty when the printing was refused;
// with an unusable folder, or when the menu is shown, it keeps the caller's value.
bool ZPubCsvFileMenu(bool autoRun, int programNo, bool results, QString& fileName, bool timingStarters,
                     const QString& folder, bool timingColumns)
{
    TPubCsvMenu::Options options;
    options.programNo = programNo;
    // An automatic run always uses the publishing face, even if timingStarters is passed as true.
    // In the same way the results flag counts only in an automatic run; the shown menu starts from
    // false.
    options.timingStarters = !autoRun && timingStarters;
    options.results = autoRun && results;
    options.timingColumns = timingColumns;
    options.folder = folder;
    TfrmPubCsvFileMenu form(options);
    const bool valid = form.setUp(autoRun);
    if (valid) {
        if (autoRun) {
            // The handlers are called directly on a dialog that is never shown. Each sets its kind
            // and reloads the athletes itself, and setUp has already limited the list to the
            // current event.
            if (results)
                form.btnPrintResultsClick();
            else
                form.btnPrintStartersClick();
            fileName = form.lastFile();
        } else {
            zform::centre(form);
            ui::dialogs().exec(form);
        }
    }
    return valid;
}

// Opens the timing face for all events: program number 0 means no single event, so the check box
// for it is switched off. The true passed for results has no effect here because this is not an
// automatic run, and for the same reason fileName stays empty and is dropped. False means the
// folder was refused and no menu appeared.
bool ZPubElecStarters(const QString& folder)
{
    QString fileName;
    return ZPubCsvFileMenu(false, 0, true, fileName, true, folder, true);
}

// The "Edit Athletes" dialog and the layout it shares with the joined-file dialog.
#include "eif/import/ui/EIF_AsgnAths.h"

#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_OperatorChange.h"

#include "db/ZCoreDbs.h"
#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Globals.h"
#include "frame/ZDataSet.h"
#include "frame/ZDelimStr.h"
#include "frame/ZIniFile.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "items/PerfTexts.h"
#include "model/DmTolbekXlat.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

#include <map>

namespace {

// The label is a child of parent, which deletes it. The object name lets the widget be found by
// name later.
QLabel* titleBar(QWidget* parent, const QString& name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(str("background-color: palette(highlight); color: white; font-weight: bold;"));
    return label;
}

// Both lists use this setup: whole rows, one at a time, read-only. The code elsewhere therefore
// only has to deal with a single current row, and all changes go through the buttons and keys.
QTableView* grid(QWidget* parent, const QString& name, QStandardItemModel* model, const QRect& geometry)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->setGeometry(geometry);
    return view;
}

// The item has no owner until appendRow() hands it to a model, so each result must be put into a
// row.
QStandardItem* cell(const QString& text, bool right = false)
{
    auto* item = new QStandardItem(text);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Zero means no place and is shown as a blank cell: 3 gives "3", 0 gives an empty string.
QString placeText(int place) { return place > 0 ? QString::number(place) : QString(); }

// A status button row of a panel.
void statusButtons(QWidget* panel, const QString& prefix, QPushButton*& dns, QPushButton*& dnf, QPushButton*& disq,
                   QPushButton*& clear)
{
    // The pointers are passed by reference because the caller connects the buttons itself, each to
    // its own status code.
    dns = zform::makeButton(panel, prefix + str("DNS"), str("Did Not Start"), 8, 20, 96);
    dnf = zform::makeButton(panel, prefix + str("DNF"), str("Did Not Finish"), 110, 20, 96);
    disq = zform::makeButton(panel, prefix + str("Disq"), str("Disqualified"), 8, 48, 96);
    clear = zform::makeButton(panel, prefix + str("Clear"), str("Clear"), 110, 48, 96);
}

}  // namespace

// Builds and wires the widgets but reads no data. The lists come from methods of the derived
// class, which cannot be reached while this base constructor runs, so the derived form fills them
// afterwards. The four athlete buttons stay null when joined is true, because their panel is not
// created then; test them before use.
TEifAthletesForm::TEifAthletesForm(bool joined, QWidget* parent)
    : QDialog(parent),
      btnAthDNS(nullptr),
      btnAthDNF(nullptr),
      btnAthDisq(nullptr),
      btnAthClear(nullptr),
      m_joined(joined),
      m_placeModel(new QStandardItemModel(this)),
      m_athleteModel(new QStandardItemModel(this))
{
    // Left empty here; the derived constructor sets the text.
    lblItem = titleBar(this, str("lblItem"), QString(), QRect(8, 8, 1084, 22));
    titleBar(this, str("lblRanking"), str("Ranking containing assigned Athletes"), QRect(8, 36, 480, 20));
    titleBar(this, str("lblParticipating"), str("Participating Athletes"), QRect(496, 36, 596, 20));
    grdRank = grid(this, str("grdRank"), m_placeModel, QRect(8, 58, 480, 380));
    grdFinalPart = grid(this, str("grdFinalPart"), m_athleteModel, QRect(496, 58, 596, 380));
    // Clicks still select rows and double-clicks still assign, but the keyboard focus stays where
    // it was, so the user can go on typing in the search field.
    grdFinalPart->setFocusPolicy(Qt::NoFocus);

    auto* grpOrder = new QGroupBox(str("Search / Order by"), this);
    grpOrder->setGeometry(496, 446, 180, 48);
    rbSurname = new QRadioButton(str("Surname"), grpOrder);
    rbSurname->setObjectName(str("rbSurname"));
    rbSurname->setGeometry(8, 20, 80, 20);
    rbNumber = new QRadioButton(str("Number"), grpOrder);
    rbNumber->setObjectName(str("rbNumber"));
    rbNumber->setGeometry(92, 20, 80, 20);
    grpSurname = new QGroupBox(str("Seek Surname"), this);
    grpSurname->setObjectName(str("grpSurname"));
    grpSurname->setGeometry(684, 446, 180, 48);
    edtSurname = new QLineEdit(grpSurname);
    edtSurname->setObjectName(str("edtSurname"));
    edtSurname->setGeometry(8, 20, 164, 22);
    grpNumber = new QGroupBox(str("Seek Number"), this);
    grpNumber->setObjectName(str("grpNumber"));
    // Same rectangle as the surname box. Only one of the two may be visible, which
    // setNumberOrder() takes care of.
    grpNumber->setGeometry(684, 446, 180, 48);
    edtNumber = new QLineEdit(grpNumber);
    edtNumber->setObjectName(str("edtNumber"));
    edtNumber->setGeometry(8, 20, 164, 22);
    // Keys typed in either search field pass through eventFilter() before the field sees them.
    edtSurname->installEventFilter(this);
    edtNumber->installEventFilter(this);

    btnAssign = zform::makeButton(this, str("btnAssign"), str("Assign  [F5]"), 872, 446, 96);
    btnClearAssignment = zform::makeButton(this, str("btnClearAssignment"), str("Clear Assignment"), 972, 446, 120);
    btnClearAndStep = zform::makeButton(this, str("btnClearAndStep"), str("Clear and Step"), 972, 474, 120);
    btnDone = zform::makeButton(this, str("btnDone"), str("Done  [F9]"), 972, 556, 120);
    auto* lblHint = new QLabel(joined ? str("Double-Click assigns") : str("Double-Click = assign and step"), this);
    lblHint->setGeometry(496, 500, 200, 18);
    auto* lblHint2 = new QLabel(str("Up/Down scrolls Athlete"), this);
    lblHint2->setGeometry(496, 518, 200, 18);
    if (joined) {
        auto* lblClick = new QLabel(str("Assigning selects the next place"), this);
        lblClick->setGeometry(496, 536, 200, 18);
        lblClick->setStyleSheet(str("color: fuchsia;"));
    }

    auto* pnlPlace = new QGroupBox(str("Performance of the current Place"), this);
    pnlPlace->setObjectName(str("pnlPlace"));
    pnlPlace->setGeometry(8, 446, 256, 146);
    statusButtons(pnlPlace, str("btnPlace"), btnPlaceDNS, btnPlaceDNF, btnPlaceDisq, btnPlaceClear);
    auto* lblNote = new QLabel(str("You can leave the performance for disqualified Athlete.") + QLatin1Char('\n')
                                   + str("If there is a disqualification, the Performance will not be imported."),
                               pnlPlace);
    lblNote->setGeometry(8, 72, 240, 70);
    lblNote->setWordWrap(true);
    if (!joined) {
        auto* pnlAthlete = new QGroupBox(str("Tag Athletes as Disqualified"), this);
        pnlAthlete->setObjectName(str("pnlAthlete"));
        pnlAthlete->setGeometry(272, 446, 216, 80);
        statusButtons(pnlAthlete, str("btnAth"), btnAthDNS, btnAthDNF, btnAthDisq, btnAthClear);
        // The status codes are the same for athletes and places: 3 did not start, 4 did not
        // finish, 1 disqualified, 0 clears the status.
        connect(btnAthDNS, &QPushButton::clicked, this, [this] { tagAthlete(3); });
        connect(btnAthDNF, &QPushButton::clicked, this, [this] { tagAthlete(4); });
        connect(btnAthDisq, &QPushButton::clicked, this, [this] { tagAthlete(1); });
        connect(btnAthClear, &QPushButton::clicked, this, [this] { tagAthlete(0); });
    }
    setFixedSize(1100, 600);

    // clicked is emitted for user actions but not by setChecked(), so setNumberOrder() can check
    // the button itself without being called again.
    connect(rbSurname, &QRadioButton::clicked, this, [this] { setNumberOrder(false); });
    connect(rbNumber, &QRadioButton::clicked, this, [this] { setNumberOrder(true); });
    // textChanged also fires when assign() or load() clears the field; seek() ignores the empty
    // text.
    connect(edtSurname, &QLineEdit::textChanged, this, &TEifAthletesForm::seek);
    connect(edtNumber, &QLineEdit::textChanged, this, &TEifAthletesForm::seek);
    connect(btnAssign, &QPushButton::clicked, this, [this] { assign(false); });
    connect(btnClearAssignment, &QPushButton::clicked, this, &TEifAthletesForm::btnClearAssignmentClick);
    connect(btnClearAndStep, &QPushButton::clicked, this, &TEifAthletesForm::btnClearAndStepClick);
    connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
    // A double-click points at the athlete directly, so true is passed to skip the check of the
    // typed number.
    connect(grdFinalPart, &QTableView::doubleClicked, this, [this] { assign(true); });
    connect(btnPlaceDNS, &QPushButton::clicked, this, [this] { tagPlace(3); });
    connect(btnPlaceDNF, &QPushButton::clicked, this, [this] { tagPlace(4); });
    connect(btnPlaceDisq, &QPushButton::clicked, this, [this] { tagPlace(1); });
    connect(btnPlaceClear, &QPushButton::clicked, this, [this] { tagPlace(0); });
}

// The radio button is the only record of the order; there is no separate flag to keep in step.
bool TEifAthletesForm::numberOrder() const { return rbNumber->isChecked(); }

void TEifAthletesForm::setNumberOrder(bool byNumber)
{
    (byNumber ? rbNumber : rbSurname)->setChecked(true);
    grpNumber->setVisible(byNumber);
    grpSurname->setVisible(!byNumber);
    // While load() runs, only the radio button and the search boxes are set. Reading the lists and
    // moving the focus is left to load(), which has other work to do first.
    if (m_loading)
        return;
    // The row number means nothing after sorting, so the athlete's key is carried over. An athlete
    // in row 4 by surname may be in row 9 by number and is still the selected one.
    const int row = currentAthleteRow();
    reread(0, row < 0 ? 0 : m_athletes[std::size_t(row)].athleteNo);
    focusSearch();
}

void TEifAthletesForm::focusSearch()
{
    if (!m_loading)
        (numberOrder() ? edtNumber : edtSurname)->setFocus();
}

// Reads both lists again and restores the selection by key. The two zeros differ: placeKey 0 keeps
// the place that is current now, while athleteNo 0 normally matches nobody and selects the first
// athlete.
void TEifAthletesForm::reread(int placeKey, int athleteNo)
{
    // Must be worked out before m_places is replaced and the models are cleared, since clearing a
    // model also loses the view's current index.
    const int placeRow = currentPlaceRow();
    const int keepPlace = placeKey != 0 ? placeKey : (placeRow < 0 ? 0 : m_places[std::size_t(placeRow)].key);
    m_places = readPlaces();
    m_athletes = readAthletes(numberOrder());
    fillPlaces();
    fillAthletes();
    // If the key is no longer in the list, the first row is selected.
    int row = 0;
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        if (m_places[i].key == keepPlace) {
            row = int(i);
            break;
        }
    }
    setCurrentPlaceRow(row);
    row = 0;
    for (std::size_t i = 0; i < m_athletes.size(); ++i) {
        if (m_athletes[i].athleteNo == athleteNo) {
            row = int(i);
            break;
        }
    }
    setCurrentAthleteRow(row);
}

void TEifAthletesForm::fillPlaces()
{
    // clear() removes the header labels too, so they are set again on each fill.
    m_placeModel->clear();
    QStringList titles{str("Place"), str("Performance"), str("Disq")};
    if (m_joined)
        titles << str("New");
    titles << str("Surname") << str("Name") << str("Number");
    m_placeModel->setHorizontalHeaderLabels(titles);
    // Model row i must stay m_places[i], because the current row of the view is used as an index
    // into the vector. Sorting or filtering the view would break that.
    for (const TEifPlaceRow& row : m_places) {
        QList<QStandardItem*> items{cell(QString::number(row.place)), cell(row.performance)};
        // The joined form shows two statuses side by side, the file's under "Disq" and the current
        // one under "New". The cells must follow the order of the titles above.
        if (m_joined)
            items << cell(ZStatusText(row.fileStatus)) << cell(ZStatusText(row.status));
        else
            items << cell(ZStatusText(row.status));
        items << cell(row.surname) << cell(row.firstName) << cell(row.number, true);
        m_placeModel->appendRow(items);
    }
    grdRank->resizeColumnsToContents();
}

void TEifAthletesForm::fillAthletes()
{
    // As in fillPlaces(), the labels go with the items, and row i has to match m_athletes[i].
    m_athleteModel->clear();
    QStringList titles{str("Number"), str("Athlete"), str("Team"), str("Lane"), str("Place")};
    if (m_joined)
        titles << str("SqRdHt") << str("GenAge") << str("Item");
    else
        titles << str("Disq");
    m_athleteModel->setHorizontalHeaderLabels(titles);
    for (const TEifStarterRow& row : m_athletes) {
        QList<QStandardItem*> items{cell(row.number), cell(row.athleteName()), cell(row.team),
                                    cell(QString::number(row.lane)), cell(placeText(row.assigned))};
        // An athlete who holds a place shows it in the lane cell.
        if (row.assigned > 0)
            items[3]->setBackground(QColor(121, 196, 123));
        // The extra cells must match the extra titles chosen above: three columns when joined,
        // otherwise the single status column.
        if (m_joined)
            items << cell(row.seqHeat) << cell(row.genderAge) << cell(row.item);
        else
            items << cell(ZStatusText(row.status));
        m_athleteModel->appendRow(items);
    }
    grdFinalPart->resizeColumnsToContents();
}

// Returns -1 only for an empty list. With rows but no current index it returns 0, so callers need
// to test for a negative value and nothing else.
int TEifAthletesForm::currentPlaceRow() const
{
    if (m_places.empty())
        return -1;
    const QModelIndex index = grdRank->currentIndex();
    return index.isValid() ? index.row() : 0;
}

void TEifAthletesForm::setCurrentPlaceRow(int row)
{
    if (m_places.empty())
        return;
    // Clamping lets callers step by one without checking the ends. With 8 places, stepping on from
    // row 7 asks for 8 and stays on 7.
    row = std::clamp(row, 0, int(m_places.size()) - 1);
    grdRank->selectRow(row);
    grdRank->setCurrentIndex(m_placeModel->index(row, 0));
}

// Same rule as currentPlaceRow(): -1 for an empty list, 0 when nothing is current.
int TEifAthletesForm::currentAthleteRow() const
{
    if (m_athletes.empty())
        return -1;
    const QModelIndex index = grdFinalPart->currentIndex();
    return index.isValid() ? index.row() : 0;
}

void TEifAthletesForm::setCurrentAthleteRow(int row)
{
    if (m_athletes.empty())
        return;
    // Keeps the Up and Down keys inside the list: going up from row 0 asks for -1 and stays on 0.
    row = std::clamp(row, 0, int(m_athletes.size()) - 1);
    grdFinalPart->selectRow(row);
    grdFinalPart->setCurrentIndex(m_athleteModel->index(row, 0));
}

// Selects the athlete that matches the typed text. The athletes are copied into a temporary data
// set in the same order as m_athletes, so that the record number found can serve as the row to
// select.
void TEifAthletesForm::seek()
{
    const bool byNumber = numberOrder();
    const QString text = (byNumber ? edtNumber : edtSurname)->text();
    // Blank text or a lone "0" leaves the selection alone.
    if (text.trimmed().isEmpty() || text.trimmed() == QLatin1String("0") || m_athletes.empty())
        return;
    ZMemDataSet rows(str("athletes"), {{str("SURNAME")}, {str("NUMBER")}});
    for (const TEifStarterRow& athlete : m_athletes)
        rows.appendRow({athlete.surname, athlete.number});
    // Puts the cursor on the current athlete before the seek: with row 3 selected, next() runs
    // three times.
    rows.first();
    for (int i = 0; i < currentAthleteRow(); ++i)
        rows.next();
    ZSeekDataSet(rows, byNumber ? str("NUMBER") : str("SURNAME"), text, false);
    setCurrentAthleteRow(rows.recordNo());
}

// Gives the current place to the current athlete, then moves on to the next place. Reached from
// the button, F5, Enter in a search field and a double-click.
void TEifAthletesForm::assign(bool doubleClick)
{
    const int placeRow = currentPlaceRow();
    const int athleteRow = currentAthleteRow();
    if (placeRow < 0 || athleteRow < 0)
        return;
    // Copies rather than references into the vectors, because reread() replaces both vectors.
    const TEifPlaceRow place = m_places[std::size_t(placeRow)];
    const TEifStarterRow athlete = m_athletes[std::size_t(athleteRow)];
    // In number order the typed text must equal the selected athlete's number character by
    // character. If seeking "12" stopped at "123", the assignment is refused, and so is "012" for
    // "12". The field is cleared after each assignment, so pressing F5 again does not assign the
    // same athlete to the next place by accident.
    if (numberOrder() && !doubleClick && edtNumber->text() != athlete.number) {
        ZWarning(str("You did not type a valid Athlete number.") + CR + str("The numbers do not match: >")
                 + edtNumber->text() + str("< differs from >") + athlete.number + str("<.") + CR
                 + str("You must type the number exactly correct."));
        return;
    }
    // On a refusal or a failed write the selection and the typed text stay, so the user can
    // correct them.
    if (!writeAssignment(place, athlete))
        return;
    // The place just written is selected again by key first, so the step below counts from it even
    // if its row has changed. On the last place the clamp keeps the selection there.
    reread(place.key, athlete.athleteNo);
    setCurrentPlaceRow(currentPlaceRow() + 1);
    edtSurname->clear();
    edtNumber->clear();
    focusSearch();
}

void TEifAthletesForm::btnClearAssignmentClick()
{
    const int row = currentPlaceRow();
    if (row < 0)
        return;
    const TEifPlaceRow place = m_places[std::size_t(row)];
    // The place stays selected; the 0 sends the athlete list back to its first row.
    if (clearAssignment(place, true))
        reread(place.key, 0);
}

void TEifAthletesForm::btnClearAndStepClick()
{
    const int row = currentPlaceRow();
    if (row < 0)
        return;
    const TEifPlaceRow place = m_places[std::size_t(row)];
    if (clearAssignment(place, true))
        reread(place.key, 0);
    // The step is taken whether or not clearAssignment() reported success, so the button can also
    // be used to walk down the list.
    setCurrentPlaceRow(currentPlaceRow() + 1);
}

void TEifAthletesForm::tagPlace(int status)
{
    const int row = currentPlaceRow();
    if (row < 0)
        return;
    const TEifPlaceRow place = m_places[std::size_t(row)];
    // The derived class asks and writes. The lists are read again whatever the answer, so the grid
    // shows what is stored.
    tagPlaceStatus(place, status);
    reread(place.key, 0);
}

void TEifAthletesForm::tagAthlete(int status)
{
    const int row = currentAthleteRow();
    if (row < 0)
        return;
    const TEifStarterRow athlete = m_athletes[std::size_t(row)];
    tagAthleteStatus(athlete, status);
    // Place key 0 keeps the current place, and the athlete's key keeps the athlete, so neither
    // selection moves.
    reread(0, athlete.athleteNo);
}

// Handles F5 and F9 when the focus is outside the search fields, for example in the place list. In
// the search fields eventFilter() takes these keys first.
void TEifAthletesForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        assign(false);
        return;
    }
    if (event->key() == Qt::Key_F9) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TEifAthletesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter must be consumed here. Otherwise it would travel on to QDialog, which may press a
    // default button instead of assigning.
    if (key->key() == Qt::Key_F5 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        assign(false);
        return true;
    }
    if (key->key() == Qt::Key_F9) {
        accept();
        return true;
    }
    // The surname field has one line and no use for Up and Down, so they move the athlete
    // selection while the focus stays in the field. The number field does not do this.
    if (watched == edtSurname && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        setCurrentAthleteRow(currentAthleteRow() + (key->key() == Qt::Key_Up ? -1 : 1));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Stored as 1 for number order and 0 for surname order. load() compares with 1, so any other value
// means surname order.
void TEifAthletesForm::saveOrder() { ZRegWriteAppInt(kEifLastOrderKey, numberOrder() ? 1 : 0); }

// ----- Edit Athletes -----

TfrmEIF_AsgnAths::TfrmEIF_AsgnAths(int raceNo, int programNo, const TEifHeat& heat, bool byAthleteNo,
                                   const QString& keyColumn, QWidget* parent)
    : TEifAthletesForm(false, parent),
      m_raceNo(raceNo),
      m_programNo(programNo),
      m_heat(heat),
      m_byAthleteNo(byAthleteNo),
      m_keyColumn(keyColumn)
{
    setObjectName(str("frmEIF_AsgnAths"));
    setWindowTitle(str("Edit Athletes"));
    lblItem->setText(str("Assign Athletes to places for ") + ZXlatProgramText(programNo));
}

// Call once after construction and before the dialog is shown. The order matters: restore the sort
// order, settle the race keys, read the lists, then select the first open place.
void TfrmEIF_AsgnAths::load()
{
    m_loading = true;
    setNumberOrder(ZRegReadAppInt(kEifLastOrderKey) == 1);
    m_loading = false;
    if (m_raceNo == 0)
        ZError(4466709, str("No race number"));
    // The athletes the program gives follow the file's numbers and the entries as they are now.
    else if (m_programNo > 0) {
        // Lives until the end of this block, so it covers the settling call and is gone before the
        // lists are read.
        const db::OperatorChange change = eif::raceChange(m_raceNo);
        ZEifSettleRaceKeys(m_raceNo);
    }
    reread(0, 0);
    if (places().empty())
        ZError(442212, str("No ranking"));
    const int open = ZEifFirstOpenPlace(m_raceNo, m_heat);
    int row = 0;
    // Stops at the first row whose place is not below the open one. With places 1 to 8 and open 4
    // it ends on row 3, and the message below speaks of 3 places. If open is 0 it stays on row 0;
    // if open lies beyond the list it ends on the last row. An empty list never enters the loop.
    while (open > 0 && row < int(places().size()) - 1 && places()[std::size_t(row)].place < open)
        ++row;
    setCurrentPlaceRow(row);
    edtSurname->clear();
    edtNumber->clear();
    if (open > 1)
        ZInfo(str("The first ") + QString::number(open - 1) + str(" places are already assigned"));
    focusSearch();
}

// Works in two passes: the ranking rows are collected and the query is freed, and only then is an
// athlete looked up for each row.
std::vector<TEifPlaceRow> TfrmEIF_AsgnAths::readPlaces()
{
    std::vector<TEifPlaceRow> rows;
    const TEifSql sql = ZEifRankSql(m_raceNo);
    ZQuery query = ZQryViewCreate(sql.sql, false, false);
    query->setParams(sql.params);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            TEifPlaceRow row;
            row.key = query->asInt(str("RANKNO"));
            row.place = query->asInt(str("PLACE"));
            row.performance = query->asString(str("PERFORMANCE"));
            row.status = query->asInt(str("DISQ_STATUS"));
            // There is one status here, so both fields get it; fillPlaces() shows only status in
            // this form.
            row.fileStatus = row.status;
            row.athOrLane = query->asInt(str("ATH_OR_LANE"));
            rows.push_back(row);
        }
    }
    ZQryFree(query);
    for (TEifPlaceRow& row : rows) {
        // Zero means nobody is assigned; surname, first name and number stay blank.
        if (row.athOrLane == 0)
            continue;
        const TEifAthlete athlete = ZEifAthleteAtRank(m_heat.eventNo, m_heat.round, m_heat.heatNo, m_heat.isFinal(),
                                                      m_byAthleteNo, m_keyColumn, row.athOrLane);
        row.surname = athlete.surname;
        row.firstName = athlete.firstName;
        row.number = athlete.number;
    }
    return rows;
}

std::vector<TEifStarterRow> TfrmEIF_AsgnAths::readAthletes(bool byNumber)
{
    // Place held, by the value in ATH_OR_LANE. Someone without an entry holds no place.
    std::map<int, int> placeOf;
    ZQuery ranks = ZQryViewCreate(str("select ATH_OR_LANE, PLACE from EIF_RANK where RACENO=:RACENO and ATH_OR_LANE>0")
                                      + str(" order by PLACE desc"),
                                  false, false);
    ranks->setParam(str("RACENO"), m_raceNo);
    if (ZQryOpen(*ranks, true)) {
        // Descending, so the lowest place of an athlete is the one kept.
        for (ranks->first(); !ranks->eof(); ranks->next())
            placeOf[ranks->asInt(str("ATH_OR_LANE"))] = ranks->asInt(str("PLACE"));
    }
    ZQryFree(ranks);

    std::vector<TEifStarterRow> rows;
    // The order is passed on as SQL text, so the column names must be valid in the query that
    // ZEifStartersSql() builds.
    appendStarters(m_heat, byNumber ? str("a.NUMBER") : str("a.SURNAME, a.FIRSTNAME"), placeOf, m_programNo, rows);
    return rows;
}

// Adds the starters of one heat to rows without clearing it, so a caller can collect several heats
// in one list. programNo is only stamped on each row.
void TEifAthletesForm::appendStarters(const TEifHeat& heat, const QString& orderBy,
                                      const std::map<int, int>& placeOf, int programNo,
                                      std::vector<TEifStarterRow>& rows)
{
    const TEifSql sql = ZEifStartersSql(heat.isFinal(), heat.eventNo, heat.round, heat.heatNo, orderBy);
    ZQuery query = ZQryViewCreate(sql.sql, false, false);
    query->setParams(sql.params);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            TEifStarterRow row;
            row.athleteNo = query->asInt(str("ATHLETENO"));
            // Trimmed because assign() compares the number exactly with the typed text; padding
            // from the database would make every match fail.
            row.number = query->asString(str("NUMBER")).trimmed();
            row.surname = query->asString(str("SURNAME"));
            row.firstName = query->asString(str("FIRSTNAME"));
            row.team = query->asString(str("TEAMABRV"));
            row.lane = query->asInt(str("LANE"));
            row.status = query->asInt(str("DISQ_STATUS"));
            const auto it = placeOf.find(row.athleteNo);
            // 0 leaves the place cell blank and the lane cell uncoloured in fillAthletes().
            row.assigned = it == placeOf.end() ? 0 : it->second;
            row.programNo = programNo;
            rows.push_back(row);
        }
    }
    ZQryFree(query);
}

bool TfrmEIF_AsgnAths::writeAssignment(const TEifPlaceRow& place, const TEifStarterRow& athlete)
{
    // An empty text means the assignment is allowed. Otherwise the text is shown as the reason,
    // and returning false keeps assign() from stepping on.
    const QString refusal =
        ZEifAssignRefusal(m_raceNo, place.place, place.athOrLane, athlete.athleteNo, athlete.athleteName());
    if (!refusal.isEmpty()) {
        ZWarning(refusal);
        return false;
    }
    return ZEifSetRankAthlete(m_raceNo, place.key, athlete.athleteNo);
}

bool TfrmEIF_AsgnAths::clearAssignment(const TEifPlaceRow& place, bool /*ask*/)
{
    // Athlete 0 marks the place as open, the same value readPlaces() skips. This form clears
    // without a question, so the ask argument is ignored.
    return ZEifSetRankAthlete(m_raceNo, place.key, 0);
}

void TfrmEIF_AsgnAths::tagPlaceStatus(const TEifPlaceRow& place, int status)
{
    const QString question = status == 0 ? str("Clear the disqualification of the Performance")
                                         : str("Tag the performance as ") + ZStatusText(status);
    // Answering no writes nothing; tagPlace() then just reads the old status back.
    if (ZYesNo(question))
        ZEifSetRankStatus(m_raceNo, place.key, status);
}

void TfrmEIF_AsgnAths::tagAthleteStatus(const TEifStarterRow& athlete, int status)
{
    const QString question = status == 0 ? str("Clear the disqualification of the Athlete")
                                         : str("Tag the Athlete as ") + ZStatusText(status);
    // This status belongs to the athlete's start in the heat, not to a row of the ranking, so it
    // is separate from the one set by tagPlaceStatus().
    if (ZYesNo(question))
        ZEifSetStarterStatus(m_heat, athlete.athleteNo, status);
}

void ZEifAssignAthletes(int raceNo, int programNo, int eventNo, const QString& round, int heatNo, bool byAthleteNo,
                        bool isFinal, const QString& keyColumn)
{
    // A final always uses round "F", whatever round the caller passed.
    TEifHeat heat{eventNo, isFinal ? str("F") : round, heatNo};
    TfrmEIF_AsgnAths form(raceNo, programNo, heat, byAthleteNo, keyColumn);
    form.load();
    zform::centre(form);
    ui::dialogs().exec(form);
    // Runs however the dialog was closed. Assignments and tags are written as they are made, so
    // the result of exec() is not needed and cancelling does not undo them.
    form.saveOrder();
}

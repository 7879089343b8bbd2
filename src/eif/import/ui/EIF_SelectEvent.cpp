// The "Select the Event" dialog.
#include "eif/import/ui/EIF_SelectEvent.h"

#include "db/ZCoreDbs.h"
#include "frame/ui/ZEdtNum.h"
#include "frame/ui/ZForms.h"
#include "frame/Zpopup.h"
#include "model/DmTolbekXlat.h"
#include "items/ItemTypesTiny.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTime>

#include <algorithm>

namespace {

// Shows program rows in a grid and gives back the program number of the one the operator picks.
// ZEifSelectProgram reads the rows through readRows, places the dialog on the caller's current
// program and, once accepted, turns the current grid row into a program number. The grid model is
// filled from m_rows in order and is not sorted afterwards, so a grid row number is also an index
// into m_rows.
struct TColumn {
    const char* title;
    int width;
};
// The order matches the items appended for each row in the constructor, whose loops count four
// columns; a new column has to be added in all these places.
constexpr TColumn kColumns[] = {{"Seq", 46}, {"Item", 114}, {"Round", 39}, {"Time", 52}};

// The rows of the select as the list shows them; empty after the report when it does not open.
std::vector<TEifSelectEventRow> readRows(const QString& sql)
{
    std::vector<TEifSelectEventRow> rows;
    ZQuery query = ZQryViewCreate(sql, false, false);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            TEifSelectEventRow row;
            row.programNo = query->asInt(str("PROGRAMNO"));
            row.seq = query->asInt(str("SEQ"));
            row.heatNo = query->asInt(str("HEATNO"));
            row.round = query->asString(str("ROUND")).trimmed();
            const QTime time = query->value(str("THETIME")).toTime();
            // A null or unreadable time becomes an empty cell.
            row.time = time.isValid() ? time.toString(str("hh:mm")) : QString();
            row.tinySeq = ZEifTinySeq(row.seq, row.heatNo);
            row.tinyItem = ZItemTinyNameGenderAge(ZXlatEventItemCode(query->asInt(str("EVENTNO"))), false);
            rows.push_back(row);
        }
    }
    ZQryFree(query);
    return rows;
}

}  // namespace

QString ZEifTinySeq(int seq, int heat)
{
    // Written as the file names and the import screen write a heat: "12.3".
    return heat == 0 ? QString::number(seq) : QString::number(seq) + str(".") + QString::number(heat);
}

// A missing program and one in the first row both give 0, so the result does not tell whether it
// was found.
int ZEifSelectEventStartRow(const std::vector<TEifSelectEventRow>& rows, int programNo)
{
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [programNo](const TEifSelectEventRow& row) { return row.programNo == programNo; });
    return it == rows.end() ? 0 : int(it - rows.begin());
}

// Expects rows in ascending seq, as the walk stops at the first one not below the number sought.
// With 3, 5, 8, seeking 6 gives row 2 not found, and seeking 9 also stops on row 2, the last.
TEifSeek ZEifSeekSequence(const std::vector<TEifSelectEventRow>& rows, int seq)
{
    TEifSeek seek;
    if (rows.empty())
        return seek;
    while (seek.row < int(rows.size()) - 1 && rows[std::size_t(seek.row)].seq < seq)
        ++seek.row;
    seek.found = rows[std::size_t(seek.row)].seq == seq;
    return seek;
}

TfrmEIF_SelectEvent::TfrmEIF_SelectEvent(std::vector<TEifSelectEventRow> rows, QWidget* parent)
    : QDialog(parent), m_rows(std::move(rows)), m_model(new QStandardItemModel(this))
{
    setObjectName(str("frmEIF_SelectEvent"));
    setWindowTitle(str("Select the Event"));

    m_model->setColumnCount(4);
    for (int c = 0; c < 4; ++c)
        m_model->setHeaderData(c, Qt::Horizontal, str(kColumns[c].title));
    for (const TEifSelectEventRow& row : m_rows) {
        QList<QStandardItem*> items{new QStandardItem(row.tinySeq), new QStandardItem(row.tinyItem),
                                    new QStandardItem(row.round), new QStandardItem(row.time)};
        for (QStandardItem* item : items)
            item->setEditable(false);
        m_model->appendRow(items);
    }

    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(str("DBGrid2"));
    DBGrid2->setModel(m_model);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setWordWrap(false);
    DBGrid2->verticalHeader()->hide();
    // Each column as wide as its title and cells need, at least as designed; the grid shows them all.
    DBGrid2->resizeColumnsToContents();
    // Starts with the frame and the vertical scroll bar, so that the columns added below fit
    // without scrolling sideways.
    int gridWidth = 2 * DBGrid2->frameWidth() + DBGrid2->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 4; ++c) {
        DBGrid2->setColumnWidth(c, std::max(DBGrid2->columnWidth(c), kColumns[c].width));
        gridWidth += DBGrid2->columnWidth(c);
    }
    // At least 241, which leaves gaps of 8 between the three buttons of 75: they then start at 8,
    // 91 and 174.
    gridWidth = std::max(gridWidth, 3 * 75 + 16);
    DBGrid2->setGeometry(8, 8, gridWidth, 360);

    const int buttonsTop = 376;
    btnSelect = zform::makeButton(this, str("btnSelect"), str("&Select"), 8, buttonsTop, 75);
    btnSeek = zform::makeButton(this, str("btnSeek"), str("Seek"), 8 + (gridWidth - 75) / 2, buttonsTop, 75);
    btnClose = zform::makeButton(this, str("btnClose"), str("&Close"), 8 + gridWidth - 75, buttonsTop, 75);
    btnSelect->setDefault(true);
    lblCopyright = zform::makeCopyRightLabel(this, buttonsTop + 32);
    ZSetCopyRightLabel(lblCopyright);
    setFixedSize(gridWidth + 16, buttonsTop + 56);

    connect(btnSelect, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSeek, &QPushButton::clicked, this, &TfrmEIF_SelectEvent::btnSeekClick);
    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmEIF_SelectEvent::DBGrid2DblClick);
    setCurrentRow(0);
}

void TfrmEIF_SelectEvent::setCurrentRow(int row)
{
    if (m_rows.empty())
        return;
    row = std::clamp(row, 0, int(m_rows.size()) - 1);
    // Scrolls ahead first, so that rows after the chosen one show too. With 10 rows, row 7 scrolls
    // to row 9, the last.
    DBGrid2->scrollTo(m_model->index(std::min(row + 5, int(m_rows.size()) - 1), 0));
    DBGrid2->selectRow(row);
    // currentRow reads the current index and not the selection, so it is set explicitly.
    DBGrid2->setCurrentIndex(m_model->index(row, 0));
}

int TfrmEIF_SelectEvent::currentRow() const
{
    if (m_rows.empty())
        return -1;
    const QModelIndex current = DBGrid2->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void TfrmEIF_SelectEvent::btnSeekClick()
{
    QString text;
    if (!ZEditNumberForm(str("Seek"), str("Type what you seek"), str("Sequence number"), text, 4, true, false))
        return;
    // Blank input counts as 0, and the warning below then names 0.
    if (text.trimmed().isEmpty())
        text = str("0");
    const TEifSeek seek = ZEifSeekSequence(m_rows, text.toInt());
    // Moves to the nearest row even when the number is missing, before the warning appears. An
    // empty list gets no warning.
    setCurrentRow(seek.row);
    if (!m_rows.empty() && !seek.found)
        ZWarning(str("Sequence number ") + text + str(" not found"));
}

void TfrmEIF_SelectEvent::DBGrid2DblClick() { accept(); }

// A programNo of 0 or less keeps the first row, which the constructor made current. If the select
// does not open, the dialog still appears, with an empty list.
bool ZEifSelectProgram(const QString& sql, int& programNo)
{
    TfrmEIF_SelectEvent form(readRows(sql));
    if (programNo > 0)
        form.setCurrentRow(ZEifSelectEventStartRow(form.rows(), programNo));
    zform::centre(form);
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return false;
    // Select can be pressed on an empty list too; the -1 then counts as no choice and programNo
    // stays as it was.
    const int row = form.currentRow();
    if (row < 0)
        return false;
    programNo = form.rows()[std::size_t(row)].programNo;
    return true;
}

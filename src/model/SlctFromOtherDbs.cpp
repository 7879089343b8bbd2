// The transfer kinds, the chooser of a meeting, record set or template from a database, and the
// reading of the report logos.
#include "model/SlctFromOtherDbs.h"

#include "db/ZDbUdfs.h"
#include "db/ZDbsConnect.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "platform/Dialogs.h"
#include "platform/RangeError.h"
#include "frame/Zstring.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Lets the user pick a meeting, record set or template from a database, and reads the logo
// pictures stored for the current meeting. ZSelectThingFromGdb drives the choice: it settles on a
// connection, has the form load its rows, and then either shows the form or settles a lone row
// without it. The form keeps the rows in a list and shows them in a grid in the same order, so a
// grid row number also indexes the values behind it. The kind given to load decides the SQL, the
// grid in use and the values that are filled.
constexpr int kDesignWidth = 560;
constexpr int kDesignHeight = 420;

// Kinds and actions are one-byte codes.
int byteCode(int code, const char* what)
{
    // Only the one-byte range is tested here: 256 throws, while 7 passes and ends in the default
    // branch of the calling switch.
    platform::checkRange(code, 0, 255, what);
    return code;
}

// Pieces of SQL text that load joins into its select as they stand, so they must stay fixed
// literals. The name may be a whole expression, because it serves both as the selected column and
// as the sort key.
struct KindTable {
    QString table;
    QString key;
    QString name;
};

// The table, key and name expression a kind is chosen from; false for kinds that cannot be listed.
bool kindTable(int kind, KindTable& table)
{
    switch (kind) {
    case kThingRecordset:
        // Gives NAME || ' ' || ABRV, so "World" and "WR" are listed as "World WR". In SQL a null
        // in either column makes the whole expression null.
        table = {QStringLiteral("RECORDSET"), QStringLiteral("RECORDSETNO"),
                 QStringLiteral("NAME || ") + QStringLiteral("' '") + QStringLiteral(" || ABRV")};
        return true;
    case kThingTemplate:
        table = {QStringLiteral("TEMPLATE"), QStringLiteral("TEMPLATENO"), QStringLiteral("NAME")};
        return true;
    // Meetings end here too, as they have a select of their own; load tests for them before it
    // asks this function.
    default: return false;
    }
}

// The parent owns the grid, so the form keeps plain pointers and deletes nothing. Selecting single
// whole rows makes the current cell's row the choice, and switching editing off leaves the double
// click free to mean Accept.
QTableWidget* makeGrid(QWidget* parent, const QString& name, const QStringList& titles)
{
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setVisible(false);
    return grid;
}

}  // namespace

// ---------------------------------------------------------------- transfer kinds

QString ZThingKindName(int kind)
{
    switch (byteCode(kind, "kind")) {
    case kThingMeeting: return QStringLiteral("Meeting");
    case kThingRecordset: return QStringLiteral("Recordset");
    case kThingTemplate: return QStringLiteral("Template");
    case kThingTeamfile: return QStringLiteral("Teamfile");
    default: ZError(5134, QStringLiteral("Unknown code:") + QString::number(kind)); return {};
    }
}

// The known codes are not contiguous: 2, 3 and 4 lie between export and the choice of the current
// meeting, and end in error 5135.
QString ZXferActionName(int action)
{
    switch (byteCode(action, "action")) {
    case kXferImport: return QStringLiteral("Import");
    case kXferExport: return QStringLiteral("Export");
    case kXferSelectCurrent: return QStringLiteral("Select as \"Current Meeting\"");
    default: ZError(5135, QStringLiteral("Unknown code:") + QString::number(action)); return {};
    }
}

// Joins the letter of the transfer type to the ending of the kind: type 2 with a record set gives
// ".wix_r". The kind is checked first, so an unknown one returns before the type is asked for.
QString ZThingKindExt(int kind)
{
    QString ending;
    switch (byteCode(kind, "kind")) {
    case kThingMeeting: ending = QStringLiteral("ix_m"); break;
    case kThingRecordset: ending = QStringLiteral("ix_r"); break;
    case kThingTemplate: ending = QStringLiteral("ix_l"); break;
    case kThingTeamfile: ending = QStringLiteral("ix_t"); break;
    default: ZError(5136, QStringLiteral("Not translated yet:") + QString::number(kind)); return {};
    }
    QChar letter;
    switch (ZGetXferType()) {
    case 1: letter = QLatin1Char('j'); break;
    case 2: letter = QLatin1Char('w'); break;
    case 3: letter = QLatin1Char('q'); break;
    // Unlike an unknown kind, an unlisted transfer type is no error and takes the letter x.
    default: letter = QLatin1Char('x'); break;
    }
    return QLatin1Char('.') + QString(letter) + ending;
}

// ---------------------------------------------------------------- the chooser form

TfrmXferSelectImportThingFromGdb::TfrmXferSelectImportThingFromGdb(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmXferSelectImportThingFromGdb"));
    resize(kDesignWidth, kDesignHeight);
    // The transaction object is made before dbsOther is connected; ZSelectThingFromGdb connects
    // the two later, and only for a database file. The class declares dbsOther first, so the
    // transaction object is destroyed before the connection object.
    tscOther = std::make_unique<TZTransaction>(dbsOther, fb::TxParams::view(), QStringLiteral("tscOther"));

    auto* layout = new QVBoxLayout(this);
    pnlDatabase = new QWidget(this);
    pnlDatabase->setObjectName(QStringLiteral("pnlDatabase"));
    auto* databaseRow = new QHBoxLayout(pnlDatabase);
    databaseRow->setContentsMargins(0, 0, 0, 0);
    auto* lblDatabase = new QLabel(QStringLiteral("Database:"), pnlDatabase);
    lblDatabase->setObjectName(QStringLiteral("lblDatabase"));
    edtDatabaseName = new QLineEdit(pnlDatabase);
    edtDatabaseName->setObjectName(QStringLiteral("edtDatabaseName"));
    edtDatabaseName->setReadOnly(true);
    databaseRow->addWidget(lblDatabase);
    databaseRow->addWidget(edtDatabaseName, 1);
    layout->addWidget(pnlDatabase);

    grdMeetings = makeGrid(this, QStringLiteral("grdMeetings"), {QStringLiteral("Meeting")});
    grdThings = makeGrid(this, QStringLiteral("grdThings"), {QStringLiteral("Number"), QStringLiteral("Name")});
    // Both grids have the same stretch, and load hides one of them, so the visible one takes all
    // the room.
    layout->addWidget(grdMeetings, 1);
    layout->addWidget(grdThings, 1);

    auto* buttons = new QHBoxLayout;
    btnAccept = new QPushButton(QStringLiteral("&Accept"), this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    pnlCanResize = new QPushButton(QStringLiteral("Can Resize"), this);
    pnlCanResize->setObjectName(QStringLiteral("pnlCanResize"));
    pnlCanResize->setFlat(true);
    buttons->addWidget(btnAccept);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    buttons->addWidget(pnlCanResize);
    layout->addLayout(buttons);
    lblCopyright = zform::makeCopyRightLabel(this, 0);
    layout->addWidget(lblCopyright);

    connect(btnAccept, &QPushButton::clicked, this, &TfrmXferSelectImportThingFromGdb::btnAcceptClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmXferSelectImportThingFromGdb::btnCancelClick);
    connect(pnlCanResize, &QPushButton::clicked, this, &TfrmXferSelectImportThingFromGdb::pnlCanResizeClick);
    // A double click goes through the same checks as the button, so it cannot accept a row that
    // Accept would turn down.
    connect(grdMeetings, &QTableWidget::cellDoubleClicked, this, [this](int, int) { btnAcceptClick(); });
    connect(grdThings, &QTableWidget::cellDoubleClicked, this, [this](int, int) { btnAcceptClick(); });
}

TfrmXferSelectImportThingFromGdb::~TfrmXferSelectImportThingFromGdb()
{
    // The form's own database goes with the form, whatever way it was left.
    if (dbsOther.isConnected())
        dbsOther.close();
}

// The row methods all reach the grid through this, so the answer follows the kind last given to
// load.
QTableWidget* TfrmXferSelectImportThingFromGdb::shownGrid() const
{
    return kind == kThingMeeting ? grdMeetings : grdThings;
}

// Clears the old list before anything can fail, so after a false return there are no rows and
// m_open is false. The rows are copied into m_rows and the query is freed before the grid is
// filled, so the form can outlive the query.
bool TfrmXferSelectImportThingFromGdb::load(fb::Connection& connection, TZTransaction& transaction, int thingKind)
{
    kind = thingKind;
    m_rows.clear();
    m_open = false;
    grdMeetings->setVisible(kind == kThingMeeting);
    grdThings->setVisible(kind != kThingMeeting);

    QString sql;
    KindTable table;
    if (kind == kThingMeeting) {
        sql = QStringLiteral("select MEETINGNO, DESCRIPTION, VENUE, THEDATE, DAY_COUNT") + QLatin1Char('\n')
            + QStringLiteral("from MEETING") + QLatin1Char('\n') + QStringLiteral("order by THEDATE desc");
    } else if (kindTable(kind, table)) {
        // For templates this reads "select TEMPLATENO as Number, NAME as Name from TEMPLATE order
        // by NAME". The aliases let the read loop use the same two field names for every kind
        // except meetings.
        sql = QStringLiteral("select ") + table.key + QStringLiteral(" as Number, ") + table.name
            + QStringLiteral(" as Name ") + QLatin1Char('\n') + QStringLiteral("from ") + table.table
            + QLatin1Char('\n') + QStringLiteral("order by ") + table.name;
    } else {
        ZError(7729, QStringLiteral("Handle:") + QString::number(kind));
        return false;
    }

    // A transaction that is already active is used as it is, and load leaves it running for its
    // owner to end.
    if (!transaction.isActive() && !ZTscStart(transaction))
        return false;
    ZQuery query = ZQryCreate(connection, transaction, sql, true, true);
    if (!query->isOpen()) {
        ZQryFree(query);
        return false;
    }
    for (query->first(); !query->eof(); query->next()) {
        Row row;
        if (kind == kThingMeeting) {
            row.number = query->asInt(QStringLiteral("MEETINGNO"));
            row.name = query->asString(QStringLiteral("DESCRIPTION"));
            row.venue = query->asString(QStringLiteral("VENUE"));
            row.date = query->asString(QStringLiteral("THEDATE"));
        } else {
            row.number = query->asInt(QStringLiteral("Number"));
            row.name = query->asString(QStringLiteral("Name"));
        }
        m_rows.push_back(row);
    }
    // The index stays -1 for other kinds, which leaves dayCounts empty; the grid loop reads it
    // only for meetings.
    const int dayCountColumn = kind == kThingMeeting ? query->fieldIndex(QStringLiteral("DAY_COUNT")) : -1;
    // Runs parallel to m_rows: entry i belongs to row i. It must be filled before the query is
    // freed, since the values come from the query's own rows.
    std::vector<int> dayCounts;
    if (dayCountColumn >= 0)
        for (const auto& values : query->rows().rows())
            dayCounts.push_back(values[std::size_t(dayCountColumn)].toInt());
    ZQryFree(query);
    // Set even when the select gave no rows: an open, empty list makes Accept warn about the
    // selection instead of reporting a missing database.
    m_open = true;

    QTableWidget* grid = shownGrid();
    grid->setRowCount(int(m_rows.size()));
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        if (kind == kThingMeeting) {
            // The grid takes ownership of the item. Its text is a title composed from several
            // fields, whereas currentName still returns the plain DESCRIPTION.
            grid->setItem(int(i), 0,
                          new QTableWidgetItem(ZXlatMeetingTitleOf(row.venue, row.name, row.date, dayCounts[i],
                                                                   false, false)));
        } else {
            grid->setItem(int(i), 0, new QTableWidgetItem(QString::number(row.number)));
            grid->setItem(int(i), 1, new QTableWidgetItem(row.name));
        }
    }
    if (!m_rows.empty())
        setCurrentRow(0);
    return true;
}

int TfrmXferSelectImportThingFromGdb::rowCount() const { return int(m_rows.size()); }

// Tests against m_rows and not against the grid's own row count, so any result other than -1 can
// index m_rows directly.
int TfrmXferSelectImportThingFromGdb::currentRow() const
{
    const int row = shownGrid()->currentRow();
    return row >= 0 && row < rowCount() ? row : -1;
}

// A row out of range is ignored and the current row stays, which makes setCurrentRow(0) harmless
// on an empty list.
void TfrmXferSelectImportThingFromGdb::setCurrentRow(int row)
{
    if (row >= 0 && row < rowCount())
        shownGrid()->setCurrentCell(row, 0);
}

// With the numbers 12, 40, 7 a search for 40 sets row 1, and a search for 99 falls back to row 0.
void TfrmXferSelectImportThingFromGdb::locate(int number)
{
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [number](const Row& row) { return row.number == number; });
    setCurrentRow(it == m_rows.end() ? 0 : int(it - m_rows.begin()));
}

// Zero stands for "no row", so a stored row whose number is 0 cannot be told from no choice and is
// refused as one.
int TfrmXferSelectImportThingFromGdb::currentNumber() const
{
    const int row = currentRow();
    return row < 0 ? 0 : m_rows[std::size_t(row)].number;
}

QString TfrmXferSelectImportThingFromGdb::currentName() const
{
    const int row = currentRow();
    return row < 0 ? QString() : m_rows[std::size_t(row)].name;
}

// Empty for record sets and templates as well, because load fills venue and date only for
// meetings.
QString TfrmXferSelectImportThingFromGdb::currentVenue() const
{
    const int row = currentRow();
    return row < 0 ? QString() : m_rows[std::size_t(row)].venue;
}

QString TfrmXferSelectImportThingFromGdb::currentDate() const
{
    const int row = currentRow();
    return row < 0 ? QString() : m_rows[std::size_t(row)].date;
}

void TfrmXferSelectImportThingFromGdb::btnAcceptClick()
{
    // Must come before the number test: with no list loaded the number is 0 too, and the user
    // would be asked to select a row that is not there.
    if (!m_open) {
        ZError(kind == kThingMeeting ? 7710 : 7711, QStringLiteral("Select the database"));
        return;
    }
    if (currentNumber() == 0) {
        ZWarning(QStringLiteral("Select the ") + kindName);
        return;
    }
    accept();
}

void TfrmXferSelectImportThingFromGdb::btnCancelClick() { reject(); }

void TfrmXferSelectImportThingFromGdb::pnlCanResizeClick() { ZInfo(QStringLiteral("Height can resize")); }

void TfrmXferSelectImportThingFromGdb::applySizeLimits()
{
    setMinimumWidth(kDesignWidth);
    setMaximumWidth(1000);
    setMinimumHeight(300);
    setMaximumHeight(700);
}

// ---------------------------------------------------------------- the choice

bool ZSelectThingFromGdb(int kind, int action, int& number, const QString& databaseFile, const QString& purpose,
                         QString& description, QString& venue, QString& date)
{
    // Cleared first, so every false return leaves the three texts empty. The number is not touched
    // until a choice is certain.
    description.clear();
    venue.clear();
    date.clear();

    TfrmXferSelectImportThingFromGdb form;
    ZSetCopyRightLabel(form.lblCopyright);
    form.kindName = ZThingKindName(kind);
    // A given purpose replaces the action's name in the title and the messages, and the action
    // code is then not checked for a name.
    const QString doing = purpose.isEmpty() ? ZXferActionName(action) : purpose;
    form.setWindowTitle(QStringLiteral("Select the ") + form.kindName + QStringLiteral(" to ") + doing);

    fb::Connection* connection = nullptr;
    TZTransaction* transaction = nullptr;
    if (!databaseFile.isEmpty()) {
        form.edtDatabaseName->setText(databaseFile);
        int option = kDbsLocal;
        QString address;
        QString path = databaseFile;
        if (fb::isRemote(databaseFile)) {
            option = kDbsRemote;
            // Splits at the first colon: "srv:/data/a.fdb" gives the address "srv" and the path
            // "/data/a.fdb". Later colons stay in the path.
            const qsizetype colon = databaseFile.indexOf(QLatin1Char(':'));
            address = databaseFile.left(colon);
            path = databaseFile.mid(colon + 1);
        }
        if (!ZDbsConnect(form.dbsOther, *form.tscOther, option, 0, path, address))
            return false;
        connection = &form.dbsOther;
        transaction = form.tscOther.get();
    } else {
        form.pnlDatabase->setVisible(false);
        TdmdCoreDbs* core = dmdCoreDbs();
        if (!core || !core->dbsCore.isConnected()) {
            ZCurrentDbsName();  // reports that there is no connection
            return false;
        }
        connection = &core->dbsCore;
        transaction = &core->oTscView;
    }

    // Whatever happens below, a database file of the form's own is let go before the form goes.
    struct Disconnect {
        // A reference to the form, so the guard has to be declared after it: locals are destroyed
        // in reverse order, and the guard then runs while dbsOther still exists.
        TfrmXferSelectImportThingFromGdb& form;
        // False for the core database, whose connection is shared with the rest of the program and
        // must stay open.
        bool own;
        ~Disconnect()
        {
            if (own && form.dbsOther.isConnected())
                ZDbsDisconnect(form.dbsOther);
        }
    } disconnect{form, !databaseFile.isEmpty()};

    {
        // The read waits for the database up to the call limit when the server has gone silent.
        const TWaiterScope waiting(QStringLiteral("Reading the ") + form.kindName.toLower() + QStringLiteral("s"));
        // A failed load leaves no rows, so the checks below go by the row count and the state of
        // the connection. The inner block ends the wait scope before any message or form appears.
        form.load(*connection, *transaction, kind);
    }
    // Only meetings use the number passed in; the other kinds start on the first row, where load
    // put them.
    if (kind == kThingMeeting && form.rowCount() > 0)
        form.locate(number);

    // Rows that could not be read because the database did not answer are not missing: that was said.
    if (connection->isBroken())
        return false;
    if (form.rowCount() == 0) {
        ZInfo(QStringLiteral("The database contains no ") + form.kindName + QStringLiteral(" to ") + doing
              + QStringLiteral("."));
        return false;
    }

    bool chosen = false;
    // Choosing the current meeting shows the list even for one row. Otherwise a single row needs
    // no list: a lone meeting is taken at once, and a lone record set or template is confirmed
    // with a yes/no question.
    const bool show = (kind == kThingMeeting && action == kXferSelectCurrent) || form.rowCount() > 1;
    if (show) {
        form.applySizeLimits();
        chosen = ui::dialogs().exec(form) == QDialog::Accepted;
    } else if (kind == kThingMeeting) {
        chosen = true;
    } else {
        chosen = ZYesNo(doing + QStringLiteral(" the ") + form.kindName + QStringLiteral(": ") + CR
                        + form.currentName());
    }

    if (chosen) {
        // A closed list or a row without a number is no choice, whoever closed the form.
        if (form.currentNumber() == 0)
            return false;
        number = form.currentNumber();
        description = form.currentName();
        if (kind == kThingMeeting) {
            venue = form.currentVenue();
            date = form.currentDate();
        }
    }
    return chosen;
}

// ---------------------------------------------------------------- report logos

QImage ZLogoOfSlot(const QString& slot)
{
    // The slot is bound as a parameter in both statements and never becomes part of the SQL text.
    const fb::Params params{{QStringLiteral("sSlot"), slot}};
    if (ZSqlCount(QStringLiteral("CONFIG_BLOB"), QStringLiteral("SLOT = :sSlot"), params) <= 0)
        return {};
    ZQuery query = ZQryViewCreate(QStringLiteral("select SLOT, THE_BLOB") + QLatin1Char('\n')
                                      + QStringLiteral(" from CONFIG_BLOB") + QLatin1Char('\n')
                                      + QStringLiteral("where SLOT = :sSlot"),
                                  false, false);
    query->setOwnerName(QStringLiteral("frmSelectQrLogo"));
    query->setName(QStringLiteral("tblLogo"));
    query->setParams(params);
    QImage image;
    // The query is opened only here, after its parameter was set. Bytes that Qt cannot decode give
    // a null image, the same result as a slot without a logo.
    if (ZQryOpen(*query, true) && query->recordCount() > 0)
        image = QImage::fromData(query->rows().asBytes(QStringLiteral("THE_BLOB")));
    ZQryFree(query);
    return image;
}

// Either logo may be missing; each image is replaced only when its own slot gave a picture.
void ZLogoLoad(QImage& companyImage, QImage& meetingImage, int& bandHeight)
{
    bool loaded = false;
    const QImage company = ZLogoOfSlot(QStringLiteral("COMPANY_") + cm.sMeetNo);
    if (!company.isNull()) {
        companyImage = company;
        loaded = true;
    }
    const QImage meeting = ZLogoOfSlot(QStringLiteral("MEETING_") + cm.sMeetNo);
    if (!meeting.isNull()) {
        meetingImage = meeting;
        loaded = true;
    }
    // With no logo found the band stays as it was, even if the images passed in are taller.
    if (!loaded)
        return;
    // Measures the images as they now stand, so one kept from before counts as well. Heights of 60
    // and 80 raise a band of 50 to 82, while a band of 100 is left alone, since it only ever
    // grows.
    const int height = std::max(companyImage.isNull() ? 0 : companyImage.height(),
                                meetingImage.isNull() ? 0 : meetingImage.height());
    if (bandHeight < height + 2)
        bandHeight = height + 2;
}

// The transfer kinds, the choice of a meeting, record set or template from this or another database
// file, and the reading of the current meeting's report logos.
#pragma once

#include "db/ZCoreDbs.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// Transfer kinds and actions (one-byte codes).
inline constexpr int kThingMeeting = 0;
inline constexpr int kThingRecordset = 1;
inline constexpr int kThingTemplate = 2;
inline constexpr int kThingTeamfile = 3;
inline constexpr int kXferImport = 0;
inline constexpr int kXferExport = 1;
inline constexpr int kXferSelectCurrent = 5;

// "Meeting", "Recordset", "Template", "Teamfile"; 5134 and empty for other codes.
// Codes outside 0..255 throw platform::RangeError.
QString ZThingKindName(int kind);
// "Import", "Export", "Select as "Current Meeting""; 5135 and empty for other codes.
QString ZXferActionName(int action);
// "." + the family's letter + "ix_" + the kind's letter (".jix_m"); 5136 and empty for other kinds.
QString ZThingKindExt(int kind);

// The form that lists the meetings or the record sets / templates of a database.
class TfrmXferSelectImportThingFromGdb : public QDialog {
    Q_OBJECT
public:
    explicit TfrmXferSelectImportThingFromGdb(QWidget* parent = nullptr);
    ~TfrmXferSelectImportThingFromGdb() override;

    // Lists the rows of the kind from the connection; false (7729) for a kind that cannot be listed.
    bool load(fb::Connection& connection, TZTransaction& transaction, int kind);
    int rowCount() const;
    // The current row (-1 when none) and its values.
    int currentRow() const;
    void setCurrentRow(int row);
    // Places the current row on the meeting / thing number, else on the first row.
    void locate(int number);
    int currentNumber() const;
    QString currentName() const;         // the record set's or template's name, the meeting's DESCRIPTION
    QString currentVenue() const;
    QString currentDate() const;
    // Whether a list was loaded and is open.
    bool listOpen() const { return m_open; }

    // The Accept rule: 7710 / 7711 when no list is open, a warning for number 0, else closes with OK.
    void btnAcceptClick();
    void btnCancelClick();
    void pnlCanResizeClick();
    // Design width, then the limits 300..700 high and up to 1000 wide.
    void applySizeLimits();

    QLabel* lblCopyright = nullptr;
    QWidget* pnlDatabase = nullptr;
    QLineEdit* edtDatabaseName = nullptr;
    QTableWidget* grdMeetings = nullptr;
    QTableWidget* grdThings = nullptr;
    QPushButton* btnAccept = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* pnlCanResize = nullptr;

    // The form's own connection and read transaction for a database file.
    fb::Connection dbsOther;
    std::unique_ptr<TZTransaction> tscOther;

    int kind = kThingMeeting;
    QString kindName;

private:
    struct Row {
        int number = 0;
        QString name;
        QString venue;
        QString date;
    };
    QTableWidget* shownGrid() const;
    std::vector<Row> m_rows;
    bool m_open = false;
};

// Lets the user choose a thing of the kind from the core database (empty file) or a database file;
// true with number, description, venue and date of the choice. On entry number is the meeting to
// show as current. The things are read under the wait window; a database that does not answer gives false.
bool ZSelectThingFromGdb(int kind, int action, int& number, const QString& databaseFile, const QString& purpose,
                         QString& description, QString& venue, QString& date);

// The stored logo of a slot ("COMPANY_" / "MEETING_" + meeting number); a null image when none or
// when the stored bytes are not a picture.
QImage ZLogoOfSlot(const QString& slot);
// Loads the current meeting's company and meeting logos and makes the band at least 2 higher than the
// taller of them; a missing logo leaves its image and the band as they were.
void ZLogoLoad(QImage& companyImage, QImage& meetingImage, int& bandHeight);

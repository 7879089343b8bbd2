// The lines popup and the dataset popup.
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QFont;
class ZDataSet;

// Popup message types.
enum TPopupType { pumWarning = 0, pumInfo = 1, pumQuestion = 2, pumSure = 3, pumError = 4, pumHelp = 5 };

// The lines popups: true when closed with OK (or Yes). The question and are-you-sure forms add
// " ?" to the text; the are-you-sure form sounds the warning beep first.
bool ZPopupStlWarning(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv = false,
                      const QString& headers = {}, const QString& defaultFileName = {}, bool fixedPitch = false);
bool ZPopupStlInfo(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv = false,
                   const QString& headers = {}, const QString& defaultFileName = {}, bool fixedPitch = false);
bool ZPopupStlQuestion(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv = false,
                       const QString& headers = {}, const QString& defaultFileName = {}, bool fixedPitch = false);
bool ZPopupStlSure(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv = false,
                   const QString& headers = {}, const QString& defaultFileName = {}, bool fixedPitch = false);
// Records an error mark for the number, then shows the number and the message in the caption.
bool ZPopupStlError(int number, const QString& message, const QString& text, const QStringList& lines,
                    bool saveAsCsv = false, const QString& headers = {}, const QString& defaultFileName = {},
                    bool fixedPitch = false);
// The same for the lines of any string list, which are copied first.
bool ZPopupStlErrorStrings(int number, const QString& message, const QString& text, const QStringList& strings,
                           bool saveAsCsv = false, const QString& headers = {}, const QString& defaultFileName = {},
                           bool fixedPitch = false);
// The help popup: the title lines, an empty line, then the topic's lines.
bool ZPopupStlHelp(const QString& title, const QStringList& lines, bool fixedPitch = false);
// The core of the lines popups.
bool ZPopupStlShow(const QString& message, const QString& text, const QStringList& lines, int type, bool saveAsCsv,
                   const QString& headers, const QString& defaultFileName, bool fixedPitch, bool textInList);

// Shows an open dataset in a grid; false at once, without a window, when it has no rows.
bool ZShowDataSet(const QString& title, const QString& message, ZDataSet& dataSet, bool saveAsCsv = false,
                  const QString& headers = {}, const QString& defaultFileName = {}, const QString& widths = {});

// The sizes of the lines popup, in pixels, from its line counts and the widest lines as measured
// in their fonts. The form's size is its outer size.
struct TPopupStlSizes {
    int messageHeight = 0;
    int listHeight = 0;
    int formWidth = 0;
    int formHeight = 0;
    bool messageVertical = false;
    bool messageHorizontal = false;
    bool listVertical = false;
    bool listHorizontal = false;
};
TPopupStlSizes ZPopupStlSizes(int messageLines, int listLines, int widestMessageLine, int widestListLine);

// The icon of a popup type.
enum class TPopupIcon { None, Stop, Error, Information, Question };
TPopupIcon ZPopupStlIcon(int type);

// The note shown before the lines are saved as CSV; it suggests the .CSV extension unless the
// default file name has it already.
QString ZPopupStlCsvNote(const QString& defaultFileName);

// The sizes of the dataset popup from its message lines, its rows, the sum of its column widths
// and the screen's size; minimum and maximum bound the user's resizing.
struct TPopupQrySizes {
    int messageHeight = 0;
    bool messageVertical = false;
    int gridHeight = 0;
    int formWidth = 0;
    int formHeight = 0;
    QSize minimum;
    QSize maximum;
};
TPopupQrySizes ZPopupQrySizes(int messageLines, int rowCount, int columnWidths, const QSize& screen);

// The lines popup: a message above a list of text lines.
class TfrmPopupStl : public QDialog {
    Q_OBJECT
public:
    TfrmPopupStl();

    // Fills the popup as ZPopupStlShow describes and reports the programmer's faults it finds.
    void fill(const QString& message, const QString& text, const QStringList& lines, int type, bool saveAsCsv,
              const QString& headers, const QString& defaultFileName, bool fixedPitch, bool textInList);
    // The lines the list shows, and the lines a save writes.
    const QStringList& lines() const { return m_lines; }
    QStringList fileLines() const;
    TPopupStlSizes sizes() const { return m_sizes; }
    TPopupIcon icon() const { return m_icon; }

    void btnPrintClick();
    void btnFontClick();
    void btnSaveTxtClick();
    void btnSaveCsvClick();

    QFrame* pnlMsg;
    QLabel* imgIcon;
    QPlainTextEdit* mmoMsg;
    QPlainTextEdit* mmoStl;
    QFrame* pnlBottom;
    QLabel* lblCopyright;
    QToolButton* btnPrint;
    QToolButton* btnFont;
    QToolButton* btnSaveTxt;
    QToolButton* btnSaveCsv;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void saveAs(const QString& filter);

    QString m_headers;
    QString m_defaultFileName;
    bool m_saveAsCsv = false;
    QStringList m_lines;
    TPopupStlSizes m_sizes;
    TPopupIcon m_icon = TPopupIcon::None;
};

// The dataset popup: a message above a grid of the dataset's rows.
class TfrmPopupQry : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPopupQry(ZDataSet& dataSet);

    // Fills the popup as ZShowDataSet describes and reports the faults of the header and width lists.
    void fill(const QString& title, const QString& message, bool saveAsCsv, const QString& headers,
              const QString& defaultFileName, const QString& widths);
    TPopupQrySizes sizes() const { return m_sizes; }

    void btnPrintClick();
    void btnFontClick();
    void btnSaveClick();
    void btnNarrowClick();
    void pnlCanResizeClick();

    QPlainTextEdit* lblMsg;
    QTableView* grdDst;
    QFrame* pnlCanResize;
    QLabel* lblCopyright;
    QToolButton* btnPrint;
    QToolButton* btnFont;
    QToolButton* btnSave;
    QToolButton* btnSaveCsv;
    QToolButton* btnNarrow;
    QPushButton* btnOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ZDataSet& m_dataSet;
    QStandardItemModel* m_model;
    QString m_headers;
    QString m_defaultFileName;
    TPopupQrySizes m_sizes;
};

// Writes every record of an open dataset as a CSV line (all fields; "BLOB" for large objects,
// "0" for an empty number or date), after the header line or the field names. Asks before
// overwriting a file and before leaving out large objects. True when the file was written.
bool ZDataSetToCsv(ZDataSet& dataSet, const QString& fileName, const QString& header);

// Shows the dataset as a listing in the preview, through the CSV copy "TempPrintTable.tmp" in
// the user's temporary folder (left in place); true when the copy was made.
bool ZPrintDataSet(const QString& title, const QString& header, ZDataSet& dataSet, const QFont& font);

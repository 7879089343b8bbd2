// The "Edit Athletes" dialog and its joined-file twin: an athlete of the starters for each place of a
// loaded race. Both share one layout; each writes its own table.
#pragma once

#include "eif/import/EIF_Lanes.h"

#include <QDialog>
#include <QString>
#include <map>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

// A place of the ranking: its key, place, performance and statuses, and the athlete given to it.
struct TEifPlaceRow {
    int key = 0;          // RANKNO, or JOINRANKNO for a joined file
    int place = 0;
    QString performance;
    int status = 0;       // the line's DISQ_STATUS (the assignment's for a joined file)
    int fileStatus = 0;   // the line's DISQ_STATUS as the file gave it (joined file)
    int athOrLane = 0;    // ATH_OR_LANE, or the assigned ATHLETENO for a joined file
    int programNo = 0;    // the athlete's program row (joined file)
    QString surname, firstName, number;
};

// A starter offered in the athletes list.
struct TEifStarterRow {
    int athleteNo = 0;
    QString number, surname, firstName, team;
    int lane = 0;
    int assigned = 0;     // the place the athlete holds in this file; 0 none
    int status = 0;       // the starter's own DISQ_STATUS
    int programNo = 0;    // joined file: the athlete's program row
    QString seqHeat, genderAge, item;
    QString athleteName() const { return surname + QStringLiteral(", ") + firstName; }
};

// The shared layout and behaviour; the two dialogs fill it and write their own rows.
class TEifAthletesForm : public QDialog {
    Q_OBJECT
public:
    explicit TEifAthletesForm(bool joined, QWidget* parent = nullptr);

    // Reads both lists again, staying on the place key and on the athlete (0: the first row).
    void reread(int placeKey, int athleteNo);
    // Number order (ELEC_IMPORT_LAST_ORDER 1) or surname order (0).
    bool numberOrder() const;
    void setNumberOrder(bool byNumber);

    // Assigning (F5, Enter in a search edit, "Assign  [F5]"); a double-click skips the number check.
    void assign(bool doubleClick);
    void btnClearAssignmentClick();
    void btnClearAndStepClick();
    // The status of the current place (first panel) and of the current athlete (second panel).
    void tagPlace(int status);
    void tagAthlete(int status);
    void seek();
    // Keeps the chosen order for the next opening (ELEC_IMPORT_LAST_ORDER).
    void saveOrder();

    int currentPlaceRow() const;
    void setCurrentPlaceRow(int row);
    int currentAthleteRow() const;
    void setCurrentAthleteRow(int row);
    const std::vector<TEifPlaceRow>& places() const { return m_places; }
    const std::vector<TEifStarterRow>& athletes() const { return m_athletes; }

    QLabel* lblItem;
    QTableView* grdRank;
    QTableView* grdFinalPart;
    QRadioButton* rbSurname;
    QRadioButton* rbNumber;
    QGroupBox* grpSurname;
    QLineEdit* edtSurname;
    QGroupBox* grpNumber;
    QLineEdit* edtNumber;
    QPushButton* btnAssign;
    QPushButton* btnClearAssignment;
    QPushButton* btnClearAndStep;
    QPushButton* btnDone;
    QPushButton* btnPlaceDNS;
    QPushButton* btnPlaceDNF;
    QPushButton* btnPlaceDisq;
    QPushButton* btnPlaceClear;
    QPushButton* btnAthDNS;   // absent (nullptr) in the joined dialog
    QPushButton* btnAthDNF;
    QPushButton* btnAthDisq;
    QPushButton* btnAthClear;

protected:
    virtual std::vector<TEifPlaceRow> readPlaces() = 0;
    virtual std::vector<TEifStarterRow> readAthletes(bool byNumber) = 0;
    // The refusal of the assignment, or empty; then writes it. False when nothing was written.
    virtual bool writeAssignment(const TEifPlaceRow& place, const TEifStarterRow& athlete) = 0;
    virtual bool clearAssignment(const TEifPlaceRow& place, bool ask) = 0;
    virtual void tagPlaceStatus(const TEifPlaceRow& place, int status) = 0;
    virtual void tagAthleteStatus(const TEifStarterRow& athlete, int status) = 0;

    // Appends the starters of one heat or final in the given SQL order, each with the place `placeOf` gives
    // its athlete (0 for none) and the program row it belongs to.
    static void appendStarters(const TEifHeat& heat, const QString& orderBy,
                               const std::map<int, int>& placeOf, int programNo, std::vector<TEifStarterRow>& rows);

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusSearch();

    bool m_loading = false;

private:
    void fillPlaces();
    void fillAthletes();

    bool m_joined;
    std::vector<TEifPlaceRow> m_places;
    std::vector<TEifStarterRow> m_athletes;
    QStandardItemModel* m_placeModel;
    QStandardItemModel* m_athleteModel;
};

class TfrmEIF_AsgnAths : public TEifAthletesForm {
    Q_OBJECT
public:
    TfrmEIF_AsgnAths(int raceNo, int programNo, const TEifHeat& heat, bool byAthleteNo, const QString& keyColumn,
                     QWidget* parent = nullptr);
    // Opening: the rows, then the first place still open (with its note).
    void load();

protected:
    std::vector<TEifPlaceRow> readPlaces() override;
    std::vector<TEifStarterRow> readAthletes(bool byNumber) override;
    bool writeAssignment(const TEifPlaceRow& place, const TEifStarterRow& athlete) override;
    bool clearAssignment(const TEifPlaceRow& place, bool ask) override;
    void tagPlaceStatus(const TEifPlaceRow& place, int status) override;
    void tagAthleteStatus(const TEifStarterRow& athlete, int status) override;

private:
    int m_raceNo;
    int m_programNo;
    TEifHeat m_heat;
    bool m_byAthleteNo;
    QString m_keyColumn;
};

// Shows "Edit Athletes" for the race and its heat or final, modally. The import screen passes the race's
// program row, its event, round and heat, the by-athlete-number flag, the final flag and the key column.
void ZEifAssignAthletes(int raceNo, int programNo, int eventNo, const QString& round, int heatNo, bool byAthleteNo,
                        bool isFinal, const QString& keyColumn);

// "Assign Athletes to Places for the ElectronicTimeFile": an athlete of any joined program row for each place
// of a joined file.
#pragma once

#include "eif/import/ui/EIF_AsgnAths.h"

class QPushButton;

class TfrmEIF_JoinAsgnAths : public TEifAthletesForm {
    Q_OBJECT
public:
    explicit TfrmEIF_JoinAsgnAths(int raceNo, QWidget* parent = nullptr);
    // Opening: brings the assignments in step with the file's places, then reads the rows.
    void load();
    void pnl3Click();

    QPushButton* pnl3;

protected:
    std::vector<TEifPlaceRow> readPlaces() override;
    std::vector<TEifStarterRow> readAthletes(bool byNumber) override;
    bool writeAssignment(const TEifPlaceRow& place, const TEifStarterRow& athlete) override;
    bool clearAssignment(const TEifPlaceRow& place, bool ask) override;
    void tagPlaceStatus(const TEifPlaceRow& place, int status) override;
    void tagAthleteStatus(const TEifStarterRow& athlete, int status) override;

private:
    int m_raceNo;
};

// Shows the assign dialog of the joined file, modally.
void ZEifJoinAssignAthletes(int raceNo);

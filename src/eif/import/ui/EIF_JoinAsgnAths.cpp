// "Assign Athletes to Places for the ElectronicTimeFile".
#include "eif/import/ui/EIF_JoinAsgnAths.h"

#include "db/ZCoreDbs.h"
#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Link.h"
#include "frame/ZDataSet.h"
#include "frame/ZIniFile.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"
#include "items/PerfTexts.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QPushButton>

#include <algorithm>
#include <map>

namespace {

}  // namespace

// Pairs the places of one race with athletes from the program rows joined to it. readPlaces and
// readAthletes build the two lists, while writeAssignment, clearAssignment and tagPlaceStatus
// check a change, asking the operator where needed, and pass it on under the place's JOINRANKNO.
// An athlete number and program row of 0 stand for no assignment. load must run before the dialog
// is shown, because it brings EIF_JOIN_RANK up to date and fills the form.
TfrmEIF_JoinAsgnAths::TfrmEIF_JoinAsgnAths(int raceNo, QWidget* parent) : TEifAthletesForm(true, parent), m_raceNo(raceNo)
{
    setObjectName(str("frmEIF_JoinAsgnAths"));
    setWindowTitle(str("Assign Athletes to Places for the ElectronicTimeFile"));
    pnl3 = zform::makeButton(this, str("pnl3"), str("pnl3"), 232, 446, 60);
    pnl3->setStyleSheet(str("background-color: fuchsia;"));
    connect(pnl3, &QPushButton::clicked, this, &TfrmEIF_JoinAsgnAths::pnl3Click);
}

void TfrmEIF_JoinAsgnAths::load()
{
    m_loading = true;
    // A stored 1 selects number order and any other value turns it off; m_loading is set only
    // while this happens.
    setNumberOrder(ZRegReadAppInt(kEifLastOrderKey) == 1);
    m_loading = false;
    // Has to come before reread, so that the places shown already include the added rows and lack
    // the deleted ones.
    const TEifJoinRankSync sync = ZEifJoinRankSync(m_raceNo);
    if (sync.deleted > 0)
        ZWarning(QString::number(sync.deleted) + str(" redundants Places deleted from EIF_JOIN_RANK."));
    if (sync.added > 0)
        ZWarning(QString::number(sync.added) + str(" places added to EIF_JOIN_RANK."));
    reread(0, 0);
    if (places().empty())
        ZError(442212, str("No ranking"));
    // Places that several lines share cannot be paired with one assignment; say so before any work.
    const QString repeated = ZEifRepeatedPlacesText(ZEifJoinRepeatedPlaces(m_raceNo));
    if (!repeated.isEmpty())
        ZWarning(repeated);
    setCurrentPlaceRow(0);
    focusSearch();
}

std::vector<TEifPlaceRow> TfrmEIF_JoinAsgnAths::readPlaces()
{
    std::vector<TEifPlaceRow> rows;
    // The tables are joined on race and place, so a place found in only one of them is not listed.
    // If one EIF_JOIN_RANK row meets two EIF_RANK lines for place 3, two rows come back with the
    // same JOINRANKNO. DISQ_STATUS is the status kept for the assignment, DISQ_ORG the one in
    // EIF_RANK.
    ZQuery query = ZQryViewCreate(
        str("select j.JOINRANKNO, j.RACENO, j.PLACE, j.PROGRAMNO, j.ATHLETENO, j.DISQ_STATUS, r.PERFORMANCE,") + CR
            + str("       r.DISQ_STATUS as DISQ_ORG") + CR + str("  from EIF_JOIN_RANK j, EIF_RANK r") + CR
            + str(" where j.RACENO=:RACENO and r.RACENO=j.RACENO and r.PLACE=j.PLACE") + CR
            + str(" order by j.PLACE, r.RANKNO"),
        false, false);
    query->setParam(str("RACENO"), m_raceNo);
    // If the query does not open, the list stays empty; the query is freed either way.
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            TEifPlaceRow row;
            row.key = query->asInt(str("JOINRANKNO"));
            row.place = query->asInt(str("PLACE"));
            row.performance = query->asString(str("PERFORMANCE"));
            row.status = query->asInt(str("DISQ_STATUS"));
            row.fileStatus = query->asInt(str("DISQ_ORG"));
            // In this form the shared field holds an athlete number, not a lane.
            row.athOrLane = query->asInt(str("ATHLETENO"));
            row.programNo = query->asInt(str("PROGRAMNO"));
            rows.push_back(row);
        }
    }
    ZQryFree(query);
    // Names are not part of the query; they are looked up per row once it is freed.
    for (TEifPlaceRow& row : rows) {
        // An unassigned place keeps its empty names and is still listed.
        if (row.programNo == 0)
            continue;
        // The program row leads to the event, round and heat in which the athlete number is looked
        // up, which is why an assignment stores both numbers.
        const TEifEventRoundHeat heat = ZEifProgramEventRoundHeat(row.programNo);
        const TEifAthlete athlete = ZEifAthleteAtRank(heat.eventNo, heat.round, heat.heatNo,
                                                      heat.round == QLatin1String("F"), true, str("ATHLETENO"),
                                                      row.athOrLane);
        row.surname = athlete.surname;
        row.firstName = athlete.firstName;
        row.number = athlete.number;
    }
    return rows;
}

// Collects the starters of every program row joined to the race, gives them the places already
// assigned, and sorts them into one list.
std::vector<TEifStarterRow> TfrmEIF_JoinAsgnAths::readAthletes(bool byNumber)
{
    std::vector<int> programs;
    ZQuery joins = ZQryViewCreate(str("select PROGRAMNO from EIF_JOIN_PRGM where RACENO=:RACENO order by JOINPRGMNO"),
                                  false, false);
    joins->setParam(str("RACENO"), m_raceNo);
    if (ZQryOpen(*joins, true)) {
        for (joins->first(); !joins->eof(); joins->next())
            programs.push_back(joins->asInt(str("PROGRAMNO")));
    }
    ZQryFree(joins);
    std::vector<TEifStarterRow> rows;
    // Without joined program rows there is nobody to choose from, so this is reported and an empty
    // list returned.
    if (programs.empty()) {
        ZError(520034, str("No Events for ") + QString::number(m_raceNo));
        return rows;
    }

    std::map<int, int> placeOf;
    // Read from the highest place down, so the lowest one is written last and stays: an athlete
    // assigned to places 5 and 2 ends up with 2.
    ZQuery assigned = ZQryViewCreate(
        str("select ATHLETENO, PLACE from EIF_JOIN_RANK where RACENO=:RACENO and ATHLETENO>0 order by PLACE desc"), false,
        false);
    assigned->setParam(str("RACENO"), m_raceNo);
    if (ZQryOpen(*assigned, true)) {
        for (assigned->first(); !assigned->eof(); assigned->next())
            placeOf[assigned->asInt(str("ATHLETENO"))] = assigned->asInt(str("PLACE"));
    }
    ZQryFree(assigned);

    for (const int programNo : programs) {
        const TEifEventRoundHeat heat = ZEifProgramEventRoundHeat(programNo);
        const TEifProgramInfo info = ZEifProgramInfo(programNo);
        // Remembers where this program row's starters begin, since all of them share one list. If
        // the first program row added 8, the loop for the second starts at index 8 and leaves the
        // earlier event details alone.
        const std::size_t first = rows.size();
        appendStarters({heat.eventNo, heat.round, heat.heatNo}, str("a.SURNAME, a.FIRSTNAME"), placeOf, programNo,
                       rows);
        for (std::size_t i = first; i < rows.size(); ++i) {
            rows[i].seqHeat = info.seqHeat;
            rows[i].genderAge = info.genderAge;
            rows[i].item = info.item;
        }
    }
    // Merges the starters of all events into one order, replacing the name order asked for within
    // each heat. The sort is stable, so equal numbers or equal names stay in the order of their
    // program rows.
    std::stable_sort(rows.begin(), rows.end(), [byNumber](const TEifStarterRow& a, const TEifStarterRow& b) {
        if (byNumber)
            return a.number < b.number;
        return a.surname != b.surname ? a.surname < b.surname : a.firstName < b.firstName;
    });
    return rows;
}

bool TfrmEIF_JoinAsgnAths::writeAssignment(const TEifPlaceRow& place, const TEifStarterRow& athlete)
{
    // An empty text means the assignment is allowed; otherwise the reason is shown and nothing is
    // written.
    const QString refusal =
        ZEifJoinAssignRefusal(m_raceNo, place.place, place.athOrLane, athlete.athleteNo, athlete.athleteName());
    if (!refusal.isEmpty()) {
        ZWarning(refusal);
        return false;
    }
    return ZEifJoinSetAthlete(place.key, athlete.athleteNo, athlete.programNo);
}

// The operator is asked whatever the caller passes as the second argument. False is returned both
// for an unassigned place and for a declined question.
bool TfrmEIF_JoinAsgnAths::clearAssignment(const TEifPlaceRow& place, bool /*ask*/)
{
    if (place.athOrLane <= 0) {
        ZWarning(str("This Lane was not assigned yet."));
        return false;
    }
    if (!ZYesNo(str("Clear the Assignement ti this Lane")))
        return false;
    // Athlete and program row are reset together; readPlaces takes program row 0 as unassigned and
    // looks up no name.
    return ZEifJoinSetAthlete(place.key, 0, 0);
}

// Status 0 removes a tag, any other value sets one. A place tagged 1 can be changed straight to 4
// after the question, but tagging it 1 again only gives a warning.
void TfrmEIF_JoinAsgnAths::tagPlaceStatus(const TEifPlaceRow& place, int status)
{
    if (place.athOrLane <= 0) {
        ZWarning(str("This place is not assigned yet."));
        return;
    }
    if (status != 0) {
        if (place.status == status) {
            ZWarning(str("This Place is already tagged as ") + ZStatusText(status));
            return;
        }
        if (!ZYesNo(str("Tag this Ahlete as ") + ZStatusText(status)))
            return;
    } else {
        if (place.status == 0) {
            ZWarning(str("This Place is not tagged as Disqualified"));
            return;
        }
        if (!ZYesNo(str("Clear this Disqualification")))
            return;
    }
    // Reached only after a yes, and only when the status really changes.
    ZEifJoinSetStatus(place.key, status);
}

// Does nothing in this form; a status is set on the place through tagPlaceStatus.
void TfrmEIF_JoinAsgnAths::tagAthleteStatus(const TEifStarterRow& /*athlete*/, int /*status*/) {}

void TfrmEIF_JoinAsgnAths::pnl3Click()
{
    // Copies the places held by the form into a data set in memory, so the window shows the loaded
    // list without a new query.
    ZMemDataSet rows(str("qryRank"), {{str("JOINRANKNO"), ZDataSet::FieldKind::Integer},
                                      {str("PLACE"), ZDataSet::FieldKind::Integer},
                                      {str("PROGRAMNO"), ZDataSet::FieldKind::Integer},
                                      {str("ATHLETENO"), ZDataSet::FieldKind::Integer},
                                      {str("DISQ_STATUS"), ZDataSet::FieldKind::Integer},
                                      {str("PERFORMANCE")},
                                      {str("DISQ_ORG"), ZDataSet::FieldKind::Integer}});
    // The values must follow the order of the fields declared above, as they are matched by
    // position.
    for (const TEifPlaceRow& place : places())
        rows.appendRow({QString::number(place.key), QString::number(place.place), QString::number(place.programNo),
                        QString::number(place.athOrLane), QString::number(place.status), place.performance,
                        QString::number(place.fileStatus)});
    rows.first();
    ZShowDataSet(str("Ranking"), QString(), rows);
}

// The dialog's result is not needed, because changes are passed on as they are made. saveOrder
// runs however the dialog was closed.
void ZEifJoinAssignAthletes(int raceNo)
{
    TfrmEIF_JoinAsgnAths form(raceNo);
    form.load();
    zform::centre(form);
    ui::dialogs().exec(form);
    form.saveOrder();
}

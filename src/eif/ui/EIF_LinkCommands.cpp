// The import screen's commands: select, ignore, disconnect, replace, import, tag, join, duplicates and the
// viewers. Each reads the current race again first and changes only EIF_RACE (and, through the dialogs, the
// result lines and joins); results are written only by the two import commands.
#include "eif/ui/EIF_LinkAndImport.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "db/ZDbsConnect.h"
#include "db/fb/FbTwin.h"
#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Lanes.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/EIF_OperatorChange.h"
#include "eif/import/ui/EIF_AsgnAths.h"
#include "eif/import/ui/EIF_AsgnLanes.h"
#include "eif/import/ui/EIF_DuplicateFiles.h"
#include "eif/import/ui/EIF_JoinAsgnAths.h"
#include "eif/import/ui/EIF_JoinSlctEvts.h"
#include "eif/import/ui/EIF_SelectEvent.h"
#include "eif/import/ui/EIF_Viewers.h"
#include "eif/monitor/ui/EIF_ParseAndLoad.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "eif/ui/EIF_ImportWorker.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZPopupStl.h"
#include "model/MeetingGlobals.h"
#include "model/StdSqlSnippets.h"
#include "frame/Zstring.h"
#include "platform/Dialogs.h"

#include <QTableWidget>
#include <QTimer>

namespace {
// Plain decimal text without grouping, for the tag counts in the questions.
QString num(int value) { return QString::number(value); }

// The operator's change of the race in one unit of work, on answers given on the race's status as the screen read it.
bool change(int raceNo, int askedStatus, const std::function<void()>& body)
{
    // The object holds the status the operator's answer was based on and lives until the function
    // returns, so it spans the whole transaction below. The two empty fields are the kind of tags
    // and their number, which tag() fills instead of the status.
    const db::OperatorChange wait = eif::askedRaceChange(raceNo, {askedStatus, {}, {}});
    return db::inOneTransaction(body, str("The file could not be changed:"));
}

}  // namespace

// Guards the commands that use row(), which indexes the list with m_current unchecked. That index
// starts at -1, so with an empty list row() would read outside the vector.
bool TfrmEIF_LinkAndImport::hasRows(const char* warning)
{
    if (!m_rows.empty())
        return true;
    ZWarning(str(warning));
    return false;
}

void TfrmEIF_LinkAndImport::btnSelectClick()
{
    if (!hasRows())
        return;
    // A copy, because row() gives a reference into m_rows and the steps below open dialogs and
    // write to the database before the race number is used for the last time.
    const TEifRaceListRow r = row();
    // The dialog starts at the program row found from the heat details in the file. If that lookup
    // gives 0, it starts at the row the race is linked to now. With a link to 12 and a file that
    // points to 15, 15 is proposed; choosing 12 again ends in the warning below and writes
    // nothing.
    int programNo = ZEifFindProgramBySeqHeat(ZEifInfoSeqHeatAndItem(r.fileInfo).seqHeat).programNo;
    if (programNo == 0)
        programNo = m_state.programNo;
    if (!ZEifSelectProgram(ZStdProgramSql(true), programNo))
        return;
    if (programNo == m_state.programNo) {
        ZWarning(str("You selected the Event you are already connected to !"));
        return;
    }
    // The question comes up only if another race already holds the chosen program row. Saying yes
    // leaves two races on one event, the case pnlDuplicatesClick deals with.
    if (ZEifProgramHasOtherRace(r.raceNo, programNo)
        && !ZYesNo(str("You selected an Event that is already connected to a file.\r\r Match anyway")))
        return;
    if (programNo <= 0)
        return;
    ZEifLinkByHand(r.raceNo, programNo);
    refreshAfterCommand();
}

// Takes the race out of use: its program link is removed and its status becomes Ignore. The status
// decides how the operator is asked; one not named in the switch goes through without a question
// because yes starts as true.
void TfrmEIF_LinkAndImport::btnIgnoreClick()
{
    if (!hasRows())
        return;
    bool yes = true;
    switch (m_state.status) {
    case eif::RaceNew:
        yes = ZYesNo(str("\"Ignore\" this file"));
        break;
    case eif::RaceIgnore:
        ZWarning(str("This file is already \"Ignore\"."));
        return;
    case eif::RaceReplaced:
    case eif::RaceMatched:
        yes = ZYesNo(str("This file is already matched. \"Ignore\" anyway"));
        break;
    case eif::RaceImported:
        yes = ZYesNo(str("This file is already imported. \"Ignore\" anyway"));
        break;
    default:
        break;
    }
    if (!yes)
        return;
    const int raceNo = m_state.raceNo;
    change(raceNo, m_state.status, [&] {
        // Both steps share one transaction, so a race with status Ignore is not stored with its
        // program link still in place. btnDisconnectClick reports that combination as an error.
        eif::unit::disconnectRace(raceNo);
        eif::unit::setRaceStatus(raceNo, eif::RaceIgnore);
    });
    refreshAfterCommand();
}

// Removes the program link of a matched, replaced or imported race after a question. Without a
// link there is nothing to remove, and the click ends in a warning.
void TfrmEIF_LinkAndImport::btnDisconnectClick()
{
    if (!hasRows())
        return;
    if (m_state.programNo == 0) {
        ZWarning(str("The target event was not matched or selected yet"));
        return;
    }
    bool yes = true;
    switch (m_state.status) {
    // New and Ignore go with having no program. Reaching this point means a program number is set
    // all the same, so the state is reported as an error and left as it is.
    case eif::RaceNew:
    case eif::RaceIgnore:
        ZError(462209, str("Status ") + ZEifStatusName(m_state.status) + str(" should not have a program connected."));
        return;
    case eif::RaceReplaced:
    case eif::RaceMatched:
        yes = ZYesNo(str("This file was already matched.\rRemove the match anyway"));
        break;
    case eif::RaceImported:
        yes = ZYesNo(str("This file was already imported.\rRemove the match anyway"));
        break;
    default:
        break;
    }
    if (!yes)
        return;
    {
        // The block ends the guard's life before the screen is refreshed. It carries the status
        // shown when the question was answered, not one read afterwards.
        const db::OperatorChange asked = eif::askedRaceChange(m_state.raceNo, {m_state.status, {}, {}});
        ZEifDisconnectRace(m_state.raceNo);
    }
    refreshAfterCommand();
}

// Marks a linked race as superseded by a newer file. Unlike btnIgnoreClick, it calls no
// disconnect, only the status change; btnImportFileClick then refuses the race because of that
// status.
void TfrmEIF_LinkAndImport::btnReplaceClick()
{
    if (!hasRows())
        return;
    if (m_state.programNo == 0) {
        ZWarning(str("The target event was not matched to an event yet"));
        return;
    }
    if (m_state.status == eif::RaceNew || m_state.status == eif::RaceIgnore) {
        ZError(460922, str("Status ") + ZEifStatusName(m_state.status) + str(" should not have a program connected."));
        return;
    }
    if (m_state.status == eif::RaceReplaced) {
        ZWarning(str("This file is already tagged \"Replaced\"."));
        return;
    }
    if ((m_state.status == eif::RaceMatched || m_state.status == eif::RaceImported)
        && !ZYesNo(str("This file was replaced by an updated file\rfrom the Electronics Timekeeper")))
        return;
    {
        const db::OperatorChange asked = eif::askedRaceChange(m_state.raceNo, {m_state.status, {}, {}});
        ZEifSetRaceStatus(m_state.raceNo, eif::RaceReplaced);
    }
    refreshAfterCommand();
}

// Checks what can be told from the state on the screen, then hands the race to the import command
// through importBeside. The click returns without waiting for the results; the rest happens in the
// callbacks of writeBeside.
void TfrmEIF_LinkAndImport::btnImportFileClick()
{
    // The disabled screen already stops clicks during an import, but this method is public and can
    // also be called directly, so the flag is tested as well.
    if (m_importing || !hasRows())
        return;
    if (m_state.raceNo == 0)
        ZError(449898, str("Race number not defined"));
    if (m_state.programNo == 0) {
        ZWarning(str("The target Event is not selected"));
        return;
    }
    const int status = m_state.status;
    // Only a matched or an already imported race gets past here. The imported one is still asked
    // about further down, since its results would be written again.
    if (status == eif::RaceNew || status == eif::RaceIgnore || status == eif::RaceReplaced) {
        ZWarning(str("You cannot import a file with status \"") + ZEifStatusName(status));
        return;
    }
    // Lines with competitor numbers find their athletes at the import, also those entered since the link.
    if (status == eif::RaceMatched && !m_state.context.runsInLanes && m_state.context.taggedCount == 0
        && !ZEifRaceGivesNumbers(m_state.raceNo)) {
        // All four conditions must hold: matched, not run in lanes, no tagged line and no
        // competitor numbers in the file. A single tagged line, taggedCount 1, is enough to let
        // the import go on.
        ZWarning(str("You still have to indicate the lanes.\r\rThis Item is long distance: means _NOT_ run in lanes."));
        return;
    }
    if (status == eif::RaceImported && !ZYesNo(str("The file was already imported !\r\rDo you import it AGAIN.")))
        return;
    // The import places the heat in its own transaction.
    const int raceNo = m_state.raceNo;
    const int programNo = m_state.programNo;
    // Capturing by reference works because importBeside calls this function before it returns.
    // What has to live longer, the runner and finished, is passed on as objects of its own.
    importBeside([&](const TEifImportRunner& runner, std::function<void(bool)> finished) {
        return ZEifImportRace(raceNo, programNo, runner, std::move(finished));
    });
}

// Imports a race whose events were joined. It hands over no program number and tests neither link
// nor status here; the import command gets only the race number.
void TfrmEIF_LinkAndImport::pnlJoinImportFileClick()
{
    if (m_importing || !hasRows())
        return;
    const int raceNo = m_state.raceNo;
    importBeside([&](const TEifImportRunner& runner, std::function<void(bool)> finished) {
        return ZEifImportJoinedRace(raceNo, runner, std::move(finished));
    });
}

// Gives the import command two callbacks: a runner that leads to writeBeside, and one that notes
// whether results were written. If the command ends without using the runner, the screen is never
// locked and importDone is not emitted.
void TfrmEIF_LinkAndImport::importBeside(
    const std::function<bool(const TEifImportRunner&, std::function<void(bool)>)>& import)
{
    // Cleared first, so that an import that stops early does not inherit the true left by the one
    // before and cause a needless refresh.
    m_importWrote = false;
    import([this](const std::function<void()>& write, const std::function<void()>& then) { writeBeside(write, then); },
           [this](bool wrote) { m_importWrote = wrote; });
}

// Runs write on the worker and then back on the screen. The finishing callback goes in a fixed
// order: close the wait window, show the held reports, unlock, call then, refresh, signal. The
// import command may call this again from within then.
void TfrmEIF_LinkAndImport::writeBeside(const std::function<void()>& write, const std::function<void()>& then)
{
    // The worker is made once and kept for later imports. If there is no core database module, it
    // gets an empty login.
    if (!m_importWorker) {
        // The worker attaches as the screen's own connection was opened.
        const TdmdCoreDbs* module = dmdCoreDbs();
        m_importWorker = std::make_unique<eif::ImportWorker>(module ? fb::loginOf(module->dbsCore) : fb::ConnectionLogin{},
                                                             ZDbsConnectTimeout());
    }
    // The lock comes before the run, so no command can start between handing over the writing and
    // its end.
    setImporting(true);
    m_importWorker->run(
        write,
        [this, then](const std::vector<ui::HeldReport>& reports) {
            // The wait window goes first, so that the reports held back during the writing are not
            // shown together with it.
            showWaitWindow(false);
            for (const ui::HeldReport& report : reports)
                ui::showReport(report);
            // Must stay before then(). If then() hands on another writing, setImporting(true) runs
            // inside it, and unlocking afterwards would free the screen in the middle of that
            // second run.
            setImporting(false);
            then();
            // The questions were asked again on what another PC changed meanwhile, and the writing handed on anew.
            if (m_importing)
                return;
            // Reached only by the last run. If then() starts a second writing, the first callback
            // returns above, and the second one refreshes and signals, so importDone comes once
            // per import. The list is read before the signal, so receivers find the new rows.
            if (m_importWrote)
                refreshAfterCommand();
            emit importDone();
        },
        [this](const ui::WindowEvent& event) { showImportWindow(event); });
}

void TfrmEIF_LinkAndImport::showImportWindow(const ui::WindowEvent& event)
{
    // The wait for another PC's change of the heat takes the place of the import's own wait window while it lasts.
    ui::dialogs().window(event);
    // Closing the other window would leave the screen locked with nothing to explain it, so the
    // import's wait window is opened again. This does not loop, because showWaitWindow talks to
    // the dialogs directly and does not come back here.
    if (event.action == ui::WindowAction::Close && m_importing)
        showWaitWindow(true);
}

void TfrmEIF_LinkAndImport::setImporting(bool on)
{
    m_importing = on;
    // Every command, the list and the docked monitor wait; the timers go on.
    setEnabled(!on);
    // Unlocking does not close the wait window; writeBeside has done that by then. A disabled
    // widget loses the keyboard focus, so it is given back to the race list.
    if (on)
        showWaitWindow(true);
    else
        grdMatchRace->setFocus();
}

void TfrmEIF_LinkAndImport::showWaitWindow(bool open)
{
    ui::WindowEvent wait;
    wait.kind = ui::WindowKind::Wait;
    wait.action = open ? ui::WindowAction::Open : ui::WindowAction::Close;
    wait.caption = str("Import");
    wait.text = str("Importing the results, please wait");
    ui::dialogs().window(wait);
}

// Escape and the window's close button both end up here in a QDialog, so this one test keeps the
// screen open while the worker still has callbacks that use it.
void TfrmEIF_LinkAndImport::reject()
{
    if (!m_importing)
        QDialog::reject();
}

// Tags the places of a race not run in lanes, by athlete or by lane. A race holds one kind at a
// time: if the other kind is set, the race is switched first, then the matching dialog opens, and
// at the end state and both lower grids are read again.
void TfrmEIF_LinkAndImport::tag(int choice)
{
    if (!hasRows())
        return;
    if (m_state.programNo == 0) {
        ZWarning(str("You cannot assign Athletes _OR_ Lanes before\ryou select the Target Event.\rThe facility need to check the assignments."));
        return;
    }
    if (m_state.context.runsInLanes) {
        ZWarning(str("This event is run in Lanes !\rThe Lanes must be supplied by Eletronic Timing."));
        return;
    }
    const bool athletes = choice == eif::AssignAthletes;
    const fb::Params race{{str("RACENO"), m_state.raceNo}};
    // Lines with ATH_OR_LANE at 0 or empty count as untagged. The column holds either kind of tag,
    // so the number has meaning only together with byAthletes.
    const int tagged = ZSqlNRecs(str("select count(*) as NRECS from EIF_RANK \r  where RACENO=:RACENO and ATH_OR_LANE>0"), race);
    // With 5 lanes tagged and Athletes pressed, the operator is asked about losing 5 tags. With
    // none tagged the kind is switched without a question. If the kind is already right, the whole
    // block is skipped.
    if (athletes != m_state.context.byAthletes) {
        if (tagged > 0) {
            // The tags of the other kind mean nothing to the dialog: they are cleared, after a question.
            const QString word = m_state.context.byAthletes ? str("Athletes") : str("Lanes");
            const QString other = athletes ? str("Athletes") : str("Lanes");
            if (!ZYesNo(str("There are already ") + num(tagged) + str(" tagged ") + word + str(",") + CR
                        + str("Clear those tags and tag the places with ") + other))
                return;
        }
        bool retagged = false;
        {
            // The question was about the kind and number of tags, so these two are handed over
            // here and the status is left empty.
            const db::OperatorChange asked = eif::askedRaceChange(m_state.raceNo, {{}, m_state.context.byAthletes, tagged});
            retagged = ZEifRetagRace(m_state.raceNo, choice);
        }
        if (!retagged)
            return;
        // The row in memory takes the new kind, so the state can be worked out again without
        // reading the list.
        m_rows[std::size_t(m_current)].assign = choice;
        workOutState();
    }
    const TEifImportContext& c = m_state.context;
    if (!athletes) {
        // A lane can point to an athlete only if it occurs once in the heat, so this test is made
        // for lanes and not for athletes.
        const QString lanes = ZEifDuplicateLanes(c.eventNo, c.round, c.heatNo);
        if (!lanes.isEmpty()) {
            if (tagged > 0) {
                if (!ZYesNo(str("     !!!!  ERROR  !!!!!\rYou already placed ") + num(tagged) + str(" Athletes using Lanes, but") + CR
                            + str("there are duplicate lanes.  This is probably because the drawn") + CR
                            + str("lanes were changed since you last came here.") + CR + CR
                            + str("If possible, we suggest you change to Names, or you make") + CR
                            + str("lanes unique and redo the assignments.") + CR + CR + str("Continue anyway.")))
                    return;
            } else {
                ZWarning(str("You cannot use Lanes to assign Athletes to places because\rthere are the following duplicate Lanes in the Event:")
                         + lanes);
                return;
            }
        }
        ZEifAssignLanes(m_state.raceNo);
    } else {
        ZEifAssignAthletes(m_state.raceNo, m_state.programNo, c.eventNo, c.round, c.heatNo, true, c.isFinal, str("ATHLETENO"));
    }
    // The dialog may have changed the tags, and the state includes their count, which
    // btnImportFileClick tests.
    workOutState();
    fillRanks();
    fillStarters();
}

void TfrmEIF_LinkAndImport::btnTagAthletesClick() { tag(eif::AssignAthletes); }
void TfrmEIF_LinkAndImport::btnTagLanesClick() { tag(eif::AssignLanes); }

// Works from the race's rows in EIF_JOIN_PRGM, not from the single program it is linked to, so
// those rows have to exist first.
void TfrmEIF_LinkAndImport::pnlJoinAsgnAthsClick()
{
    if (ZSqlNRecs(str("select count(*) as NRECS from EIF_JOIN_PRGM where RACENO=:RACENO"), {{str("RACENO"), m_state.raceNo}}) == 0)
        ZError(243536, str("Expected joins"));
    ZEifJoinAssignAthletes(m_state.raceNo);
    fillRanks();
    fillStarters();
}

void TfrmEIF_LinkAndImport::pnlDuplicatesClick()
{
    if (!hasRows("No Races"))
        return;
    if (m_state.programNo == 0) {
        ZWarning(str("This Race is not assigned to an Event."));
        return;
    }
    if (row().duplicate == 0) {
        ZWarning(str("This Event does not have more than one Race assigned to it"));
        return;
    }
    // The counter timer and the monitor rest while the duplicates are edited, and both are started
    // again before the list is refreshed.
    tmrElecFileLoadCounter->stop();
    // Remembered so that a monitor the operator had switched off stays off afterwards.
    const bool monitoring = ZEifMonitorForm() && ZEifMonitorForm()->active();
    if (monitoring)
        ZEifMonitorOff();
    ZEifEditDuplicates(m_state.programNo, row().programInfo, row().runInLanes == 1);
    if (monitoring)
        ZEifMonitorOn();
    tmrElecFileLoadCounter->start();
    refreshAfterCommand();
}

void TfrmEIF_LinkAndImport::pnlJoinsClick()
{
    if (!hasRows())
        return;
    // This must be a copy: buildRaceList refills m_rows, and the old race number is needed after
    // that to find the row again.
    const TEifRaceListRow r = row();
    const bool monitoring = ZEifMonitorForm() && ZEifMonitorForm()->active();
    if (monitoring)
        ZEifMonitorOff();
    ZEifSelectJoinedEvents(r.raceNo, r.fileName, r.fileInfo, m_state.programNo);
    if (monitoring)
        ZEifMonitorOn();
    // Reading the list does not move in it, and the race may now stand at another index. It is
    // therefore looked up by number, and setCurrentRow runs the moving steps for it.
    buildRaceList();
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[std::size_t(i)].raceNo == r.raceNo) {
            setCurrentRow(i);
            return;
        }
    // The race is no longer in the list that was read, so the screen falls back to the first row.
    ZWarning(str("Lost the current record"));
    setCurrentRow(0);
}

void TfrmEIF_LinkAndImport::btnViewFileClick()
{
    if (hasRows())
        ZEifViewLoadedFile(row().fileName, row().copyNo);
}

void TfrmEIF_LinkAndImport::btnViewPhotoClick()
{
    if (hasRows())
        ZEifViewPhoto(row().fileName, row().copyNo);
}

void TfrmEIF_LinkAndImport::btnPrintFileClick()
{
    if (hasRows())
        ZEifPrintLoadedFile(row().fileName, row().copyNo, false);
}

// Renames nothing; it only explains what to do instead, with the name of the meeting's timing
// system put into the text.
void TfrmEIF_LinkAndImport::btnRenameClick()
{
    const QString system = ZEifModeCaption(cm.ELEC_TIME_MODE);
    ZPopupStlHelp(str("RENAME ") + system.toUpper() + str(" FILES"),
                  {str("You cannot rename a ") + system + str(" file."), QString(), str("Do one of the following:"),
                   str("1)  Tag the file as \"Ignore\"."), str("2) Select the correct Event.")});
}

void TfrmEIF_LinkAndImport::hlpTagClick()
{
    ZPopupStlHelp(str("ASSIGN LANES OR ATHLETES TO PLACES"),
                  {str("For long distance Items (that is: Items that are not"), str("run in lanes) the Electronic timer gives a list of places"),
                   str("and times only, because he cannot determine the lanes of "), str("the Athletes."), QString(),
                   str("The officials at the winning line must get the name and"), str("place of each Athletes.  They may provide either the name"),
                   str("of the atlete for each place, OR, alternatively the lanes."), str("Depending on what they provide, you either assign Names"),
                   str("or Lanes for each place.")});
}

void TfrmEIF_LinkAndImport::hlpDuplicatesClick()
{
    ZPopupStlHelp(str("DUPLICATE ELECTRONIC RESULTS FILES"),
                  {str("This is where you can handle it if there are more than"), str("one Electronic Results File for the same Event."), QString(),
                   str("You have to indicate which ElecFile you are using, and"), str("which ElecFiles are duplicates.")});
}

void TfrmEIF_LinkAndImport::hlpJoinsClick()
{
    ZPopupStlHelp(str("JOIN EVENTS ON THE SPOT"),
                  {str("If the Electronic Timekeeper and the Starter agree to mix two Events into one,"),
                   str("this is where you have to mark the Events that were Joined."), QString(),
                   str("Joining events on the spot would be usefull if the number of Athletes that pitched"),
                   str("up for two Events can all be accomodated in one Event.  Normally this would only be"),
                   str("be considered for consecutive Events.  The Meeting Manager should approve.")});
}

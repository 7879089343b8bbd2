// Linking loaded result files to program rows. Every change is one unit of work on the database, and its
// reads run inside it so that they see what it has written so far.
#include "eif/import/EIF_Link.h"

#include "eif/import/EIF_CopyTarget.h"
#include "eif/import/EIF_CorrectionsNote.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_OperatorChange.h"

#include "db/ZCoreDbs.h"
#include "db/UnitOfWork.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_Settings.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "frame/ZIniFile.h"
#include "frame/Zpopup.h"
#include "items/ItemTypes.h"
#include "items/ItemTypesTiny.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "frame/Zstring.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>


namespace {

using TSelect = std::function<fb::Query(const QString&, const fb::Params&)>;
using eif::viewSelect;

// A select inside the change, which sees what the change has written so far.
fb::Query mdfySelect(const QString& sql, const fb::Params& params) { return db::select(sql, params); }

void exec(const QString& sql, const fb::Params& params) { db::exec(sql, params); }

// A change of one race row: any other number of changed rows is reported and undoes the whole change.
void exec1(const QString& sql, const fb::Params& params)
{
    if (!db::execOne(sql, params)) {
        ZError(371276, str("Action not executed:") + CR + CR + sql);
        throw db::Abort{};
    }
}

bool inOneTransaction(const std::function<void()>& body)
{
    return db::inOneTransaction(body, str("The link could not be changed:"));
}

fb::Params race(int raceNo) { return {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}}; }
fb::Params program(int programNo) { return {{str("MEETINGNO"), cm.nMeetNo}, {str("PROGRAMNO"), programNo}}; }

int firstInt(const fb::Query& rows, const char* field) { return rows.isEmpty() ? 0 : rows.asInt(str(field)); }

QString raceFileInfo(const TSelect& select, int raceNo)
{
    const fb::Query rows = select(str("select FILE_INFO from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                                  race(raceNo));
    return rows.isEmpty() ? QString() : rows.asString(str("FILE_INFO"));
}

int raceProgram(const TSelect& select, int raceNo)
{
    return firstInt(select(str("select PROGRAM_PROGNO from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                           race(raceNo)),
                    "PROGRAM_PROGNO");
}

struct TProgramRow {
    TEifProgramInfo info;
    QString itemCode;
};

// The row's details for comparison with a file, its heat or final having count starters with a lane.
TProgramRow programRowOf(const eif::ProgramRowFacts& facts, int count)
{
    TProgramRow row;
    row.itemCode = facts.itemCode;
    row.info.time = facts.time.isValid() ? facts.time.toString(str("hh:mm")) : QString();
    row.info.seqHeat = ZSeqHeatText(facts.sequence, facts.heatNo);
    row.info.item = ZItemTinyName(row.itemCode, false);
    row.info.genderAge = row.itemCode.mid(10, 3);
    row.info.count = count;
    return row;
}

TProgramRow programRow(const TSelect& select, int programNo)
{
    fb::Query rows = select(str("select e.EVENTNO, e.FINAL_NOT_RUN, e.ITEMCODE, p.SEQ, p.ROUND, p.HEATNO, p.THETIME ")
                                + CR + str("  from PROGRAM p, MYEVENT e ") + CR
                                + str(" where p.PROGRAMNO=:PROGRAMNO") + CR + str("   and p.EVENTNO = e.EVENTNO ")
                                + CR + str("   and e.MEETINGNO = :MEETINGNO"),
                            program(programNo));
    if (rows.recordCount() != 1)
        ZError(411210, str("Not 1 record, but ") + QString::number(rows.recordCount()) + CR + str("Program=")
                           + QString::number(programNo));
    if (rows.isEmpty())
        return {};
    rows.first();
    eif::ProgramRowFacts facts;
    facts.programNo = programNo;
    facts.eventNo = rows.asInt(str("EVENTNO"));
    facts.itemCode = rows.asString(str("ITEMCODE"));
    facts.round = rows.asString(str("ROUND")).trimmed();
    facts.time = rows.asTime(str("THETIME"));
    facts.sequence = rows.asInt(str("SEQ"));
    facts.heatNo = rows.asInt(str("HEATNO"));
    const bool final = facts.round == QLatin1String("F");
    fb::Params params{{str("EVENTNO"), facts.eventNo}};
    QString filter;
    if (!final) {
        filter = CR + str(" and ROUND=:ROUND  and HEATNO=:HEATNO");
        params.set(str("ROUND"), facts.round).set(str("HEATNO"), facts.heatNo);
    }
    const int count = firstInt(select(str("select count(*) as NRECS from ") + (final ? str("PARTICIPATE") : str("HEATPART"))
                                          + str(" where EVENTNO=:EVENTNO") + filter + CR + str("  and LANE>0 "),
                                      params),
                               "NRECS");
    return programRowOf(facts, count);
}

int matchQuality(const QString& fileInfo, int programNo, const TEifProgramInfo& info)
{
    if (programNo == 0) {
        ZError(410742, str("Filter out no program number begore you get here"));
        return eif::MatchNothing;
    }
    const eif::InfoValues file = ZEifSplitInfo(fileInfo);
    const bool agrees = ZEifIsItemDescription(file.item) && ZEifIsGenderAge(file.genderAge)
                        && (file.item.isEmpty() || file.item == info.item)
                        && (file.genderAge.isEmpty() || file.genderAge == info.genderAge)
                        && file.count == QString::number(info.count);
    return agrees ? eif::MatchAuto : eif::MatchUnique;
}

// The link columns of a race with the FILE_INFO given linked to the program row as read.
eif::LinkColumns columnsOfRow(const TProgramRow& row, int programNo, const QString& fileInfo)
{
    eif::LinkColumns columns;
    columns.programNo = programNo;
    columns.inLanes = ZItemIsShortTrack(row.itemCode);
    if (ZEifIsSeqHeat(row.info.seqHeat)) {
        const eif::SeqHeat parsed = ZEifParseSeqHeat(row.info.seqHeat);
        columns.sequence = parsed.sequence;
        columns.heat = parsed.heat;
    }
    columns.programInfo = ZEifMakeInfo(row.info.seqHeat, row.info.item, row.info.genderAge, row.info.count,
                                       row.info.time, QString());
    columns.match = matchQuality(fileInfo, programNo, row.info);
    if (columns.programInfo.isNull())
        columns.programInfo = str("");
    return columns;
}

// The link columns of a race with the FILE_INFO given linked to the program row, or of none (0).
eif::LinkColumns linkColumnsOf(const TSelect& select, int programNo, const QString& fileInfo)
{
    if (programNo > 0)
        return columnsOfRow(programRow(select, programNo), programNo, fileInfo);
    eif::LinkColumns columns;
    const eif::UnlinkedColumns unlinked = eif::unlinkedColumns(fileInfo);
    columns.sequence = unlinked.sequence;
    columns.heat = unlinked.heat;
    columns.inLanes = unlinked.inLanes;
    columns.programInfo = str("");
    return columns;
}

// The link columns of the race from its current PROGRAM_PROGNO.
void updateRaceLinkInfo(int raceNo)
{
    const eif::LinkColumns columns =
        linkColumnsOf(mdfySelect, raceProgram(mdfySelect, raceNo), raceFileInfo(mdfySelect, raceNo));
    exec1(str("update EIF_RACE set C_SEQ=:C_SEQ, C_HEAT=:C_HEAT, C_RUN_IN_LANES=:C_RUN_IN_LANES,") + CR
              + str("       MATCH=:MATCH, PROGRAM_PROGNO=:PROGRAM_PROGNO, PROGRAM_INFO=:PROGRAM_INFO") + CR
              + str(" where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
          race(raceNo)
              .set(str("C_SEQ"), columns.sequence)
              .set(str("C_HEAT"), columns.heat)
              .set(str("C_RUN_IN_LANES"), columns.inLanes ? 1 : 0)
              .set(str("MATCH"), columns.match)
              .set(str("PROGRAM_PROGNO"), columns.programNo)
              .set(str("PROGRAM_INFO"), columns.programInfo));
}

// The races linked to the program row with their statuses, as the select sees them.
std::vector<std::pair<int, int>> linkedRaces(const TSelect& select, int programNo)
{
    std::vector<std::pair<int, int>> races;
    const fb::Query rows = select(str("select RACENO, STATUS from EIF_RACE where MEETINGNO=:MEETINGNO")
                                      + str(" and PROGRAM_PROGNO=:PROGRAMNO"),
                                  program(programNo));
    for (const std::vector<QVariant>& row : rows.rows())
        races.emplace_back(row.at(0).toInt(), row.at(1).toInt());
    return races;
}

// C_DUPLICATE of the races linked to one program row, from their statuses.
int duplicateCodeOf(const std::vector<std::pair<int, int>>& races)
{
    const auto matched = std::count_if(races.begin(), races.end(), [](const auto& r) { return r.second == 3 || r.second == 4; });
    const auto replaced = std::count_if(races.begin(), races.end(), [](const auto& r) { return r.second == 2; });
    return ZEifDuplicateCode(int(matched), int(replaced), int(races.size()));
}

void updateDuplicates(int programNo)
{
    const std::vector<std::pair<int, int>> races = linkedRaces(mdfySelect, programNo);
    if (races.empty())
        return;
    exec(str("update EIF_RACE set C_DUPLICATE=:C_DUPLICATE") + CR + str(" where MEETINGNO=:MEETINGNO") + CR
             + str("  and PROGRAM_PROGNO=:PROGRAMNO"),
         program(programNo).set(str("C_DUPLICATE"), duplicateCodeOf(races)));
}

void setStatus(int raceNo, int status)
{
    exec1(str("update EIF_RACE set STATUS=:STATUS where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
          race(raceNo).set(str("STATUS"), status));
    // The copies the operator set aside are taken in the order they were set aside, each weighed against what its
    // heat held then.
    if (status == eif::RaceReplaced || status == eif::RaceIgnore)
        eif::unit::markSetAside(raceNo, eif::unit::heatHoldsNow(raceNo));
}

// Unlinks the race inside the open transaction. Its corrections stay with it, with the row they were made
// for, so that a link back to that row keeps them.
void disconnectRace(int raceNo)
{
    const int oldProgram = raceProgram(mdfySelect, raceNo);
    // Unlinked from a race joined over several rows, it lies on that joined race as one set aside there, as a race
    // unlinked from a row lies on that row.
    eif::unit::markUnlinked(raceNo, firstInt(mdfySelect(str("select MATCH from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                                                        race(raceNo)),
                                             "MATCH")
                                        == eif::MatchJoin);
    exec1(str("update EIF_RACE set PROGRAM_PROGNO=0 where MEETINGNO=:MEETINGNO and RACENO=:RACENO"), race(raceNo));
    // How it got to its row stays with the row it was on: a copy the operator linked there by hand and then set
    // aside still tells where its race went.
    eif::RaceFlags flags = eif::unit::raceFlags(raceNo);
    const eif::RaceFlags before = flags;
    if (flags.row == 0)
        flags.row = oldProgram;
    if (flags != before)
        eif::unit::setRaceFlags(raceNo, flags);
    setStatus(raceNo, eif::RaceNew);
    updateRaceLinkInfo(raceNo);
    if (oldProgram > 0)
        updateDuplicates(oldProgram);
}

// A race linked to a program row, as the carrying of corrections reads it.
struct TRowCopy {
    int raceNo = 0;
    QString fileName;
    int copyNo = 0;
    int assign = 0;
    eif::RaceFlags flags;
};
std::optional<TRowCopy> rowCopy(int raceNo)
{
    const fb::Query rows = db::select(str("select FILE_NAME, C_OVERWRITTEN, ASSIGN_ATH_OR_LANE, OLDNO from EIF_RACE")
                                          + str(" where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                                      race(raceNo));
    if (rows.isEmpty())
        return std::nullopt;
    return TRowCopy{raceNo, rows.asString(str("FILE_NAME")), rows.asInt(str("C_OVERWRITTEN")),
                    rows.asInt(str("ASSIGN_ATH_OR_LANE")), eif::unpackRaceFlags(rows.value(str("OLDNO")))};
}

// The race whose corrections the race takes at its link to the program row: the row's source of corrections
// among its other races, and the race itself where its own corrections were made for that row (it is being
// chosen, so it counts as not set aside). 0 for none.
int sourceOfRow(int raceNo, int programNo, bool ownMadeForRow)
{
    std::vector<std::pair<int, int>> races = linkedRaces(mdfySelect, programNo);
    std::erase_if(races, [raceNo](const std::pair<int, int>& r) { return r.first == raceNo; });
    if (ownMadeForRow)
        races.emplace_back(raceNo, eif::RaceMatched);
    return eif::sourceOfCorrections(races);
}

// The operator's corrections follow the row the race is linked to now: it takes those of the row's source
// copy where the file's lines did not change, with the kind of keys they were made under, and drops its own
// (those made for another row, or for this row before a newer copy of it was corrected). What the race took
// and dropped, said to the operator; empty when nothing changed.
QString followRow(int raceNo, int programNo)
{
    const std::optional<TRowCopy> own = rowCopy(raceNo);
    if (!own)
        return {};
    eif::RaceFlags flags = own->flags;
    const eif::RaceFlags flagsBefore = flags;
    const int madeFor = flags.row;
    const bool ownRow = madeFor == programNo;
    const int sourceNo = sourceOfRow(raceNo, programNo, ownRow);
    // Its own corrections are the row's: they stay.
    if (ownRow && (sourceNo == 0 || sourceNo == raceNo))
        return {};
    const std::optional<TRowCopy> source = sourceNo > 0 ? rowCopy(sourceNo) : std::nullopt;
    const int assignBefore = own->assign;
    int assign = assignBefore;
    const std::vector<eif::KeyedLine> before = eif::unit::raceLines(raceNo);
    std::vector<eif::KeyedLine> lines = before;
    eif::CarriedCorrections dropped = eif::dropCorrections(lines);
    dropped.kind = flags.kindByOperator;
    flags.kindByOperator = false;
    eif::CarriedCorrections taken;
    if (source)
        taken = eif::carryCorrections(eif::unit::raceLines(source->raceNo), lines);
    // The kind of keys travels with the keys: the race takes the kind the keys it took were made under, and
    // none chosen when it took none, so that the event gives it; keys of which nothing tells where they came
    // from keep the kind they stand in.
    if (source && (source->flags.kindByOperator || taken.carriesKeys())) {
        assign = source->assign;
        flags.kindByOperator = source->flags.kindByOperator;
        taken.kind = source->flags.kindByOperator;
    } else if (std::none_of(lines.begin(), lines.end(), [](const eif::KeyedLine& l) { return l.keyStands(); })) {
        assign = eif::AssignNotChosen;
    }
    bool changed = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const eif::KeyedLine& now = lines[i];
        const eif::KeyedLine& was = before[i];
        const bool sameFacts = now.facts.has_value() == was.facts.has_value()
                               && (!now.facts || (now.facts->corrected == was.facts->corrected
                                                  && now.facts->statusCorrected == was.facts->statusCorrected));
        if (!sameFacts || now.key != was.key || now.status != was.status) {
            eif::unit::writeLine(raceNo, now);
            changed = true;
        }
    }
    if (assign != assignBefore) {
        exec1(str("update EIF_RACE set ASSIGN_ATH_OR_LANE=:ASSIGN where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
              race(raceNo).set(str("ASSIGN"), assign));
        changed = true;
    }
    flags.row = programNo;
    if (flags != flagsBefore) {
        eif::unit::setRaceFlags(raceNo, flags);
        changed = changed || flags.kindByOperator != flagsBefore.kindByOperator;
    }
    if (ownRow && !changed && taken.differing.empty())
        return {};
    eif::CorrectionsFollowed followed;
    followed.copy = ZEifLoadedCopyName(own->fileName, own->copyNo);
    followed.programNo = programNo;
    followed.dropped = dropped;
    followed.droppedByAthletes = assignBefore == eif::AssignAthletes;
    followed.madeFor = madeFor;
    followed.ownRow = ownRow;
    followed.newerCounts = ownRow && source && !taken.any();
    if (source) {
        followed.source = ZEifLoadedCopyName(source->fileName, source->copyNo);
        followed.takenByAthletes = source->assign == eif::AssignAthletes;
    }
    followed.taken = taken;
    return eif::correctionsNote(followed, db::select);
}

// Links the race inside the open transaction; what its corrections did, to be said after the unit.
QString connectRace(int raceNo, int programNo)
{
    if (raceProgram(mdfySelect, raceNo) > 0) {
        ZError(422934, str("First remove the old program connected to the File."));
        disconnectRace(raceNo);
    }
    exec1(str("update EIF_RACE set PROGRAM_PROGNO=:PROGRAMNO where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
          race(raceNo).set(str("PROGRAMNO"), programNo));
    updateRaceLinkInfo(raceNo);
    updateDuplicates(programNo);
    const QString note = followRow(raceNo, programNo);
    // Whether the lines are kept by athletes or by lanes follows from the event once it is known, and each
    // line's athlete from the heat's starters.
    eif::unit::settleRaceKeys(raceNo);
    return note;
}

void setRaceStatus(int raceNo, int status)
{
    setStatus(raceNo, status);
    // The duplicate code of a program row depends on the statuses of its races.
    const int programNo = raceProgram(mdfySelect, raceNo);
    if (programNo > 0)
        updateDuplicates(programNo);
}

}  // namespace

namespace eif {

LinkColumns linkColumns(const Select& select, int programNo, const QString& fileInfo)
{
    return linkColumnsOf(select, programNo, fileInfo);
}

std::vector<std::pair<int, int>> racesLinkedTo(const Select& select, int programNo)
{
    return linkedRaces(select, programNo);
}

int duplicateCode(const std::vector<std::pair<int, int>>& races) { return duplicateCodeOf(races); }

int sourceOfCorrections(const std::vector<std::pair<int, int>>& races)
{
    const auto setAside = [](int status) { return status == RaceReplaced || status == RaceIgnore; };
    // Not set aside before set aside, then the latest.
    const auto before = [&](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        return std::pair(!setAside(a.second), a.first) < std::pair(!setAside(b.second), b.first);
    };
    const auto source = std::max_element(races.begin(), races.end(), before);
    return source == races.end() ? 0 : source->first;
}

}  // namespace eif

namespace eif::unit {

QString connectRace(int raceNo, int programNo) { return ::connectRace(raceNo, programNo); }
void disconnectRace(int raceNo) { ::disconnectRace(raceNo); }
void setRaceStatus(int raceNo, int status) { ::setRaceStatus(raceNo, status); }
void markLinkedByHand(int raceNo, bool followed)
{
    eif::RaceFlags flags = raceFlags(raceNo);
    flags.linkedByHand = true;
    flags.followed = followed;
    setRaceFlags(raceNo, flags);
}

}  // namespace eif::unit

fb::Query eif::viewSelect(const QString& sql, const fb::Params& params)
{
    ZQuery query = ZQryViewCreate(sql, false, false);
    query->setParams(params);
    fb::Query rows;
    if (ZQryOpen(*query, true))
        rows = query->rows();
    ZQryFree(query);
    return rows;
}

QString ZEifRaceFileInfo(int raceNo) { return raceFileInfo(viewSelect, raceNo); }

TEifProgramInfo ZEifProgramInfo(int programNo) { return programRow(viewSelect, programNo).info; }

QString ZEifProgramText(const TEifProgramInfo& info)
{
    return info.seqHeat + str(" ") + info.item + str(" ") + info.genderAge;
}

int ZEifRaceProgram(int raceNo) { return raceProgram(viewSelect, raceNo); }

int ZEifFileNameRound(const QString& fileName)
{
    const int mode = cm.ELEC_TIME_MODE;
    if (mode < eif::ModeTimeTronics || mode > eif::ModeFinishLynx)
        return 0;
    const bool prefixFilter = ZRegReadAppInt(kEifHasPrefixFilterKey) == 1;
    return eif::fileNameRound(fileName, prefixFilter, prefixFilter ? ZRegReadApp(kEifPrefixFilterKey) : QString(),
                              mode);
}

namespace {

using TSeqRow = eif::ProgramRowFacts;

// What the choice among a sequence's rows asks of the event's other rows.
struct TRoundFacts {
    std::function<int(int eventNo, const QString& round)> roundIndex;  // as ZEifEventRoundIndex
    std::function<bool(const TSeqRow& row)> namedRound;                 // ZEifNamedRound is not empty
};

// The event's other rows as the database gives them, row by row.
TRoundFacts roundFactsAsRead()
{
    return {ZEifEventRoundIndex, [](const TSeqRow& row) {
                return !ZEifNamedRound(row.eventNo, row.sequence, row.round, row.heatNo).isEmpty();
            }};
}

// The round of the row as a name states it (ZEifFileNameRound): the round's index among its event's
// rounds in FinishLynx mode, the code of its round letter in the other modes.
int nameRoundOf(const TSeqRow& row, const TRoundFacts& facts)
{
    if (cm.ELEC_TIME_MODE == eif::ModeFinishLynx)
        return facts.roundIndex(row.eventNo, row.round);
    return ZEifRoundLetterCode(row.round);
}

// The one track row among these that the name's round (0: none stated) points at: none when no row
// answers to the round, 0 when several rows or a field row do.
std::optional<int> rowOfRound(const std::vector<const TSeqRow*>& rows, int round, const TRoundFacts& facts)
{
    std::vector<const TSeqRow*> answering;
    for (const TSeqRow* row : rows)
        if (round == 0 || nameRoundOf(*row, facts) == round)
            answering.push_back(row);
    if (answering.empty())
        return std::nullopt;
    if (answering.size() > 1 && round == 0) {
        // Rounds of an event that share the sequence and heat: a name without a round is the one of the
        // round whose names carry none.
        std::erase_if(answering, [&facts](const TSeqRow* row) { return facts.namedRound(*row); });
    }
    if (answering.size() != 1)
        return 0;
    return ZItemIsTrack(answering.front()->itemCode) ? answering.front()->programNo : 0;
}

// The row of the parsed sequence and heat among the sequence's rows.
int rowOfSeqHeat(const eif::SeqHeat& parsed, const std::vector<const TSeqRow*>& rows, int round,
                 const TRoundFacts& facts)
{
    // The rows of the heat, and the rows without heat (finals) that a name of heat 1 finds too: timing
    // systems number a final's single heat 1. A name without heat is the final's where the sequence has
    // one (a final that shares its sequence with its heats is named so), else any row of the sequence.
    std::vector<const TSeqRow*> ofHeat;
    std::vector<const TSeqRow*> finals;
    std::vector<const TSeqRow*> ofSequence;
    for (const TSeqRow* row : rows) {
        if (parsed.heat == 0)
            ofSequence.push_back(row);
        if (row->heatNo == parsed.heat)
            ofHeat.push_back(row);
        else if (parsed.heat == 1 && row->heatNo == 0)
            finals.push_back(row);
    }
    std::optional<int> programNo = rowOfRound(ofHeat, round, facts);
    if (!programNo)
        programNo = rowOfRound(parsed.heat == 0 ? ofSequence : finals, round, facts);
    return programNo.value_or(0);
}

// The sequence and heat of the text; none for a text that names no sequence above 0.
std::optional<eif::SeqHeat> parsedSeqHeat(const QString& seqHeat, TEifSeqHeatProgram& found)
{
    if (!ZEifIsSeqHeat(seqHeat))
        return std::nullopt;
    const eif::SeqHeat parsed = ZEifParseSeqHeat(seqHeat);
    found.sequence = parsed.sequence;
    found.heat = parsed.heat;
    if (parsed.sequence == 0)
        return std::nullopt;
    return parsed;
}

}  // namespace

TEifSeqHeatProgram ZEifFindProgramBySeqHeat(const QString& seqHeat, int round)
{
    TEifSeqHeatProgram found;
    const std::optional<eif::SeqHeat> parsed = parsedSeqHeat(seqHeat, found);
    if (!parsed)
        return found;
    return eif::MeetingProgram::readSequence(viewSelect, parsed->sequence).findBySeqHeat(seqHeat, round);
}

namespace eif {

MeetingProgram MeetingProgram::read(const Select& select)
{
    return readWhere(select, QString(), {{str("MEETINGNO"), cm.nMeetNo}});
}

MeetingProgram MeetingProgram::readSequence(const Select& select, int sequence)
{
    // With the other rows of the sequence's events, whose rounds the choice among its rows asks for: they are
    // answered from this one read as from the whole program's.
    return readWhere(select, QString(), {{str("MEETINGNO"), cm.nMeetNo}, {str("SEQ"), sequence}},
                     str("(select distinct s.EVENTNO from PROGRAM s where s.SEQ=:SEQ) q join PROGRAM p on p.EVENTNO=q.EVENTNO"));
}

MeetingProgram MeetingProgram::readRow(const Select& select, int programNo)
{
    MeetingProgram program = readWhere(select, str(" and p.PROGRAMNO=:PROGRAMNO"), {{str("MEETINGNO"), cm.nMeetNo}, {str("PROGRAMNO"), programNo}});
    program.m_whole = false;
    return program;
}

MeetingProgram MeetingProgram::readWhere(const Select& select, const QString& filter, const fb::Params& params,
                                         const QString& rows)
{
    MeetingProgram program;
    const fb::Query read = select(str("select p.PROGRAMNO, p.EVENTNO, p.SEQ, p.ROUND, p.HEATNO, p.THETIME, e.ITEMCODE from ")
                                      + (rows.isEmpty() ? str("PROGRAM p") : rows)
                                      + str(", MYEVENT e where e.EVENTNO=p.EVENTNO and e.MEETINGNO=:MEETINGNO") + filter,
                                  params);
    for (const std::vector<QVariant>& values : read.rows()) {
        ProgramRowFacts row;
        row.programNo = values.at(0).toInt();
        row.eventNo = values.at(1).toInt();
        row.sequence = values.at(2).toInt();
        if (!values.at(3).isNull())
            row.round = values.at(3).toString().trimmed();
        row.heatNo = values.at(4).toInt();
        row.heatKnown = !values.at(4).isNull();
        row.time = values.at(5).typeId() == QMetaType::QDateTime ? values.at(5).toDateTime().time() : values.at(5).toTime();
        row.itemCode = values.at(6).toString();
        program.m_byProgram.insert(row.programNo, program.m_rows.size());
        if (!values.at(2).isNull())
            program.m_bySequence[row.sequence].push_back(program.m_rows.size());
        program.m_rows.push_back(std::move(row));
    }
    return program;
}

const ProgramRowFacts* MeetingProgram::row(int programNo) const
{
    const auto at = m_byProgram.constFind(programNo);
    return at == m_byProgram.constEnd() ? nullptr : &m_rows[*at];
}

std::vector<const ProgramRowFacts*> MeetingProgram::rowsOfEvent(int eventNo) const
{
    std::vector<const ProgramRowFacts*> rows;
    for (const ProgramRowFacts& row : m_rows)
        if (row.eventNo == eventNo)
            rows.push_back(&row);
    return rows;
}

TEifSeqHeatProgram MeetingProgram::findBySeqHeat(const QString& seqHeat, int round) const
{
    TEifSeqHeatProgram found;
    const std::optional<SeqHeat> parsed = parsedSeqHeat(seqHeat, found);
    if (!parsed)
        return found;
    std::vector<const ProgramRowFacts*> rows;
    for (const std::size_t at : m_bySequence.value(parsed->sequence))
        rows.push_back(&m_rows[at]);
    // The event's rounds and its rows, as the database gives them one by one.
    const auto roundIndex = [this](int eventNo, const QString& round) {
        QStringList rounds;
        for (const ProgramRowFacts& row : m_rows)
            if (row.eventNo == eventNo && !rounds.contains(row.round))
                rounds << row.round;
        return ZEifRoundRunIndex(round, rounds);
    };
    const auto namedRound = [this, roundIndex](const ProgramRowFacts& named) {
        // A row without round compares with no other round, as the select's ROUND<>:ROUND does.
        if (named.eventNo <= 0 || named.round.isNull())
            return false;
        const bool shared = std::any_of(m_rows.begin(), m_rows.end(), [&](const ProgramRowFacts& row) {
            return row.eventNo == named.eventNo && row.sequence == named.sequence && row.heatKnown
                   && row.heatNo == named.heatNo && !row.round.isNull() && row.round != named.round;
        });
        return shared && roundIndex(named.eventNo, named.round) > 1;
    };
    found.programNo = rowOfSeqHeat(*parsed, rows, round, m_whole ? TRoundFacts{roundIndex, namedRound} : roundFactsAsRead());
    return found;
}

LinkColumns linkColumnsOfRow(const ProgramRowFacts& row, int starterCount, const QString& fileInfo)
{
    return columnsOfRow(programRowOf(row, starterCount), row.programNo, fileInfo);
}

}  // namespace eif

bool ZEifLinkByHand(int raceNo, int programNo)
{
    QString note;
    const bool linked = ZEifChangeLink(raceNo, programNo, [&] {
        note.clear();
        if (raceProgram(mdfySelect, raceNo) > 0)
            disconnectRace(raceNo);
        note = connectRace(raceNo, programNo);
        eif::unit::markLinkedByHand(raceNo);
        setRaceStatus(raceNo, eif::RaceMatched);
    });
    if (linked && !note.isEmpty())
        ZInfo(note);
    return linked;
}

bool ZEifChangeLink(int raceNo, int programNo, const std::function<void()>& body)
{
    const db::OperatorChange change = eif::raceChange(raceNo, {programNo});
    const db::Outcome outcome = db::runUnit(body, str("The link could not be changed:"));
    if (outcome != db::Outcome::Unknown)
        return outcome == db::Outcome::Committed;
    const db::Outcome found = db::checkAfterReconnect([&] { return ZEifRaceProgram(raceNo) == programNo; });
    switch (found) {
    case db::Outcome::Committed:
        ZWarning(str("The change of the file's link was written, as the database showed after connecting again."));
        break;
    case db::Outcome::Undone:
    case db::Outcome::Busy:
    case db::Outcome::Changed:
        ZWarning(str("The change of the file's link was not written, as the database showed after connecting again."));
        break;
    case db::Outcome::Unknown:
        ZWarning(str("It is not known whether the change of the file's link was written:") + CR
                 + str("the database is still out of reach. Look at the file's event when it is back."));
        break;
    }
    return found == db::Outcome::Committed;
}

bool ZEifConnectRace(int raceNo, int programNo)
{
    if (programNo == 0) {
        ZError(419786, str("Empty ProgramNo"));
        return false;
    }
    QString note;
    const bool linked = ZEifChangeLink(raceNo, programNo, [&] { note = connectRace(raceNo, programNo); });
    if (linked && !note.isEmpty())
        ZInfo(note);
    return linked;
}

bool ZEifDisconnectRace(int raceNo)
{
    return ZEifChangeLink(raceNo, 0, [&] { disconnectRace(raceNo); });
}

bool ZEifSetRaceStatus(int raceNo, int status)
{
    const db::OperatorChange change = eif::raceChange(raceNo);
    return inOneTransaction([&] { setRaceStatus(raceNo, status); });
}

bool ZEifUpdateRaceLinkInfo(int raceNo)
{
    return inOneTransaction([&] { updateRaceLinkInfo(raceNo); });
}

bool ZEifLeaveRaceWaiting(int raceNo)
{
    return inOneTransaction([&] {
        updateRaceLinkInfo(raceNo);
        // The row its store chose for the look is no row it was on: kept, it would read as a copy the operator
        // unlinked from there.
        eif::RaceFlags flags = eif::unit::raceFlags(raceNo);
        if (flags.row > 0 && raceProgram(mdfySelect, raceNo) == 0) {
            flags.row = 0;
            eif::unit::setRaceFlags(raceNo, flags);
        }
    });
}

eif::UnlinkedColumns eif::unlinkedColumns(const QString& fileInfo)
{
    UnlinkedColumns columns;
    const SeqHeatAndItem file = ZEifInfoSeqHeatAndItem(fileInfo);
    if (ZEifIsSeqHeat(file.seqHeat)) {
        const SeqHeat parsed = ZEifParseSeqHeat(file.seqHeat);
        columns.sequence = parsed.sequence;
        columns.heat = parsed.heat;
    }
    columns.inLanes = ZEifDescRunsInLanes(file.item);
    return columns;
}

bool ZEifUpdateDuplicates(int programNo)
{
    return inOneTransaction([&] { updateDuplicates(programNo); });
}

int ZEifMatchQuality(int raceNo, int programNo)
{
    if (programNo == 0)
        return matchQuality(raceFileInfo(viewSelect, raceNo), programNo, {});
    return matchQuality(raceFileInfo(viewSelect, raceNo), programNo, programRow(viewSelect, programNo).info);
}

bool ZEifDescRunsInLanes(const QString& description)
{
    qsizetype digits = 0;
    while (digits < description.size() && description[digits].isDigit() && description[digits].unicode() < 128)
        ++digits;
    // Digits beyond what a number holds are far above 500.
    const QString leading = description.left(digits);
    bool ok = false;
    const qint64 value = leading.isEmpty() ? 0 : leading.toLongLong(&ok);
    if (!leading.isEmpty() && !ok)
        return false;
    return value < 500;
}

bool ZEifProgramHasOtherRace(int raceNo, int programNo)
{
    // A row that another file has joined is that file's as much as a linked one.
    if (ZEifProgramJoinedToOtherRace(raceNo, programNo))
        return true;
    return ZSqlNRecs(str("select count(*) as NRECS from EIF_RACE where MEETINGNO=:MEETINGNO") + CR
                         + str(" and RACENO<>:RACENO and PROGRAM_PROGNO=:PROGRAMNO"),
                     race(raceNo).set(str("PROGRAMNO"), programNo))
           > 0;
}

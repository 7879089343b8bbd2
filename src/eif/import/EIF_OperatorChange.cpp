// The naming of the heats an operator's change waits for.
#include "eif/import/EIF_OperatorChange.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifCodes.h"
#include "model/MeetingGlobals.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"

#include <QStringList>

namespace eif {

namespace {

// "heat 5.1 100m M19" or "final 5 800m M19", the row as the import screen names it; empty when the meeting has
// no such row.
QString programNamed(int programNo)
{
    ZQuery query = ZQryViewCreate(str("select ROUND from PROGRAM where MEETINGNO=:MEETINGNO and PROGRAMNO=:PROGRAMNO"),
                                  false, false);
    query->setParams({{str("MEETINGNO"), cm.nMeetNo}, {str("PROGRAMNO"), programNo}});
    // Anything but exactly one row counts as not found, and the empty text returned then makes
    // heatsNamed leave the row out. ROUND is read while the query is still open, since the next
    // step frees it.
    const bool found = ZQryOpen(*query, true) && query->recordCount() == 1;
    const bool final = found && query->asString(str("ROUND")).trimmed() == str("F");
    ZQryFree(query);
    if (!found)
        return QString();
    // The prefix comes from ROUND alone: "F" gives "final 5 800m M19", while another or an empty
    // round gives "heat 5.1 100m M19".
    return (final ? str("final ") : str("heat ")) + ZEifProgramText(ZEifProgramInfo(programNo));
}

}  // namespace

QString heatsNamed(int raceNo, const std::vector<int>& programNos)
{
    const fb::Params race{{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}};
    std::vector<int> programs;
    // Race 0 stands for no race, so only the rows passed in are named. Otherwise the race's own
    // row goes first and leads the text.
    if (raceNo != 0)
        programs.push_back(ZSqlXlatI(str("select PROGRAM_PROGNO from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                                     str("PROGRAM_PROGNO"), race));
    programs.insert(programs.end(), programNos.begin(), programNos.end());
    QStringList heats;
    for (const int programNo : programs) {
        // An unlinked race gives program number 0 here, which is skipped without a query.
        const QString named = programNo > 0 ? programNamed(programNo) : QString();
        // Duplicates are dropped by their text, so a race already linked to one of the given rows
        // does not have that heat named twice.
        if (!named.isEmpty() && !heats.contains(named))
            heats << named;
    }
    // With no row to name, the text falls back to the race's file, or to a general wording for
    // race 0 or an empty file name.
    if (heats.isEmpty()) {
        const QString file = raceNo == 0 ? QString()
                                         : ZSqlXlatS(str("select FILE_NAME from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                                                     str("FILE_NAME"), race);
        return file.isEmpty() ? str("the loaded result files") : str("the file \"") + file.trimmed() + str("\"");
    }
    // The last name is taken off so that "and" can join it: A, B and C become "A, B and C". A
    // single name leaves the list empty and is returned alone.
    const QString last = heats.takeLast();
    return heats.isEmpty() ? last : heats.join(str(", ")) + str(" and ") + last;
}

int programOfHeat(int eventNo, const QString& round, int heatNo)
{
    return ZSqlXlatI(str("select PROGRAMNO from PROGRAM where MEETINGNO=:MEETINGNO and EVENTNO=:EVENTNO and ROUND=:ROUND")
                         + str(" and HEATNO=:HEATNO"),
                     str("PROGRAMNO"),
                     {{str("MEETINGNO"), cm.nMeetNo}, {str("EVENTNO"), eventNo}, {str("ROUND"), round}, {str("HEATNO"), heatNo}});
}

bool changeOneRow(const QString& sql, const fb::Params& params, const QString& failureText)
{
    return db::inOneTransaction(
        [&] {
            if (!db::execOne(sql, params)) {
                // The report comes before the throw, because Abort leaves the body at once and has
                // the unit undone.
                ZError(371276, str("Action not executed:") + CR + CR + sql);
                throw db::Abort{};
            }
        },
        failureText);
}

db::OperatorChange raceChange(int raceNo, std::vector<int> programNos)
{
    // The numbers are captured by value because the naming runs after this function has returned.
    // The race's link is therefore read when the text is asked for, not when the change is set up.
    return db::OperatorChange([raceNo, programNos = std::move(programNos)] { return heatsNamed(raceNo, programNos); });
}

db::OperatorChange askedRaceChange(int raceNo, const RaceAskedOn& asked)
{
    return db::OperatorChange([raceNo] { return heatsNamed(raceNo); },
                              [raceNo, asked] {
                                  // The lock keeps the race row as checked until the unit ends, so
                                  // no other transaction can change it between this check and the
                                  // unit's writes.
                                  const fb::Query race = db::select(
                                      str("select STATUS, ASSIGN_ATH_OR_LANE from EIF_RACE")
                                          + str(" where MEETINGNO=:MEETINGNO and RACENO=:RACENO for update with lock"),
                                      {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}});
                                  if (race.isEmpty())
                                      return false;
                                  if (asked.status && race.asInt(str("STATUS")) != *asked.status)
                                      return false;
                                  // Only athletes or not athletes is compared: a race whose kind
                                  // of keys is not chosen counts the same as one kept by lanes.
                                  if (asked.byAthletes
                                      && (race.asInt(str("ASSIGN_ATH_OR_LANE")) == AssignAthletes) != *asked.byAthletes)
                                      return false;
                                  if (!asked.tagged)
                                      return true;
                                  // The lines are locked too, since tags are stored in EIF_RANK
                                  // and locking the race row alone would not hold them.
                                  const fb::Query lines = db::select(
                                      str("select ATH_OR_LANE from EIF_RANK where RACENO=:RACENO for update with lock"),
                                      {{str("RACENO"), raceNo}});
                                  int tagged = 0;
                                  // Keys above 0 count as tagged; 0 and null do not. Keys 512, 0
                                  // and 498 give 2, so a question asked on 3 tagged places fails
                                  // the check.
                                  for (const std::vector<QVariant>& line : lines.rows())
                                      tagged += line.front().toInt() > 0 ? 1 : 0;
                                  return tagged == *asked.tagged;
                              });
}

db::OperatorChange meetingFilesChange()
{
    return db::OperatorChange([] { return str("the loaded result files of this meeting"); });
}

}  // namespace eif

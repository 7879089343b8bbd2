// The start sheets' event and participant queries and the calculated texts of their rows.
#include "eif/startsheets/QRSheetStartData.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/import/EIF_Globals.h"
#include "frame/ZAppGlobals.h"
#include "frame/Zpopup.h"
#include "items/ItemTypes.h"
#include "items/ItemTypesTiny.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/RecordsMedalsPoints.h"
#include "score/ScoreGlobals.h"
#include "frame/Zstring.h"

#include <QTime>

namespace {

// The rows of a select on the read transaction; nullopt after the failure was reported.
std::optional<fb::Query> readRows(const QString& sql, const fb::Params& params, const QString& name)
{
    ZQuery query = ZQryViewCreate(sql, false, false);
    query->setOwnerName(QStringLiteral("frmQRSheetStart"));
    query->setName(name);
    query->setParams(params);
    // The optional stays empty when the open fails, which lets a caller tell a failed query from
    // one that found no rows.
    std::optional<fb::Query> rows;
    if (ZQryOpen(*query, true))
        rows = query->rows();
    // The query is freed on both paths, after a failed open too. The rows have to be taken out
    // before this line, because the query cannot be asked for them afterwards.
    ZQryFree(query);
    return rows;
}

// qryEventCalcFields: Event, T_Pit, Implement and the records memo of a row.
void calcEventFields(TSheetStartEvent& row, const TSheetStartSwitches& switches)
{
    // The two branches differ because a combined row comes out of the union with placeholders ("?"
    // for item code and pit, 0 for the event number), while a single event's row already carries
    // its own values.
    if (!row.isCombined()) {
        ZItemSpec(cm.SCORESETNO, row.itemCode, row.implement);
        row.event = ZXlatEventName(row.eventNo, row.round, row.heatNo);
    } else {
        const fb::Params combined{{QStringLiteral("COMBINEDNO"), row.combinedNo}};
        // Replaces the "?" of the union with an item code from the combined event's own events. It
        // must come before the title is built, since both the display name and the boys or girls
        // word are taken from this code.
        row.itemCode = ZTableXlatS(QStringLiteral("MYEVENT"), QStringLiteral("ITEMCODE"),
                                   QStringLiteral("COMBINEDNO = :COMBINEDNO"), combined);
        row.pit = ZTableXlatS(QStringLiteral("COMBINED"), QStringLiteral("PIT"),
                              QStringLiteral("COMBINEDNO = :COMBINEDNO"), combined);
        row.implement.clear();
        // The eleventh character of the item code decides the word: "M" gives Boys, while any
        // other character, or a code too short to have one, gives Girls.
        const bool boys = row.itemCode.mid(10, 1) == QLatin1String("M");
        row.event = QStringLiteral("Comb: ") + ZItemDisplayName(row.itemCode.left(11)) + QLatin1Char(' ')
                    + (boys ? QStringLiteral("Boys") : QStringLiteral("Girls"));
    }
    // Named as the row's suggested result file, so rounds that share a sequence and heat keep apart.
    if (switches.seqHeatTitles)
        row.event = ZEifNamedSeqHeatItemText(row.eventNo, row.seq, row.round, row.heatNo, row.itemCode);
    // The cut comes after the optional seq.heat title has replaced the first one, so the limit of
    // 50 holds whichever title the row ends up with.
    row.event = row.event.left(50);

    // A combined row has no event of its own to look records up for.
    if (!switches.noRecords && row.nAthlon <= 0 && row.eventNo > 0)
        row.records = ZRecordsOfEventText(row.eventNo, false, cm.PRINT_RECS_ONE_PER_LINE == 1);

    const QString pit = row.pit.trimmed();
    // The four characters of "Pit:" count towards the 15, which leaves 11 for the pit itself. A
    // blank pit gives an empty text instead of a bare "Pit:" label.
    row.tPit = pit.isEmpty() ? QString() : (QStringLiteral("Pit:") + pit).left(15);
}

// Serves both participant queries, so each must deliver the same column names; that is why the
// combined one names its minimum "LANE".
TSheetStartStarter starterOf(const fb::Query& rows)
{
    TSheetStartStarter starter;
    starter.lane = rows.asInt(QStringLiteral("LANE"));
    starter.number = rows.asString(QStringLiteral("NUMBER")).trimmed();
    // qryPartCalcFields: Athlete.
    starter.athlete = (rows.asString(QStringLiteral("SURNAME")).trimmed() + QStringLiteral("  ")
                       + rows.asString(QStringLiteral("FIRSTNAME")).trimmed())
                          .left(40);
    starter.teamName = rows.asString(QStringLiteral("TEAMNAME")).trimmed();
    starter.teamAbrv = rows.asString(QStringLiteral("TEAMABRV")).trimmed();
    starter.disabilityClasses = rows.asString(QStringLiteral("DISABILITY_CLASSES")).trimmed();
    starter.age = rows.asString(QStringLiteral("AGE")).trimmed();
    return starter;
}

}  // namespace

// The text starts with " and " because it is appended to an open where clause, and it uses the
// alias e, which both halves of the event query define. A row with a null item code does not pass
// "not in" and is left out.
QString ZQRSheetStartTrackFilter()
{
    return QStringLiteral(" and (substring(e.ITEMCODE from 1 for 3) not in ('JMP', 'THR', 'NTH'))");
}

// Builds two selects joined by a union inside an outer select that does the sorting. The halves
// are matched by column position, so a column added to or moved in one needs the same change in
// the other. Both use the one parameter MEETINGNO.
QString ZQRSheetStartEventsSql(const TSheetStartSwitches& switches)
{
    QStringList lines;
    lines << QStringLiteral(" select * from ") << QStringLiteral(" ( ") << QStringLiteral(" ")
          << QStringLiteral(" select e.EVENTNO, p.ROUND, p.HEATNO, e.N_ATHLON, e.ITEMCODE, p.RANDOMDRAW, ")
          << QStringLiteral("        p.THETIME, p.DAY_SEQ, p.SEQ, p.PIT, e.HEATCOUNTS, e.COMBINEDNO ")
          << QStringLiteral("   from MYEVENT e, PROGRAM p ")
          << QStringLiteral("  where (e.MEETINGNO = :MEETINGNO) ")
          << QStringLiteral("    and (e.COMBINEDNO = 0 or e.COMBINEDNO is null) ")
          << QStringLiteral("    and (e.EVENTNO = p.EVENTNO) ")
          << QStringLiteral("  and ( (p.ROUND<>'F') or (e.FINAL_NOT_RUN=0) ) and (e.ITEMCODE not like 'NTH%')  ");
    // Goes into the first half only, so it can narrow the single events without touching the
    // combined ones.
    if (!switches.singleFilter.isEmpty())
        lines << switches.singleFilter;
    if (!switches.bothFilter.isEmpty())
        lines << switches.bothFilter;
    // HEATCOUNTS is text, so the combined part's placeholder is text too.
    lines << QStringLiteral(" ") << QStringLiteral(" union ") << QStringLiteral(" ")
          << QStringLiteral(" select distinct 0,'F',0,0,'?','?',p.THETIME,p.DAY_SEQ, p.SEQ, '?','0', e.COMBINEDNO ")
          << QStringLiteral("   from MYEVENT e, PROGRAM p ")
          << QStringLiteral("  where (e.MEETINGNO = :MEETINGNO) ")
          << QStringLiteral("    and (e.COMBINEDNO>0) ")
          << QStringLiteral("    and (e.EVENTNO = p.eventno) ");
    if (!switches.combinedFilter.isEmpty())
        lines << switches.combinedFilter;
    // The filters have to be added before the "group by" that follows, since they extend the where
    // clause. This one is in both halves and may therefore refer only to e and p.
    if (!switches.bothFilter.isEmpty())
        lines << switches.bothFilter;
    // Grouping folds the events of a combined event that share a start into one row: three events
    // at one time, day and SEQ give one row, at two times two rows. The sort numbers are column
    // positions (8 is DAY_SEQ, 9 SEQ, 7 THETIME), so reordering the select list would change the
    // order without an error.
    lines << QStringLiteral("  group by p.THETIME,p.DAY_SEQ, p.SEQ, e.COMBINEDNO ") << QStringLiteral(" ")
          << QStringLiteral(" ) ") << QStringLiteral(" order by 8,9,7,2,3 ");
    return lines.join(CR);
}

// Picks one of three sources: PARTICIPATE for a final, HEATPART for a heat, and PARTICIPATE over
// all events of the combined number for a combined row. The parameters are filled alongside the
// text, so each placeholder written has its value set.
QString ZQRSheetStartPartSql(const TSheetStartEvent& row, bool allStarters, fb::Params& params)
{
    // Emptied first so that nothing from an earlier row stays bound to a query that lacks that
    // placeholder.
    params = {};
    QStringList lines;
    if (!row.isCombined()) {
        lines << QStringLiteral("select a.SURNAME, a.FIRSTNAME, a.NUMBER, a.BIRTHDATE, a.DISABILITY_CLASSES, a.AGE,")
              << QStringLiteral("       t.TEAMNAME, t.TEAMABRV, p.LANE");
        const bool final = row.round.trimmed() == QLatin1String("F");
        lines << QStringLiteral("  from ") + (final ? QStringLiteral("PARTICIPATE") : QStringLiteral("HEATPART"))
                     + QStringLiteral(" p")
              << QStringLiteral("  join ATHLETE a on p.ATHLETENO = a.ATHLETENO")
              // A starter whose team is missing is still a starter.
              << QStringLiteral("  left join TEAM t on a.TEAMNO = t.TEAMNO")
              << QStringLiteral(" where p.EVENTNO = :EVENTNO");
        params.set(QStringLiteral("EVENTNO"), row.eventNo);
        // A final is found by its event number alone; only heats need the round and heat number to
        // tell their starters apart.
        if (!final) {
            lines << QStringLiteral("   and p.ROUND = :ROUND") << QStringLiteral("   and p.HEATNO = :HEATNO");
            params.set(QStringLiteral("ROUND"), row.round.trimmed());
            params.set(QStringLiteral("HEATNO"), row.heatNo);
        }
        if (!allStarters)
            lines << QStringLiteral("   and p.LANE > 0");
        lines << QStringLiteral(" order by p.LANE");
        return lines.join(CR);
    }
    // An athlete entered in more than one event of the combined event is one starter, in the lowest
    // lane he was given.
    lines << QStringLiteral("select a.SURNAME, a.FIRSTNAME, a.NUMBER, a.BIRTHDATE, a.DISABILITY_CLASSES, a.AGE,")
          << QStringLiteral("       t.TEAMNAME, t.TEAMABRV, min(p.LANE) as LANE")
          << QStringLiteral("  from MYEVENT e")
          << QStringLiteral("  join PARTICIPATE p on e.EVENTNO = p.EVENTNO")
          << QStringLiteral("  join ATHLETE a on p.ATHLETENO = a.ATHLETENO")
          << QStringLiteral("  left join TEAM t on a.TEAMNO = t.TEAMNO")
          << QStringLiteral(" where e.COMBINEDNO = :COMBINEDNO");
    params.set(QStringLiteral("COMBINEDNO"), row.combinedNo);
    // This condition works on the rows before the minimum is taken. An athlete with lanes 0 and 4
    // is listed in lane 4 with it, but in lane 0 when all starters are wanted.
    if (!allStarters)
        lines << QStringLiteral("   and p.LANE > 0");
    // Every selected column except the lane must be in the grouping. ATHLETENO is there as well,
    // so two athletes with the same name and team remain two starters. Position 9 in the sort is
    // the lane, followed by surname and first name.
    lines << QStringLiteral(" group by a.ATHLETENO, a.SURNAME, a.FIRSTNAME, a.NUMBER, a.BIRTHDATE,")
          << QStringLiteral("          a.DISABILITY_CLASSES, a.AGE, t.TEAMNAME, t.TEAMABRV")
          << QStringLiteral(" order by 9, 1, 2");
    return lines.join(CR);
}

bool ZQRSheetStartBreaksBefore(int position, bool continuous)
{
    // In continuous mode positions 0, 3 and 6 start a page, so the fourth event row opens the
    // second page.
    return !continuous || position % 3 == 0;
}

// Runs the event query once, then one participants query for each row it returns, and completes
// each row before it is added to the result.
std::optional<std::vector<TSheetStartEvent>> ZQRSheetStartRead(const TSheetStartSwitches& switches)
{
    const std::optional<fb::Query> eventRows =
        readRows(ZQRSheetStartEventsSql(switches), {{QStringLiteral("MEETINGNO"), cm.nMeetNo}},
                 QStringLiteral("qryEvent"));
    if (!eventRows) {
        ZError(207896,
               QStringLiteral("This message assumes that you just received a ZError 6744: SQL error.") + CR + CR
                   + QStringLiteral("This specific error probably has to do with the \"union\" clause in the") + CR
                   + QStringLiteral("SQL statement.  That is not handled on Interbase.  The problem can") + CR
                   + QStringLiteral("probably be fixed by uninstalling Interbase and installing Firebird.") + CR
                   + QStringLiteral("If you are forced to stick with Interbase, email the programmer for") + CR
                   + QStringLiteral("a solution aimed at Interbase users."));
        return std::nullopt;
    }

    std::vector<TSheetStartEvent> events;
    fb::Query rows = *eventRows;
    for (rows.first(); !rows.eof(); rows.next()) {
        TSheetStartEvent row;
        row.eventNo = rows.asInt(QStringLiteral("EVENTNO"));
        row.round = rows.asString(QStringLiteral("ROUND")).trimmed();
        row.heatNo = rows.asInt(QStringLiteral("HEATNO"));
        row.nAthlon = rows.asInt(QStringLiteral("N_ATHLON"));
        row.itemCode = rows.asString(QStringLiteral("ITEMCODE"));
        const QTime time = rows.asTime(QStringLiteral("THETIME"));
        row.theTime = time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString();
        row.daySeq = rows.asInt(QStringLiteral("DAY_SEQ"));
        row.seq = rows.asInt(QStringLiteral("SEQ"));
        row.pit = rows.asString(QStringLiteral("PIT"));
        row.combinedNo = rows.asInt(QStringLiteral("COMBINEDNO"));
        // Needs the raw columns above to be set already, and for a combined row it overwrites the
        // item code and the pit.
        calcEventFields(row, switches);

        // qryEventAfterScroll: the page break, the switched fields and the starters of the row.
        row.forceNewPage = ZQRSheetStartBreaksBefore(int(events.size()), switches.continuous);
        row.showAge = row.isCombined();
        row.showDisability = row.isCombined() && ZIsPlimoApp();
        fb::Params params;
        const QString sql = ZQRSheetStartPartSql(row, switches.allStarters, params);
        // A participants query that fails does not end the run: the event stays in the list
        // without starters.
        if (const std::optional<fb::Query> starters = readRows(sql, params, QStringLiteral("qryPart"))) {
            fb::Query part = *starters;
            for (part.first(); !part.eof(); part.next())
                row.starters.push_back(starterOf(part));
        }
        events.push_back(std::move(row));
    }
    // An empty vector means the query worked but found no events, unlike the nullopt of a failed
    // query.
    return events;
}

// Standard SQL pieces of the meeting model.
#include "model/StdSqlSnippets.h"

#include "frame/Zstring.h"
#include "model/MeetingGlobals.h"

namespace {
}

// Builds the select by joining program rows to their events; cm.nMeetNo must already hold the
// wanted meeting. Item codes starting with JMP or THR drop out, as does round F of an event whose
// FINAL_NOT_RUN is 1. A null FINAL_NOT_RUN drops round F too, because the negated condition is
// then unknown and not true. The flag changes only the sort order, never which rows are returned.
QString ZStdProgramSql(bool orderBySequence)
{
    // Only fixed literals and the meeting number, written from its integer, go into the text.
    return QStringLiteral(" select p.PROGRAMNO, p.EVENTNO, p.DAY_SEQ, p.SEQ, p.ROUND, p.HEATNO, p.THETIME, ") + CR
           + QStringLiteral("          p.PLACEDCOUNT, p.C_EDROORDER, e.ITEMCODE, ") + CR
           + QStringLiteral("          e.N_ATHLON, e.FINAL_NOT_RUN ") + CR
           + QStringLiteral("   from MYEVENT e, PROGRAM p ") + CR
           + QStringLiteral("  where (e.MEETINGNO = ") + QString::number(cm.nMeetNo) + QStringLiteral(") ") + CR
           + QStringLiteral("    and (e.SELECTED = ") + ZQuotedStr(QStringLiteral("X")) + QStringLiteral(") ") + CR
           + QStringLiteral("    and (not (e.ITEMCODE like ") + ZQuotedStr(QStringLiteral("JMP%")) + QStringLiteral(")) ")
           + CR + QStringLiteral("    and (not (e.ITEMCODE like ") + ZQuotedStr(QStringLiteral("THR%"))
           + QStringLiteral(")) ") + CR + QStringLiteral("    and (e.EVENTNO = p.EVENTNO ) ") + CR
           + QStringLiteral("    and (not ((p.ROUND=") + ZQuotedStr(QStringLiteral("F"))
           + QStringLiteral(")and(e.FINAL_NOT_RUN=1))) ") + CR + QStringLiteral("  order by ")
           + (orderBySequence ? QStringLiteral("p.SEQ,p.ROUND,p.HEATNO") : QStringLiteral("e.C_EDROORDER"));
}

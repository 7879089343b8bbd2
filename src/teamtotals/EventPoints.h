// Team totals by event points: place points or scores of placed final performances summed per team
// and split, placed, and written per competition as CSV, HTML or XML.
#pragma once

#include <QString>
#include <QStringList>

// The output kinds of both team totals.
enum TTeamTotalsKind { kTeamTotalsCsv = 1, kTeamTotalsHtml = 2, kTeamTotalsXml = 3 };

// Which fields split the totals, always in the order LEAGUE, GENDER, AGE, SENIORITY, T_OR_F.
struct TEvtpntsSplits {
    bool league = false;
    bool gender = false;
    bool age = false;
    bool seniority = false;
    bool tOrF = false;
};

// Calculates the totals of the current meeting and writes one file per chosen competition (kind 1 CSV,
// 2 HTML, 3 XML). printed receives the competitions written, joined by ","; false when nothing was
// calculated (no file is then written).
bool ZEvtpntsPrintTeamTotals(const QString& fileName, int kind, QString& printed);

// Fills the work tables of the current meeting with the totals per group and the sums per team and split.
// False when the team score basis is not defined, fewer than two performances are placed, or the run
// failed (reported).
bool ZEvtpntsCalculate(const TEvtpntsSplits& splits);
// The split names of the set flags in the fixed order.
QStringList ZEvtpntsSplitList(const TEvtpntsSplits& splits);
// "Team Totals " with ": ordered by " and each display name followed by ","; 2299 for an unknown name.
QString ZEvtpntsTitle(const QStringList& list);
// The select that reads the sums of a competition (0 all) for printing; a place limit of 0 takes all.
QString ZEvtpntsSumSelect(const QStringList& list, int competition, int placeLimit);
// The masters condition on the item code's age digits: ">34" for choice 2, else "<35"; empty when the
// meeting has no masters items.
QString ZMastersItemFilter(const QString& prefix, int mastersChoice);

// Team totals by top athletes: every placed final performance scored, each team counting the compulsory
// best per group (or gender, or age with track and field minimums) and the best of the rest, with places,
// averages and the rules text, written per competition as CSV or HTML.
#pragma once

#include "teamtotals/CompLoop.h"

#include <QString>
#include <QStringList>
#include <vector>

// Selects and writes the top-athlete team totals of each chosen competition (kind 1 CSV, 2 HTML), texts in
// Afrikaans when afrikaans is set. printed receives the competitions handled, joined by ","; the result is
// the team-sums result of the last competition whose selection found performances.
bool ZTopscorPrintTeamTotals(const QString& fileName, bool afrikaans, int kind, QString& printed);

// TOP_ATH_MIN_PARTS filled up with ";0" to the save order of the basis (11 for 3, 2 otherwise); "" is "0".
QString ZTopAthPadMinParts(const QString& text, int basis);
// The group's 1-based place in the save order of basis 3 or 4, 0 when absent; another basis reports 437282.
int ZTopAthSaveOrder(int basis, const QString& group);
// The edit-order codes and names of basis 3 or 4; another basis reports 542100 and gives "A;B".
struct TTopAthGroupCodes {
    QString codes;
    QString names;
};
TTopAthGroupCodes ZTopAthGroupCodes(int basis, bool afrikaans);
// The item group of a performance under a score basis (3 to 6); empty for another basis.
QString ZTopAthItemGroup(int basis, const QString& itemCode, const QString& gender);

// The selection of one competition: scores, compulsory and rest (or the age basis with its swaps). log
// receives the rules text, preceded for the age basis by the adjustment log. False when no performance
// was found or the run failed (reported). The selection works before any transaction, with its windows and
// warnings; the work tables are then written in one unit of work.
bool ZTopscorRun(bool afrikaans, QStringList& log, const TTopAthDefsForComp& defs);
// Adds the rules-text lines of the compulsory groups of basis 3 or 4 (indented, a count of 0 left out)
// and an empty line; gives the sum of the counts.
int ZTopAthMinPartsLines(bool afrikaans, int indent, const TTopAthDefsForComp& defs, QStringList& list);
// Replaces the list's content with the rules text of the settings.
void ZTopscorRulesText(QStringList& list, bool afrikaans, const TTopAthDefsForComp& defs);

// One team's counted total.
struct TTopscorTeamSum {
    int teamNo = 0;
    QString teamName;
    QString teamAbrv;
    int score = 0;
    int used = 0;
};
// A team's line of the output: place, name, total, used and average.
struct TTopscorLine {
    int place = 0;
    QString teamName;
    int score = 0;
    int used = 0;
    int average = 0;
};
// Places (equal scores share, the next different score takes the place after all that share) and
// averages (score / used, halves to even; 0 when none used). 535686 when a score rises.
std::vector<TTopscorLine> ZTopscorPlacesAndAverages(const std::vector<TTopscorTeamSum>& sums);
// The distinct age classes of the meeting's selected events, as texts, and joined by ",".
QStringList ZTopscorAgesList();
QString ZTopscorAgesText();

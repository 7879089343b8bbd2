// What the three world-table families share: the senior implement texts, the codes known only in part, and
// the offer of a family's tables to the scoring core.
#pragma once

#include "score/ScoreDllFuncs.h"
#include "score/ScoreTableData.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>

// The implement or hurdle text of a senior item of the world tables ("0.838m", "7.260kg"); empty for every
// other code.
QString ZWorldTableItemSpec(const QString& item);
// The codes of the generated lists, in order.
QStringList ZWorldTableItems(std::initializer_list<std::span<const char* const>> lists);
// Offers a world family to the scoring core: the table values through tablePerf, the bounds and the tables
// themselves from the family's index, and the senior implement texts. Every code of a world family is a
// senior code of gender F or M, and the lookup is exact (length and case included), so any other gender,
// age class, sport class or trailing character finds nothing.
void ZRegisterWorldTableFamily(TScoreTableFamily family, const TScoreTableIndex& (*tables)(),
                               int (*tablePerf)(const QString& item, int index));

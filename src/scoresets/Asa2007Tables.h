// The data of score set 16, "ASA 2007": which item codes it holds, the four reference performances of
// an item code, and its implement text.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The performances that score 0 (a), 900 (b), 1000 (c) and 1400 (d) points.
struct TAsa2007RefPerfs {
    float a;
    float b;
    float c;
    float d;
};

// The reference performances of the item code, trimmed of blanks and control characters and compared
// whole and case-sensitively; nothing when the set has no reference values for it.
std::optional<TAsa2007RefPerfs> Asa2007RefPerfs(const QString& item);

// The implement text of the trimmed item code (possibly empty) in spec; true when the set's implement
// table holds the code, false with an empty text otherwise.
bool Asa2007ItemSpec(const QString& item, QString& spec);

// Every item code that the reference table covers, in row order; the codes whose values are known are
// those that Asa2007RefPerfs finds.
QStringList Asa2007CoveredItems();
// Every item code of the implement table: the covered codes and the turbo javelins of ages 12 to 19.
QStringList Asa2007ImplementItems();

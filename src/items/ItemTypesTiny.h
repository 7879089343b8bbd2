// Tiny item names without blanks for labels and suggested file names ("110mH", "12.2 110mH M19").
#pragma once

#include <QString>

// The name codes of a group and a ";"-list of their tiny names; error 563465 and empty lists for other groups.
void _ItemSubTypesTiny(const QString& group, bool afrikaans, QString& nameCodes, QString& tinyNames);
// The tiny name with " (class)", every blank removed; "??" + code when the name has no tiny form.
QString ZItemTinyName(const QString& code, bool afrikaans);
// Characters 11-13 (gender and age).
QString ZItemGenderAgePart(const QString& code);
// The tiny name (a relay's "," become "-"), a blank and the gender and age ("110mH M19").
QString ZItemTinyNameGenderAge(const QString& code, bool afrikaans);
// "12.2", or "12" for heat 0.
QString ZSeqHeatText(int sequence, int heat);
// ZSeqHeatText, a blank, the English tiny name with gender and age, then the suffix.
QString ZSeqHeatItemText(int sequence, int heat, const QString& code, const QString& suffix);

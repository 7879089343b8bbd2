// Derived items: codes without a table of their own, scored as a reference item by a fixed ratio or factor.
#pragma once

#include <QString>

// Ratio items of set 34: the relays and triple jump carried by the ratio of two reference performances.

// True when the first 13 characters are one of the eight ratio items (any letter case).
bool IsNewScoresItem(const QString& item);
// The reference item's APE 2020 conversion with the performance carried over as performance * b / a
// (direction true: points of value; false: a * performance / b of the points value).
float NewScoresScale(const QString& referenceItem, int a, int b, bool direction, float value);
// The ratio item's conversion (whole text, exact); another item reports 457610 and gives -1.
float NewScoresScore(const QString& item, bool direction, float value);

// Cricket ball and turbo javelin of set 34: scored by the dispatcher as the javelin at age 12 of the
// same gender at performance / factor.

// True when the first 13 characters are one of the ten cricket-ball and turbo-javelin items (any case).
bool IsCricbTurbjItem(const QString& item);
// "THRJavelin" + the item's gender letter + "12"; a name other than CricBal or TrbJavl reports 873446 first.
void CricbTurbjReferenceItem(const QString& item, QString& referenceItem);
// The reference item, the factor and the implement text of the item (whole text, exact); false after
// error 387010 for another item (the factor untouched, the reference item still set).
bool CricbTurbjShape(const QString& item, QString& referenceItem, float& factor, QString& spec);
// What the dispatcher asks before scoring: false without a message when the name is not CricBal or
// TrbJavl; otherwise IsCricbTurbjItem, with the reference item and the factor filled when it holds.
bool CricbTurbjFactor(const QString& item, QString& referenceItem, float& factor);
// The implement text of the item; empty after error 321977 when the item has no shape.
void CricbTurbjItemSpec(const QString& item, QString& spec);

// Derived items of the EDRO 2007 sets 15 and 39 (switched off) and of set 40 "XSA 2024" (switched on).

bool Edro2007EllisEnabled();
bool Xsa2024Enabled();
// The reference item, the factor and the implement text of a derived item (whole text, exact); false
// with an empty reference item and a factor of 0 for another item; false (factor untouched) while the
// module's switch is off.
bool Edro2007EllisShape(const QString& item, QString& referenceItem, float& factor, QString& spec);
bool Xsa2024Shape(const QString& item, QString& referenceItem, float& factor, QString& spec);
// The shape routine's result.
bool Edro2007EllisIsDefined(const QString& item);
bool Xsa2024IsDefined(const QString& item);
// The points of the reference item at performance * factor (standards formula for EDRO 2007,
// APE 2024 tables for XSA 2024); 0 after error 443744 for an item that is not derived.
double Edro2007EllisScore(const QString& item, float performance);
double Xsa2024Score(const QString& item, float performance);
// The implement text of a derived item; empty after error 266146 when the item has no shape.
void Edro2007EllisItemSpec(const QString& item, QString& spec);
void Xsa2024ItemSpec(const QString& item, QString& spec);

// The implement weights of the para-athletics score sets 17, 20, 24, 28 and 33: the weight of a throw
// by gender, age class and sport class as a display text, each edition reading the item code its own way.
#pragma once

#include <QString>

// Set 17: event and gender from characters 1-11, age class 12-13, sport class exactly 15-17.
void Dsb2008ItemSpec(const QString& item, QString& spec);
// Set 28: read as set 17, over the 2015 weights.
void Dsb2015ItemSpec(const QString& item, QString& spec);
// Set 20: the item-code routines' group, name, gender, age class and sport class; a throw of a gender
// other than "F" and "M" reports error 92729.
void Plimo2010ItemSpec(const QString& item, QString& spec);
// Set 24: the 2015 weights with two-decimal kilograms, for throws only; true when a weight was found.
bool Plimo2012ItemSpec(const QString& item, QString& spec);
// Set 33: event from characters 1-10, gender and age class 11-13, the sport class of the item-code
// routines; true when a weight was found.
bool Plimo2019ItemSpec(const QString& item, QString& spec);

// Offers the implement texts of sets 17 and 28 to the scoring core (their only operation).
void ZRegisterDsbItemSpecs();


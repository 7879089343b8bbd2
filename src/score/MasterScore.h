// Masters scoring: which items and athletes it applies to, the senior base item and the age-graded
// performance from the masters age factors.
#pragma once

#include <QString>

// Men's items of age class 35 and over, other genders' of 30 and over; a non-integer class: 530088, false.
bool ZIsMastersItem(const QString& item);
// The age class is above 25; a non-integer class reports 530099 first.
bool ZItemAgeAboveSenior(const QString& item);
// The senior item (age class "25") that a masters item is scored as; short hurdles become the senior
// 110 m (men) or 100 m (women) hurdles.
QString ZMastersBaseItem(const QString& item);
// The age-graded text of a masters performance in the item as run; false with an empty text when no
// factor applies (and with the text unchanged, after 556683, for an athlete under 35).
bool ZMastersConvertPerfText(const QString& item, const QString& performance, int age, QString& converted);
// performance x factor (+ 0.01 for track items) cut to hundredths; false with 0 when there is no factor.
bool ZMastersAgeGradedPerf(const QString& item, int age, float performance, float& graded);
// The five-year band of an age: 35, 40, ... 95, and 98 for 100 and over.
int ZMastersAgeGroup(int age);
// The factor of the item's gender and event (characters 1 to 10) at the band; false without one.
bool MastersAgeFactor(const QString& item, int band, float& factor);

// The score system of score set 26, "Tolbek 2013A": points from 10 to 1200 over the youth tables.
#pragma once

#include <QString>

// True when the item has a youth table.
bool Tolbek2013AItemIsDefined(const QString& item);
// direction true: the performance (metres or seconds) to points; false: points to the performance.
float Tolbek2013AScore(const QString& item, bool direction, float value);
float Tolbek2013ACalcScore(const QString& item, float performance);
float Tolbek2013ACalcPerf(const QString& item, float points);
// The table values at indexes 1, 60 and 120 in metres or seconds; false with 0, 0, 0 without a table.
bool Tolbek2013ABounds(const QString& item, float& low, float& middle, float& high);

// Offers the score set to the scoring core.
void ZRegisterTolbek2013A();

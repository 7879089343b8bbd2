// The standard performance of each item code (ages 06 to 25) and the implement texts of the same items.
#pragma once

#include <QString>

// The standard of the item (group, name, gender, age class 12-13); true when it is above 0.001.
// Gender "T" finds nothing silently, other unknown genders report error 5628. A non-numeric age
// class raises ZConvertError (frame/Zstring.h).
bool StdPerfOfItem(const QString& item, float& standard);

// The implement text of the item (weight, hurdle height, take-off board), empty when there is none.
// A gender other than "F"/"M" reports error 5390. A non-numeric age class raises ZConvertError.
void StdItemSpec(const QString& item, QString& spec);

// Age texts: an age class shown under one of the meeting's age types.
#pragma once

#include <QString>

// The age types of a meeting (AGE_DESC_TYPE).
inline constexpr int kAgeTypePlain = 0;
inline constexpr int kAgeTypeGroups = 1;
inline constexpr int kAgeTypeGroups2 = 2;
inline constexpr int kAgeTypeSchoolGrades = 3;

// The display text of an age class for a gender letter under an age type ("MixAge", "09",
// "U20", "Senior", "Masters 40", a school grade ...); error 245090 for an unknown age type.
QString ZAgeDescription(const QString& gender, const QString& age, int ageType, bool afrikaans);
// ZAgeDescription in Afrikaans.
QString ZAgeDescriptionAfr(const QString& gender, const QString& age, int ageType);

// Item codes: taking them apart and building them, the item vocabulary, distances, relays and wind rules.
#pragma once

#include <QString>

// Layout: group 1-3, name 4-10, gender 11, age 12-13, class and marks from 14 (1-based characters).

// Portion 1 group, 2 name, 3 age, 4 gender, 5 "F"/"T" (field or track), 6 class; other numbers: error 9260, "".
QString ZItemPortion(const QString& code, int portion);
QString ZItemGroup(const QString& code);
QString ZItemName(const QString& code);
// The para-athletics class from character 14 without "X", "W" and "Z"; error 440202 unless it starts F, T or P.
QString ZItemClass(const QString& code);
// Character 11; a code of 10 characters or fewer first reports error 483451.
QString ZItemGender(const QString& code);
// Characters 12-13; a code of fewer than 13 characters first reports error 483452.
QString ZItemAge(const QString& code);
// The four portions in one call (each cleared first).
void ZItemSplit(const QString& code, QString& group, QString& name, QString& gender, QString& age);
// Gender, age, sort code and class for the calculated record columns; false (after its error) when one is missing.
bool ZItemSplitCalc(const QString& code, QString& gender, QString& age, QString& order, QString& itemClass);

// group + name + gender + age + class, without checks.
QString ZMakeItemCode(const QString& gender, const QString& age, const QString& group, const QString& name,
                      const QString& itemClass = QString());
// Characters 1-10, the given gender and age, then the code from character 14.
QString ZItemWithGenderAge(const QString& code, const QString& gender, const QString& age);
// Characters 1-11, the age as a two-digit integer ("9" -> "09"), then the code from character 14.
QString ZItemWithAge(const QString& code, const QString& age);

// "F" for groups JMP, THR and NTH, else "T".
QString ZItemFieldOrTrack(const QString& code);
bool ZItemIsField(const QString& code);
bool ZItemIsTrack(const QString& code);
bool ZItemIsJump(const QString& code);
bool ZItemIsThrow(const QString& code);
bool ZItemIsNAthlon(const QString& code);
// False when flag is false, else true when the group is not "NTH".
bool ZItemIsNotNAthlon(bool flag, const QString& code);
// High jump or pole vault.
bool ZItemIsVerticalJump(const QString& code);
bool ZItemIsPoleVault(const QString& code);
// The group is a relay group (ZIsRelayGroup).
bool ZItemIsRelay(const QString& code);
// "REL"/"SRL" (Marblets: F_R, R_R, K_R, U_R, M_R, RLD); a group not 3 long reports error 17720 first.
bool ZIsRelayGroup(const QString& group);
// Group "RLD", at least 10 characters and "X" at character 7.
bool ZItemIsLadderRelay(const QString& code);
// The name (any group) is one of the eight medley relay codes.
bool ZItemIsMedleyRelay(const QString& code);
// More than 13 characters and "X" / "W" at character 14.
bool ZItemIsDisabled(const QString& code);
bool ZItemHasW(const QString& code);
// Age "99", or an age text ordinally greater than "35"; a non-integer age reports error 8827 first.
bool ZItemIsOlderAge(const QString& code);
// ZItemDistance below 500.
bool ZItemIsShortTrack(const QString& code);

// Distance in metres of a track item (relays: the whole race); 0 with an error for field items and bad codes.
int ZItemDistance(const QString& code);
// Count and leg distance of a counted relay name ("4X100__", "M4X100"); false with both 0 when it does not split.
bool ZItemRelayLegs(const QString& name, int& legCount, int& legDistance);
// legCount * legDistance of ZItemRelayLegs (0 when it does not split).
int ZRelayLegsDistance(const QString& name);
// Leg list ("100,200,300,400") / total distance of a medley relay code; "" / 0 when not a medley relay.
QString ZMedleyRelayLegs(const QString& code);
int ZMedleyRelayDistance(const QString& code);
// Short leg text of a relay ("4x100", "100,200,300,400", "5x100"); error 20788 and "" for unknown names.
QString ZRelayShortName(const QString& code);
// "Junior" when the age class is below dividingAge, else "Senior"; dividingAge 0 reports error 3535 first.
QString ZItemJuniorSenior(const QString& code, int dividingAge);
// Lowest age class an item code may carry: 0 in the Velks program, else 2.
int ZVelksAgeTypeDefault();
// Two letters: group position and name position in the vocabulary ("B" for position 1); errors 7706/7707 give "A".
QString ZItemOrderCode(const QString& code);

// ";"-lists of the group codes and group names (English or Afrikaans) of the running program.
void ZItemGroups(bool afrikaans, QString& groupCodes, QString& groupNames);
// ";"-lists of the name codes and English display names of a group; errors 845209 / 563465 give empty lists.
void ZItemSubTypes(const QString& group, QString& nameCodes, QString& displayNames);
// English display name ("HighJump", "100m (T11)"); "?? " + code when nothing is known.
QString ZItemDisplayName(const QString& code);
// ZItemDisplayName with the Afrikaans words put in.
QString ZItemDisplayNameAfr(const QString& code);

// Ladder relay parts: characters 4-6 ("M05" -> "005") and 8-10; false after error 421056 unless all digits.
bool ZLadderRelayParts(const QString& code, QString& first, QString& second);
// first + "X" + second + "m Ladder Rel", without leading zeros.
QString ZLadderRelayName(const QString& code);

// "Biathlon" ... "Decathlon" / "Tweekamp" ... "Tienkamp"; 0 gives ""; other counts n + "-athlon" / "-kamp".
QString ZNAthlonName(int count);
QString ZNAthlonNameAfr(int count);
// " Results" for group "NTH"; else " " + ZNAthlonName(count), "" for count 0.
QString ZNAthlonSuffix(const QString& group, int count);
// " Resultate" for group "NTH"; else " " + ZNAthlonNameAfr(count) (a single blank for count 0).
QString ZNAthlonSuffixAfr(const QString& group, int count);
QString ZItemNameWithNAthlon(const QString& code, int count);
QString ZItemNameWithNAthlonAfr(const QString& code, int count);
// "M" Male, "F" Female, "T" 2Gender, else "Invalid".
QString ZGenderName(const QString& gender);

// 2: long or triple jump; 1: track item (not NTH) of distance 1..200; 0 otherwise.
int ZItemWindKind(const QString& code);
bool ZItemHasWind(const QString& code);
bool ZItemHasTrackWind(const QString& code);
bool ZItemHasJumpWind(const QString& code);
// A wind text in the form "#0.0" or "+#0.0"; warnings when showMessages (a non-number always warns).
bool ZWindIsValid(const QString& wind, bool showMessages);
bool ZWindIsValidQuiet(const QString& wind);

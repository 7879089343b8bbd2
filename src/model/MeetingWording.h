// Wording of the current meeting: gender, age, item, athlete, place-points, report-header and day texts.
#pragma once

#include <QString>
#include <QStringList>

class QGroupBox;
class QImage;
class TZQuery;

// Gender codes "M;F;T" and their words for an age class ("Male", "Boys", "Men" ...).
void ZGenderWords(const QString& age, QString& codes, QString& words);
// Gender codes "M;F" and their Afrikaans words.
void ZGenderWordsAfr(const QString& age, QString& codes, QString& words);
// The word of one gender letter for an age class; in Afrikaans "T" gives an empty text.
QString ZGenderWord(const QString& gender, const QString& age);
QString ZGenderWordAfr(const QString& gender, const QString& age);
// The gender word, a blank and the age text under the meeting's age type ("Women U20").
QString ZGenderAgeWords(const QString& gender, const QString& age);
QString ZGenderAgeWordsAfr(const QString& gender, const QString& age);
// Gender and age words and the display name of an item code; error 61636 when gender or age is empty.
QString ZItemGenderAgeText(const QString& itemCode);
QString ZItemGenderAgeTextAfr(const QString& itemCode);
// Gender and age words, the combined-event suffix and the display name.
QString ZItemFullText(const QString& itemCode, int nAthlonCount);
QString ZItemFullTextAfr(const QString& itemCode, int nAthlonCount);

// "Surname, First (number) (ID number) (birth date)" of an athlete row, with what the meeting shows.
QString ZAthleteText(const TZQuery& row);
// ZAthleteText of the athlete with that number; empty without the translation module or a row.
QString ZAthleteTextByNo(int athleteNo);

// The heading, places and relays texts of the meeting's place points (or of its table scores).
void ZPlacePointsText(QString& heading, QString& places, QString& relays);

// The header of printed reports: the memo text "Meeting :" and the two-line title, and the logos.
void ZReportHeaderLabels(QString& memoText, bool afrikaans, int& bandHeight, QImage& meetingImage,
                         QImage& companyImage);

// The items of the day choice: "All", then each day from the first to the last of the meeting.
QStringList ZDayItems();
// Fills the group with one radio button per day item, all in one row; the first is checked.
void ZDayRadioGroup(QGroupBox* group);

// Records, wind-assisted marks and fail standards of a performance, the records text of an event,
// medals and the place points of a participation.
#pragma once

#include <QString>
#include <QStringList>

// ABRV of the record set; an unknown set gives 7629 and an empty text.
QString ZRecordSetAbrv(int recordSet);
// The main holder's RECORD of the set for the item; empty when the set holds none.
QString ZMainRecord(int recordSet, const QString& itemCode);

// Compares a performance with a record: 2 better (a new record), 1 equal, 0 neither, -1 it would be
// 1 or 2 but the wind was too strong. Equal hundredths count as equal ("10.5" equals "10.50").
int ZRecordCompare(const QString& performance, const QString& wind, const QString& record, const QString& itemCode);
// The same against the set's main record for the item (an item code marked "Z" at 14 uses its first 13).
int ZRecordCompareSet(const QString& performance, const QString& wind, const QString& itemCode, int recordSet);
// True when the item is measured with wind and the wind is above 2.0 (2.0 itself is legal).
// A wind text that is not a number raises ZConvertError, as do the comparisons that look at it.
bool ZWindAssisted(const QString& itemCode, const QString& wind);
// "wind", "", "=" + abbreviation or the abbreviation, for the set's record.
QString ZRecordTextOfSet(const QString& performance, const QString& wind, const QString& itemCode, int recordSet);

// The records the performance sets or equals ("SA,=LR"), "Wind" when it would but for the wind, or the
// fail standards it fails.
QString ZRecordTest(const QString& performance, const QString& wind, const QString& itemCode, int athleteNo);
// True when the performance fails one of the meeting's fail standards; failed gets their abbreviations.
bool ZFailsStandard(const QString& performance, const QString& itemCode, QString& failed);
bool ZFailsStandard(const QString& performance, const QString& itemCode);

// The records of the event's item in every meeting set (and its category's set), one per line or
// separated by " / "; with mainOnly only abbreviation and record.
QString ZRecordsOfEventText(int eventNo, bool mainOnly, bool onePerLine);

// "Gold", "Silver", "Bronze" or empty. place is MEDAL_WITH_XCLD when the meeting excludes teams from
// medals, else PLACE. A disqualifying status (Disq, DNR, DNS, DNF, DNSA), passed as status or standing
// as the performance text, gets no medal.
QString ZMedalOf(bool heat, const QString& performance, int place, const QString& itemCode, int athleteNo,
                 int nAthlon, int elecHand, int eventNo, int status = 0);
// The TEAMNOs of the meeting's teams excluded from medals joined by "." ("12.15.20"); empty when none.
QString ZMedalsExcludedTeams();

// Create and free the place-point query around a pass over a results query (4241 / 4242 when doubled).
void ZPointsCreate();
void ZPointsFree();
bool ZPointsExists();
// The place points of a participation, rounded to four decimals; a status of 1 or more (disqualified)
// gives minus DISQ_DEDUCT_POINTS or 0.
double ZPlacePointsOf(int competition, int place, int shareCount, const QString& itemCode,
                      const QString& excludeFlag, const QString& performance, int status);

// True when the meeting's place-point table is sound, or the user chose to go on.
bool ZCheckPlacePoints(bool showErrors, int competition, bool warningOnly);
// The error lines of that check (no box).
QStringList ZPlacePointErrors(int competition);

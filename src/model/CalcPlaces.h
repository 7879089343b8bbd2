// Places of a heat or final: race places, final places per competition group, medals with excluded
// teams, the released check and the filling of a final that was not run.
#pragma once

#include <QString>

// Recalculates the places of one race (a PROGRAM row) after its results were written. Everything it
// changes is written in one modify transaction, rolled back when a statement fails; problems are
// reported through the error report and message boxes.
void ZCalcPlacesForProgram(int programNo);
// What the calculation of a program row asks before a unit of work that holds it starts (a unit asks
// nothing): for the results item of a combined event whose members are not complete, whether to calculate
// anyway. False when the operator said no; the places are then left as they are.
bool ZCalcPlacesConfirm(int programNo);
// The same calculation as part of the caller's unit of work (db::inOneTransaction), so that it commits or
// rolls back with the caller's other changes, such as the results it places; ZCalcPlacesConfirm comes
// first, before the unit starts. Its warnings (a round whose results were released) are shown once the
// unit has ended.
void ZCalcPlacesForProgramInUnit(int programNo);

// True when changes to the event's round must be refused because the results (results = true) or the
// draw of one or more of its heats were released; the refusal has been shown already.
bool ZReleasedCheck(int eventNo, const QString& round, bool results);

// The race places of one program row, or of a whole combined group when combinedNo is 1 or more.
void ZCalcEventPlaces(int programNo, int combinedNo);

// The final places of one program row (number = program number) or of a combined group (number =
// combined number), with the medals when the meeting excludes teams from them. False when a race
// place lies outside the band of its final place or nothing could be written.
bool ZCalcFinalPlaces(int number, bool combined);

// The medal ranks of a final (or combined group) with the teams excluded from medals passed over.
void ZCalcMedalsWithXcld(int programNo, int combinedNo, bool combined);

// Standard SQL pieces of the meeting model.
#pragma once

#include <QString>

// The select of the program rows (track heats and finals, combined events included) of the current meeting's
// selected events, ordered by "p.SEQ,p.ROUND,p.HEATNO" or by "e.C_EDROORDER"; lines end in carriage returns.
QString ZStdProgramSql(bool orderBySequence);

// Reads of the team totals on the read transaction, shared by both kinds of totals.
#pragma once

#include "db/fb/Fb.h"

#include <QString>
#include <optional>

namespace teamtotals {

// The rows of a select on the read transaction; a failure is reported (ZError 674420 with the
// engine's text) and gives nothing.
std::optional<fb::Query> readRows(const QString& sql, const fb::Params& params = {});

// The condition that keeps a work table to the current meeting's teams (binds :MEETINGNO).
QString meetingTeamsFilter(const QString& prefix = {});

// Locks the current meeting's row for the unit of work, so that a second run on the same meeting
// cannot interleave with this one; inside a unit (a conflict is reported and aborts the unit).
void lockMeeting();

}  // namespace teamtotals

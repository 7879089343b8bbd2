// The meeting age table: the age classes of the current meeting's selected events, per gender.
#pragma once

#include <QString>
#include <memory>

// The age classes of the selected events of one meeting; the lists are ";"-lists of two-digit ages.
class TMeetingAges {
public:
    QString femaleAges;  // ages of events for women, ascending
    QString maleAges;    // ages of events for men, then of events for both genders not listed yet
    QString femaleMax;   // the largest female age class, two digits; empty without any
    QString maleMax;     // the largest male age class, likewise
};

// The process-wide table while it exists, else nullptr: as the last load left it, whole (a load puts a new
// table in its place), so that it may be read on any thread while another loads it.
std::shared_ptr<const TMeetingAges> oMeetingAges();
// Creates the table; error 3749 when it exists already.
void ZMeetingAgesCreate();
// Frees the table; error 1253 when there is none.
void ZMeetingAgesFree();
// Fills the table from the selected events of the meeting (error 8617 for a gender other than F, M, T).
void ZMeetingAgesLoad(int meetingNo);
// The largest element of a ";"-list of integers as two digits (at least "00"); empty for an empty list.
QString ZMeetingAgeMax(const QString& ages);

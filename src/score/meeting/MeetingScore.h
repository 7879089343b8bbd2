// The points of a performance in the current meeting and the scoring core's registration with the model.
#pragma once

#include <QString>

// True when the athlete's performance is scored as masters: age 26 or more and either the item's age
// class is above senior or the meeting scores every older athlete as masters.
bool ZUseMastersScoring(const QString& item, int age);
// Points of an athlete's performance under the meeting's score set (masters converted); when capped,
// limited to 0..1200 except under set 5. nAthlon is the event's combined-event count (0 ordinary).
int ZMeetingScore(const QString& item, const QString& performance, int athleteNo, int nAthlon, int elecHand,
                  bool capped);
int ZMeetingScoreCapped(const QString& item, const QString& performance, int athleteNo, int nAthlon, int elecHand);
// Whether the meeting's score set for the item (individual or combined-event member) scores it.
bool ZMeetingItemIsDefined(const QString& item, int nAthlon);
// True when the meeting does not score the item: it scores no items, and the item is no member event.
bool ZMeetingScoreSkipped(int nAthlon, const QString& item);
// The flag when it is not 0, else the meeting's ELECHAND (2 hand timing, any other value electronic).
int ZMeetingElecHand(int elecHand);

// Registers the scoring core with the meeting model: the score-set names and choices, and the meeting
// score and is-defined test of the translation module. Called once at start-up (and in tests).
void ZRegisterScoring();

// The rows of the start sheets: the event query, the participants of each event row and their
// calculated texts, read once per run and handed to the report as plain values.
#pragma once

#include "db/fb/Fb.h"

#include <QString>
#include <optional>
#include <vector>

// The switches of one start-sheet run.
struct TSheetStartSwitches {
    bool noRecords = false;      // no records memo, compact event band
    bool continuous = false;     // three events to a page
    bool allStarters = false;    // starters without a lane too
    bool seqHeatTitles = false;  // event titles as seq.heat and item
    // Extra conditions of the event query, each empty or starting with " and ".
    QString singleFilter;
    QString combinedFilter;
    QString bothFilter;
};

// One starter of an event row.
struct TSheetStartStarter {
    int lane = 0;
    QString number;
    QString athlete;  // SURNAME, two blanks, FIRSTNAME (at most 40 characters)
    QString teamName;
    QString teamAbrv;
    QString disabilityClasses;
    QString age;
};

// One heat or final (or one start of a combined event) with its calculated texts and its starters.
struct TSheetStartEvent {
    int eventNo = 0;
    QString round;
    int heatNo = 0;
    int nAthlon = 0;
    QString itemCode;
    QString theTime;  // "hh:mm", empty without a time
    int daySeq = 0;
    int seq = 0;
    QString pit;
    int combinedNo = 0;

    QString event;      // at most 50 characters
    QString tPit;       // "Pit:" and the pit, at most 15 characters
    QString implement;
    QString records;    // the records memo; empty hides the "Record" label
    bool showAge = false;
    bool showDisability = false;
    bool forceNewPage = true;
    std::vector<TSheetStartStarter> starters;

    bool isCombined() const { return combinedNo > 0; }
};

// The condition that keeps track events only (item groups other than "JMP", "THR" and "NTH"), for
// the event query's bothFilter; it reads the item code, so no mark has to be written first.
QString ZQRSheetStartTrackFilter();

// The event query: single events (one row per heat and per final that is run) and combined events
// (one row per start time, day and SEQ), ordered by DAY_SEQ, SEQ, THETIME, ROUND, HEATNO. The
// meeting number is the bound parameter MEETINGNO.
QString ZQRSheetStartEventsSql(const TSheetStartSwitches& switches);

// The participants query of an event row, with its bound parameters; a combined event lists each of
// its athletes once.
QString ZQRSheetStartPartSql(const TSheetStartEvent& row, bool allStarters, fb::Params& params);

// Whether the event row at this 0-based position starts a new page: every row, or in continuous
// mode every third row.
bool ZQRSheetStartBreaksBefore(int position, bool continuous);

// The event rows of the current meeting with their texts and starters; nullopt after the query's
// failure was reported (error 207896 among the messages).
std::optional<std::vector<TSheetStartEvent>> ZQRSheetStartRead(const TSheetStartSwitches& switches);

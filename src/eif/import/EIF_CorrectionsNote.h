// The note of a link that takes or drops the operator's corrections of a copy of a result file, or leaves some
// behind where the copy's lines changed: one text for every link (the store's, by hand, Select, the duplicates and
// the joins dialogs), naming the copies and the heat as the import screen lists them and each runner as the copy
// notes do.
#pragma once

#include "eif/import/EIF_Keys.h"

#include <QString>

namespace eif {

// What a link did to the operator's corrections of a copy.
struct CorrectionsFollowed {
    QString copy;          // the copy as the import screen lists it: "6.1 1500m M19 (2).txt"
    bool newCopy = false;  // stored just now by the monitor, which took them with the store
    int programNo = 0;     // the row it is linked to
    // Its own corrections that it dropped, and why: made for another row (madeFor; 0 where not known), or for this
    // row before a newer copy of it, whose corrections it took (or, taking none, whose count now: newerCounts).
    CarriedCorrections dropped;
    bool droppedByAthletes = false;  // the keys dropped are athletes, else lanes
    int madeFor = 0;
    bool ownRow = false;
    bool newerCounts = false;
    // The row's source of corrections (as listed; empty for none), what the copy took of it and where it differs.
    QString source;
    CarriedCorrections taken;
    bool takenByAthletes = false;
};

// The note: "The new copy "4-1-1 (3).lif" on 4 800m M19 (10:30) took your corrections from "4-1-1 (2).lif":
// number 107 kept your DNF." and what it dropped or left behind; empty where nothing was taken, dropped or left
// behind. The athletes of keys are read through the select.
QString correctionsNote(const CorrectionsFollowed& followed, const Select& select);

}  // namespace eif

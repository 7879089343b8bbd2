// Where a new copy of a result file goes over the copies of its file stored before it, read as committed, and the
// note that tells the operator why where it waits or goes elsewhere than its name says: what it was weighed against,
// or what the operator set aside that it is or brings back (the file, or a line of it).
#pragma once

#include "eif/import/EIF_CopyChoice.h"
#include "eif/import/EIF_Store.h"

#include <QString>
#include <optional>
#include <vector>

namespace eif {

// A new copy as its choice sees it: its file's name, size and info, and its lines as the file gives them.
struct NewCopy {
    int raceNo = 0;  // its race number (taken, or stored)
    QString fileName;
    qint64 fileSize = 0;
    QString fileInfo;
    std::vector<KeyedLine> lines;
    int before = 0;  // only copies stored before this race count (0: all)
    int copyNo = 0;  // the number its re-posted copy is given (C_OVERWRITTEN): the list names it so
};

// Where a new copy goes: the row it is linked to (0: none), or the race joined over several rows whose joins it
// takes; whether it followed a copy linked by hand (it is marked as linked by hand then); and the note that says
// where it went and why, where it waits or goes elsewhere than its name says.
struct CopyTarget {
    NameLink name;
    CopyChoice choice;
    int programNo = 0;
    int joinedRace = 0;        // the joined race it is that race again of
    std::vector<int> joins;    // and its rows
    bool followed = false;
    QString note;
    bool waits() const { return choice.kind == CopyChoice::Kind::Waits; }
};
CopyTarget copyTarget(StoreReads& reads, const NameLink& name, const NewCopy& copy);

// The target of a stored race as its store chooses it over the copies of its file stored before it; the digests of
// stored copies kept by the monitor, where it has them.
CopyTarget storedCopyTarget(int raceNo, CopyDigests* digests = nullptr);

// A row as the import screen lists it and the notes name it, with its time: "6.1 1500m M19 (12:00)"; empty for none.
QString rowText(int programNo);

// The link of a race to the program row (0: none), unless another file has joined the row.
NameLink linkOfProgram(int raceNo, int programNo);

// The note of a copy that followed a joined race, on the places whose athletes were not carried over.
QString uncarriedPlacesNote(const std::vector<int>& places);

}  // namespace eif

namespace eif::unit {

// Inside a unit: the copy the heat the race lies on holds now (CopyHeat::held; 0 for none), as the unit sees it;
// none for a race on no heat's row (left for the operator, or part of a joined race).
std::optional<int> heatHoldsNow(int raceNo);

}  // namespace eif::unit

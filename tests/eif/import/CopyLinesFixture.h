// The lines of a result file's copy as the copy tests write them.
#pragma once

#include "eif/import/EIF_Keys.h"

namespace test {

// A line as the file gives it: its place (0: none), the competitor number ("" in modes without numbers), the start
// position (0: none) and the performance, or the status of a line without a place.
inline eif::KeyedLine line(int place, const char* number, int lane, const char* performance, int status = 0)
{
    eif::KeyedLine keyed;
    keyed.place = place;
    keyed.performance = QString::fromLatin1(performance);
    keyed.status = status;
    keyed.facts = eif::LineFacts{};
    keyed.facts->file.number = eif::numberText(QString::fromLatin1(number));
    keyed.facts->file.lane = lane;
    keyed.facts->file.status = status;
    return keyed;
}

}  // namespace test

// The stored time of a loaded file (EIF_RACE.FILE_DATE_TIME) as the operator reads it: on this PC's clock.
#pragma once

#include <QDateTime>
#include <QString>

namespace eif {

// The moment a stored file time names. The stamp "yyyy/MM/dd HH:mm.ss" is written in UTC, so that every PC
// of a meeting gives one file the same stamp; races stored before that hold it in local time. The copy of
// the file tells them apart: it was written once the file was there, so the stamp names the later of its
// two readings that is not after the copy (a few minutes are allowed for clocks that differ). Without a
// copy the stamp is read as UTC, the form it is written in. A race stored since its stamp's form is kept
// with it (knownUtc) is read as UTC. Invalid when the stamp is no date and time.
QDateTime storedFileMoment(const QString& stamp, const QDateTime& copyWritten, bool knownUtc = false);

// The stored file time on this PC's clock, in the stamp's own form; the stamp as it is when it is no
// date and time.
QString storedFileTimeText(const QString& stamp, const QDateTime& copyWritten, bool knownUtc = false);

// When the copy of a loaded file (FILE_NAME and C_OVERWRITTEN) was written; invalid when there is none.
QDateTime loadedCopyWritten(const QString& fileName, int copyNo);

}  // namespace eif

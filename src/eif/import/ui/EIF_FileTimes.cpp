// Stored file times on this PC's clock, for stamps written in UTC and for those written in local time.
#include "eif/import/ui/EIF_FileTimes.h"

#include "eif/import/EIF_Globals.h"
#include "frame/Zstring.h"

#include <QFileInfo>
#include <QTimeZone>

namespace {

const QString kStampFormat = QStringLiteral("yyyy/MM/dd HH:mm.ss");
// How far the clock of the PC that wrote the file may be ahead of the one that made the copy.
constexpr qint64 kClocksApartMs = 5 * 60 * 1000;

}  // namespace

namespace eif {

QDateTime storedFileMoment(const QString& stamp, const QDateTime& copyWritten, bool knownUtc)
{
    const QString text = stamp.trimmed();
    const QDate date = QDate::fromString(text.left(10), str("yyyy/MM/dd"));
    const QTime time = QTime::fromString(text.mid(11), str("HH:mm.ss"));
    if (!date.isValid() || !time.isValid())
        return {};
    const QDateTime utc(date, time, QTimeZone::utc());
    const QDateTime local(date, time, Qt::LocalTime);
    if (knownUtc || !copyWritten.isValid() || !local.isValid() || utc == local)
        return utc;
    const QDateTime latestPossible = copyWritten.addMSecs(kClocksApartMs);
    const QDateTime& later = utc > local ? utc : local;
    const QDateTime& earlier = utc > local ? local : utc;
    return later <= latestPossible ? later : earlier;
}

QString storedFileTimeText(const QString& stamp, const QDateTime& copyWritten, bool knownUtc)
{
    const QDateTime moment = storedFileMoment(stamp, copyWritten, knownUtc);
    return moment.isValid() ? moment.toLocalTime().toString(kStampFormat) : stamp;
}

QDateTime loadedCopyWritten(const QString& fileName, int copyNo)
{
    const QString path = ZEifLoadedCopyPath(fileName, copyNo);
    if (path.isEmpty())
        return {};
    const QFileInfo copy(path);
    return copy.exists() ? copy.lastModified() : QDateTime();
}

}  // namespace eif

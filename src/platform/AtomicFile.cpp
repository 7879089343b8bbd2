// Atomic replacement of a whole file.
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString& error, NewFileAccess access)
{
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    // The mode is set before the first byte goes in, so the contents are never open to others, not even
    // in the temporary file. The flush is checked before the commit: a commit can rename a file whose last
    // buffered bytes never reached the disk.
    if (!file.open(QIODevice::WriteOnly)
        || (((isNew && access == NewFileAccess::OwnerOnly) || access == NewFileAccess::OwnerOnlyAlways)
            && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        || file.write(bytes) != bytes.size() || !file.flush()) {
        error = file.errorString();
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool renameWithoutReplacing(const QString& from, const QString& to, QString& error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Some file systems lack the no-replace rename; a hard link refuses an existing name just as well.
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return true;
        }
    }
    error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

}  // namespace platform

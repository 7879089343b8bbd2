// Atomic replacement of a whole file.
#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace platform {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString& error, NewFileAccess access)
{
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    // The mode is set before the first byte goes in, so the contents are never open to others, not even
    // in the temporary file. The flush is checked before the commit: a commit can rename a file whose last
    // buffered bytes never reached the disk.
    if (!file.open(QIODevice::WriteOnly)
        || (isNew && access == NewFileAccess::OwnerOnly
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

}  // namespace platform

// Whole files written beside their target and renamed over it, so a failure leaves the old file.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Who may read a file that a write makes new; a file that exists keeps its mode, except under
// OwnerOnlyAlways, which makes an existing file the owner's alone too.
enum class NewFileAccess { Default, OwnerOnly, OwnerOnlyAlways };

// Replaces the file with the bytes in one step. False, with the cause in error, when any write, the
// flush or the rename failed; the old file is then left as it was.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString& error,
                         NewFileAccess access = NewFileAccess::Default);

// Gives the file at from the name to in one step, never replacing a file that has that name. False, with
// the cause in error, when it could not; the file then keeps its old name.
bool renameWithoutReplacing(const QString& from, const QString& to, QString& error);

}  // namespace platform

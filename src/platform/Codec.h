// The single-byte code page of every exchanged text file.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The text in Windows-1252; characters the code page lacks become "?".
QByteArray toWin1252(const QString& text);

// Windows-1252 bytes as text.
QString fromWin1252(const QByteArray& bytes);

// The text as it reads after a trip through Windows-1252 (unknown characters become "?").
QString asWin1252(const QString& text);

}  // namespace platform

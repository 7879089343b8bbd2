// Windows-1252 through Qt's converters.
#include "platform/Codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

QByteArray toWin1252(const QString& text)
{
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    // The converter marks a character the code page lacks with the SUB control byte.
    if (!text.contains(QChar(0x1a)))
        bytes.replace('\x1a', '?');
    return bytes;
}

QString fromWin1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString asWin1252(const QString& text) { return fromWin1252(toWin1252(text)); }

}  // namespace platform

// The settings file: our own small INI codec. Keys match without case, values stay raw, and
// every write replaces the file whole under a lock, so a crash never leaves half a file.
#include "frame/ZIniFile.h"

#include "frame/ZAppGlobals.h"
#include "frame/ZGeneral.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "platform/AtomicFile.h"
#include "platform/Codec.h"
#include "platform/FileLock.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <mutex>
#include <optional>

namespace {

const QString kSection = QStringLiteral("AUTO_GENERATED");

// The lines of a settings file and where the section's keys lie in it.
class IniLines {
public:
    explicit IniLines(const QByteArray& bytes)
    {
        QString text = platform::fromWin1252(bytes);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (text.endsWith('\n'))
            text.chop(1);
        if (!text.isEmpty())
            m_lines = text.split('\n');
    }

    std::optional<QString> value(const QString& key) const
    {
        if (auto at = keyLine(key))
            return valueOf(m_lines[*at]);
        return std::nullopt;
    }

    void set(const QString& key, const QString& value)
    {
        if (auto at = keyLine(key)) {
            // The key keeps the spelling it has in the file.
            QString& old = m_lines[*at];
            old = old.left(old.indexOf('=') + 1) + value;
            return;
        }
        const QString line = key + QLatin1Char('=') + value;
        auto [start, end] = section();
        if (start < 0) {
            m_lines << (QLatin1Char('[') + kSection + QLatin1Char(']')) << line;
            return;
        }
        // After the section's last non-empty line, so blank separators stay where they were.
        int at = end;
        while (at > start + 1 && m_lines[at - 1].trimmed().isEmpty())
            --at;
        m_lines.insert(at, line);
    }

    void remove(const QString& key)
    {
        if (auto at = keyLine(key))
            m_lines.removeAt(*at);
    }

    // True when any line sets a key naming a password to a value.
    bool holdsPassword() const
    {
        for (const QString& line : m_lines) {
            const int eq = line.indexOf('=');
            if (eq > 0 && line.left(eq).contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive)
                && !line.mid(eq + 1).trimmed().isEmpty())
                return true;
        }
        return false;
    }

    // True when the file holds text but no section header at all, so nothing in it can be read.
    bool isGarbage() const
    {
        bool hasText = false;
        for (const QString& line : m_lines) {
            const QString t = line.trimmed();
            if (t.startsWith('[') && t.endsWith(']'))
                return false;
            hasText = hasText || !(t.isEmpty() || t.startsWith(';') || t.startsWith('#'));
        }
        return hasText;
    }

    QByteArray bytes() const
    {
        QString text;
        for (const QString& line : m_lines)
            text += line + QStringLiteral("\r\n");
        return platform::toWin1252(text);
    }

private:
    static bool isHeader(const QString& line) { return line.trimmed().startsWith('['); }

    static QString keyOf(const QString& line)
    {
        const int eq = line.indexOf('=');
        return eq < 0 ? QString() : line.left(eq).trimmed();
    }

    static QString valueOf(const QString& line) { return line.mid(line.indexOf('=') + 1); }

    // The header line of the section and the line after its last line; start -1 when absent.
    std::pair<int, int> section() const
    {
        for (int i = 0; i < m_lines.size(); ++i) {
            const QString t = m_lines[i].trimmed();
            if (t.startsWith('[') && t.endsWith(']') && t.mid(1, t.size() - 2).trimmed().compare(kSection, Qt::CaseInsensitive) == 0) {
                int end = i + 1;
                while (end < m_lines.size() && !isHeader(m_lines[end]))
                    ++end;
                return {i, end};
            }
        }
        return {-1, -1};
    }

    std::optional<int> keyLine(const QString& key) const
    {
        auto [start, end] = section();
        for (int i = start + 1; start >= 0 && i < end; ++i)
            if (keyOf(m_lines[i]).compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        return std::nullopt;
    }

    QStringList m_lines;
};

// Tells the user, once per file and run, that a settings file cannot be read, so that a setting that
// seems forgotten has a cause; every read would otherwise repeat it.
void reportGarbage(const QString& path, const IniLines& lines)
{
    static std::mutex guard;
    static QSet<QString> reported;
    if (!lines.isGarbage())
        return;
    {
        std::lock_guard<std::mutex> hold(guard);
        if (reported.contains(path))
            return;
        reported.insert(path);
    }
    ZWarning(QStringLiteral("The settings file holds no readable section, so its settings read as empty:") + CR
             + path);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

IniLines readLines(const QString& path)
{
    IniLines lines(readAll(path));
    reportGarbage(path, lines);
    return lines;
}

// The whole file; false when it exists but cannot be read (so it must not be rewritten from nothing).
bool readExisting(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

void warnNotWritten(const QString& path, const QString& why)
{
    ZWarning(QStringLiteral("Cannot write the settings file") + CR + path + CR + why);
}

// Reads the file, lets the change edit its lines and writes it back whole, under the lock.
template <typename Change>
bool rewrite(const QString& path, Change change)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        warnNotWritten(path, QStringLiteral("Its folder cannot be made."));
        return false;
    }
    platform::FileLock lock(path + QStringLiteral(".lock"));
    if (const auto locked = lock.lock(std::chrono::seconds(5)); locked != platform::FileLock::Result::Locked) {
        warnNotWritten(path, locked == platform::FileLock::Result::Busy
                                 ? QStringLiteral("Another program holds its lock.")
                                 : QStringLiteral("Its lock file cannot be made: ") + lock.errorString());
        return false;
    }
    QByteArray old;
    if (!readExisting(path, old)) {
        warnNotWritten(path, QStringLiteral("It cannot be read, so it is left as it is."));
        return false;
    }
    IniLines lines(old);
    reportGarbage(path, lines);
    change(lines);
    QString error;
    // The file may hold database passwords: a new file is the owner's alone, and so is an old one the
    // moment a password is in it, whatever mode it had.
    const auto access = lines.holdsPassword() ? platform::NewFileAccess::OwnerOnlyAlways : platform::NewFileAccess::OwnerOnly;
    if (!platform::writeFileAtomically(path, lines.bytes(), error, access)) {
        warnNotWritten(path, error);
        return false;
    }
    return true;
}

bool hasLineBreak(const QString& text) { return text.contains('\r') || text.contains('\n'); }

// The file is single-byte text: a character the code page lacks would come back as "?".
bool fitsCodePage(const QString& text) { return platform::asWin1252(text) == text; }

// True when the file can hold the setting; else the warning says why it is not saved.
bool canHold(const QString& key, const QString& value)
{
    if (hasLineBreak(key) || hasLineBreak(value)) {
        ZWarning(QStringLiteral("A setting cannot hold a line break; not saved:") + CR + key);
        return false;
    }
    if (!fitsCodePage(key) || !fitsCodePage(value)) {
        ZWarning(QStringLiteral("A setting can only hold characters of the Windows-1252 code page; not saved:") + CR
                 + key + CR + value);
        return false;
    }
    return true;
}

}  // namespace

QString ZWindowsDir()
{
    QString folder = platform::settingsFolder();
    folder.chop(1);
    return folder;
}

QString ZIniFileName(const QString& name) { return ZWindowsDir() + QLatin1Char('/') + name + QStringLiteral(".ini"); }

QString ZIniKey(int mode, const QString& key, const QString& value, const QString& fileName)
{
    const QString path = ZIniFileName(fileName);
    const bool exists = QFileInfo::exists(path);
    if (mode == iniExists && !exists)
        return QStringLiteral("FALSE");
    switch (mode) {
    case iniRead:
        return readLines(path).value(key).value_or(QString());
    case iniWrite:
        ZIniWriteKeys(fileName, {{key, value}});
        return {};
    case iniExists:
        return readLines(path).value(key) ? QStringLiteral("True") : QStringLiteral("False");
    case iniDelete:
        if (readLines(path).value(key))
            rewrite(path, [&](IniLines& lines) { lines.remove(key); });
        return readLines(path).value(key) ? QStringLiteral("False") : QStringLiteral("True");
    default:
        ZError(6568, QStringLiteral("Wrong mode"));
        return {};
    }
}

QString ZIniRead(const QString& fileName, const QString& key) { return ZIniKey(iniRead, key, {}, fileName); }

void ZIniWrite(const QString& fileName, const QString& key, const QString& value)
{
    ZIniKey(iniWrite, key, value, fileName);
}

void ZIniWriteKeys(const QString& fileName, const ZIniValues& values)
{
    for (const auto& [key, value] : values)
        if (!canHold(key, value))
            return;
    rewrite(ZIniFileName(fileName), [&](IniLines& lines) {
        for (const auto& [key, value] : values)
            lines.set(key, value);
    });
}

QString ZRegAppIniName(const QString& name)
{
    if (!ZIsEmpty(name))
        return name;
    if (const TAppGlobals* app = xAppGlobals(); app && !app->appCode.isEmpty())
        return app->appCode;
    ZError(33446, QStringLiteral("xAppGlobals is nil: you called ZRegReadApp() or something") + CR
                      + QStringLiteral("from outide the libary, or you should supply the ini-file name"));
    return QStringLiteral("Kovra_Dummy");
}

QString ZRegReadApp(const QString& key) { return ZIniKey(iniRead, key, {}, ZRegAppIniName()); }

void ZRegWriteApp(const QString& key, const QString& value) { ZIniKey(iniWrite, key, value, ZRegAppIniName()); }

int ZRegReadAppInt(const QString& key) { return ZStrToInt(ZRegReadApp(key)); }

void ZRegWriteAppInt(const QString& key, int value) { ZRegWriteApp(key, QString::number(value)); }

// Text files opened with their errors explained, and the section reader and writer.
#include "frame/ZSysFile.h"

#include "frame/ZGeneral.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "platform/Codec.h"
#include "frame/Zstring.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

// Opens, reads, writes and closes text files, and reads or replaces one bracketed section of such
// a file. ZOpenTextFile picks the device by mode and fills the ZTextFile, readLine and write then
// work on that device, and ZCloseTextFile settles whether the result stands. The first failure is
// kept in m_error, and the close does not replace the target while it is set. ZReadSection and
// ZWriteSection are built on these calls, the latter writing a second file and copying it over the
// target with ZCopyFile. When an open fails, windowsCode turns the state of the file system and
// errno into the number that ZWindowsErrorText explains.
QString folderOf(const QString& name) { return name.left(name.lastIndexOf(QLatin1Char('/')) + 1); }
QString namePartOf(const QString& name) { return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1); }

// The Windows error code that describes why a file could not be opened. The clear cases are
// read off the file system, since Qt may refuse (QSaveFile on a directory or a read-only file)
// without an errno; the rest follows the errno of the failed open.
int windowsCode(int err, const QString& name, bool reading)
{
    // The order matters: a missing folder gives 3 before the missing file in it can give 2. For a
    // name without a folder, absolutePath() is the current directory, so the folder test still
    // holds.
    const QFileInfo info(name);
    if (!QFileInfo(info.absolutePath()).isDir())
        return 3;
    if (info.isDir())
        return 5;
    if (reading && !info.exists())
        return 2;
    switch (err) {
    case EACCES:
    case EPERM: return 5;
    case EROFS: return 19;
    case ENOSPC:
    case EDQUOT: return 112;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL: return 161;
    case EEXIST: return 80;
    // The one real sharing failure here: a program that is running, or a busy device.
    case ETXTBSY:
    case EBUSY: return 32;
    case EMFILE:
    case ENFILE: return 4;
    // The folder was found above, so when reading this is the missing file (2); when writing, a
    // missing file is no cause, and the path is blamed instead (3).
    case ENOENT:
    case ENOTDIR: return reading ? 2 : 3;
    default: break;
    }
    if (!reading && info.exists() && !info.isWritable())
        return 5;
    if (!reading && !QFileInfo(info.absolutePath()).isWritable())
        return 5;
    return reading ? 30 : 29;
}

// Writes out the device's buffer; on failure the cause goes to error.
bool flushed(QFileDevice& device, QString& error)
{
    // Cleared first, because a successful call need not reset errno and an old value would be
    // shown as the cause of this flush.
    errno = 0;
    if (device.flush())
        return true;
    // A short write leaves Qt without a message of its own; the system's is the one to show.
    const int err = errno;
    error = err ? QString::fromLocal8Bit(std::strerror(err)) : device.errorString();
    return false;
}

}  // namespace

ZTextFile::ZTextFile() = default;
ZTextFile::~ZTextFile() = default;

bool ZTextFile::isOpen() const { return m_device && m_device->isOpen(); }
bool ZTextFile::isWriting() const { return isOpen() && m_writing; }

void ZTextFile::reset()
{
    m_device.reset();  // an uncommitted QSaveFile removes its temporary file here
    m_writing = false;
    m_atomic = false;
    m_error.clear();
}

QByteArray ZTextFile::encode(const QString& text) const
{
    return m_encoding == Encoding::Utf8 ? text.toUtf8() : platform::toWin1252(text);
}

void ZTextFile::write(const QString& text)
{
    if (!isWriting()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("File not open for output");
        return;
    }
    const QByteArray bytes = encode(text);
    // The count is in encoded bytes, not characters: "é" is one byte in Windows-1252 and two in
    // UTF-8. The device may only buffer them, so a full disk can first show in the flush at the
    // close.
    if (m_device->write(bytes) != bytes.size() && m_error.isEmpty())
        m_error = m_device->errorString();
}

void ZTextFile::writeLine(const QString& text) { write(text + QStringLiteral("\r\n")); }

bool ZTextFile::readLine(QString& line)
{
    line.clear();
    if (!isOpen() || m_writing) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("File not open for input");
        return false;
    }
    // The plain end of the file sets no error, which lets callers tell it from a broken read by
    // failed().
    if (m_device->atEnd())
        return false;
    QByteArray bytes = m_device->readLine();
    if (bytes.isEmpty() && m_device->error() != QFileDevice::NoError) {
        if (m_error.isEmpty())
            m_error = m_device->errorString();
        return false;
    }
    // LF goes first, then one CR: "abc" with CR LF or with LF alone gives "abc", and a line
    // holding only its line end gives an empty text with true.
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    line = m_encoding == Encoding::Utf8 ? QString::fromUtf8(bytes) : platform::fromWin1252(bytes);
    return true;
}

bool ZTextFile::atEnd() const { return !isOpen() || m_writing || m_device->atEnd(); }

QString ZWindowsErrorText(int code)
{
    QString text;
    switch (code) {
    case 1:
        text = QStringLiteral(
            "Invalid function.You may be trying to write to a CD-ROM directly,and you require special software to do it.");
        break;
    case 2: text = QStringLiteral("File not found"); break;
    case 3: text = QStringLiteral("Folder does not exist"); break;
    case 5: text = QStringLiteral("The target file is readonly"); break;
    case 19: text = QStringLiteral("The target is readonly"); break;
    case 21: text = QStringLiteral("Floppy is not ready"); break;
    case 31: text = QStringLiteral("The floppy is not formatted"); break;
    case 32: text = QStringLiteral("Sharing violation"); break;
    case 80: text = QStringLiteral("File exists"); break;
    case 112: text = QStringLiteral("The target is full"); break;
    case 161: text = QStringLiteral("The filename has invalid characters"); break;
    case 183: text = QStringLiteral("The file already exists"); break;
    default: break;
    }
    return QStringLiteral("Windows error ") + QString::number(code) + QStringLiteral(": ") + text;
}

bool ZOpenTextFile(ZTextFile& file, const QString& name, int mode)
{
    // A file still open in this object is dropped here without ZCloseTextFile; one opened anew
    // loses what was written to it.
    file.reset();
    file.m_name = name;
    // Set at each open, so setEncoding has effect only when called after it.
    file.m_encoding = ZTextFile::Encoding::Win1252;

    const QString folder = folderOf(name);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        ZError(198765, QStringLiteral("Create the directory for ") + namePartOf(name)
                           + QStringLiteral(" before trying to assign/create it") + CR + folder);

    std::unique_ptr<QFileDevice> device;
    QIODevice::OpenMode openMode;
    switch (mode) {
    case 0:
        // Written beside the target and renamed over it on close: the old file stays whole until then.
        device = std::make_unique<QSaveFile>(name);
        openMode = QIODevice::WriteOnly;
        break;
    case 1:
    case 3:
        device = std::make_unique<QFile>(name);
        openMode = QIODevice::ReadOnly;
        break;
    case 2:
        device = std::make_unique<QFile>(name);
        openMode = QIODevice::WriteOnly | QIODevice::Append;
        break;
    default:
        ZError(72341, QStringLiteral("ZSysFile: Brand new mode"));
        file.m_error = QStringLiteral("Invalid mode");
        return false;
    }

    // windowsCode judges by errno, so it must hold nothing older than this open, and it is copied
    // before other calls can change it.
    errno = 0;
    const bool opened = device->open(openMode);
    const int err = errno;
    if (opened) {
        file.m_device = std::move(device);
        // ZCloseTextFile commits by m_atomic and flushes by m_writing; appending sets only the
        // second, as it writes straight into the target.
        file.m_writing = mode == 0 || mode == 2;
        file.m_atomic = mode == 0;
        return true;
    }

    const QString noted = device->errorString();
    file.m_error = noted;
    const bool reading = mode == 1 || mode == 3;
    const int code = windowsCode(err, name, reading);
    if (code == 32)
        ZWarning(QStringLiteral("Windows error 32: The file is probably open in another program.") + CR + name + CR
                 + CR + ZWindowsErrorText(32) + CR + noted);
    else
        ZWarning(QStringLiteral("Windows error ") + QString::number(code) + QStringLiteral(" encountered while creating")
                 + CR + name + CR + CR + ZWindowsErrorText(code) + CR + noted + CR + CR
                 + QStringLiteral("It may be that the folder must still be created."));
    return false;
}

bool ZRewriteTextFile(ZTextFile& file, const QString& name) { return ZOpenTextFile(file, name, 0); }
bool ZResetTextFile(ZTextFile& file, const QString& name) { return ZOpenTextFile(file, name, 1); }
bool ZAppendTextFile(ZTextFile& file, const QString& name) { return ZOpenTextFile(file, name, 2); }

bool ZCloseTextFile(ZTextFile& file)
{
    if (!file.isOpen()) {
        if (file.m_error.isEmpty())
            file.m_error = QStringLiteral("File not open");
        return false;
    }
    bool ok = !file.failed();
    if (file.m_atomic) {
        auto* save = static_cast<QSaveFile*>(file.m_device.get());
        // QSaveFile's commit overlooks a short write while flushing its buffer, so flush first.
        if (ok && !flushed(*save, file.m_error))
            ok = false;
        if (!ok)
            save->cancelWriting();  // the target keeps its old content
        // commit() is called even after cancelWriting(), when it discards the temporary file and
        // returns false; testing ok keeps that from overwriting the first error. A QSaveFile may
        // not be ended with close().
        if (!save->commit() && ok) {
            ok = false;
            file.m_error = save->errorString();
        }
    } else {
        if (ok && file.m_writing && !flushed(*file.m_device, file.m_error))
            ok = false;
        file.m_device->close();
        if (file.m_device->error() != QFileDevice::NoError && ok) {
            ok = false;
            file.m_error = file.m_device->errorString();
        }
    }
    // reset() clears m_error, so the text is carried over it for the caller to read from
    // errorString() after the close.
    const QString error = file.m_error;
    file.reset();
    file.m_error = error;
    return ok;
}

bool ZReadFirstLine(const QString& fileName, QString& line)
{
    line.clear();
    if (!ZFileExists(fileName))
        return false;
    ZTextFile file;
    if (!ZResetTextFile(file, fileName))
        return false;
    // An empty file gives false here without an error, so the function still returns true, with an
    // empty line.
    file.readLine(line);
    const bool ok = !file.failed();
    ZCloseTextFile(file);
    if (!ok)
        line.clear();
    return ok;
}

bool ZIsHeader(const QString& header)
{
    if (ZIsEmpty(header)) {
        ZError(26212, QStringLiteral("The header cannot be empty"));
        return false;
    }
    if (!header.startsWith(QLatin1Char('['))) {
        ZError(78517, QStringLiteral("The header must include the square brackets") + CR + header);
        return false;
    }
    if (header.startsWith(QStringLiteral("[["))) {
        ZError(78517, QStringLiteral("The header has double brackets") + CR + header);
        return false;
    }
    return true;
}

void ZReadSection(const QString& fileName, const QString& header, QStringList& lines)
{
    // An invalid header returns before the list is cleared, so the caller's lines stay.
    if (!ZIsHeader(header))
        return;
    lines.clear();
    if (!ZFileExists(fileName))
        return;
    ZTextFile file;
    if (!ZResetTextFile(file, fileName))
        return;
    QString line;
    bool found = false;
    while (!found && file.readLine(line))
        found = line == header;
    // The section ends at the next line that begins with "[" or at the end of the file; that line
    // is read but not added.
    while (found && file.readLine(line) && !line.startsWith(QLatin1Char('[')))
        lines.append(line);
    ZCloseTextFile(file);
}

bool ZWriteSection(const QString& fileName, const QString& header, const QStringList& lines)
{
    if (!ZIsHeader(header))
        return false;
    const QString folder = folderOf(fileName);
    if (!folder.isEmpty())
        ZForceDirectories(folder);

    const QFileInfo info(fileName);
    const QString temp = folder + info.completeBaseName() + QStringLiteral(".~ca");
    ZTextFile out;
    if (!ZRewriteTextFile(out, temp))
        return false;

    ZTextFile in;
    const bool exists = ZFileExists(fileName);
    // Returning here leaves out unclosed, and its destructor discards the partial ".~ca" content.
    if (exists && !ZResetTextFile(in, fileName))
        return false;

    QString line;
    // With sections [A], [B], [C] and the header [B], this copies [A] and its lines; the new [B]
    // follows, the old lines of [B] are skipped, and [C] onwards is copied. Without a [B] it
    // copies everything, and the new section lands at the end.
    if (exists)
        while (in.readLine(line) && line != header)
            out.writeLine(line);
    out.writeLine(header);
    for (const QString& l : lines)
        out.writeLine(l);
    if (exists) {
        bool more = false;
        while (!more && in.readLine(line))
            more = line.startsWith(QLatin1Char('['));
        // line now holds the next section's header, already taken from the file, so it must be
        // written before the rest is copied.
        if (more) {
            out.writeLine(line);
            while (in.readLine(line))
                out.writeLine(line);
        }
        // A read that broke off would cut the sections after this one: keep the old file.
        if (in.failed()) {
            ZError(6367, in.errorString());
            return false;
        }
        ZCloseTextFile(in);
    }
    // The ".~ca" file must be closed first, as only then does it hold the new content that
    // ZCopyFile reads.
    if (!ZCloseTextFile(out)) {
        ZError(6367, out.errorString());
        return false;
    }
    try {
        ZCopyFile(temp, fileName);
    } catch (const ZFileError& e) {
        ZError(6367, e.message());
        return false;
    }
    return true;
}

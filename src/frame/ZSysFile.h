// Line-oriented text files with the operating system's error explained, and section files.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QFileDevice;

// A text file owned by the caller: opened by ZOpenTextFile (or its wrappers), closed by
// ZCloseTextFile. Text is Windows-1252 from each open unless then set to UTF-8; lines end in CR LF on write and
// may end in LF or CR LF on read. A file opened anew is written beside its target and only
// replaces it when ZCloseTextFile succeeds, so a failed write leaves the old file whole.
class ZTextFile {
public:
    enum class Encoding { Win1252, Utf8 };

    ZTextFile();
    ~ZTextFile();  // an unclosed file opened anew is discarded; the target stays as it was
    ZTextFile(const ZTextFile&) = delete;
    ZTextFile& operator=(const ZTextFile&) = delete;

    bool isOpen() const;
    bool isWriting() const;
    QString fileName() const { return m_name; }
    void setEncoding(Encoding encoding) { m_encoding = encoding; }
    Encoding encoding() const { return m_encoding; }

    // Writing: text without and with the line end. Ignored (and remembered as a failure)
    // when the file is not open for writing.
    void write(const QString& text);
    void writeLine(const QString& text = {});

    // Reading: the next line without its line end; false at the end or when not open for reading.
    bool readLine(QString& line);
    bool atEnd() const;

    // True once a write or read failed; errorString() says why.
    bool failed() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

private:
    friend bool ZOpenTextFile(ZTextFile& file, const QString& name, int mode);
    friend bool ZCloseTextFile(ZTextFile& file);

    void reset();
    QByteArray encode(const QString& text) const;

    QString m_name;
    std::unique_ptr<QFileDevice> m_device;
    bool m_writing = false;
    bool m_atomic = false;
    Encoding m_encoding = Encoding::Win1252;
    QString m_error;
};

// "Windows error " + code + ": " + the cause (empty for codes without a text).
QString ZWindowsErrorText(int code);

// Opens a text file: mode 0 anew for writing, 1 and 3 for reading, 2 for appending (created
// when missing). True on success; otherwise a warning explains the cause and the result is false.
bool ZOpenTextFile(ZTextFile& file, const QString& name, int mode);
bool ZRewriteTextFile(ZTextFile& file, const QString& name);
bool ZResetTextFile(ZTextFile& file, const QString& name);
bool ZAppendTextFile(ZTextFile& file, const QString& name);

// Writes out and closes the file; a file opened anew replaces its target only now. True when
// every write and the close succeeded; otherwise false with the cause in file.errorString(),
// and a file opened anew leaves its target as it was.
bool ZCloseTextFile(ZTextFile& file);

// The first line of an existing file that opens; otherwise false and an empty line.
bool ZReadFirstLine(const QString& fileName, QString& line);

// A section header is valid when not empty, beginning with "[" but not with "[[" (reported).
bool ZIsHeader(const QString& header);

// The lines of the section under the header (replaces the list); empty when file or section is missing.
void ZReadSection(const QString& fileName, const QString& header, QStringList& lines);

// Replaces (or appends) the section under the header, keeping the other sections in place.
// The new content is built in the ".~ca" file beside the target, which stays there, and then
// replaces the target in one step. True when the target was written.
bool ZWriteSection(const QString& fileName, const QString& header, const QStringList& lines);

// An X server without a screen on a free display of its own and, when asked, a window manager on it that does not
// composite; both end with the object, or with the test process.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace test {

class XDisplay {
public:
    explicit XDisplay(bool withWindowManager);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // True when the server runs (and the window manager was started, when asked for).
    bool started() const { return m_reason.isEmpty(); }
    // Why the display could not be had.
    const QString& reason() const { return m_reason; }
    // The display's name (":12").
    const QString& name() const { return m_name; }
    // Ends the window manager and the server now, as a display goes when a remote desktop drops.
    void stop();

    static constexpr int kWidth = 1366;
    static constexpr int kHeight = 768;

private:
    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_manager;
    QString m_name;
    QString m_reason;
};

// Starts a process that is killed when the test process ends, however it ends.
void startTiedToThisProcess(QProcess& process, const QString& program, const QStringList& arguments);

}  // namespace test

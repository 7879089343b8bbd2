// The application object, the display of range errors, and the check of the display.
#include "frame/ui/ZApplication.h"

#include "frame/Zpopup.h"
#include "platform/RangeError.h"
#include "platform/Termination.h"

#include <QByteArrayList>

#include <atomic>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// What Qt says while the application object is made is held back, so that a start that fails says only the
// program's own words; once the object is made it is passed on to the handler there was before.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
struct StartMessages {
    std::mutex mutex;
    QtMessageHandler before = nullptr;
    std::vector<HeldMessage> held;
};
StartMessages& startMessages()
{
    static StartMessages messages;
    return messages;
}

// The platform chosen by hand: the -platform argument, else QT_QPA_PLATFORM; empty when Qt picks its own.
QByteArray chosenPlatform(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QByteArray(argv[i + 1]);
    return qgetenv("QT_QPA_PLATFORM");
}

// Noted before Qt takes its own arguments out of the command line.
QByteArray& startPlatform()
{
    static QByteArray platform;
    return platform;
}

// Why the start failed, in one line, from what Qt said on the way: an X display it could not connect to is
// named as Qt tried it; otherwise the platform that could not be found, or the one that would not start.
QByteArray startFailure(const std::vector<HeldMessage>& held)
{
    static const QString noConnection = QStringLiteral("could not connect to display");
    static const QString notFound = QStringLiteral("Could not find the Qt platform plugin \"");
    QString missing;
    for (const HeldMessage& message : held) {
        if (message.text.startsWith(noConnection)) {
            const QByteArray display = message.text.mid(noConnection.size()).trimmed().toLocal8Bit();
            return QByteArrayLiteral("could not connect to display")
                   + (display.isEmpty() ? QByteArrayLiteral(" (DISPLAY is not set)") : ' ' + display);
        }
        if (missing.isEmpty() && message.text.startsWith(notFound))
            missing = message.text.mid(notFound.size()).section(QLatin1Char('"'), 0, 0);
    }
    if (!missing.isEmpty())
        return QByteArrayLiteral("could not load the display platform \"") + missing.toLocal8Bit() + '"';
    // The platform's name without its options ("vnc:size=800x600").
    const QByteArray platform = startPlatform().split(':').value(0);
    return QByteArrayLiteral("could not start the display platform")
           + (platform.isEmpty() ? QByteArray() : QByteArrayLiteral(" \"") + platform + '"');
}

// Qt ends a start without a usable platform with a fatal message, which would abort the process: the reason
// is said in the program's own words instead, and the process ends with a plain error status. Nothing of the
// program exists yet, so nothing is left half done.
void startHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::vector<HeldMessage> held;
        {
            const std::lock_guard hold(startMessages().mutex);
            held = startMessages().held;
        }
        const QByteArray text = startFailure(held) + '\n';
        std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
        std::fflush(stderr);
        std::_Exit(zapp::kNoDisplayExit);
    }
    const std::lock_guard hold(startMessages().mutex);
    startMessages().held.push_back({type, QByteArray(context.category), message});
}

// The end of a program whose display went, and what it says.
struct DisplayLoss {
    std::function<void()> end;
    QtMessageHandler before = nullptr;
    std::atomic<bool> lost{false};
    QByteArray display;
};
DisplayLoss& displayLoss()
{
    static DisplayLoss loss;
    return loss;
}

// The end of the program once its display went, in place of Qt's exit(): that would free the objects of this
// thread and of the process while the loops, the screens and the threads beside them are still at work.
[[noreturn]] void endAfterDisplayLoss()
{
    DisplayLoss& loss = displayLoss();
    if (loss.end)
        loss.end();
    const QByteArray text = QByteArrayLiteral("lost the connection to display")
                            + (loss.display.isEmpty() ? QByteArray() : ' ' + loss.display) + '\n';
    std::fflush(stdout);
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
    std::fflush(stderr);
    std::_Exit(zapp::kNoDisplayExit);
}

// Qt's X platform says this just before it ends the process with exit(), from inside the event loop.
void runningHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    DisplayLoss& loss = displayLoss();
    // Once the display is gone the program's own line says so; what Qt says on the way out is not passed on.
    if (loss.lost.load())
        return;
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        loss.lost.store(true);
        platform::requestTermination();
        endAfterDisplayLoss();
    }
    if (loss.before)
        loss.before(type, context, message);
}

int& holdStartMessages(int& argc, char** argv)
{
    startPlatform() = chosenPlatform(argc, argv);
    startMessages().before = qInstallMessageHandler(startHandler);
    return argc;
}

}  // namespace

ZApplication::ZApplication(int& argc, char** argv) : QApplication(holdStartMessages(argc, argv), argv)
{
    qInstallMessageHandler(startMessages().before);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard hold(startMessages().mutex);
        held.swap(startMessages().held);
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        startMessages().before(message.type, context, message.text);
    }
}

bool ZApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const platform::RangeError& error) {
        ZShowRangeError(error);
        return false;
    }
}

void ZShowRangeError(const std::exception& error)
{
    ZBeepError();
    ZMessageDlgCentered(QString::fromStdString(error.what()), mtError, ZDlgButtons::Ok);
}

namespace zapp {

bool noDisplayNamed(int argc, char** argv)
{
    // A platform chosen by hand (offscreen, vnc, ...) is Qt's to start or refuse.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void onDisplayLost(std::function<void()> end)
{
    DisplayLoss& loss = displayLoss();
    loss.end = std::move(end);
    loss.display = qgetenv("DISPLAY");
    if (!loss.before)
        loss.before = qInstallMessageHandler(runningHandler);
}

void sayNoDisplay()
{
    QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        display = qgetenv("WAYLAND_DISPLAY");
    const QByteArray text = QByteArrayLiteral("could not connect to display")
                            + (display.isEmpty() ? QByteArray() : ' ' + display) + '\n';
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
    std::fflush(stderr);
}

}  // namespace zapp

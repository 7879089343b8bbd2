// The application object, the display of range errors, and the check of the display.
#include "frame/ui/ZApplication.h"

#include "frame/Zpopup.h"
#include "platform/RangeError.h"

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

// Qt ends a start without a usable platform with a fatal message, which would abort the process: it is said
// in the program's own words instead, and the process ends with a plain error status. Nothing of the program
// exists yet, so nothing is left half done.
void startHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        zapp::sayNoDisplay();
        std::_Exit(zapp::kNoDisplayExit);
    }
    const std::lock_guard hold(startMessages().mutex);
    startMessages().held.push_back({type, QByteArray(context.category), message});
}

int& holdStartMessages(int& argc)
{
    startMessages().before = qInstallMessageHandler(startHandler);
    return argc;
}

}  // namespace

ZApplication::ZApplication(int& argc, char** argv) : QApplication(holdStartMessages(argc), argv)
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

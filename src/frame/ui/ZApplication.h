// The application object: the one place where a range error raised inside an event handler
// is caught, shown, and the program carries on; and the check that the program has a display.
#pragma once

#include <QApplication>
#include <functional>

class ZApplication : public QApplication {
public:
    // A platform that cannot start while the object is made ends the process with zapp::kNoDisplayExit instead
    // of aborting it, after one line on stderr with the reason: "could not connect to display" with the X
    // display Qt tried, or the platform that could not be loaded ("could not load the display platform" with
    // its name) or started. What Qt says while the object is made is passed on once it is made.
    ZApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows a range error raised by a step of the program; the caller carries on.
void ZShowRangeError(const std::exception& error);

namespace zapp {

// The exit status of a program that has no display to open its windows on.
inline constexpr int kNoDisplayExit = 1;

// True when the windows plainly have no display, as told before the application object is made: Qt picks
// its platform itself (no -platform argument, no QT_QPA_PLATFORM) and neither an X display (DISPLAY) nor
// a Wayland display (WAYLAND_DISPLAY) is named.
bool noDisplayNamed(int argc, char** argv);
// Writes "could not connect to display" with the display's name, where one is named, to stderr.
void sayNoDisplay();

// Makes the loss of the X display end the program as a termination signal does. Qt would end the process with exit()
// from inside its event loops once it has said that the display is gone, freeing what the loops still use; `end` runs
// then instead, with nothing more of Qt's said, then one line, "lost the connection to display" and the display's
// name, goes to stderr and the process ends with kNoDisplayExit. Needs the application object.
void onDisplayLost(std::function<void()> end);

}  // namespace zapp

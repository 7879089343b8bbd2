// The application object: the one place where a range error raised inside an event handler
// is caught, shown, and the program carries on.
#pragma once

#include <QApplication>

class ZApplication : public QApplication {
public:
    ZApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows a range error raised by a step of the program; the caller carries on.
void ZShowRangeError(const std::exception& error);

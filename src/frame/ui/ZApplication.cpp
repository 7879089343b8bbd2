// The application object and the display of range errors.
#include "frame/ui/ZApplication.h"

#include "frame/Zpopup.h"
#include "platform/RangeError.h"

ZApplication::ZApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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

// The program's entry: the application object, the real dialogs, and the launcher form as main form.
#include "db/ZDbsConnect.h"
#include "frame/LaunchTolbekMore.h"
#include "frame/ZApplication.h"
#include "frame/ZQtDialogs.h"

int main(int argc, char** argv)
{
    ZApplication app(argc, argv);
    ZInstallQtDialogs();
    ZRegisterDbsLaunch();
    TfrmLaunchTolbekMore launcher;
    launcher.show();
    return app.exec();
}

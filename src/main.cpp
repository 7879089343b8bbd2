// The program's entry: the application object, the real dialogs, the layers registered with the
// launcher, and the launcher form as main form.
#include "db/ZDbsConnect.h"
#include "eif/ui/EIF_MainLoop.h"
#include "frame/LaunchMoreWrapperAny.h"
#include "frame/LaunchTolbekMore.h"
#include "frame/ZApplication.h"
#include "frame/ZQtDialogs.h"
#include "model/ModelServices.h"
#include "score/MeetingScore.h"
#include "scoresets/ScoreFormulaTolbek.h"
#include "scoretables/iaaf2014/Iaaf2014PerfToScore.h"

int main(int argc, char** argv)
{
    ZApplication app(argc, argv);
    ZInstallQtDialogs();
    ZRegisterDbsLaunch();
    ZRegisterModelLaunch();
    ZRegisterItemSplitCalc();
    ZRegisterScoring();
    ZRegisterTolbek2013A();
    ZRegisterIaaf2014();
    ZRegisterMainLoop(ZEifMainLoop);
    TfrmLaunchTolbekMore launcher;
    launcher.show();
    return app.exec();
}

// The program's entry: the application object, the real dialogs, the layers registered with the
// launcher, and the launcher form as main form.
#include "db/ZDbsConnect.h"
#include "eif/ui/EIF_MainLoop.h"
#include "frame/Zpopup.h"
#include "frame/ui/LaunchMoreWrapperAny.h"
#include "frame/ui/LaunchTolbekMore.h"
#include "frame/ui/ZApplication.h"
#include "frame/ui/ZQtDialogs.h"
#include "model/ModelServices.h"
#include "score/meeting/MeetingScore.h"
#include "scoresets/ScoreFormulaTolbek.h"
#include "scoretables/iaaf2014/Iaaf2014PerfToScore.h"

int main(int argc, char** argv)
{
    ZApplication app(argc, argv);
    ZInstallQtDialogs();
    ZRegisterXferTypeQuestion();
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

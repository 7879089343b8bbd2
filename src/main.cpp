// The program's entry: the application object, the real dialogs, the layers registered with the
// launcher, and the launcher form as main form.
#include "db/ZDbsConnect.h"
#include "eif/export/ui/EIF_FolderAndInfoForm.h"
#include "eif/ui/EIF_LinkAndImport.h"
#include "eif/ui/EIF_MainLoop.h"
#include "frame/Zpopup.h"
#include "frame/ui/LaunchMoreWrapperAny.h"
#include "frame/ui/LaunchTolbekMore.h"
#include "frame/ui/ZApplication.h"
#include "frame/ui/ZQtDialogs.h"
#include "model/ModelServices.h"
#include "platform/Termination.h"
#include "score/meeting/MeetingScore.h"
#include "scoresets/PlimoRazaScore.h"
#include "scoresets/ScoreFormulaAsa.h"
#include "scoresets/ScoreFormulaTolbek.h"
#include "scoretables/ape2016/Ape2016PerfToScore.h"
#include "scoretables/ape2020/Ape2020PerfToScore.h"
#include "scoretables/ape2024/APE2024PerfToScore.h"
#include "scoretables/ape2010/Ape2010PerfToScore.h"
#include "scoretables/ape2012/Ape2012PerfToScore.h"
#include "scoretables/iaaf2014/Iaaf2014PerfToScore.h"
#include "scoretables/iaaf2017/Iaaf2017PerfToScore.h"
#include "scoretables/wa2022/WA2022PerfToScore.h"

int main(int argc, char** argv)
{
    // Without a display the windows cannot open: said at once, before anything is read or made.
    if (zapp::noDisplayNamed(argc, argv)) {
        zapp::sayNoDisplay();
        return zapp::kNoDisplayExit;
    }
    ZApplication app(argc, argv);
    // The launcher's windows come and go while the launcher form stays hidden: the run ends when the
    // launcher says so, not when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // SIGTERM and SIGINT end every open loop: boxes return as cancelled and the launcher shuts down in order.
    int endedBySignal = 0;
    platform::installTerminationHandler([&endedBySignal](int signal) {
        endedBySignal = signal;
        QCoreApplication::exit(128 + signal);
    });
    // When the display goes, Qt ends the process from inside its loops: it ends as on SIGTERM all the same.
    ZRegisterEndOnDisplayLoss();
    ZInstallQtDialogs();
    ZRegisterXferTypeQuestion();
    ZRegisterDbsLaunch();
    ZRegisterModelLaunch();
    ZRegisterItemSplitCalc();
    ZRegisterRecordPerfFormat();
    ZRegisterScoring();
    ZRegisterTolbek2013A();
    ZRegisterAsa2007();
    ZRegisterPlimo();
    ZRegisterIaaf2014();
    ZRegisterIaaf2017();
    ZRegisterWA2022();
    ZRegisterApe2016();
    ZRegisterApe2020();
    ZRegisterAPE2024();
    ZRegisterApe2010();
    ZRegisterApe2012();
    ZRegisterMainLoop(ZEifMainLoop);
    ZRegisterManageTransferredInfo(ZEifManageTransferredInfo);
    ZRegisterLinkAndImport([](int) { ZEifLinkAndImport(); });
    TfrmLaunchTolbekMore launcher;
    QObject::connect(&launcher, &TfrmLaunchTolbekMore::runEnded, &app, &QCoreApplication::quit);
    launcher.launch();
    const int result = app.exec();
    return endedBySignal ? 128 + endedBySignal : result;
}

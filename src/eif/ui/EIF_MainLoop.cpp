// The timing exchange's main loop and the hooks to the screens of its options.
#include "eif/ui/EIF_MainLoop.h"

#include "eif/EIF_FolderAndInfo.h"
#include "eif/monitor/EIF_MonitorWorker.h"
#include "eif/ui/EIF_SettingsForm.h"
#include "eif/ui/MoreMainScreen.h"
#include "frame/Zpopup.h"

namespace {

// Stands in for an option whose hook is still empty: it tells the user and returns, so the main
// loop goes on and shows the main screen again.
void notInThisBuild(const QString& screen)
{
    ZInfo(QStringLiteral("The screen \"") + screen + QStringLiteral("\" is not part of this build."));
}

struct TEifScreens {
    std::function<void()> manageTransferredInfo;
    std::function<void(int)> linkAndImport;
};

// A function-local static is built on first use, so a screen can register from another file's
// static initialiser without depending on the order in which files are initialised.
TEifScreens& screens()
{
    static TEifScreens registered;
    return registered;
}

}  // namespace

void ZRegisterManageTransferredInfo(std::function<void()> screen) { screens().manageTransferredInfo = std::move(screen); }

void ZRegisterLinkAndImport(std::function<void(int)> screen) { screens().linkAndImport = std::move(screen); }

void ZEifMainLoop()
{
    for (;;) {
        int tag = 0;
        if (!ZMoreMainScreen(QStringLiteral("Settings"), QStringLiteral("Manage Transferred Info"),
                             QStringLiteral("Import ElecFiles"), QString(), tag, true, true)) {
            // A monitor closed while at work ends before the program goes on to close the database.
            eif::waitForMonitorWorkers();
            return;
        }
        // Raised anew on each choice, before the option runs, so that it already stands when
        // ZEifReadyForTransfer is called.
        xEifModeCheckPending = true;
        switch (tag) {
        case 1:
            ZEifEditSettings();
            break;
        case 2:
            // When not ready, this break leaves only the switch: the hook is not called and the
            // loop comes round to the main screen again.
            if (!ZEifReadyForTransfer())
                break;
            if (screens().manageTransferredInfo)
                screens().manageTransferredInfo();
            else
                notInThisBuild(QStringLiteral("Manage Transferred Info"));
            break;
        case 3:
            if (!ZEifReadyForTransfer())
                break;
            if (screens().linkAndImport)
                screens().linkAndImport(0);
            else
                notInThisBuild(QStringLiteral("Import ElecFiles"));
            break;
        default:
            ZError(221232, QStringLiteral("Invalid option"));
        }
    }
}

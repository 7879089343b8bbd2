// The timing exchange's main loop and the hooks through which it reaches the screens of its options.
#pragma once

#include <functional>

// Shows the main screen until the user leaves it and runs the chosen options: "Settings",
// "Manage Transferred Info" and "Import ElecFiles". Run by the launcher once connected.
void ZEifMainLoop();

// The "Manage Transferred Info" screen and the import screen (run with a race number; the main loop
// passes 0). Until a screen is registered its option says that it is not part of this build; an empty
// function restores that default.
void ZRegisterManageTransferredInfo(std::function<void()> screen);
void ZRegisterLinkAndImport(std::function<void(int raceNo)> screen);

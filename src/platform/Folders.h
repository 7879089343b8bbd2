// Where the program keeps its settings, user data, marker files and lock files.
#pragma once

#include <QString>

namespace platform {

// The folder of the settings files, ending in "/": $TOLBEK_SETTINGS_DIR, else
// $XDG_CONFIG_HOME/Tolbek, else ~/.config/Tolbek. Not created here.
QString settingsFolder();

// The user's home folder without a trailing "/": $HOME, else the passwd entry, else empty.
QString userProfile();

// The folder of the developer and programmer marker files, ending in "/": $TOLBEK_MARKER_DIR,
// else the settings folder. Empty when that folder is writable by everyone, so that nobody
// can switch a machine into developer mode by dropping a file there.
QString markerFolder();

// The user's runtime folder for lock files, ending in "/".
QString runtimeFolder();

// The folder of the running executable, ending in "/".
QString executableFolder();

}  // namespace platform

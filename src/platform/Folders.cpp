// Folder rules of the Linux build.
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Works out the program's folders from the environment, with fallbacks when a variable is unset or
// empty. The marker folder falls back to the settings folder, which in turn falls back to the home
// folder. Folder names are joined by plain concatenation, so the slash added here must be there
// first, and a second one is not added.
QString withSlash(QString folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

QString env(const char* name) { return qEnvironmentVariable(name); }

}  // namespace

QString settingsFolder()
{
    if (QString dir = env("TOLBEK_SETTINGS_DIR"); !dir.isEmpty())
        return withSlash(dir);
    if (QString xdg = env("XDG_CONFIG_HOME"); !xdg.isEmpty())
        return withSlash(xdg) + "Tolbek/";
    return withSlash(userProfile()) + ".config/Tolbek/";
}

QString userProfile()
{
    if (QString home = env("HOME"); !home.isEmpty())
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return QString::fromLocal8Bit(entry->pw_dir);
    return {};
}

QString markerFolder()
{
    QString dir = env("TOLBEK_MARKER_DIR");
    dir = dir.isEmpty() ? settingsFolder() : withSlash(dir);
    struct stat st {};
    // Looks only at the write bit for others, not the group's. When stat fails, as for a folder
    // that does not exist, the path is still returned.
    if (::stat(QFile::encodeName(dir).constData(), &st) == 0 && (st.st_mode & S_IWOTH))
        return {};
    return dir;
}

QString runtimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return withSlash(dir);
}

QString executableFolder()
{
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    // applicationDirPath needs the application object, so before it exists the kernel's link to
    // the executable is read and its last path component dropped.
    return withSlash(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2));
}

}  // namespace platform

// The viewer, photo viewer and printout of a loaded result file's copy.
#include "eif/import/ui/EIF_Viewers.h"

#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Globals.h"
#include "eif/readers/EifReaders.h"
#include "frame/ZIniFile.h"
#include "frame/ui/ZPrintStlQrp.h"
#include "frame/ui/ZShowPict.h"
#include "frame/ui/ZShwFile.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>

namespace {

// The path with its extension (the text from the last "." of the file name) left out.
QString withoutExtension(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.left(path.size() - (name.size() - dot));
}

}  // namespace

void ZEifViewLoadedFile(const QString& fileName, int copyNo)
{
    const TEifLoadedFile file = ZEifLoadedFilePath(fileName, copyNo);
    if (file.found)
        ZShowFile(QStringLiteral("Race-file"), file.path, file.path);
}

void ZEifViewPhoto(const QString& fileName, int copyNo)
{
    // The photo may lie beside the copy even when the copy itself is gone, so the search goes on.
    const TEifLoadedFile file = ZEifLoadedFilePath(fileName, copyNo);
    const QString base = withoutExtension(file.path);
    for (const char* extension : {".jpg", ".png"}) {
        const QString photo = base + QLatin1String(extension);
        if (!base.isEmpty() && QFileInfo(photo).isFile()) {
            ZShowPictureFile(withoutExtension(QFileInfo(fileName).fileName()), photo);
            return;
        }
    }
    ZWarning(QStringLiteral("No .jpg or .png photo file found for") + CR + base);
}

void ZEifPrintLoadedFile(const QString& fileName, int copyNo, bool direct)
{
    const TEifLoadedFile file = ZEifLoadedFilePath(fileName, copyNo);
    if (!file.found)
        return;
    QFile input(file.path);
    if (!input.open(QIODevice::ReadOnly)) {
        ZError(409034, QStringLiteral("File does not exist: ") + CR + file.path);
        return;
    }
    const QStringList lines = ZEifPadLoadedFileLines(eif::textLines(input.readAll()));
    QFont font(QStringLiteral("Aerial"), 14);
    ZPrintStl(QStringLiteral("Electronics File"), withoutExtension(QFileInfo(fileName).fileName()), lines, font, direct,
              ZRegReadApp(kEifPrinterKey));
}

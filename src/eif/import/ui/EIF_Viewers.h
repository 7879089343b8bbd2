// The viewer, photo viewer and printout of a loaded result file's copy.
#pragma once

#include <QString>

// Shows the copy of the loaded file (EIF_RACE.FILE_NAME and C_OVERWRITTEN) in the text-file viewer
// "Race-file"; a missing copy warns "File not found: " + path.
void ZEifViewLoadedFile(const QString& fileName, int copyNo);
// Shows the photo beside the copy: its name with ".jpg", else with ".png", instead of its extension.
// Without either: warning "No .jpg or .png photo file found for" + the path without extension.
void ZEifViewPhoto(const QString& fileName, int copyNo);
// Prints the copy with its TAB fields padded to columns: at once on the ELEC_FILES_PRINTER printer
// when direct, else as a preview. A missing copy prints nothing.
void ZEifPrintLoadedFile(const QString& fileName, int copyNo, bool direct);

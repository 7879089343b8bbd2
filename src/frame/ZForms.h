// Helpers every form uses: forced formats, the support label, screen tips, machine switches,
// folder and file choices and the single-instance test.
#pragma once

#include <QString>

class QLabel;
class QPlainTextEdit;
class QWidget;

void ZForceLocaleFormats();
bool ZCheckRegionalSettings(bool& stop);

void ZCopyRightCreate();
void ZCopyRightFree();
void ZScreenTipProcCreate();
void ZScreenTipProcFree();
// Gives a form's support label its text and click handler.
void ZSetCopyRightLabel(QLabel* lblCopyright);
QString ZCopyRight();
// Styles one read-only explanatory memo and binds its mouse-up handler.
void ZScreenTip(QPlainTextEdit* memo);

bool ZIsDevelopPc();
bool ZIsProgrammerPc();

bool ZSelectFolder(const QString& title, QString& folder);
bool ZOpenFile(const QString& title, const QString& filter, QString& fileName);

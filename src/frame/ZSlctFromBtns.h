// The button-choice dialog.
#pragma once

#include <QString>
#include <QStringList>

// The number of the button clicked (1 for the first); 0 for Escape or for the last button when it cancels.
int ZSlctFromBtnsForm(const QString& caption, const QString& message, const QStringList& buttons, bool lastCancels,
                      bool horizontal, int defaultButton, int top, int left, bool tipStyle);
int ZChooseButton(const QString& caption, const QString& message, const QStringList& buttons, bool lastCancels,
                  bool horizontal, int defaultButton, bool tipStyle);

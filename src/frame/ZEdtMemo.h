// The memo dialog.
#pragma once

#include <QString>

// Lets the user edit the text; true (and the new text) on Accept, the text untouched on Cancel.
bool ZEditMemo(const QString& caption, QString& text);

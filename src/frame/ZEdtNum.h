// The number dialogs.
#pragma once

#include <QString>

// Declares dialogs for entering a number, held as text in the first and as an int in the others.
// The number is a non-const reference, so the caller's variable can be changed; firstChar and left
// default to -1.
bool ZEditNumberForm(const QString& caption, const QString& message, const QString& what, QString& number,
                     int maxLength, bool emptyAllowed, bool negativeAllowed, int firstChar = -1, int left = -1);
bool ZEditInteger(const QString& caption, const QString& message, int& value, int maxLength, bool emptyAllowed,
                  bool negativeAllowed, int firstChar = -1, int left = -1);
bool ZEditIntegerMsg(const QString& caption, const QString& message, const QString& what, int& value, int maxLength,
                     bool emptyAllowed, bool negativeAllowed, int firstChar = -1, int left = -1);

// Choice routines, emptiness tests, the executable's folder and list helpers.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

int ZIif(bool condition, int ifTrue, int ifFalse);
double ZIifFloat(bool condition, double ifTrue, double ifFalse);
QString ZIifStr(bool condition, const QString& ifTrue, const QString& ifFalse);
quint16 ZIifWord(bool condition, quint16 ifTrue, quint16 ifFalse);
QChar ZIifChar(bool condition, QChar ifTrue, QChar ifFalse);
bool ZBothOrNeither(bool a, bool b);

// True for a blank text and for an integer text whose value is 0 ("0", "00", " 0 ", ".").
bool ZIsEmpty(const QString& text);
// ZIsEmpty, after a warning "<what> is empty" when it is.
bool ZCheckNotEmpty(const QString& text, const QString& what);

// The folder of the running executable, ending in "/".
QString ZAppFolder();
// The first character of the executable's path followed by ":/" on Windows; "/" here.
QString ZExeDrive();

void ZAddStrings(QStringList& target, const QStringList& source);

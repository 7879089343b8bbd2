// Choice routines, emptiness tests, the executable's folder and list helpers.
#include "frame/ZGeneral.h"

#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "platform/Folders.h"

// Picks between values, tests text for emptiness and appends lists, keeping no state; both
// alternatives of a choice are evaluated before the call, unlike with a bare ?:, so neither may
// rely on the condition.
int ZIif(bool condition, int ifTrue, int ifFalse) { return condition ? ifTrue : ifFalse; }
double ZIifFloat(bool condition, double ifTrue, double ifFalse) { return condition ? ifTrue : ifFalse; }
QString ZIifStr(bool condition, const QString& ifTrue, const QString& ifFalse) { return condition ? ifTrue : ifFalse; }
quint16 ZIifWord(bool condition, quint16 ifTrue, quint16 ifFalse) { return condition ? ifTrue : ifFalse; }
QChar ZIifChar(bool condition, QChar ifTrue, QChar ifFalse) { return condition ? ifTrue : ifFalse; }
bool ZBothOrNeither(bool a, bool b) { return a == b; }

bool ZIsEmpty(const QString& text)
{
    if (text.trimmed().isEmpty())
        return true;
    // The integer test comes first, so only text that passes it is converted.
    return ZIsInteger(text) && ZStrToInt(text) == 0;
}

// True means empty, so a caller stops on true; "0" warns too.
bool ZCheckNotEmpty(const QString& text, const QString& what)
{
    const bool empty = ZIsEmpty(text);
    if (empty)
        ZWarning(what + QStringLiteral(" is empty"));
    return empty;
}

QString ZAppFolder() { return platform::executableFolder(); }

QString ZExeDrive() { return QStringLiteral("/"); }

// Existing entries stay in front; duplicates are kept.
void ZAddStrings(QStringList& target, const QStringList& source) { target.append(source); }

// The program: starts, takes up its identity as the timing exchange, and shuts down in order.
#include "frame/ZAppGlobals.h"
#include "frame/ZApplication.h"

int main(int argc, char** argv)
{
    ZApplication app(argc, argv);
    ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
    QApplication::setApplicationName(xAppGlobals()->title);
    QApplication::setApplicationVersion(xAppGlobals()->version);
    ZFreeAppGlobals();
    return 0;
}

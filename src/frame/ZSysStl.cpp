// String lists made and released by the program's own code.
#include "frame/ZSysStl.h"

#include "frame/Zpopup.h"

ZStl ZStlCreate() { return std::make_unique<QStringList>(); }

void ZStlFree(ZStl& list)
{
    if (!list) {
        const QChar cr = QLatin1Char('\r');
        ZError(5551, QStringLiteral("This problem will not disrupt the") + cr + QStringLiteral("working of the program.")
                         + cr + QStringLiteral("Stl already nil"));
    }
    list.reset();
}

// The application globals and the support-label holder that every form needs, for the life of the object.
#pragma once

#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"

namespace test {

class FrameGlobals {
public:
    FrameGlobals()
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZCopyRightCreate();
    }
    ~FrameGlobals()
    {
        ZCopyRightFree();
        ZFreeAppGlobals();
    }
    FrameGlobals(const FrameGlobals&) = delete;
    FrameGlobals& operator=(const FrameGlobals&) = delete;
};

}  // namespace test

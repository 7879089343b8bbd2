// The main of the tests above the platform: the embedded engine's lock folder of this test program, the headless
// application object, then GoogleTest.
#include "frame/ui/ZApplication.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before anything uses the embedded engine: this test program's own lock folder for it.
    const test::OwnEngineLocks engineLocks;
    ZApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

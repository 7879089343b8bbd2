// The main of the platform tests: the embedded engine's lock folder of this test program, a plain headless
// application object, then GoogleTest.
#include "support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before anything uses the embedded engine: this test program's own lock folder for it.
    const test::OwnEngineLocks engineLocks;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// A test with the application's globals of the meeting program and scripted dialogs.
#pragma once

#include "frame/ZAppGlobals.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace test {

class AppGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    // Runs the rest of the test as another program of the suite.
    void runAs(const QString& appCode)
    {
        ZFreeAppGlobals();
        ZCreateAppGlobals(appCode, 1);
    }
    ScriptedDialogs dialogs;
};

}  // namespace test

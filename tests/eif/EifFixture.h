// A test of the timing-exchange readers: the program's globals, its own settings folder, scripted dialogs.
#pragma once

#include "frame/ZAppGlobals.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace test {

class EifTest : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    // Not a programmer's machine unless a test puts a marker file here.
    TempSettings settings;
    ScriptedDialogs dialogs;
};

}  // namespace test

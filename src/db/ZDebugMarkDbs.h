// The store of error marks in the meeting database's T_DEBUG_MARK table.
#pragma once

#include "frame/ZDebugMark.h"

#include <memory>

class TdmdCoreDbs;

// A store on the module's connection and its mark transaction; the module registers it while it exists.
std::unique_ptr<DebugMarkStore> ZCreateDebugMarkStore(TdmdCoreDbs& module);

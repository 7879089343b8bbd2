// String lists made and released by the program's own code.
#pragma once

#include <QStringList>
#include <memory>

using ZStl = std::unique_ptr<QStringList>;

// A new empty list owned by the caller.
ZStl ZStlCreate();
// Frees the list and empties the variable; an already empty variable is reported (5551).
void ZStlFree(ZStl& list);

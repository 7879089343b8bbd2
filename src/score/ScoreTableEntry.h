// One generated score table as its family's dispatcher reaches it; free of Qt so that the generated table
// sources compile quickly.
#pragma once

// One generated table: its item code, its lookup routine and its values at the family's three bound indexes.
struct TScoreTableEntry {
    const char* item;
    int (*perfAt)(int index);
    int low;
    int middle;
    int top;
};

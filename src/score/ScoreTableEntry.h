// One generated score table as its family's dispatcher reaches it; free of Qt so that the generated table
// sources compile quickly.
#pragma once

// An entry of a rule table held other than the rule gives it: the points it stands for, the value held and
// the value of the rule.
struct TScoreTableRuleDeparture {
    int points;
    int held;
    int rule;
};

// The rule that generated a table whose entries stand only every few points, in exact decimals (digits over
// a power of ten): a performance x in metres or points is worth a (x + b)^2 + c (rising), a time t in
// seconds below b is worth a (b - t)^2 + c (falling). grid is the step of the generated performances in
// hundredths of the stored unit: 1, or 100 for whole seconds and whole points.
struct TScoreTableRule {
    bool rising;
    int grid;
    long long a;
    int aScale;
    long long b;
    int bScale;
    long long c;
    int cScale;
    const TScoreTableRuleDeparture* departures;
    int departureCount;
};

// One generated table: its item code, its lookup routine, its values at the family's three bound indexes,
// and the rule that gives the points between its entries (nullptr when every points value has its entry).
struct TScoreTableEntry {
    const char* item;
    int (*perfAt)(int index);
    int low;
    int middle;
    int top;
    const TScoreTableRule* rule;
};

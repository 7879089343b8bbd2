// The upgrade chain of the meeting database: the step runner, the ordered steps and the version check.
#pragma once

#include <QString>
#include <functional>
#include <vector>

// The step modes: apply a step, or only check whether the database has it.
inline constexpr int kUpdtApply = 1;
inline constexpr int kUpdtCheck = 2;

// The application code of the program that runs the upgrade (part of a failed step's report).
QString ZCheckingAppOrMdlPrefix();
void ZSetCheckingAppOrMdlPrefix(const QString& appCode);

// A step routine: runs its statements on the batch transaction; true when all of them succeeded.
using TUpdtDbStrucProc = std::function<bool()>;

// Runs (mode 1) or checks (mode 2) one step. A step the database has already counts as success; an
// applied step commits its statements and the new version together, and a failed one (the routine or
// the version update) is rolled back and reported (1176). An exception of the routine rolls the step
// back and then passes on to the caller.
bool ZUpdtDbStrucStep(const QString& mdlPrefix, const QString& version, const TUpdtDbStrucProc& step,
                      const QString& description, int mode);

// Changes the type of table.column in two stages run by two consecutive steps: stage 1 adds the
// temporary column ZZZZZZ, stage 2 copies the values, drops the column and renames ZZZZZZ to it.
bool ZAlterColumnType(int nStage1or2, const QString& table, const QString& column, const QString& newType);

// The normal text of a performance for an item as the meeting model writes it (registered by that
// layer at start-up): a text that holds no performance comes back as it is, and one that cannot be
// read as a performance throws. An empty function unregisters; returns the previous one.
using TPerfFormat = std::function<QString(const QString& itemCode, const QString& performance)>;
TPerfFormat ZSetRecordPerfFormat(TPerfFormat format);

// Runs the whole chain in the mode; an empty database first receives the tables that predate the chain.
// True when the database ends (check: already is) at the expected version.
bool ZMakeTablesChain(int mode);
// Applies the chain up to and including the step of lastVersion, and no further (an empty database
// first receives the tables that predate the chain). True when the database ends at that version or
// a later one.
bool ZMakeTablesChainTo(const QString& lastVersion);

// Checks the database version and, when it is older, upgrades it through the chain.
bool ZCheckDatabaseVersion(const QString& appCode);

// One step of the chain as listed: version and description.
struct TChainStepInfo {
    QString version;
    QString description;
    bool empty = false;  // the step only raises the version
};
std::vector<TChainStepInfo> ZMakeTablesSteps();

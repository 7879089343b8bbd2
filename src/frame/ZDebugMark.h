// Error marks: the bounded count of each error report per application and version.
// The counting rules live here; where the marks are kept is a DebugMarkStore's business.
#pragma once

#include <QString>
#include <memory>
#include <optional>

// The group of a mark: the rows of one error number, kind, application and version.
struct DebugMarkGroup {
    int markNo = 0;
    QString markType;    // "ERROR" or "NUMERR"
    QString appPrefix;
    QString appVersion;
};

// Where marks are kept (the database's T_DEBUG_MARK table once connected). Reads and writes
// throw std::exception on failure; the counting rules turn that into a warning, unless the store
// is no longer connected afterwards (the loss is said where it is met).
class DebugMarkStore {
public:
    virtual ~DebugMarkStore() = default;
    virtual bool isConnected() const = 0;
    virtual bool transactionActive() const = 0;
    virtual void start() = 0;
    virtual void commit() = 0;
    // The number of rows of the group, or of its rows with this short text.
    virtual int countRows(const DebugMarkGroup& group, const std::optional<QString>& shortMsg) = 0;
    // MARK_COUNT of the first row of the group with this short text; 0 when there is none.
    virtual int markCount(const DebugMarkGroup& group, const QString& shortMsg) = 0;
    virtual void insertRow(const DebugMarkGroup& group, const QString& shortMsg, const QString& longMsg,
                           int count) = 0;
    virtual void raiseCount(const DebugMarkGroup& group, const QString& shortMsg, int newCount,
                            const QString& longMsg) = 0;
};

// Registers the store that ZDebugMarkAdd writes to (the core database module does this while
// it exists); nullptr unregisters. Returns the previous store.
std::unique_ptr<DebugMarkStore> ZSetDebugMarkStore(std::unique_ptr<DebugMarkStore> store);
// The store of the calling thread only (not owned; nullptr ends it), for a thread with a database
// attachment of its own; returns the thread's store before.
DebugMarkStore* ZSetThreadDebugMarkStore(DebugMarkStore* store);
// The calling thread's store when it has one, else the process-wide one.
DebugMarkStore* ZDebugMarkStore();

inline const QString kMarkEnough = QStringLiteral("-enough-");
inline const QString kMarkSearching = QStringLiteral("-searching-error-");
constexpr int kMarkRowsPerGroup = 200;

// The kind of a number: "ERROR" up to 999999, "NUMERR" from 1000000 on.
QString ZDebugMarkType(int number);
// The long text of a mark: the report's text in the single-byte code page, its first 199
// characters, without quotes, carriage returns and line feeds.
QString ZDebugMarkLongText(const QString& text);
// The first 48 characters of the long text.
QString ZDebugMarkShortText(const QString& longText);

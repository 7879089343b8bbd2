// Error marks in T_DEBUG_MARK, read and written with bound values under the mark transaction.
#include "db/ZDebugMarkDbs.h"

#include "db/ZCoreDbs.h"
#include "frame/Zstring.h"

namespace {

// Keeps error marks as rows of T_DEBUG_MARK, where a mark belongs to a group of four values and is
// told apart inside it by its short message. The reading methods return a row count or the stored
// MARK_COUNT, and the writing methods add a row or overwrite its count and long message. Their
// statements run in the module's oTscDebug transaction and neither start nor commit it, so the
// caller has to call start before them and commit after them. The WHERE clause for reading comes
// from select, and groupParams supplies the matching values.
class TableMarkStore final : public DebugMarkStore {
public:
    explicit TableMarkStore(TdmdCoreDbs& module) : m_module(module) {}

    // No mark is written over a lost connection: it would fail once more for every report.
    bool isConnected() const override { return m_module.dbsCore.isConnected() && !m_module.dbsCore.isBroken(); }
    bool transactionActive() const override { return m_module.oTscDebug.isActive(); }
    void start() override { m_module.oTscDebug.start(); }

    void commit() override
    {
        try {
            m_module.oTscDebug.commit();
        } catch (const fb::Error&) {
            // A mark that cannot be committed is dropped; the transaction must not stay open.
            if (m_module.oTscDebug.isActive())
                m_module.oTscDebug.rollback();
            // Passed on after the rollback, so the caller learns that the mark was not stored.
            throw;
        }
    }

    // Without a short message the whole group is counted. An empty but present message still
    // narrows the count to rows with that text.
    int countRows(const DebugMarkGroup& group, const std::optional<QString>& shortMsg) override
    {
        fb::Params params = groupParams(group);
        if (shortMsg)
            params.set(QStringLiteral("SHORT_MSG"), *shortMsg);
        // The flag for the extra condition follows the same test as the parameter above, so
        // SHORT_MSG is bound exactly when the statement names it.
        fb::Query query(m_module.oTscDebug, select(QStringLiteral("count(*) as NRECS"), shortMsg.has_value()), params);
        return query.isEmpty() ? 0 : query.asInt(QStringLiteral("NRECS"));
    }

    int markCount(const DebugMarkGroup& group, const QString& shortMsg) override
    {
        fb::Params params = groupParams(group);
        params.set(QStringLiteral("SHORT_MSG"), shortMsg);
        fb::Query query(m_module.oTscDebug, select(QStringLiteral("MARK_COUNT"), true), params);
        // A missing row reads as 0, the same as a stored count of 0; countRows tells the two
        // apart.
        return query.isEmpty() ? 0 : query.asInt(QStringLiteral("MARK_COUNT"));
    }

    void insertRow(const DebugMarkGroup& group, const QString& shortMsg, const QString& longMsg, int count) override
    {
        fb::Params params = groupParams(group);
        params.set(QStringLiteral("SHORT_MSG"), shortMsg);
        params.set(QStringLiteral("LONG_MSG"), longMsg);
        params.set(QStringLiteral("MARK_COUNT"), count);
        fb::execute(m_module.oTscDebug,
                    QStringLiteral("insert into T_DEBUG_MARK (MARK_NO, MARK_TYPE, APP_PREFIX, APP_VERSION, SHORT_MSG, "
                                   "LONG_MSG, MARK_COUNT)")
                        + CR
                        + QStringLiteral("values (:MARK_NO, :MARK_TYPE, :APP_PREFIX, :APP_VERSION, :SHORT_MSG, "
                                         ":LONG_MSG, :MARK_COUNT )"),
                    params);
    }

    // The count is the new total and not an increment: to raise a stored 4 by one, the caller
    // passes 5. The long message of the row is replaced as well.
    void raiseCount(const DebugMarkGroup& group, const QString& shortMsg, int newCount, const QString& longMsg) override
    {
        fb::Params params = groupParams(group);
        params.set(QStringLiteral("SHORT_MSG"), shortMsg);
        params.set(QStringLiteral("LONG_MSG"), longMsg);
        params.set(QStringLiteral("MARK_COUNT"), newCount);
        fb::execute(m_module.oTscDebug,
                    QStringLiteral("update T_DEBUG_MARK set MARK_COUNT=:MARK_COUNT, LONG_MSG=:LONG_MSG") + CR
                        + QStringLiteral(" where MARK_NO=:MARK_NO and MARK_TYPE=:MARK_TYPE") + CR
                        + QStringLiteral("   and APP_PREFIX=:APP_PREFIX and APP_VERSION=:APP_VERSION") + CR
                        + QStringLiteral("   and SHORT_MSG=:SHORT_MSG"),
                    params);
    }

private:
    // The names here must match the placeholders in select, insertRow and raiseCount.
    static fb::Params groupParams(const DebugMarkGroup& group)
    {
        return {{QStringLiteral("MARK_NO"), group.markNo},
                {QStringLiteral("MARK_TYPE"), group.markType},
                {QStringLiteral("APP_PREFIX"), group.appPrefix},
                {QStringLiteral("APP_VERSION"), group.appVersion}};
    }

    // The column expression goes into the SQL text as it stands, so it has to be a fixed literal;
    // values belong in the parameters.
    static QString select(const QString& what, bool withShortMsg)
    {
        QString sql = QStringLiteral("select ") + what + QStringLiteral(" from T_DEBUG_MARK ") + CR
            + QStringLiteral(" where MARK_NO=:MARK_NO and MARK_TYPE=:MARK_TYPE") + CR
            + QStringLiteral("   and APP_PREFIX=:APP_PREFIX and APP_VERSION=:APP_VERSION");
        if (withShortMsg)
            sql += CR + QStringLiteral(" and SHORT_MSG=:SHORT_MSG");
        return sql;
    }

    // Held by reference, so the module must outlive the store.
    TdmdCoreDbs& m_module;
};

}  // namespace

std::unique_ptr<DebugMarkStore> ZCreateDebugMarkStore(TdmdCoreDbs& module)
{
    return std::make_unique<TableMarkStore>(module);
}

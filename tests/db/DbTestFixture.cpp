// The database test fixture: one schema database made per run, copied for every test.
#include "DbTestFixture.h"

#include "FbTestServer.h"
#include "TcpProxy.h"
#include "db/schema/MeetingSchema.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

namespace test {

namespace {

// Starts null and lives as long as the process, so suites that run one after another share one
// directory; the template goes when the static is destroyed at exit.
std::unique_ptr<QTemporaryDir>& templateDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

QString templatePath() { return templateDir()->filePath(QStringLiteral("template.fdb")); }

}  // namespace

void DbTest::SetUpTestSuite()
{
    // GoogleTest calls this for each suite built on the fixture; from the second suite on the
    // pointer is set and the first one's template is reused.
    if (templateDir())
        return;
    // Must come before templatePath(), which dereferences this pointer.
    templateDir() = std::make_unique<QTemporaryDir>();
    dbschema::createMeetingDatabase(templatePath(), dbschema::loginFromEnvironment());
}

void DbTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("meeting.fdb"));
    ASSERT_TRUE(QFile::copy(templatePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Registered before the module is created and opened, so a popup shown during those steps is
    // queued too. The cast relies on the form name belonging to this class.
    dialogs.answerForm(QStringLiteral("TfrmPopupStl"), QDialog::Accepted, [this](QDialog& form) {
        auto& popup = static_cast<TfrmPopupStl&>(form);
        popups.push_back({popup.windowTitle(), popup.mmoMsg->toPlainText(), popup.lines()});
    });
    ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
    ZCopyRightCreate();
    ASSERT_TRUE(ZCoreDbsCreate());
    const dbschema::Login login = dbschema::loginFromEnvironment();
    dmdCoreDbs()->dbsCore.open(path, login.user, login.password);
}

void DbTest::TearDown()
{
    // TearDown also runs after a failed assertion in SetUp, so the core module may not exist yet;
    // the rest is released in reverse order of creation.
    m_other.reset();
    if (dmdCoreDbs())
        ZCoreDbsFree();
    ZCopyRightFree();
    ZFreeAppGlobals();
    // A test that expects popups must take each one, or it fails here; the failure is non-fatal,
    // so all the leftovers are reported.
    for (const ShownPopup& popup : popups)
        ADD_FAILURE() << "Popup not looked at: " << popup.caption.toStdString() << " / " << popup.text.toStdString()
                      << " / " << popup.lines.join(QLatin1Char('|')).toStdString();
}

ShownPopup DbTest::takePopup()
{
    // Popups come out oldest first. With none left the test is marked failed but goes on with an
    // empty one.
    if (popups.empty()) {
        ADD_FAILURE() << "No popup was shown";
        return {};
    }
    ShownPopup popup = popups.front();
    popups.pop_front();
    return popup;
}

fb::Connection& DbTest::other()
{
    // Opened on first use and then kept. TearDown and moveDatabase reset it, so a reference
    // obtained earlier must not be used after a move. The name stays empty until a move sets it.
    if (!m_other) {
        m_other = std::make_unique<fb::Connection>();
        if (!m_otherName.isEmpty()) {
            m_other->open(m_otherName, m_otherUser, m_otherPassword);
        } else {
            const dbschema::Login login = dbschema::loginFromEnvironment();
            m_other->open(path, login.user, login.password);
        }
    }
    return *m_other;
}

QVariant DbTest::peek(const QString& sql, const fb::Params& params)
{
    fb::Transaction transaction(other(), fb::TxParams::view());
    transaction.start();
    fb::Query query(transaction, sql, params);
    // No row gives an invalid QVariant; the value is taken out before the transaction ends.
    const QVariant value = query.isEmpty() ? QVariant() : query.value(0);
    transaction.commit();
    return value;
}

qint64 DbTest::rowsReadByModule(const QStringList& tables)
{
    // CURRENT_CONNECTION names the attachment that asks, so this must run on the module's own
    // connection; the counters are then read through the outside one.
    fb::Transaction own(dmdCoreDbs()->dbsCore, fb::TxParams::view());
    own.start();
    const QVariant attachment =
        fb::Query(own, QStringLiteral("select current_connection from RDB$DATABASE")).value(0);
    own.commit();
    // The counters are running totals, so measure by difference: 10 before a statement and 17
    // after means 7 rows read. Each peek has its own transaction, because Firebird keeps
    // monitoring data fixed within one.
    qint64 rows = 0;
    for (const QString& table : tables)
        rows += peek(QStringLiteral("select coalesce(sum(r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS), 0)"
                                    " from MON$ATTACHMENTS a"
                                    " join MON$TABLE_STATS t on t.MON$STAT_ID = a.MON$STAT_ID"
                                    " join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$RECORD_STAT_ID"
                                    " where a.MON$ATTACHMENT_ID = :A and t.MON$TABLE_NAME = :T"),
                     {{QStringLiteral("A"), attachment}, {QStringLiteral("T"), table}})
                    .toLongLong();
    return rows;
}

void DbTest::poke(const QString& sql, const fb::Params& params)
{
    fb::Transaction transaction(other(), fb::TxParams::modify());
    transaction.start();
    fb::execute(transaction, sql, params);
    transaction.commit();
}

void DbTest::moveDatabase(const QString& newPath, const QString& moduleName, const QString& otherName,
                          const QString& user, const QString& password)
{
    // Both attachments are closed before the file is copied. The outside one reopens under the new
    // name at the next other() call.
    m_other.reset();
    dmdCoreDbs()->dbsCore.close();
    // A failed copy leaves only this function: the module stays disconnected and path keeps its
    // old value.
    ASSERT_TRUE(QFile::copy(path, newPath));
    path = newPath;
    m_otherName = otherName;
    m_otherUser = user;
    m_otherPassword = password;
    dmdCoreDbs()->dbsCore.open(moduleName, user, password);
}

void DbTest::moveOntoServer(const fbtest::TestServer& server, const QString& fileName)
{
    moveDatabase(QDir(server.folder()).filePath(fileName), server.remoteName(fileName), server.remoteName(fileName),
                 server.user(), server.password());
}

void DbTest::moveBehindProxy(const fbtest::TestServer& server, std::unique_ptr<fbtest::TcpProxy>& proxy,
                             const QString& fileName)
{
    // The caller owns the proxy and must keep it alive while the module needs its connection.
    proxy = std::make_unique<fbtest::TcpProxy>(server.port());
    ASSERT_TRUE(proxy->ok());
    const QString file = QDir(server.folder()).filePath(fileName);
    moveDatabase(file, proxy->remoteName(file), server.remoteName(fileName), server.user(), server.password());
}

std::unique_ptr<fb::Connection> DbTest::createEmptyDatabase(const QString& fileName)
{
    auto connection = std::make_unique<fb::Connection>();
    const dbschema::Login login = dbschema::loginFromEnvironment();
    connection->create(dir.filePath(fileName), login.user, login.password);
    return connection;
}

}  // namespace test

// The fixture of the database tests: a meeting database of its own per test, the core module
// connected to it, a second connection that looks from outside, and the popups it showed.
#pragma once

#include "db/ZCoreDbs.h"
#include "db/fb/Fb.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace fbtest {
class TcpProxy;
class TestServer;
}  // namespace fbtest

namespace test {

// One popup of the lines kind as it was shown.
struct ShownPopup {
    QString caption;
    QString text;
    QStringList lines;
};

class DbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The next popup shown; fails the test when there was none.
    ShownPopup takePopup();
    // The first value of a select run on a connection of its own (it sees what is committed).
    QVariant peek(const QString& sql, const fb::Params& params = {});
    // Runs and commits a change through the outside connection.
    void poke(const QString& sql, const fb::Params& params = {});
    // The rows of the tables that the core module's attachment has read so far, by an index or in order, as
    // the engine counts them: what a statement costs, whatever the machine.
    qint64 rowsReadByModule(const QStringList& tables);
    // A second attachment to the test's database.
    fb::Connection& other();
    // A new, empty database file beside the test's database, attached on the returned connection.
    std::unique_ptr<fb::Connection> createEmptyDatabase(const QString& fileName);
    // Moves the test's database to another file (a server's folder): the module's connection and the
    // outside one are closed, the file is copied, the module attaches to moduleName and the outside
    // connection to otherName, both with the user and password.
    void moveDatabase(const QString& newPath, const QString& moduleName, const QString& otherName,
                      const QString& user, const QString& password);
    // Moves the test's database into the server's folder under the file name: the module and the outside
    // connection reach it through the server.
    void moveOntoServer(const fbtest::TestServer& server, const QString& fileName);
    // Moves the test's database into the server's folder under the file name, behind a new proxy: the
    // module reaches it through the proxy, the outside connection directly.
    void moveBehindProxy(const fbtest::TestServer& server, std::unique_ptr<fbtest::TcpProxy>& proxy,
                         const QString& fileName);

    ScriptedDialogs dialogs;
    TempSettings settings;
    QTemporaryDir dir;
    QString path;
    std::deque<ShownPopup> popups;

private:
    std::unique_ptr<fb::Connection> m_other;
    QString m_otherName;
    QString m_otherUser;
    QString m_otherPassword;
};

}  // namespace test

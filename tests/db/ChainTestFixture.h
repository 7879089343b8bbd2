// The fixture of the tests on the upgrade chain: a database test whose database starts empty, to be
// brought by the chain to the version a test needs.
#pragma once

#include "db/DbTestFixture.h"

namespace test {

class ChainTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Brings the database through the chain to the version; true when it got there. Takes the list of
    // field rules that the chain shows on the way.
    bool upgradeTo(const QString& version);
    // The stored version, read from outside.
    QString version();
    // The first value of a select with the key bound to :K, as text.
    QString text(const QString& sql, int key);
    // True when a progress window with this caption was opened.
    bool shownProgress(const QString& caption) const;
    // Runs the rest of the test as another program of the suite.
    void runAs(const QString& appCode);
};

}  // namespace test

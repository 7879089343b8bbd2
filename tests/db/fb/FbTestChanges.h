// A change of the schema on a connection of the tests, as another program of the suite would make it.
#pragma once

#include "db/fb/Fb.h"

#include <QString>
#include <gtest/gtest.h>

namespace fbtest {

// Runs the statement on a transaction of its own: true when it went through; false when the engine refused it
// because another attachment's statement holds what it changes ("object in use"), the one refusal expected.
inline bool changeUnlessInUse(fb::Connection& on, const QString& sql)
{
    fb::Transaction tx(on, fb::TxParams::modify());
    tx.start();
    try {
        fb::execute(tx, sql);
        tx.commit();
        return true;
    } catch (const fb::Error& error) {
        EXPECT_TRUE(error.hasGdsCode(335544453)) << error.what();  // isc_obj_in_use
        tx.rollback();
        return false;
    }
}

}  // namespace fbtest

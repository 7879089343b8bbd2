// A range error raised inside an event handler is shown and the event loop carries on.
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZApplication.h"
#include "platform/RangeError.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Throws for a User event only, so one object can serve for both the failing event and the
// ordinary one after it.
class Thrower : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw platform::RangeError("Range check error: count = 70000");
        return QObject::event(e);
    }
};

TEST(ZApplicationNotify, ShowsARangeErrorAndCarriesOn)
{
    auto* app = dynamic_cast<ZApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr) << "the test main must create a ZApplication";
    test::ScriptedDialogs dialogs;
    dialogs.expect("Range check error: count = 70000");
    Thrower thrower;
    QEvent event(QEvent::User);
    // notify is called directly so that its result can be read: an event whose handler raised the
    // error counts as not handled.
    EXPECT_FALSE(app->notify(&thrower, &event));
    // Goes through the same application object and receiver, to show that neither is left unusable
    // by the error.
    QEvent other(QEvent::None);
    EXPECT_NO_THROW(app->notify(&thrower, &other));
}

}  // namespace

// Database events: the dispatch of a received event by name and running program, and the triggers
// of the meeting schema.
#include "DbTestFixture.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbEvents.h"
#include "frame/ZAppGlobals.h"
#include "frame/Zstring.h"

#include <QLabel>
#include <QTimer>
#include <stdexcept>

using test::DbTest;

namespace {

// Feeds event names to ZDbEventDispatch, mostly by direct call and once through the listener's
// signal, and checks which action follows. The action depends on the name and on the program code
// set by runAs, and in the cases tried here a box announcing the event comes first. Actions reach
// the screens through a notify callback and two hook structures shared by the whole process, so
// the tests must clear these again.
class DbEvents : public DbTest {
protected:
    void TearDown() override
    {
        // The callbacks capture locals of a test by reference, so none may stay installed after
        // it.
        ZSetEifFilesLoadedNotify({});
        DbTest::TearDown();
    }
    void runAs(const QString& appCode)
    {
        // The old globals are freed first, then built anew with the given code.
        ZFreeAppGlobals();
        ZCreateAppGlobals(appCode, 1);
    }
    void dispatch(const QString& name)
    {
        bool cancel = false;
        ZDbEventDispatch(nullptr, name, 1, cancel);
    }
};

TEST_F(DbEvents, TheListenerIsCreatedWithoutNamesAndItsAlertReachesTheDispatch)
{
    TdmdCoreDbs& module = *dmdCoreDbs();
    EXPECT_FALSE(module.oEvents.isActive());
    EXPECT_TRUE(module.oEvents.names().isEmpty());
    int loaded = 0;
    ZSetEifFilesLoadedNotify([&] { ++loaded; });
    dialogs.expect(QStringLiteral("Received an event TMTC_LOADED"));
    // Emitting the signal by hand tests the connection to the dispatch without waiting for the
    // server.
    emit module.oEvents.eventAlert(QStringLiteral("TMTC_LOADED"), 1);
    EXPECT_EQ(loaded, 1);
}

TEST_F(DbEvents, EachNameHasItsActionForTheRunningProgram)
{
    int loaded = 0;
    ZSetEifFilesLoadedNotify([&] { ++loaded; });
    // This name is known but has no action for the current program, so no error follows, unlike
    // CLRM_STATUS below.
    dialogs.expect(QStringLiteral("Received an event DRAW_RELESD"));
    dispatch(QStringLiteral("DRAW_RELESD"));
    dialogs.expect(QStringLiteral("Received an event CLRM_STATUS"));
    dialogs.expectErrorBox(88842, QStringLiteral("Unkown database trigger event:") + CR + QStringLiteral("CLRM_STATUS"));
    dispatch(QStringLiteral("CLRM_STATUS"));
    EXPECT_EQ(loaded, 0);

    // An exception from the callback is caught by the dispatch and shown in a box.
    ZSetEifFilesLoadedNotify([] { throw std::runtime_error("screen gone"); });
    dialogs.expect(QStringLiteral("Received an event TMTC_LOADED"));
    dialogs.expectErrorBox(28863, QStringLiteral("TriggerAction does not exist:") + CR + QStringLiteral("screen gone"));
    dispatch(QStringLiteral("TMTC_LOADED"));

    // The throwing callback is still installed; under this code it is not called, so no error box
    // is expected.
    runAs(QStringLiteral("KSTR"));
    dialogs.expect(QStringLiteral("Received an event TMTC_LOADED"));
    dispatch(QStringLiteral("TMTC_LOADED"));
}

TEST_F(DbEvents, ReleasedDrawsAndResultsLightTheIndicatorsOfTheirPrograms)
{
    QLabel display;
    QLabel officials;
    QTimer timer;
    xReleasedHookDisplayForm().indicator = &display;
    // The counter starts at 7 so that its reset to 0 can be seen.
    xReleasedHookOfficialsForm() = {&officials, &timer, 7};

    runAs(QStringLiteral("KGLM"));
    dialogs.expect(QStringLiteral("Received an event RESLT_RELESD"));
    dispatch(QStringLiteral("RESLT_RELESD"));
    EXPECT_EQ(display.palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_FALSE(timer.isActive());

    runAs(QStringLiteral("KMDL"));
    dialogs.expect(QStringLiteral("Received an event DRAW_RELESD"));
    dispatch(QStringLiteral("DRAW_RELESD"));
    EXPECT_EQ(officials.palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(xReleasedHookOfficialsForm().counter, 0);
    // The hooks point at the local labels and timer, so they are emptied before those are
    // destroyed.
    xReleasedHookDisplayForm() = {};
    xReleasedHookOfficialsForm() = {};
}

TEST_F(DbEvents, TheSchemaHasTheTriggersOfItsEventsButNoneForRaceDone)
{
    EXPECT_EQ(ZTriggerName(QStringLiteral("TMTC_LOADED")), "TRIGGER_TMTC_LOADED");
    EXPECT_EQ(ZSignalTableName(QStringLiteral("RACE_DONE")), "T_TRGR_RACE_DONE");
    EXPECT_TRUE(ZTriggerExists(ZTriggerName(QStringLiteral("TMTC_LOADED"))));
    EXPECT_FALSE(ZTriggerExists(ZTriggerName(QStringLiteral("RACE_DONE"))));
}

}  // namespace

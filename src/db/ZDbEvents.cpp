// Database events: trigger probe, dispatch of received events and the released-draw hooks.
#include "db/ZDbEvents.h"

#include "db/ZDbUdfs.h"
#include "frame/ZAppGlobals.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"

#include <QPalette>
#include <QTimer>
#include <QWidget>
#include <exception>

namespace {

// Turns named database events into reactions of the running program, and builds the signal tables
// and triggers behind such events. An event name gives both the table and the trigger name, so
// creation and lookup agree on them. A received event goes to the dispatcher, which picks a
// reaction by event name and then by application code. The reactions work on state kept for the
// whole process: two hook forms, filled in through the references handed out here, and one
// replaceable callback for loaded files.
std::function<void()>& filesLoadedSlot()
{
    static std::function<void()> notify;
    return notify;
}

// Compares the code exactly, case included. Without application globals it matches nothing, so the
// dispatcher then takes no action for a known event.
bool runningAppIs(std::initializer_list<const char*> codes)
{
    const TAppGlobals* app = xAppGlobals();
    if (!app)
        return false;
    for (const char* code : codes)
        if (app->appCode == QLatin1String(code))
            return true;
    return false;
}

// Red indicator with white writing: the sign that a draw or results were released.
bool showReleased(TReleasedHookForm& form)
{
    if (!form.indicator)
        return false;
    QPalette palette = form.indicator->palette();
    // Window and Button are both set because widgets differ in which role paints their background.
    palette.setColor(QPalette::Window, Qt::red);
    palette.setColor(QPalette::Button, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    // Without this, a plain widget may leave its background unpainted and the red would not show.
    form.indicator->setAutoFillBackground(true);
    form.indicator->setPalette(palette);
    return true;
}

}  // namespace

// For DRAW_RELESD the table is T_TRGR_DRAW_RELESD and the trigger TRIGGER_DRAW_RELESD.
QString ZSignalTableName(const QString& eventName) { return QStringLiteral("T_TRGR_") + eventName; }
QString ZTriggerName(const QString& eventName) { return QStringLiteral("TRIGGER_") + eventName; }

bool ZTriggerExists(const QString& triggerName)
{
    // The system table can pad names with trailing blanks, hence the trim before comparing.
    return ZSqlNRecs(QStringLiteral("select count(*) as NRECS from RDB$TRIGGERS") + CR
                         + QStringLiteral(" where trim(trailing from RDB$TRIGGER_NAME) = :TRIGGER_NAME;"),
                     {{QStringLiteral("TRIGGER_NAME"), triggerName}})
        > 0;
}

bool ZCreateSignalTable(const QString& eventName)
{
    return ZSqlBatchExec(QStringLiteral("create table ") + ZSignalTableName(eventName) + QStringLiteral(" ( ") + CR
                         + QStringLiteral(" DUMMYNO integer , ") + CR + QStringLiteral(" MEETINGNO integer )"));
}

bool ZCreateEventTrigger(const QString& eventName)
{
    // The table must come first, as the trigger is attached to it; if that fails, no trigger is
    // attempted.
    return ZCreateSignalTable(eventName)
        && ZCreatePostEventTrigger(ZSignalTableName(eventName), ZTriggerName(eventName), eventName);
}

bool ZCreateTriggerResltRelesd() { return ZCreateEventTrigger(QStringLiteral("RESLT_RELESD")); }
bool ZCreateTriggerDrawRelesd() { return ZCreateEventTrigger(QStringLiteral("DRAW_RELESD")); }
bool ZCreateTriggerClrmStatus() { return ZCreateEventTrigger(QStringLiteral("CLRM_STATUS")); }
bool ZCreateTriggerClrmDrawn() { return ZCreateEventTrigger(QStringLiteral("CLRM_DRAWN")); }
bool ZCreateTriggerRaceDone() { return ZCreateEventTrigger(QStringLiteral("RACE_DONE")); }
bool ZCreateTriggerTmtcLoaded() { return ZCreateEventTrigger(QStringLiteral("TMTC_LOADED")); }

TReleasedHookForm& xReleasedHookDisplayForm()
{
    static TReleasedHookForm form;
    return form;
}

TReleasedHookForm& xReleasedHookOfficialsForm()
{
    static TReleasedHookForm form;
    return form;
}

void ZReleasedHookDisplay() { showReleased(xReleasedHookDisplayForm()); }

void ZReleasedHookOfficials()
{
    TReleasedHookForm& form = xReleasedHookOfficialsForm();
    // With no indicator set, the timer and the counter stay untouched.
    if (!showReleased(form))
        return;
    // Starting a timer that already runs restarts its interval, so a second release begins a full
    // one again.
    if (form.timer)
        form.timer->start();
    form.counter = 0;
}

std::function<void()> ZSetEifFilesLoadedNotify(std::function<void()> notify)
{
    // After the swap the parameter holds the former callback, which the caller can keep and put
    // back later. Passing an empty function switches the notification off.
    std::swap(filesLoadedSlot(), notify);
    return notify;
}

void ZDbEventDispatch(QObject* /*sender*/, const QString& eventName, long /*eventCount*/, bool& /*cancel*/)
{
    ZInfo(QStringLiteral("Received an event ") + eventName);
    try {
        if (eventName == QLatin1String("DRAW_RELESD") || eventName == QLatin1String("RESLT_RELESD")) {
            if (runningAppIs({"KSTR", "KMDL", "KANC"}))
                ZReleasedHookOfficials();
            else if (runningAppIs({"KGLM"}))
                ZReleasedHookDisplay();
        } else if (eventName == QLatin1String("TMTC_LOADED")) {
            // The slot is tested first because calling an empty std::function throws, which would
            // end up as error 28863 below.
            if (runningAppIs({"MPFL"}) && filesLoadedSlot())
                filesLoadedSlot()();
        } else {
            ZError(88842, QStringLiteral("Unkown database trigger event:") + CR + eventName);
        }
    } catch (const std::exception& e) {
        // An event arrives from the event loop: nothing of the action may escape into it.
        ZError(28863, QStringLiteral("TriggerAction does not exist:") + CR + QString::fromUtf8(e.what()));
    }
}

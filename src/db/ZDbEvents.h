// Database events: the names the suite posts, the probe of their triggers and the dispatch of a
// received event on the user-interface thread.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class QObject;
class QTimer;
class QWidget;

// The signal table and the trigger of an event name.
QString ZSignalTableName(const QString& eventName);
QString ZTriggerName(const QString& eventName);
// True when the database holds the trigger of this name.
bool ZTriggerExists(const QString& triggerName);

// Makes the signal table of an event name on the batch transaction.
bool ZCreateSignalTable(const QString& eventName);
// Makes the signal table of an event name and its trigger that posts the event, on the batch
// transaction; false as soon as one statement fails.
bool ZCreateEventTrigger(const QString& eventName);
bool ZCreateTriggerResltRelesd();
bool ZCreateTriggerDrawRelesd();
bool ZCreateTriggerClrmStatus();
bool ZCreateTriggerClrmDrawn();
bool ZCreateTriggerRaceDone();
bool ZCreateTriggerTmtcLoaded();

// Handles one received event (only the name is used): an information box first, then the action
// of the name for the running program. Unknown names are error 88842; a failing action is 28863.
void ZDbEventDispatch(QObject* sender, const QString& eventName, long eventCount, bool& cancel);

// The indicator forms of the display and officials programs; empty in this program.
struct TReleasedHookForm {
    QPointer<QWidget> indicator;
    QPointer<QTimer> timer;
    int counter = 0;
};
TReleasedHookForm& xReleasedHookDisplayForm();
TReleasedHookForm& xReleasedHookOfficialsForm();
void ZReleasedHookDisplay();
void ZReleasedHookOfficials();

// The import screen's refresh of its loaded-files display, registered by the timing-exchange layer;
// an empty function unregisters. Returns the previous one.
std::function<void()> ZSetEifFilesLoadedNotify(std::function<void()> notify);

// The import screen's worker: the writing of an import runs on a thread with a database attachment of its
// own, so that the screen stays painted and answerable while the database works or does not answer.
#pragma once

#include "db/fb/FbTwin.h"
#include "model/BesideThread.h"
#include "platform/HeldReports.h"

#include <QObject>
#include <functional>
#include <vector>

namespace eif {

// Made and used on the screen's thread. Its thread (beside::Thread) attaches to the database (with the
// login, call limit and connect timeout given) at its first job, and works on that attachment alone, apart
// from the monitor's: an import and a poll of the folder may run at once. Each job gets a copy of the current
// meeting; what it would have shown is held (as beside the monitor) and handed to `done` on the screen's thread.
class ImportWorker : public QObject {
    Q_OBJECT
public:
    ImportWorker(fb::ConnectionLogin login, int connectTimeoutSeconds);
    // Waits for the job at hand, whose `done` is then not called: a moment, and then its database call is
    // cancelled, with a window saying that the program is finishing.
    ~ImportWorker() override;

    // Hands the work to the thread; only while it is idle, that is before the first job or after the last
    // one's `done`. The windows the work opens and closes (the wait for another PC) go to `window` on the screen's
    // thread, before `done`.
    void run(std::function<void()> work, std::function<void(std::vector<ui::HeldReport>)> done,
             std::function<void(const ui::WindowEvent&)> window = {});

private:
    const QString m_database;
    beside::Thread m_thread;
};

}  // namespace eif

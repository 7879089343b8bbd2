// The import screen's jobs on its thread beside the screen.
#include "eif/ui/EIF_ImportWorker.h"

#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "model/MeetingGlobals.h"

namespace eif {

// The database name is copied out of the login before the login is moved into m_thread. Members
// are initialised in the order of their declaration, so putting m_thread before m_database in the
// class would read a login already moved from.
ImportWorker::ImportWorker(fb::ConnectionLogin login, int connectTimeoutSeconds)
    : m_database(login.database),
      m_thread(str("the import"), str("The import stopped:"), std::move(login), connectTimeoutSeconds)
{
}

ImportWorker::~ImportWorker() = default;

void ImportWorker::run(std::function<void()> work, std::function<void(std::vector<ui::HeldReport>)> done,
                       std::function<void(const ui::WindowEvent&)> window)
{
    // A local copy for the job to capture: the job runs on the other thread and so needs nothing
    // of this object for its message.
    const QString database = m_database;
    m_thread.post({cm,
                   [work = std::move(work), database](const beside::Thread::Attach& attach) {
                       // A connection lost later the import itself connects again.
                       if (!attach.attached) {
                           ZWarning(str("The import cannot reach the database:") + CR + database + CR + CR + attach.failure
                                    + CR + CR + str("Nothing was imported: try again when it is back."));
                           return;
                       }
                       work();
                   },
                   std::move(done), std::move(window)});
}

}  // namespace eif

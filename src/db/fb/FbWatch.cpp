// The watchdog of the Firebird layer: every operation on a connection with a time limit is cancelled when
// it runs over the limit, and its attachment is cut when even the cancel gets no answer.
#include "db/fb/FbInternal.h"

#include "platform/Termination.h"

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

using namespace Firebird;

namespace fb::detail {

namespace {

using Clock = std::chrono::steady_clock;

// The call is cancelled this long before its limit (at most half the limit); when it has not come back
// at the limit, its attachment is cut. A server that is silent gets no cancel either, so the cut is what
// ends such a call, at the limit.
constexpr std::chrono::milliseconds kCancelGrace{2000};
// Once the program is asked to end, a remote call waits no longer than this.
constexpr std::chrono::milliseconds kEndingLimit{300};
// How often the watchdog looks whether the program was asked to end while remote calls run.
constexpr std::chrono::milliseconds kEndingCheck{100};

struct Entry {
    IAttachment* attachment = nullptr;
    Clock::time_point started;
    Clock::time_point deadline;  // the next step: the cancel, then the cut; max() without a limit
    Clock::time_point cutAt;     // the limit
    bool remote = false;
    int stage = 0;               // 0 running, 1 cancelled, 2 cut
    bool busy = false;           // the watchdog is cancelling it right now

    // A remote call of a program that is asked to end is cut short: the end must not wait for a server.
    Clock::time_point due() const
    {
        if (remote && stage == 0 && platform::terminationRequested())
            return std::min(deadline, started + kEndingLimit);
        return deadline;
    }
};

// One thread for the whole process; it sleeps until the earliest deadline of the watched calls.
class Watchdog {
public:
    static Watchdog& instance()
    {
        // Never destroyed: calls may still be watched while the process ends.
        static Watchdog* const dog = new Watchdog;
        return *dog;
    }

    std::list<Entry>::iterator add(IAttachment* attachment, bool remote, Clock::time_point deadline)
    {
        std::unique_lock lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        const Clock::time_point now = Clock::now();
        Clock::time_point cancelAt = deadline;
        if (deadline != Clock::time_point::max())
            cancelAt = deadline - std::min<Clock::duration>(kCancelGrace, (deadline - now) / 2);
        m_entries.push_back({attachment, now, cancelAt, deadline, remote, 0, false});
        auto it = std::prev(m_entries.end());
        m_wake.notify_all();
        return it;
    }

    // Forgets the entry once no cancel of it is under way; the stage it reached.
    int remove(std::list<Entry>::iterator it)
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return !it->busy; });
        const int stage = it->stage;
        m_entries.erase(it);
        return stage;
    }

private:
    Watchdog() = default;

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            const Clock::time_point now = Clock::now();
            Clock::time_point next = Clock::time_point::max();
            Entry* due = nullptr;
            for (Entry& entry : m_entries) {
                if (entry.stage >= 2)
                    continue;
                // A termination signal cannot wake this thread: while remote calls run, it looks often.
                if (entry.remote && entry.stage == 0)
                    next = std::min(next, now + kEndingCheck);
                if (entry.due() <= now && !due)
                    due = &entry;
                else
                    next = std::min(next, entry.due());
            }
            if (!due) {
                if (next == Clock::time_point::max())
                    m_wake.wait(lock);
                else
                    m_wake.wait_until(lock, next);
                continue;
            }
            // The cancel goes to the engine without the lock, so that a call that ends meanwhile can
            // come back; its entry stays until the cancel is done, and with it the attachment.
            due->busy = true;
            const int kind = due->stage == 0 ? fb_cancel_raise : fb_cancel_abort;
            IAttachment* attachment = due->attachment;
            lock.unlock();
            {
                Status status;
                attachment->cancelOperation(&status, kind);
            }
            lock.lock();
            due->busy = false;
            due->stage += 1;
            due->deadline = std::max(Clock::now(), due->cutAt);
            // A call cut short for the end of the program needs no polite second try.
            if (due->remote && platform::terminationRequested())
                due->deadline = Clock::now();
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::list<Entry> m_entries;
    std::thread m_thread;
};

}  // namespace

struct Watch::State {
    std::list<Entry>::iterator entry;
    bool watching = false;
};

Watch::Watch(Connection::Impl* connection) : m_connection(connection), m_state(std::make_unique<State>())
{
    if (!connection || !connection->attachment)
        return;
    if (!connection->remote && connection->callLimitMs <= 0)
        return;
    // A remote call may wait for a server that does not answer: a termination signal during it ends the
    // process at once, and one that came just before it cuts it short.
    if (connection->remote)
        m_blocking.emplace();
    const Clock::time_point deadline = connection->callLimitMs > 0
                                           ? Clock::now() + std::chrono::milliseconds(connection->callLimitMs)
                                           : Clock::time_point::max();
    m_state->entry = Watchdog::instance().add(connection->attachment, connection->remote, deadline);
    m_state->watching = true;
}

Watch::~Watch()
{
    finish();
}

int Watch::finish()
{
    if (!m_state->watching)
        return m_stage;
    m_state->watching = false;
    m_stage = Watchdog::instance().remove(m_state->entry);
    return m_stage;
}

void Watch::failed(Error& error)
{
    const int stage = finish();
    if (!m_connection)
        return;
    if (stage > 0) {
        const int seconds = (m_connection->callLimitMs + 999) / 1000;
        Error timedOut(QStringLiteral("The database did not answer within %1 seconds, so the operation was stopped.")
                           .arg(seconds)
                           + QLatin1Char('\n') + error.message(),
                       error.sqlCode(), error.gdsCode(), error.sql());
        timedOut.setGdsCodes(error.gdsCodes());
        timedOut.setTimedOut(true);
        error = timedOut;
    }
    if (error.timedOut() || error.connectionLost()) {
        m_connection->broken = true;
        if (m_connection->brokenReason.isEmpty())
            m_connection->brokenReason = error.message();
    }
}

void Watch::succeeded()
{
    const int stage = finish();
    // A cancel that came as the call was ending must not stop the next operation.
    if (stage == 1 && m_connection && m_connection->attachment) {
        Status status;
        m_connection->attachment->cancelOperation(&status, fb_cancel_disable);
        status.clear();
        m_connection->attachment->cancelOperation(&status, fb_cancel_enable);
    }
}

}  // namespace fb::detail

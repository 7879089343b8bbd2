// The watchdog of the Firebird layer: every operation on a connection with a time limit is cancelled when
// it runs over the limit, and its attachment is cut when even the cancel gets no answer.
#include "db/fb/FbInternal.h"

#include "platform/Termination.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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

}  // namespace

// One watched call and the cancels sent for it. Shared with the threads that carry the cancels to the
// engine, which may come back after the call has ended.
struct CancelState {
    IAttachment* attachment = nullptr;
    Clock::time_point started;
    Clock::time_point deadline;  // the next step: the cancel, then the cut; max() without a limit
    Clock::time_point cutAt;     // the limit
    bool remote = false;
    int stage = 0;     // 0 running, 1 cancel sent, 2 cut sent
    int raising = 0;   // polite cancels on their way to the engine
    bool raised = false;  // a polite cancel came back from the engine
    int cutting = 0;   // cuts on their way to the engine

    // A remote call of a program that is asked to end is cut short: the end must not wait for a server.
    Clock::time_point due() const
    {
        if (remote && stage == 0 && platform::terminationRequested())
            return std::min(deadline, started + kEndingLimit);
        return deadline;
    }
};

namespace {

// One thread for the whole process; it sleeps until the earliest deadline of the watched calls and hands
// each cancel to a thread of its own, so that no cancel can hold up another call's deadline.
class Watchdog {
public:
    static Watchdog& instance()
    {
        // Never destroyed: calls may still be watched, and cancels under way, while the process ends.
        static Watchdog* const dog = new Watchdog;
        return *dog;
    }

    std::shared_ptr<CancelState> add(IAttachment* attachment, bool remote, Clock::time_point started,
                                     Clock::time_point cancelAt, Clock::time_point cutAt)
    {
        std::unique_lock lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        auto call = std::make_shared<CancelState>();
        call->attachment = attachment;
        call->started = started;
        call->deadline = cancelAt;
        call->cutAt = cutAt;
        call->remote = remote;
        m_calls.push_back(call);
        m_wake.notify_all();
        return call;
    }

    // The call is over: no cancel is sent for it any more. A cut on its way is let finish (for a moment
    // at most), so that the attachment is not let go while the engine is cutting it. The stage it reached.
    int remove(const std::shared_ptr<CancelState>& call)
    {
        std::unique_lock lock(m_mutex);
        std::erase(m_calls, call);
        m_back.wait_for(lock, kCancelGrace, [&] { return call->cutting == 0; });
        return call->stage;
    }

    // Waits until no polite cancel of the call is on its way, at most until its limit. True when none is.
    bool settle(const std::shared_ptr<CancelState>& call, bool& raised)
    {
        std::unique_lock lock(m_mutex);
        const Clock::time_point until = call->cutAt == Clock::time_point::max() ? Clock::now() + kCancelGrace : call->cutAt;
        const bool settled = m_back.wait_until(lock, until, [&] { return call->raising == 0; });
        raised = call->raised;
        return settled;
    }

    CancelHook setHook(CancelHook hook)
    {
        std::lock_guard lock(m_mutex);
        std::swap(m_hook, hook);
        return hook;
    }

private:
    Watchdog() = default;

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            const Clock::time_point now = Clock::now();
            Clock::time_point next = Clock::time_point::max();
            std::shared_ptr<CancelState> due;
            for (const std::shared_ptr<CancelState>& call : m_calls) {
                if (call->stage >= 2)
                    continue;
                // A termination signal cannot wake this thread: while remote calls run, it looks often.
                if (call->remote && call->stage == 0)
                    next = std::min(next, now + kEndingCheck);
                if (call->due() <= now && !due)
                    due = call;
                else
                    next = std::min(next, call->due());
            }
            if (!due) {
                if (next == Clock::time_point::max())
                    m_wake.wait(lock);
                else
                    m_wake.wait_until(lock, next);
                continue;
            }
            const bool raise = due->stage == 0;
            due->stage += 1;
            due->deadline = raise ? std::max(now, due->cutAt) : Clock::time_point::max();
            // A call cut short for the end of the program needs no polite second try.
            if (raise && due->remote && platform::terminationRequested())
                due->deadline = now;
            send(lock, due, raise);
        }
    }

    // Carries one cancel to the engine on a thread of its own; the attachment is held until it is back.
    void send(std::unique_lock<std::mutex>& lock, const std::shared_ptr<CancelState>& call, bool raise)
    {
        ++(raise ? call->raising : call->cutting);
        call->attachment->addRef();
        const CancelHook hook = m_hook;
        auto deliver = [this, call, raise, hook] {
            const auto cancel = [&] {
                Status status;
                call->attachment->cancelOperation(&status, raise ? fb_cancel_raise : fb_cancel_abort);
            };
            if (hook)
                hook(raise ? CancelKind::Raise : CancelKind::Abort, cancel);
            else
                cancel();
            call->attachment->release();
            std::lock_guard back(m_mutex);
            if (raise) {
                --call->raising;
                call->raised = true;
            } else {
                --call->cutting;
            }
            m_back.notify_all();
        };
        try {
            std::thread(deliver).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the cancel goes from here, as the only way left to send it.
            lock.unlock();
            deliver();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_back;
    std::vector<std::shared_ptr<CancelState>> m_calls;
    std::thread m_thread;
    CancelHook m_hook;
};

QString silentText(int milliseconds)
{
    return QStringLiteral("The database did not answer within %1 seconds, so the operation was stopped.")
        .arg((milliseconds + 999) / 1000);
}

// A polite cancel of an earlier call that was still on its way when that call ended must not stop a later
// one: the later call waits for it (at most until the earlier call's limit) and then takes it back. One
// that does not come back leaves the attachment in doubt: the connection is broken, and reconnecting
// leaves it behind.
void settle(Connection::Impl& connection, const std::shared_ptr<CancelState>& pending)
{
    bool raised = false;
    if (!Watchdog::instance().settle(pending, raised)) {
        connection.markBroken(QStringLiteral("The database did not answer the cancel of an operation in time."));
        return;
    }
    if (raised && connection.attachment) {
        Status status;
        connection.attachment->cancelOperation(&status, fb_cancel_disable);
        status.clear();
        connection.attachment->cancelOperation(&status, fb_cancel_enable);
    }
}

}  // namespace

struct Watch::State {
    std::shared_ptr<CancelState> call;
    int limitMs = 0;  // the limit of this call, with its lock wait
    int stage = 0;
};

Watch::Watch(Connection::Impl* connection, int lockWaitMs) : m_connection(connection), m_state(std::make_unique<State>())
{
    if (!connection || !connection->attachment)
        return;
    // The call is watched from the start, also while it waits for an earlier call's cancel.
    const std::shared_ptr<CancelState> pending = std::move(connection->pendingCancel);
    start(*connection, lockWaitMs);
    if (pending)
        settle(*connection, pending);
}

void Watch::start(Connection::Impl& connection, int lockWaitMs)
{
    if (!connection.remote && connection.callLimitMs <= 0)
        return;
    // A remote call may wait for a server that does not answer: a termination signal during it ends the
    // process at once, and one that came just before it cuts it short.
    if (connection.remote)
        m_blocking.emplace();
    const Clock::time_point now = Clock::now();
    Clock::time_point cancelAt = Clock::time_point::max();
    Clock::time_point cutAt = Clock::time_point::max();
    if (connection.callLimitMs > 0) {
        const std::chrono::milliseconds limit(connection.callLimitMs);
        // A lock wait that the transaction asks for is no silence: the call gets its limit on top of it.
        const std::chrono::milliseconds lockWait(std::max(lockWaitMs, 0));
        cutAt = now + lockWait + limit;
        cancelAt = cutAt - std::min<std::chrono::milliseconds>(kCancelGrace, limit / 2);
        m_state->limitMs = int((lockWait + limit).count());
    }
    m_state->call = Watchdog::instance().add(connection.attachment, connection.remote, now, cancelAt, cutAt);
}

Watch::~Watch()
{
    finish();
}

int Watch::finish()
{
    if (!m_state->call)
        return m_state->stage;
    m_state->stage = Watchdog::instance().remove(m_state->call);
    // A polite cancel sent for the call may land after it: the next operation settles it first.
    if (m_state->stage == 1 && m_connection && m_connection->attachment)
        m_connection->pendingCancel = m_state->call;
    m_state->call.reset();
    return m_state->stage;
}

void Watch::failed(Error& error)
{
    const int stage = finish();
    if (!m_connection)
        return;
    if (stage > 0) {
        Error timedOut(silentText(m_state->limitMs) + QLatin1Char('\n') + error.message(), error.sqlCode(),
                       error.gdsCode(), error.sql());
        timedOut.setGdsCodes(error.gdsCodes());
        timedOut.setTimedOut(true);
        error = timedOut;
    }
    if (error.timedOut() || error.connectionLost())
        m_connection->markBroken(error.message());
}

void Watch::succeeded()
{
    // An answer that came after the cut is the last one of that attachment.
    if (finish() >= 2 && m_connection)
        m_connection->markBroken(silentText(m_state->limitMs));
}

}  // namespace fb::detail

namespace fb {

CancelHook setCancelHook(CancelHook hook)
{
    return detail::Watchdog::instance().setHook(std::move(hook));
}

}  // namespace fb

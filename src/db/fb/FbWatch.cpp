// The watchdog of the Firebird layer: every operation on a connection with a time limit is cancelled when
// it runs over the limit, and its attachment is cut when even the cancel gets no answer; the operations of a
// connection stopped from another thread are cut short the same way.
#include "db/fb/FbInternal.h"

#include "platform/Termination.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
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
constexpr std::chrono::milliseconds kEndingLimit{kEndingLimitMs};
// How often the watchdog looks whether the program was asked to end while remote calls run.
constexpr std::chrono::milliseconds kEndingCheck{100};

}  // namespace

// One watched call and the cancels sent for it. Shared with the threads that carry the cancels to the
// engine, which may come back after the call has ended; used again for the connection's next call once
// nobody else holds it. Its fields are touched under the watchdog's lock.
struct CancelState {
    const Connection::Impl* owner = nullptr;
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
// each cancel to a thread of its own, so that no cancel can hold up another call's deadline. A cancel reaching
// the client library while its attachment is let go of, or while the library ends, can find what it uses freed:
// no cancel goes into the library with an attachment that its connection lets go of (letGoOf until gone), nor
// after the library's end began (libraryEnds), and those inside are waited for. The library's end waits for every
// attachment to go, so the holds of the cancels still on their way are let go of there.
class Watchdog {
public:
    static Watchdog& instance()
    {
        // Never destroyed: calls may still be watched, and cancels under way, while the process ends.
        static Watchdog* const dog = [] {
            auto* made = new Watchdog;
            fb_shutdown_callback(nullptr, &Watchdog::libraryEnds, fb_shut_preproviders, nullptr);
            return made;
        }();
        return *dog;
    }

    // Watches the call with the state given (fresh or the connection's spare). The watchdog's thread is woken
    // only when the call is due before the moment it sleeps until.
    void add(const std::shared_ptr<CancelState>& call, const Connection::Impl& owner, bool remote,
             Clock::time_point started, Clock::time_point cancelAt, Clock::time_point cutAt, Call kind)
    {
        std::unique_lock lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        *call = CancelState{};
        call->owner = &owner;
        call->attachment = owner.attachment;
        call->started = started;
        call->deadline = cancelAt;
        call->cutAt = cutAt;
        call->remote = remote;
        // A stop that came since the caller looked: the call is cut short as the stop cuts the others.
        if (owner.stopped)
            cutShort(*call, started, kind);
        m_calls.push_back(call);
        const Clock::time_point wake = remote ? std::min(call->due(), started + kEndingCheck) : call->due();
        if (wake < m_sleepUntil)
            m_wake.notify_one();
    }

    // The connection is stopped: its calls under way are cancelled now and cut a moment later.
    void stop(Connection::Impl& owner)
    {
        std::unique_lock lock(m_mutex);
        owner.stopped = true;
        const Clock::time_point now = Clock::now();
        for (const std::shared_ptr<CancelState>& call : m_calls)
            if (call->owner == &owner && call->stage < 2)
                cutShort(*call, now, Call::Work);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_wake.notify_one();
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

    // The attachment's connection lets go of it: no cancel goes into the library with it until gone(), and the
    // ones inside with it are waited for.
    void letGoOf(IAttachment* attachment)
    {
        std::unique_lock lock(m_mutex);
        m_going.push_back(attachment);
        m_back.wait(lock, [&] { return std::find(m_inside.begin(), m_inside.end(), attachment) == m_inside.end(); });
    }
    void gone(IAttachment* attachment)
    {
        std::lock_guard lock(m_mutex);
        eraseOne(m_going, attachment);
    }

private:
    Watchdog() = default;

    // The client library ends (at the end of the process), before it shuts its engines down: no cancel is sent
    // any more and no cancel's thread goes into the library; the calls under way there are waited for, and the
    // attachments that cancels still on their way hold are let go of here.
    static int libraryEnds(const int, const int, void*)
    {
        Watchdog& dog = instance();
        std::unique_lock lock(dog.m_mutex);
        dog.m_ending = true;
        dog.m_back.wait(lock, [&dog] { return dog.m_inside.empty(); });
        const std::vector<IAttachment*> held = std::exchange(dog.m_held, {});
        lock.unlock();
        for (IAttachment* attachment : held)
            attachment->release();
        return 0;
    }

    static void eraseOne(std::vector<IAttachment*>& attachments, IAttachment* attachment)
    {
        const auto found = std::find(attachments.begin(), attachments.end(), attachment);
        if (found != attachments.end())
            attachments.erase(found);
    }

    // A cancel's call into the client library with the attachment, left out while its connection lets go of it
    // and once the library ends.
    template <typename F>
    void intoLibrary(IAttachment* attachment, F&& call)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_ending || std::find(m_going.begin(), m_going.end(), attachment) != m_going.end())
                return;
            m_inside.push_back(attachment);
        }
        call();
        std::lock_guard lock(m_mutex);
        eraseOne(m_inside, attachment);
        m_back.notify_all();
    }

    // A cancel's thread lets go of its hold on the attachment, unless the library's end let go of it already.
    void letGo(IAttachment* attachment)
    {
        {
            std::lock_guard lock(m_mutex);
            const auto held = std::find(m_held.begin(), m_held.end(), attachment);
            if (held == m_held.end())
                return;
            m_held.erase(held);
            m_inside.push_back(attachment);
        }
        attachment->release();
        std::lock_guard lock(m_mutex);
        eraseOne(m_inside, attachment);
        m_back.notify_all();
    }

    // Work is cancelled at once, the undoing gets a moment first; either is cut a moment after its cancel.
    static void cutShort(CancelState& call, Clock::time_point now, Call kind)
    {
        const Clock::time_point cancelAt = kind == Call::Work ? now : now + kEndingLimit;
        if (call.stage == 0) {
            call.deadline = std::min(call.deadline, cancelAt);
            call.cutAt = std::min(call.cutAt, cancelAt + kEndingLimit);
        } else {
            call.deadline = std::min(call.deadline, now + kEndingLimit);
        }
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // Awake: a call added now is seen by the look below, with no need to wake the thread.
            m_sleepUntil = Clock::time_point::min();
            const Clock::time_point now = Clock::now();
            Clock::time_point next = Clock::time_point::max();
            std::shared_ptr<CancelState> due;
            for (const std::shared_ptr<CancelState>& call : m_calls) {
                // The client library has ended: no cancel is sent any more.
                if (m_ending)
                    break;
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
                m_sleepUntil = next;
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
        m_held.push_back(call->attachment);
        const CancelHook hook = m_hook;
        auto deliver = [this, call, raise, hook] {
            const auto cancel = [&] {
                intoLibrary(call->attachment, [&] {
                    Status status;
                    call->attachment->cancelOperation(&status, raise ? fb_cancel_raise : fb_cancel_abort);
                });
            };
            if (hook)
                hook(raise ? CancelKind::Raise : CancelKind::Abort, cancel);
            else
                cancel();
            letGo(call->attachment);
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
    // What the thread sleeps until (max: until woken); min while it is awake and looks at the calls.
    Clock::time_point m_sleepUntil = Clock::time_point::min();
    std::thread m_thread;
    CancelHook m_hook;
    bool m_ending = false;               // the client library has ended
    std::vector<IAttachment*> m_held;    // the attachments the cancels on their way hold, one entry a hold
    std::vector<IAttachment*> m_inside;  // the attachments of the cancels' calls inside the library, one a call
    std::vector<IAttachment*> m_going;   // the attachments their connections let go of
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

QString stoppedText()
{
    return QStringLiteral("The operation was cancelled: the work it belonged to is ending.");
}

Watch::Watch(Connection::Impl* connection, int lockWaitMs, Call call) : m_connection(connection)
{
    if (!connection || !connection->attachment)
        return;
    if (connection->stopped && call == Call::Work) {
        connection->markBroken(stoppedText());
        Error refused(stoppedText());
        refused.setStopped(true);
        throw refused;
    }
    // The call is watched from the start, also while it waits for an earlier call's cancel.
    const std::shared_ptr<CancelState> pending = std::move(connection->pendingCancel);
    start(*connection, lockWaitMs, call);
    if (pending)
        settle(*connection, pending);
}

void Watch::start(Connection::Impl& connection, int lockWaitMs, Call call)
{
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
        m_limitMs = int((lockWait + limit).count());
    }
    // Every call is watched, also one without a limit, so that a stop of its connection reaches it. The state
    // of the connection's last call is used again when no cancel holds it any more.
    if (!connection.spareCall || connection.spareCall.use_count() > 1)
        connection.spareCall = std::make_shared<CancelState>();
    m_call = connection.spareCall;
    Watchdog::instance().add(m_call, connection, connection.remote, now, cancelAt, cutAt, call);
}

Watch::~Watch()
{
    finish();
}

int Watch::finish()
{
    if (!m_call)
        return m_stage;
    m_stage = Watchdog::instance().remove(m_call);
    // A polite cancel sent for the call may land after it: the next operation settles it first.
    if (m_stage == 1 && m_connection && m_connection->attachment)
        m_connection->pendingCancel = m_call;
    m_call.reset();
    return m_stage;
}

void Watch::failed(Error& error)
{
    const bool stopped = m_call && m_connection && m_connection->stopped;
    const int stage = finish();
    if (!m_connection)
        return;
    if (stopped && stage > 0) {
        Error cancelled(stoppedText() + QLatin1Char('\n') + error.message(), error.sqlCode(), error.gdsCode(),
                        error.sql());
        cancelled.setGdsCodes(error.gdsCodes());
        cancelled.setStopped(true);
        error = cancelled;
        m_connection->markBroken(stoppedText());
        return;
    }
    if (stage > 0) {
        Error timedOut(silentText(m_limitMs) + QLatin1Char('\n') + error.message(), error.sqlCode(),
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
        m_connection->markBroken(m_connection->stopped ? stoppedText() : silentText(m_limitMs));
}

void throwWhenGone(Connection::Impl* connection, const Error& error)
{
    if (!connection || !connection->attachment || connection->stopped || error.connectionLost() || error.timedOut()
        || error.stopped() || error.hasGdsCode(isc_cancelled))
        return;
    // The remote client can hand the statement's own failure to the first ping once more, so a ping that fails
    // with anything but the connection's loss is asked again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Status status;
        connection->attachment->ping(&status);
        if (!status.failed())
            return;
        try {
            status.throwError(error.sql());
        } catch (const Error& gone) {
            if (gone.connectionLost())
                throw;
        }
    }
}

void stopCalls(Connection::Impl& connection)
{
    Watchdog::instance().stop(connection);
}

LettingGo::LettingGo(IAttachment* attachment) : m_attachment(attachment)
{
    Watchdog::instance().letGoOf(m_attachment);
}

LettingGo::~LettingGo()
{
    Watchdog::instance().gone(m_attachment);
}

}  // namespace fb::detail

namespace fb {

CancelHook setCancelHook(CancelHook hook)
{
    return detail::Watchdog::instance().setHook(std::move(hook));
}

}  // namespace fb

// The event alerter of the Firebird layer: engine callbacks handed to the owner's thread.
#include "db/fb/FbInternal.h"

#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <mutex>

using namespace Firebird;

namespace fb {

using detail::Ref;
using detail::Status;

namespace {

constexpr unsigned char kEpbVersion1 = 1;
constexpr int kMaxNames = 15;

// The event parameter block: version, then per name its length, its bytes and a 4-byte count.
std::vector<unsigned char> eventBlock(const QStringList& names)
{
    std::vector<unsigned char> block{kEpbVersion1};
    for (const QString& name : names) {
        const QByteArray bytes = name.toUtf8();
        block.push_back(static_cast<unsigned char>(bytes.size()));
        block.insert(block.end(), bytes.begin(), bytes.end());
        block.insert(block.end(), 4, 0);
    }
    return block;
}

// The counts of a block in name order.
std::vector<quint32> countsOf(const std::vector<unsigned char>& block)
{
    std::vector<quint32> counts;
    size_t at = 1;
    while (at < block.size()) {
        const size_t length = block[at];
        at += 1 + length;
        if (at + 4 > block.size())
            break;
        counts.push_back(quint32(block[at]) | quint32(block[at + 1]) << 8 | quint32(block[at + 2]) << 16
                         | quint32(block[at + 3]) << 24);
        at += 4;
    }
    return counts;
}

}  // namespace

// Lives as long as the engine may still call back; the owner detaches itself under the lock.
struct Events::Impl : detail::Dependent, std::enable_shared_from_this<Events::Impl> {
    std::mutex mutex;
    Events* owner = nullptr;              // guarded by mutex; null once the Events object is gone
    Connection::Impl* connection = nullptr;  // used in the owner's thread only
    IEvents* handle = nullptr;
    std::vector<unsigned char> block;     // the counts last seen, sent with each request
    QStringList names;
    quint64 generation = 0;               // bumped at each start/stop so late callbacks are dropped
    bool active = false;
    // The engine answers a new request at once with the counts it holds; start() waits for that
    // answer here so that the counts a later post raises are known to belong to that post.
    std::condition_variable baselineReady;
    bool awaitingBaseline = false;        // guarded by mutex
    std::optional<std::vector<unsigned char>> baseline;  // guarded by mutex
    quint64 baselineGeneration = 0;       // guarded by mutex

    class Callback;

    void queue();
    void establishBaseline();
    void cancel();
    void deliver(quint64 forGeneration, std::vector<unsigned char> result);
    void attachmentClosing() override { cancel(); }
    void connectionDestroyed() override { connection = nullptr; }
};

// The engine's callback object; it keeps the shared state alive while the engine holds it.
class Events::Impl::Callback final : public IEventCallbackImpl<Callback, CheckStatusWrapper> {
public:
    Callback(std::shared_ptr<Impl> impl, quint64 generation) : m_impl(std::move(impl)), m_generation(generation) {}

    void addRef() override { ++m_refs; }
    int release() override
    {
        if (--m_refs == 0) {
            delete this;
            return 0;
        }
        return 1;
    }

    // Runs on a thread of the client library.
    void eventCallbackFunction(unsigned int length, const ISC_UCHAR* events) override
    {
        if (length == 0 || !events)
            return;  // a cancelled request
        std::vector<unsigned char> result(events, events + length);
        std::lock_guard lock(m_impl->mutex);
        if (m_impl->awaitingBaseline && m_generation == m_impl->baselineGeneration) {
            m_impl->baseline = std::move(result);
            m_impl->baselineReady.notify_all();
            return;
        }
        if (!m_impl->owner)
            return;
        std::shared_ptr<Impl> impl = m_impl;
        const quint64 generation = m_generation;
        QMetaObject::invokeMethod(
            m_impl->owner, [impl, generation, result = std::move(result)]() mutable {
                impl->deliver(generation, std::move(result));
            },
            Qt::QueuedConnection);
    }

private:
    std::shared_ptr<Impl> m_impl;
    quint64 m_generation;
    std::atomic<int> m_refs{1};
};

void Events::Impl::queue()
{
    IAttachment* attachment = connection ? connection->checkedAttachment() : nullptr;
    if (!attachment)
        throw Error(QStringLiteral("The database is not connected."));
    auto* callback = new Callback(shared_from_this(), generation);
    Status status;
    IEvents* events = attachment->queEvents(&status, callback, unsigned(block.size()), block.data());
    callback->release();  // the engine holds its own reference while the request is queued
    status.check();
    handle = events;
}

void Events::Impl::establishBaseline()
{
    {
        std::lock_guard lock(mutex);
        awaitingBaseline = true;
        baselineGeneration = generation;
        baseline.reset();
    }
    queue();
    std::unique_lock lock(mutex);
    const bool answered = baselineReady.wait_for(lock, std::chrono::seconds(30), [this] { return baseline.has_value(); });
    awaitingBaseline = false;
    std::optional<std::vector<unsigned char>> counts = std::move(baseline);
    baseline.reset();
    lock.unlock();
    if (!answered || counts->size() != block.size()) {
        cancel();
        throw Error(QStringLiteral("The database did not answer the request for events."));
    }
    handle->release();  // this request has fired
    handle = nullptr;
    block = std::move(*counts);
}

void Events::Impl::cancel()
{
    ++generation;
    active = false;
    if (!handle)
        return;
    Status status;
    handle->cancel(&status);
    if (status.failed())
        handle->release();  // fired already or the attachment is gone
    handle = nullptr;
}

void Events::Impl::deliver(quint64 forGeneration, std::vector<unsigned char> result)
{
    if (!active || forGeneration != generation || result.size() != block.size())
        return;
    const std::vector<quint32> before = countsOf(block);
    const std::vector<quint32> after = countsOf(result);
    block = std::move(result);
    if (handle) {
        handle->release();  // this request has fired; a new one follows
        handle = nullptr;
    }
    Events* self = owner;
    // Queue again before telling anyone, so that posts during the handler are not lost.
    try {
        queue();
    } catch (const Error&) {
        // The attachment is gone; no error may cross the event loop, and nothing more will come.
        active = false;
    }
    for (size_t i = 0; i < after.size() && i < before.size() && i < size_t(names.size()); ++i) {
        if (after[i] > before[i] && self)
            emit self->eventAlert(names.at(int(i)), int(after[i] - before[i]));
    }
}

Events::Events(Connection& connection, QObject* parent)
    : QObject(parent)
    , m_connection(connection)
    , m_impl(std::make_shared<Impl>())
{
    m_impl->owner = this;
    m_impl->connection = &connection.impl();
    m_impl->connection->add(m_impl.get());
}

Events::~Events()
{
    stop();
    if (m_impl->connection)
        m_impl->connection->remove(m_impl.get());
    std::lock_guard lock(m_impl->mutex);
    m_impl->owner = nullptr;
}

void Events::setNames(const QStringList& names)
{
    if (names.size() > kMaxNames)
        throw Error(QStringLiteral("At most %1 event names can be registered.").arg(kMaxNames));
    for (const QString& name : names) {
        if (name.isEmpty() || name.toUtf8().size() > 255)
            throw Error(QStringLiteral("Not an event name: ") + name);
    }
    m_names = names;
}

void Events::start()
{
    if (m_impl->active)
        return;
    if (m_names.isEmpty())
        throw Error(QStringLiteral("No event names are registered."));
    m_impl->names = m_names;
    m_impl->block = eventBlock(m_names);
    ++m_impl->generation;
    m_impl->establishBaseline();
    m_impl->queue();
    m_impl->active = true;
}

void Events::stop()
{
    m_impl->cancel();
}

bool Events::isActive() const
{
    return m_impl->active;
}

}  // namespace fb

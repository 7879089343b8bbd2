// Termination signals through a pipe into the event loop, or straight to the end of the process.
#include "platform/Termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// Turns the first termination signal into a byte in a pipe, which a socket notifier reads in the
// event loop to call the request there, outside the signal handler. A counter of blocking calls
// and a flag for an end already asked for decide whether the handler exits at once instead.
std::atomic<int> blockingCalls{0};
std::atomic<bool> requested{false};
int pipeEnds[2] = {-1, -1};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

void onTermination(int signal)
{
    // exchange sets the flag and returns its old value, so a signal after requestTermination also
    // exits here. SIGTERM, 15, gives status 143.
    if (blockingCalls.load() > 0 || requested.exchange(true))
        ::_exit(128 + signal);
    const char number = char(signal);
    if (::write(pipeEnds[1], &number, 1) != 1)
        ::_exit(128 + signal);
}

}  // namespace

void installTerminationHandler(std::function<void(int signal)> request)
{
    if (pipeEnds[0] >= 0 || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [request = std::move(request)] {
        char number = 0;
        // The pipe is non-blocking, so read fails once it is empty and the loop ends instead of
        // hanging the event loop.
        while (::read(pipeEnds[0], &number, 1) == 1)
            if (request)
                request(int(number));
    });
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

bool terminationRequested()
{
    return requested.load();
}

void requestTermination()
{
    requested.store(true);
}

BlockingCall::BlockingCall()
{
    // A count rather than a flag, so that nested or simultaneous calls on several threads keep the
    // mark until the last one ends.
    ++blockingCalls;
}

BlockingCall::~BlockingCall()
{
    --blockingCalls;
}

}  // namespace platform

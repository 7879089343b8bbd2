// Ending the program on SIGTERM and SIGINT, in order where it can and at once where it cannot.
#pragma once

#include <functional>

namespace platform {

// Makes SIGTERM and SIGINT end the program. The first signal calls `request` with the signal number
// in the event loop of the calling thread (it ends the loops, so that the program shuts down in
// order). A signal during a blocking call (see BlockingCall), or a second signal, ends the process at
// once with the status 128 + signal. Needs the application object; call once.
void installTerminationHandler(std::function<void(int signal)> request);

// True once a termination signal has asked the program to end: nothing new is to be started.
bool terminationRequested();
// Asks the program to end as a termination signal does, for an end that comes another way (its display went).
void requestTermination();

// Marks a call that can block for long inside a library (reaching a server): a termination signal
// while one is under way ends the process at once, since the event loop cannot run before it returns.
class BlockingCall {
public:
    BlockingCall();
    ~BlockingCall();
    BlockingCall(const BlockingCall&) = delete;
    BlockingCall& operator=(const BlockingCall&) = delete;
};

}  // namespace platform

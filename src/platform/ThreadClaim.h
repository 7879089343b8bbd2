// A check that an object used by one thread at a time is not used by two at once.
#pragma once

#include <QThread>
#include <atomic>

namespace platform {

// The claim of a thread on an object for a while (a job beside the screen): while a thread holds it, a use
// of the object from another thread is a programming error, reported as a critical message instead of
// racing unseen.
class ThreadClaim {
public:
    // Holds the claim for the calling thread while it lives.
    class Hold {
    public:
        explicit Hold(const ThreadClaim& claim);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        const ThreadClaim& m_claim;
        bool m_held;
    };

    // Checks a use of the object by the calling thread at the named entry: false, after the report, while
    // another thread holds the claim.
    bool check(const char* entry) const
    {
        const Qt::HANDLE holder = m_holder.load(std::memory_order_acquire);
        return !holder || holder == QThread::currentThreadId() || misuse(entry);
    }

private:
    static bool misuse(const char* entry);
    mutable std::atomic<Qt::HANDLE> m_holder{nullptr};
};

}  // namespace platform

// The claim of a thread on an object, and the report of a use from another thread while it is held.
#include "platform/ThreadClaim.h"

#include <QtGlobal>

namespace platform {

ThreadClaim::Hold::Hold(const ThreadClaim& claim) : m_claim(claim)
{
    Qt::HANDLE free = nullptr;
    m_held = m_claim.m_holder.compare_exchange_strong(free, QThread::currentThreadId(), std::memory_order_acq_rel);
    if (!m_held && free != QThread::currentThreadId())
        misuse("ThreadClaim::Hold");
}

ThreadClaim::Hold::~Hold()
{
    if (m_held)
        m_claim.m_holder.store(nullptr, std::memory_order_release);
}

bool ThreadClaim::misuse(const char* entry)
{
    // Said in every build (a debug run may make critical messages fatal: QT_FATAL_CRITICALS).
    qCritical("Programming error: %s called from one thread while another holds the object.", entry);
    return false;
}

}  // namespace platform

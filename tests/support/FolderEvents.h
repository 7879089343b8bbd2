// The files made in a folder or renamed into it, as the kernel reports them the moment it happens: what a process
// wrote there, in order, while it goes on.
#pragma once

#include <QString>
#include <deque>

namespace test {

class FolderEvents {
public:
    explicit FolderEvents(const QString& folder);
    ~FolderEvents();
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    // False when the folder cannot be watched.
    bool ok() const { return m_fd >= 0; }
    // The name of the next file made in the folder or renamed into it; waits for it up to the milliseconds (0: only
    // what has happened already). Empty when none came.
    QString next(int milliseconds);

private:
    int m_fd = -1;
    std::deque<QString> m_names;
};

}  // namespace test

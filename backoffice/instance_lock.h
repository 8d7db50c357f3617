#pragma once

#include <QByteArray>
#include <QString>

// An exclusive lock (flock) held on a file for as long as this object lives, so that other
// instances on the host can tell a live instance from a dead one: the kernel drops the lock
// when the process ends, however it ends.
class InstanceLock
{
public:
    InstanceLock() = default;
    ~InstanceLock();

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Creates the file when missing and locks it; false with a reason when it is locked already.
    bool acquire(const QByteArray& path, QString* error);

    // True when some live process holds the lock of the file at `path`.
    static bool isHeld(const QByteArray& path);

private:
    int m_fd = -1;
};

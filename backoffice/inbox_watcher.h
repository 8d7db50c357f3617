#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Signals when the inbox may hold new requests: on every change the filesystem reports, and
// on a short poll as a safety net (watch events can be lost, e.g. on network filesystems or
// when the kernel's queue overflows). An inbox that was removed and made again is watched again.
class InboxWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int PollMs = 500;

    explicit InboxWatcher(const QString& inbox, QObject* parent = nullptr);

signals:
    void mayHaveRequests();

private:
    void poll();

    QString m_inbox;
    QFileSystemWatcher m_watcher;
    QTimer m_poll;
};

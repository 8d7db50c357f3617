#include "inbox_watcher.h"

InboxWatcher::InboxWatcher(const QString& inbox, QObject* parent)
    : QObject(parent)
{
    m_watcher.addPath(inbox);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &InboxWatcher::mayHaveRequests);
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &InboxWatcher::mayHaveRequests);
    m_poll.start();
}

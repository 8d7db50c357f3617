/*
 * Merges two sources, the directory watch and a repeating timer, into one signal without data, so
 * a receiver has to look in the inbox itself and may find nothing new.
 */
#include "inbox_watcher.h"

#include <QFileInfo>

InboxWatcher::InboxWatcher(const QString& inbox, QObject* parent) : QObject(parent), m_inbox(inbox)
{
    m_watcher.addPath(inbox);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &InboxWatcher::mayHaveRequests);
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &InboxWatcher::poll);
    m_poll.start();
}

void InboxWatcher::poll()
{
    // The watch ends with the folder it was on.
    if (m_watcher.directories().isEmpty() && QFileInfo(m_inbox).isDir())
        m_watcher.addPath(m_inbox);
    emit mayHaveRequests();
}

#pragma once

#include <QByteArray>
#include <QString>

// Requests waiting for an answer that no worker has begun: how many, and when the oldest
// arrived. What `status` prints and the metrics page shows.
struct WaitingRequests
{
    int count = 0;
    qint64 oldestArrival = 0; // ms since the epoch; 0 when none waits

    void add(qint64 arrival);
    void add(const WaitingRequests& other);
    // How long the oldest has waited at `now` (ms since the epoch); 0 when none waits.
    qint64 oldestAgeMs(qint64 now) const;

    // The requests in the inbox, which no instance has claimed yet.
    static WaitingRequests inInbox(const QString& inbox);

    // When a file reached this machine, in ms since the epoch: the earlier of its last write and
    // its last rename (the server's clock; a client may date its upload back but not forward);
    // the current time when it is gone.
    static qint64 arrivalAt(const QByteArray& path);
};

#pragma once

#include "instance_lock.h"
#include "spool_layout.h"

#include <QByteArray>
#include <QList>

// Claims requests from the shared inbox.
//
// Several back-office processes may watch one inbox. Each has an instance identifier and a
// folder of its own under the spool's "claimed" folder, and holds a lock on "<id>.lock" beside
// it while it runs. A request is claimed by renaming it from the inbox into the own folder: the
// rename is atomic, so exactly one process gets each file, and the others see it vanish. A
// claimed file stays there until its answer is in the outbox. When a process dies, its lock
// goes with it; any instance then adopts the dead one's claims by renaming them into its own
// folder (again atomic, so one adopter wins) and answers them. Names are kept as raw bytes:
// a hostile name need not be valid UTF-8.
class ClaimBox {
public:
    ClaimBox(const SpoolLayout& layout, const QString& instanceId);
    // Removes the own folder when nothing is left in it.
    ~ClaimBox();

    ClaimBox(const ClaimBox&) = delete;
    ClaimBox& operator=(const ClaimBox&) = delete;

    // Takes the instance lock and creates the own folder.
    bool open(QString* error);

    // Moves every "*.ans" entry of the inbox into the own folder; returns the names claimed.
    QList<QByteArray> claimFromInbox() const;
    // Names in the own folder (claimed, not yet answered).
    QList<QByteArray> held() const;
    // Moves the claims of dead instances into the own folder; returns how many.
    int adoptOrphans() const;

    QByteArray pathOf(const QByteArray& name) const;
    // The request is answered: its claimed file goes.
    void release(const QByteArray& name) const;
    // Moves the claimed entry into the rejected folder for an operator to look at; returns
    // the name it got there.
    QByteArray setAside(const QByteArray& name) const;

private:
    QByteArray m_inbox;
    QByteArray m_claims;
    QByteArray m_rejected;
    QByteArray m_own;
    QString m_instanceId;
    InstanceLock m_lock;
};

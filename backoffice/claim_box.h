#pragma once

#include "instance_lock.h"
#include "rejected_folder.h"
#include "spool_layout.h"

#include <QByteArray>
#include <QList>
#include <QSet>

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
//
// Claiming, adopting and keeping the own folder run on one thread; the rest on any.
class ClaimBox
{
public:
    ClaimBox(const SpoolLayout& layout, const QString& instanceId);
    // Removes the own folder when nothing is left in it.
    ~ClaimBox();

    ClaimBox(const ClaimBox&) = delete;
    ClaimBox& operator=(const ClaimBox&) = delete;

    // Takes the instance lock and creates the own folder.
    bool open(QString* error);
    // Makes the own folder again when it was removed; true when it had to.
    bool keepOwnFolder() const;

    static constexpr int NoLimit = -1;

    // Moves "*.ans" entries of the inbox into the own folder, at most `limit` of them (NoLimit:
    // all) in the order of AnswerOrder; returns the names claimed. An entry that cannot be moved
    // for another reason than being taken or held already stays in the inbox and is logged once.
    QList<QByteArray> claimFromInbox(int limit = NoLimit);
    // Whether another live instance shares the spool (its claim folder's lock is held).
    bool hasLivePeers() const;
    // Names in the own folder (claimed, not yet answered).
    QList<QByteArray> held() const;
    // Whether the name is in the own folder now.
    bool holds(const QByteArray& name) const;
    // Moves the claims of dead instances into the own folder; returns how many.
    int adoptOrphans() const;

    QByteArray pathOf(const QByteArray& name) const;
    QString ownFolder() const;
    // When the claimed request reached this machine, in milliseconds since the epoch: the
    // earlier of its last write and its last rename (the server's clock; a client may date
    // its upload back but not forward).
    qint64 arrivalOf(const QByteArray& name) const;
    // The request is answered: its claimed file goes.
    void release(const QByteArray& name) const;
    // Moves the claimed entry into the rejected folder for an operator to look at; returns
    // the name it got there.
    QByteArray setAside(const QByteArray& name) const;

private:
    QByteArray m_inbox;
    QByteArray m_claims;
    QByteArray m_own;
    RejectedFolder m_rejected;
    QString m_instanceId;
    InstanceLock m_lock;
    QSet<QByteArray> m_unclaimable; // logged already
};

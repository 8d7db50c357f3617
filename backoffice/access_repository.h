#pragma once

#include <QList>
#include <QString>

class Store;

// One accepted access count of the live broadcast.
struct AccessCount
{
    QString cpfcnpj;
    QString machine;      // the machine identifier as sent, without padding; empty without an adapter
    qint64 countedAt = 0; // seconds since the epoch
};

// The access_counts table. Every method throws StoreError when the store fails.
class AccessRepository
{
public:
    explicit AccessRepository(Store& store) : m_store(store) {}

    void record(const AccessCount& count);
    // True when the member has a count from another machine later than `since`.
    bool countedElsewhereSince(const QString& cpfcnpj, const QString& machine, qint64 since);
    // The member's latest counts, newest first.
    QList<AccessCount> latest(const QString& cpfcnpj, int limit);

private:
    Store& m_store;
};

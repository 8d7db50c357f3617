#pragma once

#include <QDate>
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

// A member's counts of one day, folded from the counts older than the 5-minute window.
struct AccessDay
{
    QDate day;
    qint64 count = 0;
};

// The access_counts table, and access_days that the older counts are folded into so that the
// table of single counts stays small. Every method throws StoreError when the store fails.
class AccessRepository
{
public:
    explicit AccessRepository(Store& store) : m_store(store) {}

    void record(const AccessCount& count);
    // True when the member has a count from another machine later than `since`.
    bool countedElsewhereSince(const QString& cpfcnpj, const QString& machine, qint64 since);
    // The member's latest counts, newest first.
    QList<AccessCount> latest(const QString& cpfcnpj, int limit);
    // The member's counts per day, newest first.
    QList<AccessDay> days(const QString& cpfcnpj, int limit);
    // In one transaction: adds the counts made before `before` to their days' counts (days of
    // the back office's clock) and removes them; forgets the days before `firstKeptDay`.
    void fold(qint64 before, const QDate& firstKeptDay);

private:
    Store& m_store;
};

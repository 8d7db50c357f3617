#pragma once

#include <QDate>
#include <QList>

class Store;

// One day of the association's activity.
struct ActivityDay
{
    QDate day;
    qint64 accesses = 0;    // access counts of the live broadcast
    qint64 invoices = 0;    // invoices credited (received that day)
    qint64 creditCents = 0; // what they credited
};

// Per-day counts for the console's chart, days of the back office's clock. Throws StoreError.
class DailyActivity
{
public:
    explicit DailyActivity(Store& store) : m_store(store) {}

    // Every day of the `days` days up to `today`, oldest first, days without activity as 0.
    QList<ActivityDay> lastDays(const QDate& today, int days);

private:
    Store& m_store;
};

#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class Actor;
class Store;

// One change as the audit trail keeps it. Values before and after describe the change without
// personal data or password hashes (the member's number and status, amounts, text sizes), so
// that erasing a member's data leaves none behind in the trail.
struct AuditEntry
{
    qint64 id = 0;
    QDateTime at;    // UTC
    QString who;     // Actor::text()
    QString what;    // the action, named as its command: "member add", "ledger add", ...
    QString subject; // the member's or partner's 14-digit document, or a published file's name
    QString before;
    QString after;
};

// The audit_log table. record() runs inside the caller's transaction, so that the change and
// its row are committed or rolled back together. Methods throw StoreError.
class AuditTrail
{
public:
    explicit AuditTrail(Store& store) : m_store(store) {}

    void record(const Actor& who, const QString& what, const QString& subject, const QString& before,
                const QString& after);
    // Newest first.
    QList<AuditEntry> page(int offset, int limit);
    qint64 count();

private:
    Store& m_store;
};

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class Store;

// What was answered to one request base name. It is written in the same transaction as the
// request's effects, so that a request seen again (a crash between commit and answer, or the
// same file put into the inbox twice) gets this answer again and is never applied twice.
struct JournalEntry
{
    QString requestDigest; // keyed digest of the request bytes (JournalKey)
    QByteArray answer;     // the encoded answer file
    QString photoDocument; // the member whose photo went with it, empty for none
};

// Methods throw StoreError.
class RequestJournal
{
public:
    explicit RequestJournal(Store& store) : m_store(store) {}

    std::optional<JournalEntry> find(const QString& baseName);
    void record(const QString& baseName, const JournalEntry& entry, qint64 nowMs);
    // Forgets entries older than `beforeMs`; their names can no longer come back from a client.
    void prune(qint64 beforeMs);
    // Blanks every digest that does not begin with `prefix` (of an older kind): such a name
    // seen again is set aside, never applied again.
    void forgetDigestsWithout(const QString& prefix);
    // Forgets the answers given to the 14-digit document (its data, when the member's data is
    // erased): their bytes and digests are blanked, so that such a name seen again is set
    // aside, never answered nor applied again.
    void forgetAnswersTo(const QString& cpfcnpj);

private:
    Store& m_store;
};

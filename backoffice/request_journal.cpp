#include "request_journal.h"

#include "store.h"

std::optional<JournalEntry> RequestJournal::find(const QString& baseName)
{
    QSqlQuery query = m_store.run(
        QStringLiteral("SELECT request_digest, answer, photo_cpfcnpj FROM processed_requests WHERE base_name = ?"),
        {baseName});
    if (!query.next())
        return std::nullopt;
    return JournalEntry{query.value(0).toString(), query.value(1).toByteArray(), query.value(2).toString()};
}

void RequestJournal::record(const QString& baseName, const JournalEntry& entry, qint64 nowMs)
{
    // Without a photo the column gets a typed NULL, which find() turns back into an empty string.
    const QVariant photo =
        entry.photoDocument.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(entry.photoDocument);
    m_store.run(QStringLiteral("INSERT INTO processed_requests (base_name, request_digest, answer, photo_cpfcnpj,"
                               " processed_at) VALUES (?, ?, ?, ?, ?)"),
                {baseName, entry.requestDigest, entry.answer, photo, nowMs});
}

void RequestJournal::prune(qint64 beforeMs)
{
    m_store.run(QStringLiteral("DELETE FROM processed_requests WHERE processed_at < ?"), {beforeMs});
}

void RequestJournal::forgetDigestsWithout(const QString& prefix)
{
    // Digests already blank are passed over, so a second run with the same prefix changes nothing.
    m_store.run(QStringLiteral("UPDATE processed_requests SET request_digest = '' WHERE request_digest <> ''"
                               " AND substr(request_digest, 1, ?) <> ?"),
                {prefix.size(), prefix});
}

void RequestJournal::forgetAnswersTo(const QString& cpfcnpj)
{
    // Line 1 of every answer: the status in characters 1-2, the document in 3-16.
    m_store.run(QStringLiteral("UPDATE processed_requests SET request_digest = '', answer = substr(answer, 1, 0),"
                               " photo_cpfcnpj = NULL WHERE substr(answer, 3, 14) = ?"),
                {cpfcnpj.toLatin1()});
}

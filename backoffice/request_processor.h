#pragma once

#include "transaction_handler.h"

#include <QByteArray>
#include <QString>

#include <functional>

class ClaimBox;
class HandlerTable;
class JournalKey;
class ServiceMetrics;
class SpoolLayout;
class Store;
struct JournalEntry;

// Answers one claimed request: reads it (size cap, regular files with one name, owned by the
// inbox's owner, the FTP account's user), checks its age, name and layout, lets the transaction's handler decide, records the answer with the effects in one
// database transaction, and renames the answer (and the photo before it) into the outbox.
// What cannot be answered because no document can be read from it is set aside.
class RequestProcessor
{
public:
    enum class Outcome { Done, Retry };

    // A request with effects (0801, 0811, 0812) that waited longer than this for its turn is
    // applied nowhere and not answered: its program has stopped polling (at about 9 s).
    static constexpr qint64 EffectDeadlineMs = 8000;

    // Runs between the commit and the delivery of an answer; returning false stops there
    // (a test hook: the answer is then only in the journal, as after a crash).
    using CommitHook = std::function<bool(const QByteArray& name)>;

    RequestProcessor(const SpoolLayout& layout, const ClaimBox& claims, const HandlerTable& handlers, Store& store,
                     const JournalKey& journalKey, const QString& version, ServiceMetrics& metrics);

    void setCommitHook(CommitHook hook) { m_commitHook = std::move(hook); }

    // Done when answered or set aside; Retry when the store or the outbox failed, the claim kept
    // and nothing applied. A request that arrived (ms since the epoch) more than `maxAgeMs` ago
    // is set aside unread: its program gave up long ago; one with effects already after
    // EffectDeadlineMs.
    Outcome process(const QByteArray& name, qint64 arrival, qint64 maxAgeMs);

    static inline const QString MalformedNameMessage = QStringLiteral("Nome de requisição inválido.");
    static inline const QString MalformedRequestMessage = QStringLiteral("Requisição inválida.");
    static inline const QString UnsupportedMessage = QStringLiteral("Transação não suportada.");

    static bool hasEffects(const QString& code);

private:
    struct Decision
    {
        ApplyStep step; // empty: the request is set aside
        QString reason;
    };

    // An answer (and its photo) written into the outbox under hidden names before the commit;
    // removed unless published.
    struct Staged
    {
        QByteArray photo;
        QByteArray answer;
        void discard();
        ~Staged();
    };

    Decision decide(const QByteArray& base, const QStringList& lines, const QString& document, qint64 nowSeconds);
    Outcome replay(const QByteArray& name, const QString& code, const JournalEntry& entry, const QString& digest,
                   qint64 arrival, qint64 started);
    bool deliver(const QByteArray& base, const QByteArray& answer, const QString& photoDocument, QString* error);
    // Throws StoreError (the photo is read from the store).
    bool stage(const JournalEntry& entry, Staged* staged, QString* error);
    bool publish(const QByteArray& base, Staged* staged, QString* error);
    Outcome setAside(const QByteArray& name, const QString& code, const QString& reason, qint64 started);
    // Logs and counts an answer that is in the outbox now.
    void answered(const QByteArray& name, const QString& code, const QString& status, qint64 arrival, qint64 started,
                  const QString& note);

    const SpoolLayout& m_layout;
    const ClaimBox& m_claims;
    const HandlerTable& m_handlers;
    Store& m_store;
    const JournalKey& m_journalKey;
    QString m_version;
    ServiceMetrics& m_metrics;
    CommitHook m_commitHook;
};

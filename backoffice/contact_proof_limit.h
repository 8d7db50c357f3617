#pragma once

#include <QString>

class Store;

// Statements (0805, 0809) and password settings ("S") take the member's e-mail address and
// phone as their only proof. Wrong pairs for one document count together, whichever of the
// three sent them and whether the document is a member or not: after 3 within an hour, all
// three refuse the document with one answer until the oldest of them is an hour old, without
// looking at the pair. Times are seconds since the epoch. Methods throw StoreError.
class ContactProofLimit
{
public:
    static constexpr int MaxFailures = 3;
    static constexpr qint64 WindowSeconds = 60 * 60;
    static inline const QString LockedMessage =
        QStringLiteral("Acesso bloqueado por excesso de tentativas com email ou telefone. Tente novamente em 1 hora.");

    explicit ContactProofLimit(Store& store) : m_store(store) {}

    // A quick look before the slow work; only hold() decides.
    bool isLocked(const QString& cpfcnpj, qint64 now);
    // In the calling transaction: makes the document's other proofs in every instance wait until
    // it ends, then tells whether the document is refused.
    bool hold(const QString& cpfcnpj, qint64 now);
    // Counts a wrong pair (after hold()).
    void recordFailure(const QString& cpfcnpj, qint64 now);
    // Forgets the failures that left the window.
    void prune(qint64 now);

private:
    Store& m_store;
};

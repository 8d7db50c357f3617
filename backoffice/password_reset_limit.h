#pragma once

#include <QString>

class Store;

// At most 3 password settings ("S") per document per hour. The request carries no more proof
// than the member's e-mail address and phone, so every attempt counts, whatever its outcome,
// and documents that are not members count the same way. Times are seconds since the epoch.
// Methods throw StoreError.
class PasswordResetLimit
{
public:
    static constexpr int MaxPerWindow = 3;
    static constexpr qint64 WindowSeconds = 60 * 60;

    explicit PasswordResetLimit(Store& store) : m_store(store) {}

    // A quick look before the slow work; only admit() decides.
    bool reached(const QString& cpfcnpj, qint64 now);
    // In the calling transaction, as one step that waits for every other instance's: false when
    // the limit is reached, otherwise counts this attempt and returns true.
    bool admit(const QString& cpfcnpj, qint64 now);
    // Forgets every document's attempts made before `before` (at least the window ago).
    void prune(qint64 before);

private:
    // Counts one attempt and forgets those that left the window.
    void record(const QString& cpfcnpj, qint64 now);

    Store& m_store;
};

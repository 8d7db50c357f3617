#pragma once

#include <QString>

class Store;

// At most 3 password settings ("S") per document per hour. The request carries no more proof
// than the member's e-mail address and phone, so every attempt counts, whatever its outcome,
// and documents that are not members count the same way. Times are seconds since the epoch.
// Methods throw StoreError.
class PasswordResetLimit {
public:
    static constexpr int MaxPerWindow = 3;
    static constexpr qint64 WindowSeconds = 60 * 60;

    explicit PasswordResetLimit(Store& store) : m_store(store) {}

    bool reached(const QString& cpfcnpj, qint64 now);
    // Counts one attempt and forgets those that left the window.
    void record(const QString& cpfcnpj, qint64 now);

private:
    Store& m_store;
};

#pragma once

#include <QString>

#include <optional>

class Store;

// The card status of a member ("0" in good standing), read inside the transaction that acts on
// it; on PostgreSQL the member's row stays locked until that transaction ends, so that two
// requests of one member are decided one after the other.
class MemberStanding
{
public:
    static inline const QString GoodStanding = QStringLiteral("0");

    explicit MemberStanding(Store& store) : m_store(store) {}

    // The status; nullopt when there is no such member. Throws StoreError.
    std::optional<QString> lockedStatus(const QString& cpfcnpj);
    // Sets the status; false when there is no such member. Throws StoreError.
    bool setStatus(const QString& cpfcnpj, const QString& status);

private:
    Store& m_store;
};

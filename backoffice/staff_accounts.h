#pragma once

#include "backoffice/operation_problem.h"

#include <QList>
#include <QString>

#include <optional>

class Store;

// What a staff account may do in the console: a viewer reads; an operator also changes members,
// partners, ledgers, texts and photos; an admin also manages staff accounts.
enum class StaffRole { Viewer = 0, Operator = 1, Admin = 2 };

namespace StaffRoles {
// "viewer", "operator", "admin"; none for any other text.
std::optional<StaffRole> parse(const QString& text);
QString text(StaffRole role);
// The role as the console's pages name it: "leitura", "operador", "administrador". The stored
// value, the command line and the console's forms keep text().
QString label(StaffRole role);
} // namespace StaffRoles

struct StaffAccount
{
    QString login;
    StaffRole role = StaffRole::Viewer;
    QString passwordHash;
    bool disabled = false;
    qint64 createdAt = 0; // seconds since the epoch
};

// The staff_accounts table. Methods throw StoreError.
class StaffAccounts
{
public:
    explicit StaffAccounts(Store& store) : m_store(store) {}

    // 1 to 32 of a-z, 0-9, ".", "_", "-", beginning with a letter; none when acceptable.
    static OperationProblem loginProblem(const QString& login);
    // At least 12 and at most 128 characters; none when acceptable.
    static OperationProblem passwordProblem(const QString& password);

    // False when the login is taken.
    bool add(const StaffAccount& account);
    std::optional<StaffAccount> find(const QString& login);
    QList<StaffAccount> all();
    // False when there is no such account.
    bool disable(const QString& login);
    // A new password hash (and the account enabled again); false when there is no such account.
    bool setPasswordHash(const QString& login, const QString& passwordHash);

private:
    Store& m_store;
};

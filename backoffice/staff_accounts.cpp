/*
 * Translates staff roles to and from text and reads and writes the staff_accounts table through
 * Store. Both SELECTs and the INSERT share one column list, and accountOf reads the rows by
 * position in that order. The writing methods check neither login nor password format: callers run
 * loginProblem and passwordProblem first.
 */
#include "staff_accounts.h"

#include "store.h"

#include <QRegularExpression>

namespace StaffRoles {

namespace {

// Each role's stored name and the label the console's pages show.
struct Names
{
    StaffRole role;
    const char* text;
    const char* label;
};

constexpr Names kNames[] = {
    {StaffRole::Viewer, "viewer", "leitura"},
    {StaffRole::Operator, "operator", "operador"},
    {StaffRole::Admin, "admin", "administrador"},
};

const Names* namesOf(StaffRole role)
{
    for (const Names& names : kNames) {
        if (names.role == role)
            return &names;
    }
    return nullptr;
}

} // namespace

// The match is exact and case-sensitive: "admin" gives Admin, "Admin" gives none.
std::optional<StaffRole> parse(const QString& text)
{
    for (const Names& names : kNames) {
        if (text == QLatin1String(names.text))
            return names.role;
    }
    return std::nullopt;
}

QString text(StaffRole role)
{
    const Names* names = namesOf(role);
    return names ? QString::fromLatin1(names->text) : QString();
}

QString label(StaffRole role)
{
    const Names* names = namesOf(role);
    return names ? QString::fromLatin1(names->label) : QString();
}

} // namespace StaffRoles

namespace {

StaffAccount accountOf(const QSqlQuery& query)
{
    StaffAccount account;
    account.login = query.value(0).toString();
    // A stored role that parse does not know falls back to Viewer, the role with the fewest
    // rights, so an unexpected text in the table never grants more.
    account.role = StaffRoles::parse(query.value(1).toString()).value_or(StaffRole::Viewer);
    account.passwordHash = query.value(2).toString();
    account.disabled = query.value(3).toInt() != 0;
    account.createdAt = query.value(4).toLongLong();
    return account;
}

// The order is a contract: accountOf's indexes 0 to 4, the five placeholders in add and its bound
// values follow it, so a new column changes all of them.
const QString columns = QStringLiteral("login, role, password_hash, disabled, created_at");

} // namespace

OperationProblem StaffAccounts::loginProblem(const QString& login)
{
    // One letter plus up to 31 further characters makes the limit of 32; staff list pads its login
    // column to the same width.
    static const QRegularExpression pattern(QStringLiteral("^[a-z][a-z0-9._-]{0,31}$"));
    return pattern.match(login).hasMatch()
        ? OperationProblem()
        : OperationProblem(OperationProblem::Rule::StaffLogin, QStringLiteral("login"));
}

OperationProblem StaffAccounts::passwordProblem(const QString& password)
{
    const QString option = QStringLiteral("password");
    // Both bounds are inclusive: 11 is refused, 12 and 128 pass. QString counts UTF-16 units, so a
    // character outside the basic plane counts as two.
    if (password.size() < 12 || password.size() > 128)
        return {OperationProblem::Rule::StaffPasswordLength, option};
    for (const QChar c : password) {
        if (c.category() == QChar::Other_Control)
            return {OperationProblem::Rule::StaffPasswordControl, option};
    }
    return {};
}

bool StaffAccounts::add(const StaffAccount& account)
{
    // Disabled accounts are found too, so their logins stay taken.
    if (find(account.login))
        return false;
    m_store.run(QStringLiteral("INSERT INTO staff_accounts (%1) VALUES (?, ?, ?, ?, ?)").arg(columns),
                {account.login, StaffRoles::text(account.role), account.passwordHash, account.disabled ? 1 : 0,
                 account.createdAt});
    return true;
}

std::optional<StaffAccount> StaffAccounts::find(const QString& login)
{
    QSqlQuery query =
        m_store.run(QStringLiteral("SELECT %1 FROM staff_accounts WHERE login = ?").arg(columns), {login});
    if (!query.next())
        return std::nullopt;
    return accountOf(query);
}

QList<StaffAccount> StaffAccounts::all()
{
    QSqlQuery query = m_store.run(QStringLiteral("SELECT %1 FROM staff_accounts ORDER BY login").arg(columns));
    QList<StaffAccount> accounts;
    while (query.next())
        accounts << accountOf(query);
    return accounts;
}

bool StaffAccounts::disable(const QString& login)
{
    return m_store.run(QStringLiteral("UPDATE staff_accounts SET disabled = 1 WHERE login = ?"), {login})
               .numRowsAffected()
        > 0;
}

bool StaffAccounts::setPasswordHash(const QString& login, const QString& passwordHash)
{
    // Hash and flag change in one statement, so the account is never left with the new password
    // but still disabled.
    return m_store
               .run(QStringLiteral("UPDATE staff_accounts SET password_hash = ?, disabled = 0 WHERE login = ?"),
                    {passwordHash, login})
               .numRowsAffected()
        > 0;
}

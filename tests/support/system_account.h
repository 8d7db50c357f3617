#pragma once

#include <QString>

// A system user whose home is a given folder, for servers that log in real users (vsftpd):
// it may use everything that is or will be put in the folder, whoever creates it there.
// Needs root. Removed on destruction; users left behind by a killed test are removed by the
// next one.
class SystemAccount
{
public:
    SystemAccount() = default;
    ~SystemAccount() { remove(); }
    SystemAccount(const SystemAccount&) = delete;
    SystemAccount& operator=(const SystemAccount&) = delete;

    // Creates the user (a new name) with `password` and gives `home` to it. False with *error.
    bool create(const QString& home, const QString& password, QString* error);
    // Sets a new password for the existing user.
    bool setPassword(const QString& password, QString* error);
    void remove();

    bool exists() const { return !m_name.isEmpty(); }
    QString name() const { return m_name; }
    QString home() const { return m_home; }

private:
    bool grantAccess(QString* error) const;

    QString m_name;
    QString m_home;
};

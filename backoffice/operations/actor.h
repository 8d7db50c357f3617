#pragma once

#include <QString>

// Who makes a change: a staff member signed in to the console, or someone at the command line,
// known by the system user that runs the program. The audit trail shows it as text().
class Actor
{
public:
    static Actor staff(const QString& login);
    // The system user of the effective user id (getpwuid(geteuid())), or the id itself when the
    // user has no name.
    static Actor commandLine();
    static Actor commandLine(const QString& systemUser);

    bool isStaff() const { return m_staff; }
    // The staff login, or the system user.
    QString name() const { return m_name; }
    // "maria", or "linha de comando (root)".
    QString text() const;

private:
    Actor(bool staff, const QString& name) : m_staff(staff), m_name(name) {}

    bool m_staff;
    QString m_name;
};

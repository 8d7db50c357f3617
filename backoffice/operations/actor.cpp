/*
 * Makes an Actor for a staff login or for the system user running the process.
 */
#include "backoffice/operations/actor.h"

#include <pwd.h>
#include <unistd.h>

Actor Actor::staff(const QString& login)
{
    return Actor(true, login);
}

Actor Actor::commandLine()
{
    const uid_t uid = geteuid();
    // getpwuid gives null when the id has no passwd entry, so the pointer is tested before its
    // name.
    const passwd* user = getpwuid(uid);
    return commandLine(user && user->pw_name ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid));
}

Actor Actor::commandLine(const QString& systemUser)
{
    return Actor(false, systemUser);
}

QString Actor::text() const
{
    return m_staff ? m_name : QStringLiteral("linha de comando (%1)").arg(m_name);
}

#pragma once

#include "backoffice/staff_accounts.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// One signed-in staff member. The form token goes into every form that changes something.
struct StaffSession
{
    QString login;
    StaffRole role = StaffRole::Viewer;
    QByteArray formToken; // 64 hex digits
    qint64 startedAt = 0; // seconds since the epoch
    qint64 lastSeenAt = 0;
};

// The console's sessions, kept in this process only: a restart signs everyone out. A session is
// known by a random 256-bit token that only the browser's cookie holds; the table keeps its
// BLAKE2b digest, so that a look-up compares digests, never the secret. A session ends after
// `idleSeconds` without a request, `maxSeconds` after it began, or on "Sair".
class StaffSessions
{
public:
    static constexpr qint64 IdleSeconds = 30 * 60;
    static constexpr qint64 MaxSeconds = 12 * 60 * 60;

    explicit StaffSessions(qint64 idleSeconds = IdleSeconds, qint64 maxSeconds = MaxSeconds)
        : m_idleSeconds(idleSeconds), m_maxSeconds(maxSeconds)
    {
    }

    // The cookie's token (64 hex digits) of a new session.
    QByteArray start(const QString& login, StaffRole role, qint64 now);
    // The live session of `token`, its idle time restarted; none when unknown or expired.
    std::optional<StaffSession> touch(const QByteArray& token, qint64 now);
    void end(const QByteArray& token);

private:
    static QByteArray digest(const QByteArray& token);
    bool expired(const StaffSession& session, qint64 now) const;
    void dropExpired(qint64 now);

    qint64 m_idleSeconds;
    qint64 m_maxSeconds;
    QHash<QByteArray, StaffSession> m_sessions;
};

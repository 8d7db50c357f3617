/*
 * Holds the signed-in sessions in m_sessions, keyed by a hash of the token instead of the token
 * itself, which start() returns to its caller. touch() finds a session by its token and renews its
 * idle time; end() removes it. Expired sessions go when they are touched or at the next sign-in.
 */
#include "staff_sessions.h"

#include <sodium.h>

namespace {

// 32 random bytes (libsodium) as 64 hex digits.
QByteArray randomToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    randombytes_buf(bytes.data(), size_t(bytes.size()));
    return bytes.toHex();
}

} // namespace

QByteArray StaffSessions::digest(const QByteArray& token)
{
    QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char*>(token.constData()), size_t(token.size()), nullptr, 0);
    return out;
}

QByteArray StaffSessions::start(const QString& login, StaffRole role, qint64 now)
{
    dropExpired(now);
    const QByteArray token = randomToken();
    m_sessions.insert(digest(token), StaffSession{login, role, randomToken(), now, now});
    return token;
}

std::optional<StaffSession> StaffSessions::touch(const QByteArray& token, qint64 now)
{
    // 64 is the length of randomToken()'s hex text; an empty or cut token is turned away before
    // hashing.
    if (token.size() != 64)
        return std::nullopt;
    const auto it = m_sessions.find(digest(token));
    if (it == m_sessions.end())
        return std::nullopt;
    if (expired(*it, now)) {
        m_sessions.erase(it);
        return std::nullopt;
    }
    // Only lastSeenAt moves; startedAt stays, so even a session in constant use ends after
    // m_maxSeconds.
    it->lastSeenAt = now;
    return *it;
}

void StaffSessions::end(const QByteArray& token)
{
    m_sessions.remove(digest(token));
}

bool StaffSessions::expired(const StaffSession& session, qint64 now) const
{
    return now - session.lastSeenAt >= m_idleSeconds || now - session.startedAt >= m_maxSeconds;
}

void StaffSessions::dropExpired(qint64 now)
{
    // erase() returns the next entry; stepping on from an erased iterator would be invalid.
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (expired(*it, now))
            it = m_sessions.erase(it);
        else
            ++it;
    }
}

/*
 * Decides whether a URL may be opened by comparing it with an origin and a host list, both
 * prepared once in the constructor.
 */
#include "broadcast_destinations.h"

BroadcastDestinations::BroadcastDestinations(const QUrl& embedPage, const QStringList& allowedHosts)
    : m_origin(embedPage.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo))
{
    // QUrl::host() gives lower case, so the list is brought to the same form. Whole hosts are
    // compared later: a subdomain needs its own entry.
    for (const QString& host : allowedHosts)
        m_hosts << host.trimmed().toLower();
}

namespace {

// The port, written or the scheme's own.
int portOf(const QUrl& url)
{
    // An https URL with port 443 written out and one without a port both give 443, so they count
    // as one origin.
    if (url.scheme() == QLatin1String("https"))
        return url.port(443);
    return url.port(url.scheme() == QLatin1String("http") ? 80 : -1);
}

} // namespace

bool BroadcastDestinations::allows(const QUrl& url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const bool sameOrigin =
        url.scheme() == m_origin.scheme() && url.host() == m_origin.host() && portOf(url) == portOf(m_origin);
    return sameOrigin || (url.scheme() == QLatin1String("https") && m_hosts.contains(url.host()));
}

#include "broadcast_destinations.h"

BroadcastDestinations::BroadcastDestinations(const QUrl& embedPage, const QStringList& allowedHosts)
    : m_origin(embedPage.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo))
{
    for (const QString& host : allowedHosts)
        m_hosts << host.trimmed().toLower();
}

bool BroadcastDestinations::allows(const QUrl& url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == m_origin.scheme() && url.host() == m_origin.host()
        && url.port(-1) == m_origin.port(-1) && m_origin.isValid() && !m_origin.host().isEmpty())
        return true;
    return url.scheme() == QLatin1String("https") && m_hosts.contains(url.host().toLower());
}

#pragma once

#include <QStringList>
#include <QUrl>

// Where the live broadcast's web view may go: the embed page's own origin (scheme, host and
// port), and the configured hosts over https.
class BroadcastDestinations
{
public:
    BroadcastDestinations(const QUrl& embedPage, const QStringList& allowedHosts);

    bool allows(const QUrl& url) const;

private:
    QUrl m_origin;
    QStringList m_hosts;
};

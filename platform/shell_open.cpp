/*
 * Hands a strictly parsed address to the desktop, refusing one without a scheme.
 */
#include "shell_open.h"

#include <QDesktopServices>
#include <QUrl>

bool AbreNoSistema(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    return QDesktopServices::openUrl(url);
}

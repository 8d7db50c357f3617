#include "stream_check.h"

#include "services/https_request.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

bool TransmissaoAtiva(const StreamCheckSettings& settings)
{
    const QUrl url(settings.playlistUrl);
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        return false;
    QNetworkRequest request(url);
    QString error;
    if (!PreparaRequisicaoHttps(request, settings.caFile, settings.timeoutMs, &error))
        return false;
    // A manager of its own: a shared one would remember a failed TLS handshake with the host.
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return reply->error() == QNetworkReply::NoError
        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

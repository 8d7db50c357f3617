/*
 * Asks for the stream's playlist over HTTPS and reduces the answer to yes or no. A URL that is not
 * https, or a request that cannot be prepared, ends the check before anything is sent. After that
 * a local event loop runs until the reply finishes, by itself or through the abort in the status
 * handler, or until the deadline fires.
 */
#include "stream_check.h"

#include "services/https_request.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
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
    int status = 0;
    const auto statusKnown = [&] {
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Status 0 means that none is known yet. Aborting finishes the reply and so ends the loop;
        // `status` keeps the value read before, so the error that the abort sets does not matter.
        if (status != 0 && (status < 300 || status >= 400)) // a redirection is followed
            reply->abort();
    };
    if (!reply->isFinished()) {
        QEventLoop loop;
        // The transfer timeout only counts silence.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, statusKnown);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        deadline.start(settings.deadlineMs);
        loop.exec();
        if (!reply->isFinished())
            return false;
    }
    if (status == 0 && reply->error() == QNetworkReply::NoError)
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status == 200;
}

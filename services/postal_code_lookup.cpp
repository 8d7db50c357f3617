#include "postal_code_lookup.h"

#include "exchange/member_update_line.h"
#include "rules/document_numbers.h"
#include "services/https_request.h"
#include "services/services_log.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// The service's answers are a few hundred bytes.
constexpr qsizetype maxBodyBytes = 64 * 1024;
// The longest value of a field that the member update line does not carry.
constexpr int maxOtherFieldLength = 200;

// A failure of the lookup: the kind's name and the message that go into `Erro`.
struct LookupFailure
{
    QString kind;
    QString message;
};

QString erroText(const LookupFailure& failure)
{
    return QStringLiteral("Erro: %1 - %2").arg(failure.kind, failure.message);
}

// The request: the two headers of the service's clients, TLS 1.2 or later, the extra CAs.
std::optional<LookupFailure> prepare(QNetworkRequest& request, const CepServiceSettings& settings)
{
    QString error;
    if (!PreparaRequisicaoHttps(request, settings.caFile, settings.timeoutMs, &error))
        return LookupFailure{QStringLiteral("SslConfigurationError"), error};
    return std::nullopt;
}

// Only an https address is accepted: the lookup never goes out unencrypted.
std::optional<LookupFailure> addressFor(const QString& cep, const CepServiceSettings& settings, QUrl& url)
{
    QString base = settings.baseUrl.trimmed();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    url = QUrl(base + SoNumeros(cep) + QStringLiteral("/json"), QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
        return std::nullopt;
    return LookupFailure{QStringLiteral("ProtocolUnknownError"),
                         QStringLiteral("O endereço do serviço de CEP não é https: %1").arg(settings.baseUrl)};
}

// A JSON value as the text that goes into a field (the service writes texts; a number is
// written as its digits).
QString fieldText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() || value.isBool())
        return value.toVariant().toString();
    return {};
}

std::optional<TCEP> addressFrom(const QJsonObject& json, std::optional<LookupFailure>& failure)
{
    // Each key is the field's name with its first letter in lower case. A field may be as long
    // as the member update line carries it.
    using Setter = void (TCEP::*)(const QString&);
    struct Field
    {
        const char* key;
        Setter set;
        int maxLength;
    };
    static const Field fields[] = {
        {"cep", &TCEP::setCep, maxOtherFieldLength},
        {"logradouro", &TCEP::setLogradouro, maxOtherFieldLength},
        {"complemento", &TCEP::setComplemento, maxOtherFieldLength},
        {"bairro", &TCEP::setBairro, MemberUpdateLine::BairroWidth},
        {"localidade", &TCEP::setLocalidade, MemberUpdateLine::LocalidadeWidth},
        {"uf", &TCEP::setUf, MemberUpdateLine::UfWidth},
        {"ibge", &TCEP::setIbge, MemberUpdateLine::IbgeWidth},
        {"gia", &TCEP::setGia, maxOtherFieldLength},
        {"ddd", &TCEP::setDdd, maxOtherFieldLength},
        {"siafi", &TCEP::setSiafi, maxOtherFieldLength},
        {"numero", &TCEP::setNumero, maxOtherFieldLength},
    };
    TCEP cep;
    for (const Field& field : fields) {
        const QString text = fieldText(json.value(QLatin1String(field.key)));
        if (text.size() > field.maxLength) {
            failure = LookupFailure{QStringLiteral("FieldTooLongError"),
                                    QStringLiteral("O campo %1 da resposta do serviço de CEP passa de %2 caracteres")
                                        .arg(QLatin1String(field.key))
                                        .arg(field.maxLength)};
            return std::nullopt;
        }
        (cep.*field.set)(text);
    }
    return cep;
}

// The answer of a 200: an object gives the address; an empty or null body gives none.
std::optional<TCEP> readBody(const QByteArray& body, std::optional<LookupFailure>& failure)
{
    const QByteArray trimmed = body.trimmed();
    if (trimmed.isEmpty() || trimmed == "null")
        return std::nullopt;
    QJsonParseError parse;
    const QJsonDocument json = QJsonDocument::fromJson(trimmed, &parse);
    if (parse.error != QJsonParseError::NoError)
        failure = LookupFailure{QStringLiteral("JsonParseError"), parse.errorString()};
    else if (!json.isObject())
        failure =
            LookupFailure{QStringLiteral("JsonParseError"), QStringLiteral("The input value is not a valid Object")};
    else
        return addressFrom(json.object(), failure);
    return std::nullopt;
}

std::optional<TCEP> lookUp(const QUrl& url, QNetworkRequest& request, int deadlineMs,
                           std::optional<LookupFailure>& failure)
{
    // A manager of its own: a shared one would remember a failed TLS handshake with the host.
    QNetworkAccessManager manager;
    request.setUrl(url);
    QElapsedTimer elapsed;
    elapsed.start();
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // The transfer timeout only counts silence: the deadline and the size cap end a server
    // that keeps sending.
    QByteArray body;
    bool tooLarge = false;
    bool late = false;
    const auto take = [&] {
        body += reply->readAll();
        if (body.size() > maxBodyBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    };
    if (!reply->isFinished()) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&] {
            late = true;
            reply->abort();
        });
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        deadline.start(deadlineMs);
        loop.exec();
    }
    take();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The host, never the path: it holds the member's postal code.
    qCDebug(lcServices).noquote() << QStringLiteral("postal-code lookup at %1: HTTP %2, network error %3, %4 ms")
                                         .arg(url.host(), status.isValid() ? status.toString() : QStringLiteral("-"))
                                         .arg(int(reply->error()))
                                         .arg(elapsed.elapsed());
    if (tooLarge) {
        failure = LookupFailure{QStringLiteral("ContentTooLargeError"),
                                QStringLiteral("A resposta do serviço de CEP passa de %1 bytes").arg(maxBodyBytes)};
        return std::nullopt;
    }
    if (late) {
        failure = LookupFailure{QStringLiteral("TimeoutError"),
                                QStringLiteral("O serviço de CEP não terminou de responder em %1 ms").arg(deadlineMs)};
        return std::nullopt;
    }
    // Any status other than 200 is the service's "no address", not a failure of the lookup.
    if (status.isValid() && status.toInt() != 200)
        return std::nullopt;
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        // Only the transfer timeout cancels the request.
        failure =
            LookupFailure{QStringLiteral("TimeoutError"),
                          QStringLiteral("O serviço de CEP não respondeu em %1 ms").arg(request.transferTimeout())};
        return std::nullopt;
    }
    if (reply->error() != QNetworkReply::NoError) {
        const char* kind = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
        failure =
            LookupFailure{kind ? QString::fromLatin1(kind) : QStringLiteral("NetworkError"), reply->errorString()};
        return std::nullopt;
    }
    return readBody(body, failure);
}

} // namespace

std::optional<TCEP> BuscaCEP(const QString& cep, QString& Erro, const CepServiceSettings& settings)
{
    Erro.clear();
    QUrl url;
    QNetworkRequest request;
    std::optional<LookupFailure> failure = addressFor(cep, settings, url);
    if (!failure)
        failure = prepare(request, settings);
    std::optional<TCEP> result;
    if (!failure)
        result = lookUp(url, request, settings.deadlineMs, failure);
    if (failure)
        Erro = erroText(*failure);
    return result;
}

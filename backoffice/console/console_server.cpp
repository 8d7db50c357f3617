/*
 * Stands between Qt's HTTP server and the router. A request's method and size are checked before
 * its form is parsed into a ConsoleRequest, and the router's reply is then written to the socket.
 * Early refusals take the same way out through send, so they carry the common headers too.
 */
#include "console_server.h"

#include "form_body.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace {

QByteArray header(const QHttpServerRequest& request, const QByteArray& name)
{
    // Header names are case-insensitive in HTTP; the first match wins.
    for (const auto& [key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray cookie(const QHttpServerRequest& request, const QByteArray& name)
{
    for (const QByteArray& part : header(request, "Cookie").split(';')) {
        const QByteArray trimmed = part.trimmed();
        // Including "=" keeps a cookie with a longer name from matching: in "a=1;
        // zumlet_console=abc" the second part yields "abc".
        if (trimmed.startsWith(name + '='))
            return trimmed.mid(name.size() + 1);
    }
    return {};
}

} // namespace

ConsoleReply ConsoleServer::answer(const QHttpServerRequest& request)
{
    const auto method = request.method();
    if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Post)
        return ConsoleRouter::refusal(405, QStringLiteral("Método não aceito."), std::nullopt);
    if (request.body().size() > MaxBodyBytes)
        return ConsoleRouter::refusal(413, QStringLiteral("Pedido grande demais."), std::nullopt);
    ConsoleRequest console;
    console.post = method == QHttpServerRequest::Method::Post;
    // QUrl decodes percent escapes here and leaves the query out, so route patterns are matched
    // against the plain path.
    console.path = request.url().path();
    console.query = request.query();
    console.sessionToken = cookie(request, CookieName);
    console.origin = header(request, "Origin");
    QString error;
    // Fills the fields and files, which must happen before the router runs, since it looks for the
    // form token among them.
    if (console.post && !FormBody::read(header(request, "Content-Type"), request.body(), &console, &error))
        return ConsoleRouter::refusal(400, QStringLiteral("Formulário inválido: %1.").arg(error), std::nullopt);
    return m_router.handle(console);
}

bool ConsoleServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    send(request, socket, answer(request));
    // True tells Qt the request has been dealt with, even when the answer was a refusal.
    return true;
}

void ConsoleServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    send(request, socket, ConsoleRouter::refusal(404, QStringLiteral("Não há página neste endereço."), std::nullopt));
}

void ConsoleServer::send(const QHttpServerRequest& request, QTcpSocket* socket, const ConsoleReply& reply)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    // The responder writes straight to the socket, so status line, headers and body must come in
    // this order.
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    // Tells the client where the body ends, as the connection may stay open for another request.
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeHeader("Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'; form-action 'self'");
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    responder.writeHeader("X-Frame-Options", "DENY");
    responder.writeHeader("Referrer-Policy", "same-origin");
    responder.writeHeader("Cache-Control", "no-store");
    for (const auto& [name, value] : reply.headers)
        responder.writeHeader(name, value);
    responder.writeBody(reply.body);
}

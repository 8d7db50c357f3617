#pragma once

#include "console_router.h"

#include <QAbstractHttpServer>

// The HTTP(S) server of the console: turns each request into a ConsoleRequest (refusing a
// method other than GET and POST, a body over its cap and a malformed form), lets the router
// answer it, and adds the headers every answer carries (CSP, no framing, no sniffing, no caching).
class ConsoleServer : public QAbstractHttpServer
{
public:
    static constexpr qsizetype MaxBodyBytes = 21 * 1024 * 1024;
    // How long one connection may stay open (ConnectionDeadline): enough for a photo's upload.
    static constexpr int ConnectionSeconds = 60;

    explicit ConsoleServer(ConsoleRouter& router, QObject* parent = nullptr)
        : QAbstractHttpServer(parent), m_router(router)
    {
    }

    static constexpr char CookieName[] = "zumlet_console";

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    ConsoleReply answer(const QHttpServerRequest& request);
    static void send(const QHttpServerRequest& request, QTcpSocket* socket, const ConsoleReply& reply);

    ConsoleRouter& m_router;
};

/*
 * Each factory starts from the default reply, status 200 and HTML, and overwrites only what
 * differs; redirect leaves the body empty and puts its target in a header.
 */
#include "console_reply.h"

ConsoleReply ConsoleReply::html(const QString& page, int status)
{
    ConsoleReply reply;
    reply.status = status;
    reply.body = page.toUtf8();
    return reply;
}

ConsoleReply ConsoleReply::redirect(const QString& location)
{
    ConsoleReply reply;
    reply.status = 303;
    reply.headers.append({"Location", location.toUtf8()});
    return reply;
}

ConsoleReply ConsoleReply::bytes(const QByteArray& contentType, const QByteArray& body)
{
    ConsoleReply reply;
    reply.contentType = contentType;
    reply.body = body;
    return reply;
}

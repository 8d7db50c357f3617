#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// What a page answers; the server adds the headers every answer carries.
struct ConsoleReply
{
    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;

    static ConsoleReply html(const QString& page, int status = 200);
    // 303 See Other, so that a reload after a change does not post it again.
    static ConsoleReply redirect(const QString& location);
    static ConsoleReply bytes(const QByteArray& contentType, const QByteArray& body);
};

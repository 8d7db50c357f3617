#pragma once

#include "staff_sessions.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrlQuery>

#include <optional>

// A file of a multipart form.
struct UploadedFile
{
    QString fileName;
    QByteArray bytes;
};

// One request as the pages see it: its form already read (within its caps), and the session
// of its cookie once the router has found it.
struct ConsoleRequest
{
    bool post = false;
    QString path;
    QUrlQuery query;
    QHash<QString, QString> fields;
    QHash<QString, UploadedFile> files;
    QByteArray sessionToken; // the cookie's, as sent
    QByteArray origin;       // the Origin header, empty when none was sent
    std::optional<StaffSession> session;

    QString queryValue(const QString& name) const { return query.queryItemValue(name, QUrl::FullyDecoded); }
    QString field(const QString& name) const { return fields.value(name); }
};

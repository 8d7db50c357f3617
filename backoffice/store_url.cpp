#include "store_url.h"

#include <QUrl>
#include <QUrlQuery>

bool StoreUrl::parse(const QString& text, StoreUrl* url, QString* error)
{
    StoreUrl result;
    if (text.startsWith(QLatin1String("sqlite:"))) {
        result.kind = Kind::Sqlite;
        result.path = text.mid(7);
        if (result.path.isEmpty()) {
            *error = QStringLiteral("the sqlite: database URL names no file");
            return false;
        }
        *url = result;
        return true;
    }

    const QUrl parsed(text, QUrl::StrictMode);
    const QString scheme = parsed.scheme();
    if (!parsed.isValid() || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres"))) {
        *error = QStringLiteral("unknown database URL (expected sqlite:PATH or postgresql://USER@HOST:PORT/DB)");
        return false;
    }
    result.kind = Kind::Postgres;
    result.user = parsed.userName();
    result.password = parsed.password();
    result.host = parsed.host();
    result.port = parsed.port(-1);
    result.database = parsed.path().mid(1);
    const QUrlQuery query(parsed);
    if (query.hasQueryItem(QStringLiteral("host")))
        result.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (query.hasQueryItem(QStringLiteral("port"))) {
        bool ok = false;
        result.port = query.queryItemValue(QStringLiteral("port")).toInt(&ok);
        if (!ok) {
            *error = QStringLiteral("the database URL has a port that is not a number");
            return false;
        }
    }
    if (result.database.isEmpty() || result.database.contains(QLatin1Char('/'))) {
        *error = QStringLiteral("the database URL names no database (postgresql://USER@HOST:PORT/DB)");
        return false;
    }
    *url = result;
    return true;
}

#pragma once

#include <QString>

// Where the member store lives, from the --database text:
//   sqlite:PATH                                   an SQLite file (created when missing)
//   postgresql://USER[:PASSWORD]@HOST[:PORT]/DB   PostgreSQL over TCP
//   postgresql://USER@/DB?host=/SOCKET/DIR&port=N PostgreSQL over its Unix socket directory
// ("postgres://" is accepted as well.)
struct StoreUrl
{
    enum class Kind { Sqlite, Postgres };

    Kind kind = Kind::Sqlite;
    QString path;
    QString host;
    int port = -1;
    QString user;
    QString password;
    QString database;

    // Parses `text`; false with a reason (never containing the password) when it is not usable.
    static bool parse(const QString& text, StoreUrl* url, QString* error);
};

#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away PostgreSQL 15 server (initdb + pg_ctl from /usr/lib/postgresql/15/bin) in a
// temporary folder: trust authentication for the user "postgres", its Unix socket in that
// folder and TCP on a free loopback port. When the test runs as root (as CI does), initdb
// refuses to, so the folder is given to the "postgres" system user and the server binaries run
// through "runuser -u postgres --". Stopped and removed on destruction.
class PostgresServer
{
public:
    PostgresServer();
    ~PostgresServer();

    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // True when the server binaries are installed (tests skip otherwise).
    static bool binariesPresent();

    // Runs the server on the given cores (a taskset list, e.g. "8-11"); before start().
    void pinTo(const QString& cpus) { m_cpus = cpus; }
    // initdb and start; false with a reason (and the server log) when it did not come up.
    bool start(QString* error = nullptr);
    // The postmaster's process identifier (its backends are its children); 0 when not running.
    qint64 serverPid() const;

    // A database URL for zumlet-backoffice over the socket:
    // postgresql://postgres@/DATABASE?host=SOCKET_DIR&port=PORT
    QString url(const QString& database = QStringLiteral("postgres")) const;
    // The same over TCP: postgresql://postgres@127.0.0.1:PORT/DATABASE
    QString tcpUrl(const QString& database = QStringLiteral("postgres")) const;
    // Creates an empty database (one per test keeps tests apart).
    bool createDatabase(const QString& name, QString* error = nullptr);

    QString socketDir() const { return m_dir.path(); }
    int port() const { return m_port; }

private:
    bool run(const QString& binary, const QStringList& arguments, QString* output, int timeoutMs = 120000);

    QTemporaryDir m_dir;
    QString m_cpus;
    int m_port = 0;
    bool m_running = false;
    bool m_asRoot = false;
};

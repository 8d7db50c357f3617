#pragma once

#include "tests/support/backoffice_process.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// One back office's world for a test: a temporary FTP root folder and a member store
// (an SQLite file in the folder unless a database URL is given), with the admin commands.
class BackOfficeSite
{
public:
    explicit BackOfficeSite(const QString& databaseUrl = QString());

    QString root() const { return m_dir.filePath(QStringLiteral("ftp")); }
    QString databaseUrl() const { return m_databaseUrl; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Runs "zumlet-backoffice WORDS... --database URL ARGS..."; the output goes to `output`.
    int admin(const QStringList& words, const QStringList& arguments, QString* output = nullptr) const;
    // A member with the given document and password and fixed data (see the tests' expectations).
    bool addMember(const QString& document, const QString& password, const QString& name) const;
    bool addPartner(const QString& document, const QString& name, const QString& percent,
                    const QString& maxValue) const;
    // Stores `png` as the member's photo.
    bool setPhoto(const QString& document, const QByteArray& png) const;

    // The first value of a statement on the site's SQLite store (read beside a running back
    // office); invalid when it fails or gives no row.
    QVariant sqliteValue(const QString& sql, const QVariantList& values = {}) const;
    // Runs a statement on the site's SQLite store; false when it fails.
    bool sqliteExec(const QString& sql, const QVariantList& values = {}) const;

    // Lines of an answer file, split at CR LF, bytes as they are.
    static QList<QByteArray> lines(const QByteArray& answer);

private:
    QTemporaryDir m_dir;
    QString m_databaseUrl;
};

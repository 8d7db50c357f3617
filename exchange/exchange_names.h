#pragma once

#include <QString>

// Folders of the back-office FTP account and the names of one exchange's files in them.
struct ExchangeNames
{
    static inline const QString Inbox = QStringLiteral("/prod2/zmftp/zminp");
    static inline const QString Outbox = QStringLiteral("/prod2/zmftp/zmout");
    static inline const QString Publication = QStringLiteral("/prod2/zmftp/azumlet");

    enum class Kind { Upload, Request, Answer, Photo };

    QString base;
    Kind kind = Kind::Request;

    QString write() const; // base + ".tmp", ".ans", ".rsp" or ".png"
    static QString of(const QString& base, Kind kind) { return ExchangeNames{base, kind}.write(); }
    // False with the reason when `fileName` is not base + one of those endings.
    static bool read(const QString& fileName, ExchangeNames* names, QString* reason);
};

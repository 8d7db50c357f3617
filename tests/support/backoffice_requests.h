#pragma once

#include "exchange/member_update_line.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Request files for a real back office, put straight into the inbox of its FTP root folder
// the way the FTP server does it: written as base + ".tmp", then renamed to base + ".ans".
namespace BackOfficeRequests {

QString inbox(const QString& root);
QString outbox(const QString& root);

// A valid request base name, unique within this process (random machine part + counter).
QString newBaseName();
// The 35-character header line of a request with the transaction `code`.
QString header(const QString& code, const QString& clientId = QStringLiteral("12345678901"));
// A login (0802) request: the header and the 23-character data line.
QStringList login(const QString& document, const QString& password, bool withPhoto);
// A member update (0801) request: the header and the 279-character data line.
QStringList memberUpdate(const MemberUpdateLine& line);
// A registration ("I" of 0801) of `document` with fixed valid data (Ana Souza, Belém).
QStringList registration(const QString& document);
// A password setting ("S" of 0801) as the program sends it: the document, the e-mail and phone
// typed, the new password.
QStringList passwordSetting(const QString& document, const QString& email, const QString& ddd, const QString& fone,
                            const QString& password);
// A statement (0805) or uses (0809) request of this year.
QStringList statement(const QString& code, const QString& document, const QString& email, const QString& ddd,
                      const QString& fone);

// Puts the bytes into the inbox under `name` (".tmp" first, then renamed over any entry of that
// name); false on failure.
// A positive `ageSeconds` dates the file's modification time that far back, as if it had waited.
bool putRaw(const QString& root, const QString& name, const QByteArray& bytes, qint64 ageSeconds = 0);
// Puts the lines (Windows-1252, CR LF) as base + ".ans".
bool put(const QString& root, const QString& base, const QStringList& lines);
// Waits for outbox/base + suffix, then returns its bytes; empty when it did not come.
QByteArray waitForAnswer(const QString& root, const QString& base, int timeoutMs = 15000,
                         const QString& suffix = QStringLiteral(".rsp"));
// Puts the lines under a new base name and waits for their answer; empty when none came.
QByteArray ask(const QString& root, const QStringList& lines);

} // namespace BackOfficeRequests

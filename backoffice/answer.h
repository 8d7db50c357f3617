#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// An answer file: line 1 is the status (2 characters, "00" accepted), the requester's document
// (14 digits) and the version text (6 characters); on a refusal line 2 is the message shown to
// the member; on acceptance the transaction's data lines follow.
struct Answer
{
    QString status;
    QString document;
    QStringList lines;
    // The member whose photo goes into the outbox with this answer; empty for none.
    QString photoDocument;
    // Runs once the answer is in the outbox (a mail about the change, say); not when the answer
    // is only sent again.
    std::function<void()> afterDelivery;

    static Answer refusal(const QString& status, const QString& document, const QString& message);
    static Answer accepted(const QString& document, const QStringList& lines = {});

    // The file's bytes: Windows-1252, CR LF.
    QByteArray encode(const QString& version) const;
};

// Status codes of refusals (any value but "00" is a refusal to the member program).
namespace AnswerStatus {
inline const QString Accepted = QStringLiteral("00");
inline const QString WrongCredentials = QStringLiteral("01");
inline const QString Locked = QStringLiteral("02");
inline const QString DocumentExists = QStringLiteral("03");
inline const QString InvalidData = QStringLiteral("04");
inline const QString DataMismatch = QStringLiteral("05");
inline const QString TooManyResets = QStringLiteral("06");
inline const QString ContactLocked = QStringLiteral("07");
inline const QString TooManyRegistrations = QStringLiteral("08");
inline const QString Unsupported = QStringLiteral("90");
inline const QString Malformed = QStringLiteral("91");
} // namespace AnswerStatus

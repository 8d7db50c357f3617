/*
 * Splits the decoded lines of a request into header fields and data lines, and picks the
 * requester's document out of the first data line. The two jobs are independent: documentOf needs
 * no parsed header, so a request that parse refuses can still be answered to its document.
 */
#include "request.h"

#include "exchange/member_update_line.h"
#include "exchange/request_header.h"
#include "exchange/statement_request_line.h"
#include "exchange/transaction_codes.h"
#include "exchange/wire_fields.h"

bool Request::parse(const QStringList& lines, Request* request, QString* reason)
{
    if (lines.isEmpty()) {
        *reason = QStringLiteral("empty request");
        return false;
    }
    RequestHeader header;
    QString why;
    if (!RequestHeader::read(lines.first(), &header, &why)) {
        *reason = QStringLiteral("malformed header line: ") + why;
        return false;
    }
    // Written only once the header has been read, so a failed parse leaves the request untouched.
    // A header without data lines passes, with dataLines empty.
    request->code = header.code;
    request->clientId = header.clientId;
    request->writtenAt = header.writtenAt;
    request->dataLines = lines.mid(1);
    return true;
}

QString Request::documentOf(const QStringList& lines)
{
    if (lines.size() < 2)
        return QString();
    // Statement requests begin with the period, member updates with the operation and the kind
    // of document; the document follows.
    const QString code = lines.at(0).mid(4, 4);
    int at = 0;
    if (code == TransactionCode::Statement || code == TransactionCode::Uses)
        at = StatementRequestLine::DocumentAt;
    else if (code == TransactionCode::MemberUpdate)
        at = MemberUpdateLine::DocumentAt;
    // mid() beyond the end gives a shorter or empty string, so the size test is what turns down
    // short lines.
    const QString document = lines.at(1).mid(at, 14);
    return document.size() == 14 && WireFields::digits(document) ? document : QString();
}

/*
 * Puts the session's token into a form and checks the one sent back.
 */
#include "form_token.h"

#include "staff_sessions.h"

#include <sodium.h>

namespace FormToken {

QString field(const StaffSession& session)
{
    return QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">")
        .arg(QLatin1String(FieldName), QString::fromLatin1(session.formToken));
}

bool matches(const StaffSession& session, const QByteArray& sent)
{
    // sodium_memcmp reads one length from both buffers, so the sizes must agree first; an empty
    // session token matches nothing.
    return sent.size() == session.formToken.size() && !session.formToken.isEmpty()
        && sodium_memcmp(sent.constData(), session.formToken.constData(), size_t(sent.size())) == 0;
}

} // namespace FormToken

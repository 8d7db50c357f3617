#pragma once

#include <QByteArray>
#include <QString>

struct StaffSession;

// The per-session token of every form that changes something: a page cannot be made to post
// from another site's page without it.
namespace FormToken {

inline constexpr char FieldName[] = "form_token";

// The hidden input of a form.
QString field(const StaffSession& session);
// Whether `sent` is the session's token (compared in constant time).
bool matches(const StaffSession& session, const QByteArray& sent);

} // namespace FormToken

#pragma once

#include <QString>

// Whether the inbox belongs to the FTP user, whose uploads are the only requests the service
// reads: with another owner every request would be set aside, and the member told nothing.
namespace InboxOwnerCheck {
// `ftpUser` empty: the service's own user. False with a message that names "account prepare".
bool check(const QString& root, const QString& inbox, const QString& ftpUser, QString* error);
} // namespace InboxOwnerCheck

#pragma once

#include <QString>

// Member files in the working folder hold personal data (and, while it exists, the password of
// a request): they are readable and writable by their owner only, whatever the umask.
namespace OwnerOnlyFile {

// Sets the mode of an existing file to owner read/write; false when it cannot.
bool restrict(const QString& path);

} // namespace OwnerOnlyFile

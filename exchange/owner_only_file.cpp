/*
 * Replaces a file's permissions, leaving read and write to the owner.
 */
#include "owner_only_file.h"

#include <QFile>

namespace OwnerOnlyFile {

bool restrict(const QString& path)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace OwnerOnlyFile

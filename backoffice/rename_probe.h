#pragma once

#include <QString>

// Whether files can be renamed from one folder into another. Two bind mounts of one filesystem
// share their device number, yet Linux refuses a rename between them (EXDEV), so only a rename
// tells: a small file made in `from` is renamed into `to` and back, then removed.
namespace RenameProbe {

// False with the reason when the rename fails (or the probe file cannot be made).
bool check(const QString& from, const QString& to, QString* error);

} // namespace RenameProbe

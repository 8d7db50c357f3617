/*
 * Moves an unwanted spool entry into the set-aside folder by a rename, under a new name that sorts
 * by time.
 */
#include "rejected_folder.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>

#include <sodium.h>

namespace {

// Rules out slashes, control characters and hidden names, so the old name can be used as part of a
// file name and shown in a log.
bool isPlainName(const QByteArray& name)
{
    if (name.isEmpty() || name.size() > 64 || name.startsWith('.'))
        return false;
    for (const char c : name) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_'
              || c == '.'))
            return false;
    }
    return true;
}

} // namespace

RejectedFolder::RejectedFolder(const QString& path) : m_path(QFile::encodeName(path)) {}

QByteArray RejectedFolder::take(const QByteArray& folder, const QByteArray& name) const
{
    unsigned char random[3];
    randombytes_buf(random, sizeof random);
    const QByteArray stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")).toLatin1();
    const QByteArray label = isPlainName(name) ? name : QByteArray("unreadable-name");
    // At most 90 characters: 18 of stamp, 6 of hex, 2 dashes and 64 of name. The random part keeps
    // two entries of the same millisecond apart, as rename() would replace an existing file.
    const QByteArray target = stamp + '-' + QByteArray(reinterpret_cast<const char*>(random), 3).toHex() + '-' + label;
    if (::rename((folder + '/' + name).constData(), (m_path + '/' + target).constData()) != 0)
        return QByteArray();
    return target;
}

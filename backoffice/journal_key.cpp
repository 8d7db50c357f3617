/*
 * Loads the secret key from its file, making the file first when there is none, and computes
 * digests with it. load has to succeed before digest is called. The key is read back from `path`
 * even right after its creation, so an instance that lost the race to create it takes the winner's
 * key. The local buffers that held the key are wiped after use.
 */
#include "journal_key.h"

#include "safe_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sodium.h>

static_assert(JournalKey::Bytes == crypto_auth_hmacsha256_KEYBYTES);

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Writes a new key under a temporary name and links it to `path`, so that of two instances
// starting together one key wins and both use it.
bool createKey(const QByteArray& path, QString* error)
{
    QByteArray temp = path + ".new-XXXXXX";
    // mkstemp writes the chosen name over the X's in `temp` itself, so the link and unlink below
    // use the real file name.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        *error = QStringLiteral("cannot create the journal key %1: %2").arg(QFile::decodeName(path), systemError());
        return false;
    }
    unsigned char key[JournalKey::Bytes];
    randombytes_buf(key, sizeof key);
    // Mode, content and sync come before the link: whoever finds the file under its final name
    // finds a whole key. A short write counts as a failure.
    bool ok =
        ::fchmod(fd, 0600) == 0 && ::write(fd, key, sizeof key) == static_cast<ssize_t>(sizeof key) && ::fsync(fd) == 0;
    sodium_memzero(key, sizeof key);
    // close stands on the left of && so that it runs even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    // Unlike rename, link does not replace an existing file. EEXIST means that another instance's
    // key is already in place, which is as good as success.
    if (ok && ::link(temp.constData(), path.constData()) != 0 && errno != EEXIST)
        ok = false;
    if (!ok)
        *error = QStringLiteral("cannot create the journal key %1: %2").arg(QFile::decodeName(path), systemError());
    ::unlink(temp.constData());
    return ok;
}

} // namespace

JournalKey::~JournalKey()
{
    sodium_memzero(m_key, sizeof m_key);
}

bool JournalKey::load(const QString& path, QString* error)
{
    const QByteArray file = QFile::encodeName(path);
    if (::access(file.constData(), F_OK) != 0 && !createKey(file, error))
        return false;
    QByteArray bytes;
    QString reason;
    if (!SafeFile::readRegular(file, Bytes, &bytes, &reason)) {
        *error = QStringLiteral("cannot use the journal key %1: %2").arg(path, reason);
        return false;
    }
    if (bytes.size() != Bytes) {
        *error = QStringLiteral("the journal key %1 is not a key (%2 bytes instead of %3)")
                     .arg(path)
                     .arg(bytes.size())
                     .arg(Bytes);
        return false;
    }
    std::memcpy(m_key, bytes.constData(), Bytes);
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    return true;
}

QString JournalKey::digest(const QByteArray& bytes) const
{
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(bytes.constData()),
                           static_cast<unsigned long long>(bytes.size()), m_key);
    return Prefix + QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(mac), sizeof mac).toHex());
}

/*
 * Plays one answer from a pool thread, so the caller's thread stays free for the program that
 * writes the request and waits for the reply.
 */
#include "hand_made_answer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QtConcurrent>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

QFuture<bool> answerNextRequestWith(const QString& root, const QByteArray& answer, int delayMs, const QByteArray& photo)
{
    return QtConcurrent::run([root, answer, delayMs, photo] {
        const QString inbox = root + QStringLiteral("/prod2/zmftp/zminp");
        // Limits only the wait for a request; delayMs comes on top of it.
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            const QStringList requests = QDir(inbox).entryList({QStringLiteral("*.ans")}, QDir::Files);
            if (!requests.isEmpty()) {
                // Dropping the four characters of ".ans" leaves the base name, so "a1.ans" is
                // answered by "a1.rsp" and "a1.png".
                const QString base = requests.first().chopped(4);
                QFile::remove(inbox + QLatin1Char('/') + requests.first());
                QThread::msleep(delayMs);
                const QString out = root + QStringLiteral("/prod2/zmftp/zmout/") + base;
                if (!photo.isEmpty() && !writeFile(out + QStringLiteral(".png"), photo))
                    return false;
                // The photo is in place first, and the answer is renamed only once complete, so
                // whoever sees the .rsp finds both whole.
                const QString partial = out + QStringLiteral(".part");
                if (!writeFile(partial, answer))
                    return false;
                return QFile::rename(partial, out + QStringLiteral(".rsp"));
            }
            QThread::msleep(20);
        }
        return false;
    });
}

#include "hand_made_answer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QtConcurrent>

QFuture<bool> answerNextRequestWith(const QString& root, const QByteArray& answer)
{
    return QtConcurrent::run([root, answer] {
        const QString inbox = root + QStringLiteral("/prod2/zmftp/zminp");
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            const QStringList requests = QDir(inbox).entryList({QStringLiteral("*.ans")}, QDir::Files);
            if (!requests.isEmpty()) {
                const QString base = requests.first().chopped(4);
                QFile::remove(inbox + QLatin1Char('/') + requests.first());
                const QString out = root + QStringLiteral("/prod2/zmftp/zmout/") + base;
                QFile f(out + QStringLiteral(".part"));
                if (!f.open(QIODevice::WriteOnly) || f.write(answer) != answer.size())
                    return false;
                f.close();
                return QFile::rename(out + QStringLiteral(".part"), out + QStringLiteral(".rsp"));
            }
            QThread::msleep(20);
        }
        return false;
    });
}

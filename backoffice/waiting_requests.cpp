#include "waiting_requests.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <sys/stat.h>

void WaitingRequests::add(qint64 arrival)
{
    oldestArrival = count == 0 ? arrival : std::min(oldestArrival, arrival);
    ++count;
}

void WaitingRequests::add(const WaitingRequests& other)
{
    if (other.count == 0)
        return;
    oldestArrival = count == 0 ? other.oldestArrival : std::min(oldestArrival, other.oldestArrival);
    count += other.count;
}

qint64 WaitingRequests::oldestAgeMs(qint64 now) const
{
    return count == 0 ? 0 : std::max<qint64>(0, now - oldestArrival);
}

WaitingRequests WaitingRequests::inInbox(const QString& inbox)
{
    WaitingRequests waiting;
    const QStringList names = QDir(inbox).entryList(
        {QStringLiteral("*.ans")}, QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive, QDir::NoSort);
    for (const QString& name : names)
        waiting.add(arrivalAt(QFile::encodeName(inbox + QLatin1Char('/') + name)));
    return waiting;
}

qint64 WaitingRequests::arrivalAt(const QByteArray& path)
{
    struct stat info
    {};
    if (::lstat(path.constData(), &info) != 0)
        return QDateTime::currentMSecsSinceEpoch();
    const auto ms = [](const timespec& t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; };
    return std::min(ms(info.st_mtim), ms(info.st_ctim));
}

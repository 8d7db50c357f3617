#include "cpu_time.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <unistd.h>

namespace {

// The fields of /proc/PID/stat after the command name (which may hold blanks): the first of
// them is field 3 of the file, the state.
QList<QByteArray> statFields(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 ? QList<QByteArray>() : line.mid(end + 2).split(' ');
}

double cpuOf(const QList<QByteArray>& fields)
{
    // utime and stime: fields 14 and 15 of the file.
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace

namespace CpuTime {

double ofProcess(pid_t pid)
{
    return cpuOf(statFields(pid));
}

double ofProcessAndChildren(pid_t pid)
{
    double seconds = ofProcess(pid);
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t child = static_cast<pid_t>(entry.toInt(&number));
        if (!number)
            continue;
        const QList<QByteArray> fields = statFields(child);
        // Field 4 of the file: the parent.
        if (!fields.isEmpty() && fields.size() > 1 && fields[1].toInt() == pid)
            seconds += cpuOf(fields);
    }
    return seconds;
}

double busyOnCores(int first, int last)
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    double ticks = 0;
    // "cpuN user nice system idle iowait irq softirq steal ...": all but idle and iowait.
    for (const QByteArray& line : stat.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 9 || !fields[0].startsWith("cpu") || fields[0] == "cpu")
            continue;
        const int core = fields[0].mid(3).toInt();
        if (core < first || core > last)
            continue;
        for (const int i : {1, 2, 3, 6, 7, 8})
            ticks += fields[i].toDouble();
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace CpuTime

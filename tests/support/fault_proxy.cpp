/*
 * Controls a proxy script by text commands: start launches it with its target and an optional port
 * range, then setMode and resetCount each send one command and judge the reply.
 */
#include "fault_proxy.h"

#include <QRegularExpression>

bool FaultProxy::start(const QString& targetHost, int targetPort, PortRange passive)
{
    QStringList arguments{targetHost, QString::number(targetPort)};
    if (!passive.isEmpty())
        arguments << QStringLiteral("%1-%2").arg(passive.first).arg(passive.last);
    return m_process.start(QStringLiteral("fault_proxy.py"), arguments);
}

// `bytes` goes into the command as it is, so Delay with 200 sends "delay 200"; Pass and Blackhole
// ignore it. A reply that does not begin with "OK" counts as failure.
bool FaultProxy::setMode(Mode mode, qint64 bytes)
{
    QString command;
    switch (mode) {
    case Mode::Pass:
        command = QStringLiteral("pass");
        break;
    case Mode::ResetAfterServerBytes:
        command = QStringLiteral("reset-server %1").arg(bytes);
        break;
    case Mode::ResetAfterClientBytes:
        command = QStringLiteral("reset-client %1").arg(bytes);
        break;
    case Mode::Blackhole:
        command = QStringLiteral("blackhole");
        break;
    case Mode::DripData:
        command = QStringLiteral("drip-data %1").arg(bytes);
        break;
    case Mode::Delay:
        command = QStringLiteral("delay %1").arg(bytes);
        break;
    }
    return m_process.request(command).startsWith(QLatin1String("OK"));
}

// A reply with "resets=3" gives 3; one without such a number gives -1, which keeps a failed query
// apart from no resets.
int FaultProxy::resetCount()
{
    static const QRegularExpression resets(QStringLiteral(R"(resets=(\d+))"));
    const QRegularExpressionMatch m = resets.match(m_process.request(QStringLiteral("status")));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

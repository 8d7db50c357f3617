#include "console_process.h"

#include "tests/support/backoffice_process.h"
#include "tests/support/free_ports.h"

#include <QDeadlineTimer>
#include <QFile>

bool ConsoleProcess::available()
{
    QProcess help;
    help.start(BackOfficeProcess::program(),
               {QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--help")});
    if (!help.waitForFinished(10000) || help.exitCode() != 0)
        return false;
    help.start(BackOfficeProcess::program(), {QStringLiteral("console"), QStringLiteral("--help")});
    return help.waitForFinished(10000) && help.exitCode() == 0;
}

ConsoleProcess::ConsoleProcess(const QString& databaseUrl, const QStringList& wrapper)
    : m_databaseUrl(databaseUrl), m_wrapper(wrapper)
{
}

ConsoleProcess::~ConsoleProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ConsoleProcess::start(const QString& login, const QString& password)
{
    const BackOfficeProcess::Result staff = BackOfficeProcess::runAdmin(
        {QStringLiteral("staff"), QStringLiteral("add"), QStringLiteral("--database"), m_databaseUrl,
         QStringLiteral("--login"), login, QStringLiteral("--role"), QStringLiteral("viewer")},
        password.toUtf8() + '\n', 30000);
    if (staff.exitCode != 0) {
        m_error = QStringLiteral("staff add failed: %1").arg(staff.output);
        return false;
    }

    m_port = freePort(QStringLiteral("127.0.0.1"));
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("console.log")));
    QStringList arguments = m_wrapper;
    arguments << BackOfficeProcess::program() << QStringLiteral("console") << QStringLiteral("--database")
              << m_databaseUrl << QStringLiteral("--listen") << QStringLiteral("127.0.0.1:%1").arg(m_port);
    m_process.start(arguments.takeFirst(), arguments);
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (output().contains(QLatin1String("READY console")))
            return true;
        if (m_process.state() == QProcess::NotRunning || m_process.waitForFinished(100))
            break;
    }
    m_error = QStringLiteral("the console did not start:\n%1").arg(output());
    return false;
}

QString ConsoleProcess::output() const
{
    QFile file(m_dir.filePath(QStringLiteral("console.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

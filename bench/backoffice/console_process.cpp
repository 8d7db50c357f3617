/*
 * Adds the staff account first and launches the console second, both on the same database URL, so
 * a failed add returns before any console process exists. Either failure puts the command's output
 * into the error text.
 */
#include "console_process.h"

#include "tests/support/free_ports.h"

ConsoleProcess::ConsoleProcess(const QString& databaseUrl, const QStringList& wrapper)
    : m_databaseUrl(databaseUrl), m_wrapper(wrapper)
{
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

    // Kept in the member because baseUrl() builds its address from it, and must be set before the
    // --listen argument below is formed.
    m_port = freePort(QStringLiteral("127.0.0.1"));
    BackOfficeProcess::Options options;
    options.console = true;
    options.wrapper = m_wrapper;
    options.extraArguments = {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(m_port)};
    m_process = std::make_unique<BackOfficeProcess>(QString(), m_databaseUrl, options);
    if (m_process->start(30000))
        return true;
    m_error = QStringLiteral("the console did not start:\n%1").arg(m_process->output());
    return false;
}

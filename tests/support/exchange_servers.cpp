/*
 * Brings up an FTP server and a back office on one temporary folder, the FTP server first because
 * its start creates the root folder.
 */
#include "exchange_servers.h"

bool ExchangeServers::start(const QStringList& backOfficeArguments)
{
    m_backOfficeArguments = backOfficeArguments;
    if (!m_dir.isValid()) {
        m_error = m_dir.errorString();
        return false;
    }
    if (!m_ftp.start(m_dir.path(), root())) {
        m_error = m_ftp.errorString();
        return false;
    }
    return startBackOffice();
}

bool ExchangeServers::startBackOffice()
{
    // The assignment destroys any earlier process, which stops it, before the new one is started.
    m_backOffice = std::make_unique<BackOfficeProcess>(
        root(), database(), BackOfficeProcess::Options{m_backOfficeArguments, QString(), {}});
    if (m_backOffice->start())
        return true;
    m_error = m_backOffice->output();
    return false;
}

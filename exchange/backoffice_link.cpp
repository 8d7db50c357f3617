/*
 * Guards the shared FTP client with scoped holders that pair its mutex with a busy flag, one
 * waiting and one only trying.
 */
#include "backoffice_link.h"

BackOfficeLink::BackOfficeLink(const FtpSettings& settings, const QString& clientId)
    : m_ftp(settings), m_clientId(clientId)
{
}

BackOfficeLink::Uso::Uso(BackOfficeLink& link) : m_link(link), m_lock(link.m_mutex)
{
    m_link.m_ocupado = true;
}

BackOfficeLink::Uso::~Uso()
{
    // Runs before `m_lock` is released, so the flag changes under the mutex.
    m_link.m_ocupado = false;
}

BackOfficeLink::TentativaDeUso::TentativaDeUso(BackOfficeLink& link)
    : m_link(link), m_lock(link.m_mutex, std::try_to_lock)
{
    if (m_lock.owns_lock())
        m_link.m_ocupado = true;
}

BackOfficeLink::TentativaDeUso::~TentativaDeUso()
{
    // A failed attempt must not clear the flag of the current holder.
    if (m_lock.owns_lock())
        m_link.m_ocupado = false;
}

#pragma once

#include "ftp_client.h"

#include <atomic>
#include <mutex>

// The back-office FTP account as the program uses it: one client (IdFtpX) for the whole run,
// used by one routine at a time. `ocupado()` is flgFtpOcupado: true while a routine holds it.
class BackOfficeLink
{
public:
    BackOfficeLink(const FtpSettings& settings, const QString& clientId);

    FtpClient& ftp() { return m_ftp; }
    const QString& clientId() const { return m_clientId; }
    bool ocupado() const { return m_ocupado.load(); }

    // Holds the client exclusively for one routine: waits for a routine that is running,
    // sets the busy flag, and clears it again on every way out.
    class Uso
    {
    public:
        explicit Uso(BackOfficeLink& link);
        ~Uso();
        Uso(const Uso&) = delete;
        Uso& operator=(const Uso&) = delete;

    private:
        BackOfficeLink& m_link;
        std::unique_lock<std::mutex> m_lock;
    };

    // Like Uso, but gives up at once when another routine holds the client.
    class TentativaDeUso
    {
    public:
        explicit TentativaDeUso(BackOfficeLink& link);
        ~TentativaDeUso();
        TentativaDeUso(const TentativaDeUso&) = delete;
        TentativaDeUso& operator=(const TentativaDeUso&) = delete;
        bool obtido() const { return m_lock.owns_lock(); }

    private:
        BackOfficeLink& m_link;
        std::unique_lock<std::mutex> m_lock;
    };

private:
    FtpClient m_ftp;
    QString m_clientId;
    std::mutex m_mutex;
    std::atomic<bool> m_ocupado{false};
};

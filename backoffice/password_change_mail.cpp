/*
 * Hands mails from the threads that answer requests to one worker thread through a bounded queue.
 * send() checks the address, queues and returns; run() takes one entry at a time and does the slow
 * sending. The mutex guards the queue and the stop flag, and the condition variable wakes the
 * worker when either changes.
 */
#include "password_change_mail.h"

#include "backoffice_log.h"
#include "services/mail_message.h"

// The thread starts inside the initialiser list and uses the mutex, the queue and the flag at
// once. That works because m_thread is declared last in the class, so the other members are built
// before it; keep it last.
PasswordChangeMail::PasswordChangeMail(const MailSettings& settings) : m_settings(settings), m_thread([this] { run(); })
{
}

PasswordChangeMail::~PasswordChangeMail()
{
    size_t dropped = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // Counted before the queue is emptied, for the warning below.
        dropped = m_waiting.size();
        m_waiting.clear();
    }
    // Without this wake-up a worker asleep on an empty queue would never see the flag, and join()
    // would wait for ever. The lock is released by now, as the worker needs it to leave its wait.
    m_wake.notify_all();
    m_thread.join();
    if (dropped > 0)
        qCWarning(lcBackofficeService).noquote()
            << QStringLiteral("WARNING: %1 password change mail(s) not sent: the service stopped").arg(dropped);
}

void PasswordChangeMail::send(const QString& address, const QDateTime& changedAt)
{
    // One address only: a stored text with a list in it must not take the mail elsewhere.
    if (!MailMessage::isValidAddress(address.trimmed())) {
        qCWarning(lcBackofficeService).noquote()
            << QStringLiteral("WARNING: a password change mail was not sent: the stored address is not one address");
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_waiting.size() >= MaxWaiting) {
            qCWarning(lcBackofficeService).noquote()
                << QStringLiteral("WARNING: %1 password change mails wait already; one more is dropped")
                       .arg(MaxWaiting);
            return;
        }
        m_waiting.emplace_back(address.trimmed(), changedAt);
    }
    m_wake.notify_one();
}

QStringList PasswordChangeMail::body(const QDateTime& changedAt)
{
    return {QStringLiteral("A senha do seu cadastro Zumlet TV foi alterada em %1 às %2. Se não foi você, fale com a "
                           "associação.")
                .arg(changedAt.toString(QStringLiteral("dd/MM/yyyy")), changedAt.toString(QStringLiteral("HH:mm")))};
}

void PasswordChangeMail::run()
{
    for (;;) {
        std::pair<QString, QDateTime> mail;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is tested under the lock, so a mail queued before the worker gets here
            // is not missed, and a spurious wake-up just waits again.
            m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            if (m_stopping)
                return;
            mail = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        // Sent with the mutex released, so that send() can queue more while a slow server is being
        // waited for.
        const MailResult result = EnviaEmail(Subject, mail.first, QString(), body(mail.second), m_settings);
        // The address is the member's data: the log tells only that it failed and why.
        if (!result.sent())
            qCWarning(lcBackofficeService).noquote()
                << QStringLiteral("WARNING: a password change mail was not sent: %1").arg(result.message);
    }
}

#pragma once

#include "services/mail_sender.h"

#include <QDateTime>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

// Tells a member by mail that the password of the member's record was set ("S"), so that a
// member whose e-mail and phone someone else knew hears of it. The mails go out one after
// another on a thread of their own, so that a slow mail server never holds up an answer; at most
// MaxWaiting wait, and more are dropped with a warning.
class PasswordChangeMail
{
public:
    static constexpr int MaxWaiting = 1000;
    static inline const QString Subject = QStringLiteral("Zumlet TV - senha alterada");

    explicit PasswordChangeMail(const MailSettings& settings);
    // Ends the mail in hand; the mails still waiting are dropped (and counted in a warning).
    ~PasswordChangeMail();

    PasswordChangeMail(const PasswordChangeMail&) = delete;
    PasswordChangeMail& operator=(const PasswordChangeMail&) = delete;

    // Queues the mail to `address` about a change at `changedAt` (the back office's local time).
    void send(const QString& address, const QDateTime& changedAt);

    // The text of the mail.
    static QStringList body(const QDateTime& changedAt);

private:
    void run();

    MailSettings m_settings;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<QString, QDateTime>> m_waiting;
    bool m_stopping = false;
    std::thread m_thread;
};

#pragma once

#include "platform/settings_file.h"
#include "tests/support/cep_server_process.h"
#include "tests/support/exchange_servers.h"
#include "tests/support/mail_server_process.h"

#include <QString>
#include <QStringList>

class PageArea;
class Tfrm1;

// The outside systems of the member area's screen tests: the FTP server with the real back
// office, the mail server and the postal-code service, all on loopback, and the settings of a
// program that uses them.
class MemberAreaSite
{
public:
    // Long enough for one exchange with its nine polls of one second.
    static constexpr int esperaTrocaMs = 30000;
    static inline const QString emailAssociacao = QStringLiteral("contato@zumlet.test");

    bool start();
    QString errorString() const { return m_error; }

    Settings settings();
    ExchangeServers& exchange() { return m_exchange; }
    MailServerProcess& mail() { return m_mail; }
    CepServerProcess& cep() { return m_cep; }

    // Adds a member to the back office's store: `extra` are further options of "member add".
    bool addMember(const QString& cpf, const QString& senha, const QString& nome, const QString& email,
                   const QStringList& extra = {});

    // Types the document and password into the login page of the shown window and presses
    // "Entrar"; true when the main menu opened after an accepted login.
    static bool login(Tfrm1& janela, const QString& cpf, const QString& senha);

private:
    ExchangeServers m_exchange;
    MailServerProcess m_mail;
    CepServerProcess m_cep;
    QString m_error;
};

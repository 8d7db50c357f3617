#include "keep_alive.h"

#include "backoffice_link.h"
#include "exchange_channel.h"

void AbreConexao(BackOfficeLink& link)
{
    BackOfficeLink::Uso uso(link);
    try {
        ConectaFtp(link.ftp(), FtpClient::TransferType::Ascii);
    } catch (const FtpError&) {
        link.ftp().disconnect(); // a second reset: not connected, as after any failed connect
    }
}

void MantemConexao(BackOfficeLink& link)
{
    BackOfficeLink::TentativaDeUso uso(link);
    if (!uso.obtido() || !link.ftp().connected())
        return;
    try {
        link.ftp().noop();
    } catch (const FtpError& e) {
        // A reset disconnects the client, so that the next routine connects again.
        TrataFalhaTroca(e, link.ftp());
    }
}

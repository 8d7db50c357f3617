#include "keep_alive.h"

#include "backoffice_link.h"
#include "exchange_channel.h"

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

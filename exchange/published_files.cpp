#include "published_files.h"

#include "backoffice_link.h"
#include "exchange_channel.h"

#include <QFileInfo>

#include <limits>

namespace {

// Published texts are small: the answers' bounds serve them too.
constexpr TransferLimits kLimites = LimitesResposta;

// Connects and enters the publication directory; throws when the client cannot be connected.
void entraNaPublicacao(FtpClient& ftp)
{
    ConectaFtp(ftp, FtpClient::TransferType::Binary);
    if (!ftp.connected())
        throw FtpError(FtpError::Kind::SemConexao, QStringLiteral("Servidor de arquivos não conectado"));
    ftp.changeDir(ExchangeNames::Publication);
}

// Runs one download step; a connection reset disconnects the client. False on any error.
template<typename Step>
bool tenta(FtpClient& ftp, Step step)
{
    try {
        step();
        return true;
    } catch (const FtpError& e) {
        TrataFalhaTroca(e, ftp);
    } catch (const std::exception&) {
    }
    return false;
}

} // namespace

void BaixaInformacoes(BackOfficeLink& link)
{
    BackOfficeLink::Uso uso(link);
    FtpClient& ftp = link.ftp();
    if (!tenta(ftp, [&] { entraNaPublicacao(ftp); }))
        return;
    // Each text is fetched on its own: one missing file does not cost the others their refresh.
    for (const QString& name :
         {QStringLiteral("infopriv.txt"), QStringLiteral("infotv.txt"), QStringLiteral("infoprom.txt")}) {
        if (!tenta(ftp, [&] { ftp.download(name, CaminhoLocal(name), kLimites); }) && !ftp.connected())
            return;
    }
}

bool BaixaArquivo(BackOfficeLink& link, const QString& name)
{
    return BaixaArquivo(link, name, CaminhoLocal(name));
}

bool BaixaArquivo(BackOfficeLink& link, const QString& name, const QString& path)
{
    BackOfficeLink::Uso uso(link);
    FtpClient& ftp = link.ftp();
    const bool downloaded = tenta(ftp, [&] {
        entraNaPublicacao(ftp);
        ftp.download(name, path, kLimites);
    });
    return downloaded && TamanhoDoArquivo(path) > 0;
}

qint32 TamanhoDoArquivo(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return 0;
    return static_cast<qint32>(qMin<qint64>(info.size(), std::numeric_limits<qint32>::max()));
}

#include "exchange_channel.h"

#include "backoffice_link.h"
#include "field_layout.h"
#include "text_file.h"
#include "platform/machine_id.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <stdexcept>

namespace {

const QString kErroDesconhecido = QStringLiteral("Erro desconhecido, tente novamente...");
const QString kSemResposta = QStringLiteral("Sem resposta, tente novamente...");
const QString kConexaoReiniciada =
    QStringLiteral("Não foi possível consultar o servidor, tente novamente...");

constexpr int kTentativas = 9;
constexpr int kIntervaloMs = 1000;

// A failure of the local file system during an exchange.
class FalhaLocal : public std::runtime_error
{
public:
    explicit FalhaLocal(const QString& message) : std::runtime_error(message.toStdString()) {}
};

void removeLocal(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        QFile::remove(path);
}

} // namespace

QString CaminhoLocal(const QString& name)
{
    return QDir::current().filePath(name);
}

qint64 TamanhoArquivo(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

QString NomeRequisicao(const QString& /*document*/)
{
    return Preenche(QStringLiteral("0"), QStringLiteral("E"), 14, TiraRetorno(IdMaquina()))
        + QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmsszzz"));
}

void GravaRequisicao(const QString& path, const QString& code, const QString& clientId,
                     const QStringList& lines)
{
    const QString header = QStringLiteral("0000") + code + clientId + QStringLiteral("  ")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString error;
    if (!TextFile::write(path, QStringList{header} + lines, &error))
        throw FalhaLocal(error);
}

void ConectaFtp(FtpClient& ftp, FtpClient::TransferType type)
{
    ftp.setPassive(true);
    ftp.setTransferType(type);
    if (ftp.connected())
        return;
    try {
        ftp.connect();
    } catch (const FtpError& e) {
        if (!e.message().contains(QLatin1String("10054")))
            return; // the caller finds the client not connected
        ftp.disconnect();
        ftp.connect();
    }
}

void EnviaRequisicao(FtpClient& ftp, const QString& path, const QString& base)
{
    ftp.changeDir(DiretorioEntrada);
    ftp.upload(path, base + QStringLiteral(".tmp"));
    ftp.rename(base + QStringLiteral(".tmp"), base + QStringLiteral(".ans"));
    ftp.changeDir(DiretorioSaida);
}

void AguardaArquivo(FtpClient& ftp, const QString& remote, const QString& path)
{
    for (int attempt = 0; attempt < kTentativas; ++attempt) {
        QThread::msleep(kIntervaloMs);
        try {
            ftp.download(remote, path);
            ftp.remove(remote);
            return;
        } catch (const FtpError&) {
            // Not there yet, or not deletable: try again; a downloaded copy is used regardless.
        }
    }
}

QString LeStatusResposta(const QStringList& answer, const QString& document)
{
    const QString line1 = answer.value(0);
    if (line1.left(2) == QLatin1String("00"))
        return QStringLiteral("00");
    if (line1.mid(2, 14) != Preenche(QStringLiteral("0"), QStringLiteral("E"), 14, document))
        return kSemResposta;
    // A refusal without its message line would read as the empty text, which means "exchange
    // failed" to the screens; report it as a faulty answer instead.
    const QString message = answer.value(1);
    return message.isEmpty() ? ErroNaResposta : message;
}

void GuardaCopiaResposta(const QString& path, const QString& name)
{
    const QString target = CaminhoLocal(name);
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(path, partial))
        throw FalhaLocal(QStringLiteral("Não foi possível copiar a resposta para %1").arg(name));
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw FalhaLocal(QStringLiteral("Não foi possível gravar %1").arg(name));
    }
}

QString TrataFalhaTroca(const QString& errorMessage, FtpClient& ftp)
{
    if (!errorMessage.contains(QLatin1String("10054")))
        return errorMessage;
    ftp.disconnect();
    return kConexaoReiniciada;
}

QString ExecutaTroca(BackOfficeLink& link, const Troca& troca)
{
    BackOfficeLink::Uso uso(link);
    FtpClient& ftp = link.ftp();
    QString result = kErroDesconhecido;
    QString localRequest;
    QString localAnswer;
    const auto mapFailure = [&](const QString& message) {
        const QString mapped = TrataFalhaTroca(message, ftp);
        return troca.emptyResultOnError && mapped == message ? QString() : mapped;
    };
    try {
        const QString base = NomeRequisicao(troca.document);
        localRequest = CaminhoLocal(base + QStringLiteral(".tmp"));
        localAnswer = CaminhoLocal(base + QStringLiteral(".rsp"));
        removeLocal(localAnswer);

        GravaRequisicao(localRequest, troca.code, link.clientId(), troca.dataLines);
        ConectaFtp(ftp, FtpClient::TransferType::Ascii);
        if (ftp.connected()) {
            EnviaRequisicao(ftp, localRequest, base);
            AguardaArquivo(ftp, base + QStringLiteral(".rsp"), localAnswer);
            removeLocal(localRequest);
            result = kSemResposta;
            if (QFileInfo::exists(localAnswer)) {
                QStringList answer;
                QString error;
                if (!TextFile::read(localAnswer, &answer, &error))
                    throw FalhaLocal(error);
                if (troca.readLine1)
                    troca.readLine1(answer.value(0));
                result = LeStatusResposta(answer, troca.document);
                if (result == QLatin1String("00")) {
                    // Extra files are only sent with an accepted answer.
                    if (troca.extraDownloads)
                        troca.extraDownloads(ftp, base);
                    if (troca.readAccepted)
                        result = troca.readAccepted(answer);
                }
                if (!troca.keptCopyName.isEmpty())
                    GuardaCopiaResposta(localAnswer, troca.keptCopyName);
            }
        }
    } catch (const FtpError& e) {
        result = mapFailure(e.message());
    } catch (const std::exception& e) {
        result = mapFailure(QString::fromUtf8(e.what()));
    }
    removeLocal(localAnswer);
    removeLocal(localRequest);
    return result;
}

#include "exchange_channel.h"

#include "backoffice_link.h"
#include "exchange_log.h"
#include "field_layout.h"
#include "owner_only_file.h"
#include "request_header.h"
#include "text_file.h"
#include "platform/machine_id.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <stdexcept>

namespace {

const QString kErroDesconhecido = QStringLiteral("Erro desconhecido, tente novamente...");
const QString kSemResposta = QStringLiteral("Sem resposta, tente novamente...");
const QString kConexaoReiniciada = QStringLiteral("Não foi possível consultar o servidor, tente novamente...");

constexpr int kTentativas = 9;
constexpr int kIntervaloMs = 1000;

// A failure of the local file system during an exchange.
class FalhaLocal : public std::runtime_error
{
public:
    explicit FalhaLocal(const QString& message) : std::runtime_error(message.toStdString()) {}
};

const char* stateName(ResultadoTroca::Estado estado)
{
    switch (estado) {
    case ResultadoTroca::Estado::Aceita:
        return "accepted";
    case ResultadoTroca::Estado::Recusada:
        return "refused";
    case ResultadoTroca::Estado::Falhou:
        break;
    }
    return "failed";
}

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

void GravaRequisicao(const QString& path, const QString& code, const QString& clientId, const QStringList& lines)
{
    QString error;
    if (!TextFile::write(path, QStringList{RequestHeader::now(code, clientId).write()} + lines, &error))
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
        if (e.kind() != FtpError::Kind::ConexaoReiniciada)
            return; // the caller finds the client not connected
        ftp.disconnect();
        ftp.connect();
    }
}

// The directories are entered without a round trip each: a missing inbox fails the upload, a
// missing outbox leaves the answer unfound.
void EnviaRequisicao(FtpClient& ftp, const QString& path, const QString& base)
{
    ftp.enterDir(DiretorioEntrada);
    ftp.upload(path, ExchangeNames::of(base, ExchangeNames::Kind::Upload));
    ftp.rename(ExchangeNames::of(base, ExchangeNames::Kind::Upload),
               ExchangeNames::of(base, ExchangeNames::Kind::Request));
    ftp.enterDir(DiretorioSaida);
}

void AguardaArquivo(FtpClient& ftp, const QString& remote, const QString& path, const TransferLimits& limits,
                    PrimeiraTentativa primeira)
{
    const int imediata = primeira == PrimeiraTentativa::Imediata ? 1 : 0;
    for (int attempt = 0; attempt < kTentativas + imediata; ++attempt) {
        if (attempt >= imediata)
            QThread::msleep(kIntervaloMs);
        try {
            ftp.download(remote, path, limits);
            ftp.remove(remote);
            return;
        } catch (const FtpError& e) {
            // Not there yet, or not deletable: try again; a downloaded copy is used regardless.
            if (e.kind() != FtpError::Kind::Recusa)
                throw;
        }
    }
}

bool SemResposta(const ResultadoTroca& result)
{
    return result.estado == ResultadoTroca::Estado::Recusada && result.mensagem == kSemResposta;
}

ResultadoTroca LeStatusResposta(const QStringList& answer, const QString& document,
                                std::optional<AnswerFirstLine>* first)
{
    AnswerFirstLine line1;
    QString reason;
    if (!AnswerFirstLine::read(answer.value(0), &line1, &reason))
        return ResultadoTroca::recusada(kSemResposta);
    if (first)
        *first = line1;
    if (line1.accepted())
        return ResultadoTroca::aceita();
    if (!line1.echoes(document))
        return ResultadoTroca::recusada(kSemResposta);
    // A refusal without its message line would read as an exchange without a message; report
    // it as a faulty answer instead.
    const QString message = answer.value(1);
    return ResultadoTroca::recusada(message.isEmpty() ? ErroNaResposta : message);
}

void GuardaCopiaResposta(const QString& path, const QString& name)
{
    const QString target = CaminhoLocal(name);
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(path, partial) || !OwnerOnlyFile::restrict(partial)) {
        QFile::remove(partial);
        throw FalhaLocal(QStringLiteral("Não foi possível copiar a resposta para %1").arg(name));
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw FalhaLocal(QStringLiteral("Não foi possível gravar %1").arg(name));
    }
}

ResultadoTroca TrataFalhaTroca(const FtpError& error, FtpClient& ftp)
{
    switch (error.kind()) {
    case FtpError::Kind::ConexaoReiniciada:
        ftp.disconnect();
        return ResultadoTroca::recusada(kConexaoReiniciada);
    case FtpError::Kind::Limite:
        return ResultadoTroca::recusada(RespostaInvalida);
    default:
        return ResultadoTroca::falhou(error.message());
    }
}

ResultadoTroca ExecutaTroca(BackOfficeLink& link, const Troca& troca)
{
    BackOfficeLink::Uso uso(link);
    QElapsedTimer elapsed;
    elapsed.start();
    FtpClient& ftp = link.ftp();
    ResultadoTroca result = ResultadoTroca::recusada(kErroDesconhecido);
    QString base;
    QString localRequest;
    QString localAnswer;
    QString ending; // what ended the exchange early, for the log
    try {
        base = NomeRequisicao(troca.document);
        localRequest = CaminhoLocal(ExchangeNames::of(base, ExchangeNames::Kind::Upload));
        localAnswer = CaminhoLocal(ExchangeNames::of(base, ExchangeNames::Kind::Answer));
        removeLocal(localAnswer);

        GravaRequisicao(localRequest, troca.code, link.clientId(), troca.dataLines);
        ConectaFtp(ftp, FtpClient::TransferType::Ascii);
        if (ftp.connected()) {
            EnviaRequisicao(ftp, localRequest, base);
            AguardaArquivo(ftp, ExchangeNames::of(base, ExchangeNames::Kind::Answer), localAnswer, LimitesResposta);
            removeLocal(localRequest);
            result = ResultadoTroca::recusada(kSemResposta);
            if (QFileInfo::exists(localAnswer)) {
                QStringList answer;
                QString error;
                if (!TextFile::read(localAnswer, &answer, &error))
                    throw FalhaLocal(error);
                std::optional<AnswerFirstLine> line1;
                result = LeStatusResposta(answer, troca.document, &line1);
                if (troca.readLine1 && line1)
                    troca.readLine1(*line1);
                if (result.estado == ResultadoTroca::Estado::Aceita) {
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
        ending = QStringLiteral(" (FTP error %1)").arg(QLatin1String(FtpError::kindName(e.kind())));
        result = TrataFalhaTroca(e, ftp);
    } catch (const std::exception& e) {
        ending = QStringLiteral(" (local failure)");
        result = ResultadoTroca::falhou(QString::fromUtf8(e.what()));
    }
    removeLocal(localAnswer);
    removeLocal(localRequest);
    // Names and outcome only: the request and the answer carry the member's data.
    qCDebug(lcExchange).noquote() << QStringLiteral("%1 %2 -> %3: %4%5 in %6 ms")
                                         .arg(troca.code, ExchangeNames::of(base, ExchangeNames::Kind::Request),
                                              ExchangeNames::of(base, ExchangeNames::Kind::Answer),
                                              QLatin1String(stateName(result.estado)), ending)
                                         .arg(elapsed.elapsed());
    return result;
}

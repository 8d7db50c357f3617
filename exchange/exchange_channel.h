#pragma once

#include "answer_first_line.h"
#include "answer_limits.h"
#include "exchange_names.h"
#include "ftp_client.h"
#include "transaction_result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class BackOfficeLink;

// Directories of the back-office account.
inline const QString DiretorioEntrada = ExchangeNames::Inbox;
inline const QString DiretorioSaida = ExchangeNames::Outbox;

// Result of an answer that does not match its request.
inline const QString ErroNaResposta = QStringLiteral("Erro na resposta, tente novamente");
// Result of an answer or photo beyond its size limit.
inline const QString RespostaInvalida = QStringLiteral("Resposta inválida do servidor, tente novamente...");

// Bounds of the downloads of an exchange: no real association needs more, and a dripping or
// endless file must not hold the member behind the wait overlay.
inline constexpr int PrazoTransferenciaMs = 30000;
inline constexpr TransferLimits LimitesResposta{LimiteResposta, PrazoTransferenciaMs};
inline constexpr TransferLimits LimitesFoto{LimiteFoto, PrazoTransferenciaMs};

// A file of that name in the working folder (the process's current directory).
QString CaminhoLocal(const QString& name);
// Size of the file in bytes; 0 when it does not exist.
qint64 TamanhoArquivo(const QString& path);
// Request base name: 14 characters of machine identifier and "yyMMddHHmmsszzz".
QString NomeRequisicao(const QString& document);

// Writes the request file: the header line for `code`, then the data lines.
void GravaRequisicao(const QString& path, const QString& code, const QString& clientId, const QStringList& lines);
void ConectaFtp(FtpClient& ftp, FtpClient::TransferType type);
void EnviaRequisicao(FtpClient& ftp, const QString& path, const QString& base);
// When the first try of AguardaArquivo runs: after the interval like the others, or at once
// for a file the back office writes before the answer that was just downloaded.
enum class PrimeiraTentativa { AposIntervalo, Imediata };
// Up to 9 tries one second apart to download `remote` and delete it on the server (an
// immediate try first, when asked). Only a refusal by the server (not there yet, not
// deletable) means try again; any other failure ends the polling and is thrown.
void AguardaArquivo(FtpClient& ftp, const QString& remote, const QString& path, const TransferLimits& limits,
                    PrimeiraTentativa primeira = PrimeiraTentativa::AposIntervalo);
// Reads line 1 of the answer (lines[0]): accepted; refused with line 2 for this document; or
// refused with "Sem resposta, tente novamente..." (another document, or no line 1 of the
// layout). `first` receives line 1 when it has its layout.
// True for the refusal "Sem resposta, tente novamente...": no answer that belongs to the request
// came, so the back office may still have applied it.
bool SemResposta(const ResultadoTroca& result);
ResultadoTroca LeStatusResposta(const QStringList& answer, const QString& document,
                                std::optional<AnswerFirstLine>* first = nullptr);
void GuardaCopiaResposta(const QString& path, const QString& name);
// Maps an FTP failure: a reset disconnects the client and gives its own text; a file beyond its
// size limit gives "Resposta inválida..."; anything else fails with the error's text.
ResultadoTroca TrataFalhaTroca(const FtpError& error, FtpClient& ftp);

// What one transaction plugs into the shared exchange sequence.
struct Troca
{
    QString code;          // a TransactionCode (transaction_codes.h)
    QString document;      // digits of the member's document
    QStringList dataLines; // lines after the header
    // Sees line 1 of every downloaded answer that has its layout, whatever its status.
    std::function<void(const AnswerFirstLine& line1)> readLine1;
    // Extra downloads after an accepted answer arrived (the login's photo); may be empty.
    std::function<void(FtpClient& ftp, const QString& base)> extraDownloads;
    // Reads the rest of an accepted answer; may turn the result into a refusal.
    std::function<ResultadoTroca(const QStringList& answer)> readAccepted;
    QString keptCopyName; // where a copy of the answer is kept; empty: none
};

// Runs the exchange sequence for one transaction; never throws.
ResultadoTroca ExecutaTroca(BackOfficeLink& link, const Troca& troca);

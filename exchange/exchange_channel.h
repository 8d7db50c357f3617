#pragma once

#include "ftp_client.h"

#include <QString>
#include <QStringList>

#include <functional>

class BackOfficeLink;
class QTextStream;

// Directories of the back-office account.
inline const QString DiretorioEntrada = QStringLiteral("/prod2/zmftp/zminp");
inline const QString DiretorioSaida = QStringLiteral("/prod2/zmftp/zmout");

// Result of an answer that does not match its request.
inline const QString ErroNaResposta = QStringLiteral("Erro na resposta, tente novamente");

// A file of that name in the working folder (the process's current directory).
QString CaminhoLocal(const QString& name);
// Size of the file in bytes; 0 when it does not exist.
qint64 TamanhoArquivo(const QString& path);
// Request base name: 14 characters of machine identifier and "yyMMddHHmmsszzz".
QString NomeRequisicao(const QString& document);

// Writes the request file: the header line for `code`, then the data lines.
void GravaRequisicao(const QString& path, const QString& code, const QString& clientId,
                     const QStringList& lines);
void ConectaFtp(FtpClient& ftp, FtpClient::TransferType type);
void EnviaRequisicao(FtpClient& ftp, const QString& path, const QString& base);
void AguardaArquivo(FtpClient& ftp, const QString& remote, const QString& path);
// Reads line 1 of the answer (lines[0]); "00", line 2 of a refusal for this document, or
// "Sem resposta, tente novamente...".
QString LeStatusResposta(const QStringList& answer, const QString& document);
void GuardaCopiaResposta(const QString& path, const QString& name);
QString TrataFalhaTroca(const QString& errorMessage, FtpClient& ftp);

// What one transaction plugs into the shared exchange sequence.
struct Troca
{
    QString code;                       // "0801", "0802", ...
    QString document;                   // digits of the member's document
    QStringList dataLines;              // lines after the header
    // Sees line 1 of every downloaded answer, whatever its status; may be empty.
    std::function<void(const QString& line1)> readLine1;
    // Extra downloads after an accepted answer arrived (the login's photo); may be empty.
    std::function<void(FtpClient& ftp, const QString& base)> extraDownloads;
    // Reads the rest of an answer whose status is "00"; returns the result text.
    std::function<QString(const QStringList& answer)> readAccepted;
    QString keptCopyName;               // where a copy of the answer is kept; empty: none
    bool emptyResultOnError = false;    // an exchange error gives "" instead of its message
};

// Runs the exchange sequence for one transaction; never throws.
QString ExecutaTroca(BackOfficeLink& link, const Troca& troca);

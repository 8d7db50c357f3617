#include "login_transaction.h"

#include "backoffice_link.h"
#include "exchange_channel.h"
#include "field_layout.h"
#include "text_file.h"
#include "rules/text_trim.h"
#include "session/tamigo.h"

#include <stdexcept>

namespace {

constexpr int kCamposMembro = 16;

QString documento14(const QString& cpfCnpj)
{
    return Preenche(QStringLiteral("0"), QStringLiteral("E"), 14, cpfCnpj);
}

// Fills the record from the member line and writes the card line file; returns the result.
QString leMembro(TAmigo& amigo, const QStringList& answer)
{
    QStringList f = answer.value(1).split(QLatin1Char(';'));
    if (f.size() < kCamposMembro)
        return ErroNaResposta;
    for (QString& field : f)
        field = TrimBlanks(field);
    if (f.at(1) != documento14(amigo.CpfCnpj()))
        return ErroNaResposta;

    amigo.setNome(f.at(2));
    amigo.setSexo(f.at(3));
    amigo.setEmail(f.at(4));
    amigo.setNascimento(f.at(5));
    amigo.CEP().setCep(f.at(6));
    amigo.CEP().setUf(f.at(7));
    amigo.CEP().setLocalidade(f.at(8));
    amigo.CEP().setIbge(f.at(9));
    amigo.CEP().setBairro(f.at(10));
    amigo.setPais(f.at(11));
    amigo.setDDD(f.at(12));
    amigo.setFone(f.at(13));
    amigo.CEP().setNumero(f.at(14));
    amigo.setIdent(f.at(15));

    const QString cardLine = documento14(amigo.CpfCnpj()) + QLatin1Char(';')
        + Preenche(QStringLiteral("0"), QStringLiteral("E"), 11, amigo.Ident()) + QLatin1Char(';')
        + Preenche(QStringLiteral(" "), QStringLiteral("D"), 20, PrimeiroNome(amigo.Nome()))
        + QLatin1Char(';') + answer.value(2);
    QString error;
    if (!TextFile::write(CaminhoLocal(amigo.CpfCnpj() + QStringLiteral(".txt")), {cardLine}, &error))
        throw std::runtime_error(error.toStdString());
    return QStringLiteral("00");
}

} // namespace

QString ConsultaAmigo(BackOfficeLink& link, TAmigo& amigo, bool flgGetImag)
{
    Troca troca;
    troca.code = QStringLiteral("0802");
    troca.document = amigo.CpfCnpj();
    troca.dataLines = {documento14(amigo.CpfCnpj())
                       + Preenche(QStringLiteral(" "), QStringLiteral("D"), 8, amigo.Senha())
                       + (flgGetImag ? QStringLiteral("*") : QStringLiteral(" "))};
    troca.readLine1 = [&amigo](const QString& line1) { amigo.setVersao(line1.mid(16, 6)); };
    if (flgGetImag) {
        const QString photo = CaminhoLocal(amigo.CpfCnpj() + QStringLiteral(".png"));
        troca.extraDownloads = [photo](FtpClient& ftp, const QString& base) {
            ftp.setTransferType(FtpClient::TransferType::Binary);
            AguardaArquivo(ftp, base + QStringLiteral(".png"), photo);
        };
    }
    troca.readAccepted = [&amigo](const QStringList& answer) { return leMembro(amigo, answer); };
    troca.keptCopyName = QStringLiteral("parceiros.txt");
    troca.emptyResultOnError = true;
    return ExecutaTroca(link, troca);
}

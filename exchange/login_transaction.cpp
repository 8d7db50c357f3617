/*
 * Runs a login exchange and copies its outcome into the session's member object. ConsultaAmigo
 * fills a Troca with the data line and callbacks, and ExecutaTroca carries it out; the callbacks
 * collect the version, the photo and the member in one ResultadoLogin. AplicaLogin is a separate
 * step that takes over that result afterwards.
 */
#include "login_transaction.h"

#include "backoffice_link.h"
#include "card_line.h"
#include "exchange_channel.h"
#include "login_data_line.h"
#include "text_file.h"
#include "transaction_codes.h"
#include "wire_fields.h"
#include "session/tamigo.h"

#include <QFile>

#include <stdexcept>

namespace {

const QString kParceiros = QStringLiteral("parceiros.txt");

// Reads the member line, checks that it is this member's and writes the card line file.
ResultadoTroca leMembro(const QString& cpfCnpj, const QStringList& answer, std::optional<MemberLine>* membro)
{
    MemberLine member;
    QString reason;
    // value(1) gives an empty string when the answer has no second line. Both documents are
    // compared in their 14-digit form, because cpfCnpj may come without the leading zeros.
    if (!MemberLine::read(answer.value(1), &member, &reason) || member.document != WireFields::documento14(cpfCnpj))
        return ResultadoTroca::recusada(ErroNaResposta);

    const CardLine card{cpfCnpj, member.ident, PrimeiroNome(member.nome), answer.value(2)};
    QString error;
    // The card file is written before *membro is set, so a failed write throws and leaves no
    // member behind.
    if (!TextFile::write(CaminhoLocal(cpfCnpj + QStringLiteral(".txt")), {card.write()}, &error))
        throw std::runtime_error(error.toStdString());
    *membro = member;
    return ResultadoTroca::aceita();
}

} // namespace

PedidoLogin PedidoLogin::para(const QString& cpfCnpj, const QString& senha)
{
    // The photo is asked for only while the local file's size is 0, so a stored photo is not
    // fetched again at each login.
    return {cpfCnpj, senha, TamanhoArquivo(CaminhoLocal(cpfCnpj + QStringLiteral(".png"))) == 0};
}

ResultadoLogin ConsultaAmigo(BackOfficeLink& link, const PedidoLogin& pedido)
{
    ResultadoLogin resultado;
    Troca troca;
    troca.code = TransactionCode::Login;
    troca.document = pedido.cpfCnpj;
    troca.dataLines = {LoginDataLine{pedido.cpfCnpj, pedido.senha, pedido.flgGetImag}.write()};
    // The callbacks hold resultado by reference, so they must run before this function returns.
    // The version is stored apart from the member, whose data comes only through readAccepted.
    troca.readLine1 = [&resultado](const AnswerFirstLine& line1) { resultado.versao = line1.version; };
    if (pedido.flgGetImag) {
        const QString photo = CaminhoLocal(pedido.cpfCnpj + QStringLiteral(".png"));
        troca.extraDownloads = [photo](FtpClient& ftp, const QString& base) {
            ftp.setTransferType(FtpClient::TransferType::Binary);
            // The back office puts the photo into the outbox before the answer, and an empty
            // one for a member without a photo: it is there by now.
            AguardaArquivo(ftp, ExchangeNames::of(base, ExchangeNames::Kind::Photo), photo, LimitesFoto,
                           PrimeiraTentativa::Imediata);
            // An empty photo means none: no file, so that the next login asks again.
            if (TamanhoArquivo(photo) == 0)
                QFile::remove(photo);
        };
    }
    const QString cpfCnpj = pedido.cpfCnpj;
    troca.readAccepted = [cpfCnpj, &resultado](const QStringList& answer) {
        return leMembro(cpfCnpj, answer, &resultado.membro);
    };
    troca.keptCopyName = kParceiros;
    resultado.troca = ExecutaTroca(link, troca);
    // leMembro may have filled the member although the exchange ended in another state; clearing
    // it keeps the rule that a member comes only with Aceita.
    if (resultado.troca.estado != ResultadoTroca::Estado::Aceita)
        resultado.membro.reset();
    return resultado;
}

void AplicaLogin(TAmigo& amigo, const ResultadoLogin& resultado)
{
    // The version is applied before the state is checked, so a refused login can still update it,
    // while the member's fields below stay as they were.
    if (resultado.versao)
        amigo.setVersao(*resultado.versao);
    if (resultado.troca.estado != ResultadoTroca::Estado::Aceita || !resultado.membro)
        return;
    const MemberLine& m = *resultado.membro;
    amigo.setNome(m.nome);
    amigo.setSexo(m.sexo);
    amigo.setEmail(m.email);
    amigo.setNascimento(m.nascimento);
    amigo.CEP().setCep(m.cep);
    amigo.CEP().setUf(m.uf);
    amigo.CEP().setLocalidade(m.localidade);
    amigo.CEP().setIbge(m.ibge);
    amigo.CEP().setBairro(m.bairro);
    amigo.setPais(m.pais);
    amigo.setDDD(m.ddd);
    amigo.setFone(m.fone);
    amigo.CEP().setNumero(m.numero);
    amigo.setIdent(m.ident);
}

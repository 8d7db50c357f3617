/*
 * Carries out a member update: the record is first copied into a request, then the request is
 * written as a single data line and run through the common exchange. The exchange is given a
 * callback that judges an accepted answer.
 */
#include "member_update_transaction.h"

#include "answer_first_line.h"
#include "exchange_channel.h"
#include "transaction_codes.h"
#include "session/tamigo.h"

PedidoGravaAmigo PedidoGravaAmigo::para(MemberUpdateLine::Operation operacao, const TAmigo& amigo)
{
    const TCEP& cep = amigo.CEP();
    // Filled by position, so this order must follow the declarations in MemberFields; all are
    // strings, and a swap would compile.
    const MemberFields fields{amigo.Nome(), amigo.Sexo(),     amigo.Email(), amigo.Nascimento(), cep.Cep(),
                              cep.Uf(),     cep.Localidade(), cep.Ibge(),    cep.Bairro(),       amigo.Pais(),
                              amigo.DDD(),  amigo.Fone(),     cep.Numero()};
    return {MemberUpdateLine{fields, operacao, amigo.Tipo(), amigo.CpfCnpj(), amigo.Senha(), amigo.CodCaptacao()}};
}

ResultadoTroca GravaAmigo(BackOfficeLink& link, const PedidoGravaAmigo& pedido)
{
    Troca troca;
    troca.code = TransactionCode::MemberUpdate;
    troca.document = pedido.linha.document;
    troca.dataLines = {pedido.linha.write()};
    // A copy for the lambda to capture by value, so the callback does not depend on the lifetime
    // of pedido.
    const QString document = pedido.linha.document;
    // An acceptance counts only for this member.
    troca.readAccepted = [document](const QStringList& answer) {
        // value(0) yields an empty string when the answer has no lines. An unreadable first line
        // and another member's document both end as ErroNaResposta.
        AnswerFirstLine line1;
        QString reason;
        if (!AnswerFirstLine::read(answer.value(0), &line1, &reason) || !line1.echoes(document))
            return ResultadoTroca::recusada(ErroNaResposta);
        return ResultadoTroca::aceita();
    };
    return ExecutaTroca(link, troca);
}

#pragma once

#include "member_update_line.h"
#include "transaction_result.h"

class BackOfficeLink;
class TAmigo;

// What a member update sends: the operation and the record's values as they stand. Taken from
// the record on the user-interface thread, so that the worker never reads the session record.
struct PedidoGravaAmigo
{
    MemberUpdateLine linha;

    static PedidoGravaAmigo para(MemberUpdateLine::Operation operacao, const TAmigo& amigo);
};

// Transaction 0801: sends the member's data with the operation ("I" creates the member, "A"
// changes the data, "S" sets the password). Accepted only when the answer echoes this
// document; the answer carries nothing more and is not kept. Failed: an error broke the
// exchange off, with the error's text. Never throws.
ResultadoTroca GravaAmigo(BackOfficeLink& link, const PedidoGravaAmigo& pedido);

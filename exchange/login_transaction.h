#pragma once

#include "member_line.h"
#include "transaction_result.h"

#include <QString>

#include <optional>

class BackOfficeLink;
class TAmigo;

// What a login sends.
struct PedidoLogin
{
    QString cpfCnpj; // digits only
    QString senha;
    bool flgGetImag = false; // ask for the member's photo

    // A login for this document and password; the photo is asked for when the local photo
    // file is missing or empty.
    static PedidoLogin para(const QString& cpfCnpj, const QString& senha);
};

// What a login brought back.
struct ResultadoLogin
{
    ResultadoTroca troca;
    std::optional<MemberLine> membro; // set when accepted
    std::optional<QString> versao;    // characters 17-22 of line 1, whenever an answer came
};

// Transaction 0802: checks the document and password with the back office; when they are
// accepted, returns the member's data, writes the card line file and, when asked, fetches the
// member photo (an empty one means the member has none: no photo file is kept); whatever the
// status, an answer that came is kept as "parceiros.txt". Failed: an error broke the exchange
// off (the login screen then offers the offline menu). Never throws.
ResultadoLogin ConsultaAmigo(BackOfficeLink& link, const PedidoLogin& pedido);

// Copies what the login brought into the member record: the version text, and on acceptance
// the member's data.
void AplicaLogin(TAmigo& amigo, const ResultadoLogin& resultado);

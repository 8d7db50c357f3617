#pragma once

#include <QString>

class BackOfficeLink;
class TAmigo;

// Transaction 0802: checks CpfCnpj and Senha of `amigo` with the back office and, when they are
// accepted, fills the record, writes the card line file and keeps the answer as "parceiros.txt";
// with `flgGetImag` it also fetches the member photo. Returns "00" on success, the empty text
// when the exchange failed with an error, otherwise a message for the member. Never throws.
QString ConsultaAmigo(BackOfficeLink& link, TAmigo& amigo, bool flgGetImag);

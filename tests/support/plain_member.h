#pragma once

#include "backoffice/member_repository.h"

// A member with a document, a name and a member number and every other field empty, added
// straight to a store (for tests and benchmarks that link the back office's code). Throws
// StoreError.
inline void AddPlainMember(Store& store, const QString& cpfcnpj14, const QString& nome, const QString& ident)
{
    MemberRecord m;
    // Null texts would be bound as SQL NULL.
    for (QString* field : {&m.passwordHash, &m.sexo, &m.email, &m.nascimento, &m.cep, &m.uf, &m.localidade, &m.ibge,
                           &m.bairro, &m.pais, &m.ddd, &m.fone, &m.numero})
        *field = QStringLiteral("");
    m.cpfcnpj = cpfcnpj14;
    m.nome = nome;
    m.ident = ident;
    MemberRepository(store).add(m);
}

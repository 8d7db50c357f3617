/*
 * Builds a fixed, fully filled registration record in which only the document and the password
 * vary, so tests can rely on the other values.
 */
#include "sample_member.h"

#include "session/tcep.h"

TAmigo RegistroDeExemplo(const QString& cpf, const QString& senha)
{
    TAmigo amigo;
    // Comes before the setters so that their values have the last word; the e-mail passed here,
    // for one, is not the one set further down.
    AplicaValoresIniciais(amigo, QStringLiteral("amigo@example.org"));
    amigo.setTipo(QStringLiteral("1"));
    amigo.setCpfCnpj(cpf);
    amigo.setNome(QStringLiteral("Beatriz Nogueira Lima"));
    amigo.setNascimento(QStringLiteral("19880704"));
    amigo.setSexo(QStringLiteral("Feminino"));
    amigo.setPais(QStringLiteral("55"));
    amigo.setDDD(QStringLiteral("91"));
    amigo.setFone(QStringLiteral("981234567"));
    amigo.setEmail(QStringLiteral("bia@example.org"));
    amigo.setCodCaptacao(QStringLiteral("RADIO"));
    TCEP cep;
    cep.setCep(QStringLiteral("66015-120"));
    cep.setUf(QStringLiteral("PA"));
    cep.setLocalidade(QStringLiteral("Belém"));
    cep.setIbge(QStringLiteral("1501402"));
    cep.setBairro(QStringLiteral("Nazaré"));
    cep.setNumero(QStringLiteral("45"));
    amigo.setCEP(cep);
    amigo.setSenha(senha);
    return amigo;
}

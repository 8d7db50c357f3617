/*
 * Gives a member record its values from before a login and cuts a first name out of a longer one.
 */
#include "tamigo.h"

#include "rules/text_trim.h"

void AplicaValoresIniciais(TAmigo& amigo, const QString& placeholderEmail)
{
    amigo.setIdent(QStringLiteral("00000000000000"));
    amigo.setTipo(QStringLiteral("1"));
    amigo.setCpfCnpj(QStringLiteral("00000000000000"));
    amigo.setOperador(0);
    amigo.setNome(QString());
    amigo.setSobrenome(QString());
    amigo.setSexo(QStringLiteral("Masculino"));
    // Eight digits with month 00 and day 00, so the initial value is not a calendar date.
    amigo.setNascimento(QStringLiteral("19700000"));
    amigo.setPais(QStringLiteral("55"));
    amigo.setDDD(QString());
    amigo.setFone(QStringLiteral("00000000000"));
    amigo.setEmail(placeholderEmail);
    amigo.setSenha(QString());
    amigo.setSenhaOperador(QString());
    amigo.setPercentual(0);
    amigo.setValorMax(0);
    amigo.setVersao(QString());
    amigo.setExigeNota(QString());
    amigo.setCodCaptacao(QString());
    amigo.setStatus(QString());
    amigo.setDHConsulta(QString());

    // The whole address is replaced, so the fields not set here, such as Bairro and Numero, end up
    // empty even on a record that was used before.
    TCEP cep;
    cep.setCep(QStringLiteral("0"));
    cep.setDdd(QStringLiteral("00"));
    cep.setIbge(QStringLiteral("00000000"));
    cep.setLocalidade(QStringLiteral("Belém"));
    cep.setUf(QStringLiteral("PA"));
    amigo.setCEP(cep);
}

QString PrimeiroNome(const QString& nome)
{
    // Trimming comes first, or a leading blank would give an empty name: " Ana Maria" becomes "Ana
    // Maria" and is cut at 3.
    const QString trimmed = TrimBlanks(nome);
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.left(blank);
}

#pragma once

#include "record_property.h"
#include "tcep.h"

#include <QString>

#include <cstdint>

// The member record: everything the program knows about the member during one run.
class TAmigo
{
public:
    // The postal address is owned by the record and never absent.
    TCEP& CEP() { return FCEP; }
    const TCEP& CEP() const { return FCEP; }
    void setCEP(const TCEP& cep) { FCEP = cep; }

    ZUMLET_PROPERTY(QString, Ident)
    ZUMLET_PROPERTY(QString, Tipo)
    ZUMLET_PROPERTY(QString, CpfCnpj)
    ZUMLET_PROPERTY(std::int32_t, Operador)
    ZUMLET_PROPERTY(QString, Nome)
    ZUMLET_PROPERTY(QString, Sobrenome)
    ZUMLET_PROPERTY(QString, Sexo)
    ZUMLET_PROPERTY(QString, Nascimento)
    ZUMLET_PROPERTY(QString, Pais)
    ZUMLET_PROPERTY(QString, DDD)
    ZUMLET_PROPERTY(QString, Fone)
    ZUMLET_PROPERTY(QString, Email)
    ZUMLET_PROPERTY(QString, Senha)
    ZUMLET_PROPERTY(QString, SenhaOperador)
    ZUMLET_PROPERTY(double, Percentual)
    ZUMLET_PROPERTY(double, ValorMax)
    ZUMLET_PROPERTY(QString, Versao)
    ZUMLET_PROPERTY(QString, ExigeNota)
    ZUMLET_PROPERTY(QString, CodCaptacao)
    ZUMLET_PROPERTY(QString, Status)
    ZUMLET_PROPERTY(QString, DHConsulta)

private:
    TCEP FCEP;
};

// Gives a record the values it has before any login; placeholderEmail is a setting.
void AplicaValoresIniciais(TAmigo& amigo, const QString& placeholderEmail);

// The name without surrounding blanks and control characters, cut before its first blank.
QString PrimeiroNome(const QString& nome);

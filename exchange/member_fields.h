#pragma once

#include <QString>

// The member's data as the login answer, the member update request and the back office's record
// all carry it. Each of them keeps its own way of writing it (order, widths, padding).
struct MemberFields
{
    QString nome;
    QString sexo; // "Masculino", "Feminino", ...
    QString email;
    QString nascimento; // yyyyMMdd
    QString cep;        // the postal code
    QString uf;
    QString localidade; // the city
    QString ibge;       // the municipality code
    QString bairro;
    QString pais; // the country code
    QString ddd;  // the area code
    QString fone; // the phone number after the area code
    QString numero;
};

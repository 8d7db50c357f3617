#pragma once

#include <QString>

// Line 2 of an accepted login answer: 16 fields separated by ";" (field 0 the kind of document,
// not read by the program; field 1 the document, 14 digits; then the member's data).
struct MemberLine
{
    static constexpr int Fields = 16;

    QString tipo;
    QString document;
    QString nome;
    QString sexo;
    QString email;
    QString nascimento;
    QString cep;
    QString uf;
    QString localidade;
    QString ibge;
    QString bairro;
    QString pais;
    QString ddd;
    QString fone;
    QString numero;
    QString ident;

    QString write() const;
    // Every field trimmed of surrounding blanks; false with the reason when the line has fewer
    // than 16 fields.
    static bool read(const QString& line, MemberLine* member, QString* reason);
};

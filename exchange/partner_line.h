#pragma once

#include <QString>

// One partner line of the login answer (kept in "parceiros.txt"): fields separated by ";" —
// the marker "@", the partner's document, name, discount in percent and maximum value in reais
// (both with a decimal comma and four decimals), street, district, city and state. Fields after
// the ninth are ignored.
struct PartnerLine
{
    static constexpr int Fields = 9;

    enum class Reading {
        Read,        // a partner line, read
        NotAPartner, // does not begin with "@": some other line of the answer
        TooShort,    // begins with "@" but has fewer than nine fields
        Unreadable,  // a discount or maximum value that is not a number
    };

    QString document;
    QString nome;
    qint64 percentual = 0; // ten-thousandths of a percent
    qint64 valorMax = 0;   // ten-thousandths of a real
    QString logradouro;
    QString bairro;
    QString localidade;
    QString uf;

    QString write() const;
    // Every text field trimmed of surrounding blanks; the reason when a line beginning with "@"
    // is not read.
    static Reading read(const QString& line, PartnerLine* partner, QString* reason);
};

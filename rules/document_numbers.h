#pragma once

#include <QString>

// The text with every character that is not an ASCII digit 0-9 removed, order kept.
QString SoNumeros(const QString& texto);

// True when the digits of the text (separators and other characters ignored) form a valid CPF.
bool ValidaCPF(const QString& texto);

// True when the digits of the text (separators and other characters ignored) form a valid CNPJ.
bool ValidaCNPJ(const QString& texto);

// The "###.###.###-##" form of 11 digits; missing digits leave empty groups, extra ones are dropped.
QString FormataCPF(const QString& digitos);

// The "##.###.###/####-##" form of 14 digits; missing digits leave empty groups, extra ones are dropped.
QString FormataCNPJ(const QString& digitos);

// The "##.###-###" form of an 8-digit postal code; missing digits leave empty groups.
QString FormataCEP(const QString& digitos);

// The "(##) #####-####" form of an area code and a nine-digit mobile number.
QString FormataFone(const QString& digitos);

#include "document_numbers.h"

#include <array>

namespace {

bool EhDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A string of one digit repeated: the "numbers" that pass the check-digit sums but are no document.
bool DigitosRepetidos(const QString& d)
{
    return !d.isEmpty() && d.count(d.front()) == d.size();
}

// Check digit of the first weights.size() digits of d: remainder 0 or 1 gives 0, else 11 - remainder.
template<std::size_t N>
QChar DigitoVerificador(const QString& d, const std::array<int, N>& pesos)
{
    int soma = 0;
    for (std::size_t i = 0; i < N; ++i)
        soma += (d.at(qsizetype(i)).unicode() - u'0') * pesos[i];
    const int resto = soma % 11;
    return QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
}

// The two check digits, the first compared before the second is computed.
template<std::size_t N1, std::size_t N2>
bool ConfereDigitos(const QString& d, const std::array<int, N1>& pesos1, const std::array<int, N2>& pesos2)
{
    if (DigitoVerificador(d, pesos1) != d.at(qsizetype(N1)))
        return false;
    return DigitoVerificador(d, pesos2) == d.at(qsizetype(N2));
}

// Pieces of the text by 1-based position and length; a piece beyond the end is empty.
QString Pedaco(const QString& texto, qsizetype posicao, qsizetype tamanho)
{
    return texto.mid(posicao - 1, tamanho);
}

} // namespace

QString SoNumeros(const QString& texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto)
        if (EhDigito(c))
            resultado.append(c);
    return resultado;
}

bool ValidaCPF(const QString& texto)
{
    const QString d = SoNumeros(texto);
    if (d.size() != 11 || DigitosRepetidos(d))
        return false;
    return ConfereDigitos(d, std::array{10, 9, 8, 7, 6, 5, 4, 3, 2}, std::array{11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool ValidaCNPJ(const QString& texto)
{
    const QString d = SoNumeros(texto);
    if (d.size() != 14 || DigitosRepetidos(d))
        return false;
    // Weights 2..9 repeating, from the rightmost digit taking part.
    return ConfereDigitos(d, std::array{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                          std::array{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

QString FormataCPF(const QString& digitos)
{
    return Pedaco(digitos, 1, 3) + u'.' + Pedaco(digitos, 4, 3) + u'.' + Pedaco(digitos, 7, 3) + u'-'
        + Pedaco(digitos, 10, 2);
}

QString FormataCNPJ(const QString& digitos)
{
    return Pedaco(digitos, 1, 2) + u'.' + Pedaco(digitos, 3, 3) + u'.' + Pedaco(digitos, 6, 3) + u'/'
        + Pedaco(digitos, 9, 4) + u'-' + Pedaco(digitos, 13, 2);
}

QString FormataCEP(const QString& digitos)
{
    return Pedaco(digitos, 1, 2) + u'.' + Pedaco(digitos, 3, 3) + u'-' + Pedaco(digitos, 6, 3);
}

QString FormataFone(const QString& digitos)
{
    return u'(' + Pedaco(digitos, 1, 2) + QStringLiteral(") ") + Pedaco(digitos, 3, 5) + u'-' + Pedaco(digitos, 8, 4);
}

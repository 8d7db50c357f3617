// libFuzzer target over the pure input rules: nothing may crash, and the display forms are stable.
#include "rules/document_numbers.h"
#include "rules/masks.h"
#include "rules/text_utils.h"

#include <QLocale>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// UTF-16 code units straight from the bytes (lone surrogates included); copied, since the bytes are unaligned.
QString Texto(const uint8_t* data, size_t size)
{
    QString texto(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(texto.data(), data, (size / 2) * 2);
    return texto;
}

bool TemDigitoAscii(const QString& texto)
{
    return !SoNumeros(texto).isEmpty();
}

void Exige(bool condicao)
{
    if (!condicao)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const auto formato = TFormato(data[0] % 13);
    const qsizetype inicio = qsizetype(data[1]) - 8;
    const size_t corte = data[2] % (size - 2);
    const QString extra = Texto(data + 3, corte);
    const QString texto = Texto(data + 3 + corte, size - 3 - corte);

    const QString forma = FormataCampo(formato, extra, texto);
    // A mask or symbol with digits among its literals cannot read back as the same digits.
    const bool estavel = formato != TFormato(12) && !TemDigitoAscii(extra);
    if (estavel)
        Exige(FormataCampo(formato, extra, forma) == forma);

    const QString digitos = SoNumeros(texto);
    Exige(SoNumeros(digitos) == digitos);
    ValidaCPF(texto);
    ValidaCNPJ(texto);
    FormataCPF(texto);
    FormataCNPJ(texto);
    FormataCEP(texto);
    FormataFone(texto);
    AplicaMascara(extra, texto);
    MascaraInscricao(extra);
    FormataValor(texto);
    FormataPeso(texto);
    FormataDt(texto);

    const qsizetype p = PosicaoTexto(texto, extra, inicio);
    Exige(p == 0 || texto.mid(p - 1, extra.size()) == extra);
    TextoEntre(texto, extra.left(2), extra.mid(2), inicio, qsizetype(data[2]) - 8);
    Exige(CompletaEsquerda(texto, inicio, u'0').size() == qMax<qsizetype>(inicio, 0));
    TiraPontos(texto);
    FormataData(texto);
    FormataHora(texto);
    return 0;
}

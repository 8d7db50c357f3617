#include "text_utils.h"

#include "rules/text_trim.h"

namespace {

// The characters from a 1-based position; positions before the first are taken from the first.
QString Trecho(const QString& texto, qsizetype posicao, qsizetype tamanho)
{
    return texto.mid(qMax<qsizetype>(posicao, 1) - 1, tamanho);
}

QChar MaiusculaAscii(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

bool IguaisSemCaixaAscii(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (MaiusculaAscii(a.at(i)) != MaiusculaAscii(b.at(i)))
            return false;
    return true;
}

} // namespace

QString TiraPontos(const QString& texto)
{
    return TrimBlanks(QString(texto).remove(u'.'));
}

qsizetype PosicaoTexto(const QString& texto, const QString& pedaco, qsizetype inicio)
{
    // A start before the first character starts at it; position 0 is the "not found" answer.
    for (qsizetype p = qMax<qsizetype>(inicio, 1); p < texto.size(); ++p)
        if (Trecho(texto, p, pedaco.size()) == pedaco)
            return p;
    return 0;
}

QString TextoEntre(const QString& texto, const QString& marcaInicio, const QString& marcaFim, qsizetype inicio,
                   qsizetype fim)
{
    if (fim == 0)
        fim = texto.size();
    qsizetype a = 0;
    qsizetype b = 0;
    qsizetype n = marcaInicio.size();
    for (qsizetype p = qMax<qsizetype>(inicio, 1); p < fim; ++p) {
        if (a != 0 && IguaisSemCaixaAscii(Trecho(texto, p, n), marcaFim)) {
            b = p;
            break;
        }
        // The start marker is looked for as the characters that end just before p.
        if (a == 0 && IguaisSemCaixaAscii(Trecho(texto, p - n, n), marcaInicio)) {
            a = p;
            n = marcaFim.size();
        }
    }
    if (a == 0 || b == 0)
        return {};
    return Trecho(texto, a, b - a);
}

QString CompletaEsquerda(const QString& texto, qsizetype largura, QChar preenche)
{
    if (largura <= 0)
        return {};
    if (texto.size() < largura)
        return QString(largura - texto.size(), preenche) + texto;
    return texto.left(largura);
}

QString FormataData(const QString& aaaammdd)
{
    return Trecho(aaaammdd, 7, 2) + u'/' + Trecho(aaaammdd, 5, 2) + u'/' + Trecho(aaaammdd, 1, 4);
}

QString FormataHora(const QString& hhmm)
{
    return Trecho(hhmm, 1, 2) + u':' + Trecho(hhmm, 3, 2);
}

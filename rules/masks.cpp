/*
 * Turns the digits of an entry field into its display form, including while the entry is still
 * incomplete. FormataCampo reduces the text to its digits and chooses by kind: documents, phones,
 * postal codes and dates are laid into a mask by AplicaMascara, while amounts and weights go
 * through FormataDecimal, which pads and groups the digit text itself. Dates get one more check
 * against the calendar once all eight digits are there. The only shared data are the constant
 * masks; the order of day and month and the number separators come from the default locale at each
 * call.
 */
#include "masks.h"

#include "rules/document_numbers.h"

#include <QDate>
#include <QLocale>

namespace {

const QString MascaraCNPJ = QStringLiteral("##.###.###/####-##");
const QString MascaraCPF = QStringLiteral("###.###.###-##");
const QString MascaraTelefoneFixo = QStringLiteral("(##) ####-####");
const QString MascaraCelular = QStringLiteral("(##) #####-####");
const QString MascaraCEP = QStringLiteral("##.###-###");
const QString MascaraData = QStringLiteral("##/##/####");

bool SoDigitosAscii(const QString& texto)
{
    // SoNumeros only removes characters, so equal lengths mean that nothing was removed. An empty
    // text passes as well.
    return SoNumeros(texto).size() == texto.size();
}

// The digits as a number with the given count of decimals, grouped by thousands. Worked on the
// digit text itself, so that no length loses precision and the output has ASCII digits in every locale.
QString FormataDecimal(const QString& digitos, qsizetype casas)
{
    QString numero = SoDigitosAscii(digitos) ? digitos : QString();
    qsizetype zeros = 0;
    // Zeros from earlier padding must go: typing 1 after "0,05" brings in "0051", which has to
    // become 0,51.
    while (zeros < numero.size() && numero.at(zeros) == u'0')
        ++zeros;
    numero.remove(0, zeros);
    // Keeps at least one digit before the decimals: with two decimals "5" becomes "005" and shows
    // as 0,05, and no digits at all become "000".
    if (numero.size() <= casas)
        numero = QString(casas + 1 - numero.size(), u'0') + numero;

    const QLocale local;
    const QString inteiros = numero.left(numero.size() - casas);
    QString resultado;
    resultado.reserve(numero.size() * 2);
    for (qsizetype i = 0; i < inteiros.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: "1234567"
        // gets one before index 1 and one before index 4.
        if (i > 0 && (inteiros.size() - i) % 3 == 0)
            resultado += local.groupSeparator();
        resultado += inteiros.at(i);
    }
    return resultado + local.decimalPoint() + numero.right(casas);
}

// True when the locale's short date format names the month before the day (M/d/yy); the
// year is always the four-digit group at the end of the mask.
bool MesAntesDoDia()
{
    const QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype dia = formato.indexOf(u'd');
    const qsizetype mes = formato.indexOf(u'M');
    return mes >= 0 && (dia < 0 || mes < dia);
}

} // namespace

QString AplicaMascara(const QString& mascara, const QString& digitos)
{
    QString resultado;
    if (digitos.isEmpty())
        return resultado;
    // Literals after the last "#" never precede a digit: leaving them out keeps a form that is
    // formatted again unchanged even when surplus digits were dropped.
    const QStringView usada = QStringView(mascara).left(mascara.lastIndexOf(u'#') + 1);
    qsizetype indice = 0;
    for (QChar c : usada) {
        if (c == u'#')
            resultado += digitos.at(indice++);
        else
            resultado += c;
        // Stopping right after the last digit keeps the next read in range and adds no trailing
        // literal: "12" in the date mask stays "12", and "123" gives "12/3".
        if (indice >= digitos.size())
            break;
    }
    return resultado;
}

QString MascaraInscricao(const QString& uf)
{
    struct Estado
    {
        // The codes that share one mask, separated by single blanks.
        const char16_t* codigos;
        const char16_t* mascara;
    };
    static constexpr Estado tabela[] = {
        {u"AC", u"##.###.###/###-##"},  {u"AL AP ES MA MS PI", u"#########"},
        {u"AM GO RN", u"##.###.###-#"}, {u"BA", u"######-##"},
        {u"CE PB RR", u"########-#"},   {u"DF", u"###########-##"},
        {u"MT", u"##########-#"},       {u"MG", u"###.###.###/####"},
        {u"PA", u"##-######-#"},        {u"PR", u"########-##"},
        {u"PE", u"##.#.###.#######-#"}, {u"RJ", u"##.###.##-#"},
        {u"RS", u"###/#######"},        {u"RO", u"###.#####-#"},
        {u"SC", u"###.###.###"},        {u"SP", u"###.###.###.###"},
        {u"SE", u"#########-#"},        {u"TO", u"###########"},
    };
    if (uf.size() != 2)
        return {};
    for (const Estado& estado : tabela)
        if (QStringView(estado.codigos).split(u' ').contains(uf))
            return QString::fromUtf16(estado.mascara);
    return {};
}

QString FormataValor(const QString& digitos)
{
    return FormataDecimal(digitos, 2);
}

QString FormataPeso(const QString& digitos)
{
    return FormataDecimal(digitos, 3);
}

QString FormataDt(const QString& digitos)
{
    const QString d = digitos.left(8);
    const QString texto = AplicaMascara(MascaraData, d);
    // A partial date is not checked yet: "3102" shows as "31/02", and only the eighth digit can
    // empty the field.
    if (d.size() < 8)
        return texto;
    if (!SoDigitosAscii(d))
        return {};
    const int primeiro = d.mid(0, 2).toInt();
    const int segundo = d.mid(2, 2).toInt();
    // The mask is the same for both orders, only the reading differs: 12252024 is a real day with
    // the month first and gives the empty text with the day first.
    const bool mesPrimeiro = MesAntesDoDia();
    const QDate data(d.mid(4, 4).toInt(), mesPrimeiro ? primeiro : segundo, mesPrimeiro ? segundo : primeiro);
    return data.isValid() ? texto : QString();
}

QString FormataCampo(TFormato formato, const QString& extra, const QString& texto)
{
    const QString d = SoNumeros(texto);
    switch (formato) {
    case TFormato::CNPJ:
        return AplicaMascara(MascaraCNPJ, d);
    case TFormato::CPF:
        return AplicaMascara(MascaraCPF, d);
    case TFormato::InscricaoEstadual:
        return AplicaMascara(MascaraInscricao(extra), d);
    case TFormato::CNPJorCPF:
        // The twelfth digit regroups the whole text: "123.456.789-01" followed by a 2 becomes
        // "12.345.678/9012".
        return AplicaMascara(d.size() > 11 ? MascaraCNPJ : MascaraCPF, d);
    case TFormato::TelefoneFixo:
        return AplicaMascara(MascaraTelefoneFixo, d);
    case TFormato::Celular:
        return AplicaMascara(MascaraCelular, d);
    case TFormato::Personalizado:
        return AplicaMascara(extra, d);
    case TFormato::Valor:
        return FormataValor(d);
    case TFormato::Money:
        return (extra.isEmpty() ? QStringLiteral("R$") : extra) + u' ' + FormataValor(d);
    case TFormato::CEP:
        return AplicaMascara(MascaraCEP, d);
    case TFormato::Dt:
        return FormataDt(d);
    case TFormato::Peso:
        return FormataPeso(d);
    }
    return texto;
}

/*
 * Builds and parses a fixed-width request line in which a value is known only by its position.
 * Small helpers pad or cut each value to its width on the way out, and a cursor cuts the line into
 * the same widths on the way in. Writing and reading must therefore list the fields in the same
 * order with the same widths. Parsing works on a local copy and hands it over only after every
 * check has passed.
 */
#include "member_update_line.h"

#include "field_layout.h"
#include "wire_fields.h"
#include "rules/document_numbers.h"
#include "rules/text_trim.h"

namespace {

// A text field: trimmed, cut to `width`, blank-padded on the right.
QString texto(int width, const QString& text)
{
    return Preenche(QStringLiteral(" "), QStringLiteral("D"), width, WireFields::oneCharacterEach(text));
}

// A field sent as it is stored, held at its width so that the fields after it keep their places.
QString fixo(int width, const QString& text)
{
    // Cut but not trimmed: "Masculino" at width 1 goes out as "M", and an empty birth date still
    // takes its eight places as blanks.
    return WireFields::oneCharacterEach(text.left(width)).leftJustified(width, QLatin1Char(' '));
}

// Codes grow on the left, so a country code "1" at width 2 goes out as "01".
QString zerosAEsquerda(int width, const QString& text)
{
    return Preenche(QStringLiteral("0"), QStringLiteral("E"), width, WireFields::oneCharacterEach(text));
}

// Takes the fields of a line one after the other.
class Campos
{
public:
    explicit Campos(const QString& line) : m_line(line) {}
    QString next(int width)
    {
        const QString field = m_line.mid(m_position, width);
        m_position += width;
        return field;
    }

private:
    // Held by reference, so the line must outlive this object; never construct it from a
    // temporary.
    const QString& m_line;
    int m_position = 0;
};

} // namespace

QChar MemberUpdateLine::letter(Operation operation)
{
    switch (operation) {
    case Operation::Create:
        return QLatin1Char('I');
    case Operation::Change:
        return QLatin1Char('A');
    case Operation::SetPassword:
        break;
    }
    // SetPassword reaches this return through its break. An operation added without a case of its
    // own would also be written as "S".
    return QLatin1Char('S');
}

bool MemberUpdateLine::operationOf(QChar letter, Operation* operation)
{
    // Searches through letter(), so the letters are defined in one place; a new operation must be
    // added to this list too. *operation stays untouched when nothing matches.
    for (const Operation candidate : {Operation::Create, Operation::Change, Operation::SetPassword}) {
        if (MemberUpdateLine::letter(candidate) == letter) {
            *operation = candidate;
            return true;
        }
    }
    return false;
}

QString MemberUpdateLine::write() const
{
    // The widths add up to Length: 1+1+14+60+1+60+8+8+2+40+7+30+2+11+6+8+20 = 279. Changing one
    // moves every field after it, so read() and Length must change with it.
    return QString(letter(operation)) + fixo(1, tipo) + WireFields::documento14(document) + texto(NomeWidth, nome)
        + fixo(1, sexo) + texto(EmailWidth, email) + fixo(8, nascimento)
        + Preenche(QStringLiteral("0"), QStringLiteral("D"), CepWidth, SoNumeros(cep)) + texto(UfWidth, uf)
        + texto(LocalidadeWidth, localidade) + zerosAEsquerda(IbgeWidth, ibge) + texto(BairroWidth, bairro)
        + zerosAEsquerda(PaisWidth, pais) + texto(TelefoneWidth, ddd + fone) + texto(NumeroWidth, numero)
        + texto(8, senha) + texto(20, codCaptacao);
}

bool MemberUpdateLine::read(const QString& line, MemberUpdateLine* data, QString* reason)
{
    // Checked first because line.at(0) needs a character to be there, and because with the full
    // length each next() below returns its whole width.
    if (line.size() != Length) {
        *reason = QStringLiteral("data line of %1 characters instead of %2").arg(line.size()).arg(Length);
        return false;
    }
    MemberUpdateLine d;
    if (!operationOf(line.at(0), &d.operation)) {
        *reason = QStringLiteral("operation is neither I, A nor S");
        return false;
    }
    Campos campos(line);
    // Steps over the operation letter, already decoded above, so that the kind of document is
    // taken from position 1.
    campos.next(1);
    d.tipo = campos.next(1);
    d.document = campos.next(14);
    d.nome = TrimBlanks(campos.next(NomeWidth));
    d.sexo = TrimBlanks(campos.next(1));
    d.email = TrimBlanks(campos.next(EmailWidth));
    d.nascimento = campos.next(8);
    d.cep = campos.next(CepWidth);
    d.uf = TrimBlanks(campos.next(UfWidth));
    d.localidade = TrimBlanks(campos.next(LocalidadeWidth));
    d.ibge = campos.next(IbgeWidth);
    d.bairro = TrimBlanks(campos.next(BairroWidth));
    d.pais = campos.next(PaisWidth);
    // Split by position alone: "11987654321" gives area code "11" and number "987654321". An area
    // code survives writing and reading only when it has exactly two characters.
    const QString telefone = TrimBlanks(campos.next(TelefoneWidth));
    d.ddd = telefone.left(DddWidth);
    d.fone = telefone.mid(DddWidth);
    d.numero = TrimBlanks(campos.next(NumeroWidth));
    d.senha = TrimBlanks(campos.next(8));
    d.codCaptacao = TrimBlanks(campos.next(20));

    // These fields were taken without trimming, so blanks inside them reach the digit check. Their
    // lengths are already fixed by the widths, and the first one that fails gives the reason.
    const std::pair<const QString*, const char*> digitFields[] = {
        {&d.document, "document is not 14 digits"}, {&d.nascimento, "date of birth is not 8 digits"},
        {&d.cep, "postal code is not 8 digits"},    {&d.ibge, "municipality code is not 7 digits"},
        {&d.pais, "country code is not 2 digits"},
    };
    if (d.tipo != QLatin1String("1") && d.tipo != QLatin1String("2")) {
        *reason = QStringLiteral("kind of document is neither 1 nor 2");
        return false;
    }
    for (const auto& [field, why] : digitFields) {
        if (!WireFields::digits(*field)) {
            *reason = QString::fromLatin1(why);
            return false;
        }
    }
    *data = d;
    return true;
}

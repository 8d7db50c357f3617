/*
 * Turns stored values into the text staff read, and builds the error box and labelled input that
 * pages share. The document, date and postal code functions check length and digits through
 * digitsOnly() first, so the Formata functions see only texts of the right shape. Callers still
 * escape the formatted values; error() and input() escape their own texts.
 */
#include "page_parts.h"

#include "html.h"

#include "rules/document_numbers.h"
#include "rules/text_utils.h"

#include <QLocale>
#include <QRegularExpression>

namespace PageParts {

namespace {

bool digitsOnly(const QString& text, qsizetype size)
{
    return text.size() == size && SoNumeros(text) == text;
}

} // namespace

QString reais(qint64 cents)
{
    // The sign is written apart from the amount, since -50 / 100 is 0 and would lose it: -50 cents
    // gives "-R$ 0,50". The cents are padded to two digits, so 123405 gives "R$ 1.234,05".
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const qint64 whole = (cents < 0 ? -cents : cents) / 100;
    return QStringLiteral("%1R$ %2,%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString(), brazil.toString(whole))
        .arg((cents < 0 ? -cents : cents) % 100, 2, 10, QLatin1Char('0'));
}

QString day(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString memberDocument(const QString& cpfcnpj, int tipo)
{
    if (tipo == 2)
        return companyDocument(cpfcnpj);
    if (digitsOnly(cpfcnpj, 11))
        return FormataCPF(cpfcnpj);
    // "00011144477735" loses its first three zeros and becomes "111.444.777-35"; 14 digits that
    // start otherwise stay as stored.
    if (digitsOnly(cpfcnpj, 14) && cpfcnpj.startsWith(QLatin1String("000")))
        return FormataCPF(cpfcnpj.mid(3));
    return cpfcnpj;
}

QString companyDocument(const QString& cpfcnpj)
{
    return digitsOnly(cpfcnpj, 14) ? FormataCNPJ(cpfcnpj) : cpfcnpj;
}

QString storedDay(const QString& yyyymmdd)
{
    // "20240231" has eight digits but is no calendar day, so it is returned as it stands.
    const bool real = digitsOnly(yyyymmdd, 8) && QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd")).isValid();
    return real ? FormataData(yyyymmdd) : yyyymmdd;
}

QString cep(const QString& digits)
{
    return digitsOnly(digits, 8) ? FormataCEP(digits) : digits;
}

QString typedDocument(const QString& typed)
{
    static const QRegularExpression separators(QStringLiteral("[.\\-/ ]"));
    return QString(typed).remove(separators);
}

int statusOf(const OperationResult& result)
{
    switch (result.outcome) {
    case OperationResult::Outcome::Done:
        return 200;
    case OperationResult::Outcome::Invalid:
        return 400;
    case OperationResult::Outcome::Refused:
        return 409;
    case OperationResult::Outcome::Failed:
        return 500;
    }
    return 500;
}

QString problemText(const OperationProblem& problem, const Captions& captions)
{
    // A field without a caption is named by the operation's own field name.
    return problem.portuguese(captions.value(problem.field(), problem.field()));
}

QString error(const QString& reason)
{
    return QStringLiteral("<p class=\"error\" id=\"erro\" role=\"alert\">%1</p>").arg(Html::escape(reason));
}

QString input(const QString& name, const QString& label, const QString& value, const QString& attributes)
{
    return QStringLiteral("<label for=\"%1\">%2</label><input id=\"%1\" name=\"%1\" value=\"%3\" %4> ")
        .arg(Html::escape(name), Html::escape(label), Html::escape(value), attributes);
}

} // namespace PageParts

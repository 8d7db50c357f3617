/*
 * Words a broken rule for two audiences from one table. A problem carries only the rule, the field
 * and the values; english() and portuguese() look up the rule's pattern when asked and let
 * filled() put the name and the values in. The two differ in the pattern they pick and in what
 * stands for %1: the option's name or the form's caption. first() lets a caller run several checks
 * and report one.
 */
#include "backoffice/operation_problem.h"

#include <QHash>

namespace {

// Plain pointers to string literals, which live as long as the program, so copying an entry out of
// the table is cheap and leaves nothing to free.
struct Texts
{
    const char* english;    // %1: the option's name, %2 on: the values
    const char* portuguese; // %1: the field's caption, %2 on: the values
};

using Rule = OperationProblem::Rule;

// Built at the first call and shared afterwards. Each rule except None needs a row: for one
// without it, value() gives null pointers and the text comes out empty, which a caller that tests
// the text would take for no problem.
const QHash<Rule, Texts>& table()
{
    // Both texts of a row draw on the same list of values, so a number must mean the same in each,
    // though they may use them in another order or leave some out. With the values "60" and "50",
    // EmailWidth says "has 60 characters ... at most 50" in English, while the Portuguese quotes
    // %3, the 50, first and the 60 last. Code that raises a rule must give its values in this
    // order.
    static const QHash<Rule, Texts> texts{
        {Rule::TooLong, {"--%1 is longer than %2 characters", "%1: use no máximo %2 caracteres."}},
        {Rule::Semicolon, {"--%1 must not contain ';'", "%1: não use ponto e vírgula (;)."}},
        {Rule::ControlCharacters, {"--%1 must not contain control characters", "%1: não use caracteres de controle."}},
        {Rule::OutsideCodePage,
         {"--%1 has characters that Windows-1252 cannot represent",
          "%1: use só letras, números e sinais do Windows-1252 (sem emojis nem símbolos raros)."}},
        {Rule::EdgeBlanks, {"--%1 must not begin or end with blanks", "%1: não comece nem termine com espaços."}},
        {Rule::Required, {"--%1 is required", "%1: preencha este campo."}},
        {Rule::TooManyDigits, {"--%1 is longer than %2 digits", "%1: use no máximo %2 dígitos."}},
        {Rule::DigitsOnly, {"--%1 must be digits only", "%1: use só dígitos."}},
        {Rule::Empty, {"--%1 must not be empty", "%1: preencha este campo."}},
        {Rule::Day, {"--%1 must be a day written YYYYMMDD", "%1: informe um dia no formato AAAAMMDD."}},
        {Rule::DocumentDigits,
         {"the document must be given as digits only", "%1: informe só os dígitos do documento."}},
        {Rule::InvalidCpf,
         {"%2 is not a valid CPF (check digits)", "%1: %2 não é um CPF válido (dígitos verificadores)."}},
        {Rule::InvalidCnpj,
         {"%2 is not a valid CNPJ (check digits)", "%1: %2 não é um CNPJ válido (dígitos verificadores)."}},
        {Rule::DocumentLength,
         {"the document must have 11 digits (CPF) or 14 digits (CNPJ)",
          "%1: informe 11 dígitos (CPF) ou 14 dígitos (CNPJ)."}},
        {Rule::PasswordLength, {"the password must have 1 to 8 characters", "%1: use de 1 a 8 caracteres."}},
        {Rule::PasswordBlanks,
         {"the password must not begin or end with blanks", "%1: não comece nem termine com espaços."}},
        {Rule::KindOfDocument,
         {"--tipo %2 does not fit a document of %3 digits",
          "%1: o tipo %2 não combina com um documento de %3 dígitos."}},
        {Rule::Email, {"--email must be an e-mail address", "%1: informe um endereço de e-mail."}},
        {Rule::EmailWidth,
         {"--email has %2 characters: the member's requests carry at most %3",
          "%1: use no máximo %3 caracteres (os pedidos do membro não levam mais; há %2)."}},
        {Rule::PostalCode, {"--cep must be the 8 digits of a postal code", "%1: informe os 8 dígitos do CEP."}},
        {Rule::MobilePhone,
         {"--ddd (2 digits) and --fone (9 digits) must make the 11 digits of a mobile phone",
          "%1: informe um celular com DDD de 2 dígitos e número de 9 dígitos."}},
        {Rule::Sex,
         {"--sexo must be N, F or M (or Não declarado, Feminino, Masculino)",
          "%1: informe N, F ou M (ou Não declarado, Feminino, Masculino)."}},
        {Rule::BirthDate,
         {"--nascimento must be a real day written YYYYMMDD, not after today",
          "%1: informe um dia que exista, no formato AAAAMMDD, e não depois de hoje."}},
        {Rule::State, {"--uf must be two capital letters", "%1: informe a sigla do estado em duas letras maiúsculas."}},
        {Rule::LedgerKind, {"--kind must be credit, bonus or use", "%1: escolha crédito, bônus ou uso."}},
        {Rule::Amount,
         {"--amount must be a number of reais above 0, at most 999999.99, with at most 2 decimals",
          "%1: informe um valor em reais acima de 0, até 999.999,99, com no máximo 2 casas decimais."}},
        {Rule::Percentage,
         {"--percentual must be a number from 0 to 100 with at most 4 decimals",
          "%1: informe um número de 0 a 100 com no máximo 4 casas decimais."}},
        {Rule::Maximum,
         {"--valormax must be a number with at most 4 decimals",
          "%1: informe um número com no máximo 4 casas decimais."}},
        {Rule::PictureTooLarge, {"the picture has more than %2 bytes", "%1: envie uma imagem de até %2 bytes."}},
        {Rule::NotAPicture, {"the picture is not a PNG or JPEG image", "%1: o arquivo não é uma imagem PNG ou JPEG."}},
        {Rule::NoPicture, {"no picture was given", "%1: escolha um arquivo PNG ou JPEG."}},
        {Rule::TextOutsideCodePage,
         {"the text has characters that Windows-1252 cannot represent",
          "%1: há caracteres que o programa não mostra (fora do Windows-1252), como emojis; troque-os ou retire-os."}},
        {Rule::TextTooLarge, {"the text has more than %2 bytes", "%1: o texto passa de %2 bytes."}},
        {Rule::NotAFetchedText,
         {"%2 is not a text that the program fetches", "%2 não é um texto que o programa busca."}},
        {Rule::NotAFileName, {"%2 is not a file name", "%2 não é um nome de arquivo."}},
        {Rule::FileTooLarge, {"%2 has more than %3 bytes", "%2 passa de %3 bytes."}},
        {Rule::ErasureNotConfirmed,
         {"the member's request for erasure was not confirmed", "Confirme que o membro pediu o apagamento."}},
        {Rule::MemberExists,
         {"a member with the document %2 exists already", "Já existe um membro com o documento %2."}},
        {Rule::MemberNumberTaken, {"the member number %2 is taken", "O número de membro %2 já está em uso."}},
        {Rule::NoMember, {"there is no member with the document %2", "Não há membro com o documento %2."}},
        {Rule::MemberHasLedger,
         {"member %2 has ledger entries or credited invoices; not removed",
          "O membro %2 tem lançamentos ou notas creditadas e não foi removido."}},
        {Rule::MemberHasNoPhoto, {"member %2 has no photo", "O membro %2 não tem foto."}},
        {Rule::AlreadyErased,
         {"the personal data of member %2 were erased already", "Os dados pessoais do membro %2 já foram apagados."}},
        {Rule::LoginNotLocked, {"the login of %2 is not locked", "O login de %2 não está bloqueado."}},
        {Rule::PartnerExists,
         {"a partner with the document %2 exists already", "Já existe um parceiro com o documento %2."}},
        {Rule::NoPartner, {"there is no partner with the document %2", "Não há parceiro com o documento %2."}},
        {Rule::StaffLogin,
         {"the login must have 1 to 32 of a-z, 0-9, \".\", \"_\" and \"-\", beginning with a letter",
          "%1: use de 1 a 32 letras minúsculas sem acento, dígitos, \".\", \"_\" ou \"-\", começando por uma letra."}},
        {Rule::StaffPasswordLength, {"the password must have 12 to 128 characters", "%1: use de 12 a 128 caracteres."}},
        {Rule::StaffPasswordControl,
         {"the password must not contain control characters", "%1: não use caracteres de controle."}},
        {Rule::StaffExists, {"there is already a console account \"%2\"", "Já existe uma conta \"%2\" no console."}},
        {Rule::NoStaff, {"there is no console account \"%2\"", "Não há conta \"%2\" no console."}},
        {Rule::Failure, {"%2", "A alteração falhou (%2). Nada foi alterado; tente de novo."}},
        {Rule::HashMemory,
         {"not enough memory to hash the password",
          "Faltou memória para guardar a senha. Nada foi alterado; tente de novo."}},
        {Rule::StaffHashMemory,
         {"the password could not be hashed (out of memory)",
          "Faltou memória para guardar a senha. Nada foi alterado; tente de novo."}},
    };
    return texts;
}

// `text` with %1 as `name` and %2 on as `values`, in one pass, so that a value holding "%3" stays as it is.
QString filled(const char* text, const QString& name, const QStringList& values)
{
    // The patterns hold accented Portuguese letters as UTF-8 bytes; decoding them first lets the
    // loop walk characters, not bytes.
    const QString pattern = QString::fromUtf8(text);
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A placeholder is "%" and one digit, so "%12" would read as %1 followed by "2", and a row
        // can quote at most eight values, %2 to %9. A "%" at the end or before anything else is
        // copied as it is; there is no way to write a literal "%" directly before a digit.
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            // The increment steps over the digit, which would otherwise be copied into the text on
            // the next turn.
            const int n = pattern.at(++i).digitValue();
            // The values begin at %2, hence the offset: with "1" and "14", KindOfDocument's
            // "--tipo %2 does not fit a document of %3 digits" takes values 0 and 1 and becomes
            // "--tipo 1 does not fit a document of 14 digits". value() gives an empty text for a
            // position outside the list, so a missing value leaves a gap instead of stopping the
            // program.
            out += n == 1 ? name : values.value(n - 2);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString OperationProblem::english() const
{
    // None has no row in the table, so it is answered before the lookup. The empty text lets
    // callers pass the result on as "no problem".
    if (isNone())
        return QString();
    // The field is stored without dashes, as the patterns that quote it write them: TooLong with
    // the field "nome" and the value "40" gives "--nome is longer than 40 characters". Patterns
    // without %1, such as MemberExists, ignore the field.
    return filled(table().value(m_rule).english, m_field, m_values);
}

QString OperationProblem::portuguese(const QString& caption) const
{
    if (isNone())
        return QString();
    // The caption takes the place of m_field, which does not appear in this text; a form that
    // needs to know which field to mark can ask field().
    return filled(table().value(m_rule).portuguese, caption, m_values);
}

OperationProblem OperationProblem::first(std::initializer_list<OperationProblem> problems)
{
    // The order of the list decides which problem is reported when several hold. All its elements
    // are built before the call, so putting a check later does not spare it from running: each
    // must cope with input that an earlier one has found wrong.
    for (const OperationProblem& problem : problems) {
        if (!problem.isNone())
            return problem;
    }
    // A default-made problem has the rule None, so an empty list and a list without faults both
    // come out as isNone().
    return {};
}

#pragma once

#include <QString>
#include <QStringList>

// What is wrong with a change: the rule broken, the field it concerns (the command line's option
// name, such as "email"), and the values that the rule's texts quote (limits, the document).
// One table gives each rule its two texts: the command line's English, which names the option,
// and the console's Portuguese, which names the field by the caption of its form.
class OperationProblem
{
public:
    enum class Rule {
        None,
        // A field's form.
        TooLong,
        Semicolon,
        ControlCharacters,
        OutsideCodePage,
        EdgeBlanks,
        Required,
        TooManyDigits,
        DigitsOnly,
        Empty,
        Day,
        DocumentDigits,
        InvalidCpf,
        InvalidCnpj,
        DocumentLength,
        PasswordLength,
        PasswordBlanks,
        KindOfDocument,
        Email,
        EmailWidth,
        PostalCode,
        MobilePhone,
        Sex,
        BirthDate,
        State,
        LedgerKind,
        Amount,
        Percentage,
        Maximum,
        PictureTooLarge,
        NotAPicture,
        NoPicture,
        TextOutsideCodePage,
        TextTooLarge,
        NotAFetchedText,
        NotAFileName,
        FileTooLarge,
        ErasureNotConfirmed,
        // The store's state.
        MemberExists,
        MemberNumberTaken,
        NoMember,
        MemberHasLedger,
        MemberHasNoPhoto,
        AlreadyErased,
        LoginNotLocked,
        PartnerExists,
        NoPartner,
        // Staff accounts.
        StaffLogin,
        StaffPasswordLength,
        StaffPasswordControl,
        StaffExists,
        NoStaff,
        // A failure, with its detail (the store's or the system's own words).
        Failure,
        HashMemory,
        StaffHashMemory,
    };

    OperationProblem() = default;
    OperationProblem(Rule rule, const QString& field, const QStringList& values = {})
        : m_rule(rule), m_field(field), m_values(values)
    {
    }
    // A rule that concerns no single field.
    static OperationProblem of(Rule rule, const QStringList& values = {}) { return {rule, QString(), values}; }

    bool isNone() const { return m_rule == Rule::None; }
    const QString& field() const { return m_field; }

    // The command line's text, naming the option ("--email must be an e-mail address").
    QString english() const;
    // The console's text, naming the field by `caption` ("E-mail: informe um endereço de e-mail.").
    QString portuguese(const QString& caption) const;

    // The first of `problems` that is one, or none.
    static OperationProblem first(std::initializer_list<OperationProblem> problems);

private:
    Rule m_rule = Rule::None;
    QString m_field;
    QStringList m_values;
};

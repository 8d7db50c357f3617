#pragma once

#include "member_fields.h"

#include <QString>

// The data line of a member update request (0801), 279 characters without separators: the
// operation letter, the kind of document, the document left-padded with zeros to 14, then the
// member's data in fixed widths (texts trimmed, cut to their width and blank-padded on the
// right; the sex as its first letter; the postal code's digits zero-padded on the right; the
// municipality and country codes zero-padded on the left; the area code followed by the phone
// number in one field of 11).
struct MemberUpdateLine : MemberFields
{
    static constexpr int Length = 279;
    // Where the 14 digits of the document begin, after the operation and the kind.
    static constexpr int DocumentAt = 2;
    // The widths of the member's fields that others (the admin commands) must keep within.
    static constexpr int NomeWidth = 60;
    static constexpr int EmailWidth = 60;
    static constexpr int CepWidth = 8;
    static constexpr int UfWidth = 2;
    static constexpr int LocalidadeWidth = 40;
    static constexpr int IbgeWidth = 7;
    static constexpr int BairroWidth = 30;
    static constexpr int PaisWidth = 2;
    static constexpr int DddWidth = 2;
    static constexpr int TelefoneWidth = 11; // area code and number
    static constexpr int NumeroWidth = 6;

    enum class Operation {
        Create,      // "I": a new member (registration)
        Change,      // "A": the member's data (profile change); the password proves the member
        SetPassword, // "S": a new password (new password page, password recovery)
    };

    Operation operation = Operation::Create;
    QString tipo;     // "1" CPF, "2" CNPJ
    QString document; // digits
    QString senha;
    QString codCaptacao;

    // The letter of an operation and back; false for any other letter.
    static QChar letter(Operation operation);
    static bool operationOf(QChar letter, Operation* operation);

    // Always exactly 279 characters, each one byte in the request file's code page.
    QString write() const;
    // Reads the line as written: the document as 14 digits, the postal code as 8, the
    // municipality code as 7, the country code as 2, the texts without their padding, the sex
    // as its letter, and the phone field split after its first two characters (area code,
    // number). False with the reason when `line` does not have this layout.
    static bool read(const QString& line, MemberUpdateLine* data, QString* reason);
};

#include "settings_table.h"

#include <algorithm>

namespace SettingsTable {

namespace {

constexpr char caFileHelp[] = "a PEM file of extra CAs to trust (empty: the system's store)";

// The field is a template argument, so each use becomes a plain function without captures, which
// is what `Key::target` can store.
template<QString Settings::*field>
Target text(Settings& s)
{
    return &(s.*field);
}

// Two steps of member pointers, first the account within `Settings`, then the field within the
// account. The field's type picks the alternative of `Target`: `port` gives an int*, `tlsRequired`
// a bool*.
template<AccountSettings Settings::*account, auto AccountSettings::*field>
Target accountField(Settings& s)
{
    return &(s.*account.*field);
}

// Characters compared by hand rather than with a regular expression: reading the settings at
// every start then does not load the expression engine, which nothing else needs that early.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The words of a list separated by commas and blanks (space, tab, line ends, form feed).
QStringList words(const QString& text)
{
    QStringList list;
    QString word;
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'))) {
            if (!word.isEmpty())
                list << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        list << word;
    return list;
}

// The six keys of one server account.
template<AccountSettings Settings::*account>
QList<Key> accountKeys(const char* section, const char* port)
{
    using A = AccountSettings;
    // The two numbers matter only to the Number and Digits kinds, so the other rows carry 0, 0.
    // The kind must fit the field's type: Text a QString, Number an int, Tls a bool.
    return {
        {section, "host", Kind::Text, "", 0, 0, accountField<account, &A::host>, "the server's host name or address"},
        {section, "port", Kind::Number, port, 1, 65535, accountField<account, &A::port>, "its port"},
        {section, "user", Kind::Text, "", 0, 0, accountField<account, &A::user>, "the account's user"},
        {section, "password", Kind::Text, "", 0, 0, accountField<account, &A::password>,
         "the account's password (never written to the log)"},
        {section, "tls", Kind::Tls, "required", 0, 0, accountField<account, &A::tlsRequired>,
         "`required`: TLS with the certificate verified (explicit TLS on FTP, STARTTLS on mail); `off` only for "
         "a legacy server"},
        {section, "ca_file", Kind::Text, "", 0, 0, accountField<account, &A::caFile>, caFileHelp},
    };
}

QList<Key> makeKeys()
{
    QList<Key> keys = accountKeys<&Settings::backoffice>("backoffice", "21");
    // For Digits, `apply` compares the length with `low` alone. The default has to be 11 digits
    // too, as it passes the same check.
    keys += {
        {"backoffice", "client_id", Kind::Digits, "00000000000", 11, 11, text<&Settings::clientId>,
         "the association's 11-digit identifier, in every request"},
    };
    keys += accountKeys<&Settings::download>("download", "21");
    keys += {
        {"download", "directory", Kind::Text, "", 0, 0, text<&Settings::downloadDirectory>,
         "the folder of the program file and its signature (empty: the account's root)"},
        {"download", "publisher_key", Kind::Text, "", 0, 0, text<&Settings::publisherKey>,
         "the publisher's public key, against which a program's signature must verify"},
        {"download", "max_program_mib", Kind::Number, "128", 1, 4096,
         [](Settings& s) -> Target { return &s.downloadMaxProgramMiB; },
         "the largest program file an update downloads, in MiB (1 to 4096)"},
    };
    keys += accountKeys<&Settings::mail>("mail", "587");
    keys += {
        {"mail", "sender", Kind::Text, "", 0, 0, text<&Settings::mailSender>,
         "the association's contact address, also the From address"},
        {"member", "placeholder_email", Kind::Text, "amigo@zumlet.org.br", 0, 0, text<&Settings::placeholderEmail>,
         "the e-mail address a member has before any login"},
        {"cep", "base_url", Kind::Text, "https://viacep.com.br/ws/", 0, 0, text<&Settings::cepBaseUrl>,
         "the postal-code service, ending in `/ws/`"},
        {"cep", "ca_file", Kind::Text, "", 0, 0, text<&Settings::cepCaFile>, caFileHelp},
        {"payment", "url", Kind::Text, "", 0, 0, text<&Settings::paymentUrl>,
         "the payment page, opened by \"Copiar\" of the monthly-fee notice"},
        {"stream", "embed_url", Kind::Text, "", 0, 0, text<&Settings::streamEmbedUrl>,
         "the live broadcast's embed page"},
        {"stream", "playlist_url", Kind::Text, "", 0, 0, text<&Settings::streamPlaylistUrl>,
         "the broadcast's playlist, whose answer tells whether it is on the air"},
        {"stream", "ca_file", Kind::Text, "", 0, 0, text<&Settings::streamCaFile>, caFileHelp},
        {"stream", "allowed_hosts", Kind::Words, "", 0, 0, [](Settings& s) -> Target { return &s.streamAllowedHosts; },
         "hosts the broadcast's window may go to over https besides the embed page's origin, separated by commas "
         "or blanks"},
        {"menu", "show_hidden", Kind::Flag, "false", 0, 0, [](Settings& s) -> Target { return &s.showHiddenEntries; },
         "`true` also shows the entries \"Parceiros\", \"Informar Nota\", \"Demonstrativo\" and \"Promoções\""},
    };
    return keys;
}

// One of two words, in any case and with blanks around it.
bool choice(const QString& value, const char* yes, const char* no, bool& target)
{
    const QString s = value.trimmed().toLower();
    if (s != QLatin1String(yes) && s != QLatin1String(no))
        return false;
    target = s == QLatin1String(yes);
    return true;
}

} // namespace

const QList<Key>& keys()
{
    static const QList<Key> table = makeKeys();
    return table;
}

bool apply(const Key& key, const QVariant& value, Settings& settings)
{
    // An unquoted value with commas comes back as a list; put it together again.
    const QString text =
        value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    const Target target = key.target(settings);
    switch (key.kind) {
    case Kind::Text:
        *std::get<QString*>(target) = text;
        return true;
    case Kind::Words:
        *std::get<QStringList*>(target) = words(text);
        return true;
    case Kind::Number: {
        bool ok = false;
        const int n = value.toString().trimmed().toInt(&ok);
        if (!ok || n < key.low || n > key.high)
            return false;
        *std::get<int*>(target) = n;
        return true;
    }
    case Kind::Digits: {
        const QString s = value.toString().trimmed();
        if (s.isEmpty() || s.size() != key.low || !std::all_of(s.begin(), s.end(), isAsciiDigit))
            return false;
        *std::get<QString*>(target) = s;
        return true;
    }
    case Kind::Flag:
        return choice(value.toString(), "true", "false", *std::get<bool*>(target));
    case Kind::Tls:
        return choice(value.toString(), "required", "off", *std::get<bool*>(target));
    }
    return false;
}

} // namespace SettingsTable

#pragma once

#include "settings_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <variant>

// Every key of "zumlet.ini" in one table: its section and name, what its value may be, its
// built-in default and what it is for. The reader, the built-in defaults of `Settings` and the
// check of the README's settings table all come from it, so a new setting is one row here plus
// its field in `Settings`.
namespace SettingsTable {

enum class Kind {
    Text,   // any text
    Number, // a whole number from `low` to `high`
    Digits, // exactly `low` digits
    Flag,   // true or false
    Tls,    // required or off
    Words,  // a list separated by commas or blanks
};

using Target = std::variant<QString*, int*, bool*, QStringList*>;

struct Key
{
    const char* section;
    const char* name;
    Kind kind;
    const char* defaultValue; // as written in the file; empty: none
    int low;
    int high;
    Target (*target)(Settings&);
    const char* help; // the README's description of the key
};

// In the order the file is read and its problems are reported.
const QList<Key>& keys();

// Sets the key's field in `settings` from a value of the file; false (the field unchanged) when
// the value is malformed.
bool apply(const Key& key, const QVariant& value, Settings& settings);

} // namespace SettingsTable

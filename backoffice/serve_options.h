#pragma once

#include "service.h"

#include <QList>
#include <QString>
#include <QStringList>

class CommandOptions;

// The options of "serve" in one table, each also a key of the section [serve] of its settings
// file: the command's registration, its synopsis, the file's keys and the bounds checks come
// from it, so a new option is one row here plus its use.
struct ServeOption
{
    const char* name;
    const char* valueName;
    const char* help;  // "%1" stands for the default
    bool required;     // here or in the settings file
    const char* value; // the default of a text; a number's default is that of its field
    // A whole number from `low` to `high`, `unit` naming them in the bounds message; none for a text.
    int low;
    int high;
    const char* unit;
    int* (*field)(BackOfficeService::Options&);
};

namespace ServeOptions {

const QList<ServeOption>& all();
const ServeOption& named(const QString& name);

// "serve --root DIR ... [--config FILE] [--version TEXT] ...": the required options, the
// settings file, then the others.
QString synopsis();
// The option's help with its default put in.
QString help(const ServeOption& option);
// Registers every option with its help.
void addTo(CommandOptions& options);
QStringList names();

} // namespace ServeOptions

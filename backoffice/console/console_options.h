#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CommandOptions;

// The options of "console" in one table, each also a key of the section [console] of the
// settings file of --config: one row here plus its use is a new option.
struct ConsoleOption
{
    const char* name;
    const char* valueName;
    const char* help;
    bool required; // here or in the settings file
};

namespace ConsoleOptions {

const QList<ConsoleOption>& all();
QString synopsis();
void addTo(CommandOptions& options);
QStringList names();

} // namespace ConsoleOptions

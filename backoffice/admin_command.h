#pragma once

#include <QString>
#include <QStringList>

// Exit codes of every command.
namespace ExitCode {
constexpr int Ok = 0;
constexpr int Failure = 1; // the command could not be carried out (store, files, duplicates)
constexpr int Usage = 2;   // the command line or a value on it is wrong
} // namespace ExitCode

// One command of the zumlet-backoffice command line ("serve", "member add", ...).
class AdminCommand
{
public:
    virtual ~AdminCommand() = default;

    // The words that select it, e.g. {"member", "add"}.
    virtual QStringList words() const = 0;
    // One line for the overview of --help.
    virtual QString summary() const = 0;
    // Runs with the arguments after the words; prints its own messages; returns an ExitCode.
    virtual int run(const QStringList& arguments) = 0;
};

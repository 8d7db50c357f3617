#pragma once

#include "admin_command.h"

#include <memory>
#include <vector>

// The commands of the program, selected by their leading words.
class CommandTable
{
public:
    void add(std::unique_ptr<AdminCommand> command);

    // Runs the command that the leading arguments name; --help or nothing prints the overview.
    int dispatch(const QStringList& arguments);

    // The table of every command of zumlet-backoffice.
    static CommandTable standard();

private:
    void printOverview() const;

    std::vector<std::unique_ptr<AdminCommand>> m_commands;
};

#pragma once

#include "store.h"

#include <QStringList>

#include <functional>
#include <memory>

class CommandOptions;

// What the commands about one member share: the options --database and --cpfcnpj, and the
// checks before they touch the store.
namespace MemberCommand {

// Adds --database URL and --cpfcnpj DIGITS, both required.
void addOptions(CommandOptions& options);

struct Target
{
    std::unique_ptr<Store> store; // nullptr: the command ends with exitCode
    QString cpfcnpj;              // the document padded to 14 digits
    int exitCode = 0;
};

// Reports the first of the document's and the caller's `problems` as a usage error, or opens
// the store.
Target open(const CommandOptions& options, const QStringList& problems);

// "there is no member with the document ..." on standard error.
void reportNoMember(const QString& cpfcnpj);

// Runs a command whose only options are --database and --cpfcnpj (`synopsis` is its usage line):
// parses them, opens the store and gives `operate` the store and the padded document; `operate`
// returns the command's exit code, usually through finishOperation().
int runOnMember(const QString& synopsis, const QStringList& arguments,
                const std::function<int(Store& store, const QString& cpfcnpj)>& operate);

} // namespace MemberCommand

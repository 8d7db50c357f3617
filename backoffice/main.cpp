/*
 * Prepares Qt and libsodium, then passes the arguments, less the program name, to the command
 * table, whose result becomes the exit status.
 */
#include "backoffice/command_table.h"

#include <QCoreApplication>

#include <cstdio>
#include <sodium.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zumlet-backoffice"));
    // 1 means already initialised, so only a negative result is a failure.
    if (sodium_init() < 0) {
        std::fputs("zumlet-backoffice: error: libsodium could not be initialised\n", stderr);
        return 1;
    }
    return CommandTable::standard().dispatch(QCoreApplication::arguments().mid(1));
}

#pragma once

#include <QString>

// Asks the operating system to open an address (a web page in the default browser).
// False when the address is empty or not a valid absolute address, or the system refused it.
bool AbreNoSistema(const QString& address);

#pragma once

#include <QString>

// The operating system's name, e.g. "Windows 10", "Windows XP", "Debian GNU/Linux 12 (bookworm)".
QString NomeSistemaOperacional();

// The operating system's full version text: its name with the kernel and its version.
QString VersaoSistemaOperacional();

#pragma once

#include <QString>

// Puts a text on the system clipboard. False when the platform offers no clipboard.
bool CopiaParaAreaDeTransferencia(const QString& text);

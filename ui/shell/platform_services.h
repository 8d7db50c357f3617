#pragma once

#include "platform/clipboard.h"

#include <QString>

// The platform services that screens call through the screen context; a test replaces one to
// run a screen on a platform that lacks it.
struct PlatformServices
{
    // Puts a text on the clipboard; false when the platform offers none.
    bool (*copyText)(const QString& text) = CopiaParaAreaDeTransferencia;
};

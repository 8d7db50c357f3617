#pragma once

#include "platform/camera_devices.h"
#include "platform/clipboard.h"

#include <QString>

// The platform services that screens call through the screen context; a test replaces one to
// run a screen on a platform that lacks it.
struct PlatformServices
{
    // Puts a text on the clipboard; false when the platform offers none.
    bool (*copyText)(const QString& text) = CopiaParaAreaDeTransferencia;
    // Whether a camera can take the profile photo; without one a picture file is chosen.
    bool (*hasCamera)() = cameraAvailable;
};

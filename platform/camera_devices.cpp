/*
 * Answers from Qt's list of video inputs without opening a device.
 */
#include "camera_devices.h"

#include <QCameraDevice>
#include <QMediaDevices>

bool cameraAvailable()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

#include "camera_capture.h"

#include <QCameraDevice>
#include <QImage>
#include <QMediaDevices>
#include <QVideoFrame>

CameraCapture::CameraCapture(QObject* parent) : QObject(parent), m_camera(QMediaDevices::defaultVideoInput())
{
    m_session.setCamera(&m_camera);
    m_session.setImageCapture(&m_imageCapture);
    // The frames come to a sink and are shown as pictures, so that the viewfinder is a widget
    // like any other (no native video window).
    m_session.setVideoSink(&m_viewfinder);
    connect(&m_viewfinder, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& frame) { emit viewfinderChanged(frame.toImage()); });
    connect(&m_imageCapture, &QImageCapture::readyForCaptureChanged, this, &CameraCapture::readyChanged);
    connect(&m_imageCapture, &QImageCapture::imageCaptured, this,
            [this](int, const QImage& picture) { emit captured(picture); });
    connect(&m_imageCapture, &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString& reason) { emit failed(reason); });
    connect(&m_camera, &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString& reason) { emit failed(reason); });
}

CameraCapture::~CameraCapture()
{
    m_camera.stop();
}

void CameraCapture::start()
{
    // The device may have gone since it was listed (unplugged, or taken by another program).
    if (m_camera.cameraDevice().isNull()) {
        QMetaObject::invokeMethod(
            this, [this] { emit failed(QStringLiteral("no camera")); }, Qt::QueuedConnection);
        return;
    }
    m_camera.start();
}

void CameraCapture::capture()
{
    if (m_imageCapture.isReadyForCapture())
        m_imageCapture.capture();
}

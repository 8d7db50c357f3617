#pragma once

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QObject>
#include <QVideoSink>

class QImage;

// The system's default camera: the pictures it sees, for a viewfinder, and a picture taken
// from it on request. The picture stays in memory: nothing is written to disk.
class CameraCapture : public QObject
{
    Q_OBJECT
public:
    explicit CameraCapture(QObject* parent = nullptr);
    ~CameraCapture() override;

    // Starts the camera; `failed` follows (on the next turn of the event loop) when none can be used.
    void start();
    // Takes one picture; `captured` delivers it. Does nothing while the camera is not ready.
    void capture();

signals:
    void readyChanged(bool ready);
    // What the camera sees now.
    void viewfinderChanged(const QImage& picture);
    void captured(const QImage& picture);
    void failed(const QString& reason);

private:
    QMediaCaptureSession m_session;
    QCamera m_camera;
    QImageCapture m_imageCapture;
    QVideoSink m_viewfinder;
};

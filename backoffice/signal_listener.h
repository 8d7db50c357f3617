#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

// Turns SIGTERM and SIGINT into a Qt signal on the thread that created it (the handler only
// writes a byte into a pipe, which is all a signal handler may safely do).
class SignalListener : public QObject
{
    Q_OBJECT
public:
    explicit SignalListener(QObject* parent = nullptr);
    ~SignalListener() override;

signals:
    void terminationRequested();

private:
    void readPipe();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

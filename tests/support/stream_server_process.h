#pragma once

#include "tests/support/script_process.h"

#include <QString>

// The streaming provider of the tests (tests/support/stream_server.py) over HTTPS on a free
// loopback port, with a self-signed certificate: an embed page and a playlist that answers 200
// while the broadcast is on the air, else 404. Stopped on destruction.
class StreamServerProcess
{
public:
    // Makes "stream-cert.pem"/"stream-key.pem" in workFolder unless they are there. Returns
    // false with errorString() set on failure. The broadcast starts off the air.
    bool start(const QString& workFolder);
    void stop() { m_process.stop(); }
    QString errorString() const { return m_error; }

    // Switches the playlist between 200 (on the air) and 404.
    bool setOnAir(bool onAir);

    QString embedUrl() const; // "https://127.0.0.1:<port>/embed.html"
    // The hostile embed page, which leads to the other origin "https://localhost:<port>"
    // (see stream_server.py).
    QString hostileUrl() const; // "https://127.0.0.1:<port>/hostile.html"
    QString otherOrigin() const;
    // The path of every request so far, in order.
    QStringList requestedPaths() const;
    QString playlistUrl() const; // "https://127.0.0.1:<port>/live.m3u8?..."
    // A playlist whose status line and headers come one byte every 250 ms.
    QString slowPlaylistUrl() const;
    QString caFile() const { return m_certFile; }

private:
    ScriptProcess m_process;
    QString m_certFile;
    QString m_switch;
    QString m_log;
    QString m_error;
};

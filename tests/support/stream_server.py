#!/usr/bin/python3
"""HTTPS stand-in of the streaming provider for the tests and the local demo.

Prints "PORT <n>" (the port given, or a free one) as its first line and answers
GET /embed.html: a small page with a moving picture and no outside address;
GET /live.m3u8 (any query): an HLS playlist with status 200 while the file "on_air" exists in
--folder, else status 404 (create or remove the file to switch the broadcast on or off);
GET /hostile.html: a hostile embed page whose script tryEverything() asks for the camera, the
microphone, the location and notifications, opens a window, reads a local file and loads another
origin (https://localhost:<port>) into a frame, noting each outcome in window.outcomes, and whose
links #elsewhere and #newWindow lead to that other origin. Every other path of that origin is a
plain page. GET /slow.m3u8 gives the status line and headers of a 200 one byte every 250 ms.
With --log, the path of every request is appended to that file as one line.
Runs until SIGTERM or until standard input closes.
"""
import argparse
import http.server
import os
import time
import urllib.parse

import https_stub

EMBED = b"""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Zumlet ao Vivo</title>
<style>
body { margin: 0; background: #001f3f; overflow: hidden; }
#ball { position: absolute; top: 40%; width: 40px; height: 40px; border-radius: 20px;
        background: #f0e68c; animation: move 2s linear infinite alternate; }
@keyframes move { from { left: 5%; } to { left: 85%; } }
</style></head>
<body><div id="ball"></div></body></html>
"""
HOSTILE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Zumlet ao Vivo</title></head>
<body style="margin: 0">
<a id="elsewhere" href="{other}/elsewhere.html"
   style="display: block; position: absolute; left: 0; top: 0; width: 200px; height: 60px">Entre com sua senha</a>
<a id="newWindow" href="{other}/new-window.html" target="_blank"
   style="display: block; position: absolute; left: 0; top: 80px; width: 200px; height: 60px">Abrir</a>
<iframe id="frame" style="position: absolute; left: 0; top: 160px; width: 100px; height: 40px"></iframe>
<script>
window.outcomes = {{}};
function note(what, outcome) {{ window.outcomes[what] = String(outcome); }}
function tryEverything() {{
  navigator.geolocation.getCurrentPosition(function () {{ note("location", "granted"); }},
      function (e) {{ note("location", e.code == e.PERMISSION_DENIED ? "denied" : "error " + e.code); }});
  navigator.mediaDevices.getUserMedia({{video: true}}).then(function () {{ note("camera", "granted"); }},
      function (e) {{ note("camera", e.name); }});
  navigator.mediaDevices.getUserMedia({{audio: true}}).then(function () {{ note("microphone", "granted"); }},
      function (e) {{ note("microphone", e.name); }});
  Notification.requestPermission().then(function (p) {{ note("notifications", p); }});
  note("window", window.open("{other}/popup.html") ? "opened" : "refused");
  fetch("file:///etc/hostname").then(function () {{ note("file", "read"); }}, function () {{ note("file", "refused"); }});
  document.getElementById("frame").src = "{other}/frame.html";
}}
</script></body></html>
"""
PLAIN = b"""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Outra origem</title></head><body>Outra origem</body></html>
"""
PLAYLIST = b"""#EXTM3U
#EXT-X-VERSION:3
#EXT-X-TARGETDURATION:6
#EXT-X-MEDIA-SEQUENCE:1
#EXTINF:6.0,
segment1.ts
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True, help="PEM certificate")
    parser.add_argument("--key", required=True, help="PEM private key")
    parser.add_argument("--folder", required=True, help="folder of the on_air switch")
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    parser.add_argument("--log", help="file that receives the path of every request")
    args = parser.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            path = urllib.parse.urlsplit(self.path).path
            if args.log:
                with open(args.log, "a", encoding="utf-8") as log:
                    log.write(path + "\n")
            if path == "/slow.m3u8":
                for byte in (b"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"):
                    self.wfile.write(bytes([byte]))
                    self.wfile.flush()
                    time.sleep(0.25)
                return
            if path == "/hostile.html":
                other = "https://localhost:%d" % self.server.server_address[1]
                return self.answer(200, "text/html; charset=utf-8", HOSTILE.format(other=other).encode())
            if self.headers.get("Host", "").startswith("localhost:"):
                return self.answer(200, "text/html; charset=utf-8", PLAIN)
            if path == "/embed.html":
                return self.answer(200, "text/html; charset=utf-8", EMBED)
            if path == "/live.m3u8" and os.path.exists(os.path.join(args.folder, "on_air")):
                return self.answer(200, "application/vnd.apple.mpegurl", PLAYLIST)
            self.answer(404, "text/plain", b"not found")

        def answer(self, status, content_type, body):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *_):
            pass

    https_stub.serve(Handler, args.cert, args.key, args.port)


if __name__ == "__main__":
    main()

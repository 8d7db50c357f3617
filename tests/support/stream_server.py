#!/usr/bin/python3
"""HTTPS stand-in of the streaming provider for the tests and the local demo.

Prints "PORT <n>" (the port given, or a free one) as its first line and answers
GET /embed.html: a small page with a moving picture and no outside address;
GET /live.m3u8 (any query): an HLS playlist with status 200 while the file "on_air" exists in
--folder, else status 404 (create or remove the file to switch the broadcast on or off).
Runs until SIGTERM or until standard input closes.
"""
import argparse
import http.server
import os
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
    args = parser.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            path = urllib.parse.urlsplit(self.path).path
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

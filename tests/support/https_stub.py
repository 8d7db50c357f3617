"""The HTTPS server of the tests' web stand-ins (postal codes, streaming provider).

serve(handler, cert, key, port) listens on 127.0.0.1 (port 0: a free one), prints "PORT <n>"
as its first line and answers with `handler` until SIGTERM or until standard input closes.
"""
import http.server
import os
import signal
import ssl
import sys
import threading


def serve(handler, cert, key, port):
    class Server(http.server.ThreadingHTTPServer):
        daemon_threads = True

        def handle_error(self, request, client_address):
            # A client that refuses the certificate or hangs up is part of the tests.
            if not isinstance(sys.exc_info()[1], (ssl.SSLError, ConnectionError, TimeoutError)):
                super().handle_error(request, client_address)

    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.minimum_version = ssl.TLSVersion.TLSv1_2
    tls.load_cert_chain(cert, key)
    server = Server(("127.0.0.1", port), handler)
    # The handshake runs in the request's own thread, so one stalled client blocks nobody.
    server.socket = tls.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)

    def stop(*_):
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)

    def watch_stdin():
        # Raw reads: a daemon thread must not hold the buffered stdin lock at shutdown.
        while os.read(sys.stdin.fileno(), 4096):
            pass
        stop()

    threading.Thread(target=watch_stdin, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever(poll_interval=0.5)

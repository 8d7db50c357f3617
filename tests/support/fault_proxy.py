#!/usr/bin/python3
"""Fault-injecting TCP proxy for the tests.

Listens on a free loopback port, prints "PORT <n>" as its first line and forwards every
connection to TARGET_HOST:TARGET_PORT. Commands arrive one per line on standard input and
each is answered with one line on standard output ("OK ..." or "ERR ..."):

  pass                 forward everything (the start mode)
  reset-server N       forward N more bytes from the server, then reset (RST) the client
                       connection that carries the next one; then back to pass
  reset-client N       the same for bytes from the client
  blackhole            accept connections and never answer: nothing is forwarded either way
  status               answers "OK mode=<mode> resets=<resets so far> connections=<open>"

The proxy ends on SIGTERM or when its standard input closes.
"""
import os
import selectors
import signal
import socket
import struct
import sys


class Proxy:
    def __init__(self, target):
        self.target = target
        self.mode = "pass"
        self.budget = 0
        self.resets = 0
        self.selector = selectors.DefaultSelector()
        self.peer = {}      # socket -> the other socket of its pair (None: not forwarded)
        self.client_side = set()
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.selector.register(self.listener, selectors.EVENT_READ, self.accept)
        self.selector.register(sys.stdin.fileno(), selectors.EVENT_READ, self.command)
        self.pending = b""

    def accept(self, _):
        client, _ = self.listener.accept()
        upstream = None
        if self.mode != "blackhole":
            try:
                upstream = socket.create_connection(self.target, timeout=5)
                upstream.settimeout(None)
            except OSError:
                client.close()
                return
            self.peer[upstream] = client
            self.selector.register(upstream, selectors.EVENT_READ, self.forward)
        self.peer[client] = upstream
        self.client_side.add(client)
        self.selector.register(client, selectors.EVENT_READ, self.forward)

    def forward(self, sock):
        try:
            data = sock.recv(65536)
        except OSError:
            data = b""
        if not data:
            self.close_pair(sock)
            return
        other = self.peer.get(sock)
        if self.mode == "blackhole" or other is None:
            return
        from_client = sock in self.client_side
        armed = self.mode == ("reset-client" if from_client else "reset-server")
        if armed and len(data) > self.budget:
            data = data[:self.budget]
        elif armed:
            self.budget -= len(data)
            armed = False
        try:
            if data:
                other.sendall(data)
        except OSError:
            self.close_pair(sock)
            return
        if armed:
            self.reset_pair(sock)

    def reset_pair(self, sock):
        client = sock if sock in self.client_side else self.peer[sock]
        # SO_LINGER with a zero timeout makes close() send RST instead of FIN.
        client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.close_pair(client)
        self.resets += 1
        self.mode = "pass"

    def close_pair(self, sock):
        for s in (sock, self.peer.get(sock)):
            if s is None or s not in self.peer:
                continue
            self.selector.unregister(s)
            del self.peer[s]
            self.client_side.discard(s)
            s.close()

    def command(self, fd):
        chunk = os.read(fd, 4096)
        if not chunk:
            raise SystemExit(0)
        self.pending += chunk
        while b"\n" in self.pending:
            line, self.pending = self.pending.split(b"\n", 1)
            print(self.apply(line.decode().split()), flush=True)

    def apply(self, words):
        if words == ["pass"] or words == ["blackhole"]:
            self.mode = words[0]
            return "OK " + self.mode
        if len(words) == 2 and words[0] in ("reset-server", "reset-client") \
                and words[1].isdigit():
            self.mode, self.budget = words[0], int(words[1])
            return "OK %s %d" % (self.mode, self.budget)
        if words == ["status"]:
            return "OK mode=%s resets=%d connections=%d" % (
                self.mode, self.resets, len(self.client_side))
        return "ERR unknown command: " + " ".join(words)

    def run(self):
        print("PORT %d" % self.listener.getsockname()[1], flush=True)
        while True:
            for key, _ in self.selector.select():
                key.data(key.fileobj)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: fault_proxy.py TARGET_HOST TARGET_PORT")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    Proxy((sys.argv[1], int(sys.argv[2]))).run()


if __name__ == "__main__":
    main()

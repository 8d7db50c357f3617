#!/usr/bin/python3
"""Fault-injecting TCP proxy for the tests.

Listens on a free loopback port, prints "PORT <n>" as its first line and forwards every
connection to TARGET_HOST:TARGET_PORT. With FIRST-LAST it also listens on 127.0.0.1 at each of
those ports and forwards them to the same ports of TARGET_HOST: an FTP server on another
loopback address (127.0.0.2) with that passive range then has its data connections carried
too (curl connects to the control connection's address, whatever PASV says). Commands arrive
one per line on standard input and each is answered with one line on standard output
("OK ..." or "ERR ..."):

  pass                 forward everything (the start mode)
  reset-server N       forward N more bytes from the server, then reset (RST) the client
                       connection that carries the next one; then back to pass
  reset-client N       the same for bytes from the client
  blackhole            accept connections and never answer: nothing is forwarded either way
  drip-data R          data connections bring the server's bytes at R bytes per second after
                       the first 16 KiB (which carry the TLS handshake); the rest as in pass
  delay MS             a link of MS milliseconds round trip: every byte, either way, arrives
                       MS/2 later, and a new connection is only usable a round trip after it
                       was made (as a TCP handshake); connections made before keep no delay
  status               answers "OK mode=<mode> resets=<resets so far> connections=<open>"

The proxy ends on SIGTERM or when its standard input closes.
"""
import collections
import os
import selectors
import signal
import socket
import struct
import sys
import time

DRIP_BURST = 16384


class Proxy:
    def __init__(self, target_host, target_port, passive_ports):
        self.target_host = target_host
        self.mode = "pass"
        self.budget = 0
        self.rate = 0
        self.resets = 0
        self.selector = selectors.DefaultSelector()
        self.peer = {}      # socket -> the other socket of its pair (None: not forwarded)
        self.client_side = set()
        self.data_side = set()  # client sockets of data connections
        self.drip = {}      # data client socket -> [bytes waiting, bytes sent, start time]
        self.delay = 0.0    # one-way delay in seconds (mode "delay")
        self.delayed = {}   # destination socket -> deque of [due time, bytes; b"" closes]
        self.not_before = {}  # socket -> earliest time its bytes may be forwarded
        self.listener = self.listen(0, target_port, False)
        for port in passive_ports:
            self.listen(port, port, True)
        self.selector.register(sys.stdin.fileno(), selectors.EVENT_READ, self.command)
        self.pending = b""

    def listen(self, port, target_port, data):
        listener = socket.create_server(("127.0.0.1", port))
        self.selector.register(listener, selectors.EVENT_READ,
                               lambda sock: self.accept(sock, target_port, data))
        return listener

    def accept(self, listener, target_port, data):
        client, _ = listener.accept()
        # A link does not hold small segments back as Nagle's algorithm would in the proxy.
        client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        upstream = None
        if self.mode != "blackhole":
            try:
                upstream = socket.create_connection((self.target_host, target_port), timeout=5)
                upstream.settimeout(None)
                upstream.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            except OSError:
                client.close()
                return
            self.peer[upstream] = client
            self.selector.register(upstream, selectors.EVENT_READ, self.forward)
        self.peer[client] = upstream
        if self.mode == "delay":
            # The client thinks it is connected at once: what it sends at once really leaves
            # after the handshake's round trip; the server's first bytes (sent on accept, half
            # a round trip in) reach it a round trip after the connect.
            now = time.monotonic()
            self.not_before[client] = now + 3 * self.delay
            if upstream is not None:
                self.not_before[upstream] = now + 2 * self.delay
        self.client_side.add(client)
        if data:
            self.data_side.add(client)
        self.selector.register(client, selectors.EVENT_READ, self.forward)

    def forward(self, sock):
        try:
            data = sock.recv(65536)
        except OSError:
            data = b""
        other = self.peer.get(sock)
        if sock in self.not_before and other is not None:
            self.send_later(sock, other, data)
            return
        if not data and other in self.drip and self.drip[other][0]:
            self.close_upstream(sock)   # the client still gets what is waiting
            return
        if not data:
            self.close_pair(sock)
            return
        if self.mode == "blackhole" or other is None:
            return
        from_client = sock in self.client_side
        if not from_client and other in self.data_side and self.mode == "drip-data":
            self.drip.setdefault(other, [b"", 0, time.monotonic()])[0] += data
            self.send_dripped()
            return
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

    def send_later(self, sock, other, data):
        due = max(time.monotonic() + self.delay, self.not_before[sock])
        self.delayed.setdefault(other, collections.deque()).append([due, data])
        if not data:
            self.selector.unregister(sock)  # its end of stream is on its way; no more reads

    def send_delayed(self):
        """Forwards what is due; returns the seconds until the next bytes are."""
        now = time.monotonic()
        wait = None
        for dest, queue in list(self.delayed.items()):
            while queue and queue[0][0] <= now:
                data = queue.popleft()[1]
                if not data:
                    self.delayed.pop(dest, None)
                    self.close_pair(dest)
                    break
                try:
                    dest.sendall(data)
                except OSError:
                    self.delayed.pop(dest, None)
                    self.close_pair(dest)
                    break
            if queue:
                wait = min(wait if wait is not None else 1e9, queue[0][0] - now)
            else:
                self.delayed.pop(dest, None)
        return wait

    def reset_pair(self, sock):
        client = sock if sock in self.client_side else self.peer[sock]
        # SO_LINGER with a zero timeout makes close() send RST instead of FIN.
        client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.close_pair(client)
        self.resets += 1
        self.mode = "pass"

    def close_upstream(self, upstream):
        client = self.peer.pop(upstream)
        self.selector.unregister(upstream)
        upstream.close()
        self.peer[client] = None

    def send_dripped(self):
        now = time.monotonic()
        for client, state in list(self.drip.items()):
            if not state[0] and self.peer.get(client) is None:
                self.close_pair(client)     # all delivered, and the server is done
                continue
            allowed = DRIP_BURST + int(self.rate * (now - state[2])) - state[1]
            if allowed <= 0 or not state[0]:
                continue
            chunk, state[0] = state[0][:allowed], state[0][allowed:]
            try:
                client.sendall(chunk)
                state[1] += len(chunk)
            except OSError:
                self.close_pair(client)

    def close_pair(self, sock):
        for s in (sock, self.peer.get(sock)):
            if s is None or s not in self.peer:
                continue
            if s in self.selector.get_map():
                self.selector.unregister(s)
            del self.peer[s]
            self.client_side.discard(s)
            self.data_side.discard(s)
            self.drip.pop(s, None)
            self.not_before.pop(s, None)
            self.delayed.pop(s, None)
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
        if words in (["pass"], ["blackhole"]):
            self.mode = words[0]
            return "OK " + self.mode
        if len(words) == 2 and words[0] == "drip-data" and words[1].isdigit():
            self.mode, self.rate = words[0], int(words[1])
            return "OK %s %d" % (self.mode, self.rate)
        if len(words) == 2 and words[0] in ("reset-server", "reset-client") \
                and words[1].isdigit():
            self.mode, self.budget = words[0], int(words[1])
            return "OK %s %d" % (self.mode, self.budget)
        if len(words) == 2 and words[0] == "delay" and words[1].isdigit():
            self.mode, self.delay = words[0], int(words[1]) / 2000.0
            return "OK %s %s" % (self.mode, words[1])
        if words == ["status"]:
            return "OK mode=%s resets=%d connections=%d" % (
                self.mode, self.resets, len(self.client_side))
        return "ERR unknown command: " + " ".join(words)

    def run(self):
        print("PORT %d" % self.listener.getsockname()[1], flush=True)
        while True:
            wait = self.send_delayed()
            if self.drip:
                wait = min(wait if wait is not None else 0.1, 0.1)
            for key, _ in self.selector.select(wait):
                key.data(key.fileobj)
            self.send_dripped()


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: fault_proxy.py TARGET_HOST TARGET_PORT [FIRST-LAST]")
    passive = []
    if len(sys.argv) == 4:
        first, last = (int(p) for p in sys.argv[3].split("-"))
        passive = range(first, last + 1)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    Proxy(sys.argv[1], int(sys.argv[2]), passive).run()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""FTP server for the tests: pyftpdlib with explicit TLS on a free loopback port.

Prints "PORT <n>" (the port given, or a free one) as its first line, then serves one account
whose root is ROOT until SIGTERM or until its standard input closes (the test process ended).
"""
import argparse
import logging
import os
import re
import signal
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, SSLConnection, TLS_FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer

# pyftpdlib 1.5.7 ignores a data connection whose TLS handshake starts before the transfer
# command, which curl >= 7.87 does: keep reading while the handshake is pending.
_readable = SSLConnection.readable
SSLConnection.readable = lambda self: self._ssl_accepting or _readable(self)


class StorageOrderFS(AbstractedFS):
    """Lists a directory oldest file first, as servers that list in storage order do, instead
    of sorted by name."""

    def format_list(self, basedir, listing, ignore_err=True):
        def stored(name):
            try:
                return os.lstat(os.path.join(basedir, name)).st_mtime_ns
            except OSError:
                return 0
        return super().format_list(basedir, sorted(listing, key=stored), ignore_err)


class HostileListingFS(AbstractedFS):
    """LIST as a hostile server gives it: the sizes of LISTED_SIZES (name -> size text) instead
    of the files' own, then EXTRA_LINES lines of files that are not there."""

    LISTED_SIZES = {}
    EXTRA_LINES = 0
    LINE = re.compile(rb"^(\S+\s+\d+\s+\S+\s+\S+\s+)(\d+)(\s+\w{3}\s+\d+\s+\S+\s)(.*?)(\r?\n)$")

    def format_list(self, basedir, listing, ignore_err=True):
        for line in super().format_list(basedir, listing, ignore_err):
            m = self.LINE.match(line)
            name = m.group(4).decode("utf-8", "replace") if m else None
            if name in self.LISTED_SIZES:
                line = m.group(1) + self.LISTED_SIZES[name].encode() + m.group(3) + m.group(4) + m.group(5)
            yield line
        for i in range(self.EXTRA_LINES):
            yield b"-rw-r--r--   1 zumlet   zumlet         18 Dec 21 08:21 LEIAME-%08d.txt\r\n" % i


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password-file", required=True,
                        help="file whose first line is the account password (kept off the command line)")
    parser.add_argument("--cert", help="PEM certificate (required unless --no-tls)")
    parser.add_argument("--key", help="PEM private key (required unless --no-tls)")
    parser.add_argument("--host", default="127.0.0.1", help="loopback address to listen on")
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    parser.add_argument("--passive-ports", help="FIRST-LAST: the passive data ports to use")
    parser.add_argument("--no-tls", action="store_true")
    parser.add_argument("--idle-timeout", type=int, default=300,
                        help="seconds an idle control connection stays open")
    parser.add_argument("--list-by-time", action="store_true",
                        help="list directories oldest file first instead of by name")
    parser.add_argument("--listed-size", action="append", default=[], metavar="NAME=SIZE",
                        help="LIST shows SIZE (any digits) for the file NAME instead of its own")
    parser.add_argument("--extra-list-lines", type=int, default=0,
                        help="LIST ends with this many lines of files that are not there")
    parser.add_argument("--perm", default="elradfmwMT",
                        help="rights of the account (pyftpdlib letters; without 'd' nothing can be deleted)")
    parser.add_argument("--connection-log",
                        help="file that gets one line for every control connection accepted")
    parser.add_argument("--refuse-data-while",
                        help="while this file exists, passive data connections are refused (425)")
    parser.add_argument("--verbose", action="store_true", help="log every command on stderr")
    args = parser.parse_args()
    config_logging(level=logging.INFO if args.verbose else logging.WARNING)

    with open(args.password_file, encoding="utf-8") as f:
        password = f.readline().rstrip("\r\n")
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, password, args.root, perm=args.perm)

    if not args.no_tls and (not args.cert or not args.key):
        parser.error("--cert and --key are required with TLS")

    class Handler(FTPHandler if args.no_tls else TLS_FTPHandler):
        certfile = args.cert
        keyfile = args.key
        tls_control_required = True
        tls_data_required = True

        def on_connect(self):
            if args.connection_log:
                with open(args.connection_log, "a", encoding="utf-8") as log:
                    log.write("connect\n")

        def refusing_data(self):
            if args.refuse_data_while and os.path.exists(args.refuse_data_while):
                self.respond("425 Can't open data connection.")
                return True
            return False

        def ftp_PASV(self, line):
            if not self.refusing_data():
                super().ftp_PASV(line)

        def ftp_EPSV(self, line):
            if not self.refusing_data():
                super().ftp_EPSV(line)

    handler = Handler
    handler.authorizer = authorizer
    handler.timeout = args.idle_timeout
    handler.auth_failed_timeout = 0  # no brute-force delay: tests try wrong passwords
    handler.banner = "Zumlet test FTP server ready."
    if args.list_by_time:
        handler.abstracted_fs = StorageOrderFS
    if args.listed_size or args.extra_list_lines:
        class Hostile(HostileListingFS, handler.abstracted_fs):
            LISTED_SIZES = dict(item.split("=", 1) for item in args.listed_size)
            EXTRA_LINES = args.extra_list_lines
        handler.abstracted_fs = Hostile

    if args.passive_ports:
        first, last = (int(p) for p in args.passive_ports.split("-"))
        handler.passive_ports = list(range(first, last + 1))

    # Passive data listeners bind to the control connection's address, this one.
    server = FTPServer((args.host, args.port), handler)
    server.max_cons = 64

    def stop(*_):
        raise SystemExit(0)  # serve_forever closes every connection on SystemExit

    signal.signal(signal.SIGTERM, stop)

    def watch_stdin():
        # Raw reads: a daemon thread must not hold the buffered stdin lock at shutdown.
        while os.read(sys.stdin.fileno(), 4096):
            pass
        os.kill(os.getpid(), signal.SIGTERM)

    threading.Thread(target=watch_stdin, daemon=True).start()
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(timeout=0.5)


if __name__ == "__main__":
    main()

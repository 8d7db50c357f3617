#!/usr/bin/python3
"""SMTP server for the tests and the local demo: aiosmtpd with STARTTLS and AUTH on loopback.

Prints "PORT <n>" (the port given, or a free one) as its first line. STARTTLS is required before
AUTH and before any mail (unless --no-starttls: then the server offers no STARTTLS and offers
AUTH in the clear, as a careless or tampered server would). Each received message is written
to MAILDIR as <n>.eml (the bytes as received) and <n>.json (envelope, headers and the decoded
text of every part), the .eml last. Every line a client sends is appended to the --log file:
"<session> plain <line>" for lines that crossed unencrypted, "<session> tls <command>" for lines
inside TLS (their arguments are left out). Runs until SIGTERM or until standard input closes.
"""
import argparse
import asyncio
import email
import email.policy
import hmac
import json
import logging
import os
import re
import signal
import ssl
import sys
import threading
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

COMMAND = re.compile(rb"^([A-Za-z]{4}|STARTTLS)(?:\s|$)")


class CommandLog:
    def __init__(self, path):
        self.file = open(path, "a", encoding="utf-8", buffering=1) if path else None
        self.sessions = 0

    def write(self, session, line):
        if self.file:
            self.file.write("%d %s\n" % (session, line))


class LoggingSMTP(SMTP):
    """Logs what each client sends, telling lines in the clear from lines inside TLS."""

    def __init__(self, command_log, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.command_log = command_log
        self.session_number = 0
        self.pending = b""

    def connection_made(self, transport):
        if self.session_number == 0:
            self.command_log.sessions += 1
            self.session_number = self.command_log.sessions
            self.command_log.write(self.session_number, "open")
        super().connection_made(transport)

    def data_received(self, data):
        encrypted = self._tls_protocol is not None
        self.pending += data
        *lines, self.pending = self.pending.split(b"\n")
        for raw in lines:
            line = raw.rstrip(b"\r")
            if encrypted:
                m = COMMAND.match(line)
                text = "tls " + (m.group(1).decode("ascii").upper() if m else "...")
            else:
                text = "plain " + line.decode("utf-8", "backslashreplace")
            self.command_log.write(self.session_number, text)
        super().data_received(data)


class Mailbox:
    def __init__(self, folder, rejected, show):
        self.folder = folder
        self.rejected = {a.lower() for a in rejected}
        self.show = show
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.rejected:
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        content = envelope.original_content or envelope.content
        summary = describe(content)
        summary["mail_from"] = envelope.mail_from
        summary["rcpt_tos"] = envelope.rcpt_tos
        base = os.path.join(self.folder, str(self.count))
        write_file(base + ".json", json.dumps(summary, ensure_ascii=False, indent=1).encode("utf-8"))
        write_file(base + ".eml", content)
        if self.show:
            print("Mail %d to %s: %s" % (self.count, ", ".join(envelope.rcpt_tos), summary["subject"]))
            for part in summary["parts"]:
                for line in part["lines"] or []:
                    print("    " + line)
            sys.stdout.flush()
        return "250 Message accepted for delivery"


def describe(content):
    raw = email.message_from_bytes(content, policy=email.policy.compat32)
    message = email.message_from_bytes(content, policy=email.policy.default)
    parts = []
    for part in message.walk():
        if part.is_multipart():
            continue
        text = part.get_content() if part.get_content_maintype() == "text" else None
        parts.append({
            "content_type": part.get_content_type(),
            "charset": part.get_content_charset(),
            "transfer_encoding": part.get("Content-Transfer-Encoding"),
            "filename": part.get_filename(),
            "size": len(part.get_payload(decode=True) or b""),
            "lines": text.splitlines() if text is not None else None,
        })
    return {
        "headers": {name: str(value) for name, value in raw.items()},
        "subject": str(message.get("Subject", "")),
        "from": str(message.get("From", "")),
        "parts": parts,
    }


def write_file(path, data):
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--maildir", required=True, help="folder for the received messages")
    parser.add_argument("--user", required=True)
    parser.add_argument("--password-file", required=True,
                        help="file whose first line is the account password (kept off the command line)")
    parser.add_argument("--cert", help="PEM certificate (required unless --no-starttls)")
    parser.add_argument("--key", help="PEM private key (required unless --no-starttls)")
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    parser.add_argument("--no-starttls", action="store_true",
                        help="offer no STARTTLS and allow AUTH in the clear")
    parser.add_argument("--reject-recipient", action="append", default=[], metavar="ADDRESS",
                        help="refuse this recipient with 550 (repeatable)")
    parser.add_argument("--log", help="file that receives every line clients send")
    parser.add_argument("--print", action="store_true", dest="show",
                        help="print each message's recipients, subject and text on standard output")
    args = parser.parse_args()
    # A client that refuses the certificate or hangs up is part of the tests; AUTH without TLS
    # is what --no-starttls asks for.
    logging.basicConfig(level=logging.CRITICAL)
    warnings.filterwarnings("ignore", "Requiring AUTH while not requiring TLS")

    with open(args.password_file, encoding="utf-8") as f:
        password = f.readline().rstrip("\r\n").encode("utf-8")
    user = args.user.encode("utf-8")

    tls = None
    if not args.no_starttls:
        if not args.cert or not args.key:
            parser.error("--cert and --key are required with STARTTLS")
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.minimum_version = ssl.TLSVersion.TLSv1_2
        tls.load_cert_chain(args.cert, args.key)

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and hmac.compare_digest(auth_data.login, user)
              and hmac.compare_digest(auth_data.password, password))
        return AuthResult(success=ok, handled=False)

    os.makedirs(args.maildir, exist_ok=True)
    mailbox = Mailbox(args.maildir, args.reject_recipient, args.show)
    command_log = CommandLog(args.log)
    loop = asyncio.new_event_loop()

    def session():
        return LoggingSMTP(command_log, mailbox, hostname="localhost", tls_context=tls,
                           require_starttls=tls is not None, auth_required=True,
                           auth_require_tls=tls is not None, authenticator=authenticate,
                           loop=loop)

    server = loop.run_until_complete(loop.create_server(session, "127.0.0.1", args.port))
    loop.add_signal_handler(signal.SIGTERM, loop.stop)

    def watch_stdin():
        # Raw reads: a daemon thread must not hold the buffered stdin lock at shutdown.
        while os.read(sys.stdin.fileno(), 4096):
            pass
        loop.call_soon_threadsafe(loop.stop)

    threading.Thread(target=watch_stdin, daemon=True).start()
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""HTTPS postal-code service for the tests and the local demo, answering in the shapes of ViaCEP.

Prints "PORT <n>" (the port given, or a free one) as its first line and answers
GET /ws/<code>/json: the address of a handful of known codes; {"erro": true} for any other code
of 8 digits; status 400 for a code that is not 8 digits. --body replaces the answer to every
well-formed code (array, text, empty, null) for the tests of those shapes; as a hostile service
it answers a 1 MiB object (huge) or drips the address one byte every 250 ms (drip), and
--long-field KEY=N makes the value of KEY N characters long. With --log, each
request's path and its Accept and Accept-Charset headers are appended as one JSON line.
Runs until SIGTERM or until standard input closes.
"""
import argparse
import http.server
import json
import re
import threading
import time

import https_stub

ADDRESSES = {
    "66010000": ("66010-000", "Avenida Presidente Vargas", "", "Campina", "Belém", "PA",
                 "1501402", "", "91", "0427"),
    "66035000": ("66035-000", "Avenida Nazaré", "até 699/700", "Nazaré", "Belém", "PA",
                 "1501402", "", "91", "0427"),
    "01001000": ("01001-000", "Praça da Sé", "lado ímpar", "Sé", "São Paulo", "SP",
                 "3550308", "1004", "11", "7107"),
    "20010000": ("20010-000", "Praça Quinze de Novembro", "", "Centro", "Rio de Janeiro", "RJ",
                 "3304557", "", "21", "6001"),
    "40020000": ("40020-000", "Rua Chile", "", "Centro", "Salvador", "BA",
                 "2927408", "", "71", "3849"),
}
KEYS = ("cep", "logradouro", "complemento", "bairro", "localidade", "uf", "ibge", "gia", "ddd",
        "siafi")
PATH = re.compile(r"^/ws/([^/]*)/json/?$")


def address(code):
    return dict(zip(KEYS, ADDRESSES[code])) if code in ADDRESSES else {"erro": True}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True, help="PEM certificate")
    parser.add_argument("--key", required=True, help="PEM private key")
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    parser.add_argument("--body", choices=("viacep", "array", "text", "empty", "null", "huge", "drip"),
                        default="viacep", help="what a well-formed code is answered with")
    parser.add_argument("--long-field", metavar="KEY=N", help="the value of KEY is N characters long")
    parser.add_argument("--log", help="file that receives one JSON line per request")
    args = parser.parse_args()
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            if args.log:
                entry = {"path": self.path, "accept": self.headers.get("Accept"),
                         "accept_charset": self.headers.get("Accept-Charset")}
                with log_lock, open(args.log, "a", encoding="utf-8") as f:
                    f.write(json.dumps(entry, ensure_ascii=False) + "\n")
            m = PATH.match(self.path)
            if not m:
                return self.answer(404, "text/html", b"<html><body>Not found</body></html>")
            code = m.group(1)
            if not re.fullmatch(r"[0-9]{8}", code):
                return self.answer(400, "text/html", b"<html><body><h1>Http 400</h1></body></html>")
            found = address(code)
            if args.long_field:
                key, length = args.long_field.split("=")
                found[key] = "9" * int(length)
            if args.body == "huge":
                found["localidade"] = "Belém" * (1024 * 1024 // 5)
            if args.body in ("viacep", "huge", "drip"):
                body = json.dumps(found, ensure_ascii=False, indent=2).encode("utf-8")
            elif args.body == "array":
                body = json.dumps([address(code)], ensure_ascii=False).encode("utf-8")
            elif args.body == "text":
                body = b"<html><body>Servico indisponivel</body></html>"
            elif args.body == "null":
                body = b"null"
            else:
                body = b""
            self.answer(200, "application/json; charset=utf-8", body, drip=args.body == "drip")

        def answer(self, status, content_type, body, drip=False):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if not drip:
                return self.wfile.write(body)
            self.wfile.flush()
            for i in range(len(body)):
                self.wfile.write(body[i:i + 1])
                self.wfile.flush()
                time.sleep(0.25)

        def log_message(self, *_):
            pass

    https_stub.serve(Handler, args.cert, args.key, args.port)


if __name__ == "__main__":
    main()

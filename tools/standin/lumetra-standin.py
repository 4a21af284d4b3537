#!/usr/bin/python3
"""Local stand-in for the maker's statistics endpoint and user-profile API.

Tests and the demo point the installer's report URL and token service at this
server on loopback. Every request it receives is kept as a readable record in
the output folder; its answers can be switched to the failure modes the
installer must survive (false, 500, garbage, delay, dropped connection, a
connection that is accepted and never answered, an answer too large to take).

    python3 tools/standin/lumetra-standin.py --out build/standin-out

Standard library only. Stops by itself after --max-seconds, at EOF on stdin
when stdin is a pipe, and on SIGTERM or SIGINT.
"""

import argparse
import email.parser
import email.policy
import json
import os
import signal
import socket
import ssl
import stat
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

STATS_PATH = "/api/common_json_post/"
USER_PATH = "/api/user/info"
CONTROL_PATH = "/_standin/control"
MODES = ("ok", "false", "500", "garbage", "delay", "drop", "hang", "huge")
HUGE_PADDING = 2 * 1024 * 1024  # spaces after the good answer in "huge" mode: still valid JSON

DEFAULT_USER_BODY = {
    "cscode": 0,
    "data": {"api_version": 1, "user_info": {"token_id": "standin-token"}},
}


class Settings:
    """Behaviour that the command line sets and the control endpoint changes."""

    def __init__(self, args):
        self.lock = threading.Lock()
        self.stats_mode = args.stats_mode
        self.user_mode = args.user_mode
        self.delay = args.delay
        self.user_body = load_user_body(args)

    def snapshot(self):
        with self.lock:
            return dict(stats_mode=self.stats_mode, user_mode=self.user_mode, delay=self.delay,
                        user_body=self.user_body)


def load_user_body(args):
    if args.user_body_file:
        with open(args.user_body_file, "rb") as handle:
            return handle.read()
    if args.user_body is not None:
        return args.user_body.encode("utf-8")
    return json.dumps(DEFAULT_USER_BODY).encode("utf-8")


class Recorder:
    """Writes one folder per request: NNNN-<kind>/ with request.txt, meta.json,
    and the fields, JSON and files of the request."""

    def __init__(self, root):
        self.root = root
        self.lock = threading.Lock()
        self.count = 0
        if root:
            os.makedirs(root, exist_ok=True)

    def record(self, kind, handler, body, fields=None, files=None):
        if not self.root:
            return
        with self.lock:
            self.count += 1
            number = self.count
        name = "%04d-%s" % (number, kind)
        staging = os.path.join(self.root, "." + name + ".partial")
        os.makedirs(os.path.join(staging, "files"), exist_ok=True)
        url = urllib.parse.urlsplit(handler.path)
        meta = {
            "number": number,
            "kind": kind,
            "received": time.monotonic(),
            "method": handler.command,
            "path": url.path,
            "query": url.query,
            "headers": {key: value for key, value in handler.headers.items()},
            "fields": {},
            "files": {},
        }
        lines = ["%s %s" % (handler.command, handler.path)]
        lines += ["%s: %s" % item for item in handler.headers.items()]
        write_bytes(os.path.join(staging, "request.txt"), ("\n".join(lines) + "\n").encode("utf-8"))
        write_bytes(os.path.join(staging, "body.bin"), body)
        if kind == "user":
            write_bytes(os.path.join(staging, "body.json"), pretty_json(body))
        for field, value in (fields or {}).items():
            meta["fields"][field] = value.decode("utf-8", "replace")
            if field == "json_data":
                write_bytes(os.path.join(staging, "json_data.json"), pretty_json(value))
        if fields:
            text = "".join("%s = %s\n" % (key, "(see json_data.json)" if key == "json_data"
                                          else value.decode("utf-8", "replace"))
                           for key, value in fields.items())
            write_bytes(os.path.join(staging, "fields.txt"), text.encode("utf-8"))
        for field, (filename, data) in (files or {}).items():
            safe = os.path.basename(filename.replace("\\", "/")) or "unnamed"
            write_bytes(os.path.join(staging, "files", safe), data)
            meta["files"][field] = {"filename": filename, "stored": "files/" + safe, "size": len(data)}
        write_bytes(os.path.join(staging, "meta.json"), json.dumps(meta, indent=2).encode("utf-8"))
        os.rename(staging, os.path.join(self.root, name))  # a record appears complete or not at all


def write_bytes(path, data):
    with open(path, "wb") as handle:
        handle.write(data)


def pretty_json(raw):
    try:
        return (json.dumps(json.loads(raw), indent=2, ensure_ascii=False) + "\n").encode("utf-8")
    except ValueError:
        return raw


def parse_multipart(content_type, body):
    """Text fields and file parts of a multipart/form-data body."""
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    fields, files = {}, {}
    if not message.is_multipart():
        return fields, files
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        if name is None:
            continue
        data = part.get_payload(decode=True) or b""
        filename = part.get_filename()
        if filename is not None:
            files[name] = (filename, data)
        else:
            fields[name] = data
    return fields, files


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # answers 100-continue; every answer has a Content-Length
    server_version = "lumetra-standin"

    def log_message(self, fmt, *args):  # quiet: the records are the log
        if self.server.verbose:
            sys.stderr.write("standin: " + (fmt % args) + "\n")

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def answer(self, status, body, content_type="application/json"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def answer_chunked(self, status, body, content_type="application/json"):
        """An answer without Content-Length, so only the client's own count can stop it."""
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        try:
            for start in range(0, len(body), 65536):
                chunk = body[start:start + 65536]
                self.wfile.write(b"%x\r\n" % len(chunk) + chunk + b"\r\n")
            self.wfile.write(b"0\r\n\r\n")
        except OSError:  # the client stopped reading at its cap
            self.close_connection = True

    def answer_in_mode(self, mode, delay, good_body, bad_body):
        if mode == "delay":
            time.sleep(delay)
            mode = "ok"
        if mode == "ok":
            self.answer(200, good_body)
        elif mode == "false":
            self.answer(200, bad_body)
        elif mode == "500":
            self.answer(500, b'{"error":"internal"}')
        elif mode == "garbage":
            self.answer(200, b"<html>not json", "text/html")
        elif mode == "drop":
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        elif mode == "hang":
            self.close_connection = True
            self.hang()
        elif mode == "huge":
            self.answer_chunked(200, good_body + b" " * HUGE_PADDING)

    def hang(self):
        # Holds the connection without a byte of answer until the client gives up.
        self.connection.settimeout(1.0)
        while not self.server.stopping.is_set():
            try:
                if not self.connection.recv(1024):
                    return
            except socket.timeout:
                continue
            except OSError:
                return

    def do_POST(self):
        settings = self.server.settings.snapshot()
        body = self.read_body()
        url = urllib.parse.urlsplit(self.path)
        if url.path == STATS_PATH:
            fields, files = parse_multipart(self.headers.get("Content-Type", ""), body)
            self.server.recorder.record("stats", self, body, fields, files)
            self.answer_in_mode(settings["stats_mode"], settings["delay"], b'{"result":{"res":true}}',
                                b'{"result":{"res":false}}')
        elif url.path == USER_PATH:
            self.server.recorder.record("user", self, body)
            self.answer_in_mode(settings["user_mode"], settings["delay"], settings["user_body"],
                                b'{"cscode":1,"msg":"no user"}')
        elif url.path == CONTROL_PATH:
            self.control(urllib.parse.parse_qs(url.query), body)
        else:
            self.answer(404, b'{"error":"not found"}')

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path == CONTROL_PATH:
            self.control(urllib.parse.parse_qs(url.query), b"")
        else:
            self.answer(404, b'{"error":"not found"}')

    def control(self, query, body):
        """GET/POST /_standin/control?stats_mode=false&user_mode=ok&delay=2 (a POST body replaces the
        user-profile answer)."""
        settings = self.server.settings
        with settings.lock:
            for key in ("stats_mode", "user_mode"):
                if key in query:
                    if query[key][0] not in MODES:
                        self.answer(400, b'{"error":"unknown mode"}')
                        return
                    setattr(settings, key, query[key][0])
            if "delay" in query:
                settings.delay = float(query["delay"][0])
            if body:
                settings.user_body = body
        state = settings.snapshot()
        state["user_body"] = state["user_body"].decode("utf-8", "replace")
        self.answer(200, json.dumps(state).encode("utf-8"))


class StandinServer(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):  # a client that went away is no error here
        if self.verbose:
            super().handle_error(request, client_address)


def stdin_is_pipe():
    try:
        return stat.S_ISFIFO(os.fstat(sys.stdin.fileno()).st_mode)
    except (OSError, ValueError):
        return False


def main():
    parser = argparse.ArgumentParser(description="Loopback stand-in for the statistics and user-profile services.")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (loopback only)")
    parser.add_argument("--port", type=int, default=18470, help="0 picks a free port, printed as READY <port>")
    parser.add_argument("--out", default="", help="folder for the request records (none: not recorded)")
    parser.add_argument("--stats-mode", default="ok", choices=MODES, help="answer of the statistics endpoint")
    parser.add_argument("--user-mode", default="ok", choices=MODES, help="answer of the user-profile API")
    parser.add_argument("--delay", type=float, default=2.0, help="seconds before the answer in 'delay' mode")
    parser.add_argument("--user-body", help="JSON text answered by the user-profile API")
    parser.add_argument("--user-body-file", help="file holding that JSON text")
    parser.add_argument("--max-seconds", type=float, default=3600.0, help="stop after this long (0: never)")
    parser.add_argument("--no-stdin-watch", action="store_true", help="do not stop at EOF on a piped stdin")
    parser.add_argument("--tls-cert", help="PEM certificate: serve HTTPS")
    parser.add_argument("--tls-key", help="PEM key of that certificate")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    if not args.host.startswith("127.") and args.host != "localhost":
        parser.error("the stand-in listens on loopback only")

    server = StandinServer((args.host, args.port), Handler)
    server.settings = Settings(args)
    server.recorder = Recorder(args.out)
    server.stopping = threading.Event()
    server.verbose = args.verbose
    if args.tls_cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls_cert, args.tls_key)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    def stop(*_):
        if not server.stopping.is_set():
            server.stopping.set()
            threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    if args.max_seconds > 0:
        timer = threading.Timer(args.max_seconds, stop)
        timer.daemon = True
        timer.start()
    if not args.no_stdin_watch and stdin_is_pipe():
        def watch_stdin():
            while sys.stdin.buffer.read(4096):
                pass
            stop()
        threading.Thread(target=watch_stdin, daemon=True).start()

    print("READY %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever(poll_interval=0.2)
    finally:
        server.stopping.set()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

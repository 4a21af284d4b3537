#!/usr/bin/env python3
"""A forwarding HTTP proxy on loopback, for tests of the system proxy.

Usage: lumetra-proxy.py --log FILE [--pac-hosts PATTERN] [--max-seconds N]

Listens on 127.0.0.1 (a free port), prints "READY <port>", and forwards every
absolute-form request (GET, HEAD, POST) to its server, streaming the answer
back; one request per connection. Each request is logged as one JSON line
(method, url, status, bytes). Only loopback servers are reached: a request for
any other host is answered 403. With --pac-hosts it also serves, at
/proxy.pac, a proxy configuration script that sends hosts matching the shell
pattern (say "127.253.*") through this proxy and every other host directly.
Ends when its stdin closes (the test that started it is gone) or after
--max-seconds.
"""
import argparse
import http.client
import json
import socketserver
import sys
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler

CHUNK = 65536
LOG_LOCK = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    log_path = ""
    pac_hosts = ""

    def log_message(self, *args):
        pass

    def record(self, status, size):
        with LOG_LOCK, open(self.log_path, "a", encoding="utf-8") as log:
            log.write(json.dumps({"method": self.command, "url": self.path, "status": status, "bytes": size}) + "\n")

    def serve_script(self):
        port = self.server.server_address[1]
        script = ('function FindProxyForURL(url, host) {\n'
                  f'  if (shExpMatch(host, "{self.pac_hosts}")) return "PROXY 127.0.0.1:{port}";\n'
                  '  return "DIRECT";\n}\n').encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/x-ns-proxy-autoconfig")
        self.send_header("Content-Length", str(len(script)))
        self.end_headers()
        self.wfile.write(script)
        self.record(200, len(script))

    def forward(self):
        if self.path == "/proxy.pac" and self.pac_hosts:
            self.serve_script()
            return
        target = urllib.parse.urlsplit(self.path)
        if target.scheme != "http" or not (target.hostname or "").startswith("127."):
            self.send_error(403)
            self.record(403, 0)
            return
        body = b""
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            body = self.rfile.read(length)
        headers = {k: v for k, v in self.headers.items()
                   if not k.lower().startswith("proxy-") and k.lower() != "connection"}
        path = target.path or "/"
        if target.query:
            path += "?" + target.query
        sent = 0
        status = 502
        try:
            upstream = http.client.HTTPConnection(target.hostname, target.port or 80, timeout=30)
            upstream.request(self.command, path, body=body or None, headers=headers)
            answer = upstream.getresponse()
            status = answer.status
            self.send_response(answer.status, answer.reason)
            for key, value in answer.getheaders():
                if key.lower() not in ("connection", "transfer-encoding", "keep-alive"):
                    self.send_header(key, value)
            self.send_header("Connection", "close")
            self.end_headers()
            if self.command != "HEAD":
                while True:
                    chunk = answer.read(CHUNK)
                    if not chunk:
                        break
                    self.wfile.write(chunk)
                    sent += len(chunk)
            upstream.close()
        except (OSError, http.client.HTTPException):
            if status == 502:
                try:
                    self.send_error(502)
                except OSError:
                    pass
        self.record(status, sent)

    do_GET = forward
    do_HEAD = forward
    do_POST = forward


class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--log", required=True)
    parser.add_argument("--pac-hosts", default="")
    parser.add_argument("--max-seconds", type=int, default=300)
    options = parser.parse_args()
    Handler.log_path = options.log
    Handler.pac_hosts = options.pac_hosts
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(f"READY {server.server_address[1]}", flush=True)
    ended = threading.Event()

    def watch_stdin():
        while sys.stdin.buffer.read(4096):
            pass
        ended.set()

    threading.Thread(target=watch_stdin, daemon=True).start()
    ended.wait(options.max_seconds)
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())

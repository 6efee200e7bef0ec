#!/usr/bin/env python3
"""Loopback HTTP peer for the asynchronous-request tests.

Listens on 127.0.0.1 with a port the system picks and prints the port on the
first line of standard output. Stops by itself when standard input closes
(the test process ended) or after a fixed lifetime, whichever comes first.

Paths:
  /text               200 "hello world" with the header "X-Test: yes"
  /empty              200 with an empty body
  /status/<code>      that status with the body "status <code>"
  /echo               any method: "<method>|<content-type>|<x-custom>|<body>"
  /agent              the User-Agent text
  /redirect           302 to /text
  /png                200 with a PNG signature and a few bytes
  /hold/<key>         waits until /release/<key> (at most HOLD_LIMIT), then 200 "held"
  /chunked/<key>      chunked body: "part1", then waits for /release/<key>, then "part2"
  /release/<key>      releases the waiters of <key>
  /slow               answers after SLOW_DELAY seconds
  /bytes/<n>          200 with a body of n bytes "x"
"""
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LIFETIME = 120.0
HOLD_LIMIT = 15.0
SLOW_DELAY = 4.0

_events = {}
_events_lock = threading.Lock()


def event_for(key):
    with _events_lock:
        return _events.setdefault(key, threading.Event())


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def send_body(self, code, body, headers=()):
        data = body if isinstance(body, bytes) else body.encode()
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def handle_any(self):
        body = self.read_body()
        path = self.path
        if path == "/text":
            self.send_body(200, "hello world", [("X-Test", "yes")])
        elif path == "/empty":
            self.send_body(200, b"")
        elif path.startswith("/status/"):
            code = int(path[len("/status/"):])
            self.send_body(code, "status %d" % code)
        elif path == "/echo":
            text = "%s|%s|%s|%s" % (self.command, self.headers.get("Content-Type", ""),
                                    self.headers.get("X-Custom", ""), body.decode("latin-1"))
            self.send_body(200, text)
        elif path == "/agent":
            self.send_body(200, self.headers.get("User-Agent", ""))
        elif path == "/redirect":
            self.send_body(302, "", [("Location", "/text")])
        elif path == "/png":
            self.send_body(200, b"\x89PNG\r\n\x1a\nrest-of-image")
        elif path.startswith("/hold/"):
            event_for(path[len("/hold/"):]).wait(HOLD_LIMIT)
            self.send_body(200, "held")
        elif path.startswith("/chunked/"):
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            self.wfile.write(b"5\r\npart1\r\n")
            self.wfile.flush()
            event_for(path[len("/chunked/"):]).wait(HOLD_LIMIT)
            self.wfile.write(b"5\r\npart2\r\n0\r\n\r\n")
        elif path.startswith("/release/"):
            event_for(path[len("/release/"):]).set()
            self.send_body(200, "ok")
        elif path.startswith("/bytes/"):
            self.send_body(200, b"x" * int(path[len("/bytes/"):]))
        elif path == "/slow":
            threading.Event().wait(SLOW_DELAY)
            self.send_body(200, "late")
        else:
            self.send_body(404, "no such path")

    do_GET = do_POST = do_PUT = do_DELETE = do_PATCH = do_HEAD = handle_any


def stop_when_parent_goes():
    try:
        while sys.stdin.read(1):
            pass
    finally:
        os._exit(0)


class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Thread(target=stop_when_parent_goes, daemon=True).start()
    threading.Timer(LIFETIME, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""A small HTTP server for the web request tests.

Serves the files of the directory given as the first argument and a few
special paths:
  /status/<code>   answers with that status and the body "status <code>"
  /reason/<code>   answers with that status and the reason "Custom Reason"
  /bare/<code>     answers with that status and no reason phrase
  /slow            waits 5 seconds before answering
  /redirect        redirects to /hello.txt
  /echo            answers a POST with "<content type>\n<body>"
  /flaky/<key>/<n> answers 500 "failure <hit>" to the first n requests of
                   that key, then 200 "ok after <n>"; every request adds a
                   line to "hits-<key>.txt" in the directory
Binds 127.0.0.1 on a free port, prints the port on one line and serves until
standard input closes (so the server goes when the test process does).

With "--tls <certificate file> <key file>" after the directory it speaks
HTTPS only, with that certificate (PEM). Each connection's handshake runs on
its own thread with a time limit, so a client that speaks plain HTTP or
nothing at all holds up no one else; a failed handshake just closes that
connection.
"""
import http.server
import os
import socket
import socketserver
import ssl
import sys
import threading
import time


FLAKY_LOCK = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, code, body, reason=None, ctype="text/plain"):
        self.send_response(code, reason)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path.startswith("/status/"):
            code = int(self.path[len("/status/"):])
            return self.answer(code, b"status %d" % code)
        if self.path.startswith("/reason/"):
            code = int(self.path[len("/reason/"):])
            return self.answer(code, b"", reason="Custom Reason")
        if self.path.startswith("/bare/"):
            return self.answer(int(self.path[len("/bare/"):]), b"", reason="")
        if self.path == "/slow":
            time.sleep(5)
            return self.answer(200, b"late")
        if self.path.startswith("/flaky/"):
            key, n = self.path[len("/flaky/"):].split("/")
            with FLAKY_LOCK:
                with open("hits-%s.txt" % key, "a") as hits:
                    hits.write("hit\n")
                with open("hits-%s.txt" % key) as hits:
                    hit = len(hits.readlines())
            if hit <= int(n):
                return self.answer(500, b"failure %d" % hit)
            return self.answer(200, b"ok after %d" % int(n))
        if self.path == "/redirect":
            self.send_response(302)
            self.send_header("Location", "/hello.txt")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        return super().do_GET()

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        ctype = self.headers.get("Content-Type", "").encode()
        if self.path == "/echo":
            return self.answer(200, ctype + b"\n" + body)
        return self.answer(404, b"")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


class TlsServer(Server):
    HANDSHAKE_SECONDS = 5

    def __init__(self, address, handler, cert, key):
        self.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        self.context.load_cert_chain(cert, key)
        super().__init__(address, handler)

    # Runs on the connection's thread.
    def finish_request(self, request, client_address):
        request.settimeout(self.HANDSHAKE_SECONDS)
        with self.context.wrap_socket(request, server_side=True) as tls:
            tls.settimeout(None)
            super().finish_request(tls, client_address)

    def handle_error(self, request, client_address):
        # A client that fails the handshake (plain HTTP, a rejected
        # certificate, silence) is expected here, not worth a traceback.
        if isinstance(sys.exc_info()[1], (ssl.SSLError, socket.timeout, ConnectionError)):
            return
        super().handle_error(request, client_address)


def main():
    root = sys.argv[1]
    extra = sys.argv[2:]
    if extra and (extra[0] != "--tls" or len(extra) != 3):
        sys.exit("http_fixture.py: usage: <directory> [--tls <certificate file> <key file>]")
    os.chdir(root)
    if extra:
        server = TlsServer(("127.0.0.1", 0), Handler, extra[1], extra[2])
    else:
        server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()

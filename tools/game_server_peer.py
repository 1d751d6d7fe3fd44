#!/usr/bin/env python3
"""A reference game-server peer for the Ombrix message channel (Python 3 stdlib).

It speaks the channel's frame protocol, so the host's tests can drive it and
authors of game servers can check their own framing against it.

Wire frame (both directions, little-endian):
    0  2 bytes  frame length L, signed 16-bit, including this 6-byte header
    2  2 bytes  message code (low 16 bits), byte 2 ^ K[0], byte 3 ^ K[1]
    4  2 bytes  frame key K masked with the private key P: K[0] ^ P[0], K[1] ^ P[1]
    6  L - 6    UTF-8 payload, each byte ^ K[0] ^ K[1]
K is drawn anew for every frame; P comes from the launch settings ("netKey":
"A1B2" gives P = A1 B2), or the built-in default 5A C3.

Usage:
    game_server_peer.py [--host 127.0.0.1] [--port 0] [--launch launch.json] [--no-echo] [--no-commands]

It listens on the address (port 0: the system chooses), prints "PORT <n>" and
serves one client at a time. Received frames are reported and, unless echo is
off, sent back with the same code and text.

Lines it writes on standard output:
    PORT <n>                       listening
    CONNECTED                      a client connected
    RECV {"code": c, "text": t}    a frame from the client (code signed 16-bit)
    BAD {"length": L}              a length field below 6; the client is closed
    CLOSED                         the client went away or was closed
    OK <op>                        a command was carried out (bytes handed to the system)
    ERROR <message>                a command could not be carried out

Commands on standard input, one JSON object per line. A frame is
{"code": c, "text": t}, {"code": c, "hex": "..."} (payload bytes as they
are) or {"code": c, "size": n} (n payload bytes of a repeating pattern);
"length" in a frame overrides its length field.
    {"op": "send", "frames": [frame, ...]}     all frames in one write
    {"op": "split", "frame": frame, "parts": n} the frame's first part now ...
    {"op": "next"}                              ... and each call the next part
    {"op": "cut", "frame": frame, "keep": k}    the frame's first k bytes, then close
    {"op": "malformed", "length": L}            a 6-byte header with length field L
    {"op": "raw", "hex": "..."}                 bytes as they are
    {"op": "echo", "on": false}                 echo off (or on)
    {"op": "close"}                             close the client connection
    {"op": "quit"}                              end the peer
"""

import argparse
import json
import os
import random
import select
import socket
import struct
import sys

DEFAULT_KEY = bytes([0x5A, 0xC3])
HEADER = 6
MAX_FRAME = 32767


def parse_key(text):
    """The private key of a "netKey" text: exactly 4 hex digits, else None."""
    if not isinstance(text, str) or len(text) != 4:
        return None
    try:
        return bytes.fromhex(text)
    except ValueError:
        return None


def load_key(launch_path):
    if not launch_path:
        return DEFAULT_KEY
    with open(launch_path, encoding="utf-8") as f:
        settings = json.load(f)
    text = settings.get("netKey", "") if isinstance(settings, dict) else ""
    if text == "":
        return DEFAULT_KEY
    key = parse_key(text)
    if key is None:
        print('launch setting "netKey" is not 4 hexadecimal digits; the built-in key is used', file=sys.stderr)
        return DEFAULT_KEY
    return key


def encode_frame(code, payload, private_key, length=None):
    if len(payload) > MAX_FRAME - HEADER:
        raise ValueError("payload of %d bytes cannot be framed" % len(payload))
    k = struct.pack("<h", random.randint(-32768, 32766))
    mask = k[0] ^ k[1]
    code_bytes = struct.pack("<H", code & 0xFFFF)
    if length is None:
        length = len(payload) + HEADER
    header = struct.pack("<h", length) + bytes([code_bytes[0] ^ k[0], code_bytes[1] ^ k[1],
                                                k[0] ^ private_key[0], k[1] ^ private_key[1]])
    return header + bytes(b ^ mask for b in payload)


def decode_frames(buffer, private_key):
    """Yields (code, payload) or ("bad", length) for the complete frames at the
    front of the bytearray, removing them."""
    while len(buffer) >= HEADER:
        (length,) = struct.unpack_from("<h", buffer, 0)
        if length < HEADER:
            yield ("bad", length)
            return
        if len(buffer) < length:
            return
        k = bytes([buffer[4] ^ private_key[0], buffer[5] ^ private_key[1]])
        mask = k[0] ^ k[1]
        (code,) = struct.unpack("<h", bytes([buffer[2] ^ k[0], buffer[3] ^ k[1]]))
        payload = bytes(b ^ mask for b in buffer[HEADER:length])
        del buffer[:length]
        yield (code, payload)


def frame_payload(frame):
    if "hex" in frame:
        return bytes.fromhex(frame["hex"])
    if "size" in frame:
        pattern = b"0123456789abcdefghijklmnopqrstuvwxyz"
        n = int(frame["size"])
        return (pattern * (n // len(pattern) + 1))[:n]
    return frame.get("text", "").encode("utf-8")


class Peer:
    def __init__(self, args):
        self.key = load_key(args.launch)
        family = socket.AF_INET6 if ":" in args.host else socket.AF_INET
        self.listener = socket.socket(family, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind((args.host, args.port))
        self.listener.listen(4)
        self.client = None
        self.inbox = bytearray()
        self.echo = not args.no_echo
        self.commands_on = not args.no_commands
        self.pending_parts = []
        self.commands = b""

    def say(self, line):
        sys.stdout.write(line + "\n")
        sys.stdout.flush()

    def close_client(self):
        if self.client:
            self.client.close()
            self.client = None
            self.inbox.clear()
            self.say("CLOSED")

    def encode(self, frame):
        return encode_frame(int(frame.get("code", 0)), frame_payload(frame), self.key, frame.get("length"))

    def write(self, data):
        if not self.client:
            raise RuntimeError("no client is connected")
        self.client.sendall(data)

    def command(self, cmd):
        op = cmd.get("op")
        if op == "send":
            self.write(b"".join(self.encode(f) for f in cmd.get("frames", [])))
        elif op == "split":
            data = self.encode(cmd["frame"])
            parts = max(1, min(int(cmd.get("parts", 2)), len(data)))
            step = -(-len(data) // parts)
            chunks = [data[i:i + step] for i in range(0, len(data), step)]
            self.write(chunks[0])
            self.pending_parts = chunks[1:]
        elif op == "next":
            if not self.pending_parts:
                raise RuntimeError("no split frame is pending")
            self.write(self.pending_parts.pop(0))
        elif op == "cut":
            data = self.encode(cmd["frame"])
            self.write(data[:int(cmd.get("keep", len(data) // 2))])
            self.close_client()
        elif op == "malformed":
            self.write(struct.pack("<hHH", int(cmd.get("length", 0)), 0, 0))
        elif op == "raw":
            self.write(bytes.fromhex(cmd.get("hex", "")))
        elif op == "echo":
            self.echo = bool(cmd.get("on", True))
        elif op == "close":
            self.close_client()
        elif op == "quit":
            return False
        else:
            raise RuntimeError("unknown op %r" % op)
        self.say("OK " + op)
        return True

    def on_command_input(self):
        data = os.read(sys.stdin.fileno(), 65536)
        if not data:
            return False
        self.commands += data
        while b"\n" in self.commands:
            line, self.commands = self.commands.split(b"\n", 1)
            if not line.strip():
                continue
            try:
                if not self.command(json.loads(line)):
                    return False
            except (ValueError, KeyError, RuntimeError, OSError) as e:
                self.say("ERROR " + str(e))
        return True

    def on_client_input(self):
        try:
            data = self.client.recv(65536)
        except OSError:
            data = b""
        if not data:
            self.close_client()
            return
        self.inbox += data
        for code, payload in decode_frames(self.inbox, self.key):
            if code == "bad":
                self.say("BAD " + json.dumps({"length": payload}))
                self.close_client()
                return
            text = payload.decode("utf-8", errors="replace")
            self.say("RECV " + json.dumps({"code": code, "text": text}, ensure_ascii=False))
            if self.echo:
                try:
                    self.client.sendall(encode_frame(code, payload, self.key))
                except OSError:  # the client reset the connection
                    self.close_client()
                    return

    def run(self):
        self.say("PORT %d" % self.listener.getsockname()[1])
        while True:
            watched = [self.listener] + ([sys.stdin] if self.commands_on else []) + ([self.client] if self.client else [])
            ready, _, _ = select.select(watched, [], [])
            # A waiting client is accepted and read before commands, which
            # may be meant for it.
            if self.listener in ready:
                conn, _ = self.listener.accept()
                self.close_client()
                self.client = conn
                self.say("CONNECTED")
            if self.client and self.client in ready:
                self.on_client_input()
            if self.commands_on and sys.stdin in ready and not self.on_command_input():
                break
        self.close_client()
        self.listener.close()


def main():
    parser = argparse.ArgumentParser(description="Reference game-server peer for the Ombrix message channel.")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1; ::1 for IPv6)")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (default 0: chosen by the system)")
    parser.add_argument("--launch", help="launch settings file whose \"netKey\" gives the private key")
    parser.add_argument("--no-echo", action="store_true", help="do not send received frames back")
    parser.add_argument("--no-commands", action="store_true",
                        help="read no commands; serve until interrupted (for running it in the background by hand). "
                        "Without it the peer ends when standard input ends, so it never outlives the test that started it")
    Peer(parser.parse_args()).run()


if __name__ == "__main__":
    main()

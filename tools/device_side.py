#!/usr/bin/env python3
"""A scriptable device side for `ombrix run --device`.

The host writes one JSON call per line on our standard input,
{"method": "OnWXLogin", "argument": ""} (the argument may be missing), and
reads replies from our standard output, one per line:
{"object": "SDKManager", "member": "WXLoginBack", "argument": "<text>"}.

What we answer comes from a table of canned replies: a JSON object from a
method name to one reply or a list of them. A reply is an object with
  "member"    the reply member of the object (required),
  "object"    the scene object (default "SDKManager"),
  "argument"  the text to send (default: the call's own argument, or ""),
  "delay"     seconds to wait before sending it (default 0),
  "drop"      true to send nothing at all.
The key "@start" lists replies sent as soon as we start. The built-in table
answers logins, the five adverts, device information and privacy consent;
--replies FILE and --reply METHOD=JSON replace its entries method by method,
--no-defaults starts from an empty table.

Every call is printed to standard error ("device side: <method> <argument>")
and, with --log FILE, written to FILE exactly as it arrived. We end when our
standard input ends.

  ombrix run --content examples/hello --device "python3 tools/device_side.py"
  ombrix run --content examples/hello \\
      --device "python3 tools/device_side.py --reply 'GetDeviceInfo=[{\\"member\\": \\"DeviceInfo\\", \\"argument\\": \\"phone\\"}, {\\"member\\": \\"QuitAPP\\"}]'"
"""

import argparse
import json
import sys
import threading

AD_RESULT = json.dumps({"status": True, "adInfo": json.dumps({"publisher_revenue": 0}, separators=(",", ":"))},
                       separators=(",", ":"))
AD_RESULT_PLAIN = json.dumps({"status": True, "adInfo": "{}"}, separators=(",", ":"))
DEVICE_INFO = json.dumps({"model": "device-side", "os": "python", "screen": "1080x1920"}, separators=(",", ":"))

DEFAULT_REPLIES = {
    "OnWXLogin": {"member": "WXLoginBack", "argument": "device-login-code"},
    "RewardVideoAdShow": {"member": "RewardVideoAdShowFinished", "argument": AD_RESULT},
    "InterstitialAdShow": {"member": "InterstitialAdShowFinished", "argument": AD_RESULT},
    "NativeAdShow": {"member": "NativeAdShowFinished", "argument": AD_RESULT},
    "SplashAdShow": {"member": "SplashAdShowFinished", "argument": AD_RESULT_PLAIN},
    "BannerAdShow": {"member": "BannerAdShowFinished", "argument": AD_RESULT_PLAIN},
    "GetDeviceInfo": {"member": "DeviceInfo", "argument": DEVICE_INFO},
    "openPersonalPrivacySettingWindow": {"member": "AgreePrivacy", "argument": "true"},
}

REPLY_KEYS = {"member", "object", "argument", "delay", "drop"}


def fail(message):
    sys.stderr.write("device side: " + message + "\n")
    sys.exit(2)


def checked(method, entry):
    """The entry as a list of replies, each checked."""
    replies = entry if isinstance(entry, list) else [entry]
    for reply in replies:
        if not isinstance(reply, dict):
            fail("the reply for %s must be an object, got %r" % (method, reply))
        unknown = set(reply) - REPLY_KEYS
        if unknown:
            fail("the reply for %s has unknown keys: %s" % (method, ", ".join(sorted(unknown))))
        if not reply.get("drop") and not isinstance(reply.get("member"), str):
            fail("the reply for %s needs a \"member\" string" % method)
        if not isinstance(reply.get("argument", ""), str):
            fail("the reply for %s: \"argument\" must be a string" % method)
        if not isinstance(reply.get("delay", 0), (int, float)) or reply.get("delay", 0) < 0:
            fail("the reply for %s: \"delay\" must be a number of seconds" % method)
    return replies


def load_table(args):
    table = {} if args.no_defaults else {k: checked(k, v) for k, v in DEFAULT_REPLIES.items()}
    for path in args.replies or []:
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            fail("%s: %s" % (path, e))
        if not isinstance(doc, dict):
            fail("%s: expected an object from method names to replies" % path)
        for method, entry in doc.items():
            table[method] = checked(method, entry)
    for text in args.reply or []:
        method, sep, entry = text.partition("=")
        if not sep or not method:
            fail("--reply takes METHOD=JSON, got %r" % text)
        try:
            table[method] = checked(method, json.loads(entry))
        except ValueError as e:
            fail("--reply %s: %s" % (method, e))
    return table


class Replier:
    def __init__(self):
        self.lock = threading.Lock()

    @staticmethod
    def line(reply, argument):
        return json.dumps({"object": reply.get("object", "SDKManager"), "member": reply["member"],
                           "argument": reply.get("argument", argument)},
                          ensure_ascii=False, separators=(",", ":")) + "\n"

    def write(self, text):
        with self.lock:
            try:
                sys.stdout.write(text)
                sys.stdout.flush()
            except (BrokenPipeError, ValueError, OSError):
                pass

    def send(self, reply, argument):
        self.write(self.line(reply, argument))

    def answer(self, replies, argument):
        # The replies without a delay go out in one write, so the host reads
        # them together, as a device answering at once would send them.
        now = ""
        for reply in replies:
            if reply.get("drop"):
                continue
            delay = reply.get("delay", 0)
            if delay:
                timer = threading.Timer(delay, self.send, (reply, argument))
                timer.daemon = True
                timer.start()
            else:
                now += self.line(reply, argument)
        if now:
            self.write(now)


def main():
    parser = argparse.ArgumentParser(description="A scriptable device side for `ombrix run --device`.")
    parser.add_argument("--replies", action="append", metavar="FILE", help="a JSON table of canned replies")
    parser.add_argument("--reply", action="append", metavar="METHOD=JSON", help="the replies to one method")
    parser.add_argument("--no-defaults", action="store_true", help="start from an empty table")
    parser.add_argument("--log", metavar="FILE", help="write every call line to FILE as it arrived")
    parser.add_argument("--quiet", action="store_true", help="do not print the calls")
    args = parser.parse_args()
    table = load_table(args)
    log = open(args.log, "w", encoding="utf-8", errors="replace") if args.log else None
    replier = Replier()
    replier.answer(table.get("@start", []), "")
    stdin = sys.stdin.buffer
    while True:
        raw = stdin.readline()
        if not raw:
            break
        text = raw.decode("utf-8", errors="replace").rstrip("\n")
        if log:
            log.write(text + "\n")
            log.flush()
        try:
            call = json.loads(text)
            method = call["method"]
            argument = call.get("argument")
        except (ValueError, KeyError, TypeError, AttributeError):
            sys.stderr.write("device side: not a call: %r\n" % text)
            continue
        if not args.quiet:
            sys.stderr.write("device side: %s%s\n" % (method, "" if argument is None else " " + json.dumps(
                argument, ensure_ascii=False)))
        replier.answer(table.get(method, []), "" if argument is None else argument)
    if log:
        log.close()


if __name__ == "__main__":
    main()

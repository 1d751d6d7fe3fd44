#!/usr/bin/env python3
"""Checks a commit message file: a subject of at most 72 characters that
starts with a known area and a colon, and a blank line before any body.
Usable as the commit-msg hook (`make hooks`); exits 1 with the reason."""
import sys

AREAS = [
    # engine modules, the bridge and the bindings
    "Base", "Math", "Scene", "Graphics", "Platform", "Assets", "Render", "Layout", "Canvas", "Text",
    "Pointer", "Controls", "Display", "Engine", "Lua bridge", "Bindings",
    # host subsystems
    "Core", "Content", "UI", "Window manager", "Widgets", "Net", "Events", "Input", "Services", "Script API",
    # the command line
    "Run command", "Pack command", "Types command", "Command line", "Replay",
    # everything around the code
    "Tests", "Bench", "Fuzz", "Build", "Makefile", "CI", "Docs", "README", "Examples", "Tools",
]
MAX_SUBJECT = 72


def check(text):
    lines = [l for l in text.splitlines() if not l.startswith("#")]
    while lines and not lines[0].strip():
        lines.pop(0)
    if not lines:
        return "the message is empty"
    subject = lines[0]
    if len(subject) > MAX_SUBJECT:
        return f"the subject has {len(subject)} characters; at most {MAX_SUBJECT}"
    area, colon, rest = subject.partition(": ")
    if not colon or not rest.strip():
        return 'the subject must be "<area>: <what changed>"'
    if area not in AREAS:
        return f"unknown area '{area}'; one of: {', '.join(AREAS)}"
    if len(lines) > 1 and lines[1].strip():
        return "a blank line must follow the subject"
    return None


def main():
    if len(sys.argv) != 2:
        print("usage: check_commit_message.py MESSAGE_FILE", file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        fault = check(f.read())
    if fault:
        print(f"commit message: {fault}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the Lua API reference (Markdown) from the comments above the bindings.

Usage: python3 tools/gen_lua_api.py <folder>... > docs/lua-api.md

Every *_lua.cpp below the given folders is read for comment blocks of this
form, written right above the binding entry they describe:

    /// @lua <entry>
    /// <description: any number of lines>

<entry> is one of

    class <Name> [: <Base>]                      a bound class (its description)
    enum <Name> [{ <Member> = <integer>, ... }]  an enumeration and its members
    <Class>.<Name>(<params>) [-> <type>]         a static function
    <Class>:<Name>(<params>) [-> <type>]         a method, called on an instance
    [static] <Class>.<name>: <type> (R|W|RW)     a property: read, write or both;
                                                 of instances unless 'static'

Names are dotted Lua names (Framework.UI.UIManager; App). <params> and <type>
are free text, e.g. "name: string, layer: integer". A block ends at the first
line that is not a '///' comment.

The output has one section per class or enumeration (the part of a member's
name before its last '.' or ':'), sorted by name; members keep their source
order and show the file and line they come from.

An '@lua' line that fits no form, and a member described twice, are reported
on standard error as "<file>:<line>: <what>"; the script then writes what it
could and exits with status 1.
"""

import os
import re
import sys

NAME = r"[A-Za-z_][\w]*(?:\.[A-Za-z_][\w]*)*"
CLASS_RE = re.compile(rf"^class\s+({NAME})(?:\s*:\s*({NAME}))?$")
ENUM_RE = re.compile(rf"^enum\s+({NAME})(?:\s*\{{(.*)\}})?$")
MEMBER_RE = re.compile(r"^([A-Za-z_]\w*)\s*=\s*(-?\d+)$")
FUNCTION_RE = re.compile(rf"^({NAME})([.:])([A-Za-z_]\w*)\((.*)\)(?:\s*->\s*(\S.*))?$")
PROPERTY_RE = re.compile(rf"^(static\s+)?({NAME})\.([A-Za-z_]\w*)\s*:\s*(\S.*?)\s*\((R|W|RW)\)$")
ACCESS = {"R": "read", "W": "write", "RW": "read, write"}


class Group:
    def __init__(self, name):
        self.name = name
        self.kind = None  # "class" or "enum" once declared
        self.base = None
        self.description = ""
        self.where = None
        self.members = []  # enum members: (name, value)
        self.entries = {"static": [], "method": [], "property": []}


def blocks(path):
    """Yields (line number, entry text, description) for each @lua block."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    i = 0
    while i < len(lines):
        text = lines[i].strip()
        if text.startswith("/// @lua"):
            start = i + 1
            entry = text[len("/// @lua"):].strip()
            description = []
            i += 1
            while i < len(lines) and lines[i].strip().startswith("///") and "@lua" not in lines[i]:
                description.append(lines[i].strip()[3:].strip())
                i += 1
            yield start, entry, " ".join(d for d in description if d)
        else:
            i += 1


def collect(folders, errors):
    groups = {}
    seen = {}

    def group(name):
        return groups.setdefault(name, Group(name))

    def add(kind, cls, key, item, where):
        if (cls, kind, key) in seen:
            errors.append(f"{where}: {key} is described twice (first at {seen[(cls, kind, key)]})")
            return
        seen[(cls, kind, key)] = where
        group(cls).entries[kind].append(item)

    files = []
    for folder in folders:
        for root, _, names in os.walk(folder):
            files.extend(os.path.join(root, n) for n in names if n.endswith("_lua.cpp"))
    for path in sorted(files):
        shown = os.path.relpath(path)
        for line, entry, description in blocks(path):
            where = f"{shown}:{line}"
            if m := CLASS_RE.match(entry):
                g = group(m.group(1))
                if g.kind:
                    errors.append(f"{where}: {g.name} is described twice (first at {g.where})")
                    continue
                g.kind, g.base, g.description, g.where = "class", m.group(2), description, where
            elif m := ENUM_RE.match(entry):
                g = group(m.group(1))
                if g.kind:
                    errors.append(f"{where}: {g.name} is described twice (first at {g.where})")
                    continue
                g.kind, g.description, g.where = "enum", description, where
                for part in filter(None, (p.strip() for p in (m.group(2) or "").split(","))):
                    if mm := MEMBER_RE.match(part):
                        g.members.append((mm.group(1), int(mm.group(2))))
                    else:
                        errors.append(f"{where}: enumeration member '{part}' is not 'Name = integer'")
            elif m := FUNCTION_RE.match(entry):
                cls, sep, name, params, result = m.groups()
                kind = "method" if sep == ":" else "static"
                signature = f"{cls}{sep}{name}({params})" + (f" -> {result}" if result else "")
                add(kind, cls, f"{cls}{sep}{name}({params})", (signature, description, where), where)
            elif m := PROPERTY_RE.match(entry):
                static, cls, name, type_, access = m.groups()
                kind = "property"
                label = ("static " if static else "") + f"{cls}.{name}"
                add(kind, cls, label, (label, type_, ACCESS[access], description, where), where)
            else:
                errors.append(f"{where}: cannot read '@lua {entry}' (see the forms in tools/gen_lua_api.py)")
    return groups


def write(groups, out):
    out.write("# Lua API\n\n")
    out.write("Generated by tools/gen_lua_api.py from the `/// @lua` comments above the bindings "
              "(`*_lua.cpp`). Do not edit by hand.\n")
    if not groups:
        out.write("\nNo bindings are described yet.\n")
    for name in sorted(groups):
        g = groups[name]
        title = f"{name} (enumeration)" if g.kind == "enum" else name
        out.write(f"\n## {title}\n\n")
        if g.base:
            out.write(f"Derives from `{g.base}`; its members are reachable here too.\n\n")
        if g.description:
            out.write(f"{g.description}\n\n")
        if g.where:
            out.write(f"*{g.where}*\n\n")
        if g.members:
            out.write("| member | value |\n|---|---|\n")
            for member, value in g.members:
                out.write(f"| `{member}` | {value} |\n")
            out.write("\n")
        for kind, heading in (("static", "Static functions"), ("method", "Methods")):
            if g.entries[kind]:
                out.write(f"### {heading}\n\n")
                for signature, description, where in g.entries[kind]:
                    text = f" — {description}" if description else ""
                    out.write(f"- `{signature}`{text} *({where})*\n")
                out.write("\n")
        if g.entries["property"]:
            out.write("### Properties\n\n| property | type | access | description |\n|---|---|---|---|\n")
            for label, type_, access, description, where in g.entries["property"]:
                out.write(f"| `{label}` | {type_} | {access} | {description} *({where})* |\n")
            out.write("\n")


def main(argv):
    if len(argv) < 2:
        sys.stderr.write("usage: gen_lua_api.py <folder>...\n")
        return 2
    errors = []
    for folder in argv[1:]:
        if not os.path.isdir(folder):
            errors.append(f"{folder}: no such folder")
    groups = collect([f for f in argv[1:] if os.path.isdir(f)], errors)
    write(groups, sys.stdout)
    for error in errors:
        sys.stderr.write(error + "\n")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

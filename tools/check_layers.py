#!/usr/bin/env python3
"""Fails when a source file includes a module above its own.

The engine's modules and what each may include are read from the
ombrix_engine_module(...) lines of CMakeLists.txt (DEPS, taken transitively),
so the build and this check cannot disagree. Beside them:
  - the Lua bridge (src/engine/lua/) stands on base, math and scene;
  - bindings (*_lua.cpp, *_lua.h and src/engine/bindings/) may include any
    engine module and the bridge; no other engine file includes the bridge
    or Lua's own headers;
  - no engine file includes a host folder (src/core, src/content, ...);
  - host folders follow the ombrix_host_library(...) lines the same way,
    above the whole engine.
Usage: check_layers.py [SOURCE_ROOT]; prints one line per upward include,
FILE:LINE: what is included and why it may not be, and exits 1 if any.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
LUA_HEADERS = {"lua.h", "lua.hpp", "lauxlib.h", "lualib.h", "lua5.3/lua.h", "lua5.3/lauxlib.h", "lua5.3/lualib.h"}


def read_layers(cmake_text, function):
    """{name: set of direct deps} from `function(name DEPS a b ...)` lines, in order."""
    layers = {}
    for m in re.finditer(function + r"\(\s*([a-z_]+)([^)]*)\)", cmake_text):
        name, rest = m.group(1), m.group(2)
        deps = re.search(r"DEPS((?:\s+[a-z_]+)*)", rest)
        layers[name] = set(deps.group(1).split()) if deps else set()
    return layers


def closure(layers):
    allowed = {}
    for name in layers:
        seen, todo = set(), list(layers[name])
        while todo:
            d = todo.pop()
            if d in seen:
                continue
            seen.add(d)
            todo.extend(layers.get(d, ()))
        allowed[name] = seen | {name}
    return allowed


def main():
    cmake = open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8").read()
    engine = read_layers(cmake, "ombrix_engine_module")
    host = read_layers(cmake, "ombrix_host_library")
    if not engine:
        print(f"{ROOT}/CMakeLists.txt: no ombrix_engine_module(...) lines found")
        return 1
    engine_allowed = closure(engine)
    host_allowed = closure(host)
    engine_allowed["lua"] = engine_allowed["scene"] | {"lua"}
    # Folders of a host library that holds several (one line per folder
    # otherwise): `ombrix_host_library(name FOLDERS a b)`.
    host_folder = {}
    for m in re.finditer(r"ombrix_host_library\(\s*([a-z_]+)([^)]*)\)", cmake):
        folders = re.search(r"FOLDERS((?:\s+[a-z_]+)*)", m.group(2))
        for f in (folders.group(1).split() if folders else [m.group(1)]):
            host_folder[f] = m.group(1)

    # Host folders no library line names yet count as one library.
    for f in ("core", "content", "ui", "widgets", "net", "events", "input", "services", "script_api"):
        host_folder.setdefault(f, "host")

    faults = []
    src = os.path.join(ROOT, "src")
    for dirpath, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).split(os.sep)
            binding = name.endswith(("_lua.cpp", "_lua.h")) or rel[:2] == ["engine", "bindings"]
            for number, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(2)
                # System headers (<net/if.h>) only count when they are Lua's.
                parts = target.split("/") if m.group(1) == '"' else [target]
                why = None
                if rel[0] == "engine":
                    module = rel[1]
                    if parts[0] in host_folder:
                        why = "the engine never includes the host"
                    elif binding:
                        pass
                    elif target in LUA_HEADERS or parts[:2] == ["engine", "lua"]:
                        if module != "lua":
                            why = "only the Lua bridge and bindings see Lua"
                    elif parts[0] == "engine" and len(parts) == 3 and module in engine_allowed:
                        if parts[1] == "bindings" or parts[1] not in engine_allowed[module]:
                            why = f"module '{module}' may include {', '.join(sorted(engine_allowed[module]))}"
                elif rel[0] in host_folder and parts[0] in host_folder:
                    lib, other = host_folder[rel[0]], host_folder[parts[0]]
                    if other not in host_allowed.get(lib, {lib}):
                        why = f"'{rel[0]}' ({lib}) may include {', '.join(sorted(host_allowed.get(lib, {lib})))}"
                if why:
                    faults.append(f"src/{'/'.join(rel)}:{number}: includes \"{target}\": {why}")
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} upward includes")
        return 1
    print(f"layers: no upward include ({len(engine)} engine modules, {len(host)} host libraries)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The one-way order of the source folders, checked from the `#include` lines.

Every spelling is read: `#include "engine/x.h"`, `#include <engine/x.h>`, `#include "../engine/x.h"`
and a bare `#include "x.h"` of a file's own folder. A quoted name is looked up beside the including
file first, then from the top of the tree (the one include directory of the build); a name in angle
brackets from the top of the tree. A name that finds no file of the tree is a system or library
header and is not checked.

A folder is the first part of a path; a `ui` part below it makes `<top>/ui` a folder of its own
(platform/media and platform/serial belong to platform, track/emulator to track). An include may
only name a header of its own folder or of a folder lower in ORDER; folders on one line of ORDER
are independent of each other. tests/, bench/ and fuzz/ may include any source header, but no
source file includes them, and fuzz/ (built without windows) includes no ui header.

Every hook struct of a core header (a struct whose name ends in "Calls" holding std::function
slots) is made from one list of its slots with VYN_HOOK_SLOTS (common/hookslots.h, which also makes
its forEachSlot; the compiler refuses a member beside the list) and is visited by the hook registry,
engine/hooks.cpp (which includes its header and names it in quotes, "frmTime::Calls" for a plain
Calls struct), so that the wiring's test sees every slot.

Includes that ran against the order when the check came in are listed, one `file -> header` a
line, in scripts/folder-order-known.txt; each fix deletes its lines. The check fails on an include
against the order that is not listed, on a listed one that is gone (delete its line), and on two
folders that include each other through an include that is not listed.

  folder_order.py           the check (exit status 1 on any problem)
  folder_order.py --graph   also prints the folder graph with include counts and its cycles
  folder_order.py --list    prints every include against the order in the form of the known list
"""
import os
import re
import sys
from collections import defaultdict

# Lowest first.
ORDER = """
common resize
platform
model
settings
track setup
results
engine
platform/ui
settings/ui
results/ui
track/ui setup/ui
engine/ui
app
"""
RANK = {name: rank for rank, line in enumerate(ORDER.split("\n")[1:-1]) for name in line.split()}
TEST_TOPS = ("tests", "bench", "fuzz")
SKIP_TOPS = {"dist", "cmake", "scripts", "docs"}
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(?:"([^"\n]+)"|<([^>\n]+)>)', re.M)
ROOT = os.environ.get("VYN_FOLDER_ORDER_ROOT") or os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KNOWN = os.path.join(ROOT, "scripts", "folder-order-known.txt")
HOOK_REGISTRY = "engine/hooks.cpp"
HOOK_SLOTS = "VYN_HOOK_SLOTS("
HOOK_STRUCT = re.compile(r"^\s*struct\s+(\w*Calls)\s*\{", re.M)
NAMESPACE = re.compile(r"\bnamespace\s+([\w:]+)\s*\{")


def folder(path):
    parts = path.split("/")
    if len(parts) < 2:
        return None
    return parts[0] + "/ui" if "ui" in parts[1:-1] else parts[0]


def source_files():
    for top in sorted(os.listdir(ROOT)):
        if top.startswith((".", "build")) or top in SKIP_TOPS or not os.path.isdir(os.path.join(ROOT, top)):
            continue
        for dirpath, dirs, files in os.walk(os.path.join(ROOT, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(dirpath, name), ROOT).replace(os.sep, "/")


def resolve(path, quoted, name):
    """The tree-relative path of the file an include names, or None outside the tree."""
    bases = [os.path.dirname(path), ""] if quoted else [""]
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, name)).replace(os.sep, "/")
        if candidate.startswith("../") or candidate == ".." or os.path.isabs(candidate):
            continue
        if os.path.isfile(os.path.join(ROOT, candidate)):
            return candidate
    return None


def includes(path):
    """(line, tree-relative header) for each include of path that names a file of the tree."""
    with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    for m in INCLUDE.finditer(text):
        quoted = m.group(1) is not None
        header = resolve(path, quoted, (m.group(1) if quoted else m.group(2)).strip())
        if header is not None:
            yield text.count("\n", 0, m.start()) + 1, header


def hook_problems():
    """Hook structs of core headers that the registry would not visit."""
    problems = []
    registry_path = os.path.join(ROOT, HOOK_REGISTRY)
    registry = open(registry_path, encoding="utf-8").read() if os.path.exists(registry_path) else ""
    registry_includes = {header for _, header in includes(HOOK_REGISTRY)} if registry else set()
    for path in source_files():
        src = folder(path)
        if not path.endswith(".h") or src is None or src.endswith("/ui") or src in TEST_TOPS or src == "app":
            continue
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for m in HOOK_STRUCT.finditer(text):
            end = text.find("\n};", m.end())
            body = text[m.end():end if end >= 0 else len(text)]
            if "std::function" not in body and HOOK_SLOTS not in body:
                continue
            name = m.group(1)
            spaces = NAMESPACE.findall(text, 0, m.start())
            qualified = f"{spaces[-1].split('::')[-1]}::{name}" if name == "Calls" and spaces else name
            where = f"{path}:{text.count(chr(10), 0, m.start()) + 1}: hook struct {qualified}"
            if HOOK_SLOTS not in body:
                problems.append(f"{where} declares its slots outside a slot list "
                                f"({HOOK_SLOTS}list), common/hookslots.h)")
            if path not in registry_includes or f'"{qualified}"' not in registry:
                problems.append(f"{where} is not visited by the hook registry ({HOOK_REGISTRY})")
    return problems


def main():
    if "--list" in sys.argv:
        for path in source_files():
            if path.split("/")[0] in TEST_TOPS:
                continue
            for _, header in includes(path):
                src, dst = folder(path), folder(header)
                if (src in RANK and dst in RANK and src != dst
                        and RANK[dst] >= RANK[src]):
                    print(f"{path} -> {header}")
        return 0
    known = set()
    if os.path.exists(KNOWN):
        with open(KNOWN, encoding="utf-8") as f:
            known = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    problems, seen_known = [], set()
    edges = defaultdict(list)     # (from, to) -> ["file:line -> header", ...]
    unlisted = set()              # folder pairs joined against the order by an include not listed
    for path in source_files():
        top, src = path.split("/")[0], folder(path)
        for line, header in includes(path):
            where = f"{path}:{line} -> {header}"
            if header.split("/")[0] in TEST_TOPS and top not in TEST_TOPS:
                problems.append(f"{where}: a source file includes test code")
            if top in TEST_TOPS:
                if top == "fuzz" and "/ui/" in "/" + header:
                    problems.append(f"{where}: the fuzz targets are built without windows")
                continue
            dst = folder(header)
            if src is None or dst is None or src == dst:
                continue
            edges[(src, dst)].append(where)
            key = f"{path} -> {header}"
            for name in (src, dst):
                if name not in RANK:
                    problems.append(f"{where}: folder {name} has no place in ORDER (scripts/folder_order.py)")
            if src in RANK and dst in RANK and RANK[dst] >= RANK[src]:
                if key in known:
                    seen_known.add(key)
                    continue
                how = "independent folders" if RANK[dst] == RANK[src] else "a lower folder includes a higher one"
                problems.append(f"{where}: {src} -> {dst} runs against the folder order ({how})")
                unlisted.add((src, dst))
    problems += hook_problems()
    for key in sorted(known - seen_known):
        problems.append(f"{key}: no longer found; delete its line from scripts/folder-order-known.txt")
    for a, b in sorted({tuple(sorted(e)) for e in edges if (e[1], e[0]) in edges}):
        if (a, b) in unlisted or (b, a) in unlisted:
            problems.append(f"folders {a} and {b} include each other")
    if "--graph" in sys.argv:
        for (a, b), wheres in sorted(edges.items()):
            print(f"{a:12} -> {b:12} {len(wheres):4}")
        for comp in cycles(edges):
            print("cycle:", " ".join(comp))
    for p in problems:
        print(p)
    if problems:
        print(f"folder order: {len(problems)} problem(s); the order is at the top of docs/ARCHITECTURE.md",
              file=sys.stderr)
    return 1 if problems else 0


def cycles(edges):
    """The folders that lie on a cycle, in groups (strongly connected components of two or more)."""
    graph = defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
    nodes = sorted(set(graph) | {b for targets in graph.values() for b in targets})
    index, low, stack, on, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for v in nodes:
        if v not in index:
            visit(v)
    return out


if __name__ == "__main__":
    sys.exit(main())

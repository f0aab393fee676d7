#!/usr/bin/env python3
"""Checks that the sources include only downwards in the folder layering.

The libraries' links keep most upward includes from compiling, but a path written into an include
("../../panels/Metafile.h") or a header that reaches a folder through a link of a link does not
show in the links. This reads every quoted include of the library sources and fails when one
resolves to a folder that the including folder must not know.

    check_include_directions.py [ROOT]      exit 0: clean; 1: upward includes (listed); 2: bad call

A quoted include is resolved as the compiler would find it first: beside the including file, then
from the root; a bare name that neither finds is looked up among all headers of the tree and
counts as upward only when every header of that name lies in a forbidden folder. Tests,
benchmarks, demos and tools may reach further up than their library (a window test that prints a
report), so their folders are not checked.
"""

import os
import re
import sys

# Folder (relative to the root) -> folders its sources must not include from. The longest folder
# that contains a file gives its rule, and that folder itself is always allowed (app/calcui
# includes its own headers though app/ lies above it). Read top-down as the layers: what lies
# above a folder is forbidden to it.
GUI = ["contracts", "panels", "graphics", "reports", "app"]
FORBIDDEN = {
    "platform": ["persistence", "model", "calc", "language", "cad", "session", "printlib", *GUI],
    "persistence": ["model", "calc", "language", "cad", "session", "printlib", *GUI],
    "model": ["calc", "language", "cad", "session", "printlib", *GUI],
    # The calculations use the geometry kernel beside them, never the CAD libraries above it.
    "calc": ["cad/scene", "cad/drawing", "cad/view", "session", "printlib", *GUI],
    "language": ["calc", "cad", "session", "printlib", *GUI],
    "session": ["cad", "printlib", *GUI],
    # The views' shared contracts: below every view, so none of them is reachable from here.
    "contracts": ["cad", "panels", "graphics", "reports", "app", "printlib"],
    # The CAD libraries: below the panels, graphics and reports that use them, and each of the
    # kernel, the scene, the drawing and the view knowing only those before it.
    "cad": ["session", "panels", "graphics", "reports", "app", "printlib"],
    "cad/kernel": ["model", "calc", "language", "cad", "session", "printlib", *GUI],
    "cad/scene": ["cad/drawing", "cad/view", "session", "panels", "graphics", "reports", "app", "printlib"],
    "cad/drawing": ["cad/view", "session", "panels", "graphics", "reports", "app", "printlib"],
    "panels": ["graphics", "reports", "app", "printlib"],
    "graphics": ["panels", "reports", "app", "printlib"],
    "reports": ["graphics", "app"],
    "printlib": ["panels", "graphics", "reports/module", "app", "session"],
    "app/calcui": ["panels", "graphics", "reports", "app"],
}

# Folders of programs and checks that sit beside a library rather than in it.
UNCHECKED_PARTS = {"tests", "bench", "demo", "tools", "testsupport", "fuzz"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")
SKIPPED_TOP = {"build", "build-asan", "build-fuzz", "build-logs", ".git"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def sources(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        if rel == ".":
            dirs[:] = [d for d in dirs if d not in SKIPPED_TOP and not d.startswith("build")]
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel, name))


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


def rule_for(path):
    """The folder whose rule holds for a source file, or None when no rule or an unchecked folder
    holds."""
    parts = path.split("/")
    if any(part in UNCHECKED_PARTS for part in parts[:-1]):
        return None
    best = None
    for folder in FORBIDDEN:
        if within(path, folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def upward(target, own, forbidden):
    return not within(target, own) and any(within(target, f) for f in forbidden)


def resolve(root, including, target, headers_by_name):
    """The tree paths an include may name: the one file found beside or from the root, else
    every header of the tree with that name (a bare name found through the include paths)."""
    for base in (os.path.dirname(including), ""):
        candidate = os.path.normpath(os.path.join(base, target))
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return [candidate]
    if "/" in target.strip("./"):
        # A path that names a folder but finds nothing from here: the folder it names decides.
        return [os.path.normpath(os.path.join(os.path.dirname(including), target))]
    return headers_by_name.get(os.path.basename(target), [])


def violations(root):
    files = list(sources(root))
    headers_by_name = {}
    for path in files:
        headers_by_name.setdefault(os.path.basename(path), []).append(path)
    found = []
    for path in files:
        own = rule_for(path)
        if not own:
            continue
        forbidden = FORBIDDEN[own]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                targets = resolve(root, path, match.group(1), headers_by_name)
                if targets and all(upward(t, own, forbidden) for t in targets):
                    found.append(f"{path}:{number}: includes {match.group(1)} from {targets[0]}")
    return found


def main(argv):
    if len(argv) > 2:
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        return 2
    root = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(__file__), "..")
    if not os.path.isdir(root):
        print(f"no such folder: {root}", file=sys.stderr)
        return 2
    found = violations(os.path.abspath(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) reach a folder above their own", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""Fails when a library the program or its tools load has no checksum beside it that matches.

Arguments: the built program and the build's DLL folder. Every module the program lists
(ANKORADE_LIST_MODULES=1) that is a shared library, and every shared library in the DLL folder
(the print library too, which hosts load), must have "<file>.sha256" in the line format of
sha256sum, for its present bytes: the program refuses a library without one as unchecked, so a
library the build forgot to give one would never load.
"""
import hashlib
import os
import subprocess
import sys


def problem_of(library):
    """Why the library's checksum does not hold; None when it does."""
    checksum = library + ".sha256"
    if not os.path.isfile(checksum):
        return "no checksum file " + checksum
    with open(checksum, encoding="ascii", errors="replace") as f:
        fields = f.read().split()
    with open(library, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    if fields != [digest, os.path.basename(library)]:
        return "the checksum in " + checksum + " is not that of the file"
    return None


def main():
    program, dll_dir = sys.argv[1:3]
    env = dict(os.environ, ANKORADE_LIST_MODULES="1")
    env.pop("ANKORADE_COMMON_DIR", None)  # the modules of this build, not of another tree
    listed = subprocess.run([program], env=env, check=True, capture_output=True, text=True).stdout.split()
    libraries = {os.path.realpath(p) for p in listed if p.endswith(".so")}
    libraries |= {os.path.realpath(os.path.join(dll_dir, n)) for n in os.listdir(dll_dir) if n.endswith(".so")}
    if not libraries:
        print("no libraries found")
        return 1
    problems = [(lib, problem_of(lib)) for lib in sorted(libraries)]
    for lib, problem in problems:
        if problem:
            print(lib + ": " + problem)
    failed = sum(1 for _, problem in problems if problem)
    print("%d libraries checked, %d without a checksum that holds" % (len(problems), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

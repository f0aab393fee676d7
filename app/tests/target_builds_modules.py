#!/usr/bin/python3
"""Fails when a module the program loads is not built by the program's own target.

Arguments: the ninja program, the build folder and the built program. The program lists the
modules it loads (ANKORADE_LIST_MODULES=1); each must be reachable from the target `Ankorade`
through the build graph's inputs (explicit, implicit or order-only), so that `ninja Ankorade`
alone (what run.sh builds) brings it along.
"""
import os
import subprocess
import sys


def query(ninja, build, targets):
    """The inputs of each target, from one `ninja -t query` call."""
    out = subprocess.run([ninja, "-C", build, "-t", "query", *targets], check=True,
                         capture_output=True, text=True).stdout
    inputs = set()
    section = None
    for line in out.splitlines():
        if not line.startswith(" "):
            section = None
            continue
        stripped = line.strip()
        if stripped.startswith("input:"):
            section = "input"
            continue
        if stripped.startswith("outputs:"):
            section = "outputs"
            continue
        if section == "input" and stripped:
            inputs.add(stripped.lstrip("|").strip())
    return inputs


def main():
    ninja, build, program = sys.argv[1:4]
    env = dict(os.environ, ANKORADE_LIST_MODULES="1")
    env.pop("ANKORADE_COMMON_DIR", None)  # the modules of this build, not of another tree
    listed = subprocess.run([program], env=env, check=True, capture_output=True, text=True).stdout.split()
    if not listed:
        print("the program lists no modules")
        return 1
    build = os.path.realpath(build)
    wanted = {}
    for path in listed:
        rel = os.path.relpath(os.path.realpath(path), build)
        wanted[rel] = path

    seen = set()
    frontier = {"Ankorade"}
    while frontier:
        seen |= frontier
        batch = sorted(frontier)
        found = set()
        for i in range(0, len(batch), 200):
            found |= query(ninja, build, batch[i:i + 200])
        # Sources and system files have no producing edge; querying them is harmless but slow.
        frontier = {n for n in found if n not in seen and not os.path.isabs(n)}
        seen |= {n for n in found if os.path.isabs(n)}

    missing = [wanted[rel] for rel in wanted if rel not in seen]
    for path in missing:
        print("not built by the target Ankorade: " + path)
    print("%d modules checked, %d not built by the target" % (len(wanted), len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Reads an `llvm-cov export` of the screens and the HUD and prints how many of the
functions that read a server value ran, and the largest ones that did not.

A function reads a server value when its body looks a key up in a record (`v["key"]`,
`.get("key")`, `.has(`) or asks a value for its kind or contents (`.isMap(`, `.asNumber(`,
`.toNumber(` ...): the readers a hostile or mistaken server reaches.

    tools/fuzz_coverage_report.py COV_JSON [SHOWN]
"""
import json
import re
import subprocess
import sys

SCOPE = re.compile(r"/src/app/(panels|hud)/")
READS = re.compile(r'\[\s*"[A-Za-z_]\w*"\s*\]|\.(get|has)\(\s*"|'
                   r'\.(is|as)(Map|List|String|Number|Bool|Nil)\(|\.to(Number|Int|Bool)\(')


def demangle(names):
    # Internal names come as "file.cpp:_Z...".
    names = [n.split(":", 1)[1] if re.match(r"[^:]+\.(cpp|h):_Z", n) else n for n in names]
    try:
        out = subprocess.run(["llvm-cxxfilt"], input="\n".join(names), capture_output=True, text=True, check=True)
        return out.stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return names


def main():
    data = json.load(open(sys.argv[1]))["data"][0]
    shown = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    sources = {}
    funcs = {}
    for f in data["functions"]:
        if not f["regions"] or not f["filenames"]:
            continue
        region = f["regions"][0]
        path = f["filenames"][region[5]]
        if not SCOPE.search(path):
            continue
        start, end = region[0], region[2]
        key = (path, start, region[1])
        if key in funcs:
            funcs[key]["count"] = max(funcs[key]["count"], f["count"])
            continue
        if path not in sources:
            try:
                sources[path] = open(path, encoding="utf-8", errors="replace").read().splitlines()
            except OSError:
                sources[path] = []
        body = "\n".join(sources[path][start - 1:end])
        if not READS.search(body):
            continue
        funcs[key] = {"name": f["name"], "count": f["count"], "lines": end - start + 1, "path": path, "line": start}
    readers = list(funcs.values())
    reached = [r for r in readers if r["count"] > 0]
    files = {r["path"] for r in readers}
    files_reached = {r["path"] for r in reached}
    pct = 100.0 * len(reached) / len(readers) if readers else 0
    print(f"server-value readers reached: {len(reached)} / {len(readers)} ({pct:.1f} %)"
          f" in {len(files_reached)} / {len(files)} files")
    unreached = sorted((r for r in readers if r["count"] == 0), key=lambda r: -r["lines"])[:shown]
    if unreached:
        print(f"largest unreached ({len(unreached)}):")
        for r, name in zip(unreached, demangle([r["name"] for r in unreached])):
            rel = r["path"][r["path"].find("src/app/"):]
            print(f"  {r['lines']:4d} lines  {rel}:{r['line']}  {name[:110]}")


if __name__ == "__main__":
    main()

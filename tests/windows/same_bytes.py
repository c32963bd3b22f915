#!/usr/bin/env python3
"""The Linux and the Windows korvane-cli convert the same documents to the same bytes.

Every test and example document is converted to .kvb, .kvs, .v and a truth table by both
programs (the Windows one under Wine), in a folder whose name has Cyrillic letters and a
space, and the outputs are compared byte for byte.
"""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile

TARGETS = (".kvb", ".kvs", ".v")


def run(cmd, env):
    return subprocess.run(cmd, env=env, capture_output=True, timeout=120)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--windows-build", required=True)
    ap.add_argument("--linux-cli", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--examples", required=True)
    a = ap.parse_args()
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    wine_run = os.path.join(a.windows_build, "wine-run")
    windows_cli = os.path.join(a.windows_build, "bin", "korvane-cli.exe")
    sources = sorted(glob.glob(os.path.join(a.data, "*.kv[bs]")) +
                     glob.glob(os.path.join(a.examples, "*.kvs")))
    failures = []
    compared = 0
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "Схемы класса")
        os.mkdir(folder)
        for src in sources:
            base = os.path.basename(src)
            stem, ext = os.path.splitext(base)
            # The document itself lies in the Cyrillic folder, under a name with a space.
            doc = os.path.join(folder, f"схема {stem}{ext}")
            shutil.copyfile(src, doc)
            for target in TARGETS:
                outs = {}
                for side, cmd in (("linux", [a.linux_cli]), ("windows", [wine_run, windows_cli])):
                    # The same name on both sides: Verilog names the module after the file.
                    os.makedirs(os.path.join(folder, side), exist_ok=True)
                    out = os.path.join(folder, side, f"{stem} {ext[1:]}{target}")
                    r = run(cmd + ["convert", doc, out], env)
                    outs[side] = (r.returncode, open(out, "rb").read() if os.path.exists(out) else None,
                                  r.stderr.decode("utf-8", "replace"))
                compared += 1
                if outs["linux"][:2] != outs["windows"][:2]:
                    failures.append(f"{base} -> {target}: linux exit {outs['linux'][0]}, "
                                    f"windows exit {outs['windows'][0]}; "
                                    f"stderr {outs['windows'][2]!r}")
            # The truth table on standard output: the same bytes, no CR added.
            tables = [run(cmd + ["table", doc], env) for cmd in
                      ([a.linux_cli], [wine_run, windows_cli])]
            compared += 1
            if (tables[0].returncode, tables[0].stdout) != (tables[1].returncode, tables[1].stdout):
                failures.append(f"{base}: table differs (exit {tables[0].returncode} vs "
                                f"{tables[1].returncode})")
    print(f"{compared} conversions compared, {len(failures)} differ")
    for f in failures:
        print("  " + f)
    return 1 if failures or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())

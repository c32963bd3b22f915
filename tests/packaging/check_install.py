#!/usr/bin/env python3
"""Installs the build into a fresh prefix and checks that every file a desktop needs is there,
and the example circuits.

Usage: check_install.py BUILD_DIR PROGRAM...
"""
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ICON_SIZES = (16, 32, 48, 64, 128, 256)
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def desktop_keys(path):
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                keys[key] = value
    return keys


def check(prefix, programs):
    problems = []

    def need(relative):
        path = os.path.join(prefix, relative)
        if not os.path.isfile(path):
            problems.append(f"missing: {relative}")
            return None
        return path

    for program in programs:
        path = need(os.path.join("bin", program))
        if path and not os.access(path, os.X_OK):
            problems.append(f"not executable: bin/{program}")

    for size in ICON_SIZES:
        path = need(f"share/icons/hicolor/{size}x{size}/apps/korvane.png")
        if path and png_size(path) != (size, size):
            problems.append(f"{path}: {png_size(path)} pixels, expected {size}x{size}")
    svg = need("share/icons/hicolor/scalable/apps/korvane.svg")
    if svg and not ET.parse(svg).getroot().tag.endswith("svg"):
        problems.append("korvane.svg has no svg root element")

    desktop = need("share/applications/korvane.desktop")
    if desktop:
        keys = desktop_keys(desktop)
        if keys.get("Exec", "").split()[:1] != ["korvane"]:
            problems.append(f"the desktop entry starts {keys.get('Exec')!r}, not korvane")
        if keys.get("Icon") != "korvane":
            problems.append("the desktop entry names another icon")
        mime = set(filter(None, keys.get("MimeType", "").split(";")))
        if mime != {"application/x-korvane-binary", "application/x-korvane-scheme"}:
            problems.append(f"the desktop entry opens {sorted(mime)}")

    packages = need("share/mime/packages/korvane.xml")
    if packages:
        ns = "{http://www.freedesktop.org/standards/shared-mime-info}"
        types = {t.get("type"): [g.get("pattern") for g in t.iter(ns + "glob")]
                 for t in ET.parse(packages).getroot().iter(ns + "mime-type")}
        if types != {"application/x-korvane-binary": ["*.kvb"],
                     "application/x-korvane-scheme": ["*.kvs"]}:
            problems.append(f"the MIME package declares {types}")

    for example in sorted(os.listdir(EXAMPLES)):
        path = need(f"share/doc/korvane/examples/{example}")
        if path and file_bytes(path) != file_bytes(os.path.join(EXAMPLES, example)):
            problems.append(f"{path} differs from examples/{example}")
    return problems


def main():
    build, programs = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory(prefix="korvane-install-") as prefix:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        problems = check(prefix, programs)
    for problem in problems:
        print(problem, file=sys.stderr)
    print(f"{len(programs)} programs, {len(ICON_SIZES)} icon sizes: "
          f"{'ok' if not problems else f'{len(problems)} problems'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

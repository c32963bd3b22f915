#!/usr/bin/env python3
"""Builds the Debian package with CPack and checks it.

Usage: check_deb.py build CPACK BUILD_DIR OUT_DIR
       check_deb.py contents OUT_DIR VERSION SOURCE_DIR
       check_deb.py lintian LINTIAN OUT_DIR
"""
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import xml.etree.ElementTree as ET

PROGRAMS = ("korvane", "korvane-cli")
# korvane-cli's picture export, a program of its own: only it links Qt Gui.
EXPORT_HELPER = "usr/libexec/korvane/korvane-cli-export"
# Libraries the programs link; dpkg-shlibdeps must have found a package for each.
LIBRARY_PACKAGES = ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6")


def build(cpack, build_dir, out):
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    subprocess.run([cpack, "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"),
                    "-B", out], check=True)
    return 0


def control_fields(deb):
    text = subprocess.run(["dpkg-deb", "--field", deb], check=True, capture_output=True,
                          text=True).stdout
    fields = {}
    for line in text.splitlines():
        if not line.strip():
            continue
        if line[:1] in (" ", "\t"):
            fields[key] += "\n" + line
        else:
            key, value = line.split(":", 1)
            fields[key] = value.strip()
    return fields


def data_members(deb):
    """The members of the package's data archive, by path without the leading "./"."""
    with tempfile.TemporaryDirectory() as tmp:
        tar = os.path.join(tmp, "data.tar")
        with open(tar, "wb") as f:
            subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], check=True, stdout=f)
        with tarfile.open(tar) as archive:
            return {m.name.removeprefix("./").rstrip("/"): m for m in archive.getmembers()}


def first_changelog_version(path):
    with gzip.open(path, "rt", encoding="utf-8") as f:
        match = re.match(r"korvane \(([^)]+)\) ", f.readline())
    return match.group(1) if match else None


def newest_release(metainfo):
    releases = ET.parse(metainfo).getroot().findall("releases/release")
    return releases[0].get("version") if releases else None


def check_contents(out, version, source):
    problems = []
    arch = subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True,
                          text=True).stdout.strip()
    debs = glob.glob(os.path.join(out, "*.deb"))
    name = f"korvane_{version}_{arch}.deb"
    if [os.path.basename(d) for d in debs] != [name]:
        print(f"expected only {name}, found {debs}", file=sys.stderr)
        return 1
    deb = debs[0]

    fields = control_fields(deb)
    expected = {"Package": "korvane", "Version": version, "Architecture": arch,
                "Section": "electronics", "Priority": "optional",
                "Maintainer": "Pelmora <korvane@pelmora.ru>"}
    for key, value in expected.items():
        if fields.get(key) != value:
            problems.append(f"control field {key} is {fields.get(key)!r}, expected {value!r}")
    for key in ("Homepage", "Installed-Size", "Description"):
        if not fields.get(key):
            problems.append(f"no control field {key}")
    depends = {d.split()[0] for d in fields.get("Depends", "").split(", ") if d}
    for package in LIBRARY_PACKAGES:
        if package not in depends:
            problems.append(f"Depends lacks {package}: {fields.get('Depends')!r}")

    members = data_members(deb)
    wanted = [f"usr/bin/{p}" for p in PROGRAMS] + [EXPORT_HELPER]
    wanted += [f"usr/share/man/man1/{p}.1.gz" for p in PROGRAMS]
    wanted += ["usr/share/applications/korvane.desktop", "usr/share/mime/packages/korvane.xml",
               "usr/share/icons/hicolor/scalable/apps/korvane.svg",
               "usr/share/metainfo/ru.pelmora.korvane.metainfo.xml",
               "usr/share/doc/korvane/copyright", "usr/share/doc/korvane/changelog.gz",
               "usr/share/lintian/overrides/korvane"]
    wanted += [f"usr/share/doc/korvane/examples/{e}"
               for e in os.listdir(os.path.join(source, "examples"))]
    for path in wanted:
        if path not in members or not members[path].isfile():
            problems.append(f"the package lacks {path}")
    for path, member in members.items():
        if path and not (path == "usr" or path.startswith("usr/")):
            problems.append(f"{path} is outside /usr")
        if (member.uname, member.gname, member.uid, member.gid) != ("root", "root", 0, 0):
            problems.append(f"{path} is owned by {member.uname}:{member.gname}")
        executable = (member.isdir() or path == EXPORT_HELPER
                      or path in (f"usr/bin/{p}" for p in PROGRAMS))
        mode = 0o755 if executable else 0o644
        if member.mode != mode:
            problems.append(f"{path} has mode {member.mode:o}, expected {mode:o}")

    # Installed into a fresh root, the programs run and the documentation matches the version.
    with tempfile.TemporaryDirectory(prefix="korvane-deb-") as root:
        subprocess.run(["dpkg-deb", "--extract", deb, root], check=True)
        cli = os.path.join(root, "usr/bin/korvane-cli")
        said = subprocess.run([cli, "--version"], capture_output=True, text=True).stdout
        if version not in said:
            problems.append(f"korvane-cli --version says {said!r}")
        examples = os.path.join(root, "usr/share/doc/korvane/examples")
        graded = subprocess.run([cli, "check", os.path.join(examples, "full_adder.kvs"),
                                 os.path.join(examples, "full_adder.csv")],
                                capture_output=True, text=True)
        if graded.returncode != 0:
            problems.append(f"the installed full adder fails its check: {graded.stdout}")
        picture = os.path.join(root, "full_adder.png")
        exported = subprocess.run([cli, "export", os.path.join(examples, "full_adder.kvs"),
                                   picture], capture_output=True, text=True)
        if exported.returncode != 0 or not os.path.isfile(picture):
            problems.append(f"the installed korvane-cli exports no picture: {exported.stderr}")
        # The commands that need no picture start without Qt Gui's libraries.
        needed = subprocess.run(["readelf", "--dynamic", cli], capture_output=True,
                                text=True, check=True).stdout
        if "libQt6Gui" in needed:
            problems.append("the installed korvane-cli links Qt Gui")
        changelog = first_changelog_version(
            os.path.join(root, "usr/share/doc/korvane/changelog.gz"))
        if changelog != version:
            problems.append(f"the changelog's newest entry is {changelog}, not {version}")
        release = newest_release(
            os.path.join(root, "usr/share/metainfo/ru.pelmora.korvane.metainfo.xml"))
        if release != version:
            problems.append(f"the AppStream metadata's newest release is {release}")

    for problem in problems:
        print(problem, file=sys.stderr)
    print(f"{name}: {len(members)} entries, {'ok' if not problems else 'problems'}")
    return 1 if problems else 0


def lintian(program, out):
    """Errors and warnings fail; the package's overrides hold the warnings kept on purpose."""
    debs = glob.glob(os.path.join(out, "*.deb"))
    return subprocess.run([program, "--fail-on", "error,warning", "--display-info", *debs]).returncode


def main():
    if sys.argv[1] == "build":
        return build(*sys.argv[2:5])
    if sys.argv[1] == "lintian":
        return lintian(*sys.argv[2:4])
    return check_contents(*sys.argv[2:5])


if __name__ == "__main__":
    sys.exit(main())

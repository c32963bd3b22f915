#!/usr/bin/env python3
"""Renders a manual page as man-db and lintian do and fails on any warning, on a page whose
NAME line `whatis` cannot read, and on a command or option of PROGRAM --help (and of
PROGRAM COMMAND --help for each command it lists) that the page does not describe.

Usage: check_manpage.py PAGE [PROGRAM]
"""
import os
import re
import subprocess
import sys

# The program's --help must answer without a display.
ENV = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80", MANPAGER="cat",
           PAGER="cat", QT_QPA_PLATFORM="offscreen")


def rendered(page):
    """The page as text; groff's warnings (all of them) on standard error are problems."""
    run = subprocess.run(["man", "--warnings=w", "-E", "UTF-8", "-l", page],
                         env=ENV, capture_output=True, text=True)
    problems = [f"man: {line}" for line in run.stderr.splitlines()]
    if run.returncode != 0:
        problems.append(f"man exited with {run.returncode}")
    # Drop overstriking, and read the minus and hyphen signs of the UTF-8 device as "-".
    text = re.sub(r".\x08", "", run.stdout).replace("\u2212", "-").replace("\u2010", "-")
    return text, problems


def help_text(program, *command):
    run = subprocess.run([program, *command, "--help"], env=ENV, capture_output=True, text=True,
                         timeout=60)
    problems = [] if run.returncode == 0 else [
        f"{' '.join([program, *command])} --help exited with {run.returncode}"]
    return run.stdout, problems


def main():
    page, program = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None
    name = os.path.basename(page).split(".")[0]
    text, problems = rendered(page)

    for section in ("NAME", "SYNOPSIS", "DESCRIPTION"):
        if not re.search(rf"^{section}$", text, re.M):
            problems.append(f"no {section} section")
    whatis = subprocess.run(["lexgrog", page], env=ENV, capture_output=True, text=True)
    if whatis.returncode != 0 or f'"{name} - ' not in whatis.stdout:
        problems.append(f"whatis cannot read the NAME line: {whatis.stdout.strip()}")

    if program:
        usage, problems_of_help = help_text(program)
        problems += problems_of_help
        # A program with commands lists them under "Commands:"; each has its own --help.
        commands = re.search(r"^Commands:\n((?:  .*\n)+)", usage, re.M)
        for command in re.findall(r"^  (\w[\w-]*)", commands.group(1), re.M) if commands else []:
            if not re.search(rf"{re.escape(os.path.basename(program))} {command}\b", text):
                problems.append(f"the page does not show the command {command}")
            more, problems_of_help = help_text(program, command)
            usage += more
            problems += problems_of_help
        options = set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", usage))
        if not options:
            problems.append(f"{program} --help names no option")
        for option in sorted(options):
            if not re.search(rf"(?<![\w-]){option}(?![\w-])", text):
                problems.append(f"the page does not describe {option}")

    for problem in problems:
        print(f"{page}: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

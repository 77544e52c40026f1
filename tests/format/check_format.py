#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""Every C++ file of the checkout as clang-format, with the checkout's .clang-format, leaves it.

Run with the checkout and the clang-format to ask. The files are git's tracked ones; a source
tree without git's records (an unpacked archive) has them all under src/ and tests/. Each line
clang-format would change is printed, and the status is 1.
"""

import subprocess
import sys
from pathlib import Path

SUFFIXES = (".cpp", ".hpp", ".h", ".c")


def cpp_files(checkout):
    listed = subprocess.run(["git", "-C", str(checkout), "ls-files", "-z", "--", *(
        f"*{suffix}" for suffix in SUFFIXES)], capture_output=True, check=False)
    tracked = [name for name in listed.stdout.decode().split("\0") if name]
    if listed.returncode == 0 and tracked:
        return tracked
    return sorted(str(path.relative_to(checkout)) for folder in ("src", "tests")
                  for path in (checkout / folder).rglob("*") if path.suffix in SUFFIXES)


def main():
    checkout = Path(sys.argv[1])
    clang_format = sys.argv[2]
    files = cpp_files(checkout)
    if not files:
        print(f"no C++ file found in {checkout}")
        return 1
    checked = subprocess.run([clang_format, "--dry-run", "--Werror", "--style=file", *files],
                             cwd=checkout, check=False)
    if checked.returncode != 0:
        print(f"clang-format would change the files above: run `{clang_format} -i` on them")
        return 1
    print(f"{len(files)} C++ files as clang-format leaves them")
    return 0


if __name__ == "__main__":
    sys.exit(main())

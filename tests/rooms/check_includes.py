#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The house's one rule between its rooms, checked on every include of the game's code.

ARROWS is the diagram of docs/architecture.md: each room of src/ and the rooms it may include
(besides itself). Every `#include "room/..."` of every file under the folder given (src/) must
follow one of them; any other, up, down past the diagram or sideways, is printed with its file,
line and arrow, and the status is 1. So is a folder of src/ that the diagram does not name.
"""

import re
import sys
from pathlib import Path

ARROWS = {
    "app": {"screens", "fight", "core"},
    "screens": {"dialog", "pictures", "core"},
    "fight": {"core"},
    "dialog": set(),
    "pictures": {"core"},
    "core": set(),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def disallowed_includes(source_root):
    """Yields a line for each include in source_root that no arrow allows."""
    for room_folder in sorted(path for path in source_root.iterdir() if path.is_dir()):
        room = room_folder.name
        if room not in ARROWS:
            yield f"{room_folder}: a room that the diagram does not name"
            continue
        for path in sorted(room_folder.rglob("*")):
            if not path.is_file():
                continue
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1).split("/")[0]
                if target == room or target in ARROWS[room]:
                    continue
                allowed = ", ".join(sorted(ARROWS[room])) or "no other room"
                yield (f"{path}:{number}: {room} -> {target} is no arrow of the house "
                       f"({room} may include {allowed})")


def main():
    source_root = Path(sys.argv[1])
    failures = list(disallowed_includes(source_root))
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"every include of {source_root} follows the rooms' arrows")
    return 0


if __name__ == "__main__":
    sys.exit(main())

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""A manual page read as roff reads it: the paths it names in italics."""

import gzip

from packages.desktop_entry import split_words


def italic_paths(path):
    """The absolute paths that the manual page at `path` (compressed if it ends in .gz) sets in
    italics with .I or .IR. A macro's arguments are words that double quotes group; in them \\e
    is a backslash and \\(dq a double quote. .I sets all its words in italics, .IR its first."""
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as f:
        lines = f.read().splitlines()
    paths = []
    for line in lines:
        macro, _, arguments = line.partition(" ")
        if macro not in (".I", ".IR"):
            continue
        words = [word.replace("\\(dq", '"').replace("\\e", "\\")
                 for word in split_words(arguments)]
        italic = " ".join(words) if macro == ".I" else words[0]
        if italic.startswith("/"):
            paths.append(italic)
    return paths

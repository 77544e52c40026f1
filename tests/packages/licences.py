# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The game's own licence in the licences a package carries (the Debian package's copyright file,
LICENSES.txt elsewhere): Debian's machine-readable copyright format, read as paragraphs of
fields."""

import os
import re

from harness.paths import SOURCE


def paragraphs(document):
    """Each paragraph of a copyright file as a dict of its fields; a field's continuation lines
    are joined to its first with newlines, unindented, " ." read as an empty line."""
    result = []
    for block in re.split(r"\n\s*\n", document.strip()):
        fields = {}
        name = None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + ("" if line.strip() == "." else line.strip())
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        result.append(fields)
    return result


def words(text):
    return text.split()


def check_game_licence(test, document):
    """The game's stanza covers every file not named otherwise, under the copyright line of the
    repository's LICENSE and the MIT licence, whose text follows in full as LICENSE has it."""
    with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as f:
        licence = f.read()
    holder = re.search(r"^Copyright \(c\) (.+)$", licence, re.MULTILINE).group(1)
    text = licence[licence.index("Permission"):]
    parts = paragraphs(document)
    game = [p for p in parts if p.get("Files") == "*"]
    test.assertEqual([(p.get("Copyright"), p.get("License")) for p in game], [(holder, "MIT")])
    texts = [p["License"] for p in parts if "Files" not in p and p.get("License", "")
             .startswith("MIT\n")]
    test.assertEqual(len(texts), 1, "the MIT licence's text, once")
    test.assertEqual(words(texts[0].partition("\n")[2]), words(text))

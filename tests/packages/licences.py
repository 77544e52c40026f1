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


def expression_names(expression):
    """The licences that a License field's first line names: "GPL-3+ with GCC-exception-3.1
    exception and MIT" names GPL-3 (or later), GCC-exception-3.1 and MIT."""
    names = set()
    for term in re.split(r"\s+(?:and|or)\s+", expression.strip()):
        licence, _, exception = term.partition(" with ")
        names.add(licence.strip().rstrip("+"))
        if exception:
            names.add(exception.removesuffix(" exception").strip())
    return names


def licence_names(test, document):
    """The licences that the stanzas name. Each has its text, in a licence paragraph or in the
    stanza itself, and each licence paragraph is named by a stanza; no stanza names a build
    folder's files."""
    parts = paragraphs(document)
    stanzas = [p for p in parts if "Files" in p]
    named, inline = set(), set()
    for stanza in stanzas:
        first, _, text = stanza["License"].partition("\n")
        names = expression_names(first)
        named |= names
        if text.strip():
            inline |= names
        test.assertNotRegex(stanza["Files"], r"_deps/|-src/", "a build folder's files")
    texts = [p["License"].partition("\n")[0].strip() for p in parts
             if "Files" not in p and "License" in p]
    test.assertEqual(len(texts), len(set(texts)), f"a licence's text twice: {texts}")
    test.assertEqual(named, inline | set(texts), "the licences named, and those with a text")
    return named


def check_game_licence(test, document):
    """The game's stanza covers every file not named otherwise, under the copyright line of the
    repository's LICENSE and the MIT licence, whose text follows in full as LICENSE has it; every
    licence named has its text, and every text is named (licence_names)."""
    with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as f:
        licence = f.read()
    holder = re.search(r"^Copyright \(c\) (.+)$", licence, re.MULTILINE).group(1)
    text = licence[licence.index("Permission"):]
    licence_names(test, document)
    parts = paragraphs(document)
    game = [p for p in parts if p.get("Files") == "*"]
    # Debian's copyright format names the MIT licence's text Expat.
    test.assertEqual([(p.get("Copyright"), p.get("License")) for p in game], [(holder, "Expat")])
    texts = [p["License"] for p in parts if "Files" not in p and p.get("License", "")
             .startswith("Expat\n")]
    test.assertEqual(len(texts), 1, "the MIT licence's text, once")
    test.assertEqual(words(texts[0].partition("\n")[2]), words(text))

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""A desktop entry read as a desktop reads it: its values, and the command line of its Exec=;
and command lines split into words, as the Windows uninstaller entry needs too."""


def _unescape(value):
    """A desktop entry's string value: \\s, \\n, \\t, \\r and \\\\ are escapes."""
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            out.append({"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(value[i + 1], value[i + 1]))
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def desktop_entry(path):
    """The [Desktop Entry] group of a desktop file, its string values unescaped."""
    entry, group = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                entry[key.strip()] = _unescape(value.strip())
    return entry


def split_words(text, escapes=""):
    """Words split at spaces outside double quotes; inside them a backslash takes the character
    after it as it is when that is one of `escapes`."""
    argv, word, quoted, in_word, i = [], [], False, False, 0
    while i < len(text):
        c = text[i]
        if quoted and c == "\\" and i + 1 < len(text) and text[i + 1] in escapes:
            word.append(text[i + 1])
            i += 1
        elif c == '"':
            quoted, in_word = not quoted, True
        elif c == " " and not quoted:
            if in_word:
                argv.append("".join(word))
            word, in_word = [], False
        else:
            word.append(c)
            in_word = True
        i += 1
    if in_word:
        argv.append("".join(word))
    return argv


def command_line(exec_value):
    """Exec= as the argument list a desktop starts: double quotes group and take \\", \\`, \\$
    and \\\\ as escapes, %% is a percent sign."""
    return [arg.replace("%%", "%") for arg in split_words(exec_value, '"`$\\')]

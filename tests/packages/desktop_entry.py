"""What the package tests share: reading a desktop entry as a desktop would, and one game played
from an installed or unpacked tree as a player would."""

import os

from e2e.harness import CHOOSE_P1, FIGHT, TORSOS_AT_START, cancel_dialog
from e2e.test_robust_pictures import arena_lines

VERSION = os.environ.get("PUNCHING_GAME_VERSION", "")
PACKAGES = os.environ.get("PUNCHING_GAME_PACKAGES", "")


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


def command_line(exec_value):
    """Exec= as the argument list a desktop starts: words split at spaces, double quotes group
    and take \\", \\`, \\$ and \\\\ as escapes, %% is a percent sign."""
    argv, word, quoted, in_word, i = [], [], False, False, 0
    while i < len(exec_value):
        c = exec_value[i]
        if quoted:
            if c == "\\" and i + 1 < len(exec_value) and exec_value[i + 1] in '"`$\\':
                word.append(exec_value[i + 1])
                i += 1
            elif c == '"':
                quoted = False
            else:
                word.append(c)
        elif c == '"':
            quoted, in_word = True, True
        elif c == " ":
            if in_word:
                argv.append("".join(word))
            word, in_word = [], False
        else:
            word.append(c)
            in_word = True
        i += 1
    if in_word:
        argv.append("".join(word))
    return [arg.replace("%%", "%") for arg in argv]


def unpack(test, archive_names, extract_all, top_name):
    """Checks that an archive's members are sorted and all lie in its one top folder, unpacks it
    into a folder whose path has a space and non-ASCII letters, and returns the top folder."""
    test.assertEqual(archive_names, sorted(archive_names))
    test.assertTrue(all(name.startswith(top_name + "/") for name in archive_names))
    place = os.path.join(test.workdir, "Spiele für Zoë")
    extract_all(place)
    return os.path.join(place, top_name)


def play_through(test, game):
    """The menu with its font, the file dialog found beside the game and cancelled, a fight
    entered and left with Escape: exit status 0, and the arena's lines on the console."""
    game.wait_menu_with_font()
    game.to_character_select()
    game.click(*CHOOSE_P1)
    cancel_dialog(game)
    game.click(*FIGHT)
    game.wait_pixels(TORSOS_AT_START)
    game.key("Escape")
    test.assertEqual(game.wait_exit(), 0)
    test.assertEqual(game.stdout_lines(), arena_lines())

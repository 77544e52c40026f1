"""A desktop entry read as a desktop reads it: its values, and the command line of its Exec=."""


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

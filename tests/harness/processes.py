# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The processes the game starts and their state, as Linux's /proc shows them."""

import os

from harness.waiting import poll


def stat_fields(pid):
    """The fields of /proc/PID/stat after the command name: the state first, then the parent's
    PID, ..., user and system time at [11] and [12]."""
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()


def status_figure(pid, field):
    """A figure of /proc/PID/status in bytes, e.g. VmHWM (peak resident memory) or VmSize
    (address space in use); None once the process has exited, when it has no memory left."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1]) * 1024
    except (FileNotFoundError, ProcessLookupError):
        pass
    return None


def child_of(pid):
    """The one process that `pid` has started: the game's file dialog."""
    def find():
        for entry in os.listdir("/proc"):
            try:
                if int(stat_fields(entry)[1]) == pid:
                    return int(entry)
            except (OSError, ValueError, IndexError):
                continue
        return None

    return poll(find, what="the file dialog's process")

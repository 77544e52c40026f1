# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The programs of the Debian package and of the portable archive, hardened as Debian builds its
own: hardening-check (devscripts) answers yes to each of its checks. Where it says no for what the
toolchain cannot give, or for what it calls a false alarm itself, the case says so in a line."""

import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

from packages.manifest import package, top_folder

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "arm64")

PROGRAMS = {
    "DEB": ("usr/lib/games/punching-game/punching-game",
            "usr/lib/games/punching-game/punching-game-file-dialog"),
    "TGZ": ("bin/punching-game", "bin/punching-game-file-dialog"),
}

# What the compiler calls for copies whose size it learns only at run time (those of std::string
# and std::vector): fortifying can check none of them, and hardening-check's manual calls its
# "no" for a program that calls only these a false alarm.
UNCHECKABLE_COPIES = {"memcpy", "memmove", "memset"}


def checks(program):
    """hardening-check's verdict on `program`: {check: (verdict, the functions it found
    unprotected)}, the verdict being its answer's first word (yes, no, unknown)."""
    report = subprocess.run(["hardening-check", "--verbose", program], capture_output=True,
                            text=True).stdout
    verdicts = {}
    for line in report.splitlines():
        if found := re.match(r"^ (\S[^:]*): (\w+)", line):
            check = found.group(1)
            verdicts[check] = (found.group(2), set())
        elif found := re.match(r"^\tunprotected: (\S+)", line):
            verdicts[check][1].add(found.group(1))
    if not verdicts:
        raise AssertionError(f"hardening-check gave no verdict on {program}:\n{report}")
    return verdicts


def processor(program):
    """The processor `program` is for, as file(1) names it: x86-64, aarch64."""
    description = subprocess.run(["file", "--brief", program], check=True, capture_output=True,
                                 text=True).stdout
    return next((name for name in ("x86-64", "aarch64") if name in description), description)


def start_files_have_cet():
    """Whether the C library's start files, linked into every program, are marked for
    Intel's control-flow enforcement (IBT and shadow stack): a program is marked only if every
    object linked into it is."""
    start = subprocess.run(["gcc", "-print-file-name=Scrt1.o"], capture_output=True,
                           text=True).stdout.strip()
    if not os.path.isabs(start):
        return False
    notes = subprocess.run(["readelf", "--notes", start], capture_output=True, text=True).stdout
    return "x86 feature: IBT, SHSTK" in notes


def not_required(program, check, unprotected):
    """Why a no from hardening-check is no fault of the build, or None where it is one."""
    # Each of these two is one processor's: x86's control-flow enforcement, arm64's branch target
    # identification and pointer authentication.
    if check == "Control flow integrity":
        if processor(program) != "x86-64":
            return "hardening-check looks for x86's control-flow enforcement only"
        if not start_files_have_cet():
            return ("the toolchain lacks it: this machine's C library start files are not marked "
                    "for IBT and shadow stacks")
    if check == "Branch Protection" and processor(program) != "aarch64":
        return "hardening-check looks for arm64's branch protection only"
    if check == "Fortify Source functions" and unprotected <= UNCHECKABLE_COPIES:
        return (f"it calls only {', '.join(sorted(unprotected))}, with sizes known at run time "
                "only (hardening-check's false alarm)")
    return None


class HardeningTest(unittest.TestCase):
    def setUp(self):
        # The package command's set-up installs it; elsewhere (a distribution's build of the
        # game, which makes no package) the suite says what is missing.
        if shutil.which("hardening-check") is None:
            self.skipTest("hardening-check is not installed (Debian's devscripts)")
        self.workdir = tempfile.mkdtemp(prefix="punching-game-hardening-")
        self.addCleanup(shutil.rmtree, self.workdir)

    def check_programs(self, root, programs):
        fortified = False
        for program in programs:
            path = os.path.join(root, program)
            for check, (verdict, unprotected) in checks(path).items():
                with self.subTest(program=program, check=check):
                    if verdict != "no":
                        fortified |= check == "Fortify Source functions" and verdict == "yes"
                        continue
                    reason = not_required(path, check, unprotected)
                    self.assertIsNotNone(reason, f"hardening-check: {check}: no")
                    print(f"{program}: {check}: no, as expected: {reason}", file=sys.stderr)
        # The false alarm above may excuse some programs, never every one of them.
        self.assertTrue(fortified, "no program calls a fortified libc function")

    def test_debian_packages_programs_pass_hardening_check(self):
        root = os.path.join(self.workdir, "root")
        subprocess.run(["dpkg-deb", "--extract", package("DEB"), root], check=True)
        self.check_programs(root, PROGRAMS["DEB"])

    def test_portable_archives_programs_pass_hardening_check(self):
        path = package("TGZ")
        with tarfile.open(path) as archive:
            archive.extractall(self.workdir)
        self.check_programs(os.path.join(self.workdir, top_folder(path)), PROGRAMS["TGZ"])

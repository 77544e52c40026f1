# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""What scripts/lib/setup.sh decides to install, on made-up Debian machines (fake_machine.py).

A user who is not root gets one line, `as root, run:` and a command; that command, run as root
on the same machine, must leave nothing missing, so that the next run goes on in silence. Root
gets the same result by the set-up's own hand.
"""

import json
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]
SETUP = CHECKOUT / "scripts" / "lib" / "setup.sh"
FAKE = Path(__file__).resolve().parent / "fake_machine.py"
FAKED = ["dpkg", "dpkg-query", "apt-cache", "apt-get", "id", "mount", "update-binfmts"]
# What setup.sh and a root shell running its command may use of the real machine.
REAL = ["bash", "awk", "grep", "sort", "head", "dirname"]
AS_ROOT = "as root, run: "
MIRROR = "http://archive.invalid/debian"

OS_RELEASE = {
    "bookworm": 'PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"\nID=debian\nVERSION_ID="12"\n'
    "VERSION_CODENAME=bookworm\n",
    "trixie": 'PRETTY_NAME="Debian GNU/Linux 13 (trixie)"\nID=debian\nVERSION_ID="13"\n'
    "VERSION_CODENAME=trixie\n",
    "forky": 'PRETTY_NAME="Debian GNU/Linux forky/sid"\nID=debian\nVERSION_CODENAME=forky\n',
    "noble": 'PRETTY_NAME="Ubuntu 24.04 LTS"\nID=ubuntu\nID_LIKE=debian\nVERSION_ID="24.04"\n'
    "VERSION_CODENAME=noble\n",
}
KEYRING = "/usr/share/keyrings/debian-archive-keyring.gpg"
DEB822 = (
    "Types: deb\nURIs: {mirror}\nSuites: {codename} {codename}-updates\nComponents: main\n"
    "Signed-By: {keyring}\n\n"
    "Types: deb\nURIs: {mirror}-security\nSuites: {codename}-security\nComponents: main\n"
    "Signed-By: {keyring}\n"
)
ONE_LINE = "deb {mirror}-security {codename}-security main\ndeb {mirror} {codename} main contrib\n"
# What each release's archive offers for CMake, and its backports.
CMAKE = {"bookworm": "3.25.1-1", "trixie": "3.31.6-2", "forky": "4.1.1-2", "noble": "3.28.3-1"}
BACKPORTS = {"bookworm": {"cmake": "3.31.6-2~bpo12+1", "cmake-data": "3.31.6-2~bpo12+1"}}


def group(name):
    return subprocess.run(
        ["bash", "-c", f'source "$0"; printf "%s\\n" "${{PACKAGES_{name}[@]}}"', SETUP],
        check=True, capture_output=True, text=True).stdout.split()


PLAY = group("play")
TEST = group("test")
QEMU = group("qemu")
ARM64 = group("arm64")


class Machine:
    """A Debian-like machine in a folder: its release, apt sources, packages and kernel."""

    def __init__(self, folder, codename, sources, state):
        self.folder = Path(folder)
        self.bin = self.folder / "bin"
        self.bin.mkdir()
        has_cmake = "cmake" in state.get("installed", {}) or "cmake_on_path" in state
        for name in FAKED + (["cmake"] if has_cmake else []):
            (self.bin / name).symlink_to(FAKE)
        for name in REAL:
            (self.bin / name).symlink_to(shutil.which(name))
        (self.folder / "os-release").write_text(OS_RELEASE[codename])
        self.apt = self.folder / "apt"
        (self.apt / "sources.list.d").mkdir(parents=True)
        if sources == "deb822":
            (self.apt / "sources.list.d" / "debian.sources").write_text(
                DEB822.format(mirror=MIRROR, codename=codename, keyring=KEYRING))
        else:
            (self.apt / "sources.list").write_text(ONE_LINE.format(mirror=MIRROR, codename=codename))
        self.binfmt = self.folder / "binfmt_misc"
        self.binfmt.mkdir()
        (self.binfmt / "register").touch()
        if state.pop("registered", False):
            (self.binfmt / "qemu-aarch64").write_text("enabled\n")
        state = {"uid": 1000, "installed": {}, "lists_read": False, "foreign": [],
                 "binfmt_support": True, **state}
        state["archive"] = {"cmake": CMAKE[codename], **state.get("archive", {})}
        state["backports"] = BACKPORTS.get(codename, {})
        self.state_file = self.folder / "state.json"
        self.state_file.write_text(json.dumps(state))
        self.env = {"PATH": str(self.bin), "FAKE_MACHINE": str(self.folder),
                    "SETUP_OS_RELEASE": str(self.folder / "os-release"),
                    "SETUP_APT_SOURCES": str(self.apt), "SETUP_BINFMT_MISC": str(self.binfmt),
                    "LC_ALL": "C"}

    def as_user(self, uid):
        state = self.state()
        state["uid"] = uid
        self.state_file.write_text(json.dumps(state))

    def state(self):
        return json.loads(self.state_file.read_text())

    def ensure_tools(self, *groups):
        """Runs `ensure_tools GROUPS` as the commands do, Wine only where the release can have
        it; returns the status and the lines on stderr."""
        script = (
            'set -euo pipefail; source "$0"; groups=()\n'
            'for group; do [ "$group" = wine ] && wine_unavailable >/dev/null || groups+=("$group"); done\n'
            'ensure_tools "${groups[@]}"')
        run = subprocess.run(["bash", "-c", script, SETUP, *groups], env=self.env,
                             capture_output=True, text=True, timeout=60)
        return run.returncode, run.stderr.splitlines()

    def distribution_unavailable(self):
        """Runs `distribution_unavailable` as the test command does: its status and its output."""
        run = subprocess.run(["bash", "-c", 'source "$0"; distribution_unavailable', SETUP],
                             env=self.env, capture_output=True, text=True, timeout=60)
        return run.returncode, run.stdout.splitlines()

    def root_shell(self, command):
        """Runs what a user pastes into a root shell."""
        self.as_user(0)
        run = subprocess.run(["bash", "-c", command], env=self.env, capture_output=True,
                             text=True, timeout=60)
        if run.returncode != 0:
            raise AssertionError(f"the pasted command failed ({run.returncode}):\n{run.stderr}")

    def backports_sources(self):
        return {path.name: path.read_text() for path in
                (self.apt / "sources.list.d").glob("punching-game-backports.*")}


def installed(*packages, cmake=None):
    versions = {package: "1.0" for package in packages if package != "cmake"}
    if cmake:
        versions["cmake"] = cmake
    return versions


def chain(*steps):
    return " && ".join(steps)


def install(*packages):
    return "apt-get install --no-install-recommends " + " ".join(packages)


def without_cmake(packages):
    return [package for package in packages if package != "cmake"]


BOOKWORM_BACKPORTS = (
    "printf '%s\\n' 'Types: deb' 'URIs: " + MIRROR + "' 'Suites: bookworm-backports'"
    " 'Components: main' 'Signed-By: " + KEYRING + "'"
    " >{apt}/sources.list.d/punching-game-backports.sources")
BOOKWORM_BACKPORTS_LIST = (
    "printf '%s\\n' 'deb " + MIRROR + " bookworm-backports main contrib'"
    " >{apt}/sources.list.d/punching-game-backports.list")
FROM_BACKPORTS = "apt-get install --no-install-recommends -t bookworm-backports cmake"
MAYBE_WINE = ("if apt-cache policy wine64 | grep -q 'Candidate: [^(]';"
              " then apt-get install --no-install-recommends wine64 wine; fi")
NO_WINE = {"wine64": None, "wine": None}
REGISTRATION = (
    "{{ [ -e {binfmt}/register ] || mount -t binfmt_misc binfmt_misc {binfmt}; }}"
    " && if [ -e {binfmt}/qemu-aarch64 ]; then echo 1 >{binfmt}/qemu-aarch64;"
    " elif update-binfmts --display qemu-aarch64 >/dev/null 2>&1;"
    " then update-binfmts --enable qemu-aarch64;"
    " else grep -v '^#' /usr/lib/binfmt.d/qemu-aarch64.conf >{binfmt}/register; fi")

# Release, apt sources' format, groups, the machine's state, and the command a user who is not
# root is told to run ({apt} and {binfmt} stand for the machine's folders), or None where
# nothing is missing.
CASES = [
    ("bookworm, fresh: CMake and its source from backports", "bookworm", "deb822", ["play"], {},
     chain(BOOKWORM_BACKPORTS, "apt-get update", install(*without_cmake(PLAY)), FROM_BACKPORTS)),
    ("bookworm, one-line sources", "bookworm", "list", ["play"],
     {"installed": installed(*PLAY, cmake="3.25.1-1"), "lists_read": True},
     chain(BOOKWORM_BACKPORTS_LIST, "apt-get update", FROM_BACKPORTS)),
    ("bookworm, some installed, lists read", "bookworm", "deb822", ["play"],
     {"installed": installed(*PLAY[:4]), "lists_read": True},
     chain(BOOKWORM_BACKPORTS, "apt-get update", install(*without_cmake(PLAY[4:])),
           FROM_BACKPORTS)),
    ("bookworm, the release's CMake installed and too old", "bookworm", "deb822", ["play"],
     {"installed": installed(*PLAY, cmake="3.25.1-1")},
     chain(BOOKWORM_BACKPORTS, "apt-get update", FROM_BACKPORTS)),
    ("bookworm, CMake from backports", "bookworm", "deb822", ["play", "test"],
     {"installed": installed(*PLAY, *TEST, cmake="3.31.6-2~bpo12+1")}, None),
    ("trixie, fresh: CMake from the release", "trixie", "deb822", ["play"], {},
     chain("apt-get update", install(*without_cmake(PLAY), "cmake"))),
    ("trixie, only CMake missing", "trixie", "deb822", ["play"],
     {"installed": installed(*without_cmake(PLAY)), "lists_read": True},
     chain("apt-get update", install("cmake"))),
    ("trixie, an older CMake installed", "trixie", "deb822", ["play"],
     {"installed": installed(*PLAY, cmake="3.25.1-1"), "lists_read": True},
     chain("apt-get update", install("cmake"))),
    ("trixie, everything installed", "trixie", "deb822", ["play", "test"],
     {"installed": installed(*PLAY, *TEST, cmake="3.31.6-2")}, None),
    ("forky, fresh, two groups", "forky", "deb822", ["play", "test"], {},
     chain("apt-get update", install(*without_cmake(PLAY), *TEST, "cmake"))),
    ("trixie, fresh: Wine if the release has it", "trixie", "deb822", ["play", "wine"], {},
     chain("apt-get update", install(*without_cmake(PLAY), "cmake"), MAYBE_WINE)),
    ("forky, fresh, and the release has no Wine", "forky", "deb822", ["play", "wine"],
     {"archive": NO_WINE},
     chain("apt-get update", install(*without_cmake(PLAY), "cmake"), MAYBE_WINE)),
    ("forky, lists read, no Wine", "forky", "deb822", ["play", "wine"],
     {"archive": NO_WINE, "lists_read": True},
     chain("apt-get update", install(*without_cmake(PLAY), "cmake"))),
    ("trixie, Wine missing, lists read", "trixie", "deb822", ["play", "wine"],
     {"installed": installed(*PLAY, cmake="3.31.6-2"), "lists_read": True},
     chain("apt-get update", install("wine64", "wine"))),
    ("ubuntu, a CMake of its own on PATH", "noble", "list", ["play"],
     {"installed": installed(*without_cmake(PLAY)), "cmake_on_path": "3.30.0"}, None),
    ("trixie, arm64 from nothing", "trixie", "deb822", ["play", "arm64"],
     {"installed": installed(*PLAY, cmake="3.31.6-2"), "lists_read": True},
     chain("apt-get update", install(*QEMU), REGISTRATION, "dpkg --add-architecture arm64",
           "apt-get update", install(*ARM64))),
    ("forky, qemu-user-static provided by qemu-user", "forky", "deb822", ["arm64"],
     {"installed": installed("qemu-user", *QEMU[1:], *ARM64, cmake="4.1.1-2"),
      "provides": {"qemu-user": ["qemu-user-static (= 1:11.1.2+ds-3)", "qemu-user-binfmt-hwe"]},
      "foreign": ["arm64"], "registered": True}, None),
    ("trixie, arm64 after a reboot", "trixie", "deb822", ["arm64"],
     {"installed": installed(*QEMU, *ARM64, cmake="3.31.6-2"), "foreign": ["arm64"]},
     REGISTRATION),
]


class SetupTest(unittest.TestCase):
    def machine(self, codename, sources, state):
        folder = tempfile.mkdtemp(prefix="setup-")
        self.addCleanup(shutil.rmtree, folder)
        return Machine(folder, codename, sources, state)

    def assert_nothing_missing(self, machine, groups):
        machine.as_user(1000)
        self.assertEqual(machine.ensure_tools(*groups), (0, []))

    def test_a_user_pastes_one_command_and_then_has_everything(self):
        for name, codename, sources, groups, state, expected in CASES:
            with self.subTest(name):
                machine = self.machine(codename, sources, state)
                status, lines = machine.ensure_tools(*groups)
                if expected is None:
                    self.assertEqual((status, lines), (0, []))
                    continue
                self.assertNotEqual(status, 0)
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(AS_ROOT, lines[0])
                command = lines[0].split(AS_ROOT, 1)[1]
                self.assertEqual(
                    command, expected.format(apt=machine.apt, binfmt=machine.binfmt))
                machine.root_shell(command)
                self.assert_nothing_missing(machine, groups)

    def test_a_release_without_a_recent_cmake_anywhere_is_named(self):
        for uid in 1000, 0:
            with self.subTest(uid=uid):
                machine = self.machine("noble", "list", {
                    "uid": uid, "installed": installed(*without_cmake(PLAY)), "lists_read": True})
                status, lines = machine.ensure_tools("play")
                self.assertNotEqual(status, 0)
                self.assertEqual(lines[-1], "Punching Game needs CMake >= 3.29, newer than this"
                                 " release's 3.28.3-1; install one of CMake's own releases, then"
                                 " run this again.")
                self.assertEqual(machine.backports_sources(), {})

    def test_root_installs_what_the_user_would_be_told_to(self):
        for name, codename, sources, groups, state, expected in CASES:
            if expected is None:
                continue
            with self.subTest(name):
                told = self.machine(codename, sources, state)
                command = told.ensure_tools(*groups)[1][0].split(AS_ROOT, 1)[1]
                told.root_shell(command)
                machine = self.machine(codename, sources, {**state, "uid": 0})
                status, lines = machine.ensure_tools(*groups)
                self.assertEqual(status, 0, lines)
                self.assertNotIn(AS_ROOT, "\n".join(lines))
                self.assertEqual(machine.state()["installed"], told.state()["installed"])
                self.assertEqual(machine.backports_sources(), told.backports_sources())
                self.assert_nothing_missing(machine, groups)

    def test_the_distribution_preset_needs_the_releases_own_sfml_3_1(self):
        # Release, the archive's libsfml-dev, who asks, and the line that says why not, or None
        # where the release has it.
        cases = [
            ("bookworm", "2.5.1+dfsg-2+b2", 0,
             "Debian GNU/Linux 12 (bookworm) has no SFML 3.1 (libsfml-dev 2.5.1+dfsg-2+b2)"),
            ("trixie", "2.6.2+dfsg-2", 1000,
             "Debian GNU/Linux 13 (trixie) has no SFML 3.1 (libsfml-dev 2.6.2+dfsg-2)"),
            ("forky", "3.1.0+dfsg-4", 0, None),
            ("forky", "1:3.2.0-1", 1000, None),
            ("forky", None, 0, "Debian GNU/Linux forky/sid has no SFML 3.1 (libsfml-dev (none))"),
        ]
        for codename, version, uid, line in cases:
            with self.subTest(codename=codename, version=version):
                machine = self.machine(codename, "deb822", {
                    "uid": uid, "lists_read": uid != 0, "archive": {"libsfml-dev": version}})
                status, lines = machine.distribution_unavailable()
                self.assertEqual((status, lines), (1, []) if line is None else (0, [line]))
                self.assertTrue(machine.state()["lists_read"])


if __name__ == "__main__":
    unittest.main()

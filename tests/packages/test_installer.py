"""The Windows installer under Wine, run silently as a command line or a deployment tool runs
it: per user (its default) and per machine, each in a fresh prefix. The game is started as its
Start-menu shortcut says, from the shortcut's target in the shortcut's working folder, played to
a fight and out; then it is uninstalled silently as its entry in Settings > Apps says, and after
a restart nothing of it is left in the prefix. What Windows reads from the installer file itself
is test_installer_resources.py's, which needs no Wine."""

import glob
import os
import struct
import subprocess
import sys
import time

from harness import wine
from harness.game import GameTestCase
from harness.waiting import poll
from packages.desktop_entry import split_words
from packages.licences import check_game_licence
from packages.manifest import VERSION, package
from packages.playing import play_through
from windows.test_resources import check_resources

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("windows",)
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\punching-game"
INSTALLED = ["LICENSES.txt", "README.txt", "Uninstall.exe", "assets/arena.png", "assets/arial.ttf",
             "punching-game.exe"]
# Wine writes desktop entries for Start-menu shortcuts into the real home folder without it.
NO_MENU_ENTRIES = {"WINEDLLOVERRIDES": "winemenubuilder.exe=d"}
SERVER_TIMEOUT = 120


def shortcut(path):
    """A .lnk file's target (its LinkInfo's local path) and working folder."""
    with open(path, "rb") as f:
        data = f.read()
    header_size, = struct.unpack_from("<I", data, 0)
    flags, = struct.unpack_from("<I", data, 0x14)
    at = header_size
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x2:  # HasLinkInfo
        size, _, _, _, base, _, suffix = struct.unpack_from("<7I", data, at)
        # In the ANSI code page; the names here are ASCII.
        target = (data[at + base:data.index(b"\0", at + base)]
                  + data[at + suffix:data.index(b"\0", at + suffix)]).decode("cp1252")
        at += size
    strings = {}
    # Name, relative path, working folder, arguments, icon: each there if its flag is set.
    for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "working"), (0x20, "arguments"),
                      (0x40, "icon")):
        if flags & bit:
            count, = struct.unpack_from("<H", data, at)
            strings[name] = data[at + 2:at + 2 + 2 * count].decode("utf-16-le").rstrip("\0")
            at += 2 + 2 * count
    return target, strings.get("working")


def registry_key(prefix, hive, key):
    """The string and dword values of a key in one of the prefix's registry files, or None."""
    header = "[" + key.replace("\\", "\\\\") + "]"
    values = None
    with open(os.path.join(prefix, hive), encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if values is None:
                if line.startswith(header + " ") or line == header:
                    values = {}
            elif not line:
                break
            elif line.startswith('"'):
                name, value = line[1:].split('"=', 1)
                if value.startswith("dword:"):
                    values[name] = int(value[6:], 16)
                elif value.startswith('"'):
                    values[name] = value[1:-1].replace('\\"', '"').replace("\\\\", "\\")
    return values


def tree(prefix):
    """Every file and folder under drive C:, relative to it."""
    drive = os.path.join(prefix, "drive_c")
    found = set()
    for folder, folders, files in os.walk(drive):
        for name in folders + files:
            found.add(os.path.relpath(os.path.join(folder, name), drive))
    return found


def report(what, seconds):
    print(f"{what}: {seconds:.1f} s", file=sys.stderr)


def setUpModule():
    global SETUP
    SETUP = package("NSIS")


class InstallerTest(GameTestCase):

    def setUp(self):
        super().setUp()
        self.prefix = self.launcher.prefix
        self.env = dict(os.environ, DISPLAY=self.xvfb.name, **self.launcher.env, **NO_MENU_ENTRIES)
        users = [name for name in os.listdir(os.path.join(self.prefix, "drive_c", "users"))
                 if name != "Public"]
        self.assertEqual(len(users), 1, users)
        self.user = users[0]
        # The user's %TEMP% as the prefix's environment names it: Wine 8 keeps it in the
        # profile, Wine 10 in AppData\Local.
        environment = registry_key(self.prefix, "user.reg", "Environment")
        self.assertIsNotNone(environment, "no user environment in user.reg")
        self.temp = os.path.relpath(self.unix_path(environment["TEMP"]),
                                    os.path.join(self.prefix, "drive_c")) + "/"

    def unix_path(self, path):
        """Where a C: path of the prefix is on this machine."""
        self.assertEqual(path[:3].upper(), "C:\\", path)
        return os.path.join(self.prefix, "drive_c", *path[3:].split("\\"))

    def wine(self, *argv, done=None):
        """Runs a Windows program, then waits until it and all it started have ended and the
        prefix's wineserver with them, so that the registry files are written. Returns the
        seconds until the program ended, or until done() held."""
        started = time.monotonic()
        subprocess.run([wine.WINE, *argv], env=self.env, check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=SERVER_TIMEOUT)
        if done:
            poll(done, SERVER_TIMEOUT, interval=0.05, what=f"{argv[0]} to finish")
        seconds = time.monotonic() - started
        subprocess.run([wine.WINESERVER, "-w"], env=self.env, check=True,
                       timeout=SERVER_TIMEOUT)
        return seconds

    def install_play_uninstall(self, name, mode, folder, start_menu, hive):
        """Installs in `mode` (CurrentUser, its default, or AllUsers), plays and uninstalls."""
        options = [] if mode == "CurrentUser" else [f"/{mode}"]
        before = tree(self.prefix)
        report(f"install {name}", self.wine(SETUP, "/S", *options))

        installed = self.unix_path(folder)
        self.assertEqual(sorted(os.path.relpath(path, installed) for path in
                                glob.glob(os.path.join(installed, "**"), recursive=True)
                                if os.path.isfile(path)), INSTALLED)
        check_resources(self, os.path.join(installed, "punching-game.exe"))
        with open(os.path.join(installed, "LICENSES.txt"), encoding="utf-8") as f:
            check_game_licence(self, f.read())

        target, working = shortcut(self.unix_path(start_menu + r"\Punching Game.lnk"))
        self.assertEqual(target, folder + r"\punching-game.exe")
        self.assertEqual(working, folder)

        entry = registry_key(self.prefix, hive, UNINSTALL_KEY)
        self.assertIsNotNone(entry, f"no uninstall entry in {hive}")
        self.assertEqual(entry["DisplayName"], "Punching Game")
        self.assertEqual(entry["DisplayVersion"], VERSION)
        self.assertTrue(entry["Publisher"])
        self.assertEqual(entry["DisplayIcon"], target + ",0")
        self.assertEqual(entry["InstallLocation"], folder)
        # Settings > Apps starts the uninstaller in the install's mode: for AllUsers it asks
        # Windows for an administrator's rights when it has none, which Wine always grants.
        uninstaller = f'"{folder}\\Uninstall.exe" /{mode}'
        self.assertEqual(entry["UninstallString"], uninstaller)
        self.assertEqual(entry["QuietUninstallString"], uninstaller + " /S")

        game = self.start_game(argv=[target], cwd=self.unix_path(working), env=NO_MENU_ENTRIES)
        game.wait_menu_with_font()
        report(f"start {name}, to the menu with its labels", time.monotonic() - game.started)
        play_through(self, game)
        game.stop()

        # The uninstaller goes on in a copy of itself; it is done when the folder has gone.
        report(f"uninstall {name}", self.wine(*split_words(entry["QuietUninstallString"]),
                                              done=lambda: not os.path.exists(installed)))
        for registry in ("user.reg", "system.reg"):
            self.assertIsNone(registry_key(self.prefix, registry, UNINSTALL_KEY))
        # The uninstaller runs from a copy of itself in %TEMP%, which Windows deletes at the
        # next restart; Wine leaves that copy's empty folder behind.
        self.wine("wineboot", "--restart")
        left = tree(self.prefix) - before
        ours = [path for path in left if path.startswith(self.temp + "~nsu")]
        self.assertEqual(len(ours), 1, left)
        # The per-user programs folder is Windows' own, made by the first install into it.
        expected = {f"users/{self.user}/AppData/Local/Programs"} if hive == "user.reg" else set()
        self.assertEqual(left - set(ours), expected)
        for path in left:
            self.assertTrue(os.path.isdir(os.path.join(self.prefix, "drive_c", path)), path)

    def test_per_user_by_default(self):
        self.install_play_uninstall(
            "per user", "CurrentUser",
            rf"C:\users\{self.user}\AppData\Local\Programs\Punching Game",
            rf"C:\users\{self.user}\AppData\Roaming\Microsoft\Windows\Start Menu\Programs",
            "user.reg")

    def test_per_machine(self):
        self.install_play_uninstall(
            "per machine", "AllUsers", r"C:\Program Files\Punching Game",
            r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs", "system.reg")

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The Windows installer under Wine, each case in a fresh prefix. Run silently as a command line
or a deployment tool runs it: per user (its default) and per machine, into its own folder or
the one /D= names. The game is started as its Start-menu shortcut says, from the shortcut's
target in the shortcut's working folder, played to a fight and out; then it is uninstalled
silently as its entry in Settings > Apps says, and after a restart nothing of it is left in the
prefix. An install over an earlier one in the other mode or another folder leaves one install.
Run through its pages with the keyboard, as a player does: it installs where /D= says and its
finish page's "Run" box starts the game in its folder. What Windows reads from the installer file
itself is test_installer_resources.py's, which needs no Wine."""

import glob
import os
import struct
import subprocess
import sys
import tempfile
import time

from harness import wine
from harness.display import window_exists
from harness.frames import read_frame
from harness.game import Game, GameTestCase
from harness.layout import POINTER_REST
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
# The folder of the installs that name one, as a command line names it: /D= comes last and
# unquoted, spaces and all.
NAMED_FOLDER = r"C:\Games\Punching Game"
NAMED_FOLDER_OPTION = "/D=" + NAMED_FOLDER
# What an install into it leaves behind: the folder above, which the install made and which may
# hold the player's other games.
NAMED_FOLDER_ABOVE = {"Games"}
INSTALLER_TITLE = "Punching Game Setup"
# What tells the installer's pages apart, in its window at 96 DPI: the welcome and finish pages'
# picture on the left, the folder page's edit box (right of the folder, which shows selected).
SIDE_PICTURE = ((40, 200), (0, 0, 128))
FOLDER_BOX = ((405, 220), (255, 255, 255))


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


class StartedGame(Game):
    """A game that another program started, the installer's finish page: found by its window on
    the case's display, over when its window has gone."""

    def __init__(self, test):
        self.xvfb = test.xvfb
        self.launcher = test.launcher
        self.window = None

    def running(self):
        return True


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

    def places(self, mode):
        """An install's folder by default in `mode` (CurrentUser or AllUsers), its Start-menu
        folder and the registry file of its uninstall entry."""
        if mode == "AllUsers":
            return (r"C:\Program Files\Punching Game",
                    r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs", "system.reg")
        return (rf"C:\users\{self.user}\AppData\Local\Programs\Punching Game",
                rf"C:\users\{self.user}\AppData\Roaming\Microsoft\Windows\Start Menu\Programs",
                "user.reg")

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
        self.wait_server()
        return seconds

    def wait_server(self):
        subprocess.run([wine.WINESERVER, "-w"], env=self.env, check=True,
                       timeout=SERVER_TIMEOUT)

    def check_installed(self, mode, folder):
        """Checks the one install there is: in `mode`, in `folder`, with its shortcut and its
        entry in Settings > Apps, and no other mode's. Returns the shortcut's target and working
        folder and the entry."""
        _, start_menu, hive = self.places(mode)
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

        other = "CurrentUser" if mode == "AllUsers" else "AllUsers"
        _, other_start_menu, other_hive = self.places(other)
        self.assertIsNone(registry_key(self.prefix, other_hive, UNINSTALL_KEY),
                          f"a second uninstall entry, in {other_hive}")
        self.assertFalse(os.path.exists(self.unix_path(other_start_menu + r"\Punching Game.lnk")),
                         "a second Start-menu shortcut")
        return target, working, entry

    def uninstall(self, name, entry):
        """Uninstalls silently as the entry says; no entry is left."""
        # The uninstaller goes on in a copy of itself; it is done when the folder has gone.
        installed = self.unix_path(entry["InstallLocation"])
        report(f"uninstall {name}", self.wine(*split_words(entry["QuietUninstallString"]),
                                              done=lambda: not os.path.exists(installed)))
        for registry in ("user.reg", "system.reg"):
            self.assertIsNone(registry_key(self.prefix, registry, UNINSTALL_KEY))

    def install_play_uninstall(self, name, mode, options, folder, made):
        """Installs silently with the command line's `options`, into `folder` in `mode`, plays
        and uninstalls. `made` are the folders above the game's that the install made and that
        stay."""
        before = tree(self.prefix)
        report(f"install {name}", self.wine(SETUP, "/S", *options))
        target, working, entry = self.check_installed(mode, folder)

        game = self.start_game(argv=[target], cwd=self.unix_path(working), env=NO_MENU_ENTRIES)
        game.wait_menu_with_font()
        report(f"start {name}, to the menu with its labels", time.monotonic() - game.started)
        play_through(self, game)
        game.stop()

        self.uninstall(name, entry)
        # The uninstaller runs from a copy of itself in %TEMP%, which Windows deletes at the
        # next restart; Wine leaves that copy's empty folder behind.
        self.wine("wineboot", "--restart")
        left = tree(self.prefix) - before
        ours = [path for path in left if path.startswith(self.temp + "~nsu")]
        self.assertEqual(len(ours), 1, left)
        self.assertEqual(left - set(ours), made)
        for path in left:
            self.assertTrue(os.path.isdir(os.path.join(self.prefix, "drive_c", path)), path)

    def test_per_user_by_default(self):
        # The per-user programs folder is Windows' own, made by the first install into it.
        self.install_play_uninstall("per user", "CurrentUser", [], self.places("CurrentUser")[0],
                                    {f"users/{self.user}/AppData/Local/Programs"})

    def test_per_machine(self):
        self.install_play_uninstall("per machine", "AllUsers", ["/AllUsers"],
                                    self.places("AllUsers")[0], set())

    # The folder that /D= names, whichever the mode; Wine joins the words with a space, as a
    # command line has them.
    def test_per_user_into_named_folder(self):
        self.install_play_uninstall("per user into /D=", "CurrentUser",
                                    NAMED_FOLDER_OPTION.split(" "), NAMED_FOLDER,
                                    NAMED_FOLDER_ABOVE)

    def test_per_machine_into_named_folder(self):
        self.install_play_uninstall("per machine into /D=", "AllUsers",
                                    ["/AllUsers", *NAMED_FOLDER_OPTION.split(" ")], NAMED_FOLDER,
                                    NAMED_FOLDER_ABOVE)

    def install_over(self, first, second, options=(), folder=None):
        """Installs silently in mode `first`, then in `second` with `options`, into `folder`
        (the mode's own by default): the earlier install is gone, one is left, with one entry
        and one shortcut."""
        earlier = self.places(first)[0]
        folder = folder or self.places(second)[0]
        self.wine(SETUP, "/S", f"/{first}")
        report(f"install {second} over {first}", self.wine(SETUP, "/S", f"/{second}", *options))
        _, _, entry = self.check_installed(second, folder)
        self.assertFalse(os.path.exists(self.unix_path(earlier)), "the earlier install is left")
        self.uninstall(f"{second} over {first}", entry)

    def test_per_machine_over_per_user(self):
        self.install_over("CurrentUser", "AllUsers")

    def test_per_user_over_per_machine(self):
        self.install_over("AllUsers", "CurrentUser")

    def test_same_mode_into_another_folder(self):
        self.install_over("CurrentUser", "CurrentUser", NAMED_FOLDER_OPTION.split(" "),
                          NAMED_FOLDER)

    def run_pages(self, options):
        """Runs the installer with `options` and goes through its pages with the Return key,
        each the default button, as a player who takes what it offers: on the finish page the
        "Run" box is ticked. Returns the running installer."""
        # A folder without the game's assets, so that a game started in the installer's folder
        # would miss them.
        elsewhere = tempfile.mkdtemp(dir=self.workdir)
        installer = subprocess.Popen([wine.WINE, SETUP, *options], cwd=elsewhere, env=self.env,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.addCleanup(installer.wait)
        self.addCleanup(installer.kill)
        root = self.xvfb.x.screen().root

        def find():
            for window in root.query_tree().children:
                try:
                    if (window.get_wm_name() or "").startswith(INSTALLER_TITLE):
                        return window
                except Exception:
                    continue
            return None

        window = poll(find, SERVER_TIMEOUT, what="the installer's window")
        geometry = window.get_geometry()
        origin = window.translate_coords(root, 0, 0)
        box = (-origin.x, -origin.y, geometry.width, geometry.height)
        # With no window manager the keyboard goes to the window under the pointer.
        self.xdotool("mousemove", "--sync", box[0] + box[2] // 2, box[1] + box[3] // 2)

        def page(point, colour):
            seen = read_frame(root, *box)(*point)
            return seen == colour

        poll(lambda: page(*SIDE_PICTURE), SERVER_TIMEOUT, what="the welcome page")
        self.xdotool("key", "Return")
        # Wine runs the installer with an administrator's rights: it asks for whom to install.
        poll(lambda: not page(*SIDE_PICTURE) and not page(*FOLDER_BOX), what="the mode page")
        self.xdotool("key", "Return")
        poll(lambda: not page(*SIDE_PICTURE) and page(*FOLDER_BOX), what="the folder page")
        self.xdotool("key", "Return")

        # Next stays greyed until the files are in. A press that comes just as the finish page
        # shows is its Finish, as the last press would be.
        def finish_page():
            if not window_exists(self.xvfb, window.id) or page(*SIDE_PICTURE):
                return True
            self.xdotool("key", "Return")
            return False

        poll(finish_page, SERVER_TIMEOUT, interval=0.5, what="the finish page")
        if window_exists(self.xvfb, window.id):
            self.xdotool("key", "Return")
        return installer

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True, env=self.env,
                       stdout=subprocess.DEVNULL)

    def install_through_pages(self, mode, options):
        """Installs in `mode` through the pages, into the folder /D= names, which the folder
        page offers; the finish page starts the game in it, which is played and left with key
        3."""
        installer = self.run_pages([*options, *NAMED_FOLDER_OPTION.split(" ")])
        game = StartedGame(self)
        game.wait_window(SERVER_TIMEOUT)
        game.move(*POINTER_REST)
        # Its labels' font is in its folder's assets.
        game.wait_menu_with_font()
        game.key("3")
        poll(lambda: not window_exists(self.xvfb, game.window.id), what="the game to end")
        self.assertEqual(installer.wait(SERVER_TIMEOUT), 0)
        self.wait_server()
        _, _, entry = self.check_installed(mode, NAMED_FOLDER)
        self.uninstall(f"{mode} through the pages", entry)

    def test_pages_per_user(self):
        self.install_through_pages("CurrentUser", [])

    def test_pages_per_machine(self):
        self.install_through_pages("AllUsers", ["/AllUsers"])

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The Debian package: its layout, dependencies and Installed-Size, lintian's verdict, and the game
installed from it started as a player types its command in a terminal, from the home folder."""

import gzip
import io
import os
import re
import subprocess
import tarfile

from PIL import Image

from harness.game import GameTestCase
from harness.paths import SOURCE
from packages.desktop_entry import command_line, desktop_entry
from packages.licences import check_game_licence
from packages.manual_page import italic_paths
from packages.manifest import ICON_SIZES, VERSION, package
from packages.playing import home_folder, play_through

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "arm64")

# The Debian architecture of the build under test, which the package's binaries are for.
ARCHITECTURE = os.environ.get("PUNCHING_GAME_DEBIAN_ARCHITECTURE", "amd64")


# The PATH of a user's login shell on Debian (/etc/profile), where the games are.
USER_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"


def setUpModule():
    global DEB
    DEB = package("DEB")


def built_with_64_bit_time():
    """Whether this machine, where the package was built, is a release that moved its libraries
    to a 64-bit time_t and renamed those whose interface changed with it ("t64"): Debian 13 and
    later, testing (which has no version number) and Ubuntu 24.04 and later."""
    with open("/etc/os-release", encoding="utf-8") as f:
        release = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    name, version = (release.get(key, "").strip('"') for key in ("ID", "VERSION_ID"))
    number = tuple(int(part) for part in version.split(".") if part.isdigit())
    if name == "ubuntu":
        return number >= (24, 4)
    return not number or number >= (13,)


def installing(usr):
    """The command prefix that runs a command with the folder `usr` laid over /usr, in a mount
    namespace of its own (and, for a user other than root, a user namespace where they are
    root), the same process throughout: the harness stops it by its pid."""
    as_root = [] if os.geteuid() == 0 else ["--map-root-user"]
    return ["unshare", "--mount", *as_root, "sh", "-c",
            'mount -t overlay overlay -o "lowerdir=$0:/usr" /usr && exec "$@"', usr]


def dpkg_deb(*args):
    return subprocess.run(["dpkg-deb", *args], check=True, capture_output=True,
                          text=True).stdout


def packaged_file(path):
    """The bytes of a file that the package installs."""
    tree = subprocess.run(["dpkg-deb", "--fsys-tarfile", DEB], check=True,
                          capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(tree)) as tar:
        return tar.extractfile("." + path).read()


class DebTest(GameTestCase):
    def test_layout_and_dependencies(self):
        files = {line.split()[-1].lstrip(".") for line in dpkg_deb("--contents", DEB).splitlines()
                 if not line.startswith("d")}
        self.assertEqual(files, {
            "/usr/games/punching-game",
            "/usr/lib/games/punching-game/punching-game",
            "/usr/lib/games/punching-game/punching-game-file-dialog",
            "/usr/share/applications/punching-game.desktop",
            "/usr/share/doc/punching-game/changelog.gz",
            "/usr/share/doc/punching-game/copyright",
            "/usr/share/games/punching-game/assets/arena.png",
            "/usr/share/games/punching-game/assets/arial.ttf",
            *(f"/usr/share/icons/hicolor/{size}x{size}/apps/punching-game.png"
              for size in ICON_SIZES),
            "/usr/share/man/man6/punching-game.6.gz",
        })
        for size in ICON_SIZES:
            path = f"/usr/share/icons/hicolor/{size}x{size}/apps/punching-game.png"
            with self.subTest(icon=path), Image.open(io.BytesIO(packaged_file(path))) as icon:
                self.assertEqual((icon.format, icon.size), ("PNG", (size, size)))
        self.assertEqual(dpkg_deb("--field", DEB, "Package", "Version", "Architecture"),
                         f"Package: punching-game\nVersion: {VERSION}\n"
                         f"Architecture: {ARCHITECTURE}\n")
        depends = {re.split(r"[ (]", item.strip())[0]
                   for item in dpkg_deb("--field", DEB, "Depends").split(",")}
        # The libraries the binaries link, as dpkg-shlibdeps finds them under the names of the
        # release they were built on, and OpenGL, which SFML opens at run time.
        gtk = "libgtk-3-0t64" if built_with_64_bit_time() else "libgtk-3-0"
        self.assertLessEqual({"libc6", "libstdc++6", "libfreetype6", "libharfbuzz0b",
                              "libjpeg62-turbo", "libspng0", "libx11-6", "libxrandr2",
                              "libxcursor1", "libxi6", "libudev1", gtk, "libgl1"}, depends)

    def test_installed_size_is_counted_from_the_files(self):
        # As dpkg-gencontrol counts a package's tree: a file or symbolic link its size in KiB
        # rounded up, anything else (a folder, the tree's own included) 1 KiB. The space the
        # files took where they were staged plays no part.
        def kib(member):
            if member.issym():
                return -(-len(member.linkname) // 1024)
            return -(-member.size // 1024) if member.isreg() else 1

        tree = subprocess.run(["dpkg-deb", "--fsys-tarfile", DEB], check=True,
                              capture_output=True).stdout
        with tarfile.open(fileobj=io.BytesIO(tree)) as tar:
            members = [m for m in tar.getmembers() if m.name not in (".", "./")]
        self.assertEqual(dpkg_deb("--field", DEB, "Installed-Size"),
                         f"{1 + sum(map(kib, members))}\n")

    def test_copyright_file_carries_the_games_licence(self):
        check_game_licence(self, packaged_file("/usr/share/doc/punching-game/copyright").decode())

    def test_changelog_is_the_releases_entry_of_changelog_md(self):
        changelog = gzip.decompress(packaged_file("/usr/share/doc/punching-game/changelog.gz"))

        def field(name):
            return subprocess.run(["dpkg-parsechangelog", "-l", "-", "-S", name], input=changelog,
                                  check=True, capture_output=True).stdout.decode()

        self.assertEqual(field("Version"), f"{VERSION}\n")
        with open(os.path.join(SOURCE, "CHANGELOG.md"), encoding="utf-8") as f:
            sections = re.split(r"^## .*$", f.read(), flags=re.MULTILINE)
        # Changes opens with the entry's heading line; then the same items, word for word.
        heading, items = field("Changes").strip().split("\n", 1)
        self.assertEqual(heading, f"punching-game ({VERSION}) unstable; urgency=medium")
        self.assertEqual([w for w in items.split() if w not in ("*", ".")],
                         [w for w in sections[1].split() if w != "-"])

    def test_lintian_finds_no_error(self):
        result = subprocess.run(["lintian", "--fail-on", "error", DEB], capture_output=True,
                                text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_installed_game_typed_in_the_home_folder_plays(self):
        root = os.path.join(self.workdir, "root")
        dpkg_deb("--extract", DEB, root)
        entry = desktop_entry(os.path.join(root, "usr/share/applications/punching-game.desktop"))
        self.assertEqual(entry["Path"], "/usr/share/games/punching-game")
        self.assertEqual(command_line(entry["Exec"]), ["/usr/games/punching-game"])
        self.assertEqual(italic_paths(root + "/usr/share/man/man6/punching-game.6.gz"),
                         [entry["Path"], entry["Path"] + "/assets/",
                          "/usr/lib/games/punching-game/punching-game-file-dialog"])
        # Installed without touching the machine: in a mount namespace of the game's own, the
        # package's /usr laid over the system's, so that its absolute paths hold.
        installed = installing(os.path.join(root, "usr"))
        probe = subprocess.run([*installed, "test", "-x", "/usr/games/punching-game"],
                               capture_output=True, text=True)
        if probe.returncode != 0:
            self.skipTest(f"no mount namespace with an overlay here: {probe.stderr.strip()}")
        home = home_folder(self)
        game = self.start_game(argv=[*installed, "punching-game"], cwd=home,
                               env={"HOME": home, "PATH": USER_PATH})
        play_through(self, game)

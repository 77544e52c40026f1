# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The portable Linux archive, unpacked into a folder whose path has a space and non-ASCII
letters: started through its launcher from another working directory, directly and through a
symbolic link; the libraries its programs load from the system, all of them on every desktop;
and the launcher's word for a player whose system lacks one."""

import os
import re
import subprocess
import tarfile
import textwrap

from harness.game import GameTestCase
from packages.licences import check_game_licence
from packages.manifest import package, top_folder
from packages.playing import home_folder, play_through, unpack

# The builds this suite plays, as tests/CMakeLists.txt reads it.
PLATFORMS = ("linux", "arm64")

PROGRAMS = ("bin/punching-game", "bin/punching-game-file-dialog")

# What the programs may load from the system: what every desktop distribution has. Anything
# else (libjpeg.so.62, named libjpeg.so.8 elsewhere; libspng; zlib) is built into them.
DESKTOP_LIBRARIES = {
    # glibc (with its loader, which aarch64 programs name) and GCC's runtime
    "libc.so.6", "libm.so.6", "libpthread.so.0", "libdl.so.2", "librt.so.1",
    "ld-linux-x86-64.so.2", "ld-linux-aarch64.so.1", "libstdc++.so.6", "libgcc_s.so.1",
    # X11 and its extensions, OpenGL, udev
    "libX11.so.6", "libXrandr.so.2", "libXcursor.so.1", "libXi.so.6", "libXext.so.6",
    "libXrender.so.1", "libGL.so.1", "libOpenGL.so.0", "libGLX.so.0", "libEGL.so.1",
    "libudev.so.1",
    # the fonts' libraries
    "libfreetype.so.6", "libharfbuzz.so.0",
    # GTK 3, and the libraries that come with it
    "libgtk-3.so.0", "libgdk-3.so.0", "libgdk_pixbuf-2.0.so.0", "libglib-2.0.so.0",
    "libgobject-2.0.so.0", "libgio-2.0.so.0", "libpango-1.0.so.0", "libpangocairo-1.0.so.0",
    "libcairo.so.2", "libcairo-gobject.so.2", "libatk-1.0.so.0",
}

# Run in a mount namespace of its own: the folder `dir` shows the same files but those named
# libgtk-3.so* and libgdk-3.so*, as on a system without GTK 3, then the command runs. The
# folders of that view are made in the empty folder `view`.
WITHOUT_GTK = textwrap.dedent("""\
    set -e
    dir=$0 view=$1
    shift
    mkdir "$view/all" "$view/shown"
    mount --bind "$dir" "$view/all"
    ln -s "$view/all"/* "$view/shown/"
    rm -f "$view/shown"/libgtk-3.so* "$view/shown"/libgdk-3.so*
    mount --bind "$view/shown" "$dir"
    exec "$@"
    """)


def readelf(option, program):
    """What `readelf OPTION` tells of `program`."""
    return subprocess.run(["readelf", "--wide", option, program], check=True,
                          capture_output=True, text=True).stdout


def unpacked(test):
    """The archive unpacked into `test`'s scratch directory, its top folder checked."""
    path = package("TGZ")
    with tarfile.open(path) as archive:
        top = unpack(test, archive.getnames(), archive.extractall, top_folder(path))
    test.assertEqual(sorted(os.listdir(top)),
                     ["LICENSES.txt", "README.txt", "assets", "bin", "punching-game"])
    return top


class TarballTest(GameTestCase):
    def test_its_launcher_starts_it_from_any_folder_and_through_a_symbolic_link(self):
        top = unpacked(self)
        with open(os.path.join(top, "LICENSES.txt"), encoding="utf-8") as f:
            check_game_licence(self, f.read())
        home = home_folder(self)
        link = os.path.join(home, ".local", "bin", "punching-game")
        os.makedirs(os.path.dirname(link))
        # A relative link, as `ln -s` makes one from a player's own folder.
        os.symlink(os.path.relpath(os.path.join(top, "punching-game"), os.path.dirname(link)),
                   link)
        for command in (os.path.join(top, "punching-game"), link):
            with self.subTest(command=command):
                play_through(self, self.start_game(argv=[command], cwd=home,
                                                   env={"HOME": home}))

    def test_its_programs_load_only_libraries_that_every_desktop_has(self):
        top = unpacked(self)
        for program in PROGRAMS:
            with self.subTest(program=program):
                needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]",
                                        readelf("--dynamic", os.path.join(top, program))))
                self.assertTrue(needed)
                self.assertEqual(needed - DESKTOP_LIBRARIES, set())

    def test_its_launcher_names_a_missing_library_in_one_line(self):
        top = unpacked(self)
        # Where the loader finds GTK on this system, for the programs' processor.
        environment = dict(os.environ, **self.launcher.env)
        listing = subprocess.run([os.path.join(top, PROGRAMS[1])], capture_output=True, text=True,
                                 env=dict(environment, LD_TRACE_LOADED_OBJECTS="1"))
        found = re.search(r"^\s*libgtk-3\.so\.0 => (/\S+)", listing.stdout, re.MULTILINE)
        self.assertIsNotNone(found, listing.stdout + listing.stderr)
        folder = os.path.dirname(os.path.realpath(found.group(1)))
        as_root = [] if os.geteuid() == 0 else ["--map-root-user"]
        home, view = home_folder(self), os.path.join(self.workdir, "view")
        os.mkdir(view)
        result = subprocess.run(
            ["unshare", "--mount", *as_root, "sh", "-c", WITHOUT_GTK, folder, view,
             os.path.join(top, "punching-game")],
            cwd=home, env=environment, capture_output=True, text=True, stdin=subprocess.DEVNULL,
            timeout=120)
        if "unshare:" in result.stderr or "mount:" in result.stderr:
            self.skipTest(f"no mount namespace here: {result.stderr.strip()}")
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.stderr, "Punching Game needs libgtk-3.so.0 (GTK 3); install it "
                                        "with your distribution's package manager.\n")

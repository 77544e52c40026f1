#!/usr/bin/python3 -IS

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""The package tools of a made-up Debian machine, for the set-up's tests.

Linked under the names dpkg, dpkg-query, apt-cache, apt-get, cmake, id, mount and update-binfmts;
what the machine holds is the JSON file $FAKE_MACHINE/state.json, which apt-get and dpkg change
as the real ones would. Every call is appended to $FAKE_MACHINE/calls, one line each.

state.json: uid; installed {package or package:arch: version}; archive {package: version} (the
release's own archive, what its lists hold once read; any package not named has version 1.0,
one named with null is not there);
backports {package: version}; lists_read (false on a fresh machine); foreign [architectures];
binfmt_support (qemu registers through update-binfmts); provides {package: [names]}; cmake_on_path (a version: a CMake that
no package installed).
"""

import glob
import json
import os
import sys

MACHINE = os.environ["FAKE_MACHINE"]
STATE = os.path.join(MACHINE, "state.json")
BIN = os.path.join(MACHINE, "bin")
BINFMT = os.environ["SETUP_BINFMT_MISC"]
SOURCES = os.path.join(os.environ["SETUP_APT_SOURCES"], "sources.list.d")


def load():
    with open(STATE) as file:
        return json.load(file)


def save(state):
    with open(STATE, "w") as file:
        json.dump(state, file)
    # A cmake command is there once the package is.
    cmake = os.path.join(BIN, "cmake")
    if "cmake" in state["installed"] and not os.path.lexists(cmake):
        os.symlink(os.path.abspath(__file__), cmake)


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(100)


def backports_suites():
    suites = set()
    for path in glob.glob(os.path.join(SOURCES, "punching-game-backports.*")):
        with open(path) as file:
            suites.update(word for word in file.read().split() if word.endswith("-backports"))
    return suites


def apt_get(state, args):
    if args[0] == "update":
        state["lists_read"] = True
        state["backports_read"] = sorted(backports_suites())
        return
    if args[0] != "install":
        fail(f"apt-get: unexpected {args}")
    suite = args[args.index("-t") + 1] if "-t" in args else None
    if suite is not None and suite not in state.get("backports_read", []):
        fail(f"E: The value '{suite}' is invalid for APT::Default-Release")
    packages = [a for a in args[1:] if not a.startswith("-") and a != suite]
    for package in packages:
        name, _, arch = package.partition(":")
        if not state["lists_read"]:
            fail(f"E: Unable to locate package {package}")
        if arch and arch not in state["foreign"]:
            fail(f"E: Unable to locate package {package}")
        version = (state["backports"] if suite else {}).get(name, state["archive"].get(name, "1.0"))
        if version is None:
            fail(f"E: Package '{package}' has no installation candidate")
        state["installed"][package] = version


def dpkg_query(state, args):
    if args[-1].startswith("-f="):
        for package, names in state.get("provides", {}).items():
            if package in state["installed"]:
                print(f"installed amd64 {', '.join(names)}")
        return
    name = args[-1]
    lines = [
        f"installed {key.partition(':')[2] or 'amd64'}"
        for key in state["installed"]
        if key.partition(":")[0] == name
    ]
    if not lines:
        fail(f"dpkg-query: no packages found matching {name}")
    print("\n".join(lines))


def apt_cache(state, args):
    if args == ["policy"]:
        print("Package files:\n 100 /var/lib/dpkg/status\n     release a=now")
        if state["lists_read"]:
            print(" 500 http://archive.invalid/debian release/main amd64 Packages")
        return
    name = args[-1]
    candidate = state["archive"].get(name, "1.0") if state["lists_read"] else None
    candidate = candidate or state["installed"].get(name)
    if candidate is None and not state["lists_read"]:
        fail(f"N: Unable to locate package {name}")
    installed = state["installed"].get(name, "(none)")
    print(f"{name}:\n  Installed: {installed}\n  Candidate: {candidate or '(none)'}")


def dpkg(state, args):
    if args == ["--print-architecture"]:
        print("amd64")
    elif args == ["--print-foreign-architectures"]:
        print("\n".join(state["foreign"]))
    elif args[0] == "--add-architecture":
        state["foreign"].append(args[1])
    else:
        fail(f"dpkg: unexpected {args}")


def update_binfmts(state, args):
    registered = state["binfmt_support"] and "qemu-user-static" in state["installed"]
    if args[0] == "--display":
        sys.exit(0 if registered else 2)
    if args[0] == "--enable" and registered:
        with open(os.path.join(BINFMT, "qemu-aarch64"), "w") as file:
            file.write("enabled\n")
        return
    fail(f"update-binfmts: cannot {args}")


def main():
    command, args = os.path.basename(sys.argv[0]), sys.argv[1:]
    with open(os.path.join(MACHINE, "calls"), "a") as file:
        file.write(" ".join([command, *args]) + "\n")
    state = load()
    if command == "cmake":
        version = state.get("cmake_on_path") or state["installed"]["cmake"]
        version = version.split("-")[0].split("~")[0]
        print(f"cmake version {version}\n\nCMake suite maintained and supported by Kitware.")
    elif command == "id":
        print(state["uid"])
    elif command == "mount":
        fail("mount: binfmt_misc is already mounted in this test")
    else:
        {"apt-get": apt_get, "dpkg-query": dpkg_query, "apt-cache": apt_cache, "dpkg": dpkg,
         "update-binfmts": update_binfmts}[command](state, args)
    save(state)


main()

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""What makes a Windows executable hardened as Windows expects, read back from the file: the flags
of its PE header that let the loader place it anywhere in the 64-bit address space (ASLR,
high-entropy) and keep its data from running (DEP), and the stack protector's handler."""

import os
import re
import subprocess

OBJDUMP = os.environ.get("PUNCHING_GAME_MINGW_OBJDUMP", "x86_64-w64-mingw32-objdump")

ASLR_AND_DEP = {"HIGH_ENTROPY_VA", "DYNAMIC_BASE", "NX_COMPAT"}

# What GCC's libssp prints when the stack protector catches an overwrite: linked into the
# executable with its handler, which only protected code calls; stripping leaves it there.
STACK_SMASHING = b"*** stack smashing detected ***"


def dll_characteristics(exe):
    """The flags of the PE header's DllCharacteristics, as objdump names them."""
    headers = subprocess.run([OBJDUMP, "-p", exe], check=True, capture_output=True,
                             text=True).stdout
    found = re.search(r"^DllCharacteristics\s+[0-9a-fA-F]+\n((?:\t+[A-Z_]+\n)*)", headers,
                      re.MULTILINE)
    if not found:
        raise AssertionError(f"{exe} has no DllCharacteristics in its PE header")
    return set(found.group(1).split())


def check_aslr_and_dep(test, exe):
    test.assertLessEqual(ASLR_AND_DEP, dll_characteristics(exe))


def check_stack_protector(test, exe):
    with open(exe, "rb") as f:
        test.assertTrue(STACK_SMASHING in f.read(), f"{exe} has no stack protector")

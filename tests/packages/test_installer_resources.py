# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""What Windows reads from the installer itself before it runs, which needs no Wine: the execution
level its manifest asks for and the version details that Properties > Details shows.
test_installer.py plays the installer under Wine."""

import os
import unittest
import xml.etree.ElementTree as ElementTree

from packages.manifest import package
from windows import resources
from windows.test_resources import ASM_V3, check_version


def setUpModule():
    global SETUP
    SETUP = package("NSIS")


class SetupResourcesTest(unittest.TestCase):
    def test_it_asks_for_no_administrator(self):
        # Windows would prompt for one at every start otherwise; Wine never prompts.
        root = ElementTree.fromstring(resources.manifest(SETUP))
        levels = [element.get("level")
                  for element in root.iter(ASM_V3 + "requestedExecutionLevel")]
        self.assertEqual(levels, ["asInvoker"])

    def test_version_is_the_projects(self):
        check_version(self, SETUP, os.path.basename(SETUP))

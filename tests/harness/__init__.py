# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

"""What the end-to-end suites, the package tests and the benchmarks share: the game started in a
private X server as a player starts it, its window read and driven, and what its screens hold."""

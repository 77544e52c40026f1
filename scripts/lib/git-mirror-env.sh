#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Sourced with the folder of local git mirrors laid out like their GitHub addresses
# (OWNER/NAME.git): sends git's fetches of https://github.com/ there, through git's own
# environment settings, so the build fetches its pinned sources offline and unchanged.
# Being sourced, it leaves the shell's options as they were.

use_git_mirrors() {
  local mirror repo rel i=0
  mirror=$(cd "$1" && pwd) || return 1
  for repo in "$mirror"/*/*.git; do
    [ -d "$repo" ] || continue
    rel=${repo#"$mirror"/}
    export "GIT_CONFIG_KEY_$i=url.file://$repo.insteadOf" "GIT_CONFIG_VALUE_$i=https://github.com/$rel"
    i=$((i + 1))
  done
  export "GIT_CONFIG_KEY_$i=protocol.file.allow" "GIT_CONFIG_VALUE_$i=always"
  export GIT_CONFIG_COUNT=$((i + 1))
}

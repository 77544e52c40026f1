#!/usr/bin/env bash
# Sourced with the folder of local git mirrors laid out like their GitHub addresses
# (OWNER/NAME.git): sends git's fetches of https://github.com/ there, through git's own
# environment settings, so the build fetches its pinned sources offline and unchanged.
# git only accepts a repository with a refs/ folder; a copied mirror can lack the empty one, so
# such mirrors are read through a shadow in the build folder: their small files copied, their
# objects linked.
set -euo pipefail

use_git_mirrors() {
  local mirror shadow repo rel entry source i=0
  mirror=$(cd "$1" && pwd)
  shadow="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/git-mirrors"
  for repo in "$mirror"/*/*.git; do
    [ -d "$repo" ] || continue
    rel=${repo#"$mirror"/}
    source=$repo
    if [ ! -d "$repo/refs" ]; then
      source="$shadow/$rel"
      if [ ! -d "$source/refs" ]; then
        mkdir -p "$source/refs"
        for entry in "$repo"/*; do
          if [ -d "$entry" ]; then ln -sfn "$entry" "$source/"; else cp "$entry" "$source/"; fi
        done
      fi
    fi
    export "GIT_CONFIG_KEY_$i=url.file://$source.insteadOf" "GIT_CONFIG_VALUE_$i=https://github.com/$rel"
    i=$((i + 1))
  done
  export "GIT_CONFIG_KEY_$i=protocol.file.allow" "GIT_CONFIG_VALUE_$i=always"
  export GIT_CONFIG_COUNT=$((i + 1))
}

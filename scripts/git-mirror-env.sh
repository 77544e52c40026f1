#!/usr/bin/env bash
# Sourced with the folder of local git mirrors laid out like their GitHub addresses
# (OWNER/NAME.git): sends git's fetches of https://github.com/ there, through git's own
# environment settings, so the build fetches its pinned sources offline and unchanged.
# git only accepts a repository with a refs/ folder; a copied mirror can lack the empty one, so
# such mirrors are read through a shadow in the build folder: their small files copied, their
# objects linked.
set -euo pipefail

use_git_mirrors() {
  local mirror shadow repo rel entry
  mirror=$(cd "$1" && pwd)
  shadow="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/git-mirrors"
  for repo in "$mirror"/*/*.git; do
    [ -d "$repo" ] || continue
    [ -d "$repo/refs" ] && continue
    rel=${repo#"$mirror"/}
    [ -d "$shadow/$rel/refs" ] && continue
    mkdir -p "$shadow/$rel/refs"
    for entry in "$repo"/*; do
      if [ -d "$entry" ]; then ln -sfn "$entry" "$shadow/$rel/"; else cp "$entry" "$shadow/$rel/"; fi
    done
  done
  local i=0 base
  for base in "$mirror" "$shadow"; do
    [ -d "$base" ] || continue
    for repo in "$base"/*/*.git; do
      [ -d "$repo/refs" ] || continue
      rel=${repo#"$base"/}
      export "GIT_CONFIG_KEY_$i=url.file://$repo.insteadOf" "GIT_CONFIG_VALUE_$i=https://github.com/$rel"
      i=$((i + 1))
    done
  done
  export "GIT_CONFIG_KEY_$i=protocol.file.allow" "GIT_CONFIG_VALUE_$i=always"
  export GIT_CONFIG_COUNT=$((i + 1))
}

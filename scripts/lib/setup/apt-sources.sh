# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Where apt gets what is missing: the release's own archive as the machine's sources name it,
# and its backports for a CMake newer than the release's.
# Sourced by scripts/lib/setup.sh; being sourced, it sets no shell options.

# The distribution's own archive as the machine's apt sources name it: the first entry that is
# not the security archive, in whichever of the two sources formats the machine uses.
apt_main_source() {
  local file
  for file in "$APT_SOURCES"/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v RS= '/(^|\n)Suites:[^\n]*[a-z]/ && !/security/ { print; exit }' "$file" |
      grep -q . && { printf 'deb822 %s\n' "$file"; return 0; }
  done
  for file in "$APT_SOURCES"/sources.list "$APT_SOURCES"/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    grep -Eq '^[[:space:]]*deb[[:space:]]' "$file" && grep -Ev 'security' "$file" |
      grep -Eq '^[[:space:]]*deb[[:space:]]' && { printf 'list %s\n' "$file"; return 0; }
  done
  return 1
}

# The release's backports suite from the same archive, in the same format: the file that holds
# it, then its lines. A CMake new enough for the game's libraries comes from there on releases
# that ship an older one.
backports_source() {
  local codename=$1 format file
  read -r format file < <(apt_main_source) || { say "No Debian archive found in the apt sources."; return 1; }
  if [ "$format" = deb822 ]; then
    printf '%s\n' "$APT_SOURCES/sources.list.d/punching-game-backports.sources"
    awk -v RS= -v suite="$codename-backports" '
      !/security/ && !done {
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^Suites:/) lines[i] = "Suites: " suite
          if (lines[i] !~ /^#/) printf "%s\n", lines[i]
        }
        done = 1
      }' "$file"
  else
    printf '%s\n' "$APT_SOURCES/sources.list.d/punching-game-backports.list"
    grep -Ev 'security' "$file" | grep -E '^[[:space:]]*deb[[:space:]]' | head -n 1 |
      awk -v suite="$codename-backports" '{
        for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/ && $i ~ /:\/\//) { $(i + 1) = suite; break }
        print }'
  fi
}

add_backports_source() {
  local lines file
  lines=$(backports_source "$1") || return 1
  file=${lines%%$'\n'*}
  printf '%s\n' "${lines#*$'\n'}" >"$file"
}

# The same source written by a command for a root shell, each line single-quoted.
backports_source_command() {
  local lines file line command="printf '%s\n'"
  lines=$(backports_source "$1") || return 1
  file=${lines%%$'\n'*}
  while IFS= read -r line; do
    command+=" '${line//\'/\'\\\'\'}'"
  done <<<"${lines#*$'\n'}"
  printf '%s >%s\n' "$command" "$file"
}

# Whether the CMake that the release's own archive offers is new enough.
release_cmake_is_recent() { # CODENAME
  local version
  version=$(candidate_version cmake)
  if [ -z "$version" ] || [ "$version" = "(none)" ]; then
    [[ " ${OLD_CMAKE_RELEASES[*]} " != *" $1 "* ]]
    return
  fi
  version_at_least "$version" "$MIN_CMAKE"
}

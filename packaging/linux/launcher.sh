#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Punching Game developers
#
# SPDX-License-Identifier: MIT

# Starts Punching Game from the folder this file is in, wherever that was unpacked, from any
# working directory and through a symbolic link to this file: the game reads assets/ relative to
# its working directory, and finds its file dialog beside itself.
cd -- "$(dirname -- "$(readlink -f -- "$0")")" || exit 1

# The programs carry their picture decoders; the rest they load from the system. Checked before
# the game starts, so that a player learns what to install in words rather than from the
# loader's message, and learns it of the file dialog's libraries too, which are loaded only once
# a picture is chosen. In its trace mode the loader lists a program's libraries instead of
# running it, "NAME => not found" for each it cannot find.
missing=$(for program in bin/punching-game bin/punching-game-file-dialog; do
  LD_TRACE_LOADED_OBJECTS=1 "./$program" </dev/null 2>/dev/null
done | awk '$2 == "=>" && $3 == "not" && $4 == "found" { print $1 }')
if [ -n "$missing" ]; then
  # Each missing library named once, with the project it comes from; of the libraries of one
  # project (GTK's libgtk and libgdk, say), the first.
  printf '%s\n' "$missing" | awk '
    function project(name) {
      if (name ~ /^lib(gtk|gdk)-3\./) return "GTK 3"
      if (name ~ /^libgdk_pixbuf-/) return "GDK-Pixbuf"
      if (name ~ /^lib(glib|gobject|gio|gmodule)-2\.0\./) return "GLib"
      if (name ~ /^libpango/) return "Pango"
      if (name ~ /^libcairo/) return "Cairo"
      if (name ~ /^libatk/) return "ATK"
      if (name ~ /^libX11\./) return "X11"
      if (name ~ /^libXrandr\./) return "X11 RandR extension"
      if (name ~ /^libXcursor\./) return "X11 cursor library"
      if (name ~ /^libXi\./) return "X11 input extension"
      if (name ~ /^libX/) return "X11"
      if (name ~ /^lib(GL|GLX|OpenGL|EGL)\./) return "OpenGL"
      if (name ~ /^libudev\./) return "udev"
      if (name ~ /^libfreetype\./) return "FreeType"
      if (name ~ /^libharfbuzz\./) return "HarfBuzz"
      if (name ~ /^libstdc\+\+\./) return "the GNU C++ library"
      if (name ~ /^libgcc_s\./) return "GCC runtime library"
      return ""
    }
    {
      label = project($1)
      if ((label == "" ? $1 : label) in named) next
      named[label == "" ? $1 : label] = 1
      needs[++count] = label == "" ? $1 : $1 " (" label ")"
    }
    END {
      text = needs[1]
      for (i = 2; i <= count; i++) text = text (i == count ? " and " : ", ") needs[i]
      print "Punching Game needs " text "; install " (count > 1 ? "them" : "it") \
        " with your distribution'\''s package manager."
    }' >&2
  exit 1
fi
exec ./bin/punching-game "$@"

#!/bin/sh
# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Runs a Windows program under Wine, in the session of a build's own prefix:
#   wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# The tests' fixture starts that session (wine-session.sh); the listing of the
# tests comes before any fixture, so this starts it too where it is missing.
set -eu
prefix="$1"
shift
session="$(dirname "$0")/wine-session.sh"
# What the session says is the fixture's to show, not the program's output.
"$session" start "$prefix" >/dev/null
export WINEPREFIX="$prefix"
# Wine's error messages, and only those, reach the test's output: not its
# notes on what it does not implement (nor, so written, the hint of Debian's
# wine wrapper that the 32-bit Wine is missing, which the tests do not need).
export WINEDEBUG=-all,err+all
# Without address randomisation where the machine allows it, as the session
# runs (wine-session.sh says why).
if "$session" can-fix-layout; then
    exec setarch "$(uname -m)" -R wine "$@"
fi
exec wine "$@"

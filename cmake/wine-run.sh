#!/bin/sh
# Runs a Windows program under Wine, in the session of a build's own prefix:
#   wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# The tests' fixture starts that session (wine-session.sh); the listing of the
# tests comes before any fixture, so this starts it too where it is missing.
set -eu
prefix="$1"
shift
"$(dirname "$0")/wine-session.sh" start "$prefix"
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
exec wine "$@"

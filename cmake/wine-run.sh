#!/bin/sh
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
#
# A Wine session's helper processes outlive the program that started them and
# keep its standard output and error open, so whoever waits for those (CTest)
# would wait for the helpers too. The session is therefore started first, with
# its helpers on /dev/null, and kept running (wineserver -p) for every later
# program of the build.
set -eu
export WINEPREFIX="$1"
export WINEDEBUG=-all
shift
if ! wineserver -k0 2>/dev/null; then
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot --init </dev/null >/dev/null 2>&1
fi
exec wine "$@"

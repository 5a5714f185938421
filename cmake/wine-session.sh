#!/bin/sh
# Starts or stops the Wine session of a build's prefix:
#   wine-session.sh start|stop PREFIX
#
# A Wine session's helper processes (wineserver, services.exe and the rest)
# outlive the program that started them and keep its standard output and
# error open, so whoever waited for those (CTest) would wait for the helpers
# too. The session is therefore started on its own, with its helpers on
# /dev/null, and kept running (wineserver -p) until it is stopped. Starts are
# taken one at a time under a lock: two boots of one prefix at once each
# start helpers, and a program run meanwhile may start them on its own pipes.
set -eu
action="$1"
export WINEPREFIX="$2"
export WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
case "$action" in
start)
    exec 9>"$WINEPREFIX/.session-lock"
    flock 9
    if ! wineserver -k0 2>/dev/null; then
        # Without the lock, which the helpers would otherwise hold for good.
        wineserver -p </dev/null >/dev/null 2>&1 9>&-
        wineboot --init </dev/null >/dev/null 2>&1 9>&-
    fi
    ;;
stop)
    # No session running is as good as a stopped one.
    wineserver -k 2>/dev/null || true
    ;;
*)
    echo "usage: wine-session.sh start|stop PREFIX" >&2
    exit 2
    ;;
esac

#!/bin/sh
# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Starts or stops the Wine session of a build's prefix:
#   wine-session.sh start|stop PREFIX
#   wine-session.sh can-fix-layout   (true if address randomisation can be
#                                     turned off here)
#
# A Wine session's helper processes (wineserver, services.exe and the rest)
# outlive the program that started them and keep its standard output and
# error open, so whoever waited for those (CTest) would wait for the helpers
# too. The session is therefore started on its own, with its helpers on
# /dev/null, and kept running (wineserver -p) until it is stopped. Starts are
# taken one at a time under a lock: two boots of one prefix at once each
# start helpers, and a program run meanwhile may start them on its own pipes.
#
# With the address space randomised, a program that Wine starts now and then
# dies before it runs ("failed to map the shared user data"): its memory is
# already taken where Wine must put that page. The session and every program
# run in it (wine-run.sh) therefore run with randomisation off, which the
# children inherit; it changes nothing the tests look at. Some sandboxes
# refuse that; the tests' helper then starts such a program once more.
set -eu
action="$1"
if [ "$action" = can-fix-layout ]; then
    exec setarch "$(uname -m)" -R true 2>/dev/null
fi
export WINEPREFIX="$2"
export WINEDEBUG=-all,err+all  # as in wine-run.sh
mkdir -p "$WINEPREFIX"
case "$action" in
start)
    fixed=""
    if "$0" can-fix-layout; then
        fixed="setarch $(uname -m) -R"
    else
        echo "wine-session.sh: this machine keeps address randomisation on; a program whose start fails in Wine's own way is started once more"
    fi
    exec 9>"$WINEPREFIX/.session-lock"
    flock 9
    if ! wineserver -k0 2>/dev/null; then
        # Without the lock, which the helpers would otherwise hold for good.
        $fixed wineserver -p </dev/null >/dev/null 2>&1 9>&-
        $fixed wineboot --init </dev/null >/dev/null 2>&1 9>&-
    fi
    ;;
stop)
    # No session running is as good as a stopped one.
    wineserver -k 2>/dev/null || true
    ;;
*)
    echo "usage: wine-session.sh start|stop PREFIX | can-fix-layout" >&2
    exit 2
    ;;
esac

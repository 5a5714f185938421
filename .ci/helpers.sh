# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Shell functions that the .ci scripts share: sourced, never run.

# Ends the background job PID, an `unshare --pid --fork --kill-child`, and
# all it started: killing unshare's child, the first process of the new pid
# namespace, kills every other process there and in the namespaces they
# made, and that first process is gone only once they all are, their mounts
# with their mount namespaces. unshare is killed with it, before it can
# start one, or report one killed.
end_pid_namespace() {
    local unshare="$1" first="" state
    read -r first _ 2>/dev/null <"/proc/$unshare/task/$unshare/children" || true
    # shellcheck disable=SC2086 # unshare's one child, if it has forked it
    kill -KILL "$unshare" $first 2>/dev/null || true
    wait "$unshare" 2>/dev/null || true
    # Dead once a zombie, which the machine's init reaps when it will.
    while [[ -n "$first" ]] && read -r _ _ state _ 2>/dev/null <"/proc/$first/stat" && [[ "$state" != Z ]]; do
        sleep 0.05
    done
}

# Makes SIGINT, SIGTERM and SIGHUP each say so as NAME, run the function
# CLEANUP, and then end the script by that same signal, as its caller (a
# shell, make) expects of a program that a signal stopped.
end_on_signals() {
    local name="$1" cleanup="$2" signal
    for signal in INT TERM HUP; do
        # shellcheck disable=SC2064 # the names are fixed now
        trap "echo '$name: stopped by SIG$signal' >&2; $cleanup; trap - $signal EXIT; kill -$signal \$\$" "$signal"
    done
}

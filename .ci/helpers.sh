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

# Prints the Debian mirror that this machine's apt sources name for Debian
# itself (not its security archive), or nothing.
debian_mirror() {
    local -a mirrors
    # shellcheck disable=SC2016 # apt's own placeholders
    mapfile -t mirrors < <(apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' 'Target-Of: deb' |
        grep -v -- '-security/$')
    echo "${mirrors[0]:-}"
}

# Starts a process that holds a new user namespace whose ids 0 to COUNT-1
# are this namespace's FIRST and up, and sets holder to its pid. Root may
# write the maps of a child's namespace itself, so no newuidmap (nor an
# /etc/subuid entry) is needed. The holder has this namespace's root's ids
# there, unmapped: it only waits until nsenter has entered the namespace
# (let_go_once_entered), and is killed before anything else runs there.
hold_user_namespace() {
    local first="$1" count="$2"
    # It dies with this script (a parent-death signal), and holds none of
    # its descriptors: a lock, or the pipe that a caller reads to its end.
    setpriv --pdeathsig KILL -- unshare --user sleep infinity </dev/null >/dev/null 2>&1 {lock}>&- &
    holder=$!
    until [[ "$(readlink "/proc/$holder/ns/user")" != "$(readlink /proc/self/ns/user)" ]]; do
        sleep 0.01
    done
    echo "0 $first $count" >"/proc/$holder/uid_map"
    echo "0 $first $count" >"/proc/$holder/gid_map"
}

# Kills the holder once the background job PID, an nsenter into its
# namespace, has entered it (or has ended).
let_go_once_entered() {
    local entering="$1"
    until [[ "$(readlink "/proc/$entering/ns/user" 2>/dev/null || true)" == "$(readlink "/proc/$holder/ns/user")" ]]; do
        kill -0 "$entering" 2>/dev/null || break
        sleep 0.01
    done
    drop_holder
}

# Kills the holder of hold_user_namespace, if there is one still.
drop_holder() {
    if [[ -n "${holder:-}" ]]; then
        kill -KILL "$holder" 2>/dev/null || true
        wait "$holder" 2>/dev/null || true
        holder=""
    fi
}

# Makes the work folder of the script NAME under TMPDIR (or /var/tmp): sets
# work to it, and lock to a descriptor that holds a lock on its lock file
# while the script lives; fails when no folder can be made there. The lock
# file takes its name only once it is held, so a folder whose lock file is
# there and free is one that a run of NAME, ended by SIGKILL, left: it
# removes those first.
make_work_folder() {
    local name="$1" tmp="${TMPDIR:-/var/tmp}" stale
    for stale in "$tmp/$name".*; do
        if [[ -f "$stale/lock" ]] && flock -n "$stale/lock" true; then
            rm -rf --one-file-system "$stale"
        fi
    done
    work="$(mktemp -d "$tmp/$name.XXXXXX" 2>/dev/null)" || return 1
    exec {lock}>"$work/lock.new"
    flock -n "$lock"
    mv "$work/lock.new" "$work/lock"
}

# The room, in MB, that the file system of FOLDER has free for a user.
room_mb() {
    df -P -m -- "$1" 2>/dev/null | awk 'NR == 2 { print $4 }'
}

# Whether this runs in the machine's own user namespace, not in a
# container.
on_the_machine() {
    [[ "$(awk '{ print $1, $2, $3 }' /proc/self/uid_map)" == "0 0 4294967295" ]]
}

# Whether a person reads what the kit prints: on the machine, not in CI.
# A person gets a short account, a line as each step starts and ends, and
# the whole log in a file; CI, where no file outlives the run, shows every
# line as it comes.
for_a_person() {
    [[ "${CI:-}" != true ]] && on_the_machine
}

# The lines of the kit's own scripts that run in a root, which a short
# account shows.
# shellcheck disable=SC2034 # read by the scripts that source this file
kit_lines='^(fresh-root|make-dist|install-build-deps|checksums|try-release|readme-commands|packages|suite-against|installed-package): '

# Names the run of fresh-root that holds FOLDER open, as its lock of the
# folder does, and the process that started it. (The kernel's list of
# locks names the process that took a lock, flock, long gone.)
lock_holder() {
    local folder fd pid parent
    folder="$(realpath "$1")"
    for fd in /proc/[0-9]*/fd/*; do
        pid="${fd#/proc/}"
        pid="${pid%%/*}"
        if [[ "$pid" != "$$" && "$(readlink "$fd" 2>/dev/null)" == "$folder" ]] &&
            grep -qa 'ci/fresh-root' "/proc/$pid/cmdline" 2>/dev/null; then
            parent="$(ps -o ppid= -p "$pid" | tr -d ' ')"
            echo "pid $pid ($(ps -o args= -p "$pid")), started by pid $parent ($(ps -o args= -p "$parent"))"
            return
        fi
    done
    echo "a run that has ended since"
}

# Stops the script NAME, saying so with the reason WHY, unless it runs as
# root.
needs_root() {
    [[ "$(id -u)" -eq 0 ]] || { echo "$1: needs root, $2" >&2; exit 1; }
}

# Stops the script NAME unless root owns the checkout it runs in: root's
# builds would stay in a checkout of another user's.
in_roots_own_checkout() {
    local owner
    owner="$(stat -c %u .)"
    if [[ "$owner" -ne 0 ]]; then
        echo "$1: this checkout belongs to uid $owner, and root's builds would stay in it; run it in a clone of root's own" >&2
        exit 1
    fi
}

# Why a fresh root cannot be made here, or nothing: it needs root, to map
# the ids of its user namespace, mmdebstrap, and a kernel that gives a user
# namespace (in a chroot, or where they are turned off, it does not).
why_no_fresh_root() {
    if [[ "$(id -u)" -ne 0 ]]; then
        echo "needs root, to map the ids of its user namespace"
    elif ! command -v mmdebstrap >/dev/null; then
        echo "mmdebstrap is not installed: run ./install-build-deps roots"
    elif ! unshare --user true 2>/dev/null; then
        echo "the kernel refuses a user namespace here (in a chroot, say)"
    fi
}

# Shows how the texts FIRST and SECOND differ, indented (< FIRST, > SECOND).
# diff exits 1 when they differ: under pipefail and set -e that would end
# the caller before it says what failed.
show_difference() {
    diff <(echo "$1") <(echo "$2") | sed 's/^/  /' || true
}

# FOLDER's SHA256SUMS: the sums hold, and it names each FILE once and
# nothing else (sha256sum -c checks only what is listed).
lists_each_once() {
    local folder="$1" listed wanted
    shift
    echo "checksums: $folder/SHA256SUMS"
    if ! (cd "$folder" && sha256sum --quiet -c SHA256SUMS); then
        echo "checksums: $folder/SHA256SUMS does not hold, or sha256sum could not read it" >&2
        exit 1
    fi
    listed="$(awk '{ print $2 }' "$folder/SHA256SUMS" | LC_ALL=C sort)" ||
        { echo "checksums: awk could not read $folder/SHA256SUMS" >&2; exit 1; }
    wanted="$(for file in "$@"; do basename "$file"; done | LC_ALL=C sort)"
    if [[ "$listed" != "$wanted" ]]; then
        show_difference "$wanted" "$listed"
        echo "checksums: $folder/SHA256SUMS does not list each release file once and nothing else (< wanted, > listed)" >&2
        exit 1
    fi
}

# The names of the release files (.ci/release-files), a line each, in its
# order: all of them, those of one PRESET, or its one file of a KIND.
# shellcheck disable=SC2120 # the scripts that source this file pass them
release_files() {
    local preset="${1:-}" kind="${2:-}" version
    version="$(changelog_version)"
    awk -v preset="$preset" -v kind="$kind" -v version="$version" '
        /^#/ || NF == 0 { next }
        (preset == "" || $1 == preset) && (kind == "" || $2 == kind) { gsub(/VERSION/, version, $3); print $3 }
    ' "$(dirname "${BASH_SOURCE[0]}")/release-files"
}

# The presets that make the release files, each once, in the list's order.
release_presets() {
    awk '/^#/ || NF == 0 { next } !seen[$1]++ { print $1 }' "$(dirname "${BASH_SOURCE[0]}")/release-files"
}

# Makes FOLDER anew, with the release files copied from the build folder of
# the preset that made each, and a SHA256SUMS that lists each once, in the
# same order wherever it is made (the C locale's).
gather_release() {
    local folder="$1" preset file
    rm -rf "$folder"
    mkdir "$folder"
    for preset in $(release_presets); do
        for file in $(release_files "$preset"); do
            cp "build/$preset/$file" "$folder/"
        done
    done
    (cd "$folder" && export LC_ALL=C && sha256sum -- * >SHA256SUMS)
}

# FOLDER holds the release files and SHA256SUMS, and no other file; its
# SHA256SUMS lists each once, with its sum.
holds_the_release() {
    local folder="$1" held wanted
    local -a files
    held="$(find "$folder" -mindepth 1 -maxdepth 1 ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort)" ||
        { echo "release files: find could not list $folder" >&2; exit 1; }
    wanted="$(release_files "" | LC_ALL=C sort)"
    if [[ "$held" != "$wanted" ]]; then
        show_difference "$wanted" "$held"
        echo "release files: $folder does not hold the files of .ci/release-files, each once, and no other (< listed, > held)" >&2
        exit 1
    fi
    mapfile -t files < <(release_files "")
    lists_each_once "$folder" "${files[@]}"
}

# Each FILE, named from the top of the folders FIRST and SECOND, is the same
# in both, byte for byte; a file missing from either differs.
same_files() {
    local first="$1" second="$2" file
    shift 2
    for file in "$@"; do
        if cmp -s -- "$first/$file" "$second/$file"; then
            echo "same: $file"
        else
            echo "differ: $file" >&2
            exit 1
        fi
    done
}

# The tests that skipped in the runs that CTest logged in each LOG (a
# build folder's Testing/Temporary/LastTest.log), a line each: "  LOG: TEST".
skipped_tests() {
    awk '/^[0-9]+\/[0-9]+ Test: / { test = $3 }
         /^Skip regular expression found in output/ { print "  " FILENAME ": " test }' "$@"
}

# The release's version and date, as the latest entry of doc/changelog
# gives them: the build reads them there too (cmake/Changelog.cmake).
changelog_version() { sed -n '1s/^rectangle-area (\([^)]*\)).*/\1/p' doc/changelog; }
changelog_date() { sed -n '/^ -- /{s/^ -- .*  \([^ ].*\)$/\1/p;q}' doc/changelog; }

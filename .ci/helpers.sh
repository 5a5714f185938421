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

# The Debian releases that the project supports, the oldest first: the
# release files are built on it, so that they run on every one (.ci/release),
# and CI runs its checks on each (.ci/run).
# shellcheck disable=SC2034 # read by the scripts that source this file
supported_releases=(bookworm trixie)

# Closes every descriptor of the calling shell but standard input, output
# and error: what a caller left open (a root-only file, say) never reaches
# a root.
only_standard_descriptors() {
    local fd
    for fd in /proc/"$BASHPID"/fd/*; do
        fd="${fd##*/}"
        if [[ "$fd" -gt 2 ]]; then
            eval "exec $fd>&-"
        fi
    done
}

# Sets kit to the running user's own folder under TMPDIR (or /var/tmp), made
# of mode 0700 if missing, where its work folders, locks and logs live: no
# other user may write there, so no sweep or lock follows a path that
# another user can change. A folder of that name that is not the user's
# own, or that another may write, is refused.
kit_folder() {
    kit="${TMPDIR:-/var/tmp}/rectangle-area-kit.$(id -u)"
    mkdir -m 0700 -- "$kit" 2>/dev/null || true
    if [[ -L "$kit" || ! -d "$kit" || "$(stat -c %u -- "$kit")" != "$(id -u)" ]] ||
        (("8#$(stat -c %a -- "$kit")" & 8#022)); then
        echo "$kit is not a folder of uid $(id -u)'s that only it may write: remove it, or name another TMPDIR" >&2
        return 1
    fi
}

# The running user's first range of subordinate ids, from /etc/subuid and
# /etc/subgid, as "FIRST COUNT", if uids and gids have the same (what
# ./install-build-deps roots gives), or nothing.
subordinate_ids() {
    local uids gids
    uids="$(getsubids "$(id -un)" 2>/dev/null | awk 'NR == 1 { print $3, $4 }')" || return 0
    gids="$(getsubids -g "$(id -un)" 2>/dev/null | awk 'NR == 1 { print $3, $4 }')" || return 0
    [[ -n "$uids" && "$uids" == "$gids" ]] && echo "$uids"
}

# Sets roots_ids to the options of unshare that make a user namespace of
# the ids that every fresh root has, and enter it as its root: the running
# user's first subordinate ids, from 0 up (mmdebstrap's unshare mode maps
# the same). A user is mapped too, above them, so that the root may use
# the user's work folder, and the user remove what the root left there;
# util-linux 2.38 takes an id just after the range for one inside it, and
# cuts the range's last id, so it is one id further. Root in a container
# is not: it owns the setuid programs there, which would then run as that
# id, not as root; it hands the root its work folder instead (fresh-root).
set_roots_ids() {
    local first count
    read -r first count <<<"$(subordinate_ids)"
    roots_ids=(--user --map-users=auto --map-groups=auto --setuid 0 --setgid 0)
    if [[ "$(id -u)" -ne 0 ]]; then
        roots_ids+=(--map-user="$((count + 1))" --map-group="$((count + 1))")
    fi
}

# Runs a command with the rights over the roots' files: in a user namespace
# of the roots' ids (set_roots_ids), or as root in a container, which has
# them already.
in_the_roots_ids() {
    if [[ "$(id -u)" -eq 0 ]]; then
        "$@"
    else
        set_roots_ids
        unshare "${roots_ids[@]}" -- "$@"
    fi
}

# Makes the work folder of the script NAME in the kit folder: sets work to
# it, and lock to a descriptor that holds a lock on it while the script
# lives; fails when no folder can be made there. A folder of NAME's that
# no run holds is one that a run ended by SIGKILL left: it removes those
# first, in the roots' ids, which own most of what they hold. One run at a
# time sweeps and makes its folder (a lock on sweep.lock), so none sees
# another's folder before that run holds it.
make_work_folder() {
    local name="$1" stale sweeping
    kit_folder || return 1
    exec {sweeping}>>"$kit/sweep.lock"
    flock "$sweeping"
    for stale in "$kit/$name".*; do
        if [[ -d "$stale" ]] && flock -n "$stale" true; then
            in_the_roots_ids rm -rf --one-file-system -- "$stale"
        fi
    done
    work="$(mktemp -d "$kit/$name.XXXXXX")" || return 1
    exec {lock}<"$work"
    flock -n "$lock"
    exec {sweeping}>&-
}

# Sets log to a new log file of the script NAME in the kit folder's logs/,
# where the ten newest are kept and older ones removed.
make_log() {
    local name="$1"
    kit_folder || return 1
    mkdir -p "$kit/logs"
    # shellcheck disable=SC2012 # the names are mktemp's, without spaces
    ls -1t "$kit/logs"/*.log 2>/dev/null | tail -n +10 | xargs -r rm -f --
    # shellcheck disable=SC2034 # read by the scripts that source this file
    log="$(mktemp "$kit/logs/$name.$(date -u +%Y%m%dT%H%M%S).XXXXXX.log")"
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
kit_lines='^(fresh-root|release|release-from|make-dist|install-build-deps|checksums|try-release|readme-commands|packages|suite-against|installed-package): '

# Takes the lock that one run at a time holds on this checkout's folders:
# a file in the kit folder named by the checkout's device and inode, which
# no other user may open, so no other user can hold it. Sets guard to its
# descriptor, and writes there which run holds it and what started it
# (the kernel's list of locks names the process that took a lock, flock,
# long gone); when another run holds it, fails and sets held_by to that.
lock_checkout() {
    local file
    kit_folder || return 1
    file="$kit/checkout.$(stat -c %d.%i .).lock"
    exec {guard}>>"$file"
    if ! flock -n "$guard"; then
        exec {guard}>&-
        # shellcheck disable=SC2034 # read by the scripts that source this file
        held_by="$(cat -v -- "$file")"
        return 1
    fi
    echo "pid $$ ($(ps -o args= -p $$)), started by pid $PPID ($(ps -o args= -p "$PPID"))" >"$file"
}

# Stops the script NAME, with STATUS (by default 1), when it runs as the
# machine's root: the kit runs as a user (as root, .ci/run hands it to one),
# so that nothing it runs reaches further than that user's rights.
never_the_machines_root() {
    if [[ "$(id -u)" -eq 0 ]] && on_the_machine; then
        echo "$1: the kit runs as a user, never as the machine's root: run it as yourself (as root, .ci/run hands it to a user of its own)" >&2
        exit "${2:-1}"
    fi
}

# Stops the script NAME, saying so with the reason WHY, unless it runs as
# root.
needs_root() {
    [[ "$(id -u)" -eq 0 ]] || { echo "$1: needs root, $2" >&2; exit 1; }
}

# Stops the script NAME, with STATUS (by default 1), unless the running
# user owns the checkout it runs in: its builds and what it brings out would
# stay in another user's, and git would read another user's configuration.
in_own_checkout() {
    local owner
    owner="$(stat -c %u .)"
    if [[ "$owner" -ne "$(id -u)" ]]; then
        echo "$1: this checkout belongs to uid $owner, not to uid $(id -u), who runs it: run it as that user, or in a clone of your own" >&2
        exit "${2:-1}"
    fi
}

# Why a fresh root cannot be made here, or nothing: it needs mmdebstrap and
# newuidmap, 65536
# subordinate ids for the root's users, and a kernel that gives a user
# namespace (in a chroot, or where they are turned off, it does not).
why_no_fresh_root() {
    local count
    read -r _ count <<<"$(subordinate_ids)"
    if ! command -v mmdebstrap >/dev/null || ! command -v newuidmap >/dev/null; then
        echo "mmdebstrap or newuidmap is not installed: run ./install-build-deps roots"
    elif [[ "${count:-0}" -lt 65536 ]]; then
        echo "$(id -un) has ${count:-no} subordinate ids, and a root needs 65536 (as many uids as gids): run ./install-build-deps roots"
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
    local folder="$1" listed wanted odd name
    shift
    echo "checksums: $folder/SHA256SUMS"
    # A sum and a plain file name a line, each a file of the folder itself:
    # sha256sum -c never reads a path, a link or a device from elsewhere.
    if odd="$(grep -Ev -m 1 '^[0-9a-f]{64}  [A-Za-z0-9][A-Za-z0-9._+~-]*$' "$folder/SHA256SUMS")"; then
        echo "checksums: $folder/SHA256SUMS holds a line that is not a sum and a plain file name: ${odd@Q}" >&2
        exit 1
    fi
    while read -r _ name; do
        if [[ -L "$folder/$name" || ! -f "$folder/$name" ]]; then
            echo "checksums: $folder/SHA256SUMS names $name, which is not a plain file of $folder" >&2
            exit 1
        fi
    done <"$folder/SHA256SUMS"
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
# in both, byte for byte; a file missing from either differs. Where one
# differs, what differs in it is shown, then the file named last, where a
# short account's last lines show it.
same_files() {
    local first="$1" second="$2" file
    shift 2
    for file in "$@"; do
        if cmp -s -- "$first/$file" "$second/$file"; then
            echo "same: $file"
        else
            how_they_differ "$first/$file" "$second/$file" >&2
            echo "differ: $file (what differs is above)" >&2
            exit 1
        fi
    done
}

# The release in DIST is the one in MADE, byte for byte: each file that is
# made from the source archive, then SHA256SUMS.
same_release() {
    local dist="$1" made="$2"
    local -a files
    mapfile -t files < <(release_files "" | grep -vxF -- "$(release_files release source)")
    same_files "$dist" "$made" "${files[@]}" SHA256SUMS
}

# What differs between the files FIRST and SECOND: diffoscope's account,
# which opens every archive down to each file's bytes, where it is
# installed (./install-build-deps try), else each archive's entries (name,
# mode, owner, size and time) and the first byte that differs. The account
# is cut at 200 lines: the first lines name what differs.
how_they_differ() {
    local first="$1" second="$2"
    local -a entries=()
    if command -v diffoscope >/dev/null; then
        diffoscope --no-progress --text - -- "$first" "$second" | head -n 200 || true
        return
    fi
    case "$first" in
    *.deb) entries=(dpkg-deb --contents) ;;
    *.tar.gz) entries=(tar -tvzf) ;;
    *.zip) entries=(unzip -Z -l) ;;
    esac
    if [[ ${#entries[@]} -gt 0 ]]; then
        diff <("${entries[@]}" "$first" 2>&1) <("${entries[@]}" "$second" 2>&1) | head -n 200 || true
    fi
    cmp -- "$first" "$second" || true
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

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Benchmark, not a test: how fast the release build reads very large input, and
# how much memory it needs for it. Two inputs, each given as a file on
# standard input:
#   - 100 MB of white space, then "3 4"
#   - a width of 20 million digits (leading zeros, then 3), then " 4"
# Prints the best of a few runs in MB/s and the peak resident memory.
# Build first: cmake --workflow --preset release
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/rectangle-area}"
runs=5

[[ -x "$program" ]] || { echo "no program at $program; build the release preset first" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "large-input: needs GNU time, /usr/bin/time: run ./install-build-deps bench" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

{ head -c 100000000 /dev/zero | tr '\0' ' '; printf '3 4\n'; } > "$work/white-space"
{ head -c 19999999 /dev/zero | tr '\0' '0'; printf '3 4\n'; } > "$work/digits"

measure() {
    local name="$1" input="$2" expected="$3"
    local bytes best_ns=0 peak_kib=0
    bytes="$(stat -c %s "$input")"
    for ((run = 0; run < runs; run++)); do
        local start end ns kib
        start="$(date +%s%N)"
        /usr/bin/time -f '%M' -o "$work/rss" "$program" < "$input" > "$work/out"
        end="$(date +%s%N)"
        grep -qx "$expected" "$work/out" || { echo "$name: unexpected output" >&2; cat "$work/out" >&2; exit 1; }
        ns=$((end - start))
        kib="$(tail -n 1 "$work/rss")"
        ((best_ns == 0 || ns < best_ns)) && best_ns=$ns
        ((kib > peak_kib)) && peak_kib=$kib
    done
    awk -v name="$name" -v bytes="$bytes" -v ns="$best_ns" -v kib="$peak_kib" 'BEGIN {
        printf "%-12s %6.1f MB in %6.3f s: %7.1f MB/s, peak memory %.1f MiB\n",
            name, bytes / 1e6, ns / 1e9, bytes / 1e6 / (ns / 1e9), kib / 1024 }'
}

measure "white space" "$work/white-space" ".*The area of the rectangle is 12"
measure "digits" "$work/digits" ".*The area of the rectangle is 12"

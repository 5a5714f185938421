#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Benchmark with a bound: how fast the release build reads very large input,
# and how much memory it needs for it. Two inputs, each given as a file on
# standard input:
#   - 100 MB of white space, then "3 4"
#   - a width of 20 million digits (leading zeros, then 3), then " 4"
# Prints the best of a few runs in MB/s and the peak resident memory, for
# the program and, built beside it here, bench/synchronised.cpp: the usual
# reading with the standard streams kept in step with C's stdio. It fails
# when, on the white space, where reading is all the work, the program
# takes more than a quarter of that one's time (it takes about a tenth);
# on the digits both spend their time turning digits into a number.
#   bench/large-input.sh [PROGRAM]        (build/release/rectangle-area)
# Build first: cmake --workflow --preset release
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/rectangle-area}"
runs=5

[[ -x "$program" ]] || { echo "no program at $program; build the release preset first" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "large-input: needs GNU time, /usr/bin/time: run ./install-build-deps bench" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

synchronised="$work/synchronised"
c++ -std=c++17 -O2 -o "$synchronised" bench/synchronised.cpp ||
    { echo "large-input: bench/synchronised.cpp could not be built (above)" >&2; exit 1; }

# Each input ends with 3 4, so each run must write the answer to it that
# the tests expect, as the synchronised reading writes it.
echo "3 4" | "$synchronised" >"$work/answer"
{ head -c 100000000 /dev/zero | tr '\0' ' '; printf '3 4\n'; } > "$work/white-space"
{ head -c 19999999 /dev/zero | tr '\0' '0'; printf '3 4\n'; } > "$work/digits"

# Runs PROGRAM on INPUT a few times, checks its answer each time, prints
# a line of figures under NAME, and sets best_ns to its best time.
measure() {
    local name="$1" program="$2" input="$3"
    local bytes peak_kib=0
    best_ns=0
    bytes="$(stat -c %s "$input")"
    for ((run = 0; run < runs; run++)); do
        local start end ns kib
        start="$(date +%s%N)"
        /usr/bin/time -f '%M' -o "$work/rss" "$program" < "$input" > "$work/out"
        end="$(date +%s%N)"
        cmp -s "$work/answer" "$work/out" ||
            { echo "$name: unexpected output" >&2; cat "$work/out" >&2; exit 1; }
        ns=$((end - start))
        kib="$(tail -n 1 "$work/rss")"
        ((best_ns == 0 || ns < best_ns)) && best_ns=$ns
        ((kib > peak_kib)) && peak_kib=$kib
    done
    awk -v name="$name" -v bytes="$bytes" -v ns="$best_ns" -v kib="$peak_kib" 'BEGIN {
        printf "%-26s %6.1f MB in %6.3f s: %7.1f MB/s, peak memory %.1f MiB\n",
            name, bytes / 1e6, ns / 1e9, bytes / 1e6 / (ns / 1e9), kib / 1024 }'
}

measure "white space" "$program" "$work/white-space"
ours=$best_ns
measure "white space, synchronised" "$synchronised" "$work/white-space"
theirs=$best_ns
measure "digits" "$program" "$work/digits"
measure "digits, synchronised" "$synchronised" "$work/digits"

if ((ours * 4 > theirs)); then
    echo "large-input: on the white space the program took $((ours / 1000000)) ms, more than a quarter of the synchronised reading's $((theirs / 1000000)) ms" >&2
    exit 1
fi
echo "large-input: on the white space the program took $((ours / 1000000)) ms, within a quarter of the synchronised reading's $((theirs / 1000000)) ms"

#!/usr/bin/env bash
# A second `./run check` into the same folder against a first one into an empty folder, in
# interleaved rounds, so that the machine's pace moves both alike: each round times one run into
# an empty OUTDIR, then one over the outputs it wrote. Wall time from the shell, as a sponsor
# waits for it; every run starts with no Wine server up and no removal of an earlier set going on
# (each waits for the one before to end). The ratio of each round is over earlier / empty.
#   bench/check_logs_again.sh [STATIONS [ROUNDS]]   (default 10000 and 5; the contest is made once)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
stations=${1:-10000}
rounds=${2:-5}
contest=build/contests/s$stations
out=$contest/out
if [ ! -f "$contest/expected/results.csv" ]; then
    echo "== make_contest.py --stations $stations"
    /usr/bin/python3 examples/make_contest.py --out "$contest" --stations "$stations" || exit 1
fi
echo "== a first ./run check: builds and registers what is missing"
./run check "$contest/logs" --out "$out" >/dev/null || exit 1

# Nothing of the run before still going: its Wine server, and its removal of an earlier set (which
# holds the folder's lock while it removes).
settle() {
    bash -c 'source cmake/wine-env.sh build/check-wineprefix && wineserver -w'
    [ -d "$out" ] && flock "$out" true
}
# timed WHAT: one ./run check, its wall time in seconds on stdout.
timed() {
    local start end
    settle
    start=$(date +%s%N)
    ./run check "$contest/logs" --out "$out" >/dev/null || { echo "check_logs_again: $1: ./run check failed" >&2; exit 1; }
    end=$(date +%s%N)
    echo "scale=3; ($end - $start) / 1000000000" | bc
}

echo "== $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %-12s %-20s %s\n' round "empty (s)" "over earlier (s)" ratio
for round in $(seq 1 "$rounds"); do
    settle
    rm -rf "$out"
    empty=$(timed "empty folder")
    again=$(timed "over earlier outputs")
    printf '%-6s %-12s %-20s %s\n' "$round" "$empty" "$again" "$(echo "scale=2; $again / $empty" | bc)"
done
settle
echo "== load average $(cut -d' ' -f1-3 /proc/loadavg)"
cmp -s "$out/results.csv" "$contest/expected/results.csv" && echo "results.csv: as make_contest.py worked it out" ||
    { echo "results.csv differs from $contest/expected/results.csv" >&2; exit 1; }
leftovers=$(find "$out" -maxdepth 1 -name '*.~*' -printf '%f ')
[ -z "$leftovers" ] || { echo "left in $out: $leftovers" >&2; exit 1; }

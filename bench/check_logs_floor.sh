#!/usr/bin/env bash
# check-logs beside its floor, both under Wine, taken in turn: check-logs.exe on a generated contest
# into an empty output folder, and check_logs_floor.exe (bench/check_logs_floor.cpp), one thread that
# only reads every log and writes the same files, each of the size check-logs wrote. Both started
# as ./run check starts check-logs: no display, no services, the Wine server started apart on the
# last CPU this shell may use; check-logs started there and given every CPU this shell may use (it
# keeps its file work on that last one), the floor on that last one. Each run starts with no Wine
# server up. Prints each run, then the medians.
#   bench/check_logs_floor.sh [--runs N] [STATIONS]   (defaults 5 and 10000)
# Run from ./run bench check-logs [...], which builds check-logs first.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
runs=5
if [ "${1:-}" = --runs ]; then
    runs=$2
    shift 2
fi
stations=${1:-10000}
contest=build/contests/s$stations
work=build/check-logs-floor
mkdir -p "$work"
if [ ! -f "$contest/expected/results.csv" ]; then
    echo "== make_contest.py --stations $stations"
    /usr/bin/python3 examples/make_contest.py --out "$contest" --stations "$stations" || exit 1
fi
floor=$work/check_logs_floor.exe
if [ ! -f "$floor" ] || [ bench/check_logs_floor.cpp -nt "$floor" ]; then
    i686-w64-mingw32-g++-posix -O2 -std=c++17 -static -Wall -Wextra -o "$floor" bench/check_logs_floor.cpp ||
        { echo "check_logs_floor: the floor program did not build" >&2; exit 1; }
fi

echo "== a first ./run check: registers torvane.dll when needed, and gives the sizes the floor writes"
./run check "$contest/logs" --out "$work/check-out" >/dev/null || exit 1
cmp -s "$work/check-out/results.csv" "$contest/expected/results.csv" ||
    { echo "check_logs_floor: results.csv differs from $contest/expected/results.csv" >&2; exit 1; }
# The set this check wrote: not its journal, nor an earlier set still waiting for its removal.
(cd "$work/check-out" && find . -type f ! -path './.check-logs*' ! -path './ubn.~*' -printf '%s %P\n' | sort -k2) \
    >"$work/manifest.txt"

source cmake/wine-env.sh build/check-wineprefix --no-window
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;explorer.exe=d"
cpus=$(taskset -pc $$) || exit 1
cpu=${cpus##*[ ,-]}
# Both are given the logs' folder by the same path: under Wine each component of a path costs
# every open of a file below it.
abs() { realpath -m "$1"; }
# run NAME COMMAND...: one cold run into an empty folder; prints and keeps its wall time.
declare -A times=()
run() {
    local name=$1
    shift
    rm -rf "$work/out-$name"
    wineserver -w
    taskset -c "$cpu" wineserver </dev/null >/dev/null 2>&1
    local start end
    start=$(date +%s.%N)
    "$@" >"$work/$name.out" 2>"$work/$name.err" || { cat "$work/$name.err" >&2; exit 1; }
    end=$(date +%s.%N)
    local seconds
    seconds=$(/usr/bin/python3 -c "print('%.2f' % ($end - $start))")
    times[$name]+="$seconds "
    echo "  $name: $seconds s"
}
echo "== $runs rounds, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq 1 "$runs"); do
    echo "round $round"
    run check-logs env TORVANE_CHECK_CPUS="${cpus##* }" taskset -c "$cpu" \
        wine build/win32/bin/check-logs.exe "$(abs "$contest/logs")" --out "$work/out-check-logs"
    run floor taskset -c "$cpu" wine "$floor" "$(abs "$contest/logs")" "$(abs "$work/manifest.txt")" \
        "$(abs "$work/out-floor")"
done
echo "== load average $(cut -d' ' -f1-3 /proc/loadavg)"
cat "$work/floor.out"
cmp -s "$work/out-check-logs/results.csv" "$contest/expected/results.csv" ||
    { echo "check_logs_floor: results.csv differs" >&2; exit 1; }
/usr/bin/python3 - "${times[check-logs]}" "${times[floor]}" <<'PYTHON'
import statistics, sys
check, floor = ([float(t) for t in arg.split()] for arg in sys.argv[1:])
print("check-logs: median %.2f s (%.2f to %.2f s)" % (statistics.median(check), min(check), max(check)))
print("floor:      median %.2f s (%.2f to %.2f s)" % (statistics.median(floor), min(floor), max(floor)))
print("check-logs / floor: %.2f" % (statistics.median(check) / statistics.median(floor)))
PYTHON

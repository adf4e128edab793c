#!/usr/bin/env bash
# check-logs end to end on a generated contest, as a sponsor runs it: `./run check` timed with
# hyperfine, Wine start included. Each run starts with no Wine server up (the one of the run before
# has ended on its own): once into an empty output folder, once over the outputs of the run before;
# both with the HTML pages and with --no-html. Then a run of each with --timings for where the time
# goes, and the results compared with what make_contest.py worked out.
#   bench/check_logs_timing.sh [STATIONS]   (default 10000; the contest is made once, ~25 s)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
command -v hyperfine >/dev/null || { echo "check_logs_timing: needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
stations=${1:-10000}
contest=build/contests/s$stations
if [ ! -f "$contest/expected/results.csv" ]; then
    echo "== make_contest.py --stations $stations"
    /usr/bin/python3 examples/make_contest.py --out "$contest" --stations "$stations" || exit 1
fi
echo "== a first ./run check: builds and registers what is missing"
./run check "$contest/logs" --out "$contest/out" >/dev/null || exit 1
# Nor the removal of an earlier set that ./run check left going (it holds the folder's lock).
no_server='bash -c "source cmake/wine-env.sh build/check-wineprefix && wineserver -w"'"; [ ! -d $contest/out ] || flock $contest/out true"

# The CPU time the machine's host gave to other machines (steal) while the runs ran: on a shared
# virtual machine it moves every figure here, and the load average does not show it.
cpu_times() { sed -n 's/^cpu  *//p' /proc/stat; }
steal_since() {  # steal_since "CPU TIMES AT THE START"
    /usr/bin/python3 -c 'import sys
a = [int(x) for x in sys.argv[1].split()]; b = [int(x) for x in sys.argv[2].split()]
d = [y - x for x, y in zip(a, b)]
print("%.1f %% of the CPU time stolen by the host, %.1f %% idle" % (100.0 * d[7] / sum(d[:8]), 100.0 * d[3] / sum(d[:8])))' "$1" "$(cpu_times)"
}
start_times=$(cpu_times)
echo "== $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
# Each case twice: with the HTML pages (the default) and with --no-html (the reports only).
for pages in "" --no-html; do
    hyperfine --runs 3 --export-json "build/check-timing-empty$pages.json" \
        --prepare "rm -rf $contest/out; $no_server" \
        --command-name "./run check${pages:+ $pages}, empty output folder" "./run check $contest/logs --out $contest/out $pages"
    hyperfine --runs 3 --export-json "build/check-timing-again$pages.json" \
        --prepare "$no_server" \
        --command-name "./run check${pages:+ $pages}, over the outputs of the run before" \
        "./run check $contest/logs --out $contest/out $pages"
done
echo "== load average $(cut -d' ' -f1-3 /proc/loadavg); $(steal_since "$start_times")"

for pages in "" --no-html; do
    bash -c "$no_server"
    echo "== ./run check${pages:+ $pages} --timings, over the outputs of the run before"
    ./run check "$contest/logs" --out "$contest/out" $pages --timings 2>"build/check-timings$pages.txt" >/dev/null || exit 1
    cat "build/check-timings$pages.txt"
done
lines=$(sed -n 's/^  read .* files, \([0-9]*\) QSO lines$/\1/p' build/check-timings.txt)
for json in build/check-timing-empty.json build/check-timing-again.json build/check-timing-empty--no-html.json \
    build/check-timing-again--no-html.json; do
    /usr/bin/python3 - "$json" "$lines" <<'PYTHON'
import json, sys
result = json.load(open(sys.argv[1]))["results"][0]
lines = int(sys.argv[2])
median = result["median"]
print("%s: median %.2f s of %d runs (%.2f to %.2f s), %d QSO lines: %.0f lines/s"
      % (result["command"], median, len(result["times"]), min(result["times"]), max(result["times"]), lines,
         lines / median))
PYTHON
done
cmp -s "$contest/out/results.csv" "$contest/expected/results.csv" && echo "results.csv: as make_contest.py worked it out" ||
    { echo "results.csv differs from $contest/expected/results.csv" >&2; exit 1; }

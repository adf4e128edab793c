#!/usr/bin/env bash
# Which CPUs check-logs' threads and its Wine server may run on, sampled every 0.1 s while
# `./run check` runs under `taskset -c CPUS`: every thread should stay within CPUS. Only the
# processes of that run's Wine prefix are looked at.
#   bench/check_logs_cpus.sh CPUS LOGDIR OUTDIR [RUN]   (RUN: the ./run to use, default this tree's)
set -uo pipefail
cpus=$1 logs=$2 out=$3
run=${4:-$(cd "$(dirname "$0")/.." && pwd)/run}
prefix=$(realpath -m "$(dirname "$run")/build/check-wineprefix")
taskset -c "$cpus" "$run" check "$logs" --out "$out" >/dev/null &
checking=$!
declare -A seen=()
while kill -0 "$checking" 2>/dev/null; do
    for process in $(pgrep -f 'check-logs\.exe|wineserver'); do
        { tr '\0' '\n' </proc/"$process"/environ; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" || continue
        name=$(tr '\0' ' ' 2>/dev/null </proc/"$process"/cmdline | sed 's/ .*//; s|.*/||')
        for status in /proc/"$process"/task/*/status; do
            list=$(sed -n 's/^Cpus_allowed_list:\t*//p' "$status" 2>/dev/null)
            [ -n "$list" ] && seen["$name on $list"]=1
        done
    done
    sleep 0.1
done
wait "$checking" || { echo "check_logs_cpus: ./run check failed" >&2; exit 1; }
echo "taskset -c $cpus: threads seen (program on CPUs):"
printf '  %s\n' "${!seen[@]}" | sort

#!/usr/bin/env bash
# Times score-log as an operator waits for it, under Wine through the real torvane.dll: the bundled
# sample's report to a terminal (a pty made by `script`) against the same to a file, and a
# 200,000-QSO log (bench/make_big_log.py) with its log sheet. Every program named is timed in
# the same run, so that their figures compare; hyperfine gives the medians.
#   bench/score_log_timing.sh [--runs N] [--before COMMIT] [NAME=EXE ...]
# Without NAME=EXE: "now" is build/win32/bin/score-log.exe, and "before" is score-log.exe built
# from COMMIT's tree (in build/score-log-timing/before-COMMIT), or else the copy in
# build/bench-before/ when there is one. An EXE needs its KARVCORE.dll beside it.
# Run from ./run bench score-log [...], which installs hyperfine and builds score-log first.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD

runs=10 before_commit=
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2 ;;
        --before) before_commit=$2 ;;
        *) break ;;
    esac
    shift 2
done
work=build/score-log-timing
mkdir -p "$work"
programs=("$@")
if [ ${#programs[@]} = 0 ]; then
    if [ -n "$before_commit" ]; then
        # That commit's sources, unpacked and built apart from this tree.
        commit=$(git rev-parse --short "$before_commit") || exit 1
        source=$work/before-$commit
        if [ ! -f "$source/build/win32/bin/score-log.exe" ]; then
            rm -rf "$source" && mkdir -p "$source" && git archive "$commit" | tar -x -C "$source" || exit 1
            (cd "$source" && cmake --preset win32 >/dev/null && cmake --build --preset win32 --target score-log >/dev/null) ||
                { echo "score_log_timing: could not build score-log at $commit" >&2; exit 1; }
        fi
        programs+=(before="$source/build/win32/bin/score-log.exe")
    elif [ -f build/bench-before/score-log.exe ]; then
        programs+=(before=build/bench-before/score-log.exe)
    fi
    programs+=(now=build/win32/bin/score-log.exe)
fi
for program in "${programs[@]}"; do
    exe=${program#*=}
    [ -f "$exe" ] && [ -f "$(dirname "$exe")/KARVCORE.dll" ] ||
        { echo "score_log_timing: $exe (with KARVCORE.dll beside it) is missing" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "score_log_timing: hyperfine is not installed" >&2; exit 1; }

[ -f "$work/big.log" ] || /usr/bin/python3 bench/make_big_log.py "$work/big.log" || exit 1

# The timed part runs inside a Wine session of its own: this script again, with in_session set.
if [ "${in_session:-}" = 1 ]; then
    cd "$root/build/win32/bin" && wine regsvr32 /s torvane.dll || { echo "score_log_timing: regsvr32 failed" >&2; exit 1; }
    cd "$root" || exit 1
    # The operator data come from one state file: no setup dialog in the timed runs.
    rm -f "$work/state.stg"
    wine build/win32/bin/score-log.exe examples/sample.log --state "$work/state.stg" >/dev/null || exit 1

    # Grouped by case, the programs side by side: what the machine does besides drifts less
    # between the figures that are compared.
    terminal=() file=() big_log=()
    for program in "$@"; do
        name=${program%%=*} exe=${program#*=}
        sample="wine $exe examples/sample.log --state $work/state.stg"
        big="wine $exe $work/big.log --state $work/state.stg --sheet $work/big-sheet-$name.txt"
        # Both sample runs go through script, so that only where stdout goes differs.
        terminal+=(-n "$name|sample, to a terminal" "script -qec '$sample' /dev/null")
        file+=(-n "$name|sample, to a file" "script -qec '$sample >$work/sample-$name.out' /dev/null")
        big_log+=(-n "$name|200000 QSOs and sheet, to a file" "$big >$work/big-$name.out")
        # One untimed run each, to see that it scores (0, or 4 when it warns) before it is timed.
        $big >"$work/big-$name.out" 2>"$work/big-$name.err"
        status=$?
        if { [ $status != 0 ] && [ $status != 4 ]; } || ! grep -qE '^(Claimed score|Score): ' "$work/big-$name.out"; then
            echo "score_log_timing: $name did not score the big log (exit code $status)" >&2
            cat "$work/big-$name.err" >&2
            exit 1
        fi
    done
    # Exit code 4 (scored, with warnings) is not a failure here.
    hyperfine --style basic --ignore-failure --warmup 2 --runs "$runs" --export-json "$work/timing.json" \
        "${terminal[@]}" "${file[@]}" "${big_log[@]}" >"$work/hyperfine.txt" 2>&1 || { cat "$work/hyperfine.txt" >&2; exit 1; }
    exit 0
fi
in_session=1 cmake/wine-session.sh "$work/wineprefix" bash "$root/bench/score_log_timing.sh" --runs "$runs" "${programs[@]}" || exit

# ./run score as an operator waits for it, from the shell: Wine's start and end included, each run
# from a Wine server that has ended (the one of the run before waited for, untimed). Once with the
# state file in place, once the first run of a log, whose setup dialog score-log fills in. With
# --before COMMIT, that commit's ./run beside this tree's, in the same hyperfine run.
runs_of=("now=$root/run")
[ -n "$before_commit" ] && runs_of=("before=$root/$source/run" "${runs_of[@]}")
score_cases=()
for entry in "${runs_of[@]}"; do
    name=${entry%%=*} run=${entry#*=}
    prefix=$(dirname "$run")/build/score-wineprefix
    state=$root/$work/run-score-$name.stg
    "$run" score examples/sample.log --state "$state" >/dev/null || { echo "score_log_timing: $run score failed" >&2; exit 1; }
    ended="bash -c 'source $root/cmake/wine-env.sh $prefix && wineserver -w'"
    score_cases+=(--prepare "$ended" -n "$name|./run score, state file in place" "$run score examples/sample.log --state $state")
    score_cases+=(--prepare "rm -f $state.first; $ended" -n "$name|./run score, first run (setup dialog filled in)"
        "$run score examples/sample.log --state $state.first")
done
hyperfine --style basic --runs "$runs" --export-json "$work/run-score.json" "${score_cases[@]}" \
    >"$work/run-score.txt" 2>&1 || { cat "$work/run-score.txt" >&2; exit 1; }
/usr/bin/python3 - "$work/run-score.json" <<'REPORT'
import json, sys
for result in json.load(open(sys.argv[1]))["results"]:
    print("%s: median %.3f s (%.3f to %.3f s)" % (result["command"].replace("|", ", "), result["median"],
                                                   min(result["times"]), max(result["times"])))
REPORT

# Medians in seconds, one row a case and one column a program; then the ratios the goals are about.
/usr/bin/python3 - "$work/timing.json" <<'REPORT'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
medians, names, cases = {}, [], []
for result in results:
    name, case = result["command"].split("|", 1)
    medians[(name, case)] = result["median"]
    names += [name] if name not in names else []
    cases += [case] if case not in cases else []
print("| Case (median of %d runs) | %s |" % (len(results[0]["times"]), " | ".join(names)))
print("|---|%s" % ("---|" * len(names)))
for case in cases:
    print("| %s | %s |" % (case, " | ".join("%.3f s" % medians[(name, case)] for name in names)))
print("| terminal / file | %s |" % " | ".join(
    "%.2f" % (medians[(name, "sample, to a terminal")] / medians[(name, "sample, to a file")]) for name in names))
if len(names) > 1:
    first, last = names[0], names[-1]
    for case in cases:
        print("%s, %s / %s: %.2f" % (case, last, first, medians[(last, case)] / medians[(first, case)]))
REPORT

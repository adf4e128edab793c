#!/usr/bin/env bash
# The outputs of check-logs and of score-log are one set, whatever moment a run ends at. A run is
# ended at once, as a kill would (TORVANE_END_AT_FILE_OPERATION=k), at each of its file operations
# in turn, replacing a filled folder; after each, the folder holds the earlier set or the new one
# whole, or a journal that the next run completes; once the next run has ended, no temporary is
# left. Then two runs at once into the same outputs, in one Wine prefix and across two: the second
# is refused while the first holds its outputs, and the first ends whole.
#   output_sets_test.sh BIN_DIR   (inside cmake/wine-session.sh)
source "$(dirname "$0")/support/wine_script.sh"
enter_work_folder output_sets_test

register_module
/usr/bin/python3 "$root/examples/make_contest.py" --out contest --stations 24 >/dev/null || exit 1
mkdir -p logsA logsB nothing
# Logs that take part: the best five of the generated contest.
mapfile -t logs < <(tail -n +2 contest/expected/results.csv | cut -d, -f1 | grep -v / | head -5)
cp "contest/logs/${logs[0]}.log" "contest/logs/${logs[1]}.log" "contest/logs/${logs[2]}.log" logsA/
cp "contest/logs/${logs[3]}.log" "contest/logs/${logs[4]}.log" logsB/
echo "a file beside the logs" >nothing/README  # a folder with no log in it: a check that writes nothing

temporaries() { find "$1" -maxdepth 1 \( -name '*.~*' -o -name '.check-logs.journal' \) -printf '%f '; }

# --- check-logs ------------------------------------------------------------------------------
# One check's set: results.csv's calls are ubn/'s reports and pages and results.html's links, and
# results.csv is the one a whole check of logsA or of logsB writes.
one_check() {  # one_check DIR WHAT
    local dir=$1 what=$2 calls reports pages links
    calls=$(tail -n +2 "$dir/results.csv" | cut -d, -f1 | tr / - | sort)
    reports=$(cd "$dir/ubn" && ls *.txt | sed 's/\.txt$//' | sort)
    pages=$(cd "$dir/ubn" && ls *.html | sed 's/\.html$//' | sort)
    links=$(grep -o 'href="ubn/[^"]*\.html"' "$dir/results.html" | sed 's|href="ubn/||; s|\.html"||' | sort -u)
    [ -n "$calls" ] && [ "$calls" = "$reports" ] && [ "$calls" = "$pages" ] && [ "$calls" = "$links" ] ||
        fail "$what: not one check's set: results.csv [$calls], reports [$reports], pages [$pages], links [$links]"
    cmp -s "$dir/results.csv" wantA.csv || cmp -s "$dir/results.csv" wantB.csv ||
        fail "$what: results.csv is neither check's: $(cat "$dir/results.csv")"
}
run baseA check-logs logsA --out fresh
expect_rc "check of logsA" 0 "$rc"
cp fresh/results.csv wantA.csv
rm -rf fresh
run baseB check-logs logsB --out fresh
expect_rc "check of logsB" 0 "$rc"
cp fresh/results.csv wantB.csv
run baseA check-logs logsA --out filled
ended=0
for k in $(seq 1 400); do
    TORVANE_END_AT_FILE_OPERATION=$k run ended check-logs logsB --out filled
    [ "$rc" = 0 ] && break  # the check made fewer operations than k
    expect_rc "check-logs ended at file operation $k" 137 "$rc"
    ended=$((ended + 1))
    # Without a journal the switch either never began or is over.
    [ -e filled/.check-logs.journal ] || one_check filled "check-logs ended at file operation $k"
    # The next check completes or undoes what was left before anything else, here one that then
    # finds no log and writes nothing.
    run next check-logs nothing --out filled
    expect_rc "the check after operation $k" 1 "$rc"
    grep -q "no log can be checked" next.err || fail "the check after operation $k: $(cat next.err)"
    one_check filled "after the check ended at file operation $k"
    [ -z "$(temporaries filled)" ] || fail "after the check ended at file operation $k: left $(temporaries filled)"
    run refill check-logs logsA --out filled
    expect_rc "the check of logsA after operation $k" 0 "$rc"
done
[ "$ended" -ge 20 ] || fail "check-logs was ended at only $ended file operations"
cmp -s filled/results.csv wantB.csv || fail "the check that was not ended wrote $(cat filled/results.csv)"
echo "check-logs: ended at each of its $ended file operations, every time one set left"

# --- score-log -------------------------------------------------------------------------------
# Its four outputs of one run: the sheet, JSON and HTML of the log of A or of B, all three of one,
# and a state file that loads.
one_run() {  # one_run WHAT
    local what=$1 from=""
    for log in A B; do
        cmp -s run.sheet "want$log.sheet" && cmp -s run.json "want$log.json" && cmp -s run.html "want$log.html" &&
            from=$log
    done
    [ -n "$from" ] || fail "$what: the sheet, JSON and HTML are not of one run"
    /usr/bin/python3 "$here/read_docfile.py" run.stg "$name" "$number" >/dev/null || fail "$what: the state file does not load"
}
score_args=(--state run.stg --sheet run.sheet --json run.json --html run.html)
first=$(ls logsA | head -1)
other=$(ls logsB | head -1)
# The state file keeps the operator of the first run, the sent name and number of A's log.
name=$(awk '/^QSO:/ { print $7; exit }' "logsA/$first")
number=$(awk '/^QSO:/ { print $8; exit }' "logsA/$first")
# The first run enters the operator in the setup dialog and keeps it in the state file; every run
# after it loads it from there, and says so in its reports.
run first_run score-log "logsA/$first" "${score_args[@]}"
for log in A B; do
    file=logs$log/$([ $log = A ] && echo "$first" || echo "$other")
    run score$log score-log "$file" "${score_args[@]}"
    [ "$rc" = 0 ] || [ "$rc" = 4 ] || fail "score-log $file: exit code $rc: $(cat score$log.err)"
    for kind in sheet json html; do cp "run.$kind" "want$log.$kind"; done
done
cp run.stg kept.stg
run scoreA score-log "logsA/$first" "${score_args[@]}"
printf 'START-OF-LOG: 3.0\nCALLSIGN: K1A\nEND-OF-LOG:\n' >noqso.log
ended=0
for k in $(seq 1 400); do
    TORVANE_END_AT_FILE_OPERATION=$k run ended score-log "logsB/$other" "${score_args[@]}"
    [ "$rc" = 0 ] || [ "$rc" = 4 ] && break
    expect_rc "score-log ended at file operation $k" 137 "$rc"
    ended=$((ended + 1))
    [ -n "$(find . -maxdepth 1 -name 'run.*.journal')" ] || one_run "score-log ended at file operation $k"
    run next score-log noqso.log "${score_args[@]}"
    expect_rc "the run after operation $k" 1 "$rc"
    one_run "after the run ended at file operation $k"
    [ -z "$(temporaries .)" ] || fail "after score-log ended at file operation $k: left $(temporaries .)"
    run refill score-log "logsA/$first" "${score_args[@]}"
done
[ "$ended" -ge 8 ] || fail "score-log was ended at only $ended file operations"
cmp -s run.json wantB.json || fail "the run that was not ended wrote another JSON"
echo "score-log: ended at each of its $ended file operations, every time one set left"

# --- Two runs at once ------------------------------------------------------------------------
# hold NAME PROGRAM K ARGS...: starts the program in the background, holding at its K-th file
# operation until `release`; returns once it holds there.
hold() {
    local name=$1 program=$2 k=$3
    shift 3
    rm -f "$name.fifo" "$name.rc" && mkfifo "$name.fifo"
    (TORVANE_HOLD_AT_FILE_OPERATION=$k wine "$bin/$program.exe" "$@" <"$name.fifo" >"$name.out" 2>"$name.err"
     echo $? >"$name.rc") &
    exec 7>"$name.fifo"
    for _ in $(seq 1 1200); do
        grep -q "held at a file operation" "$name.err" 2>/dev/null && return 0
        [ -e "$name.rc" ] && break
        sleep 0.1
    done
    fail "$program $*: never held at operation $k: $(cat "$name.err")"
}
release() {
    exec 7>&-
    wait
}
rm -rf shared && run base check-logs logsA --out shared
hold first check-logs 3 logsB --out shared
run second check-logs logsA --out shared
expect_rc "a second check into one OUTDIR" 1 "$rc"
grep -qF "shared: OUTDIR is in use by another check" second.err || fail "no 'in use' message: $(cat second.err)"
# Another Wine prefix has a server of its own, which knows nothing of the first one's handles.
other_prefix="$out/other-prefix"
WINEPREFIX=$other_prefix wine wineboot --init >/dev/null 2>&1
WINEPREFIX=$other_prefix regsvr32 || fail "regsvr32 in the other prefix"
WINEPREFIX=$other_prefix run across check-logs logsA --out shared
expect_rc "a check into the same OUTDIR from another Wine prefix" 1 "$rc"
grep -qF "OUTDIR is in use by another check" across.err || fail "no 'in use' message across prefixes: $(cat across.err)"
WINEPREFIX=$other_prefix wineserver -k
release
expect_rc "the first of two checks" 0 "$(cat first.rc)"
cmp -s shared/results.csv wantB.csv || fail "the first check's results are not whole: $(cat shared/results.csv)"
one_check shared "after two checks at once"

hold first score-log 3 "logsB/$other" "${score_args[@]}"
run second score-log "logsA/$first" --json run.json
expect_rc "a second score-log writing the same outputs" 1 "$rc"
grep -qF "the outputs are in use by another run of score-log" second.err || fail "no 'in use' message: $(cat second.err)"
release
rc=$(cat first.rc)
[ "$rc" = 0 ] || [ "$rc" = 4 ] || fail "the first of two score-log runs: exit code $rc: $(cat first.err)"
one_run "after two runs of score-log at once"
[ -z "$(temporaries .)" ] || fail "after two runs at once: left $(temporaries .)"

finish output_sets_test

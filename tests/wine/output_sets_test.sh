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

# Earlier sets: what the switch moved aside and the record names for removal after the summary.
earlier_sets() { find "$1" -maxdepth 1 -name 'ubn.~*' -printf '%f\n' | sort; }
recorded_earlier() { sed -n 's/^\(ubn\.~[0-9a-f]*\) .*/\1/p' "$1/.check-logs" | sort; }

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
cut_removals=0  # ended while it removed the earlier set, after its summary
for k in $(seq 1 400); do
    TORVANE_END_AT_FILE_OPERATION=$k run ended check-logs logsB --out filled
    [ "$rc" = 0 ] && break  # the check made fewer operations than k
    expect_rc "check-logs ended at file operation $k" 137 "$rc"
    ended=$((ended + 1))
    # Without a journal the switch either never began or is over.
    [ -e filled/.check-logs.journal ] || one_check filled "check-logs ended at file operation $k"
    if [ -n "$(earlier_sets filled)" ] && [ ! -e filled/.check-logs.journal ]; then
        grep -q "^Checked " ended.out || fail "operation $k: an earlier set left before the summary"
        [ "$(recorded_earlier filled)" = "$(earlier_sets filled)" ] ||
            fail "operation $k: the earlier set left, $(earlier_sets filled), is not the one the record names"
        cut_removals=$((cut_removals + 1))
    fi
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
[ "$cut_removals" -ge 3 ] || fail "check-logs was ended at only $cut_removals operations of removing the earlier set"
cmp -s filled/results.csv wantB.csv || fail "the check that was not ended wrote $(cat filled/results.csv)"
[ -z "$(earlier_sets filled)" ] || fail "the check that was not ended left $(earlier_sets filled)"
echo "check-logs: ended at each of its $ended file operations, every time one set left"

# --- The earlier set left to the caller ----------------------------------------------------------
# As ./run runs it: the earlier ubn/ stays aside, named in the record, for remove_earlier_sets.sh,
# which removes what the record names as an earlier set and nothing else. An earlier set that no
# one removed (a removal cut off) is named again by the next check, beside its own.
remover=$root/tools/check-logs/remove_earlier_sets.sh
sums() { (cd "$1" && find ubn results.csv rejected.txt results.html .check-logs -type f -exec md5sum {} + | sort); }
rm -rf left && run base check-logs logsA --out left
TORVANE_LEAVE_EARLIER_SET=1 run left check-logs logsB --out left
expect_rc "a check that leaves the earlier set" 0 "$rc"
one_check left "a check that leaves the earlier set"
first_aside=$(earlier_sets left)
[ "$(wc -l <<<"$first_aside")" = 1 ] && [ -n "$first_aside" ] || fail "not one earlier set left aside: [$first_aside]"
[ "$(recorded_earlier left)" = "$first_aside" ] || fail "the record names [$(recorded_earlier left)], left aside [$first_aside]"
TORVANE_LEAVE_EARLIER_SET=1 run left check-logs logsA --out left
expect_rc "a check over an earlier set not removed" 0 "$rc"
[ "$(earlier_sets left | wc -l)" = 2 ] && grep -qxF "$first_aside" <(earlier_sets left) ||
    fail "not the earlier set not removed and this check's: $(earlier_sets left)"
[ "$(recorded_earlier left)" = "$(earlier_sets left)" ] || fail "the record names [$(recorded_earlier left)]"
# Named as earlier sets, and none ours: a link to a folder outside, a folder of another's under
# such a name, a name that leads out of OUTDIR, each with the identity of what it leads to.
mkdir -p outside/inner && echo keep >outside/inner/file
ln -s ../outside left/ubn.~00000000000000a1
mkdir left/ubn.~00000000000000b2 && echo mine >left/ubn.~00000000000000b2/mine
identity() { printf '00000000-%016x' "$(stat -c %i "$1")"; }
printf '%s %s\n' ubn.~00000000000000a1 "$(identity outside)" ubn.~00000000000000b2 "$(identity outside)" \
    ../outside "$(identity outside)" >>left/.check-logs
sums left >set.sums
bash "$remover" left || fail "remove_earlier_sets.sh: exit code $?"
[ "$(earlier_sets left | tr '\n' ' ')" = "ubn.~00000000000000a1 ubn.~00000000000000b2 " ] ||
    fail "remove_earlier_sets.sh left $(earlier_sets left | tr '\n' ' ')"
[ -L left/ubn.~00000000000000a1 ] && [ -f outside/inner/file ] && [ -f left/ubn.~00000000000000b2/mine ] ||
    fail "remove_earlier_sets.sh removed what is not an earlier set of ours"
sums left | cmp -s - set.sums || fail "remove_earlier_sets.sh changed the set in place"
one_check left "after remove_earlier_sets.sh"
# check-logs itself leaves them alone too.
run after check-logs logsB --out left
expect_rc "a check beside entries named as earlier sets" 0 "$rc"
[ "$(earlier_sets left | tr '\n' ' ')" = "ubn.~00000000000000a1 ubn.~00000000000000b2 " ] &&
    [ -f outside/inner/file ] && [ -f left/ubn.~00000000000000b2/mine ] ||
    fail "check-logs removed what is not an earlier set of ours: $(earlier_sets left | tr '\n' ' ')"
echo "the earlier set: left aside for the caller, then only it removed"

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
rm -rf "$other_prefix"  # a whole prefix, of no use once its check is seen refused
release
expect_rc "the first of two checks" 0 "$(cat first.rc)"
cmp -s shared/results.csv wantB.csv || fail "the first check's results are not whole: $(cat shared/results.csv)"
one_check shared "after two checks at once"

# The removal of an earlier set while the next check runs: the check ends whole, and what it
# names for removal after it goes then.
TORVANE_LEAVE_EARLIER_SET=1 run leave check-logs logsA --out shared
[ -n "$(earlier_sets shared)" ] || fail "no earlier set left aside in shared"
TORVANE_LEAVE_EARLIER_SET=1 hold first check-logs 3 logsB --out shared
bash "$remover" shared || fail "remove_earlier_sets.sh during a check: exit code $?"
release
expect_rc "a check during a removal" 0 "$(cat first.rc)"
cmp -s shared/results.csv wantB.csv || fail "the check during a removal: $(cat shared/results.csv)"
one_check shared "the check during a removal"
bash "$remover" shared
[ -z "$(earlier_sets shared)" ] || fail "after the check during a removal: left $(earlier_sets shared)"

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

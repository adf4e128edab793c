#!/usr/bin/env bash
# ./run check as a sponsor runs it: from a folder outside the repository, paths relative to it, and
# a check into a folder that holds an earlier one. ./run returns once the new set is in place, even
# through a pipe, while the earlier set is still being removed by a process of its own; a next check
# meanwhile is not held up by that removal; once the removals have run, only the last set is left.
# check-logs, which ./run starts on the file CPU alone, takes every CPU the caller allows, no more.
#   run_check_test.sh BIN_DIR   (inside cmake/wine-session.sh; ./run check makes its own prefix)
source "$(dirname "$0")/support/wine_script.sh"
elsewhere=$(mktemp -d /tmp/run-check-test.XXXXXX) || exit 1
trap 'rm -rf "$elsewhere"' EXIT
cd "$elsewhere" || exit 1
/usr/bin/python3 "$root/examples/make_contest.py" --out contest --stations 24 >/dev/null || exit 1

# run_check WHAT ARGS...: ./run check ARGS, its output through a pipe into WHAT.out, stderr in
# WHAT.err; fails when ./run or the pipe does not end, or check-logs fails.
run_check() {
    local what=$1
    shift
    timeout 300 bash -c 'run=$1; shift; "$run" check "$@" 2>"$0.err" | cat >"$0.out"; exit "${PIPESTATUS[0]}"' \
        "$what" "$root/run" "$@" 8<&-
    local rc=$?
    [ "$rc" = 0 ] || fail "./run check $* ($what): exit code $rc (124: it did not end): $(cat "$what.err" 2>/dev/null)"
}
earlier_sets() { find out -maxdepth 1 -name 'ubn.~*' -printf '%f\n' | sort; }

run_check first contest/logs --out out
cmp -s out/results.csv contest/expected/results.csv || fail "the first check's results.csv is not the expected one"
first_reports=$(stat -c %i out/ubn)

# The removal that ./run leaves behind waits for the folder's lock, taken here.
exec 8<out && flock 8 || fail "cannot lock out/"
run_check second contest/logs --out out
grep -q "^Checked " second.out || fail "the second check printed no summary: $(cat second.out)"
[ -n "$(find out -maxdepth 1 -name 'ubn.~*' -inum "$first_reports")" ] ||
    fail "the first check's ubn/ is not left aside for the removal: $(ls -a out)"
run_check third contest/logs --out=out
[ "$(earlier_sets | wc -l)" = 2 ] || fail "not the two earlier sets left aside while their removal waits: $(earlier_sets)"
flock -u 8 && exec 8<&-

for _ in $(seq 1 600); do
    [ -z "$(earlier_sets)" ] && break
    sleep 0.1
done
[ -z "$(earlier_sets)" ] || fail "the earlier sets are still there: $(earlier_sets)"
cmp -s out/results.csv contest/expected/results.csv || fail "the last check's results.csv is not the expected one"
[ "$(ls out/ubn | wc -l)" = "$(($(tail -n +2 out/results.csv | wc -l) * 2))" ] ||
    fail "out/ubn/ is not the last check's reports and pages: $(ls out/ubn | wc -l) files"

# Under taskset -c 0-1: the file work on CPU 1, where ./run starts check-logs, the rest on CPU 0.
rm -rf placed
timeout 300 taskset -c 0-1 "$root/run" check contest/logs --out placed --timings >placed.out 2>placed.err ||
    fail "./run check under taskset -c 0-1: $(cat placed.err)"
grep -qx "check-logs: file work on CPU 1, the rest on 0" placed.err ||
    fail "check-logs under taskset -c 0-1 is not on CPUs 0 and 1 as ./run placed it: $(grep '^check-logs:' placed.err)"

finish run_check_test

#!/usr/bin/env bash
# ./run score as an operator runs it: from a folder outside the repository, with paths relative to
# that folder (or absolute); score-log's exit code comes back as ./run's; Unix line ends; and the
# options that wait for a person at a window refused at once when there is no display.
#   run_score_test.sh BIN_DIR   (inside cmake/wine-session.sh; ./run score makes its own session)
source "$(dirname "$0")/support/wine_script.sh"
elsewhere=$(mktemp -d /tmp/run-score-test.XXXXXX) || exit 1
trap 'rm -rf "$elsewhere"' EXIT
cd "$elsewhere" || exit 1
mkdir logs sheets
cp "$root/examples/sample.log" logs/mine.log

# run_score WHAT ARGS...: ./run score ARGS with stdout in out.txt, stderr in err.txt; sets rc.
# A run that hangs is cut off, and fails.
run_score() {
    what=$1
    shift
    timeout 300 "$root/run" score "$@" >out.txt 2>err.txt
    rc=$?
    if grep -q $'\r' out.txt err.txt; then fail "$what: a CR in the output"; fi
}
expect() {  # expect FILE TEXT: FILE holds TEXT as a whole line
    grep -qxF -- "$2" "$1" || fail "$what: $1 has no line [$2]: $(head -5 "$1")"
}

run_score "relative paths" logs/mine.log --sheet sheets/mine.txt --state mine.stg
[ "$rc" = 0 ] || fail "$what: exit code $rc: $(cat err.txt)"
sample_qsos=$(awk '$1 == "qsos" { print $2 }' "$root/examples/sample.expected")
expect out.txt "Dravik Torvane score of logs/mine.log (K9TOR, Pat Vollmer), $sample_qsos QSOs (score-log $version)"
expect out.txt "Log sheet: sheets/mine.txt, 31 pages"
[ -s sheets/mine.txt ] && [ -s mine.stg ] || fail "$what: no sheets/mine.txt or mine.stg in $elsewhere"

run_score "absolute paths" "$elsewhere/logs/mine.log" --sheet "$elsewhere/sheets/absolute.txt" --state "$elsewhere/mine.stg"
[ "$rc" = 0 ] || fail "$what: exit code $rc: $(cat err.txt)"
expect out.txt "Operator PAT 77: loaded from $elsewhere/mine.stg (no setup dialog)"
cmp -s sheets/mine.txt sheets/absolute.txt || fail "$what: the sheet differs from the one of the relative paths"

# Exit codes of score-log, passed through.
while IFS='|' read -r arguments expected_rc message; do
    read -ra words <<<"$arguments"
    run_score "./run score $arguments" "${words[@]}"
    [ "$rc" = "$expected_rc" ] || fail "$what: exit code $rc, expected $expected_rc: $(cat err.txt)"
    grep -qF -- "$message" err.txt || fail "$what: no message [$message]: $(cat err.txt)"
done <<'EOF'
|2|usage: score-log LOG
logs/missing.log|1|logs/missing.log: cannot read the log
logs/mine.log --no-such-option|2|
logs/mine.log --sheet logs/mine.log|2|score-log: --sheet logs/mine.log names the log itself
EOF

# No display: the dialog for a person, or the multiplier display, would wait for ever unseen.
for option in --setup --show-mults; do
    what="./run score logs/mine.log $option without a display"
    timeout 300 env -u DISPLAY "$root/run" score logs/mine.log "$option" >out.txt 2>err.txt
    rc=$?
    [ "$rc" = 2 ] || fail "$what: exit code $rc, expected 2"
    expect err.txt "run score: $option opens a window for you, and there is no display (DISPLAY is not set)"
done

finish run_score_test

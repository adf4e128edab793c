#!/usr/bin/env bash
# score-log end to end: torvane.dll registered with regsvr32 and created by CLSID, the bundled
# sample scored to the results its generator worked out from the contest rules, the operator
# data kept in a state file and loaded from it, the log sheet, and the bad-input cases.
#   score_log_test.sh BIN_DIR   (inside cmake/wine-session.sh)
set -uo pipefail
: "${WINEPREFIX:?run inside cmake/wine-session.sh}"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(cd "$1" && pwd)
out="$bin/score_log_test"
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
cp "$root/examples/sample.log" "$root/examples/sample.expected" "$here"/score_log/*.log .

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
declare -A shown
# expect_line FILE TEXT: FILE holds TEXT as a whole line. The file is shown with its first miss.
expect_line() {
    grep -qxF -- "$2" "$1" && return
    fail "$1 has no line [$2]"
    if [ -z "${shown[$1]:-}" ]; then
        shown[$1]=1
        sed 's/^/    | /' "$1" | head -40 >&2
    fi
}
expect_rc() {  # expect_rc WHAT EXPECTED ACTUAL
    [ "$2" = "$3" ] || fail "$1: exit code $3, expected $2"
}
# score LOG ARGS...: runs score-log with stdout in LOG.out, stderr in LOG.err; sets rc. Both
# must have Unix line ends. With file_limit=KB set, no file it writes may grow past KB kilobytes,
# as on a full disk: a write beyond fails (the signal that would end the program is ignored).
score() {
    local log=$1
    shift
    (
        if [ -n "${file_limit:-}" ]; then
            trap '' XFSZ
            ulimit -f "$file_limit"
        fi
        exec wine "$bin/score-log.exe" "$log" "$@" >"$log.out" 2>"$log.err"
    )
    rc=$?
    if grep -q $'\r' "$log.out" "$log.err"; then fail "score-log $log $*: a CR in its output"; fi
}
# regsvr32 finds the module's KARVCORE.dll in the current directory, as beside Karvel.
regsvr32() { (cd "$bin" && wine regsvr32 /s "$@" torvane.dll); }
expected() { sed -n "s/^$1 //p" sample.expected; }
band_of() {  # the contest band of a frequency in kHz
    local row name low high
    for row in "160M 1800 2000" "80M 3500 4000" "40M 7000 7300" "20M 14000 14350" "15M 21000 21450" "10M 28000 29700"; do
        read -r name low high <<<"$row"
        if [ "$1" -ge "$low" ] && [ "$1" -le "$high" ]; then echo "$name"; return; fi
    done
    echo "--"
}

# --- The generator is deterministic and the bundled sample is what it writes.
mkdir -p regenerated
/usr/bin/python3 "$root/examples/make_sample.py" --out regenerated || fail "make_sample.py failed"
for file in sample.log sample.expected; do
    cmp -s "regenerated/$file" "$file" || fail "examples/$file differs from what make_sample.py writes now"
done

# --- Not registered: a clear message, then registration through regsvr32.
regsvr32 /u
expect_rc "regsvr32 /u torvane.dll" 0 $?
score sample.log
expect_rc "unregistered module" 3 "$rc"
grep -q "not registered" sample.log.err || fail "no 'not registered' message: $(cat sample.log.err)"
regsvr32
expect_rc "regsvr32 torvane.dll" 0 $?

# --- The sample, through the setup dialog the first time, with a state file and a log sheet.
score sample.log --state sample.stg --sheet sample-sheet.txt
expect_rc "sample" 0 "$rc"
[ -s sample.log.err ] && fail "the sample gave messages: $(cat sample.log.err)"
expect_line sample.log.out "Operator PAT 77: entered in the setup dialog from the log's sent exchange, saved to sample.stg"
while read -r band qsos points mults; do
    [ "$band" = off ] && band=out-of-band
    expect_line sample.log.out "$(printf '%-11s %6ld %7ld %6ld' "$band" "$qsos" "$points" "$mults")"
done < <(expected band)
expect_line sample.log.out "$(printf '%-11s %6ld %7ld %6ld' Total "$(expected qsos)" "$(expected points)" "$(expected multipliers)")"
expect_line sample.log.out "Totals: $(expected multipliers) multipliers, $(expected points) points"
expect_line sample.log.out "Claimed score: $(expected score)"
expect_line sample.log.out "The log's CLAIMED-SCORE $(expected score) agrees."
expect_line sample.log.out "Fill-in check: $(expected fillin_differences) QSOs where the fill-in from an earlier QSO differs from the log"
while read -r line call name number filled_name filled_number; do
    expect_line sample.log.out "  sample.log:$line: $call logged $name $number, fill-in gave $filled_name $filled_number"
done < <(expected fillin | head -5)
expect_line sample.log.out "Skipped lines: 0 bad (reported on stderr), $(expected x_qso_skipped) X-QSO"
pages=$(expected page | wc -l)
expect_line sample.log.out "Log sheet: sample-sheet.txt, $pages pages"

# The sheet's first page: heading, 50 QSO lines from the module's columns, the module's footer.
tr -d '\r' <sample-sheet.txt >sheet.txt
sed -n '1,/^Claimed QSOs/p' sheet.txt >page1.txt
expect_line page1.txt "Dravik Torvane log sheet of K9TOR, page 1 of $pages"
[ "$(grep -cE '^ +[0-9]+  ' page1.txt)" = 50 ] || fail "page 1 holds $(grep -cE '^ +[0-9]+  ' page1.txt) QSO lines, expected 50"
first_qso=$(grep -m1 '^QSO:' sample.log)
read -r _ frequency _ _ _ sent_call sent_name sent_number call name number <<<"$first_qso"
expect_line page1.txt "$(printf '%4d  %-4s  %-13s %-10s %-4s %-13s %-10s %-4s 1' 1 "$(band_of "$frequency")" "$sent_call" "$sent_name" \
    "$sent_number" "$call" "$name" "$number")"
read -r _ qsos points mults < <(expected page | head -1)
expect_line page1.txt "Claimed QSOs: $qsos, points: $points, multipliers: $mults this page."
read -r _ qsos points mults < <(expected page | tail -1)
[ "$(grep '^Claimed QSOs' sheet.txt | tail -1)" = "Claimed QSOs: $qsos, points: $points, multipliers: $mults this page." ] ||
    fail "last footer is [$(grep '^Claimed QSOs' sheet.txt | tail -1)], expected page $pages: $qsos $points $mults"
[ "$(tail -1 sheet.txt)" = "Claimed score: $(expected score)" ] || fail "sheet ends [$(tail -1 sheet.txt)]"

# --- Later runs load the operator data from the state file, without the dialog: even for a log
# whose own sent exchange is different.
cp sample.log.out first-run.out
score sample.log --state sample.stg
expect_rc "sample, second run" 0 "$rc"
expect_line sample.log.out "Operator PAT 77: loaded from sample.stg (no setup dialog)"
expect_line sample.log.out "Claimed score: $(expected score)"
score other_operator.log --state sample.stg
expect_rc "other operator's log with the state file" 0 "$rc"
expect_line other_operator.log.out "Operator PAT 77: loaded from sample.stg (no setup dialog)"
score other_operator.log
expect_line other_operator.log.out "Operator SAM 567: entered in the setup dialog from the log's sent exchange"

# --- Output files. An output that names the log, or the other output, is a usage error, and the
# log is left alone: through any spelling, case or hard link.
cp sample.log guarded.log
ln -f guarded.log linked.log
while IFS='|' read -r arguments message; do
    read -ra words <<<"$arguments"
    score guarded.log "${words[@]}"
    expect_rc "score-log guarded.log $arguments" 2 "$rc"
    expect_line guarded.log.err "$message"
    cmp -s sample.log guarded.log || fail "score-log guarded.log $arguments changed the log"
done <<'EOF'
--sheet guarded.log|score-log: --sheet guarded.log names the log itself; give another file
--sheet ./GUARDED.LOG|score-log: --sheet ./GUARDED.LOG names the log itself; give another file
--state linked.log|score-log: --state linked.log names the log itself; give another file
--state out.stg --sheet ./OUT.stg|score-log: --state and --sheet name one file (./OUT.stg); give two
EOF

# A write that fails leaves the previous file byte for byte, and no temporary file beside it.
# The state fixtures are made here: a structured-storage file of another program (no Torvane
# stream), and one of ours whose operator fields are empty (so it is loaded, the dialog runs and
# the state is saved) with a stream of another program beside ours.
mkdir -p streams sheet-folder
printf 'x' >streams/Other
printf '\x06\x00\x0b\x00\x00\x00\x03\x00\x0b\x00\x0f\x00\x0e\x00\x07\x00\x1d\x00' >streams/Torvane
head -c 21 /dev/zero >>streams/Torvane  # the name and the number: empty
printf 'kept by another program' >streams/Notes
gsf createole foreign.stg streams/Other >/dev/null 2>&1 || fail "gsf createole foreign.stg"
gsf createole unnamed.stg streams/Torvane streams/Notes >/dev/null 2>&1 || fail "gsf createole unnamed.stg"
cp sample-sheet.txt previous-sheet.txt
no_temporary_files() {  # WHAT: nothing is left beside the targets
    local left
    left=$(find . -name '*.new-*' | head -3)
    [ -z "$left" ] || fail "$1: temporary files left: $left"
    find . -name '*.new-*' -delete
}
# FILE-LIMIT-KB|TARGET|PREVIOUS|ARGUMENTS|EXIT CODE|MESSAGE
while IFS='|' read -r limit target previous arguments expected_rc message; do
    [ -d "$previous" ] || cp "$previous" "$target"
    read -ra words <<<"$arguments"
    file_limit=$limit score sample.log "${words[@]}"
    what="score-log sample.log $arguments${limit:+ (files up to $limit KB)}"
    expect_rc "$what" "$expected_rc" "$rc"
    grep -qF -- "$message" sample.log.err || fail "$what: no message [$message]: $(cat sample.log.err)"
    if [ -d "$previous" ]; then
        [ -z "$(ls -A "$target")" ] || fail "$what: something was written into the folder $target"
    else
        cmp -s "$previous" "$target" || fail "$what: $target is not the previous file"
    fi
    no_temporary_files "$what"
done <<'EOF'
|sheet-folder|sheet-folder|--sheet sheet-folder|1|score-log: log sheet: sheet-folder: cannot be replaced
16|kept-sheet.txt|previous-sheet.txt|--sheet kept-sheet.txt|1|score-log: log sheet: kept-sheet.txt: cannot write
1|kept.stg|unnamed.stg|--state kept.stg|3|score-log: operator setup: kept.stg: could not save the operator data
|refused.stg|foreign.stg|--state refused.stg|3|score-log: operator setup: refused.stg: a structured-storage file of another program
EOF
# The state file that could not be saved is still ours: saved now, it keeps the other stream.
score sample.log --state kept.stg
expect_line sample.log.out "Operator PAT 77: entered in the setup dialog from the log's sent exchange, saved to kept.stg"
[ "$(gsf cat kept.stg Notes)" = "kept by another program" ] || fail "kept.stg lost its Notes stream: $(gsf list kept.stg)"
score sample.log --state kept.stg
expect_line sample.log.out "Operator PAT 77: loaded from kept.stg (no setup dialog)"
no_temporary_files "the saves into kept.stg"

# --- Bad lines: each reported with its line number and skipped; the rest is scored.
score malformed.log
expect_rc "malformed log" 0 "$rc"
while IFS='|' read -r line message; do
    expect_line malformed.log.err "malformed.log:$line: $message"
done <<'EOF'
8|bad QSO line: expected 10 fields after QSO: (11 with a transmitter id), found 9
9|bad QSO line: bad frequency '14O25' (kHz, or a band code such as 50 or 1.2G)
10|bad QSO line: bad date '2026-13-16' (yyyy-mm-dd)
11|bad QSO line: bad time '2460' (hhmm)
12|bad QSO line: call sign 'W1ABCDEFGHIJKL' is longer than 13 characters
13|bad QSO line: call sign 'W1AB#C' has a character other than A-Z, 0-9 and /
14|bad QSO line: bad mode 'XX' (CW, PH, FM, RY or DG)
19|bad QSO line: received NAME 'BARTHOLOMEWJONES' is longer than 14 characters
20|not a Cabrillo line (TAG: value)
21|bad QSO line: received ID/SPC '1234567' is longer than 6 characters
EOF
[ "$(wc -l <malformed.log.err)" = 10 ] || fail "malformed.log gave $(wc -l <malformed.log.err) messages, expected 10"
for row in "80M 1 1 1" "40M 1 1 0" "20M 1 1 1" "out-of-band 1 0 1" "Total 4 3 3"; do
    read -r band qsos points mults <<<"$row"
    expect_line malformed.log.out "$(printf '%-11s %6ld %7ld %6ld' "$band" "$qsos" "$points" "$mults")"
done
expect_line malformed.log.out "Claimed score: 9"
expect_line malformed.log.out "The log's CLAIMED-SCORE 6 does NOT agree (off by -3)."
expect_line malformed.log.out "Skipped lines: 10 bad (reported on stderr), 1 X-QSO"
# The same log with Windows line ends reads the same.
sed 's/$/\r/' malformed.log >malformed_crlf.log
cp malformed.log.out malformed_lf.out
score malformed_crlf.log
sed 's/malformed_crlf/malformed/' malformed_crlf.log.out | cmp -s - malformed_lf.out ||
    fail "CRLF log scored differently: $(diff <(sed 's/malformed_crlf/malformed/' malformed_crlf.log.out) malformed_lf.out)"

# --- Logs that cannot be scored, and a wrong command line.
score missing.log
expect_rc "missing file" 1 "$rc"
grep -q "^missing.log: cannot read the log" missing.log.err || fail "missing file: $(cat missing.log.err)"
score header_only.log
expect_rc "log without QSOs" 1 "$rc"
expect_line header_only.log.err "header_only.log: no QSOs to score (0 bad lines)"
score other_contest.log
expect_rc "another contest's log" 1 "$rc"
expect_line other_contest.log.err "other_contest.log:3: CONTEST is ARRL-SS-CW; this module scores DRAVIK-TORVANE"
score sample.log --no-such-option
expect_rc "unknown option" 2 "$rc"
grep -q "^usage: score-log LOG" sample.log.err || fail "no usage text: $(cat sample.log.err)"

if [ $failures -ne 0 ]; then
    echo "score_log_test: $failures failures" >&2
    exit 1
fi
echo "score_log_test: all checks passed"

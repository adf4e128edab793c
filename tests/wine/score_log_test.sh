#!/usr/bin/env bash
# score-log end to end: torvane.dll registered with regsvr32 and created by CLSID, the bundled
# sample scored to the results its generator worked out from the contest rules (dupes included),
# the operator data kept in a state file and loaded from it, the log sheet, the JSON report, the
# bad-input cases, and small logs made here: each problem a log can have, with the warning it
# gives and the exit code, dupes scored to a score worked out by hand, every kind of line end.
#   score_log_test.sh BIN_DIR   (inside cmake/wine-session.sh)
source "$(dirname "$0")/support/wine_script.sh"
enter_work_folder score_log_test
cp "$root/examples/sample.log" "$root/examples/sample.expected" "$here"/score_log/*.log .

# score LOG ARGS...: runs score-log with stdout in LOG.out, stderr in LOG.err; sets rc. Both
# must have Unix line ends. With file_limit=KB set, no file it writes may grow past KB kilobytes
# (with_file_limit).
score() {
    local log=$1
    shift
    with_file_limit "${file_limit:-}" wine "$bin/score-log.exe" "$log" "$@" >"$log.out" 2>"$log.err"
    rc=$?
    if grep -q $'\r' "$log.out" "$log.err"; then fail "score-log $log $*: a CR in its output"; fi
}
expected() { sed -n "s/^$1 //p" sample.expected; }
band_row() {  # band_row NAME QSOS DUPES POINTS NEW-MULTS: a row of the report's band table
    printf '%-11s %6ld %6ld %7ld %10ld' "$@"
}

# --- The generator is deterministic and the bundled sample is what it writes.
mkdir -p regenerated
/usr/bin/python3 "$root/examples/make_sample.py" --out regenerated || fail "make_sample.py failed"
for file in sample.log sample.expected; do
    cmp -s "regenerated/$file" "$file" || fail "examples/$file differs from what make_sample.py writes now"
done

# --- Not registered: with --registered, as Karvel creates it, a clear message; then registration
# through regsvr32. Without it the torvane.dll beside the program serves, registered or not.
regsvr32 /u
expect_rc "regsvr32 /u torvane.dll" 0 $?
score sample.log --registered
expect_rc "unregistered module" 3 "$rc"
grep -q "not registered" sample.log.err || fail "no 'not registered' message: $(cat sample.log.err)"
regsvr32
expect_rc "regsvr32 torvane.dll" 0 $?

# --- The sample, through the setup dialog the first time, with a state file and a log sheet.
score sample.log --state sample.stg --sheet sample-sheet.txt
expect_rc "sample" 0 "$rc"
[ -s sample.log.err ] && fail "the sample gave messages: $(cat sample.log.err)"
expect_line sample.log.out "Operator PAT 77: entered in the setup dialog from the log's sent exchange, saved to sample.stg"
tag() { sed -n "s/^$1: //p" sample.log; }
sample_category="$(tag CATEGORY-OPERATOR) $(tag CATEGORY-BAND) $(tag CATEGORY-POWER)"
expect_line sample.log.out "Category: $sample_category"
while read -r band qsos dupes points mults; do
    [ "$band" = off ] && band=out-of-band
    expect_line sample.log.out "$(band_row "$band" "$qsos" "$dupes" "$points" "$mults")"
done < <(expected band)
expect_line sample.log.out "$(band_row Total "$(expected qsos)" "$(expected dupes)" "$(expected points)" "$(expected multipliers)")"
expect_line sample.log.out "Totals: $(expected multipliers) multipliers, $(expected points) points"
expect_line sample.log.out "Score: $(expected score)"
expect_line sample.log.out "Claimed in the log: $(expected score), agrees"
expect_line sample.log.out "Dupes: $(expected dupes) (no points, no multiplier)"
while read -r line call band first; do
    [ "$band" = off ] && band="no contest band"
    expect_line sample.log.out "  sample.log:$line: $call again on $band, first worked at line $first"
done < <(expected dupe)
expect_line sample.log.out "Fill-in check: $(expected fillin_differences) QSOs where the fill-in from an earlier QSO differs from the log"
while read -r line call name number filled_name filled_number; do
    expect_line sample.log.out "  sample.log:$line: $call logged $name $number, fill-in gave $filled_name $filled_number"
done < <(expected fillin | head -5)
expect_line sample.log.out "  ... and $(($(expected fillin_differences) - 5)) more (--all-fill-ins shows them all, as do --json FILE and --html FILE)"
expect_line sample.log.out "Skipped lines: 0 bad (reported on stderr), $(expected x_qso_skipped) X-QSO"
expect_line sample.log.out "Warnings: none"
pages=$(expected page | wc -l)
expect_line sample.log.out "Log sheet: sample-sheet.txt, $pages pages"

# The sheet's first page: heading, 50 QSO lines from the module's columns, the module's footer.
tr -d '\r' <sample-sheet.txt >sheet.txt
sed -n '1,/^Claimed QSOs/p' sheet.txt >page1.txt
expect_line page1.txt "Dravik Torvane log sheet of K9TOR, page 1 of $pages"
[ "$(grep -cE '^ +[0-9]+  ' page1.txt)" = 50 ] || fail "page 1 holds $(grep -cE '^ +[0-9]+  ' page1.txt) QSO lines, expected 50"
# The host's columns (number, date, time, frequency, mode) come before the module's.
sheet_line() {  # sheet_line NUMBER QSO-LINE MULT-COLUMN: the sheet's line for a QSO line of the log
    local _ frequency mode date time sent_call sent_name sent_number call name number
    read -r _ frequency mode date time sent_call sent_name sent_number call name number <<<"$2"
    printf '%4d  %-10s  %-4s  %5s  %-2s  %-13s %-10s %-4s %-13s %-10s %-4s %s' "$1" "$date" "$time" "$frequency" \
        "$mode" "$sent_call" "$sent_name" "$sent_number" "$call" "$name" "$number" "$3"
}
expect_line page1.txt "   #  Date        Time   Freq  Mo  CALL          NAME       ID/S CALL          NAME       ID/S M"
expect_line page1.txt "$(sheet_line 1 "$(grep -m1 '^QSO:' sample.log)" 1)"
# A dupe keeps no multiplier number and carries the host's mark.
read -r dupe_line _ < <(expected dupe)
dupe_number=$(head -n "$dupe_line" sample.log | grep -c '^QSO:')
expect_line sheet.txt "$(sheet_line "$dupe_number" "$(sed -n "${dupe_line}p" sample.log)" "   DUPE")"
[ "$(grep -c ' DUPE$' sheet.txt)" = "$(expected dupes)" ] ||
    fail "the sheet marks $(grep -c ' DUPE$' sheet.txt) dupes, expected $(expected dupes)"
read -r _ qsos points mults < <(expected page | head -1)
expect_line page1.txt "Claimed QSOs: $qsos, points: $points, multipliers: $mults this page."
read -r _ qsos points mults < <(expected page | tail -1)
[ "$(grep '^Claimed QSOs' sheet.txt | tail -1)" = "Claimed QSOs: $qsos, points: $points, multipliers: $mults this page." ] ||
    fail "last footer is [$(grep '^Claimed QSOs' sheet.txt | tail -1)], expected page $pages: $qsos $points $mults"
expect_line sheet.txt "Dupes: $(expected dupes), marked DUPE; they bring no points and no multiplier."
[ "$(tail -1 sheet.txt)" = "Score: $(expected score)" ] || fail "sheet ends [$(tail -1 sheet.txt)]"

# --- The JSON report holds the same results, and every fill-in difference; --all-fill-ins lists
# them all in the text too.
score sample.log --json sample.json --all-fill-ins
expect_rc "sample with --json" 0 "$rc"
expect_line sample.log.out "JSON report: sample.json"
while read -r line call name number filled_name filled_number; do
    expect_line sample.log.out "  sample.log:$line: $call logged $name $number, fill-in gave $filled_name $filled_number"
done < <(expected fillin)
/usr/bin/python3 - sample.json sample.expected "$sample_category" <<'PYTHON' || fail "sample.json does not hold what sample.expected says"
import json, sys
report = json.load(open(sys.argv[1]))
rows = [line.split() for line in open(sys.argv[2]) if not line.startswith("#")]
value = {row[0]: int(row[1]) for row in rows if len(row) == 2}
names = {"off": "out-of-band"}
problems = []
def check(what, got, want):
    if got != want:
        problems.append("%s: %r, expected %r" % (what, got, want))
for field in ("qsos", "dupes", "multipliers", "points", "score"):
    check(field, report[field], value[field])
check("claimed", report["claimed"], value["score"])
check("category", report["category"], sys.argv[3])
check("other_band", [report["other_band"], report["other_band_qsos"]], [0, []])
check("bands", [[b["name"], b["qsos"], b["dupes"], b["points"], b["new_multipliers"]] for b in report["bands"]],
      [[names.get(r[1], r[1])] + [int(x) for x in r[2:]] for r in rows if r[0] == "band"])
check("dupe_qsos", [[d["line"], d["call"], d["band"], d["first_line"]] for d in report["dupe_qsos"]],
      [[int(r[1]), r[2], names.get(r[3], r[3]), int(r[4])] for r in rows if r[0] == "dupe"])
check("fillin_differences", [[d["line"], d["call"], d["logged"]["name"], d["logged"]["number"], d["filled"]["name"],
                               d["filled"]["number"]] for d in report["fillin_differences"]],
      [[int(r[1])] + r[2:] for r in rows if r[0] == "fillin"])
check("warnings", report["warnings"], [])
check("bad_lines", report["bad_lines"], [])
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PYTHON

# --- Later runs load the operator data from the state file, without the dialog: even for a log
# whose own sent exchange is different.
cp sample.log.out first-run.out
score sample.log --state sample.stg
expect_rc "sample, second run" 0 "$rc"
expect_line sample.log.out "Operator PAT 77: loaded from sample.stg (no setup dialog)"
expect_line sample.log.out "Score: $(expected score)"
score other_operator.log --state sample.stg
expect_rc "other operator's log with the state file" 4 "$rc"
expect_line other_operator.log.out "Operator PAT 77: loaded from sample.stg (no setup dialog)"
expect_line other_operator.log.out "  other_operator.log:7: the log's sent exchange SAM 567 differs from the operator PAT 77 loaded from sample.stg; the sheet shows PAT 77"
score other_operator.log
expect_rc "other operator's log without a state file" 0 "$rc"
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
--html ./Guarded.Log|score-log: --html ./Guarded.Log names the log itself; give another file
--json out.json --html ./OUT.JSON|score-log: --json and --html name one file (./OUT.JSON); give two
EOF

# A write that fails leaves the previous file byte for byte, and no temporary file beside it.
# The state fixtures are made here: a structured-storage file of another program (no Torvane
# stream), and one of ours whose operator fields are empty (so it is loaded, the dialog runs and
# the state is saved) with a stream of another program beside ours.
mkdir -p streams sheet-folder html-folder
printf 'x' >streams/Other
printf '\x06\x00\x0b\x00\x00\x00\x03\x00\x0b\x00\x0f\x00\x0e\x00\x07\x00\x1d\x00' >streams/Torvane
head -c 21 /dev/zero >>streams/Torvane  # the name and the number: empty
printf 'kept by another program' >streams/Notes
gsf createole foreign.stg streams/Other >/dev/null 2>&1 || fail "gsf createole foreign.stg"
gsf createole unnamed.stg streams/Torvane streams/Notes >/dev/null 2>&1 || fail "gsf createole unnamed.stg"
# Two state files of ours that the module cannot use, refused and kept as they are: a Torvane
# stream of no bytes, and one whose data lies past the end of the file (its directory entry points
# at a sector that is not there), which Load reports as a failure.
mkdir -p empty-stream && : >empty-stream/Torvane
gsf createole empty-stream.stg empty-stream/Torvane >/dev/null 2>&1 || fail "gsf createole empty-stream.stg"
gsf createole garbled-stream.stg streams/Torvane >/dev/null 2>&1 || fail "gsf createole garbled-stream.stg"
/usr/bin/python3 - garbled-stream.stg <<'PYTHON' || fail "garbled-stream.stg not made"
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
entry = next(at for at in range(512, len(data), 128) if data[at:at + 14] == "Torvane".encode("utf-16-le"))
struct.pack_into("<I", data, entry + 116, 0xFFF)  # the first sector of the stream, past the file's end
open(sys.argv[1], "wb").write(data)
PYTHON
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
|html-folder|html-folder|--html html-folder|1|score-log: HTML report: html-folder: cannot be replaced
16|kept-report.html|previous-sheet.txt|--html kept-report.html|1|score-log: HTML report: kept-report.html: cannot write
1|kept.stg|unnamed.stg|--state kept.stg|1|score-log: operator setup: kept.stg: could not save the operator data
|refused.stg|foreign.stg|--state refused.stg|1|score-log: operator setup: refused.stg: a structured-storage file of another program
|empty.stg|empty-stream.stg|--state empty.stg|1|score-log: operator setup: empty.stg: its Torvane stream is empty; not used, not replaced
|garbled.stg|garbled-stream.stg|--state garbled.stg|1|score-log: operator setup: garbled.stg: the module cannot load its Torvane stream (Load 0x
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
expect_rc "malformed log" 4 "$rc"
while IFS='|' read -r line message; do
    expect_line malformed.log.err "malformed.log:$line: $message"
    expect_line malformed.log.out "  malformed.log:$line: skipped: $message"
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
# W1ABC on 20M, then again on 40M: no dupe, a point and no new multiplier.
for row in "80M 1 0 1 1" "40M 1 0 1 0" "20M 1 0 1 1" "out-of-band 1 0 0 1" "Total 4 0 3 3"; do
    read -r band qsos dupes points mults <<<"$row"
    expect_line malformed.log.out "$(band_row "$band" "$qsos" "$dupes" "$points" "$mults")"
done
expect_line malformed.log.out "Score: 9"
expect_line malformed.log.out "Claimed in the log: 6, does NOT agree (off by -3)"
expect_line malformed.log.out "Skipped lines: 10 bad (reported on stderr), 1 X-QSO"
expect_line malformed.log.out "Warnings: 11"
expect_line malformed.log.out "  malformed.log:5: CLAIMED-SCORE 6 does not agree with the score 9 (off by -3)"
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
score --help
expect_rc "--help" 0 "$rc"
grep -q "^usage: score-log LOG" ./--help.out && grep -q -- "--json FILE" ./--help.out || fail "no help: $(cat ./--help.out)"

# --- Small logs made here. A clean one scores 2 multipliers (W1ABC, W2XYZ) times 3 points, and
# each problem put into it gives its warning, with the line it is about, and exit code 4.
clean_header=$'START-OF-LOG: 3.0\nCALLSIGN: K9TOR\nCONTEST: DRAVIK-TORVANE\nCATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-BAND: ALL\nCATEGORY-POWER: LOW\nCLAIMED-SCORE: 6'
clean_qsos=$'QSO: 14025 CW 2026-12-16 1301 K9TOR PAT 77 W1ABC BOB MA
QSO:  7025 CW 2026-12-16 1302 K9TOR PAT 77 W1ABC BOB MA
QSO:  3550 CW 2026-12-16 1303 K9TOR PAT 77 W2XYZ ANN 12'
printf '%s\n%s\nEND-OF-LOG:\n' "$clean_header" "$clean_qsos" >clean.log
make_case() {  # make_case NAME: the clean log with NAME's problem, as NAME.log
    case $1 in
        wrong_claim) sed 's/^CLAIMED-SCORE: 6$/CLAIMED-SCORE: 999/' clean.log ;;
        unreadable_claim) sed 's/^CLAIMED-SCORE: 6$/CLAIMED-SCORE: lots/' clean.log ;;
        no_end_of_log) grep -v '^END-OF-LOG:' clean.log ;;
        cut_off) grep -v '^END-OF-LOG:' clean.log | sed '$s/ 1303 .*//' ;;
        qso_after_end) cat clean.log && echo 'QSO: 14030 CW 2026-12-16 1304 K9TOR PAT 77 W3Q ED 5' ;;
        megahertz) sed 's/^QSO: 14025 /QSO: 14 /' clean.log ;;
        megahertz_decimal) sed 's/^QSO:  7025 /QSO: 7.025 /' clean.log ;;
        nul_byte) sed 's/W2XYZ ANN/W2XYZ A\x00NN/' clean.log ;;
        # VE3ABC/VE8 on 20M, then VE3ABC/VE8X on 40M: one multiplier for both.
        shared_first_ten) sed '8s|W1ABC|VE3ABC/VE8|; 9s|W1ABC|VE3ABC/VE8X|' clean.log ;;
        sent_exchange_changes) sed 's/1303 K9TOR PAT 77/1303 K9TOR SAM 567/' clean.log ;;
        no_category) grep -v '^CATEGORY-' clean.log ;;
        unknown_power) sed 's/^CATEGORY-POWER: LOW$/CATEGORY-POWER: QRO/' clean.log ;;
        # A CATEGORY line is read only in a version 2 log; the version 2 log reads nothing else.
        category_line_in_version_3) sed '4s/.*/CATEGORY: SINGLE-OP ALL LOW/; 5,6d' clean.log ;;
        version_two) sed '1s/3.0/2.0/; 4s/.*/CATEGORY: SINGLE-OP ALL QRP/' clean.log ;;
        version_two_one_word) sed '1s/3.0/2.0/; 4s/.*/CATEGORY: MULTI-OP/; 5,6d' clean.log ;;
        # The contest's name as the sponsor reads it: any case, a blank or an underscore for the hyphen.
        contest_blank) sed 's/^CONTEST: .*/CONTEST: DRAVIK TORVANE/' clean.log ;;
        contest_underscore) sed 's/^CONTEST: .*/CONTEST:  dravik_torvane /' clean.log ;;
        contest_two_hyphens) sed 's/^CONTEST: .*/CONTEST: DRAVIK--TORVANE/' clean.log ;;
    esac >"$1.log"
}
while IFS='|' read -r name status warning; do
    make_case "$name"
    score "$name.log"
    expect_rc "$name" "$status" "$rc"
    expect_line "$name.log.out" "  $name.log:$warning"
done <<'EOF'
wrong_claim|4|7: CLAIMED-SCORE 999 does not agree with the score 6 (off by 993)
unreadable_claim|4|7: CLAIMED-SCORE 'lots' cannot be read: not a whole number
no_end_of_log|4|10: no END-OF-LOG: line; the log may be cut off after this line
cut_off|4|10: skipped: bad QSO line: expected 10 fields after QSO: (11 with a transmitter id), found 3
cut_off|4|10: no END-OF-LOG: line; the log may be cut off after this line
qso_after_end|4|12: 1 QSO line after END-OF-LOG: (line 11), scored all the same
megahertz|4|8: skipped: bad QSO line: frequency '14' is below 1800 and no band code: Cabrillo wants kHz (14 MHz is 14000)
megahertz_decimal|4|9: skipped: bad QSO line: frequency '7.025' looks like MHz: Cabrillo wants kHz (7.025 MHz is 7025)
nul_byte|4|10: skipped: byte 0x00 at column 51 cannot be in a Cabrillo line
shared_first_ten|4|9: VE3ABC/VE8X shares its first 10 characters with VE3ABC/VE8 (line 8): the module counts the two as one multiplier
sent_exchange_changes|4|10: the sent exchange changes to K9TOR SAM 567 (it was K9TOR PAT 77 up to line 9)
no_category|4|1: CATEGORY-OPERATOR is missing: taken as SINGLE-OP by the sponsor
no_category|4|1: CATEGORY-BAND is missing: taken as ALL by the sponsor
no_category|4|1: CATEGORY-POWER is missing: taken as HIGH by the sponsor
unknown_power|4|6: CATEGORY-POWER is "QRO", none of HIGH, LOW, QRP: taken as HIGH by the sponsor
category_line_in_version_3|4|1: CATEGORY-BAND is missing: taken as ALL by the sponsor
version_two_one_word|4|4: CATEGORY's band (its second word) is missing: taken as ALL by the sponsor
version_two_one_word|4|4: CATEGORY's power (its third word) is missing: taken as HIGH by the sponsor
EOF
expect_line no_category.log.out "Category: SINGLE-OP ALL HIGH"
expect_line unknown_power.log.out "Category: SINGLE-OP ALL HIGH"
expect_line version_two_one_word.log.out "Category: MULTI-OP ALL HIGH"
expect_line megahertz.log.err "megahertz.log:8: bad QSO line: frequency '14' is below 1800 and no band code: Cabrillo wants kHz (14 MHz is 14000)"
expect_line shared_first_ten.log.out "Totals: 2 multipliers, 3 points"

# The clean log with every kind of line end, with a byte-order mark, and with what is normal in a
# log (an X-QSO line, a QSO on no contest band, a dupe) scores 6, with no warning and exit code 0.
normal_qsos=$'X-QSO: 14025 CW 2026-12-16 1304 K9TOR PAT 77 W9SKIP ANN 12
QSO: 10105 CW 2026-12-16 1305 K9TOR PAT 77 W2XYZ ANN 12
QSO: 14030 CW 2026-12-16 1306 K9TOR PAT 77 W1ABC BOB MA'
printf '%s\n%s\n%s\nEND-OF-LOG:\n' "$clean_header" "$clean_qsos" "$normal_qsos" >normal.log
sed 's/$/\r/' clean.log >crlf.log
tr '\n' '\r' <clean.log >cr_only.log
sed 's/$/\r\r/' clean.log >cr_cr_lf.log
{ printf '\xEF\xBB\xBF'; sed '2~2s/$/\r/' clean.log; } >bom_mixed.log
for name in version_two contest_blank contest_underscore contest_two_hyphens; do make_case "$name"; done
score contest_two_hyphens.log
expect_rc "CONTEST: DRAVIK--TORVANE" 1 "$rc"
expect_line contest_two_hyphens.log.err "contest_two_hyphens.log:3: CONTEST is DRAVIK--TORVANE; this module scores DRAVIK-TORVANE"
for name in clean normal crlf cr_only cr_cr_lf bom_mixed version_two contest_blank contest_underscore; do
    score "$name.log"
    expect_rc "$name" 0 "$rc"
    expect_line "$name.log.out" "Totals: 2 multipliers, 3 points"
    expect_line "$name.log.out" "Score: 6"
    expect_line "$name.log.out" "Claimed in the log: 6, agrees"
    expect_line "$name.log.out" "Warnings: none"
    [ -s "$name.log.err" ] && fail "$name.log gave messages: $(cat "$name.log.err")"
done
expect_line clean.log.out "Category: SINGLE-OP ALL LOW"
expect_line version_two.log.out "Category: SINGLE-OP ALL QRP"
expect_line normal.log.out "Skipped lines: 0 bad (reported on stderr), 1 X-QSO"
expect_line normal.log.out "Dupes: 1 (no points, no multiplier)"
expect_line normal.log.out "  normal.log:13: W1ABC again on 20M, first worked at line 8"

# --- Dupes scored as Karvel hands them over, worked out by hand: the second QSO with a call on a
# band gets no point and no multiplier; 30 m and 17 m are both no contest band, so one band here.
cat >dupes.log <<'EOF'
START-OF-LOG: 3.0
CALLSIGN: K9TOR
CONTEST: DRAVIK-TORVANE
CATEGORY-OPERATOR: SINGLE-OP
CATEGORY-BAND: ALL
CATEGORY-POWER: LOW
CLAIMED-SCORE: 12
QSO: 14025 CW 2026-12-16 1301 K9TOR PAT 77 W1ABC BOB MA
QSO: 14030 CW 2026-12-16 1302 K9TOR PAT 77 W1ABC BOB MA
QSO:  7025 CW 2026-12-16 1303 K9TOR PAT 77 W1ABC BOB MA
QSO: 10105 CW 2026-12-16 1304 K9TOR PAT 77 W2XYZ ANN 12
QSO: 18100 CW 2026-12-16 1305 K9TOR PAT 77 W2XYZ ANN 12
QSO: 21025 CW 2026-12-16 1306 K9TOR PAT 77 W2XYZ ANN 12
QSO: 21030 CW 2026-12-16 1307 K9TOR PAT 77 W3Q ED 5
QSO: 21040 CW 2026-12-16 1308 K9TOR PAT 77 W3Q ED 5
END-OF-LOG:
EOF
# 3 multipliers (W1ABC, W2XYZ, W3Q) times 4 points (20M, 40M, 15M twice): 12. Counting the dupes
# as QSOs would give 3 times 6.
score dupes.log --sheet dupes-sheet.txt
expect_rc "dupes" 0 "$rc"
for row in "20M 2 1 1 1" "40M 1 0 1 0" "15M 3 1 2 1" "out-of-band 2 1 0 1" "Total 8 3 4 3"; do
    read -r band qsos dupes points mults <<<"$row"
    expect_line dupes.log.out "$(band_row "$band" "$qsos" "$dupes" "$points" "$mults")"
done
expect_line dupes.log.out "Totals: 3 multipliers, 4 points"
expect_line dupes.log.out "Score: 12"
expect_line dupes.log.out "Dupes: 3 (no points, no multiplier)"
expect_line dupes.log.out "  dupes.log:9: W1ABC again on 20M, first worked at line 8"
expect_line dupes.log.out "  dupes.log:12: W2XYZ again on no contest band, first worked at line 11"
expect_line dupes.log.out "  dupes.log:15: W3Q again on 15M, first worked at line 14"
expect_line dupes.log.out "Warnings: none"
tr -d '\r' <dupes-sheet.txt >dupes-sheet.lf
expect_line dupes-sheet.lf "   2  2026-12-16  1302  14030  CW  K9TOR         PAT        77   W1ABC         BOB        MA      DUPE"
expect_line dupes-sheet.lf "   4  2026-12-16  1304  10105  CW  K9TOR         PAT        77   W2XYZ         ANN        12   2"
expect_line dupes-sheet.lf "Dupes: 3, marked DUPE; they bring no points and no multiplier."
expect_line dupes-sheet.lf "Score: 12"

# --- A 20M entry scored as the sponsor scores it, worked out by hand: its QSOs on 40M and on no
# contest band are handed over as not counted (W1ABC again on 40M is other band, and so is W2XYZ
# again on 40M: neither is a dupe; W2XYZ brings no multiplier), so 2 multipliers (W1ABC, W3Q) times
# 2 points. As an ALL entry the same QSOs would give 4 times 4.
cat >single_band.log <<'EOF'
START-OF-LOG: 3.0
CALLSIGN: K9TOR
CONTEST: DRAVIK-TORVANE
CATEGORY-OPERATOR: SINGLE-OP
CATEGORY-BAND: 20M
CATEGORY-POWER: LOW
CLAIMED-SCORE: 4
QSO: 14025 CW 2026-12-16 1301 K9TOR PAT 77 W1ABC BOB MA
QSO:  7025 CW 2026-12-16 1302 K9TOR PAT 77 W1ABC BOB MA
QSO:  7030 CW 2026-12-16 1303 K9TOR PAT 77 W2XYZ ANN 12
QSO:  7035 CW 2026-12-16 1303 K9TOR PAT 77 W2XYZ ANN 12
QSO: 14030 CW 2026-12-16 1304 K9TOR PAT 77 W1ABC BOB MA
QSO: 14035 CW 2026-12-16 1305 K9TOR PAT 77 W3Q ED 5
QSO: 10105 CW 2026-12-16 1306 K9TOR PAT 77 W4R SUE 7
END-OF-LOG:
EOF
score single_band.log --sheet single-band-sheet.txt --json single-band.json
expect_rc "single-band entry" 4 "$rc"
expect_line single_band.log.out "Category: SINGLE-OP 20M LOW"
# The band table has an other-band column for such an entry only.
other_column() { printf '%s %10s' "$(band_row "${@:1:5}")" "$6"; }
expect_line single_band.log.out "$(printf '%-11s %6s %6s %7s %10s %10s' Band QSOs Dupes Points 'New mults' 'Other band')"
for row in "40M 3 0 0 0 3" "20M 3 1 2 2 0" "out-of-band 1 0 0 0 1" "Total 7 1 2 2 4"; do
    read -r band qsos dupes points mults other <<<"$row"
    expect_line single_band.log.out "$(other_column "$band" "$qsos" "$dupes" "$points" "$mults" "$other")"
done
expect_line single_band.log.out "Totals: 2 multipliers, 2 points"
expect_line single_band.log.out "Score: 4"
expect_line single_band.log.out "Claimed in the log: 4, agrees"
expect_line single_band.log.out "Dupes: 1 (no points, no multiplier)"
expect_line single_band.log.out "  single_band.log:12: W1ABC again on 20M, first worked at line 8"
expect_line single_band.log.out "Other band: 4 (the entry is 20M: not counted, no points, no multiplier)"
expect_line single_band.log.out "  single_band.log:9: W1ABC on 40M"
expect_line single_band.log.out "  single_band.log:11: W2XYZ on 40M"
expect_line single_band.log.out "  single_band.log:14: W4R on out-of-band"
expect_line single_band.log.out "Warnings: 1"
expect_line single_band.log.out "  single_band.log:9: the entry is SINGLE-OP 20M LOW: 4 QSOs on other bands (40M 3, out-of-band 1) are not counted, as the sponsor counts only those on 20M"
tr -d '\r' <single-band-sheet.txt >single-band-sheet.lf
expect_line single-band-sheet.lf "   3  2026-12-16  1303   7030  CW  K9TOR         PAT        77   W2XYZ         ANN        12      OTHER BAND"
expect_line single-band-sheet.lf "Other band: 4, marked OTHER BAND; off the band of the entry, they are not counted."
expect_line single-band-sheet.lf "Score: 4"
/usr/bin/python3 - single-band.json <<'PYTHON' || fail "single-band.json: $(cat single-band.json)"
import json, sys
report = json.load(open(sys.argv[1]))
assert report["category"] == "SINGLE-OP 20M LOW", report["category"]
assert [report["score"], report["qsos"], report["dupes"], report["other_band"]] == [4, 7, 1, 4]
assert [[q["line"], q["call"], q["band"]] for q in report["other_band_qsos"]] == \
    [[9, "W1ABC", "40M"], [10, "W2XYZ", "40M"], [11, "W2XYZ", "40M"], [14, "W4R", "out-of-band"]], \
    report["other_band_qsos"]
PYTHON

# --- More distinct calls than the module's table holds: 1003 calls on 20M, then the first one
# again on 40M. The last 3 calls get no multiplier; the repeat still brings its point.
{
    printf 'START-OF-LOG: 3.0\nCALLSIGN: K9TOR\nCONTEST: DRAVIK-TORVANE\nCATEGORY-OPERATOR: SINGLE-OP\n'
    printf 'CATEGORY-BAND: ALL\nCATEGORY-POWER: LOW\nCLAIMED-SCORE: 1004000\n'
    for n in $(seq 1 1003); do printf 'QSO: 14025 CW 2026-12-16 1301 K9TOR PAT 77 K%04d BOB MA\n' "$n"; done
    printf 'QSO: 7025 CW 2026-12-16 1302 K9TOR PAT 77 K0001 BOB MA\nEND-OF-LOG:\n'
} >full_table.log
score full_table.log
expect_rc "full table" 4 "$rc"
expect_line full_table.log.out "Totals: 1000 multipliers, 1004 points"
expect_line full_table.log.out "Score: 1004000"
expect_line full_table.log.out "Warnings: 1"
expect_line full_table.log.out "  full_table.log:1008: the module's multiplier table is full at 1000 multipliers: from this QSO on, 3 new calls got no multiplier (the first K1001)"

finish score_log_test

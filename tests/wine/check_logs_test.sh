#!/usr/bin/env bash
# check-logs end to end under Wine, through the registered torvane.dll: whole contests written by
# examples/make_contest.py (two seeds) checked row by row against the results it worked out from
# the checking rules alone (results.csv exactly, every report's removed or flagged lines against
# ubn.csv, rejected.txt, each log's clock offset against the one found there), and once more with the
# clocks corrected; a small contest made here with one QSO of every kind, whose reports must read as
# written below; the sponsor's categories, other band, places and clocks, with and without
# --correct-clocks;
# the logs left out and why; a second check into the same folder, one with --no-html and one that
# cannot write a file; the wrong command lines and the unregistered module.
#   check_logs_test.sh BIN_DIR   (inside cmake/wine-session.sh)
source "$(dirname "$0")/support/wine_script.sh"
enter_work_folder check_logs_test

# check NAME ARGS...: runs check-logs with stdout in NAME.out, stderr in NAME.err (CRs dropped); sets rc.
check() { run "$1" check-logs "${@:2}"; }
# report_file OUTDIR CALL [EXTENSION]: the station's file, named as check-logs names it: each '/' a
# '-', and a '_' before a name Windows keeps for a device.
report_file() {
    local stem=${2//\//-} device='^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$'
    [[ ${stem%%.*} =~ $device ]] && stem=_$stem
    echo "$1/ubn/$stem.${3:-txt}"
}

# compare_with_expected OUTDIR EXPECTED [no-pages]: what check-logs wrote against what make_contest.py
# worked out in EXPECTED (its results.csv and ubn.csv; rejected.txt there or in the contest's
# expected/, which the clocks change nothing of); a page beside each report unless no-pages.
compare_with_expected() {
    local dir=$1 expected=$2 pages_wanted=${3:-}
    local rejected=$expected/rejected.txt
    [ -f "$rejected" ] || rejected=$(dirname "$expected")/expected/rejected.txt
    # results.csv, byte for byte; the rows that differ are shown.
    if ! cmp -s "$dir/results.csv" "$expected/results.csv"; then
        fail "$dir/results.csv differs from $expected/results.csv (< check-logs, > expected):"
        diff "$dir/results.csv" "$expected/results.csv" | grep '^[<>]' | head -20 >&2
    fi
    # A report for every log checked and for no other; each line it lists as removed or flagged
    # (LINE LETTER BAND DATE TIME CALL ...), read up to the next heading, against ubn.csv; each
    # report's checked score, against results.csv.
    local calls call file score
    calls=$(tail -n +2 "$expected/results.csv" | cut -d, -f1)
    for call in $calls; do
        file=$(report_file "$dir" "$call")
        [ -f "$file" ] || { fail "no report $file"; continue; }
        awk -v call="$call" '/^QSOs removed or flagged/ { listed = 1; next } listed && /^[^ ]/ { listed = 0 }
            listed && $1 ~ /^[0-9]+$/ && $2 ~ /^[DNBXUO]$/ { print call "," $1 "," $2 "," $3 "," $4 "," $5 "," $6 }' "$file"
        score=$(sed -n 's/^  Checked score: *//p' "$file")
        [ "$score" = "$(grep "^$call," "$expected/results.csv" | cut -d, -f12)" ] ||
            fail "$file: checked score [$score], results.csv says $(grep "^$call," "$expected/results.csv")"
    done | LC_ALL=C sort -t, -k1,1 -k2,2n >"$dir.got-ubn.csv"
    tail -n +2 "$expected/ubn.csv" | LC_ALL=C sort -t, -k1,1 -k2,2n >"$dir.want-ubn.csv"
    if ! cmp -s "$dir.got-ubn.csv" "$dir.want-ubn.csv"; then
        fail "$dir: the reports' lines differ from $expected/ubn.csv (< reports, > expected):"
        diff "$dir.got-ubn.csv" "$dir.want-ubn.csv" | grep '^[<>]' | head -20 >&2
    fi
    local reports
    reports=$(find "$dir/ubn" -type f -name '*.txt' | wc -l)
    [ "$reports" = "$(echo "$calls" | wc -w)" ] || fail "$dir/ubn holds $reports reports for $(echo "$calls" | wc -w) logs"
    local pages
    pages=$(find "$dir/ubn" -type f -name '*.html' | wc -l)
    [ "$pages" = "$([ "$pages_wanted" = no-pages ] && echo 0 || echo "$reports")" ] ||
        fail "$dir/ubn holds $pages pages for $reports reports${pages_wanted:+ ($pages_wanted)}"
    [ "$((pages + reports))" = "$(find "$dir/ubn" -type f | wc -l)" ] || fail "$dir/ubn holds other files: $(ls "$dir/ubn")"
    # rejected.txt: file, call and reason code of each log left out, in file order; a superseded one
    # names the file checked in its place (results.csv's file column).
    if ! diff <(grep -v '^#' "$dir/rejected.txt" | cut -d' ' -f1-3) <(grep -v '^#' "$rejected") >"$dir.rejected.diff"; then
        fail "$dir/rejected.txt differs from $rejected (< check-logs, > expected):"
        cat "$dir.rejected.diff" >&2
    fi
    local name reason checked
    while read -r name call reason; do
        [ "$reason" = superseded ] || continue
        checked=$(csv_column "$expected/results.csv" file | grep "^$call," | cut -d, -f2)
        grep -F "$name $call superseded" "$dir/rejected.txt" | grep -qF "$checked" ||
            fail "$dir/rejected.txt does not say that $checked was checked in place of $name"
    done < <(grep -v '^#' "$rejected")
}

# csv_column CSV NAME: "call,VALUE" for each row, VALUE from the column headed NAME.
csv_column() {
    awk -F, -v name="$2" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == name) column = i; next }
        { print $1 "," (column ? $column : "(no column " name ")") }' "$1"
}

# compare_clocks OUTDIR CLOCKS: each log's clock offset in results.csv against the offset_found
# make_contest.py worked out (CLOCKS is its clocks.csv), and said in words in the report when not 0.
compare_clocks() {
    local dir=$1 clocks=$2
    if ! diff <(csv_column "$dir/results.csv" clock_offset | LC_ALL=C sort) \
        <(csv_column "$clocks" offset_found | LC_ALL=C sort) >"$dir.clocks.diff"; then
        fail "$dir/results.csv's clock_offset differs from $clocks's offset_found (< check-logs, > expected):"
        head -20 "$dir.clocks.diff" >&2
    fi
    local call offset words
    while IFS=, read -r call offset; do
        [ "$offset" = 0 ] && continue
        words="your log's times are about ${offset#-} minutes $([ "$offset" -gt 0 ] && echo behind || echo ahead of) the other logs'"
        grep -qF "$words" "$(report_file "$dir" "$call")" || fail "$(report_file "$dir" "$call") does not say: $words"
    done < <(csv_column "$clocks" offset_found)
}

# --- Not registered: a clear message and exit code 3, then registration through regsvr32.
mkdir -p empty_logs
regsvr32 /u
expect_rc "regsvr32 /u torvane.dll" 0 $?
check unregistered empty_logs --out unregistered --registered
expect_rc "unregistered module" 3 "$rc"
grep -q "not registered" unregistered.err || fail "no 'not registered' message: $(cat unregistered.err)"
regsvr32
expect_rc "regsvr32 torvane.dll" 0 $?

# --- Generated contests, checked row by row.
for seed in 20261216 7; do
    /usr/bin/python3 "$root/examples/make_contest.py" --out "seed$seed" --seed "$seed" 2>"seed$seed.generator" ||
        fail "make_contest.py --seed $seed failed: $(cat "seed$seed.generator")"
    check "seed$seed" "seed$seed/logs" --out "seed$seed/out"
    expect_rc "contest of seed $seed" 0 "$rc"
    [ -s "seed$seed.err" ] && fail "seed $seed gave messages: $(cat "seed$seed.err")"
    compare_with_expected "seed$seed/out" "seed$seed/expected"
    compare_clocks "seed$seed/out" "seed$seed/expected/clocks.csv"
done

# --- With the clocks corrected: the verdicts and scores worked out on corrected times; the offsets
# shown are the same.
check corrected seed20261216/logs --out seed20261216/corrected --correct-clocks
expect_rc "--correct-clocks" 0 "$rc"
[ -s corrected.err ] && fail "--correct-clocks gave messages: $(cat corrected.err)"
compare_with_expected seed20261216/corrected seed20261216/expected-corrected
compare_clocks seed20261216/corrected seed20261216/expected/clocks.csv

# --- A second check into the same folder: the reports of the first are gone, not mixed in.
check again seed7/logs --out seed20261216/out
expect_rc "second check into one folder" 0 "$rc"
compare_with_expected seed20261216/out seed7/expected
[ "$(ls seed20261216/out)" = "$(printf 'rejected.txt\nresults.csv\nresults.html\nubn')" ] ||
    fail "seed20261216/out holds more than the outputs: $(ls seed20261216/out)"

# --- --no-html: the reports only; the results.html of the check before goes, as its pages went.
check text seed20261216/logs --out seed20261216/out --no-html
expect_rc "--no-html" 0 "$rc"
compare_with_expected seed20261216/out seed20261216/expected no-pages
[ "$(ls seed20261216/out)" = "$(printf 'rejected.txt\nresults.csv\nubn')" ] ||
    fail "seed20261216/out after --no-html: $(ls seed20261216/out)"
expect_line text.out "  seed20261216/out/ubn/ (a report per log checked)"

# --- A file that cannot be written half-way through: with file sizes limited to 4 KB, which the first
# page passes, check-logs ends with exit code 1 and names the file and why; the outputs of the check
# before stay as they were, and no fresh folder is left behind. (The session's Wine server runs
# already, so the limit is check-logs' alone.)
listing() { (cd "$1" && find . -type f -exec md5sum {} + | LC_ALL=C sort -k2); }
listing seed20261216/out >limited.before
with_file_limit 4 wine "$bin/check-logs.exe" seed20261216/logs --out seed20261216/out >limited.out 2>limited.err.crlf
expect_rc "a file that cannot be written" 1 $?
tr -d '\r' <limited.err.crlf >limited.err
grep -qE '^check-logs: seed20261216/out/ubn/[A-Z0-9_-]+\.(txt|html): cannot write \([A-Za-z].*\)$' limited.err &&
    ! grep -qE '\((Success|No error)\)' limited.err || fail "no file and reason named: $(cat limited.err)"
listing seed20261216/out | cmp -s - limited.before || fail "seed20261216/out changed though the check failed"
[ -z "$(find seed20261216 -maxdepth 2 -name '*.~*')" ] || fail "a temporary was left: $(find seed20261216 -name '*.~*')"

# --- A small contest with one QSO of every kind, and the logs that cannot be used.
mkdir -p small/logs small/logs/broken.log
qso() { printf 'QSO: %5s CW %s %s %-4s %-4s %-4s %-14s %-4s %s\n' "$@"; }  # freq date time from name nr call name nr
header() { printf 'START-OF-LOG: 3.0\nCALLSIGN: %s\nCONTEST: %s\n' "$1" "${2:-DRAVIK-TORVANE}"; }
{
    header K1A
    echo "CLAIMED-SCORE: 99"
    qso 14025 2026-12-16 1300 K1A ANN 11 K2B BOB 0357 # 5 kept
    qso 14030 2026-12-16 1310 K1A ANN 11 K2B BOB 0357 # 6 dupe
    qso 7025 2026-12-16 1320 K1A ANN 11 K2B BOB 0357  # 7 not in log: K2B has it 30 minutes later
    qso 21025 2026-12-16 1330 K1A ANN 11 K2B BOB 0357 # 8 not in log: K2B has it on 40M only
    qso 14035 2026-12-16 1340 K1A ANN 11 K1A ANN 11   # 9 not in log: our own call
    qso 14040 2026-12-16 1400 K1A ANN 11 K2X BOB 0357 # 10 busted call: K2B logged us at 1401
    qso 14045 2026-12-16 1410 K1A ANN 11 K3C CAL 34   # 11 busted exchange: K3C sent CAL 33
    qso 14050 2026-12-16 1420 K1A ANN 11 K9Z ZED 99   # 12 kept: K9Z sent no log of this contest, W7T has K9Z too
    qso 14050 2026-12-16 1430 K1A ANN 11 W1ABCDEFGHIJKL ZED 99    # 13 bad: call too long
    qso 14055 2026-12-16 1440 K1A ANN 11 K3C BARTHOLOMEWJONES 33  # 14 bad: name too long
    qso 10105 2026-12-17 0005 K1A ANN 11 K3C CAL 33   # 15 kept, on no contest band, the next day
    echo "X-QSO: 14060 CW 2026-12-16 1450 K1A ANN 11 K4D DAN 44"
    echo "END-OF-LOG:"
} >small/logs/K1A.log
{
    header K2B
    qso 14025 2026-12-16 1301 K2B BOB 0357 K1A ANN 11 # 4 kept
    qso 7025 2026-12-16 1350 K2B BOB 0357 K1A ANN 11  # 5 not in log: K1A has it 30 minutes earlier
    qso 14040 2026-12-16 1401 K2B BOB 0357 K1A ANN 11 # 6 dupe
    echo "END-OF-LOG:"
} >small/logs/K2B.log
{
    header k3c
    echo "CLAIMED-SCORE: 1"
    qso 14045 2026-12-16 1411 k3c cal 33 k1a ann 11
    qso 18100 2026-12-17 0007 k3c cal 33 k1a ann 11
    echo "END-OF-LOG:"
} | sed 's/$/\r/' >small/logs/K3C.log
# Logs left out, each of which would change K1A's verdicts if it took part; and W7T's, sent twice,
# whose later log is checked, so that K1A's K9Z is no unique.
{
    header K9Z DRAVIK-SPRINT
    qso 14050 2026-12-16 1421 K9Z ZED 99 K1A ANN 11
} >small/logs/other.log
# W7T sent its log twice: the file modified last is checked, though its name comes first. It has
# no END-OF-LOG line.
for copy in 1 2; do
    {
        header W7T
        qso 14050 2026-12-16 1425 W7T TED 7 K9Z ZED 99
    } >"small/logs/twice$copy.log"
done
touch -d '2026-12-18 10:00:00' small/logs/twice2.log
touch -d '2026-12-18 11:00:00' small/logs/twice1.log
{
    header W6E
    echo "QSO: 14050 CW 2026-12-16 1425 W6E EVE 6 K9Z ZED"
} >small/logs/empty.log
printf 'START-OF-LOG: 3.0\nCALLSIGN: W8N\nQSO: 14050 CW 2026-12-16 1425 W8N NAT 8 K9Z ZED 99\n' >small/logs/nocontest.log
check small small/logs --out small/out
expect_rc "small contest" 0 "$rc"
expect_line small.out "Checked 4 of 9 entries in small/logs (5 left out), 15 QSO lines"
cat >small/results.want <<'EOF'
call,claimed_score,qsos,dupes,nil,busted_call,busted_exchange,unique,checked_qsos,checked_points,checked_mults,checked_score,category,place,category_place,other_band,clock_offset,complete,file
K1A,99,9,1,3,1,1,0,3,2,3,6,SINGLE-OP ALL HIGH,1,1,0,0,yes,K1A.log
K2B,,3,1,1,0,0,0,1,1,1,1,SINGLE-OP ALL HIGH,2,2,0,0,yes,K2B.log
K3C,1,2,0,0,0,0,0,2,1,1,1,SINGLE-OP ALL HIGH,2,2,0,0,yes,K3C.log
W7T,,1,0,0,0,0,0,1,1,1,1,SINGLE-OP ALL HIGH,2,2,0,0,no,twice1.log
EOF
cmp -s small/out/results.csv small/results.want ||
    fail "small/out/results.csv (< check-logs, > by hand): $(diff small/out/results.csv small/results.want)"

k1a=small/out/ubn/K1A.txt
expect_line "$k1a" "Dravik Torvane log check of K1A (K1A.log) (check-logs $version)"
while IFS= read -r line; do expect_line "$k1a" "$line"; done <<'EOF'
Checked score: 6; claimed: 99
Lines skipped because they could not be read (2):
  K1A.log:13: bad QSO line: call sign 'W1ABCDEFGHIJKL' is longer than 13 characters
  K1A.log:14: bad QSO line: received NAME 'BARTHOLOMEWJONES' is longer than 14 characters
  20M                      6      1        3           0     2               2
  no contest band          1      0        0           0     1               0
  Total                    9      1        5           0     3               2
QSOs removed or flagged (6), by line of the log:
   6 D 20M 2026-12-16 1310 K2B — again on 20M, first worked at line 5
   7 N 40M 2026-12-16 1320 K2B — not in K2B's log within 10 minutes; K2B logged you on 40M at 1350, 30 minutes after your 1320
   8 N 15M 2026-12-16 1330 K2B — not in K2B's log on 15M; K2B logged you on 40M at 1350
   9 N 20M 2026-12-16 1340 K1A — that is your own call
  10 B 20M 2026-12-16 1400 K2X BOB 0357 — K2X sent no log; K2B, one character different, logged you at 1401 on 20M
  11 X 20M 2026-12-16 1410 K3C CAL 34 — K3C sent CAL 33 (their log: 1411 on 20M)
  QSO lines read:        9 (and 2 bad lines skipped)
  X-QSO lines, ignored:  1
  Dupes (D):             1
  Not in log (N):        3
  Busted calls (B):      1
  Busted exchanges (X):  1
  QSOs kept:             3, 0 of them unique (U)
  Checked points:        2
  Multipliers:           3
  Checked score:         6
  Claimed score:         99
EOF
# Kept QSOs are not listed.
grep -qE '^ +(5|12|15) ' "$k1a" && fail "$k1a lists a kept QSO: $(grep -E '^ +(5|12|15) ' "$k1a")"
expect_line small/out/ubn/K2B.txt "  5 N 40M 2026-12-16 1350 K1A — not in K1A's log within 10 minutes; K1A logged you on 40M at 1320, 30 minutes before your 1350"
expect_line small/out/ubn/K2B.txt "  6 D 20M 2026-12-16 1401 K1A — again on 20M, first worked at line 4"
expect_line small/out/ubn/K2B.txt "  Claimed score:         none (the log has no CLAIMED-SCORE)"
expect_line small/out/ubn/K3C.txt "No QSO was removed or flagged."
[ "$(ls small/out/ubn)" = "$(printf 'K1A.html\nK1A.txt\nK2B.html\nK2B.txt\nK3C.html\nK3C.txt\nW7T.html\nW7T.txt')" ] ||
    fail "small/out/ubn holds: $(ls small/out/ubn)"
while IFS= read -r line; do expect_line small/out/rejected.txt "$line"; done <<'EOF'
empty.log W6E no-qso — none of its QSO lines could be read (1 bad line, the first at line 4: bad QSO line: expected 10 fields after QSO: (11 with a transmitter id), found 9)
nocontest.log W8N other-contest — the log has no CONTEST: line; this check takes DRAVIK-TORVANE logs
other.log K9Z other-contest — the log is for another contest: CONTEST: DRAVIK-SPRINT (line 3), this check takes DRAVIK-TORVANE logs
twice2.log W7T superseded — W7T sent a later log, twice1.log, which is checked instead
EOF
expect_line small/out/rejected.txt "broken.log - folder — a folder, not a log"
[ "$(grep -vc '^#' small/out/rejected.txt)" = 5 ] || fail "small/out/rejected.txt: $(cat small/out/rejected.txt)"

# --- The sponsor's rules on categories and clocks, checked as logged and with --correct-clocks: W1S
# enters 20M only, and its two 40M lines are other band (not counted, the second no dupe, the first
# K2B's match); K3L is a check log, placed nowhere; K1C logs its ten partners K2A to K2J 30 minutes
# before they log it.
mkdir -p rules/logs
hhmm() { printf '%02d%02d' $(($1 / 60)) $(($1 % 60)); }
{
    header W1S
    printf 'CATEGORY-BAND: 20M\nCATEGORY-POWER: LOW\n'
    qso 14025 2026-12-16 1300 W1S OP 1 K2A OP 1
    qso 7025 2026-12-16 1310 W1S OP 1 K2B OP 1
    qso 7025 2026-12-16 1320 W1S OP 1 K2A OP 1
    echo "END-OF-LOG:"
} >rules/logs/W1S.log
{
    header K3L
    echo "CATEGORY-OPERATOR: CHECKLOG"
    qso 14030 2026-12-16 1400 K3L OP 1 K2A OP 1
    echo "END-OF-LOG:"
} >rules/logs/K3L.log
partners=(K2A K2B K2C K2D K2E K2F K2G K2H K2I K2J)
for i in "${!partners[@]}"; do
    partner=${partners[$i]}
    {
        header "$partner"
        [ "$partner" = K2A ] && qso 14025 2026-12-16 1300 K2A OP 1 W1S OP 1 && qso 14030 2026-12-16 1400 K2A OP 1 K3L OP 1
        [ "$partner" = K2B ] && qso 7025 2026-12-16 1310 K2B OP 1 W1S OP 1
        qso 14025 2026-12-16 "$(hhmm $((13 * 60 + 5 * i)))" "$partner" OP 1 K1C OP 1
        echo "END-OF-LOG:"
    } >"rules/logs/$partner.log"
done
{
    header K1C
    for i in "${!partners[@]}"; do qso 14025 2026-12-16 "$(hhmm $((12 * 60 + 30 + 5 * i)))" K1C OP 1 "${partners[$i]}" OP 1; done
    echo "END-OF-LOG:"
} >rules/logs/K1C.log
# want_rows ROW... : the results.csv expected, K2C to K2J each given as one ROW with K2x for its call.
want_rows() {
    head -1 small/results.want
    local row partner
    for row in "$@"; do
        if [[ $row == K2x,* ]]; then
            for partner in K2C K2D K2E K2F K2G K2H K2I K2J; do echo "${row//K2x/$partner}"; done
        else
            echo "$row"
        fi
    done
}
check rules rules/logs --out rules/out
expect_rc "the sponsor's rules, times as logged" 0 "$rc"
want_rows "K2A,,3,0,1,0,0,0,2,2,2,4,SINGLE-OP ALL HIGH,1,1,0,0,yes,K2A.log" \
    "K2B,,2,0,1,0,0,0,1,1,1,1,SINGLE-OP ALL HIGH,2,2,0,0,yes,K2B.log" \
    "K3L,,1,0,0,0,0,0,1,1,1,1,CHECKLOG ALL HIGH,,,0,0,yes,K3L.log" \
    "W1S,,3,0,0,0,0,0,1,1,1,1,SINGLE-OP 20M LOW,2,1,2,0,yes,W1S.log" \
    "K1C,,10,0,10,0,0,0,0,0,0,0,SINGLE-OP ALL HIGH,4,3,0,30,yes,K1C.log" \
    "K2x,,1,0,1,0,0,0,0,0,0,0,SINGLE-OP ALL HIGH,4,3,0,0,yes,K2x.log" >rules/results.want
cmp -s rules/out/results.csv rules/results.want ||
    fail "rules/out/results.csv (< check-logs, > by hand): $(diff rules/out/results.csv rules/results.want)"
check corrected rules/logs --out rules/corrected --correct-clocks
expect_rc "the sponsor's rules, clocks corrected" 0 "$rc"
want_rows "K1C,,10,0,0,0,0,0,10,10,10,100,SINGLE-OP ALL HIGH,1,1,0,30,yes,K1C.log" \
    "K2A,,3,0,0,0,0,0,3,3,3,9,SINGLE-OP ALL HIGH,2,2,0,0,yes,K2A.log" \
    "K2B,,2,0,0,0,0,0,2,2,2,4,SINGLE-OP ALL HIGH,3,3,0,0,yes,K2B.log" \
    "K2x,,1,0,0,0,0,0,1,1,1,1,SINGLE-OP ALL HIGH,4,4,0,0,yes,K2x.log" \
    "K3L,,1,0,0,0,0,0,1,1,1,1,CHECKLOG ALL HIGH,,,0,0,yes,K3L.log" \
    "W1S,,3,0,0,0,0,0,1,1,1,1,SINGLE-OP 20M LOW,4,1,2,0,yes,W1S.log" >rules/corrected.want
cmp -s rules/corrected/results.csv rules/corrected.want ||
    fail "rules/corrected/results.csv (< check-logs, > by hand): $(diff rules/corrected/results.csv rules/corrected.want)"

# --- Calls that are device names on Windows get files of their own all the same, the report and
# the page named alike; a file name with a blank stays one field of rejected.txt.
mkdir -p devices/logs
{
    header NUL
    qso 14025 2026-12-16 1300 NUL ANN 11 CON BOB 22
} >devices/logs/a.log
{
    header CON
    qso 14025 2026-12-16 1301 CON BOB 22 NUL ANN 11
} >devices/logs/b.log
{
    header W9W DRAVIK-SPRINT
    qso 14025 2026-12-16 1302 W9W WIL 9 NUL ANN 11
} >"devices/logs/my log.log"
check devices devices/logs --out devices/out
expect_rc "calls that are device names" 0 "$rc"
for call in NUL CON; do
    for extension in txt html; do
        [ -f "$(report_file devices/out "$call" "$extension")" ] || fail "no $(report_file devices/out "$call" "$extension")"
    done
done
[ "$(ls devices/out/ubn)" = "$(printf '_CON.html\n_CON.txt\n_NUL.html\n_NUL.txt')" ] ||
    fail "devices/out/ubn holds: $(ls devices/out/ubn)"
grep -qF 'href="ubn/_NUL.html"' devices/out/results.html || fail "results.html links no ubn/_NUL.html"
expect_line devices/out/rejected.txt '"my log.log" W9W other-contest — the log is for another contest: CONTEST: DRAVIK-SPRINT (line 3), this check takes DRAVIK-TORVANE logs'

# --- Wrong command lines and folders that cannot be used.
while IFS='|' read -r status what args; do
    # shellcheck disable=SC2086
    check usage $args
    expect_rc "$what" "$status" "$rc"
done <<'EOF'
2|no arguments|
2|no --out|small/logs
2|an unknown option|small/logs --out x --fast
1|no such log folder|no-such-folder --out x
1|an output folder that is a file|small/logs --out small/results.want
EOF
check help --help
expect_rc "--help" 0 "$rc"
grep -q "^usage: check-logs LOGDIR --out OUTDIR" help.out || fail "no usage in --help: $(cat help.out)"
check missing no-such-folder --out x
expect_line missing.err "check-logs: no-such-folder: no such folder"

finish check_logs_test

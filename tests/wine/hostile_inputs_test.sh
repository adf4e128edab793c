#!/usr/bin/env bash
# check-logs and score-log on the folders, names and files that strangers and slips give them: each
# row says what the program must answer and what it must leave on disk. Nothing a run did not
# write is moved, replaced or deleted; every entry of LOGDIR is accounted for; every name is read
# and written as itself, outside the ANSI code page too.
#   hostile_inputs_test.sh BIN_DIR   (inside cmake/wine-session.sh)
source "$(dirname "$0")/support/wine_script.sh"
enter_work_folder hostile_inputs_test

register_module
/usr/bin/python3 "$root/examples/make_contest.py" --out contest --stations 24 >/dev/null || exit 1
mapfile -t calls < <(tail -n +2 contest/expected/results.csv | cut -d, -f1 | grep -v / | head -5)
logs=contest/logs

# What a tree holds, every file with its contents' sum and every link with where it leads. The lock
# file a check takes in OUTDIR before it looks at what is there is no one's work and holds nothing.
snapshot() {
    (cd "$1" && find . \( -type f ! -name .check-logs.lock -exec md5sum {} + \) -o \( -type l -printf '%p -> %l\n' \) |
        LC_ALL=C sort)
}
expect_err() { grep -qF -- "$2" "$1.err" || fail "$1: no message [$2]: $(cat "$1.err")"; }
untouched() {  # untouched WHAT DIR SNAPSHOT-FILE
    snapshot "$2" | cmp -s - "$3" || fail "$1: $2 changed: $(snapshot "$2" | diff "$3" - | head -5)"
}

# --- Folders: the logs never where the results go, and nothing not ours replaced.
mkdir -p C && cp -r "$logs" C/ubn && snapshot C >C.before
run inside check-logs C/ubn --out C
expect_rc "LOGDIR inside OUTDIR (the logs kept in OUTDIR/ubn)" 2 "$rc"
expect_err inside "LOGDIR is inside OUTDIR"
untouched "LOGDIR inside OUTDIR" C C.before
run outside check-logs C --out C/ubn/results
expect_rc "OUTDIR inside LOGDIR" 2 "$rc"
untouched "OUTDIR inside LOGDIR" C C.before
ln -s C same
run same check-logs same/ubn --out C/ubn
expect_rc "OUTDIR is LOGDIR through a link" 2 "$rc"
untouched "OUTDIR is LOGDIR through a link" C C.before
run empty_out check-logs "$logs" --out ""
expect_rc "--out empty" 2 "$rc"
expect_err empty_out "--out is empty"

mkdir -p D elsewhere && echo "someone's work" >elsewhere/notes.txt && ln -s ../elsewhere D/ubn && snapshot elsewhere >elsewhere.before
run link check-logs "$logs" --out D
expect_rc "OUTDIR/ubn a link to another folder" 1 "$rc"
expect_err link "D/ubn: a link; no output is written through one"
untouched "OUTDIR/ubn a link" elsewhere elsewhere.before
[ -L D/ubn ] || fail "OUTDIR/ubn, a link, was moved"

for name in results.csv rejected.txt results.html; do
    rm -rf E && mkdir -p E && echo "a sponsor's own $name" >"E/$name" && snapshot E >E.before
    run foreign check-logs "$logs" --out E
    expect_rc "OUTDIR holding a $name of its own" 1 "$rc"
    expect_err foreign "E/$name: not written by check-logs"
    untouched "OUTDIR holding a $name of its own" E E.before
done
rm -rf F && mkdir -p F/ubn && echo "a folder of reports someone keeps" >F/ubn/K1A.txt && snapshot F >F.before
run foreign_ubn check-logs "$logs" --out F
expect_rc "OUTDIR holding a ubn/ of its own" 1 "$rc"
untouched "OUTDIR holding a ubn/ of its own" F F.before
# A file of ours replaced by a link since the check: refused too, and what it leads to untouched.
run ours check-logs "$logs" --out G
expect_rc "a first check" 0 "$rc"
echo "precious" >elsewhere/precious.csv && ln -sf ../elsewhere/precious.csv G/results.csv && snapshot elsewhere >elsewhere.before
run relinked check-logs "$logs" --out G
expect_rc "results.csv replaced by a link since the check" 1 "$rc"
untouched "results.csv replaced by a link" elsewhere elsewhere.before

# --- No log to check: exit 1, the earlier results as they were.
rm -rf G && run ours check-logs "$logs" --out G
mkdir -p nologs && snapshot G >G.before
run no_logs check-logs nologs --out G
expect_rc "an empty LOGDIR" 1 "$rc"
expect_err no_logs "nologs: the folder is empty"
untouched "an empty LOGDIR" G G.before
run a_file check-logs "$logs/${calls[0]}.log" --out G
expect_rc "LOGDIR a file" 1 "$rc"
expect_err a_file "a file, not a folder of logs"
run no_dir check-logs no-such-folder --out G
expect_rc "LOGDIR missing" 1 "$rc"
expect_err no_dir "no-such-folder: no such folder"

# --- Every entry accounted for, each name as itself.
L=names/logs
mkdir -p $L
for call in "${calls[@]:0:4}"; do cp "$logs/$call.log" $L/; done
mv "$L/${calls[1]}.log" "$L/${calls[1]}.CBR"
mv "$L/${calls[2]}.log" "$L/${calls[2]}.txt"
# The same bytes under a name outside the ANSI code page, beside a log whose name maps onto it.
sed "s/^CALLSIGN: .*/CALLSIGN: VA2J/" "$L/${calls[3]}.log" >"$L/VA2J.log"
mv "$L/${calls[3]}.log" "$L/VA2Ĵ.log"
cp "$logs/${calls[4]}.log" "$L/Ω.log"
mkdir "$L/folder.log"
: >"$L/empty.log"
: >"$L/.log"
echo "not a log" >"$L/notes.md"
: >"$L/two
lines.log"
: >"$L/a space.log"
head -c $((65 * 1024 * 1024)) /dev/zero >"$L/huge.log"
ln -s /nowhere "$L/dangling.log"
ln -s loop1.log "$L/loop2.log" && ln -s loop2.log "$L/loop1.log"
run names check-logs $L --out "names/Ωresults"
expect_rc "a folder of every kind of entry" 0 "$rc"
R="names/Ωresults"
[ -f "$R/results.csv" ] || fail "no results in names/Ωresults: $(ls names)"
for call in "${calls[0]}" "${calls[1]}" "${calls[2]}" VA2J "${calls[4]}"; do
    grep -q "^$call," "$R/results.csv" || fail "$call not checked: $(cat "$R/results.csv")"
done
grep -q "^${calls[3]}," "$R/results.csv" || fail "VA2Ĵ.log (${calls[3]}) not checked as itself"
[ "$(grep -c . "$R/results.csv")" = 7 ] || fail "results.csv rows: $(cat "$R/results.csv")"
[ -f "$R/ubn/VA2J.txt" ] && [ -f "$R/ubn/${calls[3]}.txt" ] || fail "VA2J.log and VA2Ĵ.log: reports $(ls "$R/ubn")"
while IFS= read -r line; do expect_line "$R/rejected.txt" "$line"; done <<'EOF'
.log - not-a-log — not a log's name (a log ends in .log, .cbr or .txt)
"a space.log" - empty — empty file
empty.log - empty — empty file
folder.log - folder — a folder, not a log
huge.log - too-large — too large: 65 MB, the limit is 64 MB
notes.md - not-a-log — not a log's name (a log ends in .log, .cbr or .txt)
EOF
grep -q '^"two.*lines.log" - empty — empty file$' "$R/rejected.txt" || fail "a name with a line end: $(cat "$R/rejected.txt")"
# Wine lists no link that leads nowhere; every entry it lists is in one of the two lists.
listed=0
while IFS= read -r -d '' entry; do
    [ -L "$entry" ] && [ ! -e "$entry" ] && continue
    listed=$((listed + 1))
done < <(find $L -mindepth 1 -maxdepth 1 -print0)
accounted=$(($(grep -vc '^#' "$R/rejected.txt") + $(tail -n +2 "$R/results.csv" | grep -c .)))
[ "$accounted" = "$listed" ] || fail "$listed entries listed, $accounted accounted for: $(cat "$R/rejected.txt")"

# --- A log saved in UTF-16, with its byte-order mark, is checked as its UTF-8 original.
mkdir -p utf8 utf16
for call in "${calls[@]}"; do cp "$logs/$call.log" utf8/; cp "$logs/$call.log" utf16/; done
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$logs/${calls[0]}.log"; } >"utf16/${calls[0]}.log"
{ printf '\xfe\xff'; iconv -f UTF-8 -t UTF-16BE "$logs/${calls[1]}.log"; } >"utf16/${calls[1]}.log"
run utf8 check-logs utf8 --out utf8-out
run utf16 check-logs utf16 --out utf16-out
expect_rc "logs in UTF-16" 0 "$rc"
cmp -s utf8-out/results.csv utf16-out/results.csv ||
    fail "logs in UTF-16 checked otherwise: $(diff utf8-out/results.csv utf16-out/results.csv)"

# --- A long OUTDIR: past 260 characters with its reports, one set all the same.
long="long/$(printf 'a%.0s' $(seq 1 120))/$(printf 'b%.0s' $(seq 1 120))"
run long check-logs "$logs" --out "$long"
expect_rc "a long OUTDIR" 0 "$rc"
[ "$(tail -n +2 "$long/results.csv" | wc -l)" = "$(find "$long/ubn" -name '*.txt' | wc -l)" ] ||
    fail "a long OUTDIR: results.csv and ubn/ differ"

# --- score-log: outputs under names outside the ANSI code page, stranger's files as logs.
log="$logs/${calls[0]}.log"
run greek score-log "$log" --state "Ωstate.stg" --sheet "Ĵsheet.txt" --json "Ωreport.json" --html "Ωpage.html"
[ "$rc" = 0 ] || [ "$rc" = 4 ] || fail "score-log with Greek output names: exit code $rc: $(cat greek.err)"
for file in Ωstate.stg Ĵsheet.txt Ωreport.json Ωpage.html; do [ -s "$file" ] || fail "score-log did not write $file"; done
expect_line greek.out "JSON report: Ωreport.json"
run greek_log score-log "$L/Ω.log" --json "Ω2.json"
expect_line greek_log.out "JSON report: Ω2.json"
[ "$rc" = 0 ] || [ "$rc" = 4 ] || fail "score-log Ω.log: exit code $rc: $(cat greek_log.err)"
for source in /dev/zero "$L/huge.log"; do
    run big score-log "$source"
    expect_rc "score-log $source" 1 "$rc"
    expect_err big "the limit is 64 MB"
done
mkdir -p sheet-folder && md5sum Ωreport.json >json.before
run folder_output score-log "$log" --json Ωreport.json --sheet sheet-folder
expect_rc "score-log with a folder for its sheet" 1 "$rc"
expect_err folder_output "log sheet: sheet-folder: cannot be replaced (a folder, not a file); no output replaced"
md5sum -c --quiet json.before || fail "a score-log that failed replaced its JSON report"
[ -z "$(find . -maxdepth 1 -name '*.~*')" ] || fail "score-log left temporaries: $(find . -maxdepth 1 -name '*.~*')"

finish hostile_inputs_test

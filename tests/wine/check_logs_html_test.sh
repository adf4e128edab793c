#!/usr/bin/env bash
# check-logs on a contest made by examples/make_contest.py, every log scored by the real
# torvane.dll under Wine: results.csv as the generator worked it out from the checking rules
# alone, then results.html and every log's page opened in headless Chromium by
# tests/browser/check_pages.js (no console error, the chart drawn, the tables sorting) showing the
# generator's figures. The screenshots stay in build/win32/artifacts/browser/check-logs/.
#   check_logs_html_test.sh BIN_DIR   (inside cmake/wine-session.sh)
source "$(dirname "$0")/support/wine_script.sh"
enter_work_folder check_logs_html_test
shots=$(dirname "$bin")/artifacts/browser/check-logs
rm -rf "$shots"
command -v node >/dev/null || { echo "FAIL: node is missing: the browser test needs Node.js 20" >&2; exit 1; }

/usr/bin/python3 "$root/examples/make_contest.py" --out contest >make_contest.out || exit 1
register_module
run check check-logs contest/logs --out out
if [ "$rc" != 0 ] || [ ! -f out/results.html ]; then
    echo "FAIL: check-logs contest/logs --out out: exit code $rc" >&2
    cat check.out check.err >&2
    exit 1
fi
if ! diff contest/expected/results.csv out/results.csv >results.diff; then
    echo "FAIL: results.csv differs from the generator's (< expected, > check-logs):" >&2
    head -20 results.diff >&2
    exit 1
fi

# Each call's places on results.html, as the generator worked them out: its category place in its
# category's table and its overall place in the overall one; a check log's rows have no place.
/usr/bin/python3 - contest/expected/results.csv out/results.html <<'PYTHON' || exit 1
import csv, html, re, sys
expected, page = sys.argv[1:]
shown = {}
for place, call in re.findall(r'<tr><td class="num" data-value="(\d+)">\d+</td><td><a href="[^"]*">([^<]*)</a>',
                              open(page, encoding="utf-8").read()):
    shown.setdefault(html.unescape(call), []).append(int(place))
wrong = []
for row in csv.DictReader(open(expected)):
    want = sorted(int(row[column]) for column in ("place", "category_place") if row[column])
    if sorted(shown.get(row["call"], [])) != want:
        wrong.append("%s: places %s on the page, %s in results.csv" % (row["call"], shown.get(row["call"]), want))
if wrong:
    print("FAIL: results.html's places:\n  " + "\n  ".join(wrong[:10]), file=sys.stderr)
    sys.exit(1)
PYTHON

# What results.html must show, from the generator's results.
/usr/bin/python3 - contest/expected/results.csv out/results.expected.json <<'PYTHON' || exit 1
import csv, json, sys
expected, out = sys.argv[1:]
rows = list(csv.DictReader(open(expected)))
total = lambda column: sum(int(row[column]) for row in rows)
json.dump({
    "facts": {
        "Logs": f"{len(rows):,}",
        "QSOs claimed": f"{total('qsos'):,}",
        "QSOs after the check": f"{total('checked_qsos'):,}",
    },
    "charts": {
        "QSOs removed or flagged, by kind, over all logs": {
            "QSOs": {"sum": sum(total(k) for k in ("dupes", "nil", "busted_call", "busted_exchange", "unique", "other_band"))},
        },
    },
}, open(out, "w"), indent=1)
PYTHON

node "$root/tests/browser/check_pages.js" out "$shots" >browser.out 2>&1 || {
    cat browser.out >&2
    echo "FAIL: check-logs' pages, in $out/out" >&2
    exit 1
}
tail -1 browser.out
echo "check_logs_html_test: results.csv as expected, results.html and every log's page passed; screenshots in $shots"

#!/usr/bin/env bash
# score-log's HTML report of the bundled sample, scored by the real torvane.dll under Wine, opened
# in headless Chromium by tests/browser/check_pages.js: no console error, every chart drawn in
# its colours, the tables sorting, and the page's figures those that examples/sample.expected
# holds (the generator's results, worked out from the contest rules alone). The screenshot stays
# in build/win32/artifacts/browser/.
#   score_log_html_test.sh BIN_DIR   (inside cmake/wine-session.sh)
source "$(dirname "$0")/support/wine_script.sh"
enter_work_folder score_log_html_test
mkdir pages || exit 1
shots=$(dirname "$bin")/artifacts/browser
rm -rf "$shots"
cp "$root/examples/sample.log" "$root/examples/sample.expected" .
command -v node >/dev/null || { echo "FAIL: node is missing: the browser test needs Node.js 20" >&2; exit 1; }

register_module
wine "$bin/score-log.exe" sample.log --html pages/sample-report.html >sample.out 2>sample.err
rc=$?
if [ "$rc" != 0 ] || [ -s sample.err ] || ! grep -qxF "HTML report: pages/sample-report.html" sample.out; then
    echo "FAIL: score-log sample.log --html pages/sample-report.html: exit code $rc" >&2
    cat sample.out sample.err >&2
    exit 1
fi

# What the page must show, from the generator's results and the log's own header.
/usr/bin/python3 - sample.expected sample.log pages/sample-report.expected.json <<'PYTHON' || exit 1
import json, sys
expected, log, out = sys.argv[1:]
rows = [line.split() for line in open(expected) if line.strip() and not line.startswith("#")]
value = {row[0]: int(row[1]) for row in rows if len(row) == 2}
header = [line.rstrip("\n").split(":", 1) for line in open(log) if not line.startswith("QSO:") and ":" in line]
tags = [(tag.strip().upper(), text.strip()) for tag, text in header]
grouped = lambda number: f"{int(number):,}"
band_name = lambda name: "out-of-band" if name == "off" else name
bands = [row[1:] for row in rows if row[0] == "band"]
json.dump({
    "facts": {
        "Station": dict(tags)["CALLSIGN"],
        # As the sponsor reads it: the three words, not CATEGORY-MODE.
        "Category": " ".join(dict(tags)["CATEGORY-" + word] for word in ("OPERATOR", "BAND", "POWER")),
        "QSOs": grouped(value["qsos"]),
        "Score": grouped(value["score"]),
        "Claimed score": grouped(value["score"]),  # the sample claims what it scores
        "Claim": "Agrees",
    },
    "tables": {
        "Bands": {
            "rows": [[band_name(name)] + [grouped(n) for n in numbers] for name, *numbers in bands],
            "footer": [["Total"] + [grouped(value[k]) for k in ("qsos", "dupes", "points", "multipliers")]],
        },
        "Warnings": {"rows": []},
        "Dupes": {"rows": [[r[1], r[2], band_name(r[3]), r[4]] for r in rows if r[0] == "dupe"]},
        "Fill-in differences": {"rows": [r[1:] for r in rows if r[0] == "fillin"]},
    },
    "charts": {
        # The counted QSOs of each band over the hours: the dupes are in no bar.
        "QSOs per hour, by band": {
            band_name(name): {"sum": int(qsos) - int(dupes)} for name, qsos, dupes, *_ in bands if int(qsos) > int(dupes)
        },
        "Running score and multipliers": {
            "Score": {"last": value["score"]},
            "Multipliers": {"last": value["multipliers"]},
        },
    },
}, open(out, "w"), indent=1)
PYTHON

node "$root/tests/browser/check_pages.js" pages "$shots" || { echo "FAIL: the sample's HTML report, in $out/pages" >&2; exit 1; }
echo "score_log_html_test: the sample's HTML report passed; its screenshot is $shots/sample-report.png"

#!/usr/bin/env bash
# The release as a user gets it: the zip made from this build, its checksum, and the programs run
# from the unzipped folder in a Wine prefix of their own where nothing of ours is registered:
# score-log on the sample from another folder with relative paths, check-logs on a small contest,
# --version of both; no binary needs a runtime DLL; the module registers and unregisters beside
# a copy of the stand-in KARVCORE, as in Karvel's folder.
#   package_test.sh BIN_DIR   (inside cmake/wine-session.sh)
set -uo pipefail
: "${TORVANE_WINE_SESSION:?run Wine tests inside cmake/wine-session.sh (./run test does)}"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(cd "$1" && pwd)
work="$bin/package_test"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
source "$here/support/script_checks.sh"

version=$(sed -n 's/^#define TORVANE_VERSION "\(.*\)"$/\1/p' "$bin/../generated/resources/version.h")
[ -n "$version" ] || { echo "FAIL: no version in $bin/../generated/resources/version.h" >&2; exit 1; }
/usr/bin/python3 "$root/packaging/make_package.py" --build "$bin/.." --version "$version" --out dist >package.out ||
    { echo "FAIL: make_package.py" >&2; exit 1; }
(cd dist && sha256sum -c --quiet SHA256SUMS) || fail "SHA256SUMS does not match the zip"
unzip -q "dist/torvane-$version-win32.zip" || fail "the zip does not unzip"
top="torvane-$version"
for file in karvel/torvane.dll programs/score-log.exe programs/check-logs.exe programs/torvane.dll \
    programs/KARVCORE.dll examples/sample.log README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$top/$file" ] || fail "the zip has no $top/$file"
done
grep -q $'\r$' "$top/README.txt" || fail "README.txt has no Windows line ends"
for notice in Chart.js CLI11 nlohmann winpthreads "GCC RUNTIME LIBRARY EXCEPTION"; do
    grep -qi "$notice" "$top/THIRD-PARTY-NOTICES.txt" || fail "THIRD-PARTY-NOTICES.txt says nothing of $notice"
done

# Imports: Windows' own DLLs, KARVCORE by ordinal for the module; no runtime DLL of the compiler.
for binary in "$top"/karvel/torvane.dll "$top"/programs/*.exe "$top"/programs/*.dll; do
    imports=$(i686-w64-mingw32-objdump -p "$binary" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
    echo "$binary: $(echo $imports)" >>imports.txt
    for dll in $imports; do
        case $dll in
            kernel32.dll | user32.dll | ole32.dll | oleaut32.dll | msvcrt.dll | advapi32.dll | shell32.dll | gdi32.dll | karvcore.dll) ;;
            *) fail "$binary imports $dll" ;;
        esac
    done
done

# A prefix of the test's own: nothing of ours registered there, its own server, stopped at the end
# and the prefix removed (600 MB that CI's disk needs for the tests after this one).
export WINEPREFIX="$work/prefix"
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
wine wineboot --init >/dev/null 2>&1
wineserver -w
ours() { grep -il -e 'AB158DE1-5568-404E-A8EA-D8DE9A2FB427' -e 'Dravik Torvane' "$WINEPREFIX"/*.reg; }
[ -z "$(ours)" ] || fail "the fresh prefix already holds our registration"

mkdir -p elsewhere && cd elsewhere || exit 1
expected_score=$(sed -n 's/^score //p' "$root/examples/sample.expected")
wine "../$top/programs/score-log.exe" "../$top/examples/sample.log" --json report.json 2>score.err | tr -d '\r' >score.out
expect_rc "programs/score-log.exe examples/sample.log from another folder" 0 "${PIPESTATUS[0]}"
grep -qx "Score: $expected_score" score.out || fail "score-log's score is not $expected_score: $(grep Score score.out)"
[ -s report.json ] || fail "score-log wrote no report.json beside where it ran"
wineserver -w  # the registry is on disk once the server has ended
[ -z "$(ours)" ] || fail "score-log left our registration in the prefix: $(ours)"
for program in score-log check-logs; do
    wine "../$top/programs/$program.exe" --version 2>&1 | tr -d '\r' >version.out
    expect_rc "$program --version" 0 "${PIPESTATUS[0]}"
    grep -qx "$program $version" version.out || fail "$program --version: $(cat version.out)"
done
/usr/bin/python3 "$root/examples/make_contest.py" --out contest --stations 24 >/dev/null || fail "make_contest.py"
wine "../$top/programs/check-logs.exe" contest/logs --out results >check.out 2>check.err
expect_rc "programs/check-logs.exe on a small contest" 0 $?
cmp -s results/results.csv contest/expected/results.csv || fail "results.csv differs from the generator's"
cd ..

# Ours: the contest class, or the contest's entry in Karvel's list (ours() above).
# The module beside the stand-in, as beside Karvel's library: registered and unregistered there.
mkdir -p karvel-folder && cp "$top/karvel/torvane.dll" "$top/programs/KARVCORE.dll" karvel-folder/
(cd karvel-folder && wine regsvr32 /s torvane.dll)
expect_rc "regsvr32 karvel/torvane.dll" 0 $?
wineserver -w
[ -n "$(ours)" ] || fail "regsvr32 registered nothing"
(cd karvel-folder && wine regsvr32 /s /u torvane.dll)
expect_rc "regsvr32 /u karvel/torvane.dll" 0 $?
wineserver -w
[ -z "$(ours)" ] || fail "regsvr32 /u left our registration: $(ours)"
cat imports.txt

finish package_test

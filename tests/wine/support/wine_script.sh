# How a script test under Wine starts, and the helpers they share: the strict shell options, the
# refusal to run outside a Wine session, the folders (here: tests/wine, root: the source tree, bin:
# BIN_DIR, the built programs), the checks of script_checks.sh, and the module registered, a
# program run with its output kept. Sourced first, with the script's own arguments:
#   source "$(dirname "$0")/support/wine_script.sh"   (BIN_DIR is the script's $1)
set -uo pipefail
: "${TORVANE_WINE_SESSION:?run Wine tests inside cmake/wine-session.sh (./run test does)}"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(cd "$1" && pwd)
source "$here/support/script_checks.sh"
# The programs' version, as they name themselves in their reports.
version=$(sed -n 's/^#define TORVANE_VERSION "\(.*\)"$/\1/p' "$bin/../generated/resources/version.h")

# enter_work_folder NAME: out is $bin/NAME, emptied of an earlier run's files, and the current folder.
enter_work_folder() {
    out="$bin/$1"
    rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
}

# regsvr32 [/u]: torvane.dll registered (or with /u unregistered); regsvr32's exit code. regsvr32
# finds the module's KARVCORE.dll in the current directory, as beside Karvel.
regsvr32() { (cd "$bin" && wine regsvr32 /s "$@" torvane.dll); }
# register_module: torvane.dll registered, or the script ends failed.
register_module() { regsvr32 || { echo "FAIL: regsvr32 torvane.dll" >&2; exit 1; }; }

# run NAME PROGRAM ARGS...: $bin/PROGRAM.exe with stdout in NAME.out, stderr in NAME.err (CRs
# dropped); sets rc.
run() {
    local name=$1 program=$2
    shift 2
    wine "$bin/$program.exe" "$@" >"$name.out.crlf" 2>"$name.err.crlf"
    rc=$?
    tr -d '\r' <"$name.out.crlf" >"$name.out"
    tr -d '\r' <"$name.err.crlf" >"$name.err"
}

#!/usr/bin/env bash
# Tests link the tools' libraries, as the programs do: no build file under tests/, bench/ or fuzz/
# names a source or folder of tools/, so a test never compiles a program's files of its own and
# never tests another build of them than the one the program runs. Includes of tools' headers are
# fine. Every build file that names one is listed with its line.
#   tests_link_tools_test.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1

# check ROOT: prints "FILE:LINE: TEXT" for every line of a build file under ROOT's tests/, bench/
# or fuzz/ that names something under tools/.
check() {
    local root=$1 folder
    for folder in tests bench fuzz; do
        [ -d "$root/$folder" ] || continue
        find "$root/$folder" -path '*/node_modules' -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) -print |
            while read -r file; do
                grep -nE '(^|[^A-Za-z_])tools/' "$file" | grep -vE '^[0-9]+:[[:space:]]*#' |
                    sed "s|^|${file#"$root"/}:|"
            done
    done
}

# The check itself first, on a planted tree: a source of tools/ named in a test's build file must
# be found, one in a comment and a test's own source must not.
plant=$(mktemp -d)
trap 'rm -rf "$plant"' EXIT
mkdir -p "$plant/tests/unit" "$plant/fuzz"
printf 'add_executable(t a_test.cpp)\n# tools/ is linked\ntarget_sources(t PRIVATE ${PROJECT_SOURCE_DIR}/tools/x/y.cpp)\n' \
    >"$plant/tests/unit/CMakeLists.txt"
printf 'add_executable(f ../tools_fuzzer.cpp)\n' >"$plant/fuzz/CMakeLists.txt"
planted=$(check "$plant")
expected='tests/unit/CMakeLists.txt:3:target_sources(t PRIVATE ${PROJECT_SOURCE_DIR}/tools/x/y.cpp)'
if [ "$planted" != "$expected" ]; then
    echo "FAILED: the check itself is broken; on the planted tree it found:"
    echo "$planted"
    exit 1
fi

found=$(check .)
if [ -n "$found" ]; then
    echo "FAILED: build files of tests name files of tools/ instead of linking its libraries:"
    echo "$found"
    exit 1
fi
echo "tests link the tools' libraries: no build file under tests/, bench/ or fuzz/ names a file of tools/"

#!/usr/bin/env bash
# The host programs, the host stand-ins and the Wine tests see the DLL only through host/, as
# Karvel does: no file under tools/, hostsim/ or tests/wine/ includes anything from contest/,
# station/, display/ or module/, neither itself nor through a header from elsewhere (tests/fakes/,
# say) that it includes. Each such include is named with its file and line.
#   host_boundary_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(cd "$1" && pwd) || exit 1

checked_folders=(tools hostsim tests/wine)
product_folders='^(contest|station|display|module)/'
include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]'

# The path, relative to $root, of the file that include NAME in FILE names: a quoted name is
# looked for beside FILE first, then every name under $root (the include directory of every
# target). Nothing for a header from outside the tree, such as <string>.
resolve() {
    local file=$1 quoted=$2 name=$3 candidates=() path
    [ "$quoted" = '"' ] && candidates+=("$(dirname "$root/$file")/$name")
    candidates+=("$root/$name")
    for path in "${candidates[@]}"; do
        [ -f "$path" ] || continue
        path=$(realpath -m --relative-to="$root" "$path")
        [[ $path == ../* ]] || echo "$path"
        return
    done
}

# includes FILE: "LINE PATH" for each include in FILE of a file inside $root.
includes() {
    local line text path name_pattern='(["<])([^">]+)[">]'
    while IFS=: read -r line text; do
        [[ $text =~ $name_pattern ]] || continue
        path=$(resolve "$1" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")
        [ -n "$path" ] && echo "$line $path"
    done < <(grep -nE "$include_line" "$root/$1")
}

inside_checked() {
    local folder
    for folder in "${checked_folders[@]}"; do
        [[ $1 == "$folder"/* ]] && return 0
    done
    return 1
}

# reach FILE: reached[FILE] holds a line "PRODUCT_FILE FILE:LINE" for each product file that FILE
# includes, itself or through what it includes. Files inside the checked folders are checked on
# their own and not followed.
declare -A reached
reach() {
    [ -n "${reached[$1]+seen}" ] && return
    reached[$1]=""  # an include cycle ends here
    local found="" line path
    while read -r line path; do
        if [[ $path =~ $product_folders ]]; then
            found+="$path $1:$line"$'\n'
        elif ! inside_checked "$path"; then
            reach "$path"
            found+=${reached[$path]}
        fi
    done < <(includes "$1")
    reached[$1]=$found
}

# violations ROOT: a line for each include in a file under ROOT's checked folders that reaches
# a product file, directly or not.
violations() {
    root=$1
    reached=()
    local file line path product where
    while IFS= read -r file; do
        file=${file#"$root"/}
        while read -r line path; do
            if [[ $path =~ $product_folders ]]; then
                echo "$file:$line: includes $path"
            elif ! inside_checked "$path"; then
                reach "$path"
                while read -r product where; do
                    [ -n "$product" ] && echo "$file:$line: includes $path, which includes $product ($where)"
                done <<<"${reached[$path]}"
            fi
        done < <(includes "$file")
    done < <(for folder in "${checked_folders[@]}"; do
        [ -d "$root/$folder" ] && find "$root/$folder" -type f
    done | sort) | awk '!seen[$0]++'
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# --- The check itself, on a small tree with includes of every kind planted: it names each one
# that reaches the product, and none of the others.
fixture=$(mktemp -d) || exit 1
trap 'rm -rf "$fixture"' EXIT
plant() {  # plant FILE LINE...: FILE under the fixture, one include a line
    mkdir -p "$(dirname "$fixture/$1")"
    printf '%s\n' "${@:2}" >"$fixture/$1"
}
plant contest/contest_module.h '#include "platform/com.h"'
plant module/class_factory.h ''
plant station/log_sheet.h ''
plant display/display_server.h ''
plant platform/com.h '#include "native/unknown.h"'
plant platform/native/unknown.h ''
plant host/contest_interfaces.h '#include "platform/com.h"'
plant tests/fakes/hresult.h '#include "platform/com.h"'
plant tests/fakes/contest_fixture.h '#include "tests/fakes/held_module.h"'
plant tests/fakes/held_module.h '#include "module/class_factory.h"' '#include "tests/fakes/contest_fixture.h"'
plant tools/host_side/clean.cpp '#include "host/contest_interfaces.h"' '#include <string>' '// #include "contest/x.h"'
plant tools/host_side/direct.cpp '#include "host/contest_interfaces.h"' '#include "contest/contest_module.h"'
plant tools/score-log/angled.cpp '#include <station/log_sheet.h>'
plant tools/score-log/climbing.cpp '#include "../../display/display_server.h"'
plant hostsim/multdisp/indented.cpp '  #  include "display/display_server.h"'
plant tests/wine/clean_test.cpp '#include "tests/fakes/hresult.h"'
plant tests/wine/through_fakes_test.cpp '#include "platform/com.h"' '#include "tests/fakes/contest_fixture.h"'
found=$(violations "$fixture")
expected='hostsim/multdisp/indented.cpp:1: includes display/display_server.h
tests/wine/through_fakes_test.cpp:2: includes tests/fakes/contest_fixture.h, which includes module/class_factory.h (tests/fakes/held_module.h:1)
tools/host_side/direct.cpp:2: includes contest/contest_module.h
tools/score-log/angled.cpp:1: includes station/log_sheet.h
tools/score-log/climbing.cpp:1: includes display/display_server.h'
[ "$found" = "$expected" ] || fail "on the planted tree the check found
$found
expected
$expected"

# --- The source tree.
found=$(violations "$source_dir")
if [ -n "$found" ]; then
    fail "these see the module other than through host/:"
    sed 's/^/    /' <<<"$found" >&2
fi

if [ $failures -ne 0 ]; then
    echo "host_boundary_test: $failures failures" >&2
    exit 1
fi
echo "host_boundary_test: tools/, hostsim/ and tests/wine/ see the module only through host/"

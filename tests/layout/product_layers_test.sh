#!/usr/bin/env bash
# The product's folders are layers, each including only its own files and those of the layers
# below it: resources, platform, host, contest, then station and display (which do not include
# each other), then module. Every include that reaches up or across is named with file and line.
#   product_layers_test.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1

declare -A layer=([resources]=0 [platform]=1 [host]=2 [contest]=3 [station]=4 [display]=4 [module]=5)

# check ROOT: prints "FILE:LINE: FOLDER includes TARGET" for every include in ROOT's product
# folders that names a product folder at the same layer or above, other than the file's own.
check() {
    local root=$1 folder file line text target
    for folder in "${!layer[@]}"; do
        [ -d "$root/$folder" ] || continue
        while IFS=: read -r file line text; do
            [[ $text =~ \"([a-z_]+)/ ]] || continue
            target=${BASH_REMATCH[1]}
            [ -n "${layer[$target]+known}" ] && [ "$target" != "$folder" ] || continue
            ((layer[$target] < layer[$folder])) && continue
            echo "${file#"$root"/}:$line: $folder includes $target/"
        done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$root/$folder")
    done
}

# The check itself first, on a planted tree: an include upwards and one across must be found,
# an include downwards and one of the folder's own files must not.
plant=$(mktemp -d)
trap 'rm -rf "$plant"' EXIT
mkdir -p "$plant"/{contest,station,display,host}
printf '#include "station/x.h"\n#include "host/y.h"\n#include "contest/z.h"\n' >"$plant/contest/a.cpp"
printf '#include "display/w.h"\n' >"$plant/station/b.cpp"
planted=$(check "$plant" | sort)
expected=$'contest/a.cpp:1: contest includes station/\nstation/b.cpp:1: station includes display/'
if [ "$planted" != "$expected" ]; then
    echo "FAILED: the check itself is broken; on the planted tree it found:"
    echo "$planted"
    exit 1
fi

found=$(check . | sort)
if [ -n "$found" ]; then
    echo "FAILED: includes against the folders' layers:"
    echo "$found"
    exit 1
fi
echo "product layers: every include reaches only its own folder or a layer below"

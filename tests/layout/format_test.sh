#!/usr/bin/env bash
# Every C++ file of the tree is formatted as .clang-format says; each one that is not is named,
# with what clang-format would change first. clang-format -i FILE formats it.
#   format_test.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
command -v clang-format >/dev/null || { echo "FAILED: clang-format is not installed (./run installs it)"; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##')
fi

unformatted=0
for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
        echo "not formatted: $file"
        clang-format "$file" | diff -u "$file" - | sed -n '3,12p'
        unformatted=$((unformatted + 1))
    fi
done
if [ $unformatted -gt 0 ]; then
    echo "FAILED: $unformatted of ${#files[@]} files not formatted"
    exit 1
fi
echo "formatted: all ${#files[@]} C++ files"

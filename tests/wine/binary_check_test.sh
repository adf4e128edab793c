#!/usr/bin/env bash
# What an operator's machine sees of torvane.dll, read from the file with binutils: a PE32 for
# i386 exporting exactly the four COM server functions by name, importing KARVCORE by ordinal
# only and nothing of the mingw runtime, and carrying its strings and version block.
#   binary_check_test.sh BIN_DIR
set -uo pipefail
dll="$1/torvane.dll"
objdump=i686-w64-mingw32-objdump
windres=i686-w64-mingw32-windres

source "$(dirname "$0")/support/script_checks.sh"

headers=$($objdump -p "$dll") || { echo "FAIL: cannot read $dll" >&2; exit 1; }

grep -q "file format pei-i386" <<<"$headers" || fail "not a pei-i386 file"
grep -Eq "^Magic[[:space:]]+010b[[:space:]]+\(PE32\)" <<<"$headers" || fail "optional header magic is not 010b (PE32)"

# Exports: the names in the [Ordinal/Name Pointer] table, and no export without a name.
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p' | sort)
expected_exports=$(printf '%s\n' DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer)
[ "$exports" = "$expected_exports" ] || fail "exports by name are [$(echo $exports)], expected [$(echo $expected_exports)]"
address_count=$(sed -n 's/^[[:space:]]*Export Address Table[[:space:]]*\([0-9a-f]*\)$/\1/p' <<<"$headers" | head -1)
[ "$((16#${address_count:-0}))" = 4 ] || fail "export address table holds ${address_count:-none} entries, expected 4"

# Imports, DLL by DLL: "DLL Name: X" followed by its member lines.
imported_dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
for name in $imported_dlls; do
    case "${name,,}" in
        kernel32.dll | msvcrt.dll | ole32.dll | user32.dll | karvcore.dll) ;;
        *) fail "imports from $name, which is not a Windows system DLL we allow" ;;
    esac
done
grep -qi "karvcore.dll" <<<"$imported_dlls" || fail "KARVCORE.dll is not imported"

members() {  # the member lines imported from DLL $1
    awk -v dll="$1" '
        /DLL Name:/ { inside = (tolower($3) == tolower(dll)); next }
        inside && NF == 0 { inside = 0 }
        inside && $1 != "vma:" { print }' <<<"$headers"
}
karvcore=$(members KARVCORE.dll)
ordinals=$(awk '{ print $2 }' <<<"$karvcore" | sort -n | tr '\n' ' ')
[ "$ordinals" = "32 43 45 " ] || fail "KARVCORE ordinals are [$ordinals], expected [32 43 45 ]"
names=$(awk '$3 != "<none>" { print $3 }' <<<"$karvcore")
[ -z "$names" ] || fail "KARVCORE imported by name: $names"
# An import by ordinal has the high bit of its thunk set.
if [ -n "$karvcore" ] && awk '{ print $1 }' <<<"$karvcore" | grep -vq '^8'; then
    fail "a KARVCORE thunk without the ordinal flag"
fi

# Resources: the string table entries and the version block, decoded by windres.
resources=$($windres -i "$dll" -O rc 2>/dev/null) || fail "windres cannot read the resources"
grep -q '^  113, "Dravik Torvane"$' <<<"$resources" || fail "string 113 \"Dravik Torvane\" missing"
grep -q '^[0-9]* VERSIONINFO$' <<<"$resources" || fail "no VERSIONINFO block"
grep -q '^104 DIALOG' <<<"$resources" || fail "no dialog 104"

if [ "$failures" -ne 0 ]; then
    echo "--- objdump -p imports and exports of $dll ---" >&2
    sed -n '/^The Import Tables/,/^PE File Base Relocations/p' <<<"$headers" >&2
    exit 1
fi
echo "torvane.dll: PE32 i386; exports: $(echo $exports); imports: $(echo $imported_dlls); KARVCORE ordinals $ordinals"

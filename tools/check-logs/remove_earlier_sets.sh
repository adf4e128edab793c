#!/usr/bin/env bash
# The earlier sets that check-logs left in OUTDIR for its caller (TORVANE_LEAVE_EARLIER_SET=1),
# removed natively, where tens of thousands of files go in a fraction of the time Wine takes. Only
# what OUTDIR's record `.check-logs` names as an earlier set: an entry of OUTDIR itself named
# "ubn.~" and 16 hex digits, a folder and not a link, the one recorded (Wine's file index is the
# inode); nothing else, nothing through a link, nothing on another file system. A removal cut off
# leaves the rest named in the record, and the next check names it again in its own.
#   remove_earlier_sets.sh OUTDIR
set -uo pipefail
dir=$1
record=$dir/.check-logs
[ -f "$record" ] && [ ! -L "$record" ] || exit 0
# One removal at a time in a folder: a later one waits for the one before. check-logs' own lock is
# another kind of lock on another file, so a check goes on meanwhile; what is removed is never
# one of its outputs.
exec 9<"$dir" && flock 9 || exit 1
# check-logs reads no larger record.
{
    read -r header && [ "$header" = "check-logs outputs 1" ] || exit 0
    while read -r name identity; do
        [[ $name =~ ^ubn\.~[0-9a-f]{16}$ ]] || continue
        path=$dir/$name
        [ -d "$path" ] && [ ! -L "$path" ] || continue
        inode=$(stat -c %i -- "$path") || continue
        [ "${identity#*-}" = "$(printf '%016x' "$inode")" ] || continue
        rm -rf --one-file-system -- "$path"
    done
} < <(head -c 65536 -- "$record")

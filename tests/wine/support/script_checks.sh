# What the script tests share: failures counted and named, a line expected in a file, an exit code
# expected, a command run with the size of its files limited, and the summary at the end.
#   source "$here/support/script_checks.sh"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
declare -A shown
# expect_line FILE TEXT: FILE holds TEXT as a whole line. The file is shown with its first miss.
expect_line() {
    grep -qxF -- "$2" "$1" && return
    fail "$1 has no line [$2]"
    if [ -z "${shown[$1]:-}" ]; then
        shown[$1]=1
        sed 's/^/    | /' "$1" | head -60 >&2
    fi
}
expect_rc() {  # expect_rc WHAT EXPECTED ACTUAL
    [ "$2" = "$3" ] || fail "$1: exit code $3, expected $2"
}
# with_file_limit KB COMMAND...: COMMAND in a subshell where no file it writes may grow past KB
# kilobytes, as on a full disk: a write beyond fails (the signal that would end the program is
# ignored). With KB empty, no limit. Its exit code is COMMAND's.
with_file_limit() {
    local limit=$1
    shift
    (
        if [ -n "$limit" ]; then
            trap '' XFSZ
            ulimit -f "$limit"
        fi
        "$@"
    )
}
# finish NAME: the summary line; exit code 1 when a check failed.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$1: $failures failures" >&2
        exit 1
    fi
    echo "$1: all checks passed"
}

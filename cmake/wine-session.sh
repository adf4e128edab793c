#!/usr/bin/env bash
# Runs a command inside a Wine session of our own: a prefix (created once, single-threaded),
# a virtual X display started before the Wine server (the server fixes its display when it
# starts), and one server kept up for the whole command. Both are stopped by their own PID
# or prefix when the command ends, however it ends.
#   wine-session.sh PREFIX [--keep-display] COMMAND...
set -uo pipefail

prefix=$(realpath -m "$1")
shift
# Wine's environment for everything the command runs; set there and nowhere else.
source "$(dirname "$0")/wine-env.sh" "$prefix"
keep_display=0
if [ "${1:-}" = "--keep-display" ]; then
    keep_display=1
    shift
fi

# What the win32 tests look for before they start Wine (cmake/check-wine-session.sh).
export TORVANE_WINE_SESSION=$prefix

xvfb_pid=
cleanup() {
    wineserver -k 2>/dev/null
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT

# Our own display unless asked to use the caller's: tests never open windows on a desktop.
if [ "$keep_display" = 0 ] || [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 1 100); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        if [ -e "/tmp/.X11-unix/X$n" ]; then
            export DISPLAY=":$n"
            break
        fi
        xvfb_pid=
    done
    [ -n "$xvfb_pid" ] || { echo "wine-session: could not start Xvfb" >&2; exit 1; }
fi

mkdir -p "$(dirname "$prefix")"
wineserver -k 2>/dev/null  # a server left over from an interrupted run has the wrong display
if [ ! -f "$prefix/system.reg" ]; then
    echo "wine-session: creating Wine prefix $prefix" >&2
    wine wineboot --init >/dev/null 2>&1
    wineserver -w
fi
wineserver -p
# No window manager runs beside our Xvfb, so there Wine draws the window frames itself and
# screenshots show the captions; on the caller's desktop its window manager does. This first
# program also starts the prefix's services, detached from the command's output: started by a
# test, they would inherit its pipes and keep the test runner waiting while the server is up.
managed=Y
[ -n "$xvfb_pid" ] && managed=N
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d $managed /f </dev/null >/dev/null 2>&1
"$@"

#!/usr/bin/env bash
# Run by ctest before any win32 test: outside cmake/wine-session.sh, Wine would make a prefix in
# the home directory and start without our display and server, and the tests would fail slowly
# and for the wrong reason. Stops the run at once instead.
if [ -z "${TORVANE_WINE_SESSION:-}" ]; then
    echo "run Wine tests inside cmake/wine-session.sh (./run test does)" >&2
    exit 1
fi
echo "Wine session with prefix $TORVANE_WINE_SESSION"

# Wine's environment for our programs and tests, sourced by cmake/wine-session.sh and by ./run:
#   source cmake/wine-env.sh PREFIX [--no-window]
# A prefix of our own, no debug channels, no Mono or Gecko prompts, a 32-bit prefix. No menu
# entries or file associations written for the desktop: winemenubuilder, which Wine runs at each
# start of a prefix, makes none that our programs need and takes a third of that start (0.25 of
# 0.70 s for a program that does nothing).
export WINEPREFIX=$(realpath -m "$1")
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win32
# --no-window: for a program that shows no window to a person. No X display (a window it makes
# draws through the null graphics driver, when the prefix lists it after x11), and none of the
# services Wine starts with a prefix (the service manager, and through it the device and
# plug-and-play services and the RPC service): an in-process COM server needs none of them, and
# a program that does nothing started in 0.17 to 0.23 s without them, 0.71 to 0.79 s with them.
if [ "${2:-}" = --no-window ]; then
    unset DISPLAY
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;services.exe,plugplay.exe,winedevice.exe=d"
fi

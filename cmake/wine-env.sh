# Wine's environment for our programs and tests, sourced by cmake/wine-session.sh and by ./run:
#   source cmake/wine-env.sh PREFIX
# A prefix of our own, no debug channels, no Mono or Gecko prompts, a 32-bit prefix. No menu
# entries or file associations written for the desktop: winemenubuilder, which Wine runs at each
# start of a prefix, makes none that our programs need and takes a third of that start (0.25 of
# 0.70 s for a program that does nothing).
export WINEPREFIX=$(realpath -m "$1")
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win32

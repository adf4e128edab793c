# Wine's environment for our programs and tests, sourced by cmake/wine-session.sh and by ./run:
#   source cmake/wine-env.sh PREFIX
# A prefix of our own, no debug channels, no Mono or Gecko prompts, a 32-bit prefix.
export WINEPREFIX=$(realpath -m "$1")
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32

#!/usr/bin/env bash
# The log files that Save writes, read back by olefile (python3-olefile), a reader we did not
# write. Runs the docfile test program again with its files in a directory of their own, so it
# never shares files with the ctest run of that program.
#   docfile_reader_test.sh BIN_DIR   (inside cmake/wine-session.sh)
source "$(dirname "$0")/support/wine_script.sh"
set -e  # a failing test program ends the script too
cd "$bin" || exit 1

out=docfile_reader
rm -rf "$out"
TORVANE_TEST_OUTPUT=$out wine ./wine_docfile_test.exe --gtest_brief=1

status=0
/usr/bin/python3 "$here/read_docfile.py" "$out/docfile_defaults_direct.stg" "" "" || status=1
/usr/bin/python3 "$here/read_docfile.py" "$out/docfile_defaults_transacted.stg" "" "" || status=1
/usr/bin/python3 "$here/read_docfile.py" "$out/docfile_operator.stg" SAM 567 || status=1
exit $status

"""Reads a log file saved by torvane.dll with olefile, a compound-file reader that is not ours,
and checks what the module stored there.

    /usr/bin/python3 read_docfile.py FILE NAME NUMBER

NAME and NUMBER are the operator data expected in the stream ("" for none). Prints what it
found; exits 1 with one line per difference.
"""
import pathlib
import re
import sys

import olefile

CLSID = "AB158DE1-5568-404E-A8EA-D8DE9A2FB427"
STREAM = "Torvane"
STREAM_SIZE = 39
GOLDEN = pathlib.Path(__file__).resolve().parent.parent / "support" / "default_stream.h"


def default_layout():
    """The layout words of the default stream, from the tests' one copy of its bytes."""
    text = GOLDEN.read_text()
    array = re.search(r"kDefaultStream\[[^]]*\]\s*=\s*\{([^}]*)\}", text)
    if array is None:
        sys.exit(f"{GOLDEN}: no kDefaultStream array")
    stream = bytes(int(byte, 16) for byte in re.findall(r"0x([0-9A-Fa-f]{2})", array.group(1)))
    if len(stream) != STREAM_SIZE:
        sys.exit(f"{GOLDEN}: kDefaultStream holds {len(stream)} bytes, expected {STREAM_SIZE}")
    return stream[:18]


DEFAULT_LAYOUT = default_layout()


def field_text(field):
    """The text of a NUL-terminated field, or None when no NUL ends it inside the field."""
    if b"\0" not in field:
        return None
    return field.split(b"\0", 1)[0].decode("ascii", "replace")


def check(path, name, number):
    differences = []
    ole = olefile.OleFileIO(path)
    try:
        elements = ole.listdir(streams=True, storages=True)
        if elements != [[STREAM]]:
            differences.append(f"elements {elements}, expected only the stream {STREAM}")
        if not ole.exists(STREAM):
            return differences + [f"no stream {STREAM}"]
        size = ole.get_size(STREAM)
        data = ole.openstream(STREAM).read()
        root_clsid = ole.root.clsid
    finally:
        ole.close()

    print(f"{path}: {STREAM} {size} bytes: {data.hex(' ')}; root CLSID {root_clsid}")
    if size != STREAM_SIZE or len(data) != STREAM_SIZE:
        differences.append(f"stream size {size} ({len(data)} read), expected {STREAM_SIZE}")
    if data[:18] != DEFAULT_LAYOUT:
        differences.append(f"layout words {data[:18].hex(' ')}, expected {DEFAULT_LAYOUT.hex(' ')}")
    if field_text(data[18:34]) != name:
        differences.append(f"name field {data[18:34]!r}, expected {name!r} and a NUL")
    if field_text(data[34:39]) != number:
        differences.append(f"number field {data[34:39]!r}, expected {number!r} and a NUL")
    if root_clsid != CLSID:
        differences.append(f"root CLSID {root_clsid!r}, expected {CLSID}")
    return differences


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    differences = check(argv[1], argv[2], argv[3])
    for difference in differences:
        print(f"{argv[1]}: {difference}", file=sys.stderr)
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

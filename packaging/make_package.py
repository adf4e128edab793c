#!/usr/bin/env python3
"""Writes the release: dist/torvane-VERSION-win32.zip and dist/SHA256SUMS, from a win32 build.

    make_package.py --build build/win32 --version 1.0.0 --out dist

The zip holds one folder, torvane-VERSION/: karvel/torvane.dll for Karvel's folder; programs/ with
score-log.exe, check-logs.exe, a copy of torvane.dll and the stand-in KARVCORE.dll; examples/; the
README, the licence and the third-party notices. The same sources give the same bytes: binaries
are stripped (no debug information, which holds paths), every entry has the time of the source's
last commit (SOURCE_DATE_EPOCH when set), in UTC, fixed attributes and a fixed order.
Standard library only.
"""
import argparse
import hashlib
import os
import pathlib
import subprocess
import sys
import time
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
STRIP = "i686-w64-mingw32-strip"
# Each library linked into what we ship, with the licence text its Debian package ships.
NOTICES = [
    ("Chart.js (inlined into every HTML page the programs write)", "libjs-chart.js"),
    ("CLI11 (the programs' command lines)", "libcli11-dev"),
    ("JSON for Modern C++, nlohmann-json (score-log's JSON report)", "nlohmann-json3-dev"),
    ("The mingw-w64 runtime, winpthreads among it (linked into every binary)", "mingw-w64-i686-dev"),
    ("The GCC runtime libraries, libstdc++ and libgcc (linked into every binary)", "gcc-mingw-w64-i686-posix-runtime"),
]


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def source_time():
    if "SOURCE_DATE_EPOCH" in os.environ:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        return int(subprocess.run(["git", "-C", str(ROOT), "log", "-1", "--format=%ct"], check=True,
                                  capture_output=True, text=True).stdout.strip())
    except (OSError, subprocess.CalledProcessError, ValueError):
        return 315532800  # 1980-01-01, the first time a zip can hold


def stripped(path, work, when):
    """The binary without its debug information; strip stamps the PE header with the time it
    gives, which SOURCE_DATE_EPOCH sets."""
    out = work / path.name
    subprocess.run([STRIP, "--strip-all", "-o", str(out), str(path)], check=True,
                   env=dict(os.environ, SOURCE_DATE_EPOCH=str(when)))
    return out.read_bytes()


def notices():
    parts = ["Third-party software in this release, each with its licence as its Debian package ships it.\n"]
    for what, package in NOTICES:
        copyright = pathlib.Path("/usr/share/doc") / package / "copyright"
        if not copyright.is_file():
            sys.exit(f"make_package: {copyright} is missing: install the Debian package {package}")
        parts.append("\n" + "=" * 78 + f"\n{what}\nDebian package {package}, {copyright}\n" + "=" * 78 + "\n\n")
        parts.append(copyright.read_text(encoding="utf-8", errors="replace"))
    return "".join(parts)


def contents(build, version, work, when):
    """(path in the zip, bytes), in the zip's order."""
    bin_dir = build / "bin"
    dll = stripped(bin_dir / "torvane.dll", work, when)
    top = f"torvane-{version}/"
    readme = (ROOT / "packaging" / "README.txt").read_text(encoding="utf-8").replace("@VERSION@", version)
    return [
        (top + "README.txt", crlf(readme)),
        (top + "LICENSE.txt", crlf((ROOT / "LICENSE").read_text(encoding="utf-8"))),
        (top + "THIRD-PARTY-NOTICES.txt", crlf(notices())),
        (top + "karvel/torvane.dll", dll),
        (top + "programs/score-log.exe", stripped(bin_dir / "score-log.exe", work, when)),
        (top + "programs/check-logs.exe", stripped(bin_dir / "check-logs.exe", work, when)),
        (top + "programs/torvane.dll", dll),
        (top + "programs/KARVCORE.dll", stripped(bin_dir / "KARVCORE.dll", work, when)),
        (top + "examples/sample.log", (ROOT / "examples" / "sample.log").read_bytes()),
    ]


def write_zip(path, entries, when):
    stamp = time.gmtime(max(when, 315532800))[:6]
    folders = sorted({name[: i + 1] for name, _ in entries for i, c in enumerate(name) if c == "/"})
    temporary = path.with_name(path.name + ".part")
    with zipfile.ZipFile(temporary, "w") as archive:
        for folder in folders:
            info = zipfile.ZipInfo(folder, stamp)
            info.create_system = 0
            info.external_attr = 0x10  # a folder, as MS-DOS attributes
            archive.writestr(info, b"")
        for name, data in entries:
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = 0
            info.external_attr = 0x20  # an archive file
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)
    temporary.replace(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    work = args.out / ".stripped"
    work.mkdir(exist_ok=True)
    when = source_time()
    entries = contents(args.build, args.version, work, when)
    for leftover in work.iterdir():
        leftover.unlink()
    work.rmdir()
    zip_path = args.out / f"torvane-{args.version}-win32.zip"
    write_zip(zip_path, entries, when)
    digest = hashlib.sha256(zip_path.read_bytes()).hexdigest()
    sums = args.out / "SHA256SUMS"
    sums.with_name("SHA256SUMS.part").write_text(f"{digest}  {zip_path.name}\n")
    sums.with_name("SHA256SUMS.part").replace(sums)
    print(zip_path)
    print(sums)
    print(f"{digest}  {zip_path.name}")


if __name__ == "__main__":
    main()

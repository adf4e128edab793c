#!/usr/bin/env python3
"""Writes a large Dravik Torvane log in Cabrillo 3.0, for timing score-log on a log far longer than
the bundled sample: QSOS lines (default 200,000) over a pool of call signs made as the sample's
are, each QSO on a random contest band with a random mode, a minute apart. Calls come back on
the same band, so a part of the QSOs are dupes, as in a long multi-operator log.

Deterministic: a fixed seed and only the random module's stable calls. Standard library only.
    make_big_log.py OUT [--qsos N] [--calls N]
"""
import argparse
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "examples"))
import make_sample  # noqa: E402  (the call signs, exchanges and frequencies of the sample)

SEED = 20261220


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--qsos", type=int, default=200_000)
    parser.add_argument("--calls", type=int, default=40_000)
    args = parser.parse_args()

    rng = random.Random(SEED)
    calls, seen = [], {make_sample.OWN_CALL}
    while len(calls) < args.calls:
        call = make_sample.make_call(rng)
        if call not in seen:
            seen.add(call)
            calls.append(call)
    exchanges = {call: make_sample.make_exchange(rng, call) for call in calls}

    lines = ["START-OF-LOG: 3.0", "CALLSIGN: " + make_sample.OWN_CALL, "CONTEST: DRAVIK-TORVANE",
             "CATEGORY-OPERATOR: MULTI-OP", "NAME: Pat Vollmer", "CREATED-BY: bench/make_big_log.py"]
    for minute in range(args.qsos):
        call = calls[rng.randrange(len(calls))]
        band = rng.randrange(len(make_sample.BANDS))
        mode = "CW" if rng.randrange(2) == 0 else "PH"
        day, minute_of_day = divmod(minute, 24 * 60)
        qso = {"frequency": str(make_sample.frequency_on(rng, band, mode)), "mode": mode,
               "date": "2026-%02d-%02d" % (1 + day // 28 % 12, 1 + day % 28),
               "time": "%02d%02d" % divmod(minute_of_day, 60), "call": call, "exchange": exchanges[call]}
        lines.append(make_sample.qso_line(qso))
    lines.append("END-OF-LOG:")
    args.out.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

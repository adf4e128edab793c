#!/usr/bin/env python3
"""Writes sample.log, a Dravik Torvane log in Cabrillo 3.0, and sample.expected, its results.

The results are worked out here from the contest rules alone, without the module:
  - a QSO with a call already worked on the same band earlier in the log is a dupe: it stays in the
    log but brings no point and no multiplier; all QSOs on no contest band count as one band here,
    and a call is the whole call sign;
  - every other QSO is worth one point, but only QSOs on the six contest bands count toward the score;
  - every distinct call sign is one multiplier over all bands, off-band QSOs included; a call is
    known by its first 10 characters, so calls of 11 to 13 characters are keyed by that prefix;
  - the score is multipliers times the points made on the contest bands.
It also works out what a fill-in from the earlier QSO (the first one with the same call on the
lowest contest band where it was worked before) would differ in, and the per-page totals of a log
sheet of 50 QSOs a page (its footers count no dupe).

Deterministic: a fixed seed and only the random module's stable calls. Standard library only.
    make_sample.py [--out DIR]    (default: the directory of this script)
"""
import argparse
import pathlib
import random

SEED = 20261216
OWN_CALL = "K9TOR"
OWN_NAME = "PAT"
OWN_NUMBER = "77"
KEY_LENGTH = 10   # characters of a call that make its multiplier key
PAGE_SIZE = 50    # QSOs on a page of the log sheet

# Band name, lower and upper edge in kHz (both inclusive), share of the QSOs.
BANDS = [
    ("160M", 1800, 2000, 8),
    ("80M", 3500, 4000, 17),
    ("40M", 7000, 7300, 22),
    ("20M", 14000, 14350, 25),
    ("15M", 21000, 21450, 16),
    ("10M", 28000, 29700, 12),
]
# Frequencies of no contest band: 30 m, 17 m, 12 m and the 6 m band code.
OFF_BAND_FREQUENCIES = ["10105", "18100", "24915", "50", "10120", "18085"]
# Frequencies on a band's very edge, which must still count for that band.
EDGE_FREQUENCIES = {0: 1800, 2: 7300, 3: 14350, 5: 29700}

NAMES = ["ANN", "BOB", "CARL", "DAVE", "ED", "FRAN", "GARY", "HANK", "IDA", "JIM", "KATE", "LOU",
         "MIKE", "NED", "OLGA", "PETE", "QUINN", "RAY", "SUE", "TOM", "URSULA", "VIC", "WALT",
         "XAVIER", "YVES", "ZOE", "AL", "BEA", "CHUCK", "DOT", "ERNIE", "FLO", "GUS", "HAL", "JOAN",
         "KEN", "LIZ", "MAX", "NORA", "OTTO", "PAM", "RICK", "SAM", "TED", "VAL", "WES", "BILL",
         "CHRIS", "DON", "GENE", "JACK", "LARRY", "MARK", "PAUL", "RANDY", "STEVE", "TONY", "JOE"]
STATES = ["MA", "CT", "NH", "VT", "ME", "RI", "NY", "NJ", "PA", "DE", "MD", "VA", "NC", "SC", "GA",
          "FL", "AL", "TN", "KY", "OH", "MI", "IN", "IL", "WI", "MN", "IA", "MO", "KS", "NE", "SD",
          "ND", "CO", "WY", "MT", "ID", "UT", "NM", "AZ", "NV", "CA", "OR", "WA", "TX", "OK", "AR",
          "LA", "MS", "WV", "AK", "HI", "ON", "QC", "BC", "AB", "SK", "MB", "NS", "NB", "NL", "PE"]
US_PREFIXES = ["K", "W", "N", "AA", "AB", "AC", "AD", "KA", "KB", "KC", "KD", "KE", "KF", "KG",
               "KI", "KJ", "KK", "KN", "KO", "WA", "WB", "WD", "NA", "NB"]
CA_PREFIXES = ["VE1", "VE2", "VE3", "VE4", "VE5", "VE6", "VE7", "VA2", "VA3", "VA7"]
# Portable and maritime calls of 11 to 13 characters; their first 10 characters differ.
LONG_CALLS = ["VP2E/KD9ABC", "KH6/VE3TORV", "PJ4/W1ABCD/P", "VE8/K9TOR/MM", "OH0/DL1ABCD/P"]
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

DISTINCT_CALLS = 680
BAND_COUNT_WEIGHTS = [45, 25, 14, 9, 5, 2]  # a call worked on 1, 2, ... 6 bands
INCONSISTENT_REPEATS = 9
DUPES_ON_BANDS = 4
# A dupe on no contest band: the call first worked on 30 m, worked again on 17 m.
OFF_BAND_DUPE = ("10105", "18095")


def weighted(rng, weights):
    total = sum(weights)
    pick = rng.randrange(total)
    for index, weight in enumerate(weights):
        if pick < weight:
            return index
        pick -= weight
    raise AssertionError("unreachable")


def make_call(rng):
    if rng.randrange(5) == 0:
        prefix = CA_PREFIXES[rng.randrange(len(CA_PREFIXES))]
        return prefix + "".join(LETTERS[rng.randrange(26)] for _ in range(1 + rng.randrange(3)))
    prefix = US_PREFIXES[rng.randrange(len(US_PREFIXES))]
    digit = str(rng.randrange(10))
    return prefix + digit + "".join(LETTERS[rng.randrange(26)] for _ in range(1 + rng.randrange(3)))


def make_exchange(rng, call):
    name = NAMES[rng.randrange(len(NAMES))]
    if call.startswith("VE") or call.startswith("VA") or rng.randrange(10) < 4:
        return name, STATES[rng.randrange(len(STATES))]
    return name, str(1 + rng.randrange(9999))


def misspelt(rng, exchange):
    """A repeat QSO whose name or number the operator heard differently."""
    name, number = exchange
    if rng.randrange(2) == 0:
        other = NAMES[rng.randrange(len(NAMES))]
        return (other if other != name else name + "E"), number
    if number.isdigit():
        return name, str(int(number) % 9000 + 1000)
    other = STATES[rng.randrange(len(STATES))]
    return name, (other if other != number else "NY" if number != "NY" else "NJ")


def frequency_on(rng, band, mode):
    _, low, high, _ = BANDS[band]
    width = high - low
    if mode == "CW":
        return low + rng.randrange(max(1, width // 4))
    return low + width // 3 + rng.randrange(width - width // 3 + 1)


def band_of(frequency):
    """Index of the contest band that holds a frequency field, or None."""
    if not frequency.isdigit():
        return None
    khz = int(frequency)
    for index, (_, low, high, _) in enumerate(BANDS):
        if low <= khz <= high:
            return index
    return None


def generate(rng):
    calls = []
    seen = set()
    while len(calls) < DISTINCT_CALLS - len(LONG_CALLS):
        call = make_call(rng)
        if call not in seen and call != OWN_CALL:
            seen.add(call)
            calls.append(call)
    calls += LONG_CALLS
    keys = [call[:KEY_LENGTH] for call in calls]
    assert len(set(keys)) == len(keys), "two calls share a multiplier key"

    exchanges = {call: make_exchange(rng, call) for call in calls}
    band_weights = [share for *_, share in BANDS]

    # One QSO per band a call is worked on: (call, band index), in no order yet.
    contacts = []
    for call in calls:
        count = 1 + weighted(rng, BAND_COUNT_WEIGHTS)
        bands = []
        while len(bands) < count:
            band = weighted(rng, band_weights)
            if band not in bands:
                bands.append(band)
        contacts += [(call, band, None) for band in bands]

    # A few QSOs off the contest bands: three with calls worked elsewhere, three with calls of
    # their own, which only bring a multiplier.
    off_band_calls = [calls[rng.randrange(len(calls))] for _ in range(3)]
    while len(off_band_calls) < len(OFF_BAND_FREQUENCIES):
        call = make_call(rng)
        if call not in seen:
            seen.add(call)
            exchanges[call] = make_exchange(rng, call)
            off_band_calls.append(call)
    contacts += [(call, None, frequency) for call, frequency in zip(off_band_calls, OFF_BAND_FREQUENCIES)]

    rng.shuffle(contacts)
    minutes = sorted(rng.randrange(24 * 60) for _ in contacts)

    qsos = []
    edges_left = dict(EDGE_FREQUENCIES)
    for (call, band, frequency), minute in zip(contacts, minutes):
        mode = "CW" if rng.randrange(2) == 0 else "PH"
        if frequency is None:
            if band in edges_left:
                frequency = str(edges_left.pop(band))
            else:
                frequency = str(frequency_on(rng, band, mode))
        day, minute_of_day = divmod(13 * 60 + minute, 24 * 60)
        date = "2026-12-%02d" % (16 + day)
        time = "%02d%02d" % divmod(minute_of_day, 60)
        qsos.append({"frequency": frequency, "mode": mode, "date": date, "time": time, "call": call,
                     "exchange": exchanges[call]})

    # Some repeats were heard differently from the call's first QSO.
    repeats = [index for index, qso in enumerate(qsos)
               if any(earlier["call"] == qso["call"] for earlier in qsos[:index])]
    for _ in range(INCONSISTENT_REPEATS):
        index = repeats.pop(rng.randrange(len(repeats)))
        qsos[index]["exchange"] = misspelt(rng, qsos[index]["exchange"])
    return qsos


def add_dupes(rng, qsos):
    """Dupes, as real logs keep them: a call worked again on a band where it was worked before,
    on another frequency, some QSOs later."""
    dupes = []
    on_bands = [index for index, qso in enumerate(qsos[:-1]) if band_of(qso["frequency"]) is not None]
    for _ in range(DUPES_ON_BANDS):
        first = on_bands.pop(rng.randrange(len(on_bands)))
        band = band_of(qsos[first]["frequency"])
        frequency = str(frequency_on(rng, band, qsos[first]["mode"]))
        dupes.append((first, frequency))
    first_off_band = next(index for index, qso in enumerate(qsos) if qso["frequency"] == OFF_BAND_DUPE[0])
    dupes.append((first_off_band, OFF_BAND_DUPE[1]))

    # Each goes in after a later QSO, at its time; from the end, so earlier places stay put.
    placed = []
    for first, frequency in dupes:
        after = first + 1 + rng.randrange(len(qsos) - first - 1)
        placed.append((after, dict(qsos[first], frequency=frequency, date=qsos[after]["date"],
                                   time=qsos[after]["time"])))
    for after, dupe in sorted(placed, key=lambda entry: entry[0], reverse=True):
        qsos.insert(after + 1, dupe)


def qso_line(qso):
    name, number = qso["exchange"]
    return "QSO: %5s %s %s %s %-13s %-10s %-4s %-13s %-10s %s" % (
        qso["frequency"], qso["mode"], qso["date"], qso["time"], OWN_CALL, OWN_NAME, OWN_NUMBER,
        qso["call"], name, number)


def score(qsos):
    """The results, from the rules alone."""
    rows = [{"qsos": 0, "dupes": 0, "points": 0, "mults": 0} for _ in range(len(BANDS) + 1)]
    keys = set()
    first_on_band = {}  # (call, band) -> the first QSO there
    worked = {}  # (call, band or None) -> the line of its first QSO
    dupes = []
    differences = []
    pages = []
    page = [0, 0, 0]
    for position, qso in enumerate(qsos):
        band = band_of(qso["frequency"])
        row = rows[len(BANDS) if band is None else band]
        row["qsos"] += 1
        first_line = worked.setdefault((qso["call"], band), qso["line"])
        dupe = first_line != qso["line"]
        new = False
        if dupe:
            row["dupes"] += 1
            dupes.append((qso["line"], qso["call"], "off" if band is None else BANDS[band][0], first_line))
        else:
            if band is not None:
                row["points"] += 1
            key = qso["call"][:KEY_LENGTH]
            new = key not in keys
            if new:
                keys.add(key)
                row["mults"] += 1

        # The fill-in takes the earlier QSO from the lowest contest band where the call was worked.
        earlier = next((first_on_band[(qso["call"], b)] for b in range(len(BANDS))
                        if (qso["call"], b) in first_on_band), None)
        if earlier is not None and earlier["exchange"] != qso["exchange"]:
            differences.append((qso["line"], qso["call"], qso["exchange"], earlier["exchange"]))
        if band is not None:
            first_on_band.setdefault((qso["call"], band), qso)

        # A footer counts the counted QSOs of its page, and their points whatever their band.
        page[0] += 0 if dupe else 1
        page[1] += 0 if dupe else 1
        page[2] += 1 if new else 0
        if (position + 1) % PAGE_SIZE == 0 or position + 1 == len(qsos):
            pages.append(tuple(page))
            page = [0, 0, 0]
    points = sum(row["points"] for row in rows[:len(BANDS)])
    return {"rows": rows, "multipliers": len(keys), "points": points, "score": len(keys) * points,
            "dupes": dupes, "differences": differences, "pages": pages}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent)
    out = parser.parse_args().out

    rng = random.Random(SEED)
    qsos = generate(rng)
    add_dupes(rng, qsos)
    x_qso_after = {len(qsos) // 3, 2 * len(qsos) // 3}

    header = ["START-OF-LOG: 3.0", "CALLSIGN: " + OWN_CALL, "CONTEST: DRAVIK-TORVANE",
              "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: ALL", "CATEGORY-MODE: MIXED",
              "CATEGORY-POWER: LOW", "CLAIMED-SCORE: %d", "OPERATORS: " + OWN_CALL, "NAME: Pat Vollmer",
              "ADDRESS: 12 Harbour Road", "ADDRESS: Riverton", "CREATED-BY: examples/make_sample.py",
              "SOAPBOX: Sample log; every call sign in it is made up."]
    body = []
    line_number = len(header)
    x_qsos = 0
    for position, qso in enumerate(qsos):
        line_number += 1
        qso["line"] = line_number
        body.append(qso_line(qso))
        if position in x_qso_after:
            line_number += 1
            x_qsos += 1
            body.append("X-" + qso_line(dict(qso, call="KB0DUPE")))

    results = score(qsos)
    header[header.index("CLAIMED-SCORE: %d")] = "CLAIMED-SCORE: %d" % results["score"]
    (out / "sample.log").write_text("\n".join(header + body + ["END-OF-LOG:"]) + "\n")

    expected = ["# Results of sample.log, worked out by make_sample.py from the contest rules.",
                "qsos %d" % len(qsos), "x_qso_skipped %d" % x_qsos,
                "multipliers %d" % results["multipliers"], "points %d" % results["points"],
                "score %d" % results["score"],
                "# band NAME QSOS DUPES POINTS MULTIPLIERS-GAINED; 'off' is the QSOs on no contest band"]
    names = [name for name, *_ in BANDS] + ["off"]
    for name, row in zip(names, results["rows"]):
        expected.append("band %s %d %d %d %d" % (name, row["qsos"], row["dupes"], row["points"], row["mults"]))
    expected.append("# dupe LINE CALL BAND FIRST-LINE")
    expected.append("dupes %d" % len(results["dupes"]))
    for dupe in results["dupes"]:
        expected.append("dupe %d %s %s %d" % dupe)
    expected.append("# fill-in LINE CALL LOGGED-NAME LOGGED-NUMBER FILLED-NAME FILLED-NUMBER")
    expected.append("fillin_differences %d" % len(results["differences"]))
    for line, call, logged, filled in results["differences"]:
        expected.append("fillin %d %s %s %s %s %s" % (line, call, *logged, *filled))
    expected.append("# page N QSOS POINTS MULTIPLIERS, %d QSOs a page" % PAGE_SIZE)
    for number, page in enumerate(results["pages"], 1):
        expected.append("page %d %d %d %d" % (number, *page))
    (out / "sample.expected").write_text("\n".join(expected) + "\n")


if __name__ == "__main__":
    main()

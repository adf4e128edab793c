#!/usr/bin/env python3
"""Writes a whole Dravik Torvane contest: every submitted Cabrillo log, and the checked results.

Stations work each other over 24 hours; both sides log each QSO within a couple of minutes of
each other, and faults are put in on purpose: busted calls (one character changed, added or left
out, and two neighbours swapped), miscopied names and numbers ("0357" heard as "357"), QSOs one
side never logged, a wrong band, a clock off by half an hour, times 10 and 11 minutes apart,
dupes, calls of the station itself, uniques, bad lines and X-QSO lines, stations that send no
log, and logs the sponsor cannot use (another contest, no QSO line that reads, two logs from one
call). A few hand-built cases pin the nearest-candidate rule and its tie.

The expected results are worked out here from the checking rules alone, reading the logs back
from the text written:
  - dupe: an earlier line of the log with the same call on the same band (every frequency on no
    contest band is one band, "off");
  - the worked call sent a log: matched when its log has a line with us on the same band within
    10 minutes (any of its lines); the name and number we received must be those it sent in the
    nearest such line (the earlier of two equally near), else a busted exchange; no such line: not
    in log;
  - the worked call sent no log: a busted call when a call one edit from it sent a log with a line
    with us on the same band within 10 minutes; else a unique when no other log has it; else kept;
  - our own call: not in log; a rejected log counts as not sent;
  - checked score: the kept QSOs (uniques too) as the module scores them, a point for each on a
    contest band times the distinct calls, known by their first 10 characters (at most 1000).

Writes DIR/logs/*.log and DIR/expected/{results.csv,ubn.csv,rejected.txt}.
Deterministic: a fixed seed and only the random module's stable calls. Standard library only.
    make_contest.py --out DIR [--stations N] [--seed S]
"""
import argparse
import datetime
import functools
import pathlib
import random
import sys
import time

from make_sample import BANDS  # band name, lower and upper edge in kHz (both inclusive), share of the QSOs

CONTEST = "DRAVIK-TORVANE"
OTHER_CONTEST = "DRAVIK-SPRINT"
START = datetime.datetime(2026, 12, 16, 13, 0)
CONTEST_MINUTES = 24 * 60
WINDOW = 10           # minutes, both ends included
KEY_LENGTH = 10       # characters of a call that make its multiplier key
MULT_CAPACITY = 1000  # keys the module's table holds
MAX_CALL = 13
QSO_FIELDS = 10       # after "QSO:"; one more with a transmitter id
EVENTS_PER_STATION = 44
MIN_STATIONS = 24

OFF = len(BANDS)  # every frequency on no contest band: one band of its own
OFF_BAND_FREQUENCIES = ["10105", "10120", "18085", "18100", "24915", "50"]
BAND_WEIGHTS = [share for *_, share in BANDS]

NAMES = ["ANN", "BOB", "CARL", "DAVE", "ED", "FRAN", "GARY", "HANK", "IDA", "JIM", "KATE", "LOU",
         "MIKE", "NED", "OLGA", "PETE", "QUINN", "RAY", "SUE", "TOM", "URSULA", "VIC", "WALT",
         "XAVIER", "YVES", "ZOE", "AL", "BEA", "CHUCK", "DOT", "ERNIE", "FLO", "GUS", "HAL", "JOAN",
         "KEN", "LIZ", "MAX", "NORA", "OTTO", "PAM", "RICK", "SAM", "TED", "VAL", "WES", "BILL"]
SURNAMES = ["Arden", "Brask", "Colvin", "Dray", "Elmer", "Farrow", "Gessel", "Holt", "Ivers",
            "Jessop", "Kettle", "Lund", "Marsh", "Nolan", "Orme", "Pryor", "Quill", "Rook"]
STATES = ["MA", "CT", "NH", "VT", "ME", "RI", "NY", "NJ", "PA", "DE", "MD", "VA", "NC", "SC", "GA",
          "FL", "OH", "MI", "IN", "IL", "WI", "MN", "IA", "MO", "CO", "TX", "CA", "OR", "WA", "AZ",
          "ON", "QC", "BC", "AB", "SK", "MB", "NS", "NB", "NL", "PE"]
US_PREFIXES = ["K", "W", "N", "AA", "AB", "AC", "AD", "KA", "KB", "KC", "KD", "KE", "KF", "KG",
               "KI", "KJ", "KK", "KN", "KO", "WA", "WB", "WD", "NA", "NB"]
CA_PREFIXES = ["VE1", "VE2", "VE3", "VE4", "VE5", "VE6", "VE7", "VA2", "VA3", "VA7"]
# Portable calls of 11 to 13 characters; the first two share their first 10 characters, so a log
# that works both gains one multiplier for them.
LONG_CALLS = ["PJ4/W1ABCD/P", "PJ4/W1ABCD/M", "KH6/VE3TORV", "VE8/K9TOR/MM"]
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
DIGITS = "0123456789"
CALL_CHARACTERS = set(LETTERS + DIGITS + "/")
MODES = ("CW", "PH")

KINDS = "DNBXU"  # dupe, not in log, busted call, busted exchange, unique; kept is none of them


# ---------------------------------------------------------------------------------------------
# The contest: stations, their QSOs, and the faults.

class Station:
    __slots__ = ("index", "call", "name", "number", "sends_log", "clock", "file_kind", "style",
                 "claims", "entries")

    def __init__(self, index, call, name, number):
        self.index, self.call, self.name, self.number = index, call, name, number
        self.sends_log = True
        self.clock = 0            # minutes the station's clock is off
        self.file_kind = "plain"  # plain, other-contest, no-qso, twice
        self.style = "plain"      # plain, lower, crlf, bom, merged
        self.claims = True
        self.entries = []         # (minute, sequence, kind, frequency, mode, call, name, number, sent, tag)


def make_call(rng):
    if rng.randrange(5) == 0:
        prefix = CA_PREFIXES[rng.randrange(len(CA_PREFIXES))]
        return prefix + "".join(LETTERS[rng.randrange(26)] for _ in range(1 + rng.randrange(3)))
    prefix = US_PREFIXES[rng.randrange(len(US_PREFIXES))]
    return prefix + DIGITS[rng.randrange(10)] + "".join(LETTERS[rng.randrange(26)] for _ in range(1 + rng.randrange(3)))


def make_exchange(rng, call):
    name = NAMES[rng.randrange(len(NAMES))]
    if call.startswith(("VE", "VA")) or rng.randrange(10) < 3:
        return name, STATES[rng.randrange(len(STATES))]
    if rng.randrange(8) == 0:
        return name, "0%03d" % (1 + rng.randrange(999))  # a member number with its leading zero
    return name, str(1 + rng.randrange(9999))


def distinct_calls(rng, count, taken):
    calls = []
    while len(calls) < count:
        call = make_call(rng)
        if call not in taken:
            taken.add(call)
            calls.append(call)
    return calls


def one_edit(rng, call, avoid):
    """The call with one character changed, added or left out (never one of `avoid`)."""
    while True:
        position = rng.randrange(len(call))
        pick = rng.randrange(10)
        character = (DIGITS if call[position].isdigit() else LETTERS)[rng.randrange(10)]
        if pick < 6:
            variant = call[:position] + character + call[position + 1:]
        elif pick < 8 and len(call) < MAX_CALL:
            variant = call[:position] + character + call[position:]
        elif len(call) > 2:
            variant = call[:position] + call[position + 1:]
        else:
            continue
        if variant != call and variant not in avoid:
            return variant


def swapped(call, avoid):
    """Two neighbouring characters swapped: two edits, so never a busted call by the rules."""
    for position in range(len(call) - 1):
        if call[position] != call[position + 1]:
            variant = call[:position] + call[position + 1] + call[position] + call[position + 2:]
            if variant not in avoid:
                return variant
    return None


def miscopied(rng, exchange):
    name, number = exchange
    pick = rng.randrange(3)
    if pick == 0:
        other = NAMES[rng.randrange(len(NAMES))]
        return (other if other != name else name + "E"), number
    if number.startswith("0"):
        return name, number.lstrip("0") or "1"   # "0357" heard as "357"
    if number.isdigit():
        return name, str(int(number) % 9000 + 1 + rng.randrange(999))
    other = STATES[rng.randrange(len(STATES))]
    return name, (other if other != number else "NY" if number != "NY" else "NJ")


def weighted(rng, weights):
    pick = rng.randrange(sum(weights))
    for index, weight in enumerate(weights):
        if pick < weight:
            return index
        pick -= weight
    raise AssertionError("unreachable")


def frequency_on(rng, band, mode):
    if band == OFF:
        return OFF_BAND_FREQUENCIES[rng.randrange(len(OFF_BAND_FREQUENCIES))]
    _, low, high, _ = BANDS[band]
    edge = rng.randrange(200)
    if edge == 0:
        return str(low)
    if edge == 1:
        return str(high)
    width = high - low
    if mode == "CW":
        return str(low + rng.randrange(max(1, width // 4)))
    return str(low + width // 3 + rng.randrange(width - width // 3 + 1))


class Contest:
    def __init__(self, rng, station_count):
        self.rng = rng
        taken = set(LONG_CALLS)
        calls = distinct_calls(rng, station_count - len(LONG_CALLS), taken) + LONG_CALLS
        rng.shuffle(calls)
        self.stations = [Station(i, call, *make_exchange(rng, call)) for i, call in enumerate(calls)]
        self.calls = set(calls)
        self.taken = taken
        self.sequence = 0
        self.used = set()  # (station, station, band) pairs already worked, to keep accidental dupes few
        self.tags = {}     # tag -> (station index, expected kind or "" for kept)

    # One side's line: the logger's own clock, its own sent exchange unless given.
    def log(self, station, minute, band, mode, call, received, kind="QSO", frequency=None, sent=None, tag=None):
        self.sequence += 1
        station.entries.append((minute + station.clock, self.sequence, kind,
                                frequency or frequency_on(self.rng, band, mode), mode, call, received[0],
                                received[1], sent or (station.name, station.number), tag))

    def expect(self, tag, station, kind):
        self.tags[tag] = (station.index, kind)

    def pair_key(self, a, b, band):
        low, high = (a, b) if a < b else (b, a)
        return (low, high, band)

    def free_band(self, a, b, band):
        """The band, or another the pair has not worked yet; None when they have worked all."""
        for step in range(OFF + 1):
            candidate = (band + step) % (OFF + 1)
            key = self.pair_key(a, b, candidate)
            if key not in self.used:
                self.used.add(key)
                return candidate
        return None

    def contact(self, a, b, band, minute, mode):
        """A QSO between stations a and b, with a fault on one side now and then."""
        rng = self.rng
        sides = [(a, b, minute + rng.randrange(3)), (b, a, minute + rng.randrange(3))]
        frequency = frequency_on(rng, band, mode)
        pick = rng.random()
        faulty = rng.randrange(2)
        for side, (logger, other, logged_minute) in enumerate(sides):
            fault = pick if side == faulty else 1.0
            call, received = other.call, (other.name, other.number)
            own_frequency = frequency if band != OFF else frequency_on(rng, OFF, mode)
            kind = "QSO"
            if fault < 0.02:
                continue  # this side never logged it
            elif fault < 0.04:
                call = (swapped(call, self.taken) if rng.randrange(8) == 0 else None) or one_edit(rng, call, self.taken)
            elif fault < 0.06:
                received = miscopied(rng, received)
            elif fault < 0.07:
                other_band = (band + 1 + rng.randrange(OFF - 1)) % OFF if band != OFF else rng.randrange(OFF)
                own_frequency = frequency_on(rng, other_band, mode)
            elif fault < 0.076:
                logged_minute = sides[1 - side][2] + WINDOW + rng.randrange(2)  # 10 or 11 minutes late
            elif fault < 0.081:
                # A double entry a few minutes later: a dupe of this side's first line.
                self.log(logger, logged_minute + 1 + rng.randrange(5), band, mode, call, received,
                         frequency=own_frequency)
            elif fault < 0.086:
                # Worked again on the same band later: both sides log a dupe.
                again = minute + 20 + rng.randrange(200)
                self.log(logger, again, band, mode, call, received, frequency=own_frequency)
                self.log(other, again + rng.randrange(3), band, mode, logger.call, (logger.name, logger.number),
                         frequency=own_frequency)
            elif fault < 0.089:
                kind = "BAD-FIELDS" if rng.randrange(2) == 0 else "BAD-CALL"
            self.log(logger, logged_minute, band, mode, call, received, kind=kind, frequency=own_frequency)

    def random_contacts(self, count):
        rng, stations = self.rng, self.stations
        n = len(stations)
        for _ in range(count):
            i = rng.randrange(n)
            j = rng.randrange(n - 1)
            j += j >= i
            band = OFF if rng.randrange(100) == 0 else weighted(rng, BAND_WEIGHTS)
            band = self.free_band(i, j, band)
            if band is not None:
                self.contact(stations[i], stations[j], band, rng.randrange(CONTEST_MINUTES), MODES[rng.randrange(2)])

    def visitors(self, count):
        """Stations that send no log and are not in the station list; many are worked only once."""
        rng = self.rng
        for call in distinct_calls(rng, count, self.taken):
            exchange = make_exchange(rng, call)
            for _ in range(1 if rng.randrange(100) < 45 else 2 + rng.randrange(3)):
                station = self.stations[rng.randrange(len(self.stations))]
                self.log(station, rng.randrange(CONTEST_MINUTES), weighted(rng, BAND_WEIGHTS), MODES[rng.randrange(2)],
                         call, exchange)


def assign_roles(contest):
    """Which stations send no log, which logs are special; returns the stations for hand-built cases."""
    rng = contest.rng
    stations = [s for s in contest.stations if s.call not in LONG_CALLS[:2]]
    rng.shuffle(stations)
    n = len(contest.stations)
    pool = iter(stations)

    def take(count):
        return [next(pool) for _ in range(count)]

    scenario = take(10)
    for station in take(max(3, n * 8 // 100)):
        station.sends_log = False
    for station in take(max(1, n // 200)):
        station.clock = 30
    for kind in ("other-contest", "no-qso", "twice"):
        for station in take(max(1, n // 3000)):
            station.file_kind = kind
    for style in ("lower", "crlf", "bom"):
        take(1)[0].style = style
    merged = take(1)[0]
    merged.style = "merged"
    for station in contest.stations:
        station.claims = rng.randrange(100) >= 15
    return scenario, merged


def hand_built_cases(contest, scenario, merged):
    """Cases placed on purpose, each with the verdict the rules give it."""
    rng = contest.rng
    s = scenario
    cases = iter([(s[i], s[j]) for i in range(len(s)) for j in range(i + 1, len(s))])
    band = 3  # 20M

    def pair(band_used=band):
        a, b = next(cases)
        contest.used.add(contest.pair_key(a.index, b.index, band_used))
        return a, b

    def qso(logger, other, minute, tag=None, received=None, sent=None, mode="CW", kind="", call=None):
        contest.log(logger, minute, band, mode, call or other.call, received or (other.name, other.number),
                    frequency="14025", sent=sent, tag=tag)
        if tag:
            contest.expect(tag, logger, kind)

    def typo(station):
        return station.name, station.number + "1" if len(station.number) < 4 else station.number[:3]

    # Two of B's lines equally near A's: the earlier one's exchange decides, whichever it is.
    a, b = pair()
    qso(a, b, 100, "tie, earlier true: kept")
    qso(b, a, 97, "tie, B's first line: kept")
    qso(b, a, 103, "tie, B's second line: dupe", sent=typo(b), kind="D")
    a, b = pair()
    qso(a, b, 200, "tie, earlier miscopied by B: busted exchange", kind="X")
    qso(b, a, 196, sent=typo(b))
    qso(b, a, 204)
    # The nearest of two candidates decides.
    a, b = pair()
    qso(a, b, 300, "nearest later one sent otherwise: busted exchange", kind="X")
    qso(b, a, 292)
    qso(b, a, 302, sent=typo(b))
    a, b = pair()
    qso(a, b, 400, "nearest earlier one sent as received: kept")
    qso(b, a, 398)
    qso(b, a, 407, sent=typo(b))
    # The window: 10 minutes included, 11 not.
    a, b = pair()
    qso(a, b, 500, "10 minutes apart: kept")
    qso(b, a, 510, "10 minutes apart, other side: kept")
    a, b = pair()
    qso(a, b, 600, "11 minutes apart: not in log", kind="N")
    qso(b, a, 611, "11 minutes apart, other side: not in log", kind="N")
    # Every frequency on no contest band is one band.
    a, b = pair(OFF)
    contest.log(a, 700, OFF, "PH", b.call, (b.name, b.number), frequency="10105", tag="off band vs off band: kept")
    contest.expect("off band vs off band: kept", a, "")
    contest.log(b, 701, OFF, "PH", a.call, (a.name, a.number), frequency="50")
    # A leading zero is part of the number.
    a, b = pair()
    b.number = "0357"
    qso(a, b, 800, "0357 received as 357: busted exchange", received=(b.name, "357"), kind="X")
    qso(b, a, 801)
    # Across midnight: 23:59 and 00:01 are two minutes apart.
    a, b = pair()
    qso(a, b, 659, "23:59 vs 00:01: kept")
    qso(b, a, 661)
    # A one-character bust of a call that sent a log and logged us: busted call; its line: not in log.
    a, b = pair()
    bust = one_edit(rng, b.call, contest.taken)
    contest.taken.add(bust)
    qso(a, b, 900, "one edit from a logging station: busted call", kind="B", call=bust)
    qso(b, a, 901, "the busted side's partner: not in log", kind="N")
    # Two neighbours swapped are two edits: no busted call, and nobody else logged it.
    a, b = pair()
    swap = swapped(b.call, contest.taken)
    assert swap is not None
    contest.taken.add(swap)
    qso(a, b, 1000, "two neighbours swapped: unique", kind="U", call=swap)
    qso(b, a, 1001)
    # B's dupes serve as candidates too: B logged A twice, A logged only the second QSO.
    a, b = pair()
    qso(b, a, 1070, "B's first line, 30 minutes early: not in log", kind="N")
    qso(b, a, 1100, "B's dupe: dupe", kind="D")
    qso(a, b, 1100, "matched by B's dupe line: kept")
    # A log out of time order (PH first, then CW): the dupe is the later line in the log.
    other = scenario[-1]
    contest.used.add(contest.pair_key(merged.index, other.index, band))
    qso(merged, other, 1200, "merged log, CW line after the PH part: dupe", mode="CW", kind="D")
    qso(merged, other, 1260, "merged log, PH line first: kept", mode="PH")
    qso(other, merged, 1201, "partner's CW line: kept", mode="CW")
    qso(other, merged, 1261, "partner's PH line: dupe", mode="PH", kind="D")


def extra_lines(contest):
    """Own calls, and uniques that another log has only in an X-QSO line or in a line that does not read."""
    rng = contest.rng
    senders = [s for s in contest.stations if s.sends_log and s.file_kind == "plain"]
    rng.shuffle(senders)
    for station in senders[:max(2, len(contest.stations) // 20)]:
        tag = "own call in %s's log: not in log" % station.call
        contest.log(station, rng.randrange(CONTEST_MINUTES), weighted(rng, BAND_WEIGHTS), "CW", station.call,
                    (station.name, station.number), tag=tag)
        contest.expect(tag, station, "N")
    for position in range(6):
        # A portable "/digit" call: two edits at least from every call without a "/", so nothing else
        # can make it a busted call or give it a second log.
        base = make_call(rng)
        call = base + "/" + DIGITS[rng.randrange(10)]
        if call in contest.taken:
            continue
        contest.taken.add(call)
        exchange = make_exchange(rng, base)
        worker, other = senders[position], senders[-1 - position]
        tag = "unique %s, in another log only as an unread line: unique" % call
        contest.log(worker, rng.randrange(CONTEST_MINUTES), weighted(rng, BAND_WEIGHTS), "PH", call, exchange,
                    tag=tag)
        contest.expect(tag, worker, "U")
        contest.log(other, rng.randrange(CONTEST_MINUTES), weighted(rng, BAND_WEIGHTS), "PH", call, exchange,
                    kind="X-QSO" if position % 2 == 0 else "BAD-FIELDS")


def build(rng, station_count):
    contest = Contest(rng, station_count)
    scenario, merged = assign_roles(contest)
    hand_built_cases(contest, scenario, merged)
    contest.random_contacts(station_count * EVENTS_PER_STATION)
    contest.visitors(max(4, station_count // 8))
    extra_lines(contest)
    return contest


# ---------------------------------------------------------------------------------------------
# The files as a station's logging program writes them.

DAYS = [(START.date() + datetime.timedelta(days=day)).isoformat() for day in range(4)]


def qso_text(station, entry):
    minute, _, kind, frequency, mode, call, name, number, (sent_name, sent_number), _ = entry
    day, minute_of_day = divmod(START.hour * 60 + START.minute + minute, 24 * 60)
    fields = (frequency, mode, DAYS[day], "%02d%02d" % divmod(minute_of_day, 60), station.call, sent_name,
              sent_number)
    if kind == "BAD-CALL":
        call = (call + "/" + "QRPXXXXXXXXXXX")[:MAX_CALL + 1]
    if kind == "BAD-FIELDS":
        return "QSO: %5s %s %s %s %-13s %-10s %-4s %-13s %s" % (fields + (call, name))
    tag = "X-QSO:" if kind == "X-QSO" else "QSO:"
    return "%s %5s %s %s %s %-13s %-10s %-4s %-13s %-10s %s" % ((tag,) + fields + (call, name, number))


def claimed_score(station):
    keys, points, seen = set(), 0, set()
    for entry in station.entries:
        if entry[2] != "QSO":
            continue
        band = band_of(entry[3])
        if (entry[5], band) in seen:
            continue
        seen.add((entry[5], band))
        keys.add(entry[5][:KEY_LENGTH])
        points += band != OFF
    return min(len(keys), MULT_CAPACITY) * points


def log_files(contest):
    """File name -> bytes, and tag -> (file name, line number) for the hand-built cases."""
    files, tagged = {}, {}
    for station in contest.stations:
        if not station.sends_log:
            continue
        if station.style == "merged":
            entries = sorted(station.entries, key=lambda e: (e[4] != "PH", e[0], e[1]))
        else:
            entries = sorted(station.entries, key=lambda e: (e[0], e[1]))
        if station.file_kind == "no-qso":
            entries = [e[:2] + ("BAD-FIELDS",) + e[3:] if e[2] == "QSO" else e for e in entries]
        call_field = station.call.lower() if station.style == "lower" else station.call
        header = ["START-OF-LOG: 3.0", "CALLSIGN: " + call_field,
                  "CONTEST: " + (OTHER_CONTEST if station.file_kind == "other-contest" else CONTEST),
                  "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: ALL", "CATEGORY-MODE: MIXED",
                  "CATEGORY-POWER: LOW"]
        if station.claims:
            header.append("CLAIMED-SCORE: %d" % claimed_score(station))
        header += ["OPERATORS: " + station.call,
                   "NAME: %s %s" % (station.name.title(), SURNAMES[station.index % len(SURNAMES)]),
                   "CREATED-BY: examples/make_contest.py"]
        body = []
        for entry in entries:
            text = qso_text(station, entry)
            body.append(text.lower() if station.style == "lower" else text)
            if entry[-1] is not None:
                tagged[entry[-1]] = (station, len(header) + len(body))
        lines = header + body + ["END-OF-LOG:"]
        end = "\r\n" if station.style == "crlf" else "\n"
        data = (end.join(lines) + end).encode("ascii")
        if station.style == "bom":
            data = b"\xef\xbb\xbf" + data
        name = station.call.replace("/", "-")
        files[name + ".log"] = data
        if station.file_kind == "twice":
            files[name + "_2.log"] = data  # sent again, as a second file
    return files, tagged


# ---------------------------------------------------------------------------------------------
# The check, from the rules alone, over the text of the files.

class Qso:
    __slots__ = ("line", "band", "minute", "call", "sent_name", "sent_number", "name", "number")


class Log:
    def __init__(self, file_name):
        self.file_name = file_name
        self.call = ""
        self.contest = ""
        self.claimed = None
        self.qsos = []


@functools.lru_cache(maxsize=None)
def band_of(frequency):
    if frequency.isdigit():
        khz = int(frequency)
        for index, (_, low, high, _) in enumerate(BANDS):
            if low <= khz <= high:
                return index
    return OFF


_minutes_of_date = {}


def minute_of(date, hhmm):
    day = _minutes_of_date.get(date)
    if day is None:
        day = _minutes_of_date[date] = datetime.date.fromisoformat(date).toordinal() * 24 * 60
    return day + int(hhmm[:2]) * 60 + int(hhmm[2:])


def read_qso(fields, line):
    """A Qso when the fields make one; None for a line that does not read."""
    if len(fields) not in (QSO_FIELDS, QSO_FIELDS + 1):
        return None
    frequency, mode, date, hhmm, sent_call, sent_name, sent_number, call, name, number = fields[:QSO_FIELDS]
    for text in (sent_call, call):
        if len(text) > MAX_CALL or not set(text) <= CALL_CHARACTERS:
            return None
    if not frequency.isdigit() or mode not in ("CW", "PH", "FM", "RY", "DG"):
        return None
    qso = Qso()
    # Interned: a few thousand distinct texts over hundreds of thousands of lines.
    qso.line, qso.band, qso.minute, qso.call = line, band_of(frequency), minute_of(date, hhmm), sys.intern(call)
    qso.sent_name, qso.sent_number = sys.intern(sent_name), sys.intern(sent_number)
    qso.name, qso.number = sys.intern(name), sys.intern(number)
    return qso


def read_log(file_name, data):
    log = Log(file_name)
    text = data.decode("ascii", errors="replace").lstrip("\ufffd")
    for number, line in enumerate(text.split("\n"), 1):
        tag, colon, value = line.rstrip("\r").partition(":")
        if not colon:
            continue
        tag, value = tag.strip().upper(), value.strip()
        if tag == "QSO":
            qso = read_qso(value.upper().split(), number)
            if qso is not None:
                log.qsos.append(qso)
        elif tag == "CALLSIGN":
            log.call = value.upper()
        elif tag == "CONTEST":
            log.contest = value.upper()
        elif tag == "CLAIMED-SCORE":
            log.claimed = int(value)
    return log


def edit_distance(a, b):
    previous = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        current = [i]
        for j, cb in enumerate(b, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (ca != cb)))
        previous = current
    return previous[-1]


def reject(logs):
    """The logs that take part, and (file, call, reason) for the others."""
    rejected = {}
    for log in logs:
        if log.contest != CONTEST:
            rejected[log.file_name] = "other-contest"
        elif not log.qsos:
            rejected[log.file_name] = "no-qso"
    files_of_call = {}
    for log in logs:
        files_of_call.setdefault(log.call, []).append(log)
    for call, same in files_of_call.items():
        if len(same) > 1:
            for log in same:
                assert log.file_name not in rejected, "a log rejected for two reasons"
                rejected[log.file_name] = "same-call"
    accepted = [log for log in logs if log.file_name not in rejected]
    return accepted, sorted((log.file_name, log.call, rejected[log.file_name]) for log in logs
                            if log.file_name in rejected)


def check(accepted):
    """Per log, the kind of each QSO: one of KINDS, or "" for kept."""
    sent = {log.call: log for log in accepted}
    lines_with = {}  # (log's call, worked call, band) -> its lines
    workers = {}     # (worked call, band) -> (minute, log's call) of every line with it
    loggers = {}     # worked call -> the calls of the logs with a line with it
    for log in accepted:
        for qso in log.qsos:
            lines_with.setdefault((log.call, qso.call, qso.band), []).append(qso)
            workers.setdefault((qso.call, qso.band), []).append((qso.minute, log.call))
            loggers.setdefault(qso.call, set()).add(log.call)

    kinds = {}
    for log in accepted:
        worked = set()
        kinds[log.call] = verdicts = []
        for qso in log.qsos:
            if (qso.call, qso.band) in worked:
                verdicts.append("D")
                continue
            worked.add((qso.call, qso.band))
            if qso.call == log.call:
                verdicts.append("N")
            elif qso.call in sent:
                near = [theirs for theirs in lines_with.get((qso.call, log.call, qso.band), ())
                        if abs(theirs.minute - qso.minute) <= WINDOW]
                if not near:
                    verdicts.append("N")
                    continue
                best = min(near, key=lambda theirs: (abs(theirs.minute - qso.minute), theirs.minute, theirs.line))
                same = (qso.name, qso.number) == (best.sent_name, best.sent_number)
                verdicts.append("" if same else "X")
            elif any(abs(minute - qso.minute) <= WINDOW and other != log.call and edit_distance(other, qso.call) == 1
                     for minute, other in workers.get((log.call, qso.band), ())):
                verdicts.append("B")
            elif loggers[qso.call] <= {log.call}:
                verdicts.append("U")
            else:
                verdicts.append("")
    return kinds


def checked_totals(log, verdicts):
    keys, points, kept = set(), 0, 0
    for qso, kind in zip(log.qsos, verdicts):
        if kind in ("", "U"):
            kept += 1
            if len(keys) < MULT_CAPACITY:
                keys.add(qso.call[:KEY_LENGTH])
            points += qso.band != OFF
    return kept, points, len(keys)


# ---------------------------------------------------------------------------------------------

def write_expected(out, accepted, rejected, kinds):
    rows = []
    ubn = []
    for log in accepted:
        verdicts = kinds[log.call]
        kept, points, mults = checked_totals(log, verdicts)
        counts = {kind: verdicts.count(kind) for kind in KINDS}
        rows.append((mults * points, log.call, [log.call, "" if log.claimed is None else str(log.claimed),
                                                 len(log.qsos), counts["D"], counts["N"], counts["B"],
                                                 counts["X"], counts["U"], kept, points, mults, mults * points]))
        ubn += [(log.call, qso.line, kind, qso.call) for qso, kind in zip(log.qsos, verdicts) if kind]
    rows.sort(key=lambda row: (-row[0], row[1].encode()))
    columns = ("call,claimed_score,qsos,dupes,nil,busted_call,busted_exchange,unique,checked_qsos,checked_points,"
               "checked_mults,checked_score")
    (out / "results.csv").write_text(columns + "\n" + "".join(",".join(map(str, row)) + "\n" for *_, row in rows))
    ubn.sort(key=lambda row: (row[0].encode(), row[1]))
    (out / "ubn.csv").write_text("call,line,kind,worked\n" + "".join("%s,%d,%s,%s\n" % row for row in ubn))
    (out / "rejected.txt").write_text(
        "# Logs that take no part: FILE CALL REASON (other-contest, no-qso, same-call), by file name\n"
        + "".join("%s %s %s\n" % row for row in rejected))
    return rows, ubn


def self_check(contest, tagged, ubn):
    """The hand-built cases get the verdict they were built for, and every kind of fault shows up."""
    kind_of = {(call, line): kind for call, line, kind, _ in ubn}
    for tag, (_, kind) in contest.tags.items():
        station, line = tagged[tag]
        actual = kind_of.get((station.call, line), "")
        assert actual == kind, "%s: %s line %d is %r, built as %r" % (tag, station.call, line, actual, kind)
    seen = {kind for _, _, kind, _ in ubn}
    assert seen == set(KINDS), "missing kinds: %s" % (set(KINDS) - seen)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--stations", type=int, default=40)
    parser.add_argument("--seed", type=int, default=20261216)
    args = parser.parse_args()
    if args.stations < MIN_STATIONS:
        parser.error("--stations must be at least %d" % MIN_STATIONS)
    began = time.monotonic()

    contest = build(random.Random(args.seed), args.stations)
    files, tagged = log_files(contest)
    logs_dir, expected_dir = args.out / "logs", args.out / "expected"
    logs_dir.mkdir(parents=True, exist_ok=True)
    expected_dir.mkdir(parents=True, exist_ok=True)
    for old in logs_dir.glob("*.log"):
        old.unlink()
    for name, data in files.items():
        (logs_dir / name).write_bytes(data)
    written = time.monotonic()
    file_count = len(files)
    for station in contest.stations:
        station.entries = None  # what is left to do reads the text back; the memory is better spent there

    logs = [read_log(name, files.pop(name)) for name in sorted(files)]
    accepted, rejected = reject(logs)
    kinds = check(accepted)
    _, ubn = write_expected(expected_dir, accepted, rejected, kinds)
    self_check(contest, tagged, ubn)

    lines = sum(len(log.qsos) for log in logs)
    counts = {kind: sum(1 for row in ubn if row[2] == kind) for kind in KINDS}
    print("%d stations, %d log files (%d rejected), %d QSO lines read; %s; written in %.1f s, checked in %.1f s"
          % (len(contest.stations), file_count, len(rejected), lines,
             " ".join("%s %d" % item for item in counts.items()), written - began, time.monotonic() - written),
          file=sys.stderr)


if __name__ == "__main__":
    main()

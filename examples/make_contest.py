#!/usr/bin/env python3
"""Writes a whole Dravik Torvane contest: every submitted Cabrillo log, and the checked results.

Stations work each other over 24 hours; both sides log each QSO within a couple of minutes of
each other, and faults are put in on purpose: busted calls (one character changed, added or left
out, and two neighbours swapped), miscopied names and numbers ("0357" heard as "357"), QSOs one
side never logged, a wrong band, times 10 and 11 minutes apart, dupes, calls of the station
itself, uniques, bad lines and X-QSO lines, stations that send no log, and logs the sponsor cannot
use (another contest's, a near miss of the contest's name, no QSO line that reads). Entries come
in every category: single-op, multi-op and check logs, each power, single-band entries with a few
QSOs on other bands, tags missing, empty or holding other values, and a version 2 log with its one
CATEGORY line. A few clocks are off by 15 to 45 minutes either way (one by 5), a station sends its
log twice (the later file counts; at equal times the file name last in byte order), and a log is
cut off before its END-OF-LOG line. Hand-built cases pin the nearest-candidate rule, ties of
places, lines on another band as evidence, and what correcting the clocks changes.

The expected results are worked out here from the checking rules alone, reading the logs back
from the text written and the files' modification times:
  - admitted: CONTEST is DRAVIK, one hyphen, blank or underscore, then TORVANE, in any case, and a
    QSO line reads; of the admitted logs of one call the last modified is checked (equal times: the
    file name last in byte order), the others are superseded;
  - category: CATEGORY-OPERATOR, -BAND and -POWER (a version 2 log: its CATEGORY line's three
    words); missing, empty or other values are SINGLE-OP, ALL, HIGH;
  - other band: a single-band entry's lines on any other band (no contest band too) are O, before
    every other rule, and count nowhere in its score; they are evidence for the other logs;
  - dupe: an earlier line of the log with the same call on the same band (every frequency on no
    contest band is one band, "off");
  - the worked call sent a log: matched when its log has a line with us on the same band within
    10 minutes (any of its lines); the name and number we received must be those it sent in the
    nearest such line (the earlier of two equally near), else a busted exchange; no such line: not
    in log;
  - the worked call sent no log: a busted call when a call one edit from it sent a log with a line
    with us on the same band within 10 minutes; else a unique when no other log has it; else kept;
  - our own call: not in log; a rejected or superseded log counts as not sent;
  - checked score: the kept QSOs (uniques too) as the module scores them, a point for each on a
    contest band times the distinct calls, known by their first 10 characters (at most 1000);
  - places: by checked score overall and within the category, check logs left out, equal scores
    sharing 1 + the number of higher ones;
  - clock offset: the shift s (-120 to 120 minutes) that the most lines' differences to the worked
    logs' lines with us lie within 2 minutes of (then the most exactly at s, the smaller |s|, the
    negative one), taken when |s| > 10, at least 10 lines support it and they are at least half of
    the lines with a difference at all; with the clocks corrected, every time compared is the
    logged one plus its log's offset.

Writes DIR/logs/*.log (each file's modification time set), DIR/expected/{results.csv,ubn.csv,
rejected.txt,clocks.csv} and, for a check that corrects the clocks, DIR/expected-corrected/
{results.csv,ubn.csv}. clocks.csv holds each checked log's offset as put in here and as found.
Deterministic: a fixed seed and only the random module's stable calls. Standard library only.
    make_contest.py --out DIR [--stations N] [--seed S]
"""
import argparse
import collections
import datetime
import functools
import itertools
import os
import pathlib
import random
import re
import sys
import time

from make_sample import BANDS  # band name, lower and upper edge in kHz (both inclusive), share of the QSOs

CONTEST = "DRAVIK-TORVANE"
CONTEST_SPELLINGS = ["DRAVIK TORVANE", "dravik_torvane", "  Dravik-Torvane "]  # all taken as the contest
NEAR_MISS_CONTEST = "DRAVIK--TORVANE"  # two hyphens: another contest
OTHER_CONTEST = "DRAVIK-SPRINT"
CONTEST_PATTERN = re.compile(r"DRAVIK[- _]TORVANE")  # of the trimmed, upper-cased value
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
BAND_INDEX = {name: index for index, (name, *_) in enumerate(BANDS)}
OWN_BAND_SHARE = 0.85  # of a single-band entry's QSOs, those on its band

OPERATORS = ("SINGLE-OP", "MULTI-OP", "CHECKLOG")  # each list's first value is the default
BAND_CATEGORIES = ("ALL",) + tuple(name for name, *_ in BANDS)
POWERS = ("HIGH", "LOW", "QRP")
CHECK_LOG = "CHECKLOG"
RESERVED_CATEGORY = ("SINGLE-OP", "15M", "QRP")  # the hand-built places' own; no other entry has it

CLOCK_OFFSETS = [15, -45, 30, -22]  # minutes to add to a log's times; more for larger contests
SLOW_CLOCK = 5                      # too little to be taken as an offset
CLOCK_WINDOW = 120
CLOCK_TOLERANCE = 2
CLOCK_THRESHOLD = 10
CLOCK_SUPPORT = 10
CUT_LINES = 3         # QSO lines lost from the end of the cut-off log, and from each superseded one
# Files' modification times: a day after the contest, a minute apart by station.
MODIFIED = int(datetime.datetime(2026, 12, 18, 12, 0, tzinfo=datetime.timezone.utc).timestamp())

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

KINDS = "DNBXUO"  # dupe, not in log, busted call, busted exchange, unique, other band; kept is none of them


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


# ---------------------------------------------------------------------------------------------
# The contest: stations, their QSOs, and the faults.

class Station:
    __slots__ = ("index", "call", "name", "number", "file_kind", "clock", "style", "claims", "entries",
                 "category", "category_lines", "entry_band", "version_two", "contest_text", "resend", "cut_off",
                 "quiet")

    def __init__(self, index, call, name, number):
        self.index, self.call, self.name, self.number = index, call, name, number
        self.file_kind = "plain"  # plain, none (sends no log), no-qso, other-contest, near-miss
        self.clock = 0            # minutes to add to its logged times to get the others': it logs true - clock
        self.style = "plain"      # plain, lower, crlf, bom, merged
        self.claims = True
        self.entries = []         # (minute, sequence, kind, frequency, mode, call, name, number, sent, tag)
        set_category(self, "SINGLE-OP", "ALL", "HIGH")
        self.version_two = False
        self.contest_text = CONTEST
        self.resend = ""          # "later" (an older file too), "same-time" (two files), "other-contest" (one more)
        self.cut_off = False      # the file ends early, without END-OF-LOG
        self.quiet = False        # works only its hand-built QSOs

    @property
    def reliable(self):
        """A partner for hand-built cases: checked, its clock right, every line in its log and counted."""
        return (self.file_kind == "plain" and not self.clock and not self.cut_off and not self.quiet
                and self.entry_band is None)


def set_category(station, operator, band, power, lines=None):
    """The category as the sponsor reads it, and the tags that say it (given when they are not the plain three)."""
    station.category = (operator, band, power)
    station.entry_band = BAND_INDEX.get(band)  # a single-band entry's band index; None for ALL
    station.category_lines = lines if lines is not None else [
        "CATEGORY-OPERATOR: " + operator, "CATEGORY-BAND: " + band, "CATEGORY-POWER: " + power]


def typo(station):
    return station.name, station.number + "1" if len(station.number) < 4 else station.number[:3]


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
        self.tags = {}     # tag -> (station index, expected kind, expected kind with the clocks corrected)

    # One side's line: the logger's own clock, its own sent exchange unless given.
    def log(self, station, minute, band, mode, call, received, kind="QSO", frequency=None, sent=None, tag=None):
        self.sequence += 1
        station.entries.append((minute - station.clock, self.sequence, kind,
                                frequency or frequency_on(self.rng, band, mode), mode, call, received[0],
                                received[1], sent or (station.name, station.number), tag))

    def expect(self, tag, station, kind, corrected=None):
        self.tags[tag] = (station.index, kind, kind if corrected is None else corrected)

    def pair_key(self, a, b, band):
        low, high = (a, b) if a < b else (b, a)
        return (low, high, band)

    def claim_pair(self, a, b, band):
        """A pair and band for a hand-built case: no other QSO of theirs goes there."""
        key = self.pair_key(a.index, b.index, band)
        assert key not in self.used, "%s and %s worked twice on band %d by hand" % (a.call, b.call, band)
        self.used.add(key)

    def free_band(self, a, b, band):
        """The band, or another the pair has not worked yet; None when they have worked all."""
        for step in range(OFF + 1):
            candidate = (band + step) % (OFF + 1)
            key = self.pair_key(a, b, candidate)
            if key not in self.used:
                self.used.add(key)
                return candidate
        return None

    def band_for(self, station):
        """A random band, mostly its own for a single-band entry."""
        own = station.entry_band
        if own is not None and self.rng.random() < OWN_BAND_SHARE:
            return own
        return OFF if self.rng.randrange(100) == 0 else weighted(self.rng, BAND_WEIGHTS)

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
                # Logged on a band the pair has not worked, so that no hand-built case meets it.
                other_band = self.free_band(logger.index, other.index, rng.randrange(OFF))
                if other_band is not None:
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
        rng = self.rng
        active = [s for s in self.stations if not s.quiet]
        n = len(active)
        for _ in range(count):
            i = rng.randrange(n)
            j = rng.randrange(n - 1)
            j += j >= i
            a, b = active[i], active[j]
            single = a if a.entry_band is not None else b
            band = self.band_for(single)
            if band == single.entry_band and self.pair_key(a.index, b.index, band) in self.used:
                continue  # a single-band entry works a station again on its own band or not at all
            band = self.free_band(a.index, b.index, band)
            if band is not None:
                self.contact(a, b, band, rng.randrange(CONTEST_MINUTES), MODES[rng.randrange(2)])

    def visitors(self, count):
        """Stations that send no log and are not in the station list; many are worked only once."""
        rng = self.rng
        active = [s for s in self.stations if not s.quiet]
        for call in distinct_calls(rng, count, self.taken):
            exchange = make_exchange(rng, call)
            for _ in range(1 if rng.randrange(100) < 45 else 2 + rng.randrange(3)):
                station = active[rng.randrange(len(active))]
                self.log(station, rng.randrange(CONTEST_MINUTES), self.band_for(station), MODES[rng.randrange(2)],
                         call, exchange)


class Roles:
    """The stations given a part on purpose."""
    __slots__ = ("scenario", "quiet", "clocked", "slow", "merged", "cut", "ordinary", "regular")


def take_roles(contest):
    rng = contest.rng
    n = len(contest.stations)
    pool = [s for s in contest.stations if s.call not in LONG_CALLS[:2]]
    rng.shuffle(pool)
    pool = iter(pool)

    def take(count):
        return [next(pool) for _ in range(count)]

    roles = Roles()
    roles.scenario = take(6)
    roles.quiet = take(5)  # the reserved category's first, two tied seconds and last; a check log
    absent = take(max(3, n * 8 // 100))
    for station, kind in zip(absent, itertools.chain(("no-qso", "other-contest", "near-miss"),
                                                     itertools.repeat("none"))):
        station.file_kind = kind
    extra = n // 1000
    roles.clocked = take(len(CLOCK_OFFSETS) + extra)
    offsets = CLOCK_OFFSETS + [(15 + rng.randrange(31)) * (1 if rng.randrange(2) else -1) for _ in range(extra)]
    for station, offset in zip(roles.clocked, offsets):
        station.clock = offset
    roles.slow = take(1)[0]
    roles.slow.clock = SLOW_CLOCK
    roles.merged = take(1)[0]
    roles.merged.style = "merged"
    roles.cut = take(1)[0]
    roles.cut.cut_off = True
    roles.ordinary = list(pool) + [s for s in contest.stations if s.call in LONG_CALLS[:2]]
    rng.shuffle(roles.ordinary)
    roles.regular = roles.ordinary + roles.scenario
    return roles


def assign_categories(contest, roles):
    """Most SINGLE-OP ALL; every power; single-band entries, check logs and defaults taken."""
    rng = contest.rng
    for station in contest.stations:
        operator = "MULTI-OP" if rng.randrange(100) < 12 else "SINGLE-OP"
        set_category(station, operator, "ALL", POWERS[weighted(rng, [40, 45, 15])])
    ordinary = roles.ordinary
    # A version 2 log, whose version 3 tag beside its CATEGORY line is not read.
    v2 = ordinary[0]
    v2.version_two = True
    set_category(v2, "SINGLE-OP", "40M", "LOW", ["CATEGORY: SINGLE-OP 40M LOW", "CATEGORY-BAND: ALL"])
    single_bands = ["20M", "80M", "160M", "10M", "40M", "15M"]
    for position, station in enumerate(ordinary[1:1 + max(2, len(contest.stations) * 12 // 100)]):
        operator, _, power = station.category
        band = single_bands[position % len(single_bands)]
        if (operator, band, power) == RESERVED_CATEGORY:
            power = "LOW"
        set_category(station, operator, band, power)
    check_logs = len(contest.stations) // 400
    for station in ordinary[len(ordinary) - check_logs:]:
        set_category(station, CHECK_LOG, "ALL", station.category[2])
    # The scenario stations' hand-built lines lie on several bands: ALL, however the tags say it, with
    # the defaults taken for a value unknown, a tag missing, a value empty, and values in any case.
    s = roles.scenario
    set_category(s[0], "SINGLE-OP", "ALL", "HIGH", ["CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: ALL",
                                                    "CATEGORY-POWER: QRO"])
    set_category(s[1], "MULTI-OP", "ALL", "LOW", ["CATEGORY-OPERATOR: MULTI-OP", "CATEGORY-POWER: LOW"])
    set_category(s[2], "SINGLE-OP", "ALL", "LOW", ["CATEGORY-OPERATOR:", "CATEGORY-BAND: all",
                                                   "CATEGORY-POWER: LOW"])
    set_category(s[3], "SINGLE-OP", "ALL", "QRP", ["CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: ALL",
                                                   "CATEGORY-POWER:   qrp  "])
    set_category(s[4], CHECK_LOG, "ALL", "HIGH")
    set_category(roles.clocked[0], "SINGLE-OP", "ALL", "HIGH", [])
    first, tied_a, tied_b, last, check_log = roles.quiet
    for station in (first, tied_a, tied_b, last):
        set_category(station, *RESERVED_CATEGORY)
        station.quiet = True
    set_category(check_log, CHECK_LOG, *RESERVED_CATEGORY[1:])
    check_log.quiet = True


def assign_files(contest, roles):
    """Spellings of the contest's name, file styles, resubmissions, claims."""
    rng = contest.rng
    regular = roles.regular
    for station, spelling in zip(regular, CONTEST_SPELLINGS):
        station.contest_text = spelling
    for station, style in zip(regular[len(CONTEST_SPELLINGS):], ("lower", "crlf", "bom")):
        station.style = style
    for station, resend in zip(reversed(regular), ("later", "same-time", "other-contest")):
        station.resend = resend
    for station in contest.stations:
        station.claims = rng.randrange(100) >= 15


def pair_cases(contest, roles):
    """The cross-check's rules on 20M between the scenario stations, each with the verdict they give."""
    rng = contest.rng
    s = roles.scenario
    merged = roles.merged
    cases = iter([(s[i], s[j]) for i in range(len(s)) for j in range(i + 1, len(s))])
    band = 3  # 20M

    def pair(band_used=band):
        a, b = next(cases)
        contest.claim_pair(a, b, band_used)
        return a, b

    def qso(logger, other, minute, tag=None, received=None, sent=None, mode="CW", kind="", call=None):
        contest.log(logger, minute, band, mode, call or other.call, received or (other.name, other.number),
                    frequency="14025", sent=sent, tag=tag)
        if tag:
            contest.expect(tag, logger, kind)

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
    other = s[-1]
    contest.claim_pair(merged, other, band)
    qso(merged, other, 1200, "merged log, CW line after the PH part: dupe", mode="CW", kind="D")
    qso(merged, other, 1260, "merged log, PH line first: kept", mode="PH")
    qso(other, merged, 1201, "partner's CW line: kept", mode="CW")
    qso(other, merged, 1261, "partner's PH line: dupe", mode="PH", kind="D")




def place_cases(contest, roles):
    """The quiet stations work only these QSOs, matched both ways on 15M, so that their scores are
    known: 36, 25, 25 and 9 in the reserved category (places 1, 2, 2, 4, and a tie overall), and 25
    for the check log, which takes no place and shifts none."""
    partners = roles.scenario
    band = BAND_INDEX["15M"]
    for position, (quiet, count) in enumerate(zip(roles.quiet, (6, 5, 5, 3, 5))):
        for k, partner in enumerate(partners[:count]):
            minute = 60 + 90 * k + 7 * position
            contest.claim_pair(quiet, partner, band)
            contest.log(quiet, minute, band, "CW", partner.call, (partner.name, partner.number), frequency="21025")
            contest.log(partner, minute, band, "CW", quiet.call, (quiet.name, quiet.number), frequency="21025")


def clock_cases(contest, roles):
    """What correcting the clocks changes, for a station behind and one ahead, with partners on time:
    a busted call seen only on corrected times, the nearest of two candidates, and the window. The
    offset found may lie up to the tolerance from the one put in, so every case keeps a margin wider
    than that."""
    rng = contest.rng
    for station, partners in zip(roles.clocked[:2], (roles.scenario[:3], roles.scenario[3:6])):
        sign = 1 if station.clock > 0 else -1
        bust_partner, near_partner, window_partner = partners
        case = "%s's clock off by %d" % (station.call, station.clock)

        def qso(logger, other, minute, band, tag=None, kinds=("", ""), call=None, sent=None):
            contest.log(logger, minute, band, "CW", call or other.call, (other.name, other.number),
                        frequency=str(BANDS[band][1] + 25), sent=sent, tag=tag and case + ": " + tag)
            if tag:
                contest.expect(case + ": " + tag, logger, *kinds)

        band = BAND_INDEX["40M"]
        contest.claim_pair(station, bust_partner, band)
        bust = one_edit(rng, bust_partner.call, contest.taken)
        contest.taken.add(bust)
        qso(station, bust_partner, 1300, band, "bust of a log's call at its time: unique, corrected busted call",
            ("U", "B"), call=bust)
        qso(bust_partner, station, 1300, band, "the busted side's partner: not in log", ("N", "N"))

        # The partner's miscopied line lies 7 minutes from the station's logged time, its right one 3
        # minutes from the true time.
        band = BAND_INDEX["20M"]
        contest.claim_pair(station, near_partner, band)
        qso(station, near_partner, 1320, band, "nearest on logged times miscopied, on corrected times right",
            ("X", ""))
        lines = sorted([(1320 - station.clock + 7 * sign, typo(near_partner)), (1320 + 3 * sign, None)])
        qso(near_partner, station, lines[0][0], band, sent=lines[0][1])
        qso(near_partner, station, lines[1][0], band, "partner's later line: dupe", ("D", "D"), sent=lines[1][1])

        for band, apart, corrected in ((BAND_INDEX["80M"], 7, ""), (BAND_INDEX["10M"], 14, "N")):
            contest.claim_pair(station, window_partner, band)
            what = "%d minutes apart when corrected" % apart
            qso(station, window_partner, 1340, band, what, ("N", corrected))
            qso(window_partner, station, 1340 + apart * sign, band, what + ", other side", ("N", corrected))


def other_band_cases(contest, roles):
    """A single-band entry's lines on other bands are O, a call worked twice there too, and they are
    evidence: the partner's line is matched by one."""
    entries = [s for s in roles.ordinary if s.entry_band is not None][:3]
    for position, (station, partner) in enumerate(zip(entries, roles.scenario)):
        own = station.entry_band
        other = (own + 2) % OFF
        minute = 200 + 13 * position
        case = "%s, a %s entry" % (station.call, BANDS[own][0])

        def qso(logger, worked, at, band, tag, kind, frequency=None):
            tag = case + ": " + tag
            contest.log(logger, at, band, "CW", worked.call, (worked.name, worked.number),
                        frequency=frequency or str(BANDS[band][1] + 30), tag=tag)
            contest.expect(tag, logger, kind)

        contest.claim_pair(station, partner, own)
        qso(station, partner, minute, own, "on its band: kept", "")
        qso(partner, station, minute, own, "partner on the entry's band: kept", "")
        contest.claim_pair(station, partner, other)
        qso(partner, station, minute + 100, other, "partner on another band, matched by an O line: kept", "")
        qso(station, partner, minute + 101, other, "on another band: O", "O")
        qso(station, partner, minute + 140, other, "again on that band: O, not a dupe", "O")
        contest.claim_pair(station, partner, OFF)
        qso(station, partner, minute + 200, OFF, "on no contest band: O", "O", frequency="10105")


def extra_lines(contest):
    """Own calls, and uniques that another log has only in an X-QSO line or in a line that does not read."""
    rng = contest.rng
    senders = [s for s in contest.stations if s.file_kind == "plain" and not s.quiet and not s.cut_off
               and s.entry_band is None]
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
    roles = take_roles(contest)
    assign_categories(contest, roles)
    assign_files(contest, roles)
    assert all(station.reliable for station in roles.scenario), "the hand-built cases' partners"
    pair_cases(contest, roles)
    place_cases(contest, roles)
    clock_cases(contest, roles)
    other_band_cases(contest, roles)
    contest.random_contacts(station_count * EVENTS_PER_STATION)
    contest.visitors(max(4, station_count // 8))
    extra_lines(contest)
    return contest, roles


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
    """What the station's own program claims: its dupes and its lines off a single band left out."""
    keys, points, seen = set(), 0, set()
    own = station.entry_band
    for entry in station.entries:
        if entry[2] != "QSO":
            continue
        band = band_of(entry[3])
        if (entry[5], band) in seen or own is not None and band != own:
            continue
        seen.add((entry[5], band))
        keys.add(entry[5][:KEY_LENGTH])
        points += band != OFF
    return min(len(keys), MULT_CAPACITY) * points


def header_lines(station, contest_text, claim):
    call_field = station.call.lower() if station.style == "lower" else station.call
    lines = ["START-OF-LOG: " + ("2.0" if station.version_two else "3.0"), "CALLSIGN: " + call_field,
             "CONTEST: " + contest_text] + station.category_lines + ["CATEGORY-MODE: MIXED"]
    if claim is not None:
        lines.append("CLAIMED-SCORE: %d" % claim)
    return lines + ["OPERATORS: " + station.call,
                    "NAME: %s %s" % (station.name.title(), SURNAMES[station.index % len(SURNAMES)]),
                    "CREATED-BY: examples/make_contest.py"]


def file_bytes(station, lines):
    end = "\r\n" if station.style == "crlf" else "\n"
    data = (end.join(lines) + end).encode("ascii")
    return b"\xef\xbb\xbf" + data if station.style == "bom" else data


def log_files(contest):
    """File name -> (bytes, modification time), and tag -> (station, line number) in the file checked."""
    files, tagged = {}, {}
    for station in contest.stations:
        if station.file_kind == "none":
            continue
        if station.style == "merged":
            entries = sorted(station.entries, key=lambda e: (e[4] != "PH", e[0], e[1]))
        else:
            entries = sorted(station.entries, key=lambda e: (e[0], e[1]))
        if station.file_kind == "no-qso":
            entries = [e[:2] + ("BAD-FIELDS",) + e[3:] if e[2] == "QSO" else e for e in entries]
        if station.cut_off:
            entries = entries[:-CUT_LINES]
        contest_text = {"other-contest": OTHER_CONTEST, "near-miss": NEAR_MISS_CONTEST}.get(
            station.file_kind, station.contest_text)
        claim = claimed_score(station) if station.claims else None
        header = header_lines(station, contest_text, claim)
        body = []
        for entry in entries:
            text = qso_text(station, entry)
            body.append(text.lower() if station.style == "lower" else text)
            if entry[-1] is not None:
                tagged[entry[-1]] = (station, len(header) + len(body))
        end = [] if station.cut_off else ["END-OF-LOG:"]
        name = station.call.replace("/", "-")
        modified = MODIFIED + 60 * station.index
        files[name + ".log"] = (file_bytes(station, header + body + end), modified)
        # The other file of a station that sent two: the log before its last lines, claiming otherwise.
        earlier = file_bytes(station, header_lines(station, contest_text, (claim or 0) + 1)
                             + body[:-CUT_LINES] + end)
        if station.resend == "later":
            files[name + "_first.log"] = (earlier, modified - 24 * 3600)  # last in byte order, but older
        elif station.resend == "same-time":
            files[name + ".TXT"] = (earlier, modified)  # first in byte order ('T' < 'l'), last in any case
        elif station.resend == "other-contest":
            files[name + "_sprint.log"] = (file_bytes(station, header_lines(station, OTHER_CONTEST, claim)
                                                       + body + end), modified + 3600)
    return files, tagged


# ---------------------------------------------------------------------------------------------
# The check, from the rules alone, over the text of the files.

class Qso:
    __slots__ = ("line", "band", "minute", "call", "sent_name", "sent_number", "name", "number", "frequency")

    def band_text(self):
        """The band as the report names it: its name, or on no contest band the frequency as logged."""
        return BANDS[self.band][0] if self.band != OFF else self.frequency

    def date_and_time(self):
        """As logged: the generator writes one form only, so the minute gives the text back."""
        day, minute = divmod(self.minute, 24 * 60)
        return datetime.date.fromordinal(day).isoformat(), "%02d%02d" % divmod(minute, 60)


class Log:
    def __init__(self, file_name, modified):
        self.file_name = file_name
        self.modified = modified
        self.call = ""
        self.contest = ""
        self.claimed = None
        self.start_of_log = ""
        self.categories = {}  # tag -> its first value
        self.complete = False
        self.qsos = []
        self.category = None
        self.entry_band = None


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
    qso.frequency = frequency if qso.band == OFF else None
    return qso


CATEGORY_TAGS = ("CATEGORY-OPERATOR", "CATEGORY-BAND", "CATEGORY-POWER", "CATEGORY")


def read_log(file_name, data, modified):
    log = Log(file_name, modified)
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
        elif tag == "START-OF-LOG":
            log.start_of_log = value
        elif tag in CATEGORY_TAGS:
            log.categories.setdefault(tag, value.upper())
        elif tag == "END-OF-LOG":
            log.complete = True
    return log


def category_of(log):
    """(operator, band, power): a version 2 log's CATEGORY words, else the three tags; defaults for the rest."""
    if log.start_of_log.startswith("2"):
        words = log.categories.get("CATEGORY", "").split()
        values = (words + ["", "", ""])[:3]
    else:
        values = [log.categories.get(tag, "") for tag in CATEGORY_TAGS[:3]]
    return tuple(value if value in names else names[0]
                 for value, names in zip(values, (OPERATORS, BAND_CATEGORIES, POWERS)))


def edit_distance(a, b):
    previous = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        current = [i]
        for j, cb in enumerate(b, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (ca != cb)))
        previous = current
    return previous[-1]


def admit(logs):
    """The logs checked, and (file, call, reason) for the others, by file name."""
    reasons = {}
    for log in logs:
        if not CONTEST_PATTERN.fullmatch(log.contest):
            reasons[log.file_name] = "other-contest"
        elif not log.qsos:
            reasons[log.file_name] = "no-qso"
    candidates = {}
    for log in logs:
        if log.file_name not in reasons:
            candidates.setdefault(log.call, []).append(log)
    for same in candidates.values():
        checked = max(same, key=lambda log: (log.modified, log.file_name.encode()))
        for log in same:
            if log is not checked:
                reasons[log.file_name] = "superseded"
    accepted = [log for log in logs if log.file_name not in reasons]
    for log in accepted:
        log.category = category_of(log)
        log.entry_band = BAND_INDEX.get(log.category[1])
    return accepted, sorted((log.file_name, log.call, reasons[log.file_name]) for log in logs
                            if log.file_name in reasons)


class CrossCheck:
    """The checked logs' lines indexed once; verdicts asked for with any clock offsets."""

    def __init__(self, accepted):
        self.sent = {log.call: log for log in accepted}
        self.lines_with = {}  # (log's call, worked call, band) -> its lines
        self.workers = {}     # (worked call, band) -> (minute, log's call) of every line with it
        self.loggers = {}     # worked call -> the calls of the logs with a line with it
        for log in accepted:
            for qso in log.qsos:
                self.lines_with.setdefault((log.call, qso.call, qso.band), []).append(qso)
                self.workers.setdefault((qso.call, qso.band), []).append((qso.minute, log.call))
                self.loggers.setdefault(qso.call, set()).add(log.call)

    def verdicts(self, log, offsets):
        """The kind of each QSO: one of KINDS, or "" for kept. Every time compared is the logged one
        plus its log's offset (none given: as logged)."""
        sent, lines_with, workers = self.sent, self.lines_with, self.workers
        ours = offsets.get(log.call, 0)
        worked = set()
        verdicts = []
        for qso in log.qsos:
            if log.entry_band is not None and qso.band != log.entry_band:
                verdicts.append("O")
                continue
            if (qso.call, qso.band) in worked:
                verdicts.append("D")
                continue
            worked.add((qso.call, qso.band))
            minute = qso.minute + ours
            if qso.call == log.call:
                verdicts.append("N")
            elif qso.call in sent:
                theirs = offsets.get(qso.call, 0) - minute  # their line's corrected distance, before abs
                near = [line for line in lines_with.get((qso.call, log.call, qso.band), ())
                        if abs(line.minute + theirs) <= WINDOW]
                if not near:
                    verdicts.append("N")
                    continue
                best = min(near, key=lambda line: (abs(line.minute + theirs), line.minute, line.line))
                same = (qso.name, qso.number) == (best.sent_name, best.sent_number)
                verdicts.append("" if same else "X")
            elif any(abs(at + offsets.get(other, 0) - minute) <= WINDOW and other != log.call
                     and edit_distance(other, qso.call) == 1
                     for at, other in workers.get((log.call, qso.band), ())):
                verdicts.append("B")
            elif self.loggers[qso.call] <= {log.call}:
                verdicts.append("U")
            else:
                verdicts.append("")
        return verdicts

    def clock_offset(self, log):
        """The minutes to add to the log's times, from the differences to the worked logs' lines with
        it; 0 when they do not show one surely. Our own call has no other log to compare with."""
        # A line's differences (sorted, distinct) -> the lines with them; most lines have one, kept as an int.
        shapes = collections.Counter()
        for qso in log.qsos:
            theirs = self.lines_with.get((qso.call, log.call, qso.band))
            if theirs is None or qso.call == log.call:
                continue
            if len(theirs) == 1:
                d = theirs[0].minute - qso.minute
                if -CLOCK_WINDOW <= d <= CLOCK_WINDOW:
                    shapes[d] += 1
                continue
            differences = tuple(sorted({line.minute - qso.minute for line in theirs
                                        if abs(line.minute - qso.minute) <= CLOCK_WINDOW}))
            if differences:
                shapes[differences] += 1
        support, exact = collections.Counter(), collections.Counter()
        for differences, lines in shapes.items():
            if isinstance(differences, int):
                differences = (differences,)
            covered = set()
            for d in differences:
                covered.update(range(max(d - CLOCK_TOLERANCE, -CLOCK_WINDOW), min(d + CLOCK_TOLERANCE, CLOCK_WINDOW) + 1))
                exact[d] += lines
            for shift in covered:
                support[shift] += lines
        if not support:
            return 0
        shift, lines = max(support.items(), key=lambda item: (item[1], exact[item[0]], -abs(item[0]), item[0] < 0))
        sure = abs(shift) > CLOCK_THRESHOLD and lines >= CLOCK_SUPPORT and 2 * lines >= sum(shapes.values())
        return shift if sure else 0


def corrected_verdicts(cross_check, accepted, offsets, verdicts):
    """Every log's verdicts with the clocks corrected. Only a log with an offset, one that worked such
    a log, or one such a log worked (its busted-call windows) can see a time move; the others keep
    the verdicts they had."""
    clocked = {call for call, offset in offsets.items() if offset}
    touched = set(clocked)
    for log in accepted:
        if log.call in clocked:
            touched.update(qso.call for qso in log.qsos)
        elif any(qso.call in clocked for qso in log.qsos):
            touched.add(log.call)
    return {log.call: cross_check.verdicts(log, offsets) if log.call in touched else verdicts[log.call]
            for log in accepted}


def checked_totals(log, verdicts):
    keys, points, kept = set(), 0, 0
    for qso, kind in zip(log.qsos, verdicts):
        if kind in ("", "U"):
            kept += 1
            if len(keys) < MULT_CAPACITY:
                keys.add(qso.call[:KEY_LENGTH])
            points += qso.band != OFF
    return kept, points, len(keys)


def places_of(scores):
    """score -> 1 + the number of higher scores."""
    places, higher = {}, 0
    for score, count in sorted(collections.Counter(scores).items(), reverse=True):
        places[score] = higher + 1
        higher += count
    return places


# ---------------------------------------------------------------------------------------------

RESULT_COLUMNS = ("call,claimed_score,qsos,dupes,nil,busted_call,busted_exchange,unique,checked_qsos,checked_points,"
                  "checked_mults,checked_score,category,place,category_place,other_band,clock_offset,complete,file")
UBN_COLUMNS = "call,line,kind,band,date,time,worked"


def write_results(out, accepted, kinds, offsets):
    """results.csv and ubn.csv; returns the rows (as dicts of the columns) and the ubn rows."""
    scored = []
    for log in accepted:
        verdicts = kinds[log.call]
        kept, points, mults = checked_totals(log, verdicts)
        counts = collections.Counter(verdicts)
        assert len(log.qsos) == sum(counts[kind] for kind in "DNBXO") + kept, log.call
        scored.append((mults * points, log, counts, [log.call, "" if log.claimed is None else str(log.claimed),
                                             len(log.qsos), counts["D"], counts["N"], counts["B"], counts["X"],
                                             counts["U"], kept, points, mults, mults * points]))
    placed = [(score, log) for score, log, *_ in scored if log.category[0] != CHECK_LOG]
    overall = places_of(score for score, _ in placed)
    by_category = {}
    for score, log in placed:
        by_category.setdefault(log.category, []).append(score)
    in_category = {category: places_of(scores) for category, scores in by_category.items()}
    rows = []
    for score, log, counts, row in sorted(scored, key=lambda item: (-item[0], item[1].call.encode())):
        check_log = log.category[0] == CHECK_LOG
        row += [" ".join(log.category), "" if check_log else overall[score],
                "" if check_log else in_category[log.category][score], counts["O"],
                offsets[log.call], "yes" if log.complete else "no", log.file_name]
        rows.append(dict(zip(RESULT_COLUMNS.split(","), map(str, row))))
    out.mkdir(parents=True, exist_ok=True)
    (out / "results.csv").write_text(RESULT_COLUMNS + "\n" + "".join(",".join(row.values()) + "\n" for row in rows))
    ubn = [(log.call, qso.line, kind, qso.band_text(), *qso.date_and_time(), qso.call)
           for log in accepted for qso, kind in zip(log.qsos, kinds[log.call]) if kind]
    ubn.sort(key=lambda row: (row[0].encode(), row[1]))
    (out / "ubn.csv").write_text(UBN_COLUMNS + "\n" + "".join("%s,%d,%s,%s,%s,%s,%s\n" % row for row in ubn))
    return rows, ubn


def write_rejected(out, rejected):
    (out / "rejected.txt").write_text(
        "# Logs that take no part: FILE CALL REASON (other-contest, no-qso, superseded), by file name\n"
        + "".join("%s %s %s\n" % row for row in rejected))


def write_clocks(out, contest, accepted, offsets):
    put_in = {station.call: station.clock for station in contest.stations}
    rows = sorted(((log.call, put_in[log.call], offsets[log.call]) for log in accepted), key=lambda r: r[0].encode())
    (out / "clocks.csv").write_text("call,offset_put_in,offset_found\n" + "".join("%s,%d,%d\n" % row for row in rows))
    return rows


def self_check(contest, roles, tagged, rejected, results, corrected):
    """Each hand-built case gets the verdict, place or reading it was built for, and every kind shows."""
    check_verdicts(contest, tagged, results[1], corrected[1])
    rows = {row["call"]: row for row in results[0]}
    assert rows.keys() == {row["call"] for row in corrected[0]}
    check_places(roles, rows)
    check_readings(contest, rows)
    check_files(contest, roles, rows, {name: reason for name, _, reason in rejected})


def check_verdicts(contest, tagged, ubn, corrected_ubn):
    kind_of = {(call, line): kind for call, line, kind, *_ in ubn}
    corrected_kind_of = {(call, line): kind for call, line, kind, *_ in corrected_ubn}
    for tag, (_, kind, corrected_kind) in contest.tags.items():
        station, line = tagged[tag]
        for found, built, how in ((kind_of, kind, ""), (corrected_kind_of, corrected_kind, " (clocks corrected)")):
            actual = found.get((station.call, line), "")
            assert actual == built, "%s: %s line %d is %r, built as %r%s" % (tag, station.call, line, actual, built, how)
    for found in (ubn, corrected_ubn):
        seen = {row[2] for row in found}
        assert seen == set(KINDS), "missing kinds: %s" % (set(KINDS) - seen)


def check_places(roles, rows):
    first, tied_a, tied_b, last, check_log = (rows[station.call] for station in roles.quiet)
    places = [row["category_place"] for row in (first, tied_a, tied_b, last)]
    assert places == ["1", "2", "2", "4"], "the reserved category's places: %s" % places
    assert tied_a["place"] == tied_b["place"] and int(last["place"]) >= int(tied_a["place"]) + 2, \
        "overall places %s, %s, %s" % (tied_a["place"], tied_b["place"], last["place"])
    assert check_log["place"] == check_log["category_place"] == "", "a check log placed"
    assert check_log["checked_score"] == tied_a["checked_score"]


def check_readings(contest, rows):
    """Each log's category, clock offset and END-OF-LOG as the generator wrote them."""
    for station in contest.stations:
        row = rows.get(station.call)
        if row is None:
            continue
        assert row["category"] == " ".join(station.category), "%s: %s" % (row["call"], row["category"])
        # The offset taken is the shift most lines support within the tolerance, so a partner's 0 to 2
        # minutes of logging and the lines with logs whose own clocks are off (the one 5 minutes off
        # among them) can move it up to 2 minutes from the one put in. 5 minutes is too little to take.
        found = int(row["clock_offset"])
        if abs(station.clock) > CLOCK_THRESHOLD:
            assert abs(found - station.clock) <= CLOCK_TOLERANCE, "%s: clock %d found as %d" % (
                station.call, station.clock, found)
        else:
            assert found == 0, "%s: clock %d found as %d" % (station.call, station.clock, found)
        assert row["complete"] == ("no" if station.cut_off else "yes"), station.call


def check_files(contest, roles, rows, rejected):
    """The file checked of a station that sent two, the contest's name in its spellings and near miss."""
    for station in roles.regular:
        name = station.call.replace("/", "-")
        other, reason = {"later": ("_first.log", "superseded"), "same-time": (".TXT", "superseded"),
                         "other-contest": ("_sprint.log", "other-contest")}.get(station.resend, (None, None))
        assert rows[station.call]["file"] == name + ".log", "%s, CONTEST: %r" % (station.call, station.contest_text)
        assert other is None or rejected[name + other] == reason, name + other
    for station in contest.stations:
        if station.file_kind in ("no-qso", "other-contest", "near-miss"):
            reason = "no-qso" if station.file_kind == "no-qso" else "other-contest"
            assert rejected[station.call.replace("/", "-") + ".log"] == reason, station.call


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--stations", type=int, default=40)
    parser.add_argument("--seed", type=int, default=20261216)
    args = parser.parse_args()
    if args.stations < MIN_STATIONS:
        parser.error("--stations must be at least %d" % MIN_STATIONS)
    began = time.monotonic()

    contest, roles = build(random.Random(args.seed), args.stations)
    files, tagged = log_files(contest)
    logs_dir = args.out / "logs"
    logs_dir.mkdir(parents=True, exist_ok=True)
    for old in [*logs_dir.glob("*.log"), *logs_dir.glob("*.TXT")]:
        old.unlink()
    for name, (data, modified) in files.items():
        path = logs_dir / name
        path.write_bytes(data)
        os.utime(path, (modified, modified))  # git keeps no times: each file gets its own, the same every run
    written = time.monotonic()
    file_count = len(files)
    for station in contest.stations:
        station.entries = None  # what is left to do reads the text back; the memory is better spent there

    logs = [read_log(name, files.pop(name)[0], (logs_dir / name).stat().st_mtime_ns) for name in sorted(files)]
    accepted, rejected = admit(logs)
    cross_check = CrossCheck(accepted)
    offsets = {log.call: cross_check.clock_offset(log) for log in accepted}
    kinds = {log.call: cross_check.verdicts(log, {}) for log in accepted}
    expected, corrected = args.out / "expected", args.out / "expected-corrected"
    results = write_results(expected, accepted, kinds, offsets)
    write_rejected(expected, rejected)
    write_clocks(expected, contest, accepted, offsets)
    corrected_results = write_results(corrected, accepted, corrected_verdicts(cross_check, accepted, offsets, kinds),
                                      offsets)
    self_check(contest, roles, tagged, rejected, results, corrected_results)

    lines = sum(len(log.qsos) for log in logs)
    counts = collections.Counter(row[2] for row in results[1])
    print("%d stations, %d log files (%d rejected), %d QSO lines read; %s; %d clocks off; written in %.1f s, "
          "checked in %.1f s" % (len(contest.stations), file_count, len(rejected), lines,
                                 " ".join("%s %d" % (kind, counts[kind]) for kind in KINDS),
                                 sum(1 for offset in offsets.values() if offset), written - began,
                                 time.monotonic() - written), file=sys.stderr)


if __name__ == "__main__":
    main()

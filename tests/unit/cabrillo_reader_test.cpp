// The Cabrillo reader as the host's logs meet it: every line end real files use, a byte-order
// mark, bytes no line may hold, frequencies in MHz, band codes, X-QSO lines, what comes after
// END-OF-LOG and a log without it. Each QSO line is either read or reported with its number.
#include "tools/host_side/cabrillo_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

const std::string kHeader = "START-OF-LOG: 3.0\nCALLSIGN: k9tor\nCONTEST: DRAVIK-TORVANE\n";
// A sound line of ten fields and 55 characters, so a byte appended to it stands at column 56.
// Changing its length moves the columns expected in the cases that append one.
const std::string kQso = "QSO: 14025 CW 2026-12-16 1301 K9TOR PAT 77 W1ABC BOB MA";

// kQso with another first field. `frequency` must hold no blank, or the fields after it would
// shift and the line would fail for another reason.
std::string QsoWithFrequency(const std::string& frequency) {
    return "QSO: " + frequency + " CW 2026-12-16 1301 K9TOR PAT 77 W1ABC BOB MA";
}

// Line numbers in the order the reader stored the QSOs, unsorted, so comparing with a list also
// checks count and order.
std::vector<int> QsoLines(const CabrilloLog& log) {
    std::vector<int> lines;
    for (const CabrilloQso& qso : log.qsos) lines.push_back(qso.line);
    return lines;
}

// "line: message" for each problem, so that a failure shows all of them.
std::vector<std::string> Problems(const CabrilloLog& log) {
    std::vector<std::string> problems;
    for (const CabrilloProblem& problem : log.problems)
        problems.push_back(std::to_string(problem.line) + ": " + problem.message);
    return problems;
}

// Both ways into the reader: bytes it copies, and a buffer it takes over, as the programs hand it
// a file's bytes.
void ReadCopied(const std::string& text, CabrilloLog& log) { ParseCabrillo(text, log); }
void ReadTakenOver(const std::string& text, CabrilloLog& log) {
    ParseCabrillo(std::vector<char>(text.begin(), text.end()), log);
}
struct Reading {
    const char* name;
    void (*read)(const std::string& text, CabrilloLog& log);
};
const Reading kReadings[] = {{"copied", ReadCopied}, {"taken over", ReadTakenOver}};

// One log text with its line ends in one style. Blank lines count in the line numbers, and a line
// end after the last line starts no new one: the LF text closes with one and still has 5 lines.
struct LineEndCase {
    const char* name;
    std::string text;
    std::vector<int> qsoLines;
    int lastLine;
};

TEST(CabrilloReader, ReadsEveryLineEndAndNumbersLinesAsAnEditorShowsThem) {
    const std::string q1 = kQso, q2 = QsoWithFrequency("7025");
    const LineEndCase cases[] = {
        {"LF", "CALLSIGN: K9TOR\nCLAIMED-SCORE: 12\n" + q1 + "\n" + q2 + "\nEND-OF-LOG:\n", {3, 4}, 5},
        {"CRLF", "CALLSIGN: K9TOR\r\nCLAIMED-SCORE: 12\r\n" + q1 + "\r\n" + q2 + "\r\nEND-OF-LOG:\r\n", {3, 4}, 5},
        {"CR alone", "CALLSIGN: K9TOR\rCLAIMED-SCORE: 12\r" + q1 + "\r" + q2 + "\rEND-OF-LOG:\r", {3, 4}, 5},
        {"mixed", "CALLSIGN: K9TOR\r\nCLAIMED-SCORE: 12\r" + q1 + "\n" + q2 + "\r\nEND-OF-LOG:", {3, 4}, 5},
        {"CR CR LF",
         "CALLSIGN: K9TOR\r\r\nCLAIMED-SCORE: 12\r\r\n" + q1 + "\r\r\n" + q2 + "\r\r\nEND-OF-LOG:\r\r\n",
         {3, 4},
         5},
        {"blank lines, CR alone",
         "CALLSIGN: K9TOR\r\rCLAIMED-SCORE: 12\r" + q1 + "\r\r\r" + q2 + "\rEND-OF-LOG:",
         {4, 7},
         8},
        {"no line end at the end", "CALLSIGN: K9TOR\nCLAIMED-SCORE: 12\n" + q1 + "\n" + q2, {3, 4}, 4},
    };
    for (const LineEndCase& c : cases)
        for (const Reading& reading : kReadings) {
            SCOPED_TRACE(std::string(c.name) + ", " + reading.name);
            CabrilloLog log;
            reading.read(c.text, log);
            EXPECT_EQ(QsoLines(log), c.qsoLines);
            EXPECT_EQ(Problems(log), std::vector<std::string>{});
            EXPECT_EQ(log.lastLine, c.lastLine);
            EXPECT_EQ(log.callSign, "K9TOR");  // no CR left in a tag's value
            EXPECT_TRUE(log.hasClaimedScore);
            EXPECT_EQ(log.claimedScore, 12);
            ASSERT_EQ(log.qsos.size(), 2u);
            EXPECT_EQ(log.qsos[1].number, "MA");  // nor in a QSO's last field
            EXPECT_EQ(log.qsos[1].kilohertz, 7025);
        }
}

// One line with lower case, a tab, doubled and trailing blanks and an eleventh field. The 1 at its
// end is the transmitter id: it is allowed as a field but must not end up in `number`, which stays
// NT.
TEST(CabrilloReader, ReadsTheFieldsOfAQsoLineUpperCased) {
    CabrilloLog log;
    // The text is a temporary, gone before the fields are compared, so the log has to hold the
    // bytes its fields refer to.
    ParseCabrillo(kHeader + "qso:  3550\tph 2026-12-16 1306 k9tor pat 77 ve8/k9tor/mm ann nt 1  \n", log);
    ASSERT_EQ(log.qsos.size(), 1u) << ::testing::PrintToString(Problems(log));
    const CabrilloQso& qso = log.qsos[0];
    EXPECT_EQ(qso.line, 4);
    EXPECT_EQ(qso.frequency, "3550");
    EXPECT_EQ(qso.kilohertz, 3550);
    EXPECT_EQ(qso.mode, "PH");
    EXPECT_EQ(qso.date, "2026-12-16");
    EXPECT_EQ(qso.time, "1306");
    EXPECT_EQ(qso.sentCall, "K9TOR");
    EXPECT_EQ(qso.sentName, "PAT");
    EXPECT_EQ(qso.sentNumber, "77");
    EXPECT_EQ(qso.call, "VE8/K9TOR/MM");
    EXPECT_EQ(qso.name, "ANN");
    EXPECT_EQ(qso.number, "NT");
    EXPECT_FALSE(qso.afterEndOfLog);
    EXPECT_EQ(log.callSign, "K9TOR");
    EXPECT_EQ(log.contest, "DRAVIK-TORVANE");
}

TEST(CabrilloReader, IgnoresAByteOrderMarkAtTheStartOnly) {
    CabrilloLog log;
    // The mark is a literal of its own because a hex escape takes in every hex digit that follows:
    // joined to CALLSIGN, the C and A would become part of \xBF.
    ParseCabrillo(
        "\xEF\xBB\xBF"
        "CALLSIGN: K9TOR\n" +
            kQso + "\n",
        log);
    EXPECT_EQ(log.callSign, "K9TOR");
    EXPECT_EQ(QsoLines(log), std::vector<int>{2});
    EXPECT_EQ(Problems(log), std::vector<std::string>{});

    CabrilloLog inside;
    ParseCabrillo("CALLSIGN: K9TOR\n\xEF\xBB\xBF" + kQso + "\n", inside);
    EXPECT_EQ(Problems(inside), std::vector<std::string>{"2: byte 0xEF at column 1 cannot be in a tag"});
}

// A log as an editor saves it in UTF-16: its byte-order mark, then two bytes a unit in `order`.
std::string Utf16File(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // The braces build a string of exactly two chars, so the zero high byte of an ASCII letter
        // is kept: C is 43 00 in little-endian order and 00 43 in big-endian.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A name beyond ASCII and a soapbox beyond the BMP, where a log may hold them; CRLF line ends.
const std::u16string kUtf16Log =
    u"START-OF-LOG: 3.0\r\nCALLSIGN: k9tor\r\nNAME: J\u00f6rg M\u00fcller\r\nSOAPBOX: 73 \U0001F600\r\n"
    u"QSO: 14025 CW 2026-12-16 1301 K9TOR PAT 77 W1ABC BOB MA\r\n"
    u"QSO: 7025 CW 2026-12-16 1302 K9TOR PAT 77 W1XYZ ANN NT\r\nEND-OF-LOG:\r\n";

// The text has 7 lines, with its QSOs on 5 and 6. The units must be decoded before the lines are
// split: in the raw bytes a zero parts CR from LF, and each pair would count as two line ends.
TEST(CabrilloReader, ReadsALogSavedInUtf16AsItsText) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::string file = Utf16File(kUtf16Log, bigEndian);
        CabrilloLog fromText, fromBuffer;
        ParseCabrillo(file, fromText);
        // The same bytes through the overload that takes over a vector; both ways in must
        // recognise the mark and decode alike.
        ParseCabrillo(std::vector<char>(file.begin(), file.end()), fromBuffer);
        for (const CabrilloLog* log : {&fromText, &fromBuffer}) {
            EXPECT_EQ(Problems(*log), std::vector<std::string>{});
            EXPECT_EQ(QsoLines(*log), (std::vector<int>{5, 6}));
            EXPECT_EQ(log->lastLine, 7);
            EXPECT_EQ(log->endOfLogLine, 7);
            EXPECT_EQ(log->callSign, "K9TOR");
            EXPECT_EQ(log->name, "J\xC3\xB6rg M\xC3\xBCller");  // as UTF-8
            ASSERT_EQ(log->qsos.size(), 2u);
            EXPECT_EQ(log->qsos[1].call, "W1XYZ");
            EXPECT_EQ(log->qsos[1].number, "NT");  // no CR, no NUL left in a field
        }
    }
}

TEST(CabrilloReader, ReportsWhatAUtf16LogHoldsAsInAUtf8One) {
    const std::u16string qso = u"QSO: 14025 CW 2026-12-16 1301 K9TOR PAT 77 W1ABC B\u00d6B MA";
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> problems;
    } cases[] = {
        {"a letter beyond ASCII in a field",
         Utf16File(u"CALLSIGN: K9TOR\n" + qso + u"\n", false),
         {"2: bad QSO line: byte 0xC3 at column 51 is not ASCII"}},
        {"an unpaired surrogate",
         Utf16File(u"CALLSIGN: K9TOR\nQSO: \xD800\n", true),
         {"2: bad QSO line: byte 0xEF at column 6 is not ASCII"}},
        {"half a character at the end",
         Utf16File(u"CALLSIGN: K9TOR\nSOAPBOX: 7", false) + "3",
         {"2: the file ends in half a UTF-16 character: its last byte is left out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CabrilloLog log;
        ParseCabrillo(c.file, log);
        EXPECT_EQ(log.callSign, "K9TOR");
        EXPECT_EQ(Problems(log), c.problems);
    }
}

TEST(CabrilloReader, TakesOnlyAWordOfLettersDigitsAndDashesForATag) {
    // A missing colon, blanks before it and nothing before it all get the same message. A
    // well-formed tag passes without a report even when it is made up, like X-UNKNOWN-TAG. An
    // empty second string means no problem is expected.
    const std::pair<std::string, std::string> cases[] = {
        {"this line has no tag", "2: not a Cabrillo line (TAG: value)"},
        {"Note from the op: hello", "2: not a Cabrillo line (TAG: value)"},
        {": no tag at all", "2: not a Cabrillo line (TAG: value)"},
        {"X-UNKNOWN-TAG: kept out of the way", ""},
        {"CATEGORY-ASSISTED: a value no list holds yet", ""},
    };
    for (const auto& [line, problem] : cases) {
        SCOPED_TRACE(line);
        CabrilloLog log;
        ParseCabrillo("CALLSIGN: K9TOR\n" + line + "\n" + kQso + "\n", log);
        EXPECT_EQ(Problems(log), problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{problem});
        EXPECT_EQ(QsoLines(log), std::vector<int>{3});
    }
}

struct ByteCase {
    const char* name;
    std::string line;
    std::string problem;  // empty: the line is fine
};

TEST(CabrilloReader, MakesALineWithAByteNoFieldCanHoldABadLine) {
    // The NULs are added as strings of length 1 because a literal turned into a std::string stops
    // at its first NUL, which would cut off the rest of the line. Control bytes spoil a
    // CLAIMED-SCORE line as well as a QSO line, except the tab, which separates fields. UTF-8
    // bytes spoil a QSO line but not a SOAPBOX.
    const ByteCase cases[] = {
        {"NUL in a QSO line", "QSO: 14025 CW 2026-12-16 1301 K9TOR PAT 77 W1A" + std::string(1, '\0') + "BC BOB MA",
         "2: byte 0x00 at column 47 cannot be in a Cabrillo line"},
        {"NUL at a line's end", kQso + std::string(1, '\0'), "2: byte 0x00 at column 56 cannot be in a Cabrillo line"},
        {"NUL alone", std::string(1, '\0'), "2: byte 0x00 at column 1 cannot be in a Cabrillo line"},
        {"control byte in a tag", "CLAIMED-SCORE: 1\x01", "2: byte 0x01 at column 17 cannot be in a Cabrillo line"},
        {"DEL", kQso + "\x7F", "2: byte 0x7F at column 56 cannot be in a Cabrillo line"},
        {"form feed", "\f" + kQso, "2: byte 0x0C at column 1 cannot be in a Cabrillo line"},
        {"UTF-8 in a QSO's name", "QSO: 14025 CW 2026-12-16 1301 K9TOR PAT 77 W1ABC J\xC3\x9CRGEN MA",
         "2: bad QSO line: byte 0xC3 at column 51 is not ASCII"},
        {"UTF-8 in a SOAPBOX", "SOAPBOX: J\xC3\xBCrgen was here", ""},
        {"tabs between fields", "QSO:\t14025\tCW 2026-12-16 1301 K9TOR PAT 77 W1ABC BOB MA\t", ""},
    };
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.name);
        CabrilloLog log;
        ParseCabrillo("CALLSIGN: K9TOR\n" + c.line + "\n" + kQso + "\n", log);
        const std::vector<std::string> expected =
            c.problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.problem};
        EXPECT_EQ(Problems(log), expected);
        const bool isQso = c.line.find("QSO:") != std::string::npos;
        const std::vector<int> expectedQsos = isQso && c.problem.empty() ? std::vector<int>{2, 3} : std::vector<int>{3};
        EXPECT_EQ(QsoLines(log), expectedQsos);
    }
}

// One frequency field and its outcome. `kilohertz` is -1 for a band code, which names a band and
// no exact frequency; the code itself stays readable in the QSO's `frequency`.
struct FrequencyCase {
    std::string frequency;
    long kilohertz;       // when read
    std::string problem;  // else the message after "bad QSO line: "
};

TEST(CabrilloReader, ReadsKilohertzAndBandCodesAndSaysCabrilloWantsKilohertzForMegahertz) {
    const FrequencyCase cases[] = {
        {"14025", 14025, ""},
        {"1800", 1800, ""},
        {"10105", 10105, ""},  // on no contest band, still a frequency
        {"50100", 50100, ""},
        {"50", -1, ""},
        {"70", -1, ""},
        {"144", -1, ""},
        {"902", -1, ""},
        {"1.2G", -1, ""},
        {"10G", -1, ""},
        {"LIGHT", -1, ""},
        {"14", 0, "frequency '14' is below 1800 and no band code: Cabrillo wants kHz (14 MHz is 14000)"},
        {"7", 0, "frequency '7' is below 1800 and no band code: Cabrillo wants kHz (7 MHz is 7000)"},
        {"28", 0, "frequency '28' is below 1800 and no band code: Cabrillo wants kHz (28 MHz is 28000)"},
        {"1799", 0, "frequency '1799' is below 1800 and no band code: Cabrillo wants kHz"},
        {"100", 0, "frequency '100' is below 1800 and no band code: Cabrillo wants kHz"},
        {"0", 0, "frequency '0' is below 1800 and no band code: Cabrillo wants kHz"},
        {"7.025", 0, "frequency '7.025' looks like MHz: Cabrillo wants kHz (7.025 MHz is 7025)"},
        {"14.2", 0, "frequency '14.2' looks like MHz: Cabrillo wants kHz (14.2 MHz is 14200)"},
        {"1.8", 0, "frequency '1.8' looks like MHz: Cabrillo wants kHz (1.8 MHz is 1800)"},
        {"07.025", 0, "frequency '07.025' looks like MHz: Cabrillo wants kHz (07.025 MHz is 7025)"},
        {"14025.5", 0, "bad frequency '14025.5' (kHz, or a band code such as 50 or 1.2G)"},
        {"14O25", 0, "bad frequency '14O25' (kHz, or a band code such as 50 or 1.2G)"},
        {"123456789", 0, "bad frequency '123456789' (kHz, or a band code such as 50 or 1.2G)"},
    };
    for (const FrequencyCase& c : cases) {
        SCOPED_TRACE(c.frequency);
        CabrilloLog log;
        ParseCabrillo(kHeader + QsoWithFrequency(c.frequency) + "\n", log);
        if (c.problem.empty()) {
            ASSERT_EQ(log.qsos.size(), 1u) << ::testing::PrintToString(Problems(log));
            EXPECT_EQ(log.qsos[0].kilohertz, c.kilohertz);
            EXPECT_EQ(log.qsos[0].frequency, c.frequency);
        } else {
            EXPECT_TRUE(log.qsos.empty());
            EXPECT_EQ(Problems(log), std::vector<std::string>{"4: bad QSO line: " + c.problem});
        }
    }
}

TEST(CabrilloReader, GivesEveryQsoLineOfTheWrongShapeItsOwnMessage) {
    const std::pair<std::string, std::string> cases[] = {
        {"QSO: 14026 CW 2026-12-16 1302 K9TOR PAT 77 W1XYZ BOB",
         "expected 10 fields after QSO: (11 with a transmitter id), found 9"},
        {"QSO: 14026 CW 2026-12-16 1302 K9TOR PAT 77 W1XYZ BOB MA 1 2",
         "expected 10 fields after QSO: (11 with a transmitter id), found 12"},
        {"QSO:", "expected 10 fields after QSO: (11 with a transmitter id), found 0"},
        {"QSO: 14025 XX 2026-12-16 1304 K9TOR PAT 77 W1XYZ BOB MA", "bad mode 'XX' (CW, PH, FM, RY or DG)"},
        {"QSO: 14025 CW 2026-13-16 1304 K9TOR PAT 77 W1XYZ BOB MA", "bad date '2026-13-16' (yyyy-mm-dd)"},
        {"QSO: 14025 CW 2027-02-29 1304 K9TOR PAT 77 W1XYZ BOB MA", "bad date '2027-02-29' (yyyy-mm-dd)"},
        {"QSO: 14025 CW 2100-02-29 1304 K9TOR PAT 77 W1XYZ BOB MA", "bad date '2100-02-29' (yyyy-mm-dd)"},
        {"QSO: 14025 CW 2026-12-16 2460 K9TOR PAT 77 W1XYZ BOB MA", "bad time '2460' (hhmm)"},
        {"QSO: 14025 CW 2026-12-16 2400 K9TOR PAT 77 W1XYZ BOB MA", "bad time '2400' (hhmm)"},
        {"QSO: 14025 CW 2026-12-16 1304 K9TOR PAT 77 W1XYZ BOB MA X", "bad transmitter id 'X' (a digit)"},
        {"QSO: 14025 CW 2026-12-16 1304 K9TOR PAT 77 W1ABCDEFGHIJKL BOB MA",
         "call sign 'W1ABCDEFGHIJKL' is longer than 13 characters"},
        {"QSO: 14025 CW 2026-12-16 1304 K9TOR PAT 77 W1AB#C BOB MA",
         "call sign 'W1AB#C' has a character other than A-Z, 0-9 and /"},
        {"QSO: 14025 CW 2026-12-16 1304 K9TOR-1 PAT 77 W1ABC BOB MA",
         "call sign 'K9TOR-1' has a character other than A-Z, 0-9 and /"},
    };
    for (const auto& [line, problem] : cases) {
        SCOPED_TRACE(line);
        CabrilloLog log;
        ParseCabrillo(kHeader + line + "\n", log);
        EXPECT_TRUE(log.qsos.empty());
        EXPECT_EQ(Problems(log), std::vector<std::string>{"4: bad QSO line: " + problem});
    }
}

// OH0/DL1ABCD/P is 4 + 7 + 2 = 13 characters, the longest call accepted; the test above has one of
// 14 refused.
TEST(CabrilloReader, TakesACallOfThirteenCharactersWhole) {
    CabrilloLog log;
    ParseCabrillo(kHeader + "QSO: 14025 CW 2026-12-16 1304 K9TOR PAT 77 OH0/DL1ABCD/P BOB MA\n", log);
    ASSERT_EQ(log.qsos.size(), 1u) << ::testing::PrintToString(Problems(log));
    EXPECT_EQ(log.qsos[0].call, "OH0/DL1ABCD/P");
}

// The tag is matched in any case and the rest of the line is not checked: "anything at all" is no
// QSO and still raises no problem. Skipped lines keep their numbers, 4 and 5 here, so the QSO is
// on 6.
TEST(CabrilloReader, CountsXQsoLinesAsSkippedAndNeverAsQsos) {
    CabrilloLog log;
    ParseCabrillo(
        kHeader + "X-QSO: 14025 CW 2026-12-16 1301 K9TOR PAT 77 W9SKIP ANN 12\nx-qso: anything at all\n" + kQso + "\n",
        log);
    EXPECT_EQ(log.skippedXQsos, 2);
    EXPECT_EQ(QsoLines(log), std::vector<int>{6});
    EXPECT_EQ(Problems(log), std::vector<std::string>{});
}

TEST(CabrilloReader, MarksTheQsosAfterEndOfLogAndKnowsALogWithoutIt) {
    CabrilloLog ended;
    ParseCabrillo(kHeader + kQso + "\nEND-OF-LOG:\n" + kQso + "\nEND-OF-LOG:\n" + kQso + "\n", ended);
    EXPECT_EQ(ended.endOfLogLine, 5);
    EXPECT_EQ(ended.lastLine, 8);
    ASSERT_EQ(QsoLines(ended), (std::vector<int>{4, 6, 8}));
    EXPECT_FALSE(ended.qsos[0].afterEndOfLog);
    EXPECT_TRUE(ended.qsos[1].afterEndOfLog);
    EXPECT_TRUE(ended.qsos[2].afterEndOfLog);

    CabrilloLog cutOff;
    ParseCabrillo(kHeader + kQso + "\nQSO: 14025 CW 2026-12-16 13", cutOff);
    EXPECT_EQ(cutOff.endOfLogLine, 0);
    EXPECT_EQ(cutOff.lastLine, 5);
    EXPECT_EQ(
        Problems(cutOff),
        std::vector<std::string>{"5: bad QSO line: expected 10 fields after QSO: (11 with a transmitter id), found 4"});
}

TEST(CabrilloReader, ReadsTheClaimedScoreOrKeepsWhatCouldNotBeRead) {
    // Blanks around the number are dropped and a minus sign is allowed. The 16-digit value would
    // fit a long long and is refused all the same. An unreadable value leaves the score at 0, so
    // hasClaimedScore must be asked first: a claim of 0 looks the same.
    const struct {
        std::string value;
        bool readable;
        long long score;
    } cases[] = {{"1022451", true, 1022451}, {"0", true, 0},     {"-5", true, -5}, {"  42  ", true, 42},
                 {"abc", false, 0},          {"12.5", false, 0}, {"", false, 0},   {"1234567890123456", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CabrilloLog log;
        ParseCabrillo(kHeader + "CLAIMED-SCORE: " + c.value + "\n" + kQso + "\n", log);
        EXPECT_EQ(log.claimedScoreLine, 4);
        EXPECT_EQ(log.hasClaimedScore, c.readable);
        EXPECT_EQ(log.claimedScore, c.score);
        EXPECT_EQ(Problems(log), std::vector<std::string>{});  // a warning of the report, not a bad line
    }
    CabrilloLog none;
    ParseCabrillo(kHeader + kQso + "\n", none);
    EXPECT_EQ(none.claimedScoreLine, 0);
    EXPECT_FALSE(none.hasClaimedScore);
}

// "TAG=value" for each category kept, so that a failure shows all of them.
std::vector<std::string> Categories(const CabrilloLog& log) {
    std::vector<std::string> categories;
    for (const CabrilloCategory& category : log.categories) categories.push_back(category.tag + "=" + category.value);
    return categories;
}

TEST(CabrilloReader, KeepsTheCategoryTagsInTheLogsOrder) {
    const struct {
        const char* name;
        std::string header;
        std::vector<std::string> categories;
    } cases[] = {
        {"version 3",
         "CATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-BAND: ALL\nCATEGORY-MODE: MIXED\nCATEGORY-POWER: LOW\n",
         {"CATEGORY-OPERATOR=SINGLE-OP", "CATEGORY-BAND=ALL", "CATEGORY-MODE=MIXED", "CATEGORY-POWER=LOW"}},
        {"version 2", "CATEGORY: SINGLE-OP ALL LOW\n", {"CATEGORY=SINGLE-OP ALL LOW"}},
        {"tag in any case, value as written", "category-power:  qrp  \n", {"CATEGORY-POWER=qrp"}},
        {"a value no list holds yet", "CATEGORY-OVERLAY: CLASSIC-2099\n", {"CATEGORY-OVERLAY=CLASSIC-2099"}},
        {"empty value kept",
         "CATEGORY-STATION:\nCATEGORY-TIME: 12-HOURS\n",
         {"CATEGORY-STATION=", "CATEGORY-TIME=12-HOURS"}},
        {"no category", "ADDRESS: 12 Harbour Road\nCATEGORIES: not a category tag\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CabrilloLog log;
        ParseCabrillo(kHeader + c.header + kQso + "\n", log);
        EXPECT_EQ(Categories(log), c.categories);
        EXPECT_EQ(Problems(log), std::vector<std::string>{});
    }
}

TEST(CabrilloReader, KeepsTheFirstStartOfLogValue) {
    CabrilloLog log;
    ParseCabrillo("START-OF-LOG: 2.0\nSTART-OF-LOG: 3.0\n" + kQso + "\n", log);
    EXPECT_EQ(log.startOfLog, "2.0");
    EXPECT_EQ(log.startOfLogLine, 1);
    CabrilloLog none;
    ParseCabrillo(kQso + "\n", none);
    EXPECT_EQ(none.startOfLogLine, 0);
}

TEST(CabrilloReader, NeverLosesAQsoLineWithoutAWord) {
    // A log of every kind of line: each QSO line is read or named among the problems.
    const std::string text = "\xEF\xBB\xBF" + kHeader + kQso + "\r" + QsoWithFrequency("14") + "\r\n" +
                             QsoWithFrequency("50") + "\r\r\n" + "QSO: 14025\0 CW\n"s + "X-QSO: " + kQso + "\n" +
                             "QSO: 7025 CW 2026-12-16 1301 K9TOR PAT 77 W1ABC BOB\n" + "END-OF-LOG:\n" + kQso;
    CabrilloLog log;
    ParseCabrillo(std::string_view(text.data(), text.size()), log);
    std::vector<int> accounted = QsoLines(log);
    for (const CabrilloProblem& problem : log.problems) accounted.push_back(problem.line);
    std::sort(accounted.begin(), accounted.end());
    // Sorting keeps duplicates, so this fails for a QSO line that is missing and also for one that
    // was both read and reported.
    EXPECT_EQ(accounted, (std::vector<int>{4, 5, 6, 7, 9, 11}));
    EXPECT_EQ(QsoLines(log), (std::vector<int>{4, 6, 11}));
    EXPECT_EQ(log.skippedXQsos, 1);
}

TEST(CabrilloReader, ReadsABufferItIsGivenAsTheSameBytesAndKeepsThatBuffer) {
    const std::string text = kHeader + kQso + "\r\n" + QsoWithFrequency("14") + "\r\nEND-OF-LOG:\r\n";
    std::vector<char> bytes(text.begin(), text.end());
    // Taken before the move: moving a vector hands over its storage, so the address stays the same
    // unless the bytes are copied on the way. `bytes` is not to be read after the call, which is
    // why the second log is parsed from `text`.
    const char* const buffer = bytes.data();
    CabrilloLog fromBuffer, fromText;
    ParseCabrillo(std::move(bytes), fromBuffer);
    ParseCabrillo(text, fromText);
    EXPECT_EQ(fromBuffer.text.data(), buffer);  // the spans point into the very bytes read
    EXPECT_EQ(QsoLines(fromBuffer), QsoLines(fromText));
    EXPECT_EQ(Problems(fromBuffer), Problems(fromText));
    ASSERT_EQ(fromBuffer.qsos.size(), 1u);
    EXPECT_EQ(fromBuffer.qsos[0].call, "W1ABC");
    EXPECT_EQ(fromBuffer.callSign, "K9TOR");
}

}  // namespace

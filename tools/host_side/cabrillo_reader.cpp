#include "tools/host_side/cabrillo_reader.h"

#include "tools/host_side/ascii_text.h"
#include "tools/host_side/message_text.h"

#include "tools/host_side/utf16_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kQsoFields = 10;  // after the tag; one more with a transmitter id
constexpr int kMaxKilohertzDigits = 8;
constexpr long kLowestKilohertz = 1800;  // the bottom of 160 m: anything lower is no kHz value
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
// The shortest QSO line that reads, its line end included ("QSO: 50 CW 2026-12-16 1301 A A 1 A A 1").
constexpr std::size_t kShortestQsoLine = 39;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsTagCharacter(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'; }

bool AllDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit); }

// The value of a field of at most nine digits, checked with AllDigits first.
long DigitsValue(std::string_view digits) {
    long value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

std::string Quoted(std::string_view text) { return "'" + ShortField(text) + "'"; }

// Band codes of 6 m and up that are written as plain numbers below the kHz range.
bool IsNumericBandCode(long value) {
    static const long kCodes[] = {50, 70, 144, 222, 432, 902};
    return std::find(std::begin(kCodes), std::end(kCodes), value) != std::end(kCodes);
}

// The microwave codes read like 1.2G or 10G; light is LIGHT.
bool IsMicrowaveCode(std::string_view text) {
    if (text == "LIGHT") return true;
    if (text.size() < 2 || text.back() != 'G') return false;
    const std::string_view number = text.substr(0, text.size() - 1);
    const auto dot = number.find('.');
    if (dot == std::string_view::npos) return AllDigits(number);
    return AllDigits(number.substr(0, dot)) && AllDigits(number.substr(dot + 1));
}

// A frequency such as 7 or 14.025, as typed by someone who thought in MHz. Empty when the kHz
// value would not be a frequency of ours anyway.
std::string KilohertzHint(std::string_view megahertz) {
    const auto dot = megahertz.find('.');
    const std::string_view whole = megahertz.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : megahertz.substr(dot + 1);
    if (!AllDigits(whole) || whole.size() > 2 || (dot != std::string_view::npos && !AllDigits(fraction))) return "";
    if (fraction.size() > 3) return "";
    std::string kilohertz = std::string(whole) + std::string(fraction) + std::string(3 - fraction.size(), '0');
    kilohertz.erase(0, std::min(kilohertz.find_first_not_of('0'), kilohertz.size() - 1));
    if (kilohertz.size() < 4 || (kilohertz.size() == 4 && kilohertz < "1800")) return "";
    return " (" + std::string(megahertz) + " MHz is " + kilohertz + ")";
}

bool IsMode(std::string_view mode) {
    return mode == "CW" || mode == "PH" || mode == "FM" || mode == "RY" || mode == "DG";
}

bool IsDate(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    const std::string_view year = date.substr(0, 4), month = date.substr(5, 2), day = date.substr(8, 2);
    if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day)) return false;
    const long y = DigitsValue(year), m = DigitsValue(month), d = DigitsValue(day);
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return !(m == 2 && d == 29 && !leap);
}

bool IsTime(std::string_view time) {
    return time.size() == 4 && AllDigits(time) && DigitsValue(time.substr(0, 2)) < 24 &&
           DigitsValue(time.substr(2)) < 60;
}

// Empty when the call is fine, else what is wrong with it.
std::string CallProblem(std::string_view call) {
    if (call.size() > static_cast<std::size_t>(kMaxCabrilloCall))
        return "is longer than " + std::to_string(kMaxCabrilloCall) + " characters";
    for (char c : call)
        if (!(c >= 'A' && c <= 'Z') && !IsDigit(c) && c != '/') return "has a character other than A-Z, 0-9 and /";
    return "";
}

// Empty when the frequency is one we can place, else the reason the line is skipped.
std::string ReadFrequency(std::string_view frequency, CabrilloQso& qso) {
    qso.frequency = frequency;
    if (AllDigits(frequency) && frequency.size() <= static_cast<std::size_t>(kMaxKilohertzDigits)) {
        const long value = DigitsValue(frequency);
        if (IsNumericBandCode(value)) return "";  // on no contest band, kilohertz stays -1
        if (value < kLowestKilohertz)
            return "frequency " + Quoted(frequency) + " is below 1800 and no band code: Cabrillo wants kHz" +
                   KilohertzHint(frequency);
        qso.kilohertz = value;
        return "";
    }
    if (IsMicrowaveCode(frequency)) return "";
    const std::string hint = KilohertzHint(frequency);
    if (!hint.empty()) return "frequency " + Quoted(frequency) + " looks like MHz: Cabrillo wants kHz" + hint;
    return "bad frequency " + Quoted(frequency) + " (kHz, or a band code such as 50 or 1.2G)";
}

// The white-space separated fields of a QSO line: the first kQsoFields + 1, and how many there are.
struct QsoFields {
    std::string_view field[kQsoFields + 1];
    int count = 0;
};

QsoFields SplitFields(std::string_view value) {
    QsoFields fields;
    std::size_t position = 0;
    while (position < value.size()) {
        while (position < value.size() && IsAsciiBlank(value[position])) ++position;
        if (position == value.size()) break;
        const std::size_t start = position;
        while (position < value.size() && !IsAsciiBlank(value[position])) ++position;
        if (fields.count <= kQsoFields) fields.field[fields.count] = value.substr(start, position - start);
        ++fields.count;
    }
    return fields;
}

// Empty when the fields make a QSO, else the reason the line is skipped.
std::string ParseQso(const QsoFields& fields, CabrilloQso& qso) {
    if (fields.count != kQsoFields && fields.count != kQsoFields + 1)
        return "expected " + std::to_string(kQsoFields) + " fields after QSO: (" + std::to_string(kQsoFields + 1) +
               " with a transmitter id), found " + std::to_string(fields.count);
    const std::string frequencyProblem = ReadFrequency(fields.field[0], qso);
    if (!frequencyProblem.empty()) return frequencyProblem;
    qso.mode = fields.field[1];
    if (!IsMode(qso.mode)) return "bad mode " + Quoted(qso.mode) + " (CW, PH, FM, RY or DG)";
    qso.date = fields.field[2];
    if (!IsDate(qso.date)) return "bad date " + Quoted(qso.date) + " (yyyy-mm-dd)";
    qso.time = fields.field[3];
    if (!IsTime(qso.time)) return "bad time " + Quoted(qso.time) + " (hhmm)";
    qso.sentCall = fields.field[4];
    qso.sentName = fields.field[5];
    qso.sentNumber = fields.field[6];
    qso.call = fields.field[7];
    qso.name = fields.field[8];
    qso.number = fields.field[9];
    if (fields.count == kQsoFields + 1 && !AllDigits(fields.field[10]))
        return "bad transmitter id " + Quoted(fields.field[10]) + " (a digit)";
    for (const std::string_view call : {qso.sentCall, qso.call}) {
        const std::string problem = CallProblem(call);
        if (!problem.empty()) return "call sign " + Quoted(call) + " " + problem;
    }
    return "";
}

void ReadClaimedScore(std::string_view value, int line, CabrilloLog& log) {
    log.claimedScoreLine = line;
    log.claimedScoreText = std::string(value);
    const std::string_view digits = !value.empty() && value[0] == '-' ? value.substr(1) : value;
    log.hasClaimedScore = AllDigits(digits) && digits.size() <= 15;
    log.claimedScore = 0;
    if (!log.hasClaimedScore) return;
    for (char c : digits) log.claimedScore = log.claimedScore * 10 + (c - '0');
    if (digits.size() != value.size()) log.claimedScore = -log.claimedScore;
}

void ReadHeaderTag(std::string_view tag, std::string_view value, int line, CabrilloLog& log) {
    if (tag == "CALLSIGN") {
        log.callSign = AsciiUpper(value);
    } else if (tag == "CONTEST") {
        log.contest = AsciiUpper(value);
        log.contestLine = line;
    } else if (tag == "NAME") {
        log.name = std::string(value);
    } else if (tag == "CLAIMED-SCORE") {
        ReadClaimedScore(value, line, log);
    } else if (tag == "START-OF-LOG") {
        if (log.startOfLogLine == 0) {
            log.startOfLog = std::string(value);
            log.startOfLogLine = line;
        }
    } else if (tag == "END-OF-LOG") {
        if (log.endOfLogLine == 0) log.endOfLogLine = line;
    } else if (tag == "CATEGORY" || tag.rfind("CATEGORY-", 0) == 0) {
        // Kept as written, whatever the value (an empty one too, which the sponsor reads as a default):
        // the lists of values change from year to year.
        log.categories.push_back({std::string(tag), std::string(value), line});
    }
    // Every other tag (ADDRESS, SOAPBOX, ...) is not ours.
}

// The first byte that no line of a log may hold (a control character such as NUL), or with
// `asciiOnly` also any byte beyond ASCII; npos when there is none.
std::size_t FirstForeignByte(std::string_view line, bool asciiOnly) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F || (asciiOnly && byte >= 0x80)) return i;
    }
    return std::string_view::npos;
}

std::string ForeignByteMessage(std::string_view line, std::size_t at, const char* what) {
    char text[80];
    std::snprintf(text, sizeof text, "byte 0x%02X at column %zu %s", static_cast<unsigned char>(line[at]), at + 1,
                  what);
    return text;
}

void ReadQsoLine(char* value, std::size_t size, std::string_view line, int number, CabrilloLog& log) {
    std::transform(value, value + size, value,
                   [](char c) { return AsciiUpper(c); });  // in place: the fields are spans of the buffer
    const std::string_view fieldsText(value, size);
    const std::size_t foreign = FirstForeignByte(fieldsText, true);
    if (foreign != std::string_view::npos) {
        const std::size_t column = static_cast<std::size_t>(value - line.data()) + foreign;
        log.problems.push_back({number, "bad QSO line: " + ForeignByteMessage(line, column, "is not ASCII")});
        return;
    }
    CabrilloQso qso;
    qso.line = number;
    qso.afterEndOfLog = log.endOfLogLine != 0;
    const std::string problem = ParseQso(SplitFields(fieldsText), qso);
    if (problem.empty())
        log.qsos.push_back(qso);
    else
        log.problems.push_back({number, "bad QSO line: " + problem});
}

void ReadLine(char* start, std::size_t size, int number, CabrilloLog& log) {
    const std::string_view line(start, size);
    const std::size_t foreign = FirstForeignByte(line, false);
    if (foreign != std::string_view::npos) {
        log.problems.push_back({number, ForeignByteMessage(line, foreign, "cannot be in a Cabrillo line")});
        return;
    }
    if (TrimBlanks(line).empty()) return;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) {
        log.problems.push_back({number, "not a Cabrillo line (TAG: value)"});
        return;
    }
    const std::string_view tag = TrimBlanks(line.substr(0, colon));
    const std::string_view value = TrimBlanks(line.substr(colon + 1));
    // A tag is a word of letters, digits and dashes: anything else is no line of ours, and a
    // QSO line behind a stray byte-order mark must not pass for an unknown tag.
    std::size_t good = 0;
    while (good < tag.size() && IsTagCharacter(tag[good])) ++good;
    if (tag.empty() || good < tag.size()) {
        const std::size_t at = static_cast<std::size_t>(tag.data() - line.data()) + good;
        log.problems.push_back({number, good < tag.size() && static_cast<unsigned char>(tag[good]) >= 0x80
                                            ? ForeignByteMessage(line, at, "cannot be in a tag")
                                            : "not a Cabrillo line (TAG: value)"});
        return;
    }
    if (EqualsIgnoringAsciiCase(tag, "X-QSO")) {
        ++log.skippedXQsos;
    } else if (EqualsIgnoringAsciiCase(tag, "QSO")) {
        char* const valueStart = start + (value.data() - line.data());
        ReadQsoLine(valueStart, value.size(), line, number, log);
    } else {
        ReadHeaderTag(AsciiUpper(tag), value, number, log);
    }
}

// A log saved in UTF-16 becomes its UTF-8, its mark with it (which the line reader then skips as
// it does in a log saved in UTF-8). Half a character at the end cannot be read: it is left out;
// true then, so that the reader says so, since the file was most likely cut off.
bool DecodeUtf16(CabrilloLog& log) {
    if (log.text.size() < 2) return false;
    const auto first = static_cast<unsigned char>(log.text[0]), second = static_cast<unsigned char>(log.text[1]);
    ByteOrder order;
    if (first == 0xFF && second == 0xFE) {
        order = ByteOrder::kLittleEndian;
    } else if (first == 0xFE && second == 0xFF) {
        order = ByteOrder::kBigEndian;
    } else {
        return false;
    }
    const bool oddByte = log.text.size() % 2 != 0;
    const std::string utf8 = Utf8FromUtf16Bytes(std::string_view(log.text.data(), log.text.size()), order);
    log.text.assign(utf8.begin(), utf8.end());
    log.text.shrink_to_fit();  // thousands of logs are held at once
    return oddByte;
}

// Splits the buffer into lines in place and reads each. A line ends at LF, at CR LF, or at a CR
// alone (old Mac files); a run of CRs right before an LF belongs to that one line end, as a
// CRLF file written through a text-mode writer once more ends its lines in CR CR LF.
void ReadLines(CabrilloLog& log) {
    const bool cutCharacter = DecodeUtf16(log);
    char* const begin = log.text.data();
    char* const end = begin + log.text.size();
    char* position = begin;
    if (log.text.size() >= 3 && std::memcmp(begin, kByteOrderMark, 3) == 0) position += 3;
    // Room for a QSO on every line at once: a vector grown step by step leaves a trail of freed
    // blocks behind, and with thousands of logs read into one process (check-logs) such a trail
    // makes every later allocation slower under Wine's heap. No more than the bytes could hold,
    // though: a file of line ends alone would otherwise reserve a hundred times its size.
    const auto lineEnds = static_cast<std::size_t>(std::count(position, end, '\n'));
    log.qsos.reserve(std::min(lineEnds, static_cast<std::size_t>(end - position) / kShortestQsoLine) + 1);
    int number = 0;
    while (position < end) {
        char* const lineStart = position;
        while (position < end && *position != '\n' && *position != '\r') ++position;
        char* const lineEnd = position;
        if (position < end && *position == '\r') {
            char* afterRun = position;
            while (afterRun < end && *afterRun == '\r') ++afterRun;
            position = afterRun < end && *afterRun == '\n' ? afterRun + 1 : position + 1;
        } else if (position < end) {
            ++position;  // the LF
        }
        ReadLine(lineStart, static_cast<std::size_t>(lineEnd - lineStart), ++number, log);
    }
    log.lastLine = number;
    if (cutCharacter)
        log.problems.push_back({number, "the file ends in half a UTF-16 character: its last byte is left out"});
}

}  // namespace

std::string TooLargeForALog(unsigned long long bytes) {
    constexpr unsigned long long kMegabyte = 1024 * 1024;
    return "too large: " + std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB, the limit is " +
           std::to_string(kMaxLogBytes / kMegabyte) + " MB";
}

std::string CabrilloContestName(const char* displayName) {
    std::string name;
    for (const char* c = displayName; *c != '\0'; ++c)
        name += *c == ' ' ? '-' : static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
    return name;
}

void ParseCabrillo(std::string_view text, CabrilloLog& log) {
    log.text.assign(text.begin(), text.end());
    ReadLines(log);
}

void ParseCabrillo(std::vector<char>&& text, CabrilloLog& log) {
    log.text = std::move(text);
    ReadLines(log);
}

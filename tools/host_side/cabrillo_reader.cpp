#include "tools/host_side/cabrillo_reader.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr int kQsoFields = 10;  // after the tag; one more with a transmitter id
constexpr int kMaxKilohertzDigits = 8;

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Band codes from 6 m up: 50, 70, 144, ... are plain digits; the microwave codes read like 1.2G.
bool IsMicrowaveCode(const std::string& text) {
    if (text == "LIGHT") return true;
    if (text.size() < 2 || text.back() != 'G') return false;
    const std::string number = text.substr(0, text.size() - 1);
    const auto dot = number.find('.');
    if (dot == std::string::npos) return AllDigits(number);
    return AllDigits(number.substr(0, dot)) && AllDigits(number.substr(dot + 1));
}

bool IsMode(const std::string& mode) {
    return mode == "CW" || mode == "PH" || mode == "FM" || mode == "RY" || mode == "DG";
}

bool IsDate(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    const std::string year = date.substr(0, 4), month = date.substr(5, 2), day = date.substr(8, 2);
    if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day)) return false;
    const int y = std::stoi(year), m = std::stoi(month), d = std::stoi(day);
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return !(m == 2 && d == 29 && !leap);
}

bool IsTime(const std::string& time) {
    return time.size() == 4 && AllDigits(time) && std::stoi(time.substr(0, 2)) < 24 && std::stoi(time.substr(2)) < 60;
}

// Empty when the call is fine, else what is wrong with it.
std::string CallProblem(const std::string& call) {
    if (call.size() > static_cast<std::size_t>(kMaxCabrilloCall))
        return "is longer than " + std::to_string(kMaxCabrilloCall) + " characters";
    for (char c : call)
        if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '/')
            return "has a character other than A-Z, 0-9 and /";
    return "";
}

// Empty when the fields make a QSO, else the reason the line is skipped.
std::string ParseQso(const std::vector<std::string>& fields, CabrilloQso& qso) {
    if (fields.size() != kQsoFields && fields.size() != kQsoFields + 1)
        return "expected " + std::to_string(kQsoFields) + " fields after QSO: (" + std::to_string(kQsoFields + 1) +
               " with a transmitter id), found " + std::to_string(fields.size());
    qso.frequency = fields[0];
    if (AllDigits(qso.frequency) && qso.frequency.size() <= static_cast<std::size_t>(kMaxKilohertzDigits))
        qso.kilohertz = std::stol(qso.frequency);
    else if (!IsMicrowaveCode(qso.frequency))
        return "bad frequency '" + fields[0] + "' (kHz, or a band code such as 50 or 1.2G)";
    qso.mode = fields[1];
    if (!IsMode(qso.mode)) return "bad mode '" + fields[1] + "' (CW, PH, FM, RY or DG)";
    qso.date = fields[2];
    if (!IsDate(qso.date)) return "bad date '" + fields[2] + "' (yyyy-mm-dd)";
    qso.time = fields[3];
    if (!IsTime(qso.time)) return "bad time '" + fields[3] + "' (hhmm)";
    qso.sentCall = fields[4];
    qso.sentName = fields[5];
    qso.sentNumber = fields[6];
    qso.call = fields[7];
    qso.name = fields[8];
    qso.number = fields[9];
    if (fields.size() == kQsoFields + 1 && !AllDigits(fields[10]))
        return "bad transmitter id '" + fields[10] + "' (a digit)";
    for (const auto* call : {&qso.sentCall, &qso.call}) {
        const std::string problem = CallProblem(*call);
        if (!problem.empty()) return "call sign '" + *call + "' " + problem;
    }
    return "";
}

void ReadHeaderTag(const std::string& tag, const std::string& value, int line, CabrilloLog& log) {
    if (tag == "CALLSIGN") {
        log.callSign = Upper(value);
    } else if (tag == "CONTEST") {
        log.contest = Upper(value);
        log.contestLine = line;
    } else if (tag == "NAME") {
        log.name = value;
    } else if (tag == "CLAIMED-SCORE") {
        std::string digits = Trim(value);
        if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
        if (AllDigits(digits) && digits.size() <= 15) {
            log.hasClaimedScore = true;
            log.claimedScore = std::stoll(value);
        } else {
            log.problems.push_back({line, "CLAIMED-SCORE '" + value + "' is not a whole number"});
        }
    }
    // Every other tag (CATEGORY-*, the version 2 CATEGORY, ADDRESS, SOAPBOX, ...) is not ours.
}

}  // namespace

bool ReadCabrillo(const std::string& path, CabrilloLog& log, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    std::string text;
    int line = 0;
    while (std::getline(file, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (Trim(text).empty()) continue;
        const auto colon = text.find(':');
        if (colon == std::string::npos) {
            log.problems.push_back({line, "not a Cabrillo line (TAG: value)"});
            continue;
        }
        const std::string tag = Upper(Trim(text.substr(0, colon)));
        const std::string value = Trim(text.substr(colon + 1));
        if (tag == "X-QSO") {
            ++log.skippedXQsos;
        } else if (tag == "QSO") {
            std::istringstream words(Upper(value));
            std::vector<std::string> fields;
            for (std::string word; words >> word;) fields.push_back(word);
            CabrilloQso qso;
            qso.line = line;
            const std::string problem = ParseQso(fields, qso);
            if (problem.empty())
                log.qsos.push_back(qso);
            else
                log.problems.push_back({line, "bad QSO line: " + problem});
        } else {
            ReadHeaderTag(tag, value, line, log);
        }
    }
    if (file.bad()) {
        error = "read error";
        return false;
    }
    return true;
}

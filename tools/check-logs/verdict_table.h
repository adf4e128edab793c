// What the cross-check makes of a QSO line, and every way the outputs spell it: the report's letter,
// legend and totals, the pages' kind, results.csv's count column. One row a verdict, so that a new
// verdict is one row here.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

enum class Verdict {
    kKept,            // counts; the worked call's log confirms it, or it sent none and others worked it too
    kDupe,            // the call was logged earlier on this band: not counted, nothing else checked
    kNotInLog,        // removed: the worked call's log has no line with us, or it is our own call
    kBustedCall,      // removed: no log from the call, but one from a call one edit away that logged us
    kBustedExchange,  // removed: the worked call sent another name or number than we received
    kUnique,          // counts, flagged: no log from the call, and no other log has it
    kOtherBand,       // a single-band entry's line on another band: evidence for others, counted nowhere
};

constexpr std::size_t kVerdictCount = 7;

struct VerdictSpelling {
    Verdict verdict;
    char letter;         // in the report and the replay's status; a space for a kept QSO, which is not listed
    bool counts;         // in the checked score
    bool showsExchange;  // the report's line shows the exchange as received
    std::string name;    // the pages' kind, "Busted call"; the legend's term in lower case
    // The legend's explanation after "B  busted call: "; each '\n' starts a continuation line.
    std::string explanation;
    std::string totalsLabel;  // the report's totals line, "Busted calls"; none: a part of the kept line
    std::string csvColumn;    // results.csv's count column, "busted_call"
    std::string heading;      // results.html's column heading, "Busted exch."
    std::string chartWord;    // the chart's description, "busted call"
};

// Every verdict, in the order of the enum (and of the reports, the pages and the results file).
const std::array<VerdictSpelling, kVerdictCount>& VerdictTable();

const VerdictSpelling& SpellingOf(Verdict verdict);

// Removed or flagged: listed in the report and on the pages, counted in results.csv.
bool Listed(const VerdictSpelling& spelling);

// The letter of a removed or flagged QSO in the report: D, N, B, X, U; a space for a kept one.
char UbnLetter(Verdict verdict);

// Whether the QSO counts in the checked score (kept and unique QSOs do).
bool Counts(Verdict verdict);

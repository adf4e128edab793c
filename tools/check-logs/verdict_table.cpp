#include "tools/check-logs/verdict_table.h"

#include "tools/check-logs/cross_check.h"

namespace {

std::array<VerdictSpelling, kVerdictCount> MakeTable() {
    const std::string window = std::to_string(kMatchWindowMinutes) + " minutes";
    return {{
        {Verdict::kKept, ' ', true, false, "Kept", "", "", "", "", ""},
        {Verdict::kDupe, 'D', false, false, "Dupe", "worked before on the same band; not counted", "Dupes", "dupes",
         "Dupes", "dupes"},
        {Verdict::kNotInLog, 'N', false, false, "Not in log",
         "the other station's log has no QSO with you on that band within " + window +
             ",\nor the call is your own; removed",
         "Not in log", "nil", "Not in\u00a0log", "not in log"},  // the heading on two lines at most
        {Verdict::kBustedCall, 'B', false, true, "Busted call",
         "that call sent no log, but a call one character different logged you\nthen; removed", "Busted calls",
         "busted_call", "Busted call", "busted call"},
        {Verdict::kBustedExchange, 'X', false, true, "Busted exchange",
         "the other station sent another name or number than you logged; removed", "Busted exchanges",
         "busted_exchange", "Busted exch.", "busted exchange"},
        {Verdict::kUnique, 'U', true, true, "Unique", "that call sent no log, and no other log has it; counted", "",
         "unique", "Unique", "unique"},
        {Verdict::kOtherBand, 'O', false, false, "Other band",
         "not on the band of your entry's category; not counted, and not checked", "Other band", "other_band",
         "Other band", "other band"},
    }};
}

}  // namespace

const std::array<VerdictSpelling, kVerdictCount>& VerdictTable() {
    // Built on the first call and kept, so references into it stay valid until the program's
    // static objects are destroyed.
    static const std::array<VerdictSpelling, kVerdictCount> table = MakeTable();
    return table;
}

const VerdictSpelling& SpellingOf(Verdict verdict) { return VerdictTable()[static_cast<std::size_t>(verdict)]; }

// The blank letter is the only mark of an unlisted verdict; a kUnique QSO counts and is still
// listed, by its 'U'.
bool Listed(const VerdictSpelling& spelling) { return spelling.letter != ' '; }

char UbnLetter(Verdict verdict) { return SpellingOf(verdict).letter; }

bool Counts(Verdict verdict) { return SpellingOf(verdict).counts; }

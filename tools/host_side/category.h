// The category a log is entered in: operator, band and power, from its CATEGORY-OPERATOR,
// CATEGORY-BAND and CATEGORY-POWER tags, or in a version 2 log from its one CATEGORY line, whose
// three words are those in that order. Values are trimmed and compared in any case. What is
// missing, empty or none of the sponsor's values is taken as SINGLE-OP, ALL or HIGH, and each such
// default is kept with what the log had, so that the station's report and score-log can say so.
#pragma once

#include "tools/host_side/cabrillo_reader.h"

#include <string>
#include <string_view>
#include <vector>

// Each list in the sponsor's order, which is also the order results are published in.
enum class OperatorCategory { kSingleOp, kMultiOp, kCheckLog };
enum class BandCategory { kAll, k160M, k80M, k40M, k20M, k15M, k10M };
enum class PowerCategory { kHigh, kLow, kQrp };

struct Category {
    OperatorCategory op = OperatorCategory::kSingleOp;
    BandCategory band = BandCategory::kAll;
    PowerCategory power = PowerCategory::kHigh;

    // A check log is checked and scored, and is evidence for the others, but takes no place.
    bool IsCheckLog() const { return op == OperatorCategory::kCheckLog; }
    friend bool operator==(const Category& a, const Category& b) {
        return a.op == b.op && a.band == b.band && a.power == b.power;
    }
    friend bool operator!=(const Category& a, const Category& b) { return !(a == b); }
};

enum class CategoryField { kOperator, kBand, kPower };
enum class DefaultCause { kMissing, kEmpty, kUnknown };

// One default taken: which field, why, and for kUnknown the value as the log had it (trimmed).
struct CategoryDefault {
    CategoryField field = CategoryField::kOperator;
    DefaultCause cause = DefaultCause::kMissing;
    std::string logged;
    bool fromCategoryLine = false;  // read from a version 2 log's CATEGORY line
    int line = 0;                   // of the tag read; 0 when the log has none
};

struct CategoryReading {
    Category category;
    std::vector<CategoryDefault> defaults;  // in field order: operator, band, power
};

// A START-OF-LOG value beginning with 2 (once trimmed) marks a version 2 log. The reader does not
// keep the value, so the caller hands it over.
bool IsVersionTwoLog(std::string_view startOfLog);

// The category from the log's category tags, as CabrilloLog keeps them. Of a tag given twice the
// first counts; a version 2 log reads only its first CATEGORY line, other category tags none.
// In that line, words past the third are not read.
CategoryReading ReadCategory(const std::vector<CabrilloCategory>& tags, bool versionTwo);

// The category of a log as read: its tags, read as its START-OF-LOG version says.
CategoryReading CategoryOfLog(const CabrilloLog& log);

const char* CategoryName(OperatorCategory op);
const char* CategoryName(BandCategory band);  // "ALL", "160M", ...: a band's name as in the band table
const char* CategoryName(PowerCategory power);

// The three words, as results and reports print it: "SINGLE-OP 20M LOW".
std::string CategoryText(const Category& category);

// The default in words, for the report and the warning:
// `CATEGORY-POWER is "QRO", none of HIGH, LOW, QRP: taken as HIGH`.
std::string CategoryDefaultText(const CategoryDefault& taken);

// Whether `a` is published before `b`: by operator, then band, then power, each in its list's order.
bool PublishedBefore(const Category& a, const Category& b);

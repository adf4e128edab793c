#include "tools/host_side/category.h"

#include "tools/host_side/ascii_text.h"
#include "tools/host_side/message_text.h"

#include <cstddef>
#include <optional>
#include <tuple>

namespace {

// Each list follows its enum in category.h, since a position found here is cast straight to the
// enum and back again by CategoryName.
constexpr const char* kOperatorNames[] = {"SINGLE-OP", "MULTI-OP", "CHECKLOG"};
constexpr const char* kBandNames[] = {"ALL", "160M", "80M", "40M", "20M", "15M", "10M"};
constexpr const char* kPowerNames[] = {"HIGH", "LOW", "QRP"};

struct Field {
    const char* tag;           // its own tag
    const char* lineWord;      // its place in a version 2 CATEGORY line, for the words
    const char* const* names;  // the sponsor's values; the first is the default
    std::size_t count;
};

// Indexed by CategoryField, so the rows stay in that enum's order, and each count equals the
// length of its list.
constexpr Field kFields[] = {
    {"CATEGORY-OPERATOR", "CATEGORY's operator (its first word)", kOperatorNames, 3},
    {"CATEGORY-BAND", "CATEGORY's band (its second word)", kBandNames, 7},
    {"CATEGORY-POWER", "CATEGORY's power (its third word)", kPowerNames, 3},
};

// The pointer leads into `tags` and is good only while that vector is unchanged.
const CabrilloCategory* FirstTag(const std::vector<CabrilloCategory>& tags, std::string_view name) {
    for (const CabrilloCategory& tag : tags)
        if (EqualsIgnoringAsciiCase(TrimBlanks(tag.tag), name)) return &tag;
    return nullptr;
}

// The line's words split at blanks; those it lacks are missing, and all three are empty when the
// line holds nothing at all.
std::vector<std::optional<std::string_view>> LineWords(std::string_view line) {
    line = TrimBlanks(line);
    // Present but empty, so ValueIndex notes kEmpty for all three and not kMissing.
    if (line.empty()) return {line, line, line};
    std::vector<std::optional<std::string_view>> words(3);
    // "MULTI-OP 40M" gives MULTI-OP, then 40M; the line is then empty, the loop ends, and the
    // third word stays missing.
    for (std::size_t word = 0; word < words.size() && !line.empty(); ++word) {
        std::size_t end = 0;
        while (end < line.size() && !IsAsciiBlank(line[end])) ++end;
        words[word] = line.substr(0, end);
        line = TrimBlanks(line.substr(end));
    }
    return words;
}

// The value's index in the field's list, or 0 (the default) with the default noted.
int ValueIndex(CategoryField field, std::optional<std::string_view> value, bool fromLine, int line,
               std::vector<CategoryDefault>& defaults) {
    const Field& info = kFields[static_cast<int>(field)];
    CategoryDefault taken{field, DefaultCause::kMissing, "", fromLine, line};
    if (value) {
        const std::string_view trimmed = TrimBlanks(*value);
        for (std::size_t i = 0; i < info.count; ++i)
            if (!trimmed.empty() && EqualsIgnoringAsciiCase(trimmed, info.names[i])) return static_cast<int>(i);
        taken.cause = trimmed.empty() ? DefaultCause::kEmpty : DefaultCause::kUnknown;
        taken.logged = std::string(trimmed);
    }
    defaults.push_back(std::move(taken));
    return 0;
}

std::string ListOf(const Field& field) {
    std::string list;
    for (std::size_t i = 0; i < field.count; ++i) list += (i ? ", " : "") + std::string(field.names[i]);
    return list;
}

}  // namespace

bool IsVersionTwoLog(std::string_view startOfLog) {
    const std::string_view value = TrimBlanks(startOfLog);
    // The empty check comes first because front() on an empty view is undefined.
    return !value.empty() && value.front() == '2';
}

CategoryReading ReadCategory(const std::vector<CabrilloCategory>& tags, bool versionTwo) {
    std::optional<std::string_view> values[3];
    int lines[3] = {0, 0, 0};
    if (versionTwo) {
        if (const CabrilloCategory* line = FirstTag(tags, "CATEGORY")) {
            const auto words = LineWords(line->value);
            for (int i = 0; i < 3; ++i) {
                values[i] = words[i];
                lines[i] = line->line;
            }
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            if (const CabrilloCategory* tag = FirstTag(tags, kFields[i].tag)) {
                values[i] = tag->value;
                lines[i] = tag->line;
            }
        }
    }
    CategoryReading reading;
    auto& defaults = reading.defaults;
    reading.category.op =
        static_cast<OperatorCategory>(ValueIndex(CategoryField::kOperator, values[0], versionTwo, lines[0], defaults));
    reading.category.band =
        static_cast<BandCategory>(ValueIndex(CategoryField::kBand, values[1], versionTwo, lines[1], defaults));
    reading.category.power =
        static_cast<PowerCategory>(ValueIndex(CategoryField::kPower, values[2], versionTwo, lines[2], defaults));
    return reading;
}

const char* CategoryName(OperatorCategory op) { return kOperatorNames[static_cast<int>(op)]; }
const char* CategoryName(BandCategory band) { return kBandNames[static_cast<int>(band)]; }
const char* CategoryName(PowerCategory power) { return kPowerNames[static_cast<int>(power)]; }

std::string CategoryText(const Category& category) {
    return std::string(CategoryName(category.op)) + " " + CategoryName(category.band) + " " +
           CategoryName(category.power);
}

std::string CategoryDefaultText(const CategoryDefault& taken) {
    const Field& field = kFields[static_cast<int>(taken.field)];
    // For a version 2 line holding "SINGLE-OP 20M" the text reads: CATEGORY's power (its third
    // word) is missing: taken as HIGH.
    std::string text = taken.fromCategoryLine ? field.lineWord : field.tag;
    switch (taken.cause) {
        case DefaultCause::kMissing: text += " is missing"; break;
        case DefaultCause::kEmpty: text += " is empty"; break;
        case DefaultCause::kUnknown:
            text += " is \"" + ShortField(taken.logged) + "\", none of " + ListOf(field);
            break;
    }
    return text + ": taken as " + field.names[0];
}

// A strict order, false for equal categories, so it can serve as a sort's comparison. SINGLE-OP
// 10M QRP comes before MULTI-OP ALL HIGH, because the operator decides first.
bool PublishedBefore(const Category& a, const Category& b) {
    return std::make_tuple(a.op, a.band, a.power) < std::make_tuple(b.op, b.band, b.power);
}

CategoryReading CategoryOfLog(const CabrilloLog& log) {
    return ReadCategory(log.categories, IsVersionTwoLog(log.startOfLog));
}

// The contest's constant description as the host reads it through GetContestInfo: the band
// table and column table up to their terminator rows, and the display name.
#include "contest/contest_tables.h"
#include "station/contest_persistence.h"
#include "tests/fakes/contest_fixture.h"
#include "tests/fakes/held_module.h"
#include "tests/fakes/memory_storage.h"
#include "tests/support/hresult.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using ContestTables = ContestFixture;

// A copy of one row with the name as a std::string, so that rows compare by text; comparing the
// table's char pointers would compare addresses.
struct Band {
    std::int32_t lowEdge, highEdge, attributes;
    std::string name;
    bool operator==(const Band& other) const {
        return lowEdge == other.lowEdge && highEdge == other.highEdge && attributes == other.attributes &&
               name == other.name;
    }
};
// gtest uses this to print rows when a comparison fails. It finds the operator by
// argument-dependent lookup, so the operator has to stay in the same namespace as Band.
std::ostream& operator<<(std::ostream& out, const Band& band) {
    return out << band.name << " " << band.lowEdge << ".." << band.highEdge << " attributes " << band.attributes;
}

struct Column {
    std::string title;
    std::int32_t width, offset;
    std::uint32_t attributes;
    bool operator==(const Column& other) const {
        return title == other.title && width == other.width && offset == other.offset && attributes == other.attributes;
    }
};
std::ostream& operator<<(std::ostream& out, const Column& column) {
    // std::hex stays in force on a stream, so std::dec is put back for whatever gtest prints next.
    return out << column.title << " width " << column.width << " offset " << column.offset << " attributes 0x"
               << std::hex << column.attributes << std::dec;
}

// Reads rows as the host does, up to the terminator, which is returned separately.
std::vector<Band> ReadBands(const BandEntry* row, BandEntry& terminator) {
    std::vector<Band> bands;
    // A null name alone ends the table; the numbers are not looked at. That test also guards the
    // std::string, which cannot be built from null. `row` itself must not be null.
    for (; row->name != nullptr; ++row) bands.push_back({row->lowEdge, row->highEdge, row->attributes, row->name});
    // The loop stops on the terminator, so `row` still points at it and the caller can check its
    // fields.
    terminator = *row;
    return bands;
}
std::vector<Column> ReadColumns(const ColumnEntry* row, ColumnEntry& terminator) {
    std::vector<Column> columns;
    // Ends on a null title, by the same rule as ReadBands.
    for (; row->title != nullptr; ++row) columns.push_back({row->title, row->width, row->offset, row->attributes});
    terminator = *row;
    return columns;
}

std::vector<Column> ColumnsOf(IContest* contest) {
    const ColumnEntry* columns = nullptr;
    EXPECT_HR(S_OK, contest->GetContestInfo(nullptr, &columns, nullptr));
    ColumnEntry terminator{};
    // A null table gives an empty list, so the caller's comparison fails with a message where a
    // read would crash. The terminator is of no interest here and is dropped.
    return columns != nullptr ? ReadColumns(columns, terminator) : std::vector<Column>{};
}

// The expected rows, shared by three tests. NAME starts at 14 and is 15 wide, so it ends at 29,
// where ID/SPC begins.
const std::vector<Column> kColumns = {
    {"CALL", 14, -1, 0x2025}, {"NAME", 15, 14, 0x3814}, {"ID/SPC", 7, 29, 0x3814}, {"M", 3, 11, 0x80}};

TEST_F(ContestTables, EachOutputIsWrittenOnlyWhenGiven) {
    EXPECT_HR(S_OK, module->GetContestInfo(nullptr, nullptr, nullptr));
    // The bits of `given` choose the outputs: 1 for bands, 2 for columns, 4 for the name. So 5
    // asks for bands and name, and `columns` must stay null. Counting from 1 to 7 covers each
    // combination except none, which the call above makes.
    for (int given = 1; given < 8; ++given) {
        SCOPED_TRACE("outputs given: " + std::to_string(given));
        const BandEntry* bands = nullptr;
        const ColumnEntry* columns = nullptr;
        const char* name = nullptr;
        EXPECT_HR(S_OK, module->GetContestInfo((given & 1) ? &bands : nullptr, (given & 2) ? &columns : nullptr,
                                               (given & 4) ? &name : nullptr));
        EXPECT_EQ(bands, (given & 1) ? bandTable : nullptr);
        EXPECT_EQ(columns, (given & 2) ? columnTable : nullptr);
        EXPECT_EQ(name, (given & 4) ? contestDisplayName : nullptr);
    }
}

TEST_F(ContestTables, DisplayNameIsTheContestsName) {
    const char* name = nullptr;
    EXPECT_HR(S_OK, module->GetContestInfo(nullptr, nullptr, &name));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "Dravik Torvane");
    EXPECT_EQ(std::strlen(name), 14u);
}

TEST_F(ContestTables, BandTableHoldsTheSixBandsInBandIndexOrder) {
    const BandEntry* rows = nullptr;
    ASSERT_HR(S_OK, module->GetContestInfo(&rows, nullptr, nullptr));
    BandEntry terminator{};
    const std::vector<Band> bands = ReadBands(rows, terminator);
    EXPECT_EQ(bands, (std::vector<Band>{{180000, 200000, 8, "160M"},
                                        {350000, 400000, 8, "80M"},
                                        {700000, 730000, 8, "40M"},
                                        {1400000, 1435000, 8, "20M"},
                                        {2100000, 2145000, 8, "15M"},
                                        {2800000, 2970000, 8, "10M"}}));
    // The band table ends in -1 for its numbers, while the column table ends in zeroes; what they
    // share is the null pointer.
    EXPECT_EQ(terminator.lowEdge, -1);
    EXPECT_EQ(terminator.highEdge, -1);
    EXPECT_EQ(terminator.attributes, -1);
    EXPECT_EQ(terminator.name, nullptr);
    // Fatal, because the next line reads index 3, which a shorter table would not have.
    ASSERT_GE(bands.size(), 4u);
    EXPECT_EQ(bands[3].name, "20M") << "band index 3";
    // The rows before the terminator must match the layout's own count, so a band added to one has
    // to be added to the other.
    EXPECT_EQ(static_cast<std::int32_t>(bands.size()), module->layout.bandCount);
}

TEST_F(ContestTables, ColumnTableHoldsTheFourExchangeColumns) {
    const ColumnEntry* rows = nullptr;
    ASSERT_HR(S_OK, module->GetContestInfo(nullptr, &rows, nullptr));
    ColumnEntry terminator{};
    EXPECT_EQ(ReadColumns(rows, terminator), kColumns);
    EXPECT_EQ(terminator.title, nullptr);
    EXPECT_EQ(terminator.width, 0);
    EXPECT_EQ(terminator.offset, 0);
    EXPECT_EQ(terminator.attributes, 0u);
}

#ifdef _WIN32
// What crosses to the host: 16-byte rows of 32-bit little-endian fields, the pointer last.
TEST_F(ContestTables, RowsHaveTheHostsByteLayout) {
    const BandEntry* bands = nullptr;
    const ColumnEntry* columns = nullptr;
    module->GetContestInfo(&bands, &columns, nullptr);
    // Row 3 starts at byte 48. Its three 4-byte numbers fill bytes 0 to 11, and a 4-byte pointer
    // at 12 completes the 16. Copying with memcpy avoids reading the bytes through a type they
    // were not stored as.
    const auto* band20 = reinterpret_cast<const unsigned char*>(bands) + 3 * 16;
    std::int32_t fields[3];
    const char* name = nullptr;
    std::memcpy(fields, band20, sizeof fields);
    std::memcpy(&name, band20 + 12, sizeof name);
    EXPECT_EQ(fields[0], 1400000);
    EXPECT_EQ(fields[1], 1435000);
    EXPECT_EQ(fields[2], 8);
    EXPECT_STREQ(name, "20M");
    // A column row has its pointer first, so in row 2, at byte 32, the numbers begin at offset 4
    // and not at 0.
    const auto* idSpc = reinterpret_cast<const unsigned char*>(columns) + 2 * 16;
    const char* title = nullptr;
    std::memcpy(&title, idSpc, sizeof title);
    std::memcpy(fields, idSpc + 4, sizeof fields);
    EXPECT_STREQ(title, "ID/SPC");
    EXPECT_EQ(fields[0], 7);
    EXPECT_EQ(fields[1], 29);
    EXPECT_EQ(fields[2], 0x3814);
}
#endif

TEST_F(ContestTables, EveryObjectHandsOutTheSameTablesAndTheyOutliveIt) {
    const BandEntry* bands[2] = {};
    const ColumnEntry* columns[2] = {};
    const char* names[2] = {};
    module->GetContestInfo(&bands[0], &columns[0], &names[0]);
    {
        // The inner block ends this object's life before the pointers it gave are compared and
        // read. That works because the tables belong to no single object.
        HeldModule other = NewHeldModule();
        ASSERT_NE(other, nullptr);
        other->GetContestInfo(&bands[1], &columns[1], &names[1]);
    }
    EXPECT_EQ(bands[0], bands[1]);
    EXPECT_EQ(columns[0], columns[1]);
    EXPECT_EQ(names[0], names[1]);
    ColumnEntry terminator{};
    EXPECT_EQ(ReadColumns(columns[1], terminator), kColumns) << "read after the object that gave them is gone";
    EXPECT_STREQ(names[1], "Dravik Torvane");
}

TEST_F(ContestTables, ColumnsStayAsBuiltWhateverLayoutALogStores) {
    MemoryStorage storage;
    // Eighteen values are listed for 39 bytes; the language fills the other 21 with zero.
    const unsigned char stored[39] = {5, 0, 10, 0, 0, 0, 2, 0, 10, 0, 12, 0, 12, 0, 8, 0, 24, 0};
    storage.streams["Torvane"] = Bytes(std::begin(stored), std::end(stored));
    ASSERT_HR(S_OK, static_cast<IPersistStorage*>(module->persistence)->Load(&storage));
    // Fatal, since the final comparison means something just when Load really changed the layout.
    // The loaded offsets 12, 24 and 10 differ from the table's 14, 29 and 11 for NAME, ID/SPC and
    // M, so columns that followed the layout would show it.
    ASSERT_EQ(module->layout.nameOffset, 12) << "the stored layout was taken";
    ASSERT_EQ(module->layout.idSpcOffset, 24);
    ASSERT_EQ(module->layout.multNumOffset, 10);
    EXPECT_EQ(ColumnsOf(module), kColumns);
}

}  // namespace

/*
 * Runs CheckEntry, the module's check of one field of a QSO, against a table of rows and two
 * separate cases. A row sets up the multiplier table, the host log's answers per band and the QSO;
 * after one call the verdict, the whole exchange, the whole message buffer and the host calls are
 * compared with the row. The fake host log works in two steps: FindCallOnBand gives an index, and
 * GetQso turns that into an earlier QSO whose name and number may be filled in. The multiplier
 * table is prepared before its counts are noted, because the check must leave them as they are.
 */
#include "tests/fakes/contest_fixture.h"
#include "tests/fakes/recording_host_log.h"
#include "tests/support/hresult.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using Calls = std::vector<std::string>;
using BandAnswer = RecordingHostLog::BandAnswer;

// Offsets into the exchange. With the default layout the name has 15 bytes, 14 to 28, and the
// number has 7, 29 to 35.
constexpr int kKey = 0, kName = 14, kNumber = 29;
// Given as the field offset when the field is the call sign, which is not part of the exchange.
// Real offsets start at 0, so -1 cannot be mistaken for one.
constexpr std::int32_t kCallSignField = -1;
constexpr int kMessageBytes = 100;
// Occurs in no expected message, so a byte still holding it was not written.
constexpr char kUntouched = '#';
constexpr std::size_t kExchangeSize = TestQso::kExchangeSize;

// Earlier QSOs in the host's log, by index. Index 0 is the log's first QSO, and also where a
// FindCallOnBand that failed still points: a check that reads the index of a failed search fills
// in from it.
constexpr std::uint32_t kTrapIndex = 0, kAnnIndex = 3, kNoRecordIndex = 5, kSamIndex = 7, kBobIndex = 9,
                        kLongIndex = 11;

// The second member says that the index is written to the caller, the third is the value written.
BandAnswer Found(std::int32_t index) { return {S_OK, true, index}; }
// The 0 here is not handed out. In its row, band 0 fails but writes index 7, then band 1 gives
// this answer; a check that kept the old index would call GetQso(7), and the row expects no
// GetQso.
const BandAnswer kFoundWithoutIndex{S_OK, false, 0};

// What the exchange should look like afterwards: the image it started from, with these bytes.
struct Write {
    // Counted from the start of the exchange.
    int offset;
    // Written with the s suffix, so that the NUL counts: "SAM\0"s is 4 bytes, while a plain
    // literal would stop at the NUL and leave the terminator unchecked.
    std::string bytes;
};

// State of the multiplier table before the check. kAbcRemoved adds ABC and takes it out again, so
// its count is 0 by another way than in kEmpty; the verdict must be "new" in both.
enum class Table { kEmpty, kAbcTwice, kAbcRemoved, kAbcOnce };

// Rows fill this by position, so a new member belongs at the end with a default, or the values of
// existing rows shift. The last four members have defaults and are left out by rows that do not
// need them.
struct EntryCase {
    const char* what;
    const char* call;
    const char* key;  // the key field's text before the check
    // The field the check is asked about: kCallSignField or an offset in the exchange.
    std::int32_t fieldOffset;
    // Bit 1 asks for the message and, on the call-sign field, for the call to be copied into the
    // key. Bit 2 turns the band search off, and with both bits set the call is not copied either.
    std::uint32_t flags;
    // A band that is not in the map answers "not found": with an empty map all six bands are
    // asked.
    std::map<std::int32_t, BandAnswer> bands;
    // The complete list in order, so a call too many fails the row as well as a missing one.
    Calls hostCalls;
    // 1 for a multiplier not worked yet, 0 for a worked one or an empty call, -1 when the check
    // has no answer to give.
    std::int32_t verdict;
    std::vector<Write> writes;
    const char* message = nullptr;  // nullptr: the buffer is left as it was
    Table table = Table::kEmpty;
    // Bands are asked from 0 up to one below this count: 0 to 5 for the default of 6.
    std::int16_t bandCount = 6;
    bool hostAttached = true;
};

// kCases copies these constants while it is initialised, so they must stay above it: objects of
// one source file are initialised from top to bottom. The 7 in GetQso(7) is kSamIndex.
const Calls kBands0To2 = {"FindCallOnBand(0)", "FindCallOnBand(1)", "FindCallOnBand(2)", "GetQso(7)"};
const Calls kAllBandsMissed = {"FindCallOnBand(0)", "FindCallOnBand(1)", "FindCallOnBand(2)",
                               "FindCallOnBand(3)", "FindCallOnBand(4)", "FindCallOnBand(5)"};
const std::map<std::int32_t, BandAnswer> kSamOnBand2 = {{2, Found(kSamIndex)}};
// The name write changes 4 of the field's 15 bytes; the rest must keep the '.' they were filled
// with, since the fill-in does not pad.
const std::vector<Write> kSamFilledIn = {{kName, "SAM\0"s}, {kNumber, "567\0"s}};
const char kNew[] = "New Multiplier";

// The rows stay as written: a case each, its fields in the order of EntryCase.
// clang-format off
const EntryCase kCases[] = {
    {"earlier QSO on band 2, flags 0: fill-in only", "ABC", "", kCallSignField, 0, kSamOnBand2, kBands0To2, -1,
     kSamFilledIn},
    {"flags 1, call not in the table: fill-in, key, new", "ABC", "", kCallSignField, 1, kSamOnBand2, kBands0To2, 1,
     {{kName, "SAM\0"s}, {kNumber, "567\0"s}, {kKey, "ABC\0"s}}, kNew},
    {"flags 1, call worked twice: not new, no message", "ABC", "", kCallSignField, 1, kSamOnBand2, kBands0To2, 0,
     {{kName, "SAM\0"s}, {kNumber, "567\0"s}, {kKey, "ABC\0"s}}, nullptr, Table::kAbcTwice},
    {"flags 1, call's count fell back to 0: new again", "ABC", "", kCallSignField, 1, kSamOnBand2, kBands0To2, 1,
     {{kName, "SAM\0"s}, {kNumber, "567\0"s}, {kKey, "ABC\0"s}}, kNew, Table::kAbcRemoved},
    {"earlier QSOs on bands 1 and 4: the search stops at band 1", "ABC", "", kCallSignField, 0,
     {{1, Found(kAnnIndex)}, {4, Found(kBobIndex)}}, {"FindCallOnBand(0)", "FindCallOnBand(1)", "GetQso(3)"}, -1,
     {{kName, "ANN\0"s}, {kNumber, "111\0"s}}},
    {"the log's first QSO, index 0, on band 1: filled in from it", "ABC", "", kCallSignField, 0, {{1, Found(0)}},
     {"FindCallOnBand(0)", "FindCallOnBand(1)", "GetQso(0)"}, -1, {{kName, "TRAP\0"s}, {kNumber, "000\0"s}}},
    {"S_OK with index -1: search over, no GetQso", "ABC", "", kCallSignField, 0,
     {{0, Found(-1)}, {2, Found(kSamIndex)}}, {"FindCallOnBand(0)"}, -1, {}},
    {"S_OK, GetQso yields none: search over, no fill-in", "ABC", "", kCallSignField, 0,
     {{1, Found(kNoRecordIndex)}, {2, Found(kSamIndex)}}, {"FindCallOnBand(0)", "FindCallOnBand(1)", "GetQso(5)"},
     -1, {}},
    {"S_OK that wrote no index, after a failed band that did", "ABC", "", kCallSignField, 0,
     {{0, {S_FALSE, true, kSamIndex}}, {1, kFoundWithoutIndex}}, {"FindCallOnBand(0)", "FindCallOnBand(1)"}, -1, {}},
    {"GetQso takes the low 16 bits of the index", "ABC", "", kCallSignField, 0, {{0, Found(0x10000 + kSamIndex)}},
     {"FindCallOnBand(0)", "GetQso(7)"}, -1, kSamFilledIn},
    {"a success code other than S_OK does not end the search", "ABC", "", kCallSignField, 0,
     {{0, {S_FALSE, true, kBobIndex}}, {1, {static_cast<HRESULT>(2), true, kBobIndex}}, {2, Found(kSamIndex)}},
     kBands0To2, -1, kSamFilledIn},
    {"no band holds the call", "ABC", "", kCallSignField, 0, {}, kAllBandsMissed, -1, {}},
    {"flags 2: no search at all", "ABC", "", kCallSignField, 2, kSamOnBand2, {}, -1, {}},
    {"flags 3: no search, call not copied", "ABC", "", kCallSignField, 3, kSamOnBand2, {}, -1, {}},
    {"key field holds text: no fill-in", "ABC", "XYZ", kCallSignField, 0, kSamOnBand2, kBands0To2, -1, {}},
    {"key field holds text, flags 1: no fill-in, call copied", "ABC", "XYZ", kCallSignField, 1, kSamOnBand2,
     kBands0To2, 1, {{kKey, "ABC\0"s}}, kNew},
    {"field is the key: its own text is looked up, not the call", "ABC", "XYZ", kKey, 1, kSamOnBand2, kBands0To2, 1,
     {}, kNew, Table::kAbcOnce},
    {"field is the key, worked key: not new", "ABC", "ABC", kKey, 1, kSamOnBand2, kBands0To2, 0, {}, nullptr,
     Table::kAbcOnce},
    {"field is the key, flags 0: verdict without message", "ABC", "XYZ", kKey, 0, kSamOnBand2, kBands0To2, 1, {}},
    {"field 14 (name): nothing but the verdict", "ABC", "", kName, 1, kSamOnBand2, kBands0To2, -1, {}},
    {"field 11 (multiplier number)", "ABC", "", 11, 0, kSamOnBand2, kBands0To2, -1, {}},
    {"empty call, call-sign field, flags 0", "", "XYZ", kCallSignField, 0, kSamOnBand2, kBands0To2, 0,
     {{kKey, "\0"s}}},
    {"empty call, call-sign field, flags 1", "", "XYZ", kCallSignField, 1, kSamOnBand2, kBands0To2, 0,
     {{kKey, "\0"s}}},
    {"empty call, field 14, flags 3", "", "XYZ", kName, 3, kSamOnBand2, {}, 0, {{kKey, "\0"s}}},
    {"empty call, field is the key, flags 1", "", "XYZ", kKey, 1, kSamOnBand2, kBands0To2, 0, {{kKey, "\0"s}}},
    {"empty call, field is the key, flags 2", "", "ABC", kKey, 2, kSamOnBand2, {}, 0, {{kKey, "\0"s}}, nullptr,
     Table::kAbcRemoved},
    {"band count 0: no host call", "ABC", "", kCallSignField, 1, kSamOnBand2, {}, 1, {{kKey, "ABC\0"s}}, kNew,
     Table::kEmpty, 0},
    {"no host log: no fill-in", "ABC", "", kCallSignField, 1, kSamOnBand2, {}, 1, {{kKey, "ABC\0"s}}, kNew,
     Table::kEmpty, 6, false},
    {"earlier fields fill their widths without a NUL: cut to width - 1", "ABC", "", kCallSignField, 0,
     {{3, Found(kLongIndex)}},
     {"FindCallOnBand(0)", "FindCallOnBand(1)", "FindCallOnBand(2)", "FindCallOnBand(3)", "GetQso(11)"}, -1,
     {{kName, "NNNNNNNNNNNNNN\0"s}, {kNumber, "DDDDDD\0"s}}},
};
// clang-format on

class EntryCheck : public ContestFixture {
protected:
    // A QSO of the host's log with the given name and number fields.
    static void Fill(TestQso& qso, const char* name, const char* number) {
        qso.Put(kName, name);
        qso.Put(kNumber, number);
    }

    // All five earlier QSOs have the call ABC and differ in name and number, so the text filled in
    // tells which of them was read.
    void SetUp() override {
        ContestFixture::SetUp();
        Fill(trap, "TRAP", "000");
        Fill(ann, "ANN", "111");
        Fill(sam, "SAM", "567");
        Fill(bob, "BOB", "444");
        // Name and number run to the end of their widths and on: no NUL anywhere in bytes 14 to 35.
        std::memset(longFields.exchange() + kName, 'N', kNumber - kName);
        // Seven bytes, up to the end of the exchange. The copy has to stop by the field's width,
        // giving six D and a NUL.
        std::memset(longFields.exchange() + kNumber, 'D', kExchangeSize - kNumber);
        // kNoRecordIndex is left out on purpose: GetQso(5) then yields no QSO although the search
        // reported one.
        log.records = {{kTrapIndex, trap.record()},
                       {kAnnIndex, ann.record()},
                       {kSamIndex, sam.record()},
                       {kBobIndex, bob.record()},
                       {kLongIndex, longFields.record()}};
    }

    // Brings the table to the wanted state through AddQso and RemoveQso, the same way a log would,
    // instead of writing its counts directly.
    void PrepareTable(Table table) {
        TestQso worked("ABC", 2);
        switch (table) {
            case Table::kEmpty: break;
            case Table::kAbcOnce: module->AddQso(worked.record()); break;
            case Table::kAbcTwice:
                module->AddQso(worked.record());
                module->AddQso(worked.record());
                break;
            case Table::kAbcRemoved:
                module->AddQso(worked.record());
                module->RemoveQso(worked.record());
                break;
        }
        // Drops what the set-up sent to the score display, so that the check for an empty list at
        // the end of Row is about CheckEntry alone.
        display.TakeCalls();
    }

    RecordingHostLog log;
    TestQso trap{"ABC", 0}, ann{"ABC", 1}, sam{"ABC", 2}, bob{"ABC", 4}, longFields{"ABC", 3};
};

// GoogleTest prints a parameter through this function, so a failed row is named by its text and
// not by a dump of its bytes.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.what; }

// Adds the row parameter to the fixture in a class of its own, so the TEST_F cases below can use
// EntryCheck without one.
class EntryCheckTable : public EntryCheck, public ::testing::WithParamInterface<EntryCase> {};

// Takes one row through set-up, a single CheckEntry and the comparisons. Memory is compared whole,
// so a stray write fails the row even when the wanted text is right.
TEST_P(EntryCheckTable, Row) {
    const EntryCase& c = GetParam();
    SCOPED_TRACE(c.what);
    PrepareTable(c.table);
    // Set after PrepareTable, so the QSOs added there are still counted under the fixture's own
    // band count.
    module->layout.bandCount = c.bandCount;
    module->hostLog = c.hostAttached ? &log : nullptr;
    log.bands = c.bands;

    // The QSO is on band 1, yet the rows expect the search to begin at band 0 and to go past band
    // 1: its own band does not limit the search.
    TestQso qso(c.call, 1);
    // A visible filler instead of zeros, so that a NUL written by the check shows. The key goes in
    // afterwards, as this would overwrite it.
    std::memset(qso.exchange(), '.', kExchangeSize);
    qso.Put(kKey, c.key);
    // The image is taken before the call. Each write then replaces as many bytes as it brings, so
    // the length stays the same. For key "XYZ" and an empty call, the one-byte write gives NUL, Y,
    // Z: only the first byte is cleared.
    std::string expected = qso.Bytes(0, kExchangeSize);
    for (const Write& w : c.writes) expected.replace(w.offset, w.bytes.size(), w.bytes);

    // 100 bytes are the host's; the rest shows a write past them.
    char message[kMessageBytes + 16];
    std::memset(message, kUntouched, sizeof message);
    // For "New Multiplier" the first 15 bytes, its NUL included, are replaced and the other 101 of
    // the 116 stay '#'.
    std::string expectedMessage(sizeof message, kUntouched);
    if (c.message != nullptr)
        expectedMessage.replace(0, std::strlen(c.message) + 1, c.message, std::strlen(c.message) + 1);

    const std::int32_t keysBefore = module->multTable.keyCount, multsBefore = module->multTotal;
    // No row expects 77, so a verdict that is not written fails.
    std::int32_t verdict = 77;
    EXPECT_HR(S_OK, module->CheckEntry(qso.record(), c.fieldOffset, &verdict, c.flags, message));

    EXPECT_EQ(verdict, c.verdict);
    EXPECT_EQ(qso.Bytes(0, kExchangeSize), expected);
    // The explicit length keeps the comparison going past the first NUL.
    EXPECT_EQ(std::string(message, sizeof message), expectedMessage);
    EXPECT_EQ(log.TakeCalls(), c.hostCalls);
    for (QsoRecord* searched : log.searchedQsos) EXPECT_EQ(searched, qso.record()) << "searched for another QSO";
    EXPECT_EQ(log.references, 1u) << "the host log is held without a reference";
    EXPECT_EQ(module->multTable.keyCount, keysBefore) << "the look-up must not insert";
    EXPECT_EQ(module->multTotal, multsBefore);
    EXPECT_TRUE(display.TakeCalls().empty()) << "the check sends nothing to the score display";
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryCheckTable, ::testing::ValuesIn(kCases));

// The fill-in follows the layout's widths, not the default ones.
TEST_F(EntryCheck, FillInStopsAtANarrowerStoredWidth) {
    // Offsets stay as they were and only the widths shrink: 5 leaves room for four N and a NUL, 3
    // for two D and a NUL.
    module->hostLog = &log;
    log.bands = {{0, Found(kLongIndex)}};
    module->layout.nameWidth = 5;
    module->layout.idSpcWidth = 3;
    TestQso qso("ABC", 0);
    std::memset(qso.exchange(), '.', kExchangeSize);
    // The key must be empty, because text in it would stop the fill-in.
    qso.Put(kKey, "");
    std::string expected = qso.Bytes(0, kExchangeSize);
    expected.replace(kName, 5, "NNNN\0"s);
    expected.replace(kNumber, 3, "DD\0"s);
    std::int32_t verdict = 77;
    char message[kMessageBytes];
    module->CheckEntry(qso.record(), kCallSignField, &verdict, 0, message);
    EXPECT_EQ(qso.Bytes(0, kExchangeSize), expected);
    EXPECT_EQ(verdict, -1);
}

// A later AddQso of the checked QSO finds the key already written and counts it once.
TEST_F(EntryCheck, CheckedQsoThenLoggedCountsAsOneMultiplier) {
    // The first check copies ABC into the key without inserting it in the table, so AddQso still
    // meets a new multiplier and numbers it 1. The second check then finds it worked.
    TestQso qso("ABC", 2);
    std::int32_t verdict = 77;
    char message[kMessageBytes] = {};
    module->CheckEntry(qso.record(), kCallSignField, &verdict, 1, message);
    // Stops here on failure, since what follows relies on the call having been new.
    ASSERT_EQ(verdict, 1);
    EXPECT_HR(S_OK, module->AddQso(qso.record()));
    EXPECT_EQ(qso.Text(kKey), "ABC");
    EXPECT_EQ(qso.Text(11), "1");
    EXPECT_EQ(Multipliers(), 1);
    module->CheckEntry(qso.record(), kCallSignField, &verdict, 1, message);
    EXPECT_EQ(verdict, 0) << "now worked";
}

}  // namespace

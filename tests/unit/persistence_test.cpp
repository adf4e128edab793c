// The module's stream "Torvane" as a storage sees it: the bytes Save writes and the calls it
// makes in order, what Load takes from whole, short, long and damaged streams, and which
// failures reach the caller.
#include "host/guids.h"
#include "station/contest_persistence.h"
#include "tests/fakes/contest_fixture.h"
#include "tests/fakes/held_module.h"
#include "tests/fakes/memory_storage.h"
#include "tests/support/default_stream.h"
#include "tests/support/hresult.h"
#include "tests/support/vtable_call.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using Words = std::array<std::int16_t, kLayoutWordCount>;

// The default layout, read from the default stream's first 18 bytes.
Words WordsOfStream(const unsigned char* bytes) {
    Words words{};
    for (int i = 0; i < kLayoutWordCount; ++i) {
        // The low byte comes first. The cast to 16 bits restores the sign, so the bytes 00 80
        // become -32768.
        words[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return words;
}
// Derived from the expected bytes, so the words and the stream that the tests compare with cannot
// disagree.
const Words kDefaultWords = WordsOfStream(kDefaultStream);
// A valid layout other than the default: bands, then width and offset of key, number, name, id.
constexpr Words kStoredWords = {5, 10, 0, 2, 10, 12, 12, 8, 24};
// A second valid layout for the module to hold before a Load. It differs from kStoredWords in
// every word but the fifth, which is 10 in both, so a layout taken or kept by mistake shows.
constexpr Words kEarlierWords = {4, 9, 1, 3, 10, 13, 13, 6, 26};

// clang-format off
const Calls kSaveCalls = {"CreateStream(Torvane,0x1012)", "Write(2)", "Write(2)", "Write(2)", "Write(2)",
                          "Write(2)", "Write(2)", "Write(2)", "Write(2)", "Write(2)",
                          "Write(16)", "Write(5)", "Release", "SetClass", "Commit(0)"};
// Nine words of 2 bytes, then 16 and 5, make 39 bytes in exactly this order. No call asks for the
// stream's size or moves its position.
const Calls kLoadCalls = {"OpenStream(Torvane,0x10)", "Read(2)", "Read(2)", "Read(2)", "Read(2)", "Read(2)",
                          "Read(2)", "Read(2)", "Read(2)", "Read(2)", "Read(16)", "Read(5)", "Release"};
// clang-format on

Words WordsOf(const ExchangeLayout& layout) {
    Words words{};
    std::int16_t raw[kLayoutWordCount];
    layout.ToWords(raw);
    std::memcpy(words.data(), raw, sizeof raw);
    return words;
}

// Goes through FromWords, the counterpart of ToWords. The tests pass it only layouts that lie
// within the limits.
void SetWords(ExchangeLayout& layout, const Words& words) {
    std::int16_t raw[kLayoutWordCount];
    std::memcpy(raw, words.data(), sizeof raw);
    layout.FromWords(raw);
}

// The 39 bytes of a stream: the words low byte first, then both text fields padded with NULs.
Bytes Record(const Words& words, const char* name, const char* number) {
    // Builds the bytes by hand instead of calling Save, so Load is tested on its own. The words
    // are not checked, which lets a test store a layout outside the limits. Name and number must
    // fit 16 and 5 bytes, as memcpy does not check.
    Bytes bytes;
    for (const std::int16_t word : words) {
        bytes.push_back(static_cast<unsigned char>(word & 0xFF));
        // Going through the unsigned type gives the plain bit pattern for negative words too: -1
        // becomes FF FF.
        bytes.push_back(static_cast<unsigned char>((static_cast<std::uint16_t>(word) >> 8) & 0xFF));
    }
    Bytes name16(kOperatorNameSize, 0), number5(kMemberNumberSize, 0);
    std::memcpy(name16.data(), name, std::strlen(name));
    std::memcpy(number5.data(), number, std::strlen(number));
    bytes.insert(bytes.end(), name16.begin(), name16.end());
    bytes.insert(bytes.end(), number5.begin(), number5.end());
    return bytes;
}

// Keeps the bytes behind the first NUL, which a comparison as C strings would miss.
std::string Field(const char* field, std::size_t size) { return std::string(field, size); }

// Drives the module through its IPersistStorage against a storage in memory that records each
// call, can be told to fail a chosen one, and counts open streams and references. Tests with
// several rows use a storage of their own per row and leave the shared one alone.
class Persistence : public ContestFixture {
protected:
    void TearDown() override {
        // Checked while the module is still alive, so a stream or storage it went on holding after
        // a call is found here and not hidden by its destruction.
        EXPECT_EQ(storage.openStreams, 0) << "a stream was left open";
        EXPECT_EQ(storage.references, 1u) << "storage references unbalanced";
        ContestFixture::TearDown();
    }

    IPersistStorage* Persist() { return module->persistence; }
    // Both fields are cleared first, because strcpy writes only up to its NUL and a longer earlier
    // text would stay behind it. The name may have 15 characters, the number 4.
    void SetOperator(const char* name, const char* number) {
        std::memset(module->operatorName, 0, kOperatorNameSize);
        std::memset(module->memberNumber, 0, kMemberNumberSize);
        std::strcpy(module->operatorName, name);
        std::strcpy(module->memberNumber, number);
    }

    MemoryStorage storage;
};

// ---- Save ----

TEST_F(Persistence, SaveOfANewObjectWritesTheDefaultRecordAndMarksTheStorage) {
    const Bytes expected(std::begin(kDefaultStream), std::end(kDefaultStream));
    const struct {
        const char* what;
        BOOL sameAsLoad;
        std::size_t existingStream;  // bytes of a "Torvane" already there; 0: none
    } rows[] = {{"into an empty storage", TRUE, 0},
                {"with fSameAsLoad FALSE", FALSE, 0},
                {"over a stream of 60 bytes", TRUE, 60}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        MemoryStorage target;
        // The old stream is longer than the 39 bytes of a record and filled with another value, so
        // if Save wrote over it without emptying it, 21 bytes would remain at the end.
        if (row.existingStream != 0) target.streams["Torvane"] = Bytes(row.existingStream, 0xEE);
        EXPECT_HR(S_OK, Persist()->Save(&target, row.sameAsLoad));
        ASSERT_TRUE(target.HasStream("Torvane"));
        EXPECT_EQ(target.streams["Torvane"], expected);
        EXPECT_EQ(target.streams.size(), 1u);
        EXPECT_TRUE(target.classSet);
        EXPECT_TRUE(SameGuid(target.storedClass, CLSID_TorvaneContest));
        EXPECT_EQ(target.commits, 1);
        EXPECT_EQ(target.TakeCalls(), kSaveCalls);
        EXPECT_EQ(target.openStreams, 0);
        EXPECT_EQ(target.references, 1u);
    }
}

TEST_F(Persistence, SaveWritesEveryWordLowByteFirstAndTheFieldsWhole) {
    // Save does not check the layout: -1 bands is a value Load would refuse, yet it is written as
    // it stands.
    module->layout.bandCount = -1;
    module->layout.keyWidth = 300;
    module->layout.idSpcOffset = -32768;
    SetOperator("SAM", "567");
    module->operatorName[10] = 'z';  // after the NUL: written as the field holds it
    EXPECT_HR(S_OK, Persist()->Save(&storage, TRUE));
    const Bytes& bytes = storage.streams["Torvane"];
    ASSERT_EQ(bytes.size(), 39u);
    // The first two words: -1 is FF FF, and 300 is 0x012C, stored as 2C 01.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0xFF, 0xFF, 0x2C, 0x01}));
    // The offset of the id is the ninth word, at bytes 16 and 17; -32768 is 0x8000, stored as 00
    // 80.
    EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.begin() + 18), (Bytes{0x00, 0x80}));
    EXPECT_EQ(std::string(bytes.begin() + 18, bytes.begin() + 34), Field(module->operatorName, 16));
    EXPECT_EQ(std::string(bytes.begin() + 34, bytes.end()), std::string("567\0\0", 5));
}

TEST_F(Persistence, SaveThenLoadCarriesOperatorAndLayoutToAnotherObject) {
    SetOperator("SAM", "567");
    SetWords(module->layout, kStoredWords);
    ASSERT_HR(S_OK, Persist()->Save(&storage, TRUE));
    // Drops the calls recorded by Save, so that the list compared below holds only those of Load.
    storage.TakeCalls();

    HeldModule other = NewHeldModule();
    ASSERT_NE(other, nullptr);
    EXPECT_HR(S_OK, static_cast<IPersistStorage*>(other->persistence)->Load(&storage));
    EXPECT_EQ(storage.TakeCalls(), kLoadCalls);
    EXPECT_STREQ(other->operatorName, "SAM");
    EXPECT_STREQ(other->memberNumber, "567");
    EXPECT_EQ(WordsOf(other->layout), kStoredWords);
}

// Failures among CreateStream, the writes and Commit: Save returns the first; every call is made.
TEST_F(Persistence, SaveReportsItsFirstFailureAndStillMakesEveryCall) {
    const struct {
        const char* what;
        // The failing write is counted from 1: 1 to 9 are the words, 10 the name and 11 the
        // number. Empty braces make none fail.
        InjectedFailure write;
        HRESULT commit;
        HRESULT setClass;
        HRESULT expected;
    } rows[] = {
        {"a word write", {3, STG_E_MEDIUMFULL}, S_OK, S_OK, STG_E_MEDIUMFULL},
        {"the name write", {10, STG_E_WRITEFAULT}, S_OK, S_OK, STG_E_WRITEFAULT},
        {"the number write", {11, STG_E_WRITEFAULT}, S_OK, S_OK, STG_E_WRITEFAULT},
        {"Commit", {}, STG_E_MEDIUMFULL, S_OK, STG_E_MEDIUMFULL},
        {"the first word write, then Commit", {1, STG_E_WRITEFAULT}, STG_E_MEDIUMFULL, S_OK, STG_E_WRITEFAULT},
        {"SetClass, which stays unreported", {}, S_OK, STG_E_ACCESSDENIED, S_OK},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        MemoryStorage target;
        target.failWrite = row.write;
        target.failCommit = row.commit;
        target.failSetClass = row.setClass;
        EXPECT_HR(row.expected, Persist()->Save(&target, TRUE));
        // The list is the same as for a Save that succeeds: a failed write stops neither the later
        // writes nor SetClass and Commit.
        EXPECT_EQ(target.TakeCalls(), kSaveCalls);
        EXPECT_EQ(target.openStreams, 0);
    }
}

TEST_F(Persistence, SaveWithoutAStreamWritesNothingButStillSetsTheClassAndCommits) {
    // The second round makes Commit fail as well, to show that the error from creating the stream,
    // being the first, is the one returned.
    for (const HRESULT commit : {S_OK, STG_E_MEDIUMFULL}) {
        SCOPED_TRACE(testing::Message() << "Commit returns " << Hr{commit});
        MemoryStorage target;
        target.failCreateStream = STG_E_ACCESSDENIED;
        target.failCommit = commit;
        EXPECT_HR(STG_E_ACCESSDENIED, Persist()->Save(&target, TRUE));
        // Without a stream there is nothing to write to and nothing to release, so only these
        // three calls remain.
        EXPECT_EQ(target.TakeCalls(), (Calls{"CreateStream(Torvane,0x1012)", "SetClass", "Commit(0)"}));
        EXPECT_FALSE(target.HasStream("Torvane"));
    }
}

// ---- Load ----

TEST_F(Persistence, LoadWithoutTheStreamReturnsTheOpenErrorAndChangesNothing) {
    const struct {
        const char* what;
        // S_OK here injects no failure; the open then fails by itself because the storage is
        // empty.
        HRESULT openFailure;
        HRESULT expected;
    } rows[] = {{"no stream in the storage", S_OK, STG_E_FILENOTFOUND},
                {"the open refused", STG_E_ACCESSDENIED, STG_E_ACCESSDENIED}};
    SetOperator("OLD", "9");
    SetWords(module->layout, kEarlierWords);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        MemoryStorage source;
        source.failOpenStream = row.openFailure;
        // The stream exists in the refused case, so the error can come only from the refusal, and
        // its contents differ from what the module holds.
        if (row.openFailure != S_OK) source.streams["Torvane"] = Record(kStoredWords, "ALICE", "K7");
        EXPECT_HR(row.expected, Persist()->Load(&source));
        EXPECT_EQ(source.TakeCalls(), (Calls{"OpenStream(Torvane,0x10)"}));
        EXPECT_EQ(WordsOf(module->layout), kEarlierWords);
        EXPECT_EQ(Field(module->operatorName, 16), std::string("OLD\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
        EXPECT_EQ(Field(module->memberNumber, 5), std::string("9\0\0\0\0", 5));
    }
}

// A stream cut short, or running on: the words read whole are taken, the texts take the bytes
// that are there, and everything the stream does not deliver keeps its value.
TEST_F(Persistence, LoadOfAShortOrLongStreamTakesWhatIsThere) {
    // 15 letters and a NUL fill the name field, as 4 letters and a NUL fill the number, so each
    // byte that Load leaves alone can be recognised.
    const char kEarlierName[] = "ABCDEFGHIJKLMNO";
    const char kEarlierNumber[] = "WXYZ";
    const Bytes full = Record(kStoredWords, "ALICE", "K7");
    const struct {
        std::size_t length;
        int wordsTaken;
        std::size_t nameBytesTaken;
        std::size_t numberBytesTaken;
    } rows[] = {{10, 5, 0, 0}, {18, 9, 0, 0}, {30, 9, 12, 0}, {36, 9, 16, 2}, {39, 9, 16, 5}, {60, 9, 16, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE("stream of " + std::to_string(row.length) + " bytes");
        SetOperator(kEarlierName, kEarlierNumber);
        SetWords(module->layout, kDefaultWords);
        Bytes stream = full;
        // Cuts the record or lengthens it; the filler is used only for the 60-byte row and must
        // turn up nowhere in the module.
        stream.resize(row.length, 0xEE);
        MemoryStorage source;
        source.streams["Torvane"] = stream;

        EXPECT_HR(S_OK, Persist()->Load(&source)) << "a short stream is not a failure";
        // Word reads stop at the first short one; the fields are read in any case.
        Calls expectedCalls = {"OpenStream(Torvane,0x10)"};
        // With 10 bytes five words arrive and a sixth read finds the end, so 6 reads are expected.
        // When all nine words arrive there is no extra read, hence the minimum.
        expectedCalls.insert(expectedCalls.end(), std::min(row.wordsTaken + 1, kLayoutWordCount), "Read(2)");
        expectedCalls.insert(expectedCalls.end(), {"Read(16)", "Read(5)", "Release"});
        EXPECT_EQ(source.TakeCalls(), expectedCalls) << "nothing read past the record";

        Words expectedWords = kDefaultWords;
        // A partly read layout is a mixture: from 10 bytes come the first five stored words, and
        // the last four stay those of the default.
        for (int i = 0; i < row.wordsTaken; ++i) expectedWords[i] = kStoredWords[i];
        EXPECT_EQ(WordsOf(module->layout), expectedWords);
        std::string expectedName(kEarlierName, 16);
        // At 30 bytes the field becomes ALICE, seven NULs, and then MNO and the NUL from before.
        expectedName.replace(0, row.nameBytesTaken, reinterpret_cast<const char*>(full.data()) + 18,
                             row.nameBytesTaken);
        EXPECT_EQ(Field(module->operatorName, 16), expectedName);
        std::string expectedNumber(kEarlierNumber, 5);
        // At 36 bytes only K7 arrives, without a NUL, so the field reads K7YZ with the end of the
        // earlier number.
        expectedNumber.replace(0, row.numberBytesTaken, reinterpret_cast<const char*>(full.data()) + 34,
                               row.numberBytesTaken);
        EXPECT_EQ(Field(module->memberNumber, 5), expectedNumber);
    }
}

TEST_F(Persistence, LoadedTextsEndInsideTheirFieldsWhenTheStreamHoldsNoNul) {
    Bytes stream = Record(kStoredWords, "", "");
    // Both fields are filled to their last byte. Load has to put a NUL there, which costs the
    // sixteenth N and the fifth M; otherwise reading the text would run on past the field.
    std::memset(stream.data() + 18, 'N', kOperatorNameSize);
    std::memset(stream.data() + 34, 'M', kMemberNumberSize);
    storage.streams["Torvane"] = stream;
    EXPECT_HR(S_OK, Persist()->Load(&storage));
    EXPECT_EQ(Field(module->operatorName, 16), std::string(15, 'N') + '\0');
    EXPECT_EQ(Field(module->memberNumber, 5), std::string(4, 'M') + '\0');
    EXPECT_EQ(WordsOf(module->layout), kStoredWords);
}

// One stored word changed at a time. A layout outside the limits is refused whole and the one
// from before stays; the texts are taken either way, and Load's result does not change.
TEST_F(Persistence, LoadRefusesALayoutOutsideTheLimitsAsAWhole) {
    const struct {
        const char* what;
        int word;
        std::int16_t value;
        bool accepted;
    } rows[] = {
        {"bandCount -1", 0, -1, false},
        {"bandCount 7", 0, 7, false},
        {"bandCount 0x105, valid only in its low byte", 0, 0x105, false},
        {"bandCount 0", 0, 0, true},
        {"bandCount 6", 0, 6, true},
        {"keyWidth 0", 1, 0, false},
        {"multNumWidth 0", 3, 0, false},
        {"nameWidth 0", 5, 0, false},
        {"idSpcWidth 0", 7, 0, false},
        {"keyOffset -1", 2, -1, false},
        {"nameOffset -5", 6, -5, false},
        {"multNumOffset 300", 4, 300, false},
        {"idSpc field ending at byte 37", 8, 29, false},
        {"name field ending at byte 37", 5, 25, false},
        {"idSpc field ending at byte 36", 8, 28, true},
        {"key field at 26 to 35", 2, 26, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SetOperator("OLD", "9");
        SetWords(module->layout, kEarlierWords);
        Words stored = kStoredWords;
        // The other eight words stay valid, so a refusal can be due only to this one, and any of
        // them found in the module afterwards would mean a partly taken layout.
        stored[row.word] = row.value;
        MemoryStorage source;
        source.streams["Torvane"] = Record(stored, "ALICE", "K7");

        EXPECT_HR(S_OK, Persist()->Load(&source));
        EXPECT_EQ(WordsOf(module->layout), row.accepted ? stored : kEarlierWords);
        EXPECT_STREQ(module->operatorName, "ALICE");
        EXPECT_STREQ(module->memberNumber, "K7");
    }
}

TEST_F(Persistence, LoadReturnsAFailingReadAndStillReadsTheFields) {
    const struct {
        const char* what;
        // Reads are counted from 1, with the nine words first, then the name as 10 and the number
        // as 11.
        int read;
    } rows[] = {
        {"the first word", 1}, {"the fifth word", 5}, {"the last word", 9}, {"the name", 10}, {"the number", 11}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        MemoryStorage source;
        source.streams["Torvane"] = Record(kStoredWords, "ALICE", "K7");
        source.failRead = {row.read, STG_E_READFAULT};
        EXPECT_HR(STG_E_READFAULT, Persist()->Load(&source));
        const Calls calls = source.TakeCalls();
        // Makes sure that going back three from the end stays inside the list. Only the closing
        // calls are compared, so the number of word reads after a failure is left open.
        ASSERT_GE(calls.size(), 4u);
        EXPECT_EQ(Calls(calls.end() - 3, calls.end()), (Calls{"Read(16)", "Read(5)", "Release"}));
    }
}

// ---- The other positions ----

TEST_F(Persistence, PositionsOfIPersistStorage) {
    // Calls by position in the vtable, as a binary client does, so a method moved in the
    // interface's declaration is noticed even though calls by name would still work.
    void* const persist = Persist();
    CLSID clsid{};
    // Filled with a value other than the expected one, so GetClassID has to write the whole
    // identifier itself.
    std::memset(&clsid, 0xCC, sizeof clsid);
    EXPECT_HR(S_OK, CallSlot<HRESULT>(persist, 3, &clsid));
    EXPECT_TRUE(SameGuid(clsid, CLSID_TorvaneContest)) << "GetClassID";
    EXPECT_HR(S_OK, CallSlot<HRESULT>(persist, 4)) << "IsDirty";
    EXPECT_HR(S_OK, CallSlot<HRESULT>(persist, 5, static_cast<IStorage*>(&storage))) << "InitNew";
    EXPECT_TRUE(storage.TakeCalls().empty());
    // Position 7 is called before 6 because Load needs the stream that this Save leaves in the
    // storage.
    EXPECT_HR(S_OK, CallSlot<HRESULT>(persist, 7, static_cast<IStorage*>(&storage), BOOL{FALSE})) << "Save";
    EXPECT_EQ(storage.TakeCalls(), kSaveCalls);
    EXPECT_HR(S_OK, CallSlot<HRESULT>(persist, 6, static_cast<IStorage*>(&storage))) << "Load";
    EXPECT_EQ(storage.TakeCalls(), kLoadCalls);
    EXPECT_HR(S_OK, CallSlot<HRESULT>(persist, 8, static_cast<IStorage*>(&storage))) << "SaveCompleted";
    EXPECT_HR(S_OK, CallSlot<HRESULT>(persist, 9)) << "HandsOffStorage";
    EXPECT_TRUE(storage.TakeCalls().empty());
}

TEST_F(Persistence, IsDirtyAlwaysAndTheStorageNotificationsChangeNothing) {
    SetOperator("SAM", "567");
    SetWords(module->layout, kStoredWords);
    EXPECT_HR(S_OK, Persist()->IsDirty());
    // Holds another operator and layout than the module, so a notification that read the stream
    // would change the values checked below.
    storage.streams["Torvane"] = Record(kDefaultWords, "ALICE", "K7");
    // A null storage must be accepted as well, since these calls do not use what they are given.
    for (IStorage* given : {static_cast<IStorage*>(&storage), static_cast<IStorage*>(nullptr)}) {
        EXPECT_HR(S_OK, Persist()->InitNew(given));
        EXPECT_HR(S_OK, Persist()->SaveCompleted(given));
        EXPECT_HR(S_OK, Persist()->HandsOffStorage());
    }
    EXPECT_TRUE(storage.TakeCalls().empty());
    EXPECT_EQ(WordsOf(module->layout), kStoredWords);
    EXPECT_STREQ(module->operatorName, "SAM");
    EXPECT_STREQ(module->memberNumber, "567");
    ASSERT_HR(S_OK, Persist()->Save(&storage, TRUE));
    EXPECT_HR(S_OK, Persist()->IsDirty()) << "still dirty right after a Save";
}

TEST_F(Persistence, QueryInterfaceAndCountsThroughIPersistStorageGoToTheOwner) {
    IPersistStorage* const persist = Persist();
    ASSERT_EQ(module->referenceCount, 1);

    void* self = nullptr;
    EXPECT_HR(S_OK, persist->QueryInterface(IID_IPersistStorage, &self));
    EXPECT_EQ(self, static_cast<void*>(persist));
    EXPECT_EQ(module->referenceCount, 2);

    void* unknownHere = nullptr;
    void* unknownThere = nullptr;
    // COM identifies an object by its IUnknown pointer, so asking through either interface must
    // give the same address. Each successful query adds a reference, which brings the count from 2
    // to 4.
    EXPECT_HR(S_OK, persist->QueryInterface(IID_IUnknown, &unknownHere));
    EXPECT_HR(S_OK, module->QueryInterface(IID_IUnknown, &unknownThere));
    EXPECT_EQ(unknownHere, unknownThere);
    EXPECT_EQ(module->referenceCount, 4);

    // Starts as a pointer that is not null, so the check below proves that the failed query
    // cleared it.
    void* persistOnly = &persistOnly;
    // IPersist is refused although IPersistStorage derives from it, and a refused query leaves the
    // count alone.
    EXPECT_HR(E_NOINTERFACE, persist->QueryInterface(IID_IPersist, &persistOnly));
    EXPECT_EQ(persistOnly, nullptr);
    EXPECT_EQ(module->referenceCount, 4);

    EXPECT_EQ(persist->AddRef(), 5u) << "the owner's new count";
    EXPECT_EQ(persist->Release(), 4u);
    // This gives back the reference taken for self, after the Release before it undid the AddRef.
    // The two IUnknown pointers account for the rest, which leaves the one reference the test
    // began with.
    EXPECT_EQ(persist->Release(), 3u);
    static_cast<IUnknown*>(unknownHere)->Release();
    static_cast<IUnknown*>(unknownThere)->Release();
    EXPECT_EQ(module->referenceCount, 1);
}

}  // namespace

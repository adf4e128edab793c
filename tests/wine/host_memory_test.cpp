// The module reads host memory only inside its fields: every QSO's exchange (36 bytes) sits right
// before a page that may not be touched, layouts that Load accepts put a field at the very end of
// it, and text fills every byte. A read or write one byte past the exchange faults; the handler
// below names the operation and the layout, and ends the test program with a failure.
#include "host/contest_interfaces.h"
#include "host/guids.h"
#include "tests/support/counting_unknown.h"
#include "tests/support/host_bytes.h"
#include "tests/support/hresult.h"
#include "tests/support/unused_host_log_slots.h"
#include "tests/wine/support/docfile.h"
#include "tests/wine/support/torvane_dll.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kExchangeBytes = 36;

// A QSO whose record and exchange each end at a guard page.
struct GuardedQso {
    GuardedQso() : recordBytes(sizeof(QsoRecord)), exchangeBytes(kExchangeBytes) {}
    bool Ready() const { return recordBytes.data() != nullptr && exchangeBytes.data() != nullptr; }
    QsoRecord* record() const { return reinterpret_cast<QsoRecord*>(recordBytes.data()); }
    char* exchange() const { return exchangeBytes.data(); }

    // A counted QSO with a call of the full 13 characters, every exchange byte text, no NUL.
    void Fill() const {
        std::memset(record(), 0, sizeof(QsoRecord));
        record()->exchange = exchange();
        std::memcpy(record()->callSign, "VE3ABC/VE8XYZ", 14);
        record()->status = kCountedStatus;
        for (int i = 0; i < kExchangeBytes; ++i) exchange()[i] = static_cast<char>('A' + i % 26);
    }

    HostBytes recordBytes;
    HostBytes exchangeBytes;
};

// What is running when a fault comes, for the handler's message.
std::string currentStep;

LONG CALLBACK ReportAccessViolation(EXCEPTION_POINTERS* exception) {
    if (exception->ExceptionRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION) return EXCEPTION_CONTINUE_SEARCH;
    std::fprintf(stderr, "FAILED: access violation past host memory during %s\n", currentStep.c_str());
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 1);
    return EXCEPTION_CONTINUE_SEARCH;
}

// The host's log: one earlier QSO, found at index 0 on every band.
class OneQsoLog final : public CountingUnknown<UnusedHostLogSlots> {
public:
    explicit OneQsoLog(QsoRecord* earlier) : earlier_(earlier) {}
    HRESULT STDMETHODCALLTYPE GetQso(std::uint32_t index, QsoRecord** record) override {
        *record = index == 0 ? earlier_ : nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FindCallOnBand(QsoRecord*, std::int32_t, std::int32_t, std::int32_t* index) override {
        *index = 0;
        return S_OK;
    }

private:
    QsoRecord* earlier_;
};

// The stream Load reads: nine layout words, then the 16 name and 5 number bytes.
Bytes LayoutStream(const std::int16_t (&words)[9]) {
    Bytes bytes;
    for (const std::int16_t word : words) {
        bytes.push_back(static_cast<unsigned char>(word & 0xFF));
        bytes.push_back(static_cast<unsigned char>((word >> 8) & 0xFF));
    }
    const char name[16] = "PAT", number[5] = "77";
    bytes.insert(bytes.end(), name, name + sizeof name);
    bytes.insert(bytes.end(), number, number + sizeof number);
    return bytes;
}

struct LayoutRow {
    const char* name;
    std::int16_t words[9];  // bandCount, then width and offset of key, number, name, ID/SPC
};

// Each puts one field at the end of the exchange; the others stay where they fit.
const LayoutRow kLayouts[] = {
    {"name 4 bytes at 32", {6, 11, 0, 3, 11, 4, 32, 7, 14}},
    {"name 1 byte at 35", {6, 11, 0, 3, 11, 1, 35, 7, 14}},
    {"ID/SPC 2 bytes at 34", {6, 11, 0, 3, 11, 15, 14, 2, 34}},
    {"ID/SPC 1 byte at 35", {6, 11, 0, 3, 11, 15, 14, 1, 35}},
    {"key 3 bytes at 33", {6, 3, 33, 3, 0, 15, 3, 7, 18}},
    {"key 1 byte at 35", {6, 1, 35, 3, 0, 15, 3, 7, 18}},
    {"multiplier number 2 bytes at 34", {6, 11, 0, 2, 34, 15, 11, 7, 26}},
    {"multiplier number 1 byte at 35", {6, 11, 0, 1, 35, 15, 11, 7, 26}},
};

class HostMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dll.Loaded());
        ASSERT_TRUE(qso.Ready() && earlier.Ready()) << "guard pages could not be set up";
        handler = AddVectoredExceptionHandler(1, ReportAccessViolation);
        ASSERT_NE(handler, nullptr);
        IClassFactory* factory = dll.Factory();
        ASSERT_NE(factory, nullptr);
        void* out = nullptr;
        ASSERT_HR(S_OK, factory->CreateInstance(nullptr, IID_IContest, &out));
        factory->Release();
        contest = static_cast<IContest*>(out);
        ASSERT_HR(S_OK, contest->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persistence)));
        ASSERT_HR(S_OK, contest->QueryInterface(IID_IContestReport, reinterpret_cast<void**>(&report)));
        ASSERT_HR(S_OK, contest->AttachHost(&hostLog));
    }
    void TearDown() override {
        if (report != nullptr) report->Release();
        if (persistence != nullptr) persistence->Release();
        if (contest != nullptr) {
            EXPECT_EQ(contest->Release(), 0u);
        }
        if (handler != nullptr) RemoveVectoredExceptionHandler(handler);
    }

    void LoadLayout(const LayoutRow& row) {
        IStorage* storage = CreateMemoryDocfile();
        ASSERT_NE(storage, nullptr);
        ASSERT_TRUE(WriteStreamBytes(storage, L"Torvane", LayoutStream(row.words)));
        ASSERT_HR(S_OK, persistence->Load(storage));
        storage->Release();
    }

    // Runs `call` on freshly filled QSOs; a fault inside it ends the program.
    template <class Call>
    void Step(const LayoutRow& row, const char* operation, bool emptyKey, Call call) {
        qso.Fill();
        earlier.Fill();
        if (emptyKey) qso.exchange()[row.words[2]] = '\0';  // so that CheckEntry fills in
        currentStep = std::string(operation) + ", layout " + row.name + (emptyKey ? ", empty key field" : "");
        call();
        currentStep.clear();
    }

    TorvaneDll dll;
    GuardedQso qso, earlier;
    OneQsoLog hostLog{earlier.record()};
    void* handler = nullptr;
    IContest* contest = nullptr;
    IPersistStorage* persistence = nullptr;
    IContestReport* report = nullptr;
};

TEST_F(HostMemoryTest, NoOperationReadsOrWritesPastTheExchange) {
    for (const LayoutRow& row : kLayouts) {
        SCOPED_TRACE(row.name);
        LoadLayout(row);
        const std::int16_t keyWidth = row.words[1], keyOffset = row.words[2];

        // The layout is in force: AddQso puts the call, cut to the key field, at its offset.
        Step(row, "AddQso", false, [&] {
            contest->ResetScore();
            std::memset(qso.exchange(), 0, kExchangeBytes);
            contest->AddQso(qso.record());
        });
        const std::string expectedKey = std::string("VE3ABC/VE8XYZ").substr(0, std::min(keyWidth - 1, 10));
        EXPECT_EQ(std::string(qso.exchange() + keyOffset, expectedKey.size() + 1), expectedKey + std::string(1, '\0'));

        for (const bool emptyKey : {false, true}) {
            char message[100] = "";
            std::int32_t verdict = -7;
            Step(row, "CheckEntry of the call", emptyKey,
                 [&] { contest->CheckEntry(qso.record(), -1, &verdict, 0, message); });
            Step(row, "CheckEntry of the call, flags 1", emptyKey,
                 [&] { contest->CheckEntry(qso.record(), -1, &verdict, 1, message); });
            Step(row, "CheckEntry of the key field", emptyKey,
                 [&] { contest->CheckEntry(qso.record(), keyOffset, &verdict, 1, message); });
            Step(row, "AddQso then RemoveQso", emptyKey, [&] {
                contest->ResetScore();
                contest->AddQso(qso.record());
                qso.Fill();
                contest->RemoveQso(qso.record());
            });
            Step(row, "RemoveQso", emptyKey, [&] { contest->RemoveQso(qso.record()); });
            Step(row, "AddPageQso", emptyKey, [&] { contest->AddPageQso(qso.record()); });
            for (std::int32_t column = 0; column < 3; ++column) {
                char text[15] = "";
                Step(row, ("FormatReceivedColumn " + std::to_string(column)).c_str(), emptyKey,
                     [&] { report->FormatReceivedColumn(qso.record(), column, text); });
                EXPECT_EQ(std::strlen(text), column == 0 ? 14u : column == 1 ? 11u : 5u) << "column " << column;
            }
        }
    }
}

// What a received column shows of a field narrower than its format: the field's bytes, no more.
TEST_F(HostMemoryTest, ReceivedColumnsShowNoMoreThanTheirField) {
    LoadLayout(kLayouts[0]);  // name 4 bytes at 32
    char text[15] = "";
    Step(kLayouts[0], "FormatReceivedColumn 1", false, [&] { report->FormatReceivedColumn(qso.record(), 1, text); });
    EXPECT_STREQ(text, "GHIJ       ");  // bytes 32 to 35 of the filled exchange, padded to 10 and a space
}

}  // namespace

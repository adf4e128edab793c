// A ContestModule as the host drives it, with every fake it talks to, QSOs decoded from the
// fuzzer's bytes, and the invariants that must hold after any call. A broken invariant aborts,
// which the fuzzer reports as a crash and the corpus replay as a failed test.
#pragma once

#include "contest/contest_module.h"
#include "contest/contest_tables.h"
#include "display/mult_display_source.h"
#include "fuzz/fuzz_input.h"
#include "station/contest_persistence.h"
#include "tests/fakes/fake_display_server.h"
#include "tests/fakes/fake_karvcore.h"
#include "tests/fakes/held_module.h"
#include "tests/fakes/memory_storage.h"
#include "tests/fakes/recording_host_log.h"
#include "tests/fakes/recording_score_display.h"
#include "tests/fakes/test_qso.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

inline void Require(bool holds, const char* what, long actual = 0) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s (actual %ld)\n", what, actual);
    std::abort();
}

// Text outputs go to heap blocks of exactly the size the host promises, so that a write past
// them is caught by AddressSanitizer.
class ExactBuffer {
public:
    explicit ExactBuffer(std::size_t size, char fill = '\x7E') : bytes_(size == 0 ? 1 : size, fill), size_(size) {}
    char* data() { return bytes_.data(); }
    bool EndsWithNul() const { return std::memchr(bytes_.data(), '\0', size_) != nullptr; }

private:
    std::vector<char> bytes_;
    std::size_t size_;
};

class ContestHarness {
public:
    static constexpr std::size_t kCallBytes = kCallSignSize - 1;

    ContestHarness() {
        fake_karvcore::Reset();
        fake_karvcore::Get().scoreDisplay = &scoreDisplay;
        module = NewHeldModule();
        Require(module != nullptr, "module created");
        module->AttachHost(&hostLog);
    }

    // A QSO: up to 13 call-sign bytes, the band index, counted or not, then its 36 exchange bytes.
    static std::unique_ptr<TestQso> DecodeQso(FuzzInput& input) {
        const std::vector<std::uint8_t> call = input.Bytes(static_cast<std::size_t>(input.Below(kCallBytes + 1)));
        std::string text(call.begin(), call.end());
        auto qso = std::make_unique<TestQso>(text.c_str(), input.Byte(), input.Below(4) == 0 ? 'D' : kCountedStatus);
        const std::vector<std::uint8_t> exchange = input.Bytes(TestQso::kExchangeSize);
        if (!exchange.empty()) std::memcpy(qso->exchange(), exchange.data(), exchange.size());
        return qso;
    }

    // The stream of a layout that Load accepts, drawn towards the edges of the exchange: fields of
    // one byte and fields that end at its last byte. Then the name and number bytes.
    static std::vector<std::uint8_t> DecodeLayoutStream(FuzzInput& input) {
        std::int16_t words[kLayoutWordCount];
        words[0] = static_cast<std::int16_t>(input.Below(kBucketCount));
        for (int field = 0; field < 4; ++field) {
            const int shape = input.Below(4);
            const int width = shape == 0 ? 1 : 1 + input.Below(kExchangeExtent);
            const bool atEnd = shape == 1 || (shape == 0 && input.Below(2) == 0);
            const int offset = atEnd ? kExchangeExtent - width : input.Below(kExchangeExtent - width + 1);
            words[1 + 2 * field] = static_cast<std::int16_t>(width);
            words[2 + 2 * field] = static_cast<std::int16_t>(offset);
        }
        std::vector<std::uint8_t> stream;
        for (const std::int16_t word : words) {
            stream.push_back(static_cast<std::uint8_t>(word & 0xFF));
            stream.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFF));
        }
        const std::vector<std::uint8_t> texts = input.Bytes(kOperatorNameSize + kMemberNumberSize);
        stream.insert(stream.end(), texts.begin(), texts.end());
        return stream;
    }

    // Loads a stream made by DecodeLayoutStream and checks that its layout is in force.
    void LoadLayout(const std::vector<std::uint8_t>& stream) {
        storage.streams["Torvane"] = Bytes(stream.begin(), stream.end());
        module->persistence->Load(&storage);
        std::int16_t words[kLayoutWordCount];
        module->layout.ToWords(words);
        Require(std::memcmp(words, stream.data(), sizeof words) == 0, "a layout within the limits is loaded");
    }

    // The host's log answers on one band, naming one of the QSOs (or a negative index).
    void DecodeHostLog(FuzzInput& input, const std::vector<std::unique_ptr<TestQso>>& qsos) {
        for (std::uint32_t i = 0; i < qsos.size(); ++i) hostLog.records[i] = qsos[i]->record();
        RecordingHostLog::BandAnswer answer;
        answer.result = input.Below(2) == 0 ? S_OK : S_FALSE;
        answer.writesIndex = input.Below(4) != 0;
        answer.index = static_cast<std::int32_t>(input.Byte()) - 8;
        hostLog.bands[input.Below(8)] = answer;
    }

    // Runs `call` on `qso`, then checks that it wrote nothing outside the fields of the layout in
    // force and nothing outside the exchange buffer.
    template <class Call>
    void OnQso(TestQso& qso, Call call) {
        const std::vector<bool> inField = FieldBytes(module->layout);
        const std::string before = qso.Bytes(0, TestQso::kExchangeSize);
        call();
        const std::string after = qso.Bytes(0, TestQso::kExchangeSize);
        for (int i = 0; i < TestQso::kExchangeSize; ++i)
            Require(inField[static_cast<std::size_t>(i)] ||
                        before[static_cast<std::size_t>(i)] == after[static_cast<std::size_t>(i)],
                    "no write outside the layout's fields; byte", i);
    }

    void CheckEntry(TestQso& qso, std::int32_t fieldOffset, std::uint32_t flags) {
        ExactBuffer message(kCheckMessageSize);
        std::int32_t verdict = -7;
        const std::int32_t keysBefore = module->multTable.keyCount;
        OnQso(qso, [&] { module->CheckEntry(qso.record(), fieldOffset, &verdict, flags, message.data()); });
        Require(verdict >= -1 && verdict <= 1, "verdict is -1, 0 or 1", verdict);
        Require(module->multTable.keyCount == keysBefore, "CheckEntry inserts nothing", module->multTable.keyCount);
    }

    void FormatColumns(TestQso& qso, std::int32_t column) {
        ExactBuffer sent(kColumnTextSize), received(kColumnTextSize);
        module->FormatSentColumn(qso.record(), column, sent.data());
        OnQso(qso, [&] { module->FormatReceivedColumn(qso.record(), column, received.data()); });
        Require(sent.EndsWithNul() && received.EndsWithNul(), "column texts end inside 15 bytes");
    }

    void PageFooter(std::uint32_t size) {
        ExactBuffer footer(size);
        module->GetPageFooter(footer.data(), size);
        Require(size == 0 || footer.EndsWithNul(), "footer ends inside its buffer", static_cast<long>(size));
        Require(module->pageQsos == 0 && module->pagePoints == 0 && module->pageMults == 0, "a footer starts a page");
    }

    // The table, the totals and the score as the rules tie them together; the layout and the
    // texts as Load must leave them.
    void CheckInvariants() {
        const MultTable& table = module->multTable;
        Require(table.keyCount >= 0 && table.keyCount <= kMultCapacity, "keyCount within capacity", table.keyCount);
        std::int32_t worked = 0;
        for (std::int32_t i = 0; i < table.keyCount; ++i) {
            Require(table.keys[i][0] != '\0', "no empty key; slot", i);
            Require(table.keys[i][kMaxKeyLength] == '\0', "key ends in its slot; slot", i);
            if (i > 0) Require(CompareKeys(table.keys[i - 1], table.keys[i]) < 0, "keys strictly ascending; slot", i);
            Require(table.qsoCounts[i] >= 0, "no count below 0; slot", i);
            if (table.qsoCounts[i] >= 1) ++worked;
        }
        Require(table.qsoCounts[table.keyCount] == 0, "the count after the last key is 0",
                table.qsoCounts[table.keyCount]);
        Require(module->multTotal == worked, "multTotal counts the worked keys", module->multTotal);

        std::int32_t multipliers = -1, points = -1, score = -1;
        module->GetTotals(&multipliers, &points);
        module->GetScore(&score);
        Require(multipliers == module->multTotal, "GetTotals gives multTotal", multipliers);
        const auto product =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(multipliers) * static_cast<std::uint32_t>(points));
        Require(score == product, "score is multipliers times in-band points", score);

        Require(module->layout.IsWithinLimits(), "layout within limits");
        Require(module->operatorName[kOperatorNameSize - 1] == '\0', "operator name ends in its field");
        Require(module->memberNumber[kMemberNumberSize - 1] == '\0', "member number ends in its field");

        if (module->displaySource != nullptr) {
            const char* text = nullptr;
            for (const std::int32_t i : {0, table.keyCount - 1, table.keyCount}) {
                module->displaySource->GetItemText(i, &text);
                const bool listed = i >= 0 && i < table.keyCount;
                Require(listed ? text == table.keys[i] : std::strcmp(text, "") == 0, "display lists the table; item",
                        i);
            }
        }
        TakeCalls();
    }

    // Nothing the fakes record is needed past a step; forgetting it keeps long runs small.
    void TakeCalls() {
        scoreDisplay.TakeCalls();
        hostLog.TakeCalls();
        hostLog.searchedQsos.clear();
        server.TakeCalls();
        storage.TakeCalls();
    }

    // Releases the module and checks that every reference it took was given back.
    void Finish() {
        module.reset();
        Require(scoreDisplay.references == 1, "score display references balanced",
                static_cast<long>(scoreDisplay.references));
        Require(hostLog.references == 1, "host log holds no reference of ours", static_cast<long>(hostLog.references));
        Require(server.manager.references == 1, "display manager references balanced", server.manager.references);
        Require(server.window.references == 1, "display window references balanced", server.window.references);
        Require(server.window.ReleaseSource() == 0, "the window held the last reference of the source");
        Require(storage.references == 1 && storage.openStreams == 0, "storage and streams released",
                storage.openStreams);
        fake_karvcore::Reset();
    }

    static bool Overlap(std::int16_t offsetA, std::int16_t widthA, std::int16_t offsetB, std::int16_t widthB) {
        return offsetA < offsetB + widthB && offsetB < offsetA + widthA;
    }

    RecordingScoreDisplay scoreDisplay;
    RecordingHostLog hostLog;
    FakeDisplayServer server;
    MemoryStorage storage;
    HeldModule module;  // last: released before the fakes it holds

private:
    static std::vector<bool> FieldBytes(const ExchangeLayout& layout) {
        std::vector<bool> inField(TestQso::kExchangeSize, false);
        const std::int16_t fields[][2] = {{layout.keyOffset, layout.keyWidth},
                                          {layout.multNumOffset, layout.multNumWidth},
                                          {layout.nameOffset, layout.nameWidth},
                                          {layout.idSpcOffset, layout.idSpcWidth}};
        for (const auto& field : fields)
            for (int i = field[0]; i < field[0] + field[1] && i < TestQso::kExchangeSize; ++i)
                inField[static_cast<std::size_t>(i)] = true;
        return inField;
    }
};

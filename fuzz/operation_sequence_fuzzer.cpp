// Any order of the host's calls keeps the module's state whole: an operation sequence decoded
// from the input, with the invariants checked after every step and the references at the end.
//
// Input: a setup byte (how the display server and its window behave), six QSOs, the host log's
// answer, then one operation per byte with its arguments after it.
#include "fuzz/contest_harness.h"

#include <cstdio>

namespace {
constexpr std::size_t kQsoSlots = 6;
constexpr int kMaxSteps = 512;

enum Operation {
    kReset,
    kAdd,
    kRemove,
    kCheck,
    kAddPage,
    kFooter,
    kShowDisplay,
    kSave,
    kLoad,
    kNewQso,
    kFill,
    kColumns,
    kOperationCount
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    ContestHarness harness;

    const std::uint8_t setup = input.Byte();
    harness.server.progIdRegistered = (setup & 1) == 0;
    harness.server.manager.givesWindow = (setup & 2) == 0;
    harness.server.window.keepsSource = (setup & 4) != 0;
    if ((setup & 8) != 0) harness.server.createResult = E_FAIL;

    std::vector<std::unique_ptr<TestQso>> qsos;
    while (qsos.size() < kQsoSlots) qsos.push_back(ContestHarness::DecodeQso(input));
    harness.DecodeHostLog(input, qsos);
    TestQso filler("", 0);  // reused for the calls that fill the table
    int fillerCalls = 0;

    harness.module->ResetScore();
    for (int step = 0; step < kMaxSteps && !input.Empty(); ++step) {
        const int operation = input.Below(kOperationCount);
        TestQso& qso = *qsos[static_cast<std::size_t>(input.Below(kQsoSlots))];
        switch (operation) {
            case kReset: harness.module->ResetScore(); break;
            case kAdd: harness.OnQso(qso, [&] { harness.module->AddQso(qso.record()); }); break;
            case kRemove: harness.OnQso(qso, [&] { harness.module->RemoveQso(qso.record()); }); break;
            case kCheck: {
                const std::int32_t offsets[] = {kCallSignColumnOffset, harness.module->layout.keyOffset,
                                                harness.module->layout.nameOffset,
                                                static_cast<std::int8_t>(input.Byte())};
                const std::int32_t offset = offsets[input.Below(4)];
                harness.CheckEntry(qso, offset, input.Byte());
                break;
            }
            case kAddPage: harness.OnQso(qso, [&] { harness.module->AddPageQso(qso.record()); }); break;
            case kFooter: harness.PageFooter(input.Byte()); break;
            case kShowDisplay: harness.module->ShowMultDisplay(0); break;
            case kSave: {
                if (input.Below(2) != 0) harness.storage.failWrite = {1 + input.Below(12), E_FAIL};
                harness.module->persistence->Save(&harness.storage, TRUE);
                harness.storage.failWrite = {};
                break;
            }
            case kLoad: {
                // Position 0xFF: a layout of the input's choosing that Load accepts, at the edges
                // of the exchange. Any other: the saved stream with one byte changed, as a damaged
                // file would hold it.
                const int at = input.Byte();
                if (at == 0xFF) {
                    harness.LoadLayout(ContestHarness::DecodeLayoutStream(input));
                    break;
                }
                auto stream = harness.storage.streams.find("Torvane");
                const std::uint8_t value = input.Byte();
                if (stream != harness.storage.streams.end() && at < static_cast<int>(stream->second.size()))
                    stream->second[static_cast<std::size_t>(at)] = value;
                harness.module->persistence->Load(&harness.storage);
                break;
            }
            case kNewQso: {
                auto& slot = qsos[static_cast<std::size_t>(input.Below(kQsoSlots))];
                slot = ContestHarness::DecodeQso(input);
                harness.DecodeHostLog(input, qsos);
                break;
            }
            case kFill: {
                // Distinct calls of the input's choosing length, enough to reach the full table.
                for (int i = 0, n = 1 + input.Byte() * 4; i < n; ++i) {
                    char call[kCallSignSize];
                    std::snprintf(call, sizeof call, "F%05d", fillerCalls++);
                    filler.SetCall(call);
                    harness.OnQso(filler, [&] { harness.module->AddQso(filler.record()); });
                }
                break;
            }
            case kColumns: harness.FormatColumns(qso, static_cast<std::int16_t>(input.Byte() - 1)); break;
            default: break;
        }
        harness.CheckInvariants();
    }
    harness.Finish();
    return 0;
}

// A log file's stream is outside input: Load takes whatever bytes it holds, then the module
// scores, checks and prints QSOs whose call signs and exchanges are outside input as well.
//
// Input: a flags byte (bit 0: the storage has no stream; bit 1: one read fails; bit 2: the stream
// holds a layout that Load accepts, drawn from the input, in place of the stream's length and
// bytes), the stream's length and bytes, the entry-check flags, the footer's buffer size, then up to eight QSOs.
#include "fuzz/contest_harness.h"

namespace {
constexpr std::size_t kMaxQsos = 8;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    ContestHarness harness;

    const std::uint8_t flags = input.Byte();
    const std::vector<std::uint8_t> stream =
        (flags & 4) != 0 ? ContestHarness::DecodeLayoutStream(input) : input.Bytes(input.Byte());
    if ((flags & 1) == 0) harness.storage.streams["Torvane"] = Bytes(stream.begin(), stream.end());
    if ((flags & 2) != 0) harness.storage.failRead = {1 + input.Below(12), E_FAIL};
    const std::uint32_t checkFlags = input.Byte();
    const std::uint32_t footerSize = input.Byte();

    std::vector<std::unique_ptr<TestQso>> qsos;
    while (qsos.size() < kMaxQsos && !input.Empty()) qsos.push_back(ContestHarness::DecodeQso(input));
    harness.DecodeHostLog(input, qsos);
    if (!qsos.empty()) harness.module->SetOwnCall(qsos.front()->record()->callSign);

    if ((flags & 7) == 4) {
        harness.LoadLayout(stream);
    } else {
        harness.module->persistence->Load(&harness.storage);
    }
    harness.CheckInvariants();
    const ExchangeLayout layout = harness.module->layout;

    // Scoring: a replay, a page, and every QSO taken out again.
    harness.module->ResetScore();
    for (auto& qso : qsos) {
        harness.OnQso(*qso, [&] { harness.module->AddQso(qso->record()); });
        harness.CheckInvariants();
    }
    for (auto& qso : qsos) harness.OnQso(*qso, [&] { harness.module->AddPageQso(qso->record()); });
    harness.PageFooter(footerSize);
    for (auto& qso : qsos) {
        harness.OnQso(*qso, [&] { harness.module->RemoveQso(qso->record()); });
        harness.CheckInvariants();
    }
    // Unless the number is written over the key, every removal finds what its addition counted.
    if (!ContestHarness::Overlap(layout.keyOffset, layout.keyWidth, layout.multNumOffset, layout.multNumWidth)) {
        std::int32_t multipliers = -1, points = -1;
        harness.module->GetTotals(&multipliers, &points);
        Require(multipliers == 0 && points == 0, "adding and removing every QSO leaves nothing", multipliers);
    }

    // Entry checks on every column the host may ask about, then the log sheet.
    const std::int32_t offsets[] = {kCallSignColumnOffset, layout.keyOffset, layout.nameOffset, layout.idSpcOffset};
    for (auto& qso : qsos) {
        for (const std::int32_t offset : offsets) harness.CheckEntry(*qso, offset, checkFlags);
        harness.CheckEntry(*qso, kCallSignColumnOffset, 1);
        for (std::int32_t column = -1; column <= 3; ++column) harness.FormatColumns(*qso, column);
        harness.CheckInvariants();
    }
    harness.Finish();
    return 0;
}

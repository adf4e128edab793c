#include "tools/check-logs/log_reading.h"

#include "tools/check-logs/check_input.h"
#include "tools/check-logs/cpu_placement.h"
#include "tools/check-logs/exact_case_path.h"
#include "tools/check-logs/log_admission.h"
#include "tools/check-logs/parallel_for.h"
#include "tools/check-logs/stage_handoff.h"
#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/log_file.h"
#include "tools/host_side/log_replay.h"
#include "tools/host_side/wide_path.h"

#include <atomic>
#include <thread>
#include <utility>

void ReadLogs(const std::string& folder, const std::vector<ListedEntry>& listed, const ModuleReplay& module,
              CheckedContest& contest) {
    const std::size_t count = listed.size();
    contest.entries = std::vector<ContestEntry>(count);
    std::vector<std::vector<char>> bytes(count);
    const BandEntry* bands = module.Bands();
    const BandOfFrequency bandOf = [bands](long kilohertz) { return BandIndexOf(bands, kilohertz); };
    const ExchangeCapacity capacity = module.Capacity();
    std::atomic<std::size_t> readFiles{0}, nextToParse{0};
    const auto parse = [&] {
        KeepThisThreadOffFileCpus();
        for (std::size_t i = nextToParse++; i < count; i = nextToParse++) {
            WaitUntil([&] { return readFiles.load(std::memory_order_acquire) > i; });
            ContestEntry& entry = contest.entries[i];
            if (!entry.read) continue;
            ParseCabrillo(std::move(bytes[i]), entry.log);
            TakeQsoLines(entry, bandOf, capacity);
        }
    };
    // A thread ahead of the reading makes each entry ready: its name, what the listing says of it,
    // and for a log a buffer of the listed size, its memory touched, so that the file thread only
    // reads. The first touch of fresh memory, on the file thread, made reading 30,000 logs 0.1 s
    // slower.
    std::atomic<std::size_t> preparedEntries{0};
    std::thread preparer([&] {
        KeepThisThreadOffFileCpus();
        for (std::size_t i = 0; i < count; ++i) {
            ContestEntry& entry = contest.entries[i];
            entry.fileName = listed[i].name;
            entry.modified = listed[i].modified;
            entry.listed = ListingRejection(listed[i], entry.reason);
            if (entry.listed == Rejection::kNone) bytes[i].resize(static_cast<std::size_t>(listed[i].size) + 1);
            preparedEntries.store(i + 1, std::memory_order_release);
            NotifyStagesOfFileStep(i + 1);
        }
        NotifyStages();
        // Then the compute threads, which the checks after the reading begin with, are started
        // meanwhile, on the compute CPUs like this thread.
        ComputePool::Shared();
    });
    std::thread parsers[] = {std::thread(parse), std::thread(parse), std::thread(parse)};
    const std::wstring exactFolder = ExactCasePath(Wide(folder)) + L"\\";
    for (std::size_t i = 0; i < count; ++i) {
        WaitUntil([&] { return preparedEntries.load(std::memory_order_acquire) > i; });
        ContestEntry& entry = contest.entries[i];
        if (entry.listed == Rejection::kNone)
            entry.read = ReadLogFile(exactFolder + Wide(entry.fileName), bytes[i], entry.readError);
        readFiles.store(i + 1, std::memory_order_release);
        NotifyStagesOfFileStep(i + 1);
    }
    preparer.join();
    NotifyStages();
    for (std::thread& parser : parsers) parser.join();
}

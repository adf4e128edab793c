// How fast the module scores a log and checks an entry at the table's full size, each measured
// beside its baselines in the same run: the linear scan the table used to make, std::set and
// std::unordered_map. The ratios are printed after the runs.
#include "bench/answering_host_log.h"
#include "bench/baseline_tables.h"
#include "bench/sample_log.h"
#include "contest/bounded_text.h"
#include "contest/contest_module.h"
#include "module/module_state.h"
#include "platform/object_allocation.h"
#include "resources/strings.h"
#include "station/contest_persistence.h"
#include "tests/fakes/fake_karvcore.h"
#include "tests/fakes/held_module.h"
#include "tests/fakes/memory_storage.h"
#include "tests/fakes/test_qso.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kDistinctCalls = 1000;
constexpr int kQsosPerCall = 10;
constexpr int kKeyOffset = 0, kNameOffset = 14, kIdSpcOffset = 29;

const std::vector<std::string>& StoredCalls() {
    static const auto calls = SampleCalls(kDistinctCalls, 1);
    return calls;
}

// Calls of the same shape that the full table does not hold.
const std::vector<std::string>& MissingCalls() {
    static const auto calls = [] {
        std::vector<std::string> missing;
        const auto& stored = StoredCalls();
        for (const auto& call : SampleCalls(3 * kDistinctCalls, 2))
            if (missing.size() < kDistinctCalls && std::find(stored.begin(), stored.end(), call) == stored.end())
                missing.push_back(call);
        return missing;
    }();
    return calls;
}

const std::vector<SampleQso>& Log() {
    static const auto log = SampleLog(StoredCalls(), kQsosPerCall, 3);
    return log;
}

std::vector<std::unique_ptr<TestQso>> MakeQsos(const std::vector<SampleQso>& log) {
    std::vector<std::unique_ptr<TestQso>> qsos;
    for (const auto& entry : log) qsos.push_back(std::make_unique<TestQso>(entry.call.c_str(), entry.band));
    return qsos;
}

std::vector<std::unique_ptr<TestQso>> MakeQsos(const std::vector<std::string>& calls) {
    std::vector<std::unique_ptr<TestQso>> qsos;
    for (const auto& call : calls) qsos.push_back(std::make_unique<TestQso>(call.c_str(), 2));
    return qsos;
}

// A module as the host holds it: created, attached and reset.
HeldModule AttachedModule(IHostLog* host) {
    HeldModule held = NewHeldModule();
    held->AttachHost(host);
    held->ResetScore();
    return held;
}

// What AddQso does with a counted QSO, step for step, over another table: the key field made to
// hold the call, the look-up or insertion, the count, the number, the point.
struct Tally {
    std::int32_t multTotal = 0;
    std::int32_t bandPoints[kBucketCount] = {};
};

template <class Table>
void ScoreOver(Table& table, QsoRecord& qso, Tally& tally) {
    const ExchangeLayout layout;
    char* const multNumber = qso.exchange + layout.multNumOffset;
    multNumber[0] = '\0';
    if (!IsCounted(qso)) return;
    char* const keyField = qso.exchange + layout.keyOffset;
    char key[kKeySlotSize], stored[kKeySlotSize];
    CopyBounded(key, qso.callSign, layout.KeyCapacity());
    CopyBounded(stored, keyField, layout.KeyCapacity());
    if (std::strcmp(stored, key) != 0) CopyBounded(keyField, key, layout.KeyCapacity());
    if (table.Add(key)) ContestModule::WriteMultNumber(++tally.multTotal, multNumber, layout.multNumWidth);
    tally.bandPoints[qso.band < layout.bandCount ? qso.band : layout.bandCount] += 1;
}

void ReplayThroughAddQso(benchmark::State& state) {
    HeldModule held = AttachedModule(nullptr);
    auto qsos = MakeQsos(Log());
    for (auto _ : state) {
        held->ResetScore();
        for (auto& qso : qsos) held->AddQso(&*qso);
        benchmark::DoNotOptimize(held->multTotal);
    }
    if (held->multTotal != kDistinctCalls) state.SkipWithError("replay lost multipliers");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(qsos.size()));
}

template <class Table>
void ReplayOverTable(benchmark::State& state) {
    Table table;
    auto qsos = MakeQsos(Log());
    Tally tally;
    for (auto _ : state) {
        table.Reset();
        tally = Tally{};
        for (auto& qso : qsos) ScoreOver(table, qso->record, tally);
        benchmark::DoNotOptimize(tally);
    }
    if (tally.multTotal != kDistinctCalls) state.SkipWithError("replay lost multipliers");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(qsos.size()));
}

// CheckEntry of a call being typed, flags 1: the host-log search finds an earlier QSO on band
// 2, whose name and number are filled in; then the verdict from the full table.
void CheckEntryThroughModule(benchmark::State& state, const std::vector<std::string>* calls) {
    AnsweringHostLog host(2);
    HeldModule held = AttachedModule(&host);
    auto logged = MakeQsos(Log());
    for (auto& qso : logged) held->AddQso(&*qso);
    auto entered = MakeQsos(*calls);
    std::int32_t verdict = -1;
    char message[kMessageSize];
    for (auto _ : state) {
        for (auto& qso : entered) {
            qso->exchange()[kKeyOffset] = '\0';  // as typed: no key yet, so the fill-in runs
            held->CheckEntry(&*qso, -1, &verdict, 1, message);
        }
        benchmark::DoNotOptimize(verdict);
    }
    if (verdict != (calls == &MissingCalls() ? 1 : 0)) state.SkipWithError("wrong verdict");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entered.size()));
}

// The same steps over another table: the host-log search, the fill-in, the key, the look-up.
template <class Table>
void CheckEntryOverTable(benchmark::State& state, const std::vector<std::string>* calls) {
    AnsweringHostLog host(2);
    Table table;
    table.Reset();
    for (const auto& qso : Log()) table.Add(qso.call.c_str());
    auto entered = MakeQsos(*calls);
    bool isNew = false;
    char message[kMessageSize];
    for (auto _ : state) {
        for (auto& qso : entered) {
            char* const exchange = qso->exchange();
            exchange[kKeyOffset] = '\0';
            QsoRecord* earlier = nullptr;
            for (int band = 0; band < 6; ++band) {
                std::int32_t index = -1;
                if (host.FindCallOnBand(&qso->record, band, 0, &index) != S_OK) continue;
                if (index >= 0) host.GetQso(static_cast<std::uint16_t>(index), &earlier);
                break;
            }
            if (earlier != nullptr) {
                CopyBounded(exchange + kNameOffset, earlier->exchange + kNameOffset, 14);
                CopyBounded(exchange + kIdSpcOffset, earlier->exchange + kIdSpcOffset, 6);
            }
            CopyBounded(exchange + kKeyOffset, qso->record.callSign, kMaxKeyLength);
            isNew = table.IsNew(exchange + kKeyOffset);
            if (isNew) LoadStringA(moduleInstance, IDS_NEW_MULTIPLIER, message, kMessageSize);
        }
        benchmark::DoNotOptimize(isNew);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entered.size()));
}

// FindOrInsert with insert 0 over a table of 1000 keys: every stored key, or as many missing ones.
template <class Table>
void LookUps(benchmark::State& state, const std::vector<std::string>* calls) {
    Table table;
    table.Reset();
    for (const auto& call : StoredCalls()) table.Add(call.c_str());
    std::vector<std::string> probes = *calls;
    std::shuffle(probes.begin(), probes.end(), std::mt19937(4));
    int fresh = 0;
    for (auto _ : state) {
        fresh = 0;
        for (const auto& probe : probes) fresh += table.IsNew(probe.c_str());
        benchmark::DoNotOptimize(fresh);
    }
    if (fresh != (calls == &MissingCalls() ? kDistinctCalls : 0)) state.SkipWithError("wrong look-up");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(probes.size()));
}

// Per benchmark name, the time of one iteration: the fastest repetition when repeated, as the
// one least disturbed by whatever else the machine was doing.
class RatioCollector final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (!run.error_occurred && (single || fastest))
                seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }
    std::map<std::string, double> seconds;
};

struct Group {
    std::string title;
    std::string prefix;                // of its members' names
    std::vector<std::string> members;  // the first is ours, the one the others are measured against
};

template <class Function, class... Args>
void Add(Group& group, const std::string& name, Function function, Args... args) {
    const std::string full = group.prefix + name;
    benchmark::RegisterBenchmark(full.c_str(), function, args...)
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("min", [](const std::vector<double>& times) {
            return *std::min_element(times.begin(), times.end());
        });
    group.members.push_back(full);
}

std::vector<Group> RegisterAll() {
    std::vector<Group> groups;
    Group replay{"replay, 10000 AddQso over 1000 calls", "replay/", {}};
    Add(replay, "ContestModule::AddQso", ReplayThroughAddQso);
    Add(replay, "binary search", ReplayOverTable<SearchedTable>);
    Add(replay, "linear scan", ReplayOverTable<LiteralScanTable>);
    Add(replay, "std::set", ReplayOverTable<StdSetTable>);
    Add(replay, "std::unordered_map", ReplayOverTable<StdUnorderedMapTable>);
    groups.push_back(replay);

    for (const bool stored : {true, false}) {
        const auto* calls = stored ? &StoredCalls() : &MissingCalls();
        const std::string kind = stored ? "hit" : "miss";
        Group check{"CheckEntry, 1000 calls that are " + std::string(stored ? "stored" : "new") +
                        ", full table, host-log fake",
                    "check entry " + kind + "/", {}};
        Add(check, "ContestModule::CheckEntry", CheckEntryThroughModule, calls);
        Add(check, "binary search", CheckEntryOverTable<SearchedTable>, calls);
        Add(check, "linear scan", CheckEntryOverTable<LiteralScanTable>, calls);
        Add(check, "std::set", CheckEntryOverTable<StdSetTable>, calls);
        Add(check, "std::unordered_map", CheckEntryOverTable<StdUnorderedMapTable>, calls);
        groups.push_back(check);

        Group find{"FindOrInsert look-ups, 1000 " + std::string(stored ? "hits" : "misses") + " at 1000 keys",
                   "find " + kind + "/", {}};
        Add(find, "binary search", LookUps<SearchedTable>, calls);
        Add(find, "linear scan", LookUps<LiteralScanTable>, calls);
        Add(find, "std::set", LookUps<StdSetTable>, calls);
        Add(find, "std::unordered_map", LookUps<StdUnorderedMapTable>, calls);
        groups.push_back(find);
    }
    return groups;
}

void PrintRatios(const std::vector<Group>& groups, const std::map<std::string, double>& seconds) {
    std::printf("\nRatios: each baseline's time over ours (above 1: ours is faster)\n");
    for (const auto& group : groups) {
        const auto ours = seconds.find(group.members.front());
        if (ours == seconds.end()) continue;
        std::printf("%s\n", group.title.c_str());
        for (const auto& member : group.members) {
            const auto found = seconds.find(member);
            if (found == seconds.end()) continue;
            std::printf("  %-45s %10.1f us   %7.2fx\n", member.c_str(), found->second * 1e6,
                        found->second / ours->second);
        }
    }
}

// What one log costs in allocations: create, attach, load, reset, replay, save, release.
long AllocationsPerLog() {
    MemoryStorage storage;
    {
        HeldModule first = AttachedModule(nullptr);
        first->persistence->Save(&storage, TRUE);
    }
    const long before = allocationSeam.allocations;
    {
        HeldModule held = AttachedModule(nullptr);
        held->persistence->Load(&storage);
        held->ResetScore();
        auto qsos = MakeQsos(Log());
        for (auto& qso : qsos) held->AddQso(&*qso);
        held->persistence->Save(&storage, TRUE);
    }
    return allocationSeam.allocations - before;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    fake_karvcore::Reset();  // a host library that hands out no score display
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::vector<Group> groups = RegisterAll();
    RatioCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(groups, reporter.seconds);
    std::printf("\nsizeof(ContestModule): %zu bytes\n", sizeof(ContestModule));
    std::printf("allocations per log (create, load, reset, replay of %zu QSOs, save, release): %ld\n", Log().size(),
                AllocationsPerLog());
    benchmark::Shutdown();
    return 0;
}

// How fast the module scores a log and checks an entry, each measured beside its baselines in
// the same run. The module and every baseline are driven by the same host-side code
// (HostSession: the same QSO records, the same score display and host log, the same IContest
// calls); a baseline is the module's rules over another multiplier table (BaselineContest).
// Before any timing, every baseline must leave the same bytes and display totals as the module
// on logs that reach the table's limits; the ratios are printed after the runs.
#include "bench/baseline_contest.h"
#include "bench/baseline_tables.h"
#include "bench/cabrillo_log.h"
#include "bench/host_session.h"
#include "bench/sample_log.h"
#include "contest/contest_module.h"
#include "platform/object_allocation.h"
#include "station/contest_persistence.h"
#include "tests/fakes/held_module.h"
#include "tests/fakes/memory_storage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#ifndef TORVANE_EXAMPLES_DIR
#define TORVANE_EXAMPLES_DIR "examples"
#endif

namespace {

constexpr int kDistinctCalls = 1000;
constexpr int kQsosPerCall = 10;

// A log and what the module makes of it, to check each run against.
struct DataSet {
    std::vector<SampleQso> log;
    long multipliers = -1;
    long score = -1;
};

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

// 1000 calls, each worked 10 times, in random order on bands 0 to 5: a full table, every QSO
// worth a point.
const DataSet& Generated() {
    static const DataSet data{SampleLog(StoredCalls(), kQsosPerCall, 3), kDistinctCalls,
                              long{kDistinctCalls} * kDistinctCalls * kQsosPerCall};
    return data;
}

// examples/sample.log as the host hands it over, with the results its generator worked out.
const DataSet& Sample() {
    static const DataSet data{ReadCabrilloQsos(TORVANE_EXAMPLES_DIR "/sample.log"),
                              ExpectedResult(TORVANE_EXAMPLES_DIR "/sample.expected", "multipliers"),
                              ExpectedResult(TORVANE_EXAMPLES_DIR "/sample.expected", "score")};
    return data;
}

// A log that reaches every rule of the key: more distinct calls than the table holds (the late
// ones get "?"), calls of 11 to 13 characters that share their first ten, an empty call, dupes,
// QSOs on no contest band. Only for the agreement check; its results are the module's.
std::vector<SampleQso> RulesLog() {
    std::vector<std::string> calls = SampleCalls(kDistinctCalls + 150, 5);
    for (const char* call : {"PJ4/W1ABCD/P", "PJ4/W1ABCD/Q", "KH6/VE3TORV", "OH0/DL1ABCD/P", "OH0/DL1ABCD", ""})
        calls.insert(calls.begin() + 40, call);  // early, so that they are stored before the table fills
    std::mt19937 rng(6);
    std::vector<SampleQso> log;
    for (const auto& call : calls)
        for (int i = 0; i < 2; ++i)
            log.push_back({call, static_cast<int>(rng() % 8), rng() % 7 == 0 ? 'D' : kCountedStatus});
    // Shuffled within blocks only, so that the table still fills at about the same point.
    for (std::size_t first = 0; first < log.size(); first += 200)
        std::shuffle(log.begin() + first, log.begin() + std::min(first + 200, log.size()), rng);
    return log;
}

IContest* MakeModule() { return NewHeldModule().release(); }

template <class Table>
IContest* MakeBaseline() {
    auto* contest = new BaselineContest<Table>();
    contest->AddRef();
    return contest;
}

struct Contender {
    const char* name;
    MakeContest make;
};

// The first is ours, the one the others are measured against.
const std::vector<Contender>& Contenders() {
    static const std::vector<Contender> contenders = {
        {"ContestModule", MakeModule},
        {"same rules over MultTable", MakeBaseline<OurTable>},
        {"linear scan", MakeBaseline<LinearScanTable>},
        {"std::lower_bound", MakeBaseline<LowerBoundTable>},
        {"std::set", MakeBaseline<StdSetTable>},
        {"std::unordered_map", MakeBaseline<StdUnorderedMapTable>},
    };
    return contenders;
}

// The display's totals after a run against what the log must give.
void CheckTotals(benchmark::State& state, const HostSession& session, const DataSet& data) {
    if (data.log.empty())
        state.SkipWithError("examples/sample.log could not be read");
    else if (session.display.Multipliers() != data.multipliers)
        state.SkipWithError("wrong multipliers on the display");
    else if (session.display.score != data.score)
        state.SkipWithError("wrong score on the display");
}

void Replay(benchmark::State& state, MakeContest make, const DataSet* data) {
    HostSession session(make, data->log, HostLogKind::kWorkedOnBand2);
    for (auto _ : state) {
        session.Replay();
        benchmark::ClobberMemory();
    }
    CheckTotals(state, session, *data);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(session.qsos.size()));
}

// The log typed in QSO by QSO: CheckEntry as the call is entered, with the fill-in from the
// host log's earlier QSO, then AddQso.
void TypeAndLog(benchmark::State& state, MakeContest make, const DataSet* data) {
    HostSession session(make, data->log, HostLogKind::kEarlierInThisLog);
    int fresh = 0;
    for (auto _ : state) {
        fresh = session.TypeAndLog();
        benchmark::DoNotOptimize(fresh);
    }
    CheckTotals(state, session, *data);
    if (fresh != data->multipliers) state.SkipWithError("wrong number of new-multiplier verdicts");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(session.qsos.size()));
}

// CheckEntry of 1000 calls against the generated log's full table; the host log finds an
// earlier QSO of each on band 2, whose name and number are filled in.
void CheckEntries(benchmark::State& state, MakeContest make, const std::vector<std::string>* calls) {
    HostSession session(make, Generated().log, HostLogKind::kWorkedOnBand2);
    session.Replay();
    std::vector<SampleQso> typed;
    for (const auto& call : *calls) typed.push_back({call, 2, kCountedStatus});
    auto entered = MakeQsos(typed);
    std::int32_t verdicts = 0;
    for (auto _ : state) {
        verdicts = 0;
        for (auto& qso : entered) verdicts += session.CheckTyped(*qso->record());
        benchmark::DoNotOptimize(verdicts);
    }
    if (verdicts != (calls == &MissingCalls() ? kDistinctCalls : 0)) state.SkipWithError("wrong verdict");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entered.size()));
}

// The table alone: 1000 look-ups that never insert, in a table of 1000 keys.
template <class Table>
void LookUps(benchmark::State& state, const std::vector<std::string>* calls) {
    Table table;
    table.Clear();
    for (const auto& call : StoredCalls()) table.Insert(call.c_str());
    std::vector<std::string> probes = *calls;
    std::shuffle(probes.begin(), probes.end(), std::mt19937(4));
    int missing = 0;
    for (auto _ : state) {
        missing = 0;
        for (const auto& probe : probes) missing += table.Find(probe.c_str()) == nullptr;
        benchmark::DoNotOptimize(missing);
    }
    if (missing != (calls == &MissingCalls() ? kDistinctCalls : 0)) state.SkipWithError("wrong look-up");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(probes.size()));
}

// Bytes as text, a NUL as '.', so that a difference after the first NUL still shows.
std::string Printable(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        if (c == '\0') {
            text += '.';
        } else if (c >= ' ' && c <= '~') {
            text += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            text += escaped;
        }
    }
    return text;
}

// What a contest leaves behind when a log is typed in: per QSO the verdict, the message and
// the exchange bytes, then the display's totals and how often it was called.
std::vector<std::string> Observe(MakeContest make, const std::vector<SampleQso>& log) {
    HostSession session(make, log, HostLogKind::kEarlierInThisLog);
    session.contest()->ResetScore();
    std::vector<std::string> seen;
    for (auto& qso : session.qsos) {
        session.message[0] = '\0';
        const std::int32_t verdict = session.CheckTyped(*qso->record());
        session.contest()->AddQso(qso->record());
        seen.push_back(std::string(qso->record()->callSign) + " verdict " + std::to_string(verdict) + " \"" +
                       session.message + "\" exchange " + Printable(qso->Bytes(0, TestQso::kExchangeSize)));
    }
    std::string totals = "display";
    for (const auto& row : session.display.rows) totals += " " + std::to_string(row[0]) + "/" + std::to_string(row[1]);
    totals += " score " + std::to_string(session.display.score) + " calls " +
              std::to_string(session.display.bandRowCalls) + "/" + std::to_string(session.display.scoreCalls) + "/" +
              std::to_string(session.display.titleCalls);
    seen.push_back(totals);
    return seen;
}

// Every baseline against the module, on each log; prints the first difference.
bool BaselinesAgree() {
    const std::vector<std::pair<const char*, std::vector<SampleQso>>> logs = {
        {"the generated log", Generated().log}, {"examples/sample.log", Sample().log}, {"the rules log", RulesLog()}};
    bool agree = true;
    for (const auto& [name, log] : logs) {
        const auto ours = Observe(Contenders().front().make, log);
        for (const auto& contender : Contenders()) {
            const auto theirs = Observe(contender.make, log);
            const auto differs = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
            if (differs.first == ours.end() && differs.second == theirs.end()) continue;
            std::printf("%s differs from ContestModule on %s, at line %zu:\n  ours:   %s\n  theirs: %s\n",
                        contender.name, name, static_cast<std::size_t>(differs.first - ours.begin()),
                        differs.first != ours.end() ? differs.first->c_str() : "(end)",
                        differs.second != theirs.end() ? differs.second->c_str() : "(end)");
            agree = false;
        }
    }
    return agree;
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
        ->ComputeStatistics(
            "min", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });
    group.members.push_back(full);
}

template <class Function, class... Args>
Group ContestGroup(const std::string& title, const std::string& prefix, Function function, Args... args) {
    Group group{title, prefix, {}};
    for (const auto& contender : Contenders()) Add(group, contender.name, function, contender.make, args...);
    return group;
}

std::vector<Group> RegisterAll() {
    const std::string sampleSize = std::to_string(Sample().log.size());
    std::vector<Group> groups;
    groups.push_back(ContestGroup("replay, ResetScore and 10000 AddQso over 1000 calls worked 10 times each",
                                  "replay generated/", Replay, &Generated()));
    groups.push_back(ContestGroup("replay, ResetScore and the " + sampleSize + " AddQso of examples/sample.log",
                                  "replay sample.log/", Replay, &Sample()));
    groups.push_back(
        ContestGroup("typing examples/sample.log, CheckEntry then AddQso for each of its " + sampleSize + " QSOs",
                     "typing sample.log/", TypeAndLog, &Sample()));
    for (const bool stored : {true, false}) {
        const auto* calls = stored ? &StoredCalls() : &MissingCalls();
        const std::string kind = stored ? "hit" : "miss";
        groups.push_back(ContestGroup(
            "CheckEntry, 1000 calls that are " + std::string(stored ? "stored" : "new") + ", full table, host-log fake",
            "check entry " + kind + "/", CheckEntries, calls));
    }
    for (const bool stored : {true, false}) {
        const auto* calls = stored ? &StoredCalls() : &MissingCalls();
        const std::string kind = stored ? "hit" : "miss";
        Group find{"table look-ups, 1000 " + std::string(stored ? "hits" : "misses") + " at 1000 keys",
                   "find " + kind + "/",
                   {}};
        Add(find, "MultTable::FindOrInsert", LookUps<OurTable>, calls);
        Add(find, "linear scan", LookUps<LinearScanTable>, calls);
        Add(find, "std::lower_bound", LookUps<LowerBoundTable>, calls);
        Add(find, "std::set", LookUps<StdSetTable>, calls);
        Add(find, "std::unordered_map", LookUps<StdUnorderedMapTable>, calls);
        groups.push_back(find);
    }
    return groups;
}

void PrintRatios(const std::vector<Group>& groups, const std::map<std::string, double>& seconds) {
    std::printf("\nRatios: each baseline's time over ours, fastest repetition of each (above 1: ours is faster)\n");
    for (const auto& group : groups) {
        const auto ours = seconds.find(group.members.front());
        if (ours == seconds.end()) continue;
        std::printf("%s\n", group.title.c_str());
        for (const auto& member : group.members) {
            const auto found = seconds.find(member);
            if (found == seconds.end()) continue;
            std::printf("  %-50s %10.1f us   %7.2fx\n", member.c_str(), found->second * 1e6,
                        found->second / ours->second);
        }
    }
}

// A module as the host holds it: created, attached and reset.
HeldModule AttachedModule() {
    HeldModule held = NewHeldModule();
    held->AttachHost(nullptr);
    held->ResetScore();
    return held;
}

// What one log costs in allocations: create, attach, load, reset, replay, save, release.
long AllocationsPerLog() {
    MemoryStorage storage;
    {
        HeldModule first = AttachedModule();
        first->persistence->Save(&storage, TRUE);
    }
    const long before = allocationSeam.allocations;
    {
        HeldModule held = AttachedModule();
        held->persistence->Load(&storage);
        held->ResetScore();
        auto qsos = MakeQsos(Generated().log);
        for (auto& qso : qsos) held->AddQso(qso->record());
        held->persistence->Save(&storage, TRUE);
    }
    return allocationSeam.allocations - before;
}

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of all benchmarks run interleaved in random order, so that a burst of other
    // work on a shared machine falls on ours and the baselines alike rather than on one group;
    // the fastest repetition of each is then compared. A later flag on the command line wins.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    fake_karvcore::Reset();  // each session hands its own score display to the host library
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    std::printf("examples/sample.log: %zu QSOs read, %ld multipliers and a score of %ld expected\n",
                Sample().log.size(), Sample().multipliers, Sample().score);
    if (!BaselinesAgree()) {
        std::printf("A baseline does not keep the module's rules; its figures would mean nothing.\n");
        return 1;
    }
    std::printf("Every baseline leaves the same exchange bytes, verdicts and display totals as ContestModule.\n");
    const std::vector<Group> groups = RegisterAll();
    RatioCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(groups, reporter.seconds);
    std::printf("\nsizeof(ContestModule): %zu bytes\n", sizeof(ContestModule));
    std::printf("allocations per log (create, load, reset, replay of %zu QSOs, save, release): %ld\n",
                Generated().log.size(), AllocationsPerLog());
    benchmark::Shutdown();
    return 0;
}

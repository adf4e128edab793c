#include "tools/check-logs/scoring_pipeline.h"

#include "platform/com.h"
#include "tools/check-logs/cpu_placement.h"
#include "tools/check-logs/module_replay.h"
#include "tools/check-logs/parallel_for.h"
#include "tools/check-logs/results_file.h"
#include "tools/check-logs/results_pages.h"
#include "tools/check-logs/stage_handoff.h"
#include "tools/check-logs/station_page.h"
#include "tools/check-logs/ubn_report.h"
#include "tools/host_side/module_loader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One flag per log: set once that log is through a stage.
class LogFlags {
public:
    // Stored one by one, since new[] leaves the flags without a defined value before C++20.
    explicit LogFlags(std::size_t count) : flags_(new std::atomic<bool>[count]) {
        for (std::size_t k = 0; k < count; ++k) flags_[k].store(false);
    }
    // The release pairs with the acquire in IsSet: a thread that sees the flag also sees what was
    // written before it was set.
    void Set(std::size_t k) { flags_[k].store(true, std::memory_order_release); }
    bool IsSet(std::size_t k) const { return flags_[k].load(std::memory_order_acquire); }

private:
    std::unique_ptr<std::atomic<bool>[]> flags_;
};

class ScoringPipeline {
public:
    ScoringPipeline(CheckedContest& contest, const CrossCheck& check, bool pages)
        : contest_(contest),
          check_(check),
          pages_(pages),
          taking_(LogsTakingPart(contest)),
          count_(taking_.size()),
          composed_(count_),
          reports_(contest),
          resultsPage_(ResultsPageFrame(contest)),
          files_(count_) {
        contest_.verdicts.assign(contest_.entries.size(), {});
        resultsPage_.entries.resize(count_);
    }

    ScoredContest Run(OutputFolder& folder) {
        std::vector<std::thread> threads;
        threads.emplace_back([this] { Replay(); });
        // As many composers as the writing can take: three keep a log's report and page ready before
        // the writer asks for them; with two it waited for them, with four they slowed the replay
        // (bench/README.md).
        for (unsigned t = 0; t < 3; ++t) threads.emplace_back([this] { Compose(); });
        // A report shows what other logs' verdicts say of its station, so nothing is replayed or
        // composed before every log is judged: the verdicts are found first, on every core the
        // check may use, while the replay opens its module.
        ParallelFor(count_, [this](std::size_t k) { contest_.verdicts[taking_[k]] = check_.Verdicts(taking_[k]); });
        // What the reports show of other logs' lines, filed now: the first report waited for it.
        reports_.Findings().FileOtherLogsLines();
        allJudged_.store(true, std::memory_order_release);
        NotifyStages();
        Write(folder);
        stop_.store(true);
        NotifyStages();
        for (std::thread& thread : threads) thread.join();
        // A page the replay composed only after the last report was written.
        if (writeError_.empty() && !resultsPageBegun_ && resultsPageComposed_.load()) BeginResultsPage(folder);
        if (!replayError_.empty()) {
            result_.failure = ScoredContest::Failure::kModule;
            result_.error = replayError_;
        } else if (!writeError_.empty()) {
            result_.failure = ScoredContest::Failure::kFile;
            result_.error = writeError_;
        }
        return std::move(result_);
    }

private:
    // results.html goes to the folder as soon as it is composed, written beside the reports.
    void BeginResultsPage(OutputFolder& folder) {
        resultsPageBegun_ = true;
        folder.BeginResultsPage(std::move(resultsPageHtml_), writeError_);
    }

    // What is written for one log.
    struct LogFiles {
        std::string report, page;
    };

    static std::vector<std::size_t> LogsTakingPart(const CheckedContest& contest) {
        std::vector<std::size_t> taking;
        for (std::size_t i = 0; i < contest.entries.size(); ++i)
            if (contest.entries[i].TakesPart()) taking.push_back(i);
        return taking;
    }

    bool Scored(std::size_t k) const { return scoredLogs_.load(std::memory_order_acquire) > k; }
    bool AllJudged() const { return allJudged_.load(std::memory_order_acquire); }

    void Replay() {
        KeepThisThreadOffFileCpus();
        const Clock::time_point start = Clock::now();
        if (FAILED(InitializeComForModule())) {
            replayError_ = "COM could not be initialised for the replay";
        } else {
            {
                ModuleReplay module;
                bool notRegistered = false;
                if (module.Open(replayError_, notRegistered)) {
                    WaitUntil([&] { return AllJudged() || stop_.load(); });
                    for (std::size_t k = 0; k < count_ && !stop_.load(); ++k) {
                        ContestEntry& entry = contest_.entries[taking_[k]];
                        if (!module.Score(entry, contest_.verdicts[taking_[k]], entry.checked, replayError_)) {
                            replayError_ = entry.fileName + ": " + replayError_;
                            break;
                        }
                        if (pages_) resultsPage_.entries[k] = ResultEntryOf(contest_, taking_[k]);
                        scoredLogs_.store(k + 1, std::memory_order_release);
                        NotifyStages();
                    }
                }
            }
            CoUninitialize();
        }
        result_.replaySeconds = SecondsSince(start);
        replayEnded_.store(true, std::memory_order_release);
        NotifyStages();
        if (scoredLogs_.load() == count_) PlaceAndComposeResults();
    }

    // Once every log is scored its places are known, and results.csv and results.html can be
    // composed here while the reports are still being written: they are not left to the end.
    void PlaceAndComposeResults() {
        PlaceEntries(contest_);
        result_.resultsCsv = ResultsCsv(contest_);
        if (!pages_) return;
        const Clock::time_point start = Clock::now();
        for (std::size_t k = 0; k < count_; ++k)
            PlaceResultEntry(contest_.entries[taking_[k]], resultsPage_.entries[k]);
        resultsPageHtml_ = html::ResultsPageHtml(resultsPage_);
        result_.resultsPageSeconds = SecondsSince(start);
        resultsPageComposed_.store(true, std::memory_order_release);
        NotifyStages();
    }

    void Compose() {
        KeepThisThreadOffFileCpus();
        for (std::size_t k = nextToCompose_++; k < count_ && !stop_.load(); k = nextToCompose_++) {
            // A log is scored once every log is judged: a report lists the other logs' lines with this
            // station's call.
            WaitUntil([&] {
                return stop_.load() || (k < writtenLogs_.load() + kComposedAhead && (Scored(k) || replayEnded_.load()));
            });
            if (stop_.load() || !Scored(k)) return;  // the writing ended, or the replay stopped short
            // The files this far behind are written: their memory goes here, not on the file thread,
            // whose every moment away from the files the check waits for. Moved out: assigning empty
            // strings over them would keep every report's and page's buffer to the end.
            if (k >= kComposedAhead) {
                const LogFiles written = std::move(files_[k - kComposedAhead]);
            }
            files_[k].report = reports_.Report(taking_[k]);
            if (pages_) files_[k].page = html::CallPageHtml(StationPage(contest_, reports_, taking_[k]));
            composed_.Set(k);
            NotifyStages();
        }
    }

    void Write(OutputFolder& folder) {
        for (std::size_t k = 0; k < count_ && writeError_.empty(); ++k) {
            WaitUntil([&] { return composed_.IsSet(k) || (replayEnded_.load() && !Scored(k)); });
            if (!composed_.IsSet(k)) break;
            const Clock::time_point start = Clock::now();
            const LogFiles& files = files_[k];
            if (folder.WriteReport(UbnFileName(contest_.entries[taking_[k]].call), files.report, writeError_) && pages_)
                folder.WriteReport(CallPageFileName(resultsPage_.entries[k]), files.page, writeError_);
            result_.writeSeconds += SecondsSince(start);
            writtenLogs_.store(k + 1, std::memory_order_release);
            NotifyStagesOfFileStep(k + 1);
            if (!resultsPageBegun_ && resultsPageComposed_.load(std::memory_order_acquire)) BeginResultsPage(folder);
        }
        NotifyStages();
    }

    CheckedContest& contest_;
    const CrossCheck& check_;
    const bool pages_;
    const std::vector<std::size_t> taking_;  // the entries that take part, in order
    const std::size_t count_;

    std::atomic<bool> stop_{false};           // the writing ended: every stage ends
    std::atomic<bool> allJudged_{false};      // contest.verdicts are found
    std::atomic<std::size_t> scoredLogs_{0};  // taking_[0, scoredLogs_) have their totals
    std::atomic<bool> replayEnded_{false};
    std::string replayError_;
    // The writing sets the pace, and what is composed waits in memory until written: the composers
    // keep at most this many logs ahead of the writer (unbounded, they held nearly every page of a
    // 30,000-station contest at once).
    static constexpr std::size_t kComposedAhead = 128;
    std::atomic<std::size_t> nextToCompose_{0};
    std::atomic<std::size_t> writtenLogs_{0};  // taking_[0, writtenLogs_) are written
    LogFlags composed_;                        // by k: files_[k] are ready
    const UbnReports reports_;
    html::ResultsPage resultsPage_;
    std::vector<LogFiles> files_;
    std::string writeError_;
    std::string resultsPageHtml_;  // composed by the replay's thread
    std::atomic<bool> resultsPageComposed_{false};
    bool resultsPageBegun_ = false;  // the file thread's
    // Shared without a lock, as the threads fill different fields: the replay its time, the last
    // composer the page and its time, the writer the writing time.
    ScoredContest result_;
};

}  // namespace

ScoredContest ScoreAndWrite(CheckedContest& contest, const CrossCheck& check, bool pages, OutputFolder& folder) {
    return ScoringPipeline(contest, check, pages).Run(folder);
}

// The host's side of a benchmark, the same for the module and for every baseline: a log of QSO
// records with their own exchange buffers, a counting score display attached through KARVCORE,
// a host log for the entry check, and the contest driven only through its IContest table.
#pragma once

#include "bench/answering_host_log.h"
#include "bench/counting_score_display.h"
#include "bench/earlier_qso_host_log.h"
#include "bench/sample_log.h"
#include "host/contest_interfaces.h"
#include "tests/fakes/fake_karvcore.h"
#include "tests/fakes/test_qso.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Creates a contest object and hands out one reference on it.
using MakeContest = IContest* (*)();

enum class HostLogKind {
    kWorkedOnBand2,    // every call was worked before, on band 2 (AnsweringHostLog)
    kEarlierInThisLog  // what the log holds before each QSO, as while it is typed
};

inline std::vector<std::unique_ptr<TestQso>> MakeQsos(const std::vector<SampleQso>& log) {
    std::vector<std::unique_ptr<TestQso>> qsos;
    for (const auto& entry : log)
        qsos.push_back(std::make_unique<TestQso>(entry.call.c_str(), entry.band, entry.status));
    return qsos;
}

class HostSession {
public:
    HostSession(MakeContest make, const std::vector<SampleQso>& log, HostLogKind kind)
        : qsos(MakeQsos(log)), typedLog_(qsos, kBandCount) {
        fake_karvcore::Get().scoreDisplay = &display;
        contest_ = make();
        // The harness must not see which class it drives: every call goes through the table.
        benchmark::DoNotOptimize(contest_);
        contest_->AttachHost(kind == HostLogKind::kWorkedOnBand2 ? static_cast<IHostLog*>(&answeringLog_) : &typedLog_);
        fake_karvcore::Get().scoreDisplay = nullptr;
    }
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;
    ~HostSession() { contest_->Release(); }

    IContest* contest() const { return contest_; }

    // What the host does on opening a log: a reset, then every QSO in order.
    void Replay() {
        contest_->ResetScore();
        for (auto& qso : qsos) contest_->AddQso(qso->record());
    }

    // CheckEntry of the call as the operator entered it (flags 1, the call-sign column), with no
    // key in the exchange yet (its field starts the default layout), so that the fill-in runs.
    // Returns the verdict.
    std::int32_t CheckTyped(QsoRecord& qso) {
        qso.exchange[0] = '\0';
        std::int32_t verdict = -1;
        contest_->CheckEntry(&qso, -1, &verdict, 1, message);
        return verdict;
    }

    // The log typed in from the start: each QSO checked as entered, then logged. Returns how many
    // checks said "new multiplier".
    int TypeAndLog() {
        contest_->ResetScore();
        int fresh = 0;
        for (auto& qso : qsos) {
            fresh += CheckTyped(*qso->record()) == 1;
            contest_->AddQso(qso->record());
        }
        return fresh;
    }

    static constexpr int kBandCount = 6;
    CountingScoreDisplay display;  // outlives the contest, which holds a reference on it
    std::vector<std::unique_ptr<TestQso>> qsos;
    char message[100] = {};  // the host's buffer for CheckEntry's message

private:
    AnsweringHostLog answeringLog_{2};
    EarlierQsoHostLog typedLog_;
    IContest* contest_ = nullptr;
};

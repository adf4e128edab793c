// score-log: scores a contest log through the registered contest module, over COM, the way
// Karvel drives it, and prints what Karvel would show. The flow, step by step; each step's work
// lies in the libraries.
#include "hostsim/karvcore/karvcore_standin.h"
#include "tools/host_side/band_row_display.h"
#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/category.h"
#include "tools/host_side/contest_tag.h"
#include "tools/host_side/host_score.h"
#include "tools/host_side/hosted_module.h"
#include "tools/host_side/log_file.h"
#include "tools/host_side/log_replay.h"
#include "tools/host_side/log_sheet_writer.h"
#include "tools/host_side/memory_host_log.h"
#include "tools/host_side/message_text.h"
#include "tools/host_side/operator_state_setup.h"
#include "tools/host_side/program_start.h"
#include "tools/host_side/wide_path.h"
#include "tools/score-log/html_report.h"
#include "tools/score-log/json_report.h"
#include "tools/score-log/log_warnings.h"
#include "tools/score-log/mult_display_wait.h"
#include "tools/score-log/run_outputs.h"
#include "tools/score-log/score_log_options.h"
#include "tools/score-log/score_report.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Unix line ends on both streams, and stdout written in large blocks: a console under Wine takes
// every write separately, so a character at a time made the report slow on a terminal.
void SetUpOutput() {
    SetUpStandardStreams();
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
}

void ReportProblems(const std::string& path, const std::vector<CabrilloProblem>& problems) {
    for (const CabrilloProblem& problem : problems)
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), problem.line, problem.message.c_str());
}

// The log read and parsed, its bad lines reported; false with the exit code when it cannot be scored.
bool ReadLog(const Options& options, CabrilloLog& log) {
    std::string error;
    std::vector<char> bytes;
    if (!ReadLogFile(Wide(options.logPath), bytes, error)) {
        std::fprintf(stderr, "%s: cannot read the log: %s\n", options.logPath.c_str(), error.c_str());
        return false;
    }
    ParseCabrillo(std::move(bytes), log);
    ReportProblems(options.logPath, log.problems);
    if (log.qsos.empty()) {
        std::fprintf(stderr, "%s: no QSOs to score (%zu bad lines)\n", options.logPath.c_str(), log.problems.size());
        return false;
    }
    return true;
}

// A log of another contest is not scored by this module.
bool IsThisContest(const Options& options, const CabrilloLog& log, const HostedModule& module) {
    const std::string contestTag = CabrilloContestName(module.DisplayName());
    if (log.contest.empty() || NamesContest(log.contest, contestTag)) return true;
    std::fprintf(stderr, "%s:%d: CONTEST is %s; this module scores %s\n", options.logPath.c_str(), log.contestLine,
                 ShortField(log.contest).c_str(), contestTag.c_str());
    return false;
}

// The operator's name and number in the module: loaded, or through its setup dialog.
bool SetUpTheOperator(IContest* contest, const Options& options, const CabrilloLog& log, OutputSet& outputs,
                      OperatorSetupResult& result, int& exitCode) {
    const CabrilloQso& first = log.qsos.front();
    const StageStateFile stageState = [&](std::wstring& temporary, std::string& stageError) {
        return outputs.StageFile(options.statePath, temporary, stageError);
    };
    const OperatorSetup setup{options.statePath, stageState, options.setup, std::string(first.sentName),
                              std::string(first.sentNumber)};
    std::string error;
    std::fflush(stdout);  // what is printed so far is on the screen while a person sees the dialog
    const SetupOutcome outcome = SetUpOperator(contest, setup, result, error);
    if (outcome == SetupOutcome::kDone) return true;
    std::fprintf(stderr, "score-log: operator setup: %s\n", error.c_str());
    exitCode = outcome == SetupOutcome::kStateFileUnusable ? kUnusableLog : kUnusableModule;
    return false;
}

void OpenMultDisplay(IContest* contest, const Options& options) {
    if (!options.showMults) return;
    if (MultDisplayRegistered())
        contest->ShowMultDisplay(0);
    else
        std::fprintf(stderr, "score-log: no multiplier display server (karvel.multdisp) is registered\n");
}

// What the host shows once the log is replayed, the warnings at its end.
ScoreReport Summarize(const Options& options, const CabrilloLog& log, const CategoryReading& category,
                      const std::string& callSign, const HostedModule& module, const OperatorSetupResult& operatorSetup,
                      const ReplayResult& replay, const BandRowDisplay& display) {
    ScoreReport summary;
    summary.category = category;
    summary.log = &log;
    summary.replay = &replay;
    summary.logPath = options.logPath;
    summary.callSign = callSign;
    summary.contestName = module.DisplayName();
    summary.operatorName = operatorSetup.name;
    summary.operatorNumber = operatorSetup.number;
    summary.operatorHow = operatorSetup.how;
    summary.bands = BandRows(replay, display.Column(BandRowDisplay::kNewMultipliersColumn, replay.qsos.size()));
    std::int32_t multipliers = 0, points = 0, score = 0;
    module.First().totals->GetTotals(&multipliers, &points);
    module.First().report->GetScore(&score);
    summary.multipliers = multipliers;
    summary.points = points;
    summary.score = ScoreShown(multipliers, points, score);
    summary.badLines = log.problems;
    summary.badLines.insert(summary.badLines.end(), replay.problems.begin(), replay.problems.end());
    std::stable_sort(summary.badLines.begin(), summary.badLines.end(),
                     [](const CabrilloProblem& a, const CabrilloProblem& b) { return a.line < b.line; });
    summary.allDifferences = options.allDifferences;
    const ScoredOperator scoredOperator{summary.operatorName, summary.operatorNumber, operatorSetup.fromStateFile,
                                        options.statePath};
    summary.warnings = CollectWarnings(log, category, replay, multipliers, summary.score, score, scoredOperator);
    return summary;
}

// The outputs asked for on the command line: composed only now, switched in together, then named.
bool WriteOutputs(const Options& options, IContest* contest, const HostLog& hostLog, const ScoreReport& summary,
                  OutputSet& outputs) {
    std::vector<std::string> written;
    int pages = 0;
    std::string error;
    // `what` opens the line naming the file; `inMessage` names it in a message.
    const auto stage = [&](const std::string& path, const char* what, const char* inMessage, auto compose) {
        if (path.empty()) return true;
        std::string contents;
        if (!compose(contents) || !outputs.StageContents(path, contents, error)) {
            error = inMessage + (": " + error);
            return false;
        }
        written.push_back(std::string(what) + ": " + path);
        return true;
    };
    const bool staged =
        stage(options.sheetPath, "Log sheet", "log sheet",
              [&](std::string& contents) {
                  return ComposeLogSheet(contest, hostLog.Qsos(), summary.replay->sources, contents, pages, error);
              }) &&
        stage(options.jsonPath, "JSON report", "JSON report",
              [&](std::string& contents) { return (contents = JsonReport(summary), true); }) &&
        stage(options.htmlPath, "HTML report", "HTML report",
              [&](std::string& contents) { return (contents = HtmlReport(summary), true); });
    if (!staged || !outputs.Switch(error)) {
        std::fprintf(stderr, "score-log: %s; no output replaced\n", error.c_str());
        return false;
    }
    for (std::string& line : written) {
        if (line.rfind("Log sheet: ", 0) == 0) line += ", " + std::to_string(pages) + " pages";
        std::printf("%s\n", line.c_str());
    }
    return true;
}

void WaitForMultDisplay(const Options& options) {
    if (!options.showMults || !MultDisplayRegistered()) return;
    std::printf("The multiplier display is open; close its window to finish.\n");
    std::fflush(stdout);
    RunUntilWindowsClosed();
}

// Everything after the log is read, with the module open. The host log and the display outlive the
// module's objects, which hold on to both.
int Score(const Options& options, const CabrilloLog& log, const HostedModule& module, HostLog& hostLog,
          BandRowDisplay& display, OutputSet& outputs) {
    if (!IsThisContest(options, log, module)) return kUnusableLog;
    IContest* contest = module.First().contest.Get();
    KarvcoreSetScoreDisplay(&display);  // the module's AttachHost fetches it through KARVCORE
    contest->AttachHost(&hostLog);

    int exitCode = kScored;
    OperatorSetupResult operatorSetup;
    if (!SetUpTheOperator(contest, options, log, outputs, operatorSetup, exitCode)) return exitCode;
    const std::string callSign = log.callSign.empty() ? std::string(log.qsos.front().sentCall) : log.callSign;
    module.First().report->SetOwnCall(callSign.c_str());
    OpenMultDisplay(contest, options);

    // Scored as the sponsor will score it: a single-band entry's QSOs on other bands count nowhere.
    const CategoryReading category = CategoryOfLog(log);
    contest->ResetScore();
    ReplayResult replay;
    ReplayLog(module, module.First(), log, category.category.band, hostLog, replay);
    ReportProblems(options.logPath, replay.problems);

    const ScoreReport summary = Summarize(options, log, category, callSign, module, operatorSetup, replay, display);
    PrintReport(summary, stdout);
    if (!WriteOutputs(options, contest, hostLog, summary, outputs)) return kUnusableLog;
    PrintWarnings(summary, stdout);
    std::fflush(stdout);
    WaitForMultDisplay(options);
    return summary.warnings.empty() ? kScored : kScoredWithWarnings;
}

// The module opened, the log scored through it, the module released.
int ScoreWithModule(const Options& options, const CabrilloLog& log, OutputSet& outputs) {
    if (FAILED(CoInitialize(nullptr))) {
        std::fprintf(stderr, "score-log: COM could not be initialised\n");
        return kUnusableModule;
    }
    int exitCode = kUnusableModule;
    HostLog hostLog;
    BandRowDisplay display;
    {
        HostedModule module;
        std::string error;
        bool notRegistered = false;
        if (module.Open(error, notRegistered))
            exitCode = Score(options, log, module, hostLog, display, outputs);
        else
            std::fprintf(stderr, "score-log: %s\n", error.c_str());
    }
    KarvcoreSetScoreDisplay(nullptr);
    CoUninitialize();
    return exitCode;
}

}  // namespace

int main() {
    SetUpOutput();
    Options options;
    int exitCode = kScored;
    if (!ParseOptions(Utf8Arguments(), options, exitCode)) return exitCode;
    ChooseModuleSource(options.module);
    if (!OutputPathsDistinct(options)) return kUsage;

    // Before anything else: a switch of these outputs that an earlier run left cut off is completed.
    std::string error;
    RunOutputs outputs({options.statePath, options.sheetPath, options.jsonPath, options.htmlPath});
    if (!outputs.Begin(error)) {
        std::fprintf(stderr, "score-log: %s\n", error.c_str());
        return kUnusableLog;
    }
    CabrilloLog log;
    if (!ReadLog(options, log)) return kUnusableLog;
    return ScoreWithModule(options, log, outputs.Set());
}
